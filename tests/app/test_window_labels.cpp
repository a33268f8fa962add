// Every window of the program as start-up makes it: each label's, check box's and radio
// button's text shows whole (it fits its frame, stays inside its parent and lies under no
// other control), and each grid heading fits its column. Windows a clerk reported are
// shown and written as PNG for a person to look at.
#include <gtest/gtest.h>

#include "app/Windows.h"
#include "gui/Buttons.h"
#include "gui/DBGrids.h"
#include "report/Render.h"
#include "skin/startup/acStartup.h"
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

// Each button's caption (beside its picture) fits inside the button, each group's
// caption inside its frame: "Simpan" or "Sektor Pelayanan" cut at the edge is as unreadable
// as a cut label.
TEST_F(WindowLabels, EveryButtonAndGroupCaptionFitsItsFrame) {
  HDC dc = GetDC(nullptr);
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm& form = *Screen->Forms(i);
    std::vector<std::string> cut;
    for (int k = 0; k < form.ComponentCount(); ++k) {
      auto* c = dynamic_cast<TControl*>(form.Components(k));
      if (!c || c->Caption().empty()) continue;
      // The room the frame leaves its caption: a button's edges, a group's corners.
      int room = 0;
      TButtonGlyph* glyph = nullptr;
      if (auto* b = dynamic_cast<TSpeedButton*>(c)) glyph = b, room = c->Width() - 4;
      else if (auto* bb = dynamic_cast<TBitBtn*>(c)) glyph = bb, room = c->Width() - 8;
      else if (dynamic_cast<TButton*>(c)) room = c->Width() - 8;
      else if (dynamic_cast<TGroupBox*>(c)) room = c->Width() - 16;
      else continue;
      if (glyph && !glyph->Glyph().Empty() && glyph->Layout() != TButtonLayout::blGlyphTop &&
          glyph->Layout() != TButtonLayout::blGlyphBottom)
        room -= glyph->Glyph().Width() / std::max(1, glyph->NumGlyphs()) + glyph->Spacing();
      const int need = guitest::CaptionWidth(dc, *c, c->Caption());
      if (need > room)
        cut.push_back(c->Name() + " \"" + c->Caption() + "\": needs " + std::to_string(need) + " of " +
                      std::to_string(room));
    }
    EXPECT_EQ(cut, std::vector<std::string>{}) << form.Name();
  }
  ReleaseDC(nullptr, dc);
}

}  // namespace
