// What a person sees of a skinned native tool bar: each button from the skin's tool-button
// section, the one under the mouse hot, a pressed one pressed, a disabled one faded, a
// separator drawn with the divider, a drop-down button with its arrow and a long text
// broken into two lines.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "HookSteps.h"
#include "skin/core/sMessages.h"
#include "skin/hooks/acToolBarWnd.h"

namespace skin {
namespace {

using skintest::ChangedPixels;

// Asks the bar for the button's rectangle in the bar's client coordinates, maps it to the screen
// and subtracts the form's window corner. The result counts from the outer window corner, caption
// and border included, so adding that corner back gives a screen point, as the mouse steps do.
// Separators take an index too.
RECT ButtonOnForm(HWND form, HWND bar, int index) {
  RECT r{}, fr{};
  SendMessageW(bar, TB_GETITEMRECT, WPARAM(index), LPARAM(&r));
  MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&r), 2);
  GetWindowRect(form, &fr);
  OffsetRect(&r, -fr.left, -fr.top);
  return r;
}

// Counts pixels whose three channels add up to less than 270. The test image's green also passes,
// with 20 + 160 + 40 = 220, so the rectangle has to stay clear of it.
int Dark(gui::TBitmap& shot, const RECT& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = ::GetPixel(shot.Canvas().Handle(), x, y);
      n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 90;
    }
  return n;
}

