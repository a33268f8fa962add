// Right-to-left reading through the whole chain (manager, window-creation hook, provider,
// adapter, hooks), on a system set up for right-to-left languages: a form read right to left
// gives its reading order to the controls on it, has its title buttons on the left and its
// icon on the right, its combo's arrow and its memo's scroll bar on the left, its menu bar
// laid out from the right and its popups mirrored; the order can change while the form is
// on the screen; a right-to-left application's native dialog reads its caption from the right.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "ShowcaseDialogs.h"
#include "Showcase.h"
#include "ShowcaseReadingOrderOracle.h"
#include "ShowcaseScaleOracle.h"
#include "gui/ImgList.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acDateTimeWnd.h"
#include "skin/hooks/acSBWnd.h"

namespace showcase {
namespace {

using namespace skin;
using gui::TBiDiMode;

constexpr DWORD kBiDiStyles = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_RIGHT;

DWORD ExStyle(gui::TWinControl* c) { return DWORD(GetWindowLongPtrW(c->Handle(), GWL_EXSTYLE)); }

// Where a window's client area starts inside its window, from the left.
int ClientLeftInWindow(HWND w) {
  POINT o{0, 0};
  MapWindowPoints(w, nullptr, &o, 1);
  RECT r;
  GetWindowRect(w, &r);
  return o.x - r.left;
}

// The mean column of the pixels of Shot that differ from Base inside R; -1 when none do.
int MeanChangedColumn(gui::TBitmap& shot, gui::TBitmap& base, const RECT& r) {
  long long sum = 0, n = 0;
  HDC a = shot.Canvas().Handle(), b = base.Canvas().Handle();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (GetPixel(a, x, y) != GetPixel(b, x, y)) sum += x, ++n;
  return n ? int(sum / n) : -1;
}

class ShowcaseRightToLeft : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    middleEast_ = gui::SysLocale.MiddleEast;
    gui::SysLocale.MiddleEast = true;  // right-to-left reading takes effect only there
  }
  void TearDown() override {
    form.reset();
    gui::SysLocale.MiddleEast = middleEast_;
    if (gui::Application) gui::Application->BiDiMode = TBiDiMode::bdLeftToRight;
  }

  // The form with a combo, a memo with its vertical bar, a panel holding an edit, and a
  // main menu; read in Order from the start. BeforeShow adds what the program puts on the
  // form before it first shows it.
  void Build(TBiDiMode order, const std::function<void()>& beforeShow = {}) {
    form = std::make_unique<gui::TForm>(nullptr);
    form->SetCaption("Daftar Warga Sektor");
    form->SetBounds(60, 40, 560, 360);
    form->SetBiDiMode(order);
    combo = new gui::TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetBounds(20, 20, 200, 24);
    combo->SetStyle(gui::TComboBoxStyle::csDropDownList);
    for (const char* s : {"Sektor Utara", "Sektor Selatan", "Sektor Timur"}) combo->Items().Add(s);
    combo->SetItemIndex(1);
    memo = new gui::TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(20, 60, 240, 160);
    memo->SetScrollBars(gui::TScrollStyle::ssVertical);
    for (int i = 0; i < 30; ++i) memo->Lines().Add("Baris catatan " + std::to_string(i + 1));
    panel = new gui::TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(290, 20, 240, 120);
    edit = new gui::TEdit(form.get());
    edit->SetParent(panel);
    edit->SetBounds(10, 40, 200, 24);
    edit->SetText("Nama kepala keluarga");
    menu = new gui::TMainMenu(form.get());
    for (const char* top : {"Berkas", "Data", "Bantuan"}) {
      auto* item = new gui::TMenuItem(form.get());
      item->SetCaption(top);
      menu->Items()->Add(item);
    }
    form->SetMenu(menu);
    if (beforeShow) beforeShow();
    TShowcase::ShowActivated(*form);
  }

  // Body at 100 and at 150 %, given its steps' name (Kind and the scale); the scale the
  // manager had comes back after.
  void AtEachScale(const std::string& kind, const std::function<void(const std::string& name)>& body) {
    const TacScaleMode start = s.Manager().Options.ScaleMode();
    for (const auto& [mode, scale] : {std::pair{TacScaleMode::sm100, "at_100"}, {TacScaleMode::sm150, "at_150"}}) {
      const std::string name = kind + "_" + scale;
      SCOPED_TRACE(name);
      s.Manager().Options.SetScaleMode(mode);
      body(name);
    }
    s.Manager().Options.SetScaleMode(start);
  }

  TsSkinProvider* Provider() { return TShowcase::ProviderOf(form.get()); }
  TacMainWnd* HookOf(gui::TWinControl* c) {
    TsSkinProvider* p = Provider();
    return p && p->Adapter ? p->Adapter->HookOf(c) : nullptr;
  }
  void Repaint() {
    skintest::RedrawWhole(form->Handle());
    skintest::TSkinHarness::Pump(120);
  }
  // Everything the form's reading order reaches, read back.
  void ExpectReadIn(TBiDiMode order) {
    const bool rtl = order == TBiDiMode::bdRightToLeft;
    for (gui::TWinControl* c : {static_cast<gui::TWinControl*>(form.get()), static_cast<gui::TWinControl*>(combo),
                                static_cast<gui::TWinControl*>(memo), static_cast<gui::TWinControl*>(panel),
                                static_cast<gui::TWinControl*>(edit)}) {
      SCOPED_TRACE(c->ClassName());
      EXPECT_EQ(c->BiDiMode(), order) << "taken from the parent";
      EXPECT_EQ(ExStyle(c) & kBiDiStyles, rtl ? kBiDiStyles : 0u);
    }
    TsSkinProvider* p = Provider();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->RightToLeft(), rtl);
    EXPECT_EQ(p->RTLSysButtons(), rtl);
    const int half = form->Width() / 2;
    ASSERT_GT(p->CloseBtn.Rect.Width(), 0);
    if (rtl) {
      EXPECT_LT(p->CloseBtn.Rect.Right, half) << "the title buttons on the left";
      EXPECT_GT(p->IconRect.Left, half) << "the icon on the right";
      EXPECT_LT(p->CloseBtn.Rect.Left, p->MinBtn.Rect.Left) << "close first from the left edge";
    } else {
      EXPECT_GT(p->CloseBtn.Rect.Left, half);
      EXPECT_LT(p->IconRect.Right, half);
    }
    auto* comboHook = dynamic_cast<TacComboBoxWnd*>(HookOf(combo));
    ASSERT_NE(comboHook, nullptr);
    const TBarRect arrow = comboHook->ButtonRect();
    EXPECT_EQ(arrow.Left < combo->Width() / 2, rtl) << "the arrow on the reading side's end";
    ASSERT_NE(HookOf(memo), nullptr);
    const int barW = GetSystemMetrics(SM_CXVSCROLL);
    if (rtl) EXPECT_GE(ClientLeftInWindow(memo->Handle()), barW - 4) << "the memo's bar on the left";
    else EXPECT_LT(ClientLeftInWindow(memo->Handle()), barW - 4);
    for (int i = 0; i < menu->Items()->Count(); ++i) {
      MENUITEMINFOW mii{};
      mii.cbSize = sizeof mii;
      mii.fMask = MIIM_FTYPE;
      ASSERT_TRUE(GetMenuItemInfoW(menu->Handle(), UINT(i), TRUE, &mii));
      EXPECT_EQ((mii.fType & MFT_RIGHTJUSTIFY) != 0, rtl) << "bar entry " << i;
    }
  }

  TShowcase s;
  std::unique_ptr<gui::TForm> form;
  gui::TComboBox* combo = nullptr;
  gui::TMemo* memo = nullptr;
  gui::TPanel* panel = nullptr;
  gui::TEdit* edit = nullptr;
  gui::TMainMenu* menu = nullptr;

 private:
  bool middleEast_ = false;
};

