// The skin manager: its option objects, stored skins, life cycle and properties, the
// queries controls ask, loading a skin from a folder or a packed file, and scaling.
#include "skin/core/sSkinManager.h"

#include <algorithm>
#include <exception>
#include <set>
#include <unordered_map>
#include <utility>

#include "gui/Dialogs.h"
#include "gui/Jpeg.h"
#include "rtl/SysUtils.h"
#include "rtl/Utf.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSysColors.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManagerUnit.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManagerHooks.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

namespace {
// Counts every freeing of skin data by any manager (see SkinDataGeneration).
uint64_t g_skinDataGeneration = 1;
}  // namespace

namespace {

TsSkinManager* g_default = nullptr;
bool g_oldGlyphsMode = false;

constexpr std::string_view kGlobalInfo = "GLOBALINFO";
constexpr uint32_t clInactiveBorder = 0xFF00000B;

bool FileExistsQuiet(const std::string& path) {
  if (path.empty()) return false;
  const UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
  const DWORD a = GetFileAttributesW(rtl::W(path).c_str());
  SetErrorMode(old);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A picture of the skin as the engine keeps it: 32 bits, key pixels (fuchsia) with alpha 0
// and, for a picture without alpha of its own, every other pixel opaque. PNG pictures keep
// their alpha; opaque fuchsia in them is a key pixel too. The master bitmap is a PNG or
// else a bitmap; an element's picture a bitmap, a JPEG or a PNG by its name, and nothing
// for any other name.
std::unique_ptr<gui::TBitmap> ReadSkinPicture(const std::string& name, rtl::TStream& s, bool master) {
  const std::string upper = rtl::UpperCase(name);
  enum { kBmp, kJpeg, kPng } kind;
  if (master)
    kind = Contains(upper, ".PNG") ? kPng : kBmp;
  else if (Contains(upper, ".BMP"))
    kind = kBmp;
  else if (Contains(upper, ".JPG") || Contains(upper, ".JPEG"))
    kind = kJpeg;
  else if (Contains(upper, ".PNG"))
    kind = kPng;
  else
    return nullptr;
  auto bmp = std::make_unique<gui::TBitmap>();
  bmp->IgnorePalette = true;
  bool ownAlpha = false;
  if (kind == kPng) {
    LoadPngStreamToBitmap(*bmp, s);
    TBitmap32 px = Pixels32(*bmp);
    for (int y = 0; y < px.Height(); ++y)
      for (int x = 0; x < px.Width(); ++x)
        if (px.At(x, y) == 0xFFFF00FFu) px.At(x, y) = 0x00FF00FFu;
    ownAlpha = true;
  } else if (kind == kBmp) {
    bmp->LoadFromStream(s);
    ownAlpha = bmp->PixelFormat() == gui::pf32bit;
  } else {
    gui::TJPEGImage jpeg;
    jpeg.Performance = gui::jpBestSpeed;
    jpeg.LoadFromStream(s);
    bmp->Assign(&jpeg);
  }
  if (!ownAlpha) {
    TBitmap32 px = Pixels32(*bmp);
    for (int y = 0; y < px.Height(); ++y)
      for (int x = 0; x < px.Width(); ++x) {
        TPixel& p = px.At(x, y);
        p = (p & 0xFFFFFF) == 0xFF00FF ? 0x00FF00FFu : (p | 0xFF000000u);
      }
  }
  SetPixelFormat32(*bmp);
  return bmp;
}

// A picture whose header declares more pixels than the skin may still hold is refused
// before any of them is made.
void CheckDeclaredSize(const std::vector<uint8_t>& bytes, const TacPixelTotal* total) {
  if (!total) return;
  if (const auto size = DeclaredPictureSize(bytes.data(), bytes.size()); size && !total->Allows(size->first, size->second))
    throw rtl::Exception(std::string(SSkinTooManyPixels));
}

// A picture file on disk, read as above; nullptr when there is no such file.
std::unique_ptr<gui::TBitmap> ReadPictureFile(const std::string& file, bool master,
                                              const TacPixelTotal* total = nullptr) {
  if (!FileExistsQuiet(file)) return nullptr;
  std::vector<uint8_t> bytes = rtl::ReadFileBytes(file);
  CheckDeclaredSize(bytes, total);
  rtl::TMemoryStream s(std::move(bytes));
  return ReadSkinPicture(file, s, master);
}

std::unique_ptr<TBitmap32> ToPixels32(std::unique_ptr<gui::TBitmap> bmp) {
  if (!bmp || bmp->Width() < 1) return nullptr;
  return std::make_unique<TBitmap32>(Pixels32(*bmp).Clone());
}

}  // namespace

TsSkinManager* DefaultManager() { return g_default; }

namespace {
// Graphic controls are left to their parent's background unless the default manager paints
// standard images opaque (StdImgTransparency off).
bool GraphicControlsInClip() { return !g_default || g_default->Options.GetOption(5); }

// What the image lists read of the default manager.
TacListSettings DefaultManagerListSettings() {
  TacListSettings s;
  if (!g_default) return s;
  s.HasManager = true;
  s.ScaleModeVCL = g_default->Options.ScaleMode() == TacScaleMode::smVCL;
  s.PixelsPerInch = g_default->Options.PixelsPerInch();
  s.CheckEmptyAlpha = g_default->Options.GetOption(0);
  s.StdGlyphsOrder = g_default->Options.GetOption(3);
  return s;
}

// What a window that does not answer the background question stands on: the default
// manager's global colour while it has a skin loaded, else none (the system's button face).
TColor DefaultManagerGlobalColor() {
  return g_default && g_default->IsSkinLoaded() ? TColor(g_default->GetGlobalColor()) : clNone;
}
}  // namespace

// ---------------------------------------------------------------- options

bool TacOptions::GetOption(int index) const {
  return index >= 0 && index < int(options_.size()) ? options_[size_t(index)] : options_[4];
}

void TacOptions::SetOption(int index, bool value) {
  if (index < 0 || index >= int(options_.size())) return;
  const bool changed = options_[size_t(index)] != value;
  options_[size_t(index)] = value;
  // The forms paint their frames and titles themselves, or leave them to the system.
  if (index == 6 && changed && owner_ && !owner_->Designing()) {
    gui::TMessage m{SM_ALPHACMD, MakeSkinCommand(AC_DRAWNONCLIENT), LPARAM(value ? 1 : 0), 0};
    BroadcastToSkinnedForms(m);
  }
  // Maximized forms take or drop their border windows at once.
  if (index == 2 && changed && owner_ && !owner_->Designing() && !owner_->Loading() && owner_->IsSkinLoaded())
    owner_->RepaintAll(false);
  if (index == 4 && owner_ && owner_->IsDefault() && !owner_->Loading() && !owner_->Designing() &&
      owner_->IsSkinLoaded())
    SwitchSysColorDetours(value);
}

uint8_t TacOptions::GetActualArrowsStyle() const {
  if (arrowsStyle_ != TacArrowsStyle::arsDefault) return uint8_t(arrowsStyle_);
  return owner_ && owner_->IsSkinLoaded() ? owner_->CommonInfo().ArrowStyle : 0;
}

void TacOptions::SetArrowsStyle(TacArrowsStyle v) {
  if (v == arrowsStyle_) return;
  arrowsStyle_ = v;
  if (owner_) owner_->UpdateSkin(true);
}

void TacOptions::SetScaleMode(TacScaleMode v) {
  if (v != scaleMode_) ChangeScale(scaleMode_, v, 0, 0);
}

void TacOptions::SetPixelsPerInch(int32_t v) {
  v = std::clamp(v, kMinCustomPPI, kMaxCustomPPI);
  if (v == pixelsPerInch_) return;
  if (scaleMode_ == TacScaleMode::smCustomPPI)
    ChangeScale(TacScaleMode::smCustomPPI, TacScaleMode::smCustomPPI, v, pixelsPerInch_);
  else
    pixelsPerInch_ = v;
}

void TacOptions::ChangeScale(TacScaleMode oldMode, TacScaleMode newMode, int32_t newPPI, int32_t oldPPI) {
  const TacScalePlan plan = PlanScaleChange(owner_->ScaleState(), oldMode, newMode, newPPI, oldPPI, GetMainFormPPI());
  if (plan.ThroughCustomPPI) {
    pixelsPerInch_ = plan.PixelsPerInch;
    SetScaleMode(TacScaleMode::smCustomPPI);
  }
  owner_->state_ |= msScaleChanging;
  // A failing handler passes on to the caller, but leaves no change marked as running: the
  // manager would neither apply nor repaint any later skin change.
  try {
    if (owner_->OnScaleModeChange && !owner_->Designing()) owner_->OnScaleModeChange(owner_, plan.Data);
  } catch (...) {
    owner_->state_ &= uint8_t(~msScaleChanging);
    throw;
  }
  pixelsPerInch_ = plan.PixelsPerInch;
  if (owner_->Loading() || owner_->Designing()) {
    scaleMode_ = newMode;
    owner_->state_ &= uint8_t(~msScaleChanging);
  } else {
    ApplyScaleChange(newMode, plan.Shrinking);
  }
}

// The skinned forms are held still while the skin is loaded at the new scale and they are
// rescaled, so that each shows the change in one step, with its new size and look at once.
void TacOptions::ApplyScaleChange(TacScaleMode newMode, bool /*shrinking*/) {
  TsSkinManager::TChangeRound round(*owner_);
  const bool outsideUpdate = owner_->ExternalUpdate();
  owner_->BeginExternalUpdate();
  std::vector<HWND> frozen;
  for (gui::TCustomForm* form : SkinnedForms()) {
    if (!form->HandleAllocated()) continue;
    TacAnimatedForm* provider = GetAnimatedForm(form->Handle());
    if (!provider || provider->SkinManager() != owner_) continue;
    provider->FreezeForScale();
    frozen.push_back(form->Handle());
  }
  auto thaw = [&] {
    // A form freed meanwhile (by an event handler) is gone from the window list too.
    for (HWND wnd : frozen)
      if (IsWindow(wnd))
        if (TacAnimatedForm* provider = GetAnimatedForm(wnd)) provider->ThawAfterScale();
    if (!outsideUpdate) owner_->EndExternalUpdate(true, false);
  };
  auto clearBits = [this] { owner_->state_ &= uint8_t(~(msScaleChanging | 0x20)); };
  try {
    scaleMode_ = newMode;
    owner_->ReloadSkin();
    owner_->RescaleAllForms();
  } catch (...) {
    thaw();
    clearBits();
    throw;
  }
  thaw();
  try {
    if (owner_->OnScaleChanged) owner_->OnScaleChanged(this);
  } catch (...) {
    clearBits();
    throw;
  }
  clearBits();
}

void TacOptions::SetGroupBoxStyle(TacGroupBoxStyle v) {
  if (v == groupBoxStyle_) return;
  groupBoxStyle_ = v;
  if (owner_) owner_->RepaintAll(true);
}

void TacSkinEffects::SetOption(int index, bool value) {
  bool* field = index == 0 ? &outer_ : index == 1 ? &discolored_ : nullptr;
  if (!field || *field == value) return;
  *field = value;
  if (owner_ && !owner_->Loading() && !owner_->ExternalUpdate()) owner_->RepaintAll(false);
}

void TacScrollBarsSupport::SetSize(int index, int32_t value) {
  int32_t* field = index == 0 ? &buttonsSize_ : index == 1 ? &scrollSize_ : nullptr;
  if (!field || *field == value) return;
  *field = value;
  if (!owner_ || owner_->Loading()) return;
  if (index == 0) {
    owner_->RepaintAll(false);
  } else {
    gui::TMessage m{SM_ALPHACMD, MakeSkinCommand(AC_UPDATEFRAMES), 0, 0};
    BroadcastToAllForms(m);
  }
}

bool TacButtonsSupport::GetOldGlyphsMode() { return g_oldGlyphsMode; }
void TacButtonsSupport::SetOldGlyphsMode(bool value) {
  if (value == g_oldGlyphsMode) return;
  g_oldGlyphsMode = value;
  if (owner_ && !owner_->Loading() && !owner_->Designing()) owner_->RepaintAll(true);
}

std::string TsThirdPartyList::GetClassNames(int index) const {
  return index >= 0 && index < kThirdPartyKinds ? lists_[size_t(index)] : std::string();
}

void TsThirdPartyList::SetClassNames(int index, const std::string& text) {
  if (index >= 0 && index < kThirdPartyKinds) lists_[size_t(index)] = text;
}

bool LoadThirdPartyLists(const TsThirdPartyList& thirdParty, TacThirdPartyLists& lists) {
  bool anyNotEmpty = false;
  for (int i = 0; i < kThirdPartyKinds; ++i) {
    const std::string text = thirdParty.GetClassNames(i);
    lists[size_t(i)].SetText(text);
    if (!text.empty()) anyNotEmpty = true;
  }
  return anyNotEmpty;
}

bool IsInStringLists(const TacThirdPartyLists& lists, std::string_view className) {
  for (const rtl::TStringList& list : lists)
    for (int i = 0; i < list.Count(); ++i)
      if (list[i] == className) return true;
  return false;
}

// ---------------------------------------------------------------- stored skins

void TsStoredSkin::Assign(const rtl::TPersistent* source) {
  const auto* s = dynamic_cast<const TsStoredSkin*>(source);
  if (!s) {
    rtl::TPersistent::Assign(source);
    return;
  }
  PackedData = s->PackedData;
  Name = s->Name;
  Author = s->Author;
  Version = s->Version;
  BorderColor = s->BorderColor;
  Description = s->Description;
  Shadow1Blur = s->Shadow1Blur;
  Shadow1Color = s->Shadow1Color;
  Shadow1Offset = s->Shadow1Offset;
  Shadow1Transparency = s->Shadow1Transparency;
}

TsStoredSkin& TsStoredSkins::Add() {
  if (owner_) owner_->skinList_->ClearList(true, false);
  items_.push_back(std::make_unique<TsStoredSkin>());
  return *items_.back();
}

void TsStoredSkins::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  Update();
}

