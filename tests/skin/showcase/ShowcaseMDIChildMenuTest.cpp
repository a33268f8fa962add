// An MDI child's own menu and activation through the whole chain (manager, window-creation
// hook, provider): a click on the child's icon opens its skinned system menu at the child's
// corner under the caption line, and the main form keeps its active look as long as the
// maximized child whose buttons it carries looks active.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Showcase.h"
#include "gui/Menus.h"
#include "skin/core/sCommonData.h"
#include "skin/forms/sSkinProvider.h"

namespace showcase {
namespace {

using namespace skin;

class ShowcaseMDIChildMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    frame = std::make_unique<gui::TForm>(nullptr);
    frame->SetCaption("Buku Kas Lorendo");
    frame->FormStyle = gui::TFormStyle::fsMDIForm;
    frame->SetBounds(30, 30, 620, 440);
    // A menu line for a maximized child's buttons.
    auto* menu = new gui::TMainMenu(frame.get());
    auto* top = new gui::TMenuItem(frame.get());
    top->SetCaption("Berkas");
    menu->Items()->Add(top);
    frame->SetMenu(menu);
    TShowcase::ShowActivated(*frame);
    child = std::make_unique<gui::TForm>(nullptr);
    child->FormStyle = gui::TFormStyle::fsMDIChild;
    child->SetCaption("Lembar Varno");
    child->SetBounds(40, 30, 260, 170);
    child->Show();
    skintest::TSkinHarness::Pump(200);
    provider = TShowcase::ProviderOf(frame.get());
    childProvider = TShowcase::ProviderOf(child.get());
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(childProvider, nullptr) << "the client skinned its child";
  }
  void TearDown() override {
    frame.reset();
    child.reset();
    skintest::TSkinHarness::Pump(50);
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> frame, child;
  TsSkinProvider* provider = nullptr;
  TsSkinProvider* childProvider = nullptr;
};

// The user clicks the child's icon: the skinned menu opens at the child's left edge, a few
// pixels under the system's caption line, not under the skinned title as a form's does.
TEST_F(ShowcaseMDIChildMenu, TheIconOpensTheMenuAtTheChildsCorner) {
  RECT w{};
  GetWindowRect(child->Handle(), &w);
  const POINT offset = childProvider->BorderOffset();
  const gui::TRect& icon = childProvider->IconRect;
  ASSERT_GT(icon.Width(), 0) << "the child draws its icon";
  const POINT at{w.left + (icon.Left + icon.Right) / 2 - offset.x, w.top + (icon.Top + icon.Bottom) / 2 - offset.y};
  ASSERT_EQ(SendMessageW(child->Handle(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTSYSMENU);
  const gui::TPoint o = childProvider->FormScreenOrigin();
  RECT shown{};
  bool seen = false;
  WithPopup([&] { ClickAt(at); },
            [&](HWND popup) {
              seen = true;
              s.Shot("child_system_menu", frame->Handle());
              GetWindowRect(popup, &shown);
            });
  ASSERT_TRUE(seen) << "the icon opened a menu";
  EXPECT_EQ(shown.left, o.X);
  EXPECT_EQ(shown.top, o.Y + childProvider->GetSysCaptionHeight() + 4);
}

// A maximized child's buttons stand in the main form's menu line: the main form looks active
// while the child does, and inactive once both are (the program lost the focus).
TEST_F(ShowcaseMDIChildMenu, TheMainFormTakesItsActiveLookFromTheMaximizedChild) {
  child->SetWindowState(gui::TWindowState::wsMaximized);
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(provider->ChildButtonsInMenuLine());
  HWND client = frame->ClientHandle;
  // The client passes the main form's state on to its active child; held back, the child
  // keeps looking active.
  const auto holdBack = [](HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) -> LRESULT {
    return msg == WM_NCACTIVATE ? TRUE : DefSubclassProc(wnd, msg, w, l);
  };
  for (bool childStaysActive : {true, false}) {
    SCOPED_TRACE(childStaysActive ? "child still active" : "both inactive");
    SendMessageW(frame->Handle(), WM_NCACTIVATE, TRUE, 0);
    ASSERT_EQ(childProvider->FormActive, 1);
    if (childStaysActive) SetWindowSubclass(client, holdBack, 1, 0);
    SendMessageW(frame->Handle(), WM_NCACTIVATE, FALSE, 0);
    if (childStaysActive) RemoveWindowSubclass(client, holdBack, 1);
    EXPECT_EQ(childProvider->FormActive, childStaysActive ? 1 : 0);
    EXPECT_EQ(provider->FormActive, childStaysActive ? 1 : 0);
  }
  SendMessageW(frame->Handle(), WM_NCACTIVATE, TRUE, 0);
}

}  // namespace
}  // namespace showcase