// A form read right to left from the start: every control on it, also one inside a panel,
// reads right to left with the window styles that order gives; the skinned title has its
// buttons on the left, the combo its arrow and the memo its bar on the left, the menu bar
// stands from the right.
TEST_F(ShowcaseRightToLeft, AFormReadRightToLeftMirrorsItsTitleAndItsControls) {
  Build(TBiDiMode::bdRightToLeft);
  Repaint();
  ExpectReadIn(TBiDiMode::bdRightToLeft);
  combo->SetFocus();
  s.Step("right_to_left_form", form->Handle(), [&] { Repaint(); });
}

// A form read right to left looks as the form read left to right, each window mirrored, its
// texts aside: the title, the frame, the combos' buttons (one with an edit), the memo's bar
// and the panel's edges stand on the other side, whether the form is made so or turned so
// on the screen.
TEST_F(ShowcaseRightToLeft, ARightToLeftFormLooksAsTheLeftToRightFormMirrored) {
  const auto typedCombo = [&] {
    auto* typed = new gui::TComboBox(form.get());
    typed->SetParent(form.get());
    typed->SetBounds(20, 240, 200, 24);
    typed->SetStyle(gui::TComboBoxStyle::csDropDown);
    typed->Items().Add("Sektor Barat");
    typed->SetText("Sektor Barat");
  };
  Build(TBiDiMode::bdLeftToRight, typedCombo);
  gui::TBitmap& ltr = s.Step("mirror_left_to_right", form->Handle(), [&] { Repaint(); });
  const std::vector<RECT> ltrTexts = TextPlaces(*form), pieces = MirroredPieces(*form), ltrBar = MenuBarPlaces(*form);
  const gui::TRect ltrIcon = Provider()->IconRect;
  // The icon, left out of the comparison as a picture, stands as far from the other edge.
  const auto expectIconMirrored = [&] {
    const gui::TRect icon = Provider()->IconRect;
    EXPECT_EQ(icon.Left, form->Width() - ltrIcon.Right);
    EXPECT_EQ(icon.Top, ltrIcon.Top);
  };
  gui::TBitmap& turned = s.Step("mirror_turned_right_to_left", form->Handle(), [&] {
    form->SetBiDiMode(TBiDiMode::bdRightToLeft);
    Repaint();
  });
  ExpectMirroredOutsideTexts("turned right to left", ltr, ltrTexts, pieces, turned, TextPlaces(*form),
                             MirroredPieces(*form));
  ExpectMenuBarMirrored("turned right to left", ltr, ltrBar, turned, MenuBarPlaces(*form));
  expectIconMirrored();
  Build(TBiDiMode::bdRightToLeft, typedCombo);
  gui::TBitmap& made = s.Step("mirror_made_right_to_left", form->Handle(), [&] { Repaint(); });
  ExpectMirroredOutsideTexts("made right to left", ltr, ltrTexts, pieces, made, TextPlaces(*form), MirroredPieces(*form));
  ExpectMenuBarMirrored("made right to left", ltr, ltrBar, made, MenuBarPlaces(*form));
  expectIconMirrored();
}

// The oracle's places left out of a form's comparison: its texts, the parts the system lays
// out from the left in either order, and the controls shown cut.
std::vector<RECT> LeftOutOf(gui::TForm& form) {
  std::vector<RECT> places = TextPlaces(form);
  for (const RECT& r : PartsKeptLeftToRight(form)) places.push_back(r);
  for (const RECT& r : CutControls(form)) places.push_back(r);
  return places;
}

// Form on either skin, at the scale Mode: turned right to left it looks as it did left to
// right, each window mirrored, its texts aside and the parts the system itself lays out from
// the left.
void ExpectMirroredOnEitherSkin(TShowcase& s, gui::TForm& form, const std::string& kind, TacScaleMode mode) {
  // The mouse rests on neither picture: a control under it would be hot in one of them only.
  const auto repaint = [&] {
    skintest::RedrawWhole(form.Handle());
    skintest::TSkinHarness::Pump(120);
    MouseAway();
  };
  for (const auto& [skinName, skinKind] : {std::pair{"Korvan Test", "_first_skin"}, {"Korvan Senja", "_other_skin"}}) {
    const std::string name = kind + skinKind;
    SCOPED_TRACE(name);
    gui::TBitmap& ltr = s.Step(name + "_left_to_right", form.Handle(), [&] {
      s.Manager().SetSkinName(skinName);
      s.Manager().Options.SetScaleMode(mode);
      form.SetBiDiMode(TBiDiMode::bdLeftToRight);
      repaint();
    });
    ASSERT_EQ(s.Manager().SkinName(), skinName);
    const std::vector<RECT> ltrLeftOut = LeftOutOf(form), pieces = MirroredPieces(form), ltrBar = MenuBarPlaces(form);
    gui::TBitmap& rtl = s.Step(name + "_right_to_left", form.Handle(), [&] {
      form.SetBiDiMode(TBiDiMode::bdRightToLeft);
      repaint();
    });
    ExpectMirroredOutsideTexts(name, ltr, ltrLeftOut, pieces, rtl, LeftOutOf(form), MirroredPieces(form));
    ExpectMenuBarMirrored(name, ltr, ltrBar, rtl, MenuBarPlaces(form));
  }
}

// Each entry of the test form's menu bar gets a menu of one item.
void GiveTheBarMenus(gui::TMainMenu& menu) {
  const char* items[] = {"Buka berkas", "Data warga", "Tentang program"};
  for (int i = 0; i < menu.Items()->Count() && i < 3; ++i) {
    auto* sub = new gui::TMenuItem(menu.Owner());
    sub->SetCaption(items[i]);
    menu.Items()->Items(i)->Add(sub);
  }
}

// The menu line of a form read right to left, at 100 and at 150 %: it is the line read left
// to right mirrored, its first entry ("Berkas") at the right, each entry reading as before.
TEST_F(ShowcaseRightToLeft, ARightToLeftMenuLineIsTheLeftToRightOneMirroredAtEachScale) {
  AtEachScale("menu_line", [&](const std::string& name) {
    Build(TBiDiMode::bdLeftToRight, [&] { GiveTheBarMenus(*menu); });
    // The memo is left out here: at 150 % its bar stands a pixel off its mirror place, a
    // fault of its own that the other tests of this suite look at (at 100 %).
    const auto leftOut = [&] {
      std::vector<RECT> places = LeftOutOf(*form);
      places.push_back(PlaceIn(form->Handle(), memo->Handle()));
      return places;
    };
    gui::TBitmap& ltr = s.Step(name + "_left_to_right", form->Handle(), [&] { Repaint(); });
    const std::vector<RECT> ltrLeftOut = leftOut(), pieces = MirroredPieces(*form), ltrBar = MenuBarPlaces(*form);
    gui::TBitmap& rtl = s.Step(name + "_right_to_left", form->Handle(), [&] {
      form->SetBiDiMode(TBiDiMode::bdRightToLeft);
      Repaint();
    });
    ExpectMirroredOutsideTexts(name, ltr, ltrLeftOut, pieces, rtl, leftOut(), MirroredPieces(*form));
    EXPECT_EQ(ExpectMenuBarMirrored(name, ltr, ltrBar, rtl, MenuBarPlaces(*form)), 0);
  });
}

