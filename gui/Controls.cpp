#include "gui/Controls.h"

#include <windowsx.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <map>

#include "gui/Forms.h"
#include "gui/Menus.h"
#include "gui/WindowTable.h"
#include "rtl/Utf.h"

namespace gui {

namespace {

// The control of each of our windows, asked for with every message to each of them. Entries
// go when the window is destroyed or its control lets it go, so none outlives its control.
TWindowTable& ControlTable() {
  static TWindowTable& table = *new TWindowTable;  // windows may still go after static destruction
  return table;
}
// The control whose window CreateWindowEx is making: the first message to a new window
// binds it, before WM_NCCREATE for child windows and WM_GETMINMAXINFO for top-level ones.
thread_local TWinControl* g_creating = nullptr;
std::map<std::wstring, WNDPROC>& RegisteredClasses() {
  static std::map<std::wstring, WNDPROC> m;
  return m;
}
UINT_PTR g_nextControlId = 100;

// The one drag under way: the control dragged, the window holding the mouse for it, and the
// control under the mouse with its answer.
struct TDragOperation {
  TControl* Source = nullptr;
  HWND Capture = nullptr;
  bool Started = false;  // past the threshold
  int Threshold = 5;
  POINT Start{};         // screen
  TControl* Target = nullptr;
  bool Accepted = false;
};
thread_local TDragOperation* g_drag = nullptr;

// Our control under a screen point: the windowless child there, else the window's control.
TControl* DragTargetAt(POINT screen) {
  TWinControl* win = nullptr;
  for (HWND w = WindowFromPoint(screen); w && !win; w = GetParent(w)) win = TWinControl::FromHandle(w);
  if (!win) return nullptr;
  POINT p = screen;
  ::ScreenToClient(win->Handle(), &p);
  TControl* inner = win->ControlAtPos({p.x, p.y});
  return inner && inner->Enabled() ? inner : win;
}

// Asks the target whether it takes the drag where the mouse is.
void DragOverTarget(TDragOperation& op, TDragState state, POINT screen) {
  const TPoint at = op.Target->ScreenToClient({screen.x, screen.y});
  bool accept = false;
  op.Target->DragOver(op.Source, at.X, at.Y, state, accept);
  op.Accepted = state != TDragState::dsDragLeave && accept;
}

void DragMoveTo(POINT screen) {
  TDragOperation& op = *g_drag;
  if (!op.Started) {
    if (std::abs(screen.x - op.Start.x) < op.Threshold && std::abs(screen.y - op.Start.y) < op.Threshold) return;
    op.Started = true;
  }
  // A docking control looks for a place to dock; the class layer has none to offer.
  if (op.Source->DragKind == TDragKind::dkDock) return;
  TControl* target = DragTargetAt(screen);
  if (target != op.Target) {
    if (op.Target) DragOverTarget(op, TDragState::dsDragLeave, screen);
    if (!g_drag) return;
    op.Target = target;
    op.Accepted = false;
    if (target) DragOverTarget(op, TDragState::dsDragEnter, screen);
  } else if (target) {
    DragOverTarget(op, TDragState::dsDragMove, screen);
  }
  if (g_drag && Screen) ::SetCursor(Screen->Cursors(op.Accepted ? op.Source->DragCursor : crNoDrop));
}

}  // namespace

// The common controls (list views, tabs, tool bars, date pickers, track and progress bars)
// live in a library that loads at its first call: the program's login window has none of
// them. The first control superclassing one of its classes loads it here, before its window
// is made, and the library's start registers its classes.
void InitCommonControlsOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES |
                                           ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&icc);
}

bool TrackMouseLeave(HWND wnd) {
  TRACKMOUSEEVENT ask{sizeof ask, TME_LEAVE, wnd, 0};
  if (!TrackMouseEvent(&ask)) return false;
  // A window holding the mouse hears of its moves outside it: it is told of the leave once
  // it lets go of the mouse.
  POINT at{};
  if (GetCapture() == wnd || !GetCursorPos(&at) || WindowFromPoint(at) == wnd) return true;
  MSG queued;
  if (!PeekMessageW(&queued, wnd, WM_MOUSELEAVE, WM_MOUSELEAVE, PM_NOREMOVE)) PostMessageW(wnd, WM_MOUSELEAVE, 0, 0);
  return true;
}

bool IsAccel(unsigned key, const std::string& caption) {
  const std::wstring w = rtl::W(caption);
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i] != L'&') continue;
    if (w[i + 1] == L'&') {
      ++i;
      continue;
    }
    wchar_t a[2] = {w[i + 1], 0}, b[2] = {wchar_t(key), 0};
    CharUpperW(a);
    CharUpperW(b);
    return a[0] == b[0];
  }
  return false;
}

TShowHintFlag& TShowHintFlag::operator=(bool v) {
  control_->parentShowHint_ = false;
  if (v != value_) {
    value_ = v;
    control_->Perform(CM_SHOWHINTCHANGED);
  }
  return *this;
}

TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  return s;
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
  WindowProc = [this](TMessage& m) { WndProc(m); };
  font_.OnChange = [this](TObject*) { FontChanged(); };
  Constraints.Control = this;
  Constraints.OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  MarkDestroying();
  if (g_drag && g_drag->Source == this) EndDrag(false);
  if (g_drag && g_drag->Target == this) g_drag->Target = nullptr, g_drag->Accepted = false;
  SetPopupMenu(nullptr);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, rtl::TOperation op) {
  TComponent::Notification(component, op);
  if (op == rtl::TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

bool TControl::ShowContextMenu(TMessage& msg) {
  if (ComponentState() & rtl::csDesigning) return false;
  TPoint at{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
  const bool keyboard = at.X == -1 && at.Y == -1;
  if (OnContextPopup) {
    bool handled = false;
    OnContextPopup(this, keyboard ? at : ScreenToClient(at), handled);
    if (handled) {
      msg.Result = 1;
      return true;
    }
  }
  if (!popupMenu_) return false;
  if (keyboard) at = ClientToScreen({0, 0});
  popupMenu_->Popup(at.X, at.Y);
  msg.Result = 1;
  return true;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw rtl::EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  width = Constraints.ConstrainWidth(width);
  height = Constraints.ConstrainHeight(height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  if (!anchoring_) UpdateAnchorRules();
  Invalidate();
  BoundsChanged();
  RequestAlign();
  if (OnResize) OnResize(this);
}

TPoint TControl::ClientToScreen(TPoint p) const {
  const TControl* c = this;
  while (c) {
    if (auto* w = dynamic_cast<const TWinControl*>(c); w && w->HandleAllocated()) {
      POINT pt{p.X, p.Y};
      ::ClientToScreen(const_cast<TWinControl*>(w)->Handle(), &pt);
      return {pt.x, pt.y};
    }
    p.X += c->left_;
    p.Y += c->top_;
    c = c->parent_;
  }
  return p;
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint origin = ClientToScreen({0, 0});
  return {p.X - origin.X, p.Y - origin.Y};
}

namespace {
// A coordinate rescaled; an edge is scaled as a point so neighbours stay touching.
int Scale(int v, int m, int d) { return d ? MulDiv(v, m, d) : v; }
}  // namespace

void TControl::ScaleConstraints(int m, int d) {
  // The control takes its new size after this: the limits do not move it on the way.
  TNotifyEvent onChange;
  std::swap(onChange, Constraints.OnChange);
  Constraints.SetMinWidth(Scale(Constraints.MinWidth(), m, d));
  Constraints.SetMinHeight(Scale(Constraints.MinHeight(), m, d));
  Constraints.SetMaxWidth(Scale(Constraints.MaxWidth(), m, d));
  Constraints.SetMaxHeight(Scale(Constraints.MaxHeight(), m, d));
  std::swap(onChange, Constraints.OnChange);
}

int TScaleTrack::Scale(int current, int m, int d) {
  if (!started_ || current != got_ || num_ > (1 << 20) || den_ > (1 << 20)) {
    base_ = current;
    num_ = den_ = 1;
    started_ = true;
  }
  num_ *= m;
  den_ *= d;
  const int64_t g = std::gcd(num_, den_);
  num_ /= g;
  den_ /= g;
  // Rounded half away from zero, as one MulDiv would round it.
  const int64_t scaled = int64_t(base_) * num_, half = den_ / 2;
  asked_ = int(scaled >= 0 ? (scaled + half) / den_ : -((-scaled + half) / den_));
  got_ = asked_;
  return asked_;
}

void TControl::ChangeScale(int m, int d) {
  if (m == d || d == 0 || m == 0) return;
  ScaleConstraints(m, d);
  if (!parentFont_ || !parent_) font_.SetHeight(fontScale_.Scale(font_.Height(), m, d));
  const int l = leftScale_.Scale(left_, m, d), t = topScale_.Scale(top_, m, d);
  const int r = rightScale_.Scale(left_ + width_, m, d), b = bottomScale_.Scale(top_ + height_, m, d);
  SetBounds(l, t, r - l, b - t);
  // Held elsewhere (by its constraints), the control starts from where it is next time.
  leftScale_.Took(left_), topScale_.Took(top_), rightScale_.Took(left_ + width_), bottomScale_.Took(top_ + height_);
}

void TControl::ScaleBy(int m, int d) {
  const int l = left_, t = top_;
  auto* windowed = dynamic_cast<TWinControl*>(this);
  if (windowed) windowed->DisableAlign();
  ChangeScale(m, d);
  SetBounds(l, t, width_, height_);
  if (windowed) windowed->EnableAlign();
}

void TControl::SetAnchors(TAnchors a) {
  anchors_ = a;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  if (!parent_ || !parent_->HandleAllocated()) {
    anchorRules_.Valid = false;
    return;
  }
  const TRect cr = parent_->ClientRect();
  anchorRules_.Valid = true;
  anchorRules_.ParentWidth = cr.Width();
  anchorRules_.ParentHeight = cr.Height();
  anchorRules_.Bounds = BoundsRect();
}

void TControl::AnchorToParent(int w, int h) {
  if (align_ != TAlign::alNone) return;
  if (!anchorRules_.Valid) return UpdateAnchorRules();
  if (anchors_ == (akLeft | akTop)) return;
  // One direction: both edges stretch, the far one moves, neither keeps the centre in
  // proportion.
  auto axis = [](bool nearEdge, bool farEdge, int pos, int size, int was, int now, int& outPos, int& outSize) {
    outPos = pos;
    outSize = size;
    if (nearEdge && farEdge) outSize = size + now - was;
    else if (farEdge) outPos = pos + now - was;
    else if (!nearEdge && was > 0) outPos = MulDiv(pos + size / 2, now, was) - size / 2;
  };
  const TRect& b = anchorRules_.Bounds;
  int l, t, cw, ch;
  axis(anchors_ & akLeft, anchors_ & akRight, b.Left, b.Width(), anchorRules_.ParentWidth, w, l, cw);
  axis(anchors_ & akTop, anchors_ & akBottom, b.Top, b.Height(), anchorRules_.ParentHeight, h, t, ch);
  const bool outer = anchoring_;
  anchoring_ = true;
  try {
    SetBounds(l, t, cw, ch);
  } catch (...) {
    anchoring_ = outer;
    throw;
  }
  anchoring_ = outer;
}

void TControl::SetParentShowHint(bool v) {
  if (v == parentShowHint_) return;
  parentShowHint_ = v;
  if (v) Perform(CM_PARENTSHOWHINTCHANGED);
}

bool TControl::Dragging() const { return g_drag && g_drag->Source == this; }

void TControl::BeginDrag(bool immediate, int threshold) {
  if (g_drag || (ComponentState() & rtl::csDesigning)) return;
  auto* self = dynamic_cast<TWinControl*>(this);
  TWinControl* holder = self ? self : parent_;
  if (!holder || !holder->HandleAllocated()) return;
  g_drag = new TDragOperation;
  g_drag->Source = this;
  g_drag->Capture = holder->Handle();
  g_drag->Threshold = threshold < 0 ? 5 : threshold;
  GetCursorPos(&g_drag->Start);
  SetCapture(g_drag->Capture);
  TObject* dragObject = nullptr;
  try {
    if (DragKind == TDragKind::dkDock) {
      if (OnStartDock) OnStartDock(this, dragObject);
    } else if (OnStartDrag) {
      OnStartDrag(this, dragObject);
    }
  } catch (...) {
    EndDrag(false);
    throw;
  }
  if (g_drag && immediate) {
    g_drag->Started = true;
    DragMoveTo(g_drag->Start);
  }
}

void TControl::EndDrag(bool drop) {
  if (!Dragging()) return;
  std::unique_ptr<TDragOperation> op(g_drag);
  g_drag = nullptr;
  if (GetCapture() == op->Capture) ReleaseCapture();
  if (auto* holder = TWinControl::FromHandle(op->Capture)) holder->captureChild_ = nullptr;
  TControl* target = drop && op->Started && op->Accepted ? op->Target : nullptr;
  TPoint at{0, 0};
  if (target) {
    POINT p;
    GetCursorPos(&p);
    at = target->ScreenToClient({p.x, p.y});
    target->DragDrop(this, at.X, at.Y);
  }
  const TEndDragEvent& done = DragKind == TDragKind::dkDock ? OnEndDock : OnEndDrag;
  if (done) done(this, target, at.X, at.Y);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  accept = false;
  if (!OnDragOver) return;
  accept = true;
  OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) {
  if (OnDragDrop) OnDragDrop(this, source, x, y);
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  RequestAlign();
}

void TControl::RequestAlign() {
  if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  // The area a windowless control leaves must be painted again by its parent; once
  // hidden it no longer invalidates anything.
  if (!v) Invalidate();
  visible_ = v;
  VisibleChanged();
  Perform(CM_VISIBLECHANGED, v ? 1 : 0);
  if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

void TControl::VisibleChanged() { Invalidate(); }

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Invalidate();
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetTextBuf(const std::string& s) {
  if (s == text_) return;
  text_ = s;
  Invalidate();
  Perform(CM_TEXTCHANGED);
  DoTextChanged();
}

void TControl::SetColor(TColor c) {
  parentColor_ = false;
  if (c == color_) return;
  color_ = c;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  if (v && parent_) {
    color_ = parent_->Color();
    ColorChanged();
  }
}

std::vector<TControl*>& TControl::SiblingsOf(TWinControl* parent) { return parent->controls_; }

void TControl::ColorChanged() {
  Invalidate();
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v && parent_) {
    font_.Assign(&parent_->Font());
    parentFont_ = true;
  }
}

TSysLocale SysLocale{GetSystemMetrics(SM_MIDEASTENABLED) != 0};

void TControl::SetBiDiMode(TBiDiMode m) {
  parentBiDiMode_ = false;
  if (m == biDiMode_) return;
  biDiMode_ = m;
  Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool v) {
  if (v == parentBiDiMode_) return;
  parentBiDiMode_ = v;
  if (v) Perform(CM_PARENTBIDIMODECHANGED);
}

UINT TControl::DrawTextBiDiModeFlags(UINT flags) const {
  if (UseRightToLeftAlignment()) {
    if ((flags & DT_RIGHT) == DT_RIGHT) flags &= ~UINT(DT_RIGHT);
    else if (!(flags & DT_CENTER)) flags |= DT_RIGHT;
  }
  return flags | DrawTextBiDiModeFlagsReadingOnly();
}

DWORD TControl::BiDiExStyle() const {
  DWORD ex = 0;
  if (UseRightToLeftReading()) ex |= WS_EX_RTLREADING;
  if (UseRightToLeftScrollBar()) ex |= WS_EX_LEFTSCROLLBAR;
  if (UseRightToLeftAlignment()) ex |= WS_EX_RIGHT;
  return ex;
}

void TControl::FontChanged() {
  Invalidate();
  Perform(CM_FONTCHANGED);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WindowProc(m);
  return m.Result;
}

// A window off the screen has nothing to invalidate (its showing paints it whole), and the
// system would be asked in vain: a form whose controls take their colours and fonts before
// it shows would ask once for each.
void TControl::Invalidate() {
  if (parent_ && parent_->HandleAllocated() && visible_ && IsWindowVisible(parent_->Handle())) {
    RECT r{left_, top_, left_ + width_, top_ + height_};
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::BringToFront() {
  if (!parent_) return;
  auto& v = SiblingsOf(parent_);
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.push_back(this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

int TControl::CurrentPPI() const {
  const TCustomForm* form = ParentForm();
  if (!form && !parent_)
    if (const auto* owner = dynamic_cast<const TControl*>(Owner())) form = owner->ParentForm();
  return form ? form->PixelsPerInch() : 96;
}

int TControl::ScaledSystemMetric(int index) const { return MulDiv(GetSystemMetrics(index), CurrentPPI(), 96); }

void TControl::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // An automatic drag takes the press: no button-down or click goes on.
      if (msg.Msg == WM_LBUTTONDOWN && DragMode == TDragMode::dmAutomatic && enabled_ &&
          !(ComponentState() & rtl::csDesigning)) {
        BeginDrag(true);
        return;
      }
      bool down = msg.Msg == WM_LBUTTONDOWN || msg.Msg == WM_RBUTTONDOWN;
      bool left = msg.Msg == WM_LBUTTONDOWN || msg.Msg == WM_LBUTTONUP;
      TMouseButton b = left ? TMouseButton::mbLeft : TMouseButton::mbRight;
      if (!enabled_) break;
      // A standard control reports its own clicks through its parent.
      auto* win = dynamic_cast<TWinControl*>(this);
      bool synthesize = !win || !win->IsStandardControl();
      if (down) {
        if (left) ControlState |= csClicked | csLButtonDown;
        if (OnMouseDown) OnMouseDown(this, b, KeyboardShiftState(), msg.XPos(), msg.YPos());
      } else {
        bool clicked = left && (ControlState & csClicked);
        if (left) ControlState &= ~(csClicked | csLButtonDown);
        if (OnMouseUp) OnMouseUp(this, b, KeyboardShiftState(), msg.XPos(), msg.YPos());
        if (clicked && synthesize && (ControlStyle & csClickEvents) &&
            Rect(0, 0, width_, height_).Contains({msg.XPos(), msg.YPos()}))
          Click();
      }
      break;
    }
    case WM_LBUTTONDBLCLK:
      if (enabled_ && (ControlStyle & csDoubleClicks)) DblClick();
      break;
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(this, KeyboardShiftState(), msg.XPos(), msg.YPos());
      break;
    case CM_HITTEST:
      msg.Result = HTCLIENT;
      break;
    case WM_CONTEXTMENU:
      // Our menu instead of the window's own (an edit's, say); without one the message goes
      // on, and the system hands it to the parent.
      if (ShowContextMenu(msg)) return;
      break;
    case CM_MOUSEENTER:
      if (OnMouseEnter) OnMouseEnter(this);
      break;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) OnMouseLeave(this);
      break;
    case CM_PARENTFONTCHANGED:
      if (parentFont_ && parent_) {
        font_.Assign(&parent_->Font());
        parentFont_ = true;
      }
      break;
    case CM_PARENTBIDIMODECHANGED:
      if (parentBiDiMode_ && parent_) {
        SetBiDiMode(parent_->BiDiMode());
        parentBiDiMode_ = true;
      }
      break;
    case CM_PARENTCOLORCHANGED:
      if (parentColor_ && parent_) {
        color_ = parent_->Color();
        ColorChanged();
      }
      break;
    case CM_PARENTSHOWHINTCHANGED:
      if (parentShowHint_ && parent_ && ShowHint.value_ != bool(parent_->ShowHint)) {
        ShowHint.value_ = parent_->ShowHint;
        Perform(CM_SHOWHINTCHANGED);
      }
      break;
    default:
      break;
  }
  Dispatch(msg);
}

void TControl::Dispatch(TMessage& msg) {
  if (!DispatchMessageMap(msg)) DefaultHandler(msg);
}

void TControl::DefaultHandler(TMessage&) {}

// ---------------------------------------------------------------- TGraphicControl

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

void TGraphicControl::WndProc(TMessage& msg) {
  if (msg.Msg == WM_PAINT && msg.WParam) {
    canvas_.SetHandle(reinterpret_cast<HDC>(msg.WParam));
    try {
      Paint();
    } catch (...) {
      canvas_.SetHandle(nullptr);
      throw;
    }
    canvas_.SetHandle(nullptr);
    return;
  }
  TControl::WndProc(msg);
}

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  MarkDestroying();
  // A drag ends while the control and the window holding the mouse for it are whole.
  if (Dragging()) EndDrag(false);
  // Owned components go first, while this control is still whole; controls of other
  // owners that sit on it are only detached.
  DestroyComponents();
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  DestroyHandle();
  if (brush_) DeleteObject(brush_);
}

TWinControl* TWinControl::FromHandle(HWND h) {
  return static_cast<TWinControl*>(ControlTable().Find(h));
}

LRESULT CALLBACK TWinControl::EntryWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  TWinControl* c = FromHandle(h);
  if (!c && g_creating) {
    c = g_creating;
    g_creating = nullptr;
    c->handle_ = h;
    ControlTable().Set(h, c);
  }
  if (!c) {
    // A window of one of our classes whose control is gone: let the class's original
    // procedure finish with it.
    wchar_t cls[256];
    GetClassNameW(h, cls, 256);
    auto it = RegisteredClasses().find(cls);
    return CallWindowProcW(it != RegisteredClasses().end() ? it->second : DefWindowProcW, h, m, w, l);
  }
  TMessage msg{m, w, l, 0};
  try {
    if (m == CM_RECREATEFORBIDI) {
      // Here, before WindowProc, no hook of the window is running while it is destroyed.
      if (c->ReadsBiDiOnlyWhenMade() && (c->BiDiExStyle() & (WS_EX_RTLREADING | WS_EX_RIGHT)) != c->madeBiDiEx_)
        c->RecreateWnd();
      return 0;
    }
    c->WindowProc(msg);
  } catch (...) {
    if (Application) Application->HandleException(std::current_exception());
  }
  if (m == WM_NCDESTROY) {
    ControlTable().Remove(h);
    c->handle_ = nullptr;
  }
  return msg.Result;
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = rtl::W(text_);
  p.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (visible_) p.Style |= WS_VISIBLE;
  if (!enabled_) p.Style |= WS_DISABLED;
  if (TabStop) p.Style |= WS_TABSTOP;
  // Only containers take part in dialog navigation as parents: a plain control marked
  // so is searched for children instead of being focused by the Tab key.
  p.ExStyle = (ControlStyle & csAcceptsControls) ? WS_EX_CONTROLPARENT : 0;
  p.X = left_;
  p.Y = top_;
  p.Width = width_;
  p.Height = height_;
  p.WndParent = parent_ ? parent_->Handle() : parentWindow_;
  p.WinClassName = rtl::W(ClassName());
}

void TWinControl::SetParentWindow(HWND w) {
  if (w == parentWindow_) return;
  const HWND old = parentWindow_;
  parentWindow_ = w;
  if (parent_ || !handle_) return;
  if (old && w && (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_CHILD))
    ::SetParent(handle_, w);
  else
    DestroyHandle();
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  p.ExStyle |= BiDiExStyle();
  auto& reg = RegisteredClasses();
  auto it = reg.find(p.WinClassName);
  if (it == reg.end()) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    WNDPROC base = DefWindowProcW;
    if (!p.BaseClassName.empty()) {
      // Superclass the standard control: same class data, our entry procedure first.
      // A class the system does not know yet is a common control's.
      if (!GetClassInfoExW(nullptr, p.BaseClassName.c_str(), &wc)) InitCommonControlsOnce();
      if (!GetClassInfoExW(nullptr, p.BaseClassName.c_str(), &wc))
        throw rtl::Exception(rtl::Format("Window class %s is not available", rtl::U8(p.BaseClassName).c_str()));
      base = wc.lpfnWndProc;
      wc.cbSize = sizeof wc;
    } else {
      wc.style = p.ClassStyle;
      wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    }
    wc.lpfnWndProc = EntryWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = p.WinClassName.c_str();
    wc.lpszMenuName = nullptr;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
      throw rtl::Exception(rtl::Format("Cannot register window class %s", ClassName()));
    it = reg.emplace(p.WinClassName, base).first;
  }
  defWndProc_ = it->second;
  HMENU id = (p.Style & WS_CHILD) ? reinterpret_cast<HMENU>(g_nextControlId++) : nullptr;
  g_creating = this;
  HWND h = nullptr;
  try {
    h = CreateWindowHandle(p, id);
  } catch (...) {
    g_creating = nullptr;
    throw;
  }
  g_creating = nullptr;
  if (!h) throw rtl::Exception(rtl::Format("Error creating window (%s)", ClassName()));
  handle_ = h;
  madeBiDiEx_ = p.ExStyle & (WS_EX_RTLREADING | WS_EX_RIGHT);
}

HWND TWinControl::CreateWindowHandle(const TCreateParams& p, HMENU id) {
  return CreateWindowExW(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width, p.Height,
                         p.WndParent, id, GetModuleHandleW(nullptr), nullptr);
}

HWND TWinControl::Handle() {
  if (!handle_) {
    if (parent_) parent_->HandleNeeded();
    if (!handle_) CreateHandleTree();
  }
  return handle_;
}

void TWinControl::CreateHandleTree() {
  ControlState |= csCreating;
  CreateWnd();
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  CreateHandleDone();
  // Children in tab order, so that the window order is the tab order.
  for (TWinControl* c : WindowedChildren())
    if (HasWindowedChild(c) && !c->handle_) c->CreateHandleTree();
  ControlState &= ~csCreating;
  AlignControls();
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  ControlState |= csDestroyingHandle;
  DestroyWnd();
  ControlState &= ~csDestroyingHandle;
}

void TWinControl::DestroyWnd() {
  // Keep what the user typed: the object holds the text while it has no window.
  text_ = GetText();
  for (TWinControl* c : WindowedChildren())
    if (HasWindowedChild(c)) c->DestroyHandle();
  HWND h = handle_;
  showingSent_ = false;
  DestroyWindowHandle(h);
  if (handle_ == h) {
    ControlTable().Remove(h);
    handle_ = nullptr;
  }
}

// A child's window handling may free, remove or re-parent its siblings (a hook letting
// go, a control freeing another) while the parent walks them: walks go over a copy and
// touch only the children still on the list.
std::vector<TWinControl*> TWinControl::WindowedChildren() const { return tabList_; }

bool TWinControl::HasWindowedChild(const TWinControl* c) const {
  return std::find(tabList_.begin(), tabList_.end(), c) != tabList_.end();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  // The user's place stays where it was: a focused window destroyed leaves the focus nowhere.
  const bool wasFocused = GetFocus() == handle_;
  Perform(CM_RECREATEWND);
  DestroyHandle();
  HandleNeeded();
  if (parent_ && parent_->Showing() && !dynamic_cast<TCustomForm*>(this)) UpdateShowing();
  if (wasFocused && handle_ && IsWindowVisible(handle_)) ::SetFocus(handle_);
}

void TWinControl::InsertControl(TControl* c) {
  controls_.push_back(c);
  c->parent_ = this;
  // Before the window is made, so that it is made with its reading order's styles.
  if (c->parentBiDiMode_ && c->biDiMode_ != biDiMode_) c->Perform(CM_PARENTBIDIMODECHANGED);
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    tabList_.push_back(w);
    if (handle_) {
      if (w->handle_) ::SetParent(w->handle_, handle_);
      else w->CreateHandleTree();
      if (!dynamic_cast<TCustomForm*>(w) && Showing()) w->UpdateShowing();
    }
  }
  if (c->parentFont_) {
    c->font_.Assign(&font_);
    c->parentFont_ = true;
  }
  if (c->parentColor_) c->color_ = color_;
  if (c->parentShowHint_) c->Perform(CM_PARENTSHOWHINTCHANGED);
  c->UpdateAnchorRules();
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(c), TRUE);
  c->Invalidate();
  c->RequestAlign();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(c), FALSE);
  c->Invalidate();
  controls_.erase(it);
  // By identity, not by type: a control that is being freed is no longer a windowed one
  // by then, yet must leave the tab list all the same.
  std::erase_if(tabList_, [c](TWinControl* w) { return static_cast<TControl*>(w) == c; });
  if (auto* w = dynamic_cast<TWinControl*>(c); w && w->handle_) w->DestroyHandle();
  if (hoverChild_ == c) hoverChild_ = nullptr;
  if (captureChild_ == c) captureChild_ = nullptr;
  // The form forgets a control that leaves it, or whose container does.
  if (TCustomForm* form = ParentForm())
    for (TControl* a = form->ActiveControl(); a; a = a->Parent())
      if (a == c) {
        form->SetActiveControl(nullptr);
        break;
      }
  c->parent_ = nullptr;
  if (c->align_ != TAlign::alNone) AlignControls();
}

