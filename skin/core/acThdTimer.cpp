// The animation timer and the state fades of skinned controls: the old image cross-faded
// into the new one step by step, the glow's alpha following.
#include "skin/core/acThdTimer.h"

#include <algorithm>
#include <cmath>

#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

// Fades a control's old picture into its new one, or just its glow in or out. RepaintWithFade
// decides whether a fade may run; StartFade then keeps the old cache, has the control paint the
// new one and hands both to StartAnimation, which works out the steps and starts the inner timer.
// Each tick goes through InnerTimerFired and Tick to the step procedure, which moves FAlpha and
// shows the result. The timer sits in the skin state's FAnimTimer and points back through
// FSkinData, so whichever of the two goes first must clear the other's pointer.
bool AnimationsStopped = false;

namespace {

// Round half to even on the double value, as the fades count their steps.
int RoundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

// Once the application has terminated no inner timer is made and timer_ stays nullptr, which is
// why the methods below test it. Otherwise the timer counts as enabled at once but does not tick
// until it has a handler or a step procedure.
TacThreadedTimer::TacThreadedTimer(rtl::TComponent* owner) : rtl::TComponent(owner) {
  if (gui::Application && gui::Application->Terminated()) return;
  enabled_ = true;
  interval_ = 1000;
  CreateInnerTimer();
}

TacThreadedTimer::TacThreadedTimer(rtl::TComponent* owner, bool routeToStep) : TacThreadedTimer(owner) {
  SetEnabled(false);
  FTarget = owner;
  // Tick calls this handler only while FStepProc is null, and the base Step returns at once
  // without an FStepProc, so the route does work only through an overridden Step.
  if (routeToStep) SetOnTimer([this](rtl::TObject*) { Step(); });
}

TacThreadedTimer::~TacThreadedTimer() {
  SetEnabled(false);
  // The skin state may outlive its timer: its pointer is cleared only if it still names this
  // timer, not one made since.
  if (FSkinData && FSkinData->FAnimTimer == this) FSkinData->FAnimTimer = nullptr;
  if (!FDestroying) {
    FDestroying = true;
    FreeInnerTimer();
    FNewImage.reset();
    FWorkImage.reset();
    FOldImage.reset();
  }
}

void TacThreadedTimer::CreateInnerTimer() {
  timer_ = new gui::TTimer(this);
  timer_->SetInterval(interval_);
  timer_->OnTimer = [this](rtl::TObject*) { InnerTimerFired(); };
  // Comes after the interval and the handler are set, because this call may start the ticking.
  UpdateInnerTimer();
}

void TacThreadedTimer::FreeInnerTimer() {
  if (!timer_) return;
  timer_->SetEnabled(false);
  delete timer_;
  timer_ = nullptr;
}

void TacThreadedTimer::UpdateInnerTimer() {
  if (!timer_) return;
  timer_->SetEnabled(false);
  // Ticks need a nonzero interval, the enabled flag and something to call. Assigning FStepProc
  // does not come through here, so it has to be set before SetEnabled(true).
  timer_->SetEnabled(interval_ != 0 && enabled_ && (onTimer_ || FStepProc));
}

void TacThreadedTimer::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  UpdateInnerTimer();
}

void TacThreadedTimer::SetOnTimer(rtl::TNotifyEvent e) {
  onTimer_ = std::move(e);
  UpdateInnerTimer();
}

void TacThreadedTimer::SetThreadPriority(TThreadPriority p) {
  if (priority_ == p) return;
  priority_ = p;
  UpdateInnerTimer();
}

void TacThreadedTimer::SetInterval(unsigned ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  if (timer_) timer_->SetInterval(ms);
  UpdateInnerTimer();
}

void TacThreadedTimer::InnerTimerFired() {
  // A step that lets messages through could be entered again by the next tick; inTick_ turns that
  // tick away. It is cleared on an exception too, or the timer would stay silent for good.
  if (!timer_ || !timer_->Enabled() || inTick_ || FDestroying) return;
  inTick_ = true;
  try {
    Tick();
  } catch (...) {
    inTick_ = false;
    throw;
  }
  inTick_ = false;
}

void TacThreadedTimer::Tick() {
  if (FDestroying || !enabled_) return;
  if (FStepProc) {
    // The index moves before the call: from index 0 with FStepCount 6 the procedure sees 1 to 6,
    // and the seventh tick switches the timer off. The procedure's result is not looked at here,
    // only in Step.
    ++FStepIndex;
    if (FStepIndex > FStepCount)
      SetEnabled(false);
    else
      FStepProc(FSkinData, FStepIndex);
  } else if (onTimer_) {
    onTimer_(this);
  }
}