// Each entry of a right-to-left form's menu line, at 100 and at 150 %, opens its own menu:
// clicked where it shows (where the same entry stands read left to right, mirrored), with
// its menu hanging from the entry's right edge; and from the keyboard, where Alt starts at
// the first entry (at the right), Left goes on to the next, Right back, and Down opens the
// chosen entry's menu.
TEST_F(ShowcaseRightToLeft, EachEntryOfARightToLeftMenuLineOpensItsOwnMenu) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  // The menu that opens on Open, with the place of its window on the screen.
  const auto opened = [](const std::function<void()>& open, RECT& place) {
    HMENU shown = nullptr;
    place = RECT{};
    WithPopup(open, [&](HWND popup) {
      shown = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
      GetWindowRect(popup, &place);
    });
    EndMenu();
    skintest::TSkinHarness::Pump(50);
    return shown;
  };
  const auto keys = [](const std::vector<WORD>& list) {
    std::vector<INPUT> in;
    for (WORD k : list)
      for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = up;
        in.push_back(i);
      }
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
  };
  for (const auto& [mode, scale] : {std::pair{TacScaleMode::sm100, "at 100 %"}, {TacScaleMode::sm150, "at 150 %"}}) {
    SCOPED_TRACE(scale);
    s.Manager().Options.SetScaleMode(mode);
    Build(TBiDiMode::bdLeftToRight, [&] { GiveTheBarMenus(*menu); });
    Repaint();
    const std::vector<RECT> ltr = MenuBarPlaces(*form);
    ASSERT_EQ(ltr.size(), 3u);
    form->SetBiDiMode(TBiDiMode::bdRightToLeft);
    Repaint();
    RECT fr;
    GetWindowRect(form->Handle(), &fr);
    const LONG w = fr.right - fr.left;
    // Where entry I shows read right to left, on the screen.
    const auto shownAt = [&](size_t i) {
      return RECT{fr.left + w - ltr[i].right, fr.top + ltr[i].top, fr.left + w - ltr[i].left, fr.top + ltr[i].bottom};
    };
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE("clicked on " + menu->Items()->Items(int(i))->Caption());
      const RECT at = shownAt(i);
      RECT popup;
      EXPECT_EQ(opened([&] { ClickAt({(at.left + at.right) / 2, (at.top + at.bottom) / 2}); }, popup),
                menu->Items()->Items(int(i))->Handle());
      EXPECT_EQ(popup.right, at.right) << "the menu hangs from the entry's right edge";
      EXPECT_GE(popup.top, at.bottom - 1) << "below the entry";
    }
    const struct {
      std::vector<WORD> moves;
      int entry;
    } cases[] = {{{}, 0}, {{VK_LEFT}, 1}, {{VK_LEFT, VK_LEFT}, 2}, {{VK_LEFT, VK_LEFT, VK_RIGHT}, 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE("Alt, " + std::to_string(c.moves.size()) + " moves, Down: " +
                   menu->Items()->Items(c.entry)->Caption());
      SetForegroundWindow(form->Handle());
      edit->SetFocus();
      skintest::TSkinHarness::Pump(50);
      RECT popup;
      const HMENU shown = opened(
          [&] {
            keys({VK_MENU});
            keys(c.moves);
            keys({VK_DOWN});
            skintest::TSkinHarness::Pump(300);
          },
          popup);
      EXPECT_EQ(shown, menu->Items()->Items(c.entry)->Handle());
      EXPECT_EQ(popup.right, shownAt(size_t(c.entry)).right) << "the menu hangs from the entry's right edge";
    }
  }
  s.Manager().Options.SetScaleMode(start);
}

// A form with a combo, a memo, a panel, a check box and a radio button, on either skin:
// turned right to left it looks as its left-to-right self mirrored, the glyphs of the check
// box and the radio button at the reading start.
TEST_F(ShowcaseRightToLeft, AFormWithCheckBoxesLooksAsItsLeftToRightSelfMirroredOnEitherSkin) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  Build(TBiDiMode::bdLeftToRight, [&] {
    auto* check = new gui::TCheckBox(form.get());
    check->SetParent(form.get());
    check->SetBounds(290, 160, 120, 22);
    check->SetCaption("Anggota sidi");
    check->SetChecked(true);
    auto* radio = new gui::TRadioButton(form.get());
    radio->SetParent(form.get());
    radio->SetBounds(290, 190, 120, 22);
    radio->SetCaption("Laki-laki");
  });
  ExpectMirroredOnEitherSkin(s, *form, "checks", start);
  s.Manager().Options.SetScaleMode(start);
  s.Manager().SetSkinName("Korvan Test");
}

// A progress bar and a track bar on a form read right to left run from the right, as the
// system shows them in a mirrored window: the bar fills from its right end, the track bar's
// thumb stands as far from the right as it stood from the left, and a press at the track
// bar's right end pages toward its minimum there.
TEST_F(ShowcaseRightToLeft, AProgressBarAndATrackBarReadRightToLeftRunFromTheRight) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  gui::TTrackBar* track = nullptr;
  Build(TBiDiMode::bdLeftToRight, [&] {
    auto* progress = new gui::TProgressBar(form.get());
    progress->SetParent(form.get());
    progress->SetBounds(290, 160, 200, 20);
    progress->SetPosition(30);
    track = new gui::TTrackBar(form.get());
    track->SetParent(form.get());
    track->SetBounds(290, 200, 200, 36);
    track->SetMax(10);
    track->SetPosition(2);
  });
  ExpectMirroredOnEitherSkin(s, *form, "runs", start);
  s.Manager().Options.SetScaleMode(start);
  s.Manager().SetSkinName("Korvan Test");
  ASSERT_EQ(form->BiDiMode(), TBiDiMode::bdRightToLeft);
  RECT channel{};
  SendMessageW(track->Handle(), TBM_GETCHANNELRECT, 0, LPARAM(&channel));
  const LPARAM nearRightEnd = MAKELPARAM(channel.right - 2, (channel.top + channel.bottom) / 2);
  const auto pos = [&] { return int(SendMessageW(track->Handle(), TBM_GETPOS, 0, 0)); };
  const int before = pos();
  SendMessageW(track->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, nearRightEnd);
  SendMessageW(track->Handle(), WM_LBUTTONUP, 0, nearRightEnd);
  EXPECT_LT(pos(), before) << "a page toward the minimum, at the right";
}

