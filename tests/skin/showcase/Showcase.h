// The showcase: a program's windows built the way the program builds them and skinned by
// nothing but the chain a program goes through: one skin manager on the test skin with its
// default rules, whose window-creation hook gives every form its provider when it is first
// activated, whose provider's adapter hooks the controls by the class-name lists, and a
// frame skinned by the adapter placed on it. Every step writes one screenshot into
// build/tests/skin/showcase/shots, numbered in the order of the steps.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "../hooks/HookSteps.h"
#include "ShowcasePaletteOracle.h"
#include "gui/Buttons.h"
#include "gui/Chart.h"
#include "gui/ComCtrls.h"
#include "gui/DBCtrls.h"
#include "gui/DBGrids.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/Gauges.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "rtl/DateUtils.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acCtrlAdapter.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sFrameAdapter.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/hooks/acMainWnd.h"

namespace showcase {

// The day every date picker of the showcase shows: a form made fresh after midnight must
// show what the live one shows.
inline rtl::TDateTime ShowcaseDay() { return rtl::EncodeDate(2026, 12, 12); }

// A scroll box of the program's own (the class layer has none): a container whose client
// area scrolls, known to the adapter's lists by its class name.
class TScrollBox : public gui::TCustomControl {
  KORVAN_CLASS(TScrollBox)
 public:
  explicit TScrollBox(rtl::TComponent* owner) : gui::TCustomControl(owner) {}

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TCustomControl::CreateParams(params);
    params.Style |= WS_VSCROLL | WS_HSCROLL;
    params.ExStyle |= WS_EX_CLIENTEDGE;
  }
  // The bars move as the user scrolls (the contents stay: the bars are what is shown).
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == WM_VSCROLL || m.Msg == WM_HSCROLL) {
      const int bar = m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
      SCROLLINFO si{sizeof si, SIF_ALL};
      GetScrollInfo(Handle(), bar, &si);
      switch (LOWORD(m.WParam)) {
        case SB_LINEUP: si.nPos -= 10; break;
        case SB_LINEDOWN: si.nPos += 10; break;
        case SB_PAGEUP: si.nPos -= int(si.nPage); break;
        case SB_PAGEDOWN: si.nPos += int(si.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: si.nPos = si.nTrackPos; break;
        default: break;
      }
      si.fMask = SIF_POS;
      SetScrollInfo(Handle(), bar, &si, TRUE);
      m.Result = 0;
      return;
    }
    gui::TCustomControl::WndProc(m);
  }
  void CreateHandleDone() override {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 400, 120, 0, 0};
    SetScrollInfo(Handle(), SB_VERT, &si, FALSE);
    si.nMax = 800, si.nPage = 400;
    SetScrollInfo(Handle(), SB_HORZ, &si, FALSE);
  }
};

// The name of a hook's class (the names the adapter's and the dialog rules' tables use);
// the compiler's name for a class this table does not know.
std::string HookName(const skin::TacMainWnd* hook);

// One control put on a container: its class name is what the rules look at.
struct TPlaced {
  gui::TControl* Control;
  std::string Where;
};

// One kind of control the class layer has, and the hook the adapter's lists give it
// ("" none; "handler" the speed buttons' handler of the windowless kinds).
struct TKind {
  const char* ClassName;
  const char* Hook;
  std::function<gui::TControl*(rtl::TComponent* owner)> Make;
};
const std::vector<TKind>& ControlKinds();

// A region of a form's shot that may show differently from the fresh form's without a
// fault, and why: the caret blinks, a clock goes on, the mouse hovers. The oracle excuses
// nothing else.
struct TExcused {
  std::string Why;
  RECT Where;  // in the form's shot
};

