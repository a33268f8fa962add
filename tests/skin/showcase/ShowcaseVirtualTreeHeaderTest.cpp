// The header of another library's virtual tree drawn from the skin through the tree's own
// header events, as a program shows such a tree: the stand-in tree below publishes the
// names those trees have (its header, columns, options and the two header events) and
// paints its header through the events exactly when its owner-draw option says so.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Showcase.h"
#include "rtl/TypInfo.h"
#include "rtl/Utf.h"
#include "skin/core/sCommonUtils.h"
#include "skin/hooks/acGridWnd.h"
#include "skin/hooks/acScrollGeometry.h"

namespace showcase {
namespace {

using namespace skin;

constexpr int64_t hoOwnerDraw = 1, hoVisible = 2;  // bits of the header's options
constexpr int64_t coWrapCaption = 2;               // bit of a column's options
constexpr uint32_t kPlainHeader = 0xFF00FF;        // the tree's own header fill
constexpr size_t kThirdVirtualTrees = 12;

class TKolomPohon : public rtl::TPersistent {
  KORVAN_CLASS(TKolomPohon)
 public:
  std::string Text;
  int64_t Options = 0;
  int Width = 70;
};

class THeaderPohon : public rtl::TPersistent {
  KORVAN_CLASS(THeaderPohon)
 public:
  int64_t Options = hoVisible;
  int64_t SortDirection = 0;  // 0 ascending, 1 descending
  int Height = 24;
  gui::TFont Font;
};

// A virtual tree of another library as far as the skin sees it.
class TPohonVirtual : public gui::TCustomControl {
  KORVAN_CLASS(TPohonVirtual)
 public:
  explicit TPohonVirtual(rtl::TComponent* owner) : gui::TCustomControl(owner) {}
  THeaderPohon Header;
  std::vector<std::unique_ptr<TKolomPohon>> Columns;
  int HotColumn = -1, DownColumn = -1, SortColumn = -1;
  // Rows below the header; a tree made with rows scrolls them with its vertical bar and
  // reads the first row shown from its own scroll information.
  int Rows = 0, TopRow = 0;
  static constexpr int kRowHeight = 18;
  TacAdvancedHeaderDrawEvent OnAdvancedHeaderDraw;
  TacHeaderDrawQueryElementsEvent OnHeaderDrawQueryElements;

