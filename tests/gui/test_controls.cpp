// What every control gets from the shared base: anchors followed when the parent is
// resized (within the control's size limits), dragging with the mouse and the drag and dock
// events, the accelerator of a label that gives the focus to its control, hints switched on
// by the parent, the context-popup event before the popup menu, and the showing of a
// windowed control announced through its WindowProc. Real windows under Wine; the mouse and
// keys go through the system where the system routes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Buttons.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "tests/gui/GuiTestSupport.h"

using namespace gui;
using namespace guitest;

namespace {

void Pump() {
  for (int i = 0; i < 5; ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
}

// A form on screen above the other tests' windows.
void ShowOnTop(TForm& f) {
  f.SetBounds(120, 120, f.Width(), f.Height());
  f.Show();
  Pump();
  LiftOverOtherTests(f.Handle());
  Pump();
}

TPoint ScreenCentre(TControl& c) { return c.ClientToScreen({c.Width() / 2, c.Height() / 2}); }

// The mouse over a point of the screen, and the move told to the window under it (or to
// the window that holds the mouse).
void MoveTo(TPoint screen) {
  SetCursorPos(screen.X, screen.Y);
  HWND w = GetCapture() ? GetCapture() : WindowFromPoint({screen.X, screen.Y});
  POINT p{screen.X, screen.Y};
  ScreenToClient(w, &p);
  SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
}

// A button of the mouse at a point of the screen, told to the window under it (or to the
// window that holds the mouse).
void Button(UINT msg, TPoint screen) {
  SetCursorPos(screen.X, screen.Y);
  HWND w = GetCapture() ? GetCapture() : WindowFromPoint({screen.X, screen.Y});
  POINT p{screen.X, screen.Y};
  ScreenToClient(w, &p);
  SendMessageW(w, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(p.x, p.y));
}

}  // namespace

// Resizing the parent moves or stretches each control by the edges it is anchored to;
// controls inside a stretched container follow it in turn, and a stretch stops at the
// control's largest size.
TEST(Anchors, ControlsFollowTheEdgesTheyAreAnchoredTo) {
  TForm f(nullptr);
  f.SetClientSize(400, 300);
  f.HandleNeeded();
  const struct {
    const char* name;
    TAnchors anchors;
    TRect after;  // in a client area 100 wider and 60 higher
  } cases[] = {
      {"left and top", akLeft | akTop, {100, 100, 160, 120}},
      {"right", akTop | akRight, {200, 100, 260, 120}},
      {"left and right", akLeft | akTop | akRight, {100, 100, 260, 120}},
      {"top and bottom", akLeft | akTop | akBottom, {100, 100, 160, 180}},
      {"right and bottom", akRight | akBottom, {200, 160, 260, 180}},
      {"none: the centre in proportion", 0, {133, 122, 193, 142}},
  };
  std::vector<TLabel*> labels;
  for (const auto& c : cases) {
    auto* l = new TLabel(&f);
    l->SetAutoSize(false);
    l->SetParent(&f);
    l->SetBounds(100, 100, 60, 20);
    l->SetAnchors(c.anchors);
    labels.push_back(l);
  }
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  panel->SetBounds(10, 10, 200, 50);
  panel->SetAnchors(akLeft | akTop | akRight);
  auto* inner = new TLabel(&f);
  inner->SetAutoSize(false);
  inner->SetParent(panel);
  inner->SetBounds(150, 10, 40, 20);
  inner->SetAnchors(akTop | akRight);
  auto* capped = new TLabel(&f);
  capped->SetAutoSize(false);
  capped->SetParent(&f);
  capped->SetBounds(10, 200, 100, 20);
  capped->Constraints.SetMaxWidth(150);
  capped->SetAnchors(akLeft | akTop | akRight);

  f.SetClientSize(500, 360);
  for (size_t i = 0; i < labels.size(); ++i) {
    const TRect b = labels[i]->BoundsRect(), want = cases[i].after;
    EXPECT_TRUE(b.Left == want.Left && b.Top == want.Top && b.Right == want.Right && b.Bottom == want.Bottom)
        << cases[i].name << ": " << b.Left << "," << b.Top << " " << b.Width() << "x" << b.Height();
  }
  EXPECT_EQ(panel->Width(), 300) << "the panel stretches with the form";
  EXPECT_EQ(inner->Left(), 250) << "its label keeps its distance to the panel's right edge";
  EXPECT_EQ(capped->Width(), 150) << "a stretch stops at the largest width";

  // A control placed anew keeps the distances of its new place.
  labels[1]->SetLeft(300);
  f.SetClientSize(450, 360);
  EXPECT_EQ(labels[1]->Left(), 250);
  // Back to the first size: every control where it started.
  labels[1]->SetLeft(150);
  f.SetClientSize(400, 300);
  for (size_t i = 0; i < labels.size(); ++i) {
    const TRect b = labels[i]->BoundsRect();
    EXPECT_TRUE(b.Left == 100 && b.Top == 100 && b.Width() == 60 && b.Height() == 20) << cases[i].name;
  }
  EXPECT_EQ(inner->Left(), 150);
}

// A label dragged automatically: the press starts the drag at once (no click), the control
// under the mouse is asked and takes the drop, and the label hears where it ended. A drop
// nobody accepts ends with no target; a docking label runs the dock events instead; Escape
// cancels. The cursor says whether the control under the mouse accepts.
TEST(Dragging, AnAutomaticDragStartsAtThePressAndDropsOnTheControlThatAccepts) {
  TForm f(nullptr);
  f.SetClientSize(400, 200);
  auto* label = new TLabel(&f);
  label->SetParent(&f);
  label->SetAutoSize(false);
  label->SetBounds(20, 20, 80, 24);
  label->SetCaption("Seret aku");
  label->DragMode = TDragMode::dmAutomatic;
  auto* target = new TPanel(&f);
  target->SetParent(&f);
  target->SetBounds(200, 20, 150, 120);
  auto* refusing = new TPanel(&f);
  refusing->SetParent(&f);
  refusing->SetBounds(20, 100, 100, 80);
  std::vector<std::string> seen;
  label->OnClick = [&](TObject*) { seen.push_back("click"); };
  label->OnStartDrag = [&](TObject* s, TObject*&) { seen.push_back(s == label ? "start" : "start?"); };
  label->OnEndDrag = [&](TObject*, TObject* t, int, int) {
    seen.push_back(t == target ? "end on target" : t ? "end elsewhere" : "end nowhere");
  };
  label->OnStartDock = [&](TObject*, TObject*&) { seen.push_back("start dock"); };
  label->OnEndDock = [&](TObject*, TObject* t, int, int) { seen.push_back(t ? "end dock on target" : "end dock nowhere"); };
  TPoint dropAt{-1, -1};
  target->OnDragOver = [&](TObject*, TObject* src, int, int, TDragState state, bool& accept) {
    accept = src == label;
    if (state == TDragState::dsDragEnter) seen.push_back("enter");
    if (state == TDragState::dsDragLeave) seen.push_back("leave");
  };
  target->OnDragDrop = [&](TObject*, TObject* src, int x, int y) {
    seen.push_back(src == label ? "drop" : "drop?");
    dropAt = {x, y};
  };
  refusing->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = false; };
  ShowOnTop(f);

