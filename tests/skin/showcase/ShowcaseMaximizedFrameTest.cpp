// A maximized form that takes or drops its border window other than by the manager's
// refresh of a shown form (its own provider's allowance switched, say) lies where it is
// maximized in the frame it now shows (the title the border window adds above the screen,
// or none) and looks as the same form made fresh maximized so.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/forms/sSkinProvider.h"

namespace showcase {
namespace {

using namespace skin;

std::unique_ptr<gui::TForm> MakeWide() {
  auto f = SmallForm("Jendela Lebar", 420, 260);
  PutOn<gui::TButton>(f.get(), 12, 12, 96, 26)->SetCaption("Simpan");
  PutOn<gui::TEdit>(f.get(), 12, 48, 200, 24);
  return f;
}

// The form shown and maximized in a border window, or in its own frame.
class ShowcaseMaximized : public ::testing::Test {
 protected:
  void Maximize(bool borderWindow) {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.Manager().AnimEffects.Minimizing.Active = false;  // the system minimizes, no flight
    s.Manager().SetExtendedBorders(borderWindow);
    form = MakeWide();
    TShowcase::ShowActivated(*form);
    ShowWindow(form->Handle(), SW_MAXIMIZE);
    skintest::TSkinHarness::Pump(200);
    provider = TShowcase::ProviderOf(form.get());
    ASSERT_NE(provider, nullptr);
    ASSERT_TRUE(IsZoomed(form->Handle()));
    ASSERT_EQ(provider->HasBorderWindow(), borderWindow);
  }
  void TearDown() override {
    form.reset();
    s.Manager().SetExtendedBorders(true);
    s.Manager().AnimEffects.Minimizing.Active = true;
  }
  struct TRow {
    std::string Name;
    std::function<void()> Change;
  };
  // Each change, then the form judged beside its fresh maximized twin.
  void Through(const std::vector<TRow>& rows) {
    for (const TRow& row : rows) {
      SCOPED_TRACE(row.Name);
      s.Step(row.Name, form->Handle(), row.Change, 250);
      ASSERT_TRUE(IsZoomed(form->Handle())) << "the form is maximized still";
      s.ExpectAsFresh(row.Name, *form, {MakeWide});
    }
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> form;
  TsSkinProvider* provider = nullptr;
};

class ShowcaseMaximizedInItsBorderWindow : public ShowcaseMaximized {
 protected:
  void SetUp() override { Maximize(true); }
};

// The form's own allowance of a border window, switched off and on while it stays maximized.
TEST_F(ShowcaseMaximizedInItsBorderWindow, ItsOwnAllowanceSwitched) {
  Through({{"own_allowance_off", [this] { provider->SetBoolProp(0, false); }},
           {"own_allowance_on", [this] { provider->SetBoolProp(0, true); }}});
}

}  // namespace
}  // namespace showcase
