// The showcase's forms rescaled: the manager's scale modes one after another, then the
// system's announcement of a new density twice. At each step the forms have the size and
// font of the step's density, their skin is the one drawn for it, no control keeps skin
// data of an earlier step, and the border window goes with its form.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include "Showcase.h"
#include "ShowcaseDialogs.h"
#include "ShowcaseScaleOracle.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acScaleThread.h"
#include "skin/hooks/acBtnWnd.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acSBWnd.h"
#include "skin/hooks/acScrollWnd.h"

namespace showcase {
namespace {

using namespace skin;

struct TFormSize {
  gui::TForm* Form;
  int Width96, Height96, Font96;
  bool Fits;  // small enough to keep its size on the screen at 200 %
};

// A form brought above the others, its activation left as it is.
void RaiseUnactivated(gui::TForm& f) {
  SetWindowPos(f.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  skintest::TSkinHarness::Pump(60);
}

class ShowcaseScaling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
    for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Bordered.get(), s.Tool.get()})
      sizes.push_back({f, f->ClientWidth(), f->ClientHeight(), f->Font().Height(), f != s.Main.get()});
  }

  // The titles at 100 %, in the frames the forms show now, before a scale changes: a
  // sizeable form's, a tool window's, and a title in a border window when the manager draws
  // them (those without a menu line below).
  void NoteTitles() {
    titles.clear();
    for (gui::TForm* f : {s.Second.get(), s.Bordered.get(), s.Tool.get()}) titles.push_back({f, TitleBandOf(*f)});
  }

  // Each title at Ppi is its title at 100 % grown, nothing of it outside its band.
  void ExpectTitlesAt(const std::string& step, int ppi) {
    for (auto& [form, atHundred] : titles) ExpectTitleBandScaled(step, *form, atHundred, ppi);
  }

  // Every form and control is at Ppi now. Sizes and fonts are their sizes at 96 scaled
  // once: not rounded again at every step, nor kept smaller after the screen held them.
  void ExpectAt(int ppi) {
    for (TFormSize& size : sizes) {
      SCOPED_TRACE(size.Form->Caption());
      if (size.Fits) {
        EXPECT_EQ(size.Form->ClientWidth(), ::MulDiv(size.Width96, ppi, 96));
        EXPECT_EQ(size.Form->ClientHeight(), ::MulDiv(size.Height96, ppi, 96));
      } else {
        // The system keeps a window within the screen; back at 96 it has its size again.
        EXPECT_LE(size.Form->ClientWidth(), ::MulDiv(size.Width96, ppi, 96));
        if (ppi == 96) {
          EXPECT_EQ(size.Form->ClientWidth(), size.Width96);
          EXPECT_EQ(size.Form->ClientHeight(), size.Height96);
        }
      }
      EXPECT_EQ(size.Form->Font().Height(), ::MulDiv(size.Font96, ppi, 96));
      TsSkinProvider* p = TShowcase::ProviderOf(size.Form);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->SkinData()->FPixelsPerInch, ppi);
      ASSERT_NE(p->SkinData()->GetScaledSkin(), nullptr);
      EXPECT_EQ(p->SkinData()->GetScaledSkin()->PPI, ppi) << "the form's skin is drawn for its density";
    }
    // The bordered form's border window, while the manager draws them, lies around it.
    TsSkinProvider* bordered = TShowcase::ProviderOf(s.Bordered.get());
    ASSERT_EQ(bordered->HasBorderWindow(), s.Manager().ExtendedBorders());
    if (bordered->HasBorderWindow()) {
      RECT form, border;
      GetWindowRect(s.Bordered->Handle(), &form);
      GetWindowRect(bordered->BorderWindowHandle(), &border);
      EXPECT_LE(border.left, form.left);
      EXPECT_LE(border.top, form.top);
      EXPECT_GE(border.right, form.right);
      EXPECT_GE(border.bottom, form.bottom);
    }
    // No control paints with skin data of another density, nor with data the manager let go.
    std::vector<const TacSkinData*> held;
    for (int i = 0; i < s.Manager().SkinDataCount(); ++i) held.push_back(s.Manager().SkinDataOfStep(i));
    int checked = 0;
    for (const TPlaced& placed : s.Placed) {
      auto* windowed = dynamic_cast<gui::TWinControl*>(placed.Control);
      if (!windowed || !windowed->HandleAllocated()) continue;
      TsCommonData* d = GetWindowSkinData(windowed->Handle());
      if (!d || !d->LiveScaledSkin()) continue;
      SCOPED_TRACE(std::string(placed.Control->ClassName()) + " on " + placed.Where);
      EXPECT_NE(std::find(held.begin(), held.end(), d->FScaledSkin), held.end());
      EXPECT_EQ(d->FScaledSkin->PPI, ppi);
      ++checked;
    }
    EXPECT_GT(checked, 0) << "some controls hold their skin data";
  }

  struct TScaleStep {
    TacScaleMode Mode;
    int PPI;
    bool OthersCompared;
  };
  // The scale modes in turn, each step's forms and controls at its density.
  void ThroughScaleModes(const std::vector<TScaleStep>& steps) {
    TsSkinManager& m = s.Manager();
    NoteTitles();
    for (const TScaleStep& step : steps) {
      SCOPED_TRACE("scale mode " + std::to_string(int(step.Mode)));
      // The custom density is the one set last: every other mode leaves its own there.
      if (step.Mode == TacScaleMode::smCustomPPI) m.Options.SetPixelsPerInch(step.PPI);
      const std::string name = "scale_mode_" + std::to_string(int(step.Mode)) + "_" + std::to_string(step.PPI);
      ExpectNoKeyColour(name, s.Step(name, s.Main->Handle(), [&] { m.Options.SetScaleMode(step.Mode); }));
      ExpectAt(step.PPI);
      ExpectTitlesAt(name, step.PPI);
      if (step.PPI == 192) s.Shot("bordered_at_192", GetDesktopWindow());
      if (step.OthersCompared) ExpectOtherFormsAsFresh("scale_mode_" + std::to_string(int(step.Mode)));
    }
    // Each change applies the skin again: every form takes the manager's extended borders.
    s.ExpectSkinnedAsRules();
  }

  // The second, tool and bordered forms as made fresh, each raised first: what the grown
  // main form covers would be compared with nothing.
  void ExpectOtherFormsAsFresh(const std::string& step) {
    for (auto [f, name] : {std::pair{s.Second.get(), "second"}, {s.Tool.get(), "tool"}, {s.Bordered.get(), "bordered"}}) {
      RaiseUnactivated(*f);
      ExpectCaptionsWhole(step + "_" + name, *f, s.Shot(step + "_" + name + "_screen", GetDesktopWindow()));
      s.ExpectAsFresh(step + "_" + name, *f);
    }
  }
  TShowcase s;
  std::vector<TFormSize> sizes;
  std::vector<std::pair<gui::TForm*, TTitleBand>> titles;
};

TEST_F(ShowcaseScaling, EveryScaleModeRescalesTheFormsTheirControlsAndTheirSkin) {
  // The main form is compared at each mode with the controls' own cases; the others at the
  // largest scale here, at 125 and 150 % below.
  ThroughScaleModes({{TacScaleMode::sm125, 120, false},
                     {TacScaleMode::sm150, 144, false},
                     {TacScaleMode::sm200, 192, true},
                     {TacScaleMode::smAuto, 96, false}});
}

// The rest of the modes, from a fresh showcase at the screen's 96 PPI (the density the
// modes above end at): the others compared at a custom density and back at 100 %.
TEST_F(ShowcaseScaling, EveryOtherScaleModeRescalesTheFormsTheirControlsAndTheirSkin) {
  ThroughScaleModes({{TacScaleMode::smCustomPPI, 168, true},
                     {TacScaleMode::smOldMode, 96, false},
                     {TacScaleMode::sm150, 144, false},
                     {TacScaleMode::sm100, 96, true},
                     {TacScaleMode::smVCL, 96, false}});
}

class ShowcaseScalingInEachFrame : public TInEachFrameOf<ShowcaseScaling> {};
SHOWCASE_IN_EACH_FRAME(ShowcaseScalingInEachFrame);

