// The live changes a skinned program meets, each a step with its screenshot and the place
// where the change must show (pixels there differ from the step before): another skin and
// back, the skin removed and applied again, the manager's options and the providers'
// properties that reach the windows, captions, the mouse on scroll bars, and windows
// destroyed in every order.
#include <windows.h>

#include <gtest/gtest.h>

#include "ShowcaseDialogs.h"
#include "ShowcaseScaleOracle.h"
#include "skin/core/sMessages.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/acTitleBar.h"

namespace showcase {
namespace {

using namespace skin;

// Steps on one window, each compared with the one before in a region of the window; with
// the oracle on, every form of the showcase must then look as the same form made fresh.
class TLive {
 public:
  TLive(TShowcase& s, HWND window, bool asFresh = false) : s_(s), window_(window), asFresh_(asFresh) {
    last_ = &s_.Shot("before", window_);
  }
  // Where: the region of the window's shot where the change must show; nullptr: the whole.
  void Change(const std::string& name, const std::function<void()>& action, const std::function<RECT()>& where = {}) {
    SCOPED_TRACE(name);
    gui::TBitmap* before = last_;
    last_ = &s_.Step(name, window_, action);
    const RECT r = where ? where() : WholeOf(*last_);
    EXPECT_GT(ChangedIn(*before, *last_, r), 0) << name << ": nothing changed where it must show";
    if (asFresh_) s_.ExpectEveryFormAsFresh(name);
  }
  // A change that need not show anywhere (the windows must only go on as fresh ones).
  void Quiet(const std::string& name, const std::function<void()>& action) {
    SCOPED_TRACE(name);
    last_ = &s_.Step(name, window_, action);
    if (asFresh_) s_.ExpectEveryFormAsFresh(name);
  }
  void Window(HWND w) {
    window_ = w;
    last_ = &s_.Shot("before", window_);
  }

