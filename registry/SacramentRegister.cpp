/*
 * Drives a registration window through entry, save and reset. A derived window supplies a `TSpec`
 * and builds its inputs with the Make helpers, with `MakeBar` after the inputs it hooks up. Saving
 * goes through the free function `SaveRegistration`, which works on references to the window's
 * parts and reports back through callbacks that lead to the virtual hooks. A successful save
 * starts `Timer1`, whose tick resets the window through `FormActivate`, the same path the reset
 * button takes.
 */
#include "registry/SacramentRegister.h"

#include "app/UDM.h"
#include "data/Transaction.h"
#include "kit/FormKit.h"
#include "kit/Record.h"
#include "kit/Records.h"
#include "registry/rules/Numbering.h"
#include "registry/rules/Sacraments.h"
#include "rtl/DateUtils.h"

namespace registry {

using namespace gui;
using namespace kit;
using app::DM;

TSacramentRegister::TSacramentRegister(rtl::TComponent* owner, const TSpec& spec) : TForm(owner), spec_(spec) {
  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(3000);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

TEdit* TSacramentRegister::MemberNumber(TWinControl* group, const char* name, TSpeedButton*& button,
                                        const char* buttonName, int x, int y) {
  TEdit* e = MakeEdit(this, group, name, x, y, 150, false, true);
  e->Font().SetStyle(fsBold);
  SetEditable(*e, false);
  button = Make<TSpeedButton>(this, group, buttonName, x + 154, y, 26, 22);
  button->SetCaption("...");
  // `button` refers to the caller's pointer, so it is assigned before the handler copies it; the
  // copy stays valid after this call returns.
  button->OnClick = [this, button](TObject*) { OpenMemberLookup(*button); };
  return e;
}

void TSacramentRegister::MakeSchedule(TWinControl* group, int x, int y, int step) {
  MakeLabel(this, group, "LabelTglPengembalaan", x, y + 3, "Tgl.Pengembalaan");
  DateTimePicker1 = MakePicker(this, group, "DateTimePicker1", x + 120, y, 110);
  MakeLabel(this, group, "LabelJamPengembalaan", x + 240, y + 3, "Jam");
  DateTimePicker3 = MakePicker(this, group, "DateTimePicker3", x + 270, y, 100);
  DateTimePicker3->SetKind(TDateTimeKind::dtkTime);
  y += step;
  MakeLabel(this, group, "LabelTglPelaksanaan", x, y + 3, "Tgl.Pelaksanaan");
  DateTimePicker2 = MakePicker(this, group, "DateTimePicker2", x + 120, y, 110);
  MakeLabel(this, group, "LabelJamPelaksanaan", x + 240, y + 3, "Jam");
  ComboBox2 = MakeList(this, group, "ComboBox2", x + 270, y, 120,
                       {rules::kServiceTimes[0], rules::kServiceTimes[1], rules::kServiceTimes[2],
                        rules::kServiceTimes[3]});
  y += step;
  MakeLabel(this, group, "LabelDilayani", x, y + 3, "Dilayani Oleh Pdt.");
  Edit24 = MakeEdit(this, group, "Edit24", x + 120, y, 270, true);
  Edit24->Font().SetStyle(fsBold);
}

void TSacramentRegister::MakeValidation(TWinControl* parent, int x, int y) {
  MakeLabel(this, parent, "LabelValidasi", x, y + 3, "Validasi Pelaksanaan");
  RadioButton3 = Make<TRadioButton>(this, parent, "RadioButton3", x + 130, y, 70, 20);
  RadioButton3->SetCaption("Sudah");
  RadioButton4 = Make<TRadioButton>(this, parent, "RadioButton4", x + 205, y, 70, 20);
  RadioButton4->SetCaption("Batal");
  for (TRadioButton* r : {RadioButton3, RadioButton4}) {
    r->Font().SetColor(clRed);
    r->Font().SetStyle(fsBold);
  }
}

// Call this after the radio buttons and the record's inputs exist: it hooks `RadioButton1` and
// `RadioButton2` and limits the inputs on the form.
void TSacramentRegister::MakeBar() {
  Panel3 = MakeActionBar(*this, "Panel3", 60,
                         {{&SpeedButton4, "SpeedButton4", "Simpan", [this](TObject* s) { SpeedButton4Click(s); }},
                          {&SpeedButton5, "SpeedButton5", "Cari", [this](TObject* s) { SpeedButton5Click(s); }},
                          {&SpeedButton6, "SpeedButton6", "Reset Form", [this](TObject* s) { SpeedButton6Click(s); }},
                          {&SpeedButton7, "SpeedButton7", "Close", [this](TObject* s) { SpeedButton7Click(s); }}});
  RadioButton1->OnClick = [this](TObject* s) { RadioButton1Click(s); };
  RadioButton2->OnClick = [this](TObject* s) { RadioButton2Click(s); };
  LimitLengths(spec_.record(), *this);
}

// Fields are reached by the names in `spec_.status`, so each name must belong to an existing edit
// or date picker of this form. Either direction empties the listed text fields, so no person data
// of one status is carried over into the other.
void TSacramentRegister::ApplyStatus(bool external) {
  auto edit = [this](const char* n) -> TEdit& { return *dynamic_cast<TEdit*>(FindComponent(n)); };
  for (const char* n : spec_.status.numbers) edit(n).SetText(external ? "Eksternal" : "Internal");
  for (const char* n : spec_.status.switched) {
    edit(n).Clear();
    SetEditable(edit(n), external);
  }
  for (const char* n : spec_.status.cleared) edit(n).Clear();
  for (const char* n : spec_.status.pickers) {
    auto* p = dynamic_cast<TDateTimePicker*>(FindComponent(n));
    p->SetDateTime(rtl::Now());
    p->SetEnabled(external);
  }
  for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->SetEnabled(!external);
  StatusApplied(external);
}

void TSacramentRegister::FormActivate(TObject*) {
  // Stopped first, so that a reset by hand is not followed by a second one from a pending timer.
  Timer1->SetEnabled(false);
  ClearRecord(spec_.record(), *this);  // "[Auto]", Internal, schedule now, no flags, no validation
  // Comes after `ClearRecord`, because it writes "Internal" into the number fields that belong to
  // the cleared form.
  ApplyStatus(false);
  DateTimePicker3->SetDateTime(rtl::Now());
  for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->SetFlat(false);
}

void TSacramentRegister::RadioButton1Click(TObject*) { ApplyStatus(false); }
void TSacramentRegister::RadioButton2Click(TObject*) { ApplyStatus(true); }

void TSacramentRegister::OpenMemberLookup(TSpeedButton& button) {
  DM->Q4->SQL.Clear();
  button.SetFlat(true);
  OpenLookup("FCariNIJ", "[Ketik Nama Jemaat Disini]");
}

// Stored rows decide between update and insert, not the look of the number: a text that matches no
// row, such as "[Auto]", leads to an insert under a new number. `exists` is taken before `q` is
// reused for the highest key and for the write.
void SaveRegistration(const TRegistrationSave& s) {
  const std::string table = s.record.table;
  auto& q = s.query;
  SetSQL(q, {"select no_reg from " + table, "where no_reg=:nr"});
  q.ParamByName("nr")->AsString(s.number.Text());
  q.Open();
  const bool exists = q.RecordCount() > 0;
  if (!exists) {
    // A counter past five digits, or a last number that does not begin with one, would
    // give a number that is malformed or taken: refused before anything is written.
    std::string number;
    try {
      number = rules::NextSacramentNumber(kit::HighestKey(q, table, "no_reg", 1), rtl::Now(), s.suffix);
    } catch (const rules::ENumberingError& e) {
      Refuse(e.Message());
      return;
    }
    // The number goes into its field, and to the callback, before `BindRecord` reads the form, so
    // that the insert can carry it.
    s.number.SetText(number);
    if (s.numbered) s.numbered(number);
  }
  const auto statement = exists ? kit::rules::kUpdate : kit::rules::kInsert;
  try {
    // The registration and the member row it changes are stored together: a failure
    // at either leaves both as they were.
    data::TTransaction save(*app::DM->ZConnection1);
    SetRecordSQL(q, s.record, statement);
    BindRecord(s.record, s.form, q, statement);
    // Runs inside the transaction, so an exception here undoes the save. The hook must leave the
    // statement on `q` in place, since `ExecSQL` follows.
    if (s.beforeWrite) s.beforeWrite();
    q.ExecSQL();
    if (s.afterWrite) s.afterWrite();
    save.Commit();
  } catch (...) {
    // Nothing was stored under the new number: saving again derives a fresh one.
    if (!exists) {
      s.number.SetText("[Auto]");
      if (s.unnumbered) s.unnumbered();
    }
    // Passes the failure on, so neither the success message nor the timer is reached.
    throw;
  }
  Inform(exists ? s.updated : s.inserted);
  Screen->SetCursor(crHourGlass);
  s.timer.SetEnabled(true);
}

// `TRegistrationSave` holds references, which is enough because the callbacks run before the call
// returns; the timer that runs on belongs to this window.
void TSacramentRegister::SpeedButton4Click(TObject*) {
  SaveRegistration({.record = spec_.record(),
                    .form = *this,
                    .query = *DM->Q1,
                    .number = *Edit6,
                    .suffix = spec_.suffix,
                    .updated = spec_.updated,
                    .inserted = spec_.inserted,
                    .timer = *Timer1,
                    .numbered = [this](const std::string& n) { Numbered(n); },
                    .unnumbered = [this] { Unnumbered(); },
                    .beforeWrite = [this] { BeforeWrite(); },
                    .afterWrite = [this] { AfterWrite(); }});
}

void TSacramentRegister::SpeedButton5Click(TObject*) {
  // Nothing happens if no window of that name has been created.
  if (auto* search = dynamic_cast<TCustomForm*>(Application->FindComponent(spec_.search))) search->ShowModal();
}

void TSacramentRegister::SpeedButton6Click(TObject*) { FormActivate(this); }

void TSacramentRegister::SpeedButton7Click(TObject*) { Close(); }

// Ends the hourglass that `SaveRegistration` set; with the timer off again it fires once per save.
void TSacramentRegister::Timer1Timer(TObject*) {
  FormActivate(this);
  Timer1->SetEnabled(false);
  Screen->SetCursor(crDefault);
}

}  // namespace registry
