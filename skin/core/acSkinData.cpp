// A skin parsed for one PPI: the options text and its inheritance, the sections and their
// states, the image elements cut from the master bitmap or read from files, and look-ups.
#include "skin/core/acSkinData.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/SysUtils.h"
#include "skin/core/acSkinElements.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acResample.h"

namespace skin {

namespace {

constexpr std::string_view kGlobalInfo = "GLOBALINFO";
constexpr TPixel kKeyPixel = 0x00FF00FF;  // clFuchsia as a pixel with alpha 0

bool IsEmptyRect(const TacRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t p = int64_t(a) * b;
  int64_t q = (std::abs(p) * 2 + std::abs(int64_t(c))) / (2 * std::abs(int64_t(c)));
  return int32_t(((p < 0) != (c < 0)) ? -q : q);
}

// ---------------------------------------------------------------- pixel total

bool TacPixelTotal::Allows(int64_t width, int64_t height) const {
  if (width <= 0 || height <= 0) return true;
  const uint64_t pixels = uint64_t(width) * uint64_t(height);
  return pixels <= Limit && Spent <= Limit - pixels;
}

void TacPixelTotal::Charge(int64_t width, int64_t height) {
  if (!Allows(width, height)) throw rtl::Exception(std::string(SSkinTooManyPixels));
  if (width > 0 && height > 0) Spent += uint64_t(width) * uint64_t(height);
  Peak = std::max(Peak, Spent);
}

void TacPixelTotal::Release(int64_t width, int64_t height) {
  if (width > 0 && height > 0) Spent -= std::min(Spent, uint64_t(width) * uint64_t(height));
}

// ---------------------------------------------------------------- options text

std::optional<std::string> TacOptionsText::Read(std::string_view section, std::string_view key) const {
  const std::optional<std::string_view> v = FindValue(section, key);
  return v ? std::optional<std::string>(*v) : std::nullopt;
}

// ---------------------------------------------------------------- inheritance

std::optional<std::string_view> TacOptionsText::Inherited(std::string_view section, std::string_view key,
                                                          bool skipNegative) const {
  // A reader asks many keys of one section in a row: its name is looked up once.
  if (lastGeneration_ != Generation() || lastNumber_ < 0 || section != lastName_) {
    lastNumber_ = SectionNumber(section);
    lastName_.assign(section);
    lastGeneration_ = Generation();
  }
  if (lastNumber_ < 0) return std::nullopt;
  return Inherited(size_t(lastNumber_), key, skipNegative);
}

std::optional<std::string_view> TacOptionsText::Inherited(size_t section, std::string_view key,
                                                          bool skipNegative) const {
  const size_t count = SectionCount();
  if (section >= count) return std::nullopt;
  if (inheritedGeneration_ != Generation()) {
    for (auto& byKey : inherited_) byKey.clear();
    parents_.assign(count, -1);
    for (size_t n = 0; n < count; ++n)
      if (const auto parent = FindValueIn(n, "PARENTCLASS")) parents_[n] = int32_t(SectionNumber(*parent));
    inheritedGeneration_ = Generation();
  }
  auto& byKey = inherited_[skipNegative ? 1 : 0];
  auto keyMemo = byKey.find(key);
  if (keyMemo == byKey.end()) keyMemo = byKey.try_emplace(std::string(key), count, 0u).first;
  std::vector<uint32_t>& memo = keyMemo->second;
  constexpr uint32_t kUnknown = 0, kNone = 1;
  auto valueOf = [&](uint32_t answer) -> std::optional<std::string_view> {
    if (answer == kNone) return std::nullopt;
    return FindValueIn(answer - 2, key);
  };
  const size_t asked = section;
  // Asked before: the answer at once, without the walk's bookkeeping.
  if (memo[asked] != kUnknown) return valueOf(memo[asked]);
  auto own = [&](size_t s) -> uint32_t {
    const std::optional<std::string_view> v = FindValueIn(s, key);
    // A negative number cannot override a parent's value: it counts as missing.
    if (!v || (skipNegative && IniStrToIntDef(*v, -1) < 0)) return kNone;
    return uint32_t(s) + 2;
  };
  // The sections from this one up to one already answered, the end of the line, or a
  // section met before (a loop).
  std::vector<uint32_t> walk;
  std::vector<bool> seen;
  uint32_t result = kNone;
  size_t loopStart = std::string::npos;
  for (int64_t current = int64_t(asked); current >= 0; current = parents_[size_t(current)]) {
    const size_t c = size_t(current);
    if (!walk.empty() && memo[c] != kUnknown) {
      result = memo[c];
      break;
    }
    // A short walk looks for a loop among its own few sections; a long one marks them.
    if (walk.size() < 16) {
      const auto at = std::find(walk.begin(), walk.end(), uint32_t(c));
      if (at != walk.end()) {
        loopStart = size_t(at - walk.begin());
        break;
      }
    } else {
      if (seen.empty()) {
        seen.assign(count, false);
        for (const uint32_t w : walk) seen[w] = true;
      }
      if (seen[c]) {
        loopStart = size_t(std::find(walk.begin(), walk.end(), uint32_t(c)) - walk.begin());
        break;
      }
      seen[c] = true;
    }
    walk.push_back(uint32_t(c));
  }
  size_t tail = walk.size();
  if (loopStart != std::string::npos) {
    // Each section of a loop searches the whole loop once, from itself on.
    const size_t n = walk.size() - loopStart;
    uint32_t found = kNone;
    for (size_t i = 2 * n; i-- > 0;) {
      const uint32_t s = walk[loopStart + i % n];
      if (const uint32_t v = own(s); v != kNone) found = v;
      if (i < n) memo[s] = found;
    }
    result = memo[walk[loopStart]];
    tail = loopStart;
  }
  for (size_t i = tail; i-- > 0;) {
    if (const uint32_t v = own(walk[i]); v != kNone) result = v;
    memo[walk[i]] = result;
  }
  return valueOf(result);
}

std::optional<std::string> ReadInheritedValue(const TacOptionsText& options, std::string_view section,
                                              std::string_view key, bool skipNegative) {
  const std::optional<std::string_view> v = options.Inherited(section, key, skipNegative);
  return v ? std::optional<std::string>(*v) : std::nullopt;
}

namespace {

// The readers below, for a section named or numbered.
template <typename Section>
int32_t InheritedInt(const TacOptionsText& options, Section section, std::string_view key, int32_t def, bool raw,
                     int32_t limit) {
  const auto v = options.Inherited(section, key, true);
  int32_t value = v ? IniStrToIntDef(*v, raw ? -1 : def) : (raw ? -1 : def);
  return limit >= 0 ? std::min(limit, value) : value;
}

template <typename Section>
bool InheritedBool(const TacOptionsText& options, Section section, std::string_view key, bool def) {
  const auto v = options.Inherited(section, key, false);
  return v ? (*v == "TRUE" || *v == "1") : def;
}

template <typename Section>
std::string InheritedString(const TacOptionsText& options, Section section, std::string_view key,
                            std::string_view def) {
  const auto v = options.Inherited(section, key, false);
  return std::string(v ? *v : def);
}

}  // namespace

int32_t ReadInheritedInt(const TacOptionsText& options, std::string_view section, std::string_view key, int32_t def,
                         bool raw, int32_t limit) {
  return InheritedInt(options, section, key, def, raw, limit);
}
int32_t ReadInheritedInt(const TacOptionsText& options, size_t section, std::string_view key, int32_t def, bool raw,
                         int32_t limit) {
  return InheritedInt(options, section, key, def, raw, limit);
}
bool ReadInheritedBool(const TacOptionsText& options, std::string_view section, std::string_view key, bool def) {
  return InheritedBool(options, section, key, def);
}
bool ReadInheritedBool(const TacOptionsText& options, size_t section, std::string_view key, bool def) {
  return InheritedBool(options, section, key, def);
}
std::string ReadInheritedString(const TacOptionsText& options, std::string_view section, std::string_view key,
                                std::string_view def) {
  return InheritedString(options, section, key, def);
}
std::string ReadInheritedString(const TacOptionsText& options, size_t section, std::string_view key,
                                std::string_view def) {
  return InheritedString(options, section, key, def);
}

// ---------------------------------------------------------------- skin data

int32_t TacSkinData::ScaleInt(int32_t value) const {
  return int32_t(std::clamp<int64_t>(int64_t(value) * PPI / 96, INT32_MIN, INT32_MAX));
}

TacSkinData::TacSkinData(int32_t ppi) : PPI(ppi), Percent(ppi * 100 / 96), ScaleStep(ScaleStepOfPPI(ppi)) {}

void InitConstMetrics(TacSkinData& data) {
  data.Scaled4 = data.ScaleInt(4);
  data.ScaledArrowLine = data.ScaleInt(Globals().DefArrowLineWidth);
  data.Scaled5 = data.ScaleInt(5);
  data.Scaled4b = data.ScaleInt(4);
  data.ScaledScrollBtn = data.ScaleInt(Globals().HScrollBtnWidth);
}

int32_t AddSection(TacSkinData& data, std::string_view name, int32_t copyFrom, uint32_t fontColor, uint32_t color,
                   int32_t transparency, int32_t states) {
  TsGeneralData s;
  if (copyFrom >= 0 && size_t(copyFrom) < data.Sections.size()) {
    s = data.Sections[size_t(copyFrom)];
  } else {
    s.States = states;
    s.BorderIndex = 0;
    s.OuterIndex = 0;
    s.CornerImages = {0, 0, 0, 0};
    for (auto& st : s.StateParams) {
      st = TsGenState{};
      st.GlowColor = 0;
      st.TextureIndex = 0;
      st.Transparency = transparency;
      st.Color = color;
      st.FontColor = fontColor;
    }
  }
  s.SectionName = std::string(name);
  s.ParentClass.clear();
  data.Sections.push_back(std::move(s));
  return int32_t(data.Sections.size()) - 1;
}

namespace {

// The index key of a shared picture: its file and place. Elements cut from one sheet share
// nothing but the file, so the place is part of the key; a file's entry whose place is the
// whole picture (given so, or no place at all) is found under "whole" as well.
std::string SharedImageKey(std::string_view fileName, const TacRect* place) {
  std::string key(fileName);
  key += '\0';
  if (place)
    for (int32_t v : {place->Left, place->Top, place->Right, place->Bottom}) key.append(reinterpret_cast<const char*>(&v), sizeof v);
  return key;
}

bool SharedImageMatches(const TacBmpData& b, std::string_view fileName, const TacRect& sourceRect) {
  if (b.FileName != fileName) return false;
  if (fileName.empty()) return b.SourceRect == sourceRect;
  auto place = [&b](const TacRect& r) { return IsEmptyRect(r) ? b.FileRect : r; };
  return place(b.SourceRect) == place(sourceRect);
}

}  // namespace

int32_t FindSharedImage(const TacSkinData& data, std::string_view fileName, const TacRect& sourceRect) {
  if (data.SharedIndexed > data.SharedImages.size()) data.SharedImagesChanged();
  // The pictures added since the last look-up join the index; the first of a key keeps it.
  for (; data.SharedIndexed < data.SharedImages.size(); ++data.SharedIndexed) {
    const TacBmpData& b = data.SharedImages[data.SharedIndexed];
    const int32_t index = int32_t(data.SharedIndexed);
    if (b.FileName.empty()) {
      data.SharedIndex.try_emplace(SharedImageKey("", &b.SourceRect), index);
      continue;
    }
    const TacRect& place = IsEmptyRect(b.SourceRect) ? b.FileRect : b.SourceRect;
    data.SharedIndex.try_emplace(SharedImageKey(b.FileName, &place), index);
    if (place == b.FileRect) data.SharedIndex.try_emplace(SharedImageKey(b.FileName, nullptr), index);
  }
  const bool whole = !fileName.empty() && IsEmptyRect(sourceRect);
  const auto found = data.SharedIndex.find(SharedImageKey(fileName, whole ? nullptr : &sourceRect));
  if (found == data.SharedIndex.end()) return -1;
  ++data.LoadWork.SharedCompared;
  const int32_t index = found->second;
  if (SharedImageMatches(data.SharedImages[size_t(index)], fileName, sourceRect)) return index;
  // The pictures were replaced behind the index's back: look through them all once more.
  data.SharedImagesChanged();
  for (size_t i = 0; i < data.SharedImages.size(); ++i)
    if (SharedImageMatches(data.SharedImages[i], fileName, sourceRect)) return int32_t(i);
  return -1;
}

namespace {

void ClampFarBorders(TsMaskData& e, int32_t frameWidth, int32_t frameHeight) {
  e.BorderRight = int16_t(std::min<int32_t>(e.BorderRight, frameWidth - e.BorderLeft - 1));
  e.BorderBottom = int16_t(std::min<int32_t>(e.BorderBottom, frameHeight - e.BorderTop - 1));
}

void ScaleBorders(TsMaskData& e) {
  e.BorderLeft = int16_t(MulDiv(e.BorderLeft, e.TargetPPI, e.SourcePPI));
  e.BorderTop = int16_t(MulDiv(e.BorderTop, e.TargetPPI, e.SourcePPI));
  e.BorderRight = int16_t(MulDiv(e.BorderRight, e.TargetPPI, e.SourcePPI));
  e.BorderBottom = int16_t(MulDiv(e.BorderBottom, e.TargetPPI, e.SourcePPI));
}

int32_t AddSharedImage(TacSkinData& data, std::unique_ptr<TBitmap32> bitmap, std::string fileName, int32_t maskBlocks,
                       int32_t sourcePPI, const TacRect& sourceRect, TacBmpData::TOwner owner) {
  TacBmpData b;
  b.PPI = data.PPI;
  b.SourcePPI = sourcePPI;
  b.MaskBlocks = maskBlocks;
  b.Owner = std::move(owner);
  b.FileName = std::move(fileName);
  b.Rect = TacRect{0, 0, bitmap->Width(), bitmap->Height()};
  b.FileRect = b.Rect;
  b.SourceRect = sourceRect;
  b.Bitmap = std::move(bitmap);
  data.SharedImages.push_back(std::move(b));
  return int32_t(data.SharedImages.size()) - 1;
}

}  // namespace

void AssignSharedImage(const TacSkinData& data, TsMaskData& e, int32_t index) {
  const TacBmpData& b = data.SharedImages[size_t(index)];
  e.Image = b.Bitmap.get();
  e.SrcRect = b.Rect;
  e.FrameWidth = RectWidth(b.Rect);
  e.FrameHeight = RectHeight(b.Rect);
  e.TargetPPI = b.PPI;
  e.SourcePPI = b.SourcePPI;
  ScaleBorders(e);
  ClampFarBorders(e, e.FrameWidth / std::max<int32_t>(1, e.FrameCount), e.FrameHeight / (e.MaskBlocks + 1));
}

// ---------------------------------------------------------------- scaled variants

TacScaledValue FindScaledValue(const TacSkinData& data, const TacOptionsText& options, std::string_view section,
                               std::string_view key) {
  const int64_t number = options.SectionNumber(section);
  if (number < 0) return TacScaledValue{"", data.PPI};
  return FindScaledValue(data, options, size_t(number), key);
}

TacScaledValue FindScaledValue(const TacSkinData& data, const TacOptionsText& options, size_t section,
                               std::string_view key) {
  int start = data.ScaleStep;
  if (ScalePPI[size_t(start)] < data.PPI && start < kScaleStepCount - 1) ++start;
  auto tryStep = [&](int step, TacScaledValue& out) {
    const std::optional<std::string_view> v =
        options.FindValueIn(section, std::string(key) + std::string(ScaleSuffix[size_t(step)]));
    if (!v || v->empty()) return false;
    out.Value = ConvertElementValue(rtl::UpperCase(std::string(*v)));
    out.SourcePPI = ScalePPI[size_t(step)];
    return true;
  };
  TacScaledValue found;
  for (int t = start; t < kScaleStepCount; ++t)
    if (tryStep(t, found)) return found;
  for (int t = start - 1; t >= 0; --t)
    if (tryStep(t, found)) return found;
  return TacScaledValue{"", data.PPI};
}

// ---------------------------------------------------------------- element pictures

bool PrepareElementScale(TsMaskData& e, const TBitmap32* master, bool keepKeyColour, TPixel replacement,
                         TacPixelTotal* total) {
  if (e.TargetPPI == e.SourcePPI || e.SourcePPI <= 0) return false;
  const TBitmap32* src = e.Image ? e.Image : master;
  if (!src) return false;
  const int32_t frames = std::max<int32_t>(1, e.FrameCount);
  const int32_t w = RectWidth(e.SrcRect), h = RectHeight(e.SrcRect);
  const int32_t fw = w / frames;
  const int32_t ih = e.MaskBlocks != 0 ? h / 2 : h;
  if (e.BorderLeft + e.BorderRight == 2 || e.BorderTop + e.BorderBottom == 2 || ih <= 2 || fw <= 2) return false;
  // A region reaching outside its picture has nothing to rescale; it is drawn as it is.
  if (e.SrcRect.Left < 0 || e.SrcRect.Top < 0 || e.SrcRect.Right > src->Width() || e.SrcRect.Bottom > src->Height())
    return false;
  // The copy is counted before any of it is made: a skin past its total is refused here,
  // not after seconds of rescaling.
  if (total) {
    const int64_t planned = e.MaskBlocks != 0 ? int64_t(h / 2) * e.TargetPPI / e.SourcePPI * 2
                                              : int64_t(h) * e.TargetPPI / e.SourcePPI;
    total->Charge(int64_t(fw) * e.TargetPPI / e.SourcePPI * frames, planned);
  }

  auto copyBlock = [&](int32_t top, int32_t height) {
    TBitmap32 block(w, height);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < w; ++x) {
        int32_t sx = e.SrcRect.Left + x, sy = top + y;
        block.At(x, y) = src->Inside(sx, sy) ? src->At(sx, sy) : 0;
      }
    return block;
  };
  replacement &= 0xFFFFFF;
  TBitmap32 image = copyBlock(e.SrcRect.Top, ih);
  const int32_t newWidth = e.TargetPPI * fw / e.SourcePPI * frames;
  int32_t newHeight;
  auto result = std::make_unique<TBitmap32>();
  if (e.MaskBlocks != 0) {
    TBitmap32 mask = copyBlock(e.SrcRect.Top + ih, ih);
    auto corner = [&](int32_t x0, int32_t y0, int32_t cw, int32_t ch) {
      for (int32_t y = std::max(0, y0); y < std::min(ih, y0 + ch); ++y)
        for (int32_t x = std::max(0, x0); x < std::min(w, x0 + cw); ++x) {
          if (image.At(x, y) == kKeyPixel) {
            image.At(x, y) = replacement;
            mask.At(x, y) = 0xFFFFFF;
          } else if (mask.At(x, y) == kKeyPixel) {
            mask.At(x, y) = 0xFFFFFF;
          }
        }
    };
    // Every frame's corners, not the first one's only: the resampler reaches across a
    // frame's edge, and a key pixel left in the next frame's corner would bleed into this
    // frame's edge as a purple seam.
    for (int32_t x0 = 0; x0 + fw <= w; x0 += fw) {
      corner(x0, 0, e.BorderLeft, e.BorderTop);
      corner(x0 + fw - e.BorderRight, 0, e.BorderRight, e.BorderTop);
      corner(x0, ih - e.BorderBottom, e.BorderLeft, e.BorderBottom);
      corner(x0 + fw - e.BorderRight, ih - e.BorderBottom, e.BorderRight, e.BorderBottom);
    }
    newHeight = (h / 2) * e.TargetPPI / e.SourcePPI * 2;
    TBitmap32 scaledImage, scaledMask;
    ResampleBitmap(image, scaledImage, newWidth, newHeight / 2, 6);
    ResampleBitmap(mask, scaledMask, newWidth, newHeight / 2, 6);
    result = std::make_unique<TBitmap32>(newWidth, newHeight);
    for (int32_t y = 0; y < newHeight / 2; ++y)
      for (int32_t x = 0; x < newWidth; ++x) {
        TPixel p = scaledImage.Inside(x, y) ? scaledImage.At(x, y) : 0;
        result->At(x, y) = ChA(p) < 100 ? kKeyPixel : p;
        result->At(x, y + newHeight / 2) = scaledMask.Inside(x, y) ? scaledMask.At(x, y) : 0;
      }
  } else {
    const bool keyed = !(e.PaintFlags & pfAlphaPicture) && !keepKeyColour;
    if (keyed)
      for (int32_t y = 0; y < ih; ++y)
        for (int32_t x = 0; x < w; ++x)
          if (image.At(x, y) == kKeyPixel) image.At(x, y) = replacement;
    newHeight = h * e.TargetPPI / e.SourcePPI;
    ResampleBitmap(image, *result, newWidth, newHeight, 6);
    if (keyed)
      for (int32_t y = 0; y < result->Height(); ++y)
        for (int32_t x = 0; x < result->Width(); ++x) {
          TPixel& p = result->At(x, y);
          p = ChA(p) > 89 ? (p | 0xFF000000u) : kKeyPixel;
        }
  }
  // The caller registers the new picture as a shared image; the element points at it then.
  e.Image = result.release();
  e.SrcRect = TacRect{0, 0, e.Image->Width(), e.Image->Height()};
  e.FrameWidth = e.Image->Width() / frames;
  if (!(e.PaintFlags & pfAlphaPicture)) e.FrameHeight = e.Image->Height() / (e.MaskBlocks + 1);
  ScaleBorders(e);
  ClampFarBorders(e, e.FrameWidth, e.FrameHeight);
  return true;
}

TacKeyPixelCounts::TacKeyPixelCounts(const TBitmap32& image)
    : width_(std::max(0, image.Width())), height_(std::max(0, image.Height())),
      sums_(size_t(width_ + 1) * size_t(height_ + 1), 0) {
  for (int32_t y = 0; y < height_; ++y) {
    uint32_t row = 0;
    for (int32_t x = 0; x < width_; ++x) {
      row += image.At(x, y) == kKeyPixel ? 1 : 0;
      Sum(x + 1, y + 1) = Sum(x + 1, y) + row;
    }
  }
}

bool TacKeyPixelCounts::Any(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
  x0 = std::clamp(x0, 0, width_), x1 = std::clamp(x1, 0, width_);
  y0 = std::clamp(y0, 0, height_), y1 = std::clamp(y1, 0, height_);
  if (x1 <= x0 || y1 <= y0) return false;
  return Sum(x1, y1) - Sum(x0, y1) - Sum(x1, y0) + Sum(x0, y0) != 0;
}

int32_t GetCornerTransparency(const TsMaskData& e, const TBitmap32* master, const TacKeyPixelCounts* keys,
                              uint64_t* looked) {
  if (e.SectionName == "BUTTON_HUGE" && e.KeyName == "BORDERSMASK") return 2;
  const TBitmap32* img = e.Image ? e.Image : master;
  const TacRect& r = e.SrcRect;
  if (RectHeight(r) <= 0 || !img) return 0;
  const int32_t frames = std::max<int32_t>(1, e.FrameCount);
  auto scan = [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    if (keys) return keys->Any(x0, y0, x1, y1);
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(x1, img->Width()), y1 = std::min(y1, img->Height());
    if (looked && x1 > x0 && y1 > y0) *looked += uint64_t(x1 - x0) * uint64_t(y1 - y0);
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        if (img->At(x, y) == kKeyPixel) return true;
    return false;
  };
  // Each corner lies inside its own frame's image block, however wide the borders are
  // written: a frame is looked at once, never the picture around it.
  const int32_t frameW = RectWidth(r) / frames;
  const int32_t blockBottom = r.Top + RectHeight(r) / (e.MaskBlocks + 1);
  const int32_t top1 = std::min(blockBottom, r.Top + std::max<int32_t>(0, e.BorderTop));
  const int32_t y1 = std::max(r.Top, blockBottom - std::max<int32_t>(0, e.BorderBottom));
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t x0 = r.Left + f * frameW, right = x0 + frameW;
    const int32_t left1 = std::min(right, x0 + std::max<int32_t>(0, e.BorderLeft));
    const int32_t right0 = std::max(x0, right - std::max<int32_t>(0, e.BorderRight));
    if (scan(x0, left1, r.Top, top1) || scan(right0, right, r.Top, top1) || scan(x0, left1, y1, blockBottom) ||
        scan(right0, right, y1, blockBottom))
      return 1;
  }
  return 0;
}