 private:
  TShowcase& s_;
  HWND window_;
  bool asFresh_;
  gui::TBitmap* last_;
};

RECT TitleOf(HWND form) {
  RECT r;
  GetWindowRect(form, &r);
  return {0, 0, r.right - r.left, 28};
}

class ShowcaseChanges : public TShowcaseTest {};

// The changes that reach the forms' title, frame and menu line, with the forms in their
// border windows and in their own frames (two paths that paint them).
class ShowcaseChangesInEachFrame : public TInEachFrameOf<TShowcaseTest> {};
SHOWCASE_IN_EACH_FRAME(ShowcaseChangesInEachFrame);

// The manager's options and the main form's properties, each change held to the form
// made fresh in the state it ended in; each series from a freshly made showcase, and short
// enough that every form compared after each step stays well inside the test time limit.
TEST_P(ShowcaseChangesInEachFrame, AHueShiftedSkinAndBack) {
  HWND main = s.Main->Handle();
  TLive live(s, main, true);
  TsSkinManager& m = s.Manager();

  // Popups first: the skinned menus before any skin change (see the pending tests).
  m.SetSkinnedPopups(false);

  live.Change("hue_shifted_skin", [&] { m.SetHueOffset(120); }, [&] { return TitleOf(main); });
  live.Change("hue_back", [&] { m.SetHueOffset(0); }, [&] { return TitleOf(main); });
}

TEST_P(ShowcaseChangesInEachFrame, ScrollBarSizesAndBack) {
  TLive live(s, s.Main->Handle(), true);
  TsSkinManager& m = s.Manager();
  m.SetSkinnedPopups(false);

  live.Change("scroll_size", [&] { m.ScrollsOptions.SetSize(1, 30); }, [&] { return On(s.Box); });
  live.Change("scroll_buttons_size", [&] { m.ScrollsOptions.SetSize(0, 40); }, [&] { return On(s.Box); });
  live.Change("scroll_sizes_back", [&] {
    m.ScrollsOptions.SetSize(0, -1);
    m.ScrollsOptions.SetSize(1, -1);
  }, [&] { return On(s.Box); });
}

TEST_P(ShowcaseChangesInEachFrame, EffectsGlyphsAndStyles) {
  HWND main = s.Main->Handle();
  TLive live(s, main, true);
  TsSkinManager& m = s.Manager();
  m.SetSkinnedPopups(false);

  live.Change("outer_effects_off", [&] { m.Effects.SetOption(0, false); });
  live.Change("discoloured_glyphs", [&] { m.Effects.SetOption(1, true); }, [&] { return OnGraphic(s.Speed); });
  // The arrows drawn in the manager's style are those the skin has no picture for: the
  // scroll arrows of the skin's bars; the change reaches the windows by itself.
  live.Change("arrows_lines", [&] { m.Options.SetArrowsStyle(TacArrowsStyle::arsLines1); });
  // Set back: the windows look as made fresh under the manager's own style again.
  live.Change("arrows_default_again", [&] { m.Options.SetArrowsStyle(TacArrowsStyle::arsDefault); });
}

// The old glyphs mode changes only a menu's radio items, and no painter reads the group-box
// style: each step, the option set and set back, must leave every window as made fresh,
// nothing has to look different (a series each: every form compared after each step takes
// its time).
TEST_F(ShowcaseChanges, OldGlyphsModeSetAndSetBack) {
  TLive live(s, s.Main->Handle(), true);
  TsSkinManager& m = s.Manager();
  m.SetSkinnedPopups(false);
  live.Quiet("old_glyphs_mode", [&] { m.ButtonsOptions.SetOldGlyphsMode(true); });
  live.Quiet("old_glyphs_mode_off", [&] { m.ButtonsOptions.SetOldGlyphsMode(false); });
}

TEST_F(ShowcaseChanges, GroupBoxStyleSetAndSetBack) {
  TLive live(s, s.Main->Handle(), true);
  TsSkinManager& m = s.Manager();
  m.SetSkinnedPopups(false);
  live.Quiet("group_box_card", [&] { m.Options.SetGroupBoxStyle(TacGroupBoxStyle::gsCard); });
  live.Quiet("group_box_standard_again", [&] { m.Options.SetGroupBoxStyle(TacGroupBoxStyle::gsStandard); });
}

TEST_F(ShowcaseChanges, TheCaptionAndTheSkinRemovedAndAppliedAgain) {
  HWND main = s.Main->Handle();
  TLive live(s, main, true);
  TsSkinManager& m = s.Manager();
  m.SetSkinnedPopups(false);

  live.Change("caption", [&] { s.Main->SetCaption("Jemaat Harapan Baru - Sektor Kalvari"); },
              [&] { return TitleOf(main); });
  live.Change("skin_removed", [&] { m.SetActive(false); }, [&] { return TitleOf(main); });
  live.Change("skin_applied_again", [&] { m.SetActive(true); }, [&] { return TitleOf(main); });
  // Applied again, every form with a provider that allows them has the manager's extended
  // borders again.
  s.ExpectSkinnedAsRules();
}

TEST_F(ShowcaseChanges, CaptionsOfADialogAndTheMouseOnScrollBars) {
  // A modeless dialog of our own renamed (without extended borders: see the pending tests).
  s.Manager().SetExtendedBorders(false);
  HWND dlg = ShowModelessEveryChild();
  ASSERT_NE(dlg, nullptr);
  EXPECT_NE(FindProvider(dlg), nullptr);
  TLive live(s, dlg);
  live.Change("dialog_caption", [&] { SetWindowTextW(dlg, L"Semua Kontrol - Jemaat Kalvari"); }, [&] {
    RECT r;
    GetWindowRect(dlg, &r);
    return RECT{0, 0, r.right - r.left, 28};
  });
  ExpectDialogAsFresh(s, "dialog_caption", dlg);
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);

  // The form's scroll-bar control: a click on its right arrow, then a drag along it; its
  // parent is told of each move.
  HWND main = s.Main->Handle();
  live.Window(main);
  RECT bar;
  GetWindowRect(s.Bar->Handle(), &bar);
  const int mid = (bar.top + bar.bottom) / 2;
  const int before = s.Bar->Position();
  live.Change("scroll_bar_arrow_clicked", [&] { ClickAt({bar.right - 4, mid}); }, [&] { return On(s.Bar); });
  EXPECT_GT(s.Bar->Position(), before);
  const int afterClick = s.Bar->Position();
  live.Change("scroll_bar_dragged", [&] { Drag({bar.left + 24, mid}, {bar.right - 24, mid}); }, [&] { return On(s.Bar); });
  EXPECT_GT(s.Bar->Position(), afterClick);
  const int afterDrag = s.Bar->Position();
  MouseTo({bar.left + 30, bar.bottom + 40});
  EXPECT_EQ(s.Bar->Position(), afterDrag) << "a mouse moved after the release moves nothing";

