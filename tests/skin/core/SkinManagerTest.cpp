// The skin manager under Wine with the project's test skin: the source it chooses, the
// load of fonts, master bitmap, common information and palette, the version warning, the
// default manager, the options, the skin data of each scaling mode, the colour changes and
// the skin list with its background thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../gui/GuiTestSupport.h"
#include "rtl/Utf.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinManagerHooks.h"
#include "tests/skin/core/ManagerFixture.h"
#include "skin/core/sSkinManagerUnit.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {
namespace {

namespace fs = std::filesystem;
using guitest::WithRecordedDialogs;

using test::kSkinName;
using test::kSkins;
const std::string kPackCases = std::string("Z:") + KORVAN_PACK_CASES;

class Manager : public test::WithTestSkinManager {
 protected:
  void TearDown() override {
    extra.reset();
    WithTestSkinManager::TearDown();
  }
  // Loading Name is refused with Message alone, the skin loaded before keeping its name.
  void ExpectRefused(const std::string& name, std::string_view message) {
    const std::string before = m->SkinName();
    dialogs.shown.clear();
    Load(name);
    EXPECT_EQ(m->SkinName(), before) << name;
    ASSERT_EQ(dialogs.shown.size(), 1u) << name;
    EXPECT_EQ(dialogs.shown[0].Text, message) << name;
  }
  std::unique_ptr<TsSkinManager> extra;
};

// ---------------------------------------------------------------- sources

TEST_F(Manager, FolderBeforePackedThenStoredThenNothing) {
  Load(kSkinName);  // the folder and the packed file of the same name: the folder wins
  EXPECT_TRUE(m->IsSkinLoaded());
  EXPECT_FALSE(m->PackedSource());
  EXPECT_EQ(m->CommonInfo().SkinFolder, kSkins + "\\Korvan Test\\");

  Load("Korvan Case.asz");  // only packed (the ending is dropped from the name)
  EXPECT_EQ(m->SkinName(), "Korvan Case");
  EXPECT_TRUE(m->IsSkinLoaded());
  EXPECT_TRUE(m->PackedSource());
  EXPECT_EQ(m->CommonInfo().SkinFolder, "");

  // No folder, no file: the first stored skin, whose name the manager takes.
  TsStoredSkin& stored = m->InternalSkins.Add();
  stored.Name = "Stored";
  stored.PackedData = rtl::ReadFileBytes(kSkins + "/Korvan Test.asz");
  Load("Nowhere");
  EXPECT_EQ(m->SkinName(), "Stored");
  EXPECT_TRUE(m->IsSkinLoaded());
  EXPECT_TRUE(m->PackedSource());
  EXPECT_TRUE(dialogs.shown.empty());

  m->InternalSkins.Delete(0);
  Load("Nowhere");  // nothing at all: the manager switches itself off
  EXPECT_FALSE(m->Active());
  EXPECT_FALSE(m->IsSkinLoaded());
  EXPECT_EQ(m->GetSectionCount(), 0);
}

TEST_F(Manager, PackedFileWithoutOptionsIsRefused) {
  m->SetSkinDirectory(kPackCases);
  Load("no_options");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Text,
            "Internal format error in the \"no_options\" skin. Please, update this skin to latest version.");
  EXPECT_FALSE(m->IsSkinLoaded());
}

// A file that is not a packed skin is refused in an error box that the skin being replaced
// does not dress: no dialog skinning and no skin colours while it shows, both back after.
TEST_F(Manager, ANonPackedFileIsRefusedInAPlainErrorBox) {
  m->Options.SetOption(4, true);
  const unsigned rules = m->SkinningRules();
  ASSERT_TRUE(rules & srStdDialogs);
  m->SetSkinDirectory(kPackCases);
  bool dialogsSkinned = true, skinColours = true;
  dialogs.onShow = [&](const gui::TMessageRequest& r) {
    if (r.Text != SNotPackedSkin) return;  // the load's own message follows it
    dialogsSkinned = m->SkinningRules() & srStdDialogs;
    skinColours = m->Options.GetOption(4);
  };
  Load("bad_signature");
  ASSERT_GE(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Text, "Loaded data is not a packed skin file");
  EXPECT_EQ(dialogs.shown[0].Type, gui::TMsgDlgType::mtError);
  EXPECT_EQ(dialogs.shown[0].Buttons, gui::TMsgDlgButtons(gui::mbOK));
  EXPECT_FALSE(dialogsSkinned);
  EXPECT_FALSE(skinColours);
  EXPECT_EQ(m->SkinningRules(), rules);
  EXPECT_TRUE(m->Options.GetOption(4));
  EXPECT_FALSE(m->IsSkinLoaded());
}

