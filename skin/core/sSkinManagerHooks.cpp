// The skin manager's work towards the windows of the program: a skin applied to, removed
// from and repainted in every form, the outside editor's live preview, the application
// window's messages and the window-creation hook.
#include "skin/core/sSkinManagerHooks.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "gui/Forms.h"
#include "rtl/FirstFailure.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinChangeAnim.h"
#include "skin/core/acSysColors.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/core/sCommonData.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acPictureCache.h"

namespace skin {

namespace {

HHOOK g_cbtHook = nullptr;
bool g_copyDataBusy = false;
// How long an ending program waits at most for a skin change's animation beyond its time.
constexpr unsigned kSkinChangeWaitMs = 500;

LRESULT CALLBACK PassOnCBT(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(g_cbtHook, code, wParam, lParam);
}

void SendToAllForms(TsSkinManager* manager, WORD command) {
  // Whatever the windows are told (a new skin, a refresh after changed options or scale,
  // the skin's removal), the pictures the hooks keep were painted before it.
  ForgetPictures();
  gui::TMessage m{SM_ALPHACMD, MakeSkinCommand(command), LPARAM(manager), 0};
  TSkinCommandRound round;
  BroadcastToAllForms(m);
}

void RedrawHookedWindows() {
  std::vector<HWND> windows;
  for (const auto& w : HookedWindows())
    if (w) windows.push_back(w->Window());
  for (HWND wnd : windows)
    if (IsWindow(wnd) && IsWindowVisible(wnd))
      RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

// The skinned forms of the manager that are on screen, with their providers.
std::vector<std::pair<gui::TCustomForm*, TacAnimatedForm*>> SkinnedFormsOf(TsSkinManager* manager) {
  std::vector<std::pair<gui::TCustomForm*, TacAnimatedForm*>> found;
  for (gui::TCustomForm* form : SkinnedForms()) {
    if (form->WindowState == gui::TWindowState::wsMinimized || form->FormStyle == gui::TFormStyle::fsMDIChild ||
        form->Parent() || !form->HandleAllocated() || !form->Visible())
      continue;
    TacAnimatedForm* provider = GetAnimatedForm(form->Handle());
    if (provider && provider->SkinManager() == manager) found.emplace_back(form, provider);
  }
  return found;
}

// The skinned forms held still while the windows take a new skin, so that the change shows
// in one step.
void FreezeSkinnedForms(TsSkinManager* manager) {
  if (gui::Application && IsIconic(gui::Application->Handle())) return;
  if (manager->IsDefault() && manager->AnimEffects.SkinChanging.Active) SkinChangeAnimating = true;
  for (auto [form, provider] : SkinnedFormsOf(manager)) {
    provider->ChangingSkin = true;
    provider->Frozen = true;
    // The border window goes on showing the form as it was until the change is shown.
    provider->ShowKeptBorderImage(FormAlpha(form));
    if (form->BorderStyle != gui::TFormBorderStyle::bsNone) form->Perform(WM_SETREDRAW, 0, 0);
  }
}

// The title height a maximized form with a border window was last laid out for.
int32_t g_lastMaximizedTitleHeight = -1;

// A maximized form whose provider now draws another title height is maximized again, out
// of sight, so that its client area follows; the window active before stays active.
void RemaximizeForNewTitle(gui::TCustomForm* form, TacAnimatedForm* provider) {
  HWND wnd = form->Handle();
  if (!IsZoomed(wnd) || !provider->HasBorderWindow()) return;
  const int32_t height = provider->CurrentTitleHeight();
  if (height == g_lastMaximizedTitleHeight) return;
  g_lastMaximizedTitleHeight = height;
  HWND active = GetActiveWindow();
  const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
  SetWindowLongPtrW(wnd, GWL_STYLE, style & ~LONG_PTR(WS_VISIBLE));
  ShowWindow(wnd, SW_SHOWMAXIMIZED);
  SetWindowLongPtrW(wnd, GWL_STYLE, style);
  if (active && IsWindow(active)) SetActiveWindow(active);
}

}  // namespace

void PrepareBorderImages(TsSkinManager* manager) {
  if ((gui::Application && IsIconic(gui::Application->Handle())) || manager->Loading() || manager->Designing()) return;
  if (manager->IsDefault() && manager->AnimEffects.SkinChanging.Active) SkinChangeAnimating = true;
  for (auto [form, provider] : SkinnedFormsOf(manager)) {
    provider->KeepBorderImage();
    provider->ChangingSkin = true;
  }
}

void EndBorderImages(TsSkinManager* manager) {
  // No change is shown any more: a refused one never gets to the unfreeze that clears it.
  if (manager->IsDefault()) SkinChangeAnimating = false;
  // By window: a border window's update may reach handlers that free forms.
  std::vector<HWND> windows;
  for (gui::TCustomForm* form : SkinnedForms())
    if (form->HandleAllocated()) windows.push_back(form->Handle());
  for (HWND wnd : windows) {
    TacAnimatedForm* provider = IsWindow(wnd) ? GetAnimatedForm(wnd) : nullptr;
    if (!provider || provider->SkinManager() != manager || !provider->PaintingForSkinChange()) continue;
    provider->EndPaintingForSkinChange();
    provider->ChangingSkin = false;
    provider->TakeKeptBorderImage();
    provider->RefreshBorderWindow();
  }
}

TsSkinManager::TChangeRound::TChangeRound(TsSkinManager& manager)
    : manager_(manager), failures_(std::uncaught_exceptions()) {
  ++manager_.changeRounds_;
}

TsSkinManager::TChangeRound::~TChangeRound() noexcept(false) {
  if (--manager_.changeRounds_ > 0) return;
  // By window: what a form does may reach handlers that free forms.
  std::vector<HWND> windows;
  for (gui::TCustomForm* form : SkinnedForms())
    if (form->HandleAllocated()) windows.push_back(form->Handle());
  const bool failing = std::uncaught_exceptions() > failures_;
  // A form whose veil fails to take its picture keeps the others from nothing: each form
  // ends its change, then the first failure goes on (the change's own when it failed).
  rtl::TFirstFailure failure;
  for (HWND wnd : windows) {
    TacAnimatedForm* provider = IsWindow(wnd) ? GetAnimatedForm(wnd) : nullptr;
    if (!provider || provider->SkinManager() != &manager_) continue;
    failure.Run([provider] { provider->ChangeOver(); });
  }
  if (!failing) failure.PassOn();
}

namespace {

void ChangeStep(const char* name) {
  if (TsSkinManager::OnChangeStep) TsSkinManager::OnChangeStep(name);
}

// One frozen form shows its new look: through the skin-change animation when asked for.
void UnfreezeForm(TsSkinManager* manager, gui::TCustomForm* form, TacAnimatedForm* provider, bool animate) {
  ChangeStep("unfreeze frame");
  provider->ChangingSkin = false;
  if (animate) {
    const TacFormAnimation& change = manager->AnimEffects.SkinChanging;
    if (change.Active) {
      if (provider->DrawsNonClientArea())
        SkinChangeAnimation(form, change.Time, FormAlpha(form), change.Mode == TacAnimType::atAero ? 1 : 0);
      else
        SkinChangeAnimation(form, 0, 255, 0);
    }
    // The border window follows the form again.
    provider->EndPaintingForSkinChange();
    RemaximizeForNewTitle(form, provider);
    if (provider->DrawsNonClientArea()) {
      // The new skin's corners and frame.
      provider->RecomputeRegionAndFrame(!CompositionEnabledProc());
    }
    {
      // One repaint of the whole form: each parent tells its children what lies behind
      // them once.
      ChangeStep("unfreeze repaint");
      TBackgroundRound round;
      TInputRound reads;
      RedrawWindow(form->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
    ChangeStep("unfreeze border");
    if (provider->DrawsNonClientArea()) provider->RefreshBorderWindow();
  } else {
    provider->EndPaintingForSkinChange();
    form->Perform(WM_SETREDRAW, 1, 0);
  }
}

// The frozen forms show their new look. One form's failure leaves no other form held:
// each is let go, then the first failure goes on.
void UnfreezeSkinnedForms(TsSkinManager* manager, bool animate) {
  if (gui::Application && IsIconic(gui::Application->Handle())) return;
  if (manager->IsDefault()) SkinChangeAnimating = false;
  const auto forms = SkinnedFormsOf(manager);
  for (auto [form, provider] : forms)
    if (provider->Frozen) form->Perform(WM_SETREDRAW, 1, 0);
  rtl::TFirstFailure failure;
  for (auto [form, provider] : forms) {
    if (!provider->Frozen) continue;
    failure.Run([&, form = form, provider = provider] { UnfreezeForm(manager, form, provider, animate); });
    provider->Frozen = false;
  }
  failure.PassOn();
}

// The program ends and hides its application window: the main form disappears with its
// hide animation, the frames played at once (no message loop ticks any more).
void HideMainFormAnimated(TsSkinManager* manager) {
  const TacFormAnimation& hide = manager->AnimEffects.FormHide;
  if (!LayeredWindowsAvailable() || !hide.Active || !manager->Effects.AllowAnimation || hide.Time == 0) return;
  gui::TApplication* app = gui::Application;
  if (!app || IsIconic(app->Handle()) || !app->Terminated()) return;
  gui::TCustomForm* main = app->MainForm();
  if (!main || !main->HandleAllocated() || !IsWindowVisible(main->Handle())) return;
  TacAnimatedForm* provider = GetAnimatedForm(main->Handle());
  if (!provider || !provider->DrawsNonClientArea() || !manager->Options.GetOption(6) || provider->Animating ||
      !provider->AllowsAnimation())
    return;
  provider->Animating = true;
  provider->HiddenByAnimation = true;
  UpdateWindow(main->Handle());
  // A timer of its own: an earlier hide ends on the old one.
  HideTimer = nullptr;
  AnimHideForm(provider, hide.Time, hide.Mode);
  // The mark of a skin change is cleared on this thread, so it can only clear while
  // messages are handled here, and the program must end even if it never does.
  WaitWhilePumping([] { return SkinChangeAnimating; }, kSkinChangeWaitMs + manager->AnimEffects.SkinChanging.Time);
}

// The system's own minimize and restore animation is held off while the program minimizes
// or restores its application window: the forms animate themselves, or not at all.
template <class F>
void WithoutSystemAnimation(F work) {
  const bool on = MinimizeAnimationOn();
  if (on) SetMinimizeAnimation(false);
  work();
  if (on) SetMinimizeAnimation(true);
}

// The main form's provider while the main form is on screen; nullptr otherwise.
TacAnimatedForm* ShownMainFormProvider(gui::TCustomForm*& main) {
  main = gui::Application ? gui::Application->MainForm() : nullptr;
  if (!main || !main->Visible() || !main->HandleAllocated()) return nullptr;
  return GetAnimatedForm(main->Handle());
}

// SC_MINIMIZE to the application window: the main form shrinks into the task bar by its
// provider's animation, or the application minimizes here without the system's. True when
// the command was carried out here.
bool MinimizeApplication(TsSkinManager* manager) {
  gui::TApplication* app = gui::Application;
  gui::TCustomForm* main = nullptr;
  if (!app || IsIconic(app->Handle())) return false;
  TacAnimatedForm* provider = ShownMainFormProvider(main);
  if (!provider || !IsWindowVisible(main->Handle())) return false;
  if (!manager->AnimEffects.Minimizing.Active || !manager->Effects.AllowAnimation) {
    provider->DropBorderWindow();
    return false;
  }
  if (!provider->DrawsNonClientArea() || !manager->Options.GetOption(6)) return false;
  provider->Animating = true;
  const bool started = provider->AnimateMinimize();
  bool handled = false;
  if (!CompositionEnabledProc()) {
    handled = true;
    WithoutSystemAnimation([app] { app->Minimize(); });
  }
  if (!started) {
    if (provider->HasBorderWindow() && !provider->InOwnMinimize()) provider->DropBorderWindow();
    // No animation runs that would end the mark: it would hold off every later one.
    provider->Animating = false;
  }
  return handled;
}

// SC_RESTORE to the application window: the forms come back without the system's
// animation. True when the command was carried out here.
bool RestoreApplication(TsSkinManager* manager) {
  gui::TApplication* app = gui::Application;
  if (!app) return false;
  gui::TCustomForm* main = nullptr;
  const bool composition = CompositionEnabledProc();
  if (TacAnimatedForm* provider = ShownMainFormProvider(main)) {
    provider->HiddenByAnimation = false;
    provider->BeforeApplicationRestore();
    WithoutSystemAnimation([app] { app->Restore(); });
    HWND wnd = main->Handle();
    if (composition) {
      RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
      if (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) {
        provider->MarkForRepaint();
        SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
      }
    }
    return false;
  }
  if (manager->AnimEffects.Minimizing.Active && manager->Effects.AllowAnimation && main && main->Visible() &&
      !composition) {
    WithoutSystemAnimation([app] { app->Restore(); });
    return true;
  }
  if (!composition) return false;
  WithoutSystemAnimation([app] { app->Restore(); });
  if (main && main->HandleAllocated()) {
    if (!IsWindowVisible(main->Handle())) main->Show();
    RedrawWindow(main->Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return true;
}

}  // namespace

TCBTHookProc CBTHookProc = &PassOnCBT;
void (*CBTHookRemoved)() = nullptr;
bool (*AttachWindowSkin)(HWND) = nullptr;
bool (*MenuBorderRequest)(TsSkinManager*, UINT, LPARAM) = nullptr;
HHOOK CBTHookHandle() { return g_cbtHook; }

// ---------------------------------------------------------------- apply, remove, repaint

void TsSkinManager::ApplySkin(bool animate) {
  if (Loading()) return;
  TChangeRound round(*this);
  state_ |= msApplying;
  // The halos were painted from the skin the windows give up now.
  if (IsDefault()) ClearAllGlowEffects(false);
  const bool frozen = !Designing() && animate;
  if (OnChangeStep) OnChangeStep("freeze");
  if (frozen) FreezeSkinnedForms(this);
  if (OnChangeStep) OnChangeStep("applying");
  // A failing handler passes on, but the forms get their redrawing back and the manager is
  // not left marked as applying.
  auto giveBack = [&] {
    if (OnChangeStep) OnChangeStep("unfreeze");
    if (frozen) UnfreezeSkinnedForms(this, !externalUpdate_);
    state_ &= uint8_t(~msApplying);
  };
  try {
    if (OnSkinApplying) OnSkinApplying(this);
  } catch (...) {
    giveBack();
    throw;
  }
  commonInfo_.Loaded = false;
  // The character lists' glyphs take their colours from the skin: drawn again at their
  // next use.
  ForEachImageList([](TacImageList& list) {
    if (auto* chars = dynamic_cast<TsCharImageList*>(&list)) chars->ClearItemCache();
  });
  if (OnChangeStep) OnChangeStep("new skin");
  SendToAllForms(this, AC_SETNEWSKIN);
  TacSkinData* first = SkinDataOfStep(0);
  commonInfo_.Loaded = first && !first->Sections.empty();
  if (IsDefault() && !hookInstalled_) InstallWindowHook();
  if (Fonts.MainMode() == TacFontMode::fmFromSkin)
    SetMainFont(commonInfo_.MainFont.empty() ? GetDefaultFontName() : commonInfo_.MainFont, false);
  if (OnChangeStep) OnChangeStep("refresh");
  if (animate) RepaintAll(false);
  // Frozen above, so the forms get their redrawing back here: a freeze always ends.
  giveBack();
}

void TsSkinManager::RemoveSkin() {
  state_ |= msRemoving;
  // A failing font handler passes on to the caller, but only once the windows are given
  // back their own look and the removal is no longer marked as running.
  std::exception_ptr passOn;
  if (Fonts.MainMode() == TacFontMode::fmFromSkin && !(gui::Application && gui::Application->Terminated())) {
    try {
      SetMainFont(GetDefaultFontName(), false);
    } catch (...) {
      passOn = std::current_exception();
    }
  }
  ClearAllGlowEffects(false);
  RemoveWindowHook();
  FreeSkinData();
  SendToAllForms(this, AC_REMOVESKIN);
  RestoreClassBrushesOf(brushes_);
  master_.reset();
  state_ &= uint8_t(~msRemoving);
  if (passOn) std::rethrow_exception(passOn);
}

void TsSkinManager::GiveWindowsBack() {
  std::vector<gui::TCustomForm*> own;
  for (gui::TCustomForm* f : SkinnedForms())
    if (auto* d = f->HandleAllocated() ? reinterpret_cast<TsCommonData*>(SendSkinCommand(f->Handle(), AC_GETSKINDATA))
                                       : nullptr;
        d && d->SkinManagerStored() && d->GetSkinManager() == this)
      own.push_back(f);
  RemoveSkin();
  TsSkinManager* d = DefaultManager();
  if (!d || d == this || !d->Active() || !d->IsSkinLoaded()) return;
  for (WORD command : {AC_SETNEWSKIN, AC_REFRESH})
    for (gui::TCustomForm* f : own) {
      const auto& forms = SkinnedForms();
      if (std::find(forms.begin(), forms.end(), f) == forms.end() || !f->HandleAllocated()) continue;
      gui::TMessage m{SM_ALPHACMD, MakeSkinCommand(command), LPARAM(d), 0};
      SendMessageW(f->Handle(), m.Msg, m.WParam, m.LParam);
      BroadcastMessage(f, m);
    }
}

void TsSkinManager::RepaintAll(bool animate) {
  TChangeRound round(*this);
  if (!Designing()) SendToAllForms(this, AC_STOPFADING);
  if (Loading()) {
    SendToAllForms(this, AC_REFRESH);
  } else {
    if (animate) FreezeSkinnedForms(this);
    {
      // The controls redraw themselves one by one: the focus and the mouse are read once.
      TInputRound reads;
      SendToAllForms(this, AC_REFRESH);
    }
    if (animate) UnfreezeSkinnedForms(this, !externalUpdate_);
  }
  RedrawHookedWindows();
}

void TsSkinManager::ApplySkinUnanimated(bool animate, bool animated) {
  // The change animation is held off for this one update unless asked for; the setting
  // itself is the program's and is always given back.
  const bool wasActive = AnimEffects.SkinChanging.Active;
  if (!animated) AnimEffects.SkinChanging.Active = false;
  try {
    UpdateSkin(animate);
  } catch (...) {
    AnimEffects.SkinChanging.Active = wasActive;
    throw;
  }
  AnimEffects.SkinChanging.Active = wasActive;
}

void TsSkinManager::EndExternalUpdate(bool animate, bool withSkinChangeAnimation) {
  externalUpdate_ = false;
  ApplySkinUnanimated(animate, withSkinChangeAnimation);
  if (OnAfterChange) OnAfterChange(this);
}

// ---------------------------------------------------------------- main font

void TsSkinManager::SetMainFont(const std::string& fontName, bool freeze) {
  if (Designing() || fontName == lastMainFont_) return;
  TChangeRound round(*this);
  state_ |= msMainFontChanging;
  if (freeze) FreezeSkinnedForms(this);
  requestedMainFont_ = fontName;
  // A failing handler passes on once the forms have their redrawing back and the change is
  // no longer marked as running.
  auto giveBack = [&] {
    if (freeze) UnfreezeSkinnedForms(this, !externalUpdate_);
    state_ &= uint8_t(~msMainFontChanging);
  };
  try {
    if (OnMainFontChanging) OnMainFontChanging(this);
    GetDefaultFontName();
    SendToAllForms(this, AC_FONTSCHANGED);
    const std::string oldName = lastMainFont_;
    if (OnFontChanged) OnFontChanged(this, oldName, fontName);
  } catch (...) {
    giveBack();
    throw;
  }
  lastMainFont_ = fontName;
  giveBack();
}

const std::string& TsSkinManager::GetDefaultFontName() {
  if (defaultFontName_.empty()) {
    gui::TCustomForm* main = gui::Application ? gui::Application->MainForm() : nullptr;
    defaultFontName_ = main ? main->Font().Name() : "Tahoma";
    lastMainFont_ = defaultFontName_;
  }
  return defaultFontName_;
}

bool TsSkinManager::ApplyMainFont(gui::TControl* control) {
  const std::string name = IsSkinLoaded() ? requestedMainFont_ : GetDefaultFontName();
  if (!control || (control->Parent() && control->ParentFont())) return false;
  const std::string& current = control->Font().Name();
  if (current != lastMainFont_ && current != GetDefaultFontName()) return false;
  auto* windowed = dynamic_cast<gui::TWinControl*>(control);
  if (windowed ? !windowed->HandleAllocated() : !control->Parent()) return false;
  // No main font asked for yet: the control keeps its own rather than one without a name.
  if (name.empty()) return false;
  control->Font().SetName(name);
  return true;
}

void TacFonts::SetMainFont(const std::string& v) {
  if (v == mainFont_) return;
  mainFont_ = v;
  if (!owner_->Loading() && mainMode_ == TacFontMode::fmCustom) owner_->SetMainFont(v, true);
}

std::string TsSkinManager::ModeFontName() const {
  switch (Fonts.MainMode()) {
    case TacFontMode::fmFromSkin: return commonInfo_.MainFont;
    case TacFontMode::fmCustom: return Fonts.MainFont();
    case TacFontMode::fmDefault: break;
  }
  return {};
}

void TacFonts::SetMainMode(TacFontMode v) {
  if (v == mainMode_) return;
  mainMode_ = v;
  if (owner_->Loading()) return;
  switch (v) {
    case TacFontMode::fmDefault: owner_->SetMainFont(owner_->GetDefaultFontName(), true); break;
    case TacFontMode::fmFromSkin: {
      const std::string& skinFont = owner_->CommonInfo().MainFont;
      owner_->SetMainFont(skinFont.empty() ? owner_->GetDefaultFontName() : skinFont, true);
      break;
    }
    // No custom name yet: the controls keep the default font rather than a nameless one.
    case TacFontMode::fmCustom: owner_->SetMainFont(mainFont_.empty() ? owner_->GetDefaultFontName() : mainFont_, true); break;
  }
}

// ---------------------------------------------------------------- scale

void TsSkinManager::ScaleForm(gui::TWinControl* form, int32_t currentPPI, int32_t newPPI) {
  if (!form) return;
  const bool vcl = Options.ScaleMode() == TacScaleMode::smVCL;
  auto* customForm = dynamic_cast<gui::TCustomForm*>(form);
  if (customForm) customForm->Scaled = vcl;
  if (vcl && (newPPI == 0 || newPPI == currentPPI)) return;
  GetDefaultFontName();
  auto command = [form](WORD cmd, LPARAM value) { return form->Perform(SM_ALPHACMD, MakeSkinCommand(cmd), value); };
  int32_t from = currentPPI;
  if (newPPI == 0) {
    from = int32_t(command(AC_GETSCALE, 1));
    // A form whose provider does not scale it answers -1: it is left as it is in every mode
    // (a custom PPI too), never scaled from a PPI it does not have.
    if (from < 0) return;
    if (from == 0) from = 96;
  }
  int32_t to = newPPI;
  if (newPPI == 0) {
    if (Options.ScaleMode() == TacScaleMode::smCustomPPI) {
      to = Options.PixelsPerInch();
    } else {
      const int step = GetScaleStep();
      to = ScalePPI[size_t(std::clamp(step, 0, kScaleStepCount - 1))];
    }
  }
  if (to == from || to == 0) return;
  state_ |= msFormScaling;
  const bool allowAnimation = Effects.AllowAnimation;
  Effects.AllowAnimation = false;
  int clientWidth = MulDiv(form->ClientWidth(), to, from), clientHeight = MulDiv(form->ClientHeight(), to, from);
  const gui::TRect oldBounds = form->BoundsRect();
  try {
    form->DisableAlign();
    if (customForm) {
      // The smallest size is scaled here, with the limits' own reaction detached so that the
      // form is not resized on the way; the form's own rescaling scales the largest.
      gui::TSizeConstraints& limits = customForm->Constraints;
      rtl::TNotifyEvent onChange;
      std::swap(onChange, limits.OnChange);
      limits.SetMinHeight(MulDiv(limits.MinHeight(), to, from));
      limits.SetMinWidth(MulDiv(limits.MinWidth(), to, from));
      const int minWidth = limits.MinWidth(), minHeight = limits.MinHeight();
      std::swap(onChange, limits.OnChange);
      customForm->ChangeScale(to, from);
      // The form's own rescaling follows its size over the changes: one the screen held
      // smaller at the last scale, or rounded on the way, does not drift.
      clientWidth = customForm->ScaledClientSize().cx;
      clientHeight = customForm->ScaledClientSize().cy;
      std::swap(onChange, limits.OnChange);
      limits.SetMinWidth(minWidth);
      limits.SetMinHeight(minHeight);
      std::swap(onChange, limits.OnChange);
      // A form stays where it was on the screen; an MDI child's place in its main form's
      // client grew with the scale, as a control's in its parent.
      const bool mdiChild = customForm->FormStyle == gui::TFormStyle::fsMDIChild;
      customForm->SetBounds(mdiChild ? customForm->Left() : oldBounds.Left, mdiChild ? customForm->Top() : oldBounds.Top,
                            customForm->Width(), customForm->Height());
      customForm->SetClientSize(clientWidth, clientHeight);
      customForm->NoteScaledClientSize();
    } else {
      form->ChangeScale(to, from);
      form->SetBounds(oldBounds.Left, oldBounds.Top, clientWidth + (form->Width() - form->ClientWidth()),
                      clientHeight + (form->Height() - form->ClientHeight()));
    }
    command(AC_SETSCALE, to);
    form->EnableAlign();
  } catch (...) {
    form->EnableAlign();
    Effects.AllowAnimation = allowAnimation;
    state_ &= uint8_t(~msFormScaling);
    throw;
  }
  if (to < from) {
    // What the smaller form no longer covers is painted again by the windows below it.
    RECT old{oldBounds.Left, oldBounds.Top, oldBounds.Right, oldBounds.Bottom};
    InvalidateRect(nullptr, &old, TRUE);
  }
  Effects.AllowAnimation = allowAnimation;
  state_ &= uint8_t(~msFormScaling);
}

void TsSkinManager::RescaleAllForms() {
  // The menu painter takes the data of the new scale, and measures its frame in them, at
  // its next popup.
  if (OnSkinDataFreed) OnSkinDataFreed(this);
  if (TacSkinData* first = SkinDataOfStep(0)) RescaleImageLists(first->PPI);
  const std::vector<gui::TCustomForm*> forms = SkinnedForms();
  for (gui::TCustomForm* form : forms)
    if (dynamic_cast<gui::TForm*>(form)) ScaleForm(form, 96, 0);
  // The native dialogs the window-creation hook skinned stand on no form: each takes the
  // density of the skin drawn now, a hidden one too.
  if (TacSkinData* sd = GetSkinDataForPPI(GetMainFormPPI())) {
    std::vector<HWND> dialogs;
    for (const auto& w : HookedWindows())
      if (w) dialogs.push_back(w->Window());
    for (HWND wnd : dialogs)
      if (IsWindow(wnd)) SendSkinCommand(wnd, AC_SETSCALE, sd->PPI);
  }
}

// ---------------------------------------------------------------- live preview

void TsSkinManager::ApplyEditorSkin() {
  if (!livePreview_) return;
  // Read once: a second AC_SKINTEXT without a new record loads nothing.
  const TacLivePreview preview = std::move(*livePreview_);
  livePreview_.reset();
  BeginExternalUpdate();
  editorText_ = preview.OptionsText;
  try {
    SetSkinDirectory(preview.SkinDirectory);
    SetSkinName(preview.SkinName);
  } catch (...) {
    editorText_.reset();
    externalUpdate_ = false;
    throw;
  }
  // The load has read the text; a later load reads the skin's own source again.
  editorText_.reset();
  EndExternalUpdate(true, false);
}

bool TsSkinManager::ReceiveLivePreview(WPARAM id, const COPYDATASTRUCT* data) {
  if (!data || !data->lpData || id != kLivePreviewCopyDataId || !HasLivePreviewTag(data->lpData, data->cbData))
    return false;
  // Another program's data: only a whole record is taken; a cut one is the editor's all
  // the same and is swallowed.
  if (auto record = ReadLivePreview(data->lpData, data->cbData)) {
    livePreview_ = std::move(record);
    if (gui::Application) PostMessageW(gui::Application->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_SKINTEXT), 0);
  }
  return true;
}

// ---------------------------------------------------------------- the application window

void TsSkinManager::HookApplicationWindow() {
  if (appHookId_ || Designing() || !gui::Application) return;
  appHookId_ = gui::Application->HookMainWindow([this](gui::TMessage& m) { return AppWindowHook(m); });
}

void TsSkinManager::UnhookApplicationWindow() {
  if (!appHookId_ || !gui::Application) return;
  gui::Application->UnhookMainWindow(appHookId_);
  appHookId_ = 0;
}

bool TsSkinManager::AppWindowHook(gui::TMessage& message) {
  switch (message.Msg) {
    case WM_COPYDATA: {
      if (message.Result != 0 || g_copyDataBusy) return false;
      g_copyDataBusy = true;
      ReceiveLivePreview(message.WParam, reinterpret_cast<const COPYDATASTRUCT*>(message.LParam));
      g_copyDataBusy = false;
      return true;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(message.LParam);
      if (pos && (pos->flags & SWP_HIDEWINDOW)) HideMainFormAnimated(this);
      return false;
    }
    case WM_SYSCOMMAND:
      if (IsSkinLoaded()) {
        const WPARAM command = message.WParam & 0xFFF0;
        lastSysCommand_ = command == SC_MINIMIZE ? 2 : command == SC_RESTORE ? 1 : 0;
        if (command == SC_MINIMIZE) return MinimizeApplication(this);
        if (command == SC_RESTORE) return RestoreApplication(this);
      }
      return false;
    case WM_THEMECHANGED:
      // The theme change does not reach the application.
      return true;
    case gui::CM_ACTIVATE:
      if (gui::Screen)
        for (int i = gui::Screen->FormCount() - 1; i >= 0; --i) {
          if (i >= gui::Screen->FormCount()) continue;
          gui::TCustomForm* form = gui::Screen->Forms(i);
          if (form->HandleAllocated()) SendSkinCommand(form->Handle(), AC_REPAINT);
        }
      return false;
    case WM_ACPAINTMENUBORDER:
    case WM_ACPAINTMENUWNDBORDER:
      // A popup's border its item painter could not reach: the menu painter paints it.
      if (!SkinnedPopups() || !MenuBorderRequest) return false;
      MenuBorderRequest(this, message.Msg, message.LParam);
      return true;
    default:
      if (message.Msg == SM_ALPHACMD && HIWORD(message.WParam) == AC_SKINTEXT) ApplyEditorSkin();
      return false;
  }
}

// ---------------------------------------------------------------- the mouse's window and control

void TsSkinManager::SetHoveredWindow(HWND wnd) {
  if (wnd == hoveredWnd_) return;
  // Moving onto the hovered window's own parent is no leave while the mouse is still over it.
  if (hoveredWnd_ && IsWindowUnderMouse(hoveredWnd_) && IsWindowOrDescendant(hoveredWnd_, wnd)) return;
  if (hoveredWnd_ && hoveredControl_) {
    SetHoveredControl(nullptr);
    if (hoveredControl_) {
      // A pressed control keeps its window hovered.
      SendSkinCommand(hoveredWnd_, AC_MOUSELEAVE, reinterpret_cast<LPARAM>(this));
      return;
    }
  }
  const HWND old = hoveredWnd_;
  hoveredWnd_ = wnd;
  if (old && IsWindow(old)) SendSkinCommand(old, AC_MOUSELEAVE, reinterpret_cast<LPARAM>(this));
  if (wnd) SendSkinCommand(wnd, AC_MOUSEENTER, reinterpret_cast<LPARAM>(this));
}

void TsSkinManager::SetHoveredControl(gui::TControl* control) {
  if (IsDestroying() || (Owner() && Owner()->IsDestroying()) || control == hoveredControl_) return;
  if (!control && !hoveredControl_->IsDestroying()) {
    auto* d = reinterpret_cast<TsCommonData*>(hoveredControl_->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETSKINDATA), 0));
    if (d && d->FPressed) return;
  }
  gui::TControl* old = hoveredControl_;
  if (old) old->RemoveFreeNotification(this);
  hoveredControl_ = control;
  if (control) control->FreeNotification(this);
  if (old && !old->IsDestroying())
    old->Perform(SM_ALPHACMD, MakeSkinCommand(AC_MOUSELEAVE), reinterpret_cast<LPARAM>(this));
}

void TsSkinManager::HoverTimer() {
  if (!hoveredWnd_) return;
  RECT r{};
  const gui::TPoint p = GetMousePos();
  if (!GetWindowRect(hoveredWnd_, &r) || !PtInRect(&r, POINT{p.X, p.Y})) SetHoveredWindow(nullptr);
  if (hoveredControl_ && !hoveredControl_->IsDestroying() && !IsControlUnderMouse(hoveredControl_))
    hoveredControl_->Perform(SM_ALPHACMD, MakeSkinCommand(AC_MOUSELEAVE), reinterpret_cast<LPARAM>(hoveredControl_));
}

void TsSkinManager::TakeHoverFrom(TsSkinManager& previous) {
  if (&previous == this) return;
  if (hoveredWnd_ != previous.hoveredWnd_) SetHoveredWindow(nullptr);
  hoveredWnd_ = std::exchange(previous.hoveredWnd_, nullptr);
  if (gui::TControl* control = std::exchange(previous.hoveredControl_, nullptr)) {
    control->RemoveFreeNotification(&previous);
    if (hoveredControl_ != control) {
      if (hoveredControl_) hoveredControl_->RemoveFreeNotification(this);
      hoveredControl_ = control;
      control->FreeNotification(this);
    }
  }
}

void TsSkinManager::Notification(rtl::TComponent* component, rtl::TOperation op) {
  rtl::TComponent::Notification(component, op);
  if (op == rtl::TOperation::opRemove && component == hoveredControl_) hoveredControl_ = nullptr;
}

// ---------------------------------------------------------------- window-creation hook

void TsSkinManager::InstallWindowHook() {
  if (Designing() || !IsDefault() || hookInstalled_) return;
  hookInstalled_ = true;
  HookedWindows();
  g_cbtHook = SetWindowsHookExW(WH_CBT, CBTHookProc, nullptr, GetCurrentThreadId());
  if (Options.GetOption(4)) SwitchSysColorDetours(true);
}

void TsSkinManager::RemoveWindowHook() {
  if (Designing() || !IsDefault() || !hookInstalled_) return;
  if (g_cbtHook) UnhookWindowsHookEx(g_cbtHook);
  if (CBTHookRemoved) CBTHookRemoved();
  FreeHookedWindows();
  if (Options.GetOption(4)) SwitchSysColorDetours(false);
  hookInstalled_ = false;
  g_cbtHook = nullptr;
}

}  // namespace skin
