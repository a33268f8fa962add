/*
 * Lists the stored transfers through the data module's query Q3 and acts on the row it stands on.
 * Activation loads them all, a criterion button opens its own input and resets the others, and
 * Button1 rebuilds the statement from whichever button is checked. Deleting, reopening and
 * printing take their transfer from Q3's current row, so repointing that query changes their
 * target. The letter is read through Q4, which leaves the list and its position alone.
 */
#include "registry/UCariAttestasi.h"

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "kit/Lines.h"
#include "kit/Records.h"
#include "registry/QRAttestasi.h"
#include "registry/UAttestasi.h"
#include "kit/rules/Statement.h"

namespace registry {

using namespace gui;
using app::DM;

TFCariAttestasi* FCariAttestasi = nullptr;

TFCariAttestasi::TFCariAttestasi(rtl::TComponent* owner)
    : TDocumentSearch(owner,
                      {"FCariAttestasi", "File >> Attestasi Pindah >> Pencarian", 720, 122, true, true},
                      {{"no_att", "No.Attestasi", 150},
                       {"tgl", "Tanggal", 90},
                       {"sts_att", "Attestasi", 80},
                       {"nij_nik", "No.Induk", 130},
                       {"nama", "Nama", 230}}) {
  RadioButton1 = Criterion("RadioButton1", "Tanggal", 22);
  DateRange(22, "To");
  RadioButton2 = Criterion("RadioButton2", "Attestasi", 54);
  ComboBox1 = kit::MakeList(this, GroupBox1, "ComboBox1", kInputX, 54, 120, {"KELUAR", "MASUK"});
  RadioButton3 = Criterion("RadioButton3", "Nama", 86);
  Edit1 = kit::MakeEdit(this, GroupBox1, "Edit1", kInputX, 86, 270, true);
  // The handlers are attached once the inputs exist, because each of them goes through SetInputs,
  // which touches ComboBox1 and Edit1.
  RadioButton1->OnClick = [this](TObject* o) { RadioButton1Click(o); };
  RadioButton2->OnClick = [this](TObject* o) { RadioButton2Click(o); };
  RadioButton3->OnClick = [this](TObject* o) { RadioButton3Click(o); };
}

// Resets the inputs as well as switching them: the list returns to KELUAR and the name is emptied
// on every call, so changing the criterion discards what was entered before.
void TFCariAttestasi::SetInputs(bool dates, bool status, bool name) {
  ResetDates(dates);
  ComboBox1->SetItemIndex(0);
  kit::SetInputEnabled(*ComboBox1, status);
  Edit1->Clear();
  kit::SetEditable(*Edit1, name);
}

void TFCariAttestasi::FormActivate(TObject*) {
  ShowRows();
  // With no button checked, Button1 takes its last branch and lists the whole table.
  for (TRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) r->SetChecked(false);
  SetInputs(false, false, false);
  StatusBar1->Panels()[0]->SetText("");
  kit::SetSQL(*DM->Q3, {"select * from attestasi", "order by no_att"});
  DM->Q3->Open();
}

void TFCariAttestasi::RadioButton1Click(TObject*) {
  SetInputs(true, false, false);
  SayCriterion("Tanggal");
}

void TFCariAttestasi::RadioButton2Click(TObject*) {
  SetInputs(false, true, false);
  SayCriterion("Status Attestasi");
}

void TFCariAttestasi::RadioButton3Click(TObject*) {
  SetInputs(false, false, true);
  SayCriterion("Nama Kepala Keluarga yang Attestasi");
}

void TFCariAttestasi::Button1Click(TObject*) {
  data::TZQuery& q = *DM->Q3;
  if (RadioButton1->Checked()) {
    // Both bounds are included: equal dates select a single day, and a start later than the end
    // matches nothing.
    kit::SetSQL(q, {"select * from attestasi", "where tgl>=:t1 and tgl<=:t2", "order by no_att"});
    q.ParamByName("t1")->AsDate(DateTimePicker1->Date());
    q.ParamByName("t2")->AsDate(DateTimePicker2->Date());
  } else if (RadioButton2->Checked()) {
    kit::SetSQL(q, {"select * from attestasi", "where sts_att=:sa", "order by no_att"});
    // The list's words are compared with sts_att as they stand, and the double click tests for the
    // same KELUAR, so their spelling is tied to the stored rows.
    q.ParamByName("sa")->AsString(kit::Chosen(*ComboBox1));
  } else if (RadioButton3->Checked()) {
    kit::SetSQL(q, {"select * from attestasi", "where " + kit::rules::NameLike("nama", "na"), "order by no_att"});
    q.ParamByName("na")->AsString(kit::rules::NamePattern(Edit1->Text()));
  } else {
    kit::SetSQL(q, {"select * from attestasi"});
  }
  q.Open();
}

void TFCariAttestasi::Button2Click(TObject*) {
  // A true result runs the activation again, which drops the criterion and lists every remaining
  // transfer; otherwise the current search is not rerun.
  if (kit::DeleteDocument(*DM->Q3, "no_att", {"attestasi", "attestasi_detail"},
                          "Apakah anda yakin record ini mau dihapus?"))
    FormActivate(this);
}

void TFCariAttestasi::DBGrid1DblClick(TObject*) {
  data::TZQuery& row = *DM->Q3;
  if (row.IsEmpty()) return;
  if (row.FieldByName("sts_att")->AsString() == "KELUAR") {
    kit::Refuse("Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa diakses kembali");
  } else if (TFAttestasi* f = FAttestasi) {
    kit::ShowDocumentNumber(*f->Edit1, row.FieldByName("no_att")->AsString());  // loads the stored lines
    f->ShowHead(row);
    // Only incoming transfers come back: their head stays as stored, open for typing,
    // and their new lines are typed as for a new one.
    f->IncomingState(true);
  }
  // Reached after a refusal, after a reopening and when FAttestasi is null; only an empty list
  // leaves the window open.
  Close();
}

void TFCariAttestasi::Button5Click(TObject*) {
  // The letter is looked up by its component name, so if none is registered under it, or it has
  // another type, the click does nothing.
  auto* letter = dynamic_cast<TFQRAttestasi*>(Application->FindComponent("FQRAttestasi"));
  if (!letter) return;
  data::TZQuery& q = *DM->Q4;
  // The head alone is a transfer too: its letter prints without family lines.
  kit::SetSQL(q, {"select a.*,d.* from attestasi a left join attestasi_detail d on a.no_att=d.no_att",
                  "where a.no_att=:na"});
  q.ParamByName("na")->AsString(DM->Q3->IsEmpty() ? "" : DM->Q3->FieldByName("no_att")->AsString());
  q.Open();
  if (q.IsEmpty()) return;
  // A transfer with three lines comes back as three rows, each repeating the head's columns, so
  // the first row is enough for these captions.
  letter->QRLabel20->SetCaption(q.FieldByName("nama")->AsString());
  letter->QRLabel21->SetCaption(q.FieldByName("alamat_lama")->AsString());
  letter->QRLabel22->SetCaption(rtl::IntToStr(q.FieldByName("sekpel")->AsInteger()));
  letter->QRLabel23->SetCaption(q.FieldByName("pindah_ke_dari_jemaat")->AsString());
  letter->QRLabel24->SetCaption(q.FieldByName("alamat_baru")->AsString());
  letter->QRLabel13->SetCaption("Status Attestasi : Pindah " + q.FieldByName("sts_att")->AsString());
  letter->QRLabel33->SetCaption(q.FieldByName("no_att")->AsString());
  letter->Preview();
}

}  // namespace registry
