// The skin manager's loading rules: the skin directory and listed files, fonts, the common
// information and version check, the palette, scale steps and PPI.
#include "skin/core/acSkinLoad.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

#include "rtl/SysUtils.h"
#include "skin/core/sCommonUtils.h"
#include "skin/graphics/acBitmap32.h"

namespace skin {

namespace {

constexpr std::string_view kGlobalInfo = "GLOBALINFO";
// The lower case matters: IsListedSkinFile compares file endings with this text exactly, while
// StripSkinSuffix and ListedSkinName ignore case.
constexpr std::string_view kPackedExt = ".asz";

// substr clips at the end of s, so a text shorter than the prefix compares unequal and does not
// throw.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A relative value names a file inside the skin folder; a drive, a share or a root does not.
bool IsAbsolutePath(std::string_view p) {
  // The colon counts at any position, and a single leading slash or backslash is enough, so a
  // share such as \\server\x is covered by the root test.
  return p.find(':') != std::string_view::npos || StartsWith(p, "\\") || StartsWith(p, "/");
}

}  // namespace

// ---------------------------------------------------------------- directories and names

std::string ResolveSkinDirectory(std::string_view dir, std::string_view exe) {
  std::string r;
  // This test comes first because a value such as ..\Skins matches neither of the "." forms below
  // and would otherwise be appended to the program's folder as it stands.
  if (StartsWith(dir, "..")) {
    // One level up: the program's folder without its final separator, cut back to the
    // separator before it.
    std::string parent(exe);
    if (!parent.empty()) parent.pop_back();
    while (!parent.empty() && parent.back() != '\\' && parent.back() != '/') parent.pop_back();
    // Skips the two dots and the separator: ..\Skins gives C:\App\Skins. The size check covers a
    // bare "..", where substr(3) would start past the end and throw; the result is then the parent
    // folder itself.
    r = parent + std::string(dir.size() > 3 ? dir.substr(3) : std::string_view{});
  } else if (StartsWith(dir, ".\\") || StartsWith(dir, "./")) {
    r = std::string(exe) + std::string(dir.substr(2));
  } else if (dir == ".") {
    r = std::string(exe);
  } else if (dir.find(':') == std::string_view::npos && dir.find("\\\\") == std::string_view::npos) {
    // An empty value also lands here and gives the program's folder. A double backslash keeps a
    // value out of this branch wherever it stands, not only at the start.
    r = std::string(exe) + std::string(dir);
  } else {
    r = std::string(dir);
  }
  return NormalizeDirPath(r);
}

std::string PackedSkinFileName(std::string_view resolvedDirectory, std::string_view skinName) {
  return NormalizeDirPath(resolvedDirectory) + std::string(skinName) + std::string(kPackedExt);
}

std::string StripSkinSuffix(std::string_view name) {
  // The strict comparison keeps a name that is nothing but the ending, so the result is never
  // emptied by the cut. Sky.ASZ gives Sky, and .asz stays .asz.
  if (name.size() > kPackedExt.size() && rtl::SameText(name.substr(name.size() - kPackedExt.size()), kPackedExt))
    return std::string(name.substr(0, name.size() - kPackedExt.size()));
  return std::string(name);
}

std::vector<std::string> FontFileCandidates(std::string_view value, std::string_view skinFolder) {
  std::vector<std::string> files;
  if (value.empty()) return files;
  // The skin folder's own copy goes in first and so wins over a file of the same name found by the
  // plain value. An absolute value or an empty folder leaves the plain value as the single
  // candidate.
  if (!IsAbsolutePath(value) && !skinFolder.empty()) files.push_back(NormalizeDirPath(skinFolder) + std::string(value));
  files.emplace_back(value);
  return files;
}

std::optional<std::pair<int64_t, int64_t>> DeclaredPictureSize(const uint8_t* d, size_t n) {
  // These readers do no bounds check; each use below has to prove first that n covers the last
  // byte read. Working in int64_t keeps a 32-bit size with its top bit set positive.
  const auto be16 = [&](size_t i) { return int64_t(d[i]) << 8 | d[i + 1]; };
  const auto be32 = [&](size_t i) { return be16(i) << 16 | be16(i + 2); };
  const auto le16 = [&](size_t i) { return int64_t(d[i + 1]) << 8 | d[i]; };
  // The cast through int32_t brings back the sign, which BMP headers use for their sizes; be32 has
  // no such step because PNG sizes are read as unsigned.
  const auto le32s = [&](size_t i) { return int64_t(int32_t(uint32_t(le16(i + 2)) << 16 | uint32_t(le16(i)))); };
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes reach the end of the height at offsets 20 to 23. IHDR stands at 12, after the 8
  // signature bytes and the 4-byte chunk length.
  if (n >= 24 && std::equal(kPng, kPng + 8, d) && std::equal(d + 12, d + 16, "IHDR"))
    return std::pair(be32(16), be32(20));
  if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
    const int64_t header = le32s(14);
    // The 12-byte header stores its sizes as unsigned 16-bit values, so it needs its own offsets
    // and no sign handling.
    if (header == 12) return std::pair(le16(18), le16(20));
    // A negative height marks rows stored from the top down, so only its magnitude is the size.
    // The value is already 64 bits wide, so even -2147483648 has a valid absolute value.
    if (header >= 40) return std::pair(std::abs(le32s(18)), std::abs(le32s(22)));
    return std::nullopt;
  }
  if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
    // The markers up to the first start of frame (C0-CF but C4, C8 and CC), each with its
    // length; fill bytes and markers without a length are stepped over.
    size_t i = 2;
    // Four bytes are the marker and its length field, the least that each round reads.
    while (i + 4 <= n) {
      // After a segment is skipped the next byte must open a marker; anything else means the
      // lengths do not add up, and the search ends without a size.
      if (d[i] != 0xFF) return std::nullopt;
      const uint8_t m = d[i + 1];
      if (m == 0xFF) {
        // Only one byte is stepped over, because the second FF may itself be the start of the real
        // marker.
        ++i;
        continue;
      }
      if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
        i += 2;
        continue;
      }
      const size_t length = size_t(be16(i + 2));
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
        // The sizes end at i + 8, so nine bytes from the marker must be present; the loop
        // condition has vouched for only four.
        if (length < 7 || i + 9 > n) return std::nullopt;
        // The frame header holds the height before the width, hence the swapped offsets for a pair
        // that is width first.
        return std::pair(be16(i + 7), be16(i + 5));
      }
      // The length counts its own two bytes, so a smaller value is malformed.
      if (length < 2) return std::nullopt;
      // The extra 2 is the marker itself. With a marker at 2 and a length of 16, the next one is
      // expected at 20.
      i += 2 + length;
    }
  }
  return std::nullopt;
}

