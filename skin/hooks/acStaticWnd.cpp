// The hooks of native statics: icon and bitmap statics, links, edges, and text statics
// over the parent's skinned background.
#include "skin/hooks/acStaticWnd.h"

#include <algorithm>
#include <vector>

#include "gui/ExtCtrls.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acHookLayout.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

// The measuring borrows the cache's canvas, because the skin's font is chosen there and not on the
// window. Both sides are set as soon as one is too small: a window of 80 by 13 whose text measures
// 75 by 26 becomes 75 by 26, so it also loses 5 pixels of width.
void TacStaticWnd::AfterCreation() {
  AfterCreationIn("TRANSPARENT");
  TsCommonData* d = SkinData();
  if (!d) return;
  const std::string text = rtl::U8(WndText());
  if (!GrowsForText() || text.empty() || !HookPaints(d)) return;
  const TWndBounds b = GetWndBounds(Wnd());
  // At least one pixel each way, so that a window of zero size still has a bitmap whose canvas can
  // carry the font.
  EnsureCache(*d, std::max<LONG>(b.WndSize.x, 1), std::max<LONG>(b.WndSize.y, 1));
  PrepareCacheFont(*d, Wnd());
  HDC dc = d->FCache->Canvas().Handle();
  SelectObject(dc, d->FCache->Canvas().Font().Handle());
  // The window's width goes in as the width at which words break; the height starts at 0 and is
  // filled in by the measuring.
  TRect r{0, 0, b.WndSize.x, 0};
  DrawTextOnDC(dc, text, r, DT_CALCRECT | DT_WORDBREAK);
  // A window large enough is left alone; a smaller one takes exactly the measured text.
  if (b.WndSize.x < r.Right || b.WndSize.y < r.Bottom)
    SetWindowPos(Wnd(), nullptr, 0, 0, r.Right, r.Bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

// Either style is enough. TacStaticWnd::HandleFirst asks this before anything else, while the link
// and edge hooks answer their own cases first: a link with WS_TABSTOP is still painted by its
// hook, and only the messages it passes down are left alone.
bool TacStaticWnd::LeftAlone() {
  return (GetWindowLongW(Wnd(), GWL_STYLE) & WS_TABSTOP) || (GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_STATICEDGE);
}

// The one painting path of the static hooks: the ground goes into the cache, DrawContent adds the
// picture or text, ShowCache copies the result out. Subclasses change the last two steps and keep
// this order. Without a given DC the window's own is taken and released here; a given one stays
// the caller's.
void TacStaticWnd::PaintStatic(HDC given) {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  HDC dc = given ? given : GetWindowDC(Wnd());
  // The DC may belong to the caller, so the change of mirroring must not outlast this paint.
  const int saved = SaveDC(dc);
  UnmirrorForApplication(dc);
  // The picture is rebuilt at each paint, so a changed parent background, icon or text needs no
  // notice of its own.
  d->InvalidateCache();
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  PaintWindowCache(*d, Wnd(), false);
  // DrawContent runs as an argument, so the content is in the cache before ShowCache copies
  // anything.
  ShowCache(dc, b.WndSize.x, b.WndSize.y, DrawContent());
  RestoreDC(dc, saved);
  if (!given) ReleaseDC(Wnd(), dc);
}

void TacStaticWnd::ShowCache(HDC dc, int width, int height, bool) {
  // With nothing of its own to show (no text, an icon static without icon) the static still
  // shows the background it stands on: its dialog leaves the static's place unpainted, and
  // the background answered 1 already.
  BitBlt(dc, 0, 0, width, height, SkinData()->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
}

// An empty text answers false before the font is touched; the cache then holds the bare
// background, which ShowCache still copies.
bool TacStaticWnd::DrawContent() {
  TsCommonData* d = SkinData();
  const std::string text = rtl::U8(WndText());
  if (text.empty() || !d->FCache) return false;
  PrepareCacheFont(*d, Wnd());
  gui::TCanvas& canvas = d->FCache->Canvas();
  canvas.Font().SetColor(TColor(GetWndSkinFontColor(Wnd(), d->FSkinIndex, d->GetSkinManager(), 0)));
  // Only the letters are drawn, so the skinned background stays visible between them.
  SetBkMode(canvas.Handle(), TRANSPARENT);
  UINT format = 0x0BD4;  // vertically centred, word breaks, tabs of 8, no clipping
  // The alignment comes from the extended style at each paint; without WS_EX_RIGHT the text stays
  // at the left.
  if (GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_RIGHT) format |= DT_RIGHT;
  if (IsRightToLeftApplication()) format |= DT_RTLREADING;
  WriteSkinText(canvas, text, true, TRect{0, 0, d->FCache->Width(), d->FCache->Height()}, format, d->GetScaledSkin(),
                d->FSkinIndex, 0);
  return true;
}

void TacStaticWnd::Redraw(UINT flags) { RedrawWindow(Wnd(), nullptr, nullptr, flags); }

// True means the message is answered here, false that it goes on. The hidden window is mostly left
// to the usual handling, except that WM_PAINT must still be validated and the printing messages
// draw into a DC of the caller's.
bool TacStaticWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d) || LeftAlone()) return false;
  RepaintGroundWhenMoved(Wnd(), m);
  const bool visible = IsWindowVisible(Wnd());
  switch (m.Msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run for a hidden window too: they validate the update region, and
      // without them WM_PAINT would be sent again and again. The DC in ps is not used, since
      // PaintStatic covers the whole window and not just the invalid part.
      BeginPaint(Wnd(), &ps);
      if (visible) PaintStatic(reinterpret_cast<HDC>(m.WParam));
      EndPaint(Wnd(), &ps);
      m.Result = 0;
      return true;
    }
    // Visibility is not asked, because the target is the DC in WParam and not the screen.
    case WM_PRINT:
    case WM_PRINTCLIENT:
      PaintStatic(reinterpret_cast<HDC>(m.WParam));
      return true;
    // The paint that follows covers the whole window from the cache, so erasing first would only
    // flicker.
    case WM_ERASEBKGND:
      if (visible) {
        m.Result = 1;
        return true;
      }
      break;
    // PaintStatic copies from the window's corner and so covers the frame as well; the system's
    // frame must not be drawn over it.
    case WM_NCPAINT:
      m.Result = 0;
      return true;
    case WM_MOVE:
    case WM_ENABLE:
      if (visible) {
        d->InvalidateCache();
        // The old procedure runs before the redraw, so the picture is made for the new place or
        // the new enabled state.
        CallOldWndProc(m);
        Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return true;
      }
      break;
    case WM_SETTEXT:
      if (visible) {
        // Redrawing is off while the text changes, since a native static paints its new text at
        // once, over the skinned picture. It is on again before Redraw, which would otherwise
        // paint nothing. Hidden windows are kept out because switching redraw on also sets the
        // visible style.
        CallWndProc(WM_SETREDRAW, 0, 0);
        HandleCommon(m);  // sets the text and reads it again
        d->InvalidateCache();
        CallWndProc(WM_SETREDRAW, 1, 0);
        Redraw(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

// ---------------------------------------------------------------- icons and bitmaps

namespace {
// The pixels of a 32-bit bitmap when they carry an alpha channel; empty when every alpha
// byte is 0: such a bitmap (one made for a 32-bit screen) is an opaque picture and is
// copied like any other, where blending it by its alpha would show nothing of it.
TBitmap32 AlphaPicture(HDC dc, HBITMAP bmp, const BITMAP& info) {
  TBitmap32 src(info.bmWidth, info.bmHeight);
  BITMAPINFO bi{};
  // The negative height asks for the rows from the top down, so the first row read lands in
  // Row(0). At 32 bits a row needs no padding, and the pixels can be read straight into the
  // bitmap's memory.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB};
  // A failed read gives the empty picture too, and the caller falls back to the plain copy.
  // GetDIBits needs a bitmap that is not selected into a DC, so this runs before DrawContent
  // selects it.
  if (!GetDIBits(dc, bmp, 0, UINT(info.bmHeight), src.Row(0), &bi, DIB_RGB_COLORS)) return {};
  // A single pixel with a nonzero alpha is enough to take the whole picture as one with
  // transparency.
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x)
      if (ChA(src.At(x, y)) != 0) return src;
  return {};
}
}  // namespace

// An icon is drawn with its own mask, a 32-bit bitmap with alpha is blended, any other bitmap is
// copied as an opaque block. Each false leaves the bare background in the cache, which is still
// shown.
bool TacIconWnd::DrawContent() {
  TsCommonData* d = SkinData();
  if (!d->FCache) return false;
  HDC cacheDC = d->FCache->Canvas().Handle();
  if ((GetWindowLongW(Wnd(), GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    HICON icon = reinterpret_cast<HICON>(SendMessageW(Wnd(), STM_GETICON, 0, 0));
    if (!icon) return false;
    // A width and height of 0 without DI_DEFAULTSIZE draw the icon in its own size, not stretched
    // to the static.
    DrawIconEx(cacheDC, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    return true;
  }
  HBITMAP bmp = reinterpret_cast<HBITMAP>(SendMessageW(Wnd(), STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP info{};
  if (!bmp || GetObjectW(bmp, sizeof info, &info) == 0 || info.bmWidth == 0 || info.bmHeight == 0) return false;
  // The plain copy is cut to the cache: a picture of 100 by 40 in a static of 64 by 64 copies 64
  // by 40.
  const int w = std::min<int>(info.bmWidth, d->FCache->Width()), h = std::min<int>(info.bmHeight, d->FCache->Height());
  TBitmap32 picture;
  // Only a 32-bit bitmap has room for an alpha byte; the others leave the picture empty and take
  // the plain copy below.
  if (info.bmBitsPixel == 32) picture = AlphaPicture(cacheDC, bmp, info);
  if (picture.HasRows()) {
    // The whole picture laid over the skinned background by its own alpha; the static's
    // bitmap is only read.
    TBitmap32 px = Pixels32(*d->FCache);
    DrawAlphaImage(TRect(0, 0, px.Width(), px.Height()), picture.Bounds(), px, picture, TacBackgroundCache{}, false, clNone,
                   0, false);
    return true;
  }
  HDC src = CreateCompatibleDC(cacheDC);
  HGDIOBJ old = SelectObject(src, bmp);
  BitBlt(cacheDC, 0, 0, w, h, src, 0, 0, SRCCOPY);
  // The static's bitmap must leave this DC before the DC is deleted: a bitmap can be selected into
  // one DC at a time, and the static needs it again.
  SelectObject(src, old);
  DeleteDC(src);
  return true;
}

// ---------------------------------------------------------------- links

std::string TacLinkWnd::ShownText(const std::string& text) { return ReplaceAll(ReplaceAll(text, "<A>", ""), "</A>", ""); }

bool TacLinkWnd::DrawContent() {
  TsCommonData* d = SkinData();
  if (!d->FCache) return false;
  PrepareCacheFont(*d, Wnd());
  gui::TCanvas& canvas = d->FCache->Canvas();
  // The underline is added to the styles the font already has, so a bold or italic font keeps its
  // look. It comes after PrepareCacheFont, which readies the font it changes.
  canvas.Font().SetStyle(canvas.Font().Style() | gui::fsUnderline);
  SetBkMode(canvas.Handle(), TRANSPARENT);
  // The text's rectangle reaches 4 pixels past the cache: with a cache 100 wide its right edge is
  // 104, and whatever falls beyond 100 is cut by the bitmap.
  WriteControlText(canvas, ShownText(rtl::U8(WndText())), true,
                   gui::TRect{0, 0, d->FCache->Width() + 4, d->FCache->Height()}, 0x150, d, 0, false);
  return true;
}

// When the hook does not paint, the base makes the same tests and answers false. The link's
// picture appears in WM_ERASEBKGND and not in WM_PAINT, so each redraw asked here has to include
// erasing.
bool TacLinkWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d) || (GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_STATICEDGE))
    return TacStaticWnd::HandleFirst(m);
  // RDW_ERASE brings the message in which the link is painted, and RDW_UPDATENOW has that happen
  // before the call returns.
  constexpr UINT kAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
  const bool visible = IsWindowVisible(Wnd());
  switch (m.Msg) {
    case WM_MOVE:
      d->InvalidateCache();
      CallOldWndProc(m);
      Redraw(kAll);
      return true;
    case WM_SETTEXT:
      HandleCommon(m);
      d->InvalidateCache();
      Redraw(kAll);
      return true;
    case WM_PAINT: {
      // The link is painted while its background is erased.
      PAINTSTRUCT ps;
      // BeginPaint sends WM_ERASEBKGND when the background is marked for erasing, and that case
      // below paints the link; the pair then validates the region.
      BeginPaint(Wnd(), &ps);
      EndPaint(Wnd(), &ps);
      return true;
    }
    case WM_ERASEBKGND:
      if (visible) {
        PaintStatic(reinterpret_cast<HDC>(m.WParam));
        m.Result = 1;
        return true;
      }
      break;
    case WM_NCPAINT:
      m.Result = 0;
      return true;
    // A hidden link swallows the change of the keyboard cues; a visible one passes it down to the
    // base, which lets it go on.
    case WM_UPDATEUISTATE:
      if (!visible) return true;
      break;
    default:
      break;
  }
  return TacStaticWnd::HandleFirst(m);
}

// ---------------------------------------------------------------- edges

void TacEdgeWnd::AfterCreation() {
  // The section is set before the base runs, because the base gives "TRANSPARENT" to a static
  // without one.
  if (TsCommonData* d = SkinData(); d && d->SkinSection().empty()) d->SetSkinSection("EDIT");
  TacStaticWnd::AfterCreation();
}

// Only the rim is copied and the inside stays as the system painted it: of a window of 36 by 36
// the inner 32 by 32 are not touched.
void TacEdgeWnd::ShowCache(HDC dc, int width, int height, bool) {
  CopyBorderFromDC(dc, 0, 0, width, height, SkinData()->FCache->Canvas().Handle(), 0, 0, kBorder, 0, 0, 0);
}

// The static edge makes the base leave a window alone, so the messages the frame needs are all
// answered here, before the base is asked.
bool TacEdgeWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d)) return false;
  switch (m.Msg) {
    case WM_PAINT:
      // The picture is the system's; the frame goes over it afterwards.
      CallOldWndProc(m);
      // A null DC makes PaintStatic take the window's DC, the one that reaches the non-client area
      // where the frame lies.
      PaintStatic(nullptr);
      return true;
    case WM_PRINT: {
      // As on the screen: the system's picture first, the frame over it.
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      const LPARAM parts = PrintedParts(m.LParam);
      if (parts & PRF_CLIENT)
        PrintWindowParts(
            Wnd(), dc, PRF_CLIENT, [](HDC) {},
            [this](HDC into) { CallWndProc(WM_PRINTCLIENT, WPARAM(into), PRF_CLIENT | PRF_ERASEBKGND); });
      // The DC is tested because PaintStatic would take a null one as an order to paint on the
      // screen. The frame is drawn only when the caller asked for the non-client part.
      if (dc && (parts & PRF_NONCLIENT)) PaintStatic(dc);
      m.Result = 0;
      return true;
    }
    case WM_ERASEBKGND:
      m.Result = 1;
      return true;
    // The skin's frame comes with WM_PAINT; letting this message through would draw the system's
    // edge in its place.
    case WM_NCPAINT:
      m.Result = 0;
      return true;
    default:
      break;
  }
  return TacStaticWnd::HandleFirst(m);
}

// ---------------------------------------------------------------- static texts

namespace {
TacBevel BevelOf(gui::TBevelCut b) {
  switch (b) {
    case gui::TBevelCut::bvLowered: return TacBevel::Lowered;
    case gui::TBevelCut::bvRaised: return TacBevel::Raised;
    case gui::TBevelCut::bvSpace: return TacBevel::Space;
    default: return TacBevel::None;
  }
}
}  // namespace

// The section must be known before UpdateSkinIndex looks up its index. A section given earlier is
// kept; a control that is no TStaticText, or has no bevel kind, gets "TRANSPARENT".
void TacStaticTextWnd::AfterCreation() {
  TsCommonData* d = SkinData();
  if (!d) return;
  auto* text = dynamic_cast<gui::TStaticText*>(Control());
  if (d->SkinSection().empty())
    d->SetSkinSection(text && text->BevelKind() != gui::TBevelKind::bkNone
                          ? PanelSectionByBevel(BevelOf(text->BevelOuter()), BevelOf(text->BevelInner()), false)
                          : std::string("TRANSPARENT"));
  d->UpdateSkinIndex(true);
  TacMainWnd::AfterCreation();
  d->InvalidateCache();
}

// Half of what the client area lacks in width, taken as equal on both sides: a window 104 wide
// with a client of 100 has a border of 2. The result is used for the top and bottom as well.
int TacStaticTextWnd::BorderWidth() {
  RECT wr, cr;
  GetWindowRect(Wnd(), &wr);
  GetClientRect(Wnd(), &cr);
  return std::max<int>(0, ((wr.right - wr.left) - cr.right) / 2);
}

// Builds the picture of the whole window, frame included, from which PaintClient and PaintFrame
// each copy their part. When the parent's background cannot be had, the old cache is left as it is
// and both callers paint nothing.
bool TacStaticTextWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  TacBackgroundCache bg;
  if (!GetWndParentBackground(Wnd(), bg)) {
    d->HoldPainting();
    return false;
  }
  EnsureCache(*d, std::max<LONG>(b.WndSize.x, 1), std::max<LONG>(b.WndSize.y, 1));
  // A control with a colour of its own gets a flat fill in place of the section's image; the text
  // is written over either.
  if (d->CustomColor() && Control()) {
    RECT all{0, 0, d->FCache->Width(), d->FCache->Height()};
    HBRUSH br = CreateSolidBrush(gui::ColorToRGB(Control()->Color()));
    FillRect(d->FCache->Canvas().Handle(), &all, br);
    DeleteObject(br);
  } else {
    PaintControlSection(*d, bg, 0, gui::TRect{0, 0, b.WndSize.x, b.WndSize.y}, gui::TPoint{b.WndPos.x, b.WndPos.y},
                        *d->FCache);
  }
  WriteText();
  // Marked valid only once ground and text are both in, and the parent's picture is remembered at
  // the same moment, so that the next paint can tell whether the ground has changed.
  d->MarkCacheValid();
  ground_ = ParentPictureMark(Control());
  return true;
}

