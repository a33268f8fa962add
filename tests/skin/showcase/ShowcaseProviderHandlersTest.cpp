// A skinned form's message handlers through the whole chain (manager, window-creation hook,
// provider): what a new size does and leaves alone, the title icon's single and double
// click, the cover laid over a form's frame while the system repaints its caption, and the
// form announced to the outside skin editor, also after its window was made anew.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/sSkinPreview.h"

namespace showcase {
namespace {

using namespace skin;

// The title icon on the screen: where the provider's image puts it, in the window that shows
// the image (the border window when the form has one).
POINT IconOnScreen(TsSkinProvider& p) {
  RECT w{};
  GetWindowRect(p.BorderWindowHandle() ? p.BorderWindowHandle() : p.Form()->Handle(), &w);
  return {w.left + (p.IconRect.Left + p.IconRect.Right) / 2, w.top + (p.IconRect.Top + p.IconRect.Bottom) / 2};
}

// Whether a menu came up while the clicks were handled: a timer looks for an open menu window
// and closes it, so that a menu that should not have opened cannot hold the test.
struct TMenuWatch {
  static inline bool Seen = false;
  UINT_PTR Timer;
  TMenuWatch() {
    Seen = false;
    Timer = SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR, DWORD) {
      HWND menu = FindWindowW(L"#32768", nullptr);
      if (menu && IsWindowVisible(menu)) {
        Seen = true;
        EndMenu();
      }
    });
  }
  ~TMenuWatch() { KillTimer(nullptr, Timer); }
};

void DoubleClickAt(POINT p) {
  MouseTo(p);
  INPUT in[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP), MouseInput(MOUSEEVENTF_LEFTDOWN),
                MouseInput(MOUSEEVENTF_LEFTUP)};
  SendInput(4, in, sizeof(INPUT));
  skintest::TSkinHarness::Pump(600);
}

