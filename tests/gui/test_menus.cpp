// Menu shortcuts between their text and their key: the texts a window's own menu shows
// after a tab become keys the class layer's items carry, and show the same again. A main
// menu's bar in either reading order, and an owner-drawn bar with rows of its own height,
// on a real window under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui/Forms.h"
#include "gui/Menus.h"
#include "tests/gui/GuiTestSupport.h"

namespace gui {
namespace {

// A system set up for right-to-left languages while it lives.
struct TMiddleEastLocale {
  TMiddleEastLocale() : was(SysLocale.MiddleEast) { SysLocale.MiddleEast = true; }
  ~TMiddleEastLocale() { SysLocale.MiddleEast = was; }
  const bool was;
};

// A few rounds of the queue with a pause: the system lays a changed bar out and paints it.
void PumpAWhile() {
  for (int i = 0; i < 5; ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
}

TEST(ShortCuts, TextsBecomeKeysAndShowTheSameAgain) {
  struct Case {
    const char* text;
    TShortCut key;
    const char* shown;  // nullptr: the text itself
  };
  const Case cases[] = {
      {"Alt+F4", TShortCut(scAlt | VK_F4), nullptr},
      {"Ctrl+T", TShortCut(scCtrl | 'T'), nullptr},
      {"Shift+Del", TShortCut(scShift | VK_DELETE), nullptr},
      {"Ctrl+Shift+F12", TShortCut(scCtrl | scShift | VK_F12), "Shift+Ctrl+F12"},
      {"ctrl+p", TShortCut(scCtrl | 'P'), "Ctrl+P"},
      {"F1", TShortCut(VK_F1), nullptr},
      {"Alt+Enter", TShortCut(scAlt | VK_RETURN), nullptr},
      {"9", TShortCut('9'), nullptr},
      // Texts no key answers to.
      {"", 0, ""},
      {"Ctrl+", 0, ""},
      {"Alt+Foo", 0, ""},
      {"F25", 0, ""},
      {"F1x", 0, ""},
      {"Strg+T", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToShortCut(c.text), c.key) << c.text;
    EXPECT_EQ(ShortCutToText(TextToShortCut(c.text)), c.shown ? c.shown : c.text) << c.text;
  }
}

// A main menu read right to left, on a system set up for right-to-left languages: its bar
// stands from the right edge with its first entry at the right and the others following to
// the left, in order again once read left to right; F10 starts at the first entry (at the
// right), Left goes on to the next one and Right back, Down opens the entry's menu.
TEST(MainMenus, ARightToLeftBarReadsFromTheRightAndTheKeysFollow) {
  const TMiddleEastLocale middleEast;
  TForm f(nullptr);
  f.SetBounds(120, 120, 420, 200);
  auto* menu = new TMainMenu(&f);
  std::vector<TMenuItem*> entries;
  std::vector<std::string> opened;
  for (const char* caption : {"Berkas", "Data", "Bantuan"}) {
    auto* entry = new TMenuItem(&f);
    entry->SetCaption(caption);
    auto* sub = new TMenuItem(&f);
    sub->SetCaption(std::string(caption) + " baru");
    entry->Add(sub);
    // The entry's menu opening: noted, and the menu closed again.
    entry->OnClick = [&opened, caption](rtl::TObject*) {
      opened.push_back(caption);
      EndMenu();
    };
    menu->Items()->Add(entry);
    entries.push_back(entry);
  }
  f.SetMenu(menu);
  f.Show();
  guitest::LiftOverOtherTests(f.Handle());
  PumpAWhile();
  HWND wnd = f.Handle();
  const auto placeOf = [&](int i) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(wnd, GetMenu(wnd), UINT(TMenu::PositionIn(GetMenu(wnd), entries[size_t(i)])), &r));
    return r;
  };
  for (const TBiDiMode order : {TBiDiMode::bdRightToLeft, TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft}) {
    const bool rtl = order == TBiDiMode::bdRightToLeft;
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    f.SetBiDiMode(order);
    PumpAWhile();
    RECT window, client{0, 0, 0, 0};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(TMenu::PositionIn(GetMenu(wnd), entries[size_t(i)]), rtl ? 2 - i : i) << entries[size_t(i)]->Caption();
      if (i > 0) EXPECT_EQ(placeOf(i).left < placeOf(i - 1).left, rtl) << "each entry after the one before";
    }
    if (rtl) EXPECT_GE(placeOf(0).right, client.right - 2) << "the first entry at the right edge";
    else EXPECT_LE(placeOf(0).left, client.left + 2) << "the first entry at the left edge";
  }
  // F10 and arrow keys as the system's menu loop reads them, each posted once the loop runs.
  const struct {
    std::vector<WORD> moves;
    const char* entry;
  } cases[] = {{{}, "Berkas"}, {{VK_LEFT}, "Data"}, {{VK_LEFT, VK_LEFT}, "Bantuan"}, {{VK_LEFT, VK_RIGHT}, "Berkas"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    opened.clear();
    std::vector<WORD> keys = c.moves;
    keys.push_back(VK_DOWN);
    guitest::RunSoon([wnd, keys] {
      for (WORD k : keys) PostMessageW(wnd, WM_KEYDOWN, k, 0);
    }, 50);
    SendMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    PumpAWhile();
    EXPECT_EQ(opened, std::vector<std::string>{c.entry});
  }
  f.Hide();
}


// An owner-drawn bar asking for rows of its own height, in either reading order: the line is
// that high, with the client area right below it, each entry drawn at its place on the
// window; F10 with the arrows and the entries' accelerators open them. Without rows of its
// own the line is the system's again.
TEST(MainMenus, AnOwnerDrawnBarTakesRowsOfItsOwnHeightAndKeepsItsKeys) {
  const TMiddleEastLocale middleEast;
  TForm f(nullptr);
  f.SetBounds(120, 120, 420, 200);
  auto* menu = new TMainMenu(&f);
  menu->SetOwnerDraw(true);
  std::vector<TMenuItem*> entries;
  std::vector<std::string> opened;
  std::vector<std::pair<TMenuItem*, TRect>> drawn;
  for (const char* caption : {"&Berkas", "&Laporan", "B&antuan"}) {
    auto* entry = new TMenuItem(&f);
    entry->SetCaption(caption);
    auto* sub = new TMenuItem(&f);
    sub->SetCaption("Baru");
    entry->Add(sub);
    entry->OnClick = [&opened, entry](rtl::TObject*) {
      opened.push_back(entry->Caption());
      EndMenu();
    };
    entry->OnAdvancedDrawItem = [&drawn, entry](rtl::TObject*, TCanvas& canvas, const TRect& r, TOwnerDrawState) {
      drawn.emplace_back(entry, r);
      canvas.Brush().SetColor(clBlack);
      canvas.FillRect(r);
    };
    menu->Items()->Add(entry);
    entries.push_back(entry);
  }
  f.SetMenu(menu);
  f.Show();
  guitest::LiftOverOtherTests(f.Handle());
  HWND wnd = f.Handle();
  const struct {
    int row;  // 0: the system's
    TBiDiMode order;
  } cases[] = {{34, TBiDiMode::bdLeftToRight}, {34, TBiDiMode::bdRightToLeft}, {0, TBiDiMode::bdLeftToRight}};
  for (const auto& c : cases) {
    const bool rtl = c.order == TBiDiMode::bdRightToLeft;
    SCOPED_TRACE(std::to_string(c.row) + (rtl ? " right to left" : " left to right"));
    f.SetBiDiMode(c.order);
    menu->SetBarRowHeight(c.row);
    drawn.clear();
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PumpAWhile();
    const int row = c.row ? c.row : GetSystemMetrics(SM_CYMENU);
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar));
    RECT wr{};
    GetWindowRect(wnd, &wr);
    POINT client{0, 0};
    ClientToScreen(wnd, &client);
    // The system counts one pixel of its bar beyond its entries, where the client area starts.
    EXPECT_EQ(client.y - bar.rcBar.top, row - 1) << "the line's height, the client area right below it";
    for (TMenuItem* entry : entries) {
      RECT r{};
      ASSERT_TRUE(GetMenuItemRect(wnd, GetMenu(wnd), UINT(TMenu::PositionIn(GetMenu(wnd), entry)), &r));
      EXPECT_EQ(r.bottom - r.top, row - 1) << entry->Caption() << ": the entry's height";
      const TRect place{r.left - wr.left, r.top - wr.top, r.right - wr.left, r.bottom - wr.top};
      const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == entry; });
      ASSERT_NE(it, drawn.end()) << entry->Caption() << " is drawn";
      EXPECT_TRUE(it->second == place) << entry->Caption() << " drawn at " << it->second.Left << "," << it->second.Top
                                       << " to " << it->second.Right << "," << it->second.Bottom << ", its place "
                                       << place.Left << "," << place.Top << " to " << place.Right << ","
                                       << place.Bottom;
      // What the window shows there is the owner's drawing.
      HDC dc = GetWindowDC(wnd);
      EXPECT_EQ(GetPixel(dc, (place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2), RGB(0, 0, 0))
          << entry->Caption();
      ReleaseDC(wnd, dc);
    }
    // The keyboard: F10 and the arrows as the menu loop reads them (Right goes on to the next
    // entry left to right, Left right to left), and an entry's accelerator.
    const WORD next = rtl ? VK_LEFT : VK_RIGHT;
    const struct {
      std::vector<WORD> moves;
      LPARAM key;
      const char* entry;
    } keys[] = {{{}, 0, "&Berkas"}, {{next}, 0, "&Laporan"}, {{}, 'a', "B&antuan"}, {{}, 'L', "&Laporan"}};
    for (const auto& k : keys) {
      SCOPED_TRACE(k.entry);
      opened.clear();
      std::vector<WORD> moves = k.moves;
      if (!k.key) moves.push_back(VK_DOWN);
      guitest::RunSoon([wnd, moves] {
        for (WORD m : moves) PostMessageW(wnd, WM_KEYDOWN, m, 0);
      }, 50);
      SendMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, k.key);
      PumpAWhile();
      EXPECT_EQ(opened, std::vector<std::string>{k.entry});
    }
  }
  f.Hide();
}

}  // namespace
}  // namespace gui
