// What every service entry window with a saved row shares, described by data: the
// toolbar ("Simpan", "Cari", "Reset Form", "Close"), the number in Edit1, the date, the
// evaluation, the status bar, the amounts and the attendance (each an edit with its
// column and the parameter the save binds), the lookups of a person by kind, and the
// save of the row by its number with the information that follows it. A window builds
// its own groups between the toolbar and the status bar and adds what it alone does.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ZQuery.h"
#include "gui/Buttons.h"
#include "gui/ComCtrls.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "kit/rules/Record.h"
#include "worship/ServiceSave.h"

namespace worship {

class TServiceEntry : public gui::TForm {
  KORVAN_CLASS(TServiceEntry)
 public:
  gui::TPanel* Panel1;  // the toolbar
  gui::TSpeedButton *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton9;
  gui::TEdit* Edit1;  // the service number, "[Auto]" for a new one
  gui::TDateTimePicker* DateTimePicker1;
  gui::TMemo* Memo1;  // the evaluation
  gui::TStatusBar* StatusBar1;

  // Clears the window for a new service.
  virtual void FormActivate(rtl::TObject* sender) = 0;
  void SpeedButton6Click(rtl::TObject* sender);  // "Simpan"
  void SpeedButton7Click(rtl::TObject* sender);  // "Cari": the search window, modally
  void SpeedButton8Click(rtl::TObject* sender);  // "Reset Form": the activation again
  void SpeedButton9Click(rtl::TObject* sender);  // "Close"

  // What a window is: its layout's name, caption and size, its search window, and the
  // kind of service it saves.
  struct TFrame {
    const char* name;
    const char* caption;
    int width, height;
    const char* search;  // the search window's instance name
    const char* prefix;  // of a new number: "IM"
    const char* title;   // "Ibadah Minggu", in the save's information
    const kit::rules::TRecordSpec& (*record)();
    // The parameters the save reads from their edits before anything is written, in
    // this order: an amount or attendance that is no whole number stops the save with the
    // window's message (kit::TypedNumber).
    std::vector<const char*> converted;
    // The save shows the waiting text and the busy cursor until it ends.
    bool busySave = false;
  };
  // The frame of a window of the given kind of service (its prefix, name and record).
  template <class Kind>
  static TFrame FrameOf(const Kind& kind, const char* name, const char* caption, const char* search, int width,
                        int height, std::vector<const char*> converted, bool busySave = false) {
    return {name, caption, width, height, search, kind.prefix, kind.name, kind.record, std::move(converted), busySave};
  }
  // An amount: its edit (none where the window has no such bag), stored column and the
  // parameter the save binds.
  struct TAmount {
    gui::TEdit* edit;
    const char* column;
    const char* param;
  };

 protected:
  TServiceEntry(rtl::TComponent* owner, const TFrame& frame);

  // The amounts and the attendance edit, once the window has made them.
  void SetCounts(std::vector<TAmount> amounts, gui::TEdit* attendance);
  // The last step of the layout: the status bar along the bottom, every edit limited to
  // its column's length.
  void FinishLayout();
  // The activation's common part: number "[Auto]", date today, amounts "0", evaluation
  // and status text empty.
  void ResetEntry();

  // A stored row's column as text, empty without a row.
  static std::string Column(data::TZQuery& row, const char* column);
  // The stored amounts (plain decimal form) and attendance (an integer; a never stored
  // one is 0, which the next save takes as it stands).
  void LoadCounts(data::TZQuery& row);

  // The lookup of a person of the given kind ("Pendeta", "Vikaris", "Mahasiswa Praktek",
  // "Majelis", "Jemaat"), with its own hint for a practice student where one is given;
  // False for a kind without a lookup ("Eksternal", "Presbiter").
  static bool LookupKind(gui::TSpeedButton& button, std::string_view kind, const char* studentHint = nullptr);

  // A derived column's value: the evaluation ("ke"), the attendance ("jj"), the amounts,
  // then the window's own (DeriveOwn).
  std::string Derive(std::string_view param) const;
  virtual std::string DeriveOwn(std::string_view param) const;
  // The save's steps a window adds: a refusal ahead of everything (True: nothing is
  // saved) and the lines stored with the row (none by default).
  virtual bool SaveRefused() { return false; }
  virtual TStoreLines Lines() { return {}; }

 private:
  std::string search_;
  std::string prefix_;
  std::string title_;
  int width_, height_;
  const kit::rules::TRecordSpec& (*record_)();
  std::vector<const char*> converted_;
  bool busySave_;
  std::vector<TAmount> amounts_;
  gui::TEdit* attendance_ = nullptr;
  // The numbers read by the save under way, by parameter.
  std::map<std::string, int64_t, std::less<>> typed_;

  // The edit a converted parameter is read from; none for an amount the window lacks.
  gui::TEdit* CountEdit(std::string_view param) const;
};

}  // namespace worship
