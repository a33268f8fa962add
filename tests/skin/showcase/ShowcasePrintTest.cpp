// A skinned window printed (WM_PRINT with its frame and client area) shows what the screen
// shows of it: for every kind of window hook that paints, on the program's form and in a
// native dialog, the printed picture equals the window's part of the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ShowcaseDialogs.h"
#include "skin/core/sMessages.h"

namespace showcase {
namespace {

using namespace skin;

struct TPrinted {
  std::string What;
  HWND Window;
};

// Pixels of a window's print that differ from its part of the screen shot of Top.
int PrintedDiffersFromScreen(HWND top, gui::TBitmap& screen, HWND w, skintest::TSkinHarness& h,
                             const std::string& name, UINT message = WM_PRINT) {
  RECT wr, tr;
  GetWindowRect(w, &wr);
  GetWindowRect(top, &tr);
  const int width = wr.right - wr.left, height = wr.bottom - wr.top;
  gui::TBitmap printed;
  printed.SetSize(width, height);
  RECT all{0, 0, width, height};
  HBRUSH marker = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(printed.Canvas().Handle(), &all, marker);
  DeleteObject(marker);
  SendMessageW(w, message, WPARAM(printed.Canvas().Handle()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  h.Save(printed, "printed_" + name);
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF a = GetPixel(printed.Canvas().Handle(), x, y);
      const COLORREF b = GetPixel(screen.Canvas().Handle(), wr.left - tr.left + x, wr.top - tr.top + y);
      differ += std::abs(GetRValue(a) - GetRValue(b)) > 24 || std::abs(GetGValue(a) - GetGValue(b)) > 24 ||
                std::abs(GetBValue(a) - GetBValue(b)) > 24;
    }
  return differ;
}

class ShowcasePrint : public TShowcaseTest {};

TEST_F(ShowcasePrint, APrintedWindowShowsWhatTheScreenShows) {
  HWND dlg = ShowModelessEveryChild();
  ASSERT_NE(dlg, nullptr);
  // A scroll box of its own, without children, that the form's adapter skins.
  auto* box = PutOn<TScrollBox>(s.Main.get(), 600, 598, 90, 48);  // where nothing else lies
  box->HandleNeeded();
  SendMessageW(s.Main->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_ADDTOADAPTER), 0);
  skintest::TSkinHarness::Pump(300);
  // One window of each hook kind that paints, in the dialog or on the form, by the hook's
  // name; the first window without children of its own that has it is printed.
  const char* const kinds[] = {"TacBtnWnd",       "TacSplitBtnWnd",   "TacCheckBoxWnd", "TacStaticWnd",
                               "TacIconWnd",      "TacEditWnd",       "TacComboBoxWnd", "TacSpinWnd",
                               "TacTabControlWnd", "TacTreeViewWnd",  "TacTrackWnd",    "TacContainerWnd",
                               "TacToolBarWnd",   "TacSizerWnd",      "TacStaticTextWnd", "TacBitBtnWnd",
                               "TacSBWnd",        "TacPanelWnd",      "TacStatusBarWnd", "TacScrollBoxWnd",
                               "TacToolBarVCLWnd", "TacEdgeWnd",     "TacGroupBoxWnd"};
  std::vector<TPrinted> found;
  auto add = [&](HWND w, const std::string& hook) {
    if (!w || !IsWindowVisible(w) || GetWindow(w, GW_CHILD)) return;
    for (const TPrinted& f : found)
      if (f.What == hook) return;
    found.push_back({hook, w});
  };
  for (const TChildCheck& c : CheckChildren(dlg)) add(c.Wnd, c.Got);
  std::vector<gui::TWinControl*> controls{box};
  for (const TPlaced& p : s.Placed)
    if (auto* w = dynamic_cast<gui::TWinControl*>(p.Control); w && p.Where == "form") controls.push_back(w);
  for (gui::TWinControl* w : controls)
    if (TacMainWnd* hook = w->HandleAllocated() ? s.HookOf(w) : nullptr) add(w->Handle(), HookName(hook));

  for (HWND top : {dlg, s.Main->Handle()}) {
    skintest::RedrawWhole(top);
    skintest::TSkinHarness::Pump(150);
  }
  gui::TBitmap& dialogShot = s.Shot("print_dialog_screen", dlg);
  gui::TBitmap& formShot = s.Shot("print_form_screen", s.Main->Handle());
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    auto it = std::find_if(found.begin(), found.end(), [&](const TPrinted& f) { return f.What == kind; });
    ASSERT_NE(it, found.end()) << "no window of the kind";
    const bool inDialog = GetAncestor(it->Window, GA_ROOT) == dlg;
    EXPECT_EQ(PrintedDiffersFromScreen(inDialog ? dlg : s.Main->Handle(), inDialog ? dialogShot : formShot,
                                       it->Window, *s.H, kind),
              0);
  }
  // The scroll-bar control has no frame: the print of its client area is the whole bar.
  auto bar = std::find_if(found.begin(), found.end(), [](const TPrinted& f) { return f.What == "TacSBWnd"; });
  ASSERT_NE(bar, found.end());
  EXPECT_EQ(PrintedDiffersFromScreen(s.Main->Handle(), formShot, bar->Window, *s.H, "TacSBWnd_client", WM_PRINTCLIENT),
            0)
      << "the client print of the scroll-bar control";
  DestroyWindow(dlg);
}

// The engine's own pictures of a form (the veil, the flights, the border window's image
// while the form is dragged or rescaled) print each control with no flags: each control
// shows there as on the screen, at its place in the form's picture.
TEST_F(ShowcasePrint, TheFormsOwnPictureShowsEachControlAsTheScreenDoes) {
  HWND form = s.Main->Handle();
  skintest::RedrawWhole(form);
  skintest::TSkinHarness::Pump(150);
  gui::TBitmap& screen = s.Shot("form_screen", form);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  std::unique_ptr<gui::TBitmap> picture = p->FormImageWithClient();
  ASSERT_TRUE(picture);
  s.H->Save(*picture, "form_picture");
  // The client area's origin in the screen's shot and in the picture.
  RECT wr;
  GetWindowRect(form, &wr);
  POINT client{0, 0};
  ClientToScreen(form, &client);
  const POINT onScreen{client.x - wr.left, client.y - wr.top}, inPicture{p->ClientOffsetX(), p->ClientOffsetY()};
  // The caret blinks on the screen only: its place (in the client area) is not compared.
  RECT caret{};
  GUITHREADINFO gti{sizeof gti};
  if (GetGUIThreadInfo(GetCurrentThreadId(), &gti) && gti.hwndCaret) {
    caret = gti.rcCaret;
    MapWindowPoints(gti.hwndCaret, form, reinterpret_cast<POINT*>(&caret), 2);
    InflateRect(&caret, 1, 1);
  }
  int compared = 0;
  for (const TPlaced& placed : s.Placed) {
    auto* control = dynamic_cast<gui::TWinControl*>(placed.Control);
    if (!control || placed.Where != "form" || !control->HandleAllocated() || !s.HookOf(control)) continue;
    SCOPED_TRACE(HookName(s.HookOf(control)) + " of a " + control->ClassName());
    ++compared;
    RECT r;
    GetWindowRect(control->Handle(), &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);  // in the client area
    int differ = 0;
    HDC a = picture->Canvas().Handle(), b = screen.Canvas().Handle();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        if (PtInRect(&caret, POINT{x, y})) continue;
        const COLORREF printed = GetPixel(a, inPicture.x + x, inPicture.y + y);
        const COLORREF shown = GetPixel(b, onScreen.x + x, onScreen.y + y);
        differ += std::abs(GetRValue(printed) - GetRValue(shown)) > 24 ||
                  std::abs(GetGValue(printed) - GetGValue(shown)) > 24 ||
                  std::abs(GetBValue(printed) - GetBValue(shown)) > 24;
      }
    EXPECT_EQ(differ, 0) << "pixels of the control that the form's picture shows otherwise than the screen";
  }
  EXPECT_GT(compared, 10);
}

}  // namespace
}  // namespace showcase
