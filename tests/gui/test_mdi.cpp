// MDI forms: a main form whose client window holds child forms, with the window list, the
// arrangements and a maximized child's buttons in the menu line as the system makes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui/Forms.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "rtl/Utf.h"
#include "tests/gui/GuiTestSupport.h"

using namespace gui;

namespace {

// Used to find the client's first child window by its id and to choose that child through the
// frame's menu.
constexpr UINT kFirstChildId = 0xFF00;

std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return name;
}

// Passing both corners as two points converts the whole rectangle from screen coordinates to those
// of the parent window.
RECT WindowRectIn(HWND h, HWND parent) {
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The texts of a menu's entries in order ("" for a separator or a picture).
std::vector<std::string> Entries(HMENU menu) {
  // For a handle that is no menu GetMenuItemCount answers -1, so the loop does not run and the
  // result is empty. Texts are cut at 126 characters.
  std::vector<std::string> v;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 127, MF_BYPOSITION);
    v.push_back(rtl::U8(text));
  }
  return v;
}

// A child form that tells when it is freed.
class TRak : public TForm {
 public:
  using TForm::TForm;
  // Reports through a flag owned by the test, since the object itself can't be asked once it is
  // gone. The flag must outlive the form.
  ~TRak() override {
    if (gone) *gone = true;
  }
  bool* gone = nullptr;
};

// A main form "Gudang" with File and Window menus and three children "Rak 1".."Rak 3",
// each with an edit, shown in order (the last one shown is active).
class MDIForms : public ::testing::Test {
 protected:
  // The order matters: style, menu and window menu are set before the frame is shown, and the
  // children come after that, when the client window that holds them exists. Processing the
  // messages at the end lets the activations settle, so that each test starts with "Rak 3" active.
  void SetUp() override {
    frame = new TForm(nullptr);
    frame->SetCaption("Gudang");
    frame->FormStyle = TFormStyle::fsMDIForm;
    frame->SetBounds(30, 30, 560, 400);
    menu = new TMainMenu(frame);
    auto* file = new TMenuItem(menu);
    file->SetCaption("&Berkas");
    auto* quit = new TMenuItem(menu);
    quit->SetCaption("&Keluar");
    file->Add(quit);
    window = new TMenuItem(menu);
    window->SetCaption("&Jendela");
    auto* cascade = new TMenuItem(menu);
    cascade->SetCaption("&Bertingkat");
    cascade->OnClick = [this](rtl::TObject*) { frame->Cascade(); };
    window->Add(cascade);
    menu->Items()->Add(file);
    menu->Items()->Add(window);
    frame->SetMenu(menu);
    frame->WindowMenu = window;
    frame->Show();
    for (int i = 1; i <= 3; ++i) children.push_back(NewChild("Rak " + std::to_string(i)));
    Application->ProcessMessages();
  }
  void TearDown() override {
    // Deletes the frame first, then each form still listed in children. A test in which a child is
    // freed early must take it out of the list, or it would be deleted twice.
    delete frame;  // the children's windows go with the client
    for (TRak* c : children) delete c;
    Application->ProcessMessages();
  }
  // The child has no owner, so the fixture deletes it, while the edit is owned by the child. The
  // style has to be set before Show for the form to become a window inside the client.
  TRak* NewChild(const std::string& caption) {
    auto* c = new TRak(nullptr);
    c->FormStyle = TFormStyle::fsMDIChild;
    c->SetCaption(caption);
    c->SetBounds(10, 10, 220, 150);
    auto* e = new TEdit(c);
    e->SetParent(c);
    e->SetBounds(8, 8, 120, 21);
    c->Show();
    return c;
  }
  HWND Client() const { return frame->ClientHandle; }
  TForm* frame = nullptr;
  TMainMenu* menu = nullptr;
  TMenuItem* window = nullptr;
  std::vector<TRak*> children;
};

