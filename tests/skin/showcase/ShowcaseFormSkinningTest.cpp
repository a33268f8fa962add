// The skinned form's own behaviour through the whole chain (manager, window-creation hook,
// provider): the title buttons' fades over a border window, the minimize and restore flights,
// the form announced to the skin editor and the main font it is told of, the title under
// the mouse, and the border sizing that keeps the border window on the form.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Showcase.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/core/sConst.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinPreview.h"
#include "skin/forms/sTitleButtons.h"

namespace showcase {
namespace {

using namespace skin;

void MouseTo(POINT p) {
  SetCursorPos(p.x, p.y);
  skintest::TSkinHarness::Pump(40);
}

// A button's place on the screen: its rectangle in the provider's image, which the border
// window shows when the form has one.
RECT ButtonOnScreen(TsSkinProvider& p, const TacTitleButtonData& b) {
  RECT w{};
  GetWindowRect(p.BorderWindowHandle() ? p.BorderWindowHandle() : p.Form()->Handle(), &w);
  return {w.left + b.Rect.Left, w.top + b.Rect.Top, w.left + b.Rect.Right, w.top + b.Rect.Bottom};
}

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ShowcaseFormSkinning : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

// The mouse over a title button of a form in its border window: the button's hot look fades
// in over the border window's button (not over the form's own, hidden title), and goes
// again when the mouse leaves.
TEST_F(ShowcaseFormSkinning, TitleButtonFadesOverTheBorderWindow) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->BorderWindowHandle(), nullptr);
  s.Manager().Effects.AllowGlowing = false;  // the fade itself, not the glow, is what shows
  SetActiveWindow(s.Bordered->Handle());
  skintest::TSkinHarness::Pump(100);
  const RECT close = ButtonOnScreen(*p, p->CloseBtn);
  ASSERT_GT(close.right - close.left, 0);
  RECT around = close;
  InflateRect(&around, 30, 20);

  s.Step("mouse_over_close", GetDesktopWindow(), [&] { MouseTo(Middle(close)); }, 250);
  ASSERT_EQ(p->CloseBtn.State, 1);
  TacSBAnimation* fade = p->CloseBtn.Animation;
  ASSERT_NE(fade, nullptr) << "the hot look fades in";
  ASSERT_NE(fade->Window, nullptr);
  HWND shown = fade->Window->Handle();
  EXPECT_TRUE(IsWindowVisible(shown));
  RECT fr{};
  GetWindowRect(shown, &fr);
  EXPECT_EQ(fr.left, close.left) << "over the border window's button";
  EXPECT_EQ(fr.top, close.top);

  s.Step("mouse_away", GetDesktopWindow(), [&] { MouseTo({around.left - 80, around.bottom + 60}); }, 400);
  EXPECT_EQ(p->CloseBtn.State, 0);
  EXPECT_TRUE(!p->CloseBtn.Animation || !p->CloseBtn.Animation->Window || !IsWindowVisible(shown))
      << "the fade goes with the mouse";
}


// A second form minimized while inactive and restored, through its system commands as the
// title buttons send them: its image flies with an active title and no hot button left
// fading; the form comes back painted, active and focused, and the application hears of
// the restore once.
// A minimized form shows its title strip: its caption band (past the icon, short of the
// buttons) holds no black, the desktop showing where the title belongs.
void ExpectTitleStrip(gui::TBitmap& shot, HWND wnd) {
  ASSERT_TRUE(IsIconic(wnd));
  const RECT title{24, 4, std::min(shot.Width() - 60, 100), shot.Height() - 4};
  EXPECT_EQ(NearColour(shot, title, RGB(0, 0, 0)), 0) << "the minimized form shows no title";
}