// How the fresh twin of a form is made. The form's class, its place and size, its caption,
// its skin and scale (the manager's, which both share), its provider's properties, its
// reading order and its window state are taken from the form itself; Make and Prepare add
// what a test's own form needs.
struct TFresh {
  // A new, unshown form of the same class built as the program builds it (the showcase's
  // own forms need none).
  std::function<std::unique_ptr<gui::TForm>()> Make;
  // What the program sets on the new form (and its provider, if it has one) before it shows.
  std::function<void(gui::TForm&)> Prepare;
  std::vector<TExcused> Excused;
  // What the program does to the new form once it shows at its place (an MDI form's
  // children made where they lie, say).
  std::function<void(gui::TForm&)> Shown;
  // For a form the change left minimized: how the new form is minimized, the way the form
  // was, once it shows restored. Without it the new form is made minimized.
  std::function<void(gui::TForm&)> Minimize;
};

// What a border window shows around its window: the screen over it with its window lifted
// (a layered window's own DC reads as zeros under Wine, so the screen is what tells), the
// part its shadow leaves, its window's place and the part the screen shows (all in its own
// coordinates), and the parts other windows over it cover.
struct TBorderShot {
  gui::TBitmap* Screen = nullptr;
  RECT Shown{}, Owner{}, OnScreen{};
  std::vector<RECT> Covered;
};

class TShowcase {
 public:
  TShowcase();
  explicit TShowcase(std::nullptr_t);  // only the places of a form's parts, no harness
  ~TShowcase();

  std::unique_ptr<skintest::TSkinHarness> H;
  skin::TsSkinManager& Manager() { return *H->Manager; }

  std::unique_ptr<gui::TForm> Main, Second, Tool, Bordered;
  gui::TMainMenu* MainMenu = nullptr;
  gui::TPopupMenu* Popup = nullptr;
  gui::TPageControl* Pages = nullptr;
  TScrollBox* Box = nullptr;
  gui::TPanel* Panel = nullptr;
  gui::TGroupBox* Group = nullptr;
  gui::TFrame* Frame = nullptr;
  skin::TsFrameAdapter* FrameAdapter = nullptr;
  gui::TScrollBar* Bar = nullptr;  // the form's own scroll-bar control
  gui::TControl* Speed = nullptr;   // the form's own speed button (with a glyph)
  gui::TWinControl* Combo = nullptr;
  std::vector<TPlaced> Placed;

  // Builds the main form with every kind on every container, the second form and the tool
  // window, shows and activates each (the window-creation hook skins them), then turns
  // extended borders on and shows the bordered form.
  void BuildAndShow();
  // Shows and activates a form as the program does, and lets the hook and the paints run.
  static void ShowActivated(gui::TForm& f);
  // The showcase's forms as the program builds them, unshown; Keep (when given) learns the
  // places of the main form's parts.
  static std::unique_ptr<gui::TForm> MakeMain(TShowcase* keep);
  static std::unique_ptr<gui::TForm> MakeSecond();
  static std::unique_ptr<gui::TForm> MakeTool();
  static std::unique_ptr<gui::TForm> MakeBordered();

