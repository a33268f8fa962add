// Looks a user judges by comparing one window with another of a plainer kind, not with a
// fresh twin of itself: a focused check box beside an unfocused one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Showcase.h"

namespace showcase {
namespace {

class ShowcaseUserLooks : public TShowcaseTest {};

int Distance(COLORREF a, COLORREF b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

// Pixels of R in a shot that stand out from Ground (the glyph's box and mark).
int StandingOut(gui::TBitmap& shot, const RECT& r, COLORREF ground) {
  HDC dc = shot.Canvas().Handle();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += Distance(GetPixel(dc, x, y), ground) > 40 ? 1 : 0;
  return n;
}

// A focused check box looks as the unfocused one with a dotted frame round its caption:
// its ground stays the form's (no block of another colour behind it) and its box stands
// out of that ground as much as the unfocused box does.
TEST_F(ShowcaseUserLooks, AFocusedCheckBoxKeepsTheFormsGroundAndAVisibleBox) {
  auto f = SmallForm("Pilihan", 320, 150);
  auto* check = PutOn<gui::TCheckBox>(f.get(), 20, 20, 160, 22);
  check->SetCaption("Aktif");
  auto* button = PutOn<gui::TButton>(f.get(), 20, 70, 90, 26);
  button->SetCaption("OK");
  TShowcase::ShowActivated(*f);
  const HWND wnd = f->Handle();
  gui::TBitmap& resting = s.Step("button_focused", wnd, [&] { SetFocus(button->Handle()); });
  gui::TBitmap& focused = s.Step("check_box_focused", wnd, [&] { SetFocus(check->Handle()); });
  ASSERT_EQ(GetFocus(), check->Handle());
  const RECT on = PlaceIn(wnd, check->Handle());
  HDC dc = focused.Canvas().Handle();
  const COLORREF ground = GetPixel(dc, on.right + 4, on.top + (on.bottom - on.top) / 2);
  EXPECT_EQ(GetPixel(resting.Canvas().Handle(), on.right + 4, on.top + (on.bottom - on.top) / 2), ground);
  // The columns past the caption hold nothing but the ground, focused or not.
  const RECT past{on.right - 50, on.top, on.right, on.bottom};
  EXPECT_EQ(NearColour(focused, past, ground), (past.right - past.left) * (past.bottom - past.top))
      << "the focused check box paints a block of its own behind it";
  EXPECT_EQ(ChangedIn(resting, focused, past), 0);
  // The box: the glyph's columns at the left.
  const RECT box{on.left, on.top, on.left + 20, on.bottom};
  const int unfocusedBox = StandingOut(resting, box, ground);
  ASSERT_GT(unfocusedBox, 20) << "the unfocused box shows";
  EXPECT_GE(StandingOut(focused, box, ground) * 4, unfocusedBox * 3) << "the focused box nearly vanishes";
}


}  // namespace
}  // namespace showcase