TEST_F(ShowcaseFormSkinning, MinimizeAndRestoreFlightsEndAsTheFormWasLeft) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Second.get());
  ASSERT_NE(p, nullptr);
  HWND wnd = s.Second->Handle();
  s.Manager().AnimEffects.Minimizing.Active = true;
  s.Manager().AnimEffects.Minimizing.Time = 60;
  // The flight needs composition on later systems; Wine has none, so an older one is taken.
  const int32_t version = Globals().WinVersionFlag;
  Globals().WinVersionFlag = 5;
  int restored = 0;
  gui::Application->OnRestore = [&](rtl::TObject*) { ++restored; };
  SetActiveWindow(s.Main->Handle());
  skintest::TSkinHarness::Pump(100);
  ASSERT_EQ(p->FormActive, 0) << "the second form is inactive";
  // The close button was hot and fading when the minimize came.
  p->SetHotItem(kHitClose, true);

  SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(p->MinTimer, nullptr) << "the minimize flies";
  EXPECT_TRUE(p->PaintSuppressed) << "nothing paints over the flight";
  EXPECT_EQ(p->CloseBtn.Animation, nullptr) << "the fading button went with the minimize";
  EXPECT_EQ(p->FormActive, 1) << "the image flies with an active title";
  for (int i = 0; i < 200 && !p->MinTimer->Minimized; ++i) p->MinTimer->Step();
  ASSERT_TRUE(p->MinTimer->Minimized);
  EXPECT_FALSE(p->PaintSuppressed);
  EXPECT_FALSE(p->FormState() & psMinimizing);
  EXPECT_EQ(p->CloseBtn.State, 0) << "no button stays hot";
  // Landed, the flight leaves the form showing its title strip, no bare black where the
  // title belongs, as a new form shows that flew the same way.
  ExpectTitleStrip(s.Shot("second_form_minimized", wnd), wnd);
  TFresh same;
  same.Minimize = [](gui::TForm& twin) {
    TsSkinProvider* q = TShowcase::ProviderOf(&twin);
    SendMessageW(twin.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    for (int i = 0; i < 200 && q && q->MinTimer && !q->MinTimer->Minimized; ++i) q->MinTimer->Step();
  };
  s.ExpectAsFresh("second_form_minimized", *s.Second, same);

  SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(p->PaintSuppressed);
  for (int i = 0; i < 400 && p->MinTimer && p->MinTimer->Minimized; ++i) p->MinTimer->Step();
  Globals().WinVersionFlag = version;
  gui::Application->OnRestore = nullptr;
  skintest::TSkinHarness::Pump(150);
  EXPECT_FALSE(IsIconic(wnd));
  EXPECT_FALSE(p->PaintSuppressed);
  EXPECT_FALSE(p->FormState() & psRestoring);
  EXPECT_EQ(GetActiveWindow(), wnd) << "the restored form is the active one";
  EXPECT_EQ(restored, 1);
  EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  s.Shot("second_form_restored", wnd);
}

// A form the user minimizes while another is active (the system's minimize, no flight),
// in its border window and in its own frame: it shows its title strip, as a new form
// minimized the same way.
TEST_F(ShowcaseFormSkinning, AnInactiveFormMinimizedShowsItsTitleStrip) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Second.get());
  ASSERT_NE(p, nullptr);
  HWND wnd = s.Second->Handle();
  s.Manager().AnimEffects.Minimizing.Active = false;  // the system minimizes
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    if (!borderWindow) p->SetBoolProp(0, false);
    SetActiveWindow(s.Main->Handle());
    skintest::TSkinHarness::Pump(100);
    ASSERT_EQ(p->HasBorderWindow(), borderWindow);
    const std::string name = borderWindow ? "border_window_minimized" : "own_frame_minimized";
    gui::TBitmap& shot = s.Step(name, wnd, [&] { SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0); }, 200);
    ExpectTitleStrip(shot, wnd);
    TFresh same;
    same.Minimize = [](gui::TForm& twin) { SendMessageW(twin.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); };
    s.ExpectAsFresh(name, *s.Second, same);
    const std::string restored = borderWindow ? "border_window_restored" : "own_frame_restored";
    s.Step(restored, wnd, [&] { SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0); }, 200);
    s.ExpectAsFresh(restored, *s.Second);
  }
}

// A form the program makes minimized (its window state set before it first shows) shows
// the strip of a form the system minimized, inactive and in its own frame as that one; once
// restored it shows as the form made anew.
TEST_F(ShowcaseFormSkinning, AFormMadeMinimizedShowsTheStripOfOneTheSystemMinimized) {
  s.Manager().AnimEffects.Minimizing.Active = false;  // the system minimizes the twin
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "with border windows" : "in its own frame");
    SetActiveWindow(s.Main->Handle());
    skintest::TSkinHarness::Pump(100);
    std::unique_ptr<gui::TForm> made = TShowcase::MakeSecond();
    made->HandleNeeded();
    TsSkinProvider* p = TShowcase::ProviderOf(made.get());
    ASSERT_NE(p, nullptr);
    if (!borderWindow) p->SetBoolProp(0, false);
    made->WindowState = gui::TWindowState::wsMinimized;
    const std::string name = borderWindow ? "made_minimized" : "made_minimized_in_its_own_frame";
    HWND wnd = made->Handle();
    gui::TBitmap& shot = s.Step(name, wnd, [&] { made->SetVisible(true); }, 200);
    ExpectTitleStrip(shot, wnd);
    EXPECT_EQ(GetActiveWindow(), s.Main->Handle()) << "a form shown minimized takes no activation";
    TFresh bySystem{TShowcase::MakeSecond, {}, {}, {}, [](gui::TForm& twin) {
                      SendMessageW(twin.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
                    }};
    s.ExpectAsFresh(name, *made, bySystem);
    s.Step(name + "_restored", wnd, [&] { SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0); }, 200);
    EXPECT_FALSE(IsIconic(wnd));
    EXPECT_EQ(p->HasBorderWindow(), borderWindow);
    s.ExpectAsFresh(name + "_restored", *made, {TShowcase::MakeSecond, {}, {}});
  }
}

