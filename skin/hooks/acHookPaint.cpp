// What the window hooks share for painting: a window's bounds, its skin image over the
// parent's background (the disabled look included), fonts, arrows and frames, printing,
// and the scroll hooks of our controls with bar sizes of their own.
#include "skin/hooks/acHookPaint.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "rtl/Utf.h"
#include "skin/core/sVclUtils.h"
#include "gui/StdCtrls.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGlyphDraw.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acScrollWnd.h"
#include "skin/hooks/acSBUtils.h"

namespace skin {

TWndBounds GetWndBounds(HWND wnd) {
  TWndBounds b;
  GetWindowRect(wnd, &b.WndRect);
  b.ParentWnd = GetParent(wnd);
  if (b.ParentWnd) GetWindowRect(b.ParentWnd, &b.ParentRect);
  b.WndSize = {std::max<LONG>(0, b.WndRect.right - b.WndRect.left), std::max<LONG>(0, b.WndRect.bottom - b.WndRect.top)};
  POINT p{b.WndRect.left, b.WndRect.top};
  if (b.ParentWnd) ScreenToClient(b.ParentWnd, &p);
  b.WndPos = p;
  return b;
}

bool ChangesCaptionLook(UINT msg) {
  switch (msg) {
    case WM_SETFONT:
    case WM_STYLECHANGED:
    case gui::CM_TEXTCHANGED:
    case gui::CM_FONTCHANGED:
    case gui::CM_BIDIMODECHANGED:
      return true;
    default:
      return false;
  }
}

void RepaintGroundWhenMoved(HWND wnd, const gui::TMessage& m) {
  if (m.Msg != WM_WINDOWPOSCHANGING || !m.LParam) return;
  auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam);
  if (wp->flags & (SWP_NOMOVE | SWP_NOCOPYBITS)) return;
  // Where it stands now, in its parent's client coordinates (mirrored ones too).
  RECT r;
  if (!GetWindowRect(wnd, &r)) return;
  MapWindowPoints(HWND_DESKTOP, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
  const LONG left = std::min(r.left, r.right);
  if (wp->x != left || wp->y != r.top) wp->flags |= SWP_NOCOPYBITS;
}

TWholePaint::TWholePaint(HWND wnd) : wnd_(wnd) {
  const bool clipsSiblings = (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CLIPSIBLINGS) &&
                             !(GetClassLongPtrW(wnd, GCL_STYLE) & CS_PARENTDC);
  if (!clipsSiblings) {
    // A paint with nothing marked (the message sent by a program) paints the whole window.
    marked_ = CreateRectRgn(0, 0, 0, 0);
    if (marked_ && GetUpdateRgn(wnd, marked_, FALSE) <= NULLREGION) {
      DeleteObject(marked_);
      marked_ = nullptr;
    }
  }
  RedrawWindow(wnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_NOCHILDREN);
}

TWholePaint::~TWholePaint() {
  if (dc_) ReleaseDC(wnd_, dc_);
  if (marked_) DeleteObject(marked_);
}

HDC TWholePaint::DC() {
  if (!dc_) {
    dc_ = GetDC(wnd_);
    if (dc_ && marked_) SelectClipRgn(dc_, marked_);
  }
  return dc_;
}

namespace {

// The window whose TBeginPaint is in its BeginPaint on this thread, and that paint's number.
thread_local HWND g_beginningPaint = nullptr;
thread_local uint64_t g_paintNumber = 0, g_lastPaintNumber = 0;

}  // namespace

TBeginPaint::TBeginPaint(HWND wnd) : wnd_(wnd) {
  const HWND outer = g_beginningPaint;
  const uint64_t outerNumber = g_paintNumber;
  g_beginningPaint = wnd;
  g_paintNumber = ++g_lastPaintNumber;
  dc_ = BeginPaint(wnd, &ps_);
  g_beginningPaint = outer;
  g_paintNumber = outerNumber;
}

TBeginPaint::~TBeginPaint() { EndPaint(wnd_, &ps_); }

uint64_t TBeginPaint::Running(HWND wnd) { return wnd && g_beginningPaint == wnd ? g_paintNumber : 0; }

namespace {

// A disabled one-line edit's text where the edit writes it, in the section's font colour.
void WriteDisabledEditText(TsCommonData& d, gui::TEdit& edit, HWND wnd) {
  std::wstring text = GetWindowWideText(wnd);
  if (text.empty()) return;
  if (const wchar_t mask = edit.PasswordChar()) text.assign(text.size(), mask);
  gui::TRect r = GetClientRectInWindow(wnd);
  const DWORD margins = DWORD(SendMessageW(wnd, EM_GETMARGINS, 0, 0));
  r.Left += LOWORD(margins);
  r.Right -= HIWORD(margins);
  // Where the edit writes it: from the right for a right-to-left edit.
  const UINT format = edit.DrawTextBiDiModeFlags(DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
  PrepareCacheFont(d, wnd);
  d.FCache->Canvas().Brush().SetStyle(gui::bsClear);
  WriteControlText(d.FCache->Canvas(), rtl::U8(text), true, r, format, &d, 0, false);
}

// The images being painted on this thread. The painter asks the window for its text and
// margins, and the window, handling those, may ask for its image again: painted inside
// itself, a disabled look would be faded once more at every level.
std::vector<const TsCommonData*>& ImagesBeingPainted() {
  thread_local std::vector<const TsCommonData*> painting;
  return painting;
}

// The parent control of ours that is asked directly for what lies behind the window: its
// window would answer the same when no other code has subclassed it, and the control is
// asked once. None for any other parent.
gui::TWinControl* ParentControlToAsk(TsCommonData& d, const TWndBounds& b) {
  gui::TWinControl* parent = d.FControl ? d.FControl->Parent() : nullptr;
  const bool ours = parent && parent->HandleAllocated() && parent->Handle() == b.ParentWnd &&
                    ULONG_PTR(GetWindowLongPtrW(b.ParentWnd, GWLP_WNDPROC)) == GetClassLongPtrW(b.ParentWnd, GCLP_WNDPROC);
  return ours ? parent : nullptr;
}

}  // namespace

void AskWhatLiesBehind(TsCommonData& d, HWND wnd, const TWndBounds& b, TacBackgroundQuery& q, TNoAnswer noAnswer) {
  if (!b.ParentWnd) {
    q.Kind = bkColor;
    q.Color = TColor(d.GetBackgroundColor(0, wnd));
  } else if (gui::TWinControl* parent = ParentControlToAsk(d, b)) {
    if (noAnswer == TNoAnswer::ParentControlsColour)
      QueryControlBackground(q, *parent, false);
    else if (!AskControlBackground(q, *parent))
      TakeWindowFallback(q);
  } else {
    QueryWindowBackground(q, b.ParentWnd, false);
  }
}

uint32_t DialogControlFace(TsSkinManager* m) { return ColorToSkinRGB(uint32_t(gui::clBtnFace), m) & 0xFFFFFF; }
uint32_t DialogControlText(TsSkinManager* m) { return ColorToSkinRGB(uint32_t(gui::clWindowText), m) & 0xFFFFFF; }

void PaintWindowCache(TsCommonData& d, HWND wnd, bool dialogMode) {
  std::vector<const TsCommonData*>& painting = ImagesBeingPainted();
  if (!d.FCacheInvalid || !wnd || std::find(painting.begin(), painting.end(), &d) != painting.end()) return;
  painting.push_back(&d);
  struct TDone {
    std::vector<const TsCommonData*>& Painting;
    ~TDone() { Painting.pop_back(); }
  } done{painting};
  const TWndBounds b = GetWndBounds(wnd);
  EnsureCache(d, b.WndSize.x, b.WndSize.y);
  TacBackgroundCache cache;
  if (b.ParentWnd) {
    TacBackgroundQuery q;
    // A control of ours whose parent gives no answer takes its parent control's own colour
    // (a see-through frame on a form painted in its face shows that face), not the skin's
    // colour meant for windows of other code.
    AskWhatLiesBehind(d, wnd, b, q, TNoAnswer::ParentControlsColour);
    if (q.Kind == bkNotReady) {
      d.HoldPainting();
      return;
    }
    cache = BackgroundQueryToCache(q);
  } else {
    cache.FillColor = TColor(d.GetBackgroundColor(0, wnd));
  }
  const gui::TRect all(0, 0, b.WndSize.x, b.WndSize.y);
  TsSkinManager* m = d.GetSkinManager();
  // The skin's border colour (the frame of its flat lists too): a system colour here would
  // be the dialog's own light edge, no frame on the skin's ground.
  const uint32_t border = m ? m->Palette()[55] : clFuchsia;
  if (dialogMode && m && border != clFuchsia) {
    HDC dc = d.FCache->Canvas().Handle();
    FillRectOnDC(dc, all, TColor(DialogControlFace(m)));
    HBRUSH br = CreateSolidBrush(border & 0xFFFFFF);
    const RECT r{0, 0, b.WndSize.x, b.WndSize.y};
    FrameRect(dc, &r, br);
    DeleteObject(br);
  } else if (d.Section()) {
    const bool hot = FocusedWindow() == wnd || d.FFocused || (d.FHovered && HasAnimatedStates(d, false));
    const gui::TPoint offset = PlaceInParentImage(b);
    auto* edit = dynamic_cast<gui::TEdit*>(d.FControl);
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE), exStyle = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    // Edits of every kind, memos too: without a border of their own they show no frame.
    const bool editKind = edit || dynamic_cast<gui::TMemo*>(d.FControl);
    if (editKind && !(style & WS_BORDER) && !(exStyle & WS_EX_CLIENTEDGE))
      PaintControlBackground(d, cache, hot ? 1 : 0, *d.FCache, offset, all);
    else
      PaintControlSection(d, cache, hot ? 1 : 0, all, offset, *d.FCache);
    if (edit && !IsWindowEnabled(wnd) && !(style & ES_MULTILINE)) WriteDisabledEditText(d, *edit, wnd);
    if (d.FControl && !IsWindowEnabled(wnd)) {
      // The look a control asks for by its published DisabledKind; blended without one.
      const int64_t kind = GetOrdPropIfExists(d.FControl, "DisabledKind");
      constexpr int64_t dkBlended = 1, dkGrayed = 2;
      if (kind & dkGrayed) {
        TBitmap32 px = Pixels32(*d.FCache);
        GrayscaleBitmap(px);
      }
      if (!HasProp(d.FControl, "DisabledKind") || (kind & dkBlended)) {
        TacBackgroundCache at = cache;
        at.X += offset.X;
        at.Y += offset.Y;
        ApplyDisabledLook(*d.FCache, at);
      }
    }
  }
  d.MarkCacheValid();
}

gui::TPoint PlaceInParentImage(const TWndBounds& b) {
  gui::TPoint at(b.WndPos.x, b.WndPos.y);
  if (b.ParentWnd && (GetWindowLongPtrW(b.ParentWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)) {
    RECT pc{};
    GetClientRect(b.ParentWnd, &pc);
    at.X = pc.right - b.WndPos.x;
  }
  return at;
}

void SetDiscolouredGlyph(TacGlyphDrawParams& p, TsCommonData& d, int state) {
  TsSkinManager* m = d.GetSkinManager();
  if (state != 0 || !m || !m->Effects.DiscoloredGlyphs() || !d.IsSkinned(false) || !d.Section()) return;
  p.Discoloured = true;
  p.DiscolourColor = gui::TColor(d.Section()->StateParams[0].Color);
}

bool HasAnimatedStates(TsCommonData& d, bool checkKind) {
  const TsGeneralData* s = d.Section();
  const TacSkinData* data = d.GetScaledSkin();
  if (!d.IsSkinned(false) || !s || !data || s->BorderIndex < 0 || size_t(s->BorderIndex) >= data->Masks.size())
    return false;
  if (data->Masks[size_t(s->BorderIndex)].FrameCount <= 1 && s->States <= 1) return false;
  if (!checkKind) return true;
  TsSkinManager* m = d.GetSkinManager();
  return !NoHoverKinds.Has(d.FControlKind) && m && m->Effects.AllowAnimation;
}

void PaintWindowCacheAndCorners(TsCommonData& d, int state, HWND wnd, bool dialogMode) {
  // The image and its corners show one picture of the parent: asked once for both.
  TBackgroundRound round;
  PaintWindowCache(d, wnd, dialogMode);
  // A parent whose picture is not ready yet leaves the image as it was, corners included.
  if (!dialogMode && !d.FCacheInvalid) PaintCacheCorners(d, state, wnd);
}

void PaintCacheCorners(TsCommonData& d, int state, HWND wnd) {
  const TsGeneralData* s = d.Section();
  const TacSkinData* data = d.GetScaledSkin();
  if (!s || !data || !wnd || d.CacheEmpty() || s->BorderIndex < 0 || size_t(s->BorderIndex) >= data->Masks.size())
    return;
  const TWndBounds b = GetWndBounds(wnd);
  if (b.WndSize.x <= 1 || b.WndSize.y <= 1) return;
  TsSkinManager* m = d.GetSkinManager();
  TBitmap32 master = m && m->MasterBitmap() ? Pixels32(*m->MasterBitmap()) : TBitmap32();
  TBitmap32 cache = Pixels32(*d.FCache);
  TacBackgroundQuery q;
  AskWhatLiesBehind(d, wnd, b, q, TNoAnswer::WindowsColour);
  if (q.Kind == bkNotReady) return;
  // A colour answer may name a system colour.
  if (q.Kind != bkBitmap) q.Color = gui::ColorToRGB(q.Color);
  FillTransparentCorners(cache, data->Masks[size_t(s->BorderIndex)], master.HasRows() ? &master : nullptr, state,
                         acTopLeft | acBottomLeft | acTopRight | acBottomRight, q, TPoint{b.WndPos.x, b.WndPos.y});
}

std::string GetMainFontName(const std::string& name) {
  TsSkinManager* m = DefaultManager();
  if (!m) return name;
  switch (m->Fonts.MainMode()) {
    case TacFontMode::fmFromSkin:
      return m->CommonInfo().MainFont.empty() ? name : m->CommonInfo().MainFont;
    case TacFontMode::fmCustom:
      return m->Fonts.MainFont();
    default:
      return name;
  }
}

bool ApplyMainFontW(LOGFONTW& font) {
  const std::wstring name = rtl::W(GetMainFontName({}));
  // The field holds 31 characters and the end mark.
  if (name.empty() || name.size() >= LF_FACESIZE) return false;
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
  std::wmemcpy(font.lfFaceName, name.c_str(), name.size());
  return true;
}

bool ApplyMainFontA(LOGFONTA& font) {
  const std::wstring name = rtl::W(GetMainFontName({}));
  if (name.empty()) return false;
  // The ANSI field holds the name in the system's code page: one that the code page cannot
  // write, or that takes more than 31 bytes there, is no name for it.
  char ansi[LF_FACESIZE] = {};
  BOOL lost = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), int(name.size()), ansi,
                                    LF_FACESIZE - 1, nullptr, &lost);
  if (n <= 0 || lost) return false;
  std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), '\0');
  std::memcpy(font.lfFaceName, ansi, size_t(n));
  return true;
}

