// Hint bubbles of the hint controller under Wine: the default template's bubble at its point
// and flipped at the screen's edges, a single-picture template on the left, the fade handed
// to the layered window step by step, and the hiding once the mouse leaves the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "gui/ExtCtrls.h"
#include "skin/startup/acStartup.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acHintWindow.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/skin/graphics/HintTestSupport.h"

using namespace skin;

namespace {

using hinttest::PanelForm;
using hinttest::Shown;

// What a person would see, the premultiplied picture laid on white, saved as a bitmap file.
void SaveAsSeenOnWhite(gui::TBitmap& img, const char* file) {
  const TBitmap32 px = Pixels32(img);
  gui::TBitmap view(img.Width(), img.Height());
  TBitmap32 v = Pixels32(view);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      const TPixel p = px.At(x, y);
      const uint32_t a = ChA(p);
      v.At(x, y) = MakePixel(ChB(p) + (255 - a), ChG(p) + (255 - a), ChR(p) + (255 - a), 255);
    }
  view.SaveToFile(file);
}

class HintBubble : public hinttest::ShownPictures {
 protected:
  static TRect Screen() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
  // The default template's shadow: left 6, top 5, right 7, bottom 8.
  static TRect Body(const TRect& r) { return {r.Left + 6, r.Top + 5, r.Right - 7, r.Bottom - 8}; }
};

}  // namespace

TEST_F(HintBubble, DefaultTemplatePointsWithItsBodysCorner) {
  TacHintController c(nullptr);
  c.ShowHintAt({300, 200}, "Data jemaat tersimpan", 5000);
  ASSERT_NE(c.HintWindow(), nullptr);
  ASSERT_NE(c.BackWindow(), nullptr);
  EXPECT_EQ(c.HintWindow()->Position, 0);
  EXPECT_EQ(Body(c.HintRect).Left, 300);
  EXPECT_EQ(Body(c.HintRect).Top, 200);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Alpha, 255);
  EXPECT_EQ(shown_[0].Pos, (gui::TPoint{c.HintRect.Left, c.HintRect.Top}));
  EXPECT_EQ(shown_[0].Width, c.HintRect.Width());

  // The picture: the pale yellow body is opaque, the shadow's outer corner transparent.
  gui::TBitmap& img = *c.HintWindow()->AlphaImage();
  const TBitmap32 px = Pixels32(img);
  EXPECT_EQ(ChA(px.At(img.Width() - 20, 9)), 255);
  EXPECT_LT(ChA(px.At(0, 0)), 40);
  SaveAsSeenOnWhite(img, "hint_bubble.bmp");
  c.HideHint();
  EXPECT_EQ(c.BackWindow(), nullptr);
}

TEST_F(HintBubble, StaysOnTheScreenAtItsEdges) {
  TacHintController c(nullptr);
  const TRect s = Screen();
  c.ShowHintAt({s.Right - 5, s.Bottom - 5}, "Jadwal ibadah minggu ini", 5000);
  // The single picture is shifted by the overflow and counts as left of and above the point.
  EXPECT_EQ(c.HintWindow()->Position, 3);
  const TRect body = Body(c.HintRect);
  EXPECT_LE(body.Right, s.Right);
  EXPECT_LE(body.Bottom, s.Bottom);
  EXPECT_GE(body.Left, s.Left);

  c.ShowHintAt({2, 3}, "Jadwal", 5000);
  EXPECT_EQ(c.HintWindow()->Position, 0);
  EXPECT_EQ(Body(c.HintRect).Left, 2);
}

TEST_F(HintBubble, SinglePictureTemplateOnTheLeft) {
  TacHintController c(nullptr);
  TacHintTemplate* t = c.Templates.Add();
  t->ImageDefault.Assign(&DefaultHintTemplate()->ImageDefault);
  c.TemplateIndex = 0;
  c.PreferredPosition = 2;
  c.ShowHintAt({400, 300}, "Kiri", 5000);
  EXPECT_EQ(CurrentHintTemplate(), t);
  EXPECT_EQ(CurrentHintImage(), &t->ImageDefault);
  EXPECT_EQ(c.HintWindow()->Position, 2);
  EXPECT_EQ(Body(c.HintRect).Right, 400);
  EXPECT_EQ(Body(c.HintRect).Top, 300);
}

