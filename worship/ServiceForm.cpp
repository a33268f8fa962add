/*
 * Builds the Sunday or feast window from its kind and runs what it adds to the shared entry:
 * preacher, validators and duty roster. The roster being edited lives in the kind's work table,
 * and DM->QTemp is the view of it that the grid shows. A change of the number in Edit1 fills the
 * work table from the stored roster; adding and removing duties alter the work table only, each
 * followed by OpenRoster to refresh the view. A save writes the work table back through
 * StoreRoster. The queries belong to the shared DM, so a result in them lasts only until the next
 * statement on the same query.
 */
#include "worship/ServiceForm.h"

#include <set>
#include <string>

#include "app/UDM.h"
#include "gui/Controls.h"
#include "kit/FormKit.h"
#include "kit/Lines.h"
#include "kit/Record.h"
#include "kit/Records.h"
#include "rtl/SysUtils.h"
#include "worship/rules/Documents.h"

namespace worship {

using namespace gui;
using app::DM;
using kit::MakeEdit;
using kit::MakeLabel;

namespace {

TSpeedButton* Dots(TServiceForm* f, TWinControl* parent, const char* name, int x, int y) {
  auto* b = kit::Make<TSpeedButton>(f, parent, name, x, y, 26, 22);
  b->SetCaption("...");
  return b;
}

}  // namespace

// "jj" heads the list of converted numbers, so a wrong attendance is reported before a wrong
// amount. The kind is held by reference and has to outlive the window.
TServiceForm::TServiceForm(rtl::TComponent* owner, const rules::TServiceKind& kind, const char* name,
                           const char* caption, const char* search)
    : TServiceEntry(owner, FrameOf(kind, name, caption, search, 900, 640, {"jj", "kr", "kp", "pe", "sy", "sbu", "kll"})),
      kind_(kind) {
  // rosterRequired doubles as the Sunday switch here and in LoadService. Edit3 and Edit22 are made
  // only when it is true, ComboBox5 only when it is false, and the ones not made stay null, so
  // later code tests them before use.
  const bool sunday = kind.rosterRequired;

  // The service.
  GroupBox1 = kit::MakeGroup(this, this, "GroupBox1", 8, 6, 440, 168, " Ibadah ");
  kit::TRows service{.owner = this, .group = GroupBox1, .inputX = 150, .inputW = 270, .y = 20, .step = 29,
                     .prefix = "LabelIbadah"};
  Edit1 = service.Edit("Edit1", "Kode", false, true, 160);
  Edit1->SetText("Edit1");  // the layout's placeholder: the first activation is a change
  const int dateRow = service.Row("Tanggal");
  DateTimePicker1 = kit::MakePicker(this, GroupBox1, "DateTimePicker1", 150, dateRow, 130);
  const int timeRow = service.Row("Jam");
  ComboBox4 = kit::MakeListOf(this, GroupBox1, "ComboBox4", 150, timeRow, 70, kind.times);
  MakeLabel(this, GroupBox1, "LabelTempat", 230, timeRow + 3, "Tempat");
  ComboBox1 = kit::MakeList(this, GroupBox1, "ComboBox1", 284, timeRow, 136, {"PLK Pelok", "VRN Vareno"});
  Edit2 = service.Edit("Edit2", sunday ? "Ayat Bacaan" : "Ayat");
  if (sunday) {
    Edit3 = service.Edit("Edit3", "Tema Khotbah");
  } else {
    const int feastRow = service.Row("Jenis Ibadah");
    ComboBox5 = kit::MakeListOf(this, GroupBox1, "ComboBox5", 150, feastRow, 200, rules::Feasts());
  }

  // The preacher.
  GroupBox2 = kit::MakeGroup(this, this, "GroupBox2", 8, 178, 440, 168, " Pelayan Firman ");
  kit::TRows preacher{.owner = this, .group = GroupBox2, .inputX = 150, .inputW = 270, .y = 20, .step = 29,
                      .prefix = "LabelPF"};
  const int kindRow = preacher.Row("Pelayan Firman");
  ComboBox2 = kit::MakeListOf(this, GroupBox2, "ComboBox2", 150, kindRow, 160, kind.kinds);
  const int numberRow = preacher.Row("No.Induk");
  Edit21 = MakeEdit(this, GroupBox2, "Edit21", 150, numberRow, 140, false, true);
  SpeedButton4 = Dots(this, GroupBox2, "SpeedButton4", 294, numberRow);
  Edit4 = preacher.Edit("Edit4", "Nama Pelayan Firman", true);
  Edit5 = preacher.Edit("Edit5", "Nama Gereja");
  const int attendRow = preacher.Row("Jumlah Jemaat Hadir");
  Edit15 = MakeEdit(this, GroupBox2, "Edit15", 150, attendRow, 80);
  MakeLabel(this, GroupBox2, "LabelOrang", 236, attendRow + 3, "Orang");

  // The helpers.
  GroupBox3 = kit::MakeGroup(this, this, "GroupBox3", 8, 350, 440, 168, " Pendukung Ibadah ");
  kit::TRows helpers{.owner = this, .group = GroupBox3, .inputX = 150, .inputW = 270, .y = 20, .step = 29,
                     .prefix = "LabelPendukung"};
  Edit6 = helpers.Edit("Edit6", "Pianis");
  Edit7 = helpers.Edit("Edit7", "Pro Kantor");
  Edit8 = helpers.Edit("Edit8", "Kantoria");
  Edit9 = helpers.Edit("Edit9", "Multimedia");
  const int soundRow = helpers.Row("Soundman");
  Edit19 = MakeEdit(this, GroupBox3, "Edit19", 150, soundRow, 132);
  Edit20 = MakeEdit(this, GroupBox3, "Edit20", 288, soundRow, 132);

  // The offerings.
  GroupBox4 = kit::MakeGroup(this, this, "GroupBox4", 456, 6, 436, sunday ? 196 : 168, " Persembahan ");
  kit::TRows offerings{.owner = this, .group = GroupBox4, .inputX = 150, .inputW = 160, .y = 20, .step = 29,
                       .prefix = "LabelPersembahan"};
  Edit10 = offerings.Edit("Edit10", "Rutin");
  Edit11 = offerings.Edit("Edit11", "Pembangunan");
  Edit12 = offerings.Edit("Edit12", "Persepuluhan");
  Edit13 = offerings.Edit("Edit13", "Syukur");
  Edit14 = offerings.Edit("Edit14", "Sabda Bina Umat");
  if (sunday) Edit22 = offerings.Edit("Edit22", "Kantong Lainnya");
  // Every offering bag and the attendance take digits and the thousands mark alone.
  for (TEdit* e : {Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit22})
    if (e) e->OnKeyPress = [](TObject* s, wchar_t& key) { kit::AmountKeys(s, key); };
  // The entry for Edit22 stays in the list even when the edit is null. That is how a feast's "kll"
  // is recognised and saved as 0; without the entry CountEdit would throw in the middle of a save.
  SetCounts({{Edit10, "kantong_rutin", "kr"},
             {Edit11, "kantong_pembangunan", "kp"},
             {Edit12, "persepuluhan", "pe"},
             {Edit13, "syukur", "sy"},
             {Edit14, "sbu", "sbu"},
             {Edit22, "kantong_lainlain", "kll"}},
            Edit15);

  // The evaluation.
  const int evalTop = sunday ? 206 : 178;
  // evalTop leaves a gap of 4 under the offerings: 6 + 196 + 4 = 206 on Sunday, 6 + 168 + 4 = 178
  // for a feast.
  GroupBox5 = kit::MakeGroup(this, this, "GroupBox5", 456, evalTop, 436, 78, " Evaluasi Ibadah ");
  Memo1 = kit::Make<TMemo>(this, GroupBox5, "Memo1", 10, 18, 416, 52);

  // The roster.
  GroupBox6 = kit::MakeGroup(this, this, "GroupBox6", 456, evalTop + 82, 436, 518 - (evalTop + 82), " Majelis Bertugas ");
  MakeLabel(this, GroupBox6, "LabelPetugas", 10, 23, "Petugas");
  std::vector<const char*> duties;
  // The duty list is handed over as plain character pointers, so the strings behind them are
  // static and stay alive and unmoved. They run from P1 to P30; the loop below indexes them
  // unchecked, so a kind may have at most 30 duties.
  static std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 1; i <= 30; ++i) n.push_back("P" + std::to_string(i));
    return n;
  }();
  for (int i = 0; i < kind.duties; ++i) duties.push_back(names[i].c_str());
  ComboBox3 = kit::MakeListOf(this, GroupBox6, "ComboBox3", 70, 20, 60, duties);
  MakeLabel(this, GroupBox6, "LabelNIMP", 142, 23, "NIMP");
  Edit18 = MakeEdit(this, GroupBox6, "Edit18", 180, 20, 110, false, true);
  SpeedButton3 = Dots(this, GroupBox6, "SpeedButton3", 294, 20);
  SpeedButton5 = kit::Make<TSpeedButton>(this, GroupBox6, "SpeedButton5", 330, 18, 90, 26);
  SpeedButton5->SetCaption("Add");
  MakeLabel(this, GroupBox6, "LabelNama", 10, 50, "Nama :");
  Label27 = MakeLabel(this, GroupBox6, "Label27", 70, 50, "");
  // A kind with removable duties gives up 18 for the hint line under the grid. In a group 230 high
  // the grid gets 230 - 74 - 18 = 138 and the hint sits at 72 + 138 = 210.
  const int gridH = GroupBox6->Height() - 74 - (kind.removable ? 18 : 0);
  DBGrid1 = kit::Make<TDBGrid>(this, GroupBox6, "DBGrid1", 10, 70, 416, gridH);
  DBGrid1->Options |= dgRowSelect;
  gui::TColumn* duty = DBGrid1->Columns().Add("petugas", "Petugas", 70);
  duty->Alignment = TAlignment::taCenter;
  duty->Font().SetStyle(fsBold);
  DBGrid1->Columns().Add("nama_gabung", "Nama Majelis", 300);
  // The window may be constructed before DM exists; FormActivate attaches the source later if it
  // is not this one yet.
  DBGrid1->SetDataSource(DM ? DM->DS_QTemp : nullptr);
  if (kind.removable) {
    MakeLabel(this, GroupBox6, "LabelHapus", 10, 72 + gridH, "*Untuk hapus salah satu petugas, klik 2x");
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
  }

  // The validators.
  GroupBox7 = kit::MakeGroup(this, this, "GroupBox7", 8, 522, 884, 44, " Validasi ");
  MakeLabel(this, GroupBox7, "LabelP1", 10, 19, "Validasi P1");
  Edit16 = MakeEdit(this, GroupBox7, "Edit16", 90, 16, 130, false, true);
  SpeedButton1 = Dots(this, GroupBox7, "SpeedButton1", 224, 16);
  CheckBox1 = kit::Make<TCheckBox>(this, GroupBox7, "CheckBox1", 256, 18, 20, 18);
  MakeLabel(this, GroupBox7, "LabelP5", 300, 19, "Validasi P5");
  Edit17 = MakeEdit(this, GroupBox7, "Edit17", 380, 16, 130, false, true);
  SpeedButton2 = Dots(this, GroupBox7, "SpeedButton2", 514, 16);
  CheckBox2 = kit::Make<TCheckBox>(this, GroupBox7, "CheckBox2", 546, 18, 20, 18);

  // The edits have to exist by now for their lengths to be limited. It also comes ahead of the
  // handlers below, since Edit1Change writes to the status bar made here.
  FinishLayout();

  // Handlers are attached last so that filling the controls during construction, such as the
  // placeholder put into Edit1, does not start a roster load.
  ComboBox4->OnChange = [this](TObject* s) { ComboBox4Change(s); };
  ComboBox2->OnChange = [this](TObject* s) { ComboBox2Change(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
  Edit1->OnChange = [this](TObject* s) { Edit1Change(s); };
  Edit16->OnChange = [this](TObject* s) { Edit16Change(s); };
  Edit17->OnChange = [this](TObject* s) { Edit17Change(s); };
}

void TServiceForm::FormActivate(TObject*) {
  if (DBGrid1->DataSource() != DM->DS_QTemp) DBGrid1->SetDataSource(DM->DS_QTemp);
  // Setting "[Auto]" over another number fires Edit1Change, which reloads the work table. The grid
  // needs its source before that, hence the check above.
  ResetEntry();
  // Selecting from code does not run ComboBox4Change, so the place is set separately on the next
  // line.
  kit::SelectExact(*ComboBox4, "07:00");
  ComboBox1->SetItemIndex(0);
  Edit2->Clear();
  if (Edit3) Edit3->Clear();
  if (ComboBox5) ComboBox5->SetItemIndex(0);

  kit::SelectExact(*ComboBox2, "Pendeta");
  Edit4->Clear();
  kit::SetEditable(*Edit4, false);
  SpeedButton4->SetEnabled(true);
  SpeedButton4->SetFlat(false);
  kit::SetSQL(*DM->Q1, {"select * from gereja"});
  DM->Q1->Open();
  // Kept for ComboBox2Change, which puts the name back when the clerk leaves "Eksternal". Without
  // a church row it is empty.
  churchName_ = DM->Q1->IsEmpty() ? "" : DM->Q1->FieldByName("nama_gereja")->AsString();
  Edit5->SetText(churchName_);
  kit::SetEditable(*Edit5, false);

  // A feast's attendance starts empty; a Sunday's at 0.
  Edit15->SetText(kind_.rosterRequired ? "0" : "");
  for (TEdit* e : {Edit21, Edit6, Edit7, Edit8, Edit9, Edit19, Edit20}) e->Clear();

  for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) {
    b->SetEnabled(true);
    b->SetFlat(false);
  }
  Edit16->Clear();
  Edit17->Clear();
  CheckBox1->SetEnabled(false);
  CheckBox2->SetEnabled(false);
  // Clearing an edit that was already empty need not report a change, so both boxes are set
  // directly as well.
  SetValidatorBox(*CheckBox1, *Edit16);
  SetValidatorBox(*CheckBox2, *Edit17);

  ComboBox3->SetItemIndex(0);
  Label27->SetCaption("");
  Edit18->Clear();
  // The grid's query is shared with the other service window: show this window's own
  // roster again.
  OpenRoster(nullptr);
}

