// Forms skinned the way a program gets them (one manager on the test skin, the provider
// made by the window-creation hook at the form's first activation, nothing attached by
// hand) living through changes: the provider taken away before its form while the form has
// a border window, the form's title bar and its provider made and going in either order,
// the scale mode stepped while the form is shown, a translucent form dragged and
// restored, and the margin a form keeps round its client area.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGdiBitmap.h"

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

// The ring Margin pixels wide round Client in Picture is all of the client's ground (read
// near the client's bottom-right corner), which is not black, but for what lies in Excused.
void ExpectMarginOfGround(gui::TBitmap& picture, const RECT& client, int margin, const std::vector<RECT>& excused,
                          const char* where) {
  SCOPED_TRACE(where);
  TBitmap32 px = Pixels32(picture);
  GdiFlush();
  ASSERT_GE(client.left, margin);
  ASSERT_LE(client.right + margin, px.Width());
  ASSERT_LE(client.bottom + margin, px.Height());
  const uint32_t ground = px.At(client.right - 20, client.bottom - 20) & 0xFFFFFF;
  EXPECT_NE(ground, 0u) << "the client shows the skin's ground";
  int wrong = 0, black = 0;
  POINT first{-1, -1};
  for (int y = client.top - margin; y < client.bottom + margin; ++y)
    for (int x = client.left - margin; x < client.right + margin; ++x) {
      if (x >= client.left && x < client.right && y >= client.top && y < client.bottom) continue;
      if (std::any_of(excused.begin(), excused.end(), [&](const RECT& r) { return PtInRect(&r, {x, y}); })) continue;
      const uint32_t c = px.At(x, y) & 0xFFFFFF;
      if (c == ground) continue;
      if (!wrong) first = {x, y};
      ++wrong;
      black += c == 0;
    }
  EXPECT_EQ(wrong, 0) << "pixels of the margin not in the ground " << std::hex << ground << std::dec << ", " << black
                      << " of them black, the first at " << first.x << "," << first.y;
}

// A form's BorderWidth is a margin between the skin's frame and the client area: in the
// form's own frame and in a border window, with a menu bar and without, at 100 % and after
// a live change to 150 % and a new size, the form shows the skin's ground there all round
// its client area (no black, no other colour), and a control at the client's origin starts
// that many pixels in.
TEST_F(LiveForms, AFormsMarginShowsTheSkinsGroundAllRoundItsClient) {
  const int margin = 6;
  for (bool borders : {false, true})
    for (bool menu : {false, true}) {
      h->Manager->SetExtendedBorders(borders);
      gui::TForm& f = h->NewForm("Kas Gereja", 340, 220);
      f.SetBorderWidth(margin);
      if (menu) {
        auto* mm = new gui::TMainMenu(&f);
        auto* item = new gui::TMenuItem(&f);
        item->SetCaption("Berkas");
        mm->Items()->Add(item);
        f.SetMenu(mm);
      }
      auto* edit = new gui::TEdit(&f);
      edit->SetParent(&f);
      edit->SetBounds(0, 0, 120, 24);
      TsSkinProvider* p = ShownForm(f);
      ASSERT_NE(p, nullptr);
      ASSERT_EQ(p->HasBorderWindow(), borders);
      const std::string prefix = std::string("live_margin_") + (borders ? "bordered" : "own") + (menu ? "_menu" : "");
      const std::pair<std::string, std::function<void()>> steps[] = {
          {"100", [] {}},
          {"150", [&] { h->Manager->Options.SetScaleMode(TacScaleMode::sm150); }},
          {"150_resized", [&] { f.SetBounds(f.Left(), f.Top(), f.Width() + 37, f.Height() + 23); }},
      };
      for (const auto& [step, action] : steps) {
        const std::string name = prefix + "_" + step;
        SCOPED_TRACE(name);
        action();
        skintest::TSkinHarness::Pump(60);
        gui::TBitmap& shot = h->Shot(f.Handle(), name);
        RECT wr{}, cr{}, er{};
        GetWindowRect(f.Handle(), &wr);
        GetClientRect(f.Handle(), &cr);
        MapWindowPoints(f.Handle(), nullptr, reinterpret_cast<POINT*>(&cr), 2);
        GetWindowRect(edit->Handle(), &er);
        ASSERT_EQ(shot.Width(), wr.right - wr.left);
        ASSERT_EQ(shot.Height(), wr.bottom - wr.top);
        EXPECT_EQ(er.left, cr.left) << "the control at the client's origin";
        EXPECT_EQ(er.top, cr.top);
        OffsetRect(&cr, -wr.left, -wr.top);
        // The title buttons lie over everything: a skin scaled past the system's caption
        // makes them higher than the form's own title band, and they reach into the margin
        // as they reach into the client area of a form without one.
        std::vector<RECT> buttons;
        if (!borders)
          for (const TacTitleButtonData* b : {&p->CloseBtn, &p->MaxBtn, &p->MinBtn, &p->HelpBtn})
            buttons.push_back({b->Rect.Left, b->Rect.Top, b->Rect.Right, b->Rect.Bottom});
        ExpectMarginOfGround(shot, cr, margin, buttons, "on the screen");
        // The form's whole image (what its animations and snapshots show), the client at the
        // client offsets.
        std::unique_ptr<gui::TBitmap> image = CreateFormImage(p, false);
        ASSERT_NE(image, nullptr);
        h->Save(*image, name + "_image");
        OffsetRect(&cr, p->ClientOffsetX() - cr.left, p->ClientOffsetY() - cr.top);
        ExpectMarginOfGround(*image, cr, margin, buttons, "in the form's image");
      }
      f.Hide();
      h->Manager->Options.SetScaleMode(TacScaleMode::sm100);
    }
  h->Manager->SetExtendedBorders(false);
}

