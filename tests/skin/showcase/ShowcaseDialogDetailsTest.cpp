// Details of skinned native dialogs and the hooks in them, seen through the whole chain: a
// dialog in a border window keeps only its inside as its own window; the glyphs of the
// template dialog show their see-through ground; a bare list view writes in the main font
// it is given once and kept alive; the edit hook's erase, top index and focus colour; a
// measured menu item's submenu built again inside the open popup.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ShowcaseDialogs.h"
#include "gui/ImgList.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "rtl/TypInfo.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acSpinWnd.h"

namespace showcase {
namespace {

using namespace skin;

// Pixels of R darker than Limit in every channel.
int DarkIn(gui::TBitmap& shot, const RECT& r, int limit = 0x30) {
  int n = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, shot.Height()); ++y)
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, shot.Width()); ++x) {
      const COLORREF c = GetPixel(shot.Canvas().Handle(), x, y);
      if (GetRValue(c) < limit && GetGValue(c) < limit && GetBValue(c) < limit) ++n;
    }
  return n;
}

TacMainWnd* ChildHook(HWND dlg, HWND child) { return DialogChildHookOf(dlg, child); }

class ShowcaseDialogDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

// With a border window the border window shows frame and title: the dialog's own window is
// cut to its inside. Without one the dialog shows its whole frame again.
TEST_F(ShowcaseDialogDetails, ADialogInABorderWindowKeepsOnlyItsInside) {
  TsSkinManager& m = s.Manager();
  m.SetExtendedBorders(true);
  HWND dlg = ShowModelessEveryChild();
  ASSERT_NE(dlg, nullptr);
  skintest::TSkinHarness::Pump(120);
  TacProvider* p = FindProvider(dlg);
  ASSERT_TRUE(p && p->DialogHook);
  ASSERT_NE(p->DialogHook->BorderForm, nullptr);
  RECT wr{}, cr{};
  GetWindowRect(dlg, &wr);
  GetClientRect(dlg, &cr);
  MapWindowPoints(dlg, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  const RECT inside{cr.left - wr.left, cr.top - wr.top, cr.right - wr.left, cr.bottom - wr.top};
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetWindowRgn(dlg, rgn), SIMPLEREGION);
  RECT box{};
  GetRgnBox(rgn, &box);
  EXPECT_TRUE(EqualRect(&box, &inside)) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
  s.Shot("bordered_dialog_inside_only", GetDesktopWindow());

  // The manager's news of borders off, as the dialog hears it.
  p->DialogHook->ExtBordersChanged(false);
  RedrawWindow(dlg, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  skintest::TSkinHarness::Pump(60);
  ASSERT_EQ(p->DialogHook->BorderForm, nullptr);
  if (GetWindowRgn(dlg, rgn) != ERROR) {
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box.top, 0) << "the title belongs to the dialog again";
    EXPECT_EQ(box.right - box.left, wr.right - wr.left);
  }
  DeleteObject(rgn);
  s.Shot("dialog_whole_frame_again", dlg);
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

// The unchecked box's picture carries alpha and the grip is a triangle: where they are
// see-through, the dialog's background shows, not black.
TEST_F(ShowcaseDialogDetails, GlyphsOfTheTemplateDialogShowTheirGroundThrough) {
  WithTemplateDialog([&](HWND dlg) {
    gui::TBitmap& shot = s.Shot("template_glyph_ground", dlg);
    const RECT check = PlaceIn(dlg, GetDlgItem(dlg, 104));
    const int mid = (check.top + check.bottom) / 2;
    // The box: 16 x 16 at the left, its dark square 8 x 8 in the middle.
    const int dark = DarkIn(shot, RECT{check.left, mid - 8, check.left + 16, mid + 8});
    EXPECT_GT(dark, 30) << "the box's own square shows";
    EXPECT_LT(dark, 100) << "its see-through ground is not black";
    const RECT grip = PlaceIn(dlg, GetDlgItem(dlg, 123));
    EXPECT_GT(DarkIn(shot, RECT{grip.right - 6, grip.bottom - 6, grip.right, grip.bottom}, 0x50), 20)
        << "the grip's triangle";
    EXPECT_EQ(DarkIn(shot, RECT{grip.right - 16, grip.bottom - 16, grip.right - 10, grip.bottom - 10}, 0x50), 0)
        << "above the triangle the background shows";
  });
}

// The dialog's progress bar, set half way, shows its done half in the skin's highlight
// colour over the dialog's background, and nothing of it in the other half.
TEST_F(ShowcaseDialogDetails, TheTemplateDialogsProgressBarShowsHowFarItIs) {
  WithTemplateDialog([&](HWND dlg) {
    HWND bar = GetDlgItem(dlg, 120);
    ASSERT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 50);
    gui::TBitmap& shot = s.Shot("template_progress_half", dlg);
    const RECT at = PlaceIn(dlg, bar);
    const COLORREF done = s.Manager().GetHighlightColor(true) & 0xFFFFFF;
    const int mid = (at.left + at.right) / 2, h = at.bottom - at.top;
    EXPECT_GT(NearColour(shot, RECT{at.left + 4, at.top + 2, mid - 4, at.bottom - 2}, done), (mid - at.left - 8) * (h - 4) * 9 / 10)
        << "the done half";
    EXPECT_EQ(NearColour(shot, RECT{mid + 4, at.top + 2, at.right - 4, at.bottom - 2}, done), 0) << "the rest";
  });
}

