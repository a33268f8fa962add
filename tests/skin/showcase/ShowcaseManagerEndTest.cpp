// A skin manager freed while the windows it skins live on: every provider, hook, menu and
// title bar that held it forgets it, and the windows take their own look again (or the
// default manager's skin, when the manager that went was not the default). The other destroy
// orders (a provider before its form, a title bar before or after its provider) run with a
// second manager alive. Afterwards the windows are used as a user would use them: nothing
// may read the freed manager.
#include <windows.h>

#include <gtest/gtest.h>

#include "ShowcaseDialogs.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/sLabel.h"

namespace showcase {
namespace {

using namespace skin;

// The test skin again, its colours turned: its forms look unlike the first manager's.
std::unique_ptr<TsSkinManager> HueTurnedManager() {
  auto m = std::make_unique<TsSkinManager>(nullptr);
  m->SetSkinDirectory("Z:" KORVAN_SHOWCASE_SKINS);
  m->SetSkinName("Korvan Test");
  m->SetHueOffset(200);
  return m;
}

RECT TitleIn(HWND form) {
  RECT r;
  GetWindowRect(form, &r);
  return {0, 0, r.right - r.left, 28};
}

// A form whose provider the program gave a manager of its own (not the default one), unshown;
// without a manager, a form with no provider.
std::unique_ptr<gui::TForm> MakeFormOf(TsSkinManager* m, const char* caption, int left) {
  auto f = std::make_unique<gui::TForm>(nullptr);
  f->SetCaption(caption);
  f->SetBounds(left, 620, 300, 180);
  auto* button = new gui::TButton(f.get());
  button->SetParent(f.get());
  button->SetCaption("Simpan");
  button->SetBounds(16, 16, 100, 28);
  if (m) (new TsSkinProvider(f.get()))->SkinData()->SetSkinManager(m);
  return f;
}

std::unique_ptr<gui::TForm> FormOf(TsSkinManager& m, const char* caption, int left) {
  std::unique_ptr<gui::TForm> f = MakeFormOf(&m, caption, left);
  TShowcase::ShowActivated(*f);
  return f;
}

// How the oracle makes a form of Caption fresh under M (none: the form never skinned).
TFresh FreshFormOf(TsSkinManager* m, const char* caption, int left) {
  return {[=] { return MakeFormOf(m, caption, left); }, {}, {}};
}

// A heading label on F that follows manager M. The program gives it a bold font of its own
// once the form shows (a live form) or as it builds the form (a fresh one).
TsLabel* HeadingOn(gui::TForm& f, TsSkinManager* m) {
  auto* l = new TsLabel(&f);
  l->SetParent(&f);
  l->SetSkinManager(m);
  l->SetCaption("Ketua Majelis");
  l->SetLeft(140);
  l->SetTop(20);
  return l;
}

TFresh FreshFormWithHeadingOf(TsSkinManager* m, const char* caption, int left) {
  return {[=] {
            std::unique_ptr<gui::TForm> f = MakeFormOf(m, caption, left);
            HeadingOn(*f, m)->Font().SetStyle(gui::fsBold);
            return f;
          },
          {},
          {}};
}

::testing::AssertionResult SkinnedBy(gui::TForm* f, const TsSkinManager* m) {
  TsSkinProvider* p = TShowcase::ProviderOf(f);
  if (!p) return ::testing::AssertionFailure() << f->Caption() << " has no provider";
  if (p->SkinData()->GetSkinManager() != m) return ::testing::AssertionFailure() << f->Caption() << ": another manager";
  if (!p->SkinData()->IsSkinned(true)) return ::testing::AssertionFailure() << f->Caption() << ": not skinned";
  if (!p->Adapter) return ::testing::AssertionFailure() << f->Caption() << ": no adapter";
  return ::testing::AssertionSuccess();
}

// A form left with its own look: its provider holds no manager and no skin, no border window,
// no adapter; its main menu is the system's again.
void ExpectNative(gui::TForm* f) {
  SCOPED_TRACE(f->Caption());
  TsSkinProvider* p = TShowcase::ProviderOf(f);
  if (!p) return;  // a provider that went leaves nothing behind
  EXPECT_EQ(p->SkinData()->GetSkinManager(), nullptr);
  EXPECT_FALSE(p->SkinData()->IsSkinned(false));
  EXPECT_FALSE(p->HasBorderWindow());
  EXPECT_EQ(p->Adapter, nullptr);
  if (f->Menu()) {
    EXPECT_FALSE(f->Menu()->OwnerDraw());
  }
}

// What a user does next with the windows: the mouse over every control, the menus opened,
// captions changed, the forms hidden, shown and resized. Each step may reach whatever the
// freed manager left behind.
void UseWindows(TShowcase& s) {
  HWND main = s.Main->Handle();
  for (const TPlaced& p : s.Placed) {
    auto* w = dynamic_cast<gui::TWinControl*>(p.Control);
    if (!w || !w->HandleAllocated() || !IsWindowVisible(w->Handle())) continue;
    RECT r;
    GetWindowRect(w->Handle(), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    skintest::TSkinHarness::Pump(5);
  }
  // The popup menu and the main menu's first entry, each closed again by a timer.
  for (bool popup : {true, false}) {
    SetTimer(main, 0x5C04, 200, [](HWND w, UINT, UINT_PTR id, DWORD) {
      KillTimer(w, id);
      EndMenu();
    });
    RECT r;
    GetWindowRect(main, &r);
    if (popup)
      SendMessageW(main, WM_CONTEXTMENU, WPARAM(main), MAKELPARAM(r.left + 300, r.top + 200));
    else
      PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, 'b');
    skintest::TSkinHarness::Pump(300);
  }
  DrawMenuBar(main);
  for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Tool.get(), s.Bordered.get()}) {
    if (!f) continue;
    f->SetCaption(f->Caption() + " (tanpa kulit)");
    f->Hide();
    skintest::TSkinHarness::Pump(20);
    f->Show();
    f->SetBounds(f->Left(), f->Top(), f->Width() + 20, f->Height() + 10);
    skintest::RedrawWhole(f->Handle());
    skintest::TSkinHarness::Pump(40);
  }
}