// The time picked by the clerk proposes a place, which can still be changed afterwards. A loaded
// service does not pass through here and keeps its stored place.
void TServiceForm::ComboBox4Change(TObject*) {
  ComboBox1->SetItemIndex(rules::PlaceForTime(kit::Chosen(*ComboBox4)));
}

// An external preacher has no lookup: the button is switched off, name and church become typed
// fields, and Edit21 holds the word "Eksternal" in place of a number. For the other kinds the
// church returns to the one read at activation, and name and number are cleared because they
// belonged to the previous choice.
void TServiceForm::ComboBox2Change(TObject*) {
  const bool external = kit::Chosen(*ComboBox2) == "Eksternal";
  Edit4->Clear();
  kit::SetEditable(*Edit4, external);
  SpeedButton4->SetEnabled(!external);
  if (external) {
    Edit5->Clear();
    kit::SetEditable(*Edit5, true);
    Edit21->SetText("Eksternal");
    // Focusing a control that is not on screen raises an error, so the focus moves only when the
    // edit is showing.
    if (Edit4->Showing()) Edit4->SetFocus();
  } else {
    Edit5->SetText(churchName_);
    kit::SetEditable(*Edit5, false);
    Edit21->Clear();
  }
}

void TServiceForm::SpeedButton1Click(TObject*) {
  // The test looks at Edit17, the P5 validator, not at P1's own edit: P1 may be looked up only
  // once P5 allows it.
  if (!rules::MayValidateP1(Edit17->Text())) {
    kit::Refuse(rules::kP5First);
    return;
  }
  LookupKind(*SpeedButton1, "Majelis");
}