// The dialog's own up-down is hooked as a native one; a tab control's arrows are not.
TEST_F(ShowcaseDialogDetails, ADialogsUpDownIsHookedAsANativeOne) {
  WithTemplateDialog([&](HWND dlg) {
    auto* spin = dynamic_cast<TacSpinWnd*>(ChildHook(dlg, GetDlgItem(dlg, 115)));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->Kind, 2);
  });
}

// A bare list view is given the main font once: repaints leave the window the same font,
// and the font stays alive while the window writes with it.
TEST_F(ShowcaseDialogDetails, ABareListViewIsGivenTheMainFontOnce) {
  WithTemplateDialog([&](HWND dlg) {
    HWND list = GetDlgItem(dlg, 117);
    ASSERT_NE(ChildHook(dlg, list), nullptr);
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HFONT first = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)), first) << "given once, not at every paint";
    LOGFONTW lf{};
    EXPECT_EQ(GetObjectW(first, sizeof lf, &lf), int(sizeof lf)) << "the window's font is alive";
    const std::string main = GetMainFontName({});
    if (!main.empty()) {
      EXPECT_EQ(rtl::U8(lf.lfFaceName), main);
    }
    s.Shot("list_view_in_main_font", dlg);
  });
}

// What the hook gives a window and takes back: the window's own font returns, and a font
// the program set meanwhile is what a later give-back returns to.
TEST_F(ShowcaseDialogDetails, AGivenFontIsGivenBackAndKeepsTheProgramsLaterFont) {
  HWND w = CreateWindowExW(0, L"Static", L"Gereja", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  HFONT own = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  HFONT later = CreateFontW(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  SendMessageW(w, WM_SETFONT, WPARAM(own), FALSE);
  LOGFONTW lf{};
  GetObjectW(own, sizeof lf, &lf);
  lf.lfHeight = -13;
  {
    TacWindowFont given;
    given.Give(w, lf);
    const HFONT mine = given.Given();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), mine);
    given.Give(w, lf);
    EXPECT_EQ(given.Given(), mine) << "the same font is not given again";
    lf.lfHeight = -15;
    given.Give(w, lf);
    EXPECT_NE(given.Given(), mine) << "a changed font is";
    EXPECT_EQ(GetObjectW(mine, sizeof lf, &lf), 0) << "the one it replaced is freed";
    given.GiveBack();
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), own);

    given.Give(w, lf);
    SendMessageW(w, WM_SETFONT, WPARAM(later), FALSE);  // the program's own change
    given.Give(w, lf);
    given.GiveBack();
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), later);
  }
  DestroyWindow(w);
  DeleteObject(own);
  DeleteObject(later);
}