// The second, tool and bordered forms, in their border windows and in their own frames, at
// each scale step, at 120 pixels an inch and back at 100 %: each looks as made so (two
// tests, each well inside the test time limit).
TEST_P(ShowcaseScalingInEachFrame, TheOtherFormsAt125And150PercentLookAsMadeSo) {
  NoteTitles();
  for (auto [mode, ppi] : {std::pair{TacScaleMode::sm125, 120}, {TacScaleMode::sm150, 144}}) {
    const std::string name = "scale_mode_" + std::to_string(int(mode));
    s.Step(name, s.Main->Handle(), [&] { s.Manager().Options.SetScaleMode(mode); });
    ExpectTitlesAt(name, ppi);
    ExpectOtherFormsAsFresh(name);
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

TEST_P(ShowcaseScalingInEachFrame, TheOtherFormsAt200PercentAt120PixelsAnInchAndBack) {
  TsSkinManager& m = s.Manager();
  NoteTitles();
  s.Step("scale_mode_200", s.Main->Handle(), [&] { m.Options.SetScaleMode(TacScaleMode::sm200); });
  ExpectTitlesAt("scale_mode_200", 192);
  ExpectOtherFormsAsFresh("scale_mode_200");
  m.Options.SetPixelsPerInch(120);
  s.Step("at_120_ppi", s.Main->Handle(), [&] { m.Options.SetScaleMode(TacScaleMode::smCustomPPI); });
  ExpectTitlesAt("at_120_ppi", 120);
  ExpectOtherFormsAsFresh("at_120_ppi");
  s.Step("back_at_100", s.Main->Handle(), [&] { m.Options.SetScaleMode(TacScaleMode::sm100); });
  ExpectTitlesAt("back_at_100", 96);
  ExpectOtherFormsAsFresh("back_at_100");
}

// Grown by the scale past the screen, a form moves onto the work area, never above it: the
// user reaches the caption to move it. Its window's top and left edges, and the first row of
// its title band (its border window's, when it has one), at each scale step up and back lie
// within the work area, and a form that fits there lies all on it. Back at 100 %, each form
// lies where it lay first.
TEST_P(ShowcaseScalingInEachFrame, EachFormsTitleStaysOnTheWorkAreaAtEveryScaleStep) {
  TsSkinManager& m = s.Manager();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  std::vector<std::pair<gui::TForm*, RECT>> first;
  for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Bordered.get(), s.Tool.get()}) {
    RECT r;
    GetWindowRect(f->Handle(), &r);
    first.push_back({f, r});
  }
  for (auto [mode, ppi] : {std::pair{TacScaleMode::sm125, 120},
                           {TacScaleMode::sm150, 144},
                           {TacScaleMode::sm200, 192},
                           {TacScaleMode::sm150, 144},
                           {TacScaleMode::sm100, 96}}) {
    SCOPED_TRACE("at " + std::to_string(ppi) + " PPI");
    s.Step("on_work_area_at_" + std::to_string(ppi), GetDesktopWindow(), [&] { m.Options.SetScaleMode(mode); });
    for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Bordered.get(), s.Tool.get()}) {
      SCOPED_TRACE(f->Caption());
      ASSERT_EQ(f->PixelsPerInch(), ppi);
      RECT r;
      GetWindowRect(f->Handle(), &r);
      EXPECT_GE(r.left, work.left);
      EXPECT_GE(r.top, work.top);
      TsSkinProvider* p = TShowcase::ProviderOf(f);
      RECT frame = r;
      if (p->HasBorderWindow()) GetWindowRect(p->BorderWindowHandle(), &frame);
      const TTitleBand band = TitleBandOf(*f);
      ASSERT_GT(band.Bottom, band.Top);
      const int first = frame.top + band.Top;
      EXPECT_GE(first, work.top) << "the title band's first row lies above the work area";
      EXPECT_LT(first, work.bottom) << "the title band's first row lies below the work area";
      // Where the form fits, from its title (its border window's left edge) on, it lies
      // all on the work area.
      if (r.bottom - first <= work.bottom - work.top) EXPECT_LE(r.bottom, work.bottom);
      if (r.right - frame.left <= work.right - work.left) EXPECT_LE(r.right, work.right);
    }
  }
  for (auto& [f, was] : first) {
    SCOPED_TRACE(f->Caption());
    RECT r;
    GetWindowRect(f->Handle(), &r);
    EXPECT_EQ(r.left, was.left) << "back at 100 % the form returns where it lay";
    EXPECT_EQ(r.top, was.top) << "back at 100 % the form returns where it lay";
  }
}

