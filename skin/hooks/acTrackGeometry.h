// The arithmetic of skinned track bars, free of Win32 so that it is tested natively: which
// side the ticks are on, where the channel image sits, where the tick marks go and whether
// the thumb image is scaled or mirrored.
#pragma once
#include <cstdint>
#include <vector>

#include "skin/hooks/acScrollGeometry.h"

namespace skin {

// The track bar's style bits that decide the orientation and the ticks.
inline constexpr uint32_t kTbsVert = 0x0002;
inline constexpr uint32_t kTbsTop = 0x0004;  // also "left" for vertical bars
inline constexpr uint32_t kTbsBoth = 0x0008;
inline constexpr uint32_t kTbsNoTicks = 0x0010;

// 0 bottom (right for vertical bars), 1 top (left), 2 both.
int32_t TrackTickSide(uint32_t style);

// Length of a tick mark drawn without a skin image, and the room between the thumb's reach
// and the marks, at 100 %.
inline constexpr int32_t kTrackTickLength = 4;
inline constexpr int32_t kTrackTickGap = 2;
// A length at 100 % at the skin's PPI, rounded to the nearest pixel.
int32_t TrackScaled(int32_t length, int32_t ppi);
// A thumb this many pixels across is drawn with the image as it is.
inline constexpr int32_t kTrackUnscaledThumb = 23;

// The channel rectangle narrowed to the channel image (w x h), centred across the bar.
TBarRect TrackChannelRect(const TBarRect& channel, bool vertical, int32_t w, int32_t h);

// The places of Count evenly spaced tick marks along the channel (x for horizontal bars, y
// for vertical ones). The first is half a thumb inside the channel's start, the last half a
// thumb before its end; a single tick stands at the first place and no count gives none.
std::vector<int32_t> TrackTickPositions(int32_t count, const TBarRect& channel, const TBarRect& thumb, bool vertical);

struct TTickMark {
  int32_t X = 0, Y = 0;
  bool operator==(const TTickMark&) const = default;
};
// The corners of the tick marks on the tick side(s), a gap past the thumb's reach from the
// channel: marks above (left of) the channel are the mark's length further out. Length and
// gap grow with the PPI; a mark stays inside the control, Across pixels across the bar.
std::vector<TTickMark> TrackTickMarks(const std::vector<int32_t>& positions, const TBarRect& channel,
                                      const TBarRect& thumb, bool vertical, int32_t tickSide, int32_t ppi,
                                      int32_t across);

// The top-left corner of a tick image W x H for the mark M: centred on the mark's place
// along the bar, under the thumb's centre when the thumb stands there, and reaching out from
// the mark across it. Turned: the bar is read from the right, its places counted from its
// right edge; the image's odd middle pixel falls to the other side, so that the bar shows
// its left-to-right self mirrored.
TTickMark TrackTickImageCorner(const TTickMark& m, bool vertical, bool turned, int32_t w, int32_t h);

// Whether the thumb image (w x h) is resampled to the thumb rectangle: never for a thumb
// 23 pixels across, else when the sizes differ.
bool TrackThumbScaled(const TBarRect& thumb, bool vertical, int32_t w, int32_t h);

}  // namespace skin
