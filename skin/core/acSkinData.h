// A skin parsed for one PPI: section records with their three states, image elements cut
// from the master bitmap or taken from picture files (rescaled to the PPI and shared), and
// the look-ups the painters use by name. Win32-free: pictures are the engine's portable
// 32-bit bitmaps, and picture files reach it through a loader the caller supplies.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/IniFiles.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sConst.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGradient.h"

namespace skin {

// ---------------------------------------------------------------- the options text
// A skin's options text as the engine reads it: the class layer's INI store with section
// and key names compared exactly (case-sensitive).
class TacOptionsText : public rtl::TMemIniFile {
 public:
  TacOptionsText() : rtl::TMemIniFile(true) {}
  explicit TacOptionsText(std::string_view text) : TacOptionsText() { SetText(text); }
  // The value when the key is present (even empty), else nothing.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // The value of key in section or, when absent there, in the section it names as its
  // PARENTCLASS, and so on; a section met twice ends the search. With skipNegative a value
  // that reads as a negative number (or no number) counts as absent. nullptr when none
  // has it. Each answer is worked out once per text: a section's answer is its own value
  // or its parent's answer, so a load is linear in the number of sections. The value is a
  // view into the text, valid until the text changes.
  std::optional<std::string_view> Inherited(std::string_view section, std::string_view key, bool skipNegative) const;
  // The same for a section by its number in file order: no name is hashed or compared, so
  // a reader walking the sections pays nothing for their names' lengths.
  std::optional<std::string_view> Inherited(size_t section, std::string_view key, bool skipNegative) const;

 private:
  // The answers by key (one table without skipNegative, one with), each a slot per section
  // number: 0 not worked out yet, 1 none, else the number plus 2 of the section whose own
  // value it is. Four bytes for each section and key asked, whatever the names' lengths; a
  // key is looked up by view, so a question that is answered allocates nothing.
  struct TViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using TAnswers = std::unordered_map<std::string, std::vector<uint32_t>, TViewHash, std::equal_to<>>;
  mutable std::array<TAnswers, 2> inherited_;
  mutable std::vector<int32_t> parents_;  // each section's PARENTCLASS by number, -1 for none
  // The section asked last, whose name is compared rather than hashed again.
  mutable std::string lastName_;
  mutable int64_t lastNumber_ = -1;
  mutable uint64_t lastGeneration_ = ~uint64_t(0);
  mutable uint64_t inheritedGeneration_ = ~uint64_t(0);
};

// ---------------------------------------------------------------- shared names
// A name that many records hold, kept once: every element of a section holds its section's
// name, which the options text lets run to megabytes, and a copy for each element made
// gigabytes of a text of tens of megabytes.
class TacSharedName {
 public:
  TacSharedName() = default;
  TacSharedName(std::string_view name)
      : text_(name.empty() ? nullptr : std::make_shared<const std::string>(name)) {}
  TacSharedName(const std::string& name) : TacSharedName(std::string_view(name)) {}
  TacSharedName(const char* name) : TacSharedName(std::string_view(name)) {}
  std::string_view View() const { return text_ ? std::string_view(*text_) : std::string_view(); }
  operator std::string_view() const { return View(); }
  std::string Str() const { return std::string(View()); }
  bool empty() const { return View().empty(); }
  friend bool operator==(const TacSharedName& a, std::string_view b) { return a.View() == b; }
  friend std::ostream& operator<<(std::ostream& out, const TacSharedName& name) { return out << name.View(); }

