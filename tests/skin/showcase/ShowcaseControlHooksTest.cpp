// The control hooks as a program meets them through the chain: the form's scroll-bar control
// worked by the real mouse, and the windowless controls (labels, speed buttons) on every
// skinned container, which the containers' own painting must draw.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "Showcase.h"
#include "ShowcaseDialogs.h"
#include "skin/hooks/acSBWnd.h"
#include "skin/hooks/acScrollBoxWnd.h"

namespace showcase {
namespace {

using namespace skin;

// A scrolling container of the program's own that paints its client area itself (a green
// field), named in the native-paint list of its frame's adapter.
class TKanvasJemaat : public gui::TCustomControl {
  KORVAN_CLASS(TKanvasJemaat)
 public:
  explicit TKanvasJemaat(rtl::TComponent* owner) : gui::TCustomControl(owner) {}

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TCustomControl::CreateParams(params);
    params.Style |= WS_VSCROLL;
    params.ExStyle |= WS_EX_CLIENTEDGE;
  }
  void CreateHandleDone() override {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 300, 100, 0, 0};
    SetScrollInfo(Handle(), SB_VERT, &si, FALSE);
  }
  void Paint() override {
    RECT r;
    GetClientRect(Handle(), &r);
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    FillRect(Canvas().Handle(), &r, green);
    DeleteObject(green);
  }
};

// The showcase built and shown, as every test here starts.
class ShowcaseControlHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

// Pixels of R whose colour Wanted picks.
int CountIn(gui::TBitmap& b, const RECT& r, const std::function<bool(COLORREF)>& wanted) {
  int n = 0;
  HDC dc = b.Canvas().Handle();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += wanted(GetPixel(dc, x, y)) ? 1 : 0;
  return n;
}
// Dark pixels: the marks a label's black caption leaves (the skin's frames and backgrounds
// around are light).
int MarksIn(gui::TBitmap& b, const RECT& r) {
  return CountIn(b, r, [](COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90; });
}
// Pure red pixels: the speed buttons' glyph.
int RedIn(gui::TBitmap& b, const RECT& r) {
  return CountIn(b, r, [](COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; });
}

TEST_F(ShowcaseControlHooks, WindowlessControlsShowOnEveryContainer) {
  const HWND main = s.Main->Handle();
  gui::TBitmap& shot = s.Step("main_form", main, [&] { skintest::RedrawWhole(main); });
  int labels = 0, speeds = 0;
  for (const TPlaced& p : s.Placed) {
    const std::string cls = p.Control->ClassName();
    if (cls != "TLabel" && cls != "TSpeedButton") continue;
    SCOPED_TRACE(cls + " on the " + p.Where);
    const RECT r = PlaceIn(main, p.Control);
    if (cls == "TLabel") {
      ++labels;
      EXPECT_GT(MarksIn(shot, r), 20) << "the label's caption is drawn";
    } else {
      ++speeds;
      EXPECT_GT(RedIn(shot, r), 10) << "the speed button's glyph is drawn";
    }
  }
  EXPECT_EQ(labels, 6) << "one on the form and on each container";
  EXPECT_EQ(speeds, 6);

  // Another page shown and the first again: the page's windowless children come back.
  s.Step("other_page", main, [&] { s.Pages->SetActivePage(s.Pages->Pages(1)); });
  gui::TBitmap& back = s.Step("first_page_again", main, [&] { s.Pages->SetActivePage(s.Pages->Pages(0)); });
  for (const TPlaced& p : s.Placed)
    if (p.Where == "tab sheet" && std::string(p.Control->ClassName()) == "TLabel") {
      EXPECT_GT(MarksIn(back, PlaceIn(main, p.Control)), 20) << "the page's label after the page change";
    }
}

// A control put on the main form after it was shown, given to the form's adapter as a
// program's new control is, in one step with its screenshot.
gui::TBitmap& AddedToMain(TShowcase& s, const std::string& step, gui::TWinControl* c, const RECT& at) {
  c->SetParent(s.Main.get());
  c->SetBounds(at.left, at.top, at.right - at.left, at.bottom - at.top);
  TsSkinProvider* provider = TShowcase::ProviderOf(s.Main.get());
  EXPECT_TRUE(provider && provider->Adapter);
  return s.Step(step, s.Main->Handle(), [&] {
    if (provider && provider->Adapter) provider->Adapter->AddNewItem(c);
    skintest::RedrawWhole(s.Main->Handle());
  });
}

bool NothingPressed(const TacSBWnd& hook) {
  for (int32_t state : hook.Parts().State)
    if (state == psPressed) return false;
  return true;
}