  // The scroll box's own bars: the down arrow clicked, the thumb dragged.
  RECT box;
  GetWindowRect(s.Box->Handle(), &box);
  const int vx = box.right - 10;
  live.Change("scroll_box_arrow_clicked", [&] { ClickAt({vx, box.bottom - 30}); }, [&] { return On(s.Box); });
  EXPECT_GT(GetScrollPos(s.Box->Handle(), SB_VERT), 0);
  live.Change("scroll_box_dragged", [&] { Drag({vx, box.top + 30}, {vx, box.bottom - 40}); }, [&] { return On(s.Box); });
}

TEST_P(ShowcaseChangesInEachFrame, WindowsDestroyedInEveryOrder) {
  // The second form's provider before the form: the form is left native and lives on.
  TsSkinProvider* second = TShowcase::ProviderOf(s.Second.get());
  ASSERT_NE(second, nullptr);
  TLive live(s, s.Second->Handle());
  live.Change("provider_freed_before_its_form", [&] { delete second; }, [&] { return TitleOf(s.Second->Handle()); });
  EXPECT_EQ(GetFormProvider(s.Second.get()), nullptr);
  // Repainted by the engine alone: no skinned title or frame stays.
  s.ExpectAsFresh("provider_freed_before_its_form", *s.Second);
  s.Second.reset();
  skintest::TSkinHarness::Pump(60);

  // A form closed and freed while the others stay skinned.
  s.Tool.reset();
  skintest::TSkinHarness::Pump(60);
  s.Shot("tool_window_freed", s.Main->Handle());
}

// A form whose provider goes while the form stays shows its title and frame as the same
// form never skinned shows them: the provider freed alone, after the form's title bar and
// before it, with no repaint but the one the engine asks for. The never-skinned twin is
// made at the same place and size, neither active.
TEST_F(ShowcaseChanges, AFormLeftByItsProviderLooksAsOneNeverSkinned) {
  enum class TBar { None, FreedFirst, FreedAfter };
  struct TCase {
    const char* Name;
    gui::TForm* Form;
    TBar Bar;
  };
  const TCase cases[] = {{"second_form", s.Second.get(), TBar::None},
                         {"tool_window_its_bar_first", s.Tool.get(), TBar::FreedFirst},
                         {"bordered_form_its_bar_after", s.Bordered.get(), TBar::FreedAfter}};
  constexpr UINT kOnTop = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TsSkinProvider* p = TShowcase::ProviderOf(c.Form);
    ASSERT_NE(p, nullptr);
    HWND wnd = c.Form->Handle();
    TsTitleBar* bar = nullptr;
    if (c.Bar != TBar::None) {
      bar = new TsTitleBar(c.Form);
      bar->Items.Add();
    }
    if (c.Bar == TBar::FreedFirst) delete bar;
    delete p;
    if (c.Bar == TBar::FreedAfter) delete bar;
    SetActiveWindow(s.Main->Handle());
    SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, kOnTop);
    gui::TBitmap& left = s.Step(std::string(c.Name) + "_left_by_its_provider", wnd, [] {}, 150);
    ASSERT_EQ(GetFormProvider(c.Form), nullptr);

    auto twin = std::make_unique<gui::TForm>(nullptr);
    twin->Tag = 256;  // never skinned
    twin->BorderStyle = c.Form->BorderStyle;
    twin->SetCaption(c.Form->Caption());
    RECT wr{};
    GetWindowRect(wnd, &wr);
    twin->SetBounds(wr.left, wr.top, wr.right - wr.left, wr.bottom - wr.top);
    twin->HandleNeeded();
    gui::TBitmap& fresh = s.Step(std::string(c.Name) + "_never_skinned", twin->Handle(), [&] {
      SetWindowPos(twin->Handle(), HWND_TOP, 0, 0, 0, 0, kOnTop | SWP_SHOWWINDOW);
    }, 150);
    ASSERT_EQ(GetFormProvider(twin.get()), nullptr);
    EXPECT_EQ(FrameChanged(left, fresh, wnd), 0) << "the title and frame differ from the never-skinned form's";
    twin.reset();
    // The whole form, controls and all, as the same form made fresh and never skinned.
    s.ExpectAsFresh(std::string(c.Name) + "_left_by_its_provider", *c.Form);
  }
}

// The manager freed before its forms: they go back to their own look (with two managers,
// and the forms used afterwards, in ShowcaseManagerEndTest.cpp).
TEST_F(ShowcaseChanges, FormsLookNativeAfterTheirManagerGoes) {
  TLive main(s, s.Main->Handle());
  main.Change("manager_freed_before_its_forms", [&] { s.H->Manager.reset(); }, [&] { return TitleOf(s.Main->Handle()); });
  // Each form as the same form made fresh and never skinned.
  s.ExpectEveryFormAsFresh("manager_freed_before_its_forms");
}

