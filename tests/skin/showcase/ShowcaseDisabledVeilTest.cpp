// The veil over a disabled form in UWP mode, on a form the window-creation hook skinned:
// it lies over the part of the form the user sees and shows that part darkened, in the
// form's own frame and in its border window, normal and maximized.
// A form left disabled keeps a veil that shows it as it looks after each live change, and
// stays under it when the program lifts the form, in its own frame and in its border window.
// The veil lies under what the form shows over itself, a message box say.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "Showcase.h"
#include "ShowcaseDialogs.h"
#include "skin/forms/sSkinProvider.h"

namespace showcase {
namespace {

using namespace skin;

// Where the form shows on the screen: its window within its region and the screen.
RECT ShownPart(HWND wnd) {
  RECT wr{}, shown{};
  GetWindowRect(wnd, &wr);
  shown = wr;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(wnd, region) != ERROR) {
    RECT box{};
    GetRgnBox(region, &box);
    OffsetRect(&box, wr.left, wr.top);
    IntersectRect(&shown, &shown, &box);
  }
  DeleteObject(region);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&shown, &shown, &screen);
  return shown;
}

// Pixels of R (on the screen) that the veiled screen shows otherwise than the unveiled
// one darkened to Keep/256, beyond what rounding explains.
int UnlikeDarkened(gui::TBitmap& unveiled, gui::TBitmap& veiled, const RECT& r, int keep) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    const auto* a = static_cast<const uint8_t*>(unveiled.ScanLine(y));
    const auto* b = static_cast<const uint8_t*>(veiled.ScanLine(y));
    for (int x = r.left; x < r.right; ++x)
      for (int c = 0; c < 3; ++c) {
        if (std::abs(a[4 * x + c] * keep / 256 - b[4 * x + c]) > 12) {
          ++n;
          break;
        }
      }
  }
  return n;
}

// The small form the tests veil, with a panel on it, and the way its fresh twin is made.
void PutPanel(gui::TForm& form) { PutOn<gui::TPanel>(&form, 20, 20, 200, 120)->SetCaption("Saldo"); }
struct TCashForm {
  std::unique_ptr<gui::TForm> Form;
  TsSkinProvider* P = nullptr;
};
// Shown and active, in its own frame or in a border window as the manager's extended
// borders say.
TCashForm ShownCashForm(TShowcase& s, bool extendedBorders) {
  s.Manager().SetExtendedBorders(extendedBorders);
  TCashForm f{SmallForm("Kas Jemaat", 360, 240)};
  PutPanel(*f.Form);
  TShowcase::ShowActivated(*f.Form);
  f.P = TShowcase::ProviderOf(f.Form.get());
  return f;
}
TFresh CashTwin() {
  TFresh fresh;
  fresh.Make = [] { return SmallForm("Kas Jemaat", 360, 240); };
  fresh.Prepare = PutPanel;
  return fresh;
}

// A veiled form after a live change: the screen where the form lies, as the change left
// it (nothing restacked), the form under its veil and the veil over it show what the same
// form made fresh in the state the change ended in, and disabled with the same tint, shows.
void ExpectVeiledAsFresh(TShowcase& s, const std::string& step, gui::TForm& form) {
  TsSkinProvider* p = TShowcase::ProviderOf(&form);
  ASSERT_TRUE(p && p->DisabledForm && p->DisabledForm->HandleAllocated());
  const HWND veil = p->DisabledForm->Handle();
  EXPECT_TRUE(IsWindowVisible(veil)) << "the veil is hidden";
  RECT at{}, madeAt{};
  GetWindowRect(veil, &at);
  // The form's window, its frame included also in a border window; a shot of the whole
  // screen lifts nothing.
  RECT place{};
  GetWindowRect(form.Handle(), &place);
  const RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&place, &place, &screenRect);
  gui::TBitmap& screen = s.Shot(step + "_screen", GetDesktopWindow());
  gui::TBitmap& live = s.Shot(step + "_veil", veil);
  gui::TBitmap* made = nullptr;
  gui::TBitmap* madeScreen = nullptr;
  TFresh fresh = CashTwin();
  fresh.Shown = [&](gui::TForm& twin) {
    TsSkinProvider* tp = TShowcase::ProviderOf(&twin);
    ASSERT_NE(tp, nullptr);
    tp->SetDisabledBlendColor(p->DisabledBlendColor);
    tp->SetDisabledBlendValue(p->DisabledBlendValue);
    twin.SetEnabled(false);
    skintest::TSkinHarness::Pump(150);
    ASSERT_NE(tp->DisabledForm, nullptr);
    GetWindowRect(tp->DisabledForm->Handle(), &madeAt);
    madeScreen = &s.Shot(step + "_screen_fresh", GetDesktopWindow());
    made = &s.Shot(step + "_veil_fresh", tp->DisabledForm->Handle());
  };
  s.ExpectAsFresh(step, form, fresh);
  ASSERT_TRUE(made && madeScreen);
  EXPECT_EQ(ChangedIn(screen, *madeScreen, place), 0)
      << "the screen shows the form otherwise than its fresh twin under its veil";
  EXPECT_TRUE(EqualRect(&at, &madeAt)) << "the veil lies at (" << at.left << "," << at.top << ")-(" << at.right
                                       << "," << at.bottom << "), made fresh at (" << madeAt.left << ","
                                       << madeAt.top << ")-(" << madeAt.right << "," << madeAt.bottom << ")";
  if (live.Width() == made->Width() && live.Height() == made->Height()) {
    EXPECT_EQ(ChangedIn(live, *made, WholeOf(live)), 0) << "the veil shows another picture than the fresh form's";
  }
}

