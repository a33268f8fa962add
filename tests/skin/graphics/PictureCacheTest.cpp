// The hooks' kept pictures: a picture comes back only for its own key over the same
// ground, and none comes back once the looks it was painted with are forgotten.
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "skin/graphics/acPictureCache.h"

using namespace skin;
using skin::test::Filled;
using skin::test::Rows;

namespace {
const TPixel kGround = 0xFF101010, kPainted = 0xFF2080C0;

// A bitmap of ground with the picture painted at (1, 1)-(3, 3), kept in the cache.
TPictureKey KeepOne(TPictureCache& cache, int state) {
  TPictureKey key;
  key.Source = &cache;
  key.Place = {1, 1, 3, 3};
  key.Facts = {state};
  TBitmap32 bmp = Filled(4, 4, kGround);
  std::vector<TPixel> ground = PixelsOf(bmp, key.Place);
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x) bmp.At(x, y) = kPainted + TPixel(state);
  cache.Keep(key, std::move(ground), bmp);
  return key;
}
}  // namespace

TEST(PictureCache, APictureComesBackForItsKeyOverTheSameGroundOnly) {
  TPictureCache cache;
  const TPictureKey key = KeepOne(cache, 1);
  struct TCase {
    const char* what;
    int state;          // the key's state
    TPixel groundAt11;  // the ground under the picture's first pixel
    bool found;
  } cases[] = {
      {"the same key over the same ground", 1, kGround, true},
      {"another state", 2, kGround, false},
      {"other ground under the picture", 1, 0xFF101011, false},
  };
  for (const TCase& c : cases) {
    TPictureKey k = key;
    k.Facts = {c.state};
    TBitmap32 bmp = Filled(4, 4, kGround);
    bmp.At(1, 1) = c.groundAt11;
    EXPECT_EQ(cache.Paint(k, bmp), c.found) << c.what;
    const TPixel inside = c.found ? kPainted + 1 : c.groundAt11;
    EXPECT_EQ(bmp.At(1, 1), inside) << c.what;
    EXPECT_EQ(bmp.At(0, 0), kGround) << c.what << ": outside the place untouched";
    EXPECT_EQ(bmp.At(3, 3), kGround) << c.what << ": outside the place untouched";
  }
}

TEST(PictureCache, ForgottenLooksPaintNothingAndAFullCacheGivesUpItsOldest) {
  TPictureCache cache(2);
  const TPictureKey key = KeepOne(cache, 1);
  ForgetPictures();
  TBitmap32 bmp = Filled(4, 4, kGround);
  EXPECT_FALSE(cache.Paint(key, bmp)) << "a picture of looks that are gone";
  EXPECT_EQ(Rows(bmp), Rows(Filled(4, 4, kGround)));
  EXPECT_EQ(cache.Count(), 0u);

  KeepOne(cache, 1);
  KeepOne(cache, 2);
  KeepOne(cache, 3);
  EXPECT_EQ(cache.Count(), 2u);
  TPictureKey k = key;
  for (int state : {1, 2, 3}) {
    k.Facts = {state};
    TBitmap32 b = Filled(4, 4, kGround);
    EXPECT_EQ(cache.Paint(k, b), state != 1) << "state " << state;
  }
}
