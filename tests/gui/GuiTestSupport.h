// Shared set-up of the class-layer tests: one application object per test program and a
// dialog service that records every box and answers from a script.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "gui/DBGrids.h"
#include "gui/Dialogs.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/Graphics.h"
#include "gui/StdCtrls.h"
#include "gui/Timer.h"
#include "rtl/Utf.h"

namespace guitest {

class RecordingDialogs : public gui::IDialogService {
 public:
  int ShowMessageBox(const gui::TMessageRequest& r) override {
    shown.push_back(r);
    if (onShow) onShow(r);
    if (!answers.empty()) {
      int a = answers.front();
      answers.pop_front();
      return a;
    }
    return (r.Buttons & gui::mbOK) ? gui::mrOk : gui::mrYes;
  }
  std::vector<gui::TMessageRequest> shown;
  std::deque<int> answers;
  std::function<void(const gui::TMessageRequest&)> onShow;
};

// Runs fn once from inside whatever message loop is running next (a modal form's, a
// box's). The timer belongs to the application and goes with it.
inline void RunSoon(std::function<void()> fn, unsigned delayMs = 1) {
  auto* t = new gui::TTimer(gui::Application);
  t->SetInterval(delayMs);
  t->OnTimer = [t, fn](rtl::TObject*) {
    t->SetEnabled(false);
    fn();
  };
}

// Shows every box the recorder is handed as the program's own box on screen, answered
// with Enter on its focused button as a user would: the box takes the focus from the
// window under it and gives it back when it closes. The recorder's answer is returned.
inline void ShowBoxesOnScreen(RecordingDialogs& dialogs) {
  dialogs.onShow = [&dialogs](const gui::TMessageRequest& r) {
    gui::SetDialogService(nullptr);
    RunSoon([] {
      if (HWND focus = GetFocus()) SendMessageW(focus, WM_CHAR, VK_RETURN, 0);
    });
    gui::DialogService().ShowMessageBox(r);
    gui::SetDialogService(&dialogs);
  };
}

// Types the characters into a focused edit one key at a time, through its window.
inline void TypeInto(gui::TWinControl& edit, const std::wstring& keys) {
  edit.SetFocus();
  for (wchar_t k : keys) SendMessageW(edit.Handle(), WM_CHAR, k, 1);
}

// The top-level windows as they lie on the screen, the topmost first: each with its owner,
// its place, its extended style and whether it shows.
struct TStackedWindow {
  HWND Window;
  HWND Owner;
  RECT Place;
  LONG_PTR ExStyle;
  bool Visible;
  bool Topmost() const { return (ExStyle & WS_EX_TOPMOST) != 0; }
};
using TStacking = std::vector<TStackedWindow>;
inline TStacking Stacking() {
  TStacking all;
  EnumWindows(
      [](HWND w, LPARAM l) -> BOOL {
        TStackedWindow s{w, GetWindow(w, GW_OWNER), {}, GetWindowLongPtrW(w, GWL_EXSTYLE), IsWindowVisible(w) != 0};
        GetWindowRect(w, &s.Place);
        reinterpret_cast<TStacking*>(l)->push_back(s);
        return TRUE;
      },
      LPARAM(&all));
  return all;
}

// The program's own top-level windows in their order on the screen, each with its topmost
// flag: what a shot must leave as it found it.
struct TProgramStacking {
  std::vector<std::pair<HWND, bool>> Windows;  // the topmost first
  bool operator==(const TProgramStacking&) const = default;
  bool operator!=(const TProgramStacking&) const = default;
};
inline TProgramStacking ProgramStacking() {
  TProgramStacking p;
  for (const TStackedWindow& s : Stacking()) {
    DWORD pid = 0;
    GetWindowThreadProcessId(s.Window, &pid);
    if (pid == GetCurrentProcessId()) p.Windows.emplace_back(s.Window, s.Topmost());
  }
  return p;
}

// Tests run as separate processes at once on one display: a window whose pixels a test
// reads from the screen goes above every other program's windows first. Its owned windows
// above it (a form's border window), the program's own see-through effect windows over it
// (a control's halo) and a combo box's open list (a window of the desktop, owned by
// nobody) go with it and stay above it, as a person sees them; lifted alone, the window
// would cover them. Each goes to the very top in turn, owned windows left where they are:
// the X server raises a window only when it becomes the top one (a form made topmost with
// its owned windows would stay under them, and on the screen where it was). Answers the
// program's stacking as the lift found it, for LowerAfterLift.
inline TProgramStacking LiftOverOtherTests(HWND window) {
  TProgramStacking found = ProgramStacking();
  RECT wr{};
  GetWindowRect(window, &wr);
  std::vector<HWND> lift{window};  // nearest to the window first
  for (HWND w = GetWindow(window, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
    RECT r{}, both{};
    GetWindowRect(w, &r);
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    const bool dropped = (ex & WS_EX_TOPMOST) && lstrcmpiW(cls, L"ComboLBox") == 0;
    const bool effect = ((ex & WS_EX_LAYERED) && (ex & WS_EX_TRANSPARENT)) || dropped;
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) &&
        (GetWindow(w, GW_OWNER) == window || (effect && IntersectRect(&both, &r, &wr))))
      lift.push_back(w);
  }
  for (HWND w : lift)
    SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return found;
}

