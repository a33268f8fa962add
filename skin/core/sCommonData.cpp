// The skin state's work: its lifetime on the window, manager, section and scale, the cache
// and updates, colours, background answers, glow and outer effects, the common message
// handling, and the cache copied to the screen around children.
#include "skin/core/sCommonData.h"

#include "skin/core/acLayeredWindows.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "gui/WindowTable.h"
#include "rtl/SysUtils.h"
#include "skin/core/acBackgroundRules.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acThdTimer.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinManagerUnit.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acNineParts.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"

namespace skin {

namespace {

// Each window's skin state, published as the window's property and read through this
// process's table: the engine asks for it with nearly every message.
gui::TMirroredProp& SkinDataProp() {
  static gui::TMirroredProp& prop = *new gui::TMirroredProp(L"ACSDATA");  // kept past static destruction
  return prop;
}

// Null until SetGlowEffects is called, so each use tests it first.
TacGlowEffects* glowEffects = nullptr;

bool Dying(const rtl::TComponent* c) { return c && (c->ComponentState() & rtl::csDestroying) != 0; }
bool Loading(const rtl::TComponent* c) { return c && (c->ComponentState() & rtl::csLoading) != 0; }
bool Designing(const rtl::TComponent* c) { return c && (c->ComponentState() & rtl::csDesigning) != 0; }
gui::TWinControl* Windowed(gui::TControl* c) { return dynamic_cast<gui::TWinControl*>(c); }
// Asks for the handle only when one is allocated, so a mere question does not bring a window into
// being.
HWND HandleOf(gui::TControl* c) {
  auto* w = Windowed(c);
  return w && w->HandleAllocated() ? w->Handle() : nullptr;
}

// The state's record, its index limited to the section's states and to 2.
const TsGenState& StateOf(const TsGeneralData& s, int state) {
  // A section with one state gives limit 0, so state 2 reads record 0; a section with five states
  // is still cut to record 2.
  const int limit = std::max(0, std::min(s.States - 1, 2));
  return s.StateParams[size_t(std::clamp(state, 0, limit))];
}

// Both states fully transparent: the control never changes its colours.
bool FullyTransparent(const TsGeneralData& s) {
  return s.StateParams[0].Transparency == 100 && s.StateParams[1].Transparency == 100;
}

// The flag tells the CM_COLORCHANGED handler that the engine itself sets the colour, so it does
// not invalidate the picture for it. Colours the program chose (FCustomColor, FCustomFont) are
// left alone. The changed flag is only raised here, so the caller starts it at false.
void SetControlColors(TsCommonData& d, const TsGenState& st, bool& changed) {
  d.FStateFlags |= sfSettingColors;
  if (!d.FCustomColor && uint32_t(d.FControl->Color()) != st.Color) {
    d.FControl->SetColor(gui::TColor(st.Color));
    changed = true;
  }
  if (!d.FCustomFont && uint32_t(d.FControl->Font().Color()) != st.FontColor) {
    d.FControl->Font().SetColor(gui::TColor(st.FontColor));
    changed = true;
  }
  d.FStateFlags &= ~sfSettingColors;
}

// The record behind a pointer-carrying command, or nullptr when its sender holds none.
template <class T>
T* CommandRecord(const gui::TMessage& m) {
  void* p = reinterpret_cast<void*>(m.LParam);
  return IsCommandRecord(p) ? static_cast<T*>(p) : nullptr;
}

}  // namespace

void SetGlowEffects(TacGlowEffects* effects) { glowEffects = effects; }
TacGlowEffects* GlowEffects() { return glowEffects; }
void ClearAllGlowEffects(bool destroyWindows) {
  if (glowEffects) glowEffects->ClearGlowEffects(destroyWindows);
}
// The number is the caller's own and is reset to -1 even when no effects object exists, so a
// second call does nothing and a later UpdateGlow may show a new glow.
void HideGlowEffect(int& glowID, bool animate) {
  if (glowID < 0) return;
  if (glowEffects)
    glowEffects->HideGlowEffect(glowID, animate);
  glowID = -1;
}

TsCommonData* GetWindowSkinData(HWND wnd) {
  return static_cast<TsCommonData*>(SkinDataProp().Get(wnd));
}

std::vector<HWND> BareSkinnedChildWindows(HWND parent) {
  std::vector<HWND> found;
  // A state leaves the table when it goes, so every pointer here is a live state.
  SkinDataProp().ForEachStored([&](HWND h, void* p) {
    // WS_CHILD is tested because GetParent answers the owner for a popup window. States that have
    // a control are passed over, and so are grandchildren.
    if (!static_cast<TsCommonData*>(p)->FControl && (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) && GetParent(h) == parent)
      found.push_back(h);
  });
  return found;
}

// ---------------------------------------------------------------- sub-objects

void TacScrollData::SetScrollSize(int index, int32_t value) {
  // Index 0 is the bar width, any other index the button size. A value set before the window
  // exists, or while the control loads, is only stored.
  int32_t& field = index == 0 ? scrollWidth_ : buttonsSize_;
  if (field == value) return;
  field = value;
  auto* win = owner_ ? Windowed(owner_->FControl) : nullptr;
  if (!win || Loading(win) || !win->HandleAllocated()) return;
  // A new bar width changes how much of the window is client area, so the frame has to be worked
  // out again; a new button size needs only a repaint of the non-client part.
  if (index == 0)
    SetWindowPos(win->Handle(), nullptr, 0, 0, 0, 0, kFrameChangedFlags);
  else
    SendMessageDirect(win->Handle(), WM_NCPAINT, 0, 0);
}

void TacOuterEffects::SetVisibility(TacOuterVisibility v) {
  if (visibility_ == v) return;
  visibility_ = v;
  if (!owner_->FControl || !Loading(owner_->FControl)) Refresh();
}

// Outer effects are painted into the parent's picture, so the parent repaints first and the
// control after it.
void TacOuterEffects::Refresh() {
  gui::TControl* c = owner_->FControl;
  if (!c || !c->Parent() || !c->Parent()->HandleAllocated() || Loading(c) || Dying(c)) return;
  SendSkinCommand(c->Parent()->Handle(), AC_REPAINT);
  owner_->Invalidate(false);
}

// ---------------------------------------------------------------- lifetime

TsCommonData::TsCommonData(rtl::TPersistent* owner, bool createCache) {
  // An owner that is not a control, such as a form's provider, leaves FControl null and is reached
  // through FHost. Attaching comes last because it finds the window through these fields.
  FControl = dynamic_cast<gui::TControl*>(owner);
  if (auto* win = Windowed(FControl)) FWndProc = win->WindowProc;
  FHost = owner;
  outerEffects_ = std::make_unique<TacOuterEffects>(this);
  if (createCache) FCache = CreateBitmap32(0, 0);
  AttachToWindow();
}

TsCommonData::~TsCommonData() {
  // Has to run before ClearOwner, which wipes the fields the window is found by; otherwise the
  // window would keep a pointer to a freed state.
  DetachFromWindow();
  FSkinIndex = -1;
  skinManager_ = nullptr;
  ClearOwner();
  if (FAnimTimer && !FAnimTimer->FDestroying) {
    TacThreadedTimer* t = FAnimTimer;
    // Both pointers are cut before the delete, so the timer's destructor does not reach back into
    // this state. A timer already being destroyed is left to whoever is destroying it.
    FAnimTimer = nullptr;
    t->FSkinData = nullptr;
    delete t;
  }
  FCache.reset();
  HideGlowEffect(FGlowID, false);
  FOuterCache.reset();
  ReleasePainting();  // no longer counted among the states that hold theirs
}

void TsCommonData::ClearOwner() {
  FControl = nullptr;
  FHost = nullptr;
  FWnd = nullptr;
}

TacAnimatedForm* TsCommonData::HostProvider() const { return dynamic_cast<TacAnimatedForm*>(FHost); }

HWND TsCommonData::GetWndHandle() const {
  if (TacAnimatedForm* provider = HostProvider()) {
    // A form's state is published while its provider serves it; one giving way or going
    // leaves the form to the provider that serves it.
    gui::TCustomForm* form = provider->AnimForm();
    if (!provider->ServesForm() || !form || Dying(form) || !form->HandleAllocated()) return nullptr;
    return form->Handle();
  }
  // For a control being destroyed the noted FWnd is answered instead of its handle. A windowless
  // control gives nullptr.
  if (!FControl || Dying(FControl)) return FWnd;
  return HandleOf(FControl);
}

// May be called again at any time: without a window it does nothing, and WM_CREATE or Loaded
// repeats it once there is one. An FWndProc already noted is kept.
void TsCommonData::AttachToWindow() {
  HWND wnd = GetWndHandle();
  if (!wnd) return;
  if (!FWndProc)
    if (auto* win = Windowed(FControl)) FWndProc = win->WindowProc;
  SkinDataProp().Set(wnd, this);
}

void TsCommonData::DetachFromWindow() {
  if (gui::Application && gui::Application->Terminated()) return;
  // The window of a control being destroyed is still ours to clean up: FWnd or the handle.
  HWND wnd = FWnd;
  if (!wnd) wnd = HandleOf(FControl);
  // The form's handle is read here directly, because GetWndHandle answers nothing for a form that
  // is dying or no longer served by this provider, and just then the entry has to go.
  if (TacAnimatedForm* provider = HostProvider(); provider && !wnd)
    if (gui::TCustomForm* form = provider->AnimForm(); form && form->HandleAllocated()) wnd = form->Handle();
  // Another state may have been published on the same window since; only this state's own entry is
  // taken out.
  if (wnd && SkinDataProp().Stored(wnd) == this) SkinDataProp().Remove(wnd);
}

void TsCommonData::Loaded(bool updateColors) {
  // Cleared first, since SetSkinSection and Invalidate cut their work short while FLoading is set.
  // The section is resolved next, because everything after it depends on FSkinIndex.
  FLoading = false;
  SetScaledSkin(nullptr);
  ResolveDefaultSection();
  if (IsSkinned(false) && FControl && FControl->Parent() && !Loading(FControl)) {
    if (Windowed(FControl)) AddControlToAdapter(FControl);
    if (updateColors) UpdateSkinColors(false);
  }
  AttachToWindow();
  if (TsSkinManager* m = GetSkinManager(); m && FControl && !Loading(FControl)) m->ApplyMainFont(FControl);
}

// ---------------------------------------------------------------- manager and section

TsSkinManager* TsCommonData::GetSkinManager() const { return skinManager_ ? skinManager_ : DefaultManager(); }

void TsCommonData::SetSkinManager(TsSkinManager* value) {
  if (value == skinManager_) return;
  FScaledSkin = nullptr;
  // The default manager is stored as nullptr, so the state follows whichever manager is the
  // default later on.
  skinManager_ = value == DefaultManager() ? nullptr : value;
  // While loading only the manager is noted; Loaded looks the section up afterwards.
  if (FLoading || (FControl && Loading(FControl))) return;
  const bool hasSections = value && value->GetSectionCount() > 0;
  if (hasSections)
    UpdateSkinIndex(true);
  else
    FSkinIndex = -1;
  if (FControl && FControl->Parent() && !Dying(FControl)) {
    const bool valid = hasSections && FSkinIndex >= 0 && FSkinIndex < value->GetSectionCount();
    FControl->Perform(SM_ALPHACMD, MakeSkinCommand(valid ? AC_REFRESH : AC_REMOVESKIN),
                      reinterpret_cast<LPARAM>(value));
  }
}

void TsCommonData::SetSkinSection(const std::string& value) {
  if (value == skinSection_) return;
  // A glow is shown under the section's name, so the old one goes before the name changes.
  HideGlowEffect(FGlowID, false);
  skinSection_ = rtl::UpperCase(value);
  TsSkinManager* m = GetSkinManager();
  if (m && m->GetSectionCount() > 0)
    UpdateSkinIndex(true);
  else
    FSkinIndex = -1;
  if (!FControl || !FControl->Parent() || (FControl->ComponentState() & (rtl::csLoading | rtl::csReading)) ||
      Dying(FControl)) {
    // A form's look is repainted by its provider when the form next paints.
    if (HostProvider()) InvalidateCache();
    return;
  }
  // The control's picture is dropped and AC_INVALIDATE broadcast from it, since what children took
  // from that picture as their background is out of date as well.
  if (auto* win = Windowed(FControl)) {
    FCache.reset();
    gui::TMessage msg;
    msg.Msg = SM_ALPHACMD;
    msg.WParam = MakeSkinCommand(AC_INVALIDATE, 1);
    BroadcastMessage(win, msg);
  }
  // During an update only the colours follow the new section, and during loading not even those;
  // the refresh command is sent only outside both.
  if (FUpdating || FLoading) {
    if (!FLoading) ApplyStateColors(false);
  } else {
    const bool valid = m && FSkinIndex >= 0 && FSkinIndex < m->GetSectionCount();
    FControl->Perform(SM_ALPHACMD, MakeSkinCommand(valid ? AC_REFRESH : AC_REMOVESKIN, valid ? 1 : 0),
                      reinterpret_cast<LPARAM>(m));
  }
}

// With lookup the index is found by section name or, with no name set, by asking the control or
// bare window. Without lookup the caller has already set FSkinIndex, and only the cache and the
// size flags are brought up to date.
void TsCommonData::UpdateSkinIndex(bool lookup) {
  InvalidateCache();
  if (lookup) {
    FScaledSkin = nullptr;
    int32_t index = -1;
    TsSkinManager* m = GetSkinManager();
    if (m && m->Active()) {
      if (!skinSection_.empty())
        index = m->GetSkinIndex(skinSection_);
      else if (FControl)
        index = int32_t(Windowed(FControl) ? QueryControlSkinCommand(FControl, AC_GETSKININDEX)
                                           : FControl->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETSKININDEX), 0)) -
                1;
      else if (FWnd)
        index = int32_t(SendSkinCommand(FWnd, AC_GETSKININDEX)) - 1;
    }
    FSkinIndex = index;
  }
  UpdateVaryFlags();
}

