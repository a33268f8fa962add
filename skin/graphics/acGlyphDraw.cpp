// Drawing pictures of image lists and glyph strips with the engine's effects, a control's
// glyph in one call, and the form classes never skinned as top-level forms.
#include "skin/graphics/acGlyphDraw.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGlyphPixels.h"

namespace skin {

// Draws one picture from an image list or a glyph strip into a 32-bit bitmap or onto a canvas.
// DrawGlyph settles the state, the blend and the one-colour look, then hands engine lists to
// DrawListImage or DrawListImageOnDC, other lists to DrawPlainList, and strips to DrawStrip. An
// engine list keeps its density, state and glyph colour in its own fields, so these are set just
// before a picture is made and reset afterwards. Canvas targets mostly go through a work bitmap,
// because the pixel routines need memory they can address. The form class lookup at the end works
// only between its Init and Done calls.
int GetImageListCount(gui::TCustomImageList* list) {
  if (!list) return 0;
  if (auto* l = dynamic_cast<TacImageList*>(list)) return l->GetItemsCount();
  return list->Count();
}

// Character lists measure each item themselves. Other lists scale their nominal width from 96 dots
// per inch with whole-number division, so 16 at 120 gives 20 and 15 gives 18, the fraction being
// dropped.
int GetImageListWidth(gui::TCustomImageList* list, int index, int ppi) {
  if (!list) return 0;
  if (auto* c = dynamic_cast<TsCharImageList*>(list)) return c->ItemWidth(index, ppi);
  return ppi * list->Width() / 96;
}

int GetImageListHeight(gui::TCustomImageList* list, int index, int ppi) {
  if (!list) return 0;
  if (auto* c = dynamic_cast<TsCharImageList*>(list)) return c->ItemHeight(index, ppi);
  return ppi * list->Height() / 96;
}

void SetImageListPPI(gui::TCustomImageList* list, int ppi) {
  if (auto* a = dynamic_cast<TsAlphaImageList*>(list)) a->RenderPPI = ppi;
  if (auto* c = dynamic_cast<TsCharImageList*>(list); c && c->Scalable) c->RenderPPI = ppi;
}

void SetImageListState(gui::TCustomImageList* list, int state) {
  if (auto* c = dynamic_cast<TsCharImageList*>(list)) c->State = state;
}

void SetCharListColor(gui::TCustomImageList* list, gui::TColor color, int index, bool ignoreItemColor) {
  auto* c = dynamic_cast<TsCharImageList*>(list);
  if (!c) return;
  c->GlyphColor = color;
  // The item's own colour replaces the one just set. An index outside the list, or an item whose
  // colour is clNone, leaves the passed colour in force.
  if (!ignoreItemColor && index >= 0 && index < c->Items.Count() && c->Items.Items(index)->Color() != gui::clNone)
    c->GlyphColor = c->Items.Items(index)->Color();
}

// The list's own background is filled in first, then an engine list renders the item and
// DrawAlphaImage blends it in, while another list paints itself through a work bitmap. In that
// second case blend, monoColor and reflected have no effect. An early return leaves size
// unchanged, so callers should set it beforehand if they read it.
void DrawListImage(gui::TCustomImageList* list, gui::TBitmap& bmp, int x, int y, int index, int blend,
                   TColor monoColor, int state, int numGlyphs, bool reflected, int ppi, TPoint& size) {
  if (bmp.Width() <= 0 || !list || !list->HandleAllocated() || index < 0) return;
  const int w = GetImageListWidth(list, index, ppi), h = GetImageListHeight(list, index, ppi);
  const TacListImagePart part = ListImagePart(x, y, w, h, state, numGlyphs);
  size = part.Size;
  SetPixelFormat32(bmp);
  if (list->BkColor() != gui::clNone) {
    TBitmap32 px = Pixels32(bmp);
    FillBitmapRect(px, part.Target, gui::ColorToRGB(list->BkColor()), 255);
  }
  SetImageListPPI(list, ppi);
  if (auto* engine = dynamic_cast<TacImageList*>(list)) {
    const TColor textColor = bmp.Canvas().Font().Color();
    // A font size of 0 on the target canvas is a signal: the font colour is then used even when
    // the item has a colour of its own. DrawListImageOnDC relies on this.
    if (dynamic_cast<TsCharImageList*>(list))
      SetCharListColor(list, textColor, index, bmp.Canvas().Font().Size() == 0);
    else
      engine->GlyphColor = textColor;
    if (state > 0) SetImageListState(list, state);
    std::unique_ptr<gui::TBitmap> picture = engine->CreateItemBitmap(index, w, 0, h);
    // State and glyph colour live in the list, not in the picture, so they are put back at once,
    // before the next drawing from the same list can pick them up.
    if (state > 0) SetImageListState(list, 0);
    engine->GlyphColor = gui::clNone;
    if (picture) {
      TRect src = part.Source;
      // The rendered picture may be smaller than the measured size, so the source is cut to what
      // is really there.
      src.Right = std::min(src.Right, picture->Width());
      src.Bottom = std::min(src.Bottom, picture->Height());
      TBitmap32 dst = Pixels32(bmp);
      DrawAlphaImage(part.Target, src, dst, Pixels32(*picture), TacBackgroundCache(), false, monoColor, blend,
                     reflected);
    }
  } else {
    // The target's pixels are laid under the part to be shown, the list draws the whole image over
    // them, and only that part goes back. Transparent places therefore keep the target's
    // background, and neighbouring state pictures don't spill into it.
    auto work = CreateBitmap32(w, h);
    BitBlt(work->Canvas().Handle(), part.Source.Left, 0, part.Size.X, h, bmp.Canvas().Handle(), part.Target.Left,
           part.Target.Top, SRCCOPY);
    work->Canvas().Font().SetColor(bmp.Canvas().Font().Color());
    list->Draw(work->Canvas(), 0, 0, index, true);
    BitBlt(bmp.Canvas().Handle(), part.Target.Left, part.Target.Top, part.Size.X, h, work->Canvas().Handle(),
           part.Source.Left, 0, SRCCOPY);
    // GDI may still hold the copy in its batch; flushing finishes it before anyone reads the
    // bitmap's pixels directly.
    GdiFlush();
  }
  SetImageListPPI(list, 96);
}

// Copies the device context's present content into a work bitmap, lets DrawListImage blend over it
// and copies the result back. Without the first copy the blending would have no background to work
// on.
void DrawListImageOnDC(gui::TCustomImageList* list, HDC dc, int x, int y, int index, int blend, TColor monoColor,
                       int state, int numGlyphs, bool reflected, int ppi) {
  if (!list) return;
  const int w = GetImageListWidth(list, index, ppi);
  int h = GetImageListHeight(list, index, ppi);
  auto work = CreateBitmap32(w, h);
  if (auto* c = dynamic_cast<TsCharImageList*>(list)) {
    work->Canvas().Font().SetColor(c->GlyphColor);
    // GlyphColor has become the font colour above. The zero height makes DrawListImage see a font
    // size of 0, so it keeps that colour instead of choosing the item's again.
    if (index >= 0 && index < c->Items.Count() && c->Items.Items(index)->Color() != gui::clNone)
      work->Canvas().Font().SetHeight(0);
    if (reflected) {
      const double scaling = index >= 0 && index < c->Items.Count() ? c->Items.Items(index)->ScalingFactor() : 1.0;
      // A reflection needs room below the picture: half the scaled base height. A base height of
      // 32 with a factor of 1.5 adds 48 / 2 = 24 rows.
      h += RoundEven(scaling * GetImageListHeight(list, -1, ppi)) / 2;
    }
  } else if (reflected) {
    h += GetImageListHeight(list, -1, ppi) / 2;
  }
  if (work->Height() != h) work->SetSize(w, h);
  if (work->Empty()) return;
  BitBlt(work->Canvas().Handle(), 0, 0, w, h, dc, x, y, SRCCOPY);
  GdiFlush();
  TPoint size;
  DrawListImage(list, *work, 0, 0, index, blend, monoColor, state, numGlyphs, reflected, ppi, size);
  BitBlt(dc, x, y, w, h, work->Canvas().Handle(), 0, 0, SRCCOPY);
}

namespace {

// Stops at the first pixel with any alpha; a bitmap without pixels counts as all zero.
bool AllAlphaZero(const TBitmap32& px) {
  for (int y = 0; y < px.Height(); ++y)
    for (int x = 0; x < px.Width(); ++x)
      if (ChA(px.At(x, y)) != 0) return false;
  return true;
}

// Without a target bitmap the list draws itself, and only Enabled reaches it. Otherwise the image
// is fetched over a plain fill colour, and that colour then serves as the key the opaque copies
// take for transparent.
void DrawPlainList(const TacGlyphDrawParams& p, int state, bool discoloured) {
  gui::TCustomImageList* list = p.Images;
  if (!p.DstBitmap) {
    if (p.DstCanvas) list->Draw(*p.DstCanvas, p.Rect.Left, p.Rect.Top, p.ImageIndex, p.Enabled);
    return;
  }
  const TColor fill = list->BkColor() != gui::clNone ? list->BkColor() : clFuchsia;
  auto work = CreateBitmap32(GetImageListWidth(list, -1, p.PPI), GetImageListHeight(list, -1, p.PPI));
  {
    TBitmap32 px = Pixels32(*work);
    FillBitmapRect(px, px.Bounds(), gui::ColorToRGB(fill), 255);
  }
  // The earlier pixel view has gone out of scope by now; a new one is taken only after GetBitmap
  // and the format change, since either may replace the bitmap's memory.
  list->GetBitmap(p.ImageIndex, work.get());
  SetPixelFormat32(*work);
  TBitmap32 px = Pixels32(*work);
  TBitmap32 dst = Pixels32(*p.DstBitmap);
  const TColor fillRGB = gui::ColorToRGB(fill);
  if (p.Enabled) {
    // The top left pixel gives the colour to be left out of the greying. Pixels hold red and blue
    // the other way round from a TColor, hence the swap, and the mask drops the alpha.
    if (state == 0 && discoloured) GrayscaleBitmapExcept(px, TColor(SwapRB(px.At(0, 0)) & 0xFFFFFF));
    if (state != 0 || p.Blend < 1)
      CopyBitmapOpaque(dst, px, p.Rect.Left, p.Rect.Top, fillRGB);
    else
      BlendCopyBitmap(dst, p.Rect.Left, p.Rect.Top, px, px.Bounds(), uint8_t(std::clamp(p.Blend, 0, 255)),
                      0x00FF00FFu);
  } else {
    if (discoloured) GrayscaleBitmap(px);
    if (p.Options & goBlendDisabled)
      BlendCopyBitmap(dst, p.Rect.Left, p.Rect.Top, px, px.Bounds(), 127, 0x00FF00FFu);
    else
      CopyBitmapOpaque(dst, px, p.Rect.Left, p.Rect.Top, fillRGB);
  }
}

void DrawStrip(const TacGlyphDrawParams& p, int state, uint32_t mono, int stateBlend) {
  gui::TBitmap* glyph = p.Glyph;
  if (!glyph || glyph->Empty()) return;
  const TacListSettings settings = ListSettings();
  if (glyph->PixelFormat() == gui::pfDevice || !p.Enabled ||
      (glyph->PixelFormat() == gui::pf32bit && (!settings.HasManager || p.SkinIndex < 0 || settings.CheckEmptyAlpha))) {
    // These conversions change the caller's glyph itself. Its change handler is taken off
    // meanwhile, so that drawing does not set off a notification, and put back afterwards.
    rtl::TNotifyEvent saved = glyph->OnChange;
    glyph->OnChange = nullptr;
    glyph->SetHandleType(gui::bmDIB);
    // A 32-bit glyph with no alpha anywhere would blend to nothing. As a 24-bit bitmap it takes
    // the key colour road further down instead.
    if (glyph->PixelFormat() == gui::pf32bit && AllAlphaZero(Pixels32(*glyph))) glyph->SetPixelFormat(gui::pf24bit);
    glyph->OnChange = saved;
  }
  const int numGlyphs = std::max(1, p.NumGlyphs);
  if (glyph->PixelFormat() == gui::pf32bit) {
    // The frame width comes from the target rect, not from the strip. With a rect 16 wide, three
    // frames and state 5, the frame is 2 and the source runs from 32 to 48.
    const int cw = std::max(0, p.Rect.Width());
    const int frame = std::min(state, numGlyphs - 1);
    const TRect src{cw * frame, 0, cw * frame + cw, glyph->Height()};
    const TBitmap32 g = Pixels32(*glyph);
    if (p.DstBitmap) {
      TBitmap32 dst = Pixels32(*p.DstBitmap);
      DrawAlphaImage(p.Rect, src, dst, g, TacBackgroundCache(), false, TColor(mono), stateBlend, p.Reflected);
      return;
    }
    if (!p.DstCanvas) return;
    auto work = CreateBitmap32(p.Rect.Width(), p.Rect.Height());
    TBitmap32 w = Pixels32(*work);
    for (int y = 0; y < w.Height() && y < g.Height(); ++y)
      for (int x = 0; x < w.Width() && src.Left + x < g.Width(); ++x) w.At(x, y) = g.At(src.Left + x, y);
    const int c = !p.Enabled && (p.Options & goBlendDisabled) ? std::max(50, p.Blend) : p.Blend;
    if (state == 0 && c != 0)
      for (int y = 0; y < w.Height(); ++y)
        for (int x = 0; x < w.Width(); ++x) {
          TPixel& px = w.At(x, y);
          px = (px & 0xFFFFFFu) | (uint32_t(ChA(px) * c / 100) << 24);
        }
    if ((!p.Enabled && (p.Options & goGrayDisabled)) || (state == 0 && p.Discoloured)) GrayscaleBitmap(w);
    DrawAlphaBitmapOnCanvas(*p.DstCanvas, *work, p.Rect, p.Reflected);
    return;
  }
  // Other formats: a frame of the strip with its key colour. Pressed draws the third
  // frame, hot the second.
  const int mode = p.Down ? 2 : std::min(state, 2);
  // Format change and recolouring are done on a copy, so the control's glyph keeps its format and
  // colours for the next drawing.
  gui::TBitmap copy;
  copy.Assign(glyph);
  SetPixelFormat32(copy);
  TBitmap32 g = Pixels32(copy);
  // The discoloured look of a keyed strip: the copy's frames in the one colour.
  if (mono != gui::clNone) DiscolourGlyphStrip(g, numGlyphs, TColor(mono));
  if (p.DstBitmap) {
    TBitmap32 dst = Pixels32(*p.DstBitmap);
    DrawGlyphFrame(g, dst, p.Rect, numGlyphs, p.Enabled, mode, uint8_t(std::clamp(p.Blend, 0, 255)), 0, p.Reflected,
                   settings.StdGlyphsOrder);
  } else if (p.DstCanvas) {
    auto work = CreateBitmap32(p.Rect.Width(), p.Rect.Height());
    // The canvas content goes in first, so that the parts of the frame not drawn show what was
    // there before.
    BitBlt(work->Canvas().Handle(), 0, 0, work->Width(), work->Height(), p.DstCanvas->Handle(), p.Rect.Left,
           p.Rect.Top, SRCCOPY);
    GdiFlush();
    TBitmap32 w = Pixels32(*work);
    DrawGlyphFrame(g, w, {0, 0, work->Width(), work->Height()}, numGlyphs, p.Enabled, mode,
                   uint8_t(std::clamp(p.Blend, 0, 255)), 0, p.Reflected, settings.StdGlyphsOrder);
    BitBlt(p.DstCanvas->Handle(), p.Rect.Left, p.Rect.Top, work->Width(), work->Height(), work->Canvas().Handle(), 0,
           0, SRCCOPY);
  }
}

}  // namespace

void DrawGlyph(const TacGlyphDrawParams& params) {
  const TacGlyphDrawParams& p = params;
  const uint32_t mono = p.Discoloured ? ColorToSkinRGB(uint32_t(p.DiscolourColor), ListSettings().Colors) : gui::clNone;
  int state = p.CurrentState;
  // The remapped state feeds everything below, including the test for state 0 that decides whether
  // Blend applies.
  if (ListSettings().HasManager && ListSettings().StdGlyphsOrder)
    state = StdGlyphsOrderState(state, p.Enabled, p.NumGlyphs);
  const int disabledBlend = !p.Enabled && (p.Options & goBlendDisabled) ? 50 : 0;
  const int stateBlend = state == 0 ? p.Blend : 0;
  // A valid list image wins over the strip; an index outside the list falls through to DrawStrip.
  if (p.Images && p.ImageIndex >= 0 && p.ImageIndex < GetImageListCount(p.Images)) {
    if (dynamic_cast<TacImageList*>(p.Images)) {
      // The stronger transparency wins and the two don't add up: Blend 30 on a disabled glyph with
      // goBlendDisabled gives 50, Blend 70 stays 70.
      const int blend = std::max(stateBlend, disabledBlend);
      const int drawState = (p.Down ? 1 : 0) + state;
      if (p.DstBitmap) {
        TPoint size;
        DrawListImage(p.Images, *p.DstBitmap, p.Rect.Left, p.Rect.Top, p.ImageIndex, blend, TColor(mono), drawState,
                      p.NumGlyphs, p.Reflected, p.PPI, size);
      } else if (p.DstCanvas) {
        // The colour is settled here, from the real canvas font, because DrawListImageOnDC draws
        // on a work bitmap with a font of its own and takes the colour from the list. It is
        // cleared again after the drawing.
        SetCharListColor(p.Images, TColor(ColorToSkinRGB(uint32_t(p.DstCanvas->Font().Color()), ListSettings().Colors)),
                         p.ImageIndex, p.DstCanvas->Font().Size() == 0);
        DrawListImageOnDC(p.Images, p.DstCanvas->Handle(), p.Rect.Left, p.Rect.Top, p.ImageIndex, blend, TColor(mono),
                          drawState, p.NumGlyphs, p.Reflected, p.PPI);
        SetCharListColor(p.Images, gui::clNone, p.ImageIndex, true);
      }
    } else {
      DrawPlainList(p, state, p.Discoloured);
    }
    return;
  }
  DrawStrip(p, state, mono, stateBlend);
}

namespace {
// Owned by the Init and Done pair below; null means not started.
std::vector<std::string>* g_excluded = nullptr;
}

// Before start-up and after shut-down every name counts as not excluded. The binary search needs
// the list sorted in the same order as this comparison.
bool IsExcludedFormClass(std::string_view className) {
  if (!g_excluded) return false;
  return std::binary_search(g_excluded->begin(), g_excluded->end(), className,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

// A second call keeps the existing list. The sort is required by the lookup, so names may be added
// above in any order.
void InitNeverSkinnedForms() {
  if (g_excluded) return;
  g_excluded = new std::vector<std::string>{"TApplication",          "TfcPopup",
                                            "TcxComboBoxPopupWindow", "TcxCustomPopupWindow",
                                            "TdxPopupEditForm",       "TcxDateEditPopupWindow",
                                            "TcxGridFilterPopup"};
  std::sort(g_excluded->begin(), g_excluded->end());
}

// Clearing the pointer makes later lookups answer false instead of reading freed memory, and lets
// Init build the list again.
void DoneNeverSkinnedForms() {
  delete g_excluded;
  g_excluded = nullptr;
}

}  // namespace skin