namespace {

void SetFrameSize(TsMaskData& e) {
  e.FrameWidth = RectWidth(e.SrcRect) / std::max<int32_t>(1, e.FrameCount);
  e.FrameHeight = e.MaskBlocks == -1  ? 0
                  : e.MaskBlocks != 0 ? RectHeight(e.SrcRect) / (e.MaskBlocks + 1)
                                      : RectHeight(e.SrcRect);
}

// One frame whose borders not given are half its size (less a pixel), as a frame count of
// 0 asks.
void SetDefaultBorders(TsMaskData& e) {
  SetFrameSize(e);
  const int32_t lr = (e.FrameWidth - 1) / 2, tb = (e.FrameHeight - 1) / ((e.MaskBlocks + 1) * 2);
  if (e.BorderLeft <= 0) e.BorderLeft = int16_t(lr);
  if (e.BorderRight <= 0) e.BorderRight = int16_t(lr);
  if (e.BorderTop <= 0) e.BorderTop = int16_t(tb);
  if (e.BorderBottom <= 0) e.BorderBottom = int16_t(tb);
}

// Key pixels take the skin's main colour with alpha 0 before resampling, so that the key
// colour does not bleed into their neighbours.
TPixel ReplacementPixel(const TacSkinSource& source) { return SwapRB(source.MainColor) & 0xFFFFFF; }

}  // namespace

