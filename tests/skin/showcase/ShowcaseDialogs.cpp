/*
 * Builds, drives, inspects and closes native dialogs for the showcase tests. One table of rows
 * feeds both the dialog template and the expected hook names, and the dialog procedure fills the
 * controls by the ids in that table. Modal dialogs block their caller, so a timed step inspects
 * them from inside their loop and posts the closing command; the modeless one is pumped and
 * returned for its caller to destroy. The rest compares a dialog with a fresh twin, or draws a
 * popup image and counts its red pixels.
 */
#include "ShowcaseDialogs.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include "gui/Menus.h"
#include "rtl/Utf.h"
#include "skin/forms/acDials.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {

using namespace skin;

// An empty name answers false, so a child that should get no hook, such as the template's status
// bar, stays with the main checks.
bool CheckedApart(std::string_view hookClass) {
  return hookClass == "TacSplitBtnWnd" || hookClass == "TacEdgeWnd" || hookClass == "TacToolBarWnd";
}

namespace {

// Recurses before filtering, so the descendants of a skipped window are still listed, and each
// window comes after its own descendants.
void Collect(HWND parent, TacProvider* p, std::vector<TChildCheck>& out) {
  for (HWND c = GetTopWindow(parent); c; c = GetWindow(c, GW_HWNDNEXT)) {
    Collect(c, p, out);
    if (!(GetWindowLongW(c, GWL_STYLE) & WS_CHILD)) continue;
    TChildCheck check{c, GetWindowClassName(c), "", ""};
    const TacDialogChildFacts f = ReadDialogChildFacts(c);
    if (f.LowerClass == "ctrlnotifysink") continue;
    check.Wanted = std::string(DialogChildHook(f).HookClass);
    // Got stays empty when no live hook holds the window. Released hooks may still be in the list
    // and must not count.
    for (const auto& h : p->ChildHooks)
      if (h->Wnd() == c && !h->Released()) check.Got = HookName(h.get());
    out.push_back(std::move(check));
  }
}

}  // namespace

// A dialog without a provider gives an empty list, so a caller has to check the count or its loop
// passes having compared nothing.
std::vector<TChildCheck> CheckChildren(HWND dialog) {
  std::vector<TChildCheck> out;
  if (TacProvider* p = FindProvider(dialog)) Collect(dialog, p, out);
  return out;
}

void RunWithDialog(const std::function<void()>& body, const std::function<bool(HWND, int)>& step) {
  skintest::RunModal(
      [&] {
        body();
        return INT_PTR(0);
      },
      [&](int tick) {
        const std::vector<HWND> d = skintest::VisibleDialogs();
        // The emptiness test must come first: before the dialog shows there is no front element to
        // hand to the step.
        return !d.empty() && step(d.front(), tick);
      });
  skintest::TSkinHarness::Pump(60);
}

// Posts instead of sending, so the step that calls this returns before the dialog handles the
// command. Hidden buttons are passed over, and with none of the five ids visible WM_CLOSE is
// posted.
void CloseDialog(HWND dlg) {
  for (int id : {IDCANCEL, IDNO, IDOK, IDABORT, IDCLOSE})
    if (HWND b = GetDlgItem(dlg, id); b && IsWindowVisible(b)) {
      PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(b));
      return;
    }
  PostMessageW(dlg, WM_CLOSE, 0, 0);
}

