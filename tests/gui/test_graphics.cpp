// Graphics classes under Wine: pixels drawn on DIB canvases, bitmap row order and file
// format, layout framing, JPEG photos kept byte for byte, and the picture format list.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <thread>

#include "gui/Graphics.h"
#include "gui/Jpeg.h"
#include "rtl/Utf.h"

using namespace gui;

namespace {

// 16x8 JPEG: left half pure red, right half pure blue, no chroma subsampling.
const uint8_t kJpeg[] = {
  0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01,
  0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43,
  0x00, 0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x01, 0x01, 0x01, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x04, 0x03, 0x02, 0x02, 0x02, 0x02, 0x05, 0x04,
  0x04, 0x03, 0x04, 0x06, 0x05, 0x06, 0x06, 0x06, 0x05, 0x06, 0x06, 0x06,
  0x07, 0x09, 0x08, 0x06, 0x07, 0x09, 0x07, 0x06, 0x06, 0x08, 0x0b, 0x08,
  0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x06, 0x08, 0x0b, 0x0c, 0x0b, 0x0a,
  0x0c, 0x09, 0x0a, 0x0a, 0x0a, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x02, 0x02,
  0x02, 0x02, 0x02, 0x02, 0x05, 0x03, 0x03, 0x05, 0x0a, 0x07, 0x06, 0x07,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a,
  0x0a, 0x0a, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x10, 0x03,
  0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
  0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xff, 0xc4, 0x00, 0x14, 0x10,
  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x16, 0x01, 0x01, 0x01,
  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x0a, 0x08, 0x09, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00,
  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11,
  0x03, 0x11, 0x00, 0x3f, 0x00, 0x17, 0xa5, 0x36, 0xfe, 0x08, 0x65, 0x50,
  0x35, 0xef, 0xff, 0xd9
};

// Builds a fresh copy on each call, so a test may shorten its copy (RefusesDataThatIsNotAJpeg
// does) and still compare results with the untouched array.
std::vector<uint8_t> JpegBytes() { return {std::begin(kJpeg), std::end(kJpeg)}; }

// Reads the stored bits through ScanLine, not through GDI, so alpha is visible too. The row is
// taken as 32-bit words, so the bitmap must be pf32bit; on a narrower format the index would run
// past the pixel meant. ScanLine checks y, but x is used as given.
uint32_t PixelAt(TBitmap& b, int x, int y) {
  return static_cast<uint32_t*>(b.ScanLine(y))[x];  // 0xAARRGGBB
}
// Drops the alpha byte, for checks where only the colour matters and not what a drawing call left
// in the top byte.
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// Each channel within tol of the expected 0xRRGGBB.
bool Near(uint32_t argb, uint32_t rgb, int tol) {
  // Visits blue, green and red at shifts 0, 8 and 16 and leaves alpha out. The limit is inclusive:
  // with tol 8, a green of 0x58 against 0x50 passes and 0x59 fails.
  for (int s = 0; s < 24; s += 8) {
    int a = (argb >> s) & 0xFF, b = (rgb >> s) & 0xFF;
    if (std::abs(a - b) > tol) return false;
  }
  return true;
}

// Sets the format before the size so that PixelAt can read the result as 32-bit words. The canvas
// brush stays solid white afterwards, so a test that fills in another colour has to set the brush
// first. Returns the bitmap it was given, not a copy.
TBitmap& WhiteBitmap(TBitmap& b, int w, int h) {
  b.SetPixelFormat(pf32bit);
  b.SetSize(w, h);
  b.Canvas().Brush().SetColor(clWhite);
  b.Canvas().FillRect(Rect(0, 0, w, h));
  return b;
}

std::vector<uint8_t> Bytes(rtl::TMemoryStream& m) { return m.Bytes(); }

// GetTempPathW ends its result with a backslash, so the name is appended directly. The result is
// UTF-8, converted back with rtl::W where a Win32 call needs the path.
std::string TempPath(const std::string& name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return rtl::U8(dir) + name;
}

}  // namespace

// ---- colours ----

TEST(Colors, SystemColoursResolveThroughGetSysColor) {
  // A COLORREF holds its bytes as 0x00BBGGRR, so red is 0x0000FF and blue 0xFF0000. The system
  // colours are compared with what GetSysColor answers at run time, so the test holds under any
  // colour scheme, while clNone must pass through unchanged.
  struct Case { TColor c; COLORREF want; } cases[] = {
      {clRed, 0x0000FF}, {clBlue, 0xFF0000}, {clFuchsia, 0xFF00FF}, {clNone, 0x1FFFFFFF},
      {clBtnFace, GetSysColor(COLOR_BTNFACE)}, {clWindowText, GetSysColor(COLOR_WINDOWTEXT)},
      {clInfoBk, GetSysColor(COLOR_INFOBK)}, {clMenuBar, GetSysColor(30)}};
  for (auto& c : cases) EXPECT_EQ(static_cast<COLORREF>(ColorToRGB(c.c)), c.want) << std::hex << c.c;
  // The raw constants are pinned as well, because the resolved values above would not reveal a
  // changed encoding.
  EXPECT_EQ(static_cast<uint32_t>(clHighlight), 0xFF00000Du);
  EXPECT_EQ(clDefault, 0x20000000);
}

// ---- fonts ----