void GetNonClientFont(int kind, LOGFONTW& font) {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0)) {
    font.lfHeight = 0;
    return;
  }
  switch (kind) {
    case 1: font = ncm.lfCaptionFont; break;
    case 2: font = ncm.lfSmCaptionFont; break;
    case 3: font = ncm.lfMenuFont; break;
    case 4: font = ncm.lfStatusFont; break;
    default: font = ncm.lfMessageFont; break;
  }
}

void EnsureCache(TsCommonData& d, int w, int h) {
  if (!d.FCache || d.FCache->Width() != w || d.FCache->Height() != h) d.FCache = CreateBitmap32(w, h);
}

bool IsContentShifted(TsCommonData& d) {
  TsSkinManager* m = d.GetSkinManager();
  const TsGeneralData* section = d.Section();
  if (!m || !section) return true;
  return m->ButtonsOptions.ShiftContentOnClick || section->ShiftClick;
}

void SetMainFont(gui::TFont& font) {
  const std::string name = GetMainFontName({});
  if (!name.empty()) font.SetName(name);
}

namespace {

// The font is From as taking it and the main font's name would make it: taken again, it
// would be the same font made anew (and selected again) for each paint.
bool IsControlFontWithMainName(const gui::TFont& font, const gui::TFont& from) {
  const std::string main = GetMainFontName({});
  const std::string& name = main.empty() ? from.Name() : main;
  // Assign's own measure: a font of another resolution keeps its point size.
  const int height =
      from.PixelsPerInch == font.PixelsPerInch ? from.Height() : -MulDiv(from.Size(), font.PixelsPerInch, 72);
  return !font.HandleAdopted() && font.Name() == name && font.Height() == height && font.Color() == from.Color() &&
         font.Style() == from.Style() && font.Charset() == from.Charset() && font.Pitch() == from.Pitch() &&
         font.Orientation() == from.Orientation();
}

}  // namespace

