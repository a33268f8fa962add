// The base of every window hook: attaching to a window or control, the fixed order its
// message handling goes in, and letting the window go; and the repaint of a frame.
#include "skin/hooks/acMainWnd.h"

#include <atomic>

#include "gui/WindowTable.h"
#include "skin/core/acProcAddress.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

namespace {
// The client area the window's frame leaves now is the one it measures (the hook's answer
// included): a recount would move nothing. Asked of the window itself, without the system's
// recount, which repaints the window and its children whole.
bool FrameAsMeasured(HWND wnd) {
  RECT window{}, client{};
  if (!GetWindowRect(wnd, &window) || !GetClientRect(wnd, &client)) return false;
  MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT measured = window;
  SendMessageW(wnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&measured));
  return EqualRect(&measured, &client) != FALSE;
}
}  // namespace

void RepaintFrame(HWND wnd, bool viaSetWindowPos, bool redraw) {
  if (viaSetWindowPos && FrameAsMeasured(wnd)) {
    // Nothing moves: only the frame's look may be new.
    if (redraw && IsWindowVisible(wnd)) SendMessageDirect(wnd, WM_NCPAINT, 1, 0);
    return;
  }
  if (viaSetWindowPos)
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOCOPYBITS |
                     SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | (redraw ? 0 : SWP_NOREDRAW));
  else
    SendMessageDirect(wnd, WM_NCPAINT, 1, 0);
}

int UnskinningControls = 0;

bool TacMainWnd::LeavesLookToOtherManager() const {
  if (UnskinningControls <= 0) return false;
  const auto removing = [](const TsSkinManager* m) { return m && (m->State() & msRemoving); };
  const TsCommonData* d = SkinData();
  if (removing(d ? d->GetSkinManager() : nullptr)) return false;
  return !(AdapterManager && removing(AdapterManager()));
}

void TacMainWnd::TakeOff() {
  if (released_) return;
  // A focus read kept while the window was ours would not follow it any more.
  ForgetFocusRead();
  // The binding always goes with the hook: a procedure left pointing at a freed hook would
  // be called with the window's next message. Only the look may be left to the manager.
  if (control_) {
    if (savedControlStyle_) control_->ControlStyle = *savedControlStyle_;
    control_->WindowProc = vclWindowProc_;
    if (TsCommonData* d = SkinData()) d->FWndProc = vclWindowProc_;
  } else {
    // The subclass lets go; with another subclass on top its procedure stays a plain
    // pass-on for the window's life.
    Unbind();
  }
  if (!LeavesLookToOtherManager()) RestoreOriginalLook();
  released_ = true;
}

TacMainWnd::~TacMainWnd() {
  *alive_ = false;
  TakeOff();
  if (themeOff_ && wnd_ && IsWindow(wnd_))
    if (TSetWindowThemeProc setTheme = SetWindowThemeProc()) setTheme(wnd_, nullptr, nullptr);
  if (skinData_) skinData_->DetachFromWindow();
  if (wnd_) ScrollHookProp().Remove(wnd_);
}

std::unique_ptr<TsCommonData> TacMainWnd::CreateSkinData() {
  auto d = std::make_unique<TsCommonData>(nullptr, true);
  d->FLoading = true;
  return d;
}

bool SkinningDialogControls = false;

void TacMainWnd::Bound(HWND wnd) {
  wnd_ = wnd;
  released_ = false;
  inNativeDialog_ = false;
  TsCommonData* d = SkinData();
  // The system's visual style would paint over the skin; a native dialog's controls keep it.
  styleUnwanted_ =
      KeepsNoVisualStyle() && d->FControlKind != kKindForm && d->SkinSection() != "DIALOG" && !SkinningDialogControls;
  SwitchVisualStyleOff();
  d->FWnd = wnd;
  d->FWndProc = [this](gui::TMessage& m) { WindowProc(m); };
  wndText_ = GetWindowWideText(wnd);
}