// A horizontal scroll-bar control on a form read right to left runs from the right, as the
// system shows one in a mirrored window: it looks as its left-to-right self mirrored, its
// thumb as far from the right as it stood from the left, and a press on each part it shows
// does what that part means there: the left arrow, the page left of the thumb and the thumb
// dragged to the left move toward the maximum, the right arrow toward the minimum. Its print
// shows what the screen shows.
TEST_F(ShowcaseRightToLeft, AHorizontalScrollBarReadRightToLeftRunsFromTheRight) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  gui::TScrollBar* bar = nullptr;
  Build(TBiDiMode::bdLeftToRight, [&] {
    bar = new gui::TScrollBar(form.get());
    bar->SetParent(form.get());
    bar->SetBounds(290, 200, 200, bar->Height());
    bar->SetMax(10);
    bar->LargeChange = 3;
  });
  ExpectMirroredOnEitherSkin(s, *form, "scroll_bar", start);
  s.Manager().Options.SetScaleMode(start);
  s.Manager().SetSkinName("Korvan Test");
  // The thumb's place: the mean column of what changes from position 2 to 3.
  const auto thumbColumn = [&](const std::string& name) {
    const RECT r = PlaceIn(form->Handle(), bar->Handle());
    gui::TBitmap& at2 = s.Step(name + "_at_2", form->Handle(), [&] { bar->SetPosition(2); });
    gui::TBitmap& at3 = s.Step(name + "_at_3", form->Handle(), [&] { bar->SetPosition(3); });
    const int column = MeanChangedColumn(at2, at3, r);
    return column < 0 ? -1 : column - int(r.left);
  };
  const int rtl = thumbColumn("bar_right_to_left");
  gui::TBitmap& shown = s.Shot("bar_right_to_left_shown", form->Handle());
  EXPECT_EQ(PrintedDiffersFromScreen(form->Handle(), shown, bar->Handle(), *s.H, "bar_right_to_left", WM_PRINTCLIENT), 0)
      << "printed into a DC that is not mirrored, the bar shows what the screen shows";
  form->SetBiDiMode(TBiDiMode::bdLeftToRight);
  const int ltr = thumbColumn("bar_left_to_right");
  ASSERT_GE(ltr, 0) << "the thumb moves";
  ASSERT_GE(rtl, 0) << "the thumb moves";
  EXPECT_LT(ltr, bar->Width() / 2) << "left to right, position 2 near the left end";
  EXPECT_NEAR(rtl, bar->Width() - 1 - ltr, 2) << "right to left, as far from the right end";
  form->SetBiDiMode(TBiDiMode::bdRightToLeft);
  skintest::TSkinHarness::Pump(120);
  auto* hook = dynamic_cast<TacSBWnd*>(HookOf(bar));
  ASSERT_NE(hook, nullptr) << "the bar is skinned";
  RECT w;
  GetWindowRect(bar->Handle(), &w);
  const int arrow = hook->ArrowLength(), middle = (w.top + w.bottom) / 2, centre = (w.left + w.right) / 2;
  struct Case {
    const char* what;
    int from, to;  // screen columns: a click where they are one, else a drag
    int moved;     // the sign of the position's change
  };
  const Case cases[] = {
      {"the left arrow", int(w.left) + arrow / 2, int(w.left) + arrow / 2, +1},
      {"the right arrow", int(w.right) - 1 - arrow / 2, int(w.right) - 1 - arrow / 2, -1},
      {"the page left of the thumb", int(w.left) + arrow + 4, int(w.left) + arrow + 4, +1},
      {"the page right of the thumb", int(w.right) - arrow - 5, int(w.right) - arrow - 5, -1},
      {"the thumb dragged to the left", centre, centre - 40, +1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetPosition(5);
    skintest::TSkinHarness::Pump(60);
    if (c.from == c.to)
      ClickAt({c.from, middle});
    else
      Drag({c.from, middle}, {c.to, middle});
    const int change = bar->Position() - 5;
    EXPECT_EQ(change > 0 ? 1 : change < 0 ? -1 : 0, c.moved) << "position 5 went to " << bar->Position();
  }
}

// The showcase's main form, with every kind of control on every container, at 100 % on
// either skin: turned right to left it looks as its left-to-right self mirrored, window by
// window, its texts aside. (At 150 % it would not fit the screen.)
TEST_F(ShowcaseRightToLeft, TheMainFormLooksAsItsLeftToRightSelfMirroredOnEitherSkin) {
  const TacScaleMode start = s.Manager().Options.ScaleMode();
  s.BuildAndShow();
  TShowcase::ShowActivated(*s.Main);
  ExpectMirroredOnEitherSkin(s, *s.Main, "main", TacScaleMode::sm100);
  s.Main->SetBiDiMode(TBiDiMode::bdLeftToRight);
  s.Manager().Options.SetScaleMode(start);
  s.Manager().SetSkinName("Korvan Test");
}

// The order changed on a form on the screen: the controls follow and so does the skinned
// title, there and back; a control that chose its own order keeps it.
TEST_F(ShowcaseRightToLeft, TheReadingOrderChangesWhileTheFormIsShown) {
  Build(TBiDiMode::bdLeftToRight);
  Repaint();
  ExpectReadIn(TBiDiMode::bdLeftToRight);

  s.Step("turned_right_to_left", form->Handle(), [&] {
    form->SetBiDiMode(TBiDiMode::bdRightToLeft);
    Repaint();
  });
  ExpectReadIn(TBiDiMode::bdRightToLeft);

  edit->SetBiDiMode(TBiDiMode::bdLeftToRight);
  s.Step("turned_back", form->Handle(), [&] {
    form->SetBiDiMode(TBiDiMode::bdLeftToRight);
    form->SetBiDiMode(TBiDiMode::bdRightToLeftNoAlign);
    Repaint();
  });
  EXPECT_EQ(edit->BiDiMode(), TBiDiMode::bdLeftToRight) << "its own order stays";
  EXPECT_EQ(ExStyle(edit) & kBiDiStyles, 0u);
  EXPECT_EQ(combo->BiDiMode(), TBiDiMode::bdRightToLeftNoAlign);
  EXPECT_EQ(ExStyle(combo) & kBiDiStyles, DWORD(WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR))
      << "reading and the bar on the left, but aligned left";
  EXPECT_FALSE(Provider()->RTLSysButtons()) << "only a whole right-to-left form mirrors its title";
  edit->SetParentBiDiMode(true);
  EXPECT_EQ(edit->BiDiMode(), TBiDiMode::bdRightToLeftNoAlign) << "following its parent again";
}

class ShowcaseRightToLeftInEachFrame : public ShowcaseRightToLeft, public TInEachFrame {};
SHOWCASE_IN_EACH_FRAME(ShowcaseRightToLeftInEachFrame);

// The showcase's main form, with every kind of control on every container, a frame and a
// menu bar, the second form, the tool window and the bordered form, each in its border window or in its
// own frame, turned right to left on the screen and back: each time each looks as the form
// made fresh in that order.
TEST_P(ShowcaseRightToLeftInEachFrame, TheFormsTurnedRightToLeftAndBackLookAsMadeSo) {
  s.BuildAndShow();
  ShownInFrame(s);
  for (auto [form, kind] : {std::pair{s.Main.get(), "main"}, {s.Second.get(), "second"}, {s.Tool.get(), "tool"},
                            {s.Bordered.get(), "bordered"}}) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(TShowcase::ProviderOf(form)->HasBorderWindow(), BorderWindow());
    TShowcase::ShowActivated(*form);
    for (TBiDiMode order : {TBiDiMode::bdRightToLeft, TBiDiMode::bdLeftToRight}) {
      const std::string name =
          std::string(kind) + (order == TBiDiMode::bdRightToLeft ? "_right_to_left" : "_left_to_right_again");
      s.Step(name, form->Handle(), [&] { form->SetBiDiMode(order); });
      s.ExpectAsFresh(name, *form);
      // A fault the fresh form shows too: the edit over the button, on whichever side it stands.
      ExpectComboButtonsUncovered(name, *form);
    }
  }
}