TEST(ToolBarWnd, ButtonsInTheirStatesSeparatorsAndDropDowns) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Alat", 520, 160);
  const HWND f = form.Handle();
  gui::InitCommonControlsOnce();
  HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NODIVIDER, 0, 0, 0,
                             0, f, nullptr, nullptr, nullptr);
  // The control must know the structure's size before any button is added.
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(bar, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), 0);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  {
    HDC screen = GetDC(nullptr);
    HBITMAP pic = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, pic);
    RECT all{0, 0, 16, 16};
    HBRUSH green = CreateSolidBrush(RGB(20, 160, 40));
    FillRect(dc, &all, green);
    DeleteObject(green);
    // The bitmap has to leave the device context before the image list can read it.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    // The list copies the pixels, so the bitmap can be deleted at once.
    ImageList_Add(images, pic, nullptr);
    DeleteObject(pic);
  }
  SendMessageW(bar, TB_SETIMAGELIST, 0, LPARAM(images));
  // Least and greatest width are both 80, which leaves the long caption no room to widen its
  // button.
  SendMessageW(bar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(80, 80));
  std::wstring texts[] = {L"Simpan", L"Hapus", L"Cetak laporan bulanan", L"Data"};
  TBBUTTON buttons[5] = {};
  const BYTE styles[5] = {BTNS_BUTTON, BTNS_SEP, BTNS_BUTTON, BTNS_BUTTON, BTNS_BUTTON | BTNS_WHOLEDROPDOWN};
  // i walks all five buttons while t moves on only for those with text, so button 2 gets texts[1],
  // "Hapus".
  for (int i = 0, t = 0; i < 5; ++i) {
    buttons[i].idCommand = 100 + i;
    buttons[i].fsStyle = styles[i];
    buttons[i].fsState = TBSTATE_ENABLED;
    if (styles[i] & BTNS_SEP) {
      // For a separator this field is its width in pixels, not an image index.
      buttons[i].iBitmap = 8;
      continue;
    }
    buttons[i].iBitmap = 0;
    buttons[i].iString = INT_PTR(texts[t++].c_str());
  }
  buttons[2].fsState = 0;  // "Hapus" disabled
  SendMessageW(bar, TB_ADDBUTTONSW, 5, LPARAM(buttons));
  SendMessageW(bar, TB_AUTOSIZE, 0, 0);

  TacToolBarWnd hook;
  // Set in one step and compared in later ones, so they live outside the lambdas.
  gui::TBitmap *own = nullptr, *skinned = nullptr;
  skintest::ShowSteps(h, f);
  h.Step("its own look", [&] {
    // Keeps the pointer off the buttons, so that no hot look gets into the reference shots.
    SetCursorPos(0, 0);
    own = &h.Shot(f, "toolbar_own");
  });
  h.Step("hook", [&] {
    hook.Attach(bar);
    hook.AfterCreation();
    skintest::RedrawWhole(f);
  });
  h.Step("skinned", [&] {
    skinned = &h.Shot(f, "toolbar_skinned");
    EXPECT_GT(ChangedPixels(*own, *skinned, ButtonOnForm(f, bar, 0)), 100) << "painted from the tool-button section";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hook.ButtonState(i), 0) << i;
    const RECT drop = ButtonOnForm(f, bar, 4);
    EXPECT_GT(Dark(*skinned, RECT{drop.right - 14, drop.top, drop.right, drop.bottom}), 4) << "the drop-down arrow";
    HDC dc = GetDC(f);
    // BreakText is given this context, so it needs the same font as the bar for the widths to
    // match.
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    struct Case {
      std::string text;
      int width;
      std::string first, second;
    };
    // A text that fits stays on one line, a longer one breaks at a space, and a single word stays
    // whole even when wider than the limit.
    const Case cases[] = {
        {"Simpan", 200, "Simpan", ""},
        {"Cetak laporan bulanan", 80, "Cetak laporan", "bulanan"},
        {"Cetaklaporanbulanan", 20, "Cetaklaporanbulanan", ""},
    };
    for (const Case& c : cases) {
      const auto [first, second] = TacToolBarWnd::BreakText(dc, c.text, c.width);
      EXPECT_EQ(first, c.first) << c.text;
      EXPECT_EQ(second, c.second) << c.text;
    }
    SelectObject(dc, old);
    ReleaseDC(f, dc);
  });
  h.Step("the mouse over the first button", [&] {
    const RECT b = ButtonOnForm(f, bar, 0);
    RECT fr;
    GetWindowRect(f, &fr);
    POINT p{fr.left + (b.left + b.right) / 2, fr.top + (b.top + b.bottom) / 2};
    SetCursorPos(p.x, p.y);
    // The cursor call needed screen coordinates; the message below carries client ones, so the
    // conversion comes between them.
    ScreenToClient(bar, &p);
    SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    UpdateWindow(bar);
  });
  h.Step("hot", [&] {
    gui::TBitmap& shot = h.Shot(f, "toolbar_hot");
    EXPECT_EQ(hook.ButtonState(0), 1);
    EXPECT_GT(ChangedPixels(*skinned, shot, ButtonOnForm(f, bar, 0)), 50) << "the hot look";
    EXPECT_EQ(ChangedPixels(*skinned, shot, ButtonOnForm(f, bar, 3)), 0) << "the others unchanged";
  });
  h.Step("press another and hover the disabled one", [&] {
    // Takes the command id, not the index: 103 is the button at index 3.
    SendMessageW(bar, TB_PRESSBUTTON, 103, TRUE);
    const RECT b = ButtonOnForm(f, bar, 2);
    RECT fr;
    GetWindowRect(f, &fr);
    SetCursorPos(fr.left + (b.left + b.right) / 2, fr.top + (b.top + b.bottom) / 2);
    InvalidateRect(bar, nullptr, FALSE);
    UpdateWindow(bar);
  });
  h.Step("pressed and disabled", [&] {
    gui::TBitmap& shot = h.Shot(f, "toolbar_pressed");
    EXPECT_EQ(hook.ButtonState(3), 2);
    EXPECT_EQ(hook.ButtonState(2), 0) << "a disabled button is never hot";
    EXPECT_GT(ChangedPixels(*skinned, shot, ButtonOnForm(f, bar, 3)), 50) << "the pressed look";
    SetCursorPos(0, 0);
  });
  h.Step("released", [&] {
    EXPECT_TRUE(hook.Release(true));
    InvalidateRect(bar, nullptr, TRUE);
    UpdateWindow(bar);
  }, 100);
  h.Step("its own look back", [&] {
    // Wine's flat bar repaints its buttons without erasing first, so only the skin state's
    // answer is checked; the shot stays for a person.
    h.Shot(f, "toolbar_released");
    EXPECT_TRUE(hook.Released());
    // Zero means that nothing answers the skin's message for this window any more.
    EXPECT_EQ(SendMessageW(bar, SM_ALPHACMD, MAKEWPARAM(0, AC_CTRLHANDLED), 0), 0);
  });
  h.Run();
  // The bar goes first, so it never holds a destroyed image list; a tool bar does not free the
  // list itself.
  DestroyWindow(bar);
  ImageList_Destroy(images);
}

}  // namespace
}  // namespace skin
