// The provider's part in rescaling its form: a new density announced by the system, the
// form held still while its manager changes scale, and the form's image grown or shrunk to
// its new size on a ticker thread before the form shows again.
#include <algorithm>
#include <cmath>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/sMessages.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

using gui::TMessage;

namespace {
// The bit a scale change holds the form with: the border window keeps its picture. (The
// move and minimize bits would also make the border window stand in for the whole form.)
constexpr uint32_t kScaleFreeze = psCapturing;
constexpr uint32_t kScaleThaw = kScaleFreeze | psSkinChanging;
// The skin state's mark of an animated rescale.
constexpr uint32_t kSkinDataScaling = 0x1000000;
// The ticks after the arrival that keep the border window on its form (see below).
constexpr int kScaleSettleTicks = 16;
}  // namespace

// ---------------------------------------------------------------- the system's new density

void TsSkinProvider::WMDpiChanged(TMessage& m) {
  TsSkinManager* manager = skinData_->GetSkinManager();
  if (ScalingForm || !manager || manager->Designing()) return;
  ScalingForm = true;
  const int32_t ppi = m.WParamHi();
  const int32_t oldPPI = skinData_->FPixelsPerInch;
  const bool animate = ScaleAnimation && manager->Options.ScaleMode() == TacScaleMode::smVCL;
  if (ppi == oldPPI) {
    skinData_->Invalidate(false);
  } else {
    UpdateSysMetrics(ppi);
    skinData_->SetScaledSkin(nullptr);
    RegionChanged = true;
    if (animate) {
      // The image grows while the form, clear meanwhile, takes its new size below.
      StartScaleAnimation(ppi, false);
      SetFormState(formState_ | psScaling);
      skinData_->InvalidateCache();
      skinData_->HoldPainting();
      try {
        manager->ScaleForm(form_, oldPPI, ppi);
      } catch (...) {
        skinData_->ReleasePainting();
        SetFormState(formState_ & ~psScaling);
        ScalingForm = false;
        throw;
      }
      skinData_->ReleasePainting();
      skinData_->InvalidateCache();
      UpdateTitleLayout();
      PrepareCache();
      SetFormState(formState_ & ~psScaling);
      if (BorderForm) RedrawNonClient();
      TMessage cmd{SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE, 1), 0, 0};
      BroadcastMessage(form_, cmd);
      if (HWND wnd = FormHandle()) {
        RedrawWindow(wnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_NOERASE | RDW_NOINTERNALPAINT | RDW_INVALIDATE);
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_NOERASE | RDW_INVALIDATE);
      }
    } else {
      UpdateTitleLayout();
      skinData_->Invalidate(false);
    }
  }
  ScalingForm = false;
  FitTitleBand();
  // Rescaled here, the form keeps the size the scaling gave it. When the provider does not
  // rescale it, the form's own handling does, into the rectangle the system suggests: left
  // without the message, a form would keep the old density's size on the new monitor.
  if (!animate && ppi != oldPPI) PassOn(m);
}

// ---------------------------------------------------------------- the manager's scale change

void TsSkinProvider::FreezeForScale() {
  if (!form_) return;
  ChangingSkin = true;
  Frozen = true;
  if (BorderForm) BorderForm->Updating = true;  // the border window stays as it is
  SetFormState(formState_ | kScaleFreeze);
  if (form_->BorderStyle != gui::TFormBorderStyle::bsNone && FormHandle()) form_->Perform(WM_SETREDRAW, 0, 0);
}

void TsSkinProvider::ThawAfterScale() {
  if (!form_ || !Frozen) return;
  SetFormState(formState_ & ~kScaleThaw);
  ChangingSkin = false;
  Frozen = false;
  if (BorderForm) BorderForm->Updating = false;
  skinData_->InvalidateCache();
  // The caption takes the new scale now that the skin is whole again.
  FitTitleBand();
  form_->Perform(SM_ALPHACMD, MakeSkinCommand(AC_PREPARECACHE), 0);
  HWND wnd = FormHandle();
  if (!wnd) return;
  form_->Perform(WM_SETREDRAW, 1, 0);
  if (IsWindowVisible(wnd)) {
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    if (HasBorderWindow()) UpdateBorderWindow(true);
    // The veil over a disabled form takes it at its new size and look.
    if (formState_ & psDisabled) UpdateDisabledLook();
  }
}

