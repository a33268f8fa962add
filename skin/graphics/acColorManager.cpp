// The colour manager's row conversions between sample layouts and bit depths, its gamma
// table, and the palettes of indexed and grey images.
#include "skin/graphics/acColorManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace skin {

namespace {

const char* const kInvalidDepth = "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
const char* const kInvalidSamples = "Sample count per pixel does not correspond to the given color scheme.";
const char* const kIndexedMismatch = "Conversion between indexed and non-indexed pixel formats is not supported.";
const char* const kNoConverter = "Color conversion failed. Could not find a proper method.";

// Moves to the mask bit of the next pixel and wraps from the lowest bit back to bit 7, so one mask
// byte repeats over the row: after 0x01 comes 0x80.
inline uint8_t NextBit(uint8_t bit) { return bit == 1 ? 0x80 : static_cast<uint8_t>(bit >> 1); }

// Calls visit(i) for the target pixels i < count whose mask bit is set, in order: the mask's
// bit 7 stands for pixel 0, bit 6 for pixel 1, and so on, again from bit 7 at pixel 8. Only
// the written pixels are visited, so a pass that fills one pixel in eight costs one in eight.
template <class F>
inline void ForMaskedPixels(int count, uint8_t mask, F&& visit) {
  // A full mask means a row without gaps, so the offset list below is skipped.
  if (mask == 0xFF) {
    for (int i = 0; i < count; ++i) visit(i);
    return;
  }
  // Collects the positions of the set bits within a group of eight. Mask 0x88 gives offsets 0 and
  // 4, so pixels 0, 4, 8, 12 and so on are visited. A zero mask gives no offsets and visit is not
  // called.
  int offsets[8];
  int n = 0;
  for (int k = 0; k < 8; ++k)
    if (mask & (0x80 >> k)) offsets[n++] = k;
  for (int base = 0; base < count; base += 8)
    for (int j = 0; j < n; ++j) {
      const int i = base + offsets[j];
      // The offsets ascend, so the first index past the row ends the whole walk; a count that is
      // not a multiple of eight needs no other care.
      if (i >= count) return;
      visit(i);
    }
}

// 16-bit samples are little-endian in memory unless the source says they are big-endian.
inline uint32_t Read16(const uint8_t* p, bool swap) {
  // The bytes 12 34 (hex) read as 0x3412 without swap and as 0x1234 with it. Building the value
  // from bytes also makes the result independent of the pointer's alignment.
  return swap ? (static_cast<uint32_t>(p[0]) << 8 | p[1]) : (p[0] | static_cast<uint32_t>(p[1]) << 8);
}
inline void Write16(uint8_t* p, uint32_t v, bool bigEndian = false) {
  if (bigEndian) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
  } else {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
  }
}

// Packed samples, most significant bits first within each byte.
inline uint32_t ReadBits(const uint8_t* p, size_t pos, int bits) {
  if (bits == 8) return p[pos >> 3];
  // Widths 1, 2 and 4 cannot straddle a byte, so one shift and mask will do. For 2 bits at
  // position 4 the shift is 8 - 2 - 4 = 2, which picks the third pair of the byte.
  if (8 % bits == 0) return (p[pos >> 3] >> (8 - bits - (pos & 7))) & ((1u << bits) - 1);
  // Other widths, such as 3 or 5, may cross into the next byte and are gathered one bit at a time,
  // highest first.
  uint32_t v = 0;
  for (int k = 0; k < bits; ++k, ++pos) v = (v << 1) | ((p[pos >> 3] >> (7 - (pos & 7))) & 1);
  return v;
}
// Sets or clears just the bits of this one sample. Neighbouring pixels in the same byte keep their
// values, which a masked pass needs because earlier passes may have filled them.
inline void WriteBits(uint8_t* p, size_t pos, int bits, uint32_t v) {
  if (bits == 8) {
    p[pos >> 3] = static_cast<uint8_t>(v);
    return;
  }
  for (int k = bits - 1; k >= 0; --k, ++pos) {
    uint8_t m = static_cast<uint8_t>(0x80 >> (pos & 7));
    if ((v >> k) & 1)
      p[pos >> 3] |= m;
    else
      p[pos >> 3] &= static_cast<uint8_t>(~m);
  }
}

// Takes 64 bits so that callers can pass differences and sums that went below zero or beyond 255
// without an earlier wrap.
inline int ClampByte(int64_t v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); }
inline bool Is8Or16(int bits) { return bits == 8 || bits == 16; }
// Decides the cfAlpha option on both sides in ChooseConverter. The fourth sample of slCMYK is ink
// rather than alpha, so that layout is not listed.
inline bool HasAlpha(TSampleLayout l) { return l == slGrayAlpha || l == slRGBA || l == slBGRA; }
inline bool IsRGBFamily(TSampleLayout l) { return l == slRGB || l == slRGBA; }
inline bool IsBGRFamily(TSampleLayout l) { return l == slBGR || l == slBGRA; }

}  // namespace

// Gives the storage size of a pixel: pf15bit counts as 16 because its pixels occupy 16-bit words.
// Formats not listed give 0, so a caller must not divide by the result unchecked.
int PixelFormatBits(TPixelFormat pf) {
  switch (pf) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pf32bit: return 32;
    default: return 0;
  }
}

// Fills the gamma table at once, so a conversion with cfApplyGamma finds usable entries even if
// SetGamma is not called again.
TColorManager::TColorManager() { SetGamma(1.0f, 2.2f); }

