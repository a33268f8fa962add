// Where windows are: the mouse, the window under it, monitors and their work areas, the
// pixels per inch a control is shown at, and the optional system functions for visual
// styles and per-monitor DPI.
#pragma once
#include <windows.h>

#include <string>

#include "gui/Types.h"

namespace gui {
class TControl;
class TWinControl;
class TCustomForm;
}  // namespace gui

namespace skin {

// The cursor position; (0, 0) when it cannot be read.
gui::TPoint GetMousePos();
// The last ancestor reached through GetParent (the window itself without a parent).
HWND GetRootWindow(HWND wnd);
// True when wnd is ancestor or lies below it in the GetParent chain.
bool IsWindowOrDescendant(HWND wnd, HWND ancestor);
bool IsWindowUnderMouse(HWND wnd);

// While one lives, the window holding the focus and the mouse's place are read from the
// system once and then answered as read: for one repaint of many windows, in which neither
// changes. Each read is a round trip to the window server, and one per control painted
// made a skin change's repaint wait on a busy machine. Rounds nest; the reads go with the
// outermost.
class TInputRound {
 public:
  TInputRound();
  ~TInputRound();
  TInputRound(const TInputRound&) = delete;
  TInputRound& operator=(const TInputRound&) = delete;
};
// The focus window (GetFocus), the round's while one lives. Outside a round the answer is
// also kept until a window of ours takes a message that may move the focus: the focus
// leaves or reaches a window only with WM_KILLFOCUS or WM_SETFOCUS sent to it, so a kept
// answer can be out of date only between windows that are not ours, and every caller
// compares it with a window of ours.
HWND FocusedWindow();
// Called by the windows of ours with each message they take: one that may move the focus
// (anything but painting and questions) lets the kept focus window go.
void TrackFocusThroughMessage(UINT msg);
// Lets the kept focus window go: a window becomes ours, or stops being ours.
void ForgetFocusRead();
// The mouse's place on the screen (GetCursorPos), the round's while one lives.
bool MousePosition(POINT& p);
// How often the system was asked for the focus window, and for the mouse's place: for the
// tests and benchmarks.
unsigned FocusQuestions();
unsigned MouseQuestions();

// The work area of the monitor the form is on.
gui::TRect GetFormWorkArea(gui::TCustomForm* form);
// The work area of the first monitor whose work area holds p (edges on the right and
// bottom excluded); (0, 0, 0, 0) when none does.
gui::TRect GetWorkAreaAtPoint(gui::TPoint p);

int GetScreenPPI();
// Before Windows 10 the screen's; a windowless control asks its parent (96 without one);
// a windowed control without handle 96; else the DPI of its monitor (96 when it cannot
// be read).
int GetControlPPI(gui::TControl* control);
int GetWindowPPI(HWND wnd);
// Stands in for the system's answer to the density of a monitor (nullptr: the system
// answers again), so that a monitor of another density can be played where the system
// cannot change its own while the program runs.
void SetMonitorPPIProc(int (*proc)(HMONITOR));
int GetMainFormPPI();
void EnableNCDpiScaling(HWND wnd);
// The heights (for top and bottom alignment) or widths (left and right) of the visible
// children aligned as the parent itself is.
int SumAlignedChildSizes(gui::TWinControl* parent, bool includeGraphic);
std::wstring GetWindowWideText(HWND wnd);
bool GetThemesEnabled();

// Empty on purpose: places to stop in a debugger. TracePoint marks the checkpoints of a
// skin load, a skin-name change and painting; IgnoreApiError marks a Windows call whose
// failure the engine passes over (the work goes on without it).
inline void TracePoint() {}
inline void IgnoreApiError() {}

// The optional functions the control hooks use; nullptr when missing.
using TSetWindowThemeProc = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
TSetWindowThemeProc SetWindowThemeProc();
// True when the window took a theme of its own: a control that paints itself in the
// system's visual style (the common controls of version 6 take one when they are made, or
// when a theme comes on later).
bool HasThemeOfItsOwn(HWND wnd);

// Step 13 of the start-up road and its end.
void InitVclUtilsUnit();
void DoneVclUtilsUnit();

}  // namespace skin
