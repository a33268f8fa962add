// The picture oracle on the live changes a skinned program meets: after each change, and
// after its way back, every form of the showcase looks as the same form made fresh in the
// state the change ended in.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Showcase.h"
#include "rtl/DateUtils.h"
#include "rtl/Utf.h"
#include "skin/core/acBaseForms.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/acTitleBar.h"

namespace showcase {
namespace {

using namespace skin;

struct TChange {
  const char* Name;
  std::function<void(TShowcase&)> Do;
  bool EveryForm = false;  // the showcase's own forms compared too
};

// The static text put on a form itself, in the form's shot: its text on the form's ground
// (as the form shows it just left of it), no solid black, and nothing else: the ground
// under most of it, a little text, no field of another control.
void ExpectStaticTextOnTheGround(gui::TForm& form, gui::TBitmap& shot) {
  gui::TWinControl* text = nullptr;
  for (int i = 0; i < form.ControlCount(); ++i)
    if (form.Controls(i)->ClassNameIs("TStaticText")) text = static_cast<gui::TWinControl*>(form.Controls(i));
  ASSERT_NE(text, nullptr);
  HDC dc = shot.Canvas().Handle();
  const RECT r = PlaceIn(form.Handle(), text->Handle());
  const COLORREF ground = GetPixel(dc, r.left - 2, (r.top + r.bottom) / 2);
  int onGround = 0, black = 0, other = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      const int off = std::abs(GetRValue(c) - GetRValue(ground)) + std::abs(GetGValue(c) - GetGValue(ground)) +
                      std::abs(GetBValue(c) - GetBValue(ground));
      onGround += off <= 24;
      black += GetRValue(c) + GetGValue(c) + GetBValue(c) < 24;
      other += off > 24;
    }
  const int area = (r.right - r.left) * (r.bottom - r.top);
  EXPECT_GT(other, 0) << "the static text shows no text";
  EXPECT_LT(black * 4, area) << "the static text is black";
  EXPECT_GT(onGround * 10, area * 7) << "the static text shows something other than its text on the form's ground";
}

// With the menus left to the system, the form's menu bar shows its first item's caption,
// dark letters on a light bar, in the form's shot (a form made fresh in that state would
// show the same blank line, so the oracle cannot see one).
void ExpectMenuBarCaption(gui::TForm& form, gui::TBitmap& shot) {
  const HWND wnd = form.Handle();
  RECT item{}, wr{};
  ASSERT_TRUE(GetMenuItemRect(wnd, GetMenu(wnd), 0, &item));
  GetWindowRect(wnd, &wr);
  OffsetRect(&item, -wr.left, -wr.top);
  HDC dc = shot.Canvas().Handle();
  int ink = 0, bar = 0;
  for (int y = item.top; y < item.bottom; ++y)
    for (int x = item.left; x < item.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      ++(std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90 ? ink : bar);
    }
  EXPECT_GT(ink, 10) << "the menu bar shows no caption";
  EXPECT_GT(bar, ink * 2) << "the menu bar is dark";
}

// The tabs of the form's page controls that show whole, in the form's shot: each tab's
// text shows inside its tab, not cut by it (a form made fresh at the same scale would show
// the same cut text, so the oracle cannot see it): a margin of the tab lies on either side
// of the text's ink.
void ExpectTabTextsWhole(gui::TForm& form, gui::TBitmap& shot) {
  struct TLook {
    std::vector<HWND> Tabs;
  } look;
  EnumChildWindows(
      form.Handle(),
      [](HWND w, LPARAM l) -> BOOL {
        if (IsWindowVisible(w) && dynamic_cast<gui::TPageControl*>(gui::TWinControl::FromHandle(w)))
          reinterpret_cast<TLook*>(l)->Tabs.push_back(w);
        return TRUE;
      },
      LPARAM(&look));
  ASSERT_FALSE(look.Tabs.empty());
  RECT fw;
  GetWindowRect(form.Handle(), &fw);
  HDC dc = shot.Canvas().Handle();
  int judged = 0;
  for (HWND tabs : look.Tabs) {
    const int count = int(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      RECT item{};
      SendMessageW(tabs, TCM_GETITEMRECT, WPARAM(i), LPARAM(&item));
      MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&item), 2);
      // Only a tab no container cuts.
      bool whole = true;
      for (HWND up = GetParent(tabs); whole && up; up = up == form.Handle() ? nullptr : GetParent(up)) {
        RECT cr;
        GetClientRect(up, &cr);
        MapWindowPoints(up, nullptr, reinterpret_cast<POINT*>(&cr), 2);
        RECT both;
        whole = IntersectRect(&both, &cr, &item) && EqualRect(&both, &item);
      }
      if (!whole) continue;
      wchar_t text[64] = L"";
      TCITEMW ti{};
      ti.mask = TCIF_TEXT;
      ti.pszText = text;
      ti.cchTextMax = 63;
      SendMessageW(tabs, TCM_GETITEMW, WPARAM(i), LPARAM(&ti));
      HDC screen = GetDC(tabs);
      HGDIOBJ before = SelectObject(screen, HGDIOBJ(SendMessageW(tabs, WM_GETFONT, 0, 0)));
      TEXTMETRICW tm{};
      GetTextMetricsW(screen, &tm);
      SelectObject(screen, before);
      ReleaseDC(tabs, screen);
      OffsetRect(&item, -fw.left, -fw.top);
      // The text's ink: its dark pixels along the tab's middle rows.
      int left = item.right, right = item.left - 1;
      const int mid = (item.top + item.bottom) / 2;
      for (int y = mid - tm.tmHeight / 4; y <= mid + tm.tmHeight / 4; ++y)
        for (int x = item.left; x < item.right; ++x) {
          const COLORREF c = GetPixel(dc, x, y);
          if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 300) continue;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      SCOPED_TRACE(rtl::U8(text) + ": its ink " + std::to_string(left) + ".." + std::to_string(right) + " in the tab " +
                   std::to_string(item.left) + ".." + std::to_string(item.right));
      ++judged;
      ASSERT_LE(left, right) << "the tab shows no text";
      EXPECT_GT(left, item.left + 1) << "the tab's text is cut at its left edge";
      EXPECT_LT(right, item.right - 2) << "the tab's text is cut at its right edge";
    }
  }
  EXPECT_GT(judged, 0) << "no tab shows whole";
}