// The size changes a shown form meets, one after the other: the form's resize handler hears
// of each real change once the frame is rebuilt for it (the class layer itself reports only
// the sizes the program sets, so a size the user drags would go unheard), and a form that is
// minimized or hidden is not told, it only forgets its image.
TEST_F(TShowcaseTest, ANewSizeRebuildsTheFrameAndTellsTheForm) {
  gui::TForm* f = s.Second.get();
  TsSkinProvider* p = TShowcase::ProviderOf(f);
  ASSERT_NE(p, nullptr);
  HWND wnd = f->Handle();
  int heard = 0;
  bool heardWhileUpdating = false;
  f->OnResize = [&](rtl::TObject*) {
    ++heard;
    heardWhileUpdating = heardWhileUpdating || p->SkinData()->FUpdating;
  };
  RECT wr{};
  GetWindowRect(wnd, &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  struct TCase {
    const char* Name;
    std::function<void()> Action;
    int Heard;  // resize handler calls the change caused
  };
  const TCase cases[] = {
      {"dragged larger", [&] { SetWindowPos(wnd, nullptr, 0, 0, w + 60, h + 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
       1},
      {"minimized", [&] { ShowWindow(wnd, SW_SHOWMINNOACTIVE); }, 0},
      {"restored", [&] { ShowWindow(wnd, SW_RESTORE); }, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    skintest::TSkinHarness::Pump(150);
    const int before = heard;
    c.Action();
    EXPECT_EQ(heard - before, c.Heard);
    skintest::TSkinHarness::Pump(150);
    if (!IsIconic(wnd)) {
      // The image the frame is painted from has the form's new size.
      ASSERT_FALSE(p->SkinData()->CacheEmpty());
      EXPECT_EQ(p->SkinData()->FCache->Width(), p->CacheWidth());
      EXPECT_EQ(p->SkinData()->FCache->Height(), p->CacheHeight());
    }
  }
  EXPECT_FALSE(heardWhileUpdating) << "the handler runs once the frame is done";
  s.Shot("second_dragged_larger", p->BorderWindowHandle() ? p->BorderWindowHandle() : wnd);

  // Hidden, a new size only makes the image stale: nothing paints and nobody is told.
  const int before = heard;
  ShowWindow(wnd, SW_HIDE);
  SetWindowPos(wnd, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(heard, before);
  EXPECT_TRUE(p->SkinData()->FCacheInvalid);
  f->OnResize = nullptr;
  TShowcase::ShowActivated(*f);
}

// Without skinned popups the icon's menu waits a moment for a second click: a double click
// closes the form and opens no menu, and a form that refuses to close goes on painting; a
// single click opens the menu.
TEST_F(TShowcaseTest, TheTitleIconOpensTheMenuOnOneClickAndClosesOnTwo) {
  gui::TForm* f = s.Second.get();
  TsSkinProvider* p = TShowcase::ProviderOf(f);
  ASSERT_NE(p, nullptr);
  ASSERT_FALSE(p->IconRect.IsEmpty()) << "the form shows its icon";
  s.Manager().SetSkinnedPopups(false);
  HWND wnd = f->Handle();
  int asked = 0;
  f->OnCloseQuery = [&](rtl::TObject*, bool& canClose) {
    ++asked;
    canClose = false;
  };
  TShowcase::ShowActivated(*f);
  {
    TMenuWatch watch;
    DoubleClickAt(IconOnScreen(*p));
    EXPECT_FALSE(TMenuWatch::Seen) << "no menu after a double click";
  }
  EXPECT_EQ(asked, 1) << "the double click asked the form to close";
  EXPECT_TRUE(IsWindowVisible(wnd));
  EXPECT_FALSE(p->SkinData()->FUpdating) << "the form that stayed paints again";
  s.Shot("second_refused_to_close", p->BorderWindowHandle() ? p->BorderWindowHandle() : wnd);

  {
    TMenuWatch watch;
    ClickAt(IconOnScreen(*p));
    skintest::TSkinHarness::Pump(300);
    EXPECT_TRUE(TMenuWatch::Seen) << "one click opens the menu";
  }
  EXPECT_EQ(asked, 1);

  f->OnCloseQuery = nullptr;
  TShowcase::ShowActivated(*f);
  {
    TMenuWatch watch;
    DoubleClickAt(IconOnScreen(*p));
    EXPECT_FALSE(TMenuWatch::Seen);
  }
  EXPECT_FALSE(IsWindowVisible(wnd)) << "the double click closed the form";
  s.Manager().SetSkinnedPopups(true);
  TShowcase::ShowActivated(*f);
}

// A form without a border window repaints its caption: the cover that hides the system's
// caption for the moment lies over the form's frame only, leaves a window lying over the
// title visible, and never covers the client area; it goes with the repaint.
TEST_F(TShowcaseTest, TheCaptionCoverLiesOnlyOverTheVisibleFrame) {
  s.Manager().SetExtendedBorders(false);
  skintest::TSkinHarness::Pump(200);
  gui::TForm* f = s.Second.get();
  TsSkinProvider* p = TShowcase::ProviderOf(f);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->BorderWindowHandle(), nullptr);
  HWND wnd = f->Handle();
  RECT wr{};
  GetWindowRect(wnd, &wr);
  POINT clientAt{0, 0};
  ClientToScreen(wnd, &clientAt);
  const int titleY = (clientAt.y - wr.top) / 2;
  // The tool window lies over the right half of the form's title.
  HWND tool = s.Tool->Handle();
  const int middle = (wr.right - wr.left) / 2;
  SetWindowPos(tool, HWND_TOP, wr.left + middle, wr.top - 20, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  skintest::TSkinHarness::Pump(150);

  p->ShowCaptForm();
  ASSERT_NE(p->CaptForm, nullptr);
  HWND cover = p->CaptForm->Handle();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(cover, region), ERROR);
  EXPECT_TRUE(PtInRegion(region, middle / 2, titleY)) << "the free part of the title is covered";
  EXPECT_FALSE(PtInRegion(region, middle + 20, titleY)) << "the window over the title stays visible";
  EXPECT_FALSE(PtInRegion(region, clientAt.x - wr.left + 10, clientAt.y - wr.top + 10)) << "the client is free";
  DeleteObject(region);
  s.Shot("second_caption_cover", GetDesktopWindow());
  p->HideCaptForm();
  EXPECT_EQ(p->CaptForm, nullptr);
  s.Manager().SetExtendedBorders(true);
  skintest::TSkinHarness::Pump(200);
}

// The outside skin editor: a window titled "Skin Editor" that accepts every announcement and
// notes the window it was told of.
struct TEditorWindow {
  static inline HWND Announced = nullptr;
  HWND Wnd = nullptr;
  TEditorWindow() {
    Announced = nullptr;
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == kPreviewMessage && wp == 3) {
        Announced = reinterpret_cast<HWND>(lp);
        return 1;
      }
      return DefWindowProcW(h, msg, wp, lp);
    };
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvanTestSkinEditorRecreated";
    RegisterClassW(&wc);
    Wnd = CreateWindowW(L"KorvanTestSkinEditorRecreated", L"Skin Editor", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                        wc.hInstance, nullptr);
  }
  ~TEditorWindow() {
    DestroyWindow(Wnd);
    UnregisterClassW(L"KorvanTestSkinEditorRecreated", GetModuleHandleW(nullptr));
  }
};

// A program in preview mode has announced its main form to the editor; when the form's
// window is made anew the editor hears of the new window, and the editor's requests are
// answered there.
TEST_F(TShowcaseTest, TheMainFormStaysAnnouncedToTheSkinEditorAcrossANewWindow) {
  TEditorWindow editor;
  ASSERT_NE(editor.Wnd, nullptr);
  PreviewMode = true;
  PreviewWindow = nullptr;
  gui::TForm* f = s.Main.get();
  f->Hide();
  skintest::TSkinHarness::Pump(100);
  TShowcase::ShowActivated(*f);
  ASSERT_EQ(PreviewWindow, f->Handle()) << "announced when shown";

  const HWND before = f->Handle();
  f->RecreateWnd();
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(f->HandleAllocated());
  EXPECT_NE(f->Handle(), before);
  EXPECT_EQ(PreviewWindow, f->Handle()) << "the exchange follows the new window";
  EXPECT_EQ(TEditorWindow::Announced, f->Handle()) << "and the editor was told";
  EXPECT_EQ(SendMessageW(f->Handle(), kPreviewMessage, 4, 0), 1) << "the presence check is answered";
  PreviewWindow = nullptr;
  PreviewMode = false;
}

}  // namespace
}  // namespace showcase
