// Skin image elements painted into engine bitmaps: border elements in nine parts for a
// state, a glyph element's frame, and the masked copies of textures.
#include "skin/graphics/acSkinMask.h"

#include <algorithm>

#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acNineParts.h"
#include "skin/graphics/acResample.h"

namespace skin {

using gui::Bounds;

// Paints skin elements from pictures that may hold a mask block below the image block.
// LayoutSkinMask picks the frame for a state and cuts it and the target rectangle into nine parts;
// the DrawSkinMask functions walk those parts and pass them to a masked, alpha or plain painter,
// stretched or tiled. A mask byte of 0 shows the image and 255 leaves the destination. Pixels
// equal to 0x00FF00FF are key pixels, which the copying painters do not draw but fill from a
// cache, and the corner fillers from a parent's background.
const TacBackgroundCache& EmptyBackgroundCache() {
  static const TacBackgroundCache empty;
  return empty;
}

// The element's own image goes before the shared master. A bitmap without rows counts as none, so
// callers need to test only the pointer.
const TBitmap32* ElementImage(const TsMaskData& mask, const TBitmap32* master) {
  const TBitmap32* img = mask.Image != nullptr ? mask.Image : master;
  return img != nullptr && img->HasRows() ? img : nullptr;
}

namespace {

// Border widths shrunk to a destination narrower (lower) than both of them: each loses half
// the excess, an odd pixel taken from the right (bottom) one.
void ShrinkBorders(int& first, int& second, int size) {
  // Borders of 5 and 6 in a width of 8 are 3 too wide: the first loses 1 and the second 2, leaving
  // 4 and 4.
  if (size >= first + second) return;
  const int d = first + second - size, h = d / 2;
  first = std::max(0, first - h);
  second = std::max(0, second - h - d % 2);
}

// States past the last frame show the last one: state 4 of 3 frames gives index 2. A negative
// state or a count of 0 gives 0.
int FrameIndex(int state, int frameCount) { return std::max(0, state < frameCount ? state : frameCount - 1); }

// An element's geometry comes from the skin's text and may hold any values: a frame whose
// picture rectangle would not fit pixel coordinates is not drawn. X0 is the frame's left edge
// in the element's picture.
bool FrameFits(const TsMaskData& m, int state, int& x0) {
  // The sums are made in 64 bits and checked before the cast to int. The bound of 2 to the power
  // 28 leaves room for later int additions of a few such values.
  constexpr int64_t kLimit = int64_t(1) << 28;
  const auto in = [](int64_t v) { return v > -kLimit && v < kLimit; };
  const int64_t left = int64_t(m.SrcRect.Left) + int64_t(FrameIndex(state, m.FrameCount)) * m.FrameWidth;
  if (!in(left) || !in(m.FrameWidth) || !in(m.FrameHeight) || !in(left + m.FrameWidth) || !in(m.SrcRect.Top) ||
      !in(int64_t(m.SrcRect.Top) + m.FrameHeight) || !in(m.SrcRect.Right) || !in(m.SrcRect.Bottom))
    return false;
  x0 = int(left);
  return true;
}

inline uint32_t MaskMix(uint32_t d, uint32_t i, uint32_t m) {  // ((d - i) * m + i * 256) >> 8
  return static_cast<uint32_t>((static_cast<int>(d) - static_cast<int>(i)) * static_cast<int>(m) +
                               static_cast<int>(i) * 256) >> 8;
}

// Each colour channel of D weighed against I by its own byte of M (the same byte W for all
// three when W is given); D's alpha kept.
inline TPixel MaskBlend(TPixel d, TPixel i, TPixel m) {
  return MakePixel(MaskMix(ChB(d), ChB(i), ChB(m)), MaskMix(ChG(d), ChG(i), ChG(m)), MaskMix(ChR(d), ChR(i), ChR(m)),
                   ChA(d));
}
inline TPixel MaskBlendAll(TPixel d, TPixel i, uint32_t w) { return MaskBlend(d, i, MakePixel(w, w, w, 0)); }

// One source rectangle goes into one destination rectangle; without Stretch the callers give
// pieces that ForEachTile has already cut to size.
void CopyPart(TBitmap32& dst, const TRect& d, const TBitmap32& src, const TRect& s, bool stretch) {
  DrawBlitParts(dst, src, {TBlitPart{d, s, stretch}});
}

}  // namespace

// False means that nothing is to be drawn, and O may then be only partly filled. On success the
// image is known to exist, so the painters dereference ElementImage without a test of their own.
bool LayoutSkinMask(const TsMaskData& mask, const TBitmap32* master, const TRect& r, int state, TMaskLayout& o) {
  if (state == 0 && (mask.PaintFlags & pfSkipState0)) return false;
  if (r.Width() < 2 || r.Height() < 2 || ElementImage(mask, master) == nullptr || mask.FrameCount <= 0) return false;
  o.L = mask.BorderLeft, o.T = mask.BorderTop, o.Rt = mask.BorderRight, o.B = mask.BorderBottom;
  ShrinkBorders(o.L, o.Rt, r.Width());
  ShrinkBorders(o.T, o.B, r.Height());
  if (!FrameFits(mask, state, o.X0)) return false;
  o.Y0 = mask.SrcRect.Top;
  // The middle is what the shrunk borders leave of the frame. When borders shrink, the parts keep
  // their outermost pixels and the columns or rows they gave up go to the middle.
  o.MW = mask.FrameWidth - o.L - o.Rt;
  o.MH = mask.FrameHeight - o.T - o.B;
  if (o.MW < 0 || o.MH < 0) return false;
  // Plain and alpha elements hold no mask block: their bottom parts end at the rectangle's
  // bottom, a masked element's at its image block's.
  const int yb = mask.MaskBlocks != 0 ? o.Y0 + mask.FrameHeight : mask.SrcRect.Bottom;
  const int X0 = o.X0, Y0 = o.Y0, L = o.L, T = o.T, Rt = o.Rt, B = o.B, MW = o.MW, MH = o.MH;
  const int xr = X0 + L + MW;
  // The order is a contract: top left, left, top, bottom left, bottom, bottom right, top right,
  // right, centre. DrawSkinMaskBlended finds the sides by these indices, so a changed order needs
  // its table and its test for part 1 changed too.
  o.Parts = {{
      {Bounds(X0, Y0, L, T), {r.Left, r.Top, r.Left + L, r.Top + T}, mpCorner},
      {Bounds(X0, Y0 + T, L, MH), {r.Left, r.Top + T, r.Left + L, r.Bottom - B}, mpSide},
      {Bounds(X0 + L, Y0, MW, T), {r.Left + L, r.Top, r.Right - Rt, r.Top + T}, mpSide},
      {Bounds(X0, yb - B, L, B), {r.Left, r.Bottom - B, r.Left + L, r.Bottom}, mpCorner},
      {Bounds(X0 + L, yb - B, MW, B), {r.Left + L, r.Bottom - B, r.Right - Rt, r.Bottom}, mpSide},
      {Bounds(xr, yb - B, Rt, B), {r.Right - Rt, r.Bottom - B, r.Right, r.Bottom}, mpCorner},
      {Bounds(xr, Y0, Rt, T), {r.Right - Rt, r.Top, r.Right, r.Top + T}, mpCorner},
      {Bounds(xr, Y0 + T, Rt, MH), {r.Right - Rt, r.Top + T, r.Right, r.Bottom - B}, mpSide},
      {Bounds(X0 + L, Y0 + T, MW, MH), {r.Left + L, r.Top + T, r.Right - Rt, r.Bottom - B}, mpCentre},
  }};
  return true;
}

// MaskBlocks chooses the masked painters first, then pfAlphaPicture the alpha ones, and what
// remains is copied plainly with key pixels heeded in the corners. Corners keep their size in the
// three cases; sides and centre follow pfStretch.
void DrawSkinMask(TBitmap32& bmp, const TRect& r, const TacBackgroundCache& cache, const TsMaskData& mask,
                  const TBitmap32* master, int state, bool useCache) {
  TMaskLayout lay;
  if (!bmp.HasRows() || !LayoutSkinMask(mask, master, r, state, lay)) return;
  const TBitmap32& img = *ElementImage(mask, master);
  const bool stretch = (mask.PaintFlags & pfStretch) != 0;
  const bool cornerCache = useCache && (mask.CornerFlags & 3) != 0;
  // The mask lies half the element's height below the image. The stretching painter is given
  // FrameHeight instead, which is the same distance when SrcRect holds exactly one image and one
  // mask block.
  const int maskOffset = ToRect(mask.SrcRect).Height() / 2;
  for (const TMaskPart& p : lay.Parts) {
    if (p.Dst.IsEmpty() || p.Src.IsEmpty()) continue;
    // The centre is drawn only on request, so a frame without the flag leaves what lies inside the
    // borders untouched.
    if (p.Kind == mpCentre && !(mask.PaintFlags & pfDrawCentre)) continue;
    if (mask.MaskBlocks != 0) {
      if (p.Kind == mpCorner)
        DrawMaskedImage(p.Dst, p.Src, bmp, img, cache, cornerCache, maskOffset);
      else if (stretch)
        StretchMaskedPiece(p.Dst.Left, p.Dst.Top, p.Dst.Width(), p.Dst.Height(), p.Src.Left, p.Src.Top,
                           p.Src.Width(), p.Src.Height(), bmp, img, mask.FrameHeight, p.Kind == mpCentre);
      else
        ForEachTile(bmp.Bounds(), p.Dst, p.Src, [&](const TRect& d, const TRect& s) {
          DrawMaskedImage(d, s, bmp, img, EmptyBackgroundCache(), false, maskOffset);
        });
    } else if (mask.PaintFlags & pfAlphaPicture) {
      // Alpha corners take the tiling way even for a stretched element: source and destination
      // have the same size there, so one tile covers them.
      if (p.Kind != mpCorner && stretch)
        StretchAlphaBlend(bmp, p.Dst.Left, p.Dst.Top, p.Dst.Width(), p.Dst.Height(), img, p.Src.Left, p.Src.Top,
                          p.Src.Width(), p.Src.Height(), 255);
      else
        ForEachTile(bmp.Bounds(), p.Dst, p.Src, [&](const TRect& d, const TRect& s) {
          AlphaBlendRect(bmp, img, LastPixelRect(s), {d.Left, d.Top}, 255);
        });
    } else if (p.Kind == mpCorner) {
      // Only corners replace key pixels by the cache's ground, and only when the caller allows it
      // and the element's corner flags ask for it.
      CopyBitmapKeyed(bmp, img, p.Dst.Left, p.Dst.Top, LastPixelRect(p.Src), 0x00FF00FFu, cache, cornerCache);
    } else if (stretch) {
      CopyPart(bmp, p.Dst, img, p.Src, true);
    } else {
      ForEachTile(bmp.Bounds(), p.Dst, p.Src,
                  [&](const TRect& d, const TRect& s) { CopyPart(bmp, d, img, s, false); });
    }
  }
}

namespace {

// The image and mask pieces of a masked element at the destination size: resampled (a
// one-pixel piece first widened to two) for a centre and for pieces that only shrink along
// one side, else stretched pixel by pixel. The widened piece repeats its one column (row):
// a second column left empty would be resampled in as black and darken half the piece.
void StretchPieces(int dstW, int dstH, int srcX, int srcY, int srcW, int srcH, const TBitmap32& src, int maskOffset,
                   bool isCentre, int maskFilter, TBitmap32& image, TBitmap32& mask) {
  // A centre is smoothed whenever its destination is larger than one pixel both ways. Other pieces
  // are smoothed only when one side shrinks and the other stays: 20x5 to 10x5 qualifies, 20x5 to
  // 10x8 does not.
  const bool smooth = dstW > 1 && dstH > 1 &&
                      (isCentre || (dstW < srcW && srcH == dstH) || (srcW == dstW && dstH < srcH));
  // The first round makes the image, the second the mask from rows maskOffset lower. Both take the
  // same way, so their pixels stay matched one to one.
  for (int k = 0; k < 2; ++k) {
    TBitmap32& out = k == 0 ? image : mask;
    const int top = srcY + (k == 0 ? 0 : maskOffset);
    if (smooth) {
      // ResampleBitmap does nothing for a source under two pixels wide or high, so the working
      // copy is never smaller than 2x2.
      TBitmap32 work(std::max(srcW, 2), std::max(srcH, 2));
      CopyPart(work, work.Bounds(), src, Bounds(srcX, top, srcW, srcH), work.Width() != srcW || work.Height() != srcH);
      ResampleBitmap(work, out, dstW, dstH, k == 0 ? 6 : maskFilter);
    } else {
      out = TBitmap32(dstW, dstH);
      CopyPart(out, out.Bounds(), src, Bounds(srcX, top, srcW, srcH), true);
    }
  }
}

}  // namespace

namespace {

// The rules by which a stretched masked piece meets the destination: the filter of the
// mask on the smooth path, whether a piece may start left of or above the bitmap, the rule
// for a pixel under other mask values (image pixel I, stretched mask pixel M) and for a
// one-pixel centre of colour K under mask byte G (neither 0 nor 255).
struct TPieceRules {
  int MaskFilter = 6;
  bool ClipNegative = false;
  int Opacity = 255;
  // The rules are plain function pointers and their lambdas capture nothing, which is why the
  // opacity travels as an argument even to rules that ignore it.
  TPixel (*Pixel)(TPixel d, TPixel i, TPixel m, int opacity) = nullptr;
  TPixel (*Centre)(TPixel d, TPixel k, uint32_t g, int opacity) = nullptr;
};

// The shared body of the three stretching painters. It checks the source, takes short ways for a
// missing mask and a one-pixel centre, and otherwise stretches image and mask to the full
// destination size before Rules.Pixel joins them with the bitmap.
void StretchPiece(int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH, TBitmap32& dst,
                  const TBitmap32& src, int maskOffset, bool isCentre, const TPieceRules& rules) {
  if ((!rules.ClipNegative && (dstX < 0 || dstY < 0)) || dstW <= 0 || dstH <= 0 || dst.Width() < 2 ||
      dst.Height() < 2)
    return;
  // An offset of 0 would make the image its own mask, so the piece is stretched as a plain
  // picture.
  if (maskOffset == 0) {
    CopyPart(dst, Bounds(dstX, dstY, dstW, dstH), src, Bounds(srcX, srcY, srcW, srcH), true);
    return;
  }
  // The image piece must lie wholly inside the source; it is refused rather than cut, because a
  // cut piece would be stretched to the wrong scale.
  if (srcX < 0 || srcY < 0 || srcW <= 0 || srcH <= 0 || srcX + srcW > src.Width() || srcY + srcH > src.Height())
    return;
  const int maskY = srcY + maskOffset;
  const TRect target = ClipRect(Bounds(dstX, dstY, dstW, dstH), dst);
  // A single source pixel gives one colour and one mask value for the whole area, so no stretched
  // bitmaps are needed. Mask 0 fills the area, 255 leaves it, and values between go through
  // Rules.Centre.
  if (isCentre && srcW == 1 && srcH == 1) {
    if (!src.Inside(srcX, maskY)) return;
    const TPixel k = src.At(srcX, srcY);
    const uint32_t g = ChR(src.At(srcX, maskY));
    if (g == 0) {
      // The fill takes a colour rather than a pixel, hence the swap of red and blue; the source's
      // alpha byte is dropped on the way.
      FillBitmapRect(dst, target, SwapRB(k & 0x00FFFFFFu), 255);
    } else if (g != 255) {
      for (int y = target.Top; y < target.Bottom; ++y)
        for (int x = target.Left; x < target.Right; ++x) dst.At(x, y) = rules.Centre(dst.At(x, y), k, g, rules.Opacity);
    }
    return;
  }
  // The mask rows must lie inside the source as well; this test comes after the one-pixel case,
  // which checks its single mask pixel itself.
  if (maskY < 0 || maskY + srcH > src.Height()) return;
  TBitmap32 image, mask;
  StretchPieces(dstW, dstH, srcX, srcY, srcW, srcH, src, maskOffset, isCentre, rules.MaskFilter, image, mask);
  if (!image.HasRows() || !mask.HasRows()) return;
  // Only the visible area is walked, but the stretched pieces are read from the unclipped corner.
  // A piece starting at -3 thus begins with its column 3 and does not shift.
  for (int y = target.Top; y < target.Bottom; ++y)
    for (int x = target.Left; x < target.Right; ++x)
      dst.At(x, y) =
          rules.Pixel(dst.At(x, y), image.At(x - dstX, y - dstY), mask.At(x - dstX, y - dstY), rules.Opacity);
}

// The weights add up to 255 while the shift divides by 256, so 255 mixed with 255 gives 254. Rules
// that need an exact image or destination pixel must return it before coming here.
inline uint32_t Weigh(uint32_t d, uint32_t s, uint32_t keep) {  // (d * keep + s * (255 - keep)) >> 8
  return (d * keep + s * (255u - keep)) >> 8;
}
inline TPixel WeighAll(TPixel d, TPixel s, uint32_t keep, uint32_t alpha) {
  return MakePixel(Weigh(ChB(d), ChB(s), keep), Weigh(ChG(d), ChG(s), keep), Weigh(ChR(d), ChR(s), keep), alpha);
}
// Alpha 0 becomes Zero, alpha below Floor becomes Floor, others stay.
inline uint32_t RaiseAlpha(uint32_t a, uint32_t zero, uint32_t floor) { return a == 0 ? zero : std::max(a, floor); }

// The stretched plain piece comes out opaque whatever alpha the bitmap had; its one-pixel centre
// keeps the destination's alpha.
const TPieceRules kPlainPiece{6, false, 255,
                              [](TPixel d, TPixel i, TPixel m, int) { return MaskBlend(d, i, m) | 0xFF000000u; },
                              [](TPixel d, TPixel k, uint32_t g, int) { return MaskBlendAll(d, k, g); }};

// For bitmaps whose alpha is used later. The ends of the mask return the opaque image or the
// untouched destination; between them alpha is raised to the image's share, so mask 100 over alpha
// 40 gives 155.
const TPieceRules kAlphaPiece{
    2, true, 255,
    [](TPixel d, TPixel i, TPixel mp, int) {
      const uint32_t m = ChR(mp);
      if (m == 0) return i | 0xFF000000u;
      if (m == 255) return d;
      return WeighAll(d, i, m, std::max<uint32_t>(ChA(d), 255u - m));
    },
    [](TPixel d, TPixel k, uint32_t f, int) {
      // The ground counts no more than its own alpha: with mask 200 over alpha 50 it keeps weight
      // 50 instead of 200, so the colour of a nearly clear pixel hardly shows.
      const uint32_t w = std::min<uint32_t>(f, ChA(d));
      return WeighAll(d, k, w, std::max<uint32_t>(ChA(d), 255u - f));
    }};

TPieceRules BlendedPiece(int opacity) {
  return {2, true, opacity,
          [](TPixel d, TPixel i, TPixel mp, int o) {
            const uint32_t m = ChR(mp), op = static_cast<uint32_t>(o);
            // Where the mask shows the image whole, the piece is as opaque as the opacity. The
            // mask's own alpha byte is not read: a 32-bit skin picture that leaves its alpha
            // unused holds 0 there, which would make the most visible part vanish.
            if (m == 0) return WeighAll(d, i, 255u - op, (255u * op) >> 8);
            if (m == 255) return d;
            // H is the image's share after the opacity. Mask 55 at opacity 128 gives 200 * 128 >>
            // 8 = 100, so the ground keeps weight 155, and a pixel with alpha 0 ends with alpha
            // 100.
            const uint32_t h = ((255u - m) * op) >> 8;
            return WeighAll(d, i, 255u - h, RaiseAlpha(ChA(d), h, 255u - m));
          },
          [](TPixel d, TPixel k, uint32_t g, int o) {
            const uint32_t v = ((255u - g) * static_cast<uint32_t>(o)) >> 8;
            return WeighAll(d, k, 255u - v, RaiseAlpha(ChA(d), 255u - g, 255u - g));
          }};
}

}  // namespace

// Pieces starting left of or above the bitmap are not drawn at all by this rule, unlike the alpha
// and blended ones, which are cut to it.
void StretchMaskedPiece(int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH,
                        TBitmap32& dst, const TBitmap32& src, int maskOffset, bool isCentre) {
  StretchPiece(dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, dst, src, maskOffset, isCentre, kPlainPiece);
}

// As the plain piece, but with the Hermite filter for the mask and with the destination's alpha
// kept or raised by the mask.
void StretchMaskedPieceAlpha(int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH,
                             TBitmap32& dst, const TBitmap32& src, int maskOffset, bool isCentre) {
  StretchPiece(dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, dst, src, maskOffset, isCentre, kAlphaPiece);
}

// The opacity is limited first because the rules subtract it from 255 in unsigned arithmetic,
// where a larger value would wrap round.
void StretchMaskedPieceBlended(int dstX, int dstY, int dstW, int dstH, int srcX, int srcY, int srcW, int srcH,
                               TBitmap32& dst, const TBitmap32& src, int maskOffset, int opacity, bool isCentre) {
  StretchPiece(dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, dst, src, maskOffset, isCentre,
               BlendedPiece(std::clamp(opacity, 0, 255)));
}

namespace {

// The masked copy of the alpha painters: image over the destination by the mask's red
// byte; key pixels take the cache's picture (at the destination's own position) or lose
// their alpha. Rule(d, s, m) gives the blended pixel.
template <class Rule>
void CopyMaskedWith(const TRect& dstR, const TRect& srcR, TBitmap32& bmp, const TBitmap32& src,
                    const TacBackgroundCache& cache, const TsMaskData& mask, Rule rule) {
  TCopyArea a = ClipRects(bmp, dstR, src, srcR);
  if (a.Empty()) return;
  int mo = ToRect(mask.SrcRect).Height() / 2;
  // If the mask rows would run past the bottom, they are moved up to end at the last row. A source
  // 20 high, read from row 12 for 5 rows with offset 10, takes its mask from row 15.
  if (a.SrcY + mo + a.Height > src.Height()) mo = src.Height() - a.Height - a.SrcY;
  if (a.SrcY + mo < 0) return;
  const bool fromCache = cache.Ready && cache.Bitmap != nullptr;
  for (int j = 0; j < a.Height; ++j) {
    const TPixel* s = src.Row(a.SrcY + j) + a.SrcX;
    const TPixel* m = src.Row(a.SrcY + mo + j) + a.SrcX;
    TPixel* d = bmp.Row(a.DstY + j) + a.DstX;
    for (int i = 0; i < a.Width; ++i) {
      // The whole pixel is compared, alpha included: a fuchsia pixel with alpha 255 is image and
      // not key.
      if (s[i] != 0x00FF00FFu) {
        d[i] = rule(d[i], s[i], ChR(m[i]));
      } else if (fromCache) {
        // The cache has its own origin, so its offset is added to the clipped destination
        // position. Key pixels beyond the cache's picture stay as they were.
        const int bx = cache.X + a.DstX + i, by = cache.Y + a.DstY + j;
        if (cache.Bitmap->Inside(bx, by)) d[i] = cache.Bitmap->At(bx, by);
      } else {
        d[i] &= 0x00FFFFFFu;
      }
    }
  }
}

}  // namespace

void CopyMaskedAlpha(const TRect& dstR, const TRect& srcR, TBitmap32& bmp, const TBitmap32& src,
                     const TacBackgroundCache& cache, const TsMaskData& mask) {
  CopyMaskedWith(dstR, srcR, bmp, src, cache, mask, [](TPixel d, TPixel s, uint32_t m) {
    const uint32_t a = ChA(d);
    // An opaque destination stays opaque. Otherwise alpha rises to at least 255 - M, so mask 55
    // over alpha 0 or 90 gives 200.
    return WeighAll(d, s, m, a == 255 ? 255u : RaiseAlpha(a, 255u - m, 255u - m));
  });
}

void CopyMaskedBlended(const TRect& dstR, const TRect& srcR, TBitmap32& bmp, const TBitmap32& src,
                       const TacBackgroundCache& cache, const TsMaskData& mask, int opacity) {
  const uint32_t op = static_cast<uint32_t>(std::clamp(opacity, 0, 255));
  // Readiness decides the alpha over a fully clear pixel: with a ready cache it takes the mask's
  // full share, without one the share already lowered by the opacity.
  const bool ready = cache.Ready;
  CopyMaskedWith(dstR, srcR, bmp, src, cache, mask, [op, ready](TPixel d, TPixel s, uint32_t m) {
    const uint32_t h = ((255u - m) * op) >> 8, a = ChA(d);
    return WeighAll(d, s, 255u - h, a == 255 ? 255u : RaiseAlpha(a, ready ? 255u - m : h, 255u - m));
  });
}

// Draws one frame at its own size with its top left at P. BlendMode 1 draws at full strength, and
// other values draw a paler glyph. An element with its own image goes to the pixel painter; the
// others are read from the master.
void DrawMaskGlyph(TBitmap32& bmp, TPoint p, int state, int blendMode, const TsMaskData& mask,
                   const TBitmap32* master, const TacBackgroundCache& cache) {
  if (!bmp.HasRows() || mask.FrameCount <= 0 || mask.FrameWidth <= 0 || mask.FrameHeight <= 0) return;
  int x0 = 0;
  if (!FrameFits(mask, state, x0)) return;
  const TRect src = Bounds(x0, mask.SrcRect.Top, mask.FrameWidth, mask.FrameHeight);
  const TRect dst = Bounds(p.X, p.Y, mask.FrameWidth, mask.FrameHeight);
  if (mask.Image != nullptr) {
    // An own image smaller than the rectangle the element claims is not drawn, rather than drawn
    // in part.
    if (mask.Image->Width() < mask.SrcRect.Right || mask.Image->Height() < mask.SrcRect.Bottom) return;
    DrawMaskGlyphPixels(LastPixelRect(dst), LastPixelRect(src), bmp, *mask.Image, blendMode, mask);
    return;
  }
  if (master == nullptr || !master->HasRows()) return;
  // The mask goes before the alpha flag, and a glyph with neither is keyed. In the paler mode the
  // last two are blended at 127, about half strength.
  if (mask.MaskBlocks > 0)
    DrawMaskGlyphPixels(LastPixelRect(dst), LastPixelRect(src), bmp, *master, blendMode, mask);
  else if (mask.PaintFlags & pfAlphaPicture)
    AlphaBlendRect(bmp, *master, LastPixelRect(src), p, blendMode == 1 ? 255 : 127);
  else if (blendMode == 1)
    CopyBitmapKeyed(bmp, *master, p.X, p.Y, LastPixelRect(src), 0x00FF00FFu, cache, true);
  else
    BlendCopyBitmap(bmp, p.X, p.Y, *master, LastPixelRect(src), 127, 0x00FF00FFu);
}

// Both rectangles come in with their last pixels included and are widened by InclusiveRect before
// clipping. Masked and alpha glyphs also raise the destination's alpha, so that they stay visible
// on a bitmap composed by alpha later.
void DrawMaskGlyphPixels(const TRect& dstR, const TRect& srcR, TBitmap32& bmp, const TBitmap32& src, int blendMode,
                         const TsMaskData& mask) {
  TCopyArea a = ClipRects(bmp, InclusiveRect(dstR), src, InclusiveRect(srcR));
  if (a.Empty()) return;
  if (mask.MaskBlocks == 0 && !(mask.PaintFlags & pfAlphaPicture)) {
    BlendBitmapKeyed(bmp, src, a.DstX, a.DstY, LastPixelRect(Bounds(a.SrcX, a.SrcY, a.Width, a.Height)), clFuchsia,
                     blendMode == 1 ? 0 : 180);
    return;
  }
  const bool normal = blendMode == 1;
  if (mask.MaskBlocks != 0) {
    // The height is divided by the image block and its mask blocks together: one mask block puts
    // the mask halfway down, two put it a third of the way down.
    const int mo = ToRect(mask.SrcRect).Height() / (mask.MaskBlocks + 1);
    // Rows whose mask would lie below the source are dropped here, before the row pointers are
    // formed.
    a.Height = std::min(a.Height, src.Height() - (a.SrcY + mo));
    if (a.Height <= 0 || a.SrcY + mo < 0) return;
    for (int j = 0; j < a.Height; ++j) {
      const TPixel* s = src.Row(a.SrcY + j) + a.SrcX;
      const TPixel* m = src.Row(a.SrcY + mo + j) + a.SrcX;
      TPixel* d = bmp.Row(a.DstY + j) + a.DstX;
      for (int i = 0; i < a.Width; ++i) {
        TPixel out = d[i];
        if (s[i] != 0x00FF00FFu && ChR(m[i]) != 255) {
          // The paler mode adds 100 to the mask bytes and stops at 255. Mask 0 becomes 100, which
          // leaves the image 156 parts of 256, and masks from 155 on hide it nearly wholly.
          const TPixel w = normal ? m[i]
                                  : MakePixel(std::min(ChB(m[i]) + 100, 255), std::min(ChG(m[i]) + 100, 255),
                                              std::min(ChR(m[i]) + 100, 255), 0);
          out = MaskBlend(out, s[i], w);
        }
        const uint32_t da = ChA(out);
        // The gap to full alpha closes by the unraised mask's share: alpha 100 under mask 155
        // gains 155 * 100 >> 8 = 60 and becomes 160. Alpha is never lowered.
        d[i] = (out & 0x00FFFFFFu) | ((da + (((255u - da) * (255u - ChR(m[i]))) >> 8)) << 24);
      }
    }
    return;
  }
  ForEachPair(bmp, src, a, [normal](TPixel& d, TPixel s, int, int) {
    // An alpha picture is its own mask, turned round: alpha 255 gives weight 0, which shows the
    // image whole.
    uint32_t w = 255u - ChA(s);
    if (!normal) w = std::min(w + 100, 255u);
    const TPixel out = MaskBlendAll(d, s, w);
    const uint32_t da = ChA(out);
    d = (out & 0x00FFFFFFu) | ((da + (((255u - da) * ChA(s)) >> 8)) << 24);
  });
}

// The channels are weighed by their own mask bytes here, while the alpha copies use the red byte
// for the three. Destination alpha stays as it was for blended pixels.
void CopyMaskedFromMaster(const TRect& dstR, const TRect& srcR, TBitmap32& bmp, const TacBackgroundCache& cache,
                          const TsMaskData& mask, const TBitmap32* master) {
  if (master == nullptr || !bmp.HasRows()) return;
  TCopyArea a = ClipRects(bmp, dstR, *master, srcR);
  const int mo = ToRect(mask.SrcRect).Height() / 2;
  if (a.Empty() || a.SrcY + mo < 0) return;
  // The height may fall to 0 or below when the master ends before the mask rows; the loop then
  // does not run.
  a.Height = std::min(a.Height, master->Height() - (a.SrcY + mo));
  for (int j = 0; j < a.Height; ++j) {
    const TPixel* s = master->Row(a.SrcY + j) + a.SrcX;
    const TPixel* m = master->Row(a.SrcY + mo + j) + a.SrcX;
    TPixel* d = bmp.Row(a.DstY + j) + a.DstX;
    for (int i = 0; i < a.Width; ++i) {
      if (s[i] != 0x00FF00FFu) {
        d[i] = MaskBlend(d[i], s[i], m[i]);
      } else if (cache.FillColor != clFuchsia) {
        d[i] = SwapRB(cache.FillColor);
      } else if (cache.Ready && cache.Bitmap != nullptr) {
        const int bx = cache.X + a.DstX + i, by = cache.Y + a.DstY + j;
        if (bx >= cache.Bitmap->Width()) break;
        if (cache.Bitmap->Inside(bx, by)) d[i] = cache.Bitmap->At(bx, by);
      }
    }
  }
}

}  // namespace skin

