// Engine bitmaps as 32-bit DIB sections: creating and turning them, their pixel views,
// regions and icons, nine-part and border copies with GDI, and the layered-window entry
// points.
#include "skin/graphics/acGdiBitmap.h"

#include "skin/core/acProcAddress.h"

#include <vector>

namespace skin {

// ---- engine bitmaps ----

std::unique_ptr<gui::TBitmap> CreateBitmap32(int width, int height) {
  auto bmp = std::make_unique<gui::TBitmap>();
  bmp->IgnorePalette = true;
  bmp->SetPixelFormat(gui::pf32bit);
  // One negative side makes both sides 0, so -5 x 10 gives 0 x 0.
  if (width < 0 || height < 0) width = height = 0;
  // A size that cannot be allocated ends as an empty bitmap instead of an exception, so callers
  // test Empty() rather than the pointer.
  try {
    bmp->SetSize(width, height);
  } catch (...) {
    bmp->SetSize(0, 0);
  }
  return bmp;
}

std::unique_ptr<gui::TBitmap> CreateBitmap32ForRect(const TRect& r) {
  // Each side is clamped on its own, so a rectangle of -5 x 10 gives 0 x 10 and never reaches the
  // negative-size case of CreateBitmap32.
  return CreateBitmap32(std::max(r.Width(), 0), std::max(r.Height(), 0));
}

std::unique_ptr<gui::TBitmap> CreateBitmap32OfSize(TPoint size) { return CreateBitmap32(size.X, size.Y); }

std::unique_ptr<gui::TBitmap> CreateBitmap32Like(const gui::TBitmap& bmp) {
  return CreateBitmap32(bmp.Width(), bmp.Height());
}

std::unique_ptr<gui::TBitmap> CreateBitmapLike(const gui::TBitmap& bmp) {
  // Starting from 0 x 0 lets the pixel format change while there are no pixels to convert. Unlike
  // in CreateBitmap32, a failure of the SetSize below reaches the caller.
  auto out = CreateBitmap32(0, 0);
  out->SetPixelFormat(bmp.PixelFormat());
  out->SetSize(bmp.Width(), bmp.Height());
  return out;
}

void CopyBitmapInto(gui::TBitmap& dst, gui::TBitmap& src) {
  dst.SetPixelFormat(src.PixelFormat());
  dst.SetHandleType(gui::bmDIB);
  dst.SetSize(src.Width(), src.Height());
  if (src.Empty()) return;
  BitBlt(dst.Canvas().Handle(), 0, 0, src.Width(), src.Height(), src.Canvas().Handle(), 0, 0, SRCCOPY);
}

void SetPixelFormat32(gui::TBitmap& bmp) { bmp.SetPixelFormat(gui::pf32bit); }

bool GetBitmapRows(gui::TBitmap& bmp, uint8_t*& row0, ptrdiff_t& delta) {
  if (bmp.Empty()) return false;
  row0 = static_cast<uint8_t*>(bmp.ScanLine(0));
  // Row y lies at row0 + y * delta. A bottom-up 32-bit bitmap 10 pixels wide has row 1 stored 40
  // bytes before row 0, so delta is -40. With one row there is no second address to subtract.
  delta = bmp.Height() > 1 ? static_cast<uint8_t*>(bmp.ScanLine(1)) - row0 : 0;
  return true;
}

TBitmap32 Pixels32(gui::TBitmap& bmp) {
  if (bmp.Empty()) return {};
  // The format is set before the row addresses are taken, because a conversion can move the
  // pixels. The view returned points into the bitmap itself: writes through it change the bitmap,
  // and it must not be used after the bitmap is freed, resized or converted.
  bmp.SetPixelFormat(gui::pf32bit);
  uint8_t* row0 = nullptr;
  ptrdiff_t delta = 0;
  GetBitmapRows(bmp, row0, delta);
  return TBitmap32::View(row0, delta, bmp.Width(), bmp.Height());
}

std::unique_ptr<gui::TBitmap> RotateBitmap32(gui::TBitmap& bmp, int angle) {
  if (bmp.PixelFormat() != gui::pf32bit) return nullptr;
  const int w = bmp.Width(), h = bmp.Height();
  // The bits top-down, as GetBitmapBits gives them for a 32-bit bitmap.
  std::vector<uint32_t> bits(static_cast<size_t>(w) * static_cast<size_t>(h));
  // Finishes GDI calls still in the batch, so that the bits read next contain their drawing.
  GdiFlush();
  if (bits.empty() ||
      GetBitmapBits(bmp.Handle(), static_cast<LONG>(bits.size() * 4), bits.data()) == 0)
    return nullptr;
  // This calls the overload for pixel views; its rows are packed, w * 4 bytes apart. A quarter
  // turn swaps width and height but keeps the pixel count, so outBits can take its size from bits.
  const TBitmap32 turned = RotateBitmap32(TBitmap32::View(bits.data(), ptrdiff_t{w} * 4, w, h), angle);
  auto out = CreateBitmap32(turned.Width(), turned.Height());
  std::vector<uint32_t> outBits(bits.size());
  for (int y = 0; y < turned.Height(); ++y)
    std::copy(turned.Row(y), turned.Row(y) + turned.Width(), outBits.begin() + ptrdiff_t{y} * turned.Width());
  SetBitmapBits(out->Handle(), static_cast<DWORD>(outBits.size() * 4), outBits.data());
  return out;
}

void RotateBitmap32InPlace(std::unique_ptr<gui::TBitmap>& bmp, int angle) {
  if (!bmp) return;
  // The old bitmap is freed by the move, so references and pixel views to it end here.
  if (auto turned = RotateBitmap32(*bmp, angle)) bmp = std::move(turned);
}

HRGN CreateRegionWithoutColor(gui::TBitmap& bmp, TColor color) {
  HRGN rgn = CreateRectRgn(0, 0, bmp.Width(), bmp.Height());
  // Starts from the full rectangle and cuts out one rectangle per run of the colour. Taking the
  // pixel view turns the caller's bitmap into a 32-bit one if it was not.
  for (const TRect& r : ColorRuns(Pixels32(bmp), color)) {
    HRGN run = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    CombineRgn(rgn, rgn, run, RGN_DIFF);
    // CombineRgn has worked the shape into rgn, so the run's own region is no longer needed and
    // would leak if kept.
    DeleteObject(run);
  }
  return rgn;
}

HBITMAP CreateClearMask(int w, int h) {
  // CreateBitmap leaves bits it is not given undefined.
  const size_t rowBytes = static_cast<size_t>((w + 15) / 16 * 2);
  const std::vector<uint8_t> zeros(rowBytes * static_cast<size_t>(std::max(h, 0)) + 2, 0);
  return CreateBitmap(w, h, 1, 1, zeros.data());
}

HICON CreateIconFromBitmap(gui::TBitmap& bmp) {
  HBITMAP mask = CreateClearMask(bmp.Width(), bmp.Height());
  ICONINFO ii{TRUE, 0, 0, mask, bmp.Handle()};
  HICON icon = CreateIconIndirect(&ii);
  // CreateIconIndirect copies both bitmaps, so the mask can go at once and the colour bitmap stays
  // with its owner.
  DeleteObject(mask);
  return icon;
}

HICON IconFromAlphaBitmap(gui::TBitmap& bmp) {
  bmp.SetPixelFormat(gui::pf32bit);
  gui::TBitmap mask(bmp.Width(), bmp.Height(), gui::pf8bit);
  const TBitmap32 pixels = Pixels32(bmp);
  for (int y = 0; y < pixels.Height(); ++y) {
    auto* m = static_cast<uint8_t*>(mask.ScanLine(y));
    // An opaque pixel (alpha 255) gets mask value 0 and a transparent one 255; alpha 64 gives 191.
    for (int x = 0; x < pixels.Width(); ++x) m[x] = static_cast<uint8_t>(255 - ChA(pixels.At(x, y)));
  }
  GdiFlush();
  ICONINFO ii{TRUE, 0, 0, mask.Handle(), bmp.Handle()};
  return CreateIconIndirect(&ii);
}

// ---- frames ----

void DrawBitmapNineParts(gui::TBitmap& dst, gui::TBitmap& src, const TRect& dstRect, const TRect& srcRect,
                         const TRect& widths, const TRect& limits, const TRect& sideModes, bool stretchCenter,
                         bool drawCenter) {
  if (dst.Empty() || src.Empty()) return;
  HDC d = dst.Canvas().Handle(), s = src.Canvas().Handle();
  // COLORONCOLOR drops or repeats whole rows and columns instead of merging colours. The old mode
  // is put back at the end because the canvas keeps its device context for later drawing.
  const int oldMode = SetStretchBltMode(d, COLORONCOLOR);
  for (const TBlitPart& p : NinePartPlan(dstRect, srcRect, widths, limits, sideModes, stretchCenter, drawCenter)) {
    if (p.Stretch)
      StretchBlt(d, p.Dst.Left, p.Dst.Top, p.Dst.Width(), p.Dst.Height(), s, p.Src.Left, p.Src.Top, p.Src.Width(),
                 p.Src.Height(), SRCCOPY);
    else
      BitBlt(d, p.Dst.Left, p.Dst.Top, p.Dst.Width(), p.Dst.Height(), s, p.Src.Left, p.Src.Top, SRCCOPY);
  }
  SetStretchBltMode(d, oldMode);
  // Completes the copies before anyone reads the bitmap's rows directly.
  GdiFlush();
}

void CopyBorderFromDC(HDC dstDC, int x, int y, int width, int height, HDC srcDC, int srcX, int srcY, int left,
                      int top, int right, int bottom) {
  if (left < 0) left = 0;
  // Only a bottom below 1 triggers the filling in, and top and right keep values of 1 or more: 3,
  // 0, 5, 0 for left, top, right, bottom becomes 3, 3, 5, 3.
  if (bottom < 1) {
    if (top < 1) top = left;
    if (right < 1) right = left;
    bottom = left;
  }
  // The strips share the corners out without overlap: the left strip takes both left corners, the
  // top strip the upper right one and the right strip the lower right one.
  BitBlt(dstDC, x, y, left, height, srcDC, srcX, srcY, SRCCOPY);
  BitBlt(dstDC, x + left, y, width - left, top, srcDC, srcX + left, srcY, SRCCOPY);
  BitBlt(dstDC, x + width - right, y + top, right, height - top, srcDC, srcX + width - right, srcY + top, SRCCOPY);
  BitBlt(dstDC, x + left, y + height - bottom, width - left - right, bottom, srcDC, srcX + left,
         srcY + height - bottom, SRCCOPY);
}

void FillRectOnDC(HDC dc, const TRect& r, TColor color) {
  const int saved = SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color) & 0x00FFFFFFu);
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  FillRect(dc, &rc, brush);
  RestoreDC(dc, saved);
  DeleteObject(brush);
}

