// Skin data from the project's test skin: section records with inheritance, limits and state
// copies, the built-in sections, image elements in every notation, the scaled-variant search
// at several PPI, element scaling, shared pictures and the PARENTCLASS cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rtl/SysUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonUtils.h"
#include "tests/skin/TestSkin.h"

namespace {

using skin::TacSkinData;
using skin::TBitmap32;
using skin::test::Load;
using skin::test::LoadedSkin;
using skin::test::ReadBmp24;
using skin::test::ReadText;

const skin::TsGeneralData& Section(const TacSkinData& d, const char* name) {
  int32_t i = skin::GetSkinIndex(d, name);
  EXPECT_GE(i, 0) << name;
  return d.Sections.at(size_t(i));
}

const skin::TsMaskData& Element(const TacSkinData& d, const char* section, const char* key) {
  int32_t i = skin::FindMaskIndex(d, section, key);
  EXPECT_GE(i, 0) << section << "/" << key;
  return d.Masks.at(size_t(i));
}

// Data loaded with extended borders on, from GLOBALINFO lines over a master bitmap.
void LoadExtended(TacSkinData& d, skin::TacSkinSource& source, const TBitmap32& master, const std::string& global) {
  source.Options = skin::TacOptionsText("[GLOBALINFO]\r\n" + global + "\r\n");
  source.Master = &master;
  source.ExtendedBorders = true;
  skin::LoadSkinData(d, source);
}

TEST(SkinData, SectionsInheritThroughTwoLevelsAndKeepTheirLimits) {
  auto s = Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  const auto& child = Section(d, "CHILDBUTTON");
  EXPECT_EQ(child.ParentClass, "MIDBUTTON");
  // COLOR=-1 cannot override: the parent's 255 stays; the rest comes from BUTTON.
  EXPECT_EQ(child.StateParams[0].Color, 255u);
  EXPECT_EQ(child.StateParams[1].Color, 15658734u);
  EXPECT_EQ(child.StateParams[1].FontColor, 8388608u);  // MIDBUTTON's -1 is skipped too
  EXPECT_EQ(child.StateParams[0].Transparency, 30);
  EXPECT_EQ(child.StateParams[0].GradientPercent, 100);
  ASSERT_FALSE(child.StateParams[0].Gradient.empty());
  EXPECT_FALSE(child.StateParams[1].Gradient.empty());
  // Limits: GLOW=300 gives 255, OUTBLUR=50 gives 30; absent keys take their defaults.
  EXPECT_EQ(child.Glow, 255);
  EXPECT_EQ(child.OuterBlur, 30);
  EXPECT_EQ(child.OuterRadius, 9);
  EXPECT_EQ(child.OuterOpacity, 200);
  EXPECT_EQ(child.OuterOffsetL, -1);
  EXPECT_EQ(child.States, 3);
  const auto& glow = Section(d, "GLOWPANEL");
  EXPECT_EQ(glow.OuterMode, 3);
  EXPECT_EQ(glow.OuterOffsetL, 4);
  EXPECT_EQ(glow.OuterColorL, 255u);
  EXPECT_EQ(Section(d, "FORMTITLE").GlowMargin, 4);
  EXPECT_EQ(Section(d, "FORMTITLE").StateParams[0].ContourLeft, -1);
}

TEST(SkinData, StatesAreReadOrCopiedByTheirCount) {
  auto s = Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  const auto& button = Section(d, "BUTTON");  // three states, no third state of its own
  EXPECT_EQ(button.StateParams[2].Color, button.StateParams[1].Color);
  EXPECT_EQ(button.StateParams[2].Gradient.size(), button.StateParams[1].Gradient.size());
  const auto& panel = Section(d, "PANEL");  // one state
  for (int n : {1, 2}) {
    EXPECT_EQ(panel.StateParams[size_t(n)].Color, panel.StateParams[0].Color);
    EXPECT_EQ(panel.StateParams[size_t(n)].FontColor, panel.StateParams[0].FontColor);
  }
  const auto& menu = Section(d, "MENUITEM");  // a third state of its own
  EXPECT_TRUE(menu.UseState2);
  EXPECT_EQ(menu.StateParams[2].Color, 8421504u);
  EXPECT_EQ(menu.StateParams[2].ContourLeft, 255);
  EXPECT_EQ(menu.StateParams[1].Color, 12937777u);
  // Defaults come from the default state, not from another state.
  EXPECT_EQ(menu.StateParams[2].FontColor, 0u);
  EXPECT_EQ(menu.StateParams[2].GlowColor, 0xFFFFFFu);
}

TEST(SkinData, BuiltInSectionsAreAdded) {
  auto s = Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  const size_t fromText = s->source.Options.ReadSections().size();
  ASSERT_GE(d.Sections.size(), fromText + 2);
  const auto& t = d.Sections[fromText];
  EXPECT_EQ(t.SectionName, "TRANSPARENT");
  EXPECT_EQ(t.States, 1);
  for (const auto& st : t.StateParams) {
    EXPECT_EQ(st.Transparency, 100);
    EXPECT_EQ(st.Color, 0xFFFFFFu);
    EXPECT_EQ(st.FontColor, 0x000080u);
    EXPECT_EQ(st.ContourTop, -1);
  }
  const auto& m = d.Sections[fromText + 1];
  EXPECT_EQ(m.SectionName, "MAINCOLOR");
  EXPECT_EQ(m.StateParams[0].Color, 0xDDDDDDu);
  EXPECT_EQ(m.StateParams[0].Transparency, 0);
}

TEST(SkinData, ElementsOfEveryNotationAndTheirSections) {
  auto s = Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  const auto& border = Element(d, "BUTTON", "BORDERSMASK");
  EXPECT_EQ(border.Image, nullptr);  // a region of the master bitmap
  EXPECT_EQ(border.SrcRect, (skin::TacRect{0, 0, 90, 40}));
  EXPECT_EQ(border.FrameWidth, 30);
  EXPECT_EQ(border.FrameHeight, 20);
  EXPECT_EQ(border.CornerFlags, 1);  // fuchsia in the frames' corners
  EXPECT_EQ(Element(d, "EDIT", "BORDERSMASK").CornerFlags, 0);
  const auto& panel = Element(d, "PANEL", "BORDERSMASK");  // "^" with borders from the rectangle
  EXPECT_EQ(panel.BorderLeft, 14);
  EXPECT_EQ(panel.BorderBottom, 14);
  const auto& checks = Element(d, "GLOBALINFO", "BOXCHECKED");  // "@"
  EXPECT_EQ(checks.ElementKind, 2);
  EXPECT_EQ(checks.FrameWidth, 16);
  const auto& pattern = Element(d, "BUTTON", "PATTERN");  // "~" naming a file
  EXPECT_EQ(pattern.ElementKind, 1);
  ASSERT_NE(pattern.Image, nullptr);
  EXPECT_EQ(pattern.Image->Width(), 8);
  const auto& tick = Element(d, "TRACKBAR", "TICKHORZ");  // "!" kind 4, rectangle in the file
  EXPECT_EQ(tick.ElementKind, 4);
  EXPECT_EQ(tick.SrcRect, (skin::TacRect{0, 0, 32, 16}));
  // A picture the loader cannot give (a PNG here) drops its element.
  EXPECT_EQ(skin::FindMaskIndex(d, "GLOBALINFO", "BOXUNCHECKED"), -1);
  // Keys with "*" and the master bitmap's name are no elements.
  EXPECT_EQ(skin::FindMaskIndex(d, "HINT", "BORDERSMASK*150"), -1);
  EXPECT_EQ(skin::FindMaskIndex(d, "GLOBALINFO", "MASTERBITMAP"), -1);

  // Section indices: own, inherited through the chain, and textures likewise.
  const int32_t button = skin::FindMaskIndex(d, "BUTTON", "BORDERSMASK");
  EXPECT_EQ(Section(d, "BUTTON").BorderIndex, button);
  EXPECT_EQ(Section(d, "CHILDBUTTON").BorderIndex, button);
  EXPECT_EQ(Section(d, "TABTOP").StateParams[0].TextureIndex, skin::FindMaskIndex(d, "BUTTON", "PATTERN"));
  const int32_t hot = skin::FindMaskIndex(d, "BUTTON", "HOTPATTERN");  // a file name with "!" words
  EXPECT_EQ(d.Masks.at(size_t(hot)).ElementKind, 1);
  EXPECT_EQ(Section(d, "BUTTON").StateParams[1].TextureIndex, hot);
  EXPECT_EQ(Section(d, "BUTTON").StateParams[2].TextureIndex, hot);  // no third state: the hot one
  EXPECT_EQ(Section(d, "PANEL").StateParams[0].TextureIndex, skin::FindMaskIndex(d, "PANEL", "PATTERN"));
  EXPECT_EQ(Section(d, "EDIT").FrameKind, -1);      // one-pixel borders
  EXPECT_EQ(Section(d, "COMBOBOX").FrameKind, 0);   // the same borders, another name
  EXPECT_EQ(Section(d, "FORMTITLE").FrameKind, -2); // no border
  EXPECT_EQ(Section(d, "FORMTITLE").BorderIndex, -1);
  // Names are compared exactly.
  EXPECT_EQ(skin::GetSkinIndex(d, "button"), -1);
  EXPECT_EQ(skin::GetSkinIndex(d, ""), -1);
  EXPECT_EQ(skin::GetMaskIndex(d, -1, "BORDERSMASK"), -1);
  EXPECT_EQ(skin::GetMaskIndex(d, int32_t(d.Sections.size()), "BORDERSMASK"), -1);
}

TEST(SkinData, ScaledVariantSearch) {
  struct { int ppi; const char* section; int sourcePPI; int width; bool rescaled; } cases[] = {
      {96, "HINT", 96, 24, false},       {144, "HINT", 144, 36, false},  // the "*150" variant as drawn
      {120, "HINT", 144, 30, true},      // "*125" absent: "*150" next, then rescaled down
      {96, "TOOLBAR", 96, 20, false},    {100, "TOOLBAR", 120, 20, true},  // at 100 the search starts at "*125"
      {120, "TOOLBAR", 120, 25, false},  {144, "TOOLBAR", 192, 30, true},  // upward first: "*200"
      {192, "TOOLBAR", 192, 40, false},
  };
  for (const auto& t : cases) {
    auto s = Load("Korvan Test", t.ppi);
    const auto& e = Element(*s->data, t.section, "BORDERSMASK");
    EXPECT_EQ(e.SourcePPI, t.sourcePPI) << t.section << " at " << t.ppi;
    EXPECT_EQ(e.TargetPPI, t.ppi);
    EXPECT_EQ(e.FrameWidth, t.width) << t.section << " at " << t.ppi;
    EXPECT_EQ(e.Image != nullptr, t.rescaled) << t.section << " at " << t.ppi;
  }
}

TEST(SkinData, ElementScalingAndSharedPictures) {
  auto s = Load("Korvan Test", 120);
  const TacSkinData& d = *s->data;
  const auto& border = Element(d, "BUTTON", "BORDERSMASK");
  ASSERT_NE(border.Image, nullptr);
  // Frame width first (30 -> 37), then times the frames; image and mask halves each 25.
  EXPECT_EQ(border.Image->Width(), 111);
  EXPECT_EQ(border.Image->Height(), 50);
  EXPECT_EQ(border.FrameWidth, 37);
  EXPECT_EQ(border.FrameHeight, 25);
  EXPECT_EQ(border.BorderLeft, 5);
  // Every pixel of the image half is opaque or the key colour.
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 111; ++x) {
      skin::TPixel p = border.Image->At(x, y);
      EXPECT_TRUE(skin::ChA(p) >= 100 || p == 0x00FF00FFu) << x << "," << y;
    }
  // The same region named twice, and the same file named twice, are prepared once.
  EXPECT_EQ(Element(d, "TRACKBAR", "SLIDERMASK").Image, border.Image);
  EXPECT_EQ(Element(d, "COMBOBOX", "GLYPHMASK").Image, Element(d, "TRACKBAR", "TICKHORZ").Image);
  EXPECT_EQ(s->pictureLoads["GLYPH.BMP"], 1);
  // A one-pixel-border element stays as drawn.
  EXPECT_EQ(Element(d, "EDIT", "BORDERSMASK").Image, nullptr);
  auto at96 = Load("Korvan Test", 96);
  // Pattern.bmp, Glyph.bmp, the generated outer picture of GLOWPANEL and the two outer
  // effects of the skin only.
  EXPECT_EQ(at96->data->SharedImages.size(), 5u);
}

