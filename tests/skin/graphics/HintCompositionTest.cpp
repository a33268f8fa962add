// A template bubble's picture is premultiplied as desktop composition asks, under Wine: with
// composition a white opaque pixel keeps its plain product (254), without it near-white is
// held at 244, as the layered window then shows it.
#include <gtest/gtest.h>

#include "skin/core/acLayeredWindows.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acGdiBitmap.h"
#include "tests/skin/graphics/HintTestSupport.h"

using namespace skin;

namespace {
using HintComposition = hinttest::ShownPictures;
}  // namespace

TEST_F(HintComposition, WhiteOfTheTemplateFollowsComposition) {
  gui::TBitmap white(27, 27, gui::pf32bit);
  TBitmap32 px = Pixels32(white);
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 27; ++x) px.At(x, y) = 0xFFFFFFFFu;

  struct Restore {
    bool (*saved)() = CompositionEnabledProc;
    ~Restore() { CompositionEnabledProc = saved; }
  } restore;
  struct Case {
    bool composition;
    int level;
  } cases[] = {{false, 244}, {true, 254}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.composition ? "composition on" : "composition off");
    CompositionEnabledProc = k.composition ? +[] { return true; } : +[] { return false; };
    TacHintController c(nullptr);
    TacHintTemplate* t = c.Templates.Add();
    t->ImageDefault.SetImage(white);
    c.ShowHintAt({300, 200}, "Putih", 5000);
    ASSERT_NE(c.HintWindow(), nullptr);
    const TBitmap32 bubble = Pixels32(*c.HintWindow()->AlphaImage());
    const TPixel corner = bubble.At(1, 1);  // a corner of the frame, copied as it is
    EXPECT_EQ(ChA(corner), 255);
    EXPECT_EQ(ChR(corner), k.level);
    EXPECT_EQ(ChG(corner), k.level);
    EXPECT_EQ(ChB(corner), k.level);
    c.HideHint();
  }
}