std::vector<TacSkinFontKey> SkinFontKeys(const TacOptionsText& options) {
  constexpr std::string_view kGlobal = "GLOBALINFO", kStem = "FontFile";
  // An absent FontCount reads as 0, and since no number parsed below is negative, a count of 0 or
  // less lets no key through.
  const int32_t count = options.ReadInteger(kGlobal, "FontCount", 0);
  // The lowest numbers written, each with its first key line, kept as the lines are walked:
  // the files and names are copied only for the fonts that count, and a text of a million
  // font keys takes no more than the few that do.
  std::map<int32_t, std::string_view> lowest;
  const int64_t global = options.SectionNumber(kGlobal);
  // A negative section number means there is no such section; the walk then has no lines, and the
  // later lookups by section number are not reached.
  const size_t lines = global < 0 ? 0 : options.KeyCount(size_t(global));
  for (size_t i = 0; i < lines; ++i) {
    const std::string_view key = options.KeyAt(size_t(global), i);
    // The stem is compared with its case, and a key that is the bare stem without a number is
    // passed over.
    if (key.size() <= kStem.size() || key.substr(0, kStem.size()) != kStem) continue;
    const std::string_view digits = key.substr(kStem.size());
    // The number as the key is made from it: decimal digits without a leading zero.
    if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0') ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    // The limit of ten digits keeps the value at 9999999999 or less, which fits 64 bits. Comparing
    // with count before narrowing is what makes the int32_t cast below lossless.
    const int64_t n = std::stoll(std::string(digits));
    if (n >= count) continue;
    // A key written twice counts once.
    lowest.try_emplace(int32_t(n), key);
    // The map is sorted, so its last entry is the highest number. With 10 to 73 held, adding 5
    // makes 65 entries and drops 73. A dropped number cannot return later, since those kept only
    // get lower.
    if (lowest.size() > kMaxSkinFonts) lowest.erase(std::prev(lowest.end()));
  }
  std::vector<TacSkinFontKey> keys;
  // The walk in map order yields the keys by ascending number. The name key reuses the digits of
  // the file key, so FontFile7 is paired with FontName7; a missing name becomes an empty text.
  for (const auto& [n, key] : lowest)
    keys.push_back({n, std::string(options.FindValueIn(size_t(global), key).value_or("")),
                    options.ReadString(kGlobal, "FontName" + std::string(key.substr(kStem.size())), "")});
  return keys;
}

