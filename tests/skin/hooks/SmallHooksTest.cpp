// What a person sees of skinned speed buttons, size grips and up-downs: a speed button
// painted from its section and pressed, its own look back once the handler goes, a handler
// that outlives its button leaving it alone, a spin button's own button known by its class
// name; a grip answering its corner everywhere; an up-down's half under the mouse pressed.
// Screenshots stay in tests/skin/hooks/shots.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "gui/Buttons.h"
#include "gui/ExtCtrls.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/hooks/acSizerWnd.h"
#include "skin/hooks/acSpeedButtonHandler.h"
#include "skin/hooks/acSpinWnd.h"

namespace skin {
namespace {

// A shot holds the whole window, frame and caption included, so a client point is moved by the
// distance from the window's corner to the client origin. With the window at (100, 100) and its
// client origin at (108, 131), client (20, 20) is read at (28, 51). GetPixel gives CLR_INVALID
// outside the bitmap, so a rectangle reaching past both shots would count as unchanged there.
COLORREF Px(gui::TBitmap& shot, HWND form, int x, int y) {
  RECT fr;
  GetWindowRect(form, &fr);
  POINT o{0, 0};
  ClientToScreen(form, &o);
  return ::GetPixel(shot.Canvas().Handle(), o.x - fr.left + x, o.y - fr.top + y);
}

// How many pixels of a client rectangle differ between two shots of the form.
int Changed(gui::TBitmap& a, gui::TBitmap& b, HWND form, RECT r) {
  // Right and bottom are left out, as in any RECT, and there is no tolerance: a pixel one shade
  // off counts as much as a black one turned white.
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += Px(a, form, x, y) != Px(b, form, x, y);
  return n;
}

// The up-down window class registered for the tests that make one.
void UpDownClassReady() {
  // CreateWindowExW fails for UPDOWN_CLASSW until the class is registered. Repeated calls do no
  // harm, so each test that needs the class asks for it itself.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
}

// One button is taken through its looks in a fixed order, each shot judged against an earlier one.
// The steps capture the locals by reference, so these must live until h.Run() has returned.
TEST(SmallHooks, SpeedButtonPaintedPressedAndGivenBack) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Tombol cepat", 300, 160);
  HWND f = form.Handle();
  auto* sb = new gui::TSpeedButton(&form);
  sb->SetParent(&form);
  sb->SetBounds(20, 20, 100, 32);
  sb->SetCaption("Cari");
  // Later steps set the button down and up again from code. As with VCL speed buttons, Down needs
  // a nonzero group, and a group's only button can be released just when all may be up.
  sb->SetGroupIndex(1);
  sb->SetAllowAllUp(true);
  // The button's bounds as a client rectangle: 20 + 100 = 120 and 20 + 32 = 52, so 3200 pixels in
  // all.
  const RECT area{20, 20, 120, 52};
  // Declared before the handler that keeps its address, so that it is destroyed after it, also
  // when an ASSERT leaves the test early.
  TsCommonData data(nullptr, true);
  std::unique_ptr<TacSpeedButtonHandler> handler;
  gui::TBitmap *own = nullptr, *skinned = nullptr;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
  });
  // This must come before the handler is made: it is the measure for the skinned look and for the
  // button given back at the end.
  h.Step("its own look", [&] { own = &h.Shot(f, "speedbutton_own"); });
  h.Step("handled", [&] {
    handler = std::make_unique<TacSpeedButtonHandler>(sb, &data, h.Manager.get(), "SPEEDBUTTON");
    data.FLoading = false;
    sb->Invalidate();
  });
  h.Step("skinned", [&] {
    skinned = &h.Shot(f, "speedbutton_skinned");
    EXPECT_GT(Changed(*own, *skinned, f, area), 200) << "painted from the section";
    EXPECT_EQ(handler->PaintState(), 0);
  });
  h.Step("press", [&] {
    // Invalidate only marks the area and the painting comes with a later WM_PAINT, so the change
    // and the shot that judges it are separate steps.
    sb->SetDown(true);
    sb->Invalidate();
  });
  h.Step("pressed", [&] {
    gui::TBitmap& shot = h.Shot(f, "speedbutton_pressed");
    // State 2 is the button held down and 0 the button at rest. No mouse message is sent here, so
    // the state has to come from Down alone.
    EXPECT_EQ(handler->PaintState(), 2);
    EXPECT_GT(Changed(shot, *skinned, f, area), 20) << "the pressed look";
    sb->SetDown(false);
  });
  h.Step("disable", [&] {
    sb->SetEnabled(false);
    sb->Invalidate();
  });
  h.Step("disabled: the section's face, not faded into the form", [&] {
    gui::TBitmap& shot = h.Shot(f, "speedbutton_disabled");
    // A strip of the face 9 by 26 pixels, from (23, 23) up to (32, 49). It keeps 3 pixels off the
    // border and ends well before the centred caption, whose look may change when disabled, so not
    // one pixel may differ.
    const RECT edge{area.left + 3, area.top + 3, area.left + 12, area.bottom - 3};
    EXPECT_EQ(Changed(shot, *skinned, f, edge), 0);
    // The button is enabled again, and was released two steps earlier, because the last shot must
    // match the first one exactly.
    sb->SetEnabled(true);
  });
  h.Step("handler goes", [&] {
    // The button is still alive here, so the handler has to hand its painting back; the other
    // order, button first, has a test of its own below.
    handler.reset();
    sb->Invalidate();
  });
  h.Step("its own look again", [&] {
    gui::TBitmap& shot = h.Shot(f, "speedbutton_given_back");
    EXPECT_EQ(Changed(shot, *own, f, area), 0) << "the button paints itself again";
  });
  h.Run();
}