namespace skin {

// Follows the walk of DrawSkinMask, but its masked parts keep or raise the bitmap's alpha, and its
// keyed corners are allowed the cache without asking the caller.
void DrawSkinMaskAlpha(TBitmap32& bmp, const TRect& r, const TacBackgroundCache& cache, const TsMaskData& mask,
                       const TBitmap32* master, int state) {
  TMaskLayout lay;
  if (!bmp.HasRows() || !LayoutSkinMask(mask, master, r, state, lay)) return;
  const TBitmap32& img = *ElementImage(mask, master);
  const bool stretch = (mask.PaintFlags & pfStretch) != 0;
  for (const TMaskPart& p : lay.Parts) {
    if (p.Dst.IsEmpty() || p.Src.IsEmpty()) continue;
    if (p.Kind == mpCentre && !(mask.PaintFlags & pfDrawCentre)) continue;
    if (mask.MaskBlocks != 0) {
      if (p.Kind == mpCorner)
        CopyMaskedAlpha(p.Dst, p.Src, bmp, img, cache, mask);
      else if (stretch)
        StretchMaskedPieceAlpha(p.Dst.Left, p.Dst.Top, p.Dst.Width(), p.Dst.Height(), p.Src.Left, p.Src.Top,
                                p.Src.Width(), p.Src.Height(), bmp, img, mask.FrameHeight, p.Kind == mpCentre);
      else
        ForEachTile(bmp.Bounds(), p.Dst, p.Src, [&](const TRect& d, const TRect& s) {
          CopyMaskedAlpha(d, s, bmp, img, EmptyBackgroundCache(), mask);
        });
    } else if (p.Kind == mpCorner) {
      if (mask.PaintFlags & pfAlphaPicture)
        AlphaBlendRect(bmp, img, LastPixelRect(p.Src), {p.Dst.Left, p.Dst.Top}, 255);
      else
        CopyBitmapKeyed(bmp, img, p.Dst.Left, p.Dst.Top, LastPixelRect(p.Src), 0x00FF00FFu, cache, true);
    } else if (stretch && (mask.PaintFlags & pfAlphaPicture)) {
      StretchAlphaBlend(bmp, p.Dst.Left, p.Dst.Top, p.Dst.Width(), p.Dst.Height(), img, p.Src.Left, p.Src.Top,
                        p.Src.Width(), p.Src.Height(), 255);
    } else if (stretch) {
      CopyPart(bmp, p.Dst, img, p.Src, true);
    } else {
      ForEachTile(bmp.Bounds(), p.Dst, p.Src,
                  [&](const TRect& d, const TRect& s) { CopyPart(bmp, d, img, s, false); });
    }
  }
}

// Paints the part of an element that hangs over its object, at an opacity. Masked elements draw
// corners and margin-thin sides without a centre; alpha pictures may draw a centre too.
void DrawSkinMaskBlended(TBitmap32& bmp, const TRect& r, const TacBackgroundCache& cache, const TsMaskData& mask,
                         const TBitmap32* master, int state, const TRect& margins, int opacity) {
  TMaskLayout lay;
  if (!bmp.HasRows() || !LayoutSkinMask(mask, master, r, state, lay)) return;
  if (mask.MaskBlocks == 0 && !(mask.PaintFlags & pfAlphaPicture)) {
    DrawSkinMaskAlpha(bmp, r, cache, mask, master, state);  // a plain element knows no opacity or margins
    return;
  }
  const TBitmap32& img = *ElementImage(mask, master);
  const bool stretch = (mask.PaintFlags & pfStretch) != 0;
  const uint8_t op = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
  // A side is drawn no thicker than its border and never with a negative size. Border 6 with
  // margin 4 gives 4, and a margin of 0 makes the side empty, so it is skipped.
  const int mL = std::max(0, std::min(lay.L, margins.Left)), mT = std::max(0, std::min(lay.T, margins.Top));
  const int mR = std::max(0, std::min(lay.Rt, margins.Right)), mB = std::max(0, std::min(lay.B, margins.Bottom));
  const int X0 = lay.X0, Y0 = lay.Y0, FW = mask.FrameWidth, FH = mask.FrameHeight;
  if (mask.MaskBlocks != 0) {
    // Sides only as thick as the margins let them lie outside the object; no centre.
    const std::array<TRect, 4> sideSrc{Bounds(X0, Y0 + lay.T, mL, lay.MH), Bounds(X0 + lay.L, Y0, lay.MW, mT),
                                       Bounds(X0 + lay.L, Y0 + FH - mB, lay.MW, mB),
                                       Bounds(X0 + FW - mR, Y0 + lay.T, mR, lay.MH)};
    const std::array<TRect, 4> sideDst{TRect{r.Left, r.Top + lay.T, r.Left + mL, r.Bottom - lay.B},
                                       TRect{r.Left + lay.L, r.Top, r.Right - lay.Rt, r.Top + mT},
                                       TRect{r.Left + lay.L, r.Bottom - mB, r.Right - lay.Rt, r.Bottom},
                                       TRect{r.Right - mR, r.Top + lay.T, r.Right, r.Bottom - lay.B}};
    // Translates the index of a part into the four side rectangles: part 1 is the left side, 2 the
    // top, 4 the bottom and 7 the right. The entries of -1 are corners and the centre and must not
    // be used as an index.
    constexpr int sideOfPart[9] = {-1, 0, 1, -1, 2, -1, -1, 3, -1};
    // Stopping before index 8 is what leaves the centre out.
    for (size_t k = 0; k < 8; ++k) {
      const TMaskPart& p = lay.Parts[k];
      if (p.Kind == mpCorner) {
        if (!p.Dst.IsEmpty()) CopyMaskedBlended(p.Dst, p.Src, bmp, img, cache, mask, op);
        continue;
      }
      const TRect& s = sideSrc[size_t(sideOfPart[k])];
      const TRect& d = sideDst[size_t(sideOfPart[k])];
      if (d.IsEmpty() || s.IsEmpty()) continue;
      if (stretch)
        StretchMaskedPieceBlended(d.Left, d.Top, d.Width(), d.Height(), s.Left, s.Top, s.Width(), s.Height(), bmp, img,
                                  FH, op, false);
      else
        ForEachTile(bmp.Bounds(), d, s, [&](const TRect& dt, const TRect& st) {
          CopyMaskedBlended(dt, st, bmp, img, EmptyBackgroundCache(), mask, op);
        });
    }
    return;
  }
  // An alpha picture: corners at their size; stretched sides (the left one as thick as its
  // margin) and tiles, all at the opacity.
  for (size_t k = 0; k < lay.Parts.size(); ++k) {
    // A copy, since the left side may be trimmed below while the layout stays whole.
    TMaskPart p = lay.Parts[k];
    if (p.Kind == mpCentre && !(mask.PaintFlags & pfDrawCentre)) continue;
    if (p.Kind != mpCorner && stretch) {
      if (k == 1) p.Src.Right = p.Src.Left + mL, p.Dst.Right = p.Dst.Left + mL;
      if (!p.Dst.IsEmpty() && !p.Src.IsEmpty())
        StretchAlphaBlend(bmp, p.Dst.Left, p.Dst.Top, p.Dst.Width(), p.Dst.Height(), img, p.Src.Left, p.Src.Top,
                          p.Src.Width(), p.Src.Height(), op);
      continue;
    }
    if (p.Dst.IsEmpty() || p.Src.IsEmpty()) continue;
    ForEachTile(bmp.Bounds(), p.Dst, p.Src, [&](const TRect& d, const TRect& s) {
      AlphaBlendRect(bmp, img, LastPixelRect(s), {d.Left, d.Top}, op);
    });
  }
}

}  // namespace skin

