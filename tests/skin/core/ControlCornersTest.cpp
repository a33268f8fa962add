// The transparent corners of a skinned control's cached image, filled from what its parent
// control answers: its colour, or its own picture read at the control's place in it; and the
// skin's generated shadow drawn around a control into its parent's picture. Under Wine with
// the test skin, whose button element has a 2 x 2 transparent top-left corner.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "../SkinEngineEnvironment.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sConst.h"
#include "skin/core/sMessages.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"

namespace skin {
namespace {

const std::string kSkins = std::string("Z:") + KORVAN_TEST_SKIN;

// A parent that answers the background question with a picture of its own whose pixel at
// (x, y) names its place (blue x, green y).
class TPictureParent : public gui::TPanel {
 public:
  explicit TPictureParent(rtl::TComponent* owner) : gui::TPanel(owner), picture(120, 100) {
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) picture.At(x, y) = MakePixel(uint32_t(x), uint32_t(y), 7, 255);
  }
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == gui::SM_ALPHACMD && m.WParam == kBackgroundCommand &&
        IsCommandRecord(reinterpret_cast<const void*>(m.LParam))) {
      auto* q = reinterpret_cast<TacBackgroundQuery*>(m.LParam);
      q->Kind = bkBitmap;
      q->Bitmap = &picture;
      q->OffsetX = q->OffsetY = 0;
      return;
    }
    gui::TPanel::WndProc(m);
  }
  TBitmap32 picture;
};

// A panel that answers the skin commands from its skin state, as a skinned control does.
class TAnsweringPanel : public gui::TPanel {
 public:
  using gui::TPanel::TPanel;
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == gui::SM_ALPHACMD && Data && ProcessSkinCommand(m, Data)) return;
    gui::TPanel::WndProc(m);
  }
  TsCommonData* Data = nullptr;
};

class ControlCorners : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = skintest::TestSkinManager(kSkins);
    ASSERT_TRUE(manager->IsSkinLoaded());
    form = std::make_unique<gui::TForm>(nullptr);
    form->SetBounds(0, 0, 320, 240);
  }
  void TearDown() override {
    if (data) static_cast<TAnsweringPanel*>(data->FControl)->Data = nullptr;
    data.reset();
    form.reset();
    manager.reset();
  }
  // A button-skinned panel at (20, 30) on Parent (or, without one, in ParentWindow) whose
  // cached image is one grey.
  gui::TPanel* Button(gui::TWinControl* parent, HWND parentWindow = nullptr) {
    auto* p = new TAnsweringPanel(form.get());
    if (parent)
      p->SetParent(parent);
    else
      p->SetParentWindow(parentWindow);
    p->SetBounds(20, 30, 40, 24);
    p->HandleNeeded();
    data = std::make_unique<TsCommonData>(p, true);
    p->Data = data.get();
    data->SetSkinSection("BUTTON");
    data->AllocCache();
    FillRectOnDC(data->FCache->Canvas().Handle(), gui::Rect(0, 0, 40, 24), gui::TColor(0x00808080));
    return p;
  }
  TBitmap32 Cache() const { return Pixels32(*data->FCache); }

  std::unique_ptr<TsSkinManager> manager;
  std::unique_ptr<gui::TForm> form;
  std::unique_ptr<TsCommonData> data;
};

constexpr TPixel kGrey = 0x00808080u;

TEST_F(ControlCorners, AColourAnswerFillsTheCornerWithTheParentsColour) {
  auto* parent = new gui::TPanel(form.get());
  parent->SetParent(form.get());
  parent->SetBounds(0, 0, 300, 200);
  parent->SetColor(gui::TColor(0x00123456));
  Button(parent);
  FillTransparentCorners(*data, 0, acTopLeft | acBottomLeft | acTopRight | acBottomRight);
  const TBitmap32 px = Cache();
  EXPECT_EQ(px.At(0, 0), 0x00563412u);  // the parent's colour as a pixel, alpha 0
  EXPECT_EQ(px.At(1, 1), 0x00563412u);
  EXPECT_EQ(px.At(2, 0) & 0xFFFFFF, kGrey);  // past the transparent part
  EXPECT_EQ(px.At(20, 12) & 0xFFFFFF, kGrey);
}

TEST_F(ControlCorners, APictureAnswerIsReadAtTheControlsPlace) {
  auto* parent = new TPictureParent(form.get());
  parent->SetParent(form.get());
  parent->SetBounds(0, 0, 300, 200);
  Button(parent);
  FillTransparentCorners(*data, 2, acTopLeft);
  TBitmap32 px = Cache();
  EXPECT_EQ(px.At(0, 0), parent->picture.At(20, 30));
  EXPECT_EQ(px.At(1, 1), parent->picture.At(21, 31));
  EXPECT_EQ(px.At(2, 2) & 0xFFFFFF, kGrey);
  // Corners not asked for stay.
  FillRectOnDC(data->FCache->Canvas().Handle(), gui::Rect(0, 0, 40, 24), gui::TColor(0x00808080));
  FillTransparentCorners(*data, 2, acTopRight | acBottomRight | acBottomLeft);
  px = Cache();
  EXPECT_EQ(px.At(0, 0) & 0xFFFFFF, kGrey);
}