bool SelectNonClientFont(gui::TCanvas& canvas, int kind) {
  LOGFONTW lf{};
  GetNonClientFont(kind, lf);
  if (lf.lfHeight == 0) return false;
  ApplyMainFontW(lf);
  HFONT f = CreateFontIndirectW(&lf);
  if (!f) return false;
  canvas.Font().SetHandle(f);
  return true;
}

bool HookPaints(TsCommonData* d) {
  if (!d) return false;
  TsSkinManager* m = d->GetSkinManager();
  return m && m->IsSkinLoaded() && d->Section();
}

void ApplyDisabledLook(gui::TBitmap& bmp, const TacBackgroundCache& bg) {
  TBitmap32 px = Pixels32(bmp);
  if (px.Width() == 0 || px.Height() == 0) return;
  constexpr uint8_t kDisabledBlend = 100;
  if (bg.Ready && bg.Bitmap) {
    BlendCopyBitmap(px, 0, 0, *bg.Bitmap, TRect{bg.X, bg.Y, bg.X + px.Width() - 1, bg.Y + px.Height() - 1}, kDisabledBlend,
                    clFuchsia);
  } else if (bg.FillColor != clFuchsia) {
    TintBitmap(px, kDisabledBlend, bg.FillColor);
  }
}

void FillKeyPixelsFromBackground(gui::TBitmap& bmp, const TacBackgroundCache& bg) {
  GdiFlush();
  TBitmap32 px = Pixels32(bmp);
  const bool picture = bg.Ready && bg.Bitmap;
  if (!picture && bg.FillColor == clFuchsia) return;
  const TPixel fill = MakePixel(GetBValue(ColorToRGB(bg.FillColor)), GetGValue(ColorToRGB(bg.FillColor)),
                                GetRValue(ColorToRGB(bg.FillColor)), 255);
  for (int y = 0; y < px.Height(); ++y)
    for (int x = 0; x < px.Width(); ++x) {
      TPixel& p = px.At(x, y);
      if ((p & 0xFFFFFF) != 0xFF00FF) continue;
      if (!picture) {
        p = fill;
        continue;
      }
      const int sx = bg.X + x, sy = bg.Y + y;
      if (sx >= 0 && sy >= 0 && sx < bg.Bitmap->Width() && sy < bg.Bitmap->Height()) p = bg.Bitmap->At(sx, sy);
    }
}

