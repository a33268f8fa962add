// What a program shows after the skin was changed to another one (other colours, border
// and title height) and back: the forms it hid during the change and shows afterwards, and
// the popups it opens afterwards on its main form, each as the same window made fresh on
// the skin it now has.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Showcase.h"
#include "ShowcaseDialogs.h"
#include "skin/graphics/acAlphaHints.h"

namespace showcase {
namespace {

using namespace skin;

struct TSkinStep {
  const char* Name;
  const char* Skin;
};
const TSkinStep kThereAndBack[] = {{"other_skin", "Korvan Senja"}, {"first_skin_again", "Korvan Test"}};

void SkinTo(TShowcase& s, const char* name) {
  s.Manager().SetSkinName(name);
  ASSERT_EQ(s.Manager().SkinName(), name);
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
}

class ShowcaseAfterAnotherSkin : public TShowcaseTest {};

// The other forms and a dialog of the program hidden while the skin changes and shown again
// afterwards take the new skin whole: frame, title, border window and controls as a window
// made on it.
TEST_F(ShowcaseAfterAnotherSkin, WindowsHiddenDuringTheChangeShowTheNewSkin) {
  const std::pair<gui::TForm*, const char*> forms[] = {
      {s.Second.get(), "second"}, {s.Tool.get(), "tool"}, {s.Bordered.get(), "bordered"}};
  // Over the main form's client area, where no border window's shadow lies.
  const HWND dlg = ShowModelessEveryChild(240, 160);
  ASSERT_NE(dlg, nullptr);
  for (const TSkinStep& step : kThereAndBack) {
    SCOPED_TRACE(step.Name);
    for (const auto& [f, name] : forms) f->Hide();
    ShowWindow(dlg, SW_HIDE);
    skintest::TSkinHarness::Pump(100);
    SkinTo(s, step.Skin);
    s.Step(std::string("shown_after_") + step.Name, s.Second->Handle(), [&] {
      for (const auto& [f, name] : forms) TShowcase::ShowActivated(*f);
      ShowWindow(dlg, SW_SHOW);
    });
    for (const auto& [f, name] : forms) s.ExpectAsFresh(std::string(step.Name) + "_" + name, *f);
    ExpectDialogAsFresh(s, std::string(step.Name) + "_dialog", dlg);
  }
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// A popup the program opens on a form: how it is opened and found, and closed again.
struct TPopupKind {
  const char* Name;
  // Opens the popup on Form, hands its window to Look while it shows, then closes it.
  std::function<void(gui::TForm& form, const std::function<void(HWND)>& look)> With;
};

// The form's child of Class (a control placed on the form itself, not on a container).
HWND ChildOfClass(gui::TForm& form, const char* cls) {
  for (int i = 0; i < form.ControlCount(); ++i)
    if (form.Controls(i)->ClassNameIs(cls)) return static_cast<gui::TWinControl*>(form.Controls(i))->Handle();
  return nullptr;
}

POINT InForm(gui::TForm& form, int x, int y) {
  RECT r;
  GetWindowRect(form.Handle(), &r);
  return {r.left + x, r.top + y};
}

void Corner() { MouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}); }

const std::vector<TPopupKind>& PopupKinds() {
  static const std::vector<TPopupKind> kinds = {
      {"menu_bar_dropdown",
       [](gui::TForm& form, const std::function<void(HWND)>& look) {
         const POINT at = InForm(form, 300, 200);
         WithPopup([&] { TrackPopupMenu(form.Menu()->Items()->Items(0)->Handle(), 0, at.x, at.y, 0, form.Handle(), nullptr); },
                   look);
       }},
      {"popup_menu",
       [](gui::TForm& form, const std::function<void(HWND)>& look) {
         const POINT at = InForm(form, 300, 200);
         WithPopup([&] { SendMessageW(form.Handle(), WM_CONTEXTMENU, WPARAM(form.Handle()), MAKELPARAM(at.x, at.y)); },
                   look);
       }},
      {"combo_list",
       [](gui::TForm& form, const std::function<void(HWND)>& look) {
         const HWND combo = ChildOfClass(form, "TComboBox");
         ASSERT_NE(combo, nullptr);
         SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
         skintest::TSkinHarness::Pump(150);
         COMBOBOXINFO info{sizeof info};
         ASSERT_TRUE(GetComboBoxInfo(combo, &info));
         EXPECT_TRUE(IsWindowVisible(info.hwndList)) << "the list dropped";
         if (IsWindowVisible(info.hwndList)) look(info.hwndList);
         SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
       }},
      {"date_calendar",
       [](gui::TForm& form, const std::function<void(HWND)>& look) {
         const HWND picker = ChildOfClass(form, "TDateTimePicker");
         ASSERT_NE(picker, nullptr);
         // The user clicks the picker's button, at its right end.
         RECT r;
         GetWindowRect(picker, &r);
         ClickAt({r.right - 6, (r.top + r.bottom) / 2});
         Corner();
         HWND cal = nullptr;
         PumpUntil([&] {
           cal = HWND(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
           return cal && IsWindowVisible(cal);
         });
         EXPECT_TRUE(cal && IsWindowVisible(cal)) << "the calendar dropped";
         if (cal && IsWindowVisible(cal)) look(cal);
         // Closed as the picker closes it on a choice (the system's picker here closes it
         // on no message or key of its own).
         SendMessageW(picker, DTM_CLOSEMONTHCAL, 0, 0);
         if (cal && IsWindow(cal) && IsWindowVisible(cal)) ShowWindow(cal, SW_HIDE);
         skintest::TSkinHarness::Pump(100);
       }},
  };
  return kinds;
}

// The popup opened on Form: its picture and its place beside the form's. Null when it
// did not show.
struct TPopupShot {
  gui::TBitmap* Picture = nullptr;
  RECT Place{};
};
TPopupShot ShotOfPopup(TShowcase& s, const TPopupKind& kind, gui::TForm& form, const std::string& name) {
  TPopupShot shot;
  SetActiveWindow(form.Handle());
  Corner();
  kind.With(form, [&](HWND popup) {
    skintest::TSkinHarness::Pump(100);
    shot.Picture = &s.Shot(name, popup);
    RECT f;
    GetWindowRect(form.Handle(), &f);
    GetWindowRect(popup, &shot.Place);
    OffsetRect(&shot.Place, -f.left, -f.top);
  });
  skintest::TSkinHarness::Pump(100);
  return shot;
}

// The colour most of R shows in the shot.
COLORREF MostOf(gui::TBitmap& shot, const RECT& r) {
  std::map<COLORREF, int> counts;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) ++counts[GetPixel(shot.Canvas().Handle(), x, y)];
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

std::string Hex(COLORREF c) {
  char text[16];
  snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// The scroll box's ground inside its frame, in the main form's shot: the strips along its
// top and left edges, up to where its first controls lie, show the colour most of its
// middle shows, every pixel. A lowered panel's picture whose border parts show another face
// than its ground draws a band there.
void ExpectScrollBoxGroundEven(TShowcase& s, const std::string& step, gui::TBitmap& shot) {
  const HWND box = s.Box->Handle();
  RECT client, form;
  GetClientRect(box, &client);
  MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(s.Main->Handle(), &form);
  OffsetRect(&client, -form.left, -form.top);
  // The showcase puts a container's controls 4 pixels in from its top and left.
  const int margin = 4;
  RECT middle = client;
  InflateRect(&middle, -(client.right - client.left) / 4, -(client.bottom - client.top) / 4);
  const COLORREF ground = MostOf(shot, middle);
  const RECT strips[] = {{client.left, client.top, client.right, client.top + margin},
                         {client.left, client.top, client.left + margin, client.bottom}};
  int other = 0;
  POINT first{};
  COLORREF seen = ground;
  for (const RECT& r : strips)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = GetPixel(shot.Canvas().Handle(), x, y);
        if (c == ground) continue;
        if (!other++) first = {x, y}, seen = c;
      }
  EXPECT_EQ(other, 0) << step << ": the scroll box's ground is " << Hex(ground) << " in its middle, but "
                      << Hex(seen) << " at (" << first.x << "," << first.y
                      << ") of the shot, along its top or left edge";
}

// The main form made fresh on the skin the manager has now, shown active where the live one
// lies.
// Each control the adapter skins shows the ground of the skin in force, on the first skin,
// on the other and on the first again: a control left to the system keeps its blue on
// white or its light grey through every skin. The scroll box's ground is one colour up to
// its frame on each.
TEST_F(ShowcaseAfterAnotherSkin, EachControlShowsTheGroundOfTheSkinInForce) {
  const std::vector<std::string_view> kinds = {"TMemo", "TTrackBar", "TProgressBar", "TDBGrid"};
  gui::TBitmap& first = s.Shot("first_skin", s.Main->Handle());
  s.ExpectGroundsOfTheSkin("first_skin", s.Main->Handle(), first, kinds);
  ExpectScrollBoxGroundEven(s, "first_skin", first);
  for (const TSkinStep& step : kThereAndBack) {
    SCOPED_TRACE(step.Name);
    gui::TBitmap& shot = s.Step(step.Name, s.Main->Handle(), [&] { SkinTo(s, step.Skin); }, 300);
    s.ExpectGroundsOfTheSkin(step.Name, s.Main->Handle(), shot, kinds);
    ExpectScrollBoxGroundEven(s, step.Name, shot);
  }
}

// The gauge and the record navigator, our own controls that paint themselves, follow the
// skin in force as the rest of the form does, on the first skin, on the other and on the
// first again, and with the skin's colours turned by a hue shift and back (the gauge's
// colours then those the shift gave its sections, neither the first ones nor the system's
// blue on white): the gauge's empty rest in the colour the skin gives a gauge and its done
// part in the skin's progress colour; the navigator's buttons as the skin paints a speed
// button (the form's own speed button shows the same faces), with no pixel in a colour of
// the system's buttons or in the neutral greys the controls paint with on their own (unless
// the skin's speed button shows it too).
TEST_F(ShowcaseAfterAnotherSkin, TheGaugeAndTheNavigatorShowTheSkinInForce) {
  gui::TControl *gauge = nullptr, *navigator = nullptr;
  for (const TPlaced& p : s.Placed)
    if (p.Where == "form") {
      if (p.Control->ClassNameIs("TGauge")) gauge = p.Control;
      if (p.Control->ClassNameIs("TDBNavigator")) navigator = p.Control;
    }
  ASSERT_TRUE(gauge && navigator && s.Speed);
  ASSERT_EQ(navigator->Height(), s.Speed->Height()) << "the faces are compared at one height";
  std::set<COLORREF> neutral = {RGB(0xF0, 0xF0, 0xF0), RGB(0xD4, 0xD0, 0xC8)};
  for (int part : {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_GRAYTEXT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
                   COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_WINDOW, COLOR_WINDOWTEXT})
    neutral.insert(GetSysColor(part));
  // The colour the skin in force gives Section, as its data holds it now.
  const auto colourOf = [&](const char* section) {
    TacSkinData* sd = s.Manager().GetSkinDataForPPI(96);
    const int i = s.Manager().GetSkinIndex(section);
    return sd && i >= 0 ? COLORREF(sd->Sections[size_t(i)].StateParams[0].Color & 0xFFFFFF) : COLORREF(-1);
  };
  const auto judge = [&](const std::string& step, gui::TBitmap& shot) {
    SCOPED_TRACE(step);
    // The gauge stands at 40 %: its done part at the left, its percentage in the middle.
    const RECT g = OnGraphic(gauge);
    const int w = g.right - g.left;
    const RECT done{g.left + w / 20, g.top + 4, g.left + w * 3 / 10, g.bottom - 4};
    const RECT rest{g.left + w * 7 / 10, g.top + 4, g.right - w / 20, g.bottom - 4};
    EXPECT_EQ(Hex(MostOf(shot, rest)), Hex(colourOf("GAUGE"))) << "the gauge's rest";
    EXPECT_EQ(Hex(MostOf(shot, done)), Hex(colourOf("PROGRESSH"))) << "the gauge's done part";
    // The navigator's faces, pixel by pixel, among the colours the speed button shows.
    const RECT b = OnGraphic(s.Speed), n = On(static_cast<gui::TWinControl*>(navigator));
    std::set<COLORREF> speed;
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) speed.insert(GetPixel(shot.Canvas().Handle(), x, y));
    int alike = 0, all = 0;
    std::map<COLORREF, int> strays;
    for (int y = n.top; y < n.bottom; ++y)
      for (int x = n.left; x < n.right; ++x) {
        const COLORREF c = GetPixel(shot.Canvas().Handle(), x, y);
        ++all;
        if (speed.count(c)) ++alike;
        if (neutral.count(c) && !speed.count(c)) ++strays[c];
      }
    EXPECT_GT(alike * 10, all * 8) << "of the navigator's " << all << " pixels " << alike
                                   << " show a colour of the skin's speed button";
    for (const auto& [c, count] : strays) ADD_FAILURE() << count << " pixels of the navigator in " << Hex(c);
  };
  judge("first_skin", s.Shot("gauge_and_navigator_first_skin", s.Main->Handle()));
  for (const TSkinStep& step : kThereAndBack)
    judge(step.Name, s.Step(std::string("gauge_and_navigator_") + step.Name, s.Main->Handle(),
                            [&] { SkinTo(s, step.Skin); }, 300));
  // The skin's colours turned, then back: the sections' colours the gauge shows change with
  // them, away from the first ones and from the system's.
  const COLORREF ground = colourOf("GAUGE"), progress = colourOf("PROGRESSH");
  const std::set<COLORREF> system = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW)};
  judge("hue_shifted", s.Step("gauge_and_navigator_hue_shifted", s.Main->Handle(),
                              [&] { s.Manager().SetHueOffset(120); }, 300));
  for (const COLORREF shifted : {colourOf("GAUGE"), colourOf("PROGRESSH")})
    EXPECT_TRUE(shifted != ground && shifted != progress && !system.count(shifted))
        << "the shift turned the gauge's sections to " << Hex(shifted) << ", from " << Hex(ground) << " and "
        << Hex(progress);
  judge("hue_back", s.Step("gauge_and_navigator_hue_back", s.Main->Handle(), [&] { s.Manager().SetHueOffset(0); }, 300));
  EXPECT_EQ(Hex(colourOf("GAUGE")), Hex(ground));
  EXPECT_EQ(Hex(colourOf("PROGRESSH")), Hex(progress));
}