// A control without a parent control, put into a window of other code, asks that window.
TEST_F(ControlCorners, AControlInAWindowOfOtherCodeAsksThatWindow) {
  auto* host = new TPictureParent(form.get());
  host->SetParent(form.get());
  host->SetBounds(0, 0, 300, 200);
  gui::TPanel* button = Button(nullptr, host->Handle());
  ASSERT_EQ(GetParent(button->Handle()), host->Handle());
  FillTransparentCorners(*data, 0, acTopLeft);
  const TBitmap32 px = Cache();
  EXPECT_EQ(px.At(0, 0), host->picture.At(20, 30));
  EXPECT_EQ(px.At(1, 1), host->picture.At(21, 31));
  EXPECT_EQ(px.At(2, 2) & 0xFFFFFF, kGrey);
}

// A parent that answers the background question with "not ready": its picture is still
// being made.
class TNotReadyParent : public gui::TPanel {
 public:
  using gui::TPanel::TPanel;
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == gui::SM_ALPHACMD && m.WParam == kBackgroundCommand &&
        IsCommandRecord(reinterpret_cast<const void*>(m.LParam))) {
      reinterpret_cast<TacBackgroundQuery*>(m.LParam)->Kind = bkNotReady;
      return;
    }
    gui::TPanel::WndProc(m);
  }
};

// A window of other code that gives no answer stands on the skin's global colour, filled
// as that colour (never a system colour's index read as a pixel: near black and opaque);
// a parent whose picture is not ready gives no colour at all, and the corners stay.
TEST_F(ControlCorners, NoAnswerAndNotReadyGiveNoBlackCorners) {
  HWND foreign = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 300, 200, form->Handle(), nullptr, nullptr,
                                 nullptr);
  ASSERT_NE(foreign, nullptr);
  Button(nullptr, foreign);
  FillTransparentCorners(*data, 0, acTopLeft);
  TBitmap32 px = Cache();
  EXPECT_EQ(px.At(0, 0), SwapRB(ColorToRGB(TColor(manager->GetGlobalColor()))));
  EXPECT_EQ(px.At(1, 1), px.At(0, 0));
  TearDown();
  SetUp();

  auto* waiting = new TNotReadyParent(form.get());
  waiting->SetParent(form.get());
  waiting->SetBounds(0, 0, 300, 200);
  Button(waiting);
  FillTransparentCorners(*data, 0, acTopLeft);
  px = Cache();
  EXPECT_EQ(px.At(0, 0) & 0xFFFFFF, kGrey) << "a parent without an answer left a colour in the corner";
  EXPECT_EQ(px.At(1, 1) & 0xFFFFFF, kGrey);
}

TEST_F(ControlCorners, TheSkinsGeneratedShadowIsDrawnAroundAControl) {
  // A panel whose section asks for the skin-wide shadow (outer mode 2), painted into a white
  // picture of its parent: the shadow lies around the panel, darker than the white.
  auto* parent = new gui::TPanel(form.get());
  parent->SetParent(form.get());
  parent->SetBounds(0, 0, 300, 200);
  Button(parent);
  TsGeneralData& section = const_cast<TacSkinData*>(data->GetScaledSkin())->Sections.at(size_t(data->FSkinIndex));
  section.OuterMode = 2;
  section.OuterIndex = -1;
  data->OuterEffects().SetVisibility(TacOuterVisibility::ovAlways);
  auto host = CreateBitmap32(100, 100);
  FillRectOnDC(host->Canvas().Handle(), gui::Rect(0, 0, 100, 100), gui::clWhite);
  TacOuterTarget target{host.get(), {0, 0}, 2};
  {
    TacCommandRecord hold(&target);
    data->FControl->Perform(SM_ALPHACMD, MakeSkinCommand(AC_PAINTOUTER, 0), LPARAM(&target));
  }
  const TBitmap32 px = Pixels32(*host);
  // The panel lies at (20, 30) - (60, 54); the shadow's offsets are 3, 3, 2 and 5.
  for (TPoint p : {TPoint{18, 40}, TPoint{40, 28}, TPoint{61, 40}, TPoint{40, 57}})
    EXPECT_LT(ChR(px.At(p.X, p.Y)), 0xFFu) << p.X << "," << p.Y;
  EXPECT_EQ(px.At(5, 90) & 0xFFFFFF, 0xFFFFFFu);  // far from it: untouched
}

}  // namespace
}  // namespace skin
