// Copies and blends between engine bitmaps (by transparency, alpha, colour key or mask,
// towards a colour, between two images) and the image operations built on them.
#include "skin/graphics/acBlend.h"

#include <algorithm>

#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acResample.h"

namespace skin {

// Moves pixels from one bitmap to another, most often in two steps: ClipCopy or ClipRects cuts the
// request to an area inside both bitmaps, then a per-pixel rule runs over it without bounds checks
// of its own. Clipping on one side shifts the other by the same amount, so x = -3 with a source
// starting at 0 begins at source column 3 and destination column 0. Where a TacBackgroundCache is
// passed, its Ready flag decides what becomes of transparent pixels. The glyph, reflection and
// stretch routines are built from these blends, and nothing is remembered between calls.
TCopyArea ClipCopy(const TBitmap32& dst, int x, int y, const TBitmap32& src, TRect s) {
  TCopyArea a;
  if (!dst.HasRows() || !src.HasRows()) return a;
  if (s.Left < 0) x -= s.Left, s.Left = 0;
  if (s.Top < 0) y -= s.Top, s.Top = 0;
  s.Right = std::min(s.Right, src.Width());
  s.Bottom = std::min(s.Bottom, src.Height());
  if (x < 0) s.Left -= x, x = 0;
  if (y < 0) s.Top -= y, y = 0;
  a = {x, y, s.Left, s.Top, std::min(s.Right - s.Left, dst.Width() - x), std::min(s.Bottom - s.Top, dst.Height() - y)};
  return a.Empty() ? TCopyArea{} : a;
}

// Nothing is scaled: the smaller width and height of the two rectangles are used, anchored at both
// top left corners.
TCopyArea ClipRects(const TBitmap32& dst, const TRect& dr, const TBitmap32& src, const TRect& sr) {
  const int w = std::min(dr.Width(), sr.Width()), h = std::min(dr.Height(), sr.Height());
  if (w <= 0 || h <= 0) return {};
  return ClipCopy(dst, dr.Left, dr.Top, src, {sr.Left, sr.Top, sr.Left + w, sr.Top + h});
}

namespace {

// The sum equals s * w + d * (256 - w), so it cannot be negative for w up to 255 and the cast
// before the shift is harmless. Weight 0 returns d exactly, but 255 falls just short of s: s = 255
// over d = 0 gives 65025 >> 8 = 254.
inline uint32_t Mix(uint32_t s, uint32_t d, uint32_t w) {  // ((s - d) * w + d * 256) >> 8
  return static_cast<uint32_t>((static_cast<int>(s) - static_cast<int>(d)) * static_cast<int>(w) +
                               static_cast<int>(d) * 256) >> 8;
}

// Colour channels of S over D with weight W; D's alpha byte kept.
inline TPixel BlendColor(TPixel d, TPixel s, uint32_t w) {
  return MakePixel(Mix(ChB(s), ChB(d), w), Mix(ChG(s), ChG(d), w), Mix(ChR(s), ChR(d), w), ChA(d));
}

inline TPixel WithAlpha(TPixel p, uint32_t a) { return (p & 0x00FFFFFFu) | (a << 24); }

}  // namespace

// T is the weight of the destination, so the arguments of Mix are exchanged: 0 copies the source
// exactly, 255 leaves the destination almost unchanged. Alpha is blended like the colours.
void BlendBitmapRect(TBitmap32& dst, const TBitmap32& src, uint8_t t, const TRect& srcRect, TPoint dstPoint) {
  const TCopyArea a = ClipCopy(dst, dstPoint.X, dstPoint.Y, src, InclusiveRect(srcRect));
  if (a.Empty()) return;
  ForEachPair(dst, src, a, [t](TPixel& d, TPixel s, int, int) {
    d = MakePixel(Mix(ChB(d), ChB(s), t), Mix(ChG(d), ChG(s), t), Mix(ChR(d), ChR(s), t), Mix(ChA(d), ChA(s), t));
  });
}

// Key is in pixel order and compared with all 32 bits, alpha included. The two weights add up to
// 255 but the division is by 256, so even equal inputs darken slightly: 200 over 200 gives 199.
void BlendCopyBitmap(TBitmap32& dst, int x, int y, const TBitmap32& src, const TRect& srcRect, uint8_t t, uint32_t key) {
  const TCopyArea a = ClipCopy(dst, x, y, src, InclusiveRect(srcRect));
  if (a.Empty()) return;
  const uint32_t k = 255u - t;
  ForEachPair(dst, src, a, [&](TPixel& d, TPixel s, int, int) {
    if (s == key) return;
    d = MakePixel((ChB(s) * k + ChB(d) * t) >> 8, (ChG(s) * k + ChG(d) * t) >> 8, (ChR(s) * k + ChR(d) * t) >> 8,
                  (ChA(s) * k + ChA(d) * t) >> 8);
  });
}

void AlphaBlendRect(TBitmap32& dst, const TBitmap32& src, const TRect& srcRect, TPoint dstPoint, uint8_t opacity) {
  const TCopyArea a = ClipCopy(dst, dstPoint.X, dstPoint.Y, src, InclusiveRect(srcRect));
  if (a.Empty()) return;
  ForEachPair(dst, src, a, [opacity](TPixel& d, TPixel s, int, int) {
    // Full opacity bypasses the scaling, which would turn an alpha of 255 into 254.
    const uint32_t w = opacity == 255 ? ChA(s) : (ChA(s) * opacity) >> 8;
    const uint32_t da = ChA(d);
    // The maximum keeps the destination from becoming more transparent. Over an alpha of 0, a
    // weight of 128 gives 128 * 128 >> 8 = 64.
    d = WithAlpha(BlendColor(d, s, w), std::max(da, Mix(w, da, w)));
  });
}

void AlphaBlendBitmap(TBitmap32& dst, const TBitmap32& src) {
  if (dst.Width() != src.Width() || dst.Height() != src.Height()) return;
  const TCopyArea a = ClipCopy(dst, 0, 0, src, src.Bounds());
  ForEachPair(dst, src, a, [](TPixel& d, TPixel s, int, int) { d = BlendColor(d, s, ChA(s)); });
}

void AlphaBlendWithBackground(const TRect& dstRect, const TRect& srcRect, TBitmap32& dst, const TBitmap32& src,
                              const TacBackgroundCache& cache, bool useCache) {
  const TCopyArea a = ClipRects(dst, dstRect, src, srcRect);
  if (a.Empty()) return;
  ForEachPair(dst, src, a, [&](TPixel& d, TPixel s, int i, int j) {
    // With a ready cache a key pixel shows the background, or leaves the destination alone if the
    // cache is not to be used or has no pixel there. Without one it falls through to the blend,
    // where its alpha of 0 changes nothing. The cache is asked in destination coordinates here,
    // while DrawAlphaImage asks relative to its rectangle.
    if (cache.Ready && s == 0x00FF00FFu) {
      TPixel b;
      if (useCache && BackgroundPixel(cache, a.DstX + i, a.DstY + j, b)) d = b;
      return;
    }
    const uint32_t sa = ChA(s);
    TPixel out = BlendColor(d, s, sa);
    // Coverage accumulates towards 255: alpha 128 over 0 gives 127, and an opaque destination
    // stays at 255.
    if (sa != 0) out = WithAlpha(out, ChA(d) + (((255u - ChA(d)) * sa) >> 8));
    d = out;
  });
}

// Nearest-neighbour scaling. Positions are measured from the uncut corner of dr, so clipping does
// not shift the picture. Two source columns over four destination columns are read as 0, 0, 1, 1.
// Samples that fall outside the source leave the destination as it was.
void StretchCopy(TBitmap32& dst, const TRect& dr, const TBitmap32& src, const TRect& sr) {
  if (dr.IsEmpty() || sr.IsEmpty() || !dst.HasRows() || !src.HasRows()) return;
  const TRect c = ClipRect(dr, dst);
  for (int y = c.Top; y < c.Bottom; ++y) {
    const int sy = sr.Top + static_cast<int>(static_cast<int64_t>(y - dr.Top) * sr.Height() / dr.Height());
    if (sy < 0 || sy >= src.Height()) continue;
    const TPixel* srow = src.Row(sy);
    TPixel* drow = dst.Row(y);
    for (int x = c.Left; x < c.Right; ++x) {
      const int sx = sr.Left + static_cast<int>(static_cast<int64_t>(x - dr.Left) * sr.Width() / dr.Width());
      if (sx >= 0 && sx < src.Width()) drow[x] = srow[sx];
    }
  }
}

void StretchAlphaBlend(TBitmap32& dst, int x, int y, int width, int height, const TBitmap32& src, int srcX, int srcY,
                       int srcWidth, int srcHeight, uint8_t opacity) {
  if (x < 0) srcX -= x, x = 0;
  if (y < 0) srcY -= y, y = 0;
  if (srcX < 0) x -= srcX, srcX = 0;
  if (srcY < 0) y -= srcY, srcY = 0;
  if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
  if (!dst.Inside(x, y) || !src.Inside(srcX, srcY)) return;
  // The temporary starts zeroed, so places StretchCopy cannot fill keep alpha 0 and add nothing in
  // the final blend.
  TBitmap32 temp(width, height);
  if (srcX != 0 || srcY != 0)
    StretchCopy(temp, temp.Bounds(), src, {srcX, srcY, srcX + srcWidth, srcY + srcHeight});
  else
    ResampleInto(src, temp, 6);
  AlphaBlendRect(dst, temp, {0, 0, width - 1, height - 1}, {x, y}, opacity);
}

namespace {
// An alpha of 16 or less counts as transparent, 17 is drawn.
inline bool Transparent(TPixel s) { return s == 0x00FF00FFu || ChA(s) <= 16; }

// The mono colour brightened so that its largest channel is 255, in pixel order.
TPixel BrightMono(TColor mono) {
  // A system colour holds an index instead of channels, so it must be resolved before its bytes
  // are used.
  const TPixel m = SwapRB(ColorToRGB(mono));
  // The same amount goes to each channel, which keeps their differences and cannot overflow: 100,
  // 150, 200 becomes 155, 205, 255. Black becomes white.
  const uint32_t add = 255u - std::max({ChB(m), ChG(m), ChR(m)});
  return MakePixel(ChB(m) + add, ChG(m) + add, ChR(m) + add, 0);
}

// Scales the tone by an approximate brightness of s, green counting half. Each quotient is cut
// separately, so white reaches 63 + 127 + 63 = 253, not 255. The alpha of s is kept.
inline TPixel MonoPixel(TPixel s, TPixel mono) {
  const uint32_t z = ChR(s) / 4 + ChG(s) / 2 + ChB(s) / 4;
  return MakePixel((ChB(mono) * z) >> 8, (ChG(mono) * z) >> 8, (ChR(mono) * z) >> 8, ChA(s));
}
}  // namespace

// Draws the image first and then, on request, a fading mirror image below dstRect. An empty
// clipped area ends the call before either.
void DrawAlphaImage(const TRect& dstRect, const TRect& srcRect, TBitmap32& dst, const TBitmap32& src,
                    const TacBackgroundCache& cache, bool useCache, TColor monoColor, int transparency,
                    bool reflection) {
  const TCopyArea a = ClipRects(dst, dstRect, src, srcRect);
  if (a.Empty()) return;
  // Transparency is a percentage, turned into an opacity: 0 gives 255, 50 gives 128, 100 gives 0.
  const uint32_t o = static_cast<uint32_t>(255 - transparency * 255 / 100);
  const bool mono = monoColor != clNone;
  const TPixel monoPixel = mono ? BrightMono(monoColor) : 0;
  ForEachPair(dst, src, a, [&](TPixel& d, TPixel s, int i, int j) {
    if (cache.Ready && Transparent(s)) {
      TPixel b;
      if (useCache && BackgroundPixel(cache, a.DstX + i - dstRect.Left, a.DstY + j - dstRect.Top, b)) d = b;
      return;
    }
    const uint32_t sa = ChA(s), da = ChA(d);
    const uint32_t w = transparency != 0 ? (o * sa) >> 8 : sa;
    const TPixel colour = mono ? MonoPixel(s, monoPixel) : s;
    TPixel out = BlendColor(d, colour, w);
    // Destination alpha rises only when no transparency is asked for. A toned image over a ready
    // cache also leaves it unchanged.
    if (transparency == 0) {
      if (!mono)
        out = WithAlpha(out, std::max(da, sa));
      else if (!cache.Ready)
        out = WithAlpha(out, ((255u - da) * sa + da * 256) >> 8);
    }
    d = out;
  });
  if (!reflection) return;
  // The reflection takes less than half the picture's height, cut to the room below: a height of
  // 40 gives at most 19 rows.
  const int n = std::min(src.Height() / 2 - 1, dst.Height() - dstRect.Bottom - 1);
  if (n < 1) return;
  // At least one row means a source height of 4 or more, so the division is defined. Over fewer
  // than half that many rows f stays above 127, which keeps the unsigned casts below valid.
  const int fadeStep = 255 / src.Height();
  int f = 255;
  for (int k = 1; k <= n; ++k, f -= fadeStep) {
    const int sy = srcRect.Bottom - k - 1, dy = dstRect.Bottom + k;
    if (sy < 0 || sy >= src.Height() || dy < 0 || dy >= dst.Height()) continue;
    const TPixel* srow = src.Row(sy) + a.SrcX;
    TPixel* drow = dst.Row(dy) + a.DstX;
    for (int i = 0; i < a.Width; ++i) {
      const TPixel s = srow[i];
      if (Transparent(s)) continue;
      // This fade runs linearly to 0 at the last row. For n = 19, k = 1 and alpha 255 it gives
      // 241; with f = 255 the untoned weight is then 241 * 255 >> 9 = 120. Toned images take a
      // quarter of base and ignore f.
      const uint32_t base = ChA(s) * static_cast<uint32_t>(n - k) / static_cast<uint32_t>(n);
      uint32_t w;
      if (!mono)
        w = transparency != 0 ? ((base * static_cast<uint32_t>(f) / 512) * o) >> 8 : (base * static_cast<uint32_t>(f)) >> 9;
      else
        w = transparency != 0 ? ((base / 4) * o) >> 8 : base >> 2;
      drow[i] = BlendColor(drow[i], mono ? MonoPixel(s, monoPixel) : s, w & 0xFF);
    }
  }
}

// The mask lies in the same bitmap, maskOffset rows from the picture. Each mask channel is the
// weight of the destination, so black copies the source and white almost keeps what is there.
void DrawMaskedImage(const TRect& dstRect, const TRect& srcRect, TBitmap32& dst, const TBitmap32& src,
                     const TacBackgroundCache& cache, bool fillKey, int maskOffset) {
  const TCopyArea a = ClipRects(dst, dstRect, src, srcRect);
  if (a.Empty()) return;
  const TPixel fill = SwapRB(cache.FillColor);
  for (int j = 0; j < a.Height; ++j) {
    const int my = a.SrcY + j + maskOffset;
    if (my < 0 || my >= src.Height()) break;
    const TPixel* s = src.Row(a.SrcY + j) + a.SrcX;
    const TPixel* m = src.Row(my) + a.SrcX;
    TPixel* d = dst.Row(a.DstY + j) + a.DstX;
    for (int i = 0; i < a.Width; ++i) {
      // FillKey replaces key pixels by the background or, without a ready cache, by the fill
      // colour. Without fillKey they are skipped if no cache is ready, and otherwise go through
      // the mask like other pixels.
      if (fillKey && s[i] == 0x00FF00FFu) {
        TPixel b;
        if (!cache.Ready)
          d[i] = fill;
        else if (BackgroundPixel(cache, a.DstX + i - dstRect.Left, a.DstY + j - dstRect.Top, b))
          d[i] = b;
        continue;
      }
      if (!cache.Ready && s[i] == 0x00FF00FFu) continue;
      TPixel out = MakePixel(Mix(ChB(d[i]), ChB(s[i]), ChB(m[i])), Mix(ChG(d[i]), ChG(s[i]), ChG(m[i])),
                             Mix(ChR(d[i]), ChR(s[i]), ChR(m[i])), ChA(d[i]));
      d[i] = cache.Ready ? WithAlpha(out, 255) : out;
    }
  }
}

// Amount is the share the picture keeps: 255 leaves it nearly unchanged, 0 gives nearly the plain
// colour. Only fuchsia with alpha 0 is spared.
void TintBitmap(TBitmap32& bmp, uint8_t amount, TColor color) {
  if (!bmp.HasRows()) return;
  const TPixel k = SwapRB(ColorToRGB(color));
  for (int y = 0; y < bmp.Height(); ++y) {
    TPixel* row = bmp.Row(y);
    for (int x = 0; x < bmp.Width(); ++x)
      if (row[x] != 0x00FF00FFu) row[x] = MixColors(row[x], k, amount);
  }
}

// Mask channels weigh the destination: black puts in the colour exactly, white nearly keeps the
// old value. Bitmaps of different size are left alone.
void MaskBlendColor(TBitmap32& dst, const TBitmap32& mask, TColor color) {
  if (dst.Width() != mask.Width() || dst.Height() != mask.Height()) return;
  const TPixel k = SwapRB(ColorToRGB(color));
  ForEachPair(dst, mask, ClipCopy(dst, 0, 0, mask, mask.Bounds()), [k](TPixel& d, TPixel m, int, int) {
    d = MakePixel(Mix(ChB(d), ChB(k), ChB(m)), Mix(ChG(d), ChG(k), ChG(m)), Mix(ChR(d), ChR(k), ChR(m)), ChA(d));
  });
}

// Weight, or the mask's channel in its place, is the share of src1: 0 gives src2, 256 exactly
// src1, and 128 between 200 and 100 gives 150. Any size mismatch leaves dst untouched, and its
// alpha is kept in all cases.
void MixBitmaps(TBitmap32& dst, const TBitmap32& src1, const TBitmap32& src2, const TBitmap32* mask, int weight) {
  const int w = dst.Width(), h = dst.Height();
  if (!dst.HasRows() || src1.Width() != w || src1.Height() != h || src2.Width() != w || src2.Height() != h) return;
  if (mask != nullptr && (mask->Width() != w || mask->Height() != h)) return;
  for (int y = 0; y < h; ++y) {
    TPixel* d = dst.Row(y);
    const TPixel *a = src1.Row(y), *b = src2.Row(y);
    const TPixel* m = mask ? mask->Row(y) : nullptr;
    for (int x = 0; x < w; ++x) {
      uint32_t out = d[x] & 0xFF000000u;
      for (int c = 0; c < 3; ++c) {
        const int64_t wt = m ? Channel(m[x], c) : weight;
        // Weight is an unrestricted int, so the product is formed in 64 bits; a result outside
        // 0..255 then wraps to its low byte.
        const int64_t v = ((static_cast<int64_t>(Channel(a[x], c)) - Channel(b[x], c)) * wt + Channel(b[x], c) * 256) >> 8;
        out |= static_cast<uint32_t>(v & 0xFF) << (8 * c);
      }
      d[x] = out;
    }
  }
}

void CopyBitmapOpaque(TBitmap32& dst, const TBitmap32& src, int x, int y, TColor key) {
  const TPixel k = SwapRB(key);
  // A negative position is moved to 0, so the picture shifts inwards instead of losing its left or
  // top part.
  const TCopyArea a = ClipCopy(dst, std::max(x, 0), std::max(y, 0), src, src.Bounds());
  ForEachPair(dst, src, a, [k](TPixel& d, TPixel s, int, int) {
    if (s != k) d = s | 0xFF000000u;
  });
}

void CopyBitmapKeyed(TBitmap32& dst, const TBitmap32& src, int x, int y, const TRect& srcRect, uint32_t key,
                     const TacBackgroundCache& cache, bool useCache) {
  const TCopyArea a = ClipCopy(dst, x, y, src, InclusiveRect(srcRect));
  if (a.Empty()) return;
  if (useCache && cache.Ready && cache.Bitmap != nullptr) {
    // Equal addresses of row 0 mean that the destination is the cache itself. Its key pixels then
    // already hold the background and stay, while copied pixels are made opaque.
    const bool intoCache = cache.Bitmap->Row(0) == dst.Row(0);
    ForEachPair(dst, src, a, [&](TPixel& d, TPixel s, int i, int j) {
      if (s != key)
        d = intoCache ? s | 0xFF000000u : s;
      else if (!intoCache)
        BackgroundPixel(cache, a.DstX + i - x, a.DstY + j - y, d);
    });
  } else if (cache.Ready) {
    ForEachPair(dst, src, a, [&](TPixel& d, TPixel s, int, int) {
      if (s != key) d = s;
    });
  } else {
    // The fill borrows the alpha of the destination's first pixel, read before the loop can
    // overwrite it.
    const TPixel fill = WithAlpha(SwapRB(cache.FillColor), ChA(dst.At(0, 0)));
    ForEachPair(dst, src, a, [&](TPixel& d, TPixel s, int, int) { d = s == key ? fill : s; });
  }
}

// Opacity 0 means a plain copy with the source's alpha, not an invisible one. The key's high byte
// is cleared but the pixel is compared whole, so only pixels with alpha 0 can match.
void BlendBitmapKeyed(TBitmap32& dst, const TBitmap32& src, int x, int y, const TRect& srcRect, TColor key,
                      uint8_t opacity) {
  const TCopyArea a = ClipCopy(dst, x, y, src, InclusiveRect(srcRect));
  if (a.Empty()) return;
  const TPixel k = SwapRB(key) & 0x00FFFFFFu;
  ForEachPair(dst, src, a, [&](TPixel& d, TPixel s, int, int) {
    if (s == k) return;
    d = opacity == 0 ? s : WithAlpha(BlendColor(d, s, opacity), std::max<uint32_t>(ChA(d), opacity));
  });
}

void DrawReflection(TBitmap32& dst, const TBitmap32& src, TPoint dstPos, const TRect& srcRect, TColor key,
                    int transparency) {
  if (!dst.HasRows() || !src.HasRows()) return;
  const TRect s = ClipRect(InclusiveRect(srcRect), src);
  const int n = std::min(src.Height() / 3 * 2 - 1, dst.Height() - 1 - dstPos.Y);
  if (n < 1 || s.IsEmpty()) return;
  // Dividing by n + 1 keeps f positive through the last row: n = 19 gives a step of 12 and ends at
  // 27.
  const int step = 255 / (n + 1);
  const TPixel k = SwapRB(key);
  // Columns: the cut source rectangle placed at DstPos, cut to the destination.
  const TCopyArea cols = ClipCopy(dst, dstPos.X + s.Left - srcRect.Left, 0, src, {s.Left, 0, s.Right, 1});
  int f = 255;
  for (int k2 = 0; k2 <= n; ++k2, f -= step) {
    const int dy = dstPos.Y + k2, sy = s.Bottom - 1 - k2;
    if (dy < 0 || dy >= dst.Height() || sy < s.Top) continue;
    // Two fades multiply, and the division by 512 caps the result at about half. With n = 19 and
    // transparency 0 the weight is 127 at the first row, 120 * 135 / 512 = 31 at k2 = 10, and 0 at
    // the last.
    const uint32_t w = static_cast<uint32_t>((100 - transparency) * ((n - k2) * 255 / n * f / 512) / 100) & 0xFF;
    const TPixel* srow = src.Row(sy) + cols.SrcX;
    TPixel* drow = dst.Row(dy) + cols.DstX;
    for (int i = 0; i < cols.Width; ++i)
      if (srow[i] != k) drow[i] = BlendColor(drow[i], srow[i], w);
  }
}

void DiscolourGlyphStrip(TBitmap32& strip, int frameCount, TColor mono) {
  if (frameCount < 1 || !strip.HasRows() || mono == clNone) return;
  const int fw = strip.Width() / frameCount;
  if (fw <= 0) return;
  const TPixel tone = BrightMono(mono);
  for (int f = 0; f < frameCount; ++f) {
    // Each frame names its own transparent colour in its bottom left pixel. Alpha is ignored in
    // the comparison, and columns left over when the width does not divide evenly are not touched.
    const TPixel key = strip.At(f * fw, strip.Height() - 1) & 0x00FFFFFFu;
    for (int y = 0; y < strip.Height(); ++y)
      for (int x = f * fw; x < f * fw + fw; ++x) {
        TPixel& p = strip.At(x, y);
        if ((p & 0x00FFFFFFu) != key) p = MonoPixel(p, tone);
      }
  }
}

void DrawGlyphFrame(const TBitmap32& glyph, TBitmap32& dst, TRect r, int frameCount, bool enabled, int mode,
                    uint8_t blend, int state, bool reflected, bool plainOrder) {
  if (frameCount < 1 || !glyph.HasRows()) return;
  if (reflected) r = r.Offset(0, -(r.Height() / 8));
  if (frameCount == 1) mode = 0;
  // Only mode 0 can be drawn faded.
  if (mode > 0) blend = 0;
  int index;
  if (mode == 0 || !enabled)
    index = 0;
  else if (mode == 1)
    index = plainOrder ? 0 : 1;
  else if (mode == 2) {
    // States start at the third frame. With two frames, state 0 asks for frame 2 and falls back to
    // frame 1, or to frame 0 in plain order.
    index = state + 2;
    if (index >= frameCount) index = plainOrder ? 0 : std::min(1, frameCount - 1);
  } else if (mode == 3)
    index = frameCount >= 3 ? 2 : 0;
  else
    return;  // no frame for other modes
  const int fw = glyph.Width() / frameCount;
  if (fw <= 0 || index < 0) return;
  const TRect frame{index * fw, 0, index * fw + fw - 1, glyph.Height() - 1};
  if (frame.Right >= glyph.Width()) return;
  // The frame's bottom left pixel gives the key. It is turned into a colour because the keyed
  // routines swap it back.
  const TColor key = SwapRB(glyph.At(frame.Left, frame.Bottom) & 0x00FFFFFFu);
  if (enabled || blend == 0)
    BlendBitmapKeyed(dst, glyph, r.Left, r.Top, frame, key, 0);
  else
    BlendCopyBitmap(dst, r.Left, r.Top, glyph, frame, blend, clFuchsia);
  if (reflected) {
    r = r.Offset(0, r.Height());
    DrawReflection(dst, glyph, {r.Left, r.Top}, frame, key, blend);
  }
}

// R holds the picture in its upper half and the mask in its lower. The mask's red is inverted into
// alpha: 0 becomes 255, 64 becomes 191. Pixels outside master stay zero.
TBitmap32 ExtractMaskedImage(const TBitmap32& master, const TRect& r) {
  const int w = r.Width(), h = r.Height() / 2;
  if (w <= 0 || h <= 0) return {};
  TBitmap32 out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = r.Left + x, sy = r.Top + y;
      if (!master.Inside(sx, sy) || !master.Inside(sx, sy + h)) continue;
      out.At(x, y) = WithAlpha(master.At(sx, sy), 255u - ChR(master.At(sx, sy + h)));
    }
  return out;
}