// Runs the step at the present index without moving on, so StartFade can show a first frame before
// any tick. A false result ends the animation and marks the timer idle.
void TacThreadedTimer::Step() {
  if (!enabled_ || !FStepProc || FDestroying) return;
  if (!FStepProc(FSkinData, FStepIndex)) {
    SetEnabled(false);
    FAnimKind = -1;
  }
}

void TacThreadedTimer::StartAnimation(TsCommonData* skinData, int startStep, TacStepProc stepProc, int kind,
                                      bool fast) {
  SetEnabled(false);
  FSkinData = skinData;
  FAlpha2 = 0;
  FAlpha = std::clamp(FAlpha, 0.0, 255.0);
  // A fade back (kind 0) takes 18 steps, or 9 when fast; from alpha 255 over 18 steps FStep is
  // about 14.2. Kind 2 takes 6 or 3 steps. A fade to hot ignores fast: from idle at alpha 0 it
  // takes 6 steps of 42.5.
  FStepCount = fast ? 3 : 6;
  if (kind == 0) {
    FStepCount *= 3;
    FStep = FAlpha / FStepCount;
  } else if (kind == 2) {
    FStep = FAlpha / FStepCount;
  } else {
    FStepCount = FAnimKind > 0 ? 6 : RoundEven((255 - FAlpha) * 6 / 255);
    // With FAlpha already at 255 the rounded count is 0; at least one step keeps the division
    // below valid.
    FStepCount = std::max(FStepCount, 1);
    FStep = (255 - FAlpha) / FStepCount;
  }
  FStep2 = (255 - FAlpha2) / FStepCount;
  // An interrupted fade goes on from the last frame blended, not from the old cache StartFade has
  // just copied, so the picture does not jump.
  if ((kind == 2 || (kind == 1 && FAnimKind == 2)) && FWorkImage)
    CaptureAnimImage(FOldImage, *FWorkImage, gui::Rect(0, 0, FWorkImage->Width(), FWorkImage->Height()));
  if (kind == 1 && FAnimKind < 1)
    FStepIndex = RoundEven(FAlpha * 6 / 255);
  else if (kind == 0 && FAnimKind == 1)
    FStepIndex = FAlpha == 0 ? 0 : RoundEven((255 - FAlpha) * FStepCount / 255);
  else
    FStepIndex = FWorkImage ? 0 : startStep;
  SetInterval(12);
  // The order matters: the lines above still read the previous FAnimKind, and SetEnabled starts
  // the inner timer only if FStepProc is already there.
  FStepProc = stepProc;
  FOldKind = FAnimKind;
  FAnimKind = kind;
  SetEnabled(true);
}

int InitAnimTimer(TacThreadedTimer*& timer, rtl::TComponent* owner, int newState) {
  if (timer) return std::max(0, (timer->FAnimKind == 0 ? 18 : 6) - timer->FStepIndex);
  timer = new TacThreadedTimer(owner);
  // A fade back counts alpha down, so a new timer has to begin at the top; for the other states
  // FAlpha stays 0.
  if (newState == 0) timer->FAlpha = 255;
  return 0;
}

void CaptureAnimImage(std::unique_ptr<gui::TBitmap>& image, gui::TBitmap& source, const gui::TRect& rect) {
  if (!image)
    image = CreateBitmap32(rect.Width(), rect.Height());
  else if (image->Width() != rect.Width() || image->Height() != rect.Height())
    image->SetSize(rect.Width(), rect.Height());
  BitBlt(image->Canvas().Handle(), 0, 0, rect.Width(), rect.Height(), source.Canvas().Handle(), rect.Left, rect.Top,
         SRCCOPY);
}