// Pixels of a client rectangle that are plainly red (the test glyph's own colour).
int RedPixels(gui::TBitmap& shot, HWND form, RECT r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = Px(shot, form, x, y);
      // Each comparison adds 0 or 1. Pure red (255, 0, 0) counts, an edge blended to (230, 120,
      // 120) does not, nor does CLR_INVALID, whose green is 255.
      n += GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
    }
  return n;
}

// The same glyph is shot three times: with the option off, with it on at rest, and with it on
// while the button is down. Only the middle shot may lose the red.
TEST(SmallHooks, DiscolouredSpeedButtonGlyphAtRestOnly) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Gambar pudar", 240, 120);
  HWND f = form.Handle();
  auto* sb = new gui::TSpeedButton(&form);
  sb->SetParent(&form);
  sb->SetBounds(20, 20, 60, 40);
  guitest::PaintRedGlyph(sb->Glyph());
  sb->SetGroupIndex(2);
  sb->SetAllowAllUp(true);
  const RECT area{20, 20, 80, 60};
  TsCommonData data(nullptr, true);
  std::unique_ptr<TacSpeedButtonHandler> handler;
  gui::TBitmap* coloured = nullptr;
  h.Step("show", [&] {
    SetCursorPos(0, 0);  // the button at rest
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
    handler = std::make_unique<TacSpeedButtonHandler>(sb, &data, h.Manager.get(), "SPEEDBUTTON");
    data.FLoading = false;
    sb->Invalidate();
  });
  h.Step("own colours", [&] {
    coloured = &h.Shot(f, "speedbutton_glyph_coloured");
    EXPECT_GE(RedPixels(*coloured, f, area), 100) << "the picture in its own colours";
    h.Manager->Effects.SetOption(1, true);  // discoloured glyphs
    // The picture already made shows the glyph in its own colours; it is dropped so that the next
    // paint builds one under the new option.
    data.InvalidateCache();
    sb->Invalidate();
  });
  h.Step("discoloured at rest", [&] {
    gui::TBitmap& shot = h.Shot(f, "speedbutton_glyph_discoloured");
    EXPECT_EQ(handler->PaintState(), 0);
    EXPECT_TRUE(data.IsSkinned(false));
    EXPECT_EQ(RedPixels(shot, f, area), 0) << "the picture in the section's colour";
    EXPECT_GE(Changed(shot, *coloured, f, area), 100);
    // The option stays on, so red coming back in the next shot is due to the pressed state alone.
    sb->SetDown(true);
    sb->Invalidate();
  });
  h.Step("own colours when down", [&] {
    gui::TBitmap& shot = h.Shot(f, "speedbutton_glyph_down");
    EXPECT_EQ(handler->PaintState(), 2);
    EXPECT_GE(RedPixels(shot, f, area), 100) << "a pressed button shows the picture as it is";
    sb->SetDown(false);
  });
  h.Run();
  // Put back only after the run, since the step with the button down still needs the option on.
  h.Manager->Effects.SetOption(1, false);
  handler.reset();
}

