// What reaches the windows that exist already when the skin, the default manager or one of
// the manager's options changes: each change made live on the showcase, then what the
// windows show (pixels that must differ, paints that must arrive) and the skin state and
// hooks behind it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>

#include "Showcase.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManagerHooks.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;

// Counts the messages a window receives (sent or posted), by message and skin command.
class TMessageCount {
 public:
  explicit TMessageCount(HWND wnd) : wnd_(wnd) { SetWindowSubclass(wnd_, &Proc, UINT_PTR(this), DWORD_PTR(this)); }
  ~TMessageCount() {
    if (IsWindow(wnd_)) RemoveWindowSubclass(wnd_, &Proc, UINT_PTR(this));
  }
  int Of(UINT msg) const { return Get(msgs_, msg); }
  int OfCommand(WORD command) const { return Get(commands_, command); }
  // The LParams a skin command came with, in order.
  const std::vector<LPARAM>& ArgumentsOf(WORD command) { return arguments_[command]; }
  int Paints() const { return Of(WM_PAINT) + Of(WM_NCPAINT) + Of(WM_ERASEBKGND); }
  void Reset() {
    msgs_.clear();
    commands_.clear();
    arguments_.clear();
  }

 private:
  static int Get(const std::map<UINT, int>& m, UINT key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
  }
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
    auto* c = reinterpret_cast<TMessageCount*>(self);
    ++c->msgs_[msg];
    if (msg == SM_ALPHACMD) {
      ++c->commands_[HIWORD(w)];
      c->arguments_[HIWORD(w)].push_back(l);
    }
    return DefSubclassProc(wnd, msg, w, l);
  }
  HWND wnd_;
  std::map<UINT, int> msgs_, commands_;
  std::map<WORD, std::vector<LPARAM>> arguments_;
};

RECT TitleOf(HWND form) {
  RECT r;
  GetWindowRect(form, &r);
  return {0, 0, r.right - r.left, 28};
}

class ShowcaseEngineCore : public TShowcaseTest {
 protected:
  // One step: the change, then the screenshot compared with the one before in Where, and
  // the main form (every form: EveryForm) held to the same form made fresh with the
  // options the step ended in.
  void Change(const std::string& name, const std::function<void()>& action, const RECT& where,
              bool everyForm = false) {
    SCOPED_TRACE(name);
    gui::TBitmap* before = &s.Shot(name + "_before", s.Main->Handle());
    gui::TBitmap& after = s.Step(name, s.Main->Handle(), action);
    EXPECT_GT(ChangedIn(*before, after, where), 0) << name << ": nothing changed where it must show";
    if (everyForm)
      s.ExpectEveryFormAsFresh(name);
    else
      s.ExpectAsFresh(name, *s.Main);
  }
};

// The manager's options reach the windows by themselves: no test redraws anything.
TEST_F(ShowcaseEngineCore, OptionsReachTheWindowsByThemselves) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();

  // The bars' thickness: every form recomputes its frames; the buttons' length: a repaint.
  Change("scroll_size_reaches_the_box", [&] { m.ScrollsOptions.SetSize(1, 30); }, On(s.Box));
  Change("scroll_buttons_reach_the_box", [&] { m.ScrollsOptions.SetSize(0, 40); }, On(s.Box));
  Change("scroll_sizes_back", [&] {
    m.ScrollsOptions.SetSize(0, -1);
    m.ScrollsOptions.SetSize(1, -1);
  }, On(s.Box));
  Change("discoloured_glyphs_reach_the_speed_button", [&] { m.Effects.SetOption(1, true); }, OnGraphic(s.Speed));
  Change("coloured_glyphs_again", [&] { m.Effects.SetOption(1, false); }, OnGraphic(s.Speed));

  // The forms leave their frames to the system, and take them back.
  Change("non_client_area_native", [&] { m.Options.SetOption(6, false); }, TitleOf(main));
  Change("non_client_area_skinned", [&] { m.Options.SetOption(6, true); }, TitleOf(main));

  // The changes that need not look different must still reach the windows: each repaints
  // the form with its group box, and a value set again repaints nothing.
  struct TRepaintCase {
    const char* Name;
    std::function<void()> Set;
  };
  const std::vector<TRepaintCase> cases{
      {"group_box_card", [&] { m.Options.SetGroupBoxStyle(TacGroupBoxStyle::gsCard); }},
      {"old_glyphs_mode", [&] { m.ButtonsOptions.SetOldGlyphsMode(true); }},
      {"outer_effects_off", [&] { m.Effects.SetOption(0, false); }},
  };
  for (const TRepaintCase& c : cases) {
    SCOPED_TRACE(c.Name);
    skintest::TSkinHarness::Pump(80);
    TMessageCount form(main);
    s.Step(c.Name, main, c.Set);
    EXPECT_GT(form.Paints(), 0) << "the form was not repainted";
    form.Reset();
    c.Set();
    skintest::TSkinHarness::Pump(80);
    EXPECT_EQ(form.Of(WM_NCPAINT), 0) << "the same value again repainted the form";
  }
  EXPECT_EQ(m.Options.GroupBoxStyle(), TacGroupBoxStyle::gsCard);
  m.ButtonsOptions.SetOldGlyphsMode(false);
  s.ExpectSkinnedAsRules();
}

