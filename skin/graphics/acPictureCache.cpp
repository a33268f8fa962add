// The kept pictures of the hooks and their common forgetting.
#include "skin/graphics/acPictureCache.h"

#include <algorithm>
#include <utility>

namespace skin {

namespace {
// Replays small painted pictures when the same key is asked for over the same ground. A caller
// takes the ground with PixelsOf, paints, and hands both to Keep; a later Paint compares the
// ground and copies the picture. The generation counter is shared by all caches: ForgetPictures
// only raises it, and a cache drops its stale entries at its next Paint.
uint64_t g_generation = 1;

void CopyInto(TBitmap32& bmp, const TRect& r, const std::vector<TPixel>& pixels) {
  const TRect c = ClipRect(r, bmp);
  size_t i = 0;
  for (int y = c.Top; y < c.Bottom; ++y) {
    TPixel* row = bmp.Row(y);
    for (int x = c.Left; x < c.Right; ++x) row[x] = pixels[i++];
  }
}
}  // namespace

std::vector<TPixel> PixelsOf(const TBitmap32& bmp, const TRect& r) {
  std::vector<TPixel> out;
  if (!bmp.HasRows()) return out;
  const TRect c = ClipRect(r, bmp);
  if (c.Right <= c.Left || c.Bottom <= c.Top) return out;
  out.reserve(size_t(c.Right - c.Left) * size_t(c.Bottom - c.Top));
  for (int y = c.Top; y < c.Bottom; ++y) {
    const TPixel* row = bmp.Row(y);
    out.insert(out.end(), row + c.Left, row + c.Right);
  }
  return out;
}

void ForgetPictures() { ++g_generation; }

bool TPictureCache::Paint(const TPictureKey& key, TBitmap32& bmp) {
  if (!bmp.HasRows()) return false;
  // Entries of gone looks are dropped as they are met.
  std::erase_if(entries_, [](const TEntry& e) { return e.Generation != g_generation; });
  // Erasing can leave next_ past the end. Held to the new size, it names a real slot again once
  // Keep has filled the cache up to its capacity.
  next_ = std::min(next_, entries_.size());
  const TRect c = ClipRect(key.Place, bmp);
  for (const TEntry& e : entries_) {
    if (!(e.Key == key) || e.Under.size() != e.Picture.size()) continue;
    // The same place of the bitmap holds the same ground?
    size_t i = 0;
    bool same = e.Under.size() == size_t(std::max(c.Right - c.Left, 0)) * size_t(std::max(c.Bottom - c.Top, 0));
    for (int y = c.Top; same && y < c.Bottom; ++y) {
      const TPixel* row = bmp.Row(y);
      same = std::equal(row + c.Left, row + c.Right, e.Under.begin() + ptrdiff_t(i));
      i += size_t(c.Right - c.Left);
    }
    if (!same) continue;
    CopyInto(bmp, key.Place, e.Picture);
    return true;
  }
  return false;
}

void TPictureCache::Keep(const TPictureKey& key, std::vector<TPixel> under, const TBitmap32& bmp) {
  std::vector<TPixel> picture = PixelsOf(bmp, key.Place);
  // A place wholly off the bitmap gives no pixels, and differing sizes mean Under was cut
  // differently, so neither could be compared later.
  if (picture.empty() || picture.size() != under.size() || capacity_ == 0) return;
  TEntry e{key, std::move(under), std::move(picture), g_generation};
  if (entries_.size() < capacity_) {
    entries_.push_back(std::move(e));
    return;
  }
  entries_[next_] = std::move(e);
  next_ = (next_ + 1) % capacity_;
}

}  // namespace skin
