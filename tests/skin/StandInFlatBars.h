// A stand-in for the common controls' flat scroll bars (the system's under Wine keeps none):
// it knows which windows have flat bars, as the library would, and takes the engine's place
// for them while it lives.
#pragma once
#include <windows.h>

#include <set>

#include "skin/hooks/acSBUtils.h"

namespace skintest {

class TStandInFlatBars {
 public:
  TStandInFlatBars() { real_ = skin::SetFlatScrollBarLibrary({&Initialize, &Uninitialize, &GetScrollProp}); }
  ~TStandInFlatBars() {
    skin::SetFlatScrollBarLibrary(real_);
    Windows().clear();
  }
  TStandInFlatBars(const TStandInFlatBars&) = delete;
  TStandInFlatBars& operator=(const TStandInFlatBars&) = delete;

  // What the engine's start-up found in the system's library.
  const skin::TFlatScrollBarLibrary& Real() const { return real_; }
  // The program (or another library) gives a window flat bars itself.
  static void SetUpByProgram(HWND wnd) { Initialize(wnd); }
  static bool Has(HWND wnd) { return Windows().count(wnd) != 0; }

 private:
  static std::set<HWND>& Windows() {
    static std::set<HWND> windows;
    return windows;
  }
  // As the library does, a window that has flat bars already is given them again.
  static BOOL WINAPI Initialize(HWND wnd) {
    Windows().insert(wnd);
    return TRUE;
  }
  static HRESULT WINAPI Uninitialize(HWND wnd) { return Windows().erase(wnd) ? S_OK : S_FALSE; }
  static BOOL WINAPI GetScrollProp(HWND wnd, int, LPINT value) {
    *value = 0;
    return Has(wnd);
  }
  skin::TFlatScrollBarLibrary real_;
};

}  // namespace skintest
