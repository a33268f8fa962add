// The extended border of a skinned form: the layered window around the form, made again
// after it went, and what it does to the form's own window.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/core/sCommonData.h"
#include "skin/forms/acBorderForm.h"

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


// Whether window A lies above window B in the z-order.
bool Above(HWND a, HWND b) {
  for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == b) return true;
  return false;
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

// A screenshot lifts the shot form over every window and puts the program's windows back
// where they lay: the form behind another form goes behind it again, and neither the form
// nor the border window it owns is left in the topmost band (left there, the border window
// lay over every form shown after it).
TEST_F(ShowcaseBorderWindow, AShotLeavesTheWindowsWhereTheyLay) {
  ASSERT_NE(ShowForm("Di Belakang"), nullptr);
  std::unique_ptr<gui::TForm> front = SmallForm("Di Depan", 300, 200);
  front->SetBounds(260, 220, 300, 200);
  TShowcase::ShowActivated(*front);
  ASSERT_NE(TShowcase::ProviderOf(front.get()), nullptr);
  SetWindowPos(front->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  skintest::TSkinHarness::Pump(100);
  ASSERT_TRUE(Above(front->Handle(), form->Handle()));
  HWND border = provider->BorderWindowHandle();
  ASSERT_NE(border, nullptr);
  s.Shot("form_behind_another", form->Handle());
  EXPECT_FALSE(guitest::InTopmostBand(border)) << "the border window was left topmost";
  EXPECT_FALSE(guitest::InTopmostBand(form->Handle()));
  EXPECT_TRUE(Above(front->Handle(), form->Handle())) << "the form shot is left over the form that lay above it";
  EXPECT_TRUE(Above(front->Handle(), border)) << "and so is its border window";
}

}  // namespace
}  // namespace showcase
