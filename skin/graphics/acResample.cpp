// Resampling 32-bit images in two passes by one of seven filters.
#include "skin/graphics/acResample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace skin {

// Resizes 32-bit images by weighted sums, first across and then down. BuildResampleWeights asks
// ResampleSupport how far a filter reaches and ResampleFilter for the weight at a distance, and
// lists the byte offsets and weights that a destination index reads. ApplyResampleWeights runs
// such a list over one line of pixels. ResampleInto joins the two passes through a temporary
// bitmap of the new width and the old height, and ResampleBitmap adds the allocation of the
// result.
float ResampleSupport(int filter) {
  // The box ends at 0.5, but the reach test is a strict "less than", so 0.51 lets a sample at
  // exactly 0.5 through.
  static constexpr float supports[] = {0.51f, 1.0f, 1.0f, 1.5f, 2.0f, 3.0f, 2.0f};
  return filter >= 0 && filter <= 6 ? supports[filter] : 1.0f;
}

float ResampleFilter(int filter, float x) {
  const float ax = std::fabs(x);
  switch (filter) {
    case 0: return x > -0.5f && x <= 0.5f ? 1.0f : 0.0f;
    case 1: return ax < 1.0f ? 1.0f - ax : 0.0f;
    case 2: return ax < 1.0f ? ax * ax * (2.0f * ax - 3.0f) + 1.0f : 0.0f;
    case 3:
      if (ax < 0.5f) return 0.75f - ax * ax;
      if (ax < 1.5f) return 0.5f * (ax - 1.5f) * (ax - 1.5f);
      return 0.0f;
    case 4:
      if (ax < 1.0f) return ax * ax * (ax / 2.0f - 1.0f) + 2.0f / 3.0f;
      if (ax < 2.0f) return (2.0f - ax) * (2.0f - ax) * (2.0f - ax) / 6.0f;
      return 0.0f;
    case 5: {
      if (ax == 0.0f) return 1.0f;
      const float pi = 3.14159265358979f;
      return std::sin(pi * ax) * std::sin(ax) / (pi * ax * ax);
    }
    case 6:
      if (ax < 1.0f) return ax * ax * (7.0f / 6.0f * ax - 2.0f) + 8.0f / 9.0f;
      if (ax < 2.0f) return ax * ax * (-7.0f / 18.0f * ax + 2.0f) - 10.0f / 3.0f * ax + 16.0f / 9.0f;
      return 0.0f;
    default: return 0.0f;
  }
}

namespace {

// The taps of one destination pixel made to sum to exactly 1.0 (65536): a picture of one
// colour stays that colour whatever the phase of the pixel or the shrink, so that a
// rescaled frame has no bands and a shrunk picture is not darkened. The rounding's rest
// goes to the largest tap.
void Normalise(std::vector<TResampleWeight>& taps) {
  // Three equal taps become 21845 each, 65535 together, and the first of them takes the missing 1.
  // An empty list or a sum that is not positive is left as it is.
  int64_t sum = 0;
  for (const TResampleWeight& t : taps) sum += t.Weight;
  if (taps.empty() || sum <= 0) return;
  int64_t total = 0;
  size_t largest = 0;
  for (size_t k = 0; k < taps.size(); ++k) {
    const int64_t w = taps[k].Weight;
    taps[k].Weight = static_cast<int32_t>((w * 65536 + (w >= 0 ? sum / 2 : -sum / 2)) / sum);
    total += taps[k].Weight;
    if (taps[k].Weight > taps[largest].Weight) largest = k;
  }
  taps[largest].Weight += static_cast<int32_t>(65536 - total);
}

}  // namespace

