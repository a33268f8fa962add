// Forms and controls rescaled for another pixels per inch: by code (ChangeScale, ScaleBy)
// and by the system's announcement that the form now lies on a monitor of another density.
#include <gtest/gtest.h>
#include <windows.h>
#include <uxtheme.h>

#include <algorithm>

#include "gui/ComCtrls.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "tests/gui/GuiTestSupport.h"

using namespace gui;

namespace {

class TScaleProbe : public TForm {
 public:
  explicit TScaleProbe(TComponent* owner) : TForm(owner) {
    SetCaption("Skala");
    SetBounds(40, 50, 400, 300);
    SetClientSize(320, 200);
    Font().SetHeight(-11);
    Constraints.SetMinWidth(200);
    Constraints.SetMinHeight(120);
    Bar = new TPanel(this);
    Bar->SetParent(this);
    Bar->SetHeight(40);
    Bar->SetAlign(TAlign::alTop);
    Edit = new TEdit(this);
    Edit->SetParent(Bar);
    Edit->SetBounds(10, 8, 150, 21);
    Edit->Font().SetHeight(-14);  // a font of its own
    Button = new TButton(this);
    Button->SetParent(this);
    Button->SetBounds(12, 60, 80, 16);  // on the form's font
  }
  TPanel* Bar;
  TEdit* Edit;
  TButton* Button;
};

struct TExpected {
  int ClientWidth, ClientHeight, FormFont, EditFont, MinWidth, PanelHeight;
  TRect Edit, Button;
};

void ExpectScaled(TScaleProbe& f, const TExpected& e) {
  EXPECT_EQ(f.ClientWidth(), e.ClientWidth);
  EXPECT_EQ(f.ClientHeight(), e.ClientHeight);
  EXPECT_EQ(f.Font().Height(), e.FormFont);
  EXPECT_EQ(f.Button->Font().Height(), e.FormFont) << "a control on the form's font follows the form";
  EXPECT_EQ(f.Edit->Font().Height(), e.EditFont);
  EXPECT_EQ(f.Constraints.MinWidth(), e.MinWidth);
  EXPECT_EQ(f.Bar->Height(), e.PanelHeight);
  EXPECT_EQ(f.Bar->Width(), f.ClientWidth()) << "the top panel still spans the form";
  EXPECT_EQ(f.Edit->BoundsRect(), e.Edit);
  EXPECT_EQ(f.Button->BoundsRect(), e.Button);
}

TEST(Scaling, AFormRescalesItsClientSizeLimitsFontsAndChildrenAndStaysWhereItIs) {
  TScaleProbe f(nullptr);
  f.HandleNeeded();
  const TExpected at96{320, 200, -11, -14, 200, 40, Rect(10, 8, 160, 29), Rect(12, 60, 92, 76)};
  const TExpected at144{480, 300, -17, -21, 300, 60, Rect(15, 12, 240, 44), Rect(18, 90, 138, 114)};
  f.ChangeScale(144, 96);
  {
    SCOPED_TRACE("96 to 144");
    ExpectScaled(f, at144);
    EXPECT_EQ(f.PixelsPerInch(), 144);
    EXPECT_EQ(f.Left(), 40);
    EXPECT_EQ(f.Top(), 50);
    RECT cr;
    GetClientRect(f.Handle(), &cr);
    EXPECT_EQ(cr.right, 480) << "the window itself took the new size";
  }
  f.ChangeScale(96, 144);
  {
    SCOPED_TRACE("and back");
    ExpectScaled(f, at96);
    EXPECT_EQ(f.PixelsPerInch(), 96);
  }
  f.ChangeScale(96, 96);
  ExpectScaled(f, at96);
}

TEST(Scaling, AFormTheScreenHeldSmallerGetsItsSizeBackWhenScaledBack) {
  TScaleProbe f(nullptr);
  f.HandleNeeded();
  const int screenWidth = GetSystemMetrics(SM_CXMAXTRACK);
  f.SetClientSize(screenWidth * 2 / 3, 200);
  const int width = f.ClientWidth();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    f.ChangeScale(192, 96);
    EXPECT_LT(f.ClientWidth(), width * 2) << "the screen holds the form smaller";
    EXPECT_EQ(f.ClientHeight(), 400);
    f.ChangeScale(96, 192);
    EXPECT_EQ(f.ClientWidth(), width);
    EXPECT_EQ(f.ClientHeight(), 200);
  }
  // Fonts too come back to their height, not to one rounded on every step.
  f.Font().SetHeight(-11);
  for (auto [m, d] : {std::pair{120, 96}, {144, 120}, {192, 144}, {96, 192}}) f.ChangeScale(m, d);
  EXPECT_EQ(f.Font().Height(), -11);
  EXPECT_EQ(f.Button->Font().Height(), -11);
  EXPECT_EQ(f.Edit->Font().Height(), -14);
  // Resized by hand at the large scale, the form scales back from the size it was given.
  f.ChangeScale(192, 96);
  f.SetClientSize(500, 300);
  f.ChangeScale(96, 192);
  EXPECT_EQ(f.ClientWidth(), 250);
  EXPECT_EQ(f.ClientHeight(), 150);
}