// The packed file and the fonts are found through the skin directory resolved against the
// program's folder, wherever the current directory is.
TEST_F(Manager, RelativeDirectoryFindsPackedSkinsAndFonts) {
  wchar_t old[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, old);
  SetCurrentDirectoryW(L"C:\\");
  m->SetSkinDirectory("test_skin");  // beside the test program
  EXPECT_EQ(m->ResolveSkinDirectory(), ExeFolder() + "test_skin\\");
  Load("Korvan Case");
  EXPECT_TRUE(m->PackedSource());
  EXPECT_TRUE(m->IsSkinLoaded());
  Load(kSkinName);
  EXPECT_FALSE(m->PackedSource());
  const auto fonts = m->SkinFonts();
  SetCurrentDirectoryW(old);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0]->FontName, "Korvan Test");
  EXPECT_EQ(fonts[0]->FileName, ExeFolder() + "test_skin\\Korvan Test\\KorvanTest.ttf");
  EXPECT_NE(fonts[0]->Handle, nullptr);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Manager, PackedSkinFontsComeFromTheirEntries) {
  Load("Korvan Case");
  const auto fonts = m->SkinFonts();
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0]->FontName, "Korvan Test");
  EXPECT_EQ(fonts[0]->FileName, "KorvanTest.ttf");
  EXPECT_NE(fonts[0]->Handle, nullptr);
}

// ---------------------------------------------------------------- what a load reads

TEST_F(Manager, GlobalInfoMasterAndPalette) {
  EXPECT_EQ(m->SkinInfo(), "N/A");
  Load(kSkinName);
  EXPECT_EQ(m->SkinInfo(), "12.5");
  const TacSkinCommonInfo& info = m->CommonInfo();
  EXPECT_EQ(info.Author, "KORVAN project");
  EXPECT_EQ(info.MainFont, "Tahoma");
  EXPECT_EQ(info.BrightMin, -50);
  // The master bitmap: 32 bits, key pixels with alpha 0, the rest opaque.
  gui::TBitmap* master = m->MasterBitmap();
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->Width(), 160);
  EXPECT_EQ(master->PixelFormat(), gui::pf32bit);
  TBitmap32 px = Pixels32(*master);
  EXPECT_EQ(px.At(0, 0), 0x00FF00FFu);
  EXPECT_EQ(px.At(5, 5), 0xFF285AA0u);  // the button region (40, 90, 160)
  EXPECT_EQ(m->GetGlobalColor(), 14540253u);
  EXPECT_EQ(m->GetEditColor(), 16777215u);
  EXPECT_EQ(m->GetHighlightColor(false), 12937777u);
  EXPECT_EQ(m->GetHighlightFontColor(false), 16777215u);
  EXPECT_EQ(m->Palette()[57], 13434879u);
  EXPECT_NE(m->PaletteBrush(0), nullptr);
  EXPECT_GE(m->GetSkinIndex("BUTTON"), 0);
  EXPECT_EQ(m->GetSkinIndex(""), -1);
  // An element inherited through two PARENTCLASS levels.
  EXPECT_GE(m->GetMaskIndex(m->GetSkinIndex("CHILDBUTTON"), "BORDERSMASK"), 0);
  EXPECT_TRUE(m->IsValidSkinIndex(0));
  EXPECT_FALSE(m->IsValidSkinIndex(m->GetSectionCount()));
}

TEST_F(Manager, VersionWarningOnlyAboveTheAcceptedRange) {
  Load("bad-version-low");
  EXPECT_TRUE(m->IsSkinLoaded());
  EXPECT_TRUE(dialogs.shown.empty());  // an old skin is told to a designer only
  Load("bad-version-high");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Text, SNewerSkinVersion);
  EXPECT_EQ(dialogs.shown[0].Type, gui::TMsgDlgType::mtWarning);
  EXPECT_TRUE(m->IsSkinLoaded());  // the load goes on
  EXPECT_EQ(m->SkinningRules(), unsigned(srStdForms | srStdDialogs | srThirdParty));
}