// The range is checked before anything is stored, so a throw leaves the manager as it was. Like
// the other setters it marks the converter as stale only when the value really differs; the next
// ConvertRow then chooses again.
void TColorManager::SetSourceBitsPerSample(int bits) {
  if (bits <= 0 || bits > 16) throw EColorConversionError(kInvalidDepth);
  if (sourceBits_ != bits) {
    sourceBits_ = static_cast<uint8_t>(bits);
    changed_ = true;
  }
}
void TColorManager::SetTargetBitsPerSample(int bits) {
  if (bits <= 0 || bits > 16) throw EColorConversionError(kInvalidDepth);
  if (targetBits_ != bits) {
    targetBits_ = static_cast<uint8_t>(bits);
    changed_ = true;
  }
}
void TColorManager::SetSourceSamplesPerPixel(int samples) {
  if (samples <= 0 || samples > 4) throw EColorConversionError(kInvalidSamples);
  if (sourceSamples_ != samples) {
    sourceSamples_ = static_cast<uint8_t>(samples);
    changed_ = true;
  }
}
void TColorManager::SetTargetSamplesPerPixel(int samples) {
  if (samples <= 0 || samples > 4) throw EColorConversionError(kInvalidSamples);
  if (targetSamples_ != samples) {
    targetSamples_ = static_cast<uint8_t>(samples);
    changed_ = true;
  }
}
void TColorManager::SetSourceLayout(TSampleLayout layout) {
  if (sourceLayout_ != layout) {
    sourceLayout_ = layout;
    changed_ = true;
  }
}
void TColorManager::SetTargetLayout(TSampleLayout layout) {
  if (targetLayout_ != layout) {
    targetLayout_ = layout;
    changed_ = true;
  }
}

// Makes the table that maps a byte level to its corrected level. The sample depths are read at the
// time of this call and the depth setters do not rebuild the table, so set the depths first.
void TColorManager::SetGamma(float mainGamma, float displayGamma) {
  // Zero or negative values fall back to 1.0 and 2.2, which also keeps the division below from
  // meeting a zero.
  mainGamma_ = mainGamma > 0 ? mainGamma : 1.0f;
  displayGamma_ = displayGamma > 0 ? displayGamma : 2.2f;
  const float exponent = 1.0f / (mainGamma_ * displayGamma_);
  // The table has 256 entries whatever the depths say: a 16-bit target must not make it
  // reach past its end, and a deep target cannot hold more than a byte per entry anyway.
  int n = sourceBits_ >= 8 ? 255 : (1 << targetBits_) - 1;
  n = std::clamp(n, 1, 255);
  const int m = targetBits_ >= 8 ? 255 : (1 << targetBits_) - 1;
  // Every picture's reader sets the gamma, nearly always to the same values: the table
  // last made on this thread is taken again rather than 256 powers worked out anew, a
  // good part of the time a small picture takes.
  struct TGammaTable {
    float exponent = 0;
    int n = 0, m = 0;
    std::array<uint8_t, 256> table{};
  };
  thread_local TGammaTable last;
  // Exponent, n and m together determine entries 0 to n, so equal keys mean equal results. A fresh
  // table has n = 0 and cannot match, as n is at least 1 here. Being per thread, the cache needs
  // no lock.
  if (last.n == n && last.m == m && last.exponent == exponent) {
    gamma_ = last.table;
    return;
  }
  // With both gammas at their defaults of 1.0 and 2.2 the exponent is about 0.4545. For n = m =
  // 255, level 128 becomes (128 / 255) ^ 0.4545 x 255, about 186; 0 and 255 map to themselves.
  for (int i = 0; i <= n; ++i)
    gamma_[i] = static_cast<uint8_t>(rtl::Round(std::pow(static_cast<double>(i) / n, exponent) * m));
  last = {exponent, n, m, gamma_};
}

// Names the bitmap format for one side's samples and bits. Deep samples are reported as the byte
// format: one 16-bit sample gives pf8bit and three give pf24bit. Combinations without a fitting
// format, such as two samples per pixel, give pfCustom, for which PixelFormatBits returns 0.
TPixelFormat TColorManager::PixelFormatFor(TConversionSide which) const {
  const int s = which == TConversionSide::Source ? sourceSamples_ : targetSamples_;
  const int b = which == TConversionSide::Source ? sourceBits_ : targetBits_;
  if (s == 1) {
    if (b == 1) return pf1bit;
    if (b >= 2 && b <= 4) return pf4bit;
    if (b >= 8 && b <= 16) return pf8bit;
  } else if (s == 3) {
    return b >= 1 && b <= 5 ? pf15bit : pf24bit;
  } else if (s == 4 && b >= 8) {
    return pf32bit;
  }
  return pfCustom;
}