// A change of a limit brings the control within it at once, a window as well as a control
// without one; rescaling scales the limits without resizing the control on the way.
TEST(Scaling, ChangedLimitsResizeTheControlAndAreRescaledWithIt) {
  TScaleProbe f(nullptr);
  f.HandleNeeded();
  f.Bar->SetAlign(TAlign::alNone);
  f.Bar->SetBounds(0, 0, 200, 40);
  struct TCase {
    const char* Name;
    TControl* Control;
  };
  for (const TCase& c : {TCase{"panel", f.Bar}, TCase{"form", &f}}) {
    SCOPED_TRACE(c.Name);
    const int width = c.Control->Width(), height = c.Control->Height();
    c.Control->Constraints.SetMinWidth(width + 50);
    EXPECT_EQ(c.Control->Width(), width + 50) << "a larger smallest width widens it";
    c.Control->Constraints.SetMaxHeight(height - 10);
    EXPECT_EQ(c.Control->Height(), height - 10) << "a smaller largest height lowers it";
    c.Control->SetBounds(c.Control->Left(), c.Control->Top(), 10, 2000);
    EXPECT_EQ(c.Control->Width(), width + 50) << "no size beyond the limits is taken";
    EXPECT_EQ(c.Control->Height(), height - 10);
    int heard = 0;
    c.Control->Constraints.OnChange = [&](TObject* sender) {
      EXPECT_EQ(sender, c.Control);
      ++heard;
    };
    c.Control->Constraints.SetMaxHeight(height - 10);
    EXPECT_EQ(heard, 0) << "the same value is no change";
    c.Control->Constraints.SetMaxHeight(0);
    EXPECT_EQ(heard, 1);
  }
  // Rescaled: the panel's limits and size grow together.
  f.Bar->Constraints.OnChange = nullptr;
  f.Bar->Constraints.SetMaxWidth(300);
  f.Bar->ChangeScale(2, 1);
  EXPECT_EQ(f.Bar->Constraints.MinWidth(), 500);
  EXPECT_EQ(f.Bar->Constraints.MaxWidth(), 600);
  EXPECT_EQ(f.Bar->Width(), 500);
}

TEST(Scaling, ScaleByLeavesTheControlWhereItIs) {
  TScaleProbe f(nullptr);
  f.Bar->SetAlign(TAlign::alNone);
  f.Bar->SetBounds(30, 70, 200, 40);
  f.Bar->ScaleBy(3, 2);
  EXPECT_EQ(f.Bar->BoundsRect(), Rect(30, 70, 330, 130));
  EXPECT_EQ(f.Edit->BoundsRect(), Rect(15, 12, 240, 44));
  EXPECT_EQ(f.Edit->Font().Height(), -21);
}

