// A skinned popup's extra line as the program's user sees it before and after the program
// says what it shows there, the fading picture of a title-bar item that changed its size
// while it fades, and a click on a skinned bar's thumb that leaves the list where it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Showcase.h"
#include "gui/StdCtrls.h"
#include "skin/forms/acTitleBar.h"
#include "skin/hooks/acScrollGeometry.h"
#include "skin/hooks/acScrollWnd.h"
#include "skin/forms/sSkinMenus.h"

namespace showcase {
namespace {

using namespace skin;

class ShowcasePopupLineAndItemFade : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

bool Blue(COLORREF p) { return GetBValue(p) > 150 && GetRValue(p) < 90 && GetGValue(p) < 90; }

struct TLineText {
  int Inside = 0, Outside = 0;  // caption pixels in the extra line and elsewhere
  int Width = 0, Height = 0;    // the caption's extent
  int InColumn = 0;             // dark (item text) pixels in the picture column after the line
};

// The main form's popup as it shows, with its caption pixels counted in and out of the line.
TLineText ShownLine(TShowcase& s, const std::string& shot, int32_t line) {
  ClearMenuCache();
  RECT r;
  GetWindowRect(s.Main->Handle(), &r);
  TLineText t;
  bool seen = false;
  WithPopup([&] { SendMessageW(s.Main->Handle(), WM_CONTEXTMENU, WPARAM(s.Main->Handle()), MAKELPARAM(r.left + 300, r.top + 200)); },
            [&](HWND popup) {
              seen = true;
              gui::TBitmap& b = s.Shot(shot, popup);
              HDC dc = b.Canvas().Handle();
              int left = b.Width(), right = -1, top = b.Height(), bottom = -1;
              for (int y = 0; y < b.Height(); ++y)
                for (int x = 0; x < b.Width(); ++x) {
                  const COLORREF p = GetPixel(dc, x, y);
                  // The picture column begins after the frame and the line; the items have
                  // no pictures, so nothing dark is drawn there.
                  if (x >= line + 3 && x < line + 3 + 20 && GetRValue(p) < 0x60 && GetGValue(p) < 0x60 &&
                      GetBValue(p) < 0x60)
                    ++t.InColumn;
                  if (!Blue(p)) continue;
                  if (x >= line + 4) {
                    ++t.Outside;
                    continue;
                  }
                  ++t.Inside;
                  left = std::min(left, x), right = std::max(right, x);
                  top = std::min(top, y), bottom = std::max(bottom, y);
                }
              if (right >= 0) t.Width = right - left + 1, t.Height = bottom - top + 1;
            });
  EXPECT_TRUE(seen) << shot;
  return t;
}

// Until the program answers the extra-line event, the line tells the developer which event to
// give, reading from bottom to top (never in the skin chooser's list); what the event leaves
// stays for later popups, also once the event is taken away again.
TEST_F(ShowcasePopupLineAndItemFade, ThePopupsExtraLineNamesItsEventUntilTheProgramFillsIt) {
  TsSkinableMenus* menus = SkinableMenus(&s.Manager());
  ASSERT_NE(menus, nullptr);
  ASSERT_TRUE(s.Manager().SkinnedPopups());
  const bool savedLine = menus->MenuSupport.UseExtraLine;
  const gui::TColor savedColor = menus->MenuSupport.ExtraLineFont().Color();
  menus->MenuSupport.UseExtraLine = true;
  menus->MenuSupport.ExtraLineFont().SetColor(gui::TColor(RGB(0, 0, 255)));
  ResetExtraLineData();
  const int32_t line = menus->MenuSupport.ExtraLineWidth;

  struct Case {
    const char* Name;
    std::function<void()> Event;  // sets the manager's event, or takes it away
    bool CaptionShown;
    bool LineShown = true;
  };
  gui::TMenuItem* first = s.Popup->Items()->Items(0);
  const std::string firstName = first->Name();
  const Case cases[] = {
      {"extra_line_no_event", [&] { menus->OnGetMenuExtraLineData = nullptr; }, true},
      // The skin chooser's own list never shows the line.
      {"extra_line_skin_chooser", [&] { first->SetName("SkinSelectItem"); }, false, false},
      {"extra_line_event_clears_caption",
       [&] {
         first->SetName(firstName);
         menus->OnGetMenuExtraLineData = [](gui::TMenuItem*, std::string&, std::string& caption, gui::TBitmap*&,
                                            bool&) { caption.clear(); };
       },
       false},
      {"extra_line_event_taken_away", [&] { menus->OnGetMenuExtraLineData = nullptr; }, false},
  };
  for (const Case& c : cases) {
    c.Event();
    const TLineText t = ShownLine(s, c.Name, line);
    EXPECT_EQ(t.Outside, 0) << c.Name << ": the caption stays in its line";
    if (c.LineShown) {
      EXPECT_EQ(t.InColumn, 0) << c.Name << ": the items' text after the picture column";
    }
    if (c.CaptionShown) {
      EXPECT_GT(t.Inside, 100) << c.Name;
      EXPECT_GT(t.Height, 4 * t.Width) << c.Name << ": the caption runs up the line";
      EXPECT_LE(t.Width, line) << c.Name;
    } else {
      EXPECT_EQ(t.Inside, 0) << c.Name;
    }
  }
  first->SetName(firstName);
  menus->OnGetMenuExtraLineData = nullptr;
  menus->MenuSupport.UseExtraLine = savedLine;
  menus->MenuSupport.ExtraLineFont().SetColor(savedColor);
  ResetExtraLineData();
  ClearMenuCache();
}

// The main form's popup menu Menu, opened by a right click's message at one place, as the
// screen shows it (nullptr: no popup showed).
gui::TBitmap* OpenedPopup(TShowcase& s, gui::TPopupMenu& menu, const std::string& shot) {
  gui::TPopupMenu* own = s.Main->PopupMenu();
  s.Main->SetPopupMenu(&menu);
  HWND main = s.Main->Handle();
  RECT r;
  GetWindowRect(main, &r);
  gui::TBitmap* seen = nullptr;
  WithPopup([&] { SendMessageW(main, WM_CONTEXTMENU, WPARAM(main), MAKELPARAM(r.left + 300, r.top + 200)); },
            [&](HWND popup) { seen = &s.Shot(shot, popup); });
  s.Main->SetPopupMenu(own);
  return seen;
}

// The menu options a program sets while it runs reach the next popup it opens: after each
// (the extra line, the icon column's section, the extra line's font) the main form's popup,
// opened before, looks as the same popup made fresh (a new menu with its items) opened at
// the same place under the options as they are now.
TEST_F(ShowcasePopupLineAndItemFade, APopupOpenedAfterEachMenuOptionLooksAsOneMadeFresh) {
  TsSkinableMenus* menus = SkinableMenus(&s.Manager());
  ASSERT_NE(menus, nullptr);
  ASSERT_TRUE(s.Manager().SkinnedPopups());
  TacMenuSupport& o = menus->MenuSupport;
  const bool savedLine = o.UseExtraLine;
  const std::string savedSection = o.IcoLineSkin;
  gui::TFont savedFont;
  savedFont.Assign(&o.ExtraLineFont());
  menus->OnGetMenuExtraLineData = nullptr;  // the line shows the painter's own caption
  gui::TBitmap* last = OpenedPopup(s, *s.Popup, "popup_before");
  ASSERT_NE(last, nullptr);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"extra_line_on", [&] { o.UseExtraLine = true; }},
      {"icon_column_section", [&] { o.IcoLineSkin = "SELECTION"; }},
      {"extra_line_font", [&] {
         gui::TFont f;
         f.Assign(&o.ExtraLineFont());
         f.SetColor(gui::TColor(RGB(0, 0, 255)));
         f.SetSize(f.Size() + 3);
         o.SetExtraLineFont(f);
       }},
  };
  // Each fresh menu, the main form's as its own popup is (the form skins the popups it owns),
  // lives to the end: the painter knows a popup by its first item.
  std::vector<std::unique_ptr<gui::TPopupMenu>> freshMenus;
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    gui::TBitmap* live = OpenedPopup(s, *s.Popup, std::string(name) + "_live");
    auto& fresh = *freshMenus.emplace_back(std::make_unique<gui::TPopupMenu>(s.Main.get()));
    for (int i = 0; i < s.Popup->Items()->Count(); ++i) {
      auto* item = new gui::TMenuItem(&fresh);
      item->SetCaption(s.Popup->Items()->Items(i)->Caption());
      fresh.Items()->Add(item);
    }
    gui::TBitmap* made = OpenedPopup(s, fresh, std::string(name) + "_fresh");
    ASSERT_TRUE(live && made) << "a popup showed";
    ASSERT_EQ(live->Width(), made->Width()) << "the popup is as wide as one made fresh";
    ASSERT_EQ(live->Height(), made->Height()) << "the popup is as high as one made fresh";
    EXPECT_EQ(ChangedIn(*live, *made, WholeOf(*live)), 0) << "pixels differ from the popup made fresh";
    EXPECT_GT(ChangedIn(*last, *live, WholeOf(*live)), 0) << "the option does not show";
    last = live;
  }
  o.UseExtraLine = savedLine;
  o.IcoLineSkin = savedSection;
  o.SetExtraLineFont(savedFont);
  ClearMenuCache();
}