  // The picture oracle. After a live change, a form must look as the same form made fresh
  // in the state the change ended in: a new form of its class, built with the same skin,
  // scale, density, options, provider properties, reading order and window state, shown
  // at the same place and size, active when the form is (an inactive one is never
  // activated). The screen of both forms must be equal but for the named excused regions,
  // and the form may show no black where the fresh one shows none (outside those regions
  // and the caret); a border window must lie around both alike (outside the form it
  // holds only its shadow, which needs composition: the one black excused). On a
  // difference both pictures and one of the differing pixels are written beside the
  // steps' shots. Returns the number of differing pixels.
  int ExpectAsFresh(const std::string& step, gui::TForm& form, const TFresh& fresh = {});
  // The oracle for a window the class layer does not make (a dialog of the system's):
  // Live's picture beside that of the window MakeFresh makes, shown and painted at the
  // same place in the state the change ended in; equal but for the carets and what other
  // windows cover. Returns the number of differing pixels.
  int ExpectLooksAs(const std::string& step, HWND live, const std::function<HWND()>& makeFresh);
  // The oracle on each of the showcase's forms not freed, after the screen as the change
  // left it (ExpectScreenShowsEachForm). Each must show but those the test hid (Hidden),
  // which must be hidden: a form a change lost from the screen fails.
  void ExpectEveryFormAsFresh(const std::string& step, const std::vector<TExcused>& excused = {},
                              const std::vector<const gui::TForm*>& hidden = {});
  // A shown form's border window lies right above its form in the system's order, topmost
  // only with it: a window between them, or one shown later over a topmost border window,
  // shows through the border window's see-through middle where the form is (a hidden
  // window between them shows nothing and is passed over). Returns the
  // number of faults (none while an animation holds the border window).
  static int ExpectBorderWindowOnItsForm(const std::string& step, gui::TForm& form);
  // The same for each of the showcase's forms.
  int ExpectBorderWindowsOnTheirForms(const std::string& step);
  // A window just activated (a form, or a hooked dialog with the border window Border) lies
  // on top of the windows of its band (topmost or not), under none but the windows it owns,
  // its border window right above it. Returns the number of faults.
  static int ExpectActivatedOnTop(const std::string& step, HWND wnd, HWND border);
  static int ExpectActivatedOnTop(const std::string& step, gui::TForm& form);
  // The screen as the user sees it, read before anything lifts a form: where each shown
  // form lies, title and frame included, but for what the windows above it (in the
  // system's order) cover, it shows what the form holds there, and what its border window
  // holds where that is not see-through. A window the screen stacks otherwise (a border
  // window over a form it lies below, a form under one it lies above) shows torn; an
  // engine window left over the form (an animation's picture, a fade) fails by itself.
  // Returns the number of differing pixels.
  int ExpectScreenShowsEachForm(const std::string& step);

  // One step: its action, the paints it caused, then the screenshot of Window, written as
  // <nn>_<name>.png. Every screenshot is judged by the palette oracle.
  gui::TBitmap& Step(const std::string& name, HWND window, const std::function<void()>& action, DWORD settleMs = 120);
  gui::TBitmap& Shot(const std::string& name, HWND window);
  // The palette oracle's ground check on every placed control of the named classes that
  // Form's shot shows whole (a control on a hidden page or cut by its container is passed
  // over), reported under Step. Returns the number of faults.
  int ExpectGroundsOfTheSkin(const std::string& step, HWND form, gui::TBitmap& shot,
                             const std::vector<std::string_view>& classNames);
  // The same check on one child window of Window, as Window's shot shows it, reported
  // under Name. Returns the number of faults.
  int ExpectGroundOfTheSkin(const std::string& name, HWND window, gui::TBitmap& shot, HWND child);

  // The provider of a form (the window-creation hook's, when nobody else gave it one).
  static skin::TsSkinProvider* ProviderOf(gui::TForm* f);
  // The hook the form's adapter holds for a control.
  skin::TacMainWnd* HookOf(gui::TWinControl* c);

  // Every window and child skinned as the rules say; every form in its border window while
  // the manager draws extended borders.
  void ExpectSkinnedAsRules();

  // Two shots of one window compared, the differences written beside the shots.
  int JudgeShots(const std::string& step, const std::string& what, gui::TBitmap& live, gui::TBitmap& made,
                 const std::vector<RECT>& excused, const std::string& excuses, const std::vector<RECT>& blackExcused);

 private:
  // The pixels a form holds (read from its window, not from the screen) beside its twin's,
  // within the form's region and the screen; the differences written beside the shots.
  int JudgeHeld(const std::string& step, const std::string& what, HWND live, gui::TBitmap& held, gui::TBitmap& fresh,
                const std::vector<RECT>& excused);
  // <test>_<nn>_<name>: the next shot's file name.
  std::string ShotName(const std::string& name);
  // The border window of Owner shot over its whole rectangle (Twin, the window compared
  // with Owner, passed over as a window over it).
  void ShootBorder(TBorderShot& shot, const std::string& name, HWND owner, skin::TacBorderForm& border, HWND twin);
  // A border window's frame and title beside its fresh twin's, on the screen around its
  // window, but for the shadow.
  int JudgeBorder(const std::string& step, const std::string& what, TBorderShot& live, TBorderShot& fresh);
  // A border window on both or neither, reaching alike beyond its window (LiveAround, as
  // the live one did when shot), and showing alike.
  int JudgeBorders(const std::string& step, const std::string& what, HWND liveBorder, const RECT& liveAround,
                   HWND fresh, HWND freshBorder, TBorderShot& liveShot, TBorderShot& freshShot);
  int steps_ = 0;
  TPaletteOracle palette_{KORVAN_SHOWCASE_SKINS, "Korvan Test", "Korvan Senja"};
};

