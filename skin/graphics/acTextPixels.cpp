// Rendered text moved onto engine bitmaps with its colour and alpha, and the blurred glow
// mask laid behind text.
#include "skin/graphics/acTextPixels.h"

#include <algorithm>
#include <cmath>

#include "rtl/SysUtils.h"

namespace skin {

// Grey serves as the weight of what is already there and 256 minus grey as that of the new colour,
// so no division is needed.
void TransferTextPixels(TBitmap32& dst, const TBitmap32& text, TPoint at, bool alphaMode, TColor color) {
  if (!dst.HasRows() || !text.HasRows()) return;
  const TPixel k = SwapRB(color & 0x00FFFFFFu);
  // The loop bounds are clipped in text coordinates: with At.X = -3 the loop starts at x = 3,
  // which lands on column 0 of Dst. When nothing overlaps the ranges are empty.
  const int x0 = std::max(0, -at.X), y0 = std::max(0, -at.Y);
  const int x1 = std::min(text.Width(), dst.Width() - at.X), y1 = std::min(text.Height(), dst.Height() - at.Y);
  for (int y = y0; y < y1; ++y) {
    const TPixel* t = text.Row(y);
    TPixel* d = dst.Row(at.Y + y) + at.X;
    for (int x = x0; x < x1; ++x) {
      const TPixel tp = t[x];
      // Both forms of paper must leave Dst untouched; in the opaque branch they would otherwise
      // turn the background opaque.
      if (tp == 0x00FFFFFFu || tp == 0xFFFFFFFFu) continue;
      uint32_t out;
      if (alphaMode) {
        // Full ink counts as grey 1, so on an empty pixel alpha becomes 254, and a colour channel
        // of 255 over 0 gives (65025 * 254) >> 16 = 252.
        const uint32_t g = tp == 0 ? 1 : Luma(tp);
        const uint32_t a = std::max<uint32_t>(ChA(d[x]), 255u - g);
        out = a << 24;
        for (int c = 0; c < 3; ++c) {
          const int dc = Channel(d[x], c), kc = Channel(k, c);
          out |= static_cast<uint32_t>((((dc - kc) * static_cast<int>(g) + kc * 256) * static_cast<int>(a)) >> 16)
                 << (8 * c);
        }
      } else {
        out = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
          const int dc = Channel(d[x], c), kc = Channel(k, c);
          // A text channel of 128 over 200 with colour 0 gives (200 * 128) >> 8 = 100.
          out |= static_cast<uint32_t>(((dc - kc) * Channel(tp, c) + kc * 256) >> 8) << (8 * c);
        }
      }
      d[x] = out;
    }
  }
}

TBlurKernel MakeBlurKernel(double radius) {
  TBlurKernel k;
  // Without a radius every coefficient but the middle one is exp(-infinity) and the middle
  // one 0/0: the glow keeps the mask as it is.
  if (!(radius > 0)) {
    k.Weights = {1.0f};
    return k;
  }
  float w[33];
  float sum = 0;
  for (int i = -16; i <= 16; ++i) {
    const double q = i / radius;
    // Rounding leaves only 1 or 0, so the kernel is a run of equal weights. The middle is 1, which
    // keeps the sum above zero.
    w[i + 16] = static_cast<float>(rtl::Round(std::exp(-q * q / 2)));
    sum += w[i + 16];
  }
  for (float& v : w) v /= sum;
  int j = 16;
  float t = 0;
  // Trims from both ends until the dropped weight reaches 1/510. Radius 2 has ones at -2..2, each
  // 0.2 after scaling; dropping the outer pair stops at HalfWidth 1 with three weights of 1/3.
  while (t < 1.0f / 510 && j > 1) {
    t += 2 * w[j + 16];
    --j;
  }
  k.HalfWidth = j;
  float part = 0;
  for (int i = -j; i <= j; ++i) part += w[i + 16];
  // Scaled again after the trim, so untouched paper stays 255 and ApplyGlowMask still skips it.
  for (int i = -j; i <= j; ++i) k.Weights.push_back(w[i + 16] / part);
  return k;
}

namespace {

// Count values Step bytes apart from P convolved in place.
void Convolve(uint8_t* p, ptrdiff_t step, int count, const TBlurKernel& k, std::vector<uint8_t>& line) {
  // The values are copied first because the results overwrite the neighbours that later sums need.
  line.assign(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = p[i * step];
  for (int i = 0; i < count; ++i) {
    double s = 0;
    for (int t = -k.HalfWidth; t <= k.HalfWidth; ++t)
      s += k.Weights[static_cast<size_t>(t + k.HalfWidth)] * line[static_cast<size_t>(std::clamp(i + t, 0, count - 1))];
    p[i * step] = static_cast<uint8_t>(std::clamp<int64_t>(rtl::Round(s), 0, 255));
  }
}

}  // namespace

void BlurMask8(TBytePlane& plane, double radius) {
  if (plane.Row0 == nullptr || plane.Width <= 0 || plane.Height <= 0) return;
  const TBlurKernel k = MakeBlurKernel(radius);
  std::vector<uint8_t> line;
  for (int y = 0; y < plane.Height; ++y) Convolve(plane.Row(y), 1, plane.Width, k, line);
  // Works on the output of the row pass; Delta is the step from one row to the next.
  for (int x = 0; x < plane.Width; ++x) Convolve(plane.Row0 + x, plane.Delta, plane.Height, k, line);
}

void ApplyGlowMask(TBitmap32& dst, const TacGlowMask& mask, TPoint at, TColor glowColor) {
  // A mask whose buffer is smaller than its stated size would be read past its end.
  if (!dst.HasRows() || mask.Pixels.size() < static_cast<size_t>(mask.Width) * static_cast<size_t>(mask.Height)) return;
  const TPixel k = SwapRB(glowColor & 0x00FFFFFFu);
  for (int y = 0; y < mask.Height; ++y)
    for (int x = 0; x < mask.Width; ++x) {
      const uint32_t v = mask.Pixels[static_cast<size_t>(y) * static_cast<size_t>(mask.Width) + static_cast<size_t>(x)];
      if (v == 255 || !dst.Inside(at.X + x, at.Y + y)) continue;
      TPixel& p = dst.At(at.X + x, at.Y + y);
      const uint32_t c = 255 - v, a = ChA(p);
      // With v = 55 on an empty pixel, a glow channel of 255 and the alpha both become (200 * 255)
      // >> 8 = 199. Alpha never falls and cannot pass 255.
      p = MakePixel((c * ChB(k) + ChB(p) * v) >> 8, (c * ChG(k) + ChG(p) * v) >> 8, (c * ChR(k) + ChR(p) * v) >> 8,
                    a + (((255 - a) * c) >> 8));
    }
}

}  // namespace skin
