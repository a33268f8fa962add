// An edit and a memo on a skinned form whose reading order changes while it is on the
// screen: the system's edit takes its alignment only when its window is made, so the
// window is made anew once the change has run through the skin's hooks; the text, the
// hook and the skinned frame stay with the control, there and back.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/hooks/acEditWnd.h"

namespace showcase {
namespace {

using namespace skin;
using gui::TBiDiMode;

// Where the first character of the window's text stands, from the client's left edge.
int FirstCharX(HWND edit) { return short(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0))); }

TEST(ShowcaseEditReadingOrder, AnEditAndAMemoTakeTheNewAlignmentWhileShown) {
  TShowcase s;
  const bool middleEast = gui::SysLocale.MiddleEast;
  gui::SysLocale.MiddleEast = true;  // right-to-left reading takes effect only there
  auto form = SmallForm("Catatan Warga", 420, 260);
  auto* edit = PutOn<gui::TEdit>(form.get(), 10, 10, 300, 24);
  edit->SetText("Nama");
  auto* memo = PutOn<gui::TMemo>(form.get(), 10, 50, 300, 120);
  memo->Lines().Add("Baris");
  ShowWithListed(s, *form, "order_left_to_right", {}, {edit, memo});
  TsSkinProvider* p = TShowcase::ProviderOf(form.get());
  ASSERT_TRUE(p && p->Adapter);

  struct TCase {
    TBiDiMode Order;
    bool Right;
  };
  for (const TCase& c : {TCase{TBiDiMode::bdRightToLeft, true}, TCase{TBiDiMode::bdLeftToRight, false}}) {
    SCOPED_TRACE(c.Right ? "right to left" : "back to left to right");
    s.Step(c.Right ? "order_right_to_left" : "order_back", form->Handle(), [&] {
      form->SetBiDiMode(c.Order);
      skintest::TSkinHarness::Pump(60);
      skintest::RedrawWhole(form->Handle());
    });
    for (gui::TWinControl* w : {static_cast<gui::TWinControl*>(edit), static_cast<gui::TWinControl*>(memo)}) {
      SCOPED_TRACE(w->ClassName());
      RECT cr;
      GetClientRect(w->Handle(), &cr);
      EXPECT_EQ(FirstCharX(w->Handle()) > cr.right / 2, c.Right) << "the text on the reading side";
      auto* hook = dynamic_cast<TacEditWnd*>(p->Adapter->HookOf(w));
      ASSERT_NE(hook, nullptr) << "the control keeps its hook";
      EXPECT_EQ(hook->Wnd(), w->Handle()) << "on the window made anew";
      EXPECT_TRUE(hook->SkinData() && hook->SkinData()->IsSkinned(false));
    }
    EXPECT_EQ(edit->Text(), "Nama");
    EXPECT_EQ(memo->Lines()[0], "Baris");
  }
  form.reset();
  gui::SysLocale.MiddleEast = middleEast;
}

}  // namespace
}  // namespace showcase