void TServiceForm::SpeedButton2Click(TObject*) { LookupKind(*SpeedButton2, "Majelis"); }
void TServiceForm::SpeedButton3Click(TObject*) { LookupKind(*SpeedButton3, "Majelis"); }
void TServiceForm::SpeedButton4Click(TObject*) { LookupKind(*SpeedButton4, kit::Chosen(*ComboBox2)); }

// Reruns the grid's query over the work table. `order` is a whole "order by" clause using the
// alias i, or null for none. It decides more than the display, because StoreRoster later walks
// this same result from top to bottom.
void TServiceForm::OpenRoster(const char* order) {
  // A duty whose council member or member was deleted since is shown too, marked as the
  // dues lines mark a member no longer registered: it is still stored with the service.
  const std::string from = "select i.petugas,coalesce(d.nama_gabung,:gone) as nama_gabung,i.nimp,i.urut from " +
                           kind_.Work() + " i left join majelis m on m.nimp=i.nimp left join detail_kk d on d.nij=m.nij";
  if (order)
    kit::SetSQL(*DM->QTemp, {from, order});
  else
    kit::SetSQL(*DM->QTemp, {from});
  // The statement is set anew at each call, so its parameter has to be bound again before opening.
  DM->QTemp->ParamByName("gone")->AsString(rules::kGoneMember);
  DM->QTemp->Open();
}

