// What the manager's settings do to the program beyond the forms' own paint: the popups'
// font follows the main font, the application window is watched by whichever manager is
// the default, and an update from the outside editor gives the change animation setting
// back as it found it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "Showcase.h"
#include "skin/core/acLivePreview.h"
#include "skin/core/sMessages.h"
#include "skin/forms/sSkinMenus.h"

namespace showcase {
namespace {

using namespace skin;

class ShowcaseManagerSettings : public TShowcaseTest {
 protected:
  // Opens the main form's popup menu, takes its picture and its width, and closes it.
  int PopupWidth(const std::string& shot) {
    static TShowcase* showcase;
    static std::string name;
    static int width;
    showcase = &s;
    name = shot;
    width = -1;
    HWND main = s.Main->Handle();
    RECT r;
    GetWindowRect(main, &r);
    SetTimer(main, 0x5C52, 200, [](HWND w, UINT, UINT_PTR id, DWORD) {
      KillTimer(w, id);
      if (HWND popup = FindWindowW(L"#32768", nullptr); popup && IsWindowVisible(popup)) {
        RECT pr;
        GetWindowRect(popup, &pr);
        width = pr.right - pr.left;
        showcase->Shot(name, popup);
      }
      EndMenu();
    });
    SendMessageW(main, WM_CONTEXTMENU, WPARAM(main), MAKELPARAM(r.left + 300, r.top + 200));
    skintest::TSkinHarness::Pump(60);
    return width;
  }
};

// A main font of the program's choosing reaches the popup menus too: their items are
// measured and drawn in it, and the menus take the system's menu font back with the default.
TEST_F(ShowcaseManagerSettings, PopupMenusFollowTheMainFont) {
  // The mouse off the forms (a bar it rests on through the change: see ShowcaseEngineCore).
  MouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  TsSkinManager& m = s.Manager();
  ASSERT_EQ(m.Fonts.MainMode(), TacFontMode::fmDefault);
  const int before = PopupWidth("popup_default_font");
  ASSERT_GT(before, 0) << "the popup did not open";

  // A symbol face: the test prefix's other text faces are fixed-size and fall back to the
  // menu's own face at menu size, so only this one shows the change to the eye.
  m.Fonts.SetMainFont("Wingdings");
  m.Fonts.SetMainMode(TacFontMode::fmCustom);
  ASSERT_NE(GlobalMenuFont(), nullptr);
  EXPECT_EQ(GlobalMenuFont()->Name(), "Wingdings");
  EXPECT_NE(PopupWidth("popup_main_font_wingdings"), before) << "the popup kept its old font";
  // The forms and their controls too: as forms made fresh under the main font.
  s.ExpectEveryFormAsFresh("main_font_wingdings");

  m.Fonts.SetMainMode(TacFontMode::fmDefault);
  EXPECT_EQ(GlobalMenuFont(), nullptr);
  EXPECT_EQ(PopupWidth("popup_default_font_again"), before);
  s.ExpectEveryFormAsFresh("default_font_again");
}

// The application window's messages (the outside editor's record among them) go to the
// default manager, whichever it is now, and only to it.
TEST_F(ShowcaseManagerSettings, TheApplicationWindowIsWatchedByTheDefaultManager) {
  TsSkinManager& first = s.Manager();
  auto other = std::make_unique<TsSkinManager>(nullptr);
  other->SetSkinDirectory("Z:" KORVAN_SHOWCASE_SKINS);
  other->SetSkinName("Korvan Test");
  const std::string record = MakeLivePreviewRecord({"Pratinjau Sunting", "C:\\Tema", "[GLOBALINFO]\r\nVERSION=14\r\n"});
  HWND app = gui::Application->Handle();
  // Sends the record and takes back the load command it posts: only who received it counts.
  auto sendRecord = [&] {
    COPYDATASTRUCT cds{0, DWORD(record.size()), const_cast<char*>(record.data())};
    SendMessageW(app, WM_COPYDATA, 7, LPARAM(&cds));
    MSG msg;
    int posted = 0;
    while (PeekMessageW(&msg, app, SM_ALPHACMD, SM_ALPHACMD, PM_REMOVE)) ++posted;
    return posted;
  };

  s.Step("other_manager_default", s.Main->Handle(), [&] { other->SetIsDefault(true); });
  EXPECT_EQ(sendRecord(), 1);
  EXPECT_TRUE(other->LivePreview().has_value());
  EXPECT_FALSE(first.LivePreview().has_value()) << "the manager no longer the default still watches";

  s.Step("first_manager_default_again", s.Main->Handle(), [&] { first.SetIsDefault(true); });
  EXPECT_EQ(sendRecord(), 1);
  EXPECT_TRUE(first.LivePreview().has_value());
  // The other manager goes; the default one goes on watching.
  other.reset();
  EXPECT_EQ(sendRecord(), 1);
  s.ExpectSkinnedAsRules();
}

// An update from the outside editor plays the change animation only when asked to, and
// leaves the program's setting as it was either way.
TEST_F(ShowcaseManagerSettings, AnOutsideUpdateGivesTheChangeAnimationSettingBack) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();
  // What the setting read while the form was told of the applied skin.
  static TsSkinManager* manager;
  static std::vector<bool> seen;
  manager = &m;
  seen.clear();
  SUBCLASSPROC watch = [](HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) -> LRESULT {
    if (msg == SM_ALPHACMD && HIWORD(wp) == AC_SETNEWSKIN) seen.push_back(manager->AnimEffects.SkinChanging.Active);
    return DefSubclassProc(w, msg, wp, lp);
  };
  SetWindowSubclass(main, watch, 1, 0);
  ASSERT_TRUE(m.AnimEffects.SkinChanging.Active);
  for (bool withAnimation : {false, true}) {
    SCOPED_TRACE(withAnimation ? "with the change animation" : "without it");
    m.BeginExternalUpdate();
    const std::string step = withAnimation ? "outside_update_animated" : "outside_update_still";
    s.Step(step, main, [&] { m.EndExternalUpdate(true, withAnimation); });
    EXPECT_TRUE(m.AnimEffects.SkinChanging.Active) << "the program's setting was not given back";
    s.ExpectEveryFormAsFresh(step);
  }
  RemoveWindowSubclass(main, watch, 1);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// A program's own handler that fails while a skin loads: the failure reaches the program,
// and the windows still take the skin that was loaded; the manager is not left marked as
// changing, so the next change loads and shows as any other.
TEST_F(ShowcaseManagerSettings, AFailingLoadHandlerLeavesTheManagerWorking) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();
  const std::string name = m.SkinName();
  int loads = 0;
  m.OnSkinLoading = [&](rtl::TObject*) {
    if (++loads == 1) throw std::runtime_error("pemuatan gagal");
  };
  EXPECT_THROW(m.SetSkinName(name), std::runtime_error);
  EXPECT_EQ(m.State() & msChanging, 0) << "the manager stayed marked as changing";
  EXPECT_EQ(m.SkinName(), name);
  EXPECT_TRUE(m.IsSkinLoaded());
  skintest::TSkinHarness::Pump(120);
  s.ExpectSkinnedAsRules();

