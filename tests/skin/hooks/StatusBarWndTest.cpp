// What a person sees of a skinned status bar: three panels parted by the skin's divider
// (none after the last), a text too long for its panel cut with "...", and an owner-drawn
// panel painted by the bar's handler over the skinned background without a text of ours.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "HookSteps.h"
#include "gui/ComCtrls.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/hooks/acStatusBarWnd.h"

namespace skin {
namespace {

constexpr COLORREF kBar = RGB(0xB7, 0xDE, 0xE8);  // the test skin's status bar
// It differs from kBar, so reading a single pixel tells whether the handler or the skin painted
// that spot.
constexpr COLORREF kDrawn = RGB(0xC0, 0x20, 0x20);

// The steps capture the locals below by reference, so hook, parts and drawn must outlive h.Run().
// Panel positions are asked of the native control with SB_GETRECT instead of being worked out from
// the widths set here.
TEST(StatusBarWnd, DividersBetweenPanelsAndAnOwnerDrawnPanel) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Status", 460, 140);
  auto* bar = new gui::TStatusBar(&form);
  bar->SetParent(&form);
  const char* texts[] = {"Jemaat: 1.250", "", "Sektor Betlehem, Kanaan, Galilea dan Yerusalem"};
  for (int i = 0; i < 3; ++i) {
    gui::TStatusPanel* p = bar->Panels().Add();
    p->SetWidth(140);
    p->SetText(texts[i]);
  }
  // The middle panel gets a text before it turns owner-drawn, so there is something the skin must
  // leave unpainted; the pixel eight in from the panel's left, where that text would begin, is
  // checked for the handler's colour.
  bar->Panels().Items(1)->SetText("TIDAK TAMPAK");
  bar->Panels().Items(1)->SetStyle(gui::TStatusPanelStyle::psOwnerDraw);
  gui::TRect drawnAt;
  int drawn = 0;
  bar->OnDrawPanel = [&](gui::TStatusBar* b, gui::TStatusPanel* p, const gui::TRect& r) {
    EXPECT_EQ(p->Index(), 1);
    ++drawn;
    drawnAt = r;
    HBRUSH br = CreateSolidBrush(kDrawn);
    // The fill stops eight pixels short on the right, which leaves the divider visible for the
    // check two pixels inside the panel's right edge.
    const RECT rr{r.Left + 1, r.Top + 1, r.Right - 8, r.Bottom - 1};
    FillRect(b->Canvas().Handle(), &rr, br);
    DeleteObject(br);
  };
  const HWND formWnd = form.Handle();
  const HWND barWnd = bar->Handle();
  TacStatusBarWnd hook;
  RECT parts[3]{};