// The frames left to the system and taken back, every form compared. The skin paints an
// inactive form's client in another colour, also under the system's frame: a form made
// inactive before the switch, one made fresh and one activated and left since all show it.
TEST_F(ShowcaseEngineCore, NativeAndSkinnedFramesOfEveryForm) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();
  Change("non_client_area_native", [&] { m.Options.SetOption(6, false); }, TitleOf(main), true);
  s.Step("native_frame_second_activated_and_left", main, [&] {
    TShowcase::ShowActivated(*s.Second);
    SetActiveWindow(main);
  });
  s.ExpectEveryFormAsFresh("native_frame_second_activated_and_left");
  Change("non_client_area_skinned", [&] { m.Options.SetOption(6, true); }, TitleOf(main), true);
}

// A skinned form publishes its provider's skin state on its window, so direct dispatch
// reaches the provider; the state's invalidation and update bracket reach the form.
TEST_F(ShowcaseEngineCore, AFormCarriesItsProvidersSkinState) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  HWND main = s.Main->Handle();
  EXPECT_EQ(GetWindowSkinData(main), p->SkinData());
  EXPECT_TRUE(IsWndSkinned(main));
  EXPECT_EQ(reinterpret_cast<TacAnimatedForm*>(SendMessageDirect(main, SM_ALPHACMD, MakeSkinCommand(AC_GETPROVIDER), 0)),
            static_cast<TacAnimatedForm*>(p));

  // The state's Invalidate repaints the whole form, frame included.
  {
    TMessageCount count(main);
    p->SkinData()->Invalidate(true);
    EXPECT_GT(count.Of(WM_NCPAINT), 0);
    EXPECT_GT(count.Of(WM_PAINT), 0);
  }
  // The update bracket: the provider hears both ends; the end repaints when asked.
  {
    TMessageCount count(main);
    p->SkinData()->BeginUpdate();
    p->SkinData()->EndUpdate(true);
    EXPECT_GT(count.Of(WM_PAINT), 0) << "the end of the update did not repaint the form";
  }

  // A skin change reaches a skinned form once: from the skinned forms, not again as one
  // of the application's forms.
  {
    TMessageCount count(main);
    s.Step("hue_shift_once", main, [&] { s.Manager().SetHueOffset(60); });
    EXPECT_EQ(count.OfCommand(AC_SETNEWSKIN), 1);
    s.Manager().SetHueOffset(0);
  }

  // A provider that goes leaves nothing behind on the form's window, nor on its screen.
  TsSkinProvider* second = TShowcase::ProviderOf(s.Second.get());
  ASSERT_NE(second, nullptr);
  HWND secondWnd = s.Second->Handle();
  ASSERT_EQ(GetWindowSkinData(secondWnd), second->SkinData());
  delete second;
  skintest::TSkinHarness::Pump(40);
  EXPECT_EQ(GetWindowSkinData(secondWnd), nullptr);
  EXPECT_FALSE(IsWndSkinned(secondWnd));
  // With only the repaint the engine asked for, the form looks as the same form never skinned.
  s.ExpectAsFresh("second_form_left_by_its_provider", *s.Second);
  skintest::RedrawWhole(secondWnd);
  s.Shot("second_form_after_its_provider", secondWnd);

  // A form whose window is made again publishes the state on its new window.
  s.Tool->RecreateWnd();
  skintest::TSkinHarness::Pump(80);
  TsSkinProvider* tool = TShowcase::ProviderOf(s.Tool.get());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(GetWindowSkinData(s.Tool->Handle()), tool->SkinData());
}