  void AddColumn(const char* text, int64_t options = 0) {
    Columns.push_back(std::make_unique<TKolomPohon>());
    Columns.back()->Text = text;
    Columns.back()->Options = options;
  }
  // An item's place in the client area (the last index: the part right of the columns).
  RECT ItemRect(size_t i) const {
    int x = 0;
    for (size_t k = 0; k < i && k < Columns.size(); ++k) x += Columns[k]->Width;
    const int right = i < Columns.size() ? x + Columns[i]->Width : Width();
    return RECT{x, 0, right, Header.Height};
  }

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TCustomControl::CreateParams(params);
    params.ExStyle |= WS_EX_CLIENTEDGE;
    if (Rows > 0) params.Style |= WS_VSCROLL;
  }
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == WM_VSCROLL) {
      SCROLLINFO si{sizeof si, SIF_ALL};
      GetScrollInfo(Handle(), SB_VERT, &si);
      switch (LOWORD(m.WParam)) {
        case SB_LINEDOWN: si.nPos += 1; break;
        case SB_LINEUP: si.nPos -= 1; break;
        default: break;  // a dragged thumb: the position is in the scroll information
      }
      TopRow = std::clamp(si.nPos, 0, std::max(0, Rows - 1));
      SCROLLINFO pos{sizeof pos, SIF_POS, 0, 0, 0, TopRow};
      SetScrollInfo(Handle(), SB_VERT, &pos, FALSE);
      InvalidateRect(Handle(), nullptr, FALSE);
      m.Result = 0;
      return;
    }
    gui::TCustomControl::WndProc(m);
  }
  void Paint() override {
    gui::TCanvas& c = Canvas();
    RECT cr;
    GetClientRect(Handle(), &cr);
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(c.Handle(), &cr, white);
    DeleteObject(white);
    for (int row = TopRow, y = Header.Height; row < Rows && y < cr.bottom; ++row, y += kRowHeight) {
      RECT rr{4, y, cr.right, y + kRowHeight};
      DrawTextW(c.Handle(), rtl::W("Baris " + std::to_string(row)).c_str(), -1, &rr, DT_SINGLELINE | DT_VCENTER);
    }
    if (!(Header.Options & hoVisible)) return;
    const bool owner = (Header.Options & hoOwnerDraw) && OnAdvancedHeaderDraw;
    for (size_t i = 0; i <= Columns.size(); ++i) {
      const RECT r = ItemRect(i);
      if (r.right <= r.left) continue;
      TacHeaderPaintInfo info;
      info.TargetCanvas = &c;
      info.PaintRectangle = gui::TRect(r.left, r.top, r.right, r.bottom);
      info.Column = i < Columns.size() ? Columns[i].get() : nullptr;
      info.IsHoverIndex = int(i) == HotColumn;
      info.IsDownIndex = int(i) == DownColumn;
      uint32_t elements = 0;
      if (owner && OnHeaderDrawQueryElements) OnHeaderDrawQueryElements(&Header, info, elements);
      if (owner && (elements & hpeBackground)) {
        OnAdvancedHeaderDraw(&Header, info, hpeBackground);
      } else {
        HBRUSH plain = CreateSolidBrush(kPlainHeader);
        FillRect(c.Handle(), &r, plain);
        DeleteObject(plain);
      }
      if (!info.Column) continue;
      uint32_t fore = elements & ~uint32_t(hpeBackground);
      if (int(i) != SortColumn) fore &= ~uint32_t(hpeSortGlyph);
      if (owner && fore) {
        OnAdvancedHeaderDraw(&Header, info, fore);
      } else {
        RECT tr = r;
        SetBkMode(c.Handle(), TRANSPARENT);
        DrawTextW(c.Handle(), rtl::W(Columns[i]->Text).c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER);
      }
    }
  }
};

void PublishVirtualTreeNames() {
  static bool done = false;
  if (done) return;
  done = true;
  rtl::RegisterSetProperty<THeaderPohon>(
      "Options", [](THeaderPohon* h) { return h->Options; }, [](THeaderPohon* h, int64_t v) { h->Options = v; },
      {"hoOwnerDraw", "hoVisible"});
  rtl::RegisterSetProperty<TKolomPohon>(
      "Options", [](TKolomPohon* k) { return k->Options; }, [](TKolomPohon* k, int64_t v) { k->Options = v; },
      {"coAllowClick", "coWrapCaption"});
  rtl::RegisterOrdProperty<THeaderPohon>(
      "SortDirection", [](THeaderPohon* h) { return h->SortDirection; },
      [](THeaderPohon* h, int64_t v) { h->SortDirection = v; });
  rtl::RegisterObjectProperty<THeaderPohon>("Font", [](THeaderPohon* h) { return &h->Font; });
  rtl::RegisterStringProperty<TKolomPohon>("Text", [](TKolomPohon* k) { return k->Text; });
  rtl::RegisterObjectProperty<TPohonVirtual>("Header", [](TPohonVirtual* t) { return &t->Header; });
  rtl::RegisterMethodProperty<TPohonVirtual, TacAdvancedHeaderDrawEvent>("OnAdvancedHeaderDraw",
                                                                         &TPohonVirtual::OnAdvancedHeaderDraw);
  rtl::RegisterMethodProperty<TPohonVirtual, TacHeaderDrawQueryElementsEvent>(
      "OnHeaderDrawQueryElements", &TPohonVirtual::OnHeaderDrawQueryElements);
}

// A colour as a shot's pixel holds it.
uint32_t Rgb(uint32_t color) { return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF); }

