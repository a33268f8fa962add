/*
 * Checks that a typed name and the column it is compared with are brought to the same form, runs
 * of blanks cut to one, so that a LIKE search can match them.
 */
#include <gtest/gtest.h>

#include "kit/rules/Statement.h"

using namespace kit::rules;

namespace {

TEST(NameSearch, BlanksBetweenThePartsCountAsOne) {
  // A leading blank is kept as part of the pattern, and an empty entry gives "%%", which matches
  // any name that is not null.
  const struct {
    const char *typed, *pattern;
  } cases[] = {{"PETRUS NAINGGOLAN", "%PETRUS NAINGGOLAN%"},
               {"PETRUS   NAINGGOLAN", "%PETRUS NAINGGOLAN%"},
               {" PETRUS", "% PETRUS%"},
               {"", "%%"}};
  for (const auto& c : cases) EXPECT_EQ(NamePattern(c.typed), c.pattern) << c.typed;
  EXPECT_EQ(NameLike("d.nama_gabung", "ng"), "regexp_replace(d.nama_gabung,' +',' ') like :ng");
  EXPECT_EQ(SingleBlanks("Pnt.  PETRUS  NAINGGOLAN"), "Pnt. PETRUS NAINGGOLAN");
}

}  // namespace