// The button's picture has see-through corners in each of its three frames. Rescaled to any
// density, no pixel of its image block may be the key colour blended with a neighbour: the
// resampler reaches across a frame's edge into the next frame's corner, and a purple seam
// would show on every framed button, tab and scroll button.
TEST(SkinData, RescaledFramesShowNoBlendWithTheKeyColour) {
  for (int ppi : {120, 132, 144, 168, 192}) {
    auto s = Load("Korvan Test", ppi);
    const auto& border = Element(*s->data, "BUTTON", "BORDERSMASK");
    ASSERT_NE(border.Image, nullptr) << ppi;
    int blended = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < border.FrameHeight; ++y)
      for (int x = 0; x < border.Image->Width(); ++x) {
        const skin::TPixel p = border.Image->At(x, y);
        if (p == 0x00FF00FFu) continue;  // the key itself: a see-through corner
        const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
        // The button is blue on a grey skin: red and blue both well above green is magenta.
        if (r - g >= 32 && b - g >= 32 && ++blended == 1) firstX = x, firstY = y;
      }
    EXPECT_EQ(blended, 0) << "at " << ppi << " PPI, the first at " << firstX << "," << firstY;
  }
}

TEST(SkinData, FrameCountZeroIsOneFrameWithHalfBorders) {
  for (int ppi : {96, 120, 144}) {
    auto s = Load("bad-frame0", ppi);
    const auto& e = Element(*s->data, "EDIT", "BORDERSMASK");
    EXPECT_EQ(e.FrameCount, 1) << ppi;
    EXPECT_EQ(e.FrameWidth, skin::ScaleByPPI(20, ppi)) << ppi;
    EXPECT_EQ(e.BorderLeft, (e.FrameWidth - 1) / 2) << ppi;
    EXPECT_EQ(e.BorderTop, (e.FrameHeight - 1) / 2) << ppi;
  }
}

TEST(SkinData, ParentClassCycleEndsWithNotFound) {
  auto s = Load("bad-cycle", 96);
  const TacSkinData& d = *s->data;
  const auto& o = s->source.Options;
  // BUTTON -> CHILDBUTTON -> MIDBUTTON -> BUTTON, and SCROLLBAR1H naming itself.
  EXPECT_EQ(skin::ReadInheritedInt(o, "BUTTON", "NOSUCHKEY", 7), 7);
  EXPECT_EQ(skin::ReadInheritedInt(o, "CHILDBUTTON", "NOSUCHKEY", 0, true), -1);
  EXPECT_EQ(skin::ReadInheritedString(o, "SCROLLBAR1V", "NOSUCHKEY", "x"), "x");
  EXPECT_EQ(skin::ReadInheritedInt(o, "CHILDBUTTON", "HOTCOLOR", 0), 15658734);  // found before the loop closes
  EXPECT_EQ(skin::GetMaskIndex(d, skin::GetSkinIndex(d, "MIDBUTTON"), "NOSUCHMASK"), -1);
  EXPECT_EQ(skin::GetTextureIndex(d, skin::GetSkinIndex(d, "MIDBUTTON"), "MIDBUTTON", "NOSUCH"), -1);
  EXPECT_EQ(Section(d, "SCROLLBAR1H").FrameKind, -2);
  EXPECT_EQ(Section(d, "MIDBUTTON").BorderIndex, skin::FindMaskIndex(d, "BUTTON", "BORDERSMASK"));
}

// The inherited value of every key of every section, for random PARENTCLASS graphs (lines,
// trees, loops, sections naming themselves or a missing section), equals a plain walk up the
// chain that stops at a section met twice; asked in any order, and again after the text
// changes.
TEST(SkinData, InheritanceAnswersAsAWalkUpTheChainInEveryShape) {
  auto walk = [](const skin::TacOptionsText& o, const std::string& section, const std::string& key,
                 bool skipNegative) -> std::string {
    std::set<std::string> visited;
    for (std::string s = section; !s.empty() && visited.insert(s).second; s = o.ReadString(s, "PARENTCLASS", "")) {
      if (!o.ValueExists(s, key)) continue;
      const std::string v = o.ReadString(s, key, "");
      if (!skipNegative || skin::IniStrToIntDef(v, -1) >= 0) return v;
    }
    return "<none>";
  };
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 40; ++round) {
    // Every fourth text a long line whose last section goes back into it (a long loop with
    // a tail) or ends.
    const bool line = round % 4 == 3;
    const uint32_t sections = line ? 20 + next(40) : 2 + next(12);
    std::string text;
    for (uint32_t i = 0; i < sections; ++i) {
      text += "[S" + std::to_string(i) + "]\n";
      // Past the end: none, or a missing one.
      const uint32_t parent = line && i + 1 < sections ? i + 1 : next(sections + 2);
      if (parent < sections) text += "PARENTCLASS=S" + std::to_string(parent) + "\n";
      else if (parent == sections) text += "PARENTCLASS=NOSUCH\n";
      for (const char* key : {"A", "B", "C"})
        if (next(line ? 12 : 3) == 0) text += std::string(key) + "=" + std::to_string(int(next(5)) - 2) + "\n";
    }
    skin::TacOptionsText o(text);
    for (int pass = 0; pass < 2; ++pass) {
      for (uint32_t k = 0; k < sections; ++k) {
        const std::string section = "S" + std::to_string(pass == 0 ? k : sections - 1 - k);
        for (const char* key : {"A", "B", "C", "D"})
          for (bool skipNegative : {false, true}) {
            const auto got = o.Inherited(section, key, skipNegative);
            EXPECT_EQ(got ? std::string(*got) : "<none>", walk(o, section, key, skipNegative))
                << text << section << " " << key << " " << skipNegative;
          }
      }
      o.SetText(text + "[S0]\nA=9\n");  // the answers follow a new text
      text += "[S0]\nA=9\n";
    }
  }
}

