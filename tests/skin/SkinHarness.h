// The harness of the skinned-window tests: a skin manager on the project's test skin (the
// default manager while it lives), forms and controls built in code, scripted steps run one
// after another from a message loop, and the screenshots and painted bitmaps of each step
// written as PNG files into the build tree for a person to look at.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../gui/GuiTestSupport.h"
#include "SkinEngineEnvironment.h"
#include "gui/Forms.h"
#include "report/Render.h"

namespace skintest {

class TSkinHarness {
 public:
  // Who skins the forms: the tests themselves (the window-creation hook skins no form
  // unless a test asks for it), or the manager's own rules as in a program.
  enum class TAttach { ByTests, AsProgram };
  // skinsDir: the folder that holds the test skin (skinName); outDir: where the pictures go.
  TSkinHarness(const std::string& skinsDir, const std::string& outDir, const std::string& skinName = "Korvan Test",
               TAttach attach = TAttach::ByTests)
      : outDir_(outDir) {
    Manager = TestSkinManager("Z:" + skinsDir, skinName);
    if (attach == TAttach::ByTests) Manager->SetSkinningRules(skin::srStdDialogs | skin::srThirdParty);
  }
  ~TSkinHarness() {
    forms_.clear();
    Manager.reset();
  }

  // A form of our own, owned by the harness, shown without taking the focus.
  gui::TForm& NewForm(const std::string& caption, int width, int height) {
    forms_.push_back(std::make_unique<gui::TForm>(nullptr));
    gui::TForm& f = *forms_.back();
    f.SetCaption(caption);
    f.SetBounds(40 + 30 * int(forms_.size()), 40, width, height);
    f.HandleNeeded();
    return f;
  }

  // One scripted step; after it the loop handles what it caused for SettleMs.
  void Step(const std::string& name, std::function<void()> action, DWORD settleMs = 30) {
    steps_.push_back({name, std::move(action), settleMs});
  }
  // Runs the steps in order, each from the message loop; a failing expectation names its step.
  void Run() {
    for (const TStep& s : steps_) {
      SCOPED_TRACE("step: " + s.Name);
      s.Action();
      Pump(s.SettleMs);
    }
    steps_.clear();
  }
  static void Pump(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    MSG msg;
    do {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(1);
    } while (int(end - GetTickCount()) > 0);
  }