// A form near the work area's bottom-right corner, grown to 200 % and moved onto the area,
// scaled back to 100 % lies where it lay: by the manager's scale, and by the system's new
// density (its picture grows and shrinks around its centre). Scaled back part of the way
// first, to 150 %, it lies where one scale from its place to 150 % puts it, then back at
// 100 % where it lay. Moved by the user meanwhile, it stays where the user put it.
TEST_P(ShowcaseScalingInEachFrame, AFormTheGrowthMovedReturnsToItsPlaceUnlessTheUserMovedIt) {
  TsSkinManager& m = s.Manager();
  gui::TForm& f = *s.Second;
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  auto systemsDensity = [&](int ppi) {
    TMonitorAt monitor(ppi);
    RECT suggested;
    GetWindowRect(f.Handle(), &suggested);
    SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LPARAM(&suggested));
    for (int i = 0; i < 200 && p->ScaleThread && !p->ScaleThread->Terminated(); ++i) skintest::TSkinHarness::Pump(10);
    ASSERT_TRUE(!p->ScaleThread || p->ScaleThread->Terminated()) << "the scale animation ends";
  };
  auto managers = [&](int ppi) {
    m.Options.SetScaleMode(ppi == 192 ? TacScaleMode::sm200 : ppi == 144 ? TacScaleMode::sm150 : TacScaleMode::sm100);
    skintest::TSkinHarness::Pump(120);
  };
  auto corner = [&] {
    RECT r;
    GetWindowRect(f.Handle(), &r);
    return POINT{r.left, r.top};
  };
  struct Case {
    const char* Name;
    bool Systems, UserMoves, Through150;
  };
  // The system's first: the manager's modes other than its own leave the animation out.
  for (const Case& c : {Case{"system's density", true, false, false},
                        Case{"system's density, through 150 %", true, false, true},
                        Case{"manager's scale", false, false, false},
                        Case{"manager's scale, moved by the user", false, true, false},
                        Case{"manager's scale, through 150 %", false, false, true},
                        Case{"manager's scale, through 150 %, moved by the user", false, true, true}}) {
    SCOPED_TRACE(c.Name);
    const auto scale = [&](int ppi) {
      c.Systems ? systemsDensity(ppi) : managers(ppi);
      ASSERT_EQ(f.PixelsPerInch(), ppi);
    };
    ASSERT_EQ(f.PixelsPerInch(), 96);
    RECT r;
    GetWindowRect(f.Handle(), &r);
    const POINT home{work.right - (r.right - r.left) - 8, work.bottom - (r.bottom - r.top) - 8};
    SetWindowPos(f.Handle(), nullptr, home.x, home.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    skintest::TSkinHarness::Pump(60);
    // Where one scale from the form's place to 150 % puts it.
    POINT straight{};
    if (c.Through150) {
      scale(144);
      straight = corner();
      scale(96);
      ASSERT_EQ(corner().x, home.x);
      ASSERT_EQ(corner().y, home.y);
    }
    scale(192);
    GetWindowRect(f.Handle(), &r);
    ASSERT_LE(r.right, work.right) << "the grown form moved onto the work area";
    POINT expected = home;
    if (c.UserMoves) {
      expected = {r.left - 30, r.top - 20};
      SetWindowPos(f.Handle(), nullptr, expected.x, expected.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      skintest::TSkinHarness::Pump(60);
    }
    if (c.Through150) {
      ASSERT_TRUE(straight.x != r.left || straight.y != r.top) << "one scale to 150 % puts the form elsewhere";
      scale(144);
      const POINT at150 = corner(), want = c.UserMoves ? expected : straight;
      EXPECT_EQ(at150.x, want.x) << "at 150 %";
      EXPECT_EQ(at150.y, want.y) << "at 150 %";
    }
    scale(96);
    EXPECT_EQ(corner().x, expected.x);
    EXPECT_EQ(corner().y, expected.y);
  }
}

// A form whose provider does not scale it (no scale animation) is left as it is at a custom
// density too, as in every other mode, while the other forms take the new density. Its
// picture shows it: its controls and text stay at their size, where a form made so with a
// provider that scales it shows them grown.
TEST_F(ShowcaseScaling, AFormItsProviderDoesNotScaleKeepsItsSizeAtACustomDensity) {
  TsSkinManager& m = s.Manager();
  gui::TForm& still = *s.Second;
  TShowcase::ProviderOf(&still)->ScaleAnimation = false;
  // The main form, grown, would lie over the still form: what the picture shows is the
  // still form's own.
  s.Main->Hide();
  const int width = still.ClientWidth(), height = still.ClientHeight(), font = still.Font().Height();
  const int ppi = still.PixelsPerInch();
  m.Options.SetPixelsPerInch(120);
  s.Step("custom_density_still_form", still.Handle(), [&] { m.Options.SetScaleMode(TacScaleMode::smCustomPPI); });
  EXPECT_EQ(still.ClientWidth(), width);
  EXPECT_EQ(still.ClientHeight(), height);
  EXPECT_EQ(still.Font().Height(), font);
  EXPECT_EQ(still.PixelsPerInch(), ppi);
  RaiseUnactivated(still);
  s.ExpectAsFresh("custom_density_still_form", still);
  const TFormSize& other = sizes[2];
  ASSERT_EQ(other.Form, s.Bordered.get());
  EXPECT_EQ(other.Form->ClientWidth(), ::MulDiv(other.Width96, 120, 96)) << "the other forms take the density";
  EXPECT_EQ(other.Form->Font().Height(), ::MulDiv(other.Font96, 120, 96));
  m.Options.SetScaleMode(TacScaleMode::sm100);
  EXPECT_EQ(still.ClientWidth(), width);
}

// A form made fresh on a monitor of Ppi: built as the program builds it at 96, it takes
// the monitor's density before its window is made, as a form made on that monitor does.
TFresh MadeAt(int ppi) {
  return {{}, [ppi](gui::TForm& f) { f.ChangeScale(ppi, f.PixelsPerInch()); }, {}};
}

TEST_P(ShowcaseScalingInEachFrame, TheSystemsNewDensityGrowsTheFormWithItsSkinAndShrinksItBack) {
  TMonitorAt monitor(96);
  for (int next : {144, 120, 96}) {
    SCOPED_TRACE(next);
    monitor.Set(next);
    for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Tool.get(), s.Bordered.get()}) {
      RECT suggested;
      GetWindowRect(f->Handle(), &suggested);
      SendMessageW(f->Handle(), WM_DPICHANGED, MAKEWPARAM(next, next), LPARAM(&suggested));
      // The grown image arrives, then the form shows again at its new size.
      TsSkinProvider* p = TShowcase::ProviderOf(f);
      for (int i = 0; i < 200 && p->ScaleThread && !p->ScaleThread->Terminated(); ++i)
        skintest::TSkinHarness::Pump(10);
      EXPECT_TRUE(!p->ScaleThread || p->ScaleThread->Terminated()) << "the scale animation ends";
      EXPECT_EQ(GetWindowLongPtrW(f->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0) << "the form shows itself again";
    }
    s.ExpectBorderWindowsOnTheirForms("dpi_" + std::to_string(next));
    s.ExpectScreenShowsEachForm("dpi_" + std::to_string(next));
    s.Step("dpi_" + std::to_string(next), s.Main->Handle(), [] {});
    s.Shot("bordered_dpi_" + std::to_string(next), GetDesktopWindow());
    ExpectAt(next);
    // Grown and shrunk around its centre, each form stays on the screen's work area.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Bordered.get(), s.Tool.get()}) {
      SCOPED_TRACE(f->Caption());
      RECT r;
      GetWindowRect(f->Handle(), &r);
      EXPECT_GE(r.left, work.left);
      EXPECT_GE(r.top, work.top);
      if (r.right - r.left <= work.right - work.left) {
        EXPECT_LE(r.right, work.right);
      }
      if (r.bottom - r.top <= work.bottom - work.top) {
        EXPECT_LE(r.bottom, work.bottom);
      }
      // Shown and shot, the form keeps its place among the others.
      EXPECT_EQ(GetWindowLongPtrW(f->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    }
    for (auto [f, name] : {std::pair{s.Main.get(), "main"}, {s.Second.get(), "second"}, {s.Tool.get(), "tool"},
                           {s.Bordered.get(), "bordered"}})
      s.ExpectAsFresh("dpi_" + std::to_string(next) + "_" + name, *f, MadeAt(next));
  }
}

// A skinned native dialog told of the system's new density and of the old one again
// looks as the same dialog made there: its title font, its children's glyphs, the size
// grip and the scroll arrows drawn at the new density. It measures the system's frame as
// the forms do, at the density the system draws its frame at: the monitor's new density
// leaves that alone for a program not aware of each monitor's, so its answers stay those
// it gave at 96, and a dialog made there answers so too.
TEST_F(ShowcaseScaling, ASkinnedDialogAtTheSystemsNewDensityLooksAsOneMadeThere) {
  TMonitorAt monitor(96);
  HWND dlg = ShowModelessEveryChild(640, 80);
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(IsWndSkinned(dlg));
  auto frameOf = [](HWND w, int kind) {
    return SendMessageW(w, SM_ALPHACMD, MakeSkinCommand(AC_GETBORDERWIDTH), kind);
  };
  const LRESULT sizeable = frameOf(dlg, 1), fixed = frameOf(dlg, 2);
  for (int next : {144, 96}) {
    SCOPED_TRACE(next);
    monitor.Set(next);
    // Active and on top, as the fresh one will be (the last one's end activated a form).
    SetForegroundWindow(dlg);
    skintest::TSkinHarness::Pump(60);
    RECT suggested;
    GetWindowRect(dlg, &suggested);
    s.Step("dialog_dpi_" + std::to_string(next), dlg,
           [&] { SendMessageW(dlg, WM_DPICHANGED, MAKEWPARAM(next, next), LPARAM(&suggested)); });
    EXPECT_EQ(frameOf(dlg, 1), sizeable) << "a sizeable frame, measured at the monitor's density";
    EXPECT_EQ(frameOf(dlg, 2), fixed) << "a fixed frame, measured at the monitor's density";
    HWND fresh = nullptr;
    s.ExpectLooksAs("dialog_dpi_" + std::to_string(next), dlg, [&] {
      fresh = ShowModelessEveryChild(suggested.left, suggested.top);
      return fresh;
    });
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(frameOf(fresh, 1), sizeable) << "the dialog made there";
    DestroyWindow(fresh);
    skintest::TSkinHarness::Pump(60);
  }
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// What a user sees of one of a dialog's children: its rectangle in the dialog's client,
// its font's height, and the box of its dark (text) pixels in the dialog's shot, in the
// child's own coordinates (empty when it shows none).
struct TChildLook {
  RECT Rect{};
  int FontHeight = 0;
  RECT Ink{};
};

std::map<int, TChildLook> ChildLooks(HWND dlg, gui::TBitmap& shot) {
  std::map<int, TChildLook> looks;
  HDC dc = shot.Canvas().Handle();
  for (HWND c = GetTopWindow(dlg); c; c = GetWindow(c, GW_HWNDNEXT)) {
    TChildLook& look = looks[GetDlgCtrlID(c)];
    GetWindowRect(c, &look.Rect);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&look.Rect), 2);
    LOGFONTW lf{};
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)); font && GetObjectW(font, sizeof lf, &lf))
      look.FontHeight = std::abs(lf.lfHeight);
    const RECT at = PlaceIn(dlg, c);
    RECT ink{INT_MAX, INT_MAX, -1, -1};
    for (int y = at.top; y < at.bottom; ++y)
      for (int x = at.left; x < at.right; ++x)
        if (const COLORREF p = GetPixel(dc, x, y); GetRValue(p) + GetGValue(p) + GetBValue(p) < 240)
          ink = {std::min<LONG>(ink.left, x - at.left), std::min<LONG>(ink.top, y - at.top),
                 std::max<LONG>(ink.right, x - at.left + 1), std::max<LONG>(ink.bottom, y - at.top + 1)};
    if (ink.right > 0) look.Ink = ink;
  }
  return looks;
}

// The dialog's children as the same dialog at 100 % (Base) has them, grown by Ppi / 96:
// each rectangle within a pixel (but for the sizes a control sets itself), each font grown
// alike, the client large enough to hold them, and each caption whole and grown with them.
void ExpectChildrenScaled(const std::string& step, HWND dlg, gui::TBitmap& shot,
                          const std::map<int, TChildLook>& base, const RECT& baseClient, int ppi) {
  SCOPED_TRACE(step);
  auto scaledAs = [&](LONG got, LONG at100, int slack) { return std::abs(got - ::MulDiv(at100, ppi, 96)) <= slack; };
  RECT client{};
  GetClientRect(dlg, &client);
  EXPECT_TRUE(scaledAs(client.right, baseClient.right, 1) && scaledAs(client.bottom, baseClient.bottom, 1))
      << "the client is " << client.right << " x " << client.bottom;
  const std::map<int, TChildLook> now = ChildLooks(dlg, shot);
  for (const auto& [id, was] : base) {
    SCOPED_TRACE("child " + std::to_string(id));
    ASSERT_EQ(now.count(id), 1u);
    const TChildLook& is = now.at(id);
    // A combo box's closed height is its font's; a list box shows whole rows, less than a
    // row short of the height it is given; an icon static has its icon's size.
    const LONG width = is.Rect.right - is.Rect.left, height = is.Rect.bottom - is.Rect.top;
    bool size = scaledAs(is.Rect.right, was.Rect.right, 1) && scaledAs(is.Rect.bottom, was.Rect.bottom, 1);
    if (id == 108 || id == 109) {
      size = width == was.Rect.right - was.Rect.left && height == was.Rect.bottom - was.Rect.top;
    } else if (id == 112 || id == 113) {
      size = scaledAs(is.Rect.right, was.Rect.right, 1);
    } else if (id == 114) {
      const LONG shortOf = ::MulDiv(was.Rect.bottom, ppi, 96) - is.Rect.bottom;
      size = scaledAs(is.Rect.right, was.Rect.right, 1) && shortOf >= -1 &&
             shortOf < SendDlgItemMessageW(dlg, 114, LB_GETITEMHEIGHT, 0, 0);
    }
    EXPECT_TRUE(scaledAs(is.Rect.left, was.Rect.left, 1) && scaledAs(is.Rect.top, was.Rect.top, 1) && size)
        << "at (" << is.Rect.left << ", " << is.Rect.top << ") - (" << is.Rect.right << ", " << is.Rect.bottom
        << "), at 100 % (" << was.Rect.left << ", " << was.Rect.top << ") - (" << was.Rect.right << ", "
        << was.Rect.bottom << ")";
    if (was.FontHeight) {
      EXPECT_TRUE(scaledAs(is.FontHeight, was.FontHeight, 1)) << "font height " << is.FontHeight;
    }
  }
  // The captions of the two buttons and of the text: whole (inside their control, none of
  // them cut at its edge) and as much larger as the scale.
  for (int id : {IDOK, IDCANCEL, 107}) {
    SCOPED_TRACE("caption of " + std::to_string(id));
    const TChildLook &was = base.at(id), &is = now.at(id);
    ASSERT_GT(was.Ink.right, 0);
    ASSERT_GT(is.Ink.right, 0) << "the caption shows";
    EXPECT_TRUE(scaledAs(is.Ink.bottom - is.Ink.top, was.Ink.bottom - was.Ink.top, 2) &&
                scaledAs(is.Ink.right - is.Ink.left, was.Ink.right - was.Ink.left, 3))
        << "the caption's ink is " << is.Ink.right - is.Ink.left << " x " << is.Ink.bottom - is.Ink.top
        << ", at 100 % " << was.Ink.right - was.Ink.left << " x " << was.Ink.bottom - was.Ink.top;
    EXPECT_GT(is.Ink.top, 0);
    EXPECT_LT(is.Ink.bottom, is.Rect.bottom - is.Rect.top);
  }
}