// The elements every section takes up its PARENTCLASS chain (borders, corners, outer
// elements, textures), resolved for all sections at once, are those a walk up each
// section's chain finds, in random shapes: lines, trees, loops, a section naming itself, a
// missing parent (its textures still found by its name), two sections of one name, and
// outer elements made on the way that later sections inherit.
TEST(SkinData, SectionElementsResolvedAsAWalkUpEachChain) {
  const char* keys[] = {"BORDERSMASK", "IMGTOPLEFT", "IMGBTMRIGHT", "OUTERMASK", "PATTERN", "HOTPATTERN", "PATTERN2"};
  // The section-by-section walk the resolution replaces.
  auto walkEach = [](TacSkinData& data) {
    for (size_t i = 0; i < data.Sections.size(); ++i) {
      skin::TsGeneralData& s = data.Sections[i];
      const int32_t idx = int32_t(i);
      if (s.BorderIndex == 0) s.BorderIndex = skin::GetMaskIndex(data, idx, "BORDERSMASK");
      const char* corners[4] = {"IMGTOPLEFT", "IMGTOPRIGHT", "IMGBTMLEFT", "IMGBTMRIGHT"};
      for (int c = 0; c < 4; ++c) s.CornerImages[size_t(c)] = skin::GetMaskIndex(data, idx, corners[c]);
      s.OuterIndex = s.OuterMode == 0 ? -1 : skin::GetMaskIndex(data, idx, "OUTERMASK");
      if (s.OuterIndex < 0 && (s.OuterMode == 3 || s.OuterMode == 4)) s.OuterIndex = skin::MakeOuterElement(data, idx);
      s.StateParams[0].TextureIndex = skin::GetTextureIndex(data, idx, s.SectionName, "PATTERN");
      if (s.States > 1) s.StateParams[1].TextureIndex = skin::GetTextureIndex(data, idx, s.SectionName, "HOTPATTERN");
      s.StateParams[2].TextureIndex = s.States > 2 && s.UseState2
                                          ? skin::GetTextureIndex(data, idx, s.SectionName, "PATTERN2")
                                          : s.StateParams[1].TextureIndex;
    }
  };
  uint32_t seed = 4848;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 60; ++round) {
    const uint32_t start = seed;
    auto build = [&](TacSkinData& d) {
      seed = start;
      const uint32_t n = 2 + next(14);
      for (uint32_t i = 0; i < n; ++i) {
        skin::TsGeneralData s;
        s.SectionName = "S" + std::to_string(next(6) == 0 ? next(n) : i);  // now and then a second of a name
        const uint32_t parent = next(n + 3);
        if (parent < n) s.ParentClass = "S" + std::to_string(parent);
        else if (parent == n) s.ParentClass = "MISSING";
        s.OuterMode = int32_t(next(5));
        s.OuterRadius = 2;
        s.States = 1 + int32_t(next(3));
        s.UseState2 = next(2) == 0;
        d.Sections.push_back(s);
      }
      for (uint32_t m = next(12); m > 0; --m) {
        skin::TsMaskData e;
        const uint32_t section = next(n + 1);
        e.SectionIndex = section < n ? int32_t(section) : -1;
        e.SectionName = section < n ? d.Sections[section].SectionName : "MISSING";
        e.KeyName = keys[next(7)];
        e.ElementKind = uint8_t(next(2));
        d.Masks.push_back(e);
      }
    };
    TacSkinData walked(96), resolved(96);
    build(walked);
    build(resolved);
    walkEach(walked);
    skin::ResolveSectionElements(resolved);
    ASSERT_EQ(resolved.Masks.size(), walked.Masks.size()) << "round " << round;
    for (size_t i = 0; i < walked.Sections.size(); ++i) {
      const skin::TsGeneralData &a = walked.Sections[i], &b = resolved.Sections[i];
      SCOPED_TRACE("round " + std::to_string(round) + ", section " + std::to_string(i));
      EXPECT_EQ(b.BorderIndex, a.BorderIndex);
      EXPECT_EQ(b.CornerImages, a.CornerImages);
      EXPECT_EQ(b.OuterIndex, a.OuterIndex);
      for (size_t st = 0; st < 3; ++st) EXPECT_EQ(b.StateParams[st].TextureIndex, a.StateParams[st].TextureIndex);
    }
  }
}

TEST(SkinData, SkinWideMetricsAtEachStep) {
  struct { int ppi; int border, title, shadowSize, shadowBlur, combo; } cases[] = {
      {96, 4, 24, 16, -1, 1},   // as written; an absent blur stays -1 at step 0
      {120, 5, 30, 20, -1, 1},  // "*125" variants where written, else the plain value scaled
      {144, 6, 36, 24, -1, 2},  // a combo margin of 1 becomes 2 above 143 PPI
  };
  for (const auto& t : cases) {
    auto s = Load("Korvan Test", t.ppi);
    const TacSkinData& d = *s->data;
    EXPECT_EQ(d.BorderWidth, t.border) << t.ppi;
    EXPECT_EQ(d.TitleHeight, t.title) << t.ppi;
    EXPECT_EQ(d.MaxTitleHeight, t.title) << t.ppi;
    EXPECT_EQ(d.WndShadowSize, t.shadowSize) << t.ppi;
    EXPECT_EQ(d.Shadow1Blur, t.shadowBlur) << t.ppi;
    EXPECT_EQ(d.ComboMrg, t.combo) << t.ppi;
    EXPECT_EQ(d.WndShadowRadius, skin::ScaleByPPI(17, t.ppi)) << t.ppi;
    EXPECT_EQ(d.WndShadowColorActive, 0x99000000u);
    EXPECT_EQ(d.OuterEffects[1].ColorT, 0x00FF00FFu);
    EXPECT_EQ(d.OuterEffects[1].OffsetB, skin::ScaleByPPI(5, t.ppi));
    EXPECT_EQ(d.OuterEffects[0].Opacity, 200);
    EXPECT_EQ(d.OuterEffects[0].ColorL, 0xFFFFFFu);
  }
}

// The manager's custom PPI below 96 shrinks what the skin writes for its smallest step;
// 96 and above take the values as written.
TEST(SkinData, ACustomPPIBelow96ShrinksTheWrittenMetrics) {
  auto s = Load("Korvan Test", 96);
  struct { int ppi, border, title; } cases[] = {{72, 3, 18}, {48, 2, 12}, {96, 4, 24}};
  for (const auto& t : cases) {
    s->source.CustomPPI = t.ppi;
    TacSkinData d(t.ppi);
    skin::LoadSkinData(d, s->source);
    EXPECT_EQ(d.BorderWidth, t.border) << t.ppi;
    EXPECT_EQ(d.TitleHeight, t.title) << t.ppi;
  }
}

TEST(SkinData, GeneratedOuterEffects) {
  auto s = Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  const auto& shadow = d.OuterEffects[1];  // defaults: radius 9, blur 5, offsets 3, 3, 2, 5
  ASSERT_GE(shadow.EffectMask, 0);
  const auto& m = d.Masks[size_t(shadow.EffectMask)];
  ASSERT_NE(m.Image, nullptr);
  EXPECT_EQ(m.Image->Width(), 25);   // 2 x 9 + 3 + 3 + 1
  EXPECT_EQ(m.Image->Height(), 52);  // twice 2 x 9 + 2 + 5 + 1
  EXPECT_EQ(m.SrcRect, (skin::TacRect{0, 0, 25, 52}));  // the whole picture, as wide as its widths need
  EXPECT_EQ(shadow.WidthL, 12);
  EXPECT_EQ(shadow.WidthR, 12);
  EXPECT_EQ(shadow.WidthT, 11);
  EXPECT_EQ(shadow.WidthB, 14);
  EXPECT_EQ(m.BorderBottom, 14);
  EXPECT_EQ(m.Image->At(1, 1), 0xFF000000u);  // one colour: the shadow's, opaque
  EXPECT_EQ(m.KeyName, "SH_MASK");
  const auto& outline = d.OuterEffects[0];
  ASSERT_GE(outline.EffectMask, 0);
  EXPECT_NE(outline.EffectMask, shadow.EffectMask);
  int calc = 0;
  for (const auto& b : d.SharedImages) calc += b.FileName == "OuterCalc";
  EXPECT_EQ(calc, 2);
}