TEST(Font, SizeAndHeightFollowPixelsPerInch) {
  // Heights are negative because GDI then takes them as character height without internal leading.
  // At 96 pixels per inch, 10 points give 10 * 96 / 72 = 13.3, stored as -13; going back, 13 * 72
  // / 96 = 9.75 rounds to 10 again.
  TFont f;
  int changes = 0;
  f.OnChange = [&](rtl::TObject*) { ++changes; };
  f.SetSize(10);
  EXPECT_EQ(f.Height(), -13);
  EXPECT_EQ(f.Size(), 10);
  f.SetSize(10);
  EXPECT_EQ(changes, 1);  // no change, no event
  f.SetStyle(fsBold | fsItalic);
  // Asks GDI what the created font really holds, so this covers the step from the properties to
  // the HFONT and not just the getters.
  LOGFONTW lf{};
  GetObjectW(f.Handle(), sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);

  // The resolution has to be set before Assign, which works out the height for it: 10 * 120 / 72 =
  // 16.7, so -17. Copying the height of -13 unchanged would leave about 8 points at 120 pixels per
  // inch.
  TFont g;
  g.PixelsPerInch = 120;
  g.Assign(&f);  // keeps the point size at the other resolution
  EXPECT_EQ(g.Size(), 10);
  EXPECT_EQ(g.Height(), -17);
  EXPECT_EQ(g.Style(), fsBold | fsItalic);
  EXPECT_EQ(g.Name(), f.Name());
}

// ---- canvas ----

TEST(Canvas, FillLineAndTextLeavePixels) {
  TBitmap b;
  WhiteBitmap(b, 40, 20);
  TCanvas& c = b.Canvas();
  c.Brush().SetColor(clRed);
  // Covers columns 2 to 5 and rows 2 to 4, so (5, 4) is the last pixel inside and (6, 4) the first
  // one to its right.
  c.FillRect(Rect(2, 2, 6, 5));
  EXPECT_EQ(Rgb(PixelAt(b, 2, 2)), 0xFF0000u);
  EXPECT_EQ(Rgb(PixelAt(b, 5, 4)), 0xFF0000u);
  EXPECT_EQ(Rgb(PixelAt(b, 6, 4)), 0xFFFFFFu);  // right and bottom edges are exclusive
  // Pixels answers a TColor with red in the low byte, whereas PixelAt sees 0xRRGGBB; that is why
  // this line compares with clRed and the ones above with 0xFF0000.
  EXPECT_EQ(c.Pixels(3, 3), clRed);

  // The colour is set after the style on purpose: a new colour must not turn a clear brush back
  // into a solid one.
  c.Brush().SetStyle(bsClear);  // a clear brush fills nothing
  c.Brush().SetColor(clBlue);
  c.FillRect(Rect(10, 10, 20, 20));
  EXPECT_EQ(Rgb(PixelAt(b, 12, 12)), 0xFFFFFFu);

  c.Pen().SetColor(clBlue);
  // LineTo leaves out its end point, so a line to x = 40 fills the row up to column 39 without
  // leaving the bitmap. Row 14 staying white shows that the default pen is one pixel thick.
  c.MoveTo(0, 15);
  c.LineTo(40, 15);
  EXPECT_EQ(Rgb(PixelAt(b, 30, 15)), 0x0000FFu);
  EXPECT_EQ(Rgb(PixelAt(b, 30, 14)), 0xFFFFFFu);

  c.SetPixel(39, 0, clLime);
  EXPECT_EQ(Rgb(PixelAt(b, 39, 0)), 0x00FF00u);
}

// With a clear brush the text background is not filled, so each pixel that is no longer white is
// ink, smoothed edges included. The counts then show that something was drawn and that TextExtent
// covers all of it, which callers rely on when they lay out text.
TEST(Canvas, TextDrawsInsideItsExtentOnly) {
  TBitmap b;
  WhiteBitmap(b, 80, 30);
  TCanvas& c = b.Canvas();
  c.Font().SetColor(clBlack);
  c.Brush().SetStyle(bsClear);
  TSize ext = c.TextExtent("Wg");
  ASSERT_GT(ext.cx, 0);
  ASSERT_GT(ext.cy, 0);
  c.TextOut(5, 5, "Wg");
  int dark = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) {
      if (Rgb(PixelAt(b, x, y)) == 0xFFFFFF) continue;
      // The extent is a half-open box starting at the text position (5, 5), so the column 5 + cx
      // already counts as outside.
      bool in = x >= 5 && x < 5 + ext.cx && y >= 5 && y < 5 + ext.cy;
      (in ? dark : outside)++;
    }
  EXPECT_GT(dark, 5);
  EXPECT_EQ(outside, 0);
}

// A GDI font can't be changed once created, so a new height needs a new HFONT, and the canvas has
// to select that one in place of the old. If it missed the change, the second TextWidth would
// still measure with the small font.
TEST(Canvas, FontChangedWhileSelectedTakesEffect) {
  TBitmap b;
  WhiteBitmap(b, 10, 10);
  TCanvas& c = b.Canvas();
  c.Font().SetHeight(-10);
  int small = c.TextWidth("MMMM");
  c.Font().SetHeight(-30);  // the old font is selected in the DC at this point
  int large = c.TextWidth("MMMM");
  // The height triples; asking only for more than double leaves room for rounding and hinting of
  // the glyph widths.
  EXPECT_GT(large, small * 2);
  // Assigning a font to itself must not lose its settings halfway through the copy, so the width
  // has to stay the same.
  c.Font().Assign(&c.Font());
  EXPECT_EQ(c.TextWidth("MMMM"), large);
}