int TsStoredSkins::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Name == name) return int(i);
  return -1;
}

void TsStoredSkins::Update() {
  if (owner_ && owner_->OnSkinListChanged) owner_->OnSkinListChanged(owner_);
}

// ---------------------------------------------------------------- life cycle

TsSkinManager::TsSkinManager(rtl::TComponent* owner) : rtl::TComponent(owner) {
  systemStep_ = ScaleStepOfPPI(GetMainFormPPI());
  for (auto& l : thirdPartyLists_) l.CaseSensitive = true;
  commonInfo_.InactiveBorderColor = ColorToRGB(clInactiveBorder);
  commonSections_.CaseSensitive = true;
  skinList_ = std::make_unique<TacSkinListController>(this);
  if (!g_default) g_default = this;
  SetListSettingsSource(&DefaultManagerListSettings);
  SetGlobalColorSource(&DefaultManagerGlobalColor);
  SetGraphicControlsInClipRule(&GraphicControlsInClip);
  active_ = true;
  // What follows construction: the class lists, the skin directory, the list.
  LoadThirdPartyDefaults(false);
  if (skinDirectory_.empty()) skinDirectory_ = "c:\\Skins";
  if (skinList_->OutOfDate) skinList_->UpdateIfNeeded(false);
  if (IsDefault()) HookApplicationWindow();
  hoverTimer_ = std::make_unique<gui::TTimer>(nullptr);
  hoverTimer_->SetInterval(100);
  hoverTimer_->OnTimer = [this](rtl::TObject*) { HoverTimer(); };
}

