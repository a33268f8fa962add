// What a skinned form tells the controls on it about its background while outer effects
// are allowed: its picture rather than its colour, ready for a scroll bar's first paint and
// in the form's present state after the form was deactivated and activated again.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "Showcase.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acAlphaImages.h"

namespace showcase {
namespace {

using namespace skin;

// A form's provider takes outer effects as a windowed control does, a windowless control
// never; the form then answers with its picture (shadow and frame left out by the offset),
// which shows the same as its colour did.
TEST(ShowcaseFormBackground, AFormAnswersWithItsPictureWhileOuterEffectsAreAllowed) {
  TShowcase s;
  auto form = SmallForm("Jadwal Pelayanan", 360, 240);
  auto* panel = PutOn<gui::TPanel>(form.get(), 20, 20, 200, 120);
  auto* label = new gui::TLabel(form.get());
  label->SetParent(form.get());
  TShowcase::ShowActivated(*form);
  TsSkinProvider* p = TShowcase::ProviderOf(form.get());
  ASSERT_NE(p, nullptr);
  TsCommonData windowless(label, false);
  windowless.SetSkinManager(&s.Manager());
  const RECT where = PlaceIn(form->Handle(), panel->Handle());
  gui::TBitmap* shots[2] = {};
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    s.Manager().Effects.SetOption(0, allowed);
    EXPECT_EQ(p->SkinData()->OuterEffectsAllowed(), allowed);
    EXPECT_FALSE(windowless.OuterEffectsAllowed());
    TacBackgroundQuery q;
    QueryWindowBackground(q, form->Handle(), false);
    ASSERT_EQ(q.Kind, allowed ? bkBitmap : bkColor);
    const uint32_t active = p->SkinData()->GetBackgroundColor(1);
    if (allowed) {
      ASSERT_NE(q.Bitmap, nullptr);
      // The client's first pixel, as the form shows it in its present (active) state.
      EXPECT_EQ(q.Bitmap->At(q.OffsetX + 2, q.OffsetY + 2) & 0xFFFFFF, SwapRB(active) & 0xFFFFFF);
    } else {
      EXPECT_EQ(q.Color, active);
    }
    shots[allowed] = &s.Step(allowed ? "form_with_outer_effects" : "form_without_outer_effects", form->Handle(),
                             [&] { skintest::RedrawWhole(form->Handle()); });
  }
  EXPECT_EQ(ChangedIn(*shots[0], *shots[1], where), 0) << "the panel shows the form the same either way";
}

// A hooked scroll bar on a form with outer effects shows the form behind the corners of
// its arrows from its first paint, and in the form's new look when the form is deactivated
// and activated again (the form section paints the two states in different colours).
TEST(ShowcaseFormBackground, AScrollBarShowsTheFormInItsCornersFromItsFirstPaintAndAfterActivation) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().Effects.AllowOuterEffects());
  auto form = SmallForm("Kolekte", 360, 200);
  auto* bar = PutOn<gui::TScrollBar>(form.get(), 20, 40, 240, 22);
  gui::TBitmap& first = s.Step("bar_first_paint", form->Handle(), [&] { TShowcase::ShowActivated(*form); });
  ASSERT_EQ(HookName(HookOn(*form, bar)), "TacSBWnd");
  TsSkinProvider* p = TShowcase::ProviderOf(form.get());
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->SkinData()->GetBackgroundColor(0), p->SkinData()->GetBackgroundColor(1))
      << "the test skin's form looks different when inactive";
  const RECT where = PlaceIn(form->Handle(), bar->Handle());
  gui::TBitmap& again = s.Step("bar_repainted", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  EXPECT_EQ(ChangedIn(first, again, where), 0) << "the first paint already showed the form";
  // Another form takes the focus; the bar is painted while its form is inactive (as the
  // program repaints its windows), then the form is activated again.
  auto other = SmallForm("Persembahan", 240, 140);
  other->SetBounds(500, 300, 240, 140);
  TShowcase::ShowActivated(*other);
  skintest::RedrawWhole(form->Handle());
  gui::TBitmap& back = s.Step("bar_after_activation", form->Handle(), [&] {
    SetActiveWindow(form->Handle());
    skintest::TSkinHarness::Pump(150);
  });
  gui::TBitmap& whole = s.Step("bar_repainted_after_activation", form->Handle(),
                               [&] { skintest::RedrawWhole(form->Handle()); });
  EXPECT_EQ(ChangedIn(back, whole, where), 0) << "the bar's corners in the form's active colour";
  other.reset();
  form.reset();
}

}  // namespace
}  // namespace showcase