// The dialog of every child class at 150 %, through each way a scale comes: the manager's
// scale option (a dialog opened then is laid out so too) and the system's new density.
// Its children stand and read as the same dialog's at 100 % grown by half; back at 100 %
// they are where they were, in their own fonts.
TEST_F(ShowcaseScaling, ADialogsChildrenGrowWithTheScaleAndReturn) {
  TMonitorAt monitor(96);
  auto density = [&monitor](HWND dlg, int ppi) {
    monitor.Set(ppi);
    RECT suggested;
    GetWindowRect(dlg, &suggested);
    SendMessageW(dlg, WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LPARAM(&suggested));
  };
  struct TPath {
    const char* Name;
    std::function<void(HWND)> To150, Back;
  };
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  const std::vector<TPath> paths = {
      {"scale_option", [&](HWND) { s.Manager().Options.SetScaleMode(TacScaleMode::sm150); },
       [&](HWND) { s.Manager().Options.SetScaleMode(start); }},
      {"system_density", [&](HWND dlg) { density(dlg, 144); }, [&](HWND dlg) { density(dlg, 96); }},
  };
  for (const TPath& path : paths) {
    SCOPED_TRACE(path.Name);
    const std::string name = std::string("dialog_children_") + path.Name;
    HWND dlg = ShowModelessEveryChild(40, 40);
    ASSERT_NE(dlg, nullptr);
    RECT baseClient{};
    GetClientRect(dlg, &baseClient);
    const std::map<int, TChildLook> base = ChildLooks(dlg, s.Shot(name + "_at_100", dlg));
    gui::TBitmap& grown = s.Step(name + "_at_150", dlg, [&] { path.To150(dlg); });
    ExpectChildrenScaled(name + "_at_150", dlg, grown, base, baseClient, 144);
    if (std::string(path.Name) == "scale_option") {
      HWND opened = ShowModelessEveryChild(40, 40);
      ASSERT_NE(opened, nullptr);
      ExpectChildrenScaled(name + "_opened_at_150", opened, s.Shot(name + "_opened_at_150", opened), base,
                           baseClient, 144);
      DestroyWindow(opened);
    }
    gui::TBitmap& back = s.Step(name + "_back_at_100", dlg, [&] { path.Back(dlg); });
    ExpectChildrenScaled(name + "_back_at_100", dlg, back, base, baseClient, 96);
    DestroyWindow(dlg);
    skintest::TSkinHarness::Pump(60);
  }
}

// The dialog's own icon in two images of their own colours, opaque to their edges: the
// small one and the large one, so that a shot tells which is drawn and how large.
constexpr COLORREF kSmallIconColour = RGB(0, 170, 0), kLargeIconColour = RGB(255, 150, 0);

HICON SolidIcon(int side, COLORREF colour) {
  const uint32_t pixel =
      0xFF000000u | uint32_t(GetRValue(colour)) << 16 | uint32_t(GetGValue(colour)) << 8 | GetBValue(colour);
  const std::vector<uint32_t> bgra(size_t(side) * size_t(side), pixel);
  const std::vector<uint8_t> mask(size_t((side + 15) / 16 * 2) * size_t(side), 0);
  ICONINFO info{TRUE, 0, 0, CreateBitmap(side, side, 1, 1, mask.data()), CreateBitmap(side, side, 1, 32, bgra.data())};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return icon;
}

// The dialog of every child class with an icon of its own, small and large.
INT_PTR CALLBACK EveryChildIconedProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    static const HICON smallImage = SolidIcon(16, kSmallIconColour), largeImage = SolidIcon(32, kLargeIconColour);
    SendMessageW(w, WM_SETICON, ICON_SMALL, LPARAM(smallImage));
    SendMessageW(w, WM_SETICON, ICON_BIG, LPARAM(largeImage));
  }
  return EveryChildProc(w, m, wp, lp);
}

// The frame settings a dialog test changes, given back when it ends (after a failed check
// too): the border window, off while it runs, and the scale mode it found.
struct TDialogFrameSettings {
  explicit TDialogFrameSettings(TsSkinManager& manager)
      : Manager(manager), Bordered(manager.ExtendedBorders()), Start(manager.Options.ScaleMode()) {
    Manager.SetExtendedBorders(false);
  }
  ~TDialogFrameSettings() {
    Manager.Options.SetScaleMode(Start);
    Manager.SetExtendedBorders(Bordered);
  }
  TsSkinManager& Manager;
  const bool Bordered;
  const TacScaleMode Start;
};

// What a user sees of a skinned dialog's title: the band above the client area (the
// window's top to the client's, in screen rows), the window's and the client's sizes, the
// title buttons where the dialog drew them, the box of the icon's pixels (either image's)
// left of the buttons and the box of the caption's ink between the icon and the buttons,
// all in the window's shot.
struct TDialogTitle {
  int Band = 0, Frame = 0;
  SIZE Window{}, Client{};
  std::vector<RECT> Buttons;
  std::vector<int> Hits;  // each button's hit code
  RECT Icon{};
  int SmallIconPixels = 0, LargeIconPixels = 0;
  RECT Ink{};
};

TDialogTitle DialogTitleOf(HWND dlg, gui::TBitmap& shot) {
  TDialogTitle t;
  RECT wr{}, cr{};
  GetWindowRect(dlg, &wr);
  GetClientRect(dlg, &cr);
  POINT origin{0, 0};
  ClientToScreen(dlg, &origin);
  t.Band = origin.y - wr.top;
  t.Frame = origin.x - wr.left;
  t.Window = {wr.right - wr.left, wr.bottom - wr.top};
  t.Client = {cr.right, cr.bottom};
  TacProvider* p = FindProvider(dlg);
  TacDialogWnd* hook = p ? p->DialogHook.get() : nullptr;
  if (!hook) return t;
  LONG buttonsLeft = t.Window.cx - t.Frame;
  for (const TacTitleButtonData* b : {&hook->CloseBtn, &hook->MaxBtn, &hook->MinBtn, &hook->HelpBtn})
    if (b->Rect.Right > b->Rect.Left && b->Rect.Bottom > b->Rect.Top) {
      t.Buttons.push_back(RECT{b->Rect.Left, b->Rect.Top, b->Rect.Right, b->Rect.Bottom});
      t.Hits.push_back(b->HitCode);
      buttonsLeft = std::min<LONG>(buttonsLeft, b->Rect.Left);
    }
  HDC dc = shot.Canvas().Handle();
  auto alike = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b)) <= 24;
  };
  RECT icon{LONG_MAX, LONG_MAX, -1, -1};
  for (int y = 0; y < std::min<int>(t.Band, shot.Height()); ++y)
    for (int x = 0; x < std::min<int>(buttonsLeft, shot.Width()); ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      const bool ofSmall = alike(c, kSmallIconColour), ofLarge = alike(c, kLargeIconColour);
      if (!ofSmall && !ofLarge) continue;
      t.SmallIconPixels += ofSmall, t.LargeIconPixels += ofLarge;
      icon = {std::min<LONG>(icon.left, x), std::min<LONG>(icon.top, y), std::max<LONG>(icon.right, x + 1),
              std::max<LONG>(icon.bottom, y + 1)};
    }
  if (icon.right > icon.left) t.Icon = icon;
  // Below the frame's top edge, down to the client area (the ink of a caption hanging over
  // the band's bottom is cut there, and so found short).
  t.Ink = CaptionInkBox(shot, {std::max<LONG>(t.Frame + 1, t.Icon.right + 1), t.Frame, buttonsLeft - 2, t.Band});
  return t;
}