TResampleWeights BuildResampleWeights(int dstSize, int srcSize, ptrdiff_t step, int filter) {
  TResampleWeights list(static_cast<size_t>(std::max(dstSize, 0)));
  if (dstSize <= 0 || srcSize <= 0) return list;
  const float support = ResampleSupport(filter);
  // A shrink stretches the filter over more source pixels: 100 to 50 gives scale 0.5, so the
  // triangle reaches 2 pixels to either side. An enlargement keeps the filter's own reach.
  const float scale = dstSize < srcSize ? static_cast<float>(dstSize) / static_cast<float>(srcSize) : 1.0f;
  const float width = support / scale;
  for (int i = dstSize - 1; i >= 0; --i) {
    const float h = static_cast<float>(srcSize) * static_cast<float>(i) / static_cast<float>(dstSize);
    auto& weights = list[static_cast<size_t>(i)];
    weights.reserve(static_cast<size_t>(2 * width + 1));
    const int hi = static_cast<int>(std::ceil(h + width)), lo = static_cast<int>(std::floor(h - width));
    for (int j = hi; j >= lo; --j) {
      const float x = std::fabs(h - static_cast<float>(j)) * scale;
      if (!(x < support)) continue;
      const float w = ResampleFilter(filter, x);
      if (w == 0.0f) continue;
      // Mirrored edges; a strong shrink reaches further than one mirror, so the index is
      // then held at the edge rather than read outside the source.
      int v = j;
      // With four source pixels, -1 reads pixel 1, 4 reads pixel 3 and 5 reads pixel 2: the left
      // mirror skips the edge pixel, the right one repeats it.
      if (j < 0) {
        v = -j;
        if (v >= srcSize) v = j + 2 * srcSize - 1;
      } else if (j >= srcSize) {
        v = 2 * srcSize - 1 - j;
      }
      v = std::clamp(v, 0, srcSize - 1);
      weights.push_back({static_cast<ptrdiff_t>(v) * step, static_cast<int32_t>(std::nearbyint(w * scale * 65536.0f))});
    }
    Normalise(weights);
  }
  return list;
}

void ApplyResampleWeights(ptrdiff_t dstStep, uint8_t* dst, const uint8_t* src, const TResampleWeights& list, int count) {
  for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
    // The sums are 64 bits wide because negative weights of some filters let partial sums leave
    // the range of a finished channel; the limit is applied only after the last tap.
    int64_t sum[4] = {0, 0, 0, 0};
    for (const TResampleWeight& w : list[static_cast<size_t>(i)]) {
      const uint8_t* p = src + w.Offset;
      for (int c = 0; c < 4; ++c) sum[c] += static_cast<int64_t>(w.Weight) * p[c];
    }
    uint8_t* d = dst + i * dstStep;
    for (int c = 0; c < 4; ++c)
      d[c] = sum[c] < 0 ? 0 : sum[c] <= 0xFF0000 ? static_cast<uint8_t>(sum[c] >> 16) : 255;
  }
}

void ResampleInto(const TBitmap32& src, TBitmap32& dst, int filter) {
  const int newWidth = dst.Width(), newHeight = dst.Height();
  if (newWidth <= 0 || newHeight <= 0 || src.Width() < 2 || src.Height() < 2 || !dst.HasRows()) return;
  // Equal sizes are copied row by row, since the two bitmaps may differ in the distance or
  // direction of their rows.
  if (newWidth == src.Width() && newHeight == src.Height()) {
    if (&dst != &src)
      for (int y = 0; y < newHeight; ++y) std::memcpy(dst.Row(y), src.Row(y), static_cast<size_t>(newWidth) * 4);
    return;
  }
  TBitmap32 temp(newWidth, src.Height());
  const TResampleWeights horz = BuildResampleWeights(newWidth, src.Width(), 4, filter);
  for (int y = 0; y < src.Height(); ++y)
    ApplyResampleWeights(4, reinterpret_cast<uint8_t*>(temp.Row(y)), reinterpret_cast<const uint8_t*>(src.Row(y)),
                         horz, newWidth);
  // Down the columns a step is temp's row distance in bytes, so the offsets count from Row(0) and
  // keep the sign of Delta.
  const TResampleWeights vert = BuildResampleWeights(newHeight, src.Height(), temp.Delta(), filter);
  for (int x = 0; x < newWidth; ++x)
    ApplyResampleWeights(dst.Delta(), reinterpret_cast<uint8_t*>(dst.Row(0) + x),
                         reinterpret_cast<const uint8_t*>(temp.Row(0) + x), vert, newHeight);
}

void ResampleBitmap(const TBitmap32& src, TBitmap32& dst, int newWidth, int newHeight, int filter) {
  if (newWidth <= 0 || newHeight <= 0 || src.Width() < 2 || src.Height() < 2) return;
  if (&dst == &src && newWidth == src.Width() && newHeight == src.Height()) return;
  // The result is built apart and moved in at the end, so Dst may be the same bitmap as Src. The
  // row direction follows the source.
  TBitmap32 out(newWidth, newHeight, src.Delta() < 0);
  ResampleInto(src, out, filter);
  dst = std::move(out);
}

}  // namespace skin