TEST(Scaling, TheSystemsDensityChangeRescalesAScaledFormIntoTheSuggestedRectangle) {
  struct TCase {
    const char* Name;
    bool Scaled;
    int ClientWidth, PixelsPerInch;
  };
  for (const TCase& c : {TCase{"scaled", true, 480, 144}, TCase{"not scaled", false, 320, 96}}) {
    SCOPED_TRACE(c.Name);
    TScaleProbe f(nullptr);
    f.Scaled = c.Scaled;
    f.HandleNeeded();
    RECT suggested{100, 120, 100 + 600, 120 + 450};
    SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), LPARAM(&suggested));
    EXPECT_EQ(f.PixelsPerInch(), c.PixelsPerInch);
    if (!c.Scaled) {
      EXPECT_EQ(f.ClientWidth(), c.ClientWidth);
    }
    RECT wr;
    GetWindowRect(f.Handle(), &wr);
    EXPECT_EQ(wr.left, 100);
    EXPECT_EQ(wr.top, 120);
    if (c.Scaled) {
      EXPECT_EQ(wr.right - wr.left, 600) << "the suggested size is taken";
      EXPECT_EQ(f.Edit->Width(), 225);
    }
  }
}

// Controls whose window measures parts of itself by the font: a page control's tabs grow
// with its font and the pages lie below them, and a tool bar's buttons keep the bar's
// button size whether the font came before them or after, that size rescaled with the bar
// and back where it was after a round of steps.
TEST(Scaling, PagesLieBelowTheirTabsAndToolButtonsKeepTheBarsSizeAfterARescale) {
  TScaleProbe f(nullptr);
  auto* pages = new TPageControl(&f);
  pages->SetParent(&f);
  pages->SetBounds(100, 90, 200, 100);
  auto* sheet = new TTabSheet(&f);
  sheet->SetPageControl(pages);
  sheet->SetCaption("Halaman");
  auto* bar = new TToolBar(&f);
  bar->SetParent(&f);
  bar->SetShowCaptions(true);
  bar->AddButton(TToolButtonStyle::tbsButton, "Simpan semua");
  f.HandleNeeded();
  auto expectLaidOut = [&] {
    RECT r;
    GetClientRect(pages->Handle(), &r);
    SendMessageW(pages->Handle(), TCM_ADJUSTRECT, FALSE, LPARAM(&r));
    EXPECT_EQ(sheet->Top(), r.top) << "the page starts below the tabs";
    EXPECT_EQ(sheet->Height(), r.bottom - r.top);
    const LRESULT size = SendMessageW(bar->Handle(), TB_GETBUTTONSIZE, 0, 0);
    EXPECT_EQ(LOWORD(size), bar->ButtonWidth());
    EXPECT_EQ(HIWORD(size), bar->ButtonHeight());
  };
  f.Font().SetHeight(-24);
  {
    SCOPED_TRACE("a larger font");
    expectLaidOut();
  }
  f.Font().SetHeight(-11);
  f.ChangeScale(192, 96);
  {
    SCOPED_TRACE("at 200 %");
    EXPECT_EQ(bar->ButtonWidth(), 46);
    EXPECT_EQ(bar->ButtonHeight(), 44);
    expectLaidOut();
  }
  for (auto [m, d] : {std::pair{96, 192}, {120, 96}, {144, 120}, {192, 144}, {96, 192}}) f.ChangeScale(m, d);
  {
    SCOPED_TRACE("back at 100 %");
    EXPECT_EQ(bar->ButtonWidth(), 23);
    EXPECT_EQ(bar->ButtonHeight(), 22);
    expectLaidOut();
  }
}

// What a status bar's size grip covers on the screen: the side of the square where a bar
// with the grip shows other pixels than the same bar without it, and the columns its hit
// test answers for the corner on the bar's middle row.
struct TGripSeen {
  int Side = 0, HitWidth = 0;
};