// ---------------------------------------------------------------- the scale animation

POINT TsSkinProvider::KeptOnWorkArea(POINT to) {
  // Grown around its centre near an edge of the screen, the form would come out partly off
  // it, and shrunk back around its centre it would stay there: the form ends where the work
  // area holds it, its left and top edges first when it is larger.
  HWND wnd = FormHandle();
  RECT wr{};
  if (!form_ || !wnd || !GetWindowRect(wnd, &wr)) return to;
  const gui::TRect work = GetFormWorkArea(form_);
  if (work.Right <= work.Left || work.Bottom <= work.Top) return to;
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  // A border window's title and left edge lie above and left of the form's own window,
  // outside its shadow: they are the window's top and left edges the user sees.
  LONG above = 0, beside = 0;
  if (BorderForm) {
    const POINT offset = BorderOffset();
    const TacRect shadow = GetShadowSize();
    above = std::max<LONG>(0, offset.y - shadow.Top);
    beside = std::max<LONG>(0, offset.x - shadow.Left);
  }
  to.x = std::max<LONG>(std::min<LONG>(to.x, work.Right - w), work.Left + beside);
  to.y = std::max<LONG>(std::min<LONG>(to.y, work.Bottom - h), work.Top + above);
  return to;
}

void TsSkinProvider::PlaceRescaledForm(int32_t oldPPI, int32_t ppi) {
  // Grown past the work area, the form moves up and left as far as it must and no further
  // than the area's top and left edges: its caption stays where the user can take it; scaled
  // back, it returns where the growth found it, part of the way back where a scale from there
  // would put it (RescaledPlace). A maximized or minimized form is placed by the system, a
  // child lies in its parent; an animated rescale places the form where its picture arrives.
  HWND wnd = FormHandle();
  RECT wr{};
  if (!wnd || (formState_ & psScaling) || IsZoomed(wnd) || IsIconic(wnd) || (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CHILD) ||
      !GetWindowRect(wnd, &wr))
    return;
  const POINT at{wr.left, wr.top};
  const POINT to = RescaledPlace(at, at, oldPPI, ppi, ppi > oldPPI);
  if (to.x != wr.left || to.y != wr.top)
    SetWindowPos(wnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  NoteRescaledPlace();
}

POINT TsSkinProvider::RescaledPlace(POINT before, POINT to, int32_t oldPPI, int32_t ppi, bool keep) {
  // Scaled back to the density the growth found it at (or below), the form the growth moved
  // returns to its corner then: kept where the larger form ended, it would stay away from
  // where the user put it.
  if (ppi < oldPPI && GrownPlace && ppi <= GrownPlace->PPI) {
    const POINT home = GrownPlace->From;
    GrownPlace.reset();
    return home;
  }
  // Part of the way back, it goes where one scale from its corner to this density would have
  // put it: the corner, moved as this scale moves the form (an animated one shrinks it around
  // its centre) for the whole way from the corner's density, kept on the work area at the
  // size it has now. The corner stays noted for the rest of the way.
  if (ppi < oldPPI && GrownPlace) {
    const double share = double(ppi - GrownPlace->PPI) / double(ppi - oldPPI);
    return KeptOnWorkArea({GrownPlace->From.x + LONG(std::lround((to.x - before.x) * share)),
                           GrownPlace->From.y + LONG(std::lround((to.y - before.y) * share))});
  }
  if (!keep) return to;
  const POINT kept = KeptOnWorkArea(to);
  // The first move of a growth is the one to undo: later steps up start where it put the form.
  if (ppi > oldPPI && !GrownPlace && (kept.x != to.x || kept.y != to.y)) GrownPlace = TacGrownPlace{before, oldPPI, {}};
  return kept;
}

void TsSkinProvider::NoteRescaledPlace() {
  HWND wnd = FormHandle();
  if (GrownPlace && (!wnd || !GetWindowRect(wnd, &GrownPlace->At))) GrownPlace.reset();
}

void TsSkinProvider::ForgetGrownPlaceWhenMoved() {
  // The scale's own moves and sizes (the manager's, the system's new density, the animation
  // until its picture arrives) keep the place; the arrival notes the form's new rectangle.
  if (!GrownPlace || ScalingForm || (formState_ & psScaling) || (skinData_->FStateFlags & kSkinDataScaling)) return;
  if (TsSkinManager* manager = skinData_->GetSkinManager(); manager && (manager->State() & msFormScaling))
    return;
  HWND wnd = FormHandle();
  RECT now{};
  if (!wnd || !GetWindowRect(wnd, &now) || !EqualRect(&now, &GrownPlace->At)) GrownPlace.reset();
}

void TsSkinProvider::StartScaleAnimation(int32_t ppi, bool recreate) {
  HWND wnd = FormHandle();
  if (!ScaleAnimation || !wnd || !IsWindowVisible(wnd) || IsIconic(wnd) || ppi <= 0) return;
  const int32_t oldPPI = skinData_->FPixelsPerInch;
  if (oldPPI <= 0 || oldPPI == ppi) return;
  // An animation still running ends where it is; the new one starts from the form.
  ScaleThread.reset();
  ScaleImage.reset();
  auto image = std::make_unique<TacScaleImage>();
  image->OldPPI = oldPPI;
  image->Recreate = recreate;
  RECT at{};
  if (RECT own{}; GetWindowRect(wnd, &own)) image->From = {own.left, own.top};
  if (BorderForm && BorderForm->Handle()) {
    HWND border = BorderForm->Handle();
    GetWindowRect(border, &at);
    image->Source = FormImageWithClient();
    if (!image->Source) return;
    BorderForm->Locked = true;
    BorderForm->Updating = true;
    // The glass behind the frame stays where the window was while the image grows over
    // it: it goes for the animation, and the border window's update at the arrival puts it
    // back at the new size where the skin wants it.
    EnableBlurBehind(border, false, nullptr);
    image->Animated = border;
    // The border window shows the whole form from now on: its region goes below, and the
    // form turns clear and takes its new size before the first step shows a picture. Left
    // with its frame picture until then, it would show a bare hole where the form lay.
    const POINT from{at.left, at.top};
    SetLayeredBitmap(border, image->Source.get(), 255, &from);
  } else {
    image->Snapshot = CreateSnapshotForm(wnd, this);
    if (!image->Snapshot) return;
    image->Source = std::move(image->Snapshot->Bitmap);
    image->Animated = image->Snapshot->Handle();
    GetWindowRect(image->Animated, &at);
  }
  skinData_->FStateFlags |= kSkinDataScaling;
  form_->Perform(SM_ALPHACMD, MakeSkinCommand(AC_FORMSTATECHANGED), 0);
  ShowWindow(image->Animated, SW_SHOWNOACTIVATE);
  SetWindowRgn(image->Animated, nullptr, FALSE);
  SetWindowLayered(wnd, true, 0);
  const int w = image->Source->Width(), h = image->Source->Height();
  image->Target.cx = int(int64_t(w) * ppi / oldPPI);
  image->Target.cy = int(int64_t(h) * ppi / oldPPI);
  image->Pos = {at.left - (image->Target.cx - w) / 2, at.top - (image->Target.cy - h) / 2};
  image->Work = CreateBitmap32(w, h);
  ScaleImage = std::move(image);
  ScaleThread = std::make_unique<TacScaleThread>();
  ScaleThread->OnStep = [this](TacScaleThread* t) { ScaleAnimationStep(t); };
  ScaleThread->SetPriority(THREAD_PRIORITY_HIGHEST);
  ScaleThread->Start();
}

void TsSkinProvider::ScaleAnimationStep(TacScaleThread* thread) {
  TacScaleImage* t = ScaleImage.get();
  if (!thread || thread->Terminated() || !t) return;
  if (t->Settling > 0) {
    // Arrived. The screen reports the moves of every tick afterwards, and the system takes
    // the screen's order back from those reports: it lifts a form over its border window,
    // on top of the screen while it grew. The order the arrival gave the screen is put
    // back in the system alone; restacked again, the screen would send a new round of
    // reports, and the last round would come after the last tick.
    TacBorderForm::KeepScreenOrder(t->Order);
    if (--t->Settling == 0) {
      thread->Terminate();
      SetEvent(thread->StopEvent);
    }
    return;
  }
  if (!t->Work || !t->Source) return;
  HWND wnd = FormHandle();
  const int w = t->Work->Width(), h = t->Work->Height();
  if (!wnd || (std::abs(w - t->Target.cx) <= 2 && std::abs(h - t->Target.cy) <= 2)) {
    // Arrived: the form, at its new size by now, takes the image's place and shows again.
    const bool inBorder = BorderForm && BorderForm->Handle() && t->Animated == BorderForm->Handle();
    if (wnd) {
      TsSkinManager* manager = skinData_->GetSkinManager();
      if (!(manager && (manager->State() & msChanging))) {
        POINT to = t->Pos;
        if (inBorder) {
          const POINT offset = BorderOffset();
          to.x += offset.x;
          to.y += offset.y;
        } else if (form_) {
          // The snapshot shows the form itself: where the form came out a little taller or
          // shorter than the image (rounding), it ends where the image ends.
          to.y += h - form_->Height();
        }
        to = RescaledPlace(t->From, to, t->OldPPI, skinData_->FPixelsPerInch, true);
        SetWindowPos(wnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        NoteRescaledPlace();
      }
      RestoreFormLayering(form_);
    }
    if (inBorder) {
      skinData_->InvalidateCache();
      BorderForm->Locked = false;
      BorderForm->Updating = false;
      // The form took its new size while its skin state was held: its region, cut to its
      // inner part, follows that size now (left as it was, it would hide all it gained).
      if (wnd) UpdateRegion(true, true);
      UpdateBorderWindow(true);
    } else if (t->Snapshot && t->Snapshot->HandleAllocated()) {
      ShowWindow(t->Snapshot->Handle(), SW_HIDE);
    }
    t->Source.reset();
    t->Work.reset();
    skinData_->FStateFlags &= ~kSkinDataScaling;
    if (form_) form_->Perform(SM_ALPHACMD, MakeSkinCommand(AC_FORMSTATECHANGED), 0);
    if (t->Recreate && wnd) form_->Perform(gui::CM_RECREATEWND, 0, 0);
    // The thread ends after this step (a border window's after a few more); the provider
    // frees it with the next animation or with itself.
    if (inBorder && wnd && BorderForm) {
      t->Order = TacBorderForm::RestackOnScreen();
      t->Settling = kScaleSettleTicks;
      return;
    }
    thread->Terminate();
    SetEvent(thread->StopEvent);
    return;
  }
  const int nw = w + (t->Target.cx - w) / 2, nh = h + (t->Target.cy - h) / 2;
  t->Work->SetSize(nw, nh);
  // Colour on colour keeps the alpha of the border window's shadow.
  SetStretchBltMode(t->Work->Canvas().Handle(), COLORONCOLOR);
  StretchBlt(t->Work->Canvas().Handle(), 0, 0, nw, nh, t->Source->Canvas().Handle(), 0, 0, t->Source->Width(),
             t->Source->Height(), SRCCOPY);
  GdiFlush();
  // Placed around the centre of the final image as it grows.
  const POINT at{t->Pos.x + (t->Target.cx - nw) / 2, t->Pos.y + (t->Target.cy - nh) / 2};
  SetLayeredBitmap(t->Animated, t->Work.get(), 255, &at);
}

}  // namespace skin
