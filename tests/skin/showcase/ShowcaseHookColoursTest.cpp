// The colours the control hooks give through the chain a program uses: a dialog's OK button
// tinted whole in its colour, grids of other libraries (our own stand-ins that publish the
// names those grids have) coloured from the skin by name and given their colours back, a
// scroll-bar control whose first paint already shows the parent behind its corners, and a
// panel's border keeping its caption off the edge, and group boxes on the ground the form shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <commctrl.h>

#include "Showcase.h"
#include "ShowcaseDialogs.h"
#include "rtl/TypInfo.h"
#include "skin/core/acControlUtils.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acGridWnd.h"

namespace showcase {
namespace {

using namespace skin;

// ---------------------------------------------------------------- stand-in controls

// A colour holder published as an object property ("TitleFont", "Colors", ...).
class TWarnaSet : public rtl::TPersistent {
  KORVAN_CLASS(TWarnaSet)
 public:
  int64_t Color = 0x123456, SecondColor = 0x223344, Focused = int64_t(0xFF00000D), Hot = 0x0000FF;
};

// A grid of another library as far as the skin can see it: a window with the published
// colour names of such grids.
class TGridJemaat : public gui::TCustomControl {
  KORVAN_CLASS(TGridJemaat)
 public:
  explicit TGridJemaat(rtl::TComponent* owner) : gui::TCustomControl(owner) {}
  int64_t FixedColor = 0x00AA00, GridLineColor = 0x0000AA, EvenRowColor = 0x1FFFFFFF, OddRowColor = 0xF0F0F0;
  TWarnaSet TitleFont, TitleParams;

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TCustomControl::CreateParams(params);
    params.ExStyle |= WS_EX_CLIENTEDGE;
  }
};
// The same with the row and title parameters of the richer grids.
class TGridJemaatEh : public TGridJemaat {
  KORVAN_CLASS(TGridJemaatEh)
 public:
  using TGridJemaat::TGridJemaat;
};
// A tree of another library: its selection colours in "Colors".
class TPohonJemaat : public gui::TCustomControl {
  KORVAN_CLASS(TPohonJemaat)
 public:
  explicit TPohonJemaat(rtl::TComponent* owner) : gui::TCustomControl(owner) {}
  TWarnaSet Colors;
};

// A combo edit of another library: a combo box that embeds a list box of its own.
class TPilihJemaat : public gui::TComboBox {
  KORVAN_CLASS(TPilihJemaat)
 public:
  explicit TPilihJemaat(rtl::TComponent* owner) : gui::TComboBox(owner) {}
};

void PublishStandInNames() {
  static bool done = false;
  if (done) return;
  done = true;
  rtl::RegisterOrdProperty<TWarnaSet>(
      "Color", [](TWarnaSet* w) { return w->Color; }, [](TWarnaSet* w, int64_t v) { w->Color = v; });
  rtl::RegisterOrdProperty<TWarnaSet>(
      "SecondColor", [](TWarnaSet* w) { return w->SecondColor; }, [](TWarnaSet* w, int64_t v) { w->SecondColor = v; });
  rtl::RegisterOrdProperty<TWarnaSet>(
      "FocusedSelectionColor", [](TWarnaSet* w) { return w->Focused; }, [](TWarnaSet* w, int64_t v) { w->Focused = v; });
  rtl::RegisterOrdProperty<TWarnaSet>(
      "HotColor", [](TWarnaSet* w) { return w->Hot; }, [](TWarnaSet* w, int64_t v) { w->Hot = v; });
  rtl::RegisterOrdProperty<TGridJemaat>(
      "FixedColor", [](TGridJemaat* g) { return g->FixedColor; }, [](TGridJemaat* g, int64_t v) { g->FixedColor = v; });
  rtl::RegisterOrdProperty<TGridJemaat>(
      "GridLineColor", [](TGridJemaat* g) { return g->GridLineColor; },
      [](TGridJemaat* g, int64_t v) { g->GridLineColor = v; });
  rtl::RegisterObjectProperty<TGridJemaat>("TitleFont", [](TGridJemaat* g) { return &g->TitleFont; });
  rtl::RegisterOrdProperty<TGridJemaatEh>(
      "EvenRowColor", [](TGridJemaatEh* g) { return g->EvenRowColor; },
      [](TGridJemaatEh* g, int64_t v) { g->EvenRowColor = v; });
  rtl::RegisterOrdProperty<TGridJemaatEh>(
      "OddRowColor", [](TGridJemaatEh* g) { return g->OddRowColor; }, [](TGridJemaatEh* g, int64_t v) { g->OddRowColor = v; });
  rtl::RegisterObjectProperty<TGridJemaatEh>("TitleParams", [](TGridJemaatEh* g) { return &g->TitleParams; });
  rtl::RegisterObjectProperty<TPohonJemaat>("Colors", [](TPohonJemaat* t) { return &t->Colors; });
}

uint32_t Palette(TsSkinManager& m, int entry) { return m.Palette()[size_t(entry)] & 0xFFFFFF; }

// ---------------------------------------------------------------- tests

// An OK button tinted in its colour: every part of it, its blue frame too, reads as the tint
// in the brightness the part had (the untinted button beside it shows what that was).
TEST(ShowcaseHookColours, AnOkButtonIsTintedWholeInItsColour) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  s.Manager().ButtonsOptions.ModalButtonsColoring = bcBackground;
  auto form = SmallForm("Konfirmasi", 320, 140);
  // The focus rests in the edit: both buttons show their normal look.
  auto* edit = PutOn<gui::TEdit>(form.get(), 20, 76, 250, 24);
  auto* ok = PutOn<gui::TButton>(form.get(), 20, 30, 110, 34);
  ok->SetCaption("Ya");
  ok->ModalResult = 1;
  auto* plain = PutOn<gui::TButton>(form.get(), 160, 30, 110, 34);
  plain->SetCaption("Ya");
  gui::TBitmap& shot = s.Step("ok_tinted", form->Handle(), [&] {
    SetCursorPos(0, 0);
    TShowcase::ShowActivated(*form);
    edit->SetFocus();
    skintest::TSkinHarness::Pump(60);
    skintest::RedrawWhole(form->Handle());
  });
  ASSERT_EQ(HookName(HookOn(*form, ok)), "TacBtnWnd");
  ASSERT_EQ(GetFocus(), edit->Handle());
  const uint32_t tint = ColorToSkinRGB(0xFFE1FFD2, &s.Manager()) & 0xFFFFFF;
  const RECT a = PlaceIn(form->Handle(), ok->Handle()), b = PlaceIn(form->Handle(), plain->Handle());
  HDC dc = shot.Canvas().Handle();
  const int h = a.bottom - a.top;
  // The frame's edge, its inside and the face: each the tint at the plain pixel's brightness.
  for (POINT at : {POINT{1, h / 2}, POINT{3, h / 2}, POINT{8, 6}, POINT{100, h - 6}}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    const COLORREF was = GetPixel(dc, b.left + at.x, b.top + at.y), now = GetPixel(dc, a.left + at.x, a.top + at.y);
    const uint32_t m = std::max({GetRValue(was), GetGValue(was), GetBValue(was)});
    EXPECT_EQ(now, RGB((tint & 0xFF) * m / 256, ((tint >> 8) & 0xFF) * m / 256, ((tint >> 16) & 0xFF) * m / 256));
  }
  form.reset();
}

