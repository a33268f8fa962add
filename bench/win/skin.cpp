// The skin engine's speed on the project's test skin: the skin loaded for every scale step
// from its folder and from its packed file; a form of 100 controls shown and painted for
// the first time with the skin (its provider made, the skin applied, every control hooked)
// and without it; the same forms repainted whole (where the time goes, by step and by
// the kind of control painting; how often the controls asked their parent for the picture
// behind them, and the system for the focus window, in the first paint and in a repaint);
// what the show alone costs with the skin over the show without it, from pairs of shows
// taken in turns, and what one Wine server request costs beside it; a
// skin change with that form on the screen (median and worst of 15 rounds, the median of each of its steps and the worst
// round's, the Wine server's and the X server's time in the median round and the worst
// (also with the hidden forms below),
// how often a control asked its parent for the picture behind it and how often
// the system was asked for the focus window), the same with five more such
// forms made but never shown, as the program keeps its windows; and 1,000 sections each
// inheriting from the one before, parsed. Prints the median of each figure (milliseconds). The form figures use the form tests' skins (the test skin
// with a form section, and its twin with a cut corner), between which the skin changes.
// The show and skin-change animations are off: their durations are the skin's settings,
// not the engine's work.
//
//   bench_skin TEST_SKINS_FOLDER FORM_SKINS_FOLDER [ROUNDS]
//   bench_skin TEST_SKINS_FOLDER FORM_SKINS_FOLDER requests
//   bench_skin large LARGE_SKIN_FOLDER STEPS ROUNDS      (see LargeSkin)
// The second form times nothing: it goes once through the form's show and first paint
// without a skin manager, then with the skin, a whole repaint and skin changes (the form
// alone, then with the hidden forms beside), each after a round that warms the caches,
// the skinned show also by the provider's steps and the skin changes by the manager's,
// and marks where each begins with a request of its
// own to the Wine server (an atom looked up by the name "korvan-bench:" and the step's
// name), so that the server's request log, which the bench script reads, tells how many
// requests each made: a count that does not move with the machine's load.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/win/BenchSupport.h"
#include "gui/Dialogs.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "skin/core/acSkinData.h"
#include "skin/startup/acStartup.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acCtrlAdapter.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acAlphaImages.h"