bool AcquireElementImage(TacSkinData& data, const TacSkinSource& source, TsMaskData& e, const std::string& fileName) {
  int32_t shared = FindSharedImage(data, fileName, e.SrcRect);
  if (shared >= 0) {
    AssignSharedImage(data, e, shared);
  } else if (!fileName.empty()) {
    std::unique_ptr<TBitmap32> picture = source.LoadPicture ? source.LoadPicture(fileName) : nullptr;
    if (!picture || picture->Width() < 1) return false;
    source.Pixels->Charge(picture->Width(), picture->Height());
    const TacRect before = e.SrcRect;
    int32_t index = AddSharedImage(data, std::move(picture), fileName, e.MaskBlocks, e.SourcePPI, before,
                                   {e.SectionName, e.KeyName});
    e.Image = data.SharedImages[size_t(index)].Bitmap.get();
    if (IsEmptyRect(e.SrcRect)) e.SrcRect = TacRect{0, 0, e.Image->Width(), e.Image->Height()};
    // An element naming the same place later takes the same cut of the picture.
    data.SharedImages[size_t(index)].Rect = e.SrcRect;
    if (e.SourcePPI != e.TargetPPI && !(e.PaintFlags & pfNeverRescaled)) {
      // Textures and glyph kinds keep their own colours and soft edges when rescaled.
      const bool flat = e.ElementKind == 1 || e.ElementKind == 3 || e.ElementKind == 4;
      if (PrepareElementScale(e, nullptr, flat, ReplacementPixel(source), source.Pixels.get())) {
        // The rescaled picture replaces the loaded one in its shared entry, and in the count.
        auto& entry = data.SharedImages[size_t(index)];
        source.Pixels->Release(entry.Bitmap->Width(), entry.Bitmap->Height());
        entry.Bitmap.reset(e.Image);
        entry.Rect = e.SrcRect;
      }
    }
  } else if (e.SourcePPI != e.TargetPPI && !(e.PaintFlags & pfNeverRescaled)) {
    const TacRect before = e.SrcRect;
    if (PrepareElementScale(e, source.Master, false, ReplacementPixel(source), source.Pixels.get())) {
      std::unique_ptr<TBitmap32> picture(e.Image);
      int32_t index = AddSharedImage(data, std::move(picture), "", e.MaskBlocks, e.SourcePPI, before,
                                     {e.SectionName, e.KeyName});
      e.Image = data.SharedImages[size_t(index)].Bitmap.get();
    }
  }
  if (IsEmptyRect(e.SrcRect) && e.Image) e.SrcRect = TacRect{0, 0, e.Image->Width(), e.Image->Height()};
  return true;
}