void TacMainWnd::SwitchVisualStyleOff() {
  TSetWindowThemeProc setTheme = SetWindowThemeProc();
  if (!styleUnwanted_ || themeOff_ || !wnd_ || !setTheme) return;
  // The style reaches only what the system paints for the window: its scroll bars, and
  // what the hook leaves to the system of a control with a theme of its own (nothing while
  // it paints all that a theme would reach). Any other window is left as it is: switching
  // the style off costs four calls into the window server, and even asking for the
  // window's theme costs one.
  if (!(GetWindowLongW(wnd_, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) && !SystemPaintsStyledParts() &&
      ((PaintsAllOfItsWindow() && !windowPaintedItself_) || !HasThemeOfItsOwn(wnd_)))
    return;
  themeOff_ = true;  // first: the window hears of its new theme inside the call
  setTheme(wnd_, L" ", L" ");
}

void TacMainWnd::NoteWindowPaintsItself() {
  // With a skin loaded that has no section for it, the hook leaves the painting to the
  // window itself, in its visual style where it has a theme of its own: the question
  // waited until now. Not while the hook is being made or a skin is being changed (none
  // counts as loaded then): the hook paints again after it.
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m || !m->IsSkinLoaded() || d->FLoading || d->Section()) return;
  windowPaintedItself_ = true;
  SwitchVisualStyleOff();
}

void TacMainWnd::NoteSystemPaintsStyledPart() {
  if (windowPaintedItself_ || released_) return;
  windowPaintedItself_ = true;
  SwitchVisualStyleOff();
}

void TacMainWnd::SetInNativeDialog(bool value) {
  if (inNativeDialog_ == value) return;
  inNativeDialog_ = value;
  // The look taken so far (the colours of a list in a dialog among them) was taken for
  // the other place: left so, the hook would show it until the next skin change.
  if (skinned_ && wnd_ && IsWindow(wnd_)) ApplySkinLook();
  if (TsCommonData* d = SkinData()) d->InvalidateCache();
}

void TacMainWnd::Attach(HWND wnd, const std::string& section) {
  // The focus may have reached the window while it was not ours.
  ForgetFocusRead();
  skinData_ = CreateSkinData();
  if (!section.empty()) skinData_->SetSkinSection(section);
  Bound(wnd);
  Bind(wnd);
}

void TacMainWnd::AttachControl(gui::TWinControl* control, TsCommonData* shared, const std::string& section) {
  // The focus may have reached the control while it was not ours.
  ForgetFocusRead();
  control_ = control;
  if (shared) {
    shared_ = shared;
  } else {
    skinData_ = CreateSkinData();
    skinData_->FControl = control;
    if (!section.empty()) skinData_->SetSkinSection(section);
  }
  Bound(control->Handle());
  vclWindowProc_ = control->WindowProc;
  control->WindowProc = [this](gui::TMessage& m) { WindowProc(m); };
  // The hook paints the whole control: nothing of its parent needs to show through.
  savedControlStyle_ = control->ControlStyle;
  control->ControlStyle |= gui::csOpaque;
}

void TacMainWnd::TakeParams(const TacSkinParams& p) {
  if (!skinData_) return;
  if (!p.SkinSection.empty() && p.SkinSection != skinData_->SkinSection()) skinData_->SetSkinSection(p.SkinSection);
  if (p.HookedControl && p.HookedControl == skinData_->FControl) skinData_->FHost = p.HookedControl;
  skinData_->SetCustomColor(!p.SkinColors);
  skinData_->SetCustomFont(!p.SkinFontColors);
}

void TacMainWnd::AfterCreationIn(const char* section) {
  TsCommonData* d = SkinData();
  if (!d) return;
  if (d->SkinSection().empty()) d->SetSkinSection(section);
  d->UpdateSkinIndex(true);
  AfterCreation();
}

void TacMainWnd::AfterCreation() {
  TsCommonData* d = SkinData();
  if (!d) return;
  d->FLoading = false;
  d->AttachToWindow();
}

bool TacMainWnd::HasPreviousHandler() const {
  return control_ ? bool(vclWindowProc_) : (gui::TWindowSubclass::Bound() && PreviousProc() != nullptr);
}

void TacMainWnd::CallOldWndProc(gui::TMessage& m) {
  if (control_) {
    m.Result = 0;
    if (vclWindowProc_) vclWindowProc_(m);
  } else if (gui::TWindowSubclass::Bound()) {
    CallPrevious(m);
  } else {
    m.Result = 0;
  }
}