namespace {

constexpr const char* kSkinName = "Korvan Test";
constexpr const char* kPackedName = "Korvan Test.asz";
constexpr const char* kFormSkins[2] = {"Korvan Forms", "Korvan Forms Cut"};
constexpr int kStepPPIs[] = {96, 120, 144, 192};

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Everything the form and its children still have to paint, painted now.
void PaintPending(HWND form) {
  RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

// The whole form with every child invalidated and painted again.
void RepaintWhole(HWND form) {
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
}

// A data-entry form of 100 controls: ten rows of a label, edits, a combo, check boxes,
// radio buttons and a button, and a panel and a group box holding some of them.
std::unique_ptr<gui::TForm> HundredControlForm() {
  auto form = std::make_unique<gui::TForm>(nullptr);
  form->SetCaption("Data Jemaat Sektor Betlehem");
  form->SetBounds(20, 20, 900, 560);
  int made = 0;
  auto place = [&](gui::TControl* c, gui::TWinControl* parent, int x, int y, int w, int h, const char* text) {
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    if (text) c->SetCaption(text);
    ++made;
  };
  auto* panel = new gui::TPanel(form.get());
  place(panel, form.get(), 10, 10, 420, 500, "");
  auto* group = new gui::TGroupBox(form.get());
  place(group, form.get(), 450, 10, 420, 500, "Keluarga");
  for (int row = 0; row < 10; ++row) {
    const int y = 10 + row * 46;
    for (int side = 0; side < 2; ++side) {
      gui::TWinControl* parent = side == 0 ? static_cast<gui::TWinControl*>(panel) : group;
      const int top = side == 0 ? y : y + 14;
      place(new gui::TLabel(form.get()), parent, 8, top + 4, 60, 17, "Nama");
      place(new gui::TEdit(form.get()), parent, 70, top, 110, 24, nullptr);
      if (row % 2 == 0) place(new gui::TComboBox(form.get()), parent, 186, top, 100, 24, nullptr);
      else place(new gui::TEdit(form.get()), parent, 186, top, 100, 24, nullptr);
      place(new gui::TCheckBox(form.get()), parent, 292, top + 2, 60, 20, "Sidi");
      if (made < 98) place(new gui::TRadioButton(form.get()), parent, 352, top + 2, 60, 20, "L");
    }
  }
  while (made < 100) place(new gui::TButton(form.get()), form.get(), 10 + 90 * (made % 8), 515, 84, 26, "Simpan");
  form->HandleNeeded();
  return form;
}

// The time the Wine server and the X server spent on the CPU and waiting for one, so far, in
// milliseconds (the kernel's scheduler figures, read through Wine's Z: drive; zero when the
// bench script named no such process). A skin change waits for both at every request it
// makes of them: a slow round either asked them for more or found them waiting for a core.
struct TServerTimes {
  double Server = 0, ServerWait = 0, X = 0, XWait = 0;
  static TServerTimes Now() {
    TServerTimes t;
    auto add = [](const char* pids, double& run, double& wait) {
      std::string list = pids ? pids : "";
      for (size_t at = 0; at < list.size();) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        const std::string pid = list.substr(at, end - at);
        at = end + 1;
        if (pid.empty()) continue;
        if (FILE* f = std::fopen(("Z:\\proc\\" + pid + "\\schedstat").c_str(), "r")) {
          double r = 0, w = 0;
          if (std::fscanf(f, "%lf %lf", &r, &w) == 2) {
            run += r / 1e6;
            wait += w / 1e6;
          }
          std::fclose(f);
        }
      }
    };
    add(std::getenv("KORVAN_BENCH_WINE_PIDS"), t.Server, t.ServerWait);
    add(std::getenv("KORVAN_BENCH_X_PID"), t.X, t.XWait);
    return t;
  }
  TServerTimes operator-(const TServerTimes& o) const {
    return {Server - o.Server, ServerWait - o.ServerWait, X - o.X, XWait - o.XWait};
  }
};

// The servers' time in the median round of a skin change and in the slowest.
void ReportServerTimes(const std::string& prefix, const std::vector<double>& change,
                       const std::vector<TServerTimes>& servers) {
  std::vector<double> run, wait, x, xWait;
  for (const TServerTimes& t : servers) {
    run.push_back(t.Server);
    wait.push_back(t.ServerWait);
    x.push_back(t.X);
    xWait.push_back(t.XWait);
  }
  const TServerTimes& worst = servers[std::max_element(change.begin(), change.end()) - change.begin()];
  bench::Report((prefix + "_server_ms").c_str(), bench::Median(run));
  bench::Report((prefix + "_server_wait_ms").c_str(), bench::Median(wait));
  bench::Report((prefix + "_x_ms").c_str(), bench::Median(x));
  bench::Report((prefix + "_x_wait_ms").c_str(), bench::Median(xWait));
  bench::Report((prefix + "_worst_server_ms").c_str(), worst.Server);
  bench::Report((prefix + "_worst_server_wait_ms").c_str(), worst.ServerWait);
  bench::Report((prefix + "_worst_x_ms").c_str(), worst.X);
  bench::Report((prefix + "_worst_x_wait_ms").c_str(), worst.XWait);
}

// The kinds of control whose paint the clock also adds up apart.
enum TKind { kCombo, kCheck, kRadio, kEdit, kOther, kKinds };
constexpr const char* kKindNames[kKinds] = {"combo", "check_box", "radio", "edit", "other"};

struct TFormFigures {
  double FirstPaint = 0, Repaint = 0;
  // Where the first paint goes: making the provider; showing the form (the skin applied and
  // the controls hooked there when skinned) less the controls' own paint meanwhile; the
  // controls' frame and erase messages; their paint messages; and the rest (the form's own
  // frame and paint, the system's work); and the same split of the repaint. Each message
  // counts its own time only, not that of a message sent inside it.
  double Provider = 0, Show = 0, Frame = 0, Paint = 0, Rest = 0;
  double RepaintFrame = 0, RepaintPaint = 0, RepaintRest = 0;
  // The controls' frame, erase and paint time of the first paint and the repaint by kind.
  double FirstByKind[kKinds] = {}, RepaintByKind[kKinds] = {};
  // How often a control asked its parent for the picture behind it, in the first paint and
  // in a repaint.
  double FirstQuestions = 0, RepaintQuestions = 0;
  // How often the system was asked for the focus window, in the same.
  double FirstFocusQuestions = 0, RepaintFocusQuestions = 0;
  // The show's own steps as the provider tells them (the controls hooked by their class,
  // "hook TEdit"; a step gone through more than once adds up), median ms of the clocked
  // rounds, in the order of the first show; and the number of controls of each class hooked.
  std::vector<std::pair<std::string, double>> ShowSteps;
  std::unordered_map<std::string, int> Hooked;
};

// The steps of the show under way: the step that began and when, on a clock that stands
// still while the controls paint (their frame, erase and paint messages, which the show's
// figure leaves out too: a step then compares with the unskinned show).
std::vector<std::pair<std::string, double>>& ShowMarks() {
  static std::vector<std::pair<std::string, double>> marks;
  return marks;
}
// The controls' paint time so far in the show under way (null: none is clocked).
double (*ShowPaintSoFar)() = nullptr;
double ShowClockMs() { return bench::NowMs() - (ShowPaintSoFar ? ShowPaintSoFar() : 0); }
void MarkShowStep(const char* step, const char* detail) {
  ShowMarks().emplace_back(detail ? std::string(step) + " " + detail : std::string(step), ShowClockMs());
}

// The time the form's controls spend in their frame-and-erase and paint messages, taken by
// a window procedure put on each control window before the skin takes it. The procedures
// it replaced are kept in a table of this program: the system's own subclassing keeps them
// in window properties, which costs a call into the system with every message and would
// slow what it measures. A window that another procedure has covered since keeps this one,
// passing everything on, for the rest of its life.
class TPaintClock {
 public:
  // With Form given, the form's own window is clocked too (counted as "other").
  explicit TPaintClock(HWND form, bool withForm = false) {
    current_ = this;
    EnumChildWindows(form, &Add, 0);
    if (withForm) Add(form, 0);
  }
  ~TPaintClock() {
    for (HWND w : windows_)
      if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(w, GWLP_WNDPROC)) == &Proc) {
        SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous()[w]));
        Previous().erase(w);
      }
    current_ = nullptr;
  }
  double Frame = 0, Paint = 0;
  // The same time (frame, erase and paint together) by the kind of control.
  double ByKind[kKinds] = {};
  // How many frame, erase and paint messages each window had.
  struct TCounts {
    int Frame = 0, Erase = 0, Paint = 0;
  };
  std::unordered_map<HWND, TCounts> Counts;
  void Reset() {
    Frame = Paint = 0;
    std::fill(std::begin(ByKind), std::end(ByKind), 0.0);
    Counts.clear();
  }

 private:
  static std::unordered_map<HWND, WNDPROC>& Previous() {
    static std::unordered_map<HWND, WNDPROC> previous;
    return previous;
  }
  static std::unordered_map<HWND, TKind>& Kinds() {
    static std::unordered_map<HWND, TKind> kinds;
    return kinds;
  }
  static TKind KindOf(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    const std::wstring c = name;
    if (c.find(L"ComboBox") != std::wstring::npos) return kCombo;
    if (c.find(L"Edit") != std::wstring::npos) return kEdit;
    if (c.find(L"Button") != std::wstring::npos || c.find(L"CheckBox") != std::wstring::npos) {
      const LONG type = GetWindowLongW(w, GWL_STYLE) & 0xF;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return kRadio;
      if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) return kCheck;
    }
    return kOther;
  }
  static BOOL CALLBACK Add(HWND w, LPARAM) {
    Kinds()[w] = KindOf(w);
    if (Previous().count(w)) return TRUE;
    Previous()[w] = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    current_->windows_.push_back(w);
    return TRUE;
  }
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    const WNDPROC next = Previous()[w];
    if (msg == WM_NCDESTROY) Previous().erase(w);
    TPaintClock* c = current_;
    double* into = !c                                                                    ? nullptr
                   : msg == WM_PAINT                                                     ? &c->Paint
                   : msg == WM_NCPAINT || msg == WM_ERASEBKGND || msg == WM_PRINTCLIENT ? &c->Frame
                                                                                         : nullptr;
    if (!into) return CallWindowProcW(next, w, msg, wp, lp);
    TCounts& n = c->Counts[w];
    ++(msg == WM_PAINT ? n.Paint : msg == WM_ERASEBKGND ? n.Erase : n.Frame);
    const double outer = c->nested_;
    c->nested_ = 0;
    const double t0 = bench::NowMs();
    const LRESULT r = CallWindowProcW(next, w, msg, wp, lp);
    const double spent = bench::NowMs() - t0;
    *into += spent - c->nested_;
    c->ByKind[Kinds()[w]] += spent - c->nested_;
    c->nested_ = outer + spent;
    return r;
  }
  static inline TPaintClock* current_ = nullptr;
  std::vector<HWND> windows_;
  double nested_ = 0;
};