// Pixels of R (in the window's coordinates) that differ between two shots of one window.
int ChangedIn(gui::TBitmap& a, gui::TBitmap& b, const RECT& r);
// Pixels of R in a shot within a small distance of Color.
int NearColour(gui::TBitmap& shot, const RECT& r, COLORREF color);
// The box of those pixels, empty when R holds none.
RECT NearColourBox(gui::TBitmap& shot, const RECT& r, COLORREF color);
// Images holds one picture: a square of Color, Size pixels wide.
void OneSquareImage(gui::TCustomImageList& images, int size, COLORREF color);
// The caret's place in a form's shot (widened a little), empty when the caret is in another
// window.
RECT CaretIn(HWND form);
// R of a child in its form's shot, whole.
RECT PlaceIn(HWND form, HWND child);
// Opens a popup menu with Open; Look gets the popup window once it shows, then it closes.
void WithPopup(const std::function<void()>& open, std::function<void(HWND)> look);
// The child of Form of the same class at the same place as Like in its own form (LikeForm).
HWND SameChild(HWND form, HWND likeForm, HWND like);
// Whether window A lies above window B among their siblings.
bool Above(HWND a, HWND b);
// R of a windowless control in its form's shot.
RECT PlaceIn(HWND form, gui::TControl* graphic);
RECT WholeOf(gui::TBitmap& b);
// An item of a form's menu line on the screen (a pixel in from each side: the line may
// frame it) at rest, while the menu a real click on it opened is open, and once that menu
// closed, the mouse away in the screen's corner meanwhile. Opened: the item's menu showed.
struct TClickedMenuItem {
  gui::TBitmap Resting, Pressed, After;
  bool Opened = false;
};
void ClickMenuLineItem(TShowcase& s, HWND form, int position, TClickedMenuItem& shots);
// The item looks pressed (at least a third of it other than at rest) while its menu is
// open, and as at rest again once the menu closed.
void ExpectPressedWhileOpen(TClickedMenuItem& shots);
// The first item's menu opened by a click on the form's menu line: the menu's picture and
// place, and the screen where the form lies while it is open (the item pressed, the menu
// over the form), the carets excused. Null pictures when no menu opened.
struct TClickedMenu {
  gui::TBitmap* Menu = nullptr;
  gui::TBitmap Form;
  RECT Place{};  // the menu's, beside the form's
  RECT Caret{};  // in Form
};
void ClickTheFirstItem(TShowcase& s, gui::TForm& form, const std::string& name, TClickedMenu& shot);
// The menu clicked open on a live form and on its fresh twin: both opened, at the same
// place, looking alike, and the forms under them alike but for the carets.
void ExpectClickedMenusAlike(TShowcase& s, const std::string& step, TClickedMenu& live, TClickedMenu& fresh);
// A form made fresh, shown active where the live one lies, at its size.
void ShowWhereLiveLies(gui::TForm& twin, HWND live);
// The scroll-bar control on the main form's frame; nullptr when none was placed.
gui::TScrollBar* FrameScrollBar(const TShowcase& s);
// Pixels of the frame and title (all but the client area of Window, as it lies in the
// window's shot) that differ between two shots of windows of one size.
int FrameChanged(gui::TBitmap& a, gui::TBitmap& b, HWND window);

// A title bar on the second form freed before its provider, one on the tool window freed
// after it; each form is repainted after each end, with a screenshot while the bar shows.
void FreeTitleBarsAndProviders(TShowcase& s);

