// The transparent corners of a skinned control's cached image, filled from what its parent
// control answers: its colour, or its own picture read at the control's place in it. Under
// Wine with the test skin, whose button element has a 2 x 2 transparent top-left corner.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "../SkinEngineEnvironment.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "skin/core/sCommonData.h"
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

class ControlCorners : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = skintest::TestSkinManager(kSkins);
    ASSERT_TRUE(manager->IsSkinLoaded());
    form = std::make_unique<gui::TForm>(nullptr);
    form->SetBounds(0, 0, 320, 240);
  }
  void TearDown() override {
    data.reset();
    form.reset();
    manager.reset();
  }
  // A button-skinned panel at (20, 30) on Parent whose cached image is one grey.
  gui::TPanel* Button(gui::TWinControl* parent) {
    auto* p = new gui::TPanel(form.get());
    p->SetParent(parent);
    p->SetBounds(20, 30, 40, 24);
    p->HandleNeeded();
    data = std::make_unique<TsCommonData>(p, true);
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

}  // namespace
}  // namespace skin
