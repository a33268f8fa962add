// Where windows are: the mouse and the window under it, monitors and work areas, the PPI
// a control is shown at, and the optional system functions for styles and DPI.
#include "skin/core/sVclUtils.h"

#include "skin/core/acProcAddress.h"

#include "gui/Forms.h"
#include "skin/core/sConstUnit.h"

namespace skin {

namespace {

using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kMdtEffectiveDpi = 0;

HMODULE g_uxTheme = nullptr;
HMODULE g_shCore = nullptr;
TSetWindowThemeProc g_setWindowTheme = nullptr;
using GetWindowThemeFn = HANDLE(WINAPI*)(HWND);
GetWindowThemeFn g_getWindowTheme = nullptr;
GetDpiForMonitorFn g_getDpiForMonitor = nullptr;
int (*g_monitorPPIOverride)(HMONITOR) = nullptr;

bool Win10OrLater() {
  unsigned major = 0, minor = 0;
  GetWindowsVersion(major, minor);
  return major >= 10;
}

// Monitors of their own density: from Windows 10 on, or wherever one is played.
bool PerMonitorPPI() { return g_monitorPPIOverride || Win10OrLater(); }

HMODULE LoadOptional(const wchar_t* name) {
  HMODULE m = LoadLibraryW(name);
  return reinterpret_cast<uintptr_t>(m) <= 32 ? nullptr : m;
}

int MonitorPPI(HMONITOR monitor) {
  if (!monitor) return GetScreenPPI();
  if (g_monitorPPIOverride) return g_monitorPPIOverride(monitor);
  UINT x = 0, y = 0;
  if (g_getDpiForMonitor && g_getDpiForMonitor(monitor, kMdtEffectiveDpi, &x, &y) == S_OK) return static_cast<int>(y);
  return 96;
}

}  // namespace

gui::TPoint GetMousePos() {
  POINT p;
  if (!MousePosition(p)) return {0, 0};
  return {p.x, p.y};
}

HWND GetRootWindow(HWND wnd) {
  for (HWND p = GetParent(wnd); p; p = GetParent(wnd)) wnd = p;
  return wnd;
}

bool IsWindowOrDescendant(HWND wnd, HWND ancestor) {
  for (; wnd; wnd = GetParent(wnd))
    if (wnd == ancestor) return true;
  return false;
}

namespace {

struct TInputReads {
  int Depth = 0;
  bool HaveFocus = false, HaveMouse = false, MouseRead = false;
  HWND Focus = nullptr;
  POINT Mouse{};
  unsigned FocusQuestions = 0, MouseQuestions = 0;
};

TInputReads& InputReads() {
  static TInputReads reads;
  return reads;
}

}  // namespace

TInputRound::TInputRound() { ++InputReads().Depth; }
TInputRound::~TInputRound() {
  TInputReads& r = InputReads();
  if (--r.Depth == 0) r.HaveFocus = r.HaveMouse = false;
}

namespace {

// The focus window last read on this thread, kept while the windows of ours see only
// messages that paint or ask (TrackFocusThroughMessage): a first paint of many controls
// then asks the system once, not once for each control.
struct TFocusRead {
  bool Have = false;
  HWND Focus = nullptr;
};

TFocusRead& FocusRead() {
  thread_local TFocusRead read;
  return read;
}

// The messages a window of ours takes while it or another paints, or while the skin is
// put on it: none moves the focus.
bool LeavesFocusWhereItIs(UINT msg) {
  switch (msg) {
    case gui::SM_ALPHACMD:  // the skin's commands and questions
    case WM_THEMECHANGED:
    case WM_NCCALCSIZE:
    case WM_GETICON:
    case WM_GETDLGCODE:
    case BM_GETSTATE:
    case BM_GETCHECK:
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case gui::CN_CTLCOLORMSGBOX:  // the same, handed on by the parent control to its child
    case gui::CN_CTLCOLOREDIT:
    case gui::CN_CTLCOLORLISTBOX:
    case gui::CN_CTLCOLORBTN:
    case gui::CN_CTLCOLORDLG:
    case gui::CN_CTLCOLORSCROLLBAR:
    case gui::CN_CTLCOLORSTATIC:
    case gui::CM_COLORCHANGED:
    case gui::CM_FONTCHANGED:
    case WM_SETREDRAW:
    case WM_NCHITTEST:
    // A window moved, sized or restyled keeps the focus: one hidden or disabled passes it
    // on with WM_KILLFOCUS.
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_MOVE:
    case WM_SIZE:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_SETFONT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETFONT:
    case EM_GETMARGINS:
    case EM_GETSEL:
    case CB_GETCURSEL:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_GETDROPPEDSTATE:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TrackFocusThroughMessage(UINT msg) {
  if (!LeavesFocusWhereItIs(msg)) FocusRead().Have = false;
}

void ForgetFocusRead() { FocusRead().Have = false; }

HWND FocusedWindow() {
  TInputReads& r = InputReads();
  if (r.Depth > 0 && r.HaveFocus) return r.Focus;
  TFocusRead& kept = FocusRead();
  HWND focus = kept.Focus;
  if (!kept.Have) {
    ++r.FocusQuestions;
    focus = GetFocus();
    kept = {true, focus};
  }
  if (r.Depth > 0) {
    r.Focus = focus;
    r.HaveFocus = true;
  }
  return focus;
}

bool MousePosition(POINT& p) {
  TInputReads& r = InputReads();
  if (r.Depth > 0 && r.HaveMouse) {
    p = r.Mouse;
    return r.MouseRead;
  }
  ++r.MouseQuestions;
  const bool read = GetCursorPos(&p) != FALSE;
  if (r.Depth > 0) {
    r.Mouse = p;
    r.MouseRead = read;
    r.HaveMouse = true;
  }
  return read;
}

unsigned FocusQuestions() { return InputReads().FocusQuestions; }
unsigned MouseQuestions() { return InputReads().MouseQuestions; }

bool IsWindowUnderMouse(HWND wnd) {
  if (!IsWindowVisible(wnd)) return false;
  // The visible part lies inside the window: a mouse outside it needs no window DC.
  RECT wr{};
  GetWindowRect(wnd, &wr);
  POINT p;
  if (!MousePosition(p) || !PtInRect(&wr, p)) return false;
  HDC dc = GetWindowDC(wnd);
  RECT clip{};
  bool simple = GetClipBox(dc, &clip) == SIMPLEREGION;
  ReleaseDC(wnd, dc);
  if (!simple) return false;
  OffsetRect(&clip, wr.left, wr.top);
  return PtInRect(&clip, p);
}

gui::TRect GetFormWorkArea(gui::TCustomForm* form) {
  HMONITOR m = form && form->HandleAllocated() ? MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONEAREST)
                                               : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO mi{sizeof mi};
  if (!GetMonitorInfoW(m, &mi)) return {};
  return gui::Rect(mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom);
}

gui::TRect GetWorkAreaAtPoint(gui::TPoint p) {
  if (!gui::Screen) return {};
  for (const gui::TMonitor& m : gui::Screen->Monitors())
    if (m.WorkareaRect.Contains(p)) return m.WorkareaRect;
  return {};
}

int GetScreenPPI() { return gui::TScreen::PixelsPerInch(); }

int GetControlPPI(gui::TControl* control) {
  if (!control || !PerMonitorPPI()) return GetScreenPPI();
  auto* win = dynamic_cast<gui::TWinControl*>(control);
  if (!win) {
    win = control->Parent();
    if (!win) return 96;
  }
  if (!win->HandleAllocated()) return 96;
  return MonitorPPI(MonitorFromWindow(win->Handle(), MONITOR_DEFAULTTONEAREST));
}

int GetWindowPPI(HWND wnd) {
  if (!PerMonitorPPI()) return GetScreenPPI();
  HMONITOR m = MonitorFromWindow(wnd, MONITOR_DEFAULTTONEAREST);
  return m ? MonitorPPI(m) : 96;
}

int GetMainFormPPI() {
  if (!gui::Application) return GetControlPPI(nullptr);
  gui::TCustomForm* form = gui::Application->MainForm();
  for (int i = 0; !form && i < gui::Application->ComponentCount(); ++i)
    form = dynamic_cast<gui::TCustomForm*>(gui::Application->Components(i));
  return GetControlPPI(form);
}

void EnableNCDpiScaling(HWND wnd) {
  if (!Win10OrLater()) return;
  using Proc = BOOL(WINAPI*)(HWND);
  if (auto p = ProcAddress<Proc>(GetModuleHandleW(L"user32.dll"), "EnableNonClientDpiScaling")) p(wnd);
}

int SumAlignedChildSizes(gui::TWinControl* parent, bool includeGraphic) {
  const gui::TAlign a = parent->Align();
  const bool vertical = a == gui::TAlign::alTop || a == gui::TAlign::alBottom;
  if (!vertical && a != gui::TAlign::alLeft && a != gui::TAlign::alRight) return 0;
  int sum = 0;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    gui::TControl* c = parent->Controls(i);
    if (!c->Visible() || c->Align() != a) continue;
    if (!includeGraphic && !dynamic_cast<gui::TWinControl*>(c)) continue;
    sum += vertical ? c->Height() : c->Width();
  }
  return sum;
}

std::wstring GetWindowWideText(HWND wnd) {
  std::wstring s(static_cast<size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
  s.resize(static_cast<size_t>(GetWindowTextW(wnd, s.data(), static_cast<int>(s.size()))));
  return s;
}

bool GetThemesEnabled() {
  if (!g_uxTheme) return false;
  using Proc = BOOL(WINAPI*)();
  auto active = ProcAddress<Proc>(g_uxTheme, "IsThemeActive");
  auto app = ProcAddress<Proc>(g_uxTheme, "IsAppThemed");
  return active && app && active() && app();
}

TSetWindowThemeProc SetWindowThemeProc() { return g_setWindowTheme; }

bool HasThemeOfItsOwn(HWND wnd) { return g_getWindowTheme && g_getWindowTheme(wnd) != nullptr; }

void SetMonitorPPIProc(int (*proc)(HMONITOR)) { g_monitorPPIOverride = proc; }

void InitVclUtilsUnit() {
  if (!g_uxTheme) g_uxTheme = LoadOptional(L"UXTHEME");
  if (g_uxTheme) {
    g_setWindowTheme = ProcAddress<TSetWindowThemeProc>(g_uxTheme, "SetWindowTheme");
    g_getWindowTheme = ProcAddress<GetWindowThemeFn>(g_uxTheme, "GetWindowTheme");
  }
  if (Win10OrLater()) {
    if (!g_shCore) g_shCore = LoadOptional(L"ShCore");
    if (g_shCore) g_getDpiForMonitor = ProcAddress<GetDpiForMonitorFn>(g_shCore, "GetDpiForMonitor");
  }
}

void DoneVclUtilsUnit() {
  // ShCore stays loaded: per-monitor DPI may still be asked while the program ends.
  if (g_uxTheme) FreeLibrary(g_uxTheme);
  g_uxTheme = nullptr;
  g_setWindowTheme = nullptr;
  g_getWindowTheme = nullptr;
}

}  // namespace skin
