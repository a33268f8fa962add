// The application (its hidden window, the message loop with the keys it takes before the
// controls, window hooks, the exception box) and the screen (monitors, cursors, density).
#include "gui/Forms.h"


#include "gui/Dialogs.h"
#include "gui/Threads.h"
#include "rtl/FormatNumber.h"
#include "rtl/Utf.h"

namespace gui {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

void InitApplication() {
  RegisterControlProperties();
  if (!Application) {
    Application = new TApplication(nullptr);
    Application->Initialize();
  }
  if (!Screen) Screen = new TScreen(nullptr);
}

void DoneApplication() {
  delete Application;
  Application = nullptr;
  delete Screen;
  Screen = nullptr;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
  MarkDestroying();
  DestroyComponents();
  if (handle_) DestroyWindow(handle_);
}

LRESULT CALLBACK TApplication::AppWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Threads post WM_NULL here when they hand work over: a message loop that is not ours
  // (a system dialog's) runs it too.
  if (m == WM_NULL) CheckSynchronize();
  if (Application && Application->handle_ == h && !Application->hooks_.empty()) {
    TMessage msg{m, w, l, 0};
    bool handled = false;
    try {
      handled = Application->CallHooks(msg);
    } catch (...) {
      Application->HandleException(std::current_exception());
    }
    if (handled) return msg.Result;
  }
  return DefWindowProcW(h, m, w, l);
}

bool TApplication::CallHooks(TMessage& msg) {
  // A hook may unhook itself or others while it runs: walk the ids as they were.
  std::vector<int> ids;
  for (const auto& e : hooks_) ids.push_back(e.first);
  for (int id : ids) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const auto& e) { return e.first == id; });
    if (it == hooks_.end()) continue;
    TWindowHook hook = it->second;  // a copy: the hook may remove its own entry
    if (hook(msg)) return true;
  }
  return false;
}

int TApplication::HookMainWindow(TWindowHook hook) {
  hooks_.emplace_back(++lastHookId_, std::move(hook));
  return lastHookId_;
}

void TApplication::UnhookMainWindow(int id) {
  std::erase_if(hooks_, [id](const auto& e) { return e.first == id; });
}

void TApplication::Initialize() {
  // Amounts show the user's own separators.
  wchar_t buf[8];
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buf, 8) > 1)
    rtl::DefaultNumberFormat().thousandSeparator = static_cast<char>(buf[0] < 128 ? buf[0] : ',');
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8) > 1)
    rtl::DefaultNumberFormat().decimalSeparator = static_cast<char>(buf[0] < 128 ? buf[0] : '.');
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = AppWndProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TApplication";
  RegisterClassExW(&wc);
  handle_ = CreateWindowExW(0, L"TApplication", rtl::W(title_).c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void TApplication::SetTitle(const std::string& t) {
  title_ = t;
  if (handle_) SetWindowTextW(handle_, rtl::W(t).c_str());
}

// Ctrl+F4, Ctrl+F6 and the child's system-menu keys go to the MDI client of the form the
// message is for.
bool TApplication::IsMDIMsg(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  auto* form = dynamic_cast<TCustomForm*>(TWinControl::FromHandle(GetAncestor(msg.hwnd, GA_ROOT)));
  return form && form->FormStyle == TFormStyle::fsMDIForm && form->ClientHandle &&
         TranslateMDISysAccel(form->ClientHandle, &msg);
}

bool TApplication::IsKeyMsg(MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_TAB && msg.wParam != VK_ESCAPE)) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  HWND h = msg.hwnd;
  // A multi-line edit that takes Tab keeps it; an open drop-down list closes itself on
  // Escape.
  LRESULT code = SendMessageW(h, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | (msg.wParam == VK_TAB ? DLGC_WANTTAB : 0))) return false;
  // The nearest form: an MDI child moves the focus among its own controls.
  TCustomForm* form = nullptr;
  for (HWND w = h; w && !form; w = GetParent(w)) form = dynamic_cast<TCustomForm*>(TWinControl::FromHandle(w));
  if (!form) return false;
  if (msg.wParam == VK_ESCAPE) return form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0) != 0;
  form->SelectNext(GetKeyState(VK_SHIFT) >= 0, h);
  return true;
}

