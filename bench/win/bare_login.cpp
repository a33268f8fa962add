// The login window's windows in plain Win32, for start-up: what the system charges for the
// windows KORVAN's login window is made of, with none of the program's own work. Like the
// class layer it makes a hidden application window with a caption (the owner of every
// form) and a window for timers; then the form, centred and owned by the application
// window, with two edits and two of the system's status bars (which need comctl32, loaded
// at the start; KORVAN's status bars are its own and load no library), its labels and
// buttons drawn in its paint in the login's fonts; then it shows the form with the focus
// in the first edit.
#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int kWidth = 420, kHeight = 518;  // the login window's size
HFONT g_font, g_title, g_heading;

LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      SetBkMode(dc, TRANSPARENT);
      struct Text {
        HFONT font;
        int x, y;
        const wchar_t* text;
      } texts[] = {{g_title, 40, 40, L"Sistem Informasi Manajemen Selvaran"},
                   {g_heading, 40, 80, L"AKSES MASUK"},
                   {g_font, 340, 80, L"8.20"},
                   {g_font, 40, 150, L"Username"},
                   {g_font, 40, 210, L"Password"},
                   {g_font, 225, 298, L"OK"},
                   {g_font, 310, 298, L"Close"}};
      for (const Text& t : texts) {
        SelectObject(dc, t.font);
        TextOutW(dc, t.x, t.y, t.text, lstrlenW(t.text));
      }
      EndPaint(h, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

HWND Child(const wchar_t* cls, DWORD style, DWORD ex, int x, int y, int cx, int cy, HWND parent) {
  HWND c = CreateWindowExW(ex, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(g_font), FALSE);
  return c;
}

HFONT Font(int height, int weight) {
  return CreateFontW(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Reference Sans Serif");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = inst;
  wc.lpszClassName = L"BenchBareApplication";
  RegisterClassExW(&wc);
  HWND app = CreateWindowExW(0, wc.lpszClassName, L"Bench", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU,
                             0, 0, 0, 0, nullptr, nullptr, inst, nullptr);
  wc.lpszClassName = L"BenchBareTimers";
  RegisterClassExW(&wc);
  CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, inst, nullptr);

  g_font = Font(-12, FW_NORMAL);
  g_title = Font(-16, FW_BOLD);
  g_heading = Font(-14, FW_BOLD);
  wc.lpfnWndProc = Proc;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"BenchBareLogin";
  RegisterClassExW(&wc);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
  HWND form = CreateWindowExW(WS_EX_CONTROLPARENT, wc.lpszClassName, L"Bench bare login",
                              WS_CLIPCHILDREN | WS_CAPTION | WS_BORDER | WS_SYSMENU, x, y, kWidth, kHeight, app,
                              nullptr, inst, nullptr);
  HWND edit = Child(L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 40, 170, 330, 24, form);
  Child(L"EDIT", ES_AUTOHSCROLL | ES_PASSWORD, WS_EX_CLIENTEDGE, 40, 230, 330, 24, form);
  HWND bar3 = Child(STATUSCLASSNAMEW, CCS_BOTTOM, 0, 0, 0, 0, 0, form);
  int parts3[] = {50};
  SendMessageW(bar3, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts3));
  HWND bar1 = Child(STATUSCLASSNAMEW, CCS_BOTTOM, 0, 0, 0, 0, 0, form);
  int parts1[] = {225, 275};
  SendMessageW(bar1, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts1));
  ShowWindow(form, SW_SHOW);
  SetFocus(edit);
  UpdateWindow(form);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