// The edit hook's erase into a whole-window DC: left to the window, but nothing while the
// skin state updates, and a disabled list under an animation keeps the animation's picture;
// an owner-drawn list without items names no top item; an edit's own wider frame shows
// inside the skin's.
TEST_F(ShowcaseDialogDetails, TheEditHooksEraseTopIndexAndInnerFrame) {
  WithTemplateDialog([&](HWND dlg) {
    HWND list = GetDlgItem(dlg, 114);
    TacMainWnd* hook = ChildHook(dlg, list);
    ASSERT_NE(hook, nullptr);
    TsCommonData* d = hook->SkinData();
    ASSERT_NE(d, nullptr);
    RECT cr{};
    GetClientRect(list, &cr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, cr.right, cr.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    struct Case {
      const char* name;
      bool updating, disabled, animating;
      LRESULT answer;  // the list's own erase answers 1; 0: nothing was erased
    };
    const Case cases[] = {
        {"enabled", false, false, false, 1},
        {"updating", true, false, false, 0},
        {"disabled, no animation", false, true, false, 1},
        {"disabled under an animation", false, true, true, 1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      d->SetPaintingHeld(c.updating);
      EnableWindow(list, c.disabled ? FALSE : TRUE);
      AnimationInProgress = c.animating;
      const LRESULT answer = SendMessageW(list, WM_ERASEBKGND, WPARAM(dc), 0);
      AnimationInProgress = false;
      d->ReleasePainting();
      EXPECT_EQ(answer, c.answer);
    }
    EnableWindow(list, TRUE);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);

    // An owner-drawn list box without items, hooked as the dialog's lists are.
    HWND owner = CreateWindowExW(0, L"ListBox", L"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                                 4, 4, 60, 40, dlg, HMENU(UINT_PTR(302)), nullptr, nullptr);
    SendMessageW(dlg, 0x52C, 0, 0);
    ASSERT_NE(ChildHook(dlg, owner), nullptr);
    EXPECT_EQ(SendMessageW(owner, LB_GETTOPINDEX, 0, 0), -1);
    SendMessageW(owner, LB_ADDSTRING, 0, LPARAM(L"Sektor Efrata"));
    EXPECT_EQ(SendMessageW(owner, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "a list drawn by the system keeps its answer";
    DestroyWindow(owner);

    // A one-line edit with a client edge and a border: its own sunken edge shows inside the
    // skin's two-pixel frame.
    HWND edged = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 8,
                                 250, 120, 28, dlg, HMENU(UINT_PTR(303)), nullptr, nullptr);
    SendMessageW(dlg, 0x52C, 0, 0);
    ASSERT_NE(ChildHook(dlg, edged), nullptr);
    RedrawWindow(edged, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    skintest::TSkinHarness::Pump(60);
    gui::TBitmap& shot = s.Shot("edit_with_inner_frame", dlg);
    const RECT at = PlaceIn(dlg, edged);
    const COLORREF inner = GetPixel(shot.Canvas().Handle(), at.left + 2, (at.top + at.bottom) / 2);
    const COLORREF inside = GetPixel(shot.Canvas().Handle(), at.left + 10, (at.top + at.bottom) / 2);
    EXPECT_NE(inner, inside) << "the window's own edge, not the section's background";
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(edged, rgn), ERROR) << "the region was only lent for the paint";
    DeleteObject(rgn);
    DestroyWindow(edged);
  });
}

// An edit of ours with a colour of its own for the focus: the skin's colour there while
// skinned, its own back when the hook lets it go.
class TFocusEdit : public gui::TEdit {
  KORVAN_CLASS(TFocusEdit)
 public:
  using gui::TEdit::TEdit;
  gui::TColor FocusColor = gui::clYellow;
};

TEST_F(ShowcaseDialogDetails, AFocusColorFollowsTheSkinAndComesBack) {
  static const bool registered = [] {
    rtl::RegisterOrdProperty<TFocusEdit>(
        "FocusColor", [](TFocusEdit* e) { return int64_t(e->FocusColor); },
        [](TFocusEdit* e, int64_t v) { e->FocusColor = gui::TColor(v); });
    return true;
  }();
  ASSERT_TRUE(registered);
  auto* edit = new TFocusEdit(s.Second.get());
  edit->SetParent(s.Second.get());
  edit->SetBounds(8, 8, 120, 22);
  {
    TacEditWnd hook;
    hook.HookControl(edit);
    skintest::TSkinHarness::Pump(60);
    EXPECT_EQ(uint32_t(edit->FocusColor), uint32_t(hook.BackColor())) << "the skin's colour";
    EXPECT_NE(edit->FocusColor, gui::clYellow);
  }
  EXPECT_EQ(edit->FocusColor, gui::clYellow) << "its own colour back";
  delete edit;
}

// Measuring an item builds its own submenu again inside the open popup's handle: an entry
// put in while the menu held its rebuilds shows, owner-drawn.
TEST_F(ShowcaseDialogDetails, AMeasuredItemsSubmenuIsBuiltAgain) {
  TsSkinableMenus* menus = SkinableMenus(&s.Manager());
  ASSERT_NE(menus, nullptr);
  gui::TPopupMenu menu(nullptr);
  auto* reports = new gui::TMenuItem(&menu);
  reports->SetCaption("Laporan");
  menu.Items()->Add(reports);
  auto* members = new gui::TMenuItem(&menu);
  members->SetCaption("Warga jemaat");
  reports->Add(members);
  menus->HookMenu(&menu, true);
  ASSERT_TRUE(menu.OwnerDraw());
  ASSERT_NE(menu.Handle(), nullptr);
  menu.LockRebuild(true);
  auto* council = new gui::TMenuItem(&menu);
  council->SetCaption("Majelis");
  reports->Add(council);
  menu.LockRebuild(false);
  ASSERT_EQ(GetMenuItemCount(reports->Handle()), 1) << "held back";
  const HMENU top = menu.Handle();
  const int topCount = GetMenuItemCount(top);

  gui::TBitmap b;
  b.SetSize(4, 4);
  int w = 0, h = 0;
  menus->MeasureItem(reports, b.Canvas(), w, h);
  EXPECT_GT(w, 0);
  EXPECT_EQ(GetMenuItemCount(top), topCount) << "the measured popup keeps its entries";
  ASSERT_EQ(GetMenuItemCount(reports->Handle()), 2);
  MENUITEMINFOW mii{};
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_FTYPE | MIIM_DATA;
  ASSERT_TRUE(GetMenuItemInfoW(reports->Handle(), 1, TRUE, &mii));
  EXPECT_TRUE(mii.fType & MFT_OWNERDRAW);
  EXPECT_EQ(gui::TMenuItem::FromItemData(mii.dwItemData), council);
}

// Pixels of a shot in one colour (within a few steps).
int PixelsOf(gui::TBitmap& shot, COLORREF c) {
  int n = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      const COLORREF p = GetPixel(shot.Canvas().Handle(), x, y);
      if (std::abs(GetRValue(p) - GetRValue(c)) < 8 && std::abs(GetGValue(p) - GetGValue(c)) < 8 &&
          std::abs(GetBValue(p) - GetBValue(c)) < 8)
        ++n;
    }
  return n;
}

// An item's own bitmap, given whole as a loaded picture is: an 8-pixel square of Color on
// white (a bitmap glyph's see-through colour is its lower-left pixel's).
void GiveSquareGlyph(gui::TMenuItem& item, COLORREF color) {
  gui::TBitmap glyph;
  glyph.SetSize(12, 12);
  HDC dc = glyph.Canvas().Handle();
  const RECT all{0, 0, 12, 12}, middle{2, 2, 10, 10};
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &middle, brush);
  DeleteObject(brush);
  item.Bitmap().Assign(&glyph);
}

// A popup whose items carry pictures shows them: an image of the menu's list, an item's own
// bitmap (which also sizes its glyph), and nothing for the plain item; the menu's list sizes
// the icon column.
TEST_F(ShowcaseDialogDetails, MenuItemsShowTheirPictures) {
  constexpr COLORREF kGreen = RGB(20, 200, 40), kRed = RGB(220, 30, 30);
  gui::TCustomImageList images(nullptr);
  OneSquareImage(images, 20, kGreen);
  gui::TPopupMenu& menu = *s.Popup;
  menu.SetImages(&images);
  gui::TMenuItem* copy = menu.Items()->Items(0);
  gui::TMenuItem* paste = menu.Items()->Items(1);
  copy->SetImageIndex(0);
  GiveSquareGlyph(*paste, kRed);

  TsSkinableMenus* menus = SkinableMenus(&s.Manager());
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->GlyphSize(copy, true).X, 20) << "the list sizes the icon column";
  EXPECT_EQ(menus->GlyphSize(paste, false).X, 12) << "an own bitmap sizes its glyph";
  EXPECT_EQ(menus->GlyphSize(menu.Items()->Items(3), false).X, 20) << "a plain item measures the list's image";

  RECT r;
  GetWindowRect(s.Main->Handle(), &r);
  int greens = 0, reds = 0;
  std::vector<int> textLeft;  // the captions' first dark pixels: "Salin", "Tempel", "Hapus"
  bool seen = false;
  WithPopup([&] { SendMessageW(s.Main->Handle(), WM_CONTEXTMENU, WPARAM(s.Main->Handle()), MAKELPARAM(r.left + 300, r.top + 200)); },
            [&](HWND popup) {
              seen = true;
              gui::TBitmap& shot = s.Shot("popup_with_pictures", popup);
              greens = PixelsOf(shot, kGreen);
              reds = PixelsOf(shot, kRed);
              // Every caption starts after the picture column, a small picture's as well:
              // the first dark pixel of each band of text rows (a divider is one row).
              HDC dc = shot.Canvas().Handle();
              int bandTop = -1, bandLeft = shot.Width();
              for (int y = 0; y <= shot.Height(); ++y) {
                int left = shot.Width();
                for (int x = 3; y < shot.Height() && x < shot.Width() - 3; ++x) {
                  const COLORREF p = GetPixel(dc, x, y);
                  if (GetRValue(p) < 0x60 && GetGValue(p) < 0x60 && GetBValue(p) < 0x60) {
                    left = x;
                    break;
                  }
                }
                if (left < shot.Width()) {
                  if (bandTop < 0) bandTop = y;
                  bandLeft = std::min(bandLeft, left);
                } else if (bandTop >= 0) {
                  if (y - bandTop > 3) textLeft.push_back(bandLeft);
                  bandTop = -1, bandLeft = shot.Width();
                }
              }
            });
  ASSERT_TRUE(seen);
  EXPECT_GE(greens, 20 * 20 * 9 / 10) << "the list's image whole";
  EXPECT_GE(reds, 8 * 8 * 9 / 10) << "the item's own bitmap whole";
  ASSERT_EQ(textLeft.size(), 3u) << "Salin, Tempel, Hapus";
  EXPECT_GT(textLeft[0], 20) << "after the list's picture";
  EXPECT_NEAR(textLeft[1], textLeft[0], 1) << "the small picture's caption in line with the others";
  EXPECT_NEAR(textLeft[2], textLeft[0], 1);
  copy->SetImageIndex(-1);
  auto* gone = new gui::TCustomImageList(nullptr);
  menu.SetImages(gone);
  delete gone;
  EXPECT_EQ(menu.Images(), nullptr) << "a freed list is forgotten";
}