 private:
  std::shared_ptr<const std::string> text_;
};

// ---------------------------------------------------------------- records
struct TsGenState {
  int32_t GlowSize = 0;
  int32_t ImagePercent = 0;
  int32_t TextureIndex = -1;
  int32_t Transparency = 0;
  int32_t GradientPercent = 0;
  uint32_t Color = 0xFFFFFF;
  uint32_t GlowColor = 0xFFFFFF;
  uint32_t FontColor = 0;
  int32_t ContourLeft = -1, ContourTop = -1, ContourRight = -1, ContourBottom = -1;
  TsGradArray Gradient;  // every state owns its copy
};
using TsProps = std::array<TsGenState, 3>;

struct TsGeneralData {
  std::string ParentClass;
  std::string SectionName;
  TsProps StateParams;
  bool UseState2 = false;
  bool GiveOwnFont = false;
  bool ShiftClick = false;
  bool ReservedBoolean = false;
  int32_t States = 3;
  int32_t FrameKind = 0;  // -2 no border mask; -1 an edit with one-pixel borders; 0 any other
  int32_t Glow = 0;
  int32_t GlowMargin = 0;
  int32_t BorderIndex = 0;
  std::array<int32_t, 4> CornerImages{-1, -1, -1, -1};
  int32_t OuterMode = 0;
  int32_t OuterIndex = -1;
  int32_t OuterOpacity = 0;
  int32_t OuterOffsetL = 0, OuterOffsetT = 0, OuterOffsetR = 0, OuterOffsetB = 0;
  int32_t OuterBlur = 0;
  int32_t OuterRadius = 0;
  uint32_t OuterColorL = 0, OuterColorT = 0, OuterColorR = 0, OuterColorB = 0;
};

// Paint flags of an element.
inline constexpr int32_t pfNeverRescaled = 8;
inline constexpr int32_t pfAlphaPicture = 0x10;

struct TsMaskData {
  TBitmap32* Image = nullptr;  // a shared image of the skin data; nullptr: a region of the master bitmap
  TacSharedName SectionName;
  std::string KeyName;
  TacRect SrcRect;
  int16_t FrameCount = 1;
  int16_t MaskBlocks = 0;
  int16_t PaintFlags = 0;
  uint8_t ElementKind = 0;
  int16_t BorderLeft = 0, BorderTop = 0, BorderRight = 0, BorderBottom = 0;
  int32_t CornerFlags = 0;
  int32_t TargetPPI = 96;
  int32_t SourcePPI = 96;
  int32_t SectionIndex = -1;
  int32_t FrameWidth = 0;
  int32_t FrameHeight = 0;
};

// A picture shared by the elements that name the same file or the same master region.
struct TacBmpData {
  int32_t PPI = 96;
  int32_t SourcePPI = 96;
  int32_t MaskBlocks = 0;
  // The element that made it: its section and key, joined by "-" in Text (the section's
  // name shared with the element, not copied).
  struct TOwner {
    TacSharedName Section;
    std::string Key;
    std::string Text() const { return Section.Str() + "-" + Key; }
  } Owner;
  std::string FileName;  // upper case; empty for a region of the master bitmap
  std::unique_ptr<TBitmap32> Bitmap;
  TacRect Rect;
  TacRect SourceRect;
  TacRect FileRect;  // the whole picture as it was read (a file's), before any rescaling
};

// A frequently used section with its element indices.
struct TacConstElementData {
  int32_t Section = -1;
  int32_t BorderMask = -1;
  int32_t GlyphMask = -1;
  int32_t Texture = -1;
  int32_t HotTexture = -1;
  std::string FoundName;
};

struct TrackBarElemData {
  int32_t Section = -1, BorderMask = -1, SliderMask = -1, Texture = -1, HotTexture = -1;
  int32_t TickMask = -1, ProgressMask = -1, ChannelMask = -1;
};

// Outer effects of the skin: entry 0 the light outline, entry 1 the shadow.
struct TacOuterEffect {
  uint32_t ColorL = 0, ColorT = 0, ColorR = 0, ColorB = 0;
  int32_t OffsetL = 0, OffsetT = 0, OffsetR = 0, OffsetB = 0;
  int32_t WidthL = -1, WidthT = -1, WidthR = -1, WidthB = -1;
  int32_t Blur = 0;
  int32_t Radius = 0;
  int32_t EffectMask = -1;
  int32_t Source = 0;  // 0 none, 1 an element of the options text, 2 generated
  int32_t Opacity = 0;
};

// The standard sections the painters use by index.
inline constexpr int kStandardSectionCount = 53;
extern const std::array<std::string_view, kStandardSectionCount> StandardSectionNames;
inline constexpr int kTitleButtonImages = 13;

struct TacSkinColors;

// What one skin may hold in pictures, over every scale step it is loaded for, counted in
// pixels as they are kept: the master bitmap once for all steps, each step's element
// pictures (a decoded picture that a rescaled copy replaces counts as the copy only), the
// form-shadow copies, and, while a load runs, its key-pixel tables (2^29 pixels, 2 GB at
// 32 bits; a large real skin takes about 1 GB at all four steps, a small one a few tens of
// MB). A skin past it is refused.
inline constexpr uint64_t kSkinMaxPixels = uint64_t{1} << 29;
inline constexpr std::string_view SSkinTooManyPixels =
    "The skin's pictures need more than 2 GB, more than a skin may hold";
struct TacPixelTotal {
  uint64_t Limit = kSkinMaxPixels;
  uint64_t Spent = 0;
  uint64_t Peak = 0;  // the most Spent has been
  // The master, read anew for each step, is kept once; a later step holds its own fresh
  // copy while it loads.
  bool MasterCounted = false;
  // Whether a picture of width x height still fits.
  bool Allows(int64_t width, int64_t height) const;
  // Counts a picture of width x height; raises rtl::Exception with SSkinTooManyPixels, and
  // counts nothing, when it does not fit.
  void Charge(int64_t width, int64_t height);
  // Takes back a picture counted before, once it is let go.
  void Release(int64_t width, int64_t height);
};

// A skin makes at most this many picture elements at a scale step (a large real skin makes
// a few thousand): each costs a record of about 150 bytes, which a line of four bytes of the
// options text would make.
inline constexpr size_t kSkinMaxElements = 131072;
inline constexpr std::string_view SSkinTooManyElements =
    "The skin's options text has more than 131072 picture elements, more than a skin may hold";

// What a load reads besides the options text.
struct TacSkinSource {
  TacOptionsText Options;
  const TBitmap32* Master = nullptr;  // the master bitmap, 32-bit; may be missing
  // Loads a picture file of the skin named as in its element value (upper case), as a
  // 32-bit bitmap with fuchsia key pixels where it has no alpha; nullptr when absent.
  std::function<std::unique_ptr<TBitmap32>(const std::string& fileName)> LoadPicture;
  // Palette entries 0 (main colour) and 1 (main font colour) for the built-in sections.
  uint32_t MainColor = 0xFFFFFF;
  uint32_t MainFontColor = 0;
  // The light outline's colours pass through these (nullptr: the system's answers).
  const TacSkinColors* Colors = nullptr;
  // The manager's common sections: INI text whose sections are added to every skin that
  // lacks them (names compared exactly), taking defaults from a parent named in any case.
  // A value of theirs naming a ".BMP" file is an image element of that section, read from
  // disk: the path as written when it names a drive, else in SkinFolder.
  std::string CommonSections;
  std::string SkinFolder;  // with its final "\"; empty for a packed or stored skin
  // Reads a picture file from disk by its path, as LoadPicture gives pictures; nullptr
  // when there is no such file.
  std::function<std::unique_ptr<TBitmap32>(const std::string& path)> LoadFilePicture;
  // The manager draws extended borders (form shadows) with this skin.
  bool ExtendedBorders = false;
  // The system's sizing-frame width, the default of the form offset.
  int32_t SystemFrameWidth = 4;
  // The manager's own PPI in its custom-PPI mode; 0 in every other mode.
  int32_t CustomPPI = 0;
  // The pictures' count of the skin: its own for one load, or the manager's, shared by every
  // scale step of the skin.
  std::shared_ptr<TacPixelTotal> Pixels = std::make_shared<TacPixelTotal>();
};

class TsSkinManager;

class TacSkinData {
 public:
  explicit TacSkinData(int32_t ppi);
  // The manager that loaded the data; nil for the shared data used without a manager.
  TsSkinManager* Manager = nullptr;
  int32_t PPI = 96;
  int32_t Percent = 100;
  int32_t ScaleStep = 0;
  // Fixed sizes the painters use, scaled to the PPI (InitConstMetrics sets them).
  int32_t Scaled4 = 4, ScaledArrowLine = 2, Scaled5 = 5, Scaled4b = 4, ScaledScrollBtn = 16;
  uint8_t TabsCover = 0, RibbonTabsCover = 0;

