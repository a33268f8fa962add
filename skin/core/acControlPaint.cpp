// Painting a control's skin state into its cached image: the section's background or the
// whole section, the control's colour effects, and its caption in its state's colours.
#include "skin/core/acControlPaint.h"

#include <algorithm>

#include "gui/Forms.h"
#include "rtl/Utf.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGradientGdi.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"
#include "skin/graphics/acTextPixels.h"

namespace skin {

namespace {

// Right and Bottom are exclusive: for a 10 by 10 bitmap {0, 0, 10, 10} passes and {0, 0, 11, 10}
// fails.
bool Inside(const gui::TRect& r, const gui::TBitmap& bmp) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= bmp.Width() && r.Bottom <= bmp.Height();
}

// The passes run in a fixed order, tone, hue, saturation, each over the result of the one before.
// clNone or a zero leaves its pass out. Hue comes from the control, while tone and saturation are
// the caller's, since ApplyColorEffects adjusts both first.
void ColorEffects(gui::TBitmap& bmp, TsCommonData& d, uint32_t tone, int saturation) {
  TBitmap32 px = Pixels32(bmp);
  if (!px.HasRows()) return;
  if (tone != clNone) ForEachPixel(px, TonePixelProc, int(ColorToSkinRGB(tone, d.GetSkinManager())), clFuchsia);
  if (d.FHueOffset != 0) ForEachPixel(px, HuePixelProc, d.FHueOffset, clFuchsia);
  if (saturation != 0) ForEachPixel(px, SaturationPixelProc, saturation, clFuchsia);
}

}  // namespace

// Source points at this object's own Master and Fills, so it must not outlive the object, and a
// copy's Source would still point into the original. Without a manager or a master picture with
// rows, Source.Master is null.
TSkinOnBitmap::TSkinOnBitmap(TsSkinManager* manager, TacSkinData* data, gui::TBitmap& bmp)
    : Fills(bmp.Canvas().Handle()) {
  if (manager && manager->MasterBitmap()) Master = Pixels32(*manager->MasterBitmap());
  Source.Data = data;
  Source.Master = Master.HasRows() ? &Master : nullptr;
  Source.Fills = &Fills;
}

TSkinOnBitmap::TSkinOnBitmap(TsCommonData& d, gui::TBitmap& bmp)
    : TSkinOnBitmap(d.GetSkinManager(), d.GetScaledSkin(), bmp) {}

void PaintControlBackground(TsCommonData& d, const TacBackgroundCache& cache, int state, gui::TBitmap& bmp,
                            gui::TPoint offset, const gui::TRect& r) {
  if (!d.IsSkinned(false)) return;
  uint32_t custom = clFuchsia;
  // A control in its own colour, or a form's provider in the form's.
  gui::TControl* colored = d.FControl ? d.FControl : static_cast<gui::TControl*>(d.ProviderForm());
  // Left at clFuchsia, the argument means "no colour of its own", and the section keeps the skin's
  // colours.
  if (d.FCustomColor && colored) custom = ColorToSkinRGB(uint32_t(colored->Color()), d.GetSkinManager());
  TSkinOnBitmap skin(d.GetSkinManager(), d.GetScaledSkin(), bmp);
  TBitmap32 px = Pixels32(bmp);
  PaintSkinSectionBackground(skin.Source, d.FSkinIndex, cache, state, r, offset, px, -1, -1, custom);
}

void PaintControlSection(TsCommonData& d, const TacBackgroundCache& cache, int state, const gui::TRect& r,
                         gui::TPoint offset, gui::TBitmap& bmp, bool maskUsesCache) {
  // These checks come first because everything below indexes the skin's sections by FSkinIndex and
  // writes into the bitmap's pixels.
  if (!d.GetSkinManager() || bmp.Empty() || !d.IsSkinned(false) || !Inside(r, bmp)) return;
  PaintControlBackground(d, cache, state, bmp, offset, r);
  TSkinOnBitmap skin(d.GetSkinManager(), d.GetScaledSkin(), bmp);
  TBitmap32 px = Pixels32(bmp);
  PaintSectionCorners(skin.Source, d.FSkinIndex, state, r, px);
  const TacSkinData& data = *skin.Source.Data;
  const TsGeneralData& sec = data.Sections[size_t(d.FSkinIndex)];
  const int st = LimitState(state, sec.States);
  // Effects run for an opaque state or once a border was drawn. A state with some transparency and
  // no border leaves the bitmap's colours alone.
  bool effects = sec.StateParams[size_t(st)].Transparency == 0;
  if (skin.Source.ValidElement(sec.BorderIndex)) {
    const TsMaskData& m = data.Masks[size_t(sec.BorderIndex)];
    // The requested state is tested here, not the limited one: a request for state 2 that
    // LimitState brings down to 0 still gets its border.
    if (!(state == 0 && (m.PaintFlags & 4))) {
      // DrawSkinMask takes no offset, so the offset goes into a copy of the cache: X 4 with offset
      // 10 becomes 14.
      TacBackgroundCache moved = cache;
      moved.X += offset.X;
      moved.Y += offset.Y;
      DrawSkinMask(px, r, moved, m, skin.Source.Master, st, maskUsesCache);
      effects = true;
    }
  }
  if (effects) ColorEffects(bmp, d, d.FColorTone, d.FSaturation);
}

