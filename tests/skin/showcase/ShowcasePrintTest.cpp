// A skinned window printed (WM_PRINT with its frame and client area) shows what the screen
// shows of it: for every kind of window hook that paints, on the program's form and in a
// native dialog, the printed picture equals the window's part of the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShowcaseDialogs.h"
#include "skin/core/sMessages.h"
#include "skin/hooks/acCtrlAdapterRules.h"

namespace showcase {
namespace {

using namespace skin;

struct TPrinted {
  std::string What;
  HWND Window;
};

class ShowcasePrint : public TShowcaseTest {};

TEST_F(ShowcasePrint, APrintedWindowShowsWhatTheScreenShows) {
  HWND dlg = ShowModelessEveryChild();
  ASSERT_NE(dlg, nullptr);
  // A scroll box of its own, without children, that the form's adapter skins.
  auto* box = PutOn<TScrollBox>(s.Main.get(), 600, 598, 90, 48);  // where nothing else lies
  box->HandleNeeded();
  SendMessageW(s.Main->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_ADDTOADAPTER), 0);
  skintest::TSkinHarness::Pump(300);
  // One window of each hook kind that paints, in the dialog or on the form, by the hook's
  // name; the first window without children of its own that has it is printed.
  const char* const kinds[] = {"TacBtnWnd",       "TacSplitBtnWnd",   "TacCheckBoxWnd", "TacStaticWnd",
                               "TacIconWnd",      "TacEditWnd",       "TacComboBoxWnd", "TacSpinWnd",
                               "TacTabControlWnd", "TacTreeViewWnd",  "TacTrackWnd",    "TacContainerWnd",
                               "TacToolBarWnd",   "TacSizerWnd",      "TacStaticTextWnd", "TacBitBtnWnd",
                               "TacSBWnd",        "TacPanelWnd",      "TacStatusBarWnd", "TacScrollBoxWnd",
                               "TacToolBarVCLWnd", "TacEdgeWnd",     "TacGroupBoxWnd", "TacNavigatorWnd"};
  std::vector<TPrinted> found;
  auto add = [&](HWND w, const std::string& hook) {
    if (!w || !IsWindowVisible(w) || GetWindow(w, GW_CHILD)) return;
    for (const TPrinted& f : found)
      if (f.What == hook) return;
    found.push_back({hook, w});
  };
  for (const TChildCheck& c : CheckChildren(dlg)) add(c.Wnd, c.Got);
  std::vector<gui::TWinControl*> controls{box};
  for (const TPlaced& p : s.Placed)
    if (auto* w = dynamic_cast<gui::TWinControl*>(p.Control); w && p.Where == "form") controls.push_back(w);
  for (gui::TWinControl* w : controls)
    if (TacMainWnd* hook = w->HandleAllocated() ? s.HookOf(w) : nullptr) add(w->Handle(), HookName(hook));

  for (HWND top : {dlg, s.Main->Handle()}) {
    skintest::RedrawWhole(top);
    skintest::TSkinHarness::Pump(150);
  }
  gui::TBitmap& dialogShot = s.Shot("print_dialog_screen", dlg);
  gui::TBitmap& formShot = s.Shot("print_form_screen", s.Main->Handle());
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    auto it = std::find_if(found.begin(), found.end(), [&](const TPrinted& f) { return f.What == kind; });
    ASSERT_NE(it, found.end()) << "no window of the kind";
    const bool inDialog = GetAncestor(it->Window, GA_ROOT) == dlg;
    EXPECT_EQ(PrintedDiffersFromScreen(inDialog ? dlg : s.Main->Handle(), inDialog ? dialogShot : formShot,
                                       it->Window, *s.H, kind),
              0);
  }
  // The scroll-bar control has no frame: the print of its client area is the whole bar.
  auto bar = std::find_if(found.begin(), found.end(), [](const TPrinted& f) { return f.What == "TacSBWnd"; });
  ASSERT_NE(bar, found.end());
  EXPECT_EQ(PrintedDiffersFromScreen(s.Main->Handle(), formShot, bar->Window, *s.H, "TacSBWnd_client", WM_PRINTCLIENT),
            0)
      << "the client print of the scroll-bar control";
  DestroyWindow(dlg);
}

// The caret's place in a form's client area (it blinks on the screen only), empty when
// no caret shows.
RECT CaretInClient(HWND form) {
  RECT caret{};
  GUITHREADINFO gti{sizeof gti};
  if (GetGUIThreadInfo(GetCurrentThreadId(), &gti) && gti.hwndCaret) {
    caret = gti.rcCaret;
    MapWindowPoints(gti.hwndCaret, form, reinterpret_cast<POINT*>(&caret), 2);
    InflateRect(&caret, 1, 1);
  }
  return caret;
}