  Button(WM_LBUTTONDOWN, ScreenCentre(*label));
  EXPECT_TRUE(label->Dragging());
  EXPECT_EQ(GetCapture(), f.Handle()) << "the form holds the mouse for its windowless label";
  MoveTo(target->ClientToScreen({30, 40}));
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDrag)) << "the drag cursor over a control that accepts";
  MoveTo(target->ClientToScreen({40, 50}));
  Button(WM_LBUTTONUP, target->ClientToScreen({40, 50}));
  EXPECT_FALSE(label->Dragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "enter", "drop", "end on target"}));
  EXPECT_EQ(dropAt.X, 40);
  EXPECT_EQ(dropAt.Y, 50);

  // Over the target and away to a panel that refuses: dropped there, nothing takes it.
  seen.clear();
  Button(WM_LBUTTONDOWN, ScreenCentre(*label));
  MoveTo(ScreenCentre(*target));
  MoveTo(ScreenCentre(*refusing));
  EXPECT_EQ(GetCursor(), Screen->Cursors(crNoDrop));
  Button(WM_LBUTTONUP, ScreenCentre(*refusing));
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "enter", "leave", "end nowhere"}));

  // A docking label: the dock events, not the drag events; no control here is a place to
  // dock, so none is asked and the label ends where it was.
  seen.clear();
  label->DragKind = TDragKind::dkDock;
  Button(WM_LBUTTONDOWN, ScreenCentre(*label));
  MoveTo(ScreenCentre(*target));
  Button(WM_LBUTTONUP, ScreenCentre(*target));
  EXPECT_EQ(seen, (std::vector<std::string>{"start dock", "end dock nowhere"}));
  EXPECT_EQ(label->Left(), 20);
  label->DragKind = TDragKind::dkDrag;

  // Escape ends the drag over the target without a drop.
  seen.clear();
  Button(WM_LBUTTONDOWN, ScreenCentre(*label));
  MoveTo(ScreenCentre(*target));
  SendMessageW(f.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(label->Dragging());
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "enter", "end nowhere"}));

  // Manual again: the press is a click.
  seen.clear();
  label->DragMode = TDragMode::dmManual;
  Button(WM_LBUTTONDOWN, ScreenCentre(*label));
  Button(WM_LBUTTONUP, ScreenCentre(*label));
  EXPECT_EQ(seen, (std::vector<std::string>{"click"}));
  f.Hide();
}