bool IsListedSkinFile(std::string_view fileName, bool isDirectory) {
  // The leading dot rules out the entries "." and ".." as well as a file called just .asz.
  if (isDirectory || fileName.empty() || fileName[0] == '.') return false;
  const size_t dot = fileName.rfind('.');
  // Only the last extension counts, so Sky.asz.bak is not listed, and neither is Sky.ASZ.
  return dot != std::string_view::npos && fileName.substr(dot) == kPackedExt;
}

std::string ListedSkinName(std::string_view fileName) {
  const std::string upper = rtl::UpperCase(fileName);
  // The position is found in the upper-case copy but used on the original name, which relies on
  // both having the same length. A.aszB.asz becomes AB.asz.
  const size_t at = upper.find(rtl::UpperCase(kPackedExt));
  std::string name(fileName);
  if (at != std::string::npos) name.erase(at, kPackedExt.size());
  return name;
}

// ---------------------------------------------------------------- common information

double ReadSkinVersion(const TacOptionsText& o) {
  const std::string text = o.ReadString(kGlobalInfo, "VERSION", "");
  if (text.empty()) return 0;
  try {
    return rtl::StrToFloat(text);
  } catch (const rtl::EConvertError&) {
    // A version that cannot be read becomes 0, which CheckSkinVersion takes for an old skin, so a
    // designer is told while the load is not stopped by an exception.
    return 0;
  }
}

// Each value read here is overwritten with its default when the key is absent, so nothing of an
// earlier skin remains in these fields. SkinFolder, Loaded and InactiveBorderColor are left
// untouched.
void ReadCommonInfo(const TacOptionsText& o, TacSkinCommonInfo& info) {
  info.Author = o.ReadString(kGlobalInfo, "AUTHOR", "");
  info.Description = o.ReadString(kGlobalInfo, "DESCRIPTION", "");
  info.MainFont = o.ReadString(kGlobalInfo, "MainFont", "");
  info.AeroBlur = o.ReadInteger(kGlobalInfo, "AEROBLUR", 0) != 0;
  info.BrightMin = o.ReadInteger(kGlobalInfo, "BRIGHTMIN", -50);
  info.BrightMax = o.ReadInteger(kGlobalInfo, "BRIGHTMAX", 50);
  info.TitleIconAlign = o.ReadInteger(kGlobalInfo, "BIVALIGN", 0);
  info.KeepHue = o.ReadInteger(kGlobalInfo, "BIKEEPHUE", 0);
  info.ShadowColor = uint32_t(o.ReadInteger(kGlobalInfo, "SHADOW1COLOR", 0));
  // Only the low eight bits are kept: 257 is stored as 1.
  info.ArrowStyle = uint8_t(o.ReadInteger(kGlobalInfo, "ARROWSTYLE", 0));
  info.Version = ReadSkinVersion(o);
}

std::string SkinInfoText(bool skinLoaded, double version) {
  return skinLoaded ? rtl::FloatToStr(version) : std::string("N/A");
}

TacVersionNotice CheckSkinVersion(double version, bool designing, const std::vector<std::string>& params) {
  // Both limits are exclusive, so 10.26 and 14.99 themselves give no notice.
  if (version < 10.26) return designing ? TacVersionNotice::vnOldSkin : TacVersionNotice::vnNone;
  if (version > 14.99) {
    if (!params.empty() && params[0] == "/acpreview") return TacVersionNotice::vnNone;
    return TacVersionNotice::vnNewerSkin;
  }
  return TacVersionNotice::vnNone;
}

std::string OldSkinMessage(std::string_view skinName) {
  return "You are using an old version of the \"" + std::string(skinName) + "\" skin. " +
         "Please, update skins to latest or contact the skin engine support for upgrading of existing skin." +
         "\r\n\r\n" +
         "This notification occurs in design-time only for your information and will not be shown in real-time.";
}