namespace {

// The key-pixel tables of the pictures whose corners a load looks at more than once: the
// first element of a picture scans its corners, and the second makes the picture's table,
// which answers for every element after it (two thousand elements on one large picture
// scanned it two thousand times). The tables are counted in the skin's pixels while the
// load keeps them.
class TacKeyTables {
 public:
  TacKeyTables(TacPixelTotal& total, TacSkinData& data) : total_(total), data_(data) {}
  TacKeyTables(const TacKeyTables&) = delete;
  TacKeyTables& operator=(const TacKeyTables&) = delete;
  ~TacKeyTables() {
    for (const auto& [picture, table] : tables_)
      if (table.Counts) total_.Release(table.Width, table.Height);
  }
  const TacKeyPixelCounts* For(const TBitmap32& picture) {
    auto [at, first] = tables_.try_emplace(&picture);
    TTable& table = at->second;
    if (first || table.Counts) return table.Counts.get();
    table.Width = TacKeyPixelCounts::Width(picture);
    table.Height = TacKeyPixelCounts::Height(picture);
    total_.Charge(table.Width, table.Height);
    table.Counts = std::make_unique<TacKeyPixelCounts>(picture);
    data_.LoadWork.CornerPixels += uint64_t(std::max(0, picture.Width())) * uint64_t(std::max(0, picture.Height()));
    return table.Counts.get();
  }

