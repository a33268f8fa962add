// The provider's handlers around showing, hiding, activating and closing the form: the
// image taken and the hide animation played on closing, showing and hiding (with the border
// window and the show animation), the form's and the application's activation, the style,
// enabled state and system colours changing, a provider made for a dialog completed, and
// the form's part in the application's minimizing, restoring and skin changes.
#include <windows.h>

#include <algorithm>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acPopupController.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinPreview.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/hooks/acScrollWnd.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

using gui::TMessage;

namespace {

// The manager's options let this form disappear with the hide animation.
bool HideAnimationWanted(const TsSkinProvider& p, const TsSkinManager* m) {
  return m && p.AllowAnimation && m->AnimEffects.FormHide.Active && m->Effects.AllowAnimation;
}

bool ApplicationMinimized() { return gui::Application && IsIconic(gui::Application->Handle()); }

}  // namespace

// The form's complete image goes into the cache now, while it still shows: once the form is
// hidden there is nothing left to capture for its hide animation.
void TsSkinProvider::CaptureHideImage() {
  if (skinData_->FCacheInvalid || !FormImage()) PrepareCache();
  SetFormState(formState_ | psAnimating);
  std::unique_ptr<gui::TBitmap> image = CreateFormImage(this, true);
  SetFormState(formState_ & ~psAnimating);
  if (!image) return;
  skinData_->FCache = std::move(image);
  skinData_->MarkCacheValid();
}

void TsSkinProvider::WMClose(TMessage& m) {
  HWND wnd = FormHandle();
  if (!wnd || !HideAnimationWanted(*this, skinData_->GetSkinManager()) || !DrawNonClient() ||
      (formState_ & psAnimating) || form_->Parent() || IsDestroying() || !IsWindowVisible(wnd)) {
    PassOn(m);
    return;
  }
  CaptureHideImage();
  // A close that may still be refused leaves the image to be built again on the next paint.
  if (form_->OnCloseQuery) skinData_->InvalidateCache();
  if (BorderForm && BorderForm->Handle()) {
    BorderForm->UpdateRegion();
    BorderForm->UpdateBorderWindow(false);
  }
  PassOn(m);
}

void TsSkinProvider::WMSysColorChange(TMessage& m) {
  PassOn(m);
  RefreshMenuBar();
}

void TsSkinProvider::WMActivateApp(TMessage& m) {
  PassOn(m);
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (m.WParam != 1 || !mgr || !mgr->AnimEffects.Minimizing.Active || (formState_ & psMinimizing)) return;
  HWND wnd = FormHandle();
  if (BorderForm) {
    if (!(formState_ & psDisabled)) BorderForm->UpdateBorderWindow(false);
    return;
  }
  // The main form left marked minimized while its window is back: it is a normal form again.
  if (wnd && gui::Application && gui::Application->MainForm() == form_ &&
      form_->WindowState == gui::TWindowState::wsMinimized && !IsIconic(wnd) && !MinTimer) {
    form_->WindowState = gui::TWindowState::wsNormal;
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  }
}

void TsSkinProvider::CMVisibleChanged(TMessage& m) {
  TsSkinManager* mgr = skinData_->GetSkinManager();
  HWND wnd = FormHandle();
  if (m.WParam == 1) {
    if (forDialog_) {
      forDialog_ = false;
      CompleteSetup();
      UpdateExtBorders(mgr && mgr->ExtendedBorders());
    }
    if (mgr && mgr->IsSkinLoaded() && wnd)
      if (HBRUSH b = mgr->PaletteBrush(0)) SetClassBrush(wnd, b);
  }
  PassOn(m);
  if (m.WParam == 1) {
    if (form_->Parent()) EndUpdateChildControls(form_);
    return;
  }
  if (!IsDestroying() && skinData_->FCache) skinData_->FCache->SetSize(0, 0);
  FreeTitleAnimations();
}

void TsSkinProvider::CMVisibleChangedUnskinned(TMessage& m) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (m.WParam == 1 && ScaleAnimation && mgr && !mgr->Designing()) mgr->ScaleForm(form_, 96, 0);
  if (m.WParam != 0 || !wnd || !mgr || !mgr->IsSkinLoaded() || !DrawNonClient() || IsIconic(wnd)) return;
  if (ApplicationMinimized() || !HideAnimationWanted(*this, mgr) || (formState_ & psAnimating) || form_->Parent())
    return;
  if (!IsWindowVisible(wnd) || (gui::Application && gui::Application->Terminated())) return;
  // The form still shows: its image is taken now for the hide that follows.
  CaptureHideImage();
  if (BorderForm && BorderForm->Handle()) {
    BorderForm->Updating = true;
    BorderForm->UpdateRegion();
    BorderForm->UpdateBorderWindow(false);
  }
}