void TWinControl::Broadcast(TMessage& msg) {
  for (size_t i = 0; i < controls_.size(); ++i) {
    controls_[i]->WindowProc(msg);
    if (msg.Result != 0) return;
  }
}

TControl* TWinControl::ControlAtPos(TPoint p) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c)) continue;
    // A control that answers the hit test with 0 lets the mouse through to what lies below.
    if (c->visible_ && c->BoundsRect().Contains(p) &&
        c->Perform(CM_HITTEST, 0, MAKELPARAM(p.X - c->left_, p.Y - c->top_)) != 0)
      return c;
  }
  return nullptr;
}

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& v = parent_->tabList_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_) return;
  auto& v = parent_->tabList_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  order = std::clamp(order, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + order, this);
  // Window order follows tab order, which is what dialog navigation walks.
  HWND after = HWND_TOP;
  for (TWinControl* c : v) {
    if (!c->handle_) continue;
    SetWindowPos(c->handle_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = c->handle_;
  }
}

bool TWinControl::Showing() const {
  if (!visible_) return false;
  if (parent_) return parent_->Showing();
  return handle_ && IsWindowVisible(handle_);
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (TCustomForm* f = ParentForm()) f->SetActiveControl(this);
  ::SetFocus(Handle());
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  width = Constraints.ConstrainWidth(width);
  height = Constraints.ConstrainHeight(height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  if (!anchoring_) UpdateAnchorRules();
  if (handle_) {
    SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    // The system may hold a top-level window smaller than asked (the screen's size at
    // most), and tells nothing when that leaves the window as it was: the control has the
    // size its window has.
    RECT r;
    if (!(GetWindowLongPtrW(handle_, GWL_STYLE) & WS_CHILD) && !IsIconic(handle_) && !IsZoomed(handle_) &&
        GetWindowRect(handle_, &r)) {
      width_ = r.right - r.left;
      height_ = r.bottom - r.top;
    }
  }
  BoundsChanged();
  AlignControls();
  RequestAlign();
  if (OnResize) OnResize(this);
}

TRect TWinControl::ClientRect() const {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  return Rect(0, 0, width_, height_);
}

void TWinControl::Invalidate() {
  if (handle_ && IsWindowVisible(handle_)) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (handle_) EnableWindow(handle_, v);
  Invalidate();
  Perform(CM_ENABLEDCHANGED);
}

void TWinControl::UpdateShowing() {
  if (visible_) UpdateChildrenShowing();
  if (handle_ && visible_ != showingSent_) {
    showingSent_ = visible_;
    Perform(CM_SHOWINGCHANGED);
  }
}

void TWinControl::UpdateChildrenShowing() {
  for (TWinControl* c : WindowedChildren())
    if (HasWindowedChild(c) && !dynamic_cast<TCustomForm*>(c)) c->UpdateShowing();
}

void TWinControl::VisibleChanged() {
  // Whoever handles the control's messages hears of it before the window comes or goes.
  if (handle_ && parent_ && parent_->Showing()) UpdateShowing();
  if (handle_) ShowWindow(handle_, visible_ ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (parent_) TControl::Invalidate();
}

std::string TWinControl::GetText() const {
  if (!handle_) return text_;
  int n = GetWindowTextLengthW(handle_);
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(handle_, w.data(), n + 1);
  w.resize(static_cast<size_t>(std::max(0, n)));
  return rtl::U8(w);
}

void TWinControl::SetTextBuf(const std::string& s) {
  if (s == GetText()) return;
  text_ = s;
  if (handle_) SetWindowTextW(handle_, rtl::W(s).c_str());
  Perform(CM_TEXTCHANGED);
  DoTextChanged();
}

void TWinControl::FontChanged() {
  parentFont_ = false;
  // A colour change keeps the font's handle: setting the same font again would make an edit
  // or a combo lay its text out anew for nothing. The repaint below shows the new colour.
  if (handle_) {
    const HFONT font = font_.Handle();
    if (reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0)) != font)
      SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  TMessage m{CM_PARENTFONTCHANGED, 0, 0, 0};
  for (TControl* c : controls_) c->WindowProc(m);
  TControl::FontChanged();
}

void TWinControl::ColorChanged() {
  TMessage m{CM_PARENTCOLORCHANGED, 0, 0, 0};
  for (TControl* c : controls_) c->WindowProc(m);
  TControl::ColorChanged();
}

void TWinControl::InsetClientArea(TMessage& msg, int width) {
  if (width <= 0 || !msg.LParam) return;
  RECT& r = *reinterpret_cast<RECT*>(msg.LParam);  // the first rectangle in both forms
  const int bw = std::min<int>(width, std::max<LONG>(0, std::min(r.right - r.left, r.bottom - r.top) / 2));
  InflateRect(&r, -bw, -bw);
}

void TWinControl::PaintClientMargin() {
  if (!HandleAllocated()) return;
  RECT w, c;
  GetWindowRect(Handle(), &w);
  GetClientRect(Handle(), &c);
  MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&c), 2);
  OffsetRect(&c, -w.left, -w.top);
  OffsetRect(&w, -w.left, -w.top);
  if (HDC dc = GetWindowDC(Handle())) {
    ExcludeClipRect(dc, c.left, c.top, c.right, c.bottom);
    FillRect(dc, &w, BackgroundBrush());
    ReleaseDC(Handle(), dc);
  }
}