// Must run before the cache is tested for validity, as both paint methods do. A cache already
// invalid, or one made with no parent picture remembered, is left as it is.
void TacStaticTextWnd::ForgetPictureOnNewGround(TsCommonData& d) {
  if (!d.FCacheInvalid && ground_.Data && !ParentPictureKept(ground_, ParentPictureMark(Control()))) d.InvalidateCache();
}

void TacStaticTextWnd::WriteText() {
  TsCommonData* d = SkinData();
  const std::string text = rtl::U8(WndText());
  if (text.empty()) return;
  PrepareCacheFont(*d, Wnd());
  const int bw = BorderWidth();
  RECT cr;
  GetClientRect(Wnd(), &cr);
  // The cache covers the window, so the client rectangle is moved in by the border: with a border
  // of 2 and a client of 100 by 20 the text gets 2, 2, 102, 22.
  const gui::TRect r{bw, bw, bw + cr.right, bw + cr.bottom};
  UINT flags = DT_WORDBREAK;
  bool enabled = true;
  if (auto* st = dynamic_cast<gui::TStaticText*>(Control())) {
    flags |= st->Alignment() == gui::TAlignment::taCenter         ? DT_CENTER
             : st->Alignment() == gui::TAlignment::taRightJustify ? DT_RIGHT
                                                                  : DT_LEFT;
    enabled = st->Enabled();
  } else {
    // Without a TStaticText there is no alignment to ask, so the word break is replaced by
    // centring both ways.
    flags = DT_CENTER | DT_VCENTER;
  }
  SetBkMode(d->FCache->Canvas().Handle(), TRANSPARENT);
  WriteControlText(d->FCache->Canvas(), text, enabled, r, flags, d, 0, false);
}

