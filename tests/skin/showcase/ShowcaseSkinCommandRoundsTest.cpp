// A skin command sent to every form in one round reaches a control along several ways (its
// form's walk, its parent's hook, the form's control adapter); the control's hook acts on
// it once per round. Outside a round every sending is acted on.
#include <windows.h>

#include <gtest/gtest.h>

#include "skin/core/sMessages.h"

namespace {

using namespace skin;

TEST(SkinCommandRounds, EachOfCommandsOneToThreeIsActedOnOncePerRound) {
  uint32_t heard[3]{};
  // Outside a round: always acted on.
  EXPECT_EQ(TSkinCommandRound::Current(), 0u);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(HeardInRound(AC_REFRESH, heard)) << i;
  {
    TSkinCommandRound round;
    EXPECT_NE(TSkinCommandRound::Current(), 0u);
    struct Case {
      WORD command;
      bool heardBefore;
    };
    // In sending order: the first of each command is acted on, the same again is not; the
    // other commands are no round's business.
    const Case cases[] = {{AC_SETNEWSKIN, false}, {AC_SETNEWSKIN, true}, {AC_REFRESH, false},
                          {AC_REMOVESKIN, false}, {AC_REFRESH, true},    {AC_REMOVESKIN, true},
                          {AC_CTRLHANDLED, false}, {AC_CTRLHANDLED, false}, {AC_ENDPARENTUPDATE, false}};
    for (const Case& c : cases) EXPECT_EQ(HeardInRound(c.command, heard), c.heardBefore) << c.command;
    {
      // A round inside a round (a handler that changes the skin again) is a new one...
      TSkinCommandRound inner;
      EXPECT_FALSE(HeardInRound(AC_REFRESH, heard));
      EXPECT_TRUE(HeardInRound(AC_REFRESH, heard));
    }
    // ...and the outer one goes on after it: a window that heard only the inner round's
    // command hears the outer's again, once.
    EXPECT_FALSE(HeardInRound(AC_REFRESH, heard));
    EXPECT_TRUE(HeardInRound(AC_REFRESH, heard));
    // Another window keeps its own record.
    uint32_t other[3]{};
    EXPECT_FALSE(HeardInRound(AC_REFRESH, other));
  }
  EXPECT_EQ(TSkinCommandRound::Current(), 0u);
  EXPECT_FALSE(HeardInRound(AC_REFRESH, heard));
  // The next round is another: the same command is acted on again.
  TSkinCommandRound next;
  EXPECT_FALSE(HeardInRound(AC_SETNEWSKIN, heard));
}

}  // namespace
