// The caption label bound to an edit, in a skinned program: the engine makes it a label that
// follows the skin, and the label keeps beside its edit through everything the edit goes
// through (moved, resized, hidden, disabled, put on another parent, freed).
#include <windows.h>

#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/graphics/sLabel.h"

namespace showcase {
namespace {

using gui::TLabelPosition;

// Pixels of R in the shot that differ clearly from R's top-left pixel (the background).
int InkIn(gui::TBitmap& shot, const RECT& r) {
  HDC dc = shot.Canvas().Handle();
  const COLORREF back = GetPixel(dc, r.left, r.top);
  int ink = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      ink += std::abs(GetRValue(c) - GetRValue(back)) + std::abs(GetGValue(c) - GetGValue(back)) +
                 std::abs(GetBValue(c) - GetBValue(back)) >
             90;
    }
  return ink;
}

gui::TEdit* LabelledEdit(gui::TWinControl* parent, const char* caption, int x, int y) {
  auto* e = new gui::TEdit(parent);
  e->SetParent(parent);
  e->SetBounds(x, y, 150, 23);
  e->BoundLabel().SetCaption(caption);
  e->BoundLabel().SetActive(true);
  return e;
}

// Where the label of an edit at E stands for each layout: above and below at the edit's left
// edge, left and right at its middle, always Spacing pixels off the edit.
TEST(ShowcaseBoundLabel, EachLayoutPutsTheSkinnedLabelBesideItsEdit) {
  TShowcase s;
  auto form = SmallForm("Label terikat", 520, 300);
  struct TCase {
    TLabelPosition Layout;
    int X, Y;
    const char* Caption;
  };
  const TCase cases[] = {{TLabelPosition::lpAbove, 20, 40, "Nama jemaat"},
                         {TLabelPosition::lpBelow, 20, 110, "Alamat rumah"},
                         {TLabelPosition::lpLeft, 330, 40, "Sektor"},
                         {TLabelPosition::lpRight, 200, 190, "Telepon"}};
  std::vector<gui::TEdit*> edits;
  for (const TCase& c : cases) {
    gui::TEdit* e = LabelledEdit(form.get(), c.Caption, c.X, c.Y);
    e->BoundLabel().SetSpacing(5);
    e->BoundLabel().SetLayout(c.Layout);
    edits.push_back(e);
  }
  std::vector<gui::TWinControl*> controls(edits.begin(), edits.end());
  ShowWithListed(s, *form, "bound_labels_shown", {}, controls);
  gui::TBitmap& shot = s.Step("bound_labels_painted", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });

  for (size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE(c.Caption);
    gui::TEdit* e = edits[i];
    gui::TLabel* l = e->BoundLabel().Label();
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->ClassName(), "TsEditLabel") << "the engine's label follows the skin";
    EXPECT_EQ(static_cast<skin::TsEditLabel*>(l)->BoundLabel, &e->BoundLabel().Ref());
    EXPECT_EQ(l->Parent(), form.get());
    EXPECT_EQ(l->Caption(), c.Caption);
    EXPECT_GT(l->Width(), 10) << "the label sizes itself to its caption";
    const int midY = e->Top() + (e->Height() - l->Height()) / 2;
    switch (c.Layout) {
      case TLabelPosition::lpAbove:
        EXPECT_EQ(l->Left(), e->Left());
        EXPECT_EQ(l->Top() + l->Height() + 5, e->Top());
        break;
      case TLabelPosition::lpBelow:
        EXPECT_EQ(l->Left(), e->Left());
        EXPECT_EQ(l->Top(), e->Top() + e->Height() + 5);
        break;
      case TLabelPosition::lpLeft:
        EXPECT_EQ(l->Left() + l->Width() + 5, e->Left());
        EXPECT_EQ(l->Top(), midY);
        break;
      case TLabelPosition::lpRight:
        EXPECT_EQ(l->Left(), e->Left() + e->Width() + 5);
        EXPECT_EQ(l->Top(), midY);
        break;
    }
    EXPECT_GT(InkIn(shot, PlaceIn(form->Handle(), l)), 12) << "the caption shows on the skinned form";
  }
  form.reset();
}