// The form's own picture beside its shot on the screen: R (in the client area) compared.
class TFormPicture {
 public:
  TFormPicture(TShowcase& s, const std::string& name) : s_(s), form_(s.Main->Handle()) {
    skintest::RedrawWhole(form_);
    skintest::TSkinHarness::Pump(150);
    screen_ = &s.Shot(name + "_screen", form_);
    TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
    if (!p) return;
    picture_ = p->FormImageWithClient();
    if (!picture_) return;
    s.H->Save(*picture_, name + "_picture");
    RECT wr;
    GetWindowRect(form_, &wr);
    POINT client{0, 0};
    ClientToScreen(form_, &client);
    onScreen_ = {client.x - wr.left, client.y - wr.top};
    inPicture_ = {p->ClientOffsetX(), p->ClientOffsetY()};
    caret_ = CaretInClient(form_);
  }
  bool Taken() const { return picture_ != nullptr; }
  // R of a window, as it lies in the form's client area.
  RECT Of(HWND w) const {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Pixels of R (in the client area) that the form's picture shows otherwise than the
  // screen, the caret left out.
  int Differing(const RECT& r) const {
    int differ = 0;
    HDC a = picture_->Canvas().Handle(), b = screen_->Canvas().Handle();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        if (PtInRect(&caret_, POINT{x, y})) continue;
        const COLORREF printed = GetPixel(a, inPicture_.x + x, inPicture_.y + y);
        const COLORREF shown = GetPixel(b, onScreen_.x + x, onScreen_.y + y);
        differ += std::abs(GetRValue(printed) - GetRValue(shown)) > 24 ||
                  std::abs(GetGValue(printed) - GetGValue(shown)) > 24 ||
                  std::abs(GetBValue(printed) - GetBValue(shown)) > 24;
      }
    return differ;
  }

 private:
  TShowcase& s_;
  HWND form_;
  gui::TBitmap* screen_ = nullptr;
  std::unique_ptr<gui::TBitmap> picture_;
  POINT onScreen_{}, inPicture_{};
  RECT caret_{};
};

// The engine's own pictures of a form (the veil, the flights, the border window's image
// while the form is dragged or rescaled) print each control with no flags, and a control
// no hook paints as it prints itself: each control shows there as on the screen, at its
// place in the form's picture.
TEST_F(ShowcasePrint, TheFormsOwnPictureShowsEachControlAsTheScreenDoes) {
  TFormPicture picture(s, "form");
  ASSERT_TRUE(picture.Taken());
  int compared = 0;
  for (const TPlaced& placed : s.Placed) {
    auto* control = dynamic_cast<gui::TWinControl*>(placed.Control);
    if (!control || placed.Where != "form" || !control->HandleAllocated()) continue;
    TacMainWnd* hook = s.HookOf(control);
    SCOPED_TRACE((hook ? HookName(hook) : std::string("no hook")) + " of a " + control->ClassName());
    ++compared;
    EXPECT_EQ(picture.Differing(picture.Of(control->Handle())), 0)
        << "pixels of the control that the form's picture shows otherwise than the screen";
  }
  EXPECT_GT(compared, 10);
}

// Buttons no hook paints: one the program keeps out of skinning by its tag, one the program
// makes as a bare system button on the form. Neither is printed by the engine's hooks; the
// form's own picture shows each as the screen does.
TEST_F(ShowcasePrint, ButtonsNoHookPaintsShowInTheFormsPicture) {
  auto* kept = new gui::TButton(s.Main.get());
  kept->Tag = NoSkinTag;
  kept->SetParent(s.Main.get());
  kept->SetCaption("Polos");
  kept->SetBounds(700, 598, 90, 28);  // where nothing else lies
  kept->HandleNeeded();
  HWND bare = CreateWindowExW(0, L"BUTTON", L"Asli", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 800, 598, 90, 28,
                              s.Main->Handle(), nullptr, nullptr, nullptr);
  ASSERT_NE(bare, nullptr);
  skintest::TSkinHarness::Pump(150);
  ASSERT_EQ(s.HookOf(kept), nullptr) << "the fixture: no hook paints the kept button";
  TFormPicture picture(s, "plain_buttons");
  ASSERT_TRUE(picture.Taken());
  for (const auto& [what, wnd] : {std::pair{"the kept button", kept->Handle()}, std::pair{"the bare button", bare}}) {
    SCOPED_TRACE(what);
    EXPECT_EQ(picture.Differing(picture.Of(wnd)), 0)
        << "pixels of the button that the form's picture shows otherwise than the screen";
  }
  DestroyWindow(bare);
}