std::unique_ptr<TacGlowForm> TsSkinProvider::TakeSnapshotWindow() {
  if (!BorderForm || !(formState_ & psAnimating)) return nullptr;
  return BorderForm->TakeWindow();
}

// A form whose frame a border window carries disappears in that window: it shows the whole
// form while the form goes, then plays the hide animation and goes too. The form is clear
// meanwhile, so it never shows a frame of its own.
bool TsSkinProvider::HideWithBorderWindow(TMessage& m) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (AnimShown || !wnd || !BorderForm || !BorderForm->Handle() || !IsWindowVisible(wnd) || IsIconic(wnd) ||
      !LayeredWindowsAvailable() || !DrawNonClient() || !HideAnimationWanted(*this, mgr) || ApplicationMinimized() ||
      form_->FormStyle == gui::TFormStyle::fsMDIChild || (formState_ & (psAnimating | psMinimizing)) ||
      mgr->AnimEffects.FormHide.Time < 12 || skinData_->CacheEmpty())
    return false;
  std::unique_ptr<gui::TBitmap> whole = FormImageWithClient();
  if (!whole) return false;
  {
    // The picture as the border window shows it: its transparent parts and the clear parts
    // of the shadow without colour.
    TBitmap32 px = Pixels32(*whole);
    GdiFlush();
    PrepareBorderImage(px);
  }
  skinData_->FCache = std::move(whole);
  skinData_->MarkCacheValid();
  BorderForm->Updating = true;
  SetFormState(formState_ | psAnimating);
  AnimShown = true;
  SetWindowLayered(wnd, true, 1);
  PassOn(m);
  const TacFormAnimation& hide = mgr->AnimEffects.FormHide;
  AnimHideForm(this, hide.Time, hide.Mode);
  SetFormState(formState_ & ~psAnimating);
  skinData_->InvalidateCache();
  if (IsWindow(wnd) && !(gui::Application && gui::Application->Terminated())) SetWindowLayered(wnd, false, 1);
  // Only now: the style change above would otherwise make a new border window at once.
  if (BorderForm) BorderForm->Updating = false;
  AnimShown = false;
  return true;
}

// A form that draws its own frame disappears under a picture of itself: the whole form with
// its controls, taken while it still shows, plays the hide animation where the form was
// while the form goes beneath it.
bool TsSkinProvider::HideInOwnFrame(TMessage& m) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (AnimShown || !wnd || (BorderForm && BorderForm->Handle()) || !IsWindowVisible(wnd) || IsIconic(wnd) ||
      !LayeredWindowsAvailable() || !DrawNonClient() || !HideAnimationWanted(*this, mgr) || ApplicationMinimized() ||
      form_->Parent() || form_->FormStyle == gui::TFormStyle::fsMDIChild ||
      (formState_ & (psAnimating | psMinimizing)) || mgr->AnimEffects.FormHide.Time < 12 || skinData_->CacheEmpty())
    return false;
  CaptureHideImage();
  if (!FormImage()) return false;
  // Marked as hiding until the animation has its picture: nothing paints the bare frame
  // into the image meanwhile.
  SetFormState(formState_ | psAnimating);
  AnimShown = true;
  const TacFormAnimation& hide = mgr->AnimEffects.FormHide;
  AnimHideForm(this, hide.Time, hide.Mode);
  PassOn(m);
  SetFormState(formState_ & ~psAnimating);
  skinData_->InvalidateCache();
  AnimShown = false;
  return true;
}

void TsSkinProvider::AfterWindowPosChangedUnskinned(TMessage& m) {
  const auto* wp = reinterpret_cast<const WINDOWPOS*>(m.LParam);
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (!wp || !(wp->flags & SWP_HIDEWINDOW) || !wnd || !LayeredWindowsAvailable() || !mgr || !mgr->Active() ||
      !DrawNonClient() || !HideAnimationWanted(*this, mgr) || IsIconic(wnd) || AnimShown || !FormImage())
    return;
  // A running hide of another form ends as this one starts; this one plays to its end.
  AnimShown = true;
  const TacFormAnimation& hide = mgr->AnimEffects.FormHide;
  AnimHideForm(this, hide.Time, hide.Mode);
  WaitWhilePumping([] { return HideTimer && HideTimer->Running(); }, unsigned(hide.Time) + 1000);
  if (IsWindow(wnd)) SetWindowLayered(wnd, false, 1);
  AnimShown = false;
}

