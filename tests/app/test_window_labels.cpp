// Every window of the program as start-up makes it: each label's, check box's and radio
// button's text shows whole (it fits its frame, stays inside its parent and lies under no
// other control), and each grid heading fits its column. Windows a clerk reported are
// shown and written as PNG for a person to look at.
#include <gtest/gtest.h>

#include "app/Windows.h"
#include "gui/DBGrids.h"
#include "report/Render.h"
#include "skin/core/acStartup.h"
#include "tests/gui/GuiTestSupport.h"

using namespace gui;

namespace {

class WindowLabels : public guitest::WithRecordedDialogs {
 protected:
  void SetUp() override {
    WithRecordedDialogs::SetUp();
    InitApplication();
    Application->SetTitle("KORVAN");
    skin::RunEngineStartup();
    app::CreateLoginWindow();
    app::CreateOtherWindows();
  }
  void TearDown() override {
    DoneApplication();
    skin::RunEngineShutdown();
    WithRecordedDialogs::TearDown();
  }
};

void Collect(rtl::TComponent& owner, std::vector<TDBGrid*>& grids) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    rtl::TComponent* c = owner.Components(i);
    if (auto* g = dynamic_cast<TDBGrid*>(c)) grids.push_back(g);
  }
}

TEST_F(WindowLabels, EveryTextOfEveryWindowShowsWhole) {
  int windows = 0;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm& form = *Screen->Forms(i);
    ++windows;
    EXPECT_EQ(guitest::CutLabels(form), std::vector<std::string>{}) << form.Name();
    std::vector<TDBGrid*> grids;
    Collect(form, grids);
    for (TDBGrid* g : grids) EXPECT_EQ(guitest::CutGridHeadings(*g), std::vector<std::string>{}) << form.Name();
  }
  EXPECT_GT(windows, 50);
  // The windows the clerk named, for a person to look at.
  for (const char* name : {"FKatekisasi", "FCariDaftarNikah", "FPenambahanJemaat", "FCariKatekisasi",
                           "FCariWargaJemaat"}) {
    auto* form = dynamic_cast<TCustomForm*>(Application->FindComponent(name));
    ASSERT_NE(form, nullptr) << name;
    form->Show();
    form->Update();
    TBitmap shot;
    guitest::ShotOfWindow(form->Handle(), shot);
    report::SaveBitmapToPng(shot, std::string("Z:") + KORVAN_APP_OUT + "/labels-" + name + ".png");
    form->Hide();
  }
}

}  // namespace