// ---------------------------------------------------------------- pending

// The main form's provider properties, each switched and switched back (a series each,
// from a freshly made showcase: every form compared after each step takes its time).
TEST_P(ShowcaseChangesInEachFrame, ProviderPropertiesOfTheTitleIcon) {
  TLive live(s, s.Main->Handle(), true);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  live.Change("no_app_icon", [&] { p->SetBoolProp(2, false); }, [&] { return RECT{0, 0, 40, 28}; });
  live.Change("app_icon_again", [&] { p->SetBoolProp(2, true); }, [&] { return RECT{0, 0, 40, 28}; });
}

TEST_P(ShowcaseChangesInEachFrame, ProviderPropertiesOfTheTitleMode) {
  HWND main = s.Main->Handle();
  TLive live(s, main, true);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  live.Change("uwp_mode", [&] { p->SetBoolProp(4, true); }, [&] { return TitleOf(main); });
  live.Change("uwp_mode_off", [&] { p->SetBoolProp(4, false); }, [&] { return TitleOf(main); });
}

TEST_P(ShowcaseChangesInEachFrame, ProviderPropertiesOfTheTitleSkin) {
  HWND main = s.Main->Handle();
  TLive live(s, main, true);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  // The test skin has no dialog title of its own (it falls back to the form's): a section
  // that looks different stands for it.
  live.Change("title_skin", [&] { p->SetSkinProp(0, "SELECTION"); }, [&] { return TitleOf(main); });
  live.Change("title_skin_default", [&] { p->SetSkinProp(0, ""); }, [&] { return TitleOf(main); });
}

TEST_P(ShowcaseChangesInEachFrame, ProviderPropertiesOfTheMenuLineAndColour) {
  HWND main = s.Main->Handle();
  // The main form inactive, its paints of the activation done: of the active form only its
  // border window's shadow lies over the main form (a strip at its bottom edge), so the
  // oracle judges all the rest of it, title and menu line included.
  SetActiveWindow(s.Second->Handle());
  skintest::TSkinHarness::Pump(300);
  TLive live(s, main, true);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  // The menu line lies under the title.
  const auto menuLine = [&] {
    RECT r;
    GetWindowRect(main, &r);
    return RECT{0, 24, r.right - r.left, 60};
  };
  live.Change("menu_line_skin", [&] { p->SetSkinProp(1, "SELECTION"); }, menuLine);
  live.Change("menu_line_skin_default", [&] { p->SetSkinProp(1, ""); }, menuLine);
  // The window-creation hook's provider leaves the form its own colour: off changes
  // nothing, on again gives the form the skin's global colour, which it passes on to the
  // group box and from there to the statics on it, whose pictures must follow.
  live.Quiet("no_global_color", [&] { p->SetBoolProp(3, false); });
  live.Quiet("global_color_again", [&] { p->SetBoolProp(3, true); });
}

// Pending: an inactive form whose provider leaves its frame to the system shows another
// background than the same form made so: the frames are compared on the active form.
TEST_P(ShowcaseChangesInEachFrame, ProviderPropertiesOfTheFrame) {
  HWND main = s.Main->Handle();
  TLive live(s, main, true);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  live.Change("native_non_client", [&] { p->SetBoolProp(1, false); }, [&] { return TitleOf(main); });
  live.Change("skinned_non_client", [&] { p->SetBoolProp(1, true); }, [&] { return TitleOf(main); });
}

// The bordered form without its border window and with it again, and the manager's
// extended borders off and on.
TEST_F(ShowcaseChanges, ExtendedBordersOfAProviderAndOfTheManager) {
  TsSkinManager& m = s.Manager();
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  TLive live(s, GetDesktopWindow(), true);
  TsSkinProvider* bordered = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(bordered, nullptr);
  RECT br;
  GetWindowRect(s.Bordered->Handle(), &br);
  const RECT around{br.left - 12, br.top - 12, br.right + 12, br.bottom + 12};
  // The shadow is black on the black desktop: the border window itself is what must come and go.
  ASSERT_NE(bordered->BorderWindowHandle(), nullptr);
  live.Change("bordered_no_ext_borders", [&] { bordered->SetBoolProp(0, false); }, [&] { return around; });
  EXPECT_EQ(bordered->BorderWindowHandle(), nullptr);
  live.Change("bordered_ext_borders_again", [&] { bordered->SetBoolProp(0, true); }, [&] { return around; });
  ASSERT_NE(bordered->BorderWindowHandle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(bordered->BorderWindowHandle()));
  live.Change("manager_ext_borders_off", [&] { m.SetExtendedBorders(false); }, [&] { return around; });
  EXPECT_EQ(bordered->BorderWindowHandle(), nullptr);
  EXPECT_EQ(p->BorderWindowHandle(), nullptr);
  live.Quiet("manager_ext_borders_on", [&] { m.SetExtendedBorders(true); });
  EXPECT_NE(bordered->BorderWindowHandle(), nullptr);
}


