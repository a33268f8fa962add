// Track bars' arithmetic: tick side, channel image place, tick places (also for fewer than
// two ticks), tick marks on each side and the thumb's scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "skin/hooks/acTrackGeometry.h"

namespace skin {
namespace {

TEST(TrackGeometry, TickSideAndChannel) {
  EXPECT_EQ(TrackTickSide(0), 0);
  EXPECT_EQ(TrackTickSide(kTbsVert), 0);
  EXPECT_EQ(TrackTickSide(kTbsTop), 1);
  EXPECT_EQ(TrackTickSide(kTbsBoth), 2);
  EXPECT_EQ(TrackTickSide(kTbsBoth | kTbsTop), 2);
  // An image 4 pixels thick sits in the middle of an 8-pixel channel.
  EXPECT_EQ(TrackChannelRect({8, 18, 108, 26}, false, 100, 4), (TBarRect{8, 20, 108, 23}));
  EXPECT_EQ(TrackChannelRect({18, 8, 26, 108}, true, 4, 100), (TBarRect{20, 8, 23, 108}));
}

TEST(TrackGeometry, TickPositions) {
  const TBarRect channelH{8, 20, 108, 24}, thumbH{0, 12, 10, 32};
  const TBarRect channelV{20, 8, 24, 108}, thumbV{12, 0, 32, 10};
  struct Case {
    const char* what;
    int32_t count;
    std::vector<int32_t> expected;
  };
  // Span 100 - 10 from 8 + 5; the steps of 22.5 are cut to whole pixels, as the control
  // places its thumb.
  const Case cases[] = {
      {"five ticks", 5, {13, 35, 58, 80, 103}},
      {"two ticks at the ends", 2, {13, 103}},
      {"one tick stands at the start", 1, {13}},
      {"no ticks", 0, {}},
      {"a negative count draws none", -1, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackTickPositions(c.count, channelH, thumbH, false), c.expected) << c.what;
    EXPECT_EQ(TrackTickPositions(c.count, channelV, thumbV, true), c.expected) << c.what << " (vertical)";
  }
}

TEST(TrackGeometry, TickMarksOnEachSide) {
  // The thumb is 20 across, the channel 4: the gap is 8 + 2.
  const TBarRect channelH{8, 20, 108, 24}, thumbH{0, 12, 10, 32};
  const TBarRect channelV{20, 8, 24, 108}, thumbV{12, 0, 32, 10};
  const std::vector<int32_t> at{13, 50};
  using M = std::vector<TTickMark>;
  EXPECT_EQ(TrackTickMarks(at, channelH, thumbH, false, 0, 96, 60), (M{{13, 34}, {50, 34}}));
  EXPECT_EQ(TrackTickMarks(at, channelH, thumbH, false, 1, 96, 60), (M{{13, 6}, {50, 6}}));
  EXPECT_EQ(TrackTickMarks(at, channelH, thumbH, false, 2, 96, 60), (M{{13, 6}, {13, 34}, {50, 6}, {50, 34}}));
  EXPECT_EQ(TrackTickMarks(at, channelV, thumbV, true, 0, 96, 60), (M{{34, 13}, {34, 50}}));
  EXPECT_EQ(TrackTickMarks(at, channelV, thumbV, true, 1, 96, 60), (M{{6, 13}, {6, 50}}));
  EXPECT_EQ(TrackTickMarks(at, channelV, thumbV, true, 2, 96, 60), (M{{6, 13}, {34, 13}, {6, 50}, {34, 50}}));
}

// Plain marks grow with the skin's scale (4 pixels at 100 %, rounded) and keep their room
// past the thumb's reach scaled too (2 pixels at 100 %), on both sides of either bar; a
// control too narrow for them holds them inside its edges.
TEST(TrackGeometry, PlainTickMarksAtTheScale) {
  struct Case {
    const char* what;
    int32_t ppi, across;
    int32_t length, before, after;  // across the bar: the mark's length and its two starts
  };
  // The channel 20..24 across, the thumb 12..32: its reach past the channel is 8.
  const Case cases[] = {
      {"100 %", 96, 60, 4, 6, 34},
      {"125 %", 120, 60, 5, 4, 35},
      {"150 %", 144, 60, 6, 3, 35},
      {"200 %", 192, 60, 8, 0, 36},
      {"200 %, a narrow control", 192, 40, 8, 0, 32},
  };
  for (const Case& c : cases)
    for (bool vertical : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (vertical ? ", vertical" : ", horizontal"));
      EXPECT_EQ(TrackScaled(kTrackTickLength, c.ppi), c.length);
      const TBarRect channel = vertical ? TBarRect{20, 8, 24, 108} : TBarRect{8, 20, 108, 24};
      const TBarRect thumb = vertical ? TBarRect{12, 0, 32, 10} : TBarRect{0, 12, 10, 32};
      const auto marks = TrackTickMarks({13}, channel, thumb, vertical, 2, c.ppi, c.across);
      ASSERT_EQ(marks.size(), 2u);
      const auto across = [&](const TTickMark& m) { return vertical ? m.X : m.Y; };
      EXPECT_EQ(across(marks[0]), c.before);
      EXPECT_EQ(across(marks[1]), c.after);
      EXPECT_EQ(vertical ? marks[0].Y : marks[0].X, 13) << "along the bar the marks stay at their place";
      EXPECT_LE(across(marks[1]) + c.length, c.across) << "inside the control";
    }
  // The channel near the control's edge: the marks before it start at the edge.
  const auto tight = TrackTickMarks({13}, {8, 12, 108, 16}, {0, 4, 10, 24}, false, 1, 192, 60);
  ASSERT_EQ(tight.size(), 1u);
  EXPECT_EQ(tight[0].Y, 0);
}

// A tick image centred on its mark's place along the bar, reaching out from the mark across
// it; read from the right, the odd middle pixel falls to the other side (a mirror image).
TEST(TrackGeometry, TickImageCorners) {
  struct Case {
    const char* what;
    TTickMark mark;
    bool vertical, turned;
    int32_t w, h;
    TTickMark expected;
  };
  const Case cases[] = {
      {"horizontal", {50, 30}, false, false, 16, 8, {42, 30}},
      {"horizontal, read from the right", {50, 30}, false, true, 16, 8, {43, 30}},
      {"an odd width either way", {50, 30}, false, false, 9, 8, {46, 30}},
      {"an odd width read from the right", {50, 30}, false, true, 9, 8, {46, 30}},
      {"vertical", {30, 50}, true, false, 8, 16, {30, 42}},
      {"vertical, an odd height", {30, 50}, true, false, 8, 9, {30, 46}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrackTickImageCorner(c.mark, c.vertical, c.turned, c.w, c.h), c.expected) << c.what;
}

// The tick image stands under the thumb's centre when the thumb stands at the tick's
// position (the first, middle and last of five), for the thumbs and images of 100, 150 and
// 200 %, within a pixel, on horizontal and vertical bars. The control lays its thumb out
// from the channel's start a whole share of the span along.
TEST(TrackGeometry, TickImagesStandUnderTheThumbsCentre) {
  struct Case {
    const char* what;
    int32_t thumb, image;
  };
  const Case cases[] = {{"100 %", 11, 16}, {"150 %", 17, 24}, {"200 %", 22, 32}, {"an odd image", 11, 9}};
  for (const Case& c : cases)
    for (bool vertical : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (vertical ? ", vertical" : ", horizontal"));
      const TBarRect channel = vertical ? TBarRect{20, 8, 24, 208} : TBarRect{8, 20, 208, 24};
      const TBarRect first = vertical ? TBarRect{12, 8, 32, 8 + c.thumb} : TBarRect{8, 12, 8 + c.thumb, 32};
      const std::vector<int32_t> places = TrackTickPositions(5, channel, first, vertical);
      ASSERT_EQ(places.size(), 5u);
      for (int i : {0, 2, 4}) {
        const int32_t thumbStart = 8 + (200 - c.thumb) * i / 4;
        const double thumbCentre = thumbStart + (c.thumb - 1) / 2.0;
        const TTickMark mark = vertical ? TTickMark{36, places[size_t(i)]} : TTickMark{places[size_t(i)], 36};
        const TTickMark at = TrackTickImageCorner(mark, vertical, false, c.image, c.image);
        const int32_t start = vertical ? at.Y : at.X;
        EXPECT_LE(std::abs(start + (c.image - 1) / 2.0 - thumbCentre), 1.0)
            << "tick " << i << " at " << start << ", " << c.image << " across; the thumb from " << thumbStart;
        EXPECT_EQ(vertical ? at.X : at.Y, 36) << "the image reaches out from the mark";
      }
    }
}

TEST(TrackGeometry, ThumbScaling) {
  EXPECT_FALSE(TrackThumbScaled({0, 0, 11, 23}, false, 11, 21)) << "23 across is drawn as it is";
  EXPECT_FALSE(TrackThumbScaled({0, 0, 23, 11}, true, 21, 11)) << "also for vertical bars";
  EXPECT_FALSE(TrackThumbScaled({0, 0, 11, 21}, false, 11, 21)) << "same size";
  EXPECT_TRUE(TrackThumbScaled({0, 0, 12, 24}, false, 11, 21));
  EXPECT_TRUE(TrackThumbScaled({0, 0, 23, 12}, false, 21, 11)) << "23 counts across the bar only";
}

}  // namespace
}  // namespace skin