TEST(SkinData, StandardSectionsAndElementRecords) {
  auto s = Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  auto std_ = [&](int entry) { return d.StandardSections[size_t(entry)]; };
  EXPECT_EQ(d.GlobalInfoIndex, 0);
  EXPECT_EQ(std_(9), skin::GetSkinIndex(d, "BUTTON"));
  EXPECT_EQ(std_(11), -1);  // BUTTON_HUGE
  // Missing entries point at their fallback; a copy under the missing name is added.
  struct { int entry; const char* fallback; } fallbacks[] = {
      {39, "TOOLBAR"}, {40, "FORMTITLE"}, {41, "SPEEDBUTTON"}, {44, "TOOLBUTTON"}, {46, "TABTOP"},
      {47, "BUTTON"},  {48, "BUTTON"},    {50, "BUTTON"},      {51, "PANEL_LOW"}, {52, "PANEL_LOW"}};
  for (const auto& f : fallbacks) {
    EXPECT_EQ(std_(f.entry), skin::GetSkinIndex(d, f.fallback)) << f.entry;
    const int32_t copy = skin::GetSkinIndex(d, skin::StandardSectionNames[size_t(f.entry)]);
    ASSERT_GE(copy, 0) << f.entry;
    EXPECT_EQ(d.Sections[size_t(copy)].StateParams[0].Color,
              d.Sections[size_t(skin::GetSkinIndex(d, f.fallback))].StateParams[0].Color);
  }
  for (int self : {42, 43, 45}) {
    EXPECT_EQ(std_(self), -1);
    EXPECT_EQ(skin::GetSkinIndex(d, skin::StandardSectionNames[size_t(self)]), -1);
  }
  // Element records.
  const int32_t button = skin::GetSkinIndex(d, "BUTTON");
  EXPECT_EQ(d.UpDownElems[0].Section, skin::GetSkinIndex(d, "UPDOWNBTN"));
  EXPECT_EQ(d.UpDownElems[0].FoundName, "UPDOWNBTN");
  EXPECT_EQ(d.UpDownElems[0].BorderMask, skin::GetMaskIndex(d, button, "BORDERSMASK"));
  EXPECT_EQ(d.ScrollBarElems[1].Section, skin::GetSkinIndex(d, "SCROLLBAR1V"));
  EXPECT_EQ(d.ComboBtnElem.Section, skin::GetSkinIndex(d, "COMBOBTN"));
  EXPECT_GE(d.ComboBtnElem.Section, 0);
  EXPECT_EQ(d.ComboBtnElem.FoundName, "COMBOBTN");
  EXPECT_EQ(d.ComboBtnElem.GlyphMask, skin::FindMaskIndex(d, "COMBOBOX", "GLYPHMASK"));
  EXPECT_EQ(d.TrackBarElems[0].SliderMask, skin::FindMaskIndex(d, "TRACKBAR", "SLIDERMASK"));
  EXPECT_EQ(d.TrackBarElems[1].TickMask, skin::FindMaskIndex(d, "TRACKBAR", "TICKHORZ"));
  EXPECT_EQ(d.TrackBarElems[0].TickMask, -1);
  EXPECT_EQ(d.CheckImages[1], skin::FindMaskIndex(d, "GLOBALINFO", "BOXCHECKED"));
  EXPECT_EQ(d.CheckImages[0], -1);
  // Title buttons: the lone close button and the small icons fall back on the big ones,
  // the restore glyph on the maximize glyph.
  const int32_t close = skin::FindMaskIndex(d, "GLOBALINFO", "BICONCLOSE");
  ASSERT_GE(close, 0);
  EXPECT_EQ(d.TitleBtnImages[1], close);
  EXPECT_EQ(d.TitleBtnImages[0], close);
  EXPECT_EQ(d.TitleBtnImages[6], close);
  EXPECT_EQ(skin::FindMaskIndex(d, "GLOBALINFO", "BICONNORM"), -1);
  EXPECT_EQ(d.TitleBtnImages[4], d.TitleBtnImages[2]);
  EXPECT_EQ(d.TitleBtnImages[9], d.TitleBtnImages[2]);
  EXPECT_EQ(d.TitleBtnImages[12], -1);
  ASSERT_EQ(d.TitleBtnGlows[1].size(), 1u);
  EXPECT_EQ(d.TitleBtnGlows[1][0], skin::FindMaskIndex(d, "GLOBALINFO", "BICONCLOSEGLOW0"));
  EXPECT_EQ(d.TitleBtnGlows[0], d.TitleBtnGlows[1]);
  EXPECT_EQ(d.TitleBtnGlowMargins[1], 3);
  EXPECT_EQ(d.TitleBtnGlowMargins[0], 3);
}

TEST(SkinData, FallbackWithoutItsSectionAddsAnEmptyOne) {
  skin::TacSkinSource source;
  source.Options = skin::TacOptionsText("[GLOBALINFO]\r\nVERSION=12\r\n[PANEL]\r\nCOLOR=5\r\n");
  TacSkinData d(96);
  skin::LoadSkinData(d, source);
  EXPECT_EQ(d.StandardSections[39], -1);  // MENUCAPTION without TOOLBAR
  const int32_t added = skin::GetSkinIndex(d, "MENUCAPTION");
  ASSERT_GE(added, 0);
  EXPECT_EQ(d.Sections[size_t(added)].States, -1);
  EXPECT_EQ(d.Sections[size_t(added)].StateParams[2].Color, 0xFFFFFFFFu);
  EXPECT_EQ(d.Sections[size_t(added)].StateParams[0].Transparency, -1);
  EXPECT_EQ(d.StandardSections[48], -1);  // COLHEADERA follows the unresolved COLHEADER
}

TEST(SkinData, CommonSectionsAddWhatTheSkinLacks) {
  auto s = std::make_unique<LoadedSkin>();
  s->source.Options = skin::TacOptionsText(ReadText(std::string(KORVAN_TEST_SKIN) + "/Korvan Test/Options.dat"));
  s->source.CommonSections =
      "[BUTTON]\r\nCOLOR=1\r\n"
      "[MYBTN]\r\nPARENTCLASS=button\r\nHOTCOLOR=65280\r\nGIVEOWNFONT=true\r\n"
      "[NEWPANEL]\r\nSTATES=1\r\nCOLOR=-5\r\nFONTCOLOR=$FF\r\nBORDERSMASK=x\r\nGLOW=7\r\n";
  TacSkinData d(96);
  skin::LoadSkinData(d, s->source);
  EXPECT_EQ(Section(d, "BUTTON").StateParams[0].Color, 14540253u);  // a section of the skin stays
  const auto& mine = Section(d, "MYBTN");  // defaults from BUTTON, found without case
  EXPECT_EQ(mine.ParentClass, "BUTTON");
  EXPECT_EQ(mine.StateParams[0].Color, 14540253u);
  EXPECT_EQ(mine.StateParams[1].Color, 65280u);
  EXPECT_EQ(mine.StateParams[2].Color, 65280u);  // no third state: a copy of the hot one
  EXPECT_EQ(mine.StateParams[1].FontColor, 8388608u);
  EXPECT_EQ(mine.States, 3);
  EXPECT_EQ(mine.Glow, 255);
  EXPECT_TRUE(mine.GiveOwnFont);
  const auto& fresh = Section(d, "NEWPANEL");  // no parent: a fresh section's values
  EXPECT_EQ(fresh.States, 1);
  EXPECT_EQ(fresh.StateParams[0].Color, 0xFFFFFFu);  // a negative value counts as absent
  EXPECT_EQ(fresh.StateParams[2].FontColor, 0xFFu);
  EXPECT_EQ(fresh.Glow, 7);
  EXPECT_EQ(fresh.BorderIndex, -2);
  EXPECT_EQ(fresh.FrameKind, -2);
}