  h.Step("show the form", [&] {
    ShowWindow(formWnd, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(formWnd);
  });
  h.Step("hook the bar", [&] {
    hook.InstallControl(bar);
    // RDW_ALLCHILDREN carries the repaint from the form down to the bar, and RDW_UPDATENOW
    // finishes it before the step ends.
    RedrawWindow(formWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  h.Step("skinned", [&] {
    gui::TBitmap& shot = h.Shot(barWnd, "statusbar_skinned");
    HDC dc = shot.Canvas().Handle();
    // These rectangles are in client coordinates. They fit the picture directly here because the
    // bar has no border yet; the later steps add kBorder.
    for (int i = 0; i < 3; ++i) SendMessageW(barWnd, SB_GETRECT, WPARAM(i), LPARAM(&parts[i]));
    const int mid = (parts[0].top + parts[0].bottom) / 2;
    EXPECT_EQ(::GetPixel(dc, parts[0].left + 2, mid), kBar) << "the bar's section";
    EXPECT_NE(::GetPixel(dc, parts[0].right - 2, mid), kBar) << "a divider after the first panel";
    EXPECT_NE(::GetPixel(dc, parts[1].right - 2, mid), kBar) << "and after the second";
    EXPECT_EQ(::GetPixel(dc, parts[2].right - 2, mid), kBar) << "none after the last";
    EXPECT_GT(drawn, 0) << "the owner-drawn panel was handed to the handler";
    EXPECT_EQ(::GetPixel(dc, parts[1].left + 8, mid), kDrawn) << "the handler's drawing, where our text would start";
    EXPECT_EQ(drawnAt.Left, parts[1].left + 1);
    EXPECT_FALSE(bar->Canvas().HandleAllocated()) << "the bar's canvas is let go again";
    RECT c;
    GetClientRect(barWnd, &c);
    EXPECT_EQ(::GetPixel(dc, c.right - 2, c.bottom - 2), kBar) << "no grip without the size-grip style";
  });
  h.Step("the size-grip style", [&] {
    SetWindowLongW(barWnd, GWL_STYLE, GetWindowLongW(barWnd, GWL_STYLE) | SBARS_SIZEGRIP);
    // Changing the style bits does not repaint the window, so it is invalidated and then painted
    // at once.
    InvalidateRect(barWnd, nullptr, TRUE);
    UpdateWindow(barWnd);
  });
  h.Step("the skin's grip in the corner", [&] {
    gui::TBitmap& shot = h.Shot(barWnd, "statusbar_grip");
    HDC dc = shot.Canvas().Handle();
    RECT c;
    GetClientRect(barWnd, &c);
    // The same pixel had the bar's colour before the style was set, so the dark value can only
    // come from the grip.
    EXPECT_EQ(::GetPixel(dc, c.right - 2, c.bottom - 2), RGB(60, 60, 60)) << "the grip's dark triangle";
    EXPECT_EQ(::GetPixel(dc, c.right - 15, c.bottom - 15), kBar) << "its see-through half";
  });
  constexpr int kBorder = 5;
  h.Step("a border inside the bar's edge", [&] {
    // The height grows by both borders, 19 + 2 * 5 = 29, so 19 rows remain for the panels.
    bar->SetHeight(19 + 2 * kBorder);
    bar->SetBorderWidth(kBorder);
    // RDW_FRAME is needed because the border lies outside the client area.
    RedrawWindow(barWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  });
  h.Step("the border from the bar's section, the grip inside it", [&] {
    gui::TBitmap& shot = h.Shot(barWnd, "statusbar_border");
    HDC dc = shot.Canvas().Handle();
    RECT c, w;
    GetClientRect(barWnd, &c);
    GetWindowRect(barWnd, &w);
    const int ww = w.right - w.left, wh = w.bottom - w.top;
    EXPECT_EQ(c.right, ww - 2 * kBorder) << "the client area shrinks on every side";
    EXPECT_EQ(c.bottom, wh - 2 * kBorder);
    EXPECT_EQ(::GetPixel(dc, 2, wh / 2), kBar) << "the border painted from the bar's image";
    EXPECT_EQ(::GetPixel(dc, ww - 2, wh - 2), kBar) << "the window's very corner is border";
    // With a border of 5 this reads seven pixels in from the window's corner, which is again two
    // pixels in from the client area's corner.
    EXPECT_EQ(::GetPixel(dc, ww - kBorder - 2, wh - kBorder - 2), RGB(60, 60, 60))
        << "the grip's corner sits the border width inside";
    RECT first{};
    SendMessageW(barWnd, SB_GETRECT, 0, LPARAM(&first));
    EXPECT_NE(::GetPixel(dc, kBorder + first.right - 2, wh / 2), kBar) << "the divider moved with the client area";
    EXPECT_EQ(::GetPixel(dc, kBorder + first.right + 8, wh / 2), kDrawn) << "and the owner-drawn panel with it";
  });
  // A text changed and the picture out of date: the frame and the inside, painted in one
  // BeginPaint, take one picture made with the new text, and the form is asked once.
  gui::TBitmap* bordered = nullptr;
  h.Step("a new text, painted whole", [&] {
    // The picture is kept by pointer for the comparison in the next step, so the harness must hold
    // it unchanged while another shot is taken.
    bordered = &h.Shot(barWnd, "statusbar_border_before_text");
    bar->Panels().Items(0)->SetText("Jemaat: 1.251");
    hook.SkinData()->InvalidateCache();
    // Earlier paints have counted too, so only the difference across this one redraw is compared.
    const unsigned asked = BackgroundQuestions();
    RedrawWindow(barWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_EQ(BackgroundQuestions() - asked, 1u) << "the form is asked once for frame and inside";
  });
  h.Step("the new text shows", [&] {
    gui::TBitmap& shot = h.Shot(barWnd, "statusbar_border_new_text");
    HDC dc = shot.Canvas().Handle();
    RECT w, first{};
    GetWindowRect(barWnd, &w);
    const int wh = w.bottom - w.top;
    SendMessageW(barWnd, SB_GETRECT, 0, LPARAM(&first));
    EXPECT_EQ(::GetPixel(dc, 2, wh / 2), kBar) << "the border";
    // Only the last digit changes, 1.250 to 1.251. The rectangle is shifted by the border and ends
    // at the first panel's right edge, so changes in other panels do not count.
    EXPECT_GT(skintest::ChangedPixels(*bordered, shot, {kBorder, kBorder, kBorder + first.right, wh - kBorder}), 0)
        << "the first panel shows its new text";
  });
  h.Run();
  // The hook hands back the whole text, although the panel is too narrow to show it.
  EXPECT_EQ(hook.PanelText(2), texts[2]);
  hook.Release(false);
}

}  // namespace
}  // namespace skin
