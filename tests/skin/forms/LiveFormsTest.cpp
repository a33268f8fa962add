// Forms skinned the way a program gets them (one manager on the test skin, the provider
// made by the window-creation hook at the form's first activation, nothing attached by
// hand) living through changes: the provider taken away before its form while the form has
// a border window, the form's title bar and its provider made and going in either order,
// the scale mode stepped while the form is shown, and a translucent form dragged and
// restored.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "gui/StdCtrls.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinProvider.h"

namespace skin {
namespace {

// What a window sees when it is destroyed, read from a thread hook on its WM_DESTROY.
struct TDestroyWatch {
  HWND Window = nullptr;
  std::function<void()> OnDestroy;
  bool Seen = false;
};
TDestroyWatch* g_watch = nullptr;
LRESULT CALLBACK WatchProc(int code, WPARAM wp, LPARAM lp) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && g_watch && m->hwnd == g_watch->Window && m->message == WM_DESTROY && !g_watch->Seen) {
    g_watch->Seen = true;
    if (g_watch->OnDestroy) g_watch->OnDestroy();
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}
// Runs Action while Watch looks at its window's end.
void Watching(TDestroyWatch& watch, const std::function<void()>& action) {
  g_watch = &watch;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchProc, nullptr, GetCurrentThreadId());
  action();
  UnhookWindowsHookEx(hook);
  g_watch = nullptr;
}

std::function<void()> g_drag;
void CALLBACK DragTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_drag) g_drag();
}

class LiveForms : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<skintest::TSkinHarness>(KORVAN_DIALOG_SKINS, KORVAN_DIALOG_SHOTS);
    ASSERT_TRUE(h->Manager->IsSkinLoaded());
    // The window-creation hook skins forms and dialogs as in a program.
    h->Manager->SetSkinningRules(srStdForms | srStdDialogs | srThirdParty);
  }
  void TearDown() override {
    h.reset();
    PurgeProviders();
  }
  // A form of the harness shown and activated: the hook gives it its provider.
  TsSkinProvider* ShownForm(gui::TForm& f) {
    f.Show();
    SetActiveWindow(f.Handle());
    skintest::TSkinHarness::Pump(80);
    return GetFormProvider(&f);
  }
  std::unique_ptr<skintest::TSkinHarness> h;
};

// Taken away before its form (a program switching a form back to its own look), the
// provider drops the border window first, while the skin data the border window marks and
// reads is still whole.
TEST_F(LiveForms, AProviderTakenAwayDropsItsBorderWindowWhileItsSkinDataIsWhole) {
  h->Manager->SetExtendedBorders(true);
  gui::TForm& f = h->NewForm("Data Keluarga", 320, 200);
  TsSkinProvider* p = ShownForm(f);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->HasBorderWindow()) << "extended borders give the shown form its border window";
  TDestroyWatch watch;
  watch.Window = p->BorderWindowHandle();
  bool skinDataWhole = false;
  watch.OnDestroy = [&] {
    skinDataWhole = p->SkinData() != nullptr && p->SkinData()->GetSkinManager() == h->Manager.get();
  };
  Watching(watch, [&] { delete p; });
  EXPECT_TRUE(watch.Seen) << "the border window went with its provider";
  EXPECT_TRUE(skinDataWhole) << "the skin data was still there when the border window went";
  EXPECT_EQ(GetFormProvider(&f), nullptr);
  skintest::TSkinHarness::Pump(30);
}

