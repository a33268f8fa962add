// Skin-wide metrics, outer effects, standard sections and the element indices painters
// use by position.
#include <algorithm>
#include <climits>

#include "rtl/SysUtils.h"
#include "skin/core/acSkinColors.h"
#include "skin/core/acSkinElements.h"
#include "skin/core/acSkinData.h"

namespace skin {

// A name's position is its meaning: ResolveStandardElements writes each section's index to the
// same position of StandardSections, and its fallback table names entries by these numbers (12 is
// TOOLBAR, 47 is COLHEADER). Inserting or reordering names shifts both, so the table must change
// with them.
const std::array<std::string_view, kStandardSectionCount> StandardSectionNames{
    "MENUITEM",   "CHECKBOX",    "SPEEDBUTTON", "SPEEDBUTTON_SMALL", "TOOLBUTTON", "TRANSPARENT", "GROUPBOX",
    "DIVIDER",    "WEBBUTTON",   "BUTTON",      "COMBONOEDIT",       "BUTTON_HUGE", "TOOLBAR",    "EDIT",
    "GAUGE",      "SELECTION",   "STATUSBAR",   "PANEL",             "PANEL_LOW",  "TRACKBAR",    "PROGRESSV",
    "DRAGBAR",    "GRIPH",       "GRIPV",       "PROGRESSH",         "TABSHEET",   "UPDOWNBTN",   "COMBOBOX",
    "CAPTION",    "MAINMENU",    "SPLITTER",    "COMBOBTN",          "FORMTITLE",  "HINT",        "DIVIDERV",
    "PAGECONTROL", "TABTOP",     "BARPANEL",    "BARTITLE",          "MENUCAPTION", "DIALOGTITLE", "MENUBTN",
    "MENULINE",   "FORMHEADER",  "TB_BTN",      "TB_MENUBTN",        "TB_TAB",     "COLHEADER",   "COLHEADERA",
    "COLHEADERL", "COLHEADERR",  "SLIDER_OFF",  "SLIDER_ON"};

namespace {

constexpr std::string_view kGlobalInfo = "GLOBALINFO";

// Gives nothing both for a missing key and for text that is no number, so callers can move on to
// another key. INT32_MIN is the mark for "no number", so a skin that writes exactly that value is
// read as having none.
std::optional<int32_t> ReadNumber(const TacOptionsText& o, std::string_view key) {
  auto v = o.Read(kGlobalInfo, key);
  if (!v) return std::nullopt;
  constexpr int32_t kAbsent = INT32_MIN;
  int32_t n = IniStrToIntDef(*v, kAbsent);
  if (n == kAbsent) return std::nullopt;
  return n;
}

// Metrics come from the skin text unbounded: sums are taken wide and held in range.
int32_t Held(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Shadows are drawn around windows and controls: their parts (radius, offset, size, in
// pixels at the skin's scale) are held to 256, several times what a skin shows at the
// largest scale step, so that a damaged skin text cannot ask for a picture no memory holds
// or take seconds to fill one (a window shadow's picture is made twice per scale step).
constexpr int32_t kMaxShadowPart = 256;
// Held from above only: 300 becomes 256, while a small negative part passes through unchanged. The
// argument is 64-bit so that callers can add two metrics without overflow before the limit
// applies.
int32_t ShadowPart(int64_t v) { return int32_t(std::min<int64_t>(v, kMaxShadowPart)); }
// A window shadow's metric held both ways, so that its margins agree with its picture.
int32_t ShadowMetric(int32_t v) { return std::clamp(v, -kMaxShadowPart, kMaxShadowPart); }

// The step is clamped, so one outside the table takes the nearest suffix instead of indexing past
// the end.
std::string Suffixed(std::string_view name, int step) {
  return std::string(name) + std::string(ScaleSuffix[size_t(std::clamp(step, 0, kScaleStepCount - 1))]);
}

}  // namespace

// Source 1 takes the effect's picture from the options text, and source 2 computes one from the
// radius, offsets, blur and colours already in e. Success appends a mask to d.Masks and stores its
// index in EffectMask. An early return leaves EffectMask at -1 and the widths as they were read.
void ReadOuterEffectMask(TacSkinData& d, const TacSkinSource& source, TacOuterEffect& e, std::string_view keyName) {
  e.EffectMask = -1;
  if (e.Source == 1) {
    // An image of the options text, taken as written when the step has its own; the plain
    // key's picture is drawn for 96 PPI and is rescaled to the data's PPI.
    std::string value = source.Options.ReadString(kGlobalInfo, Suffixed(keyName, d.ScaleStep), "");
    int32_t drawnFor = d.PPI;
    if (value.empty()) {
      value = source.Options.ReadString(kGlobalInfo, keyName, "");
      drawnFor = ScalePPI[0];
    }
    if (value.empty()) return;
    TacElementValue v = ReadElementValue(ConvertElementValue(rtl::UpperCase(value)));
    TsMaskData m;
    m.SectionIndex = GetSkinIndex(d, kGlobalInfo);
    m.SectionName = std::string(kGlobalInfo);
    m.KeyName = std::string(keyName);
    m.SrcRect = v.SrcRect;
    // Raised to at least one frame because the frame width below is divided by it; a value that
    // gives 0 frames counts as a single frame.
    m.FrameCount = int16_t(std::max(1, v.FrameCount));
    m.MaskBlocks = int16_t(v.MaskBlocks);
    m.PaintFlags = int16_t(v.PaintFlags);
    m.ElementKind = uint8_t(v.ElementKind);
    m.BorderLeft = int16_t(v.BorderLeft);
    m.BorderTop = int16_t(v.BorderTop);
    m.BorderRight = int16_t(v.BorderRight);
    m.BorderBottom = int16_t(v.BorderBottom);
    m.TargetPPI = d.PPI;
    m.SourcePPI = drawnFor;
    if (!AcquireElementImage(d, source, m, v.FileName)) return;
    // Frames lie side by side and mask blocks are stacked under the colour part. A 120 x 80 area
    // with 3 frames and 1 mask block therefore gives frames of 40 x 40.
    m.FrameWidth = RectWidth(m.SrcRect) / m.FrameCount;
    m.FrameHeight = RectHeight(m.SrcRect) / (m.MaskBlocks + 1);
    d.Masks.push_back(std::move(m));
    e.EffectMask = int32_t(d.Masks.size()) - 1;
  } else if (e.Source == 2) {
    // Opposite offsets are added in 64 bits and then limited, so two large values from the skin
    // text cannot overflow the sum.
    TBitmap32 shadow = CreateShadowBitmap(0, ShadowPart(e.Radius), 0, ShadowPart(int64_t(e.OffsetT) + e.OffsetB),
                                          ShadowPart(int64_t(e.OffsetL) + e.OffsetR), e.Blur, true);
    const int32_t w = shadow.Width(), h = shadow.Height();
    if (w <= 0 || h <= 0) return;
    auto half = [](int64_t v) { return Held(v / 2); };
    // A width of -1 means the skin gave none, and it is derived from the picture. For a height of
    // 40 with offsets 2 at the top and 5 at the bottom, the top becomes (40+2-5-1)/2 = 18 and the
    // bottom (40+5-2-1)/2 = 21. The extra -1 leaves a row or column between two derived borders to
    // stretch.
    if (e.WidthL == -1) e.WidthL = half(int64_t(w) + e.OffsetL - e.OffsetR - 1);
    if (e.WidthR == -1) e.WidthR = half(int64_t(w) + e.OffsetR - e.OffsetL - 1);
    if (e.WidthT == -1) e.WidthT = half(int64_t(h) + e.OffsetT - e.OffsetB - 1);
    if (e.WidthB == -1) e.WidthB = half(int64_t(h) + e.OffsetB - e.OffsetT - 1);
    // Double height: the upper half receives the colours and the lower half a copy of the computed
    // shadow as the mask, the layout that MaskBlocks = 1 describes.
    auto picture = std::make_unique<TBitmap32>(w, h * 2);
    DrawElementMask(*picture, TacRect{0, 0, w, h}, e.ColorL, e.ColorB, e.ColorR, e.ColorT);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) picture->At(x, h + y) = shadow.At(x, y);
    TsMaskData m;
    m.SectionIndex = GetSkinIndex(d, kGlobalInfo);
    m.SectionName = std::string(kGlobalInfo);
    m.KeyName = std::string(keyName);
    m.FrameCount = 1;
    m.MaskBlocks = 1;
    m.PaintFlags = 1;
    // The whole picture: the widths above are halves of it, offsets included; an area of the
    // radius alone would be narrower than both widths and draw nothing.
    m.SrcRect = TacRect{0, 0, w, h * 2};
    m.BorderLeft = int16_t(e.WidthL);
    m.BorderTop = int16_t(e.WidthT);
    m.BorderRight = int16_t(e.WidthR);
    m.BorderBottom = int16_t(e.WidthB);
    // Both are the data's PPI because ReadCommonMetrics had already scaled the radius, offsets and
    // blur, so this picture is drawn at its final scale.
    m.TargetPPI = m.SourcePPI = d.PPI;
    m.FrameWidth = w;
    m.FrameHeight = h;
    TacBmpData shared;
    shared.PPI = shared.SourcePPI = d.PPI;
    shared.MaskBlocks = 1;
    shared.FileName = "OuterCalc";
    shared.Rect = TacRect{0, 0, w, h * 2};
    shared.Bitmap = std::move(picture);
    // The mask only borrows the bitmap, while the entry in SharedImages owns it. The pointer has
    // to be taken before shared is moved away; the move hands over ownership without relocating
    // the bitmap, so the pointer stays valid while that entry keeps it.
    m.Image = shared.Bitmap.get();
    d.SharedImages.push_back(std::move(shared));
    d.Masks.push_back(std::move(m));
    e.EffectMask = int32_t(d.Masks.size()) - 1;
  }
  // The widths are scaled once the effect's picture exists.
  e.WidthL = d.ScaleInt(e.WidthL);
  e.WidthT = d.ScaleInt(e.WidthT);
  e.WidthR = d.ScaleInt(e.WidthR);
  e.WidthB = d.ScaleInt(e.WidthB);
}

// Looks for a number in order of precision. With a valid mask, the key for the scale step of that
// element's own picture is used and converted to the data's PPI, else the plain key is scaled.
// Without one, the key for the data's step is taken as written, and after it the default at step 0
// or the plain value at higher steps.
int32_t ReadScaledGlobal(const TacSkinData& d, const TacOptionsText& o, std::string_view name, int32_t def,
                         int32_t maskIndex, bool scaleByElement, int32_t customPPI) {
  const int32_t plain = o.ReadInteger(kGlobalInfo, name, def);
  if (scaleByElement && maskIndex >= 0 && size_t(maskIndex) < d.Masks.size()) {
    const int32_t p = d.Masks[size_t(maskIndex)].SourcePPI;
    // A value of 12 written for a 192 PPI picture becomes 12 * 144 / 192 = 9 at 144 PPI. The p > 0
    // test keeps a mask without a source PPI from dividing by zero; such a mask falls through to
    // the scaled plain value.
    if (auto v = ReadNumber(o, Suffixed(name, ScaleStepOfPPI(p))); v && p > 0) return Held(int64_t(*v) * d.PPI / p);
    return d.ScaleInt(plain);
  }
  // A custom PPI below 96 shrinks the stored number, since no step exists for it: 10 at 72 PPI
  // gives 10 * 72 / 96 = 7, rounded toward zero. At 96 or more, or when unset, the number is used
  // unchanged.
  if (auto v = ReadNumber(o, Suffixed(name, d.ScaleStep)))
    return customPPI > 0 && customPPI < 96 ? Held(int64_t(*v) * customPPI / 96) : *v;
  // Above step 0 a key missing altogether still yields the default, because plain already holds
  // it, and it is then scaled if scaleByElement is set.
  if (d.ScaleStep == 0) return def;
  return scaleByElement ? d.ScaleInt(plain) : plain;
}

void ReadCommonMetrics(TacSkinData& d, const TacSkinSource& source) {
  const TacOptionsText& o = source.Options;
  auto plain = [&](const char* key, int32_t def) { return o.ReadInteger(kGlobalInfo, key, def); };
  // The mask index -1 keeps these reads off the element branch of ReadScaledGlobal, so they depend
  // on the data's scale step alone and need no element image to be resolved first.
  auto scaled = [&](std::string_view key, int32_t def) { return ReadScaledGlobal(d, o, key, def, -1, true, source.CustomPPI); };
  d.BorderMode = plain("BORDERMODE", 0);
  d.AlignOffsetL = scaled("ALIGNOFFSET", 0);
  d.AlignOffsetR = scaled("ALIGNOFFSETR", d.AlignOffsetL);
  d.AlignOffsetT = scaled("ALIGNOFFSETT", d.AlignOffsetL);
  d.AlignOffsetB = scaled("ALIGNOFFSETB", d.AlignOffsetL);
  d.WndShadowRadius = ShadowMetric(scaled("WSHRAD", 17));
  d.WndShadowOffset = ShadowMetric(scaled("WSHOFFS", 2));
  d.WndShadowSize = ShadowMetric(scaled("WSHSIZE", 13));
  d.WndShadowColorInactive = uint32_t(plain("WSHCOLN", 0x44000000));
  // The default does not fit a signed 32-bit number, so it is passed as its bit pattern and cast
  // back after reading, which leaves all eight hex digits intact.
  d.WndShadowColorActive = uint32_t(plain("WSHCOLA", int32_t(0x99000000u)));
  d.TitleBtnSpace = scaled("BISPACE", 0);
  d.TitleBtnRight = scaled("BIRIGHT", 0);
  d.TitleBtnLeft = scaled("BILEFT", 0);
  d.TitleBtnTop = scaled("BITOP", 0);
  static const char* const glowButtons[5] = {"BICLOSEALONE", "BICONCLOSE", "BICONMAX", "BICONMIN", "BICONNORM"};
  for (size_t k = 0; k < 5; ++k) d.TitleBtnGlowMargins[k] = scaled(std::string(glowButtons[k]) + "GLOWMARGIN", 0);
  // The limit matters on both sides: a negative count would turn into a huge size_t, and a large
  // one would cost a look-up by name for every glow. The lists are only sized here, with -1 in
  // each place; ResolveStandardElements fills them in.
  const int32_t glows = std::clamp(plain("BICONCLOSEGLOW", 0), 0, 255);
  for (auto& g : d.TitleBtnGlows) g.assign(size_t(glows), -1);
  d.Shadow1Offset = scaled("SHADOW1OFFSET", 0);
  d.Shadow1Blur = scaled("SHADOW1BLUR", -1);
  d.Shadow1Transparency = plain("SHADOW1TRANSPARENCY", 0);
  d.ComboMrg = plain("COMBOMARGIN", 2);
  // A one-pixel combo margin becomes two from 144 PPI on; other values stay as the skin wrote
  // them.
  if (d.ComboMrg == 1 && d.PPI > 143) d.ComboMrg = 2;
  d.SliderMrg = plain("SLIDERMARGIN", 1);

  // The defaults are ordered left, right, top, bottom offset, radius, blur, opacity, source.
  // Offsets, radius and blur are scaled here because the computed picture is built from them,
  // while the widths stay raw so that -1 can still be recognised by ReadOuterEffectMask.
  auto effect = [&](TacOuterEffect& e, const std::string& p, const int32_t defs[8]) {
    e.WidthL = plain((p + "WIDTHL").c_str(), -1);
    e.WidthT = plain((p + "WIDTHT").c_str(), -1);
    e.WidthR = plain((p + "WIDTHR").c_str(), -1);
    e.WidthB = plain((p + "WIDTHB").c_str(), -1);
    e.OffsetL = d.ScaleInt(plain((p + "OFFSETL").c_str(), defs[0]));
    e.OffsetR = d.ScaleInt(plain((p + "OFFSETR").c_str(), defs[1]));
    e.OffsetT = d.ScaleInt(plain((p + "OFFSETT").c_str(), defs[2]));
    e.OffsetB = d.ScaleInt(plain((p + "OFFSETB").c_str(), defs[3]));
    e.Radius = d.ScaleInt(plain((p + "RADIUS_OE").c_str(), defs[4]));
    e.Blur = d.ScaleInt(plain((p + "BLUR_OE").c_str(), defs[5]));
    e.Opacity = plain((p + "OPACITY").c_str(), defs[6]);
    e.Source = plain((p + "SOURCE").c_str(), defs[7]);
  };
  // Source is 2 in both sets, so a skin that names no source gets a computed picture rather than
  // one looked up in its text.
  static const int32_t shadowDefs[8] = {3, 3, 2, 5, 9, 5, 60, 2};
  static const int32_t outlineDefs[8] = {2, 2, 2, 4, 9, 5, 200, 2};
  TacOuterEffect& shadow = d.OuterEffects[1];
  shadow = TacOuterEffect{};
  shadow.ColorL = uint32_t(plain("SH_COLORL", 0));
  shadow.ColorT = 0x00FF00FF;  // clFuchsia: the shadow has one colour
  effect(shadow, "SH_", shadowDefs);
  TacOuterEffect& outline = d.OuterEffects[0];
  outline = TacOuterEffect{};
  outline.ColorL = ColorToSkinRGB(uint32_t(plain("LO_COLORL", 0xFFFFFF)), source.Colors);
  outline.ColorT = ColorToSkinRGB(uint32_t(plain("LO_COLORT", 0)), source.Colors);
  outline.ColorR = ColorToSkinRGB(uint32_t(plain("LO_COLORR", 0xFFFFFF)), source.Colors);
  outline.ColorB = ColorToSkinRGB(uint32_t(plain("LO_COLORB", 0xFFFFFF)), source.Colors);
  effect(outline, "LO_", outlineDefs);
  // The masks come last because a computed picture needs the colours and offsets read above.
  ReadOuterEffectMask(d, source, shadow, "SH_MASK");
  ReadOuterEffectMask(d, source, outline, "LO_MASK");
}

namespace {

// Tries the names in order and stops at the first section that exists. When none does, FoundName
// holds the last name tried and Section stays negative.
TacConstElementData ConstElement(const TacSkinData& d, std::initializer_list<std::string_view> names) {
  TacConstElementData r;
  for (std::string_view n : names) {
    r.FoundName = std::string(n);
    r.Section = GetSkinIndex(d, n);
    if (r.Section >= 0) break;
  }
  r.BorderMask = GetMaskIndex(d, r.Section, "BORDERSMASK");
  r.GlyphMask = GetMaskIndex(d, r.Section, "GLYPHMASK");
  r.Texture = GetMaskIndex(d, r.Section, "PATTERN");
  r.HotTexture = GetMaskIndex(d, r.Section, "HOTPATTERN");
  return r;
}

}  // namespace

// Turns names into indices, so it has to run after the sections and masks are in place. The glow
// lists must also have their size from ReadCommonMetrics, since the loop that fills them runs over
// that size.
void ResolveStandardElements(TacSkinData& d) {
  d.GlobalInfoIndex = GetSkinIndex(d, kGlobalInfo);
  for (size_t i = 0; i < StandardSectionNames.size(); ++i) d.StandardSections[i] = GetSkinIndex(d, StandardSectionNames[i]);

  // Entries 39-52: a missing section takes its fallback's index; a copy of the fallback is
  // added under the missing name so that look-ups by that name find it.
  struct TFallback { int entry; int fallback; };
  // Each pair is an entry and its substitute; an entry paired with itself has none. The order
  // counts: 47 (COLHEADER) is settled from 9 (BUTTON) before 48 to 50 copy it, so a skin with no
  // column header sections uses its button for all four.
  static const TFallback fallbacks[] = {{39, 12}, {40, 32}, {41, 2},  {42, 42}, {43, 43}, {44, 4},  {45, 45},
                                        {46, 36}, {47, 9},  {48, 47}, {49, 47}, {50, 47}, {51, 18}, {52, 18}};
  for (const auto& f : fallbacks) {
    int32_t& idx = d.StandardSections[size_t(f.entry)];
    if (idx >= 0 || f.fallback == f.entry) continue;
    const int32_t from = d.StandardSections[size_t(f.fallback)];
    idx = from;
    const std::string_view name = StandardSectionNames[size_t(f.entry)];
    if (from >= 0) {
      AddSection(d, name, from, 0, 0, 0, 0);
    } else {
      // Neither the section nor its fallback exists. The position stays negative, but the name is
      // still added, with -1 in place of a source section.
      AddSection(d, name, -1, uint32_t(-1), uint32_t(-1), -1, -1);
    }
  }

  const int32_t g = d.GlobalInfoIndex;
  auto global = [&](std::string_view name) { return GetMaskIndex(d, g, name); };
  for (size_t i = 0; i < 3; ++i) d.CheckImages[i] = global(CheckBoxElementNames[i]);
  for (size_t i = 0; i < 3; ++i) d.SmallCheckImages[i] = global(SmallCheckElementNames[i]);
  for (size_t i = 0; i < 2; ++i) d.RadioImages[i] = global(RadioElementNames[i]);
  d.ExtBorderImage = global("EXBORDER");
  d.GripImage = global("GRIPIMAGE");
  d.GripHorzImage = global("GRIPHORZ");
  d.GripVertImage = global("GRIPVERT");

  d.MenuItemElem = ConstElement(d, {"MENUITEM"});
  d.ComboBtnElem = ConstElement(d, {"COMBOBTN"});
  // Replaces the glyph found in the COMBOBTN section, so the arrow is the one the COMBOBOX section
  // defines.
  d.ComboBtnElem.GlyphMask = GetMaskIndex(d, GetSkinIndex(d, "COMBOBOX"), "GLYPHMASK");
  // The names form one flat list of four groups with four sides each: group 2, side 3 is name 11.
  for (size_t grp = 0; grp < 4; ++grp)
    for (size_t side = 0; side < 4; ++side) d.TabElems[grp][side] = ConstElement(d, {TabElementNames[grp * 4 + side]});
  for (size_t i = 0; i < 2; ++i) d.SliderElems[i] = ConstElement(d, {SliderElementNames[i]});
  const int32_t track = GetSkinIndex(d, "TRACKBAR");
  for (size_t i = 0; i < 2; ++i) {
    TrackBarElemData& t = d.TrackBarElems[i];
    const bool vertical = i == 0;
    t.Section = track;
    t.BorderMask = GetMaskIndex(d, track, "BORDERSMASK");
    // Entry 0 is the vertical bar and prefers its own slider picture. The horizontal one starts at
    // -1 and so goes straight to SLIDERMASK, which also serves a vertical bar whose skin has no
    // separate picture.
    t.SliderMask = vertical ? GetMaskIndex(d, track, "SLIDERVMASK") : -1;
    if (t.SliderMask < 0) t.SliderMask = GetMaskIndex(d, track, "SLIDERMASK");
    t.Texture = GetMaskIndex(d, track, "PATTERN");
    t.HotTexture = GetMaskIndex(d, track, "HOTPATTERN");
    t.TickMask = GetMaskIndex(d, track, vertical ? "TICKVERT" : "TICKHORZ");
    t.ProgressMask = GetMaskIndex(d, track, vertical ? "PROGVERT" : "PROGHORZ");
    t.ChannelMask = GetMaskIndex(d, track, "SLIDERCHANNEL");
  }
  for (size_t i = 0; i < 4; ++i) {
    d.ScrollBtnElems[i] = ConstElement(d, {ScrollBtnElementNames[i]});
    d.ScrollBarElems[i] = ConstElement(d, {ScrollBarElementNames[i]});
    d.UpDownElems[i] = ConstElement(d, {UpDownElementNames[i], "UPDOWNBTN", "BUTTON"});
  }

  // Positions are used as numbers below: 0 to 4 are the buttons that can have glows, in the order
  // ReadCommonMetrics reads their margins, and 6 to 10 are the small counterparts of 1 to 5.
  static const char* const titleButtons[kTitleButtonImages - 1] = {
      "BICLOSEALONE", "BICONCLOSE", "BICONMAX",  "BICONMIN",  "BICONNORM", "BICONHELP",
      "SICONCLOSE",   "SICONMAX",   "SICONMIN",  "SICONNORM", "SICONHELP", "TITLEBUTTON"};
  for (size_t i = 0; i + 1 < size_t(kTitleButtonImages); ++i) d.TitleBtnImages[i] = global(titleButtons[i]);
  d.TitleBtnImages[kTitleButtonImages - 1] = -1;
  if (d.TitleBtnImages[0] < 0) d.TitleBtnImages[0] = d.TitleBtnImages[1];
  // A skin without a restore glyph shows its maximize glyph on a maximized form's button
  // (and a maximized MDI child's), never an empty place that still answers the mouse.
  if (d.TitleBtnImages[4] < 0) d.TitleBtnImages[4] = d.TitleBtnImages[2];
  // A missing small button borrows the large one five places earlier, so SICONCLOSE (6) takes
  // BICONCLOSE (1). This has to follow the restore fallback above, so that position 9 can inherit
  // the maximize glyph through position 4.
  for (size_t i = 6; i <= 10; ++i)
    if (d.TitleBtnImages[i] < 0) d.TitleBtnImages[i] = d.TitleBtnImages[i - 5];
  for (size_t k = 0; k < 5; ++k)
    for (size_t n = 0; n < d.TitleBtnGlows[k].size(); ++n)
      d.TitleBtnGlows[k][n] = global(std::string(titleButtons[k]) + "GLOW" + std::to_string(n));
  // A lone close button that shares the ordinary close picture also shares its glows and margin,
  // so the two match. It must come after the loop above, which would otherwise overwrite the
  // copied list.
  if (d.TitleBtnImages[0] == d.TitleBtnImages[1]) {
    d.TitleBtnGlowMargins[0] = d.TitleBtnGlowMargins[1];
    d.TitleBtnGlows[0] = d.TitleBtnGlows[1];
  }
}

// The order of the calls carries the data: element images and sections first, then the indices
// found by name, then the title metrics, which need ExtBorderImage, and last the form shadow,
// which needs FormOffset from those metrics.
void LoadSkinData(TacSkinData& d, const TacSkinSource& source) {
  InitConstMetrics(d);
  // The master bitmap is read anew for every scale step: the first step's copy is kept for
  // all of them, and a later step's is held beside it while that step loads.
  struct TStepMaster {
    TacPixelTotal* Total = nullptr;
    int64_t Width = 0, Height = 0;
    ~TStepMaster() {
      if (Total) Total->Release(Width, Height);
    }
  } stepMaster;
  if (source.Master) {
    source.Pixels->Charge(source.Master->Width(), source.Master->Height());
    // On the first load the flag is still false, so the charge stays in the count for good. Later
    // loads fill stepMaster, whose destructor gives the charge back however the function is left.
    // Total is set after Charge has returned, so nothing is released that was not charged.
    if (source.Pixels->MasterCounted) {
      stepMaster.Width = source.Master->Width();
      stepMaster.Height = source.Master->Height();
      stepMaster.Total = source.Pixels.get();
    }
    source.Pixels->MasterCounted = true;
  }
  LoadImageElements(d, source);
  ParseSections(d, source);
  ResolveStandardElements(d);
  ResolveSectionElements(d);
  ReadTitleMetrics(d, source);
  PrepareFormShadow(d, source);
}

void ReadTitleMetrics(TacSkinData& d, const TacSkinSource& source) {
  const TacOptionsText& o = source.Options;
  // Passes the outer border's image, so a title metric written for that picture's scale step is
  // converted from the picture's PPI and keeps its proportion to it.
  auto read = [&](const char* key, int32_t def) { return ReadScaledGlobal(d, o, key, def, d.ExtBorderImage, true, source.CustomPPI); };
  d.BorderWidth = std::max(1, read("BORDERWIDTH", 4));
  d.FormOffset = read("FORMOFFSET", source.SystemFrameWidth);
  d.TitleHeight = read("TITLEHEIGHT", 30);
  // A zero or negative height from the skin counts as missing, and the 96 PPI default is scaled
  // instead.
  if (d.TitleHeight <= 0) d.TitleHeight = d.ScaleInt(30);
  d.MaxTitleHeight = read("MAXHEIGHT", 0);
  // Without a usable height of its own, a maximized form keeps the normal title height.
  if (d.MaxTitleHeight <= 0) d.MaxTitleHeight = d.TitleHeight;
  d.CenterOffset = read("CENTEROFFSET", 0);
}

namespace {

std::unique_ptr<TBitmap32> WindowShadow(const TacSkinData& d, uint32_t color) {
  // The shadow's size applies on both sides, so a size of 13 makes the picture 26 wider and
  // higher.
  const int32_t extra = Held(2 * int64_t(ShadowPart(d.WndShadowSize)));
  return std::make_unique<TBitmap32>(CreateShadowBitmap(color, ShadowPart(d.WndShadowRadius),
                                                        ShadowPart(d.WndShadowOffset), extra, extra, 0, false));
}

// A 32-bit copy of w x h pixels of picture from (x, y); pixels outside it stay 0.
std::unique_ptr<TBitmap32> CopyArea(const TBitmap32* picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto copy = std::make_unique<TBitmap32>(w, h);
  if (!picture) return copy;
  for (int32_t row = 0; row < h; ++row)
    for (int32_t col = 0; col < w; ++col)
      if (picture->Inside(x + col, y + row)) copy->At(col, row) = picture->At(x + col, y + row);
  return copy;
}

}  // namespace

// Built on first use and kept, so later changes to the shadow metrics or colour do not show while
// ActiveShadow is still set. The reference is valid only as long as that bitmap is held.
const TBitmap32& TacSkinData::GetActiveShadowBmp() {
  if (!ActiveShadow) ActiveShadow = WindowShadow(*this, WndShadowColorActive);
  return *ActiveShadow;
}

const TBitmap32& TacSkinData::GetNormalShadowBmp() {
  if (!InactiveShadow) InactiveShadow = WindowShadow(*this, WndShadowColorInactive);
  return *InactiveShadow;
}

// Makes the two pictures drawn around a form and the margins they extend beyond it, from the
// skin's border element if it has one, else from the computed window shadow. It can be called
// again, as earlier copies are released first; without extended borders it leaves no pictures and
// zero margins.
void PrepareFormShadow(TacSkinData& d, const TacSkinSource& source) {
  // The copies made before go from the skin's count with their pictures.
  for (const auto* copy : {&d.FormShadowActive, &d.FormShadowInactive})
    if (*copy) source.Pixels->Release((*copy)->Width(), (*copy)->Height());
  d.FormShadowActive.reset();
  d.FormShadowInactive.reset();
  d.FormShadowMargins = TacRect{};
  if (!source.ExtendedBorders) return;
  if (IndexInRange(d.ExtBorderImage, int32_t(d.Masks.size()))) {
    const TsMaskData& e = d.Masks[size_t(d.ExtBorderImage)];
    // The part of the border that FormOffset covers does not count as margin: a border of 12 with
    // an offset of 8 leaves 4, and a border of 5 leaves 0.
    auto margin = [&](int32_t border) { return Held(std::max<int64_t>(0, int64_t(border) - d.FormOffset)); };
    if (d.BorderMode != 0)
      d.FormShadowMargins = TacRect{d.FormOffset, d.FormOffset, d.FormOffset, d.FormOffset};
    else
      d.FormShadowMargins =
          TacRect{margin(e.BorderLeft), margin(e.BorderTop), margin(e.BorderRight), margin(e.BorderBottom)};
    // An element cut from the master bitmap is copied from its region there. A copy holds
    // no more than its picture has from its corner on: frames the options text writes
    // larger than the picture would only add empty pixels.
    const TBitmap32* picture = e.Image ? e.Image : source.Master;
    const int32_t x = e.Image ? 0 : e.SrcRect.Left, y = e.Image ? 0 : e.SrcRect.Top;
    // The first frame is the inactive look and the second the active one. With x = 10 and frames
    // 40 wide, the active copy starts at 50; a single frame serves both states.
    const int32_t activeX = e.FrameCount > 1 ? x + e.FrameWidth : x;
    auto copy = [&](int32_t left) {
      // The inner max keeps the upper bound of the clamp from falling below its lower one when the
      // corner lies past the picture's edge. A frame of 40 starting at 80 in a picture 100 wide is
      // cut to 20.
      const int32_t w = picture ? std::clamp(e.FrameWidth, 0, std::max(0, picture->Width() - left)) : 0;
      const int32_t h = picture ? std::clamp(e.FrameHeight, 0, std::max(0, picture->Height() - y)) : 0;
      // Charges the size after cutting, which is the size the copy reports when the next call
      // releases it.
      source.Pixels->Charge(w, h);
      return CopyArea(picture, left, y, w, h);
    };
    d.FormShadowInactive = copy(x);
    d.FormShadowActive = copy(activeX);
  } else {
    for (const bool active : {true, false}) {
      const TBitmap32& shadow = active ? d.GetActiveShadowBmp() : d.GetNormalShadowBmp();
      source.Pixels->Charge(shadow.Width(), shadow.Height());
      (active ? d.FormShadowActive : d.FormShadowInactive) = std::make_unique<TBitmap32>(shadow.Clone());
    }
    // The shadow is shifted down by its offset, so the margin shrinks at the top and grows at the
    // bottom: size 13 with offset 2 gives 11 above, 15 below and 13 at the sides.
    const int64_t size = d.WndShadowSize, offset = d.WndShadowOffset;
    d.FormShadowMargins = TacRect{d.WndShadowSize, Held(std::max<int64_t>(0, size - offset)), d.WndShadowSize,
                                  Held(std::max<int64_t>(0, size + offset))};
  }
}

}  // namespace skin