TsSkinManager::~TsSkinManager() {
  MarkDestroying();
  ++g_skinDataGeneration;
  hoverTimer_.reset();
  // The hover this manager follows: the default manager, which its windows fall back to,
  // follows it on (the mouse may still rest there); else it ends now, while the window
  // still shows this manager's skin. Left alone, nothing would tell the window the mouse left.
  if (g_default && g_default != this && !g_default->IsDestroying())
    g_default->TakeHoverFrom(*this);
  else if (HWND hovered = std::exchange(hoveredWnd_, nullptr); hovered && IsWindow(hovered))
    SendSkinCommand(hovered, AC_MOUSELEAVE, reinterpret_cast<LPARAM>(this));
  if (hoveredControl_) hoveredControl_->RemoveFreeNotification(this);
  hoveredControl_ = nullptr;
  UnhookApplicationWindow();
  RemoveWindowHook();
  if (IsSkinLoaded() && OnDeactivate) {
    try {
      OnDeactivate(this);
    } catch (...) {
    }
  }
  // Every window this manager skins takes its own look back and forgets the manager now:
  // a provider, hook or menu that kept it would read it freed later.
  std::vector<HWND> givenBack;
  if (!Designing()) {
    for (gui::TCustomForm* f : SkinnedForms())
      if (f->HandleAllocated()) givenBack.push_back(f->Handle());
    try {
      GiveWindowsBack();
    } catch (...) {
    }
  }
  FreeSkinData();
  if (OnSkinDataFreed) OnSkinDataFreed(this);  // also when no data were made
  // The extended borders go with the skin data they are drawn from.
  extendedBorders_ = false;
  if (OnManagerFreed) OnManagerFreed(this);
  skinList_.reset();  // its thread ends before anything it reads goes
  for (auto& f : skinFonts_) UninstallEmbeddedFont(*f);
  skinFonts_.clear();
  master_.reset();
  if (g_default == this) g_default = nullptr;
  SaveThirdPartyLists();
  for (HBRUSH& b : brushes_)
    if (b) DeleteObject(b);
  // The windows given back show their own look whole, children and frames included: a
  // part the skin painted and the window itself paints only when asked (a tab strip's
  // empty end) would keep the skin's picture.
  for (HWND w : givenBack)
    if (IsWindow(w) && IsWindowVisible(w))
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TsSkinManager::Loaded() {
  const bool wasLoaded = IsSkinLoaded();
  rtl::TComponent::Loaded();
  if (skinDirectory_.empty()) skinDirectory_ = "c:\\Skins";
  if (OnManagerLoaded) OnManagerLoaded(this);
  LoadThirdPartyDefaults(false);
  // The name read from the stream loaded the skin but left the windows alone: they take it
  // now and show it, without the change's animation. Told only, the windows would keep
  // their old pictures but for the few controls that repaint by themselves; repainted
  // one by one, a see-through control would keep what its parent showed before its own
  // turn came. Frozen and then repainted whole, each parent is new before its children ask.
  if (active_ && !skinName_.empty()) ApplySkinUnanimated(true, false);
  if (OnActivate && !wasLoaded && IsSkinLoaded() && !Designing()) OnActivate(this);
  if (!Designing() && IsSkinLoaded()) {
    gui::TCustomForm* owner = GetOwnerForm(this);
    if (owner && owner->HandleAllocated() && AttachWindowSkin) {
      HookedWindows();
      AttachWindowSkin(owner->Handle());
    }
  }
  skinList_->ClearList(true, false);
  skinList_->UpdateIfNeeded(false);
  if (Options.ScaleMode() == TacScaleMode::smVCL) Options.pixelsPerInch_ = GetMainFormPPI();
}

void TsSkinManager::LoadThirdPartyDefaults(bool forceDefaults) {
  for (int i = 0; i < kThirdPartyKinds; ++i)
    if (forceDefaults || ThirdParty.GetClassNames(i).empty())
      ThirdParty.SetClassNames(i, std::string(ThirdPartyDefaultLists[size_t(i)]));
  LoadThirdPartyLists(ThirdParty, thirdPartyLists_);
}

void TsSkinManager::SaveThirdPartyLists() {
  for (int i = 0; i < kThirdPartyKinds; ++i) ThirdParty.SetClassNames(i, thirdPartyLists_[size_t(i)].Text());
}

// ---------------------------------------------------------------- properties

void TsSkinManager::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  if (value) {
    SetSkinName(skinName_);
  } else if (!skinName_.empty()) {
    // A handler failing in the removal passes on once the manager is wholly switched off.
    std::exception_ptr passOn;
    try {
      if (!Loading()) RemoveSkin();
    } catch (...) {
      passOn = std::current_exception();
    }
    FreeSkinData();
    if (OnDeactivate && !Designing()) OnDeactivate(this);
    skinList_->NotifySkinChanged();
    if (passOn) std::rethrow_exception(passOn);
    return;
  }
  skinList_->NotifySkinChanged();
}