const char* const SNewerSkinVersion =
    "This version of the skin has not complete support by used skin engine package release.\r\n"
    "Components must be updated to latest version for using this skin.";

std::string InternalFormatErrorMessage(std::string_view skinName) {
  return "Internal format error in the \"" + std::string(skinName) +
         "\" skin. Please, update this skin to latest version.";
}

// ---------------------------------------------------------------- palette

namespace {

// System colours the palette falls back on (the class library's codes).
constexpr uint32_t clSysWindow = 0xFF000005, clSysWindowText = 0xFF000008, clSysHighlight = 0xFF00000D,
                   clSysHighlightText = 0xFF00000E, clSysBtnFace = 0xFF00000F, clSysInfoText = 0xFF000017,
                   clSysInfoBk = 0xFF000018;
constexpr uint32_t kNone = 0xFFFFFFFF;  // -1: the section gives no colour

// The default passes through a signed integer and back without losing bits: kNone goes in as -1
// and returns as 0xFFFFFFFF.
uint32_t Int(const TacOptionsText& o, std::string_view key, uint32_t def) {
  return uint32_t(o.ReadInteger(kGlobalInfo, key, int32_t(def)));
}

// A colour with an alpha byte above 0x7F does not fit a 32-bit integer's text: these keys
// are read as 64-bit numbers and their low 32 bits kept.
uint32_t Int64Low(const TacOptionsText& o, std::string_view key, uint32_t def) {
  std::optional<std::string> v = o.Read(kGlobalInfo, key);
  // Only an absent key gives the default. A key that is present but holds no number goes on to
  // StrToInt64, which raises.
  if (!v) return def;
  std::string text = *v;
  // Rewrites the C form of a hexadecimal number into the Pascal one: 0xFF112233 becomes $FF112233.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
  // For example 4278190335 is 0xFF0000FF, too large for a signed 32-bit read, yet its low 32 bits
  // are the whole colour.
  return uint32_t(uint64_t(rtl::StrToInt64(text)));
}

// Missing data and a missing section both give nullptr, so ReadPalette needs one fallback for the
// two cases.
const TsGeneralData* Section(const TacSkinData* d, std::string_view name) {
  if (!d) return nullptr;
  const int32_t i = GetSkinIndex(*d, name);
  return i >= 0 ? &d->Sections[size_t(i)] : nullptr;
}

}  // namespace

uint32_t ReadMainColor(const TacOptionsText& o) { return Int(o, "COLOR", ColorToRGB(clSysBtnFace)); }
uint32_t ReadMainFontColor(const TacOptionsText& o) { return Int(o, "FONTCOLOR", 0); }