// A UWP form disabled with a tint: the veil lies exactly over what the form shows of
// itself (its client area; all the screen when maximized) and shows it darkened there,
// its panel where the form has it: in the form's own frame (normal and maximized, where
// the system moves the client area within the window), in its border window, and
// maximized while the manager draws extended borders (where it drops its border window).
// Enabled again, the form (still the active window) looks as the same form made fresh.
TEST(ShowcaseDisabledVeil, AUWPFormIsVeiledWhereItShowsNormalAndMaximized) {
  TShowcase s;
  struct TCase {
    const char* Name;
    bool ExtendedBorders;
    bool Maximized;
  };
  const TCase cases[] = {{"own_frame", false, false},
                         {"own_frame_maximized", false, true},
                         {"border_window", true, false},
                         {"extended_borders_maximized", true, true}};
  const int keep = 160;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = c.Name;
    TCashForm cash = ShownCashForm(s, c.ExtendedBorders);
    auto& form = cash.Form;
    TsSkinProvider* p = cash.P;
    ASSERT_NE(p, nullptr);
    HWND wnd = form->Handle();
    p->SetBoolProp(4, true);
    if (c.Maximized) ShowWindow(wnd, SW_MAXIMIZE);
    skintest::TSkinHarness::Pump(200);
    ASSERT_EQ(bool(IsZoomed(wnd)), c.Maximized);
    // Maximized, a UWP form has no border window: the whole screen is its own.
    ASSERT_EQ(p->HasBorderWindow(), c.ExtendedBorders && !c.Maximized);
    // Disabled with no tint to show: what the veil darkens.
    p->SetDisabledBlendValue(255);
    gui::TBitmap& unveiled = s.Step(name + "_unveiled", GetDesktopWindow(), [&] { form->SetEnabled(false); }, 200);
    ASSERT_EQ(p->DisabledForm, nullptr);
    form->SetEnabled(true);
    p->SetDisabledBlendValue(keep);
    gui::TBitmap& veiled = s.Step(name + "_veiled", GetDesktopWindow(), [&] { form->SetEnabled(false); }, 200);
    ASSERT_NE(p->DisabledForm, nullptr);
    const RECT shown = ShownPart(wnd);
    RECT veil{};
    GetWindowRect(p->DisabledForm->Handle(), &veil);
    const RECT screen{0, 0, unveiled.Width(), unveiled.Height()};
    IntersectRect(&veil, &veil, &screen);
    EXPECT_TRUE(EqualRect(&veil, &shown)) << "the veil (" << veil.left << "," << veil.top << ")-(" << veil.right << ","
                                          << veil.bottom << ") lies over the form's (" << shown.left << "," << shown.top
                                          << ")-(" << shown.right << "," << shown.bottom << ")";
    EXPECT_EQ(UnlikeDarkened(unveiled, veiled, shown, keep), 0) << "the veil shows the form as it is, darkened";
    form->SetEnabled(true);
    skintest::TSkinHarness::Pump(100);
    EXPECT_EQ(p->DisabledForm, nullptr);
    // Enabled again while still the active window: active as the same form never disabled.
    s.ExpectAsFresh(name + "_enabled_again", *form, CashTwin());
  }
  s.Manager().SetExtendedBorders(false);
}

