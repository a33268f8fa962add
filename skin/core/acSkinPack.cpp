// Reading packed skins: the file table, each file's zlib stream, and the preview picture.
#include "skin/core/acSkinPack.h"

#include <zlib.h>

#include "rtl/Classes.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace skin {

namespace {

constexpr std::string_view kSignature = "ASzf";
constexpr std::string_view kOptionsName = "Options.dat";
constexpr std::string_view kPreviewMark = "previewimg";
// Deflate never expands data by more than this factor, so a declared size beyond it
// cannot come from the bytes that are left.
constexpr uint64_t kMaxInflateRatio = 1032;

// Reading position over the packed bytes; every read checks what is left.
class TReader {
 public:
  explicit TReader(const TacBytes& bytes) : bytes_(bytes) {}
  size_t Left() const { return bytes_.size() - pos_; }
  size_t Pos() const { return pos_; }
  bool ReadInt32(int32_t& value) {
    if (Left() < 4) return false;
    uint32_t v = uint32_t(bytes_[pos_]) | uint32_t(bytes_[pos_ + 1]) << 8 | uint32_t(bytes_[pos_ + 2]) << 16 |
                 uint32_t(bytes_[pos_ + 3]) << 24;
    value = int32_t(v);
    pos_ += 4;
    return true;
  }
  bool Skip(size_t n) {
    if (Left() < n) return false;
    pos_ += n;
    return true;
  }
  bool ReadText(size_t length, std::string& text) {
    if (Left() < length) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
  }
  // Inflates one zlib stream that must give exactly size bytes and end there; the position
  // moves to the first byte after the stream. The output grows with what the stream gives
  // and stops as soon as it outgrows what its own compressed bytes can make. Nothing when
  // it succeeds, else why it failed: the file ended inside the stream, or the stream is
  // damaged or gives another size.
  std::string_view Inflate(size_t size, TacBytes& out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return SPackedSkinBadEntry;
    out.clear();
    z.next_in = const_cast<Bytef*>(bytes_.data() + pos_);
    z.avail_in = uInt(std::min<size_t>(Left(), UINT_MAX));
    constexpr size_t kStep = 256 * 1024;
    int rc = Z_OK;
    // One byte past the size shows a stream that holds more than it declares.
    while (rc == Z_OK && z.total_out <= size) {
      const size_t produced = z.total_out;
      out.resize(produced + std::min(size + 1 - produced, kStep));
      z.next_out = out.data() + produced;
      z.avail_out = uInt(out.size() - produced);
      rc = inflate(&z, Z_NO_FLUSH);
      if (uint64_t(z.total_out) > uint64_t(z.total_in) * kMaxInflateRatio + kStep) rc = Z_DATA_ERROR;
    }
    const bool ok = rc == Z_STREAM_END && z.total_out == size;
    // The stream asked for more input than the file holds: the file is cut short.
    const bool cut = rc == Z_BUF_ERROR && z.avail_in == 0 && z.avail_out > 0;
    pos_ += z.total_in;
    inflateEnd(&z);
    out.resize(ok ? size : 0);
    if (ok) return {};
    return cut ? SPackedSkinTruncated : SPackedSkinBadEntry;
  }

