// The skin command message and its senders. Skinned windows and controls talk through one
// private message: the command in the high word of WParam, a small argument in the low
// word, a pointer or value in LParam and the answer in the result. Windows that carry a
// skin state get their messages straight into their window procedure (no queue, no
// thread switch); the others through SendMessage.
#pragma once
#include <windows.h>

#include <string>

#include "gui/Controls.h"
#include "gui/Messages.h"
#include "skin/core/acSkinCommands.h"
#include "skin/core/sCommonUtils.h"

namespace gui {
class TCustomForm;
class TMirroredProp;
enum class TAlignment;
}

namespace skin {

inline constexpr UINT SM_ALPHACMD = gui::SM_ALPHACMD;

// Posted to the application window by a menu item painter that does not know its popup
// window: paint the border of the popup that holds the item in LParam; with
// WM_ACPAINTMENUWNDBORDER, LParam names the popup window itself.
inline constexpr UINT WM_ACPAINTMENUBORDER = 0xBCB3;
inline constexpr UINT WM_ACPAINTMENUWNDBORDER = 0xBCB4;

// The private question "do you draw your own frame?" that other window libraries ask a
// window: sent with WParam kOwnFrameAnswer, answered kOwnFrameAnswer by a window that draws
// its frame itself (its region is then left alone). kOwnFrameQueryCM is the same question in
// a class library's control-message range (CM_BASE + 0x4C). A skinned form answers both with
// 0: the skin draws its frame.
inline constexpr UINT kOwnFrameQuery = 0xBC4D;
inline constexpr UINT kOwnFrameQueryCM = 0xB04C;
inline constexpr WPARAM kOwnFrameAnswer = 0x41A2;

inline constexpr WPARAM MakeSkinCommand(WORD command, WORD argument = 0) {
  return (WPARAM(command) << 16) | argument;
}

// The argument of AC_REPAINT from a parent that paints the control right after: the control
// takes the skin afresh but asks for no repaint (asked from inside the parent's paint, that
// repaint would start the parent's paint again, without end).
inline constexpr WORD kRepaintPaintFollows = 1;

// Straight into the window procedure of a window with a skin state ("ACSDATA"), else
// SendMessage.
LRESULT SendMessageDirect(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
// A windowless control through Perform; a windowed one that is being destroyed or has no
// handle gets nothing (0, no handle is made); one whose skin state knows no procedure yet
// learns the control's WindowProc and gets the message straight; else SendMessage.
LRESULT SendControlMessage(gui::TControl* control, UINT msg, WPARAM wParam, LPARAM lParam);
inline LRESULT SendSkinCommand(HWND wnd, WORD command, LPARAM lParam = 0) {
  return SendMessageDirect(wnd, SM_ALPHACMD, MakeSkinCommand(command), lParam);
}
inline LRESULT SendControlSkinCommand(gui::TControl* control, WORD command, LPARAM lParam = 0) {
  return SendControlMessage(control, SM_ALPHACMD, MakeSkinCommand(command), lParam);
}
inline LRESULT QueryControlSkinCommand(gui::TControl* control, WORD command) {
  return SendControlSkinCommand(control, command, 0);
}
// The window answered exactly 1.
inline bool IsSkinCommandTrue(HWND wnd, WORD command) { return SendSkinCommand(wnd, command, 0) == 1; }
inline void SetRedraw(HWND wnd, bool redraw) { SendMessageDirect(wnd, WM_SETREDRAW, redraw ? 1 : 0, 0); }
// RedrawWindow for a window on the screen. One that is not (hidden itself, or under a hidden
// or frozen parent) keeps no update region: the system would do nothing but ask its server,
// and the window is painted whole when it shows again.
inline void RedrawShown(HWND wnd, UINT flags) {
  if (IsWindowVisible(wnd)) RedrawWindow(wnd, nullptr, nullptr, flags);
}

// One sending of a skin command to every form (a skin applied, removed or repainted). The
// command reaches a control along several ways in it: its form's walk over the controls, its
// parent's hook passing it on, the form's control adapter. A hook acts on it once per round
// (HeardInRound); a command sent outside a round is always acted on. Rounds may nest.
class TSkinCommandRound {
 public:
  TSkinCommandRound();
  ~TSkinCommandRound();
  TSkinCommandRound(const TSkinCommandRound&) = delete;
  TSkinCommandRound& operator=(const TSkinCommandRound&) = delete;
  // The round under way; 0 outside one.
  static uint32_t Current();

 private:
  uint32_t outer_;
};
// AC_SETNEWSKIN, AC_REMOVESKIN and AC_REFRESH heard once per round: Heard keeps the
// round each was last acted on in; True when this one was already.
bool HeardInRound(WORD command, uint32_t (&heard)[3]);

// Passes the message to the child controls in index order, stopping at the first child
// that is being destroyed; windowed children that are not skinned pass it to their own.
void BroadcastMessage(gui::TWinControl* control, gui::TMessage& message);
// Passes the message to the direct child windows.
void BroadcastToChildWindows(HWND wnd, gui::TMessage& message);
// The same for the window of one of our controls, without asking the system for the
// window's children: the control's windowed child controls, and the windows skinned by
// subclassing inside it.
void BroadcastToChildWindows(gui::TWinControl* control, HWND wnd, gui::TMessage& message);
// Passes the message to the control's windowless children (a speed button's handler),
// which a skinned container paints in its own client.
void BroadcastToGraphicChildren(gui::TWinControl* control, gui::TMessage& message);

// The window has a skin state, a scroll-bar hook, or answers AC_CTRLHANDLED with 1.
bool IsWndSkinned(HWND wnd);
bool IsControlSkinned(gui::TControl* control, bool checkIndex);
// The control has a parent, its handle when windowed, and is neither loading nor being
// destroyed, read nor created.
bool IsControlReady(gui::TControl* control);
gui::TCustomForm* GetOwnerForm(rtl::TComponent* component);
// The client rectangle in the window's own coordinates (frame included).
gui::TRect GetClientRectInWindow(HWND wnd);
std::string GetWindowClassName(HWND wnd);
// DrawText flags for a one-line caption of the control with the alignment, turned for the
// control's right-to-left mode, centred vertically, with tabs expanded.
UINT GetTextAlignFlags(const gui::TControl* control, gui::TAlignment alignment);

class TsCommonData;
// The common answers to the skin command message; True when the command was handled. A
// command whose LParam points to a record is answered only when its sender holds that
// record (TacCommandRecord); any other such message is swallowed unanswered.
bool ProcessSkinCommand(gui::TMessage& message, TsCommonData* skinData);
// Whether a manager's command (a new skin, its removal, a refresh) comes from the manager
// that skins the control: another manager's news leave the control as it is.
bool FromOwnManager(const gui::TMessage& message, TsCommonData* skinData);
// A new skin reaches the controls while it is still being applied, when it counts as not
// loaded and a container passes it on to no windowless child: the refresh that follows
// (AC_REFRESH from the control's own manager) has the control's section and scaled skin
// looked up again, or it would keep painting from the skin data of the manager before
// (a section added to the skin moves the ones after it, too). Other messages: nothing.
void RenewSkinIndexOnRefresh(const gui::TMessage& message, TsCommonData* skinData);

// The window property that marks the windows of a scroll-bar hook; it holds that hook's
// skin state (a TsCommonData). It is published on a window once the window has room for a
// bar of its own (WS_HSCROLL or WS_VSCROLL in its style, when the hook comes or when its
// frame is computed later): setting it is a call into the window server, and most hooked
// windows (one-line edits, combo boxes) never show a bar. This process reads it from its
// table for every hooked window.
inline constexpr const wchar_t* kScrollHookProp = L"ACSBSC";
// That property, set, taken back and read through this process's table.
gui::TMirroredProp& ScrollHookProp();

}  // namespace skin