bool TacMainWnd::Release(bool repaint) {
  if (released_) return true;
  bool done = false;
  if (control_) {
    control_->WindowProc = vclWindowProc_;
    if (TsCommonData* d = SkinData()) d->FWndProc = vclWindowProc_;
    done = true;
  } else if (gui::TWindowSubclass::Bound()) {
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Handle(), GWLP_WNDPROC)) == InstanceProc()) {
      Unbind();
      done = true;
    }
  }
  RestoreOriginalLook();
  if (!going_ && wnd_ && IsWindowVisible(wnd_)) RepaintFrame(wnd_, repaint);
  if (skinData_) skinData_->ClearOwner();
  released_ = done;
  return done;
}

void TacMainWnd::RestoreOriginalLook() {
  if (skinData_) skinData_->DetachFromWindow();
  if (wnd_) ScrollHookProp().Remove(wnd_);
  if (!wnd_ || !IsWindow(wnd_)) return;
  // Only a class this hook gave the skin's brush is given its own back.
  if (skinned_) RestoreClassBrush(wnd_);
  skinned_ = false;
}

void TacMainWnd::ApplySkinLook() {
  skinned_ = true;
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m || !wnd_ || !IsWindow(wnd_)) return;
  if (HBRUSH b = m->PaletteBrush(0)) SetClassBrush(wnd_, b);
}

LRESULT TacMainWnd::CallWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  gui::TMessage m;
  m.Msg = msg;
  m.WParam = wParam;
  m.LParam = lParam;
  WindowProc(m);
  return m.Result;
}

void TacMainWnd::WindowGoing(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (d) {
    d->StopAnimation();
    HideGlowEffect(d->FGlowID, false);
  }
  // A message handed on again while we are still in it must not come back here.
  going_ = true;
  if (!HasPreviousHandler()) {
    // Nothing to pass the window's end to: sending it again to the same window would only
    // come back to this hook, so the system's default handling takes it.
    m.Result = DefWindowProcW(wnd_, m.Msg, m.WParam, m.LParam);
    Release(false);
  } else if (control_) {
    gui::TWndMethod previous = vclWindowProc_;
    Release(false);
    previous(m);
  } else {
    CallOldWndProc(m);
    if (m.Result == 0) Release(false);
  }
  going_ = false;
  m.Result = 1;
  if (d && d->FCache) d->FCache->SetSize(0, 0);
}

// The stack grows down: a message still under way has its mark above the code running
// now. A mark at or below it, or one whose place was written over, is a message's the
// system abandoned.
void TacMainWnd::DropMessagesOver(uintptr_t below) const {
  std::erase_if(underWay_, [below](const TMessageMark& mark) {
    return mark.Place <= below || *reinterpret_cast<const volatile uint64_t*>(mark.Place) != mark.Value;
  });
}

bool TacMainWnd::InMessage() const {
  volatile char here = 0;
  DropMessagesOver(reinterpret_cast<uintptr_t>(&here));
  return !underWay_.empty();
}

void TacMainWnd::WndProc(gui::TMessage& m) {
  TrackFocusThroughMessage(m.Msg);
  const std::shared_ptr<bool> alive = alive_;
  static std::atomic<uint64_t> messagesSeen{0};
  volatile uint64_t mark = ++messagesSeen;
  const auto place = reinterpret_cast<uintptr_t>(&mark);
  DropMessagesOver(place);
  underWay_.push_back({place, mark});
  // The message leaves the hook's list however it ends (a handler may throw), unless the
  // hook went with it.
  struct TLeave {
    TacMainWnd* hook;
    const bool& alive;
    uintptr_t place;
    ~TLeave() {
      if (alive) hook->DropMessagesOver(place);
    }
  } leave{this, *alive, place};
  if (!windowPaintedItself_ && PaintsAllOfItsWindow() && !released_) NoteWindowPaintsItself();
  const bool answered = HandleFirst(m);
  if (*alive && !answered) HandleCommon(m);
  // A hook freed on the way is not touched again.
  if (!*alive) return;
  if (!answered) AfterMessage(m);
}