// The menu line's items carry their pictures too: an image of the main menu's list and an
// item's own bitmap, each whole and beside its caption, as soon as the program gives them;
// without them the line shows neither and the items keep their plain widths.
// The main menu's first two items and the pictures a test gives them: a green image of a
// list on the first, a red bitmap of the item's own on the second.
struct TMenuPictures {
  static constexpr COLORREF Green = RGB(20, 200, 40), Red = RGB(220, 30, 30);
  gui::TCustomImageList Images{nullptr};
  gui::TMainMenu& Menu;
  gui::TMenuItem* Files;
  gui::TMenuItem* Data;
  explicit TMenuPictures(TShowcase& s)
      : Menu(*s.MainMenu), Files(Menu.Items()->Items(0)), Data(Menu.Items()->Items(1)) {
    OneSquareImage(Images, 16, Green);
  }
};

// A fresh main form whose menu line shows the list's first image on its first item and a
// square bitmap of Color on its second.
TFresh FreshWithMenuPictures(gui::TCustomImageList& images, COLORREF color) {
  TFresh fresh;
  fresh.Prepare = [&images, color](gui::TForm& f) {
    gui::TMainMenu* m = f.Menu();
    ASSERT_NE(m, nullptr);
    m->SetImages(&images);
    m->Items()->Items(0)->SetImageIndex(0);
    GiveSquareGlyph(*m->Items()->Items(1), color);
  };
  return fresh;
}