// The dialog's title at Ppi as a user expects it from the same dialog at 100 %: the band
// that much taller (within 2 px) and the client area as the dialog's children have it
// (grown alike, never less by the band), the icon grown alike from its large image and
// inside the band, the caption's ink grown alike and whole inside the band, each title
// button grown alike and inside the band; the band is the caption's for the mouse and each
// button is hit where it is drawn.
void ExpectDialogTitleScaled(const std::string& step, HWND dlg, gui::TBitmap& shot, const TDialogTitle& base,
                             int ppi) {
  SCOPED_TRACE(step);
  const TDialogTitle now = DialogTitleOf(dlg, shot);
  auto grown = [&](int at100) { return ::MulDiv(at100, ppi, 96); };
  EXPECT_NEAR(now.Band, grown(base.Band), 2) << "the title band, " << base.Band << " px at 100 %";
  EXPECT_NEAR(now.Client.cx, grown(base.Client.cx), 1);
  EXPECT_NEAR(now.Client.cy, grown(base.Client.cy), 1) << "the client's height, " << base.Client.cy << " at 100 %";
  ASSERT_GT(now.Icon.right, now.Icon.left) << "the icon shows";
  EXPECT_NEAR(now.Icon.right - now.Icon.left, grown(base.Icon.right - base.Icon.left), 2)
      << "the icon's width, " << base.Icon.right - base.Icon.left << " at 100 %";
  EXPECT_NEAR(now.Icon.bottom - now.Icon.top, grown(base.Icon.bottom - base.Icon.top), 2)
      << "the icon's height, " << base.Icon.bottom - base.Icon.top << " at 100 %";
  EXPECT_TRUE(now.Icon.top >= 0 && now.Icon.bottom <= now.Band)
      << "the icon at rows " << now.Icon.top << " to " << now.Icon.bottom << ", the band's 0 to " << now.Band;
  EXPECT_TRUE(now.SmallIconPixels == 0 && now.LargeIconPixels > 0)
      << "the large image drawn (" << now.LargeIconPixels << " px), not the small one grown (" << now.SmallIconPixels
      << " px)";
  ASSERT_GT(now.Ink.right, now.Ink.left) << "the caption shows";
  EXPECT_NEAR(now.Ink.bottom - now.Ink.top, grown(base.Ink.bottom - base.Ink.top), 2)
      << "the caption's ink rows " << now.Ink.top << " to " << now.Ink.bottom << ", at 100 % " << base.Ink.top
      << " to " << base.Ink.bottom;
  EXPECT_NEAR(now.Ink.top, grown(base.Ink.top), 2) << "the caption's ink starts as far down the band as at 100 %";
  EXPECT_TRUE(now.Ink.top > now.Frame && now.Ink.bottom < now.Band)
      << "the caption's ink at rows " << now.Ink.top << " to " << now.Ink.bottom << ", the band's " << now.Frame
      << " to " << now.Band;
  ASSERT_EQ(now.Buttons.size(), base.Buttons.size());
  RECT wr{};
  GetWindowRect(dlg, &wr);
  for (size_t i = 0; i < now.Buttons.size(); ++i) {
    const RECT &b = now.Buttons[i], &b100 = base.Buttons[i];
    EXPECT_NEAR(b.bottom - b.top, grown(b100.bottom - b100.top), 2) << "a title button's height";
    EXPECT_TRUE(b.top >= 0 && b.bottom <= now.Band)
        << "a title button at rows " << b.top << " to " << b.bottom << ", the band's 0 to " << now.Band;
    // Nothing of the button (its glyph's colour at its middle) shows on the client below.
    HDC dc = shot.Canvas().Handle();
    const COLORREF glyph = GetPixel(dc, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    int below = 0;
    for (int y = now.Band; y < std::min<int>(now.Band + 12, shot.Height()); ++y)
      for (int x = b.left; x < b.right; ++x) below += GetPixel(dc, x, y) == glyph;
    EXPECT_EQ(below, 0) << "pixels of the button's colour in the 12 client rows below it";
    const POINT centre{wr.left + (b.left + b.right) / 2, wr.top + (b.top + b.bottom) / 2};
    EXPECT_EQ(SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), now.Hits[i])
        << "the button's middle hits the button";
  }
  // The band's last row, left of the buttons: below the system's own caption at any scale.
  const LONG left = now.Buttons.empty() ? wr.right - now.Frame - 8 : wr.left + now.Buttons.back().left - 6;
  EXPECT_EQ(SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(left, wr.top + now.Band - 1)), HTCAPTION)
      << "the band's last row drags the dialog";
}

// The dialog of every child class, with an icon of its own, in the skin's own frame at 150
// and 200 %, through the manager's scale option (a dialog opened then too) and the system's
// new density: its title band grows with the scale as a form's does, icon, caption and
// buttons whole in it, the client area as its children need it; back at 100 % band and
// window have their sizes again. Turning the skin's frame off and on takes the band back to the system's and grows
// it again, the client area keeping its size.
TEST_F(ShowcaseScaling, ADialogsTitleBandGrowsWithTheScaleAndReturns) {
  TMonitorAt monitor(96);
  const TDialogFrameSettings kept(s.Manager());
  auto density = [&monitor](HWND dlg, int ppi) {
    monitor.Set(ppi);
    RECT suggested;
    GetWindowRect(dlg, &suggested);
    SendMessageW(dlg, WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LPARAM(&suggested));
  };
  auto mode = [](int ppi) { return ppi == 144 ? TacScaleMode::sm150 : ppi == 192 ? TacScaleMode::sm200 : TacScaleMode::sm100; };
  struct TPath {
    const char* Name;
    std::function<void(HWND, int)> To;
    bool Opened;  // a dialog opened at the scale is checked too
  };
  const std::vector<TPath> paths = {
      {"scale_option", [&](HWND, int ppi) { s.Manager().Options.SetScaleMode(ppi == 96 ? kept.Start : mode(ppi)); }, true},
      {"system_density", [&](HWND dlg, int ppi) { density(dlg, ppi); }, false},
  };
  for (const TPath& path : paths) {
    SCOPED_TRACE(path.Name);
    const std::string name = std::string("dialog_title_") + path.Name;
    HWND dlg = ShowModelessEveryChild(40, 40, nullptr, &EveryChildIconedProc);
    ASSERT_NE(dlg, nullptr);
    const TDialogTitle base = DialogTitleOf(dlg, s.Shot(name + "_at_100", dlg));
    ASSERT_GT(base.Band, base.Frame);
    ASSERT_TRUE(base.Icon.right > base.Icon.left && base.SmallIconPixels > 0) << "the small icon shows at 100 %";
    ASSERT_GT(base.Ink.right, base.Ink.left) << "the caption shows at 100 %";
    ASSERT_FALSE(base.Buttons.empty());
    for (int ppi : {144, 192}) {
      const std::string at = name + "_at_" + std::to_string(ppi * 100 / 96);
      ExpectDialogTitleScaled(at, dlg, s.Step(at, dlg, [&] { path.To(dlg, ppi); }), base, ppi);
      if (path.Opened) {
        HWND opened = ShowModelessEveryChild(40, 40, nullptr, &EveryChildIconedProc);
        ASSERT_NE(opened, nullptr);
        ExpectDialogTitleScaled(at + "_opened", opened, s.Shot(at + "_opened", opened), base, ppi);
        DestroyWindow(opened);
        skintest::TSkinHarness::Pump(60);
      }
    }
    if (std::string(path.Name) == "scale_option") {
      // The skin's frame off: the system's caption, the client area as it was; on again:
      // the grown band.
      SIZE client{};
      auto clientOf = [&] {
        RECT cr{};
        GetClientRect(dlg, &cr);
        return SIZE{cr.right, cr.bottom};
      };
      client = clientOf();
      const TDialogTitle native =
          DialogTitleOf(dlg, s.Step(name + "_frame_native", dlg, [&] { s.Manager().Options.SetOption(6, false); }));
      EXPECT_EQ(native.Band, base.Band) << "the system's own caption";
      EXPECT_TRUE(native.Client.cx == client.cx && native.Client.cy == client.cy)
          << "the client is " << native.Client.cx << " x " << native.Client.cy << ", was " << client.cx << " x "
          << client.cy;
      const std::string again = name + "_frame_skinned_again";
      ExpectDialogTitleScaled(again, dlg, s.Step(again, dlg, [&] { s.Manager().Options.SetOption(6, true); }), base,
                              192);
    }
    const TDialogTitle back = DialogTitleOf(dlg, s.Step(name + "_back_at_100", dlg, [&] { path.To(dlg, 96); }));
    EXPECT_EQ(back.Band, base.Band) << "the band at 100 % again";
    EXPECT_TRUE(back.Window.cx == base.Window.cx && back.Window.cy == base.Window.cy)
        << "the window is " << back.Window.cx << " x " << back.Window.cy << ", at first " << base.Window.cx << " x "
        << base.Window.cy;
    EXPECT_TRUE(back.Client.cx == base.Client.cx && back.Client.cy == base.Client.cy);
    DestroyWindow(dlg);
    skintest::TSkinHarness::Pump(60);
  }
}