void TsCommonData::SelectFirstSection(std::initializer_list<std::string> names) {
  TsSkinManager* m = GetSkinManager();
  if (!m) {
    FSkinIndex = -1;
    return;
  }
  // The first name the skin knows wins, and empty names are passed over. If none is known,
  // FSkinIndex keeps the negative answer of the last lookup.
  for (const std::string& name : names) {
    if (name.empty()) continue;
    FSkinIndex = m->GetSkinIndex(name);
    if (FSkinIndex >= 0) {
      UpdateSkinIndex(false);
      return;
    }
  }
}

void TsCommonData::ResolveDefaultSection() {
  if (!skinSection_.empty()) {
    UpdateSkinIndex(true);
    return;
  }
  static constexpr TacKindSet kOwnerReports =
      MakeKindSet({{2, 10}, {12, 14}, {32, 34}, {50, 51}, {53, 54}, {57, 59}, {74, 76}, {78, 78}, {81, 85}, {92, 94},
                   {132, 141}, {143, 143}, {151, 152}, {161, 161}, {165, 165}, {224, 224}, {226, 227}});
  // The name is still empty here, so UpdateSkinIndex asks the control or window itself for its
  // section.
  if (kOwnerReports.Has(FControlKind)) {
    UpdateSkinIndex(true);
    return;
  }
  switch (FControlKind) {
    case 18: SetSkinSection("COMBOBOX"); break;
    case 19: SetSkinSection("BAR"); break;
    case 20: SetSkinSection("BARTITLE"); break;
    case 56: SetSkinSection("DRAGBAR"); break;
    case 98: SetSkinSection("TOOLBUTTON"); break;
    case 230: SetSkinSection("EDIT"); break;
    default:
      // Any other kind uses its owner's class name as the section name.
      if (FHost) SetSkinSection(FHost->ClassName());
  }
}

// Notes which size changes alter the picture, as bits that ChangedBySize tests: 1, 4, 0x20 and
// 0x80 for width, 2, 4, 0x10 and 0x40 for height. Border mode 2 sets only 0x20 and so depends on
// width alone, mode 3 sets only 0x10 and depends on height, and mode 1 sets all five border bits.
void TsCommonData::UpdateVaryFlags() {
  FVaryFlags = 0;
  TsSkinManager* m = GetSkinManager();
  if (!m || FSkinIndex < 0) return;
  // The flags of every scale step are joined, so they hold at whichever density the control is
  // painted.
  for (int step = 0; step < kScaleStepCount; ++step) {
    const TacSkinData* d = m->SkinDataOfStep(step);
    if (!d || size_t(FSkinIndex) >= d->Sections.size()) continue;
    const TsGeneralData& s = d->Sections[size_t(FSkinIndex)];
    if (s.BorderIndex >= 0 && size_t(s.BorderIndex) < d->Masks.size()) {
      const int mode = d->Masks[size_t(s.BorderIndex)].PaintFlags;
      auto in = [mode](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), mode) != l.end(); };
      if (in({1, 4, 5, 8, 9, 11, 12})) FVaryFlags |= 4;
      if (in({0, 1, 3, 5, 10, 12})) FVaryFlags |= 0x10;
      if (in({0, 1, 7, 9, 10, 12})) FVaryFlags |= 0x40;
      if (in({0, 1, 2, 4, 10, 11})) FVaryFlags |= 0x20;
      if (in({0, 1, 6, 8, 10, 11})) FVaryFlags |= 0x80;
    }
    const TsGenState& st = s.StateParams[0];
    // An alpha gradient counts even when its percentage is 0. Only the first gradient entry
    // decides the direction.
    if (!st.Gradient.empty() && (st.GradientPercent > 0 || (st.Gradient[0].Mode & gmAlphaGradient))) {
      switch (st.Gradient[0].Mode & gmDirectionMask) {
        case gdVertical: FVaryFlags |= 2; break;
        case gdHorizontal: FVaryFlags |= 1; break;
        case gdCorners: FVaryFlags |= 3; break;
      }
    }
  }
  // A form that paints itself may draw anything anywhere: every size change repaints it.
  if (gui::TCustomForm* form = ProviderForm(); form && form->OnPaint) FVaryFlags |= 4;
}

// The masks split the bits of UpdateVaryFlags: 0xA5 is 0x80, 0x20, 4 and 1; 0x56 is 0x40, 0x10, 4
// and 2. Bit 4 is in both, so it answers to either side changing.
bool TsCommonData::ChangedBySize() const {
  return ((FStateFlags & sfWidthChanged) && (FVaryFlags & 0xA5)) ||
         ((FStateFlags & sfHeightChanged) && (FVaryFlags & 0x56));
}

// ---------------------------------------------------------------- scale

gui::TCustomForm* TsCommonData::ProviderForm() const {
  // A form is known by having no control and the form kind; it is then the owner of the host
  // component.
  if (FControl || FControlKind != kKindForm) return nullptr;
  auto* host = dynamic_cast<rtl::TComponent*>(FHost);
  return host ? dynamic_cast<gui::TCustomForm*>(host->Owner()) : nullptr;
}

// Picks the skin data of the right density and remembers it in FScaledSkin, so later calls return
// at once while it is live. With no section or no loaded skin nothing is remembered, and the data
// of the fixed, main form's or control's density is answered.
TacSkinData* TsCommonData::GetScaledSkin() {
  TsSkinManager* m = GetSkinManager();
  if (m && FSkinIndex >= 0 && m->IsSkinLoaded() && m->SkinDataCount() > 0) {
    if (LiveScaledSkin()) return FScaledSkin;
    if (gui::TCustomForm* form = ProviderForm(); form && form->HandleAllocated()) {
      // A form paints at the density of the monitor it is on, once it is read in.
      SetScaledSkin(m->GetSkinDataForPPI(Loading(form) ? GetMainFormPPI() : GetControlPPI(form)));
      if (m->Options.ScaleMode() == TacScaleMode::smVCL) FPixelsPerInch = FScaledSkin->PPI;
      return FScaledSkin;
    }
    if (!FControl) {
      SetScaledSkin(m->GetSkinDataForPPI(GetMainFormPPI()));
      return FScaledSkin;
    }
    gui::TWinControl* parent = FControl->Parent();
    if (IsControlReady(FControl) && parent && parent->HandleAllocated() && parent->Showing()) {
      int ppi = FPixelsPerInch;
      // While the manager scales forms, the control's noted FPixelsPerInch decides; otherwise the
      // scale mode does, and modes not listed take the density the control is on.
      if (!(m->State() & msFormScaling)) switch (m->Options.ScaleMode()) {
          case TacScaleMode::smOldMode: ppi = 96; break;
          case TacScaleMode::smCustomPPI: ppi = m->Options.PixelsPerInch(); break;
          case TacScaleMode::sm100: ppi = ScalePPI[0]; break;
          case TacScaleMode::sm125: ppi = ScalePPI[1]; break;
          case TacScaleMode::sm150: ppi = ScalePPI[2]; break;
          case TacScaleMode::sm200: ppi = ScalePPI[3]; break;
          default: ppi = GetControlPPI(FControl);
        }
      SetScaledSkin(m->GetSkinDataForPPI(ppi));
      return FScaledSkin;
    }
    // Answered but not remembered: a control not yet shown may still land on a monitor of another
    // density.
    return m->GetSkinDataForPPI(GetMainFormPPI());
  }
  FScaledSkin = nullptr;
  if (!m) return SharedSkinData(ScaleStepOfPPI(FControl ? GetControlPPI(FControl) : GetMainFormPPI()));
  if (m->Options.ScaleMode() == TacScaleMode::smCustomPPI) return m->GetSkinDataForPPI(m->Options.PixelsPerInch());
  return m->GetSkinDataForPPI(GetMainFormPPI());
}

void TsCommonData::SetScaledSkin(TacSkinData* data) {
  FScaledSkin = data;
  scaleIndex_ = data ? data->ScaleStep : -1;
  // The generation is noted with the pointer, so LiveScaledSkin can tell when the skin data has
  // changed since and drop the pointer without following it.
  scaledGeneration_ = TsSkinManager::SkinDataGeneration();
}

TacSkinData* TsCommonData::LiveScaledSkin() {
  if (FScaledSkin && scaledGeneration_ != TsSkinManager::SkinDataGeneration()) SetScaledSkin(nullptr);
  return FScaledSkin;
}

// The manager of the skin data decides the mode, or the default manager when the data names none.
// Old mode leaves the value as it is, and so does smVCL unless followControlPPI asks for the
// density of the data.
int32_t ScaleBySkin(int32_t value, const TacSkinData* skinData, bool followControlPPI) {
  TsSkinManager* m = skinData && skinData->Manager ? skinData->Manager : DefaultManager();
  if (!m) return ScaleByPPI(value, GetMainFormPPI());
  switch (m->Options.ScaleMode()) {
    case TacScaleMode::smOldMode: return value;
    case TacScaleMode::smCustomPPI: return ScaleByPPI(value, m->Options.PixelsPerInch());
    case TacScaleMode::smVCL:
      if (!followControlPPI) return value;
      return ScaleByPPI(value, skinData ? skinData->PPI : GetMainFormPPI());
    default: return ScaleByStep(value, m->GetScaleStep());
  }
}

// Follows the same order as GetScaledSkin but remembers nothing: a live scaled skin first, then
// the form, then a ready control, then the main form. A control being designed counts as 96.
int32_t TsCommonData::GetPixelsPerInch() {
  if (Designing(FControl)) return 96;
  TsSkinManager* m = GetSkinManager();
  if (m && FSkinIndex >= 0 && m->IsSkinLoaded()) {
    if (LiveScaledSkin()) return FScaledSkin->PPI;
    if (gui::TCustomForm* form = ProviderForm())
      return Loading(form) || !form->HandleAllocated() ? GetMainFormPPI() : GetControlPPI(form);
    if (FControl && IsControlReady(FControl)) return GetControlPPI(FControl);
    return GetMainFormPPI();
  }
  if (m) return m->Options.ScaleMode() == TacScaleMode::smCustomPPI ? m->Options.PixelsPerInch() : GetMainFormPPI();
  return FControl ? GetControlPPI(FControl) : GetMainFormPPI();
}

