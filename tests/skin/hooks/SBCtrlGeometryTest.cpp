// The scroll-bar control's arithmetic: its parts, the position under the mouse, the scroll
// information it keeps, and the parts' hot and pressed states through mouse actions.
#include <gtest/gtest.h>

#include <limits>

#include "skin/hooks/acSBCtrlGeometry.h"

namespace skin {
namespace {

// Checks the scroll-bar control's arithmetic on plain numbers. A range, page and position go into
// SBCtrlGeometry, and SBCtrlPartAt then looks a point up in the rectangles it returned.
// SBCtrlSetScrollInfo stores and limits the values that both the geometry and SBCtrlPositionAt
// work from. TSBCtrlParts remembers a mouse action between calls, so the steps on one such object
// depend on their order. Info makes the shown position equal to the real one, as it is when no
// drag holds them apart.
TSBCtrlInfo Info(int32_t mn, int32_t mx, int32_t page, int32_t pos) { return {mn, mx, page, pos, pos}; }

// The thumb's length is the page's share of the track, 166 * 20 / 100 = 33.2 -> 33. Its centre
// travels over the remaining 133 pixels while the position goes from 0 to 80, so position 79 lies
// 79 * 133 / 80 = 131 pixels past the first centre at 33, which gives 164.
TEST(SBCtrlGeometry, Parts) {
  struct Case {
    const char* what;
    bool vertical;
    int32_t length;
    TSBCtrlInfo si;
    int32_t thumbLength, centre;
    TBarRect thumb;
    bool shown;
  };
  // Bars 17 across with arrows of 17: track 166, the page a fifth of 100 lines.
  const Case cases[] = {
      {"at the start", true, 200, Info(0, 99, 20, 0), 33, 33, {0, 16, 17, 49}, true},
      {"vertical, one before the end: touches the second arrow", true, 200, Info(0, 99, 20, 79), 33, 164,
       {0, 150, 17, 183}, true},
      {"horizontal, same place: by its centre alone", false, 200, Info(0, 99, 20, 79), 33, 164,
       {148, 0, 181, 17}, true},
      {"at the end", true, 200, Info(0, 99, 20, 80), 33, 166, {0, 150, 17, 183}, true},
      {"page 0: the smallest thumb", true, 200, Info(0, 99, 0, 0), 16, 25, {0, 17, 17, 33}, true},
      {"a tiny page: never below 16", true, 200, Info(0, 9999, 1, 0), 16, 25, {0, 17, 17, 33}, true},
      {"nothing to scroll: centred", true, 200, Info(0, 9, 10, 0), 166, 100, {0, 17, 17, 183}, true},
      {"an empty range: after the first arrow", false, 200, Info(0, 0, 0, 0), 16, 100, {17, 0, 33, 17}, true},
      {"shorter than two arrows: no thumb", true, 30, Info(0, 99, 20, 0), 16, 25, {0, 17, 17, 33}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The length is passed as the height of a vertical bar and as the width of a horizontal one,
    // with 17 for the other side, so one table serves both.
    const TSBCtrlGeometry g = SBCtrlGeometry(c.vertical, c.vertical ? 17 : c.length, c.vertical ? c.length : 17, 17, c.si);
    EXPECT_EQ(g.ThumbLength, c.thumbLength);
    EXPECT_EQ(g.ThumbCentre, c.centre);
    EXPECT_EQ(g.Thumb, c.thumb);
    EXPECT_EQ(g.ThumbShown, c.shown);
  }
  // Arrows of at most half the bar each, tracks meeting at the thumb's centre.
  const TSBCtrlGeometry g = SBCtrlGeometry(true, 17, 200, 17, Info(0, 99, 20, 0));
  EXPECT_EQ(g.FirstArrow, (TBarRect{0, 0, 17, 17}));
  EXPECT_EQ(g.SecondArrow, (TBarRect{0, 183, 17, 200}));
  // Each track part reaches from the bar's outer edge to the thumb's centre at 33, so it also
  // covers its arrow and a part of the thumb.
  EXPECT_EQ(g.FirstTrack, (TBarRect{0, 0, 17, 33}));
  EXPECT_EQ(g.SecondTrack, (TBarRect{0, 33, 17, 200}));
  // Two arrows of 17 would need 34 pixels and the bar has 30, so each gets 15.
  const TSBCtrlGeometry s = SBCtrlGeometry(false, 30, 17, 17, Info(0, 99, 20, 0));
  EXPECT_EQ(s.FirstArrow, (TBarRect{0, 0, 15, 17}));
  EXPECT_EQ(s.SecondArrow, (TBarRect{15, 0, 30, 17}));
  // The parts overlap: 5,5 is in the first arrow and the first track, and 5,20 is in the thumb and
  // the first track. Arrows and thumb must win over the track, or they could not be hit.
  EXPECT_EQ(SBCtrlPartAt(g, 5, 5), spFirstArrow);
  EXPECT_EQ(SBCtrlPartAt(g, 5, 190), spSecondArrow);
  EXPECT_EQ(SBCtrlPartAt(g, 5, 20), spThumb);
  EXPECT_EQ(SBCtrlPartAt(g, 5, 100), spSecondTrack);
  EXPECT_EQ(SBCtrlPartAt(s, 14, 5), spFirstArrow) << "no thumb on a bar too short";
  // At twice the scale the smallest thumb is twice as long, for page 0 and a tiny page alike.
  for (const TSBCtrlInfo& si : {Info(0, 99, 0, 0), Info(0, 9999, 1, 0)}) {
    // A page of 1 in 10000 earns less than a pixel of the 332 pixels between the arrows, so the
    // last argument, 32, decides the length.
    const TSBCtrlGeometry big = SBCtrlGeometry(false, 400, 34, 34, si, 32);
    EXPECT_EQ(big.ThumbLength, 32);
    EXPECT_EQ(big.Thumb, (TBarRect{34, 0, 66, 34}));
  }
}

TEST(SBCtrlGeometry, PositionUnderThePoint) {
  // Free track 200 - 34 - 33 = 133 for 80 positions.
  const TSBCtrlInfo si = Info(0, 99, 20, 0);
  // The point is read as the place for the thumb's centre, and 33 is where that centre lies at the
  // minimum.
  EXPECT_EQ(SBCtrlPositionAt(33, 200, 17, 33, si, true), 0);
  // 100 is 67 pixels past the first centre: 67 * 80 / 133 = 40.3 -> 40.
  EXPECT_EQ(SBCtrlPositionAt(100, 200, 17, 33, si, true), 40);
  EXPECT_EQ(SBCtrlPositionAt(500, 200, 17, 33, si, true), 80) << "past the end stays in the range";
  EXPECT_EQ(SBCtrlPositionAt(-50, 200, 17, 33, si, true), 0) << "before the start too";
  EXPECT_EQ(SBCtrlPositionAt(100, 200, 17, 33, Info(10, 109, 20, 10), true), 50) << "counted from the minimum";
  EXPECT_EQ(SBCtrlPositionAt(100, 200, 17, 33, Info(10, 109, 20, 10), false), 10) << "disabled";
  // 60 - 34 - 33 leaves -7 pixels to move in, so no proportion can be formed and the answer is 0.
  EXPECT_EQ(SBCtrlPositionAt(30, 60, 17, 33, si, true), 0) << "no free track";
}

TEST(SBCtrlGeometry, ScrollInfoKept) {
  TSBCtrlInfo si;
  EXPECT_TRUE(SBCtrlSetScrollInfo(si, kSifRange | kSifPage | kSifPos, 0, 99, 20, 50, false));
  EXPECT_EQ(si.Page, 20);
  EXPECT_EQ(si.Pos, 50);
  EXPECT_EQ(si.DisplayPos, 50);
  // The page argument of 0 is ignored because kSifPage is not among the flags. The page of 20 kept
  // from before limits 95 to 99 - 20 + 1 = 80.
  EXPECT_FALSE(SBCtrlSetScrollInfo(si, kSifRange | kSifPos, 0, 99, 0, 95, false)) << "same range";
  EXPECT_EQ(si.Pos, 80) << "the last page's first line";
  EXPECT_FALSE(SBCtrlSetScrollInfo(si, kSifPos, 0, 0, 0, 10, true));
  EXPECT_EQ(si.Pos, 10);
  EXPECT_EQ(si.DisplayPos, 80) << "a dragged thumb stays where the drag put it";
  // The page is cut to the 100 lines of the range. That leaves 0 as the last position, so the kept
  // 10 moves although no position was passed.
  SBCtrlSetScrollInfo(si, kSifPage, 0, 0, 500, 0, false);
  EXPECT_EQ(si.Page, 100);
  EXPECT_EQ(si.Pos, 0);
  // A maximum below the minimum becomes the range 0 to 0 and is not swapped. The kept page of 100
  // shrinks to the single line left.
  EXPECT_TRUE(SBCtrlSetScrollInfo(si, kSifRange, 10, 5, 0, 0, false));
  EXPECT_EQ(si.Min, 0);
  EXPECT_EQ(si.Max, 0);
  EXPECT_EQ(si.Page, 1);
}

// These ranges hold 2^31 or 2^32 values, more than an int32_t can count, so max - min + 1 needs a
// wider type. In the whole range, position 0 is halfway along the thumb's 150 free pixels: 17 + 75
// = 92.
TEST(SBCtrlGeometry, RangesBeyondThirtyTwoBits) {
  struct Case {
    const char* what;
    int32_t mn, mx, page, pos;
    int32_t keptPage, keptPos, thumbStart, endPos;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  // A vertical bar 200 long with arrows of 17: the thumb is the smallest one, near the start.
  const Case cases[] = {
      {"0 to the largest int", 0, kMax, 100, 5000, 100, 5000, 17, kMax - 99},
      {"a page as large as an int can be: the thumb fills the track", 0, kMax, kMax, 0, kMax, 0, 17, 0},
      {"the whole int range", kMin, kMax, 100, 0, 100, 0, 92, kMax - 99},
      {"at its last page", kMin, kMax, 100, kMax, 100, kMax - 99, 167, kMax - 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSBCtrlInfo si;
    SBCtrlSetScrollInfo(si, kSifRange | kSifPage | kSifPos, c.mn, c.mx, c.page, c.pos, false);
    EXPECT_EQ(si.Page, c.keptPage);
    EXPECT_EQ(si.Pos, c.keptPos);
    const TSBCtrlGeometry g = SBCtrlGeometry(true, 17, 200, 17, si);
    EXPECT_EQ(g.Thumb.Top, c.thumbStart);
    // With the page of kMax the thumb takes all 166 pixels, so even the bar's end gives the
    // minimum, although max - page + 1 is 1.
    EXPECT_EQ(SBCtrlPositionAt(500, 200, 17, g.ThumbLength, si, true), c.endPos) << "the bar's end";
    EXPECT_EQ(SBCtrlPositionAt(0, 200, 17, g.ThumbLength, si, true), c.mn) << "the bar's start";
  }
}

using S = std::array<int32_t, 5>;  // first track, second track, first arrow, second arrow, thumb

TEST(SBCtrlGeometry, PartStates) {
  TSBCtrlParts p;
  p.SetPartState(spFirstArrow, psHot);
  EXPECT_EQ(p.State, (S{1, 1, 1, 0, 0})) << "a hot arrow lights the track";
  // The other track part stays hot: only the arrow loses its state.
  p.SetPartState(spFirstTrack, psPressed);
  EXPECT_EQ(p.State, (S{2, 1, 0, 0, 0})) << "a pressed track part clears the arrows";
  p.SetPartState(spSecondArrow, psNormal);
  EXPECT_EQ(p.State, (S{2, 1, 0, 0, 0})) << "setting normal touches nothing else";

  // Arrows: pressed, released over it hot.
  TSBCtrlParts a;
  a.MouseDown(spSecondArrow, 1, 0, 0);
  EXPECT_EQ(a.ScrollCode, kSbLineDown);
  EXPECT_EQ(a.State, (S{1, 1, 0, 2, 0}));
  a.MouseMove(spSecondArrow, 0, 0);
  EXPECT_EQ(a.State[spSecondArrow], psPressed) << "a held arrow stays pressed";
  a.MouseUp(spSecondArrow, 1);
  EXPECT_EQ(a.ScrollCode, kSbEndScroll);
  EXPECT_EQ(a.State, (S{1, 1, 0, 1, 0}));
  // With no press held, moving off the arrow ends its hot state, while the track stays lit because
  // the mouse is still on the bar.
  a.MouseMove(spSecondTrack, 0, 0);
  EXPECT_EQ(a.State, (S{1, 1, 0, 0, 0}));

  // Track: pressing the first part, releasing it.
  TSBCtrlParts t;
  t.MouseDown(spFirstTrack, 1, 0, 0);
  EXPECT_EQ(t.ScrollCode, kSbPageUp);
  EXPECT_EQ(t.State, (S{2, 1, 0, 0, 0}));
  t.MouseUp(spFirstTrack, 1);
  EXPECT_EQ(t.State, (S{1, 1, 0, 0, 0}));
  t.MouseDown(spSecondTrack, 0, 0, 0);
  EXPECT_EQ(t.ScrollCode, kSbPageDown);
  EXPECT_EQ(t.State[spSecondTrack], psPressed);

  // Thumb: grabbed 5 positions past the control's, dragged, the mouse leaves, released.
  TSBCtrlParts d;
  d.MouseEnter();
  EXPECT_EQ(d.State, (S{1, 1, 0, 0, 0})) << "hovering lights both track parts";
  // The grab offset is the position under the mouse less the control's own, 45 - 40 = 5. Without
  // it the thumb would jump as soon as it is moved.
  d.MouseDown(spThumb, 1, 45, 40);
  EXPECT_EQ(d.ScrollCode, kSbThumbTrack);
  EXPECT_EQ(d.MouseOffset, 5);
  EXPECT_EQ(d.State, (S{1, 1, 0, 0, 2}));
  // The held thumb decides, not the part under the mouse: over the second track the drag still
  // goes on, and 60 - 5 = 55.
  EXPECT_EQ(d.MouseMove(spSecondTrack, 60, 40), std::optional<int32_t>(55)) << "follows with the grab offset";
  EXPECT_EQ(d.MouseMove(spThumb, 60, 55), std::nullopt) << "no change, no new position";
  d.MouseLeave();
  EXPECT_EQ(d.State, (S{1, 1, 0, 0, 2})) << "leaving keeps a held thumb";
  d.MouseUp(spThumb, 1);
  EXPECT_EQ(d.ScrollCode, kSbEndScroll);
  EXPECT_EQ(d.State, (S{1, 1, 0, 0, 1})) << "released over it: hot";
  // The same call that kept the held thumb now clears everything, since the release came before
  // it.
  d.MouseLeave();
  EXPECT_EQ(d.State, (S{0, 0, 0, 0, 0}));

  TSBCtrlParts e;
  e.MouseDown(spThumb, 0, 10, 10);
  e.MouseUp(spSecondTrack, 0);
  EXPECT_EQ(e.State, (S{0, 0, 0, 0, 0})) << "released away from it: normal";
}

// A press that ends without a release the control saw leaves nothing pressed, wherever the
// mouse is then; a held thumb no longer follows the mouse.
TEST(SBCtrlGeometry, APressEndedUnseenLeavesNothingPressed) {
  // The press begins on the first part, and the mouse is over the second when the end of the press
  // is noticed.
  struct Case {
    const char* what;
    TSBCtrlPart pressed, at;
  };
  for (const Case& c : {Case{"arrow, mouse away", spSecondArrow, spSecondTrack},
                        Case{"arrow, mouse on it", spFirstArrow, spFirstArrow},
                        Case{"track", spFirstTrack, spThumb}, Case{"thumb, mouse away", spThumb, spSecondTrack}}) {
    SCOPED_TRACE(c.what);
    TSBCtrlParts p;
    p.MouseDown(c.pressed, 1, 45, 40);
    p.PressEnded(c.at, 1);
    for (int32_t s : p.State) EXPECT_NE(s, psPressed);
    EXPECT_EQ(p.ScrollCode, kSbEndScroll);
    // A drag still running from the thumb case, grabbed with an offset of 5, would answer 75 here.
    EXPECT_EQ(p.MouseMove(spSecondTrack, 80, 40), std::nullopt);
  }
  TSBCtrlParts idle;
  idle.SetPartState(spFirstArrow, psHot);
  const S before = idle.State;
  // The arrow stays hot although the mouse is given as over the second track: without a press this
  // call must not work out the hot parts anew.
  idle.PressEnded(spSecondTrack, 1);
  EXPECT_EQ(idle.State, before) << "nothing pressed: nothing changes";
}

}  // namespace
}  // namespace skin