// A dialog's Cancel is coloured when an OK button is anywhere in the dialog, also inside a
// box of its own.
TEST(ShowcaseHookColours, ACancelFindsItsOkInsideABox) {
  TShowcase s;
  s.Manager().ButtonsOptions.ModalButtonsColoring = bcBackground;
  TDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"Hapus data", 200, 90);
  t.Item(0x82, WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, 90, 40, 300, L"");
  t.Item(0x80, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 12, 20, 60, 16, IDOK, L"Ya");
  t.Item(0x80, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 110, 60, 60, 16, IDCANCEL, L"Batal");
  HWND dlg = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; },
                                        0);
  ASSERT_NE(dlg, nullptr);
  SetWindowPos(dlg, HWND_TOP, 300, 100, 0, 0, SWP_NOSIZE);
  HWND box = GetDlgItem(dlg, 300), ok = GetDlgItem(dlg, IDOK), cancel = GetDlgItem(dlg, IDCANCEL);
  gui::TBitmap& shot = s.Step("cancel_with_ok_in_a_box", dlg, [&] {
    SetCursorPos(0, 0);
    ShowWindow(dlg, SW_SHOW);
    skintest::TSkinHarness::Pump(150);
    // The OK button moves into the box: no longer a child of the dialog itself.
    SetParent(ok, box);
    SetWindowPos(ok, nullptr, 4, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetFocus(box);
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  ASSERT_EQ(GetDlgItem(dlg, IDOK), nullptr);
  const RECT r = PlaceIn(dlg, cancel);
  const COLORREF face = GetPixel(shot.Canvas().Handle(), (r.left + r.right) / 2 - 20, r.top + 4);
  EXPECT_GT(int(GetRValue(face)), int(GetGValue(face)) + 10) << "Cancel tinted red";
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// A dialog's picture made for the 32-bit screen carries no alpha at all: it is shown whole
// and opaque, not blended away to nothing.
TEST(ShowcaseHookColours, AScreenPictureWithoutAlphaIsShownWhole) {
  TShowcase s;
  TDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"Gambar", 160, 80);
  t.Item(0x82, WS_CHILD | WS_VISIBLE | SS_BITMAP, 10, 10, 40, 30, 301, L"");
  HWND dlg = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; },
                                        0);
  ASSERT_NE(dlg, nullptr);
  SetWindowPos(dlg, HWND_TOP, 300, 100, 0, 0, SWP_NOSIZE);
  HBITMAP picture = skintest::ScreenPicture(24, 24, RGB(220, 0, 0));
  BITMAP info{};
  GetObjectW(picture, sizeof info, &info);
  ASSERT_EQ(info.bmBitsPixel, 32) << "the fixture: a picture of the 32-bit screen";
  HWND stat = GetDlgItem(dlg, 301);
  SendMessageW(stat, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture));
  gui::TBitmap& shot = s.Step("picture_without_alpha", dlg, [&] {
    ShowWindow(dlg, SW_SHOW);
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  const RECT r = PlaceIn(dlg, stat);
  EXPECT_EQ(GetPixel(shot.Canvas().Handle(), r.left + 12, r.top + 12), RGB(220, 0, 0));
  DestroyWindow(dlg);
  DeleteObject(picture);
  skintest::TSkinHarness::Pump(60);
}

// Grids and trees of other libraries take the skin's colours by their published names, keep
// a colour the program chose for the selection and rows it showed in one colour, and get
// every kept colour back when the skin goes.
TEST(ShowcaseHookColours, OtherLibrariesGridsAndTreesByName) {
  PublishStandInNames();
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  auto form = SmallForm("Daftar Jemaat", 680, 240);
  auto* grid = new TGridJemaat(form.get());
  auto* richer = new TGridJemaatEh(form.get());
  auto* unstriped = new TGridJemaatEh(form.get());
  unstriped->EvenRowColor = unstriped->OddRowColor = 0xFFFFFF;
  auto* tree = new TPohonJemaat(form.get());
  tree->Colors.Focused = 0x00FF00;  // the program's own selection colour
  int x = 10;
  for (gui::TWinControl* c : std::initializer_list<gui::TWinControl*>{grid, richer, unstriped, tree}) {
    c->SetParent(form.get());
    c->SetBounds(x, 20, 150, 150);
    x += 165;
  }
  ShowWithListed(s, *form, "grids_shown", {{5, "TGridJemaat"}, {11, "TGridJemaatEh"}, {12, "TPohonJemaat"}},
                 {grid, richer, unstriped, tree});
  TsSkinManager& m = s.Manager();
  EXPECT_EQ(HookName(HookOn(*form, grid)), "TacGridWnd");
  EXPECT_EQ(HookName(HookOn(*form, richer)), "TacGridEhWnd");
  EXPECT_EQ(HookName(HookOn(*form, tree)), "TacVirtualTreeViewWnd");
  for (TGridJemaat* g : {grid, static_cast<TGridJemaat*>(richer)}) {
    EXPECT_EQ(g->FixedColor, Palette(m, 0)) << "the skin's main colour";
    EXPECT_EQ(g->GridLineColor, Palette(m, 56)) << "the skin's grid lines";
    EXPECT_EQ(g->TitleFont.Color, Palette(m, 1)) << "the title in the main font colour";
  }
  EXPECT_EQ(richer->EvenRowColor, Palette(m, 13));
  EXPECT_EQ(richer->OddRowColor, Palette(m, 12));
  EXPECT_EQ(HookName(HookOn(*form, unstriped)), "TacGridEhWnd");
  EXPECT_EQ(unstriped->EvenRowColor, 0xFFFFFF) << "rows in one colour get no stripes";
  EXPECT_EQ(unstriped->OddRowColor, 0xFFFFFF);
  EXPECT_EQ(unstriped->FixedColor, Palette(m, 0));
  EXPECT_EQ(richer->TitleParams.SecondColor, MixColors(0xFFFFFF, Palette(m, 0), 26));
  EXPECT_EQ(grid->EvenRowColor, 0x1FFFFFFF) << "a name the plain grid's hook does not keep";
  EXPECT_EQ(tree->Colors.Focused, 0x00FF00) << "the program's selection colour stays";
  EXPECT_EQ(tree->Colors.Hot, m.GetEditFontColor() & 0xFFFFFF);

  s.Step("skin_removed", form->Handle(), [&] { m.SetActive(false); });
  EXPECT_EQ(grid->FixedColor, 0x00AA00);
  EXPECT_EQ(grid->GridLineColor, 0x0000AA);
  EXPECT_EQ(grid->TitleFont.Color, 0x123456);
  EXPECT_EQ(richer->EvenRowColor, int64_t(0xFF00000F)) << "kept as the button face, not as no colour";
  EXPECT_EQ(richer->TitleParams.SecondColor, 0x223344);
  EXPECT_EQ(tree->Colors.Focused, 0x00FF00);
  EXPECT_EQ(tree->Colors.Hot, 0x0000FF);
  form.reset();
}

// Our data grid is known as data-aware by its published data source.
TEST(ShowcaseHookColours, TheDataGridIsKnownByItsDataSource) {
  TShowcase s;
  gui::TDBGrid grid(nullptr);
  EXPECT_TRUE(IsDataAwareGrid(&grid));
  gui::TPanel panel(nullptr);
  EXPECT_FALSE(IsDataAwareGrid(&panel));
}

// The scroll-bar control's first paint, on the full showcase before anything is redrawn,
// already shows the parent's background in the corners of its arrows and thumb, as every
// later paint does.
class ShowcaseHookColoursOnTheShowcase : public TShowcaseTest {};

TEST_F(ShowcaseHookColoursOnTheShowcase, TheScrollBarsFirstPaintShowsTheParentBehindItsCorners) {
  const HWND main = s.Main->Handle();
  gui::TBitmap& first = s.Shot("scroll_bar_first_paint", main);
  gui::TBitmap& again = s.Step("scroll_bar_repainted", main, [&] { skintest::RedrawWhole(main); });
  for (const TPlaced& p : s.Placed) {
    auto* bar = dynamic_cast<gui::TScrollBar*>(p.Control);
    if (!bar) continue;
    SCOPED_TRACE(p.Where);
    EXPECT_EQ(ChangedIn(first, again, PlaceIn(main, bar->Handle())), 0);
  }
}

// The light pixels of a row (text and lines left out), and how many of them are not the ground.
void CountLightInRow(HDC dc, int y, int left, int right, COLORREF ground, int& light, int& other) {
  for (int x = left; x < right; ++x) {
    const COLORREF c = GetPixel(dc, x, y);
    if (std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 200) continue;
    ++light;
    other += c != ground;
  }
}

// A group box's caption and the box inside its frame lie on what the form shows beside the
// box, also where the skin has no group-box section of its own (the system's face colour
// is another grey), and so do the children inside it.
TEST_F(ShowcaseHookColoursOnTheShowcase, AGroupBoxsCaptionLiesOnTheFormsGround) {
  const HWND main = s.Main->Handle();
  gui::TBitmap& shot = s.Step("group_box_ground", main, [&] { skintest::RedrawWhole(main); });
  HDC dc = shot.Canvas().Handle();
  std::vector<gui::TWinControl*> boxes{s.Group};
  for (const TPlaced& p : s.Placed)
    if (p.Where == "form" && dynamic_cast<gui::TGroupBox*>(p.Control))
      boxes.push_back(static_cast<gui::TWinControl*>(p.Control));
  ASSERT_EQ(boxes.size(), 2u);
  for (gui::TWinControl* box : boxes) {
    SCOPED_TRACE(box->Caption());
    const RECT r = PlaceIn(main, box->Handle());
    // The caption's rows above the frame line, and for the box without children its
    // inside too: every light pixel (not the caption's text) as the form beside the box.
    const int last = box->ControlCount() ? r.top + 5 : r.bottom - 3;
    int light = 0, other = 0;
    for (int y = r.top; y < last; ++y) {
      if (y >= r.top + 5 && y < r.top + 12) continue;  // the frame line and the caption's foot
      CountLightInRow(dc, y, r.left + 3, r.right - 3, GetPixel(dc, r.left - 2, y), light, other);
    }
    EXPECT_GT(light, 0);
    EXPECT_EQ(other, 0) << "of " << light << " light pixels in another colour than the form's ground";
  }
  // The children inside the box, asking what lies behind them, show the ground the box
  // shows: the static's face and the tab control's strip beside its tab, no lighter box of
  // the box's own colour, which a box without a section of its own never shows.
  for (const TPlaced& p : s.Placed) {
    if (p.Where != "group box") continue;
    const bool text = dynamic_cast<gui::TStaticText*>(p.Control) != nullptr;
    if (!text && !dynamic_cast<gui::TPageControl*>(p.Control)) continue;
    SCOPED_TRACE(p.Control->ClassName());
    const RECT r = PlaceIn(main, static_cast<gui::TWinControl*>(p.Control)->Handle());
    const COLORREF ground = GetPixel(dc, r.left - 2, r.top + 2);
    const RECT looked = text ? r : RECT{r.right - 20, r.top, r.right - 3, r.top + (r.bottom - r.top) / 2};
    int light = 0, other = 0;
    for (int y = looked.top; y < looked.bottom; ++y)
      CountLightInRow(dc, y, looked.left, looked.right, ground, light, other);
    EXPECT_GT(light, 0);
    EXPECT_EQ(other, 0) << "of " << light << " light pixels in another colour than the box's ground";
  }
  // The box's windowless children show over it: the label's text.
  for (const TPlaced& p : s.Placed) {
    if (p.Where != "group box" || !dynamic_cast<gui::TLabel*>(p.Control)) continue;
    const RECT r = PlaceIn(main, p.Control);
    int dark = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        dark += std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90;
      }
    EXPECT_GT(dark, 0) << "the label in the group box shows no text";
  }
}

