/*
 * Registers candidates for catechism and confirmation on top of TSacramentRegister, which receives
 * the record, the messages and the names of the controls it manages. The constructor lays out the
 * whole window; after that the class acts through four overrides. StatusApplied and Unnumbered put
 * the sample number in the bar code, Numbered replaces it with the digits of a real one, and
 * BeforeWrite copies the church's name into the member's row. Controls used here but not declared
 * by the class, such as RadioButton3, ComboBox2 and Edit24, are inherited. Database work goes
 * through the shared query DM->Q2.
 */
#include "registry/UKatekisasi.h"

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "kit/Records.h"
#include "registry/rules/Code39.h"
#include "registry/rules/Numbering.h"
#include "registry/rules/Sacraments.h"

namespace registry {

using namespace gui;
using namespace kit;
using app::DM;

TFKatekisasi* FKatekisasi = nullptr;

// The status lists name controls as text because none of them exists yet while the base
// constructor runs. A control renamed further down has to be renamed here as well, since the
// compiler cannot connect the two.
TFKatekisasi::TFKatekisasi(rtl::TComponent* owner)
    : TSacramentRegister(
          owner, {.record = rules::CatechismRecord,
                  .search = "FCariKatekisasi",
                  .suffix = rules::kCatechismSuffix,
                  .status = {.numbers = {"Edit1", "Edit10", "Edit16"},
                             .switched = {"Edit2", "Edit3", "Edit5", "Edit13", "Edit19", "Edit22", "Edit7", "Edit8",
                                          "Edit9", "Edit11", "Edit12", "Edit14", "Edit15", "Edit4", "Edit23", "Edit25",
                                          "Edit17", "Edit18", "Edit20", "Edit21", "Edit26", "Edit27", "Edit28"},
                             .cleared = {},
                             .pickers = {"DateTimePicker4", "DateTimePicker7", "DateTimePicker5", "DateTimePicker6"}},
                  .updated = "Data Pendaftaran Katekisasi-Sidi berhasil di-ubah",
                  .inserted = "Data Pendaftaran Katekisasi-Sidi berhasil di-input"}) {
  SetupForm(*this, {.name = "FKatekisasi", .caption = "Pendaftaran >> Katekisasi/Sidi", .width = 900, .height = 790});

  GroupBox3 = MakeGroup(this, this, "GroupBox3", 10, 6, 430, 250, " Registrasi Katekisan ");
  TRows reg{.owner = this, .group = GroupBox3, .inputX = 150, .inputW = 266, .y = 22, .step = 28, .labelDy = 4};
  Edit6 = reg.Edit("Edit6", "No.Registrasi", false, true, 180);
  Edit6->Font().SetStyle(fsBold);
  // The registration number is shown but not typed, so the operator cannot overwrite the key of a
  // registration.
  SetEditable(*Edit6, false);
  reg.Radios("Status Gereja", {{&RadioButton1, "RadioButton1", "Internal"}, {&RadioButton2, "RadioButton2", "Eksternal"}});
  Label19 = Make<TBarcodeLabel>(this, GroupBox3, "Label19", 15, 100, 400, 33);
  // The bars come from the font alone: the caption is ordinary text, and on a machine without this
  // font it appears as plain characters.
  Label19->Font().SetName("Code39Azalea");
  Label19->Font().SetColor(clNavy);
  Label19->Alignment = TAlignment::taCenter;
  Label36 = MakeLabel(this, GroupBox3, "Label36", 15, 138, "");
  // Automatic sizing has to go off before the bounds are set. Otherwise the label, created with an
  // empty caption, would shrink to its text and centring within 400 pixels would have no effect.
  Label36->SetAutoSize(false);
  Label36->SetBounds(15, 138, 400, 17);
  Label36->Alignment = TAlignment::taCenter;

  GroupBox1 = MakeGroup(this, this, "GroupBox1", 450, 6, 440, 300, " Anak yang akan Katekisasi/Sidi ");
  // The inputs start past the longest caption, "Sektor Pelayanan / No.Telp/HP".
  TRows cand{.owner = this, .group = GroupBox1, .inputX = 180, .inputW = 246, .y = 22, .step = 28,
             .labels = 40, .labelDy = 4};
  // MemberNumber returns the edit and hands the lookup button back through its SpeedButton1
  // argument, so one call sets both fields.
  Edit1 = MemberNumber(GroupBox1, "Edit1", SpeedButton1, "SpeedButton1", 180, cand.Row("Nomor Induk Jemaat (NIJ)"));
  Edit2 = cand.Edit("Edit2", "Nama Katekisan", true);
  // The row position is taken once and used for two controls, which keeps place and date on one
  // line. The widths add up to the column's 246: the edit covers 180 to 316, the picker 320 to
  // 426.
  const int born = cand.Row("Tempat/Tgl.Lahir");
  Edit3 = MakeEdit(this, GroupBox1, "Edit3", 180, born, 136);
  DateTimePicker4 = MakePicker(this, GroupBox1, "DateTimePicker4", 320, born, 106);
  const int baptised = cand.Row("Tempat/Tgl.Baptis");
  Edit5 = MakeEdit(this, GroupBox1, "Edit5", 180, baptised, 136);
  Edit5->Font().SetColor(clRed);
  DateTimePicker7 = MakePicker(this, GroupBox1, "DateTimePicker7", 320, baptised, 106);
  // Sector and telephone share this row in the same way: 180 to 226 for the first edit, 230 to 426
  // for the second, ending level with the full-width inputs.
  const int sector = cand.Row("Sektor Pelayanan / No.Telp/HP");
  Edit13 = MakeEdit(this, GroupBox1, "Edit13", 180, sector, 46);
  Edit19 = MakeEdit(this, GroupBox1, "Edit19", 230, sector, 196);
  Edit22 = cand.Edit("Edit22", "Alamat");
  Edit9 = cand.Edit("Edit9", "Pekerjaan");
  Edit7 = cand.Edit("Edit7", "No.Surat Gereja Eksternal");
  Edit8 = cand.Edit("Edit8", "Asal Gereja/Agama");

  GroupBox2 = MakeGroup(this, this, "GroupBox2", 10, 312, 880, 236, " Keterangan Orang Tua/Wali ");
  struct TParent {
    int labelX, inputX, labels;
    const char *number, *button, *numberCaption, *name, *nameCaption, *place, *picker, *job, *address, *phone,
        *sector, *origin;
  };
  // Builds one parent's column, so father and mother differ only in the TParent values. The split
  // rows keep to the 280 width of the others: 176 + 104 for the date, 220 + 60 for the sector.
  // Only the button is passed back, by reference; the edits and the picker are reachable
  // afterwards by their component names.
  auto parent = [this](const TParent& p, TSpeedButton*& button) {
    // The inputs start past "Tempat Lahir / Tgl.Lahir" and "No. Telpon/HP / SekPel".
    TRows r{.owner = this, .group = GroupBox2, .labelX = p.labelX, .inputX = p.inputX, .inputW = 280, .y = 22,
            .step = 28, .labels = p.labels, .labelDy = 4};
    MemberNumber(GroupBox2, p.number, button, p.button, p.inputX, r.Row(p.numberCaption));
    r.Edit(p.name, p.nameCaption, true);
    const int born = r.Row("Tempat Lahir / Tgl.Lahir");
    MakeEdit(this, GroupBox2, p.place, p.inputX, born, 170);
    MakePicker(this, GroupBox2, p.picker, p.inputX + 176, born, 104);
    r.Edit(p.job, "Pekerjaan");
    r.Edit(p.address, "Alamat");
    const int phone = r.Row("No. Telpon/HP / SekPel");
    MakeEdit(this, GroupBox2, p.phone, p.inputX, phone, 214);
    MakeEdit(this, GroupBox2, p.sector, p.inputX + 220, phone, 60);
    r.Edit(p.origin, "Asal Gereja/Agama");
  };
  // The values are matched to TParent's members by position. Nearly all are plain strings, so two
  // swapped entries would still compile and put a caption or a component name on the wrong
  // control.
  parent({10, 145, 60, "Edit10", "SpeedButton2", "NIJ Ayah", "Edit11", "Nama Ayah", "Edit12", "DateTimePicker5",
          "Edit14", "Edit15", "Edit4", "Edit23", "Edit25"},
         SpeedButton2);
  parent({450, 585, 70, "Edit16", "SpeedButton3", "NIJ Ibu", "Edit17", "Nama Ibu", "Edit18", "DateTimePicker6",
          "Edit20", "Edit21", "Edit26", "Edit27", "Edit28"},
         SpeedButton3);
  // Fetches the controls the two parent calls created, so it must come after them. The names must
  // match those passed above: an unknown name, or a control of another type, leaves the field null
  // without any message at this point.
  auto edit = [this](const char* n) { return dynamic_cast<TEdit*>(FindComponent(n)); };
  Edit10 = edit("Edit10"), Edit11 = edit("Edit11"), Edit12 = edit("Edit12"), Edit14 = edit("Edit14");
  Edit15 = edit("Edit15"), Edit4 = edit("Edit4"), Edit23 = edit("Edit23"), Edit25 = edit("Edit25");
  Edit16 = edit("Edit16"), Edit17 = edit("Edit17"), Edit18 = edit("Edit18"), Edit20 = edit("Edit20");
  Edit21 = edit("Edit21"), Edit26 = edit("Edit26"), Edit27 = edit("Edit27"), Edit28 = edit("Edit28");
  DateTimePicker5 = dynamic_cast<TDateTimePicker*>(FindComponent("DateTimePicker5"));
  DateTimePicker6 = dynamic_cast<TDateTimePicker*>(FindComponent("DateTimePicker6"));

  GroupBox4 = MakeGroup(this, this, "GroupBox4", 10, 262, 430, 0, "");
  // The group is created with height 0 and gets its real place from SetBounds. GroupBox2 ends at
  // 312 + 236 = 548, so 554 leaves a gap of 6 below it.
  GroupBox4->SetBounds(10, 554, 430, 170);
  MakeSchedule(GroupBox4, 12, 16, 30);

  GroupBox5 = MakeGroup(this, this, "GroupBox5", 450, 554, 440, 0, " Checklist Kelengkapan Dokumen ");
  GroupBox5->SetBounds(450, 554, 440, 170);
  const char* checks[] = {"Copy Kartu Warga Jemaat (Print dari Gereja)", "Copy Akte Kelahiran", "Copy Tanda Pengenal",
                          "2 Lembar Pas Photo", "Copy Surat Baptis", "Surat Pernyataan (Bagi yang Non-Kristen)",
                          "Biaya Administrasi"};
  TCheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7};
  // Captions and fields are paired by index, so both arrays must keep the same order and at least
  // seven entries. The last box, i = 6, is CheckBox7 at 18 + 126 = 144 and ends at 164, inside the
  // group's height of 170.
  for (int i = 0; i < 7; ++i) {
    *boxes[i] = Make<TCheckBox>(this, GroupBox5, ("CheckBox" + std::to_string(i + 1)).c_str(), 12, 18 + 21 * i, 416,
                                20);
    (*boxes[i])->SetCaption(checks[i]);
  }