// A borderless form with a sizing frame (a program's own window shape, skinned by the
// provider it puts on the form) shows its frame's strips from the skin's image; its whole
// image, as its animations show it, holds the margin and the client area as the screen
// shows them.
class TBorderlessSizeable : public gui::TForm {
 public:
  TBorderlessSizeable() : gui::TForm(nullptr) { BorderStyle = gui::TFormBorderStyle::bsNone; }

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TForm::CreateParams(params);
    params.Style |= WS_THICKFRAME;
  }
};

TEST_F(LiveForms, ABorderlessSizeableFormsImageHoldsItsMarginAsItShows) {
  const int margin = 6;
  TBorderlessSizeable f;
  f.SetBounds(60, 60, 300, 200);
  f.SetBorderWidth(margin);
  // The hook leaves a borderless form alone: the program puts the provider on it.
  auto* p = new TsSkinProvider(&f);
  ASSERT_EQ(ShownForm(f), p);
  ASSERT_TRUE(GetWindowLongW(f.Handle(), GWL_STYLE) & WS_THICKFRAME);
  RECT wr{}, cr{};
  GetWindowRect(f.Handle(), &wr);
  GetClientRect(f.Handle(), &cr);
  MapWindowPoints(f.Handle(), nullptr, reinterpret_cast<POINT*>(&cr), 2);
  OffsetRect(&cr, -wr.left, -wr.top);
  ExpectMarginOfGround(h->Shot(f.Handle(), "live_margin_borderless"), cr, margin, {}, "on the screen");
  std::unique_ptr<gui::TBitmap> image = CreateFormImage(p, false);
  ASSERT_NE(image, nullptr);
  h->Save(*image, "live_margin_borderless_image");
  ExpectMarginOfGround(*image, cr, margin, {}, "in the form's image");
  // Without a title or children the picture is the skin's ground all over: the client
  // printed where it lies in the window, no band left unpainted above it.
  TBitmap32 px = Pixels32(*image);
  GdiFlush();
  const uint32_t ground = px.At(image->Width() / 2, image->Height() / 2) & 0xFFFFFF;
  int other = 0;
  for (int y = 0; y < px.Height(); ++y)
    for (int x = 0; x < px.Width(); ++x) other += (px.At(x, y) & 0xFFFFFF) != ground;
  EXPECT_EQ(other, 0) << "pixels of the image not in the ground";
  f.Hide();
}

}  // namespace
}  // namespace skin