TEST_F(Manager, AnUnreadableSkinKeepsTheOldName) {
  Load(kSkinName);
  // A value that is no number ends the load with the conversion error in an error box.
  const fs::path dir = fs::temp_directory_path() / "korvan-bad-skin";
  fs::create_directories(dir / "Broken");
  std::ofstream(dir / "Broken" / "Options.dat") << "[GLOBALINFO]\r\nBTNCOLOR1ACTIVE=blue\r\n[BUTTON]\r\nCOLOR=1\r\n";
  m->SetSkinDirectory(rtl::U8(dir.wstring()));
  int applied = 0;
  m->OnAfterChange = [&](rtl::TObject*) { applied = m->GetSectionCount(); };
  Load("Broken");
  EXPECT_EQ(m->SkinName(), kSkinName);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Caption, "Error");
  // The old skin itself stays, not only its name: it is what the forms are given again.
  EXPECT_TRUE(m->IsSkinLoaded());
  EXPECT_GT(applied, 0);
  EXPECT_GE(m->GetSkinIndex("BUTTON"), 0);
  EXPECT_EQ(m->CommonInfo().Author, "KORVAN project");
  ASSERT_NE(m->MasterBitmap(), nullptr);
  EXPECT_EQ(Pixels32(*m->MasterBitmap()).At(5, 5), 0xFF285AA0u);
  EXPECT_EQ(m->GetGlobalColor(), 14540253u);
  m->OnAfterChange = nullptr;
  m.reset();  // its listing holds the directory open
  fs::remove_all(dir);
}

// Packed skins from outside: a master of about a hundred bytes whose header declares 32768 x
// 24576 pixels is refused before it is decoded; a font count of two thousand million loads at
// once with the one font entry the pack holds.
TEST_F(Manager, HostilePackedSkinsAreRefusedOrBounded) {
  Load(kSkinName);
  m->SetSkinDirectory(kPackCases);
  ExpectRefused("declared_big_picture", SSkinTooManyPixels);

  dialogs.shown.clear();
  Load("font_count");
  EXPECT_EQ(m->SkinName(), "font_count");
  EXPECT_EQ(m->SkinFonts().size(), 1u);
  EXPECT_EQ(m->SkinFonts()[0]->FileName, "f.ttf");
  EXPECT_TRUE(dialogs.shown.empty());
}

