/*
 * Checks which way of supplying a background BackgroundWay picks for a control's facts. A single
 * table holds the cases: each row starts from the same plain control, changes a few facts and
 * names the expected way. Rows that change two facts at once settle which of them wins.
 */
#include <gtest/gtest.h>

#include "skin/core/acBackgroundRules.h"

namespace skin {
namespace {

using W = TacBackgroundWay;

// A skinned control's facts: an opaque state without picture, gradient, corners or outer
// effects, keeping an image; each row changes what it names.
TacBackgroundFacts Plain() {
  TacBackgroundFacts f;
  // Both are set here, so the rows for an unskinned control or one without an image have to clear
  // them.
  f.Skinned = true;
  f.HasImage = true;
  return f;
}

TEST(BackgroundRules, EachKindOfControlAnswersItsOwnWay) {
  struct TCase {
    const char* what;
    TacBackgroundFacts facts;
    W way;
  };
  // Changes a fresh copy of the plain facts, so no row sees what another one changed.
  auto with = [](auto change) {
    TacBackgroundFacts f = Plain();
    change(f);
    return f;
  };
  // The precedence the rows pin down: a request to paint beats everything, even a missing skin; a
  // missing skin beats transparency; transparency from 1 to 99 blends, with or without an image
  // kept; at 100 the kept image decides between TransparentImage and ParentsBackground, and a
  // picture doesn't matter. Values such as 101 and -1 are neither opaque nor transparent and end
  // at Image, although the control has no picture.
  const TCase cases[] = {
      {"opaque and plain", Plain(), W::PlainColor},
      {"asked to paint, whatever else", with([](auto& f) { f.PleaseDraw = true, f.Skinned = false; }), W::DrawIntoCaller},
      {"asked to paint, transparent", with([](auto& f) { f.PleaseDraw = true, f.Transparency = 100; }), W::DrawIntoCaller},
      {"unskinned", with([](auto& f) { f.Skinned = false, f.Transparency = 50; }), W::OwnColor},
      {"half transparent", with([](auto& f) { f.Transparency = 50; }), W::BlendedImage},
      {"half transparent, no image kept", with([](auto& f) { f.Transparency = 1, f.HasImage = false; }), W::BlendedImage},
      {"almost opaque", with([](auto& f) { f.Transparency = 99; }), W::BlendedImage},
      {"wholly transparent, no image", with([](auto& f) { f.Transparency = 100, f.HasImage = false; }), W::ParentsBackground},
      {"wholly transparent with an image", with([](auto& f) { f.Transparency = 100; }), W::TransparentImage},
      {"wholly transparent, a picture too", with([](auto& f) { f.Transparency = 100, f.ImagePercent = 50; }),
       W::TransparentImage},
      {"a picture", with([](auto& f) { f.ImagePercent = 1; }), W::Image},
      {"a gradient", with([](auto& f) { f.GradientPercent = 100; }), W::Image},
      {"corner images", with([](auto& f) { f.Corners = true; }), W::Image},
      {"outer effects", with([](auto& f) { f.OuterEffects = true; }), W::Image},
      {"plain without an image kept", with([](auto& f) { f.HasImage = false; }), W::PlainColor},
      {"a transparency out of range", with([](auto& f) { f.Transparency = 101; }), W::Image},
      {"a negative transparency", with([](auto& f) { f.Transparency = -1; }), W::Image},
  };
  // The row's text is printed on a mismatch, and the remaining rows are still checked.
  for (const TCase& c : cases) EXPECT_EQ(BackgroundWay(c.facts), c.way) << c.what;
}

}  // namespace
}  // namespace skin