void TsSkinManager::SetSkinName(const std::string& value) {
  TracePoint();
  TChangeRound round(*this);
  const std::string oldName = skinName_;
  const bool wasLoaded = IsSkinLoaded();
  skinName_ = value;
  if (active_) {
    if (OnBeforeChange) OnBeforeChange(this);
    const bool wasMirrored = state_ & msRTLMirrored;
    state_ &= uint8_t(~msRTLMirrored);
    const bool bordersKept =
        ExtendedBorders() && !externalUpdate_ && AnimEffects.SkinChanging.Active && Effects.AllowAnimation;
    if (bordersKept) PrepareBorderImages(this);
    if (OnSkinChanging) {
      bool allow = true;
      OnSkinChanging(this, value, allow);
      if (!allow) {
        if (bordersKept) EndBorderImages(this);
        return;
      }
    }
    state_ |= msChanging;
    skinName_ = StripSkinSuffix(value);
    // Any other failure (an event handler's own) passes on to the caller, but only once the
    // windows are told and the change is over: a manager left marked as changing would
    // never paint or load as itself again.
    std::exception_ptr passOn;
    TLoadedSkin kept;
    try {
      if (OnChangeStep) OnChangeStep("load");
      FreeSkinData(&kept);
      PrepareSkinData();
      // The fresh images face left to right; a right-to-left program has its title buttons
      // mirrored before any form paints with them.
      gui::TCustomForm* mainForm = gui::Application ? gui::Application->MainForm() : nullptr;
      if ((gui::Application && gui::Application->BiDiMode == gui::TBiDiMode::bdRightToLeft) ||
          (mainForm && mainForm->UseRightToLeftAlignment()))
        UpdateRTLSysButtons(true);
    } catch (const rtl::Exception& e) {
      // A skin that cannot be read leaves its name unused: the old one comes back, and with
      // it the old skin itself, which the forms are given again below.
      skinName_ = oldName;
      PutBackSkin(kept);
      if (wasMirrored) state_ |= msRTLMirrored;
      ShowErrorMessage(e.Message());
    } catch (...) {
      skinName_ = oldName;
      PutBackSkin(kept);
      if (wasMirrored) state_ |= msRTLMirrored;
      passOn = std::current_exception();
    }
    try {
      if (!active_) {
        // No source: skinning goes. The brushes the classes were given went aside with the
        // old skin, not with the removal's.
        RemoveSkin();
        RestoreClassBrushesOf(kept.Brushes);
      } else if (!externalUpdate_) {
        ApplySkin(true);
      }
    } catch (...) {
      if (!passOn) passOn = std::current_exception();
    }
    // A form the change did not show (no skin any more, or not frozen) holds the mark still.
    if (bordersKept) EndBorderImages(this);
    try {
      if (OnActivate && !wasLoaded && active_ && !Designing()) OnActivate(this);
    } catch (...) {
      if (!passOn) passOn = std::current_exception();
    }
    state_ &= uint8_t(~msChanging);
    TacSkinData* first = SkinDataOfStep(0);
    commonInfo_.Loaded = first && !first->Sections.empty();
    if (!externalUpdate_ && OnAfterChange) OnAfterChange(this);
    if (passOn) {
      if (!(state_ & msChanging)) skinList_->NotifySkinChanged();
      std::rethrow_exception(passOn);
    }
  }
  if (!(state_ & msChanging)) skinList_->NotifySkinChanged();
}

void TsSkinManager::SetSkinDirectory(const std::string& value) {
  if (rtl::SameText(value, skinDirectory_)) return;
  skinDirectory_ = value;
  commonInfo_.SkinFolder = ResolveSkinDirectory();
  skinList_->ClearList(true, true);
  if (!Loading()) skinList_->UpdateIfNeeded(false);
  if (OnSkinListChanged) OnSkinListChanged(this);
}

void TsSkinManager::SetSkinsFilter(unsigned value) {
  if (value == skinsFilter_) return;
  skinsFilter_ = value;
  skinList_->ClearList(true, true);
  if (OnSkinListChanged) OnSkinListChanged(this);
}

bool TsSkinManager::IsDefault() const { return g_default == this; }

void TsSkinManager::SetIsDefault(bool value) {
  if (!value && g_default) return;
  // The window-creation hook and the application window's are the default manager's: the
  // one giving way takes its own off while it still is the default, so only one serves the
  // thread and the application window's messages reach the manager that answers for it.
  if (g_default && g_default != this) {
    g_default->RemoveWindowHook();
    g_default->UnhookApplicationWindow();
    TakeHoverFrom(*g_default);
  }
  g_default = this;
  HookApplicationWindow();
  if (Loading() || Designing()) return;
  // An active manager with no skin loaded yet has nothing to apply: its load applies it.
  if (Active() && IsSkinLoaded())
    ApplySkin(true);
  else if (!Active())
    RemoveSkin();
}