TEST_F(HintBubble, FadesInTwentyStepsOnTheLayeredWindow) {
  TacHintController c(nullptr);
  c.Animated = true;
  c.ShowHintAt({300, 200}, "Memudar", 5000);
  ASSERT_TRUE(Until([&] { return !shown_.empty() && shown_.back().Alpha == 255 && shown_.size() > 20; }));
  std::vector<int> alphas;
  for (const Shown& s : shown_) alphas.push_back(s.Alpha);
  ASSERT_EQ(alphas.size(), 21u);
  EXPECT_EQ(alphas[0], 13);
  EXPECT_EQ(alphas[19], 255);
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  for (const Shown& s : shown_) EXPECT_EQ(s.Pos, (gui::TPoint{c.HintRect.Left, c.HintRect.Top}));

  // While bubbles fade the next hint comes quickly; the pause comes back after the last.
  const int pause = gui::Application->HintPause;
  EXPECT_EQ(pause, 100);
  c.HideHint();
  EXPECT_TRUE(Until([&] { return gui::Application->HintPause != 100; }));
  EXPECT_EQ(gui::Application->HintPause, 500);
}

TEST_F(HintBubble, HidesOnceTheMouseLeavesItsControl) {
  PanelForm pf;
  gui::TPanel* panel = pf.Panel;
  POINT inside{30, 30};
  ClientToScreen(panel->Handle(), &inside);
  SetCursorPos(inside.x, inside.y);

  TacHintController c(nullptr);
  bool hidden = false;
  c.OnHideHint = [&](rtl::TObject*) { hidden = true; };
  c.ShowHintAt({inside.x, inside.y + 20}, "Panel", 0);
  EXPECT_EQ(c.LastControl(), panel);
  // Kept while the mouse stays.
  Until([] { return false; });
  EXPECT_NE(c.BackWindow(), nullptr);
  EXPECT_FALSE(hidden);

  SetCursorPos(5, 5);
  EXPECT_TRUE(Until([&] { return c.BackWindow() == nullptr; }));
  EXPECT_TRUE(hidden);
  EXPECT_EQ(c.LastControl(), nullptr);
}

TEST_F(HintBubble, PointsAtItsControlsEdge) {
  PanelForm pf;
  gui::TPanel* panel = pf.Panel;
  RECT pr;
  GetWindowRect(panel->Handle(), &pr);

  TacHintController c(nullptr);
  c.PositionControl = panel;
  c.PlaceAtControl = true;
  c.ShowHintAt({1, 1}, "Di bawah panel", 5000);
  // Below the middle of the panel's bottom edge, moved by the picture's shadow.
  EXPECT_EQ(Body(c.HintRect).Left, (pr.left + pr.right) / 2 + 6);
  EXPECT_EQ(Body(c.HintRect).Top, pr.bottom + 5);
  EXPECT_EQ(c.LastControl(), panel);
}

TEST_F(HintBubble, HtmlTextIsMeasuredWithoutItsTags) {
  TacHintController plain(nullptr), html(nullptr);
  html.HTMLMode = true;
  const std::string text = "<b>Simpan</b> data <font color=red>jemaat</font>";
  plain.ShowHintAt({200, 200}, text, 5000);
  html.ShowHintAt({200, 200}, text, 5000);
  EXPECT_LT(html.HintRect.Width(), plain.HintRect.Width());
  EXPECT_EQ(html.HintRect.Height(), plain.HintRect.Height());
  // Red text inside the bubble's picture.
  const TBitmap32 px = Pixels32(*html.HintWindow()->AlphaImage());
  int red = 0;
  for (int y = 0; y < px.Height(); ++y)
    for (int x = 0; x < px.Width(); ++x) {
      const TPixel p = px.At(x, y);
      red += ChR(p) > 0xC0 && ChG(p) < 0x60 && ChB(p) < 0x60;
    }
  EXPECT_GT(red, 5);
}