// Turns the two layouts and depths into one member function pointer, so that ConvertRow need not
// decide anything per row. Two failures differ: mixing indexed and colour layouts throws here,
// while a pair for which no case applies leaves the pointer null and makes ConvertRow throw.
void TColorManager::ChooseConverter() {
  // Cleared first so that a converter of an earlier setup cannot survive a failed choice.
  converter_ = nullptr;
  // Grey with alpha counts as indexed on the source side only. It may thus become plain grey with
  // its alpha dropped, whereas plain grey to grey with alpha is refused as a mismatch.
  const bool sourceIndexed = sourceLayout_ == slIndexed || sourceLayout_ == slGray || sourceLayout_ == slGrayAlpha;
  const bool targetIndexed = targetLayout_ == slIndexed || targetLayout_ == slGray;
  // Grey with alpha may also become colour with alpha: the grey goes into every colour
  // sample, and the alpha is kept rather than dropped.
  const bool greyToColourAlpha = sourceLayout_ == slGrayAlpha && (targetLayout_ == slBGRA || targetLayout_ == slRGBA);
  if (sourceIndexed != targetIndexed && !greyToColourAlpha) throw EColorConversionError(kIndexedMismatch);
  // The converters read cfAlpha from the options, not the layouts, to work out their pixel
  // strides. The flag is derived anew here, so a caller's own setting of it is overwritten at each
  // choice.
  SourceOptions = HasAlpha(sourceLayout_) ? (SourceOptions | cfAlpha) : (SourceOptions & ~cfAlpha);
  TargetOptions = HasAlpha(targetLayout_) ? (TargetOptions | cfAlpha) : (TargetOptions & ~cfAlpha);

  const int s = sourceBits_, t = targetBits_;
  const bool toRGB = IsRGBFamily(targetLayout_), toBGR = IsBGRFamily(targetLayout_);
  switch (sourceLayout_) {
    case slIndexed:
      if (s == 16 && t == 16)
        converter_ = &TColorManager::ConvertIndexed16To16;
      else if (s == 16)
        converter_ = &TColorManager::ConvertIndexed16ToN;
      else if (t == 16)
        converter_ = &TColorManager::ConvertIndexedNTo16;
      else
        converter_ = &TColorManager::ConvertIndexed;
      break;
    case slGray:
      // Below 16 bits grey samples are scaled like indexes. With 16 bits on either side the work
      // goes to ConvertGray, and a narrow partner, such as 4 to 16 bits, gets no converter.
      if (s != 16 && t != 16)
        converter_ = &TColorManager::ConvertIndexed;
      else if (s >= 8 && t >= 8)
        converter_ = &TColorManager::ConvertGray;
      break;
    case slGrayAlpha:
      if (greyToColourAlpha) {
        // Colour from grey with alpha is written as four bytes per pixel, so just 8-bit targets
        // qualify.
        if (Is8Or16(s) && t == 8) converter_ = &TColorManager::ConvertGrayAlphaToColour;
      } else if (Is8Or16(s) && Is8Or16(t)) {
        converter_ = &TColorManager::ConvertGray;
      }
      break;
    case slRGB:
    case slRGBA:
      // A target layout belongs to one family at most, so the two tests cannot both hold. If
      // neither does, the pointer stays null.
      if (toRGB) converter_ = &TColorManager::ConvertRGBToRGB;
      if (toBGR) converter_ = &TColorManager::ConvertRGBToBGR;
      break;
    case slBGR:
    case slBGRA:
      if (toRGB) converter_ = &TColorManager::ConvertBGRToRGB;
      if (toBGR) converter_ = &TColorManager::ConvertBGRToBGR;
      break;
    case slCMYK:
      if (toRGB) converter_ = &TColorManager::ConvertCMYKToRGB;
      if (toBGR) converter_ = &TColorManager::ConvertCMYKToBGR;
      break;
    case slCIELab:
      if (toRGB) converter_ = &TColorManager::ConvertLabToRGB;
      if (toBGR) converter_ = &TColorManager::ConvertLabToBGR;
      break;
    case slYCbCr:
    case slPhotoYCC:
      if (toRGB || toBGR) {
        // The tables depend on the luma weights and on the layout's chroma offsets. They are built
        // as part of the choice, before any row needs them.
        BuildYCbCrTables(sourceLayout_ == slPhotoYCC);
        converter_ = toRGB ? &TColorManager::ConvertYCbCrToRGB : &TColorManager::ConvertYCbCrToBGR;
      }
      break;
    default:
      break;
  }
  // Not reached after the mismatch throw above, so a refused pair of layouts is examined, and
  // refused, again on the next row.
  changed_ = false;
}

// Precomputes what each chroma byte adds to red, green and blue, so that ConvertYCbCr needs just
// additions per pixel in its byte path. The luma weights are read here and not per row; LumaGreen
// must not be zero, as it is a divisor.
void TColorManager::BuildYCbCrTables(bool photoYCC) {
  const float cr = 2 - 2 * LumaRed, cb = 2 - 2 * LumaBlue;
  crToRed_.assign(256, 0);
  cbToBlue_.assign(256, 0);
  crToGreen_.assign(256, 0);
  cbToGreen_.assign(256, 0);
  for (int i = 0; i < 256; ++i) {
    const float r = static_cast<float>(photoYCC ? i - 137 : i - 128);
    const float b = static_cast<float>(photoYCC ? i - 156 : i - 128);
    // With LumaRed 0.299 the factor cr is 1.402, so a chroma byte of 228 gives 1.402 x 100,
    // rounded to 140. The neutral byte 128 gives 0.
    crToRed_[i] = static_cast<int32_t>(rtl::Round(cr * r));
    cbToBlue_[i] = static_cast<int32_t>(rtl::Round(cb * b));
    // Stored negative, so that the converter adds both green parts instead of subtracting them.
    crToGreen_[i] = -static_cast<int32_t>(rtl::Round(LumaRed * cr / LumaGreen * r));
    cbToGreen_[i] = -static_cast<int32_t>(rtl::Round(LumaBlue * cb / LumaGreen * b));
  }
}

