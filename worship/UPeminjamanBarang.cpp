/*
 * Runs the item loan window, where a form's item lines live in the table pinjam_barang_detail_temp
 * while they are edited. A change of the form number in Edit1 loads that form's stored lines into
 * the work table, and the line buttons insert, update or delete rows there and reopen the list in
 * DM->QTemp4. Saving checks the inputs first, then writes the head and copies the work lines
 * within one transaction. FormActivate returns the window to an empty new form, and both the save
 * and the reset button go through it. The queries belong to the shared data module, so a handler
 * has to finish with a result before it gives the same query another statement.
 */
#include "worship/UPeminjamanBarang.h"

#include "app/UDM.h"
#include "data/Transaction.h"
#include "kit/CurrentUser.h"
#include "kit/FormKit.h"
#include "kit/Lines.h"
#include "kit/Record.h"
#include "kit/Records.h"
#include "registry/rules/Numbering.h"
#include "rtl/SysUtils.h"
#include "worship/rules/Documents.h"

namespace worship {

using namespace gui;
using app::DM;

TFPeminjamanBarang* FPeminjamanBarang = nullptr;

namespace {

// Describes how stored loan lines are copied into the work table, for LoadWorkLines in
// Edit1Change. The two statements use :nb differently: in the select it is the form number, in the
// insert it is the item name.
const kit::TWorkLines& LoanLines() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const kit::TWorkLines lines{
      "pinjam_barang_detail_temp",
      {"select * from pinjam_barang_detail", "where no_blanko=:nb"},
      "nb",
      "insert into pinjam_barang_detail_temp(nama_barang,qty,sts_pinjam,kondisi_pinjam,kondisi_kembali)values(:nb,:qty,"
      ":sp,:kp,:kk)",
      {{"nb", "nama_barang"},
       {"qty", "qty", kit::TLineValue::Integer},
       {"sp", "sts_pinjam"},
       {"kp", "kondisi_pinjam"},
       {"kk", "kondisi_kembali"}}};
  return lines;
}


}  // namespace