TEST_F(ShowcaseDialogDetails, MenuBarItemsShowTheirPictures) {
  TMenuPictures pics(s);
  const COLORREF kGreen = pics.Green, kRed = pics.Red;
  gui::TCustomImageList& images = pics.Images;
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  ASSERT_GT(p->MenuLineHeight(), 0);
  gui::TMainMenu& menu = pics.Menu;
  gui::TMenuItem* files = pics.Files;
  gui::TMenuItem* data = pics.Data;
  HWND wnd = s.Main->Handle();
  struct TLine {
    int greens, reds, filesWidth, dataWidth;
  };
  // The menu line's rows of the form's picture on the screen after Change, the pictures'
  // pixels there and the first two items' widths.
  const auto line = [&](const std::string& name, const std::function<void()>& change) {
    gui::TBitmap& shot = s.Step(name, wnd, change);
    RECT ir[2]{}, wr{};
    GetMenuItemRect(wnd, GetMenu(wnd), 0, &ir[0]);
    GetMenuItemRect(wnd, GetMenu(wnd), 1, &ir[1]);
    GetWindowRect(wnd, &wr);
    gui::TBitmap band;
    band.SetSize(shot.Width(), ir[0].bottom - ir[0].top);
    BitBlt(band.Canvas().Handle(), 0, 0, band.Width(), band.Height(), shot.Canvas().Handle(), 0, ir[0].top - wr.top,
           SRCCOPY);
    return TLine{PixelsOf(band, kGreen), PixelsOf(band, kRed), int(ir[0].right - ir[0].left),
                 int(ir[1].right - ir[1].left)};
  };
  const TLine plain = line("menu_line_plain", [&] { skintest::RedrawWhole(wnd); });
  EXPECT_EQ(plain.greens, 0);
  EXPECT_EQ(plain.reds, 0);

  const TLine pictures = line("menu_line_with_pictures", [&] {
    menu.SetImages(&images);
    files->SetImageIndex(0);
    GiveSquareGlyph(*data, kRed);
  });
  EXPECT_GE(pictures.greens, 16 * 16 * 9 / 10) << "the list's image whole";
  EXPECT_GE(pictures.reds, 8 * 8 * 9 / 10) << "the item's own bitmap whole";
  EXPECT_GE(pictures.filesWidth, plain.filesWidth + 16) << "room for the image beside the caption";
  EXPECT_GE(pictures.dataWidth, plain.dataWidth + 12) << "room for the bitmap beside the caption";

  // The pictures stay through every later paint of the frame, whoever asks for it, in the
  // border window and on the form's own frame, and the line looks as the line of a form
  // made fresh with them.
  const std::pair<const char*, std::function<void()>> framePaints[] = {
      {"frame_changed",
       [&] { SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER); }},
      {"frame_redrawn", [&] { RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW); }},
      {"ncpaint", [&] { SendMessageW(wnd, WM_NCPAINT, 1, 0); }},
      {"reactivated",
       [&] {
         SendMessageW(wnd, WM_NCACTIVATE, FALSE, 0);
         SendMessageW(wnd, WM_NCACTIVATE, TRUE, 0);
       }},
      {"inactive", [&] { SetActiveWindow(s.Second->Handle()); }},
      {"active_again", [&] { SetActiveWindow(wnd); }},
  };
  for (const bool bordered : {true, false}) {
    SCOPED_TRACE(bordered ? "in the border window" : "on the form's own frame");
    if (!bordered) s.Step("menu_line_own_frame", wnd, [&] { s.Manager().SetExtendedBorders(false); }, 200);
    ASSERT_EQ(p->HasBorderWindow(), bordered);
    for (const auto& [name, paint] : framePaints) {
      SCOPED_TRACE(name);
      const TLine kept = line(std::string(bordered ? "menu_line_bordered_" : "menu_line_own_frame_") + name, paint);
      EXPECT_EQ(kept.greens, pictures.greens) << "the list's image kept";
      EXPECT_EQ(kept.reds, pictures.reds) << "the item's own bitmap kept";
      EXPECT_EQ(kept.filesWidth, pictures.filesWidth);
      EXPECT_EQ(kept.dataWidth, pictures.dataWidth);
    }
    if (!bordered) continue;
    s.ExpectAsFresh("menu_line_pictures_as_fresh", *s.Main, FreshWithMenuPictures(images, kRed));
  }

  // Taken away, the pictures go.
  const TLine again = line("menu_line_plain_again", [&] {
    files->SetImageIndex(-1);
    data->Bitmap().SetSize(0, 0);
    menu.SetImages(nullptr);
  });
  EXPECT_EQ(again.greens, 0);
  EXPECT_EQ(again.reds, 0);
  EXPECT_EQ(again.filesWidth, plain.filesWidth);
  EXPECT_EQ(again.dataWidth, plain.dataWidth);
  s.Manager().SetExtendedBorders(true);
}

