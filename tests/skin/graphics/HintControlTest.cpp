// The control a hint bubble is for, under Wine: a positioned hint's control reaches the
// controller's events from the bubble's first layout on, a later hint for no control does
// not inherit it, and a control freed after its hint leaves the controller nothing to read.
#include <gtest/gtest.h>

#include "skin/graphics/acHintWindow.h"
#include "tests/skin/graphics/HintTestSupport.h"

using namespace skin;

namespace {

using HintControlOf = hinttest::ShownPictures;
using hinttest::PanelForm;

// What the controller's events were told, for one bubble.
struct Told {
  gui::TControl* sized = reinterpret_cast<gui::TControl*>(1);
  gui::TControl* painted = reinterpret_cast<gui::TControl*>(1);
};

void Listen(TacHintController& c, Told& told) {
  c.OnGetSize = [&told](const std::string&, const TacHintInfo& info, int&, int&) { told.sized = info.HintControl; };
  c.OnPaintContent = [&told](const std::string&, gui::TControl*& control, bool&, gui::TBitmap&, const gui::TRect&) {
    told.painted = control;
  };
}

}  // namespace

TEST_F(HintControlOf, PositionedHintTellsItsControlAndTheNextHintNone) {
  PanelForm f;
  TacHintController c(nullptr);
  Told told;
  Listen(c, told);
  c.PositionControl = f.Panel;
  c.ShowHintAt({40, 40}, "Kolekte minggu ini", 5000);
  EXPECT_EQ(told.sized, f.Panel);
  EXPECT_EQ(told.painted, f.Panel);
  EXPECT_EQ(c.HintControl, f.Panel);

  told = Told{};
  c.PositionControl = nullptr;
  c.ShowHintAt({60, 60}, "Warta jemaat", 5000);
  EXPECT_EQ(told.sized, nullptr);
  EXPECT_EQ(told.painted, nullptr);
  EXPECT_EQ(c.HintControl, nullptr);
}

TEST_F(HintControlOf, FreedControlIsForgotten) {
  TacHintController c(nullptr);
  {
    PanelForm f;
    c.PositionControl = f.Panel;
    c.PlaceAtControl = true;
    c.ShowHintAt({40, 40}, "Daftar pelayan", 5000);
    ASSERT_EQ(c.HintControl, f.Panel);
    c.HideHint();
  }
  // The panel went with its form: nothing of it is left to measure or point at.
  EXPECT_EQ(c.PositionControl, nullptr);
  EXPECT_EQ(c.HintControl, nullptr);
  c.ShowHintAt({80, 80}, "Sesudah panel", 5000);
  ASSERT_NE(c.HintWindow(), nullptr);
  EXPECT_EQ(c.HintRect.Left, 80 - 6);  // at the point again, less the picture's left shadow
}