void TServiceForm::Edit1Change(TObject*) {
  // Every stored duty reaches the work table, also one whose council member or member
  // is gone: the save writes the work table back whole, so a duty the clerk did not
  // touch is stored again as it was.
  const kit::TWorkLines lines{kind_.Work(),
                              {"select i.petugas,i.nimp,i.urut from " + kind_.Detail() + " i", "where i.kode=:ko"},
                              "ko",
                              "insert into " + kind_.Work() + "(petugas,nimp,urut)values(:pe,:ni,:ur)",
                              {{"pe", "petugas"}, {"ni", "nimp"}, {"ur", "urut", kit::TLineValue::Integer}}};
  kit::LoadWorkLines(lines, Edit1->Text(), *StatusBar1);
  // The grid's result still holds the rows from before the load, so it is opened again on the
  // refilled work table.
  OpenRoster(nullptr);
  Screen->SetCursor(crDefault);
  StatusBar1->Panels()[0]->SetText("");
}

// The box only mirrors its edit: grayed while a validator is entered, unchecked while it is empty.
// It is never set to checked here, and the activation disables it, so the clerk cannot change it
// by hand.
void TServiceForm::SetValidatorBox(TCheckBox& box, const TEdit& edit) {
  box.SetState(edit.Text().empty() ? TCheckBoxState::cbUnchecked : TCheckBoxState::cbGrayed);
}
void TServiceForm::Edit16Change(TObject*) { SetValidatorBox(*CheckBox1, *Edit16); }
void TServiceForm::Edit17Change(TObject*) { SetValidatorBox(*CheckBox2, *Edit17); }