// The program's windows back in the order and with the topmost flags a lift found them in:
// a window left topmost would lie over every window the program shows after it, and a
// form's own pictures would be judged in a stacking the program never made. Only the
// windows above the lowest one that moved are placed again, from the bottom up, each to
// the top of its band and without its owned windows (they are placed after it). The
// system keeps the flag of an owned window above its owner when the window is made an
// ordinary one again; for that moment it is nobody's, and goes back to its owner after.
inline void LowerAfterLift(const TProgramStacking& found) {
  constexpr UINT kPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  const auto topmost = [](HWND w) { return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  for (int round = 0; round < 3; ++round) {
    TProgramStacking want;
    for (const auto& w : found.Windows)
      if (IsWindow(w.first)) want.Windows.push_back(w);
    TProgramStacking now;
    for (const auto& w : ProgramStacking().Windows)
      if (std::any_of(want.Windows.begin(), want.Windows.end(), [&](const auto& f) { return f.first == w.first; }))
        now.Windows.push_back(w);
    if (now == want) return;
    size_t same = 0;  // windows at the bottom already as they were
    while (same < want.Windows.size() && same < now.Windows.size() &&
           want.Windows[want.Windows.size() - 1 - same] == now.Windows[now.Windows.size() - 1 - same])
      ++same;
    for (size_t i = want.Windows.size() - same; i-- > 0;) {
      const auto [w, wasTopmost] = want.Windows[i];
      if (wasTopmost) {
        SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, kPlace);
        continue;
      }
      if (topmost(w)) SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, kPlace);
      if (topmost(w)) {
        const LONG_PTR owner = SetWindowLongPtrW(w, GWLP_HWNDPARENT, 0);
        SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, kPlace);
        SetWindowLongPtrW(w, GWLP_HWNDPARENT, owner);
      }
      SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, kPlace);
    }
  }
}

