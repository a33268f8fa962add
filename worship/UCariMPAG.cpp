/*
 * Searches the dues payments line by line and keeps a receipt consistent when one of its lines is
 * deleted. Every search starts from kSelect and fills Q3, which feeds the grid; since kSelect
 * contains the parameter "gone", each of these statements needs it bound before Open. The radio
 * buttons decide which inputs are open and which condition Button1Click adds. Deleting goes
 * through Q1 in one transaction and then repeats the search.
 */
#include "worship/UCariMPAG.h"

#include "app/UDM.h"
#include "data/Transaction.h"
#include "kit/FormKit.h"
#include "kit/Records.h"
#include "worship/UMPAG.h"
#include "worship/rules/Documents.h"
#include "kit/rules/Statement.h"

namespace worship {

using namespace gui;
using app::DM;

TFCariMPAG* FCariMPAG = nullptr;

namespace {

// Every stored line, also that of a member deleted since, as the payment window and
// the report show it: the money was received all the same.
const char* const kSelect =
    "select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,coalesce(d.nama_gabung,:gone) as nama_gabung,t.nominal "
    "from mpag m join mpag_detail t on m.no_kwitansi=t.no_kwitansi left join detail_kk d on d.nij=t.nij";

}  // namespace

TFCariMPAG::TFCariMPAG(rtl::TComponent* owner)
    : TDocumentSearch(owner,
                      {"FCariMPAG", "File >> Pembayaran MPAG >> Pencarian", 720, 122, false, false},
                      {{"no_kwitansi", "No.Kwitansi", 262},
                       {"periode", "Periode", 80},
                       {"tgl_bayar", "Tgl.Bayar", 80},
                       {"nama_gabung", "Nama", 170},
                       {"nominal", "Nominal", 90, true}}) {
  RadioButton1 = Criterion("RadioButton1", "No.Kwitansi", 22);
  Edit1 = kit::MakeEdit(this, GroupBox1, "Edit1", kInputX, 22, 270, true);
  RadioButton2 = Criterion("RadioButton2", "Tgl.Bayar", 54);
  DateRange(54, "to");
  RadioButton3 = Criterion("RadioButton3", "Periode/Nama", 86);
  ComboBox1 = kit::MakeList(this, GroupBox1, "ComboBox1", kInputX, 86, 100, {});
  // The periods offered are the texts compared with m.periode in Button1Click.
  for (const char* p : rules::DuesPeriods()) ComboBox1->Items().Add(p);
  Edit2 = kit::MakeEdit(this, GroupBox1, "Edit2", kInputX + 106, 86, 164, true);
  RadioButton1->OnClick = [this](TObject* o) { RadioButton1Click(o); };
  RadioButton2->OnClick = [this](TObject* o) { RadioButton2Click(o); };
  RadioButton3->OnClick = [this](TObject* o) { RadioButton3Click(o); };
}

// Clears every input before the next criterion is used and enables only the group asked for.
// Period and name share one flag because they form one criterion.
void TFCariMPAG::SetInputs(bool number, bool dates, bool periodName) {
  Edit1->Clear();
  kit::SetInputEnabled(*Edit1, number);
  ResetDates(dates);
  ComboBox1->SetItemIndex(0);
  kit::SetInputEnabled(*ComboBox1, periodName);
  Edit2->Clear();
  kit::SetInputEnabled(*Edit2, periodName);
}

// Starts over with no criterion and every line listed.
void TFCariMPAG::FormActivate(TObject*) {
  ShowRows();
  for (TRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) r->SetChecked(false);
  SetInputs(false, false, false);
  kit::SetSQL(*DM->Q3, {kSelect});
  DM->Q3->ParamByName("gone")->AsString(rules::kGoneMember);
  DM->Q3->Open();
}

void TFCariMPAG::RadioButton1Click(TObject*) {
  SetInputs(true, false, false);
  // A window that is not showing cannot take the focus, so this is tested first.
  if (Edit1->Showing()) Edit1->SetFocus();
}
void TFCariMPAG::RadioButton2Click(TObject*) { SetInputs(false, true, false); }
void TFCariMPAG::RadioButton3Click(TObject*) { SetInputs(false, false, true); }

void TFCariMPAG::Button1Click(TObject*) {
  data::TZQuery& q = *DM->Q3;
  if (RadioButton1->Checked()) {
    // Finds the typed text anywhere in the receipt number: "12" matches both "0123" and "A-12". An
    // empty box matches every number.
    kit::SetSQL(q, {kSelect, "where m.no_kwitansi like :nk"});
    q.ParamByName("nk")->AsString("%" + Edit1->Text() + "%");
  } else if (RadioButton2->Checked()) {
    // Both dates belong to the range, so equal dates find the payments of that one day.
    kit::SetSQL(q, {kSelect, "where m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2"});
    q.ParamByName("t1")->AsDate(DateTimePicker1->Date());
    q.ParamByName("t2")->AsDate(DateTimePicker2->Date());
  } else if (RadioButton3->Checked()) {
    // The coalesce is repeated here because a where clause cannot use the alias nama_gabung. A
    // line whose member was deleted is thus found by the text shown in its place, where a plain
    // d.nama_gabung would be null and match nothing.
    kit::SetSQL(q, {kSelect, "where m.periode=:pe and " +
                                 kit::rules::NameLike("coalesce(d.nama_gabung,:gone)", "ng")});
    q.ParamByName("pe")->AsString(kit::Chosen(*ComboBox1));
    q.ParamByName("ng")->AsString(kit::rules::NamePattern(Edit2->Text()));
  } else {
    kit::SetSQL(q, {kSelect});
  }
  // Stands after the branches because all four statements contain "gone"; one binding also serves
  // the period search, where it occurs twice.
  q.ParamByName("gone")->AsString(rules::kGoneMember);
  q.Open();
}

void TFCariMPAG::Button2Click(TObject*) {
  if (!kit::Confirm("Apakah anda yakin record ini mau dihapus?")) return;
  if (DM->Q3->IsEmpty()) return;
  // Receipt number and nij together name the line to delete. Both are copied first, as the search
  // at the end replaces the rows of Q3.
  const std::string number = DM->Q3->FieldByName("no_kwitansi")->AsString();
  const std::string nij = DM->Q3->FieldByName("nij")->AsString();
  data::TZQuery& q = *DM->Q1;
  // The line and what it leaves of its receipt change together: a receipt without its
  // last line, or with a total its lines no longer make, is never stored.
  data::TTransaction remove(*DM->ZConnection1);
  // Removes what this member has on this receipt; lines of other members on it stay.
  kit::SetSQL(q, {"delete from mpag_detail", "where no_kwitansi=:nk", "and nij=:ni"});
  q.ParamByName("nk")->AsString(number);
  q.ParamByName("ni")->AsString(nij);
  q.ExecSQL();
  // Read inside the same transaction, so the deleted line no longer counts. With lines of 50000
  // and 30000, deleting the second leaves one row and the total becomes 50000; deleting the first
  // as well leaves none, and the receipt itself is removed.
  kit::SetSQL(q, {"select * from mpag_detail", "where no_kwitansi=:nk"});
  q.ParamByName("nk")->AsString(number);
  q.Open();
  if (q.IsEmpty()) {
    kit::SetSQL(q, {"delete from mpag", "where no_kwitansi=:nk"});
  } else {
    // The payment's total stays the sum of the lines it still holds.
    kit::SetSQL(q, {"update mpag set total_nominal=(select sum(nominal) from mpag_detail where no_kwitansi=:nk)",
                    "where no_kwitansi=:nk"});
  }
  // Both statements name their parameter "nk", so one binding serves whichever was chosen; in the
  // update it fills the subquery and the where clause.
  q.ParamByName("nk")->AsString(number);
  q.ExecSQL();
  remove.Commit();
  // The grid shows what is stored now, under the same criterion.
  Button1Click(this);
}

// The selected line only points to its payment: LoadPayment gets Q3 at that row, and this window
// closes afterwards.
void TFCariMPAG::DBGrid1DblClick(TObject*) {
  if (DM->Q3->IsEmpty()) return;
  if (FMPAG) FMPAG->LoadPayment(*DM->Q3);
  Close();
}

}  // namespace worship