// True guarantees that FSkinIndex lies inside the sections of the scaled skin, which Section
// relies on. It calls GetScaledSkin, so the question may also fix the control's density. An
// exception on the way counts as not skinned.
bool TsCommonData::IsSkinned(bool checkActive) {
  try {
    TsSkinManager* m = GetSkinManager();
    if (!m || Dying(m) || FSkinIndex < 0) return false;
    TacSkinData* d = GetScaledSkin();
    if (!d || size_t(FSkinIndex) >= d->Sections.size()) return false;
    return !checkActive || m->IsSkinLoaded();
  } catch (...) {
    return false;
  }
}

bool TsCommonData::SkinIsChanging() const {
  TsSkinManager* m = GetSkinManager();
  return m && (m->State() & msChanging) != 0;
}

const TsGeneralData* TsCommonData::Section() {
  if (!IsSkinned(false)) return nullptr;
  // The pointer leads into the manager's skin data, so it must not be kept past a change of the
  // skin.
  return &GetScaledSkin()->Sections[size_t(FSkinIndex)];
}

// ---------------------------------------------------------------- painting state

int TsCommonData::CurrentState() const {
  // Answers 1 for hot or focused and 0 for normal. Focus is tested before the mouse, so a focused
  // control stays in state 1 when the pointer leaves; a panel whose window has the focus gives 0
  // unless FFocused is set.
  if (!FControl || Dying(FControl) || Designing(FControl) || !FControl->Enabled()) return 0;
  if (FFocused) return 1;
  if (HWND h = HandleOf(FControl); h && FocusedWindow() == h) return dynamic_cast<gui::TPanel*>(FControl) ? 0 : 1;
  if (!FHovered) return 0;
  TsSkinManager* m = GetSkinManager();
  if (m && m->Options.GetOption(1)) return 0;  // NoMouseHover
  if (NoHoverKinds.Has(FControlKind) || EditLikeKinds.Has(FControlKind)) return 0;
  return 1;
}

void TsCommonData::AllocCache() {
  if (!FCache)
    FCache = CreateBitmap32(0, 0);
  else {
    // Pixels are read and written directly, which a device-dependent bitmap does not allow, so it
    // is turned into a 32-bit DIB.
    if (FCache->HandleType() == gui::bmDDB) FCache->SetHandleType(gui::bmDIB);
    SetPixelFormat32(*FCache);
  }
  if (FControl) {
    // A negative control size counts as 0. Without a control the size is left to whoever paints
    // the form.
    const int w = std::max(0, FControl->Width()), h = std::max(0, FControl->Height());
    if (FCache->Width() != w || FCache->Height() != h) FCache->SetSize(w, h);
  }
}

void TsCommonData::Invalidate(bool updateNow) {
  InvalidateCache();
  // While loading the cache is only marked outdated; no window is asked to repaint.
  if (FLoading) return;
  const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | (updateNow ? RDW_UPDATENOW : 0);
  if (TacAnimatedForm* provider = HostProvider()) {
    gui::TCustomForm* form = provider->AnimForm();
    if (form && form->HandleAllocated()) RedrawShown(form->Handle(), flags);
    return;
  }
  if (!FControl) return;
  if (Loading(FControl) || Dying(FControl) || !IsControlReady(FControl)) return;
  if (HWND h = HandleOf(FControl))
    RedrawShown(h, flags);
  else if (!Windowed(FControl)) {
    if (FControlKind == kKindGraphicRepaint)
      FControl->Perform(SM_ALPHACMD, MakeSkinCommand(AC_REPAINT), 0);
    else
      FControl->Repaint();
  }
}

void TsCommonData::BeginUpdate() {
  // Calls nest, and each needs its own EndUpdate, since the repaint waits until the count is back
  // to 0.
  ++FUpdateCount;
  HoldPainting();
  FStateFlags |= sfUpdating;
  TellOwner(AC_BEGINUPDATE);
}

void TsCommonData::TellOwner(WORD command) {
  if (FControl) {
    FControl->Perform(SM_ALPHACMD, MakeSkinCommand(command), 0);
  } else if (HostProvider() && FWndProc) {
    // The form's provider hears it through its own window procedure.
    gui::TMessage m{SM_ALPHACMD, MakeSkinCommand(command), 0, 0};
    FWndProc(m);
  }
}

void TsCommonData::EndUpdate(bool repaint) {
  --FUpdateCount;
  ReleasePainting();
  FStateFlags &= ~sfUpdating;
  // With two BeginUpdate calls open, the first EndUpdate leaves the count at 1 and neither tells
  // the owner nor repaints.
  if (FUpdateCount <= 0) {
    TellOwner(AC_ENDUPDATE);
    if (repaint) Invalidate(true);
  }
}

bool TsCommonData::ParentUpdating() {
  if (Designing(FControl) || !GetSkinManager() || Dying(FControl)) return false;
  if (FUpdating) return true;
  // The question climbs the tree: the parent is asked through AC_PREPARING, so an update further
  // up can hold this control as well.
  if (FControl && FControl->Parent()) return QueryControlSkinCommand(FControl->Parent(), AC_PREPARING) != 0;
  return false;
}

bool TsCommonData::IsUpdating(bool recheck) {
  // With recheck this state's own hold is given up before the question; otherwise an earlier yes
  // would answer for the parent. A new yes takes the hold again.
  if (recheck) ReleasePainting();
  const bool r = ParentUpdating();
  if (r) HoldPainting();
  return r;
}

void TsCommonData::RefreshParentCache() {
  if (IsUpdating(false)) return;
  if (!FControl || !FControl->Parent() || !FControl->Parent()->HandleAllocated()) return;
  HWND p = FControl->Parent()->Handle();
  // The picture is marked outdated first and then rebuilt at once, so that the outer effects it
  // carries match the control's present place.
  SendSkinCommand(p, AC_INVALIDATE);
  SendSkinCommand(p, AC_PREPARECACHE);
}

// ---------------------------------------------------------------- colours

void TsCommonData::SetCustomFlag(int index, bool value) {
  // Index 0 is the background colour, any other index the font colour.
  bool& flag = index == 0 ? FCustomColor : FCustomFont;
  if (flag == value) return;
  flag = value;
  if (FControl && !Loading(FControl) && (index == 1 || !FLoading)) {
    uint32_t& saved = index == 0 ? FSavedColor : FSavedFontColor;
    const uint32_t current = uint32_t(index == 0 ? FControl->Color() : FControl->Font().Color());
    // Switching to custom brings back the colour saved last, if there is one; switching off saves
    // the current colour before UpdateSkinColors puts the section's in its place. So on, off and
    // on again returns the program's own colour.
    if (value && saved != clNone) {
      if (index == 0)
        FControl->SetColor(gui::TColor(saved));
      else
        FControl->Font().SetColor(gui::TColor(saved));
    } else {
      saved = current;
    }
  }
  UpdateSkinColors(true);
}

void TsCommonData::UpdateSkinColors(bool repaint) {
  if (!FControl || FSkinIndex < 0) return;
  auto* win = Windowed(FControl);
  if (win && !win->HandleAllocated()) return;
  if (IsSkinned(false)) {
    FStateFlags |= sfSettingColors;
    const TsGeneralData& s = *Section();
    // Uses the record of the normal state only. A section fully transparent in both states has no
    // colours of its own to give, so the control keeps its own.
    if (StateColorKinds.Has(FControlKind) && !FullyTransparent(s)) {
      const TsGenState& st = s.StateParams[0];
      if (!FCustomColor) {
        const uint32_t c = ApplyColorEffectsToColor(st.Color, clNone, FHueOffset, FSaturation);
        if (uint32_t(FControl->Color()) != c) FControl->SetColor(gui::TColor(c));
      }
      if (!FCustomFont && FControlKind != kKindFontFromControl) {
        const uint32_t c = ApplyColorEffectsToColor(st.FontColor, clNone, FHueOffset, FSaturation);
        if (uint32_t(FControl->Font().Color()) != c) FControl->Font().SetColor(gui::TColor(c));
      }
    }
    // The system erases a window with its class brush before any paint, so the class gets the
    // skin's palette brush; without the skin the class gets its own back.
    if (win)
      if (HBRUSH b = GetSkinManager()->PaletteBrush(0))
        SetClassBrush(win->Handle(), b);
    FStateFlags &= ~sfSettingColors;
  } else if (win && FControlKind != kKindKeepsClassBrush) {
    RestoreClassBrush(win->Handle());
  }
  if (repaint) Invalidate(true);
}

void TsCommonData::ApplyStateColors(bool noRedrawLock) {
  if (!FControl) return;
  HWND h = HandleOf(FControl);
  // A hidden control is not locked, because WM_SETREDRAW with TRUE makes a window visible again.
  const bool lock = !noRedrawLock && h && FControl->Visible();
  if (lock) SendMessageDirect(h, WM_SETREDRAW, 0, 0);
  if (const TsGeneralData* s = Section()) {
    bool changed = false;
    SetControlColors(*this, StateOf(*s, CurrentState()), changed);
  }
  if (lock) SendMessageDirect(h, WM_SETREDRAW, 1, 0);
}

// ---------------------------------------------------------------- backgrounds

TBitmap32* TsCommonData::CacheView() {
  // The view is kept in the state so that the returned pointer outlives the call; the next call
  // overwrites it. Without a cache it is an empty bitmap, not nullptr.
  cacheView_ = FCache ? Pixels32(*FCache) : TBitmap32();
  return &cacheView_;
}

bool TsCommonData::OuterEffectsAllowed() const {
  TsSkinManager* m = GetSkinManager();
  // A form's provider hosts the form's data: the form takes outer effects as a windowed
  // control does.
  return m && (HostProvider() || Windowed(FControl)) && m->Effects.AllowOuterEffects();
}