void TacMainWnd::HandleCommon(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  switch (m.Msg) {
    case WM_DESTROY:
    case WM_NCDESTROY:
      if (released_ || going_) {
        CallOldWndProc(m);
      } else {
        WindowGoing(m);
      }
      return;
    case WM_NCCREATE:
    case WM_CREATE:
      CallOldWndProc(m);
      if (d) d->AttachToWindow();
      return;
    case WM_SETTEXT:
      CallOldWndProc(m);
      wndText_ = GetWindowWideText(wnd_);
      return;
    case WM_THEMECHANGED:
      // A theme come on may have given the control one of its own.
      CallOldWndProc(m);
      SwitchVisualStyleOff();
      return;
    case WM_UPDATEUISTATE:
      // The window would repaint its focus and accelerator marks over the skinned look.
      m.Result = 0;
      return;
    case WM_PRINT:
      if (PrintsItself()) break;
      m.Result = SendMessageW(wnd_, WM_PAINT, m.WParam, m.LParam);
      return;
    case WM_SIZE:
      if (SizeLeftToStateOwner(m)) {
        HandleMessage(m);
        return;
      }
      if (d) d->InvalidateCache();
      break;
    case WM_MOUSEMOVE:
      // Windows tells no window that the mouse left it for another; the manager does.
      if (TsSkinManager* dm = DefaultManager();
          dm && !dm->Designing() && IsWindowEnabled(wnd_) && dm->HoveredWindow() != wnd_)
        dm->SetHoveredWindow(wnd_);
      break;
    default:
      break;
  }
  if (m.Msg == SM_ALPHACMD) {
    const WORD cmd = m.WParamHi();
    TsSkinManager* manager = d ? d->GetSkinManager() : nullptr;
    // The same round's command again, by another way: acted on already, children included.
    if (manager && m.LParam == reinterpret_cast<LPARAM>(manager) && HeardInRound(cmd, heardRound_)) return;
    if (cmd == AC_REMOVESKIN && manager && m.LParam == reinterpret_cast<LPARAM>(manager)) RestoreOriginalLook();
    // Without a loaded skin the window answers for itself.
    if (!manager || !manager->IsSkinLoaded()) {
      CallOldWndProc(m);
      return;
    }
    if (cmd == AC_GETHOOK) {
      m.Result = reinterpret_cast<LRESULT>(static_cast<TacWindowHook*>(this));
      return;
    }
    // A skin loaded, removed or repainted by another manager is not this window's news:
    // its children hear of their own manager's changes only. Its windowless children hear
    // of a new skin or a repaint too: a speed button on a group box would keep the look of
    // the old options (its glyph's colours, say). Their handlers go with the adapter when
    // the skin is removed.
    if ((cmd == AC_SETNEWSKIN || cmd == AC_REMOVESKIN || cmd == AC_REFRESH) &&
        m.LParam == reinterpret_cast<LPARAM>(manager)) {
      BroadcastToChildWindows(control_, wnd_, m);
      if (cmd != AC_REMOVESKIN) BroadcastToGraphicChildren(control_, m);
    }
    // The skin's news reach a window while the skin is still being applied, when it counts
    // as not loaded and the window answers for itself: the repaint that follows renews it.
    RenewSkinIndexOnRefresh(m, d);
    if (HandleSkinCommand(m)) return;
    if (cmd == AC_PREPARECACHE && d) {
      // A bare window's image is the section over its parent's background; the window
      // itself may still add to it.
      PaintWindowCache(*d, wnd_, false);
      CallOldWndProc(m);
      return;
    }
    if (ProcessSkinCommand(m, d)) return;
    CallOldWndProc(m);
    return;
  }
  if (ProcessSkinDataMessage(m, d)) return;
  HandleMessage(m);
}

bool TacMainWnd::ManagerHoverToSkinState(const gui::TMessage& m) {
  if (m.Msg != SM_ALPHACMD || (m.WParamHi() != AC_MOUSEENTER && m.WParamHi() != AC_MOUSELEAVE)) return false;
  gui::TMessage hover{m.WParamHi() == AC_MOUSEENTER ? gui::CM_MOUSEENTER : gui::CM_MOUSELEAVE, 0, 0, 0};
  ProcessSkinDataMessage(hover, SkinData());
  return true;
}

void TacMainWnd::WindowDestroyed() {
  if (TsCommonData* d = SkinData()) {
    d->DetachFromWindow();
    d->FWnd = nullptr;
  }
  released_ = true;
}

}  // namespace skin