TEST_F(HintBubble, AnActiveControllerServesTheApplicationsHintWindows) {
  {
    TacHintController c(nullptr);
    EXPECT_STREQ(gui::Application->HintWindowClass.ClassName, "THintWindow");
    c.SetActive(true);
    EXPECT_STREQ(gui::Application->HintWindowClass.ClassName, "TacPngHintWindow");

    gui::THintWindow* w = gui::Application->HintWindowClass.Create(gui::Application);
    c.HintPos = {250, 250};
    const gui::TRect r = w->CalcHintRect(400, "Dari aplikasi", nullptr);
    w->ActivateHint(r, "Dari aplikasi");
    ASSERT_EQ(shown_.size(), 1u);
    ASSERT_NE(c.BackWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(c.BackWindow()->Handle()));
    EXPECT_EQ(Body(c.HintRect).Left, 250);
    // The application letting its window go takes the bubble away.
    delete w;
    EXPECT_FALSE(IsWindowVisible(c.BackWindow()->Handle()));
  }
  EXPECT_STREQ(gui::Application->HintWindowClass.ClassName, "THintWindow");
  EXPECT_EQ(HintController(), nullptr);
}

// The application's own hint window, shown over a control, keeps its bubble while the mouse
// stays (also past the pause an earlier bubble's hiding started), and its bubble goes when
// the mouse leaves the control, when the window is hidden or when it lets its handle go.
TEST_F(HintBubble, TheApplicationsBubbleGoesWithItsControlOrItsWindow) {
  PanelForm pf;
  POINT inside{30, 30};
  ClientToScreen(pf.Panel->Handle(), &inside);
  struct Way {
    const char* Name;
    std::function<void(gui::THintWindow&)> Away;  // takes the bubble away; none: the mouse leaves
  };
  const Way ways[] = {
      {"the mouse leaves its control", nullptr},
      {"its window is hidden", [](gui::THintWindow& w) { ShowWindow(w.Handle(), SW_HIDE); }},
      {"its window lets its handle go", [](gui::THintWindow& w) { w.ReleaseHandle(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    SetCursorPos(inside.x, inside.y);
    TacHintController c(nullptr);
    c.SetActive(true);
    int hidden = 0;
    c.OnHideHint = [&](rtl::TObject*) { ++hidden; };
    // An earlier bubble of the controller's own, gone: its pause is running.
    c.ShowHintAt({inside.x, inside.y + 20}, "Sebelumnya", 5000);
    c.HideHint();
    hidden = 0;

    std::unique_ptr<gui::THintWindow> w(gui::Application->HintWindowClass.Create(gui::Application));
    c.HintPos = {inside.x, inside.y + 20};
    const gui::TRect r = w->CalcHintRect(400, "Dari aplikasi", nullptr);
    w->ActivateHint(r, "Dari aplikasi");
    EXPECT_EQ(c.LastControl(), pf.Panel);
    ASSERT_NE(c.BackWindow(), nullptr);
    HWND back = c.BackWindow()->Handle();
    // Past the earlier bubble's pause, with the mouse still over the panel.
    Until([] { return false; });
    ASSERT_TRUE(IsWindow(back));
    EXPECT_TRUE(IsWindowVisible(back));
    EXPECT_EQ(hidden, 0);

    if (way.Away) way.Away(*w);
    else SetCursorPos(5, 5);
    EXPECT_TRUE(Until([&] { return !IsWindow(back) || !IsWindowVisible(back); }));
    EXPECT_EQ(hidden, 1);
    if (!way.Away) {
      EXPECT_FALSE(IsWindowVisible(w->Handle())) << "the application's window goes with its bubble";
      // The application ending its hint later is no second end of the bubble.
      w->ReleaseHandle();
      EXPECT_EQ(hidden, 1);
    }
    // Once the pause is over its windows go too.
    EXPECT_TRUE(Until([&] { return c.BackWindow() == nullptr; }));
  }
}

// The bubble is the layered back window's picture: the hint window itself, kept out of sight,
// paints nothing, whatever its text.
TEST_F(HintBubble, TheHintWindowItselfPaintsNothing) {
  TacHintController c(nullptr);
  c.ShowHintAt({300, 200}, "Data jemaat tersimpan", 5000);
  ASSERT_NE(c.HintWindow(), nullptr);
  c.HintWindow()->SetText("Data jemaat tersimpan");
  gui::TBitmap b(200, 40);
  b.Canvas().Brush().SetColor(gui::clWhite);
  b.Canvas().FillRect({0, 0, 200, 40});
  c.HintWindow()->Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.Canvas().Handle()), 0);
  int inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) inked += b.Canvas().Pixels(x, y) != gui::clWhite;
  EXPECT_EQ(inked, 0);
  c.HideHint();
  // One the program made while no controller serves is an ordinary hint window: it writes
  // its text itself.
  TacPngHintWindow own(nullptr);
  own.SetText("Data jemaat tersimpan");
  own.SetBounds(0, 0, 200, 40);
  b.Canvas().FillRect({0, 0, 200, 40});
  own.Perform(WM_PAINT, reinterpret_cast<WPARAM>(b.Canvas().Handle()), 0);
  inked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) inked += b.Canvas().Pixels(x, y) != gui::clWhite;
  EXPECT_GT(inked, 0) << "its text";
}