// The skin's frame off at 150 and 200 %, on a dialog opened at the scale and on one that
// was skinned when the frame went: the system draws the frame, and the client is the skin's
// dialog ground right up to its edges (its outermost three rows and columns, outside any
// child, hold the ground's colour; nothing of the skin's frame shows inside).
TEST_F(ShowcaseScaling, ADialogWithTheSystemsFrameHasTheSkinsGroundToItsEdges) {
  const TDialogFrameSettings kept(s.Manager());
  auto expectGroundToEdges = [&](const std::string& name, HWND dlg) {
    SCOPED_TRACE(name);
    gui::TBitmap& shot = s.Shot(name, dlg);
    const COLORREF ground =
        COLORREF(SendMessageW(dlg, SM_ALPHACMD, MakeSkinCommand(AC_GETCONTROLCOLOR), 0)) & 0xFFFFFF;
    RECT wr{}, cr{};
    GetWindowRect(dlg, &wr);
    GetClientRect(dlg, &cr);
    POINT origin{0, 0};
    ClientToScreen(dlg, &origin);
    const RECT client{origin.x - wr.left, origin.y - wr.top, origin.x - wr.left + cr.right,
                      origin.y - wr.top + cr.bottom};
    ASSERT_GT(cr.right, 40);
    ASSERT_GT(cr.bottom, 40);
    std::vector<RECT> children;
    for (HWND c = GetTopWindow(dlg); c; c = GetWindow(c, GW_HWNDNEXT))
      if (IsWindowVisible(c)) {
        RECT r{};
        GetWindowRect(c, &r);
        children.push_back(RECT{r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top});
      }
    auto underChild = [&](int x, int y) {
      for (const RECT& r : children)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
      return false;
    };
    const char* sides[] = {"left", "top", "right", "bottom"};
    for (int side = 0; side < 4; ++side)
      for (int depth = 0; depth < 3; ++depth) {
        const bool column = side % 2 == 0;
        const int at = side == 0 ? client.left + depth
                       : side == 1 ? client.top + depth
                       : side == 2 ? client.right - 1 - depth
                                   : client.bottom - 1 - depth;
        int off = 0, first = -1;
        const int from = column ? client.top : client.left, to = column ? client.bottom : client.right;
        for (int i = from; i < to; ++i) {
          const int x = column ? at : i, y = column ? i : at;
          if (underChild(x, y) || NearColour(shot, RECT{x, y, x + 1, y + 1}, ground) == 1) continue;
          if (first < 0) first = i - from;
          ++off;
        }
        EXPECT_EQ(off, 0) << "pixels not of the ground " << std::hex << ground << std::dec << " in the client's "
                          << sides[side] << " " << (column ? "column " : "row ") << depth << " from the edge, the first "
                          << first << " px along";
      }
  };
  for (const auto& [mode, percent] : {std::pair{TacScaleMode::sm150, 150}, {TacScaleMode::sm200, 200}}) {
    const std::string name = "dialog_system_frame_at_" + std::to_string(percent);
    s.Manager().Options.SetScaleMode(mode);
    HWND skinned = ShowModelessEveryChild(40, 40);
    ASSERT_NE(skinned, nullptr);
    s.Step(name + "_frame_off", skinned, [&] { s.Manager().Options.SetOption(6, false); });
    expectGroundToEdges(name + "_was_skinned", skinned);
    // The system's caption has its close button again, as on a dialog opened with its frame.
    TITLEBARINFO title{sizeof(title)};
    ASSERT_TRUE(GetTitleBarInfo(skinned, &title));
    EXPECT_EQ(title.rgstate[5] & STATE_SYSTEM_INVISIBLE, 0u) << name << ": no close button on the system's caption";
    HWND opened = ShowModelessEveryChild(80, 80);
    ASSERT_NE(opened, nullptr);
    skintest::TSkinHarness::Pump(60);
    expectGroundToEdges(name + "_opened", opened);
    DestroyWindow(opened);
    DestroyWindow(skinned);
    s.Manager().Options.SetOption(6, true);
    skintest::TSkinHarness::Pump(60);
  }
}

// The skin's frame switched on while a dialog the system framed is open (the setting
// changed with the dialog on the screen), at 100, 150 and 200 %: the dialog shows what one
// opened in the skin's frame shows there (the same frame and title band, grown with the
// scale from 100 %; its own icon and caption; the skin's title buttons and none of the
// system's), its client at the size the program gave it, and a real click on the skin's
// close button closes it. The frame off again, the pointer resting where the skin's close
// button was: the frame and caption the dialog had when it opened, nothing of the skin's
// button left over them, the system's menu, and a real click on the system's close button
// closes the dialog.
TEST_F(ShowcaseScaling, ADialogOpenedInTheSystemsFrameTakesTheSkinsWhenItComes) {
  const TDialogFrameSettings kept(s.Manager());
  auto closeButtonShown = [](HWND dlg) {
    TITLEBARINFO title{sizeof(title)};
    return GetTitleBarInfo(dlg, &title) && !(title.rgstate[5] & STATE_SYSTEM_INVISIBLE);
  };
  auto clickClosesIt = [](HWND dlg, POINT at) {
    ClickAt(at);
    PumpUntil([&] { return !IsWindowVisible(dlg); });
    return !IsWindowVisible(dlg);
  };
  TDialogTitle base;  // of the dialog opened in the skin's frame at 100 %
  for (const auto& [mode, ppi] :
       {std::pair{TacScaleMode::sm100, 96}, {TacScaleMode::sm150, 144}, {TacScaleMode::sm200, 192}}) {
    const std::string name = "dialog_framed_later_at_" + std::to_string(ppi * 100 / 96);
    SCOPED_TRACE(name);
    s.Manager().Options.SetScaleMode(mode);
    HWND framed = ShowModelessEveryChild(40, 40, nullptr, &EveryChildIconedProc);
    ASSERT_NE(framed, nullptr);
    gui::TBitmap& framedShot = s.Shot(name + "_as_opened_framed", framed);
    const TDialogTitle expected = DialogTitleOf(framed, framedShot);
    if (ppi == 96) base = expected;
    DestroyWindow(framed);
    skintest::TSkinHarness::Pump(60);

    s.Manager().Options.SetOption(6, false);
    HWND dlg = ShowModelessEveryChild(40, 40, nullptr, &EveryChildIconedProc);
    ASSERT_NE(dlg, nullptr);
    RECT given{};
    GetClientRect(dlg, &given);
    gui::TBitmap& systems = s.Shot(name + "_opened_in_the_systems_frame", dlg);
    gui::TBitmap& on = s.Step(name + "_frame_on", dlg, [&] { s.Manager().Options.SetOption(6, true); });
    const TDialogTitle now = DialogTitleOf(dlg, on);
    EXPECT_TRUE(now.Client.cx == given.right && now.Client.cy == given.bottom)
        << "the client is " << now.Client.cx << " x " << now.Client.cy << ", the program gave it " << given.right
        << " x " << given.bottom;
    EXPECT_EQ(now.Band, expected.Band) << "the title band of a dialog opened in the skin's frame";
    EXPECT_EQ(now.Frame, expected.Frame) << "the frame's width";
    ASSERT_EQ(now.Buttons.size(), expected.Buttons.size()) << "the skin's title buttons";
    EXPECT_TRUE(now.Icon.right > now.Icon.left && EqualRect(&now.Icon, &expected.Icon))
        << "its own icon at " << now.Icon.left << "," << now.Icon.top << " to " << now.Icon.right << ","
        << now.Icon.bottom << ", opened framed at " << expected.Icon.left << "," << expected.Icon.top << " to "
        << expected.Icon.right << "," << expected.Icon.bottom;
    EXPECT_TRUE(now.Ink.right > now.Ink.left && EqualRect(&now.Ink, &expected.Ink)) << "its caption";
    if (ppi != 96) ExpectDialogTitleScaled(name + "_grown", dlg, on, base, ppi);
    EXPECT_FALSE(closeButtonShown(dlg)) << "the system's own close button beside the skin's";
    EXPECT_EQ(FrameChanged(on, framedShot, dlg), 0) << "frame and title pixels not as opened in the skin's frame";

    TacDialogWnd* hook = FindProvider(dlg) ? FindProvider(dlg)->DialogHook.get() : nullptr;
    ASSERT_NE(hook, nullptr);
    RECT wr{};
    GetWindowRect(dlg, &wr);
    const gui::TRect& close = hook->CloseBtn.Rect;
    ASSERT_GT(close.Right, close.Left) << "the skin's close button";
    EXPECT_TRUE(clickClosesIt(dlg, {wr.left + (close.Left + close.Right) / 2, wr.top + (close.Top + close.Bottom) / 2}))
        << "a click on the skin's close button";

    ShowWindow(dlg, SW_SHOW);
    skintest::TSkinHarness::Pump(100);
    // The pointer still rests where the skin's close button was.
    gui::TBitmap& offAgain = s.Step(name + "_frame_off_again", dlg, [&] { s.Manager().Options.SetOption(6, false); });
    const TDialogTitle off = DialogTitleOf(dlg, offAgain);
    EXPECT_TRUE(off.Client.cx == given.right && off.Client.cy == given.bottom);
    EXPECT_EQ(FrameChanged(offAgain, systems, dlg), 0)
        << "frame and title pixels not as the dialog opened in the system's frame had them";
    EXPECT_TRUE(GetWindowLongW(dlg, GWL_STYLE) & WS_SYSMENU) << "the system's menu";
    EXPECT_TRUE(closeButtonShown(dlg)) << "the system's close button";
    GetWindowRect(dlg, &wr);
    POINT systemClose{-1, -1};
    for (LONG x = wr.right - 1; x > wr.left && systemClose.x < 0; --x)
      if (SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(x, wr.top + off.Band / 2)) == HTCLOSE)
        systemClose = {x - 4, wr.top + off.Band / 2};
    ASSERT_GE(systemClose.x, 0) << "the system's close button is hit on its caption";
    EXPECT_TRUE(clickClosesIt(dlg, systemClose)) << "a click on the system's close button";
    DestroyWindow(dlg);
    s.Manager().Options.SetOption(6, true);
    skintest::TSkinHarness::Pump(60);
    MouseAway();
  }
}

// The dark glyph of a bar's first arrow as a form's shot shows it: its size, and how far it
// keeps from the button's sides across the bar (a glyph cut by the bar touches them).
struct TArrowGlyph {
  int Width = 0, Height = 0;
  int Before = -1, After = -1;  // free columns (rows) on each side across the bar
};

