// The track-bar hook: section, channel, ticks and thumb painted from the skin.
#include "skin/hooks/acTrackWnd.h"

#include "skin/core/sMessages.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acResample.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {
namespace {

// One frame of an element.
POINT ElementSize(const TsMaskData& e) {
  return {(e.SrcRect.Right - e.SrcRect.Left) / std::max<int>(1, e.FrameCount),
          (e.SrcRect.Bottom - e.SrcRect.Top) / (e.MaskBlocks + 1)};
}

}  // namespace

void TacTrackWnd::Install(HWND wnd, const std::string& section) {
  Attach(wnd, section);
  if (TsCommonData* d = SkinData()) d->UpdateSkinIndex(true);
  ownThumb_ = int(SendMessageW(wnd, TBM_GETTHUMBLENGTH, 0, 0));
  ownFixed_ = (GetWindowLongW(wnd, GWL_STYLE) & TBS_FIXEDLENGTH) != 0;
  AfterCreation();
  FitThumbToScale();
}

bool TacTrackWnd::HandleSkinCommand(gui::TMessage& m) {
  if (m.WParamHi() != AC_SETSCALE) return false;
  if (!ProcessSkinCommand(m, SkinData())) CallOldWndProc(m);
  FitThumbToScale();
  return true;
}

void TacTrackWnd::RestoreOriginalLook() {
  TacMainWnd::RestoreOriginalLook();
  if (ownThumb_ > 0 && Wnd() && IsWindow(Wnd())) SetThumbLength(ownThumb_, ownFixed_);
}

void TacTrackWnd::FitThumbToScale() {
  if (fitting_ || ownThumb_ <= 0 || !Wnd() || !IsWindow(Wnd())) return;
  TsCommonData* d = SkinData();
  // The density the skin's thumb is drawn at, whichever way the window came to it.
  const TacSkinData* skin = d && d->IsSkinned(false) ? d->GetScaledSkin() : nullptr;
  const int ppi = skin && skin->PPI > 0 ? skin->PPI : 96;
  if (ppi == 96)
    SetThumbLength(ownThumb_, ownFixed_);
  else
    SetThumbLength(MulDiv(ownThumb_, ppi, 96), true);
}

void TacTrackWnd::SetThumbLength(int length, bool fixed) {
  const LONG style = GetWindowLongW(Wnd(), GWL_STYLE);
  const bool hadFixed = (style & TBS_FIXEDLENGTH) != 0;
  const int now = int(SendMessageW(Wnd(), TBM_GETTHUMBLENGTH, 0, 0));
  if (now == length && hadFixed == fixed) return;
  // The control takes a length only while its style fixes it.
  if (!hadFixed) SetWindowLongW(Wnd(), GWL_STYLE, style | TBS_FIXEDLENGTH);
  if (now != length) {
    SendMessageW(Wnd(), TBM_SETTHUMBLENGTH, WPARAM(length), 0);
    // The system keeps the thumb's place of the old length until it lays the bar out at
    // its next size: it is laid out now, or the skin would paint (and the mouse find) the
    // old thumb.
    RECT cr;
    GetClientRect(Wnd(), &cr);
    fitting_ = true;
    SendMessageW(Wnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(cr.right, cr.bottom));
    fitting_ = false;
  }
  if (!fixed) SetWindowLongW(Wnd(), GWL_STYLE, style & ~TBS_FIXEDLENGTH);
  InvalidateRect(Wnd(), nullptr, FALSE);
}

bool TacTrackWnd::Vertical() const { return (GetWindowLongW(Wnd(), GWL_STYLE) & TBS_VERT) != 0; }

TBarRect TacTrackWnd::ChannelRect() const {
  RECT r{};
  SendMessageW(Wnd(), TBM_GETCHANNELRECT, 0, LPARAM(&r));
  // Windows reports a vertical bar's channel lying down (Wine upright): stand it up.
  if (Vertical() && r.right - r.left > r.bottom - r.top) return {r.top, r.left, r.bottom, r.right};
  return Turned({r.left, r.top, r.right, r.bottom});
}

TBarRect TacTrackWnd::ThumbRect() const {
  RECT r{};
  SendMessageW(Wnd(), TBM_GETTHUMBRECT, 0, LPARAM(&r));
  return Turned({r.left, r.top, r.right, r.bottom});
}

bool TacTrackWnd::FromTheRight() const { return !Vertical() && RunsFromTheRight(Wnd()); }

TBarRect TacTrackWnd::Turned(const TBarRect& r) const {
  if (!FromTheRight()) return r;
  RECT c;
  GetClientRect(Wnd(), &c);
  return {c.right - r.Right, r.Top, c.right - r.Left, r.Bottom};
}