// The form's title bar and its provider each forget the other when it goes, whichever was
// made first and whichever goes first.
TEST_F(LiveForms, ATitleBarAndItsProviderForgetEachOtherInEitherOrder) {
  struct Case {
    const char* what;
    bool barFirst;       // the bar is on the form before the hook gives it a provider
    bool providerGoes;   // the provider goes before the bar
  };
  const Case cases[] = {
      {"bar put on a skinned form, provider goes first", false, true},
      {"bar put on a skinned form, bar goes first", false, false},
      {"bar there before the provider, provider goes first", true, true},
      {"bar there before the provider, bar goes first", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gui::TForm& f = h->NewForm("Data Keluarga", 320, 200);
    TsTitleBar* bar = c.barFirst ? new TsTitleBar(&f) : nullptr;
    TsSkinProvider* p = ShownForm(f);
    ASSERT_NE(p, nullptr);
    if (!bar) bar = new TsTitleBar(&f);
    EXPECT_EQ(p->TitleBar, bar) << "the provider draws the form's bar";
    EXPECT_EQ(bar->Provider, p);
    if (c.providerGoes) {
      delete p;
      EXPECT_EQ(bar->Provider, nullptr) << "the bar forgot its provider";
      delete bar;
    } else {
      delete bar;
      EXPECT_EQ(p->TitleBar, nullptr) << "the provider forgot its bar";
      RedrawWindow(f.Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      delete p;
    }
    f.Hide();
  }
}

// Stepped through the scale modes, the manager frees its skin data and makes new ones each
// time: the shown form's controls paint from the data the manager holds then.
TEST_F(LiveForms, ControlsFollowTheManagersSkinDataThroughEveryScaleMode) {
  gui::TForm& f = h->NewForm("Data Keluarga", 360, 220);
  auto* edit = new gui::TEdit(&f);
  edit->SetParent(&f);
  edit->SetBounds(12, 12, 160, 24);
  auto* button = new gui::TButton(&f);
  button->SetParent(&f);
  button->SetBounds(12, 48, 90, 26);
  button->SetCaption("Simpan");
  ASSERT_NE(ShownForm(f), nullptr);
  auto live = [&](TacSkinData* data) {
    for (int i = 0; i < h->Manager->SkinDataCount(); ++i)
      if (h->Manager->SkinDataOfStep(i) == data) return true;
    return false;
  };
  auto check = [&](const char* step) {
    for (gui::TWinControl* c : std::initializer_list<gui::TWinControl*>{edit, button}) {
      ASSERT_NE(GetWindowSkinData(c->Handle()), nullptr) << step << ": the adapter hooked " << c->ClassName();
      auto* data = reinterpret_cast<TacSkinData*>(SendSkinCommand(c->Handle(), AC_GETSCALEDSKIN));
      EXPECT_TRUE(live(data)) << step << ": " << c->ClassName() << " paints from skin data the manager holds";
    }
  };
  check("shown");
  const std::pair<TacScaleMode, const char*> modes[] = {
      {TacScaleMode::sm125, "125%"}, {TacScaleMode::sm150, "150%"}, {TacScaleMode::smOldMode, "old mode"},
      {TacScaleMode::sm200, "200%"}, {TacScaleMode::smCustomPPI, "custom"}, {TacScaleMode::smAuto, "auto"},
  };
  for (const auto& [mode, name] : modes) {
    h->Manager->Options.SetScaleMode(mode);
    skintest::TSkinHarness::Pump(40);
    RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    check(name);
    h->Shot(f.Handle(), std::string("live_scale_") + name);
  }
}

// A translucent form stays as translucent as its AlphaBlendValue after a drag that blends
// it (with and without a border window) and after a minimize and restore.
TEST_F(LiveForms, ATranslucentFormKeepsItsAlphaAfterABlendedDragAndARestore) {
  skintest::TFullWindowDrag fullDrag;
  h->Manager->AnimEffects.BlendOnMoving.Active = true;
  h->Manager->AnimEffects.BlendValue = 150;
  for (bool borders : {false, true}) {
    SCOPED_TRACE(borders ? "with a border window" : "without a border window");
    h->Manager->SetExtendedBorders(borders);
    gui::TForm& f = h->NewForm("Warta Jemaat", 320, 200);
    f.SetAlphaBlendValue(200);
    f.SetAlphaBlend(true);
    TsSkinProvider* p = ShownForm(f);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->HasBorderWindow(), borders);
    auto alpha = [&]() -> int {
      BYTE a = 0;
      DWORD flags = 0;
      if (!(GetWindowLongPtrW(f.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED)) return 255;
      return GetLayeredWindowAttributes(f.Handle(), nullptr, &a, &flags) && (flags & LWA_ALPHA) ? a : 255;
    };
    ASSERT_EQ(alpha(), 200) << "shown translucent";
    // The caption drag, ended with Escape from a timer once it has run a little.
    int ticks = 0;
    bool blended = false;
    g_drag = [&] {
      blended = blended || (p->FormState() & psBlendMoving);
      if (++ticks == 8) {
        HWND capture = GetCapture();
        PostMessageW(capture ? capture : f.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
      }
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 40, &DragTick);
    SendMessageW(f.Handle(), WM_SYSCOMMAND, 0xF012, 0);
    KillTimer(nullptr, timer);
    g_drag = nullptr;
    skintest::TSkinHarness::Pump(60);
    EXPECT_TRUE(blended) << "the drag blended the form";
    EXPECT_EQ(alpha(), 200) << "after the blended drag";
    ShowWindow(f.Handle(), SW_MINIMIZE);
    skintest::TSkinHarness::Pump(400);
    ShowWindow(f.Handle(), SW_RESTORE);
    skintest::TSkinHarness::Pump(400);
    EXPECT_EQ(alpha(), 200) << "after a minimize and restore";
    h->Shot(f.Handle(), borders ? "live_translucent_bordered" : "live_translucent");
    f.Hide();
  }
  h->Manager->SetExtendedBorders(false);
}

// Only the drag of a caption press turns the form translucent: a resize by its border or a
// move from the keyboard leaves it as it is, with a border window and without. (Dragging an
// outline, the system shows no form to blend.)
TEST_F(LiveForms, OnlyACaptionDragBlendsTheForm) {
  skintest::TFullWindowDrag fullDrag;
  h->Manager->AnimEffects.BlendOnMoving.Active = true;
  h->Manager->AnimEffects.BlendValue = 150;
  const struct {
    WPARAM Command;
    const char* Name;
    bool Blends;
  } cases[] = {
      {SC_MOVE | HTCAPTION, "caption drag", true},
      {SC_SIZE | WMSZ_RIGHT, "resize by the right border", false},
      {SC_SIZE | WMSZ_BOTTOMRIGHT, "resize by the corner", false},
      {SC_MOVE, "move from the keyboard", false},
  };
  for (bool borders : {false, true}) {
    h->Manager->SetExtendedBorders(borders);
    gui::TForm& f = h->NewForm("Jadwal Ibadah", 320, 200);
    TsSkinProvider* p = ShownForm(f);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->HasBorderWindow(), borders);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (borders ? ", with a border window" : ""));
      bool blended = false, layered = false;
      ASSERT_TRUE(skintest::InMoveLoop(f.Handle(), c.Command, [&] {
        blended = p->FormState() & psBlendMoving;
        layered = GetWindowLongPtrW(f.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED;
      }));
      skintest::TSkinHarness::Pump(40);
      EXPECT_EQ(blended, c.Blends);
      if (!borders) EXPECT_EQ(layered, c.Blends);
      EXPECT_FALSE(p->FormState() & psBlendMoving) << "nothing left of the loop";
    }
    f.Hide();
  }
  h->Manager->SetExtendedBorders(false);
}

}  // namespace
}  // namespace skin