void TacStaticTextWnd::PaintClient(HDC dc) {
  TsCommonData* d = SkinData();
  if (!d || d->FUpdating) return;
  ForgetPictureOnNewGround(*d);
  if ((d->FCacheInvalid || d->CacheEmpty()) && !PrepareCache()) return;
  const bool own = dc == nullptr;
  if (own) dc = GetDC(Wnd());
  const int bw = BorderWidth();
  const TWndBounds b = GetWndBounds(Wnd());
  // The DC starts at the client's corner and the cache at the window's, so the copy reads from
  // inside the border: a window of 104 by 24 with a border of 2 copies 100 by 20 from point 2, 2.
  BitBlt(dc, 0, 0, b.WndSize.x - 2 * bw, b.WndSize.y - 2 * bw, d->FCache->Canvas().Handle(), bw, bw, SRCCOPY);
  if (own) ReleaseDC(Wnd(), dc);
}

// Counterpart of PaintClient for the rim; the DC must start at the window's corner. Without a
// border it returns before any cache is built.
void TacStaticTextWnd::PaintFrame(HDC dc) {
  TsCommonData* d = SkinData();
  if (!d || d->FUpdating) return;
  const int bw = BorderWidth();
  if (bw <= 0) return;
  ForgetPictureOnNewGround(*d);
  if ((d->FCacheInvalid || d->CacheEmpty()) && !PrepareCache()) return;
  const bool own = dc == nullptr;
  if (own) dc = GetWindowDC(Wnd());
  CopyBorderFromDC(dc, 0, 0, d->FCache->Width(), d->FCache->Height(), d->FCache->Canvas().Handle(), 0, 0, bw, 0, 0,
                   0);
  if (own) ReleaseDC(Wnd(), dc);
}