void TacTrackWnd::TurnMousePoint(gui::TMessage& m) const {
  if (!FromTheRight()) return;
  RECT c;
  GetClientRect(Wnd(), &c);
  m.LParam = MAKELPARAM(c.right - 1 - GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TacTrackWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  if (!d) return;
  // Whatever way the picture is asked for (a paint, a print for an animation), the thumb
  // it shows is the one the control hit-tests: the system may have laid its thumb out
  // anew at 96 since (a new range or size).
  FitThumbToScale();
  const TWndBounds b = GetWndBounds(Wnd());
  if (b.WndSize.x <= 0 || b.WndSize.y <= 0) return;
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  TacBackgroundCache bg;
  GetWndParentBackground(Wnd(), bg);
  PaintControlSection(*d, bg, pressed_ ? 1 : 0, gui::TRect(0, 0, b.WndSize.x, b.WndSize.y),
                      gui::TPoint(b.WndPos.x, b.WndPos.y), *d->FCache);
  const TacSkinData* data = d->GetScaledSkin();
  if (!data || data->TrackBarElems[Vertical() ? 0 : 1].Section < 0) return;
  PaintChannel();
  PaintThumb();
  if (!IsWindowEnabled(Wnd())) {
    bg.X += b.WndPos.x;
    bg.Y += b.WndPos.y;
    ApplyDisabledLook(*d->FCache, bg);
  }
  d->MarkCacheValid();
}

void TacTrackWnd::PaintChannel() {
  TsCommonData* d = SkinData();
  const TacSkinData* data = d->GetScaledSkin();
  const TrackBarElemData& t = data->TrackBarElems[Vertical() ? 0 : 1];
  TSkinOnBitmap skin(*d, *d->FCache);
  if (skin.Source.ValidElement(t.ChannelMask)) {
    const TsMaskData& e = data->Masks[size_t(t.ChannelMask)];
    const POINT size = ElementSize(e);
    const TBarRect k = TrackChannelRect(ChannelRect(), Vertical(), size.x, size.y);
    TBitmap32 px = Pixels32(*d->FCache);
    TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
    // The channel's picture takes in its last column too: turned, it reaches one column
    // further left.
    const int turned = FromTheRight() ? 1 : 0;
    DrawSkinMask(px, TRect(k.Left - turned, k.Top, k.Right + 1 - turned, k.Bottom + 1), self, e, skin.Source.Master,
                 d->CurrentState(), true);
  }
  PaintTicks();
}

void TacTrackWnd::PaintTicks() {
  const LONG style = GetWindowLongW(Wnd(), GWL_STYLE);
  if (style & TBS_NOTICKS) return;
  TsCommonData* d = SkinData();
  const TacSkinData* data = d->GetScaledSkin();
  const bool vertical = Vertical();
  GdiFlush();
  const TBarRect k = ChannelRect(), thumb = ThumbRect();
  const int count = int(SendMessageW(Wnd(), TBM_GETNUMTICS, 0, 0));
  // The marks at the skin's density, whichever way the window came to it.
  const int ppi = data->PPI > 0 ? data->PPI : 96;
  const int length = TrackScaled(kTrackTickLength, ppi);
  RECT c;
  GetClientRect(Wnd(), &c);
  const std::vector<TTickMark> marks =
      TrackTickMarks(TrackTickPositions(count, k, thumb, vertical), k, thumb, vertical,
                     TrackTickSide(uint32_t(style)), ppi, vertical ? c.right : c.bottom);
  const TrackBarElemData& t = data->TrackBarElems[vertical ? 0 : 1];
  TSkinOnBitmap skin(*d, *d->FCache);
  TBitmap32 px = Pixels32(*d->FCache);
  TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
  HDC dc = d->FCache->Canvas().Handle();
  for (const TTickMark& m : marks) {
    if (skin.Source.ValidElement(t.TickMask)) {
      const TsMaskData& e = data->Masks[size_t(t.TickMask)];
      const POINT size = ElementSize(e);
      const TTickMark at = TrackTickImageCorner(m, vertical, FromTheRight(), size.x, size.y);
      DrawMaskGlyph(px, TPoint(at.X, at.Y), pressed_ ? 1 : 0, 1, e, skin.Source.Master, self);
      continue;
    }
    // An etched mark: the shadow line and a white one beside it.
    const gui::TRect shadow = vertical ? gui::TRect(m.X, m.Y, m.X + length, m.Y + 1)
                                       : gui::TRect(m.X, m.Y, m.X + 1, m.Y + length);
    const gui::TRect light = vertical ? gui::TRect(m.X, m.Y + 1, m.X + length, m.Y + 2)
                                      : gui::TRect(m.X + 1, m.Y, m.X + 2, m.Y + length);
    FillRectOnDC(dc, shadow, TColor(GetSysColor(COLOR_BTNSHADOW)));
    FillRectOnDC(dc, light, TColor(0xFFFFFF));
  }
}

void TacTrackWnd::PaintThumb() {
  TsCommonData* d = SkinData();
  const TacSkinData* data = d->GetScaledSkin();
  const bool vertical = Vertical();
  const TrackBarElemData& t = data->TrackBarElems[vertical ? 0 : 1];
  TSkinOnBitmap skin(*d, *d->FCache);
  if (!skin.Source.ValidElement(t.SliderMask)) return;
  const TsMaskData& e = data->Masks[size_t(t.SliderMask)];
  const POINT size = ElementSize(e);
  const TBarRect r = ThumbRect();
  const int tw = r.Right - r.Left, th = r.Bottom - r.Top;
  if (tw <= 0 || th <= 0 || size.x <= 0 || size.y <= 0) return;
  const bool mirrored = TrackTickSide(uint32_t(GetWindowLongW(Wnd(), GWL_STYLE))) == 1;
  const bool scaled = TrackThumbScaled(r, vertical, size.x, size.y);
  GdiFlush();
  TBitmap32 px = Pixels32(*d->FCache);
  if (!scaled && !mirrored) {
    // A bar read from the right shows its thumb's picture turned too: drawn over the place
    // turned, which is then turned back.
    const bool turned = FromTheRight();
    const auto turn = [&] {
      for (int y = std::max(0, int(r.Top)); y < std::min(px.Height(), int(r.Bottom)); ++y)
        std::reverse(px.Row(y) + std::max(0, int(r.Left)), px.Row(y) + std::min(px.Width(), int(r.Right)));
    };
    if (turned) turn();
    TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
    DrawMaskGlyph(px, TPoint(r.Left + (tw - size.x) / 2, r.Top + (th - size.y) / 2), pressed_ ? 1 : 0, 1, e,
                  skin.Source.Master, self);
    if (turned) turn();
    return;
  }
  // The thumb drawn on a piece of its own: turned for ticks on top (left) so that it points
  // at them, turned for a bar read from the right, and brought to the thumb's size.
  TBitmap32 under(tw, th);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      if (px.Inside(r.Left + x, r.Top + y)) under.At(x, y) = px.At(r.Left + x, r.Top + y);
  TBitmap32 work(size.x, size.y);
  ResampleBitmap(under, work, size.x, size.y, 6);
  const bool turned = FromTheRight();
  if (mirrored) MirrorBitmap32(work, vertical);
  if (turned) MirrorBitmap32(work, true);
  TacBackgroundCache self = MakeBackgroundCache(&work, 0, 0);
  DrawMaskGlyph(work, TPoint(0, 0), pressed_ ? 1 : 0, 1, e, skin.Source.Master, self);
  if (turned) MirrorBitmap32(work, true);
  if (mirrored) MirrorBitmap32(work, vertical);
  TBitmap32 back(tw, th);
  ResampleBitmap(work, back, tw, th, 6);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      if (px.Inside(r.Left + x, r.Top + y)) px.At(r.Left + x, r.Top + y) = back.At(x, y);
}

void TacTrackWnd::Paint(gui::TMessage& m) {
  PAINTSTRUCT ps;
  BeginPaint(Wnd(), &ps);
  TsCommonData* d = SkinData();
  if (d && !d->IsUpdating(false)) SendMessageW(GetParent(Wnd()), SM_ALPHACMD, MakeSkinCommand(AC_BEFORESCROLL_PAINT), 0);
  if (d && !d->IsUpdating(false) && (IsWindowVisible(Wnd()) || m.WParam)) {
    HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : GetDC(Wnd());
    PrepareCache();
    if (!d->CacheEmpty())
      BitBlt(dc, 0, 0, d->FCache->Width(), d->FCache->Height(), d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
    if (!m.WParam) ReleaseDC(Wnd(), dc);
  }
  EndPaint(Wnd(), &ps);
  m.Result = 0;
}

void TacTrackWnd::HandleMessage(gui::TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      Paint(m);
      return;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      m.Result = 1;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      TurnMousePoint(m);
      CallOldWndProc(m);
      return;
    case WM_LBUTTONUP:
      pressed_ = false;
      TurnMousePoint(m);
      CallOldWndProc(m);
      return;
    case WM_MOUSEMOVE:
      TurnMousePoint(m);
      CallOldWndProc(m);
      return;
    case WM_SIZE:
      // Channel, ticks and thumb all move with the size: the whole bar is painted anew,
      // not only the part the size uncovered.
      CallOldWndProc(m);
      FitThumbToScale();
      InvalidateRect(Wnd(), nullptr, FALSE);
      return;
    default:
      CallOldWndProc(m);
  }
}

}  // namespace skin
