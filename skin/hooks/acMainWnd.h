// TacMainWnd, the base of every window hook that skins a control's window, and what the
// hooks share around it: the marks of a native dialog's controls being skinned and of an
// adapter unskinning its controls, and the repaint of a window's frame.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/Controls.h"
#include "gui/Subclass.h"
#include "skin/core/sCommonData.h"
#include "skin/hooks/acCtrlAdapterRules.h"

namespace skin {

// The base of the window hooks that skin a control's window. A hook takes over one window:
// one of our controls by replacing its WindowProc, any other window by subclassing it
// (each hook with its own procedure thunk). Every message takes one way through the hook,
// which no hook changes (WndProc is final); hooks extend it through the handlers it calls:
//  1. HandleFirst, the hook's first look: what a hook answers ahead of the common handling
//     (its own painting, erasing and printing). A message it answers goes no further; one
//     it only wraps (its redraw held around a new text) it passes to HandleCommon itself.
//  2. HandleCommon, the common handling: the window's life (its creation, text and end);
//     a skin command goes to the hook's own answers (HandleSkinCommand) first, then to the
//     common answers, and only then to the window's previous procedure (AC_SETNEWSKIN,
//     AC_REMOVESKIN and AC_REFRESH also reach the child windows); any other message goes
//     through the common message handling, then to the hook's own (HandleMessage).
//  3. AfterMessage, the hook's follow-up to a message its first look let through.
class TacMainWnd : public gui::TWindowSubclass, public TacWindowHook {
 public:
  TacMainWnd() = default;
  ~TacMainWnd() override;
  // Takes over a bare window by subclassing: the skin state is made (marked as loading),
  // given Section when one is named, and bound to it.
  void Attach(HWND wnd, const std::string& section = {});
  // Takes over one of our controls by replacing its WindowProc; Shared is the control's
  // own skin state (kept by the control), nullptr to make one owned by the hook.
  void AttachControl(gui::TWinControl* control, TsCommonData* shared = nullptr, const std::string& section = {});
  // A state the hook owns takes what the parameters ask: the section when one is named, the
  // hooked control as its host, and which colours stay the control's own. A state shared
  // with its control keeps what the control set.
  void TakeParams(const TacSkinParams& params);
  // The state leaves its loading mark and is published on the window.
  void AfterCreation();
  // The same for a hook whose state takes Section when nobody named one, with the
  // section's index looked up first.
  void AfterCreationIn(const char* section);
  // Takes the hook off its window: the previous procedure comes back only while the
  // window's procedure is still this hook's (a subclass put on later stays working and
  // the hook stays unreleased, to be tried again). Repaint recomputes the frame.
  bool Release(bool repaint);
  bool Released() const { return released_; }
  // The manager of the form whose child-control adapter made the hook (asked when the hook
  // goes); empty for a hook made by anyone else.
  std::function<TsSkinManager*()> AdapterManager;
  // The skin look is on (ApplySkinLook ran, skinning has not been removed since).
  bool SkinLookApplied() const { return skinned_; }
  HWND Wnd() const { return wnd_; }
  TsCommonData* SkinData() const { return skinData_ ? skinData_.get() : shared_; }
  const std::wstring& WndText() const { return wndText_; }
  // Straight into this hook's own procedure.
  LRESULT CallWndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Steps 1 to 3 above, in that order.
  void WndProc(gui::TMessage& msg) final;
  // One of the window's messages is being handled by the hook (a handler of the window's
  // program may still be running under it).
  bool InMessage() const;
  // The message to whatever handled the window before the hook; 0 when nothing did.
  void CallOldWndProc(gui::TMessage& msg);
  bool HasPreviousHandler() const;