TEST(Canvas, ForeignDcGetsItsOwnObjectsBack) {
  // No pixel is read in this test, so the plain bitmap that a fresh memory DC yields is enough; it
  // only gives the canvas a surface to draw on.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(dc, 10, 10);
  HGDIOBJ oldBmp = SelectObject(dc, bmp);
  // Recorded before a canvas touches the DC; these are the objects that must be back once the
  // canvas lets go of it.
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT), pen = GetCurrentObject(dc, OBJ_PEN),
          brush = GetCurrentObject(dc, OBJ_BRUSH);
  {
    TCanvas c;
    EXPECT_THROW(c.Handle(), rtl::EInvalidOperation);  // a plain canvas has no DC of its own
    c.SetHandle(dc);
    c.Brush().SetColor(clRed);
    // Rectangle needs the pen and the brush and TextOut the font, so after these two calls all
    // three kinds have been used on the DC.
    c.Rectangle(0, 0, 5, 5);
    c.TextOut(0, 0, "x");
    // Without this check, the comparisons after SetHandle(nullptr) would also pass for a canvas
    // that never selected anything.
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), font);
    c.SetHandle(nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    // Attaches the canvas a second time and leaves it attached, so that the destructor has to give
    // the objects back instead of SetHandle.
    c.SetHandle(dc);
    c.FillRect(Rect(0, 0, 2, 2));
  }  // destroyed while holding the DC: it still lets go of it cleanly
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  // The old bitmap goes back first, because a bitmap should not be deleted while it is selected
  // into a DC.
  SelectObject(dc, oldBmp);
  DeleteObject(bmp);
  DeleteDC(dc);
}

// The same thread may lock repeatedly, and each Lock needs its own Unlock. The attempts from
// outside need a real second thread, since TryLock on the owning thread would succeed. Each thread
// is joined at once, so reading other afterwards is no race.
TEST(Canvas, LockIsReentrantAndExcludesOtherThreads) {
  TCanvas c;
  c.Lock();
  c.Lock();
  EXPECT_EQ(c.LockCount(), 2);
  // Starts as true so that the false expected below can only come from TryLock.
  bool other = true;
  std::thread([&] { other = c.TryLock(); }).join();
  EXPECT_FALSE(other);
  c.Unlock();
  c.Unlock();
  EXPECT_EQ(c.LockCount(), 0);
  std::thread([&] {
    other = c.TryLock();
    // The lock belongs to the thread that took it, so it is given back there, before that thread
    // ends.
    if (other) c.Unlock();
  }).join();
  EXPECT_TRUE(other);
}

// Without an explicit transparent colour, the bottom-left pixel supplies it, and the answer
// carries the extra bit 0x02000000. Only the lower half of the source is fuchsia, so a lookup at
// the top-left would find white and fail the check.
TEST(Canvas, DrawHonoursTransparentColour) {
  TBitmap src;
  WhiteBitmap(src, 4, 4);
  src.Canvas().Brush().SetColor(clFuchsia);
  src.Canvas().FillRect(Rect(0, 2, 4, 4));  // bottom half: the bottom-left pixel decides
  EXPECT_EQ(src.TransparentColor(), clFuchsia | 0x02000000);
  src.SetTransparent(true);

  TBitmap dst;
  WhiteBitmap(dst, 8, 8);
  dst.Canvas().Brush().SetColor(clGreen);
  dst.Canvas().FillRect(Rect(0, 0, 8, 8));
  // Each source pixel becomes a 2x2 block: (1, 1) comes from source (0, 0), which is white, and
  // (1, 6) from source (0, 3), which is fuchsia and must leave the green alone.
  dst.Canvas().StretchDraw(Rect(0, 0, 8, 8), &src);
  EXPECT_EQ(Rgb(PixelAt(dst, 1, 1)), 0xFFFFFFu);
  EXPECT_EQ(Rgb(PixelAt(dst, 1, 6)), 0x008000u);  // fuchsia left the green showing

  src.SetTransparent(false);
  // Drawn at its own size with transparency off, so (1, 3) takes source pixel (1, 3) and the
  // fuchsia is copied like any other colour.
  dst.Canvas().Draw(0, 0, &src);
  EXPECT_EQ(Rgb(PixelAt(dst, 1, 3)), 0xFF00FFu);
}

// ---- bitmap ----

TEST(Bitmap, ScanLinesRunBottomUpAndCheckTheirRange) {
  // Rows are stored bottom-up, so a higher row number lies lower in memory: with 5 pixels of 4
  // bytes, row 1 starts 20 bytes before row 0. Code that walks rows with a pointer has to step by
  // -RowBytes().
  TBitmap b(5, 3, pf32bit);
  auto* r0 = static_cast<uint8_t*>(b.ScanLine(0));
  auto* r1 = static_cast<uint8_t*>(b.ScanLine(1));
  EXPECT_EQ(r1 - r0, -b.RowBytes());
  EXPECT_EQ(b.RowBytes(), 20);
  // Row 0 is the top row as GDI sees it.
  static_cast<uint32_t*>(b.ScanLine(0))[0] = 0x00FF0000;  // BGRA in memory: red
  // The pixel was written straight to memory and is read through the canvas, so both must work on
  // the same bits and agree which row is the top.
  EXPECT_EQ(b.Canvas().Pixels(0, 0), clRed);
  // The nearest bad values on either side of the valid rows 0 to 2. The message is compared too,
  // which is why try and catch stand here instead of EXPECT_THROW.
  for (int y : {-1, 3}) {
    try {
      b.ScanLine(y);
      ADD_FAILURE() << y;
    } catch (const rtl::ERangeError& e) {
      EXPECT_EQ(e.Message(), "Scan line index out of range");
    }
  }
  // An empty bitmap has no row at all, so even index 0 is out of range.
  TBitmap empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_THROW(empty.ScanLine(0), rtl::ERangeError);
}