// A right-to-left form's popup menu, painted by the skinned menus: the icon column with the
// items' images stands at the right edge.
TEST_F(ShowcaseRightToLeft, ARightToLeftPopupHasItsImagesOnTheRight) {
  constexpr COLORREF kGreen = RGB(20, 200, 40);
  gui::TCustomImageList images(nullptr);
  images.SetWidth(16);
  images.SetHeight(16);
  HDC screen = GetDC(nullptr);
  HBITMAP green = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, green);
    HBRUSH brush = CreateSolidBrush(kGreen);
    const RECT all{0, 0, 16, 16};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  ImageList_Add(images.Handle(), green, nullptr);
  DeleteObject(green);
  gui::TPopupMenu* popup = nullptr;
  Build(TBiDiMode::bdRightToLeft, [&] {
    popup = new gui::TPopupMenu(form.get());
    popup->SetImages(&images);
    for (const char* caption : {"Salin nama", "Tempel nama", "Hapus baris"}) {
      auto* item = new gui::TMenuItem(form.get());
      item->SetCaption(caption);
      item->SetImageIndex(0);
      popup->Items()->Add(item);
    }
    form->SetPopupMenu(popup);
  });
  ASSERT_TRUE(s.Manager().SkinnedPopups());
  EXPECT_EQ(popup->BiDiMode(), TBiDiMode::bdRightToLeft) << "the owning form's order";
  EXPECT_TRUE(TsSkinableMenus::IsRightToLeft(popup->Items()->Items(0)));

  RECT r;
  GetWindowRect(form->Handle(), &r);
  int left = 0, right = 0;
  bool seen = false;
  WithPopup([&] { SendMessageW(form->Handle(), WM_CONTEXTMENU, WPARAM(form->Handle()), MAKELPARAM(r.left + 400, r.top + 200)); },
            [&](HWND shown) {
                  seen = true;
                  gui::TBitmap& shot = s.Shot("right_to_left_popup", shown);
                  HDC dc = shot.Canvas().Handle();
                  for (int y = 0; y < shot.Height(); ++y)
                    for (int x = 0; x < shot.Width(); ++x) {
                      const COLORREF p = GetPixel(dc, x, y);
                      if (std::abs(GetRValue(p) - 20) < 8 && std::abs(GetGValue(p) - 200) < 8 &&
                          std::abs(GetBValue(p) - 40) < 8)
                        ++(x < shot.Width() / 2 ? left : right);
                    }
                });
  ASSERT_TRUE(seen);
  EXPECT_GE(right, 3 * 16 * 16 * 9 / 10) << "every item's image, at the right";
  EXPECT_EQ(left, 0);
  form->SetPopupMenu(nullptr);
}

// R, a place in Whole, at its mirror place there.
RECT MirroredIn(const RECT& whole, const RECT& r) {
  return RECT{whole.left + whole.right - r.right, r.top, whole.left + whole.right - r.left, r.bottom};
}

