// Skinned labels under Wine: plain captions, mouse pass-through, and the links of an HTML
// label (hover cursor, clicks that open or are refused).
#include <gtest/gtest.h>

#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "rtl/TypInfo.h"
#include "skin/startup/acStartup.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acHtmlCanvas.h"
#include "skin/graphics/sLabel.h"
#include "tests/gui/GuiTestSupport.h"

using namespace skin;

namespace {

// Google Test runs SetUp once before the first test and TearDown once after the last, so every
// test here shares one started engine. The framework takes ownership of the registered object and
// frees it itself.
class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { RunEngineStartup(); }
  void TearDown() override { RunEngineShutdown(); }
};
::testing::Environment* const kEngine = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

// Swaps the process-wide link opener for one that records each href, so a click in a test starts
// no browser. SetLinkOpener hands back the previous opener, and the destructor reinstalls it. The
// lambda holds this object's address, so the object must stay where it was built for as long as
// its opener is installed.
struct Opened {
  std::vector<std::string> Hrefs;
  TacLinkOpener Old;
  Opened() {
    Old = SetLinkOpener([this](const std::string& href, TsWindowShowMode) { Hrefs.push_back(href); });
  }
  ~Opened() { SetLinkOpener(Old); }
};

// The mouse at a point of the form's client area. The pointer goes there first: a window is
// told of the mouse's leave at once when it hears of a move while the mouse is elsewhere.
void Mouse(gui::TForm& f, UINT msg, int x, int y) {
  // A form without a visible window has no screen position to aim at, so the pointer stays where
  // it is and the message is still delivered. SetCursorPos wants screen coordinates, hence the
  // conversion from the form's client area.
  if (f.HandleAllocated() && IsWindowVisible(f.Handle())) {
    POINT at{x, y};
    ClientToScreen(f.Handle(), &at);
    SetCursorPos(at.x, at.y);
  }
  // The message goes to the form, not to the label: a label has no window of its own, so the form
  // has to find the control under the point. The key state carries MK_LBUTTON for the press alone,
  // as Windows reports a release with the button already up.
  f.Perform(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
}

// A form with an HTML label at (20, 30), shown and painted so that the label knows its links.
struct LinkForm {
  // The form owns the label and frees it, so Label is a plain pointer. A test that deletes the
  // label itself must clear this pointer.
  gui::TForm Form{nullptr};
  TsHTMLLabel* Label;
  // Passing false leaves the form unshown and unpainted, for tests that run it modally or paint
  // the label into a bitmap. LinkPoint needs the shown variant, or a paint of some other kind
  // first.
  explicit LinkForm(bool show = true) {
    Form.SetBounds(120, 120, 360, 160);
    Form.SetCaption("Tautan");
    Label = new TsHTMLLabel(&Form);
    Label->SetParent(&Form);
    // The 10 by 10 size is a mere start: the label grows to its caption by itself, which the
    // sizing test relies on when it expects more than 100 pixels of width.
    Label->SetBounds(20, 30, 10, 10);
    Label->Font().SetHeight(-16);
    Label->SetCaption("Lihat <a href=\"https://Gereja.Example/Jadwal\">jadwal</a> <b>ibadah</b>");
    if (!show) return;
    Form.Show();
    guitest::LiftOverOtherTests(Form.Handle());
    // RDW_UPDATENOW paints before the call returns, so the link rectangles exist as soon as the
    // constructor ends and no message loop has to run first.
    RedrawWindow(Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  // The middle of the first link in form coordinates.
  gui::TPoint LinkPoint() const {
    // Link rectangles are relative to the label, so its position is added: a link from 40 to 80 in
    // a label at left 20 has its middle at 20 + 60 = 80 on the form. With no links known yet,
    // at(0) throws rather than reading past the end.
    const TRect r = Label->Links().at(0).Rect;
    return {Label->Left() + (r.Left + r.Right) / 2, Label->Top() + (r.Top + r.Bottom) / 2};
  }
};

}  // namespace

// The size and the plain caption are checked before any window is shown. The rest runs inside
// ShowModal, which blocks until the form closes, so both steps are queued beforehand: one hovers
// the link after 50 ms, the other takes the picture after 400 ms.
TEST(HtmlLabel, SizesItselfToTheTextWithoutWrapping) {
  LinkForm f(false);
  EXPECT_GT(f.Label->Width(), 100);
  EXPECT_LT(f.Label->Height(), 40) << "one line";
  EXPECT_EQ(f.Label->PlainCaption(), "Lihat jadwal ibadah");

  // Seen as a person sees it, with the link hot.
  gui::TBitmap shot;
  guitest::RunSoon([&] {
    // The assertion leaves just this lambda when it fails. The second queued step still runs and
    // closes the form, so a missing link cannot leave the test stuck in ShowModal.
    ASSERT_EQ(f.Label->Links().size(), 1u);
    EXPECT_EQ(f.Label->Links()[0].Href, "https://Gereja.Example/Jadwal");
    const gui::TPoint p = f.LinkPoint();
    Mouse(f.Form, WM_MOUSEMOVE, p.X, p.Y);
  }, 50);
  // Later, once the display shows the repainted label.
  guitest::RunSoon([&] {
    EXPECT_EQ(f.Label->HotLink(), 0);
    guitest::ShotOfWindow(f.Form.Handle(), shot);
    // Closing the form ends the modal loop. The picture has to be taken before this, while the
    // window is still on the display.
    f.Form.Close();
  }, 400);
  f.Form.ShowModal();
  shot.SaveToFile("html_label.bmp");
  // Blue link text somewhere on the label's line.
  int blue = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      const gui::TColor c = shot.Canvas().Pixels(x, y) & 0xFFFFFF;
      // A TColor keeps red in its low byte and blue in bits 16 to 23. Pure blue, 0xFF0000, has red
      // 0 and blue 255 and counts; black fails on blue and white fails on red, so neither the text
      // nor a light background adds to the sum.
      if ((c & 0xFF) < 0x60 && ((c >> 16) & 0xFF) > 0xA0) ++blue;
    }
  EXPECT_GT(blue, 10);
}

TEST(HtmlLabel, HoverShowsTheHandAndLeavingResetsIt) {
  LinkForm f;
  const gui::TPoint p = f.LinkPoint();
  Mouse(f.Form, WM_MOUSEMOVE, p.X, p.Y);
  // HotLink is an index into Links, so 0 is the first link and -1 means that none is hot.
  EXPECT_EQ(f.Label->HotLink(), 0);
  EXPECT_EQ(f.Label->Cursor(), gui::crHandPoint);
  // Over the label's plain text: no link.
  Mouse(f.Form, WM_MOUSEMOVE, f.Label->Left() + 2, p.Y);
  EXPECT_EQ(f.Label->HotLink(), -1);
  EXPECT_EQ(f.Label->Cursor(), gui::crDefault);
  Mouse(f.Form, WM_MOUSEMOVE, p.X, p.Y);
  // The second hover makes the link hot again, so that the leave message has something to reset.
  // It goes straight to the label, without moving the pointer away.
  f.Label->Perform(gui::CM_MOUSELEAVE);
  EXPECT_EQ(f.Label->Cursor(), gui::crDefault);
  EXPECT_EQ(f.Label->HotLink(), -1);
}

// Runs the same click twice through one handler, refused and then allowed. The handler receives
// allow by reference and its answer decides whether the opener is called. Opened is declared
// before the form, so the recording opener stays installed until the form is gone.
TEST(HtmlLabel, AClickOpensTheLinkUnlessRefused) {
  Opened opened;
  LinkForm f;
  const gui::TPoint p = f.LinkPoint();
  // The handler captures this by reference, so changing it later turns the same handler from
  // refusing to allowing.
  bool refuse = true;
  std::vector<std::string> asked;
  f.Label->OnLinkClick = [&](rtl::TObject*, std::string& href, bool& allow) {
    asked.push_back(href);
    allow = !refuse;
  };
  Mouse(f.Form, WM_MOUSEMOVE, p.X, p.Y);
  Mouse(f.Form, WM_LBUTTONDOWN, p.X, p.Y);
  // The press marks the link and the release clears the mark, even when the handler refuses. A
  // mark left behind would carry over into the next click.
  EXPECT_EQ(f.Label->PressedLink(), 0);
  Mouse(f.Form, WM_LBUTTONUP, p.X, p.Y);
  EXPECT_EQ(asked, std::vector<std::string>{"https://Gereja.Example/Jadwal"});
  EXPECT_TRUE(opened.Hrefs.empty()) << "a refused click opens nothing";
  EXPECT_EQ(f.Label->PressedLink(), -1);

  refuse = false;
  Mouse(f.Form, WM_LBUTTONDOWN, p.X, p.Y);
  Mouse(f.Form, WM_LBUTTONUP, p.X, p.Y);
  // Comparing the whole list shows that the second click opened the link once and that the refused
  // one was not opened belatedly. The href also keeps the capitals it had in the caption.
  EXPECT_EQ(opened.Hrefs, std::vector<std::string>{"https://Gereja.Example/Jadwal"});
}

// A handler that frees its own label (a page that closes the link's panel): the click ends
// without touching the freed label, and the link still opens as asked.
TEST(HtmlLabel, AHandlerThatFreesItsLabel) {
  Opened opened;
  LinkForm f;
  const gui::TPoint p = f.LinkPoint();
  // The mode is read from the label, yet the opener runs after the handler has deleted it, so it
  // must be fetched before the handler is called. shownAs starts at a different value, so the
  // final check cannot pass by chance.
  f.Label->ShowMode = TsWindowShowMode::soMaximize;
  TsWindowShowMode shownAs = TsWindowShowMode::soDefault;
  // This opener replaces the recording one because the test needs the show mode too. Its
  // predecessor is not kept: the destructor of opened puts back the opener that was there before
  // the test.
  SetLinkOpener([&](const std::string& href, TsWindowShowMode mode) {
    opened.Hrefs.push_back(href);
    shownAs = mode;
  });
  // The handler belongs to the label: what it captured goes with it, so it frees last.
  f.Label->OnLinkClick = [&](rtl::TObject* sender, std::string&, bool&) {
    f.Label = nullptr;
    delete static_cast<TsHTMLLabel*>(sender);
  };
  Mouse(f.Form, WM_MOUSEMOVE, p.X, p.Y);
  Mouse(f.Form, WM_LBUTTONDOWN, p.X, p.Y);
  Mouse(f.Form, WM_LBUTTONUP, p.X, p.Y);
  EXPECT_EQ(f.Label, nullptr);
  EXPECT_EQ(f.Form.ControlCount(), 0);
  EXPECT_EQ(opened.Hrefs, std::vector<std::string>{"https://Gereja.Example/Jadwal"});
  EXPECT_EQ(shownAs, TsWindowShowMode::soMaximize);
  // Painting everything once more would reach the deleted label if the form still listed it among
  // its controls.
  RedrawWindow(f.Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Two labels cover the same rectangle, so a click at (20, 20) lies in both and the one added
// later, on top, takes it. Once that label lets the mouse through, the same click must reach the
// one below, while the upper count stays at 1.
TEST(SkinLabel, PlainCaptionAndMousePassingThrough) {
  gui::TForm form(nullptr);
  form.SetBounds(100, 100, 300, 120);
  auto* below = new TsLabel(&form);
  below->SetParent(&form);
  below->SetBounds(10, 10, 200, 30);
  below->SetAutoSize(false);
  below->SetCaption("Nama Jemaat");
  auto* over = new TsLabel(&form);
  over->SetParent(&form);
  // With auto-sizing off, the label keeps its 200 by 30 area although its caption is empty. It has
  // to cover the lower label for the clicks to mean anything.
  over->SetAutoSize(false);
  over->SetBounds(10, 10, 200, 30);
  over->SetCaption("");
  int clicks = 0, overClicks = 0;
  below->OnClick = [&](rtl::TObject*) { ++clicks; };
  over->OnClick = [&](rtl::TObject*) { ++overClicks; };
  form.Show();

  Mouse(form, WM_LBUTTONDOWN, 20, 20);
  Mouse(form, WM_LBUTTONUP, 20, 20);
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(clicks, 0);

  // Set by name, as code that handles properties as text sets it.
  const rtl::TPropInfo* passThrough = rtl::FindProperty(over, "TransparentForMouse");
  ASSERT_NE(passThrough, nullptr);
  passThrough->SetOrd(over, 1);
  EXPECT_TRUE(over->TransparentForMouse);
  EXPECT_EQ(rtl::FindProperty(over, "UseHTML"), nullptr) << "an HTML label's switch, not a plain label's";
  Mouse(form, WM_LBUTTONDOWN, 20, 20);
  Mouse(form, WM_LBUTTONUP, 20, 20);
  EXPECT_EQ(clicks, 1) << "the click reaches the label below";
  EXPECT_EQ(overClicks, 1);

  // Without a skin the text is the font's colour; a disabled label's is mixed into the form.
  below->Font().SetColor(0x000080);
  EXPECT_EQ(below->GetTextColor(), 0x000080u);
  // With skin colours off and the label disabled, the colour must differ from the plain font
  // colour just checked. The exact mixture is tested with the skin loaded.
  below->SetUseSkinColor(false);
  below->SetEnabled(false);
  EXPECT_NE(below->GetTextColor(), 0x000080u);
}

// The labels' published properties are there by name for each kind of label, and setting
// one by name changes the label as its own setter does.
TEST(SkinLabel, PublishedPropertiesByName) {
  gui::TForm form(nullptr);
  auto* plain = new TsLabel(&form);
  auto* html = new TsHTMLLabel(&form);
  // Each row gives a property's name, its kind and whether the plain and the HTML label publish
  // it. A new published property needs a row here to be covered.
  const struct {
    const char* name;
    rtl::TPropKind kind;
    bool plain, html;
  } props[] = {
      {"Align", rtl::TPropKind::pkOrdinal, true, true},      {"Alignment", rtl::TPropKind::pkOrdinal, true, true},
      {"AutoSize", rtl::TPropKind::pkOrdinal, true, true},   {"BiDiMode", rtl::TPropKind::pkOrdinal, true, true},
      {"SkinManager", rtl::TPropKind::pkObject, true, true}, {"SkinSection", rtl::TPropKind::pkString, true, true},
      {"Caption", rtl::TPropKind::pkString, true, true},     {"Color", rtl::TPropKind::pkOrdinal, true, true},
      {"Enabled", rtl::TPropKind::pkOrdinal, true, true},    {"ParentBiDiMode", rtl::TPropKind::pkOrdinal, true, true},
      {"DragKind", rtl::TPropKind::pkOrdinal, true, true},
      {"ParentColor", rtl::TPropKind::pkOrdinal, true, true}, {"ParentFont", rtl::TPropKind::pkOrdinal, true, true},
      {"PopupMenu", rtl::TPropKind::pkObject, true, true},   {"ShowAccelChar", rtl::TPropKind::pkOrdinal, true, true},
      {"ShowHint", rtl::TPropKind::pkOrdinal, true, true},   {"Transparent", rtl::TPropKind::pkOrdinal, true, true},
      {"TransparentForMouse", rtl::TPropKind::pkOrdinal, true, true},
      {"Layout", rtl::TPropKind::pkOrdinal, true, true},     {"Visible", rtl::TPropKind::pkOrdinal, true, true},
      {"WordWrap", rtl::TPropKind::pkOrdinal, true, true},   {"OnClick", rtl::TPropKind::pkMethod, true, true},
      {"OnDblClick", rtl::TPropKind::pkMethod, true, true},  {"OnMouseDown", rtl::TPropKind::pkMethod, true, true},
      {"OnMouseMove", rtl::TPropKind::pkMethod, true, true}, {"OnMouseUp", rtl::TPropKind::pkMethod, true, true},
      {"OnMouseEnter", rtl::TPropKind::pkMethod, true, true}, {"OnMouseLeave", rtl::TPropKind::pkMethod, true, true},
      {"Font", rtl::TPropKind::pkObject, true, true},        {"UseSkinColor", rtl::TPropKind::pkOrdinal, true, false},
      {"PlainCaption", rtl::TPropKind::pkString, false, true}, {"FitToWidth", rtl::TPropKind::pkOrdinal, false, true},
      {"UseHTML", rtl::TPropKind::pkOrdinal, false, true},   {"ShowMode", rtl::TPropKind::pkOrdinal, false, true},
      {"OnLinkClick", rtl::TPropKind::pkMethod, false, true},
      {"Anchors", rtl::TPropKind::pkSet, true, true},        {"Constraints", rtl::TPropKind::pkObject, true, true},
      {"DragCursor", rtl::TPropKind::pkOrdinal, true, true}, {"DragMode", rtl::TPropKind::pkOrdinal, true, true},
      {"FocusControl", rtl::TPropKind::pkObject, true, true}, {"ParentShowHint", rtl::TPropKind::pkOrdinal, true, true},
      {"OnContextPopup", rtl::TPropKind::pkMethod, true, true}, {"OnDragDrop", rtl::TPropKind::pkMethod, true, true},
      {"OnDragOver", rtl::TPropKind::pkMethod, true, true},  {"OnEndDock", rtl::TPropKind::pkMethod, true, true},
      {"OnEndDrag", rtl::TPropKind::pkMethod, true, true},   {"OnStartDock", rtl::TPropKind::pkMethod, true, true},
      {"OnStartDrag", rtl::TPropKind::pkMethod, true, true},
  };
  for (const auto& p : props) {
    for (auto [label, wanted] : {std::pair<gui::TControl*, bool>{plain, p.plain}, {html, p.html}}) {
      const rtl::TPropInfo* info = rtl::FindProperty(label, p.name);
      // Presence is compared in both directions: a property that is missing fails, and so does one
      // published by the wrong kind of label, such as UseSkinColor on the HTML label.
      EXPECT_EQ(info != nullptr, wanted) << p.name << (label == plain ? " of TsLabel" : " of TsHTMLLabel");
      if (info) {
        EXPECT_EQ(info->Kind, p.kind) << p.name;
      }
    }
  }

  // Written by name, read back through the label's own accessors.
  rtl::FindProperty(html, "Caption")->SetStr(html, "Warta <b>jemaat</b>");
  EXPECT_EQ(html->Caption(), "Warta <b>jemaat</b>");
  EXPECT_EQ(rtl::FindProperty(html, "PlainCaption")->GetStr(html), "Warta jemaat");
  EXPECT_FALSE(rtl::FindProperty(html, "PlainCaption")->SetStr) << "read-only";
  rtl::FindProperty(plain, "SkinSection")->SetStr(plain, "PANEL_LOW");
  EXPECT_EQ(plain->SkinSection(), "PANEL_LOW");
  rtl::FindProperty(plain, "Alignment")->SetOrd(plain, int64_t(gui::TAlignment::taRightJustify));
  EXPECT_EQ(plain->Alignment, gui::TAlignment::taRightJustify);
  rtl::FindProperty(plain, "Layout")->SetOrd(plain, int64_t(gui::TTextLayout::tlCenter));
  EXPECT_EQ(plain->Layout, gui::TTextLayout::tlCenter);
  rtl::FindProperty(plain, "WordWrap")->SetOrd(plain, 1);
  EXPECT_TRUE(plain->WordWrap);
  rtl::FindProperty(plain, "ShowAccelChar")->SetOrd(plain, 0);
  EXPECT_FALSE(plain->ShowAccelChar);
  const rtl::TPropInfo* anchors = rtl::FindProperty(plain, "Anchors");
  // A set travels as an ordinal whose bits are its members, so the text is turned into bits before
  // SetOrd. Two lines on, the bits are turned back into text, which checks both directions.
  anchors->SetOrd(plain, rtl::StringToSet(*anchors, "akTop,akRight"));
  EXPECT_EQ(plain->Anchors(), gui::akTop | gui::akRight);
  EXPECT_EQ(rtl::SetToString(*anchors, anchors->GetOrd(plain)), "akTop,akRight");
  // The property hands out the address of the label's own member, not of a copy, so changes made
  // through it reach the label.
  EXPECT_EQ(rtl::FindProperty(plain, "Constraints")->GetObject(plain), &plain->Constraints);
  auto* edit = new gui::TEdit(&form);
  plain->SetFocusControl(edit);
  EXPECT_EQ(rtl::FindProperty(plain, "FocusControl")->GetObject(plain), edit);
  // The edit is deleted ahead of its owner, the form, while the label still refers to it. The
  // label has to drop the pointer at that moment, or it would be left dangling.
  delete edit;
  EXPECT_EQ(plain->FocusControl(), nullptr) << "a freed control is forgotten";
  rtl::FindProperty(plain, "DragMode")->SetOrd(plain, int64_t(gui::TDragMode::dmAutomatic));
  EXPECT_EQ(plain->DragMode, gui::TDragMode::dmAutomatic);
  EXPECT_EQ(rtl::FindProperty(plain, "DragCursor")->GetOrd(plain), gui::crDrag);
  EXPECT_EQ(rtl::FindProperty(plain, "ParentShowHint")->GetOrd(plain), 1);
  rtl::FindProperty(plain, "ShowHint")->SetOrd(plain, 1);
  // ParentShowHint was 1 two lines up. Giving ShowHint a value of its own cuts the tie to the
  // parent, as the setter would.
  EXPECT_EQ(rtl::FindProperty(plain, "ParentShowHint")->GetOrd(plain), 0) << "its own value now";
  rtl::FindProperty(html, "ShowMode")->SetOrd(html, int64_t(TsWindowShowMode::soMaximize));
  EXPECT_EQ(html->ShowMode, TsWindowShowMode::soMaximize);
  int clicks = 0;
  rtl::FindProperty(plain, "OnClick")->SetMethod(plain, gui::TNotifyEvent([&](rtl::TObject*) { ++clicks; }));
  plain->OnClick(plain);
  EXPECT_EQ(clicks, 1);
  rtl::FindProperty(html, "OnLinkClick")
      ->SetMethod(html, TLinkClickEvent([](rtl::TObject*, std::string&, bool& allow) { allow = false; }));
  EXPECT_TRUE(html->OnLinkClick);
}

TEST(HtmlOnCanvas, StylesReachTheFont) {
  gui::TBitmap b(200, 40);
  b.Canvas().Font().SetHeight(-16);
  TacCanvasHtml c(b.Canvas());
  // Lays the text out from an empty rectangle and returns the width the rectangle has after
  // Render. The true argument asks for the measure, where the drawing test below passes false.
  auto width = [&](const char* text) {
    TsHtml html;
    TRect r{0, 0, 0, 0};
    html.Init(c, text, -1, -1, r);
    TacLinks links;
    html.Render(links, true, r);
    return r.Width();
  };
  EXPECT_GT(width("<b>ibadah ibadah</b>"), width("ibadah ibadah"));
  EXPECT_GT(width("<font size=20>ibadah</font>"), width("ibadah"));
}

TEST(HtmlOnCanvas, DrawsTheStyles) {
  // Counts the pixels that are no longer white after black text is drawn on a 200 by 40 white
  // bitmap. Underlining or a larger size must raise the count.
  auto ink = [](const char* text) {
    gui::TBitmap b(200, 40);
    b.Canvas().Brush().SetColor(gui::clWhite);
    b.Canvas().FillRect({0, 0, 200, 40});
    b.Canvas().Font().SetHeight(-16);
    b.Canvas().Font().SetColor(gui::clBlack);
    TacCanvasHtml c(b.Canvas());
    TsHtml html;
    TRect r{0, 0, 200, 40};
    html.Init(c, text, -1, -1, r);
    TacLinks links;
    html.Render(links, false, r);
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) n += (b.Canvas().Pixels(x, y) & 0xFFFFFF) != gui::clWhite;
    return n;
  };
  // (The display's stand-in for Tahoma has no heavier face, so bold is checked by its
  // measure above, not by its ink.)
  const int plain = ink("Wawasan");
  EXPECT_GT(ink("<u>Wawasan</u>"), plain);
  EXPECT_GT(ink("<font size=+6>Wawasan</font>"), plain);
  // White text on white leaves no ink, which shows that the tag's colour overrides the black set
  // on the canvas font.
  EXPECT_EQ(ink("<font color=white>Wawasan</font>"), 0);
}

TEST(HtmlLabel, TheHotLinkIsUnderlined) {
  LinkForm f;
  auto ink = [&] {
    gui::TBitmap b(f.Label->Width(), f.Label->Height());
    b.Canvas().Brush().SetColor(gui::clWhite);
    b.Canvas().FillRect({0, 0, b.Width(), b.Height()});
    // A device context passed in WPARAM makes the label paint into the bitmap instead of the
    // window, with its corner at (0, 0). That is why the bitmap needs just the label's own size.
    f.Label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.Canvas().Handle()), 0);
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) n += (b.Canvas().Pixels(x, y) & 0xFFFFFF) != gui::clWhite;
    return n;
  };
  // The cold count must be taken before the hover, since both counts come from the same label and
  // differ by the underline alone.
  const int cold = ink();
  const gui::TPoint p = f.LinkPoint();
  Mouse(f.Form, WM_MOUSEMOVE, p.X, p.Y);
  ASSERT_EQ(f.Label->HotLink(), 0);
  EXPECT_GT(ink(), cold);
}