// Skin folders from outside: a master whose header declares more pixels than a skin may hold
// is refused before it is decoded; an options text larger than a packed skin's options entry
// may be (64 MB) is refused unread with its message, the old skin staying, as is one of more
// sections than a skin may hold; FontCount of two
// thousand million gives one font per FontFile key written, at once (it used to make a font
// object per count until memory ran out), and a file several keys name is read once, however
// each spells it (a 60 MB file named by 64 keys was read 64 times a step); the font files of
// one skin hold 64 MB together.
TEST_F(Manager, HostileFolderSkinsAreRefusedOrBounded) {
  Load(kSkinName);
  const fs::path dir = fs::temp_directory_path() / "korvan-hostile-skin";
  fs::create_directories(dir / "Huge");
  std::ofstream(dir / "Huge" / "Options.dat") << "[GLOBALINFO]\r\nVERSION=12\r\n";
  fs::resize_file(dir / "Huge" / "Options.dat", 64ull * 1024 * 1024 + 1);
  fs::create_directories(dir / "Fonts");
  std::ofstream(dir / "Fonts" / "Options.dat")
      << "[GLOBALINFO]\r\nVERSION=12\r\nFontCount=2147483647\r\nFontFile0=missing.ttf\r\n"
         "FontFile5=KorvanTest.ttf\r\nFontName5=Korvan Test\r\nFontFile6=KorvanTest.ttf\r\n"
         "FontFile7=.\\KorvanTest.ttf\r\nFontFile8=./KORVANTEST.TTF\r\nFontFile9=none\\..\\KorvanTest.ttf\r\n"
         "FontFile10=" << rtl::U8((dir / "Fonts" / "KorvanTest.ttf").wstring()) << "\r\n[BUTTON]\r\nCOLOR=1\r\n";
  // Two font files of 40 MB: together more than the fonts of one skin may hold.
  fs::create_directories(dir / "BigFonts");
  std::ofstream(dir / "BigFonts" / "Options.dat")
      << "[GLOBALINFO]\r\nVERSION=12\r\nFontCount=2\r\nFontFile0=One.ttf\r\nFontFile1=Two.ttf\r\n[BUTTON]\r\nCOLOR=1\r\n";
  for (const char* name : {"One.ttf", "Two.ttf"}) {
    std::ofstream(dir / "BigFonts" / name).put('x');
    fs::resize_file(dir / "BigFonts" / name, 40ull * 1024 * 1024);
  }
  fs::copy_file(fs::path(rtl::W(kSkins + "\\Korvan Test\\KorvanTest.ttf")), dir / "Fonts" / "KorvanTest.ttf",
                fs::copy_options::overwrite_existing);
  // A master whose header alone (54 bytes) declares 32000 x 24000 pixels.
  fs::create_directories(dir / "Big");
  std::ofstream(dir / "Big" / "Options.dat") << "[GLOBALINFO]\r\nVERSION=12\r\nMASTERBITMAP=Master.bmp\r\n";
  {
    std::string header = "BM" + std::string(12, '\0');
    for (uint32_t v : {40u, 32000u, 24000u}) header += std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    header += std::string{1, 0, 24, 0} + std::string(24, '\0');
    std::ofstream(dir / "Big" / "Master.bmp", std::ios::binary) << header;
  }
  // One section more than a skin may hold, in about 60 KB.
  fs::create_directories(dir / "Sections");
  {
    std::ofstream text(dir / "Sections" / "Options.dat");
    text << "[GLOBALINFO]\r\nVERSION=12\r\n";
    for (size_t i = 0; i < kMaxSkinSections; ++i) text << "[S" << i << "]\n";
  }
  m->SetSkinDirectory(rtl::U8(dir.wstring()));

  ExpectRefused("Big", SSkinTooManyPixels);
  ExpectRefused("Huge", SOptionsTextTooLarge);
  ExpectRefused("Sections", SSkinTooManySections);

  dialogs.shown.clear();
  Load("Fonts");
  EXPECT_EQ(m->SkinName(), "Fonts");
  EXPECT_TRUE(m->IsSkinLoaded());
  const auto fonts = m->SkinFonts();
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0]->Handle, nullptr);  // its file is missing
  EXPECT_EQ(fonts[1]->FontName, "Korvan Test");
  EXPECT_NE(fonts[1]->Handle, nullptr);
  EXPECT_TRUE(dialogs.shown.empty());

  Load("BigFonts");
  ASSERT_EQ(m->SkinFonts().size(), 2u);
  EXPECT_EQ(m->SkinFonts()[0]->FontData.Size(), 40 * 1024 * 1024);
  EXPECT_EQ(m->SkinFonts()[1]->FontData.Size(), 0);  // past the skin's total: left unread
  EXPECT_TRUE(dialogs.shown.empty());
  m.reset();  // its listing holds the directory open
  fs::remove_all(dir);
}

// ---------------------------------------------------------------- default manager, options