TEST(Bitmap, ResizeKeepsContentAndCanvasDc) {
  TBitmap b;
  WhiteBitmap(b, 4, 4);
  // Taken before the resize and used after it: code that holds on to the canvas DC must find the
  // resized picture there.
  HDC dc = b.Canvas().Handle();
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect(Rect(0, 0, 2, 2));
  // Wider and lower at once, from 4x4 to 6x3. The content stays anchored at the top left: (1, 1)
  // keeps its red, (3, 2) its white, and the added columns 4 and 5 start as zero. With bottom-up
  // rows a plain copy of the memory would keep the bottom rows instead.
  b.SetSize(6, 3);
  EXPECT_EQ(b.Width(), 6);
  EXPECT_EQ(Rgb(PixelAt(b, 1, 1)), 0xFF0000u);
  EXPECT_EQ(Rgb(PixelAt(b, 3, 2)), 0xFFFFFFu);
  EXPECT_EQ(Rgb(PixelAt(b, 5, 0)), 0u);  // new area
  // The canvas DC now holds the new picture.
  EXPECT_EQ(b.Canvas().Handle(), dc);
  ::SetPixel(dc, 5, 2, RGB(0, 0, 255));
  // Column 5 did not exist before the resize, so this pixel can only arrive if the old DC draws
  // into the new section.
  EXPECT_EQ(Rgb(PixelAt(b, 5, 2)), 0x0000FFu);
}

// Large sections freed are kept for the next bitmap of their size: that bitmap still starts
// black, whether made at that size or grown to it, and a section some other device context
// still holds is never handed out again.
TEST(Bitmap, LargeBitmapsStartBlackAfterOthersWereFreed) {
  constexpr int w = 640, h = 480;
  // Leaves a section full of colour behind: the bitmap dies at the end of the call. The assertion
  // makes sure it really was painted, or the checks for black would prove nothing.
  auto paintAndFree = [&](TColor c) {
    TBitmap b(w, h, pf32bit);
    b.Canvas().Brush().SetColor(c);
    b.Canvas().FillRect(Rect(0, 0, w, h));
    ASSERT_NE(PixelAt(b, w - 1, h - 1), 0u);
  };
  // Counts each pixel from column fromX on that is not zero, alpha included, so leftovers in the
  // top byte are noticed as well.
  auto black = [&](TBitmap& b, int fromX) {
    int lit = 0;
    for (int y = 0; y < h; ++y)
      for (int x = fromX; x < w; ++x) lit += PixelAt(b, x, y) != 0;
    return lit == 0;
  };
  paintAndFree(clRed);
  TBitmap made(w, h, pf32bit);
  EXPECT_TRUE(black(made, 0));
  paintAndFree(clLime);
  // Here the large size is reached by growing. Columns 0 to 9 keep their white and columns 10 to
  // 639 must be cleared, even though the section may have just held lime.
  TBitmap grown;
  WhiteBitmap(grown, 10, h);
  grown.SetSize(w, h);
  EXPECT_EQ(Rgb(PixelAt(grown, 9, h - 1)), 0xFFFFFFu);
  EXPECT_TRUE(black(grown, 10));

  // The third case: the bitmap object is freed while another DC still has its section selected.
  // Drawing through that DC must not show up in a bitmap made later.
  auto held = std::make_unique<TBitmap>(w, h, pf32bit);
  const HBITMAP h0 = held->Handle();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ stock = SelectObject(dc, h0);
  // SelectObject returns null when it can't select the bitmap, for instance because another DC
  // holds it. The rest of the test means nothing unless the section is really held here.
  ASSERT_NE(stock, nullptr);
  held.reset();
  TBitmap next(w, h, pf32bit);
  EXPECT_NE(next.Handle(), h0);
  // Painted white through the old DC after next was made; if both shared a section, next would
  // turn white as well.
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(black(next, 0));
  SelectObject(dc, stock);
  DeleteDC(dc);
  // Deleting a bitmap that is selected may or may not have removed it already, so the handle is
  // tested before it is deleted here.
  if (GetObjectType(h0) == OBJ_BITMAP) DeleteObject(h0);
}

TEST(Bitmap, PixelFormatConversions) {
  // The chain runs 32, 24, 32, 16 and 32 bits on one bitmap, so each step starts from what the
  // previous one left. Pixel (2, 1) is followed through all of it.
  TBitmap b(3, 2, pf32bit);
  static_cast<uint32_t*>(b.ScanLine(0))[0] = 0x80102030;
  static_cast<uint32_t*>(b.ScanLine(1))[2] = 0xFF405060;
  b.SetSize(4, 2);
  EXPECT_EQ(PixelAt(b, 0, 0), 0x80102030u);  // alpha survives a resize

  b.SetPixelFormat(pf24bit);
  // At three bytes per pixel, pixel 2 starts at byte 6, stored as blue, green, red: 0x60, 0x50,
  // 0x40.
  auto* row = static_cast<uint8_t*>(b.ScanLine(1));
  EXPECT_EQ(row[6], 0x60);
  EXPECT_EQ(row[7], 0x50);
  EXPECT_EQ(row[8], 0x40);
  b.SetPixelFormat(pf32bit);
  EXPECT_EQ(PixelAt(b, 2, 1), 0x00405060u);  // 24 -> 32: alpha 0

  // Sixteen bits can't hold three full channels, so the low bits are lost and the result is
  // compared with a tolerance of 8 per channel.
  b.SetPixelFormat(pf16bit);
  b.SetPixelFormat(pf32bit);
  EXPECT_TRUE(Near(PixelAt(b, 2, 1), 0x405060, 8));

  // A default bitmap is device dependent. Asking for ScanLine is enough to convert it, so a call
  // that looks like a plain read changes HandleType and PixelFormat.
  TBitmap d;
  EXPECT_EQ(d.PixelFormat(), pfDevice);
  EXPECT_EQ(d.HandleType(), bmDDB);
  d.SetSize(2, 2);
  d.ScanLine(0);  // raw access makes it a DIB
  EXPECT_EQ(d.HandleType(), bmDIB);
  EXPECT_EQ(d.PixelFormat(), pf32bit);
}