HBRUSH TWinControl::BackgroundBrush() {
  if (!brush_ || brushColor_ != color_) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(ColorToRGB(color_));
    brushColor_ = color_;
  }
  return brush_;
}

void TWinControl::PaintWindow(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, BackgroundBrush());
}

void TWinControl::PaintControls(HDC dc) {
  for (TControl* c : controls_) {
    if (!c->visible_ || dynamic_cast<TWinControl*>(c)) continue;
    int saved = SaveDC(dc);
    POINT org;
    GetViewportOrgEx(dc, &org);
    SetViewportOrgEx(dc, org.x + c->left_, org.y + c->top_, nullptr);
    IntersectClipRect(dc, 0, 0, c->width_, c->height_);
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::EnableAlign() {
  if (alignLevel_ > 0 && --alignLevel_ == 0) {
    AlignControls();
    RequestAlign();
  }
}

void TWinControl::ChangeScale(int m, int d) {
  if (m == d || d == 0 || m == 0) return;
  DisableAlign();
  // A copy: a child's handler may add or remove controls while it is scaled.
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children) c->ChangeScale(m, d);
  TControl::ChangeScale(m, d);
  EnableAlign();
}

void TWinControl::AlignControls() {
  if (controls_.empty() || alignLevel_ > 0) return;
  TRect r = ClientRect();
  auto place = [&](TAlign a) {
    for (TControl* c : controls_) {
      if (c->align_ != a || !c->visible_) continue;
      int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
      switch (a) {
        case TAlign::alTop: l = r.Left; t = r.Top; w = r.Width(); r.Top += h; break;
        case TAlign::alBottom: l = r.Left; t = r.Bottom - h; w = r.Width(); r.Bottom -= h; break;
        case TAlign::alLeft: l = r.Left; t = r.Top; h = r.Height(); r.Left += w; break;
        case TAlign::alRight: l = r.Right - w; t = r.Top; h = r.Height(); r.Right -= w; break;
        case TAlign::alClient: l = r.Left; t = r.Top; w = r.Width(); h = r.Height(); break;
        default: break;
      }
      TAlign keep = c->align_;
      c->align_ = TAlign::alNone;  // no re-entry while placing
      c->SetBounds(l, t, w, h);
      c->align_ = keep;
    }
  };
  for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) place(a);
  // The others keep their distances to the edges they are anchored to; without a window the
  // client area is not yet the one they were placed in.
  if (!handle_) return;
  const TRect cr = ClientRect();
  for (TControl* c : std::vector<TControl*>(controls_))
    if (c->parent_ == this) c->AnchorToParent(cr.Width(), cr.Height());
}