// A common section's value naming a bitmap file is an element of that section: read from
// the skin folder (or the path as written when it has a drive), found up the section's chain
// like the skin's own elements, and under the skin's own section when the name exists.
TEST(SkinData, CommonSectionsBringTheirPictures) {
  auto s = std::make_unique<LoadedSkin>();
  s->source.Options = skin::TacOptionsText(ReadText(std::string(KORVAN_TEST_SKIN) + "/Korvan Test/Options.dat"));
  s->source.SkinFolder = "D:\\skins\\Kalvari\\";
  std::vector<std::string> asked;
  s->source.LoadFilePicture = [&](const std::string& path) -> std::unique_ptr<TBitmap32> {
    asked.push_back(path);
    if (path.find("missing") != std::string::npos) return nullptr;
    return std::make_unique<TBitmap32>(path.find("wide") != std::string::npos ? 41 : 21, 11);
  };
  s->source.CommonSections =
      "[GlobalInfo]\r\nLOGO=logo.bmp\r\n"
      "[PANELSAKU]\r\nBordersMask=frame.bmp\r\nPATTERN=E:\\pics\\wide.Bmp\r\nGLOW=3\r\n"
      "[ANAKSAKU]\r\nPARENTCLASS=PanelSaku\r\nHOTPATTERN=missing.bmp\r\n"
      "[EDIT]\r\nIMGTOPLEFT=corner.bmp\r\n"
      "[Kartu]\r\nBORDERSMASK=frame.bmp\r\n";
  TacSkinData d(120);
  skin::LoadSkinData(d, s->source);
  EXPECT_EQ(asked, (std::vector<std::string>{"D:\\skins\\Kalvari\\frame.bmp", "E:\\pics\\wide.Bmp",
                                             "D:\\skins\\Kalvari\\missing.bmp", "D:\\skins\\Kalvari\\corner.bmp"}))
      << "a file named twice is read once";
  const int32_t panel = skin::GetSkinIndex(d, "PANELSAKU");
  ASSERT_GE(panel, 0);
  const auto& frame = Element(d, "PANELSAKU", "BORDERSMASK");
  ASSERT_NE(frame.Image, nullptr);
  EXPECT_EQ(frame.SrcRect, (skin::TacRect{0, 0, 21, 11}));
  EXPECT_EQ(frame.Image->Width(), 21);  // taken as drawn, not rescaled to 120 PPI
  EXPECT_EQ(frame.FrameCount, 1);
  EXPECT_EQ(frame.FrameWidth, 21);
  EXPECT_EQ(frame.FrameHeight, 11);
  // No notation gives the file's picture borders: it has none.
  EXPECT_EQ((skin::TacRect{frame.BorderLeft, frame.BorderTop, frame.BorderRight, frame.BorderBottom}),
            (skin::TacRect{0, 0, 0, 0}));
  EXPECT_EQ(d.Sections[size_t(panel)].BorderIndex, skin::FindMaskIndex(d, "PANELSAKU", "BORDERSMASK"));
  EXPECT_EQ(Element(d, "PANELSAKU", "PATTERN").FrameWidth, 41);
  // The child finds its parent's frame; its missing picture makes no element.
  EXPECT_EQ(skin::GetMaskIndex(d, skin::GetSkinIndex(d, "ANAKSAKU"), "BORDERSMASK"),
            skin::FindMaskIndex(d, "PANELSAKU", "BORDERSMASK"));
  EXPECT_LT(skin::FindMaskIndex(d, "ANAKSAKU", "HOTPATTERN"), 0);
  EXPECT_LT(skin::FindMaskIndex(d, "GLOBALINFO", "LOGO"), 0);
  // A section of the skin gets a picture it lacks.
  const int32_t edit = skin::GetSkinIndex(d, "EDIT");
  EXPECT_EQ(d.Sections[size_t(edit)].CornerImages[0], skin::FindMaskIndex(d, "EDIT", "IMGTOPLEFT"));
  EXPECT_GE(d.Sections[size_t(edit)].CornerImages[0], 0);
  // A section named in any case owns the picture its text names.
  const int32_t card = skin::GetSkinIndex(d, "Kartu");
  ASSERT_GE(card, 0);
  EXPECT_EQ(d.Sections[size_t(card)].BorderIndex, skin::FindMaskIndex(d, "KARTU", "BORDERSMASK"));
  EXPECT_GE(d.Sections[size_t(card)].BorderIndex, 0);
  EXPECT_EQ(d.Masks[size_t(d.Sections[size_t(card)].BorderIndex)].Image, frame.Image);
}

// A picture file rescaled for another PPI: a frame's picture keeps only opaque pixels and key
// pixels, while textures and glyph kinds keep their soft edges.
// Elements cut from one picture file at different places: each takes its own part, as
// drawn and rescaled; an element naming the same place as another takes the same part.
TEST(SkinData, ElementsOfOneSheetTakeTheirOwnParts) {
  constexpr skin::TPixel red = 0xFFFF0000u, blue = 0xFF0000FFu;
  // "&", the place (left, top, right, bottom), borders of 3, one frame, no mask, kind 0.
  auto value = [](const char* place) { return std::string("&") + place + "000300030003000310000000000SHEET.BMP"; };
  const std::string text = "[GLOBALINFO]\r\n[PANEL]\r\nLEFTPART=" + value("0000000000160016") +
                           "\r\nRIGHTPART=" + value("0016000000320016") + "\r\nLEFTAGAIN=" +
                           value("0000000000160016") + "\r\n";
  for (int ppi : {96, 120, 144}) {
    SCOPED_TRACE(ppi);
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText(text);
    int loads = 0;
    source.LoadPicture = [&](const std::string&) {
      ++loads;
      auto p = std::make_unique<TBitmap32>(32, 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) p->At(x, y) = x < 16 ? red : blue;
      return p;
    };
    TacSkinData d(ppi);
    skin::LoadSkinData(d, source);
    for (const auto& [key, colour] : {std::pair{"LEFTPART", red}, {"RIGHTPART", blue}, {"LEFTAGAIN", red}}) {
      SCOPED_TRACE(key);
      const auto& e = Element(d, "PANEL", key);
      ASSERT_NE(e.Image, nullptr);
      EXPECT_EQ(e.FrameWidth, skin::ScaleByPPI(16, ppi));
      EXPECT_EQ(skin::RectWidth(e.SrcRect), skin::ScaleByPPI(16, ppi));
      // Resampled pixels may round a step off their colour; the other part's are far off.
      int wrong = 0;
      for (int y = e.SrcRect.Top; y < e.SrcRect.Bottom; ++y)
        for (int x = e.SrcRect.Left; x < e.SrcRect.Right; ++x) {
          const skin::TPixel p = e.Image->At(x, y);
          wrong += std::abs(int(skin::ChR(p)) - int(skin::ChR(colour))) > 8 ||
                   std::abs(int(skin::ChB(p)) - int(skin::ChB(colour))) > 8;
        }
      EXPECT_EQ(wrong, 0) << "pixels of the other part";
    }
    EXPECT_EQ(Element(d, "PANEL", "LEFTAGAIN").Image, Element(d, "PANEL", "LEFTPART").Image);
    EXPECT_EQ(loads, 2) << "one reading for each place";
  }
}

TEST(SkinData, RescaledFilePicturesKeepSoftEdgesByKind) {
  struct { int kind; bool soft; } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, true}};
  for (const auto& t : cases) {
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText("[GLOBALINFO]\r\n[PANEL]\r\nGLYPHMASK=!SOFT.BMP!1!0!" +
                                          std::to_string(t.kind) + "!0004!0004!0004!0004!00\r\n");
    source.LoadPicture = [](const std::string&) {
      auto p = std::make_unique<TBitmap32>(24, 24);
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) p->At(x, y) = (x < 12 ? 0xFF000000u : 0x80000000u) | 0x336699u;
      return p;
    };
    TacSkinData d(144);
    skin::LoadSkinData(d, source);
    const auto& e = Element(d, "PANEL", "GLYPHMASK");
    ASSERT_NE(e.Image, nullptr) << t.kind;
    bool soft = false;
    for (int y = 0; y < e.Image->Height(); ++y)
      for (int x = 0; x < e.Image->Width(); ++x) {
        const auto a = skin::ChA(e.Image->At(x, y));
        soft |= a > 0 && a < 255;
      }
    EXPECT_EQ(soft, t.soft) << "kind " << t.kind;
  }
}