// ---------------------------------------------------------------- activation

bool TsSkinProvider::ClientLookVariesByState() const {
  const TsGeneralData* s = skinData_->Section();
  if (!s || s->States < 2) return false;
  const TsGenState &a = s->StateParams[0], &b = s->StateParams[1];
  auto sameStops = [](const TsGradArray& x, const TsGradArray& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const TsGradStop& p, const TsGradStop& q) {
      return p.Index == q.Index && p.Mode == q.Mode && p.Color == q.Color && p.Percent == q.Percent;
    });
  };
  return a.Color != b.Color || a.Transparency != b.Transparency || a.ImagePercent != b.ImagePercent ||
         a.TextureIndex != b.TextureIndex || a.GradientPercent != b.GradientPercent ||
         ((a.GradientPercent > 0 || b.GradientPercent > 0) && !sameStops(a.Gradient, b.Gradient));
}

namespace {
// A popup form shown for one of the form's controls (owned by the form's window) is open.
bool OwnPopupOpen(HWND wnd) {
  TacPopupController* c = PopupController();
  if (!c || !wnd) return false;
  for (const auto& h : c->Handlers)
    // Visible as the class layer sees it: the popup takes the activation before its window shows.
    if (h && h->Form && h->Form->HandleAllocated() && (h->Form->Visible() || IsWindowVisible(h->Form->Handle())) &&
        GetWindow(h->Form->Handle(), GW_OWNER) == wnd)
      return true;
  return false;
}
}  // namespace

bool TsSkinProvider::TakeActivation(bool active) {
  if (uint8_t(active ? 1 : 0) == FormActive) return false;
  FormActive = active ? 1 : 0;
  skinData_->InvalidateCache();
  // Controls that show the form through their see-through parts keep the picture they took
  // of it: where the client looks different in the new state, the form's picture is made in
  // that state now and they take it afresh at their next paint (a form activated by its
  // show included, which paints them after the show).
  if (form_->Showing() && ClientLookVariesByState() && PrepareCache()) {
    TMessage stale{SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE, 1), 0, 0};
    BroadcastMessage(form_, stale);
  }
  return true;
}