// The order of the steps matters: entries 0, 1, 4, 5 and 55 serve as defaults for later ones and
// must be filled before the keys that fall back on them are read.
void ReadPalette(const TacOptionsText& o, const TacSkinData* data96, TacPalette& p) {
  p.fill(0);
  p[0] = ReadMainColor(o);
  p[1] = ReadMainFontColor(o);
  p[2] = Int(o, "TCBOTTOM", ColorToRGB(0xFF0000));  // clBlue
  p[3] = Int(o, "TCTOP", ColorToRGB(0x0000FF));     // clRed
  p[55] = Int(o, "BORDERCOLOR", 0);
  if (const TsGeneralData* edit = Section(data96, "EDIT")) {
    p[4] = ColorToRGB(edit->StateParams[0].FontColor);
    p[5] = ColorToRGB(edit->StateParams[0].Color);
  } else {
    p[4] = ColorToRGB(clSysWindowText);
    p[5] = ColorToRGB(clSysWindow);
  }
  if (const TsGeneralData* hint = Section(data96, "HINT")) {
    p[58] = ColorToRGB(hint->StateParams[0].FontColor);
    p[57] = ColorToRGB(hint->StateParams[0].Color);
  } else {
    p[58] = ColorToRGB(clSysInfoText);
    p[57] = ColorToRGB(clSysInfoBk);
  }

  // Selection: the section's own values as stored; its second state when it has one.
  if (const TsGeneralData* sel = Section(data96, "SELECTION")) {
    const TsGenState& n = sel->StateParams[0];
    // With a single state the reference stays on the first one, so entries 8 and 9 repeat 6 and 7.
    const TsGenState& h = sel->States > 1 ? sel->StateParams[1] : n;
    p[6] = n.Color;
    p[7] = n.FontColor;
    p[8] = h.Color;
    p[9] = h.FontColor;
  } else {
    p[6] = p[7] = p[8] = p[9] = kNone;
  }
  // Fuchsia counts as no text colour, like kNone. The test looks at the text colour alone, but all
  // four selection entries are then replaced, so text and background come from the same source.
  if (p[7] == kNone || p[7] == clFuchsia) {
    if (const TsGeneralData* item = Section(data96, "MENUITEM")) {
      const TsGenState& h = item->StateParams[1];
      p[7] = h.FontColor;
      p[6] = h.Color;
      p[8] = h.Color;
      // The entry is painted as a colour: a system colour is resolved like every other.
      p[7] = (p[7] == kNone || p[7] == clFuchsia) ? ColorToRGB(clSysHighlightText) : ColorToRGB(p[7]);
      // Copied after the line above, so that it receives the resolved colour and not a system
      // code.
      p[9] = p[7];
    } else {
      p[9] = p[7] = ColorToRGB(clSysHighlightText);
      p[6] = p[8] = ColorToRGB(clSysHighlight);
    }
  }

  p[14] = Int(o, "EDITTEXT_OK", 0x404000);
  p[15] = Int(o, "EDITTEXT_WARN", 0x004C4C);
  p[16] = p[17] = p[18] = Int(o, "EDITTEXT_ALERT", 0x00006C);
  p[19] = Int(o, "EDITBG_OK", 0xC9FFD2);
  p[20] = Int(o, "EDITBG_WARN", 0xBAFFFF);
  p[21] = p[22] = p[23] = Int(o, "EDITBG_ALERT", 0xDBDBFF);
  p[24] = Int(o, "EDITTEXT_H1", 0);
  p[25] = Int(o, "EDITTEXT_H2", 0);
  p[26] = Int(o, "EDITTEXT_H3", 0);
  // The inverted pair defaults to the edit colours swapped: the text takes the background of entry
  // 5 and the background the text of entry 4.
  p[11] = Int(o, "EDITTEXT_INV", p[5]);
  p[10] = Int(o, "EDITBG_INV", p[4]);
  p[12] = Int(o, "EDITBG_ODD", p[5]);
  p[13] = Int(o, "EDITBG_EVEN", MixColors(p[4], p[5], 13));

  // Added to the defaults only. With entry 0 at 0x00F0F0F0 an absent BTNCOLOR2ACTIVE gives
  // 0xFFF0F0F0, whereas a written value keeps the alpha byte it was written with.
  constexpr uint32_t kOpaque = 0xFF000000;
  p[27] = Int64Low(o, "BTNCOLOR1ACTIVE", MixColors(p[0], 0xFFFFFF, 177) | kOpaque);
  p[28] = Int64Low(o, "BTNCOLOR2ACTIVE", p[0] | kOpaque);
  p[29] = Int(o, "BTNBORDERACTIVE", p[55]);
  p[30] = Int(o, "BTNFONTACTIVE", p[1]);
  p[31] = Int64Low(o, "BTNCOLOR1NORMAL", p[0] | kOpaque);
  p[32] = Int64Low(o, "BTNCOLOR2NORMAL", MixColors(p[0], 0, 244) | kOpaque);
  p[33] = Int(o, "BTNBORDERNORMAL", p[55]);
  p[34] = Int(o, "BTNFONTNORMAL", p[1]);
  p[35] = Int64Low(o, "BTNCOLOR1PRESSED", MixColors(p[0], 0, 233) | kOpaque);
  p[36] = Int64Low(o, "BTNCOLOR2PRESSED", MixColors(p[0], 0, 233) | kOpaque);
  p[37] = Int(o, "BTNBORDERPRESSED", p[55]);
  p[38] = Int(o, "BTNFONTPRESSED", p[1]);

  struct Tone {
    const char *Key, *ActiveKey, *Text, *TextActive;
    uint32_t Def, TextDef;
  };
  static const Tone tones[4] = {
      {"COLORTONERED", "COLORTONEREDACTIVE", "COLORTONEREDTEXT", "COLORTONEREDTEXTACTIVE", 0xD5D5FF, 0x0000B4},
      {"COLORTONEGREEN", "COLORTONEGREENACTIVE", "COLORTONEGREENTEXT", "COLORTONEGREENTEXTACTIVE", 0xE1FFD2,
       0x28851A},
      {"COLORTONEBLUE", "COLORTONEBLUEACTIVE", "COLORTONEBLUETEXT", "COLORTONEBLUETEXTActive", 0xFFEDC9, 0xAE7400},
      {"COLORTONEYELLOW", "COLORTONEYELLOWACTIVE", "COLORTONEYELLOWTEXT", "COLORTONEYELLOWTEXTActive", 0xCAF3FF,
       0x00A5D7},
  };
  for (size_t i = 0; i < 4; ++i) {
    // Each tone takes two neighbouring entries in two runs: 39 to 46 for the colours, 47 to 54 for
    // their texts. Blue, i = 2, fills 43, 44, 51 and 52.
    const size_t c = 39 + 2 * i, t = 47 + 2 * i;
    p[c] = Int(o, tones[i].Key, tones[i].Def);
    // The active colour defaults to the normal one as just read, not to the table, so a skin that
    // writes only the normal key gets a matching pair.
    p[c + 1] = Int(o, tones[i].ActiveKey, p[c]);
    p[t] = Int(o, tones[i].Text, tones[i].TextDef);
    p[t + 1] = Int(o, tones[i].TextActive, p[t]);
  }
  p[56] = Int(o, "GRIDLINE", kNone);
  // An absent key and a written -1 are treated alike, and the line colour is mixed from the edit
  // text and background.
  if (p[56] == kNone) p[56] = MixColors(p[4], p[5], 30);
}