// Pixels of R (in the form's shot) that the veil's shot (the form's top-left corner at At
// in it) shows otherwise than the form's darkened to Keep/256 (the veil's black let in by
// the rest), beyond what rounding explains.
int UnlikeDarkenedIn(gui::TBitmap& shown, gui::TBitmap& veiled, POINT at, const RECT& r, int keep) {
  HDC ds = shown.Canvas().Handle(), dv = veiled.Canvas().Handle();
  auto unlike = [keep](int before, int after) { return std::abs(before * keep / 256 - after) > 12; };
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF p = GetPixel(ds, x, y), q = GetPixel(dv, at.x + x, at.y + y);
      n += unlike(GetRValue(p), GetRValue(q)) || unlike(GetGValue(p), GetGValue(q)) ||
           unlike(GetBValue(p), GetBValue(q));
    }
  return n;
}

// A disabled form is veiled in its own picture: the veil lies over the form (its border
// window, when it has one) and shows the form with its controls where the user saw them,
// and its frame, title and menu line, each darkened by the veil's black as the value says,
// in a border window and in the form's own frame alike (the one the provider's property or
// the manager's extended borders turned off).
TEST_F(ShowcaseFormSkinning, TheDisabledVeilShowsTheFormWithItsControls) {
  enum class TFrame { BorderWindow, PropertyOff, ExtendedBordersOff };
  struct TCase {
    const char* Name;
    gui::TForm* Form;
    TFrame Frame;
  };
  const TCase cases[] = {{"main_form_in_its_border_window", s.Main.get(), TFrame::BorderWindow},
                         {"second_form_in_its_own_frame", s.Second.get(), TFrame::PropertyOff},
                         {"main_form_in_its_own_frame", s.Main.get(), TFrame::ExtendedBordersOff}};
  // The controls whose places are compared: the second form's, those of these kinds put on
  // the main form itself (the windowless ones among them), and its containers.
  const std::set<std::string> kinds = {"TEdit",        "TMemo",        "TButton",         "TBitBtn",   "TCheckBox",
                                       "TRadioButton", "TComboBox",    "TListBox",        "TScrollBar", "TTrackBar",
                                       "TProgressBar", "TDateTimePicker", "TGroupBox",    "TPanel",    "TDBGrid",
                                       "TPageControl", "TToolBar",     "TStatusBar",      "TLabel",    "TSpeedButton",
                                       "TGauge"};
  // How much of the form's own look the veil keeps: enough to see it, little enough that a
  // bare background where a control lies shows.
  const int keep = 160;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TsSkinProvider* p = TShowcase::ProviderOf(c.Form);
    ASSERT_NE(p, nullptr);
    HWND wnd = c.Form->Handle();
    if (c.Frame == TFrame::PropertyOff) p->SetBoolProp(0, false);
    if (c.Frame == TFrame::ExtendedBordersOff) s.Manager().SetExtendedBorders(false);
    // Inactive, as the veil shows it, and with no caret or selection the disabling would take.
    SetActiveWindow(wnd);
    SetFocus(nullptr);
    SetActiveWindow(s.Tool->Handle());
    skintest::TSkinHarness::Pump(150);
    ASSERT_EQ(p->HasBorderWindow(), c.Frame == TFrame::BorderWindow);
    // The form disabled with no tint to show has no veil: it shows what the veil darkens
    // (the title's text dimmed as a disabled form's).
    p->SetDisabledBlendColor(gui::clBlack);
    p->SetDisabledBlendValue(255);
    gui::TBitmap& shown = s.Step(std::string(c.Name) + "_disabled_unveiled", wnd, [&] { c.Form->SetEnabled(false); }, 200);
    ASSERT_EQ(p->DisabledForm, nullptr);
    c.Form->SetEnabled(true);
    p->SetDisabledBlendValue(keep);
    c.Form->SetEnabled(false);
    skintest::TSkinHarness::Pump(200);
    ASSERT_NE(p->DisabledForm, nullptr);
    const HWND veil = p->DisabledForm->Handle();
    EXPECT_TRUE(IsWindowVisible(veil));
    EXPECT_TRUE(Above(veil, c.Frame == TFrame::BorderWindow ? p->BorderWindowHandle() : wnd))
        << "the veil lies over the form";
    // The veil as the user sees it (a shot of the form would lift the form over it).
    gui::TBitmap& veiled = s.Shot(std::string(c.Name) + "_disabled", veil);
    RECT vr{}, fr{};
    GetWindowRect(veil, &vr);
    GetWindowRect(wnd, &fr);
    const POINT at{fr.left - vr.left, fr.top - vr.top};
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x + shown.Width() <= veiled.Width() &&
                at.y + shown.Height() <= veiled.Height())
        << "the veil covers the whole form";
    std::vector<gui::TControl*> controls;
    if (c.Form == s.Main.get()) {
      for (const TPlaced& placed : s.Placed)
        if (placed.Where == "form" && kinds.count(placed.Control->ClassName())) controls.push_back(placed.Control);
      // And the containers with every kind on them, the windowless ones too.
      controls.insert(controls.end(), {s.Pages, s.Box, s.Panel, s.Group, s.Frame});
    } else {
      for (int i = 0; i < c.Form->ControlCount(); ++i) controls.push_back(c.Form->Controls(i));
    }
    ASSERT_FALSE(controls.empty());
    for (gui::TControl* control : controls) {
      auto* w = dynamic_cast<gui::TWinControl*>(control);
      EXPECT_EQ(UnlikeDarkenedIn(shown, veiled, at, w ? PlaceIn(wnd, w->Handle()) : PlaceIn(wnd, control), keep), 0)
          << control->ClassName() << ": the veil shows the control as the form showed it, darkened";
    }
    // The frame, the title and the menu line around the client: the bands of the window
    // outside it, short of the skin's rounded corners, where the desktop shows undarkened.
    RECT cr{};
    GetClientRect(wnd, &cr);
    POINT client{0, 0};
    ClientToScreen(wnd, &client);
    const int w = fr.right - fr.left, h = fr.bottom - fr.top, cx = client.x - fr.left, cy = client.y - fr.top;
    const int corner = 12;
    const RECT bands[] = {{corner, 0, w - corner, cy},
                          {0, corner, cx, h - corner},
                          {cx + cr.right, corner, w, h - corner},
                          {corner, cy + cr.bottom, w - corner, h}};
    for (const RECT& band : bands)
      EXPECT_EQ(UnlikeDarkenedIn(shown, veiled, at, band, keep), 0)
          << "the veil shows the form's frame darkened at " << band.left << "," << band.top << "-" << band.right
          << "," << band.bottom;
    // The tint changed while the form stays disabled: the veil follows at once, goes when
    // there is no tint to show, and comes back as it was with the tint.
    const std::string tint = std::string(c.Name) + "_tint";
    gui::TBitmap& reddened = s.Step(tint + "_red", veil, [&] { p->SetDisabledBlendColor(RGB(200, 0, 0)); }, 150);
    EXPECT_GT(ChangedIn(veiled, reddened, WholeOf(veiled)), shown.Width() * shown.Height() / 2)
        << "the veil keeps its old colour";
    s.Step(tint + "_none", wnd, [&] { p->SetDisabledBlendValue(255); }, 150);
    EXPECT_EQ(p->DisabledForm, nullptr) << "a veil with no tint to show stays";
    p->SetDisabledBlendColor(gui::clBlack);
    p->SetDisabledBlendValue(keep);
    skintest::TSkinHarness::Pump(150);
    ASSERT_NE(p->DisabledForm, nullptr) << "the tint back brings no veil";
    gui::TBitmap& again = s.Shot(tint + "_back", p->DisabledForm->Handle());
    // Over the form (the band around it is clear: what lies behind shows there).
    const RECT overForm{at.x, at.y, at.x + shown.Width(), at.y + shown.Height()};
    EXPECT_EQ(ChangedIn(veiled, again, overForm), 0) << "the veil is not the one the disabling made";
    c.Form->SetEnabled(true);
    skintest::TSkinHarness::Pump(100);
    EXPECT_EQ(p->DisabledForm, nullptr);
    s.ExpectAsFresh(std::string(c.Name) + "_enabled_again", *c.Form);
  }
}