void TsCommonData::FillQueryFromBehind(TacBackgroundQuery& q, HWND wnd) {
  if (FControl && FControl->Parent()) {
    QueryControlBackground(q, *FControl->Parent(), false);
    // The parent answers in its own coordinates, so the control's place is added: a parent offset
    // of 5 and a Left of 30 give 35.
    q.OffsetX += FControl->Left();
    q.OffsetY += FControl->Top();
    q.FillRect.Right -= FControl->Left();
    q.FillRect.Bottom -= FControl->Top();
  } else if (wnd && GetParent(wnd)) {
    QueryWindowBackground(q, GetParent(wnd), false);
    // Only a picture has an origin to move; for a plain colour the window's place makes no
    // difference.
    if (q.Kind == bkBitmap) {
      RECT r;
      GetWindowRect(wnd, &r);
      MapWindowPoints(nullptr, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
      q.OffsetX += r.left;
      q.OffsetY += r.top;
    }
  } else {
    q.Kind = bkColor;
    TsSkinManager* d = DefaultManager();
    q.Color = d ? d->GetGlobalColor() : ColorToRGB(clBtnFace);
  }
}

uint32_t TsCommonData::ColorBehind(HWND wnd) const {
  if (FControl && FControl->Parent()) return GetControlColor(FControl->Parent());
  if (wnd && GetParent(wnd)) return GetWindowColor(GetParent(wnd));
  TsSkinManager* d = DefaultManager();
  return d ? d->GetGlobalColor() : ColorToRGB(clBtnFace);
}

// Answers what a child should show behind itself: a picture with an offset, a plain colour, or
// bkNotReady when a picture is due but cannot be had yet. The facts gathered first go to
// BackgroundWay, which picks one of the ways below. Several of them send AC_PREPARECACHE, so the
// control may paint its cache during the call.
void TsCommonData::FillBackgroundQuery(TacBackgroundQuery& q, int state, HWND wnd) {
  auto prepare = [this] {
    if (FCacheInvalid && FControl) SendControlSkinCommand(FControl, AC_PREPARECACHE);
  };
  auto answerCache = [&] {
    q.Kind = bkBitmap;
    q.Bitmap = CacheView();
    q.OffsetX = q.OffsetY = 0;
  };
  TacBackgroundFacts facts;
  facts.PleaseDraw = q.PleaseDraw;
  // A control in the program's own colour counts as unskinned here, so its children see that
  // colour and not the section's.
  facts.Skinned = IsSkinned(false) && !FCustomColor;
  facts.HasImage = FCache != nullptr;
  const TsGeneralData* s = facts.Skinned && !q.PleaseDraw ? Section() : nullptr;
  if (s) {
    const TsGenState& st = StateOf(*s, state);
    facts.Transparency = st.Transparency;
    facts.ImagePercent = st.ImagePercent;
    facts.GradientPercent = st.GradientPercent;
    facts.Corners = std::any_of(s->CornerImages.begin(), s->CornerImages.end(), [](int32_t c) { return c >= 0; });
    facts.OuterEffects = OuterEffectsAllowed();
  }
  if (!q.PleaseDraw) q.Bitmap = nullptr;
  switch (BackgroundWay(facts)) {
    case TacBackgroundWay::DrawIntoCaller:
      prepare();
      // When the cache could not be prepared nothing is copied, and the caller's DC keeps what it
      // had.
      if (!FCacheInvalid && !CacheEmpty())
        BitBlt(reinterpret_cast<HDC>(q.DC), q.PaintRect.Left, q.PaintRect.Top, q.PaintRect.Width(),
               q.PaintRect.Height(), FCache->Canvas().Handle(), q.OffsetX, q.OffsetY, SRCCOPY);
      q.Kind = bkBitmap;
      return;
    case TacBackgroundWay::OwnColor: {
      // A control's own colour, or the form's for a form's provider.
      gui::TControl* colored = FControl ? FControl : static_cast<gui::TControl*>(ProviderForm());
      if (colored) {
        q.Kind = bkColor;
        q.Color = ColorToRGB(uint32_t(colored->Color()));
      }
      return;
    }
    case TacBackgroundWay::BlendedImage:
      if (!FCache) {
        q.Kind = bkColor;
        // Fuchsia stands for no usable colour; GetWndParentBackground recognises it and looks for
        // another.
        q.Color = clFuchsia;
        return;
      }
      if (CacheEmpty()) {
        prepare();
        if (CacheEmpty()) {
          // There is still no picture after asking for one: painting is held and the caller is
          // told to come back, instead of being given an empty bitmap.
          HoldPainting();
          q.Kind = bkNotReady;
          return;
        }
        // Asks once more now that the cache has a size; the empty branch is not taken again, so
        // this does not go deeper.
        FillBackgroundQuery(q, state, wnd);
        return;
      }
      answerCache();
      return;
    case TacBackgroundWay::ParentsBackground:
      FillQueryFromBehind(q, wnd);
      return;
    case TacBackgroundWay::TransparentImage:
      prepare();
      // If the cache is still outdated after preparing, a mixed colour is a better answer than an
      // old picture.
      if (FCacheInvalid) {
        q.Kind = bkColor;
        q.Color = GetBackgroundColor(0, wnd);
        q.OffsetX = q.OffsetY = 0;
      } else {
        answerCache();
      }
      return;
    case TacBackgroundWay::PlainColor: {
      q.Kind = bkColor;
      q.Color = GetBackgroundColor(state, wnd);
      const TacSkinData* d = GetScaledSkin();
      if (s->BorderIndex >= 0 && size_t(s->BorderIndex) < d->Masks.size()) {
        const TsMaskData& m = d->Masks[size_t(s->BorderIndex)];
        // The plain colour holds only inside the border, so the border widths go along in FillRect
        // together with the picture for children that reach over the edge.
        if (!(m.PaintFlags & 4)) {
          q.FillRect = {m.BorderLeft, m.BorderTop, m.BorderRight, m.BorderBottom};
          q.Bitmap = CacheView();
          q.OffsetX = q.OffsetY = 0;
        }
      }
      return;
    }
    case TacBackgroundWay::Image:
      break;
  }
  TsSkinManager* m = GetSkinManager();
  q.Color = m->GetGlobalColor();
  if (!FControl && HostProvider()) {
    // A form's image is sized and kept by its provider (shadow included): it is asked to
    // paint it again only when it is missing or out of date, and not emptied first (a form
    // in a move animation keeps the image it has).
    if (CacheEmpty() || FCacheInvalid)
      if (HWND form = GetWndHandle()) SendMessageW(form, SM_ALPHACMD, MakeSkinCommand(AC_PREPARECACHE), 0);
    if (CacheEmpty()) {
      q.Kind = bkNotReady;
      return;
    }
  } else if (const bool sized = FControl && FCache && FCache->Width() == FControl->Width() &&
                                FCache->Height() == FControl->Height();
             CacheEmpty() || FCacheInvalid || !sized) {
    // A cache of the wrong size or out of date is emptied first, so that CacheEmpty after the
    // command tells whether the control really painted it.
    InvalidateCache();
    if (FCache) FCache->SetSize(0, 0);
    if (FControl) SendControlSkinCommand(FControl, AC_PREPARECACHE);
    if (CacheEmpty()) {
      q.Kind = bkNotReady;
      return;
    }
  }
  q.Kind = bkBitmap;
  // During a fade children get the blended frame, so their background matches what is on the
  // screen and not the finished state.
  if (FAnimTimer && FAnimTimer->Enabled() && FAnimTimer->FWorkImage) {
    cacheView_ = Pixels32(*FAnimTimer->FWorkImage);
    q.Bitmap = &cacheView_;
  } else {
    q.Bitmap = CacheView();
  }
  q.OffsetX = q.OffsetY = 0;
}

uint32_t TsCommonData::GetBackgroundColor(int state, HWND wnd) {
  auto parentColor = [&](uint32_t fallback) -> uint32_t {
    if (FControl && FControl->Parent()) return GetControlColor(FControl->Parent());
    if (wnd && GetParent(wnd)) return GetWindowColor(GetParent(wnd));
    return fallback;
  };
  if (const TsGeneralData* s = Section()) {
    // Any state above 0 reads record 1, but only if the section has more than one state.
    const bool hot = state > 0 && s->States > 1;
    const TsGenState& st = s->StateParams[hot ? 1 : 0];
    const int t = st.Transparency;
    if (t == 100) return parentColor(st.Color);
    // Transparency is a percentage and the mixing weight runs to 255: 40 percent gives 40 * 255 /
    // 100 = 102.
    if (t > 0 && t < 100) return MixColors(st.Color, parentColor(ColorToRGB(clBtnFace)), uint8_t(t * 255 / 100));
    // With a custom colour an opaque section falls through to the control's own colour below.
    if (t == 0 && !FCustomColor) return st.Color;
  }
  if (FControl) return uint32_t(FControl->Color());
  // A form in its own colour: what lies on it is told that colour.
  if (gui::TCustomForm* form = ProviderForm()) return uint32_t(form->Color());
  return clBtnFace;
}

void TsCommonData::GetParentBackground(TacBackgroundCache& cache) {
  auto plain = [&] {
    cache = TacBackgroundCache();
    cache.FillColor = GetBackgroundColor(0);
    // Ready is false because only a colour could be given, not what the parent really shows.
    cache.Ready = false;
  };
  if (!IsSkinned(false) || !FControl) {
    plain();
    return;
  }
  TacBackgroundQuery q;
  if (FControl->Parent()) {
    QueryControlBackground(q, *FControl->Parent(), false);
  } else if (HWND h = HandleOf(FControl); h && GetParent(h)) {
    QueryWindowBackground(q, GetParent(h), false);
  } else {
    plain();
    return;
  }
  // The parent's picture is still to come: the cache is marked not ready, with fuchsia as the sign
  // that its colour is no real one.
  if (q.Kind == bkNotReady) {
    cache = TacBackgroundCache();
    cache.FillColor = clFuchsia;
    cache.Ready = false;
  } else {
    cache = BackgroundQueryToCache(q);
  }
}

namespace {

// A window class the skin gave another brush: the brush it had before, and the windows the
// skin gave it through. The skin's brushes go with its data: a class still holding one after
// the skin is gone (or after its last window went, when no window is left to give the class
// its own back through) erases the next window made of it with a freed brush.
struct TKeptClass {
  HBRUSH Own = nullptr;
  std::set<HWND> Windows;
};

struct TKeptClasses {
  // Keyed by class and not by window, because a class has one background brush for all its
  // windows.
  std::map<ATOM, TKeptClass> Classes;
  // Sees this thread's windows go while any class is kept; nullptr otherwise.
  HHOOK Watch = nullptr;
  // Inside the watch's procedure: it comes off once the procedure has passed the event on.
  int Watching = 0;
};

TKeptClasses& Kept() {
  // Never freed: windows destroyed by other objects freed at the program's end still pass
  // the watch.
  static auto* kept = new TKeptClasses;
  return *kept;
}

void StopWatchWhenNoneKept() {
  TKeptClasses& k = Kept();
  // Runs after a class is forgotten and again at the end of the hook procedure, so a watch that
  // had to stay during the procedure is still taken off.
  if (k.Classes.empty() && k.Watch && !k.Watching) {
    UnhookWindowsHookEx(k.Watch);
    k.Watch = nullptr;
  }
}

ATOM ClassAtom(HWND wnd) { return ATOM(GetClassWord(wnd, GCW_ATOM)); }

// Given back, the class is forgotten: the next skin notes it afresh (a class registered
// again may have the atom of one that went, with another brush of its own).
void ForgetClass(std::map<ATOM, TKeptClass>::iterator kept) {
  Kept().Classes.erase(kept);
  StopWatchWhenNoneKept();
}

// The window must still exist, since the class is reached through it. The iterator is dead
// afterwards, so callers must not use it again.
void GiveClassBack(std::map<ATOM, TKeptClass>::iterator kept, HWND through) {
  SetClassLongPtrW(through, GCLP_HBRBACKGROUND, LONG_PTR(kept->second.Own));
  ForgetClass(kept);
}

// The window goes: the last window the skin gave its class's brush through gives the class
// its own back while it still can.
void KeptWindowGoing(HWND wnd) {
  auto& classes = Kept().Classes;
  const auto it = classes.find(ClassAtom(wnd));
  // Erase answers 0 for a window the skin never gave the brush through; such a window going
  // changes nothing.
  if (it == classes.end() || !it->second.Windows.erase(wnd)) return;
  if (it->second.Windows.empty()) GiveClassBack(it, wnd);
}

LRESULT CALLBACK WatchWindowsGoing(int code, WPARAM wParam, LPARAM lParam) {
  // The counter keeps k.Watch in place until CallNextHookEx has used it, even when the last kept
  // class is given back inside this call. It is a count because destroying one window can lead to
  // another.
  TKeptClasses& k = Kept();
  ++k.Watching;
  if (code == HCBT_DESTROYWND) {
    const auto wnd = reinterpret_cast<HWND>(wParam);
    // The windows inside it go with it, none of them announced on its own.
    ForEachChildWindow(wnd, KeptWindowGoing);
    KeptWindowGoing(wnd);
  }
  const LRESULT result = CallNextHookEx(k.Watch, code, wParam, lParam);
  --k.Watching;
  StopWatchWhenNoneKept();
  return result;
}

// What the classes' windows erased with the skin's brush stays on the screen until they
// erase again: a part no paint of theirs covers (a tab strip's row beside its tabs) would
// keep the skin's grey. Each visible window of the classes is erased anew, in one walk.
void EraseClassWindows(std::span<const ATOM> atoms) {
  if (atoms.empty()) return;
  ForEachThreadWindow([atoms](HWND w) {
    if (std::find(atoms.begin(), atoms.end(), ClassAtom(w)) != atoms.end() && IsWindowVisible(w))
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  });
}

}  // namespace

// Gives the window's class the skin's brush and remembers the brush it had. The brush changes for
// all windows of the class, so each window it is given through is noted, and the last of them to
// go gives the old one back.
void SetClassBrush(HWND wnd, HBRUSH brush) {
  if (!wnd) return;
  TKeptClasses& k = Kept();
  const ULONG_PTR now = GetClassLongPtrW(wnd, GCLP_HBRBACKGROUND);
  auto it = k.Classes.find(ClassAtom(wnd));
  // The own brush is noted only the first time. When a second skin brings another brush the class
  // is already kept, so the first skin's brush is not mistaken for the class's own.
  if (now != ULONG_PTR(brush) && it == k.Classes.end()) {
    if (!k.Watch) k.Watch = SetWindowsHookExW(WH_CBT, WatchWindowsGoing, nullptr, GetCurrentThreadId());
    it = k.Classes.emplace(ClassAtom(wnd), TKeptClass{reinterpret_cast<HBRUSH>(now), {}}).first;
  }
  // Also done when the brush is already the right one: this window may later be the last through
  // which the class can be reached.
  if (it != k.Classes.end()) it->second.Windows.insert(wnd);
  if (now != ULONG_PTR(brush)) SetClassLongPtrW(wnd, GCLP_HBRBACKGROUND, LONG_PTR(brush));
}

void RestoreClassBrush(HWND wnd) {
  if (!wnd) return;
  auto& classes = Kept().Classes;
  const auto it = classes.find(ClassAtom(wnd));
  if (it == classes.end()) return;
  // Copied first, because GiveClassBack erases the entry the iterator points to.
  const ATOM atom = it->first;
  GiveClassBack(it, wnd);
  EraseClassWindows({&atom, 1});
}

void RestoreClassBrushesOf(std::span<const HBRUSH> skinBrushes) {
  // A window a control's own removal never reaches (a hooked page control, a class noted
  // through another window) would leave its class erasing with the skin's brush, freed
  // with the skin's data. Each class still holding one of them is given its own back,
  // through a window of its own still there (the last one going gave it back already).
  auto& classes = Kept().Classes;
  std::vector<ATOM> given;
  for (auto it = classes.begin(); it != classes.end();) {
    // Taken before the body runs, since ForgetClass and GiveClassBack erase the current entry;
    // other iterators of a map stay valid.
    const auto next = std::next(it);
    const auto& windows = it->second.Windows;
    const auto through = std::find_if(windows.begin(), windows.end(), [](HWND w) { return IsWindow(w); });
    if (through == windows.end()) {
      ForgetClass(it);  // no window left to reach the class through
    } else if (const auto b = reinterpret_cast<HBRUSH>(GetClassLongPtrW(*through, GCLP_HBRBACKGROUND));
               std::find(skinBrushes.begin(), skinBrushes.end(), b) != skinBrushes.end()) {
      given.push_back(it->first);
      GiveClassBack(it, *through);
    }
    it = next;
  }
  EraseClassWindows(given);
}

// True means the cache holds a final answer, including the plain default for a window without a
// parent. False means a colour stands in and the caller should ask again later.
bool GetWndParentBackground(HWND wnd, TacBackgroundCache& cache) {
  cache = TacBackgroundCache();
  HWND parent = wnd ? GetParent(wnd) : nullptr;
  if (!parent) return true;
  TacBackgroundQuery q;
  QueryWindowBackground(q, parent, false);
  if (q.Kind != bkNotReady) {
    cache = BackgroundQueryToCache(q);
    return true;
  }
  // A picture still to come carries no colour: the parent's own (or the one a window of
  // other code stands on: one that tells none answers 0) stands in, never the black of an
  // empty answer.
  cache.Ready = false;
  cache.FillColor = GetWindowColor(parent);
  if (cache.FillColor == clFuchsia || cache.FillColor == 0) {
    TakeWindowFallback(q);
    cache.FillColor = ColorToRGB(q.Color);
  }
  return false;
}

TParentPictureMark ParentPictureMark(gui::TControl* control) {
  TParentPictureMark mark;
  gui::TWinControl* parent = control ? control->Parent() : nullptr;
  if (!parent) return mark;
  // The parent's state comes back as the command's answer, which is 0 for a parent that has none;
  // the mark then stays empty and ParentPictureKept answers false for it.
  mark.Data = reinterpret_cast<const TsCommonData*>(parent->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETSKINDATA), 0));
  if (mark.Data) mark.Stamp = mark.Data->PictureStamp();
  return mark;
}