// Entry point for a row. The target is a whole row, while the source holds samples just for the
// pixels the mask selects, packed without gaps. With count 16 and mask 0x88 the source supplies
// four pixels, which land at 0, 4, 8 and 12. Both buffers must be large enough; nothing here
// checks them.
void TColorManager::ConvertRow(const TSources& source, int planar, void* target, int count, uint8_t mask) {
  // The choice comes before the count test, so an impossible setup throws even for an empty row.
  if (changed_) ChooseConverter();
  if (!converter_) throw EColorConversionError(kNoConverter);
  if (count <= 0) return;
  (this->*converter_)(source, planar, static_cast<uint8_t*>(target), count, mask);
}

// Handles indexes and grey levels of up to 15 bits on both sides, scaling each value from the
// source's range to the target's.
void TColorManager::ConvertIndexed(const TSources& source, int, uint8_t* target, int count, uint8_t mask) {
  const int s = sourceBits_, t = targetBits_;
  const uint8_t* src = static_cast<const uint8_t*>(source[0]);
  // Equal depths and a full mask need no unpacking. The length is rounded up to whole bytes: ten
  // 1-bit pixels copy two bytes, including the unused bits of the second.
  if (s == t && mask == 0xFF) {
    std::memcpy(target, src, (static_cast<size_t>(count) * s + 7) / 8);
    return;
  }
  if (s == 8 && t == 8) {
    ForMaskedPixels(count, mask, [&](int i) { target[i] = *src++; });
    return;
  }
  const uint32_t maxS = (1u << s) - 1, maxT = (1u << t) - 1;
  size_t srcPos = 0;
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit)) {
    // Skipped pixels consume no source bits, as the source position moves only after a read. The
    // target position comes from i, so gaps stay in place.
    if (!(mask & bit)) continue;
    uint32_t v = ReadBits(src, srcPos, s);
    srcPos += s;
    // Keeps both ends of the range: 4-bit 5 becomes 5 x 255 / 15 = 85 in 8 bits, and 8-bit 200
    // becomes 200 x 15 / 255 = 11 in 4 bits, rounded down.
    if (s != t) v = v * maxT / maxS;
    WriteBits(target, static_cast<size_t>(i) * t, t, v);
  }
}

void TColorManager::ConvertIndexed16To16(const TSources& source, int, uint8_t* target, int count, uint8_t mask) {
  const uint8_t* src = static_cast<const uint8_t*>(source[0]);
  const bool swap = SourceOptions & cfSwapBytes;
  // Samples that need no byte swap and no gaps already have the target's form, so the row is
  // copied as a block.
  if (mask == 0xFF && !swap) {
    std::memcpy(target, src, static_cast<size_t>(count) * 2);
    return;
  }
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit)) {
    if (!(mask & bit)) continue;
    Write16(target + 2 * static_cast<size_t>(i), Read16(src, swap));
    src += 2;
  }
}

void TColorManager::ConvertIndexed16ToN(const TSources& source, int, uint8_t* target, int count, uint8_t mask) {
  const uint8_t* src = static_cast<const uint8_t*>(source[0]);
  const bool swap = SourceOptions & cfSwapBytes;
  const int t = targetBits_;
  const uint32_t maxT = (1u << t) - 1;
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit)) {
    if (!(mask & bit)) continue;
    // Scales the full 16-bit range down to maxT: 65535 becomes maxT and 32768 becomes 7 in 4 bits.
    // The product fits in 32 unsigned bits for each depth below 16.
    WriteBits(target, static_cast<size_t>(i) * t, t, Read16(src, swap) * maxT / 65535);
    src += 2;
  }
}

void TColorManager::ConvertIndexedNTo16(const TSources& source, int, uint8_t* target, int count, uint8_t mask) {
  const uint8_t* src = static_cast<const uint8_t*>(source[0]);
  const bool swap = SourceOptions & cfSwapBytes;
  const int s = sourceBits_;
  const uint32_t maxS = (1u << s) - 1;
  size_t srcPos = 0;
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit)) {
    if (!(mask & bit)) continue;
    // The top value of any depth reaches exactly 65535; a set 1-bit pixel becomes 65535 and a
    // 2-bit 1 becomes 21845.
    const uint32_t v = ReadBits(src, srcPos, s) * 65535 / maxS;
    srcPos += s;
    Write16(target + 2 * static_cast<size_t>(i), v, swap);
  }
}

// Converts grey between 8 and 16 bits and drops an alpha sample if there is one.
void TColorManager::ConvertGray(const TSources& source, int planar, uint8_t* target, int count, uint8_t mask) {
  const int s = sourceBits_, t = targetBits_;
  if (!Is8Or16(s) || !Is8Or16(t)) return;
  const uint8_t* src = static_cast<const uint8_t*>(source[0]);
  const bool swap = SourceOptions & cfSwapBytes;
  // Interleaved alpha is passed over by stepping two samples at a time. With planes the grey lies
  // alone in source[0], so the step is one sample.
  const size_t step = static_cast<size_t>(planar == 0 && sourceLayout_ == slGrayAlpha ? 2 : 1) * (s / 8);
  const size_t out = t / 8;
  uint8_t bit = 0x80;
  // The target moves on for each pixel of the row, the source only after a pixel is written.
  for (int i = 0; i < count; ++i, bit = NextBit(bit), target += out) {
    if (!(mask & bit)) continue;
    if (s == 8 && t == 8)
      *target = *src;
    else if (s == 8)
      Write16(target, *src * 257u);
    else if (t == 8)
      *target = static_cast<uint8_t>(Read16(src, swap) * 255 / 65535);
    else
      Write16(target, Read16(src, swap));
    src += step;
  }
}

