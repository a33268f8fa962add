// An MDI program skinned through the whole chain (manager, window-creation hook, provider,
// adapter): a main form whose client window holds three child forms. The client shows the
// main form's skin behind the children, its scroll bars are skinned, a maximized child's
// icon and buttons sit in the skinned menu line, the window menu lists the children, and
// the arrangements, a child's going and the skin's going and coming back keep it so.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Showcase.h"
#include "ShowcaseDialogs.h"
#include "ShowcaseScaleOracle.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "rtl/Utf.h"
#include "skin/core/sMessages.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinProvider.h"

namespace showcase {
namespace {

using namespace skin;

COLORREF ScreenPixel(HWND wnd, POINT at) {
  ClientToScreen(wnd, &at);
  HDC dc = GetDC(nullptr);
  const COLORREF c = GetPixel(dc, at.x, at.y);
  ReleaseDC(nullptr, dc);
  return c;
}

// A child form that tells when it is freed.
class TRak : public gui::TForm {
 public:
  using gui::TForm::TForm;
  ~TRak() override {
    if (gone) *gone = true;
  }
  bool* gone = nullptr;
};

// The main form as the program builds it, unshown: a "Berkas" menu and the window menu
// "Jendela".
std::unique_ptr<gui::TForm> MakeFrame() {
  auto frame = std::make_unique<gui::TForm>(nullptr);
  frame->SetCaption("Gudang Jemaat");
  frame->FormStyle = gui::TFormStyle::fsMDIForm;
  frame->SetBounds(20, 20, 640, 460);
  auto* menu = new gui::TMainMenu(frame.get());
  for (const char* caption : {"Berkas", "Jendela"}) {
    auto* top = new gui::TMenuItem(frame.get());
    top->SetCaption(caption);
    auto* sub = new gui::TMenuItem(frame.get());
    sub->SetCaption(std::string(caption) == "Berkas" ? "Buka" : "Bertingkat");
    top->Add(sub);
    menu->Items()->Add(top);
  }
  frame->SetMenu(menu);
  frame->WindowMenu = menu->Items()->Items(1);
  return frame;
}

// Where a child lies in its client and how it shows: its number (the n of "Rak n"), its
// place when not minimized or maximized, in the client's coordinates, and its show state.
struct TChildPlace {
  int Number;
  RECT Normal;
  UINT Show = SW_SHOWNORMAL;
};

// The three children "Rak 1" to "Rak 3" as the program first makes them, each a step lower
// and further right, the last one on top and active.
std::vector<TChildPlace> FirstPlaces() {
  std::vector<TChildPlace> v;
  for (int i = 1; i <= 3; ++i) v.push_back({i, {10 + 30 * i, 10 + 24 * i, 250 + 30 * i, 170 + 24 * i}});
  return v;
}

// The children of Frame's client as they lie now, from the bottom one to the active one on
// top.
std::vector<TChildPlace> PlacesNow(gui::TForm& frame) {
  std::vector<TChildPlace> v;
  for (HWND c = GetWindow(GetWindow(frame.ClientHandle, GW_CHILD), GW_HWNDLAST); c; c = GetWindow(c, GW_HWNDPREV)) {
    auto* f = dynamic_cast<gui::TCustomForm*>(gui::TWinControl::FromHandle(c));
    if (!f || !IsWindowVisible(c)) continue;
    WINDOWPLACEMENT wp{sizeof wp};
    GetWindowPlacement(c, &wp);
    TChildPlace place{std::stoi(f->Caption().substr(4)), wp.rcNormalPosition, wp.showCmd};
    // The program gives a child its place at 96 pixels an inch and the skin grows it from
    // there, its corner in the client as its client: the place it was given is the one the
    // skin's scale grows to where it lies (a minimized or maximized child keeps the one it
    // has). The frame it was given holds the system's caption: what the skin's scale added
    // to the title band came with the scale.
    const LRESULT ppi = f->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETSCALE), 1);
    RECT client{};
    if (ppi > 96 && wp.showCmd == SW_SHOWNORMAL && GetClientRect(c, &client)) {
      RECT& r = place.Normal;
      const TsSkinProvider* p = TShowcase::ProviderOf(dynamic_cast<gui::TForm*>(f));
      const int frameX = (r.right - r.left) - client.right,
                frameY = (r.bottom - r.top) - client.bottom - (p ? p->TitleGrowth() : 0);
      r.left = ::MulDiv(r.left, 96, int(ppi));
      r.top = ::MulDiv(r.top, 96, int(ppi));
      r.right = r.left + frameX + ::MulDiv(client.right, 96, int(ppi));
      r.bottom = r.top + frameY + ::MulDiv(client.bottom, 96, int(ppi));
    }
    v.push_back(place);
  }
  return v;
}