// A control's popup menu opened as a right click opens it, closed again by a timer:
// whether a popup window showed, and whether it was skinned.
std::pair<bool, bool> OpenPopupOf(gui::TWinControl* c) {
  static bool shown, skinned;
  shown = skinned = false;
  HWND wnd = c->Handle();
  SetTimer(wnd, 0x5C05, 200, [](HWND w, UINT, UINT_PTR id, DWORD) {
    KillTimer(w, id);
    if (HWND popup = FindWindowW(L"#32768", nullptr); popup && IsWindowVisible(popup)) {
      shown = true;
      skinned = IsWndSkinned(popup);
    }
    EndMenu();
  });
  RECT r;
  GetWindowRect(wnd, &r);
  SendMessageW(wnd, WM_CONTEXTMENU, WPARAM(wnd), MAKELPARAM(r.left + 5, r.top + 5));
  skintest::TSkinHarness::Pump(100);
  return {shown, skinned};
}

class ManagerEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

// The one manager, freed before its forms: they all take their own look and keep working;
// a form made afterwards stays unskinned.
// Freed with the forms in their border windows and in their own frames.
class ManagerEndInEachFrame : public TInEachFrameOf<ManagerEnd> {};
SHOWCASE_IN_EACH_FRAME(ManagerEndInEachFrame);