TEST_F(HintBubble, ANewBubbleSlidesFromTheLastOne) {
  TacHintController c(nullptr);
  c.Animated = true;
  c.ShowHintAt({200, 200}, "Pertama", 5000);
  ASSERT_TRUE(Until([&] { return shown_.size() == 21; }));
  const TRect first = c.HintRect;
  HWND firstWindow = c.BackWindow()->Handle();
  shown_.clear();

  c.ShowHintAt({500, 300}, "Kedua", 5000);
  EXPECT_EQ(c.BackWindow()->Handle(), firstWindow) << "the last bubble's window stays for the slide";
  ASSERT_TRUE(Until([&] { return !shown_.empty() && shown_.back().Alpha == 255 && shown_.back().Pos.X == c.HintRect.Left; }));
  // Step one: the old picture on the old window, the new one on a second window, both a
  // fifth of the way along.
  ASSERT_GE(shown_.size(), 2u);
  const gui::TPoint step{first.Left + (c.HintRect.Left - first.Left) / 5, first.Top + (c.HintRect.Top - first.Top) / 5};
  EXPECT_EQ(shown_[0].Window, firstWindow);
  EXPECT_EQ(shown_[0].Pos, step);
  EXPECT_EQ(shown_[0].Alpha, 255 - 13);
  EXPECT_NE(shown_[1].Window, firstWindow);
  EXPECT_EQ(shown_[1].Pos, step);
  EXPECT_EQ(shown_[1].Alpha, 13);
  // At the end the second window is the bubble's, at its place.
  EXPECT_EQ(c.BackWindow()->Handle(), shown_[1].Window);
  EXPECT_FALSE(IsWindow(firstWindow));
  EXPECT_EQ(shown_.back().Window, shown_[1].Window);
}

TEST_F(HintBubble, EventsChangeTheTextTheSizeOrRefuse) {
  TacHintController c(nullptr);
  c.OnShowHint = [](std::string& text, bool& canShow, gui::TWinControl*&, TacHintInfo& info) {
    if (text == "tolak") canShow = false;
    text = "Ganti: " + text;
    info.HintPos.X += 10;
  };
  c.ShowHintAt({300, 200}, "asli", 5000);
  ASSERT_NE(c.HintWindow(), nullptr);
  EXPECT_EQ(c.HintWindow()->HintText(), "Ganti: asli");
  EXPECT_EQ(Body(c.HintRect).Left, 310);

  c.ShowHintAt({300, 200}, "tolak", 5000);
  EXPECT_EQ(c.BackWindow(), nullptr);

  TacHintController sized(nullptr);
  sized.OnGetSize = [](const std::string&, const TacHintInfo&, int& w, int& h) {
    w = 200;
    h = 50;
  };
  sized.ShowHintAt({300, 200}, "ukuran", 5000);
  // The size plus the default template's margins (11 + 16 across, 8 + 15 down).
  EXPECT_EQ(sized.HintRect.Width(), 227);
  EXPECT_EQ(sized.HintRect.Height(), 73);
}

// ---------------------------------------------------------------- bubbles from the skin

namespace {

using SkinnedBubble = hinttest::WithTestSkin<HintBubble>;

int DarkPixels(const TBitmap32& px, const TRect& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const TPixel p = px.At(x, y);
      n += ChA(p) == 255 && ChR(p) < 0x60 && ChG(p) < 0x60 && ChB(p) < 0x60;
    }
  return n;
}

}  // namespace

