// The showcase's main form at rest, looked at as a user sees it: the frame whole around the
// menu line, tool-button captions kept inside their buttons, a see-through frame in the
// form's active shade, and a gauge's percentage readable across its fill and its rest.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "Showcase.h"

namespace showcase {
namespace {

class ShowcaseRestLooks : public TShowcaseTest {};

bool Dark(COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90; }

// The frame's left and right borders run down past the menu line as they run down the
// client: the line's rows show the same border pixels as the rows below it.
TEST_F(ShowcaseRestLooks, TheMenuLineLeavesTheFramesSidesWhole) {
  const HWND wnd = s.Main->Handle();
  gui::TBitmap& shot = s.Shot("menu_line_between_the_borders", wnd);
  RECT item{}, wr{}, cr{};
  ASSERT_TRUE(GetMenuItemRect(wnd, GetMenu(wnd), 0, &item));
  GetWindowRect(wnd, &wr);
  GetClientRect(wnd, &cr);
  POINT client{0, 0};
  ClientToScreen(wnd, &client);
  const int side = client.x - wr.left;
  ASSERT_GT(side, 0);
  HDC dc = shot.Canvas().Handle();
  const int below = client.y - wr.top + cr.bottom / 2;
  for (int y = item.top - wr.top + 1; y < item.bottom - wr.top - 1; ++y)
    for (int x = 0; x < side; ++x) {
      SCOPED_TRACE("row " + std::to_string(y) + ", column " + std::to_string(x));
      EXPECT_EQ(GetPixel(dc, x, y), GetPixel(dc, x, below)) << "left border";
      EXPECT_EQ(GetPixel(dc, shot.Width() - 1 - x, y), GetPixel(dc, shot.Width() - 1 - x, below)) << "right border";
    }
}

// A tool button too narrow for its caption shortens it inside its frame ("B..."), as the
// bar's own drawing does: no caption pixel lies on the button's outer columns.
TEST_F(ShowcaseRestLooks, AToolButtonsLongCaptionStaysInsideItsFrame) {
  const HWND wnd = s.Main->Handle();
  gui::TBitmap& shot = s.Shot("tool_button_caption", wnd);
  HDC dc = shot.Canvas().Handle();
  bool seen = false;
  for (const TPlaced& p : s.Placed) {
    auto* bar = dynamic_cast<gui::TToolBar*>(p.Control);
    if (!bar || p.Where != "form") continue;
    seen = true;
    RECT b{};
    ASSERT_TRUE(SendMessageW(bar->Handle(), TB_GETITEMRECT, 0, LPARAM(&b)));
    SIZE text{};
    {
      HDC bdc = GetDC(bar->Handle());
      HGDIOBJ old = SelectObject(bdc, bar->Font().Handle());
      GetTextExtentPoint32W(bdc, L"Baru", 4, &text);
      SelectObject(bdc, old);
      ReleaseDC(bar->Handle(), bdc);
    }
    ASSERT_GT(text.cx, b.right - b.left - 6) << "the caption is wider than the button's inside";
    const RECT on = PlaceIn(wnd, bar->Handle());
    int inside = 0;
    for (int y = on.top + b.top + 2; y < on.top + b.bottom - 2; ++y) {
      for (int x : {0, 1, int(b.right - b.left) - 2, int(b.right - b.left) - 1})
        EXPECT_FALSE(Dark(GetPixel(dc, on.left + b.left + x, y))) << "caption on the frame at column " << x;
      for (int x = 3; x < b.right - b.left - 3; ++x) inside += Dark(GetPixel(dc, on.left + b.left + x, y)) ? 1 : 0;
    }
    EXPECT_GT(inside, 0) << "the shortened caption shows";
  }
  ASSERT_TRUE(seen);
}

// A frame that lets the form show through shows it in its active shade once the form is
// active, as the form around it does, not the picture of the inactive form it was first
// painted on.
TEST_F(ShowcaseRestLooks, ASeeThroughFrameShowsTheActiveFormsShade) {
  const HWND wnd = s.Main->Handle();
  ASSERT_EQ(GetActiveWindow(), wnd);
  gui::TBitmap& shot = s.Shot("see_through_frame_active", wnd);
  HDC dc = shot.Canvas().Handle();
  const RECT r = On(s.Frame);
  // Inside the frame's lower right corner and just below it, on the form.
  EXPECT_EQ(GetPixel(dc, r.right - 3, r.bottom - 3), GetPixel(dc, r.right - 3, r.bottom + 2));
}

// The gauge's percentage straddles the end of its dark fill: the part of the text on the
// fill shows light, the part on the empty rest dark, so that it reads on both. The text's
// pixels are those that change when the gauge hides its text.
TEST_F(ShowcaseRestLooks, AGaugesTextReadsOnItsFillAndOnItsRest) {
  const HWND wnd = s.Main->Handle();
  gui::TGauge* gauge = nullptr;
  for (const TPlaced& p : s.Placed)
    if (p.Where == "form" && (gauge = dynamic_cast<gui::TGauge*>(p.Control))) break;
  ASSERT_NE(gauge, nullptr);
  ASSERT_TRUE(gauge->ShowText());
  gui::TBitmap& shown = s.Shot("gauge_with_text", wnd);
  gui::TBitmap& bare = s.Step("gauge_without_text", wnd, [&] { gauge->SetShowText(false); });
  HDC withText = shown.Canvas().Handle(), without = bare.Canvas().Handle();
  const RECT r = OnGraphic(gauge);
  int onFill = 0, onRest = 0;
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x = r.left + 1; x < r.right - 1; ++x) {
      const COLORREF text = GetPixel(withText, x, y), under = GetPixel(without, x, y);
      if (text == under) continue;
      SCOPED_TRACE("column " + std::to_string(x - r.left) + ", row " + std::to_string(y - r.top));
      if (Dark(under)) {
        ++onFill;
        EXPECT_GT(std::min({GetRValue(text), GetGValue(text), GetBValue(text)}), 170) << "light on the fill";
      } else {
        ++onRest;
        EXPECT_TRUE(Dark(text)) << "dark on the rest";
      }
    }
  EXPECT_GT(onFill, 0) << "the text shows on the dark fill";
  EXPECT_GT(onRest, 0) << "the text shows on the empty rest";
  gauge->SetShowText(true);
}

}  // namespace
}  // namespace showcase