// The widest run of blank columns between the first and the last inked column of R: the
// gap between two words.
int WordGap(gui::TBitmap& shot, const RECT& r) {
  HDC dc = shot.Canvas().Handle();
  const COLORREF back = GetPixel(dc, r.left, r.top);
  std::vector<bool> ink;
  for (int x = r.left; x < r.right; ++x) {
    bool any = false;
    for (int y = r.top; y < r.bottom && !any; ++y) {
      const COLORREF c = GetPixel(dc, x, y);
      any = std::abs(GetRValue(c) - GetRValue(back)) + std::abs(GetGValue(c) - GetGValue(back)) +
                std::abs(GetBValue(c) - GetBValue(back)) >
            90;
    }
    ink.push_back(any);
  }
  int widest = 0, run = 0;
  bool started = false;
  for (bool i : ink) {
    if (i) {
      if (started) widest = std::max(widest, run);
      started = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return widest;
}

// The skinned label puts as much room between its words as a plain label of the same font
// and caption: its words are laid out one by one, but must not stand wider apart than the
// text drawn whole.
TEST(ShowcaseBoundLabel, TheSkinnedLabelsWordsStandAsAPlainLabels) {
  TShowcase s;
  auto form = SmallForm("Label spasi", 360, 160);
  gui::TEdit* e = LabelledEdit(form.get(), "Nama jemaat", 20, 40);
  e->BoundLabel().SetLayout(TLabelPosition::lpAbove);
  auto* plain = new gui::TLabel(form.get());
  plain->SetParent(form.get());
  plain->SetBounds(200, 20, 120, 20);
  plain->SetCaption("Nama jemaat");
  ShowWithListed(s, *form, "word_gap_shown", {}, {e});
  gui::TLabel* l = e->BoundLabel().Label();
  ASSERT_NE(l, nullptr);
  plain->Font().Assign(&l->Font());
  gui::TBitmap& shot = s.Step("word_gap_painted", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  const int skinned = WordGap(shot, PlaceIn(form->Handle(), l));
  const int drawnWhole = WordGap(shot, PlaceIn(form->Handle(), plain));
  EXPECT_GE(drawnWhole, 2) << "the plain label shows two words";
  EXPECT_EQ(skinned, drawnWhole) << "the room between the words";
  form.reset();
}

// The label goes where its edit goes and as its edit is: moved and resized, hidden, disabled,
// put on a panel, a longer caption or a bigger font (a left label keeps its right edge at the
// edit); freed with the edit, and an edit whose label was freed elsewhere goes on without it.
TEST(ShowcaseBoundLabel, TheLabelFollowsItsEditAndGoesWithIt) {
  TShowcase s;
  auto form = SmallForm("Label ikut", 520, 300);
  auto* panel = PutOn<gui::TPanel>(form.get(), 250, 120, 250, 120);
  gui::TEdit* e = LabelledEdit(form.get(), "Kode pos", 100, 40);
  e->BoundLabel().SetLayout(TLabelPosition::lpLeft);
  ShowWithListed(s, *form, "following_label_shown", {}, {e, panel});
  gui::TLabel* l = e->BoundLabel().Label();
  ASSERT_NE(l, nullptr);
  auto rightEdgeAtEdit = [&] { return l->Left() + l->Width() + e->BoundLabel().Spacing() == e->Left(); };

  e->SetBounds(300, 70, 180, 30);
  EXPECT_TRUE(rightEdgeAtEdit());
  EXPECT_EQ(l->Top(), 70 + (30 - l->Height()) / 2) << "moved and resized";

  const int narrow = l->Width();
  e->BoundLabel().SetCaption("Kode pos tempat tinggal");
  EXPECT_GT(l->Width(), narrow);
  EXPECT_TRUE(rightEdgeAtEdit()) << "a longer caption grows away from the edit";
  const int small = l->Height();
  e->BoundLabel().SetParentFont(false);
  e->BoundLabel().Font().SetSize(16);
  e->BoundLabel().FontChanged();
  EXPECT_GT(l->Height(), small);
  EXPECT_TRUE(rightEdgeAtEdit()) << "a bigger font too";
  EXPECT_EQ(l->Top(), 70 + (30 - l->Height()) / 2);

  e->SetEnabled(false);
  EXPECT_FALSE(l->Enabled());
  e->SetEnabled(true);
  EXPECT_TRUE(l->Enabled());
  e->SetVisible(false);
  EXPECT_FALSE(l->Visible());
  gui::TBitmap& hidden = s.Step("following_label_hidden", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  EXPECT_LT(InkIn(hidden, PlaceIn(form->Handle(), l)), 3) << "a hidden edit's label is not drawn";
  e->SetVisible(true);
  EXPECT_TRUE(l->Visible());

  e->SetParent(panel);
  e->SetBounds(110, 50, 120, 23);
  EXPECT_EQ(l->Parent(), panel) << "the label stays with the edit's parent";
  EXPECT_EQ(l->Font().Size(), 16) << "and keeps its own font there";
  EXPECT_TRUE(rightEdgeAtEdit());
  gui::TBitmap& onPanel = s.Step("following_label_on_panel", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  EXPECT_GT(InkIn(onPanel, PlaceIn(form->Handle(), l)), 12) << "the label shows on the skinned panel";

  // Freed with its edit.
  const int onPanelBefore = panel->ControlCount();
  delete e;
  EXPECT_EQ(panel->ControlCount(), onPanelBefore - 2);

  // A label freed on its own is forgotten by the edit, which moves on safely.
  gui::TEdit* other = LabelledEdit(form.get(), "Catatan", 20, 200);
  delete other->BoundLabel().Label();
  EXPECT_EQ(other->BoundLabel().Label(), nullptr);
  EXPECT_EQ(other->BoundLabel().Ref().CaptionLabel, nullptr);
  other->SetBounds(30, 210, 100, 23);
  other->BoundLabel().SetCaption("Catatan lain");
  // Off and on again makes a new one.
  other->BoundLabel().SetActive(false);
  other->BoundLabel().SetActive(true);
  ASSERT_NE(other->BoundLabel().Label(), nullptr);
  EXPECT_EQ(other->BoundLabel().Label()->Caption(), "Catatan lain");
  form.reset();
}

}  // namespace
}  // namespace showcase