// Every scale mode in turn: each step's forms and controls keep skin data the manager
// still holds; a step to another density shows, and the main form looks as the main form
// made at that scale. At every scale no window shows the skin's key colour, nor a blend
// with it, every combo shows its whole drop button, and no caption of a check box or a
// radio button is cut: faults a form made fresh shows too.
TEST_F(ShowcaseChanges, ScaleModes) {
  TLive live(s, s.Main->Handle());
  struct TStep {
    TacScaleMode Mode;
    bool Shows;  // another density than the step before (the screen has 96 PPI)
  };
  for (const TStep& step : {TStep{TacScaleMode::sm125, true}, TStep{TacScaleMode::sm150, true},
                            TStep{TacScaleMode::sm200, true}, TStep{TacScaleMode::smAuto, true},
                            TStep{TacScaleMode::smOldMode, false}, TStep{TacScaleMode::smCustomPPI, true},
                            TStep{TacScaleMode::sm100, true}, TStep{TacScaleMode::smVCL, false}}) {
    const std::string name = "scale_mode_" + std::to_string(int(step.Mode));
    if (step.Mode == TacScaleMode::smCustomPPI) s.Manager().Options.SetPixelsPerInch(132);
    auto change = [&] { s.Manager().Options.SetScaleMode(step.Mode); };
    if (step.Shows)
      live.Change(name, change);
    else
      s.Step(name, s.Main->Handle(), change);
    // The skin applied again at the new scale: every form takes the extended borders.
    s.ExpectSkinnedAsRules();
    HWND main = s.Main->Handle();
    EXPECT_TRUE(IsWindowVisible(main)) << name;
    EXPECT_EQ(GetWindowLongPtrW(main, GWL_EXSTYLE) & WS_EX_LAYERED, 0) << name << ": the form shows itself";
    gui::TBitmap& screen = s.Shot(name + "_desktop", GetDesktopWindow());
    ExpectNoKeyColour(name, screen);
    ExpectComboButtonsUncovered(name, *s.Main);
    ExpectCaptionsWhole(name, *s.Main, screen);
    s.ExpectAsFresh(name, *s.Main);
  }
}

// The default manager handed to a second manager (another skin: the test skin with its hue
// shifted) and back; the first one's window hook goes with its default role. After each
// hand-over every form looks as one made fresh under the manager now the default.
TEST_F(ShowcaseChanges, DefaultManagerSwitch) {
  // The mouse off the forms (a bar it rests on through the change: see ShowcaseEngineCore).
  MouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  TLive live(s, s.Main->Handle(), true);
  auto other = std::make_unique<TsSkinManager>(nullptr);
  other->SetSkinDirectory("Z:" KORVAN_SHOWCASE_SKINS);
  other->SetSkinName("Korvan Test");
  other->SetHueOffset(200);
  live.Change("second_manager_default", [&] { other->SetIsDefault(true); }, [&] { return TitleOf(s.Main->Handle()); });
  EXPECT_EQ(DefaultManager(), other.get());
  // A form made now is skinned by the new default manager.
  const TFresh lateAsMade{[] {
    auto f = std::make_unique<gui::TForm>(nullptr);
    f->SetCaption("Baru");
    f->SetBounds(900, 500, 260, 160);
    return f;
  }};
  std::unique_ptr<gui::TForm> late = lateAsMade.Make();
  TShowcase::ShowActivated(*late);
  EXPECT_NE(TShowcase::ProviderOf(late.get()), nullptr);
  s.ExpectAsFresh("form_under_second_manager", *late, lateAsMade);
  live.Change("first_manager_default_again", [&] { s.Manager().SetIsDefault(true); },
              [&] { return TitleOf(s.Main->Handle()); });
  s.ExpectAsFresh("form_made_under_second_manager_after_switch", *late, lateAsMade);
  late.reset();
  other.reset();
  skintest::TSkinHarness::Pump(60);
}

