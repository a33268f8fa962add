// TBitmap: DIB sections, pixel-format conversion and the BMP file format.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "gui/Graphics.h"
#include "rtl/Utf.h"

namespace gui {

namespace {

const char kInvalidBitmap[] = "Bitmap image is not valid";

// Bits of storage for one pixel, not bits of colour: pf15bit fills 16 with one unused. The default
// branch gives 32 to pf32bit, pfDevice and pfCustom alike, and SetPixelFormat relies on that when
// it treats the first two as the same layout.
int BitsOf(TPixelFormat pf) {
  switch (pf) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    default: return 32;
  }
}

// Bytes in one row, rounded up to a whole number of 32-bit words as DIB rows require. A 24-bit row
// 10 pixels wide has 240 bits, so 271 / 32 = 8 words or 32 bytes. A 1-bit row of 33 pixels takes 8
// bytes.
int StrideOf(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Builds the colour table for a palette format that brings none of its own: 2, 16 or 256 entries.
// The direct-colour formats get an empty table, which callers pass on unchanged.
std::vector<RGBQUAD> DefaultColors(TPixelFormat pf) {
  std::vector<RGBQUAD> c;
  auto add = [&](int r, int g, int b) {
    c.push_back(RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0});
  };
  if (pf == pf1bit) {
    add(0, 0, 0);
    add(255, 255, 255);
  } else if (pf == pf4bit) {
    static const int vga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                   {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                   {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                   {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (auto& v : vga) add(v[0], v[1], v[2]);
  } else if (pf == pf8bit) {
    // A 6x6x6 colour cube in steps of 51 fills entries 0 to 215, so a colour sits at r * 36 + g *
    // 6 + b: pure red (5, 0, 0) is entry 180.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
    // Forty greys from black to white fill entries 216 to 255 and bring the table to exactly 256.
    // Integer division rounds down, so i = 20 gives 130.
    for (int i = 0; i < 40; ++i) add(i * 255 / 39, i * 255 / 39, i * 255 / 39);
  }
  return c;
}

// BITMAPINFO with room for masks or a full colour table.
struct Info {
  // The header must stay first with the colours directly behind it, because get() hands the same
  // memory to GDI as a BITMAPINFO. All fields start at zero, so whatever FillInfo leaves out has
  // its default meaning.
  BITMAPINFOHEADER h{};
  RGBQUAD colors[256]{};
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

// Describes a bottom-up, uncompressed image. CreateSection uses it for new sections, while
// AdoptForeign and LoadFromStream use it to tell GDI how a pixel buffer is laid out.
void FillInfo(Info& bi, int w, int h, TPixelFormat pf, const std::vector<RGBQUAD>& colors) {
  bi.h.biSize = sizeof(BITMAPINFOHEADER);
  bi.h.biWidth = w;
  bi.h.biHeight = h;  // bottom-up
  bi.h.biPlanes = 1;
  bi.h.biBitCount = static_cast<WORD>(BitsOf(pf));
  bi.h.biCompression = BI_RGB;
  // BI_RGB at 16 bits per pixel means 5-5-5 to GDI. The 5-6-5 layout therefore has to be spelt out
  // as three masks, which take the place of the first colour entries.
  if (pf == pf16bit) {
    bi.h.biCompression = BI_BITFIELDS;
    DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(bi.colors, masks, sizeof masks);
  } else if (BitsOf(pf) <= 8) {
    // The table is cut to what the depth can address, so a longer one cannot run past its end.
    // With an empty table biClrUsed becomes 0, which GDI reads as a full table, here all black.
    size_t n = std::min<size_t>(colors.size(), size_t{1} << BitsOf(pf));
    bi.h.biClrUsed = static_cast<DWORD>(n);
    std::copy_n(colors.begin(), n, bi.colors);
  }
}

struct Section {
  HBITMAP handle = nullptr;
  uint8_t* bits = nullptr;
};

// Large 32-bit sections freed a moment ago, kept for the next bitmap of the same size. The
// system maps a new section's pages in one by one at their first touch, and that costs far
// more than painting them (on a virtual machine some ten times more): a form's picture,
// made again for each form of the same size, would pay it at every first show. A section
// still selected into some device context is never kept: whoever selected it may paint on.
class SectionStore {
 public:
  // One store serves the whole process, so bitmaps on different threads share it; mutex_ guards
  // the list, the byte count and the probe DC.
  static SectionStore& Instance() {
    static SectionStore* store = new SectionStore;  // never destroyed: GDI may be gone at exit
    return *store;
  }

  // A kept section of that size, its pixels zeroed as a new one's are.
  bool Take(int w, int h, Section& s) {
    if (!Worth(w, h)) return false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Searches from the newest end, so the section freed last is reused first.
      auto it = std::find_if(kept_.rbegin(), kept_.rend(), [&](const Kept& k) { return k.w == w && k.h == h; });
      if (it == kept_.rend()) return false;
      s = {it->handle, it->bits};
      bytes_ -= Bytes(w, h);
      // A reverse iterator's base() points one element past the one it refers to. Stepping on by
      // one first makes base() name the found element itself.
      kept_.erase(std::next(it).base());
    }
    // The section is out of the list by now and belongs to this caller, so clearing needs no lock.
    // GDI batches its drawing: without the flush, a pending operation could still land on the
    // zeroed pixels.
    GdiFlush();
    std::memset(s.bits, 0, Bytes(w, h));
    return true;
  }

  // Deletes the bitmap or keeps it for Take.
  void Free(HBITMAP h) {
    if (!Keep(h)) DeleteObject(h);
  }

 private:
  // Small sections are cheap to make anew and are not kept. A 256 by 256 bitmap has exactly 262144
  // bytes and just qualifies. The 24 MB limit applies both to a single section and to the sum of
  // all kept ones.
  static constexpr size_t kMinBytes = 256 * 1024, kMaxBytes = 24 * 1024 * 1024, kMaxKept = 4;
  struct Kept {
    HBITMAP handle;
    uint8_t* bits;
    int w, h;
  };

  static size_t Bytes(int w, int h) { return size_t(StrideOf(w, 32)) * size_t(h); }
  static bool Worth(int w, int h) { return w > 0 && h > 0 && Bytes(w, h) >= kMinBytes && Bytes(w, h) <= kMaxBytes; }

  // Returns true when the store has taken over the handle, and false when the caller still has to
  // delete it. Adding a section may push out older ones.
  bool Keep(HBITMAP h) {
    DIBSECTION ds{};
    // Accepts just the kind CreateSection makes for 32-bit formats: plain BI_RGB, bottom-up, with
    // memory not backed by a file mapping. Take could not hand out anything else as an equal of a
    // new section.
    if (GetObjectW(h, sizeof ds, &ds) != sizeof ds || !ds.dsBm.bmBits || ds.dshSection ||
        ds.dsBmih.biBitCount != 32 || ds.dsBmih.biCompression != BI_RGB || ds.dsBmih.biHeight <= 0 ||
        !Worth(ds.dsBm.bmWidth, ds.dsBm.bmHeight))
      return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!probe_) probe_ = CreateCompatibleDC(nullptr);
    // GDI refuses to select a bitmap into a second memory DC, so a failed SelectObject shows that
    // another DC still holds it. On success the DC's former bitmap goes straight back, leaving the
    // section unselected.
    HGDIOBJ stock = probe_ ? SelectObject(probe_, h) : nullptr;
    if (!stock) return false;  // selected elsewhere
    SelectObject(probe_, stock);
    kept_.push_back({h, static_cast<uint8_t*>(ds.dsBm.bmBits), ds.dsBm.bmWidth, ds.dsBm.bmHeight});
    bytes_ += Bytes(ds.dsBm.bmWidth, ds.dsBm.bmHeight);
    // Drops the oldest until both limits hold. Two sections of 2048 by 1536 take 12 MB each and
    // just fit; a third one removes the first.
    while (kept_.size() > kMaxKept || bytes_ > kMaxBytes) {
      bytes_ -= Bytes(kept_.front().w, kept_.front().h);
      DeleteObject(kept_.front().handle);
      kept_.erase(kept_.begin());
    }
    return true;
  }

  std::mutex mutex_;
  std::vector<Kept> kept_;  // the oldest first
  size_t bytes_ = 0;
  HDC probe_ = nullptr;
};

// Makes a bottom-up section whose pixels are all zero, whether new or reused. The caller owns the
// handle and normally passes it to Replace. Failure throws, so callers need not test the result.
Section CreateSection(int w, int h, TPixelFormat pf, const std::vector<RGBQUAD>& colors) {
  if (Section kept; BitsOf(pf) == 32 && SectionStore::Instance().Take(w, h, kept)) return kept;
  Info bi;
  FillInfo(bi, w, h, pf, colors);
  void* bits = nullptr;
  HBITMAP hb = CreateDIBSection(nullptr, bi.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!hb || !bits) throw rtl::Exception("Out of system resources");
  return {hb, static_cast<uint8_t*>(bits)};
}

// Pixel (x) of a row as 0xAARRGGBB; formats without alpha give alpha 0.
uint32_t ReadPixel(const uint8_t* row, int x, TPixelFormat pf, const std::vector<RGBQUAD>& colors) {
  // An index beyond the table reads as black, so a short colour table is harmless here.
  auto pal = [&](unsigned i) -> uint32_t {
    if (i >= colors.size()) return 0;
    const RGBQUAD& q = colors[i];
    return (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
  };
  // Widens 5 bits to 8 by repeating the top bits at the bottom, so that 31 becomes 248 | 7 = 255
  // and full intensity survives; a plain shift would stop at 248. The value 16 becomes 132.
  auto scale5 = [](uint32_t v) { return (v << 3) | (v >> 2); };
  switch (pf) {
    // The leftmost pixel is the highest bit of its byte: x = 10 lies in byte 1 at shift 5.
    case pf1bit: return pal((row[x >> 3] >> (7 - (x & 7))) & 1);
    // Even pixels take the high half of the byte and odd ones the low half: x = 3 is the low half
    // of byte 1.
    case pf4bit: return pal((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case pf8bit: return pal(row[x]);
    case pf15bit: {
      uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
      return (scale5((v >> 10) & 31) << 16) | (scale5((v >> 5) & 31) << 8) | scale5(v & 31);
    }
    case pf16bit: {
      uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
      // Green has six bits here, so it is widened with its top two bits: 63 becomes 255 and 32
      // becomes 130.
      uint32_t g = (v >> 5) & 63;
      return (scale5((v >> 11) & 31) << 16) | (((g << 2) | (g >> 4)) << 8) | scale5(v & 31);
    }
    case pf24bit: return (uint32_t{row[3 * x + 2]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
    default: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
  }
}

// The counterpart of ReadPixel for direct-colour formats. Palette formats must go through
// SetIndex, because they would fall into the default branch and have four bytes written per pixel.
// Alpha survives in the 32-bit case alone.
void WritePixel(uint8_t* row, int x, TPixelFormat pf, uint32_t argb) {
  uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  switch (pf) {
    case pf15bit: {
      uint32_t v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
      row[2 * x] = static_cast<uint8_t>(v);
      row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
      break;
    }
    case pf16bit: {
      // Surplus low bits are cut off, not rounded. 0xFF8000 gives 31 << 11 | 32 << 5 = 0xFC00,
      // stored low byte first as 00 FC.
      uint32_t v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
      row[2 * x] = static_cast<uint8_t>(v);
      row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
      break;
    }
    case pf24bit:
      row[3 * x] = static_cast<uint8_t>(b);
      row[3 * x + 1] = static_cast<uint8_t>(g);
      row[3 * x + 2] = static_cast<uint8_t>(r);
      break;
    default: std::memcpy(row + 4 * x, &argb, 4);
  }
}

// Compares by squared distance in RGB and scans the full table. The first of several equally near
// entries wins, and an empty table yields 0. The largest possible distance, 3 * 255 * 255 =
// 195075, is well below the starting value.
int NearestIndex(const std::vector<RGBQUAD>& colors, uint32_t rgb) {
  int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  int best = 0, bestDist = 1 << 30;
  for (size_t i = 0; i < colors.size(); ++i) {
    int dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Stores a palette index. At 4 and 1 bits several pixels share a byte, so the neighbours' bits are
// read and kept: at 1 bit, x = 10 changes just mask 0x20 of byte 1.
void SetIndex(uint8_t* row, int x, int bits, int v) {
  if (bits == 8) {
    row[x] = static_cast<uint8_t>(v);
  } else if (bits == 4) {
    int shift = (x & 1) ? 0 : 4;
    row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(0xF << shift)) | ((v & 0xF) << shift));
  } else {
    uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
    row[x >> 3] = static_cast<uint8_t>((v & 1) ? row[x >> 3] | m : row[x >> 3] & ~m);
  }
}

// Copies the palette index of pixel sx in a 1/4-bit row into pixel dx of another row.
void CopyIndex(const uint8_t* src, int sx, uint8_t* dst, int dx, int bits) {
  if (bits == 1) {
    int v = (src[sx >> 3] >> (7 - (sx & 7))) & 1;
    uint8_t m = static_cast<uint8_t>(0x80 >> (dx & 7));
    dst[dx >> 3] = static_cast<uint8_t>(v ? dst[dx >> 3] | m : dst[dx >> 3] & ~m);
  } else {
    int v = (src[sx >> 1] >> ((sx & 1) ? 0 : 4)) & 0xF;
    int shift = (dx & 1) ? 0 : 4;
    dst[dx >> 1] = static_cast<uint8_t>((dst[dx >> 1] & ~(0xF << shift)) | (v << shift));
  }
}

// Maps a DIB's depth and masks to a pixel format. pfCustom means that the pixels cannot be used as
// they are and must be decoded with MaskChannel. The masks are read only for BI_BITFIELDS; without
// it 16 bits mean 5-5-5.
TPixelFormat FormatOf(int bits, DWORD compression, const DWORD* masks) {
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16:
      if (compression != BI_BITFIELDS || (masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x1F)) return pf15bit;
      if (masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x1F) return pf16bit;
      return pfCustom;
    case 24: return pf24bit;
    case 32:
      if (compression != BI_BITFIELDS || (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF)) return pf32bit;
      return pfCustom;
    default: return pfCustom;
  }
}

// Channel value under a bit mask, scaled to 0..255.
uint32_t MaskChannel(uint32_t v, DWORD mask) {
  // A missing channel, such as an absent alpha mask, counts as 0. The test also protects the loop
  // below, which would find no set bit to stop at.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  // Dividing by the channel's own maximum maps a full channel to 255. With mask 0x07E0 and v =
  // 0x0400 the shift is 5 and the result 32 * 255 / 63 = 129.
  return ((v & mask) >> shift) * 255 / max;
}

// Assembled byte by byte, so p needs no alignment. The top byte is widened to unsigned first,
// since shifting it as an int could reach the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Whether a DIB section stores its top row first. GetObject does not always keep the
// sign of the height, so a marker written into the first row in memory is looked for
// through GDI; the bytes are put back afterwards.
bool IsTopDown(HBITMAP h, const DIBSECTION& ds, HDC dc, const std::vector<RGBQUAD>& colors) {
  if (ds.dsBmih.biHeight < 0) return true;
  int ht = ds.dsBm.bmHeight, bits = ds.dsBmih.biBitCount;
  if (ht < 2) return false;
  uint8_t* first = static_cast<uint8_t*>(ds.dsBm.bmBits);
  uint8_t* last = first + static_cast<size_t>(ht - 1) * ds.dsBm.bmWidthBytes;
  // The marker covers one whole pixel at 8 bits and above. Below that it is one byte, which holds
  // pixel 0 and its neighbours; exactly these n bytes are saved and restored.
  size_t n = bits >= 8 ? static_cast<size_t>(bits / 8) : 1;
  uint8_t a = 0x00, b = 0xFF;
  if (bits <= 8) {
    // Two palette entries of different colours.
    auto rgb = [&](size_t i) { return i < colors.size() ? (colors[i].rgbRed << 16) | (colors[i].rgbGreen << 8) | colors[i].rgbBlue : 0; };
    size_t other = 1;
    while (other < colors.size() && rgb(other) == rgb(0)) ++other;
    if (other >= colors.size()) return false;  // one colour only: the order cannot show
    a = 0;
    // At 4 bits the index is repeated in both halves of the byte: entry 3 becomes 0x33.
    b = bits == 8 ? static_cast<uint8_t>(other) : bits == 4 ? static_cast<uint8_t>(other * 0x11) : 0xFF;
    if (bits == 1 && other != 1) return false;
  }
  HGDIOBJ old = SelectObject(dc, h);
  if (!old) return false;  // selected elsewhere: trust the header
  std::vector<uint8_t> saveFirst(first, first + n), saveLast(last, last + n);
  GdiFlush();
  std::memset(first, a, n);
  std::memset(last, b, n);
  COLORREF top = GetPixel(dc, 0, 0), bottom = GetPixel(dc, 0, ht - 1);
  std::memset(first, b, n);
  std::memset(last, a, n);
  COLORREF top2 = GetPixel(dc, 0, 0);
  std::memcpy(first, saveFirst.data(), n);
  std::memcpy(last, saveLast.data(), n);
  SelectObject(dc, old);
  return top != top2 && top2 == bottom;
}

}  // namespace

// The bitmap's canvas: a memory DC that holds the bitmap selected. The DC stays the same
// when the bitmap is replaced (resize, format change, load), so an HDC taken from the
// canvas keeps drawing into the current picture.
class TBitmap::BitmapCanvas : public TCanvas {
 public:
  explicit BitmapCanvas(TBitmap* owner) : owner_(owner) {}
  ~BitmapCanvas() override { FreeContext(); }

  // Swaps the bitmap under a live DC; without a DC there is nothing to do, as CreateHandle will
  // pick up the current handle. The bitmap found at the first selection is the DC's own and is
  // remembered, and a null h puts it back.
  void Rebind(HBITMAP h) {
    if (!memDC_) return;
    if (h) {
      HGDIOBJ prev = SelectObject(memDC_, h);
      if (!stock_) stock_ = prev;
    } else if (stock_) {
      SelectObject(memDC_, stock_);
      stock_ = nullptr;
    }
  }

  void FreeContext() {
    if (!memDC_) return;
    // The canvas lets go of the handle before the DC is deleted. The bitmap is then deselected, so
    // that its owner can delete or keep it.
    SetHandle(nullptr);
    if (stock_) SelectObject(memDC_, stock_);
    DeleteDC(memDC_);
    memDC_ = nullptr;
    stock_ = nullptr;
  }

 protected:
  void CreateHandle() override {
    memDC_ = CreateCompatibleDC(nullptr);
    if (!memDC_) return;
    // For an empty bitmap nothing is selected and stock_ stays null; a later Rebind then fills it
    // in.
    if (owner_->handle_) stock_ = SelectObject(memDC_, owner_->handle_);
    SetHandle(memDC_);
  }

 private:
  TBitmap* owner_;
  HDC memDC_ = nullptr;
  HGDIOBJ stock_ = nullptr;  // the DC's own 1x1 bitmap
};

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat pf) {
  pf_ = pf;
  SetSize(width, height);
}

TBitmap::~TBitmap() {
  // The canvas goes first because its DC still holds the bitmap selected. In the other order the
  // store would refuse the section and GDI could not delete it.
  canvas_.reset();
  if (handle_) SectionStore::Instance().Free(handle_);
  FreePalette();
}

void TBitmap::FreePalette() {
  if (palette_) DeleteObject(palette_);
  palette_ = nullptr;
}

// The single place where a new picture takes the old one's place, for every load, resize and
// conversion. It takes ownership of h, frees the previous handle and drops the palette made from
// the old colours. A null h leaves an empty bitmap that keeps its format. Calling Changed is left
// to the caller.
void TBitmap::Replace(HBITMAP h, void* bits, int w, int h2, TPixelFormat pf, std::vector<RGBQUAD> colors) {
  HBITMAP old = handle_;
  // The canvas DC must move to the new bitmap before the old one is freed below, since a bitmap
  // still selected can be neither kept nor deleted.
  if (canvas_) canvas_->Rebind(h);
  handle_ = h;
  bits_ = static_cast<uint8_t*>(bits);
  width_ = h ? w : 0;
  height_ = h ? h2 : 0;
  pf_ = pf;
  // Computed from width and format, which holds as each bitmap that arrives here has DIB rows
  // padded to 32 bits.
  stride_ = h ? StrideOf(w, BitsOf(pf)) : 0;
  colors_ = std::move(colors);
  FreePalette();
  if (old && old != h) SectionStore::Instance().Free(old);
}

// Created at first use. Its change events are passed on to Changed, so drawing on the canvas
// counts as a change of the bitmap.
TCanvas& TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<BitmapCanvas>(this);
    canvas_->OnChange = [this](rtl::TObject*) { Changed(); };
  }
  return *canvas_;
}

void TBitmap::Changed() { TGraphic::Changed(); }

// Keeps the top left part of the picture that fits both sizes; newly gained area stays zero.
// Negative sizes count as 0, and a zero in either direction empties the bitmap but keeps its
// format and colours.
void TBitmap::SetSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return;
  if (w == 0 || h == 0) {
    Replace(nullptr, nullptr, 0, 0, pf_, colors_);
    Changed();
    return;
  }
  // A palette format without a table gets the default one, as its pixels would otherwise have no
  // colours to refer to.
  std::vector<RGBQUAD> colors = BitsOf(pf_) <= 8 ? (colors_.empty() ? DefaultColors(pf_) : colors_) : colors_;
  Section s = CreateSection(w, h, pf_, colors);
  if (handle_) {
    // Drawing still batched by GDI has to reach the old pixels before they are read directly.
    GdiFlush();
    int bits = BitsOf(pf_);
    int stride = StrideOf(w, bits);
    int cw = std::min(w, width_), ch = std::min(h, height_);
    for (int y = 0; y < ch; ++y) {
      // Rows lie bottom-up, so both sides count from the top of the picture. When the height grows
      // from 10 to 15, picture row 0 moves from memory row 9 to row 14.
      const uint8_t* src = bits_ + static_cast<size_t>(height_ - 1 - y) * stride_;
      uint8_t* dst = s.bits + static_cast<size_t>(h - 1 - y) * stride;
      // Whole bytes per pixel can be copied as a block. Narrower pixels go one by one, because a
      // block would overwrite or lose neighbours in the last shared byte.
      if (bits >= 8) std::memcpy(dst, src, static_cast<size_t>(cw) * (bits / 8));
      else
        for (int x = 0; x < cw; ++x) CopyIndex(src, x, dst, x, bits);
    }
  }
  Replace(s.handle, s.bits, w, h, pf_, std::move(colors));
  Changed();
}

// Converts the pixels into a new section and installs it with Replace. A palette format receives
// the default colour table, not one fitted to the picture. An empty bitmap just takes the new
// format and its colours.
void TBitmap::SetPixelFormat(TPixelFormat pf) {
  if (pf == pfCustom) throw EInvalidGraphicOperation("Cannot set a custom pixel format");
  if (pf == pf_) return;
  // The device format is a 32-bit surface: switching between the two only relabels it.
  if (Empty() || (BitsOf(pf) == 32 && BitsOf(pf_) == 32 && pf_ != pfCustom)) {
    if (Empty()) colors_ = DefaultColors(pf);
    pf_ = pf;
    Changed();
    return;
  }
  GdiFlush();
  std::vector<RGBQUAD> colors = DefaultColors(pf);
  Section s = CreateSection(width_, height_, pf, colors);
  int stride = StrideOf(width_, BitsOf(pf));
  if (BitsOf(pf) > 8) {
    // Both sections are bottom-up, so rows are paired in memory order with no flipping.
    for (int y = 0; y < height_; ++y) {
      const uint8_t* src = bits_ + static_cast<size_t>(y) * stride_;
      uint8_t* dst = s.bits + static_cast<size_t>(y) * stride;
      for (int x = 0; x < width_; ++x) WritePixel(dst, x, pf, ReadPixel(src, x, pf_, colors_));
    }
  } else {
    // To a palette: each colour becomes the nearest entry of the new colour table.
    std::unordered_map<uint32_t, uint8_t> nearest;
    int bits = BitsOf(pf);
    for (int y = 0; y < height_; ++y) {
      const uint8_t* src = bits_ + static_cast<size_t>(y) * stride_;
      uint8_t* dst = s.bits + static_cast<size_t>(y) * stride;
      for (int x = 0; x < width_; ++x) {
        uint32_t rgb = ReadPixel(src, x, pf_, colors_) & 0xFFFFFF;
        // NearestIndex scans up to 256 entries, so its answer is remembered for each distinct
        // colour. Alpha is masked off above, so that equal colours share one cache entry.
        auto it = nearest.find(rgb);
        if (it == nearest.end()) it = nearest.emplace(rgb, NearestIndex(colors, rgb)).first;
        SetIndex(dst, x, bits, it->second);
      }
    }
  }
  Replace(s.handle, s.bits, width_, height_, pf, std::move(colors));
  Changed();
}

void TBitmap::SetHandleType(TBitmapHandleType t) {
  if (t == HandleType()) return;
  SetPixelFormat(t == bmDDB ? pfDevice : pf32bit);
}

// Row 0 is the top of the picture and the last row in memory: with a height of 10 it is memory row
// 9, and each following line starts stride_ bytes lower. The pointer goes stale once Replace
// installs another bitmap.
void* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= height_) throw rtl::ERangeError("Scan line index out of range");
  if (pf_ == pfDevice) pf_ = pf32bit;  // raw access makes it a DIB
  // Earlier canvas drawing must be finished before the caller touches the pixels.
  GdiFlush();
  return bits_ + static_cast<size_t>(height_ - 1 - y) * stride_;
}