// What an applied skin clears: the halos, the popups' measured border, the character
// lists' glyphs; what a freed skin clears: the halos and the menu painter's skin data.
TEST_F(ShowcaseEngineCore, AppliedAndFreedSkinsClearWhatWasPaintedFromTheOld) {
  TsSkinManager& m = s.Manager();
  TsSkinableMenus* menus = SkinableMenus(&m);
  ASSERT_NE(menus, nullptr);
  TsCommonData* owner = TShowcase::ProviderOf(s.Main.get())->SkinData();

  // A halo as a control's hover leaves it, and a glyph list drawn once.
  auto plantHalo = [&] {
    TacGlowEffectList& list = GlowEffectList();
    list.Effects.push_back(std::make_unique<TacGlowEffect>());
    list.Effects.back()->FOwnerData = owner;
    owner->FGlowID = int32_t(list.Effects.size()) - 1;
  };
  TsCharImageList chars(nullptr);
  chars.Items.Add()->SetChar(0xF015);
  chars.Items.Items(0)->CacheBitmap = std::make_unique<gui::TBitmap>();

  // Applied again (a new arrow style), without freeing the skin data.
  plantHalo();
  menus->SkinBorderWidth = 7;
  s.Step("arrow_style_applies_the_skin", s.Main->Handle(), [&] { m.Options.SetArrowsStyle(TacArrowsStyle::arsSolid2); });
  s.ExpectEveryFormAsFresh("arrow_style_solid2");
  EXPECT_EQ(owner->FGlowID, -1);
  EXPECT_TRUE(GlowEffectList().Effects.empty());
  EXPECT_EQ(menus->SkinBorderWidth, -1);
  EXPECT_EQ(chars.Items.Items(0)->CacheBitmap, nullptr);

  // The skin removed: the halos go with the skin data they were painted from.
  plantHalo();
  s.Step("skin_removed_clears_halos", s.Main->Handle(), [&] { m.SetActive(false); });
  EXPECT_EQ(owner->FGlowID, -1);
  EXPECT_TRUE(GlowEffectList().Effects.empty());
  s.Step("skin_back", s.Main->Handle(), [&] { m.SetActive(true); });
  s.ExpectEveryFormAsFresh("skin_back_with_solid_arrows");
  s.Step("arrow_style_default_again", s.Main->Handle(), [&] { m.Options.SetArrowsStyle(TacArrowsStyle::arsDefault); });
  s.ExpectEveryFormAsFresh("arrow_style_default_again");
}

// SkinnedPopups switches the default manager's menu skinning at once: a popup opened
// after the switch is native, and skinned again after the switch back.
TEST_F(ShowcaseEngineCore, SkinnedPopupsSwitchTheMenus) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();
  RECT r;
  GetWindowRect(main, &r);
  for (bool popups : {false, true}) {
    SCOPED_TRACE(popups ? "popups skinned again" : "popups native");
    m.SetSkinnedPopups(popups);
    if (popups) {
      EXPECT_TRUE(SkinableMenus(&m)->Hooked());
    }
    skintest::TSkinHarness::Pump(60);
    static int seen;
    static bool skinned;
    seen = 0;
    skinned = false;
    SetTimer(main, 0x5C51, 200, [](HWND w, UINT, UINT_PTR id, DWORD) {
      KillTimer(w, id);
      if (HWND popup = FindWindowW(L"#32768", nullptr); popup && IsWindowVisible(popup)) {
        ++seen;
        skinned = IsWndSkinned(popup);
      }
      EndMenu();
    });
    SendMessageW(main, WM_CONTEXTMENU, WPARAM(main), MAKELPARAM(r.left + 300, r.top + 200));
    skintest::TSkinHarness::Pump(60);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(skinned, popups);
  }
}