// A form's window state changed by the program (its window state) and by the system's
// commands as the title buttons send them.
struct TStateStep {
  const char* Name;
  WPARAM Command;  // the system's command, 0 for the program's window state
  gui::TWindowState State;
};
const TStateStep kStateSteps[] = {{"maximized_by_the_program", 0, gui::TWindowState::wsMaximized},
                                  {"restored_by_the_program", 0, gui::TWindowState::wsNormal},
                                  {"minimized_by_the_program", 0, gui::TWindowState::wsMinimized},
                                  {"restored_again_by_the_program", 0, gui::TWindowState::wsNormal},
                                  {"maximized_from_the_title", SC_MAXIMIZE, gui::TWindowState::wsMaximized},
                                  {"restored_from_the_title", SC_RESTORE, gui::TWindowState::wsNormal},
                                  {"minimized_from_the_title", SC_MINIMIZE, gui::TWindowState::wsMinimized},
                                  {"restored_from_its_button", SC_RESTORE, gui::TWindowState::wsNormal}};

// Takes a form to a step's state, by the system's command or by the program.
void TakeStep(gui::TForm& form, const TStateStep& step) {
  if (step.Command)
    SendMessageW(form.Handle(), WM_SYSCOMMAND, step.Command, 0);
  else
    form.SetWindowState(step.State);
}