void TsSkinManager::SetSkinnedPopups(bool value) {
  if (value == skinnedPopups_) return;
  skinnedPopups_ = value;
  if (!Designing() && IsDefault() && OnSkinnedPopupsChanged) OnSkinnedPopupsChanged(this);
}

bool TsSkinManager::ExtendedBorders() const { return extendedBorders_ && LayeredWindowsAvailable(); }

void TsSkinManager::SetExtendedBorders(bool value) {
  if (value == extendedBorders_) return;
  extendedBorders_ = value;
  if (!IsSkinLoaded()) return;
  state_ |= msChanging;
  TBitmap32 master = master_ ? Pixels32(*master_) : TBitmap32();
  TacSkinSource source;
  source.Master = master.HasRows() ? &master : nullptr;
  source.ExtendedBorders = ExtendedBorders();
  source.Pixels = pixels_;  // the copies count with the skin's other pictures
  try {
    for (auto& d : skinData_)
      if (d) PrepareFormShadow(*d, source);
  } catch (...) {
    state_ &= uint8_t(~msChanging);
    throw;
  }
  state_ &= uint8_t(~msChanging);
  // The shown forms take or drop their border windows now.
  if (!Loading() && !Designing()) RepaintAll(true);
}

void TsSkinManager::SetColorAdjustment(int index, int32_t value) {
  int32_t* field = index == 0 ? &brightness_ : index == 1 ? &hueOffset_ : index == 2 ? &saturation_ : nullptr;
  if (!field) return;
  if (index == 0) value = std::clamp(value, -100, 100);
  if (*field == value) return;
  *field = value;
  ReloadSkin();
}

void TsSkinManager::SetCommonSections(const std::vector<std::string>& lines) {
  commonSections_.Clear();
  for (const std::string& line : lines)
    commonSections_.Add(line.empty() || line[0] == ';' ? line : RemoveChars(line, ' '));
  SetSkinName(skinName_);
}

std::string TsSkinManager::SkinInfo() const { return SkinInfoText(IsSkinLoaded(), commonInfo_.Version); }

std::vector<TacEmbeddedFont*> TsSkinManager::SkinFonts() const {
  std::vector<TacEmbeddedFont*> fonts;
  for (const auto& f : skinFonts_) fonts.push_back(f.get());
  return fonts;
}

// ---------------------------------------------------------------- queries

uint64_t TsSkinManager::SkinDataGeneration() { return g_skinDataGeneration; }

TacSkinData* TsSkinManager::SkinDataOfStep(int step) const {
  return step >= 0 && step < int(skinData_.size()) ? skinData_[size_t(step)].get() : nullptr;
}

int32_t TsSkinManager::GetSectionCount() const {
  const TacSkinData* d = SkinDataOfStep(0);
  return d ? int32_t(d->Sections.size()) : 0;
}

bool TsSkinManager::IsValidSkinIndex(int32_t index) const { return index >= 0 && index < GetSectionCount(); }

bool TsSkinManager::IsValidMaskIndex(int32_t index) {
  const TacSkinData* d = GetSkinDataForPPI(96);
  return d && index >= 0 && size_t(index) < d->Masks.size();
}

int32_t TsSkinManager::GetSkinIndex(std::string_view name, TacSkinData* data) {
  if (name.empty()) return -1;
  const TacSkinData* d = data ? data : GetSkinDataForPPI(96);
  return d ? skin::GetSkinIndex(*d, name) : -1;
}

int32_t TsSkinManager::GetMaskIndex(int32_t skinIndex, std::string_view imageName, TacSkinData* data) {
  const TacSkinData* d = data ? data : GetSkinDataForPPI(96);
  return d ? skin::GetMaskIndex(*d, skinIndex, imageName) : -1;
}

int32_t TsSkinManager::FindMaskIndex(std::string_view sectionName, std::string_view imageName, TacSkinData* data) {
  const TacSkinData* d = data ? data : GetSkinDataForPPI(96);
  return d ? skin::FindMaskIndex(*d, sectionName, imageName) : -1;
}

void TsSkinManager::GetSkinNames(rtl::TStringList& list, bool withPreview, std::string& firstName, int kind) {
  firstName.clear();
  list.Clear();
  skinList_->FinishListing();
  skinList_->UpdateIfNeeded(true);
  for (const TacSkinListData& item : skinList_->Items()) {
    const bool wanted = kind == 2 || (kind == 0 && item.Kind == 1) || (kind == 1 && item.Kind == 0);
    if (!wanted) continue;
    if (withPreview) {
      auto* draw = new TacItemDrawData;  // the list's objects belong to its caller
      draw->ImageIndex = item.PreviewIndex;
      list.AddObject(item.Name, draw);
    } else {
      list.Add(item.Name);
    }
  }
  if (list.Count() > 0) firstName = list[0];
  const bool sorted = list.Sorted();
  list.SetSorted(true);
  list.SetSorted(sorted);
}

// ---------------------------------------------------------------- sources and loading

std::string TsSkinManager::ResolveSkinDirectory() const { return skin::ResolveSkinDirectory(skinDirectory_, ExeFolder()); }