// Made, shown and painted for the first time (the provider made first when skinned), then
// repainted whole; the form stays for the caller when Keep is given. The clocked rounds
// after the timed ones split the time (the clock's own cost stays out of the figures).
TFormFigures ShowForm(bool skinned, int rounds, std::unique_ptr<gui::TForm>* keep = nullptr,
                      skin::TsSkinProvider** provider = nullptr) {
  TFormFigures f;
  std::vector<double> first, repaint, firstQuestions, repaintQuestions, firstFocus, repaintFocus;
  std::vector<double> made, shown, frame, paint, rest, reFrame, rePaint, reRest;
  std::vector<double> firstKind[kKinds], repaintKind[kKinds];
  std::vector<std::pair<std::string, std::vector<double>>> showSteps;
  for (int r = 0; r < 2 * rounds; ++r) {
    const bool clocked = r >= rounds;
    auto form = HundredControlForm();
    Pump();
    const unsigned asked = skin::BackgroundQuestions(), focusAsked = skin::FocusQuestions();
    const double t0 = bench::NowMs();
    skin::TsSkinProvider* p = skinned ? new skin::TsSkinProvider(form.get()) : nullptr;  // owned by the form
    const double t1 = bench::NowMs();
    std::unique_ptr<TPaintClock> clock;
    if (clocked) clock = std::make_unique<TPaintClock>(form->Handle());
    ShowMarks().clear();
    static TPaintClock* showClock;
    showClock = clock.get();
    if (clocked) {
      skin::TsSkinManager::OnShowStep = &MarkShowStep;
      ShowPaintSoFar = [] { return showClock->Frame + showClock->Paint; };
    }
    const double t2 = bench::NowMs();
    form->Show();
    const double t3 = bench::NowMs(), t3Steps = ShowClockMs();
    skin::TsSkinManager::OnShowStep = nullptr;
    ShowPaintSoFar = nullptr;
    if (clocked && !ShowMarks().empty()) {
      // Each step's time in this show, added up by name.
      std::vector<std::pair<std::string, double>> round;
      const auto& marks = ShowMarks();
      auto add = [&](const std::string& name, double ms) {
        auto at = std::find_if(round.begin(), round.end(), [&](const auto& s) { return s.first == name; });
        if (at == round.end()) at = round.insert(round.end(), {name, 0.0});
        at->second += ms;
      };
      add("before the provider's steps", marks.front().second - t2);
      for (size_t i = 0; i + 1 < marks.size(); ++i) add(marks[i].first, marks[i + 1].second - marks[i].second);
      add("after the provider's steps", t3Steps - marks.back().second);
      f.Hooked.clear();
      for (const auto& [name, at] : marks)
        if (name.rfind("hook ", 0) == 0) ++f.Hooked[name];
      for (const auto& [name, ms] : round) {
        auto at = std::find_if(showSteps.begin(), showSteps.end(), [&](const auto& s) { return s.first == name; });
        if (at == showSteps.end()) at = showSteps.insert(showSteps.end(), {name, {}});
        at->second.push_back(ms);
      }
    }
    const double inShow = clock ? clock->Frame + clock->Paint : 0;
    PaintPending(form->Handle());
    const double t4 = bench::NowMs();
    if (clocked) {
      made.push_back(t1 - t0);
      shown.push_back(t3 - t2 - inShow);
      frame.push_back(clock->Frame);
      paint.push_back(clock->Paint);
      rest.push_back(t4 - t3 - (clock->Frame + clock->Paint - inShow));
      for (int k = 0; k < kKinds; ++k) firstKind[k].push_back(clock->ByKind[k]);
    } else {
      first.push_back(t4 - t0);
      firstQuestions.push_back(skin::BackgroundQuestions() - asked);
      firstFocus.push_back(skin::FocusQuestions() - focusAsked);
    }
    Pump();
    for (int i = 0; i < 5; ++i) {
      if (clock) clock->Reset();
      const unsigned repaintAsked = skin::BackgroundQuestions(), repaintFocusAsked = skin::FocusQuestions();
      const double t5 = bench::NowMs();
      RepaintWhole(form->Handle());
      const double t6 = bench::NowMs();
      if (!clocked) {
        repaintQuestions.push_back(skin::BackgroundQuestions() - repaintAsked);
        repaintFocus.push_back(skin::FocusQuestions() - repaintFocusAsked);
      }
      if (clocked) {
        reFrame.push_back(clock->Frame);
        rePaint.push_back(clock->Paint);
        reRest.push_back(t6 - t5 - clock->Frame - clock->Paint);
        for (int k = 0; k < kKinds; ++k) repaintKind[k].push_back(clock->ByKind[k]);
      } else {
        repaint.push_back(t6 - t5);
      }
      Pump();
    }
    clock.reset();
    if (keep && r == 2 * rounds - 1) {
      *keep = std::move(form);
      if (provider) *provider = p;
    }
  }
  f.FirstPaint = bench::Median(first);
  f.Repaint = bench::Median(repaint);
  f.FirstQuestions = bench::Median(firstQuestions);
  f.RepaintQuestions = bench::Median(repaintQuestions);
  f.FirstFocusQuestions = bench::Median(firstFocus);
  f.RepaintFocusQuestions = bench::Median(repaintFocus);
  f.Provider = bench::Median(made);
  f.Show = bench::Median(shown);
  f.Frame = bench::Median(frame);
  f.Paint = bench::Median(paint);
  f.Rest = bench::Median(rest);
  f.RepaintFrame = bench::Median(reFrame);
  f.RepaintPaint = bench::Median(rePaint);
  f.RepaintRest = bench::Median(reRest);
  for (int k = 0; k < kKinds; ++k) {
    f.FirstByKind[k] = bench::Median(firstKind[k]);
    f.RepaintByKind[k] = bench::Median(repaintKind[k]);
  }
  for (auto& [name, t] : showSteps) f.ShowSteps.emplace_back(name, bench::Median(t));
  return f;
}

