/*
 * Pins down how a typed whole number is read. A table pairs each typed text and system mark with
 * the value expected back, or with an empty optional where the text must be refused. The same
 * reader then runs with a lower limit for counts, and a last test settles which key characters
 * pass as a thousands mark under a given system mark.
 */
#include <gtest/gtest.h>

#include <optional>

#include "kit/rules/Amount.h"

using kit::rules::IsThousandsMark;
using kit::rules::kLargestAmount;
using kit::rules::kLargestCount;
using kit::rules::ReadWholeNumber;

namespace {

struct Case {
  const char* typed;
  // Passed to the reader with the text. The dot groups thousands under each mark tried here, but a
  // comma does so only as the system's own: "1,500" gives 1500 with ',' and is refused with '.'.
  char systemMark;
  // Empty means refused, which is not the same as zero: "0" reads as 0, blanks alone read as
  // nothing.
  std::optional<int64_t> read;
};

TEST(TypedAmount, GroupsOfThreeAfterAMarkAreThousandsAndEverythingElseIsRefused) {
  const std::optional<int64_t> none;
  const Case cases[] = {
      // Plain digits, with blanks around them.
      {"0", ',', 0}, {"1500", ',', 1500}, {" 75000 ", ',', 75000}, {"007", ',', 7},
      // The Indonesian way, whatever the system's mark.
      {"1.500", ',', 1500}, {"1.250.000", ',', 1250000}, {"50.000", '.', 50000}, {"999.999", ' ', 999999},
      // The system's own mark, used throughout.
      {"1,500", ',', 1500}, {"12,000,000", ',', 12000000}, {"1 500", ' ', 1500},
      // A fraction, whichever way it is written.
      {"1,5", ',', none}, {"1,5", '.', none}, {"1.5", ',', none}, {"1.50", ',', none}, {"1.500,00", ',', none},
      {"1.500,00", '.', none}, {"0.5", ',', none}, {"0.500", ',', none}, {"01.500", ',', none},
      // Marks out of place or mixed.
      {"15.", ',', none}, {".500", ',', none}, {"1..500", ',', none}, {"1500.000", ',', none},
      {"1.5000", ',', none}, {"1.250,000", ',', none}, {"1,250.000", ',', none}, {"1 500", ',', none},
      {"1,500", '.', none},
      // No number at all.
      {"", ',', none}, {"   ", ',', none}, {"lima", ',', none}, {"-100", ',', none}, {"+100", ',', none},
      {"1e3", ',', none}, {"0x10", ',', none}, {"1\t500", ',', none}, {"Rp 1.500", ',', none},
      // Fifteen digits at most.
      {"999.999.999.999.999", ',', kLargestAmount}, {"1.000.000.000.000.000", ',', none},
      {"99999999999999999999999", ',', none},
  };
  for (const Case& c : cases) {
    // Starting from a std::string makes each + append; two bare character pointers cannot be
    // added.
    SCOPED_TRACE(std::string("\"") + c.typed + "\" with '" + c.systemMark + "'");
    EXPECT_EQ(ReadWholeNumber(c.typed, c.systemMark), c.read);
  }
}

TEST(TypedAmount, ACountStopsAtItsColumnsLargest) {
  // The limit itself is accepted, and one more is refused rather than cut down to the limit.
  EXPECT_EQ(ReadWholeNumber("2.147.483.647", ',', kLargestCount), kLargestCount);
  EXPECT_EQ(ReadWholeNumber("2147483648", ',', kLargestCount), std::nullopt);
  EXPECT_EQ(ReadWholeNumber("1.200", ',', kLargestCount), 1200);
}

TEST(TypedAmount, TheMarkKeysAreTheDotAndTheSystemsMark) {
  EXPECT_TRUE(IsThousandsMark(L'.', ','));
  EXPECT_TRUE(IsThousandsMark(L',', ','));
  EXPECT_TRUE(IsThousandsMark(L' ', ' '));
  EXPECT_FALSE(IsThousandsMark(L',', '.'));
  EXPECT_FALSE(IsThousandsMark(L'a', ','));
  // Being equal to the system's mark is not enough: a null character is no mark even when the
  // system's mark is null too.
  EXPECT_FALSE(IsThousandsMark(L'\0', '\0'));
}

}  // namespace