 private:
  struct TTable {
    std::unique_ptr<TacKeyPixelCounts> Counts;
    int64_t Width = 0, Height = 0;
  };
  TacPixelTotal& total_;
  TacSkinData& data_;
  std::unordered_map<const TBitmap32*, TTable> tables_;
};

void LoadElement(TacSkinData& data, const TacSkinSource& source, int32_t sectionIndex, const TacSharedName& section,
                 const std::string& key, TacKeyTables& keyTables) {
  TacScaledValue found = FindScaledValue(data, source.Options, size_t(sectionIndex), key);
  if (found.Value.empty()) return;
  TacElementValue v = ReadElementValue(found.Value);
  TsMaskData e;
  e.SectionIndex = sectionIndex;
  e.KeyName = key;
  e.SectionName = section;
  e.SrcRect = v.SrcRect;
  e.MaskBlocks = int16_t(v.MaskBlocks);
  e.PaintFlags = int16_t(v.PaintFlags);
  e.ElementKind = uint8_t(v.ElementKind);
  e.TargetPPI = data.PPI;
  e.SourcePPI = found.SourcePPI;
  e.BorderLeft = int16_t(v.BorderLeft);
  e.BorderTop = int16_t(v.BorderTop);
  e.BorderRight = int16_t(v.BorderRight);
  e.BorderBottom = int16_t(v.BorderBottom);
  // A frame count of 0 means one frame whose missing borders are half its size; it is
  // settled here, before anything divides by it.
  const bool defaultBorders = v.FrameCount == 0;
  e.FrameCount = int16_t(defaultBorders ? 1 : v.FrameCount);
  if (!AcquireElementImage(data, source, e, v.FileName)) return;
  if (defaultBorders) SetDefaultBorders(e);
  if (e.ElementKind == 0) {
    const TBitmap32* picture = e.Image ? e.Image : source.Master;
    e.CornerFlags |= GetCornerTransparency(e, source.Master, picture ? keyTables.For(*picture) : nullptr,
                                           &data.LoadWork.CornerPixels);
  }
  data.Masks.push_back(std::move(e));
}

// The pictures the manager's common sections name: a value holding ".BMP" is the file of an
// element of that section (drawn as it is: one frame and no borders, the file carrying no
// notation that would give it any), so that a section the program adds to every skin
// brings its own picture along.
void LoadCommonElements(TacSkinData& data, const TacSkinSource& source) {
  if (source.CommonSections.empty() || !source.LoadFilePicture) return;
  TIniSections common;
  ParseIniLines(SplitLines(source.CommonSections), common);
  for (const TIniSection& section : common) {
    const std::string sectionName = rtl::UpperCase(section.Name);
    if (sectionName == kGlobalInfo) continue;
    for (const std::string& line : section.Lines) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string value = line.substr(eq + 1);
      if (rtl::UpperCase(value).find(".BMP") == std::string::npos) continue;
      const std::string path = value.find(':') != std::string::npos ? value : source.SkinFolder + value;
      TsMaskData e;
      e.SectionName = sectionName;
      e.KeyName = rtl::UpperCase(line.substr(0, eq));
      e.TargetPPI = e.SourcePPI = data.PPI;
      // A file named twice is read once.
      int32_t index = FindSharedImage(data, rtl::UpperCase(path), TacRect{});
      if (index < 0) {
        std::unique_ptr<TBitmap32> picture = source.LoadFilePicture(path);
        if (!picture || picture->Width() < 1) continue;
        source.Pixels->Charge(picture->Width(), picture->Height());
        const TacRect whole{0, 0, picture->Width(), picture->Height()};
        index = AddSharedImage(data, std::move(picture), rtl::UpperCase(path), 0, data.PPI, whole,
                               {e.SectionName, e.KeyName});
      }
      e.Image = data.SharedImages[size_t(index)].Bitmap.get();
      e.SrcRect = data.SharedImages[size_t(index)].Rect;
      e.FrameCount = 1;
      SetFrameSize(e);
      data.Masks.push_back(std::move(e));
    }
  }
}

}  // namespace

namespace {

// Whether the value of a key is an image element.
bool IsElementValue(const std::string& upper) {
  if (upper.empty()) return false;
  const char c = upper[0];
  return c == '!' || c == '&' || c == '^' || c == '~' || c == '@' || upper.find(".JPG") != std::string::npos ||
         upper.find(".BMP") != std::string::npos;
}

// A skin of more picture elements than it may make is refused before any is made.
void CountElements(const TacOptionsText& o) {
  size_t elements = 0;
  for (size_t n = 0; n < o.SectionCount(); ++n)
    for (size_t k = 0; k < o.KeyCount(n); ++k)
      if (o.KeyAt(n, k).find('*') == std::string_view::npos &&
          IsElementValue(rtl::UpperCase(o.FindValueIn(n, o.KeyAt(n, k)).value_or(""))) && ++elements > kSkinMaxElements)
        throw rtl::Exception(std::string(SSkinTooManyElements));
}

// The copies of master regions the elements will ask for at this PPI, each region once,
// must fit the skin's pixel total before any of them is made: a skin of many large regions
// is refused at once rather than after seconds of rescaling.
void CheckMasterCopies(const TacSkinData& data, const TacSkinSource& source) {
  if (!source.Master) return;
  std::set<std::array<int32_t, 4>> regions;
  uint64_t planned = 0;
  const TacOptionsText& o = source.Options;
  for (size_t n = 0; n < o.SectionCount(); ++n)
    for (size_t k = 0; k < o.KeyCount(n); ++k) {
      const std::string_view section = o.SectionName(n), key = o.KeyAt(n, k);
      if (key.find('*') != std::string::npos || (section == kGlobalInfo && key == "MASTERBITMAP")) continue;
      if (!IsElementValue(rtl::UpperCase(o.FindValueIn(n, key).value_or("")))) continue;
      const TacScaledValue found = FindScaledValue(data, source.Options, n, key);
      if (found.Value.empty() || found.SourcePPI == data.PPI || found.SourcePPI <= 0) continue;
      const TacElementValue v = ReadElementValue(found.Value);
      const TacRect& r = v.SrcRect;
      if (!v.FileName.empty() || (v.PaintFlags & pfNeverRescaled) || r.Left < 0 || r.Top < 0 ||
          r.Right > source.Master->Width() || r.Bottom > source.Master->Height() || IsEmptyRect(r))
        continue;
      const int64_t frames = std::max(1, v.FrameCount);
      // As the rescaling itself declines: tiny frames and one-pixel borders on both sides.
      const int64_t ih = v.MaskBlocks != 0 ? RectHeight(r) / 2 : RectHeight(r);
      if (v.BorderLeft + v.BorderRight == 2 || v.BorderTop + v.BorderBottom == 2 || ih <= 2 ||
          RectWidth(r) / frames <= 2)
        continue;
      if (!regions.insert({r.Left, r.Top, r.Right, r.Bottom}).second) continue;
      planned += uint64_t(int64_t(RectWidth(r)) / frames * data.PPI / found.SourcePPI * frames) *
                 uint64_t(int64_t(RectHeight(r)) * data.PPI / found.SourcePPI);
      if (!source.Pixels->Allows(int64_t(std::min<uint64_t>(planned, INT64_MAX)), 1))
        throw rtl::Exception(std::string(SSkinTooManyPixels));
    }
}

}  // namespace

void LoadImageElements(TacSkinData& data, const TacSkinSource& source) {
  data.SharedImages.clear();
  data.SharedImagesChanged();
  data.Masks.clear();
  data.LoadWork = {};
  CountElements(source.Options);
  CheckMasterCopies(data, source);
  TacKeyTables keyTables(*source.Pixels, data);
  // The keys are walked in the text itself: a copy of a section's keys took 32 bytes for a
  // line of two.
  const TacOptionsText& o = source.Options;
  for (size_t n = 0; n < o.SectionCount(); ++n) {
    const std::string_view name = o.SectionName(n);
    // The section's name, kept once for all its elements when the first is made.
    TacSharedName section;
    bool masterSkipped = false;
    for (size_t k = 0; k < o.KeyCount(n); ++k) {
      const std::string_view key = o.KeyAt(n, k);
      if (name == kGlobalInfo && key == "MASTERBITMAP" && !masterSkipped) {
        masterSkipped = true;
        continue;
      }
      if (key.find('*') != std::string::npos) continue;
      if (IsElementValue(rtl::UpperCase(o.FindValueIn(n, key).value_or("")))) {
        if (section.empty()) section = TacSharedName(name);
        LoadElement(data, source, int32_t(n), section, std::string(key), keyTables);
      }
    }
  }
  LoadCommonElements(data, source);
}

// ---------------------------------------------------------------- sections