// The inverse of ExtractMaskedImage: alpha 191 becomes a mask grey of 64, and extracting the whole
// result restores the original pixels. The row direction of bmp is kept.
TBitmap32 MakeMaskedImage(const TBitmap32& bmp) {
  if (!bmp.HasRows()) return {};
  const int w = bmp.Width(), h = bmp.Height();
  TBitmap32 out(w, 2 * h, bmp.Delta() < 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const TPixel p = bmp.At(x, y);
      const uint32_t g = 255u - ChA(p);
      out.At(x, y) = p;
      out.At(x, y + h) = MakePixel(g, g, g, 255);
    }
  return out;
}

void ApplyGlyphEffects(TBitmap32& glyph, uint8_t flags, TColor fallbackColor, const TacBackgroundCache& cache,
                       TPoint offset) {
  if (!glyph.HasRows()) return;
  // Desaturation comes before the background is mixed in, so the background keeps its own colours.
  if (flags & gfDisabled) ForEachPixel(glyph, SaturationPixelProc, DisabledGlyphLevel * 255 / 100, clFuchsia);
  if (!(flags & gfBlendBackground)) return;
  const TRect r = glyph.Bounds();
  if (cache.Ready) {
    if (cache.Bitmap != nullptr)
      BlendCopyBitmap(glyph, 0, 0, *cache.Bitmap, r.Offset(cache.X + offset.X, cache.Y + offset.Y), DisabledTextWeight,
                      clFuchsia);
  } else {
    // A fuchsia fill colour counts as none set, and the fallback takes its place.
    FadeRectToColor(glyph, r, DisabledTextWeight, cache.FillColor != clFuchsia ? cache.FillColor : fallbackColor);
  }
}

}  // namespace skin