TEST_P(ManagerEndInEachFrame, TheOnlyManagerFreedLeavesItsFormsNative) {
  HWND main = s.Main->Handle();
  // A popup menu no form owns, on the panel: the manager's menu painter takes it when it
  // first opens, and the painter goes with the manager.
  s.Manager().SetSkinnedPopups(true);
  auto popup = std::make_unique<gui::TPopupMenu>(nullptr);
  for (const char* text : {"Salin", "-", "Hapus"}) {
    auto* item = new gui::TMenuItem(popup.get());
    item->SetCaption(text);
    popup->Items()->Add(item);
  }
  s.Panel->SetPopupMenu(popup.get());
  EXPECT_EQ(OpenPopupOf(s.Panel), std::make_pair(true, true)) << "shown, skinned";

  // Two modeless dialogs of every child class, one shown and one hidden when the manager goes.
  HWND shown = ShowModelessEveryChild(640, 60);
  HWND hidden = ShowModelessEveryChild(700, 120);
  ASSERT_TRUE(shown && hidden);
  EXPECT_TRUE(IsWndSkinned(shown));
  ShowWindow(hidden, SW_HIDE);

  gui::TBitmap& before = s.Shot("skinned", main);
  gui::TBitmap& after = s.Step("manager_freed_before_its_forms", main, [&] { s.H->Manager.reset(); });
  EXPECT_GT(ChangedIn(before, after, TitleIn(main)), 0) << "the title is the system's again";
  EXPECT_EQ(DefaultManager(), nullptr);
  for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Tool.get(), s.Bordered.get()}) ExpectNative(f);
  for (const TPlaced& p : s.Placed)
    if (auto* w = dynamic_cast<gui::TWinControl*>(p.Control); w && w->HandleAllocated()) {
      EXPECT_FALSE(IsWndSkinned(w->Handle())) << p.Control->ClassName() << " on " << p.Where;
    }
  // Each form, controls and all, as the same form made fresh and never skinned.
  s.ExpectEveryFormAsFresh("manager_freed");

  UseWindows(s);
  s.Shot("used_without_a_manager", main);
  s.ExpectEveryFormAsFresh("used_without_a_manager");
  // The dialogs: shown, renamed, repainted and closed without their manager.
  ShowWindow(hidden, SW_SHOW);
  for (HWND dlg : {shown, hidden}) {
    SetWindowTextW(dlg, L"Semua Kontrol - tanpa kulit");
    skintest::TSkinHarness::Pump(60);
  }
  // Each whole dialog (the one shown when the manager went, the one hidden then), title,
  // frame and children, as the same dialog never skinned, made now at its place.
  for (auto [dlg, what] : {std::pair{shown, "shown"}, {hidden, "hidden"}}) {
    SCOPED_TRACE(what);
    // Active, as the one made fresh shows.
    SetActiveWindow(dlg);
    skintest::TSkinHarness::Pump(100);
    HWND never = nullptr;
    s.ExpectLooksAs(std::string("dialog_") + what + "_without_a_manager", dlg, [&, dlg = dlg] {
      RECT dr{};
      GetWindowRect(dlg, &dr);
      never = ShowModelessEveryChild(dr.left, dr.top);
      if (never) SetWindowTextW(never, L"Semua Kontrol - tanpa kulit");
      skintest::TSkinHarness::Pump(60);
      return never;
    });
    ASSERT_NE(never, nullptr);
    EXPECT_FALSE(IsWndSkinned(never));
    DestroyWindow(never);
    skintest::TSkinHarness::Pump(60);
  }
  DestroyWindow(shown);
  DestroyWindow(hidden);
  skintest::TSkinHarness::Pump(60);
  EXPECT_EQ(OpenPopupOf(s.Panel), std::make_pair(true, false)) << "shown in its own look";
  s.Panel->SetPopupMenu(nullptr);
  popup.reset();

  auto late = std::make_unique<gui::TForm>(nullptr);
  late->SetCaption("Baru");
  late->SetBounds(900, 500, 260, 160);
  TShowcase::ShowActivated(*late);
  EXPECT_EQ(TShowcase::ProviderOf(late.get()), nullptr) << "no window-creation hook is left";
}

