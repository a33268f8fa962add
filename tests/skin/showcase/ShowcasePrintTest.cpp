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

namespace showcase {
namespace {

using namespace skin;

struct TPrinted {
  std::string What;
  HWND Window;
};

// Pixels of a window's print that differ from its part of the screen shot of Top.
int PrintedDiffersFromScreen(HWND top, gui::TBitmap& screen, HWND w, skintest::TSkinHarness& h,
                             const std::string& name) {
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
  SendMessageW(w, WM_PRINT, WPARAM(printed.Canvas().Handle()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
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
  skintest::TSkinHarness::Pump(300);
  // The windows of each hook kind without children of their own: one of each.
  std::vector<TPrinted> windows;
  std::vector<std::string> seen;
  auto add = [&](HWND w, const std::string& hook) {
    if (!w || !IsWindowVisible(w) || GetWindow(w, GW_CHILD) || hook.empty()) return;
    if (std::find(seen.begin(), seen.end(), hook) != seen.end()) return;
    seen.push_back(hook);
    windows.push_back({hook, w});
  };
  for (const TChildCheck& c : CheckChildren(dlg)) add(c.Wnd, c.Got);
  for (const TPlaced& p : s.Placed)
    if (auto* w = dynamic_cast<gui::TWinControl*>(p.Control); w && p.Where == "form" && w->HandleAllocated())
      if (TacMainWnd* hook = s.HookOf(w)) add(w->Handle(), HookName(hook));
  add(s.Box->Handle(), s.HookOf(s.Box) ? HookName(s.HookOf(s.Box)) : "");
  ASSERT_GT(windows.size(), 10u);

  for (HWND top : {dlg, s.Main->Handle()}) {
    skintest::RedrawWhole(top);
    skintest::TSkinHarness::Pump(150);
  }
  gui::TBitmap& dialogShot = s.Shot("print_dialog_screen", dlg);
  gui::TBitmap& formShot = s.Shot("print_form_screen", s.Main->Handle());
  for (const TPrinted& p : windows) {
    SCOPED_TRACE(p.What);
    const bool inDialog = GetAncestor(p.Window, GA_ROOT) == dlg;
    EXPECT_EQ(PrintedDiffersFromScreen(inDialog ? dlg : s.Main->Handle(), inDialog ? dialogShot : formShot, p.Window,
                                       *s.H, p.What),
              0);
  }
  DestroyWindow(dlg);
}

}  // namespace
}  // namespace showcase