// A native dialog's edits, lists and tree show the ground of the skin in force too, on the
// first skin, on the other and on the first again: left to the system they stay white, or
// the system's grey, through every skin.
TEST_F(ShowcaseAfterAnotherSkin, EachEditAndListOfADialogShowsTheGroundOfTheSkinInForce) {
  const HWND dlg = ShowModelessEveryChild(240, 160);
  ASSERT_NE(dlg, nullptr);
  struct TChild {
    const char* Name;
    HWND Wnd;
  };
  const HWND listView = GetDlgItem(dlg, 117);
  const TChild children[] = {{"edit", GetDlgItem(dlg, 110)},        {"memo", GetDlgItem(dlg, 111)},
                             {"combo box", GetDlgItem(dlg, 113)},   {"list box", GetDlgItem(dlg, 114)},
                             {"list view", listView},               {"list view's header", ListView_GetHeader(listView)},
                             {"tree", GetDlgItem(dlg, 118)}};
  const auto judge = [&](const std::string& step, gui::TBitmap& shot) {
    for (const TChild& c : children) {
      ASSERT_TRUE(c.Wnd && IsWindowVisible(c.Wnd)) << c.Name;
      s.ExpectGroundOfTheSkin(step + ": the dialog's " + c.Name, dlg, shot, c.Wnd);
    }
  };
  judge("first_skin", s.Shot("first_skin", dlg));
  for (const TSkinStep& step : kThereAndBack) {
    SCOPED_TRACE(step.Name);
    judge(step.Name, s.Step(step.Name, dlg, [&] { SkinTo(s, step.Skin); }, 300));
  }
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

std::unique_ptr<gui::TForm> TwinOfMain(TShowcase& s) {
  std::unique_ptr<gui::TForm> twin = TShowcase::MakeMain(nullptr);
  ShowWhereLiveLies(*twin, s.Main->Handle());
  return twin;
}

// After the skin changed to the other one and back, each popup opened on the live main form
// looks as the same popup opened on the main form made fresh on that skin, at the same place.
TEST_F(ShowcaseAfterAnotherSkin, PopupsOpenedAfterTheChangeLookAsOnAFreshForm) {
  for (const TSkinStep& step : kThereAndBack) {
    SCOPED_TRACE(step.Name);
    s.Step(step.Name, s.Main->Handle(), [&] { SkinTo(s, step.Skin); }, 300);
    std::vector<TPopupShot> live;
    for (const TPopupKind& kind : PopupKinds())
      live.push_back(ShotOfPopup(s, kind, *s.Main, std::string(step.Name) + "_" + kind.Name + "_live"));

    std::unique_ptr<gui::TForm> twin = TwinOfMain(s);
    for (size_t i = 0; i < PopupKinds().size(); ++i) {
      const TPopupKind& kind = PopupKinds()[i];
      SCOPED_TRACE(kind.Name);
      const std::string name = std::string(step.Name) + "_" + kind.Name;
      const TPopupShot fresh = ShotOfPopup(s, kind, *twin, name + "_fresh");
      ASSERT_NE(live[i].Picture, nullptr) << "the popup showed on the live form";
      ASSERT_NE(fresh.Picture, nullptr) << "the popup showed on the fresh form";
      EXPECT_TRUE(EqualRect(&live[i].Place, &fresh.Place))
          << "the popup opened at " << live[i].Place.left << "," << live[i].Place.top << " (" << live[i].Place.right
          << "," << live[i].Place.bottom << ") of the live form, at " << fresh.Place.left << "," << fresh.Place.top
          << " (" << fresh.Place.right << "," << fresh.Place.bottom << ") of the fresh one";
      s.JudgeShots(name, kind.Name, *live[i].Picture, *fresh.Picture, {}, "", {});
    }
    twin.reset();
    skintest::TSkinHarness::Pump(100);
    SetActiveWindow(s.Main->Handle());
  }
}

// A click on the menu line opens that item's menu, under the item, whether the form draws
// its frame itself or its border window lies over the title and the menu line.
class ShowcaseMenuLineClick : public TShowcaseTest, public TInEachFrame {};
SHOWCASE_IN_EACH_FRAME(ShowcaseMenuLineClick);

TEST_P(ShowcaseMenuLineClick, AClickOnAnItemOpensItsMenu) {
  ShownInFrame(s);
  const HWND wnd = s.Main->Handle();
  TShowcase::ShowActivated(*s.Main);
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(wnd, GetMenu(wnd), 0, &item));
  RECT opened{};
  bool shown = false;
  WithPopup([&] { ClickAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2}); },
            [&](HWND popup) {
              shown = true;
              GetWindowRect(popup, &opened);
            });
  // No menu stays open after the test, whatever the click did.
  EndMenu();
  skintest::TSkinHarness::Pump(100);
  ASSERT_TRUE(shown) << "the item's menu opened";
  EXPECT_NEAR(opened.left, item.left, 8) << "under the item";
  EXPECT_NEAR(opened.top, item.bottom, 8) << "under the item";
}