// A manager read from a stream loads its skin while the name is read, and the windows are
// told of it when the reading ends (what they paint meanwhile comes from the new data).
TEST_F(ShowcaseEngineCore, AStreamedManagerAppliesItsSkinWhenLoaded) {
  TsSkinManager& m = s.Manager();
  HWND main = s.Main->Handle();
  TMessageCount count(main);
  m.BeginLoading();
  m.SetHueOffset(150);
  m.SetSkinName(m.SkinName());
  skintest::TSkinHarness::Pump(60);
  EXPECT_EQ(count.OfCommand(AC_SETNEWSKIN), 0) << "a skin applied while the manager was read";
  s.Step("reading_ended", main, [&] { m.EndLoading(); });
  EXPECT_EQ(count.OfCommand(AC_SETNEWSKIN), 1);
  // Every control of the main form has the skin read, as the form made fresh with it.
  s.ExpectAsFresh("reading_ended", *s.Main);
  m.SetHueOffset(0);
}

// The skin list read in the background: the forms hear when the listing starts and when
// it is finished early because the list is read.
TEST_F(ShowcaseEngineCore, BackgroundListingIsAnnounced) {
  TsSkinManager& m = s.Manager();
  m.InternalSkins.Add().Name = "Tersimpan Kalvari";
  TMessageCount count(s.Main->Handle());
  m.SkinList().UpdateIfNeeded(false);
  ASSERT_NE(m.SkinList().ListThread(), nullptr);
  rtl::TStringList names;
  std::string first;
  m.GetSkinNames(names, false, first, 2);  // the thread has not stepped: the read finishes it
  EXPECT_EQ(count.ArgumentsOf(AC_SKINLISTBROADCAST), (std::vector<LPARAM>{1, 0}));
  EXPECT_GE(names.IndexOf("Tersimpan Kalvari"), 0);
}

// A skin change with extended borders: each bordered form keeps its picture for its
// border window before the change, and comes out of it with its border window, its region
// and, maximized, still maximized with the window active before still active.
TEST_F(ShowcaseEngineCore, ASkinChangeWithBorderWindows) {
  TsSkinManager& m = s.Manager();
  ASSERT_TRUE(m.ExtendedBorders());
  TsSkinProvider* bordered = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(bordered, nullptr);
  ASSERT_TRUE(bordered->HasBorderWindow());
  bool kept = false;
  m.OnSkinChanging = [&](TsSkinManager*, const std::string&, bool&) { kept = bordered->HasKeptBorderImage(); };
  s.Step("skin_changed_with_border_windows", s.Bordered->Handle(), [&] { m.SetSkinName(m.SkinName()); });
  EXPECT_TRUE(kept) << "no picture of the form kept for its border window";
  EXPECT_TRUE(bordered->HasBorderWindow());
  s.ExpectEveryFormAsFresh("skin_changed_with_border_windows");

  // Maximized, with another form active: the change leaves both as they were.
  ShowWindow(s.Bordered->Handle(), SW_MAXIMIZE);
  skintest::TSkinHarness::Pump(150);
  SetActiveWindow(s.Main->Handle());
  skintest::TSkinHarness::Pump(60);
  HWND active = GetActiveWindow();
  // The screen first, as the user sees it: the shots lift the form.
  s.ExpectScreenShowsEachForm("maximized_form");
  s.Shot("maximized_form", s.Bordered->Handle());
  s.ExpectAsFresh("maximized_form", *s.Bordered);
  m.SetSkinName(m.SkinName());
  skintest::TSkinHarness::Pump(120);
  s.ExpectScreenShowsEachForm("maximized_form_after_skin_change");
  s.Shot("maximized_form_after_skin_change", s.Bordered->Handle());
  EXPECT_TRUE(IsZoomed(s.Bordered->Handle()));
  EXPECT_TRUE(IsWindowVisible(s.Bordered->Handle()));
  EXPECT_EQ(GetActiveWindow(), active);
  s.ExpectAsFresh("maximized_form_after_skin_change", *s.Bordered);
  m.OnSkinChanging = nullptr;
  ShowWindow(s.Bordered->Handle(), SW_RESTORE);
  skintest::TSkinHarness::Pump(150);
  s.ExpectSkinnedAsRules();
}

