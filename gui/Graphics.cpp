/*
 * Wraps GDI drawing for the gui namespace: font, pen and brush objects that build their handles on
 * demand, a canvas that selects them into a device context, and a picture holder with a registry
 * of picture classes. A drawing call announces the change, has RequireState bring the needed
 * objects into the DC, makes the GDI call and then reports the change. When a font, pen or brush
 * is altered, it tells its canvas to take it out of the DC, so the next drawing call selects it
 * again with fresh settings. Pictures are created through the registry, which is one process-wide
 * list without a lock of its own. TPicture owns its graphic and passes the graphic's change events
 * on as its own.
 */
#include "gui/Graphics.h"

#include <algorithm>

#include "gui/Jpeg.h"
#include "rtl/Utf.h"

namespace gui {

TColor ColorToRGB(TColor c) {
  // System colours have the top byte 0xFF and so are negative as int32_t; the low byte is the
  // index. clBtnFace, 0xFF00000F, asks GetSysColor for index 15. Positive specials such as clNone
  // pass through unchanged, and ColorToColorRef later cuts them to 24 bits.
  if (c < 0) return static_cast<TColor>(GetSysColor(c & 0xFF));
  return c;
}

// ---- fonts, pens, brushes ----

void TGraphicsObject::Deselect() {
  if (selectedIn_) selectedIn_->ObjectChanged(this);
}

// The order matters: the object leaves the DC first, because GDI does not delete a selected
// object, then the handle goes, and OnChange runs last so that handlers see the finished state.
// The handle is not rebuilt here but by the next call to Handle().
void TGraphicsObject::Changed(bool handleChanges) {
  Deselect();
  if (handleChanges) FreeHandle();
  if (OnChange) OnChange(this);
}

TFont::TFont() = default;
TFont::~TFont() { FreeHandle(); }

HFONT CreateStatusFont() {
  NONCLIENTMETRICSW m{};
  // The size must be filled in before the call, since Windows uses it to tell which layout of the
  // structure it is given.
  m.cbSize = sizeof m;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0)) return nullptr;
  return CreateFontIndirectW(&m.lfStatusFont);
}

// Frees an adopted handle as well as one built here, since both are owned. It does not deselect,
// so callers that may still be selected in a DC must call Deselect() first.
void TFont::FreeHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
  adopted_ = false;
}

// Setting an equal value does nothing, so the handle survives and OnChange stays silent.
// handleChanges is true for attributes that are part of the LOGFONT and false for the colour,
// which lives in the DC.
void TFont::Set(auto& field, auto value, bool handleChanges) {
  if (field == value) return;
  field = value;
  Changed(handleChanges);
}

void TFont::SetName(const std::string& v) { Set(name_, v, true); }
void TFont::SetHeight(int v) { Set(height_, v, true); }
// The sign is flipped because a negative height means character height. With the defaults, -11 at
// 96 pixels per inch gives 8.25, rounded to 8 points; SetSize(8) computes 10.67 and gets back to
// -11. The rounding means that not every height survives the round trip.
int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch, 72)); }
// The handle is kept, but the font still leaves the DC, which makes RequireState call SetTextColor
// again with the new colour.
void TFont::SetColor(TColor v) { Set(color_, v, false); }
void TFont::SetStyle(TFontStyles v) { Set(style_, v & 0xF, true); }
void TFont::SetCharset(uint8_t v) { Set(charset_, v, true); }
void TFont::SetPitch(TFontPitch v) { Set(pitch_, v, true); }
void TFont::SetOrientation(int v) { Set(orientation_, v, true); }