bool ParentPictureKept(const TParentPictureMark& taken, const TParentPictureMark& now) {
  // The order keeps this from following a stale pointer: the new mark has to equal the old one
  // before its state is read, and the old mark's pointer is only compared.
  return taken.Data && now == taken && !now.Data->FCacheInvalid;
}

// Tells whether the parent shows through the section in this state. It reads the 96 ppi data, so
// the answer does not depend on the control's density.
bool SectionIsTransparent(TsSkinManager* manager, int skinIndex, int state, gui::TControl* control) {
  if (control && !control->Parent()) return false;
  TacSkinData* d = manager ? manager->GetSkinDataForPPI(96) : nullptr;
  if (!d || skinIndex < 0 || size_t(skinIndex) >= d->Sections.size()) return false;
  const TsGeneralData& s = d->Sections[size_t(skinIndex)];
  const int st = LimitState(state, s.States);
  const int t = s.StateParams[size_t(st)].Transparency;
  const bool hasMask = s.BorderIndex >= 0 && size_t(s.BorderIndex) < d->Masks.size();
  // Up to 50 percent counts as opaque whatever the mask says, and above it a section without a
  // border mask is transparent.
  if (t <= 50 || !hasMask) return t > 50;
  const TsMaskData& m = d->Masks[size_t(s.BorderIndex)];
  if (st == 0) return !(m.PaintFlags & 0x10) || (m.PaintFlags & 4);
  if (!(m.PaintFlags & 0x10)) return true;
  if (m.MaskBlocks == 0) return false;
  TBitmap32 master = manager->MasterBitmap() ? Pixels32(*manager->MasterBitmap()) : TBitmap32();
  const TBitmap32* img = ElementImage(m, &master);
  if (!img) return false;
  const int fw = m.FrameWidth, fh = m.FrameHeight;
  // Samples one point: the middle of this state's frame across, and half a frame up from the
  // bottom edge. With Left 100, frame width 20 and state 1, x is 100 + 20 + 10 = 130; with Bottom
  // 80 and frame height 30, y is 65. A low byte above 127 means the background shows through
  // there.
  const int x = m.SrcRect.Left + st * fw + fw / 2, y = m.SrcRect.Bottom - fh / 2;
  if (x < 0 || y < 0 || x >= img->Width() || y >= img->Height()) return false;
  return (img->At(x, y) & 0xFF) > 127;
}

bool TsCommonData::IsTransparent(int state) { return SectionIsTransparent(GetSkinManager(), FSkinIndex, state, FControl); }

bool TsCommonData::NeedsRepaintOnMove() {
  if (!IsSkinned(false) || !FControl || SkinIsChanging() || !FControl->Enabled()) return true;
  // An opaque control looks the same anywhere. One that lets its parent through needs a repaint
  // only if the parent's background differs from place to place.
  if (Section()->StateParams[0].Transparency <= 0) return false;
  gui::TWinControl* p = FControl->Parent();
  return p && p->HandleAllocated() && QueryControlSkinCommand(p, AC_BGVARIES) != 0;
}

// Shows, keeps or hides the glow according to FHovered, so that flag has to be up to date before
// the call. A negative skinIndex means the state's own section.
void TsCommonData::UpdateGlow(bool hide, HWND wnd, int skinIndex, bool animate, uint8_t startAlpha) {
  TsSkinManager* m = GetSkinManager();
  if (skinIndex < 0) skinIndex = FSkinIndex;
  TacSkinData* d = GetScaledSkin();
  // While a window of this thread has the mouse captured nothing changes here: a glow is neither
  // shown nor hidden.
  if (!m || !m->Effects.AllowGlowing || m->Options.GetOption(1) || GetCapture() || !d || skinIndex < 0 ||
      size_t(skinIndex) >= d->Sections.size())
    return;
  const TsGeneralData& s = d->Sections[size_t(skinIndex)];
  if (s.Glow < 1) return;
  if (!glowEffects) return;
  auto clipToDC = [](HWND h, RECT r) {
    HDC dc = GetWindowDC(h);
    RECT clip;
    if (GetClipBox(dc, &clip) != ERROR) {
      RECT wr;
      GetWindowRect(h, &wr);
      // The clip box counts from the window's corner and the glow from the screen's: in a window
      // at 300, 200 a clip starting at 10, 0 becomes 310, 200. The glow then surrounds only the
      // part that can be seen.
      OffsetRect(&clip, wr.left, wr.top);
      IntersectRect(&r, &r, &clip);
    }
    ReleaseDC(h, dc);
    return gui::TRect{r.left, r.top, r.right, r.bottom};
  };
  if (!FControl) {
    if (!wnd) return;
    // A bare window without a control has no fade: its glow appears at the given alpha or goes at
    // once.
    if (FHovered && !hide) {
      if (FGlowID >= 0) return;
      RECT r;
      GetWindowRect(wnd, &r);
      FGlowID = glowEffects->ShowGlowEffect(clipToDC(wnd, r), skinSection_, "GLOW", this, GetAncestor(wnd, GA_ROOT),
                                            startAlpha, s.GlowMargin);
    } else {
      HideGlowEffect(FGlowID, false);
    }
    return;
  }
  if (!FHovered) {
    HideGlowEffect(FGlowID, animate);
    return;
  }
  if (FControl->ControlState & gui::csLButtonDown) return;
  // A glow already there is left alone, unless hide is set, in which case its fade is started
  // again.
  if (!hide && FGlowID >= 0) return;
  const bool anim = animate && m->Effects.AllowAnimation;
  // A faded glow starts invisible, and GlowFadeStep raises its alpha.
  if (anim) startAlpha = 0;
  gui::TCustomForm* form = FControl->ParentForm();
  HWND formWnd = form && form->HandleAllocated() ? form->Handle() : nullptr;
  // The halo is a window of its own, ordered among the top-level windows: a form that is a
  // child window (an MDI child in its main form) has it ordered with the window it lies in.
  if (formWnd) formWnd = GetAncestor(formWnd, GA_ROOT);
  if (FGlowID < 0) {
    gui::TRect r;
    if (HWND h = HandleOf(FControl)) {
      RECT wr;
      GetWindowRect(h, &wr);
      r = clipToDC(h, wr);
    } else if (FControl->Parent() && FControl->Parent()->HandleAllocated()) {
      // A windowless control has no window to measure, so its bounds are moved to the screen and
      // cut to what the parent's client area shows.
      const gui::TPoint tl = FControl->ClientToScreen({0, 0});
      RECT cr{tl.X, tl.Y, tl.X + FControl->Width(), tl.Y + FControl->Height()};
      HWND p = FControl->Parent()->Handle();
      HDC dc = GetDC(p);
      RECT clip;
      if (GetClipBox(dc, &clip) != ERROR) {
        POINT o{0, 0};
        ClientToScreen(p, &o);
        OffsetRect(&clip, o.x, o.y);
        IntersectRect(&cr, &cr, &clip);
      }
      ReleaseDC(p, dc);
      r = {cr.left, cr.top, cr.right, cr.bottom};
    }
    FGlowID = glowEffects->ShowGlowEffect(r, skinSection_, "GLOW", this, formWnd, startAlpha, s.GlowMargin);
  }
  if (anim && FGlowID >= 0) {
    // RepaintWithFade animates only with a valid cache, and here only the glow changes, so the
    // cache is declared valid. It is called with updateGlow false, which keeps it from calling
    // back into this method.
    MarkCacheValid();
    RepaintWithFade(this, 1, GlowFadeStep, true, false, false);
    if (FAnimTimer) FAnimTimer->FGlowOnly = 1;
  }
}

// ---------------------------------------------------------------- outer effects

namespace {

// A rectangle of pixels between two engine bitmaps, cut to both.
void CopyPixels(TBitmap32& dst, int dx, int dy, const TBitmap32& src, const gui::TRect& from) {
  for (int y = from.Top; y < from.Bottom; ++y)
    for (int x = from.Left; x < from.Right; ++x) {
      const int tx = dx + x - from.Left, ty = dy + y - from.Top;
      if (src.Inside(x, y) && dst.Inside(tx, ty)) dst.At(tx, ty) = src.At(x, y);
    }
}

}  // namespace