// The bordered form maximized, restored, minimized and restored again, by the program
// (its window state) and by the system's commands as the title buttons send them, in its
// border window and in its own frame: after each the form shows its whole client area (its
// background, never the black desktop behind it) and its title.
TEST_F(ShowcaseFormSkinning, MaximizeMinimizeAndRestoreShowTheWholeForm) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(p, nullptr);
  HWND wnd = s.Bordered->Handle();
  using gui::TWindowState;
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    if (!borderWindow) p->SetBoolProp(0, false);
    SetActiveWindow(wnd);
    skintest::TSkinHarness::Pump(100);
    ASSERT_EQ(p->HasBorderWindow(), borderWindow);
    for (const TStateStep& step : kStateSteps) {
      SCOPED_TRACE(step.Name);
      gui::TBitmap& shot = s.Step(std::string(borderWindow ? "border_window_" : "own_frame_") + step.Name, wnd,
                                  [&] { TakeStep(*s.Bordered, step); }, 200);
      if (step.State == TWindowState::wsMinimized) {
        ExpectTitleStrip(shot, wnd);
        // What the minimized form shows (under Wine its title strip) is what a new form
        // shows that was minimized the same way.
        TFresh same;
        same.Minimize = [&](gui::TForm& twin) { TakeStep(twin, step); };
        s.ExpectAsFresh(std::string(borderWindow ? "border_window_" : "own_frame_") + step.Name, *s.Bordered, same);
        continue;
      }
      EXPECT_EQ(bool(IsZoomed(wnd)), step.State == TWindowState::wsMaximized);
      RECT cr{}, wr{};
      GetClientRect(wnd, &cr);
      GetWindowRect(wnd, &wr);
      POINT at{0, 0};
      ClientToScreen(wnd, &at);
      // The client below the form's one button, to its right and bottom edges.
      const RECT client{at.x - wr.left, at.y - wr.top + 50, at.x - wr.left + cr.right, at.y - wr.top + cr.bottom};
      EXPECT_EQ(NearColour(shot, client, RGB(0, 0, 0)), 0) << "the desktop shows through the form";
      // The title band above the client, past the icon and short of the buttons.
      const int top = at.y - wr.top;
      const RECT title{24, top - 16, wr.right - wr.left - 120, top - 8};
      EXPECT_EQ(NearColour(shot, title, RGB(0, 0, 0)), 0) << "no title over the form";
      if (step.State == TWindowState::wsMaximized) {
        // The restore button shows a glyph (the skin has no restore glyph of its own), not
        // the bare title band.
        const POINT image = p->BorderOffset();
        const RECT button{p->MaxBtn.Rect.Left - image.x, p->MaxBtn.Rect.Top - image.y, p->MaxBtn.Rect.Right - image.x,
                          p->MaxBtn.Rect.Bottom - image.y};
        const COLORREF band =
            GetPixel(shot.Canvas().Handle(), button.left - 60, (button.top + button.bottom) / 2);
        EXPECT_LT(NearColour(shot, button, band), (button.right - button.left) * (button.bottom - button.top) / 2)
            << "the maximized form's restore button is drawn";
      }
      s.ExpectAsFresh(std::string(borderWindow ? "border_window_" : "own_frame_") + step.Name, *s.Bordered);
    }
  }
}

// A minimized form is its title strip alone, whatever client area the system leaves it.
// Wine leaves some minimized forms a row under the title, and a border window that cut the
// form's client part out of its picture and region left that row open onto whatever lay
// behind it (the desktop's black). The test plays that answer of the system (the form's
// frame computed so while it is minimized): minimized by the program and from the title,
// the border window's region holds the whole strip, and the screen shows the strip of the
// form minimized the same way with no client area.
TEST_F(ShowcaseFormSkinning, AMinimizedFormsBorderWindowLeavesNoRowOfItsStripOpen) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->HasBorderWindow());
  HWND wnd = s.Bordered->Handle();
  auto oneRow = std::make_shared<bool>(false);
  const gui::TWndMethod own = s.Bordered->WindowProc;
  s.Bordered->WindowProc = [own, oneRow, wnd](gui::TMessage& m) {
    RECT* r = m.Msg != WM_NCCALCSIZE ? nullptr
              : m.WParam             ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0]
                                     : reinterpret_cast<RECT*>(m.LParam);
    const RECT window = r ? *r : RECT{};
    own(m);
    if (r && *oneRow && IsIconic(wnd)) *r = {window.left + 2, window.bottom - 3, window.right - 2, window.bottom - 2};
  };
  const TStateStep ways[][2] = {{kStateSteps[2], kStateSteps[3]}, {kStateSteps[6], kStateSteps[7]}};
  for (const auto& [minimize, restore] : ways) {
    SCOPED_TRACE(minimize.Name);
    SetActiveWindow(wnd);
    skintest::TSkinHarness::Pump(100);
    gui::TBitmap* without = nullptr;
    for (bool row : {false, true}) {
      *oneRow = row;
      gui::TBitmap& strip = s.Step(std::string(minimize.Name) + (row ? "_with_a_row" : "_with_no_client_area"), wnd,
                                   [&] { TakeStep(*s.Bordered, minimize); }, 200);
      ASSERT_TRUE(IsIconic(wnd));
      RECT cr{};
      GetClientRect(wnd, &cr);
      ASSERT_EQ(cr.bottom, row ? 1 : 0) << "the system's answer the test plays";
      ASSERT_TRUE(p->HasBorderWindow());
      const HWND bw = p->BorderWindowHandle();
      RECT fr{}, br{};
      GetWindowRect(wnd, &fr);
      GetWindowRect(bw, &br);
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      const bool cut = GetWindowRgn(bw, region) != ERROR;
      int open = 0;
      for (int y = fr.top; y < fr.bottom; ++y)
        for (int x = fr.left; x < fr.right; ++x)
          open += !PtInRect(&br, {x, y}) || (cut && !PtInRegion(region, x - br.left, y - br.top));
      DeleteObject(region);
      EXPECT_EQ(open, 0) << "the border window leaves pixels of the strip open";
      if (!without) {
        without = &strip;
      } else {
        ASSERT_EQ(strip.Width(), without->Width());
        ASSERT_EQ(strip.Height(), without->Height());
        EXPECT_EQ(ChangedIn(*without, strip, WholeOf(strip)), 0)
            << "the strip shows otherwise over the row the system leaves the form";
      }
      TakeStep(*s.Bordered, restore);
      skintest::TSkinHarness::Pump(200);
      ASSERT_FALSE(IsIconic(wnd));
    }
  }
  *oneRow = false;
}