// A label the skin colours lies on whatever its parent shows, in every container: the
// form, the page, the scroll box, the panel, the group box and the frame. None of its light
// pixels (its text left out) shows the label's own colour (the system's face colour as the
// skin gives it) where the same place shows another with the label hidden: no light box.
TEST_F(ShowcaseHookColoursOnTheShowcase, ALabelLiesOnItsParentsGround) {
  const HWND main = s.Main->Handle();
  std::vector<gui::TControl*> labels;
  for (const TPlaced& p : s.Placed)
    if (dynamic_cast<gui::TLabel*>(p.Control)) labels.push_back(p.Control);
  ASSERT_EQ(labels.size(), 6u);
  gui::TBitmap& shown = s.Step("labels_shown", main, [&] { skintest::RedrawWhole(main); });
  gui::TBitmap& hidden = s.Step("labels_hidden", main, [&] {
    for (gui::TControl* l : labels) l->SetVisible(false);
    skintest::RedrawWhole(main);
  });
  HDC with = shown.Canvas().Handle(), without = hidden.Canvas().Handle();
  for (const TPlaced& p : s.Placed) {
    if (!dynamic_cast<gui::TLabel*>(p.Control)) continue;
    SCOPED_TRACE(p.Where);
    const RECT r = PlaceIn(main, p.Control);
    const COLORREF own = gui::ColorToColorRef(p.Control->Color());
    int light = 0, boxed = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(with, x, y);
        if (std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 200) continue;
        ++light;
        boxed += c == own && c != GetPixel(without, x, y);
      }
    EXPECT_GT(light, 0);
    EXPECT_EQ(boxed, 0) << "of " << light << " light pixels not what lies behind the label";
  }
  for (gui::TControl* l : labels) l->SetVisible(true);
}