// What the screen shows of a window, frame included, once it is painted anew (or, with
// repaintAll false, once it has painted only what it had itself marked as invalid); the
// pixels are the window's only when nothing lies over it. During (when given) learns the
// stacking the shot was taken in: what lay over the window then. Area (when given) is
// the window whose rectangle the screen is read over, the window still the one lifted (a
// form's border window, which goes up with its form).
inline void ShotOfWindow(HWND window, gui::TBitmap& shot, bool repaintAll = true, TStacking* during = nullptr,
                         HWND area = nullptr) {
  RECT wr;
  GetWindowRect(area ? area : window, &wr);
  const bool covered = GetWindow(window, GW_HWNDPREV) != nullptr;
  const TProgramStacking found = LiftOverOtherTests(window);
  shot.SetSize(wr.right - wr.left, wr.bottom - wr.top);
  if (repaintAll)
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  else
    UpdateWindow(window);
  // The lifted window was painted while others covered it: the screen asks the program for
  // the parts it uncovers and shows them only once the program has read the request and
  // handed them over, as any program does while it waits. Only those requests are read
  // (nothing is dispatched); read at once, the screen would show the covering windows'
  // pixels there.
  if (covered) {
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_PAINT, 0);
    Sleep(5);
    MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_PAINT, 0);
  }
  // Only the part on the screen is read: a copy reaching past the screen's edge copies
  // nothing at all, and a window larger than the screen would show black.
  RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, part;
  if (IntersectRect(&part, &wr, &screenRect)) {
    HDC screen = GetDC(nullptr);
    BitBlt(shot.Canvas().Handle(), part.left - wr.left, part.top - wr.top, part.right - part.left,
           part.bottom - part.top, screen, part.left, part.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  if (during) *during = Stacking();
  LowerAfterLift(found);
}

// A header item's text and its rectangle in the header.
inline std::wstring Heading(HWND header, int i, RECT& r) {
  wchar_t text[260] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = 259;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
  return text;
}

// The headings of a grid that do not show whole, each as "heading (text width + margins
// > column width)": the heading's text measured in the header's own font with the
// header's margin at each side must fit its column, and the column must end inside the
// grid's client area.
inline std::vector<std::string> CutGridHeadings(gui::TDBGrid& grid) {
  std::vector<std::string> cut;
  const HWND list = grid.Handle();
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (!header) return {"(no header)"};
  RECT client;
  GetClientRect(list, &client);
  HDC dc = GetDC(header);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
  const int margin = 3 * GetSystemMetrics(SM_CXEDGE);
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT r{};
    const std::wstring heading = Heading(header, i, r);
    const wchar_t* text = heading.c_str();
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    const int needed = size.cx + 2 * margin;
    if (needed > r.right - r.left || r.right > client.right)
      cut.push_back(rtl::U8(text) + " (" + std::to_string(needed) + " > " + std::to_string(r.right - r.left) +
                    (r.right > client.right ? ", past the grid's edge" : "") + ")");
  }
  SelectObject(dc, old);
  ReleaseDC(header, dc);
  return cut;
}

// The columns of ink a text leaves, from its first to its last inked column, drawn in
// a font on a background; dark means darker than half way to the background.
inline int InkWidth(HDC dc, const RECT& r, COLORREF background) {
  const int limit = (GetRValue(background) + GetGValue(background) + GetBValue(background)) / 2;
  int first = -1, last = -1;
  for (int x = r.left; x < r.right; ++x)
    for (int y = r.top; y < r.bottom; ++y) {
      const COLORREF p = GetPixel(dc, x, y);
      if (p != CLR_INVALID && GetRValue(p) + GetGValue(p) + GetBValue(p) < limit) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return first < 0 ? 0 : last - first + 1;
}

// The headings of a shown grid that the screen shows narrower than the heading's text
// drawn unclipped in the header's font, each as "heading (on screen < whole)". The grid
// must be painted and uncovered.
inline std::vector<std::string> HeadingsDrawnCut(gui::TDBGrid& grid) {
  std::vector<std::string> cut;
  const HWND header = reinterpret_cast<HWND>(SendMessageW(grid.Handle(), LVM_GETHEADER, 0, 0));
  if (!header) return {"(no header)"};
  LiftOverOtherTests(GetAncestor(header, GA_ROOT));
  RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HDC screen = GetDC(header);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 600, 60);
  HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
  HGDIOBJ oldFont = SelectObject(mem, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT r{};
    const std::wstring heading = Heading(header, i, r);
    const wchar_t* text = heading.c_str();
    InflateRect(&r, -2, -2);  // inside the item's edge
    RECT whole{0, 0, 600, 60};
    SetBkColor(mem, face);
    ExtTextOutW(mem, 0, 0, ETO_OPAQUE, &whole, nullptr, 0, nullptr);
    SetTextColor(mem, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(mem, TRANSPARENT);
    TextOutW(mem, 20, 10, text, static_cast<int>(wcslen(text)));
    const int wanted = InkWidth(mem, whole, face), shown = InkWidth(screen, r, face);
    if (shown < wanted)
      cut.push_back(rtl::U8(text) + " (" + std::to_string(shown) + " < " + std::to_string(wanted) + ")");
  }
  SelectObject(mem, oldFont);
  SelectObject(mem, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(header, screen);
  return cut;
}

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    gui::InitApplication();
    gui::Application->SetTitle("KORVAN");
  }
  void TearDown() override { gui::DoneApplication(); }
};