// A tint given while the form stays disabled: the veil shows the form inactive, and the
// form under it, its frame (its own or its border window) and its client, is drawn so too,
// as the same form made fresh and disabled with that tint (the oracle lifts it over its veil,
// as the system shows it where the veil leaves it).
TEST(ShowcaseDisabledVeil, ATintGivenWhileDisabledDrawsTheFormUnderTheVeilInactive) {
  TShowcase s;
  struct TCase {
    const char* Name;
    bool ExtendedBorders;
    uint8_t Value;
    uint32_t Colour;
  };
  const TCase cases[] = {{"own_frame", false, 150, gui::clBlack}, {"border_window", true, 120, RGB(200, 0, 0)}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = c.Name;
    TCashForm cash = ShownCashForm(s, c.ExtendedBorders);
    auto& form = cash.Form;
    TsSkinProvider* p = cash.P;
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->HasBorderWindow(), c.ExtendedBorders);
    // Disabled while active with no tint to show: it keeps its active look, no veil.
    p->SetDisabledBlendValue(255);
    form->SetEnabled(false);
    skintest::TSkinHarness::Pump(150);
    ASSERT_EQ(GetActiveWindow(), form->Handle());
    s.Step(name + "_tint_given", GetDesktopWindow(), [&] {
      p->SetDisabledBlendColor(c.Colour);
      p->SetDisabledBlendValue(c.Value);
    }, 200);
    ASSERT_NE(p->DisabledForm, nullptr);
    TFresh fresh = CashTwin();
    fresh.Shown = [&c](gui::TForm& twin) {
      TsSkinProvider* tp = TShowcase::ProviderOf(&twin);
      ASSERT_NE(tp, nullptr);
      tp->SetDisabledBlendColor(c.Colour);
      tp->SetDisabledBlendValue(c.Value);
      twin.SetEnabled(false);
    };
    s.ExpectAsFresh(name + "_disabled", *form, fresh);
    form->SetEnabled(true);
    skintest::TSkinHarness::Pump(100);
    EXPECT_EQ(p->DisabledForm, nullptr);
  }
  s.Manager().SetExtendedBorders(false);
}

// The veil tests run in each frame a form shows: its own and a border window around it.
class ShowcaseDisabledVeilInEachFrame : public ::testing::Test, public TInEachFrame {};
SHOWCASE_IN_EACH_FRAME(ShowcaseDisabledVeilInEachFrame);

// A form left disabled through live changes of the skin, its colours and the scale: after
// each, its veil and the form under it look as the same form made fresh and disabled so.
// Each change takes the veil's picture of the form once, when it is over: a picture taken
// while the change still holds the form is taken again (a whole form painted for nothing).
TEST_P(ShowcaseDisabledVeilInEachFrame, TheVeilFollowsEveryLiveChange) {
  TShowcase s;
  TCashForm cash = ShownCashForm(s, BorderWindow());
  ASSERT_NE(cash.P, nullptr);
  ASSERT_EQ(cash.P->HasBorderWindow(), BorderWindow());
  cash.P->SetDisabledBlendColor(RGB(0, 0, 90));
  cash.P->SetDisabledBlendValue(140);
  s.Step("disabled", GetDesktopWindow(), [&] { cash.Form->SetEnabled(false); }, 200);
  ASSERT_NE(cash.P->DisabledForm, nullptr);
  struct TChange {
    const char* Name;
    std::function<void(TsSkinManager&)> Make;
    unsigned Changes;  // how many changes the step makes
  };
  const TChange changes[] = {
      {"other_skin", [](TsSkinManager& m) { m.SetSkinName("Korvan Senja"); }, 1},
      {"first_skin_again", [](TsSkinManager& m) { m.SetSkinName("Korvan Test"); }, 1},
      {"hue_shifted", [](TsSkinManager& m) { m.SetHueOffset(120); }, 1},
      {"brighter_less_saturated", [](TsSkinManager& m) { m.SetBrightness(40); m.SetSaturation(-60); }, 2},
      {"colours_back", [](TsSkinManager& m) { m.SetHueOffset(0); m.SetBrightness(0); m.SetSaturation(0); }, 3},
      {"at_150", [](TsSkinManager& m) { m.Options.SetScaleMode(TacScaleMode::sm150); }, 1},
      {"back_at_100", [](TsSkinManager& m) { m.Options.SetScaleMode(TacScaleMode::sm100); }, 1}};
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.Name);
    const unsigned before = TsSkinProvider::VeilPictures();
    s.Step(c.Name, GetDesktopWindow(), [&] { c.Make(s.Manager()); }, 300);
    EXPECT_EQ(TsSkinProvider::VeilPictures() - before, c.Changes) << "pictures the veil took of the form";
    ExpectVeiledAsFresh(s, c.Name, *cash.Form);
  }
  cash.Form->SetEnabled(true);
  skintest::TSkinHarness::Pump(100);
  s.Manager().SetExtendedBorders(false);
}

