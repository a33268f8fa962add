// The measures of a skinned form's non-client image, natively: frame widths by style,
// caption heights, icon sizes, system buttons and their glyphs, the title layout of normal,
// tool-window, right-to-left, menu-less and bordered forms, the client offsets, the menu
// line count, the grip, the shadow margins, and the caption's rectangle and alignment.
#include <gtest/gtest.h>

#include "skin/forms/acFormGeometry.h"

namespace skin {
namespace {

constexpr uint32_t kThickFrame = 0x00040000, kCaption = 0x00C00000, kPopup = 0x80000000;

// The icon size has closed lower ends: 47 is still 16, 48 becomes 24, 65 becomes 32. Heights below
// -100 also give 32, so negative heights are not simply treated as small. SnapDelta gives the
// signed distance when it is within the range, both ends included, and otherwise 0: 90 against 100
// gives -10, 89 gives 0.
TEST(FormMetrics, IconSizeAndSnapFollowTheirBoundaries) {
  const struct { int32_t h, size; } icons[] = {{-101, 32}, {-100, 16}, {0, 16}, {47, 16}, {48, 24}, {64, 24}, {65, 32}};
  for (const auto& c : icons) EXPECT_EQ(IconSizeForHeight(c.h), c.size) << c.h;
  const struct { int32_t v, t, r, d; } snaps[] = {{105, 100, 10, 5}, {110, 100, 10, 10}, {111, 100, 10, 0},
                                                  {90, 100, 10, -10}, {89, 100, 10, 0}};
  for (const auto& c : snaps) EXPECT_EQ(SnapDelta(c.v, c.t, c.r), c.d) << c.v;
}

// A title's icon takes the step its 100 % twin takes, grown by the scale; a caption the
// system keeps at its own density keeps the step of its own height.
TEST(FormMetrics, TitleIconGrowsByTheScaleFromItsHundredPercentStep) {
  // A caption of 33 at 144 is 22 at 96, which takes the 16 step and grows by 1.5 to 24; 90 at 144
  // is 60, takes 24 and grows to 36. A caption of 22 at 144 stays at 16 instead of growing to 24.
  // A density of 0 must not be divided by and also gives the plain step.
  const struct { int32_t caption, top, ppi, side; } cases[] = {
      {22, 0, 96, 16},  {33, 0, 144, 24}, {44, 0, 192, 32}, {60, 4, 96, 24},   {90, 0, 144, 36},
      {22, 0, 144, 16}, {22, 0, 0, 16},   {70, 0, 96, 32},  {33, 3, 144, 24}};
  for (const auto& c : cases)
    EXPECT_EQ(TitleIconSide(c.caption, c.top, c.ppi), c.side) << c.caption << " high at " << c.ppi;
}

TEST(FormMetrics, BorderWidthsFollowTheStyleAndTheBorderWindow) {
  struct Case {
    const char* what;
    uint32_t style;
    bool useSkin, borderForm, managed, win8;
    int32_t width, own;
  };
  // The system's width is used unless the skin's is asked for on a managed border window, which
  // gives 5. An unmanaged border window adds 4 to a thick frame from Windows 8 on, 8 + 4 = 12, and
  // nothing to a thin one. The own width equals the full width without a border window and is 0
  // with one.
  const Case cases[] = {
      {"sizeable", kCaption | kThickFrame, false, false, false, true, 8, 8},
      {"single (caption holds the thin border)", kCaption, false, false, false, true, 1, 1},
      {"popup", kPopup, false, false, false, true, 0, 0},
      {"the skin's border on a managed border window", kCaption | kThickFrame, true, true, true, true, 5, 0},
      {"the skin's border is not used without asking", kCaption | kThickFrame, false, true, true, true, 8, 0},
      {"unmanaged border window on Windows 8", kCaption | kThickFrame, false, true, false, true, 12, 0},
      {"unmanaged border window before Windows 8", kCaption | kThickFrame, false, true, false, false, 8, 0},
      {"thin frame gets nothing added", kCaption, false, true, false, true, 1, 0},
  };
  for (const Case& c : cases) {
    TacBorderWidthQuery q;
    q.Style = c.style;
    q.UseSkin = c.useSkin;
    q.HasBorderForm = c.borderForm;
    q.BorderFormManaged = c.managed;
    q.Windows8OrLater = c.win8;
    q.SkinBorderWidth = 5;
    // The answers are indexed by frame kind less one: 8 for the sizing frame, 1 for the thin
    // border and 0 for no frame, matching the kinds 1, 2 and 3 checked below.
    q.Answers[0] = 8, q.Answers[1] = 1, q.Answers[2] = 0;
    EXPECT_EQ(BorderWidth(q), c.width) << c.what;
    EXPECT_EQ(OwnBorderWidth(q), c.own) << c.what;
  }
  // The thick frame is decided first: this style also holds the thin border bit inside kCaption
  // and would otherwise count as kind 2.
  EXPECT_EQ(FrameKindOfStyle(kCaption | kThickFrame), 1);
  EXPECT_EQ(FrameKindOfStyle(kCaption), 2);
  EXPECT_EQ(FrameKindOfStyle(kPopup), 3);
}

TEST(FormMetrics, CaptionHeightRules) {
  using S = TacBorderStyle;
  using M = TacCaptionMetric;
  // The small caption is used for tool windows and, on Windows 10, for bsDialog. Being iconic
  // brings back the normal caption in both groups, so that state has to be known before the metric
  // is picked.
  const struct { S style; bool win10, iconic; M metric; } metrics[] = {
      {S::bsNone, true, false, M::Caption},         {S::bsSingle, true, false, M::Caption},
      {S::bsSizeable, true, false, M::Caption},     {S::bsDialog, true, false, M::SmallCaption},
      {S::bsDialog, true, true, M::Caption},        {S::bsDialog, false, false, M::Caption},
      {S::bsToolWindow, false, false, M::SmallCaption}, {S::bsSizeToolWin, true, true, M::Caption},
  };
  for (const auto& c : metrics) EXPECT_EQ(SysCaptionMetric(c.style, c.win10, c.iconic), c.metric) << int(c.style);

  struct Case {
    const char* what;
    bool border, caption, iconic, useSkin;
    int32_t borderFormTitle;
    bool tall;
    int32_t height;
  };
  // Without a border the height is 0 even with a caption, while an iconic form has one without the
  // caption flag. A border window's title counts only with the skin, and a title of 0 falls back
  // to the system's 23. The tall maximized title is the larger of the skin's and 23 + 4, so 22
  // gives 27 and 40 stays 40.
  const Case cases[] = {
      {"no border", false, true, false, true, 0, false, 0},
      {"no caption", true, false, false, true, 0, false, 0},
      {"an iconic form without caption still has one", true, false, true, true, 0, false, 23},
      {"the system's", true, true, false, true, 0, false, 23},
      {"the border window's title", true, true, false, true, 30, false, 30},
      {"the border window's title only with the skin", true, true, false, false, 30, false, 23},
      {"tall maximized title: at least the system's plus 4", true, true, false, true, 22, true, 27},
      {"tall maximized title: the skin's when higher", true, true, false, true, 40, true, 40},
  };
  for (const Case& c : cases) {
    TacCaptionQuery q;
    q.HasBorder = c.border;
    q.HasCaption = c.caption;
    q.Iconic = c.iconic;
    q.UseSkin = c.useSkin;
    q.BorderFormTitleHeight = c.borderFormTitle;
    q.TallTitleMaximized = c.tall;
    q.SysCaptionHeight = 23;
    EXPECT_EQ(CaptionHeight(q), c.height) << c.what;
  }
}

TEST(FormMetrics, SystemButtonCountAndGlyphs) {
  // The first two flags are gates: with either one false the count is 0 whatever the rest say.
  // Past them, close counts one, and help, minimize and maximize add one each, so close with help
  // alone makes 2.
  const struct { bool object, menu, help, min, max; int32_t count; } counts[] = {
      {true, true, false, true, true, 3},  {true, true, true, true, true, 4},   {true, true, true, false, false, 2},
      {true, true, false, true, false, 2}, {true, false, true, true, true, 0}, {false, true, true, true, true, 0},
  };
  for (const auto& c : counts)
    EXPECT_EQ(SysButtonCount({c.object, c.menu, c.help, c.min, c.max}), c.count)
        << c.object << c.menu << c.help << c.min << c.max;

  // The indexes come in the order close, maximize, minimize, help. Index 4 is the restore glyph
  // and takes the place of maximize or minimize according to the window's state. The tool window
  // set lies five higher, and there the maximize and minimize glyphs stay 7 and 8 even with both
  // state flags set.
  EXPECT_EQ(TitleGlyphIndexes(true, true, false, false), (TacGlyphIndexes{1, 2, 3, 5}));
  EXPECT_EQ(TitleGlyphIndexes(true, false, false, false).Close, 0) << "a close button alone";
  EXPECT_EQ(TitleGlyphIndexes(true, true, true, false).Max, 4) << "restore while maximized";
  EXPECT_EQ(TitleGlyphIndexes(true, true, false, true).Min, 4) << "restore while minimized";
  EXPECT_EQ(TitleGlyphIndexes(false, true, true, true), (TacGlyphIndexes{6, 7, 8, 10})) << "tool windows";
  // The two lists split the border styles between them. bsNone falls on the side of the tool
  // windows, so a test for tool styles alone would not be the same rule.
  for (auto s : {TacBorderStyle::bsSingle, TacBorderStyle::bsSizeable, TacBorderStyle::bsDialog})
    EXPECT_TRUE(IsNormalTitle(s));
  for (auto s : {TacBorderStyle::bsNone, TacBorderStyle::bsToolWindow, TacBorderStyle::bsSizeToolWin})
    EXPECT_FALSE(IsNormalTitle(s));
}

// A 300-pixel sizeable form with a 23-pixel caption, a 4-pixel frame, an icon and a skin
// whose close, maximize, minimize and help glyphs are 25, 22, 20 and 18 wide.
TacTitleInput NormalForm() {
  TacTitleInput in;
  in.BILeft = 2, in.BIRight = 3, in.BITop = 1, in.BISpace = 1, in.Spacing = 4;
  in.GlyphWidths[tgClose] = 25, in.GlyphWidths[tgMax] = 22, in.GlyphWidths[tgMin] = 20, in.GlyphWidths[tgHelp] = 18;
  in.TitleButtonHeight = 19;
  // The frame is given twice: BorderWidthSkin places things sideways, and OwnBorderWidthSkin is
  // what the form itself keeps. They are equal here and differ in the border window test, where
  // the own width is 0.
  in.CacheWidth = 300, in.CaptionHeight = 23, in.BorderWidthSkin = 4, in.OwnBorderWidthSkin = 4;
  in.IconVisible = true, in.IconWidth = 16, in.IconHeight = 16;
  return in;
}

TacRect R(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r, b}; }

// Buttons are placed from the right, each from the left edge of the one before. Close ends at 300
// - 4 - 3 = 293 and starts at 268; one pixel of gap puts maximize at 245..267 and minimize at
// 224..244. The vertical centre is 11 + 2 = 13 in whole numbers, so a 19-high button starts at 13
// - 9 = 4 and the 16-high icon at 5.
TEST(TitleLayout, NormalFormPlacesIconLeftAndButtonsFromTheRight) {
  const TacTitleLayout t = LayoutTitle(NormalForm());
  EXPECT_EQ(t.TitleVCenter, 13) << "half the caption plus half the frame";
  EXPECT_EQ(t.TitleBottom, 27);
  EXPECT_EQ(t.IconRect, R(6, 5, 22, 21));
  EXPECT_EQ(t.Close.Rect, R(268, 4, 293, 23));
  EXPECT_EQ(t.Max.Rect, R(245, 4, 267, 23));
  EXPECT_EQ(t.Min.Rect, R(224, 4, 244, 23));
  // A button that is not there is a rectangle of no width rather than a separate flag, so code
  // that draws or hit-tests it has nothing to cover.
  EXPECT_EQ(t.Help.Rect.Left, t.Help.Rect.Right) << "no help button";
  EXPECT_EQ((TacGlyphIndexes{t.Close.GlyphIndex, t.Max.GlyphIndex, t.Min.GlyphIndex, t.Help.GlyphIndex}),
            (TacGlyphIndexes{1, 2, 3, 5}));
  EXPECT_EQ(t.Close.HitCode, 20);
  EXPECT_EQ(t.Max.HitCode, 9);
  EXPECT_EQ(t.Min.HitCode, 8);
  // The free span is what remains for the caption: the icon's right edge 22 plus the spacing of 4,
  // up to one pixel left of minimize at 224.
  EXPECT_EQ(t.FreeLeft, 26);
  EXPECT_EQ(t.FreeRight, 223);
  // The width is the right inset plus the glyphs and their gaps: 3 + 25 + 1 + 22 + 1 + 20 = 72.
  // The frame is not part of it.
  EXPECT_EQ(TitleButtonsWidth(NormalForm()), 72);
  EXPECT_EQ(TitleBandWidth(NormalForm(), 10), 92);

  TacTitleInput top = NormalForm();
  top.BIVAlign = 1;
  EXPECT_EQ(LayoutTitle(top).Close.Rect, R(268, 0, 293, 19)) << "top-aligned buttons";
}

TEST(TitleLayout, HelpAndUserButtonsTakeTheirGaps) {
  TacTitleInput in = NormalForm();
  in.Buttons.Help = true;
  TacTitleLayout t = LayoutTitle(in);
  // Minimize starts at 224; the gap of 1 and the spacing of 4 make help end at 219, and its 18
  // pixels start it at 201. The summed width below counts only the gap and the glyph.
  EXPECT_EQ(t.Help.Rect, R(201, 4, 219, 23)) << "spacing before help";
  EXPECT_EQ(TitleButtonsWidth(in), 72 + 1 + 18);

  in = NormalForm();
  // The second user button is hidden. It still gets an entry, an empty rectangle and hit code 1000
  // plus its index, so positions in User match those in UserButtons.
  in.UserButtons = {{true, true, 10}, {false, false, 0}};
  t = LayoutTitle(in);
  ASSERT_EQ(t.User.size(), 2u);
  EXPECT_EQ(t.User[0].Rect, R(198, 4, 219, 23)) << "the backdrop's default width wins over a small glyph";
  EXPECT_EQ(t.User[0].GlyphIndex, tgUserSkinned);
  EXPECT_EQ(t.User[0].HitCode, 1000);
  EXPECT_EQ(t.User[1].Rect.Left, t.User[1].Rect.Right);
  EXPECT_EQ(t.User[1].GlyphIndex, tgUserPlain);
  EXPECT_EQ(t.User[1].HitCode, 1001);
  // Each user button counts 21 pixels and a gap of 1, after one spacing of 4. The hidden one is
  // included, so the reserved width does not change when a button is shown or hidden.
  EXPECT_EQ(TitleButtonsWidth(in), 72 + 4 + 22 + 22) << "hidden user buttons count too";
  // Once the skin gives a backdrop width it replaces the default 21: a glyph of 10 needs 12 and
  // wins over 8, while no glyph leaves the 8.
  in.TitleButtonMaskWidth = 8;
  EXPECT_EQ(UserButtonWidth(in, {true, true, 10}), 12);
  EXPECT_EQ(UserButtonWidth(in, {true, true, 0}), 8);
}

TEST(TitleLayout, ToolWindowRightToLeftAndMenulessForms) {
  // The glyph arrays of NormalForm hold no small glyphs, so the close button takes its fallback
  // width of 21: 293 - 21 = 272. Later steps change the same object, so their order matters.
  TacTitleInput tool = NormalForm();
  tool.NormalTitle = false;
  tool.IconVisible = false;
  tool.Buttons.MinVisible = tool.Buttons.MaxVisible = false;
  TacTitleLayout t = LayoutTitle(tool);
  EXPECT_EQ(t.Close.GlyphIndex, 6);
  EXPECT_EQ(t.Close.Rect, R(272, 4, 293, 23)) << "a skin without small glyphs: 21 pixels";
  EXPECT_EQ(t.IconRect.Right - t.IconRect.Left, 0);
  EXPECT_EQ(TitleButtonsWidth(tool), 3 + 21);
  tool.Buttons.MinVisible = tool.Buttons.MaxVisible = true;
  t = LayoutTitle(tool);
  EXPECT_EQ(t.Max.Rect.Right, t.Close.Rect.Left) << "tool windows have no gaps between buttons";
  // A small caption (14 rows and a 2-pixel frame) under the normal close glyph's 19 rows:
  // the small glyphs are centred at their own height, none of them above the window.
  tool.CaptionHeight = 14, tool.BorderWidthSkin = tool.OwnBorderWidthSkin = 2;
  tool.GlyphWidths[tgSmallClose] = tool.GlyphWidths[tgSmallMax] = tool.GlyphWidths[tgSmallMin] = 14;
  tool.GlyphHeights[tgSmallClose] = tool.GlyphHeights[tgSmallMax] = tool.GlyphHeights[tgSmallMin] = 12;
  t = LayoutTitle(tool);
  EXPECT_EQ(t.TitleVCenter, 8);
  for (const TacTitleButtonPlace* b : {&t.Close, &t.Max, &t.Min}) EXPECT_EQ(b->Rect.Top, 2) << b->GlyphIndex;
  EXPECT_EQ(t.Close.Rect, R(279, 2, 293, 14));
  tool.GlyphHeights[tgSmallClose] = 0;
  EXPECT_EQ(LayoutTitle(tool).Close.Rect.Bottom - LayoutTitle(tool).Close.Rect.Top, 19)
      << "a missing glyph leaves the close glyph's height";

  // Right-to-left mirrors the sides but keeps the insets where they are: close starts at 4 + 2 = 6
  // using the left inset, and the icon ends at 300 - 4 - 3 = 293 using the right one. The free
  // span now lies between minimize and the icon, 273 being 277 less the spacing.
  TacTitleInput rtl = NormalForm();
  rtl.RTLSysButtons = true;
  t = LayoutTitle(rtl);
  EXPECT_EQ(t.IconRect, R(277, 5, 293, 21));
  EXPECT_EQ(t.Close.Rect, R(6, 4, 31, 23));
  EXPECT_EQ(t.Max.Rect, R(32, 4, 54, 23));
  EXPECT_EQ(t.Min.Rect, R(55, 4, 75, 23));
  EXPECT_EQ(t.FreeLeft, 76);
  EXPECT_EQ(t.FreeRight, 273);

  // Without a system menu the four buttons lose their width, including the gaps between them. What
  // remains of the reserved width is the right inset of 3, and the caption may run to 300 - 4 - 3.
  TacTitleInput menuless = NormalForm();
  menuless.Buttons.HasSystemMenu = false;
  t = LayoutTitle(menuless);
  for (const TacTitleButtonPlace* b : {&t.Close, &t.Max, &t.Min, &t.Help}) EXPECT_EQ(b->Rect.Left, b->Rect.Right);
  EXPECT_EQ(t.FreeRight, 293) << "the free title reaches the right limit";
  EXPECT_EQ(TitleButtonsWidth(menuless), 3);
}

// Under a border window the title is measured inside the shadow. Its bottom is 8 + 30 = 38, its
// top is 8 plus the inset 3, and the centre is 38 - 15 plus the offset 2. Sideways, the shadow is
// added to frame and inset at both ends.
TEST(TitleLayout, BorderWindowAndZoomedTitles) {
  TacTitleInput in = NormalForm();
  in.HasBorderForm = true;
  in.Shadow = {10, 8, 10, 12};
  in.CaptionHeight = 30, in.TitleHeight = 30, in.MaxTitleHeight = 30, in.CenterOffset = 2, in.BITop = 3;
  in.OwnBorderWidthSkin = 0, in.CacheWidth = 320;
  TacTitleLayout t = LayoutTitle(in);
  EXPECT_EQ(t.TopY, 11);
  EXPECT_EQ(t.TitleBottom, 38);
  EXPECT_EQ(t.TitleVCenter, 25);
  EXPECT_EQ(t.IconRect.Left, 4 + 2 + 10);
  EXPECT_EQ(t.Close.Rect.Right, 320 - (3 + 10 + 4));

  // Zoomed adds 2 to the centre. The centre offset is kept only while the maximized title has the
  // normal height: with 24 instead of 30 the centre is 38 - 12 + 2 = 28 and the offset drops out.
  in.Zoomed = true;
  EXPECT_EQ(LayoutTitle(in).TitleVCenter, 38 - 15 + 2 + 2) << "same maximized height: the centre offset stays";
  in.MaxTitleHeight = 24;
  t = LayoutTitle(in);
  EXPECT_EQ(t.TitleVCenter, 38 - 12 + 2) << "own maximized height: no centre offset";
  EXPECT_EQ(t.TopY, 12);

  // The zoomed frame replaces the normal one in the centre: 11 + 8 / 2 = 15 instead of 13. The
  // maximize button changes to the restore glyph by itself.
  TacTitleInput zoomed = NormalForm();
  zoomed.Zoomed = true;
  zoomed.FrameWidthZoomed = 8;
  t = LayoutTitle(zoomed);
  EXPECT_EQ(t.TopY, 7);
  EXPECT_EQ(t.TitleVCenter, 15);
  EXPECT_EQ(t.Max.GlyphIndex, 4);

  // A form that keeps its own frame and title under a border window: its title as without
  // one, moved inside the shadow margins of the image (and the image that much wider).
  TacTitleInput own = NormalForm();
  own.Shadow = {10, 8, 10, 12};
  own.CacheWidth = 320;
  t = LayoutTitle(own);
  EXPECT_EQ(t.TitleVCenter, 13 + 8);
  EXPECT_EQ(t.TitleBottom, 27 + 8);
  EXPECT_EQ(t.IconRect, R(16, 13, 32, 29));
  EXPECT_EQ(t.Close.Rect, R(278, 12, 303, 31));
  own.Zoomed = true, own.FrameWidthZoomed = 8;
  EXPECT_EQ(LayoutTitle(own).TopY, 7 + 8);
}

TEST(ClientArea, OffsetsRectanglesAndBands) {
  TacClientQuery q;
  // One query is changed step by step through this test, so the order of the checks matters. The
  // side offset is half of what the window is wider, (300 - 284) / 2 = 8; the top offset is 200 -
  // 161 less the lower frame of 8, which equals 8 + 23.
  q.WindowWidth = 300, q.WindowHeight = 200, q.ClientWidth = 284, q.ClientHeight = 161;
  q.StyleBorder = true, q.FrameWidthSkin = 8, q.FrameHeightSkin = 8, q.CaptionHeight = 23, q.OwnBorderWidth = 8;
  EXPECT_EQ(ClientOffsetX(q), 8);
  EXPECT_EQ(ClientOffsetY(q), 31);
  EXPECT_EQ(ClientAreaRect(q), R(6, 29, 294, 194)) << "a sizeable form's client rectangle grows by 2";
  EXPECT_EQ(CaptionBandHeight(q), 31);
  q.Style = TacBorderStyle::bsSingle;
  EXPECT_EQ(ClientAreaRect(q), R(8, 31, 292, 192));
  q.WindowWidth = 301;
  EXPECT_EQ(ClientOffsetX(q), 8) << "an odd frame rounds down";
  // The scroll bar is taken off before halving, and -3 / 2 in whole numbers is -1. A rounding
  // shift would give -2.
  q.WindowWidth = 100, q.ClientWidth = 100, q.VertScrollWidth = 3;
  EXPECT_EQ(ClientOffsetX(q), -1) << "truncated towards zero";
  q.VertScrollWidth = 0;
  // A horizontal scroll bar lies below the client, so its 17 pixels come off the difference before
  // the rest is put above: both answers fall from 31 to 14.
  q.HorzScrollHeight = 17;
  EXPECT_EQ(ClientOffsetY(q), 200 - 161 - 8 - 17);
  EXPECT_EQ(CaptionBandHeight(q), 31 - 17);
  q.HorzScrollHeight = 0;
  q.CaptionHeight = 0, q.StyleBorder = false;
  EXPECT_EQ(CaptionBandHeight(q), 39) << "no caption, no border: everything above the client";
  EXPECT_EQ(ClientOffsetY(q), 200 - 161 - 8) << "a sizing frame or a margin without a thin border lies below too";
  q.FrameWidthSkin = 0;
  EXPECT_EQ(ClientOffsetY(q), 200 - 161) << "a bare window";
  q.FrameWidthSkin = 8;
  // A client higher than its window makes the difference negative. The band is held at 0, and the
  // iconic check after it adds the frame of 8 to that 0.
  q.WindowHeight = 10, q.ClientHeight = 20;
  EXPECT_EQ(CaptionBandHeight(q), 0) << "never negative";
  q.Iconic = true;
  EXPECT_EQ(CaptionBandHeight(q), 8) << "an iconic window adds its frame";

  // With a border window the offsets are summed from parts, and the window's size is not even set.
  // The left is 4 + 10. The top is title 30, two menu lines of 19, form border 1, shadow 8 and one
  // pixel more that comes with the menu: without menu lines the sum is 39, not 40.
  TacClientQuery b;
  b.HasBorderForm = true;
  b.FrameWidthSkin = 4, b.Shadow = {10, 8, 10, 12}, b.CaptionHeight = 30, b.FormBorderWidth = 1;
  b.MenuLines = 2, b.MenuLineHeight = 19, b.ClientWidth = 100, b.ClientHeight = 50;
  EXPECT_EQ(ClientOffsetX(b), 14);
  EXPECT_EQ(ClientOffsetY(b), 30 + 38 + 1 + 8 + 1);
  EXPECT_EQ(CaptionBandHeight(b), 30);
  b.Style = TacBorderStyle::bsSizeable;
  EXPECT_EQ(ClientAreaRect(b), R(14, 78, 114, 128)) << "no growth with a border window";
  b.MenuLines = 0, b.MenuLineHeight = 0;
  EXPECT_EQ(ClientOffsetY(b), 39);

  // A form that keeps its own frame under a border window: its client as the window has
  // it, inside the shadow margins.
  TacClientQuery own = q;
  own.WindowWidth = 300, own.WindowHeight = 200, own.ClientWidth = 284, own.ClientHeight = 161;
  own.Iconic = false, own.StyleBorder = true;
  own.Shadow = {10, 8, 10, 12};
  EXPECT_EQ(ClientOffsetX(own), 8 + 10);
  EXPECT_EQ(ClientOffsetY(own), 31 + 8);
  EXPECT_EQ(ClientAreaRect(own), R(18, 39, 302, 200));
}

TEST(ClientArea, MenuLinesCacheWidthGripShadowAndTitleTop) {
  // The difference between the two positions decides. The rows fit a whole-number division by the
  // menu height less 2, plus one: 36 / 18 + 1 = 3, 17 gives 1 and 18 gives 2. A negative
  // difference still counts one line. A menu height of 2 would make the divisor 0 and is answered
  // with 1.
  const struct { int32_t bottom, top, lines; } menus[] = {{100, 136, 3}, {100, 100, 1}, {100, 90, 1}, {100, 117, 1},
                                                         {100, 118, 2}};
  for (const auto& c : menus) EXPECT_EQ(MenuLineCountFor(c.bottom, c.top, 20), c.lines) << c.top;
  EXPECT_EQ(MenuLineCountFor(100, 200, 2), 1) << "a degenerate menu height";

  // A border window adds both shadow sides and twice the 3 pixels: 300 + 20 + 6 = 326. An iconic
  // child has a fixed width of 160, which gets the same additions.
  EXPECT_EQ(CacheWidthFor(300, false, false, 3, {}), 300);
  EXPECT_EQ(CacheWidthFor(300, true, false, 3, {}), 160) << "an iconic child";
  EXPECT_EQ(CacheWidthFor(300, false, true, 3, {10, 8, 10, 12}), 326);
  EXPECT_EQ(CacheWidthFor(300, true, true, 3, {10, 8, 10, 12}), 186);

  // The grip sits inside the frame and one pixel further in: 300 - 12 - 4 - 1 = 283. The shadow
  // moves it by its right and bottom sides, 10 and 12. An empty window gives 0, 0 instead of a
  // negative place.
  EXPECT_EQ(GripPositionFor(300, 200, 12, 12, 4, {}), (TacPoint{283, 183}));
  EXPECT_EQ(GripPositionFor(300, 200, 12, 12, 4, {10, 8, 10, 12}), (TacPoint{273, 171}));
  EXPECT_EQ(GripPositionFor(0, 0, 12, 12, 4, {}), (TacPoint{0, 0}));

  // The offset moves the shadow down by taking from the top what it adds to the bottom. A side
  // that would turn negative is held at 0: size 5 with offset 8 leaves 0 above and 13 below.
  EXPECT_EQ(UWPShadowMargins(13, 2), R(13, 11, 13, 15));
  EXPECT_EQ(UWPShadowMargins(5, 8), R(5, 0, 5, 13));
  EXPECT_EQ(UWPShadowMargins(5, -8), R(5, 13, 5, 0));

  // Without a border window the inset of 3 counts nothing until the form is zoomed, and the
  // shadow's top of 8 is then added to either answer: 0 + 8 and 6 + 8. With one, the inset is
  // added to the shadow's top.
  EXPECT_EQ(TitleOffsetYFor(false, false, {}, 3), 0);
  EXPECT_EQ(TitleOffsetYFor(false, true, {}, 3), 6);
  EXPECT_EQ(TitleOffsetYFor(true, false, {10, 8, 10, 12}, 3), 11);
  EXPECT_EQ(TitleOffsetYFor(true, true, {10, 8, 10, 12}, 3), 12);
  EXPECT_EQ(TitleOffsetYFor(false, false, {10, 8, 10, 12}, 3), 8) << "an own title below the shadow";
  EXPECT_EQ(TitleOffsetYFor(false, true, {10, 8, 10, 12}, 3), 14);
}

TEST(BorderWindow, ExtraTitleAndFrameAndTheWindowsPlaceInIt) {
  // Skin title 24 over a caption of 19 and a frame of 4; skin border 6 over a frame of 4.
  const struct { const char* what; bool bordered; int32_t skinCaption, sysCaption, ownFrame, title; } titles[] = {
      {"without border window", false, 24, 19, 4, 0},
      {"the skin's title above the window's caption and frame", true, 24, 19, 4, 1},
      {"a small caption leaves more above", true, 30, 15, 4, 11},
      {"a title as high as caption and frame", true, 23, 19, 4, 0},
  };
  // Only the part of the skin's title that the window's own caption and frame do not cover is
  // extra: 24 - (19 + 4) = 1 and 30 - (15 + 4) = 11. The frame works the same way, 6 - 4 = 2.
  for (const auto& c : titles)
    EXPECT_EQ(ExtraTitleHeight(c.bordered, c.skinCaption, c.sysCaption, c.ownFrame), c.title) << c.what;
  EXPECT_EQ(ExtraBorderWidth(false, 6, 4), 0);
  EXPECT_EQ(ExtraBorderWidth(true, 6, 4), 2);
  EXPECT_EQ(ExtraBorderWidth(true, 4, 4), 0);
  EXPECT_EQ(BorderFormTitleHeight(false, false, 24, 28), 0);
  EXPECT_EQ(BorderFormTitleHeight(true, false, 24, 28), 24);
  EXPECT_EQ(BorderFormTitleHeight(true, true, 24, 28), 28) << "maximized: MAXHEIGHT";

  // Shadow 10 left, 8 top; skin border 6 over a frame of 4: the window lies 12 right of the
  // border window's edge; its caption ends where the skin's title ends.
  struct Case { const char* what; int32_t sysCaption, title; bool tall; int32_t extra, y; };
  const Case cases[] = {
      {"captioned", 19, 30, false, 7, 8 + 30 - 4 - 19},
      {"no caption of its own: the frame lies inside the shadow", 0, 30, false, 0, 8 - 4},
      {"maximized under a tall title", 19, 30, true, 7, 8 + 7 + 4},
  };
  for (const Case& c : cases) {
    TacBorderOffsetQuery q;
    q.Shadow = {10, 8, 10, 12};
    q.SkinBorderWidth = 6;
    q.OwnFrame = 4;
    q.SkinTitleHeight = c.title;
    q.SysCaption = c.sysCaption;
    q.TallTitleMaximized = c.tall;
    q.ExtraTitle = c.extra;
    // The side offset is the shadow plus what the skin's border has over the window's frame, 10 +
    // 6 - 4 = 12, and does not depend on the caption or the maximized state.
    EXPECT_EQ(BorderOwnerOffsetX(q), 12) << c.what;
    EXPECT_EQ(BorderOwnerOffsetY(q), c.y) << c.what;
    // The window's caption ends where the skin's title ends: the shadow, the extra title and
    // the window's frame and caption make the skin's title.
    if (!c.tall && c.sysCaption) {
      // For the captioned row 15 + 4 + 19 = 38 = 8 + 30. The tall maximized row is left out
      // because it is placed from the extra title and ends at 42, and a window without a caption
      // has no edge to line up.
      EXPECT_EQ(BorderOwnerOffsetY(q) + q.OwnFrame + c.sysCaption, 8 + c.title) << c.what;
    }
  }
}

// The band above the client area (own frame + system caption) grows to the skin's scale from
// the density the system lays the window out at; the title drawn over it then fits.
TEST(TitleBand, GrowsFromTheWindowsDensityToTheSkinsScale) {
  // Frame and caption are scaled together and rounded once: 23 at 144 over 96 is 34.5, becomes 35
  // and grows by 12. Rounding is to the nearest, as 34 at 192 over 144 is 45.33, becomes 45 and
  // grows by 11. A smaller scale never shrinks the band, and a scale or density of 0 gives no
  // growth.
  const struct { const char* what; int32_t border, caption, scale, density, growth; } cases[] = {
      {"100 %: the system's band", 3, 20, 96, 96, 0},
      {"150 % on a window at 96: 23 rows drawn as 34.5, rounded up", 3, 20, 144, 96, 12},
      {"200 % on a window at 96", 3, 20, 192, 96, 23},
      {"a small caption grows as much as its band", 3, 15, 192, 96, 18},
      {"the system laid it out at the skin's density already", 4, 30, 144, 144, 0},
      {"200 % on a window at 144: the rest of the way", 4, 30, 192, 144, 11},
      {"a skin drawn smaller than the window leaves the band", 4, 30, 96, 144, 0},
      {"no frame: the caption alone", 0, 20, 120, 96, 5},
      {"no scale", 3, 20, 0, 96, 0},
      {"no density", 3, 20, 144, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleBandGrowth(c.border, c.caption, c.scale, c.density), c.growth) << c.what;
}

TEST(ClientArea, ThumbnailsKeepTheImagesAspect) {
  // The smaller of the two ratios is used for both sides: 200 / 320 turns 200 rows into 125.
  // Halves round to the even number, so adding 0.5 and cutting would turn 4.5 into 5 and fail.
  // When one side comes out as 0 the whole size is 0, 0, so callers have one empty value to test.
  const struct { int32_t w, h, maxW, maxH; TacPoint size; } cases[] = {
      {320, 200, 200, 200, {200, 125}},  // wide image: the width fills
      {200, 320, 200, 200, {125, 200}},  // tall image: the height fills
      {300, 200, 150, 100, {150, 100}},  // same aspect
      {3, 2, 100, 5, {8, 5}},            // 7.5 rounds to the even 8
      {9, 2, 100, 1, {4, 1}},            // 4.5 rounds to the even 4
      {1000, 1, 10, 10, {0, 0}},         // a side of 0: no thumbnail
      {320, 200, 0, 100, {0, 0}},
      {0, 200, 100, 100, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ThumbnailSize(c.w, c.h, c.maxW, c.maxH), c.size) << c.w << "x" << c.h << " in " << c.maxW << "x" << c.maxH;
}

TacCaptionTextQuery Caption() {
  TacCaptionTextQuery q;
  q.ImageWidth = 300, q.FrameWidth = 4, q.TitleBottom = 27, q.IconVisible = true, q.IconWidth = 16;
  q.Spacing = 4, q.BILeft = 2, q.BIRight = 3, q.TitleButtonsWidth = 72;
  return q;
}

TEST(CaptionText, RectangleBetweenIconAndButtons) {
  // The left edge is 4 + 2 + 16 + 4 = 26, the frame, inset, icon and spacing. The right edge is
  // 300 less the frame, the spacing and the 72 of the buttons, 220.
  EXPECT_EQ(CaptionTextRect(Caption()), R(26, 2, 220, 27));
  TacCaptionTextQuery q = Caption();
  q.CaptionSection = true;
  EXPECT_EQ(CaptionTextRect(q).Left, 28);
  q = Caption();
  // Without an icon its spacing goes too, which leaves frame and inset.
  q.IconVisible = false;
  EXPECT_EQ(CaptionTextRect(q).Left, 6);
  q = Caption();
  // A centred caption gets the span from the frame to the image's right edge, without regard to
  // icon and buttons, so that the centre is that of the title and not of the free room.
  q.Centered = true;
  EXPECT_EQ(CaptionTextRect(q), R(4, 2, 300, 27));
  q = Caption();
  q.RTLSysButtons = true;
  // The sides are swapped: 4 + 72 + 4 = 80 after the buttons, and 300 - 4 - 3 - 16 - 4 = 273
  // before the icon.
  EXPECT_EQ(CaptionTextRect(q), R(80, 2, 273, 27));
  q = Caption();
  q.Maximized = true;
  EXPECT_EQ(CaptionTextRect(q).Top, 3);
  // This builds on the maximized query above. Shadow and centre offset push the top down, and the
  // bottom moves by the offset and 3 more, so the text stays on the centre line of the title.
  q.HasBorderForm = true, q.Shadow = {10, 8, 10, 12}, q.TitleBottom = 38, q.CenterOffset = 2, q.MaxTitleHeight = 24;
  EXPECT_EQ(CaptionTextRect(q).Top, 8 + 1 + 2 + 3);
  EXPECT_EQ(CaptionTextRect(q).Bottom, 38 + 2 + 3);
}

TEST(CaptionText, AlignmentWithinTheRectangle) {
  using A = TacAlignment;
  struct Case {
    const char* what;
    A align;
    bool rtl;
    int32_t caption, left, right;
  };
  // The text moves only if it fits. Right alignment starts at 220 - 100 - 4 = 116. Centring halves
  // the room less the margin, (194 - 4 - 100) / 2 = 45, and narrows both edges to 71..171. A text
  // of 200 keeps the full 26..220 so that its beginning stays visible. Right-to-left swaps left
  // and right but does not touch centre.
  const Case cases[] = {
      {"left", A::taLeftJustify, false, 100, 26, 220},
      {"right", A::taRightJustify, false, 100, 116, 220},
      {"right-to-left turns left into right", A::taLeftJustify, true, 100, 116, 220},
      {"right-to-left turns right into left", A::taRightJustify, true, 100, 26, 220},
      {"centre", A::taCenter, false, 100, 71, 171},
      {"right, too wide: stays left", A::taRightJustify, false, 200, 26, 220},
      {"centre, too wide: starts at the left", A::taCenter, false, 200, 26, 220},
  };
  for (const Case& c : cases) {
    // AlignCaption changes both edges in place, so they are set afresh for every row.
    int32_t left = 26, right = 220;
    AlignCaption(c.align, c.rtl, 4, c.caption, 0, left, right);
    EXPECT_EQ(left, c.left) << c.what;
    EXPECT_EQ(right, c.right) << c.what;
  }
  int32_t left = 26, right = 220;
  AlignCaption(A::taRightJustify, false, 4, 60, 40, left, right);
  EXPECT_EQ(left, 116) << "the added text counts";
}

// The system cascades by its own caption height; children whose skinned titles are taller
// are spread by their title step, kept in the room the system gave them.
TEST(MDICascade, ChildrenSpreadToTheirTitleStepInsideTheSystemsRoom) {
  // Three children stepped by 22 pixels, 300 x 200 each: the client is 344 x 244.
  const TRects system = {{0, 0, 300, 200}, {22, 22, 322, 222}, {44, 44, 344, 244}};
  struct Case {
    const char* what;
    int32_t titleStep;
    TRects spread;
  };
  // A step of 44 instead of 22 moves the third child 44 further, so the children lose 44 in width
  // and height, 300 x 200 becoming 256 x 156. The last one still ends at 344, 244, the system's
  // own corner. A title step not above the system's leaves the rectangles alone.
  const Case cases[] = {
      {"the system's step is enough", 22, system},
      {"a shorter title keeps it", 18, system},
      {"a title twice as tall: twice the step, 44 px less room each",
       44,
       {{0, 0, 256, 156}, {44, 44, 300, 200}, {88, 88, 344, 244}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CascadeForTitles(system, c.titleStep), c.spread) << c.what;
  // The system started again from the top after the fourth child: it keeps its row.
  const TRects wrapped = {{0, 0, 100, 80}, {20, 20, 120, 100}, {0, 0, 100, 80}};
  // The longest run has one step, growing from 20 to 30, so the children lose 10. The third starts
  // a new row at the top and is not pushed to 60, but it shrinks like the others so that the sizes
  // stay equal.
  EXPECT_EQ(CascadeForTitles(wrapped, 30), (TRects{{0, 0, 90, 70}, {30, 30, 120, 100}, {0, 0, 90, 70}}));
  // With a single child there is no second one to read the system's step from, so the list comes
  // back unchanged.
  EXPECT_EQ(CascadeForTitles({{0, 0, 300, 200}}, 44), (TRects{{0, 0, 300, 200}})) << "one child: no step";
}

}  // namespace
}  // namespace skin