  gui::TBitmap* before = &s.Shot("after_the_failed_handler", main);
  gui::TBitmap& after = s.Step("next_change_hue", main, [&] { m.SetHueOffset(90); });
  EXPECT_EQ(loads, 2) << "the next change did not load the skin";
  EXPECT_GT(ChangedIn(*before, after, WholeOf(after)), 0) << "the next change did not show";
  m.OnSkinLoading = nullptr;
  m.SetHueOffset(0);
}

// A program's handler that fails in the middle of a scale or font change: the failure
// reaches the program, and no change stays marked as running, so the next skin change is
// applied and shown as any other.
TEST_F(ShowcaseManagerSettings, AFailingChangeHandlerLeavesNoChangeMarked) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();
  const TacScaleMode mode = m.Options.ScaleMode();
  const TacFontMode fontMode = m.Fonts.MainMode();
  struct Case {
    const char* what;
    std::function<void()> arm, act, disarm;
  };
  const Case cases[] = {
      {"scale mode change",
       [&] { m.OnScaleModeChange = [](TsSkinManager*, const TScaleChangeData&) { throw std::runtime_error("skala"); }; },
       [&] { m.Options.SetScaleMode(TacScaleMode::sm125); }, [&] { m.OnScaleModeChange = nullptr; }},
      {"main font change",
       [&] {
         m.OnFontChanged = [](TsSkinManager*, const std::string&, const std::string&) {
           throw std::runtime_error("huruf");
         };
       },
       [&] { m.Fonts.SetMainFont("Courier New"), m.Fonts.SetMainMode(TacFontMode::fmCustom); },
       [&] { m.OnFontChanged = nullptr; }},
  };
  int hue = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arm();
    EXPECT_THROW(c.act(), std::runtime_error);
    c.disarm();
    EXPECT_EQ(m.State() & (msScaleChanging | msChanging | msApplying | msMainFontChanging), 0)
        << "a change stayed marked as running";
    skintest::TSkinHarness::Pump(120);
    const std::string failed = std::string("after_failed_") + (hue ? "font" : "scale");
    gui::TBitmap* before = &s.Shot(failed, main);
    // The change the handler failed in is made whole.
    s.ExpectEveryFormAsFresh(failed);
    hue += 60;
    gui::TBitmap& after = s.Step("next_change_hue", main, [&] { m.SetHueOffset(hue); });
    EXPECT_GT(ChangedIn(*before, after, WholeOf(after)), 0) << "the next change did not show";
  }
  m.SetHueOffset(0);
  m.Fonts.SetMainMode(fontMode);
  m.Options.SetScaleMode(mode);
}

}  // namespace
}  // namespace showcase
