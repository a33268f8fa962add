// The timers of a skinned form's own animations: the minimize and restore flights to and
// from its task-bar button, and the blending of a form (and the forms glued to it) while
// it is moved.
#include "skin/forms/acMinTimer.h"

#include <cmath>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/forms/sSkinProvider.h"

namespace skin {

namespace {
constexpr unsigned kMinInterval = 6;

int32_t MinimizingTime(TsSkinProvider* p) {
  TsSkinManager* m = p && p->SkinData() ? p->SkinData()->GetSkinManager() : DefaultManager();
  return m ? m->AnimEffects.Minimizing.Time : 0;
}

// The task bar, when one shows. A shell without one may keep its window hidden and empty
// at the screen's corner: a flight aimed there would start half off the screen, and the
// picture would be placed in the order under a window nobody sees.
HWND TaskBarWindow() {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT r{};
  return tray && IsWindowVisible(tray) && GetWindowRect(tray, &r) && !IsRectEmpty(&r) ? tray : nullptr;
}
}  // namespace

TacRect GetTargetRect(const TacRect& window, bool composition) {
  HWND tray = TaskBarWindow();
  if (!tray) return {};
  if (!composition && gui::Application) {
    const gui::TRect b = FindTaskBarButton(gui::Application->Handle());
    if (!b.IsEmpty()) return {b.Left, b.Top, b.Right, b.Bottom};
  }
  RECT t;
  GetWindowRect(tray, &t);
  const int32_t w = window.Right - window.Left, h = window.Bottom - window.Top;
  const int32_t tw = w - 2 * (w / 8), th = h - 2 * (h / 8);
  const int32_t cx = (t.left + t.right) / 2, cy = (t.top + t.bottom) / 2;
  return {cx - tw / 2, cy - th / 2, cx - tw / 2 + tw, cy - th / 2 + th};
}

TacMinTimer::TacMinTimer(TsSkinProvider* provider) : TacThreadedTimer(provider, true), Provider(provider) {
  SetInterval(kMinInterval);
  SavedImage = NewBitmap32(0, 0);
}

TacMinTimer::~TacMinTimer() { SetEnabled(false); }

void TacMinTimer::Init() {
  SetInterval(kMinInterval);
  StepCount = std::max(1, MinimizingTime(Provider) / int32_t(kMinInterval));
  if (!FormHandle && Provider && Provider->Form() && Provider->Form()->HandleAllocated())
    FormHandle = Provider->Form()->Handle();
  RECT r{};
  // With a border window the whole image is the border window's: it flies from there.
  HWND from = Provider && Provider->BorderForm && Provider->BorderForm->Handle() ? Provider->BorderForm->Handle()
                                                                                : FormHandle;
  if (from) GetWindowRect(from, &r);
  WindowRect = {r.left, r.top, r.right, r.bottom};
  TargetRect = GetTargetRect(WindowRect, Provider && Provider->Composition);
  Minimize.emplace(WindowRect, TargetRect, StepCount, TargetAlpha);
  Restore.reset();
  if (!Frame) Frame = NewBitmap32(r.right - r.left, r.bottom - r.top);
  else Frame->SetSize(r.right - r.left, r.bottom - r.top);
  if (!AnimForm) {
    AnimForm = std::make_unique<TacGlowForm>(nullptr);
    AnimForm->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    AnimForm->HandleNeeded();
    SetWindowLongPtrW(AnimForm->Handle(), GWL_EXSTYLE,
                      GetWindowLongPtrW(AnimForm->Handle(), GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_NOACTIVATE);
  }
}

void TacMinTimer::PrepareRestore() {
  SetInterval(kMinInterval);
  PlanRestoreFlight();
  Minimize.reset();
  pictureOld_ = true;
}

void TacMinTimer::TakeLandingPicture() {
  pictureOld_ = false;
  if (!Provider || !FormHandle) return;
  // The form prints itself only while its paints are let through.
  const bool suppressed = Provider->PaintSuppressed;
  Provider->PaintSuppressed = false;
  std::unique_ptr<gui::TBitmap> image = Provider->FormImageWithClient();
  Provider->PaintSuppressed = suppressed;
  if (!image || image->Empty()) return;
  SavedImage = std::move(image);
  // It lands where the form's picture lies now: a new scale gave it another size.
  RECT r{};
  GetWindowRect(FormHandle, &r);
  const POINT offset = Provider->BorderOffset();
  const int32_t left = r.left - offset.x, top = r.top - offset.y;
  const TacRect now{left, top, left + SavedImage->Width(), top + SavedImage->Height()};
  if (now == WindowRect) return;
  WindowRect = now;
  TargetRect = GetTargetRect(WindowRect, Provider->Composition);
  PlanRestoreFlight();
}

void TacMinTimer::PlanRestoreFlight() {
  Restore.emplace(WindowRect, TargetRect, MinimizingTime(Provider) / int32_t(kMinInterval) + 1, TargetAlpha);
}

void TacMinTimer::Reverse() {
  const TacFlight at = Restore ? Restore->Cur : TacFlight{};
  Minimize.emplace(WindowRect, TargetRect, StepCount, TargetAlpha);
  if (Restore) Minimize->Cur = at;
  Restore.reset();
  Minimized = false;
}

void TacMinTimer::Retarget() {
  TargetRect = GetTargetRect(WindowRect, Provider && Provider->Composition);
  if (!Minimize) return;
  const double alpha = Minimize->Cur.Alpha;
  Minimize.emplace(WindowRect, TargetRect, StepCount, TargetAlpha);
  TacFlight& f = Minimize->Cur;
  f.Left = TargetRect.Left, f.Top = TargetRect.Top, f.Right = TargetRect.Right, f.Bottom = TargetRect.Bottom;
  f.Alpha = alpha;
}

void TacMinTimer::ShowAt(gui::TBitmap& bmp, const TacFlight& f) {
  if (!AnimForm || !AnimForm->HandleAllocated()) return;
  const POINT at{LONG(std::lround(f.Left)), LONG(std::lround(f.Top))};
  SetLayeredBitmap(AnimForm->Handle(), &bmp, BYTE(std::clamp(std::lround(f.Alpha), 0L, 255L)), &at);
  HWND tray = TaskBarWindow();
  SetWindowPos(AnimForm->Handle(), tray ? tray : HWND_TOP, 0, 0, 0, 0, kShowFlags);
}

void TacMinTimer::Step() {
  if (busy_) return;
  if (!AnimForm || !AnimForm->HandleAllocated()) {
    SetEnabled(false);
    return;
  }
  busy_ = true;
  if (!Minimized && Minimize) {
    const bool going = Minimize->Step();
    if (going) {
      // The saved image stretched to the flight's size in a frame of the window's size.
      TBitmap32 px = Pixels32(*Frame);
      GdiFlush();
      for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x) px.At(x, y) = 0;
      const TacFlight& f = Minimize->Cur;
      const int w = std::max(0, int(f.Right - f.Left)), h = std::max(0, int(f.Bottom - f.Top));
      SetStretchBltMode(Frame->Canvas().Handle(), COLORONCOLOR);
      StretchBlt(Frame->Canvas().Handle(), 0, 0, w, h, SavedImage->Canvas().Handle(), 0, 0, SavedImage->Width(),
                 SavedImage->Height(), SRCCOPY);
      ShowAt(*Frame, f);
    } else {
      SetEnabled(false);
      if (Provider) {
        // The button the mouse left the form by is not hot when the form comes back.
        Provider->SetHotItem(0, true);
        Provider->PaintSuppressed = false;
        Provider->SetFormState(Provider->FormState() & ~psMinimizing);
      }
      if (Provider && Provider->Form()) RestoreFormLayering(Provider->Form());
      ShowWindow(AnimForm->Handle(), SW_HIDE);
      Minimized = true;
      // The border window waited hidden through the flight; the minimized form's region
      // leaves its title to it, so it shows the title strip now (else the strip is bare).
      if (TacBorderForm* border = Provider ? Provider->BorderForm.get() : nullptr; border && FormHandle &&
                                                                                  IsIconic(FormHandle)) {
        border->Updating = false;
        Provider->SkinData()->InvalidateCache();
        border->UpdateBorderWindow(true);
      }
    }
  } else if (Minimized && Restore) {
    if (Provider && (Provider->FormState() & psSysRestoring)) {
      busy_ = false;
      return;
    }
    // What changed while the form lay in the task bar (its skin, its scale) flies back with
    // it: the picture is taken again once the system has put the form back in its place.
    if (pictureOld_ && FormHandle && !IsIconic(FormHandle)) TakeLandingPicture();
    if (Restore->Step()) {
      ShowAt(*SavedImage, Restore->Cur);
    } else {
      SetEnabled(false);
      TacFlight done = Restore->Cur;
      done.Left = WindowRect.Left, done.Top = WindowRect.Top, done.Alpha = TargetAlpha;
      ShowAt(*SavedImage, done);
      if (FormHandle && IsIconic(FormHandle)) {
        const bool systemAnimation = MinimizeAnimationOn();
        if (systemAnimation) SetMinimizeAnimation(false);
        ShowWindow(FormHandle, IsZoomed(FormHandle) ? SW_SHOWMAXIMIZED : SW_SHOWNOACTIVATE);
        if (systemAnimation) SetMinimizeAnimation(true);
      }
      // The landed picture stays in front while the form paints itself behind it.
      if (Provider && (Provider->FormState() & psDisabled)) ShowWindow(AnimForm->Handle(), SW_SHOWNA);
      else SetWindowPos(AnimForm->Handle(), HWND_TOP, 0, 0, 0, 0, kShowFlags);
      if (Provider) {
        Provider->PaintSuppressed = false;
        Provider->SetFormState(Provider->FormState() & ~psRestoring);
        if (Provider->BorderForm) {
          if (Provider->ExtBordersAllowed(FormHandle && IsZoomed(FormHandle))) {
            Provider->BorderForm->Updating = false;
          } else {
            // Extended borders were switched off during the flight (or are not wanted for
            // the state the form came back in): the form draws its whole frame itself again,
            // from an image made for it and in its full region.
            Provider->FreeBorderFormForOwnFrame();
            // Maximized, it lies where it lies maximized without one.
            Provider->FollowMaximizedBorders(true);
          }
        } else if (Provider->Composition && Provider->Form() && Provider->Form()->Menu()) {
          Provider->SkinData()->InvalidateCache();
        }
      }
      if (FormHandle) {
        // A translucent form lands at its own alpha, not opaque.
        if (Provider && Provider->Form()) RestoreFormLayering(Provider->Form());
        RedrawWindow(FormHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        // Painted: the picture goes behind the form before it goes.
        SetWindowPos(AnimForm->Handle(), FormHandle, 0, 0, 0, 0, kShowFlags);
      }
      ShowWindow(AnimForm->Handle(), SW_HIDE);
      Minimized = false;
      if (TacBorderForm* border = Provider ? Provider->BorderForm.get() : nullptr) {
        Provider->SkinData()->InvalidateCache();
        border->UpdateBorderWindow(true);
      }
      // The form that came back is the one the user works in.
      if (FormHandle && IsWindowEnabled(FormHandle) && IsWindowVisible(FormHandle)) {
        SetActiveWindow(FormHandle);
        if (IsWindowVisible(FormHandle) && IsWindowEnabled(FormHandle)) SetFocus(FormHandle);
      }
      if (Provider && (Provider->FormState() & psDisabled)) Provider->UpdateDisabledLook();
      if (gui::Application && gui::Application->OnRestore) gui::Application->OnRestore(gui::Application);
    }
  }
  busy_ = false;
}

bool StartMinimizeAnimation(TsSkinProvider* p) {
  if (!p || !p->Form() || !p->SkinData()) return false;
  TsSkinManager* m = p->SkinData()->GetSkinManager();
  if (!IsCompositionEnabled() && Globals().WinVersionFlag >= 6) return false;
  if (!m || !m->AnimEffects.Minimizing.Active || !m->Effects.AllowAnimation) {
    // The system minimizes; its task-bar pictures are asked for afresh.
    if (p->Form()->HandleAllocated()) {
      SetWindowIconicPreview(p->Form()->Handle(), true);
      InvalidateIconicBitmaps(p->Form()->Handle());
    }
    return false;
  }
  // A fading title button would stay behind on the screen.
  p->FreeTitleAnimations();
  if (p->FormState() & psMinimizing) return true;
  auto* t = p->MinTimer;
  // Minimized again while its image still flies back: the form has not come back, so there
  // is no new picture to take; the flight turns round.
  const bool reversal = t && (p->FormState() & psRestoring) && t->Minimized && t->Restore;
  p->SetFormState((p->FormState() | psMinimizing) & ~psRestoring);
  if (!t) p->MinTimer = t = new TacMinTimer(p);
  if (reversal) {
    p->PaintSuppressed = true;
    t->Reverse();
  } else {
    // A form minimized while inactive flies with its active title. Its picture is taken
    // while it still paints: with painting held, an MDI main form prints neither its frame
    // nor its MDI area.
    p->FormActive = 1;
    if (auto image = p->FormImageWithClient()) t->SavedImage = std::move(image);
    p->PaintSuppressed = true;
    if (p->DisabledForm && p->DisabledForm->HandleAllocated()) ShowWindow(p->DisabledForm->Handle(), SW_HIDE);
    t->Minimized = false;
    t->Init();
  }
  if (TacBorderForm* border = p->BorderForm.get(); border && border->Handle()) {
    // The flight shows the border window's image: the border window itself waits hidden.
    border->Updating = true;
    ShowWindow(border->Handle(), SW_HIDE);
  }
  HWND wnd = p->Form()->Handle();
  SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(wnd, 0, 0, LWA_ALPHA);
  // Without composition the transparent form reaches the screen only once drawn again.
  if (!IsCompositionEnabled()) Sleep(48);
  t->Step();
  if (t->StepCount > 1) t->SetEnabled(true);
  SetWindowIconicPreview(wnd, true);
  InvalidateIconicBitmaps(wnd);
  return true;
}

bool StartRestoreAnimation(TsSkinProvider* p) {
  TacMinTimer* t = p ? p->MinTimer : nullptr;
  if (!t || (p->FormState() & psRestoring)) return true;
  TsSkinManager* m = p->SkinData() ? p->SkinData()->GetSkinManager() : nullptr;
  // The flight back plays only where the flight down may: the manager's minimizing
  // animation and its animations on.
  if (!m || !m->AnimEffects.Minimizing.Active || !m->Effects.AllowAnimation) return true;
  p->SetFormState((p->FormState() & ~psMinimizing) | psRestoring);
  m->SetAppShowState(1);
  // A form that was maximized comes back without its border window when maximized forms
  // keep their own borders.
  if (m && m->Options.GetOption(2) && p->WasMaximized && p->BorderForm) p->BorderForm.reset();
  p->PaintSuppressed = true;
  p->AnimShown = false;
  p->FormActive = 1;
  t->TargetAlpha = FormAlpha(p->Form());
  t->PrepareRestore();
  if (p->BorderForm) p->BorderForm->Updating = true;  // shown again when the flight lands
  HWND wnd = p->Form()->Handle();
  SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(wnd, 0, 0, LWA_ALPHA);
  t->SetEnabled(true);
  SetWindowIconicPreview(wnd, false);
  return true;
}

// ---------------------------------------------------------------- blend on moving

namespace {

void TellGluedForms(TsSkinProvider* p, BYTE alpha) {
  for (gui::TCustomForm* f : SkinnedForms())
    if (f != p->Form() && f->HandleAllocated() && p->IsGluedTo(f) && IsWindowVisible(f->Handle()))
      SendMessageW(f->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_SETALPHA), alpha);
}
}  // namespace

TacMoveTimer::TacMoveTimer(TsSkinProvider* provider) : TacThreadedTimer(provider, true), Provider(provider) {
  SetInterval(12);
}

void TacMoveTimer::Step() {
  if (!Enabled() || !FormHandle) return;
  const BYTE a = BYTE(std::clamp(std::lround(CurAlpha), 0L, 255L));
  TacBorderForm* border = Provider ? Provider->BorderForm.get() : nullptr;
  if (border && border->Handle() && Provider->SkinData() && !Provider->SkinData()->CacheEmpty()) {
    // The border window carries the whole form while it is dragged.
    SetLayeredBitmap(border->Handle(), Provider->SkinData()->FCache.get(), a, nullptr);
    TellGluedForms(Provider, a);
    if (CurAlpha > TargetAlpha) CurAlpha = std::max(double(TargetAlpha), CurAlpha - BlendStep);
    return;
  }
  const LONG_PTR ex = GetWindowLongPtrW(FormHandle, GWL_EXSTYLE);
  if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(FormHandle, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(FormHandle, 0, a, LWA_ALPHA);
  SendMessageW(FormHandle, SM_ALPHACMD, MakeSkinCommand(AC_REPAINTED), a);
  if (Provider) TellGluedForms(Provider, a);
  if (CurAlpha > TargetAlpha) CurAlpha = std::max(double(TargetAlpha), CurAlpha - BlendStep);
}

void StartBlendMoving(TsSkinProvider* p, bool doMove) {
  if (!p || !p->Form() || !p->SkinData() || (p->FormState() & psBlendMoving)) return;
  p->MoveGluedForms(false);
  TsSkinManager* m = p->SkinData()->GetSkinManager();
  if (!m || !m->AnimEffects.BlendOnMoving.Active) return;
  HWND wnd = p->Form()->Handle();
  p->SetFormState(p->FormState() | psBlendMoving);
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_BLENDMOVING), 0);
  delete p->MoveTimer;
  auto* t = p->MoveTimer = new TacMoveTimer(p);
  t->FormHandle = wnd;
  // A translucent form fades from its own alpha.
  t->CurAlpha = FormAlpha(p->Form());
  t->TargetAlpha = p->AllowBlendOnMoving ? m->AnimEffects.BlendValue : 255;
  const int time = m->AnimEffects.BlendOnMoving.Time;
  t->BlendStep = time < 13 ? 255.0 - t->TargetAlpha : (255.0 - t->TargetAlpha) / (time / 12.0);
  if (TacBorderForm* border = p->BorderForm.get(); border && border->Handle()) {
    // The border window shows the whole form, client and all; the form itself goes clear
    // just below it, and the border window is what the mouse drags.
    SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_BORDERBLENDMOVING), 0);
    border->UpdateBorderWindow(false);
    border->Updating = true;
    HWND bw = border->Handle();
    SetWindowPos(wnd, bw, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
    SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(wnd, 0, 0, LWA_ALPHA);
    t->SetEnabled(true);
    if (doMove) {
      SendMessageW(bw, WM_SYSCOMMAND, 0xF012, 0);  // the border window's drag loop
      if (p->BorderForm) {
        p->BorderForm->TitleClipped = false;
        if (p->BorderForm->SavedTop < 0)
          SetWindowPos(bw, nullptr, p->BorderForm->SavedLeft, p->BorderForm->SavedTop, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      FinishBlendMoving(p);
    }
    return;
  }
  if (!p->Form()->AlphaBlend()) {
    // The form turns layered under a picture of itself, so that the change does not flash.
    std::unique_ptr<TacGlowForm> snapshot = CreateSnapshotForm(wnd, p);
    SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(wnd, 0, 255, LWA_ALPHA);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  }
  t->SetEnabled(true);
  if (doMove) {
    SendMessageW(wnd, WM_SYSCOMMAND, 0xF012, 0);  // the drag's own loop; returns when it ends
    FinishBlendMoving(p);
  }
}

namespace {
// The form comes back where its border window was dragged to, under it and opaque.
void FinishBorderBlendMoving(TsSkinProvider* p, TacBorderForm& border) {
  HWND wnd = p->Form()->Handle(), bw = border.Handle();
  const BYTE alpha = FormAlpha(p->Form());
  if (!p->SkinData()->CacheEmpty()) SetLayeredBitmap(bw, p->SkinData()->FCache.get(), alpha, nullptr);
  RECT br{};
  GetWindowRect(bw, &br);
  SetWindowPos(wnd, bw, br.left + border.OwnerOffsetX(), br.top + border.OwnerOffsetY(), 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE);
  p->SetFormState(p->FormState() & ~psBlendMoving);
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_FORMSTATECHANGED), 0);
  RestoreFormLayering(p->Form());
  p->SkinData()->InvalidateCache();
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  border.Updating = false;
  border.UpdateBorderWindow(true);
  TellGluedForms(p, 255);
  delete p->MoveTimer;
  p->MoveTimer = nullptr;
  // Dropped at the very top of the work area, a sizeable form with a maximize button fills it.
  POINT c{};
  GetCursorPos(&c);
  gui::TCustomForm* f = p->Form();
  if (c.y == GetWorkAreaAtPoint({c.x, c.y}).Top && f->BorderStyle == gui::TFormBorderStyle::bsSizeable &&
      (f->BorderIcons & gui::biMaximize))
    ShowWindow(wnd, SW_MAXIMIZE);
}
}  // namespace

void FinishBlendMoving(TsSkinProvider* p) {
  static bool finishing = false;
  if (!p || !p->Form() || finishing) return;
  finishing = true;
  HWND wnd = p->Form()->Handle();
  if (p->MoveTimer) p->MoveTimer->SetEnabled(false);
  if (TacBorderForm* border = p->BorderForm.get(); border && border->Handle()) {
    FinishBorderBlendMoving(p, *border);
    finishing = false;
    return;
  }
  if (p->Form()->AlphaBlend()) {
    // A translucent form stays layered, at its own alpha again.
    RestoreFormLayering(p->Form());
  } else {
    // Covered by its picture while it becomes a plain window again and repaints.
    std::unique_ptr<TacGlowForm> snapshot = CreateSnapshotForm(wnd, p);
    SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
    UpdateWindow(wnd);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  }
  p->SetFormState(p->FormState() & ~psBlendMoving);
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_REPAINTED), FormAlpha(p->Form()));
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_FORMSTATECHANGED), 0);
  TellGluedForms(p, 255);
  delete p->MoveTimer;
  p->MoveTimer = nullptr;
  finishing = false;
}

}  // namespace skin