  Panel1 = Make<TPanel>(this, GroupBox3, "Panel1", 10, 190, 410, 40);
  MakeValidation(Panel1, 8, 10);

  MakeBar();
}

// The placeholders a registration without a number shows.
void TFKatekisasi::ShowSampleBarcode() {
  Label19->SetCaption(rules::Code39Framed(kSampleNumber));
  Label36->SetCaption(kSampleNumber);
}

// A registration without a number must not keep the bar code of the one shown before it.
void TFKatekisasi::Unnumbered() { ShowSampleBarcode(); }

// Resets what belongs to a single registration after a change between internal and external: bar
// code, dates, checklist and Edit24. The fields listed in the constructor's status table are not
// touched here.
void TFKatekisasi::StatusApplied(bool external) {
  ShowSampleBarcode();
  // Unlike the baptism window the whole form starts again.
  DateTimePicker1->SetDateTime(rtl::Now());
  // All three dates go back to the present moment, so none is carried over from the previous
  // candidate.
  DateTimePicker2->SetDateTime(rtl::Now());
  DateTimePicker3->SetDateTime(rtl::Now());
  ComboBox2->SetItemIndex(0);
  for (TCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
    c->SetChecked(false);
  for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->SetFlat(false);
  Edit24->Clear();
  // For an external candidate the cursor goes to the name. The Showing test is needed because a
  // control that is not visible cannot take the focus, and SetFocus would raise an error.
  if (external && Edit2->Showing()) Edit2->SetFocus();
}

// Shows a registration's number in both labels. The bar code gets the framed digits and Label36
// the bare ones, so the number can also be read by eye.
void TFKatekisasi::Numbered(const std::string& number) {
  // The label keeps Code 39's start and stop characters around the digits: without
  // them no reader takes the code.
  const std::string digits = rules::SacramentLabelDigits(number);
  Label19->SetCaption(rules::Code39Framed(digits));
  Label36->SetCaption(digits);
}

void TFKatekisasi::BeforeWrite() {
  // Only a confirmation carried out for a member writes the member's place of
  // confirmation, the church's own name; the flag and the date stay as they are.
  if (!RadioButton3->Checked() || !RadioButton1->Checked()) return;
  // Both statements run on the same query object, so the church's name must be copied into a
  // string before the second SetSQL replaces the first statement and its result.
  auto& q = *DM->Q2;
  SetSQL(q, {"select nama_gereja from gereja"});
  q.Open();
  // An empty gereja table is no error: the name becomes an empty string, and that is what the
  // update then writes.
  const std::string church = q.RecordCount() ? q.FieldByName("nama_gereja")->AsString() : "";
  SetSQL(q, {"update detail_kk set tmpt_sidi=:ts", "where nij=:ni"});
  // The member number in Edit1 selects the row. If no row carries it, the update changes nothing
  // and raises no error.
  q.ParamByName("ni")->AsString(Edit1->Text());
  q.ParamByName("ts")->AsString(church);
  q.ExecSQL();
}

}  // namespace registry