// Keeps one work row per duty. The first "Add" for P3 inserts a row; a second one for P3 only
// replaces the NIMP and leaves its urut as it was. Nothing reaches the stored roster until the
// service is saved.
void TServiceForm::SpeedButton5Click(TObject*) {
  if (Edit18->Text().empty()) {
    kit::Refuse("NIMP tidak ditemukan");
    return;
  }
  const std::string duty = kit::Chosen(*ComboBox3);
  kit::SetSQL(*DM->Q8, {"select nimp from " + kind_.Work(), "where petugas=:pe"});
  DM->Q8->ParamByName("pe")->AsString(duty);
  DM->Q8->Open();
  if (DM->Q8->IsEmpty()) {
    // The order comes from the number of rows the grid shows, so QTemp has to be up to date with
    // the work table, which the OpenRoster after each change sees to.
    const int order = rules::NextOrder(DM->QTemp->RecordCount());
    kit::SetSQL(*DM->Q8, {"insert into " + kind_.Work() + "(petugas,nimp,urut)values(:pe,:ni,:ur)"});
    DM->Q8->ParamByName("pe")->AsString(duty);
    DM->Q8->ParamByName("ni")->AsString(Edit18->Text());
    DM->Q8->ParamByName("ur")->AsInteger(order);
    DM->Q8->ExecSQL();
    kit::Inform("Majelis di Petugas: " + duty + " sudah di-input");
  } else {
    kit::SetSQL(*DM->Q8, {"update " + kind_.Work() + " set nimp=:ni", "where petugas=:pe"});
    DM->Q8->ParamByName("ni")->AsString(Edit18->Text());
    DM->Q8->ParamByName("pe")->AsString(duty);
    DM->Q8->ExecSQL();
    kit::Inform("Majelis di Petugas: " + duty + " sudah di-ubah");
  }
  ComboBox3->SetItemIndex(0);
  Edit18->Clear();
  Label27->SetCaption("");
  // A Sunday roster shows the duties in the order added; a feast roster in the work
  // table's own order.
  OpenRoster(kind_.removable ? "order by i.id" : nullptr);
}

