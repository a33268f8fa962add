// Forms: a top-level window with its creation, states, scaling, showing, the modal loop,
// closing, activation and scrolling; frames. The MDI frame and its children are in
// FormsMDI.cpp, the application and the screen in Application.cpp.
#include "gui/Forms.h"

#include <algorithm>
#include <utility>

#include "gui/Menus.h"
#include "rtl/Utf.h"

namespace gui {

namespace {

// The top-left corner that puts a window of this size in the middle of the primary screen,
// kept on the screen when the window is larger than it.
POINT CentredOrigin(int width, int height) {
  return POINT{std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2),
               std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2)};
}

}  // namespace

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
    InflateRect(&r, borderWidth_, borderWidth_);
    AdjustWindowRectEx(&r, p.Style, menu_ != nullptr && FormStyle != TFormStyle::fsMDIChild, p.ExStyle);
    p.Width = r.right - r.left;
    p.Height = r.bottom - r.top;
    width_ = p.Width;
    height_ = p.Height;
  }
  // A form made by its own show is made where that show places it: the hidden window is
  // then not moved once more just before it shows (PlaceOnScreen).
  if (makingToShow_ && FormStyle != TFormStyle::fsMDIChild && CentersOnScreen()) {
    const POINT at = CentredOrigin(p.Width, p.Height);
    p.X = at.x;
    p.Y = at.y;
    madePlaced_ = RECT{p.X, p.Y, p.X + p.Width, p.Y + p.Height};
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

void TCustomForm::SetBorderWidth(int width) {
  width = std::max(0, width);
  if (width == borderWidth_) return;
  borderWidth_ = width;
  // A window already made keeps its size: its client area gives the margin room.
  if (handle_)
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TCustomForm::WMNCCalcSize(TMessage& msg) {
  Inherited(msg);
  InsetClientArea(msg, borderWidth_);
}

void TCustomForm::WMNCPaint(TMessage& msg) {
  Inherited(msg);
  if (borderWidth_ > 0) PaintClientMargin();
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

void TCustomForm::FollowClientSize(int oldWidth, int oldHeight) {
  scaleWidth_.Followed(oldWidth, ClientWidth());
  scaleHeight_.Followed(oldHeight, ClientHeight());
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
  // An MDI child lies in its main form's client as a control in its parent: its place there
  // grows with the scale too, or the grown titles of children lying one below the other
  // would cover each other. Minimized and maximized children are placed by the system.
  if (FormStyle == TFormStyle::fsMDIChild && handle_ && !IsIconic(handle_) && !IsZoomed(handle_)) {
    SetBounds(leftScale_.Scale(left_, m, d), topScale_.Scale(top_, m, d), width_, height_);
    leftScale_.Took(left_), topScale_.Took(top_);
  }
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

void TCustomForm::Notification(TComponent* component, rtl::TOperation op) {
  TWinControl::Notification(component, op);
  if (op != rtl::TOperation::opRemove) return;
  if (component == menu_) menu_ = nullptr;
  if (component == WindowMenu) WindowMenu = nullptr;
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

// Only a control of this form's own: an MDI frame holds its children's windows, whose
// controls belong to the child forms (and go with them).
void TCustomForm::NoteActiveControl(HWND wnd) {
  if (auto* c = FromHandle(wnd); c && c->ParentForm() == this) activeControl_ = c;
}

void TCustomForm::SelectNext(bool forward, HWND from) {
  HWND focus = from ? from : GetFocus();
  HWND next = GetNextDlgTabItem(Handle(), focus && IsChild(handle_, focus) ? focus : nullptr, !forward);
  if (next) {
    ::SetFocus(next);
    NoteActiveControl(next);
    // Moving into an edit selects its text, as dialog navigation does.
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
      SendMessageW(next, EM_SETSEL, 0, -1);
  }
}

bool TCustomForm::CentersOnScreen() const {
  return Position == TPosition::poScreenCenter || Position == TPosition::poDesktopCenter ||
         Position == TPosition::poMainFormCenter || Position == TPosition::poOwnerFormCenter;
}

void TCustomForm::PlaceOnScreen() {
  const std::optional<RECT> made = std::exchange(madePlaced_, std::nullopt);
  if (CentersOnScreen()) {
    RECT wr;
    GetWindowRect(Handle(), &wr);
    // Made by this show at its place and still there as made: the screen has not changed
    // since, so the place stands.
    if (made && EqualRect(&*made, &wr)) {
      left_ = wr.left;
      top_ = wr.top;
      return;
    }
    const POINT at = CentredOrigin(wr.right - wr.left, wr.bottom - wr.top);
    left_ = at.x;
    top_ = at.y;
    SetWindowPos(handle_, nullptr, left_, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TCustomForm::VisibleChanged() {
  if (!handle_ && !visible_) return;
  if (visible_ && !handle_) {
    makingToShow_ = true;
    try {
      HandleNeeded();
    } catch (...) {
      makingToShow_ = false;
      throw;
    }
    makingToShow_ = false;
  }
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
  madePlaced_.reset();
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
      if (WindowState == TWindowState::wsMinimized) {
        // Made minimized, it shows as its task-bar strip and leaves the activation where it is.
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
      } else {
        ShowWindow(handle_, WindowState == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOW);
        SetForegroundWindow(handle_);
        SetActiveWindow(handle_);
      }
    }
    formState_ |= fsVisible;
    RunShowingEvent(OnShow);
    if (!handle_) return;
    if (IsIconic(handle_)) {
      // Minimized, the form takes no focus: the control that would take it now gets it
      // with the form's activation.
      if (!activeControl_)
        if (HWND first = GetNextDlgTabItem(handle_, nullptr, FALSE)) NoteActiveControl(first);
      return;
    }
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
  // Shown, it is mostly the active window already with none above it: brought to the top
  // it would stay as it is, with the system's display questions of a move all the same.
  const HWND h = Handle();
  if (GetActiveWindow() != h || GetWindow(h, GW_HWNDPREV)) BringWindowToTop(h);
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

void TCustomForm::WMSysCommand(TMessage& msg) {
  // F10 or Alt alone open the bar at its first entry in reading order. A right-to-left bar
  // holds that entry last, which the system's own End key selects once its menu loop runs
  // (the system starts at the bar's first entry).
  if ((msg.WParam & 0xFFF0) == SC_KEYMENU && msg.LParam == 0 && menu_ && menu_->StartsFromTheRight())
    PostMessageW(Handle(), WM_KEYDOWN, VK_END, 0);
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

// A key typed in the form's bar opens the entry whose caption it is the accelerator of:
// entries built as pictures hold no caption the system could look in.
void TCustomForm::WMMenuChar(TMessage& msg) {
  if (menu_ && menu_->HandleAllocated() && reinterpret_cast<HMENU>(msg.LParam) == menu_->Handle())
    if (const int pos = menu_->BarEntryByAccelerator(LOWORD(msg.WParam)); pos >= 0) {
      msg.Result = MAKELRESULT(pos, MNC_EXECUTE);
      return;
    }
  Inherited(msg);
}

// The active control gets the focus back when the form is activated, and is remembered
// when the form is left.
void TCustomForm::WMActivate(TMessage& msg) {
  if (MenuAutoMerged()) MergeMenu(LOWORD(msg.WParam) != WA_INACTIVE);
  if (LOWORD(msg.WParam) != WA_INACTIVE) {
    if (Screen) Screen->activeForm_ = this;
    if (activeControl_ && activeControl_->HandleAllocated() && activeControl_->CanFocus()) {
      ::SetFocus(activeControl_->Handle());
      msg.Result = 0;
      return;
    }
  } else if (HWND f = GetFocus(); f && IsChild(handle_, f)) {
    NoteActiveControl(f);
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
      // The system hides a bar only when its range changed: a bar given back its style above
      // whose range stays with nothing to scroll (children that fit, as after an
      // arrangement) would stay, and the client it narrows would leave the children a bar's
      // width short. Such a bar goes, by the system's own rule for a bar with nothing to
      // scroll, before the client's frame is worked out again.
      for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE};
        const LONG_PTR flag = bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
        if ((GetWindowLongPtrW(client, GWL_STYLE) & flag) && GetScrollInfo(client, bar, &si) &&
            si.nMin >= si.nMax - std::max(int(si.nPage) - 1, 0))
          SetWindowLongPtrW(client, GWL_STYLE, GetWindowLongPtrW(client, GWL_STYLE) & ~flag);
      }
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
  // Twice: a bar that comes takes room from the other's extent. A bar the second pass
  // finds as the first left it is not set again (the system would repaint it all the same).
  SCROLLINFO set[2]{};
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
      SCROLLINFO& last = set[b == &VertScrollBar];
      if (pass == 0 || si.nMax != last.nMax || si.nPage != last.nPage || si.nPos != last.nPos)
        SetScrollInfo(handle_, b->Bar(), &si, TRUE);
      last = si;
      if (!needed && b->IsScrollBarVisible()) ShowScrollBar(handle_, b->Bar(), FALSE);
    }
  }
  updatingScrollBars_ = false;
  // What no longer needs scrolling comes back into view. A bar just set at the position it
  // keeps is not set once more: the system would repaint it (under Wine with a round of
  // display questions, bars or none).
  for (TControlScrollBar* b : {&HorzScrollBar, &VertScrollBar})
    if (set[b == &VertScrollBar].nPos != b->position_) b->SetPosition(b->position_);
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


}  // namespace gui
