// The native dialogs a skinned program raises, looked at as a person sees them and handled as
// the dialog's own window: no black where a message box has no icon or a tool bar keeps
// room for its divider, no borrowed icon in a title without one, the system menu a skinned
// popup, owner-drawn children in the skin's font, children made later hooked, the mouse
// over the dialog leaving its controls, each child hooked with the flags of its row, and
// popup menus of an old system left to it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShowcaseDialogs.h"
#include "rtl/Utf.h"
#include "skin/core/sConst.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;

bool Dark(uint32_t px) { return ((px >> 16) & 0xFF) < 0x30 && ((px >> 8) & 0xFF) < 0x30 && (px & 0xFF) < 0x30; }

// Pixels of R in a shot that are (nearly) black, leaving out those of Skip.
int DarkIn(gui::TBitmap& shot, const RECT& r, const RECT& skip = {}) {
  int n = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, shot.Height()); ++y)
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, shot.Width()); ++x)
      if (!PtInRect(&skip, POINT{x, y}) && Dark(uint32_t(GetPixel(shot.Canvas().Handle(), x, y)))) ++n;
  return n;
}

HWND ChildWithStyle(HWND dlg, const wchar_t* cls, DWORD mask, DWORD value) {
  for (HWND c = GetTopWindow(dlg); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(c, name, 32);
    if (lstrcmpiW(name, cls) == 0 && (DWORD(GetWindowLongW(c, GWL_STYLE)) & mask) == value) return c;
  }
  return nullptr;
}

TacMainWnd* ChildHook(HWND dlg, HWND child) { return DialogChildHookOf(dlg, child); }

class ShowcaseNativeDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

// A message box without an icon: its empty icon static shows the dialog's background, and
// its title shows no icon it does not have (the caption starts there).
TEST_F(ShowcaseNativeDialogs, AMessageBoxWithoutIconShowsNoBlackAndNoBorrowedIcon) {
  bool seen = false;
  RunWithDialog([] { MessageBoxW(nullptr, L"Data jemaat sudah tersimpan.", L"Informasi", MB_YESNO); },
                [&](HWND dlg, int tick) {
                  if (tick < 8) return false;
                  seen = true;
                  TacProvider* p = FindProvider(dlg);
                  EXPECT_TRUE(p && p->DialogHook);
                  gui::TBitmap& shot = s.Shot("messagebox_without_icon", dlg);
                  if (HWND icon = ChildWithStyle(dlg, L"Static", SS_TYPEMASK, SS_ICON); icon && IsWindowVisible(icon)) {
                    // The message's text may lie over part of it.
                    HWND text = ChildWithStyle(dlg, L"Static", SS_TYPEMASK, SS_LEFT);
                    const RECT skip = text ? PlaceIn(dlg, text) : RECT{};
                    EXPECT_EQ(DarkIn(shot, PlaceIn(dlg, icon), skip), 0) << "the empty icon static shows the background";
                  }
                  if (p && p->DialogHook) {
                    TacDialogWnd& d = *p->DialogHook;
                    EXPECT_EQ(d.Icon, nullptr);
                    // The top rows of where an icon would stand: the title's own colour only.
                    const int bw = d.BorderWidth(), iconW = GetSystemMetrics(SM_CXSMICON);
                    const COLORREF title = GetPixel(shot.Canvas().Handle(), shot.Width() / 2, bw);
                    int other = 0;
                    for (int y = bw; y < bw + 2; ++y)
                      for (int x = bw; x < bw + iconW + 4; ++x)
                        if (GetPixel(shot.Canvas().Handle(), x, y) != title) ++other;
                    EXPECT_EQ(other, 0) << "no application icon drawn in the title";
                  }
                  CloseDialog(dlg);
                  return true;
                });
  EXPECT_TRUE(seen);
}