// A template whose corner pictures keep other margins than its default one: a bubble that
// flips at the screen's bottom is measured for the picture it shows, shown in the placement
// it was measured for, and its text is there, inside that picture's margins.
TEST_F(HintBubble, AFlippedBubbleIsMeasuredForThePictureItShows) {
  struct Case {
    const char* what;
    bool wideCorners;  // else the default picture has the wide margins
    int aboveBottom;   // the point's distance from the screen's bottom
  };
  // The second point leaves room below it for the narrow picture's bubble, not for the wide one's.
  const Case cases[] = {{"corner pictures with wider margins", true, 4},
                        {"a default picture with wider margins", false, 40}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TacHintController c(nullptr);
    TacHintTemplate* t = c.Templates.Add();
    for (TacHintImage* image : {&t->ImageDefault, &t->Img_LeftBottom, &t->Img_RightTop, &t->Img_RightBottom})
      image->Assign(&DefaultHintTemplate()->ImageDefault);
    if (k.wideCorners)
      for (TacHintImage* image : {&t->Img_LeftBottom, &t->Img_RightTop, &t->Img_RightBottom})
        image->ClientMargins.SetAll(30, 30, 30, 30);
    else
      t->ImageDefault.ClientMargins.SetAll(30, 30, 30, 30);
    c.TemplateIndex = 0;
    SelectHintImage(&c);
    ASSERT_FALSE(IsSingleImageTemplate(*t));
    const TRect s = Screen();
    c.ShowHintAt({s.Right / 2, s.Bottom - k.aboveBottom}, "Jadwal ibadah", 5000);
    ASSERT_NE(c.HintWindow(), nullptr);
    EXPECT_EQ(c.HintWindow()->Position, 1) << "flipped above the point";
    EXPECT_EQ(CurrentHintImage(), &t->Img_LeftBottom);
    gui::TBitmap& img = *c.HintWindow()->AlphaImage();
    SaveAsSeenOnWhite(img, k.wideCorners ? "hint_bubble_flipped.bmp" : "hint_bubble_flipped_narrow.bmp");
    const TacBordersSizes& shadow = t->Img_LeftBottom.ShadowSizes;
    const TacBordersSizes& margins = t->Img_LeftBottom.ClientMargins;
    if (k.wideCorners)
      EXPECT_GT(img.Height() - shadow.Top() - shadow.Bottom(), 60) << "room for the picture's margins and the text";
    const TBitmap32 px = Pixels32(img);
    EXPECT_GT(DarkPixels(px, {margins.Left(), margins.Top(), img.Width() - margins.Right(),
                              img.Height() - margins.Bottom()}),
              20)
        << "the text shows";
    c.HideHint();
  }
}

TEST_F(SkinnedBubble, TheSectionWithItsTextShapedByItsBorder) {
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "HINT";
  c.ShowHintAt({300, 200}, "Data jemaat tersimpan", 5000);
  ASSERT_NE(c.HintWindow(), nullptr);
  EXPECT_EQ(c.HintWindow()->SkinIndex, manager->GetSkinIndex("HINT"));
  EXPECT_FALSE(c.SectionHasOuterEffects);
  // An opaque section: no see-through edge, so the bubble's corner is at the point.
  EXPECT_EQ(c.HintRect.Left, 300);
  EXPECT_EQ(c.HintRect.Top, 200);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Alpha, 255);

  gui::TBitmap& img = *c.HintWindow()->AlphaImage();
  const TBitmap32 px = Pixels32(img);
  // The body is the section's pale yellow.
  const TPixel body = px.At(img.Width() - 8, img.Height() / 2);
  EXPECT_EQ(ChA(body), 255);
  EXPECT_EQ(body & 0xFFFFFF, SwapRB(13434879u) & 0xFFFFFF);
  // The text in the section's black, inside the border and the content margin.
  EXPECT_GT(DarkPixels(px, {10, 10, img.Width() - 10, img.Height() - 10}), 20);
  EXPECT_EQ(DarkPixels(px, {0, 0, img.Width(), 6}), 0);

  SaveAsSeenOnWhite(img, "hint_skinned.bmp");

  // A border with see-through corners: cleared whole in the picture (a pixel of alpha 0
  // keeps no colour, which the layered window would add) and left out of the window.
  c.SkinSection = "BUTTON";
  c.ShowHintAt({300, 200}, "Data jemaat tersimpan", 5000);
  const TBitmap32 b = Pixels32(*c.HintWindow()->AlphaImage());
  EXPECT_EQ(b.At(0, 0), 0u);
  EXPECT_EQ(b.At(1, 1), 0u);
  EXPECT_EQ(ChA(b.At(4, 4)), 255);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(c.HintWindow()->Handle(), rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 4, 4));
  DeleteObject(rgn);
  c.HideHint();
}

