// The rules of a form's own animations as a program meets them: the image of a form whose
// monitor changes density grows (or shrinks) around its centre to the new size while the
// form itself stays clear, showing the form with its controls from the first moment, and a
// form dragged blended in its border window and dropped on the top row of the work area
// fills it when it may be maximized.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Showcase.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acScaleThread.h"
#include "skin/forms/acTitleRules.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;

// ---------------------------------------------------------------- the density change

// One picture handed to a layered window while the test watches: where and how large,
// whether the form was clear on the screen then, and whether the border window was held
// for the animation (it is let go before the arrival hands it the new frame).
struct THanded {
  HWND Window;
  POINT At;
  SIZE Size;
  bool FormClear, BorderHeld;
};
struct TWatch {
  TsSkinProvider* Provider = nullptr;
  HWND Form = nullptr;
  std::vector<THanded> Handed;
  // While the density message is handled: the last picture each window is handed, kept.
  bool Keep = false;
  std::map<HWND, std::unique_ptr<gui::TBitmap>> Kept;
};
TWatch* g_watch = nullptr;
TUpdateLayeredWindow g_realUpdate = nullptr;

bool Clear(HWND wnd) {
  BYTE alpha = 255;
  DWORD flags = 0;
  return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) && GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags) &&
         (flags & LWA_ALPHA) && alpha == 0;
}

BOOL WINAPI Watch(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key, BLENDFUNCTION* blend,
                  DWORD flags) {
  const BOOL done = g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
  if (g_watch && src && size && wnd != g_watch->Form) {
    RECT r{};
    GetWindowRect(wnd, &r);
    const POINT at = pos ? *pos : POINT{r.left, r.top};
    const TacBorderForm* border = g_watch->Provider->BorderForm.get();
    g_watch->Handed.push_back({wnd, at, *size, Clear(g_watch->Form), border && border->Locked});
    if (g_watch->Keep) {
      std::unique_ptr<gui::TBitmap>& kept = g_watch->Kept[wnd];
      kept = std::make_unique<gui::TBitmap>();
      kept->SetSize(size->cx, size->cy);
      BitBlt(kept->Canvas().Handle(), 0, 0, size->cx, size->cy, src, srcPos ? srcPos->x : 0, srcPos ? srcPos->y : 0,
             SRCCOPY);
    }
  }
  return done;
}

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 24 && std::abs(GetGValue(a) - GetGValue(b)) <= 24 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 24;
}

// Pixels of the form's client area (R in the form's shot) that the picture (the form's
// top-left corner at At in it) shows otherwise.
int UnlikeIn(gui::TBitmap& picture, POINT at, gui::TBitmap& shot, const RECT& r) {
  HDC p = picture.Canvas().Handle(), f = shot.Canvas().Handle();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += !Near(GetPixel(p, at.x + x, at.y + y), GetPixel(f, x, y));
  return n;
}

class ShowcaseFormAnimationRules : public TShowcaseTest {};