namespace {

// The twelve keys of each state: colour, font colour, four contours, glow colour and size,
// gradient percent and data, image percent, transparency.
using TStateKeys = const char* const[12];
const TStateKeys kStateKeys[3] = {
    {"COLOR", "FONTCOLOR", "TCLEFT", "TCTOP", "TCRIGHT", "TCBOTTOM", "GCOL", "GSIZE", "GRADIENTPERCENT",
     "GRADIENTDATA", "IMAGEPERCENT", "TRANSPARENCY"},
    {"HOTCOLOR", "HOTFONTCOLOR", "HOTTCLEFT", "HOTTCTOP", "HOTTCRIGHT", "HOTTCBOTTOM", "HGCOL", "HGSIZE",
     "HOTGRADIENTPERCENT", "HOTGRADIENTDATA", "HOTIMAGEPERCENT", "HOTTRANSPARENCY"},
    {"COLOR2", "FONTCOLOR2", "TCLEFT2", "TCTOP2", "TCRIGHT2", "TCBOTTOM2", "GCOL2", "GSIZE2", "GRADIENTPERCENT2",
     "GRADIENTDATA2", "IMAGEPERCENT2", "TRANSPARENCY2"}};

// One state from its twelve keys: integer(key, default) reads numbers, text(key) the
// gradient ("" when absent); def gives what the keys do not set.
template <class ReadInt, class ReadText>
TsGenState ReadStateWith(const TsGenState& def, const TStateKeys& k, ReadInt integer, ReadText text) {
  TsGenState st = def;
  st.Color = uint32_t(integer(k[0], int32_t(def.Color)));
  st.FontColor = uint32_t(integer(k[1], int32_t(def.FontColor)));
  st.ContourLeft = integer(k[2], def.ContourLeft);
  st.ContourTop = integer(k[3], def.ContourTop);
  st.ContourRight = integer(k[4], def.ContourRight);
  st.ContourBottom = integer(k[5], def.ContourBottom);
  st.GlowColor = uint32_t(integer(k[6], int32_t(def.GlowColor)));
  st.GlowSize = integer(k[7], def.GlowSize);
  st.GradientPercent = integer(k[8], def.GradientPercent);
  // A gradient text shorter than 4 characters keeps the default's gradient.
  if (std::string g = text(k[9]); g.size() >= 4) ParseGradientString(g, st.Gradient);
  st.ImagePercent = integer(k[10], def.ImagePercent);
  st.Transparency = integer(k[11], def.Transparency);
  return st;
}

// A state of a section of the options text, every key with inheritance.
TsGenState ReadState(const TacOptionsText& o, size_t section, int n) {
  return ReadStateWith(
      TsGenState{}, kStateKeys[n], [&](const char* key, int32_t def) { return ReadInheritedInt(o, section, key, def); },
      [&](const char* key) { return ReadInheritedString(o, section, key, ""); });
}

// A section of the common sections, added after the skin's own.
void AddCommonSection(TacSkinData& data, const TacOptionsText& o, const TIniSections& common, const std::string& name) {
  auto text = [&](std::string_view key) -> std::optional<std::string> {
    const std::string none = "\x01";
    std::string v = IniListReadString(common, name, key, none);
    if (v == none) return std::nullopt;
    return v;
  };
  // Integers of the common text: a negative or unreadable value counts as absent.
  auto integer = [&](std::string_view key, int32_t def) {
    int32_t v = IniListReadInteger(common, name, key, -1);
    return v < 0 ? def : v;
  };
  auto boolean = [&](std::string_view key, bool def) {
    auto v = text(key);
    if (!v) return def;
    std::string up = rtl::UpperCase(*v);
    return up == "1" || up == "TRUE";
  };
  TsGeneralData s;
  s.ParentClass = rtl::UpperCase(text("PARENTCLASS").value_or("-1"));
  const TsGeneralData* parent = nullptr;
  for (const TsGeneralData& existing : data.Sections)
    if (rtl::UpperCase(existing.SectionName) == s.ParentClass) {
      parent = &existing;
      break;
    }
  TsGeneralData base;  // a fresh section's values, or the parent's
  if (parent) base = *parent;
  s.SectionName = name;
  s.States = integer("STATES", base.States);
  if (auto v = text("USESTATE2"))
    s.UseState2 = IniStrToIntDef(*v, 0) == 1;
  else
    s.UseState2 = parent && ReadInheritedInt(o, parent->SectionName, "USESTATE2", 0) == 1;
  auto readState = [&](int n) {
    return ReadStateWith(base.StateParams[size_t(n)], kStateKeys[n], integer,
                         [&](const char* key) { return text(key).value_or(""); });
  };
  s.StateParams[0] = readState(0);
  s.StateParams[1] = s.States >= 2 ? readState(1) : s.StateParams[0];
  s.StateParams[2] = s.UseState2 ? readState(2) : s.StateParams[1];
  s.ReservedBoolean = boolean("RESERVEDBOOLEAN", base.ReservedBoolean);
  s.GiveOwnFont = boolean("GIVEOWNFONT", base.GiveOwnFont);
  s.Glow = integer("GLOW", base.Glow);
  s.GlowMargin = integer("GLOWMARGIN", base.GlowMargin);
  if (auto mask = text("BORDERSMASK"); mask && mask->size() < 5) s.BorderIndex = -2;
  data.Sections.push_back(std::move(s));
}

}  // namespace

void ParseSections(TacSkinData& data, const TacSkinSource& source) {
  const TacOptionsText& o = source.Options;
  data.TabsCover = uint8_t(o.ReadInteger("TABTOP", "TABSCOVERING", 0));
  data.RibbonTabsCover = uint8_t(o.ReadInteger("RIBBONTAB", "TABSCOVERING", 0));
  data.Sections.clear();
  // Each section by its number: its name is copied once and never looked up again.
  for (size_t number = 0; number < o.SectionCount(); ++number) {
    TsGeneralData s;
    s.SectionName = std::string(o.SectionName(number));
    s.ParentClass = std::string(o.FindValueIn(number, "PARENTCLASS").value_or(""));
    s.CornerImages = {-1, -1, -1, -1};
    s.ReservedBoolean = ReadInheritedBool(o, number, "RESERVEDBOOLEAN", false);
    s.GiveOwnFont = ReadInheritedBool(o, number, "GIVEOWNFONT", false);
    s.ShiftClick = ReadInheritedBool(o, number, "SHIFTCLICK", false);
    s.Glow = ReadInheritedInt(o, number, "GLOW", 0, false, 255);
    s.GlowMargin = ReadInheritedInt(o, number, "GLOWMARGIN", 0, false, 255);
    if (!data.Masks.empty()) s.GlowMargin = MulDiv(s.GlowMargin, data.PPI, 96);
    s.States = ReadInheritedInt(o, number, "STATES", 3, false, 255);
    auto outer = [&](const char* key) {
      int32_t v = ReadInheritedInt(o, number, key, -1, true, 255);
      return data.ScaleInt(v);
    };
    s.OuterOffsetL = outer("OUTOFFSL");
    s.OuterOffsetT = outer("OUTOFFST");
    s.OuterOffsetR = outer("OUTOFFSR");
    s.OuterOffsetB = outer("OUTOFFSB");
    s.OuterOpacity = ReadInheritedInt(o, number, "OUTOPACITY", 200, false, 255);
    s.OuterMode = ReadInheritedInt(o, number, "OUTERMODE", 2);
    s.OuterBlur = data.ScaleInt(ReadInheritedInt(o, number, "OUTBLUR", 9, false, 30));
    s.OuterRadius = data.ScaleInt(ReadInheritedInt(o, number, "OUTRADIUS", 9, false, 30));
    s.OuterColorL = uint32_t(ReadInheritedInt(o, number, "OUTCOLL", 0));
    s.OuterColorT = uint32_t(ReadInheritedInt(o, number, "OUTCOLT", 0));
    s.OuterColorR = uint32_t(ReadInheritedInt(o, number, "OUTCOLR", 0));
    s.OuterColorB = uint32_t(ReadInheritedInt(o, number, "OUTCOLB", 0));
    s.UseState2 = ReadInheritedInt(o, number, "USESTATE2", 0) == 1;
    s.StateParams[0] = ReadState(o, number, 0);
    s.StateParams[1] = s.States >= 2 ? ReadState(o, number, 1) : s.StateParams[0];
    s.StateParams[2] = s.UseState2 ? ReadState(o, number, 2) : s.StateParams[1];
    data.Sections.push_back(std::move(s));
  }
  if (!source.CommonSections.empty()) {
    TIniSections common;
    ParseIniLines(SplitLines(source.CommonSections), common);
    for (const TIniSection& c : common)
      if (GetSkinIndex(data, c.Name) < 0) AddCommonSection(data, o, common, c.Name);
  }
  // The common sections' pictures belong to the section of their name in any case (their
  // own, or the skin's when it has one): known only now that the sections are there.
  for (TsMaskData& e : data.Masks)
    if (e.SectionIndex < 0 && !e.SectionName.empty())
      for (size_t i = 0; i < data.Sections.size(); ++i)
        if (rtl::UpperCase(data.Sections[i].SectionName) == e.SectionName) {
          e.SectionIndex = int32_t(i);
          break;
        }
  if (GetSkinIndex(data, "TRANSPARENT") < 0)
    AddSection(data, "TRANSPARENT", -1, source.MainFontColor, 0xFFFFFF, 100, 1);
  if (GetSkinIndex(data, "MAINCOLOR") < 0)
    AddSection(data, "MAINCOLOR", -1, source.MainFontColor, source.MainColor, 0, 1);
  ReadCommonMetrics(data, source);
}

