// The gauge painted from the skin's gauge and progress sections.
#include "skin/hooks/acGaugeHandler.h"

#include <algorithm>

#include "gui/Gauges.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

// Builds the gauge's picture in the cache bitmap in layers: the face section over the parent's
// background, the progress section over the filled share, then the percentage. Each layer draws on
// the one before, so the order matters. The cache is marked valid only at the very end; the early
// returns leave without marking it.
void TacGaugeHandler::PrepareCache() {
  auto* gauge = dynamic_cast<gui::TGauge*>(Button());
  TsCommonData& d = SkinState();
  TsSkinManager* m = Manager();
  TacSkinData* data = d.GetScaledSkin();
  if (!gauge || !m || !data) return;
  const int w = std::max(0, gauge->Width()), h = std::max(0, gauge->Height());
  EnsureCache(d, w, h);
  TacBackgroundCache bg;
  gui::TPoint offset;
  if (!ParentBackground(bg, offset)) return;
  const gui::TRect all{0, 0, w, h};
  PaintControlSection(d, bg, 0, all, offset, *d.FCache);

  // The done part inside the face's border, from the gauge's minimum: at the left, or at
  // the bottom of a vertical gauge.
  const bool vertical = gauge->Kind == gui::TGaugeKind::gkVerticalBar;
  int progress = m->GetSkinIndex(vertical ? "PROGRESSV" : "PROGRESSH");
  if (progress < 0) progress = m->GetSkinIndex("SELECTION");
  const int border = m->GetMaskIndex(d.FSkinIndex, "BORDERSMASK", data);
  gui::TRect in = all;
  // Without a border mask the inner area stays the whole gauge.
  if (border >= 0 && border < int(data->Masks.size())) {
    const TsMaskData& e = data->Masks[size_t(border)];
    in = {e.BorderLeft, e.BorderTop, w - e.BorderRight, h - e.BorderBottom};
  }
  // At least 1, so that an empty range does not divide by zero below.
  const int64_t span = std::max(1, gauge->MaxValue() - gauge->MinValue());
  const int64_t done = gauge->Progress() - gauge->MinValue();
  gui::TRect filled = in, rest = in;
  if (vertical) {
    filled.Top = in.Bottom - int(int64_t(in.Bottom - in.Top) * done / span);
    rest.Bottom = filled.Top;
  } else {
    // With an inner area from 2 to 102, a range of 0 to 200 and progress 50, this gives 2 + 100 *
    // 50 / 200 = 27; the rest runs from 27 to 102.
    filled.Right = in.Left + int(int64_t(in.Right - in.Left) * done / span);
    rest.Left = filled.Right;
  }
  // GDI may still hold batched drawing, which must reach the bitmap before its pixels are accessed
  // directly.
  GdiFlush();
  TSkinOnBitmap skin(d, *d.FCache);
  if (filled.Right > filled.Left && filled.Bottom > filled.Top && skin.Source.ValidSection(progress)) {
    TBitmap32 into = Pixels32(*d.FCache);
    // A copy of the painted face serves as the background, so the section does not read pixels it
    // is already overwriting.
    TBitmap32 under = into.Clone();
    PaintSkinSection(skin.Source, progress, MakeBackgroundCache(&under, 0, 0), 0, filled, {filled.Left, filled.Top},
                     into);
  }

  // The percentage across both parts, each part's share in that part's font colour.
  if (gauge->ShowText()) {
    gui::TCanvas& canvas = d.FCache->Canvas();
    canvas.Font().Assign(&gauge->Font());
    HDC dc = canvas.Handle();
    HGDIOBJ old = SelectObject(dc, canvas.Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = rtl::W(std::to_string(gauge->PercentDone()) + "%");
    const std::pair<gui::TRect, int> parts[] = {{filled, progress}, {rest, d.FSkinIndex}};
    for (const auto& [clip, section] : parts) {
      if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) continue;
      // Restoring after each part drops its clip; otherwise the second clip would intersect the
      // first and leave nothing.
      const int saved = SaveDC(dc);
      IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
      SetTextColor(dc, GetSkinFontColor(gauge, section, m, 0, &d) & 0xFFFFFF);
      // Both passes centre the text in the same full inner area, so the two halves of a split
      // digit meet.
      RECT tr{in.Left, in.Top, in.Right, in.Bottom};
      DrawTextW(dc, text.c_str(), -1, &tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      RestoreDC(dc, saved);
    }
    SelectObject(dc, old);
  }
  d.MarkCacheValid();
}

}  // namespace skin