bool TWinControl::DoKeyPress(wchar_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
  return key == 0;
}

bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
  return key == 0;
}

void TWinControl::ReflectToChild(TMessage& msg, HWND child) {
  if (TWinControl* c = FromHandle(child); c && c != this) {
    TMessage r{msg.Msg + CN_BASE, msg.WParam, msg.LParam, 0};
    c->WindowProc(r);
    msg.Result = r.Result;
    return;
  }
  DefaultHandler(msg);
}

void TWinControl::UpdateHoverChild(TControl* c) {
  if (c == hoverChild_) return;
  TControl* old = hoverChild_;
  hoverChild_ = c;
  if (old) old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
  if (c) c->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(c));
}

void TWinControl::MouseToChildren(TMessage& msg) {
  TPoint p{msg.XPos(), msg.YPos()};
  TControl* target = captureChild_ ? captureChild_ : ControlAtPos(p);
  if (msg.Msg == WM_MOUSEMOVE) UpdateHoverChild(ControlAtPos(p));
  if (!target) return;
  if (msg.Msg == WM_LBUTTONDOWN || msg.Msg == WM_RBUTTONDOWN) {
    captureChild_ = target;
    SetCapture(handle_);
  }
  TMessage m{msg.Msg, msg.WParam, MAKELPARAM(p.X - target->left_, p.Y - target->top_), 0};
  if (msg.Msg == WM_LBUTTONUP || msg.Msg == WM_RBUTTONUP) {
    captureChild_ = nullptr;
    ReleaseCapture();
  }
  target->WindowProc(m);
}