// The pixels of one header item of a tree in its form's shot.
struct TItemPixels {
  gui::TBitmap& shot;
  RECT at;  // the item in the shot
  uint32_t Pixel(int x, int y) const { return reinterpret_cast<const uint32_t*>(shot.ScanLine(at.top + y))[at.left + x] & 0xFFFFFF; }
  int Width() const { return at.right - at.left; }
  int Height() const { return at.bottom - at.top; }
  int Count(uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) n += Pixel(x, y) == colour;
    return n;
  }
};

TItemPixels Item(gui::TBitmap& shot, HWND form, TPohonVirtual& tree, size_t i) {
  const RECT place = PlaceIn(form, tree.Handle());
  RECT wr;
  GetWindowRect(tree.Handle(), &wr);
  POINT client{0, 0};
  ClientToScreen(tree.Handle(), &client);
  const RECT r = tree.ItemRect(i);
  const int dx = place.left + client.x - wr.left, dy = place.top + client.y - wr.top;
  return {shot, RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}};
}

// Pixels that differ between two items of one size, over their left Width columns.
int Differing(const TItemPixels& a, const TItemPixels& b, int fromX, int toX) {
  int n = 0;
  for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
    for (int x = fromX; x < toX; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

// A tree whose header the program leaves to the tree gets the skin's column headers: every
// item in its state, the caption in the section's colour and the sort arrow; a tree with
// its own header painter keeps it. When the skin goes, the handlers the skin installed go
// with it and the tree draws its plain header again.
TEST(ShowcaseVirtualTreeHeader, TheSkinDrawsAFreeHeaderAndGivesItBack) {
  PublishVirtualTreeNames();
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  const int section = s.Manager().GetSkinIndex("COLHEADER");
  ASSERT_GE(section, 0) << "the showcase's skin has column headers";
  auto form = SmallForm("Pohon Jemaat", 640, 200);
  auto* tree = new TPohonVirtual(form.get());
  tree->AddColumn("Nama");
  tree->AddColumn("Sektor");
  tree->AddColumn("");
  tree->AddColumn("");
  tree->AddColumn("Alamat rumah keluarga", coWrapCaption);
  tree->DownColumn = 1;
  tree->SortColumn = 2;
  auto* own = new TPohonVirtual(form.get());
  own->AddColumn("Nama");
  own->OnAdvancedHeaderDraw = [](rtl::TObject*, TacHeaderPaintInfo&, uint32_t) {};
  tree->SetParent(form.get());
  tree->SetBounds(10, 10, 420, 120);
  own->SetParent(form.get());
  own->SetBounds(450, 10, 150, 120);
  gui::TBitmap& shown = s.Step("tree_header_skinned", form->Handle(), [&] {
    ShowWithListed(s, *form, "trees_listed", {{kThirdVirtualTrees, "TPohonVirtual"}}, {tree, own});
  });
  EXPECT_EQ(HookName(HookOn(*form, tree)), "TacVirtualTreeViewWnd");
  EXPECT_TRUE(tree->OnAdvancedHeaderDraw && tree->OnHeaderDrawQueryElements);
  EXPECT_TRUE(tree->Header.Options & hoOwnerDraw);
  EXPECT_FALSE(own->OnHeaderDrawQueryElements) << "a program that draws its header keeps it as it was";
  EXPECT_FALSE(own->Header.Options & hoOwnerDraw);

  const HWND f = form->Handle();
  const TItemPixels name = Item(shown, f, *tree, 0), pressed = Item(shown, f, *tree, 1),
                    sorted = Item(shown, f, *tree, 2), blank = Item(shown, f, *tree, 3),
                    rest = Item(shown, f, *tree, 5);
  for (const TItemPixels* i : {&name, &pressed, &sorted, &blank, &rest})
    EXPECT_EQ(i->Count(kPlainHeader), 0) << "every item, the part without a column too, from the skin";
  const TsGeneralData& sec = s.Manager().GetSkinDataForPPI(96)->Sections[size_t(section)];
  EXPECT_EQ(blank.Pixel(blank.Width() / 2, blank.Height() / 2), Rgb(sec.StateParams[0].Color));
  EXPECT_EQ(pressed.Pixel(pressed.Width() - 3, pressed.Height() - 3), Rgb(sec.StateParams[2].Color))
      << "the pressed column in the section's pressed look";
  EXPECT_GT(name.Count(Rgb(sec.StateParams[0].FontColor)), 5) << "the caption in the section's font colour";
  EXPECT_EQ(Differing(sorted, blank, 0, blank.Width() - 18), 0);
  EXPECT_GT(Differing(sorted, blank, blank.Width() - 18, blank.Width()), 3) << "the sort arrow at the item's right";

  gui::TBitmap& removed = s.Step("tree_header_skin_removed", f, [&] { s.Manager().SetActive(false); });
  EXPECT_FALSE(tree->OnAdvancedHeaderDraw || tree->OnHeaderDrawQueryElements);
  EXPECT_FALSE(tree->Header.Options & hoOwnerDraw);
  EXPECT_TRUE(own->OnAdvancedHeaderDraw) << "the program's own painter stays";
  EXPECT_GT(Item(removed, f, *tree, 3).Count(kPlainHeader), 0) << "the tree's own header again";
  form.reset();
}

// Presses the vertical thumb of a hooked window and drags it down by Dy pixels.
void DragThumb(TacScrollWnd& hook, HWND w, int dy) {
  const TBarRect v = hook.BarRect(hook.VertBar());
  const TThumb t = ThumbGeometry(v.Bottom - v.Top, v.Top, hook.ArrowLength(hook.VertBar()), hook.VertBar().Info(),
                                 hook.VertBar().FMinThumbSize);
  const POINT p{(v.Left + v.Right) / 2, t.Start + 3};
  SendMessageW(w, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(p.x, p.y));
  POINT c{p.x, p.y + dy};
  ScreenToClient(w, &c);
  SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(WORD(c.x), WORD(c.y)));
}

// A window's picture as WM_PRINT gives it.
struct TPrinted {
  int W = 0, H = 0;
  std::vector<uint32_t> Px;
  uint32_t At(int x, int y) const { return Px[size_t(y * W + x)] & 0xFFFFFF; }
};
TPrinted Print(HWND w) {
  RECT wr;
  GetWindowRect(w, &wr);
  TPrinted p{wr.right - wr.left, wr.bottom - wr.top, {}};
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), p.W, -p.H, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  const RECT all{0, 0, p.W, p.H};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageW(w, WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT);
  GdiFlush();
  p.Px.assign(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + size_t(p.W) * size_t(p.H));
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  return p;
}