  // Skin-wide metrics (scaled to the PPI).
  int32_t Shadow1Blur = 0, Shadow1Offset = 0, Shadow1Transparency = 0;
  int32_t BorderWidth = 0, TitleHeight = 0, MaxTitleHeight = 0, FormOffset = 0, CenterOffset = 0;
  int32_t AlignOffsetL = 0, AlignOffsetR = 0, AlignOffsetT = 0, AlignOffsetB = 0;
  int32_t TitleBtnRight = 0, TitleBtnLeft = 0, TitleBtnTop = 0, TitleBtnSpace = 0;
  int32_t WndShadowRadius = 0, WndShadowSize = 0, WndShadowOffset = 0;
  uint32_t WndShadowColorInactive = 0, WndShadowColorActive = 0;
  int32_t BorderMode = 0, ComboMrg = 0, SliderMrg = 0;
  std::array<TacOuterEffect, 2> OuterEffects{};

  // Standard sections and pre-computed element indices.
  int32_t GlobalInfoIndex = -1;
  std::array<int32_t, kStandardSectionCount> StandardSections{};
  std::array<TacConstElementData, 4> ScrollBarElems, ScrollBtnElems, UpDownElems;
  std::array<TacConstElementData, 2> SliderElems;
  TacConstElementData MenuItemElem, ComboBtnElem;
  std::array<TacIntArray, 5> TitleBtnGlows;
  std::array<int32_t, 5> TitleBtnGlowMargins{};
  std::array<int32_t, kTitleButtonImages> TitleBtnImages{};
  std::array<int32_t, 2> RadioImages{};
  std::array<int32_t, 3> CheckImages{}, SmallCheckImages{};
  std::array<TrackBarElemData, 2> TrackBarElems;
  std::array<std::array<TacConstElementData, 4>, 4> TabElems;  // first, last, middle, single
  int32_t ExtBorderImage = -1, GripVertImage = -1, GripHorzImage = -1, GripImage = -1;

