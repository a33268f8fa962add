// The frame adapter: joining the frame's form so its controls are skinned, and the frame's
// window procedure painting its background from the section.
#include "skin/forms/sFrameAdapter.h"

#include "gui/Menus.h"
#include "rtl/SysUtils.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acScrollWnd.h"

namespace skin {

namespace {
// Runs inside the base-class initializer, so a wrong owner throws before the base constructor
// receives it and before any member exists. A null owner fails the cast and throws too, which is
// what makes the static_cast to TFrame in the constructor valid.
rtl::TComponent* FrameOwner(rtl::TComponent* owner) {
  if (!dynamic_cast<gui::TFrame*>(owner))
    throw rtl::Exception("TsFrameAdapter adapter must be placed on the handled frame");
  return owner;
}

// The command is in the high word of WParam and the low word is left for an argument: 0x00050001
// is command 5 with argument 1.
constexpr WORD CommandOf(WPARAM w) { return WORD((w >> 16) & 0xFFFF); }
constexpr UINT kRedrawWhole = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
}  // namespace

TsFrameAdapter::TsFrameAdapter(rtl::TComponent* owner)
    : rtl::TComponent(FrameOwner(owner)), frame_(static_cast<gui::TFrame*>(owner)) {
  skinData_ = std::make_unique<TsScrollWndData>(this, true);
  skinData_->FControlKind = 226;
  skinData_->FControl = frame_;
  // See-through unless another section is named: the frame shows its parent's background.
  skinData_->SetSkinSection("TRANSPARENT");
  // When the frame is skinned already, its window procedure stays as it is and oldWndProc_ stays
  // empty. The destructor then has nothing to put back.
  if (!IsControlSkinned(frame_, false)) {
    // The focus may have reached the frame while it was not ours.
    ForgetFocusRead();
    // The old procedure is saved before the new one goes in, because CallOld forwards to it. The
    // lambda captures this, so the destructor has to take it off the frame before the adapter is
    // gone.
    oldWndProc_ = frame_->WindowProc;
    frame_->WindowProc = [this](gui::TMessage& m) { FrameWndProc(m); };
  }
  skinData_->AttachToWindow();
  // Made in code, the adapter is never loaded: the frame takes the skin now, as a loaded
  // one takes it in Loaded.
  hasLists_ = LoadThirdPartyLists(ThirdParty, thirdLists_);
  // Perform goes through the procedure installed above, so skinData_ must be ready by now.
  // SkinCommand compares LParam with the manager and refuses the command if it is anything else.
  if (TsSkinManager* m = skinData_->GetSkinManager())
    frame_->Perform(SM_ALPHACMD, MakeSkinCommand(AC_SETNEWSKIN), LPARAM(m));
}

TsFrameAdapter::~TsFrameAdapter() {
  // The form is told first, while the adapter is still whole, because the message carries this
  // pointer and the form's list must let go of it.
  AttachAdapterToForm(false);
  scrollHook_.reset();
  if (frame_ && oldWndProc_) {
    frame_->WindowProc = oldWndProc_;
    skinData_->FWndProc = oldWndProc_;
  }
  // A frame that lives on is invalidated with erasing, so its own procedure draws it again without
  // the skin. One being destroyed, or without a window, needs neither step.
  if (frame_ && frame_->HandleAllocated() && !frame_->IsDestroying()) {
    skinData_->DetachFromWindow();
    InvalidateRect(frame_->Handle(), nullptr, TRUE);
  }
  frame_ = nullptr;
}

void TsFrameAdapter::Loaded() {
  rtl::TComponent::Loaded();
  hasLists_ = LoadThirdPartyLists(ThirdParty, thirdLists_);
  TsSkinManager* m = skinData_->GetSkinManager();
  // Only a frame whose window carries its skin state, under a manager with a skin loaded,
  // joins its form; its controls go to the form's adapter only while the manager skins
  // other controls.
  if (frame_ && m && frame_->HandleAllocated() && IsWndSkinned(frame_->Handle())) {
    skinData_->UpdateSkinIndex(true);
    if (m->IsSkinLoaded()) {
      HookPopups();
      AttachAdapterToForm(true);
      // attachedTo_ is still null here when the frame has no parent form or that form has no
      // window; there is then nobody to send the second command to.
      if (attachedTo_ && skinData_->IsSkinned(false) && (m->SkinningRules() & srThirdParty))
        SendSkinCommand(attachedTo_, AC_ADDTOADAPTER, 0);
    }
  }
  skinData_->AttachToWindow();
}

// The form's provider keeps the adapter in its list while the adapter is attached; the
// record is held for the send, as the provider reads only records of this thread's senders.
void TsFrameAdapter::AttachAdapterToForm(bool attach) {
  // A window joined earlier is used again, so detaching reaches the form that holds the adapter
  // even if the frame has since moved to another parent. The parent form is looked up only for a
  // first attach.
  HWND target = attachedTo_;
  if (attach && !target) {
    gui::TCustomForm* form = frame_ ? frame_->ParentForm() : nullptr;
    target = form && form->HandleAllocated() ? form->Handle() : nullptr;
  }
  // The remembered form window may be gone by now; the handle is then dropped without a send, and
  // a later attach looks the form up afresh.
  if (!target || !IsWindow(target)) {
    attachedTo_ = nullptr;
    return;
  }
  TacCommandRecord held(this);
  SendMessageW(target, SM_ALPHACMD, MakeSkinCommand(AC_ATTACHADAPTER, attach ? 1 : 0), LPARAM(this));
  attachedTo_ = attach ? target : nullptr;
}

// Repeats the joining done in Loaded whenever a skinned frame changes its showing state or gets a
// child window, so controls made after loading reach the form's adapter too. There is no test for
// a loaded skin because the calls in FrameWndProc come after its Skinned check.
void TsFrameAdapter::JoinForm() {
  TsSkinManager* m = skinData_->GetSkinManager();
  if (!m || !(m->SkinningRules() & srThirdParty)) return;
  AttachAdapterToForm(true);
  if (attachedTo_) SendSkinCommand(attachedTo_, AC_ADDTOADAPTER, 0);
}

void TsFrameAdapter::HookPopups() {
  TsSkinManager* m = skinData_->GetSkinManager();
  if (!frame_ || !m || !m->SkinnedPopups()) return;
  TsSkinableMenus* menus = SkinableMenus(m);
  if (!menus) return;
  // Looks through the components the frame owns, so a popup menu owned by the form is not hooked
  // here even if a control on the frame uses it. The walk runs again on each new skin.
  for (int i = 0; i < frame_->ComponentCount(); ++i)
    if (auto* popup = dynamic_cast<gui::TPopupMenu*>(frame_->Components(i))) menus->HookMenu(popup, true);
}

void TsFrameAdapter::CallOld(gui::TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
}

bool TsFrameAdapter::Skinned() {
  TsSkinManager* m = skinData_->GetSkinManager();
  return frame_ && !frame_->IsDestroying() && !IsDestroying() && m && m->IsSkinLoaded() && skinData_->IsSkinned(false);
}

bool TsFrameAdapter::PrepareCache() {
  TsScrollWndData& d = *skinData_;
  if (!frame_ || !frame_->Parent() || !frame_->HandleAllocated()) {
    d.HoldPainting();
    return false;
  }
  d.InvalidateCache();
  d.ReleasePainting();
  PaintWindowCache(d, frame_->Handle(), false);
  // Painting can itself find that the background is not ready and set FUpdating. The cache is then
  // not marked valid, and painting is held until a later attempt succeeds.
  if (d.FUpdating || d.CacheEmpty()) {
    d.HoldPainting();
    return false;
  }
  d.PaintChildrenOuterEffects(frame_, {0, 0});
  d.MarkCacheValid();
  return true;
}

void TsFrameAdapter::PaintTo(HDC dc) {
  TsScrollWndData& d = *skinData_;
  if (!dc || !frame_ || d.IsUpdating(false)) return;
  const int saved = SaveDC(dc);
  RECT clip;
  // For a frame of 200 by 100, a clip box of 0,0,200,100 is a whole paint, while 0,0,200,40 is a
  // partial one. A failed GetClipBox counts as whole.
  const bool partial = GetClipBox(dc, &clip) != ERROR &&
                       (clip.left > 0 || clip.top > 0 || clip.right < frame_->Width() || clip.bottom < frame_->Height());
  d.FPartlyPainted = d.NeedsRepaintOnMove() && frame_->Parent() && partial;
  // A partial paint of a frame that must repaint on moving rebuilds the cache even when it is
  // marked valid. If that fails nothing is drawn, and the child controls are not released from
  // their update.
  if ((d.FCacheInvalid || d.CacheEmpty() || d.FPartlyPainted) && !PrepareCache()) {
    RestoreDC(dc, saved);
    return;
  }
  PaintCacheExceptChildren(frame_, &d, {0, 0}, 0, 0, false, dc, gui::TRect{0, 0, frame_->Width(), frame_->Height()});
  // Controls without a window of their own are drawn after the background, which would otherwise
  // cover them.
  PaintGraphicControls(dc, frame_, false, {0, 0}, true);
  RestoreDC(dc, saved);
  EndUpdateChildControls(frame_);
}

void TsFrameAdapter::PaintFrame(HDC dc) {
  PAINTSTRUCT ps;
  // BeginPaint is called even when the caller passes a DC or painting is held: it validates the
  // update region, and without it the system would keep sending WM_PAINT.
  HDC painted = BeginPaint(frame_->Handle(), &ps);
  HDC use = dc ? dc : painted;
  const int saved = SaveDC(use);
  if (!skinData_->IsUpdating(false)) PaintTo(use);
  RestoreDC(use, saved);
  EndPaint(frame_->Handle(), &ps);
}

void TsFrameAdapter::Moved(bool changed, bool sized) {
  // The frame's own cache is marked stale before the children are told, so a child that fetches
  // its background in answer does not get the old picture.
  if (changed) skinData_->InvalidateCache();
  if (changed) {
    gui::TMessage m;
    m.Msg = SM_ALPHACMD;
    m.WParam = MakeSkinCommand(AC_INVALIDATE, 1);
    BroadcastMessage(frame_, m);
  }
  if (sized && frame_->HandleAllocated()) InvalidateRect(frame_->Handle(), nullptr, TRUE);
}

// The commands answered whatever the frame's state; True when done.
bool TsFrameAdapter::SkinCommand(gui::TMessage& m) {
  TsScrollWndData& d = *skinData_;
  TsSkinManager* manager = d.GetSkinManager();
  // Skin changes carry their manager in LParam. A command from another manager is not handled in
  // this function and goes on through the rest of FrameWndProc.
  const bool ours = manager && m.LParam == LPARAM(manager);
  const HWND wnd = frame_->HandleAllocated() ? frame_->Handle() : nullptr;
  switch (CommandOf(m.WParam)) {
    case AC_SETNEWSKIN:
      if (!ours) return false;
      ProcessSkinDataMessage(m, &d);
      BroadcastMessage(frame_, m);
      HookPopups();
      return true;
    case AC_REMOVESKIN:
      if (!ours) return false;
      scrollHook_.reset();
      ProcessSkinDataMessage(m, &d);
      if (wnd) {
        // Nothing is moved or resized: SWP_FRAMECHANGED makes the system work out the non-client
        // area again once the scroll hook is gone.
        SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
        if (IsWindowVisible(wnd)) RedrawWindow(wnd, nullptr, nullptr, kRedrawWhole);
      }
      BroadcastMessage(frame_, m);
      return true;
    case AC_STOPFADING:
      BroadcastMessage(frame_, m);
      return true;
    case AC_REFRESH:
      if (!ours) return false;
      ProcessSkinDataMessage(m, &d);
      d.UpdateSkinIndex(true);
      // An argument of 1 refreshes the frame alone; with other values the children get the command
      // as well.
      if (LOWORD(m.WParam) != 1) BroadcastMessage(frame_, m);
      if (wnd && IsWindowVisible(wnd)) {
        d.InvalidateCache();
        RedrawWindow(wnd, nullptr, nullptr, kRedrawWhole);
        UpdateScrollWnd(d, scrollHook_);
      }
      return true;
    case AC_CTRLHANDLED:
      m.Result = 1;
      return true;
    case AC_GETSKININDEX:
      d.UpdateSkinIndex(true);
      // Shifted by one: index 0 is answered as 1, and an index of -1 as 0.
      m.Result = d.FSkinIndex + 1;
      return true;
    case AC_GETCONTROLCOLOR:
      // A skinned frame leaves this to the later switch in FrameWndProc, which answers with the
      // section's background colour instead of the frame's own.
      if (Skinned()) return false;
      m.Result = gui::ColorToRGB(frame_->Color());
      return true;
    case AC_PREPARECACHE:
      if (!d.IsUpdating(false) && !PrepareCache()) d.HoldPainting();
      return true;
    case AC_GETSKININDEXTO:
      // Only a record a sender of this thread holds: posted numbers are no record of ours.
      if (IsCommandRecord(reinterpret_cast<const void*>(m.LParam)))
        reinterpret_cast<int32_t*>(m.LParam)[1] = d.FSkinIndex;
      return true;
    case AC_GETSKINDATA:
      // Converted to the base class before becoming a number, because the reader casts the number
      // straight back to TsCommonData, as the CM_MOUSEENTER loop does.
      m.Result = LRESULT(static_cast<TsCommonData*>(&d));
      return true;
    case AC_BEFORESCROLL:
    case AC_AFTERSCROLL:
      if (wnd && (IsSkinCommandTrue(wnd, AC_BGVARIES) || d.NeedsRepaintOnMove())) {
        // Drawing is switched off before the scroll and on again after it, followed by one full
        // redraw, so the two commands must come as a pair. Returning false lets the usual handling
        // see them too.
        SetRedraw(wnd, CommandOf(m.WParam) == AC_AFTERSCROLL);
        if (CommandOf(m.WParam) == AC_AFTERSCROLL) RedrawWindow(wnd, nullptr, nullptr, kRedrawWhole);
      }
      return false;
    case AC_SETSCALE:
      ProcessSkinCommand(m, &d);
      return true;
    default:
      return false;
  }
}

// Messages pass in a fixed order: skin commands answered in any state, then the unskinned path,
// which ends in the old procedure, then the skinned switch. A case that breaks out of that switch
// still reaches CallOld at the end.
void TsFrameAdapter::FrameWndProc(gui::TMessage& m) {
  TrackFocusThroughMessage(m.Msg);
  if (!frame_) return;
  TsScrollWndData& d = *skinData_;
  if (m.Msg == WM_DESTROY) AttachAdapterToForm(false);
  if (m.Msg == WM_SIZE) d.InvalidateCache();
  if (m.Msg == SM_ALPHACMD && SkinCommand(m)) return;

  if (!Skinned()) {
    if ((m.Msg == gui::CM_VISIBLECHANGED || m.Msg == gui::CM_SHOWINGCHANGED) && frame_->HandleAllocated()) {
      d.UpdateSkinIndex(true);
      // The frame has no usable skin of its own here, yet its children may have: on a change of
      // visibility they are handed the manager's skin directly.
      if (TsSkinManager* manager = d.GetSkinManager()) {
        gui::TMessage b;
        b.Msg = SM_ALPHACMD;
        b.WParam = MakeSkinCommand(AC_SETNEWSKIN);
        b.LParam = LPARAM(manager);
        BroadcastMessage(frame_, b);
      }
    }
    CallOld(m);
    return;
  }

  const HWND wnd = frame_->HandleAllocated() ? frame_->Handle() : nullptr;
  switch (m.Msg) {
    case WM_CREATE:
    case WM_NCCREATE:
      CallOld(m);
      if (frame_->HandleAllocated()) d.AttachToWindow();
      return;
    case WM_MOVE:
    case WM_SIZE: {
      // With FVaryFlags at 0 and no need to repaint on moving, WM_MOVE does nothing beyond the old
      // procedure, and WM_SIZE just invalidates the window while the children keep their caches.
      const bool changed = (m.Msg == WM_SIZE && d.FVaryFlags != 0) || d.NeedsRepaintOnMove();
      Moved(changed, m.Msg == WM_SIZE);
      CallOld(m);
      return;
    }
    case WM_PAINT:
      if (!frame_->Parent()) break;
      PaintFrame(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      return;
    case WM_ERASEBKGND:
      if (!frame_->Showing()) break;
      // A form animation paints the frame itself.
      if (AnimationInProgress) return;
      // A stale cache is not rebuilt during erasing; that is left to WM_PAINT. The result is 1
      // either way, so the system does not fill the background with its brush.
      if (!d.IsUpdating(false) && !d.FCacheInvalid) PaintTo(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    case WM_WINDOWPOSCHANGED:
      // The old procedure can move the window and bring this message back before it returns; the
      // nested one is dropped.
      if (inPosChanged_) return;
      inPosChanged_ = true;
      Moved(d.NeedsRepaintOnMove(), false);
      CallOld(m);
      inPosChanged_ = false;
      return;
    case WM_NCPAINT:
      // A skinned frame draws no frame of its own.
      if (!d.IsUpdating(false)) m.Result = 0;
      return;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The old procedure scrolls first, so the skinned bars then read the new position.
      CallOld(m);
      if (scrollHook_) scrollHook_->UpdateScrollInfo(true);
      return;
    case WM_PARENTNOTIFY:
      // The low word names the event, and others, such as mouse clicks in a child, go to the old
      // procedure. Children made while the frame is loading are left to Loaded, which joins the
      // form afterwards.
      if ((LOWORD(m.WParam) == WM_CREATE || LOWORD(m.WParam) == WM_DESTROY) && !(frame_->ComponentState() & rtl::csLoading)) {
        if (LOWORD(m.WParam) == WM_CREATE) JoinForm();
        CallOld(m);
        if (scrollHook_) scrollHook_->UpdateScrollInfo(false);
        return;
      }
      break;
    case WM_PRINT: {
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      d.ReleasePainting();
      if (!dc || !IsControlReady(frame_)) return;
      if (!scrollHook_) UpdateScrollWnd(d, scrollHook_);
      d.InvalidateCache();
      if (scrollHook_) scrollHook_->PaintScrollBars(dc);
      // The client area alone takes the background: the bars stay as painted.
      RECT cr;
      GetClientRect(wnd, &cr);
      const int saved = SaveDC(dc);
      // A right-to-left frame keeps its vertical bar on the left: the client area starts
      // right of it.
      if (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) {
        // If the window starts at screen x 100 and its client area at 117, the origin moves right
        // by 17, past the bar.
        POINT origin{0, 0};
        MapWindowPoints(wnd, nullptr, &origin, 1);
        RECT wr;
        GetWindowRect(wnd, &wr);
        OffsetViewportOrgEx(dc, origin.x - wr.left, 0, nullptr);
      }
      IntersectClipRect(dc, 0, 0, cr.right, cr.bottom);
      PaintTo(dc);
      RestoreDC(dc, saved);
      // The frame's own handler lays out what depends on its size once it is painted.
      if (frame_->OnResize) frame_->OnResize(frame_);
      return;
    }
    case SM_ALPHACMD:
      switch (CommandOf(m.WParam)) {
        case AC_ENDPARENTUPDATE:
          if (d.FUpdating && !d.IsUpdating(true)) {
            // Noted before PrepareCache, which marks the cache valid and would hide that the
            // picture had been stale.
            const bool resize = d.FCacheInvalid && frame_->OnResize;
            if (d.FCacheInvalid) PrepareCache();
            if (wnd) RedrawWindow(wnd, nullptr, nullptr, kRedrawWhole);
            if (resize && frame_->OnResize) frame_->OnResize(frame_);
            EndUpdateChildControls(frame_);
          }
          return;
        case AC_SETUPDATING: {
          d.SetPaintingHeld(LOWORD(m.WParam) == 1);
          for (int i = 0; i < frame_->ControlCount(); ++i) frame_->Controls(i)->Perform(m.Msg, m.WParam, m.LParam);
          return;
        }
        case AC_BGVARIES: {
          const TsGeneralData* s = d.Section();
          // An image share of 30 with no gradient gives 1. With both shares at 0 the answer
          // depends on NeedsRepaintOnMove, and without a section it is 0.
          m.Result = s && (s->StateParams[0].GradientPercent + s->StateParams[0].ImagePercent > 0 || d.NeedsRepaintOnMove());
          return;
        }
        case AC_GETCONTROLCOLOR:
          m.Result = d.GetBackgroundColor(0, wnd);
          return;
        case AC_PREPARECACHE:
          if (!PrepareCache()) d.HoldPainting();
          return;
        default:
          try {
            if (!ProcessSkinCommand(m, &d)) CallOld(m);
          } catch (const std::exception&) {
          }
          return;
      }
    case gui::CM_MOUSEENTER: {
      CallOld(m);
      // The mouse is over this frame now: a frame inside it that still shows itself hovered
      // is left (the one the mouse came from is told by its own leave).
      for (int i = 0; i < frame_->ControlCount(); ++i) {
        auto* inner = dynamic_cast<gui::TFrame*>(frame_->Controls(i));
        if (!inner || LPARAM(inner) == m.LParam || !inner->HandleAllocated()) continue;
        auto* cd = reinterpret_cast<TsCommonData*>(inner->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETSKINDATA), 0));
        if (cd && cd->FHovered) inner->Perform(gui::CM_MOUSELEAVE, 0, LPARAM(inner));
      }
      if (TsSkinManager* manager = d.GetSkinManager(); manager && wnd) manager->SetHoveredWindow(wnd);
      return;
    }
    case gui::CM_VISIBLECHANGED:
      d.InvalidateCache();
      CallOld(m);
      // Sent after the old procedure has applied the new visibility, because the refresh redraws
      // only a window that is visible by then.
      if (TsSkinManager* manager = d.GetSkinManager())
        frame_->Perform(SM_ALPHACMD, MakeSkinCommand(AC_REFRESH), LPARAM(manager));
      return;
    case gui::CM_SHOWINGCHANGED:
      CallOld(m);
      UpdateScrollWnd(d, scrollHook_);
      JoinForm();
      if (frame_->Visible()) {
        d.ReleasePainting();
        frame_->Invalidate();
      }
      return;
    default:
      break;
  }
  CallOld(m);
}

}  // namespace skin
