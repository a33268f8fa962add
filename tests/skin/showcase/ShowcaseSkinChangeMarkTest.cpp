// A skin change of forms drawn in border windows: the picture of each form kept before the
// change stays in its border window, whole, until the change is shown; afterwards, and after
// a change that was refused, the border window follows its form again.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/core/sSkinManagerHooks.h"
#include "skin/core/sStyleSimply.h"

namespace showcase {
namespace {

using namespace skin;

// What the border window shows at a point of its form's client area: True when that point
// belongs to the border window (its region holds it).
bool BorderCoversClientCentre(HWND border, HWND form) {
  RECT br{}, cr{};
  GetWindowRect(border, &br);
  GetClientRect(form, &cr);
  POINT centre{cr.right / 2, cr.bottom / 2};
  ClientToScreen(form, &centre);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetWindowRgn(border, rgn);
  // No region: the whole window.
  const bool inside = kind == ERROR ? PtInRect(&br, centre) != FALSE : PtInRegion(rgn, centre.x - br.left, centre.y - br.top) != FALSE;
  DeleteObject(rgn);
  return inside;
}

int WidthOf(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return r.right - r.left;
}

struct TApplyingSeen {
  static inline TsSkinProvider* Provider = nullptr;
  static inline bool Marked = false, Covered = false, Called = false;
  static void Record(TsSkinManager*) {
    Called = true;
    Marked = Provider->PaintingForSkinChange();
    if (HWND border = Provider->BorderWindowHandle())
      Covered = BorderCoversClientCentre(border, Provider->Form()->Handle());
  }
};

class ShowcaseSkinChangeMark : public TShowcaseTest {
 protected:
  void SetUp() override {
    TShowcaseTest::SetUp();
    provider = TShowcase::ProviderOf(s.Bordered.get());
    ASSERT_NE(provider, nullptr);
    ASSERT_TRUE(s.Manager().ExtendedBorders());
    ASSERT_TRUE(s.Manager().AnimEffects.SkinChanging.Active);
    ASSERT_TRUE(provider->HasBorderWindow());
  }
  void TearDown() override {
    TsSkinManager::OnSkinApplying = nullptr;
    s.Manager().OnSkinChanging = nullptr;
  }
  // The form made wider: its border window must grow with it.
  void ExpectBorderFollowsAWiderForm(const std::string& name) {
    SCOPED_TRACE(name);
    HWND form = s.Bordered->Handle(), border = provider->BorderWindowHandle();
    ASSERT_NE(border, nullptr);
    const int formBefore = WidthOf(form), borderBefore = WidthOf(border);
    s.Step(name, form, [&] {
      s.Bordered->SetBounds(s.Bordered->Left(), s.Bordered->Top(), s.Bordered->Width() + 60, s.Bordered->Height());
    });
    border = provider->BorderWindowHandle();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(WidthOf(form), formBefore + 60);
    EXPECT_EQ(WidthOf(border), borderBefore + 60) << "the border window stayed as it was";
    EXPECT_FALSE(BorderCoversClientCentre(border, form)) << "the border window lies over the form's client area";
    // Its new pixels painted as the same form made fresh at that size paints them.
    s.ExpectAsFresh(name, *s.Bordered);
  }
  TsSkinProvider* provider = nullptr;
};

// While the windows take the new skin the form's border window holds the picture kept before
// the change, client area included; once the change shows, it is the form's frame again.
TEST_F(ShowcaseSkinChangeMark, TheKeptPictureStaysWholeUntilTheChangeShows) {
  TsSkinManager& m = s.Manager();
  TApplyingSeen::Provider = provider;
  TApplyingSeen::Called = TApplyingSeen::Marked = TApplyingSeen::Covered = false;
  TsSkinManager::OnSkinApplying = &TApplyingSeen::Record;
  s.Step("skin_change_shown", s.Bordered->Handle(), [&] { m.SetSkinName(m.SkinName()); });
  ASSERT_TRUE(TApplyingSeen::Called);
  EXPECT_TRUE(TApplyingSeen::Marked) << "the form was not marked as painted for the change";
  EXPECT_TRUE(TApplyingSeen::Covered) << "the frozen form's client area was cut out of the kept picture";
  EXPECT_FALSE(provider->PaintingForSkinChange());
  EXPECT_FALSE(BorderCoversClientCentre(provider->BorderWindowHandle(), s.Bordered->Handle()));
  EXPECT_FALSE(SkinChangeAnimating);
  ExpectBorderFollowsAWiderForm("wider_after_the_change");
}

// A change refused by the program's handler leaves nothing held: no mark, no kept picture,
// the border window follows the form.
TEST_F(ShowcaseSkinChangeMark, ARefusedChangeHoldsNothing) {
  TsSkinManager& m = s.Manager();
  bool kept = false;
  m.OnSkinChanging = [&](TsSkinManager*, const std::string&, bool& allow) {
    kept = provider->HasKeptBorderImage() && provider->PaintingForSkinChange();
    allow = false;
  };
  s.Step("skin_change_refused", s.Bordered->Handle(), [&] { m.SetSkinName(m.SkinName()); });
  EXPECT_TRUE(kept) << "the change did not begin as one with border windows";
  EXPECT_FALSE(provider->PaintingForSkinChange());
  EXPECT_FALSE(provider->HasKeptBorderImage());
  EXPECT_FALSE(SkinChangeAnimating);
  ExpectBorderFollowsAWiderForm("wider_after_the_refusal");
  m.OnSkinChanging = nullptr;
  s.ExpectSkinnedAsRules();
}

}  // namespace
}  // namespace showcase