// A form maximized, restored, minimized and restored again, by the program and by the
// title's commands: each time it looks as the form made so (minimized, as a new form
// minimized the same way).
void MaximizeMinimizeAndRestore(TShowcase& s, gui::TForm& form, const std::string& name) {
  using gui::TWindowState;
  TShowcase::ShowActivated(form);
  for (const TStateStep& step : kStateSteps) {
    SCOPED_TRACE(step.Name);
    const std::string shot = name + "_" + step.Name;
    gui::TBitmap& taken = s.Step(shot, form.Handle(), [&] { TakeStep(form, step); }, 200);
    EXPECT_EQ(bool(IsIconic(form.Handle())), step.State == TWindowState::wsMinimized);
    // Its twin is minimized the same way, so a strip both leave black is caught here.
    if (step.State == TWindowState::wsMinimized) ExpectTitleStrip(taken, form.Handle());
    EXPECT_EQ(bool(IsZoomed(form.Handle())), step.State == TWindowState::wsMaximized);
    TFresh same;
    if (step.State == TWindowState::wsMinimized) same.Minimize = [&](gui::TForm& twin) { TakeStep(twin, step); };
    s.ExpectAsFresh(shot, form, same);
  }
}

class ShowcaseFormSkinningInEachFrame : public ShowcaseFormSkinning, public TInEachFrame {};
SHOWCASE_IN_EACH_FRAME(ShowcaseFormSkinningInEachFrame);

// With its menu bar and every kind of control.
TEST_P(ShowcaseFormSkinningInEachFrame, TheMainFormMaximizedMinimizedAndRestoredLooksAsMadeSo) {
  ShownInFrame(s);
  ASSERT_EQ(TShowcase::ProviderOf(s.Main.get())->HasBorderWindow(), BorderWindow());
  MaximizeMinimizeAndRestore(s, *s.Main, "main");
}

TEST_P(ShowcaseFormSkinningInEachFrame, TheToolWindowMaximizedMinimizedAndRestoredLooksAsMadeSo) {
  ShownInFrame(s);
  ASSERT_EQ(TShowcase::ProviderOf(s.Tool.get())->HasBorderWindow(), BorderWindow());
  MaximizeMinimizeAndRestore(s, *s.Tool, "tool");
}