// An item whose place grows while its hot look fades in shows its whole new place at the next
// step, not the old picture's size.
TEST_F(ShowcasePopupLineAndItemFade, AFadingItemThatGrowsShowsItsWholeNewPlace) {
  auto* bar = new TsTitleBar(s.Second.get());
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Warga");
  RedrawWindow(s.Second->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_GT(item->ItemRect.Width(), 0) << "the item has its place in the title";
  item->State = 1;
  StartItemFade(item, 6, true, nullptr);
  TacItemAnimation* a = item->Animation;
  ASSERT_NE(a, nullptr);
  a->SetEnabled(false);  // stepped here, not by the clock
  a->Tick();
  ASSERT_TRUE(a->Image);
  EXPECT_EQ(a->Image->Width(), item->ItemRect.Width());

  item->ItemRect.Right += 30;
  a->Tick();
  ASSERT_TRUE(a->Image);
  EXPECT_EQ(a->Image->Width(), item->ItemRect.Width()) << "the picture is taken at the new size";
  EXPECT_EQ(a->Image->Height(), item->ItemRect.Height());
  ASSERT_TRUE(a->Window && a->Window->HandleAllocated());
  RECT w;
  GetWindowRect(a->Window->Handle(), &w);
  EXPECT_EQ(w.right - w.left, item->ItemRect.Width()) << "the fade window covers the whole item";
  delete bar;
}

// A title-bar item the program makes hot, with the mouse elsewhere: on the form's own title
// its fade finds the mouse away once the hot look is shown and the item goes back to its
// normal look, as one the mouse left; in the border window, which answers for the title,
// the form's mouse-leave leaves the item hot until the program says otherwise.
TEST_F(ShowcasePopupLineAndItemFade, AnItemTheProgramMadeHotFollowsTheMouseOnTheFormsOwnTitle) {
  // The mouse far from the forms (the showcase's forms lie at the top left).
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 3, GetSystemMetrics(SM_CYSCREEN) - 3);
  for (const bool bordered : {false, true}) {
    SCOPED_TRACE(bordered ? "in the border window" : "on the form's own title");
    const std::string name = bordered ? "bordered_" : "own_title_";
    s.Manager().SetExtendedBorders(bordered);
    auto form = SmallForm("Warta Jemaat", 360, 150);
    auto* bar = new TsTitleBar(form.get());
    TacTitleBarItem* item = bar->Items.Add();
    item->SetCaption("Warta");
    TShowcase::ShowActivated(*form);
    TsSkinProvider* p = TShowcase::ProviderOf(form.get());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->HasBorderWindow(), bordered);
    ASSERT_GT(item->ItemRect.Width(), 0) << "the item has its place in the title";
    const HWND shown = bordered ? p->BorderWindowHandle() : form->Handle();
    const auto itemOnScreen = [&] {
      RECT w{};
      GetWindowRect(shown, &w);
      return RECT{w.left + item->ItemRect.Left, w.top + item->ItemRect.Top, w.left + item->ItemRect.Right,
                  w.top + item->ItemRect.Bottom};
    };
    const int code = 2000 + item->Index();
    gui::TBitmap& normal = s.Step(name + "item_normal", GetDesktopWindow(), [] {}, 150);
    // Long past the fade-in and a fade-out it might start.
    gui::TBitmap& hot = s.Step(name + "item_hot_by_program", GetDesktopWindow(), [&] { p->SetHotItem(code, true); }, 500);
    if (!bordered) {
      EXPECT_EQ(item->State, 0) << "the mouse is not over it";
      EXPECT_EQ(ChangedIn(normal, hot, itemOnScreen()), 0) << "normal again after its fade";
    } else {
      EXPECT_EQ(item->State, 1);
      EXPECT_GT(ChangedIn(normal, hot, itemOnScreen()), 20) << "the hot look shows and stays";
      gui::TBitmap& later = s.Step(name + "item_still_hot", GetDesktopWindow(), [] {}, 300);
      EXPECT_EQ(ChangedIn(hot, later, itemOnScreen()), 0) << "still hot";
      gui::TBitmap& back = s.Step(name + "item_normal_again", GetDesktopWindow(), [&] { p->SetHotItem(0, true); }, 500);
      EXPECT_EQ(ChangedIn(normal, back, itemOnScreen()), 0) << "normal once the program says so";
    }
    delete bar;
    form.reset();
  }
}

