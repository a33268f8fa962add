// The scroll-bar control's arithmetic, free of Win32: parts, positions, its scroll
// information, and the states of its parts under the mouse.
#include "skin/hooks/acSBCtrlGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skin {
namespace {

int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Ranges, pages and moves are counted in 64 bits: a range of 0..INT_MAX is one more than 32
// bits hold, and its difference with a page would overflow.
int64_t RangeOf(const TSBCtrlInfo& si) { return int64_t(si.Max) - si.Min + 1; }

// How far the position can move: the range less what one page shows beyond its first line.
int64_t Movable(const TSBCtrlInfo& si) { return RangeOf(si) - 1 - std::max<int64_t>(int64_t(si.Page) - 1, 0); }

// A rectangle from Start to End along the bar, across its full width.
TBarRect Along(bool vertical, int32_t across, int32_t start, int32_t end) {
  return vertical ? TBarRect{0, start, across, end} : TBarRect{start, 0, end, across};
}

// Right and Bottom lie outside, so a point on the border of two adjoining parts belongs to one of
// them, and an empty rectangle holds no point.
bool Contains(const TBarRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

}  // namespace

// Everything is worked out as lengths along the bar; Along turns them into rectangles, so both
// directions share the arithmetic.
TSBCtrlGeometry SBCtrlGeometry(bool vertical, int32_t width, int32_t height, int32_t arrow, const TSBCtrlInfo& si,
                               int32_t minThumb) {
  TSBCtrlGeometry g;
  const int32_t len = vertical ? height : width;
  const int32_t across = vertical ? width : height;
  const int32_t track = len - 2 * arrow;
  const int64_t range = RangeOf(si);
  g.ThumbLength = minThumb;
  // A 200 pixel bar with arrows of 17 has a track of 166; for range 0..99 and page 10 the thumb is
  // 16.6, rounded to 17, unless minThumb is longer.
  if (si.Page != 0 && range > 0)
    g.ThumbLength = std::max(minThumb, Round(static_cast<double>(track) / range * si.Page));

  // A bar too short for both arrows is split at its middle: length 21 with arrows of 17 gives
  // 0..10 and 10..21, so they never overlap.
  const int32_t firstEnd = std::min(arrow, len / 2);
  const int32_t secondStart = std::max(len - arrow, len / 2);
  g.FirstArrow = Along(vertical, across, 0, firstEnd);
  g.SecondArrow = Along(vertical, across, secondStart, len);

  const int64_t movable = Movable(si);
  // The page covers the whole range, so there is nothing to divide by below and the thumb is
  // centred.
  if (movable <= 0) {
    g.ThumbCentre = len / 2;
  } else {
    // DisplayPos may lie outside a range that changed during a drag, hence the clamp. In the 200
    // pixel example Movable is 90, so position 90 puts the centre at 17 + 8 + 149 = 174 and the
    // thumb at 166..183, touching the second arrow.
    const int64_t pos = std::clamp<int64_t>(si.DisplayPos, si.Min, si.Min + movable);
    g.ThumbCentre = Round(arrow + g.ThumbLength / 2 +
                          static_cast<double>(len - 2 * arrow - g.ThumbLength) / movable * (pos - si.Min));
  }

  int32_t start = Round(g.ThumbCentre - g.ThumbLength / 2.0);
  // These cases shift the thumb's rectangle alone; ThumbCentre, and the tracks that meet there,
  // stay as computed.
  if (si.Max == si.Min)
    start = firstEnd;
  else if (vertical && int64_t(si.Max) - si.Page == si.Pos)
    start = secondStart - g.ThumbLength;
  g.Thumb = Along(vertical, across, start, start + g.ThumbLength);
  g.ThumbShown = secondStart - firstEnd >= g.ThumbLength;

  // The tracks run beneath the arrows and the thumb, so painting must start with them and
  // SBCtrlPartAt must test them last.
  g.FirstTrack = Along(vertical, across, 0, g.ThumbCentre);
  g.SecondTrack = Along(vertical, across, g.ThumbCentre, len);
  return g;
}

int32_t SBCtrlPositionAt(int32_t point, int32_t length, int32_t arrow, int32_t thumbLength, const TSBCtrlInfo& si,
                         bool enabled) {
  // The reverse of the thumb's placing in SBCtrlGeometry: with length 200, arrows and thumb of 17
  // and Movable 90, free is 149 and point 100 gives 90 * 74.5 / 149 = 45.
  const int32_t free = length - 2 * arrow - thumbLength;
  const int64_t movable = Movable(si);
  if (!enabled || free <= 0 || movable <= 0) return si.Min;
  // The position counts from the range's start and never leaves the range, however far the
  // mouse runs past the bar's ends.
  const double offset = static_cast<double>(movable) * (point - arrow - thumbLength / 2.0) / free;
  return static_cast<int32_t>(si.Min + std::clamp<int64_t>(std::llround(offset), 0, movable));
}

// The new values are stored raw and clamped only at the end, because the limits of page and
// position depend on the new range.
bool SBCtrlSetScrollInfo(TSBCtrlInfo& si, uint32_t mask, int32_t mn, int32_t mx, int32_t page, int32_t pos,
                         bool dragging) {
  if (mask & kSifPage) si.Page = page;
  if (mask & kSifPos) si.Pos = pos;
  bool rangeChanged = false;
  if ((mask & kSifRange) && (mn != si.Min || mx != si.Max)) {
    si.Min = mn;
    si.Max = mx;
    // A reversed range becomes 0..0, which keeps RangeOf at 1 or more and the clamps' bounds in
    // order.
    if (mx < mn) si.Min = si.Max = 0;
    rangeChanged = true;
  }
  si.Page = static_cast<int32_t>(
      std::clamp<int64_t>(si.Page, 0, std::min<int64_t>(RangeOf(si), std::numeric_limits<int32_t>::max())));
  // Needs the page already clamped, or Movable could be negative. Range 0..99 with page 10 limits
  // a position of 95 to 90.
  si.Pos = static_cast<int32_t>(std::clamp<int64_t>(si.Pos, si.Min, si.Min + Movable(si)));
  if (!dragging) si.DisplayPos = si.Pos;
  return rangeChanged;
}

TSBCtrlPart SBCtrlPartAt(const TSBCtrlGeometry& g, int32_t x, int32_t y) {
  if (Contains(g.FirstArrow, x, y)) return spFirstArrow;
  if (Contains(g.SecondArrow, x, y)) return spSecondArrow;
  if (g.ThumbShown && Contains(g.Thumb, x, y)) return spThumb;
  if (Contains(g.FirstTrack, x, y)) return spFirstTrack;
  // Also the answer for a point outside the control.
  return spSecondTrack;
}

void TSBCtrlParts::SetPartState(TSBCtrlPart part, int32_t state) {
  // A repeated state returns before the side effects below, so the other parts keep theirs;
  // MouseDown relies on this.
  if (State[part] == state) return;
  State[part] = state;
  if (state != psHot && state != psPressed) return;
  if (part == spFirstTrack || part == spSecondTrack) {
    State[spFirstArrow] = State[spSecondArrow] = State[spThumb] = psNormal;
    State[part == spFirstTrack ? spSecondTrack : spFirstTrack] = psHot;
  } else {
    for (TSBCtrlPart other : {spFirstArrow, spSecondArrow, spThumb})
      if (other != part) State[other] = psNormal;
    State[spFirstTrack] = State[spSecondTrack] = psHot;
  }
}

void TSBCtrlParts::MouseDown(TSBCtrlPart at, int32_t currentState, int32_t positionAt, int32_t position) {
  MouseOffset = 0;
  switch (at) {
    case spFirstArrow:
      if (State[spFirstArrow] != psPressed) {
        ScrollCode = kSbLineUp;
        SetPartState(spFirstArrow, psPressed);
      }
      break;
    case spSecondArrow:
      if (State[spSecondArrow] != psPressed) {
        SetPartState(spSecondArrow, psPressed);
        ScrollCode = kSbLineDown;
      }
      break;
    case spThumb:
      ScrollCode = kSbThumbTrack;
      if (State[spThumb] != psPressed) {
        // The offset keeps the thumb from jumping to the mouse: grabbed at 47 with the bar at 45
        // it is 2, and a move to 60 then gives 58 in MouseMove.
        MouseOffset = positionAt - position;
        SetPartState(spThumb, psPressed);
      }
      break;
    case spFirstTrack:
      ScrollCode = kSbPageUp;
      if (State[spFirstTrack] != psPressed) {
        SetPartState(spFirstTrack, psPressed);
        // Pressing the first track has just made this one hot. If currentState is hot too, the
        // call returns early and the press survives; otherwise this track goes back to normal.
        SetPartState(spSecondTrack, currentState);
      }
      break;
    case spSecondTrack:
      ScrollCode = kSbPageDown;
      if (State[spSecondTrack] != psPressed) {
        SetPartState(spFirstTrack, currentState);
        SetPartState(spSecondTrack, psPressed);
      }
      break;
  }
}

void TSBCtrlParts::MouseUp(TSBCtrlPart at, int32_t currentState) {
  // Lighting a track part puts the thumb back to normal, so whether it was held is read first.
  const bool thumbHeld = State[spThumb] == psPressed;
  if (at == spThumb || thumbHeld) {
    ScrollCode = kSbThumbPosition;
    // A held thumb keeps both tracks hot. With currentState 0 both go normal here, and a release
    // on the thumb lights them again through psHot below.
    SetPartState(spFirstTrack, currentState);
    SetPartState(spSecondTrack, State[spFirstTrack]);
    if (thumbHeld) SetPartState(spThumb, at == spThumb ? psHot : psNormal);
  } else if (State[spFirstArrow] == psPressed && at == spFirstArrow) {
    // An arrow needs the release on itself, while a pressed track further down is let go wherever
    // the mouse is.
    SetPartState(spFirstArrow, psHot);
  } else if (State[spSecondArrow] == psPressed && at == spSecondArrow) {
    SetPartState(spSecondArrow, psHot);
  } else if (State[spFirstTrack] == psPressed) {
    SetPartState(spFirstTrack, currentState);
  } else if (State[spSecondTrack] == psPressed) {
    SetPartState(spSecondTrack, currentState);
  }
  // TacSBWnd takes kSbThumbTrack as a drag under way; once it is replaced, the next
  // SBM_SETSCROLLINFO lets DisplayPos follow Pos again.
  ScrollCode = kSbEndScroll;
}

void TSBCtrlParts::PressEnded(TSBCtrlPart at, int32_t currentState) {
  // After a release that MouseUp already handled, a second run could reset the tracks under a
  // mouse resting on the thumb.
  if (std::find(State.begin(), State.end(), psPressed) == State.end()) return;
  MouseUp(at, currentState);
  // Released away from a pressed arrow: MouseUp keeps it pressed for the mouse to come back.
  for (int32_t& s : State)
    if (s == psPressed) s = psNormal;
}

std::optional<int32_t> TSBCtrlParts::MouseMove(TSBCtrlPart at, int32_t positionAt, int32_t position) {
  // While the thumb is held the part under the mouse is ignored, so the drag goes on beyond the
  // thumb and no other part lights up.
  if (State[spThumb] == psPressed) {
    const int32_t next = positionAt - MouseOffset;
    if (next != position) return next;
  } else if (at == spThumb) {
    SetPartState(spThumb, psHot);
  } else if (at == spFirstArrow || at == spSecondArrow) {
    if (State[at] != psPressed) SetPartState(at, psHot);
  } else {
    // Setting psNormal has no side effects, so the tracks keep their state.
    SetPartState(spThumb, psNormal);
    SetPartState(spFirstArrow, psNormal);
    SetPartState(spSecondArrow, psNormal);
  }
  return std::nullopt;
}

// Written directly, because SetPartState would put the arrows and the thumb back to normal, even a
// held thumb.
void TSBCtrlParts::MouseEnter() { State[spFirstTrack] = State[spSecondTrack] = psHot; }

void TSBCtrlParts::MouseLeave() {
  State[spFirstArrow] = State[spSecondArrow] = psNormal;
  // A held thumb stays pressed with its tracks lit, since a drag may continue outside the bar.
  if (State[spThumb] != psPressed) State[spThumb] = State[spFirstTrack] = State[spSecondTrack] = psNormal;
}

}  // namespace skin
