// Every window of the program as the program makes them: each heading of every grid fits
// its column in the header's own font and the column ends inside its grid.
#include <gtest/gtest.h>

#include "app/Windows.h"
#include "gui/DBGrids.h"
#include "gui/Forms.h"
#include "skin/core/acStartup.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

void GridsOf(rtl::TComponent& owner, std::vector<gui::TDBGrid*>& grids) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    if (auto* grid = dynamic_cast<gui::TDBGrid*>(owner.Components(i))) grids.push_back(grid);
  }
}

TEST(Windows, EveryGridHeadingFitsItsColumn) {
  skin::RunEngineStartup();  // the picture formats some windows load
  app::CreateLoginWindow();
  app::CreateOtherWindows();
  std::vector<gui::TDBGrid*> grids;
  for (int i = 0; i < gui::Screen->FormCount(); ++i) GridsOf(*gui::Screen->Forms(i), grids);
  EXPECT_GT(grids.size(), 30u);
  for (gui::TDBGrid* grid : grids) {
    if (!(grid->Options & gui::dgTitles)) continue;
    EXPECT_EQ(guitest::CutGridHeadings(*grid), std::vector<std::string>{})
        << grid->Owner()->Name() << "." << grid->Name();
  }
}

}  // namespace