bool TacStaticTextWnd::HandleSkinCommand(gui::TMessage& m) {
  switch (m.WParamHi()) {
    case AC_CTRLHANDLED:
      m.Result = 1;
      return true;
    // Makes the picture ahead of the next paint and returns false, so the command goes on to the
    // common handling.
    case AC_PREPARECACHE:
      PrepareCache();
      return false;
    default:
      return false;
  }
}

// Skin commands come first, before HookPaints is asked, so a new skin or a removal is acted on
// whatever its answer. Cases that end in break let the message go on to the usual handling.
bool TacStaticTextWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  gui::TWinControl* c = Control();
  if (!Released() && c && d && m.Msg == SM_ALPHACMD) {
    switch (m.WParamHi()) {
      case AC_SETNEWSKIN:
      case AC_REFRESH:
        // The text's own children follow the skin with it.
        HandleCommon(m);
        BroadcastMessage(c, m);
        return true;
      case AC_REMOVESKIN:
        // Only its own manager's removal: another manager going leaves the text skinned.
        if (!FromOwnManager(m, d)) break;
        // The index is dropped before the common handling, so nothing called from there finds the
        // old section. Without csOpaque the control no longer claims to fill its whole area.
        d->FSkinIndex = -1;
        c->ControlStyle &= ~unsigned(gui::csOpaque);
        HandleCommon(m);
        return true;
      default:
        break;
    }
  }
  if (Released() || !c || !HookPaints(d)) return false;
  RepaintGroundWhenMoved(Wnd(), m);
  switch (m.Msg) {
    case WM_SETTEXT:
      if (IsWindowVisible(Wnd())) {
        // Same bracket as in TacStaticWnd: no painting by the system in between, and only for a
        // visible window. RDW_FRAME is added below because the frame here is painted by
        // WM_NCPAINT.
        CallWndProc(WM_SETREDRAW, 0, 0);
        HandleCommon(m);
        CallWndProc(WM_SETREDRAW, 1, 0);
        d->InvalidateCache();
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        return true;
      }
      break;
    case WM_PAINT: {
      // The picture is painted here, not only with an erasing: a repaint asked without
      // one (a parent's look changed by its activation) would leave the old picture.
      // The system's painting is skipped.
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Wnd(), &ps);
      PaintClient(m.WParam ? reinterpret_cast<HDC>(m.WParam) : dc);
      EndPaint(Wnd(), &ps);
      m.Result = 0;
      return true;
    }
    case WM_ERASEBKGND:
      PaintClient(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return true;
    case WM_NCPAINT:
      PaintFrame(nullptr);
      m.Result = 0;
      return true;
    case WM_UPDATEUISTATE:
      m.Result = 1;
      return true;
    case WM_PRINTCLIENT:
      // The client area alone: its DC starts at the client's corner, where a frame drawn
      // from the window's corner would lie over the text's picture.
      PaintClient(reinterpret_cast<HDC>(m.WParam));
      return true;
    case WM_PRINT:
      // The whole window as the screen shows it: its frame, the client area at its place.
      PrintWindowParts(Wnd(), reinterpret_cast<HDC>(m.WParam), m.LParam, [this](HDC dc) { PaintFrame(dc); },
                       [this](HDC dc) { PaintClient(dc); });
      m.Result = 0;
      return true;
    case WM_WINDOWPOSCHANGED:
    case WM_ENABLE:
    case gui::CM_TEXTCHANGED:
      // The message itself goes on; the picture is only dropped and made again by the next paint.
      d->InvalidateCache();
      break;
    case WM_WINDOWPOSCHANGING:
      // A see-through look shows what lies behind its new place; the frame follows.
      if (SectionIsTransparent(d->GetSkinManager(), d->FSkinIndex, 0, nullptr)) d->InvalidateCache();
      HandleCommon(m);
      SendMessageW(Wnd(), WM_NCPAINT, 0, 0);
      return true;
    case WM_PARENTNOTIFY:
      HandleCommon(m);
      // Done after the common handling, and only for a child's creation: the low word of WParam
      // tells the event.
      if (LOWORD(m.WParam) == WM_CREATE) AddControlToAdapter(c);
      return true;
    case gui::CM_ENABLEDCHANGED:
      CallWndProc(WM_SETREDRAW, 0, 0);
      HandleCommon(m);
      CallWndProc(WM_SETREDRAW, 1, 0);
      d->InvalidateCache();
      // Without RDW_UPDATENOW the painting waits for the next WM_PAINT.
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      return true;
    case gui::CM_SHOWINGCHANGED:
      if (c->Visible()) {
        AddControlToAdapter(c);
        // The children get the new skin first and the refresh second, so they redraw with the skin
        // already in place.
        for (WORD command : {WORD(AC_SETNEWSKIN), WORD(AC_REFRESH)}) {
          gui::TMessage pass{SM_ALPHACMD, MakeSkinCommand(command), reinterpret_cast<LPARAM>(d->GetSkinManager()), 0};
          BroadcastMessage(c, pass);
        }
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace skin
