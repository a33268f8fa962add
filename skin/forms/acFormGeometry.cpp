// The measures of a skinned form's non-client image, free of Win32: frames, captions,
// title buttons and caption text, the client's place, the menu lines, grip and shadow.
#include "skin/forms/acFormGeometry.h"

#include <algorithm>
#include <cmath>

#include "skin/core/acSkinData.h"

namespace skin {

int32_t IconSizeForHeight(int32_t height) {
  if (height >= -100 && height <= 47) return 16;
  if (height >= 48 && height <= 64) return 24;
  return 32;
}

// A caption of 45 with ButtonsTop 0 at 144 ppi counts as 30 at 96, takes the 16 step and grows to
// 24.
int32_t TitleIconSide(int32_t caption, int32_t buttonsTop, int32_t ppi) {
  if (ppi <= 0) ppi = 96;
  const int32_t room = caption - buttonsTop;
  const int32_t grown = MulDiv(IconSizeForHeight(MulDiv(room, 96, ppi)), ppi, 96);
  // The grown side is checked against the whole caption, the fallback step against the room. At
  // 288 ppi a caption of 30 with ButtonsTop 0 would get 48, so it takes the plain step of 30,
  // which is 16.
  return grown <= caption ? grown : IconSizeForHeight(room);
}

int32_t SnapDelta(int32_t value, int32_t target, int32_t range) {
  // In 64 bits Target plus or minus Range cannot overflow near the ends of int32_t. A negative
  // Range matches nothing and gives 0, and 0 is also the answer for a value exactly on its target.
  const int64_t v = value, t = target, r = range;
  return (v >= t - r && v <= t + r) ? int32_t(v - t) : 0;
}

namespace {
constexpr uint32_t kThickFrame = 0x00040000;  // WS_THICKFRAME
constexpr uint32_t kThinBorder = 0x00800000;  // WS_BORDER
}  // namespace

int32_t FrameKindOfStyle(uint32_t style) {
  // The sizing bit is tested first because both bits can be set: WS_CAPTION contains WS_BORDER, so
  // a sizeable window with a caption must still come out as kind 1.
  if (style & kThickFrame) return 1;
  if (style & kThinBorder) return 2;
  return 3;
}

int32_t BorderWidth(const TacBorderWidthQuery& q) {
  // The skin's width counts only when all three conditions hold; otherwise the window's own answer
  // is used, even while a border window exists.
  if (q.UseSkin && q.HasBorderForm && q.BorderFormManaged) return q.SkinBorderWidth;
  const int32_t kind = FrameKindOfStyle(q.Style);
  // The kind is 1, 2 or 3, so the index stays within the three answers.
  int32_t width = q.Answers[kind - 1];
  // A border window without a skin of its own sits on the system's wider frame.
  if (kind == 1 && q.HasBorderForm && !q.BorderFormManaged && q.Windows8OrLater) width += 4;
  return width;
}

int32_t OwnBorderWidth(const TacBorderWidthQuery& q) { return q.HasBorderForm ? 0 : BorderWidth(q); }

// An iconic form takes the normal caption whatever its style; the small one is left to open tool
// windows and, from Windows 10 on, to open dialogs.
TacCaptionMetric SysCaptionMetric(TacBorderStyle style, bool windows10OrLater, bool iconic) {
  switch (style) {
    case TacBorderStyle::bsDialog:
      return windows10OrLater && !iconic ? TacCaptionMetric::SmallCaption : TacCaptionMetric::Caption;
    case TacBorderStyle::bsToolWindow:
    case TacBorderStyle::bsSizeToolWin:
      return iconic ? TacCaptionMetric::Caption : TacCaptionMetric::SmallCaption;
    default:
      return TacCaptionMetric::Caption;
  }
}

int32_t CaptionHeight(const TacCaptionQuery& q) {
  // An iconic window passes this test without border or caption, since it still shows a title.
  if ((!q.HasBorder || !q.HasCaption) && !q.Iconic) return 0;
  const int32_t a = q.UseSkin ? q.BorderFormTitleHeight : 0;
  // The 4 pixels match those BorderOwnerOffsetY adds for the same state, so change both together.
  // With a system caption of 23, a skin title of 30 stays 30, and a missing one gives 27.
  if (q.TallTitleMaximized) return std::max(a, q.SysCaptionHeight + 4);
  return a != 0 ? a : q.SysCaptionHeight;
}

int32_t ExtraTitleHeight(bool hasBorderForm, int32_t skinCaption, int32_t sysCaption, int32_t ownFrame) {
  // The difference is not clamped: a skin title lower than the window's own caption and frame
  // gives a negative height.
  return hasBorderForm ? skinCaption - sysCaption - ownFrame : 0;
}

int32_t ExtraBorderWidth(bool hasBorderForm, int32_t skinBorder, int32_t ownBorder) {
  return hasBorderForm ? skinBorder - ownBorder : 0;
}

int32_t TitleBandGrowth(int32_t ownBorder, int32_t sysCaption, int32_t scale, int32_t density) {
  if (scale <= 0 || density <= 0) return 0;
  const int32_t band = ownBorder + sysCaption;
  // A frame of 9 and a caption of 23 make a band of 32; at scale 144 over density 96 it becomes
  // 48, so the growth is 16.
  return std::max(0, MulDiv(band, scale, density) - band);
}

int32_t BorderFormTitleHeight(bool hasBorderForm, bool zoomed, int32_t titleHeight, int32_t maxTitleHeight) {
  if (!hasBorderForm) return 0;
  return zoomed ? maxTitleHeight : titleHeight;
}

int32_t BorderOwnerOffsetX(const TacBorderOffsetQuery& q) { return q.SkinBorderWidth + q.Shadow.Left - q.OwnFrame; }

int32_t BorderOwnerOffsetY(const TacBorderOffsetQuery& q) {
  if (q.TallTitleMaximized) return q.Shadow.Top + q.ExtraTitle + 4;
  int32_t y = q.Shadow.Top;
  // Without a caption of its own the window gets no skin title above it. With one, a shadow of 10,
  // a skin title of 40, a frame of 8 and a caption of 23 give 10 + 40 - 8 - 23 = 19, and the
  // window's caption then ends at 19 + 8 + 23 = 50, just where the skin's title does.
  if (q.SysCaption != 0) y += q.SkinTitleHeight;
  return y - q.OwnFrame - q.SysCaption;
}

int32_t SysButtonCount(const TacSysButtons& b) {
  if (!b.HasSystemMenuObject || !b.HasSystemMenu) return 0;
  // The three are close, maximize and minimize. Close is not taken off again, so the count is at
  // least 1 once there is a system menu.
  int32_t n = 3 + (b.Help ? 1 : 0);
  if (!b.MinVisible) --n;
  if (!b.MaxVisible) --n;
  return n;
}

bool IsNormalTitle(TacBorderStyle style) {
  return style == TacBorderStyle::bsSingle || style == TacBorderStyle::bsSizeable || style == TacBorderStyle::bsDialog;
}

TacGlyphIndexes TitleGlyphIndexes(bool normalTitle, bool minOrMaxVisible, bool maximized, bool minimizedNotMain) {
  // The values follow the field order of TacGlyphIndexes: Close, Max, Min, Help. Small titles
  // ignore the window state.
  if (!normalTitle) return {tgSmallClose, tgSmallMax, tgSmallMin, tgSmallHelp};
  return {minOrMaxVisible ? tgClose : tgCloseAlone, maximized ? tgNorm : tgMax, minimizedNotMain ? tgNorm : tgMin,
          tgHelp};
}

// ---------------------------------------------------------------- title layout
int32_t TitleButtonWidth(const TacTitleInput& in, int32_t glyphIndex) {
  // The glyph arrays have 11 entries; the user button indexes 11 and 12 lie beyond them and must
  // not be looked up.
  if (glyphIndex < 0 || glyphIndex > 10) return kDefaultTitleButtonSize;
  const int32_t w = in.GlyphWidths[glyphIndex];
  return w > 0 ? w : kDefaultTitleButtonSize;
}

int32_t UserButtonWidth(const TacTitleInput& in, const TacUserButton& b) {
  // A glyph gets 2 pixels of room but never makes the button narrower than its backdrop: without a
  // mask, a glyph of 16 gives 18 and so 21, while one of 24 gives 26.
  const int32_t glyph = b.GlyphWidth > 0 ? b.GlyphWidth + 2 : 0;
  const int32_t mask = in.TitleButtonMaskWidth > 0 ? in.TitleButtonMaskWidth : kDefaultTitleButtonSize;
  return std::max(glyph, mask);
}

namespace {
bool SystemButtonsShown(const TacSysButtons& b) { return b.HasSystemMenuObject && b.HasSystemMenu; }

// TitleButtonsWidth and LayoutTitle both choose glyphs here, so that the width reserved and the
// buttons placed rest on the same images.
TacGlyphIndexes GlyphsOf(const TacTitleInput& in) {
  return TitleGlyphIndexes(in.NormalTitle, in.Buttons.MinVisible || in.Buttons.MaxVisible, in.Zoomed,
                           in.MinimizedNotMain);
}
}  // namespace

int32_t TitleButtonsWidth(const TacTitleInput& in) {
  const int32_t gap = in.NormalTitle ? in.BISpace : 0;
  // The sum starts with the right margin. With BIRight 4, BISpace 2 and three glyphs of 30 it is 4
  // + 30 + 32 + 32 = 98.
  int32_t w = in.BIRight;
  if (SystemButtonsShown(in.Buttons)) {
    const TacGlyphIndexes g = GlyphsOf(in);
    w += TitleButtonWidth(in, g.Close);
    if (in.Buttons.MaxVisible) w += gap + TitleButtonWidth(in, g.Max);
    if (in.Buttons.MinVisible) w += gap + TitleButtonWidth(in, g.Min);
    if (in.Buttons.Help) w += gap + TitleButtonWidth(in, g.Help);
  }
  if (!in.UserButtons.empty()) w += in.Spacing;
  for (const TacUserButton& b : in.UserButtons) w += gap + UserButtonWidth(in, b);
  return w;
}

int32_t TitleBandWidth(const TacTitleInput& in, int32_t elementWidth) { return 2 * elementWidth + TitleButtonsWidth(in); }

// Two cursors, l and r, close in on the free space: the icon moves one of them, the buttons then
// move the other inward from their edge, and what remains between them becomes FreeLeft and
// FreeRight.
TacTitleLayout LayoutTitle(const TacTitleInput& in) {
  TacTitleLayout out;
  const TacRect& sh = in.Shadow;
  if (in.HasBorderForm) {
    out.TopY = TitleOffsetYFor(true, in.Zoomed, sh, in.BITop);
    out.TitleBottom = in.CaptionHeight + sh.Top;
    // The centre is measured up from the title's bottom: a caption of 40 under a shadow of 10 ends
    // at 50, and a title height of 40 puts the centre at 30.
    out.TitleVCenter = out.TitleBottom - (in.Zoomed ? in.MaxTitleHeight : in.TitleHeight) / 2;
    // A maximized title of its own height is centred as it is drawn.
    if (!(in.Zoomed && in.MaxTitleHeight != in.TitleHeight)) out.TitleVCenter += in.CenterOffset;
  } else {
    out.TitleVCenter = sh.Top + in.CaptionHeight / 2;
    out.TopY = sh.Top + (in.Zoomed ? in.FrameWidthZoomed - 1 : 0);
    out.TitleBottom = in.OwnBorderWidthSkin + in.CaptionHeight + sh.Top;
    out.TitleVCenter += in.BorderWidthSkin / 2;
  }
  if (in.Zoomed) out.TitleVCenter += 2;

  const int32_t left = in.BorderWidthSkin + in.BILeft + sh.Left;
  // At least 4 pixels stay clear at the right even with a thin border: a width of 400, BIRight 4,
  // shadow 10 and border 1 give 382.
  const int32_t right = in.CacheWidth - (in.BIRight + sh.Right + std::max(4, in.BorderWidthSkin));
  // The width stays 0 for a hidden icon, so its rectangle collapses at the edge and the cursor
  // does not move.
  int32_t w = 0;
  if (in.IconVisible) {
    out.IconRect.Top = out.TitleVCenter - in.IconHeight / 2;
    out.IconRect.Bottom = out.IconRect.Top + in.IconHeight;
    w = in.IconWidth;
  }
  int32_t l, r;
  if (in.RTLSysButtons) {
    out.IconRect.Left = right - w;
    out.IconRect.Right = right;
    r = out.IconRect.Left - (in.IconVisible ? in.Spacing : 0);
    l = left;
  } else {
    out.IconRect.Left = left;
    out.IconRect.Right = left + w;
    l = out.IconRect.Right + (in.IconVisible ? in.Spacing : 0);
    r = right;
  }
  if (!in.IconVisible) out.IconRect = {out.IconRect.Left, 0, out.IconRect.Left, 0};

  const int32_t gap = in.NormalTitle ? in.BISpace : 0;
  // Places one button at the cursor and moves the cursor past it and the gap. With r at 382, a
  // width of 30 and a gap of 2, the button spans 352 to 382 and r becomes 350.
  auto place = [&](TacTitleButtonPlace& b, int32_t width, bool user) {
    const int32_t glyphH = !user && b.GlyphIndex >= 0 && b.GlyphIndex <= 10 ? in.GlyphHeights[b.GlyphIndex] : 0;
    const int32_t height = glyphH > 0 ? glyphH : in.TitleButtonHeight;
    if (in.RTLSysButtons) {
      b.Rect.Left = l;
      b.Rect.Right = l + width;
      l = b.Rect.Right + gap;
    } else {
      b.Rect.Right = r;
      b.Rect.Left = r - width;
      r = b.Rect.Left - gap;
    }
    // BIVAlign 1 hangs the buttons from the title's top; small system buttons ignore it and stay
    // centred.
    b.Rect.Top = ((b.NormalTitle || user) && in.BIVAlign == 1) ? out.TopY : out.TitleVCenter - height / 2;
    b.Rect.Bottom = b.Rect.Top + height;
  };
  // A hidden button keeps an empty rectangle where the cursor stands.
  auto empty = [&](TacTitleButtonPlace& b) {
    const int32_t at = in.RTLSysButtons ? l : r;
    b.Rect = {at, 0, at, 0};
  };

  const TacGlyphIndexes g = GlyphsOf(in);
  TacTitleButtonPlace* buttons[4] = {&out.Close, &out.Max, &out.Min, &out.Help};
  const int32_t glyphs[4] = {g.Close, g.Max, g.Min, g.Help};
  const int32_t hits[4] = {kHitClose, kHitMax, kHitMin, kHitHelp};
  // Glyph and title kind must be set before place runs, as it reads them for the button's height
  // and alignment.
  for (int i = 0; i < 4; ++i) {
    buttons[i]->GlyphIndex = glyphs[i];
    buttons[i]->HitCode = hits[i];
    buttons[i]->NormalTitle = in.NormalTitle;
  }
  if (SystemButtonsShown(in.Buttons)) {
    place(out.Close, TitleButtonWidth(in, g.Close), false);
    // A hidden button leaves the cursor alone, so the next one closes up to its neighbour.
    if (in.Buttons.MaxVisible) place(out.Max, TitleButtonWidth(in, g.Max), false); else empty(out.Max);
    if (in.Buttons.MinVisible) place(out.Min, TitleButtonWidth(in, g.Min), false); else empty(out.Min);
    if (in.Buttons.Help) {
      if (in.RTLSysButtons) l += in.Spacing; else r -= in.Spacing;
      place(out.Help, TitleButtonWidth(in, g.Help), false);
    } else {
      empty(out.Help);
    }
  } else {
    empty(out.Close);
    empty(out.Max);
    empty(out.Min);
    empty(out.Help);
  }

  if (!in.UserButtons.empty()) {
    if (in.RTLSysButtons) l += in.Spacing; else r -= in.Spacing;
    for (size_t i = 0; i < in.UserButtons.size(); ++i) {
      const TacUserButton& u = in.UserButtons[i];
      TacTitleButtonPlace p;
      p.GlyphIndex = u.UseSkinData ? tgUserSkinned : tgUserPlain;
      // The position in UserButtons can be read back from the hit code: the third button gets
      // 1002. Hidden buttons get an entry too, which keeps both lists in step.
      p.HitCode = kHitUserButton + int32_t(i);
      p.NormalTitle = in.NormalTitle;
      if (u.Visible) place(p, UserButtonWidth(in, u), true); else empty(p);
      out.User.push_back(p);
    }
  }
  // Nothing keeps FreeLeft below FreeRight; in a narrow image they can cross.
  out.FreeLeft = l;
  out.FreeRight = r;
  return out;
}

// ---------------------------------------------------------------- client area and the rest
int32_t ClientOffsetX(const TacClientQuery& q) {
  if (q.HasBorderForm) return q.FrameWidthSkin + q.Shadow.Left;
  // What the client and scroll bar leave of the width is split evenly between both sides: 433 -
  // 400 - 17 leaves 16, so the client starts at 8.
  return (q.WindowWidth - q.ClientWidth - q.VertScrollWidth) / 2 + q.Shadow.Left;
}

int32_t ClientOffsetY(const TacClientQuery& q) {
  if (q.HasBorderForm)
    return q.CaptionHeight + q.MenuLines * q.MenuLineHeight + q.FormBorderWidth + q.Shadow.Top +
           (q.MenuLineHeight != 0 ? 1 : 0);
  // Less the frame below the client area: a window without a thin border still has one when
  // it has a sizing frame or a margin (which the frame width holds; 0 for a bare window).
  return q.WindowHeight - q.ClientHeight - q.FrameWidthSkin - q.HorzScrollHeight + q.Shadow.Top;
}

TacRect ClientAreaRect(const TacClientQuery& q) {
  const int32_t x = ClientOffsetX(q), y = ClientOffsetY(q);
  TacRect r{x, y, x + q.ClientWidth, y + q.ClientHeight};
  // Only a sizeable form that draws its own frame has the area widened, by 2 pixels on each side.
  if (q.Style == TacBorderStyle::bsSizeable && !q.HasBorderForm) r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
  return r;
}

int32_t CaptionBandHeight(const TacClientQuery& q) {
  int32_t h;
  if (q.HasBorderForm)
    h = q.CaptionHeight;
  else if (q.CaptionHeight != 0)
    h = q.WindowHeight - q.ClientHeight - q.FrameHeightSkin;
  else
    h = q.WindowHeight - q.ClientHeight - (q.StyleBorder ? q.FrameHeightSkin : 0);
  // Clamped before the border is added, so that a window height smaller than the client's cannot
  // eat into the iconic form's border.
  h = std::max(0, h);
  if (q.Iconic) h += q.OwnBorderWidth;
  return h - q.HorzScrollHeight;
}

int32_t MenuLineCountFor(int32_t firstItemBottom, int32_t clientTop, int32_t cyMenu) {
  const int32_t line = cyMenu - 2;
  // A menu height of 2 or less would make the division below fail or run backwards, so it counts
  // as one line.
  if (firstItemBottom >= clientTop || line <= 0) return 1;
  // The first item accounts for the first line, hence the 1. With a menu height of 20 a line is
  // 18, and 36 pixels between item and client make 36 / 18 + 1 = 3 lines.
  return (clientTop - firstItemBottom) / line + 1;
}

int32_t CacheWidthFor(int32_t formWidth, bool iconicNotMain, bool hasBorderForm, int32_t extraBorder,
                      const TacRect& shadow) {
  int32_t w = iconicNotMain ? kIconicCacheWidth : formWidth;
  if (hasBorderForm) w += 2 * extraBorder;
  return w + shadow.Left + shadow.Right;
}

TacPoint GripPositionFor(int32_t cacheWidth, int32_t cacheHeight, int32_t gripWidth, int32_t gripHeight,
                         int32_t borderWidthSkin, const TacRect& shadow) {
  if (cacheWidth <= 0 || cacheHeight <= 0) return {};
  return {cacheWidth - gripWidth - borderWidthSkin - shadow.Right - 1,
          cacheHeight - gripHeight - borderWidthSkin - shadow.Bottom - 1};
}

TacRect UWPShadowMargins(int32_t shadowSize, int32_t shadowOffset) {
  // The offset moves the shadow down: size 20 and offset 6 give 14 above and 26 below. An offset
  // beyond the size leaves 0 above.
  return {shadowSize, std::max(0, shadowSize - shadowOffset), shadowSize, std::max(0, shadowSize + shadowOffset)};
}

int32_t TitleOffsetYFor(bool hasBorderForm, bool zoomed, const TacRect& shadow, int32_t biTop) {
  if (!hasBorderForm) return shadow.Top + (zoomed ? 6 : 0);
  return shadow.Top + (zoomed ? 4 : biTop);
}

TacPoint ThumbnailSize(int32_t imageWidth, int32_t imageHeight, int32_t maxWidth, int32_t maxHeight) {
  if (imageWidth <= 0 || imageHeight <= 0 || maxWidth <= 0 || maxHeight <= 0) return {};
  // Starts from the full box and shortens one side only. An image of 1600 x 900 in 200 x 200 keeps
  // the width, and its height of 112.5 becomes 112.
  TacPoint size{maxWidth, maxHeight};
  // Compared across so that no quotient is rounded before the choice.
  if (int64_t(maxWidth) * imageHeight > int64_t(imageWidth) * maxHeight)
    size.X = int32_t(std::nearbyint(double(maxHeight) * imageWidth / imageHeight));
  else
    size.Y = int32_t(std::nearbyint(double(maxWidth) * imageHeight / imageWidth));
  // A very flat or narrow image can round to nothing: 10000 x 10 in 100 x 100 has a height of 0.1.
  if (size.X <= 0 || size.Y <= 0) return {};
  return size;
}

// ---------------------------------------------------------------- caption text
TacRect CaptionTextRect(const TacCaptionTextQuery& q) {
  const TacRect& sh = q.Shadow;
  const int32_t sectionGap = q.CaptionSection ? 2 : 0;
  TacRect r;
  // Centred text is measured against the title as a whole, so neither icon nor buttons narrow it
  // here.
  if (q.Centered) {
    r.Left = q.FrameWidth + sh.Left;
    r.Right = q.ImageWidth - sh.Right;
  } else if (q.RTLSysButtons) {
    r.Right = q.ImageWidth - q.FrameWidth - (q.IconVisible ? q.IconWidth : 0) - q.Spacing - q.BIRight - sh.Right -
              sectionGap;
    r.Left = q.FrameWidth + q.TitleButtonsWidth + sh.Right + q.Spacing;
  } else {
    // Frame 4, icon 16, spacing 4, BILeft 2 and shadow 10 put the text at 36.
    r.Left = q.FrameWidth + (q.IconVisible ? q.IconWidth + q.Spacing : 0) + q.BILeft + sh.Left + sectionGap;
    // BIRight is not taken off here, because the function TitleButtonsWidth already counts it in
    // its sum.
    r.Right = q.ImageWidth - q.TitleButtonsWidth - sh.Right - q.FrameWidth - q.Spacing;
  }
  r.Top = q.Maximized ? sh.Top + (q.HasBorderForm ? 1 : 3) : sh.Top + 2;
  r.Bottom = q.TitleBottom;
  if (q.HasBorderForm) {
    int32_t dy = q.CenterOffset;
    // Moves the text by half the difference of the two heights: 30 against a maximized 24 shifts
    // it down 3. A maximized height of 0 is taken as not given.
    if (q.Maximized && q.MaxTitleHeight != 0 && q.MaxTitleHeight != q.TitleHeight)
      dy += (q.TitleHeight - q.MaxTitleHeight) / 2;
    r.Top += dy;
    r.Bottom += dy;
  }
  return r;
}

void AlignCaption(TacAlignment alignment, bool rightToLeft, int32_t spacing, int32_t captionWidth, int32_t addedWidth,
                  int32_t& left, int32_t& right) {
  // The swap comes first, so the cases below deal with physical sides; centred text is unaffected,
  // and left-justified text keeps the rectangle as it is.
  if (rightToLeft) {
    if (alignment == TacAlignment::taLeftJustify)
      alignment = TacAlignment::taRightJustify;
    else if (alignment == TacAlignment::taRightJustify)
      alignment = TacAlignment::taLeftJustify;
  }
  const int32_t both = captionWidth + addedWidth;
  if (alignment == TacAlignment::taRightJustify) {
    // Text that does not fit keeps the left edge, so that its beginning stays inside. From 100 to
    // 400, with spacing 4 and 150 of text, left becomes 246.
    if (spacing + both <= right - left) left = right - spacing - both;
  } else if (alignment == TacAlignment::taCenter) {
    // Caption and added text are centred together, and a text too wide for the room stays at the
    // left edge. From 100 to 400, with 100 + 50 of text and spacing 4, left becomes 173.
    left = std::max(left, left + (right - left - both - spacing) / 2);
    // Uses the left just computed and ends the rectangle with the caption itself, which leaves the
    // added text to follow it.
    right = std::min(left + captionWidth, right);
  }
}

TRects CascadeForTitles(const TRects& system, int32_t titleStep) {
  // The system's step: the least distance between two children's tops.
  int32_t step = 0;
  // Comparing each ordered pair makes the result independent of the children's order; equal tops
  // are skipped.
  for (const TacRect& a : system)
    for (const TacRect& b : system) {
      const int32_t d = b.Top - a.Top;
      if (d > 0 && (step == 0 || d < step)) step = d;
    }
  // Also covers children without two different tops, where the step is 0 and would be a divisor
  // below.
  if (step <= 0 || titleStep <= step) return system;
  // Rounds to the nearest whole step, so a child a pixel off still counts right: with step 26,
  // position 27 is step 1.
  const auto steps = [step](int32_t at) { return (at + step / 2) / step; };
  // Finds how far the farthest child moves on each axis. Positions 0, 26 and 52 with a title step
  // of 40 become 0, 40 and 80, a shift of 28.
  int32_t shiftX = 0, shiftY = 0;
  for (const TacRect& r : system) {
    shiftX = std::max(shiftX, steps(r.Left) * titleStep - r.Left);
    shiftY = std::max(shiftY, steps(r.Top) * titleStep - r.Top);
  }
  TRects spread;
  for (const TacRect& r : system) {
    const int32_t left = steps(r.Left) * titleStep, top = steps(r.Top) * titleStep;
    // Each child loses the full shift, so the farthest keeps its old right and bottom edges: 80 +
    // (300 - 28) equals 52 + 300. The size stops at 1 pixel.
    spread.push_back({left, top, left + std::max(1, r.Right - r.Left - shiftX),
                      top + std::max(1, r.Bottom - r.Top - shiftY)});
  }
  return spread;
}

}  // namespace skin