namespace {

// The image elements every section takes from itself or the nearest section up its
// PARENTCLASS chain, for all sections at once: each chain is walked once and its answers
// kept, so a skin of long chains resolves in time linear in its sections, where walking
// each section's chain (and finding each parent by name) took cubic time.
class TacChainResolver {
 public:
  explicit TacChainResolver(const TacSkinData& data) : data_(data), n_(data.Sections.size()) {
    for (size_t i = 0; i < n_; ++i) firstOfName_.try_emplace(data.Sections[i].SectionName, int32_t(i));
    parent_.resize(n_);
    for (size_t i = 0; i < n_; ++i) parent_[i] = IndexOf(data.Sections[i].ParentClass);
  }

  // GetMaskIndex(data, i, key) for every section i; masks the caller added since the last
  // call count as their sections' own from now on.
  int32_t Mask(int32_t section, const std::string& key) {
    TChain& c = Chain(masks_, key, [&](TChain& chain) {
      chain.Own.assign(n_, -1);
      chain.Tail.assign(n_, -1);
      chain.Next = parent_;
      for (size_t m = 0; m < data_.Masks.size(); ++m) Own(chain, m, key);
      chain.Seen = data_.Masks.size();
    });
    if (c.Seen != data_.Masks.size()) {  // masks made since: the answers so far may change
      bool changed = false;
      for (size_t m = c.Seen; m < data_.Masks.size(); ++m) changed |= Own(c, m, key);
      c.Seen = data_.Masks.size();
      if (changed) c.Answer.assign(n_, kUnknown);
    }
    return Resolve(c, section);
  }

  // GetTextureIndex(data, i, name of i, key) for every section i: the chain goes by names,
  // and a parent no section has still has its textures looked up by its name.
  int32_t Texture(int32_t section, const std::string& key) {
    if (data_.Masks.empty()) return -1;
    const TsGeneralData& s = data_.Sections[size_t(section)];
    // A second section of a name walks differently (meeting its own name again ends its
    // walk): asked the plain way.
    if (IndexOf(s.SectionName) != section) return GetTextureIndex(data_, section, s.SectionName, key);
    TChain& c = Chain(textures_, key, [&](TChain& chain) {
      std::unordered_map<std::string_view, int32_t> byName;
      for (size_t m = 0; m < data_.Masks.size(); ++m) {
        const TsMaskData& e = data_.Masks[m];
        if (e.ElementKind == 1 && e.KeyName == key) byName.try_emplace(e.SectionName, int32_t(m));
      }
      auto named = [&](std::string_view name) {
        auto it = byName.find(name);
        return it == byName.end() ? -1 : it->second;
      };
      chain.Own.assign(n_, -1);
      chain.Tail.assign(n_, -1);
      chain.Next.assign(n_, -1);
      for (size_t i = 0; i < n_; ++i) {
        const TsGeneralData& t = data_.Sections[i];
        chain.Own[i] = named(t.SectionName);
        if (t.ParentClass.empty() || t.ParentClass == t.SectionName) continue;
        chain.Next[i] = parent_[i];
        if (parent_[i] < 0) chain.Tail[i] = named(t.ParentClass);
      }
    });
    return Resolve(c, section);
  }

 private:
  static constexpr int32_t kUnknown = -3, kWalking = -2;
  struct TChain {
    std::vector<int32_t> Own, Next, Tail, Answer;  // Tail: the answer where Next ends (-1)
    size_t Seen = 0;
  };
  using TChains = std::unordered_map<std::string, TChain>;

  int32_t IndexOf(std::string_view name) const {
    if (name.empty()) return -1;
    auto it = firstOfName_.find(name);
    return it == firstOfName_.end() ? -1 : it->second;
  }
  // Whether mask M is the first of its section for Key.
  bool Own(TChain& c, size_t m, const std::string& key) const {
    const TsMaskData& e = data_.Masks[m];
    if (e.KeyName != key || !IndexInRange(e.SectionIndex, int32_t(n_)) || c.Own[size_t(e.SectionIndex)] >= 0)
      return false;
    c.Own[size_t(e.SectionIndex)] = int32_t(m);
    return true;
  }
  template <typename Make>
  TChain& Chain(TChains& chains, const std::string& key, Make make) {
    auto [it, added] = chains.try_emplace(key);
    if (added) {
      make(it->second);
      it->second.Answer.assign(n_, kUnknown);
    }
    return it->second;
  }
  // The first own answer up the chain from Section; a chain that comes back on itself before
  // one answers none. Every section passed on the way gets the same answer.
  int32_t Resolve(TChain& c, int32_t section) {
    walked_.clear();
    int32_t j = section, answer = -1;
    for (;;) {
      const int32_t known = c.Answer[size_t(j)];
      if (known == kWalking) break;  // round the loop: none
      if (known != kUnknown) {
        answer = known;
        break;
      }
      if (c.Own[size_t(j)] >= 0) {
        answer = c.Own[size_t(j)];
        break;
      }
      c.Answer[size_t(j)] = kWalking;
      walked_.push_back(j);
      if (c.Next[size_t(j)] < 0) {
        answer = c.Tail[size_t(j)];
        break;
      }
      j = c.Next[size_t(j)];
    }
    for (int32_t w : walked_) c.Answer[size_t(w)] = answer;
    if (c.Answer[size_t(j)] == kUnknown) c.Answer[size_t(j)] = answer;
    return answer;
  }

  const TacSkinData& data_;
  const size_t n_;
  std::unordered_map<std::string_view, int32_t> firstOfName_;
  std::vector<int32_t> parent_;
  TChains masks_, textures_;
  std::vector<int32_t> walked_;
};

}  // namespace

