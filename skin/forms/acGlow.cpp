// Glow halos in borderless layered windows above their targets, kept in one process-wide
// list addressed by index.
#include "skin/forms/acGlow.h"

#include "skin/core/acControlPaint.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acThdTimer.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acTitleRules.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"

namespace skin {

// Builds a halo as a 32-bit picture of one skin mask and shows it in a click-through layered
// window. A show call finds the mask, appends an effect to the list and has it size, paint and
// place its window; the returned index is the handle for later calls. Hiding either starts a fade
// on the control's timer or empties the entry, whose destructor gives up the window. Such a window
// is freed at once or parked until the next show or clear. The flag below is raised while windows
// are hidden or freed, and stops a clear from running inside that work.
bool GlowWindowsClosing = false;

namespace {
// Released glow windows: hidden at once, freed by the next glow operation, so that none is
// destroyed from inside its own message handling.
std::vector<std::unique_ptr<TacGlowForm>>& Released() {
  static std::vector<std::unique_ptr<TacGlowForm>> forms;
  return forms;
}
// Destroying a window sends messages, so the flag stays up around the clear; a ClearGlowEffects
// call arriving meanwhile returns at once.
void FreeReleased() {
  GlowWindowsClosing = true;
  Released().clear();
  GlowWindowsClosing = false;
}
// The form goes at once while its manager or the application ends.
void DisposeGlowForm(std::unique_ptr<TacGlowForm> form, TsSkinManager* manager) {
  if (!form) return;
  GlowWindowsClosing = true;
  // A missing application object counts as an ending one: the form is then freed here instead of
  // waiting in the released list.
  const bool now = (manager && manager->IsDestroying()) || !gui::Application || gui::Application->Terminated();
  if (now) {
    form.reset();
  } else {
    if (form->HandleAllocated()) ShowWindow(form->Handle(), SW_HIDE);
    Released().push_back(std::move(form));
  }
  GlowWindowsClosing = false;
}
}  // namespace

TacGlowEffect::~TacGlowEffect() {
  ReleaseWindow();
  FGlowBmp.reset();
}

// The form may outlive this effect in the released list, while the installed procedure captures
// this effect. The saved procedure must therefore go back before the form is handed over. The move
// leaves FGlowForm null, so a second call does nothing.
void TacGlowEffect::ReleaseWindow() {
  if (!FGlowForm) return;
  FGlowForm->WindowProc = FSavedWndProc;
  DisposeGlowForm(std::move(FGlowForm), FOwnerManager);
}

// HTTRANSPARENT passes the hit test on to the window beneath; every other message goes to the
// form's own procedure.
void TacGlowEffect::GlowWndProc(gui::TMessage& m) {
  if (m.Msg == WM_NCHITTEST) {
    m.Result = HTTRANSPARENT;
    return;
  }
  if (FSavedWndProc) FSavedWndProc(m);
}

// Sizes below 1 are raised to 1. Without an owner, a scaled skin or a mask within its range, the
// new bitmap stays unpainted.
void TacGlowEffect::CreateGlowBitmap(int32_t w, int32_t h) {
  FGlowBmp = NewBitmap32(std::max(w, 1), std::max(h, 1));
  if (FMaskIndex < 0 || !FOwnerData) return;
  TacSkinData* sd = FOwnerData->GetScaledSkin();
  if (!sd || size_t(FMaskIndex) >= sd->Masks.size()) return;
  TSkinOnBitmap skin(FOwnerManager, sd, *FGlowBmp);
  TBitmap32 px = Pixels32(*FGlowBmp);
  // GDI may still hold batched drawing, which must be finished before the pixels are written
  // directly.
  GdiFlush();
  TacBackgroundCache empty;  // not ready: the element's corners take no background
  DrawSkinMask(px, px.Bounds(), empty, sd->Masks[size_t(FMaskIndex)], skin.Source.Master, 0, false);
  uint32_t tone = clNone;
  if (HWND target = FOwnerData->GetWndHandle()) {
    TacCommandRecord held(&tone);
    // SendMessageW returns only after the target has handled the command, so it can write into the
    // local tone. Without a target or an answer the tone stays clNone.
    SendMessageW(target, SM_ALPHACMD, MakeSkinCommand(AC_GETGLOWTONE), LPARAM(&tone));
  }
  ApplyColorEffects(*FGlowBmp, *FOwnerData, tone, 0);
}

// Does nothing if the effect already has a form. The mask's borders and the margin give the place,
// and the bitmap takes that same size, so picture and window match.
void TacGlowEffect::CreateGlowWindow(const gui::TRect& r, uint8_t alpha, HWND wnd) {
  if (FGlowForm) return;
  FGlowForm = std::make_unique<TacGlowForm>(nullptr);
  FSavedWndProc = FGlowForm->WindowProc;
  FGlowForm->WindowProc = [this](gui::TMessage& m) { GlowWndProc(m); };
  TacRect borders;
  if (FOwnerData && FMaskIndex >= 0)
    if (TacSkinData* sd = FOwnerData->GetScaledSkin(); sd && size_t(FMaskIndex) < sd->Masks.size()) {
      const TsMaskData& e = sd->Masks[size_t(FMaskIndex)];
      borders = {e.BorderLeft, e.BorderTop, e.BorderRight, e.BorderBottom};
    }
  const TacPlace place = GlowWindowPlace({r.Left, r.Top, r.Right, r.Bottom}, borders, FGlowMargin);
  CreateGlowBitmap(place.Width, place.Height);
  FGlowForm->SetBounds(place.Left, place.Top, place.Width, place.Height);
  // Just above the host: after the window above it, or on top of every ordinary window when
  // nothing lies above it (ordered after the host itself, it would lie under the host).
  HWND after = HWND_TOPMOST;
  // A topmost host, a missing host or a missing owner keeps HWND_TOPMOST; only an ordinary host is
  // looked up in the window order.
  if (wnd && !(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) && FOwnerData) {
    after = GetWindow(wnd, GW_HWNDPREV);
    if (!after) after = HWND_TOP;
  }
  FGlowForm->HandleNeeded();
  HWND h = FGlowForm->HandleAllocated() ? FGlowForm->Handle() : nullptr;
  if (!h) return;
  // The layered style has to be set before the image is given, since only a layered window accepts
  // one. The order above the host is set last, once the picture is in place.
  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TRANSPARENT);
  SetWindowPos(h, nullptr, place.Left, place.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateLayeredImage(h, *FGlowBmp, alpha);
  SetWindowPos(h, after, place.Left, place.Top, 0, 0, 0x659);
}

// Gives nullptr for -1, for an index past the end and for an entry already hidden, so callers need
// just one test.
TacGlowEffect* TacGlowEffectList::Effect(int id) const {
  return id >= 0 && size_t(id) < Effects.size() ? Effects[size_t(id)].get() : nullptr;
}

// New effects go at the end and never reuse an emptied entry: with three entries, the second
// hidden, the next index is 3. The raw pointer stays good after the move, which transfers
// ownership but not the object.
int TacGlowEffectList::Add(std::unique_ptr<TacGlowEffect> e, const gui::TRect& rect, int margin, int32_t mask,
                           uint8_t alpha, HWND wnd) {
  FreeReleased();
  TacGlowEffect* g = e.get();
  Effects.push_back(std::move(e));
  g->FGlowMargin = margin;
  g->FMaskIndex = mask;
  g->CreateGlowWindow(rect, alpha, wnd);
  return int(Effects.size()) - 1;
}

int TacGlowEffectList::ShowGlowEffect(const gui::TRect& rect, const std::string& section, const std::string& image,
                                      TsCommonData* data, HWND wnd, uint8_t alpha, int margin) {
  // No halo is started while a window of this thread holds the mouse capture; -1 tells the caller
  // that nothing was shown.
  if (!LayeredWindowsAvailable() || !data || GetCapture()) return -1;
  TsSkinManager* m = data->GetSkinManager();
  TacSkinData* sd = data->GetScaledSkin();
  if (!m || !sd) return -1;
  const std::string name = image + "0";
  // An empty section means the control's own skin section, by its index; otherwise the section is
  // searched by name.
  const int32_t mask =
      section.empty() ? m->GetMaskIndex(data->FSkinIndex, name, sd) : m->FindMaskIndex(section, name, sd);
  if (mask < 0) return -1;
  auto e = std::make_unique<TacGlowEffect>();
  e->FOwnerData = data;
  e->FOwnerManager = m;
  return Add(std::move(e), rect, margin, mask, alpha, wnd);
}

int TacGlowEffectList::ShowGlowEffectByMask(const gui::TRect& rect, const std::vector<int32_t>& maskIndexes,
                                            int margin, uint8_t alpha, HWND wnd, TsCommonData* data) {
  if (!LayeredWindowsAvailable() || !data || GetCapture()) return -1;
  if (maskIndexes.empty() || maskIndexes[0] < 0) return -1;
  auto e = std::make_unique<TacGlowEffect>();
  e->FOwnerData = data;
  e->FOwnerManager = data->GetSkinManager();
  return Add(std::move(e), rect, margin, maskIndexes[0], alpha, wnd);
}

// Removing at once empties the entry and sets the caller's index to -1. The fading route returns
// with both unchanged, as the halo is still on screen. A timer busy with another animation is not
// borrowed for a fade: the halo then goes at once and that animation is stopped.
void TacGlowEffectList::HideGlowEffect(int& glowID, bool animate) {
  TacGlowEffect* e = Effect(glowID);
  if (!e) return;
  TsCommonData* data = e->FOwnerData;
  TsSkinManager* m = data ? data->GetSkinManager() : nullptr;
  const bool terminating = gui::Application && gui::Application->Terminated();
  if (animate && m && m->Effects.AllowAnimation && !terminating && data->FControl &&
      (!data->FAnimTimer || data->FAnimTimer->FGlowOnly)) {
    // The halo fades out on the control's timer, which hides it at its last step; a fade
    // towards normal that already runs is left to do so.
    const bool fresh = !data->FAnimTimer;
    const int start = InitAnimTimer(data->FAnimTimer, data->FControl, 1);
    TacThreadedTimer* t = data->FAnimTimer;
    t->FGlowOnly = 1;
    if (fresh) t->FAlpha = 255;  // the halo is seen at full strength: it fades from there
    if (t->FAnimKind != 0) {
      t->StartAnimation(data, start, GlowFadeStep, 0, false);
      t->Step();
    }
    return;
  }
  // This destroys the effect, so only the data pointer copied earlier may be used below.
  Effects[size_t(glowID)].reset();
  glowID = -1;
  if (data && data->FAnimTimer) data->StopAnimation();
}

// Shows the bitmap already painted at a new strength, without drawing the mask again; an unknown
// index or a missing window is ignored.
void TacGlowEffectList::SetGlowEffectAlpha(int glowID, uint8_t alpha) {
  TacGlowEffect* e = Effect(glowID);
  if (!e || !e->FGlowForm || !e->FGlowBmp || !e->FGlowForm->HandleAllocated()) return;
  SetLayeredBitmap(e->FGlowForm->Handle(), e->FGlowBmp.get(), alpha, nullptr);
}

// With destroyWindows the forms are freed inside the loop; otherwise they pass through the
// effect's destructor and any parked ones are freed by the last call.
void TacGlowEffectList::ClearGlowEffects(bool destroyWindows) {
  if (GlowWindowsClosing) return;
  for (auto& e : Effects) {
    if (!e) continue;
    if (destroyWindows && e->FGlowForm) {
      e->FGlowForm->WindowProc = e->FSavedWndProc;
      GlowWindowsClosing = true;
      e->FGlowForm.reset();
      GlowWindowsClosing = false;
    }
    // The list is emptied below and numbering restarts at 0, so an index kept by a control could
    // later name another's halo.
    if (e->FOwnerData) e->FOwnerData->FGlowID = -1;
    e.reset();
  }
  Effects.clear();
  FreeReleased();
}

// Registration is tested on each call and leaves an interface set by someone else in place.
TacGlowEffectList& GlowEffectList() {
  static TacGlowEffectList list;
  if (!GlowEffects()) SetGlowEffects(&list);
  return list;
}

int ShowGlowEffectByMask(const gui::TRect& rect, const std::vector<int32_t>& maskIndexes, int margin, uint8_t alpha,
                         HWND wnd, TsCommonData* data) {
  return GlowEffectList().ShowGlowEffectByMask(rect, maskIndexes, margin, alpha, wnd, data);
}
void SetGlowEffectAlpha(int glowID, uint8_t alpha) { GlowEffectList().SetGlowEffectAlpha(glowID, alpha); }
void ClearGlowEffects(bool destroyWindows) { GlowEffectList().ClearGlowEffects(destroyWindows); }

}  // namespace skin