void TsSkinProvider::RepaintClientInState() {
  HWND wnd = FormHandle();
  if (!ClientLookVariesByState() || !form_->Showing() || !wnd || !IsWindowVisible(wnd) || IsIconic(wnd)) return;
  TMessage bg{SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE), 0, 0};
  BroadcastMessage(form_, bg);
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TsSkinProvider::WMNCActivate(TMessage& m) {
  if (formState_ & psRestoring) return;
  ClearGlowEffects(false);
  HWND wnd = FormHandle();
  if (IsDestroying() || !DrawNonClient() || !wnd) {
    if (oldWndProc_) oldWndProc_(m);
    // The system draws the frame, but the client still shows the form section in the
    // form's state: left behind, a form made inactive while its frame was the system's
    // would show another client than the same form activated and left since.
    if (!IsDestroying() && wnd && TakeActivation(m.WParam != 0 || OwnPopupOpen(wnd)) && ClientLookVariesByState() &&
        form_->Showing() && IsWindowVisible(wnd) && !IsIconic(wnd) && !PaintSuppressed) {
      TMessage bg{SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE), 0, 0};
      BroadcastMessage(form_, bg);
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return;
  }
  // Under a header drawn with state images the children stand on a header that changes with
  // the activation: each is held and its picture marked until the activation lets them go
  // (WMActivate ends the children's update for such a form).
  if (form_->Showing() && HeaderVisible())
    for (int i = 0; i < form_->ControlCount(); ++i) {
      gui::TControl* child = form_->Controls(i);
      for (const WORD command : {WORD(AC_SETUPDATING), WORD(AC_INVALIDATE)}) {
        const WPARAM wp = MakeSkinCommand(command, 1);
        if (auto* win = dynamic_cast<gui::TWinControl*>(child)) {
          if (win->HandleAllocated()) SendMessageDirect(win->Handle(), SM_ALPHACMD, wp, 0);
        } else {
          child->Perform(SM_ALPHACMD, wp, 0);
        }
      }
    }
  EnsureSystemMenu();
  // A drop-down of the form's own that takes the activation leaves the form's title active.
  // Under its veil a disabled form stays drawn as the veil shows it, inactive, also when the
  // system activates it (the message box it showed closing gives it the activation back).
  const bool active = (m.WParam != 0 || OwnPopupOpen(wnd)) && !((formState_ & psDisabled) && !form_->Enabled());
  const bool changed = TakeActivation(active);
  SetFormState(formState_ | psNcActivating);
  // For a frame painted below, the system's handling keeps the new state but paints nothing
  // (LParam -1): its own title would only flash under the skinned one, and cost a paint of
  // its own. An MDI child lets the system refresh the MDI form's menu bar as well.
  const LPARAM lParam = m.LParam;
  if (IsWindowVisible(wnd) && !IsIconic(wnd) && form_->FormStyle != gui::TFormStyle::fsMDIChild) m.LParam = -1;
  if (oldWndProc_) oldWndProc_(m);
  m.LParam = lParam;
  SetFormState(formState_ & ~psNcActivating);
  // A main form whose menu line carries a maximized child's buttons stands for that child:
  // while the child still looks active (the system told it after the main form) the main
  // form keeps its active look. With both inactive the main form's own state stands.
  if (!active && form_->FormStyle == gui::TFormStyle::fsMDIForm && ChildButtonsInMenuLine())
    if (TsSkinProvider* child = GetFormProvider(form_->ActiveMDIChild()); child && child->FormActive) {
      FormActive = 1;
      MenuLineCount = -1;
      skinData_->InvalidateCache();
    }
  // A child being shown: the main form's menu line takes it in (a maximized one's icon and
  // buttons, its window-list entry), and the main form and its client frame follow.
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild && IsWindowVisible(wnd) &&
      (form_->FormState() & gui::fsShowing))
    if (TsSkinProvider* p = MDISkinProvider; p && p->MDIForm) {
      p->skinData_->InvalidateCache();
      p->MenuLineCount = -1;
      p->MDIForm->RefreshNonClient();
      if (HWND main = p->FormHandle()) SendMessageDirect(main, WM_NCPAINT, 0, 0);
      if (HWND client = p->MDIForm->ClientHandle()) SendMessageDirect(client, WM_NCPAINT, 0, 0);
    }
  if (!IsWindowVisible(wnd) || IsIconic(wnd)) return;
  // The client shows the form section in its new state too: it is painted again from the
  // image (without erasing, so nothing flashes in between). A form activated by its show
  // is painted whole once the show is over: painted here as well, it and every control on
  // it would be painted twice.
  if (form_->Showing() && !PaintSuppressed && !(formState_ & (psBlendMoving | psShowing))) {
    // Controls that keep a picture of what lies behind them took it in the other state.
    if (changed && ClientLookVariesByState()) {
      TMessage bg{SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE), 0, 0};
      BroadcastMessage(form_, bg);
    }
    if (IsCompositionEnabled()) {
      if (!BorderForm) RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else if (!BorderForm || HasVisibleMainMenu()) {
      // Controls that show the form through their see-through parts are painted again
      // when the form's client looks different.
      RedrawWindow(wnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW | RDW_FRAME |
                       (ClientLookVariesByState() ? RDW_ALLCHILDREN : 0));
    } else if (ClientLookVariesByState()) {
      // The border window shows the new title, but the client is the form's own: left as
      // it was, an inactive title would stand over an active client until the next paint.
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  }
  // The system drew its own title: the skinned frame goes over it at once.
  if (PrepareCache()) {
    HDC dc = GetWindowDC(wnd);
    PaintNonClient(dc);
    ReleaseDC(wnd, dc);
  }
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
  m.Result = 1;
}

