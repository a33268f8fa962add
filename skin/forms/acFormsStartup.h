// The start-up work of the form-skinning units that every program runs: the popup
// controller's shared shadow bitmap and the per-DPI system functions, with the measure of
// a window's system frame they give.
#pragma once
#include <windows.h>

#include <cstdint>

#include "gui/Graphics.h"

namespace skin {

// The popup controller's shadow picture, shared by every popup; nullptr outside the
// engine's run.
gui::TBitmap* PopupShadowBitmap();
void InitPopupController();
void DonePopupController();

// GetSystemMetricsForDpi of "user32.dll"; nullptr where the system has none.
using TGetSystemMetricsForDpi = int(WINAPI*)(int index, UINT dpi);
TGetSystemMetricsForDpi GetSystemMetricsForDpiProc();
// GetDpiForWindow of "user32.dll"; nullptr where the system has none.
using TGetDpiForWindow = UINT(WINAPI*)(HWND wnd);
TGetDpiForWindow GetDpiForWindowProc();
// GetSystemMetricsForDpi where the system offers it and answers, else GetSystemMetrics.
int32_t GetSysMetricForPPI(int index, int32_t ppi);
// A system metric of a window's own frame, caption or menu line (the form provider's and
// the native dialog's alike), at the density the system gives the window; Ppi only for a
// window without that answer.
int32_t SysFrameMetric(int index, HWND wnd, int32_t ppi);
// The density the system lays Wnd's own frame out at: the one it gives the window, else
// Fallback.
int32_t FrameDensityOf(HWND wnd, int32_t fallback);
// The height of one row of a window's menu line as the system lays it out, at the density
// the system gives the window (its monitor's for a window it gives none).
int32_t SysMenuRowHeight(HWND wnd);
// The height of one row of a window's menu line as it is laid out: the rows its form's
// owner-drawn main menu asks for, else the system's.
int32_t MenuRowHeight(HWND wnd);
// The system's answer to GetDpiForWindow played by a test (nullptr: the system's own
// again): a program aware of each monitor's density gets its windows' own from the system.
void SetDpiForWindowProc(TGetDpiForWindow proc);
void InitSkinProviderUnit();
void DoneSkinProviderUnit();

}  // namespace skin
