// The status bar's geometry: its parts' boxes, the grip and the runs a part's tabs make.
#include <gtest/gtest.h>

#include "gui/rules/StatusBarLayout.h"

using namespace gui::statusbar;

TEST(StatusBarLayout, PartsFollowTheirEdgesWithAGapBelowTheTopBorder) {
  const Box client{0, 0, 400, 19};
  struct Case {
    std::vector<int> edges;
    std::vector<Box> boxes;
  } cases[] = {
      {{-1}, {{0, 2, 400, 19}}},
      {{225, -1}, {{0, 2, 225, 19}, {227, 2, 400, 19}}},
      {{50, 120, 300}, {{0, 2, 50, 19}, {52, 2, 120, 19}, {122, 2, 300, 19}}},
      // An edge left of the part's start leaves it turned over (not painted); the next
      // part starts a gap after that edge.
      {{100, 60, -1}, {{0, 2, 100, 19}, {102, 2, 60, 19}, {62, 2, 400, 19}}},
  };
  for (const Case& c : cases) EXPECT_EQ(PartBoxes(c.edges, client), c.boxes) << c.edges.size();
  EXPECT_EQ(SimpleBox(client), (Box{0, 2, 400, 19}));
}

TEST(StatusBarLayout, GripTakesTheCornerAndTheMouseOnItsColumn) {
  EXPECT_EQ(GripBox({0, 0, 400, 19}, 16, 16), (Box{383, 2, 400, 19}));
  EXPECT_EQ(GripBox({0, 0, 400, 30}, 16, 16), (Box{383, 13, 400, 30}));
  EXPECT_EQ(GripBox({0, 0, 10, 8}, 16, 16), (Box{0, 0, 10, 8})) << "never beyond a small bar";
  EXPECT_TRUE(OnGrip(384, {0, 0, 400, 19}, 16));
  EXPECT_FALSE(OnGrip(383, {0, 0, 400, 19}, 16));
}

TEST(StatusBarLayout, TabsAlignTheRunsAfterThem) {
  struct Case {
    std::wstring text;
    std::vector<TextRun> runs;
  } cases[] = {
      {L"", {}},
      {L"Siap", {{L"Siap", Align::Left}}},
      {L"\tTengah", {{L"Tengah", Align::Center}}},
      {L"\t\tKanan", {{L"Kanan", Align::Right}}},
      {L"Kiri\tTengah\tKanan", {{L"Kiri", Align::Left}, {L"Tengah", Align::Center}, {L"Kanan", Align::Right}}},
      // A third tab ends the text.
      {L"\t\tKanan\tlagi", {{L"Kanan", Align::Right}}},
      {L"Kiri\t", {{L"Kiri", Align::Left}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextRuns(c.text), c.runs);
  EXPECT_EQ(KeptText(L"a\tb\nc\rd"), L"a\tb c d");
}