// A label reading right to left lays its HTML out from the right edge, as its plain caption
// would be; where the system reads only left to right the setting changes nothing.
TEST(HtmlLabel, ReadsInTheLabelsOrder) {
  // SysLocale is global and the cases overwrite it, so it is put back at the end for the tests
  // that follow. The loop uses EXPECT, not ASSERT, so a failed case does not skip the restoring
  // line.
  const bool middleEast = gui::SysLocale.MiddleEast;
  struct TCase {
    bool MiddleEast;
    gui::TBiDiMode Mode;
    bool InkOnTheRight;
  } cases[] = {
      {true, gui::TBiDiMode::bdLeftToRight, false},
      {true, gui::TBiDiMode::bdRightToLeft, true},
      {false, gui::TBiDiMode::bdRightToLeft, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.MiddleEast) + " " + std::to_string(int(c.Mode)));
    gui::SysLocale.MiddleEast = c.MiddleEast;
    LinkForm f(false);
    f.Label->SetAutoSize(false);
    // The label is made far wider than its text, so that text laid out from either edge stays
    // within one half. With 300 pixels, columns 0 to 149 count as left and the rest as right.
    f.Label->SetBounds(20, 30, 300, 30);
    f.Label->SetCaption("<b>Ibadah</b> pagi");
    f.Label->SetBiDiMode(c.Mode);
    gui::TBitmap b(f.Label->Width(), f.Label->Height());
    b.Canvas().Brush().SetColor(gui::clWhite);
    b.Canvas().FillRect({0, 0, b.Width(), b.Height()});
    f.Label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.Canvas().Handle()), 0);
    int left = 0, right = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if ((b.Canvas().Pixels(x, y) & 0xFFFFFF) != gui::clWhite) ++(x < b.Width() / 2 ? left : right);
    EXPECT_GT(left + right, 0);
    // Right-to-left layout demands ink on the right and none on the left, so text that straddles
    // the middle does not pass for it. The check before this one rules out an empty picture, which
    // would satisfy the cases expecting false.
    EXPECT_EQ(right > 0 && left == 0, c.InkOnTheRight) << left << " " << right;
  }
  gui::SysLocale.MiddleEast = middleEast;
}

