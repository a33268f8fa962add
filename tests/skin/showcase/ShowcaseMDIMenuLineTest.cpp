// An MDI program's menu line and client through the whole chain (manager, window-creation
// hook, provider): the skin's MDI area under the client, a child's own menu merged into the
// main form's line by its groups, the cover over the line's right end while a menu is open,
// and the children that a maximized child hides painting nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Showcase.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "skin/core/sMessages.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"

namespace showcase {
namespace {

using namespace skin;

// The test skin's MDI area: slate blue.
constexpr COLORREF kMDIArea = RGB(0x40, 0x60, 0x90);

gui::TMenuItem* AddTop(gui::TMainMenu* menu, const std::string& caption, uint8_t group, const std::string& sub,
                       int* clicks = nullptr) {
  auto* top = new gui::TMenuItem(menu->Owner());
  top->SetCaption(caption);
  top->SetGroupIndex(group);
  auto* item = new gui::TMenuItem(menu->Owner());
  item->SetCaption(sub);
  if (clicks) item->OnClick = [clicks](rtl::TObject*) { ++*clicks; };
  top->Add(item);
  menu->Items()->Add(top);
  return top;
}

std::vector<std::string> Captions(const std::vector<gui::TMenuItem*>& items) {
  std::vector<std::string> out;
  for (gui::TMenuItem* i : items) out.push_back(i->Caption());
  return out;
}

// The texts of the system's bar, position by position (a maximized child's system menu has
// none).
std::vector<std::string> BarTexts(HWND wnd) {
  std::vector<std::string> out;
  HMENU bar = GetMenu(wnd);
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    MENUITEMINFOW mii{sizeof mii, MIIM_DATA | MIIM_SUBMENU};
    GetMenuItemInfoW(bar, UINT(i), TRUE, &mii);
    gui::TMenuItem* item = gui::TMenuItem::FromItemData(mii.dwItemData);
    out.push_back(item ? item->Caption() : std::string());
  }
  return out;
}

class ShowcaseMDIMenuLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    frame = std::make_unique<gui::TForm>(nullptr);
    frame->SetCaption("Arsip Jemaat");
    frame->FormStyle = gui::TFormStyle::fsMDIForm;
    frame->SetBounds(30, 30, 660, 470);
    auto* menu = new gui::TMainMenu(frame.get());
    AddTop(menu, "Berkas", 0, "Keluar");
    AddTop(menu, "Ubah", 1, "Salin");
    AddTop(menu, "Jendela", 9, "Bertingkat");
    frame->SetMenu(menu);
    frame->WindowMenu = menu->Items()->Items(2);
    TShowcase::ShowActivated(*frame);
    provider = TShowcase::ProviderOf(frame.get());
    ASSERT_NE(provider, nullptr) << "the window-creation hook skinned the main form";
    // A plain child, and one with its own menu: "Anggota" stands for the form's group 1,
    // "Laporan" comes between the form's groups.
    plain = MakeChild("Catatan", 20);
    withMenu = MakeChild("Daftar Anggota", 90);
    auto* own = new gui::TMainMenu(withMenu);
    AddTop(own, "Anggota", 1, "Tambah", &clicks);
    AddTop(own, "Laporan", 5, "Cetak");
    withMenu->SetMenu(own);
    withMenu->Show();
    skintest::TSkinHarness::Pump(200);
  }
  void TearDown() override {
    frame.reset();
    delete plain;
    delete withMenu;
    skintest::TSkinHarness::Pump(50);
  }
  gui::TForm* MakeChild(const std::string& caption, int at, bool show = true) {
    auto* c = new gui::TForm(nullptr);
    c->FormStyle = gui::TFormStyle::fsMDIChild;
    c->SetCaption(caption);
    c->SetBounds(at, at, 260, 170);
    auto* e = new gui::TEdit(c);
    e->SetParent(c);
    e->SetBounds(10, 10, 150, 22);
    e->SetText(caption);
    if (show) c->Show();
    return c;
  }
  void Activate(gui::TForm* child) {
    SendMessageW(frame->ClientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->Handle()), 0);
    skintest::TSkinHarness::Pump(150);
  }
  // The pixels of the menu line's item at Position that differ from the bare line under
  // it: the item's caption painted into the main form's image.
  int PaintedIn(int position) {
    RECT ir{}, wr{};
    HWND wnd = frame->Handle();
    if (!GetMenuItemRect(wnd, GetMenu(wnd), UINT(position), &ir)) return -1;
    GetWindowRect(wnd, &wr);
    const POINT at = provider->BorderOffset();
    HDC image = provider->SkinData()->FCache->Canvas().Handle();
    HDC line = provider->MenuLineImage->Canvas().Handle();
    const int frameW = provider->GetBorderWidth(true);
    const int lineTop = provider->GetOwnBorderWidth(true) + provider->CaptionHeight(true) + provider->GetShadowSize().Top;
    int differ = 0;
    for (int x = ir.left - wr.left + at.x; x < ir.right - wr.left + at.x; ++x)
      for (int y = lineTop + 2; y < lineTop + provider->MenuLineHeight() - 2; ++y)
        if (GetPixel(image, x, y) != GetPixel(line, x - frameW - provider->GetShadowSize().Left, y - lineTop)) ++differ;
    return differ;
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> frame;
  gui::TForm* plain = nullptr;
  gui::TForm* withMenu = nullptr;
  TsSkinProvider* provider = nullptr;
  int clicks = 0;
};