// Reading order: a template's text reads in its window's order, the skin's text in the
// application's. Read right to left, the closing mark of "Saldo: 1.500!" stands at the
// line's left end, so the picture differs from the one read left to right.
TEST_F(SkinnedBubble, TheTextReadsInItsOrder) {
  struct Case {
    const char* what;
    bool useSkin;
    bool windowRightToLeft, applicationRightToLeft;
    bool readsRightToLeft;
  };
  const Case cases[] = {
      {"a template's bubble in a right-to-left window", false, true, false, true},
      {"a template's bubble in a right-to-left application", false, false, true, false},
      {"a skinned bubble in a right-to-left application", true, false, true, true},
      {"a skinned bubble in a right-to-left window", true, true, false, false},
  };
  const bool middleEast = gui::SysLocale.MiddleEast;
  gui::SysLocale.MiddleEast = true;  // right-to-left reading takes effect only there
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TacHintController c(nullptr);
    c.UseSkin = k.useSkin;
    const auto picture = [&](bool rightToLeft) {
      c.ShowHintAt({300, 200}, "x", 5000);  // makes the window the next bubble shows in
      const gui::TBiDiMode order = rightToLeft ? gui::TBiDiMode::bdRightToLeft : gui::TBiDiMode::bdLeftToRight;
      c.HintWindow()->SetBiDiMode(k.windowRightToLeft ? order : gui::TBiDiMode::bdLeftToRight);
      gui::Application->BiDiMode = k.applicationRightToLeft ? order : gui::TBiDiMode::bdLeftToRight;
      c.ShowHintAt({300, 200}, "Saldo: 1.500!", 5000);
      gui::Application->BiDiMode = gui::TBiDiMode::bdLeftToRight;
      const TBitmap32 px = Pixels32(*c.HintWindow()->AlphaImage());
      std::vector<TPixel> pixels;
      for (int y = 0; y < px.Height(); ++y) pixels.insert(pixels.end(), px.Row(y), px.Row(y) + px.Width());
      return pixels;
    };
    const std::vector<TPixel> leftToRight = picture(false), rightToLeft = picture(true);
    ASSERT_EQ(leftToRight.size(), rightToLeft.size()) << "the same size either way";
    EXPECT_EQ(leftToRight != rightToLeft, k.readsRightToLeft);
    c.HideHint();
  }
  gui::SysLocale.MiddleEast = middleEast;
}

TEST_F(SkinnedBubble, ASeeThroughSectionFadesToItsTransparency) {
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "HALFCLEAR";  // transparency 50: 255 - 128 at the end
  c.Animated = true;
  c.ShowHintAt({300, 200}, "Jadwal", 5000);
  ASSERT_TRUE(Until([&] { return shown_.size() > 20; }));
  std::vector<int> alphas;
  for (const Shown& s : shown_) alphas.push_back(s.Alpha);
  EXPECT_EQ(alphas.back(), 127);
  EXPECT_EQ(alphas.front(), 6) << "a twentieth of the way";
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_GE(alphas.size(), 20u);
  c.HideHint();
}

