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

// A form with a menu bar and a static text (which keeps a picture of the form behind it).
std::unique_ptr<gui::TForm> FormWithAStaticText() {
  auto f = SmallForm("Keterangan", 300, 160);
  auto* menu = new gui::TMainMenu(f.get());
  auto* item = new gui::TMenuItem(f.get());
  item->SetCaption("Berkas");
  menu->Items()->Add(item);
  f->SetMenu(menu);
  auto* text = PutOn<gui::TStaticText>(f.get(), 10, 10, 120, 24);
  text->SetCaption("Statis");
  PutOn<gui::TButton>(f.get(), 10, 50, 90, 26)->SetCaption("OK");
  return f;
}

// A form that has just lost the activation shows its inactive look whole: the title its
// border window draws, the client of the form section's inactive state, and the controls
// that show the form behind them; activated again, its active look whole.
TEST_F(ShowcaseAsFresh, AFormShowsTheLookOfItsActivationWhole) {
  std::unique_ptr<gui::TForm> noted = FormWithAStaticText();
  TShowcase::ShowActivated(*noted);
  const TFresh asNoted{FormWithAStaticText, {}, {}};
  for (gui::TForm* form : {s.Second.get(), s.Bordered.get(), noted.get()}) {
    SCOPED_TRACE(form->Caption());
    ASSERT_TRUE(TShowcase::ProviderOf(form)->HasBorderWindow());
    TShowcase::ShowActivated(*form);
    s.Step("main_activated", s.Main->Handle(), [&] { SetActiveWindow(s.Main->Handle()); });
    s.ExpectAsFresh("deactivated", *form, form == noted.get() ? asNoted : TFresh{});
    s.Step("activated_again", form->Handle(), [&] { SetActiveWindow(form->Handle()); });
    s.ExpectAsFresh("activated_again", *form, form == noted.get() ? asNoted : TFresh{});
  }
}

}  // namespace
}  // namespace showcase
