// A skinned combo's drop-down list as a program opens it: hooked at its first colour
// question, it is made layered (opaque) and one pixel wider than the combo made it, and
// its one-pixel frame runs along its new right edge.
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
  s.Step("list_dropped", form->Handle(), [&] { SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0); });
  ASSERT_NE(hook->ListHook(), nullptr);
  HWND list = hook->ListHook()->Wnd();
  RECT dropped{}, wr{};
  SendMessageW(combo->Handle(), CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped));
  GetWindowRect(list, &wr);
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
  form.reset();
}

}  // namespace
}  // namespace showcase