// Frame's children made in Frame's client at their places, in order (the last one active),
// each with an edit "Kolekte n", then minimized or maximized as they lie.
std::vector<TRak*> MakeChildren(gui::TForm& frame, const std::vector<TChildPlace>& places = FirstPlaces()) {
  // A new child goes to the program's MDI form: the main form while they are made.
  gui::TCustomForm* main = gui::Application->MainForm();
  gui::Application->SetMainForm(&frame);
  std::vector<TRak*> children;
  for (const TChildPlace& p : places) {
    auto* c = new TRak(nullptr);
    c->FormStyle = gui::TFormStyle::fsMDIChild;
    c->SetCaption("Rak " + std::to_string(p.Number));
    c->SetBounds(p.Normal.left, p.Normal.top, p.Normal.right - p.Normal.left, p.Normal.bottom - p.Normal.top);
    auto* e = new gui::TEdit(c);
    e->SetParent(c);
    e->SetBounds(10, 10, 140, 22);
    e->SetText("Kolekte " + std::to_string(p.Number));
    c->Show();
    children.push_back(c);
  }
  gui::Application->SetMainForm(main);
  skintest::TSkinHarness::Pump(100);
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i].Show == SW_SHOWMINIMIZED)
      SendMessageW(children[i]->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else if (places[i].Show == SW_SHOWMAXIMIZED)
      children[i]->SetWindowState(gui::TWindowState::wsMaximized);
  skintest::TSkinHarness::Pump(150);
  return children;
}