TEST_F(ShowcaseMDIMenuLine, TheClientShowsTheSkinsMDIArea) {
  s.Shot("mdi_area", frame->Handle());
  RECT cr;
  GetClientRect(frame->ClientHandle, &cr);
  POINT at{cr.right - 8, cr.bottom - 8};
  ClientToScreen(frame->ClientHandle, &at);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, at.x, at.y), kMDIArea) << "the free part of the client is the skin's MDI area";
  ReleaseDC(nullptr, screen);
  // Printed into a bitmap, the form shows its client's MDI area too.
  RECT wr;
  GetWindowRect(frame->Handle(), &wr);
  gui::TBitmap printed;
  printed.SetSize(wr.right - wr.left, wr.bottom - wr.top);
  SendMessageW(frame->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(printed.Canvas().Handle()),
               PRF_CLIENT | PRF_NONCLIENT);
  EXPECT_EQ(GetPixel(printed.Canvas().Handle(), at.x - wr.left, at.y - wr.top), kMDIArea);
}

TEST_F(ShowcaseMDIMenuLine, TheActiveChildsMenuJoinsTheLineByItsGroups) {
  ASSERT_EQ(frame->ActiveMDIChild(), withMenu);
  const std::vector<std::string> merged{"Berkas", "Anggota", "Laporan", "Jendela"};
  EXPECT_EQ(Captions(frame->Menu()->BarItems()), merged);
  EXPECT_EQ(BarTexts(frame->Handle()), merged) << "the system's bar holds the child's items";
  for (int i = 0; i < 4; ++i) EXPECT_GT(PaintedIn(i), 0) << merged[size_t(i)] << " painted in the skinned line";
  // The child's item is chosen from the main form's bar.
  gui::TMenuItem* add = withMenu->Menu()->Items()->Items(0)->Items(0);
  SendMessageW(frame->Handle(), WM_COMMAND, add->Command(), 0);
  EXPECT_EQ(clicks, 1);

  s.Step("menu_of_plain_child", frame->Handle(), [&] { Activate(plain); }, 200);
  const std::vector<std::string> own{"Berkas", "Ubah", "Jendela"};
  EXPECT_EQ(Captions(frame->Menu()->BarItems()), own) << "a child without a menu leaves the form's own";
  EXPECT_EQ(BarTexts(frame->Handle()), own);

  // Maximized, the child's icon takes the first place and its buttons the right end; the
  // merged items follow the icon.
  s.Step("merged_menu_maximized", frame->Handle(), [&] {
    Activate(withMenu);
    withMenu->SetWindowState(gui::TWindowState::wsMaximized);
  }, 300);
  ASSERT_TRUE(IsZoomed(withMenu->Handle()));
  EXPECT_TRUE(provider->ChildButtonsInMenuLine());
  std::vector<std::string> bar = BarTexts(frame->Handle());
  ASSERT_FALSE(bar.empty());
  ASSERT_GE(bar.size(), merged.size() + 1);
  EXPECT_EQ(bar.front(), "") << "the child's system menu first";
  EXPECT_EQ(std::vector<std::string>(bar.begin() + 1, bar.begin() + 1 + std::ptrdiff_t(merged.size())), merged)
      << "then the merged items; the child's buttons last";
  for (int i = 1; i <= 4; ++i) EXPECT_GT(PaintedIn(i), 0) << bar[size_t(i)];
  EXPECT_GT(provider->MDIClose.Rect.Width(), 0);

  // The child freed: its items go with it.
  withMenu->SetWindowState(gui::TWindowState::wsNormal);
  delete withMenu;
  withMenu = nullptr;
  skintest::TSkinHarness::Pump(200);
  EXPECT_EQ(frame->Menu()->Merged(), nullptr);
  EXPECT_EQ(BarTexts(frame->Handle()), own);
}

