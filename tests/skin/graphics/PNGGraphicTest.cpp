/*
 * Checks TPNGGraphic by comparing its pixels byte for byte with raw .rgba files kept beside the
 * corpus PNGs, or with small bitmaps painted by hand. Tests that go through TPicture need the
 * format registered first, so they share a fixture; the others load a stream straight into the
 * class and need no registration. Pixels and ExpectedBGRA bring both sides to one layout, top-down
 * B G R A without padding, so whole buffers can be compared. The later tests follow the decoded
 * PNG record that a picture holds beside its bitmap, and check that PngToAlphaBitmap stops using
 * it once the pixels are replaced.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/Graphics.h"
#include "rtl/Classes.h"
#include "skin/graphics/acPNG.h"

using namespace skin;
using Bytes = std::vector<uint8_t>;

namespace {

const std::string kCorpus = KORVAN_PNG_CORPUS;

// Registration outlives a single test, so it is undone after each one; otherwise a later test
// could pass only because an earlier one had registered the format.
struct Registered : ::testing::Test {
  void SetUp() override { RegisterPNGGraphic(); }
  void TearDown() override { UnregisterPNGGraphic(); }
};

// Top-down B G R A of a 32-bit bitmap.
Bytes Pixels(gui::TBitmap& b) {
  // The bitmap must be pf32bit: 4 * Width bytes are read from each row, which would run past the
  // row of a narrower format. Rows are fetched one by one through ScanLine, so their order in
  // memory does not matter.
  Bytes out;
  for (int y = 0; y < b.Height(); ++y) {
    auto* row = static_cast<const uint8_t*>(b.ScanLine(y));
    out.insert(out.end(), row, row + 4 * b.Width());
  }
  return out;
}

// The corpus keeps R G B A; bitmaps hold B G R A.
Bytes ExpectedBGRA(const std::string& name) {
  Bytes rgba = rtl::ReadFileBytes(kCorpus + "/" + name + ".rgba");
  for (size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
  return rgba;
}

}  // namespace

TEST_F(Registered, PictureLoadsPngFilesByExtensionInAnyCase) {
  gui::TPicture picture;
  picture.LoadFromFile(kCorpus + "/c6_d8.png");
  auto* png = dynamic_cast<TPNGGraphic*>(picture.Graphic());
  ASSERT_NE(png, nullptr);
  EXPECT_STREQ(png->ClassName(), "TPNGGraphic");
  EXPECT_EQ(png->PixelFormat(), gui::pf32bit);
  EXPECT_TRUE(png->IgnorePalette);
  EXPECT_EQ(Pixels(*png), ExpectedBGRA("c6_d8"));

  // 2-bit indexed: a 4-bit bitmap whose palette shows the file's colours.
  picture.LoadFromFile(kCorpus + "/c3_d2.png");
  // The graphic is fetched again after each load, so the test does not depend on the picture
  // keeping the same object.
  png = dynamic_cast<TPNGGraphic*>(picture.Graphic());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->PixelFormat(), gui::pf4bit);
  EXPECT_NE(png->Palette(), nullptr);
  // The conversion is done on a copy because Pixels needs 4 bytes per pixel, while png itself must
  // stay pf4bit. Only three bytes of each pixel are compared, as a palette bitmap has no alpha to
  // carry over.
  gui::TBitmap copy;
  copy.Assign(png);
  copy.SetPixelFormat(gui::pf32bit);
  Bytes got = Pixels(copy), want = ExpectedBGRA("c3_d2");
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); i += 4) ASSERT_EQ(0, std::memcmp(&got[i], &want[i], 3)) << i / 4;

  // RGB with tRNS: a transparent bitmap keyed on that colour.
  picture.LoadFromFile(kCorpus + "/c2_d8_t.png");
  png = dynamic_cast<TPNGGraphic*>(picture.Graphic());
  ASSERT_NE(png, nullptr);
  EXPECT_TRUE(png->Transparent());
}

TEST_F(Registered, LayoutDataUnderTheClassNameIsABitmapNotPng) {
  gui::TBitmap source(5, 3, gui::pf24bit);
  // Byte 2 of a B G R pixel is red; the value 200 marks the top-left pixel so it can be recognised
  // after the round trip.
  static_cast<uint8_t*>(source.ScanLine(0))[2] = 200;
  rtl::TMemoryStream stored;
  source.WriteData(stored);  // 4-byte size + BMP file, as a layout keeps it
  // Writing leaves the position at the end, so without the rewind ReadData would find nothing to
  // read.
  stored.SetPosition(0);
  auto graphic = gui::TPicture::CreateGraphicByClassName("TPNGGraphic");
  ASSERT_NE(graphic, nullptr);
  graphic->ReadData(stored);
  auto* png = dynamic_cast<TPNGGraphic*>(graphic.get());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->Width(), 5);
  EXPECT_EQ(png->Height(), 3);
  EXPECT_EQ(png->PixelFormat(), gui::pf24bit);
  EXPECT_EQ(static_cast<uint8_t*>(png->ScanLine(0))[2], 200);

  rtl::TMemoryStream saved;
  png->SaveToStream(saved);
  // Stops the test before the two signature bytes are read from a shorter stream. "BM" opens a BMP
  // file, so saving writes a bitmap too, not a PNG.
  ASSERT_GE(saved.Size(), 2);
  EXPECT_EQ(saved.Memory()[0], 'B');
  EXPECT_EQ(saved.Memory()[1], 'M');
}

TEST_F(Registered, UnregisteringForgetsTheFormat) {
  UnregisterPNGGraphic();
  gui::TPicture picture;
  // The two lookups fail differently: an unknown extension throws, an unknown class name gives
  // null.
  EXPECT_THROW(picture.LoadFromFile(kCorpus + "/c6_d8.png"), gui::EInvalidGraphic);
  EXPECT_EQ(gui::TPicture::CreateGraphicByClassName("TPNGGraphic"), nullptr);
  // Restores what SetUp did, so that TearDown again has a registration to remove.
  RegisterPNGGraphic();
}

TEST(PNGGraphic, Draws32BitPicturesBlendedByAlphaAtAnySize) {
  // Colour with alpha, and grey with alpha (whose alpha must not be dropped).
  for (const char* name : {"c6_d8", "c4_d8", "c4_d16_i"}) {
    SCOPED_TRACE(name);
    TPNGGraphic png;
    rtl::TMemoryStream file(rtl::ReadFileBytes(kCorpus + "/" + name + ".png"));
    png.LoadFromStream(file);
    const int w = png.Width(), h = png.Height();
    const Bytes want = ExpectedBGRA(name);
    ASSERT_EQ(png.PixelFormat(), gui::pf32bit);
    gui::TBitmap alpha;
    PngToAlphaBitmap(alpha, png);
    EXPECT_EQ(Pixels(alpha), want);

    for (int scale : {1, 2}) {
      SCOPED_TRACE(scale);
      // Four extra pixels each way leave a two-pixel white margin around the picture drawn at (2,
      // 2).
      gui::TBitmap canvas(w * scale + 4, h * scale + 4, gui::pf32bit);
      canvas.Canvas().Brush().SetColor(gui::clWhite);
      canvas.Canvas().FillRect(gui::Rect(0, 0, canvas.Width(), canvas.Height()));
      png.Draw(canvas.Canvas(), gui::Bounds(2, 2, w * scale, h * scale));
      for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
          // Integer division finds the source pixel: at scale 2, columns 4 and 5 both come from
          // column 2, so enlarging must repeat pixels and not smooth them.
          const uint8_t* p = &want[(static_cast<size_t>(y / scale) * w + x / scale) * 4];
          const uint8_t* got = static_cast<uint8_t*>(canvas.ScanLine(y + 2)) + 4 * (x + 2);
          // Blending over white rounds down and must match exactly: colour 100 with alpha 128
          // gives (12800 + 32385) / 255 = 177.
          for (int c = 0; c < 3; ++c)
            ASSERT_EQ(got[c], (p[c] * p[3] + 255 * (255 - p[3])) / 255) << x << "," << y << " channel " << c;
        }
      EXPECT_EQ(static_cast<uint8_t*>(canvas.ScanLine(0))[0], 255) << "outside the rectangle stays";
    }
  }
}

TEST(PNGGraphic, AlphaBitmapFromTheAlphaTableAndFromATransparentKey) {
  TPNGGraphic png;
  rtl::TMemoryStream file(rtl::ReadFileBytes(kCorpus + "/c3_d8_t.png"));
  png.LoadFromStream(file);
  gui::TBitmap alpha;
  PngToAlphaBitmap(alpha, png);
  EXPECT_EQ(alpha.PixelFormat(), gui::pf32bit);
  EXPECT_EQ(Pixels(alpha), ExpectedBGRA("c3_d8_t"));

  TPNGGraphic rgb;
  rtl::TMemoryStream rgbFile(rtl::ReadFileBytes(kCorpus + "/c2_d8.png"));
  rgb.LoadFromStream(rgbFile);
  gui::TBitmap keyed;
  // Set on the destination before the call: this flag asks for keying, the source being a picture
  // without alpha.
  keyed.SetTransparent(true);
  PngToAlphaBitmap(keyed, rgb);
  const Bytes px = Pixels(keyed);
  // Byte offset of the last row's first pixel, whose colour is the key. For a 4 x 3 picture it is
  // 2 * 4 * 4 = 32.
  const size_t bottomLeft = static_cast<size_t>(rgb.Height() - 1) * rgb.Width() * 4;
  for (size_t i = 0; i < px.size(); i += 4) {
    // Alpha is left out of the comparison, since it is the result under test. Any pixel of the key
    // colour must be transparent, wherever it lies.
    const bool key = std::memcmp(&px[i], &px[bottomLeft], 3) == 0;
    ASSERT_EQ(px[i + 3], key ? 0 : 255) << i / 4;
  }
}

// A picture whose pixels came from elsewhere after (or without) a PNG load: the alpha copy
// shows those pixels, never an earlier PNG's and never nothing.
TEST(PNGGraphic, AlphaBitmapShowsAPlainBitmapAssignedToThePicture) {
  gui::TBitmap plain(3, 2, gui::pf24bit);
  plain.Canvas().Brush().SetColor(gui::clRed);
  plain.Canvas().FillRect(gui::Rect(0, 0, 3, 2));
  plain.Canvas().SetPixel(2, 0, gui::clBlue);
  struct Case {
    const char* name;
    bool loadedBefore;
    bool transparent;
  };
  for (const Case& c : {Case{"fresh picture", false, false}, Case{"over an earlier PNG", true, false},
                        Case{"over an earlier PNG, keyed", true, true}}) {
    SCOPED_TRACE(c.name);
    TPNGGraphic png;
    if (c.loadedBefore) {
      rtl::TMemoryStream file(rtl::ReadFileBytes(kCorpus + "/c6_d8.png"));
      png.LoadFromStream(file);
      // Makes sure there is a current record for Assign to invalidate; without it the check after
      // Assign would prove nothing.
      ASSERT_TRUE(png.DecodedIsCurrent());
    }
    png.Assign(&plain);
    EXPECT_FALSE(png.DecodedIsCurrent());
    gui::TBitmap alpha;
    alpha.SetTransparent(c.transparent);
    PngToAlphaBitmap(alpha, png);
    ASSERT_EQ(alpha.Width(), 3);
    ASSERT_EQ(alpha.Height(), 2);
    ASSERT_EQ(alpha.PixelFormat(), gui::pf32bit);
    const Bytes px = Pixels(alpha);
    for (int i = 0; i < 6; ++i) {
      // Pixel (2, 0) has index 2 in rows of three; the bottom-left key pixel has index 3 and is
      // red.
      const bool blue = i == 2;
      const uint8_t* p = &px[static_cast<size_t>(i) * 4];
      EXPECT_EQ(p[0], blue ? 255 : 0) << i;
      EXPECT_EQ(p[2], blue ? 0 : 255) << i;
      // Keyed by the bottom-left pixel (red): only the blue one stays visible.
      EXPECT_EQ(p[3], c.transparent && !blue ? 0 : 255) << i;
    }
  }
}

TEST(PNGGraphic, APictureCopiedFromAPngKeepsItsDecodedRecordUntilItsPixelsChange) {
  TPNGGraphic first, copy;
  rtl::TMemoryStream file(rtl::ReadFileBytes(kCorpus + "/c3_d8_t.png"));
  first.LoadFromStream(file);
  copy.Assign(&first);
  ASSERT_TRUE(copy.DecodedIsCurrent());
  gui::TBitmap alpha;
  PngToAlphaBitmap(alpha, first);
  EXPECT_EQ(Pixels(alpha), ExpectedBGRA("c3_d8_t"));

  // Widening by one column makes the record differ from the bitmap, so the alpha copy must take
  // its size from the bitmap, one wider than the PNG.
  copy.SetSize(copy.Width() + 1, copy.Height());
  EXPECT_FALSE(copy.DecodedIsCurrent());
  PngToAlphaBitmap(alpha, copy);
  EXPECT_EQ(alpha.Width(), first.Width() + 1);
}
