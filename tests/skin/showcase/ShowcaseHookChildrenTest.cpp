// What the container and list hooks do for the windows inside them, through the chain a
// program uses: the child windows of another library's page control painted as its pages,
// a drop-down list's own erase and print, a grid printed with its cells and the look
// settings of the richer grids.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "Showcase.h"
#include "rtl/TypInfo.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/core/sMessages.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acPageControlWnd.h"

namespace showcase {
namespace {

using namespace skin;

// A page control of another library as far as the skin sees it: a bare tab control whose
// pages are its own child windows.
class THalamanJemaat : public gui::TWinControl {
  KORVAN_CLASS(THalamanJemaat)
 public:
  explicit THalamanJemaat(rtl::TComponent* owner) : gui::TWinControl(owner) {}

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TWinControl::CreateParams(params);
    params.BaseClassName = WC_TABCONTROLW;
  }
  void CreateHandleDone() override {
    const wchar_t* names[] = {L"Jadwal", L"Petugas"};
    for (int i = 0; i < 2; ++i) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<wchar_t*>(names[i]);
      SendMessageW(Handle(), TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
    }
  }
};

// A page window of such a library: it erases in a loud colour of its own, so that a page
// left to itself shows.
constexpr COLORREF kOwnPageColor = RGB(255, 0, 255);
HWND MakeOwnPage(HWND tabs, int x, int y) {
  static const wchar_t* kClass = L"KorvanHalamanSendiri";
  static HBRUSH brush = CreateSolidBrush(kOwnPageColor);
  WNDCLASSW wc{};
  if (!GetClassInfoW(GetModuleHandleW(nullptr), kClass, &wc)) {
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = brush;
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
  }
  HWND page = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, 120, 90, tabs, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  CreateWindowExW(0, L"BUTTON", L"Simpan", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 50, 80, 26, page, nullptr,
                  GetModuleHandleW(nullptr), nullptr);
  return page;
}

bool Answers7(HWND w) { return SendMessageW(w, SM_ALPHACMD, MakeSkinCommand(AC_CTRLHANDLED), 0) == 1; }

void Fill(HDC dc, int w, int h, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  RECT r{0, 0, w, h};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A picture of W x H in the screen's format to print or erase a window into, first all green.
struct TPicture {
  TPicture(int w, int h) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    Fill(dc, w, h, kGreen);
  }
  ~TPicture() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  static constexpr COLORREF kGreen = RGB(0, 255, 0);
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

constexpr size_t kThirdPageControl = 13;

// The child windows of another library's page control are its pages: each, the one there
// before the skin and the one made after, shows the page look of the tab control around it
// instead of its own colour; what lies on a page is the page's and stays its own.
TEST(ShowcaseHookChildren, AnotherLibrarysPageControlPaintsItsChildWindowsAsPages) {
  TShowcase s;
  auto form = SmallForm("Halaman", 420, 260);
  auto* tabs = PutOn<THalamanJemaat>(form.get(), 10, 10, 380, 190);
  tabs->HandleNeeded();
  HWND before = MakeOwnPage(tabs->Handle(), 12, 40);
  ShowWithListed(s, *form, "own_page_control_shown", {{kThirdPageControl, "THalamanJemaat"}}, {tabs});
  ASSERT_EQ(HookName(HookOn(*form, tabs)), "TacPageControlWnd");

  HWND after = nullptr;
  gui::TBitmap& shot = s.Step("own_page_made_later", form->Handle(), [&] {
    after = MakeOwnPage(tabs->Handle(), 200, 40);
    skintest::RedrawWhole(form->Handle());
  });
  // The tab control's own page area, between the two pages.
  const COLORREF pageArea = skintest::PixelAt(shot, form->Handle(), tabs->Handle(), {165, 150});
  for (HWND page : {before, after}) {
    SCOPED_TRACE(page == before ? "made before" : "made after");
    EXPECT_TRUE(Answers7(page)) << "the child window has its page hook";
    EXPECT_FALSE(Answers7(GetWindow(page, GW_CHILD))) << "a page's own child is not a page";
    const COLORREF inside = skintest::PixelAt(shot, form->Handle(), page, {60, 20});
    EXPECT_GT(Distance(inside, kOwnPageColor), 60) << "the page's own colour shows";
    EXPECT_LT(Distance(inside, pageArea), 24) << "the page does not look like the tab control's page";
  }
  form.reset();
}

// A label put on a page control itself (beside its tabs, not on a page) is drawn over the
// skinned control: the control's paint never reaches its class, so the hook draws it.
TEST(ShowcaseHookChildren, ALabelOnAPageControlItselfIsDrawn) {
  TShowcase s;
  auto form = SmallForm("Label", 420, 220);
  auto* pages = PutOn<gui::TPageControl>(form.get(), 10, 10, 380, 150);
  auto* sheet = new gui::TTabSheet(form.get());
  sheet->SetPageControl(pages);
  sheet->SetCaption("Jadwal");
  auto* label = new gui::TLabel(form.get());
  label->SetParent(pages);
  label->SetBounds(250, 2, 120, 16);
  label->SetCaption("Minggu ke-3");
  gui::TBitmap& shot = s.Step("label_on_page_control", form->Handle(), [&] {
    TShowcase::ShowActivated(*form);
    skintest::RedrawWhole(form->Handle());
  });
  ASSERT_EQ(HookName(HookOn(*form, pages)), "TacPageControlWnd");
  const RECT r = PlaceIn(form->Handle(), label);
  int dark = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(shot.Canvas().Handle(), x, y);
      dark += std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90;
    }
  EXPECT_GT(dark, 15) << "the label's text shows";
  form.reset();
}

// The drop-down list's own messages: its erase fills it whole in the list's skin colour; its
// print shows the skin's one-pixel frame in the border colour, except while the list is
// drag-tracking, when the list's own picture stands.
TEST(ShowcaseHookChildren, ADropDownListErasesAndPrintsItself) {
  TShowcase s;
  auto form = SmallForm("Daftar", 320, 220);
  auto* combo = PutOn<gui::TComboBox>(form.get(), 10, 10, 200, 24);
  for (const char* item : {"Sektor Kalvari", "Sektor Nazaret", "Sektor Betania"}) combo->Items().Add(item);
  ShowWithListed(s, *form, "list_combo_shown", {}, {combo});
  auto* hook = dynamic_cast<TacComboBoxWnd*>(HookOn(*form, combo));
  ASSERT_NE(hook, nullptr) << HookName(HookOn(*form, combo));
  s.Step("list_dropped_down", form->Handle(), [&] { SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0); });
  TacComboListWnd* list = hook->ListHook();
  ASSERT_NE(list, nullptr);
  HWND lw = list->Wnd();
  RECT wr;
  GetWindowRect(lw, &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;

  TPicture picture(w, h);
  HDC dc = picture.dc;
  EXPECT_EQ(SendMessageW(lw, WM_ERASEBKGND, WPARAM(dc), 0), 1);
  for (POINT p : {POINT{0, 0}, POINT{w - 1, h - 1}, POINT{w / 2, h / 2}})
    EXPECT_EQ(GetPixel(dc, p.x, p.y), list->BackColor()) << p.x << "," << p.y;

  struct TCase {
    const char* Name;
    bool Tracking;
  };
  for (const TCase& c : {TCase{"printed", false}, TCase{"printed while tracking", true}}) {
    SCOPED_TRACE(c.Name);
    if (c.Tracking) SendMessageW(lw, TacComboListWnd::kTrackingStarts, 0, 0);
    EXPECT_EQ(list->ListTracking(), c.Tracking);
    Fill(dc, w, h, TPicture::kGreen);
    SendMessageW(lw, WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    const bool skinFrame = GetPixel(dc, 0, h / 2) == list->FrameColor() && GetPixel(dc, w / 2, 0) == list->FrameColor();
    EXPECT_EQ(skinFrame, !c.Tracking);
    EXPECT_NE(GetPixel(dc, w / 2, h / 2), TPicture::kGreen) << "the items are printed";
    if (c.Tracking) SendMessageW(lw, TacComboListWnd::kTrackingEnds, 0, 0);
  }
  EXPECT_FALSE(list->ListTracking());
  SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  form.reset();
}

// A simple combo box: its list is always open inside the combo and skinned like a dropped
// one; what the combo has below the list shows the background it stands on.
TEST(ShowcaseHookChildren, ASimpleCombosListIsSkinnedToItsBottom) {
  TShowcase s;
  auto form = SmallForm("Sederhana", 320, 220);
  auto* combo = new gui::TComboBox(form.get());
  combo->SetStyle(gui::TComboBoxStyle::csSimple);
  combo->SetParent(form.get());
  combo->SetBounds(10, 10, 200, 131);
  for (const char* item : {"Sektor Kalvari", "Sektor Nazaret", "Sektor Betania"}) combo->Items().Add(item);
  ShowWithListed(s, *form, "simple_combo_shown", {}, {combo});
  auto* hook = dynamic_cast<TacComboBoxWnd*>(HookOn(*form, combo));
  ASSERT_NE(hook, nullptr) << HookName(HookOn(*form, combo));
  ASSERT_NE(hook->ListHook(), nullptr);
  EXPECT_TRUE(hook->ListHook()->Simple());
  gui::TBitmap& shot = s.Step("simple_combo_repainted", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  RECT list, whole;
  GetWindowRect(hook->ListHook()->Wnd(), &list);
  GetWindowRect(combo->Handle(), &whole);
  ASSERT_LT(list.bottom, whole.bottom) << "the list keeps to whole items";
  const RECT r = PlaceIn(form->Handle(), combo->Handle());
  HDC dc = shot.Canvas().Handle();
  // The form beside the combo box, level with the strip below the list.
  const int y = r.bottom - (whole.bottom - list.bottom) / 2 - 1;
  const COLORREF beside = GetPixel(dc, r.right + 4, y);
  for (int x : {r.left + 1, (r.left + r.right) / 2, r.right - 2})
    EXPECT_LT(Distance(GetPixel(dc, x, y), beside), 12) << "below the list at x " << x;
  form.reset();
}

// A grid of another library that paints its cells only when asked to paint, never on a
// client print.
constexpr COLORREF kCellColor = RGB(20, 40, 60);
class TTabelCetak : public gui::TCustomControl {
  KORVAN_CLASS(TTabelCetak)
 public:
  explicit TTabelCetak(rtl::TComponent* owner) : gui::TCustomControl(owner) {}

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TCustomControl::CreateParams(params);
    params.Style |= WS_VSCROLL;
    params.ExStyle |= WS_EX_CLIENTEDGE;
  }
  void Paint() override {
    HBRUSH b = CreateSolidBrush(kCellColor);
    RECT r{0, 0, ClientWidth(), ClientHeight()};
    FillRect(Canvas().Handle(), &r, b);
    DeleteObject(b);
  }
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == WM_PRINTCLIENT) return;
    gui::TCustomControl::WndProc(m);
  }
};