// A drag started from code waits for the mouse to move past the threshold before it asks
// anyone; a control freed during the drag ends it.
TEST(Dragging, AManualDragWaitsForTheThreshold) {
  TForm f(nullptr);
  f.SetClientSize(300, 150);
  auto* edit = new TEdit(&f);
  edit->SetParent(&f);
  edit->SetBounds(10, 10, 120, 24);
  auto* target = new TPanel(&f);
  target->SetParent(&f);
  target->SetBounds(150, 10, 120, 100);
  int asked = 0;
  target->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& accept) {
    ++asked;
    accept = true;
  };
  ShowOnTop(f);
  const TPoint start = ScreenCentre(*edit);
  SetCursorPos(start.X, start.Y);
  edit->BeginDrag(false, 8);
  EXPECT_EQ(GetCapture(), edit->Handle()) << "a windowed control holds the mouse itself";
  MoveTo({start.X + 3, start.Y + 2});
  EXPECT_EQ(asked, 0) << "within the threshold";
  MoveTo(ScreenCentre(*target));
  EXPECT_GT(asked, 0);
  delete edit;
  EXPECT_EQ(GetCapture(), nullptr) << "the freed control's drag ended";
  f.Hide();
}

// Alt and a label's accelerator give the focus to the label's control, typed as a user
// types; a disabled label, one that shows "&" as it is, or a caption without the letter
// gives nothing.
TEST(AcceleratorLabels, AltAndTheLetterFocusTheLabelsControl) {
  TForm f(nullptr);
  f.SetClientSize(300, 120);
  auto* first = new TEdit(&f);
  first->SetParent(&f);
  first->SetBounds(100, 10, 150, 24);
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  panel->SetBounds(0, 40, 300, 70);
  auto* second = new TEdit(&f);
  second->SetParent(panel);
  second->SetBounds(100, 10, 150, 24);
  auto* label = new TLabel(&f);
  label->SetParent(panel);
  label->SetBounds(10, 14, 80, 20);
  label->SetCaption("&Nama && alamat");
  label->SetFocusControl(second);
  ShowOnTop(f);
  auto altAnd = [&](WORD key) {
    first->SetFocus();
    Pump();
    INPUT in[4] = {};
    const WORD keys[4] = {VK_MENU, key, key, VK_MENU};
    for (int i = 0; i < 4; ++i) {
      in[i].type = INPUT_KEYBOARD;
      in[i].ki.wVk = keys[i];
      in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, in, sizeof(INPUT));
    Pump();
    return second->Focused();
  };
  const struct {
    const char* name;
    std::function<void()> setUp;
    WORD key;
    bool focused;
  } cases[] = {
      {"its letter", [] {}, 'N', true},
      {"another letter", [] {}, 'A', false},
      {"a disabled label", [&] { label->SetEnabled(false); }, 'N', false},
      {"a label that shows \"&\"", [&] { label->ShowAccelChar = false; }, 'N', false},
  };
  for (const auto& c : cases) {
    label->SetEnabled(true);
    label->ShowAccelChar = true;
    c.setUp();
    EXPECT_EQ(altAnd(c.key), c.focused) << c.name;
  }
  EXPECT_TRUE(IsAccel('a', "Kode &alamat"));
  EXPECT_FALSE(IsAccel('a', "Kode && alamat"));
  f.Hide();
}