// While the menu a click on the menu line opened is open, the item shows pressed (the skin's
// menu item in its selected state), whether the form draws its frame itself or its border
// window shows the menu line; once the menu closes the item rests again.
TEST_P(ShowcaseMenuLineClick, TheClickedItemShowsPressedWhileItsMenuIsOpen) {
  ShownInFrame(s);
  TShowcase::ShowActivated(*s.Main);
  TClickedMenuItem shots;
  ClickMenuLineItem(s, s.Main->Handle(), 0, shots);
  ExpectPressedWhileOpen(shots);
}

// A narrow form whose menu line the system wraps onto two rows.
std::unique_ptr<gui::TForm> NarrowFormWithALongMenu() {
  std::unique_ptr<gui::TForm> f = SmallForm("Sempit", 240, 220);
  auto* menu = new gui::TMainMenu(f.get());
  for (const char* top : {"Berkas", "Anggota", "Keluarga", "Pelayanan", "Laporan", "Bantuan"}) {
    auto* item = new gui::TMenuItem(f.get());
    item->SetCaption(top);
    for (const char* sub : {"Buka", "Tutup"}) {
      auto* it = new gui::TMenuItem(f.get());
      it->SetCaption(sub);
      item->Add(it);
    }
    menu->Items()->Add(item);
  }
  f->SetMenu(menu);
  return f;
}