void CopyParentBackground(gui::TBitmap& dst, const TacBackgroundCache& bg, const gui::TRect& r, gui::TPoint pos) {
  TBitmap32 px = Pixels32(dst);
  const TRect c = ClipRect(r, px);
  if (bg.Ready && bg.Bitmap) {
    // Row by row, the part of each row that lies on the parent's picture.
    const int dx = bg.X + pos.X, dy = bg.Y + pos.Y;
    const int left = std::max(c.Left, -dx), right = std::min(c.Right, bg.Bitmap->Width() - dx);
    const int top = std::max(c.Top, -dy), bottom = std::min(c.Bottom, bg.Bitmap->Height() - dy);
    for (int y = top; y < bottom && left < right; ++y)
      std::memmove(px.Row(y) + left, bg.Bitmap->Row(y + dy) + left + dx, size_t(right - left) * sizeof(TPixel));
  } else if (bg.FillColor != clFuchsia) {
    FillRectOnDC(dst.Canvas().Handle(), c, bg.FillColor);
  }
}

void DrawSolidArrow(HDC dc, const gui::TRect& rc, int direction, uint32_t color, bool pressed) {
  const int cx = (rc.Left + rc.Right) / 2 + (pressed ? 1 : 0), cy = (rc.Top + rc.Bottom) / 2 + (pressed ? 1 : 0);
  const int s = std::max(2, std::min(rc.Right - rc.Left, rc.Bottom - rc.Top) / 5);
  POINT pts[3];
  switch (direction) {
    case 0: pts[0] = {cx - s, cy}; pts[1] = {cx + s / 2, cy - s}; pts[2] = {cx + s / 2, cy + s}; break;
    case 1: pts[0] = {cx, cy - s}; pts[1] = {cx - s, cy + s / 2}; pts[2] = {cx + s, cy + s / 2}; break;
    case 2: pts[0] = {cx + s, cy}; pts[1] = {cx - s / 2, cy - s}; pts[2] = {cx - s / 2, cy + s}; break;
    default: pts[0] = {cx, cy + s}; pts[1] = {cx - s, cy - s / 2}; pts[2] = {cx + s, cy - s / 2}; break;
  }
  HBRUSH br = CreateSolidBrush(color & 0xFFFFFF);
  HPEN pen = CreatePen(PS_SOLID, 1, color & 0xFFFFFF);
  HGDIOBJ ob = SelectObject(dc, br), op = SelectObject(dc, pen);
  Polygon(dc, pts, 3);
  SelectObject(dc, ob);
  SelectObject(dc, op);
  DeleteObject(br);
  DeleteObject(pen);
}