// The default role handed over and back: exactly one window-creation hook serves the
// thread, the default manager's.
TEST_F(ShowcaseEngineCore, OneWindowHookAfterDefaultSwitches) {
  TsSkinManager& first = s.Manager();
  ASSERT_TRUE(first.WindowHookInstalled());
  auto other = std::make_unique<TsSkinManager>(nullptr);
  other->SetSkinDirectory("Z:" KORVAN_SHOWCASE_SKINS);
  other->SetSkinName("Korvan Test");
  // The mouse off the forms: the hand-over of its hover is a test of its own.
  MouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  s.Step("other_default", s.Main->Handle(), [&] { other->SetIsDefault(true); });
  s.ExpectEveryFormAsFresh("other_default");
  EXPECT_TRUE(other->WindowHookInstalled());
  EXPECT_FALSE(first.WindowHookInstalled());
  EXPECT_NE(CBTHookHandle(), nullptr);
  s.Step("first_default_again", s.Main->Handle(), [&] { first.SetIsDefault(true); });
  s.ExpectEveryFormAsFresh("first_default_again");
  EXPECT_TRUE(first.WindowHookInstalled());
  EXPECT_FALSE(other->WindowHookInstalled());
  other.reset();
  EXPECT_TRUE(first.WindowHookInstalled());
  EXPECT_NE(CBTHookHandle(), nullptr);
}

// The frame's scroll bar the mouse rests on (at its right arrow) while a live change is
// made: as soon as the default manager's hover round sees the mouse gone the bar paints its
// track at rest (the system's own leave message comes later, if at all), also when the
// change handed the default role to another manager, and the form looks as one made fresh.
TEST_F(ShowcaseEngineCore, AHoveredBarLosesItsHotTrackWhenTheMouseLeaves) {
  gui::TScrollBar* bar = FrameScrollBar(s);
  ASSERT_NE(bar, nullptr);
  const HWND barWnd = bar->Handle();
  TsSkinManager& m = s.Manager();
  auto other = std::make_unique<TsSkinManager>(nullptr);
  other->SetSkinDirectory("Z:" KORVAN_SHOWCASE_SKINS);
  other->SetSkinName("Korvan Test");
  struct TCase {
    const char* Name;
    std::function<void()> Change, Undo;
  };
  const TCase cases[] = {
      {"other_default", [&] { other->SetIsDefault(true); }, [&] { m.SetIsDefault(true); }},
      {"main_font", [&] { m.Fonts.SetMainFont("Courier New"), m.Fonts.SetMainMode(TacFontMode::fmCustom); },
       [&] { m.Fonts.SetMainMode(TacFontMode::fmDefault); }},
  };
  // The bar as it paints itself this moment, no message pumped in between.
  auto painted = [&] {
    RECT r;
    GetClientRect(barWnd, &r);
    std::unique_ptr<gui::TBitmap> b = CreateBitmap32(r.right, r.bottom);
    SendMessageW(barWnd, WM_PRINTCLIENT, WPARAM(b->Canvas().Handle()), PRF_CLIENT);
    return b;
  };
  const POINT away{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
  MouseTo(away);
  PumpUntil([&] { return !m.HoveredWindow(); });
  const std::unique_ptr<gui::TBitmap> rest = painted();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    RECT r;
    GetWindowRect(barWnd, &r);
    MouseTo({r.right - 6, (r.top + r.bottom) / 2});
    PumpUntil([&] { return DefaultManager()->HoveredWindow() == barWnd; });
    ASSERT_EQ(DefaultManager()->HoveredWindow(), barWnd) << "the bar never hovered";
    EXPECT_GT(ChangedIn(*rest, *painted(), WholeOf(*rest)), 0) << "the hovered bar shows no hot look";
    s.Step(std::string(c.Name) + "_under_the_mouse", s.Main->Handle(), c.Change);
    SetCursorPos(away.x, away.y);
    DefaultManager()->HoverTimer();
    EXPECT_EQ(ChangedIn(*rest, *painted(), WholeOf(*rest)), 0)
        << "the bar keeps its hot look after the default manager saw the mouse go";
    s.ExpectAsFresh(std::string(c.Name) + "_mouse_gone", *s.Main);
    c.Undo();
  }
}

}  // namespace
}  // namespace showcase