// An item on the second row of a wrapped menu line shows pressed at its own place while
// its menu is open, and the line rests again once it closed: the form then looks as the
// same form made fresh at its place, in its own frame or in its border window.
TEST_P(ShowcaseMenuLineClick, AnItemOnTheSecondRowOfAWrappedLineShowsPressedAtItsPlace) {
  ShownInFrame(s);
  std::unique_ptr<gui::TForm> form = NarrowFormWithALongMenu();
  TShowcase::ShowActivated(*form);
  const HWND wnd = form->Handle();
  RECT first{};
  ASSERT_TRUE(GetMenuItemRect(wnd, GetMenu(wnd), 0, &first));
  int second = -1;
  for (int i = 1; second < 0 && i < GetMenuItemCount(GetMenu(wnd)); ++i) {
    RECT r{};
    if (GetMenuItemRect(wnd, GetMenu(wnd), UINT(i), &r) && r.top >= first.bottom) second = i;
  }
  ASSERT_GE(second, 0) << "the line wrapped onto a second row";
  TClickedMenuItem shots;
  ClickMenuLineItem(s, wnd, second, shots);
  // At rest it shows its caption there, not the line's bare background.
  const RECT whole = WholeOf(shots.Resting);
  const COLORREF ground = GetPixel(shots.Resting.Canvas().Handle(), 0, 0);
  EXPECT_GT(whole.right * whole.bottom - NearColour(shots.Resting, whole, ground), 20) << "the item's caption shows";
  ExpectPressedWhileOpen(shots);
  s.ExpectAsFresh("wrapped_line", *form, {NarrowFormWithALongMenu});
}