void RepaintWithFade(TsCommonData* d, int newState, TacStepProc stepProc, bool animate, bool fast, bool updateGlow) {
  if (!d->IsSkinned(false)) {
    d->Invalidate(false);
    return;
  }
  TsSkinManager* m = d->GetSkinManager();
  // The old picture comes from the cache, so a missing or outdated cache rules a fade out. In that
  // case the control is simply repainted, and its glow is shown at full alpha or hidden at once.
  if (animate && !d->SkinIsChanging() && !AnimationsStopped && d->FCache && !d->FCacheInvalid && m &&
      m->Effects.AllowAnimation) {
    if (updateGlow && newState < 100 && d->FGlowID < 0) d->UpdateGlow(false, d->GetWndHandle(), -1, false, 0);
    d->InvalidateCache();
    StartFade(d, newState, stepProc, fast);
    return;
  }
  d->InvalidateCache();
  d->Invalidate(false);
  if (updateGlow) {
    if (d->FHovered) {
      if (newState < 100 && d->FGlowID < 0) d->UpdateGlow(false, d->GetWndHandle(), -1, false, 255);
    } else {
      HideGlowEffect(d->FGlowID, false);
    }
  }
}

void StartFade(TsCommonData* d, int newState, TacStepProc stepProc, bool fast) {
  const int s = InitAnimTimer(d->FAnimTimer, d->FControl, newState);
  TacThreadedTimer* t = d->FAnimTimer;
  t->FSkinData = d;
  // A fade already running to this state is left to go on; starting again would throw it back to
  // its first step.
  if (t->FAnimKind == newState && t->FAnimKind != -1) return;
  if (!d->FCache) return;
  if (t->FWorkImage && (t->FWorkImage->Width() != d->FCache->Width() || t->FWorkImage->Height() != d->FCache->Height()))
    t->FWorkImage.reset();
  const gui::TRect whole = gui::Rect(0, 0, d->FCache->Width(), d->FCache->Height());
  // Must come before AC_PREPARECACHE below, which paints the new look over the same cache.
  CaptureAnimImage(t->FOldImage, *d->FCache, whole);
  if (d->FCacheInvalid) {
    const LRESULT answer = d->FControl ? SendControlSkinCommand(d->FControl, AC_PREPARECACHE)
                                       : SendSkinCommand(d->GetWndHandle(), AC_PREPARECACHE);
    if (answer != 0) t->SetEnabled(false);
    // A button's windowless children are part of its new look: the fade shows them too.
    auto* button = dynamic_cast<gui::TWinControl*>(d->FControl);
    if (button && button->ControlCount() > 0 &&
        (dynamic_cast<gui::TButton*>(button) || dynamic_cast<gui::TCheckBox*>(button) ||
         dynamic_cast<gui::TRadioButton*>(button))) {
      gui::TCanvas& canvas = d->FCache->Canvas();
      canvas.Lock();
      PaintGraphicControls(canvas.Handle(), button, false, {0, 0}, true);
      canvas.Unlock();
    }
  }
  // The size is read again, since preparing the cache may have changed it.
  CaptureAnimImage(t->FNewImage, *d->FCache, gui::Rect(0, 0, d->FCache->Width(), d->FCache->Height()));
  t->StartAnimation(d, s, stepProc, newState, fast);
  t->Step();
}