void TsSkinProvider::CMShowingChanged(TMessage& m) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if ((!DrawNonClient() && form_->BorderStyle != gui::TFormBorderStyle::bsNone) || !DrawClientArea) {
    if (oldWndProc_) oldWndProc_(m);
    skinData_->ReleasePainting();
    return;
  }
  if (!form_->Showing()) {
    // Hiding: the border window goes with the form, unless the hide animation is to play
    // in it; the form's own hiding then hands it over to the animation. What is left of it
    // once the form is gone goes too.
    const bool hideInBorder = mgr && AllowAnimation && mgr->Effects.AllowAnimation &&
                              mgr->AnimEffects.FormHide.Active && mgr->AnimEffects.FormHide.Time >= 12;
    if (!hideInBorder) BorderForm.reset();
    if (oldWndProc_) oldWndProc_(m);
    if (BorderForm && BorderForm->Handle() && !(wnd && IsWindowVisible(wnd))) BorderForm.reset();
    return;
  }
  // The bench times the show's steps.
  TShowSteps::Step("skin taken");
  struct TStepsEnd {
    ~TStepsEnd() { TShowSteps::End(); }
  } stepsEnd;
  // A skin that came while the form was off the screen is taken before it shows.
  TakeSkinChange(form_);
  // A manager painting at a fixed scale shows the form at that scale's size.
  if (mgr && ScaleAnimation && !mgr->Designing() && mgr->Options.ScaleMode() != TacScaleMode::smOldMode &&
      mgr->Options.ScaleMode() != TacScaleMode::smVCL)
    mgr->ScaleForm(form_, 96, 0);
  // Becoming shown: the controls take the manager's main font, the outside skin editor
  // hears of the main form (or of the first form before there is one), and the menu line
  // and the controls added since the skin came are skinned.
  if (mgr && mgr->ApplyMainFont(form_)) {
    TMessage font{SM_ALPHACMD, MakeSkinCommand(AC_FONTSCHANGED), LPARAM(mgr), 0};
    BroadcastMessage(form_, font);
  }
  // A child inside the MDI client shows without an animation of its own: its controls are
  // skinned, it shows, takes its scroll bars and, maximized, the main form's line takes its
  // buttons and title.
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    if (Adapter)
      AdapterAddAllItems(nullptr);
    else if (DrawNonClient() && !skinData_->FLoading && mgr && mgr->IsSkinLoaded())
      CreateAdapter();
    skinData_->ReleasePainting();
    SetFormState(formState_ | psShowing);
    if (oldWndProc_) oldWndProc_(m);
    SetFormState(formState_ & ~psShowing);
    if (!wnd || !IsWindow(wnd)) return;
    if (!ScrollHook) UpdateScrollHook();
    if (IsZoomed(wnd)) RefreshMDIParent(true);
    return;
  }
  if (form_->FormStyle == gui::TFormStyle::fsMDIForm) UpdateMDIHook(true);
  SetFormState(formState_ & ~psAnimating);
  if (BorderForm) BorderForm->Updating = false;
  if (PreviewMode && wnd && gui::Application &&
      (!gui::Application->MainForm() || gui::Application->MainForm() == form_))
    NotifySkinEditor(wnd);
  // A provider given a form that had its window already was set up by no creation message:
  // it is set up now, while the window is hidden. Left to the first frame paint or
  // activation, the form's colour would come on the shown window and invalidate every
  // control that takes its parent's colour, twice each.
  TShowSteps::Step("init skin");
  if (!SystemMenu) InitSkin();
  TShowSteps::Step("menu line");
  HookMenuLine();
  TShowSteps::Step("scan");
  // The controls are skinned before the window shows (the first frame paint would do it
  // otherwise): on a hidden window their frame and font changes cost no repaints, and the
  // first picture shows them skinned.
  if (Adapter)
    AdapterAddAllItems(nullptr);
  else if (DrawNonClient() && !skinData_->FLoading && mgr && mgr->IsSkinLoaded())
    CreateAdapter();
  TShowSteps::Step("borders");
  // A window that is gone by the end of the show is given up instead of being asked again
  // and again.
  const bool wasLayered = wnd && (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  // With the manager's show animation the form is held fully transparent, its children
  // unpainted, while the system shows it, so its frame never appears before the picture.
  const bool animate = ShowAnimated(mgr);
  PaintSuppressed = animate;
  const int blend = FormAlpha(form_);
  if (animate) {
    skinData_->HoldPainting();
    InAnimation = true;
    SetWindowLayered(wnd, true, 0);
    if (!wasLayered) {
      if (!BorderForm) PrepareRegionRects();
      if (!IsZoomed(wnd)) UpdateRegion(false, false);
      RegionUpdating = false;
    }
    SetChildrenRedraw(false);
  } else {
    skinData_->ReleasePainting();
  }
  UpdateExtBorders(mgr && mgr->ExtendedBorders());
  // Shown as its minimized strip, the form is not activated: the strip shows inactive
  // until the form is, as that of a form the system minimized.
  if (ShowsMinimizedStrip()) TakeActivation(GetActiveWindow() == wnd);
  // The region is set while the window is still hidden: set on the shown window, it would
  // make the system repaint the window and all its controls once more. Setting it costs
  // about as much as the show itself would for the same reason: any change of the window's
  // frame makes the system give up the device contexts it keeps for the controls (under
  // Wine three server requests each), which the show then finds given up already.
  TShowSteps::Step("region");
  if (!animate && RegionChanged && !BorderForm && wnd && !IsWindowVisible(wnd) && !IsZoomed(wnd)) {
    PrepareRegionRects();
    UpdateRegion(false, false);
    RegionUpdating = false;
  }
  if (PaintSuppressed) SetFormState(formState_ | psFirstShowing);
  // A window that comes on the screen now is marked for a paint whole, every child with it.
  const bool cameOnScreen = wnd && !IsWindowVisible(wnd);
  SetFormState(formState_ | psShowing);
  TShowSteps::Step("window shown");
  if (oldWndProc_) oldWndProc_(m);
  TShowSteps::Step("after show");
  SetFormState(formState_ & ~(psFirstShowing | psShowing));
  if (animate) {
    if (!IsWindow(wnd)) return;
    SetChildrenRedraw(true);
    SetWindowLayered(wnd, false, 1);
    PaintSuppressed = false;
    AnimShowForm(this, mgr->AnimEffects.FormShow.Time, blend, mgr->AnimEffects.FormShow.Mode);
    InAnimation = false;
    if (!IsWindow(wnd)) return;
    if (!BorderForm) UpdateRegion(false, false);
    RegionUpdating = false;
    RECT cr{};
    GetClientRect(wnd, &cr);
    LastClientRect = {0, 0, cr.right, cr.bottom};
    return;
  }
  // A translucent form is layered at its own alpha; any other loses what an earlier show
  // left.
  if (form_->AlphaBlend())
    RestoreFormLayering(form_);
  else if (wasLayered && !RemoveLayeredStyle(wnd))
    return;
  if (!IsWindow(wnd)) return;
  if (BorderForm) RegionChanged = true;
  // The client areas are marked for a paint: what the system did already for a window that
  // came on the screen (the walk asks the system once for each window, twice for each
  // control). One shown before, or layered until now, is marked here.
  if (!cameOnScreen || wasLayered || form_->AlphaBlend() || IsIconic(wnd)) InvalidateClientAreas(wnd);
  RECT cr{};
  GetClientRect(wnd, &cr);
  LastClientRect = {0, 0, cr.right, cr.bottom};
}

