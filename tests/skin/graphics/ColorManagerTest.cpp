/*
 * Checks how TColorManager turns rows of samples from one layout and depth into another, and the
 * gamma tables and palettes it builds. A typical test sets layouts, sample counts, depths and
 * options, passes one interleaved row to ConvertRow and compares the output byte by byte. Order
 * matters: setters reject bad numbers at once, while an impossible pair of layouts is reported
 * only by ConvertRow, which picks the converter on first use and keeps it until a setter changes
 * something. Options are plain members, so writing them does not cause a new choice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "skin/graphics/acColorManager.h"

using namespace skin;

namespace {

// Turns the outcome of a call into one string, so that success and failure can be compared in the
// same way and stand in the same case table. An exception of another type passes through and fails
// the test.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EColorConversionError& e) {
    return e.Message();
  }
  return "(nothing raised)";
}

const char* const kIndexedMismatch = "Conversion between indexed and non-indexed pixel formats is not supported.";

// All samples sit interleaved in the first plane; the other three pointers stay null.
TColorManager::TSources Src(const void* p) { return {p, nullptr, nullptr, nullptr}; }

}  // namespace

// Probes the values just outside the accepted ranges, 1 to 16 bits and 1 to 4 samples. The refusal
// must come from the setter itself, before any conversion.
TEST(ColorManager, SettersRefuseDepthsAndSampleCountsOutOfRange) {
  TColorManager cm;
  const std::string depth = "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
  const std::string samples = "Sample count per pixel does not correspond to the given color scheme.";
  EXPECT_EQ(MessageOf([&] { cm.SetSourceBitsPerSample(0); }), depth);
  EXPECT_EQ(MessageOf([&] { cm.SetSourceBitsPerSample(17); }), depth);
  EXPECT_EQ(MessageOf([&] { cm.SetTargetBitsPerSample(0); }), depth);
  EXPECT_EQ(MessageOf([&] { cm.SetSourceSamplesPerPixel(0); }), samples);
  EXPECT_EQ(MessageOf([&] { cm.SetTargetSamplesPerPixel(5); }), samples);
  cm.SetSourceBitsPerSample(12);  // odd depths pass; only converters care
  EXPECT_EQ(cm.SourceBitsPerSample(), 12);
}

// The rule is not symmetric: grey with alpha may become indexed, but indexed may not become grey
// with alpha. A pair that breaks no indexed rule and still has no converter gets the general
// message, as slCMY to slRGB does.
TEST(ColorManager, ConverterChoiceRefusesIndexedToDirectAndUnknownLayouts) {
  struct Case {
    TSampleLayout source, target;
    std::string message;
  };
  const Case cases[] = {
      {slGray, slRGB, kIndexedMismatch},
      {slGrayAlpha, slRGB, kIndexedMismatch},
      {slIndexed, slGrayAlpha, kIndexedMismatch},
      {slRGB, slIndexed, kIndexedMismatch},
      {slCMY, slRGB, "Color conversion failed. Could not find a proper method."},
      {slGrayAlpha, slGray, "(nothing raised)"},
      {slGrayAlpha, slIndexed, "(nothing raised)"},
      {slGrayAlpha, slBGRA, "(nothing raised)"},
      {slGrayAlpha, slRGBA, "(nothing raised)"},
  };
  for (const Case& c : cases) {
    TColorManager cm;
    cm.SetSourceLayout(c.source);
    cm.SetTargetLayout(c.target);
    // Eight bytes hold one pixel of four samples even at 16 bits each.
    uint8_t in[8] = {}, out[8] = {};
    // The layout setters above run outside MessageOf, so a message found here can only come from
    // ConvertRow.
    EXPECT_EQ(MessageOf([&] { cm.ConvertRow(Src(in), 0, out, 1, 0xFF); }), c.message)
        << int(c.source) << " -> " << int(c.target);
  }
}

// 16-bit grey and alpha are reduced as v x 255 div 65535 (0x0100 gives 0, 0xFF00 gives 254,
// where the high byte would give 1 and 255).
TEST(ColorManager, GreyWithAlphaToColourKeepsAlphaAndScales16BitSamples) {
  TColorManager cm;
  cm.SetSourceLayout(slGrayAlpha);
  cm.SetSourceSamplesPerPixel(2);
  cm.SetSourceBitsPerSample(16);
  cm.SetTargetLayout(slBGRA);
  cm.SetTargetSamplesPerPixel(4);
  cm.SetTargetBitsPerSample(8);
  // Two pixels in little-endian order: grey 0x1234 with alpha 0xABCD, then 0x0100 with 0x00FF.
  // Dividing by 257 gives 0x12 and 0xAB, then 0 and 0. Read with swapped bytes the first pixel is
  // 0x3412 and 0xCDAB, which give 0x33 and 0xCC.
  const uint8_t wide[8] = {0x34, 0x12, 0xCD, 0xAB, 0x00, 0x01, 0xFF, 0x00};
  uint8_t out[8] = {};
  cm.ConvertRow(Src(wide), 0, out, 2, 0xFF);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{0x12, 0x12, 0x12, 0xAB, 0, 0, 0, 0}));
  cm.SourceOptions |= cfSwapBytes;  // big-endian, as a file has them
  cm.ConvertRow(Src(wide), 0, out, 2, 0xFF);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{0x33, 0x33, 0x33, 0xCC, 0, 0, 0, 0xFE}));
  // 8 bits with gamma: the grey is corrected, the alpha is not; a masked pixel is left alone.
  cm.SetSourceBitsPerSample(8);
  cm.SetGamma(1.0f, 2.2f);
  cm.TargetOptions |= cfApplyGamma;
  const uint8_t narrow[4] = {100, 100, 200, 50};
  // The filler shows whether the masked pixel was really left unwritten.
  std::fill(out, out + 8, 0xEE);
  // The top bit of the mask is column 0, so 0x40 writes column 1 only. Source pixels are used up
  // only by written columns, hence the pair 100, 100 lands there and 200, 50 is not used.
  cm.ConvertRow(Src(narrow), 0, out, 2, 0x40);
  const uint8_t g = cm.GammaTable()[100];
  // If the table left 100 unchanged, the comparison below could not tell corrected grey from
  // uncorrected alpha.
  ASSERT_NE(g, 100);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE, 0xEE, g, g, g, 100}));
}

TEST(ColorManager, PackedIndicesAreRescaledAndMaskedPixelsKeepTheirBits) {
  TColorManager cm;
  cm.SetSourceLayout(slIndexed);
  cm.SetTargetLayout(slIndexed);
  cm.SetSourceBitsPerSample(2);
  cm.SetTargetBitsPerSample(4);
  const uint8_t src[] = {0x1B};  // 0, 1, 2, 3
  uint8_t out[2] = {};
  // Going from 2 to 4 bits multiplies each index by 15 / 3 = 5, so 0, 1, 2, 3 become 0, 5, 10, 15,
  // packed with the first pixel in the high half of the byte.
  cm.ConvertRow(Src(src), 0, out, 4, 0xFF);
  EXPECT_EQ(out[0], 0x05);
  EXPECT_EQ(out[1], 0xAF);

  // An interlace mask writes only its columns, taking source pixels one after the other.
  uint8_t masked[2] = {0xFF, 0xFF};
  const uint8_t two[] = {0x40};  // 1, 0
  // Indices 1 and 0 become 5 and 0 in the low halves of the two bytes; the high halves keep their
  // F.
  cm.ConvertRow(Src(two), 0, masked, 4, 0x55);  // columns 1 and 3
  EXPECT_EQ(masked[0], 0xF5);
  EXPECT_EQ(masked[1], 0xF0);
}

// No depth is set here, so the test also relies on 8 bits being the default on both sides.
TEST(ColorManager, GreyEightToEightCopiesTheRow) {
  TColorManager cm;
  cm.SetSourceLayout(slGray);
  cm.SetTargetLayout(slGray);
  cm.SetSourceSamplesPerPixel(1);
  cm.SetTargetSamplesPerPixel(1);
  const uint8_t src[] = {0, 1, 127, 128, 254, 255};
  uint8_t out[6] = {};
  cm.ConvertRow(Src(src), 0, out, 6, 0xFF);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 6), std::vector<uint8_t>(src, src + 6));
}

TEST(ColorManager, ColourConvertersScaleSwapAndApplyGammaToColoursOnly) {
  TColorManager cm;
  cm.SetSourceLayout(slRGBA);
  cm.SetTargetLayout(slBGRA);
  cm.SetSourceSamplesPerPixel(4);
  cm.SetTargetSamplesPerPixel(4);
  cm.SetGamma(1.0f, 1.0f / 2.0f);  // exponent 2: table[v] = round((v/255)^2 * 255)
  cm.TargetOptions |= cfApplyGamma;
  // Red and blue sit at 255 and 0, which the gamma curve leaves in place, so only green shows the
  // correction: 128 becomes 64. Alpha has the same input of 128 and would also become 64 if it
  // went through the table.
  const uint8_t src[] = {255, 128, 0, 128};
  uint8_t out[4] = {};
  cm.ConvertRow(Src(src), 0, out, 1, 0xFF);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], cm.GammaTable()[128]);
  EXPECT_EQ(out[1], 64);
  EXPECT_EQ(out[2], 255);
  EXPECT_EQ(out[3], 128) << "alpha never passes through the gamma table";

  // Big-endian 16-bit RGB to 8-bit BGR: swapped, then v * 255 div 65535.
  TColorManager wide;
  wide.SetSourceLayout(slRGB);
  wide.SetTargetLayout(slBGR);
  wide.SetSourceBitsPerSample(16);
  wide.SourceOptions = cfSwapBytes;
  // Read big-endian these are 0xFFFF, 0x0101 and 0x8000, giving 255, 1 and 127; taking the high
  // byte alone would give 128 for the last. The BGR target puts red in out3[2].
  const uint8_t src16[] = {0xFF, 0xFF, 0x01, 0x01, 0x80, 0x00};
  uint8_t out3[3] = {};
  wide.ConvertRow(Src(src16), 0, out3, 1, 0xFF);
  EXPECT_EQ(out3[2], 255);
  EXPECT_EQ(out3[1], 0x0101 * 255 / 65535);
  EXPECT_EQ(out3[0], 0x8000 * 255 / 65535);
}

TEST(ColorManager, ConverterIsChosenOnceUntilASetterChangesSomething) {
  TColorManager cm;
  cm.SetSourceLayout(slRGBA);
  cm.SetTargetLayout(slBGR);
  const uint8_t src[] = {1, 2, 3, 4, 5, 6, 7, 8};
  uint8_t out[6] = {};
  cm.ConvertRow(Src(src), 0, out, 2, 0xFF);
  EXPECT_EQ(out[3], 7);  // second pixel starts at byte 4 of an RGBA row
  // Clearing the alpha flag by hand is only undone by a fresh choice of converter.
  cm.SourceOptions = 0;
  // With the flag gone the kept converter steps three bytes per source pixel, so the second pixel
  // is read as 4, 5, 6 and its blue is 6.
  cm.ConvertRow(Src(src), 0, out, 2, 0xFF);
  EXPECT_EQ(out[3], 6) << "the converter was chosen again without any setter call";
  // The detour through slRGB makes sure a value really changes before slRGBA returns, so the next
  // row gets a fresh choice and four-byte steps again.
  cm.SetSourceLayout(slRGB);
  cm.SetSourceLayout(slRGBA);
  cm.ConvertRow(Src(src), 0, out, 2, 0xFF);
  EXPECT_EQ(out[3], 7);
}

TEST(ColorManager, GammaDefaultsAndTheNeutralPngGamma) {
  TColorManager cm;
  // Zero selects the default for either gamma.
  cm.SetGamma(0, 0);
  EXPECT_FLOAT_EQ(cm.MainGamma(), 1.0f);
  EXPECT_FLOAT_EQ(cm.DisplayGamma(), 2.2f);
  // The exponent is 1 / (main * display), and 0.45455 * 2.2 is almost exactly 1, so the table is
  // the identity give or take rounding.
  cm.SetGamma(0.45455f, 2.2f);
  for (int i = 0; i < 256; ++i) EXPECT_NEAR(cm.GammaTable()[i], i, 1) << i;

  // A deep target must not let the table run past its 256 entries.
  cm.SetSourceBitsPerSample(4);
  cm.SetTargetBitsPerSample(16);
  cm.SetGamma(1.0f, 1.0f);
  EXPECT_EQ(cm.GammaTable()[255], 255);
}

// Gamma tables are taken again from the last one made: each setting, taken up in turns
// by two managers and with other depths, still gets its own table.
TEST(ColorManager, EachGammaSettingKeepsItsOwnTable) {
  struct Setting {
    float main, display;
    int sourceBits, targetBits;
  };
  const Setting settings[] = {{1.0f, 2.2f, 8, 8}, {1.0f, 0.5f, 8, 8}, {1.0f, 2.2f, 2, 2}, {0.45455f, 2.2f, 8, 8}};
  // The entries a setting uses: every level of the source, or of the target below 8 bits.
  auto tableOf = [](TColorManager& cm, const Setting& s) {
    cm.SetSourceBitsPerSample(s.sourceBits);
    cm.SetTargetBitsPerSample(s.targetBits);
    cm.SetGamma(s.main, s.display);
    // For the 2-bit setting only the first 4 entries are compared; what lies above them is not
    // part of the result.
    const size_t used = s.sourceBits >= 8 ? 256 : size_t{1} << s.targetBits;
    return std::vector<uint8_t>(cm.GammaTable().begin(), cm.GammaTable().begin() + used);
  };
  std::vector<std::vector<uint8_t>> first;
  for (const Setting& s : settings) {
    TColorManager fresh;
    first.push_back(tableOf(fresh, s));
  }
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[0], first[2]);
  EXPECT_EQ(first[2][3], 3) << "a 2-bit table ends at its top level";
  TColorManager a, b;
  // Manager b runs one setting ahead of a. After b takes setting 1, a asks for setting 1 next and
  // may get the last table again, while b moves on to setting 2 and needs another. Both paths must
  // give the reference table.
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < std::size(settings); ++i) {
      EXPECT_EQ(tableOf(a, settings[i]), first[i]) << i;
      EXPECT_EQ(tableOf(b, settings[(i + 1) % std::size(settings)]), first[(i + 1) % std::size(settings)]) << i;
    }
}

TEST(ColorManager, PalettesForGreyRampsAndSpreadColourMaps) {
  TColorManager cm;
  cm.SetTargetSamplesPerPixel(1);
  cm.SetTargetBitsPerSample(4);
  TPalette grey = cm.CreateGrayPalette(false);
  ASSERT_EQ(grey.Entries.size(), 16u);
  EXPECT_EQ(grey.Version, 0x300);
  // Sixteen levels spread over 0 to 255 are 255 / 15 = 17 apart.
  EXPECT_EQ(grey.Entries[1], (TPaletteEntry{17, 17, 17, 0}));
  EXPECT_EQ(grey.Entries[15], (TPaletteEntry{255, 255, 255, 0}));
  TPalette reversed = cm.CreateGrayPalette(true);
  EXPECT_EQ(reversed.Entries[0], (TPaletteEntry{255, 255, 255, 0}));

  cm.SetSourceBitsPerSample(2);
  const uint8_t map[] = {10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42};
  TPalette spread = cm.CreateColorMapPalette({map, nullptr, nullptr, nullptr}, false, 4, 0);
  ASSERT_EQ(spread.Entries.size(), 16u);
  // Matches the index rescaling of the converters: a 2-bit index 2 becomes 10 in the 4-bit target,
  // and entry 10 must hold colour 2, whose red is 30.
  for (int v = 0; v < 4; ++v) EXPECT_EQ(spread.Entries[v * 5].Red, 10 * (v + 1)) << v;
  EXPECT_EQ(spread.Entries[4].Red, 10);  // entry k holds colour k * 3 div 15
  EXPECT_EQ(spread.Entries[9].Red, 20);

  // A 16-bit source map squeezed to 8 bits reads no entry beyond the map's 256.
  cm.SetSourceBitsPerSample(16);
  cm.SetTargetBitsPerSample(8);
  // Exactly 256 entries of three 16-bit samples, so an index above 255 would read outside the
  // vector.
  std::vector<uint8_t> words(256 * 6, 0xFF);
  TPalette squeezed = cm.CreateColorMapPalette({words.data(), nullptr, nullptr, nullptr}, false, 256, 4);
  EXPECT_EQ(squeezed.Entries.size(), 256u);
}

// Expected bytes are in BGR order. For the strong red difference, red is 1.402 * 127 = 178 and
// green falls below zero and is limited to 0. The Lab samples have chroma 128, which the offset
// flag makes neutral, so only lightness decides between white and black.
TEST(ColorManager, OtherColourSpacesReachBGR) {
  struct Case {
    TSampleLayout layout;
    TConversionFlags options;
    std::vector<uint8_t> sample;
    std::vector<uint8_t> bgr;
  };
  const Case cases[] = {
      {slCMYK, 0, {0, 0, 0, 0}, {255, 255, 255}},
      {slCMYK, 0, {255, 0, 0, 0}, {255, 255, 0}},      // full cyan: no red
      {slCMYK, 0, {0, 0, 0, 255}, {0, 0, 0}},          // full black
      {slYCbCr, 0, {128, 128, 128}, {128, 128, 128}},  // no chroma: grey
      {slYCbCr, 0, {0, 128, 255}, {0, 0, 178}},        // strong red difference
      {slCIELab, cfLabByteLightness | cfLabChromaOffset, {255, 128, 128}, {255, 255, 255}},
      {slCIELab, cfLabChromaOffset, {0, 128, 128}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TColorManager cm;
    cm.SetSourceLayout(c.layout);
    cm.SetSourceSamplesPerPixel(static_cast<int>(c.sample.size()));
    cm.SetTargetLayout(slBGR);
    // Must be set before ConvertRow, which needs the flags to know how the Lab bytes are scaled
    // and offset.
    cm.SourceOptions = c.options;
    uint8_t out[3] = {};
    cm.ConvertRow(Src(c.sample.data()), 0, out, 1, 0xFF);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 3), c.bgr) << int(c.layout);
  }
}