TEST_F(SkinnedBubble, OuterEffectsWidenTheBubbleAndReachOverThePoint) {
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "PANEL";
  c.ShowHintAt({300, 200}, "Jadwal", 5000);
  const TRect plain = c.HintRect;
  c.SkinSection = "GLOWPANEL";  // the panel with outer offsets of 4 left and right
  c.ShowHintAt({300, 200}, "Jadwal", 5000);
  EXPECT_TRUE(c.SectionHasOuterEffects);
  const TacSkinData& d = *manager->GetSkinDataForPPI(96);
  const TsGeneralData& g = d.Sections[size_t(manager->GetSkinIndex("GLOWPANEL"))];
  ASSERT_GT(g.OuterOffsetL + g.OuterOffsetR, 0);
  // Each side: the border element's width, and the outer offset of a section that has them.
  const auto borders = [&](const TsGeneralData& sec, bool across) {
    int n = across ? sec.OuterOffsetL + sec.OuterOffsetR : sec.OuterOffsetT + sec.OuterOffsetB;
    if (sec.BorderIndex >= 0 && size_t(sec.BorderIndex) < d.Masks.size()) {
      const TsMaskData& m = d.Masks[size_t(sec.BorderIndex)];
      n += across ? m.BorderLeft + m.BorderRight : m.BorderTop + m.BorderBottom;
    }
    return n;
  };
  TsGeneralData p = d.Sections[size_t(manager->GetSkinIndex("PANEL"))];
  p.OuterOffsetL = p.OuterOffsetR = p.OuterOffsetT = p.OuterOffsetB = 0;  // no outer mode: not counted
  EXPECT_EQ(c.HintRect.Width() - borders(g, true), plain.Width() - borders(p, true));
  EXPECT_EQ(c.HintRect.Height() - borders(g, false), plain.Height() - borders(p, false));
  EXPECT_LT(c.HintRect.Left, 300) << "its see-through edge lies left of the point";
  c.HideHint();
  c.UseSkin = false;
  c.ShowHintAt({300, 200}, "Jadwal", 5000);
  EXPECT_EQ(c.HintWindow()->SkinIndex, -1) << "back to the template";
  c.HideHint();
}

// ---------------------------------------------------------------- fixed content and the width

namespace {

// A panel that says when it is freed.
class TContentPanel : public gui::TPanel {
 public:
  TContentPanel(bool& freed) : gui::TPanel(nullptr), freed_(freed) {}
  ~TContentPanel() override { freed_ = true; }

 private:
  bool& freed_;
};

bool IsRed(TPixel p) { return ChR(p) > 0xE0 && ChG(p) < 0x20 && ChB(p) < 0x20; }

}  // namespace

TEST_F(SkinnedBubble, FixedContentHasItsSizeAndItsPictureBesideTheText) {
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "HINT";  // border 6, margin 4: the content starts at 10
  gui::TBitmap picture(16, 16);
  TBitmap32 pp = Pixels32(picture);
  FillBitmapRect(pp, {0, 0, 16, 16}, 0x0000FF, 255);
  c.ContentWidth = 120;
  c.ContentHeight = 40;
  c.ContentText = "Foto";
  c.ContentPicture = &picture;
  struct Case {
    uint8_t position;
    gui::TPoint red, notRed;  // inside the picture, and where it would be at position 0
  } cases[] = {
      {0, {18, 30}, {60, 12}},
      {1, {10 + 52 + 8, 12}, {18, 30}},
      {2, {10 + 120 - 8, 30}, {18, 30}},
      {3, {10 + 52 + 8, 10 + 40 - 4}, {18, 30}},
  };
  for (const Case& k : cases) {
    c.PicturePosition = k.position;
    c.ShowHintAt({300, 200}, "ignored", 5000);
    EXPECT_EQ(c.HintRect.Width(), 140);
    EXPECT_EQ(c.HintRect.Height(), 60);
    const TBitmap32 px = Pixels32(*c.HintWindow()->AlphaImage());
    EXPECT_TRUE(IsRed(px.At(k.red.X, k.red.Y))) << int(k.position);
    EXPECT_FALSE(IsRed(px.At(k.notRed.X, k.notRed.Y))) << int(k.position);
    EXPECT_GT(DarkPixels(px, {10, 10, 130, 50}), 5) << "the content's text";
  }
  SaveAsSeenOnWhite(*c.HintWindow()->AlphaImage(), "hint_content.bmp");
  c.HideHint();
}