TEST(Bitmap, AdoptsForeignHandlesAndHandsThemOver) {
  // A top-down section from elsewhere is stored bottom-up like every bitmap.
  BITMAPINFO bi{};
  // The negative height makes this section top-down, so its first word in memory is the top-left
  // pixel. It is written before SetHandle, as the bitmap owns the section from then on and bits
  // should no longer be used.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP td = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  static_cast<uint32_t*>(bits)[0] = 0x11223344;  // top-left
  TBitmap b;
  b.SetHandle(td);
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Height(), 3);
  EXPECT_EQ(PixelAt(b, 0, 0), 0x11223344u);
  // Row 1 lies before row 0 in memory, so the rows were turned round when the handle was taken
  // over, while the picture itself stayed upright.
  EXPECT_LT(static_cast<uint8_t*>(b.ScanLine(1)) - static_cast<uint8_t*>(b.ScanLine(0)), 0);

  // A bitmap compatible with the screen is device dependent, unlike the section above. It does not
  // need the DC after it is made, so the DC is released at once.
  HDC screen = GetDC(nullptr);
  HBITMAP ddb = CreateCompatibleBitmap(screen, 7, 5);
  ReleaseDC(nullptr, screen);
  b.SetHandle(ddb);
  EXPECT_EQ(b.Width(), 7);
  EXPECT_EQ(b.HandleType(), bmDDB);

  // ReleaseHandle gives up ownership and leaves the object empty. GetObjectW still succeeds on the
  // handle, so it was not destroyed on the way and the test has to delete it itself.
  HBITMAP h = b.Handle();
  EXPECT_EQ(b.ReleaseHandle(), h);
  EXPECT_TRUE(b.Empty());
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(h, sizeof bm, &bm), static_cast<int>(sizeof bm));  // still alive: the caller owns it
  DeleteObject(h);
}

// The copy must have its own handle and its own bits: changing the source afterwards leaves it as
// it was. Alpha is copied along with the colour.
TEST(Bitmap, AssignCopiesDeeply) {
  TBitmap a(2, 2, pf32bit);
  static_cast<uint32_t*>(a.ScanLine(1))[1] = 0x7F010203;
  a.SetTransparentColor(clLime);
  TBitmap b;
  b.Assign(&a);
  EXPECT_NE(a.Handle(), b.Handle());
  EXPECT_EQ(PixelAt(b, 1, 1), 0x7F010203u);
  // A transparent colour that was set explicitly comes back without the bit 0x02000000, which
  // marks one taken from the bottom-left pixel in DrawHonoursTransparentColour.
  EXPECT_EQ(b.TransparentColor(), clLime);
  static_cast<uint32_t*>(a.ScanLine(1))[1] = 0;
  EXPECT_EQ(PixelAt(b, 1, 1), 0x7F010203u);
  b.Assign(nullptr);
  EXPECT_TRUE(b.Empty());
  // A source that is no picture has to be refused with an exception and not ignored.
  rtl::TStringList notAPicture;
  EXPECT_THROW(b.Assign(&notAPicture), rtl::Exception);
}

// BMP file bytes written by hand, as other programs write them.
std::vector<uint8_t> BmpFile(int bits, int w, int h, uint32_t compression, std::vector<uint32_t> table,
                             std::vector<uint8_t> pixels) {
  // Lays out a 14-byte file header, a 40-byte info header and 4 bytes per palette entry; the
  // pixels follow, so with 3 colours they start at 66. The caller must pass pixel rows already
  // padded to 4 bytes, or compressed data as it stands.
  std::vector<uint8_t> f(14 + 40 + 4 * table.size());
  // Copies the bytes instead of writing through a pointer, since offsets such as 10 and 18 are not
  // aligned for a 32-bit value. BMP fields are little-endian, as on the machines Windows runs on.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&f[at], &v, 4); };
  f[0] = 'B';
  f[1] = 'M';
  put32(10, static_cast<uint32_t>(f.size()));
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  // A negative height keeps its bit pattern in the cast, which is how a top-down file is marked.
  put32(22, static_cast<uint32_t>(h));
  f[26] = 1;
  f[28] = static_cast<uint8_t>(bits);
  put32(30, compression);
  put32(34, static_cast<uint32_t>(pixels.size()));
  put32(46, static_cast<uint32_t>(table.size()));  // colours used
  for (size_t i = 0; i < table.size(); ++i) put32(54 + 4 * i, table[i]);
  f.insert(f.end(), pixels.begin(), pixels.end());
  // The total size is only known once the pixels are in, so this header field is filled last.
  put32(2, static_cast<uint32_t>(f.size()));
  return f;
}

