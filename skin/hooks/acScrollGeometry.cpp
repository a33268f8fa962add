// The skinned scroll bars' arithmetic, free of Win32: thumb, parts under a point, dragged
// positions, bar rectangles, the room they take, and their sizes.
#include "skin/hooks/acScrollGeometry.h"

#include <algorithm>
#include <limits>

#include "skin/core/acSkinData.h"

namespace skin {

namespace {

// nMax - nMin + 1 in 64 bits; ranges whose difference leaves 32 bits count as empty, so
// the thumb stays at the start instead of moving by an overflowed amount.
int64_t RangeOf(const TBarScrollInfo& si, bool& tooWide) {
  const int64_t diff = int64_t(si.nMax) - si.nMin;
  tooWide = diff > std::numeric_limits<int32_t>::max() || diff < std::numeric_limits<int32_t>::min();
  return diff + 1;
}

// std::clamp is undefined when hi is below lo, which a bar too short for its thumb produces; the
// lower bound wins then.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return hi < lo ? lo : std::clamp(v, lo, hi); }

// nPage is unsigned, so a value above the signed maximum is cut to it rather than reaching MulDiv
// as a negative number.
int32_t Page(const TBarScrollInfo& si) {
  return int32_t(std::min<uint32_t>(si.nPage, uint32_t(std::numeric_limits<int32_t>::max())));
}

}  // namespace

// A 234-pixel bar at 0 with arrows of 17, range 0 to 99, page 20 and position 40 has a track of
// 200. The thumb is 200 * 20 / 100 = 40 long, its offset is 40 * 160 / 80 = 80, and so it starts
// at 97.
TThumb ThumbGeometry(int32_t length, int32_t start, int32_t arrow, const TBarScrollInfo& si, int32_t minThumb) {
  const int32_t work = length - 2 * arrow;
  bool tooWide = false;
  const int64_t range = RangeOf(si, tooWide);
  int32_t thumb = 0;
  // Without a page there is no proportion to show, so the thumb is as long as an arrow, or the
  // minimum if that is longer.
  if (si.nPage == 0)
    thumb = std::max(arrow, minThumb);
  else if (range > 0 && !tooWide)
    thumb = MulDiv(Page(si), work, int32_t(range));
  // This also gives a length to the thumb of an empty or too wide range, still 0 here. Without
  // arrows the fixed minimum replaces minThumb, even a larger one.
  thumb = std::max(thumb, arrow == 0 ? kArrowlessMinThumb : minThumb);
  int32_t offset = 0;
  // The highest reachable position is nMax less the page plus one, and a page of 0 counts as 1, so
  // that position puts the thumb at the very end of the track.
  const int64_t den = range - std::max<int64_t>(1, si.nPage);
  // A page as long as the range (or longer) leaves the thumb nowhere to go.
  if (range > 0 && !tooWide && den > 0) {
    const int64_t rel = int64_t(si.nPos) - si.nMin;
    if (rel >= std::numeric_limits<int32_t>::min() && rel <= std::numeric_limits<int32_t>::max())
      offset = MulDiv(int32_t(rel), work - thumb, int32_t(den));
    // A position outside the range is held at the nearer end, and a thumb longer than the track
    // stays at offset 0.
    offset = Clamp(offset, 0, work - thumb);
  }
  return {thumb, start + arrow + offset};
}

// A thumb exactly as long as the track does not fit either, as it could not move.
bool ThumbFits(int32_t length, int32_t arrow, const TThumb& thumb) { return thumb.Length < length - 2 * arrow; }

// At 30 pixels two arrows of 17 shrink to 15 each; an odd length leaves one pixel between them.
int32_t ArrowExtent(int32_t length, int32_t arrow) { return 2 * arrow >= length ? length / 2 : arrow; }

TBarPart HitTestBar(bool horizontal, const TBarRect& bar, int32_t x, int32_t y, int32_t arrow,
                    const TBarScrollInfo& si, int32_t minThumb, bool shiftDown) {
  const int32_t along = horizontal ? x : y;
  const int32_t across = horizontal ? y : x;
  const int32_t lo = horizontal ? bar.Left : bar.Top;
  const int32_t hi = horizontal ? bar.Right : bar.Bottom;
  const int32_t crossLo = horizontal ? bar.Top : bar.Left;
  const int32_t crossHi = horizontal ? bar.Bottom : bar.Right;
  // Right and bottom edges lie outside the bar, as in Win32 rectangles.
  if (across < crossLo || across >= crossHi || along < lo || along >= hi) return bpNone;
  const int32_t length = hi - lo;
  const int32_t extent = ArrowExtent(length, arrow);
  // Arrows are tested before the thumb, so they still answer on a bar too short to show one.
  if (along < lo + extent) return bpFirstArrow;
  if (along >= hi - extent) return bpSecondArrow;
  const TThumb thumb = ThumbGeometry(length, lo, arrow, si, minThumb);
  if (!ThumbFits(length, arrow, thumb)) return bpNone;
  if (along >= thumb.Start && along < thumb.Start + thumb.Length) return bpThumb;
  if (shiftDown) return bpTrackJump;
  return along < thumb.Start ? bpTrackBefore : bpTrackAfter;
}

int32_t DraggedThumbStart(int32_t mouse, int32_t mouseOffset, int32_t barStart, int32_t barLength, int32_t arrow,
                          int32_t thumbLength) {
  return Clamp(mouse - mouseOffset, barStart + arrow, barStart + barLength - arrow - thumbLength);
}

// The reverse of ThumbGeometry, with the offset counted from the start of the track: offset 80 on
// a track of 200 with a thumb of 40, range 0 to 99 and page 20 gives 80 * 80 / 160 = 40. The
// caller adds nMin.
int32_t DraggedPosition(int32_t thumbOffset, const TBarScrollInfo& si, int32_t trackLength, int32_t thumbLength) {
  bool tooWide = false;
  const int64_t range = RangeOf(si, tooWide);
  if (tooWide) return 0;
  if (range - 1 < 1) return thumbOffset;
  const int64_t span = range - int64_t(si.nPage);
  const int32_t room = trackLength - thumbLength;
  // With no room to move, MulDiv would divide by zero and answer -1.
  if (room <= 0 || span < std::numeric_limits<int32_t>::min() || span > std::numeric_limits<int32_t>::max()) return 0;
  return MulDiv(thumbOffset, int32_t(span), room);
}

TBarRect HorzBarRect(const TBarRect& w, const TBarBorders& b, const TBarLayout& l) {
  if (!l.HorzVisible) return {};
  TBarRect r = w;
  // The bar gives up the width of a visible vertical bar on whichever side that one sits, so the
  // two never overlap.
  r.Left += b.Left + (l.VertVisible && l.LeftScrollBar ? l.VertThickness : 0);
  r.Right -= b.Right + (l.VertVisible && !l.LeftScrollBar ? l.VertThickness : 0);
  r.Bottom -= b.Bottom;
  r.Top = r.Bottom - l.HorzThickness;
  return r;
}

TBarRect VertBarRect(const TBarRect& w, const TBarBorders& b, const TBarLayout& l) {
  if (!l.VertVisible) return {};
  TBarRect r = w;
  r.Top += b.Top;
  r.Bottom -= b.Bottom + (l.HorzVisible ? l.HorzThickness : 0);
  if (l.LeftScrollBar) {
    r.Left += b.Left;
    r.Right = r.Left + l.VertThickness;
  } else {
    r.Right -= b.Right;
    r.Left = r.Right - l.VertThickness;
  }
  return r;
}

// Columns come from the vertical bar and rows from the horizontal one, so the corner follows a
// left-hand bar too. A 200 by 100 window with borders of 2 and bars of 17 gives 181, 81, 198, 98.
TBarRect BarCornerRect(const TBarRect& w, const TBarBorders& b, const TBarLayout& l) {
  if (!l.HorzVisible || !l.VertVisible) return {};
  const TBarRect v = VertBarRect(w, b, l);
  const TBarRect h = HorzBarRect(w, b, l);
  return {v.Left, h.Top, v.Right, h.Bottom};
}

// Takes the thicknesses and side from the layout and sets the visibility flags the rectangle
// functions read, so it has to run before them. A client area exactly as large as the bar still
// gets it and is left with no room.
void ReserveBars(TBarRect& c, bool horzStyle, bool vertStyle, TBarLayout& l) {
  l.HorzVisible = horzStyle && c.Bottom - c.Top >= l.HorzThickness;
  if (l.HorzVisible) c.Bottom -= l.HorzThickness;
  l.VertVisible = vertStyle && c.Right - c.Left >= l.VertThickness;
  if (l.VertVisible) {
    if (l.LeftScrollBar)
      c.Left += l.VertThickness;
    else
      c.Right -= l.VertThickness;
  }
}

namespace {
// MulDiv rounds to nearest: 17 at a scale of 3/2 becomes 26.
int32_t BySkin(const TBarSizeInputs& in, int32_t v) {
  return in.SkinScaleDen > 0 ? MulDiv(v, in.SkinScaleNum, in.SkinScaleDen) : v;
}
}  // namespace

int32_t BarThickness(const TBarSizeInputs& in) {
  // Zero is a real setting here; only a negative value passes the choice on.
  if (in.DataWidth >= 0) return BySkin(in, in.DataWidth);
  if (in.ManagerWidth >= 0) return in.ScaleManagerWidth ? BySkin(in, in.ManagerWidth) : in.ManagerWidth;
  if (in.OwnThickness >= 0) return in.OwnThickness;
  return -in.OwnThickness * in.SystemThickness;
}

int32_t BarArrowLength(const TBarSizeInputs& in) {
  if (in.DataButtons >= 0) return BySkin(in, in.DataButtons);
  if (in.ManagerButtons >= 0) return in.ManagerButtons;
  // Here the bar's own value comes before the manager's width, the opposite of BarThickness.
  if (in.OwnArrow >= 0) return in.OwnArrow;
  if (in.ManagerWidth >= 0) return in.ScaleManagerWidth ? BySkin(in, in.ManagerWidth) : in.ManagerWidth;
  return in.SkinButtonSize * -in.OwnArrow;
}

int32_t BarMinThumb(const TBarSizeInputs& in, int32_t atFullSize) { return BySkin(in, atFullSize); }

// Only the edge facing the track moves. A 20-pixel picture drawn for 17 reaches 3 pixels further
// in, a 14-pixel one 3 less.
TBarRect ArrowButtonRect(TBarRect r, int direction, int32_t imageWidth, int32_t imageHeight, int32_t drawnFor) {
  switch (direction) {
    case 0: r.Right += imageWidth - drawnFor; break;
    case 1: r.Bottom += imageHeight - drawnFor; break;
    case 2: r.Left -= imageWidth - drawnFor; break;
    default: r.Top -= imageHeight - drawnFor; break;
  }
  return r;
}

bool CornerTakesGrip(const TBarRect& window, const TBarRect& topClient) {
  return window.Right == topClient.Right && window.Bottom == topClient.Bottom;
}

}  // namespace skin
