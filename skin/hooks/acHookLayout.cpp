// The places the control hooks draw at, free of Win32: dialog-button colours, captions
// and glyphs of buttons and check boxes, panel sections, group-box captions, up-down
// halves.
#include "skin/hooks/acHookLayout.h"

#include <algorithm>

namespace skin {

// ---------------------------------------------------------------- dialog buttons

int ModalIdOfResult(int modalResult) {
  // Yes is folded onto OK's ID, while Cancel and No both become 7. ModalButtonColors makes its
  // OK-sibling test for ID 2 alone, so an ID that came from here does not go through that test.
  switch (modalResult) {
    case 1:  // mrOk
    case 6:  // mrYes
      return 1;
    case 2:  // mrCancel
    case 7:  // mrNo
      return 7;
    default:
      return 0;
  }
}

TacModalColors ModalButtonColors(unsigned coloring, int modalId, bool hasOkSibling, bool hasNoSibling, bool hot) {
  TacModalColors c;
  // Each early return hands back the untouched defaults, which ModalGlowTone recognises by a Glyph
  // still equal to kNoColor.
  if (coloring == 0) return c;
  const bool ok = modalId == 1 || modalId == 6;
  const bool cancel = modalId == 2 || modalId == 7;
  if (!ok && !cancel) return c;
  // A dialog's Cancel (ID 2) only stands out next to an OK or Yes; the No sibling test
  // chooses the palette for every Cancel/No button.
  if (modalId == 2 && !hasOkSibling) return c;
  uint32_t back, text;
  if (ok) {
    back = hot ? 0xFFCDFFB4 : 0xFFE1FFD2;
    text = hot ? 0xFF008E00 : 0xFF28851A;
  } else if (hasNoSibling) {
    back = hot ? 0xFFFFE9BE : 0xFFFFEDC9;
    text = hot ? 0xFF916000 : 0xFFAE7400;
  } else {
    back = hot ? 0xFFBDBDFF : 0xFFD5D5FF;
    text = hot ? 0xFF0000A2 : 0xFF0000B4;
  }
  // The bits choose independently where the palette goes, and glyph and caption share one colour:
  // coloring 5 sets Background and Text and leaves Glyph at its default.
  if (coloring & 1) c.Background = back;
  if (coloring & 2) c.Glyph = text;
  if (coloring & 4) c.Text = text;
  return c;
}

bool ModalGlowTone(unsigned coloring, int modalId, bool hasOkSibling, bool hasNoSibling, bool hot, uint32_t& tone) {
  // The palette is asked for with the background and glyph bits forced on, so both tones are there
  // whatever the caller's coloring holds; the real coloring only matters for the choice below.
  const TacModalColors palette = ModalButtonColors(1 | 2, modalId, hasOkSibling, hasNoSibling, hot);
  if (palette.Glyph == kNoColor) return false;
  const bool ok = modalId == 1 || modalId == 6;
  // An OK or Yes glows in its pale background tone when backgrounds are coloured; in every other
  // case the stronger glyph tone is taken.
  tone = ok && (coloring & 1) ? palette.Background : palette.Glyph;
  return true;
}

// ---------------------------------------------------------------- push buttons

int ButtonStateIndex(int buttonState, int sectionStates) {
  // Without this, state 3 in a section of three states would be clamped to 2; it falls back to 1
  // instead.
  if (buttonState == 3 && sectionStates < 4) return 1;
  // The outer max keeps the index at 0 even for a section with no states, where the upper limit
  // would be -1.
  return std::max(0, std::min(buttonState, sectionStates - 1));
}

gui::TRect ButtonCaptionRect(int width, int height, gui::TSize caption, bool shifted) {
  const int dx = (width - caption.cx) / 2, dy = (height - caption.cy) / 2;
  // The rectangle is slightly wider than the caption: for width 80 and a caption of 30, dx is 25
  // and the rectangle runs from 24 to 57. The height gets no such allowance.
  gui::TRect r{dx - 1, dy, width - dx + 2, height - dy};
  return shifted ? r.Offset(1, 1) : r;
}

int ButtonMaxCaptionWidth(int width, bool hasCaption, int glyphWidth) {
  if (!hasCaption) return 0;
  if (glyphWidth == 0) return width + 1;
  return std::max(0, width - glyphWidth);
}

gui::TPoint BitBtnGlyphPos(TacGlyphLayout layout, int width, int height, gui::TSize glyph, gui::TSize caption,
                           int spacing, bool shifted) {
  const int gw = glyph.cx, gh = glyph.cy, cw = caption.cx, ch = caption.cy;
  // Spacing counts only between two things that are both there, so a lone glyph or a lone caption
  // is centred exactly.
  const int s = (gw > 0 && cw > 0) ? spacing : 0;
  gui::TPoint p;
  switch (layout) {
    case TacGlyphLayout::Left: p = {(width - gw - cw - s) / 2, (height - gh) / 2}; break;
    // This mirrors the Left case: with width 100, glyph 16, caption 40 and spacing 4, Left puts
    // the glyph at 20 and Right at 64, which leaves 20 free beyond it.
    case TacGlyphLayout::Right: p = {(width + s + cw - gw) / 2, (height - gh) / 2}; break;
    case TacGlyphLayout::Top: p = {(width - gw) / 2 + 1, (height - gh - ch - s) / 2}; break;
    case TacGlyphLayout::Bottom: {
      const int top = (height - gh - ch - s) / 2;
      // The group's upper margin is reused below the glyph, so the glyph ends as far from the
      // bottom edge as it starts from the top edge in the Top case.
      p = {(width - gw) / 2 + 1, height - top - gh};
      break;
    }
  }
  if (shifted) p = {p.X + 1, p.Y + 1};
  return p;
}

gui::TRect BitBtnCaptionRect(TacGlyphLayout layout, int width, int height, gui::TSize glyph, gui::TSize caption,
                             bool shifted) {
  const int gw = glyph.cx, gh = glyph.cy, cw = caption.cx, ch = caption.cy;
  gui::TPoint p;
  switch (layout) {
    // Caption and glyph are centred here without the spacing, which only BitBtnGlyphPos applies.
    // With width 100, glyph 16, caption 40 and spacing 4 the glyph covers 20 to 36 and the caption
    // 38 to 78, so half the spacing shows between them.
    case TacGlyphLayout::Left: p = {(width - gw - cw) / 2 + gw, (height - ch) / 2}; break;
    case TacGlyphLayout::Right: p = {(width - gw - cw) / 2, (height - ch) / 2}; break;
    case TacGlyphLayout::Top: p = {(width - cw) / 2, (height - gh - ch) / 2 + gh}; break;
    case TacGlyphLayout::Bottom: p = {(width - cw) / 2, (height - gh - ch) / 2}; break;
  }
  gui::TRect r{p.X, p.Y, p.X + cw, p.Y + ch};
  return shifted ? r.Offset(1, 1) : r;
}

int BitBtnMaxCaptionWidth(TacGlyphLayout layout, int width, bool hasCaption, int margin, int glyphWidth, int spacing) {
  if (!hasCaption) return 0;
  int w = width - 2 * margin;
  // A glyph above or below the caption takes none of its width, so only the side layouts subtract
  // it.
  if ((layout == TacGlyphLayout::Left || layout == TacGlyphLayout::Right) && glyphWidth > 0) w -= glyphWidth + spacing;
  return w;
}

// ---------------------------------------------------------------- speed buttons

gui::TRect SpeedGlyphRect(const TacSpeedLayout& l) {
  const int gw = l.Glyph.cx, gh = l.Glyph.cy, tw = l.Caption.cx, th = l.Caption.cy;
  const bool caption = tw > 0 || th > 0;
  const int sx = (gw > 0 && caption) ? l.Spacing : 0, sy = (gh > 0 && caption) ? l.Spacing : 0;
  // These are the starts of the centred group of glyph, spacing and caption, used only when Margin
  // is -1. Any other Margin is the glyph's distance from the edge its layout names.
  const int x = (l.Width - (gw + sx + tw)) / 2, y = (l.Height - (gh + sy + th)) / 2;
  int left = 0, top = 0;
  switch (l.Layout) {
    case TacGlyphLayout::Left:
      left = l.Margin != -1 ? l.Margin : x;
      top = (l.Height - gh) / 2;
      break;
    case TacGlyphLayout::Right:
      left = l.Width - gw - (l.Margin != -1 ? l.Margin : x);
      top = (l.Height - gh) / 2;
      break;
    case TacGlyphLayout::Top:
      left = (l.Width - gw) / 2;
      top = l.Margin != -1 ? l.Margin : y;
      break;
    case TacGlyphLayout::Bottom:
      left = (l.Width - gw) / 2;
      top = l.Height - gh - (l.Margin != -1 ? l.Margin : y);
      break;
  }
  if (l.Shifted) ++left, ++top;
  return {left, top, left + gw, top + gh};
}

gui::TRect SpeedCaptionRect(const TacSpeedLayout& l) {
  const int tw = l.Caption.cx, th = l.Caption.cy, W = l.Width, H = l.Height;
  int left = 0, top = 0;
  // With no glyph to stand beside, the caption takes over the margin, measured from the edge where
  // the layout would have put the glyph.
  if (l.Glyph.cx <= 0 || l.Glyph.cy <= 0) {
    if (l.Margin == -1) {
      left = (W - tw) / 2;
      top = (H - th) / 2;
    } else {
      switch (l.Layout) {
        case TacGlyphLayout::Left: left = l.Margin, top = (H - th) / 2; break;
        case TacGlyphLayout::Right: left = W - l.Margin - tw, top = (H - th) / 2; break;
        case TacGlyphLayout::Top: left = (W - tw) / 2, top = l.Margin; break;
        case TacGlyphLayout::Bottom: left = (W - tw) / 2, top = H - l.Margin - th; break;
      }
    }
  } else {
    // The glyph's rectangle already carries the pressed shift; the caption is placed from
    // the unshifted glyph and shifted once below.
    TacSpeedLayout unshifted = l;
    unshifted.Shifted = false;
    const gui::TRect g = SpeedGlyphRect(unshifted);
    switch (l.Layout) {
      // The caption follows the glyph along the layout's axis and is centred in the button across
      // it. A glyph from 20 to 36 with spacing 4 starts the caption at 40.
      case TacGlyphLayout::Left: left = g.Right + l.Spacing, top = (H - th) / 2; break;
      case TacGlyphLayout::Right: left = g.Left - (l.Spacing + tw), top = (H - th) / 2; break;
      case TacGlyphLayout::Top: left = (W - tw) / 2, top = g.Bottom + l.Spacing; break;
      case TacGlyphLayout::Bottom: left = (W - tw) / 2, top = g.Top - (l.Spacing + th); break;
    }
  }
  gui::TRect r{left, top, left + tw, top + th};
  return l.Shifted ? r.Offset(1, 1) : r;
}

// ---------------------------------------------------------------- check boxes

gui::TRect CheckGlyphRect(int width, int height, gui::TSize element, bool leftText) {
  // An element without a size gives an empty rectangle, so there is nothing to draw or hit.
  if (element.cx <= 0 || element.cy <= 0) return {};
  const int x = leftText ? width - element.cx : 0, y = (height - element.cy) / 2;
  return {x, y, x + element.cx, y + element.cy};
}

TacCheckCaption CheckCaptionRect(int width, int height, int glyphWidth, gui::TSize text, bool leftText,
                                 bool rtlReading, bool multiLine) {
  const int available = CheckCaptionWidth(width, glyphWidth);
  // The bottom mirrors the top, so the rectangle can be a pixel taller than the text: height 20
  // and text 13 give 3 to 17. Text taller than the control gets the full height instead of a
  // negative top.
  const int top = std::max((height - text.cy) / 2, 0), bottom = height - top;
  TacCheckCaption c;
  if (!leftText) {
    const int left = width - available + 2;
    // Only this layout is nudged: one pixel up, and one to the left as well for multi-line text.
    c.Rect = gui::TRect{left, top, left + text.cx, bottom}.Offset(multiLine ? -1 : 0, -1);
  } else if (rtlReading) {
    // The caption ends six pixels before the glyph on the right: width 120 and a glyph of 13 put
    // its right edge at 101.
    const int right = width - glyphWidth - 6;
    c.Rect = {right - text.cx, top, right, bottom};
    c.RightAligned = !multiLine;
  } else {
    c.Rect = {2, top, text.cx + 2, bottom};
  }
  return c;
}

// ---------------------------------------------------------------- panels and group boxes

std::string PanelSectionByBevel(TacBevel outer, TacBevel inner, bool bordered) {
  // The outer bevel decides first; the inner one matters only when it is the opposite of the
  // outer, and the border only when the outer is neither lowered nor raised.
  switch (outer) {
    case TacBevel::Lowered: return inner == TacBevel::Raised ? "GROUPBOX" : "PANEL_LOW";
    case TacBevel::Raised: return inner == TacBevel::Lowered ? "GROUPBOX" : "PANEL";
    default: return bordered ? "PANEL_LOW" : "TRANSPARENT";
  }
}

gui::TRect GroupCaptionRect(int width, gui::TSize caption, bool rtlReading) {
  if (caption.cx <= 0 && caption.cy <= 0) return {};
  // The rectangle is eight wider than the caption, so the 14 leaves six pixels at the right, as
  // the other side does: for width 200 and a caption of 50 it spans 6 to 64, or 136 to 194 when
  // reading right to left.
  const int left = rtlReading ? width - caption.cx - 14 : 6;
  return {left, 0, std::min(left + caption.cx + 8, width - 1), std::max(4, caption.cy) + 2};
}

// ---------------------------------------------------------------- up-down

TacSpinButtons SpinButtonRects(int width, int height, bool horizontal, int leftOffset) {
  // An odd size makes the halves share their middle pixel: width 17 gives 0 to 9 and 8 to 17. The
  // left offset applies only to buttons one above the other.
  if (horizontal) return {{0, 0, (width + 1) / 2, height}, {width / 2, 0, width, height}};
  return {{leftOffset, 0, width, (height + 1) / 2}, {leftOffset, height / 2, width, height}};
}

TacSpinStates SpinButtonStates(int width, int height, bool horizontal, bool rightToLeft, gui::TPoint cursor,
                               bool pressed) {
  TacSpinStates s;
  // With the cursor outside, both halves keep their default state, even while pressed is set.
  if (!gui::TRect{0, 0, width, height}.Contains(cursor)) return s;
  const int active = pressed ? 2 : 1;
  bool first;
  if (horizontal) {
    // The shared middle pixel counts for the first half: at width 17 the limit is 9, so position 8
    // is still on the left.
    const bool leftHalf = cursor.X < width - width / 2;
    // Reading right to left swaps which half is the first button; the vertical pair is not
    // affected.
    first = rightToLeft ? !leftHalf : leftHalf;
  } else {
    first = cursor.Y < height - height / 2;
  }
  (first ? s.First : s.Second) = active;
  return s;
}

}  // namespace skin
