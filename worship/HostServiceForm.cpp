/*
 * Builds the entry window of one service in two variants, chosen by kind_.sector, and carries
 * values between its fields and the stored row. The constructor creates the controls and binds
 * their handlers; FormActivate brings them to a new entry, and LoadService fills them from a
 * stored service. Change handlers and lookups keep number and name fields in step, and DeriveOwn
 * turns shown text back into stored values. Name queries run on the shared DM->Q4 and DM->Q8, so a
 * result has to be read before the next query.
 */
#include "worship/HostServiceForm.h"

#include <cmath>

#include "app/UDM.h"
#include "gui/Controls.h"
#include "kit/FormKit.h"
#include "kit/Record.h"
#include "kit/Records.h"
#include "rtl/SysUtils.h"

namespace worship {

using namespace gui;
using app::DM;
using kit::MakeEdit;

// kind is kept by reference, so it has to outlive the window. Edit14 exists in the sector variant
// and ComboBox4 in the other; the one not created stays null.
THostServiceForm::THostServiceForm(rtl::TComponent* owner, const rules::THostKind& kind, const char* name,
                                   const char* caption, const char* search)
    : TServiceEntry(owner, FrameOf(kind, name, caption, search, 780, 510, {"kol", "sy", "jj"}, true)), kind_(kind) {
  const bool sector = kind.sector;

  // The service and its host.
  GroupBox1 = kit::MakeGroup(this, this, "GroupBox1", 8, 6, 380, 292, " Ibadah ");
  // Each call on service takes the next row, so statement order is screen order. Nine rows of 29
  // from y 20 put the last at 252, inside the group's 292.
  kit::TRows service{.owner = this, .group = GroupBox1, .inputX = 120, .inputW = 246, .y = 20, .step = 29,
                     .prefix = "LabelIbadah"};
  Edit1 = service.Edit("Edit1", "Kode", false, true, 170);
  Edit1->Font().SetStyle(fsBold);
  DateTimePicker1 = service.Picker("DateTimePicker1", "Tanggal");
  DateTimePicker2 = service.Picker("DateTimePicker2", "Jam");
  DateTimePicker2->SetKind(TDateTimeKind::dtkTime);
  // The sector service starts at seven in the evening until the user picks another time.
  DateTimePicker2->SetDateTime(std::floor(rtl::Now()) + rtl::EncodeTime(19, 0, 0));
  std::vector<const char*> sectors;
  static const char* const kSectors[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  sectors.assign(std::begin(kSectors), std::end(kSectors));
  ComboBox1 = kit::MakeListOf(this, GroupBox1, "ComboBox1", service.inputX, service.Row("SekPel"), 60, sectors);
  ComboBox1->DropDownCount = 10;
  ComboBox2 = kit::MakeListOf(this, GroupBox1, "ComboBox2", service.inputX, service.Row("Tuan Rumah"), 160, kind.hosts);
  Edit2 = service.EditWithDots("Edit2", sector ? "NIP/NIJ" : "No.Induk", 170, SpeedButton1, "SpeedButton1");
  Edit3 = service.Edit("Edit3", "Nama", true, true);
  Edit4 = service.Edit("Edit4", "Ayat Bacaan");
  // The ninth row depends on the kind. Outside the sector window Edit5 is made further down, as
  // the attendance field, so code using Edit5 has to check the kind first.
  if (sector)
    Edit5 = service.Edit("Edit5", "Tema Kotbah");
  else
    ComboBox4 = kit::MakeListOf(this, GroupBox1, "ComboBox4", service.inputX, service.Row("Jenis Ibadah"), 200,
                       rules::Occasions());

  // Those who serve.
  GroupBox2 = kit::MakeGroup(this, this, "GroupBox2", 396, 6, 376, 172, " Pelayan Ibadah ");
  kit::TRows serving{.owner = this, .group = GroupBox2, .inputX = 120, .inputW = 242, .y = 20, .step = 29,
                     .prefix = "LabelPelayan"};
  ComboBox3 = kit::MakeListOf(this, GroupBox2, "ComboBox3", serving.inputX, serving.Row("Pelayan Firman"), 160,
                     {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Majelis", "Eksternal"});
  Edit6 = serving.EditWithDots("Edit6", sector ? "NIP/NIV/NIM/NIMP" : "No.Induk", 170, SpeedButton5, "SpeedButton5");
  Edit7 = serving.Edit("Edit7", "Nama", true, true);
  Edit8 = serving.EditWithDots("Edit8", "Liturgos", 212, SpeedButton2, "SpeedButton2");
  Edit9 = serving.EditWithDots("Edit9", "PKT", 212, SpeedButton3, "SpeedButton3");

  // The offerings and the attendance.
  GroupBox3 = kit::MakeGroup(this, this, "GroupBox3", 396, 182, 376, 116, " Persembahan ");
  kit::TRows offerings{.owner = this, .group = GroupBox3, .inputX = 120, .inputW = 150, .y = 20, .step = 29,
                       .prefix = "LabelPersembahan"};
  Edit10 = offerings.Edit("Edit10", "Kolekte");
  Edit11 = offerings.Edit("Edit11", "Syukur");
  if (sector) {
    Edit14 = offerings.Edit("Edit14", "Jumlah Jemaat", false, false, 80);
  } else {
    Edit5 = offerings.Edit("Edit5", "Jml.Jemaat", false, false, 80);
    Edit5->Font().SetStyle(fsBold);
  }
  // Attendance() dereferences Edit14 or Edit5 by kind, so this has to follow the branch that
  // creates them.
  SetCounts({{Edit10, "kolekte", "kol"}, {Edit11, "syukur", "sy"}}, &Attendance());

  GroupBox4 = kit::MakeGroup(this, this, "GroupBox4", 8, 302, 380, 124, " Evaluasi Ibadah ");
  Memo1 = kit::Make<TMemo>(this, GroupBox4, "Memo1", 10, 20, 360, 94);

  GroupBox5 = kit::MakeGroup(this, this, "GroupBox5", 396, 302, 376, 124, " Validasi Setor Duit ");
  kit::TRows deposit{.owner = this, .group = GroupBox5, .inputX = 120, .inputW = 242, .y = 24, .step = 32,
                     .prefix = "LabelValidasi"};
  Edit12 = deposit.EditWithDots("Edit12", sector ? "Kordinator Sektor" : "Majelis Bertugas", 170, SpeedButton4,
                        "SpeedButton4");
  Edit13 = MakeEdit(this, GroupBox5, "Edit13", deposit.inputX, deposit.y, 242, true, true);

  FinishLayout();

  if (sector) ComboBox2->OnChange = [this](TObject* s) { ComboBox2Change(s); };
  ComboBox3->OnChange = [this](TObject* s) { ComboBox3Change(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
  SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
  SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
  Edit12->OnChange = [this](TObject* s) { Edit12Change(s); };
}

// The lists return to their first entry, which for ComboBox3 is "Pendeta", so Edit7 is locked as
// ComboBox3Change does for a preacher who isn't external. SpeedButton1 is enabled again in case
// "Presbiter" had disabled it.
void THostServiceForm::FormActivate(TObject*) {
  ResetEntry();
  // A thanksgiving service starts at the current time; a sector service keeps its time.
  if (!kind_.sector) DateTimePicker2->SetDateTime(rtl::Now());
  for (TComboBox* c : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
    if (c) c->SetItemIndex(0);
  for (TEdit* e : {Edit2, Edit3, Edit4, Edit12, Edit13, Edit6, Edit7, Edit8, Edit9}) e->Clear();
  // Outside the sector window Edit5 is the attendance, which gets "0" below instead of being
  // emptied.
  if (kind_.sector) Edit5->Clear();
  Attendance().SetText("0");
  kit::SetEditable(*Edit7, false);
  SpeedButton1->SetEnabled(true);
}

// "Presbiter" has no member to look up, so the word itself fills number and name and the lookup is
// disabled. Another kind empties both, which also removes that word.
void THostServiceForm::ComboBox2Change(TObject*) {
  if (kit::Chosen(*ComboBox2) == "Presbiter") {
    SpeedButton1->SetEnabled(false);
    Edit2->SetText("Presbiter");
    Edit3->SetText("Presbiter");
    if (Edit4->Showing()) {
      Edit4->SetFocus();
      Edit4->SelectAll();
    }
  } else {
    SpeedButton1->SetEnabled(true);
    Edit2->Clear();
    Edit3->Clear();
  }
}

// Number and name belong to the preacher kind, so a change drops both. For "Eksternal" the word
// takes the number's place and the name is typed by hand; otherwise Edit7 is locked.
void THostServiceForm::ComboBox3Change(TObject*) {
  const bool external = kit::Chosen(*ComboBox3) == "Eksternal";
  Edit7->Clear();
  kit::SetEditable(*Edit7, external);
  if (external) {
    Edit6->SetText("Eksternal");
    if (Edit7->Showing()) Edit7->SetFocus();
  } else {
    Edit6->Clear();
  }
}

// The host's lookup: "Presbiter" has none.
void THostServiceForm::SpeedButton1Click(TObject*) { LookupKind(*SpeedButton1, kit::Chosen(*ComboBox2)); }

void THostServiceForm::SpeedButton5Click(TObject*) {
  const std::string k = kit::Chosen(*ComboBox3);
  // Leaving before the fields are cleared keeps the name typed for an external preacher.
  if (k == "Eksternal") return;
  Edit6->Clear();
  Edit7->Clear();
  // The sector window asks for a practice student by a shorter hint.
  LookupKind(*SpeedButton5, k, kind_.sector ? "[Ketik Nama Mahasiswa Disini]" : nullptr);
}

void THostServiceForm::SpeedButton2Click(TObject*) { LookupKind(*SpeedButton2, "Majelis"); }
void THostServiceForm::SpeedButton3Click(TObject*) { LookupKind(*SpeedButton3, "Majelis"); }
// The deposit's member lookup keeps the lookup's query text.
void THostServiceForm::SpeedButton4Click(TObject*) {
  kit::FlatButtonLookup(*SpeedButton4, "FCariNIJ", "[Ketik Nama Jemaat Disini]", false);
}

void THostServiceForm::Edit12Change(TObject*) {
  // The sector coordinator must live in the chosen sector; a thanksgiving's council
  // member on duty may live anywhere.
  data::TZQuery& q = kind_.sector ? *DM->Q4 : *DM->Q8;
  // The parameter "se" exists in the sector statement alone, so it is bound in this branch. With
  // sector "3" chosen, a member of sector "5" is not found.
  if (kind_.sector) {
    kit::SetSQL(q, {"select nij,nama_gabung,sekpel from detail_kk", "where nij=:ni and sekpel=:se"});
    q.ParamByName("se")->AsString(kit::Chosen(*ComboBox1));
  } else {
    kit::SetSQL(q, {"select nij,nama_gabung,sekpel from detail_kk", "where nij=:ni"});
  }
  q.ParamByName("ni")->AsString(Edit12->Text());
  q.Open();
  if (!q.IsEmpty()) Edit13->SetText(q.FieldByName("nama_gabung")->AsString());
}

// Gives the stored form of parameters whose fields show something else; the rest go on to
// TServiceEntry. CouncilNumberOf is applied in both windows, although LoadService shows a bare
// number outside the sector one.
std::string THostServiceForm::DeriveOwn(std::string_view param) const {
  // The sector window shows "[number]name"; the number alone is stored.
  if (param == "li") return rules::CouncilNumberOf(Edit8->Text());
  if (param == "pkt") return rules::CouncilNumberOf(Edit9->Text());
  // The name field writes capitals: "Presbiter" is stored as written.
  if (param == "ntr") return rules::StoredHostName(Edit2->Text(), Edit3->Text());
  return TServiceEntry::DeriveOwn(param);
}

// row is read up to the last line, while the lookups on the way reuse DM->Q8 and DM->Q4, so it
// must be a different query; the search window passes DM->Q3.
void THostServiceForm::LoadService(data::TZQuery& row) {
  auto text = [&row](const char* column) { return Column(row, column); };
  Edit1->SetText(text("kode"));
  if (!row.IsEmpty()) {
    DateTimePicker1->SetDateTime(row.FieldByName("tgl")->AsDateTime());
    DateTimePicker2->SetDateTime(std::floor(rtl::Now()) + row.FieldByName("jam")->AsDateTime());
  }
  // The sector has to be chosen before Edit12 is filled below, because Edit12Change filters by it.
  // Text without a matching entry leaves the list as it is.
  if (auto entry = rules::SectorEntry(text("sekpel"))) ComboBox1->SetItemIndex(*entry);
  // A sector row has its host kind worked out from tuan_rumah, which also fills the number field;
  // the other kind keeps the host kind in tuan_rumah and the number in nij.
  if (kind_.sector) {
    kit::SelectExact(*ComboBox2, rules::SectorHostKind(text("tuan_rumah")));
    Edit2->SetText(text("tuan_rumah"));
  } else {
    kit::SelectExact(*ComboBox2, text("tuan_rumah"));
    Edit2->SetText(text("nij"));
  }
  Edit3->SetText(text("nama_tuan_rumah"));
  Edit4->SetText(text("ayat"));
  if (kind_.sector) Edit5->SetText(text("tema_kotbah"));
  if (ComboBox4) kit::SelectExact(*ComboBox4, text("judul_ibadah"));
  kit::SelectExact(*ComboBox3, text("sts_pf"));
  Edit6->SetText(text("pf"));
  Edit7->SetText(text("nama_pf"));
  // For a stored number 17 the sector window shows "[17]" and the member's name, which DeriveOwn
  // cuts back to 17. Each turn reads its DM->Q8 result before the next replaces it.
  for (auto [edit, column] : {std::pair{Edit8, "liturgos"}, {Edit9, "pkt"}}) {
    const std::string nimp = text(column);
    if (!kind_.sector) {
      edit->SetText(nimp);
      continue;
    }
    kit::SetSQL(*DM->Q8, {"select d.nama_gabung from majelis m,detail_kk d", "where m.nij=d.nij", "and m.nimp=:ni"});
    DM->Q8->ParamByName("ni")->AsString(nimp);
    DM->Q8->Open();
    edit->SetText(rules::ShownCouncil(nimp, DM->Q8->IsEmpty() ? "" : DM->Q8->FieldByName("nama_gabung")->AsString()));
  }
  LoadCounts(row);
  Memo1->SetText(text("keterangan"));
  // The name in Edit13 isn't set here; it comes from Edit12Change, which is bound to this field's
  // change.
  Edit12->SetText(text("validasi"));
}

}  // namespace worship