void ReportSplit(const std::string& prefix, const TFormFigures& f) {
  bench::Report((prefix + "_provider_ms").c_str(), f.Provider);
  bench::Report((prefix + "_show_ms").c_str(), f.Show);
  bench::Report((prefix + "_frame_ms").c_str(), f.Frame);
  bench::Report((prefix + "_paint_ms").c_str(), f.Paint);
  bench::Report((prefix + "_rest_ms").c_str(), f.Rest);
  bench::Report((prefix + "_repaint_frame_ms").c_str(), f.RepaintFrame);
  bench::Report((prefix + "_repaint_paint_ms").c_str(), f.RepaintPaint);
  bench::Report((prefix + "_repaint_rest_ms").c_str(), f.RepaintRest);
  for (int k = 0; k < kKinds; ++k) {
    bench::Report((prefix + "_kind_" + kKindNames[k] + "_ms").c_str(), f.FirstByKind[k]);
    bench::Report((prefix + "_repaint_kind_" + kKindNames[k] + "_ms").c_str(), f.RepaintByKind[k]);
  }
  // "..._show_step_hook_TEdit 3.2", and the count hooked beside: "..._show_hooked_TEdit 30".
  for (const auto& [name, ms] : f.ShowSteps) {
    std::string key = prefix + "_show_step_" + name;
    std::replace(key.begin(), key.end(), ' ', '_');
    bench::Report(key.c_str(), ms);
  }
  for (const auto& [name, n] : f.Hooked) {
    std::string key = prefix + "_show_hooked_" + name.substr(5);
    bench::Report(key.c_str(), n);
  }
}

// The skin named loaded for every scale step, with no form to apply it to.
double LoadAllSteps(skin::TsSkinManager& m, const char* name) {
  const double t0 = bench::NowMs();
  m.SetSkinName(name);
  for (int ppi : kStepPPIs) m.GetSkinDataForPPI(ppi);
  const double t = bench::NowMs() - t0;
  if (!m.IsSkinLoaded()) throw std::runtime_error(std::string("the skin did not load: ") + name);
  return t;
}

using bench::Mark;

// A manager on the first of the form skins, without its show and change animations: while
// it exists every form is skinned.
std::unique_ptr<skin::TsSkinManager> FormSkinManager(const std::string& formSkins) {
  auto m = std::make_unique<skin::TsSkinManager>(nullptr);
  m->AnimEffects.FormShow.Active = false;
  m->AnimEffects.SkinChanging.Active = false;
  m->SetSkinDirectory(formSkins);
  m->SetSkinName(kFormSkins[0]);
  return m;
}

