// Small rules of the engine core a program meets: sizes scaled as the skin's manager
// paints, caption flags in a control's reading order, a fade frame shown in a window the
// system mirrors for a right-to-left program, title buttons mirrored when such a program
// changes the skin, and a freed manager's extended borders.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "Showcase.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acThdTimer.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;
using gui::TBiDiMode;

// A program set up for right-to-left languages; the application's order is given back.
class RightToLeftProgram {
 public:
  explicit RightToLeftProgram(TBiDiMode order) : middleEast_(gui::SysLocale.MiddleEast) {
    gui::SysLocale.MiddleEast = true;
    gui::Application->BiDiMode = order;
  }
  ~RightToLeftProgram() {
    gui::Application->BiDiMode = TBiDiMode::bdLeftToRight;
    gui::SysLocale.MiddleEast = middleEast_;
  }

 private:
  bool middleEast_;
};

TEST(ShowcaseCoreDetails, SizesScaleAsTheManagerOfTheSkinDataPaints) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  auto other = std::make_unique<TsSkinManager>(nullptr);
  ASSERT_NE(DefaultManager(), other.get());
  TacSkinData data(192);
  data.Manager = other.get();
  // Following the controls: the data's own PPI when the caller follows the control.
  EXPECT_EQ(ScaleBySkin(10, &data, false), 10);
  EXPECT_EQ(ScaleBySkin(10, &data, true), 20);
  // Data without a manager are scaled as the default manager paints (the same mode here).
  TacSkinData loose(144);
  EXPECT_EQ(ScaleBySkin(10, &loose, true), 15);
  EXPECT_EQ(ScaleBySkin(10, &loose, false), 10);
  struct { TacScaleMode mode; int expected; } cases[] = {
      {TacScaleMode::smCustomPPI, 15},  // the manager's own PPI, 144
      {TacScaleMode::smOldMode, 10},    // never scaled
      {TacScaleMode::sm200, 20},        // the manager's fixed step
      {TacScaleMode::sm125, 12},
  };
  other->Options.SetPixelsPerInch(144);
  for (const auto& c : cases) {
    other->Options.SetScaleMode(c.mode);
    EXPECT_EQ(ScaleBySkin(10, &data, true), c.expected) << int(c.mode);
    EXPECT_EQ(ScaleBySkin(10, &data, false), c.expected) << int(c.mode);
  }
}

TEST(ShowcaseCoreDetails, CaptionFlagsFollowTheControlsReadingOrder) {
  RightToLeftProgram program(TBiDiMode::bdLeftToRight);
  auto control = std::make_unique<gui::TPanel>(nullptr);
  constexpr UINT kAlways = DT_VCENTER | DT_EXPANDTABS;
  struct { TBiDiMode order; gui::TAlignment alignment; UINT expected; } cases[] = {
      {TBiDiMode::bdLeftToRight, gui::TAlignment::taLeftJustify, DT_LEFT},
      {TBiDiMode::bdLeftToRight, gui::TAlignment::taRightJustify, DT_RIGHT},
      {TBiDiMode::bdLeftToRight, gui::TAlignment::taCenter, DT_CENTER},
      // Read right to left the sides change places and the reading order goes along.
      {TBiDiMode::bdRightToLeft, gui::TAlignment::taLeftJustify, DT_RIGHT | DT_RTLREADING},
      {TBiDiMode::bdRightToLeft, gui::TAlignment::taRightJustify, DT_LEFT | DT_RTLREADING},
      {TBiDiMode::bdRightToLeft, gui::TAlignment::taCenter, DT_CENTER | DT_RTLREADING},
      // Reading order only: the sides stay.
      {TBiDiMode::bdRightToLeftReadingOnly, gui::TAlignment::taRightJustify, DT_RIGHT | DT_RTLREADING},
  };
  for (const auto& c : cases) {
    control->SetBiDiMode(c.order);
    EXPECT_EQ(GetTextAlignFlags(control.get(), c.alignment), c.expected | kAlways)
        << int(c.order) << " " << int(c.alignment);
  }
  EXPECT_EQ(GetTextAlignFlags(nullptr, gui::TAlignment::taCenter), DT_CENTER | kAlways);
}