bool TsSkinProvider::ShowAnimated(TsSkinManager* mgr) const {
  if (!mgr || !AllowAnimation || !mgr->Effects.AllowAnimation) return false;
  if (form_->Parent() && form_->FormStyle != gui::TFormStyle::fsMDIChild) return false;
  const TacFormAnimation& show = mgr->AnimEffects.FormShow;
  HWND wnd = FormHandle();
  return show.Active && show.Time > 0 && LayeredWindowsAvailable() && wnd && wnd != PreviewWindow &&
         !ShowsMinimizedStrip();
}

bool TsSkinProvider::ShowsMinimizedStrip() const {
  HWND wnd = FormHandle();
  if (!wnd) return false;
  return IsIconic(wnd) || (!IsWindowVisible(wnd) && form_->WindowState == gui::TWindowState::wsMinimized &&
                           !form_->Parent() && form_->FormStyle != gui::TFormStyle::fsMDIChild);
}

void TsSkinProvider::SetChildrenRedraw(bool on) {
  for (int i = 0; i < form_->ControlCount(); ++i) {
    auto* child = dynamic_cast<gui::TWinControl*>(form_->Controls(i));
    if (child && child->Visible() && child->HandleAllocated()) child->Perform(WM_SETREDRAW, on ? 1 : 0, 0);
  }
}