void TColorManager::ConvertGrayAlphaToColour(const TSources& source, int planar, uint8_t* target, int count,
                                            uint8_t mask) {
  // 16-bit samples are reduced as v x 255 div 65535, as every other 16-bit sample is; the
  // grey goes through the gamma table as colour samples do, the alpha as it is. The grey
  // lands in all three colour samples, so the order of the target (R G B A or B G R A)
  // makes no difference.
  const size_t sb = static_cast<size_t>(sourceBits_ / 8);
  const bool gamma = TargetOptions & cfApplyGamma, swap = SourceOptions & cfSwapBytes;
  const uint8_t* grey = static_cast<const uint8_t*>(source[0]);
  // Alpha is either a plane of its own or the sample right after the grey. The step below matches:
  // one sample per plane, two when interleaved.
  const uint8_t* alpha = planar ? static_cast<const uint8_t*>(source[1]) : grey + sb;
  const size_t step = planar ? sb : 2 * sb;
  auto sample = [&](const uint8_t* p) -> uint8_t {
    return sb == 2 ? static_cast<uint8_t>(Read16(p, swap) * 255 / 65535) : *p;
  };
  ForMaskedPixels(count, mask, [&](int i) {
    const uint8_t g = gamma ? gamma_[sample(grey)] : sample(grey);
    // Addressed from i rather than advanced, since masked pixels may be far apart; four bytes per
    // pixel hold because ChooseConverter admits just 8-bit alpha targets here.
    uint8_t* dst = target + 4 * static_cast<size_t>(i);
    dst[0] = dst[1] = dst[2] = g;
    dst[3] = sample(alpha);
    grey += step;
    alpha += step;
  });
}

// Shared body for the four conversions between red-first and blue-first colour. It picks word
// swaps for plain 8-bit rows, then loops with fixed strides for the other 8-bit interleaved rows,
// and a general loop for planes and 16-bit samples. Depths other than 8 and 16 leave the target
// untouched.
void TColorManager::ConvertColour(bool sourceBGR, bool targetBGR, const TSources& source, int planar, uint8_t* target,
                                  int count, uint8_t mask) {
  const int s = sourceBits_, t = targetBits_;
  if (!Is8Or16(s) || !Is8Or16(t)) return;
  const bool srcAlpha = SourceOptions & cfAlpha, tgtAlpha = TargetOptions & cfAlpha;
  const bool gamma = TargetOptions & cfApplyGamma, swap = SourceOptions & cfSwapBytes;
  const size_t sb = s / 8, tb = t / 8;
  const size_t srcStep = (planar ? 1 : (srcAlpha ? 4 : 3)) * sb;
  const size_t tgtStep = (tgtAlpha ? 4 : 3) * tb;
  // Sample order within a pixel: which sample holds red, green, blue.
  const int sr = sourceBGR ? 2 : 0, sg = 1, sbl = sourceBGR ? 0 : 2;
  const int tr = targetBGR ? 2 : 0, tg = 1, tbl = targetBGR ? 0 : 2;
  // Alpha is copied only if both sides have it. When just the target has it, its fourth sample is
  // left as it was, so the caller must fill it.
  const bool copyAlpha = srcAlpha && tgtAlpha;

  auto sampleAt = [&](size_t pixel, int k) -> const uint8_t* {
    if (planar) return static_cast<const uint8_t*>(source[k]) + pixel * sb;
    return static_cast<const uint8_t*>(source[0]) + pixel * srcStep + k * sb;
  };
  // Converts one sample of any supported depth pair. The gamma table is indexed by bytes, so a
  // 16-bit sample is reduced before the lookup, and 16-bit to 16-bit samples pass without it.
  // Alpha is sent with colour false and is not corrected.
  auto put = [&](uint8_t* dst, const uint8_t* p, bool colour) {
    if (s == 8) {
      const uint8_t v = colour && gamma ? gamma_[*p] : *p;
      if (t == 8)
        *dst = v;
      else
        Write16(dst, v * 257u, swap);
    } else {
      const uint32_t v = Read16(p, swap);
      if (t == 8) {
        const uint8_t b = static_cast<uint8_t>(v * 255 / 65535);
        *dst = colour && gamma ? gamma_[b] : b;
      } else {
        Write16(dst, v);
      }
    }
  };

  if (s == 8 && t == 8 && !planar) {
    // The case of PNG colour images, kept tight: no test per pixel but the table.
    const uint8_t* src = static_cast<const uint8_t*>(source[0]);
    if (!gamma && mask == 0xFF && srcStep == 4 && tgtStep == 4 && copyAlpha && sourceBGR != targetBGR) {
      // R G B A <-> B G R A: swap the outer bytes of each 32-bit pixel.
      for (int i = 0; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, src + 4 * static_cast<size_t>(i), 4);
        // Bytes 11 22 33 44 load as 0x44332211 on a little-endian machine; the outer parts stay as
        // 0x44002200, 33 and 11 trade places, and the result is stored as 33 22 11 44.
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(target + 4 * static_cast<size_t>(i), &v, 4);
      }
      return;
    }
    if (!gamma && mask == 0xFF && srcStep == 3 && tgtStep == 3 && sourceBGR != targetBGR && count > 1) {
      // R G B <-> B G R, a 32-bit word per pixel; each word's fourth byte is written over
      // by the next pixel, and the last pixel is written by bytes.
      const size_t last = static_cast<size_t>(count) - 1;
      for (size_t i = 0; i < last; ++i) {
        uint32_t v;
        std::memcpy(&v, src + 3 * i, 4);
        // The mask clears the word's fourth byte, which is the first byte of the next pixel.
        // Source and target therefore must not be the same row, or that sample would be lost
        // before it is read.
        v = (v & 0x0000FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(target + 3 * i, &v, 4);
      }
      // A four-byte access at the last pixel would reach one byte past both rows, so its three
      // bytes are moved singly.
      target[3 * last] = src[3 * last + 2];
      target[3 * last + 1] = src[3 * last + 1];
      target[3 * last + 2] = src[3 * last];
      return;
    }
    // Strides and the alpha copy as constants for the two pixel sizes PNG images have.
    auto run = [&](auto throughTable, auto srcBytes, auto tgtBytes, auto withAlpha) {
      constexpr bool kTable = decltype(throughTable)::value;
      constexpr size_t kSrc = decltype(srcBytes)::value, kTgt = decltype(tgtBytes)::value;
      constexpr bool kAlpha = decltype(withAlpha)::value;
      auto level = [&](uint8_t v) { return kTable ? gamma_[v] : v; };
      ForMaskedPixels(count, mask, [&](int i) {
        uint8_t* dst = target + static_cast<size_t>(i) * kTgt;
        dst[tr] = level(src[sr]);
        dst[tg] = level(src[sg]);
        dst[tbl] = level(src[sbl]);
        if (kAlpha) dst[3] = src[3];
        src += kSrc;
      });
    };
    using K3 = std::integral_constant<size_t, 3>;
    using K4 = std::integral_constant<size_t, 4>;
    auto withTable = [&](auto throughTable) {
      if (srcStep == 3 && tgtStep == 3)
        run(throughTable, K3{}, K3{}, std::false_type{});
      else if (srcStep == 4 && tgtStep == 4 && copyAlpha)
        run(throughTable, K4{}, K4{}, std::true_type{});
      else if (srcStep == 4 && tgtStep == 4)
        run(throughTable, K4{}, K4{}, std::false_type{});
      else if (srcStep == 3)
        run(throughTable, K3{}, K4{}, std::false_type{});
      else
        run(throughTable, K4{}, K3{}, std::false_type{});
    };
    if (gamma)
      withTable(std::true_type{});
    else
      withTable(std::false_type{});
    return;
  }

  // J counts source pixels and rises only for written ones, while the target pointer moves at each
  // pixel of the row.
  size_t j = 0;
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit), target += tgtStep) {
    if (!(mask & bit)) continue;
    put(target + tr * tb, sampleAt(j, sr), true);
    put(target + tg * tb, sampleAt(j, sg), true);
    put(target + tbl * tb, sampleAt(j, sbl), true);
    if (copyAlpha) put(target + 3 * tb, sampleAt(j, 3), false);
    ++j;
  }
}