// ---------------------------------------------------------------- with the test skin loaded

namespace {

// A panel skinned the way a control hook does it: its own skin state answers the commands.
class TSkinnedPanel : public gui::TPanel {
 public:
  TSkinnedPanel(rtl::TComponent* owner, const std::string& section) : gui::TPanel(owner) {
    Data = std::make_unique<TsCommonData>(this, true);
    Data->SetSkinSection(section);
  }
  // The skin state was built around this panel, so it is released while the panel is still whole,
  // before the base destructor starts.
  ~TSkinnedPanel() override { Data.reset(); }
  void WndProc(gui::TMessage& m) override {
    // Skin commands and all other messages go to different handlers, both working on the same skin
    // state. A true result means the message is finished; otherwise the panel handles it as usual.
    if (m.Msg == SM_ALPHACMD ? ProcessSkinCommand(m, Data.get()) : ProcessSkinDataMessage(m, Data.get())) return;
    gui::TPanel::WndProc(m);
  }
  std::unique_ptr<TsCommonData> Data;
};

// Loads the test skin and builds a form with a white panel and one label without a section. The
// labels and skinned panels use the manager, so TearDown frees the form first and the manager
// after it.
class SkinnedLabel : public guitest::WithRecordedDialogs {
 protected:
  void SetUp() override {
    WithRecordedDialogs::SetUp();
    manager = std::make_unique<TsSkinManager>(nullptr);
    // Wine maps drive Z: to the root of the Unix file system, so the prefix turns the Unix path of
    // the test skin into one that Windows calls accept.
    manager->SetSkinDirectory(std::string("Z:") + KORVAN_TEST_SKIN);
    manager->SetSkinName("Korvan Test");
    ASSERT_TRUE(manager->IsSkinLoaded());
    form = std::make_unique<gui::TForm>(nullptr);
    form->SetBounds(0, 0, 320, 200);
    panel = new gui::TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 300, 180);
    panel->SetColor(gui::clWhite);
    label = OnParent(panel, "");
  }
  void TearDown() override {
    form.reset();
    manager.reset();
    WithRecordedDialogs::TearDown();
  }
  TsLabel* OnParent(gui::TWinControl* parent, const std::string& section) {
    auto* l = new TsLabel(form.get());
    l->SetParent(parent);
    l->SetAutoSize(false);
    l->SetBounds(10, 10, 80, 24);
    // The caption stays empty so that the pixels read by the tests come from the background or the
    // section, not from a letter.
    l->SetCaption("");
    l->SetSkinSection(section);
    return l;
  }
  // The label painted on a white bitmap of its size.
  gui::TColor PixelOfPaint(int x, int y) {
    // The bitmap starts white, so a pixel that is still white afterwards was not painted by the
    // label, whatever colour the parent has.
    gui::TBitmap b(label->Width(), label->Height());
    b.Canvas().Brush().SetColor(gui::clWhite);
    b.Canvas().FillRect({0, 0, b.Width(), b.Height()});
    label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.Canvas().Handle()), 0);
    return b.Canvas().Pixels(x, y) & 0xFFFFFF;
  }
  LRESULT Command(WORD command, LPARAM l = 0) { return label->Perform(SM_ALPHACMD, MakeSkinCommand(command), l); }
  std::unique_ptr<TsSkinManager> manager;
  std::unique_ptr<gui::TForm> form;
  gui::TPanel* panel = nullptr;
  TsLabel* label = nullptr;
};

