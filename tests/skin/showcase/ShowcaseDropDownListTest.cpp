// A skinned combo's drop-down list as a program opens it: hooked at its first colour
// question, it is made layered (opaque) and one pixel wider than the combo made it, and
// its one-pixel frame runs along its new right edge. A shot of the form shows the open list
// over it, with its items, as a user sees it.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/hooks/acComboWnd.h"

namespace showcase {
namespace {

using namespace skin;

TEST(ShowcaseDropDownList, TheDroppedListIsLayeredAndOnePixelWider) {
  TShowcase s;
  auto form = SmallForm("Pilih Sektor", 320, 220);
  auto* combo = PutOn<gui::TComboBox>(form.get(), 10, 10, 200, 24);
  for (const char* item : {"Sektor Kalvari", "Sektor Nazaret", "Sektor Betania"}) combo->Items().Add(item);
  ShowWithListed(s, *form, "combo_shown", {}, {combo});
  auto* hook = dynamic_cast<TacComboBoxWnd*>(HookOn(*form, combo));
  ASSERT_NE(hook, nullptr);
  gui::TBitmap& shot =
      s.Step("list_dropped", form->Handle(), [&] { SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0); });
  ASSERT_NE(hook->ListHook(), nullptr);
  HWND list = hook->ListHook()->Wnd();
  RECT dropped{}, wr{}, fr{};
  SendMessageW(combo->Handle(), CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped));
  GetWindowRect(list, &wr);
  GetWindowRect(form->Handle(), &fr);
  {
    // On the screen: the open list in its frame and its items' text, where the form was.
    SCOPED_TRACE("the screen");
    HDC sdc = shot.Canvas().Handle();
    const int x0 = wr.left - fr.left, y0 = wr.top - fr.top;
    ASSERT_LE(wr.bottom - fr.top, shot.Height()) << "the list lies over the form";
    int framed = 0, dark = 0;
    for (int y = 2; y < wr.bottom - wr.top - 2; ++y) {
      framed += (GetPixel(sdc, x0, y0 + y) & 0xFFFFFF) == hook->ListHook()->FrameColor();
      framed += (GetPixel(sdc, x0 + wr.right - wr.left - 1, y0 + y) & 0xFFFFFF) == hook->ListHook()->FrameColor();
      for (int x = 3; x < 60; ++x) dark += GetRValue(GetPixel(sdc, x0 + x, y0 + y)) < 0x60;
    }
    EXPECT_EQ(framed, 2 * (wr.bottom - wr.top - 4)) << "the list's frame on both sides";
    EXPECT_GT(dark, 20) << "the items' text";
  }
  EXPECT_TRUE(GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(list, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(wr.right - wr.left, dropped.right - dropped.left + 1);
  // The frame follows the width the list has now.
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(dc, bmp);
  SendMessageW(list, WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  EXPECT_EQ(GetPixel(dc, w - 1, h / 2), hook->ListHook()->FrameColor());
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  skintest::TSkinHarness::Pump(100);
  // Dropped again, where the combo places its list anew: as wide as the first time.
  SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
  skintest::TSkinHarness::Pump(150);
  GetWindowRect(list, &wr);
  EXPECT_EQ(wr.right - wr.left, dropped.right - dropped.left + 1) << "dropped again";
  SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
  form.reset();
}

}  // namespace
}  // namespace showcase
