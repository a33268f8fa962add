// The showcase's forms over repeated scale changes and forms shown at a fixed scale: what a
// person sees comes back as it was, and a form shown later takes the scale and the main font.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "Showcase.h"
#include "ShowcaseScaleOracle.h"
#include "gui/ComCtrls.h"
#include "gui/DBCtrls.h"
#include "gui/StdCtrls.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/core/sCommonData.h"
#include "skin/hooks/acSBWnd.h"
#include "skin/hooks/acScrollWnd.h"
#include "skin/hooks/acTabControlWnd.h"
#include "skin/hooks/acToolBarVCLWnd.h"
#include "skin/hooks/acToolBarWnd.h"

namespace showcase {
namespace {

using namespace skin;

// The larger scales a part's size is compared at with its size at 100 %.
struct TLargerScale {
  TacScaleMode Mode;
  int Percent;
};
constexpr TLargerScale kLargerScales[] = {{TacScaleMode::sm150, 150}, {TacScaleMode::sm200, 200}};

// The main form's own control of the class (the last one placed, as the showcase places one).
gui::TWinControl* MainFormControl(const TShowcase& s, const char* className) {
  gui::TWinControl* found = nullptr;
  for (const TPlaced& p : s.Placed)
    if (p.Where == "form" && p.Control->ClassNameIs(className)) found = static_cast<gui::TWinControl*>(p.Control);
  return found;
}

class ShowcaseScaleLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

// The main form is larger than the screen at 200 %: the screen holds it smaller, and back at
// 100 % it has its size again, round after round, and its fonts the height they had.
TEST_F(ShowcaseScaleLooks, TheMainFormComesBackToItsSizeAndFontsAfterEveryRound) {
  TsSkinManager& m = s.Manager();
  gui::TForm& main = *s.Main;
  const int width = main.ClientWidth(), height = main.ClientHeight(), font = main.Font().Height();
  RECT screen{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  ASSERT_GT(width * 2, screen.right - screen.left) << "the form does not fit the screen at 200 %";
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    s.Step("round_" + std::to_string(round) + "_at_200", main.Handle(),
           [&] { m.Options.SetScaleMode(TacScaleMode::sm200); });
    EXPECT_LT(main.ClientWidth(), width * 2);
    EXPECT_EQ(main.Font().Height(), font * 2);
    s.ExpectAsFresh("round_" + std::to_string(round) + "_at_200", main);
    for (TacScaleMode step : {TacScaleMode::sm125, TacScaleMode::sm150, TacScaleMode::sm100})
      m.Options.SetScaleMode(step);
    skintest::TSkinHarness::Pump(120);
    s.Shot("round_" + std::to_string(round) + "_back_at_100", GetDesktopWindow());
    s.ExpectAsFresh("round_" + std::to_string(round) + "_back_at_100", main);
    EXPECT_EQ(main.ClientWidth(), width);
    EXPECT_EQ(main.ClientHeight(), height);
    EXPECT_EQ(main.Font().Height(), font) << "no rounding on the way changes the font";
  }
}

// The tool bar's frame at each scale step: its top edge is one line of one colour along
// the bar, as at 100 % (the skin's pictures for 125 and 200 % are frames of one colour).
TEST_F(ShowcaseScaleLooks, TheToolBarsFrameIsOneLineAtEveryScale) {
  gui::TWinControl* bar = MainFormControl(s, "TToolBar");
  ASSERT_NE(bar, nullptr);
  for (TacScaleMode mode : {TacScaleMode::sm100, TacScaleMode::sm125, TacScaleMode::sm150, TacScaleMode::sm200}) {
    SCOPED_TRACE(int(mode));
    s.Manager().Options.SetScaleMode(mode);
    skintest::TSkinHarness::Pump(120);
    gui::TBitmap& shot = s.Shot("tool_bar_at_" + std::to_string(int(mode)), s.Main->Handle());
    const RECT r = PlaceIn(s.Main->Handle(), bar->Handle());
    const int margin = (r.bottom - r.top) / 2;  // past the rounded corners
    const COLORREF first = GetPixel(shot.Canvas().Handle(), r.left + margin, r.top + 1);
    int other = 0;
    for (int x = r.left + margin; x < r.right - margin; ++x) other += GetPixel(shot.Canvas().Handle(), x, r.top + 1) != first;
    EXPECT_EQ(other, 0) << "pixels of the top edge in another colour than its first";
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// Rescaling the forms makes the menu painter measure its frame again in the data of the
// new scale.
TEST_F(ShowcaseScaleLooks, RescalingTheFormsMakesTheMenuPainterForgetItsSkinData) {
  TsSkinableMenus* painter = SkinableMenus(&s.Manager());
  ASSERT_NE(painter, nullptr);
  painter->SkinBorderWidth = 5;
  s.Manager().RescaleAllForms();
  EXPECT_EQ(painter->SkinBorderWidth, -1);
  EXPECT_EQ(painter->MenuSkinData(), nullptr);
}

// The menu line's captions are written in the menu font at the manager's scale: at 125 %
// the first caption's ink is wider than at 100 % by about the scale (the font's height is
// scaled and cut to whole pixels, so a little less).
TEST_F(ShowcaseScaleLooks, TheMenuLinesCaptionsGrowWithTheScale) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  // The columns of the first item's place in the form's image that hold dark ink.
  auto inkWidth = [&] {
    HWND wnd = s.Main->Handle();
    RECT ir{}, wr{};
    if (!GetMenuItemRect(wnd, GetMenu(wnd), 0, &ir)) return -1;
    GetWindowRect(wnd, &wr);
    const POINT at = p->BorderOffset();
    HDC image = p->SkinData()->FCache->Canvas().Handle();
    const int top = p->GetOwnBorderWidth(true) + p->CaptionHeight(true) + p->GetShadowSize().Top;
    int first = -1, last = -1;
    for (int x = ir.left - wr.left + at.x; x < ir.right - wr.left + at.x; ++x)
      for (int y = top; y < top + p->MenuLineHeight(); ++y) {
        const COLORREF c = GetPixel(image, x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 240) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    return first < 0 ? 0 : last - first + 1;
  };
  s.Step("menu_line_at_100", s.Main->Handle(), [] {});
  const int at100 = inkWidth();
  ASSERT_GT(at100, 10) << "the caption is written";
  s.Step("menu_line_at_125", s.Main->Handle(), [&] { s.Manager().Options.SetScaleMode(TacScaleMode::sm125); });
  const int at125 = inkWidth();
  EXPECT_GE(at125 * 100, at100 * 110) << "at 100 %: " << at100 << " pixels, at 125 %: " << at125;
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// What a date picker's drop button and a track bar's thumb show of themselves in a form's shot.
struct TPartSizes {
  int Button = 0;      // the button's columns, between the field's colour on either side
  int ArrowWidth = 0;  // the button's arrow, well apart from the button's edge
  int ArrowHeight = 0;
  int ThumbWidth = 0;  // the thumb's painted place: what changes when it goes to the bar's end
  int ThumbHeight = 0;
  int NavigatorGlyph = 0;  // the height of the ink of the record navigator's first glyph
};

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

// A small form made while the manager paints at Mode, with a date picker and a track bar at
// their 100 % places: its sizes as the screen shows them.
// A small form, not yet shown, made while the manager paints at Mode.
std::unique_ptr<gui::TForm> SmallFormAt(TShowcase& s, TacScaleMode mode, const char* caption, int clientHeight) {
  s.Manager().Options.SetScaleMode(mode);
  skintest::TSkinHarness::Pump(60);
  auto form = std::make_unique<gui::TForm>(nullptr);
  form->SetCaption(caption);
  form->SetBounds(40, 40, 300, clientHeight + 80);
  form->SetClientSize(260, clientHeight);
  return form;
}

TPartSizes PartSizesAt(TShowcase& s, TacScaleMode mode, const std::string& name) {
  auto form = SmallFormAt(s, mode, "Tanggal", 140);
  auto* picker = PutOn<gui::TDateTimePicker>(form.get(), 10, 10, 120, 24);
  picker->SetDateTime(ShowcaseDay());
  auto* track = PutOn<gui::TTrackBar>(form.get(), 10, 50, 200, 44);
  auto* navigator = PutOn<gui::TDBNavigator>(form.get(), 10, 100, 200, 25);
  TShowcase::ShowActivated(*form);
  skintest::TSkinHarness::Pump(60);
  TPartSizes sizes;
  auto* hook = dynamic_cast<skin::TacEditWnd*>(HookOn(*form, picker));
  EXPECT_NE(hook, nullptr) << name << ": the picker is skinned";
  EXPECT_NE(HookOn(*form, track), nullptr) << name << ": the track bar is skinned";
  if (!hook) return sizes;
  gui::TBitmap& shot = s.Shot(name, form->Handle());
  HDC dc = shot.Canvas().Handle();
  const RECT p = PlaceIn(form->Handle(), picker->Handle());
  // The button stands inside the picker's frame and the field's edge of one pixel or two,
  // on a row above the date's digits: the columns from that edge to the field's colour.
  const int row = p.top + (p.bottom - p.top) / 4;
  auto field = [&](int c) { return GetPixel(dc, c, row) == hook->BackColor(); };
  int x = p.right - 1;
  while (x > p.left && !field(x)) --x;
  while (x > p.left && field(x)) --x;
  const int edge = x;
  while (x > p.left && !field(x)) --x;
  sizes.Button = edge - x;
  // The arrow: the pixels of the button well apart from its edge's colour.
  const COLORREF face = GetPixel(dc, x + 2, (p.top + p.bottom) / 2);
  RECT arrow{p.right, p.bottom, p.left, p.top};
  for (int y = p.top; y < p.bottom; ++y)
    for (int c = x + 1; c <= edge; ++c)
      if (Distance(GetPixel(dc, c, y), face) > 150) {
        arrow.left = std::min<LONG>(arrow.left, c), arrow.right = std::max<LONG>(arrow.right, c + 1);
        arrow.top = std::min<LONG>(arrow.top, y), arrow.bottom = std::max<LONG>(arrow.bottom, y + 1);
      }
  sizes.ArrowWidth = std::max<int>(0, arrow.right - arrow.left);
  sizes.ArrowHeight = std::max<int>(0, arrow.bottom - arrow.top);
  // The navigator's first glyph: the ink in the middle of its first button, clear of the
  // button's frame.
  const RECT n = PlaceIn(form->Handle(), navigator->Handle());
  const gui::TRect first = navigator->ButtonRect(0);
  const int inset = first.Height() / 4;
  const RECT ink = CaptionInkBox(shot, {n.left + first.Left + inset, n.top + first.Top + inset, n.left + first.Right - inset,
                                        n.top + first.Bottom - inset});
  sizes.NavigatorGlyph = std::max<int>(0, ink.bottom - ink.top);
  // The thumb: what changes in the bar's left half when it goes to the far end.
  const RECT t = PlaceIn(form->Handle(), track->Handle());
  gui::TBitmap& before = shot;  // the harness keeps every shot
  track->SetPosition(track->Max());
  skintest::TSkinHarness::Pump(60);
  gui::TBitmap& after = s.Shot(name + "_thumb_at_the_end", form->Handle());
  HDC a = after.Canvas().Handle(), b = before.Canvas().Handle();
  RECT changed{t.right, t.bottom, t.left, t.top};
  for (int y = t.top; y < t.bottom; ++y)
    for (int c = t.left; c < (t.left + t.right) / 2; ++c)
      if (GetPixel(a, c, y) != GetPixel(b, c, y)) {
        changed.left = std::min<LONG>(changed.left, c), changed.right = std::max<LONG>(changed.right, c + 1);
        changed.top = std::min<LONG>(changed.top, y), changed.bottom = std::max<LONG>(changed.bottom, y + 1);
      }
  sizes.ThumbWidth = std::max<int>(0, changed.right - changed.left);
  sizes.ThumbHeight = std::max<int>(0, changed.bottom - changed.top);
  // The control hit-tests the thumb the skin painted: a press low on the painted thumb drags it.
  track->SetPosition(0);
  skintest::TSkinHarness::Pump(30);
  RECT thumb{};
  SendMessageW(track->Handle(), TBM_GETTHUMBRECT, 0, LPARAM(&thumb));
  EXPECT_NEAR(thumb.bottom - thumb.top, sizes.ThumbHeight, 2) << name << ": the thumb the control hit-tests";
  const int cx = (thumb.left + thumb.right) / 2, cy = thumb.bottom - 2;
  SendMessageW(track->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
  SendMessageW(track->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(t.right - t.left - 1, cy));
  SendMessageW(track->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(t.right - t.left - 1, cy));
  EXPECT_EQ(SendMessageW(track->Handle(), TBM_GETPOS, 0, 0), track->Max()) << name << ": dragged to the end";
  form.reset();
  return sizes;
}

// A form with a menu line in the skin's own frame, at 100, 150 and 200 %: its title band is
// the band of the same form without a menu line at that scale, row for row on the screen,
// with the caption and the title buttons whole in it; the menu line stands right below the
// band, one row of the system's line times the scale high, each entry's caption whole in
// it and written that much larger, and the client area starts where the line ends. Its
// entries are commands without menus of their own: a click low on the grown line runs one.
// The same holds for a line the form is given while it is shown.
TEST_F(ShowcaseScaleLooks, AFormWithAMenuLineHasTheTitleBandOfOneWithoutAtEveryScale) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  s.Manager().SetExtendedBorders(false);
  // The rows above the client area of a small form, with a menu line or without, as shown.
  enum class TMenuGiven { No, BeforeShow, WhileShown };
  struct TShown {
    gui::TBitmap* Shot = nullptr;
    int ClientTop = 0;
    RECT Caption{};
    std::vector<RECT> Entries;
    std::vector<RECT> Buttons;
    // The clicks the second entry ("Laporan") ran, clicked low on the line.
    int Clicks = 0;
  };
  auto show = [&](TacScaleMode mode, const std::string& name, TMenuGiven given) {
    TShown shown;
    auto form = SmallFormAt(s, mode, "Kas Jemaat", 120);
    const bool withMenu = given != TMenuGiven::No;
    gui::TMainMenu* menu = withMenu ? new gui::TMainMenu(form.get()) : nullptr;
    gui::TMenuItem* report = nullptr;
    for (const char* top : {"Berkas", "Laporan"}) {
      if (!menu) break;
      report = new gui::TMenuItem(form.get());
      report->SetCaption(top);
      menu->Items()->Add(report);
    }
    if (given == TMenuGiven::BeforeShow) form->SetMenu(menu);
    TShowcase::ShowActivated(*form);
    if (given == TMenuGiven::WhileShown) {
      form->SetMenu(menu);
      skintest::TSkinHarness::Pump(120);
    }
    TsSkinProvider* p = TShowcase::ProviderOf(form.get());
    EXPECT_TRUE(p && !p->HasBorderWindow()) << name << ": skinned in its own frame";
    if (!p) return shown;
    HWND wnd = form->Handle();
    RECT wr;
    GetWindowRect(wnd, &wr);
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    shown.ClientTop = origin.y - wr.top;
    shown.Caption = {p->CaptionRect.Left, p->CaptionRect.Top, p->CaptionRect.Right, p->CaptionRect.Bottom};
    shown.Buttons = TitleBandOf(*form).Buttons;
    for (int i = 0; withMenu && i < GetMenuItemCount(GetMenu(wnd)); ++i)
      if (RECT r; GetMenuItemRect(wnd, GetMenu(wnd), UINT(i), &r))
        shown.Entries.push_back({r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top});
    shown.Shot = &s.Shot(name, wnd);
    if (report && shown.Entries.size() == 2) {
      report->OnClick = [&shown](rtl::TObject*) { ++shown.Clicks; };
      const RECT& e = shown.Entries[1];
      ClickAt({wr.left + (e.left + e.right) / 2, wr.top + e.bottom - 3});
      PumpUntil([&] { return shown.Clicks > 0; });
      report->OnClick = nullptr;
    }
    return shown;
  };
  int lineAt100 = 0, inkAt100 = 0;
  for (const auto& [mode, scale] : {std::pair{TacScaleMode::sm100, 100}, {TacScaleMode::sm150, 150},
                                    {TacScaleMode::sm200, 200}}) {
    const std::string name = "menu_line_form_at_" + std::to_string(scale);
    SCOPED_TRACE(name);
    const TShown plain = show(mode, name + "_without_menu", TMenuGiven::No);
    ASSERT_TRUE(plain.Shot);
    for (const TMenuGiven given : {TMenuGiven::BeforeShow, TMenuGiven::WhileShown}) {
      const bool late = given == TMenuGiven::WhileShown;
      SCOPED_TRACE(late ? "the line given while shown" : "the line given before the form showed");
      const TShown menu = show(mode, name + (late ? "_given_while_shown" : ""), given);
      ASSERT_TRUE(menu.Shot);
      const int band = plain.ClientTop;
      HDC a = plain.Shot->Canvas().Handle(), b = menu.Shot->Canvas().Handle();
      // The band row for row: the title, its caption and its buttons as the form without a
      // menu line shows them, nothing of the menu line in it.
      int differing = 0, firstRow = -1;
      for (int y = 0; y < band; ++y)
        for (int x = 0; x < plain.Shot->Width(); ++x)
          if (GetPixel(a, x, y) != GetPixel(b, x, y)) {
            ++differing;
            if (firstRow < 0) firstRow = y;
          }
      EXPECT_EQ(differing, 0) << "pixels of the " << band
                              << " title rows unlike the form without a menu line, from row " << firstRow;
      auto inBand = [&](const char* what, const RECT& r) {
        EXPECT_TRUE(r.bottom > r.top && r.top >= 0 && r.bottom <= band)
            << what << " at rows " << r.top << " to " << r.bottom << ", the band's " << band;
      };
      inBand("the caption", menu.Caption);
      ASSERT_FALSE(menu.Buttons.empty());
      for (const RECT& button : menu.Buttons) inBand("a title button", button);
      // Below the band the menu line, one row of entries ending where the client area starts:
      // the system's row at 100 %, that row times the scale above.
      const int lineH = menu.ClientTop - band;
      if (scale == 100) {
        EXPECT_NEAR(lineH, GetSystemMetrics(SM_CYMENU), 1) << "the menu line's height";
        if (!late) lineAt100 = lineH;
      } else {
        EXPECT_NEAR(lineH, lineAt100 * scale / 100, 2) << "the menu line's height, " << lineAt100 << " at 100 %";
      }
      ASSERT_EQ(menu.Entries.size(), 2u);
      EXPECT_EQ(menu.Clicks, 1) << "clicks on \"Laporan\" low on the line that ran its command";
      int inkH = 0;
      for (const RECT& entry : menu.Entries) {
        EXPECT_NEAR(entry.top, band, 1) << "an entry's top";
        EXPECT_NEAR(entry.bottom, menu.ClientTop - 1, 1) << "an entry's bottom";
        // The entry's caption is dark ink on the line, wholly between the band and the client,
        // and between the entry's sides.
        RECT ink{entry.right, menu.Shot->Height(), entry.left, 0};
        for (int y = band; y < std::min(menu.Shot->Height(), menu.ClientTop + lineH); ++y)
          for (int x = std::max<int>(0, entry.left - 3); x < entry.right + 3; ++x) {
            const COLORREF c = GetPixel(b, x, y);
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 240) continue;
            ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                   std::max<LONG>(ink.bottom, y + 1)};
          }
        EXPECT_TRUE(ink.right - ink.left > 10 && ink.top > band && ink.bottom < menu.ClientTop &&
                    ink.left > entry.left && ink.right < entry.right)
            << "an entry's caption at rows " << ink.top << " to " << ink.bottom << ", columns " << ink.left << " to "
            << ink.right << "; the line's rows " << band << " to " << menu.ClientTop << ", the entry's columns "
            << entry.left << " to " << entry.right;
        inkH = std::max<int>(inkH, ink.bottom - ink.top);
      }
      // The captions' letters (the tallest, with their descenders) grow with the scale too: the
      // glyphs' rounding allows an eighth either way.
      if (scale == 100 && !late) {
        inkAt100 = inkH;
      } else {
        const int wanted = inkAt100 * scale / 100;
        EXPECT_NEAR(inkH, wanted, std::max(2, wanted / 8)) << "the captions' height, " << inkAt100 << " at 100 %";
      }
    }
  }
  s.Manager().Options.SetScaleMode(start);
}

// A date picker's drop button with its arrow, a track bar's thumb and the record
// navigator's glyphs grow with the scale as the skin's other parts do: at 150 and 200 % as
// wide and as tall as at 100 % times the scale, within two pixels; the thumb the control
// hit-tests is the painted one.
TEST_F(ShowcaseScaleLooks, TheDatePickersButtonAndTheTrackBarsThumbGrowWithTheScale) {
  const TPartSizes at100 = PartSizesAt(s, TacScaleMode::sm100, "picker_and_thumb_at_100");
  ASSERT_GT(at100.Button, 8);
  ASSERT_GT(at100.ArrowWidth, 3);
  ASSERT_GT(at100.ThumbHeight, 8);
  ASSERT_GT(at100.NavigatorGlyph, 4);
  for (const TLargerScale& c : kLargerScales) {
    SCOPED_TRACE(c.Percent);
    const TPartSizes at = PartSizesAt(s, c.Mode, "picker_and_thumb_at_" + std::to_string(c.Percent));
    EXPECT_NEAR(at.Button, at100.Button * c.Percent / 100, 2) << "the picker's button";
    EXPECT_NEAR(at.ArrowWidth, at100.ArrowWidth * c.Percent / 100, 2) << "the arrow's width";
    EXPECT_NEAR(at.ArrowHeight, at100.ArrowHeight * c.Percent / 100, 2) << "the arrow's height";
    EXPECT_NEAR(at.ThumbWidth, at100.ThumbWidth * c.Percent / 100, 2) << "the thumb's width";
    EXPECT_NEAR(at.ThumbHeight, at100.ThumbHeight * c.Percent / 100, 2) << "the thumb's height";
    EXPECT_NEAR(at.NavigatorGlyph, at100.NavigatorGlyph * c.Percent / 100, 2) << "the navigator's glyph";
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// Along a track bar in a form's shot: the middle of the thumb's painted place and of the tick
// mark nearest to it (-1: none found).
struct TThumbOverTick {
  double Thumb = -1;
  double Tick = -1;
  // Across the bar: that tick's first inked pixel from the thumb's edge, and its length.
  int TickGap = -1, TickLength = 0;
};

// The thumb at Position: the pixels of its rows (a vertical bar's columns) near the place the
// control gives it that change when it goes to Other. The ticks: the runs along the bar of
// pixels unlike the bar's ground between the thumb and the bar's edge on the ticks' side.
TThumbOverTick ThumbOverTickAt(TShowcase& s, gui::TForm& form, gui::TTrackBar* track, int position, int other,
                               const std::string& name) {
  track->SetPosition(other);
  skintest::TSkinHarness::Pump(60);
  gui::TBitmap& away = s.Shot(name + "_away", form.Handle());
  track->SetPosition(position);
  skintest::TSkinHarness::Pump(60);
  gui::TBitmap& shot = s.Shot(name, form.Handle());
  HDC a = shot.Canvas().Handle(), b = away.Canvas().Handle();
  const bool vertical = track->Orientation() == gui::TTrackBarOrientation::trVertical;
  // Along the bar and across it: x and y of a horizontal bar, y and x of a vertical one.
  auto pixel = [&](HDC dc, int along, int across) {
    return vertical ? GetPixel(dc, across, along) : GetPixel(dc, along, across);
  };
  const RECT t = PlaceIn(form.Handle(), track->Handle());
  RECT thumb{};
  SendMessageW(track->Handle(), TBM_GETTHUMBRECT, 0, LPARAM(&thumb));
  OffsetRect(&thumb, t.left, t.top);
  const int barStart = vertical ? t.top : t.left, barEnd = vertical ? t.bottom : t.right;
  const int thumbStart = vertical ? thumb.top : thumb.left, thumbEnd = vertical ? thumb.bottom : thumb.right;
  const int thumbTop = vertical ? thumb.left : thumb.top, thumbBottom = vertical ? thumb.right : thumb.bottom;
  const int barBottom = vertical ? t.right : t.bottom;
  TThumbOverTick seen;
  const int slack = (thumbEnd - thumbStart) / 2;
  int first = barEnd, last = -1;
  for (int x = std::max(barStart, thumbStart - slack); x < std::min(barEnd, thumbEnd + slack); ++x)
    for (int y = thumbTop; y < thumbBottom; ++y)
      if (pixel(a, x, y) != pixel(b, x, y)) {
        first = std::min(first, x), last = std::max(last, x);
        break;
      }
  if (last < 0) return seen;
  seen.Thumb = (first + last) / 2.0;
  // The ground: the colour most pixels of the band show.
  std::map<COLORREF, int> colours;
  for (int x = barStart; x < barEnd; ++x)
    for (int y = thumbBottom; y < barBottom; ++y) ++colours[pixel(a, x, y)];
  if (colours.empty()) return seen;
  const COLORREF ground =
      std::max_element(colours.begin(), colours.end(), [](auto& l, auto& r) { return l.second < r.second; })->first;
  int runStart = -1;
  for (int x = barStart; x <= barEnd; ++x) {
    bool ink = false;
    for (int y = thumbBottom; y < barBottom && x < barEnd && !ink; ++y) ink = Distance(pixel(a, x, y), ground) > 60;
    if (ink && runStart < 0) runStart = x;
    if (ink || runStart < 0) continue;
    const double middle = (runStart + x - 1) / 2.0;
    if (seen.Tick < 0 || std::abs(middle - seen.Thumb) < std::abs(seen.Tick - seen.Thumb)) {
      seen.Tick = middle;
      int from = barBottom, to = -1;
      for (int along = runStart; along < x; ++along)
        for (int y = thumbBottom; y < barBottom; ++y)
          if (Distance(pixel(a, along, y), ground) > 60) from = std::min(from, y), to = std::max(to, y);
      seen.TickGap = from - thumbBottom;
      seen.TickLength = to - from + 1;
    }
    runStart = -1;
  }
  return seen;
}

// A track bar's tick marks stand under its thumb: with the thumb at the first, the middle
// and the last tick the tick's middle is the thumb's middle within a pixel, on a horizontal
// bar (the skin's tick image) and a vertical one (etched marks), at 100, 150 and 200 %. The
// etched marks grow with the scale (4 pixels at 100 %) and stand clear of the thumb.
TEST_F(ShowcaseScaleLooks, ATrackBarsTicksStandUnderItsThumbAtEveryScale) {
  for (const auto& [mode, percent] : {std::pair{TacScaleMode::sm100, 100}, {TacScaleMode::sm150, 150},
                                      {TacScaleMode::sm200, 200}}) {
    auto form = SmallFormAt(s, mode, "Penggeser", 220);
    auto* across = PutOn<gui::TTrackBar>(form.get(), 60, 10, 190, 44);
    // Turned upright, the bar takes its width for its height.
    auto* upright = PutOn<gui::TTrackBar>(form.get(), 10, 60, 150, 44);
    upright->SetOrientation(gui::TTrackBarOrientation::trVertical);
    for (gui::TTrackBar* bar : {across, upright}) bar->SetMax(4);
    TShowcase::ShowActivated(*form);
    skintest::TSkinHarness::Pump(60);
    for (gui::TTrackBar* bar : {across, upright}) {
      const bool vertical = bar == upright;
      ASSERT_NE(HookOn(*form, bar), nullptr) << "the track bar is skinned";
      for (const auto& [position, other] : {std::pair{0, 4}, {2, 0}, {4, 0}}) {
        const std::string name = std::string("ticks_") + (vertical ? "upright" : "across") + "_at_" +
                                 std::to_string(percent) + "_position_" + std::to_string(position);
        SCOPED_TRACE(name);
        const TThumbOverTick seen = ThumbOverTickAt(s, *form, bar, position, other, name);
        ASSERT_GE(seen.Thumb, 0) << "the thumb is painted";
        ASSERT_GE(seen.Tick, 0) << "the ticks are painted";
        EXPECT_NEAR(seen.Tick, seen.Thumb, 1) << "the tick's middle, the thumb's middle";
        if (vertical) {
          EXPECT_EQ(seen.TickLength, (4 * percent + 50) / 100) << "an etched mark's length";
          EXPECT_GE(seen.TickGap, 0) << "the mark stands clear of the thumb";
        }
      }
    }
    form.reset();
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// How wide a progress bar's frame shows at each of its four sides: the pixels of the
// frame's colour in from the edge, across the middle of the bar (the far end's side lies
// on the part still to do).
struct TRingWidths {
  int Sides[4] = {};  // left, top, right, bottom
};

TRingWidths RingWidthsIn(gui::TBitmap& shot, const RECT& bar, COLORREF ring) {
  HDC dc = shot.Canvas().Handle();
  const int midX = (bar.left + bar.right) / 2, midY = (bar.top + bar.bottom) / 2;
  struct TWalk {
    int X, Y, Dx, Dy;
  };
  const TWalk walks[4] = {{bar.left, midY, 1, 0}, {midX, bar.top, 0, 1}, {bar.right - 1, midY, -1, 0},
                          {midX, bar.bottom - 1, 0, -1}};
  TRingWidths w;
  for (int i = 0; i < 4; ++i) {
    int x = walks[i].X, y = walks[i].Y;
    while (w.Sides[i] < 10 && GetPixel(dc, x, y) == ring) ++w.Sides[i], x += walks[i].Dx, y += walks[i].Dy;
  }
  return w;
}

// A progress bar's frame grows with the scale as the skin's other frames do: one pixel up to
// 150 %, two at 200 %, on every side, on the main form rescaled live and on a form made at
// that scale.
TEST_F(ShowcaseScaleLooks, AProgressBarsFrameGrowsWithTheScale) {
  gui::TWinControl* live = MainFormControl(s, "TProgressBar");
  ASSERT_NE(live, nullptr);
  struct Case {
    TacScaleMode Mode;
    int Percent, Width;
  };
  for (const Case& c : {Case{TacScaleMode::sm100, 100, 1}, Case{TacScaleMode::sm150, 150, 1},
                        Case{TacScaleMode::sm200, 200, 2}}) {
    SCOPED_TRACE(c.Percent);
    const std::string at = "progress_frame_at_" + std::to_string(c.Percent);
    s.Manager().Options.SetScaleMode(c.Mode);
    skintest::TSkinHarness::Pump(120);
    const COLORREF ring = s.Manager().Palette()[55] & 0xFFFFFF;
    const TRingWidths seen = RingWidthsIn(s.Shot(at, s.Main->Handle()), PlaceIn(s.Main->Handle(), live->Handle()), ring);
    auto form = std::make_unique<gui::TForm>(nullptr);
    form->SetCaption("Kemajuan");
    form->SetBounds(40, 40, 300, 160);
    auto* fresh = PutOn<gui::TProgressBar>(form.get(), 10, 10, 200, 24);
    fresh->SetPosition(40);
    TShowcase::ShowActivated(*form);
    skintest::TSkinHarness::Pump(60);
    const TRingWidths made = RingWidthsIn(s.Shot(at + "_fresh", form->Handle()), PlaceIn(form->Handle(), fresh->Handle()), ring);
    for (int side = 0; side < 4; ++side) {
      EXPECT_EQ(seen.Sides[side], c.Width) << "the main form's bar, side " << side;
      EXPECT_EQ(made.Sides[side], c.Width) << "a bar made at the scale, side " << side;
    }
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// The columns a scroll-bar control's smallest thumb (page 0) takes in a form's shot while the
// manager paints at Mode: from the first arrow's end, along the bar's middle row, up to the
// track's colour. Also the arrow's length, for the scale's measure.
struct TBarThumb {
  int Thumb = 0;
  int Arrow = 0;
};

TBarThumb BarThumbAt(TShowcase& s, TacScaleMode mode, const std::string& name) {
  auto form = SmallFormAt(s, mode, "Geser", 60);
  auto* bar = PutOn<gui::TScrollBar>(form.get(), 10, 10, 200, 22);
  TShowcase::ShowActivated(*form);
  skintest::TSkinHarness::Pump(60);
  TBarThumb sizes;
  auto* hook = dynamic_cast<skin::TacSBWnd*>(HookOn(*form, bar));
  EXPECT_NE(hook, nullptr) << name << ": the bar is skinned";
  if (!hook) return sizes;
  sizes.Arrow = hook->ArrowLength();
  gui::TBitmap& shot = s.Shot(name, form->Handle());
  HDC dc = shot.Canvas().Handle();
  const RECT r = PlaceIn(form->Handle(), bar->Handle());
  const int row = (r.top + r.bottom) / 2;
  const COLORREF track = GetPixel(dc, r.left + (r.right - r.left) * 3 / 4, row);
  int x = r.left + sizes.Arrow;
  while (x < r.right && GetPixel(dc, x, row) != track) ++x;
  sizes.Thumb = x - r.left - sizes.Arrow;
  form.reset();
  return sizes;
}

// The same for a window's own vertical bar: a list box of many rows, scrolled to its top.
// Measured down the bar's middle column from the first arrow's end.
TBarThumb ListThumbAt(TShowcase& s, TacScaleMode mode, const std::string& name) {
  auto form = SmallFormAt(s, mode, "Daftar", 160);
  auto* list = PutOn<gui::TListBox>(form.get(), 10, 10, 160, 140);
  for (int i = 1; i <= 600; ++i) list->Items().Add("Anggota " + std::to_string(i));
  TShowcase::ShowActivated(*form);
  skintest::TSkinHarness::Pump(60);
  TBarThumb sizes;
  auto* hook = dynamic_cast<skin::TacScrollWnd*>(HookOn(*form, list));
  EXPECT_NE(hook, nullptr) << name << ": the list box's bars are skinned";
  if (!hook) return sizes;
  skin::TacScrollBar& bar = hook->VertBar();
  sizes.Arrow = hook->ArrowLength(bar);
  gui::TBitmap& shot = s.Shot(name, form->Handle());
  HDC dc = shot.Canvas().Handle();
  // The bar's rectangle is on the screen; the shot holds the list box at its place in the form.
  const RECT at = PlaceIn(form->Handle(), list->Handle());
  RECT wr{};
  GetWindowRect(list->Handle(), &wr);
  const skin::TBarRect b = hook->BarRect(bar);
  const int col = at.left + (b.Left + b.Right) / 2 - wr.left;
  const int top = at.top + b.Top - wr.top, bottom = at.top + b.Bottom - wr.top;
  const COLORREF track = GetPixel(dc, col, top + (bottom - top) * 3 / 4);
  int y = top + sizes.Arrow;
  while (y < bottom && GetPixel(dc, col, y) != track) ++y;
  sizes.Thumb = y - top - sizes.Arrow;
  form.reset();
  return sizes;
}

// A scroll-bar control's smallest thumb, and a window's own bar's, grow with the scale as
// their arrows do: at 150 and 200 % each is as long as at 100 % times the scale, within two
// pixels, so that it keeps its face and is not taken for a part of the arrow beside it.
TEST_F(ShowcaseScaleLooks, TheScrollBarsSmallestThumbGrowsWithTheScale) {
  using TMeasure = TBarThumb (*)(TShowcase&, TacScaleMode, const std::string&);
  for (auto [what, measure] : {std::pair<const char*, TMeasure>{"bar", BarThumbAt}, {"list", ListThumbAt}}) {
    SCOPED_TRACE(what);
    const TBarThumb at100 = measure(s, TacScaleMode::sm100, std::string(what) + "_thumb_at_100");
    ASSERT_GT(at100.Thumb, 8);
    ASSERT_LT(at100.Thumb, 40) << "the thumb ends where the track begins";
    for (const TLargerScale& c : kLargerScales) {
      SCOPED_TRACE(c.Percent);
      const TBarThumb at = measure(s, c.Mode, std::string(what) + "_thumb_at_" + std::to_string(c.Percent));
      EXPECT_NEAR(at.Arrow, at100.Arrow * c.Percent / 100, 2) << "the arrows grow";
      EXPECT_NEAR(at.Thumb, at100.Thumb * c.Percent / 100, 2) << "the thumb grows as they do";
    }
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// A combo box of another library's, which the adapter hooks as that library's combo edit.
class TPilihWarga : public gui::TComboBox {
  KORVAN_CLASS(TPilihWarga)
 public:
  explicit TPilihWarga(rtl::TComponent* owner) : gui::TComboBox(owner) {}
};

// A tool bar's button Index in its form's shot: its place in the bar's client, moved by the
// client's place in the bar's window.
RECT ToolButtonInShot(HWND form, HWND bar, int index) {
  const RECT at = PlaceIn(form, bar);
  RECT wr{}, b{};
  GetWindowRect(bar, &wr);
  POINT client{0, 0};
  ClientToScreen(bar, &client);
  SendMessageW(bar, TB_GETITEMRECT, WPARAM(index), LPARAM(&b));
  OffsetRect(&b, at.left + client.x - wr.left, at.top + client.y - wr.top);
  return b;
}

// A drop-down button's arrow in a shot: in the middle half of the button's rows, right of
// its middle, the columns that change colour well on the way down (the frames' edges run
// straight through the band). Left and Right: the shot's columns (Left > Right: none).
struct TDropArrow {
  int Left = 0, Right = 0;
  int Top = 0, Bottom = 0;  // the glyph's rows
  double FromEdge = 0;  // its middle's distance from the button's right edge
};

TDropArrow DropArrowIn(gui::TBitmap& shot, const RECT& b) {
  HDC dc = shot.Canvas().Handle();
  const int top = b.top + (b.bottom - b.top) / 4, bottom = b.bottom - (b.bottom - b.top) / 4;
  TDropArrow a{b.right, b.left, b.bottom, b.top};
  for (int x = (b.left + b.right) / 2; x < b.right; ++x) {
    const COLORREF first = GetPixel(dc, x, top);
    for (int y = top + 1; y < bottom; ++y)
      if (Distance(GetPixel(dc, x, y), first) > 150) {
        a.Left = std::min<int>(a.Left, x), a.Right = std::max<int>(a.Right, x + 1);
        a.Top = std::min<int>(a.Top, y), a.Bottom = std::max<int>(a.Bottom, y + 1);
      }
  }
  a.FromEdge = b.right - (a.Left + a.Right) / 2.0;
  return a;
}

// What a form made while the manager paints at Mode shows of parts whose size the system
// gives: a drop-down tool button's arrow (its middle's distance from the button's right
// edge, and the glyph's width), the columns a status bar's grip answers for as the corner
// that sizes the form, on the bar's middle row, and the button of another library's combo
// edit.
struct TSystemSizedParts {
  double ArrowFromEdge = 0;
  int ArrowWidth = 0;
  int GripHit = 0;
  int ComboButton = 0;
};

TSystemSizedParts SystemSizedPartsAt(TShowcase& s, TacScaleMode mode, const std::string& name) {
  auto form = SmallFormAt(s, mode, "Cetakan", 140);
  auto* tools = new gui::TToolBar(form.get());
  tools->SetParent(form.get());
  tools->AddButton(gui::TToolButtonStyle::tbsDropDown);
  auto* combo = PutOn<TPilihWarga>(form.get(), 10, 50, 160, 24);
  combo->Items().Add("Sektor Efrata");
  auto* status = new gui::TStatusBar(form.get());
  status->SetParent(form.get());
  status->SetSizeGrip(true);
  ShowWithListed(s, *form, name + "_shown", {{10, "TPilihWarga"}}, {combo});
  skintest::TSkinHarness::Pump(60);
  TSystemSizedParts parts;
  EXPECT_NE(dynamic_cast<skin::TacToolBarVCLWnd*>(HookOn(*form, tools)), nullptr) << name << ": the tool bar is skinned";
  auto* comboHook = dynamic_cast<skin::TacWWComboBoxWnd*>(HookOn(*form, combo));
  EXPECT_NE(comboHook, nullptr) << name << ": the combo edit is hooked";
  if (comboHook) parts.ComboButton = comboHook->ButtonRect().Right - comboHook->ButtonRect().Left;

  const TDropArrow arrow =
      DropArrowIn(s.Shot(name, form->Handle()), ToolButtonInShot(form->Handle(), tools->Handle(), 0));
  EXPECT_LT(arrow.Left, arrow.Right) << name << ": the arrow shows";
  parts.ArrowFromEdge = arrow.FromEdge;
  parts.ArrowWidth = arrow.Right - arrow.Left;

  RECT g{};
  GetWindowRect(status->Handle(), &g);
  const int row = (g.top + g.bottom) / 2;
  while (parts.GripHit < g.right - g.left &&
         SendMessageW(status->Handle(), WM_NCHITTEST, 0, MAKELPARAM(g.right - 1 - parts.GripHit, row)) == HTBOTTOMRIGHT)
    ++parts.GripHit;
  form.reset();
  return parts;
}

// A drop-down tool button's arrow part, a status bar's grip and another library's combo
// button take their size from the system's scroll-bar width; they grow with the manager's
// scale as the parts around them do: at 150 and 200 % within a pixel of their size at 100 %
// times the scale. The arrow's glyph grows with its part, within two pixels.
TEST_F(ShowcaseScaleLooks, PartsSizedByTheSystemsScrollBarGrowWithTheScale) {
  const TSystemSizedParts at100 = SystemSizedPartsAt(s, TacScaleMode::sm100, "system_sized_at_100");
  ASSERT_GT(at100.ArrowFromEdge, 3);
  ASSERT_GT(at100.ArrowWidth, 3);
  EXPECT_EQ(at100.GripHit, GetSystemMetrics(SM_CXVSCROLL)) << "unchanged at 100 %";
  EXPECT_EQ(at100.ComboButton, GetSystemMetrics(SM_CXVSCROLL)) << "unchanged at 100 %";
  for (const TLargerScale& c : kLargerScales) {
    SCOPED_TRACE(c.Percent);
    const TSystemSizedParts at = SystemSizedPartsAt(s, c.Mode, "system_sized_at_" + std::to_string(c.Percent));
    EXPECT_NEAR(at.ArrowFromEdge, at100.ArrowFromEdge * c.Percent / 100, 1.5) << "the drop-down arrow's place";
    EXPECT_NEAR(at.ArrowWidth, at100.ArrowWidth * c.Percent / 100, 2) << "the drop-down arrow's glyph";
    EXPECT_NEAR(at.GripHit, at100.GripHit * c.Percent / 100, 1) << "the grip that sizes the form";
    EXPECT_NEAR(at.ComboButton, at100.ComboButton * c.Percent / 100, 1) << "the combo edit's button";
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// A tool bar of another library's over the system's tool bar, which the adapter hooks as a
// native bar: one split drop-down button without a caption or an image, its size grown with
// the form's scale as our bar's buttons are. It counts the drop-downs and the commands the
// bar reports.
class TBilahCetak : public gui::TWinControl {
  KORVAN_CLASS(TBilahCetak)
 public:
  explicit TBilahCetak(rtl::TComponent* owner) : gui::TWinControl(owner) {}
  int DropDowns = 0;
  int Commands = 0;
  void ChangeScale(int m, int d) override {
    gui::TWinControl::ChangeScale(m, d);
    buttonWidth_ = ::MulDiv(buttonWidth_, m, d);
    buttonHeight_ = ::MulDiv(buttonHeight_, m, d);
    if (HandleAllocated()) SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
  }

 protected:
  void CreateParams(gui::TCreateParams& p) override {
    gui::TWinControl::CreateParams(p);
    p.BaseClassName = TOOLBARCLASSNAMEW;
    p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT;
  }
  void CreateHandleDone() override {
    SendMessageW(Handle(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(Handle(), TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    TBBUTTON b{};
    b.idCommand = 1;
    b.fsStyle = BTNS_DROPDOWN;
    b.fsState = TBSTATE_ENABLED;
    b.iBitmap = I_IMAGENONE;
    b.iString = -1;
    SendMessageW(Handle(), TB_ADDBUTTONSW, 1, LPARAM(&b));
    SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
  }
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == gui::CN_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->code == static_cast<UINT>(TBN_DROPDOWN)) {
      ++DropDowns;
      m.Result = TBDDRET_DEFAULT;
      return;
    }
    if (m.Msg == gui::CN_COMMAND) {
      ++Commands;
      return;
    }
    gui::TWinControl::WndProc(m);
    // A new font makes the system measure the button anew: it takes its size again.
    if (m.Msg == gui::CM_FONTCHANGED && HandleAllocated())
      SendMessageW(Handle(), TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
  }

 private:
  int buttonWidth_ = 40, buttonHeight_ = 30;
};

// A native tool bar's split drop-down button: its arrow part grows with the manager's scale
// as the skin's other parts do (the arrow's middle at 150 and 200 % as far from the button's
// right edge as at 100 % times the scale, within one and a half pixels, the arrow's glyph as
// wide and as high within two), and a click on the arrow as painted, at its left end or its middle,
// opens the drop-down, where a click on the rest of the button is the button's command.
TEST_F(ShowcaseScaleLooks, ANativeToolBarsDropDownArrowGrowsAndOpensWhereItIsPainted) {
  TDropArrow at100;
  for (const auto& [mode, percent] : {std::pair{TacScaleMode::sm100, 100}, {TacScaleMode::sm150, 150},
                                      {TacScaleMode::sm200, 200}}) {
    const std::string name = "native_drop_down_at_" + std::to_string(percent);
    SCOPED_TRACE(name);
    auto form = SmallFormAt(s, mode, "Cetakan", 80);
    auto* bar = PutOn<TBilahCetak>(form.get(), 0, 0, 260, 44);
    ShowWithListed(s, *form, name + "_shown", {{15, "TBilahCetak"}}, {bar});
    skintest::TSkinHarness::Pump(60);
    ASSERT_NE(dynamic_cast<skin::TacToolBarWnd*>(HookOn(*form, bar)), nullptr) << "hooked as a native tool bar";
    const RECT b = ToolButtonInShot(form->Handle(), bar->Handle(), 0);
    const TDropArrow arrow = DropArrowIn(s.Shot(name, form->Handle()), b);
    ASSERT_LT(arrow.Left, arrow.Right) << "the arrow shows";
    if (percent == 100) {
      at100 = arrow;
      ASSERT_GT(at100.FromEdge, 3);
    } else {
      EXPECT_NEAR(arrow.FromEdge, at100.FromEdge * percent / 100, 1.5) << "the arrow's place";
      EXPECT_NEAR(arrow.Right - arrow.Left, (at100.Right - at100.Left) * percent / 100, 2)
          << "the arrow's glyph's width, " << at100.Right - at100.Left << " px at 100 %";
      EXPECT_NEAR(arrow.Bottom - arrow.Top, (at100.Bottom - at100.Top) * percent / 100, 2)
          << "the arrow's glyph's height, " << at100.Bottom - at100.Top << " px at 100 %";
    }
    // The clicks, in the bar's client: the shot's columns less the button's place in both.
    RECT item{};
    SendMessageW(bar->Handle(), TB_GETITEMRECT, 0, LPARAM(&item));
    const int shift = b.left - item.left, row = (item.top + item.bottom) / 2;
    auto click = [&](int x) {
      SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, row));
      SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, row));
      skintest::TSkinHarness::Pump(30);
    };
    for (const int x : {arrow.Left, (arrow.Left + arrow.Right) / 2}) {
      const int before = bar->DropDowns;
      click(x - shift);
      EXPECT_EQ(bar->DropDowns, before + 1) << "a click on the arrow " << b.right - x << " pixels from the right edge";
    }
    const int drops = bar->DropDowns, commands = bar->Commands;
    click((b.left + arrow.Left) / 2 - shift);
    EXPECT_EQ(bar->DropDowns, drops) << "a click on the rest of the button";
    EXPECT_EQ(bar->Commands, commands + 1) << "a click on the rest of the button";
    form.reset();
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// The tool window, shown near the screen's right edge, at each scale step: what a user
// sees of it on the screen is its frame's right edge, in the colour of its left edge, and
// its close button's glyph whole at the right end of its title (the form grows to the
// right from its place: past the screen's edge both would be gone).
TEST_F(ShowcaseScaleLooks, TheToolWindowShowsItsRightEdgeAndCloseButtonAtEveryScale) {
  gui::TForm& tool = *s.Tool;
  TsSkinProvider* p = TShowcase::ProviderOf(&tool);
  ASSERT_NE(p, nullptr);
  for (TacScaleMode mode : {TacScaleMode::sm100, TacScaleMode::sm125, TacScaleMode::sm150, TacScaleMode::sm200}) {
    SCOPED_TRACE(int(mode));
    s.Manager().Options.SetScaleMode(mode);
    SetWindowPos(tool.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    skintest::TSkinHarness::Pump(120);
    HDC dc = s.Shot("tool_window_at_" + std::to_string(int(mode)), GetDesktopWindow()).Canvas().Handle();
    RECT client{};
    GetClientRect(tool.Handle(), &client);
    MapWindowPoints(tool.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    // The frame's edges: the first columns outward from the client's ground, across its middle.
    const int midY = (client.top + client.bottom) / 2;
    auto edge = [&](int from, int step) {
      const COLORREF inside = GetPixel(dc, from, midY);
      int x = from;
      while (std::abs(x - from) < 12 && GetPixel(dc, x, midY) == inside) x += step;
      return x;
    };
    const int leftEdge = edge(client.left + 4, -1), rightEdge = edge(client.right - 4, 1);
    const COLORREF left = GetPixel(dc, leftEdge, midY), right = GetPixel(dc, rightEdge, midY);
    EXPECT_LE(std::abs(rightEdge - int(client.right)), 3) << "the right edge lies at the client's right";
    EXPECT_LE(Distance(left, right), 30) << "the right edge " << std::hex << right << ", the left edge " << left;
    // The close button's glyph: the ink at the right end of the title, apart from its ground.
    const int cap = p->CaptionHeight(true);
    ASSERT_GT(cap, 10);
    const COLORREF ground = GetPixel(dc, client.left + (client.right - client.left) * 2 / 3, client.top - cap / 2);
    RECT ink{client.right, client.top, client.left, client.top - cap};
    for (int y = client.top - cap; y < client.top - 1; ++y)
      for (int x = client.right - 2 * cap; x < client.right; ++x)
        if (Distance(GetPixel(dc, x, y), ground) > 40) {
          ink.left = std::min<LONG>(ink.left, x), ink.right = std::max<LONG>(ink.right, x + 1);
          ink.top = std::min<LONG>(ink.top, y), ink.bottom = std::max<LONG>(ink.bottom, y + 1);
        }
    ASSERT_GT(ink.right - ink.left, cap / 4) << "the close button's glyph at the title's right end";
    EXPECT_GT(ink.bottom - ink.top, cap / 4) << "the glyph stands whole in the title";
    EXPECT_LT(ink.right, rightEdge) << "the glyph lies left of the frame's right edge, whole on the screen";
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// A form shown while the manager paints at 150 % is shown at that scale, and it takes the
// manager's main font, and so do its controls on the form's font.
TEST_F(ShowcaseScaleLooks, AFormShownAtAFixedScaleTakesTheScaleAndTheMainFont) {
  TsSkinManager& m = s.Manager();
  m.Options.SetScaleMode(TacScaleMode::sm150);
  m.Fonts.SetMainFont("Korvan Sans");
  m.Fonts.SetMainMode(TacFontMode::fmCustom);
  skintest::TSkinHarness::Pump(60);
  auto late = std::make_unique<gui::TForm>(nullptr);
  late->SetCaption("Tamu");
  late->SetBounds(300, 300, 300, 200);
  late->SetClientSize(280, 160);
  auto* edit = new gui::TEdit(late.get());
  edit->SetParent(late.get());
  edit->SetBounds(10, 10, 120, 22);
  TShowcase::ShowActivated(*late);
  skintest::TSkinHarness::Pump(60);
  s.Shot("late_form_at_150", late->Handle());
  EXPECT_EQ(late->ClientWidth(), 420) << "shown at the manager's scale";
  EXPECT_EQ(late->ClientHeight(), 240);
  EXPECT_EQ(edit->Width(), 180);
  EXPECT_EQ(late->Font().Name(), "Korvan Sans");
  EXPECT_EQ(edit->Font().Name(), "Korvan Sans") << "a control on the form's font follows it";
  late.reset();
  m.Fonts.SetMainMode(TacFontMode::fmDefault);
  m.Options.SetScaleMode(TacScaleMode::sm100);
}

// Where a tab's caption lies in a form's shot (taken as ShotName): the rows its text's colour covers between
// the tab's top and a little below the page's edge, beside the tab's own band.
struct TTabText {
  int TabTop = 0;   // the tab's painted top
  int Edge = 0;     // the page's top: the tab's visible bottom
  int Top = -1;     // the caption's first and last row (-1: none found)
  int Bottom = -1;
  int Below = 0;    // text-coloured pixels on or below the edge
};

TTabText TabTextIn(TShowcase& s, gui::TForm& form, gui::TPageControl* pages, int index, const std::string& shotName) {
  TTabText t;
  auto* hook = dynamic_cast<skin::TacTabControlWnd*>(HookOn(form, pages));
  EXPECT_NE(hook, nullptr) << "the page control is skinned";
  if (!hook) return t;
  const bool active = index == hook->ActiveTab();
  const RECT at = PlaceIn(form.Handle(), pages->Handle());
  gui::TRect tab = hook->GetTabRect(index, active);
  // A window laid out right to left reports its tabs from its right edge.
  if (GetWindowLongW(pages->Handle(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) {
    const int w = at.right - at.left, left = tab.Left;
    tab.Left = w - tab.Right;
    tab.Right = w - left;
  }
  t.TabTop = at.top + tab.Top;
  t.Edge = at.top + hook->GetPageAreaRect().Top;
  const COLORREF ink = COLORREF(skin::GetWndSkinFontColor(pages->Handle(), hook->TabSection(), &s.Manager(), active ? 1 : 0));
  gui::TBitmap& shot = s.Shot(shotName + "_" + std::to_string(index), form.Handle());
  HDC dc = shot.Canvas().Handle();
  const int inset = (tab.Right - tab.Left) / 8;
  for (int y = t.TabTop; y < t.Edge + (t.Edge - t.TabTop) / 2; ++y)
    for (int x = at.left + tab.Left + inset; x < at.left + tab.Right - inset; ++x) {
      if (Distance(GetPixel(dc, x, y), ink) > 90) continue;
      if (y >= t.Edge) {
        ++t.Below;
        continue;
      }
      if (t.Top < 0) t.Top = y;
      t.Bottom = y;
    }
  return t;
}

// The captions of a page control's tabs, "Keluarga" with its descender among them, lie whole
// inside their tabs at every scale, at 120 pixels an inch, read either way: no text on or below the tab's edge with the page, a row of the tab's face between
// them, and the caption as tall as at 100 % times the scale (a caption cut by the page is
// shorter).
TEST_F(ShowcaseScaleLooks, TheTabsCaptionsLieInsideTheirTabsAtEveryScale) {
  struct Case {
    TacScaleMode Mode;
    int PPI;
  };
  const Case cases[] = {{TacScaleMode::sm100, 96},
                        {TacScaleMode::sm125, 120},
                        {TacScaleMode::sm150, 144},
                        {TacScaleMode::sm200, 192},
                        {TacScaleMode::smCustomPPI, 120}};
  TacScaleMode last = TacScaleMode::sm100;
  for (const char* skinName : {"Korvan Test"}) {
    s.Manager().SetSkinName(skinName);
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    for (gui::TBiDiMode order : {gui::TBiDiMode::bdLeftToRight, gui::TBiDiMode::bdRightToLeft}) {
      int height100[2] = {0, 0};
      for (const Case& c : cases) {
        const std::string name = std::string(skinName == std::string("Korvan Test") ? "first" : "other") + "_skin_" +
                                 (order == gui::TBiDiMode::bdRightToLeft ? "rtl_" : "") + std::to_string(c.PPI) +
                                 (c.Mode == TacScaleMode::smCustomPPI ? "_ppi" : "");
        SCOPED_TRACE(name);
        if (c.Mode == TacScaleMode::smCustomPPI) s.Manager().Options.SetPixelsPerInch(c.PPI);
        s.Manager().Options.SetScaleMode(c.Mode);
        last = c.Mode;
        skintest::TSkinHarness::Pump(60);
        auto form = SmallForm("Halaman", 420, 200);
        form->SetBiDiMode(order);
        auto* pages = PutOn<gui::TPageControl>(form.get(), 10, 10, 380, 150);
        for (const char* caption : {"Data Pribadi", "Keluarga"}) {
          auto* sheet = new gui::TTabSheet(form.get());
          sheet->SetPageControl(pages);
          sheet->SetCaption(caption);
        }
        pages->SetActivePage(pages->Pages(0));
        TShowcase::ShowActivated(*form);
        skintest::TSkinHarness::Pump(60);
        for (int i = 0; i < 2; ++i) {
          const TTabText t = TabTextIn(s, *form, pages, i, "tabs_" + name);
          ASSERT_GE(t.Top, 0) << "tab " << i << "'s caption is written";
          EXPECT_EQ(t.Below, 0) << "tab " << i << ": text on or below the page's edge at " << t.Edge;
          EXPECT_GT(t.Top, t.TabTop) << "tab " << i << "'s caption below its top";
          EXPECT_LE(t.Bottom, t.Edge - 2) << "tab " << i << "'s caption clear of the page's edge";
          const int height = t.Bottom - t.Top + 1;
          if (c.PPI == 96) height100[i] = height;
          else
            EXPECT_NEAR(height, height100[i] * c.PPI / 96, 2) << "tab " << i << "'s caption whole";
        }
        form.reset();
      }
    }
  }
  s.Manager().SetSkinName("Korvan Test");
  if (last != TacScaleMode::sm100) s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// The bands of text a list box shows in a form's shot: for each run of pixel rows of its
// client area that hold dark ink, the number of rows, top to bottom.
std::vector<int> InkBandsOfAList(gui::TBitmap& shot, HWND form, HWND list) {
  RECT c{}, fr{};
  GetClientRect(list, &c);
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&c), 2);
  GetWindowRect(form, &fr);
  OffsetRect(&c, -fr.left, -fr.top);
  HDC dc = shot.Canvas().Handle();
  std::vector<int> bands;
  bool inBand = false;
  for (int y = c.top; y < c.bottom; ++y) {
    bool ink = false;
    for (int x = c.left; x < c.right && !ink; ++x) {
      const COLORREF p = GetPixel(dc, x, y);
      ink = GetRValue(p) + GetGValue(p) + GetBValue(p) < 300;
    }
    if (ink && !inBand) bands.push_back(0);
    if (ink) ++bands.back();
    inBand = ink;
  }
  return bands;
}

// The main form's list box shows only whole rows at every scale: its client area holds a
// whole number of its rows, and the last row's text stands as tall as the first's (a row
// cut by the bottom edge shows only the upper part of its letters).
TEST_F(ShowcaseScaleLooks, AListBoxShowsOnlyWholeRowsAtEveryScale) {
  gui::TWinControl* list = MainFormControl(s, "TListBox");
  ASSERT_NE(list, nullptr);
  for (TacScaleMode mode : {TacScaleMode::sm100, TacScaleMode::sm150, TacScaleMode::sm200}) {
    SCOPED_TRACE(int(mode));
    s.Manager().Options.SetScaleMode(mode);
    skintest::TSkinHarness::Pump(120);
    gui::TBitmap& shot = s.Shot("list_rows_at_" + std::to_string(int(mode)), s.Main->Handle());
    RECT client{};
    GetClientRect(list->Handle(), &client);
    const int row = int(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(row, 0);
    HDC dc = GetDC(list->Handle());
    HGDIOBJ old = SelectObject(dc, HFONT(SendMessageW(list->Handle(), WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(list->Handle(), dc);
    EXPECT_GE(row, tm.tmHeight) << "a row holds the list's font";
    EXPECT_EQ(client.bottom % row, 0) << "client " << client.bottom << " pixels high, rows of " << row;
    const std::vector<int> bands = InkBandsOfAList(shot, s.Main->Handle(), list->Handle());
    ASSERT_FALSE(bands.empty()) << "the list shows its text";
    EXPECT_EQ(bands.back(), bands.front()) << "the last row's text is cut by the bottom edge";
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

}  // namespace
}  // namespace showcase
