// The extended border of a skinned form: the layered window around the form, made again
// after it went, and what it does to the form's own window.
#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/core/sCommonData.h"
#include "skin/forms/acBorderForm.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;

class ShowcaseBorderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.Manager().SetExtendedBorders(true);
  }
  void TearDown() override { form.reset(); }
  // A shown form with its border window.
  TacBorderForm* ShowForm(const char* caption) {
    form = std::make_unique<gui::TForm>(nullptr);
    form->SetCaption(caption);
    form->SetBounds(180, 150, 400, 250);
    TShowcase::ShowActivated(*form);
    provider = TShowcase::ProviderOf(form.get());
    return provider && provider->BorderForm && provider->BorderForm->Handle() ? provider->BorderForm.get() : nullptr;
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> form;
  TsSkinProvider* provider = nullptr;
};

bool SameBox(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A border window made again shows at once around the form, and the form is cut to its
// inner part right then: before, the form showed its own whole window under the new border
// window until it was next sized.
TEST_F(ShowcaseBorderWindow, MadeAgainItCutsTheFormToItsInnerPartAtOnce) {
  TacBorderForm* border = ShowForm("Bingkai Baru");
  ASSERT_NE(border, nullptr);
  HWND wnd = form->Handle();
  RECT inner{};
  ASSERT_NE(GetWindowRgnBox(wnd, &inner), ERROR) << "a form with a border window shows only its inner part";
  RECT wr{};
  GetWindowRect(wnd, &wr);
  ASSERT_LT(inner.right - inner.left, wr.right - wr.left);

  int regionKind = ERROR;
  RECT after{};
  s.Step("border_window_made_again", GetDesktopWindow(), [&] {
    border->FreeBorderWindow();
    SetWindowRgn(wnd, nullptr, FALSE);
    border->UpdateBorderWindow(true);
    regionKind = GetWindowRgnBox(wnd, &after);
  });
  ASSERT_NE(border->Handle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(border->Handle()));
  EXPECT_TRUE(border->OwnerRegionSet);
  ASSERT_NE(regionKind, ERROR) << "the form's region comes back with its border window";
  EXPECT_TRUE(SameBox(after, inner));
}

// While the form is painted into a DC of somebody else's (a picture of it being taken), its
// border window is not pushed: a border window that went stays away until the form is its
// own again.
TEST_F(ShowcaseBorderWindow, NotPushedWhileTheFormIsPaintedElsewhere) {
  TacBorderForm* border = ShowForm("Gambar Luar");
  ASSERT_NE(border, nullptr);
  TsCommonData* sd = provider->SkinData();
  ASSERT_NE(sd, nullptr);
  HDC elsewhere = CreateCompatibleDC(nullptr);
  border->FreeBorderWindow();
  sd->FPaintDC = elsewhere;
  border->UpdateBorderWindow(true);
  EXPECT_EQ(border->Handle(), nullptr);
  sd->FPaintDC = nullptr;
  DeleteDC(elsewhere);
  border->UpdateBorderWindow(true);
  ASSERT_NE(border->Handle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(border->Handle()));
}


// A form brought over another form (put on top by the program, or activated) comes over it on the
// screen whole. The system puts the form's border window above it first; a screen that
// raises only the window that became the first of all (Wine without a window manager)
// raised the border window alone, and the other form went on showing through the body
// under the new title.
// The pixels of the form's client area where the screen shows other than the form holds.
int BodyPixelsNotShown(HWND wnd) {
  RECT cr{};
  GetClientRect(wnd, &cr);
  MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  const int w = cr.right - cr.left, h = cr.bottom - cr.top;
  std::unique_ptr<gui::TBitmap> shown = CreateBitmap32(w, h), own = CreateBitmap32(w, h);
  HDC screen = GetDC(nullptr);
  BitBlt(shown->Canvas().Handle(), 0, 0, w, h, screen, cr.left, cr.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  HDC dc = GetDC(wnd);
  BitBlt(own->Canvas().Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
  ReleaseDC(wnd, dc);
  return ChangedIn(*shown, *own, WholeOf(*own));
}

TEST_F(ShowcaseBorderWindow, AFormBroughtOverAnotherShowsItsBodyOnTheScreen) {
  gui::TForm under(nullptr);
  under.SetCaption("Bingkai Belakang");
  under.SetBounds(100, 100, 600, 400);
  TShowcase::ShowActivated(under);
  ASSERT_NE(ShowForm("Bingkai Depan"), nullptr);
  const HWND wnd = form->Handle();
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"put on top", [&] { SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, kKeep); }},
      {"activated", [&] { SetActiveWindow(wnd); }},
      // A topmost form stays so, its border window with it, right above it.
      {"made topmost", [&] { SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, kKeep); }},
  };
  for (const auto& [name, bring] : ways) {
    SCOPED_TRACE(name);
    SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
    SetActiveWindow(under.Handle());  // over the form, on the screen too
    skintest::TSkinHarness::Pump(100);
    bring();
    skintest::TSkinHarness::Pump(100);
    const bool topmost = std::string(name) == "made topmost";
    EXPECT_EQ((GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, topmost);
    TShowcase::ExpectBorderWindowOnItsForm(name, *form);
    EXPECT_EQ(BodyPixelsNotShown(wnd), 0) << "the screen shows another window in the form's body";
  }
  // Made an ordinary window again, it keeps no topmost border window.
  SetWindowPos(wnd, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
  skintest::TSkinHarness::Pump(100);
  EXPECT_EQ(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  TShowcase::ExpectBorderWindowOnItsForm("made an ordinary window again", *form);
}

// The active stay-on-top form that another topmost window came over is put back on top when
// its border window is brought up to date, so the border and the form stay the uppermost.
TEST_F(ShowcaseBorderWindow, ActiveStayOnTopFormComesBackOnTop) {
  form = std::make_unique<gui::TForm>(nullptr);
  form->SetCaption("Selalu Di Atas");
  form->FormStyle = gui::TFormStyle::fsStayOnTop;
  form->SetBounds(200, 170, 380, 240);
  TShowcase::ShowActivated(*form);
  provider = TShowcase::ProviderOf(form.get());
  ASSERT_NE(provider, nullptr);
  TacBorderForm* border = provider->BorderForm.get();
  ASSERT_NE(border, nullptr);
  HWND wnd = form->Handle();
  ASSERT_EQ(GetActiveWindow(), wnd);
  HWND other = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 220, 190,
                               120, 80, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ASSERT_TRUE(Above(other, wnd));
  border->UpdateBorderWindow(true);
  EXPECT_TRUE(Above(wnd, other)) << "the stay-on-top form is the uppermost again";
  DestroyWindow(other);
}

// A form minimized by a click on its title's minimize button and brought back (by the
// program, or as its task-bar button does) comes back under the mouse, which still lies
// over that button: its hot look shows over the border window, which lies right above the
// form, and the form looks as the same form made fresh. So too after the program minimized
// and restored it first (by its window state, or by the system's call).
TEST_F(ShowcaseBorderWindow, MinimizedFromItsTitleItComesBackInItsBorderWindow) {
  using TWay = std::function<void(gui::TForm&, bool minimize)>;
  const TWay byState = [](gui::TForm& f, bool minimize) {
    f.SetWindowState(minimize ? gui::TWindowState::wsMinimized : gui::TWindowState::wsNormal);
  };
  const TWay byCall = [](gui::TForm& f, bool minimize) { ShowWindow(f.Handle(), minimize ? SW_MINIMIZE : SW_RESTORE); };
  const std::pair<const char*, TWay> programs[] = {{"title_alone", nullptr}, {"window_state", byState}, {"show_window", byCall}};
  for (const auto& [programName, program] : programs)
    for (bool byTaskBar : {false, true}) {
      const std::string name = std::string(programName) + (byTaskBar ? "_task_bar_restore" : "_program_restore");
      SCOPED_TRACE(name);
      ASSERT_NE(ShowForm("Bingkai Kecil"), nullptr);
      const HWND wnd = form->Handle();
      if (program) {
        program(*form, true);
        skintest::TSkinHarness::Pump(200);
        ASSERT_TRUE(IsIconic(wnd));
        program(*form, false);
        skintest::TSkinHarness::Pump(200);
        ASSERT_FALSE(IsIconic(wnd));
        ASSERT_TRUE(provider->HasBorderWindow()) << "restored by the program, the form has its border window";
      }
      // The minimize button where the screen shows it: in the border window's picture.
      RECT br{};
      GetWindowRect(provider->BorderWindowHandle(), &br);
      const gui::TRect& b = provider->MinBtn.Rect;
      ASSERT_GT(b.Right, b.Left);
      s.Step(name + "_minimized_from_the_title", GetDesktopWindow(),
             [&] { ClickAt({br.left + (b.Left + b.Right) / 2, br.top + (b.Top + b.Bottom) / 2}); }, 200);
      ASSERT_TRUE(IsIconic(wnd)) << "the click minimizes";
      s.Step(name + "_restored", GetDesktopWindow(), [&] {
        if (byTaskBar)
          SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        else
          (program ? program : byState)(*form, false);
      }, 200);
      ASSERT_FALSE(IsIconic(wnd));
      ASSERT_TRUE(provider->HasBorderWindow()) << "the form came back without its border window";
      EXPECT_TRUE(IsWindowVisible(provider->BorderWindowHandle())) << "its border window is hidden";
      // Still under the mouse: the button's hot look lies over the border window, not
      // between it and the form.
      TShowcase::ExpectBorderWindowOnItsForm(name + "_under_the_mouse", *form);
      s.ExpectAsFresh(name, *form, {[] { return SmallForm("Bingkai Kecil", 400, 250); }});
    }
}

}  // namespace
}  // namespace showcase
