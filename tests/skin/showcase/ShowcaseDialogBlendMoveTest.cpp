// A native dialog with extended borders dragged by its title with blending on moves: the
// border window is what the mouse drags, translucent, with the whole dialog in it; the
// dialog itself stays clear below it and comes back, opaque, where the drag ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShowcaseDialogs.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDials.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;

// The alphas the border window is given while the test watches it.
std::vector<BYTE>* g_alphas = nullptr;
HWND g_border = nullptr;
TUpdateLayeredWindow g_realUpdate = nullptr;
BOOL WINAPI RecordAlpha(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                        BLENDFUNCTION* blend, DWORD flags) {
  if (g_alphas && blend && wnd == g_border) g_alphas->push_back(blend->SourceConstantAlpha);
  return g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
}

// What the test sees at each tick of the move loop.
struct TMoveWatch {
  HWND Dialog = nullptr;
  TacDialogWnd* Hook = nullptr;
  POINT Mid{}, To{};
  int Ticks = 0;
  bool SeenMoving = false, DialogClear = true, Released = false;
};
TMoveWatch* g_watch = nullptr;

void CALLBACK WatchTick(HWND, UINT, UINT_PTR, DWORD) {
  TMoveWatch& w = *g_watch;
  ++w.Ticks;
  if (w.Released) return;
  if (w.Hook->State & psBlendMoving) {
    w.SeenMoving = true;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (!(GetWindowLongW(w.Dialog, GWL_EXSTYLE) & WS_EX_LAYERED) ||
        !GetLayeredWindowAttributes(w.Dialog, nullptr, &alpha, &flags) || alpha != 0)
      w.DialogClear = false;
  }
  // The rest of the drag once the fade has arrived (or after about two seconds, so that a
  // drag that does not blend still ends).
  const bool faded = g_alphas && !g_alphas->empty() && g_alphas->back() == 120;
  if (faded || w.Ticks > 50) {
    w.Released = true;
    std::vector<INPUT> in{MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, w.To), MouseInput(MOUSEEVENTF_LEFTUP)};
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
  }
}

TEST(ShowcaseDialogBlendMove, ADialogDraggedByItsBorderWindowLandsWhereDroppedOpaque) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  s.BuildAndShow();
  s.Manager().SetExtendedBorders(true);
  s.Manager().AnimEffects.BlendOnMoving.Active = true;
  s.Manager().AnimEffects.BlendValue = 120;
  HWND dlg = ShowModelessEveryChild(300, 120);
  ASSERT_NE(dlg, nullptr);
  skintest::TSkinHarness::Pump(120);
  TacProvider* p = FindProvider(dlg);
  ASSERT_TRUE(p && p->DialogHook && p->DialogHook->BorderForm);
  TacDialogWnd* hook = p->DialogHook.get();
  HWND border = hook->BorderForm->Handle();
  ASSERT_NE(border, nullptr);

  // A point of the title that only the border window shows.
  RECT wr{}, cr{}, br{};
  GetWindowRect(dlg, &wr);
  GetWindowRect(border, &br);
  GetClientRect(dlg, &cr);
  MapWindowPoints(dlg, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  POINT from{-1, -1};
  for (int y = wr.top; y < cr.top && from.x < 0; ++y)
    if (hook->BorderForm->HitTest((wr.left + wr.right) / 2, y) == HTCAPTION) from = {(wr.left + wr.right) / 2, y};
  ASSERT_NE(from.x, -1) << "the border window shows a title part of its own";
  const POINT delta{90, 60};

  std::vector<BYTE> alphas;
  g_alphas = &alphas;
  g_border = border;
  g_realUpdate = UpdateLayeredWindowProc;
  UpdateLayeredWindowProc = RecordAlpha;
  TMoveWatch watch{dlg, hook, {from.x + 20, from.y + 10}, {from.x + delta.x, from.y + delta.y}};
  g_watch = &watch;
  MouseTo(from);
  // The press and a first move; the rest comes from the watch once the fade has arrived.
  std::vector<INPUT> in{MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, watch.Mid)};
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, WatchTick);
  SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
  for (int i = 0; i < 80 && (!watch.Released || (hook->State & psBlendMoving)); ++i) skintest::TSkinHarness::Pump(40);
  KillTimer(nullptr, timer);
  UpdateLayeredWindowProc = g_realUpdate;
  g_alphas = nullptr;
  g_watch = nullptr;
  skintest::TSkinHarness::Pump(100);

  EXPECT_TRUE(watch.SeenMoving) << "the drag blends";
  EXPECT_TRUE(watch.DialogClear) << "the dialog is clear while its border window carries it";
  ASSERT_FALSE(alphas.empty());
  EXPECT_NE(std::find(alphas.begin(), alphas.end(), 120), alphas.end()) << "the border window fades to the blend value";
  EXPECT_EQ(alphas.back(), 255) << "and is opaque at the end";
  EXPECT_EQ(hook->State & psBlendMoving, 0u);
  EXPECT_FALSE(GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_LAYERED) << "the dialog is opaque again";
  RECT wr2{}, br2{};
  GetWindowRect(dlg, &wr2);
  GetWindowRect(border, &br2);
  EXPECT_EQ(wr2.left - wr.left, delta.x) << "the dialog lands where it was dropped";
  EXPECT_EQ(wr2.top - wr.top, delta.y);
  EXPECT_EQ(br2.left - br.left, delta.x) << "its border window with it";
  EXPECT_EQ(br2.top - br.top, delta.y);
  EXPECT_TRUE(IsWindowVisible(border));
  s.Shot("dialog_after_blended_drag", GetDesktopWindow());
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

}  // namespace
}  // namespace showcase