// A menu the user opens with a click on the menu line after the skin changed to the other
// one (and after it changed back) looks as that menu opened the same way on the main form
// made fresh on the skin, at the same place, and the form shows its menu line with the item
// pressed as the fresh form does: in its own frame or with its border window.
class ShowcaseMenuLineClickAfterAnotherSkin : public TShowcaseTest, public TInEachFrame {};
SHOWCASE_IN_EACH_FRAME(ShowcaseMenuLineClickAfterAnotherSkin);

TEST_P(ShowcaseMenuLineClickAfterAnotherSkin, AMenuClickedOpenLooksAsOnAFreshForm) {
  ShownInFrame(s);
  for (const TSkinStep& step : kThereAndBack) {
    SCOPED_TRACE(step.Name);
    s.Step(step.Name, s.Main->Handle(), [&] { SkinTo(s, step.Skin); }, 300);
    TClickedMenu live;
    ClickTheFirstItem(s, *s.Main, std::string(step.Name) + "_live", live);
    std::unique_ptr<gui::TForm> twin = TwinOfMain(s);
    TClickedMenu fresh;
    ClickTheFirstItem(s, *twin, std::string(step.Name) + "_fresh", fresh);
    ExpectClickedMenusAlike(s, step.Name, live, fresh);
    twin.reset();
    skintest::TSkinHarness::Pump(100);
    SetActiveWindow(s.Main->Handle());
  }
}

