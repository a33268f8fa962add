// (The file also holds the frame adapter made in code, which is never loaded, and a title
// bar whose image list and drop-down menu the program frees.)
// A native dialog whose frame and title are shown by its border window, driven the way the
// user and the engine drive it: a right click on the title part the border window shows
// opens the dialog's skinned system menu, and a repaint asked of the dialog shows in the
// border window too.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ShowcaseDialogs.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sFrameAdapter.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/forms/sSkinProvider.h"
#include "gui/ImgList.h"
#include "gui/Menus.h"
#include "gui/Forms.h"

namespace showcase {
namespace {

using namespace skin;

class ShowcaseDialogBorderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
    s.Manager().SetExtendedBorders(true);
    dlg = ShowModelessEveryChild();
    ASSERT_NE(dlg, nullptr);
    skintest::TSkinHarness::Pump(120);
    TacProvider* p = FindProvider(dlg);
    ASSERT_TRUE(p && p->DialogHook);
    hook = p->DialogHook.get();
    ASSERT_NE(hook->BorderForm, nullptr);
    border = hook->BorderForm->Handle();
    ASSERT_NE(border, nullptr);
  }
  void TearDown() override {
    if (dlg && IsWindow(dlg)) DestroyWindow(dlg);
    skintest::TSkinHarness::Pump(60);
  }
  // A screen point of the title that only the border window shows (above the dialog's own
  // window, which is cut to its inside), answered as caption by the border window.
  POINT TitlePointInBorderWindow() {
    RECT wr{}, cr{};
    GetWindowRect(dlg, &wr);
    GetClientRect(dlg, &cr);
    MapWindowPoints(dlg, nullptr, reinterpret_cast<POINT*>(&cr), 2);
    const int x = (wr.left + wr.right) / 2;
    for (int y = wr.top; y < cr.top; ++y)
      if (hook->BorderForm->HitTest(x, y) == HTCAPTION) return {x, y};
    return {-1, -1};
  }
  TShowcase s;
  HWND dlg = nullptr, border = nullptr;
  TacDialogWnd* hook = nullptr;
};

// The border window hands the click on with the hit code -1; the dialog asks it for the
// code and opens its own (skinned) system menu at the mouse.
TEST_F(ShowcaseDialogBorderWindow, ARightClickOnTheBorderWindowsTitleOpensTheSystemMenu) {
  const POINT at = TitlePointInBorderWindow();
  ASSERT_NE(at.x, -1) << "the border window shows a title part of its own";
  bool opened = false, skinned = false;
  RECT menuRect{};
  WithPopup(
      [&] {
        SendMessageW(border, WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(at.x, at.y));
        SendMessageW(border, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));
      },
      [&](HWND popup) {
        opened = true;
        skinned = IsWndSkinned(popup);
        GetWindowRect(popup, &menuRect);
        s.Shot("system_menu_from_border_title", GetDesktopWindow());
      });
  EXPECT_TRUE(opened) << "no system menu came";
  EXPECT_TRUE(skinned) << "the menu is the skinned one";
  EXPECT_LE(std::abs(menuRect.left - at.x), 2) << "it opens at the mouse";
  EXPECT_LE(std::abs(menuRect.top - at.y), 2);
  // Inside the dialog the border window answers no title: nothing opens (a menu that did
  // would be closed by the timer, so the test never hangs on it).
  static bool stray;
  stray = false;
  const UINT_PTR guard = SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR, DWORD) {
    if (HWND popup = FindWindowW(L"#32768", nullptr); popup && IsWindowVisible(popup)) stray = true, EndMenu();
  });
  RECT wr{};
  GetWindowRect(dlg, &wr);
  SendMessageW(dlg, WM_NCRBUTTONUP, WPARAM(-1), MAKELPARAM((wr.left + wr.right) / 2, (wr.top + wr.bottom) / 2));
  skintest::TSkinHarness::Pump(100);
  KillTimer(nullptr, guard);
  EXPECT_FALSE(stray) << "a right click the border window does not answer as title opens nothing";
}

