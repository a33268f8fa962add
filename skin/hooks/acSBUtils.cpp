// Start-up of the scroll-bar hooks: the system's scroll-bar functions looked up by name.
#include "skin/hooks/acSBUtils.h"

#include "skin/core/acProcAddress.h"
#include "skin/hooks/acPageControlWnd.h"

namespace skin {

namespace {
TScrollBarFunctions g_fn;
HMODULE g_comctl = nullptr;

template <class F>
void Bind(F& f, HMODULE m, const char* name) {
  f = ProcAddress<F>(m, name);
}

// The flat scroll bars live in the common controls library, which loads only with the
// first flat bar asked for: a start whose windows have no common control loads none.
// Once loaded it stays for the process, as the class layer's late import keeps it: its
// classes may have made windows that outlive the engine.
BOOL(WINAPI* g_initializeFlatSB)(HWND) = nullptr;
HRESULT(WINAPI* g_uninitializeFlatSB)(HWND) = nullptr;

void BindFlatScrollBars() {
  if (g_comctl) return;
  g_comctl = LoadLibraryW(L"comctl32.dll");
  Bind(g_initializeFlatSB, g_comctl, "InitializeFlatSB");
  Bind(g_uninitializeFlatSB, g_comctl, "UninitializeFlatSB");
}

BOOL WINAPI InitializeFlatScrollBars(HWND wnd) {
  BindFlatScrollBars();
  return g_initializeFlatSB ? g_initializeFlatSB(wnd) : FALSE;
}

// Before the library is loaded no window has flat bars to give back.
HRESULT WINAPI UninitializeFlatScrollBars(HWND wnd) {
  if (!g_comctl) return S_FALSE;
  return g_uninitializeFlatSB ? g_uninitializeFlatSB(wnd) : S_FALSE;
}
}  // namespace

const TScrollBarFunctions& ScrollBarFunctions() { return g_fn; }

void InitScrollBarHooksUnit() {
  Bind(g_fn.GetScrollBarInfo, GetModuleHandleW(L"user32.dll"), "GetScrollBarInfo");
  g_fn.InitializeFlatSB = &InitializeFlatScrollBars;
  g_fn.UninitializeFlatSB = &UninitializeFlatScrollBars;
}

void DoneScrollBarHooksUnit() {
  g_fn = TScrollBarFunctions{};
  // The page hooks' list has one owner, which frees it once and leaves it empty.
  FreePageHooks();
}

}  // namespace skin