// Builds the font on first use and caches it in the mutable handle_ until FreeHandle drops it. An
// adopted handle is returned as it is, without going through the attributes.
HFONT TFont::Handle() const {
  if (!handle_) {
    LOGFONTW lf{};
    lf.lfHeight = height_;
    lf.lfEscapement = lf.lfOrientation = orientation_;
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) ? 1 : 0;
    lf.lfUnderline = (style_ & fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (style_ & fsStrikeOut) ? 1 : 0;
    lf.lfCharSet = charset_;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitch_ == fpFixed ? FIXED_PITCH : pitch_ == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    std::wstring face = rtl::W(name_);
    // LF_FACESIZE is 32, so at most 31 UTF-16 units are copied; the zero-initialised structure
    // supplies the terminator.
    face.resize(std::min<size_t>(face.size(), LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    handle_ = CreateFontIndirectW(&lf);
  }
  return handle_;
}

void TFont::SetHandle(HFONT h) {
  LOGFONTW lf{};
  // The new handle is checked before anything is touched, so a failure leaves the font as it was.
  if (!h || GetObjectW(h, sizeof lf, &lf) == 0) throw EInvalidGraphicOperation("Invalid font handle");
  Deselect();
  FreeHandle();
  name_ = rtl::U8(lf.lfFaceName);
  height_ = lf.lfHeight;
  orientation_ = lf.lfEscapement;
  // Any weight of 700 or more reads as bold and a lighter one as normal. A weight of 600 is
  // therefore lost from style_, although the adopted handle itself still draws with it.
  style_ = (lf.lfWeight >= FW_BOLD ? fsBold : 0u) | (lf.lfItalic ? fsItalic : 0u) |
           (lf.lfUnderline ? fsUnderline : 0u) | (lf.lfStrikeOut ? fsStrikeOut : 0u);
  charset_ = lf.lfCharSet;
  // The low two bits hold the pitch; the higher bits are the font family, which is not kept.
  int pitch = lf.lfPitchAndFamily & 3;
  pitch_ = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  handle_ = h;
  adopted_ = true;
  // Passing false is essential: true would free the handle that has just been adopted.
  Changed(false);
}

// Copies the attributes, not the handle, so whatever an adopted source handle carries beyond them
// is not taken over. This font keeps its own PixelsPerInch. OnChange fires even when all values
// were equal.
void TFont::Assign(const rtl::TPersistent* source) {
  auto* f = dynamic_cast<const TFont*>(source);
  if (!f) return TGraphicsObject::Assign(source);
  if (f == this) return;
  name_ = f->name_;
  // A font measured at another resolution keeps its point size.
  height_ = f->PixelsPerInch == PixelsPerInch ? f->height_ : -MulDiv(f->Size(), PixelsPerInch, 72);
  color_ = f->color_;
  style_ = f->style_;
  charset_ = f->charset_;
  pitch_ = f->pitch_;
  orientation_ = f->orientation_;
  Changed(true);
}

TPen::~TPen() { FreeHandle(); }

void TPen::FreeHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

void TPen::SetColor(TColor v) {
  if (v != color_) { color_ = v; Changed(true); }
}
void TPen::SetWidth(int v) {
  if (v != width_) { width_ = v; Changed(true); }
}
void TPen::SetStyle(TPenStyle v) {
  if (v != style_) { style_ = v; Changed(true); }
}
void TPen::SetMode(TPenMode v) {
  // The mode is not part of the GDI pen. Deselecting is enough, as RequireState sets the raster
  // operation when it selects the pen again.
  if (v != mode_) { mode_ = v; Changed(false); }
}

HPEN TPen::Handle() const {
  if (!handle_) {
    // Indexed by TPenStyle, so the order must match that enum; psClear, value 5, gives PS_NULL.
    static const UINT styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    LOGPEN lp{styles[style_], {width_, 0}, ColorToColorRef(color_)};
    handle_ = CreatePenIndirect(&lp);
  }
  return handle_;
}

void TPen::Assign(const rtl::TPersistent* source) {
  auto* p = dynamic_cast<const TPen*>(source);
  if (!p) return TGraphicsObject::Assign(source);
  if (p == this) return;
  color_ = p->color_;
  width_ = p->width_;
  style_ = p->style_;
  mode_ = p->mode_;
  Changed(true);
}

TBrush::~TBrush() { FreeHandle(); }

void TBrush::FreeHandle() {
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

void TBrush::SetColor(TColor v) {
  if (v != color_) { color_ = v; Changed(true); }
}
void TBrush::SetStyle(TBrushStyle v) {
  if (v != style_) { style_ = v; Changed(true); }
}

HBRUSH TBrush::Handle() const {
  if (!handle_) {
    LOGBRUSH lb{BS_SOLID, ColorToColorRef(color_), 0};
    // A hollow brush paints nothing, so shapes drawn with bsClear show only their outline.
    if (style_ == bsClear) lb.lbStyle = BS_HOLLOW;
    else if (style_ != bsSolid) {
      lb.lbStyle = BS_HATCHED;
      lb.lbHatch = static_cast<ULONG_PTR>(style_ - bsHorizontal);  // HS_HORIZONTAL .. HS_DIAGCROSS
    }
    handle_ = CreateBrushIndirect(&lb);
  }
  return handle_;
}

void TBrush::Assign(const rtl::TPersistent* source) {
  auto* b = dynamic_cast<const TBrush*>(source);
  if (!b) return TGraphicsObject::Assign(source);
  if (b == this) return;
  color_ = b->color_;
  style_ = b->style_;
  Changed(true);
}

// ---- canvas ----

TCanvas::TCanvas() {
  InitializeCriticalSection(&lock_);
  // The back pointers let the three objects reach ObjectChanged. A font, pen or brush created on
  // its own has none, and its Deselect() does nothing.
  font_.selectedIn_ = this;
  pen_.selectedIn_ = this;
  brush_.selectedIn_ = this;
}

TCanvas::~TCanvas() {
  // Descendants release their own DCs in their destructors; a foreign DC is only left.
  SetHandle(nullptr);
  font_.selectedIn_ = pen_.selectedIn_ = brush_.selectedIn_ = nullptr;
  DeleteCriticalSection(&lock_);
}

// CreateHandle is expected to call SetHandle; the base version does nothing, so a plain canvas
// without a DC ends in the exception.
HDC TCanvas::Handle() {
  if (!dc_) CreateHandle();
  if (!dc_) throw rtl::EInvalidOperation("Canvas does not allow drawing");
  return dc_;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  // The old DC gets its own objects back while dc_ still names it. The bits in selected_ are then
  // clear, so everything is selected afresh into the new DC.
  if (dc_) DeselectObjects();
  dc_ = dc;
}

void TCanvas::DeselectObjects() {
  if (!dc_) { selected_ = 0; return; }
  if ((selected_ & kFont) && oldFont_) SelectObject(dc_, oldFont_);
  if ((selected_ & kPen) && oldPen_) SelectObject(dc_, oldPen_);
  if ((selected_ & kBrush) && oldBrush_) SelectObject(dc_, oldBrush_);
  oldFont_ = oldPen_ = oldBrush_ = nullptr;
  selected_ = 0;
}

// Puts the DC's original object back in place of the one being changed and clears its bit, which
// makes the next RequireState select it again. An object that is not selected needs no action.
void TCanvas::ObjectChanged(TGraphicsObject* o) {
  if (!dc_) return;
  if (o == &font_ && (selected_ & kFont)) {
    SelectObject(dc_, oldFont_);
    oldFont_ = nullptr;
    selected_ &= ~kFont;
  } else if (o == &pen_ && (selected_ & kPen)) {
    SelectObject(dc_, oldPen_);
    oldPen_ = nullptr;
    selected_ &= ~kPen;
  } else if (o == &brush_ && (selected_ & kBrush)) {
    SelectObject(dc_, oldBrush_);
    oldBrush_ = nullptr;
    selected_ &= ~kBrush;
  }
}

void TCanvas::Refresh() { DeselectObjects(); }

// Selects only what is asked for and not yet in the DC, saving the objects it displaces for
// DeselectObjects. Because it goes through Handle(), it also guarantees that dc_ is valid
// afterwards, which is why the drawing methods use dc_ directly after calling it.
void TCanvas::RequireState(unsigned what) {
  HDC dc = Handle();
  if ((what & kFont) && !(selected_ & kFont)) {
    oldFont_ = SelectObject(dc, font_.Handle());
    SetTextColor(dc, ColorToColorRef(font_.Color()));
    selected_ |= kFont;
  }
  if ((what & kPen) && !(selected_ & kPen)) {
    // Indexed by TPenMode, so the order must match that enum; pmXor, value 14, gives R2_XORPEN.
    static const int rops[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                               R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,
                               R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN, R2_NOTXORPEN};
    oldPen_ = SelectObject(dc, pen_.Handle());
    SetROP2(dc, rops[pen_.Mode()]);
    selected_ |= kPen;
  }
  if ((what & kBrush) && !(selected_ & kBrush)) {
    HBRUSH b = brush_.Handle();
    UnrealizeObject(b);
    oldBrush_ = SelectObject(dc, b);
    // Text and hatch backgrounds follow the brush: opaque in its colour, or see-through.
    if (brush_.Style() == bsSolid) {
      SetBkColor(dc, ColorToColorRef(brush_.Color()));
      SetBkMode(dc, OPAQUE);
    } else {
      // The background colour becomes the complement of the brush colour: clRed, 0x0000FF, gives
      // 0xFFFF00. In transparent mode text and hatch gaps leave it unpainted.
      SetBkColor(dc, ~ColorToColorRef(brush_.Color()) & 0xFFFFFF);
      SetBkMode(dc, TRANSPARENT);
    }
    selected_ |= kBrush;
  }
}

void TCanvas::Lock() {
  EnterCriticalSection(&lock_);
  // The count is changed only while the critical section is held, here after entering and in
  // Unlock before leaving. Each Lock or successful TryLock needs one Unlock on the same thread.
  ++lockCount_;
}

void TCanvas::Unlock() {
  --lockCount_;
  LeaveCriticalSection(&lock_);
}

bool TCanvas::TryLock() {
  if (!TryEnterCriticalSection(&lock_)) return false;
  ++lockCount_;
  return true;
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

static RECT ToRECT(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

void TCanvas::FillRect(const TRect& r) {
  Changing();
  // The brush is also passed to the call below by handle, but RequireState is still needed: it
  // obtains the DC and sets the background mode that governs the gaps of a hatched brush.
  RequireState(kBrush);
  RECT rc = ToRECT(r);
  ::FillRect(dc_, &rc, brush_.Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  Changing();
  RequireState(kBrush);
  RECT rc = ToRECT(r);
  ::FrameRect(dc_, &rc, brush_.Handle());
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Changing();
  RequireState(kPen | kBrush);
  ::Rectangle(dc_, x1, y1, x2, y2);
  Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  Changing();
  RequireState(kPen | kBrush);
  ::RoundRect(dc_, x1, y1, x2, y2, x3, y3);
  Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Changing();
  RequireState(kPen | kBrush);
  ::Ellipse(dc_, x1, y1, x2, y2);
  Changed();
}

// TPoint is laid out as POINT.
static_assert(sizeof(TPoint) == sizeof(POINT));

void TCanvas::Polygon(const TPoint* points, int count) {
  // An empty list returns before Changing(), so no change is reported when nothing is drawn.
  if (count <= 0) return;
  Changing();
  RequireState(kPen | kBrush);
  ::Polygon(dc_, reinterpret_cast<const POINT*>(points), count);
  Changed();
}

void TCanvas::Polyline(const TPoint* points, int count) {
  if (count <= 0) return;
  Changing();
  RequireState(kPen);
  ::Polyline(dc_, reinterpret_cast<const POINT*>(points), count);
  Changed();
}

void TCanvas::MoveTo(int x, int y) {
  ::MoveToEx(Handle(), x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  Changing();
  // The brush is requested along with the pen because the gaps of a dashed line follow the
  // background colour and mode, which are set together with the brush.
  RequireState(kPen | kBrush);
  ::LineTo(dc_, x, y);
  Changed();
}

TPoint TCanvas::PenPos() {
  POINT p{};
  GetCurrentPositionEx(Handle(), &p);
  return {p.x, p.y};
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  Changing();
  // The brush decides whether the text background is painted, and the font selection also sets the
  // text colour.
  RequireState(kFont | kBrush);
  std::wstring w = rtl::W(text);
  ExtTextOutW(dc_, x, y, 0, nullptr, w.c_str(), static_cast<UINT>(w.size()), nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  Changing();
  RequireState(kFont | kBrush);
  std::wstring w = rtl::W(text);
  RECT rc = ToRECT(r);
  // ETO_OPAQUE fills r with the DC's background colour, which RequireState has just derived from
  // the brush.
  UINT opts = ETO_CLIPPED | (brush_.Style() != bsClear ? ETO_OPAQUE : 0);
  ExtTextOutW(dc_, x, y, opts, &rc, w.c_str(), static_cast<UINT>(w.size()), nullptr);
  Changed();
}

int TCanvas::TextRect(TRect& r, const std::string& text, unsigned drawTextFlags) {
  // With DT_CALCRECT DrawText only measures, so neither change event is raised and r is updated
  // instead. When drawing, r is left alone. The return value is DrawText's text height in both
  // cases.
  bool calc = (drawTextFlags & DT_CALCRECT) != 0;
  if (!calc) Changing();
  RequireState(kFont | kBrush);
  std::wstring w = rtl::W(text);
  RECT rc = ToRECT(r);
  int h = DrawTextW(dc_, w.c_str(), static_cast<int>(w.size()), &rc, drawTextFlags);
  if (calc) r = {rc.left, rc.top, rc.right, rc.bottom};
  else Changed();
  return h;
}

// Measuring raises no change events. The size stays 0 by 0 if GDI cannot measure the text.
TSize TCanvas::TextExtent(const std::string& text) {
  RequireState(kFont);
  std::wstring w = rtl::W(text);
  SIZE sz{};
  GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &sz);
  return {sz.cx, sz.cy};
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  Changing();
  // Called for its side effect: it creates the DC, or raises the exception, before the picture
  // starts to draw.
  Handle();
  graphic->Draw(*this, r);
  Changed();
}

void TCanvas::CopyRect(const TRect& d, TCanvas& source, const TRect& s) {
  Changing();
  // Raster operations in CopyMode may combine the pixels with the destination's brush, so it has
  // to be selected first.
  RequireState(kBrush);
  HDC src = source.Handle();
  StretchBlt(dc_, d.Left, d.Top, d.Width(), d.Height(), src, s.Left, s.Top, s.Width(), s.Height(), CopyMode);
  Changed();
}

TColor TCanvas::Pixels(int x, int y) {
  // GetPixel answers CLR_INVALID, which becomes -1 here, for a point outside the clipping region.
  COLORREF c = GetPixel(Handle(), x, y);
  return static_cast<TColor>(c);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  Changing();
  ::SetPixel(Handle(), x, y, ColorToColorRef(c));
  Changed();
}

TRect TCanvas::ClipRect() {
  RECT rc{};
  GetClipBox(Handle(), &rc);
  return {rc.left, rc.top, rc.right, rc.bottom};
}

// ---- TGraphic ----

void TGraphic::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of this picture"); }
void TGraphic::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of this picture"); }

void TGraphic::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Changed();
}

void TGraphic::Changed() {
  // Set before the event, so a handler already sees the picture as modified.
  Modified = true;
  if (OnChange) OnChange(this);
}

void TGraphic::Progress(TProgressStage stage, int percentDone, bool redrawNow, const TRect& r,
                        const std::string& msg) {
  if (OnProgress) OnProgress(this, stage, percentDone, redrawNow, r, msg);
}

void TGraphic::LoadFromFile(const std::string& utf8Path) {
  rtl::TMemoryStream s(rtl::ReadFileBytes(utf8Path));
  LoadFromStream(s);
}

void TGraphic::SaveToFile(const std::string& utf8Path) const {
  rtl::TMemoryStream s;
  // The whole picture is encoded in memory first, so an exception while encoding leaves an
  // existing file untouched.
  SaveToStream(s);
  rtl::WriteFileBytes(utf8Path, s.Memory(), s.Bytes().size());
}

std::unique_ptr<TGraphic> TGraphic::NewInstance() const {
  // Finds the constructor by class name, so a class that does not override this method must be
  // registered to be copied by TPicture::SetGraphic.
  if (auto* cls = TPicture::FindGraphicClass(ClassName())) return cls->Create();
  throw EInvalidGraphicOperation(rtl::Format("Cannot create a picture of class %s", ClassName()));
}

void TGraphic::AssignTo(rtl::TPersistent* dest) const {
  auto* b = dynamic_cast<TBitmap*>(dest);
  if (!b) return rtl::TPersistent::AssignTo(dest);
  // Emptying the target first means that an empty source leaves an empty bitmap rather than the
  // old picture.
  b->Assign(nullptr);
  if (Empty()) return;
  b->SetPixelFormat(pf32bit);
  b->SetSize(Width(), Height());
  TCanvas& c = b->Canvas();
  c.Brush().SetColor(clWhite);
  c.Brush().SetStyle(bsSolid);
  // The white ground shows wherever the picture leaves pixels unpainted, for example in
  // transparent parts.
  c.FillRect(Rect(0, 0, Width(), Height()));
  // Drawing does not change the picture; Draw is not const because pictures decode lazily.
  const_cast<TGraphic*>(this)->Draw(c, Rect(0, 0, Width(), Height()));
}

// ---- TPicture and the format list ----

namespace {

struct FileFormat {
  std::string ext;
  std::string description;
  TGraphicClass cls;
};

struct FormatRegistry {
  std::vector<FileFormat> formats;   // searched newest first
  std::vector<TGraphicClass> named;  // known by class name only
  FormatRegistry() {
    formats.push_back({"bmp", "Bitmaps", GraphicClassOf<TBitmap>()});
    formats.push_back({"jpeg", "JPEG Image File", GraphicClassOf<TJPEGImage>()});
    formats.push_back({"jpg", "JPEG Image File", GraphicClassOf<TJPEGImage>()});
  }
};

// Built on first use, so no start-up order between translation units matters.
FormatRegistry& Registry() {
  static FormatRegistry r;
  return r;
}

std::string StripDot(const std::string& ext) { return !ext.empty() && ext[0] == '.' ? ext.substr(1) : ext; }

}  // namespace

TPicture::~TPicture() = default;

void TPicture::RegisterFileFormat(const std::string& ext, const std::string& description, const TGraphicClass& cls) {
  // Nothing is checked for duplicates: a later entry for the same extension hides the earlier one
  // in lookups, while GraphicFilter lists both.
  Registry().formats.push_back({rtl::LowerCase(StripDot(ext)), description, cls});
}

void TPicture::RegisterGraphicClass(const TGraphicClass& cls) { Registry().named.push_back(cls); }

// Removing a class can bring back an older entry it was hiding. If another class had been
// registered for "jpg", the built-in JPEG class answers for it again.
void TPicture::UnregisterGraphicClass(const std::string& className) {
  auto& r = Registry();
  std::erase_if(r.formats, [&](const FileFormat& f) { return rtl::SameText(f.cls.ClassName, className); });
  std::erase_if(r.named, [&](const TGraphicClass& c) { return rtl::SameText(c.ClassName, className); });
}

// The leading dot is optional. The result points into the registry's vector, so it is good only
// until the next registration or removal; use it at once or copy it.
const TGraphicClass* TPicture::GraphicClassByExtension(const std::string& ext) {
  auto& f = Registry().formats;
  std::string e = StripDot(ext);
  for (auto it = f.rbegin(); it != f.rend(); ++it)
    if (rtl::SameText(it->ext, e)) return &it->cls;
  return nullptr;
}

// Classes registered by name alone take precedence over those in the format list, and newer
// entries over older ones within each list. The pointer has the same short life as that of
// GraphicClassByExtension.
const TGraphicClass* TPicture::FindGraphicClass(const std::string& className) {
  auto& r = Registry();
  for (auto it = r.named.rbegin(); it != r.named.rend(); ++it)
    if (rtl::SameText(it->ClassName, className)) return &*it;
  for (auto it = r.formats.rbegin(); it != r.formats.rend(); ++it)
    if (rtl::SameText(it->cls.ClassName, className)) return &it->cls;
  return nullptr;
}

std::unique_ptr<TGraphic> TPicture::CreateGraphicByClassName(const std::string& className) {
  const TGraphicClass* cls = FindGraphicClass(className);
  return cls ? cls->Create() : nullptr;
}

std::string TPicture::GraphicFilter() {
  auto& f = Registry().formats;
  std::string all, each;
  for (const auto& ff : f) {
    std::string mask = "*." + ff.ext;
    all += (all.empty() ? "" : ";") + mask;
    // Each entry starts with the separator, so it can be appended directly to the "All" part. The
    // built-in list gives "All (*.bmp;*.jpeg;*.jpg)|*.bmp;*.jpeg;*.jpg|Bitmaps (*.bmp)|*.bmp" and
    // so on, in order of registration.
    each += "|" + ff.description + " (" + mask + ")|" + mask;
  }
  return "All (" + all + ")|" + all + each;
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> g) {
  graphic_ = std::move(g);
  // Replaces any handler the graphic already had. Capturing this is sound because the picture owns
  // the graphic and cannot be copied.
  if (graphic_) graphic_->OnChange = [this](rtl::TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(const TGraphic* g) {
  // Covers assigning the graphic already held, and clearing a picture that is already empty;
  // neither raises OnChange.
  if (g == graphic_.get()) return;
  if (!g) return SetGraphic(std::unique_ptr<TGraphic>());
  // The copy is complete before the old graphic is released, so an exception leaves the picture
  // unchanged. Its handler is attached only afterwards, so OnChange fires once for the whole
  // replacement.
  auto copy = g->NewInstance();
  copy->Assign(g);
  SetGraphic(std::move(copy));
}

TBitmap& TPicture::Bitmap() {
  // Asking for the bitmap can therefore discard a JPEG and raise OnChange. The reference is valid
  // only until the graphic is next replaced.
  if (!dynamic_cast<TBitmap*>(graphic_.get())) SetGraphic(std::make_unique<TBitmap>());
  return *static_cast<TBitmap*>(graphic_.get());
}

void TPicture::LoadFromFile(const std::string& utf8Path) {
  size_t slash = utf8Path.find_last_of("\\/");
  size_t dot = utf8Path.find_last_of('.');
  // A dot counts only after the last slash: "C:\pics.v2\logo" has no extension, while
  // "C:\pics.v2\logo.bmp" gives "bmp".
  std::string ext = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? utf8Path.substr(dot + 1) : "";
  const TGraphicClass* cls = GraphicClassByExtension(ext);
  if (!cls) throw EInvalidGraphic(rtl::Format("Unknown picture file extension (.%s)", ext.c_str()));
  auto g = cls->Create();
  // Loading happens in a separate object, so a failed read keeps the current picture.
  g->LoadFromFile(utf8Path);
  SetGraphic(std::move(g));
}

void TPicture::SaveToFile(const std::string& utf8Path) const {
  // Without a graphic nothing is written and no file is created.
  if (graphic_) graphic_->SaveToFile(utf8Path);
}

void TPicture::LoadFromStream(rtl::TStream& s, const TGraphicClass& cls) {
  auto g = cls.Create();
  g->LoadFromStream(s);
  SetGraphic(std::move(g));
}

void TPicture::SaveToStream(rtl::TStream& s) const {
  if (graphic_) graphic_->SaveToStream(s);
}

void TPicture::Assign(const rtl::TPersistent* source) {
  // The cast selects the overload taking a raw pointer; a bare nullptr would fit both versions of
  // SetGraphic.
  if (!source) return SetGraphic(static_cast<const TGraphic*>(nullptr));
  if (auto* p = dynamic_cast<const TPicture*>(source)) return SetGraphic(p->Graphic());
  if (auto* g = dynamic_cast<const TGraphic*>(source)) return SetGraphic(g);
  rtl::TPersistent::Assign(source);
}

void TPicture::AssignTo(rtl::TPersistent* dest) const {
  // An empty picture passes nullptr on, which for a TBitmap target means emptying it.
  if (auto* g = dynamic_cast<TGraphic*>(dest)) return g->Assign(graphic_.get());
  rtl::TPersistent::AssignTo(dest);
}

}  // namespace gui