 protected:
  virtual std::unique_ptr<TsCommonData> CreateSkinData();
  // Step 1: True when the hook answered the message (nothing else runs then).
  virtual bool HandleFirst(gui::TMessage&) { return false; }
  // Step 2 alone, for a first look that wraps a message around it.
  void HandleCommon(gui::TMessage& msg);
  // Step 3: after the common handling of a message HandleFirst did not answer.
  virtual void AfterMessage(gui::TMessage&) {}
  // True for a WM_SIZE the owner of a shared state answers alone (its picture still fits
  // the window): the common handling then leaves the state as it is.
  virtual bool SizeLeftToStateOwner(const gui::TMessage&) { return false; }
  // The hook's own answers to skin commands; True when answered.
  virtual bool HandleSkinCommand(gui::TMessage& msg) = 0;
  // The hook's own handling of any other message; by default the previous procedure.
  virtual void HandleMessage(gui::TMessage& msg) { CallOldWndProc(msg); }
  // The manager's word that the mouse entered or left the window (AC_MOUSEENTER or
  // AC_MOUSELEAVE) reaches the skin state as the mouse's own enter and leave: the hover it
  // ends does not wait for the system's leave message, which may come late or never.
  // False for any other command.
  bool ManagerHoverToSkinState(const gui::TMessage& msg);
  // Gives the window its own look back: the published state (when the hook owns it), the
  // scroll-bar hook's property and the class background.
  virtual void RestoreOriginalLook();
  // The skin look is on: the window's class erases with the skin's background.
  virtual void ApplySkinLook();
  // The window goes away (its WM_DESTROY or WM_NCDESTROY, while the hook is on).
  virtual void WindowGoing(gui::TMessage& msg);
  void WindowDestroyed() override;
  // Takes the hook off for good, whoever holds the window's procedure now (the destructor's
  // step; a subclass on top keeps passing messages on). The window's look comes back too,
  // unless the hook goes while controls are being unskinned for a manager other than its
  // own or its adapter's: that manager gives the windows their look back itself.
  void TakeOff();
  gui::TWinControl* Control() const { return control_; }
  // False for the hooks that leave the window's visual style on (panels, spin buttons,
  // popup menus).
  virtual bool KeepsNoVisualStyle() const { return true; }
  // True for the hooks whose window the system may paint parts of in its visual style
  // without a theme of the window's own: scroll bars, a scroll-bar control. Buttons, check
  // boxes, group boxes, one-line edits and a combo box's own window say False: the style
  // reaches them only through a theme of their own, or scroll bars their style asks for.
  virtual bool SystemPaintsStyledParts() const { return true; }
  // True for the hooks that leave the system nothing to paint that a theme of the window's
  // own would reach while the skin has their section: push buttons, check boxes and radio
  // buttons that are not owner-drawn paint all of their window; a one-line edit paints its
  // frame and leaves the system only its text, unless the window has a frame of its own
  // inside the skin's (NoteSystemPaintsStyledPart).
  virtual bool PaintsAllOfItsWindow() const { return false; }
  // Such a hook lets the system paint a part of the window that a theme of the window's
  // own reaches (a one-line edit its frame inside the skin's): the question whether the
  // window has one waited until now.
  void NoteSystemPaintsStyledPart();
  // True for the hooks that print their window themselves (frame and bars included);
  // the others take WM_PRINT as a paint into the given DC.
  virtual bool PrintsItself() const { return false; }
 public:
  bool InNativeDialog() const { return inNativeDialog_; }
  // A native dialog's edit, combo box, list or tree: painted in the dialog's own way (the
  // dialog's face colour inside the inactive border colour where the skin has one, no
  // transparent corners).
  void SetInNativeDialog(bool value);

 private:
  void Bound(HWND wnd);
  bool LeavesLookToOtherManager() const;
  std::unique_ptr<TsCommonData> skinData_;
  TsCommonData* shared_ = nullptr;
  uint32_t heardRound_[3]{};  // the rounds AC_SETNEWSKIN to AC_REFRESH were last acted on in
  gui::TWinControl* control_ = nullptr;
  gui::TWndMethod vclWindowProc_;
  std::optional<unsigned> savedControlStyle_;
  HWND wnd_ = nullptr;
  std::wstring wndText_;
  bool released_ = false;
  bool going_ = false;
  bool inNativeDialog_ = false;
  // Switches the system's visual style off where it would reach what the window shows.
  void SwitchVisualStyleOff();
  bool styleUnwanted_ = false;
  bool themeOff_ = false;
  // A hook that paints all of its window has left a message's painting to the window's own
  // procedure, or a part of it that a theme reaches: from then on a theme of the window's
  // own would show.
  bool windowPaintedItself_ = false;
  void NoteWindowPaintsItself();
  bool skinned_ = false;
  // The messages under way in WndProc, innermost last: where each one's mark lies in the
  // stack, and the mark's value. Nothing is threaded through the stack itself: the system
  // swallows a fault in a window procedure it called back from within a call (a message
  // sent while another is handled) without unwinding the procedure's frame, and a list
  // threaded through such frames would later be read out of stack memory used since. A
  // message is still under way while its mark lies above the code running now and still
  // holds its value; the others the system abandoned, and are dropped.
  struct TMessageMark {
    uintptr_t Place;
    uint64_t Value;
  };
  mutable std::vector<TMessageMark> underWay_;
  void DropMessagesOver(uintptr_t below) const;
  // False once the hook is freed; each message under way holds it, so that a hook freed
  // on the way (its adapter or dialog let go of it) is never called again.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// True while the hooks being made belong to the controls of a skinned native dialog (they
// keep their visual style).
extern bool SkinningDialogControls;

// Above 0 while a form's child-control adapter goes and frees the hooks of its controls.
extern int UnskinningControls;
// Counts one such removal for its lifetime.
struct TUnskinningControls {
  TUnskinningControls() { ++UnskinningControls; }
  ~TUnskinningControls() { --UnskinningControls; }
  TUnskinningControls(const TUnskinningControls&) = delete;
  TUnskinningControls& operator=(const TUnskinningControls&) = delete;
};

// Makes the window repaint its frame: through SetWindowPos (which also recomputes the
// non-client area; without Redraw nothing is painted now) or a plain WM_NCPAINT.
void RepaintFrame(HWND wnd, bool viaSetWindowPos, bool redraw = true);

}  // namespace skin
