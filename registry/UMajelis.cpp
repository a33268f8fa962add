/*
 * Enters and changes council members and sets their PIN. A member is picked through the lookup
 * that SpeedButton1Click opens, and Save then stores the record through SaveRecord, issuing a
 * council number for a new one. Edit1 carries the state between the methods: "[Auto]" means no
 * number has been issued, anything else is taken as the key of a stored record. Save and
 * Button1Click both finish by running FormActivate again.
 */
#include "registry/UMajelis.h"

#include "kit/Photo.h"
#include "kit/Record.h"
#include "kit/Records.h"
#include "app/UDM.h"
#include "kit/FormKit.h"
#include "registry/UCariMajelis.h"
#include "registry/rules/Council.h"
#include "registry/rules/Records.h"

namespace registry {

using namespace kit;

using namespace gui;
using app::DM;

TFMajelis* FMajelis = nullptr;

TFMajelis::TFMajelis(rtl::TComponent* owner) : TEntryForm(owner, rules::CouncilRecord, "FCariMajelis") {
  SetupForm(*this, {.name = "FMajelis", .caption = "Master >> Majelis", .width = 720, .height = 470});

  GroupBox1 = MakeGroup(this, this, "GroupBox1", 12, 8, 520, 250, " Identitas ");
  // The member's particulars are filled by the member lookup, never typed.
  TRows id{
      .owner = this, .group = GroupBox1, .labelX = 12, .inputX = 250, .inputW = 110, .y = 26, .step = 32, .labelDy = 4};
  Edit1 = id.Edit("Edit1", "Nomor Induk Majelis Periode (NIMP)", false, true, 150);
  Edit1->Font().SetStyle(fsBold);
  Edit2 = id.Edit("Edit2", "Nomor Induk Jemaat (NIJ)", false, true, 150);
  // The button follows the edit: 250 + 150 is the edit's right edge, and 4 more make the gap. Its
  // top is read from Edit2, which therefore has to exist first.
  SpeedButton1 = Make<TSpeedButton>(this, GroupBox1, "SpeedButton1", 250 + 154, Edit2->Top(), 26, 22);
  SpeedButton1->SetCaption("...");
  Edit3 = id.Edit("Edit3", "Nama Majelis", true, true, 256);
  Edit4 = id.Edit("Edit4", "Tgl.Lahir", false, true);
  Edit5 = id.Edit("Edit5", "Sex", false, true);
  Edit6 = id.Edit("Edit6", "PelKat", false, true);
  Edit7 = id.Edit("Edit7", "SekPel", false, true);

  MakePhotoBlock(*this, {.x = 548, .y = 14}).Into(Panel1, Image1);

  GroupBox2 = MakeGroup(this, this, "GroupBox2", 12, 264, 300, 132, " Jabatan ");
  RadioButton1 = Make<TRadioButton>(this, GroupBox2, "RadioButton1", 12, 22, 130, 20);
  RadioButton1->SetCaption("Penatua (Pnt)");
  RadioButton2 = Make<TRadioButton>(this, GroupBox2, "RadioButton2", 150, 22, 130, 20);
  RadioButton2->SetCaption("Diaken (Dkn)");
  MakeLabel(this, GroupBox2, "Label10", 12, 52, "Periode");
  Edit8 = MakeEdit(this, GroupBox2, "Edit8", 80, 48, 110, false, true);
  MakeLabel(this, GroupBox2, "Label11", 12, 80, "Status");
  ComboBox1 = MakeList(this, GroupBox2, "ComboBox1", 80, 76, 110, {"Aktif", "Selesai"});
  Label13 = MakeLabel(this, GroupBox2, "Label13", 12, 108, "Alasan");
  Edit9 = MakeEdit(this, GroupBox2, "Edit9", 80, 104, 208);

  GroupBox3 = MakeGroup(this, this, "GroupBox3", 322, 264, 210, 90, " Periode ");
  MakeLabel(this, GroupBox3, "Label8", 12, 28, "Tgl.Mulai");
  DateTimePicker1 = MakePicker(this, GroupBox3, "DateTimePicker1", 84, 24, 114);
  MakeLabel(this, GroupBox3, "Label9", 12, 60, "Selesai");
  DateTimePicker2 = MakePicker(this, GroupBox3, "DateTimePicker2", 84, 56, 114);

  GroupBox4 = MakeGroup(this, this, "GroupBox4", 548, 264, 160, 90, " Akses ");
  Label14 = MakeLabel(this, GroupBox4, "Label14", 12, 28, "PIN");
  Edit10 = MakeEdit(this, GroupBox4, "Edit10", 44, 24, 64);
  Edit10->SetMaxLength(5);
  Edit10->SetPasswordChar(L'*');
  Edit10->Font().SetColor(clRed);
  Edit10->Font().SetStyle(fsBold);
  Button1 = MakeButton(this, GroupBox4, "Button1", 44, 54, 64, "OK");

  Panel2 = MakeBar(SpeedButton2, "SpeedButton2", 60);

  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
  // The caption is read at this moment, so the button must already have its text. The PIN handler
  // is wrapped because it writes to the database directly, outside SaveRecord.
  Button1->OnClick = kit::TellingLostConnection(*this, Button1->Caption(), [this](TObject* s) { Button1Click(s); });
}

// Completes the clearing of the form with what does not belong to the record itself. The reason
// field is hidden until "Selesai" is chosen, and the PIN is emptied so that it cannot be stored
// for the next council member.
void TFMajelis::Cleared() {
  // The member's particulars beside the record, shown only.
  for (TEdit* e : {Edit3, Edit4, Edit5, Edit6, Edit7}) e->Clear();
  Edit9->Hide();
  Label13->Hide();
  Edit10->Clear();
}

// Opens the member list on Q4 before the lookup window and leaves it open afterwards.
void TFMajelis::SpeedButton1Click(TObject*) {
  auto& q = *DM->Q4;
  kit::SetSQL(q, {"select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel from detail_kk"});
  q.Open();
  // The lookup knows this window by its being shown: no flag is set.
  OpenLookup("FCariNIJ", "[Ketik Nama Jemaat Disini]");
}

// A reason is asked for only when the service has ended, so the field and its label appear and
// disappear together.
void TFMajelis::ComboBox1Change(TObject*) {
  if (Chosen(*ComboBox1) == "Selesai") {
    Edit9->Show();
    Label13->Show();
    // The list can change while the window is not on screen, and setting the focus then would
    // raise an error.
    if (Showing()) Edit9->SetFocus();
    Edit9->SelectAll();
  } else {
    Edit9->Hide();
    Label13->Hide();
  }
}

// Refuses without a chosen member, then lets SaveRecord decide between update and insert by
// looking up the key. When SaveRecord reports failure the method returns at once and the entries
// stay on the form; only a success starts the window afresh.
void TFMajelis::Save() {
  // Without a member there is neither a member number nor the sex that makes the
  // council number: a save would store "[Auto]" as the key.
  if (Edit2->Text().empty()) {
    kit::Refuse("Maaf...Data Jemaat belum dipilih");
    return;
  }
  if (!SaveRecord(
          {.record = rules::CouncilRecord(),
           .form = *this,
           .key = Edit1->Text(),
           .find = {"select * from majelis", "where nimp=:ni"},
           .findParam = "ni",
           .endedStaysAsItIs = true,
           .newKey =
               [this] {
                 // The new number is built from the highest key in majelis and the sex in Edit5,
                 // and written into Edit1 so that the form shows the key being stored. The undoKey
                 // step below puts "[Auto]" back; otherwise Button1Click would take a number
                 // without a row for a saved one. The derive step ignores its argument, so any
                 // field derived here receives the period text made from the two dates.
                 auto& q = *DM->Q2;
                 Edit1->SetText(rules::NextCouncilNumber(kit::HighestKey(q, "majelis", "nimp", 4), Edit5->Text()));
               },
           .undoKey = [this] { Edit1->SetText("[Auto]"); },
           .derive =
               [this](std::string_view) { return rules::PeriodText(DateTimePicker1->Date(), DateTimePicker2->Date()); },
           .updated = "Data Majelis berhasil di-ubah",
           .inserted = "Data Majelis berhasil di-input"}))
    return;
  FormActivate(this);
}

void TFMajelis::Button1Click(TObject*) {
  // Without a council number the update would match no row, raise no error, and the success
  // message would still appear.
  if (Edit1->Text() == "[Auto]") {
    kit::Refuse("NIMP tidak ditemukan. PIN anda tidak dapat di-ubah");
    return;
  }
  auto& q = *DM->Q2;
  kit::SetSQL(q, {"update majelis set pswd=:ps", "where nimp=:ni"});
  q.ParamByName("ni")->AsString(Edit1->Text());
  q.ParamByName("ps")->AsString(Edit10->Text());
  // If the statement raises an error, neither the message nor the reset below is reached, so the
  // typed PIN stays in the field.
  q.ExecSQL();
  kit::Inform("PIN anda sudah berhasil di-ubah!");
  FormActivate(this);
}

}  // namespace registry