class ShowcaseAsFresh : public TShowcaseTest {
 protected:
  // Every form after each change, or Only when given; Look sees the step's shot first.
  void Run(const std::vector<TChange>& changes, gui::TForm* only = nullptr,
           const std::function<void(gui::TBitmap&)>& look = {}) {
    for (const TChange& c : changes) {
      SCOPED_TRACE(c.Name);
      gui::TBitmap& shot = s.Step(c.Name, (only ? only : s.Main.get())->Handle(), [&] { c.Do(s); });
      if (look) look(shot);
      if (only)
        s.ExpectAsFresh(c.Name, *only);
      else
        s.ExpectEveryFormAsFresh(c.Name);
    }
  }
};

class ShowcaseAsFreshInEachFrame : public TInEachFrameOf<ShowcaseAsFresh> {};
SHOWCASE_IN_EACH_FRAME(ShowcaseAsFreshInEachFrame);

// A form with a menu bar, a static text and a check box (which keep a picture of the form
// behind them).
std::unique_ptr<gui::TForm> FormWithAStaticText() {
  auto f = SmallForm("Keterangan", 300, 160);
  auto* menu = new gui::TMainMenu(f.get());
  auto* item = new gui::TMenuItem(f.get());
  item->SetCaption("Berkas");
  menu->Items()->Add(item);
  f->SetMenu(menu);
  auto* text = PutOn<gui::TStaticText>(f.get(), 10, 10, 120, 24);
  text->SetCaption("Statis");
  PutOn<gui::TCheckBox>(f.get(), 140, 12, 120, 22)->SetCaption("Aktif");
  PutOn<gui::TButton>(f.get(), 10, 50, 90, 26)->SetCaption("OK");
  return f;
}

// A form that has just lost the activation shows its inactive look whole: the title its
// border window draws, the client of the form section's inactive state, and the controls
// that show the form behind them; activated again, its active look whole. The form
// activated comes up on top, its border window right above it, and the screen shows each
// form as the system stacks them (a system may activate a window without raising it).
TEST_F(ShowcaseAsFresh, AFormShowsTheLookOfItsActivationWhole) {
  std::unique_ptr<gui::TForm> noted = FormWithAStaticText();
  TShowcase::ShowActivated(*noted);
  const TFresh asNoted{FormWithAStaticText, {}, {}};
  for (gui::TForm* form : {s.Second.get(), s.Bordered.get(), noted.get()}) {
    SCOPED_TRACE(form->Caption());
    ASSERT_TRUE(TShowcase::ProviderOf(form)->HasBorderWindow());
    TShowcase::ShowActivated(*form);
    s.Step("main_activated", s.Main->Handle(), [&] { SetActiveWindow(s.Main->Handle()); });
    TShowcase::ExpectActivatedOnTop("main_activated", *s.Main);
    s.ExpectScreenShowsEachForm("main_activated");
    s.ExpectAsFresh("deactivated", *form, form == noted.get() ? asNoted : TFresh{});
    s.Step("activated_again", form->Handle(), [&] { SetActiveWindow(form->Handle()); });
    TShowcase::ExpectActivatedOnTop("activated_again", *form);
    s.ExpectScreenShowsEachForm("activated_again");
    s.ExpectAsFresh("activated_again", *form, form == noted.get() ? asNoted : TFresh{});
  }
}

