// The skin state of a form held by its provider, as what lies on the form asks it: its
// background colour when the form keeps a colour of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonData.h"

namespace showcase {
namespace {

using namespace skin;

using ShowcaseControlState = TShowcaseTest;

// A form whose skin state keeps its own colour tells its children that colour, not the
// system's button face.
TEST_F(ShowcaseControlState, AFormInItsOwnColourTellsItsChildrenThatColour) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Second.get());
  ASSERT_NE(p, nullptr);
  HWND wnd = s.Second->Handle();
  const uint32_t skinColour = GetWindowColor(wnd);
  s.Second->SetColor(gui::TColor(0x00406080));
  s.Step("second_form_own_colour", wnd, [&] {
    p->SkinData()->SetCustomColor(true);
    p->SkinData()->Invalidate(true);
  });
  EXPECT_EQ(GetWindowColor(wnd), 0x406080u);
  // Each as the second form made in that colour, and in its own colour from the start.
  auto fresh = [](bool own) {
    TFresh how;
    how.Prepare = [](gui::TForm& f) { f.SetColor(gui::TColor(0x00406080)); };
    if (own)
      how.Shown = [](gui::TForm& f) {
        TsSkinProvider* twin = TShowcase::ProviderOf(&f);
        ASSERT_NE(twin, nullptr);
        twin->SkinData()->SetCustomColor(true);
        twin->SkinData()->Invalidate(true);
      };
    return how;
  };
  s.ExpectAsFresh("second_form_own_colour", *s.Second, fresh(true));
  s.Step("second_form_skin_colour_again", wnd, [&] {
    p->SkinData()->SetCustomColor(false);
    p->SkinData()->Invalidate(true);
  });
  EXPECT_EQ(GetWindowColor(wnd), skinColour);
  s.ExpectAsFresh("second_form_skin_colour_again", *s.Second, fresh(false));
}

}  // namespace
}  // namespace showcase