// Alt+F4 closes the form that holds the focus, whichever control has it. The system does
// this in the default handling of the key, but some controls never let the key reach it
// there: a drop-down combo hands its keys to its list, a window of its own whose close
// closes nothing. The form gets the same close command its close button sends.
bool TApplication::IsCloseKey(const MSG& msg) {
  if (msg.message != WM_SYSKEYDOWN || msg.wParam != VK_F4 || !(HIWORD(msg.lParam) & KF_ALTDOWN)) return false;
  HWND top = GetAncestor(msg.hwnd, GA_ROOT);
  if (!top || !dynamic_cast<TCustomForm*>(TWinControl::FromHandle(top))) return false;
  if (!(GetClassLongPtrW(top, GCL_STYLE) & CS_NOCLOSE)) PostMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

// F10, or Alt pressed and released alone, opens the menu bar of the form holding the
// focus, whichever control has it. The system does this in the default handling of the
// keys, but a drop-down combo hands its keys to its list and never lets the release
// reach it (the next Down then changes the combo's choice instead of opening a menu).
// The form gets the same menu command the system sends; the release is not passed on.
bool TApplication::IsMenuKey(const MSG& msg) {
  const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
  if (!down && !up) return false;
  const WPARAM key = msg.wParam == VK_LMENU || msg.wParam == VK_RMENU ? VK_MENU : msg.wParam;
  if (down) {
    // Another key between the press and the release (Alt+F4, Shift+F10, Alt+letter) is a
    // key combination, not the menu key.
    const bool alone = (key == VK_F10 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) ||
                       (key == VK_MENU && GetKeyState(VK_CONTROL) >= 0);
    if (!alone) menuKeyDown_ = 0;
    else if (!(HIWORD(msg.lParam) & KF_REPEAT)) menuKeyDown_ = key;
    return false;
  }
  const bool released = key == menuKeyDown_ && menuKeyDown_ != 0;
  menuKeyDown_ = 0;
  if (!released) return false;
  HWND top = GetAncestor(msg.hwnd, GA_ROOT);
  if (!top || !GetMenu(top) || !dynamic_cast<TCustomForm*>(TWinControl::FromHandle(top))) return false;
  SendMessageW(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
  return true;
}

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  // The menu keys are watched first: every key press counts, whoever takes it.
  if (!IsMenuKey(msg) && !IsMDIMsg(msg) && !IsKeyMsg(msg) && !IsCloseKey(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void TApplication::HandleMessage() {
  if (CheckSynchronize() || terminated_) return;
  // Messages or work handed over by a thread, whichever comes first. The wait returns at
  // once while messages are queued, so the loop never asks an empty queue: every such
  // question costs calls into the system (under Wine several), a hundred times a second
  // with a 10 ms timer running.
  HANDLE sync = SyncEvent();
  MsgWaitForMultipleObjectsEx(1, &sync, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  MSG msg;
  ProcessMessage(msg);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg) || CheckSynchronize()) {
  }
}

void TApplication::ShowMainForm() {
  if (!mainForm_) return;
  mainForm_->Show();
  mainForm_->ActivateShown();
}

void TApplication::Run() {
  ShowMainForm();
  while (!terminated_) {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }
}

void TApplication::Minimize() {
  if (!handle_ || IsIconic(handle_)) return;
  // The forms the application window owns go with it and come back with it.
  ShowOwnedPopups(handle_, FALSE);
  ShowWindow(handle_, SW_SHOWMINNOACTIVE);
  if (OnMinimize) OnMinimize(this);
}

void TApplication::Restore() {
  if (!handle_ || !IsIconic(handle_)) return;
  // The application window itself stays out of sight as it was before.
  ShowWindow(handle_, SW_RESTORE);
  ShowWindow(handle_, SW_HIDE);
  ShowOwnedPopups(handle_, TRUE);
  if (mainForm_ && mainForm_->HandleAllocated() && IsWindowVisible(mainForm_->Handle()))
    SetForegroundWindow(mainForm_->Handle());
  if (OnRestore) OnRestore(this);
}

void TApplication::Terminate() {
  if (!terminated_) PostQuitMessage(0);
  terminated_ = true;
}

void TApplication::HandleException(const std::exception_ptr& e, bool background) {
  // Called from the boundaries of window procedures and timers: nothing may leave here,
  // not even an error of the box that reports the first one.
  const bool outer = background_;
  background_ = background;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{background_, outer};
  try {
    if (OnException) {
      OnException(this, e);
      return;
    }
    std::string text;
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      text = ex.what();
    } catch (...) {
      text = "Unknown error";
    }
    ShowException(text);
  } catch (...) {
  }
}

void TApplication::ShowException(const std::string& message) { ShowExceptionBox(message); }

// ---------------------------------------------------------------- TScreen

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

std::vector<TMonitor> TScreen::Monitors() const {
  std::vector<TMonitor> list;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR h, HDC, LPRECT, LPARAM l) -> BOOL {
        MONITORINFO mi{sizeof mi};
        if (GetMonitorInfoW(h, &mi)) {
          auto r = [](const RECT& x) { return Rect(x.left, x.top, x.right, x.bottom); };
          reinterpret_cast<std::vector<TMonitor>*>(l)->push_back(
              {h, r(mi.rcMonitor), r(mi.rcWork), (mi.dwFlags & MONITORINFOF_PRIMARY) != 0});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&list));
  return list;
}

HCURSOR TScreen::Cursors(TCursor c) {
  auto it = cursors_.find(c);
  if (it != cursors_.end()) return it->second;
  if (auto loader = loaders_.find(c); loader != loaders_.end()) return cursors_[c] = loader->second();
  LPCWSTR id = reinterpret_cast<LPCWSTR>(IDC_ARROW);
  switch (c) {
    case crHandPoint: id = reinterpret_cast<LPCWSTR>(IDC_HAND); break;
    case crHourGlass: id = reinterpret_cast<LPCWSTR>(IDC_WAIT); break;
    case crIBeam: id = reinterpret_cast<LPCWSTR>(IDC_IBEAM); break;
    case crNoDrop: id = reinterpret_cast<LPCWSTR>(IDC_NO); break;
    default: break;
  }
  HCURSOR h = LoadCursorW(nullptr, id);
  cursors_[c] = h;
  return h;
}

void TScreen::SetCursor(TCursor c) {
  if (c == cursor_) return;
  cursor_ = c;
  if (c != crDefault) {
    ::SetCursor(Cursors(c));
  } else {
    // Let the window under the mouse choose again.
    POINT p;
    GetCursorPos(&p);
    SetCursorPos(p.x, p.y);
  }
}

// The screen's density is the system's for the whole session (changing it takes a new
// logon): read once, since the engine asks for it while sizing every frame and scroll bar.
// A memory DC made for the screen has the screen's density and is made without the screen's
// own DC (whose making asks the display for its state, rounds of Wine server requests).
int TScreen::PixelsPerInch() {
  static const int ppi = [] {
    HDC dc = CreateCompatibleDC(nullptr);
    const int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    if (dc) DeleteDC(dc);
    return v > 0 ? v : 96;  // the system's own default when the display cannot be asked
  }();
  return ppi;
}


}  // namespace gui
