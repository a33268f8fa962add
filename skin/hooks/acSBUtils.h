// The scroll-bar hooks' start-up work: the system's scroll-bar information and flat
// scroll-bar functions, looked up by name.
#pragma once
#include <windows.h>

namespace skin {

struct TScrollBarFunctions {
  BOOL(WINAPI* GetScrollBarInfo)(HWND, LONG, PSCROLLBARINFO) = nullptr;
  BOOL(WINAPI* InitializeFlatSB)(HWND) = nullptr;
  HRESULT(WINAPI* UninitializeFlatSB)(HWND) = nullptr;
};
// Each entry nullptr when the system lacks it or outside the engine's run. The flat bars'
// pair loads the common controls library at the first flat bar made, and gives back only
// the flat bars the engine itself set up: a window whose flat bars the program (or another
// library) set up keeps them.
const TScrollBarFunctions& ScrollBarFunctions();

// The common controls' flat scroll-bar functions. A test stands in for them (the system's
// under Wine keeps no flat bars) and gets the ones in use back (the library's, loaded).
struct TFlatScrollBarLibrary {
  BOOL(WINAPI* Initialize)(HWND) = nullptr;
  HRESULT(WINAPI* Uninitialize)(HWND) = nullptr;
  // Answers whether a window has flat bars already (asked for its horizontal style).
  BOOL(WINAPI* GetScrollProp)(HWND, int, LPINT) = nullptr;
};
TFlatScrollBarLibrary SetFlatScrollBarLibrary(const TFlatScrollBarLibrary& library);

void InitScrollBarHooksUnit();
void DoneScrollBarHooksUnit();

}  // namespace skin
