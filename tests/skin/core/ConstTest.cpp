/*
 * Checks the version flag, the skip-tag test and a few fixed entries of the constant tables
 * against literal values, so an entry that moves to another index shows up here.
 */
#include <gtest/gtest.h>

#include "skin/core/sConst.h"

namespace skin {
namespace {

TEST(Constants, VersionFlagIsEightForSixTwoAndEveryMajorAboveSix) {
  struct {
    unsigned major, minor;
    int flag;
  } cases[] = {{5, 1, 5}, {6, 0, 6}, {6, 1, 6}, {6, 2, 8}, {6, 3, 6}, {10, 0, 8}};
  for (const auto& c : cases) EXPECT_EQ(WinVersionFlagOf(c.major, c.minor), c.flag) << c.major << "." << c.minor;
}

// The tag is read as a bit mask: 257 (256 + 1) and 0x300 (512 + 256) contain the 256 bit, while
// 255 has the eight lower bits and still fails.
TEST(Constants, SkipTagNeedsEveryBitOfTheSkipValue) {
  EXPECT_TRUE(IsSkipSkinTag(256));
  EXPECT_TRUE(IsSkipSkinTag(257));
  EXPECT_TRUE(IsSkipSkinTag(0x300));
  EXPECT_FALSE(IsSkipSkinTag(255));
  EXPECT_FALSE(IsSkipSkinTag(0));
}

TEST(Constants, TablesKeepTheirOrderAndSpelling) {
  EXPECT_EQ(ScalePPI[3], 192);
  EXPECT_EQ(ScaleSuffix[0], "");
  EXPECT_EQ(ScaleSuffix[2], "*150");
  EXPECT_EQ(UpDownElementNames[2], "UPDOWNBTNRIGHT");
  EXPECT_EQ(TabElementNames[15], "TABBOTTOM");
  EXPECT_EQ(ThirdPartyPropNames[13], "ThirdPageControl");
  EXPECT_EQ(ThirdPartyDefaultLists[3], "TCheckBox\r\nTRadioButton\r\nTGroupButton");
  EXPECT_EQ(ThirdPartyDefaultLists[22], " ");
}

}  // namespace
}  // namespace skin