// A repaint asked of the dialog (the engine's skin command) makes its image anew and the
// border window shows it: an inactive title appears there, not only once the dialog is
// activated again.
TEST_F(ShowcaseDialogBorderWindow, ARepaintAskedOfTheDialogReachesItsBorderWindow) {
  RECT br{}, cr{};
  GetWindowRect(border, &br);
  GetClientRect(dlg, &cr);
  MapWindowPoints(dlg, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  const RECT title{0, 0, br.right - br.left, cr.top - br.top};
  ASSERT_GT(title.bottom, 0);
  gui::TBitmap& before = s.Shot("active_title", border);
  hook->FormActive = false;  // what the title is drawn as; the message itself asks nothing
  SendSkinCommand(dlg, AC_REPAINT);
  skintest::TSkinHarness::Pump(80);
  gui::TBitmap& after = s.Shot("inactive_title_after_repaint", border);
  EXPECT_GT(ChangedIn(before, after, title), 20) << "the border window shows the repainted title";
  hook->FormActive = true;
}


// Activated from under the main form, the dialog comes up whole: on top of the program's
// windows, its border window right above it, also where the system activates a window
// without raising it.
TEST_F(ShowcaseDialogBorderWindow, ActivatedItComesUpWithItsBorderWindowRightAboveIt) {
  const HWND main = s.Main->Handle();
  SetActiveWindow(main);
  SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  skintest::TSkinHarness::Pump(100);
  ASSERT_TRUE(Above(main, dlg));
  s.Step("dialog_activated", dlg, [&] { SetActiveWindow(dlg); });
  TShowcase::ExpectActivatedOnTop("dialog_activated", dlg, border);
}


// The mouse over the dialog's close button: its hot look fades in over the button the border
// window shows, above the border window (not between it and the dialog, under the title),
// and the border window still lies right above the dialog.
TEST_F(ShowcaseDialogBorderWindow, ItsTitleButtonsHotLookLiesOverTheBorderWindow) {
  s.Manager().Effects.AllowGlowing = true;
  SetActiveWindow(dlg);
  skintest::TSkinHarness::Pump(100);
  RECT wr{};
  GetWindowRect(dlg, &wr);
  const gui::TRect& b = hook->CloseBtn.Rect;  // measured in the dialog's window
  ASSERT_GT(b.Right, b.Left);
  const RECT close{wr.left + b.Left, wr.top + b.Top, wr.left + b.Right, wr.top + b.Bottom};
  s.Step("dialog_mouse_over_close", GetDesktopWindow(),
         [&] { MouseTo({(close.left + close.right) / 2, (close.top + close.bottom) / 2}); }, 250);
  ASSERT_EQ(hook->CloseBtn.State, 1);
  TacSBAnimation* fade = hook->CloseBtn.Animation;
  ASSERT_TRUE(fade && fade->Window && fade->Window->HandleAllocated()) << "the hot look fades in";
  const HWND shown = fade->Window->Handle();
  EXPECT_TRUE(IsWindowVisible(shown));
  RECT fr{}, inside{};
  GetWindowRect(shown, &fr);
  EXPECT_TRUE(IntersectRect(&inside, &fr, &close) && EqualRect(&inside, &close)) << "over the button";
  EXPECT_TRUE(Above(shown, border)) << "the hot look lies under the border window's title";
  HWND below = GetWindow(border, GW_HWNDNEXT);
  while (below && below != dlg && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
  EXPECT_EQ(below, dlg) << "the border window lies right above the dialog";
  MouseTo({wr.left - 60, wr.bottom + 60});
  skintest::TSkinHarness::Pump(300);
}


// An adapter a program makes in code is never loaded: its frame takes the skin at once and
// shows the form's skinned background, not the system's face colour.
TEST(ShowcaseFrameAdapterInCode, AFrameWhoseAdapterIsMadeInCodeIsSkinned) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  s.BuildAndShow();
  auto* frame = new gui::TFrame(s.Main.get());
  frame->SetParent(s.Main.get());
  frame->SetBounds(10, 10, 120, 60);
  auto* adapter = new TsFrameAdapter(frame);
  EXPECT_TRUE(adapter->SkinData()->IsSkinned(false)) << "skinned without Loaded";
  RedrawWindow(s.Main->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  skintest::TSkinHarness::Pump(80);
  gui::TBitmap& shot = s.Shot("frame_adapter_made_in_code", s.Main->Handle());
  const RECT r = PlaceIn(s.Main->Handle(), frame->Handle());
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  int faceCount = 0, all = 0;
  for (int y = r.top + 2; y < r.bottom - 2; y += 3)
    for (int x = r.left + 2; x < r.right - 2; x += 3, ++all)
      if (GetPixel(shot.Canvas().Handle(), x, y) == face) ++faceCount;
  EXPECT_LT(faceCount, all / 4) << "the frame shows the skin, not the face colour";
  delete frame;
}

// A program frees the image list and the popup menu its title bar items use: the bar lets
// them go, and the title is painted and the item clicked afterwards without them.
TEST(ShowcaseTitleBarFreed, AnImageListAndADropDownMenuFreedByTheProgramAreLetGo) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  s.BuildAndShow();
  gui::TForm* f = s.Main.get();
  TsSkinProvider* p = TShowcase::ProviderOf(f);
  ASSERT_TRUE(p && !p->TitleBar);
  auto* bar = new TsTitleBar(f);
  ASSERT_EQ(p->TitleBar, bar);
  auto* images = new gui::TCustomImageList(nullptr);
  bar->SetImages(images);
  auto* popup = new gui::TPopupMenu(nullptr);
  auto* entry = new gui::TMenuItem(popup);
  entry->SetCaption("Riwayat");
  popup->Items()->Add(entry);
  TacPopupDropdown dropdown(popup);
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Menu");
  item->SetStyle(TacBtnStyle::bsMenu);
  item->DropdownMenu = &dropdown;
  bar->RecalcLayout();  // as the provider lays the bar out at its next title paint
  skintest::RedrawWhole(f->Handle());
  skintest::TSkinHarness::Pump(60);
  s.Shot("title_item_with_menu", f->Handle());

  delete images;
  delete popup;
  EXPECT_EQ(bar->Images, nullptr);
  EXPECT_EQ(item->DropdownMenu, nullptr);
  skintest::RedrawWhole(f->Handle());
  skintest::TSkinHarness::Pump(60);
  s.Shot("title_item_after_menu_freed", f->Handle());
  bar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, 0, 0);
  bar->ItemMouseUp(item, gui::TMouseButton::mbLeft, 0, 0, 0);
  delete bar;
  skintest::TSkinHarness::Pump(30);
}

}  // namespace
}  // namespace showcase