// Pixels of a window in its form's shot that differ from another picture of the window,
// within the given part (window coordinates).
int DifferingIn(gui::TBitmap& shot, HWND form, HWND w, const std::function<uint32_t(int, int)>& other, RECT part) {
  const RECT place = PlaceIn(form, w);
  int n = 0;
  for (int y = part.top; y < part.bottom; ++y)
    for (int x = part.left; x < part.right; ++x)
      n += (reinterpret_cast<const uint32_t*>(shot.ScanLine(place.top + y))[place.left + x] & 0xFFFFFF) != other(x, y);
  return n;
}

// The tree's frame is the skin's ring, its printed picture is what the screen shows (frame,
// skinned header and bar), and a dragged thumb takes the rows along, drawn at once.
TEST(ShowcaseVirtualTreeHeader, FramePrintAndDraggedThumbAsTheSkinShowsThem) {
  PublishVirtualTreeNames();
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  auto form = SmallForm("Pohon Anggota", 420, 260);
  auto* tree = new TPohonVirtual(form.get());
  tree->AddColumn("Nama");
  tree->AddColumn("Sektor");
  tree->Rows = 80;
  tree->SetParent(form.get());
  tree->SetBounds(10, 10, 300, 190);
  ShowWithListed(s, *form, "tree_rows_listed", {{kThirdVirtualTrees, "TPohonVirtual"}}, {tree});
  auto* hook = dynamic_cast<TacScrollWnd*>(HookOn(*form, tree));
  ASSERT_NE(hook, nullptr);
  const HWND f = form->Handle(), w = tree->Handle();
  SCROLLINFO range{sizeof range, SIF_RANGE | SIF_PAGE, 0, tree->Rows - 1, 8};
  SetScrollInfo(w, SB_VERT, &range, FALSE);
  hook->UpdateScrollInfo(true);
  ASSERT_FALSE(hook->BarRect(hook->VertBar()).Bottom == hook->BarRect(hook->VertBar()).Top) << "the bar shows";

  gui::TBitmap& framed = s.Step("tree_frame_painted", f, [&] { SendMessageW(w, WM_NCPAINT, 1, 0); });
  TsCommonData* d = hook->SkinData();
  ASSERT_TRUE(d && d->FCache);
  HDC cache = d->FCache->Canvas().Handle();
  const int W = d->FCache->Width(), H = d->FCache->Height();
  auto fromCache = [&](int x, int y) { return Rgb(GetPixel(cache, x, y)); };
  for (const RECT ring : {RECT{0, 0, W, 2}, RECT{0, H - 2, W, H}, RECT{0, 0, 2, H}, RECT{W - 2, 0, W, H}})
    EXPECT_EQ(DifferingIn(framed, f, w, fromCache, ring), 0) << "the frame ring is the skin's";

  // The printed picture: frame, header from the skin and the bar, as on the screen.
  const TPrinted printed = Print(w);
  ASSERT_EQ(printed.W, W);
  auto fromPrint = [&](int x, int y) { return printed.At(x, y); };
  const TBarRect bar = hook->BarRect(hook->VertBar());
  RECT wr;
  GetWindowRect(w, &wr);
  const RECT barPart{bar.Left - wr.left, bar.Top - wr.top, bar.Right - wr.left, bar.Bottom - wr.top};
  EXPECT_EQ(DifferingIn(framed, f, w, fromPrint, RECT{0, 0, W, 2}), 0) << "the printed frame";
  EXPECT_EQ(DifferingIn(framed, f, w, fromPrint, barPart), 0) << "the printed bar";
  EXPECT_EQ(DifferingIn(framed, f, w, fromPrint, RECT{0, 0, W, H}), 0) << "the printed tree as it shows";
  int plain = 0;
  for (int x = 2; x < W - 2; ++x) plain += printed.At(x, 2 + tree->Header.Height / 2) == kPlainHeader;
  EXPECT_EQ(plain, 0) << "the printed header from the skin";

  gui::TBitmap& dragged = s.Step("tree_thumb_dragged", f, [&] { DragThumb(*hook, w, 50); });
  const int top = tree->TopRow;
  EXPECT_GT(top, 3) << "the rows follow the thumb";
  EXPECT_EQ(top, hook->VertBar().FScrollInfo.nTrackPos);
  SCROLLINFO own{sizeof own, SIF_POS};
  GetScrollInfo(w, SB_VERT, &own);
  EXPECT_EQ(own.nPos, top) << "the tree's own scroll information holds the dragged place";
  const TPrinted after = Print(w);
  const RECT client = RECT{2, 2 + tree->Header.Height, W - 2 - (bar.Right - bar.Left), H - 2};
  EXPECT_EQ(DifferingIn(dragged, f, w, [&](int x, int y) { return after.At(x, y); }, client), 0)
      << "the screen shows the rows of the dragged place while the thumb is held";
  EXPECT_GT(DifferingIn(framed, f, w, [&](int x, int y) { return after.At(x, y); }, client), 20);
  const RECT headerPart{2, 2, W - 2 - (bar.Right - bar.Left), 2 + tree->Header.Height};
  EXPECT_EQ(DifferingIn(dragged, f, w, fromPrint, headerPart), 0) << "the skinned header stays while the rows move";
  SendMessageW(w, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(tree->TopRow, top) << "letting go keeps the place";
  form.reset();
}

}  // namespace
}  // namespace showcase