TArrowGlyph ArrowGlyphIn(gui::TBitmap& shot, const RECT& button, bool vertical) {
  TArrowGlyph g;
  HDC dc = shot.Canvas().Handle();
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = button.top; y < button.bottom; ++y)
    for (int x = button.left; x < button.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 150) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (right < 0) return g;
  g.Width = right - left + 1;
  g.Height = bottom - top + 1;
  g.Before = vertical ? left - button.left : top - button.top;
  g.After = vertical ? button.right - 1 - right : button.bottom - 1 - bottom;
  return g;
}

// The dark glyph nearest the middle of R in a shot, alone: the dark pixels joined to it
// (a frame's dark line or corner elsewhere in R is no part of it).
TArrowGlyph GlyphNearTheMiddle(gui::TBitmap& shot, const RECT& r) {
  TArrowGlyph g;
  HDC dc = shot.Canvas().Handle();
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return g;
  std::vector<char> dark(size_t(w) * size_t(h));
  POINT seed{-1, -1};
  long nearest = LONG_MAX;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = GetPixel(dc, r.left + x, r.top + y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 150) continue;
      dark[size_t(y) * size_t(w) + size_t(x)] = 1;
      const long d = long(2 * x - w) * (2 * x - w) + long(2 * y - h) * (2 * y - h);
      if (d < nearest) nearest = d, seed = {x, y};
    }
  if (seed.x < 0) return g;
  RECT box{seed.x, seed.y, seed.x + 1, seed.y + 1};
  std::vector<POINT> open{seed};
  dark[size_t(seed.y) * size_t(w) + size_t(seed.x)] = 0;
  while (!open.empty()) {
    const POINT p = open.back();
    open.pop_back();
    box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1), std::max(box.bottom, p.y + 1)};
    for (const POINT n : {POINT{p.x - 1, p.y}, POINT{p.x + 1, p.y}, POINT{p.x, p.y - 1}, POINT{p.x, p.y + 1}})
      if (n.x >= 0 && n.y >= 0 && n.x < w && n.y < h && dark[size_t(n.y) * size_t(w) + size_t(n.x)]) {
        dark[size_t(n.y) * size_t(w) + size_t(n.x)] = 0;
        open.push_back(n);
      }
  }
  g.Width = box.right - box.left;
  g.Height = box.bottom - box.top;
  return g;
}

// What a user sees of a dialog's arrows: the glyph in the drop button of its list combo
// and of its drop-down combo, in the arrow part of its split button, and in each half of
// its up-down control.
std::vector<TArrowGlyph> DialogArrowsIn(HWND dlg, gui::TBitmap& shot) {
  std::vector<TArrowGlyph> glyphs;
  for (int id : {112, 113}) {
    HWND combo = GetDlgItem(dlg, id);
    auto* hook = dynamic_cast<TacComboBoxWnd*>(DialogChildHookOf(dlg, combo));
    EXPECT_NE(hook, nullptr) << "combo box " << id << " is hooked";
    if (!hook) return {};
    const TBarRect b = hook->ButtonRect();
    const RECT at = PlaceIn(dlg, combo);
    glyphs.push_back(GlyphNearTheMiddle(shot, {at.left + b.Left, at.top + b.Top, at.left + b.Right, at.top + b.Bottom}));
  }
  HWND split = GetDlgItem(dlg, 102);
  auto* splitHook = dynamic_cast<TacSplitBtnWnd*>(DialogChildHookOf(dlg, split));
  EXPECT_NE(splitHook, nullptr) << "the split button is hooked";
  if (!splitHook) return {};
  const gui::TRect part = splitHook->ArrowRect();
  const RECT button = PlaceIn(dlg, split);
  glyphs.push_back(GlyphNearTheMiddle(
      shot, {button.left + part.Left, button.top + part.Top, button.left + part.Right, button.top + part.Bottom}));
  const RECT spin = PlaceIn(dlg, GetDlgItem(dlg, 115));
  const LONG middle = (spin.top + spin.bottom) / 2;
  glyphs.push_back(GlyphNearTheMiddle(shot, {spin.left, spin.top, spin.right, middle}));
  glyphs.push_back(GlyphNearTheMiddle(shot, {spin.left, middle, spin.right, spin.bottom}));
  return glyphs;
}

// A dialog's drop arrows (its combo boxes' and its split button's) and its up-down's
// arrows grow with the scale as a form's do: at 150 and 200 % each glyph is as wide and as
// tall as at 100 % times the scale, within two pixels, on the dialog rescaled live by the
// manager's scale and by the system's density, and on one opened at the manager's scale.
TEST_F(ShowcaseScaling, ADialogsDropButtonAndUpDownArrowsGrowWithTheScale) {
  const char* const names[] = {"the list combo's arrow", "the drop-down combo's arrow", "the split button's arrow",
                               "the up arrow", "the down arrow"};
  TMonitorAt monitor(96);
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  struct TLarger {
    TacScaleMode Mode;
    int Percent;
  };
  for (const bool byDensity : {false, true}) {
    SCOPED_TRACE(byDensity ? "system_density" : "scale_option");
    const std::string path = byDensity ? "dialog_arrows_density" : "dialog_arrows";
    auto scaleTo = [&](HWND dlg, const TLarger& c) {
      if (!byDensity) {
        s.Manager().Options.SetScaleMode(c.Mode);
        return;
      }
      const int ppi = 96 * c.Percent / 100;
      monitor.Set(ppi);
      RECT suggested;
      GetWindowRect(dlg, &suggested);
      SendMessageW(dlg, WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LPARAM(&suggested));
    };
    HWND dlg = ShowModelessEveryChild(40, 40);
    ASSERT_NE(dlg, nullptr);
    const std::vector<TArrowGlyph> at100 = DialogArrowsIn(dlg, s.Shot(path + "_at_100", dlg));
    ASSERT_EQ(at100.size(), std::size(names));
    for (size_t i = 0; i < at100.size(); ++i) ASSERT_GT(at100[i].Width, 2) << names[i] << " shows";
    for (const TLarger& c : {TLarger{TacScaleMode::sm150, 150}, TLarger{TacScaleMode::sm200, 200}}) {
      SCOPED_TRACE(c.Percent);
      const std::string at = path + "_at_" + std::to_string(c.Percent);
      std::vector<std::pair<const char*, std::vector<TArrowGlyph>>> seen;
      seen.push_back({"live", DialogArrowsIn(dlg, s.Step(at, dlg, [&] { scaleTo(dlg, c); }))});
      if (!byDensity) {
        HWND opened = ShowModelessEveryChild(40, 40);
        ASSERT_NE(opened, nullptr);
        seen.push_back({"opened", DialogArrowsIn(opened, s.Shot(at + "_opened", opened))});
        DestroyWindow(opened);
      }
      for (const auto& [which, glyphs] : seen) {
        ASSERT_EQ(glyphs.size(), at100.size());
        for (size_t i = 0; i < at100.size(); ++i) {
          EXPECT_NEAR(glyphs[i].Width, at100[i].Width * c.Percent / 100, 2) << names[i] << " (" << which << ") wide";
          EXPECT_NEAR(glyphs[i].Height, at100[i].Height * c.Percent / 100, 2) << names[i] << " (" << which << ") tall";
        }
      }
    }
    scaleTo(dlg, {start, 100});
    s.Manager().Options.SetScaleMode(start);
    DestroyWindow(dlg);
    skintest::TSkinHarness::Pump(60);
  }
}

// A resizable dialog: a number with its up-down on its right edge, a list combo and a
// button, modeless at (X, Y) and shown.
HWND ShowModelessSizable(int x, int y) {
  static const TDialogTemplate t = [] {
    TDialogTemplate d(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, L"Ukuran Halaman", 160, 90);
    d.Item(L"Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 8, 8, 60, 14, 201, L"12");
    d.Item(L"msctls_updown32", UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 0, 0, 0, 202,
           L"");
    d.Item(L"ComboBox", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 0, 8, 30, 80, 60, 203, L"");
    d.Item(L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 100, 70, 50, 14, IDOK, L"OK");
    return d;
  }();
  HWND dlg = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr,
                                        [](HWND, UINT m, WPARAM, LPARAM) -> INT_PTR { return m == WM_INITDIALOG; }, 0);
  if (!dlg) return nullptr;
  SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(dlg, SW_SHOW);
  skintest::TSkinHarness::Pump(200);
  return dlg;
}

