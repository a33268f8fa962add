// A maximized form that takes or drops its border window other than by the manager's
// refresh of a shown form: hidden or minimized while the border windows are switched,
// brought back from its minimized strip, its own provider's allowance switched. Each time
// it lies where it is maximized in the frame it now shows (the title the border window adds
// above the screen, or none) and looks as the same form made fresh maximized so.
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
    // What the user does to the fresh twin once it shows, where the change leaves the form
    // in a state of the system's that a new form lacks.
    std::function<void(gui::TForm&)> Twin = {};
  };
  // Each change, then the form judged beside its fresh maximized twin.
  void Through(const std::vector<TRow>& rows) {
    for (const TRow& row : rows) {
      SCOPED_TRACE(row.Name);
      s.Step(row.Name, form->Handle(), row.Change, 250);
      ASSERT_TRUE(IsZoomed(form->Handle())) << "the form is maximized still";
      TFresh how{MakeWide};
      how.Shown = row.Twin;
      s.ExpectAsFresh(row.Name, *form, how);
    }
  }
  void SwitchBorderWindows() { s.Manager().SetExtendedBorders(!s.Manager().ExtendedBorders()); }
  static void MinimizeAndRestore(HWND wnd, const std::function<void()>& meanwhile) {
    SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    skintest::TSkinHarness::Pump(150);
    if (meanwhile) meanwhile();
    skintest::TSkinHarness::Pump(150);
    SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  }
  // Restored from its strip, the form has the focus on itself, no control (the system
  // focuses a window it restores): its twin is minimized and restored too, in the frame
  // it is made in.
  void MinimizedAndRestored(const std::string& name, bool switched) {
    Through({{name, [this, switched] {
                MinimizeAndRestore(form->Handle(), [this, switched] {
                  if (switched) SwitchBorderWindows();
                });
              },
              [](gui::TForm& twin) {
                MinimizeAndRestore(twin.Handle(), {});
                skintest::TSkinHarness::Pump(250);
              }}});
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> form;
  TsSkinProvider* provider = nullptr;
};

class ShowcaseMaximizedInItsBorderWindow : public ShowcaseMaximized {
 protected:
  void SetUp() override { Maximize(true); }
};

class ShowcaseMaximizedFrame : public ShowcaseMaximized, public TInEachFrame {
 protected:
  void SetUp() override { Maximize(BorderWindow()); }
};
SHOWCASE_IN_EACH_FRAME(ShowcaseMaximizedFrame);

// Hidden, the form hears nothing of the switch (a hidden form is not refreshed): it takes
// or drops its border window as it shows again.
TEST_P(ShowcaseMaximizedFrame, HiddenWhileTheBorderWindowsAreSwitched) {
  Through({{"hidden_switched_shown", [this] {
              form->SetVisible(false);
              skintest::TSkinHarness::Pump(100);
              SwitchBorderWindows();
              TShowcase::ShowActivated(*form);
            }}});
}

// Minimized, it shows its strip in its own frame: restored to its maximized place, it takes
// the frame the manager asks for, the one it had or, switched meanwhile, the other.
TEST_P(ShowcaseMaximizedFrame, MinimizedAndRestored) { MinimizedAndRestored("minimized_restored", false); }

TEST_P(ShowcaseMaximizedFrame, MinimizedWhileTheBorderWindowsAreSwitched) {
  MinimizedAndRestored("minimized_switched_restored", true);
}

// The form's own allowance of a border window, switched off and on while it stays maximized.
TEST_F(ShowcaseMaximizedInItsBorderWindow, ItsOwnAllowanceSwitched) {
  Through({{"own_allowance_off", [this] { provider->SetBoolProp(0, false); }},
           {"own_allowance_on", [this] { provider->SetBoolProp(0, true); }}});
}

}  // namespace
}  // namespace showcase
