#include <gtest/gtest.h>

#include "skin/core/acSkinCommands.h"

namespace skin {
namespace {

// Traces name a command by the enumeration's own spelling; a number without a name says so.
TEST(SkinCommands, TracesNameEachCommandAndTheNumberOfAnUnknownOne) {
  struct {
    uint16_t command;
    const char* name;
  } cases[] = {
      {AC_SETNEWSKIN, "AC_SETNEWSKIN"},         {AC_GETBG, "AC_GETBG"},
      {AC_HOOKCHILDREN, "AC_HOOKCHILDREN"},     {AC_GETCLIENTOFFSET, "AC_GETCLIENTOFFSET"},
      {AC_GETCHILDMOVING, "AC_GETCHILDMOVING"}, {AC_FORMSTATECHANGED, "AC_FORMSTATECHANGED"},
      {AC_DRAWNONCLIENT, "AC_DRAWNONCLIENT"},   {AC_STARTSCALEANIMATION, "AC_STARTSCALEANIMATION"},
      {AC_FREERETIREDBORDER, "AC_FREERETIREDBORDER"}, {AC_SKINLISTBROADCAST, "AC_SKINLISTBROADCAST"},
      {0, "skin command 0"},                    {24, "skin command 24"},
      {99, "skin command 99"},                  {0xFFFF, "skin command 65535"},
  };
  for (const auto& c : cases) EXPECT_EQ(SkinCommandName(c.command), c.name) << c.command;
}

}  // namespace
}  // namespace skin