// Two managers: the default one skins the showcase, a second one skins a form of its own.
// The second freed: its form takes the default manager's skin. Then the default freed while
// a third manager skins another form: the default's forms go native (no manager takes the
// default's place), the third's form stays skinned, its heading label (which follows the
// third manager) with the bold font it was given after a live colour change.
TEST_F(ManagerEnd, WithTwoManagersEachFormFollowsWhatRemains) {
  auto other = HueTurnedManager();
  std::unique_ptr<gui::TForm> own = FormOf(*other, "Majelis", 40);
  ASSERT_TRUE(SkinnedBy(own.get(), other.get()));
  ASSERT_TRUE(SkinnedBy(s.Main.get(), &s.Manager()));
  HWND ownWnd = own->Handle();

  gui::TBitmap& underOther = s.Shot("form_of_the_second_manager", ownWnd);
  gui::TBitmap& underDefault = s.Step("second_manager_freed", ownWnd, [&] { other.reset(); });
  EXPECT_GT(ChangedIn(underOther, underDefault, TitleIn(ownWnd)), 0) << "the default's colours";
  EXPECT_TRUE(SkinnedBy(own.get(), &s.Manager())) << "the form falls back to the default manager";
  EXPECT_TRUE(SkinnedBy(s.Main.get(), &s.Manager()));
  s.ExpectAsFresh("second_manager_freed", *own, FreshFormOf(&s.Manager(), "Majelis", 40));
  s.ExpectEveryFormAsFresh("second_manager_freed");
  s.ExpectSkinnedAsRules();
  UseWindows(s);

  auto third = HueTurnedManager();
  std::unique_ptr<gui::TForm> thirds = MakeFormOf(third.get(), "Pengurus", 400);
  TsLabel* heading = HeadingOn(*thirds, third.get());
  TShowcase::ShowActivated(*thirds);
  third->SetHueOffset(150);  // its colours turned live: its forms and the heading refresh
  skintest::TSkinHarness::Pump(40);
  heading->Font().SetStyle(gui::fsBold);
  ASSERT_TRUE(SkinnedBy(thirds.get(), third.get()));
  HWND main = s.Main->Handle();
  gui::TBitmap& skinned = s.Shot("default_skinned", main);
  gui::TBitmap& native = s.Step("default_manager_freed_beside_another", main, [&] { s.H->Manager.reset(); });
  EXPECT_GT(ChangedIn(skinned, native, TitleIn(main)), 0);
  EXPECT_EQ(DefaultManager(), nullptr) << "no manager is made the default in the freed one's place";
  for (gui::TForm* f : {s.Main.get(), s.Second.get(), s.Tool.get(), s.Bordered.get(), own.get()}) ExpectNative(f);
  EXPECT_TRUE(SkinnedBy(thirds.get(), third.get()));
  s.Shot("form_of_the_manager_that_remains", thirds->Handle());
  s.ExpectEveryFormAsFresh("default_manager_freed_beside_another");
  s.ExpectAsFresh("default_manager_freed_own_form", *own, FreshFormOf(nullptr, "Majelis", 40));
  s.ExpectAsFresh("default_manager_freed_third_form", *thirds, FreshFormWithHeadingOf(third.get(), "Pengurus", 400));
  EXPECT_TRUE(heading->Font().Style() & gui::fsBold) << "another manager's end leaves the heading's font";
  UseWindows(s);
  skintest::RedrawWhole(thirds->Handle());
  skintest::TSkinHarness::Pump(40);
  thirds.reset();
  third.reset();
  own.reset();
  skintest::TSkinHarness::Pump(40);
}

// A manager freed while the mouse rests on a title button of its form: the form falls to the
// default manager, and the button leaves its hot look when the mouse leaves, as the same form
// made fresh shows it. (The form learns of the mouse's leave from its manager.)
TEST_F(ManagerEnd, AFreedManagersHotTitleButtonLeavesItsHotLookWithTheMouse) {
  auto other = HueTurnedManager();
  std::unique_ptr<gui::TForm> own = FormOf(*other, "Majelis", 40);
  TsSkinProvider* p = TShowcase::ProviderOf(own.get());
  ASSERT_NE(p, nullptr);
  RECT r;
  GetWindowRect(own->Handle(), &r);
  for (int x = r.right - 8; x > r.right - 80 && p->HotItem <= 0; x -= 4) {
    SetCursorPos(x, r.top + 14);
    skintest::TSkinHarness::Pump(60);
  }
  ASSERT_GT(p->HotItem, 0) << "the fixture: a title button is hot under the mouse";
  other.reset();
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(SkinnedBy(own.get(), &s.Manager()));
  s.ExpectAsFresh("hot_title_button_of_a_freed_manager", *own, FreshFormOf(&s.Manager(), "Majelis", 40));
  EXPECT_LE(p->HotItem, 0) << "the mouse left it";
}