// Nothing is painted here, so there are no steps: the calls run straight through and the order of
// deletes and resets is itself what is tested.
TEST(SmallHooks, AHandlerOutlivingItsButtonLeavesItAlone) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  gui::TForm& form = h.NewForm("Tombol", 200, 100);
  auto* sb = new gui::TSpeedButton(&form);
  sb->SetParent(&form);
  TsCommonData data(nullptr, true);
  auto handler = std::make_unique<TacSpeedButtonHandler>(sb, &data, h.Manager.get(), "SPEEDBUTTON");
  delete sb;  // a windowless control gets no WM_DESTROY
  EXPECT_EQ(handler->Button(), nullptr) << "told by the class layer";
  EXPECT_EQ(data.FControl, nullptr);
  handler.reset();  // must not give a WindowProc back to the freed button

  // AC_REMOVESKIN gives the button its own painting back.
  auto* other = new gui::TSpeedButton(&form);
  other->SetParent(&form);
  // The same data serves a second button, which works only because the first handler has let go of
  // it.
  handler = std::make_unique<TacSpeedButtonHandler>(other, &data, h.Manager.get(), "SPEEDBUTTON");
  // The command goes through Perform because a windowless control has no handle to send to. The
  // handler must report itself restored while it still exists, and its reset then finds the work
  // already done.
  other->Perform(SM_ALPHACMD, MakeSkinCommand(AC_REMOVESKIN), reinterpret_cast<LPARAM>(h.Manager.get()));
  EXPECT_TRUE(handler->Restored());
  handler.reset();
}

// The up and down buttons of a spin button, known to the handler by their class name only.
class TTimerSpeedButton : public gui::TSpeedButton {
  // The class adds no behaviour, so a different result in the test below can come only from its
  // name; renaming it breaks that case.
  KORVAN_CLASS(TTimerSpeedButton)
 public:
  using gui::TSpeedButton::TSpeedButton;
};

// A spin button's own button is painted as a speed button against the spin button's
// parent; any other speed button keeps the section it was given.
TEST(SmallHooks, ASpinButtonsOwnButtonKnownByItsClassName) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Tombol putar", 200, 100);
  auto* spin = new gui::TPanel(&form);  // in place of the spin button
  spin->SetParent(&form);
  spin->SetBounds(10, 10, 40, 40);
  // Called for its effect, not its result: asking for the handle creates the panel's window before
  // the buttons are put on it.
  spin->Handle();
  const int section = h.Manager->GetSkinIndex("BUTTON");
  const int speed = h.Manager->GetSkinIndex("SPEEDBUTTON");
  // If both sections had one index, the two cases below could not be told apart.
  ASSERT_NE(section, speed);
  struct {
    const char* what;
    gui::TSpeedButton* button;
    int index;
  } cases[] = {
      {"a speed button", new gui::TSpeedButton(&form), section},
      {"a spin button's own button", new TTimerSpeedButton(&form), speed},
  };
  for (auto& c : cases) {
    c.button->SetParent(spin);
    c.button->SetBounds(0, 0, 20, 20);
    TsCommonData data(nullptr, true);
    // Both buttons are given "BUTTON", so the second case passes only if the handler replaces the
    // section by itself. Data and handler are new in each pass, and the handler goes first at its
    // end.
    TacSpeedButtonHandler handler(c.button, &data, h.Manager.get(), "BUTTON");
    handler.PrepareCache();
    EXPECT_EQ(data.FSkinIndex, c.index) << c.what;
  }
}