// The duty is read from the grid's current row before the question is asked, and the delete goes
// by that name. Only the work table loses the row; a stored service keeps the duty until the next
// save.
void TServiceForm::DBGrid1DblClick(TObject*) {
  const std::string duty = DM->QTemp->IsEmpty() ? "" : DM->QTemp->FieldByName("petugas")->AsString();
  if (!kit::Confirm("Apakah anda yakin mau menghapus petugas " + duty + " ?")) return;
  kit::SetSQL(*DM->QDelete, {"delete from " + kind_.Work(), "where petugas=:pe"});
  DM->QDelete->ParamByName("pe")->AsString(duty);
  DM->QDelete->ExecSQL();
  // Duties now sort as text, so P10 stands ahead of P2, and a save made from this view stores them
  // in that order.
  OpenRoster("order by i.petugas");
}

std::string TServiceForm::DeriveOwn(std::string_view param) const {
  // The column takes the code at the front of the entry: "PLK Pelok" gives "PLK". LoadService goes
  // the other way through PlaceEntry. With nothing chosen the result is empty.
  if (param == "te") return kit::Chosen(*ComboBox1).substr(0, 3);
  return TServiceEntry::DeriveOwn(param);
}

bool TServiceForm::SaveRefused() {
  // The check is on the duties in the grid, not on the stored ones, so a Sunday service whose
  // duties were all removed is refused too. A feast may be saved without any.
  if (!kind_.rosterRequired || !DM->QTemp->IsEmpty()) return false;
  kit::Refuse("Maaf...Petugas Pelayanan masih kosong");
  return true;
}

// The row and its roster are stored together or not at all.
TStoreLines TServiceForm::Lines() {
  // The lines are returned as a callback because the number of a new service is known only once
  // its row has been saved.
  return [this](const TServiceSaved& s) { StoreRoster(s); };
}