bool TsSkinManager::ReadSkinSource() {
  const std::string directory = ResolveSkinDirectory();
  const std::string folder = directory + skinName_ + "\\";
  const std::string optionsFile = folder + "Options.dat";
  packedSource_ = false;
  commonInfo_.SkinFolder = folder;
  if (editorText_) {
    // The outside editor's text stands in for the folder's options file.
    options_.SetText(*editorText_);
    return true;
  }
  if (FileExistsQuiet(optionsFile)) {
    // The same bound as the options entry of a packed skin: a larger text is refused unread.
    const std::optional<std::vector<uint8_t>> read = rtl::ReadFileBytesUpTo(optionsFile, size_t(kPackMaxEntrySize));
    if (!read) throw rtl::Exception(std::string(SOptionsTextTooLarge));
    const std::vector<uint8_t>& bytes = *read;
    options_.SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
  }
  commonInfo_.SkinFolder.clear();
  // The packed file lies in the same resolved directory as the folder skin and the list.
  const std::string packedFile = PackedSkinFileName(directory, skinName_);
  if (FileExistsQuiet(packedFile)) {
    if (!convertor_) convertor_ = std::make_unique<TacSkinConvertor>();
    *convertor_ = TacSkinConvertor{};
    convertor_->SourceStream = rtl::ReadFileBytes(packedFile);
    if (!UnpackSkinStream(*convertor_)) ShowPlainError(std::string(convertor_->Refusal));
    if (!convertor_->OptionsStream) {
      state_ |= msChanging;
      gui::ShowMessage(InternalFormatErrorMessage(skinName_));
      state_ &= uint8_t(~msChanging);
      return false;
    }
    packedSource_ = true;
    const TacBytes& text = *convertor_->OptionsStream;
    options_.SetText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    return true;
  }
  int index = InternalSkins.IndexOf(skinName_);
  if (index < 0 && InternalSkins.Count() > 0) {
    skinName_ = InternalSkins.Items(0).Name;
    index = 0;
  }
  if (index < 0) {
    active_ = false;
    return false;
  }
  TsStoredSkin& item = InternalSkins.Items(index);
  if (!item.PackedData.empty()) {
    packedSource_ = true;
    convertor_ = std::make_unique<TacSkinConvertor>();
    convertor_->SourceStream = item.PackedData;
    if (!UnpackSkinStream(*convertor_)) ShowPlainError(std::string(convertor_->Refusal));
    const std::string text = convertor_->OptionsStream
                                 ? std::string(convertor_->OptionsStream->begin(), convertor_->OptionsStream->end())
                                 : std::string();
    options_.SetText(text);
  }
  return true;
}

void TsSkinManager::ShowPlainError(const std::string& text) {
  // The box that says why a packed file was refused comes up without the skin: neither
  // the dialog hook nor the system-colour answers of the skin being replaced dress it.
  struct TRestore {
    TsSkinManager& m;
    unsigned rules;
    bool sysColors;
    ~TRestore() {
      m.skinningRules_ = rules;
      m.Options.options_[4] = sysColors;
    }
  } restore{*this, skinningRules_, Options.options_[4]};
  skinningRules_ &= ~unsigned(srStdDialogs);
  Options.options_[4] = false;
  gui::MessageDlg(text, gui::TMsgDlgType::mtError, gui::mbOK);
}

const TacFileItem* TsSkinManager::PackedEntry(const std::string& name) const {
  return packedSource_ && convertor_ ? FindFileEntry(*convertor_, name) : nullptr;
}

std::unique_ptr<gui::TBitmap> TsSkinManager::ReadPicture(const std::string& name, bool asBitmap) const {
  if (packedSource_) {
    const TacFileItem* entry = PackedEntry(name);
    if (!entry) return nullptr;
    CheckDeclaredSize(entry->Data, pixels_.get());
    rtl::TMemoryStream s(entry->Data);
    return ReadSkinPicture(name, s, asBitmap);
  }
  return ReadPictureFile(Contains(name, ":") ? name : commonInfo_.SkinFolder + name, asBitmap, pixels_.get());
}

std::unique_ptr<TBitmap32> TsSkinManager::LoadPicture(const std::string& fileName) {
  return ToPixels32(ReadPicture(fileName, false));
}

namespace {

// The file a path names, spelled one way: made absolute with "." and ".." taken out, short
// names long, in upper case; the path as given when the system cannot resolve it.
std::string ResolvedFileName(const std::string& path) {
  std::wstring wide = rtl::W(path);
  for (int round = 0; round < 2; ++round) {
    const DWORD need = round == 0 ? GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr)
                                  : GetLongPathNameW(wide.c_str(), nullptr, 0);
    if (need == 0) continue;
    std::wstring out(need, L'\0');
    const DWORD got = round == 0 ? GetFullPathNameW(wide.c_str(), need, out.data(), nullptr)
                                 : GetLongPathNameW(wide.c_str(), out.data(), need);
    if (got == 0 || got >= need) continue;
    out.resize(got);
    wide = std::move(out);
  }
  CharUpperBuffW(wide.data(), DWORD(wide.size()));
  return rtl::U8(wide);
}

}  // namespace

void TsSkinManager::LoadSkinFonts() {
  for (auto& f : skinFonts_) UninstallEmbeddedFont(*f);
  skinFonts_.clear();
  // Only the font keys the skin writes count, whatever FontCount says; all the font files of
  // a skin together hold at most kMaxSkinFontBytes.
  const std::vector<TacSkinFontKey> keys = SkinFontKeys(options_);
  size_t left = kMaxSkinFontBytes;
  if (packedSource_ && convertor_) {
    // The font name of an entry: that of the first number whose file names it.
    std::unordered_map<std::string, std::string> names;
    for (const TacSkinFontKey& k : keys) names.try_emplace(k.File, k.Name);
    for (const TacFileItem& entry : convertor_->Files) {
      if (entry.Kind != fkFont || entry.Data.size() > left) continue;
      if (skinFonts_.size() == kMaxSkinFonts) break;
      left -= entry.Data.size();
      auto font = std::make_unique<TacEmbeddedFont>();
      font->FontData.Write(entry.Data.data(), int64_t(entry.Data.size()));
      if (const auto named = names.find(entry.Name); named != names.end()) font->FontName = named->second;
      const size_t slash = entry.Name.find_last_of("\\/");
      font->FileName = slash == std::string::npos ? entry.Name : entry.Name.substr(slash + 1);
      InstallEmbeddedFont(*font);
      skinFonts_.push_back(std::move(font));
    }
    return;
  }
  // A file named by several keys, however each spells it, is read once, for the first; a
  // file larger than what is left of the total is left unread.
  std::set<std::string> read;
  for (const TacSkinFontKey& k : keys) {
    auto font = std::make_unique<TacEmbeddedFont>();
    // A relative file lies in the skin folder; the value as written is tried after it.
    bool again = false;
    for (const std::string& candidate : FontFileCandidates(k.File, commonInfo_.SkinFolder)) {
      if (!FileExistsQuiet(candidate)) continue;
      if (!read.insert(ResolvedFileName(candidate)).second) {
        again = true;
        break;
      }
      font->FileName = candidate;
      font->FontName = k.Name;
      if (const auto bytes = rtl::ReadFileBytesUpTo(candidate, left)) {
        left -= bytes->size();
        font->FontData.Write(bytes->data(), int64_t(bytes->size()));
        InstallEmbeddedFont(*font);
      }
      break;
    }
    if (!again) skinFonts_.push_back(std::move(font));
  }
}

