// The skinned track bars' arithmetic, free of Win32: tick side, channel, tick marks and
// the thumb's scale and mirror.
#include "skin/hooks/acTrackGeometry.h"

#include <algorithm>
#include <cstddef>

namespace skin {

int32_t TrackTickSide(uint32_t style) {
  if (style & kTbsBoth) return 2;
  if (style & kTbsTop) return 1;
  return 0;
}

TBarRect TrackChannelRect(const TBarRect& channel, bool vertical, int32_t w, int32_t h) {
  TBarRect k = channel;
  if (vertical) {
    k.Left += (k.Right - k.Left - w + 1) / 2;
    k.Right = k.Left + w - 1;
  } else {
    k.Top += (k.Bottom - k.Top - h + 1) / 2;
    k.Bottom = k.Top + h - 1;
  }
  return k;
}

std::vector<int32_t> TrackTickPositions(int32_t count, const TBarRect& k, const TBarRect& t, bool vertical) {
  std::vector<int32_t> out;
  if (count <= 0) return out;
  const int32_t thumb = vertical ? t.Bottom - t.Top : t.Right - t.Left;
  const int32_t start = (vertical ? k.Top : k.Left) + thumb / 2;
  // One tick has no spacing: it stands at the first place instead of dividing by zero.
  if (count == 1) {
    out.push_back(start);
    return out;
  }
  // Cut to whole pixels as the control places its thumb, a whole share of the span along:
  // the tick stands where the thumb's centre does.
  const int64_t span = (vertical ? k.Bottom - k.Top : k.Right - k.Left) - thumb;
  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) out.push_back(static_cast<int32_t>(span * i / (count - 1)) + start);
  return out;
}

int32_t TrackScaled(int32_t length, int32_t ppi) {
  if (ppi <= 0) return length;
  return static_cast<int32_t>((static_cast<int64_t>(length) * ppi + 48) / 96);
}

std::vector<TTickMark> TrackTickMarks(const std::vector<int32_t>& positions, const TBarRect& k, const TBarRect& t,
                                      bool vertical, int32_t tickSide, int32_t ppi, int32_t across) {
  std::vector<TTickMark> out;
  const bool before = tickSide == 1 || tickSide == 2;
  const bool after = tickSide == 0 || tickSide == 2;
  const int32_t length = TrackScaled(kTrackTickLength, ppi);
  const int32_t reach = vertical ? ((t.Right - t.Left) - (k.Right - k.Left)) / 2
                                 : ((t.Bottom - t.Top) - (k.Bottom - k.Top)) / 2;
  const int32_t gap = reach + TrackScaled(kTrackTickGap, ppi);
  // Across the bar: the first mark's start above (left of) the channel and the other's below.
  const int32_t lowest = vertical ? k.Left : k.Top, highest = vertical ? k.Right : k.Bottom;
  const int32_t first = std::max(0, lowest - gap - length);
  const int32_t second = std::max(0, std::min(highest + gap, across - length));
  for (int32_t p : positions) {
    if (vertical) {
      if (before) out.push_back({first, p});
      if (after) out.push_back({second, p});
    } else {
      if (before) out.push_back({p, first});
      if (after) out.push_back({p, second});
    }
  }
  return out;
}

TTickMark TrackTickImageCorner(const TTickMark& m, bool vertical, bool turned, int32_t w, int32_t h) {
  // The mark's place is the pixel the thumb's centre falls on: half the image before it.
  const auto before = [turned](int32_t size) { return turned ? (size - 1) / 2 : size / 2; };
  if (vertical) return {m.X, m.Y - before(h)};
  return {m.X - before(w), m.Y};
}

bool TrackThumbScaled(const TBarRect& t, bool vertical, int32_t w, int32_t h) {
  const int32_t across = vertical ? t.Right - t.Left : t.Bottom - t.Top;
  if (across == kTrackUnscaledThumb) return false;
  return t.Right - t.Left != w || t.Bottom - t.Top != h;
}

}  // namespace skin