// The form shown and painted once, without a mark.
void ShowOnce(bool skinned) {
  auto form = HundredControlForm();
  if (skinned) new skin::TsSkinProvider(form.get());  // owned by the form
  form->Show();
  PaintPending(form->Handle());
  Pump();
}

// The form's show alone, less the controls' own frame, erase and paint in it (as the show
// step of ShowForm's split): made, shown with the clock on its controls, painted and gone.
double ClockedShow(bool skinned) {
  auto form = HundredControlForm();
  Pump();
  if (skinned) new skin::TsSkinProvider(form.get());  // owned by the form
  double shown = 0;
  {
    TPaintClock clock(form->Handle());
    const double t0 = bench::NowMs();
    form->Show();
    shown = bench::NowMs() - t0 - clock.Frame - clock.Paint;
    PaintPending(form->Handle());
    Pump();
  }
  form.reset();
  Pump();
  return shown;
}

// What the show costs with the skin over the show without it, in rounds that take one of
// each in turn (a manager made for the skinned one and gone again, since while one exists
// every form is skinned; one show first warms its caches, as in the split's rounds): a
// slower stretch of the machine slows both shows of a pair alike, so the median of the
// pairs' differences moves with the skin's cost rather than with the load. Also the range
// the median lies in with 95% confidence (the differences of ranks n/2 - 0.98 sqrt(n) and
// n/2 + 1 + 0.98 sqrt(n) in their order), which tells which change one run can tell from noise.
struct TPaired {
  double Median = 0, Low = 0, High = 0, Plain = 0, Skinned = 0;
};
// Pairs of rounds taken in turns, Measure(false) without a skin, then Measure(true) with a
// manager made for it and gone again (one show first warms its caches): the median of what
// Compare makes of each pair (skinned, unskinned), the range it lies in with 95% confidence
// (see above), and each side's median.
template <class TMeasure, class TCompare>
TPaired InTurns(const std::string& formSkins, int pairs, TMeasure measure, TCompare compare) {
  std::vector<double> values, plain, skinned;
  for (int r = 0; r < pairs; ++r) {
    plain.push_back(measure(false));
    auto m = FormSkinManager(formSkins);
    ShowOnce(true);
    skinned.push_back(measure(true));
    m.reset();
    Pump();
    values.push_back(compare(skinned.back(), plain.back()));
  }
  std::sort(values.begin(), values.end());
  const int n = static_cast<int>(values.size());
  const int spread = static_cast<int>(0.98 * std::sqrt(static_cast<double>(n)) + 0.5);
  const double low = values[std::max(0, n / 2 - spread - 1)], high = values[std::min(n - 1, n / 2 + spread)];
  return {bench::Median(values), low, high, bench::Median(plain), bench::Median(skinned)};
}
TPaired ShowExtra(const std::string& formSkins, int pairs) {
  return InTurns(formSkins, pairs, &ClockedShow, [](double skinned, double plain) { return skinned - plain; });
}

// The form made, shown and painted for the first time, unclocked (the provider made first
// when skinned), as the first paint of ShowForm; the form goes again.
double FirstPaint(bool skinned) {
  auto form = HundredControlForm();
  Pump();
  const double t0 = bench::NowMs();
  if (skinned) new skin::TsSkinProvider(form.get());  // owned by the form
  form->Show();
  PaintPending(form->Handle());
  const double t1 = bench::NowMs();
  form.reset();
  Pump();
  return t1 - t0;
}

// The skinned first paint against the unskinned one in pairs taken in turns, as the show's
// extra: the median of the pairs' ratios. The ratio of two medians of five rounds each
// moved by a third from run to run.
TPaired FirstPaintRatio(const std::string& formSkins, int pairs) {
  return InTurns(formSkins, pairs, &FirstPaint, [](double skinned, double plain) { return skinned / plain; });
}

// The request count of the form's show and first paint without a skin manager (while one
// exists, every form is skinned), after a round that warms the caches: what the skin adds
// is the difference to the skinned figures.
void MarkedPlainPass() {
  ShowOnce(false);
  auto plain = HundredControlForm();
  Pump();
  Mark("plain first paint: show");
  plain->Show();
  Mark("plain first paint: pending");
  PaintPending(plain->Handle());
  Mark("idle");
  plain.reset();
  Pump();
}

// The request-counting pass (see the top of this file): no clock, each step marked.
void MarkedPass(skin::TsSkinManager& m) {
  // What a process does once with the skin (the system menu's captions among them) is not
  // counted.
  ShowOnce(true);
  auto form = HundredControlForm();
  Pump();
  Mark("first paint");
  skin::TsSkinProvider* provider = new skin::TsSkinProvider(form.get());
  Mark("first paint: show");
  // The show by the provider's steps (the controls hooked by class).
  skin::TsSkinManager::OnShowStep = [](const char* step, const char* detail) {
    Mark(std::string("first paint: show: ") + step + (detail ? std::string(" ") + detail : std::string()));
  };
  form->Show();
  skin::TsSkinManager::OnShowStep = nullptr;
  Mark("first paint: pending");
  PaintPending(form->Handle());
  Mark("idle");
  Pump();
  RepaintWhole(form->Handle());
  Pump();
  Mark("repaint");
  RepaintWhole(form->Handle());
  Mark("idle");
  Pump();
  static std::string step;
  skin::TsSkinManager::OnChangeStep = [](const char* name) { Mark(step + ": " + name); };
  auto change = [&](const char* name, int to) {
    step = name;
    Mark(name);
    m.SetSkinName(kFormSkins[to]);
    Mark(step + ": pending paint");
    PaintPending(form->Handle());
    Mark("idle");
    Pump();
  };
  change("warm change", 1);
  change("change", 0);
  change("change back", 1);
  std::vector<std::unique_ptr<gui::TForm>> hidden;
  for (int i = 0; i < 5; ++i) {
    hidden.push_back(HundredControlForm());
    new skin::TsSkinProvider(hidden.back().get());
  }
  Pump();
  change("warm change beside hidden", 0);
  change("change beside hidden", 1);
  skin::TsSkinManager::OnChangeStep = nullptr;
  Mark("end");
  bench::Report("skin_form_hooked", provider->Adapter ? provider->Adapter->ItemCount() : 0);
  hidden.clear();
  form.reset();
}

