// The picture oracle on the live changes a skinned program meets: after each change, and
// after its way back, every form of the showcase looks as the same form made fresh in the
// state the change ended in.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"

namespace showcase {
namespace {

using namespace skin;

struct TChange {
  const char* Name;
  std::function<void(TShowcase&)> Do;
};

class ShowcaseAsFresh : public TShowcaseTest {
 protected:
  void Run(const std::vector<TChange>& changes) {
    for (const TChange& c : changes) {
      SCOPED_TRACE(c.Name);
      s.Step(c.Name, s.Main->Handle(), [&] { c.Do(s); });
      s.ExpectEveryFormAsFresh(c.Name);
    }
  }
};

// A form that has just lost the activation shows its inactive look whole: the title its
// border window draws, and the client of the form section's inactive state.
TEST_F(ShowcaseAsFresh, AFormThatLostTheActivationLooksInactiveWhole) {
  for (gui::TForm* form : {s.Second.get(), s.Bordered.get()}) {
    SCOPED_TRACE(form->Caption());
    ASSERT_TRUE(TShowcase::ProviderOf(form)->HasBorderWindow());
    TShowcase::ShowActivated(*form);
    s.Step("main_activated", s.Main->Handle(), [&] { SetActiveWindow(s.Main->Handle()); });
    s.ExpectAsFresh(form == s.Second.get() ? "second_deactivated" : "bordered_deactivated", *form);
  }
}

}  // namespace
}  // namespace showcase