// Painting of our own classes; standard controls paint themselves.
void TWinControl::WMPaint(TMessage& msg) {
  if (IsStandardControl()) return Inherited(msg);
  PAINTSTRUCT ps;
  HDC dc = msg.WParam ? reinterpret_cast<HDC>(msg.WParam) : BeginPaint(handle_, &ps);
  PaintWindow(dc);
  PaintControls(dc);
  if (!msg.WParam) EndPaint(handle_, &ps);
}

void TWinControl::WMPrintClient(TMessage& msg) {
  if (IsStandardControl()) return Inherited(msg);
  HDC dc = reinterpret_cast<HDC>(msg.WParam);
  PaintWindow(dc);
  PaintControls(dc);
}

void TWinControl::WMEraseBkgnd(TMessage& msg) {
  if (IsStandardControl()) return Inherited(msg);
  msg.Result = 1;  // WM_PAINT fills the whole client area
}

// Notifications of a child window go back to the child's control as CN_ messages.
void TWinControl::WMReflectFromLParam(TMessage& msg) {
  if (!msg.LParam) return Inherited(msg);
  ReflectToChild(msg, reinterpret_cast<HWND>(msg.LParam));
}

void TWinControl::WMNotify(TMessage& msg) { ReflectToChild(msg, reinterpret_cast<NMHDR*>(msg.LParam)->hwndFrom); }