// An outer effect drawn by the skin: the step's own picture is taken as written, the plain
// key's picture (drawn for 96 PPI) is rescaled with its borders at a higher step.
TEST(SkinData, OuterEffectPicturesAtEachStep) {
  TBitmap32 master(48, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) master.At(x, y) = 0xFF000000u | uint32_t(x * 5) << 8;
  const std::string plain = "&0000000000240024000600060006000610000000000";
  const std::string at150 = "&0000000000360036000900090009000910000000000";
  struct { int ppi; bool own150; int width, border; bool rescaled; } cases[] = {
      {96, false, 24, 6, false}, {144, false, 36, 9, true}, {144, true, 36, 9, false}, {120, false, 30, 8, true}};
  for (const auto& t : cases) {
    skin::TacSkinSource source;
    source.Master = &master;
    source.Options = skin::TacOptionsText("[GLOBALINFO]\r\nSH_SOURCE=1\r\nSH_MASK=" + plain + "\r\n" +
                                          (t.own150 ? "SH_MASK*150=" + at150 + "\r\n" : std::string()));
    TacSkinData d(t.ppi);
    skin::LoadSkinData(d, source);
    const int32_t index = d.OuterEffects[1].EffectMask;
    ASSERT_GE(index, 0) << t.ppi;
    const auto& m = d.Masks[size_t(index)];
    EXPECT_EQ(m.FrameWidth, t.width) << t.ppi << (t.own150 ? " own" : "");
    EXPECT_EQ(m.BorderLeft, t.border) << t.ppi;
    EXPECT_EQ(m.BorderBottom, t.border) << t.ppi;
    EXPECT_EQ(m.Image != nullptr, t.rescaled) << t.ppi << (t.own150 ? " own" : "");
  }
}

TEST(SkinData, OuterModeWithoutImageGetsAGeneratedElement) {
  auto s = Load("Korvan Test", 96);
  const TacSkinData& d = *s->data;
  const auto& glow = Section(d, "GLOWPANEL");  // mode 3, colour 255, offsets 4 left and right
  ASSERT_GE(glow.OuterIndex, 0);
  const auto& e = d.Masks[size_t(glow.OuterIndex)];
  ASSERT_NE(e.Image, nullptr);
  // radius 4, blur 6, extra width 8: (2 x 4 + 8 + 1) wide, (2 x 4 + 1) high, twice for the mask
  EXPECT_EQ(e.Image->Width(), 17);
  EXPECT_EQ(e.Image->Height(), 18);
  EXPECT_EQ(e.FrameHeight, 9);
  EXPECT_EQ(e.BorderLeft, 8);
  EXPECT_EQ(e.BorderRight, 8);
  EXPECT_EQ(e.BorderTop, 4);
  EXPECT_EQ(e.MaskBlocks, 1);
  EXPECT_EQ(e.Image->At(8, 4), skin::MakePixel(0, 0, 0xFF, 255));  // the colour block: the outer colour (red)
  bool found = false;
  for (const auto& b : d.SharedImages) found = found || (b.FileName == "Outer" + std::to_string(glow.OuterIndex) &&
                                                          b.Bitmap.get() == e.Image);
  EXPECT_TRUE(found);
  EXPECT_EQ(Section(d, "BUTTON").OuterIndex, -1);  // mode 2 without an outer image: none
}

TEST(SkinData, ElementMaskOfFourColours) {
  TBitmap32 b(11, 11);
  skin::DrawElementMask(b, skin::TacRect{0, 0, 11, 11}, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF);
  EXPECT_EQ(b.At(5, 0), skin::MakePixel(0x00, 0xFF, 0xFF, 255));   // top half: c3
  EXPECT_EQ(b.At(5, 10), skin::MakePixel(0x00, 0xFF, 0x00, 255));  // bottom half: c1
  EXPECT_EQ(b.At(0, 5), skin::MakePixel(0x00, 0x00, 0xFF, 255));   // left triangle: a
  EXPECT_EQ(b.At(10, 5), skin::MakePixel(0xFF, 0x00, 0x00, 255));  // right triangle: c2
  EXPECT_EQ(b.At(0, 0), skin::MakePixel(0x00, 0xFF, 0xFF, 255));   // the corner row lies outside both
  skin::DrawElementMask(b, skin::TacRect{0, 0, 11, 11}, 0x123456, 0, 0, 0xFF00FF);
  EXPECT_EQ(b.At(0, 5), skin::MakePixel(0x12, 0x34, 0x56, 255));
}

TEST(SkinData, FormShadowFromWindowShadowsOrTheExtendedBorder) {
  auto plain = Load("Korvan Test", 96);  // no extended borders: nothing
  EXPECT_EQ(plain->data->FormShadowActive, nullptr);
  EXPECT_EQ(plain->data->FormShadowMargins, (skin::TacRect{}));

  auto s = std::make_unique<LoadedSkin>();
  s->source.Options = skin::TacOptionsText(ReadText(std::string(KORVAN_TEST_SKIN) + "/Korvan Test/Options.dat"));
  s->source.ExtendedBorders = true;
  TacSkinData d(96);
  skin::LoadSkinData(d, s->source);
  ASSERT_NE(d.FormShadowActive, nullptr);
  // Radius 17, offset 2, shadow size 16: (2 x 17 + 32 + 1) x (2 x 17 + 32 + 2 + 1).
  EXPECT_EQ(d.FormShadowActive->Width(), 67);
  EXPECT_EQ(d.FormShadowActive->Height(), 69);
  EXPECT_EQ(d.FormShadowMargins, (skin::TacRect{16, 14, 16, 18}));
  EXPECT_EQ(&d.GetActiveShadowBmp(), d.ActiveShadow.get());  // made once

  // An extended-border element of two frames in the master bitmap: frame 1 inactive, 2 active.
  TBitmap32 master(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) master.At(x, y) = x < 20 ? 0xFF111111u : 0xFF222222u;
  skin::TacSkinSource ext;
  TacSkinData e(96);
  LoadExtended(e, ext, master, "FORMOFFSET=2\r\nEXBORDER=&0000000000400020000600060006000620000000000");
  ASSERT_GE(e.ExtBorderImage, 0);
  EXPECT_EQ(e.FormShadowMargins, (skin::TacRect{4, 4, 4, 4}));
  ASSERT_NE(e.FormShadowInactive, nullptr);
  EXPECT_EQ(e.FormShadowInactive->Width(), 20);
  EXPECT_EQ(e.FormShadowInactive->At(5, 5), 0xFF111111u);
  EXPECT_EQ(e.FormShadowActive->At(5, 5), 0xFF222222u);
}

TEST(SkinData, HugeShadowMetricsStayWithinRange) {
  // Scaled at 144 PPI, -2000000000 would leave 32 bits and come back as a large positive
  // offset, a shadow picture of hundreds of gigabytes; held to 256 pixels, and the margins
  // with them.
  skin::TacSkinSource source;
  source.Options = skin::TacOptionsText("[GLOBALINFO]\r\nWSHOFFS=-2000000000\r\nWSHSIZE=2000000000\r\n");
  source.ExtendedBorders = true;
  TacSkinData d(144);
  skin::LoadSkinData(d, source);
  EXPECT_EQ(d.WndShadowOffset, -256);
  EXPECT_EQ(d.WndShadowSize, 256);
  ASSERT_NE(d.FormShadowActive, nullptr);
  EXPECT_EQ(d.FormShadowActive->Width(), 0);  // a negative offset: no shadow picture
  EXPECT_EQ(d.FormShadowMargins, (skin::TacRect{256, 512, 256, 0}));

  // Huge but positive: the picture of the largest shadow, its margins the size.
  source.Options = skin::TacOptionsText("[GLOBALINFO]\r\nWSHRAD=2000000000\r\nWSHOFFS=2000000000\r\nWSHSIZE=2000000000\r\n");
  TacSkinData big(96);
  skin::LoadSkinData(big, source);
  ASSERT_NE(big.FormShadowActive, nullptr);
  EXPECT_EQ(big.FormShadowActive->Width(), 2 * 256 + 2 * 256 + 1);
  EXPECT_EQ(big.FormShadowActive->Height(), 2 * 256 + 2 * 256 + 256 + 1);
  EXPECT_EQ(big.FormShadowMargins, (skin::TacRect{256, 0, 256, 512}));
}