TEST_F(MDIForms, TheChildrenLiveInTheClientAndTheActiveOneComesFirst) {
  ASSERT_TRUE(Client());
  // Compared without regard to case, because the spelling of the class name reported by the system
  // may differ.
  EXPECT_EQ(_wcsicmp(ClassOf(Client()).c_str(), L"MDICLIENT"), 0);
  EXPECT_EQ(GetParent(Client()), frame->Handle());
  ASSERT_EQ(frame->MDIChildCount(), 3);
  for (TRak* c : children) {
    EXPECT_EQ(GetParent(c->Handle()), Client());
    EXPECT_TRUE(GetWindowLongPtrW(c->Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD);
  }
  EXPECT_EQ(frame->ActiveMDIChild(), children[2]);
  // Index 0 is the active child, and an index past the last child gives null instead of an
  // exception.
  EXPECT_EQ(frame->MDIChildren(0), children[2]);
  EXPECT_EQ(frame->MDIChildren(3), nullptr);
  // The client fills what the frame's client area has.
  RECT fc, cr;
  // GetClientRect starts at 0, so right and bottom are the width and height that the client window
  // must fill completely.
  GetClientRect(frame->Handle(), &fc);
  GetWindowRect(Client(), &cr);
  EXPECT_EQ(cr.right - cr.left, fc.right);
  EXPECT_EQ(cr.bottom - cr.top, fc.bottom);

  // Only the round trip is pinned: Next leaves the active child and Previous returns to it. Which
  // child comes in between is left open.
  frame->Next();
  EXPECT_NE(frame->ActiveMDIChild(), children[2]);
  frame->Previous();
  EXPECT_EQ(frame->ActiveMDIChild(), children[2]);
  // A form without the MDI style answers no children.
  TForm plain(nullptr);
  EXPECT_EQ(plain.MDIChildCount(), 0);
  EXPECT_EQ(plain.ActiveMDIChild(), nullptr);
}

TEST_F(MDIForms, TheWindowMenuListsTheChildrenAndItsEntriesActivateThem) {
  const std::vector<std::string> entries = Entries(window->Handle());
  for (TRak* c : children) {
    // The system puts a number in front of each caption in the window list, so the caption is
    // searched for inside the entry.
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [&](const std::string& e) { return e.find(c->Caption()) != std::string::npos; });
    EXPECT_TRUE(listed) << c->Caption();
  }
  EXPECT_EQ(entries.front(), "&Bertingkat") << "the form's own entries stay first";
  // The client numbers the entries by the children's ids from the first id on.
  const HWND first = GetDlgItem(Client(), kFirstChildId);
  ASSERT_TRUE(first);
  // Sends what choosing the entry in the menu sends. The frame has to pass this id on to the
  // client, which then activates the child.
  SendMessageW(frame->Handle(), WM_COMMAND, kFirstChildId, 0);
  EXPECT_EQ(frame->ActiveMDIChild()->Handle(), first);
  // A rebuilt menu gets its list back.
  window->Items(0)->SetCaption("&Bertingkat semua");
  const std::vector<std::string> rebuilt = Entries(window->Handle());
  EXPECT_EQ(rebuilt.size(), entries.size());
}

TEST_F(MDIForms, CascadeStaggersAndTileSharesTheClient) {
  struct TRow {
    const char* Name;
    std::function<void()> Arrange;
    bool Overlap;
  };
  const TRow rows[] = {
      {"cascade", [this] { frame->Cascade(); }, true},
      {"tile horizontally", [this] { frame->TileMode = TTileMode::tbHorizontal; frame->Tile(); }, false},
      {"tile vertically", [this] { frame->TileMode = TTileMode::tbVertical; frame->Tile(); }, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // All children start on the same spot, so the result can't be left over from the arrangement
    // before.
    for (TRak* c : children) c->SetBounds(0, 0, 200, 120);
    row.Arrange();
    std::vector<RECT> rects;
    for (TRak* c : children) rects.push_back(WindowRectIn(c->Handle(), Client()));
    bool overlap = false;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        RECT x;
        // IntersectRect answers 0 for rectangles that merely touch, so tiles that share an edge do
        // not count as overlapping.
        overlap |= IntersectRect(&x, &rects[i], &rects[j]) != 0;
        // Holds for the cascade too: its windows overlap, but no two may have the same rectangle.
        EXPECT_FALSE(EqualRect(&rects[i], &rects[j]));
      }
    EXPECT_EQ(overlap, row.Overlap);
  }
}