// The second form's monitor goes from 96 to 144 pixels an inch and back, in its border
// window and in its own frame: the window that animates shows the form, controls and all,
// as soon as the form turns clear (the form takes its new size before the first step);
// each step's picture lies around the centre of the form's old place, the last one at the
// new size (1.5 times, then two thirds of it); the form stays clear until the picture has
// arrived, and then looks as the same form made fresh.
TEST_F(ShowcaseFormAnimationRules, ADensityChangeGrowsTheFormsPictureAroundItsCentre) {
  gui::TForm& f = *s.Second;
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->ScaleAnimation);
  HWND wnd = f.Handle();
  TMonitorAt monitor(96);
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    if (!borderWindow) p->SetBoolProp(0, false);
    SetActiveWindow(wnd);
    SetFocus(nullptr);
    skintest::TSkinHarness::Pump(150);
    ASSERT_EQ(p->HasBorderWindow(), borderWindow);
    for (int ppi : {144, 96}) {
      SCOPED_TRACE(ppi);
      const std::string name = std::string(borderWindow ? "border_window_" : "own_frame_") + std::to_string(ppi);
      RECT pr, fr, cr;
      GetWindowRect(borderWindow ? p->BorderWindowHandle() : wnd, &pr);
      GetWindowRect(wnd, &fr);
      GetClientRect(wnd, &cr);
      MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&cr), 2);
      OffsetRect(&cr, -fr.left, -fr.top);
      gui::TBitmap& before = s.Shot(name + "_before", wnd);
      const int oldPPI = p->SkinData()->FPixelsPerInch;

      TWatch watch;
      watch.Provider = p;
      watch.Form = wnd;
      g_watch = &watch;
      g_realUpdate = UpdateLayeredWindowProc;
      UpdateLayeredWindowProc = Watch;
      watch.Keep = true;
      monitor.Set(ppi);
      RECT suggested = fr;
      SendMessageW(wnd, WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LPARAM(&suggested));
      watch.Keep = false;
      const HWND animated = p->ScaleImage ? p->ScaleImage->Animated : nullptr;
      // The picture has the new density's frame around the form as it was.
      const POINT formAt = borderWindow ? p->BorderOffset() : POINT{0, 0};
      const size_t duringMessage = watch.Handed.size();
      PumpUntil([&] { return !p->ScaleThread || p->ScaleThread->Terminated(); });
      UpdateLayeredWindowProc = g_realUpdate;
      g_watch = nullptr;
      skintest::TSkinHarness::Pump(150);
      ASSERT_NE(animated, nullptr) << "the density change is animated";

      // From the start the animated window shows the form as it was, its controls in it.
      ASSERT_TRUE(watch.Kept.count(animated)) << "the animated window shows no picture while the form rescales";
      gui::TBitmap& first = *watch.Kept[animated];
      s.H->Save(first, name + "_first_picture");
      const int area = (cr.right - cr.left) * (cr.bottom - cr.top);
      EXPECT_LE(UnlikeIn(first, formAt, before, cr), area / 50)
          << "pixels of the client area the first picture shows otherwise than the form did";

      // The steps: around the centre of the first picture (where the form lay), the last at
      // the new size, the form clear meanwhile.
      const THanded* shown = nullptr;
      for (size_t i = 0; i < duringMessage; ++i)
        if (watch.Handed[i].Window == animated) shown = &watch.Handed[i];
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->At.x, pr.left) << "the first picture lies where the form lay";
      EXPECT_EQ(shown->At.y, pr.top) << "the first picture lies where the form lay";
      const SIZE from = shown->Size;
      const POINT centre{shown->At.x + from.cx / 2, shown->At.y + from.cy / 2};
      std::vector<THanded> steps;
      for (size_t i = duringMessage; i < watch.Handed.size(); ++i)
        if (watch.Handed[i].Window == animated && (!borderWindow || watch.Handed[i].BorderHeld))
          steps.push_back(watch.Handed[i]);
      ASSERT_GE(steps.size(), 2u) << "the picture changes size step by step";
      for (const THanded& h : steps) {
        EXPECT_LE(std::abs(h.At.x + h.Size.cx / 2 - centre.x), 2) << "a step's picture off the centre";
        EXPECT_LE(std::abs(h.At.y + h.Size.cy / 2 - centre.y), 2) << "a step's picture off the centre";
        EXPECT_TRUE(h.FormClear) << "the form shows before its picture has arrived";
      }
      const SIZE target{from.cx * ppi / oldPPI, from.cy * ppi / oldPPI};
      EXPECT_LE(std::abs(steps.back().Size.cx - target.cx), 2) << "the last picture at the new width";
      EXPECT_LE(std::abs(steps.back().Size.cy - target.cy), 2) << "the last picture at the new height";
      EXPECT_FALSE(Clear(wnd)) << "the form shows again";
      EXPECT_EQ(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    }
    s.ExpectAsFresh(borderWindow ? "density_back_border_window" : "density_back_own_frame", f);
  }
}

// ---------------------------------------------------------------- the drop on the top row