// The oracle judges the active form too: a mark only the live form shows (drawn on its
// ground, where nothing repaints it) is a difference, not something its own glow window
// or its twin lying over it excuses.
TEST_F(ShowcaseAsFresh, TheOracleFindsAMarkOnTheActiveForm) {
  for (gui::TForm* form : {s.Main.get(), s.Bordered.get()}) {
    SCOPED_TRACE(form->Caption());
    TShowcase::ShowActivated(*form);
    ASSERT_TRUE(TShowcase::ProviderOf(form)->HasBorderWindow());
    s.Step("marked", form->Handle(), [&] {
      RECT c;
      GetClientRect(form->Handle(), &c);
      const RECT mark{c.right - 40, c.bottom - 24, c.right - 10, c.bottom - 8};
      HDC dc = GetDC(form->Handle());
      HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
      FillRect(dc, &mark, magenta);
      DeleteObject(magenta);
      ReleaseDC(form->Handle(), dc);
    });
    ::testing::TestPartResultArray failures;
    int differing;
    {
      ::testing::ScopedFakeTestPartResultReporter quiet(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      differing = s.ExpectAsFresh("marked", *form);
    }
    EXPECT_GE(differing, 16 * 30);
    EXPECT_GT(failures.size(), 0);
    skintest::RedrawWhole(form->Handle());
  }
  SetActiveWindow(s.Main->Handle());
}

// The oracle judges what a border window shows around its form: a mark only the live
// form's border window shows in the title band above the form's own rectangle (which no
// shot of the form holds) is a difference of the frame the border window draws.
TEST_F(ShowcaseAsFresh, TheOracleFindsAMarkOnTheBorderWindowsFrame) {
  gui::TForm& form = *s.Bordered;
  TShowcase::ShowActivated(form);
  TsSkinProvider* p = TShowcase::ProviderOf(&form);
  ASSERT_TRUE(p->HasBorderWindow());
  RECT fr, br;
  s.Step("frame_marked", form.Handle(), [&] {
    GetWindowRect(form.Handle(), &fr);
    GetWindowRect(p->BorderWindowHandle(), &br);
    const TacRect shadow = p->BorderForm->BandFacts().Shadow;
    // The border window's picture is its form's image; the band lies between the shadow
    // and the form's top.
    const RECT mark{shadow.Left + 40, shadow.Top, shadow.Left + 80, fr.top - br.top};
    ASSERT_GT(mark.bottom, mark.top) << "a title band above the form";
    // (Not magenta: the border window's picture takes that as see-through.)
    HBRUSH pink = CreateSolidBrush(RGB(255, 0, 128));
    FillRect(p->SkinData()->FCache->Canvas().Handle(), &mark, pink);
    DeleteObject(pink);
    GdiFlush();
    p->BorderForm->UpdateBorderWindow(true);
  });
  ::testing::TestPartResultArray failures;
  int differing;
  {
    ::testing::ScopedFakeTestPartResultReporter quiet(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    differing = s.ExpectAsFresh("frame_marked", form);
  }
  const int marked = 40 * (fr.top - br.top - p->BorderForm->BandFacts().Shadow.Top);
  EXPECT_GE(differing, marked);
  bool ofTheFrame = false;
  for (int i = 0; i < failures.size(); ++i)
    ofTheFrame = ofTheFrame || std::string(failures.GetTestPartResult(i).message()).find("frame and title") != std::string::npos;
  EXPECT_TRUE(ofTheFrame) << "the difference is the border window's";
  p->SkinData()->InvalidateCache();
  p->BorderForm->UpdateBorderWindow(true);
}

// A picture of the engine's left over a form (an animation's, a fade's: a see-through
// window that lets clicks pass and belongs to no shown window) is what the user sees there:
// the screen's check takes it as no window that may cover the form.
TEST_F(ShowcaseAsFresh, TheOracleFindsAPictureLeftOverAForm) {
  auto left = std::make_unique<skin::TacGlowForm>(nullptr);
  left->HandleNeeded();
  const HWND h = left->Handle();
  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TRANSPARENT);
  gui::TBitmap picture;
  picture.SetSize(120, 60);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* row = static_cast<uint32_t*>(picture.ScanLine(y));
    for (int x = 0; x < picture.Width(); ++x) row[x] = 0xFFFF00FF;  // opaque magenta
  }
  RECT place;
  GetWindowRect(s.Main->Handle(), &place);
  const POINT at{place.left + 300, place.top + 300};
  skin::UpdateLayeredImage(h, picture, 255, &at);
  SetWindowPos(h, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  skintest::TSkinHarness::Pump(150);
  // Read before anything lifts the form (a shot lifts it over the picture, which then
  // shows on none of its shots): counted where the form should show, and named.
  ::testing::TestPartResultArray failures;
  int onScreen;
  {
    ::testing::ScopedFakeTestPartResultReporter quiet(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    onScreen = s.ExpectScreenShowsEachForm("picture_left");
  }
  EXPECT_GE(onScreen, 120 * 60) << "the screen shows the picture where the main form should show";
  int named = 0;
  for (int i = 0; i < failures.size(); ++i)
    named += std::string(failures.GetTestPartResult(i).message()).find("belongs to no shown window") != std::string::npos;
  EXPECT_GT(named, 0) << "the window left over the form is named";
  left.reset();
  skintest::TSkinHarness::Pump(100);
}

// The main form, with every kind of control on every container, a frame and a menu bar,
// in its border window and in its own frame, through live changes of the skin's colours
// and the manager's options, then of the skin itself (a test each, well inside the test
// time limit on a small machine).
TEST_P(ShowcaseAsFreshInEachFrame, TheMainFormThroughLiveChanges) {
  Run({{"as_built", [](TShowcase&) {}},
       {"hue_shifted", [](TShowcase& s) { s.Manager().SetHueOffset(120); }},
       {"hue_back", [](TShowcase& s) { s.Manager().SetHueOffset(0); }}});
}

TEST_P(ShowcaseAsFreshInEachFrame, TheMainFormThroughItsOuterEffectsSwitched) {
  Run({{"outer_effects_off", [](TShowcase& s) { s.Manager().Effects.SetOption(0, false); }},
       {"outer_effects_on", [](TShowcase& s) { s.Manager().Effects.SetOption(0, true); }}});
}

TEST_P(ShowcaseAsFreshInEachFrame, TheMainFormThroughItsPopupsSwitched) {
  Run({{"popups_unskinned", [](TShowcase& s) { s.Manager().SetSkinnedPopups(false); }},
       {"skin_applied_again_popups_unskinned",
        [](TShowcase& s) {
          s.Manager().SetActive(false);
          s.Manager().SetActive(true);
        }},
       {"popups_skinned_again", [](TShowcase& s) { s.Manager().SetSkinnedPopups(true); }}},
      nullptr, [this](gui::TBitmap& shot) {
        if (!s.Manager().SkinnedPopups()) ExpectMenuBarCaption(*s.Main, shot);
      });
}

TEST_P(ShowcaseAsFreshInEachFrame, TheMainFormThroughTheSkinRemovedAndRenamed) {
  Run({{"skin_removed", [](TShowcase& s) { s.Manager().SetActive(false); }},
       {"skin_applied_again", [](TShowcase& s) { s.Manager().SetActive(true); }},
       {"skin_name_emptied", [](TShowcase& s) { s.Manager().SetSkinName(""); }}});
  // Without a name there is nothing to skin with: the manager is switched off, and the
  // program switches it on again with the name.
  Run({{"skin_named_again", [](TShowcase& s) {
    s.Manager().SetSkinName("Korvan Test");
    s.Manager().SetActive(true);
  }}});
}

// A tab strip's empty row beside its tabs, once the skin goes with its name: the strip's
// class erases with its own brush again, not the skin's grey (nor a brush that went with
// the skin's data), as a strip made afterwards on a form never skinned.
TEST_F(ShowcaseAsFresh, ATabRowKeepsNoSkinGreyOnceTheSkinGoesWithItsName) {
  auto make = [] {
    auto f = SmallForm("Halaman", 320, 200);
    auto* pages = PutOn<gui::TPageControl>(f.get(), 10, 10, 260, 120);
    auto* sheet = new gui::TTabSheet(f.get());
    sheet->SetPageControl(pages);
    sheet->SetCaption("Hal");
    return std::make_pair(std::move(f), pages);
  };
  auto [live, pages] = make();
  TShowcase::ShowActivated(*live);
  // A point of the row right of the only tab, in the form's shot.
  RECT item{};
  ASSERT_TRUE(TabCtrl_GetItemRect(pages->Handle(), 0, &item));
  const RECT strip = PlaceIn(live->Handle(), pages->Handle());
  const POINT row{strip.left + item.right + 30, strip.top + item.top + 4};
  const COLORREF skinGrey = GetPixel(s.Step("tab_row_skinned", live->Handle(), [] {}).Canvas().Handle(), row.x, row.y);
  const COLORREF emptied =
      GetPixel(s.Step("tab_row_skin_name_emptied", live->Handle(), [&] { s.Manager().SetSkinName(""); }).Canvas().Handle(),
               row.x, row.y);
  ASSERT_FALSE(s.Manager().Active());
  auto [twin, twinPages] = make();
  ShowWhereLiveLies(*twin, live->Handle());
  const COLORREF never = GetPixel(s.Shot("tab_row_never_skinned", twin->Handle()).Canvas().Handle(), row.x, row.y);
  EXPECT_NE(emptied, skinGrey) << "the skin's grey stays in the row";
  EXPECT_EQ(emptied, never) << "the row as on a form never skinned";
  twin.reset();
  s.Manager().SetSkinName("Korvan Test");
  s.Manager().SetActive(true);
}

// Outer effects switched off, then the skin removed and applied again: the form shows no
// stub of the effects it had, as a form made with them off.
TEST_F(ShowcaseAsFresh, OuterEffectsOffThroughTheSkinRemovedAndAppliedAgain) {
  Run({{"outer_effects_off", [](TShowcase& s) { s.Manager().Effects.SetOption(0, false); }},
       {"skin_removed", [](TShowcase& s) { s.Manager().SetActive(false); }},
       {"skin_applied_again", [](TShowcase& s) { s.Manager().SetActive(true); }}},
      s.Main.get());
}

// Outer effects off, the page answers its controls with its colour inside the frame its
// tab control names: a check box or text lying over that frame shows the same ground at
// its edge as the page just beside it, not a strip of the frame's grey on the sheet's
// colour (a fresh form looks the same, so no twin can see it).
TEST_F(ShowcaseAsFresh, ControlsOverAPagesFrameShowThePagesGroundBesideThem) {
  gui::TTabSheet* sheet = s.Pages->ActivePage();
  ASSERT_NE(sheet, nullptr);
  HWND main = s.Main->Handle();
  gui::TBitmap& shot = s.Step("outer_effects_off_page", main, [&] { s.Manager().Effects.SetOption(0, false); });
  HDC dc = shot.Canvas().Handle();
  const RECT page = PlaceIn(main, sheet->Handle());
  std::vector<RECT> taken;
  for (int i = 0; i < sheet->ControlCount(); ++i)
    if (auto* w = dynamic_cast<gui::TWinControl*>(sheet->Controls(i))) taken.push_back(PlaceIn(main, w->Handle()));
  auto bare = [&](POINT p) {
    return PtInRect(&page, p) && std::none_of(taken.begin(), taken.end(), [&](const RECT& r) { return PtInRect(&r, p); });
  };
  int seen = 0;
  for (int i = 0; i < sheet->ControlCount(); ++i) {
    gui::TControl* c = sheet->Controls(i);
    if (!dynamic_cast<gui::TCheckBox*>(c) && !dynamic_cast<gui::TStaticText*>(c)) continue;
    const RECT r = PlaceIn(main, static_cast<gui::TWinControl*>(c)->Handle());
    SCOPED_TRACE(c->ClassName());
    // The top row is the control's ground only: the box and the text lie lower.
    for (const auto& [edge, beside] : {std::pair{POINT{r.left, r.top}, POINT{r.left - 1, r.top}},
                                       std::pair{POINT{r.right - 1, r.top}, POINT{r.right, r.top}}}) {
      if (!bare(beside)) continue;
      ++seen;
      EXPECT_EQ(GetPixel(dc, edge.x, edge.y), GetPixel(dc, beside.x, beside.y))
          << "at (" << edge.x << ", " << edge.y << ") of the form's shot";
    }
  }
  EXPECT_GT(seen, 0) << "no edge of a check box or text lies beside the bare page";
  s.ExpectAsFresh("outer_effects_off_page", *s.Main);
  s.Manager().Effects.SetOption(0, true);
}

// A scroll bar under the mouse shows its hot look, its track white where it rests grey.
// The oracle takes its pictures with the mouse away: the manager learns of the leave on its
// own hover round, however late that comes, before the bar is compared with the fresh one
// (which never had the mouse over it).
TEST_F(ShowcaseAsFresh, ABarTheMouseLeftShowsItsRestingLook) {
  gui::TScrollBar* bar = FrameScrollBar(s);
  ASSERT_NE(bar, nullptr);
  RECT r{};
  GetWindowRect(bar->Handle(), &r);
  // Over its second track, left of the right arrow: the manager takes the bar for hovered
  // (whether it has painted its hot look yet is the mouse messages' business).
  MouseTo({r.right - (r.bottom - r.top) - 6, (r.top + r.bottom) / 2});
  PumpUntil([&] { return s.Manager().HoveredWindow() == bar->Handle(); });
  ASSERT_EQ(s.Manager().HoveredWindow(), bar->Handle());
  s.Step("bar_under_the_mouse", s.Main->Handle(), [] {});
  s.ExpectAsFresh("mouse_gone", *s.Main);
}

// A title bar put on a form and freed while the form and its provider stay: the form looks
// as the same form that never had one, in its own frame and in its border window.
TEST_F(ShowcaseAsFresh, AFormWhoseTitleBarIsFreedLooksAsOneThatNeverHadIt) {
  for (gui::TForm* form : {s.Second.get(), s.Tool.get(), s.Bordered.get()}) {
    SCOPED_TRACE(form->Caption());
    TsSkinProvider* p = TShowcase::ProviderOf(form);
    ASSERT_NE(p, nullptr);
    TShowcase::ShowActivated(*form);
    auto* bar = new TsTitleBar(form);
    bar->Items.Add();
    s.Step("title_bar_put_on", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
    s.Step("title_bar_freed", form->Handle(), [&] { delete bar; });
    EXPECT_EQ(p->TitleBar, nullptr);
    s.ExpectAsFresh("title_bar_freed", *form);
  }
}

TChange ScaleTo(const char* name, TacScaleMode mode, int ppi = 0) {
  return {name, [mode, ppi](TShowcase& s) {
            if (ppi) s.Manager().Options.SetPixelsPerInch(ppi);
            s.Manager().Options.SetScaleMode(mode);
          }};
}

// The main form, with its page control, tab sheets, tool bar, list boxes and combos on every
// container, in its border window and in its own frame, through each scale step and back
// (and below straight to 200 % and back, at 120 pixels an inch and back): at each step it
// looks as the main form made at that scale, and its static text shows its text on the
// form's ground.
TEST_P(ShowcaseAsFreshInEachFrame, TheMainFormAtEachScaleStepAndBack) {
  Run({ScaleTo("at_125", TacScaleMode::sm125), ScaleTo("at_150", TacScaleMode::sm150),
       ScaleTo("at_200", TacScaleMode::sm200), ScaleTo("at_desktop", TacScaleMode::smAuto),
       ScaleTo("back_at_100", TacScaleMode::sm100)},
      s.Main.get(), [this](gui::TBitmap& shot) { ExpectStaticTextOnTheGround(*s.Main, shot); });
}

// At 150 % the main form loses the activation and takes it back: its client looks different
// by its activation, and the form repaints its controls without erasing them. Its static
// text shows its text on the ground of each state, not the picture it showed before.
TEST_F(ShowcaseAsFresh, TheMainFormsStaticTextTakesItsActivationAtScale) {
  s.Manager().Options.SetScaleMode(TacScaleMode::sm150);
  for (gui::TForm* active : {s.Second.get(), s.Main.get()}) {
    SCOPED_TRACE(active->Caption());
    gui::TBitmap& shot = s.Step(active == s.Main.get() ? "main_activated_at_150" : "main_deactivated_at_150",
                                s.Main->Handle(), [&] { TShowcase::ShowActivated(*active); });
    ExpectStaticTextOnTheGround(*s.Main, shot);
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

TEST_P(ShowcaseAsFreshInEachFrame, TheMainFormStraightTo200AndBack) {
  Run({ScaleTo("at_200", TacScaleMode::sm200), ScaleTo("back_at_100", TacScaleMode::sm100)}, s.Main.get(),
      [this](gui::TBitmap& shot) { ExpectTabTextsWhole(*s.Main, shot); });
}

TEST_P(ShowcaseAsFreshInEachFrame, TheMainFormAt120PixelsAnInchAndBack) {
  Run({ScaleTo("at_120_ppi", TacScaleMode::smCustomPPI, 120), ScaleTo("back_at_100", TacScaleMode::sm100)},
      s.Main.get());
}

// A form with the controls whose pictures a rescale or a new skin redraws: a static text,
// a combo, a list box with its scroll bar, a date.
std::unique_ptr<gui::TForm> FormOfControls() {
  auto f = SmallForm("Kontrol", 420, 220);
  f->SetBounds(300, 60, 420, 220);
  PutOn<gui::TStaticText>(f.get(), 10, 10, 96, 24)->SetCaption("Statis");
  auto* combo = PutOn<gui::TComboBox>(f.get(), 110, 10, 120, 24);
  combo->Items().Add("Sektor Kalvari");
  auto* list = PutOn<gui::TListBox>(f.get(), 240, 10, 150, 60);
  for (int i = 1; i <= 8; ++i) list->Items().Add("Keluarga " + std::to_string(i));
  PutOn<gui::TDateTimePicker>(f.get(), 10, 44, 120, 24)->SetDateTime(ShowcaseDay());
  return f;
}

class ShowcaseAsFreshControls : public ShowcaseAsFresh {
 protected:
  void SetUp() override {
    ShowcaseAsFresh::SetUp();
    if (!HasFatalFailure()) ShowFormOfControls();
  }
  void ShowFormOfControls() {
    form = FormOfControls();
    TShowcase::ShowActivated(*form);
  }
  void Run(const std::vector<TChange>& changes) {
    for (const TChange& c : changes) {
      SCOPED_TRACE(c.Name);
      s.Step(c.Name, form->Handle(), [&] { c.Do(s); });
      s.ExpectAsFresh(c.Name, *form, {FormOfControls, {}, {}});
      if (c.EveryForm) s.ExpectEveryFormAsFresh(c.Name);
    }
  }
  std::unique_ptr<gui::TForm> form;
};

// The form of controls made and shown in the frame of the test.
class ShowcaseAsFreshControlsInEachFrame : public ShowcaseAsFreshControls, public TInEachFrame {
 protected:
  void SetUp() override {
    ShowcaseAsFresh::SetUp();
    if (HasFatalFailure()) return;
    ShownInFrame(s);
    ShowFormOfControls();
  }
};
SHOWCASE_IN_EACH_FRAME(ShowcaseAsFreshControlsInEachFrame);

TEST_P(ShowcaseAsFreshControlsInEachFrame, EachScaleStepAndBack) {
  auto scale = [](TacScaleMode mode) { return [mode](TShowcase& s) { s.Manager().Options.SetScaleMode(mode); }; };
  Run({{"at_125", scale(TacScaleMode::sm125)},
       {"at_150", scale(TacScaleMode::sm150)},
       {"at_200", scale(TacScaleMode::sm200)},
       {"back_at_100", scale(TacScaleMode::sm100)}});
}

// Whether Upper lies above Lower in the system's order.
bool Above(HWND upper, HWND lower) {
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w == upper) return true;
    if (w == lower) return false;
  }
  return false;
}

// Made fresh at each scale above 100 %, the form's controls show no black where no black
// belongs: the combo and the strip under it (nothing there is black at 100 %); and the
// static text shows its text on the form's ground, neither black whole nor a piece of
// another control. The new form, activated, stays above the main form while the pointer
// rests on the main form where the change grew it (the screen reports the pointer entering
// each window the rescale lifted for a moment).
TEST_F(ShowcaseAsFreshControls, AFormMadeAtEachScaleShowsNoBlackUnderItsCombo) {
  for (TacScaleMode mode : {TacScaleMode::sm125, TacScaleMode::sm150, TacScaleMode::sm200}) {
    SCOPED_TRACE(int(mode));
    s.Manager().Options.SetScaleMode(mode);
    std::unique_ptr<gui::TForm> fresh = FormOfControls();
    TShowcase::ShowActivated(*fresh);
    // No control focused (no caret in the combo's edit), also when the form is activated again.
    fresh->SetActiveControl(nullptr);
    SetFocus(fresh->Handle());
    skintest::TSkinHarness::Pump(150);
    EXPECT_TRUE(Above(fresh->Handle(), s.Main->Handle())) << "the new active form lies under the main form";
    gui::TBitmap& shot = s.Shot("fresh_at_" + std::to_string(int(mode)), fresh->Handle());
    gui::TWinControl* combo = nullptr;
    for (int i = 0; i < fresh->ControlCount(); ++i)
      if (fresh->Controls(i)->ClassNameIs("TComboBox")) combo = static_cast<gui::TWinControl*>(fresh->Controls(i));
    ASSERT_NE(combo, nullptr);
    RECT r = PlaceIn(fresh->Handle(), combo->Handle());
    r.bottom += 12;
    int black = 0, firstRow = -1;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(shot.Canvas().Handle(), x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 24) {
          ++black;
          if (firstRow < 0) firstRow = y;
        }
      }
    RECT cr;
    GetClientRect(combo->Handle(), &cr);
    EXPECT_EQ(black, 0) << "black pixels in and under the combo, from row " << firstRow << " (combo "
                        << PlaceIn(fresh->Handle(), combo->Handle()).top << "-"
                        << PlaceIn(fresh->Handle(), combo->Handle()).bottom << ", client " << cr.bottom << ")";
    ExpectStaticTextOnTheGround(*fresh, shot);
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// A list box lower than its scroll bar's two arrows, made at each scale: its bar shows the
// two arrows (each in half the bar, reaching no further than its picture is longer than
// the scaled button), and not the black of a bar left unpainted.
TEST_F(ShowcaseAsFreshControls, AListBoxLowerThanItsArrowsShowsItsBarAtEachScale) {
  for (TacScaleMode mode : {TacScaleMode::sm100, TacScaleMode::sm125, TacScaleMode::sm150, TacScaleMode::sm200}) {
    SCOPED_TRACE(int(mode));
    s.Manager().Options.SetScaleMode(mode);
    auto f = SmallForm("Daftar", 300, 140);
    auto* list = PutOn<gui::TListBox>(f.get(), 20, 20, 96, 24);
    for (int i = 1; i <= 8; ++i) list->Items().Add("Keluarga " + std::to_string(i));
    TShowcase::ShowActivated(*f);
    gui::TBitmap& shot = s.Shot("short_list_at_" + std::to_string(int(mode)), f->Handle());
    // The bar: right of the client area, within the list box.
    RECT r = PlaceIn(f->Handle(), list->Handle()), client, form;
    GetClientRect(list->Handle(), &client);
    MapWindowPoints(list->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    GetWindowRect(f->Handle(), &form);
    r.left = client.right - form.left;
    ASSERT_GT(r.right - r.left, 10) << "the list box shows its vertical bar";
    int black = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(shot.Canvas().Handle(), x, y);
        black += GetRValue(c) + GetGValue(c) + GetBValue(c) < 24;
      }
    // The skin's arrows are black: a bar left unpainted is black whole.
    EXPECT_LT(black * 4, (r.right - r.left) * (r.bottom - r.top)) << "black pixels in the list box's bar";
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// The skin's colours adjusted and set back, with the showcase's forms in their border
// windows and in their own frames.
TEST_P(ShowcaseAsFreshControlsInEachFrame, ColourAdjustments) {
  Run({{"hue_shifted", [](TShowcase& s) { s.Manager().SetHueOffset(120); }},
       {"hue_back", [](TShowcase& s) { s.Manager().SetHueOffset(0); }},
       {"brighter", [](TShowcase& s) { s.Manager().SetBrightness(40); }, true},
       {"less_saturated", [](TShowcase& s) { s.Manager().SetSaturation(-60); }, true},
       {"colours_back", [](TShowcase& s) { s.Manager().SetBrightness(0); s.Manager().SetSaturation(0); }}});
}

TEST_F(ShowcaseAsFreshControls, SkinChanges) {
  Run({{"skin_reloaded", [](TShowcase& s) { s.Manager().SetSkinName(s.Manager().SkinName()); }},
       {"other_skin", [](TShowcase& s) { s.Manager().SetSkinName("Korvan Senja"); }},
       {"first_skin_again", [](TShowcase& s) { s.Manager().SetSkinName("Korvan Test"); }}});
}

TEST_F(ShowcaseAsFreshControls, ExtendedBordersAndTheReadingOrderThereAndBack) {
  const bool middleEast = gui::SysLocale.MiddleEast;
  gui::SysLocale.MiddleEast = true;  // right-to-left reading takes effect only there
  gui::TForm& f = *form;
  Run({{"no_extended_borders", [](TShowcase& s) { s.Manager().SetExtendedBorders(false); }},
       {"extended_borders_again", [](TShowcase& s) { s.Manager().SetExtendedBorders(true); }},
       {"right_to_left", [&f](TShowcase&) { f.SetBiDiMode(gui::TBiDiMode::bdRightToLeft); }},
       {"left_to_right_again", [&f](TShowcase&) { f.SetBiDiMode(gui::TBiDiMode::bdLeftToRight); }}});
  gui::SysLocale.MiddleEast = middleEast;
}

// A form off the screen while the skin changes takes the new skin when it shows, whether
// it was shown before or only made: each time it looks as the same form made fresh.
TEST_F(ShowcaseAsFresh, AFormOffTheScreenShowsTheSkinThatCameMeanwhile) {
  struct TCase {
    const char* Name;
    bool ShownBefore;
    std::function<void(TsSkinManager&)> Change;
  };
  const TCase cases[] = {
      {"made_hue_shifted", false, [](TsSkinManager& m) { m.SetHueOffset(120); }},
      {"hidden_hue_back", true, [](TsSkinManager& m) { m.SetHueOffset(0); }},
      {"hidden_skin_reloaded", true, [](TsSkinManager& m) { m.SetSkinName(m.SkinName()); }},
      {"hidden_other_skin", true, [](TsSkinManager& m) { m.SetSkinName("Korvan Senja"); }},
      {"hidden_first_skin_again", true, [](TsSkinManager& m) { m.SetSkinName("Korvan Test"); }},
      {"hidden_through_two_changes", true,
       [](TsSkinManager& m) {
         m.SetBrightness(40);
         m.SetBrightness(0);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<gui::TForm> form = FormOfControls();
    form->HandleNeeded();
    if (c.ShownBefore) {
      TShowcase::ShowActivated(*form);
      form->Hide();
    }
    c.Change(s.Manager());
    EXPECT_TRUE(skin::SkinChangeWaits(form.get())) << "a form off the screen is repainted at the change";
    s.Step(c.Name, form->Handle(), [&] { TShowcase::ShowActivated(*form); });
    EXPECT_FALSE(skin::SkinChangeWaits(form.get()));
    s.ExpectAsFresh(c.Name, *form, {FormOfControls, {}, {}});
  }
}

// A manager read from a stream applies the hue-shifted skin it read when the reading ends.
TEST_F(ShowcaseAsFreshControls, AStreamedManagersSkinReachesEveryControl) {
  Run({{"reading_ended", [](TShowcase& s) {
          TsSkinManager& m = s.Manager();
          m.BeginLoading();
          m.SetHueOffset(150);
          m.SetSkinName(m.SkinName());
          m.EndLoading();
        }}});
}

}  // namespace
}  // namespace showcase