// The mouse going along the bar without a button, as real moves.
void SweepAlong(const RECT& bar) {
  const int mid = (bar.top + bar.bottom) / 2;
  std::vector<INPUT> in;
  for (int i = 0; i <= 8; ++i)
    in.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, {bar.left + 4 + (bar.right - bar.left - 8) * i / 8, mid}));
  SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
  skintest::TSkinHarness::Pump(200);
}

// Under Wine the system's tracking loop takes the button's release itself: the hook learns
// of it from the end of the capture. A click must leave no part pressed, later moves of the
// mouse must not move the bar, and every move the user makes must reach the parent.
TEST_F(ShowcaseControlHooks, TheScrollBarFollowsTheRealMouseAndTellsItsParent) {
  const HWND main = s.Main->Handle();
  auto* hook = dynamic_cast<TacSBWnd*>(s.HookOf(s.Bar));
  ASSERT_NE(hook, nullptr);
  int changes = 0;
  s.Bar->OnChange = [&](rtl::TObject*) { ++changes; };
  RECT bar;
  GetWindowRect(s.Bar->Handle(), &bar);
  const int mid = (bar.top + bar.bottom) / 2;
  const RECT place = PlaceIn(main, s.Bar->Handle());

  gui::TBitmap& calm = s.Step("scroll_bar_calm", main, [&] {
    MouseTo({bar.left + 30, bar.bottom + 60});
    skintest::RedrawWhole(main);
  });
  const int start = s.Bar->Position();
  struct TCase {
    const char* Name;
    std::function<POINT()> At;
    int Moves;  // the least the click moves the position (negative: back)
  };
  const TCase clicks[] = {
      {"second_arrow", [&] { return POINT{bar.right - 4, mid}; }, 1},
      {"second_track", [&] { return POINT{bar.right - hook->ArrowLength() - 4, mid}; }, 1},
      {"first_arrow", [&] { return POINT{bar.left + 4, mid}; }, -1},
      {"thumb", [&] {
         const TSBCtrlGeometry g = hook->Geometry();
         return POINT{bar.left + (g.Thumb.Left + g.Thumb.Right) / 2, mid};
       }, 0},
  };
  for (const TCase& c : clicks) {
    SCOPED_TRACE(c.Name);
    const int before = s.Bar->Position(), changesBefore = changes;
    s.Step(std::string("clicked_") + c.Name, main, [&] { ClickAt(c.At()); });
    EXPECT_TRUE(NothingPressed(*hook)) << "the release ended the press";
    if (c.Moves > 0) {
      EXPECT_GE(s.Bar->Position(), before + c.Moves);
    } else if (c.Moves < 0) {
      EXPECT_LE(s.Bar->Position(), before + c.Moves);
    }
    if (c.Moves != 0) {
      EXPECT_GT(changes, changesBefore) << "the parent was told";
    }
    EXPECT_EQ(GetScrollPos(s.Bar->Handle(), SB_CTL), s.Bar->Position()) << "bar and control agree";
    const int after = s.Bar->Position(), changesAfter = changes;
    s.Step(std::string("swept_after_") + c.Name, main, [&] { SweepAlong(bar); });
    EXPECT_EQ(s.Bar->Position(), after) << "a mouse without a button moves nothing";
    EXPECT_EQ(GetScrollPos(s.Bar->Handle(), SB_CTL), after);
    EXPECT_EQ(changes, changesAfter);
  }

  // A drag of the thumb: the parent follows, and once the mouse is away the bar looks calm
  // again (no part left pressed or hot).
  const TSBCtrlGeometry g = hook->Geometry();
  const POINT from{bar.left + (g.Thumb.Left + g.Thumb.Right) / 2, mid};
  const int before = s.Bar->Position(), changesBefore = changes;
  s.Step("thumb_dragged", main, [&] { Drag(from, {bar.right - 30, mid}); });
  EXPECT_GT(s.Bar->Position(), before);
  EXPECT_GT(changes, changesBefore);
  EXPECT_TRUE(NothingPressed(*hook));
  EXPECT_EQ(GetScrollPos(s.Bar->Handle(), SB_CTL), s.Bar->Position());
  s.Bar->SetPosition(start);
  gui::TBitmap& away = s.Step("mouse_away", main, [&] { MouseTo({bar.left + 30, bar.bottom + 60}); });
  EXPECT_EQ(ChangedIn(calm, away, place), 0) << "the bar looks as before the clicks";
}

