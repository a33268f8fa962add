// The packed skin format: one file holding a skin's options text and its other files,
// each as its own zlib stream, plus an optional uncompressed preview picture. The reader
// works on bytes in memory and is Win32-free; the skin manager shows the message when it
// refuses a file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skin {

// Shown when a file is not a packed skin at all: its signature is wrong or missing.
inline constexpr std::string_view SNotPackedSkin = "Loaded data is not a packed skin file";
// Shown when a packed skin ends before the entries its header counts have all been read.
inline constexpr std::string_view SPackedSkinTruncated =
    "The packed skin file is cut short: it ends before its last entry";
// Shown when an entry gives impossible lengths or its compressed data is damaged or does
// not unpack to the size the entry declares.
inline constexpr std::string_view SPackedSkinBadEntry = "The packed skin file holds a damaged entry";
// Shown when one entry declares more than a skin file may hold (kPackMaxEntrySize).
inline constexpr std::string_view SPackedEntryTooLarge =
    "An entry of the packed skin unpacks to more than 64 MB, more than a skin file may hold";
// Shown when the files of a packed skin would unpack to more than a skin may hold
// (kPackMaxTotalSize).
inline constexpr std::string_view SPackedSkinTooLarge =
    "The packed skin unpacks to more than 256 MB, more than a skin may hold";

// Shown when a skin folder's options text is larger than a packed skin's options entry may
// be (kPackMaxEntrySize).
inline constexpr std::string_view SOptionsTextTooLarge =
    "The skin's options text is larger than 64 MB, more than a skin may hold";

// A skin's options text may hold at most this many sections (a large real skin has about
// 600): each section costs a record at every scale step, and the answers read for it.
inline constexpr size_t kMaxSkinSections = 8192;
inline constexpr std::string_view SSkinTooManySections =
    "The skin's options text has more than 8192 sections, more than a skin may hold";

using TacBytes = std::vector<uint8_t>;

// What kind of file an entry is, from its extension.
enum TacFileKind : int32_t { fkBitmap = 0, fkFont = 1, fkOther = 2 };

// One unpacked file other than the options text.
struct TacFileItem {
  std::string Name;  // as stored
  int32_t Kind = fkOther;
  TacBytes Data;
};
using TacFileItems = std::vector<TacFileItem>;

// A packed skin in memory and what the reader took out of it.
struct TacSkinConvertor {
  TacBytes SourceStream;                  // the packed file's bytes, set before reading
  std::optional<TacBytes> OptionsStream;  // the "Options.dat" entry; none when absent
  // The number of entries in Files: with or without an options entry it counts what was
  // unpacked (the entry count less one would miscount a skin that has no "Options.dat").
  int32_t FileCount = 0;
  TacFileItems Files;                     // in file order
  // Each name of Files upper-cased, with its first entry: made once by UnpackSkinStream, so
  // that a skin of many entries finds each of its pictures without going through them all.
  std::unordered_map<std::string, size_t> FileIndex;
  std::string_view Refusal;               // why the last read failed: one of the texts above
};

// Limits beyond which a packed file is refused as damaged rather than allocated.
inline constexpr int32_t kPackMaxNameLength = 1024;
inline constexpr int32_t kPackMaxEntrySize = 64 * 1024 * 1024;
inline constexpr uint64_t kPackMaxTotalSize = 256ull * 1024 * 1024;

// Reads every entry of SourceStream into the other fields. False for anything that is not
// a complete, well-formed packed skin, or one whose entries together declare more than
// kPackMaxTotalSize; then the convertor holds no options text and no files, and Refusal
// says why (the caller shows it). An entry's memory grows only as its own compressed
// stream delivers, so a size the stream cannot fill takes no memory.
bool UnpackSkinStream(TacSkinConvertor& convertor);

// The first file entry whose name equals name without regard to case (how master bitmaps,
// element pictures and fonts are found in a packed skin); nullptr when none. Through the
// index when there is one, else by going through Files.
const TacFileItem* FindFileEntry(const TacSkinConvertor& convertor, std::string_view name);

// The kind of an entry name: ".BMP" a bitmap, ".TTF" or ".OTF" a font, anything else other
// (extensions compared without case).
int32_t FileKindOf(std::string_view name);

// Position (1-based) of the first occurrence of pattern in text at or after the 0-based
// byte offset; 0 when absent. Boyer-Moore-Horspool with one skip per byte value.
size_t FindPattern(size_t offset, std::string_view pattern, std::string_view text);

// The preview picture of a packed file: the bytes after the first "previewimg" and its
// 4-byte size. Nothing when the marker is absent or the size does not fit the file.
std::optional<TacBytes> ExtractPreviewImage(const TacBytes& source);
// The same for a file on disk; nothing when the file cannot be read.
std::optional<TacBytes> LoadPreviewFromFile(const std::string& fileName);

}  // namespace skin
