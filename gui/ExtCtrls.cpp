/*
 * Draws bevelled panels and pictures, and sets up a static text that the system's own window class
 * draws. Properties used only while painting just invalidate the control, whereas those that
 * CreateParams turns into window styles need the window made again. A panel's Paint works inward
 * on one rectangle, from the outer bevel through the inner bevel and border to the caption. An
 * image works out its target rectangle afresh at each paint from the picture's size, the control's
 * size and its flags.
 */
#include "gui/ExtCtrls.h"

#include <algorithm>

#include "rtl/Utf.h"

namespace gui {

namespace {

// Raised or lowered edges of the given width, as the class library's Frame3D draws them:
// the rectangle shrinks by the width.
void Frame3D(HDC dc, RECT& r, TColor topLeft, TColor bottomRight, int width) {
  HBRUSH tl = CreateSolidBrush(ColorToRGB(topLeft));
  HBRUSH br = CreateSolidBrush(ColorToRGB(bottomRight));
  // Each pass draws one ring and moves in by a pixel, stopping early when a side is down to one
  // pixel. Width 3 on a square of 4 draws two rings, at sizes 4 and 2; a width of zero or less
  // draws none.
  for (int i = 0; i < width && r.right - r.left > 1 && r.bottom - r.top > 1; ++i) {
    // The top and left edges stop a pixel short, so the top right and bottom left corners belong
    // to the bottom and right colour.
    RECT top{r.left, r.top, r.right - 1, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom - 1};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, tl);
    FillRect(dc, &left, tl);
    FillRect(dc, &bottom, br);
    FillRect(dc, &right, br);
    InflateRect(&r, -1, -1);
  }
  // The brushes serve all the rings and are freed once here; skipping this would leak two GDI
  // objects per call.
  DeleteObject(tl);
  DeleteObject(br);
}

// Only bvLowered swaps the colours, so bvSpace looks raised. Paint skips bvNone before calling.
void BevelColors(TBevelCut b, TColor& top, TColor& bottom) {
  top = b == TBevelCut::bvLowered ? clBtnShadow : clBtnHighlight;
  bottom = b == TBevelCut::bvLowered ? clBtnHighlight : clBtnShadow;
}

}  // namespace

// ---------------------------------------------------------------- TPanel

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  width_ = 185;
  height_ = 41;
  ControlStyle |= csAcceptsControls | csOpaque;
}

void TPanel::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  if (borderStyle_ == TBorderStyle::bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
  width_ = 65;
  height_ = 17;
  parentColor_ = true;
}

void TStaticText::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // The window is based on the system's STATIC class, which draws the text itself; SS_NOTIFY makes
  // it report clicks to its parent.
  p.BaseClassName = L"STATIC";
  p.Style |= SS_NOTIFY | (alignment_ == TAlignment::taCenter         ? SS_CENTER
                          : alignment_ == TAlignment::taRightJustify ? SS_RIGHT
                                                                     : SS_LEFT);
  // Cleared after the base has filled in the style, so the Tab key passes over the text.
  p.Style &= ~static_cast<DWORD>(WS_TABSTOP);
  if (bevelKind_ != TBevelKind::bkNone) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TStaticText::SetAlignment(TAlignment a) {
  alignment_ = a;
  // Alignment is part of the window style. Before a window exists, storing it is enough, as
  // CreateParams reads it later.
  if (HandleAllocated()) RecreateWnd();
}

void TStaticText::SetBevelKind(TBevelKind k) {
  bevelKind_ = k;
  if (HandleAllocated()) RecreateWnd();
}

void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Invalidate();
}

void TPanel::SetBorderWidth(int w) {
  // A negative width would make Paint grow the text rectangle instead of shrinking it.
  borderWidth_ = std::max(0, w);
  Invalidate();
}

void TPanel::SetBevelWidth(int w) {
  bevelWidth_ = w;
  Invalidate();
}

// The border is a window style: the window is made anew.
void TPanel::SetBorderStyle(TBorderStyle b) {
  // An unchanged value returns early and spares the window a rebuild.
  if (b == borderStyle_) return;
  borderStyle_ = b;
  RecreateWnd();
}

void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

void TPanel::Paint() {
  HDC dc = canvas_.Handle();
  RECT r;
  GetClientRect(handle_, &r);
  TColor top, bottom;
  if (bevelOuter_ != TBevelCut::bvNone) {
    BevelColors(bevelOuter_, top, bottom);
    Frame3D(dc, r, top, bottom, bevelWidth_);
  }
  if (bevelInner_ != TBevelCut::bvNone) {
    BevelColors(bevelInner_, top, bottom);
    Frame3D(dc, r, top, bottom, bevelWidth_);
  }
  if (text_.empty()) return;
  // What is left of the client area holds the caption: at 185 by 41 with two bevels of 1 and a
  // border of 2, it is 177 by 33.
  InflateRect(&r, -borderWidth_, -borderWidth_);
  std::wstring w = rtl::W(text_);
  HGDIOBJ old = SelectObject(dc, font_.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(enabled_ ? font_.Color() : clGrayText));
  // DT_VCENTER works only together with DT_SINGLELINE, so the caption never wraps.
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  if (alignment_ == TAlignment::taCenter) flags |= DT_CENTER;
  else if (alignment_ == TAlignment::taRightJustify) flags |= DT_RIGHT;
  DrawTextW(dc, w.c_str(), -1, &r, flags);
  // The canvas's DC gets its earlier font back, so the panel's font is not left selected in it.
  SelectObject(dc, old);
}

// ---------------------------------------------------------------- TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  width_ = 105;
  height_ = 105;
  // A newly loaded graphic does not know the control's setting, so transparency is applied again
  // on each change before repainting.
  picture_.OnChange = [this](TObject*) {
    if (transparent_ && picture_.Graphic()) picture_.Graphic()->SetTransparent(true);
    Invalidate();
  };
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}

void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}

void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}

void TImage::SetTransparent(bool v) {
  transparent_ = v;
  if (picture_.Graphic()) picture_.Graphic()->SetTransparent(v);
  Invalidate();
}

// Stretched fills the control; proportional keeps the picture's aspect (and shrinks a
// picture larger than the control even without Stretch); centred splits the free space.
TRect TImage::DestRect() const {
  int w = picture_.Width(), h = picture_.Height();
  int cw = width_, ch = height_;
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    // The size check keeps the aspect division away from zero; a picture without a size takes the
    // plain fill below.
    if (proportional_ && w > 0 && h > 0) {
      double aspect = static_cast<double>(w) / h;
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / aspect);
        // Fitting the width can still overflow the height: 200 by 100 in 300 by 50 first gives 300
        // by 150, then 100 by 50.
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * aspect);
        // The same check for square and tall pictures: 100 by 100 in 50 by 80 first gives 80 by
        // 80, then 50 by 50.
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r = Rect(0, 0, w, h);
  // A picture of 105 by 52 in a control of 105 by 105 moves down by 26. One larger than the
  // control gets a negative offset, so it overhangs equally on both sides.
  if (center_) r = r.Offset((cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  TGraphic* g = picture_.Graphic();
  if (!g || g->Empty()) return;
  canvas_.StretchDraw(DestRect(), g);
}

}  // namespace gui