  // What the screen shows of a window, written as <name>.png; the bitmap stays with the
  // harness for pixel checks.
  gui::TBitmap& Shot(HWND window, const std::string& name) {
    shots_.push_back(std::make_unique<gui::TBitmap>());
    gui::TBitmap& b = *shots_.back();
    guitest::ShotOfWindow(window, b, false, &shotStacking_);
    // Wine keeps what a window paints in the program's own copy of the window and hands it
    // to the X server only while the thread waits, and the server takes it in its own time
    // (later still on a busy machine): until then the screen shows black where the window
    // is not mapped yet, or its look before the last paint, and two reads of that agree.
    // So the screen is read again until it shows what the window itself holds; a window
    // that never matches (another window over it, a layered window beside it) is taken
    // once two reads agree after the wait. The waits dispatch nothing, so no timer moves
    // the window on.
    // A window with a region (a form whose frame and title its border window draws) holds
    // only what its region shows: the screen must match it there, and the rest (the
    // border window's) is taken once two reads agree.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool regioned = GetWindowRgn(window, region) > NULLREGION;
    gui::TBitmap own;
    bool shown = false;
    for (int look = 0; look < 40 && !shown; ++look) {
      WindowPixels(window, own);
      shown = regioned ? SamePixelsIn(b, own, region) : SamePixels(b, own);
      if (shown) break;
      MsgWaitForMultipleObjectsEx(0, nullptr, 25, 0, 0);
      guitest::ShotOfWindow(window, b, false, &shotStacking_);
    }
    DeleteObject(region);
    if (regioned) shown = false;
    if (!shown) ReadUntilSteady(window, b);
    Save(b, name);
    return b;
  }
  // What the screen shows over Area (a window lifted with Window: its border window) while
  // Window is lifted as for its Shot, read until two reads agree, written as <name>.png.
  gui::TBitmap& ShotAround(HWND window, HWND area, const std::string& name) {
    shots_.push_back(std::make_unique<gui::TBitmap>());
    gui::TBitmap& b = *shots_.back();
    guitest::ShotOfWindow(window, b, false, &shotStacking_, area);
    ReadUntilSteady(window, b, area);
    Save(b, name);
    return b;
  }
  // The stacking the last Shot's picture was taken in (its window lifted over the others).
  const guitest::TStacking& ShotStacking() const { return shotStacking_; }
  // The window's pixels as the program holds them (frame and children included), not as
  // the screen shows them.
  static void WindowPixels(HWND window, gui::TBitmap& bmp) {
    RECT wr;
    GetWindowRect(window, &wr);
    bmp.SetSize(wr.right - wr.left, wr.bottom - wr.top);
    HDC dc = GetWindowDC(window);
    BitBlt(bmp.Canvas().Handle(), 0, 0, bmp.Width(), bmp.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
  }
  static bool SamePixels(gui::TBitmap& a, gui::TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      if (std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(a.Width()) * 4) != 0) return false;
    return true;
  }
  // The same pixels inside a region of the pictures (in their coordinates).
  static bool SamePixelsIn(gui::TBitmap& a, gui::TBitmap& b, HRGN region) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<std::byte> data(size);
    auto* rd = reinterpret_cast<RGNDATA*>(data.data());
    if (!size || !GetRegionData(region, size, rd)) return SamePixels(a, b);
    const RECT* rects = reinterpret_cast<const RECT*>(rd->Buffer);
    for (DWORD i = 0; i < rd->rdh.nCount; ++i) {
      const int left = std::max<int>(rects[i].left, 0), right = std::min<int>(rects[i].right, a.Width());
      const int top = std::max<int>(rects[i].top, 0), bottom = std::min<int>(rects[i].bottom, a.Height());
      for (int y = top; y < bottom && left < right; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a.ScanLine(y)) + left * 4,
                        static_cast<const uint8_t*>(b.ScanLine(y)) + left * 4, size_t(right - left) * 4) != 0)
          return false;
    }
    return true;
  }
  // A bitmap the engine painted, written as <name>.png.
  void Save(gui::TBitmap& bmp, const std::string& name) {
    report::SaveBitmapToPng(bmp, "Z:" + outDir_ + "/" + name + ".png");
  }

  std::unique_ptr<skin::TsSkinManager> Manager;

 private:
  // The screen read again (over Area, when given) until two reads agree.
  void ReadUntilSteady(HWND window, gui::TBitmap& b, HWND area = nullptr) {
    for (int look = 0; look < 20; ++look) {
      MsgWaitForMultipleObjectsEx(0, nullptr, 50, 0, 0);
      gui::TBitmap again;
      guitest::ShotOfWindow(window, again, false, nullptr, area);
      if (SamePixels(b, again)) break;
      guitest::ShotOfWindow(window, b, false, &shotStacking_, area);
    }
  }
  struct TStep {
    std::string Name;
    std::function<void()> Action;
    DWORD SettleMs;
  };
  std::string outDir_;
  std::vector<std::unique_ptr<gui::TForm>> forms_;
  std::vector<TStep> steps_;
  std::vector<std::unique_ptr<gui::TBitmap>> shots_;
  guitest::TStacking shotStacking_;
};

// The system drags whole windows while this lives (as Windows does by default; Wine drags
// an outline), so that a form dragged by its caption may turn translucent.
class TFullWindowDrag {
 public:
  TFullWindowDrag() {
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &was_, 0);
    SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
  }
  ~TFullWindowDrag() { SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, was_, nullptr, 0); }
  TFullWindowDrag(const TFullWindowDrag&) = delete;
  TFullWindowDrag& operator=(const TFullWindowDrag&) = delete;

 private:
  BOOL was_ = FALSE;
};

// Runs the system's move or size loop of the system command Command on Wnd (as a press on
// the caption or a border starts it); InLoop runs once inside the loop, which Escape then
// ends. False when no loop ran InLoop.
inline bool InMoveLoop(HWND wnd, WPARAM command, const std::function<void()>& inLoop) {
  static std::function<void()> step;
  static HWND target = nullptr;
  static bool ran = false;
  step = inLoop;
  target = wnd;
  ran = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (!step) return;
    std::function<void()> once = std::move(step);
    step = nullptr;
    ran = true;
    once();
    HWND capture = GetCapture();
    PostMessageW(capture ? capture : target, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  SendMessageW(wnd, WM_SYSCOMMAND, command, 0);
  KillTimer(nullptr, timer);
  step = nullptr;
  return ran;
}

}  // namespace skintest