void TWinControl::WMDrawItem(TMessage& msg) {
  auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(msg.LParam);
  if (di->CtlType == ODT_MENU) return Inherited(msg);
  ReflectToChild(msg, di->hwndItem);
}

// The item names its control only by id: a combo box asks while it is still being made.
void TWinControl::WMMeasureItem(TMessage& msg) {
  auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(msg.LParam);
  if (!mi || mi->CtlType == ODT_MENU || !handle_) return Inherited(msg);
  ReflectToChild(msg, GetDlgItem(handle_, int(mi->CtlID)));
}

void TWinControl::CNCtlColor(TMessage& msg) {
  HDC dc = reinterpret_cast<HDC>(msg.WParam);
  SetTextColor(dc, ColorToRGB(font_.Color()));
  SetBkColor(dc, ColorToRGB(color_));
  msg.Result = reinterpret_cast<LRESULT>(BackgroundBrush());
}

// A dialog key or an accelerator character (CM_DIALOGCHAR) is offered to every control
// inside; the first that takes it ends the round.
void TWinControl::CMDialogKey(TMessage& msg) { Broadcast(msg); }

void TWinControl::WndProc(TMessage& msg) {
  // The mouse of a drag this window holds for the dragged control.
  if (g_drag && handle_ && g_drag->Capture == handle_) {
    switch (msg.Msg) {
      case WM_MOUSEMOVE: {
        POINT p;
        GetCursorPos(&p);
        DragMoveTo(p);
        return;
      }
      case WM_LBUTTONUP:
        g_drag->Source->EndDrag(true);
        return;
      case WM_SETCURSOR:
        msg.Result = TRUE;
        return;
      case WM_KEYDOWN:
        if (msg.WParam != VK_ESCAPE) break;
        g_drag->Source->EndDrag(false);
        return;
      case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(msg.LParam) != handle_) g_drag->Source->EndDrag(false);
        break;
      default:
        break;
    }
  }
  switch (msg.Msg) {
    case WM_SYSCHAR:
      // Alt and a character: the accelerator of a control of the form (a label's gives the
      // focus to its control), else the window's own handling (the menu bar's).
      if (TCustomForm* f = ParentForm(); f && f->Perform(CM_DIALOGCHAR, msg.WParam, msg.LParam)) {
        msg.Result = 0;
        return;
      }
      break;
    case WM_CONTEXTMENU:
      // A windowless control under the mouse answers first.
      if ((GET_X_LPARAM(msg.LParam) != -1 || GET_Y_LPARAM(msg.LParam) != -1) && handle_ && !IsStandardControl()) {
        const TPoint at = ScreenToClient({GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)});
        if (TControl* c = ControlAtPos(at); c && c->Perform(WM_CONTEXTMENU, msg.WParam, msg.LParam)) {
          msg.Result = 1;
          return;
        }
      }
      break;
    case CM_SHOWHINTCHANGED: {
      // The controls that follow this one's take the new value.
      TMessage m{CM_PARENTSHOWHINTCHANGED, 0, 0, 0};
      for (TControl* c : std::vector<TControl*>(controls_)) c->WindowProc(m);
      break;
    }
    case WM_MOUSEMOVE:
      if (!mouseInside_) {
        mouseInside_ = true;
        TrackMouseLeave(handle_);
        Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(this));
      }
      if (!IsStandardControl()) MouseToChildren(msg);
      break;
    case WM_MOUSELEAVE:
      mouseInside_ = false;
      UpdateHoverChild(nullptr);
      Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
      if (!IsStandardControl()) {
        if (ControlAtPos({msg.XPos(), msg.YPos()}) || captureChild_) {
          MouseToChildren(msg);
          DefaultHandler(msg);
          return;
        }
        // Our own windows handle their own clicks like windowless controls do.
        TControl::WndProc(msg);
        return;
      }
      break;
    case WM_SETCURSOR:
      if (LOWORD(msg.LParam) == HTCLIENT && Screen) {
        TCursor want = Screen->Cursor();
        if (want == crDefault && hoverChild_) want = hoverChild_->Cursor();
        if (want == crDefault) want = cursor_;
        if (want != crDefault) {
          ::SetCursor(Screen->Cursors(want));
          msg.Result = TRUE;
          return;
        }
      }
      break;
    case WM_CHAR: {
      wchar_t key = static_cast<wchar_t>(msg.WParam);
      if (DoKeyPress(key)) return;
      msg.WParam = key;
      break;
    }
    case WM_KEYDOWN: {
      WORD key = static_cast<WORD>(msg.WParam);
      if (DoKeyDown(key, KeyboardShiftState())) return;
      msg.WParam = key;
      break;
    }
    case WM_KEYUP:
      if (OnKeyUp) {
        WORD key = static_cast<WORD>(msg.WParam);
        OnKeyUp(this, key, KeyboardShiftState());
        if (key == 0) return;
      }
      break;
    case WM_SETFOCUS:
      // The form remembers the control that has the focus, however it came there (a
      // click, a tab, the program): its activation gives the focus back to it, also when
      // the focus went to the form's own window meanwhile (restored from its strip).
      if (TCustomForm* form = ParentForm(); form && form != static_cast<TControl*>(this))
        form->SetActiveControl(this);
      if (OnEnter) OnEnter(this);
      break;
    case WM_KILLFOCUS:
      if (OnExit) OnExit(this);
      break;
    case WM_SIZE:
      if (!(ControlState & csCreating)) AlignControls();
      break;
    case CM_BIDIMODECHANGED:
      ApplyBiDiMode();
      break;
    case CM_PARENTFONTCHANGED:
      if (parentFont_ && parent_) {
        font_.Assign(&parent_->Font());  // FontChanged clears the flag: set it back
        parentFont_ = true;
      }
      DefaultHandler(msg);
      return;
    default:
      break;
  }
  TControl::WndProc(msg);
}