TEST(Bitmap, ReadsBmpFilesOfEveryCommonKind) {
  // Written as 0xRRGGBB. Stored little-endian in the palette, that gives blue, green, red and a
  // zero byte, the order BMP wants.
  const uint32_t red = 0xFF0000, blue = 0x0000FF, green = 0x00FF00;
  // In the first file a row is 6 bytes plus 2 of padding. The bottom row comes first with red and
  // green, then the top row with blue and black, hence blue at the top left and green at the
  // bottom right. The RLE data reads: one pixel of index 2, one of 0, end of line, two of 1, end
  // of bitmap, so green and red lie below a row of blue.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    TPixelFormat pf;
    uint32_t topLeft, bottomRight;
  } cases[] = {
      // 2x2, rows bottom-up: bottom row first.
      {"24 bottom-up", BmpFile(24, 2, 2, BI_RGB, {}, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0}), pf24bit, blue, green},
      {"24 top-down", BmpFile(24, 2, -2, BI_RGB, {}, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0}), pf24bit, red, 0},
      {"8 palette", BmpFile(8, 2, 2, BI_RGB, {red, blue, green}, {0, 2, 0, 0, 1, 0, 0, 0}), pf8bit, blue, green},
      {"4 palette", BmpFile(4, 2, 2, BI_RGB, {red, blue}, {0x01, 0, 0, 0, 0x10, 0, 0, 0}), pf4bit, blue, blue},
      {"1 palette", BmpFile(1, 2, 2, BI_RGB, {red, green}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}), pf1bit, green, green},
      {"8 RLE", BmpFile(8, 2, 2, BI_RLE8, {red, blue, green}, {1, 2, 1, 0, 0, 0, 2, 1, 0, 1}), pf8bit, blue, red},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    rtl::TMemoryStream s(c.file);
    TBitmap b;
    b.LoadFromStream(s);
    // The loader must consume the whole file, so that whatever follows a bitmap in a stream starts
    // at the right place.
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(b.PixelFormat(), c.pf);
    ASSERT_EQ(b.Width(), 2);
    ASSERT_EQ(b.Height(), 2);
    // Pixels answers with red in the low byte, so the expected value is swapped first: blue
    // 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(static_cast<uint32_t>(b.Canvas().Pixels(0, 0)),
              ((c.topLeft & 0xFF) << 16) | (c.topLeft & 0xFF00) | (c.topLeft >> 16));
    EXPECT_EQ(static_cast<uint32_t>(b.Canvas().Pixels(1, 1)),
              ((c.bottomRight & 0xFF) << 16) | (c.bottomRight & 0xFF00) | (c.bottomRight >> 16));
  }
}

TEST(Bitmap, BmpRoundTripKeepsPixelsAndAlpha) {
  // Only black and white are used, because those two survive the conversion down to 1 bit
  // unchanged. Alpha can only come back from the 32-bit file, so alphaMask drops it from the
  // expected values of the others; 0x01000000 is black with a barely set alpha.
  for (TPixelFormat pf : {pf32bit, pf24bit, pf16bit, pf8bit, pf1bit}) {
    SCOPED_TRACE(pf);
    TBitmap a(3, 2, pf32bit);
    static_cast<uint32_t*>(a.ScanLine(0))[0] = 0x80FFFFFF;
    static_cast<uint32_t*>(a.ScanLine(1))[2] = 0x01000000;
    a.SetPixelFormat(pf);
    rtl::TMemoryStream s;
    a.SaveToStream(s);
    ASSERT_GT(s.Size(), 54);
    EXPECT_EQ(s.Memory()[0], 'B');
    // Loading starts at the current position, which stands at the end after saving.
    s.SetPosition(0);
    TBitmap b;
    b.LoadFromStream(s);
    EXPECT_EQ(b.PixelFormat(), pf);
    b.SetPixelFormat(pf32bit);
    uint32_t alphaMask = pf == pf32bit ? 0xFFFFFFFF : 0xFFFFFF;
    EXPECT_EQ(PixelAt(b, 0, 0), 0x80FFFFFFu & alphaMask);
    EXPECT_EQ(PixelAt(b, 2, 1), 0x01000000u & alphaMask);
    EXPECT_EQ(Rgb(PixelAt(b, 1, 0)), 0u);
  }
}

TEST(Bitmap, RefusesBadBmpData) {
  TBitmap b(1, 1);
  // Sixty bytes are more than the 54 of both headers, so the content is what gets refused and not
  // the length.
  rtl::TMemoryStream notBmp(std::vector<uint8_t>(60, 'x'));
  try {
    b.LoadFromStream(notBmp);
    ADD_FAILURE();
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), "Bitmap image is not valid");
  }
  // A proper header whose 16 pixel bytes are cut to 13. This gives a read error instead of
  // EInvalidGraphic, and the bitmap must still be the 1x1 one, so nothing may be replaced before
  // all data is read.
  auto file = BmpFile(24, 2, 2, BI_RGB, {}, std::vector<uint8_t>(16));
  file.resize(file.size() - 3);
  rtl::TMemoryStream shortFile(file);
  EXPECT_THROW(b.LoadFromStream(shortFile), rtl::EReadError);
  EXPECT_EQ(b.Width(), 1);  // left as it was
  // A stream without any bytes is no error: it stands for an empty bitmap. JPEG loading differs
  // here and refuses empty data.
  rtl::TMemoryStream nothing;
  b.LoadFromStream(nothing);
  EXPECT_TRUE(b.Empty());
}

// The layout form: 4-byte little-endian size, then the BMP file; a descendant class
// registered under another name ("TPNGGraphic") reads the same data.
class TPNGGraphicLike : public TBitmap {
  // The name given here is what ClassName() reports and what the format list is searched by, not
  // the C++ name of the class.
  KORVAN_CLASS(TPNGGraphic)
 public:
  // Creates an empty object of this same class, owned by the caller, for code that knows it only
  // as a TGraphic.
  std::unique_ptr<TGraphic> NewInstance() const override { return std::make_unique<TPNGGraphicLike>(); }
};