// The ids tie the rows to EveryChildProc, which fills controls by number: changing one here means
// changing it there. An empty hook name means the rules give that child none.
const std::vector<TDialogRow>& TemplateRows() {
  static const std::vector<TDialogRow> rows = {
      {L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0, 101, "TacBtnWnd"},
      {L"Button", BS_SPLITBUTTON | WS_TABSTOP, 0, 102, "TacSplitBtnWnd"},
      {L"Button", BS_COMMANDLINK | WS_TABSTOP, 0, 103, "TacSplitBtnWnd"},
      {L"Button", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 104, "TacCheckBoxWnd"},
      {L"Button", BS_AUTORADIOBUTTON, 0, 105, "TacCheckBoxWnd"},
      {L"Button", BS_GROUPBOX, 0, 106, "TacGroupBoxWnd"},
      {L"Static", SS_LEFT, 0, 107, "TacStaticWnd"},
      {L"Static", SS_ICON, 0, 108, "TacIconWnd"},
      {L"Static", SS_ICON, WS_EX_STATICEDGE, 109, "TacEdgeWnd"},
      {L"Edit", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 110, "TacEditWnd"},
      {L"Edit", ES_MULTILINE | WS_VSCROLL | WS_BORDER, 0, 111, "TacEditWnd"},
      {L"ComboBox", CBS_DROPDOWNLIST | WS_TABSTOP, 0, 112, "TacComboBoxWnd"},
      {L"ComboBox", CBS_DROPDOWN | WS_TABSTOP, 0, 113, "TacComboBoxWnd"},
      {L"ListBox", LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 0, 114, "TacEditWnd"},
      {L"msctls_updown32", UDS_ARROWKEYS, 0, 115, "TacSpinWnd"},
      {L"SysTabControl32", 0, 0, 116, "TacTabControlWnd"},
      {L"SysListView32", LVS_REPORT | WS_BORDER, 0, 117, "TacListViewWnd"},
      {L"SysTreeView32", TVS_HASLINES | WS_BORDER, 0, 118, "TacTreeViewWnd"},
      {L"msctls_trackbar32", TBS_AUTOTICKS, 0, 119, "TacTrackWnd"},
      {L"msctls_progress32", 0, 0, 120, "TacContainerWnd"},
      {L"ToolbarWindow32", CCS_NORESIZE | CCS_NOPARENTALIGN | TBSTYLE_FLAT, 0, 121, "TacToolBarWnd"},
      {L"msctls_statusbar32", CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 122, ""},
      {L"ScrollBar", SBS_SIZEGRIP, 0, 123, "TacSizerWnd"},
  };
  return rows;
}

const TDialogTemplate& EveryChildTemplate() {
  static const TDialogTemplate t = [] {
    TDialogTemplate d(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"Semua Kontrol", 330, 200);
    int i = 0;
    for (const TDialogRow& r : TemplateRows()) {
      const short x = short(6 + (i % 4) * 80), y = short(6 + (i / 4) * 30);
      d.Item(r.Class, r.Style, r.ExStyle, x, y, 74, 24, r.Id, L"Isi");
      ++i;
    }
    d.Item(L"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 270, 180, 54, 14, IDOK, L"OK");
    d.Item(L"Button", BS_PUSHBUTTON | WS_TABSTOP, 0, 210, 180, 54, 14, IDCANCEL, L"Batal");
    return d;
  }();
  return t;
}

INT_PTR CALLBACK EveryChildProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_INITDIALOG) {
    // A zero parameter, as the modal callers pass, leaves the template's own caption.
    if (lp) SetWindowTextW(w, reinterpret_cast<const wchar_t*>(lp));
    for (int id : {108, 109}) SendDlgItemMessageW(w, id, STM_SETICON, WPARAM(LoadIconW(nullptr, IDI_INFORMATION)), 0);
    SendDlgItemMessageW(w, 112, CB_ADDSTRING, 0, LPARAM(L"Sektor Kalvari"));
    SendDlgItemMessageW(w, 114, LB_ADDSTRING, 0, LPARAM(L"Keluarga Wirawan"));
    // The up-down control gets the single-line edit, id 110, as its buddy.
    SendDlgItemMessageW(w, 115, UDM_SETBUDDY, WPARAM(GetDlgItem(w, 110)), 0);
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<wchar_t*>(L"Umum");
    SendDlgItemMessageW(w, 116, TCM_INSERTITEMW, 0, LPARAM(&tab));
    SendDlgItemMessageW(w, 120, PBM_SETPOS, 50, 0);
    SendDlgItemMessageW(w, 122, SB_SETTEXTW, 0, LPARAM(L"Siap"));
    return TRUE;
  }
  if (m == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    EndDialog(w, LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

HWND ShowModelessEveryChild(int x, int y, const wchar_t* caption, DLGPROC proc) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, EveryChildTemplate().Get(), nullptr, proc, LPARAM(caption));
  if (!dlg) return nullptr;
  // Moved while still hidden, so it first paints at its final place; the zero sizes are ignored
  // under SWP_NOSIZE.
  SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(dlg, SW_SHOW);
  skintest::TSkinHarness::Pump(200);
  return dlg;
}

