/*
 * Carries a service entry window through its common cycle: build the toolbar, reset the fields,
 * check the typed numbers, save the row, report it and start afresh. A derived window makes Edit1,
 * DateTimePicker1, Memo1 and its amount edits, then has to call SetCounts and FinishLayout before
 * the first activation, because the reset touches all of them. During a save the checked numbers
 * travel through typed_: SpeedButton6Click fills it and Derive reads it when a parameter's value
 * is asked for.
 */
#include "worship/ServiceEntry.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/UDM.h"
#include "gui/Controls.h"
#include "kit/FormKit.h"
#include "kit/Records.h"
#include "rtl/SysUtils.h"
#include "worship/ServiceBar.h"

namespace worship {

using namespace gui;
using app::DM;

namespace {

constexpr int kBarHeight = 24;

}  // namespace

TServiceEntry::TServiceEntry(rtl::TComponent* owner, const TFrame& f)
    : TForm(owner),
      search_(f.search),
      prefix_(f.prefix),
      title_(f.title),
      width_(f.width),
      height_(f.height),
      record_(f.record),
      converted_(f.converted),
      busySave_(f.busySave) {
  kit::SetupForm(*this, {.name = f.name, .caption = f.caption, .width = f.width, .height = f.height});
  Panel1 = MakeServiceBar(*this);
  OnActivate = [this](rtl::TObject* s) { FormActivate(s); };
}

void TServiceEntry::SetCounts(std::vector<TAmount> amounts, TEdit* attendance) {
  amounts_ = std::move(amounts);
  attendance_ = attendance;
}

// The attendance is held apart from the amounts, so "jj" is answered first. A null result means an
// amount listed without an edit; a parameter found in neither place is a setup mistake of the
// window and throws.
TEdit* TServiceEntry::CountEdit(std::string_view param) const {
  if (param == "jj") return attendance_;
  for (const TAmount& a : amounts_)
    if (param == a.param) return a.edit;
  throw std::logic_error("service number without an edit: " + std::string(param));
}

void TServiceEntry::FinishLayout() {
  // The bar's top follows from the frame: 640 - 24 = 616 in a window 640 high. The panel added
  // below is the Panels()[0] that the reset and the save write to.
  StatusBar1 = kit::Make<TStatusBar>(this, this, "StatusBar1", 0, height_ - kBarHeight, width_, kBarHeight);
  StatusBar1->SetAlign(TAlign::alBottom);
  StatusBar1->Panels().Add()->SetWidth(600);
  kit::LimitLengths(record_(), *this);
}

void TServiceEntry::ResetEntry() {
  Edit1->SetText("[Auto]");
  DateTimePicker1->SetDateTime(rtl::Now());
  for (const TAmount& a : amounts_)
    if (a.edit) a.edit->SetText("0");
  Memo1->SetText("");
  StatusBar1->Panels()[0]->SetText("");
}

std::string TServiceEntry::Column(data::TZQuery& row, const char* column) {
  return row.IsEmpty() ? std::string() : row.FieldByName(column)->AsString();
}

void TServiceEntry::LoadCounts(data::TZQuery& row) {
  for (const TAmount& a : amounts_)
    if (a.edit) a.edit->SetText(row.IsEmpty() ? "" : rtl::FloatToStr(row.FieldByName(a.column)->AsFloat()));
  attendance_->SetText(row.IsEmpty() || row.FieldByName("jml_jemaat")->IsNull()
                           ? "0"
                           : rtl::IntToStr(static_cast<int>(row.FieldByName("jml_jemaat")->AsInteger())));
}

bool TServiceEntry::LookupKind(TSpeedButton& button, std::string_view kind, const char* studentHint) {
  const auto l = kit::PersonLookup(kind);
  // The button is left as it was here, so a caller may ignore the result.
  if (!l) return false;
  kit::FlatButtonLookup(button, l->instance, kind == "Mahasiswa Praktek" && studentHint ? studentHint : l->hint);
  return true;
}

std::string TServiceEntry::Derive(std::string_view param) const {
  if (param == "ke") return Memo1->Text();
  if (param == "jj" || std::any_of(amounts_.begin(), amounts_.end(), [&](const TAmount& a) { return param == a.param; })) {
    // An amount the window has no edit for is stored as 0.
    const auto typed = typed_.find(param);
    // A typed 1500000 for "kr" gives "1500000"; a "kll" without an edit was skipped by the save,
    // has no entry and gives "0".
    return typed == typed_.end() ? "0" : std::to_string(typed->second);
  }
  return DeriveOwn(param);
}

std::string TServiceEntry::DeriveOwn(std::string_view param) const {
  throw std::logic_error("service column without a value: " + std::string(param));
}

void TServiceEntry::SpeedButton6Click(rtl::TObject*) {
  if (SaveRefused()) return;
  // The busy cursor and the waiting text go whichever way the save ends.
  std::optional<kit::TBusyStatus> busy;
  if (busySave_) busy.emplace(*StatusBar1->Panels()[0], "Update Data...Mohon Menunggu");
  // Every number is read before a statement runs: a wrong one writes nothing.
  typed_.clear();
  for (const char* p : converted_) {
    TEdit* edit = CountEdit(p);
    if (!edit) continue;
    const auto n = kit::TypedNumber(*edit, kit::kOnlyDigits, p == std::string_view("jj") ? kit::rules::kLargestCount
                                                                                  : kit::rules::kLargestAmount);
    if (!n) return;
    typed_.emplace(p, *n);
  }

  const auto saved = SaveServiceRow(record_(), *this, prefix_.c_str(), Edit1->Text(),
                                    [this](std::string_view p) { return Derive(p); }, Lines());
  // Without a result the window is not reset, so the typed fields stay as they are.
  if (!saved) return;
  // A new service's number shows while the information is up.
  if (!saved->stored) Edit1->SetText(saved->number);
  kit::Inform("Data " + title_ + (saved->stored ? " berhasil di-ubah" : " berhasil di-input"));
  FormActivate(this);
}

void TServiceEntry::SpeedButton7Click(rtl::TObject*) {
  // An instance that is not found casts to null, and the click then does nothing.
  if (auto* f = dynamic_cast<TCustomForm*>(Application->FindComponent(search_))) f->ShowModal();
}
void TServiceEntry::SpeedButton8Click(rtl::TObject*) { FormActivate(this); }
void TServiceEntry::SpeedButton9Click(rtl::TObject*) { Close(); }

}  // namespace worship