// Which elements have transparent corners: a key pixel counts only inside a corner of its
// own frame, however wide the borders are written, and a skin of large frames with borders
// of 9999 over a 4000 x 3000 master is looked at in a moment (each corner used to be
// scanned across the whole master, for every frame of every element).
TEST(SkinData, CornerTransparencyLooksInsideEachFrameOnly) {
  TBitmap32 master(4000, 3000);
  for (int y = 0; y < 3000; ++y)
    for (int x = 0; x < 4000; ++x) master.At(x, y) = 0xFF336699u;
  const skin::TPixel key = 0x00FF00FFu;
  master.At(100, 100) = key;    // beside the small elements, inside the large ones' frames
  master.At(3999, 2999) = key;  // the master's last pixel
  master.At(15, 12) = key;      // the middle of the small element below
  const auto value = [](int l, int t, int r, int b, const char* borders, int frames) {
    char v[64];
    std::snprintf(v, sizeof v, "&%04d%04d%04d%04d%s%d0000000000", l, t, r, b, borders, frames);
    return std::string(v);
  };
  struct Case {
    const char* Name;
    std::string Value;
    int Flags;
  } cases[] = {
      {"small, borders 9999", value(40, 40, 60, 60, "9999999999999999", 1), 0},
      {"small, borders 9999, key in its frame", value(10, 10, 20, 20, "9999999999999999", 1), 1},
      {"small, borders 2", value(10, 10, 20, 20, "0002000200020002", 1), 0},
      {"small, key in its corner", value(14, 11, 30, 30, "0002000200020002", 1), 1},
      {"whole master, 9 frames, borders 9999", value(0, 0, 4000, 3000, "9999999999999999", 9), 1},
      {"whole master less its last pixel", value(0, 0, 3999, 2999, "0099009900990099", 1), 1},
      {"right part, 9 frames, borders 9999", value(200, 0, 3800, 3000, "9999999999999999", 9), 0},
  };
  skin::TacSkinSource source;
  std::string text = "[GLOBALINFO]\r\n";
  for (size_t i = 0; i < std::size(cases); ++i)
    for (int copy = 0; copy < 4; ++copy)
      text += "[S" + std::to_string(i) + "_" + std::to_string(copy) + "]\r\nBORDERSMASK=" + cases[i].Value + "\r\n";
  source.Options = skin::TacOptionsText(text);
  source.Master = &master;
  TacSkinData d(96);
  skin::LoadSkinData(d, source);
  for (size_t i = 0; i < std::size(cases); ++i)
    for (int copy = 0; copy < 4; ++copy) {
      const std::string section = "S" + std::to_string(i) + "_" + std::to_string(copy);
      EXPECT_EQ(Element(d, section.c_str(), "BORDERSMASK").CornerFlags, cases[i].Flags) << cases[i].Name;
    }
  // An element with a picture of its own is looked at the same way.
  skin::TsMaskData own;
  own.Image = &master;
  own.SrcRect = skin::TacRect{40, 40, 60, 60};
  own.BorderLeft = own.BorderTop = own.BorderRight = own.BorderBottom = 9999;
  EXPECT_EQ(skin::GetCornerTransparency(own, nullptr), 0);
  own.SrcRect = skin::TacRect{14, 11, 30, 30};
  EXPECT_EQ(skin::GetCornerTransparency(own, nullptr), 1);
}

// One skin holds at most 2^29 pixels of pictures over all its scale steps. A skin of many
// large master regions is refused before any of them is rescaled (a 1 KB skin of sixteen
// regions as large as its 4000 x 3000 master took seconds and gigabytes per step), a decoded
// picture past the total is refused, and the steps of one skin count together.
TEST(SkinData, PicturesOfOneSkinStayWithinItsPixelTotal) {
  const auto region = [](int left, int right, int bottom) {
    char v[64];
    std::snprintf(v, sizeof v, "&%04d0000%04d%04d000500050005000510000000000", left, right, bottom);
    return std::string(v);
  };
  const auto fill = [](TBitmap32& b) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.At(x, y) = 0xFF336699u;
  };
  TBitmap32 master(4000, 3000);
  fill(master);
  {
    std::string text = "[GLOBALINFO]\r\n";
    for (int i = 0; i < 16; ++i) text += "[S" + std::to_string(i) + "]\r\nBORDERSMASK=" + region(i, 4000, 3000) + "\r\n";
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText(text);
    source.Master = &master;
    TacSkinData at96(96);
    skin::LoadSkinData(at96, source);  // drawn as written: nothing to rescale
    EXPECT_EQ(Element(at96, "S3", "BORDERSMASK").Image, nullptr);
    TacSkinData at192(192);
    try {
      skin::LoadSkinData(at192, source);
      ADD_FAILURE() << "sixteen rescaled copies of the whole master were made";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), skin::SSkinTooManyPixels);
    }
    EXPECT_TRUE(at192.SharedImages.empty());
    EXPECT_LE(source.Pixels->Spent, skin::kSkinMaxPixels);
  }
  {
    // A picture decoded when the skin has nearly all it may hold.
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText("[GLOBALINFO]\r\n[PANEL]\r\nGLYPHMASK=!BIG.BMP!1!0!2!0001!0001!0001!0001!00\r\n");
    source.LoadPicture = [](const std::string&) { return std::make_unique<TBitmap32>(20, 20); };
    source.Pixels->Spent = skin::kSkinMaxPixels - 399;
    TacSkinData d(96);
    EXPECT_THROW(skin::LoadSkinData(d, source), rtl::Exception);
    source.Pixels->Spent = skin::kSkinMaxPixels - 400;
    TacSkinData fits(96);
    skin::LoadSkinData(fits, source);
    EXPECT_EQ(source.Pixels->Spent, skin::kSkinMaxPixels);
  }
  {
    // The steps of one skin share its count: a master of 400 x 300, kept once, and a region
    // of all of it fit a total of a million pixels at 96, 120 and 144 PPI, not once 192 PPI
    // is added.
    TBitmap32 small(400, 300);
    fill(small);
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText("[GLOBALINFO]\r\n[PANEL]\r\nBORDERSMASK=" + region(0, 400, 300) + "\r\n");
    source.Master = &small;
    source.Pixels->Limit = 1000000;
    std::vector<std::unique_ptr<TacSkinData>> steps;
    for (int ppi : {96, 120, 144}) {
      steps.push_back(std::make_unique<TacSkinData>(ppi));
      skin::LoadSkinData(*steps.back(), source);
    }
    EXPECT_EQ(source.Pixels->Spent, 120000u + 500u * 375 + 600u * 450);
    TacSkinData at192(192);
    EXPECT_THROW(skin::LoadSkinData(at192, source), rtl::Exception);
  }
}

// The count holds what the steps keep: the master once, however many steps read it; a
// picture file as decoded where a step draws it as it is, and only its rescaled copy where a
// step rescales it; the form-shadow copies, no larger than the picture they are cut from.
// It used to count the master and every decoded picture once per step, so that a large real
// skin (28 M pixels of its own) counted 168 M pixels at 96 + 192 PPI and was refused.
TEST(SkinData, TheCountHoldsWhatTheStepsKeep) {
  TBitmap32 master(400, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) master.At(x, y) = 0xFF336699u;
  skin::TacSkinSource source;
  // A region of all the master, and a 100 x 80 picture file, both with borders of 5.
  source.Options = skin::TacOptionsText(
      "[GLOBALINFO]\r\n[PANEL]\r\nBORDERSMASK=&0000000004000300000500050005000510000000000\r\n"
      "GLYPHMASK=&0000000000000000000500050005000510000000000PIC.BMP\r\n");
  source.Master = &master;
  int reads = 0;
  source.LoadPicture = [&](const std::string&) {
    ++reads;
    auto p = std::make_unique<TBitmap32>(100, 80);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) p->At(x, y) = 0xFF996633u;
    return p;
  };
  std::vector<std::unique_ptr<TacSkinData>> steps;
  uint64_t kept = 400 * 300;
  for (int ppi : {96, 120, 144, 192}) {
    SCOPED_TRACE(ppi);
    steps.push_back(std::make_unique<TacSkinData>(ppi));
    skin::LoadSkinData(*steps.back(), source);
    const auto& glyph = Element(*steps.back(), "PANEL", "GLYPHMASK");
    ASSERT_NE(glyph.Image, nullptr);
    EXPECT_EQ(glyph.Image->Width(), 100 * ppi / 96);
    if (ppi != 96) kept += uint64_t(400 * ppi / 96) * uint64_t(300 * ppi / 96);
    kept += uint64_t(100 * ppi / 96) * uint64_t(80 * ppi / 96);
    EXPECT_EQ(source.Pixels->Spent, kept);
  }
  EXPECT_EQ(reads, 4);

  // A later step reads a fresh master and holds it beside the kept one while it loads: two
  // masters at once, counted at the peak and given back after, even by a refused load.
  for (const uint64_t limit : {2u * 400 * 300 - 1, 2u * 400 * 300}) {
    SCOPED_TRACE(limit);
    skin::TacSkinSource bare;
    bare.Options = skin::TacOptionsText("[GLOBALINFO]\r\n");
    bare.Master = &master;
    bare.Pixels->Limit = limit;
    TacSkinData at96(96), at144(144);
    skin::LoadSkinData(at96, bare);
    if (limit < 2u * 400 * 300)
      EXPECT_THROW(skin::LoadSkinData(at144, bare), rtl::Exception);
    else
      skin::LoadSkinData(at144, bare);
    EXPECT_EQ(bare.Pixels->Spent, 400u * 300);
    EXPECT_EQ(bare.Pixels->Peak, limit < 2u * 400 * 300 ? 400u * 300 : 2u * 400 * 300);
  }

  // The form shadow's two copies, cut from the master however large the element's frames
  // are written (here 4000 x 3000 of a 40 x 20 master: 12 M pixels a copy), counted while
  // they are kept.
  TBitmap32 small(40, 20);
  skin::TacSkinSource ext;
  TacSkinData d(96);
  LoadExtended(d, ext, small, "EXBORDER=&0000000040003000000600060006000610000000000");
  ASSERT_NE(d.FormShadowActive, nullptr);
  for (const auto* copy : {d.FormShadowActive.get(), d.FormShadowInactive.get()}) {
    EXPECT_EQ(copy->Width(), 40);
    EXPECT_EQ(copy->Height(), 20);
  }
  EXPECT_EQ(ext.Pixels->Spent, 3u * 40 * 20);
  skin::PrepareFormShadow(d, ext);  // made again: the old copies go from the count
  EXPECT_EQ(ext.Pixels->Spent, 3u * 40 * 20);
  ext.ExtendedBorders = false;
  skin::PrepareFormShadow(d, ext);
  EXPECT_EQ(ext.Pixels->Spent, 40u * 20);
}