// The twin is created only when the oracle calls back, at the dialog's current place and with its
// current caption (up to 127 characters). It must outlive the comparison, so it is destroyed
// afterwards.
int ExpectDialogAsFresh(TShowcase& s, const std::string& step, HWND dlg) {
  // Read before the twin exists, since showing the twin changes the active window.
  const bool wasActive = GetActiveWindow() == dlg;
  HWND fresh = nullptr;
  const int differing = s.ExpectLooksAs(step, dlg, [&] {
    RECT r{};
    GetWindowRect(dlg, &r);
    wchar_t caption[128] = L"";
    GetWindowTextW(dlg, caption, 128);
    fresh = ShowModelessEveryChild(r.left, r.top, caption);
    return fresh;
  });
  if (fresh) DestroyWindow(fresh);
  // The twin took the activation as it showed: an active dialog gets it back.
  if (wasActive && IsWindow(dlg)) SetActiveWindow(dlg);
  skintest::TSkinHarness::Pump(60);
  return differing;
}

void WithTemplateDialog(const std::function<void(HWND)>& check) {
  bool seen = false;
  RunWithDialog([] { DialogBoxIndirectParamW(nullptr, EveryChildTemplate().Get(), nullptr, &EveryChildProc, 0); },
                [&](HWND dlg, int tick) {
                  // A check that opens a menu of its own is not started again from inside it.
                  if (tick < 8 || seen) return false;
                  // Set before the check runs: the check may pump messages, and the timer would
                  // then enter this step again.
                  seen = true;
                  check(dlg);
                  CloseDialog(dlg);
                  return true;
                });
  EXPECT_TRUE(seen);
}

// The pointer still belongs to the provider's list; callers must not delete it.
TacMainWnd* DialogChildHookOf(HWND dlg, HWND child) {
  if (TacProvider* p = FindProvider(dlg))
    for (const auto& h : p->ChildHooks)
      if (h->Wnd() == child && !h->Released()) return h.get();
  return nullptr;
}

std::unique_ptr<gui::TBitmap> PopupWithExtraLinePicture(TsSkinManager& manager, gui::TBiDiMode order, int w, int h,
                                                        TPixel (*pixel)(int x, int y)) {
  TsSkinableMenus* menus = SkinableMenus(&manager);
  if (!menus) return nullptr;
  // Saved because the menus object belongs to the manager and outlives this call.
  const bool savedLine = menus->MenuSupport.UseExtraLine;
  menus->MenuSupport.UseExtraLine = true;
  menus->OnGetMenuExtraLineData = [pixel](gui::TMenuItem*, std::string&, std::string& caption, gui::TBitmap*& glyph,
                                          bool&) {
    caption.clear();
    auto* g = new gui::TBitmap(16, 16, gui::pf32bit);
    TBitmap32 px = Pixels32(*g);
    // Finishes any batched GDI drawing before the pixels are written directly.
    GdiFlush();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px.At(x, y) = pixel(x, y);
    glyph = g;
  };
  gui::TPopupMenu menu(nullptr);
  menu.SetBiDiMode(order);
  auto* item = new gui::TMenuItem(&menu);
  item->SetCaption("Daftar warga");
  menu.Items()->Add(item);
  TacPopupCache rec;
  rec.Image = std::make_unique<gui::TBitmap>(w, h, gui::pf32bit);
  // The extra-line handler has to be in place by now, and the menu owning the item still alive.
  menus->PreparePopupImage(rec, item, w, h, nullptr);
  menus->OnGetMenuExtraLineData = nullptr;
  menus->MenuSupport.UseExtraLine = savedLine;
  // The move is needed: Image is a member, not a local variable, and a unique_ptr can't be copied.
  return std::move(rec.Image);
}

// Clips the rectangle to the image, right and bottom excluded, so one wholly outside gives 0. The
// limits are strict: (201, 59, 59) counts, (200, 0, 0) does not.
int RedPixelsIn(gui::TBitmap& image, const RECT& r) {
  TBitmap32 px = Pixels32(image);
  GdiFlush();
  int red = 0;
  for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, px.Height()); ++y)
    for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, px.Width()); ++x)
      if (const TPixel c = px.At(x, y); ChR(c) > 200 && ChG(c) < 60 && ChB(c) < 60) ++red;
  return red;
}

}  // namespace showcase