TEST_F(MDIForms, AMaximizedChildPutsItsButtonsIntoTheMenuLineEvenAfterARebuild) {
  const HMENU bar = GetMenu(frame->Handle());
  // Counted before maximizing, to see the buttons added to the bar and gone again at the end.
  const int plain = GetMenuItemCount(bar);
  TForm* active = children[2];
  active->SetWindowState(TWindowState::wsMaximized);
  EXPECT_TRUE(IsZoomed(active->Handle()));
  EXPECT_EQ(active->WindowState, TWindowState::wsMaximized);
  const auto hasClose = [&] {
    // GetMenuState answers -1 for a command the menu does not have, so this tells whether the
    // child's close button is in the bar.
    return GetMenuState(GetMenu(frame->Handle()), SC_CLOSE, MF_BYCOMMAND) != UINT(-1);
  };
  EXPECT_GT(GetMenuItemCount(GetMenu(frame->Handle())), plain);
  EXPECT_TRUE(hasClose());
  // The menu is built again in place: the child's buttons come back.
  menu->Items()->Items(0)->SetCaption("&Berkas baru");
  EXPECT_TRUE(hasClose());
  // The bar keeps its handle through the rebuild; its items are replaced in the same menu.
  EXPECT_EQ(GetMenu(frame->Handle()), bar);
  // The close button of the menu line closes the child through its own close.
  bool asked = false;
  // Refuses to close, so the child stays alive for the checks that follow and for TearDown.
  active->OnCloseQuery = [&](rtl::TObject*, bool& can) {
    asked = true;
    can = false;
  };
  SendMessageW(frame->Handle(), WM_COMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(asked);
  // The handler refers to a local variable and refuses closing, so it is removed before the test
  // goes on.
  active->OnCloseQuery = nullptr;
  active->SetWindowState(TWindowState::wsNormal);
  EXPECT_FALSE(IsZoomed(active->Handle()));
  EXPECT_FALSE(hasClose());
  EXPECT_EQ(GetMenuItemCount(GetMenu(frame->Handle())), plain);
}

TEST_F(MDIForms, AClosedChildIsFreedAndTheNextOneBecomesActive) {
  TRak* closing = children[2];
  bool gone = false;
  closing->gone = &gone;
  // Close only queues the freeing, as messages for the form may still be waiting. The object
  // therefore still exists right after the call and is gone once the messages are processed.
  closing->Close();
  EXPECT_FALSE(gone) << "freed only once its queued messages are handled";
  Application->ProcessMessages();
  EXPECT_TRUE(gone);
  // The form is already deleted, so TearDown must not see it again.
  children.pop_back();
  EXPECT_EQ(frame->MDIChildCount(), 2);
  // Either remaining child may become the active one; the test only asks that it is one of the
  // two.
  EXPECT_TRUE(frame->ActiveMDIChild() == children[0] || frame->ActiveMDIChild() == children[1]);
  // OnClose may keep a child as a minimized one instead.
  TForm* kept = children[0];
  // Changing the action turns closing into minimizing, so the form is kept and still counts as a
  // child at the end.
  kept->OnClose = [](rtl::TObject*, TCloseAction& a) { a = TCloseAction::caMinimize; };
  kept->Close();
  Application->ProcessMessages();
  EXPECT_TRUE(IsIconic(kept->Handle()));
  EXPECT_EQ(kept->WindowState, TWindowState::wsMinimized);
  frame->ArrangeIcons();
  kept->SetWindowState(TWindowState::wsNormal);
  EXPECT_FALSE(IsIconic(kept->Handle()));
  EXPECT_EQ(frame->MDIChildCount(), 2);
}

TEST_F(MDIForms, AChildOutsideTheClientBringsItsScrollBars) {
  // Reads the scroll bars from the style of the client window, where they are switched on and off
  // as children move.
  const auto bars = [&] { return GetWindowLongPtrW(Client(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
  EXPECT_EQ(bars(), 0) << "no bars while every child is inside";
  // A left edge at 500 and a width of 220 reach to 720, well past a frame 560 wide, and 340 + 150
  // = 490 is past its height of 400.
  children[0]->SetBounds(500, 340, 220, 150);
  Application->ProcessMessages();
  EXPECT_NE(bars(), 0);
  children[0]->SetBounds(10, 10, 220, 150);
  Application->ProcessMessages();
  EXPECT_EQ(bars(), 0);
}

TEST_F(MDIForms, AnAlignedBarLeavesTheClientTheRest) {
  auto* bar = new TPanel(frame);
  bar->SetParent(frame);
  bar->SetHeight(30);
  bar->SetAlign(TAlign::alTop);
  // A new size makes the frame lay itself out again with the bar in place. The client must then
  // start at 30, right under the bar, and reach down to the bottom edge.
  frame->SetBounds(30, 30, 580, 420);
  RECT fc;
  GetClientRect(frame->Handle(), &fc);
  const RECT r = WindowRectIn(Client(), frame->Handle());
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.bottom, fc.bottom);
}

}  // namespace


// A child's menu merged into the frame's bar by groups: a group the child has replaces the
// frame's items of that group, other groups are slotted in rising order.
TEST(MenuMerge, GroupsReplaceOrSlotIn) {
  // The bar has groups 0, 1 and 9. In "first and last" the child's group 0 takes the place of
  // "Berkas", and its group 12 goes behind "Jendela" in group 9. In "two of one group" both items
  // of group 1 replace the single "Ubah" and keep their order.
  struct TCase {
    const char* Name;
    std::vector<std::pair<std::string, uint8_t>> Child;
    std::vector<std::string> Bar;
  };
  const TCase cases[] = {
      {"nothing merged", {}, {"Berkas", "Ubah", "Jendela"}},
      {"same group replaces", {{"Anggota", 1}}, {"Berkas", "Anggota", "Jendela"}},
      {"new group slots in", {{"Laporan", 5}}, {"Berkas", "Ubah", "Laporan", "Jendela"}},
      {"first and last", {{"Data", 0}, {"Bantuan", 12}}, {"Data", "Ubah", "Jendela", "Bantuan"}},
      {"two of one group", {{"A", 1}, {"B", 1}, {"C", 9}}, {"Berkas", "A", "B", "C"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both menus live without a form or an owner. The child is declared last and so is destroyed
    // first, while it is still merged into the bar.
    TMainMenu bar(nullptr), child(nullptr);
    uint8_t groups[] = {0, 1, 9};
    const char* captions[] = {"Berkas", "Ubah", "Jendela"};
    for (int i = 0; i < 3; ++i) {
      auto* item = new TMenuItem(&bar);
      item->SetCaption(captions[i]);
      item->SetGroupIndex(groups[i]);
      bar.Items()->Add(item);
    }
    for (const auto& [caption, group] : c.Child) {
      auto* item = new TMenuItem(&child);
      item->SetCaption(caption);
      item->SetGroupIndex(group);
      child.Items()->Add(item);
    }
    bar.Merge(&child);
    std::vector<std::string> got;
    // Checks the merged list of items and the Win32 menu separately, because the menu is built
    // from the list and could end up in another order.
    for (TMenuItem* i : bar.BarItems()) got.push_back(i->Caption());
    EXPECT_EQ(got, c.Bar);
    EXPECT_EQ(Entries(bar.Handle()), c.Bar) << "the Win32 bar in the same order";
  }
}

TEST_F(MDIForms, TheActiveChildsMenuIsInTheFramesBarAndServedThere) {
  TRak* withMenu = children[1];
  auto* own = new TMainMenu(withMenu);
  auto* data = new TMenuItem(own);
  data->SetCaption("&Data");
  // Group 1 falls between "&Berkas", which keeps the default group, and "&Jendela", which is moved
  // to 9 below; the merged item therefore lands in the middle.
  data->SetGroupIndex(1);
  auto* add = new TMenuItem(own);
  add->SetCaption("&Tambah");
  int clicks = 0;
  add->OnClick = [&](rtl::TObject*) { ++clicks; };
  data->Add(add);
  own->Items()->Add(data);
  window->SetGroupIndex(9);
  withMenu->SetMenu(own);
  // For a child window GetMenu returns its id instead of a menu handle, so the value can't simply
  // be compared with null and IsMenu has to decide.
  EXPECT_FALSE(IsMenu(GetMenu(withMenu->Handle()))) << "a child has no bar of its own";
  const std::vector<std::string> plain{"&Berkas", "&Jendela"};
  EXPECT_EQ(Entries(GetMenu(frame->Handle())), plain) << "not merged while another child is active";

  // Activates the child by the message the client itself understands, as a click on the window
  // would.
  SendMessageW(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(withMenu->Handle()), 0);
  Application->ProcessMessages();
  const std::vector<std::string> merged{"&Berkas", "&Data", "&Jendela"};
  EXPECT_EQ(Entries(GetMenu(frame->Handle())), merged);
  // The command arrives at the frame, which has to find the item although it belongs to the
  // child's menu.
  SendMessageW(frame->Handle(), WM_COMMAND, add->Command(), 0);
  EXPECT_EQ(clicks, 1) << "the child's item is chosen from the frame's bar";
  // A change of the child's menu shows in the frame's bar.
  add->SetCaption("&Tambah Anggota");
  data->SetCaption("&Anggota");
  // Changing captions in the merged menu must reach the frame's bar at once, without another
  // activation.
  EXPECT_EQ(Entries(GetMenu(frame->Handle()))[1], "&Anggota");

  SendMessageW(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[0]->Handle()), 0);
  Application->ProcessMessages();
  EXPECT_EQ(Entries(GetMenu(frame->Handle())), plain) << "taken out when the child goes inactive";

  SendMessageW(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(withMenu->Handle()), 0);
  Application->ProcessMessages();
  // Asserted because the rest only means something if the menu is merged when its owner is
  // deleted.
  ASSERT_EQ(frame->Menu()->Merged(), own);
  // Taken out of the list before it is deleted, so TearDown does not delete it again.
  children.erase(children.begin() + 1);
  delete withMenu;
  Application->ProcessMessages();
  EXPECT_EQ(frame->Menu()->Merged(), nullptr);
  EXPECT_EQ(Entries(GetMenu(frame->Handle())), plain) << "a freed child's items go with it";
}

namespace {

// An AutoMerge menu of a form other than the main form shows no bar on its own form: its
// items join the main form's bar while that form is active and leave it when it is not.
TEST(MenuMerge, AnAutoMergeMenuJoinsTheMainFormsBarWhileItsFormIsActive) {
  // Adds a top-level entry with its group, so that the forms' bars can be compared by their
  // captions alone.
  auto topItem = [](TMainMenu* menu, const char* caption, uint8_t group) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(caption);
    item->SetGroupIndex(group);
    menu->Items()->Add(item);
  };
  TForm main(nullptr);
  main.SetBounds(60, 60, 400, 240);
  main.SetCaption("Utama");
  auto* bar = new TMainMenu(&main);
  topItem(bar, "&Berkas", 0);
  main.SetMenu(bar);
  // The main form is global state. The form put in its place here is a local object, so the former
  // one is kept to be restored.
  TCustomForm* previousMain = Application->MainForm();
  Application->SetMainForm(&main);
  // Held by pointer so that it can be freed before the main form, ahead of the end of the test.
  auto side = std::make_unique<TForm>(nullptr);
  side->SetBounds(120, 120, 300, 180);
  side->SetCaption("Samping");
  auto* own = new TMainMenu(side.get());
  // Set before SetMenu, so that the form never starts out with a bar of its own.
  own->AutoMerge = true;
  topItem(own, "&Data", 1);
  side->SetMenu(own);
  main.Show();
  side->Show();
  // Merging follows the activation of the form, so it is requested explicitly and its messages are
  // processed before the bars are read.
  SetActiveWindow(side->Handle());
  Application->ProcessMessages();
  EXPECT_FALSE(IsMenu(GetMenu(side->Handle()))) << "no bar of its own";
  EXPECT_EQ(Entries(GetMenu(main.Handle())), (std::vector<std::string>{"&Berkas", "&Data"}));

  SetActiveWindow(main.Handle());
  Application->ProcessMessages();
  EXPECT_EQ(Entries(GetMenu(main.Handle())), std::vector<std::string>{"&Berkas"}) << "taken out when it goes inactive";

  // A menu without AutoMerge keeps its own bar.
  own->AutoMerge = false;
  // Taking the menu off and setting it again makes the form look at AutoMerge afresh; this time it
  // gets its own bar.
  side->SetMenu(nullptr);
  side->SetMenu(own);
  EXPECT_EQ(Entries(GetMenu(side->Handle())), std::vector<std::string>{"&Data"});
  side.reset();
  // Must come before main goes out of scope, or Application would go on pointing to a destroyed
  // form.
  Application->SetMainForm(previousMain);
}

}  // namespace