class ShowcaseMDI : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    frame = MakeFrame();
    TShowcase::ShowActivated(*frame);
    children = MakeChildren(*frame);
    provider = TShowcase::ProviderOf(frame.get());
    ASSERT_NE(provider, nullptr) << "the window-creation hook skinned the main form";
  }
  void TearDown() override {
    frame.reset();  // the children's windows go with the client
    for (TRak* c : children) delete c;
    skintest::TSkinHarness::Pump(50);
  }
  // The oracle on the main form: it must look as a main form made fresh with its children
  // made where they lie now, minimized or maximized as they are (the program's MDI form
  // while it lives, the twin takes the engine's MDI roles back to the form when it goes).
  // Where no child reaches past the client, the client shows no scroll bar either.
  void ExpectAsFresh(const std::string& step) {
    std::vector<TRak*> made;
    TFresh how;
    how.Make = MakeFrame;
    const std::vector<TChildPlace> places = PlacesNow(*frame);
    // The child active as it lies (the next one once the active one is minimized) is the
    // active one of the new form too.
    gui::TCustomForm* const active = frame->ActiveMDIChild();
    const std::string activeCaption = active ? active->Caption() : "";
    how.Shown = [&](gui::TForm& f) {
      made = MakeChildren(f, places);
      for (TRak* c : made)
        if (c->Caption() == activeCaption && f.ActiveMDIChild() != c) {
          SendMessageW(f.ClientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c->Handle()), 0);
          skintest::TSkinHarness::Pump(150);
        }
    };
    TsSkinProvider* const mdi = MDISkinProvider;
    TsSkinProvider* const maxChild = MaxChildProvider;
    s.ExpectAsFresh(step, *frame, how);
    for (TRak* c : made) delete c;
    skintest::TSkinHarness::Pump(50);
    MDISkinProvider = mdi;
    MaxChildProvider = maxChild;
    // The room the client has without bars: a child lying under a needless bar (a minimized
    // one at the client's foot) fits as well, and the bar must go.
    RECT client{};
    GetClientRect(Client(), &client);
    const LONG_PTR bars = GetWindowLongPtrW(Client(), GWL_STYLE);
    if (bars & WS_VSCROLL) client.right += GetSystemMetrics(SM_CXVSCROLL);
    if (bars & WS_HSCROLL) client.bottom += GetSystemMetrics(SM_CYHSCROLL);
    bool past = false;
    for (TRak* c : children) {
      if (!IsWindowVisible(c->Handle()) || IsZoomed(c->Handle())) continue;
      RECT r = PlaceIn(Client(), c->Handle());
      OffsetRect(&r, -2, -2);  // past the client's edge
      past = past || r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom;
    }
    if (!past) {
      EXPECT_EQ(GetWindowLongPtrW(Client(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0) << step << ": every child fits";
      if (TacMDIWnd* hook = ClientHook()) {  // none while the skin is removed
        EXPECT_FALSE(hook->HorzBar().FVisible || hook->VertBar().FVisible) << step;
      }
    }
  }
  // The middle of one of the maximized child's buttons in the menu line, on the screen.
  POINT OnScreen(const TacTitleButtonData& b) const {
    RECT w{};
    GetWindowRect(frame->Handle(), &w);
    const POINT at = provider->BorderOffset();
    return POINT{w.left + (b.Rect.Left + b.Rect.Right) / 2 - at.x, w.top + (b.Rect.Top + b.Rect.Bottom) / 2 - at.y};
  }
  // What the user sees of the maximized child's buttons in Shot (a picture of the main
  // form's window): the skin's small glyphs, each its own shape in the dark ink on the menu
  // line (a cross, a bar at the foot, two windows), never a block. Places are in the
  // glyph's 16 x 16 square.
  void ExpectButtonShapes(gui::TBitmap& shot) {
    constexpr COLORREF kInk = RGB(20, 30, 60);
    const POINT at = provider->BorderOffset();
    const TacTitleButtonData& min = provider->MDIMin;
    HDC dc = shot.Canvas().Handle();
    const struct {
      const char* name;
      const TacTitleButtonData& b;
      std::vector<POINT> ink, clear;
    } cases[] = {
        {"close", provider->MDIClose, {{4, 4}, {11, 4}, {4, 11}, {11, 11}, {7, 7}, {8, 8}},
         {{7, 4}, {4, 7}, {11, 8}, {8, 11}, {1, 1}, {14, 14}}},
        {"minimize", min, {{4, 10}, {8, 11}, {11, 11}}, {{8, 4}, {4, 4}, {11, 4}, {8, 7}, {1, 1}}},
        {"restore", provider->MDIMax, {{12, 3}, {12, 8}, {3, 6}, {3, 12}, {9, 12}}, {{5, 9}, {10, 5}, {1, 1}, {14, 14}}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_EQ(c.b.Rect.Width(), 16);
      const int x0 = c.b.Rect.Left - at.x, y0 = c.b.Rect.Top - at.y;
      for (POINT p : c.ink) EXPECT_EQ(GetPixel(dc, x0 + p.x, y0 + p.y), kInk) << p.x << "," << p.y << " is ink";
      // Beside the glyph's strokes the menu line shows through, as left of the buttons.
      for (POINT p : c.clear)
        EXPECT_EQ(GetPixel(dc, x0 + p.x, y0 + p.y), GetPixel(dc, min.Rect.Left - at.x - 3, y0 + p.y))
            << p.x << "," << p.y << " is the menu line";
    }
  }
  HWND Client() const { return frame->ClientHandle; }
  TacMDIWnd* ClientHook() const { return provider && provider->MDIForm ? provider->MDIForm->ClientHook.get() : nullptr; }
  // A pixel of the client's free part (bottom right) on screen, and where it lies in the
  // main form's image.
  void ClientBackground(COLORREF& onScreen, COLORREF& inImage) {
    RECT cr;
    GetClientRect(Client(), &cr);
    const POINT at{cr.right - 6, cr.bottom - 6};
    RedrawWindow(frame->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    skintest::TSkinHarness::Pump(60);
    onScreen = ScreenPixel(Client(), at);
    RECT client, form;
    GetWindowRect(Client(), &client);
    GetWindowRect(frame->Handle(), &form);
    const POINT offset = provider->BorderOffset();
    const int edge = (GetWindowLongPtrW(Client(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ? 2 : 0;
    inImage = GetPixel(provider->SkinData()->FCache->Canvas().Handle(), client.left - form.left + offset.x + edge + at.x,
                       client.top - form.top + offset.y + edge + at.y);
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> frame;
  std::vector<TRak*> children;
  TsSkinProvider* provider = nullptr;
};

// A child closed, minimized and restored, and the children cascaded and tiled, with the
// main form in its border window and in its own frame: the manager draws extended borders,
// or not, from before the main form is made.
class ShowcaseMDIInEachFrame : public ShowcaseMDI, public TInEachFrame {
 protected:
  void SetUp() override {
    s.Manager().SetExtendedBorders(BorderWindow());
    ShowcaseMDI::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(provider->HasBorderWindow(), BorderWindow());
  }
};
SHOWCASE_IN_EACH_FRAME(ShowcaseMDIInEachFrame);

TEST_F(ShowcaseMDI, TheClientStandsOnTheMainFormsSkinAndTheChildrenAreSkinned) {
  s.Shot("three_children", frame->Handle());
  EXPECT_EQ(MDISkinProvider, provider);
  ASSERT_NE(ClientHook(), nullptr) << "the companion hooked the client window";
  EXPECT_EQ(ClientHook()->FProvider, provider);
  EXPECT_TRUE(IsWndSkinned(Client()));
  for (TRak* c : children) {
    SCOPED_TRACE(c->Caption());
    EXPECT_TRUE(IsWndSkinned(c->Handle())) << "skinned as the client made it";
    EXPECT_NE(TShowcase::ProviderOf(c), nullptr);
  }
  COLORREF onScreen = 0, inImage = 0;
  ClientBackground(onScreen, inImage);
  EXPECT_EQ(onScreen, inImage) << "the client shows the main form's image";
  EXPECT_NE(onScreen, GetSysColor(COLOR_APPWORKSPACE));
}

TEST_F(ShowcaseMDI, AChildOutsideTheClientBringsSkinnedScrollBars) {
  ASSERT_NE(ClientHook(), nullptr);
  s.Step("child_outside", frame->Handle(), [&] { children[0]->SetBounds(520, 360, 240, 160); }, 200);
  const LONG_PTR style = GetWindowLongPtrW(Client(), GWL_STYLE);
  EXPECT_TRUE(style & (WS_HSCROLL | WS_VSCROLL)) << "the client scrolls to the child";
  EXPECT_TRUE(ClientHook()->HorzBar().FVisible || ClientHook()->VertBar().FVisible)
      << "the hook's skinned bars stand in for the system's";
  s.Step("child_back", frame->Handle(), [&] { children[0]->SetBounds(20, 20, 240, 160); }, 200);
}

TEST_P(ShowcaseMDIInEachFrame, AMaximizedChildsButtonsSitInTheSkinnedMenuLine) {
  gui::TCustomForm* active = frame->ActiveMDIChild();
  ASSERT_NE(active, nullptr);
  gui::TBitmap& atRest = s.Shot("at_rest", frame->Handle());
  gui::TBitmap& maximized =
      s.Step("child_maximized", frame->Handle(), [&] { active->SetWindowState(gui::TWindowState::wsMaximized); }, 250);
  EXPECT_TRUE(IsZoomed(active->Handle()));
  EXPECT_TRUE(MaxChildHasSysMenu());
  EXPECT_TRUE(provider->ChildButtonsInMenuLine());
  EXPECT_GT(provider->MDIClose.Rect.Width(), 0) << "the close button is painted into the menu line";
  ExpectButtonShapes(maximized);
  ExpectAsFresh("child_maximized");
  // The buttons answer the mouse as the user clicks them: restore, and close.
  for (const TacTitleButtonData* b : {&provider->MDIClose, &provider->MDIMax, &provider->MDIMin}) {
    const POINT at = OnScreen(*b);
    EXPECT_EQ(SendMessageW(frame->Handle(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), b->HitCode);
  }
  // The menu line's row of the buttons, across the form.
  const POINT offset = provider->BorderOffset();
  const RECT line{0, provider->MDIMax.Rect.Top - offset.y, frame->Width(), provider->MDIMax.Rect.Bottom - offset.y};
  gui::TBitmap& restored =
      s.Step("restore_clicked", frame->Handle(), [&] { ClickAt(OnScreen(provider->MDIMax)); }, 250);
  EXPECT_EQ(ChangedIn(atRest, restored, line), 0) << "nothing of the buttons stays in the menu line";
  EXPECT_FALSE(IsZoomed(active->Handle()));
  EXPECT_FALSE(MaxChildHasSysMenu());
  EXPECT_FALSE(provider->ChildButtonsInMenuLine());
  ExpectAsFresh("restore_clicked");
  active->SetWindowState(gui::TWindowState::wsMaximized);
  skintest::TSkinHarness::Pump(200);
  ASSERT_TRUE(provider->ChildButtonsInMenuLine());
  bool gone = false;
  static_cast<TRak*>(active)->gone = &gone;
  s.Step("close_clicked", frame->Handle(), [&] { ClickAt(OnScreen(provider->MDIClose)); }, 250);
  EXPECT_TRUE(gone) << "the active child closed and freed";
  // The next child comes up maximized and covers the client: no bars show.
  EXPECT_EQ(GetWindowLongPtrW(Client(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
  EXPECT_FALSE(ClientHook()->HorzBar().FVisible || ClientHook()->VertBar().FVisible);
  std::erase(children, static_cast<TRak*>(active));
  EXPECT_EQ(frame->MDIChildCount(), 2);
  ExpectAsFresh("close_clicked");
}

TEST_P(ShowcaseMDIInEachFrame, TheWindowMenuListsEachChildOnceAndArrangementsRepaint) {
  gui::TMenuItem* window = frame->WindowMenu;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first opening" : "opened again");
    SendMessageW(frame->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(window->Handle()), 1);
    for (TRak* c : children) {
      int listed = 0;
      bool checked = false;
      for (int i = 0; i < window->Count(); ++i)
        if (window->Items(i)->Caption() == c->Caption()) {
          ++listed;
          checked = window->Items(i)->Checked();
        }
      EXPECT_EQ(listed, 1) << c->Caption();
      EXPECT_EQ(checked, c == frame->ActiveMDIChild()) << c->Caption();
    }
  }
  struct TRow {
    std::string Name;
    std::function<void()> Arrange;
  };
  const TRow rows[] = {{"cascade", [&] { frame->Cascade(); }},
                       {"tile", [&] { frame->Tile(); }}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    gui::TBitmap& shot = s.Step(row.Name, frame->Handle(), row.Arrange, 250);
    EXPECT_GT(shot.Width(), 0);
    COLORREF onScreen = 0, inImage = 0;
    ClientBackground(onScreen, inImage);
    if (std::string(row.Name) == "cascade") {
      EXPECT_EQ(onScreen, inImage);
    }
    for (TRak* c : children) EXPECT_TRUE(IsWndSkinned(c->Handle()));
    ExpectAsFresh(row.Name);
  }
}

TEST_P(ShowcaseMDIInEachFrame, AChildClosedMinimizedAndRestored) {
  TRak* closing = children[2];
  bool gone = false;
  closing->gone = &gone;
  s.Step("child_closed", frame->Handle(), [&] { closing->Close(); }, 200);
  EXPECT_TRUE(gone);
  children.pop_back();
  EXPECT_EQ(frame->MDIChildCount(), 2);
  gui::TCustomForm* other = children[0];
  s.Step("child_minimized", frame->Handle(),
         [&] { SendMessageW(other->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }, 250);
  EXPECT_TRUE(IsIconic(other->Handle()));
  ExpectAsFresh("child_minimized");
  s.Step("child_restored", frame->Handle(), [&] { SendMessageW(other->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0); },
         250);
  EXPECT_FALSE(IsIconic(other->Handle()));
  EXPECT_TRUE(IsWndSkinned(other->Handle()));
  ExpectAsFresh("child_restored");
}

TEST_F(ShowcaseMDI, TheSkinRemovedAndAppliedAgain) {
  s.Step("skin_removed", frame->Handle(), [&] { s.Manager().SetActive(false); }, 250);
  EXPECT_EQ(ClientHook(), nullptr) << "the client has its own procedure back";
  ExpectAsFresh("skin_removed");
  s.Step("skin_again", frame->Handle(), [&] { s.Manager().SetActive(true); }, 300);
  provider = TShowcase::ProviderOf(frame.get());
  ASSERT_NE(provider, nullptr);
  ASSERT_NE(ClientHook(), nullptr) << "hooked again";
  ExpectAsFresh("skin_again");
  COLORREF onScreen = 0, inImage = 0;
  ClientBackground(onScreen, inImage);
  EXPECT_EQ(onScreen, inImage);
}

// The main form's own picture (the one its veil, its minimize flight, its drag in a border
// window and its hide and scale animations show) beside the screen, over the client window:
// the MDI area with each child at its place, in its skinned frame with its title and its
// edit, the active one over the others; a child moved partly out of the client cut at the
// client's edge, its scroll bars shown; a maximized child covering the area. In a border
// window and in the form's own frame.
TEST_F(ShowcaseMDI, TheMainFormsOwnPictureShowsTheChildrenAsTheScreenDoes) {
  struct TArrangement {
    const char* Name;
    std::function<void()> Arrange;
  };
  const TArrangement arrangements[] = {
      {"overlapping", [] {}},
      {"one_partly_outside", [&] { children[0]->SetBounds(470, 300, 240, 160); }},
      {"active_maximized", [&] { frame->ActiveMDIChild()->SetWindowState(gui::TWindowState::wsMaximized); }},
      {"back", [&] {
         frame->ActiveMDIChild()->SetWindowState(gui::TWindowState::wsNormal);
         const RECT r = FirstPlaces()[0].Normal;
         children[0]->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
       }}};
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    s.Manager().SetExtendedBorders(borderWindow);
    skintest::TSkinHarness::Pump(150);
    for (const TArrangement& a : arrangements) {
      const std::string name = std::string(a.Name) + (borderWindow ? "_border_window" : "_own_frame");
      SCOPED_TRACE(a.Name);
      a.Arrange();
      // Active, with no caret to blink.
      SetActiveWindow(frame->Handle());
      SetFocus(nullptr);
      skintest::TSkinHarness::Pump(150);
      skintest::RedrawWhole(frame->Handle());
      skintest::TSkinHarness::Pump(150);
      ASSERT_EQ(provider->HasBorderWindow(), borderWindow);
      gui::TBitmap& screen = s.Shot(name + "_screen", frame->Handle());
      const std::unique_ptr<gui::TBitmap> picture = provider->FormImageWithClient();
      ASSERT_NE(picture, nullptr);
      s.H->Save(*picture, name + "_picture");
      // The form's part of the picture (a border window's has the shadow around it).
      gui::TBitmap form;
      form.SetSize(screen.Width(), screen.Height());
      const POINT at = provider->BorderOffset();
      BitBlt(form.Canvas().Handle(), 0, 0, screen.Width(), screen.Height(), picture->Canvas().Handle(), at.x, at.y,
             SRCCOPY);
      EXPECT_EQ(ChangedIn(screen, form, PlaceIn(frame->Handle(), Client())), 0)
          << "pixels of the MDI area that the form's picture shows otherwise than the screen";
    }
  }
}

// The client hook's own answers: one hook however often the companion connects, no erase
// while a flight of the form shows its image, the client's image part otherwise, and a
// dragged thumb that moves nothing until it is let go.
TEST_F(ShowcaseMDI, TheClientHookAnswersAsTheFormStands) {
  TacMDIWnd* hook = ClientHook();
  ASSERT_NE(hook, nullptr);
  provider->MDIForm->ConnectToClient();
  EXPECT_EQ(ClientHook(), hook) << "connecting again makes no second hook";

  RECT cr;
  GetClientRect(Client(), &cr);
  gui::TBitmap target;
  target.SetSize(cr.right, cr.bottom);
  HDC dc = target.Canvas().Handle();
  const COLORREF marker = RGB(255, 0, 255);
  auto fill = [&] {
    HBRUSH b = CreateSolidBrush(marker);
    FillRect(dc, &cr, b);
    DeleteObject(b);
  };
  fill();
  provider->PaintSuppressed = true;
  EXPECT_EQ(SendMessageW(Client(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
  EXPECT_EQ(GetPixel(dc, cr.right - 6, cr.bottom - 6), marker) << "the old picture stays during a flight";
  provider->PaintSuppressed = false;
  EXPECT_EQ(SendMessageW(Client(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  COLORREF onScreen = 0, inImage = 0;
  ClientBackground(onScreen, inImage);
  EXPECT_EQ(GetPixel(dc, cr.right - 6, cr.bottom - 6), inImage);

  RECT before{}, after{};
  GetWindowRect(children[0]->Handle(), &before);
  SendMessageW(Client(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
  GetWindowRect(children[0]->Handle(), &after);
  EXPECT_TRUE(EqualRect(&before, &after)) << "a thumb being dragged moves no child";
}

// Where a child's window and its client start, in the main form's client.
std::pair<POINT, POINT> PlaceInClient(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT window{r.left, r.top}, client{0, 0};
  ClientToScreen(child, &client);
  const HWND mdiClient = GetParent(child);
  ScreenToClient(mdiClient, &window);
  ScreenToClient(mdiClient, &client);
  return {window, client};
}

// The manager's scale steps at 150 and 200 % and back: each child's title band, its buttons
// and icon are its title at 100 % grown, none of them reaching into the child's client or
// over the next child's title, and the client has the step's size (the window grows with
// its title band). Each child's place in the client grows too, so the children lying one
// below the other keep each title band clear of the child above it.
TEST_F(ShowcaseMDI, TheChildrensTitlesGrowWithTheScale) {
  struct TAtHundred {
    TRak* Child;
    TTitleBand Band;
    int Width, Height;
    POINT Place;
  };
  std::vector<TAtHundred> titles;
  for (TRak* c : children)
    titles.push_back({c, TitleBandOf(*c), c->ClientWidth(), c->ClientHeight(), PlaceInClient(c->Handle()).first});
  const struct {
    const char* name;
    TacScaleMode mode;
    int ppi;
  } steps[] = {{"children_at_150", TacScaleMode::sm150, 144},
               {"children_at_200", TacScaleMode::sm200, 192},
               {"children_at_100_again", TacScaleMode::sm100, 96}};
  for (const auto& step : steps) {
    s.Step(step.name, frame->Handle(), [&] { s.Manager().Options.SetScaleMode(step.mode); }, 300);
    for (const TAtHundred& t : titles) {
      SCOPED_TRACE(t.Child->Caption());
      ExpectTitleBandScaled(step.name, *t.Child, t.Band, step.ppi);
      EXPECT_EQ(t.Child->ClientWidth(), ::MulDiv(t.Width, step.ppi, 96)) << step.name;
      EXPECT_EQ(t.Child->ClientHeight(), ::MulDiv(t.Height, step.ppi, 96)) << step.name;
      const POINT place = PlaceInClient(t.Child->Handle()).first;
      EXPECT_EQ(place.x, ::MulDiv(t.Place.x, step.ppi, 96)) << step.name;
      EXPECT_EQ(place.y, ::MulDiv(t.Place.y, step.ppi, 96)) << step.name;
    }
    // The children lie each above the one before (the active one on top).
    for (size_t i = 0; i + 1 < titles.size(); ++i)
      EXPECT_GE(PlaceInClient(titles[i + 1].Child->Handle()).first.y, PlaceInClient(titles[i].Child->Handle()).second.y)
          << step.name << ": " << titles[i + 1].Child->Caption() << " covers the title of " << titles[i].Child->Caption();
  }
}

// Cascaded at 200 %, the children step by their grown title bands, not by the system's
// caption height: each title stays clear of the child above it, and every child stays
// inside the client.
TEST_F(ShowcaseMDI, ChildrenCascadedAt200PercentKeepEachTitleClear) {
  s.Step("at_200", frame->Handle(), [&] { s.Manager().Options.SetScaleMode(TacScaleMode::sm200); }, 300);
  s.Step("cascaded_at_200", frame->Handle(), [&] { frame->Cascade(); }, 250);
  std::vector<HWND> lying;  // from the bottom one to the active one on top
  for (HWND c = GetWindow(GetWindow(Client(), GW_CHILD), GW_HWNDLAST); c; c = GetWindow(c, GW_HWNDPREV))
    if (IsWindowVisible(c)) lying.push_back(c);
  ASSERT_EQ(lying.size(), children.size());
  RECT room;
  GetClientRect(Client(), &room);
  for (size_t i = 0; i < lying.size(); ++i) {
    RECT r;
    GetWindowRect(lying[i], &r);
    MapWindowPoints(nullptr, Client(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= room.right && r.bottom <= room.bottom) << "child " << i;
    if (i + 1 < lying.size())
      EXPECT_GE(PlaceInClient(lying[i + 1]).first.y, PlaceInClient(lying[i]).second.y)
          << "child " << i + 1 << " covers the title of child " << i;
  }
  s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
}

// Another skin of other looks (other colours, borders and title height) put on and taken
// back while the program shows the main form with its controls and its other forms, a
// dialog of its own and the MDI main form with its children: after each change each looks
// as the same window made fresh on the skin it now shows.
class ShowcaseMDIAndAnotherSkin : public ShowcaseMDI {
 protected:
  struct TRow {
    std::string Name;
    std::function<void(TsSkinManager&)> Change;
    // How the judged form's twin is made where a new form shown on the skin would not show
    // as the change left it (minimized, say).
    TFresh Fresh{};
    bool Judged = true;  // false: a change on the way to the one judged
  };
  // Which windows are judged after each change.
  enum class TJudged { EveryForm, MainOnly, SecondOnly, MDIFormOnly };
  void Through(const std::vector<TRow>& rows, TJudged judged) {
    s.BuildAndShow();
    // Over the main form's client area, where no border window's shadow lies.
    HWND dlg = ShowModelessEveryChild(240, 160);
    ASSERT_NE(dlg, nullptr);
    for (const TRow& row : rows) {
      SCOPED_TRACE(row.Name);
      s.Step(row.Name, frame->Handle(), [&] { row.Change(s.Manager()); }, 300);
      provider = TShowcase::ProviderOf(frame.get());
      ASSERT_NE(provider, nullptr);
      if (!row.Judged) continue;
      if (judged == TJudged::MainOnly || judged == TJudged::SecondOnly) {
        s.ExpectAsFresh(row.Name, judged == TJudged::SecondOnly ? *s.Second : *s.Main, row.Fresh);
        continue;
      }
      if (judged == TJudged::MDIFormOnly) {
        ExpectAsFresh(row.Name);
        continue;
      }
      s.ExpectEveryFormAsFresh(row.Name);
      ExpectDialogAsFresh(s, row.Name, dlg);
      ExpectAsFresh(row.Name);
    }
    DestroyWindow(dlg);
    skintest::TSkinHarness::Pump(60);
  }
  void ThroughMinimized(const std::string& suffix, std::vector<TRow> rows = {}) {
    s.Manager().AnimEffects.Minimizing.Active = false;  // the system minimizes, no flight
    const auto command = [this](UINT c) {
      return [this, c](TsSkinManager&) { SendMessageW(s.Second->Handle(), WM_SYSCOMMAND, c, 0); };
    };
    TFresh minimized;
    minimized.Minimize = [](gui::TForm& twin) { SendMessageW(twin.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); };
    rows.push_back({"minimized" + suffix, command(SC_MINIMIZE), minimized});
    rows.push_back(SkinNamed("other_skin_minimized" + suffix, "Korvan Senja", minimized));
    rows.push_back(SkinNamed("first_skin_again_minimized" + suffix, "Korvan Test", minimized));
    rows.push_back({"restored" + suffix, command(SC_RESTORE)});
    Through(rows, TJudged::SecondOnly);
  }
  static TRow SkinNamed(const std::string& step, const char* name, const TFresh& fresh = {}) {
    return {step,
            [name](TsSkinManager& m) {
              m.SetSkinName(name);
              ASSERT_EQ(m.SkinName(), name);
              ASSERT_TRUE(m.IsSkinLoaded());
            },
            fresh};
  }
};

TEST_F(ShowcaseMDIAndAnotherSkin, ThereAndBack) {
  Through({SkinNamed("other_skin", "Korvan Senja"), SkinNamed("first_skin_again", "Korvan Test")}, TJudged::EveryForm);
}

// Without border windows each form draws its frame itself inside its window region, so the
// other border width and title height move the region and the client's offsets too.
TEST_F(ShowcaseMDIAndAnotherSkin, ThereAndBackInTheFormsOwnFrames) {
  Through({{"own_frame", [](TsSkinManager& m) { m.SetExtendedBorders(false); }},
           SkinNamed("other_skin_own_frame", "Korvan Senja"), SkinNamed("first_skin_again_own_frame", "Korvan Test")},
          TJudged::EveryForm);
  s.Manager().SetExtendedBorders(true);
}

// The main form maximized, where the frame lies partly off the screen and the title's height
// alone sets the client's top. It covers the dialog and the MDI main form, so it alone is
// judged.
TEST_F(ShowcaseMDIAndAnotherSkin, ThereAndBackMaximized) {
  Through({{"maximized", [&](TsSkinManager&) { ShowWindow(s.Main->Handle(), SW_MAXIMIZE); }},
           SkinNamed("other_skin_maximized", "Korvan Senja"), SkinNamed("first_skin_again_maximized", "Korvan Test")},
          TJudged::MainOnly);
  ShowWindow(s.Main->Handle(), SW_RESTORE);
}

// The same in the form's own frame, the border windows switched off and on again while it
// stays maximized: the title the border window adds above the screen goes and comes back.
TEST_F(ShowcaseMDIAndAnotherSkin, ThereAndBackMaximizedInItsOwnFrame) {
  Through({{"maximized", [&](TsSkinManager&) { ShowWindow(s.Main->Handle(), SW_MAXIMIZE); }},
           {"maximized_own_frame", [](TsSkinManager& m) { m.SetExtendedBorders(false); }},
           SkinNamed("other_skin_maximized_own_frame", "Korvan Senja"),
           SkinNamed("first_skin_again_maximized_own_frame", "Korvan Test"),
           {"maximized_border_window_again", [](TsSkinManager& m) { m.SetExtendedBorders(true); }}},
          TJudged::MainOnly);
  ShowWindow(s.Main->Handle(), SW_RESTORE);
  s.Manager().SetExtendedBorders(true);
}

// The second form minimized while the skin goes to the other one and back, then restored,
// with border windows and in its own frame: minimized it shows the title strip a new form
// minimized on that skin shows, and restored it shows as made fresh.
TEST_F(ShowcaseMDIAndAnotherSkin, ThereAndBackMinimized) { ThroughMinimized(""); }

TEST_F(ShowcaseMDIAndAnotherSkin, ThereAndBackMinimizedInItsOwnFrame) {
  ThroughMinimized("_own_frame", {{"own_frame", [](TsSkinManager& m) { m.SetExtendedBorders(false); }}});
  s.Manager().SetExtendedBorders(true);
}

// At 150 %, every form, the dialog with its multi-line edit and its scroll bar, and the MDI
// main form with its children rescaled live: judged after the scale step, after the other
// skin and after the first skin again, one step a test (each judges every form).
class ShowcaseMDIAndAnotherSkinAt150 : public ShowcaseMDIAndAnotherSkin {
 protected:
  void ThroughTo(size_t judged) {
    std::vector<TRow> rows{{"at_150", [](TsSkinManager& m) { m.Options.SetScaleMode(TacScaleMode::sm150); }},
                           SkinNamed("other_skin_at_150", "Korvan Senja"),
                           SkinNamed("first_skin_again_at_150", "Korvan Test")};
    rows.resize(judged + 1);
    for (size_t i = 0; i < judged; ++i) rows[i].Judged = false;
    Through(rows, TJudged::EveryForm);
    s.Manager().Options.SetScaleMode(TacScaleMode::sm100);
  }
};

TEST_F(ShowcaseMDIAndAnotherSkinAt150, TheScaleStep) { ThroughTo(0); }
TEST_F(ShowcaseMDIAndAnotherSkinAt150, TheOtherSkin) { ThroughTo(1); }
TEST_F(ShowcaseMDIAndAnotherSkinAt150, TheFirstSkinAgain) { ThroughTo(2); }

// The active child maximized (its icon and buttons in the main form's menu line, its
// caption in the main form's) or minimized (an icon at the client's foot, the next child
// active), then the other skin and the first one again: the MDI main form is judged after
// each skin change, and after the change of the child's state where asked.
class ShowcaseMDIChildAndAnotherSkin : public ShowcaseMDIAndAnotherSkin {
 protected:
  void Through(const std::string& state, const std::function<void(TRak&)>& change, bool judged) {
    TRak& child = *children.back();
    ShowcaseMDIAndAnotherSkin::Through({{state, [&](TsSkinManager&) { change(child); }, {}, judged},
                                        SkinNamed("other_skin_" + state, "Korvan Senja"),
                                        SkinNamed("first_skin_again_" + state, "Korvan Test")},
                                       TJudged::MDIFormOnly);
  }
};

TEST_F(ShowcaseMDIChildAndAnotherSkin, Maximized) {
  Through("child_maximized", [](TRak& c) { c.SetWindowState(gui::TWindowState::wsMaximized); }, true);
}

TEST_F(ShowcaseMDIChildAndAnotherSkin, Minimized) {
  Through("child_minimized", [](TRak& c) { SendMessageW(c.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }, true);
}

}  // namespace
}  // namespace showcase
