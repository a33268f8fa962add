// Start-up of the scroll-bar hooks: the system's scroll-bar functions looked up by name.
#include "skin/hooks/acSBUtils.h"

#include <commctrl.h>

#include <utility>

#include "skin/core/acProcAddress.h"
#include "skin/hooks/acPageControlWnd.h"

namespace skin {

namespace {
TScrollBarFunctions g_fn;
TFlatScrollBarLibrary g_flat;
// The flat scroll bars live in the common controls library, which loads only with the
// first flat bar asked for: a start whose windows have no common control (the login
// window) loads none. Once loaded it stays for the process, as the class layer's late
// import keeps it: flat bars the engine set up live in windows that may outlive it.
HMODULE g_comctl = nullptr;

template <class F>
void Bind(F& f, HMODULE m, const char* name) {
  f = ProcAddress<F>(m, name);
}

void BindFlatScrollBars() {
  if (g_comctl) return;
  g_comctl = LoadLibraryW(L"comctl32.dll");
  Bind(g_flat.Initialize, g_comctl, "InitializeFlatSB");
  Bind(g_flat.Uninitialize, g_comctl, "UninitializeFlatSB");
  Bind(g_flat.GetScrollProp, g_comctl, "FlatSB_GetScrollProp");
}

// The engine's own flat bars carry this mark, so that giving bars back never takes away
// those the program set up. A mark on the window goes with it: a handle used again by a
// later window carries none.
constexpr const wchar_t* kOwnFlatBarsProp = L"KorvanFlatBars";

bool HasFlatBars(HWND wnd) {
  int style = 0;
  return g_flat.GetScrollProp && g_flat.GetScrollProp(wnd, int(WSB_PROP_HSTYLE), &style);
}

BOOL WINAPI InitializeFlatScrollBars(HWND wnd) {
  BindFlatScrollBars();
  if (!g_flat.Initialize) return FALSE;
  const bool before = HasFlatBars(wnd);
  const BOOL done = g_flat.Initialize(wnd);
  if (done && !before) SetPropW(wnd, kOwnFlatBarsProp, HANDLE(1));
  return done;
}

// A window without the mark has no flat bars of the engine's (none before the library
// loaded).
HRESULT WINAPI UninitializeFlatScrollBars(HWND wnd) {
  if (!RemovePropW(wnd, kOwnFlatBarsProp) || !g_flat.Uninitialize) return S_FALSE;
  return g_flat.Uninitialize(wnd);
}
}  // namespace

const TScrollBarFunctions& ScrollBarFunctions() { return g_fn; }

TFlatScrollBarLibrary SetFlatScrollBarLibrary(const TFlatScrollBarLibrary& library) {
  BindFlatScrollBars();
  return std::exchange(g_flat, library);
}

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
