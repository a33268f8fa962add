/*
 * Collects the scope, sector and category group for the member list and sends them to the
 * FQRWargaJemaat report. The radio buttons decide the scope, which is required; the two check
 * boxes each guard a list that narrows the result. Activation clears all of it, so every report
 * starts from a fresh choice.
 */
#include "registry/URepWargaJemaat.h"

#include "app/UDM.h"
#include "registry/QRWargaJemaat.h"
#include "registry/rules/ListReports.h"

namespace registry {

using namespace kit;

TFRepWargaJemaat* FRepWargaJemaat = nullptr;

TFRepWargaJemaat::TFRepWargaJemaat(rtl::TComponent* owner)
    : TReportForm(owner, {.name = "FRepWargaJemaat", .caption = "Laporan Warga Jemaat", .width = 330, .height = 190}) {
  GroupBox1 = MakeGroup(this, this, "GroupBox1", 10, 8, 310, 134, " Filter ");
  RadioButton1 = MakeRadio(this, GroupBox1, "RadioButton1", 12, 22, 200, "Semua Warga Jemaat");
  RadioButton2 = MakeRadio(this, GroupBox1, "RadioButton2", 12, 46, 200, "Semua Warga Sidi Jemaat");
  // The note stands on its choice's row: under it, it would lie over the sector box
  // below wherever the font comes out taller.
  Label1 = MakeLabel(this, GroupBox1, "Label1", 214, 49, "(Sudah SIDI)");
  CheckBox1 = MakeCheck(this, GroupBox1, "CheckBox1", 12, 74, 80, "SekPel");
  ComboBox1 = MakeSectorList(this, GroupBox1, "ComboBox1", 100, 72);
  CheckBox2 = MakeCheck(this, GroupBox1, "CheckBox2", 12, 102, 80, "PelKat");
  ComboBox2 = MakeGroupList(this, GroupBox1, "ComboBox2", 100, 100);
  GuardList(*CheckBox1, *ComboBox1);
  GuardList(*CheckBox2, *ComboBox2);
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

// Leaves both radio buttons off, so no scope is preselected and the user has to name one.
void TFRepWargaJemaat::FormActivate(TObject*) {
  RadioButton1->SetChecked(false);
  RadioButton2->SetChecked(false);
  ResetGuard(*CheckBox1, *ComboBox1);
  ResetGuard(*CheckBox2, *ComboBox2);
}

// With neither radio button checked the scope stays unset and rules::MemberList returns no query.
// Example: the second button with sector 3 lists living confirmed members and heads the report
// "Filter : Semua Warga Sidi Jemaat Sektor Pelayanan 3".
void TFRepWargaJemaat::Preview() {
  rules::TMemberListCriteria c;
  if (RadioButton1->Checked()) c.scope = rules::TMemberScope::All;
  if (RadioButton2->Checked()) c.scope = rules::TMemberScope::Confirmed;
  c.sector = Guarded(*CheckBox1, *ComboBox1);
  c.group = Guarded(*CheckBox2, *ComboBox2);
  ShowList(*app::DM->QReport, rules::MemberList(c), *FQRWargaJemaat);
}

}  // namespace registry
