// Small pictures a hook paints again at every paint over the same ground (a combo box's
// drop button, a check box's glyph), kept with everything that made them: the skin data
// and element they came from, their state and place, and the pixels they were painted
// over. A kept picture stands only while the looks it was painted with stand: a new skin,
// a new scale or changed options forget every one (ForgetPictures).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/graphics/acBitmap32.h"

namespace skin {

struct TPictureKey {
  const void* Source = nullptr;  // the skin data the picture is painted from
  TRect Place;                   // where it lies in the bitmap painted
  // The rest that decides the picture: element, state, colours, the bitmap's size.
  std::array<int64_t, 8> Facts{};
  bool operator==(const TPictureKey& o) const {
    return Source == o.Source && Place.Left == o.Place.Left && Place.Top == o.Place.Top &&
           Place.Right == o.Place.Right && Place.Bottom == o.Place.Bottom && Facts == o.Facts;
  }
};

class TPictureCache {
 public:
  explicit TPictureCache(size_t capacity = 32) : capacity_(capacity) {}
  // The key's picture into its place in Bmp when one was kept with that key over the
  // pixels that lie there now; false (Bmp untouched) otherwise.
  bool Paint(const TPictureKey& key, TBitmap32& bmp);
  // The pixels of the key's place in Bmp as they are now, kept as the picture painted over
  // Under (the same place's pixels before the painting, as PixelsOf gave them).
  void Keep(const TPictureKey& key, std::vector<TPixel> under, const TBitmap32& bmp);
  size_t Count() const { return entries_.size(); }

 private:
  struct TEntry {
    TPictureKey Key;
    std::vector<TPixel> Under, Picture;
    uint64_t Generation = 0;
  };
  std::vector<TEntry> entries_;
  size_t capacity_;
  size_t next_ = 0;  // the entry a full cache gives up next
};

// The pixels of R (cut to the bitmap), row by row.
std::vector<TPixel> PixelsOf(const TBitmap32& bmp, const TRect& r);
// Every picture kept by any cache was painted with looks that are gone.
void ForgetPictures();

}  // namespace skin