// The tool bar keeps non-client room above itself for its divider: that room and the whole
// client part show the bar's background, nothing black.
TEST_F(ShowcaseNativeDialogs, AToolBarWithItsDividerRoomShowsNoBlack) {
  WithTemplateDialog([&](HWND dlg) {
    HWND bar = GetDlgItem(dlg, 121);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(ChildHook(dlg, bar), nullptr);
    RECT wr, cr;
    GetWindowRect(bar, &wr);
    GetClientRect(bar, &cr);
    EXPECT_GT(wr.bottom - wr.top, cr.bottom) << "the bar keeps room for its divider";
    gui::TBitmap& shot = s.Shot("template_tool_bar", dlg);
    EXPECT_EQ(DarkIn(shot, PlaceIn(dlg, bar)), 0);
  });
}

// The dialog's system menu comes up as a popup the skinned menus paint: owner-drawn items,
// the popup window hooked, a line before Close, Close with Alt+F4.
struct TMenuRead {
  bool Opened = false, Hooked = false, OwnerDrawn = true;
  std::vector<std::wstring> Texts;
  std::vector<bool> Lines;
  TShowcase* S = nullptr;
};
TMenuRead* g_menu = nullptr;

TEST_F(ShowcaseNativeDialogs, TheSystemMenuIsASkinnedPopup) {
  TMenuRead read;
  read.S = &s;
  WithTemplateDialog([&](HWND dlg) {
    TacProvider* p = FindProvider(dlg);
    ASSERT_TRUE(p && p->DialogHook);
    RECT wr;
    GetWindowRect(dlg, &wr);
    const POINT caption{wr.left + (wr.right - wr.left) / 2, wr.top + p->DialogHook->TitleHeight() / 2};
    g_menu = &read;
    SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND popup = FindWindowW(L"#32768", nullptr);
      if (!g_menu || !popup || !IsWindowVisible(popup)) return;
      KillTimer(nullptr, id);
      TMenuRead& r = *g_menu;
      r.Opened = true;
      r.Hooked = IsWndSkinned(popup);
      HMENU hm = HMENU(SendMessageW(popup, 0x01E1 /* MN_GETHMENU */, 0, 0));
      for (int i = 0; hm && i < GetMenuItemCount(hm); ++i) {
        MENUITEMINFOW mi{};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(hm, UINT(i), TRUE, &mi);
        r.OwnerDrawn = r.OwnerDrawn && (mi.fType & MFT_OWNERDRAW);
        r.Lines.push_back((mi.fType & MFT_SEPARATOR) != 0);
        wchar_t text[64] = {};
        GetMenuStringW(hm, UINT(i), text, 64, MF_BYPOSITION);
        r.Texts.push_back(text);
      }
      r.S->Shot("system_menu_popup", popup);
      EndMenu();
    });
    SendMessageW(dlg, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    g_menu = nullptr;
  });
  ASSERT_TRUE(read.Opened) << "the menu came up";
  EXPECT_TRUE(read.Hooked) << "its window skinned by the menu hook";
  EXPECT_TRUE(read.OwnerDrawn) << "its items painted by the skinned menus";
  ASSERT_GE(read.Lines.size(), 2u);
  EXPECT_TRUE(read.Lines[read.Lines.size() - 2]) << "a line before Close";
}

// Owner-drawn children draw in the skin's font, an owner-drawn static on a see-through
// background (the dialog's picture under it, not a black box); the dialog's own font comes
// back afterwards.
struct TDrawSeen {
  int StaticBkMode = -1;
  std::wstring StaticFace;
  bool Seen = false;
};
TDrawSeen g_draw;

