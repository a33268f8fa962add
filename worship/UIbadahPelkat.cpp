/*
 * Builds the window and edits a service's lines in a work table before anything reaches the stored
 * tables. A change of the number in Edit1 refills the work table, and QTemp2 lists it in the grid.
 * Adding or removing a line changes the work table and then recomputes both totals from it. Saving
 * writes the service row and copies the listed lines under its number, after which FormActivate
 * empties the window again. The queries of DM are shared by these steps, so a result must be read
 * before the next statement replaces it.
 */
#include "worship/UIbadahPelkat.h"

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "kit/Lines.h"
#include "kit/Record.h"
#include "kit/Records.h"
#include "rtl/FormatNumber.h"
#include "rtl/SysUtils.h"
#include "worship/ServiceBar.h"
#include "worship/ServiceSave.h"
#include "worship/rules/HostServices.h"
#include "worship/rules/PelkatServices.h"

namespace worship {

using namespace gui;
using app::DM;

TFIbadahPelkat* FIbadahPelkat = nullptr;

namespace {

// Names the work table for the loading and adding of lines. The other statements below spell the
// same name out, so it has to be changed in all of them together.
constexpr const char* kWork = "ibadah_pelkat_detail_temp";
constexpr const char* kMemberHint = "[Ketik Nama Jemaat Disini]";
constexpr const char* kBoardHint = "[Ketik Nama Pengurus Disini]";

// Translates the rule table of line columns into kit parameters, with Text for whatever is neither
// Float nor Integer. Loading and saving both use this list, so a column added to the rules travels
// in both directions.
std::vector<kit::TLineParam> LineParams() {
  std::vector<kit::TLineParam> params;
  for (const rules::TLineColumn& c : rules::PelkatLineColumns())
    params.push_back({c.param, c.column,
                      c.as == rules::TLineColumn::Float     ? kit::TLineValue::Float
                      : c.as == rules::TLineColumn::Integer ? kit::TLineValue::Integer
                                                            : kit::TLineValue::Text});
  return params;
}

// Describes how stored lines are copied into the work table: selected by service number through
// ko, in id order, and inserted without that number. Built on the first call and kept for the
// whole run, so the returned reference stays valid.
const kit::TWorkLines& ServiceLines() {
  static const kit::TWorkLines lines{kWork,
                                     {"select * from ibadah_pelkat_detail", "where kode=:ko", "order by id"},
                                     "ko",
                                     rules::PelkatLineInsert(kWork, false),
                                     LineParams()};
  return lines;
}

// Makes a coloured box for a total. Auto-size is off so that the box keeps its 170 by 24 and the
// figure can sit at the right edge; the label must not be transparent or its colour would not
// show.
TLabel* TotalLabel(TForm& f, const char* name, int x, int y, TColor color) {
  TLabel* l = kit::MakeLabel(&f, &f, name, x, y, "0");
  l->SetAutoSize(false);
  l->SetBounds(x, y, 170, 24);
  l->SetTransparent(false);
  l->SetColor(color);
  l->Alignment = TAlignment::taRightJustify;
  l->Layout = TTextLayout::tlCenter;
  l->Font().SetStyle(fsBold);
  l->Font().SetSize(12);
  return l;
}

}  // namespace

// Creates the controls from top to bottom and connects the handlers last, so that filling the
// controls here runs no handler and no query.
TFIbadahPelkat::TFIbadahPelkat(rtl::TComponent* owner) : TForm(owner) {
  kit::SetupForm(*this, {.name = "FIbadahPelkat", .caption = "Ibadah >> Ibadah PelKat", .width = 780,
                         .height = 720});
  Panel1 = MakeServiceBar(*this);

  // The service.
  GroupBox1 = kit::MakeGroup(this, this, "GroupBox1", 8, 6, 380, 170, " Ibadah ");
  // TRows hands out label and input rows downwards from y in steps of 29, so the order of the
  // calls is the order on screen.
  kit::TRows service{.owner = this, .group = GroupBox1, .inputX = 110, .inputW = 256, .y = 20, .step = 29,
                     .prefix = "LabelIbadah"};
  Edit1 = service.Edit("Edit1", "Kode", false, true, 170);
  Edit1->Font().SetStyle(fsBold);
  // Differs from "[Auto]", so the first activation counts as a change of the number.
  Edit1->SetText("Edit1");  // the layout's placeholder
  DateTimePicker1 = service.Picker("DateTimePicker1", "Tanggal");
  DateTimePicker2 = service.Picker("DateTimePicker2", "Jam");
  DateTimePicker2->SetKind(TDateTimeKind::dtkTime);
  ComboBox1 = kit::MakeListOf(this, GroupBox1, "ComboBox1", service.inputX, service.Row("PelKat"), 90, rules::Categories());
  Edit6 = service.Edit("Edit6", "Ayat Bacaan");

  // Who confirmed the deposit, and the running totals under it.
  GroupBox2 = kit::MakeGroup(this, this, "GroupBox2", 396, 6, 376, 88, " Validasi Setor Duit ");
  kit::TRows deposit{.owner = this, .group = GroupBox2, .inputX = 110, .inputW = 252, .y = 22, .step = 30,
                     .prefix = "LabelValidasi"};
  Edit2 = deposit.EditWithDots("Edit2", "Pengurus", 170, SpeedButton4, "SpeedButton4");
  Edit3 = kit::MakeEdit(this, GroupBox2, "Edit3", deposit.inputX, deposit.y, 252, true, true);
  Label18 = kit::MakeLabel(this, this, "Label18", 404, 110, "TOTAL KOLEKTE");
  Label18->Font().SetStyle(fsBold);
  Label19 = TotalLabel(*this, "Label19", 594, 106, clYellow);
  Label20 = kit::MakeLabel(this, this, "Label20", 404, 144, "TOTAL SYUKUR");
  Label20->Font().SetStyle(fsBold);
  Label21 = TotalLabel(*this, "Label21", 594, 140, clLime);

  // One line: where, who served, the offerings and the evaluation.
  GroupBox3 = kit::MakeGroup(this, this, "GroupBox3", 8, 180, 764, 314, " Pelayanan ");
  kit::TRows where{.owner = this, .group = GroupBox3, .inputX = 100, .inputW = 260, .y = 20, .step = 29,
                   .prefix = "LabelTempat"};
  ComboBox2 = kit::MakeListOf(this, GroupBox3, "ComboBox2", where.inputX, where.Row("Wilayah"), 110, rules::Areas());
  ComboBox6 = kit::MakeListOf(this, GroupBox3, "ComboBox6", where.inputX, where.Row("Tempat"), 110, rules::Places());
  // Starts without items because the classes depend on the category; FillClasses supplies them.
  ComboBox5 = kit::MakeListOf(this, GroupBox3, "ComboBox5", where.inputX, where.Row("Kelas"), 130, {});
  ComboBox4 = kit::MakeListOf(this, GroupBox3, "ComboBox4", where.inputX, where.Row("Tuan Rumah"), 110,
                     rules::HostStatuses());
  Edit4 = where.EditWithDots("Edit4", "Nama", 150, SpeedButton1, "SpeedButton1");
  // Has no label and is placed by hand, so y must be moved on by hand as well. Five rows from 20
  // in steps of 29 put this field at 165 and the next row at 194; without the extra step the two
  // would overlap.
  Edit5 = kit::MakeEdit(this, GroupBox3, "Edit5", where.inputX, where.y, 260, true, true);
  where.y += where.step;
  ComboBox3 = kit::MakeListOf(this, GroupBox3, "ComboBox3", where.inputX, where.Row("PF"), 150,
                     rules::PelkatPreacherKinds());
  Edit7 = where.EditWithDots("Edit7", "No.Induk", 150, SpeedButton2, "SpeedButton2");
  Edit8 = kit::MakeEdit(this, GroupBox3, "Edit8", where.inputX, where.y, 260, true, true);

  kit::TRows serving{.owner = this, .group = GroupBox3, .labelX = 384, .inputX = 480, .inputW = 270, .y = 20,
                     .step = 29, .prefix = "LabelPelayan"};
  Edit9 = serving.EditWithDots("Edit9", "Liturgos", 150, SpeedButton3, "SpeedButton3");
  Edit13 = serving.Edit("Edit13", "Nama", true, true);
  Edit10 = serving.EditWithDots("Edit10", "PKT", 150, SpeedButton5, "SpeedButton5");
  Edit14 = serving.Edit("Edit14", "Nama", true, true);
  Edit15 = serving.Edit("Edit15", "Jumlah Jemaat", false, false, 80);
  // The row's height is kept because Row moves y on: both amounts and the second label share this
  // line at 165, and the memo then starts at 194.
  const int amounts = serving.Row("Kolekte");
  Edit11 = kit::MakeEdit(this, GroupBox3, "Edit11", serving.inputX, amounts, 110);
  kit::MakeLabel(this, GroupBox3, "LabelSyukur", serving.inputX + 120, amounts + 3, "Syukur");
  Edit12 = kit::MakeEdit(this, GroupBox3, "Edit12", serving.inputX + 170, amounts, 100);
  for (TEdit* e : {Edit15, Edit11, Edit12}) e->Alignment = TAlignment::taRightJustify;
  Memo1 = kit::Make<TMemo>(this, GroupBox3, "Memo1", 384, serving.y, 366, 70);
  Button1 = kit::MakeButton(this, GroupBox3, "Button1", 100, 282, 90, "Add");
  Button2 = kit::MakeButton(this, GroupBox3, "Button2", 196, 282, 90, "Hapus");

  DBGrid1 = kit::Make<TDBGrid>(this, this, "DBGrid1", 8, 500, 764, 140);
  DBGrid1->Options |= dgRowSelect;
  DBGrid1->Columns().Add("wilayah", "Wilayah", 70);
  DBGrid1->Columns().Add("kelas", "Kelas", 80);
  DBGrid1->Columns().Add("tempat", "Tempat", 60);
  DBGrid1->Columns().Add("nama_tuan_rumah", "Tuan Rumah", 160);
  DBGrid1->Columns().Add("nama_pf", "Pelayan Firman", 160);
  DBGrid1->Columns().Add("liturgos", "Liturgos", 100);
  DBGrid1->Columns().Add("pkt", "PKT", 100);
  // DM may still be null while the window is being created; FormActivate connects the grid in that
  // case.
  DBGrid1->SetDataSource(DM ? DM->DS_QTemp2 : nullptr);

  StatusBar1 = kit::Make<TStatusBar>(this, this, "StatusBar1", 0, 696, 780, 24);
  StatusBar1->SetAlign(TAlign::alBottom);
  StatusBar1->Panels().Add()->SetWidth(600);

  // These two can be typed by hand, the preacher's name when the kind is "Eksternal", so their
  // length is tied to the columns that will store them.
  kit::LimitLength(*Edit6, "ibadah_pelkat_detail", "ayat");
  kit::LimitLength(*Edit8, "ibadah_pelkat_detail", "nama_pf");

  OnActivate = [this](TObject* s) { FormActivate(s); };
  Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
  ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
  ComboBox3->OnChange = [this](TObject* s) { ComboBox3Change(s); };
  ComboBox4->OnChange = [this](TObject* s) { ComboBox4Change(s); };
  // Filters typed keys only as a first barrier. Pasted text raises no key press for each
  // character, so Button1Click still checks the numbers.
  for (TEdit* e : {Edit15, Edit11, Edit12}) e->OnKeyPress = [](TObject* s, wchar_t& key) { kit::AmountKeys(s, key); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
}

// Refills the classes from the chosen category and selects the first one. Any earlier class choice
// is lost, so callers that restore a class must select it after this call.
void TFIbadahPelkat::FillClasses() {
  ComboBox5->Items().Clear();
  for (const char* c : rules::ClassesOf(kit::Chosen(*ComboBox1))) ComboBox5->Items().Add(c);
  ComboBox5->SetItemIndex(0);
}

// Shows the two total fields without computing them, with thousands grouped: 1250000 appears as
// 1,250,000 where the comma is the separator.
void TFIbadahPelkat::ShowTotals() {
  Label19->SetCaption(rtl::FormatFloat("#,###", totalKolekte_));
  Label21->SetCaption(rtl::FormatFloat("#,###", totalSyukur_));
}

// Returns the window to a new, empty service. It runs on activation, from the reset button and
// after a successful save, so lines not yet saved are dropped here.
void TFIbadahPelkat::FormActivate(TObject*) {
  if (DBGrid1->DataSource() != DM->DS_QTemp2) DBGrid1->SetDataSource(DM->DS_QTemp2);
  Edit1->SetText("[Auto]");
  DateTimePicker1->SetDateTime(rtl::Now());
  DateTimePicker2->SetDateTime(rtl::Now());
  kit::SelectExact(*ComboBox1, "PA");
  Edit2->Clear();
  Edit3->Clear();
  // The first entries are selected in code, so the lookup buttons and the lock on Edit8 are set
  // back further down too. Otherwise the state left by "Pengurus" or "Eksternal" would carry over
  // into the new service.
  for (TComboBox* c : {ComboBox2, ComboBox3, ComboBox4, ComboBox6}) c->SetItemIndex(0);
  // Must follow the selection of "PA", whose classes it lists.
  FillClasses();
  for (TEdit* e : {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit13, Edit14}) e->Clear();
  for (TEdit* e : {Edit11, Edit12, Edit15}) e->SetText("0");
  totalKolekte_ = totalSyukur_ = 0;
  Label19->SetCaption("0");
  Label21->SetCaption("0");
  Memo1->SetText("Evaluasi Ibadah");
  SpeedButton1->SetEnabled(true);
  SpeedButton2->SetEnabled(true);
  kit::SetEditable(*Edit8, false);
  StatusBar1->Panels()[0]->SetText("");
  // A new service starts with no line, whatever the number showed before.
  kit::SetSQL(*DM->QTemp2, {"truncate table ibadah_pelkat_detail_temp"});
  // The truncate runs in the query that feeds the grid and replaces its select, so OpenLines has
  // to follow to give the grid its rows again.
  DM->QTemp2->ExecSQL();
  OpenLines();
}

// Reads the work table anew in the order the lines were added. Called after each change of the
// table, since an open result does not show rows written by another query.
void TFIbadahPelkat::OpenLines() {
  kit::SetSQL(*DM->QTemp2, {"select * from ibadah_pelkat_detail_temp", "order by id"});
  DM->QTemp2->Open();
}

// Takes the totals from the work table instead of adding and subtracting amounts, so a changed
// line cannot be counted twice. With lines of 20000 and 30000, changing the second to 45000 gives
// 65000. The sum over no rows is null, not 0, and is read as a number here.
void TFIbadahPelkat::RecomputeTotals() {
  kit::SetSQL(*DM->Q8, {"select sum(kolekte) as totalk,sum(syukur) as totals from ibadah_pelkat_detail_temp"});
  DM->Q8->Open();
  totalKolekte_ = DM->Q8->FieldByName("totalk")->AsFloat();
  totalSyukur_ = DM->Q8->FieldByName("totals")->AsFloat();
  OpenLines();
  ShowTotals();
}

// Replaces the work table's lines with those stored under the number now in Edit1. Setting the
// number is therefore how a stored service gets its lines into the grid.
void TFIbadahPelkat::Edit1Change(TObject*) {
  // The cursor and the status come back however the copy ends.
  struct TRestore {
    TStatusBar& status;
    ~TRestore() {
      Screen->SetCursor(crDefault);
      status.Panels()[0]->SetText("");
    }
  } restore{*StatusBar1};
  kit::LoadWorkLines(ServiceLines(), Edit1->Text(), *StatusBar1);
  // Comes after the copy, because the grid's query would otherwise hold the lines of the previous
  // number.
  OpenLines();
}

void TFIbadahPelkat::ComboBox1Change(TObject*) { FillClasses(); }

// For "Pengurus" there is no host to look up: the word itself fills number and name, which also
// satisfies the name check in Button1Click. Any other status empties both and enables the lookup.
void TFIbadahPelkat::ComboBox4Change(TObject*) {
  const bool board = kit::Chosen(*ComboBox4) == "Pengurus";
  Edit4->SetText(board ? "Pengurus" : "");
  Edit5->SetText(board ? "Pengurus" : "");
  SpeedButton1->SetEnabled(!board);
}

// An external preacher has no member number, so the word "Eksternal" stands in its place and the
// name is typed. For the other kinds the name is locked and comes from a lookup. The old name is
// cleared either way, so it cannot stay under a new kind.
void TFIbadahPelkat::ComboBox3Change(TObject*) {
  const bool external = kit::Chosen(*ComboBox3) == "Eksternal";
  SpeedButton2->SetEnabled(!external);
  Edit7->SetText(external ? "Eksternal" : "");
  Edit8->Clear();
  kit::SetEditable(*Edit8, external);
  // A control that is not showing cannot take the focus, hence the test.
  if (external && Edit8->Showing()) Edit8->SetFocus();
}

void TFIbadahPelkat::SpeedButton4Click(TObject*) {
  kit::FlatButtonLookup(*SpeedButton4, "FCariNIJ", kMemberHint, false);
}
void TFIbadahPelkat::SpeedButton1Click(TObject*) {
  kit::FlatButtonLookup(*SpeedButton1, "FCariNIJ", kMemberHint, false);
}
void TFIbadahPelkat::SpeedButton3Click(TObject*) {
  kit::FlatButtonLookup(*SpeedButton3, "FCariNIJ", kBoardHint, false);
}
void TFIbadahPelkat::SpeedButton5Click(TObject*) {
  kit::FlatButtonLookup(*SpeedButton5, "FCariNIJ", kBoardHint, false);
}

// Picks the search by preacher kind: board members are found through the member search with their
// own hint, other kinds through kit::PersonLookup. A kind without a lookup opens nothing.
void TFIbadahPelkat::SpeedButton2Click(TObject*) {
  const std::string k = kit::Chosen(*ComboBox3);
  if (k == "Pengurus")
    kit::FlatButtonLookup(*SpeedButton2, "FCariNIJ", kBoardHint);
  else if (const auto lookup = kit::PersonLookup(k))
    kit::FlatButtonLookup(*SpeedButton2, lookup->instance, lookup->hint);
}

// Adds the typed line, or overwrites the listed one with the same area, place and class. Those
// three together identify a line, so entering them again with 70000 instead of 50000 leaves one
// line and a total of 70000, not 120000.
void TFIbadahPelkat::Button1Click(TObject*) {
  for (TEdit* name : {Edit5, Edit8, Edit13, Edit14})
    if (name->Text().empty()) {
      kit::Refuse("Maaf...Silahkan lengkapi dahulu DATA yang mau di-input");
      return;
    }
  // Every number is read before a statement runs: a wrong one writes nothing.
  const auto kolekte = kit::TypedNumber(*Edit11, kit::kOnlyDigits);
  if (!kolekte) return;
  const auto syukur = kit::TypedNumber(*Edit12, kit::kOnlyDigits);
  if (!syukur) return;
  // Attendance is bound as an integer further down, so it gets an upper limit here, unlike the two
  // amounts.
  const auto attendance = kit::TypedNumber(*Edit15, kit::kOnlyDigits, kit::rules::kLargestCount);
  if (!attendance) return;
  const std::string area = kit::Chosen(*ComboBox2), place = kit::Chosen(*ComboBox6), klass = kit::Chosen(*ComboBox5);

  kit::SetSQL(*DM->Q8, {"select wilayah,tempat,kelas from ibadah_pelkat_detail_temp", "where wilayah=:wi and tempat=:te",
                        "and kelas=:ks"});
  DM->Q8->ParamByName("wi")->AsString(area);
  DM->Q8->ParamByName("te")->AsString(place);
  DM->Q8->ParamByName("ks")->AsString(klass);
  DM->Q8->Open();
  // Kept in a variable because Q8 receives the update statement next and loses this result.
  const bool listed = !DM->Q8->IsEmpty();
  data::TZQuery& q = listed ? *DM->Q8 : *DM->Q7;
  if (listed) {
    kit::Refuse(rules::LineExistsText(area, place, klass));
    kit::SetSQL(q, {"update ibadah_pelkat_detail_temp set tuan_rumah=:tr,nama_tuan_rumah=:ntr,ayat=:ay,sts_pf=:sp,"
                    "pf=:pf,nama_pf=:np,liturgos=:li,nama_liturgos=:nl,pkt=:pkt,nama_pkt=:npkt,kolekte=:kl,"
                    "syukur=:sy,keterangan=:ke,jml_jemaat=:jj,sts_tuan_rumah=:str",
                    "where wilayah=:wi and tempat=:te", "and kelas=:ks"});
  } else {
    kit::SetSQL(q, {rules::PelkatLineInsert(kWork, false)});
  }
  // Insert and update use the same parameter names, so one table of values serves both. In the
  // update wi, te and ks select the line instead of setting columns.
  const std::pair<const char*, std::string> texts[] = {
      {"wi", area},           {"tr", Edit4->Text()},  {"ntr", rules::StoredHostName(Edit4->Text(), Edit5->Text())},  {"ay", Edit6->Text()},
      {"sp", kit::Chosen(*ComboBox3)}, {"pf", Edit7->Text()}, {"np", Edit8->Text()}, {"li", Edit9->Text()},
      {"nl", Edit13->Text()}, {"pkt", Edit10->Text()}, {"npkt", Edit14->Text()}, {"ke", Memo1->Text()},
      {"str", kit::Chosen(*ComboBox4)}, {"te", place}, {"ks", klass}};
  for (const auto& [param, value] : texts) q.ParamByName(param)->AsString(value);
  q.ParamByName("kl")->AsFloat(static_cast<double>(*kolekte));
  q.ParamByName("sy")->AsFloat(static_cast<double>(*syukur));
  q.ParamByName("jj")->AsInteger(*attendance);
  q.ExecSQL();
  if (listed) kit::Inform(rules::LineChangedText(area));
  if (ComboBox2->Showing()) ComboBox2->SetFocus();
  // Reopens the grid as well, so the new or changed line appears together with its totals.
  RecomputeTotals();
}

// Copies the selected line into the inputs for correction. Nothing remembers where it came from:
// Add changes it while area, place and class stay the same, and adds a second line once one of
// them differs.
void TFIbadahPelkat::DBGrid1DblClick(TObject*) {
  data::TZQuery& line = *DM->QTemp2;
  if (line.IsEmpty()) return;
  auto text = [&line](const char* column) { return line.FieldByName(column)->AsString(); };
  kit::SelectExact(*ComboBox2, text("wilayah"));
  kit::SelectExact(*ComboBox4, text("sts_tuan_rumah"));
  kit::SelectExact(*ComboBox6, text("tempat"));
  // Has to run before the class is selected, because it rebuilds the list and would put the choice
  // back to the first class.
  FillClasses();
  kit::SelectExact(*ComboBox5, text("kelas"));
  Edit4->SetText(text("tuan_rumah"));
  Edit5->SetText(text("nama_tuan_rumah"));
  kit::SelectExact(*ComboBox3, text("sts_pf"));
  Edit7->SetText(text("pf"));
  Edit8->SetText(text("nama_pf"));
  Edit9->SetText(text("liturgos"));
  Edit13->SetText(text("nama_liturgos"));
  Edit10->SetText(text("pkt"));
  Edit14->SetText(text("nama_pkt"));
  Edit6->SetText(text("ayat"));
  Edit15->SetText(text("jml_jemaat"));
  // Written without grouping, 50000 and not 50,000, because Button1Click accepts digits alone when
  // the line is added again.
  Edit11->SetText(rtl::FloatToStr(line.FieldByName("kolekte")->AsFloat()));
  Edit12->SetText(rtl::FloatToStr(line.FieldByName("syukur")->AsFloat()));
  Memo1->SetText(text("keterangan"));
}

// Deletes the grid's current line by its area, place and class, not by what the inputs show. With
// no line listed the keys are blank and the delete meets an empty table.
void TFIbadahPelkat::Button2Click(TObject*) {
  if (!kit::Confirm("Anda yakin mau batalkan record ini ?")) return;
  data::TZQuery& line = *DM->QTemp2;
  auto text = [&line](const char* column) { return line.IsEmpty() ? std::string() : line.FieldByName(column)->AsString(); };
  kit::SetSQL(*DM->Q8, {"delete from ibadah_pelkat_detail_temp", "where wilayah=:wi and tempat=:te", "and kelas=:ks"});
  DM->Q8->ParamByName("wi")->AsString(text("wilayah"));
  DM->Q8->ParamByName("te")->AsString(text("tempat"));
  DM->Q8->ParamByName("ks")->AsString(text("kelas"));
  DM->Q8->ExecSQL();
  RecomputeTotals();
}

// Saves the service with its lines, under its present number or a new one. A refusal or a failed
// save leaves the inputs and the work table as they are.
void TFIbadahPelkat::SpeedButton6Click(TObject*) {
  // The stored totals are those of the lines stored with them.
  RecomputeTotals();
  // The search finds a service through its lines: one stored without any could never be
  // opened again.
  if (DM->QTemp2->IsEmpty()) {
    kit::Refuse("Maaf...Data belum lengkap");
    return;
  }
  const auto saved = SaveServiceRow(
      rules::PelkatRecord(), *this, "IP", Edit1->Text(),
      [this](std::string_view p) -> std::string {
        // The two totals have no input control and are supplied here by parameter name. An unknown
        // name throws, so a column added to the record without a value stops the save instead of
        // storing a blank.
        if (p == "tk") return rtl::FloatToStr(totalKolekte_);
        if (p == "ts") return rtl::FloatToStr(totalSyukur_);
        throw std::logic_error("service column without a value: " + std::string(p));
      },
      // The stored lines become the listed ones: lines added, changed and removed alike.
      [](const TServiceSaved& s) {
        // A service already stored loses its old lines first. With A, B and C stored and A and D
        // listed, the delete and the inserts leave A and D; without the delete A would be there
        // twice.
        if (s.stored) {
          kit::SetSQL(*DM->Q3, {"delete from ibadah_pelkat_detail", "where kode=:ko"});
          DM->Q3->ParamByName("ko")->AsString(s.number);
          DM->Q3->ExecSQL();
        }
        // QTemp2 is walked row by row while Q3 writes, so the two must stay different queries.
        // This insert also takes the service number, as ko.
        kit::InsertEachRow(*DM->QTemp2, *DM->Q3, rules::PelkatLineInsert("ibadah_pelkat_detail", true),
                           LineParams(), {"ko", s.number});
      });
  if (!saved) return;
  // Has to wait until the lines are stored: the change of number empties the work table and fills
  // it from the stored lines.
  if (!saved->stored) Edit1->SetText(saved->number);  // loads the stored lines back
  kit::Inform(saved->stored ? "Data Ibadah Pelkat berhasil di-ubah" : "Data Ibadah Pelkat berhasil di-input");
  FormActivate(this);
}

// Finds the search window by its component name; if no such window exists the click does nothing.
void TFIbadahPelkat::SpeedButton7Click(TObject*) {
  if (auto* f = dynamic_cast<TCustomForm*>(Application->FindComponent("FCariIbadahPelkat"))) f->ShowModal();
}
void TFIbadahPelkat::SpeedButton8Click(TObject*) { FormActivate(this); }
void TFIbadahPelkat::SpeedButton9Click(TObject*) { Close(); }

// An empty row leaves the window untouched. The row must be neither DM->Q4 nor DM->QTemp2: both
// get new statements in here while columns of the row are still to be read.
void TFIbadahPelkat::LoadService(data::TZQuery& row) {
  if (row.IsEmpty()) return;
  auto text = [&row](const char* column) { return row.FieldByName(column)->AsString(); };
  DateTimePicker1->SetDateTime(row.FieldByName("tgl")->AsDateTime());
  // A service stored without a time keeps the time the picker already shows.
  if (!row.FieldByName("jam")->IsNull()) DateTimePicker2->SetDateTime(row.FieldByName("jam")->AsDateTime());
  kit::SelectExact(*ComboBox1, text("pelkat"));
  // The classes offered are the reopened category's, so that a line added to it cannot
  // carry a class of the category shown before.
  FillClasses();
  Edit2->SetText(text("validasi"));
  kit::SetSQL(*DM->Q4, {"select nama_gabung from detail_kk", "where nij=:ni"});
  DM->Q4->ParamByName("ni")->AsString(Edit2->Text());
  DM->Q4->Open();
  // The stored service holds just the member number, so the name is looked up; a number no longer
  // registered leaves the name blank.
  Edit3->SetText(DM->Q4->IsEmpty() ? "" : DM->Q4->FieldByName("nama_gabung")->AsString());
  kit::ShowDocumentNumber(*Edit1, text("kode"));  // loads the stored lines
  totalKolekte_ = row.FieldByName("total_kolekte")->AsFloat();
  totalSyukur_ = row.FieldByName("total_syukur")->AsFloat();
  ShowTotals();
}

}  // namespace worship