void ApplyColorEffects(gui::TBitmap& bmp, TsCommonData& d, uint32_t tone, int state) {
  uint32_t t = d.FColorTone;
  // For these two kinds a tone of 0 counts as none, just like clNone; for other kinds the
  // parameter is ignored.
  if (d.FControlKind == 93 || d.FControlKind == 94) t = (tone == clNone || tone == 0) ? clNone : tone;
  // Percent is scaled to 255 and cut off there: 50 gives 127, 200 would give 510 and becomes 255.
  ColorEffects(bmp, d, t, std::clamp(d.FSaturation * 255 / 100, -255, 255));
  // FillTransparentCorners is told the control but not the bitmap, so it runs only when the bitmap
  // is the control's own cache.
  if (&bmp == d.FCache.get())
    FillTransparentCorners(d, state, acTopLeft | acBottomLeft | acTopRight | acBottomRight);
}

namespace {

int32_t WebButtonIndex(const TacSkinData& sd) {
  // The name's position is looked up once; the section index at that position differs by skin and
  // is read on each call.
  static const size_t at = size_t(
      std::find(StandardSectionNames.begin(), StandardSectionNames.end(), "WEBBUTTON") - StandardSectionNames.begin());
  return at < sd.StandardSections.size() ? sd.StandardSections[at] : -1;
}

}  // namespace

void WriteControlText(gui::TCanvas& canvas, std::string_view text, bool enabled, const gui::TRect& r, UINT format,
                      TsCommonData* d, int state, bool allowGlow) {
  // A web button's caption is underlined while hot or pressed, as a link is.
  if (state != 0 && d && d->IsSkinned(false))
    if (const TacSkinData* sd = d->GetScaledSkin(); sd && d->FSkinIndex >= 0 && d->FSkinIndex == WebButtonIndex(*sd))
      canvas.Font().SetStyle(canvas.Font().Style() | gui::fsUnderline);
  // This must follow the underline change and precede SaveDC: DrawTextW below uses the raw DC and
  // whatever font is selected there.
  canvas.TextWidth(std::string());  // the canvas font into its DC
  HDC dc = canvas.Handle();
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  const std::wstring w = rtl::W(text);
  auto draw = [&](gui::TRect at, uint32_t color) {
    SetTextColor(dc, ColorToRGB(color) & 0xFFFFFF);
    RECT rc{at.Left, at.Top, at.Right, at.Bottom};
    DrawTextW(dc, w.c_str(), int(w.size()), &rc, format);
  };
  // Disabled text is a light copy one pixel right and down with the shadow colour over it, so the
  // order matters. The font colour is read when the lambda runs, so a colour set just before the
  // call counts.
  auto plain = [&] {
    if (!enabled) {
      draw(r.Offset(1, 1), 0xFF000014);  // clBtnHighlight
      draw(r, 0xFF000010);               // clBtnShadow
    } else {
      draw(r, uint32_t(canvas.Font().Color()));
    }
  };
  if (!d || !d->IsSkinned(false) || d->FCustomFont) {
    plain();
    RestoreDC(dc, saved);
    return;
  }
  TacSkinData* data = d->GetScaledSkin();
  int index = d->FSkinIndex;
  gui::TControl* c = d->FControl;
  // A control in one of the first ten standard sections may take its font from another section,
  // depending on its state. The range needs at least ten entries.
  if (c && c->Parent() &&
      std::find(data->StandardSections.begin(), data->StandardSections.begin() + 10, index) !=
          data->StandardSections.begin() + 10)
    index = GetFontSourceIndex(c, index, d->GetSkinManager(), state);
  if (index < 0 && c && c->Parent()) {
    canvas.Font().SetColor(c->Parent()->Font().Color());
    plain();
    RestoreDC(dc, saved);
    return;
  }
  if (index < 0 || size_t(index) >= data->Sections.size()) {
    draw(r, uint32_t(canvas.Font().Color()));
    RestoreDC(dc, saved);
    return;
  }
  const TsGenState& st = data->Sections[size_t(index)].StateParams[size_t(std::clamp(state, 0, 2))];
  auto effect = [&](uint32_t color) { return ApplyColorEffectsToColor(color, d->FColorTone, d->FHueOffset, d->FSaturation); };
  // The glow goes into the control's cache whatever canvas was passed, and before the text so that
  // the letters lie on top.
  if (allowGlow && d->FCache && st.GlowSize != 0) {
    // The glow stays inside the text's rectangle: what lies around it is put back.
    TBitmap32 px = Pixels32(*d->FCache);
    const TBitmap32 before = px.Clone();
    TacGlowMask mask;
    DrawTextGlow(*d->FCache, text, r, format, 15, st.GlowSize, effect(st.GlowColor), mask);
    for (int y = 0; y < px.Height(); ++y)
      for (int x = 0; x < px.Width(); ++x)
        if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) px.At(x, y) = before.At(x, y);
  }
  if (!enabled) {
    TsSkinManager* m = d->GetSkinManager();
    draw(r, effect(MixColors(st.FontColor, m ? m->GetGlobalColor() : 0, 100)));
  } else {
    // Each contour is the whole caption shifted by one pixel, the left one from Left 10 to 9; -1
    // means none. The caption itself comes last and covers their overlap.
    const int32_t contours[4] = {st.ContourLeft, st.ContourTop, st.ContourRight, st.ContourBottom};
    const gui::TPoint moves[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int i = 0; i < 4; ++i)
      if (contours[i] != -1) draw(r.Offset(moves[i].X, moves[i].Y), effect(uint32_t(contours[i])));
    draw(r, effect(st.FontColor));
  }
  RestoreDC(dc, saved);
}

}  // namespace skin