void TsSkinManager::ReadGlobalInfo() {
  master_.reset();
  const std::string value = options_.ReadString(kGlobalInfo, "MASTERBITMAP", "");
  if (!value.empty()) master_ = ReadPicture(value, true);
  if (!master_) master_ = CreateBitmap32(0, 0);
  master_->SetTransparent(true);
  master_->SetTransparentColor(clFuchsia);
  ReadCommonInfo(options_, commonInfo_);
  CheckSkinVersion();
}

void TsSkinManager::CheckSkinVersion() {
  switch (skin::CheckSkinVersion(commonInfo_.Version, Designing(), CommandLineParams())) {
    case TacVersionNotice::vnOldSkin: gui::ShowMessage(OldSkinMessage(skinName_)); break;
    case TacVersionNotice::vnNewerSkin: {
      // The box itself is not to be skinned with the skin it warns of.
      const unsigned rules = skinningRules_;
      skinningRules_ &= ~unsigned(srStdDialogs);
      gui::MessageDlg(SNewerSkinVersion, gui::TMsgDlgType::mtWarning, gui::mbOK);
      if (rules & srStdDialogs) skinningRules_ |= srStdDialogs;
      break;
    }
    case TacVersionNotice::vnNone: break;
  }
}

TacSkinColors TsSkinManager::SkinColorsForLoad() const {
  // While the skin loads, its colour codes answer from its own GLOBALINFO colours.
  TacSkinColors colors;
  colors.SkinLoaded = true;
  skin::ReadPalette(options_, nullptr, colors.Palette);
  return colors;
}

void TsSkinManager::LoadSkinData(TacSkinData& data) {
  TracePoint();
  if (!active_ || !ReadSkinSource()) return;
  if (options_.SectionCount() > kMaxSkinSections) throw rtl::Exception(std::string(SSkinTooManySections));
  if (!fontsRead_) {
    LoadSkinFonts();
    fontsRead_ = true;
  }
  // A later step cuts its pictures from a fresh copy of the master bitmap and changes the
  // colours of those pictures alone; the master the first step draws from keeps the one
  // change (and mirroring) that step's load gave it, so no pixel is changed twice.
  struct KeptMaster {
    std::unique_ptr<gui::TBitmap>& Slot;
    std::unique_ptr<gui::TBitmap> Kept;
    ~KeptMaster() {
      if (Kept) Slot = std::move(Kept);
    }
  } kept{master_, IsLaterStep(data) ? std::move(master_) : std::unique_ptr<gui::TBitmap>()};
  ReadGlobalInfo();
  TBitmap32 master = Pixels32(*master_);
  const TacSkinColors colors = SkinColorsForLoad();
  TacSkinSource source;
  source.Master = master.HasRows() ? &master : nullptr;
  source.LoadPicture = [this](const std::string& name) { return LoadPicture(name); };
  source.MainColor = colors.Palette[0];
  source.MainFontColor = colors.Palette[1];
  source.Colors = &colors;
  source.CommonSections = commonSections_.Text();
  source.SkinFolder = commonInfo_.SkinFolder;
  source.LoadFilePicture = [this](const std::string& path) {
    return ToPixels32(ReadPictureFile(path, false, pixels_.get()));
  };
  source.ExtendedBorders = ExtendedBorders();
  source.SystemFrameWidth = GetSystemMetrics(SM_CXSIZEFRAME);
  if (Options.ScaleMode() == TacScaleMode::smCustomPPI) source.CustomPPI = Options.PixelsPerInch();
  source.Pixels = pixels_;
  // The load reads the manager's own store, lent to it and given back rather than copied
  // (a copy took as much again as the text and its index).
  source.Options = std::move(options_);
  {
    struct TGiveBack {
      TacOptionsText& lent;
      TacOptionsText& owner;
      ~TGiveBack() { owner = std::move(lent); }
    } giveBack{source.Options, options_};
    skin::LoadSkinData(data, source);
  }
  ReadPalette(data);
  if (OnSkinLoading) OnSkinLoading(this);
}

bool TsSkinManager::IsLaterStep(const TacSkinData& data) const {
  const TacSkinData* first = SkinDataOfStep(0);
  return first && first != &data && !first->Sections.empty();
}

void TsSkinManager::ReadPalette(TacSkinData& data) {
  // The palette comes from the 96-PPI sections, which the first step's load reads and
  // shifts; a later step's load keeps it, so that no colour is shifted twice.
  const bool laterStep = IsLaterStep(data);
  if (!laterStep) skin::ReadPalette(options_, &data, palette_);
  TBitmap32 master = master_ && !laterStep ? Pixels32(*master_) : TBitmap32();
  TacSkinColorTarget target{master.HasRows() ? &master : nullptr, &data, laterStep ? nullptr : &palette_,
                            &commonInfo_.ShadowColor, commonInfo_.KeepHue};
  ApplyColorAdjustments(target, hueOffset_, saturation_, brightness_);
  if (laterStep) return;
  for (size_t i = 0; i < brushes_.size(); ++i) {
    if (brushes_[i]) DeleteObject(brushes_[i]);
    brushes_[i] = CreateSolidBrush(palette_[i] & 0xFFFFFF);
  }
}

TsSkinManager::TLoadedSkin::TLoadedSkin() = default;

TsSkinManager::TLoadedSkin::~TLoadedSkin() {
  for (auto& f : Fonts) UninstallEmbeddedFont(*f);
  for (HBRUSH b : Brushes)
    if (b) DeleteObject(b);
}

void TsSkinManager::SwapLoadedSkin(TLoadedSkin& other) {
  std::swap(skinData_, other.SkinData);
  std::swap(initialising_, other.Initialising);
  std::swap(master_, other.Master);
  std::swap(palette_, other.Palette);
  std::swap(brushes_, other.Brushes);
  std::swap(commonInfo_, other.CommonInfo);
  std::string text = options_.Text();
  options_.SetText(other.OptionsText);
  other.OptionsText = std::move(text);
  std::swap(convertor_, other.Convertor);
  std::swap(packedSource_, other.PackedSource);
  std::swap(skinFonts_, other.Fonts);
  std::swap(fontsRead_, other.FontsRead);
  std::swap(pixels_, other.Pixels);
}