// Converts four ink samples to colour without a colour profile. A fourth target sample, where the
// target has alpha, is stepped over and not written.
void TColorManager::ConvertCMYK(bool targetBGR, const TSources& source, int planar, uint8_t* target, int count,
                                uint8_t mask) {
  const int s = sourceBits_, t = targetBits_;
  if (!Is8Or16(s) || !Is8Or16(t)) return;
  const bool isPlanar = planar == 3;
  const size_t sb = s / 8, tb = t / 8;
  const size_t tgtStep = ((TargetOptions & cfAlpha) ? 4 : 3) * tb;
  auto sample = [&](size_t pixel, int k) -> uint32_t {
    const uint8_t* p = isPlanar ? static_cast<const uint8_t*>(source[k]) + pixel * sb
                                : static_cast<const uint8_t*>(source[0]) + (pixel * 4 + k) * sb;
    return s == 8 ? *p : Read16(p, false);
  };
  // Computes (max - x) x (max - k) / max in expanded form, so full black gives 0 whatever the ink.
  // For bytes x = 100 and k = 50: 255 - 100 - 50 + 5000 / 255 = 124.
  auto channel = [&](uint32_t x, uint32_t k) -> uint32_t {
    if (s == 8) {
      const int v = ClampByte(255 - static_cast<int64_t>(x) - k + x * k / 255);
      return t == 8 ? static_cast<uint32_t>(v) : v * 257u;
    }
    // The product of two 16-bit samples still fits in 32 bits, but only as an unsigned value; a
    // signed int would overflow.
    if (t == 8) return static_cast<uint32_t>(ClampByte(255 - (static_cast<int64_t>(x) + k - x * k / 65535) * 255 / 65535));
    return static_cast<uint32_t>(65535 - static_cast<int64_t>(x) - k + x * k / 65535) & 0xFFFF;
  };
  auto store = [&](uint8_t* dst, uint32_t v) {
    if (t == 8)
      *dst = static_cast<uint8_t>(v);
    else
      Write16(dst, v);
  };
  size_t j = 0;
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit), target += tgtStep) {
    if (!(mask & bit)) continue;
    const uint32_t c = sample(j, 0), m = sample(j, 1), y = sample(j, 2), k = sample(j, 3);
    ++j;
    // Each ink removes its complementary colour: the first sample governs red, the second green
    // and the third blue.
    store(target + (targetBGR ? 2 : 0) * tb, channel(c, k));
    store(target + 1 * tb, channel(m, k));
    store(target + (targetBGR ? 0 : 2) * tb, channel(y, k));
  }
}