// The window keeps its handle (hooks and subclasses stay on it): the reading order's
// styles are exchanged in place and the frame recomputed; the children that follow this
// control take the new order.
void TWinControl::ApplyBiDiMode() {
  if (handle_) {
    constexpr LONG_PTR kBiDi = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_RIGHT;
    const LONG_PTR ex = GetWindowLongPtrW(handle_, GWL_EXSTYLE);
    const LONG_PTR want = (ex & ~kBiDi) | LONG_PTR(BiDiExStyle());
    if (want != ex) {
      SetWindowLongPtrW(handle_, GWL_EXSTYLE, want);
      SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      InvalidateRect(handle_, nullptr, TRUE);
    }
    // The order changed under a handler of this window (a skin hook runs the message that
    // brought it): the window is made anew once that handler is done.
    if (ReadsBiDiOnlyWhenMade() && (BiDiExStyle() & (WS_EX_RTLREADING | WS_EX_RIGHT)) != madeBiDiEx_)
      PostMessageW(handle_, CM_RECREATEFORBIDI, 0, 0);
  }
  TMessage m{CM_PARENTBIDIMODECHANGED, 0, 0, 0};
  for (TControl* c : std::vector<TControl*>(controls_)) c->WindowProc(m);
}

void TWinControl::DefaultHandler(TMessage& msg) {
  if (!handle_ || IsPrivateMessage(msg.Msg)) return;
  msg.Result = CallWindowProcW(defWndProc_, handle_, msg.Msg, msg.WParam, msg.LParam);
}

// ---------------------------------------------------------------- TCustomControl

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::PaintWindow(HDC dc) {
  TWinControl::PaintWindow(dc);
  canvas_.SetHandle(dc);
  try {
    Paint();
  } catch (...) {
    canvas_.SetHandle(nullptr);
    throw;
  }
  canvas_.SetHandle(nullptr);
}

}  // namespace gui