// Built at first request from the colour table and kept until FreePalette. The bitmap still owns
// the handle. For direct-colour formats without a palette the result is null.
HPALETTE TBitmap::Palette() {
  if (!palette_ && !colors_.empty() && BitsOf(pf_) <= 8) {
    std::vector<uint8_t> buf(sizeof(LOGPALETTE) + colors_.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(buf.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(colors_.size());
    for (size_t i = 0; i < colors_.size(); ++i)
      lp->palPalEntry[i] = PALETTEENTRY{colors_[i].rgbRed, colors_[i].rgbGreen, colors_[i].rgbBlue, 0};
    palette_ = CreatePalette(lp);
  }
  return palette_;
}

// Takes ownership of h: it is either held directly or copied and then deleted. Passing the current
// handle does nothing, which keeps Replace from being asked to swap a bitmap for itself.
void TBitmap::SetHandle(HBITMAP h) {
  if (h == handle_) return;
  if (!h) {
    Replace(nullptr, nullptr, 0, 0, pf_, {});
    Changed();
    return;
  }
  AdoptForeign(h);
  Changed();
}

// Brings a handle made elsewhere into the layout the other methods expect: bottom-up, in one of
// the known formats. A fitting DIB section is taken as it is; other bitmaps are copied and the
// original deleted. An invalid handle throws before anything changes.
void TBitmap::AdoptForeign(HBITMAP h) {
  DIBSECTION ds{};
  int n = GetObjectW(h, sizeof ds, &ds);
  if (n == 0) throw EInvalidGraphic("Invalid bitmap handle");
  int w = ds.dsBm.bmWidth, ht = ds.dsBm.bmHeight;
  HDC dc = CreateCompatibleDC(nullptr);
  // GetObject fills the whole DIBSECTION for a section alone; for a device-dependent bitmap it
  // returns the smaller BITMAP size.
  if (n == sizeof(DIBSECTION) && ds.dsBm.bmBits) {
    int bits = ds.dsBmih.biBitCount;
    TPixelFormat pf = FormatOf(bits, ds.dsBmih.biCompression, ds.dsBitfields);
    std::vector<RGBQUAD> colors;
    if (bits <= 8) {
      colors.resize(size_t{1} << bits);
      HGDIOBJ old = SelectObject(dc, h);
      // The table can be read only through a DC with the section selected. It is cut to the number
      // of entries GDI really returned.
      colors.resize(GetDIBColorTable(dc, 0, static_cast<UINT>(colors.size()), colors.data()));
      SelectObject(dc, old);
    }
    bool topDown = IsTopDown(h, ds, dc, colors);
    if (!topDown && pf != pfCustom) {
      DeleteDC(dc);
      Replace(h, ds.dsBm.bmBits, w, ht, pf, std::move(colors));
      return;
    }
    // Top-down or unusual bit fields: copied into a bottom-up section of our own.
    TPixelFormat target = pf == pfCustom ? pf32bit : pf;
    Section s = CreateSection(w, ht, target, colors);
    int srcStride = ds.dsBm.bmWidthBytes, stride = StrideOf(w, BitsOf(target));
    for (int y = 0; y < ht; ++y) {
      // The source row depends on the storage order, while the target is bottom-up in either case.
      const uint8_t* src = static_cast<uint8_t*>(ds.dsBm.bmBits) + static_cast<size_t>(topDown ? y : ht - 1 - y) * srcStride;
      uint8_t* dst = s.bits + static_cast<size_t>(ht - 1 - y) * stride;
      if (pf != pfCustom) {
        std::memcpy(dst, src, static_cast<size_t>(stride));
        continue;
      }
      for (int x = 0; x < w; ++x) {
        // A custom format can only have 16 or 32 bits here, as FormatOf has names for the other
        // supported depths.
        uint32_t v = bits == 16 ? Le16(src + 2 * x) : Le32(src + 4 * x);
        uint32_t argb = (MaskChannel(v, ds.dsBitfields[0]) << 16) | (MaskChannel(v, ds.dsBitfields[1]) << 8) |
                        MaskChannel(v, ds.dsBitfields[2]);
        WritePixel(dst, x, pf32bit, argb);
      }
    }
    DeleteDC(dc);
    DeleteObject(h);
    Replace(s.handle, s.bits, w, ht, target, std::move(colors));
    return;
  }
  // A device-dependent bitmap: read out through GDI in the nearest DIB format.
  TPixelFormat target = ds.dsBm.bmBitsPixel == 1 ? pf1bit : pfDevice;
  std::vector<RGBQUAD> colors = DefaultColors(target);
  Section s = CreateSection(w, ht, target, colors);
  Info bi;
  FillInfo(bi, w, ht, target, colors);
  // The positive height in the header makes GDI deliver the rows bottom-up, matching the new
  // section.
  GetDIBits(dc, h, 0, static_cast<UINT>(ht), s.bits, bi.get(), DIB_RGB_COLORS);
  DeleteDC(dc);
  DeleteObject(h);
  Replace(s.handle, s.bits, w, ht, target, std::move(colors));
}

// Hands the bitmap to the caller, who must delete it, and leaves this object empty. The canvas
// lets go of it first, so the caller can select it into a DC of its own. The result is null if
// there was no bitmap.
HBITMAP TBitmap::ReleaseHandle() {
  HBITMAP h = handle_;
  if (canvas_) canvas_->Rebind(nullptr);
  handle_ = nullptr;  // keeps Replace from deleting what the caller now owns
  Replace(nullptr, nullptr, 0, 0, pf_, {});
  Changed();
  return h;
}

void TBitmap::SetTransparentMode(TTransparentMode m) {
  if (m == transparentMode_) return;
  transparentMode_ = m;
  // Going back to automatic discards the fixed colour, so a later switch to tmFixed alone still
  // takes the colour from the picture.
  if (m == tmAuto) transparentColor_ = clDefault;
  Changed();
}

// Without a fixed colour, the bottom left pixel decides. An empty bitmap has no such pixel and
// gives clDefault.
TColor TBitmap::TransparentColor() {
  if (transparentMode_ == tmFixed && transparentColor_ != clDefault) return transparentColor_;
  if (Empty()) return clDefault;
  GdiFlush();
  uint32_t argb = ReadPixel(bits_, 0, pf_, colors_);  // memory row 0 is the bottom row
  // TColor holds red in the low byte and blue in the third, the reverse of the pixel value:
  // 0xFF8000 becomes 0x0080FF.
  TColor c = static_cast<TColor>(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
  // The top byte marks the colour; Draw masks it off again before using it as the key.
  return c | 0x02000000;
}

void TBitmap::SetTransparentColor(TColor c) {
  transparentColor_ = c;
  transparentMode_ = c == clDefault ? tmAuto : tmFixed;
  Changed();
}

// Makes a deep copy, so later drawing on either bitmap leaves the other alone. A null source
// empties this bitmap, and other kinds of source go to the base class. The transparency fields are
// set directly, so Changed is sent once, at the end.
void TBitmap::Assign(const rtl::TPersistent* source) {
  if (source == this) return;
  if (!source) {
    Replace(nullptr, nullptr, 0, 0, pf_, {});
    Changed();
    return;
  }
  auto* b = dynamic_cast<const TBitmap*>(source);
  if (!b) return TGraphic::Assign(source);
  if (b->Empty()) {
    Replace(nullptr, nullptr, 0, 0, b->pf_, b->colors_);
  } else {
    GdiFlush();
    Section s = CreateSection(b->width_, b->height_, b->pf_, b->colors_);
    // Same size and format mean the same stride, so all rows can be copied in one block.
    std::memcpy(s.bits, b->bits_, static_cast<size_t>(b->stride_) * b->height_);
    Replace(s.handle, s.bits, b->width_, b->height_, b->pf_, b->colors_);
  }
  transparent_ = b->transparent_;
  transparentMode_ = b->transparentMode_;
  transparentColor_ = b->transparentColor_;
  Changed();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r) {
  if (Empty()) return;
  HDC src = Canvas().Handle();
  HDC dst = canvas.Handle();
  if (transparent_) {
    UINT key = static_cast<UINT>(ColorToColorRef(TransparentColor() & 0xFFFFFF));
    // TransparentBlt takes no raster operation, so CopyMode has no effect on this path.
    TransparentBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_, key);
    return;
  }
  // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them. The
  // target's mode is put back because the DC belongs to someone else.
  int oldMode = SetStretchBltMode(dst, COLORONCOLOR);
  StretchBlt(dst, r.Left, r.Top, r.Width(), r.Height(), src, 0, 0, width_, height_, canvas.CopyMode);
  SetStretchBltMode(dst, oldMode);
}

// ---- BMP file format ----

void TBitmap::LoadFromStream(rtl::TStream& s) {
  int64_t available = s.Size() - s.Position();
  if (available <= 0) {
    Replace(nullptr, nullptr, 0, 0, pf_, {});
    Changed();
    return;
  }
  uint8_t fh[14];
  s.ReadBuffer(fh, sizeof fh);
  if (fh[0] != 'B' || fh[1] != 'M') throw EInvalidGraphic(kInvalidBitmap);
  uint32_t offBits = Le32(fh + 10);
  uint8_t hsz[4];
  s.ReadBuffer(hsz, 4);
  uint32_t headerSize = Le32(hsz);
  // 12 is the old core header with 16-bit sizes; 40 to 124 covers the info header and its longer
  // successors.
  if (headerSize != 12 && (headerSize < 40 || headerSize > 124)) throw EInvalidGraphic(kInvalidBitmap);
  std::vector<uint8_t> hdr(headerSize);
  std::memcpy(hdr.data(), hsz, 4);
  s.ReadBuffer(hdr.data() + 4, headerSize - 4);
  // Counts the bytes read since the start of the file, to be compared with the pixel offset
  // further down.
  uint32_t consumed = 14 + headerSize;

  int w, h, bits;
  uint32_t compression = BI_RGB, clrUsed = 0, sizeImage = 0;
  if (headerSize == 12) {
    w = Le16(&hdr[4]);
    h = static_cast<int16_t>(Le16(&hdr[6]));
    bits = Le16(&hdr[10]);
  } else {
    w = static_cast<int32_t>(Le32(&hdr[4]));
    h = static_cast<int32_t>(Le32(&hdr[8]));
    bits = Le16(&hdr[14]);
    compression = Le32(&hdr[16]);
    sizeImage = Le32(&hdr[20]);
    clrUsed = Le32(&hdr[32]);
  }
  bool topDown = h < 0;
  int ht = topDown ? -h : h;
  bool rle = compression == BI_RLE8 || compression == BI_RLE4;
  bool fields = compression == BI_BITFIELDS || compression == 6;  // 6: BI_ALPHABITFIELDS
  bool known = compression == BI_RGB || (compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4) ||
               (fields && (bits == 16 || bits == 32));
  // The limits keep the arithmetic below in range: a 32-bit row of 65535 pixels is 2097120 bits,
  // and 2^28 pixels, for example 16384 by 16384, need 1 GB. Run-length data has no top-down form.
  if (w <= 0 || ht <= 0 || w > 65535 || ht > 65535 || static_cast<int64_t>(w) * ht > (int64_t{1} << 28) || !known ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) || (rle && topDown))
    throw EInvalidGraphic(kInvalidBitmap);

  DWORD masks[4] = {0, 0, 0, 0};
  if (fields) {
    int count = compression == 6 ? 4 : 3;
    // Headers of 52 bytes or more contain the masks from offset 40 on, and the alpha mask if they
    // reach 56. After a shorter header they follow as separate bytes, which must be counted as
    // consumed.
    if (headerSize >= 52) {
      for (int i = 0; i < 4 && 40 + 4 * i + 4 <= static_cast<int>(headerSize); ++i) masks[i] = Le32(&hdr[40 + 4 * i]);
    } else {
      uint8_t m[16];
      s.ReadBuffer(m, 4 * count);
      consumed += 4 * count;
      for (int i = 0; i < count; ++i) masks[i] = Le32(m + 4 * i);
    }
  }
  std::vector<RGBQUAD> colors;
  if (bits <= 8) {
    // A count of 0 or one too large for the depth means a full table. Entries have three bytes
    // after a core header and four otherwise, in the blue, green, red order of RGBQUAD.
    uint32_t n = clrUsed && clrUsed < (1u << bits) ? clrUsed : (1u << bits);
    int entry = headerSize == 12 ? 3 : 4;
    std::vector<uint8_t> table(n * entry);
    s.ReadBuffer(table.data(), static_cast<int64_t>(table.size()));
    consumed += static_cast<uint32_t>(table.size());
    for (uint32_t i = 0; i < n; ++i) colors.push_back(RGBQUAD{table[i * entry], table[i * entry + 1], table[i * entry + 2], 0});
  }
  // Skips by reading, which needs no seeking. An offset that is not beyond the bytes already read
  // is ignored, and the pixels are taken from the current position.
  if (offBits > consumed) {
    std::vector<uint8_t> gap(offBits - consumed);
    s.ReadBuffer(gap.data(), static_cast<int64_t>(gap.size()));
  }
  int srcStride = StrideOf(w, bits);
  size_t dataSize = rle ? sizeImage : static_cast<size_t>(srcStride) * ht;
  // Run-length data has no computable size; when the header gives none, the rest of the stream is
  // taken.
  if (rle && dataSize == 0) dataSize = static_cast<size_t>(std::max<int64_t>(0, s.Size() - s.Position()));
  std::vector<uint8_t> data(dataSize);
  s.ReadBuffer(data.data(), static_cast<int64_t>(dataSize));

  // Both mask variants are passed as BI_BITFIELDS, the one value for which FormatOf looks at the
  // masks.
  TPixelFormat pf = FormatOf(bits, fields ? BI_BITFIELDS : BI_RGB, masks);
  // Bit fields other than the common ones are decoded into plain 32-bit pixels.
  TPixelFormat target = pf == pfCustom ? pf32bit : pf;
  // A short table is filled up with black, so each index the depth allows has an entry.
  if (bits <= 8) colors.resize(size_t{1} << bits, RGBQUAD{0, 0, 0, 0});
  Section sec = CreateSection(w, ht, target, colors);
  int stride = StrideOf(w, BitsOf(target));
  if (rle) {
    Info bi;
    FillInfo(bi, w, ht, target, colors);
    // FillInfo described plain pixels; the real compression and size go in here so that SetDIBits
    // decodes the runs into the section.
    bi.h.biCompression = compression;
    bi.h.biSizeImage = static_cast<DWORD>(dataSize);
    HDC dc = CreateCompatibleDC(nullptr);
    SetDIBits(dc, sec.handle, 0, static_cast<UINT>(ht), data.data(), bi.get(), DIB_RGB_COLORS);
    DeleteDC(dc);
  } else {
    for (int y = 0; y < ht; ++y) {  // y counts rows from the top of the picture
      const uint8_t* src = data.data() + static_cast<size_t>(topDown ? y : ht - 1 - y) * srcStride;
      uint8_t* dst = sec.bits + static_cast<size_t>(ht - 1 - y) * stride;
      if (pf != pfCustom) {
        // Same width and depth on both sides, so the strides agree and the row padding can be
        // copied along.
        std::memcpy(dst, src, static_cast<size_t>(stride));
        continue;
      }
      for (int x = 0; x < w; ++x) {
        uint32_t v = bits == 16 ? Le16(src + 2 * x) : Le32(src + 4 * x);
        uint32_t argb = (MaskChannel(v, masks[3]) << 24) | (MaskChannel(v, masks[0]) << 16) |
                        (MaskChannel(v, masks[1]) << 8) | MaskChannel(v, masks[2]);
        WritePixel(dst, x, pf32bit, argb);
      }
    }
  }
  Replace(sec.handle, sec.bits, w, ht, target, std::move(colors));
  Changed();
}

// Writes a file header, a 40-byte info header, masks or colours, and the pixels just as they lie
// in memory. An 8-bit picture of 10 by 10 has its pixels at 14 + 40 + 1024 = 1078, takes 120 bytes
// for them and makes a file of 1198.
void TBitmap::SaveToStream(rtl::TStream& s) const {
  if (Empty()) return;
  GdiFlush();
  int bits = BitsOf(pf_);
  // The table is written at full length, 8, 64 or 1024 bytes, because the header leaves the colour
  // count at 0. Entries missing from colors_ stay black.
  uint32_t tableBytes = pf_ == pf16bit ? 12 : bits <= 8 ? static_cast<uint32_t>(4u << bits) : 0;
  uint32_t imageBytes = static_cast<uint32_t>(stride_) * height_;
  uint32_t off = 14 + 40 + tableBytes;
  std::vector<uint8_t> head(off, 0);
  head[0] = 'B';
  head[1] = 'M';
  Put32(&head[2], off + imageBytes);
  Put32(&head[10], off);
  uint8_t* ih = &head[14];
  Put32(ih, 40);
  Put32(ih + 4, static_cast<uint32_t>(width_));
  Put32(ih + 8, static_cast<uint32_t>(height_));  // bottom-up, as held in memory
  Put16(ih + 12, 1);
  Put16(ih + 14, static_cast<uint16_t>(bits));
  // 5-5-5 pixels go out as BI_RGB, which is how LoadFromStream recognises them; 5-6-5 needs its
  // masks.
  Put32(ih + 16, pf_ == pf16bit ? BI_BITFIELDS : BI_RGB);
  Put32(ih + 20, imageBytes);
  Put32(ih + 24, 3780);  // 96 dpi in pixels per metre
  Put32(ih + 28, 3780);
  uint8_t* table = ih + 40;
  if (pf_ == pf16bit) {
    Put32(table, 0xF800);
    Put32(table + 4, 0x07E0);
    Put32(table + 8, 0x001F);
  } else if (bits <= 8) {
    for (size_t i = 0; i < colors_.size() && i < (size_t{1} << bits); ++i) std::memcpy(table + 4 * i, &colors_[i], 4);
  }
  s.WriteBuffer(head.data(), static_cast<int64_t>(head.size()));
  s.WriteBuffer(bits_, imageBytes);
}

// The block is a 32-bit length followed by a BMP file. It gets a stream of its own because
// LoadFromStream judges by the bytes left: a length of 0 then means an empty bitmap, and
// run-length data cannot reach into what follows the block.
void TBitmap::ReadData(rtl::TStream& s) {
  uint8_t sz[4];
  s.ReadBuffer(sz, 4);
  std::vector<uint8_t> bytes(Le32(sz));
  s.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  rtl::TMemoryStream m(std::move(bytes));
  LoadFromStream(m);
}

// Goes through memory first, since the length has to stand in front of the data. An empty bitmap
// is written as a length of 0.
void TBitmap::WriteData(rtl::TStream& s) const {
  rtl::TMemoryStream m;
  SaveToStream(m);
  uint8_t sz[4];
  Put32(sz, static_cast<uint32_t>(m.Size()));
  s.WriteBuffer(sz, 4);
  s.WriteBuffer(m.Memory(), m.Size());
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) {
  // LR_CREATEDIBSECTION yields a section with accessible pixels, so AdoptForeign can examine its
  // format instead of converting a device bitmap. SetHandle then takes over the handle.
  HANDLE h = LoadImageW(instance, rtl::W(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!h) throw rtl::Exception(rtl::Format("Resource %s not found", name.c_str()));
  SetHandle(static_cast<HBITMAP>(h));
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id) {
  HANDLE h = LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!h) throw rtl::Exception(rtl::Format("Resource %d not found", id));
  SetHandle(static_cast<HBITMAP>(h));
}

}  // namespace gui