TEST_F(SkinnedBubble, TheContentsPainterAndAControlInTheBubble) {
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "HINT";
  gui::TRect given;
  c.OnPaintContent = [&](const std::string& text, gui::TControl*&, bool& doDefault, gui::TBitmap& b,
                         const gui::TRect& r) {
    EXPECT_EQ(text, "Data jemaat");
    given = r;
    TBitmap32 v = Pixels32(b);
    FillBitmapRect(v, r, 0xFF0000, 255);
    doDefault = false;
  };
  c.ShowHintAt({300, 200}, "Data jemaat", 5000);
  const TBitmap32 px = Pixels32(*c.HintWindow()->AlphaImage());
  EXPECT_EQ(given, (gui::TRect{10, 10, c.HintRect.Width() - 10, c.HintRect.Height() - 10}));
  EXPECT_EQ(px.At(12, 12) & 0xFFFFFF, 0xFFu) << "blue";
  EXPECT_EQ(DarkPixels(px, {0, 0, px.Width(), px.Height()}), 0) << "no text of its own";
  c.HideHint();

  // A control the show event gives is the content: its size, painted, freed with the bubble.
  c.OnPaintContent = nullptr;
  bool freed = false;
  c.OnShowHint = [&](std::string&, bool&, gui::TWinControl*& content, TacHintInfo&) {
    auto* p = new TContentPanel(freed);
    p->SetBounds(0, 0, 60, 30);
    p->SetColor(0x00FF00);
    content = p;
  };
  c.ShowHintAt({300, 200}, "Data jemaat", 5000);
  ASSERT_NE(c.ContentControl(), nullptr);
  const TacSkinData& data = *manager->SkinDataOfStep(0);
  EXPECT_EQ(uint32_t(c.ContentControl()->Font().Color()),
            data.Sections[size_t(manager->GetSkinIndex("HINT"))].StateParams[0].FontColor)
      << "the control writes in the section's text colour";
  EXPECT_EQ(c.HintRect.Width(), 80);
  EXPECT_EQ(c.HintRect.Height(), 50);
  const TBitmap32 withPanel = Pixels32(*c.HintWindow()->AlphaImage());
  EXPECT_EQ(withPanel.At(40, 25), MakePixel(0, 255, 0, 255));
  // What lies behind the control is the bubble's picture.
  TacBackgroundQuery q;
  QueryControlBackground(q, *c.HintWindow(), false);
  EXPECT_EQ(q.Kind, bkBitmap);
  ASSERT_NE(q.Bitmap, nullptr);
  EXPECT_EQ(q.Bitmap->Width(), c.HintRect.Width());
  EXPECT_EQ(c.HintWindow()->Perform(SM_ALPHACMD, MakeSkinCommand(AC_CTRLHANDLED), 0), 1);
  c.HideHint();
  EXPECT_TRUE(freed);
  EXPECT_EQ(c.ContentControl(), nullptr);

  // Built for 96 PPI, the control is shown at the density the skin paints with.
  manager->Options.SetScaleMode(TacScaleMode::sm150);
  c.ShowHintAt({300, 200}, "Data jemaat", 5000);
  ASSERT_NE(c.ContentControl(), nullptr);
  EXPECT_EQ(c.ContentControl()->Width(), 90);
  EXPECT_EQ(c.ContentControl()->Height(), 45);
  EXPECT_GE(c.HintRect.Width(), 90 + 20) << "the bubble holds the grown control";
  c.HideHint();
}

TEST_F(SkinnedBubble, TheWidthLimitAndTheHintFont) {
  TacHintController c(nullptr);
  c.UseSkin = true;
  c.SkinSection = "HINT";
  const std::string text = "Jadwal ibadah minggu ini di gedung gereja dan di sektor";
  c.ShowHintAt({300, 200}, text, 5000);
  const TRect wide = c.HintRect;
  c.MaxWidth = 100;  // at 96 pixels per inch, which the screen has
  c.ShowHintAt({300, 200}, text, 5000);
  EXPECT_LE(c.HintRect.Width(), 100 + 20);
  EXPECT_GT(c.HintRect.Height(), wide.Height()) << "wrapped";
  c.HideHint();

  // The hint font's height: the default or its own, scaled as the manager scales.
  gui::TFont f;
  f.SetHeight(-20);
  ScaleHintFont(f, true);
  EXPECT_EQ(f.Height(), manager->ScaleInt(-20));
  ScaleHintFont(f, false);
  EXPECT_EQ(f.Height(), manager->ScaleInt(-12));
}