// ---------------------------------------------------------------- scale steps and PPI

int GetScaleStep(const TacScaleState& s) {
  if (s.Designing) return 0;
  switch (s.Mode) {
    case TacScaleMode::sm100: return 0;
    case TacScaleMode::sm125: return 1;
    case TacScaleMode::sm150: return 2;
    case TacScaleMode::sm200: return 3;
    // The system step comes from outside these rules, so it is clamped before anyone uses it as a
    // table index.
    case TacScaleMode::smAuto: return std::clamp(s.SystemStep, 0, kScaleStepCount - 1);
    // A custom PPI has no step of its own: the step of its PPI keeps the tables in range.
    case TacScaleMode::smCustomPPI: return ScaleStepOfPPI(s.PixelsPerInch);
    default: return 0;
  }
}

int32_t ScaleInt(const TacScaleState& s, int32_t value, int step) {
  // The step argument has no effect here. The product is taken in 64 bits and the division cuts
  // towards zero: 10 at 144 PPI gives 15, and 5 at 120 PPI gives 6.
  if (s.Mode == TacScaleMode::smCustomPPI) return int32_t(int64_t(value) * s.PixelsPerInch / 96);
  if (s.Mode == TacScaleMode::smOldMode) return ScaleByStep(value, 0);
  // In smVCL the mode's own step is 0, so a caller that wants a control's scaling has to pass the
  // step.
  return ScaleByStep(value, step == -1 ? GetScaleStep(s) : step);
}

std::optional<int32_t> ManagerSkinPPI(const TacScaleState& s) {
  // Tested before the mode, so a designed manager in smVCL gets 96 and not the empty answer.
  if (s.Designing) return 96;
  if (s.Mode == TacScaleMode::smCustomPPI) return s.PixelsPerInch;
  if (s.Mode == TacScaleMode::smVCL) return std::nullopt;
  return ScalePPI[size_t(GetScaleStep(s))];
}

int SkinDataStep(const TacScaleState& s, int32_t ppi) {
  // In the other modes SkinDataPPIs returns a single PPI, so the data sits in entry 0.
  return s.Mode == TacScaleMode::smVCL && !s.Designing ? ScaleStepOfPPI(ppi) : 0;
}

std::vector<int32_t> SkinDataPPIs(const TacScaleState& s, int32_t mainFormPPI) {
  switch (s.Mode) {
    case TacScaleMode::smVCL:
      // A main form at 96 PPI would otherwise have the same data made twice.
      if (mainFormPPI != 96) return {96, mainFormPPI};
      return {96};
    case TacScaleMode::smCustomPPI: return {s.PixelsPerInch};
    default: return {ScalePPI[size_t(GetScaleStep(s))]};
  }
}