// Paints the control's shadow or halo into target.Bitmap, the picture of the parent it lies on,
// around the control's bounds. The parent's pixels under it are kept in FOuterCache, so that a
// later call with bit 1 of the argument can put them back before painting again.
void TsCommonData::PaintOuterEffects(TacOuterTarget& target, WORD argument) {
  if (!target.Bitmap || outerEffects_->Visibility() != TacOuterVisibility::ovAlways) return;
  const TsGeneralData* s = Section();
  if (!s || s->OuterMode < 1) return;
  const TacSkinData* d = GetScaledSkin();
  const TsMaskData* mask = nullptr;
  gui::TRect margins;
  int opacity = 0;
  // A mask of the section's own comes first. Otherwise OuterMode picks one of the skin's shared
  // effects, counted from 1, so mode 1 is OuterEffects[0].
  if (s->OuterIndex >= 0 && size_t(s->OuterIndex) < d->Masks.size()) {
    mask = &d->Masks[size_t(s->OuterIndex)];
    margins = {s->OuterOffsetL, s->OuterOffsetT, s->OuterOffsetR, s->OuterOffsetB};
    opacity = s->OuterOpacity;
  } else if (s->OuterMode - 1 < int(d->OuterEffects.size())) {
    const TacOuterEffect& e = d->OuterEffects[size_t(s->OuterMode - 1)];
    if (e.EffectMask < 0 || size_t(e.EffectMask) >= d->Masks.size()) return;
    mask = &d->Masks[size_t(e.EffectMask)];
    margins = {e.OffsetL, e.OffsetT, e.OffsetR, e.OffsetB};
    opacity = e.Opacity;
  }
  if (!mask) return;
  gui::TRect bounds;
  if (FControl) {
    // Registers the address as a live command record for the time of the call, so the receiver can
    // tell it from a stray number in LParam.
    TacCommandRecord hold(&bounds);
    FControl->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETBOUNDS), reinterpret_cast<LPARAM>(&bounds));
  }
  bounds = bounds.Offset(target.Offset.X, target.Offset.Y);
  // The bounds grow by the margins on each side: with Left 50 and a left margin of 8 the effect
  // starts at 42.
  const gui::TRect r{bounds.Left - margins.Left, bounds.Top - margins.Top, bounds.Right + margins.Right,
                     bounds.Bottom + margins.Bottom};
  if (r.IsEmpty()) return;
  TsSkinManager* m = GetSkinManager();
  TBitmap32 master = m && m->MasterBitmap() ? Pixels32(*m->MasterBitmap()) : TBitmap32();
  TBitmap32 parent = Pixels32(*target.Bitmap);
  const gui::TRect local = gui::Rect(0, 0, r.Width(), r.Height());
  if ((argument & 1) && FOuterCache) {
    // Back to the parent's own pixels first, so that a repeated paint does not darken.
    TBitmap32 old = Pixels32(*FOuterCache);
    CopyPixels(parent, r.Left, r.Top, old, gui::Rect(0, 0, old.Width(), old.Height()));
    auto copy = CreateBitmap32(r.Width(), r.Height());
    TBitmap32 c = Pixels32(*copy);
    CopyPixels(c, 0, 0, parent, r);
    DrawSkinMaskBlended(c, local, EmptyBackgroundCache(), *mask, master.HasRows() ? &master : nullptr, 0, margins,
                        opacity);
    CopyPixels(parent, r.Left, r.Top, c, local);
    return;
  }
  if (!FOuterCache)
    FOuterCache = CreateBitmap32(r.Width(), r.Height());
  else
    FOuterCache->SetSize(r.Width(), r.Height());
  // Kept before the mask is drawn below; taken afterwards, the copy would already hold the effect,
  // and each repeat would lay one more over it.
  TBitmap32 keep = Pixels32(*FOuterCache);
  CopyPixels(keep, 0, 0, parent, r);
  if (opacity > 0)
    DrawSkinMaskBlended(parent, r, EmptyBackgroundCache(), *mask, master.HasRows() ? &master : nullptr, 0, margins,
                        opacity);
}

// Has each ready and visible child paint its effects into this state's cache. It belongs after the
// cache's own painting, which would otherwise cover them.
void TsCommonData::PaintChildrenOuterEffects(gui::TWinControl* control, gui::TPoint offset) {
  TsSkinManager* m = GetSkinManager();
  if (!control || !IsSkinned(false) || !m || !m->Effects.AllowOuterEffects() || !FCache) return;
  for (int i = 0; i < control->ControlCount(); ++i) {
    gui::TControl* child = control->Controls(i);
    if (!IsControlReady(child) || !child->Visible()) continue;
    TacOuterTarget target{FCache.get(), offset, 2};
    TacCommandRecord hold(&target);
    child->Perform(SM_ALPHACMD, MakeSkinCommand(AC_PAINTOUTER), reinterpret_cast<LPARAM>(&target));
  }
}

// ---------------------------------------------------------------- region

TRects SkinCornerRects(const TsMaskData& m, TsSkinManager* manager, int width, bool top, int bottomY) {
  // Collects the see-through corner parts of a border mask's first state as rectangles for a
  // picture of the given width. The top corners start at 0 and the bottom ones at bottomY; a
  // negative bottomY leaves the bottom ones out.
  TBitmap32 master = manager && manager->MasterBitmap() ? Pixels32(*manager->MasterBitmap()) : TBitmap32();
  TacElementPicture e;
  e.Image = ElementImage(m, master.HasRows() ? &master : nullptr);
  e.SrcRect = ToRect(m.SrcRect);
  e.FrameWidth = m.FrameWidth;
  e.FrameHeight = m.FrameHeight;
  e.BorderLeft = m.BorderLeft;
  e.BorderTop = m.BorderTop;
  e.BorderRight = m.BorderRight;
  e.BorderBottom = m.BorderBottom;
  e.MaskBlocks = m.MaskBlocks;
  TRects corners;
  if (top) AddTransparentCornerRects(corners, width, e, 0, false, 0);
  if (bottomY >= 0) AddTransparentCornerRects(corners, width, e, bottomY, true, 0);
  return corners;
}

// Makes the window shape for a skinned control: the whole bitmap less its see-through corners. The
// caller gets a new region to own, or nullptr when the section has no border mask. The corner
// pixels in bmp are set to 0 as well.
HRGN CreateSkinRegion(int skinIndex, gui::TBitmap& bmp, TsCommonData& data) {
  const TacSkinData* d = data.GetScaledSkin();
  if (!d || skinIndex < 0 || size_t(skinIndex) >= d->Sections.size()) return nullptr;
  const int border = d->Sections[size_t(skinIndex)].BorderIndex;
  if (border < 0 || size_t(border) >= d->Masks.size()) return nullptr;
  const TsMaskData& m = d->Masks[size_t(border)];
  const int w = bmp.Width(), h = bmp.Height();
  // The bottom corners begin where the lower border does: height 40 with a border of 6 gives 34.
  const TRects corners = SkinCornerRects(m, data.GetSkinManager(), w, true, h - m.BorderBottom);
  // The whole bitmap: a region one pixel smaller would cut the control's last column and row.
  HRGN region = CreateRectRgn(0, 0, w, h);
  TBitmap32 px = Pixels32(bmp);
  for (const TacRect& c : corners) {
    for (int y = c.Top; y < c.Bottom; ++y)
      for (int x = c.Left; x < c.Right; ++x)
        if (px.Inside(x, y)) px.At(x, y) = 0;
    HRGN cut = CreateRectRgn(c.Left, c.Top, c.Right, c.Bottom);
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  return region;
}

// ---------------------------------------------------------------- fades

void TsCommonData::StopAnimation() {
  if (!FAnimTimer || FAnimTimer->FDestroying) return;
  FAnimTimer->SetEnabled(false);
  // Idle again, so StartFade takes the next request even for the state shown last. The timer
  // itself is kept for that fade; only its three pictures are given up.
  FAnimTimer->FAnimKind = -1;
  FAnimTimer->FOldImage.reset();
  FAnimTimer->FNewImage.reset();
  FAnimTimer->FWorkImage.reset();
}

bool TsCommonData::IsAnimating() const { return FAnimTimer && FAnimTimer->Enabled(); }

// ---------------------------------------------------------------- font and opaque sections

LRESULT QueryOpaqueSection(gui::TControl* control, TacOpaqueSectionQuery& query) {
  // The query travels in the parent's coordinates, so a control with a parent moves the rectangle
  // by its own place first.
  if (control->Parent()) query.Rect = query.Rect.Offset(control->Left(), control->Top());
  TacCommandRecord hold(&query);
  LRESULT answer;
  if (HWND h = HandleOf(control))
    answer = SendMessageDirect(h, SM_ALPHACMD, MakeSkinCommand(AC_GETOPAQUESECTION), reinterpret_cast<LPARAM>(&query));
  else
    answer = control->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETOPAQUESECTION), reinterpret_cast<LPARAM>(&query));
  // An answer other than 0 or -1 is final and goes back as it is, and for a control being designed
  // any answer does. Otherwise the section left in the record is the result.
  if (Designing(control) || (answer != -1 && answer != 0)) return answer;
  return query.SkinIndex;
}

LRESULT QueryWndOpaqueSection(HWND wnd, TacOpaqueSectionQuery& query) {
  TacCommandRecord hold(&query);
  return SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_GETOPAQUESECTION), reinterpret_cast<LPARAM>(&query));
}

namespace {
LRESULT AskOpaque(gui::TControl* control, TacOpaqueSectionQuery& q) {
  TacCommandRecord hold(&q);
  return control->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETOPAQUESECTION), reinterpret_cast<LPARAM>(&q));
}
}  // namespace

// Finds the section whose font colour suits what really lies under the text. A control that is
// see-through enough asks for the opaque section behind it; the result is that section, the given
// one when nothing better is known, or -1 when the answer is 0.
int GetFontSourceIndex(gui::TControl* control, int skinIndex, TsSkinManager* manager, int state) {
  const int s = std::min(state, 2);
  TacSkinData* d = manager ? manager->GetSkinDataForPPI(96) : nullptr;
  if (!control) return skinIndex;
  if (s > 0 && skinIndex >= 0 && d && size_t(skinIndex) < d->Sections.size()) {
    const TsGeneralData& sec = d->Sections[size_t(skinIndex)];
    // At 39 percent or less the section covers its background well enough for its own font colour.
    // This shortcut holds only for states above 0; state 0 goes on to ask.
    if (state < sec.States && sec.StateParams[size_t(s)].Transparency <= 39) return skinIndex;
  }
  TacOpaqueSectionQuery q;
  q.State = state;
  q.SkinIndex = 0;
  q.Rect = control->BoundsRect();
  q.SkinManager = manager;
  const LRESULT a = AskOpaque(control, q);
  if (a == -1) return skinIndex;
  if (a == 0) return -1;
  return q.SkinIndex >= 0 ? q.SkinIndex : skinIndex;
}

uint32_t GetSkinFontColor(gui::TControl* control, int skinIndex, TsSkinManager* manager, int state,
                          TsCommonData* skinData) {
  if (skinData && skinData->FCustomFont && control) return uint32_t(control->Font().Color());
  const int s = std::min(2, state);
  TacSkinData* d = manager ? manager->GetSkinDataForPPI(96) : nullptr;
  auto valid = [&](int i) { return d && i >= 0 && size_t(i) < d->Sections.size(); };
  // Above 39 percent transparency the text stands mostly on what is behind, so the font colour is
  // taken from the section found there.
  if (control && valid(skinIndex) && state < d->Sections[size_t(skinIndex)].States &&
      d->Sections[size_t(skinIndex)].StateParams[size_t(s)].Transparency > 39) {
    TacOpaqueSectionQuery q;
    q.State = state;
    q.SkinIndex = skinIndex;
    q.Rect = control->BoundsRect();
    q.SkinManager = manager;
    const LRESULT a = AskOpaque(control, q);
    // Nothing skinned lies behind, so the parent's font colour fits; a control without a parent
    // falls back on its own.
    if (a == 0)
      return uint32_t(control->Parent() ? control->Parent()->Font().Color() : control->Font().Color());
    if (a != -1 && q.SkinIndex >= 0) skinIndex = q.SkinIndex;
  }
  if (manager && manager->IsSkinLoaded()) {
    // With a skin loaded but no usable section the palette still gives a colour that goes with the
    // skin.
    if (!valid(skinIndex)) return manager->Palette()[1];
    const TsGeneralData& sec = d->Sections[size_t(skinIndex)];
    return sec.StateParams[size_t(LimitState(s, sec.States))].FontColor;
  }
  return control ? uint32_t(control->Font().Color()) : 0xFF000005;
}