namespace {
TGraphicControlsInClipRule graphicControlsInClip = nullptr;
}

void SetGraphicControlsInClipRule(TGraphicControlsInClipRule rule) { graphicControlsInClip = rule; }

void ExcludeChildControlsClip(HDC dc, gui::TWinControl& parent, int offsetX, int offsetY) {
  // Graphic controls are cut out only when a rule is set and answers False.
  const bool excludeGraphic = graphicControlsInClip && !graphicControlsInClip();
  for (int i = 0; i < parent.ControlCount(); ++i) {
    gui::TControl* c = parent.Controls(i);
    if (c == nullptr || !c->Visible()) continue;
    if (!excludeGraphic && dynamic_cast<gui::TGraphicControl*>(c) != nullptr) continue;
    // Bounds are relative to the parent; the offset moves them to the coordinates of the device
    // context.
    const TRect b = c->BoundsRect().Offset(offsetX, offsetY);
    ExcludeClipRect(dc, b.Left, b.Top, b.Right, b.Bottom);
  }
}

// ---- layered windows and DC layout ----

TSetLayout SetLayoutProc = nullptr;
TGetLayout GetLayoutProc = nullptr;
TUpdateLayeredWindow UpdateLayeredWindowProc = nullptr;
TSetLayeredWindowAttributes SetLayeredWindowAttributesProc = nullptr;

