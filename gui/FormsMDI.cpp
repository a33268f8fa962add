// The MDI part of a form: the frame's client window, the children it creates, destroys,
// lists and arranges, the frame's menu with the window list, and the merging of a child's
// (or an auto-merged form's) menu into the frame's bar.
#include <algorithm>

#include "gui/Forms.h"
#include "gui/Menus.h"

namespace gui {

bool TCustomForm::MenuAutoMerged() const {
  return menu_ && menu_->AutoMerge && FormStyle != TFormStyle::fsMDIChild && Application &&
         Application->MainForm() && Application->MainForm() != this;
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


}  // namespace gui