void TColorManager::ConvertLab(bool targetBGR, const TSources& source, int planar, uint8_t* target, int count,
                               uint8_t mask) {
  const int s = sourceBits_, t = targetBits_;
  if (!Is8Or16(s) || !Is8Or16(t)) return;
  const size_t sb = s / 8, tb = t / 8;
  const size_t tgtStep = ((TargetOptions & cfAlpha) ? 4 : 3) * tb;
  const bool byteLightness = SourceOptions & cfLabByteLightness;
  const bool chromaOffset = SourceOptions & cfLabChromaOffset;
  auto raw = [&](size_t pixel, int k) -> uint32_t {
    const uint8_t* p = planar ? static_cast<const uint8_t*>(source[k]) + pixel * sb
                              : static_cast<const uint8_t*>(source[0]) + (pixel * 3 + k) * sb;
    return s == 8 ? *p : Read16(p, false);
  };
  // With the offset option the neutral byte is 128. Without it the byte is a signed number, so 200
  // means -56.
  auto chroma = [&](uint32_t v) -> double {
    if (chromaOffset) return static_cast<double>(v) - 128;
    return static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF));
  };
  // The matrix results are nominally 0 to 1, but colours outside the target's range go beyond
  // that; they are clamped after scaling.
  auto store = [&](uint8_t* dst, double v) {
    const int b = ClampByte(rtl::Round(v * 255));
    if (t == 8)
      *dst = static_cast<uint8_t>(b);
    else
      Write16(dst, s == 8 ? b * 257u : static_cast<uint32_t>(b));
  };
  size_t j = 0;
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit), target += tgtStep) {
    if (!(mask & bit)) continue;
    double l = raw(j, 0);
    // Brings a lightness stored as 0 to 255 to the 0 to 100 scale the formulas use: 255 / 2.55 =
    // 100.
    if (byteLightness) l /= 2.55;
    const double a = chroma(raw(j, 1)), b = chroma(raw(j, 2));
    ++j;
    double x, y, z;
    // Near black the cube is replaced by a straight line. The two meet at the limit: lightness 8
    // gives about 0.00886 either way, so there is no visible step.
    if (l < 7.9996) {
      y = l / 903.3;
      x = y + a / 3893.5;
      z = y - b / 1557.4;
    } else {
      const double f = (l + 16) / 116;
      x = std::pow(f + a / 500, 3);
      y = f * f * f;
      z = std::pow(f - b / 200, 3);
    }
    // The coefficients of each row add up to about 1, so neutral colours stay neutral. Lightness
    // 100 with zero chroma gives x = y = z = 1 and 255 in all three samples.
    const double blue = 0.099 * x - 0.198 * y + 1.099 * z;
    const double green = -0.952 * x + 1.893 * y + 0.059 * z;
    const double red = 2.998 * x - 1.458 * y - 0.541 * z;
    store(target + (targetBGR ? 0 : 2) * tb, blue);
    store(target + 1 * tb, green);
    store(target + (targetBGR ? 2 : 0) * tb, red);
  }
}

void TColorManager::ConvertYCbCr(bool targetBGR, const TSources& source, int planar, uint8_t* target, int count,
                                 uint8_t mask) {
  const int s = sourceBits_, t = targetBits_;
  if (!Is8Or16(s) || !Is8Or16(t)) return;
  const size_t sb = s / 8, tb = t / 8;
  const size_t tgtStep = ((TargetOptions & cfAlpha) ? 4 : 3) * tb;
  auto raw = [&](size_t pixel, int k) -> uint32_t {
    const uint8_t* p = planar ? static_cast<const uint8_t*>(source[k]) + pixel * sb
                              : static_cast<const uint8_t*>(source[0]) + (pixel * 3 + k) * sb;
    return s == 8 ? *p : Read16(p, false);
  };
  auto store = [&](uint8_t* dst, uint32_t v) {
    if (t == 8)
      *dst = static_cast<uint8_t>(v);
    else
      Write16(dst, v);
  };
  size_t j = 0;
  uint8_t bit = 0x80;
  for (int i = 0; i < count; ++i, bit = NextBit(bit), target += tgtStep) {
    if (!(mask & bit)) continue;
    uint32_t y = raw(j, 0), cb = raw(j, 1), cr = raw(j, 2);
    ++j;
    uint32_t blue, green, red;
    if (s == 16 && t == 16) {
      // The wide path keeps 16 bits; results outside the sample range are clamped.
      const double y2 = 1.3584 * y;
      auto clamp16 = [](double v) { return static_cast<uint32_t>(std::clamp<int64_t>(rtl::Round(v), 0, 65535)); };
      blue = clamp16(y2 + 2.2179 * (static_cast<double>(cb) - 40092));
      green = clamp16(y2 - 0.9271435 * (static_cast<double>(cr) - 35209) - 0.4302726 * (static_cast<double>(cb) - 40092));
      red = clamp16(y2 + 1.8215 * (static_cast<double>(cr) - 35209));
    } else {
      // The chroma tables have 256 entries, so 16-bit samples must become bytes before they are
      // used as indexes.
      if (s == 16) {
        y = y * 255 / 65535;
        cb = cb * 255 / 65535;
        cr = cr * 255 / 65535;
      }
      // Widened to a signed type because the table entries may be negative; an unsigned sum would
      // wrap instead of going below zero for ClampByte.
      const int64_t yi = y;
      blue = static_cast<uint32_t>(ClampByte(yi + cbToBlue_[cb]));
      green = static_cast<uint32_t>(ClampByte(yi + cbToGreen_[cb] + crToGreen_[cr]));
      // With weights 0.299, 0.587 and 0.114, the bytes Y 100, Cb 128, Cr 228 give red 100 + 140 =
      // 240, green 100 - 71 = 29 and blue 100.
      red = static_cast<uint32_t>(ClampByte(yi + crToRed_[cr]));
      // Spreads a byte over 16 bits: 255 x 257 = 65535, so white stays full white.
      if (t == 16) {
        blue *= 257;
        green *= 257;
        red *= 257;
      }
    }
    store(target + (targetBGR ? 0 : 2) * tb, blue);
    store(target + 1 * tb, green);
    store(target + (targetBGR ? 2 : 0) * tb, red);
  }
}