bool FadeStep(TsCommonData* d, int step) {
  (void)step;
  if (!d || !d->FAnimTimer || d->FAnimTimer->FDestroying) return false;
  TacThreadedTimer* t = d->FAnimTimer;
  HWND wnd = d->GetWndHandle();
  if (t->FStepCount <= 0 || !wnd || !d->FCache || !t->FOldImage || !t->FNewImage) return false;
  const int w = d->FCache->Width(), h = d->FCache->Height();
  if (!t->FWorkImage)
    t->FWorkImage = CreateBitmap32(w, h);
  else if (t->FWorkImage->Width() != w || t->FWorkImage->Height() != h)
    t->FWorkImage->SetSize(w, h);
  // Each frame starts from the untouched old image, so blending errors do not add up from step to
  // step.
  BitBlt(t->FWorkImage->Canvas().Handle(), 0, 0, w, h, t->FOldImage->Canvas().Handle(), 0, 0, SRCCOPY);
  switch (t->FAnimKind) {
    case 0:
    case 2: t->FAlpha -= t->FStep; break;
    case 1: t->FAlpha += t->FStep; break;
    // Any other kind takes alpha from the index instead of a running sum: index 3 of 6 gives
    // 127.5.
    default: t->FAlpha = 255 - double(t->FStepIndex) / t->FStepCount * 255;
  }
  const int a = std::clamp(RoundEven(t->FAlpha), 0, 255);
  {
    TBitmap32 work = Pixels32(*t->FWorkImage), fresh = Pixels32(*t->FNewImage);
    // The weight runs from 255 to 0 in both directions as the old image gives way to the new:
    // alpha 85 on the way to hot and alpha 170 on the way back both give 170.
    BlendBitmapRect(work, fresh, uint8_t(t->FAnimKind == 1 ? 255 - a : a), gui::Rect(0, 0, w, h), {0, 0});
  }
  // The frame is copied over the whole window, so visible children are painted into it first;
  // otherwise each step would paint over the windowless ones.
  if (auto* win = dynamic_cast<gui::TWinControl*>(d->FControl); win && win->ControlCount() > 0) {
    auto frame = CreateBitmap32Like(*t->FWorkImage);
    BitBlt(frame->Canvas().Handle(), 0, 0, w, h, t->FWorkImage->Canvas().Handle(), 0, 0, SRCCOPY);
    HDC dc = frame->Canvas().Handle();
    for (int i = 0; i < win->ControlCount(); ++i) {
      gui::TControl* child = win->Controls(i);
      if (!child || !child->Visible()) continue;
      const int saved = SaveDC(dc);
      OffsetWindowOrgEx(dc, -child->Left(), -child->Top(), nullptr);
      PaintControlToBitmap(*frame, child, child->Left(), child->Top(), false);
      RestoreDC(dc, saved);
    }
    BitBlt(t->FWorkImage->Canvas().Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
  }
  HDC wdc = GetWindowDC(wnd);
  // The frame is an unmirrored picture of the window: a window the system mirrors for a
  // right-to-left program takes it as it is.
  UnmirrorForApplication(wdc);
  BitBlt(wdc, 0, 0, w, h, t->FWorkImage->Canvas().Handle(), 0, 0, SRCCOPY);
  ReleaseDC(wnd, wdc);
  TacGlowEffects* glow = GlowEffects();
  if (t->FStepIndex < t->FStepCount) {
    if (d->FGlowID >= 0 && glow) glow->SetGlowEffectAlpha(d->FGlowID, uint8_t(a));
    // The last faint part of a fade back is cut short: below 10 alpha drops to 0 and the glow goes
    // at once.
    if (t->FAnimKind == 0 && a < 10) {
      t->FAlpha = 0;
      HideGlowEffect(d->FGlowID, false);
    }
    return true;
  }
  if (t->FAnimKind == 0 && a != 0) {
    // The fade back to normal ends only on the plain image: one more step from here.
    if (d->FGlowID >= 0 && glow) glow->SetGlowEffectAlpha(d->FGlowID, uint8_t(a));
    // With the index one back the nested call takes the branch above, and the next tick brings the
    // index to FStepCount again; this repeats until alpha is 0 and StopAnimation can run.
    --t->FStepIndex;
    FadeStep(d, t->FStepIndex);
    return false;
  }
  if (t->FAnimKind == 0) d->StopAnimation();
  // After a fade to hot the glow stays and FAnimKind remains 1, so StartFade ignores a repeated
  // request for the same state.
  if (t->FAnimKind != 1) HideGlowEffect(d->FGlowID, false);
  return false;
}

// Moves only the glow's alpha and paints nothing in the control. With no glow to move it keeps the
// timer running without touching alpha, and at the last step it hides the glow unless the fade
// went to hot.
bool GlowFadeStep(TsCommonData* d, int step) {
  (void)step;
  if (!d || !d->FControl || d->FControl->IsDestroying() || !d->FAnimTimer || d->FAnimTimer->FStepCount <= 0)
    return false;
  TacThreadedTimer* t = d->FAnimTimer;
  if (t->FStepIndex >= t->FStepCount) {
    if (t->FAnimKind != 1) HideGlowEffect(d->FGlowID, false);
    if (t->FAnimKind == 0) d->StopAnimation();
    return false;
  }
  if (d->FGlowID < 0) return true;
  t->FAlpha += t->FAnimKind == 1 ? t->FStep : -t->FStep;
  if (TacGlowEffects* glow = GlowEffects())
    glow->SetGlowEffectAlpha(d->FGlowID, uint8_t(std::clamp(RoundEven(t->FAlpha), 0, 255)));
  return true;
}

void FinishAnimation(TacThreadedTimer* t) {
  if (!t || t->FDestroying) return;
  t->FStepIndex = t->FStepCount - 1;
  t->FAlpha = t->FAnimKind <= 0 ? 0 : 255;
  t->SetEnabled(false);
  t->Step();
  t->FWorkImage.reset();
}

}  // namespace skin
