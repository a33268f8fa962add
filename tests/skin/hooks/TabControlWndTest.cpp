// What a person sees of skinned tab controls: four native tab controls with their tabs on
// each side and one with two rows of tabs, hooked and painted from the test skin; the
// screenshots stay in the build tree (tests/skin/hooks/shots) and the pixels of the page
// area, the strip behind the tabs and the active tab are checked.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "HookSteps.h"
#include "skin/core/sMessages.h"
#include "skin/hooks/acTabControlWnd.h"

namespace skin {
namespace {

using skintest::PixelAt;

// The pixels of a window's rectangle added up: two tabs painted in different states differ.
uint64_t PixelSum(gui::TBitmap& shot, HWND form, HWND child, const gui::TRect& r) {
  // A colour reaches 0xFFFFFF, so 257 white pixels would already overflow 32 bits; a tab has far
  // more pixels than that.
  uint64_t sum = 0;
  // Two pixels are left out on every side, which keeps the outermost frame lines out of the sum. A
  // rectangle four pixels wide or less adds up to 0.
  for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
    for (int x = r.Left + 2; x < r.Right - 2; ++x) sum += PixelAt(shot, form, child, {x, y});
  return sum;
}

// Makes a native tab control as a child of parent, one tab per caption, with the second tab
// selected. The tests count on index 1 being the active tab when they ask a hook for its
// rectangles.
HWND NewTabs(HWND parent, DWORD style, int x, int y, int w, int h, const std::vector<std::wstring>& captions) {
  HWND t = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, w, h, parent,
                           nullptr, nullptr, nullptr);
  // Tab widths follow the font, and with them the number of rows and the need for scroll arrows. A
  // stock font needs no deleting.
  SendMessageW(t, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), 0);
  for (size_t i = 0; i < captions.size(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The structure is shared with reading calls and so wants a writable pointer; on insertion the
    // control only reads the text.
    item.pszText = const_cast<wchar_t*>(captions[i].c_str());
    SendMessageW(t, TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
  }
  SendMessageW(t, TCM_SETCURSEL, 1, 0);
  return t;
}

// Tabs and hooks are filled in the same order, so index i means the same control in both; the hook
// of the two-row control is added last and reached through hooks.back().
TEST(TabControlWnd, TabsAndPagesOnEachSide) {
  // This registers the tab control's window class, without which NewTabs could not create its
  // window.
  const INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Halaman bertab", 660, 470);
  const HWND formWnd = form.Handle();
  const std::vector<std::wstring> pages{L"Jemaat", L"Keluarga", L"Sektor"};
  struct Tabs {
    const char* name;
    HWND wnd;
    TTabSide side;
  };
  // TCS_VERTICAL is valid only together with TCS_MULTILINE. TCS_RIGHT has the same value as
  // TCS_BOTTOM, so the right side is told from the bottom by the vertical bit alone.
  std::vector<Tabs> tabs{
      {"top", NewTabs(formWnd, 0, 10, 10, 300, 150, pages), tsTop},
      {"bottom", NewTabs(formWnd, TCS_BOTTOM, 330, 10, 300, 150, pages), tsBottom},
      {"left", NewTabs(formWnd, TCS_VERTICAL | TCS_MULTILINE, 10, 180, 300, 150, pages), tsLeft},
      {"right", NewTabs(formWnd, TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, 330, 180, 300, 150, pages), tsRight},
  };
  // Six captions do not fit in one row of 300 pixels, so TCS_MULTILINE wraps them; the row count
  // is checked below.
  const HWND rows = NewTabs(formWnd, TCS_MULTILINE, 10, 345, 300, 110,
                            {L"Baptisan", L"Sidi", L"Pernikahan", L"Atestasi", L"Kedukaan", L"Persembahan"});
  // Held by pointer, the hooks stay at their addresses while the vector grows.
  std::vector<std::unique_ptr<TacTabControlWnd>> hooks;

  h.Step("show the form", [&] {
    ShowWindow(formWnd, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(formWnd);
  });
  // Taken before any hook is installed, as the picture to compare the skinned one with by eye.
  h.Step("the system's tabs", [&] { h.Shot(formWnd, "tabs_unskinned"); });
  h.Step("hook the tab controls", [&] {
    for (const Tabs& t : tabs) {
      hooks.push_back(std::make_unique<TacTabControlWnd>());
      hooks.back()->Install(t.wnd);
      EXPECT_EQ(hooks.back()->Side(), t.side) << t.name;
    }
    hooks.push_back(std::make_unique<TacTabControlWnd>());
    hooks.back()->Install(rows);
    RedrawWindow(formWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  h.Step("skinned", [&] {
    gui::TBitmap& shot = h.Shot(formWnd, "tabs_skinned");
    for (size_t i = 0; i < tabs.size(); ++i) {
      SCOPED_TRACE(tabs[i].name);
      TacTabControlWnd& hook = *hooks[i];
      const gui::TRect page = hook.GetPageAreaRect();
      const gui::TRect strip = hook.GetTabsAreaRect();
      // A failed ASSERT leaves only this lambda, so the remaining steps and the release of the
      // hooks are still reached.
      ASSERT_GT(page.Width(), 0);
      // The middle of the page is given in the tab control's own coordinates; PixelAt takes both
      // windows to find the spot in the form's picture.
      const COLORREF inside = PixelAt(shot, formWnd, tabs[i].wnd, {(page.Left + page.Right) / 2, (page.Top + page.Bottom) / 2});
      EXPECT_EQ(inside, RGB(0xF0, 0xF0, 0xF0)) << "the page section for the side";
      // Past the last tab the strip shows the form behind.
      const POINT beyond = tabs[i].side == tsTop || tabs[i].side == tsBottom
                               ? POINT{strip.Right - 3, (strip.Top + strip.Bottom) / 2}
                               : POINT{(strip.Left + strip.Right) / 2, strip.Bottom - 3};
      EXPECT_NE(PixelAt(shot, formWnd, tabs[i].wnd, beyond), inside) << "the strip is not the page";
      // The active tab is painted in its own state, over its neighbours.
      const gui::TRect act = hook.GetTabRect(1, true), other = hook.GetTabRect(0, false);
      EXPECT_NE(PixelSum(shot, formWnd, tabs[i].wnd, act), PixelSum(shot, formWnd, tabs[i].wnd, other));
    }
    // Two rows: the selected row lies by the page, the other one behind it.
    TacTabControlWnd& twoRows = *hooks.back();
    EXPECT_EQ(SendMessageW(rows, TCM_GETROWCOUNT, 0, 0), 2);
    // Rows count from the one farthest from the page, so with two rows the selected tab's row is
    // 2. The native control moves the row of the selected tab next to the page.
    EXPECT_EQ(twoRows.GetTabRow(1), 2) << "Sidi, selected";
    EXPECT_EQ(twoRows.GetTabRow(3), 1) << "Atestasi, behind";
  });
  h.Step("select another tab", [&] {
    SendMessageW(tabs[0].wnd, TCM_SETCURSEL, 2, 0);
    RedrawWindow(tabs[0].wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  });
  h.Step("another tab selected", [&] {
    gui::TBitmap& shot = h.Shot(formWnd, "tabs_selected");
    // The active flags follow the new selection: tab 2 is measured as active, and tab 1, selected
    // by NewTabs, as inactive.
    const gui::TRect act = hooks[0]->GetTabRect(2, true), was = hooks[0]->GetTabRect(1, false);
    EXPECT_NE(PixelSum(shot, formWnd, tabs[0].wnd, act), PixelSum(shot, formWnd, tabs[0].wnd, was));
  });
  h.Run();
  // The hooks let go while the windows still exist, before the form and the harness are destroyed.
  for (auto& hook : hooks) hook->Release(false);
}

// At 150 % the tabs' text is padded more, as the skin's tab frames grow; once the hook lets
// the window go, its tabs measure as the system's own again.
TEST(TabControlWnd, TheTabsPaddingGrowsWithTheScaleAndGoesWithTheSkin) {
  const INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  // The scale is set before the hook is installed, so the hook takes the enlarged skin from the
  // start.
  h.Manager->Options.SetScaleMode(TacScaleMode::sm150);
  gui::TForm& form = h.NewForm("Halaman bertab", 400, 200);
  const HWND tabs = NewTabs(form.Handle(), 0, 10, 10, 360, 120, {L"Jemaat", L"Keluarga"});
  // Asks the native control for the first tab's width on every call, so the same measure serves
  // before, during and after the hook.
  auto width = [&] {
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, 0, LPARAM(&r));
    return int(r.right - r.left);
  };
  const int plain = width();
  auto hook = std::make_unique<TacTabControlWnd>();
  hook->Install(tabs);
  // 150 % of 96 pixels per inch is 144. If the scaled skin were not in use, the width comparison
  // below would mean nothing.
  ASSERT_EQ(hook->SkinData()->GetScaledSkin()->PPI, 144);
  EXPECT_GT(width(), plain) << "padded for 144 pixels per inch";
  hook->Release(false);
  EXPECT_EQ(width(), plain) << "the system's own padding once the hook lets go";
  // The hook is destroyed before the scale goes back to 100 %, so that change no longer meets a
  // hook on these tabs.
  hook.reset();
  h.Manager->Options.SetScaleMode(TacScaleMode::sm100);
}

TEST(TabControlWnd, TabImagesOnEachSide) {
  const INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Tab bergambar", 660, 200);
  const HWND formWnd = form.Handle();
  constexpr COLORREF kGreen = RGB(20, 160, 40);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  {
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would have no colour.
    HBITMAP pic = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, pic);
    RECT all{0, 0, 16, 16};
    HBRUSH green = CreateSolidBrush(kGreen);
    FillRect(dc, &all, green);
    DeleteObject(green);
    // The picture must be out of the DC before ImageList_Add can use it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // The image list copies the picture, so the bitmap can be deleted right after.
    ImageList_Add(images, pic, nullptr);
    DeleteObject(pic);
  }
  const std::vector<std::wstring> pages{L"Jemaat", L"Keluarga", L"Sektor"};
  const HWND sides[] = {NewTabs(formWnd, 0, 10, 10, 300, 170, pages),
                        NewTabs(formWnd, TCS_VERTICAL | TCS_MULTILINE, 330, 10, 150, 170, pages),
                        NewTabs(formWnd, TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE, 500, 10, 150, 170, pages)};
  for (HWND t : sides) {
    SendMessageW(t, TCM_SETIMAGELIST, 0, LPARAM(images));
    for (int i = 0; i < 3; ++i) {
      TCITEMW item{};
      // With only TCIF_IMAGE in the mask, the captions set by NewTabs stay as they are.
      item.mask = TCIF_IMAGE;
      item.iImage = i == 2 ? -1 : 0;  // the last tab has none
      SendMessageW(t, TCM_SETITEMW, WPARAM(i), LPARAM(&item));
    }
  }
  std::vector<std::unique_ptr<TacTabControlWnd>> hooks;
  h.Step("show the form", [&] {
    ShowWindow(formWnd, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(formWnd);
  });
  h.Step("hook", [&] {
    for (HWND t : sides) {
      hooks.push_back(std::make_unique<TacTabControlWnd>());
      hooks.back()->Install(t);
    }
    RedrawWindow(formWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  h.Step("each tab with its image", [&] {
    gui::TBitmap& shot = h.Shot(formWnd, "tabs_images");
    for (size_t s = 0; s < hooks.size(); ++s)
      for (int i = 0; i < 3; ++i) {
        // Tab 1 is the selected one, so it alone is measured with its active rectangle.
        const gui::TRect r = hooks[s]->GetTabRect(i, i == 1);
        int green = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
          for (int x = r.Left; x < r.Right; ++x) green += PixelAt(shot, formWnd, sides[s], {x, y}) == kGreen;
        if (i == 2)
          EXPECT_EQ(green, 0) << "side " << s << ": a tab without an image";
        else
          EXPECT_GT(green, 150) << "side " << s << ", tab " << i;
      }
  });
  h.Run();
  for (auto& hook : hooks) hook->Release(false);
  // A tab control does not free the image list it was given, so the test destroys it, after the
  // hooks have let go.
  ImageList_Destroy(images);
}

TEST(TabControlWnd, ScrollArrowsHookedAsAnUpDown) {
  const INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
  InitCommonControlsEx(&icc);
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Tab bergulir", 260, 140);
  const HWND formWnd = form.Handle();
  // Without TCS_MULTILINE the six tabs stay in one row wider than 200 pixels, and the control
  // creates an up-down child to scroll them.
  const HWND tabs = NewTabs(formWnd, 0, 10, 10, 200, 100,
                            {L"Baptisan", L"Sidi", L"Pernikahan", L"Atestasi", L"Kedukaan", L"Persembahan"});
  TacTabControlWnd hook;
  HWND arrows = nullptr;
  h.Step("show the form", [&] {
    ShowWindow(formWnd, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(formWnd);
  });
  h.Step("hook", [&] {
    // The arrows are looked up before the hook is installed, so the later comparison shows that it
    // took over the control's own window and made no new one.
    arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr);
    hook.Install(tabs);
    RedrawWindow(formWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  h.Step("the arrows skinned", [&] {
    h.Shot(formWnd, "tabs_arrows");
    ASSERT_NE(arrows, nullptr) << "six tabs in one row need the arrows";
    ASSERT_NE(hook.UpDownHook(), nullptr);
    EXPECT_EQ(hook.UpDownHook()->Wnd(), arrows);
    EXPECT_EQ(hook.UpDownHook()->SkinData()->SkinSection(), "UPDOWNBTN");
    // The message goes to the arrows' window and not to the hook object, so the answer 1 has to
    // come through the window's own procedure.
    EXPECT_EQ(SendMessageW(arrows, SM_ALPHACMD, MAKEWPARAM(0, AC_CTRLHANDLED), 0), 1);
    // The tab control is repainted and the pointer compared, to show that painting does not
    // replace the hook of the arrows.
    TacSpinWnd* first = hook.UpDownHook();
    RedrawWindow(tabs, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(hook.UpDownHook(), first) << "kept while on the same arrows";
  });
  h.Run();
  hook.Release(false);
}

}  // namespace
}  // namespace skin