// Pressing and letting go of the thumb without moving it scrolls nothing, also where the
// thumb's place, read back as a position, gives a neighbouring line.
TEST_F(ShowcasePopupLineAndItemFade, AClickOnTheThumbLeavesTheListWhereItWas) {
  auto form = SmallForm("Daftar warga", 320, 260);
  auto* list = PutOn<gui::TListBox>(form.get(), 10, 10, 200, 140);
  for (int i = 0; i < 400; ++i) list->Items().Add("Warga " + std::to_string(i + 1));
  ShowWithListed(s, *form, "thumb_list_shown", {}, {list});
  auto* hook = dynamic_cast<TacScrollWnd*>(HookOn(*form, list));
  ASSERT_NE(hook, nullptr);
  HWND lw = list->Handle();
  int inexact = 0;
  for (int top : {37, 101, 200, 263}) {
    SendMessageW(lw, LB_SETTOPINDEX, WPARAM(top), 0);
    hook->UpdateScrollInfo(true);
    const int before = int(SendMessageW(lw, LB_GETTOPINDEX, 0, 0));
    TacScrollBar& bar = hook->VertBar();
    ASSERT_TRUE(bar.FVisible);
    const TBarRect r = hook->BarRect(bar);
    const int32_t arrow = hook->ArrowLength(bar);
    const TThumb thumb = ThumbGeometry(r.Bottom - r.Top, r.Top, arrow, bar.Info(), bar.FMinThumbSize);
    // The place read back as a position: where a thumb that stood still would have sent the list.
    const int32_t readBack =
        DraggedPosition(thumb.Start - r.Top - arrow, bar.Info(), r.Bottom - r.Top - 2 * arrow, thumb.Length);
    if (readBack != bar.FScrollInfo.nPos - bar.FScrollInfo.nMin) ++inexact;
    ClickAt({(r.Left + r.Right) / 2, thumb.Start + thumb.Length / 2});
    EXPECT_EQ(int(SendMessageW(lw, LB_GETTOPINDEX, 0, 0)), before) << "top line " << top;
    EXPECT_FALSE(hook->Tracking());
  }
  EXPECT_GT(inexact, 0) << "a place that reads back as another line";
  s.Step("thumb_clicked", form->Handle(), [] {});
}

}  // namespace
}  // namespace showcase
