// The desktop-composition services the provider uses (dwmapi looked up by name on first use):
// composition asked once, window attributes and transitions, blur behind, and the task-bar
// thumbnail and live preview taken from the provider's image.
#include "skin/forms/sSkinProvider.h"

#include "skin/core/acProcAddress.h"
#include "skin/core/sConstUnit.h"
#include "skin/forms/acMinTimer.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acResample.h"
#include "skin/graphics/acSkinMask.h"

namespace skin {

// ---------------------------------------------------------------- desktop composition

namespace {

struct TDwm {
  HMODULE Module = nullptr;
  bool Loaded = false;
  int Composition = -1;  // not asked yet
  HRESULT(WINAPI* SetWindowAttribute)(HWND, DWORD, LPCVOID, DWORD) = nullptr;
  HRESULT(WINAPI* EnableBlurBehindWindow)(HWND, const void*) = nullptr;
  HRESULT(WINAPI* IsCompositionEnabled)(BOOL*) = nullptr;
  HRESULT(WINAPI* SetIconicThumbnail)(HWND, HBITMAP, DWORD) = nullptr;
  HRESULT(WINAPI* SetIconicLivePreviewBitmap)(HWND, HBITMAP, POINT*, DWORD) = nullptr;
  HRESULT(WINAPI* InvalidateIconicBitmaps)(HWND) = nullptr;
  // The functions the library lacks: each is looked up once.
  std::vector<const void*> Missing;
};
TDwm& Dwm() {
  static TDwm d;
  return d;
}

template <class F>
bool Bind(F& f, const char* name) {
  if (f) return true;
  std::vector<const void*>& missing = Dwm().Missing;
  if (std::find(missing.begin(), missing.end(), &f) != missing.end()) return false;
  LoadDwmLibrary();
  if (!Dwm().Module) return false;
  f = ProcAddress<F>(Dwm().Module, name);
  if (!f) missing.push_back(&f);
  return f != nullptr;
}

// Windows 10 and later draw no blur behind a window: their blur would cover the skin's
// shadow. The version is the one the system really runs, not the one the manifest allows.
bool BlurBehindAvailable() {
  unsigned major = 0, minor = 0;
  GetWindowsVersion(major, minor);
  return major < 10;
}

bool Windows6OrLater() { return Globals().WinVersionFlag >= 6; }

// The image a thumbnail or live preview shows: the picture saved when the form flew to the
// task bar while it is down there, else the provider's cached image.
gui::TBitmap* PreviewImage(TsSkinProvider* provider, bool* saved = nullptr) {
  if (saved) *saved = false;
  if (!provider || !provider->SkinData()) return nullptr;
  if (TacMinTimer* t = provider->MinTimer; t && t->Minimized && t->SavedImage && !t->SavedImage->Empty()) {
    if (saved) *saved = true;
    return t->SavedImage.get();
  }
  gui::TBitmap* cache = provider->SkinData()->FCache.get();
  return cache && !cache->Empty() ? cache : nullptr;
}

}  // namespace

void LoadDwmLibrary() {
  if (Dwm().Loaded) return;
  Dwm().Loaded = true;
  Dwm().Module = LoadLibraryW(L"DWMAPI.DLL");
}

bool IsCompositionEnabled() {
  TDwm& d = Dwm();
  if (d.Composition >= 0) return d.Composition == 1;
  BOOL on = FALSE;
  d.Composition = Windows6OrLater() && Bind(d.IsCompositionEnabled, "DwmIsCompositionEnabled") &&
                          SUCCEEDED(d.IsCompositionEnabled(&on)) && on
                      ? 1
                      : 0;
  return d.Composition == 1;
}

HRESULT SetDwmWindowAttribute(HWND wnd, DWORD attribute, const void* value, DWORD size) {
  TDwm& d = Dwm();
  if (!Bind(d.SetWindowAttribute, "DwmSetWindowAttribute")) return E_NOTIMPL;
  Bind(d.EnableBlurBehindWindow, "DwmEnableBlurBehindWindow");
  return d.SetWindowAttribute(wnd, attribute, value, size);
}

void SetDwmTransitions(HWND wnd, bool disable) {
  // Without composition there are no transitions: the call says so plainly.
  const int32_t value = disable && IsCompositionEnabled() ? 1 : 0;
  SetDwmWindowAttribute(wnd, 3 /* DWMWA_TRANSITIONS_FORCEDISABLED */, &value, sizeof value);
}

void EnableBlurBehind(HWND wnd, bool enable, HRGN region) {
  TDwm& d = Dwm();
  if (d.Module && IsCompositionEnabled() && BlurBehindAvailable() && d.EnableBlurBehindWindow) {
    struct {
      DWORD Flags;
      BOOL Enable;
      HRGN Region;
      BOOL TransitionOnMaximized;
    } blur{0x1u | (region ? 0x2u : 0u), enable ? TRUE : FALSE, region, FALSE};
    d.EnableBlurBehindWindow(wnd, &blur);
  }
  if (region) DeleteObject(region);
}

bool SetIconicThumbnail(HWND wnd, TsSkinProvider* provider, int32_t maxWidth, int32_t maxHeight) {
  TDwm& d = Dwm();
  if (!Windows6OrLater() || maxWidth == 0 || maxHeight == 0) return false;
  if (!Bind(d.SetIconicThumbnail, "DwmSetIconicThumbnail")) return false;
  bool saved = false;
  gui::TBitmap* image = PreviewImage(provider, &saved);
  if (!image) return false;
  const TacPoint size = ThumbnailSize(image->Width(), image->Height(), maxWidth, maxHeight);
  if (size.X == 0) return false;
  provider->SetFormState(provider->FormState() | psThumbnail);
  auto setThumbnail = [&](gui::TBitmap& from) {
    auto thumb = CreateBitmap32(size.X, size.Y);
    TBitmap32 dst = Pixels32(*thumb);
    ResampleInto(Pixels32(from), dst, 6);
    GdiFlush();
    return SUCCEEDED(d.SetIconicThumbnail(wnd, thumb->Handle(), 0));
  };
  bool ok = setThumbnail(*image);
  // The cache holds the frame only: the thumbnail is set again with the client painted in.
  if (ok && !saved)
    if (std::unique_ptr<gui::TBitmap> whole = CreateFormImage(provider, false)) {
      setThumbnail(*whole);
      if (provider->BorderForm) provider->UpdateBorderWindow(false, 255);
    }
  provider->SetFormState(provider->FormState() & ~psThumbnail);
  return ok;
}

bool SetLivePreviewBitmap(HWND wnd, TsSkinProvider* provider) {
  TDwm& d = Dwm();
  if (!Windows6OrLater()) return false;
  if (!Bind(d.SetIconicLivePreviewBitmap, "DwmSetIconicLivePreviewBitmap")) return false;
  bool saved = false;
  gui::TBitmap* image = PreviewImage(provider, &saved);
  if (!image) return false;
  provider->SetFormState(provider->FormState() | psThumbnail);
  POINT origin{0, 0};
  // The preview shows the whole form: its frame with the client painted in.
  std::unique_ptr<gui::TBitmap> whole = saved ? nullptr : CreateFormImage(provider, false);
  const bool ok = d.SetIconicLivePreviewBitmap(wnd, (whole ? whole.get() : image)->Handle(), &origin,
                                               1 /* DWM_SIT_DISPLAYFRAME */) == S_OK;
  if (whole && provider->BorderForm) provider->UpdateBorderWindow(false, 255);
  provider->SetFormState(provider->FormState() & ~psThumbnail);
  return ok;
}

void SetWindowIconicPreview(HWND wnd, bool on) {
  if constexpr (!UseIconicThumbnails) return;
  if (!wnd || !Windows6OrLater()) return;
  const BOOL value = on ? TRUE : FALSE;
  SetDwmWindowAttribute(wnd, 7 /* DWMWA_FORCE_ICONIC_REPRESENTATION */, &value, sizeof value);
  SetDwmWindowAttribute(wnd, 10 /* DWMWA_HAS_ICONIC_BITMAP */, &value, sizeof value);
}

void InvalidateIconicBitmaps(HWND wnd) {
  TDwm& d = Dwm();
  if (Windows6OrLater() && Bind(d.InvalidateIconicBitmaps, "DwmInvalidateIconicBitmaps")) d.InvalidateIconicBitmaps(wnd);
}

}  // namespace skin
