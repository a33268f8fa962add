// The reference for start-up: a bare Win32 window with one label and nothing else.
// With the argument "phases" it reports when its static constructors began, when its
// first line ran and when its window showed (milliseconds since the process was created),
// and the CPU time it spent until then, and ends. With "libraries" and
// library names it first loads each of them in turn and reports how long each took
// (what a library costs a start on its own, loaded by a program that does not need it),
// and when its window showed after them. With "libraries-shown" and library names it
// loads them once its window is shown: what each costs beyond the display driver and
// the theme, which a first window starts in any case (a library that starts them in its
// own start-up takes their time when loaded first). Either way the libraries load one
// after another in one process, so each figure leaves out what the ones before it in the
// list already loaded.
#include <windows.h>

#include <string>

#include "bench/win/BenchSupport.h"

namespace {

LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

// Each library of the space-separated list loaded, and its time reported as
// PREFIX + the library's name.
void LoadEach(const wchar_t* names, const char* prefix) {
  std::wstring list = names;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(L' ', at);
    if (end == std::wstring::npos) end = list.size();
    const std::wstring name = list.substr(at, end - at);
    at = end + 1;
    if (name.empty()) continue;
    const double t0 = bench::NowMs();
    const bool loaded = LoadLibraryW(name.c_str()) != nullptr;
    const double took = bench::NowMs() - t0;
    std::string key = prefix;
    for (wchar_t c : name) key += char(c < 128 ? c : '_');
    bench::Report(key.c_str(), loaded ? took : -1);
  }
}

}  // namespace

// Before every other static constructor of the program.
BENCH_MARK_STATIC_START

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR cmd, int) {
  const bool libraries = cmd && wcsncmp(cmd, L"libraries ", 10) == 0;
  const bool librariesShown = cmd && wcsncmp(cmd, L"libraries-shown ", 16) == 0;
  const bool phases = cmd && lstrcmpW(cmd, L"phases") == 0;
  // Printed at the end, as KORVAN's phases are.
  if (phases || libraries || librariesShown) bench::HoldReports();
  if (phases) {
    bench::Phase("startup_phase_bare_libraries", bench::MsSinceProcessStart());
    bench::Report("startup_phase_bare_static", bench::StaticStartMs());
  }
  if (libraries) LoadEach(cmd + 10, "startup_library_");
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"BenchBareWindow";
  RegisterClassExW(&wc);
  HWND w = CreateWindowExW(0, wc.lpszClassName, L"Bench bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, 420, 300, nullptr, nullptr, inst, nullptr);
  CreateWindowExW(0, L"STATIC", L"Bare window", WS_CHILD | WS_VISIBLE, 40, 40, 200, 20, w, nullptr, inst, nullptr);
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  if (phases) {
    bench::Phase("startup_phase_bare_shown", bench::MsSinceProcessStart());
    bench::Report("startup_cpu_bare_shown", bench::CpuMs());
  }
  // What the libraries cost the start as a whole, the work they take over from the
  // window's own start (the display driver, the theme) counted once.
  if (libraries) bench::Report("startup_phase_bare_shown_after_libraries", bench::MsSinceProcessStart());
  if (librariesShown) LoadEach(cmd + 16, "startup_library_shown_");
  if (phases || libraries || librariesShown) {
    bench::ReleaseReports();
    return 0;
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
