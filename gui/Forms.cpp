#include "gui/Forms.h"

#include <commctrl.h>

#include <algorithm>

#include "gui/Dialogs.h"
#include "gui/Menus.h"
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

TBusyCursor::TBusyCursor() : saved_(Screen ? Screen->Cursor() : crDefault) {
  if (Screen) Screen->SetCursor(crHourGlass);
}

TBusyCursor::~TBusyCursor() {
  if (Screen) Screen->SetCursor(saved_);
}

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  visible_ = false;
  color_ = clBtnFace;
  parentFont_ = false;
  font_.SetName("Tahoma");
  font_.SetHeight(-11);
  if (Screen) Screen->forms_.push_back(this);
}

TCustomForm::~TCustomForm() {
  MarkDestroying();
  if (Screen) {
    auto& v = Screen->forms_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (Screen->activeForm_ == this) Screen->activeForm_ = nullptr;
  }
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
  DestroyComponents();
  DestroyHandle();
}

void TCustomForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.Style = WS_CLIPCHILDREN;
  p.ExStyle = WS_EX_CONTROLPARENT;
  switch (BorderStyle) {
    case TFormBorderStyle::bsNone: p.Style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle: p.Style |= WS_CAPTION | WS_BORDER; break;
    case TFormBorderStyle::bsSizeable: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case TFormBorderStyle::bsDialog:
      p.Style |= WS_POPUP | WS_CAPTION;
      p.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
    case TFormBorderStyle::bsToolWindow:
      p.Style |= WS_CAPTION;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      p.Style |= WS_CAPTION | WS_THICKFRAME;
      p.ExStyle |= WS_EX_TOOLWINDOW;
      break;
  }
  if (BorderStyle != TFormBorderStyle::bsNone && (BorderIcons & biSystemMenu)) {
    p.Style |= WS_SYSMENU;
    if (BorderStyle == TFormBorderStyle::bsSingle || BorderStyle == TFormBorderStyle::bsSizeable) {
      if (BorderIcons & biMinimize) p.Style |= WS_MINIMIZEBOX;
      if (BorderIcons & biMaximize) p.Style |= WS_MAXIMIZEBOX;
    }
  }
  if (FormStyle == TFormStyle::fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
  p.WndParent = Application ? Application->Handle() : nullptr;
  if (FormStyle == TFormStyle::fsMDIChild) {
    // A window inside the MDI client; the client gives it the next free place when the
    // form asks for no place of its own.
    p.Style = (p.Style & ~DWORD(WS_POPUP)) | WS_CHILD | WS_CLIPSIBLINGS;
    p.ExStyle = (p.ExStyle & ~DWORD(WS_EX_DLGMODALFRAME)) | WS_EX_MDICHILD;
    if (Position == TPosition::poDefault) p.X = p.Y = CW_USEDEFAULT;
    TCustomForm* frame = MDIFrame();
    p.WndParent = frame ? frame->ClientHandle : nullptr;
  }
  if (clientWidth_ >= 0) {
    RECT r{0, 0, clientWidth_, clientHeight_};
    AdjustWindowRectEx(&r, p.Style, menu_ != nullptr && FormStyle != TFormStyle::fsMDIChild, p.ExStyle);
    p.Width = r.right - r.left;
    p.Height = r.bottom - r.top;
    width_ = p.Width;
    height_ = p.Height;
  }
}

void TCustomForm::SetAlphaBlend(bool on) {
  if (on == alphaBlend_) return;
  alphaBlend_ = on;
  ApplyAlphaBlend();
}

void TCustomForm::SetAlphaBlendValue(uint8_t alpha) {
  if (alpha == alphaBlendValue_) return;
  alphaBlendValue_ = alpha;
  ApplyAlphaBlend();
}