int32_t ScrollBarWidth(const TacScaleState& s, int32_t scrollSize, int32_t ppi, int32_t w, int32_t screenPPI) {
  // Zero counts as a set size and gives width 0; only a negative value asks for the system's
  // width. 17 at 144 PPI gives 25, the fraction being cut.
  if (scrollSize >= 0) return int32_t(int64_t(scrollSize) * ppi / 96);
  const int system = std::clamp(s.SystemStep, 0, kScaleStepCount - 1);
  switch (s.Mode) {
    case TacScaleMode::smAuto:
    case TacScaleMode::smOldMode: return w;
    case TacScaleMode::smVCL: return MulDiv(w, ppi, screenPPI);
    case TacScaleMode::smCustomPPI: return MulDiv(w, s.PixelsPerInch, ScalePPI[size_t(system)]);
    // The system's width already contains the system's scaling, so it is divided out as the mode's
    // is applied: 25 at 150 percent becomes 17 in sm100, since MulDiv rounds 16.67 to the nearest.
    default: return MulDiv(w, ScalePercent[size_t(GetScaleStep(s))], ScalePercent[size_t(system)]);
  }
}

// Only computes figures and changes nothing in the manager. The old percentage is taken from s, so
// s must still describe the state before the change.
TacScalePlan PlanScaleChange(const TacScaleState& s, TacScaleMode oldMode, TacScaleMode newMode, int32_t newPPI,
                             int32_t oldPPI, int32_t mainFormPPI) {
  using M = TacScaleMode;
  TacScalePlan plan;
  plan.PixelsPerInch = s.PixelsPerInch;
  const int system = std::clamp(s.SystemStep, 0, kScaleStepCount - 1);
  const int32_t mainPercent = ScalePercent[size_t(ScaleStepOfPPI(mainFormPPI))];
  int32_t oldPercent = 100, newPercent = 100;
  if (newMode == M::smCustomPPI) {
    if (oldMode == M::smCustomPPI) {
      // The stored PPI replaces the oldPPI argument. A newPPI of 0 then means no change: both
      // percentages come out equal and Shrinking stays false.
      oldPPI = s.PixelsPerInch;
      if (newPPI != 0)
        plan.PixelsPerInch = newPPI;
      else
        newPPI = oldPPI;
      // Whole-number division: 144 gives 150, while 100 gives 104.
      newPercent = newPPI * 100 / 96;
      oldPercent = oldPPI * 100 / 96;
    } else {
      oldPercent = oldMode == M::smVCL ? mainPercent : ScalePercent[size_t(GetScaleStep(s))];
      // On entering the custom mode the newPPI argument is ignored and the stored PPI applies. The
      // old PPI is worked back from the percentage, so 125 gives 120.
      newPPI = s.PixelsPerInch;
      newPercent = newPPI * 100 / 96;
      oldPPI = oldPercent * 96 / 100;
    }
  } else {
    oldPercent = s.Mode == M::smVCL         ? mainPercent
                 : s.Mode == M::smCustomPPI ? s.PixelsPerInch * 100 / 96
                                            : ScalePercent[size_t(GetScaleStep(s))];
    switch (newMode) {
      case M::smAuto:
        newPercent = ScalePercent[size_t(system)];
        newPPI = ScalePPI[size_t(system)];
        break;
      case M::smOldMode:
        newPercent = 100;
        newPPI = 96;
        break;
      case M::smVCL:
        // Coming from smAuto or smOldMode neither branch applies and the stored PPI is kept.
        if (s.Mode == M::sm100 || s.Mode == M::sm125 || s.Mode == M::sm150 || s.Mode == M::sm200) {
          plan.PixelsPerInch = mainFormPPI;
          plan.ThroughCustomPPI = true;
        } else if (s.Mode == M::smCustomPPI) {
          plan.PixelsPerInch = mainFormPPI;
        }
        newPercent = ScalePercent[size_t(system)];
        break;
      default: {
        // The mode's value is used directly as an index, so a mode added to the enum needs a case
        // of its own above or it would reach past the tables.
        const size_t step = size_t(newMode);  // sm100..sm200 are steps 0..3
        newPercent = ScalePercent[step];
        newPPI = ScalePPI[step];
      }
    }
  }
  plan.Shrinking = newPercent < oldPercent;
  plan.Data = TScaleChangeData{oldMode, newMode, oldPercent, newPercent, oldPPI, newPPI};
  // In smVCL the PPI chosen above stands, because newPPI is then just the caller's argument,
  // passed on in Data.
  if (newMode != M::smVCL) plan.PixelsPerInch = newPPI;
  return plan;
}

}  // namespace skin