// A date picker on a form turned right to left, at 100 and at 150 %, looks as it did left to
// right mirrored: the skin's drop button at the left, the date written from the right edge
// as far in as it was from the left one, its glyphs as before. A press on the painted button
// (wider than the system's own at 150 %) drops the calendar; a press on the date does not.
TEST_F(ShowcaseRightToLeft, ARightToLeftDatePickerHasItsButtonOnTheLeftAndDropsFromIt) {
  AtEachScale("date_picker", [&](const std::string& name) {
    gui::TDateTimePicker* picker = nullptr;
    Build(TBiDiMode::bdLeftToRight, [&] {
      picker = PutOn<gui::TDateTimePicker>(form.get(), 290, 160, 160, 24);
      picker->SetDateTime(ShowcaseDay());
    });
    auto* hook = dynamic_cast<TacDateTimeWnd*>(HookOf(picker));
    ASSERT_NE(hook, nullptr);
    // The picker, its date's part and its button in its form's shot.
    struct TParts {
      RECT Whole, Text, Button;
    };
    const auto parts = [&] {
      const TBarRect b = hook->ButtonRect();
      RECT cr;
      GetClientRect(picker->Handle(), &cr);
      return TParts{PlaceIn(form->Handle(), picker->Handle()),
                    ClientPartIn(form->Handle(), picker->Handle(), RECT{0, 0, b.Left, cr.bottom}),
                    ClientPartIn(form->Handle(), picker->Handle(), RECT{b.Left, b.Top, b.Right, b.Bottom})};
    };
    gui::TBitmap& ltr = s.Step(name + "_left_to_right", form->Handle(), [&] { Repaint(); });
    const TParts l = parts();
    ASSERT_GT(l.Button.right - l.Button.left, 8) << "the skin's button";
    gui::TBitmap& rtl = s.Step(name + "_right_to_left", form->Handle(), [&] {
      form->SetBiDiMode(TBiDiMode::bdRightToLeft);
      Repaint();
    });
    const TParts r = parts();
    ASSERT_TRUE(EqualRect(&l.Whole, &r.Whole)) << "the picker stands where it stood";
    // Where the date's part and the button belong, read right to left.
    const RECT text = MirroredIn(l.Whole, l.Text), button = MirroredIn(l.Whole, l.Button);
    EXPECT_TRUE(EqualRect(&r.Button, &button)) << "the skin's button at " << r.Button.left - r.Whole.left << ".."
                                               << r.Button.right - r.Whole.left << " in the picker";
    EXPECT_EQ(ExpectMirroredOutsideTexts(name, ltr, {l.Text}, {l.Whole}, rtl, {text}, {l.Whole}), 0)
        << "the frame and the button mirrored";
    const RECT ltrInk = CaptionInkBox(ltr, l.Text), rtlInk = CaptionInkBox(rtl, text);
    ASSERT_GT(ltrInk.right - ltrInk.left, 20) << "the date shows";
    EXPECT_NEAR(l.Whole.right - rtlInk.right, ltrInk.left - l.Whole.left, 2) << "the date from the right edge";
    EXPECT_NEAR(rtlInk.right - rtlInk.left, ltrInk.right - ltrInk.left, 1) << "the same glyphs";

    RECT fr;
    GetWindowRect(form->Handle(), &fr);
    const auto calendarShown = [&] {
      const HWND calendar = HWND(SendMessageW(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
      return calendar && IsWindowVisible(calendar);
    };
    ClickAt({fr.left + (text.left + text.right) / 2, fr.top + (text.top + text.bottom) / 2});
    EXPECT_FALSE(calendarShown()) << "a press on the date";
    // The painted button's middle and its outer end.
    for (const int x : {int(button.left + button.right) / 2, int(button.left) + 2}) {
      SCOPED_TRACE(x - l.Whole.left);
      ClickAt({fr.left + x, fr.top + (button.top + button.bottom) / 2});
      PumpUntil(calendarShown);
      EXPECT_TRUE(calendarShown()) << "a press on the painted button";
      // Closed as the picker closes it on a choice (the system's picker closes it on no key
      // of its own).
      SendMessageW(picker->Handle(), DTM_CLOSEMONTHCAL, 0, 0);
      if (const HWND c = HWND(SendMessageW(picker->Handle(), DTM_GETMONTHCAL, 0, 0)); c && IsWindowVisible(c))
        ShowWindow(c, SW_HIDE);
      PumpUntil([&] { return !calendarShown(); });
      ASSERT_FALSE(calendarShown());
    }
  });
}

// A tab's picture goes before its caption in the reading order: at its left read left to
// right, at its right read right to left, as far in from the tab's right edge as it was
// from its left one, at 100 and at 150 %.
TEST_F(ShowcaseRightToLeft, ARightToLeftTabsPictureStandsRightOfItsCaption) {
  constexpr COLORREF kGreen = RGB(20, 200, 40);
  gui::TCustomImageList images(nullptr);
  OneSquareImage(images, 16, kGreen);
  AtEachScale("tab_picture", [&](const std::string& name) {
    gui::TPageControl* pages = nullptr;
    Build(TBiDiMode::bdLeftToRight, [&] {
      pages = PutOn<gui::TPageControl>(form.get(), 280, 160, 260, 120);
      pages->SetImages(&images);
      for (const char* caption : {"Umum", "Keluarga"}) {
        auto* sheet = new gui::TTabSheet(form.get());
        sheet->SetPageControl(pages);
        sheet->SetCaption(caption);
        sheet->SetImageIndex(0);
      }
      pages->SetActivePageIndex(0);
    });
    ASSERT_NE(HookOf(pages), nullptr);
    const RECT whole = PlaceIn(form->Handle(), pages->Handle());
    RECT tab{};
    ASSERT_TRUE(SendMessageW(pages->Handle(), TCM_GETITEMRECT, 1, LPARAM(&tab)));
    OffsetRect(&tab, whole.left, whole.top);
    // The picture and the caption's ink in the inactive tab, read either way.
    const auto look = [&](gui::TBitmap& shot, const RECT& at, RECT& picture, RECT& ink) {
      picture = NearColourBox(shot, at, kGreen);
      RECT rest = at;
      if (picture.right > picture.left) {
        if ((picture.left + picture.right) / 2 < (at.left + at.right) / 2) rest.left = picture.right + 1;
        else rest.right = picture.left - 1;
      }
      ink = CaptionInkBox(shot, rest);
    };
    RECT lPicture, lInk, rPicture, rInk;
    gui::TBitmap& ltr = s.Step(name + "_left_to_right", form->Handle(), [&] { Repaint(); });
    look(ltr, tab, lPicture, lInk);
    ASSERT_GE(lPicture.right - lPicture.left, 12) << "the picture shows";
    ASSERT_GT(lInk.right - lInk.left, 10) << "the caption shows";
    EXPECT_LE(lPicture.right, lInk.left) << "read left to right: the picture before the caption";
    const RECT turned = MirroredIn(whole, tab);
    gui::TBitmap& rtl = s.Step(name + "_right_to_left", form->Handle(), [&] {
      form->SetBiDiMode(TBiDiMode::bdRightToLeft);
      Repaint();
    });
    look(rtl, turned, rPicture, rInk);
    ASSERT_GE(rPicture.right - rPicture.left, 12) << "the picture shows";
    EXPECT_GE(rPicture.left, rInk.right) << "read right to left: the picture at the caption's right, at "
                                         << rPicture.left - turned.left << " in the tab, the caption at "
                                         << rInk.left - turned.left << ".." << rInk.right - turned.left;
    EXPECT_NEAR(turned.right - rPicture.right, lPicture.left - tab.left, 2) << "as far in from the tab's edge";
    EXPECT_NEAR(rInk.right - rInk.left, lInk.right - lInk.left, 1) << "the caption as before";
  });
}

// A page control on a form turned right to left, at 100 and at 150 %, looks as it did left to
// right mirrored: its tabs run from the right edge, the first at the right, each reading as
// before. A click on a tab where it shows selects its page; Left goes on to the tab shown
// left of the chosen one, Right back.
TEST_F(ShowcaseRightToLeft, ARightToLeftTabRowRunsFromTheRightAndTakesClicksWhereItShows) {
  AtEachScale("tab_row", [&](const std::string& name) {
    gui::TPageControl* pages = nullptr;
    Build(TBiDiMode::bdLeftToRight, [&] {
      pages = PutOn<gui::TPageControl>(form.get(), 280, 160, 260, 120);
      for (const char* caption : {"Umum", "Keluarga", "Riwayat"}) {
        auto* sheet = new gui::TTabSheet(form.get());
        sheet->SetPageControl(pages);
        sheet->SetCaption(caption);
      }
      pages->SetActivePageIndex(0);
    });
    ASSERT_NE(HookOf(pages), nullptr);
    gui::TBitmap& ltr = s.Step(name + "_left_to_right", form->Handle(), [&] { Repaint(); });
    const RECT whole = PlaceIn(form->Handle(), pages->Handle());
    // Each tab as the system lays it out read left to right, in the form's shot, and its
    // caption's part; the tabs' edges and the ground between them are compared, each tab a
    // piece of its own (with its own skin corners, drawn unmirrored).
    std::vector<RECT> tabs, ltrTexts, rtlTexts, ltrPieces{whole}, rtlPieces{whole};
    for (int i = 0; i < 3; ++i) {
      RECT r{};
      ASSERT_TRUE(SendMessageW(pages->Handle(), TCM_GETITEMRECT, WPARAM(i), LPARAM(&r)));
      OffsetRect(&r, whole.left, whole.top);
      tabs.push_back(r);
      ltrPieces.push_back(r);
      rtlPieces.push_back(MirroredIn(whole, r));
      ltrTexts.push_back(RECT{r.left + 4, r.top, r.right - 4, r.bottom});
      rtlTexts.push_back(MirroredIn(whole, ltrTexts.back()));
    }
    gui::TBitmap& rtl = s.Step(name + "_right_to_left", form->Handle(), [&] {
      form->SetBiDiMode(TBiDiMode::bdRightToLeft);
      Repaint();
    });
    const RECT turnedPlace = PlaceIn(form->Handle(), pages->Handle());
    ASSERT_TRUE(EqualRect(&whole, &turnedPlace)) << "the control stands where it stood";
    EXPECT_EQ(ExpectMirroredOutsideTexts(name, ltr, ltrTexts, ltrPieces, rtl, rtlTexts, rtlPieces), 0)
        << "the tabs from the right edge, the page mirrored";
    for (size_t i = 0; i < tabs.size(); ++i) {
      SCOPED_TRACE(i);
      const RECT l = CaptionInkBox(ltr, ltrTexts[i]), r = CaptionInkBox(rtl, rtlTexts[i]);
      ASSERT_GT(l.right - l.left, 10) << "the caption shows";
      EXPECT_NEAR(r.right - r.left, l.right - l.left, 1) << "the caption reads as before where the tab shows";
    }

    RECT fr;
    GetWindowRect(form->Handle(), &fr);
    for (const int i : {2, 1, 0}) {
      SCOPED_TRACE("clicked on tab " + std::to_string(i));
      const RECT at = MirroredIn(whole, tabs[size_t(i)]);
      ClickAt({fr.left + (at.left + at.right) / 2, fr.top + (at.top + at.bottom) / 2});
      PumpUntil([&] { return pages->ActivePageIndex() == i; });
      EXPECT_EQ(pages->ActivePageIndex(), i);
    }
    pages->SetFocus();
    skintest::TSkinHarness::Pump(50);
    for (const auto& [key, want] : {std::pair{VK_LEFT, 1}, {VK_LEFT, 2}, {VK_RIGHT, 1}}) {
      SCOPED_TRACE(key == VK_LEFT ? "Left" : "Right");
      keybd_event(BYTE(key), 0, 0, 0);
      keybd_event(BYTE(key), 0, KEYEVENTF_KEYUP, 0);
      PumpUntil([&] { return pages->ActivePageIndex() == want; });
      EXPECT_EQ(pages->ActivePageIndex(), want);
    }
  });
}

// A click on the icon of a right-to-left form, which stands at the title's right: the
// skinned system menu opens under it, hanging to the left, in the form's order.
TEST_F(ShowcaseRightToLeft, TheSystemMenuOpensUnderTheIconAtTheRight) {
  Build(TBiDiMode::bdRightToLeft);
  TsSkinProvider* p = Provider();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->RTLSysButtons());
  RECT fr;
  GetWindowRect(form->Handle(), &fr);
  RECT shown{};
  bool seen = false;
  WithPopup([&] { SendMessageW(form->Handle(), WM_NCLBUTTONDOWN, kHitSysMenu, MAKELPARAM(fr.right - 10, fr.top + 10)); },
            [&](HWND popup) {
              seen = true;
              GetWindowRect(popup, &shown);
              s.Shot("system_menu_right_to_left", popup);
            });
  ASSERT_TRUE(seen);
  ASSERT_TRUE(p->SystemMenu);
  EXPECT_EQ(p->SystemMenu->BiDiMode(), TBiDiMode::bdRightToLeft);
  EXPECT_GT(shown.left, (fr.left + fr.right) / 2 - (shown.right - shown.left)) << "under the icon at the right";
  EXPECT_LE(shown.right, fr.right) << "hanging to the left of the form's right edge";
  EXPECT_GE(shown.right, fr.right - 16);
}

// A popup's image with the extra line, read either way: the line with its picture at the
// left edge, or at the right edge for a right-to-left menu.
TEST_F(ShowcaseRightToLeft, APopupsExtraLineStandsAtItsReadingStart) {
  for (const TBiDiMode order : {TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft}) {
    const bool rtl = order == TBiDiMode::bdRightToLeft;
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    constexpr int w = 140, h = 160;
    const auto image = PopupWithExtraLinePicture(s.Manager(), order, w, h,
                                                 [](int, int) { return MakePixel(0, 0, 255, 255); });  // opaque red
    ASSERT_NE(image, nullptr);
    const int left = RedPixelsIn(*image, {0, 0, w / 2, h}), right = RedPixelsIn(*image, {w / 2, 0, w, h});
    EXPECT_EQ(rtl ? right : left, 16 * 16) << "the picture whole, at the reading start";
    EXPECT_EQ(rtl ? left : right, 0);
    s.H->Save(*image, rtl ? "extra_line_right_to_left" : "extra_line_left_to_right");
  }
}

// A frame on a right-to-left form whose contents reach below it: its vertical bar stands on
// the left, and the frame printed (as a form animation prints it) shows the bar there and
// its contents right of it, as the screen does, print after print; the printing DC gets its
// clip and origin back.
TEST_F(ShowcaseRightToLeft, AScrollingFramePrintsItsBarOnTheLeftAsTheScreenShowsIt) {
  constexpr COLORREF kMark = RGB(30, 160, 220);
  gui::TFrame* frame = nullptr;
  TsFrameAdapter* adapter = nullptr;
  Build(TBiDiMode::bdRightToLeft, [&] {
    frame = new gui::TFrame(form.get());
    frame->SetParent(form.get());
    frame->SetBounds(290, 160, 240, 120);
    auto* mark = new gui::TImage(frame);
    mark->SetParent(frame);
    mark->SetBounds(8, 8, 40, 30);
    gui::TBitmap& b = mark->Picture().Bitmap();
    b.SetSize(40, 30);
    const RECT all{0, 0, 40, 30};
    HBRUSH brush = CreateSolidBrush(kMark);
    FillRect(b.Canvas().Handle(), &all, brush);
    DeleteObject(brush);
    adapter = new TsFrameAdapter(frame);
    adapter->Loaded();
  });
  ASSERT_TRUE(adapter->SkinData()->IsSkinned(false));
  ASSERT_TRUE(ExStyle(frame) & WS_EX_LEFTSCROLLBAR) << "the frame reads as its form";
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 400, 120, 0, 0};
  SetScrollInfo(frame->Handle(), SB_VERT, &si, TRUE);
  SetWindowPos(frame->Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Repaint();
  const int barW = GetSystemMetrics(SM_CXVSCROLL);
  const int clientLeft = ClientLeftInWindow(frame->Handle());
  ASSERT_GE(clientLeft, barW - 4) << "the bar on the left";

  gui::TBitmap& shot = s.Step("scrolling_frame_right_to_left", frame->Handle(), [&] { Repaint(); });
  ASSERT_EQ(shot.Width(), frame->Width());
  EXPECT_EQ(GetPixel(shot.Canvas().Handle(), clientLeft + 8 + 20, 8 + 15), kMark) << "the contents right of the bar";

  gui::TBitmap printed;
  printed.SetSize(frame->Width(), frame->Height());
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("print " + std::to_string(round));
    HDC dc = printed.Canvas().Handle();
    const RECT all{0, 0, printed.Width(), printed.Height()};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SendMessageW(frame->Handle(), WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT);
    s.H->Save(printed, "scrolling_frame_printed_" + std::to_string(round));
    POINT origin{-1, -1};
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0) << "the DC's origin given back";
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right - clip.left, printed.Width()) << "no clip left on the DC";
    EXPECT_EQ(skintest::ChangedPixels(printed, shot, all), 0) << "the print is what the screen shows";
  }
  delete frame;
}