// Builds an even grey ramp for the target's depth. With reverse the brightest level comes first,
// for images in which 0 means white.
TPalette TColorManager::CreateGrayPalette(bool reverse) const {
  const int n = 1 << std::min(targetBits_ * targetSamples_, 8);
  // The division is exact for 1, 2, 4 and 8 bits, with steps of 255, 85, 17 and 1, so the ramp
  // ends at 255.
  const int step = 255 / (n - 1);
  const bool gamma = TargetOptions & cfApplyGamma;
  TPalette pal;
  pal.Entries.resize(n);
  for (int i = 0; i < n; ++i) {
    const int level = i * step;
    const uint8_t v = gamma ? gamma_[level] : static_cast<uint8_t>(level);
    pal.Entries[reverse ? n - 1 - i : i] = {v, v, v, 0};
  }
  return pal;
}

// Reads a colour map in one of several arrangements and fits it to the target depth. Formats 0, 1,
// 4 and 5 are interleaved and use source[0] alone; 2, 3, 6 and 7 need three planes. An unknown
// format leaves the entries black.
TPalette TColorManager::CreateColorMapPalette(const TSources& source, bool bgrOrder, int count, int format) const {
  // The map holds 256 entries, so a larger count is cut and a negative one becomes an empty map.
  count = std::clamp(count, 0, 256);
  std::array<TPaletteEntry, 256> map{};
  const bool gamma = TargetOptions & cfApplyGamma;
  const bool swap = SourceOptions & cfSwapBytes;
  auto c8 = [&](uint8_t v) { return gamma ? gamma_[v] : v; };
  auto c16 = [&](const uint8_t* p) { return c8(static_cast<uint8_t>(Read16(p, swap) * 255 / 65535)); };
  const auto* s0 = static_cast<const uint8_t*>(source[0]);
  const auto* s1 = static_cast<const uint8_t*>(source[1]);
  const auto* s2 = static_cast<const uint8_t*>(source[2]);
  for (int i = 0; i < count; ++i) {
    TPaletteEntry& e = map[i];
    switch (format) {
      case 0:
      case 1: {
        // Format 1 has a fourth byte per entry, which is stepped over.
        const uint8_t* p = s0 + static_cast<size_t>(i) * (format == 0 ? 3 : 4);
        e.Red = c8(bgrOrder ? p[2] : p[0]);
        e.Green = c8(p[1]);
        e.Blue = c8(bgrOrder ? p[0] : p[2]);
        break;
      }
      case 2:
      case 3:
        e.Red = c8(s0[i]);
        e.Green = c8(s1[i]);
        e.Blue = c8(s2[i]);
        break;
      case 4:
      case 5: {
        // Word maps are stored blue first unless told otherwise.
        const uint8_t* p = s0 + static_cast<size_t>(i) * (format == 4 ? 6 : 8);
        e.Blue = c16(bgrOrder ? p + 4 : p);
        e.Green = c16(p + 2);
        e.Red = c16(bgrOrder ? p : p + 4);
        break;
      }
      case 6:
      case 7:
        e.Red = c16(s0 + 2 * i);
        e.Green = c16(s1 + 2 * i);
        e.Blue = c16(s2 + 2 * i);
        break;
      default:
        break;
    }
  }
  TPalette pal;
  const int sBits = sourceBits_, tBits = targetBits_;
  // Needed because ConvertIndexed rescales the pixel values themselves when the depths differ.
  // From 2 to 4 bits, pixel 1 is written as 5, and entry 5 takes its colour from 5 x 3 / 15 = 1.
  if (tBits <= 8 && sBits != tBits) {
    // Spread (or squeeze) the map so that the converted pixel values find their colours.
    const uint32_t s = (1u << sBits) - 1, t = (1u << tBits) - 1;
    auto from = [&](uint32_t k) { return std::min<uint32_t>(k * s / t, 255); };
    if (s < t) {
      // Widening runs downwards in place: from(k) is at most k, so each entry is read before it is
      // overwritten. K is signed so that the loop can end below zero.
      for (int64_t k = t; k >= 0; --k) map[k] = map[from(static_cast<uint32_t>(k))];
    } else {
      // Squeezing runs upwards for the same reason, as from(k) is at least k here. From 8 to 4
      // bits, entry 1 takes entry 17.
      for (uint32_t k = 0; k <= t; ++k) map[k] = map[from(k)];
    }
    // The palette gets one entry for each value the target depth can hold, whatever count was;
    // those that came from beyond the given map are black.
    pal.Entries.assign(map.begin(), map.begin() + t + 1);
  } else {
    pal.Entries.assign(map.begin(), map.begin() + count);
  }
  return pal;
}

}  // namespace skin