 private:
  const TacBytes& bytes_;
  size_t pos_ = 0;
};

bool ReadEntries(TacSkinConvertor& c) {
  TReader in(c.SourceStream);
  c.Refusal = SNotPackedSkin;
  uint64_t total = 0;
  std::string signature;
  if (!in.ReadText(kSignature.size(), signature) || signature != kSignature) return false;
  // Past the signature each refusal names its cause: a file cut short, an entry that
  // cannot be what it says, or a skin too large to hold.
  auto refuse = [&](std::string_view why) {
    c.Refusal = why;
    return false;
  };
  int32_t count = 0;
  if (!in.ReadInt32(count)) return refuse(SPackedSkinTruncated);
  if (count < 0) return refuse(SPackedSkinBadEntry);
  for (int32_t i = 0; i < count; ++i) {
    int32_t nameLength = 0, size = 0;
    std::string name;
    if (!in.ReadInt32(nameLength)) return refuse(SPackedSkinTruncated);
    if (nameLength < 0 || nameLength > kPackMaxNameLength) return refuse(SPackedSkinBadEntry);
    if (!in.ReadText(size_t(nameLength), name)) return refuse(SPackedSkinTruncated);
    if (!in.ReadInt32(size)) return refuse(SPackedSkinTruncated);
    if (size < 0) return refuse(SPackedSkinBadEntry);
    if (size > kPackMaxEntrySize) return refuse(SPackedEntryTooLarge);
    if (uint64_t(size) > uint64_t(in.Left()) * kMaxInflateRatio) {
      // No compressed data can give that size from the bytes left: with none left the file
      // is cut short, else the entry's size is wrong.
      return refuse(in.Left() == 0 ? SPackedSkinTruncated : SPackedSkinBadEntry);
    }
    total += uint64_t(size);
    if (total > kPackMaxTotalSize) return refuse(SPackedSkinTooLarge);
    TacBytes data;
    if (std::string_view why = in.Inflate(size_t(size), data); !why.empty()) return refuse(why);
    if (rtl::SameText(name, kOptionsName)) {
      c.OptionsStream = std::move(data);  // a later options entry replaces an earlier one
    } else {
      c.Files.push_back(TacFileItem{name, FileKindOf(name), std::move(data)});
    }
  }
  return true;
}

}  // namespace

const TacFileItem* FindFileEntry(const TacSkinConvertor& convertor, std::string_view name) {
  if (!convertor.FileIndex.empty()) {
    const auto at = convertor.FileIndex.find(rtl::UpperCase(name));
    return at != convertor.FileIndex.end() && at->second < convertor.Files.size() ? &convertor.Files[at->second]
                                                                                  : nullptr;
  }
  for (const auto& item : convertor.Files)
    if (rtl::SameText(item.Name, name)) return &item;
  return nullptr;
}

int32_t FileKindOf(std::string_view name) {
  size_t dot = name.find_last_of(".\\/:");
  if (dot == std::string_view::npos || name[dot] != '.') return fkOther;
  std::string_view ext = name.substr(dot);
  if (rtl::SameText(ext, ".BMP")) return fkBitmap;
  if (rtl::SameText(ext, ".TTF") || rtl::SameText(ext, ".OTF")) return fkFont;
  return fkOther;
}

bool UnpackSkinStream(TacSkinConvertor& c) {
  c.OptionsStream.reset();
  c.Files.clear();
  c.FileIndex.clear();
  bool ok = ReadEntries(c);
  if (ok) {
    c.Refusal = {};
    for (size_t i = 0; i < c.Files.size(); ++i) c.FileIndex.try_emplace(rtl::UpperCase(c.Files[i].Name), i);
  } else {
    c.OptionsStream.reset();
    c.Files.clear();
  }
  c.FileCount = int32_t(c.Files.size());
  return ok;
}

size_t FindPattern(size_t offset, std::string_view pattern, std::string_view text) {
  const size_t m = pattern.size();
  if (m == 0 || offset > text.size() || text.size() - offset < m) return 0;
  // A skip per byte value: listing a directory of packed skins scans each whole file for
  // its preview without a table of contents, and most bytes let the search jump ahead.
  const std::boyer_moore_horspool_searcher search(pattern.begin(), pattern.end());
  const auto hit = std::search(text.begin() + ptrdiff_t(offset), text.end(), search);
  return hit == text.end() ? 0 : size_t(hit - text.begin()) + 1;
}

std::optional<TacBytes> ExtractPreviewImage(const TacBytes& source) {
  std::string_view text(reinterpret_cast<const char*>(source.data()), source.size());
  size_t found = FindPattern(0, kPreviewMark, text);
  if (found == 0) return std::nullopt;
  TReader in(source);
  int32_t size = 0;
  if (!in.Skip(found - 1 + kPreviewMark.size()) || !in.ReadInt32(size)) return std::nullopt;
  if (size < 0 || size_t(size) > in.Left()) return std::nullopt;
  const auto at = source.begin() + ptrdiff_t(in.Pos());
  return TacBytes(at, at + size);
}

std::optional<TacBytes> LoadPreviewFromFile(const std::string& fileName) {
  TacBytes bytes;
  try {
    bytes = rtl::ReadFileBytes(fileName);
  } catch (const rtl::Exception&) {
    return std::nullopt;
  }
  return ExtractPreviewImage(bytes);
}

}  // namespace skin