// A form whose border window was dropped and made again keeps showing its menu line as it
// changes: pictures added appear, pictures taken away go.
TEST_F(ShowcaseDialogDetails, MenuLineFollowsChangesAfterTheBorderWindowCameBack) {
  TMenuPictures pics(s);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  HWND wnd = s.Main->Handle();
  s.Step("menu_back_borders_off", wnd, [&] { s.Manager().SetExtendedBorders(false); }, 200);
  s.Step("menu_back_borders_on", wnd, [&] { s.Manager().SetExtendedBorders(true); }, 200);
  ASSERT_TRUE(p->HasBorderWindow());
  // The pictures' pixels in the menu line's rows of the form on the screen after Change.
  const auto line = [&](const std::string& name, const std::function<void()>& change) {
    gui::TBitmap& shot = s.Step(name, wnd, change);
    RECT ir{}, wr{};
    GetMenuItemRect(wnd, GetMenu(wnd), 0, &ir);
    GetWindowRect(wnd, &wr);
    gui::TBitmap band;
    band.SetSize(shot.Width(), ir.bottom - ir.top);
    BitBlt(band.Canvas().Handle(), 0, 0, band.Width(), band.Height(), shot.Canvas().Handle(), 0, ir.top - wr.top,
           SRCCOPY);
    return std::pair{PixelsOf(band, pics.Green), PixelsOf(band, pics.Red)};
  };
  const auto [greens, reds] = line("menu_back_with_pictures", [&] {
    pics.Menu.SetImages(&pics.Images);
    pics.Files->SetImageIndex(0);
    GiveSquareGlyph(*pics.Data, pics.Red);
  });
  EXPECT_GE(greens, 16 * 16 * 9 / 10) << "the list's image shows";
  EXPECT_GE(reds, 8 * 8 * 9 / 10) << "the item's own bitmap shows";
  s.ExpectAsFresh("menu_back_pictures_as_fresh", *s.Main, FreshWithMenuPictures(pics.Images, pics.Red));
  const auto [greensAfter, redsAfter] = line("menu_back_plain_again", [&] {
    pics.Files->SetImageIndex(-1);
    pics.Data->Bitmap().SetSize(0, 0);
    pics.Menu.SetImages(nullptr);
  });
  EXPECT_EQ(greensAfter, 0) << "the list's image gone";
  EXPECT_EQ(redsAfter, 0) << "the item's own bitmap gone";
  s.ExpectAsFresh("menu_back_plain_as_fresh", *s.Main);
}

// A form's system menu shows each command's symbol in the icon column.
TEST_F(ShowcaseDialogDetails, TheSystemMenuShowsItsCommandsSymbols) {
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  RECT r;
  GetWindowRect(s.Main->Handle(), &r);
  int column = -1, rest = -1;
  bool seen = false;
  WithPopup([&] { p->ShowSystemMenu(r.left + 40, r.top + 40); },
            [&](HWND popup) {
              seen = true;
              gui::TBitmap& shot = s.Shot("system_menu_symbols", popup);
              // The icon column (after the frame) against as wide a band of the captions'
              // far end, where no text reaches.
              column = DarkIn(shot, RECT{4, 4, 22, shot.Height() - 4}, 0x60);
              rest = DarkIn(shot, RECT{shot.Width() - 22, 4, shot.Width() - 4, shot.Height() - 4}, 0x60);
            });
  ASSERT_TRUE(seen);
  EXPECT_GT(column, 40) << "the symbols of move, minimize, maximize, restore and close";
  EXPECT_GT(column, rest);
}

}  // namespace
}  // namespace showcase