  // Window shadows (made on first use) and the form-shadow pictures with their margins.
  std::unique_ptr<TBitmap32> ActiveShadow, InactiveShadow;
  std::unique_ptr<TBitmap32> FormShadowActive, FormShadowInactive;
  TacRect FormShadowMargins;

  std::vector<TacBmpData> SharedImages;
  std::vector<TsMaskData> Masks;
  // FindSharedImage's index of SharedImages by file and place, taking in the pictures added
  // since its last look-up; SharedImagesChanged empties it when pictures are removed.
  mutable std::unordered_map<std::string, int32_t> SharedIndex;
  mutable size_t SharedIndexed = 0;
  void SharedImagesChanged() const {
    SharedIndex.clear();
    SharedIndexed = 0;
  }
  // What the last load did that its result does not show: the pixels its corner scans and
  // key-pixel tables looked at, and the shared pictures its look-ups compared.
  struct TLoadWork {
    uint64_t CornerPixels = 0;
    uint64_t SharedCompared = 0;
  };
  mutable TLoadWork LoadWork;
  std::vector<TsGeneralData> Sections;

  // Value x PPI div 96, held within 32 bits (values come from the skin text unbounded).
  int32_t ScaleInt(int32_t value) const;
  const TBitmap32& GetActiveShadowBmp();
  const TBitmap32& GetNormalShadowBmp();
};

// Sets the fixed sizes (4, 5, the arrow line width and the scroll-button width of the
// globals) scaled to the data's PPI; run when the data is made and before every load.
void InitConstMetrics(TacSkinData& data);

// ---------------------------------------------------------------- building
// Appends a section; a copy of section copyFrom when it is valid, else a fresh one whose
// three states take the given colours.
int32_t AddSection(TacSkinData& data, std::string_view name, int32_t copyFrom, uint32_t fontColor, uint32_t color,
                   int32_t transparency, int32_t states);
int32_t FindSharedImage(const TacSkinData& data, std::string_view fileName, const TacRect& sourceRect);
void AssignSharedImage(const TacSkinData& data, TsMaskData& element, int32_t index);

// The value of key for the skin data's step, or of the nearest step that has one (larger
// steps first), converted to the canonical element notation; with the PPI it was drawn for.
struct TacScaledValue {
  std::string Value;
  int32_t SourcePPI = 96;
};
TacScaledValue FindScaledValue(const TacSkinData& data, const TacOptionsText& options, std::string_view section,
                               std::string_view key);
// The same for a section by its number in the options text: the name is not looked at.
TacScaledValue FindScaledValue(const TacSkinData& data, const TacOptionsText& options, size_t section,
                               std::string_view key);

// Gives an element its picture: a shared one of the same file or master region, else the
// file read (or the master region), rescaled from the element's source PPI to its target
// PPI unless its flags forbid it, and shared for the elements that follow; false when the
// file is missing.
bool AcquireElementImage(TacSkinData& data, const TacSkinSource& source, TsMaskData& element,
                         const std::string& fileName);
// Image elements of every section (before the sections are parsed).
void LoadImageElements(TacSkinData& data, const TacSkinSource& source);
// Rescales an element's picture from its source PPI to the target PPI; false when the
// element is drawn unscaled (same PPI, tiny, or one-pixel borders). Key pixels become
// replacement (alpha 0) before resampling. On success the element's Image is a new picture
// that the caller takes into a shared image.
// The new picture is counted in total when given, before anything is rescaled.
bool PrepareElementScale(TsMaskData& element, const TBitmap32* master, bool keepKeyColour, TPixel replacement,
                         TacPixelTotal* total = nullptr);
// The key pixels (fuchsia, alpha 0) of a picture counted over every rectangle from its
// top-left corner: whether a rectangle holds one is answered at once, however large. It
// holds (W + 1) x (H + 1) four-byte counts: as many pixels as the picture and a row and a
// column more.
class TacKeyPixelCounts {
 public:
  explicit TacKeyPixelCounts(const TBitmap32& image);
  static int64_t Width(const TBitmap32& image) { return int64_t(std::max(0, image.Width())) + 1; }
  static int64_t Height(const TBitmap32& image) { return int64_t(std::max(0, image.Height())) + 1; }
  // Whether [x0, x1) x [y0, y1), cut to the picture, holds a key pixel.
  bool Any(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;

 private:
  uint32_t& Sum(int32_t x, int32_t y) { return sums_[size_t(y) * size_t(width_ + 1) + size_t(x)]; }
  uint32_t Sum(int32_t x, int32_t y) const { return sums_[size_t(y) * size_t(width_ + 1) + size_t(x)]; }
  int32_t width_, height_;
  std::vector<uint32_t> sums_;
};
// 1 when a corner of any frame holds the fuchsia key colour (2 for the huge button's
// border), else 0. Each corner is looked for inside its frame's image block only; keys, when
// given, is the table of the element's picture (its own or the master) and answers instead
// of a scan. The pixels a scan looks at are added to looked when given.
int32_t GetCornerTransparency(const TsMaskData& element, const TBitmap32* master,
                              const TacKeyPixelCounts* keys = nullptr, uint64_t* looked = nullptr);

// The section records with inheritance, the built-in sections, then ReadCommonMetrics.
void ParseSections(TacSkinData& data, const TacSkinSource& source);
// Each section's element indices and each element's frame size.
void ResolveSectionElements(TacSkinData& data);

// A "GLOBALINFO" integer for the data's step: its own variant, else the plain key scaled
// (ScaleByElement: scaled from the PPI of element maskIndex's picture when it has one).
// A custom PPI below 96 (customPPI, 0 for none) shrinks a value the skin gives for the step,
// since no step of the skin is smaller than 96 PPI.
int32_t ReadScaledGlobal(const TacSkinData& data, const TacOptionsText& options, std::string_view name,
                         int32_t def, int32_t maskIndex, bool scaleByElement, int32_t customPPI = 0);
// The picture element of a skin-wide outer effect: an image of the options text (source 1:
// taken as written when the key of the data's step has it, else the plain key's picture
// rescaled from 96 PPI) or a generated shadow with its colour block (source 2, shared as
// "OuterCalc"); then the effect's widths are scaled.
void ReadOuterEffectMask(TacSkinData& data, const TacSkinSource& source, TacOuterEffect& effect,
                         std::string_view keyName);
// The skin-wide metrics and the values of the two outer effects with their pictures.
void ReadCommonMetrics(TacSkinData& data, const TacSkinSource& source);
// The standard section indices (adding the sections that fall back on others) and the
// element indices the painters use.
void ResolveStandardElements(TacSkinData& data);
void ReadTitleMetrics(TacSkinData& data, const TacSkinSource& source);

// The form-shadow pictures and margins: from the skin's extended-border element, else from
// the window shadows; none without extended borders.
void PrepareFormShadow(TacSkinData& data, const TacSkinSource& source);

// A whole load into empty skin data, in order: image elements, sections with the skin-wide
// metrics, standard sections, section elements, title metrics, form shadow.
void LoadSkinData(TacSkinData& data, const TacSkinSource& source);

// ---------------------------------------------------------------- look-ups
int32_t GetSkinIndex(const TacSkinData& data, std::string_view name);
// The element of that name in the section or, failing that, up its PARENTCLASS chain;
// every section is visited at most once, so a cycle ends with -1.
int32_t GetMaskIndex(const TacSkinData& data, int32_t skinIndex, std::string_view imageName);
// A texture (kind 1) of that section name and image name, up the chain likewise.
int32_t GetTextureIndex(const TacSkinData& data, int32_t skinIndex, std::string_view sectionName,
                        std::string_view imageName);
int32_t FindMaskIndex(const TacSkinData& data, std::string_view sectionName, std::string_view imageName);

// Readers of the options text with PARENTCLASS inheritance (each section visited once).
std::optional<std::string> ReadInheritedValue(const TacOptionsText& options, std::string_view section,
                                              std::string_view key, bool skipNegative);
int32_t ReadInheritedInt(const TacOptionsText& options, std::string_view section, std::string_view key,
                         int32_t def, bool raw = false, int32_t limit = -1);
bool ReadInheritedBool(const TacOptionsText& options, std::string_view section, std::string_view key, bool def);
std::string ReadInheritedString(const TacOptionsText& options, std::string_view section, std::string_view key,
                                std::string_view def);
// The same for a section by its number in the options text.
int32_t ReadInheritedInt(const TacOptionsText& options, size_t section, std::string_view key, int32_t def,
                         bool raw = false, int32_t limit = -1);
bool ReadInheritedBool(const TacOptionsText& options, size_t section, std::string_view key, bool def);
std::string ReadInheritedString(const TacOptionsText& options, size_t section, std::string_view key,
                                std::string_view def);

// The colour part of a generated outer element in rect: all of it in colour a when c3 is
// clFuchsia; otherwise the top half c3, the bottom half c1, and triangles from the left edge
// (a) and the right edge (c2) to the middle.
void DrawElementMask(TBitmap32& bitmap, const TacRect& rect, uint32_t a, uint32_t c1, uint32_t c2, uint32_t c3);
// For a section with outer mode 3 or 4 and no outer image: a shadow element made from the
// section's outer values, registered as shared image "Outer" + its index.
int32_t MakeOuterElement(TacSkinData& data, int32_t sectionIndex);

// Windows' MulDiv: a * b / c rounded half away from zero; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace skin