// The mouse as the user moves it: real input, queued whole before the program looks at it
// (a press may start a tracking loop of its own that reads the rest). Points on the screen.
INPUT MouseInput(DWORD flags, POINT at = {});
void MouseTo(POINT p);
// The mouse moved where no window of the showcase is, and what it hovered at rest again.
void MouseAway();
// Pumps until Done (or a few seconds have passed).
void PumpUntil(const std::function<bool()>& done);
void ClickAt(POINT p);
void Drag(POINT from, POINT to);

// Pixels of a window's print (Message: WM_PRINT with its frame and client area, or
// WM_PRINTCLIENT) that differ from its part of the screen shot of Top; the print is saved as
// "printed_<Name>".
int PrintedDiffersFromScreen(HWND top, gui::TBitmap& screen, HWND w, skintest::TSkinHarness& h,
                             const std::string& name, UINT message = WM_PRINT);

// The monitor's density as the system tells it, played by the test while it lives: the
// system cannot change its own while the program runs.
class TMonitorAt {
 public:
  explicit TMonitorAt(int ppi);
  ~TMonitorAt();
  TMonitorAt(const TMonitorAt&) = delete;
  TMonitorAt& operator=(const TMonitorAt&) = delete;
  void Set(int ppi);
};

// A small form of the program's (its provider and adapter come from the window-creation
// hook when it is shown and activated).
std::unique_ptr<gui::TForm> SmallForm(const char* caption, int w, int h);
// A control of T made on Parent (which owns it) at (X, Y), W x H.
template <class T>
T* PutOn(gui::TWinControl* parent, int x, int y, int w, int h) {
  auto* c = new T(parent);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  return c;
}
// The hook a form's own adapter holds for a control.
skin::TacMainWnd* HookOn(gui::TForm& form, gui::TWinControl* c);
// Shows the form, names the program's classes in its adapter's lists (row, class name) as
// a program fills them, and gives the adapter the controls.
void ShowWithListed(TShowcase& s, gui::TForm& form, const std::string& step,
                    const std::vector<std::pair<size_t, const char*>>& listed,
                    const std::vector<gui::TWinControl*>& controls);

// The window moved and sized onto a place (a live window's rectangle, for its twin), neither
// restacked nor activated, and let paint.
void PlaceAt(HWND wnd, const RECT& place);

// The running test's name as the shots are named by it (a parameter's name joined by "_").
std::string TestName();

// A test run in each frame a skinned form shows: its skin drawn in a border window around it
// (the manager's extended borders) or in the form's own frame. The parameter is whether the
// border window is on; the name puts it after the test's.
class TInEachFrame : public ::testing::WithParamInterface<bool> {
 public:
  bool BorderWindow() const { return GetParam(); }
  // The showcase's forms, built and shown (in border windows), put in this test's frame.
  void ShownInFrame(TShowcase& s) const {
    s.Manager().SetExtendedBorders(BorderWindow());
    skintest::TSkinHarness::Pump(150);
  }
  static std::string Named(const ::testing::TestParamInfo<bool>& p) {
    return p.param ? "border_window" : "own_frame";
  }
};
#define SHOWCASE_IN_EACH_FRAME(fixture) \
  INSTANTIATE_TEST_SUITE_P(Frames, fixture, ::testing::Bool(), TInEachFrame::Named)
// A fixture whose showcase (its member s) is built and shown by Base, then put in the
// running test's frame.
template <class Base>
class TInEachFrameOf : public Base, public TInEachFrame {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (!::testing::Test::HasFatalFailure()) ShownInFrame(this->s);
  }
};

// A test on the showcase built and shown, with the places of controls in the main form's shot.
class TShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  RECT On(gui::TWinControl* c) { return PlaceIn(s.Main->Handle(), c->Handle()); }
  RECT OnGraphic(gui::TControl* c) { return PlaceIn(s.Main->Handle(), c); }
  TShowcase s;
};

}  // namespace showcase