// A small form of the program's with one button that has a hint.
std::unique_ptr<gui::TForm> HintedForm() {
  std::unique_ptr<gui::TForm> f = SmallForm("Petunjuk", 320, 180);
  auto* button = PutOn<gui::TButton>(f.get(), 24, 24, 120, 28);
  button->SetCaption("Simpan");
  button->Hint = "Simpan data keluarga";
  button->ShowHint = true;
  return f;
}

// The bubble the controller shows for the form's button with the mouse on it: its picture on
// the screen and its place beside the form's. Null when none showed.
struct THintShot {
  gui::TBitmap* Picture = nullptr;
  RECT Place{};
};
THintShot HintOfTheButton(TShowcase& s, TacHintController& hints, gui::TForm& form, const std::string& name) {
  THintShot shot;
  // From outside the button, which learns the mouse has left it on the manager's hover round.
  Corner();
  PumpUntil([&] { return !s.Manager().HoveredWindow(); });
  auto* button = static_cast<gui::TWinControl*>(form.Controls(0));
  RECT r;
  GetWindowRect(button->Handle(), &r);
  const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  MouseTo(at);
  // Shown at once where the mouse is, as the program asks its controller for it.
  hints.ShowHintAt({at.x, at.y}, button->Hint, gui::Application->HintHidePause);
  const auto shown = [&] { return hints.BackWindow() && IsWindowVisible(hints.BackWindow()->Handle()); };
  PumpUntil(shown);
  EXPECT_TRUE(shown()) << "the hint showed";
  if (shown()) {
    skintest::TSkinHarness::Pump(60);
    const HWND bubble = hints.BackWindow()->Handle();
    shot.Picture = &s.Shot(name, bubble);
    RECT f;
    GetWindowRect(form.Handle(), &f);
    GetWindowRect(bubble, &shot.Place);
    OffsetRect(&shot.Place, -f.left, -f.top);
  }
  hints.HideHint();
  Corner();
  skintest::TSkinHarness::Pump(100);
  return shot;
}

