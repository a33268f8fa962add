// What the skin's files bring to the windows that show it: the pictures a program's common
// sections name, and the skin list read in the background with the forms told of it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "Showcase.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"

namespace showcase {
namespace {

using namespace skin;

// The LParams of one skin command a window receives.
class TCommandArguments {
 public:
  TCommandArguments(HWND wnd, WORD command) : wnd_(wnd), command_(command) {
    SetWindowSubclass(wnd_, &Proc, UINT_PTR(this), DWORD_PTR(this));
  }
  ~TCommandArguments() {
    if (IsWindow(wnd_)) RemoveWindowSubclass(wnd_, &Proc, UINT_PTR(this));
  }
  const std::vector<LPARAM>& Seen() const { return seen_; }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
    auto* c = reinterpret_cast<TCommandArguments*>(self);
    if (msg == SM_ALPHACMD && HIWORD(w) == c->command_) c->seen_.push_back(l);
    return DefSubclassProc(wnd, msg, w, l);
  }
  HWND wnd_;
  WORD command_;
  std::vector<LPARAM> seen_;
};

using ShowcaseSkinFiles = TShowcaseTest;

// A section the program adds to every skin brings its frame picture from the skin folder:
// a panel drawn with such a section shows the picture once the common section names it,
// where before it showed the frame it inherits.
TEST_F(ShowcaseSkinFiles, ACommonSectionsPictureFramesItsControls) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();
  TsCommonData* panel = GetWindowSkinData(s.Panel->Handle());
  ASSERT_NE(panel, nullptr);
  s.Step("common_panel_inherited_frame", main, [&] {
    m.SetCommonSections({"[KARTUSAKU]", "PARENTCLASS=PANEL"});
    panel->SetSkinSection("KARTUSAKU");
  });
  gui::TBitmap* inherited = &s.Shot("common_panel_inherited_frame_again", main);
  gui::TBitmap& framed = s.Step("common_panel_own_frame", main, [&] {
    m.SetCommonSections({"[KARTUSAKU]", "PARENTCLASS=PANEL", "BORDERSMASK=MenuFrame.bmp"});
  });
  const TacSkinData* d = m.SkinDataOfStep(0);
  ASSERT_NE(d, nullptr);
  const int32_t section = GetSkinIndex(*d, "KARTUSAKU");
  ASSERT_GE(section, 0);
  const int32_t border = d->Sections[size_t(section)].BorderIndex;
  ASSERT_GE(border, 0) << "the common section has no frame";
  EXPECT_EQ(d->Masks[size_t(border)].SectionName, "KARTUSAKU") << "the frame is still the parent's";
  EXPECT_NE(d->Masks[size_t(border)].Image, nullptr);
  EXPECT_GT(ChangedIn(*inherited, framed, On(s.Panel)), 0) << "the panel does not show its section's frame";
  s.Step("common_sections_gone", main, [&] {
    panel->SetSkinSection("PANEL");
    m.SetCommonSections({});
  });
  s.ExpectAsFresh("common_sections_gone", *s.Main);
  s.ExpectSkinnedAsRules();
}

// A section added for one panel leaves the rest of the form as the same form made fresh
// with it: the skin read again with the section moves the sections after it, and every
// static text of the form looks its own section up again instead of showing the panel's
// face that now stands at its old place. The fresh form's panel is given the section by hand
// as the live one was.
TEST_F(ShowcaseSkinFiles, ACommonSectionLeavesTheOtherControlsAsFresh) {
  TsSkinManager& m = s.Manager();
  TsCommonData* panel = GetWindowSkinData(s.Panel->Handle());
  ASSERT_NE(panel, nullptr);
  const TFresh panelTooByHand{{}, {}, {}, [&](gui::TForm& fresh) {
    HWND twin = SameChild(fresh.Handle(), s.Main->Handle(), s.Panel->Handle());
    ASSERT_NE(twin, nullptr) << "the fresh form's panel";
    TsCommonData* d = GetWindowSkinData(twin);
    ASSERT_NE(d, nullptr);
    d->SetSkinSection("KARTUSAKU");
  }};
  s.Step("common_panel_inherited_frame", s.Main->Handle(), [&] {
    m.SetCommonSections({"[KARTUSAKU]", "PARENTCLASS=PANEL"});
    panel->SetSkinSection("KARTUSAKU");
  });
  s.ExpectAsFresh("common_panel_inherited_frame", *s.Main, panelTooByHand);
  s.Step("common_panel_own_frame", s.Main->Handle(), [&] {
    m.SetCommonSections({"[KARTUSAKU]", "PARENTCLASS=PANEL", "BORDERSMASK=MenuFrame.bmp"});
  });
  s.ExpectAsFresh("common_panel_own_frame", *s.Main, panelTooByHand);
}

// The skin list read in the background to its end: the forms hear that the listing started
// and that it ended, without anybody reading the list early.
TEST_F(ShowcaseSkinFiles, ABackgroundListingThatRunsOutIsAnnouncedToo) {
  TsSkinManager& m = s.Manager();
  m.InternalSkins.Add().Name = "Tersimpan Getsemani";
  m.InternalSkins.Add().Name = "Tersimpan Betlehem";
  TCommandArguments heard(s.Main->Handle(), AC_SKINLISTBROADCAST);
  m.SkinList().UpdateIfNeeded(false);
  ASSERT_NE(m.SkinList().ListThread(), nullptr);
  for (int i = 0; i < 200 && m.SkinList().ListThread(); ++i) skintest::TSkinHarness::Pump(20);
  EXPECT_EQ(m.SkinList().ListThread(), nullptr) << "the listing did not end";
  EXPECT_EQ(heard.Seen(), (std::vector<LPARAM>{1, 0}));
  bool listed = false;
  for (const auto& item : m.SkinList().Items()) listed |= item.Name == "Tersimpan Betlehem";
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace showcase
