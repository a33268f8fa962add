// What the skin engine does around controls once a manager and skin states exist: colour
// codes turned into the loaded skin's colours, which control the mouse is over, handing a
// control to its form's adapter, a quick hint, and capturing a control with its children
// into a 32-bit bitmap (hidden controls filled with what lies behind them), the graphic
// children painted over a skinned parent, and the end of a parent's update.
#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <type_traits>

#include "gui/Controls.h"
#include "gui/Graphics.h"
#include "gui/HintWindow.h"

namespace skin {

class TsSkinManager;

// ---------------------------------------------------------------- colours
// A colour code in the colours of the manager's skin (the default manager for nullptr)
// while it has one loaded or is loading one; system colours otherwise.
uint32_t ColorToSkinRGB(uint32_t color, TsSkinManager* manager = nullptr);
// The background colour of a control (its answer to AC_GETCONTROLCOLOR when skinned) or of a
// window, as RGB; fuchsia for none.
uint32_t GetControlColor(gui::TControl* control);
uint32_t GetWindowColor(HWND wnd);

// ---------------------------------------------------------------- mouse
bool IsControlUnderMouse(gui::TControl* control);
// The default manager's hovered windowless control when it has one; else the topmost
// visible child of the control of the class layer under the cursor (a windowless one
// included), or that control; nullptr when none.
gui::TControl* FindControlUnderMouse();

// ---------------------------------------------------------------- forms and hints
// The control's form is asked (AC_ADDTOADAPTER) to take it into its control adapter.
void AddControlToAdapter(gui::TControl* control);
// While the engine's hint controller is active it shows the hints: the text in its bubble
// at a screen point, answering the bubble's window (which it keeps). Set by the controller,
// empty while none is active.
extern std::function<gui::THintWindow*(gui::TPoint point, const std::string& text)> ActiveHintShow;
// The active hint controller's bubble (ActiveHintShow); without one a new hint window of the
// application's class showing the text near the point, kept inside the work area, which the
// caller owns; nullptr for an empty text.
gui::THintWindow* ShowHintWindow(const std::string& text, gui::TPoint point);
// The mouse came onto Control: while the engine's hint controller is active it shows the
// control's hint at the mouse at once.
void ShowHoverHint(gui::TControl* control);
// The system fades its tooltips in: their animation and its fade are both on.
bool TooltipFadeOn();
// The font differs from a new default font (its colour ignored unless CheckColor).
bool IsFontModified(const gui::TFont& font, bool checkColor);

// ---------------------------------------------------------------- capture
// True while a form show or hide animation or the skin-change animation runs.
extern bool AnimationInProgress;

// Every child control, depth first (a windowed child's children right after it).
void ForEachChildControl(gui::TWinControl* parent, const std::function<void(gui::TControl*)>& proc);
// Paints the control with its children into Bmp at the current window origin of its DC. A
// hidden control with a parent is not painted: its place at (X, Y) is filled with what its
// parent answers lies behind it.
void PaintControlToBitmap(gui::TBitmap& bmp, gui::TControl* control, int x, int y, bool paintOverlapping);
void PaintWindowedChildren(gui::TWinControl* parent, gui::TBitmap& bmp);
// An MDI main form's visible children (nothing for another form), each with its frame and
// controls at its place in the form (DC's origin at the form's top left corner), the lowest
// first, clipped to the client window's client area.
void PaintMDIChildren(gui::TCustomForm* form, gui::TBitmap& bmp);
// Windows a control makes for itself, or a program puts on it bare (a list view's column
// headings, a combo box's edit, a system button made on a form) are no controls of the class
// layer: nothing else paints them. Each but Except is printed at its place in the parent's
// client area (DC's origin at the client area's top left corner), the lowest first as the
// screen stacks them, under the parent's controls, which are painted after.
void PrintOwnChildWindows(HWND parent, HDC dc, HWND except = nullptr);
// Prints a window with its frame as the screen shows it, DC's origin at its top left corner:
// through its hook when one paints it, else as the system draws it. The answer: -2 when the
// window printed its children too.
LRESULT PrintWindowAsShown(HWND h, HDC dc);
void PaintOverlappingSiblings(gui::TControl* control, gui::TBitmap& bmp);
bool IsPaintableGraphicControl(gui::TControl* control, HDC dc);
// Paints the parent's visible windowless children into DC, the parent's client origin at
// Offset. Not re-entered: a nested call returns at once.
void PaintGraphicControls(HDC dc, gui::TWinControl* parent, bool ignored, gui::TPoint offset, bool onlyIfVisible);
// AC_ENDPARENTUPDATE to every child: the parent's update ended.
void EndUpdateChildControls(gui::TWinControl* parent);
void EndUpdateChildWindows(HWND wnd);
// The client areas of the window and of every visible window inside it marked for a paint,
// with no frame paint and no erasing: what RDW_INVALIDATE with RDW_ALLCHILDREN asks for.
// Under Wine that call gives every child a frame paint and an erase besides.
void InvalidateClientAreas(HWND wnd);

// ---------------------------------------------------------------- window walks
namespace walk_detail {
template <class F>
struct TWalk {
  F* Visit;
  std::exception_ptr Failure;
};
// One step of a system walk: a visitor answering false ends it; one that throws ends it
// too, its exception carried out past the system's frames and thrown again to the caller.
template <class F>
BOOL CALLBACK Step(HWND w, LPARAM l) {
  auto& walk = *reinterpret_cast<TWalk<F>*>(l);
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, HWND>>) {
      (*walk.Visit)(w);
      return TRUE;
    } else {
      return (*walk.Visit)(w) ? TRUE : FALSE;
    }
  } catch (...) {
    walk.Failure = std::current_exception();
    return FALSE;
  }
}
template <class F>
bool Visit(F& visit, HWND w) {
  if constexpr (std::is_void_v<std::invoke_result_t<F&, HWND>>) {
    visit(w);
    return true;
  } else {
    return bool(visit(w));
  }
}
}  // namespace walk_detail

// Visit(HWND) for every window inside Parent at any depth (children of children too), as
// the system lists them; a visitor answering false ends the walk. The walk itself holds
// nothing on the heap.
template <class F>
void ForEachChildWindow(HWND parent, F&& visit) {
  using V = std::remove_reference_t<F>;
  walk_detail::TWalk<V> walk{&visit, nullptr};
  EnumChildWindows(parent, &walk_detail::Step<V>, reinterpret_cast<LPARAM>(&walk));
  if (walk.Failure) std::rethrow_exception(walk.Failure);
}
// Visit(HWND) for every window of this thread: each top-level one, then the windows inside it.
template <class F>
void ForEachThreadWindow(F&& visit) {
  auto top = [&visit](HWND w) {
    if (!walk_detail::Visit(visit, w)) return false;
    bool more = true;
    ForEachChildWindow(w, [&](HWND child) { return more = walk_detail::Visit(visit, child); });
    return more;
  };
  walk_detail::TWalk<decltype(top)> walk{&top, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &walk_detail::Step<decltype(top)>, reinterpret_cast<LPARAM>(&walk));
  if (walk.Failure) std::rethrow_exception(walk.Failure);
}

// The application reads right to left: a Middle-East system and an application order
// other than left to right. Windows of other code are mirrored by the system then, and the
// engine draws its unmirrored images into them with their DC's layout reset.
bool IsRightToLeftApplication();
// A mirrored DC's layout made unmirrored (a right-to-left application's, or a mirrored window's).
void UnmirrorForApplication(HDC dc);

}  // namespace skin