namespace skin {

// Puts the parent's background under the transparent corners of a cached control picture. Q is
// taken by value because its offsets are moved to the control's place here.
void FillTransparentCorners(TBitmap32& cached, const TsMaskData& border, const TBitmap32* master, int state,
                            uint8_t corners, TacBackgroundQuery q, TPoint controlPos) {
  if ((border.CornerFlags & 3) == 0 || !cached.HasRows()) return;
  // The border is copied because the next lines may fill in frames and a mask block for this call;
  // the skin's own data must not change.
  TsMaskData m = border;
  if (m.FrameCount == 0 && m.Image != nullptr) {  // a picture of its own without frames: three masked ones
    m.MaskBlocks = 1;
    m.FrameCount = 3;
    m.SrcRect = {0, 0, m.Image->Width(), m.Image->Height()};
  }
  const TBitmap32* img = ElementImage(m, master);
  if (img == nullptr || m.FrameCount <= 0) return;
  // Only a bitmap answer needs the shift: the corner fillers work in the control's coordinates and
  // the parent's picture lies in its own. A colour has no position.
  if (q.Kind == bkBitmap) q.OffsetX += controlPos.X, q.OffsetY += controlPos.Y;
  const int L = m.BorderLeft, T = m.BorderTop, Rt = m.BorderRight, B = m.BorderBottom;
  const int MW = m.FrameWidth - L - Rt;
  const int X0 = m.SrcRect.Left + m.FrameWidth * FrameIndex(state, m.FrameCount), Y0 = m.SrcRect.Top;
  const int yb = m.MaskBlocks != 0 ? Y0 + m.FrameHeight : m.SrcRect.Bottom;
  const int W = cached.Width(), H = cached.Height();
  // The corners are anchored to the edges of the cached bitmap with the full border widths. In a
  // bitmap 50 wide, a right border of 6 puts its corners at x 44.
  const struct {
    uint8_t bit;
    TRect src;
    TPoint at;
  } parts[] = {
      {acTopLeft, Bounds(X0, Y0, L, T), {0, 0}},
      {acBottomLeft, Bounds(X0, yb - B, L, B), {0, H - B}},
      {acBottomRight, Bounds(X0 + L + MW, yb - B, Rt, B), {W - Rt, H - B}},
      {acTopRight, Bounds(X0 + L + MW, Y0, Rt, T), {W - Rt, 0}},
  };
  for (const auto& p : parts) {
    // The caller's bits select the corners, and a border without width or height has no corner to
    // fill.
    if (!(corners & p.bit) || p.src.IsEmpty()) continue;
    if (m.MaskBlocks != 0)
      FillMaskedCornerFromParent(cached, Bounds(p.at.X, p.at.Y, p.src.Width(), p.src.Height()), p.src, *img, q);
    else
      FillCornerFromParent(cached, *img, p.at.X, p.at.Y, q, LastPixelRect(p.src));
  }
}

void FillCornerFromParent(TBitmap32& cached, const TBitmap32& src, int dstX, int dstY, const TacBackgroundQuery& q,
                          const TRect& srcR) {
  const TRect s = ClipRectInclusive(srcR, src);
  const bool fromBitmap = q.Kind == bkBitmap && q.Bitmap != nullptr;
  // Without an answer (none yet, or a parent whose image is not ready) the corners are left
  // as they are: no colour was given, black is none.
  if (!fromBitmap && q.Kind != bkColor) return;
  const TColor color = ColorToRGB(q.Color);
  // Fuchsia as an answer stands for no colour, so it is not written into the corners.
  if (!fromBitmap && color == clFuchsia) return;
  for (int y = s.Top; y <= s.Bottom; ++y)
    for (int x = s.Left; x <= s.Right; ++x) {
      // Positions are counted from the rectangle asked for, not from the clipped one, so a source
      // cut at its left or top does not shift the rest.
      const int tx = dstX + x - srcR.Left, ty = dstY + y - srcR.Top;
      if (src.At(x, y) != 0x00FF00FFu || !cached.Inside(tx, ty)) continue;
      if (!fromBitmap)
        cached.At(tx, ty) = SwapRB(color);
      else if (q.Bitmap->Inside(tx + q.OffsetX, ty + q.OffsetY))
        cached.At(tx, ty) = q.Bitmap->At(tx + q.OffsetX, ty + q.OffsetY);
    }
}

void FillMaskedCornerFromParent(TBitmap32& cached, const TRect& dstR, const TRect& srcR, const TBitmap32& src,
                                const TacBackgroundQuery& q) {
  // Clipping trims both rectangles together, so the loops need no bounds test for the source or
  // the cached bitmap; only the parent's bitmap is still checked.
  const TCopyArea a = ClipRects(cached, dstR, src, srcR);
  const bool fromBitmap = q.Kind == bkBitmap && q.Bitmap != nullptr;
  // As above: no answer, no fill; a system colour is filled as the colour it stands for.
  if (!fromBitmap && q.Kind != bkColor) return;
  const TColor color = ColorToRGB(q.Color);
  for (int j = 0; j < a.Height; ++j) {
    const int ty = a.DstY + j, by = q.OffsetY + ty;
    if (fromBitmap && (by < 0 || by >= q.Bitmap->Height())) continue;
    for (int i = 0; i < a.Width; ++i) {
      if (src.At(a.SrcX + i, a.SrcY + j) != 0x00FF00FFu) continue;
      const int tx = a.DstX + i, bx = q.OffsetX + tx;
      if (!fromBitmap) {
        cached.At(tx, ty) = SwapRB(color);
      } else {
        // Columns grow to the right, so once one lies past the parent's bitmap the rest of the row
        // does too. Columns left of it are merely passed over, as later ones may lie inside.
        if (bx >= q.Bitmap->Width()) break;
        if (bx >= 0) cached.At(tx, ty) = q.Bitmap->At(bx, by);
      }
    }
  }
}

}  // namespace skin