// A program that holds the bar's redraw off while it changes the position: the bar still
// shows the new position (the system's own painting kept out), the program's hold stays
// until it lets go, and after that the mouse works the bar as before.
TEST_F(ShowcaseControlHooks, TheScrollBarKeepsTheProgramsRedrawHold) {
  const HWND main = s.Main->Handle(), wnd = s.Bar->Handle();
  RECT bar;
  GetWindowRect(wnd, &bar);
  const RECT place = PlaceIn(main, wnd);
  gui::TBitmap& before = s.Shot("before", main);
  gui::TBitmap& held = s.Step("position_changed_while_held", main, [&] {
    SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
    s.Bar->SetPosition(60);
    EXPECT_FALSE(IsWindowVisible(wnd)) << "the program's hold given back";
    SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
    SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
  });
  EXPECT_TRUE(IsWindowVisible(wnd));
  EXPECT_GT(ChangedIn(before, held, place), 0) << "the thumb moved";
  const int mid = (bar.top + bar.bottom) / 2;
  s.Step("then_clicked", main, [&] { ClickAt({bar.left + 4, mid}); });
  EXPECT_EQ(s.Bar->Position(), 59);
}

// A container that paints itself keeps its own client area; the skin gives it the frame and
// the bars.
TEST_F(ShowcaseControlHooks, ANativePaintContainerKeepsItsOwnPainting) {
  const HWND main = s.Main->Handle();
  // The main form's provider names the class in its own native-paint list (its other lists
  // as the manager has them).
  TsSkinProvider* provider = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(provider, nullptr);
  ASSERT_NE(provider->Adapter, nullptr);
  for (size_t i = 0; i < provider->ThirdLists.size(); ++i)
    provider->ThirdLists[i].SetText(s.Manager().ThirdPartyLists()[i].Text());
  provider->ThirdLists[kThirdPartyKinds - 1].Add("TKanvasJemaat");
  provider->HasThirdPartyLists = true;
  auto* canvas = new TKanvasJemaat(s.Main.get());
  gui::TBitmap& shot = AddedToMain(s, "native_paint_container", canvas, {540, 600, 740, 646});
  TacMainWnd* hook = s.HookOf(canvas);
  ASSERT_NE(dynamic_cast<TacNativePaint*>(hook), nullptr) << HookName(hook);
  EXPECT_EQ(GetWindowSkinData(canvas->Handle())->SkinSection(), "TRANSPARENT");
  const RECT place = PlaceIn(main, canvas->Handle());
  const POINT inside{place.left + 40, (place.top + place.bottom) / 2};
  EXPECT_EQ(GetPixel(shot.Canvas().Handle(), inside.x, inside.y), RGB(0, 160, 0)) << "its own green field";
  // The bar is the skin's: its arrow is not the system's face colour all over.
  const RECT arrow{place.right - 2 - GetSystemMetrics(SM_CXVSCROLL), place.top + 2, place.right - 2, place.top + 18};
  EXPECT_GT(CountIn(shot, arrow, [](COLORREF c) { return c != GetSysColor(COLOR_BTNFACE); }), 20);
}