void TsSkinManager::FreeSkinData(TLoadedSkin* keep) {
  // A halo is painted from the skin data that go now.
  ClearAllGlowEffects(false);
  commonInfo_.Loaded = false;
  if (!skinData_.empty()) {
    ++g_skinDataGeneration;
    if (OnSkinDataFreed) OnSkinDataFreed(this);
  }
  if (keep) {
    // The load reads its source, common information and palette afresh: until it does, the
    // manager answers with the kept skin's.
    keep->CommonInfo = commonInfo_;
    keep->OptionsText = options_.Text();
    keep->Palette = palette_;
    keep->PackedSource = packedSource_;
    SwapLoadedSkin(*keep);
  }
  skinData_.clear();
  initialising_.clear();
  pixels_ = std::make_shared<TacPixelTotal>();
  fontsRead_ = false;
}

void TsSkinManager::PutBackSkin(TLoadedSkin& kept) {
  FreeSkinData();
  // What the refused load made goes with Kept, which now holds it.
  SwapLoadedSkin(kept);
  TacSkinData* first = SkinDataOfStep(0);
  commonInfo_.Loaded = first && !first->Sections.empty();
}

void TsSkinManager::PrepareSkinData() {
  for (int32_t ppi : SkinDataPPIs(ScaleState(), GetMainFormPPI())) GetSkinDataForPPI(ppi);
}

void TsSkinManager::ReloadSkin() {
  if (!active_ || Loading()) return;
  TChangeRound round(*this);
  state_ |= msChanging;
  try {
    FreeSkinData();
    PrepareSkinData();
  } catch (...) {
    state_ &= uint8_t(~msChanging);
    throw;
  }
  try {
    if (!(state_ & msScaleChanging)) ApplySkin(true);
  } catch (...) {
    state_ &= uint8_t(~msChanging);
    throw;
  }
  state_ &= uint8_t(~msChanging);
  TacSkinData* first = SkinDataOfStep(0);
  commonInfo_.Loaded = first && !first->Sections.empty();
  if (externalUpdate_) return;
  if (OnAfterChange) OnAfterChange(this);
  if (!(state_ & msScaleChanging)) RepaintAll(true);
}

void TsSkinManager::UpdateRTLSysButtons(bool rightToLeft) {
  if (!ButtonsOptions.AllowRTLSysButtons || rightToLeft == bool(state_ & msRTLMirrored)) return;
  state_ ^= msRTLMirrored;
  TBitmap32 master = master_ ? Pixels32(*master_) : TBitmap32();
  std::vector<TacSkinData*> steps;
  for (auto& d : skinData_) steps.push_back(d.get());
  MirrorTitleButtons(steps, master.HasRows() ? &master : nullptr);
}

// ---------------------------------------------------------------- scaling

TacScaleState TsSkinManager::ScaleState() const {
  return TacScaleState{Options.ScaleMode(), Options.PixelsPerInch(), systemStep_, Designing()};
}

TacSkinData* TsSkinManager::GetSkinDataForPPI(int32_t ppi) {
  const int step = SkinDataStep(ScaleState(), ppi);
  if (!IsSkinLoaded() && !(state_ & (msChanging | msApplying))) {
    TacSkinData* shared = SharedSkinData(step);
    if (shared->PPI != ppi) {
      shared->PPI = ppi;
      shared->Percent = ppi * 100 / 96;
      InitConstMetrics(*shared);
    }
    return shared;
  }
  if (Designing()) ppi = 96;
  if (step >= int(skinData_.size())) {
    if (skinData_.empty() && ppi != 96 && Options.ScaleMode() == TacScaleMode::smVCL) GetSkinDataForPPI(96);
    skinData_.resize(size_t(step) + 1);
    initialising_.resize(size_t(step) + 1, false);
  }
  const TacSkinData* first = skinData_[0].get();
  const bool firstHasSections = first && !first->Sections.empty();
  bool load = false;
  auto& entry = skinData_[size_t(step)];
  if (entry) {
    load = (state_ & msChanging) && !initialising_[size_t(step)] && !firstHasSections;
    if (load) {
      // A load goes into empty skin data.
      const int32_t scaleStep = entry->ScaleStep, entryPPI = entry->PPI;
      ++g_skinDataGeneration;
      if (OnSkinDataFreed) OnSkinDataFreed(this);
      entry = std::make_unique<TacSkinData>(entryPPI);
      entry->ScaleStep = scaleStep;
      entry->Manager = this;
    }
  } else {
    entry = std::make_unique<TacSkinData>(ppi);
    entry->Manager = this;
    entry->ScaleStep = Options.ScaleMode() == TacScaleMode::smVCL ? step : ScaleStepOfPPI(ppi);
    load = (ppi != 96 && firstHasSections) || ((state_ & msChanging) && step == 0 && !firstHasSections);
  }
  TacSkinData* d = entry.get();
  if (load) {
    initialising_[size_t(step)] = true;
    try {
      LoadSkinData(*d);
    } catch (...) {
      initialising_[size_t(step)] = false;
      throw;
    }
    initialising_[size_t(step)] = false;
  }
  return d;
}

int32_t TsSkinManager::GetScrollBarWidth(int32_t ppi) const {
  return ScrollBarWidth(ScaleState(), ScrollsOptions.ScrollSize(), ppi, GetSystemMetrics(SM_CXVSCROLL),
                        GetScreenPPI());
}

int32_t TsSkinManager::GetSysScrollBarWidth(int32_t ppi) const {
  return ScrollBarWidth(ScaleState(), -1, ppi, GetSystemMetrics(SM_CXVSCROLL), GetScreenPPI());
}

int32_t GetSkinPPI(TsSkinManager* manager, gui::TControl* control, bool onlyIfSkinLoaded) {
  TsSkinManager* m = manager ? manager : g_default;
  if (m && (!onlyIfSkinLoaded || m->IsSkinLoaded()))
    if (std::optional<int32_t> ppi = ManagerSkinPPI(m->ScaleState())) return *ppi;
  return control ? GetControlPPI(control) : GetMainFormPPI();
}

}  // namespace skin