// A panel's border width keeps its caption off the bevel: a right-aligned caption ends
// that much further in. A framed panel's caption keeps its place in the panel's client
// area, not moved by the frame the window draws around it. The caption lies whole on the
// panel's own face: no strip of another shade behind it or beside it.
TEST(ShowcaseHookColours, APanelsBorderWidthInsetsItsCaption) {
  TShowcase s;
  auto form = SmallForm("Panel", 360, 210);
  auto* thin = new gui::TPanel(form.get());
  auto* wide = new gui::TPanel(form.get());
  auto* framed = new gui::TPanel(form.get());
  int y = 10;
  for (gui::TPanel* p : {thin, wide, framed}) {
    p->SetParent(form.get());
    p->SetBounds(10, y, 300, 40);
    p->SetCaption("Warta");
    p->SetAlignment(gui::TAlignment::taRightJustify);
    y += 50;
  }
  wide->SetBorderWidth(12);
  framed->SetBorderStyle(gui::TBorderStyle::bsSingle);
  gui::TBitmap& shot = s.Step("panel_border_width", form->Handle(), [&] {
    TShowcase::ShowActivated(*form);
    skintest::RedrawWhole(form->Handle());
  });
  ASSERT_EQ(HookName(HookOn(*form, wide)), "TacPanelWnd");
  ASSERT_EQ(HookName(HookOn(*form, framed)), "TacPanelWnd");
  HDC dc = shot.Canvas().Handle();
  // The caption's dark pixels in the panel's client area: the gap from its last one to the
  // client's right edge, its rows' middle from the client's top, its width; and the light
  // pixels of its rows, across the client inside the bevel, in another shade than the
  // panel's face (taken at the client's middle).
  struct TCaption {
    int RightGap = -1, Middle = -1, Width = 0, OtherShade = 0;
  };
  auto caption = [&](gui::TPanel* p) {
    RECT r = PlaceIn(form->Handle(), p->Handle());
    RECT cr{};
    GetClientRect(p->Handle(), &cr);
    const int frame = ((r.right - r.left) - cr.right) / 2;
    InflateRect(&r, -frame, -frame);
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int yy = r.top + 3; yy < r.bottom - 3; ++yy)
      for (int x = r.left + 3; x < r.right - 1; ++x) {
        const COLORREF c = GetPixel(dc, x, yy);
        if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) >= 90) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, yy), bottom = std::max(bottom, yy);
      }
    TCaption t;
    if (right < 0) return t;
    t = {int(r.right - 1 - right), int((top + bottom) / 2 - r.top), right - left + 1, 0};
    const COLORREF face = GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int yy = top - 2; yy <= bottom + 2; ++yy)
      for (int x = r.left + 2; x < r.right - 2; ++x) {
        const COLORREF c = GetPixel(dc, x, yy);
        if (std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 150) continue;  // the text
        t.OtherShade += std::abs(GetRValue(c) - GetRValue(face)) + std::abs(GetGValue(c) - GetGValue(face)) +
                            std::abs(GetBValue(c) - GetBValue(face)) >
                        12;
      }
    return t;
  };
  const TCaption thinCaption = caption(thin), wideCaption = caption(wide), framedCaption = caption(framed);
  ASSERT_GE(thinCaption.RightGap, 0);
  EXPECT_NEAR(wideCaption.RightGap - thinCaption.RightGap, 12, 1) << "the caption ends the border width further in";
  EXPECT_EQ(framedCaption.RightGap, thinCaption.RightGap) << "at the same place in the client area";
  // The framed client area is the frame's 2 pixels shorter at either end.
  EXPECT_NEAR(thinCaption.Middle - framedCaption.Middle, 2, 1) << "centred on the client area's height";
  // Whole: as wide as the caption written in the panel's font.
  HDC measure = GetDC(nullptr);
  HGDIOBJ old = SelectObject(measure, thin->Font().Handle());
  SIZE text{};
  GetTextExtentPoint32W(measure, L"Warta", 5, &text);
  SelectObject(measure, old);
  ReleaseDC(nullptr, measure);
  for (const TCaption& c : {thinCaption, wideCaption, framedCaption}) {
    EXPECT_GE(c.Width, text.cx - 3) << "the whole caption shows";
    EXPECT_EQ(c.OtherShade, 0) << "light pixels of the caption's rows in another shade than the panel's face";
  }
  form.reset();
}