TEST_F(ShowcaseMDIMenuLine, AMenuLoopCoversTheLinesRightEndWithTheSkinnedPicture) {
  withMenu->SetWindowState(gui::TWindowState::wsMaximized);
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(IsZoomed(withMenu->Handle()));
  // Maximizing a child whose menu is merged rebuilds the bar while the client hands the
  // frame its menus: the frame keeps its bar.
  EXPECT_GT(GetMenuItemCount(GetMenu(frame->Handle())), 0);
  SendMessageW(frame->Handle(), WM_ENTERMENULOOP, 0, 0);
  skintest::TSkinHarness::Pump(80);
  ASSERT_NE(MDIIconsForm, nullptr);
  EXPECT_EQ(MDIIconsForm->Name(), "acMDIIcons");
  HWND cover = MDIIconsForm->Handle();
  EXPECT_TRUE(IsWindowVisible(cover));
  EXPECT_FALSE(IsWndSkinned(cover)) << "the window-creation hook leaves the cover alone";
  EXPECT_TRUE(provider->RegionLocked);
  RECT cr{}, fr{};
  GetWindowRect(cover, &cr);
  GetWindowRect(frame->Handle(), &fr);
  EXPECT_EQ(cr.right, fr.right - provider->GetBorderWidth(false));
  EXPECT_EQ(cr.right - cr.left, 60);
  // What the cover shows is the form's image at the same place: the close button's pixels.
  RedrawWindow(cover, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const POINT at = provider->BorderOffset();
  const TacTitleButtonData& close = provider->MDIClose;
  const POINT mid{(close.Rect.Left + close.Rect.Right) / 2, (close.Rect.Top + close.Rect.Bottom) / 2};
  HDC coverDC = GetDC(cover);
  const COLORREF shown = GetPixel(coverDC, mid.x - at.x - (cr.left - fr.left), mid.y - at.y - (cr.top - fr.top));
  ReleaseDC(cover, coverDC);
  EXPECT_EQ(shown, GetPixel(provider->SkinData()->FCache->Canvas().Handle(), mid.x, mid.y));
  s.Shot("menu_loop_cover", frame->Handle());
  SendMessageW(frame->Handle(), WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(MDIIconsForm, nullptr);
  EXPECT_FALSE(provider->RegionLocked);
}

// The density the system gives a window, played: a program aware of each monitor's density
// gets its monitor's for each of its windows.
UINT g_windowDpi = 96;
UINT WINAPI PlayedWindowDpi(HWND) { return g_windowDpi; }
struct TWindowDpiPlayed {
  explicit TWindowDpiPlayed(UINT dpi) {
    g_windowDpi = dpi;
    SetDpiForWindowProc(&PlayedWindowDpi);
  }
  ~TWindowDpiPlayed() { SetDpiForWindowProc(nullptr); }
};

// The system lays a form's menu line out at the density it gives the form's window: the
// cover over the line's right end while a menu is open reaches the line's bottom, and the
// menu painter measures the line's items one row of it high, at any density.
TEST_F(ShowcaseMDIMenuLine, TheLinesCoverAndItemsFollowTheWindowsDensity) {
  withMenu->SetWindowState(gui::TWindowState::wsMaximized);
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(IsZoomed(withMenu->Handle()));
  for (UINT dpi : {96u, 144u}) {
    SCOPED_TRACE(dpi);
    TWindowDpiPlayed played(dpi);
    const int row = provider->MenuLineHeight() + 1;
    if (dpi != 96) {
      ASSERT_NE(row, GetSystemMetrics(SM_CYMENU)) << "the density shows in the line's height";
    }
    SendMessageW(frame->Handle(), WM_ENTERMENULOOP, 0, 0);
    skintest::TSkinHarness::Pump(80);
    ASSERT_NE(MDIIconsForm, nullptr);
    RECT cr{};
    GetWindowRect(MDIIconsForm->Handle(), &cr);
    EXPECT_EQ(cr.bottom - cr.top, row + 3) << "the cover reaches the line's bottom";
    SendMessageW(frame->Handle(), WM_EXITMENULOOP, 0, 0);
    gui::TBitmap canvas;
    canvas.SetSize(8, 8);
    int width = 0, height = 0;
    SkinableMenus(&s.Manager())->MeasureMenuBarItem(frame->Menu()->Items()->Items(0), canvas.Canvas(), width, height);
    EXPECT_EQ(height, row - 1) << "an item of the line is as high as the line the provider paints";
  }
}

TEST_F(ShowcaseMDIMenuLine, ChildrenUnderAMaximizedChildPaintNothing) {
  withMenu->SetWindowState(gui::TWindowState::wsMaximized);
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(IsZoomed(withMenu->Handle()));
  TsSkinProvider* hidden = TShowcase::ProviderOf(plain);
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->HiddenBehindMaximized());
  EXPECT_FALSE(TShowcase::ProviderOf(withMenu)->HiddenBehindMaximized());
  // Printed, the hidden child leaves the bitmap as it was.
  gui::TBitmap target;
  target.SetSize(plain->Width(), plain->Height());
  HDC dc = target.Canvas().Handle();
  const COLORREF marker = RGB(255, 0, 255);
  RECT all{0, 0, plain->Width(), plain->Height()};
  HBRUSH b = CreateSolidBrush(marker);
  FillRect(dc, &all, b);
  DeleteObject(b);
  SendMessageW(plain->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_NONCLIENT);
  EXPECT_EQ(GetPixel(dc, 5, 5), marker);
  EXPECT_EQ(GetPixel(dc, plain->Width() / 2, plain->Height() / 2), marker);

  // A child made now keeps its frame unpainted until it paints first.
  gui::TForm* late = MakeChild("Baru", 140, false);
  late->HandleNeeded();
  EXPECT_TRUE(NewChildOverMaximized) << "made while the active child is maximized";
  s.Step("new_child_over_maximized", frame->Handle(), [&] { late->Show(); }, 250);
  EXPECT_FALSE(NewChildOverMaximized) << "its first paint ends the wait";
  delete late;
  skintest::TSkinHarness::Pump(100);
}

// The line's items clicked while the child whose menu is merged is maximized, with the
// form in its border window and in its own frame: the form's own item and the child's
// each show pressed while their menu is open, and rest again once it closed.
class ShowcaseMDIMenuLineInEachFrame : public TInEachFrameOf<ShowcaseMDIMenuLine> {};
SHOWCASE_IN_EACH_FRAME(ShowcaseMDIMenuLineInEachFrame);

TEST_P(ShowcaseMDIMenuLineInEachFrame, ItemsOfTheMergedLineShowPressedWhileTheirMenuIsOpen) {
  withMenu->SetWindowState(gui::TWindowState::wsMaximized);
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(IsZoomed(withMenu->Handle()));
  // The child's system menu takes the first place.
  const struct {
    int Position;
    const char* Caption;
  } items[] = {{1, "Berkas"}, {2, "Anggota"}};
  for (const auto& e : items) {
    SCOPED_TRACE(e.Caption);
    const std::vector<std::string> bar = BarTexts(frame->Handle());
    ASSERT_GT(bar.size(), size_t(e.Position));
    ASSERT_EQ(bar[size_t(e.Position)], e.Caption);
    TClickedMenuItem shots;
    ClickMenuLineItem(s, frame->Handle(), e.Position, shots);
    ExpectPressedWhileOpen(shots);
  }
}

}  // namespace
}  // namespace showcase