void ResolveSectionElements(TacSkinData& data) {
  static const std::string kCorners[4] = {"IMGTOPLEFT", "IMGTOPRIGHT", "IMGBTMLEFT", "IMGBTMRIGHT"};
  static const std::string kBorders = "BORDERSMASK", kOuter = "OUTERMASK", kPattern = "PATTERN",
                           kHotPattern = "HOTPATTERN", kPattern2 = "PATTERN2";
  TacChainResolver chains(data);
  for (size_t i = 0; i < data.Sections.size(); ++i) {
    TsGeneralData& s = data.Sections[i];
    if (s.SectionName == kGlobalInfo) continue;
    const int32_t idx = int32_t(i);
    if (s.BorderIndex == 0) s.BorderIndex = chains.Mask(idx, kBorders);
    for (int c = 0; c < 4; ++c) s.CornerImages[size_t(c)] = chains.Mask(idx, kCorners[c]);
    s.OuterIndex = s.OuterMode == 0 ? -1 : chains.Mask(idx, kOuter);
    // A made outer element is the section's own from here on (Mask sees the new mask).
    if (s.OuterIndex < 0 && (s.OuterMode == 3 || s.OuterMode == 4)) s.OuterIndex = MakeOuterElement(data, idx);
    auto& st = s.StateParams;
    st[0].TextureIndex = chains.Texture(idx, kPattern);
    if (s.States > 1) st[1].TextureIndex = chains.Texture(idx, kHotPattern);
    if (s.States > 2 && s.UseState2)
      st[2].TextureIndex = chains.Texture(idx, kPattern2);
    else
      st[2].TextureIndex = st[1].TextureIndex;
    if (s.BorderIndex < 0) {
      s.FrameKind = -2;
    } else {
      const TsMaskData& b = data.Masks[size_t(s.BorderIndex)];
      const bool thin = b.BorderLeft == 1 && b.BorderTop == 1 && b.BorderRight == 1 && b.BorderBottom == 1;
      s.FrameKind = (thin && (s.SectionName == "EDIT" || s.SectionName == "ALPHAEDIT")) ? -1 : 0;
    }
  }
  for (TsMaskData& e : data.Masks) SetFrameSize(e);
}

// ---------------------------------------------------------------- generated outer elements

void DrawElementMask(TBitmap32& bmp, const TacRect& r, uint32_t a, uint32_t c1, uint32_t c2, uint32_t c3) {
  if (c3 == 0xFF00FF) {
    FillBitmapRect(bmp, {r.Left, r.Top, r.Right, r.Bottom}, a, 255);
    return;
  }
  const int32_t w = RectWidth(r), h = RectHeight(r);
  FillBitmapRect(bmp, {r.Left, r.Top, r.Right, r.Top + h / 2}, c3, 255);
  FillBitmapRect(bmp, {r.Left, r.Top + h / 2, r.Right, r.Bottom}, c1, 255);
  // Triangles (0, 1) - middle - (0, h - 2) and (w - 1, 1) - middle - (w - 1, h - 2), edges
  // included as a filled polygon with its outline.
  const int32_t mx = w / 2, my = h / 2, half = std::max(1, my - 1);
  for (int32_t y = 1; y <= h - 2; ++y) {
    const int32_t reach = mx * (half - std::min(half, std::abs(y - my))) / half;
    for (int32_t x = 0; x <= reach; ++x) {
      if (bmp.Inside(r.Left + x, r.Top + y)) bmp.At(r.Left + x, r.Top + y) = SwapRB(a) | 0xFF000000u;
      if (bmp.Inside(r.Right - 1 - x, r.Top + y)) bmp.At(r.Right - 1 - x, r.Top + y) = SwapRB(c2) | 0xFF000000u;
    }
  }
}

int32_t MakeOuterElement(TacSkinData& data, int32_t sectionIndex) {
  const TsGeneralData& s = data.Sections[size_t(sectionIndex)];
  TBitmap32 shadow = CreateShadowBitmap(s.OuterColorL, s.OuterRadius, 0,
                                        std::max(0, s.OuterOffsetT) + std::max(0, s.OuterOffsetB),
                                        std::max(0, s.OuterOffsetL) + std::max(0, s.OuterOffsetR), s.OuterBlur, true);
  const int32_t w = shadow.Width(), sh = shadow.Height();
  if (w <= 0 || sh <= 0) return -1;
  auto picture = std::make_unique<TBitmap32>(w, sh * 2);
  const TacRect upper{0, 0, w, sh};
  if (s.OuterMode == 3)
    DrawElementMask(*picture, upper, s.OuterColorL, 0, 0, 0xFF00FF);
  else
    DrawElementMask(*picture, upper, s.OuterColorL, s.OuterColorB, s.OuterColorR, s.OuterColorT);
  for (int32_t y = 0; y < sh; ++y)
    for (int32_t x = 0; x < w; ++x) picture->At(x, sh + y) = shadow.At(x, y);

  TsMaskData e;
  e.SectionIndex = sectionIndex;
  e.SectionName = s.SectionName;
  e.KeyName = "OUTERMASK";
  e.TargetPPI = e.SourcePPI = data.PPI;
  e.FrameCount = 1;
  e.MaskBlocks = 1;
  e.PaintFlags = 1;
  e.SrcRect = TacRect{0, 0, w, sh * 2};
  e.BorderLeft = int16_t((w + s.OuterOffsetL - s.OuterOffsetR) / 2);
  e.BorderRight = int16_t((w + s.OuterOffsetR - s.OuterOffsetL) / 2);
  e.BorderTop = int16_t((sh + s.OuterOffsetT - s.OuterOffsetB) / 2);
  e.BorderBottom = int16_t((sh + s.OuterOffsetB - s.OuterOffsetT) / 2);
  const int32_t index = int32_t(data.Masks.size());
  const int32_t shared = AddSharedImage(data, std::move(picture), "Outer" + std::to_string(index), 1, data.PPI,
                                        TacRect{}, {e.SectionName, "OUTERMASK"});
  e.Image = data.SharedImages[size_t(shared)].Bitmap.get();
  data.Masks.push_back(std::move(e));
  return index;
}

// ---------------------------------------------------------------- look-ups

int32_t GetSkinIndex(const TacSkinData& data, std::string_view name) {
  if (name.empty()) return -1;
  for (size_t i = 0; i < data.Sections.size(); ++i)
    if (data.Sections[i].SectionName == name) return int32_t(i);
  return -1;
}

int32_t GetMaskIndex(const TacSkinData& data, int32_t skinIndex, std::string_view imageName) {
  std::set<int32_t> visited;
  while (IndexInRange(skinIndex, int32_t(data.Sections.size())) && visited.insert(skinIndex).second) {
    for (size_t m = 0; m < data.Masks.size(); ++m)
      if (data.Masks[m].SectionIndex == skinIndex && data.Masks[m].KeyName == imageName) return int32_t(m);
    skinIndex = GetSkinIndex(data, data.Sections[size_t(skinIndex)].ParentClass);
  }
  return -1;
}

int32_t GetTextureIndex(const TacSkinData& data, int32_t skinIndex, std::string_view sectionName,
                        std::string_view imageName) {
  if (skinIndex < 0 || data.Masks.empty()) return -1;
  std::set<std::string, std::less<>> visited;
  std::string name(sectionName);
  while (!name.empty() && visited.insert(name).second) {
    for (size_t m = 0; m < data.Masks.size(); ++m) {
      const TsMaskData& e = data.Masks[m];
      if (e.ElementKind == 1 && e.SectionName == name && e.KeyName == imageName) return int32_t(m);
    }
    if (!IndexInRange(skinIndex, int32_t(data.Sections.size()))) return -1;
    std::string parent = data.Sections[size_t(skinIndex)].ParentClass;
    if (parent.empty() || parent == name) return -1;
    skinIndex = GetSkinIndex(data, parent);
    name = parent;
  }
  return -1;
}

int32_t FindMaskIndex(const TacSkinData& data, std::string_view sectionName, std::string_view imageName) {
  if (sectionName.empty()) return -1;
  for (size_t m = 0; m < data.Masks.size(); ++m)
    if (data.Masks[m].SectionName == sectionName && data.Masks[m].KeyName == imageName) return int32_t(m);
  return -1;
}

}  // namespace skin