namespace {
int unitCount = 0;
HMODULE gdiLib = nullptr, userLib = nullptr;

// Gives GetSysColor, a WINAPI function, the plain signature that SetSysColorSource takes.
uint32_t SystemColor(int index) { return GetSysColor(index); }
}  // namespace

bool LayeredWindowsAvailable() { return UpdateLayeredWindowProc != nullptr; }

void SetDCLayout(HDC dc, DWORD layout) {
  if (SetLayoutProc) SetLayoutProc(dc, layout);
}

DWORD GetDCLayout(HDC dc) { return GetLayoutProc ? GetLayoutProc(dc) : 0; }

void InitBitmapUnit() {
  if (unitCount++ > 0) return;
  SetSysColorSource(SystemColor);
  gdiLib = LoadLibraryA("gdi32.dll");
  SetLayoutProc = ProcAddress<TSetLayout>(gdiLib, "SetLayout");
  GetLayoutProc = ProcAddress<TGetLayout>(gdiLib, "GetLayout");
  if (UpdateLayeredWindowProc == nullptr) {
    userLib = LoadLibraryA("user32.dll");
    UpdateLayeredWindowProc = ProcAddress<TUpdateLayeredWindow>(userLib, "UpdateLayeredWindow");
    SetLayeredWindowAttributesProc =
        ProcAddress<TSetLayeredWindowAttributes>(userLib, "SetLayeredWindowAttributes");
  }
}

void FinalBitmapUnit() {
  // A shut-down without a start-up is ignored, which keeps the count from going below 0.
  if (unitCount == 0 || --unitCount > 0) return;
  // The entry points are cleared before their libraries are released, so LayeredWindowsAvailable
  // and the layout wrappers fall back to their answers for a missing function.
  SetLayoutProc = nullptr;
  GetLayoutProc = nullptr;
  UpdateLayeredWindowProc = nullptr;
  SetLayeredWindowAttributesProc = nullptr;
  if (gdiLib) FreeLibrary(gdiLib);
  if (userLib) FreeLibrary(userLib);
  gdiLib = userLib = nullptr;
  SetSysColorSource(nullptr);
}

}  // namespace skin