void TsSkinProvider::WMActivate(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  if (!form_->Showing()) return;
  if (!ScrollHook) UpdateScrollHook();
  if (!(form_->ControlState & gui::csCreating)) {
    MenuLineCount = -1;
    if (LOWORD(m.WParam) == WA_ACTIVE) {
      // Menus made or put on the form since the skin came are skinned with the next activation.
      if (!(form_->ComponentState() & rtl::csDesigning)) HookFormMenus(skinData_->IsSkinned(false));
      EnsureSystemMenu()->UpdateItems(false);
      if (!DrawNonClient()) skinData_->ReleasePainting();
    }
    // Without a frame of its own (or under a header with state images) nothing else ends
    // the children's update held since the skin came.
    if ((LOWORD(m.WParam) == WA_ACTIVE && form_->BorderStyle == gui::TFormBorderStyle::bsNone) || HeaderVisible())
      EndUpdateChildControls(form_);
  }
  if (LOWORD(m.WParam) != WA_INACTIVE && BorderForm) BorderForm->OwnerActivated();
  // A veiled form in its own frame has its veil put back over it once the activation's
  // reports are in (a border window's order check does that with a border window).
  if (LOWORD(m.WParam) != WA_INACTIVE && !BorderForm && DisabledForm && DisabledForm->HandleAllocated() &&
      !form_->Enabled() && !Frozen && !ChangingSkin)
    PostMessageW(FormHandle(), VeilCheckMessage(), 0, 0);
  UpdateGluedForms();
}

