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
  s.Step("second_form_skin_colour_again", wnd, [&] {
    p->SkinData()->SetCustomColor(false);
    p->SkinData()->Invalidate(true);
  });
  EXPECT_EQ(GetWindowColor(wnd), skinColour);
}

}  // namespace
}  // namespace showcase
