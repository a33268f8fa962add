// The halo around a hovered control lies just above the window the control is seen in: for
// a control on an MDI child, the MDI main form, also when no other window lies above it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "Showcase.h"
#include "gui/StdCtrls.h"
#include "skin/core/sCommonData.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/sSkinProvider.h"

namespace showcase {
namespace {

using namespace skin;

TEST(ShowcaseGlow, AControlOnAnMDIChildGlowsJustAboveTheMainForm) {
  TShowcase s;
  GlowEffectList();  // the glows' windows, as the forms' start-up makes them
  ASSERT_TRUE(s.Manager().Effects.AllowGlowing);
  auto frame = std::make_unique<gui::TForm>(nullptr);
  frame->SetCaption("Gudang Jemaat");
  frame->FormStyle = gui::TFormStyle::fsMDIForm;
  frame->SetBounds(20, 20, 560, 400);
  TShowcase::ShowActivated(*frame);
  auto child = std::make_unique<gui::TForm>(nullptr);
  child->FormStyle = gui::TFormStyle::fsMDIChild;
  child->SetCaption("Rak Buku");
  child->SetBounds(30, 30, 300, 200);
  auto* button = new gui::TButton(child.get());
  button->SetParent(child.get());
  button->SetBounds(40, 40, 110, 32);
  button->SetCaption("Simpan");
  child->Show();
  // Another child over it: the button's child is not the top one among the children.
  auto other = std::make_unique<gui::TForm>(nullptr);
  other->FormStyle = gui::TFormStyle::fsMDIChild;
  other->SetCaption("Rak Kaset");
  other->SetBounds(250, 150, 240, 160);
  other->Show();
  skintest::TSkinHarness::Pump(200);
  ASSERT_EQ(GetWindow(child->Handle(), GW_HWNDPREV), other->Handle());
  TacMainWnd* hook = HookOn(*child, button);
  ASSERT_NE(hook, nullptr);
  TsCommonData* d = hook->SkinData();
  // The test skin's button section with a halo picture.
  d->SetSkinSection("GLOWBUTTON");
  // Nothing lies above the main form: it is the active window.
  ASSERT_EQ(GetForegroundWindow(), frame->Handle());
  int id = -1;
  HWND above = nullptr;  // the window just above the main form once the halo is shown
  d->FHovered = true;
  d->UpdateGlow(false, button->Handle(), -1, false, 255);
  id = d->FGlowID;
  above = GetWindow(frame->Handle(), GW_HWNDPREV);
  ASSERT_GE(id, 0);
  TacGlowEffect* e = GlowEffectList().Effect(id);
  ASSERT_TRUE(e && e->FGlowForm && e->FGlowForm->HandleAllocated());
  const HWND halo = e->FGlowForm->Handle();
  EXPECT_TRUE(IsWindowVisible(halo));
  EXPECT_EQ(above, halo) << "the halo is placed just above the main form";
  // What the halo's own window shows: its picture around the button's place.
  RECT hr{}, br{};
  GetWindowRect(halo, &hr);
  GetWindowRect(button->Handle(), &br);
  RECT both{};
  EXPECT_TRUE(IntersectRect(&both, &hr, &br) && !EqualRect(&hr, &br)) << "around the button, larger than it";
  // It stays above the main form while messages run. (A screenshot lifts the shot window
  // over other tests' windows and back, which Wine may leave out of order: the place is
  // checked before the shots.)
  skintest::TSkinHarness::Pump(400);
  EXPECT_TRUE(Above(halo, frame->Handle())) << "the halo still lies above the main form";
  s.Shot("mdi_child_button_glowing", frame->Handle());
  d->FHovered = false;
  d->UpdateGlow(true, button->Handle(), -1, false, 255);
  EXPECT_LT(d->FGlowID, 0);
  frame.reset();  // the children's windows go with the client
  other.reset();
  child.reset();
}

}  // namespace
}  // namespace showcase