uint32_t GetWndSkinFontColor(HWND wnd, int skinIndex, TsSkinManager* manager, int state) {
  TacSkinData* d = manager ? manager->GetSkinDataForPPI(96) : nullptr;
  auto valid = [&](int i) { return d && i >= 0 && size_t(i) < d->Sections.size(); };
  // The bare-window counterpart of GetSkinFontColor, except that state 0 asks what lies behind
  // whatever the section's transparency is.
  const bool ask = state == 0 || !valid(skinIndex) || state >= d->Sections[size_t(skinIndex)].States ||
                   d->Sections[size_t(skinIndex)].StateParams[size_t(std::min(state, 2))].Transparency > 39;
  if (ask && wnd) {
    TacOpaqueSectionQuery q;
    q.State = state;
    q.SkinIndex = skinIndex;
    q.SkinManager = manager;
    TacCommandRecord hold(&q);
    const LRESULT a =
        SendMessageDirect(wnd, SM_ALPHACMD, MakeSkinCommand(AC_GETOPAQUESECTION), reinterpret_cast<LPARAM>(&q));
    if (a == 0) return 0xFF000012;  // clBtnText
    if (a != -1 && q.SkinIndex >= 0) skinIndex = q.SkinIndex;
  }
  if (!manager || !manager->IsSkinLoaded()) return 0xFF000012;
  if (valid(skinIndex)) return d->Sections[size_t(skinIndex)].StateParams[size_t(std::clamp(state, 0, 2))].FontColor;
  return manager->Palette()[1];
}

// ---------------------------------------------------------------- common message handling