TEST(Bitmap, LayoutDataIsSizePrefixedBmp) {
  TBitmap a(3, 3, pf32bit);
  static_cast<uint32_t*>(a.ScanLine(2))[1] = 0xAB123456;
  rtl::TMemoryStream m;
  a.WriteData(m);
  // Stands for data that follows the picture. ReadData has to stop by the stored size and not read
  // to the end of the stream.
  m.WriteBuffer("tail", 4);  // the next property of the layout
  const uint8_t* p = m.Memory();
  // The last byte is widened to uint32_t before the shift, as a set top bit would not fit a signed
  // int. The size counts neither its own 4 bytes nor the 4 of the tail, hence Size() - 8.
  uint32_t size = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
  EXPECT_EQ(size, m.Size() - 8);
  EXPECT_EQ(p[4], 'B');
  EXPECT_EQ(p[5], 'M');

  // The class is unknown until it is registered, and an unknown name gives null instead of an
  // exception.
  EXPECT_EQ(TPicture::CreateGraphicByClassName("TPNGGraphic"), nullptr);
  TPicture::RegisterFileFormat("png", "Portable Network Graphics", GraphicClassOf<TPNGGraphicLike>());
  auto g = TPicture::CreateGraphicByClassName("TPNGGraphic");
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->ClassName(), "TPNGGraphic");
  m.SetPosition(0);
  g->ReadData(m);
  EXPECT_EQ(m.Position(), m.Size() - 4);  // stops exactly at the end of its data
  ASSERT_EQ(g->Width(), 3);
  EXPECT_EQ(PixelAt(static_cast<TBitmap&>(*g), 1, 2), 0xAB123456u);

  TPicture pic;  // a copy keeps the class
  pic.SetGraphic(g.get());
  EXPECT_STREQ(pic.Graphic()->ClassName(), "TPNGGraphic");
  // Assign also takes a descendant as the source, and the plain bitmap gets the same pixels with
  // alpha.
  TBitmap plain;
  plain.Assign(g.get());
  EXPECT_EQ(PixelAt(plain, 1, 2), 0xAB123456u);

  // The format list is static and so shared with the other tests. Unregistering takes out both the
  // class name and the extension; left in, the entry could alter the filter text checked in
  // FormatListByNameAndExtension.
  TPicture::UnregisterGraphicClass("TPNGGraphic");
  EXPECT_EQ(TPicture::CreateGraphicByClassName("TPNGGraphic"), nullptr);
  EXPECT_EQ(TPicture::GraphicClassByExtension("png"), nullptr);

  // An empty picture is written as a size of 0 with nothing after it. Reading that back has to
  // clear a, which still held its 3x3 picture.
  TBitmap empty;
  rtl::TMemoryStream e;
  empty.WriteData(e);
  EXPECT_EQ(e.Size(), 4);
  e.SetPosition(0);
  a.ReadData(e);
  EXPECT_TRUE(a.Empty());
}

// ---- JPEG ----

TEST(Jpeg, DecodesAndKeepsTheLoadedBytes) {
  rtl::TMemoryStream in(JpegBytes());
  TJPEGImage j;
  j.LoadFromStream(in);
  EXPECT_EQ(j.Width(), 16);
  EXPECT_EQ(j.Height(), 8);
  // Saving gives back the bytes that were loaded instead of encoding the pixels again, which would
  // lose quality each time.
  rtl::TMemoryStream out;
  j.SaveToStream(out);
  EXPECT_EQ(Bytes(out), JpegBytes());

  TBitmap b;
  b.Assign(&j);
  ASSERT_EQ(b.Width(), 16);
  // Both samples lie well inside their half of the photo. JPEG is lossy, so each channel may be
  // off by up to 24.
  EXPECT_TRUE(Near(PixelAt(b, 1, 1), 0xFF0000, 24));
  EXPECT_TRUE(Near(PixelAt(b, 14, 6), 0x0000FF, 24));

  TBitmap canvas;
  WhiteBitmap(canvas, 32, 8);
  // Stretched to twice the width, so column 2 shows source column 1 and column 29 shows source
  // column 14.
  canvas.Canvas().StretchDraw(Rect(0, 0, 32, 8), &j);
  EXPECT_TRUE(Near(PixelAt(canvas, 2, 4), 0xFF0000, 24));
  EXPECT_TRUE(Near(PixelAt(canvas, 29, 4), 0x0000FF, 24));

  TJPEGImage copy;
  copy.Assign(&j);
  rtl::TMemoryStream out2;
  copy.SaveToStream(out2);
  EXPECT_EQ(Bytes(out2), JpegBytes());
  // The size belongs to the loaded data, so changing it is refused.
  EXPECT_THROW(j.SetWidth(3), EInvalidGraphicOperation);
}

TEST(Jpeg, RefusesDataThatIsNotAJpeg) {
  TJPEGImage j;
  rtl::TMemoryStream good(JpegBytes());
  j.LoadFromStream(good);
  auto damaged = JpegBytes();
  damaged.resize(40);  // SOI marker, then the file stops
  // Another file kind, a JPEG that stops early and an empty stream. All three are loaded into an
  // object that already holds a photo, to show that a failure leaves it alone.
  for (const auto& bytes : {std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0}, damaged, std::vector<uint8_t>{}}) {
    rtl::TMemoryStream s(bytes);
    try {
      j.LoadFromStream(s);
      ADD_FAILURE() << bytes.size();
    } catch (const EInvalidGraphic& e) {
      // rfind with position 0 can only match at the start, so this tests for the prefix and leaves
      // the rest of the message free.
      EXPECT_EQ(e.Message().rfind("JPEG error", 0), 0u) << e.Message();
    }
  }
  EXPECT_EQ(j.Data(), JpegBytes());  // a failed load leaves the photo as it was
  EXPECT_EQ(j.Width(), 16);
}