// How many window-creation hooks saw the last probe window made.
int g_probeSeen = 0;
LRESULT CALLBACK CountProbes(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(l)->lpcs;
    if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName) && std::wstring(cs->lpszName) == L"Probe") ++g_probeSeen;
  }
  return CallNextHookEx(CBTHookHandle(), code, w, l);
}
int HooksSeeingANewWindow() {
  g_probeSeen = 0;
  DestroyWindow(CreateWindowW(L"STATIC", L"Probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  return g_probeSeen;
}

TEST_F(Manager, DefaultManagerRules) {
  EXPECT_TRUE(m->IsDefault());
  extra = std::make_unique<TsSkinManager>(nullptr);
  EXPECT_FALSE(extra->IsDefault());
  extra->SetIsDefault(false);  // a default exists: nothing changes
  EXPECT_TRUE(m->IsDefault());
  extra->SetIsDefault(true);
  EXPECT_TRUE(extra->IsDefault());
  EXPECT_FALSE(m->IsDefault());
  extra.reset();  // no other manager is promoted
  EXPECT_EQ(DefaultManager(), nullptr);
  m->SetIsDefault(false);  // with no default, even False makes it the default
  EXPECT_TRUE(m->IsDefault());
}

// The window-creation hook follows the default manager: the one giving way takes its hook
// off, so every new window passes one hook, and none once the default manager is gone.
TEST_F(Manager, OnlyTheDefaultManagersWindowHookIsInstalled) {
  Load(kSkinName);
  m->RemoveWindowHook();
  const TCBTHookProc saved = CBTHookProc;
  CBTHookProc = &CountProbes;
  m->InstallWindowHook();
  EXPECT_EQ(HooksSeeingANewWindow(), 1) << "the first default manager's";
  extra = std::make_unique<TsSkinManager>(nullptr);
  extra->SetSkinDirectory(m->SkinDirectory());
  extra->SetSkinName(m->SkinName());
  extra->SetIsDefault(true);
  EXPECT_EQ(HooksSeeingANewWindow(), 1) << "the new default manager's only";
  EXPECT_FALSE(m->WindowHookInstalled());
  extra.reset();
  EXPECT_EQ(HooksSeeingANewWindow(), 0) << "the default manager is gone";
  m->SetIsDefault(true);
  EXPECT_EQ(HooksSeeingANewWindow(), 1) << "the first manager is the default again";
  m->RemoveWindowHook();
  CBTHookProc = saved;
  m->InstallWindowHook();
}

TEST_F(Manager, OptionDefaultsAndSetters) {
  EXPECT_TRUE(m->Active());
  EXPECT_TRUE(m->SkinnedPopups());
  EXPECT_FALSE(m->ExtendedBorders());
  EXPECT_EQ(m->SkinsFilter(), unsigned(sfiInternal | sfiExternal));
  EXPECT_EQ(m->Brightness(), 0);
  const bool options[7] = {false, false, false, false, false, false, true};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(m->Options.GetOption(i), options[i]) << i;
  m->Options.SetOption(4, true);
  EXPECT_TRUE(m->Options.GetOption(9));  // any other index answers ChangeSysColors
  EXPECT_EQ(m->Options.ScaleMode(), TacScaleMode::smVCL);
  EXPECT_EQ(m->Options.PixelsPerInch(), 96);
  EXPECT_EQ(m->Options.ArrowsStyle(), TacArrowsStyle::arsDefault);
  EXPECT_EQ(m->Options.GetActualArrowsStyle(), 0);
  m->Options.SetArrowsStyle(TacArrowsStyle::arsLines2);
  EXPECT_EQ(m->Options.GetActualArrowsStyle(), 3);
  EXPECT_TRUE(m->Effects.AllowOuterEffects());
  EXPECT_FALSE(m->Effects.DiscoloredGlyphs());
  EXPECT_EQ(m->AnimEffects.SkinChanging.Time, 100);
  EXPECT_EQ(m->AnimEffects.SkinChanging.Mode, TacAnimType::atFading);
  EXPECT_EQ(m->AnimEffects.Minimizing.Time, 80);
  EXPECT_FALSE(m->AnimEffects.BlendOnMoving.Active);
  EXPECT_EQ(m->AnimEffects.BlendValue, 170);
  EXPECT_EQ(m->ScrollsOptions.ScrollSize(), -1);
  m->ScrollsOptions.SetSize(1, 20);
  EXPECT_EQ(m->GetScrollBarWidth(192), 40);
  EXPECT_EQ(m->ButtonsOptions.ModalButtonsColoring, unsigned(bcGlyph));
  // the old-glyphs mode is one flag of the process
  extra = std::make_unique<TsSkinManager>(nullptr);
  m->ButtonsOptions.SetOldGlyphsMode(true);
  EXPECT_TRUE(extra->ButtonsOptions.GetOldGlyphsMode());
  m->ButtonsOptions.SetOldGlyphsMode(false);
  EXPECT_EQ(m->ThirdParty.GetClassNames(0), std::string(ThirdPartyDefaultLists[0]));
  EXPECT_EQ(m->ThirdParty.GetClassNames(23), "");
  // brightness is held to -100..100
  m->SetBrightness(250);
  EXPECT_EQ(m->Brightness(), 100);
  m->SetCommonSections({"[MY SECTION]", "; keep my blanks", "COLOR = 1"});
  EXPECT_EQ(m->CommonSections().Text(), "[MYSECTION]\r\n; keep my blanks\r\nCOLOR=1\r\n");
}

TEST_F(Manager, ThirdPartyClassNamesAreLookedUpWholeAndWithTheirCase) {
  // The manager's lists hold the defaults from its construction on.
  struct {
    const char* name;
    bool found;
  } names[] = {{"TEdit", true}, {"TDateTimePicker", true}, {"TStaticText", true}, {"TColorBox", true},
               {"tedit", false}, {"TEdi", false}, {"TEditX", false}, {"", false}};
  for (const auto& n : names) EXPECT_EQ(IsInStringLists(m->ThirdPartyLists(), n.name), n.found) << n.name;

  // A form's own lists: any kind with a text counts, even a blank one.
  TsThirdPartyList own;
  TacThirdPartyLists lists;
  for (auto& l : lists) l.CaseSensitive = true;
  lists[3].SetText("Stale");
  EXPECT_FALSE(LoadThirdPartyLists(own, lists));
  EXPECT_FALSE(IsInStringLists(lists, "Stale")) << "every kind takes its own text again";
  own.SetClassNames(5, "TMyGrid\r\nTOtherGrid");
  EXPECT_TRUE(LoadThirdPartyLists(own, lists));
  EXPECT_TRUE(IsInStringLists(lists, "TOtherGrid"));
  EXPECT_FALSE(IsInStringLists(lists, "TEdit"));
  own.SetClassNames(5, "");
  own.SetClassNames(22, " ");
  EXPECT_TRUE(LoadThirdPartyLists(own, lists));
}

// ---------------------------------------------------------------- scaling

TEST_F(Manager, SkinDataPerPPIInEachMode) {
  // Without a skin: the shared data of the step.
  EXPECT_EQ(m->GetSkinDataForPPI(144), SharedSkinData(2));
  Load(kSkinName);
  // smVCL: one entry per step met, each parsed at its PPI.
  TacSkinData* d96 = m->GetSkinDataForPPI(96);
  TacSkinData* d144 = m->GetSkinDataForPPI(144);
  ASSERT_NE(d96, d144);
  EXPECT_EQ(d144->PPI, 144);
  EXPECT_EQ(d144->ScaleStep, 2);
  EXPECT_FALSE(d144->Sections.empty());
  EXPECT_EQ(m->ScaleInt(10), 10);
  EXPECT_EQ(GetSkinPPI(m.get(), nullptr, true), GetMainFormPPI());

  m->Options.SetScaleMode(TacScaleMode::sm150);  // one entry for every PPI
  EXPECT_EQ(m->SkinDataCount(), 1);
  EXPECT_EQ(m->GetSkinDataForPPI(96), m->GetSkinDataForPPI(192));
  EXPECT_EQ(m->GetSkinDataForPPI(96)->PPI, 144);
  EXPECT_EQ(m->ScaleInt(10), 15);
  EXPECT_EQ(GetSkinPPI(m.get(), nullptr, true), 144);

  // A custom PPI paints at its own PPI through the step of that PPI.
  TScaleChangeData seen;
  m->OnScaleModeChange = [&](TsSkinManager*, const TScaleChangeData& d) { seen = d; };
  m->Options.SetPixelsPerInch(120);  // stored only outside smCustomPPI
  m->Options.SetScaleMode(TacScaleMode::smCustomPPI);
  EXPECT_EQ(seen.OldPercent, 150);
  EXPECT_EQ(seen.NewPPI, 120);
  EXPECT_EQ(m->GetScaleStep(), 1);
  EXPECT_EQ(m->ScaleInt(10), 12);
  EXPECT_EQ(m->GetSkinDataForPPI(96)->PPI, 120);
  EXPECT_TRUE(m->IsSkinLoaded());
  m->Options.SetPixelsPerInch(192);
  EXPECT_EQ(m->GetSkinDataForPPI(96)->PPI, 192);
  EXPECT_EQ(m->GetScaleStep(), 3);
}

// ---------------------------------------------------------------- colour changes

TEST_F(Manager, ColourChangesStartFromTheSkinsOwnColours) {
  Load(kSkinName);
  const TacPalette before = m->Palette();
  const int32_t title = m->GetSkinIndex("FORMTITLE");
  const uint32_t titleColor = m->SkinDataOfStep(0)->Sections[size_t(title)].StateParams[0].Color;
  ASSERT_NE(ChangeColorHue(90, titleColor), titleColor);
  int loads = 0;
  m->OnSkinLoading = [&](rtl::TObject*) { ++loads; };
  m->SetHueOffset(90);
  EXPECT_EQ(loads, 1);  // one step parsed
  EXPECT_EQ(m->Palette()[57], ChangeColorHue(90, before[57]));
  EXPECT_EQ(m->Palette()[3], before[3]);  // an entry that keeps the skin's value
  // A second step loaded later leaves the colours of the first shifted once.
  TacSkinData* d144 = m->GetSkinDataForPPI(144);
  EXPECT_EQ(loads, 2);
  m->OnSkinLoading = nullptr;
  EXPECT_EQ(m->SkinDataOfStep(0)->Sections[size_t(title)].StateParams[0].Color, ChangeColorHue(90, titleColor));
  EXPECT_EQ(d144->Sections[size_t(m->GetSkinIndex("FORMTITLE", d144))].StateParams[0].Color,
            ChangeColorHue(90, titleColor));
  EXPECT_EQ(m->Palette()[57], ChangeColorHue(90, before[57]));
  m->SetHueOffset(0);  // zero changes nothing
  EXPECT_EQ(m->Palette(), before);
  m->SetBrightness(-30);
  EXPECT_EQ(m->Palette(), before);  // brightness leaves the palette
  m->SetBrightness(0);

  // Mirroring the title-bar buttons twice gives them back; the same state does nothing.
  TBitmap32 master = Pixels32(*m->MasterBitmap());
  const uint32_t right = master.At(159, 5);
  master.At(140, 5) = 0xFF010203;
  m->UpdateRTLSysButtons(true);
  EXPECT_EQ(Pixels32(*m->MasterBitmap()).At(159, 5), 0xFF010203u);
  m->UpdateRTLSysButtons(true);
  EXPECT_EQ(Pixels32(*m->MasterBitmap()).At(159, 5), 0xFF010203u);
  m->UpdateRTLSysButtons(false);
  EXPECT_EQ(Pixels32(*m->MasterBitmap()).At(140, 5), 0xFF010203u);
  EXPECT_EQ(Pixels32(*m->MasterBitmap()).At(159, 5), right);
}

// The master bitmap the first step draws from is changed once: a later step's load leaves it
// as the first load made it, the mask halves of its elements and the kept title icons too.
TEST_F(Manager, ALaterStepLeavesTheFirstStepsPicturesAlone) {
  const fs::path dir = fs::temp_directory_path() / "korvan-keep-hue-skin";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(rtl::W(kSkins)) / "Korvan Test", dir / "Kept Hue");
  {
    std::ifstream in(dir / "Kept Hue" / "Options.dat", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    text.insert(text.find("\n") + 1, "BIKEEPHUE=2\r\n");
    std::ofstream(dir / "Kept Hue" / "Options.dat", std::ios::binary) << text;
  }
  struct Case {
    const char* what;
    std::string skin;
    int hue, brightness;
    int32_t x, y;
    uint32_t expected;
  };
  const Case cases[] = {
      {"the button's mask half under brightness", kSkinName, 0, 30, 5, 30, 0},
      {"the kept close icon under a hue shift", "Kept Hue", 120, 0, 145, 5, 0xFFC82828},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.reset();
    m = std::make_unique<TsSkinManager>(nullptr);
    m->SetSkinDirectory(c.skin == kSkinName ? kSkins : rtl::U8(dir.wstring()));
    Load(c.skin);
    ASSERT_TRUE(m->IsSkinLoaded());
    const uint32_t own = Pixels32(*m->MasterBitmap()).At(c.x, c.y);
    if (c.expected) EXPECT_EQ(own, c.expected);
    m->SetHueOffset(c.hue);
    m->SetBrightness(c.brightness);
    const uint32_t once = Pixels32(*m->MasterBitmap()).At(c.x, c.y);
    if (c.expected) EXPECT_EQ(once, c.expected) << "kept from the change";
    if (c.brightness) EXPECT_EQ(once, own) << "a mask keeps its values";
    TacSkinData* d144 = m->GetSkinDataForPPI(144);
    ASSERT_FALSE(d144->Sections.empty());
    EXPECT_EQ(Pixels32(*m->MasterBitmap()).At(c.x, c.y), once);
  }
  m.reset();
  fs::remove_all(dir);
}

// ---------------------------------------------------------------- the skin list

class SkinList : public Manager {
 protected:
  void SetUp() override {
    Manager::SetUp();
    dir = fs::temp_directory_path() / ("korvan-skins-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir / "d.asz");
    const std::vector<uint8_t> packed = rtl::ReadFileBytes(kSkins + "/Korvan Test.asz");
    for (const char* name : {"a.asz", "b.ASZ", "c.txt", "x.asz.asz", ".hidden.asz"}) {
      std::ofstream f(dir / name, std::ios::binary);
      f.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    }
    TsStoredSkin& s = m->InternalSkins.Add();
    s.Name = "Stored";
    s.PackedData = packed;
    TsStoredSkin& plain = m->InternalSkins.Add();
    plain.Name = "Plain";  // no preview block
    path = rtl::U8(dir.wstring());
  }
  void TearDown() override {
    Manager::TearDown();
    fs::remove_all(dir);
  }
  std::vector<std::string> Names(TsSkinManager& manager, int kind) {
    rtl::TStringList list;
    std::string first;
    manager.GetSkinNames(list, false, first, kind);
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i]);
    return names;
  }
  static std::vector<std::pair<std::string, int>> Items(TacSkinListController& c) {
    std::vector<std::pair<std::string, int>> v;
    for (const auto& i : c.Items()) v.emplace_back(i.Name + "/" + std::to_string(i.Kind), i.PreviewIndex);
    return v;
  }
  // The pixels of one preview as the list draws it.
  static std::vector<uint32_t> PreviewPixels(TsAlphaImageList& list, int index) {
    const int w = list.Width(), h = list.Height();
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    ImageList_Draw(list.Handle(), index, dc, 0, 0, ILD_NORMAL);
    GdiFlush();
    std::vector<uint32_t> px(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + w * h);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return px;
  }
  fs::path dir;
  std::string path;
};

TEST_F(SkinList, ListsPackedFilesAndStoredSkins) {
  m->SetSkinDirectory(path);
  EXPECT_EQ(Names(*m, 0), (std::vector<std::string>{"a", "x.asz"}));
  EXPECT_EQ(Names(*m, 1), (std::vector<std::string>{"Plain", "Stored"}));
  EXPECT_EQ(Names(*m, 2), (std::vector<std::string>{"a", "Plain", "Stored", "x.asz"}));  // sorted without case
  rtl::TStringList list;
  std::string first;
  m->GetSkinNames(list, true, first, 2);
  EXPECT_EQ(first, "Stored");  // the first listed, before sorting
  for (int i = 0; i < list.Count(); ++i) {
    auto* draw = dynamic_cast<TacItemDrawData*>(list.Objects(i));
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->ImageIndex < 0, list[i] == "Plain") << list[i];
    delete draw;
  }
  m->SetSkinsFilter(sfiExternal);
  EXPECT_EQ(Names(*m, 1), std::vector<std::string>{});
}