constexpr size_t kThirdGrids = 5;

// Such a grid printed (as the engine prints a form for its animations) shows its cells inside
// the skin's frame and bars.
TEST(ShowcaseHookChildren, AGridIsPrintedWithItsCells) {
  TShowcase s;
  auto form = SmallForm("Cetak", 320, 220);
  auto* grid = PutOn<TTabelCetak>(form.get(), 10, 10, 220, 140);
  ShowWithListed(s, *form, "printed_grid_shown", {{kThirdGrids, "TTabelCetak"}}, {grid});
  ASSERT_EQ(HookName(HookOn(*form, grid)), "TacGridWnd");
  const int w = grid->Width(), h = grid->Height();
  TPicture picture(w, h);
  HDC dc = picture.dc;
  SendMessageW(grid->Handle(), WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  RECT cr;
  GetClientRect(grid->Handle(), &cr);
  EXPECT_EQ(GetPixel(dc, 2 + cr.right / 2, 2 + cr.bottom / 2), kCellColor) << "the cells are printed";
  EXPECT_NE(GetPixel(dc, 0, 0), kCellColor) << "inside the frame";
  EXPECT_NE(GetPixel(dc, w - 4, h / 2), TPicture::kGreen) << "the bar is printed";
  form.reset();
}

// The look settings of the richer grids of another library, as far as the skin reaches them:
// the indicator's and the titles' fill styles and lines, the grouping colour that follows
// its parent, and the grid's own 3D option.
class TGarisJemaat : public rtl::TPersistent {
  KORVAN_CLASS(TGarisJemaat)
 public:
  int64_t Color = 0x101010, HorzLines = 1, VertLines = 1, FillStyle = 0, ParentColor = 0;
};
class TTabelJemaat : public gui::TCustomControl {
  KORVAN_CLASS(TTabelJemaat)
 public:
  explicit TTabelJemaat(rtl::TComponent* owner) : gui::TCustomControl(owner) {}
  TGarisJemaat IndicatorParams, TitleParams, DataGrouping;
  int64_t OptionsEh = 0b11;  // dghFixed3D, dghHighlightFocus
};

void PublishTableNames() {
  static bool done = false;
  if (done) return;
  done = true;
  using G = TGarisJemaat;
  for (const char* name : {"Color", "HorzLines", "VertLines", "FillStyle", "ParentColor"}) {
    const std::string n = name;
    auto field = [n](G* g) -> int64_t& {
      if (n == "Color") return g->Color;
      if (n == "HorzLines") return g->HorzLines;
      if (n == "VertLines") return g->VertLines;
      if (n == "FillStyle") return g->FillStyle;
      return g->ParentColor;
    };
    rtl::RegisterOrdProperty<G>(
        name, [field](G* g) { return field(g); }, [field](G* g, int64_t v) { field(g) = v; });
  }
  rtl::RegisterObjectProperty<TTabelJemaat>("IndicatorParams", [](TTabelJemaat* t) { return &t->IndicatorParams; });
  rtl::RegisterObjectProperty<TTabelJemaat>("TitleParams", [](TTabelJemaat* t) { return &t->TitleParams; });
  rtl::RegisterObjectProperty<TTabelJemaat>("DataGrouping", [](TTabelJemaat* t) { return &t->DataGrouping; });
  rtl::TPropInfo options;
  options.Name = "OptionsEh";
  options.Kind = rtl::TPropKind::pkSet;
  options.AppliesTo = [](const rtl::TObject* o) { return dynamic_cast<const TTabelJemaat*>(o) != nullptr; };
  options.GetOrd = [](rtl::TObject* o) { return static_cast<TTabelJemaat*>(o)->OptionsEh; };
  options.SetOrd = [](rtl::TObject* o, int64_t v) { static_cast<TTabelJemaat*>(o)->OptionsEh = v; };
  options.SetMembers = {"dghFixed3D", "dghHighlightFocus"};
  rtl::RegisterProperty(std::move(options));
}

constexpr size_t kThirdGridEh = 11;

TEST(ShowcaseHookChildren, ARicherGridsFillStylesLinesAndGroupingFollowTheSkin) {
  PublishTableNames();
  TShowcase s;
  auto form = SmallForm("Tabel", 400, 220);
  auto* follows = new TTabelJemaat(form.get());
  auto* own = new TTabelJemaat(form.get());
  follows->DataGrouping.ParentColor = 1;
  int x = 10;
  for (TTabelJemaat* t : {follows, own}) {
    t->SetParent(form.get());
    t->SetBounds(x, 10, 170, 150);
    x += 185;
  }
  ShowWithListed(s, *form, "richer_grids_shown", {{kThirdGridEh, "TTabelJemaat"}}, {follows, own});
  ASSERT_EQ(HookName(HookOn(*form, follows)), "TacGridEhWnd");
  TsSkinManager& m = s.Manager();
  const int64_t light = MixColors(0xFFFFFF, m.Palette()[0] & 0xFFFFFF, 26);
  const bool themed = GetThemesEnabled();
  for (TTabelJemaat* t : {follows, own}) {
    EXPECT_EQ(t->IndicatorParams.HorzLines, 0);
    EXPECT_EQ(t->IndicatorParams.VertLines, 0);
    EXPECT_EQ(t->IndicatorParams.FillStyle, 2);
    EXPECT_EQ(t->TitleParams.FillStyle, 3);
    EXPECT_EQ(t->OptionsEh, themed ? 0b10 : 0b11) << "the 3D look goes only where visual styles are on";
  }
  EXPECT_EQ(follows->DataGrouping.Color, light) << "a grouping that follows its parent takes the skin's";
  EXPECT_EQ(own->DataGrouping.Color, 0x101010) << "a grouping with a colour of its own keeps it";

  s.Step("richer_grids_unskinned", form->Handle(), [&] {
    follows->OptionsEh &= ~int64_t(0b10);  // the program changes another option meanwhile
    m.SetActive(false);
  });
  for (TTabelJemaat* t : {follows, own}) {
    EXPECT_EQ(t->IndicatorParams.HorzLines, 1);
    EXPECT_EQ(t->IndicatorParams.FillStyle, 0);
    EXPECT_EQ(t->TitleParams.FillStyle, 0);
    EXPECT_EQ(t->DataGrouping.Color, 0x101010);
  }
  EXPECT_EQ(follows->OptionsEh, 0b01) << "the 3D option back, the program's change kept";
  EXPECT_EQ(own->OptionsEh, 0b11);
  form.reset();
}

}  // namespace
}  // namespace showcase
