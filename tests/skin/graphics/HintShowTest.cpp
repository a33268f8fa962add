// Showing a hint controller's bubble under Wine, as a program does through ShowHintAt: the
// hint window itself stands unseen under the picture and takes the picture along when it is
// moved, its shape comes back whenever its frame is painted, no picture is pushed without
// layered windows, and a fade cut short by the next hint keeps the new picture's window.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "skin/startup/acStartup.h"
#include "skin/core/sConst.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acHintWindow.h"
#include "tests/skin/graphics/HintTestSupport.h"

using namespace skin;
using hinttest::Shown;

namespace {

TRect WindowBounds(HWND h) {
  RECT r{};
  GetWindowRect(h, &r);
  return {r.left, r.top, r.right, r.bottom};
}

class HintShow : public hinttest::ShownPictures {};

}  // namespace

TEST_F(HintShow, TheHintWindowStandsUnseenUnderItsBubbleAndTakesItAlong) {
  TacHintController c(nullptr);
  HWND foreground = GetForegroundWindow();
  c.ShowHintAt({300, 200}, "Jadwal ibadah minggu", 5000);
  ASSERT_NE(c.HintWindow(), nullptr);
  HWND hint = c.HintWindow()->Handle(), back = c.BackWindow()->Handle();
  EXPECT_TRUE(IsWindowVisible(hint));
  EXPECT_TRUE(IsWindowVisible(back));
  const LONG_PTR ex = GetWindowLongPtrW(hint, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
  EXPECT_FALSE(GetWindowLongPtrW(hint, GWL_STYLE) & WS_BORDER);
  EXPECT_FALSE(GetClassLongPtrW(hint, GCL_STYLE) & CS_DROPSHADOW);
  EXPECT_EQ(GetForegroundWindow(), foreground);
  EXPECT_EQ(WindowBounds(hint), c.HintRect);
  EXPECT_EQ(WindowBounds(back), c.HintRect);

  // What a person sees there: the bubble's picture over the screen (the hint window,
  // never given a picture, adds nothing).
  gui::Application->ProcessMessages();
  const TRect r = c.HintRect;
  gui::TBitmap shot(r.Width(), r.Height());
  HDC screen = GetDC(nullptr);
  BitBlt(shot.Canvas().Handle(), 0, 0, r.Width(), r.Height(), screen, r.Left, r.Top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  shot.SaveToFile("hint_shown.bmp");

  // Moved by someone else, the window takes the picture along, keeping its size; so does
  // a window made larger.
  const TRect before = c.HintRect;
  SetWindowPos(hint, nullptr, before.Left + 40, before.Top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const TRect moved = before.Offset(40, 30);
  EXPECT_EQ(WindowBounds(back), moved);
  EXPECT_EQ(c.HintRect, moved);
  SetWindowPos(hint, nullptr, 100, 120, before.Width() + 50, before.Height() + 20, SWP_NOZORDER | SWP_NOACTIVATE);
  const TRect sized{100, 120, 100 + before.Width(), 120 + before.Height()};
  EXPECT_EQ(WindowBounds(back), sized);
  EXPECT_EQ(c.HintRect, sized);

  // Placing the next bubble is the window's own doing: the picture goes where the bubble
  // is placed, not where the window passed on its way.
  c.ShowHintAt({500, 300}, "Jadwal ibadah minggu", 5000);
  EXPECT_EQ(WindowBounds(c.BackWindow()->Handle()), c.HintRect);
  EXPECT_EQ(WindowBounds(c.HintWindow()->Handle()), c.HintRect);
  c.HideHint();
}

TEST_F(HintShow, NoPictureIsPushedWithoutLayeredWindows) {
  for (const bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated" : "at once");
    TacHintController c(nullptr);
    c.Animated = animated;
    const int pause = gui::Application->HintPause;
    const TUpdateLayeredWindow proc = UpdateLayeredWindowProc;
    UpdateLayeredWindowProc = nullptr;
    c.ShowHintAt({300, 200}, "Tanpa lapisan", 5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    gui::Application->ProcessMessages();
    UpdateLayeredWindowProc = proc;
    EXPECT_TRUE(shown_.empty());
    ASSERT_NE(c.HintWindow(), nullptr);
    ASSERT_NE(c.BackWindow(), nullptr);
    EXPECT_FALSE(IsWindowVisible(c.BackWindow()->Handle()));
    EXPECT_EQ(gui::Application->HintPause, pause) << "no fade started";
    // The hint window itself still serves the application's hint logic.
    EXPECT_TRUE(IsWindowVisible(c.HintWindow()->Handle()));
    c.HideHint();
    shown_.clear();
  }
}

TEST_F(HintShow, AFadeCutShortKeepsTheNewPicturesWindow) {
  TacHintController c(nullptr);
  c.Animated = true;
  c.ShowHintAt({200, 200}, "Pertama", 5000);
  ASSERT_TRUE(Until([&] { return shown_.size() == 21; }));
  HWND first = c.BackWindow()->Handle();
  shown_.clear();

  // The second bubble slides from the first: its picture fades in on a window of its own.
  c.ShowHintAt({500, 300}, "Kedua", 5000);
  HWND fading = nullptr;
  ASSERT_TRUE(UntilEachMessage([&] {
    for (const Shown& s : shown_)
      if (s.Window != first) fading = s.Window;
    return fading != nullptr;
  }));
  ASSERT_LT(shown_.back().Alpha, 255);

  // A third hint while that fade runs: the old picture's window goes, the new one's stays
  // as the bubble's and the third bubble fades in there.
  shown_.clear();
  c.ShowHintAt({350, 450}, "Ketiga", 5000);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(c.BackWindow()->Handle(), fading);
  ASSERT_TRUE(Until([&] { return !shown_.empty(); }));
  EXPECT_EQ(shown_[0].Window, fading) << "the cut-short picture slides away from where it stood";
  const gui::TPoint target{c.HintRect.Left, c.HintRect.Top};
  EXPECT_NE(shown_[0].Pos, target);
  ASSERT_TRUE(Until([&] { return shown_.back().Pos == target && shown_.back().Window == c.BackWindow()->Handle(); }));
  EXPECT_EQ(shown_.back().Alpha, 255);
  c.HideHint();
}

// ---------------------------------------------------------------- a bubble from the skin

namespace {

using SkinnedHintShow = hinttest::WithTestSkin<HintShow>;

bool RegionHas(HWND h, int x, int y) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  const bool has = GetWindowRgn(h, rgn) != ERROR && PtInRegion(rgn, x, y);
  DeleteObject(rgn);
  return has;
}

}  // namespace

// The system's shadow lies under a bubble whose picture brings none of its own, and not
// under one that does; the back window is left unskinned, and giving a bubble its shadow
// gives none to the program's forms.
TEST_F(SkinnedHintShow, OnlyABubbleWithoutItsOwnShadowCastsTheSystemsShadow) {
  gui::TForm form(nullptr);
  form.HandleNeeded();
  const LONG_PTR formClass = GetClassLongPtrW(form.Handle(), GCL_STYLE);
  TacHintController c(nullptr);
  const struct {
    bool UseSkin;
    bool Shadow;
  } cases[] = {{true, true}, {false, false}, {true, true}};  // an opaque section, a template
  for (const auto& k : cases) {
    SCOPED_TRACE(k.UseSkin ? "opaque section" : "template picture");
    c.UseSkin = k.UseSkin;
    c.SkinSection = "BUTTON";
    c.ShowHintAt({300, 200}, "Bayangan", 5000);
    ASSERT_NE(c.BackWindow(), nullptr);
    HWND back = c.BackWindow()->Handle();
    EXPECT_EQ((GetClassLongPtrW(back, GCL_STYLE) & CS_DROPSHADOW) != 0, k.Shadow);
    EXPECT_EQ(int64_t(c.BackWindow()->Tag) & Globals().SkipSkinTag, Globals().SkipSkinTag) << "left unskinned";
    EXPECT_EQ(GetClassLongPtrW(form.Handle(), GCL_STYLE), formClass) << "the forms' class is not touched";
    c.HideHint();
  }
}

TEST_F(SkinnedHintShow, TheWindowsShapeComesBackWithItsFrameAndItsChildrenAreTold) {
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "BUTTON";  // a border with see-through corners
  c.ShowHintAt({300, 200}, "Bentuk jendela", 5000);
  HWND hint = c.HintWindow()->Handle();
  ASSERT_TRUE(RegionHas(hint, 4, 4));
  ASSERT_FALSE(RegionHas(hint, 0, 0));
  SetWindowRgn(hint, nullptr, FALSE);
  EXPECT_EQ(SendMessageW(hint, WM_NCPAINT, 1, 0), 1);
  EXPECT_TRUE(RegionHas(hint, 4, 4));
  EXPECT_FALSE(RegionHas(hint, 0, 0));

  // A template's bubble has no shape of its own, also after its frame is painted.
  c.UseSkin = false;
  c.ShowHintAt({300, 200}, "Bentuk jendela", 5000);
  hint = c.HintWindow()->Handle();
  SendMessageW(hint, WM_NCPAINT, 1, 0);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(hint, rgn), ERROR);
  DeleteObject(rgn);

  // A control in the bubble asks whether what lies behind it varies: it does.
  gui::TMessage m;
  m.Msg = SM_ALPHACMD;
  m.WParam = MakeSkinCommand(AC_BGVARIES);
  c.HintWindow()->WndProc(m);
  EXPECT_EQ(m.LParam, 1);
  c.HideHint();
}

// A bubble shown over the active skinned form, at once or faded in, takes neither the
// activation nor the focus: the form stays active, its title drawn so, and the focus stays
// in its edit.
TEST_F(SkinnedHintShow, ABubbleOverTheActiveFormLeavesItActiveAndItsFocusInPlace) {
  gui::TForm form(nullptr);
  form.SetBounds(GetSystemMetrics(SM_CXSCREEN) - 420, GetSystemMetrics(SM_CYSCREEN) - 320, 400, 300);
  auto* edit = new gui::TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(20, 20, 200, 24);
  if (!GetFormProvider(&form)) new TsSkinProvider(&form);
  form.Show();
  guitest::LiftOverOtherTests(form.Handle());
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  edit->SetFocus();
  gui::Application->ProcessMessages();
  TsSkinProvider* p = GetFormProvider(&form);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(GetActiveWindow(), form.Handle());
  ASSERT_EQ(GetFocus(), edit->Handle());
  ASSERT_EQ(p->FormActive, 1);
  RECT fr{};
  GetWindowRect(form.Handle(), &fr);
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "BUTTON";
  for (const bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "faded in" : "shown at once");
    c.Animated = animated;
    shown_.clear();
    c.ShowHintAt({fr.left + 60, fr.top + 90}, "Warta jemaat minggu ini", 5000);
    ASSERT_NE(c.BackWindow(), nullptr);
    if (animated) ASSERT_TRUE(Until([&] { return shown_.size() == 21; })) << "the whole fade";
    gui::Application->ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(c.BackWindow()->Handle()));
    EXPECT_EQ(GetActiveWindow(), form.Handle());
    EXPECT_EQ(GetForegroundWindow(), form.Handle());
    EXPECT_EQ(GetFocus(), edit->Handle());
    EXPECT_EQ(p->FormActive, 1) << "the title stays active";
    c.HideHint();
    gui::Application->ProcessMessages();
  }
}