TEST(SmallHooks, SizeGripAndUpDown) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  UpDownClassReady();
  gui::TForm& form = h.NewForm("Grip", 240, 160);
  HWND f = form.Handle();
  HWND grip = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 200, 100, 18, 18, f, nullptr,
                              nullptr, nullptr);
  HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, 20, 20, 17, 30, f, nullptr, nullptr,
                              nullptr);
  // The lower limit travels in wParam and the upper one in lParam.
  SendMessageW(spin, UDM_SETRANGE32, 0, 100);
  std::unique_ptr<TacSizerWnd> gripHook;
  std::unique_ptr<TacSpinWnd> spinHook;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
  });
  h.Step("hook", [&] {
    gripHook = std::make_unique<TacSizerWnd>();
    gripHook->Attach(grip);
    gripHook->AfterCreation();
    spinHook = std::make_unique<TacSpinWnd>();
    spinHook->Attach(spin);
    spinHook->AfterCreation();
    RedrawWindow(f, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  h.Step("the grip's corner everywhere", [&] {
    RECT r;
    GetWindowRect(grip, &r);
    // WM_NCHITTEST carries screen coordinates, so the points come from the window rectangle. Its
    // right and bottom lie just outside the window, hence the - 1; 9 is the middle of the 18 pixel
    // grip.
    for (POINT p : {POINT{r.left, r.top}, POINT{r.left + 9, r.top + 9}, POINT{r.right - 1, r.bottom - 1},
                    POINT{r.left, r.bottom - 1}})
      EXPECT_EQ(SendMessageW(grip, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTBOTTOMRIGHT) << p.x << "," << p.y;
  });
  h.Step("the grip ends another window's hover, unless disabled", [&] {
    RECT r;
    GetWindowRect(grip, &r);
    SetCursorPos(r.left + 9, r.top + 9);
    struct Case {
      const char* what;
      bool enabled;
      HWND after;
    };
    // The hover is set anew in each pass, so the cases do not lean on each other, and the enabled
    // one comes last so that the grip is left enabled.
    for (const Case& c : {Case{"a disabled grip", false, spin}, Case{"an enabled grip", true, nullptr}}) {
      EnableWindow(grip, c.enabled);
      h.Manager->SetHoveredWindow(spin);
      // Inside a lambda a failed ASSERT leaves only this step, not the test; the clearing after
      // the loop is then skipped too.
      ASSERT_EQ(h.Manager->HoveredWindow(), spin);
      SendMessageW(grip, WM_NCHITTEST, 0, MAKELPARAM(r.left + 9, r.top + 9));
      EXPECT_EQ(h.Manager->HoveredWindow(), c.after) << c.what;
    }
    h.Manager->SetHoveredWindow(nullptr);
  });
  h.Step("press the lower half", [&] {
    RECT r;
    GetWindowRect(spin, &r);
    // The cursor and the message name the same point: the up-down is 30 high, so bottom - 5 is
    // client y 25, in the lower half that starts at 15.
    SetCursorPos(r.left + 8, r.bottom - 5);
    SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 25));
  });
  h.Step("the lower half pressed", [&] {
    h.Shot(f, "updown_lower_pressed");
    EXPECT_EQ(spinHook->FirstButtonState(), 0);
    EXPECT_EQ(spinHook->SecondButtonState(), 2);
    // The release belongs to this step, after the check, so that the button is no longer held when
    // the next step looks for a hot half.
    SendMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(8, 25));
  });
  h.Step("hover the upper half", [&] {
    RECT r;
    GetWindowRect(spin, &r);
    // Only the cursor moves, to y 4 of the upper half; no mouse message is sent by hand. The
    // forced repaint lets the hook find the half under the mouse, state 1.
    SetCursorPos(r.left + 8, r.top + 4);
    RedrawWindow(spin, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  });
  h.Step("the upper half hot", [&] {
    h.Shot(f, "updown_upper_hot");
    EXPECT_EQ(spinHook->FirstButtonState(), 1);
    EXPECT_EQ(spinHook->SecondButtonState(), 0);
  });
  h.Run();
  SetCursorPos(0, 0);
  // The hooks go while their windows still exist, since the form belongs to the harness and
  // outlives them.
  gripHook.reset();
  spinHook.reset();
}

// Left and right arrows of an up-down are drawn in the manager's arrow style, as the scroll
// bars draw theirs; up and down arrows stay solid whatever the style.
TEST(SmallHooks, UpDownSideArrowsFollowTheArrowStyle) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  UpDownClassReady();
  const HWND f = h.NewForm("Gaya panah", 220, 120).Handle();
  HWND side = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_HORZ, 20, 20, 60, 24, f, nullptr,
                              nullptr, nullptr);
  HWND upright = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, 120, 10, 24, 60, f, nullptr, nullptr,
                                 nullptr);
  std::vector<std::unique_ptr<TacSpinWnd>> hooks;
  std::map<std::string, gui::TBitmap*> shots;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
    SetCursorPos(0, 0);
    for (HWND w : {side, upright}) {
      hooks.push_back(std::make_unique<TacSpinWnd>());
      hooks.back()->Attach(w);
      hooks.back()->AfterCreation();
    }
  });
  for (auto [name, style] : {std::pair{"solid", TacArrowsStyle::arsSolid1}, std::pair{"lines", TacArrowsStyle::arsLines1}}) {
    // Name and style are copied into each step because the loop's variables are gone once it ends.
    // The copies are spelled out since C++17 lambdas cannot capture structured bindings directly.
    h.Step(std::string("style ") + name, [&, name = std::string(name), style = style] {
      h.Manager->Options.SetArrowsStyle(style);
      for (HWND w : {side, upright}) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    });
    h.Step(std::string("shots ") + name, [&, name = std::string(name)] {
      // Each up-down is shot by itself, not with the form, so a change in one cannot show in the
      // other's comparison.
      shots["side " + name] = &h.Shot(side, "updown_side_" + name);
      shots["upright " + name] = &h.Shot(upright, "updown_upright_" + name);
    });
  }
  h.Step("compare", [&] {
    // These keys must match the ones built in the loop, such as "side " + "solid": for an unknown
    // key the map would add a null pointer, which is then dereferenced.
    EXPECT_FALSE(skintest::TSkinHarness::SamePixels(*shots["side solid"], *shots["side lines"]))
        << "left and right arrows change with the style";
    EXPECT_TRUE(skintest::TSkinHarness::SamePixels(*shots["upright solid"], *shots["upright lines"]))
        << "up and down arrows stay solid";
  });
  h.Run();
  hooks.clear();
}