// Other libraries' combo edits: a button of the system's bar width only for the drop-down
// styles, their own list left unhooked, and a list box they embed skinned as an edit.
TEST(ShowcaseHookColours, OtherLibrariesComboEdits) {
  TShowcase s;
  auto form = SmallForm("Pilihan", 420, 200);
  auto* dropDown = new TPilihJemaat(form.get());
  auto* simple = new TPilihJemaat(form.get());
  simple->SetStyle(gui::TComboBoxStyle::csSimple);
  int y = 10;
  for (TPilihJemaat* c : {dropDown, simple}) {
    c->SetParent(form.get());
    c->SetBounds(10, y, 200, c == simple ? 90 : 24);
    c->Items().Add("Sektor Kalvari");
    c->Items().Add("Sektor Nazaret");
    y += 40;
  }
  ShowWithListed(s, *form, "combo_edits_shown", {{10, "TPilihJemaat"}}, {dropDown, simple});
  auto* hook = dynamic_cast<TacWWComboBoxWnd*>(HookOn(*form, dropDown));
  auto* simpleHook = dynamic_cast<TacWWComboBoxWnd*>(HookOn(*form, simple));
  ASSERT_TRUE(hook && simpleHook) << HookName(HookOn(*form, dropDown));
  const TBarRect button = hook->ButtonRect();
  EXPECT_EQ(button.Right - button.Left, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(button.Right, 200 - 2);
  EXPECT_EQ(simpleHook->ButtonRect().Right - simpleHook->ButtonRect().Left, 0) << "a simple combo has no button";
  s.Step("list_dropped", form->Handle(), [&] { SendMessageW(dropDown->Handle(), CB_SHOWDROPDOWN, TRUE, 0); });
  EXPECT_EQ(hook->ListHook(), nullptr) << "the library's list paints itself";
  SendMessageW(dropDown->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  // A list box the combo edit embeds.
  auto* list = new gui::TListBox(form.get());
  s.Step("list_box_embedded", form->Handle(), [&] {
    list->SetParent(dropDown);
    list->SetBounds(0, 0, 60, 20);
    list->HandleNeeded();
  });
  ASSERT_NE(hook->ListBoxHook(), nullptr);
  EXPECT_EQ(hook->ListBoxHook()->Wnd(), list->Handle());
  form.reset();
}

// A native dialog's tool button that opens a menu shows the skin's own drop-down arrow (the
// test skin draws it as a dark square, where the fallback arrow is a small triangle).
TEST(ShowcaseHookColours, ANativeToolButtonShowsTheSkinsDropDownArrow) {
  TShowcase s;
  HWND dlg = ShowModelessEveryChild(300, 100);
  ASSERT_NE(dlg, nullptr);
  HWND bar = GetDlgItem(dlg, 121);
  ASSERT_NE(bar, nullptr);
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  TBBUTTON button{};
  button.iBitmap = I_IMAGENONE;
  button.idCommand = 501;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = BTNS_WHOLEDROPDOWN | BTNS_AUTOSIZE;
  button.iString = reinterpret_cast<INT_PTR>(L"Cetak");
  SendMessageW(bar, TB_ADDBUTTONSW, 1, LPARAM(&button));
  gui::TBitmap& shot = s.Step("tool_button_drop_down", dlg, [&] {
    SetCursorPos(0, 0);
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  });
  RECT item{};
  ASSERT_TRUE(SendMessageW(bar, TB_GETITEMRECT, 0, LPARAM(&item)));
  const RECT place = PlaceIn(dlg, bar);
  const int arrowWidth = std::min<int>(14, (item.right - item.left) / 2);
  const RECT arrow{place.left + item.right - arrowWidth, place.top + item.top, place.left + item.right,
                   place.top + item.bottom};
  int dark = 0;
  HDC dc = shot.Canvas().Handle();
  for (int y = arrow.top; y < arrow.bottom; ++y)
    for (int x = arrow.left; x < arrow.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      dark += std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 60 ? 1 : 0;
    }
  EXPECT_GE(dark, 40) << "the skin's square, not the small fallback triangle";
  // The caption stands in the middle of the button's height, clear of the frame's top, as
  // the unskinned button shows it.
  int inkTop = INT_MAX, inkBottom = -1;
  for (int y = place.top + item.top; y < place.top + item.bottom; ++y)
    for (int x = place.left + item.left; x < arrow.left; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 60) inkTop = std::min(inkTop, y), inkBottom = y;
    }
  ASSERT_GE(inkBottom, 0) << "the caption is drawn";
  const int middle = place.top + (item.top + item.bottom) / 2;
  EXPECT_LE(std::abs((inkTop + inkBottom) / 2 - middle), 3)
      << "caption rows " << inkTop << "-" << inkBottom << ", the button's middle " << middle;
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

}  // namespace
}  // namespace showcase