// A point of the title that only the border window shows, on the screen.
POINT TitleOfBorderWindow(TsSkinProvider& p, HWND wnd) {
  RECT wr{}, cr{};
  GetWindowRect(wnd, &wr);
  GetClientRect(wnd, &cr);
  MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  const int x = (wr.left + wr.right) / 2 - 20;
  for (int y = wr.top; y < cr.top; ++y)
    if (p.BorderForm->HitTest(x, y) == kHitCaption) return {x, y + 2};
  return {-1, -1};
}

// The second form, in its border window with blending on moves, dragged by its title and
// dropped with the mouse on the work area's top row fills the work area (and looks as the
// same form made maximized) when it is sizeable with a maximize button; a row lower, or
// without the button, it is only moved.
TEST_F(ShowcaseFormAnimationRules, ADropOnTheTopRowMaximizesASizeableForm) {
  gui::TForm& f = *s.Second;
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  HWND wnd = f.Handle();
  s.Manager().AnimEffects.BlendOnMoving = {true, 48, TacAnimType::atAero};
  s.Manager().AnimEffects.BlendValue = 200;
  ASSERT_EQ(f.BorderStyle, gui::TFormBorderStyle::bsSizeable);
  const unsigned icons = f.BorderIcons;
  ASSERT_TRUE(icons & gui::biMaximize);
  const struct {
    const char* Name;
    int RowsBelowTop;
    bool MaximizeButton, Maximized;
  } cases[] = {{"a_row_lower", 1, true, false}, {"top_row", 0, true, true}, {"no_maximize_button", 0, false, false}};
  const RECT home{f.Left(), f.Top(), f.Left() + f.Width(), f.Top() + f.Height()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    f.BorderIcons = c.MaximizeButton ? icons : icons & ~unsigned(gui::biMaximize);
    // In front, where the mouse finds its title.
    SetForegroundWindow(wnd);
    skintest::TSkinHarness::Pump(150);
    ASSERT_EQ(GetForegroundWindow(), wnd);
    ASSERT_TRUE(p->HasBorderWindow());
    const POINT from = TitleOfBorderWindow(*p, wnd);
    ASSERT_NE(from.x, -1) << "the border window shows a title of its own";
    ASSERT_EQ(WindowFromPoint(from), p->BorderWindowHandle()) << "the mouse finds the border window there";
    const gui::TRect work = GetWorkAreaAtPoint({from.x, from.y});
    const POINT to{from.x + 30, work.Top + c.RowsBelowTop};
    RECT before{};
    GetWindowRect(wnd, &before);
    // The drag as the border window's title starts it, the border window moved by it, and
    // its end with the mouse where the user let go.
    s.Step(std::string("dropped_") + c.Name, GetDesktopWindow(), [&] {
      StartBlendMoving(p, false);
      ASSERT_TRUE(p->FormState() & psBlendMoving) << "the drag blends";
      RECT br{};
      GetWindowRect(p->BorderWindowHandle(), &br);
      SetWindowPos(p->BorderWindowHandle(), nullptr, br.left + to.x - from.x, br.top + to.y - from.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      SetCursorPos(to.x, to.y);
      FinishBlendMoving(p);
    }, 200);
    EXPECT_FALSE(p->FormState() & psBlendMoving) << "the drag ended";
    EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) << "the form is opaque again";
    EXPECT_EQ(IsZoomed(wnd) != FALSE, c.Maximized);
    RECT after{};
    GetWindowRect(wnd, &after);
    if (!c.Maximized) {
      EXPECT_LT(after.top, before.top - (from.y - to.y) / 2) << "the form lands where it was dropped";
    }
    if (c.Maximized) s.ExpectAsFresh(std::string("dropped_") + c.Name, f);
    if (IsZoomed(wnd)) ShowWindow(wnd, SW_RESTORE);
    f.SetBounds(home.left, home.top, home.right - home.left, home.bottom - home.top);
    skintest::TSkinHarness::Pump(150);
  }
  f.BorderIcons = icons;
}

}  // namespace
}  // namespace showcase