// The owner's procedure: counts the skin command an up-down sends after painting.
int g_ownerPainted = 0;
// A window procedure is a plain function that cannot capture a test's locals, so the counter and
// the previous procedure are kept at namespace scope.
WNDPROC g_ownerProc = nullptr;
LRESULT CALLBACK CountingOwner(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  // The command is in the high word of wParam. A counted message is still passed on, so the owner
  // behaves as before.
  if (msg == SM_ALPHACMD && HIWORD(wp) == AC_REPAINTED) ++g_ownerPainted;
  return CallWindowProcW(g_ownerProc, w, msg, wp, lp);
}

TEST(SmallHooks, UpDownTellsItsOwnerAndStaysLeftForARightToLeftOne) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  UpDownClassReady();
  gui::TForm& form = h.NewForm("Panah", 260, 140);
  HWND f = form.Handle();
  // WS_EX_RTLREADING changes the reading order but does not mirror coordinates, so x 0 is still
  // the owner's left edge in the checks below.
  HWND owner = CreateWindowExW(WS_EX_RTLREADING, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 230, 100, f, nullptr,
                               nullptr, nullptr);
  g_ownerProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(owner, GWLP_WNDPROC, LONG_PTR(&CountingOwner)));
  HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_HORZ, 180, 10, 34, 17, owner, nullptr,
                              nullptr, nullptr);
  // Zeroed after the up-down is created, so that only what follows is counted.
  g_ownerPainted = 0;
  std::unique_ptr<TacSpinWnd> hook;
  auto left = [&] {
    RECT r;
    GetWindowRect(spin, &r);
    // Both corners are turned from screen into the owner's client coordinates, the same ones
    // SetWindowPos takes for a child, so asked and found positions compare directly.
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&r), 2);
    return r.left;
  };
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
    hook = std::make_unique<TacSpinWnd>();
    hook->Attach(spin);
    hook->AfterCreation();
    // Set before the repaint below, so that this paint already has an owner to tell.
    hook->FOwnerWnd = owner;
    RedrawWindow(spin, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  });
  h.Step("owner told, arrows kept left", [&] {
    h.Shot(f, "updown_owner_rtl");
    EXPECT_GT(g_ownerPainted, 0) << "the owner hears of each paint";
    SetWindowPos(spin, nullptr, 180, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(left(), 0) << "a right-to-left owner keeps its arrows at its left edge";
    // The flag is taken from the live owner and the hook is not told, so the next move shows that
    // the direction is read afresh: the same request for 180 gave 0 before and now gives 180.
    SetWindowLongW(owner, GWL_EXSTYLE, GetWindowLongW(owner, GWL_EXSTYLE) & ~WS_EX_RTLREADING);
    SetWindowPos(spin, nullptr, 180, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(left(), 180) << "a left-to-right owner puts them where asked";
    hook->FActive = false;  // not painting, the arrows still follow the owner's direction
    SetWindowLongW(owner, GWL_EXSTYLE, GetWindowLongW(owner, GWL_EXSTYLE) | WS_EX_RTLREADING);
    // The up-down stands at 180 and 120 is asked for, so a result of 0 can be neither the old
    // place nor the one requested.
    SetWindowPos(spin, nullptr, 120, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(left(), 0);
  });
  h.Run();
  // The hook goes first, so that anything it still sends the owner meets a working procedure; then
  // the owner gets its own one back.
  hook.reset();
  SetWindowLongPtrW(owner, GWLP_WNDPROC, LONG_PTR(g_ownerProc));
}

}  // namespace
}  // namespace skin
