// A skinned form through the whole chain (manager, window-creation hook, provider): the
// title follows a new caption alignment and the end of a title bar at once, with no other
// repaint asked for.
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/forms/acTitleBar.h"

namespace showcase {
namespace {

using namespace skin;

class ShowcaseFormPaintRest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.Manager().IsSkinLoaded()); }
  void TearDown() override { form.reset(); }
  TsSkinProvider* ShowForm(const char* caption) {
    form = SmallForm(caption, 420, 240);
    TShowcase::ShowActivated(*form);
    return TShowcase::ProviderOf(form.get());
  }
  // How the oracle makes the form fresh: the same small form, with no title bar or with a
  // bar of one item put on it before it shows.
  TFresh Plain() {
    const std::string caption = form->Caption();
    return {[caption] { return SmallForm(caption.c_str(), 420, 240); }};
  }
  TFresh WithTitleBar() {
    TFresh how = Plain();
    how.Prepare = [](gui::TForm& f) { (new TsTitleBar(&f))->Items.Add(); };
    return how;
  }
  // The title strip of the form's shot.
  RECT Title(TsSkinProvider* p) { return {0, 0, form->Width(), p->CaptionHeight(true)}; }
  // After Change the title has changed, and it is what a whole repaint paints: nothing
  // else had to be repainted for the change to show.
  void ExpectShownAtOnce(TsSkinProvider* p, const std::string& name, const std::function<void()>& change) {
    HWND wnd = form->Handle();
    gui::TBitmap& before = s.Shot(name + "_before", wnd);
    gui::TBitmap& shown = s.Step(name + "_after", wnd, change);
    EXPECT_GT(ChangedIn(before, shown, Title(p)), 20) << "the title does not show the change";
    gui::TBitmap& whole = s.Step(name + "_repainted", wnd, [&] { skintest::RedrawWhole(wnd); });
    EXPECT_EQ(ChangedIn(shown, whole, Title(p)), 0) << "the title shows an old picture until a repaint";
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> form;
};

// The caption moves to its new place as soon as the alignment is set, and the form looks as
// one made with that alignment; setting the same one again leaves the image as it is, and
// the form set back looks as one made so.
TEST_F(ShowcaseFormPaintRest, ANewCaptionAlignmentShowsAtOnce) {
  TsSkinProvider* p = ShowForm("Quillmere Ledger Window");
  ASSERT_NE(p, nullptr);
  ExpectShownAtOnce(p, "caption_right", [&] { p->SetCaptionAlignment(TacAlignment::taRightJustify); });
  EXPECT_EQ(p->CaptionAlignment, TacAlignment::taRightJustify);
  s.ExpectAsFresh("caption_right", *form, Plain());
  skintest::TSkinHarness::Pump(60);
  p->SkinData()->MarkCacheValid();
  p->SetCaptionAlignment(TacAlignment::taRightJustify);
  EXPECT_FALSE(p->SkinData()->FCacheInvalid) << "an unchanged alignment makes the image again";
  s.Step("caption_left_again", form->Handle(), [&] { p->SetCaptionAlignment(TacAlignment::taLeftJustify); });
  s.ExpectAsFresh("caption_left_again", *form, Plain());
}

// A title bar's items leave the title when the bar goes; the bar put on a shown form shows
// at once too.
TEST_F(ShowcaseFormPaintRest, TheTitleFollowsATitleBarThatComesAndGoes) {
  TsSkinProvider* p = ShowForm("Quillmere Bar Window");
  ASSERT_NE(p, nullptr);
  TsTitleBar* bar = nullptr;
  ExpectShownAtOnce(p, "title_bar_linked", [&] {
    // Made without a form, filled, then linked to the shown form's provider.
    bar = new TsTitleBar(form.get());
    p->SetTitleBar(nullptr);
    bar->Items.Add();
    p->SetTitleBar(bar);
  });
  ASSERT_EQ(p->TitleBar, bar);
  s.ExpectAsFresh("title_bar_linked", *form, WithTitleBar());
  // Taken off the provider while the bar stays on the form, then given back.
  ExpectShownAtOnce(p, "title_bar_unlinked", [&] { p->SetTitleBar(nullptr); });
  s.ExpectAsFresh("title_bar_unlinked", *form, Plain());
  ExpectShownAtOnce(p, "title_bar_linked_again", [&] { p->SetTitleBar(bar); });
  ASSERT_EQ(p->TitleBar, bar);
  s.ExpectAsFresh("title_bar_linked_again", *form, WithTitleBar());
  ExpectShownAtOnce(p, "title_bar_freed", [&] { delete bar; });
  EXPECT_EQ(p->TitleBar, nullptr);
  s.ExpectAsFresh("title_bar_freed", *form, Plain());
}

}  // namespace
}  // namespace showcase