namespace {

// The state-1 colours on focus or hover, the state-0 ones back; true when one changed.
bool ApplyColorsOfState(TsCommonData& d, int state) {
  // The state is used as an index without being limited, so callers test that the section has more
  // than one state before they pass 1.
  const TsGeneralData* s = d.Section();
  if (!s || !d.FControl) return false;
  bool changed = false;
  SetControlColors(d, s->StateParams[size_t(state)], changed);
  return changed;
}

void MouseEnter(TsCommonData& d) {
  if (!d.IsSkinned(false) || d.FHovered) return;
  TsSkinManager* m = d.GetSkinManager();
  auto* win = Windowed(d.FControl);
  const TsGeneralData& s = *d.Section();
  TsSkinManager* dm = DefaultManager();
  // Here nothing is painted: with hovering switched off, a manager being designed, a see-through
  // section or no window, only the hovered window and the flag are noted.
  if (m->Designing() || m->Options.GetOption(1) || FullyTransparent(s) || !win) {
    if (dm && HandleOf(win)) dm->SetHoveredWindow(HandleOf(win));
    if (!NoHoverKinds.Has(d.FControlKind)) d.FHovered = true;
  } else {
    // Has to be set before UpdateGlow, which hides the glow of a control that is not hovered.
    if (!NoHoverKinds.Has(d.FControlKind)) d.FHovered = true;
    if (dm && HandleOf(win)) dm->SetHoveredWindow(HandleOf(win));
    if (!NoGlowOnLeaveKinds.Has(d.FControlKind) && !GraphicGlowKinds.Has(d.FControlKind))
      d.UpdateGlow(false, HandleOf(win), d.FSkinIndex, true, m->Effects.AllowAnimation ? 0 : 255);
    if (StateColorKinds.Has(d.FControlKind) && !EditLikeKinds.Has(d.FControlKind) && s.States > 1) {
      d.InvalidateCache();
      if (HWND h = HandleOf(win)) {
        // The window is erased anew only if a colour really changed; the frame is painted either
        // way, since the border shows the hot state too.
        if (ApplyColorsOfState(d, 1)) InvalidateRect(h, nullptr, TRUE);
        SendMessageDirect(h, WM_NCPAINT, 0, 0);
      }
    }
  }
  ShowHoverHint(d.FControl);
}

void MouseLeave(TsCommonData& d) {
  if (!d.IsSkinned(false) || !d.FControl) return;
  TsSkinManager* m = d.GetSkinManager();
  // The leave message also comes when the pointer moves onto a child. While it is still inside the
  // control stays hot.
  if (m->Options.GetOption(1) || m->Designing() || d.MouseInside()) return;
  // Cleared before CurrentState is asked below, or the control would still count as hot and keep
  // its state-1 colours.
  if (!NoHoverKinds.Has(d.FControlKind)) d.FHovered = false;
  if (!NoGlowOnLeaveKinds.Has(d.FControlKind) && !GraphicGlowKinds.Has(d.FControlKind))
    HideGlowEffect(d.FGlowID, true);
  const TsGeneralData& s = *d.Section();
  if (StateColorKinds.Has(d.FControlKind) && d.CurrentState() == 0 && !FullyTransparent(s)) {
    const bool changed = ApplyColorsOfState(d, 0);
    if (d.FControl->Visible()) {
      d.InvalidateCache();
      if (HWND h = HandleOf(d.FControl)) {
        if (changed) InvalidateRect(h, nullptr, TRUE);
        SendMessageDirect(h, WM_NCPAINT, 0, 0);
      }
    }
  }
}

void FocusChanged(TsCommonData& d, bool focused) {
  auto* win = Windowed(d.FControl);
  // TabStop matters only when focus is gained; losing it is handled regardless, so a control whose
  // TabStop was switched off meanwhile does not stay in its focused look.
  if (!win || !d.IsSkinned(false) || !win->CanFocus() || (focused && !win->TabStop)) return;
  const TsGeneralData& s = *d.Section();
  if (FullyTransparent(s)) return;
  d.InvalidateCache();
  // Set before the colours are chosen, since CurrentState reads it.
  d.FFocused = focused;
  if (!StateColorKinds.Has(d.FControlKind)) {
    if (focused && win->HandleAllocated()) SendMessageDirect(win->Handle(), WM_NCPAINT, 0, 0);
    return;
  }
  bool changed = false;
  if (focused && s.States > 1) changed = ApplyColorsOfState(d, 1);
  // A control that loses focus under the mouse is still in state 1, so its hot colours stay until
  // the pointer leaves.
  if (!focused && d.CurrentState() == 0) changed = ApplyColorsOfState(d, 0);
  if (!win->HandleAllocated() || (!focused && !win->Visible())) return;
  if (changed)
    RedrawWindow(win->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SendMessageDirect(win->Handle(), WM_NCPAINT, 0, 0);
}

}  // namespace

// A hook that may be unset: WM_CONTEXTMENU tests it and otherwise lets the menu open as it is.
void (*PreparePopupMenu)(TsSkinManager* manager, gui::TPopupMenu* menu) = nullptr;

// Keeps the state in step with the messages its control or window receives. True means the message
// is dealt with and should go no further; false lets the normal handling follow, which is what the
// purely observing cases do.
bool ProcessSkinDataMessage(gui::TMessage& m, TsCommonData* d) {
  if (!d) return false;
  gui::TControl* c = d->FControl;
  auto* win = Windowed(c);
  switch (m.Msg) {
    case WM_CREATE:
    case WM_NCCREATE: d->AttachToWindow(); return false;
    case WM_MOVE:
      if (d->IsSkinned(false)) {
        // The control's outer effects are part of the parent's picture, so that has to be rebuilt
        // for the new place.
        if (d->OuterEffectsAllowed() && win && win->HandleAllocated() && IsWindowVisible(win->Handle()))
          d->RefreshParentCache();
        if (d->NeedsRepaintOnMove()) {
          d->InvalidateCache();
          if (c && !d->SkinIsChanging()) c->Perform(SM_ALPHACMD, MakeSkinCommand(AC_PARENTBGCHANGED, 1), 0);
        }
        // The glow is a window of its own and does not move along, so it is taken away.
        HideGlowEffect(d->FGlowID, false);
      }
      return false;
    case WM_SIZE:
      if (d->IsSkinned(false)) {
        d->InvalidateCache();
        if (d->OuterEffectsAllowed() && win && win->HandleAllocated() && IsWindowVisible(win->Handle()))
          d->RefreshParentCache();
        // The flags come from WM_WINDOWPOSCHANGING, which arrives before this message. Children
        // are told only when the section really looks different at the new size; then the flags
        // are used up.
        if (d->ChangedBySize()) {
          if (win)
            for (int i = 0; i < win->ControlCount(); ++i)
              if (gui::TControl* child = win->Controls(i); child && !Dying(child))
                SendControlMessage(child, SM_ALPHACMD, MakeSkinCommand(AC_PARENTBGCHANGED, 1), 0);
          d->FStateFlags &= ~(sfWidthChanged | sfHeightChanged);
        }
        if (!d->IsAnimating()) HideGlowEffect(d->FGlowID, false);
      }
      return false;
    case WM_SETFOCUS: FocusChanged(*d, true); return false;
    case WM_KILLFOCUS: FocusChanged(*d, false); return false;
    case WM_SHOWWINDOW: d->StopAnimation(); return false;
    case WM_FONTCHANGE:
    case gui::CM_ENABLEDCHANGED:
      // The hover and focus marks are dropped, so a control just disabled does not come back
      // looking hot.
      d->FHovered = false;
      d->FFocused = false;
      d->InvalidateCache();
      if (c && !c->Enabled()) HideGlowEffect(d->FGlowID, false);
      return false;
    case gui::CM_COLORCHANGED:
      // A colour the program gave (its own, or its parent's passed down): what the control
      // painted with the old one is out of date, and so is what its children took from it
      // as their background (a static or a tab strip on a group box that tells them its
      // colour). The section's colour the engine sets itself changes no picture.
      if (d->FStateFlags & sfSettingColors) return false;
      d->InvalidateCache();
      if (win && win->HandleAllocated() && !Dying(c) && d->GetSkinManager() && d->GetSkinManager()->IsSkinLoaded()) {
        for (int i = 0; i < win->ControlCount(); ++i)
          if (gui::TControl* child = win->Controls(i); child && !Dying(child))
            SendControlMessage(child, SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE), 0);
        // A window off the screen (its form not shown yet, or held still) is painted whole
        // when it shows: the system would only be asked for nothing.
        if (IsWindowVisible(win->Handle()))
          RedrawWindow(win->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      }
      return false;
    case WM_WINDOWPOSCHANGING:
      if (HWND h = d->GetWndHandle(); h && m.LParam) {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(m.LParam);
        RECT r;
        GetWindowRect(h, &r);
        // Compared with the size the window still has; with SWP_NOSIZE the cx and cy fields carry
        // no meaning. The flags are only gathered here and judged in WM_SIZE.
        if (!(wp->flags & SWP_NOSIZE)) {
          if (r.right - r.left != wp->cx) d->FStateFlags |= sfWidthChanged;
          if (r.bottom - r.top != wp->cy) d->FStateFlags |= sfHeightChanged;
        }
      }
      return false;
    case WM_UPDATEUISTATE:
      if (d->IsSkinned(false)) return true;
      if (win && win->HandleAllocated() && GetThemesEnabled())
        if (auto proc = SetWindowThemeProc()) proc(win->Handle(), nullptr, nullptr);
      return false;
    case WM_PARENTNOTIFY:
      // A child window made later is handed to the adapter as well, not just the ones present when
      // the control was loaded.
      if (win && LOWORD(m.WParam) == WM_CREATE) AddControlToAdapter(c);
      return false;
    case WM_CONTEXTMENU:
      // Before the control opens its menu, so the menu shows in the manager's look.
      if (TsSkinManager* mgr = d->GetSkinManager(); mgr && c && c->PopupMenu() && PreparePopupMenu)
        PreparePopupMenu(mgr, c->PopupMenu());
      return false;
    case WM_PRINT:
      if (!d->IsSkinned(false) && m.WParam && win) {
        // Graphic children count from the client area, which a sunken edge moves in by 2 pixels on
        // each side.
        const bool edge = win->HandleAllocated() && (GetWindowLongW(win->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        PaintGraphicControls(reinterpret_cast<HDC>(m.WParam), win, true, edge ? gui::TPoint{2, 2} : gui::TPoint{0, 0},
                             false);
        return true;
      }
      return false;
    case SM_ALPHACMD: return ProcessSkinCommand(m, d);
    case gui::CM_VISIBLECHANGED: {
      // The density is chosen afresh at the next question, because the control may show on another
      // monitor than before.
      d->FScaledSkin = nullptr;
      if (d->FGlowID >= 0 && m.WParam == 0) HideGlowEffect(d->FGlowID, false);
      TsSkinManager* mgr = d->GetSkinManager();
      if (mgr && c && !Dying(c) && d->FCache) {
        // When memory comes first, a control being hidden gives up its pixels and has its children
        // do the same; they are painted again once it shows.
        if (mgr->Options.OptimizingPriority == TacOptimizingPriority::opMemory) {
          if (m.WParam != 0) {
            d->ReleasePainting();
          } else {
            d->FCache->SetSize(0, 0);
            if (win)
              for (int i = 0; i < win->ControlCount(); ++i) {
                gui::TControl* child = win->Controls(i);
                if (HWND ch = HandleOf(child))
                  SendSkinCommand(ch, AC_CLEARCACHE);
                else if (child)
                  child->Perform(SM_ALPHACMD, MakeSkinCommand(AC_CLEARCACHE), 0);
              }
          }
        }
        d->InvalidateCache();
      }
      if (d->OuterEffects().Visibility() == TacOuterVisibility::ovAlways) d->OuterEffects().Refresh();
      return false;
    }
    case gui::CM_MOUSEENTER: MouseEnter(*d); return false;
    case gui::CM_MOUSELEAVE: MouseLeave(*d); return false;
    case gui::CM_SHOWINGCHANGED:
      if (c && c->Visible()) d->Loaded(true);
      return false;
    default: return false;
  }
}

// Tells whether the pointer is really over the control: inside its area, inside the part not
// clipped away, and with no foreign control on top. MouseLeave relies on it to ignore leave
// messages that are none.
bool TsCommonData::MouseInside() {
  HWND h = nullptr;
  RECT area{};
  POINT p;
  if (!GetCursorPos(&p)) return false;
  if (auto* win = Windowed(FControl)) {
    if (!win->HandleAllocated() || !IsWindowVisible(win->Handle())) return false;
    h = win->Handle();
    GetClientRect(h, &area);
    ScreenToClient(h, &p);
  } else {
    h = GetWndHandle();
    if (!h || !IsWindowVisible(h)) return false;
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    // A window without a control is measured from its window corner, a windowed control from its
    // client corner.
    p.x -= wr.left;
    p.y -= wr.top;
    area = {0, 0, cr.right, cr.bottom};
  }
  if (auto* hook = reinterpret_cast<TacWindowHook*>(SendSkinCommand(h, AC_GETHOOK))) {
    // The skinned scroll bars lie outside the client rectangle but belong to the control, so their
    // sizes are added.
    area.bottom += hook->VisibleScrollBarSize(false);
    area.right += hook->VisibleScrollBarSize(true);
  }
  if (!PtInRect(&area, p)) return false;
  HDC dc = GetDC(h);
  RECT clip{};
  const int kind = GetClipBox(dc, &clip);
  ReleaseDC(h, dc);
  if (kind == ERROR || !PtInRect(&clip, p)) return false;
  // A control lying over this one can take the pointer even inside the rectangle, so the one found
  // must be this window or something in it.
  if (auto* under = dynamic_cast<gui::TWinControl*>(FindControlUnderMouse()); under && under->HandleAllocated())
    return IsWindowOrDescendant(under->Handle(), h);
  return true;
}

// Paints what lies behind the control into the see-through corners of its cache, so that a plain
// copy to the screen looks right. It does nothing without a section, a border mask or a cache with
// a size.
void FillTransparentCorners(TsCommonData& d, int state, uint8_t corners) {
  const TsGeneralData* s = d.Section();
  if (!s || d.CacheEmpty() || !d.FControl) return;
  const TacSkinData* data = d.GetScaledSkin();
  if (s->BorderIndex < 0 || size_t(s->BorderIndex) >= data->Masks.size()) return;
  TsSkinManager* m = d.GetSkinManager();
  TBitmap32 master = m && m->MasterBitmap() ? Pixels32(*m->MasterBitmap()) : TBitmap32();
  TBitmap32 cache = Pixels32(*d.FCache);
  TacBackgroundQuery q;
  gui::TPoint pos{0, 0};
  auto* windowed = dynamic_cast<gui::TWinControl*>(d.FControl);
  if (gui::TWinControl* parent = d.FControl->Parent()) {
    QueryControlBackground(q, *parent, false);
    // The background is the parent's, so the control's place in it says which part belongs under
    // the corners.
    pos = {d.FControl->Left(), d.FControl->Top()};
  } else if (windowed && windowed->ParentWindow()) {
    // A control put into a window of other code asks that window.
    QueryWindowBackground(q, windowed->ParentWindow(), false);
    pos = {d.FControl->Left(), d.FControl->Top()};
  } else {
    q.Kind = bkColor;
    // With nothing behind it to ask, the control's own colour fills the corners.
    q.Color = ColorToRGB(uint32_t(d.FControl->Color()));
  }
  FillTransparentCorners(cache, data->Masks[size_t(s->BorderIndex)], &master, state, corners, q, pos);
}

// ---------------------------------------------------------------- cache to screen

namespace {

// Copies the cache to the screen while exclude cuts out the places that are not to be painted. The
// corners are filled before the copy, and the clipping lasts only until RestoreDC.
template <class Exclude>
void CopyCacheClipped(TsCommonData* d, gui::TPoint src, bool fillCorners, HDC dc, const gui::TRect& dst,
                      Exclude exclude) {
  if (d->CacheEmpty()) return;
  if (fillCorners) FillTransparentCorners(*d, d->CurrentState(), acTopLeft | acBottomLeft | acTopRight | acBottomRight);
  const int saved = SaveDC(dc);
  // The exclusion sends commands to children and may throw; the caller's DC gets its clipping back
  // even then.
  try {
    IntersectClipRect(dc, dst.Left, dst.Top, dst.Right, dst.Bottom);
    exclude();
    BitBlt(dc, dst.Left, dst.Top, dst.Width(), dst.Height(), d->FCache->Canvas().Handle(), src.X, src.Y, SRCCOPY);
  } catch (...) {
    RestoreDC(dc, saved);
    throw;
  }
  RestoreDC(dc, saved);
}

bool Intersects(const gui::TRect& a, const gui::TRect& b) {
  // Rectangles that only touch do not intersect: one ending at 10 and another starting at 10 share
  // no pixel.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Where a child covers its parent's client area: a window where the screen has it (a
// combo box sizes itself by its font, and the strip it left is the parent's to paint), a
// windowless control by its bounds.
gui::TRect PlaceOfChild(gui::TWinControl* parent, gui::TControl* child) {
  auto* windowed = dynamic_cast<gui::TWinControl*>(child);
  if (!windowed || !windowed->HandleAllocated() || !parent->HandleAllocated()) return child->BoundsRect();
  RECT r;
  GetWindowRect(windowed->Handle(), &r);
  MapWindowPoints(nullptr, parent->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return gui::TRect{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Paints the control's picture and leaves out the children that cover their own area, so they do
// not flicker. A child that lets the background through is not cut out, because it needs the
// picture under it.
void PaintCacheExceptChildren(gui::TWinControl* control, TsCommonData* d, gui::TPoint srcPos, int offsetX, int offsetY,
                              bool fillCorners, HDC dc, const gui::TRect& dstRect) {
  if (!d || !control) return;
  CopyCacheClipped(d, srcPos, fillCorners, dc, dstRect, [&] {
    TsSkinManager* m = d->GetSkinManager();
    const bool skipGraphic = m && m->Options.GetOption(5);  // StdImgTransparency
    for (int i = 0; i < control->ControlCount(); ++i) {
      gui::TControl* child = control->Controls(i);
      const bool graphic = dynamic_cast<gui::TGraphicControl*>(child) != nullptr;
      if (!child || (graphic && skipGraphic) || !child->Visible() || !Intersects(child->BoundsRect(), dstRect)) continue;
      // A child is cut out if its style says it is opaque, if it is a graphic control, or if it
      // answers 1 to AC_OPAQUEPAINTING. The command is sent last, so it is spared when the first
      // two tests already decide.
      if ((child->ControlStyle & gui::csOpaque) || graphic ||
          SendControlSkinCommand(child, AC_OPAQUEPAINTING) == 1) {
        const gui::TRect r = PlaceOfChild(control, child).Offset(offsetX, offsetY);
        ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
      }
    }
  });
}

// The same job for a window with no control behind it: its child windows are walked directly, and
// their places come from the screen.
void PaintCacheExceptChildWindows(HWND wnd, TsCommonData* d, gui::TPoint srcPos, int offsetX, int offsetY,
                                  bool fillCorners, HDC dc, const gui::TRect& dstRect) {
  if (!d || !wnd) return;
  CopyCacheClipped(d, srcPos, fillCorners, dc, dstRect, [&] {
    RECT pr;
    GetWindowRect(wnd, &pr);
    for (HWND child = GetTopWindow(wnd); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      RECT cr;
      GetWindowRect(child, &cr);
      // Screen places become places in the picture: a window at 100, a child at 130 and an offset
      // of 4 give 26.
      OffsetRect(&cr, -pr.left - offsetX, -pr.top - offsetY);
      const LONG style = GetWindowLongW(child, GWL_STYLE), ex = GetWindowLongW(child, GWL_EXSTYLE);
      if ((style & 7) != 7 || (ex & WS_EX_CLIENTEDGE)) {
        ExcludeClipRect(dc, cr.left, cr.top, cr.right, cr.bottom);
        continue;
      }
      // A skinned MDI child: only its caption and frame lie over the parent's image.
      TsSkinManager* m = DefaultManager();
      if (!m) continue;
      // Four strips are cut out, namely the caption and the left, right and bottom borders of the
      // FORM section's mask. The middle stays open and is painted with the parent's picture.
      const int caption = int(SendSkinCommand(child, AC_GETCAPTIONHEIGHT));
      ExcludeClipRect(dc, cr.left, cr.top, cr.right, cr.top + caption);
      const TacSkinData* data = m->GetSkinDataForPPI(96);
      const int form = data ? GetSkinIndex(*data, "FORM") : -1;
      // Without a FORM section or its border mask the frame widths are unknown, so only the
      // caption is cut out.
      if (form < 0) continue;
      const int mask = data->Sections[size_t(form)].BorderIndex;
      if (mask < 0 || size_t(mask) >= data->Masks.size()) continue;
      const TsMaskData& b = data->Masks[size_t(mask)];
      ExcludeClipRect(dc, cr.left, cr.top, cr.left + b.BorderLeft, cr.bottom);
      ExcludeClipRect(dc, cr.right - b.BorderRight, cr.top, cr.right, cr.bottom);
      ExcludeClipRect(dc, cr.left, cr.bottom - b.BorderBottom, cr.right, cr.bottom);
    }
  });
}

// ---------------------------------------------------------------- scroll-bar state

TsScrollWndData::TsScrollWndData(rtl::TPersistent* owner, bool createCache)
    : TsCommonData(owner, createCache),
      vert_(std::make_unique<TacScrollData>(this)),
      horz_(std::make_unique<TacScrollData>(this)) {}

TsScrollWndData::~TsScrollWndData() {
  // Both scroll records were made with a pointer to this state, so they go before the base
  // destructor starts taking it apart.
  vert_.reset();
  horz_.reset();
}

}  // namespace skin
