// The header of another library's virtual tree drawn from the skin through the tree's own
// header events, as a program shows such a tree: the stand-in tree below publishes the
// names those trees have (its header, columns, options and the two header events) and
// paints its header through the events exactly when its owner-draw option says so.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Showcase.h"
#include "rtl/TypInfo.h"
#include "rtl/Utf.h"
#include "skin/core/sCommonUtils.h"
#include "skin/hooks/acGridWnd.h"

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
  }
  void Paint() override {
    gui::TCanvas& c = Canvas();
    RECT cr;
    GetClientRect(Handle(), &cr);
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(c.Handle(), &cr, white);
    DeleteObject(white);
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

}  // namespace
}  // namespace showcase