// A form in its border window switched to UWP mode: the title and frame give way to the
// window shadow around the client area, the title's place is see-through, and the form
// comes back whole when the mode is off again.
TEST_F(ShowcaseFormSkinning, UWPModeShowsTheClientInItsShadow) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->BorderWindowHandle(), nullptr);
  HWND wnd = s.Bordered->Handle();
  RECT wr{};
  GetWindowRect(wnd, &wr);
  RECT cr{};
  GetClientRect(wnd, &cr);
  POINT client{0, 0};
  ClientToScreen(wnd, &client);
  const POINT title{(wr.left + wr.right) / 2, wr.top + 6};  // in the title, away from its text
  const POINT inside{client.x + cr.right - 20, client.y + cr.bottom - 20};
  auto at = [](gui::TBitmap& shot, POINT p) { return uint32_t(GetPixel(shot.Canvas().Handle(), p.x, p.y)) & 0xFFFFFF; };

  gui::TBitmap& before = s.Step("bordered_form", GetDesktopWindow(), [] {});
  const uint32_t titleBefore = at(before, title), clientBefore = at(before, inside);
  ASSERT_NE(titleBefore, 0u) << "the title is painted";

  gui::TBitmap& uwp = s.Step("uwp_mode", GetDesktopWindow(), [&] { p->SetBoolProp(4, true); }, 200);
  EXPECT_EQ(at(uwp, title), 0u) << "the title's place shows the desktop";
  EXPECT_EQ(at(uwp, inside), clientBefore) << "the client area stays";
  s.ExpectAsFresh("uwp_mode", *s.Bordered);
  ASSERT_NE(p->SkinData()->FCache, nullptr);
  const gui::TRect c = p->ClientAreaRect();
  TBitmap32 px = Pixels32(*p->SkinData()->FCache);
  GdiFlush();
  EXPECT_EQ(px.At((c.Left + c.Right) / 2, std::max(0, c.Top - 12)) >> 24 < 255, true)
      << "above the client only the shadow, never an opaque title";

  // Disabled, only the client area is veiled.
  p->SetDisabledBlendValue(128);
  s.Step("uwp_disabled", GetDesktopWindow(), [&] { s.Bordered->SetEnabled(false); }, 200);
  ASSERT_NE(p->DisabledForm, nullptr);
  RECT veil{};
  GetWindowRect(p->DisabledForm->Handle(), &veil);
  EXPECT_EQ(veil.left, client.x);
  EXPECT_EQ(veil.top, client.y);
  EXPECT_EQ(veil.right - veil.left, cr.right);
  s.Bordered->SetEnabled(true);
  skintest::TSkinHarness::Pump(100);
  s.ExpectAsFresh("uwp_enabled_again", *s.Bordered);
  p->SetDisabledBlendValue(255);

  // Maximized, the form is its client alone: the system's caption goes and comes back.
  s.Step("uwp_maximized", GetDesktopWindow(), [&] { ShowWindow(wnd, SW_MAXIMIZE); }, 200);
  EXPECT_FALSE((GetWindowLongW(wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION);
  s.ExpectAsFresh("uwp_maximized", *s.Bordered);
  s.Step("uwp_restored", GetDesktopWindow(), [&] { ShowWindow(wnd, SW_RESTORE); }, 200);
  EXPECT_EQ(GetWindowLongW(wnd, GWL_STYLE) & WS_CAPTION, LONG(WS_CAPTION));
  s.ExpectAsFresh("uwp_restored", *s.Bordered);

  gui::TBitmap& back = s.Step("uwp_mode_off", GetDesktopWindow(), [&] { p->SetBoolProp(4, false); }, 200);
  // Back, and active now: the restore activated the form.
  EXPECT_NE(at(back, title), 0u) << "the title is back";
  s.ExpectAsFresh("uwp_mode_off", *s.Bordered);
}

// The main form in its own frame switched to UWP mode is its client area alone: where its
// title, menu line and frame were, the window beneath it shows (not a strip painted black),
// and they come back when the mode is off again.
TEST_F(ShowcaseFormSkinning, UWPModeInTheOwnFrameShowsWhatLiesBehindTheTitle) {
  s.Manager().SetExtendedBorders(false);
  skintest::TSkinHarness::Pump(150);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->BorderWindowHandle(), nullptr);
  const HWND wnd = s.Main->Handle();
  RECT wr{};
  GetWindowRect(wnd, &wr);
  const RECT whole{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  // The form's client area as its skin frames it (in the form's shot: no border window).
  const gui::TRect c = p->ClientAreaRect();
  const RECT cr{c.Left, c.Top, c.Right, c.Bottom};
  // A plain window of a colour no skin part has, right under the form.
  constexpr COLORREF kBehind = RGB(20, 220, 40);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = CreateSolidBrush(kBehind);
  wc.lpszClassName = L"KorvanShowcaseBehind";
  RegisterClassW(&wc);
  HWND behind = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, wr.left,
                                wr.top, whole.right, whole.bottom, nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(behind, nullptr);
  SetWindowPos(behind, wnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Pixels of the colour beneath outside the client area, and inside it.
  const auto around = [&](gui::TBitmap& shot) { return NearColour(shot, whole, kBehind) - NearColour(shot, cr, kBehind); };
  const int frameArea = whole.right * whole.bottom - (cr.right - cr.left) * (cr.bottom - cr.top);

  gui::TBitmap& before = s.Step("own_frame", wnd, [] {}, 150);
  EXPECT_EQ(around(before), 0) << "the frame, title and menu line are painted";
  gui::TBitmap& uwp = s.Step("uwp_mode", wnd, [&] { p->SetBoolProp(4, true); }, 300);
  EXPECT_EQ(around(uwp), frameArea) << "the window beneath shows where the frame, title and menu line were";
  EXPECT_EQ(NearColour(uwp, cr, kBehind), 0) << "the client area is the form's";
  gui::TBitmap& back = s.Step("uwp_mode_off", wnd, [&] { p->SetBoolProp(4, false); }, 300);
  EXPECT_EQ(around(back), 0) << "the frame, title and menu line are back";
  DestroyWindow(behind);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);  // frees the class's background brush
}

// The mouse over a title-bar item of the second form (drawn by its own title, no border
// window): the manager learns which window is hovered, the application's hint reads the
// item's at once, and the item's bubble waits for the hint pause and only shows while the
// mouse stays. A form that shows no hints never shows the bubble.
TEST_F(ShowcaseFormSkinning, TitleItemHintsWaitForTheHintPause) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Second.get());
  ASSERT_NE(p, nullptr);
  p->SetBoolProp(0, false);  // the form draws its own title
  auto* bar = new TsTitleBar(s.Second.get());
  ASSERT_EQ(p->TitleBar, bar);
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Cetak");
  item->Hint = "Cetak daftar keluarga";
  item->ShowHint = true;
  s.Second->ShowHint = true;
  gui::Application->HintPause = 300;
  gui::Application->Hint.clear();
  SetActiveWindow(s.Second->Handle());
  skintest::TSkinHarness::Pump(200);
  ASSERT_FALSE(item->ItemRect.IsEmpty());
  RECT w{};
  GetWindowRect(s.Second->Handle(), &w);
  const POINT over{w.left + (item->ItemRect.Left + item->ItemRect.Right) / 2,
                   w.top + (item->ItemRect.Top + item->ItemRect.Bottom) / 2};
  const POINT away{w.left + 60, w.bottom - 30};  // the client area

  MouseTo(over);
  EXPECT_EQ(s.Manager().HoveredWindow(), s.Second->Handle()) << "the hovered window is the form's";
  EXPECT_EQ(p->HotItem, 2000);
  EXPECT_EQ(gui::Application->Hint, "Cetak daftar keluarga") << "the application's hint at once";
  EXPECT_EQ(item->HintWnd, nullptr) << "the bubble waits for the pause";
  s.Step("hint_after_the_pause", GetDesktopWindow(), [] { skintest::TSkinHarness::Pump(450); });
  EXPECT_NE(item->HintWnd, nullptr) << "the bubble shows once the pause is over";

  // Left before the pause is over: no bubble.
  MouseTo(away);
  EXPECT_EQ(p->HotItem, 0);
  EXPECT_EQ(item->HintWnd, nullptr);
  MouseTo(over);
  MouseTo(away);
  skintest::TSkinHarness::Pump(450);
  EXPECT_EQ(item->HintWnd, nullptr) << "a hint left early never shows";

  // A form that shows no hints: the application's hint still follows the item.
  s.Second->ShowHint = false;
  gui::Application->Hint.clear();
  MouseTo(over);
  skintest::TSkinHarness::Pump(450);
  EXPECT_EQ(item->HintWnd, nullptr);
  EXPECT_EQ(gui::Application->Hint, "Cetak daftar keluarga");
  MouseTo(away);
}

