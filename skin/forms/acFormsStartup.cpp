// Start-up of the form-skinning units: the popups' shared shadow bitmap and the per-DPI
// system functions (metrics and a window's DPI), looked up by name.
#include "skin/forms/acFormsStartup.h"

#include "skin/core/acProcAddress.h"

#include <memory>

#include "gui/Forms.h"
#include "gui/Menus.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acPopupController.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGradient.h"
#include "skin/graphics/acGradientGdi.h"

namespace skin {

namespace {
std::unique_ptr<gui::TBitmap> g_popupShadow;
TGetSystemMetricsForDpi g_metricsForDpi = nullptr;
TGetDpiForWindow g_dpiForWindow = nullptr;
TGetDpiForWindow g_playedDpiForWindow = nullptr;
}  // namespace

gui::TBitmap* PopupShadowBitmap() { return g_popupShadow.get(); }

void InitPopupController() {
  // Black at alpha 0x44, radius 17, two rows down, 8 rows longer: 35 x 45 pixels.
  if (!g_popupShadow) g_popupShadow = BitmapFromPixels(CreateShadowBitmap(0x44000000, 17, 2, 8, 0, 0, false));
}

void DonePopupController() {
  g_popupShadow.reset();
  DonePopupControllerObject();
}

TGetSystemMetricsForDpi GetSystemMetricsForDpiProc() { return g_metricsForDpi; }
TGetDpiForWindow GetDpiForWindowProc() { return g_playedDpiForWindow ? g_playedDpiForWindow : g_dpiForWindow; }

void SetDpiForWindowProc(TGetDpiForWindow proc) { g_playedDpiForWindow = proc; }

int32_t GetSysMetricForPPI(int index, int32_t ppi) {
  if (TGetSystemMetricsForDpi f = GetSystemMetricsForDpiProc(); f && ppi > 0)
    if (int v = f(index, UINT(ppi)); v != 0) return v;
  return GetSystemMetrics(index);
}

// The system draws a window's own frame, caption and menu line at the density it gives
// the window (after WM_DPICHANGED the new one), not at its monitor's: a program that is not
// aware of each monitor's density keeps frames of the system's density everywhere.
int32_t FrameDensityOf(HWND wnd, int32_t fallback) {
  if (TGetDpiForWindow f = GetDpiForWindowProc(); f && wnd)
    if (const UINT dpi = f(wnd); dpi != 0) return int32_t(dpi);
  return fallback;
}

int32_t SysFrameMetric(int index, HWND wnd, int32_t ppi) { return GetSysMetricForPPI(index, FrameDensityOf(wnd, ppi)); }

int32_t SysMenuRowHeight(HWND wnd) { return SysFrameMetric(SM_CYMENU, wnd, GetWindowPPI(wnd)); }

int32_t MenuRowHeight(HWND wnd) {
  if (auto* form = dynamic_cast<gui::TCustomForm*>(gui::TWinControl::FromHandle(wnd)))
    if (gui::TMainMenu* menu = form->Menu(); menu && menu->OwnerDraw() && menu->BarRowHeight() > 0)
      return menu->BarRowHeight();
  return SysMenuRowHeight(wnd);
}

void InitSkinProviderUnit() {
  CompositionEnabledProc = &IsCompositionEnabled;
  // user32 is loaded for the whole process: its entry points stay valid.
  g_metricsForDpi = ProcAddress<TGetSystemMetricsForDpi>(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi");
  g_dpiForWindow = ProcAddress<TGetDpiForWindow>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
}

void DoneSkinProviderUnit() {
  g_metricsForDpi = nullptr;
  g_dpiForWindow = nullptr;
}

}  // namespace skin