INT_PTR CALLBACK OwnerDrawProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    if (item->CtlType == ODT_STATIC) {
      g_draw.Seen = true;
      g_draw.StaticBkMode = GetBkMode(item->hDC);
      LOGFONTW lf{};
      GetObjectW(GetCurrentObject(item->hDC, OBJ_FONT), sizeof lf, &lf);
      g_draw.StaticFace = lf.lfFaceName;
      DrawTextW(item->hDC, L"Warta", -1, const_cast<RECT*>(&item->rcItem), DT_SINGLELINE);
    }
    return TRUE;
  }
  if (m == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    EndDialog(w, LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

TEST_F(ShowcaseNativeDialogs, OwnerDrawnChildrenDrawInTheSkinsFont) {
  static const TDialogTemplate t = [] {
    TDialogTemplate d(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"Warta Jemaat", 160, 80);
    d.Item(L"Static", SS_OWNERDRAW, 0, 8, 8, 100, 14, 201, L"")
        .Item(L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0, 100, 60, 50, 14, IDCANCEL, L"Batal");
    return d;
  }();
  g_draw = {};
  bool seen = false;
  RunWithDialog([] { DialogBoxIndirectParamW(nullptr, t.Get(), nullptr, &OwnerDrawProc, 0); },
                [&](HWND dlg, int tick) {
                  if (tick < 8) return false;
                  seen = true;
                  EXPECT_NE(FindProvider(dlg), nullptr);
                  gui::TBitmap& shot = s.Shot("owner_drawn_static", dlg);
                  // The static stands on the dialog's picture: beside its text it shows
                  // what the dialog shows just below it.
                  RECT wr{}, sr{};
                  GetWindowRect(dlg, &wr);
                  GetWindowRect(GetDlgItem(dlg, 201), &sr);
                  OffsetRect(&sr, -wr.left, -wr.top);
                  HDC dc = shot.Canvas().Handle();
                  for (int x = sr.right - 30; x < sr.right - 2; x += 7) {
                    SCOPED_TRACE(x);
                    EXPECT_EQ(GetPixel(dc, x, sr.bottom - 2) & 0xFFFFFF, GetPixel(dc, x, sr.bottom + 3) & 0xFFFFFF);
                  }
                  CloseDialog(dlg);
                  return true;
                });
  ASSERT_TRUE(seen);
  ASSERT_TRUE(g_draw.Seen);
  EXPECT_EQ(g_draw.StaticBkMode, TRANSPARENT);
  std::string face;
  TsSkinManager& m = s.Manager();
  if (m.Fonts.MainMode() == TacFontMode::fmFromSkin) face = m.CommonInfo().MainFont;
  if (m.Fonts.MainMode() == TacFontMode::fmCustom) face = m.Fonts.MainFont();
  if (!face.empty()) {
    EXPECT_EQ(rtl::U8(g_draw.StaticFace), face);
  }
}

// A child the dialog makes after it showed gets its hook when the dialog is told (0x52C);
// the mouse over the dialog itself leaves the control that was hovered.
TEST_F(ShowcaseNativeDialogs, ChildrenMadeLaterAreHookedAndTheMouseOverTheDialogLeavesItsControls) {
  WithTemplateDialog([&](HWND dlg) {
    HWND later = CreateWindowExW(0, L"Button", L"Tambah", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 250, 200, 70, 22, dlg,
                                 HMENU(UINT_PTR(301)), nullptr, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(ChildHook(dlg, later), nullptr) << "not hooked before the dialog is told";
    SendMessageW(dlg, 0x52C, 0, 0);
    EXPECT_NE(ChildHook(dlg, later), nullptr) << "hooked once the dialog walks its children again";
    skintest::TSkinHarness::Pump(60);
    s.Shot("child_made_later", dlg);

    HWND button = GetDlgItem(dlg, 101);
    RECT br;
    GetWindowRect(button, &br);
    POINT was{};
    GetCursorPos(&was);
    SetCursorPos((br.left + br.right) / 2, (br.top + br.bottom) / 2);
    s.Manager().SetHoveredWindow(button);
    ASSERT_EQ(s.Manager().HoveredWindow(), button);
    SendMessageW(dlg, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_NE(s.Manager().HoveredWindow(), button);
    SetCursorPos(was.x, was.y);  // the display is shared with the tests that follow
  });
}

// Each child hooked with its row's flags: the edits, combo boxes, lists and trees painted in
// the dialog's own way; the other children as anywhere else.
TEST_F(ShowcaseNativeDialogs, EachChildIsHookedWithTheFlagsOfItsRow) {
  const std::pair<WORD, bool> rows[] = {
      {101, false}, {104, false}, {107, false}, {110, true},  {111, true},  {112, true},
      {113, true},  {114, true},  {115, false}, {117, true},  {118, true},  {119, false},
  };
  WithTemplateDialog([&](HWND dlg) {
    for (const auto& [id, inDialog] : rows) {
      SCOPED_TRACE("child " + std::to_string(id));
      TacMainWnd* h = ChildHook(dlg, GetDlgItem(dlg, id));
      ASSERT_NE(h, nullptr);
      EXPECT_EQ(h->InNativeDialog(), inDialog);
    }
  });
}

// Popup-menu windows of a system before 6 are left to the system; from 6 on they are hooked.
TEST_F(ShowcaseNativeDialogs, PopupMenusOfAnOldSystemAreLeftToIt) {
  const int32_t saved = Globals().WinVersionFlag;
  for (const auto& [flag, hooked] : {std::pair{5, false}, std::pair{std::max(saved, 6), true}}) {
    SCOPED_TRACE("version " + std::to_string(flag));
    Globals().WinVersionFlag = flag;
    static int state;  // -1 not seen, 0 native, 1 hooked
    state = -1;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Ubah data warga");
    SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR id, DWORD) {
      HWND popup = FindWindowW(L"#32768", nullptr);
      if (!popup || !IsWindowVisible(popup)) return;
      KillTimer(nullptr, id);
      state = IsWndSkinned(popup) ? 1 : 0;
      EndMenu();
    });
    TrackPopupMenu(menu, TPM_RETURNCMD, 200, 200, 0, s.Main->Handle(), nullptr);
    DestroyMenu(menu);
    Globals().WinVersionFlag = saved;
    skintest::TSkinHarness::Pump(40);
    EXPECT_EQ(state, hooked ? 1 : 0);
  }
}


// The skin news of another manager stay with the window: its children hear only of their
// own manager's skin; the manager's mouse-enter reaches a control's skin state.
TEST_F(ShowcaseNativeDialogs, ChildrenHearOnlyTheirOwnManagersNewsAndHoverNewsArrive) {
  WithTemplateDialog([&](HWND dlg) {
    HWND edit = GetDlgItem(dlg, 110), multi = GetDlgItem(dlg, 111);
    TacMainWnd* h = ChildHook(dlg, multi);
    ASSERT_NE(h, nullptr);
    // A child of the memo: it counts the skin loads it is told of.
    static int told;
    told = 0;
    HWND inner = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 4, 4, multi, nullptr, nullptr, nullptr);
    ASSERT_NE(inner, nullptr);
    SetWindowSubclass(inner, [](HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) -> LRESULT {
      if (m == SM_ALPHACMD && HIWORD(wp) == AC_SETNEWSKIN) ++told;
      return DefSubclassProc(w, m, wp, lp);
    }, 1, 0);
    TsSkinManager other(nullptr);
    SendMessageW(multi, SM_ALPHACMD, MakeSkinCommand(AC_SETNEWSKIN), LPARAM(&other));
    EXPECT_EQ(told, 0) << "another manager's skin is not passed on";
    SendMessageW(multi, SM_ALPHACMD, MakeSkinCommand(AC_SETNEWSKIN), LPARAM(&s.Manager()));
    EXPECT_EQ(told, 1) << "its own manager's is";
    RemoveWindowSubclass(inner, nullptr, 1);
    DestroyWindow(inner);

    TacMainWnd* e = ChildHook(dlg, edit);
    ASSERT_TRUE(e && e->SkinData());
    SendMessageW(edit, SM_ALPHACMD, MakeSkinCommand(AC_MOUSEENTER), LPARAM(&s.Manager()));
    EXPECT_TRUE(e->SkinData()->FHovered) << "the manager's mouse-enter is the control's";
  });
}

// A list view switched to its details view later makes its column header then: the header
// is hooked as it comes.
TEST_F(ShowcaseNativeDialogs, AListsHeaderMadeLaterIsHooked) {
  gui::InitCommonControlsOnce();
  WithTemplateDialog([&](HWND dlg) {
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_LIST, 250, 150, 120, 60,
                                dlg, HMENU(UINT_PTR(302)), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    SendMessageW(dlg, 0x52C, 0, 0);
    ASSERT_NE(ChildHook(dlg, list), nullptr);
    SetWindowLongW(list, GWL_STYLE, (GetWindowLongW(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 100;
    col.pszText = const_cast<wchar_t*>(L"Nama");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, LPARAM(&col));
    HWND header = ListView_GetHeader(list);
    ASSERT_NE(header, nullptr);
    EXPECT_NE(GetWindowLongPtrW(header, GWLP_WNDPROC), GetClassLongPtrW(header, GCLP_WNDPROC))
        << "the header's procedure is the hook's";
    skintest::TSkinHarness::Pump(60);
    s.Shot("list_header_made_later", dlg);
  });
}

// A popup hooked while the manager leaves popups to the system stays the system's to draw.
TEST_F(ShowcaseNativeDialogs, APopupIsOwnerDrawnOnlyWhileTheManagerSkinsPopups) {
  TsSkinManager& m = s.Manager();
  TsSkinableMenus* menus = SkinableMenus(&m);
  ASSERT_NE(menus, nullptr);
  gui::TPopupMenu menu(nullptr);
  auto* item = new gui::TMenuItem(&menu);
  item->SetCaption("Cetak daftar");
  menu.Items()->Add(item);
  const bool saved = m.SkinnedPopups();
  for (const bool skinned : {false, true}) {
    m.SetSkinnedPopups(skinned);
    menus->HookMenu(&menu, true);
    EXPECT_EQ(menu.OwnerDraw(), skinned);
  }
  m.SetSkinnedPopups(saved);
}


// A title item's text look: a changed flag or glow has the form make its title anew (the
// font alone is only kept); its own style shows when the skin's is not taken.
TEST_F(ShowcaseNativeDialogs, ATitleItemsFontDataRebuildsTheTitleAndKeepsItsStyle) {
  auto* bar = new TsTitleBar(s.Second.get());
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Warta");
  static int rebuilt;
  rebuilt = 0;
  HWND form = s.Second->Handle();
  SetWindowSubclass(form, [](HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) -> LRESULT {
    if (m == SM_ALPHACMD && HIWORD(wp) == AC_TITLECHANGED && lp == 1) ++rebuilt;
    return DefSubclassProc(w, m, wp, lp);
  }, 2, 0);
  TacFontData f = item->FontData;
  f.FontName = "Tahoma";
  item->SetFontData(f);
  EXPECT_EQ(rebuilt, 0) << "a new font alone";
  f.UseSysStyle = false;
  f.Style = gui::fsBold | gui::fsItalic;
  item->SetFontData(f);
  EXPECT_EQ(rebuilt, 1) << "the style no longer the skin's";
  f.GlowSize = 3;
  item->SetFontData(f);
  EXPECT_EQ(rebuilt, 2) << "a glow";
  RemoveWindowSubclass(form, nullptr, 2);

  HFONT font = CreateItemFont(item->FontData, 96);
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  DeleteObject(font);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  s.Step("title_item_bold", form, [] {});
  delete bar;
}


// The extra line's picture of a popup keeps its alpha: its see-through part shows the line.
TEST_F(ShowcaseNativeDialogs, TheExtraLinesPictureKeepsItsAlpha) {
  const auto image = PopupWithExtraLinePicture(s.Manager(), gui::TBiDiMode::bdLeftToRight, 140, 160, [](int x, int) {
    return MakePixel(0, 0, 255, x < 8 ? 0 : 255);  // red, left half see-through
  });
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(RedPixelsIn(*image, {0, 0, 60, 160}), 8 * 16) << "only the picture's opaque half shows";
  s.H->Save(*image, "extra_line_picture");
}

}  // namespace
}  // namespace showcase
