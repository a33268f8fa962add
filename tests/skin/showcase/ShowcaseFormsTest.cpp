// The program's windows skinned by the chain alone: every form with its provider from the
// window-creation hook, every control on every container with the hook its class's list
// gives, the frame by its adapter, the bordered form in its border window, and the main
// menu's and the popup menu's windows skinned while they are open.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "Showcase.h"
#include "skin/core/sMessages.h"
#include "skin/hooks/acMnuWnd.h"

namespace showcase {
namespace {

using namespace skin;

// Opens a menu by Open (it returns when the menu closes) and, from a timer inside the
// menu's loop, hands its window to Look and closes it.
void WithOpenMenu(HWND owner, const std::function<void()>& open, const std::function<void(HWND)>& look) {
  static std::function<void(HWND)>* current = nullptr;
  std::function<void(HWND)> body = look;
  current = &body;
  SetTimer(owner, 0x5C01, 200, [](HWND w, UINT, UINT_PTR id, DWORD) {
    KillTimer(w, id);
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (current && popup && IsWindowVisible(popup)) (*current)(popup);
    EndMenu();
  });
  open();
  current = nullptr;
  skintest::TSkinHarness::Pump(50);
}

TEST(Showcase, EveryWindowAndChildIsSkinnedAsTheRulesSay) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  EXPECT_EQ(s.Manager().SkinningRules(), unsigned(srStdForms | srStdDialogs | srThirdParty)) << "the default rules";
  s.BuildAndShow();
  s.ExpectSkinnedAsRules();

  gui::TBitmap& main = s.Shot("main_form", s.Main->Handle());
  s.Shot("second_form", s.Second->Handle());
  s.Shot("tool_window", s.Tool->Handle());
  TsSkinProvider* bordered = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(bordered, nullptr);
  ASSERT_TRUE(bordered->HasBorderWindow());
  // The screen shows the bordered form's children, though its border window (owned by it,
  // so above it) spans the form.
  gui::TBitmap& onScreen = s.Shot("bordered_form", s.Bordered->Handle());
  gui::TBitmap own;
  skintest::TSkinHarness::WindowPixels(s.Bordered->Handle(), own);
  HWND button = GetWindow(s.Bordered->Handle(), GW_CHILD);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(ChangedIn(onScreen, own, PlaceIn(s.Bordered->Handle(), button)), 0) << "the button as the form paints it";
  s.Shot("bordered_form_border_window", bordered->BorderWindowHandle());

  // The main form painted from the skin: its caption is not the system's.
  const COLORREF title = ::GetPixel(main.Canvas().Handle(), main.Width() / 2, 6);
  EXPECT_NE(title, GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_NE(title, GetSysColor(COLOR_GRADIENTACTIVECAPTION));
  // The radio button "Pria" (unchecked) shows the skin's ring at its left, open in the
  // middle: a ring about 12 pixels across in the glyph's dark ink.
  HWND radio = nullptr;
  EnumChildWindows(
      s.Main->Handle(),
      [](HWND w, LPARAM out) {
        wchar_t text[8]{};
        GetWindowTextW(w, text, 8);
        if (std::wstring(text) != L"Pria") return TRUE;
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
      },
      LPARAM(&radio));
  ASSERT_NE(radio, nullptr);
  const RECT at = PlaceIn(s.Main->Handle(), radio);
  RECT ink{LONG_MAX, LONG_MAX, -1, -1};
  for (int y = at.top; y < at.bottom; ++y)
    for (int x = at.left; x < at.left + 20; ++x)
      if (::GetPixel(main.Canvas().Handle(), x, y) == RGB(20, 30, 60))
        ink = {std::min(ink.left, LONG(x)), std::min(ink.top, LONG(y)), std::max(ink.right, LONG(x)),
               std::max(ink.bottom, LONG(y))};
  ASSERT_GE(ink.right, 0) << "the radio shows a glyph";
  EXPECT_NEAR(ink.right - ink.left, 12, 1);
  EXPECT_NEAR(ink.bottom - ink.top, 12, 1);
  EXPECT_NE(::GetPixel(main.Canvas().Handle(), (ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2), RGB(20, 30, 60))
      << "unchecked: the ring is open";

  // The menus the program opens: a drop-down of the main menu and the form's popup menu.
  s.Manager().SetSkinnedPopups(true);
  // The drop-down as the system opens it from the menu line, the popup menu as the form
  // opens it on a right click (its context-menu message).
  RECT r;
  GetWindowRect(s.Main->Handle(), &r);
  const std::function<void()> openers[] = {
      [&] {
        TrackPopupMenu(s.MainMenu->Items()->Items(0)->Handle(), 0, r.left + 300, r.top + 200, 0, s.Main->Handle(),
                       nullptr);
      },
      [&] { SendMessageW(s.Main->Handle(), WM_CONTEXTMENU, WPARAM(s.Main->Handle()), MAKELPARAM(r.left + 300, r.top + 200)); }};
  const char* names[] = {"main_menu_dropdown", "popup_menu"};
  for (int i = 0; i < 2; ++i) {
    const char* name = names[i];
    SCOPED_TRACE(name);
    bool seen = false;
    WithOpenMenu(
        s.Main->Handle(), openers[i],
        [&](HWND popup) {
          seen = true;
          EXPECT_TRUE(IsWndSkinned(popup));
          EXPECT_FALSE(MenuWnds().empty());
          s.Shot(name, popup);
        });
    EXPECT_TRUE(seen);
  }
}

}  // namespace
}  // namespace showcase
