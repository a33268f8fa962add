// A bubble whose hint window someone else hides, under Wine: the picture leaves the screen at
// once, the controller tells of the hiding, and the bubble's windows go after the pause.
#include <gtest/gtest.h>

#include "skin/graphics/acHintWindow.h"
#include "tests/skin/graphics/HintTestSupport.h"

using namespace skin;

namespace {
using HintHidden = hinttest::ShownPictures;
}  // namespace

TEST_F(HintHidden, HidingTheHintWindowTakesTheBubbleAlong) {
  TacHintController c(nullptr);
  int hides = 0;
  c.OnHideHint = [&](rtl::TObject*) { ++hides; };
  c.ShowHintAt({300, 200}, "Rapat majelis", 5000);
  ASSERT_NE(c.BackWindow(), nullptr);
  HWND back = c.BackWindow()->Handle();
  ASSERT_TRUE(IsWindowVisible(back));

  ShowWindow(c.HintWindow()->Handle(), SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(back));
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(Until([&] { return c.BackWindow() == nullptr; })) << "the bubble's window outlives the pause";

  // Its own way out is no second hiding; the next bubble shows as usual.
  c.HideHint();
  EXPECT_EQ(hides, 1);
  c.ShowHintAt({320, 220}, "Sesudahnya", 5000);
  ASSERT_NE(c.BackWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(c.BackWindow()->Handle()));
  c.HideHint();
  EXPECT_EQ(hides, 2);
}