TEST_F(SkinList, BackgroundListingEqualsTheDirectOne) {
  m->SetSkinDirectory(path);  // starts the thread
  TacSkinListController& c = m->SkinList();
  ASSERT_NE(c.ListThread(), nullptr);
  const ULONGLONG start = GetTickCount64();
  while ((c.ListThread() || c.OutOfDate) && GetTickCount64() - start < 10000) WaitWithMessages(20);
  ASSERT_EQ(c.ListThread(), nullptr);
  const auto background = Items(c);
  EXPECT_EQ(background.size(), 4u);
  c.ClearList(true, false);
  c.UpdateIfNeeded(true);
  EXPECT_EQ(Items(c), background);
  // Finished at once when the list is read while the thread runs.
  c.ClearList(true, false);
  c.UpdateIfNeeded(false);
  ASSERT_NE(c.ListThread(), nullptr);
  c.FinishListing();
  EXPECT_EQ(c.ListThread(), nullptr);
  EXPECT_EQ(Items(c), background);
  // The previews are images of 140 x 100 in an image list, one for each skin that has one.
  EXPECT_EQ(c.Previews().Count(), 3);
  EXPECT_EQ(c.Previews().Width(), 140);
  EXPECT_EQ(c.Previews().Height(), 100);

  // A manager on the default manager's directory copies its list, previews included.
  extra = std::make_unique<TsSkinManager>(nullptr);
  extra->SetSkinDirectory(path);
  EXPECT_EQ(extra->SkinList().ListThread(), nullptr);
  EXPECT_EQ(Items(extra->SkinList()), background);
  ASSERT_EQ(extra->SkinList().Previews().Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const std::vector<uint32_t> mine = PreviewPixels(extra->SkinList().Previews(), i);
    EXPECT_EQ(mine, PreviewPixels(c.Previews(), i)) << "the same picture";
    EXPECT_NE(std::count(mine.begin(), mine.end(), 0u), std::ptrdiff_t(mine.size())) << "a picture, not nothing";
  }
}

// With stored skins alone the thread lists them and leaves the skin directory unread.
TEST_F(SkinList, BackgroundListingKeepsToTheFilter) {
  m->SetSkinsFilter(sfiInternal);
  m->SetSkinDirectory(path);
  TacSkinListController& c = m->SkinList();
  ASSERT_NE(c.ListThread(), nullptr);
  const ULONGLONG start = GetTickCount64();
  while (c.Items().size() < 2 && GetTickCount64() - start < 10000) WaitWithMessages(20);
  WaitWithMessages(100);  // further steps would find the packed files
  EXPECT_EQ(Items(c), (std::vector<std::pair<std::string, int>>{{"Stored/0", 0}, {"Plain/0", -1}}));
}

}  // namespace
}  // namespace skin