TEST(Jpeg, LayoutDataAndEncodingFromABitmap) {
  TJPEGImage j;
  rtl::TMemoryStream in(JpegBytes());
  j.LoadFromStream(in);
  rtl::TMemoryStream m;
  j.WriteData(m);
  // The same form as for bitmaps: a 4-byte size, then the file unchanged.
  EXPECT_EQ(m.Size(), static_cast<int64_t>(sizeof kJpeg) + 4);
  m.SetPosition(0);
  TJPEGImage k;
  k.ReadData(m);
  EXPECT_EQ(k.Data(), JpegBytes());

  TBitmap b;
  WhiteBitmap(b, 20, 10);
  b.Canvas().Brush().SetColor(clBlue);
  b.Canvas().FillRect(Rect(10, 0, 20, 10));
  TJPEGImage enc;
  // Assigning a bitmap has to encode it, as there are no loaded bytes to keep. The data must then
  // start with 0xFF 0xD8, the JPEG start marker.
  enc.Assign(&b);
  ASSERT_FALSE(enc.Empty());
  EXPECT_EQ(enc.Data()[0], 0xFF);
  EXPECT_EQ(enc.Data()[1], 0xD8);
  EXPECT_EQ(enc.Width(), 20);
  TBitmap back;
  back.Assign(&enc);
  EXPECT_TRUE(Near(PixelAt(back, 2, 5), 0xFFFFFF, 24));
  // Both samples keep at least 7 pixels away from the colour edge at x = 10, where lossy encoding
  // smears. Blue gets a wider tolerance than white.
  EXPECT_TRUE(Near(PixelAt(back, 17, 5), 0x0000FF, 40));
}

// Decoding must not depend on something set up only on the main thread. The image lives entirely
// in the worker, and w is read after join. An exception that left the lambda would end the whole
// test program.
TEST(Jpeg, DecodesOnAnotherThread) {
  int w = 0;
  std::thread([&] {
    TJPEGImage j;
    rtl::TMemoryStream in(JpegBytes());
    j.LoadFromStream(in);
    w = j.Width();
  }).join();
  EXPECT_EQ(w, 16);
}

// ---- picture ----

TEST(Picture, ChoosesTheClassByExtension) {
  // The mixed case in .JPG and .Bmp is deliberate, as the lookup must ignore it.
  std::string jpg = TempPath("korvan_gfx_photo.JPG"), jpeg = TempPath("korvan_gfx_photo.jpeg"),
              bmp = TempPath("korvan_gfx_pic.Bmp");
  rtl::WriteFileBytes(jpg, kJpeg, sizeof kJpeg);
  rtl::WriteFileBytes(jpeg, kJpeg, sizeof kJpeg);
  TBitmap b(4, 2);
  b.SaveToFile(bmp);

  TPicture p;
  int changes = 0;
  p.OnChange = [&](rtl::TObject*) { ++changes; };
  struct Case { std::string path; const char* cls; int w; } cases[] = {
      {jpg, "TJPEGImage", 16}, {jpeg, "TJPEGImage", 16}, {bmp, "TBitmap", 4}};
  for (auto& c : cases) {
    p.LoadFromFile(c.path);
    ASSERT_NE(p.Graphic(), nullptr);
    EXPECT_STREQ(p.Graphic()->ClassName(), c.cls) << c.path;
    EXPECT_EQ(p.Width(), c.w);
  }
  // One event for each load, even though replacing the graphic takes several steps inside.
  EXPECT_EQ(changes, 3);

  // The last file of the loop was the bitmap, so the photo is loaded again before it is copied.
  p.LoadFromFile(jpg);
  TPicture q;
  q.Assign(&p);
  ASSERT_NE(q.Graphic(), p.Graphic());
  rtl::TMemoryStream s;
  q.SaveToStream(s);
  EXPECT_EQ(Bytes(s), JpegBytes());  // the photo is stored as it was loaded
  // Bitmap() is no plain getter: it swaps a graphic of another class for an empty TBitmap, so
  // calling it on a photo loses the photo.
  EXPECT_EQ(q.Bitmap().Width(), 0);  // asking for a bitmap replaces the photo
  EXPECT_STREQ(q.Graphic()->ClassName(), "TBitmap");

  // Neither file is created here, so the extension has to be refused before the file is looked
  // for. A name without one is reported as a lone dot.
  for (const char* name : {"photo.xyz", "noext"}) {
    try {
      p.LoadFromFile(TempPath(name));
      ADD_FAILURE() << name;
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), std::string(name) == "noext" ? "Unknown picture file extension (.)"
                                                           : "Unknown picture file extension (.xyz)");
    }
  }
  // The refused loads must leave the earlier photo in place.
  EXPECT_STREQ(p.Graphic()->ClassName(), "TJPEGImage");
  for (auto& f : {jpg, jpeg, bmp}) DeleteFileW(rtl::W(f).c_str());
}

TEST(Picture, FormatListByNameAndExtension) {
  // The extension is found with or without its dot and in any case, and an unknown one gives null.
  ASSERT_NE(TPicture::GraphicClassByExtension(".JPEG"), nullptr);
  EXPECT_EQ(TPicture::GraphicClassByExtension("Jpg")->ClassName, "TJPEGImage");
  EXPECT_EQ(TPicture::GraphicClassByExtension("bmp")->ClassName, "TBitmap");
  EXPECT_EQ(TPicture::GraphicClassByExtension("gif"), nullptr);
  auto g = TPicture::CreateGraphicByClassName("TBitmap");
  ASSERT_NE(g, nullptr);
  EXPECT_NE(dynamic_cast<TBitmap*>(g.get()), nullptr);
  EXPECT_NE(dynamic_cast<TJPEGImage*>(TPicture::CreateGraphicByClassName("TJPEGImage").get()), nullptr);
  // The patterns stand in alphabetical order, and the bar right after *.jpg shows that no further
  // format is registered at this point.
  EXPECT_NE(TPicture::GraphicFilter().find("*.bmp;*.jpeg;*.jpg|"), std::string::npos);
}