// The roster is stored whole again at every save: duties added, replaced and removed
// alike, in the order the grid shows them (the printed form lists them in the order
// stored). Any duty of the work table the grid does not list is stored after them, as
// it was.
void TServiceForm::StoreRoster(const TServiceSaved& saved) {
  // Only a service stored before can have old lines. They go first, so that a removed duty does
  // not survive and a kept one is not doubled.
  if (saved.stored) {
    kit::SetSQL(*DM->Q3, {"delete from " + kind_.Detail(), "where kode=:ko"});
    DM->Q3->ParamByName("ko")->AsString(saved.number);
    DM->Q3->ExecSQL();
  }
  std::set<std::string> shown;
  // Called twice: first for all rows of the grid, then for the work table, skipping duties already
  // stored. With P1 and P2 in the grid and P1, P2 and P7 in the work table, the second pass adds
  // P7 alone.
  auto store = [&](data::TZQuery& roster, bool hiddenOnly) {
    // The clerk may have left the grid on any row, so the walk starts from the first one
    // explicitly.
    for (roster.First(); !roster.Eof(); roster.Next()) {
      const std::string duty = roster.FieldByName("petugas")->AsString();
      if (hiddenOnly && shown.count(duty) > 0) continue;
      shown.insert(duty);
      // The insert has a query of its own, since QTemp and then Q1 are still being walked.
      kit::SetSQL(*DM->Q2, {"insert into " + kind_.Detail() + "(kode,nimp,petugas,urut)values(:ko,:ni,:pe,:ur)"});
      DM->Q2->ParamByName("ko")->AsString(saved.number);
      DM->Q2->ParamByName("ni")->AsString(roster.FieldByName("nimp")->AsString());
      DM->Q2->ParamByName("pe")->AsString(duty);
      DM->Q2->ParamByName("ur")->AsInteger(static_cast<int>(roster.FieldByName("urut")->AsInteger()));
      DM->Q2->ExecSQL();
    }
  };
  store(*DM->QTemp, false);
  data::TZQuery& work = *DM->Q1;
  kit::SetSQL(work, {"select petugas,nimp,urut from " + kind_.Work(), "order by id"});
  work.Open();
  store(work, true);
}

// With an empty `row` the text fields are blanked, while the date and the place keep what they
// showed.
void TServiceForm::LoadService(data::TZQuery& row) {
  auto text = [&row](const char* column) { return Column(row, column); };
  const bool sunday = kind_.rosterRequired;
  kit::ShowDocumentNumber(*Edit1, text("kode"));  // loads the stored roster
  if (!row.IsEmpty()) DateTimePicker1->SetDateTime(row.FieldByName("tgl")->AsDateTime());
  kit::SelectExact(*ComboBox4, text("jam"));
  // A stored place that matches no entry leaves the list's selection alone.
  if (auto place = rules::PlaceEntry(text("tempat"))) ComboBox1->SetItemIndex(*place);
  Edit2->SetText(text("ayat"));
  if (Edit3) Edit3->SetText(text("tema_kotbah"));
  if (ComboBox5) kit::SelectExact(*ComboBox5, text("judul_ibadah"));
  // The two kinds of service use column pf differently. A Sunday row has the preacher's kind in pf
  // and the number in nip_pf; a feast row has the kind in sts_pf and the number in pf.
  kit::SelectExact(*ComboBox2, text(sunday ? "pf" : "sts_pf"));
  Edit21->SetText(text(sunday ? "nip_pf" : "pf"));
  Edit4->SetText(text("nama_pf"));
  Edit5->SetText(text("nama_gereja"));
  Edit6->SetText(text("pianis"));
  Edit7->SetText(text("prokantor"));
  Edit8->SetText(text("kantoria"));
  Edit9->SetText(text("multimedia"));
  LoadCounts(row);
  Memo1->SetText(text("keterangan"));
  // Setting the validators runs their change handlers, which bring the two boxes into line.
  Edit16->SetText(text("validasi_1"));
  Edit17->SetText(text("validasi_2"));
  Edit19->SetText(text("soundman1"));
  Edit20->SetText(text("soundman2"));
}

}  // namespace worship