// The program lifts a veiled form: brings it to the top, places it on top or activates it,
// or the system activates it as the message box it showed closes. The form stays under its
// veil, its border window too: the screen shows it as the same form made fresh and
// disabled so.
TEST_P(ShowcaseDisabledVeilInEachFrame, ALiftedFormStaysUnderItsVeil) {
  TShowcase s;
  TCashForm cash = ShownCashForm(s, BorderWindow());
  ASSERT_NE(cash.P, nullptr);
  ASSERT_EQ(cash.P->HasBorderWindow(), BorderWindow());
  gui::TForm& form = *cash.Form;
  const HWND wnd = form.Handle();
  cash.P->SetDisabledBlendColor(RGB(0, 90, 0));
  cash.P->SetDisabledBlendValue(140);
  // Another form of the program beside it.
  std::unique_ptr<gui::TForm> other = SmallForm("Kas Pemuda", 240, 160);
  other->SetBounds(560, 360, 240, 160);
  TShowcase::ShowActivated(*other);
  SetActiveWindow(wnd);
  skintest::TSkinHarness::Pump(150);
  const auto disable = [&] {
    form.SetEnabled(false);
    skintest::TSkinHarness::Pump(150);
  };
  struct TCase {
    const char* Name;
    std::function<void()> Lift;
    bool Activates;  // the lift makes the form the active window
  };
  // Activated by the program, from the other form.
  const auto activate = [&] {
    disable();
    SetActiveWindow(other->Handle());
    skintest::TSkinHarness::Pump(150);
    SetActiveWindow(wnd);
  };
  // A message box the disabled form shows, closed: the system gives the activation back to
  // the box's owner.
  const auto boxClosed = [&] {
    disable();
    RunWithDialog([&] { MessageBoxW(wnd, L"Kas ditutup.", L"Kas Jemaat", MB_OK); },
                  [](HWND dlg, int tick) {
                    if (tick < 4) return false;
                    CloseDialog(dlg);
                    return true;
                  });
  };
  const TCase cases[] = {
      {"brought_to_top", [&] { disable(), BringWindowToTop(wnd); }, false},
      {"placed_on_top",
       [&] { disable(), SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }, false},
      {"activated", activate, true},
      {"its_message_box_closed", boxClosed, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    s.Step(c.Name, GetDesktopWindow(), c.Lift, 200);
    // Activated, the form is the active window, and under its veil it keeps the inactive
    // look the veil shows (its fresh twin is made active and disabled alike).
    if (c.Activates) {
      EXPECT_EQ(GetActiveWindow(), wnd) << "the lift left another window active";
    }
    EXPECT_FALSE(cash.P->FormActive) << "the form under its veil is drawn active";
    ExpectVeiledAsFresh(s, c.Name, form);
    form.SetEnabled(true);
    SetActiveWindow(wnd);
    skintest::TSkinHarness::Pump(150);
    ASSERT_EQ(cash.P->DisabledForm, nullptr);
  }
  other.reset();
  skintest::TSkinHarness::Pump(100);
  s.Manager().SetExtendedBorders(false);
}

// A message box the form shows stays in sight over the form's veil: when the program
// disables the form while the box shows, and when it gives the veil another tint then.
TEST(ShowcaseDisabledVeil, TheVeilLiesUnderTheFormsMessageBox) {
  TShowcase s;
  TCashForm cash = ShownCashForm(s, false);
  ASSERT_NE(cash.P, nullptr);
  TsSkinProvider* p = cash.P;
  gui::TForm& form = *cash.Form;
  p->SetDisabledBlendValue(150);
  struct TCase {
    const char* Name;
    std::function<void()> Act;
  };
  const TCase cases[] = {{"disabled_while_the_box_shows", [&] { form.SetEnabled(false); }},
                         {"tint_changed_while_the_box_shows", [&] { p->SetDisabledBlendValue(100); }}};
  size_t done = 0;
  bool busy = false;  // a step's own pumping runs the dialog's timer too
  RunWithDialog([&] { MessageBoxW(form.Handle(), L"Saldo belum seimbang.", L"Kas Jemaat", MB_OK); },
                [&](HWND dlg, int tick) {
                  if (busy || tick < 4) return false;
                  if (done == std::size(cases)) {
                    CloseDialog(dlg);
                    return true;
                  }
                  busy = true;
                  const TCase& c = cases[done++];
                  s.Step(c.Name, GetDesktopWindow(), c.Act, 200);
                  EXPECT_TRUE(IsWindowVisible(dlg));
                  EXPECT_TRUE(p->DisabledForm && Above(dlg, p->DisabledForm->Handle()))
                      << c.Name << ": the veil lies over the box";
                  busy = false;
                  return false;
                });
  EXPECT_EQ(done, std::size(cases));
  form.SetEnabled(true);
  skintest::TSkinHarness::Pump(100);
  EXPECT_EQ(p->DisabledForm, nullptr);
}

}  // namespace
}  // namespace showcase