// Skin changes with the skinned menus: a popup opened after each still has the skin's frame.
TEST_F(ShowcaseChanges, PopupsAfterSkinChanges) {
  s.Manager().SetSkinnedPopups(true);
  HWND main = s.Main->Handle();
  RECT r;
  GetWindowRect(main, &r);
  for (const char* step : {"hue", "removed_and_applied"}) {
    SCOPED_TRACE(step);
    if (std::string(step) == "hue") {
      s.Manager().SetHueOffset(90);
    } else {
      s.Manager().SetActive(false);
      s.Manager().SetActive(true);
    }
    skintest::TSkinHarness::Pump(100);
    bool seen = false;
    static std::function<void(HWND)> look;
    look = [&](HWND popup) {
      seen = true;
      EXPECT_TRUE(IsWndSkinned(popup));
      s.Shot(std::string("popup_after_") + step, popup);
    };
    SetTimer(main, 0x5C03, 200, [](HWND w, UINT, UINT_PTR id, DWORD) {
      KillTimer(w, id);
      if (HWND popup = FindWindowW(L"#32768", nullptr); popup && IsWindowVisible(popup)) look(popup);
      EndMenu();
    });
    SendMessageW(main, WM_CONTEXTMENU, WPARAM(main), MAKELPARAM(r.left + 300, r.top + 200));
    EXPECT_TRUE(seen);
  }
}

// A dialog with a border window renamed: the border window's title follows.
TEST_F(ShowcaseChanges, DialogCaptionInItsBorderWindow) {
  s.Manager().SetExtendedBorders(true);
  HWND dlg = ShowModelessEveryChild();
  ASSERT_NE(dlg, nullptr);
  TLive live(s, GetDesktopWindow());
  RECT r;
  GetWindowRect(dlg, &r);
  live.Change("bordered_dialog_caption", [&] { SetWindowTextW(dlg, L"Semua Kontrol - Jemaat Kalvari"); },
              [&] { return RECT{r.left - 12, r.top - 40, r.right + 12, r.top + 30}; });
  ExpectDialogAsFresh(s, "bordered_dialog_caption", dlg);
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// A skinned dialog through the changes of the skin and the borders: after each it looks as
// the same dialog made fresh in the state the change ended in (its colours, its list's
// background, its frame shown by its own window again once the border window goes), and
// the list of windows the changes reach keeps no dialog that is gone.
TEST_F(ShowcaseChanges, ADialogThroughSkinAndBorderChanges) {
  TsSkinManager& m = s.Manager();
  ASSERT_TRUE(m.ExtendedBorders());
  // Over the main form's client area: the X server restacks a window only as it comes to
  // lie over all others, so a dialog under its own border window is not lifted there over
  // another form's border window (whose shadow shows black without composition), though
  // it lies over it for the system.
  HWND dlg = ShowModelessEveryChild(240, 160);
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(IsWndSkinned(dlg));
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"dialog_hue_shifted", [&] { m.SetHueOffset(120); }},
      {"dialog_hue_back", [&] { m.SetHueOffset(0); }},
      {"dialog_ext_borders_off", [&] { m.SetExtendedBorders(false); }},
      {"dialog_ext_borders_on", [&] { m.SetExtendedBorders(true); }},
  };
  // The windows the broadcasts reach are windows still: a dialog gone (each twin) leaves.
  const auto listedAlive = [] {
    for (const auto& w : HookedWindows()) {
      if (w) {
        EXPECT_TRUE(IsWindow(w->Window())) << "a destroyed window is still listed";
      }
    }
  };
  for (const auto& [name, change] : changes) {
    s.Step(name, dlg, change);
    ExpectDialogAsFresh(s, name, dlg);
    listedAlive();
  }
  DestroyWindow(dlg);
  listedAlive();
  skintest::TSkinHarness::Pump(60);
}

// The bordered form's provider before the form, and a title bar before and after its provider.
TEST_F(ShowcaseChanges, DestroyOrdersOfProvidersAndTitleBars) {
  TsSkinProvider* bordered = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(bordered, nullptr);
  ASSERT_TRUE(bordered->HasBorderWindow());
  delete bordered;
  skintest::TSkinHarness::Pump(60);
  s.Bordered.reset();
  skintest::TSkinHarness::Pump(60);

  FreeTitleBarsAndProviders(s);
}

}  // namespace
}  // namespace showcase