// Shown in live-preview mode, the main form announces itself to the skin editor (found by
// its window caption); another form is never announced.
TEST_F(ShowcaseFormSkinning, TheShownMainFormIsAnnouncedToTheSkinEditor) {
  static HWND announced = nullptr;
  static int announcements = 0;
  WNDCLASSW wc{};
  wc.lpszClassName = L"KorvanTestSkinEditor";
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == kPreviewMessage && wp == 3) {
      announced = HWND(lp);
      ++announcements;
      return 1;
    }
    return DefWindowProcW(h, msg, wp, lp);
  };
  RegisterClassW(&wc);
  HWND editor = CreateWindowW(wc.lpszClassName, L"Skin Editor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
  ASSERT_NE(editor, nullptr);
  PreviewMode = true;
  PreviewWindow = nullptr;
  // The second form shown again first: it is not the main form.
  s.Second->Hide();
  skintest::TSkinHarness::Pump(60);
  TShowcase::ShowActivated(*s.Second);
  EXPECT_EQ(announcements, 0);
  s.Main->Hide();
  skintest::TSkinHarness::Pump(60);
  TShowcase::ShowActivated(*s.Main);
  EXPECT_EQ(announced, s.Main->Handle());
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(PreviewWindow, s.Main->Handle());
  EXPECT_FALSE(PreviewMode) << "announced once";
  PreviewWindow = nullptr;
  DestroyWindow(editor);
  UnregisterClassW(wc.lpszClassName, wc.hInstance);
}

// A program that gives a skinned form (drawing its own frame) its system menu style back:
// the system would draw its caption buttons over the skinned title, so the form takes the
// style back and its title keeps the skin's buttons.
TEST_F(ShowcaseFormSkinning, ASystemMenuStyleGivenBackIsTakenAgain) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Second.get());
  ASSERT_NE(p, nullptr);
  p->SetBoolProp(0, false);  // the form draws its own frame and title
  skintest::TSkinHarness::Pump(100);
  ASSERT_EQ(p->BorderWindowHandle(), nullptr);
  HWND wnd = s.Second->Handle();
  ASSERT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & WS_SYSMENU) << "a skinned title has no system buttons";
  s.Step("system_menu_style_given_back", wnd, [&] {
    SetWindowLongW(wnd, GWL_STYLE, GetWindowLongW(wnd, GWL_STYLE) | WS_SYSMENU);
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  });
  EXPECT_FALSE(GetWindowLongW(wnd, GWL_STYLE) & WS_SYSMENU) << "taken back";
  EXPECT_FALSE(p->CloseBtn.Rect.IsEmpty()) << "the skin's close button is laid out";
}

}  // namespace
}  // namespace showcase