// Compares each channel with a tolerance of 2, because blending rounds. Half of 255 may come out
// as 0x7F or 0x80, and both pass for an expected 0x80.
bool Near(gui::TColor c, int r, int g, int b) {
  return std::abs(int(c & 0xFF) - r) <= 2 && std::abs(int((c >> 8) & 0xFF) - g) <= 2 &&
         std::abs(int((c >> 16) & 0xFF) - b) <= 2;
}

}  // namespace

TEST_F(SkinnedLabel, ItsSectionIsPaintedOverWhatItsParentShows) {
  EXPECT_EQ(PixelOfPaint(3, 3), gui::clWhite) << "no section, nothing behind the text";
  label->SetSkinSection("SELECTION");  // opaque, colour 0xC56A31
  EXPECT_EQ(PixelOfPaint(3, 3), 0xC56A31u);
  EXPECT_EQ(PixelOfPaint(76, 20), 0xC56A31u);
  // Half see-through black over the parent's colour: half of it shows.
  panel->SetColor(0x0000FF);
  label->SetSkinSection("HALFCLEAR");
  EXPECT_TRUE(Near(PixelOfPaint(3, 3), 0x80, 0, 0)) << std::hex << PixelOfPaint(3, 3);
  label->SetSkinSection("NO SUCH SECTION");
  // The panel is red by now, so white here means that the label painted nothing at all: an unknown
  // section counts as no section.
  EXPECT_EQ(PixelOfPaint(3, 3), gui::clWhite);
}