void TCustomForm::ApplyAlphaBlend() {
  if (!HandleAllocated()) return;
  const LONG_PTR ex = GetWindowLongPtrW(handle_, GWL_EXSTYLE);
  if (alphaBlend_) {
    SetWindowLongPtrW(handle_, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(handle_, 0, alphaBlendValue_, LWA_ALPHA);
  } else if (ex & WS_EX_LAYERED) {
    SetWindowLongPtrW(handle_, GWL_EXSTYLE, ex & ~LONG_PTR(WS_EX_LAYERED));
    RedrawWindow(handle_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void TCustomForm::WMGetMinMaxInfo(TMessage& msg) {
  Inherited(msg);
  auto* info = reinterpret_cast<MINMAXINFO*>(msg.LParam);
  if (!info) return;
  const TSizeConstraints& c = Constraints;
  if (c.MinWidth() > 0) info->ptMinTrackSize.x = c.MinWidth();
  if (c.MinHeight() > 0) info->ptMinTrackSize.y = c.MinHeight();
  if (c.MaxWidth() > 0) info->ptMaxTrackSize.x = info->ptMaxSize.x = c.MaxWidth();
  if (c.MaxHeight() > 0) info->ptMaxTrackSize.y = info->ptMaxSize.y = c.MaxHeight();
}

void TCustomForm::CreateHandleDone() {
  ApplyAlphaBlend();
  UpdateScrollBars();
  // An MDI child has no menu bar of its own: its menu joins its MDI form's bar; so does an
  // AutoMerge menu, into the main form's.
  if (menu_ && FormStyle != TFormStyle::fsMDIChild && !MenuAutoMerged()) {
    ::SetMenu(handle_, menu_->Handle());
    menu_->WindowHandle = handle_;
  }
  if (FormStyle == TFormStyle::fsMDIForm && !ClientHandle) {
    // Children take the ids from kFirstMDIChild on; the window list goes below WindowMenu.
    constexpr UINT kFirstMDIChild = 0xFF00;
    CLIENTCREATESTRUCT ccs{WindowMenu ? WindowMenu->Handle() : nullptr, kFirstMDIChild};
    RECT r;
    GetClientRect(handle_, &r);
    ClientHandle = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL |
                                       MDIS_ALLCHILDSTYLES,
                                   0, 0, r.right, r.bottom, handle_, nullptr, GetModuleHandleW(nullptr), &ccs);
    if (!ClientHandle) throw rtl::Exception("Error creating the MDI client window");
  }
  // The frame the system actually drew decides the outer size for a given client size.
  if (clientWidth_ >= 0) {
    RECT wr, cr;
    GetWindowRect(handle_, &wr);
    GetClientRect(handle_, &cr);
    int w = clientWidth_ + (wr.right - wr.left) - cr.right;
    int h = clientHeight_ + (wr.bottom - wr.top) - cr.bottom;
    if (w != wr.right - wr.left || h != wr.bottom - wr.top) {
      width_ = w;
      height_ = h;
      SetWindowPos(handle_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void TCustomForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  if (handle_) {
    RECT wr, cr;
    GetWindowRect(handle_, &wr);
    GetClientRect(handle_, &cr);
    SetBounds(left_, top_, width + (wr.right - wr.left) - cr.right, height + (wr.bottom - wr.top) - cr.bottom);
  } else {
    TCreateParams p;
    CreateParams(p);
  }
}

void TCustomForm::NoteScaledClientSize() {
  scaleWidth_.Took(ClientWidth());
  scaleHeight_.Took(ClientHeight());
}

void TCustomForm::ChangeScale(int m, int d) {
  if (m == d || d == 0 || m == 0) return;
  const int cw = scaleWidth_.Scale(ClientWidth(), m, d), ch = scaleHeight_.Scale(ClientHeight(), m, d);
  DisableAlign();
  ScaleConstraints(m, d);
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children) c->ChangeScale(m, d);
  font_.SetHeight(fontScale_.Scale(font_.Height(), m, d));
  pixelsPerInch_ = MulDiv(pixelsPerInch_, m, d);
  SetClientSize(cw, ch);
  NoteScaledClientSize();
  EnableAlign();
}

// The system moved the form to a monitor of another density: a scaled form takes the new
// density's sizes, and the rectangle the system suggests places it where the user sees it
// cross over.
void TCustomForm::WMDpiChanged(TMessage& msg) {
  const int ppi = HIWORD(msg.WParam);
  if (Scaled && ppi > 0 && ppi != pixelsPerInch_) ChangeScale(ppi, pixelsPerInch_);
  if (const auto* r = reinterpret_cast<const RECT*>(msg.LParam))
    SetBounds(r->left, r->top, Scaled ? r->right - r->left : width_, Scaled ? r->bottom - r->top : height_);
  msg.Result = 0;
}

TRect TCustomForm::ClientRect() const {
  if (handle_) return TWinControl::ClientRect();
  if (clientWidth_ >= 0) return Rect(0, 0, clientWidth_, clientHeight_);
  return TWinControl::ClientRect();
}

void TCustomForm::SetMenu(TMainMenu* menu) {
  if (FormStyle == TFormStyle::fsMDIChild) {
    const bool active = handle_ && MDIFrame() && MDIFrame()->ActiveMDIChild() == this;
    if (active) MergeMenu(false);
    menu_ = menu;
    if (active) MergeMenu(true);
    return;
  }
  const bool active = handle_ && GetActiveWindow() == handle_;
  if (active && MenuAutoMerged()) MergeMenu(false);
  menu_ = menu;
  if (MenuAutoMerged()) {
    if (handle_) ::SetMenu(handle_, nullptr);
    if (active) MergeMenu(true);
    return;
  }
  if (menu) menu->WindowHandle = handle_;
  if (handle_) ::SetMenu(handle_, menu ? menu->Handle() : nullptr);
  MDIMenuChanged();
}

bool TCustomForm::MenuAutoMerged() const {
  return menu_ && menu_->AutoMerge && FormStyle != TFormStyle::fsMDIChild && Application &&
         Application->MainForm() && Application->MainForm() != this;
}

void TCustomForm::Notification(TComponent* component, rtl::TOperation op) {
  TWinControl::Notification(component, op);
  if (op != rtl::TOperation::opRemove) return;
  if (component == menu_) menu_ = nullptr;
  if (component == WindowMenu) WindowMenu = nullptr;
}

void TCustomForm::MergeMenu(bool merge) {
  TCustomForm* frame = MenuAutoMerged() ? Application->MainForm() : MDIFrame();
  TMainMenu* bar = frame ? frame->Menu() : nullptr;
  if (!bar || !menu_) return;
  if (merge) bar->Merge(menu_);
  else bar->Unmerge(menu_);
}

void TCustomForm::WMMDIActivate(TMessage& msg) {
  Inherited(msg);
  if (FormStyle != TFormStyle::fsMDIChild || !handle_) return;
  // The child going inactive takes its items out; the one coming in puts its own in.
  if (reinterpret_cast<HWND>(msg.LParam) == handle_) MergeMenu(true);
  else if (reinterpret_cast<HWND>(msg.WParam) == handle_) MergeMenu(false);
}

// ---------------------------------------------------------------- MDI

TCustomForm* TCustomForm::MDIFrame() {
  if (Application && Application->MainForm() && Application->MainForm()->FormStyle == TFormStyle::fsMDIForm)
    return Application->MainForm();
  if (Screen)
    for (TCustomForm* f : Screen->forms_)
      if (f->FormStyle == TFormStyle::fsMDIForm) return f;
  return nullptr;
}

HWND TCustomForm::CreateWindowHandle(const TCreateParams& p, HMENU id) {
  if (FormStyle != TFormStyle::fsMDIChild) return TWinControl::CreateWindowHandle(p, id);
  TCustomForm* frame = MDIFrame();
  if (frame) frame->HandleNeeded();
  if (!frame || !frame->ClientHandle)
    throw rtl::EInvalidOperation("Cannot create form. No MDI forms are currently active");
  MDICREATESTRUCTW mcs{p.WinClassName.c_str(), p.Caption.c_str(), GetModuleHandleW(nullptr), p.X, p.Y, p.Width,
                       p.Height, p.Style, 0};
  HWND h = reinterpret_cast<HWND>(SendMessageW(frame->ClientHandle, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  mdiChildWindow_ = h != nullptr;
  return h;
}

// The client lets the next child become active and takes the child out of its window list.
void TCustomForm::DestroyWindowHandle(HWND h) {
  if (FormStyle == TFormStyle::fsMDIChild || MenuAutoMerged()) MergeMenu(false);
  HWND client = GetParent(h);
  if (mdiChildWindow_ && client && IsWindow(client)) SendMessageW(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
  else DestroyWindow(h);
  mdiChildWindow_ = false;
  if (IsWindow(h)) DestroyWindow(h);
  if (FormStyle == TFormStyle::fsMDIForm) ClientHandle = nullptr;
}

void TCustomForm::DefaultHandler(TMessage& msg) {
  if (!handle_ || IsPrivateMessage(msg.Msg)) return;
  if (ClientHandle && FormStyle == TFormStyle::fsMDIForm)
    msg.Result = DefFrameProcW(handle_, ClientHandle, msg.Msg, msg.WParam, msg.LParam);
  else if (mdiChildWindow_)
    msg.Result = DefMDIChildProcW(handle_, msg.Msg, msg.WParam, msg.LParam);
  else
    TWinControl::DefaultHandler(msg);
}

int TCustomForm::MDIChildCount() const {
  int n = 0;
  if (ClientHandle)
    for (HWND c = GetWindow(ClientHandle, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (auto* f = dynamic_cast<TCustomForm*>(FromHandle(c)); f && f->mdiChildWindow_) ++n;
  return n;
}

TCustomForm* TCustomForm::MDIChildren(int i) const {
  if (ClientHandle && i >= 0)
    for (HWND c = GetWindow(ClientHandle, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (auto* f = dynamic_cast<TCustomForm*>(FromHandle(c)); f && f->mdiChildWindow_ && i-- == 0) return f;
  return nullptr;
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  if (!ClientHandle) return nullptr;
  return dynamic_cast<TCustomForm*>(FromHandle(reinterpret_cast<HWND>(SendMessageW(ClientHandle, WM_MDIGETACTIVE, 0, 0))));
}

void TCustomForm::Cascade() {
  if (ClientHandle) SendMessageW(ClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
  if (ClientHandle)
    SendMessageW(ClientHandle, WM_MDITILE, TileMode == TTileMode::tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL,
                 0);
}

void TCustomForm::ArrangeIcons() {
  if (ClientHandle) SendMessageW(ClientHandle, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
  if (ClientHandle) SendMessageW(ClientHandle, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
  if (ClientHandle) SendMessageW(ClientHandle, WM_MDINEXT, 0, 1);
}

void TCustomForm::MDIMenuChanged() {
  // A bar rebuilt while the client is being handed the menu (the handing-over makes menus
  // repaint, and their painters may rebuild) is handed over by the outer call.
  if (!ClientHandle || !handle_ || FormStyle != TFormStyle::fsMDIForm || mdiMenuChanging_) return;
  mdiMenuChanging_ = true;
  HMENU frame = menu_ ? menu_->Handle() : nullptr;
  HMENU window = WindowMenu ? WindowMenu->Handle() : nullptr;
  BOOL maximized = FALSE;
  SendMessageW(ClientHandle, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
  // The client takes a new window menu (and lists the children in it) on its own, but
  // puts a maximized child's buttons only into a frame menu that is new to it: a rebuilt
  // bar keeps its handle and lost them, so the client is handed a stand-in for a moment.
  if (maximized && frame && GetMenu(handle_) == frame) {
    HMENU standIn = CreateMenu();
    SendMessageW(ClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(standIn), reinterpret_cast<LPARAM>(window));
    SendMessageW(ClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(frame), reinterpret_cast<LPARAM>(window));
    // The frame never keeps the stand-in: it goes only once the bar is back.
    if (GetMenu(handle_) != standIn) DestroyMenu(standIn);
  } else {
    SendMessageW(ClientHandle, WM_MDISETMENU, reinterpret_cast<WPARAM>(GetMenu(handle_) == frame ? nullptr : frame),
                 reinterpret_cast<LPARAM>(window));
  }
  SendMessageW(ClientHandle, WM_MDIREFRESHMENU, 0, 0);
  DrawMenuBar(handle_);
  mdiMenuChanging_ = false;
}

void TCustomForm::SetWindowState(TWindowState state) {
  WindowState = state;
  if (!handle_ || !IsWindowVisible(handle_)) return;
  if (mdiChildWindow_) {
    HWND client = GetParent(handle_);
    if (state == TWindowState::wsMaximized) SendMessageW(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(handle_), 0);
    else if (state == TWindowState::wsNormal) SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(handle_), 0);
    else ShowWindow(handle_, SW_MINIMIZE);
    return;
  }
  ShowWindow(handle_, state == TWindowState::wsMaximized   ? SW_MAXIMIZE
                      : state == TWindowState::wsMinimized ? SW_MINIMIZE
                                                           : SW_RESTORE);
}

// WindowState follows what the user did to the window; the MDI client keeps the part the
// aligned controls leave free.
void TCustomForm::WMSize(TMessage& msg) {
  Inherited(msg);
  // A hidden window's sizes (its bounds set before it shows) are no user's doing: a
  // form meant to show maximised stays so.
  if (IsWindowVisible(handle_)) {
    if (msg.WParam == SIZE_MAXIMIZED) WindowState = TWindowState::wsMaximized;
    else if (msg.WParam == SIZE_MINIMIZED) WindowState = TWindowState::wsMinimized;
    else if (msg.WParam == SIZE_RESTORED) WindowState = TWindowState::wsNormal;
  }
  if (ClientHandle && FormStyle == TFormStyle::fsMDIForm && msg.WParam != SIZE_MINIMIZED) PlaceMDIClient();
}

void TCustomForm::PlaceMDIClient() {
  RECT cr;
  GetClientRect(handle_, &cr);
  TRect r = Rect(cr.left, cr.top, cr.right, cr.bottom);
  for (TControl* c : controls_) {
    if (!c->Visible()) continue;
    switch (c->Align()) {
      case TAlign::alTop: r.Top = std::max(r.Top, c->Top() + c->Height()); break;
      case TAlign::alBottom: r.Bottom = std::min(r.Bottom, c->Top()); break;
      case TAlign::alLeft: r.Left = std::max(r.Left, c->Left() + c->Width()); break;
      case TAlign::alRight: r.Right = std::min(r.Right, c->Left()); break;
      default: break;
    }
  }
  SetWindowPos(ClientHandle, HWND_BOTTOM, r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()),
               SWP_NOACTIVATE);
}

void TCustomForm::Release() {
  if (handle_) PostMessageW(handle_, CM_RELEASE, 0, 0);
}

void TCustomForm::CMRelease(TMessage&) { delete this; }

void TCustomForm::SetTextBuf(const std::string& s) {
  text_ = s;
  if (handle_) SetWindowTextW(handle_, rtl::W(s).c_str());
  Perform(CM_TEXTCHANGED);
}

void TCustomForm::SetActiveControl(TWinControl* c) { activeControl_ = c; }

void TCustomForm::SelectNext(bool forward, HWND from) {
  HWND focus = from ? from : GetFocus();
  HWND next = GetNextDlgTabItem(Handle(), focus && IsChild(handle_, focus) ? focus : nullptr, !forward);
  if (next) {
    ::SetFocus(next);
    if (auto* c = FromHandle(next)) activeControl_ = c;
    // Moving into an edit selects its text, as dialog navigation does.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
      SendMessageW(next, EM_SETSEL, 0, -1);
  }
}

void TCustomForm::PlaceOnScreen() {
  if (Position == TPosition::poScreenCenter || Position == TPosition::poDesktopCenter ||
      Position == TPosition::poMainFormCenter || Position == TPosition::poOwnerFormCenter) {
    RECT wr;
    GetWindowRect(Handle(), &wr);
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    left_ = std::max(0, x);
    top_ = std::max(0, y);
    SetWindowPos(handle_, nullptr, left_, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TCustomForm::VisibleChanged() {
  if (!handle_ && !visible_) return;
  if (visible_) HandleNeeded();
  if (visible_ == showing_) return;
  showing_ = visible_;
  // Showing() answers the new state while the message is under way: a hook on the form
  // sees it before the window comes or goes, and again after the form's own handling.
  // The controls inside hear first of their own changes while the form was off screen.
  const bool outer = showingChanging_;
  showingChanging_ = true;
  try {
    if (visible_) UpdateChildrenShowing();
    Perform(CM_SHOWINGCHANGED);
  } catch (...) {
    showingChanging_ = outer;
    throw;
  }
  showingChanging_ = outer;
}

// A window that is gone shows nothing: the next Show puts the new one on screen.
void TCustomForm::DestroyWnd() {
  showing_ = false;
  formState_ &= ~fsVisible;
  TWinControl::DestroyWnd();
}

void TCustomForm::CMShowingChanged(TMessage&) {
  if (!handle_) return;
  const unsigned outer = formState_ & fsShowing;
  formState_ |= fsShowing;
  try {
    DoShowing();
  } catch (...) {
    formState_ = (formState_ & ~fsShowing) | outer;
    throw;
  }
  formState_ = (formState_ & ~fsShowing) | outer;
}

void TCustomForm::RunShowingEvent(const TNotifyEvent& event) {
  if (!event) return;
  // The form is half way on or off the screen, with the hooks of the message around
  // this call: an error of the handler is reported and the showing goes on.
  try {
    event(this);
  } catch (...) {
    if (Application) Application->HandleException(std::current_exception());
  }
}

void TCustomForm::DoShowing() {
  if (showing_) {
    if (mdiChildWindow_) {
      // A child is made active by its client, not by the system.
      ShowWindow(handle_, WindowState == TWindowState::wsMaximized   ? SW_SHOWMAXIMIZED
                          : WindowState == TWindowState::wsMinimized ? SW_SHOWMINNOACTIVE
                                                                     : SW_SHOW);
      SendMessageW(GetParent(handle_), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(handle_), 0);
    } else {
      PlaceOnScreen();
      ShowWindow(handle_, WindowState == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
      SetForegroundWindow(handle_);
      SetActiveWindow(handle_);
    }
    formState_ |= fsVisible;
    RunShowingEvent(OnShow);
    if (!handle_) return;
    // Focus the first control that takes it, or the remembered one.
    if (activeControl_ && activeControl_->HandleAllocated() && activeControl_->CanFocus())
      ::SetFocus(activeControl_->Handle());
    else if (HWND first = GetNextDlgTabItem(handle_, nullptr, FALSE))
      ::SetFocus(first);
    else
      ::SetFocus(handle_);
  } else {
    formState_ &= ~fsVisible;
    RunShowingEvent(OnHide);
    if (handle_) ShowWindow(handle_, SW_HIDE);
  }
}

bool TCustomForm::Showing() const {
  if (showingChanging_) return showing_ && handle_;
  return visible_ && handle_ && IsWindowVisible(handle_);
}

bool TCustomForm::Active() const { return handle_ && GetActiveWindow() == handle_; }

void TCustomForm::Show() {
  SetVisible(true);
  BringWindowToTop(Handle());
}

void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TCustomForm::ActivateShown() {
  // Showing a form is not inside any handler of its own: an error of its activation
  // goes to the exception box and the form stays up.
  try {
    Activate();
  } catch (...) {
    if (Application) Application->HandleException(std::current_exception());
  }
}

namespace {
struct DisabledWindows {
  HWND keep;
  std::vector<HWND> list;
};
BOOL CALLBACK DisableOne(HWND h, LPARAM l) {
  auto* d = reinterpret_cast<DisabledWindows*>(l);
  if (h != d->keep && IsWindowVisible(h) && IsWindowEnabled(h)) {
    d->list.push_back(h);
    EnableWindow(h, FALSE);
  }
  return TRUE;
}
}  // namespace

int TCustomForm::ShowModal() {
  if (visible_ || (formState_ & fsModal))
    throw rtl::EInvalidOperation("Cannot make a visible window modal");
  if (GetCapture()) ReleaseCapture();
  HWND previous = GetActiveWindow();
  HandleNeeded();
  DisabledWindows disabled{handle_, {}};
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled));
  formState_ |= fsModal;
  ModalResult = mrNone;
  int result = mrCancel;
  try {
    Show();
    ActivateShown();
    for (;;) {
      if (Application->Terminated()) {
        ModalResult = mrCancel;
        break;
      }
      if (ModalResult != mrNone) {
        // Closing asks CloseQuery and OnClose; a refusal keeps the form up. So does an
        // error of either handler: it is reported like any handler's and the form stays.
        TCloseAction action = TCloseAction::caHide;
        bool closes = false;
        try {
          if (CloseQuery()) {
            DoClose(action);
            closes = action != TCloseAction::caNone;
          }
        } catch (...) {
          Application->HandleException(std::current_exception());
        }
        if (closes) break;
        ModalResult = mrNone;
        continue;
      }
      Application->HandleMessage();
    }
    result = ModalResult;
  } catch (...) {
    formState_ &= ~fsModal;
    for (HWND h : disabled.list) EnableWindow(h, TRUE);
    SetVisible(false);
    throw;
  }
  for (HWND h : disabled.list) EnableWindow(h, TRUE);
  SetVisible(false);
  formState_ &= ~fsModal;
  if (previous && IsWindow(previous)) SetActiveWindow(previous);
  return result;
}

bool TCustomForm::CloseQuery() {
  bool can = true;
  if (OnCloseQuery) OnCloseQuery(this, can);
  return can;
}

void TCustomForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
  if (formState_ & fsModal) {
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // An MDI child that is closed goes away, as in every MDI program.
  TCloseAction action = FormStyle == TFormStyle::fsMDIChild ? TCloseAction::caFree : TCloseAction::caHide;
  DoClose(action);
  if (action == TCloseAction::caNone) return;
  if (FormStyle == TFormStyle::fsMDIChild && action == TCloseAction::caFree) {
    Release();
    return;
  }
  if (action == TCloseAction::caMinimize) {
    SetWindowState(TWindowState::wsMinimized);
    return;
  }
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  SetVisible(false);
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::CMBiDiModeChanged(TMessage& msg) {
  Inherited(msg);
  if (!menu_) return;
  menu_->AdjustBiDiBehavior();
  // Whoever paints the menu line lays it out again.
  Perform(CM_MENUCHANGED);
}

// Menu commands go to the menu; other commands are a child's notification.
void TCustomForm::WMCommand(TMessage& msg) {
  if (msg.LParam == 0 && menu_ && HIWORD(msg.WParam) == 0 && menu_->DispatchCommand(LOWORD(msg.WParam))) return;
  // The buttons of a maximized MDI child in the menu line are the child's system commands
  // (not every default frame procedure hands them on).
  if (msg.LParam == 0 && ClientHandle && FormStyle == TFormStyle::fsMDIForm && LOWORD(msg.WParam) >= 0xF000 &&
      LOWORD(msg.WParam) < 0xFF00) {
    BOOL maximized = FALSE;
    HWND child = reinterpret_cast<HWND>(SendMessageW(ClientHandle, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    if (child && maximized) {
      msg.Result = SendMessageW(child, WM_SYSCOMMAND, LOWORD(msg.WParam), 0);
      return;
    }
  }
  Inherited(msg);
}

void TCustomForm::WMInitMenuPopup(TMessage& msg) {
  if (menu_ && menu_->DispatchPopup(reinterpret_cast<HMENU>(msg.WParam))) return;
  Inherited(msg);
}

// The owner-drawn items of the form's main menu are measured and painted by the menu.
void TCustomForm::WMMenuItemPaint(TMessage& msg) {
  if (menu_ && msg.WParam == 0) {
    const bool done = msg.Msg == WM_MEASUREITEM
                          ? menu_->DispatchMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(msg.LParam))
                          : menu_->DispatchDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(msg.LParam));
    if (done) {
      msg.Result = TRUE;
      return;
    }
  }
  Inherited(msg);
}

// The active control gets the focus back when the form is activated, and is remembered
// when the form is left.
void TCustomForm::WMActivate(TMessage& msg) {
  if (MenuAutoMerged()) MergeMenu(LOWORD(msg.WParam) != WA_INACTIVE);
  if (LOWORD(msg.WParam) != WA_INACTIVE) {
    if (Screen) Screen->activeForm_ = this;
    if (activeControl_ && activeControl_->HandleAllocated() && IsWindowEnabled(activeControl_->Handle())) {
      ::SetFocus(activeControl_->Handle());
      msg.Result = 0;
      return;
    }
  } else if (HWND f = GetFocus(); f && IsChild(handle_, f)) {
    if (auto* c = FromHandle(f)) activeControl_ = c;
  }
  Inherited(msg);
}

void TCustomForm::WMWindowPosChanged(TMessage& msg) {
  auto* wp = reinterpret_cast<WINDOWPOS*>(msg.LParam);
  if (!(wp->flags & SWP_NOMOVE)) {
    left_ = wp->x;
    top_ = wp->y;
  }
  if (!(wp->flags & SWP_NOSIZE)) {
    width_ = wp->cx;
    height_ = wp->cy;
  }
  Inherited(msg);
  // A child moved in or out of sight: the client's scroll bars follow at once. The client
  // works them out again only when a child changes size, and some systems only while the
  // client still carries a bar's style, which the last hidden bar took away.
  // A maximized child covers the client, which then shows no bars at all.
  HWND client = mdiChildWindow_ ? GetParent(handle_) : nullptr;
  if (client && (!(wp->flags & SWP_NOMOVE) || !(wp->flags & SWP_NOSIZE))) {
    using TCalcChildScroll = void(WINAPI*)(HWND, INT);
    static const auto calc = reinterpret_cast<TCalcChildScroll>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "CalcChildScroll")));
    if (calc) {
      const LONG_PTR style = GetWindowLongPtrW(client, GWL_STYLE);
      SetWindowLongPtrW(client, GWL_STYLE, style | WS_HSCROLL | WS_VSCROLL);
      calc(client, SB_BOTH);
      SetWindowPos(client, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  if (!(wp->flags & SWP_NOSIZE) || (wp->flags & SWP_FRAMECHANGED)) UpdateScrollBars();
}

void TCustomForm::PaintWindow(HDC dc) {
  TWinControl::PaintWindow(dc);
  if (!OnPaint) return;
  canvas_.SetHandle(dc);
  try {
    OnPaint(this);
  } catch (...) {
    canvas_.SetHandle(nullptr);
    throw;
  }
  canvas_.SetHandle(nullptr);
}

// ---------------------------------------------------------------- scroll bars

void TControlScrollBar::SetRange(int range) {
  range_ = std::max(0, range);
  form_.UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool visible) {
  visible_ = visible;
  form_.UpdateScrollBars();
}

int TControlScrollBar::ClientExtent() const {
  const TRect r = form_.ClientRect();
  return kind_ == TScrollBarKind::sbHorizontal ? r.Width() : r.Height();
}

bool TControlScrollBar::IsScrollBarVisible() const {
  if (!form_.HandleAllocated()) return visible_ && range_ > ClientExtent();
  const LONG style = GetWindowLongW(form_.handle_, GWL_STYLE);
  return (style & (kind_ == TScrollBarKind::sbHorizontal ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

void TControlScrollBar::SetPosition(int position) {
  const int most = std::max(0, range_ - ClientExtent());
  position = std::clamp(position, 0, visible_ ? most : 0);
  const int delta = position - position_;
  position_ = position;
  if (form_.HandleAllocated()) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, position_, 0};
    SetScrollInfo(form_.handle_, Bar(), &si, TRUE);
  }
  if (delta == 0) return;
  if (kind_ == TScrollBarKind::sbHorizontal)
    form_.ScrollContents(-delta, 0);
  else
    form_.ScrollContents(0, -delta);
}

void TControlScrollBar::ScrollMessage(WORD code) {
  const int page = std::max(1, ClientExtent());
  switch (code) {
    case SB_LINEUP: SetPosition(position_ - Increment); break;
    case SB_LINEDOWN: SetPosition(position_ + Increment); break;
    case SB_PAGEUP: SetPosition(position_ - page); break;
    case SB_PAGEDOWN: SetPosition(position_ + page); break;
    case SB_TOP: SetPosition(0); break;
    case SB_BOTTOM: SetPosition(range_); break;
    default: break;
  }
}

void TCustomForm::UpdateScrollBars() {
  if (!handle_ || updatingScrollBars_) return;
  updatingScrollBars_ = true;
  // Twice: a bar that comes takes room from the other's extent.
  for (int pass = 0; pass < 2; ++pass) {
    for (TControlScrollBar* b : {&HorzScrollBar, &VertScrollBar}) {
      const int extent = b->ClientExtent();
      const bool needed = b->visible_ && b->range_ > extent;
      SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS};
      if (needed) {
        si.nMax = b->range_ - 1;
        si.nPage = UINT(extent);
        si.nPos = std::min(b->position_, b->range_ - extent);
      }
      SetScrollInfo(handle_, b->Bar(), &si, TRUE);
      if (!needed && b->IsScrollBarVisible()) ShowScrollBar(handle_, b->Bar(), FALSE);
    }
  }
  updatingScrollBars_ = false;
  // What no longer needs scrolling comes back into view.
  for (TControlScrollBar* b : {&HorzScrollBar, &VertScrollBar}) b->SetPosition(b->position_);
}

void TCustomForm::ScrollContents(int dx, int dy) {
  DisableAlign();
  for (TControl* c : controls_) c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  EnableAlign();
  Invalidate();
}

void TCustomForm::WMScroll(TMessage& msg) {
  // A scroll-bar control reports to its own control; the form's own bars report here.
  if (msg.LParam) return Inherited(msg);
  TControlScrollBar& b = msg.Msg == WM_HSCROLL ? HorzScrollBar : VertScrollBar;
  const WORD code = LOWORD(msg.WParam);
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
    b.SetPosition(HIWORD(msg.WParam));
  else
    b.ScrollMessage(code);
  msg.Result = 0;
}

// ---------------------------------------------------------------- TFrame

TFrame::TFrame(TComponent* owner) : TCustomControl(owner) {
  width_ = 320;
  height_ = 240;
  parentColor_ = true;
  ControlStyle |= csAcceptsControls;
}

// ---------------------------------------------------------------- TApplication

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
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                           ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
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

void TApplication::HandleException(const std::exception_ptr& e) {
  // Called from the boundaries of window procedures and timers: nothing may leave here,
  // not even an error of the box that reports the first one.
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
int TScreen::PixelsPerInch() {
  static const int ppi = [] {
    HDC dc = GetDC(nullptr);
    int v = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return v;
  }();
  return ppi;
}

}  // namespace gui