// The picture of the button tests: a 16 x 16 red square (RGB 230, 10, 10) of 12 x 12 inside a
// see-through fuchsia border, 24 bits.
inline void PaintRedGlyph(gui::TBitmap& glyph) {
  glyph.SetPixelFormat(gui::pf24bit);
  glyph.SetSize(16, 16);
  HDC dc = glyph.Canvas().Handle();
  HBRUSH key = CreateSolidBrush(RGB(255, 0, 255)), red = CreateSolidBrush(RGB(230, 10, 10));
  RECT all{0, 0, 16, 16}, inner{2, 2, 14, 14};
  FillRect(dc, &all, key);
  FillRect(dc, &inner, red);
  DeleteObject(key);
  DeleteObject(red);
}

inline ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Installs a recording dialog service for the lifetime of a test.
// The labels, check boxes and radio buttons under `root` whose text does not show whole,
// each as "Parent.Name \"text\": what": a text wider than a fixed frame (a check box's
// and radio button's glyph beside it), a text past its parent's client area or within
// four pixels of its right edge, a text under another visible control of the same parent
// (a picture excepted: texts lie on it).
// Texts are measured in the control's own font.
inline int CaptionWidth(HDC dc, gui::TControl& c, std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  HGDIOBJ old = SelectObject(dc, c.Font().Handle());
  SIZE size{};
  const std::wstring w = rtl::W(text);
  GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(dc, old);
  return static_cast<int>(size.cx);
}

inline std::vector<std::string> CutLabels(gui::TWinControl& root) {
  std::vector<std::string> cut;
  HDC dc = GetDC(nullptr);
  auto textWidth = [dc](gui::TControl& c, const std::string& text) { return CaptionWidth(dc, c, text); };
  std::function<void(gui::TWinControl&)> walk = [&](gui::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      gui::TControl& c = *parent.Controls(i);
      if (!c.Visible()) continue;
      if (auto* w = dynamic_cast<gui::TWinControl*>(&c)) walk(*w);
      const bool label = dynamic_cast<gui::TLabel*>(&c) != nullptr;
      const bool glyph = dynamic_cast<gui::TCheckBox*>(&c) || dynamic_cast<gui::TRadioButton*>(&c);
      if (!label && !glyph) continue;
      if (label && static_cast<gui::TLabel&>(c).WordWrap) continue;
      const std::string text = c.Caption();
      if (text.empty()) continue;
      const int need = textWidth(c, text) + (glyph ? 20 : 0);
      const std::string name = parent.Name() + "." + c.Name() + " \"" + text + "\": ";
      gui::TRect ink = c.BoundsRect();
      if (need > c.Width()) {
        if (glyph || !static_cast<gui::TLabel&>(c).AutoSize())
          cut.push_back(name + "needs " + std::to_string(need) + " of " + std::to_string(c.Width()));
        ink.Right = ink.Left + need;
      } else if (label) {
        ink.Right = ink.Left + need;
      }
      if (ink.Right > parent.ClientWidth() - 4) cut.push_back(name + "at or past its parent's right edge");
      for (int j = 0; j < parent.ControlCount(); ++j) {
        gui::TControl& other = *parent.Controls(j);
        // A picture is a background the text lies on.
        if (&other == &c || !other.Visible() || dynamic_cast<gui::TImage*>(&other)) continue;
        const gui::TRect o = other.BoundsRect();
        if (ink.Left < o.Right && o.Left < ink.Right && ink.Top < o.Bottom && o.Top < ink.Bottom)
          cut.push_back(name + "under " + other.Name());
      }
    }
  };
  walk(root);
  ReleaseDC(nullptr, dc);
  return cut;
}

class WithRecordedDialogs : public ::testing::Test {
 protected:
  void SetUp() override { gui::SetDialogService(&dialogs); }
  void TearDown() override { gui::SetDialogService(nullptr); }
  RecordingDialogs dialogs;
};

}  // namespace guitest