// One step of a state fade into a window the system mirrors (a right-to-left program's
// window of other code): the frame shows as it was painted, its left half on the left.
TEST(ShowcaseCoreDetails, AFadeFrameIsNotTurnedInAMirroredWindow) {
  TShowcase s;
  RightToLeftProgram program(TBiDiMode::bdRightToLeft);
  constexpr int w = 80, h = 40;
  HWND wnd = CreateWindowExW(WS_EX_LAYOUTRTL | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE,
                             200, 200, w, h, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(wnd, nullptr);
  skintest::TSkinHarness::Pump(100);
  auto data = std::make_unique<TsCommonData>(nullptr, false);
  data->FWnd = wnd;
  data->FCache = CreateBitmap32(w, h);
  auto halves = [&] {
    auto b = CreateBitmap32(w, h);
    FillRectOnDC(b->Canvas().Handle(), gui::Rect(0, 0, w / 2, h), gui::clRed);
    FillRectOnDC(b->Canvas().Handle(), gui::Rect(w / 2, 0, w, h), gui::clBlue);
    return b;
  };
  data->FAnimTimer = new TacThreadedTimer(nullptr);
  TacThreadedTimer& t = *data->FAnimTimer;
  t.FOldImage = halves();
  t.FNewImage = halves();
  t.FAnimKind = 2;
  t.FStepCount = 6;
  t.FStepIndex = 1;
  t.FAlpha = 200;
  t.FStep = 10;
  EXPECT_TRUE(FadeStep(data.get(), 1));
  gui::TBitmap& shot = s.Shot("fade_frame_in_a_mirrored_window", wnd);
  const COLORREF left = GetPixel(shot.Canvas().Handle(), w / 4, h / 2),
                 right = GetPixel(shot.Canvas().Handle(), 3 * w / 4, h / 2);
  EXPECT_EQ(left, COLORREF(0x0000FF)) << "red on the left";
  EXPECT_EQ(right, COLORREF(0xFF0000)) << "blue on the right";
  data.reset();
  DestroyWindow(wnd);
}

// A form of the program's, in its border window, with a button and a menu bar, reading as
// its program does.
std::unique_ptr<gui::TForm> FormOfTheProgram() {
  auto f = SmallForm("Jadwal", 320, 180);
  f->SetBiDiMode(gui::Application->BiDiMode);
  auto* menu = new gui::TMainMenu(f.get());
  auto* item = new gui::TMenuItem(f.get());
  item->SetCaption("Berkas");
  menu->Items()->Add(item);
  f->SetMenu(menu);
  PutOn<gui::TButton>(f.get(), 10, 10, 90, 26)->SetCaption("Simpan");
  return f;
}

// A right-to-left program loading a skin has its title buttons mirrored at once, before
// any form of its asks; a left-to-right one keeps them as the skin draws them. Its form
// shown meanwhile looks each time as the form made fresh with that skin.
TEST(ShowcaseCoreDetails, ARightToLeftProgramGetsItsTitleButtonsMirroredWithTheSkin) {
  TShowcase s;
  TsSkinManager& m = s.Manager();
  ASSERT_TRUE(m.IsSkinLoaded());
  m.SetExtendedBorders(true);
  std::unique_ptr<gui::TForm> form;
  {
    RightToLeftProgram program(TBiDiMode::bdRightToLeft);
    form = FormOfTheProgram();
    TShowcase::ShowActivated(*form);
    s.Step("right_to_left_program_skin", form->Handle(), [&] { m.SetSkinName("Korvan Test"); });
    EXPECT_TRUE(m.State() & msRTLMirrored);
    s.ExpectAsFresh("right_to_left_program_skin", *form, {FormOfTheProgram, {}, {}});
  }
  s.Step("left_to_right_program_skin", form->Handle(), [&] { m.SetSkinName("Korvan Test"); });
  EXPECT_FALSE(m.State() & msRTLMirrored);
  s.ExpectAsFresh("left_to_right_program_skin", *form, {FormOfTheProgram, {}, {}});
}

// A form made while its program read right to left, once the program reads left to right
// again, has its title as a form the program makes now: buttons right, icon left, in its
// own frame and in a border window.
TEST(ShowcaseCoreDetails, AFormKeepsNoMirroredTitleOnceItsProgramReadsLeftToRight) {
  TShowcase s;
  TsSkinManager& m = s.Manager();
  ASSERT_TRUE(m.IsSkinLoaded());
  for (const bool border : {false, true}) {
    SCOPED_TRACE(border ? "border window" : "own frame");
    m.SetExtendedBorders(border);
    std::unique_ptr<gui::TForm> form;
    {
      RightToLeftProgram program(TBiDiMode::bdRightToLeft);
      form = FormOfTheProgram();
      TShowcase::ShowActivated(*form);
      s.Step("right_to_left_program_skin", form->Handle(), [&] { m.SetSkinName("Korvan Test"); });
    }
    s.Step("left_to_right_program_skin", form->Handle(), [&] { m.SetSkinName("Korvan Test"); });
    std::unique_ptr<gui::TForm> now = FormOfTheProgram();
    ShowWhereLiveLies(*now, form->Handle());
    gui::TBitmap& made = s.Shot("made_left_to_right", now->Handle());
    now.reset();
    TShowcase::ShowActivated(*form);
    gui::TBitmap& kept = s.Shot("kept_from_right_to_left", form->Handle());
    RECT window{}, client{};
    GetWindowRect(form->Handle(), &window);
    GetClientRect(form->Handle(), &client);
    MapWindowPoints(form->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const RECT title{0, 0, window.right - window.left, client.top - window.top};
    ASSERT_GT(title.bottom, 10);
    EXPECT_EQ(ChangedIn(kept, made, title), 0) << "the title is laid out otherwise";
  }
}

// What the program's handlers read of a manager on its way out: no extended borders.
TsSkinManager* g_watched = nullptr;
int g_bordersAtEnd = -1;
void (*g_previousFreed)(TsSkinManager*) = nullptr;
void RecordBorders(TsSkinManager* m) {
  if (m == g_watched) g_bordersAtEnd = m->ExtendedBorders() ? 1 : 0;
  if (g_previousFreed) g_previousFreed(m);
}

TEST(ShowcaseCoreDetails, AFreedManagerDrawsNoExtendedBorders) {
  TShowcase s;
  auto other = std::make_unique<TsSkinManager>(nullptr);
  other->SetExtendedBorders(true);
  ASSERT_TRUE(other->ExtendedBorders()) << "layered windows are there";
  g_watched = other.get();
  g_previousFreed = TsSkinManager::OnManagerFreed;
  TsSkinManager::OnManagerFreed = RecordBorders;
  other.reset();
  TsSkinManager::OnManagerFreed = g_previousFreed;
  EXPECT_EQ(g_bordersAtEnd, 0);
}

}  // namespace
}  // namespace showcase
