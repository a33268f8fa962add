/*
 * Keeps the division of council members into numbered groups, by hand for one member or by a
 * random deal for all active ones. FormActivate is both the opening step and the common reload: it
 * empties the inputs, drops the filter and reopens DM->Q5, the query behind the grid. Handlers
 * that change the table call it at their end, and the save depends on this because it borrows Q5
 * for its own statements. The random deal needs GroupCount, set through the setup panel, and goes
 * through two work tables before it replaces majelis_group in one transaction.
 */
#include "registry/UGroupMajelis.h"

#include "kit/Photo.h"
#include "kit/Records.h"
#include "app/UDM.h"
#include "data/DBError.h"
#include "data/Transaction.h"
#include "gui/Dialogs.h"
#include "kit/FormKit.h"
#include "registry/UPrintGroupMajelis.h"
#include "registry/rules/Council.h"
#include "rtl/Classes.h"
#include "kit/CurrentUser.h"
#include "kit/rules/Statement.h"

namespace registry {

using namespace kit;

using namespace gui;
using app::DM;

// Number of groups for the random deal, kept outside the window so it outlasts closing and
// reopening it. Zero means not set yet, and SpeedButton2Click then shows the setup panel instead
// of dealing.
int GroupCount = 0;
TFGroupMajelis* FGroupMajelis = nullptr;

namespace {

// The grid's statement up to its filter: council groups with the member's name and office.
void GroupSelect(data::TZQuery& q) {
  // The text ends inside the where clause, so a caller adds its filter as "and ..." and the order
  // by after that. The joins leave out group rows whose council member or family member record is
  // gone.
  kit::SetSQL(q, {"select m.nimp,d.nama_gabung,m.grup,m.foto,j.pnt_dkn from majelis_group m,detail_kk d,majelis j",
                  "where m.nimp=j.nimp and j.nij=d.nij"});
}

// For statements without parameters that return no rows. The query's previous statement is
// replaced, so do not pass a query whose rows are still being read.
void Exec(data::TZQuery& q, std::string_view sql) {
  kit::SetSQL(q, {sql});
  q.ExecSQL();
}

}  // namespace

TFGroupMajelis::TFGroupMajelis(rtl::TComponent* owner) : TForm(owner) {
  SetupForm(*this,
            {.name = "FGroupMajelis", .caption = "Master >> Majelis >> Group Majelis", .width = 760, .height = 560});

  Panel1 = Make<TPanel>(this, this, "Panel1", 8, 8, 560, 230);
  Panel1->SetBevelOuter(TBevelCut::bvNone);
  const int lx = 8, ex = 190;
  MakeLabel(this, Panel1, "Label1", lx, 12, "Nomor Induk Majelis (NIM)");
  Edit1 = MakeEdit(this, Panel1, "Edit1", ex, 8, 130, false, true);
  SpeedButton1 = Make<TSpeedButton>(this, Panel1, "SpeedButton1", ex + 134, 8, 26, 22);
  SpeedButton1->SetCaption("...");
  Edit7 = MakeEdit(this, Panel1, "Edit7", ex + 166, 8, 50, false, true);
  MakeLabel(this, Panel1, "Label2", lx, 44, "Nama Majelis");
  Edit2 = MakeEdit(this, Panel1, "Edit2", ex, 40, 300, true, true);
  MakeLabel(this, Panel1, "Label3", lx, 76, "Sektor Pelayanan");
  Edit3 = MakeEdit(this, Panel1, "Edit3", ex, 72, 60, false, true);
  MakeLabel(this, Panel1, "Label4", lx, 108, "Umur");
  Edit4 = MakeEdit(this, Panel1, "Edit4", ex, 104, 60, false, true);
  MakeLabel(this, Panel1, "Label5", lx, 140, "Sex");
  Edit5 = MakeEdit(this, Panel1, "Edit5", ex, 136, 100, false, true);
  MakeLabel(this, Panel1, "Label6", lx, 172, "Group Majelis");
  Edit6 = MakeEdit(this, Panel1, "Edit6", ex, 168, 60);
  MakeLabel(this, Panel1, "Label7", ex + 66, 172, "(Ex. 1,2,3,4,dsb)");

  Panel2 = Make<TPanel>(this, this, "Panel2", 588, 8, 160, 206);
  Panel2->SetCaption("Photo");
  Panel2->SetBevelOuter(TBevelCut::bvLowered);
  Image1 = Make<TImage>(this, Panel2, "Image1", 2, 2, 156, 202);
  Image1->SetStretch(true);

  Button1 = MakeButton(this, this, "Button1", 16, 240, 84, "Simpan");
  Button2 = MakeButton(this, this, "Button2", 104, 240, 84, "Hapus");
  Button3 = MakeButton(this, this, "Button3", 192, 240, 84, "Clear All");
  Button5 = MakeButton(this, this, "Button5", 280, 240, 84, "Reset");
  Button7 = MakeButton(this, this, "Button7", 368, 240, 84, "Print");
  Button4 = MakeButton(this, this, "Button4", 456, 240, 84, "Close");

  GroupBox1 = MakeGroup(this, this, "GroupBox1", 8, 274, 744, 56, " Filter ");
  RadioButton1 = Make<TRadioButton>(this, GroupBox1, "RadioButton1", 12, 22, 70, 20);
  RadioButton1->SetCaption("Group");
  ComboBox1 = MakeList(this, GroupBox1, "ComboBox1", 84, 20, 70, {});
  RadioButton2 = Make<TRadioButton>(this, GroupBox1, "RadioButton2", 180, 22, 110, 20);
  RadioButton2->SetCaption("Nama Majelis");
  Edit8 = MakeEdit(this, GroupBox1, "Edit8", 292, 20, 280);
  Button6 = MakeButton(this, GroupBox1, "Button6", 584, 18, 70, "Cari");

  DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1", 8, 336, 744, 170);
  DBGrid1->Options |= dgRowSelect;
  DBGrid1->Columns().Add("grup", "Group", 60);
  DBGrid1->Columns().Add("nimp", "NIMP", 110);
  DBGrid1->Columns().Add("pnt_dkn", "Pnt/Dkn", 70);
  DBGrid1->Columns().Add("nama_gabung", "Nama Majelis", 300);
  // Without a data module the grid starts unattached; FormActivate sets the source once DM is
  // there.
  DBGrid1->SetDataSource(DM ? DM->DS_Q5 : nullptr);

  SpeedButton2 = Make<TSpeedButton>(this, this, "SpeedButton2", 8, 516, 240, 30);
  SpeedButton2->SetCaption("Generate Random Group Majelis");
  Gauge1 = Make<TGauge>(this, this, "Gauge1", 256, 520, 496, 22);
  Gauge1->SetForeColor(clBlue);
  Gauge1->SetBackColor(clBtnFace);
  Gauge1->Hide();

  // The setup panel lies over the whole window while it shows, so the controls beneath cannot be
  // clicked until OK or Cancel hides it.
  Panel3 = Make<TPanel>(this, this, "Panel3", 0, 0, 760, 560);
  Panel3->SetAlign(TAlign::alClient);
  Panel3->SetColor(clWhite);
  Panel3->SetBevelOuter(TBevelCut::bvNone);
  Panel4 = Make<TPanel>(this, Panel3, "Panel4", 0, 0, 760, 32);
  Panel4->SetAlign(TAlign::alTop);
  Panel4->SetColor(clBlue);
  Panel4->SetCaption("Setup Group Majelis");
  Panel4->Font().SetColor(clWhite);
  Panel4->Font().SetStyle(fsBold);
  Image2 = Make<TImage>(this, Panel3, "Image2", 40, 80, 128, 128);
  Image2->SetStretch(true);
  Label10 = MakeLabel(this, Panel3, "Label10", 200, 120, "Jumlah Group Majelis :");
  Edit9 = MakeEdit(this, Panel3, "Edit9", 360, 116, 60);
  Edit9->Font().SetColor(clRed);
  Edit9->Font().SetStyle(fsBold);
  Button8 = MakeButton(this, Panel3, "Button8", 200, 160, 84, "OK");
  Button9 = MakeButton(this, Panel3, "Button9", 292, 160, 84, "Cancel");
  Panel3->Hide();

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  Edit6->OnKeyPress = [this](TObject* s, wchar_t& k) { Edit6KeyPress(s, k); };
  Edit9->OnKeyPress = [this](TObject* s, wchar_t& k) { Edit9KeyPress(s, k); };
  Button1->OnClick = TellingLostConnection(*this, Button1->Caption(), [this](TObject* s) { Button1Click(s); });
  Button2->OnClick = kit::TellingLostConnection(*this, Button2->Caption(), [this](TObject* s) { Button2Click(s); });
  Button3->OnClick = [this](TObject* s) { Button3Click(s); };
  Button4->OnClick = [this](TObject* s) { Button4Click(s); };
  Button5->OnClick = [this](TObject* s) { Button5Click(s); };
  Button6->OnClick = kit::TellingLostConnection(*this, Button6->Caption(), [this](TObject* s) { Button6Click(s); });
  Button7->OnClick = kit::TellingLostConnection(*this, Button7->Caption(), [this](TObject* s) { Button7Click(s); });
  Button8->OnClick = [this](TObject* s) { Button8Click(s); };
  Button9->OnClick = [this](TObject* s) { Button9Click(s); };
  RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  RadioButton2->OnClick = [this](TObject* s) { RadioButton2Click(s); };
  DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

// Also called directly after saving, deleting and dealing and by Reset, so whatever stands in the
// inputs is lost at that point. Both filter choices end up unchecked with their inputs disabled,
// which matches the unfiltered list opened below.
void TFGroupMajelis::FormActivate(TObject*) {
  if (DBGrid1->DataSource() != DM->DS_Q5) DBGrid1->SetDataSource(DM->DS_Q5);
  for (TEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7}) e->Clear();
  RadioButton1->SetChecked(false);
  RadioButton2->SetChecked(false);
  Edit8->Clear();
  SetInputEnabled(*Edit8, false);
  SetInputEnabled(*ComboBox1, false);
  if (Showing()) Edit6->SetFocus();
  SetActiveControl(Edit6);
  Gauge1->Hide();
  Panel3->Hide();
  auto& q = *DM->Q5;
  GroupSelect(q);
  q.SQL.Add("order by m.grup,m.nimp");
  q.Open();
  // Empties the picture, so that one from an earlier pick is not saved for the next council
  // member. Button1Click takes an empty picture on an existing row as a sign to keep the stored
  // photo.
  Image1->Picture().SetGraphic(static_cast<const TGraphic*>(nullptr));
  auto& g = *DM->Q7;
  // Offers just the group numbers in use: rows in groups 1, 1, 2 and 4 give the entries 1, 2 and
  // 4. With no groups the list stays empty and no entry is selected.
  kit::SetSQL(g, {"select distinct grup from majelis_group", "order by grup"});
  g.Open();
  ComboBox1->Items().Clear();
  if (g.RecordCount() > 0) {
    for (g.First(); !g.Eof(); g.Next()) ComboBox1->Items().Add(rtl::IntToStr(g.FieldByName("grup")->AsInteger()));
    ComboBox1->SetItemIndex(0);
  }
}

void TFGroupMajelis::SpeedButton1Click(TObject*) {
  // Q4 also carries the statements of DBGrid1DblClick and the random deal, so its old text is
  // dropped before the lookup opens.
  DM->Q4->SQL.Clear();
  // The lookup knows this window by its being shown: no flag is set.
  OpenLookup("FCariNIM", "[Ketik Nama Majelis Disini]");
}

// Filters single keys while typing; the text as a whole is checked again by TypedNumber when it is
// saved.
void TFGroupMajelis::Edit6KeyPress(TObject* sender, wchar_t& key) { kit::DigitsOnly(sender, key); }

// Adds the council member to a group or changes the existing row, as the number is already in
// majelis_group or not. Q5 first looks for the row and then carries the write, so the grid has
// lost its list until FormActivate reopens it at the end.
void TFGroupMajelis::Button1Click(TObject*) {
  // The council member's number is the row's key: without one the save would store an
  // empty key.
  if (Edit1->Text().empty()) {
    kit::Refuse("Maaf...Data Majelis belum dipilih");
    return;
  }
  // An empty result means the text was not accepted as a number within the limit, and nothing has
  // been read or written by then.
  const auto group = kit::TypedNumber(*Edit6, kit::kOnlyDigits, kit::rules::kLargestCount);
  if (!group) return;
  auto& q = *DM->Q5;
  kit::SetSQL(q, {"select * from majelis_group", "where nimp=:ni"});
  q.ParamByName("ni")->AsString(Edit1->Text());
  q.Open();
  const bool exists = q.RecordCount() > 0;
  // A council member without a picture shown (none stored for the row reopened from the
  // grid): the change keeps the stored one rather than wiping it.
  rtl::TMemoryStream kept;
  const bool keepStored = exists && !kit::HasPhoto(*Image1);
  // Must come before SetSQL below, which replaces the select and with it the row holding the
  // photo.
  if (keepStored) q.FieldByName("foto")->SaveToStream(kept);
  if (exists)
    kit::SetSQL(q, {"update majelis_group set grup=:gr,foto=:fo,username=:un", "where nimp=:ni"});
  else
    kit::SetSQL(q, {"insert into majelis_group(nimp,grup,foto,username)values(:ni,:gr,:fo,:un)"});
  // The insert and the update use the same four parameter names, so one set of bindings serves
  // both. A parameter added to one statement has to be added to the other or bound by case.
  q.ParamByName("ni")->AsString(Edit1->Text());
  q.ParamByName("gr")->AsInteger(static_cast<int>(*group));
  q.ParamByName("un")->AsString(kit::CurrentUserName());
  if (keepStored) {
    // Writing to the stream left its position at the end, so it is moved back to the start before
    // the photo is read from it. A row that had no photo gets a null again.
    if (kept.Size() > 0) {
      kept.Seek(0, rtl::TSeekOrigin::soBeginning);
      q.ParamByName("fo")->LoadFromStream(kept);
    } else {
      q.ParamByName("fo")->Clear();
    }
  } else {
    kit::BindPhoto(*q.ParamByName("fo"), *Image1);
  }
  q.ExecSQL();
  kit::Inform(exists ? "Data Group Majelis berhasil di-ubah" : "Data Group Majelis berhasil di-input");
  FormActivate(this);
}

// Deletes the row selected in the grid, not the council member shown in the inputs. The delete
// runs on Q1 because the number is still to be read from Q5's current row.
void TFGroupMajelis::Button2Click(TObject*) {
  auto& grid = *DM->Q5;
  if (grid.RecordCount() == 0) return;
  if (!kit::Confirm("Apakah anda yakin record ini mau dihapus?")) return;
  auto& q = *DM->Q1;
  kit::SetSQL(q, {"delete from majelis_group where nimp=:ni"});
  q.ParamByName("ni")->AsString(grid.FieldByName("nimp")->AsString());
  q.ExecSQL();
  FormActivate(this);
}

void TFGroupMajelis::Button3Click(TObject*) {
  if (!kit::Confirm("Apakah anda yakin seluruh Data Group Majelis mau dihapus?")) return;
  // Empties the whole table, whatever filter the grid shows at the moment.
  Exec(*DM->Q2, "truncate table majelis_group");
  FormActivate(this);
}

void TFGroupMajelis::Button4Click(TObject*) { Close(); }

void TFGroupMajelis::Button5Click(TObject*) { FormActivate(this); }

void TFGroupMajelis::Button7Click(TObject*) { FPrintGroupMajelis->ShowModal(); }

// Brings the selected row back into the inputs for a change. Group and photo come from the grid's
// row, while the personal data is read through Q4, so Q5 stays on that row until the photo is
// shown.
void TFGroupMajelis::DBGrid1DblClick(TObject*) {
  auto& grid = *DM->Q5;
  if (grid.RecordCount() == 0) return;
  const std::string nimp = grid.FieldByName("nimp")->AsString();
  const int group = grid.FieldByName("grup")->AsInteger();
  auto& q = *DM->Q4;
  kit::SetSQL(q, {"select m.nimp,d.nama_gabung,m.pnt_dkn,d.sekpel,d.sex,d.tgl_lahir from majelis m,detail_kk d",
                  "where m.nij=d.nij", "and m.nimp=:ni and m.sts_aktif=:sa"});
  q.ParamByName("ni")->AsString(nimp);
  q.ParamByName("sa")->AsString("Aktif");
  q.Open();
  Edit1->SetText(q.FieldByName("nimp")->AsString());
  Edit7->SetText(q.FieldByName("pnt_dkn")->AsString());
  Edit2->SetText(q.FieldByName("nama_gabung")->AsString());
  Edit3->SetText(q.FieldByName("sekpel")->AsString());
  // The age is worked out from the birth date at the moment of the pick; the save does not store
  // it.
  Edit4->SetText(rtl::IntToStr(rules::AgeInYears(q.FieldByName("tgl_lahir")->AsDateTime(), rtl::Now())));
  Edit5->SetText(q.FieldByName("sex")->AsString());
  Edit6->SetText(rtl::IntToStr(group));
  // The row's own stored photo, in place of whatever an earlier pick showed: the save
  // stores the picture shown, and it must be this council member's.
  kit::ShowPhoto(*Image1, *grid.FieldByName("foto"));
}

void TFGroupMajelis::RadioButton1Click(TObject*) {
  Edit8->Clear();
  SetInputEnabled(*Edit8, false);
  // Enabled before the focus moves, as a disabled control cannot take it. The other filter's input
  // is locked, so only the chosen filter can be filled in.
  SetInputEnabled(*ComboBox1, true);
  if (Showing()) ComboBox1->SetFocus();
}

void TFGroupMajelis::RadioButton2Click(TObject*) {
  Edit8->Clear();
  SetInputEnabled(*Edit8, true);
  if (Showing()) Edit8->SetFocus();
  SetInputEnabled(*ComboBox1, false);
}

// Rebuilds the grid's query with one filter, by group or by name. With neither choice checked it
// leaves early, and the rows on show stay as they are.
void TFGroupMajelis::Button6Click(TObject*) {
  auto& q = *DM->Q5;
  if (RadioButton1->Checked()) {
    const int group = rtl::StrToInt(Chosen(*ComboBox1));
    GroupSelect(q);
    q.SQL.Add("and m.grup=:gr");
    q.SQL.Add("order by m.grup,m.nimp");
    q.ParamByName("gr")->AsInteger(group);
  } else if (RadioButton2->Checked()) {
    GroupSelect(q);
    // The condition refers to the parameter ng, and the typed name is bound to it as a pattern, so
    // it never becomes part of the statement's text.
    q.SQL.Add("and " + kit::rules::NameLike("d.nama_gabung", "ng"));
    q.SQL.Add("order by m.grup,m.nimp");
    q.ParamByName("ng")->AsString(kit::rules::NamePattern(Edit8->Text()));
  } else {
    return;
  }
  q.Open();
}

// Only asks for the number of groups. No deal starts from here: after OK the user presses the
// generate button again, which then shows the number and asks for a confirmation.
void TFGroupMajelis::ShowSetup() {
  // The panel covers the whole window: over every other control, not under them.
  Panel3->BringToFront();
  Panel3->Show();
  Edit9->Clear();
  if (Showing()) Edit9->SetFocus();
}

void TFGroupMajelis::Button8Click(TObject*) {
  const std::string text = Edit9->Text();
  if (text.empty()) {
    kit::Refuse("Maaf...Jumlah Group tidak boleh kosong");
    return;
  }
  const auto count = kit::TypedNumber(*Edit9, kit::kOnlyDigits, kit::rules::kLargestCount);
  if (!count) return;
  // Compared as a number, so "00" is refused like "0". Zero must not get through, as GroupCount
  // uses it for "not set" and the generate button would open this panel again and again.
  if (*count == 0) {
    kit::Refuse("Maaf...Jumlah Group tidak boleh kosong");
    return;
  }
  GroupCount = static_cast<int>(*count);
  Panel3->Hide();
}

// GroupCount keeps its earlier value, so a number set before remains in force.
void TFGroupMajelis::Button9Click(TObject*) { Panel3->Hide(); }

// Enter acts as the OK button. The key is set to zero so that it is not handled further as input;
// other keys pass unchanged, and Button8Click checks the text.
void TFGroupMajelis::Edit9KeyPress(TObject*, wchar_t& key) {
  if (key == 13) {
    key = 0;
    Button8->Click();
  }
}

// Deals the active council members of one office, "Pnt" or "Dkn", over the groups. They are drawn
// in random order into majelis_group_temp, read back, and written with a group number to
// majelis_group_temp2. The caller must have emptied both work tables and made sure that GroupCount
// is not zero. An office without active members adds nothing.
void TFGroupMajelis::DealPass(const char* office) {
  auto& draw = *DM->QRandomMajelis;
  kit::SetSQL(draw, {"select id,nimp,pnt_dkn,sts_aktif from majelis", "where pnt_dkn=:pd and sts_aktif=:sa",
                     "order by rand()"});
  draw.ParamByName("pd")->AsString(office);
  draw.ParamByName("sa")->AsString("Aktif");
  draw.Open();
  if (draw.RecordCount() == 0) return;
  auto& q = *DM->Q2;
  for (draw.First(); !draw.Eof(); draw.Next()) {
    kit::SetSQL(q, {"insert into majelis_group_temp(id,nimp)values(:id,:ni)"});
    q.ParamByName("id")->AsInteger(draw.FieldByName("id")->AsInteger());
    q.ParamByName("ni")->AsString(draw.FieldByName("nimp")->AsString());
    q.ExecSQL();
  }
  // From here draw reads the work table instead of the random selection. This is why the table
  // must hold this office's members alone.
  kit::SetSQL(draw, {"select * from majelis_group_temp"});
  draw.Open();
  if (draw.RecordCount() == 0) return;
  // Made anew in each call, so the second office does not continue the count of the first.
  rules::TGroupDeal deal(GroupCount);
  Gauge1->SetProgress(0);
  // The gauge is measured by this office's rows, so it starts over for each office and once more
  // when the groups are replaced.
  Gauge1->SetMaxValue(draw.RecordCount());
  Gauge1->Show();
  auto& del = *DM->Q1;
  for (draw.First(); !draw.Eof(); draw.Next()) {
    Gauge1->AddProgress(1);
    const int id = draw.FieldByName("id")->AsInteger();
    kit::SetSQL(q, {"insert into majelis_group_temp2(id,nimp,grup)values(:id,:ni,:gr)"});
    q.ParamByName("id")->AsInteger(id);
    q.ParamByName("ni")->AsString(draw.FieldByName("nimp")->AsString());
    q.ParamByName("gr")->AsInteger(deal.Next());
    q.ExecSQL();
    // Each member leaves the work table once dealt, so the table is empty when the next office is
    // drawn. Otherwise the \"Dkn\" pass would read the \"Pnt\" members back and deal them twice.
    kit::SetSQL(del, {"delete from majelis_group_temp", "where id=:id"});
    del.ParamByName("id")->AsInteger(id);
    del.ExecSQL();
  }
}

// With no number of groups set, it only opens the setup panel. Otherwise YES deals with the number
// shown, and NO opens the panel to change it, leaving the groups untouched.
void TFGroupMajelis::SpeedButton2Click(TObject*) {
  if (GroupCount == 0) {
    ShowSetup();
    return;
  }
  ShowMessage("Jumlah Group Majelis sudah disetting sebanyak : " + rtl::IntToStr(GroupCount));
  if (!kit::Confirm("Pilih \"YES\" untuk Random Group Majelis dan Pilih \"NO\" untuk ubah jumlah group majelis")) {
    ShowSetup();
    return;
  }
  // The groups stay as they are until the new deal is complete: it is dealt into the
  // work tables first, and the groups are then replaced in one transaction, so a failure
  // at any step leaves the previous groups whole.
  try {
    auto& q = *DM->Q2;
    // The finished deal is read from this table, so rows left by a run that broke off would be
    // written along with the new ones.
    Exec(q, "truncate majelis_group_temp2");
    // A run that failed earlier may have left drawn rows behind; read back, they would
    // deal those council members a second time.
    Exec(q, "truncate majelis_group_temp");
    // The offices are dealt one after the other, so each is spread over the groups on its own
    // rather than as one mixed draw.
    DealPass("Pnt");
    DealPass("Dkn");
    // The deal is read through Q4 because Q2 carries the inserts in the loop; reading and writing
    // on one query would lose the rows still to come.
    auto& dealt = *DM->Q4;
    kit::SetSQL(dealt, {"select * from majelis_group_temp2"});
    dealt.Open();
    // Declared inside the try block, so on an exception it is destroyed before the catch block
    // runs and reloads the grid.
    data::TTransaction replacing(*DM->ZConnection1);
    // A delete and not a truncate: on MySQL a truncate commits at once, and the old groups could
    // no longer be brought back if an insert failed.
    Exec(q, "delete from majelis_group");
    if (dealt.RecordCount() > 0) {
      Gauge1->SetProgress(0);
      Gauge1->SetMaxValue(dealt.RecordCount());
      // Taken once, so all rows of a deal carry the same date even if it runs past midnight.
      const rtl::TDateTime today = rtl::Date();
      for (dealt.First(); !dealt.Eof(); dealt.Next()) {
        Gauge1->AddProgress(1);
        kit::SetSQL(q, {"insert into majelis_group(id,nimp,grup,username,lastupdate)values(:id,:ni,:gr,:un,:lu)"});
        q.ParamByName("id")->AsInteger(dealt.FieldByName("id")->AsInteger());
        q.ParamByName("ni")->AsString(dealt.FieldByName("nimp")->AsString());
        q.ParamByName("gr")->AsInteger(dealt.FieldByName("grup")->AsInteger());
        q.ParamByName("un")->AsString(kit::CurrentUserName());
        q.ParamByName("lu")->AsDate(today);
        q.ExecSQL();
      }
    }
    replacing.Commit();
    // Comes after the commit, when the deal is no longer needed. Inside the transaction, a
    // truncate would end it early on MySQL.
    Exec(q, "truncate majelis_group_temp2");
    kit::Inform("Random Group Majelis Selesai");
    Gauge1->Hide();
    FormActivate(this);
  } catch (...) {
    Gauge1->Hide();
    kit::Refuse("Proses Random Group Majelis gagal!");
    // With the server gone the reload fails too: the box above has told it, once.
    try {
      // Only a lost connection is swallowed here; another error from the reload still leaves the
      // handler.
      FormActivate(this);
    } catch (const data::EConnectionLost&) {
    }
  }
}

}  // namespace registry