// What one request to the Wine server costs the program, in microseconds: the median of
// rounds of 1,000 lookups of an atom that does not exist (one request each, nothing else).
// Every hooked control makes one that the unskinned form does not (its skin data published
// as a window property), and those whose hook leaves the system a part that a theme would
// reach one more (the question whether they have a theme of their own: the combo boxes
// and the group box): at this price they are much of the show's extra.
double ServerRequestUs(int rounds) {
  std::vector<double> t;
  for (int r = 0; r < rounds; ++r) {
    const double t0 = bench::NowMs();
    for (int i = 0; i < 1000; ++i) GlobalFindAtomW(L"korvan-bench-request-price");
    t.push_back(bench::NowMs() - t0);  // ms per 1,000 = us per request
  }
  return bench::Median(t);
}

// 1,000 sections, each inheriting from the one before, with a few values of their own.
double InheritanceChain(int rounds) {
  std::string text = "[GLOBALINFO]\r\nVersion=10\r\n";
  for (int i = 0; i < 1000; ++i) {
    text += "[SECTION" + std::to_string(i) + "]\r\n";
    if (i > 0) text += "PARENTCLASS=SECTION" + std::to_string(i - 1) + "\r\n";
    text += "TRANSPARENCY=" + std::to_string(i % 100) + "\r\nFONTCOLOR=" + std::to_string(i) + "\r\n";
  }
  std::vector<double> t;
  for (int r = 0; r < rounds; ++r) {
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText(text);
    skin::TacSkinData d(96);
    const double t0 = bench::NowMs();
    skin::LoadSkinData(d, source);
    t.push_back(bench::NowMs() - t0);
  }
  return bench::Median(t);
}

}  // namespace