// A parent whose picture is still to come tells no colour with its answer: the label's
// see-through section lies over the parent's own colour, not over black.
TEST_F(SkinnedLabel, AParentWhosePictureIsNotReadyLendsItsColour) {
  class TNotReadyPanel : public gui::TPanel {
   public:
    using gui::TPanel::TPanel;
    void WndProc(gui::TMessage& m) override {
      // Answers the background question by setting Kind and nothing else, and returns before the
      // base class can add to it. A label that took the record's colour at face value would use
      // one that was never given.
      if (m.Msg == SM_ALPHACMD && m.WParam == kBackgroundCommand && m.LParam) {
        reinterpret_cast<TacBackgroundQuery*>(m.LParam)->Kind = bkNotReady;
        return;
      }
      gui::TPanel::WndProc(m);
    }
  };
  auto* waiting = new TNotReadyPanel(form.get());
  waiting->SetParent(form.get());
  waiting->SetBounds(0, 0, 300, 180);
  waiting->SetColor(0x0000FF);
  label->SetParent(waiting);
  label->SetSkinSection("HALFCLEAR");  // half see-through black
  EXPECT_TRUE(Near(PixelOfPaint(3, 3), 0x80, 0, 0)) << std::hex << PixelOfPaint(3, 3);
}

TEST_F(SkinnedLabel, TheTextColourFollowsTheSkinsRulesForItsPlace) {
  EXPECT_EQ(label->GetTextColor(), gui::TColor(manager->Palette()[kPaletteLabelText])) << "no section";
  label->SetSkinSection("SELECTION");
  EXPECT_EQ(label->GetTextColor(), 0xFFFFFFu) << "its own opaque section's font colour";
  // A see-through section asks what lies below: an unskinned parent leaves it its own
  // font colour,
  panel->Font().SetColor(0x123456);
  // Parent font, label font and section font all have different colours, so the result tells which
  // one was used. The expected 255 is neither the panel's 0x123456 nor the label's 0x000080; it
  // comes from the section.
  label->Font().SetColor(0x000080);
  label->SetSkinSection("HALFCLEAR");
  EXPECT_EQ(label->GetTextColor(), 255u);
  // a skinned parent gives its section's.
  auto* skinned = new TSkinnedPanel(form.get(), "SELECTION");
  skinned->SetParent(panel);
  skinned->SetBounds(100, 40, 150, 100);
  // The panel is created in code, so its window and its skin state are completed by hand, in this
  // order, before a label asks it for a colour.
  skinned->HandleNeeded();
  skinned->Data->Loaded(false);
  TsLabel* over = OnParent(skinned, "HALFCLEAR");
  EXPECT_EQ(over->GetTextColor(), 0xFFFFFFu);

  label->SetUseSkinColor(false);
  EXPECT_EQ(label->GetTextColor(), 0x000080u);
  label->SetEnabled(false);
  // The second colour is the white that SetUp gave the panel, so the disabled text fades towards
  // what lies behind it.
  EXPECT_EQ(label->GetTextColor(), gui::TColor(MixColors(0x000080, 0xFFFFFF, 100))) << "mixed into the parent";
}

