// The showcase's forms over repeated scale changes and forms shown at a fixed scale: what a
// person sees comes back as it was, and a form shown later takes the scale and the main font.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "gui/StdCtrls.h"
#include "skin/forms/sSkinMenus.h"

namespace showcase {
namespace {

using namespace skin;

class ShowcaseScaleLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

// The main form is larger than the screen at 200 %: the screen holds it smaller, and back at
// 100 % it has its size again, round after round, and its fonts the height they had.
TEST_F(ShowcaseScaleLooks, TheMainFormComesBackToItsSizeAndFontsAfterEveryRound) {
  TsSkinManager& m = s.Manager();
  gui::TForm& main = *s.Main;
  const int width = main.ClientWidth(), height = main.ClientHeight(), font = main.Font().Height();
  RECT screen{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  ASSERT_GT(width * 2, screen.right - screen.left) << "the form does not fit the screen at 200 %";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    s.Step("round_" + std::to_string(round) + "_at_200", main.Handle(),
           [&] { m.Options.SetScaleMode(TacScaleMode::sm200); });
    EXPECT_LT(main.ClientWidth(), width * 2);
    EXPECT_EQ(main.Font().Height(), font * 2);
    s.ExpectAsFresh("round_" + std::to_string(round) + "_at_200", main);
    for (TacScaleMode step : {TacScaleMode::sm125, TacScaleMode::sm150, TacScaleMode::sm100})
      m.Options.SetScaleMode(step);
    skintest::TSkinHarness::Pump(120);
    s.Shot("round_" + std::to_string(round) + "_back_at_100", GetDesktopWindow());
    s.ExpectAsFresh("round_" + std::to_string(round) + "_back_at_100", main);
    EXPECT_EQ(main.ClientWidth(), width);
    EXPECT_EQ(main.ClientHeight(), height);
    EXPECT_EQ(main.Font().Height(), font) << "no rounding on the way changes the font";
  }
}

// The tool bar's frame at each scale step: its top edge is one line of one colour along
// the bar, as at 100 % (the skin's pictures for 125 and 200 % are frames of one colour).
TEST_F(ShowcaseScaleLooks, TheToolBarsFrameIsOneLineAtEveryScale) {
  gui::TWinControl* bar = nullptr;
  for (const TPlaced& p : s.Placed)
    if (p.Where == "form" && p.Control->ClassNameIs("TToolBar")) bar = static_cast<gui::TWinControl*>(p.Control);
  ASSERT_NE(bar, nullptr);
  for (TacScaleMode mode : {TacScaleMode::sm100, TacScaleMode::sm125, TacScaleMode::sm150, TacScaleMode::sm200}) {
    SCOPED_TRACE(int(mode));
    s.Manager().Options.SetScaleMode(mode);
    skintest::TSkinHarness::Pump(120);
    gui::TBitmap& shot = s.Shot("tool_bar_at_" + std::to_string(int(mode)), s.Main->Handle());
    const RECT r = PlaceIn(s.Main->Handle(), bar->Handle());
    const int margin = (r.bottom - r.top) / 2;  // past the rounded corners
    const COLORREF first = GetPixel(shot.Canvas().Handle(), r.left + margin, r.top + 1);
    int other = 0;
    for (int x = r.left + margin; x < r.right - margin; ++x) other += GetPixel(shot.Canvas().Handle(), x, r.top + 1) != first;
    EXPECT_EQ(other, 0) << "pixels of the top edge in another colour than its first";
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// Rescaling the forms makes the menu painter measure its frame again in the data of the
// new scale.
TEST_F(ShowcaseScaleLooks, RescalingTheFormsMakesTheMenuPainterForgetItsSkinData) {
  TsSkinableMenus* painter = SkinableMenus(&s.Manager());
  ASSERT_NE(painter, nullptr);
  painter->SkinBorderWidth = 5;
  s.Manager().RescaleAllForms();
  EXPECT_EQ(painter->SkinBorderWidth, -1);
  EXPECT_EQ(painter->MenuSkinData(), nullptr);
}

// The menu line's captions are written in the menu font at the manager's scale: at 125 %
// the first caption's ink is wider than at 100 % by about the scale (the font's height is
// scaled and cut to whole pixels, so a little less).
TEST_F(ShowcaseScaleLooks, TheMenuLinesCaptionsGrowWithTheScale) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  // The columns of the first item's place in the form's image that hold dark ink.
  auto inkWidth = [&] {
    HWND wnd = s.Main->Handle();
    RECT ir{}, wr{};
    if (!GetMenuItemRect(wnd, GetMenu(wnd), 0, &ir)) return -1;
    GetWindowRect(wnd, &wr);
    const POINT at = p->BorderOffset();
    HDC image = p->SkinData()->FCache->Canvas().Handle();
    const int top = p->GetOwnBorderWidth(true) + p->CaptionHeight(true) + p->GetShadowSize().Top;
    int first = -1, last = -1;
    for (int x = ir.left - wr.left + at.x; x < ir.right - wr.left + at.x; ++x)
      for (int y = top; y < top + p->MenuLineHeight(); ++y) {
        const COLORREF c = GetPixel(image, x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 240) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    return first < 0 ? 0 : last - first + 1;
  };
  s.Step("menu_line_at_100", s.Main->Handle(), [] {});
  const int at100 = inkWidth();
  ASSERT_GT(at100, 10) << "the caption is written";
  s.Step("menu_line_at_125", s.Main->Handle(), [&] { s.Manager().Options.SetScaleMode(TacScaleMode::sm125); });
  const int at125 = inkWidth();
  EXPECT_GE(at125 * 100, at100 * 110) << "at 100 %: " << at100 << " pixels, at 125 %: " << at125;
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// A form shown while the manager paints at 150 % is shown at that scale, and it takes the
// manager's main font, and so do its controls on the form's font.
TEST_F(ShowcaseScaleLooks, AFormShownAtAFixedScaleTakesTheScaleAndTheMainFont) {
  TsSkinManager& m = s.Manager();
  m.Options.SetScaleMode(TacScaleMode::sm150);
  m.Fonts.SetMainFont("Korvan Sans");
  m.Fonts.SetMainMode(TacFontMode::fmCustom);
  skintest::TSkinHarness::Pump(60);
  auto late = std::make_unique<gui::TForm>(nullptr);
  late->SetCaption("Tamu");
  late->SetBounds(300, 300, 300, 200);
  late->SetClientSize(280, 160);
  auto* edit = new gui::TEdit(late.get());
  edit->SetParent(late.get());
  edit->SetBounds(10, 10, 120, 22);
  TShowcase::ShowActivated(*late);
  skintest::TSkinHarness::Pump(60);
  s.Shot("late_form_at_150", late->Handle());
  EXPECT_EQ(late->ClientWidth(), 420) << "shown at the manager's scale";
  EXPECT_EQ(late->ClientHeight(), 240);
  EXPECT_EQ(edit->Width(), 180);
  EXPECT_EQ(late->Font().Name(), "Korvan Sans");
  EXPECT_EQ(edit->Font().Name(), "Korvan Sans") << "a control on the form's font follows it";
  late.reset();
  m.Fonts.SetMainMode(TacFontMode::fmDefault);
  m.Options.SetScaleMode(TacScaleMode::sm100);
}

}  // namespace
}  // namespace showcase