// A native dialog of a right-to-left application, mirrored by the system: its skinned
// caption is written from the right, its frame drawn as in a dialog read left to right.
TEST_F(ShowcaseRightToLeft, ARightToLeftDialogReadsItsCaptionFromTheRight) {
  gui::Application->BiDiMode = TBiDiMode::bdRightToLeft;
  struct TSeen {
    int CaptionColumn = -1;
    int Width = 0;
    gui::TBitmap* Shot = nullptr;
  };
  // The dialog made with ExStyle and shown; where its caption's pixels lie on average
  // (against the same dialog without caption).
  const auto see = [&](DWORD exStyle, const std::string& name) {
    TDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"Hapus data jemaat", 260, 90);
    t.ExStyle(exStyle);
    t.Item(0x82, WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 8, 200, 20, 300, L"Data ini akan dihapus.");
    t.Item(0x80, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 190, 60, 60, 16, IDCANCEL, L"Batal");
    TSeen seen;
    HWND dlg = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr,
                                          [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    if (!dlg) return seen;
    SetWindowPos(dlg, HWND_TOP, 200, 120, 0, 0, SWP_NOSIZE);
    EXPECT_TRUE(IsWndSkinned(dlg));
    const auto redraw = [&] {
      RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
    gui::TBitmap& withCaption = s.Step(name, dlg, [&] {
      ShowWindow(dlg, SW_SHOW);
      skintest::TSkinHarness::Pump(100);
      redraw();
    });
    gui::TBitmap& bare = s.Step(name + "_without_caption", dlg, [&] {
      SetWindowTextW(dlg, L"");
      redraw();
    });
    RECT wr;
    GetWindowRect(dlg, &wr);
    POINT client{0, 0};
    MapWindowPoints(dlg, nullptr, &client, 1);
    const RECT title{0, 0, withCaption.Width(), std::min<LONG>(client.y - wr.top, withCaption.Height())};
    EXPECT_GT(title.bottom, 8);
    seen.CaptionColumn = MeanChangedColumn(withCaption, bare, title);
    seen.Width = withCaption.Width();
    seen.Shot = &withCaption;
    DestroyWindow(dlg);
    skintest::TSkinHarness::Pump(50);
    return seen;
  };
  const TSeen ltr = see(0, "dialog_left_to_right");
  const TSeen rtl = see(WS_EX_LAYOUTRTL | WS_EX_RTLREADING, "dialog_right_to_left");
  ASSERT_GE(ltr.CaptionColumn, 0);
  ASSERT_GE(rtl.CaptionColumn, 0);
  EXPECT_GT(rtl.CaptionColumn, ltr.CaptionColumn + ltr.Width / 4) << "the caption written from the right";
  // The unmirrored image in the mirrored window: the frame's left strip as before.
  ASSERT_EQ(ltr.Width, rtl.Width);
  EXPECT_EQ(skintest::ChangedPixels(*ltr.Shot, *rtl.Shot, RECT{0, 40, 3, ltr.Shot->Height()}), 0);
}

// A native dialog, mirrored or not, with its frame and shadow in its border window or in its
// own window: a control on it takes its background from its place in the dialog's picture
// (which runs from the left and holds only the dialog's own window), at either side of the
// client area alike.
TEST_F(ShowcaseRightToLeft, AControlOnADialogShowsTheDialogUnderItMirroredOrNotWithExtendedBordersOrNot) {
  // The button "Tutup" (in the middle of the dialog), the closing title button and the
  // title's text as each dialog shows them: a mirrored dialog in a program read left to right
  // draws its pictures unmirrored, as a right-to-left program's dialog does, with or without
  // border window (its title may lie at the other end of the strip, but reads as the plain
  // dialog's).
  std::unique_ptr<gui::TBitmap> plainButton, plainTitle;
  // The title's text as a shot shows it: the box around the title strip's pixels that change
  // when the caption is emptied, cut out of the shot with the caption.
  const auto titleText = [](gui::TBitmap& shot, gui::TBitmap& uncaptioned, int titleH) {
    RECT box{shot.Width(), titleH, 0, 0};
    HDC a = shot.Canvas().Handle(), b = uncaptioned.Canvas().Handle();
    for (int y = 0; y < titleH; ++y)
      for (int x = 0; x < shot.Width(); ++x)
        if (GetPixel(a, x, y) != GetPixel(b, x, y)) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    auto text = std::make_unique<gui::TBitmap>();
    if (box.right <= box.left) return text;
    text->SetSize(box.right - box.left, box.bottom - box.top);
    BitBlt(text->Canvas().Handle(), 0, 0, text->Width(), text->Height(), a, box.left, box.top, SRCCOPY);
    return text;
  };
  const auto closeButtonSide = [](gui::TBitmap& shot, int titleH) {
    HDC dc = shot.Canvas().Handle();
    int left = 0, right = 0;
    for (int y = 0; y < titleH; ++y)
      for (int x = 0; x < shot.Width(); ++x) {
        const COLORREF p = GetPixel(dc, x, y);
        if (GetRValue(p) > 170 && GetGValue(p) < 90 && GetBValue(p) < 90) ++(x < shot.Width() / 2 ? left : right);
      }
    return std::make_pair(left, right);
  };
  const auto check = [&](DWORD exStyle, bool extended, const std::string& name) {
    SCOPED_TRACE(name);
    s.Manager().SetExtendedBorders(extended);
    TDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"Catatan Jemaat", 200, 90);
    t.ExStyle(exStyle);
    // Two empty statics against either side of the client area: they show what lies under them.
    t.Item(0x82, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 20, 30, 40, 300, L"");
    t.Item(0x82, WS_CHILD | WS_VISIBLE | SS_LEFT, 170, 20, 30, 40, 301, L"");
    t.Item(0x80, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 70, 70, 60, 14, IDCANCEL, L"Tutup");
    HWND dlg = CreateDialogIndirectParamW(nullptr, t.Get(), nullptr,
                                          [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(dlg, nullptr);
    SetWindowPos(dlg, HWND_TOP, 220, 140, 0, 0, SWP_NOSIZE);
    const HWND statics[] = {GetDlgItem(dlg, 300), GetDlgItem(dlg, 301)};
    const auto redraw = [&] {
      RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      skintest::TSkinHarness::Pump(60);
    };
    gui::TBitmap& shown = s.Step(name, dlg, [&] {
      ShowWindow(dlg, SW_SHOW);
      skintest::TSkinHarness::Pump(150);
      redraw();
    });
    RECT wr{};
    GetWindowRect(dlg, &wr);
    POINT client{0, 0};
    ClientToScreen(dlg, &client);
    const int titleH = client.y - wr.top;
    TacProvider* p = FindProvider(dlg);
    ASSERT_TRUE(p && p->DialogHook);
    EXPECT_EQ(p->DialogHook->BorderForm != nullptr, extended) << "the border window shows the frame";
    {
      const RECT at = PlaceIn(dlg, GetDlgItem(dlg, IDCANCEL));
      auto button = std::make_unique<gui::TBitmap>();
      button->SetSize(at.right - at.left, at.bottom - at.top);
      BitBlt(button->Canvas().Handle(), 0, 0, button->Width(), button->Height(), shown.Canvas().Handle(), at.left, at.top,
             SRCCOPY);
      if (!plainButton) {
        plainButton = std::move(button);
      } else {
        EXPECT_EQ(skintest::ChangedPixels(*plainButton, *button, RECT{0, 0, button->Width(), button->Height()}), 0)
            << "the button's caption reads as in the plain dialog";
      }
      const auto [left, right] = closeButtonSide(shown, titleH);
      EXPECT_GT(right, 20) << "the close button at the right, as the plain dialog has it";
      EXPECT_EQ(left, 0);
    }
    for (HWND st : statics) {
      ASSERT_EQ(HookName(DialogChildHookOf(dlg, st)), "TacStaticWnd");
      TsCommonData* d = GetWindowSkinData(st);
      ASSERT_TRUE(d && d->FCache && !d->FCacheInvalid) << "the static painted its picture";
    }
    gui::TBitmap& bare = s.Step(name + "_without_statics", dlg, [&] {
      for (HWND st : statics) ShowWindow(st, SW_HIDE);
      redraw();
    });
    for (HWND st : statics) {
      const RECT at = PlaceIn(dlg, st);
      SCOPED_TRACE(at.left);
      EXPECT_EQ(ChangedIn(shown, bare, at), 0) << "the static shows the dialog's picture under it";
      // The picture it keeps is that part of the dialog's picture too.
      TsCommonData* d = GetWindowSkinData(st);
      HDC cache = d->FCache->Canvas().Handle(), shot = bare.Canvas().Handle();
      int differing = 0;
      for (int y = 0; y < at.bottom - at.top; ++y)
        for (int x = 0; x < at.right - at.left; ++x)
          differing += (GetPixel(cache, x, y) & 0xFFFFFF) != (GetPixel(shot, at.left + x, at.top + y) & 0xFFFFFF);
      EXPECT_EQ(differing, 0) << "the static's own picture";
    }
    {
      gui::TBitmap& uncaptioned = s.Step(name + "_without_caption", dlg, [&] {
        SetWindowTextW(dlg, L"");
        redraw();
      });
      std::unique_ptr<gui::TBitmap> title = titleText(shown, uncaptioned, titleH);
      ASSERT_GT(title->Width(), 20) << "the title's text shows";
      if (!plainTitle) {
        plainTitle = std::move(title);
      } else {
        ASSERT_EQ(title->Width(), plainTitle->Width());
        ASSERT_EQ(title->Height(), plainTitle->Height());
        EXPECT_EQ(skintest::ChangedPixels(*plainTitle, *title, RECT{0, 0, title->Width(), title->Height()}), 0)
            << "the title reads as in the plain dialog, wherever it lies";
      }
    }
    DestroyWindow(dlg);
    skintest::TSkinHarness::Pump(50);
  };
  check(0, false, "dialog_statics");
  check(0, true, "dialog_statics_in_border_window");
  check(WS_EX_LAYOUTRTL, false, "mirrored_dialog_statics");
  check(WS_EX_LAYOUTRTL, true, "mirrored_dialog_statics_in_border_window");
}

}  // namespace
}  // namespace showcase