// The up-down of a native dialog is painted from the skin's up-down buttons, though the
// section the dialog rules give it is one the skin lacks.
TEST_F(ShowcaseControlHooks, ADialogsUpDownIsPaintedFromTheSkin) {
  ASSERT_LT(s.Manager().GetSkinIndex("SPEEDBUTTON_SMALL"), 0) << "the fixture: the rules' section is missing";
  HWND dlg = CreateDialogIndirectParamW(nullptr, EveryChildTemplate().Get(), nullptr, &EveryChildProc, 0);
  ASSERT_NE(dlg, nullptr);
  SetWindowPos(dlg, HWND_TOP, 300, 100, 0, 0, SWP_NOSIZE);
  gui::TBitmap& shot = s.Step("template_dialog", dlg, [&] { ShowWindow(dlg, SW_SHOW); });
  HWND spin = GetDlgItem(dlg, 115), button = GetDlgItem(dlg, 101);
  ASSERT_NE(spin, nullptr);
  // The skin's button border colour, read off the dialog's skinned push button.
  const RECT b = PlaceIn(dlg, button);
  const COLORREF border = GetPixel(shot.Canvas().Handle(), b.left + 1, (b.top + b.bottom) / 2);
  EXPECT_GT(CountIn(shot, PlaceIn(dlg, spin), [&](COLORREF c) { return c == border; }), 10)
      << "the up-down's buttons have the skin's border";
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// An icon static with a static edge shows the skin's frame around the system's picture;
// its window text (which names an icon resource) is no part of the frame: it used to be
// written into the frame's picture and a "]" of its first letter showed in the left edge.
TEST_F(ShowcaseControlHooks, AnEdgeStaticsFrameShowsNoneOfItsText) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, EveryChildTemplate().Get(), nullptr, &EveryChildProc, 0);
  ASSERT_NE(dlg, nullptr);
  HWND edge = GetDlgItem(dlg, 109);
  ASSERT_NE(edge, nullptr);
  ASSERT_GT(GetWindowTextLengthW(edge), 0) << "the fixture: the static has a text";
  gui::TBitmap& shot = s.Step("edge_static", dlg, [&] { ShowWindow(dlg, SW_SHOW); });
  const RECT e = PlaceIn(dlg, edge);
  int dark = 0;
  for (int y = e.top; y < e.bottom; ++y)
    for (int x = e.left; x < e.right; ++x) {
      const bool ring = x < e.left + 2 || x >= e.right - 2 || y < e.top + 2 || y >= e.bottom - 2;
      const COLORREF c = GetPixel(shot.Canvas().Handle(), x, y);
      if (ring && std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90) ++dark;
    }
  EXPECT_EQ(dark, 0) << "the frame is the skin's light edit frame only";
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// A bordered panel's edge comes from its section's image, like the rest of it.
TEST_F(ShowcaseControlHooks, ABorderedPanelsEdgeIsTheSkins) {
  const HWND main = s.Main->Handle();
  auto* panel = new gui::TPanel(s.Main.get());
  panel->SetBorderStyle(gui::TBorderStyle::bsSingle);
  panel->SetCaption("Berbingkai");
  gui::TBitmap& shot = AddedToMain(s, "bordered_panel", panel, {860, 600, 1020, 646});
  ASSERT_EQ(HookName(s.HookOf(panel)), "TacPanelWnd");
  TsCommonData* d = GetWindowSkinData(panel->Handle());
  ASSERT_TRUE(d && d->FCache);
  const RECT r = PlaceIn(main, panel->Handle());
  HDC cache = d->FCache->Canvas().Handle(), screen = shot.Canvas().Handle();
  const int h = r.bottom - r.top, w = r.right - r.left;
  for (POINT at : {POINT{0, h / 2}, POINT{1, h / 2}, POINT{w / 2, 0}, POINT{w - 1, h / 2}, POINT{w / 2, h - 1}}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    EXPECT_EQ(GetPixel(screen, r.left + at.x, r.top + at.y), GetPixel(cache, at.x, at.y) & 0xFFFFFF);
  }
}

// A button's caption in a large font is measured in that font: it sits in the middle of the
// button, also after the program changes it.
TEST_F(ShowcaseControlHooks, AButtonsCaptionIsPlacedInItsOwnFont) {
  const HWND main = s.Main->Handle();
  auto* button = new gui::TButton(s.Main.get());
  button->Font().SetSize(20);
  button->SetCaption("Simpan");
  auto middleOfCaption = [&](gui::TBitmap& shot) {
    const RECT r = PlaceIn(main, button->Handle());
    int top = -1, bottom = -1;
    for (int y = r.top + 4; y < r.bottom - 4; ++y)
      if (CountIn(shot, {r.left + 8, y, r.right - 8, y + 1}, [](COLORREF c) {
            return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90;
          }) > 0) {
        if (top < 0) top = y;
        bottom = y;
      }
    EXPECT_GE(top, 0) << "the caption is drawn";
    return (top + bottom) / 2 - (r.top + r.bottom) / 2;
  };
  gui::TBitmap& shot = AddedToMain(s, "large_caption", button, {860, 596, 1020, 648});
  EXPECT_LE(std::abs(middleOfCaption(shot)), 3);
  gui::TBitmap& renamed = s.Step("caption_changed", main, [&] { button->SetCaption("Hapus"); });
  EXPECT_LE(std::abs(middleOfCaption(renamed)), 3);
}

// A page control made smaller shows its page frame at its new edges at once, as a whole
// repaint would draw it.
TEST_F(ShowcaseControlHooks, AShrunkPageControlIsRedrawnWhole) {
  const HWND main = s.Main->Handle();
  gui::TBitmap& shrunk = s.Step("page_control_shrunk", main, [&] {
    s.Pages->SetBounds(s.Pages->Left(), s.Pages->Top(), s.Pages->Width() - 70, s.Pages->Height() - 30);
  });
  const RECT r = PlaceIn(main, s.Pages->Handle());
  gui::TBitmap& whole = s.Step("page_control_redrawn", main, [&] { skintest::RedrawWhole(main); });
  EXPECT_EQ(ChangedIn(shrunk, whole, r), 0) << "the shrunk control as a whole repaint draws it";
}

}  // namespace
}  // namespace showcase