// A scroll box, as built and scrolled as the user scrolls it (its children moved with its
// contents, the bars at their new places): the form's own picture shows the box and its
// children where the screen shows them, inside the box's sunken edge and clipped to its
// client area as on the screen; the data grid among them with its headings, a window the
// grid's list view makes for itself.
TEST_F(ShowcasePrint, AScrolledScrollBoxShowsInTheFormsPictureAsOnTheScreen) {
  HWND box = s.Box->Handle();
  // The grid's headings carry titles: headings left out of the picture show there.
  for (const TPlaced& p : s.Placed)
    if (p.Where == "scroll box" && p.Control->ClassNameIs("TDBGrid")) {
      auto* grid = static_cast<gui::TDBGrid*>(p.Control);
      grid->Columns().Add("nama", "Nama", 36);
      grid->Columns().Add("sektor", "Sektor", 40);
    }
  {
    TFormPicture built(s, "box_as_built");
    ASSERT_TRUE(built.Taken());
    EXPECT_EQ(built.Differing(built.Of(box)), 0) << "pixels of the box that the form's picture shows otherwise than the screen";
  }
  // The contents scroll by 50 pixels to the left and 36 up: every child moves with them.
  for (int i = 0; i < s.Box->ControlCount(); ++i) {
    gui::TControl* c = s.Box->Controls(i);
    c->SetBounds(c->Left() - 50, c->Top() - 36, c->Width(), c->Height());
  }
  for (const auto& [bar, by] : {std::pair{SB_VERT, 36}, std::pair{SB_HORZ, 50}}) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, by};
    SetScrollInfo(box, bar, &si, TRUE);
  }
  TFormPicture scrolled(s, "box_scrolled");
  ASSERT_TRUE(scrolled.Taken());
  EXPECT_EQ(scrolled.Differing(scrolled.Of(box)), 0)
      << "pixels of the scrolled box that the form's picture shows otherwise than the screen";
}

// A form with a data grid showing its headings, on a panel (which the test hides: a form's
// picture for its show animation is taken while the form is hidden).
std::unique_ptr<gui::TForm> FormOfAGrid() {
  auto f = SmallForm("Daftar Keluarga", 360, 200);
  f->SetBounds(300, 60, 360, 200);
  auto* panel = PutOn<gui::TPanel>(f.get(), 10, 10, 320, 130);
  auto* grid = PutOn<gui::TDBGrid>(panel, 8, 8, 300, 110);
  grid->Columns().Add("nama", "Nama", 140);
  grid->Columns().Add("sektor", "Sektor", 90);
  return f;
}

// The data grid follows the skin on the screen and in its print alike: on either skin,
// after live skin, hue and scale changes, with its container shown or hidden, the grid's
// print (frame, headings, ground) equals its part of the screen; the screen shows the
// skin's ground and the form looks as made fresh.
TEST_F(ShowcasePrint, TheDataGridPrintsAsItShowsThroughEveryChange) {
  std::unique_ptr<gui::TForm> form = FormOfAGrid();
  TShowcase::ShowActivated(*form);
  auto* panel = static_cast<gui::TPanel*>(form->Controls(0));
  auto* grid = static_cast<gui::TDBGrid*>(panel->Controls(0));
  TsSkinManager& m = s.Manager();
  struct TChange {
    const char* Name;
    std::function<void()> Do;
    bool PlainSkin;  // the skin's own colours, which the ground is judged by
  };
  const TChange changes[] = {
      {"as_made", [] {}, true},
      {"other_skin", [&] { m.SetSkinName("Korvan Senja"); }, true},
      {"hue_shifted", [&] { m.SetHueOffset(120); }, false},
      {"hue_back", [&] { m.SetHueOffset(0); }, true},
      {"at_150", [&] { m.Options.SetScaleMode(TacScaleMode::sm150); }, true},
      {"at_200", [&] { m.Options.SetScaleMode(TacScaleMode::sm200); }, true},
      {"back_at_100", [&] { m.Options.SetScaleMode(TacScaleMode::sm100); }, true},
      {"first_skin_again", [&] { m.SetSkinName("Korvan Test"); }, true},
  };
  const HWND wnd = form->Handle();
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.Name);
    c.Do();
    skintest::TSkinHarness::Pump(150);
    skintest::RedrawWhole(wnd);
    gui::TBitmap& shot = s.Step(std::string(c.Name) + "_screen", wnd, [] {});
    ASSERT_NE(HookOn(*form, grid), nullptr) << "the form's adapter hooks the grid";
    EXPECT_EQ(HookName(HookOn(*form, grid)), "TacListViewWnd");
    if (c.PlainSkin) s.ExpectGroundOfTheSkin(std::string(c.Name) + ": the grid", wnd, shot, grid->Handle());
    EXPECT_EQ(PrintedDiffersFromScreen(wnd, shot, grid->Handle(), *s.H, std::string("grid_") + c.Name), 0)
        << "pixels of the grid's print that the screen shows otherwise";
    ShowWindow(panel->Handle(), SW_HIDE);
    EXPECT_EQ(PrintedDiffersFromScreen(wnd, shot, grid->Handle(), *s.H, std::string("grid_hidden_") + c.Name), 0)
        << "pixels of the grid's print, its container hidden, that the screen showed otherwise";
    ShowWindow(panel->Handle(), SW_SHOW);
    skintest::RedrawWhole(wnd);
    skintest::TSkinHarness::Pump(100);
    s.ExpectAsFresh(c.Name, *form, {FormOfAGrid, {}, {}});
  }
}

}  // namespace
}  // namespace showcase