// Many elements on one picture cost little each: the corners of a picture that several
// elements share are looked up in its key-pixel table, made once and counted while the load
// keeps it (two thousand elements on one opaque 8192 x 8192 picture took 53 s a step, each
// scanning all of it), and a shared picture is found through an index (80,000 elements at
// different places of one picture took 17.5 s a step, each searching the list).
TEST(SkinData, ManyElementsOnOnePictureCostLittleEach) {
  const skin::TPixel key = 0x00FF00FFu;
  const auto opaque = [&](int w, int h) {
    auto p = std::make_unique<TBitmap32>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p->At(x, y) = 0xFF336699u;
    p->At(w - 1, h - 1) = key;  // found only when a corner is looked at to its end
    return p;
  };
  // Each element has all of the picture as its frame and borders of 9999: every corner
  // covers the whole picture.
  constexpr int kElements = 200;
  auto sections = [&](const char* file) {
    std::string text = "[GLOBALINFO]\r\n";
    for (int i = 0; i < kElements; ++i)
      text += "[S" + std::to_string(i) + "]\r\nBORDERSMASK=&0000000010000500" + std::string("9999999999999999") +
              "10000000000" + file + "\r\n";
    return text;
  };
  const std::unique_ptr<TBitmap32> master = opaque(1000, 500);
  struct Case {
    const char* Name;
    const char* File;  // empty: the master's region
  } cases[] = {{"a picture file", "BIG.BMP"}, {"the master", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText(sections(c.File));
    source.Master = master.get();
    source.LoadPicture = [&](const std::string&) { return opaque(1000, 500); };
    TacSkinData d(96);
    skin::LoadSkinData(d, source);
    for (int i = 0; i < kElements; i += 50)
      EXPECT_EQ(Element(d, ("S" + std::to_string(i)).c_str(), "BORDERSMASK").CornerFlags, 1) << i;
    // One scan, then the table: twice the picture, however many elements share it.
    EXPECT_LE(d.LoadWork.CornerPixels, 2u * 1000 * 500);
    // The table (a count for each pixel and one row and column more) was counted.
    EXPECT_GE(source.Pixels->Peak, source.Pixels->Spent + 1001u * 501);
    // A skin whose table does not fit is refused.
    const uint64_t kept = source.Pixels->Spent;
    source.Pixels = std::make_shared<skin::TacPixelTotal>();
    source.Pixels->Limit = kept + 1001u * 501 - 1;
    TacSkinData refused(96);
    EXPECT_THROW(skin::LoadSkinData(refused, source), rtl::Exception);
  }

  // Thousands of places of one 1 x 1 picture: each look-up compares one shared picture.
  std::string text = "[GLOBALINFO]\r\n[PANEL]\r\n";
  constexpr int kPlaces = 5000;
  char place[32];
  for (int i = 0; i < kPlaces; ++i) {
    std::snprintf(place, sizeof place, "%04d%04d%04d%04d", i % 100, i / 100, i % 100 + 1, i / 100 + 1);
    text += "K" + std::to_string(i) + "=&" + place + "000000000000000010000000000DOT.BMP\r\n";
  }
  skin::TacSkinSource source;
  source.Options = skin::TacOptionsText(text);
  source.LoadPicture = [](const std::string&) { return std::make_unique<TBitmap32>(1, 1); };
  TacSkinData d(96);
  skin::LoadSkinData(d, source);
  EXPECT_EQ(std::count_if(d.SharedImages.begin(), d.SharedImages.end(),
                          [](const skin::TacBmpData& b) { return b.FileName == "DOT.BMP"; }),
            kPlaces);
  EXPECT_LE(d.LoadWork.SharedCompared, uint64_t(kPlaces));
  // Found again at its place, and not at a place no element named.
  EXPECT_EQ(skin::FindSharedImage(d, "DOT.BMP", skin::TacRect{7, 3, 8, 4}), 307);
  EXPECT_EQ(skin::FindSharedImage(d, "DOT.BMP", skin::TacRect{7, 3, 9, 4}), -1);
  EXPECT_EQ(skin::FindSharedImage(d, "OTHER.BMP", skin::TacRect{7, 3, 8, 4}), -1);

  // A text of more picture elements than a skin may make is refused before any is made:
  // each line made a record of about 150 bytes, whatever its own length (64 MB of lines,
  // gigabytes a step).
  {
    std::string many = "[GLOBALINFO]\r\n[PANEL]\r\n";
    for (size_t i = 0; i <= skin::kSkinMaxElements; ++i)
      many += "K" + std::to_string(i) + "=&" + std::string(32, '0') + "10000000000\r\n";
    skin::TacSkinSource tooMany;
    tooMany.Options = skin::TacOptionsText(many);
    TacSkinData loaded(96);
    try {
      skin::LoadSkinData(loaded, tooMany);
      ADD_FAILURE() << "every element was made";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), skin::SSkinTooManyElements);
    }
    EXPECT_TRUE(loaded.Masks.empty());
  }
}

TEST(SkinData, NewSkinDataForAPPI) {
  struct { int ppi, percent, step; } cases[] = {{96, 100, 0}, {100, 104, 0}, {120, 125, 1}, {144, 150, 2}, {192, 200, 3}};
  for (const auto& t : cases) {
    TacSkinData d(t.ppi);
    EXPECT_EQ(d.Percent, t.percent) << t.ppi;
    EXPECT_EQ(d.ScaleStep, t.step) << t.ppi;
  }
}

// The fixed sizes follow the PPI of the data, and a load takes the scroll-button width the
// program has set since the data was made.
TEST(SkinData, ConstantMetricsFollowThePPIAtEveryLoad) {
  struct { int ppi, four, five, arrow, button; } cases[] = {
      {96, 4, 5, 2, 16}, {120, 5, 6, 2, 20}, {144, 6, 7, 3, 24}, {192, 8, 10, 4, 32}};
  for (const auto& t : cases) {
    TacSkinData d(t.ppi);
    skin::InitConstMetrics(d);
    EXPECT_EQ(d.Scaled4, t.four) << t.ppi;
    EXPECT_EQ(d.Scaled4b, t.four) << t.ppi;
    EXPECT_EQ(d.Scaled5, t.five) << t.ppi;
    EXPECT_EQ(d.ScaledArrowLine, t.arrow) << t.ppi;
    EXPECT_EQ(d.ScaledScrollBtn, t.button) << t.ppi;
  }
  auto s = Load("Korvan Test", 96);
  const int32_t saved = skin::Globals().HScrollBtnWidth;
  skin::Globals().HScrollBtnWidth = 20;
  TacSkinData d(144);
  skin::LoadSkinData(d, s->source);
  skin::Globals().HScrollBtnWidth = saved;
  EXPECT_EQ(d.ScaledScrollBtn, 30);
  EXPECT_EQ(d.Scaled5, 7);
}

TEST(SkinData, MulDivRoundsHalfAwayFromZero) {
  struct { int a, b, c, r; } cases[] = {{6, 144, 192, 5}, {-6, 144, 192, -5}, {4, 120, 96, 5}, {7, 1, 2, 4},
                                        {1, 1, 0, -1},     {9, 120, 96, 11}};
  for (const auto& t : cases) EXPECT_EQ(skin::MulDiv(t.a, t.b, t.c), t.r) << t.a << "*" << t.b << "/" << t.c;
}

}  // namespace