void TrackMouseLeave(HWND wnd, bool& tracking) {
  if (tracking) return;
  TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, wnd, 0};
  tracking = TrackMouseEvent(&t) != FALSE;
}

void TacHotItem::MovedTo(HWND wnd, int now) {
  TrackMouseLeave(wnd, Tracking);
  if (now == Index) return;
  Index = now;
  InvalidateRect(wnd, nullptr, FALSE);
}

void TacHotItem::Left(HWND wnd) {
  Tracking = false;
  Index = -1;
  InvalidateRect(wnd, nullptr, FALSE);
}

void DrawDottedFrame(HDC dc, const gui::TRect& r, uint32_t color) {
  LOGBRUSH lb{BS_SOLID, color & 0xFFFFFF, 0};
  HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.Left, r.Top, r.Right, r.Bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void TacWindowFont::Give(HWND wnd, const LOGFONTW& font) {
  if (!wnd || !IsWindow(wnd)) return;
  const HFONT current = reinterpret_cast<HFONT>(SendMessageDirect(wnd, WM_GETFONT, 0, 0));
  if (wnd == wnd_ && given_ && current == given_) {
    LOGFONTW now{};
    if (GetObjectW(given_, sizeof now, &now) && std::memcmp(&now, &font, sizeof now) == 0) return;
  }
  HFONT font2 = CreateFontIndirectW(&font);
  if (!font2) return;
  if (wnd != wnd_) Release();
  // A font the program set meanwhile is the one to give back later.
  if (current != given_ || !given_) original_ = current;
  HFONT old = given_;
  wnd_ = wnd;
  given_ = font2;
  SendMessageW(wnd, WM_SETFONT, WPARAM(font2), FALSE);
  // Freed only once the window holds the new one.
  if (old) DeleteObject(old);
}

void TacWindowFont::GiveBack() {
  if (wnd_ && given_ && IsWindow(wnd_) && reinterpret_cast<HFONT>(SendMessageW(wnd_, WM_GETFONT, 0, 0)) == given_)
    SendMessageW(wnd_, WM_SETFONT, WPARAM(original_), FALSE);
  Release();
}

void TacWindowFont::Release() {
  // A window still writing with ours keeps it: freeing it would leave the window a dead
  // handle. That happens only when the window was never given back its own.
  if (given_ && !(wnd_ && IsWindow(wnd_) && reinterpret_cast<HFONT>(SendMessageW(wnd_, WM_GETFONT, 0, 0)) == given_))
    DeleteObject(given_);
  given_ = original_ = nullptr;
  wnd_ = nullptr;
}

void PrepareCacheFont(TsCommonData& d, HWND wnd, TacWindowFont* toWindow) {
  if (!d.FCache) return;
  gui::TCanvas& canvas = d.FCache->Canvas();
  if (d.FControl) {
    if (!IsControlFontWithMainName(canvas.Font(), d.FControl->Font())) {
      canvas.Font().Assign(&d.FControl->Font());
      SetMainFont(canvas.Font());
    }
    return;
  }
  HFONT own = wnd ? reinterpret_cast<HFONT>(SendMessageDirect(wnd, WM_GETFONT, 0, 0)) : nullptr;
  LOGFONTW lf{};
  if (!own || !GetObjectW(own, sizeof lf, &lf)) {
    SelectNonClientFont(canvas, 5);
    return;
  }
  ApplyMainFontW(lf);
  // A font made for the ANSI code page would lose the other characters of the text.
  if (lf.lfCharSet == ANSI_CHARSET && !std::wcsstr(lf.lfFaceName, L"MS Shell Dlg")) lf.lfCharSet = DEFAULT_CHARSET;
  if (HFONT f = CreateFontIndirectW(&lf)) canvas.Font().SetHandle(f);
  // The cache canvas owns its font and makes a new one at the next call: the window gets
  // a handle of its own, kept by the hook.
  if (toWindow) toWindow->Give(wnd, lf);
}

int64_t GetOrdPropIfExists(rtl::TObject* obj, std::string_view name) {
  return obj && HasProp(obj, name) ? ReadOrdProp(obj, name) : 0;
}

void SetPropIfExists(rtl::TObject* obj, std::string_view name, int64_t value) {
  if (obj && HasProp(obj, name)) WriteOrdProp(obj, name, value);
}

TColor GetColorPropRGB(rtl::TObject* obj, std::string_view name) {
  return gui::ColorToRGB(TColor(GetOrdPropIfExists(obj, name)));
}

bool ReadsFromTheRight(LONG_PTR ex) { return (ex & WS_EX_RTLREADING) && (ex & WS_EX_RIGHT); }

bool TGivenLayoutMirror::Follow(HWND wnd, bool want) {
  if (!wnd || !IsWindow(wnd)) {
    given_ = false;
    return false;
  }
  const LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
  if (!given_ && (ex & WS_EX_LAYOUTRTL)) return false;  // the program's own
  // The style change is heard by the hook (WM_STYLECHANGED) before it is through; that
  // echo is not a new wish of the program's.
  if (want == given_ || changing_) return false;
  given_ = want;
  changing_ = true;
  SetWindowLongPtrW(wnd, GWL_EXSTYLE, want ? ex | WS_EX_LAYOUTRTL : ex & ~LONG_PTR(WS_EX_LAYOUTRTL));
  changing_ = false;
  return true;
}

bool RunsFromTheRight(HWND wnd) {
  const LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
  return ReadsFromTheRight(ex) && !(ex & WS_EX_LAYOUTRTL);
}

LRESULT GetTopParentAnswer(HWND wnd) {
  HWND top = wnd;
  while (HWND p = GetParent(top)) top = p;
  return top ? SendSkinCommand(top, AC_ADDTOADAPTER) : 0;
}

void UpdateScrollWnd(TsScrollWndData& d, std::unique_ptr<TacScrollWnd>& wnd) {
  auto* c = dynamic_cast<gui::TWinControl*>(d.FControl);
  if (!c || (c->ComponentState() & (rtl::csLoading | rtl::csDestroying | rtl::csDesigning)) || !c->HandleAllocated())
    return;
  const TScrollBarFunctions& fn = ScrollBarFunctions();
  if (d.IsSkinned()) {
    if (fn.InitializeFlatSB) fn.InitializeFlatSB(c->Handle());
    if (wnd && wnd->Released()) wnd.reset();
    if (!wnd) {
      wnd = std::make_unique<TacScrollWnd>();
      wnd->SetPrintedByControl(true);
      wnd->InstallControl(c, &d, true);
      wnd->AfterCreation();
    }
  } else {
    wnd.reset();
    if (fn.UninitializeFlatSB) fn.UninitializeFlatSB(c->Handle());
  }
}

void UpdateEditWnd(TsScrollWndData& d, std::unique_ptr<TacEditWnd>& wnd) {
  auto* c = dynamic_cast<gui::TWinControl*>(d.FControl);
  if (!c || (c->ComponentState() & (rtl::csLoading | rtl::csDestroying | rtl::csDesigning)) || !c->HandleAllocated())
    return;
  if (d.IsSkinned()) {
    if (wnd && wnd->Released()) wnd.reset();
    if (!wnd) {
      wnd = std::make_unique<TacEditWnd>();
      wnd->HookControl(c, d);
    }
  } else {
    wnd.reset();
  }
}

void PaintThroughErase(HWND wnd, gui::TMessage& msg) {
  // A paint into a given DC (a print of the window) is the print of the client area: the
  // window's own paint would go to the screen.
  if (msg.WParam) {
    msg.Result = SendMessageW(wnd, WM_PRINTCLIENT, msg.WParam, PRF_CLIENT);
    return;
  }
  InvalidateRect(wnd, nullptr, TRUE);
  { TBeginPaint paint(wnd); }
  msg.Result = 0;
}

bool AnswerWholePaint(HWND wnd, gui::TMessage& msg, const std::function<void(HDC, bool)>& paint,
                      LRESULT printResult) {
  switch (msg.Msg) {
    case WM_ERASEBKGND:
      if (IsWindowVisible(wnd)) paint(reinterpret_cast<HDC>(msg.WParam), false);
      msg.Result = 1;
      return true;
    case WM_NCPAINT:
      msg.Result = 0;
      return true;
    case WM_PRINTCLIENT:
      paint(reinterpret_cast<HDC>(msg.WParam), true);
      msg.Result = printResult;
      return true;
    default:
      return false;
  }
}

LPARAM PrintedParts(LPARAM flags) { return flags ? flags : PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND; }

void PrintWindowParts(HWND wnd, HDC dc, LPARAM flags, const std::function<void(HDC)>& frame,
                      const std::function<void(HDC)>& client) {
  if (!dc) return;
  flags = PrintedParts(flags);
  if (flags & PRF_NONCLIENT) frame(dc);
  if (!(flags & PRF_CLIENT)) return;
  POINT origin{0, 0};
  MapWindowPoints(wnd, nullptr, &origin, 1);
  RECT wr, cr;
  GetWindowRect(wnd, &wr);
  GetClientRect(wnd, &cr);
  // The client's painting stays inside the client area, as on the screen.
  const int saved = SaveDC(dc);
  POINT old;
  OffsetViewportOrgEx(dc, origin.x - wr.left, origin.y - wr.top, &old);
  IntersectClipRect(dc, 0, 0, cr.right, cr.bottom);
  client(dc);
  RestoreDC(dc, saved);
}

}  // namespace skin