// A hint controller of the program's, its bubbles drawn from the skin's hint section.
std::unique_ptr<TacHintController> SkinnedHints() {
  auto hints = std::make_unique<TacHintController>(nullptr);
  hints->UseSkin = true;
  hints->SetActive(true);
  return hints;
}

// The user moves the mouse onto a control with a hint while the program's hint controller
// is active: its bubble shows beside the mouse, with nothing but the mouse's move.
TEST_F(ShowcaseAfterAnotherSkin, TheMouseOnAHintedButtonShowsItsHint) {
  std::unique_ptr<gui::TForm> form = HintedForm();
  TShowcase::ShowActivated(*form);
  std::unique_ptr<TacHintController> hints = SkinnedHints();
  Corner();
  PumpUntil([&] { return !s.Manager().HoveredWindow(); });
  auto* button = static_cast<gui::TWinControl*>(form->Controls(0));
  RECT r;
  GetWindowRect(button->Handle(), &r);
  MouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  const auto shown = [&] { return hints->BackWindow() && IsWindowVisible(hints->BackWindow()->Handle()); };
  PumpUntil(shown);
  s.Shot("mouse_on_the_button", GetDesktopWindow());
  ASSERT_TRUE(shown()) << "no bubble showed";
  RECT bubble;
  GetWindowRect(hints->BackWindow()->Handle(), &bubble);
  EXPECT_NEAR(bubble.top, r.top + (r.bottom - r.top) / 2, 48) << "beside the mouse";
  hints->HideHint();
  Corner();
  skintest::TSkinHarness::Pump(100);
}

// The hint of a control, shown by the program's hint controller with the mouse on the
// control, after the skin changed to the other one, to it and back, and after a scale step
// and back, looks as the hint a controller made then shows on the form made fresh: the same
// bubble at the same place.
TEST_F(ShowcaseAfterAnotherSkin, AHintShownAfterTheChangeLooksAsOnAFreshForm) {
  using TChange = std::function<void()>;
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  const TChange other = [&] { SkinTo(s, "Korvan Senja"); }, first = [&] { SkinTo(s, "Korvan Test"); };
  const TChange larger = [&] { s.Manager().Options.SetScaleMode(TacScaleMode::sm125); },
                normal = [&] { s.Manager().Options.SetScaleMode(start); };
  const struct {
    const char* Name;
    std::vector<TChange> Changes;
  } cases[] = {
      {"other_skin", {other}},
      {"other_skin_and_back", {other, first}},
      {"scale_125", {larger}},
      {"scale_125_and_back", {larger, normal}},
  };
  const int hidePause = gui::Application->HintHidePause;
  gui::Application->HintHidePause = 20000;  // the bubble stays while its picture is taken
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = c.Name;
    std::unique_ptr<gui::TForm> form = HintedForm();
    TShowcase::ShowActivated(*form);
    THintShot live;
    {
      // The controller has shown a bubble before the change.
      std::unique_ptr<TacHintController> hints = SkinnedHints();
      HintOfTheButton(s, *hints, *form, name + "_before");
      s.Step(name, form->Handle(), [&] {
        for (const TChange& change : c.Changes) change();
      }, 300);
      live = HintOfTheButton(s, *hints, *form, name + "_live");
    }
    std::unique_ptr<gui::TForm> twin = HintedForm();
    ShowWhereLiveLies(*twin, form->Handle());
    THintShot fresh;
    {
      std::unique_ptr<TacHintController> hints = SkinnedHints();
      fresh = HintOfTheButton(s, *hints, *twin, name + "_fresh");
    }
    if (live.Picture && fresh.Picture) {
      EXPECT_TRUE(EqualRect(&live.Place, &fresh.Place))
          << "the hint showed at " << live.Place.left << "," << live.Place.top << " (" << live.Place.right << ","
          << live.Place.bottom << ") of the live form, at " << fresh.Place.left << "," << fresh.Place.top << " ("
          << fresh.Place.right << "," << fresh.Place.bottom << ") of the fresh one";
      s.JudgeShots(name + "_hint", "the hint", *live.Picture, *fresh.Picture, {}, "", {});
    }
    twin.reset();
    form.reset();
    SkinTo(s, "Korvan Test");
    s.Manager().Options.SetScaleMode(start);
    skintest::TSkinHarness::Pump(150);
  }
  gui::Application->HintHidePause = hidePause;
}

}  // namespace
}  // namespace showcase