// The large skin of the bench (tests/skin/data/make_large_skin.py), packed, loaded for 96
// PPI and the steps given (96,120 ...) the given number of rounds, each round a new load:
// the median time of a round and of each step in it (the first with the file's unpacking),
// the process's peak working set and the working set before the
// first round (MB). The peak is the process's own, so each set of steps runs in a program
// of its own.
int LargeSkin(const std::string& folder, const std::string& steps, int rounds) {
  std::vector<int> ppis;
  for (size_t at = 0; at < steps.size();) {
    size_t end = steps.find(',', at);
    if (end == std::string::npos) end = steps.size();
    ppis.push_back(std::atoi(steps.substr(at, end - at).c_str()));
    at = end + 1;
  }
  gui::InitApplication();
  skin::RunEngineStartup();
  // A refused skin says why in a box: the bench prints it and fails instead of waiting.
  struct TRefusals : gui::IDialogService {
    int ShowMessageBox(const gui::TMessageRequest& request) override {
      throw std::runtime_error("the large skin was refused: " + request.Text);
    }
  } refusals;
  gui::SetDialogService(&refusals);
  PROCESS_MEMORY_COUNTERS before{};
  GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
  std::vector<double> times;
  std::vector<std::vector<double>> stepTimes(ppis.size());
  {
    auto m = std::make_unique<skin::TsSkinManager>(nullptr);
    m->SetSkinDirectory(folder);
    for (int r = 0; r < rounds; ++r) {
      const double t0 = bench::NowMs();
      m->SetSkinName("Korvan Besar.asz");  // unpacks the file and loads the first step
      double s0 = t0;
      for (size_t i = 0; i < ppis.size(); ++i) {
        m->GetSkinDataForPPI(ppis[i]);
        const double s1 = bench::NowMs();
        stepTimes[i].push_back(s1 - s0);
        s0 = s1;
      }
      times.push_back(bench::NowMs() - t0);
      if (!m->IsSkinLoaded() || m->SkinName() != "Korvan Besar")
        throw std::runtime_error("the large skin did not load at " + steps);
    }
  }
  PROCESS_MEMORY_COUNTERS after{};
  GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);
  std::string label = steps;
  std::replace(label.begin(), label.end(), ',', '_');
  bench::Report(("skin_large_" + label + "_ms").c_str(), bench::Median(times));
  for (size_t i = 0; i < ppis.size(); ++i)
    bench::Report(("skin_large_" + label + "_step_" + std::to_string(ppis[i]) + "_ms").c_str(), bench::Median(stepTimes[i]));
  bench::Report(("skin_large_" + label + "_peak_mb").c_str(), double(after.PeakWorkingSetSize) / (1 << 20));
  bench::Report(("skin_large_" + label + "_base_mb").c_str(), double(before.WorkingSetSize) / (1 << 20));
  gui::SetDialogService(nullptr);
  skin::RunEngineShutdown();
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "large") {
    try {
      return LargeSkin(std::string("Z:") + argv[2], argv[3], std::max(1, std::atoi(argv[4])));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    } catch (const rtl::Exception& e) {
      std::fprintf(stderr, "%s\n", e.Message().c_str());
      return 1;
    }
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_skin TEST_SKINS_FOLDER FORM_SKINS_FOLDER [ROUNDS]\n");
    return 2;
  }
  const std::string skins = std::string("Z:") + argv[1], formSkins = std::string("Z:") + argv[2];
  const bool marked = argc > 3 && std::string(argv[3]) == "requests";
  const int rounds = argc > 3 && !marked ? std::max(1, std::atoi(argv[3])) : 5;
  try {
    gui::InitApplication();
    skin::RunEngineStartup();
    if (marked) {
      MarkedPlainPass();
      auto m = FormSkinManager(formSkins);
      MarkedPass(*m);
      m.reset();
      skin::RunEngineShutdown();
      return 0;
    }
    bench::Report("skin_chain_ms", InheritanceChain(rounds));
    bench::Report("skin_server_request_us", ServerRequestUs(rounds));

    // Without a manager no form is skinned: the reference figures first.
    const TFormFigures plain = ShowForm(false, rounds);
    bench::Report("skin_form_first_paint_plain_ms", plain.FirstPaint);
    bench::Report("skin_form_repaint_plain_ms", plain.Repaint);
    ReportSplit("skin_form_split_plain", plain);

    // The skin's extra in the show, in pairs of rounds: at least 100 pairs, which put the
    // median within about 0.7 ms (standard deviation from run to run) on this machine, where a
    // single show varies by several; 40 pairs left over a millisecond.
    const int pairs = std::max(100, 20 * rounds);
    const TPaired extra = ShowExtra(formSkins, pairs);
    bench::Report("skin_form_show_extra_pairs", pairs);
    bench::Report("skin_form_show_extra_ms", extra.Median);
    bench::Report("skin_form_show_extra_low_ms", extra.Low);  // the median's 95% range
    bench::Report("skin_form_show_extra_high_ms", extra.High);
    bench::Report("skin_form_show_extra_plain_ms", extra.Plain);
    bench::Report("skin_form_show_extra_skinned_ms", extra.Skinned);

    // The first paint's ratio in pairs of rounds, as the show's extra.
    const int paintPairs = std::max(60, 12 * rounds);
    const TPaired paint = FirstPaintRatio(formSkins, paintPairs);
    bench::Report("skin_form_first_paint_pairs", paintPairs);
    bench::Report("skin_form_first_paint_ratio", paint.Median);
    bench::Report("skin_form_first_paint_ratio_low", paint.Low);
    bench::Report("skin_form_first_paint_ratio_high", paint.High);
    bench::Report("skin_form_first_paint_pairs_plain_ms", paint.Plain);
    bench::Report("skin_form_first_paint_pairs_skinned_ms", paint.Skinned);

    auto m = std::make_unique<skin::TsSkinManager>(nullptr);
    m->AnimEffects.FormShow.Active = false;
    m->AnimEffects.SkinChanging.Active = false;
    m->SetSkinDirectory(skins);
    std::vector<double> folder, packed;
    LoadAllSteps(*m, kPackedName);  // the files in the system's cache for both
    for (int r = 0; r < rounds; ++r) {
      folder.push_back(LoadAllSteps(*m, kSkinName));
      packed.push_back(LoadAllSteps(*m, kPackedName));
    }
    bench::Report("skin_load_folder_ms", bench::Median(folder));
    bench::Report("skin_load_packed_ms", bench::Median(packed));

    m->SetSkinDirectory(formSkins);
    m->SetSkinName(kFormSkins[0]);
    std::unique_ptr<gui::TForm> form;
    skin::TsSkinProvider* provider = nullptr;
    const TFormFigures skinned = ShowForm(true, rounds, &form, &provider);
    bench::Report("skin_form_first_paint_ms", skinned.FirstPaint);
    bench::Report("skin_form_repaint_ms", skinned.Repaint);
    ReportSplit("skin_form_split", skinned);
    bench::Report("skin_form_parent_questions", skinned.FirstQuestions);
    bench::Report("skin_form_repaint_parent_questions", skinned.RepaintQuestions);
    bench::Report("skin_form_focus_questions", skinned.FirstFocusQuestions);
    bench::Report("skin_form_repaint_focus_questions", skinned.RepaintFocusQuestions);
    // The controls the provider's adapter hooked: the figures mean a skinned form only if
    // they are skinned.
    bench::Report("skin_form_hooked", provider && provider->Adapter ? provider->Adapter->ItemCount() : 0);

    // The skin changed to the twin and back with the form on the screen, until the form
    // and its controls show the new one: 15 rounds, whatever the other figures' count,
    // their median and the worst, and where the time goes (the manager's steps, then the
    // paint still pending when it returns; each step's median).
    constexpr int kChangeRounds = 15;
    std::vector<double> change, questions, focusQuestions;
    std::vector<TServerTimes> servers;
    using TSteps = std::vector<std::pair<std::string, std::vector<double>>>;
    TSteps steps;
    static std::vector<std::pair<const char*, double>> marks;
    std::vector<std::pair<const char*, double>> worstMarks;
    // Each step's time in the round just marked, added to its list (a step a round goes
    // through more than once adds each time).
    auto addSteps = [](TSteps& into) {
      for (size_t i = 0; i + 1 < marks.size(); ++i) {
        auto at = std::find_if(into.begin(), into.end(), [&](const auto& s) { return s.first == marks[i].first; });
        if (at == into.end()) at = into.insert(into.end(), {marks[i].first, {}});
        at->second.push_back(marks[i + 1].second - marks[i].second);
      }
    };
    auto reportSteps = [](const std::string& prefix, TSteps& from) {
      for (auto& [name, t] : from) {
        std::string key = prefix + name;
        std::replace(key.begin(), key.end(), ' ', '_');
        bench::Report(key.c_str(), bench::Median(t));
      }
    };
    skin::TsSkinManager::OnChangeStep = [](const char* step) { marks.emplace_back(step, bench::NowMs()); };
    for (int r = 0; r < kChangeRounds; ++r) {
      marks.clear();
      const unsigned asked = skin::BackgroundQuestions(), focusAsked = skin::FocusQuestions();
      const TServerTimes before = TServerTimes::Now();
      const double t0 = bench::NowMs();
      marks.emplace_back("start", t0);
      m->SetSkinName(kFormSkins[(r + 1) % 2]);
      marks.emplace_back("pending paint", bench::NowMs());
      PaintPending(form->Handle());
      const double t1 = bench::NowMs();
      change.push_back(t1 - t0);
      servers.push_back(TServerTimes::Now() - before);
      questions.push_back(skin::BackgroundQuestions() - asked);
      focusQuestions.push_back(skin::FocusQuestions() - focusAsked);
      marks.emplace_back("", t1);
      if (change.back() >= *std::max_element(change.begin(), change.end())) worstMarks = marks;
      addSteps(steps);
      Pump();
    }
    // Clocked rounds of their own: which windows paint in a change, how often, for how
    // long by kind of control, and what is left to paint once the change has returned
    // (painted by the message loop after it).
    {
      std::vector<double> paints, frames, erases, twice, after, byKind[kKinds];
      TPaintClock clock(form->Handle(), true);
      for (int r = kChangeRounds; r < kChangeRounds + 4; ++r) {
        clock.Reset();
        m->SetSkinName(kFormSkins[(r + 1) % 2]);
        PaintPending(form->Handle());
        int p = 0, f = 0, e = 0, more = 0;
        for (const auto& [w, n] : clock.Counts) {
          p += n.Paint;
          f += n.Frame;
          e += n.Erase;
          if (n.Paint > 1 || n.Frame > 1 || n.Erase > 1) ++more;
        }
        paints.push_back(p);
        frames.push_back(f);
        erases.push_back(e);
        twice.push_back(more);
        for (int k = 0; k < kKinds; ++k) byKind[k].push_back(clock.ByKind[k]);
        clock.Reset();
        Pump();
        int later = 0;
        for (const auto& [w, n] : clock.Counts) later += n.Paint + n.Frame + n.Erase;
        after.push_back(later);
      }
      bench::Report("skin_change_paint_messages", bench::Median(paints));
      bench::Report("skin_change_frame_messages", bench::Median(frames));
      bench::Report("skin_change_erase_messages", bench::Median(erases));
      bench::Report("skin_change_windows_painted_twice", bench::Median(twice));
      bench::Report("skin_change_messages_after", bench::Median(after));
      for (int k = 0; k < kKinds; ++k)
        bench::Report((std::string("skin_change_kind_") + kKindNames[k] + "_ms").c_str(), bench::Median(byKind[k]));
    }
    bench::Report("skin_change_ms", bench::Median(change));
    bench::Report("skin_change_worst_ms", *std::max_element(change.begin(), change.end()));
    ReportServerTimes("skin_change", change, servers);
    bench::Report("skin_change_parent_questions", bench::Median(questions));
    bench::Report("skin_change_focus_questions", bench::Median(focusQuestions));
    reportSteps("skin_change_step_", steps);
    // The worst round's steps: what a load spike slows.
    for (size_t i = 0; i + 1 < worstMarks.size(); ++i) {
      std::string key = std::string("skin_change_worst_step_") + worstMarks[i].first;
      std::replace(key.begin(), key.end(), ' ', '_');
      bench::Report(key.c_str(), worstMarks[i + 1].second - worstMarks[i].second);
    }

    // The same with five more forms of 100 controls made, skinned and never shown.
    std::vector<std::unique_ptr<gui::TForm>> hidden;
    for (int i = 0; i < 5; ++i) {
      hidden.push_back(HundredControlForm());
      new skin::TsSkinProvider(hidden.back().get());
    }
    Pump();
    std::vector<double> withHidden;
    std::vector<TServerTimes> hiddenServers;
    TSteps hiddenSteps;
    for (int r = 0; r < kChangeRounds; ++r) {
      marks.clear();
      const TServerTimes before = TServerTimes::Now();
      const double t0 = bench::NowMs();
      marks.emplace_back("start", t0);
      m->SetSkinName(kFormSkins[(r + 1) % 2]);
      marks.emplace_back("pending paint", bench::NowMs());
      PaintPending(form->Handle());
      const double t1 = bench::NowMs();
      withHidden.push_back(t1 - t0);
      hiddenServers.push_back(TServerTimes::Now() - before);
      marks.emplace_back("", t1);
      addSteps(hiddenSteps);
      Pump();
    }
    skin::TsSkinManager::OnChangeStep = nullptr;
    reportSteps("skin_change_hidden_step_", hiddenSteps);
    bench::Report("skin_change_hidden_ms", bench::Median(withHidden));
    bench::Report("skin_change_hidden_worst_ms", *std::max_element(withHidden.begin(), withHidden.end()));
    ReportServerTimes("skin_change_hidden", withHidden, hiddenServers);
    hidden.clear();
    form.reset();
    m.reset();
    skin::RunEngineShutdown();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_skin: %s\n", e.what());
    return 1;
  }
  return 0;
}