// Where the focus is, by the class of its window.
std::string FocusClass() {
  wchar_t name[64] = L"";
  GetClassNameW(GetFocus(), name, 64);
  return rtl::U8(name);
}

// The focus stays on the control the user left it on: the main form's edit keeps it while
// another form of a second manager comes and goes, and while the managers go; the edit
// shows it (the caret, its look) as the same form made fresh with the focus on its edit.
TEST_F(ManagerEnd, TheFocusedControlKeepsTheFocusWhenTheManagersGo) {
  gui::TWinControl* edit = nullptr;
  for (const TPlaced& p : s.Placed)
    if (!edit && p.Where == "form" && p.Control->ClassNameIs("TEdit")) edit = static_cast<gui::TWinControl*>(p.Control);
  ASSERT_NE(edit, nullptr);
  SetFocus(edit->Handle());
  skintest::TSkinHarness::Pump(100);
  ASSERT_EQ(GetFocus(), edit->Handle()) << "the fixture: the user's focus on the edit";
  auto other = HueTurnedManager();
  std::unique_ptr<gui::TForm> own = FormOf(*other, "Majelis", 40);
  own.reset();
  skintest::TSkinHarness::Pump(200);
  EXPECT_EQ(GetFocus(), edit->Handle()) << "the other form gone, the focus is on a " << FocusClass();
  other.reset();
  skintest::TSkinHarness::Pump(200);
  EXPECT_EQ(GetFocus(), edit->Handle()) << "the second manager gone, the focus is on a " << FocusClass();
  s.H->Manager.reset();
  skintest::TSkinHarness::Pump(200);
  EXPECT_EQ(GetFocus(), edit->Handle()) << "the default manager gone, the focus is on a " << FocusClass();
  s.ExpectAsFresh("focused_edit_without_a_manager", *s.Main);
}

// The other destroy orders with a second manager alive: a provider before its form, a title
// bar before and after its provider, a form of the second manager before the manager.
TEST_F(ManagerEnd, DestroyOrdersWithASecondManagerAlive) {
  auto other = HueTurnedManager();
  std::unique_ptr<gui::TForm> own = FormOf(*other, "Majelis", 40);
  ASSERT_TRUE(SkinnedBy(own.get(), other.get()));

  // Its provider before the form, then the form before its manager. Repainted by the
  // engine alone, the form looks as the same form never skinned.
  delete TShowcase::ProviderOf(own.get());
  skintest::TSkinHarness::Pump(40);
  EXPECT_EQ(GetFormProvider(own.get()), nullptr);
  s.Shot("second_managers_form_without_its_provider", own->Handle());
  s.ExpectAsFresh("second_managers_form_without_its_provider", *own, FreshFormOf(nullptr, "Majelis", 40));
  own.reset();
  skintest::TSkinHarness::Pump(40);

  // A title bar before and after its provider, on the default manager's forms.
  FreeTitleBarsAndProviders(s);

  // The second manager made the default and freed: the forms it took over go native.
  other->SetIsDefault(true);
  skintest::TSkinHarness::Pump(60);
  ASSERT_TRUE(SkinnedBy(s.Main.get(), other.get()));
  HWND main = s.Main->Handle();
  gui::TBitmap& skinned = s.Shot("main_under_the_second_manager", main);
  gui::TBitmap& native = s.Step("second_default_freed", main, [&] { other.reset(); });
  EXPECT_GT(ChangedIn(skinned, native, TitleIn(main)), 0);
  ExpectNative(s.Main.get());
  ExpectNative(s.Bordered.get());
  s.ExpectEveryFormAsFresh("second_default_freed");
  UseWindows(s);
}

}  // namespace
}  // namespace showcase