// A child's rectangle in its dialog's client.
RECT ChildRect(HWND dlg, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dlg, id), &r);
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A size the user dragged a resizable dialog to is the dialog's own from then on: at a
// larger scale its client is that size grown by the scale (its children at their places
// grown alike), and back at 100 % it is the user's size again, not the one it was made with.
TEST_F(ShowcaseScaling, ADialogKeepsTheSizeTheUserGaveItAcrossScales) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  HWND dlg = ShowModelessSizable(60, 60);
  ASSERT_NE(dlg, nullptr);
  RECT made{};
  GetClientRect(dlg, &made);
  const RECT ok = ChildRect(dlg, IDOK);
  RECT wr{};
  GetWindowRect(dlg, &wr);
  // The frame dragged as the system's sizing loop does it.
  s.Step("user_sized_at_100", dlg, [&] {
    SendMessageW(dlg, WM_ENTERSIZEMOVE, 0, 0);
    SetWindowPos(dlg, nullptr, 0, 0, wr.right - wr.left + 90, wr.bottom - wr.top + 50,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(dlg, WM_EXITSIZEMOVE, 0, 0);
  });
  RECT user{};
  GetClientRect(dlg, &user);
  ASSERT_EQ(user.right, made.right + 90);
  ASSERT_EQ(user.bottom, made.bottom + 50);
  struct TStep {
    TacScaleMode Mode;
    int Percent;
    const char* Name;
  };
  for (const TStep& step : {TStep{TacScaleMode::sm150, 150, "user_sized_at_150"},
                            TStep{TacScaleMode::sm200, 200, "user_sized_at_200"}, TStep{start, 100, "user_sized_back"}}) {
    SCOPED_TRACE(step.Name);
    s.Step(step.Name, dlg, [&] { s.Manager().Options.SetScaleMode(step.Mode); });
    auto grown = [&](LONG v) { return v * step.Percent / 100; };
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_NEAR(client.right, grown(user.right), 1) << "the client's width; made " << made.right << ", the user's "
                                                    << user.right;
    EXPECT_NEAR(client.bottom, grown(user.bottom), 1) << "the client's height; made " << made.bottom << ", the user's "
                                                      << user.bottom;
    const RECT now = ChildRect(dlg, IDOK);
    EXPECT_TRUE(std::abs(now.left - grown(ok.left)) <= 1 && std::abs(now.top - grown(ok.top)) <= 1 &&
                std::abs(now.right - grown(ok.right)) <= 1 && std::abs(now.bottom - grown(ok.bottom)) <= 1)
        << "the button at (" << now.left << ", " << now.top << ") - (" << now.right << ", " << now.bottom << ")";
  }
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// A child a dialog's procedure makes itself (placed and given its font as at 100 %) is laid
// out as the template's children are: one made at 100 % grows with a scale step, one made
// while the dialog is at 150 % takes the scale at once, and back at 100 % both have the
// place and font they were made with.
TEST_F(ShowcaseScaling, AChildADialogMakesLaterIsLaidOutAtTheScale) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  HWND dlg = ShowModelessSizable(60, 60);
  ASSERT_NE(dlg, nullptr);
  auto fontHeight = [](HWND w) {
    LOGFONTW lf{};
    const auto font = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0));
    return font && GetObjectW(font, sizeof lf, &lf) ? std::abs(lf.lfHeight) : 0;
  };
  const int font100 = fontHeight(dlg);
  ASSERT_GT(font100, 0);
  struct TMade {
    int Id;
    RECT At100;
  };
  std::vector<TMade> made;
  auto make = [&](int id, int top) {
    HWND c = CreateWindowExW(0, L"Button", L"Cetak", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, top, 90, 24, dlg,
                             reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
    ASSERT_NE(c, nullptr);
    SendMessageW(c, WM_SETFONT, SendMessageW(dlg, WM_GETFONT, 0, 0), TRUE);
    made.push_back({id, {10, top, 100, top + 24}});
  };
  make(301, 100);
  s.Step("later_child_at_150", dlg, [&] { s.Manager().Options.SetScaleMode(TacScaleMode::sm150); });
  make(302, 130);
  skintest::TSkinHarness::Pump(120);
  for (const auto& [percent, name] : {std::pair{150, "later_children_at_150"}, std::pair{100, "later_children_back"}}) {
    SCOPED_TRACE(name);
    if (percent == 100) s.Manager().Options.SetScaleMode(start);
    s.Shot(name, dlg);
    auto grown = [&](LONG v) { return v * percent / 100; };
    for (const TMade& c : made) {
      SCOPED_TRACE(c.Id);
      const RECT r = ChildRect(dlg, c.Id);
      EXPECT_TRUE(std::abs(r.left - grown(c.At100.left)) <= 1 && std::abs(r.top - grown(c.At100.top)) <= 1 &&
                  std::abs(r.right - grown(c.At100.right)) <= 1 && std::abs(r.bottom - grown(c.At100.bottom)) <= 1)
          << "at (" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
      EXPECT_NEAR(fontHeight(GetDlgItem(dlg, c.Id)), grown(font100), 1) << "its font";
    }
  }
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// What a user sees of a form's bars: a list box's and a memo's vertical bar (its thickness
// and its first arrow), and a scroll-bar control's first arrow.
struct TBarsLook {
  std::vector<int> Thickness;
  std::vector<TArrowGlyph> Glyphs;
  int ControlArrow = 0;
};

TBarsLook BarsLookOf(TShowcase& s, gui::TForm& f, const std::vector<gui::TWinControl*>& scrolled,
                     gui::TScrollBar* bar, const std::string& name) {
  TBarsLook look;
  gui::TBitmap& shot = s.Shot(name, f.Handle());
  for (gui::TWinControl* c : scrolled) {
    auto* hook = dynamic_cast<TacScrollWnd*>(HookOn(f, c));
    EXPECT_NE(hook, nullptr) << name << ": the control's bars are skinned";
    if (!hook) return look;
    const TBarRect b = hook->BarRect(hook->VertBar());
    const RECT at = PlaceIn(f.Handle(), c->Handle());
    RECT wr{};
    GetWindowRect(c->Handle(), &wr);
    const int x = at.left + b.Left - wr.left, y = at.top + b.Top - wr.top;
    look.Thickness.push_back(b.Right - b.Left);
    const int arrow = hook->ArrowLength(hook->VertBar());
    look.Glyphs.push_back(ArrowGlyphIn(shot, {x, y, x + b.Right - b.Left, y + arrow}, true));
  }
  auto* hook = dynamic_cast<TacSBWnd*>(HookOn(f, bar));
  EXPECT_NE(hook, nullptr) << name << ": the scroll-bar control is skinned";
  if (!hook) return look;
  look.ControlArrow = hook->ArrowLength();
  const RECT r = PlaceIn(f.Handle(), bar->Handle());
  look.Glyphs.push_back(ArrowGlyphIn(shot, {r.left, r.top, r.left + look.ControlArrow, r.bottom}, false));
  return look;
}

// Told of the system's new density, a form's controls draw their bars at it: a list box's
// and a memo's vertical bar as thick as the system's bar there (its thickness at 96 times
// the scale), their arrows and a scroll-bar control's grown as much, glyph and room around
// it; back at 96 they are as they were.
TEST_F(ShowcaseScaling, TheBarsOfAFormTakeTheSystemsNewDensity) {
  TMonitorAt monitor(96);
  auto f = SmallForm("Daftar", 360, 200);
  auto* list = PutOn<gui::TListBox>(f.get(), 10, 10, 120, 90);
  for (int i = 1; i <= 40; ++i) list->Items().Add("Keluarga " + std::to_string(i));
  auto* memo = PutOn<gui::TMemo>(f.get(), 140, 10, 120, 90);
  memo->SetScrollBars(gui::TScrollStyle::ssVertical);
  for (int i = 1; i <= 40; ++i) memo->Lines().Add("Catatan " + std::to_string(i));
  auto* bar = PutOn<gui::TScrollBar>(f.get(), 10, 110, 200, 22);
  TShowcase::ShowActivated(*f);
  skintest::TSkinHarness::Pump(60);
  const std::vector<gui::TWinControl*> scrolled{list, memo};
  const TBarsLook at96 = BarsLookOf(s, *f, scrolled, bar, "bars_at_96");
  ASSERT_EQ(at96.Glyphs.size(), 3u);
  for (const TArrowGlyph& g : at96.Glyphs) ASSERT_GT(g.Width, 2) << "each first arrow shows its glyph";
  for (int next : {144, 96}) {
    SCOPED_TRACE(next);
    monitor.Set(next);
    RECT suggested;
    GetWindowRect(f->Handle(), &suggested);
    SendMessageW(f->Handle(), WM_DPICHANGED, MAKEWPARAM(next, next), LPARAM(&suggested));
    TsSkinProvider* p = TShowcase::ProviderOf(f.get());
    PumpUntil([&] { return !p->ScaleThread || p->ScaleThread->Terminated(); });
    skintest::TSkinHarness::Pump(150);
    const TBarsLook at = BarsLookOf(s, *f, scrolled, bar, "bars_at_" + std::to_string(next) + "_told");
    ASSERT_EQ(at.Glyphs.size(), at96.Glyphs.size());
    const int system = ::MulDiv(at96.Thickness[0], next, 96);
    for (size_t i = 0; i < scrolled.size(); ++i)
      EXPECT_NEAR(at.Thickness[i], system, 1) << "bar " << i << ": thick as the system's bar at the density";
    EXPECT_NEAR(at.ControlArrow, ::MulDiv(at96.ControlArrow, next, 96), 1) << "the control's arrows grow";
    for (size_t i = 0; i < at.Glyphs.size(); ++i) {
      SCOPED_TRACE(i);
      const TArrowGlyph& g = at.Glyphs[i];
      const TArrowGlyph& g96 = at96.Glyphs[i];
      EXPECT_NEAR(g.Width, ::MulDiv(g96.Width, next, 96), 2) << "the glyph grows, not cut";
      EXPECT_NEAR(g.Height, ::MulDiv(g96.Height, next, 96), 2);
      // Its margins across the bar grow as much: a glyph squeezed into a bar left at its
      // old thickness keeps too little room, or none, from the bar's sides.
      EXPECT_NEAR(g.Before, ::MulDiv(g96.Before, next, 96), 2) << "room before the glyph";
      EXPECT_NEAR(g.After, ::MulDiv(g96.After, next, 96), 2) << "room after the glyph";
    }
  }
}

}  // namespace
}  // namespace showcase