// A control that follows its parent's ShowHint takes it when placed and whenever the
// parent's changes, down through containers; setting its own stops the following.
TEST(Hints, ParentShowHintFollowsTheParent) {
  TForm f(nullptr);
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  auto* label = new TLabel(&f);
  label->SetParent(panel);
  EXPECT_FALSE(label->ShowHint);
  f.ShowHint = true;
  EXPECT_TRUE(panel->ShowHint);
  EXPECT_TRUE(label->ShowHint) << "through the panel";
  EXPECT_TRUE(label->ParentShowHint());
  label->ShowHint = false;
  EXPECT_FALSE(label->ParentShowHint());
  f.ShowHint = false;
  f.ShowHint = true;
  EXPECT_FALSE(label->ShowHint) << "its own value stays";
  label->SetParentShowHint(true);
  EXPECT_TRUE(label->ShowHint) << "following again takes the parent's at once";
  auto* late = new TLabel(&f);
  late->SetParent(panel);
  EXPECT_TRUE(late->ShowHint) << "placed, it takes its parent's";
}

// A windowless control is hovered while the mouse lies on it in its parent's window. A move
// the parent hears of only after the mouse went on (it waited in the queue) makes it
// hovered, and the leave follows at once: the mouse is no longer there. A move with the
// mouse really on it keeps it hovered.
TEST(Hover, AControlIsLeftWhenTheMouseHasGoneOnBeforeItsMoveIsHeard) {
  TForm f(nullptr);
  f.SetClientSize(300, 160);
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  panel->SetBounds(20, 20, 200, 100);
  auto* button = new TSpeedButton(&f);
  button->SetParent(panel);
  button->SetBounds(40, 30, 100, 30);
  button->SetFlat(true);
  // The mouse lies away from the form as it shows, so that no move of the system's comes first.
  const TPoint away{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
  SetCursorPos(away.X, away.Y);
  ShowOnTop(f);
  ASSERT_FALSE(button->MouseInControl());
  const HWND wnd = panel->Handle();
  const TPoint on = ScreenCentre(*button);
  // Every message the panel's window has waiting, handled now.
  const auto heard = [wnd](TPoint screen) {
    POINT p{screen.X, screen.Y};
    ScreenToClient(wnd, &p);
    SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    MSG m;
    while (PeekMessageW(&m, wnd, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  };
  const struct {
    const char* name;
    TPoint mouse;
    bool hovered;
  } cases[] = {{"the mouse gone on", away, false}, {"the mouse on it", on, true}};
  for (const auto& c : cases) {
    SetCursorPos(c.mouse.X, c.mouse.Y);
    heard(on);
    EXPECT_EQ(button->MouseInControl(), c.hovered) << c.name;
  }
  f.Hide();
}

// The context-popup event runs before the popup menu, with the point in the control's
// coordinates, and may keep the menu shut; a windowless control under the mouse gets it
// from its parent's window.
TEST(ContextPopup, TheEventRunsFirstAndMayKeepTheMenuShut) {
  TForm f(nullptr);
  f.SetClientSize(300, 120);
  auto* label = new TLabel(&f);
  label->SetParent(&f);
  label->SetAutoSize(false);
  label->SetBounds(40, 30, 100, 24);
  auto* menu = new TPopupMenu(&f);
  label->SetPopupMenu(menu);
  ShowOnTop(f);
  std::vector<TPoint> asked;
  bool handle = true;
  label->OnContextPopup = [&](TObject*, TPoint at, bool& handled) {
    asked.push_back(at);
    handled = handle;
  };
  const TPoint at = label->ClientToScreen({7, 9});
  EXPECT_EQ(SendMessageW(f.Handle(), WM_CONTEXTMENU, WPARAM(f.Handle()), MAKELPARAM(at.X, at.Y)), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].X, 7);
  EXPECT_EQ(asked[0].Y, 9);
  // Not handled: the menu opens (closed again from inside its loop).
  handle = false;
  bool opened = false;
  menu->OnPopup = [&](TObject*) {
    opened = true;
    RunSoon([] { EndMenu(); }, 50);
  };
  SendMessageW(f.Handle(), WM_CONTEXTMENU, WPARAM(f.Handle()), MAKELPARAM(at.X, at.Y));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(opened);
  f.Hide();
}

// A windowed control's showing goes through its WindowProc as CM_SHOWINGCHANGED, with
// Showing() already at the new state and before its window comes or goes: when its form
// first comes on screen (the inner controls first), when the control is shown or hidden on
// a form on screen, and when it is put on one. A form going off screen leaves its controls
// as they are; a control shown meanwhile hears of it when the form comes back.
TEST(Showing, WindowedControlsHearOfTheirShowingChanges) {
  TForm f(nullptr);
  f.SetClientSize(300, 200);
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  panel->SetName("Panel1");
  auto* edit = new TEdit(&f);
  edit->SetParent(panel);
  edit->SetName("Edit1");
  auto* hidden = new TEdit(&f);
  hidden->SetParent(&f);
  hidden->SetName("Hidden");
  hidden->SetVisible(false);
  std::vector<std::string> seen;
  auto watch = [&](TWinControl* c) {
    TWndMethod own = c->WindowProc;
    c->WindowProc = [&seen, c, own](TMessage& m) {
      if (m.Msg == CM_SHOWINGCHANGED) {
        const bool windowShown = c->HandleAllocated() && (GetWindowLongW(c->Handle(), GWL_STYLE) & WS_VISIBLE);
        seen.push_back(c->Name() + (c->Showing() ? " on" : " off") +
                       (windowShown == c->Showing() ? " (window already)" : ""));
      }
      own(m);
    };
  };
  for (TWinControl* c : {static_cast<TWinControl*>(panel), static_cast<TWinControl*>(edit), static_cast<TWinControl*>(hidden)})
    watch(c);
  f.Show();
  // The children's windows are made visible ones of the form, which is not yet on screen.
  EXPECT_EQ(seen, (std::vector<std::string>{"Edit1 on (window already)", "Panel1 on (window already)"}));
  seen.clear();
  panel->Hide();
  EXPECT_EQ(seen, (std::vector<std::string>{"Panel1 off"}));
  seen.clear();
  panel->Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"Panel1 on"}));
  seen.clear();
  edit->Hide();
  edit->Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"Edit1 off", "Edit1 on"}));
  seen.clear();
  auto* late = new TEdit(&f);
  late->SetName("Late");
  watch(late);
  late->SetParent(panel);
  EXPECT_EQ(seen, (std::vector<std::string>{"Late on (window already)"}));
  seen.clear();
  f.Hide();
  hidden->Show();
  EXPECT_TRUE(seen.empty());
  f.Show();
  EXPECT_EQ(seen, (std::vector<std::string>{"Hidden on (window already)"}));
  f.Hide();
}