TGripSeen GripSeen(TForm& f, TStatusBar& grip, TStatusBar& plain, bool themed) {
  f.Show();
  // Without the visual style, the classic look, where the bar draws the grip itself; with
  // it, the style's own grip.
  if (!themed)
    for (TStatusBar* bar : {&grip, &plain}) SetWindowTheme(bar->Handle(), L" ", L" ");
  TBitmap shot;
  guitest::ShotOfWindow(f.Handle(), shot);
  RECT wr, a, b;
  GetWindowRect(f.Handle(), &wr);
  GetWindowRect(grip.Handle(), &a);
  GetWindowRect(plain.Handle(), &b);
  HDC dc = shot.Canvas().Handle();
  auto pixel = [&](const RECT& r, int x, int y) { return GetPixel(dc, r.left - wr.left + x, r.top - wr.top + y); };
  // The style draws the grip's pane with its own edge, the pane's whole height: the grip is
  // what differs beside such columns.
  const int height = a.bottom - a.top;
  auto paneEdge = [&](int x) {
    if (!themed) return false;
    int differing = 0;
    for (int y = 0; y < height; ++y) differing += pixel(a, x, y) != pixel(b, x, y);
    return differing > height * 3 / 4;
  };
  RECT seen{a.right - a.left, height, 0, 0};
  for (int x = 0; x < a.right - a.left; ++x) {
    if (paneEdge(x)) continue;
    for (int y = 0; y < height; ++y)
      if (pixel(a, x, y) != pixel(b, x, y)) {
        seen.left = std::min<LONG>(seen.left, x), seen.right = std::max<LONG>(seen.right, x + 1);
        seen.top = std::min<LONG>(seen.top, y), seen.bottom = std::max<LONG>(seen.bottom, y + 1);
      }
  }
  TGripSeen g;
  g.Side = std::max<int>({0, seen.right - seen.left, seen.bottom - seen.top});
  const int row = (a.top + a.bottom) / 2;
  while (g.HitWidth < a.right - a.left &&
         SendMessageW(grip.Handle(), WM_NCHITTEST, 0, MAKELPARAM(a.right - 1 - g.HitWidth, row)) == HTBOTTOMRIGHT)
    ++g.HitWidth;
  return g;
}

// Parts a control takes from the system's sizes grow with its form's scale as its bounds
// do: a status bar's grip (as drawn and as hit-tested), in the classic look and in the
// visual style's, and the height of a scroll bar made on the rescaled form, at 150 and 200 %
// within a pixel of their size at 100 % times the scale.
TEST(Scaling, SystemSizedPartsGrowWithTheFormsScale) {
  struct TSeen {
    TGripSeen Grip;
    int BarHeight = 0;
  };
  auto seenAt = [](int ppi, bool themed) {
    TForm f(nullptr);
    f.SetBounds(30, 40, 360, 200);
    TStatusBar* bars[2];
    for (int i = 0; i < 2; ++i) {
      bars[i] = new TStatusBar(&f);
      bars[i]->SetParent(&f);
      bars[i]->SetAlign(TAlign::alNone);
      bars[i]->SetBounds(0, 10 + 60 * i, 300, 19);
      bars[i]->SetSizeGrip(i == 0);
    }
    f.ChangeScale(ppi, 96);
    TSeen seen;
    seen.Grip = GripSeen(f, *bars[0], *bars[1], themed);
    seen.BarHeight = (new TScrollBar(&f))->Height();
    return seen;
  };
  const TSeen at100 = seenAt(96, false), themed100 = seenAt(96, true);
  EXPECT_EQ(at100.BarHeight, GetSystemMetrics(SM_CYHSCROLL)) << "unchanged at 100 %";
  EXPECT_EQ(at100.Grip.HitWidth, GetSystemMetrics(SM_CXVSCROLL)) << "unchanged at 100 %";
  ASSERT_GT(at100.Grip.Side, 8) << "the grip shows";
  ASSERT_GT(themed100.Grip.Side, 4) << "the style's grip shows";
  ASSERT_GT(themed100.Grip.HitWidth, 4) << "the style's grip sizes the form";
  for (int ppi : {144, 192}) {
    SCOPED_TRACE(ppi);
    const TSeen at = seenAt(ppi, false), themed = seenAt(ppi, true);
    EXPECT_NEAR(at.Grip.Side, at100.Grip.Side * ppi / 96, 1) << "the grip on the screen";
    EXPECT_NEAR(at.Grip.HitWidth, at100.Grip.HitWidth * ppi / 96, 1) << "the corner that sizes the form";
    EXPECT_NEAR(themed.Grip.Side, themed100.Grip.Side * ppi / 96, 1) << "the style's grip on the screen";
    EXPECT_NEAR(themed.Grip.HitWidth, themed100.Grip.HitWidth * ppi / 96, 1) << "the style's grip's corner";
    EXPECT_NEAR(at.BarHeight, at100.BarHeight * ppi / 96, 1) << "a scroll bar made on the form";
  }
}

}  // namespace
