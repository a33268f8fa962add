// Masked pieces stretched by the three painters (plain, with alpha, with opacity): the pixel
// rules under each mask value and destination alpha; a one-pixel-wide centre widened before
// it is resampled; an element with per-pixel alpha whose side tiles are blended by one
// painter and copied by the other; a section state beyond the section's states.
#include <gtest/gtest.h>

#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "tests/skin/TestSkin.h"
#include "tests/skin/graphics/PixelTestSupport.h"

namespace skin {
namespace {

using test::Filled;

enum TPainter { Plain, Alpha, Blended128 };

void Stretch(TPainter p, int dstX, int dstY, int dstW, int dstH, TBitmap32& dst, const TBitmap32& src, bool centre) {
  switch (p) {
    case Plain: StretchMaskedPiece(dstX, dstY, dstW, dstH, 0, 0, 1, 1, dst, src, 1, centre); break;
    case Alpha: StretchMaskedPieceAlpha(dstX, dstY, dstW, dstH, 0, 0, 1, 1, dst, src, 1, centre); break;
    case Blended128: StretchMaskedPieceBlended(dstX, dstY, dstW, dstH, 0, 0, 1, 1, dst, src, 1, 128, centre); break;
  }
}

TEST(StretchedMaskedPiece, PixelRulesOfThePainters) {
  // Image (200, 100, 40) over one mask pixel of grey M whose alpha byte is 0 (unused);
  // the destination (10, 20, 30) with alpha DA. A side piece grows pixel by pixel; a centre
  // of one pixel takes its own rule.
  struct Case {
    TPainter painter;
    bool centre;
    uint32_t m, da;
    TPixel expect;
  } cases[] = {
      {Plain, false, 0, 30, MakePixel(200, 100, 40, 255)},
      {Plain, false, 255, 30, MakePixel(10, 20, 30, 255)},  // every pixel of the piece opaque
      {Plain, false, 100, 30, MakePixel(125, 68, 36, 255)},
      {Alpha, false, 0, 30, MakePixel(200, 100, 40, 255)},
      {Alpha, false, 255, 30, MakePixel(10, 20, 30, 30)},
      {Alpha, false, 100, 0, MakePixel(125, 68, 35, 155)},  // alpha raised to 255 - m
      {Alpha, false, 100, 255, MakePixel(125, 68, 35, 255)},
      {Alpha, true, 100, 30, MakePixel(176, 90, 38, 155)},  // weight Min(m, alpha) = 30
      {Alpha, true, 0, 30, MakePixel(200, 100, 40, 255)},
      // Opacity 128: mask 0 is as opaque as the opacity, also from a mask without alpha.
      {Blended128, false, 0, 30, MakePixel(104, 59, 34, 127)},
      {Blended128, false, 255, 30, MakePixel(10, 20, 30, 30)},
      {Blended128, false, 100, 0, MakePixel(67, 43, 32, 77)},  // h = 155 * 128 >> 8
      {Blended128, false, 100, 30, MakePixel(67, 43, 32, 155)},
      {Blended128, false, 100, 255, MakePixel(67, 43, 32, 255)},
      {Blended128, true, 100, 0, MakePixel(67, 43, 32, 155)},
      {Blended128, true, 255, 30, MakePixel(10, 20, 30, 30)},
  };
  for (const Case& c : cases) {
    const TBitmap32 src = test::Pixels({{MakePixel(200, 100, 40, 255)}, {MakePixel(c.m, c.m, c.m, 0)}});
    const TPixel ground = MakePixel(10, 20, 30, c.da);
    TBitmap32 dst = Filled(5, 5, ground);
    Stretch(c.painter, 1, 1, 3, 3, dst, src, c.centre);
    const auto where = ::testing::Message() << c.painter << " centre " << c.centre << " m " << c.m << " da " << c.da;
    EXPECT_EQ(dst.At(1, 1), c.expect) << where;
    EXPECT_EQ(dst.At(3, 3), c.expect) << where;
    EXPECT_EQ(dst.At(0, 0), ground) << where;  // outside the piece
    EXPECT_EQ(dst.At(4, 2), ground) << where;
  }
}

TEST(StretchedMaskedPiece, AOnePixelWideCentreKeepsItsColourWhenResampled) {
  // A centre one column wide and three rows high is widened to two columns and resampled: the
  // piece keeps its colour across the whole destination.
  TBitmap32 src = Filled(1, 6, MakePixel(200, 100, 40, 255));
  for (int y = 3; y < 6; ++y) src.At(0, y) = MakePixel(0, 0, 0, 255);
  for (TPainter p : {Plain, Alpha}) {
    TBitmap32 dst = Filled(6, 6, MakePixel(1, 1, 1, 255));
    if (p == Plain)
      StretchMaskedPiece(0, 0, 6, 6, 0, 0, 1, 3, dst, src, 3, true);
    else
      StretchMaskedPieceAlpha(0, 0, 6, 6, 0, 0, 1, 3, dst, src, 3, true);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const TPixel px = dst.At(x, y);
        EXPECT_NEAR(int(ChB(px)), 200, 2) << p << " at " << x << "," << y;
        EXPECT_NEAR(int(ChG(px)), 100, 2) << p << " at " << x << "," << y;
        EXPECT_NEAR(int(ChR(px)), 40, 2) << p << " at " << x << "," << y;
      }
  }
}

TEST(AlphaElement, TheAlphaPainterCopiesSideTilesAndBlendsCorners) {
  // A 3 x 3 frame of half-transparent pixels, borders 1, tiled over 6 x 6.
  const TPixel half = MakePixel(200, 100, 40, 128);
  const TBitmap32 img = Filled(3, 3, half);
  TsMaskData m;
  m.Image = const_cast<TBitmap32*>(&img);
  m.SrcRect = {0, 0, 3, 3};
  m.FrameCount = 1;
  m.FrameWidth = m.FrameHeight = 3;
  m.BorderLeft = m.BorderTop = m.BorderRight = m.BorderBottom = 1;
  m.PaintFlags = int16_t(pfAlphaPicture | pfDrawCentre);
  const TPixel ground = MakePixel(10, 20, 30, 50);
  TBitmap32 plain = Filled(6, 6, ground), alpha = Filled(6, 6, ground);
  DrawSkinMask(plain, plain.Bounds(), EmptyBackgroundCache(), m, nullptr, 0, false);
  DrawSkinMaskAlpha(alpha, alpha.Bounds(), EmptyBackgroundCache(), m, nullptr, 0);
  EXPECT_NE(plain.At(0, 0), half);              // the corner blended over the ground
  EXPECT_EQ(alpha.At(5, 5), plain.At(5, 5));    // by both painters alike
  for (TPoint p : {TPoint{3, 0}, TPoint{0, 3}, TPoint{5, 2}, TPoint{2, 5}, TPoint{3, 3}}) {
    EXPECT_EQ(plain.At(p.X, p.Y), plain.At(0, 0)) << p.X << "," << p.Y;  // tiles blended too
    EXPECT_EQ(alpha.At(p.X, p.Y), half) << p.X << "," << p.Y;           // tiles copied with their alpha
  }
}

TEST(SectionAlpha, AStateBeyondTheSectionsStatesPaintsItsLast) {
  auto s = test::Load("Korvan Test", 96);
  const TacSectionSource src{s->data.get(), s->master.get(), nullptr};
  const int button = GetSkinIndex(*s->data, "BUTTON");
  TsGeneralData& sec = s->data->Sections.at(size_t(button));
  ASSERT_EQ(sec.States, 3);
  for (int k = 0; k < 3; ++k) {  // a plain colour of its own for each state
    TsGenState& st = sec.StateParams[size_t(k)];
    st.ImagePercent = st.GradientPercent = st.Transparency = 0;
    st.Color = 0x00101010 * uint32_t(k + 1);
  }
  const auto paint = [&](int state) {
    TBitmap32 bmp = Filled(40, 24, MakePixel(1, 2, 3, 44));
    PaintSkinSectionAlpha(src, button, state, {2, 2, 38, 22}, bmp);
    return test::Rows(bmp);
  };
  const auto last = paint(7);
  EXPECT_TRUE(last == paint(2));  // the state-2 background and frame 2 of the border
  EXPECT_FALSE(last == paint(1));
}

TEST(GeneratedOuterEffect, IsDrawnAroundTheObjectAndNotOverIt) {
  // The skin's generated outline and shadow around a 120 x 40 object, their full widths
  // outside it: the ring is drawn, the object's own place is not.
  auto s = test::Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  int effects = 0;
  for (const TacOuterEffect& e : d.OuterEffects) {
    if (e.Source != 2 || e.EffectMask < 0) continue;
    ++effects;
    const TsMaskData& m = d.Masks.at(size_t(e.EffectMask));
    const TRect object{40, 30, 160, 70};
    const TRect r{object.Left - e.WidthL, object.Top - e.WidthT, object.Right + e.WidthR, object.Bottom + e.WidthB};
    TBitmap32 bmp(200, 100);
    DrawSkinMaskBlended(bmp, r, EmptyBackgroundCache(), m, s->master.get(), 0, {e.WidthL, e.WidthT, e.WidthR, e.WidthB},
                        255);
    for (TPoint p : {TPoint{r.Left, 50}, TPoint{100, r.Top}, TPoint{r.Right - 1, 50}, TPoint{100, r.Bottom - 1}})
      EXPECT_NE(bmp.At(p.X, p.Y), 0u) << e.EffectMask << " at " << p.X << "," << p.Y;
    EXPECT_EQ(bmp.At(100, 50), 0u) << e.EffectMask;
  }
  EXPECT_EQ(effects, 2);
}

}  // namespace
}  // namespace skin