TEST_F(SkinnedLabel, SkinCommandAnswers) {
  // The opaque section below is asked of the parent, for records of our own senders only.
  auto* skinned = new TSkinnedPanel(form.get(), "SELECTION");
  skinned->SetParent(panel);
  skinned->SetBounds(0, 0, 150, 100);
  skinned->HandleNeeded();
  skinned->Data->Loaded(false);
  TsLabel* over = OnParent(skinned, "HALFCLEAR");
  TacOpaqueSectionQuery q;
  q.Rect = over->BoundsRect();
  q.SkinManager = manager.get();
  EXPECT_EQ(over->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETOPAQUESECTION), reinterpret_cast<LPARAM>(&q)), 0);
  EXPECT_EQ(q.SkinIndex, -1) << "a record nobody holds is not touched";
  {
    // The record is announced for the length of this block alone. The identical message sent
    // before it left SkinIndex at -1, so the difference comes from the holder and not from the
    // query.
    TacCommandRecord hold(&q);
    over->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETOPAQUESECTION), reinterpret_cast<LPARAM>(&q));
  }
  EXPECT_EQ(q.SkinIndex, manager->GetSkinIndex("SELECTION"));

  // Removing the skin gives back the parent's font the main font replaced.
  ASSERT_TRUE(label->ParentFont());
  Command(AC_REFRESH);
  label->SetParentFont(false);
  label->Font().SetName("Courier New");
  {
    // Another manager's removal is not the label's: it keeps the font it has.
    TsSkinManager other(nullptr);
    // LPARAM names the manager whose skin goes away. The label compares it with its own before
    // giving up its font, and the same command with the right manager does take effect further
    // down.
    Command(AC_REMOVESKIN, reinterpret_cast<LPARAM>(&other));
    EXPECT_FALSE(label->ParentFont());
    EXPECT_EQ(label->Font().Name(), "Courier New");
  }
  Command(AC_REMOVESKIN, reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_TRUE(label->ParentFont());
  EXPECT_EQ(label->Font().Name(), panel->Font().Name());

  // The main font reaches a label that still shows the default one.
  label->SetParentFont(false);
  label->Font().SetName(manager->GetDefaultFontName());
  manager->SetMainFont("Courier New", false);
  Command(AC_FONTSCHANGED);
  EXPECT_EQ(label->Font().Name(), "Courier New");
  // and one that has just been loaded.
  TsLabel* loaded = OnParent(panel, "");
  loaded->SetParentFont(false);
  loaded->Font().SetName(manager->GetDefaultFontName());
  loaded->Loaded();
  EXPECT_EQ(loaded->Font().Name(), "Courier New");

  EXPECT_EQ(Command(AC_OPAQUEPAINTING), 1) << "painted over while a skin is loaded";
  label->ControlStyle |= gui::csOpaque;
  // The rest needs a state with no skin loaded, so the fixture's form and manager go early, form
  // first. The label pointers of this test are dead from here on, and TearDown then finds both
  // holders empty.
  form.reset();
  manager.reset();
  gui::TForm plain(nullptr);
  auto* l = new TsLabel(&plain);
  l->SetParent(&plain);
  EXPECT_EQ(l->Perform(SM_ALPHACMD, MakeSkinCommand(AC_OPAQUEPAINTING), 0), 1);
  l->ControlStyle |= gui::csOpaque;
  // It takes both conditions to get 0: the same label without csOpaque still answered 1 a moment
  // ago, though no skin was loaded then either.
  EXPECT_EQ(l->Perform(SM_ALPHACMD, MakeSkinCommand(AC_OPAQUEPAINTING), 0), 0) << "an opaque label without a skin";
}

TEST(EditLabel, ItsEditForgetsItWhenItGoes) {
  gui::TForm form(nullptr);
  // The reference lives on the stack and is destroyed before the form, while the label keeps a
  // pointer to it. Deleting the label explicitly lets it clear both fields while the record still
  // exists.
  TacBoundLabelRef bound;
  auto* l = new TsEditLabel(&form);
  l->SetParent(&form);
  l->SetCaption("Nama <b>jemaat</b>");
  EXPECT_EQ(l->PlainCaption(), "Nama jemaat");
  bound.Label = bound.CaptionLabel = l;
  l->BoundLabel = &bound;
  delete l;
  EXPECT_EQ(bound.Label, nullptr);
  EXPECT_EQ(bound.CaptionLabel, nullptr);
  // The deleted label must also have left its parent's list of controls, or the form would free it
  // a second time.
  EXPECT_EQ(form.ControlCount(), 0);
}