void TsSkinProvider::WMShowWindow(TMessage& m) {
  HWND wnd = FormHandle();
  // However the window comes to show, it shows the skin it missed while off the screen.
  if (m.WParam == 1) TakeSkinChange(form_);
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    if (oldWndProc_) oldWndProc_(m);
    // Shown maximized, the child's buttons and title belong to the main form's frame.
    if (m.WParam == 1 && IsWindow(wnd) && IsZoomed(wnd))
      if (TsSkinProvider* p = MDISkinProvider) p->RefreshNC();
    return;
  }
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (m.WParam == 1) {
    // A hide cut short left the border window held: the form that shows again takes it back.
    if (BorderForm) BorderForm->Updating = false;
    SetFormState(formState_ & ~psRestoring);
    if (Composition && !AnimationInProgress && wnd && !(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED))
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
  }
  // The main form coming back with its application flies back by itself.
  if (m.LParam == SW_PARENTOPENING && mgr && mgr->AnimEffects.Minimizing.Active && gui::Application &&
      gui::Application->MainForm() == form_) {
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  if (oldWndProc_) oldWndProc_(m);
  // Children made while the main form was hidden are skinned when it shows.
  if (m.WParam == 1 && form_->FormStyle == gui::TFormStyle::fsMDIForm)
    for (int i = 0; i < form_->MDIChildCount(); ++i)
      if (gui::TCustomForm* child = form_->MDIChildren(i); child && child->HandleAllocated() &&
                                                          !IsWndSkinned(child->Handle()))
        AttachSkinToWindow(child->Handle());
  // A form inside another window is painted with what lies behind it, which may have changed.
  if (m.WParam == 1 && form_->Parent()) skinData_->InvalidateCache();
  if (m.WParam == 1 && IsWindowVisible(wnd))
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                     SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

void TsSkinProvider::WMStyleChanged(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  TsSystemMenu* menu = EnsureSystemMenu();
  const bool sysMenu = form_->BorderIcons & gui::biSystemMenu;
  if (menu && menu->ItemClose && menu->ItemClose->Visible() != sysMenu) {
    menu->UpdateItems(false);
    skinData_->InvalidateCache();
    SetWindowPos(FormHandle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return;
  }
  const bool exStyle = m.WParam == WPARAM(GWL_EXSTYLE);
  if ((!exStyle && m.WParam != WPARAM(GWL_STYLE)) || (formState_ & (psBlendMoving | psMinimizing | psRestoring)) ||
      !DrawNonClient() || !skinData_->IsSkinned(false))
    return;
  HWND wnd = FormHandle();
  const LONG style = wnd ? GetWindowLongW(wnd, GWL_STYLE) : 0;
  if (style & WS_SYSMENU) {
    // Whoever gave the window its system menu back: the system would draw its own caption
    // buttons over the skinned title, so the title's buttons are laid out again and the
    // style is taken back where the form's own frame shows.
    skinData_->InvalidateCache();
    InitTitleButtons();
    if (!BorderForm && !ExtBordersAllowed(false)) {
      SetWindowLongW(wnd, GWL_STYLE, style & ~WS_SYSMENU);
      return;
    }
  } else {
    const auto* ss = reinterpret_cast<const STYLESTRUCT*>(m.LParam);
    const bool layeredChanged = exStyle && ss && ((ss->styleOld ^ ss->styleNew) & WS_EX_LAYERED);
    if (!layeredChanged || !BorderForm || (formState_ & psDisabled)) return;
  }
  if (BorderForm)
    BorderForm->UpdateBorderWindow(true);
  else
    UpdateExtBorders(skinData_->GetSkinManager() && skinData_->GetSkinManager()->ExtendedBorders());
}

void TsSkinProvider::CMEnabledChanged(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  if (!DrawNonClient()) return;
  const bool enabled = form_->Enabled();
  if (BorderForm && BorderForm->Handle()) EnableWindow(BorderForm->Handle(), enabled);
  if (VeilWanted())
    SetFormState(enabled ? formState_ & ~psDisabled : formState_ | psDisabled);
  // The veil drew the form inactive. Enabled again while it is still the active window (the
  // program disabled it for a while, nothing else took the activation), it looks active
  // again, as the same form never disabled.
  HWND wnd = FormHandle();
  const bool retaken = enabled && wnd && !FormActive && (GetActiveWindow() == wnd || OwnPopupOpen(wnd)) &&
                       TakeActivation(true);
  skinData_->InvalidateCache();
  if (wnd) SendMessageW(wnd, WM_NCPAINT, 1, 0);
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
  if (retaken) RepaintClientInState();
  // The veil lies over a form disabled with a tint to show, and goes when it is enabled.
  if (enabled || (formState_ & psDisabled)) UpdateDisabledLook();
}

bool TsSkinProvider::RemoveLayeredStyle(HWND wnd) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!IsWindow(wnd)) return false;
    const LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) return true;
    SetWindowLongPtrW(wnd, GWL_EXSTYLE, ex & ~LONG_PTR(WS_EX_LAYERED));
  }
  return IsWindow(wnd) && !(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

// ---------------------------------------------------------------- a provider made for a dialog

// A provider the window-creation hook attached arrives after the form was built, so what
// InitSkin and the form's creation would have prepared is done here, on the form's first
// non-client message.
void TsSkinProvider::CompleteSetup() {
  HWND wnd = FormHandle();
  if (wnd) SetDwmTransitions(wnd, DrawNonClient());
  InitSkin();
  if (!Adapter) CreateAdapter();
  if (SystemMenu) SystemMenu->UpdateItems(false);
  if (titleButtons_)
    for (int i = 0; i < titleButtons_->Count(); ++i) {
      TsTitleButton* b = titleButtons_->Items(i);
      b->Data.GlyphIndex = uint8_t(b->UseSkinData ? tgUserSkinned : tgUserPlain);
    }
  if (form_->BorderStyle == gui::TFormBorderStyle::bsSizeToolWin) {
    AllowBlendOnMoving = false;
    SetBoolProp(3, true);  // UseGlobalColor
  }
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (wnd && mgr && mgr->IsSkinLoaded())
    if (HBRUSH b = mgr->PaletteBrush(0)) SetClassBrush(wnd, b);
}

// ---------------------------------------------------------------- the application minimized

bool TsSkinProvider::AnimateMinimize() { return StartMinimizeAnimation(this); }

void TsSkinProvider::BeforeApplicationRestore() {
  // An image made without the extended border would show without it once the form is back.
  if (GetBoolProp(0) && !BorderForm && skinData_ && skinData_->FCache) skinData_->FCache->SetSize(0, 0);
}

void TsSkinProvider::MarkForRepaint() {
  if (skinData_) skinData_->InvalidateCache();
}

void TsSkinProvider::RecomputeRegionAndFrame(bool dropOld) {
  HWND wnd = FormHandle();
  if (!wnd) return;
  // The new region is set over the old one, not after taking it away: the same region
  // is then not set at all (each set reshapes the window and computes its frame anew).
  // A form that gets none from the skin loses the old one.
  if (!UpdateRegion(false, false) && dropOld) SetWindowRgn(wnd, nullptr, FALSE);
  // Recounted without painting: the caller repaints the whole form, frame and children,
  // right after. Painted here too, the frame and every child's background were drawn twice
  // (about a quarter of a skin change).
  SetWindowPos(wnd, nullptr, 0, 0, 0, 0, kFrameChangedFlags | SWP_NOREDRAW | SWP_DEFERERASE);
}

}  // namespace skin