// Builds the controls first and connects the handlers last. Setting the placeholder in Edit1
// therefore cannot run Edit1Change, which would use DM without checking it.
TFPeminjamanBarang::TFPeminjamanBarang(rtl::TComponent* owner) : TForm(owner) {
  kit::SetupForm(*this, {.name = "FPeminjamanBarang", .caption = "File >> Peminjaman Barang", .width = 720,
                         .height = 640});
  Panel1 = kit::MakeActionBar(*this, "Panel1", 48,
                              {{&SpeedButton6, "SpeedButton6", "Simpan", [this](TObject* s) { SpeedButton6Click(s); }},
                               {&SpeedButton7, "SpeedButton7", "Cari", [this](TObject* s) { SpeedButton7Click(s); }},
                               {&SpeedButton8, "SpeedButton8", "Reset Form",
                                [this](TObject* s) { SpeedButton8Click(s); }},
                               {&SpeedButton9, "SpeedButton9", "Close", [this](TObject* s) { SpeedButton9Click(s); }}},
                              7);

  GroupBox1 = kit::MakeGroup(this, this, "GroupBox1", 8, 6, 704, 264, " Blanko ");
  kit::TRows head{.owner = this, .group = GroupBox1, .inputX = 130, .inputW = 400, .y = 20, .step = 29};
  Edit1 = head.Edit("Edit1", "Nomor", false, true, 200);
  Edit1->SetText("Edit1");  // the layout's placeholder
  Edit2 = head.Edit("Edit2", "Tanggal", false, true, 120);
  ComboBox2 = head.List("ComboBox2", "Peminjam", {"Jemaat", "Pendeta", "Vikaris", "Mahasiswa Praktek"}, 180);
  // The number row holds two controls, so it is laid out by hand: Edit3 covers 130 to 310 and the
  // button starts at 314, 4 pixels further on.
  const int numberRow = head.Row("No.Induk");
  Edit3 = kit::MakeEdit(this, GroupBox1, "Edit3", 130, numberRow, 180, false, true);
  SpeedButton1 = kit::Make<TSpeedButton>(this, GroupBox1, "SpeedButton1", 314, numberRow, 26, 22);
  SpeedButton1->SetCaption("...");
  Edit4 = head.Edit("Edit4", "Nama", true, true);
  Edit5 = head.Edit("Edit5", "SekPel", false, true, 60);
  Edit6 = head.Edit("Edit6", "Keperluan");
  head.Radios("Kembali Lengkap ?", {{&RadioButton1, "RadioButton1", "Ya"}, {&RadioButton2, "RadioButton2", "Tidak"}});

  GroupBox2 = kit::MakeGroup(this, this, "GroupBox2", 8, 274, 704, 292, " Barang ");
  kit::MakeLabel(this, GroupBox2, "LabelStatus", 10, 23, "Status");
  ComboBox1 = kit::MakeList(this, GroupBox2, "ComboBox1", 100, 20, 100, {"PINJAM", "KEMBALI"});
  kit::MakeLabel(this, GroupBox2, "LabelBarang", 220, 23, "Nama Barang");
  Edit7 = kit::MakeEdit(this, GroupBox2, "Edit7", 310, 20, 250);
  kit::MakeLabel(this, GroupBox2, "LabelQty", 580, 23, "Qty.");
  Edit8 = kit::MakeEdit(this, GroupBox2, "Edit8", 620, 20, 70);
  kit::MakeLabel(this, GroupBox2, "LabelKondisiPinjam", 10, 52, "Kondisi Pinjam");
  Edit9 = kit::MakeEdit(this, GroupBox2, "Edit9", 100, 49, 220);
  kit::MakeLabel(this, GroupBox2, "LabelKondisiKembali", 340, 52, "Kondisi Kembali");
  Edit10 = kit::MakeEdit(this, GroupBox2, "Edit10", 440, 49, 250);
  Button1 = kit::MakeButton(this, GroupBox2, "Button1", 100, 80, 100, "Add/Update");
  Button2 = kit::MakeButton(this, GroupBox2, "Button2", 210, 80, 100, "Hapus");
  DBGrid1 = kit::Make<TDBGrid>(this, GroupBox2, "DBGrid1", 10, 114, 684, 168);
  DBGrid1->Options |= dgRowSelect;
  DBGrid1->Columns().Add("sts_pinjam", "Status", 80);
  DBGrid1->Columns().Add("nama_barang", "Barang", 200);
  DBGrid1->Columns().Add("qty", "Qty.", 50)->Alignment = TAlignment::taRightJustify;
  DBGrid1->Columns().Add("kondisi_pinjam", "Kondisi Pinjam", 160);
  DBGrid1->Columns().Add("kondisi_kembali", "Kondisi Kembali", 160);
  // DM may still be null while the window is being built; FormActivate sets the data source again
  // once it is needed.
  DBGrid1->SetDataSource(DM ? DM->DS_QTemp4 : nullptr);

  StatusBar1 = kit::Make<TStatusBar>(this, this, "StatusBar1", 0, 616, 720, 24);
  StatusBar1->SetAlign(TAlign::alBottom);
  StatusBar1->Panels().Add()->SetWidth(400);

  // Each of these inputs is paired with the table and column its text is finally stored in, so a
  // renamed column has to be changed here as well.
  kit::LimitLength(*Edit6, "pinjam_barang", "keperluan");
  kit::LimitLength(*Edit7, "pinjam_barang_detail", "nama_barang");
  kit::LimitLength(*Edit9, "pinjam_barang_detail", "kondisi_pinjam");
  kit::LimitLength(*Edit10, "pinjam_barang_detail", "kondisi_kembali");

  OnActivate = [this](TObject* s) { FormActivate(s); };
  Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
  ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
  ComboBox2->OnChange = [this](TObject* s) { ComboBox2Change(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
}

// Index 0 is "PINJAM", so the loan condition is open and the return condition closed, the same
// state ComboBox1Change gives for that status.
void TFPeminjamanBarang::ResetLineInputs() {
  ComboBox1->SetItemIndex(0);
  Edit7->Clear();
  Edit8->SetText("0");
  Edit9->Clear();
  kit::SetEditable(*Edit9, true);
  Edit10->Clear();
  kit::SetEditable(*Edit10, false);
}

// Starts an empty form dated today, with "Tidak" chosen for completeness. Unsaved work lines are
// lost, as the work table is emptied here.
void TFPeminjamanBarang::FormActivate(TObject*) {
  if (DBGrid1->DataSource() != DM->DS_QTemp4) DBGrid1->SetDataSource(DM->DS_QTemp4);
  Edit1->SetText("[Auto]");
  Edit2->SetText(rtl::DateToStr(rtl::Date()));
  for (TEdit* e : {Edit3, Edit4, Edit5, Edit6}) e->Clear();
  ComboBox2->SetItemIndex(0);
  ResetLineInputs();
  RadioButton2->SetChecked(true);
  // This comes after Edit1 is set, because a change there can load lines through Edit1Change; the
  // truncate then removes whatever was loaded.
  kit::SetSQL(*DM->Q1, {"truncate table pinjam_barang_detail_temp"});
  DM->Q1->ExecSQL();
  // The list's statement goes too; OpenLines writes it again before each read.
  DM->QTemp4->SQL.Clear();
}

// Sets the statement anew each time, since FormActivate clears it, and reads the work table afresh
// so the grid shows the latest rows.
void TFPeminjamanBarang::OpenLines() {
  kit::SetSQL(*DM->QTemp4, {"select * from pinjam_barang_detail_temp"});
  DM->QTemp4->Open();
}

// Typing or setting a form number brings in the lines stored under it; the list is reopened after
// the load so that it reads the new rows.
void TFPeminjamanBarang::Edit1Change(TObject*) {
  kit::LoadWorkLines(LoanLines(), Edit1->Text(), *StatusBar1);
  OpenLines();
  Screen->SetCursor(crDefault);
  StatusBar1->Panels()[0]->SetText("");
}

// Clears the condition that becomes editable and locks the other with its text kept. Going from
// "PINJAM" to "KEMBALI" empties Edit10 but leaves the loan condition in Edit9, and Button1Click
// stores both with the return line.
void TFPeminjamanBarang::ComboBox1Change(TObject*) {
  const bool lending = kit::Chosen(*ComboBox1) == "PINJAM";
  if (lending) Edit9->Clear();
  else Edit10->Clear();
  kit::SetEditable(*Edit9, lending);
  kit::SetEditable(*Edit10, !lending);
}

// Number, name and sector belong to a person of the former kind, so they must not stay beside the
// new one.
void TFPeminjamanBarang::ComboBox2Change(TObject*) {
  for (TEdit* e : {Edit3, Edit4, Edit5}) e->Clear();
}

void TFPeminjamanBarang::SpeedButton1Click(TObject*) {
  // The borrower's lookup, by kind; the lookup's query text is kept.
  const auto lookup = kit::PersonLookup(kit::Chosen(*ComboBox2));
  // A borrower kind without a lookup leaves the window as it is.
  if (!lookup) return;
  SpeedButton1->SetFlat(true);
  kit::OpenLookup(lookup->instance, lookup->hint);
}

// Adds a line, or overwrites the one with the same status and item name. With "PINJAM", "Kursi", 5
// in the table, entering "PINJAM", "Kursi", 3 leaves one line of 3, not 8, while "KEMBALI",
// "Kursi", 3 becomes a second line.
void TFPeminjamanBarang::Button1Click(TObject*) {
  const auto qty = kit::TypedNumber(*Edit8, kit::kOnlyDigits, kit::rules::kLargestCount);
  // Without a usable quantity nothing is written and the inputs stay as typed.
  if (!qty) return;
  const std::string status = kit::Chosen(*ComboBox1);
  kit::SetSQL(*DM->Q2, {"select * from pinjam_barang_detail_temp", "where sts_pinjam=:sp and nama_barang=:nb"});
  DM->Q2->ParamByName("sp")->AsString(status);
  DM->Q2->ParamByName("nb")->AsString(Edit7->Text());
  DM->Q2->Open();
  // The result is tested before SetSQL replaces the statement in the same query. Both replacements
  // use the same five parameter names, so one block of assignments serves either.
  if (DM->Q2->IsEmpty())
    kit::SetSQL(*DM->Q2, {"insert into pinjam_barang_detail_temp(sts_pinjam,nama_barang,qty,kondisi_pinjam,"
                          "kondisi_kembali)values(:sp,:nb,:qty,:kp,:kk)"});
  else
    kit::SetSQL(*DM->Q2, {"update pinjam_barang_detail_temp set qty=:qty,kondisi_pinjam=:kp,kondisi_kembali=:kk",
                          "where sts_pinjam=:sp and nama_barang=:nb"});
  DM->Q2->ParamByName("sp")->AsString(status);
  DM->Q2->ParamByName("nb")->AsString(Edit7->Text());
  DM->Q2->ParamByName("qty")->AsInteger(*qty);
  DM->Q2->ParamByName("kp")->AsString(Edit9->Text());
  DM->Q2->ParamByName("kk")->AsString(Edit10->Text());
  DM->Q2->ExecSQL();
  ResetLineInputs();
  OpenLines();
}

// Deletes by status and item name, the pair Button1Click matches on, taken from the list's current
// row and not from the input fields.
void TFPeminjamanBarang::Button2Click(TObject*) {
  if (!kit::Confirm("Anda yakin mau batalkan record ini ?")) return;
  data::TZQuery& lines = *DM->QTemp4;
  kit::SetSQL(*DM->Q8, {"delete from pinjam_barang_detail_temp", "where sts_pinjam=:sp and nama_barang=:nb"});
  // With an empty list there is no row to read, so the fields are not touched.
  DM->Q8->ParamByName("sp")->AsString(lines.IsEmpty() ? "" : lines.FieldByName("sts_pinjam")->AsString());
  DM->Q8->ParamByName("nb")->AsString(lines.IsEmpty() ? "" : lines.FieldByName("nama_barang")->AsString());
  DM->Q8->ExecSQL();
  OpenLines();
}

// Copies the current line into the inputs for editing. Changing the quantity or a condition and
// pressing Button1 updates that line; changing the status or the name makes another line and
// leaves this one in place.
void TFPeminjamanBarang::DBGrid1DblClick(TObject*) {
  data::TZQuery& lines = *DM->QTemp4;
  if (lines.IsEmpty()) return;
  const std::string status = lines.FieldByName("sts_pinjam")->AsString();
  if (status == "PINJAM") ComboBox1->SetItemIndex(0);
  else if (status == "KEMBALI") ComboBox1->SetItemIndex(1);
  Edit7->SetText(lines.FieldByName("nama_barang")->AsString());
  Edit8->SetText(lines.FieldByName("qty")->AsString());
  Edit9->SetText(lines.FieldByName("kondisi_pinjam")->AsString());
  Edit10->SetText(lines.FieldByName("kondisi_kembali")->AsString());
  if (ComboBox1->Showing()) ComboBox1->SetFocus();
}

// Saves the head and its lines. Refusals come before the transaction, so they leave the stored
// data untouched and the window as typed.
void TFPeminjamanBarang::SpeedButton6Click(TObject*) {
  // A form lends or takes back at least one item.
  OpenLines();
  if (DM->QTemp4->IsEmpty()) {
    kit::Refuse("Maaf...Data Barang masih kosong");
    return;
  }
  // Every value is converted before anything is written. A borrower who is no member
  // has no sector: 0 is stored for it.
  const rtl::TDateTime day = rtl::StrToDate(Edit2->Text());
  const bool member = kit::Chosen(*ComboBox2) == "Jemaat";
  std::optional<int64_t> sector = 0;
  // A "Pendeta" with an empty sector keeps the 0, but once something is typed there it must be a
  // valid number. For a "Jemaat" the field is checked even when empty.
  if (member || !Edit5->Text().empty()) sector = kit::TypedNumber(*Edit5, kit::kOnlyDigits, kit::rules::kLargestCount);
  if (!sector) return;

  // The number in Edit1 decides between update and insert: found in pinjam_barang, the form is
  // changed under that number, otherwise it gets a new one.
  data::TZQuery& q = *DM->Q3;
  kit::SetSQL(q, {"select no_blanko from pinjam_barang", "where no_blanko=:no"});
  q.ParamByName("no")->AsString(Edit1->Text());
  q.Open();
  const bool stored = !q.IsEmpty();
  std::string number = Edit1->Text();
  if (!stored) {
    try {
      // The next number is derived from the highest stored key and the current time. If none can
      // be formed the save stops here, before any write.
      number = rules::NextLoanNumber(kit::HighestKey(*DM->Q1, "pinjam_barang", "no_blanko", 1), rtl::Now());
    } catch (const registry::rules::ENumberingError& e) {
      kit::Refuse(e.Message());
      return;
    }
  }
  {
    // The form and its lines are stored together.
    data::TTransaction save(*DM->ZConnection1);
    // Insert and update share their parameter names, so the assignments below fit both.
    if (stored)
      kit::SetSQL(q, {"update pinjam_barang set tgl=:tgl,sts_peminjam=:sp,nij=:nij,nama=:na,keperluan=:ke,sekpel=:se,"
                      "sts_lengkap=:sl,username=:un",
                      "where no_blanko=:no"});
    else
      kit::SetSQL(q, {"insert into pinjam_barang(no_blanko,tgl,sts_peminjam,nij,nama,keperluan,sekpel,sts_lengkap,"
                      "username)values(:no,:tgl,:sp,:nij,:na,:ke,:se,:sl,:un)"});
    q.ParamByName("no")->AsString(number);
    q.ParamByName("tgl")->AsDate(day);
    q.ParamByName("sp")->AsString(kit::Chosen(*ComboBox2));
    q.ParamByName("nij")->AsString(Edit3->Text());
    q.ParamByName("na")->AsString(Edit4->Text());
    q.ParamByName("ke")->AsString(Edit6->Text());
    q.ParamByName("se")->AsInteger(*sector);
    if (RadioButton1->Checked()) q.ParamByName("sl")->AsString("Ya");
    else if (RadioButton2->Checked()) q.ParamByName("sl")->AsString("Tidak");
    q.ParamByName("un")->AsString(kit::CurrentUserName());
    q.ExecSQL();
    // The old lines go first, so an item removed in the window also disappears from the stored
    // form and the others are not stored twice.
    if (stored) {
      kit::SetSQL(*DM->Q5, {"delete from pinjam_barang_detail", "where no_blanko=:no"});
      DM->Q5->ParamByName("no")->AsString(number);
      DM->Q5->ExecSQL();
    }
    // Copies the rows of QTemp4, opened at the start of the save, and gives each one the form
    // number as the fixed value "no".
    kit::InsertEachRow(*DM->QTemp4, q,
                       "insert into pinjam_barang_detail(no_blanko,nama_barang,qty,sts_pinjam,kondisi_pinjam,"
                       "kondisi_kembali)values(:no,:nb,:qty,:sp,:kp,:kk)",
                       {{"nb", "nama_barang"},
                        {"qty", "qty", kit::TLineValue::Integer},
                        {"sp", "sts_pinjam"},
                        {"kp", "kondisi_pinjam"},
                        {"kk", "kondisi_kembali"}},
                       {"no", number});
    // Reached only when the head, the delete and the line inserts have run without an exception.
    save.Commit();
  }
  // The new number stands in Edit1 while the message is given; FormActivate then puts "[Auto]"
  // back.
  if (!stored) Edit1->SetText(number);
  kit::Inform(stored ? "Data Peminjaman Barang berhasil di-ubah" : "Data Peminjaman Barang berhasil di-input");
  FormActivate(this);
}

// The search window is found by its component name, and nothing happens if no such form exists.
void TFPeminjamanBarang::SpeedButton7Click(TObject*) {
  if (auto* f = dynamic_cast<TCustomForm*>(Application->FindComponent("FCariPinjamBarang"))) f->ShowModal();
}
void TFPeminjamanBarang::SpeedButton8Click(TObject*) { FormActivate(this); }
void TFPeminjamanBarang::SpeedButton9Click(TObject*) { Close(); }

}  // namespace worship
