/*
 * Wraps the system's tab, tool bar, track bar, progress and date controls, and runs a status bar
 * window that it paints itself. The objects' fields hold the state: a setter stores the value and,
 * once a window exists, passes it on, while CreateHandleDone sends the fields to a window just
 * made. That is why properties can be set before there is a window and survive its being made
 * again. What the user does arrives as CN_ messages in WndProc, which brings the fields up to date
 * before it calls the change handlers. Status panels and tool buttons reach the window through
 * their bar.
 */
#include "gui/ComCtrls.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "gui/ImgList.h"
#include "gui/Menus.h"
#include "gui/rules/StatusBarLayout.h"
#include "rtl/Utf.h"

namespace gui {

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  visible_ = false;  // the page control shows the active page only
  ControlStyle |= csAcceptsControls;
}

// Leave the page control while still a sheet, so that it can drop the page.
TTabSheet::~TTabSheet() {
  // The page control recognises a leaving sheet by dynamic_cast. That would fail once this
  // destructor has ended and only the base part is left, and pages_ would keep a pointer to a dead
  // sheet.
  if (parent_) SetParent(nullptr);
}

// Null without a parent and also when the parent is some other kind of control; the callers take
// both as having no tabs to keep up to date.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(parent_); }

void TTabSheet::SetPageControl(TPageControl* pc) { SetParent(pc); }

// Counts every page of the page control, with or without a tab; -1 when the sheet is on none.
int TTabSheet::PageIndex() const {
  TPageControl* pc = PageControl();
  if (!pc) return -1;
  auto it = std::find(pc->pages_.begin(), pc->pages_.end(), this);
  return it == pc->pages_.end() ? -1 : static_cast<int>(it - pc->pages_.begin());
}

// The number the tab window knows the page by, counting only pages that show a tab. With pages A,
// B and C and B's tab hidden, C has PageIndex 2 but TabIndex 1, and B has -1.
int TTabSheet::TabIndex() const {
  TPageControl* pc = PageControl();
  if (!pc || !tabVisible_) return -1;
  int n = 0;
  for (TTabSheet* p : pc->pages_) {
    if (p == this) return n;
    if (p->tabVisible_) ++n;
  }
  return -1;
}

// Hiding the active page's tab moves the page control on to the next page with a tab.
void TTabSheet::SetTabVisible(bool v) {
  if (v == tabVisible_) return;
  tabVisible_ = v;
  TPageControl* pc = PageControl();
  if (!pc) return;
  if (!v && pc->active_ == this) {
    // The search starts at the first page, not after the hidden one: with A, B and C showing tabs
    // and B active, hiding B activates A. If no page has a tab, active_ stays null and ShowActive
    // hides them all.
    pc->active_ = nullptr;
    for (TTabSheet* p : pc->pages_)
      if (p->tabVisible_) {
        pc->active_ = p;
        break;
      }
    pc->ShowActive();
  }
  pc->UpdateTabs();
}

void TTabSheet::SetBorderWidth(int v) {
  v = std::max(0, v);
  if (v == borderWidth_) return;
  borderWidth_ = v;
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, where WndProc takes the new margin
  // off the client area. The children are aligned only after that, to the area that is left.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  AlignControls();
}

void TTabSheet::WndProc(TMessage& msg) {
  // The base works out the ordinary client rectangle first, and the margin is then cut from its
  // result. In the other order the base would overwrite the inset.
  if (msg.Msg == WM_NCCALCSIZE && borderWidth_ > 0 && msg.LParam) {
    TWinControl::WndProc(msg);
    InsetClientArea(msg, borderWidth_);
    return;
  }
  if (msg.Msg == WM_NCPAINT && borderWidth_ > 0 && HandleAllocated()) {
    TWinControl::WndProc(msg);
    // The margin lies outside the client area, so WM_PAINT does not reach it and it has to be
    // painted here.
    PaintClientMargin();
    return;
  }
  TWinControl::WndProc(msg);
}

void TTabSheet::SetImageIndex(int v) {
  if (v == imageIndex_) return;
  imageIndex_ = v;
  if (TPageControl* pc = PageControl()) pc->UpdateTabs();
}

void TTabSheet::DoTextChanged() {
  if (TPageControl* pc = PageControl()) pc->UpdateTabs();
}

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  width_ = 289;
  height_ = 193;
  TabStop = true;
  ControlStyle |= csAcceptsControls;
}

void TPageControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClassName = WC_TABCONTROLW;
  // Owner drawing is asked for when the window is made, which is why SetOwnerDraw makes an
  // existing window again.
  if (ownerDraw_) p.Style |= TCS_OWNERDRAWFIXED;
}

void TPageControl::SetOwnerDraw(bool v) {
  if (v == ownerDraw_) return;
  ownerDraw_ = v;
  if (handle_) RecreateWnd();
}

void TPageControl::SetImages(TCustomImageList* images) {
  if (images == images_) return;
  // The list belongs to someone else. The notification lets this control forget the list when it
  // is freed, so it is withdrawn from the old list and asked of the new one.
  if (images_) images_->RemoveFreeNotification(this);
  images_ = images;
  if (images_) images_->FreeNotification(this);
  SendImageList();
  // The tabs are built again as well, because each carries its image number only while there is a
  // list and -1 otherwise.
  UpdateTabs();
}

void TPageControl::Notification(TComponent* component, rtl::TOperation op) {
  TWinControl::Notification(component, op);
  // The list is going away: the field and the window must both let go of it, or the next painting
  // could use a destroyed image list.
  if (op == rtl::TOperation::opRemove && component && component == images_) {
    images_ = nullptr;
    SendImageList();
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
  }
}

void TPageControl::SendImageList() {
  if (handle_) SendMessageW(handle_, TCM_SETIMAGELIST, 0, LPARAM(images_ ? images_->Handle() : nullptr));
}

void TPageControl::CreateHandleDone() {
  // A new tab window has no list and no tabs. The list goes in first, so that the tab row already
  // has its icons when the page area is measured.
  SendImageList();
  UpdateTabs();
  LayoutPages();
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // A page that sits on another parent is refused without a change; null is accepted and leaves no
  // page active.
  if (page && page->Parent() != this) return;
  active_ = page;
  ShowActive();
  // A page whose tab is hidden can still be active: it shows, and the window is told -1, so no tab
  // is selected. TCM_SETCURSEL sends no TCN_SELCHANGE, so OnChange does not run for a change made
  // by the program.
  if (handle_) SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(page ? page->TabIndex() : -1), 0);
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int i) {
  // An index out of range leaves no page active.
  SetActivePage(i >= 0 && i < PageCount() ? pages_[static_cast<size_t>(i)] : nullptr);
}

// Makes the pages' visibility follow active_, which callers set beforehand; with active_ null
// every page is hidden.
void TPageControl::ShowActive() {
  for (TTabSheet* p : pages_)
    if (p != active_) p->SetVisible(false);
  if (active_) {
    active_->SetVisible(true);
    active_->BringToFront();
  }
}

void TPageControl::UpdateTabs() {
  if (!handle_) return;
  // The tabs are made afresh from the pages rather than patched. Deleting them loses the selection
  // too, so it is set again after the loop.
  SendMessageW(handle_, TCM_DELETEALLITEMS, 0, 0);
  int n = 0;
  for (TTabSheet* p : pages_) {
    // Hidden pages get no item and do not advance n, which keeps the item numbers equal to what
    // TabIndex returns.
    if (!p->tabVisible_) continue;
    std::wstring caption = rtl::W(p->Caption());
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = caption.data();
    item.iImage = images_ ? p->imageIndex_ : -1;
    SendMessageW(handle_, TCM_INSERTITEMW, static_cast<WPARAM>(n++), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(active_ ? active_->TabIndex() : -1), 0);
  LayoutPages();
}

TRect TPageControl::DisplayRect() {
  // Without a window there is nothing to measure, so the area is estimated: a control of 289 by
  // 193 gives 4, 24, 285, 189. The lower limits keep a tiny control from producing a negative
  // width or height.
  if (!handle_) return Rect(4, 24, std::max(4, width_ - 4), std::max(24, height_ - 4));
  RECT r;
  GetClientRect(handle_, &r);
  // FALSE asks for the way from the whole client rectangle to the part left for pages, which
  // depends on the font, the icons and the number of tab rows.
  SendMessageW(handle_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return {r.left, r.top, r.right, r.bottom};
}

void TPageControl::LayoutPages() {
  TRect d = DisplayRect();
  // Hidden pages are placed too, so that switching pages only has to change what is visible.
  for (TTabSheet* p : pages_) p->SetBounds(d.Left, d.Top, d.Width(), d.Height());
}

void TPageControl::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case CM_CONTROLLISTCHANGE:
      // A nonzero LParam means the control has just been added, zero that it is leaving. Children
      // that are not sheets pass straight to the base.
      if (auto* sheet = dynamic_cast<TTabSheet*>(reinterpret_cast<TControl*>(msg.WParam))) {
        if (msg.LParam) {
          pages_.push_back(sheet);
          // The first page that has a tab becomes active by itself; later ones do not take over.
          if (!active_ && sheet->tabVisible_) active_ = sheet;
        } else {
          pages_.erase(std::remove(pages_.begin(), pages_.end(), sheet), pages_.end());
          // No other page takes the place of an active page that leaves; UpdateTabs then clears
          // the window's selection.
          if (active_ == sheet) active_ = nullptr;
          sheet->SetVisible(false);
        }
        ShowActive();
        UpdateTabs();
        // Before there is a window UpdateTabs returns at once and lays nothing out, so the new
        // sheet gets its estimated place here.
        if (msg.LParam) {
          TRect d = DisplayRect();
          sheet->SetBounds(d.Left, d.Top, d.Width(), d.Height());
        }
      }
      break;
    case CN_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(msg.LParam);
      if (hdr->code == static_cast<UINT>(TCN_SELCHANGING)) {
        bool allow = true;
        if (OnChanging) OnChanging(this, allow);
        // The tab window reads the answer the other way round: TRUE refuses the change. Without a
        // handler the change goes ahead.
        msg.Result = allow ? FALSE : TRUE;
      } else if (hdr->code == static_cast<UINT>(TCN_SELCHANGE)) {
        // The window has already moved its selection and only tells the tab's number. TabIndex
        // translates it back to a page, since hidden tabs make it differ from the position in
        // pages_.
        int tab = static_cast<int>(SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
        for (TTabSheet* p : pages_)
          if (p->TabIndex() == tab) active_ = p;
        ShowActive();
        if (OnChange) OnChange(this);
      }
      return;
    }
    case WM_SIZE:
    case CM_FONTCHANGED:  // the tabs take the font's height: the page area moves with them
      TWinControl::WndProc(msg);
      LayoutPages();
      return;
    case CN_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(msg.LParam);
      if (!OnDrawTab) break;
      // The canvas borrows the item's DC, which is valid only during this message, and afterwards
      // gets back the handle it had, or none.
      HDC before = canvas_.HandleAllocated() ? canvas_.Handle() : nullptr;
      canvas_.SetHandle(di->hDC);
      canvas_.Font().Assign(&Font());
      const RECT& r = di->rcItem;
      // The handler receives the tab's number among the tabs shown, not the page's PageIndex.
      OnDrawTab(this, static_cast<int>(di->itemID), TRect(r.left, r.top, r.right, r.bottom),
                (di->itemState & ODS_SELECTED) != 0);
      canvas_.SetHandle(before);
      msg.Result = TRUE;
      return;
    }
    default:
      break;
  }
  TWinControl::WndProc(msg);
}

namespace {

// A blank border Width pixels wide inside a bar's edge: the client area shrinks by it (the
// first rectangle of either form of WM_NCCALCSIZE), and it shows the bar's colour until
// someone paints it otherwise.
void InsetCalcSize(TMessage& msg, const RECT& in) {
  auto* r = reinterpret_cast<RECT*>(msg.LParam);
  r->left += in.left;
  r->top += in.top;
  // A window smaller than its borders ends with an empty client area rather than a reversed one:
  // 10 pixels wide with 8 taken on each side gives left 8 and right 8.
  r->right = std::max(r->left, r->right - in.right);
  r->bottom = std::max(r->top, r->bottom - in.bottom);
}

void BorderCalcSize(TMessage& msg, int width) {
  if (width > 0) InsetCalcSize(msg, RECT{width, width, width, width});
}

void PaintBlankBorder(HWND wnd, const RECT& in, TColor color) {
  if (in.left <= 0 && in.top <= 0 && in.right <= 0 && in.bottom <= 0) return;
  RECT wr;
  GetWindowRect(wnd, &wr);
  // A window DC has its origin at the window's own corner, so the screen rectangle is moved to 0,
  // 0.
  OffsetRect(&wr, -wr.left, -wr.top);
  HDC dc = GetWindowDC(wnd);
  // The client area is cut out of the clipping, so the fill below touches only the border. A
  // window of 100 by 20 with insets of 2 leaves out 2, 2 to 98, 18.
  ExcludeClipRect(dc, in.left, in.top, wr.right - in.right, wr.bottom - in.bottom);
  HBRUSH brush = CreateSolidBrush(ColorToColorRef(color));
  FillRect(dc, &wr, brush);
  DeleteObject(brush);
  ReleaseDC(wnd, dc);
}

void PaintBlankBorder(HWND wnd, int width, TColor color) {
  if (width > 0) PaintBlankBorder(wnd, RECT{width, width, width, width}, color);
}

// Makes Windows calculate the client area again without moving or sizing the window, so that
// WM_NCCALCSIZE applies new insets. Null is let through because the setters also run before there
// is a window.
void FrameChanged(HWND wnd) {
  if (wnd)
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

// ---------------------------------------------------------------- TStatusBar

void TStatusPanel::SetText(const std::string& s) {
  // Setting the same text again costs nothing, so a caller may refresh a panel as often as it
  // likes.
  if (s == text_) return;
  text_ = s;
  bar_->UpdatePanel(Index());
}

void TStatusPanel::SetWidth(int w) {
  width_ = w;
  // The parts are described by their right edges, so one width shifts every later panel and all
  // edges are sent again.
  bar_->UpdateParts();
}

void TStatusPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  // The alignment travels inside the text as leading tabs, so changing it means sending the text
  // again.
  bar_->UpdatePanel(Index());
}

int TStatusPanel::Index() const {
  auto& v = bar_->panels_.items_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  // A panel not in the list gives -1, which UpdatePanel ignores.
  return -1;
}

TStatusPanel* TStatusPanels::Add() {
  // Panels are held by pointer, so the one returned stays where it is while the list grows; it
  // lives until Clear or the end of the list.
  items_.push_back(std::make_unique<TStatusPanel>(bar_));
  bar_->UpdateParts();
  return items_.back().get();
}

void TStatusPanels::Clear() {
  items_.clear();
  bar_->UpdateParts();
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
  width_ = 200;
  height_ = 19;
  align_ = TAlign::alBottom;
}

TStatusBar::~TStatusBar() {
  // The window goes after this part of the bar, and its WM_DESTROY no longer reaches the
  // bar's own handling: the theme it opened is closed here.
  CloseTheme();
  if (defaultFont_) DeleteObject(defaultFont_);
}

void TStatusBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // A window of our own class that paints its parts as the system's status bar does and
  // answers the same SB_ messages, so that no common controls library loads for it.
  p.ClassStyle = CS_DBLCLKS | CS_VREDRAW;
  // Our alignment places the bar; it never moves itself to its parent's foot.
  p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  p.Style &= ~static_cast<DWORD>(WS_BORDER | WS_TABSTOP);
  // The style is what GripShows and PaintPart read later, so a change of the grip has to make the
  // window again.
  if (sizeGrip_) p.Style |= SBARS_SIZEGRIP;
}

// A new window starts as the system's bar does: one part to the right edge holding the
// window's caption, not simple, drawn with the visual style's "Status" parts when a
// style is on.
void TStatusBar::CreateWnd() {
  // Must come before the window is made: WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH use the first
  // part without checking. SB_SETPARTS refuses a count of zero, so parts_ is not emptied later
  // either.
  parts_.assign(1, TBarPart{});
  parts_[0].text = rtl::W(text_);
  parts_[0].hasText = !parts_[0].text.empty();
  simplePart_ = TBarPart{};
  simple_ = false;
  windowFont_ = nullptr;
  TWinControl::CreateWnd();
  // A theme handle still held is closed first, as the next line overwrites it. OpenThemeData gives
  // null when no visual style is on, and painting then falls back to classic edges.
  CloseTheme();
  theme_ = OpenThemeData(handle_, L"Status");
}

void TStatusBar::CloseTheme() {
  if (theme_) CloseThemeData(static_cast<HTHEME>(theme_));
  // Cleared so that WM_DESTROY, a theme change and the destructor can each call this without
  // closing one handle twice.
  theme_ = nullptr;
}

void TStatusBar::SetSizeGrip(bool v) {
  if (v == sizeGrip_) return;
  sizeGrip_ = v;
  if (handle_) RecreateWnd();
}

void TStatusBar::SetBorderWidth(int v) {
  v = std::max(0, v);
  if (v == borderWidth_) return;
  borderWidth_ = v;
  FrameChanged(handle_);
}

void TStatusBar::CreateHandleDone() {
  UpdateParts();
  SendMessageW(handle_, SB_SIMPLE, simplePanel_, 0);
  SendMessageW(handle_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(rtl::W(simpleText_).c_str()));
}

// Each panel ends where the sum of the widths so far ends; the last one runs to the
// bar's right edge, as the class library lays them out.
void TStatusBar::UpdateParts() {
  if (!handle_) return;
  std::vector<int> edges;
  int x = 0;
  for (int i = 0; i < panels_.Count(); ++i) {
    // Widths of 50, 80 and 100 become the edges 50, 130 and -1; -1 stands for the bar's right
    // edge, so the last width is not used.
    x += panels_.Items(i)->Width();
    edges.push_back(i + 1 == panels_.Count() ? -1 : x);
  }
  // A bar without panels still needs one part, since SB_SETPARTS refuses an empty list.
  if (edges.empty()) edges.push_back(-1);
  SendMessageW(handle_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  // Part numbers may now belong to other panels, so every text is sent again; the window does not
  // repaint a part whose text and style are unchanged.
  for (int i = 0; i < panels_.Count(); ++i) UpdatePanel(i);
}

// The bar centres text after one tab and right-aligns it after two.
void TStatusBar::UpdatePanel(int i) {
  if (!handle_ || i < 0 || i >= panels_.Count()) return;
  TStatusPanel* p = panels_.Items(i);
  std::string prefix = p->Alignment() == TAlignment::taCenter ? "\t" : p->Alignment() == TAlignment::taRightJustify ? "\t\t" : "";
  std::wstring w = rtl::W(prefix + p->Text());
  SendMessageW(handle_, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w.c_str()));
}

void TStatusBar::SetSimplePanel(bool v) {
  simplePanel_ = v;
  if (handle_) SendMessageW(handle_, SB_SIMPLE, v, 0);
}

void TStatusBar::SetSimpleText(const std::string& s) {
  simpleText_ = s;
  if (handle_) SendMessageW(handle_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(rtl::W(s).c_str()));
}

std::string TStatusBar::WindowPartText(int i) {
  HWND h = Handle();
  // The answer holds the length in its low word and the part's style in the high word. The buffer
  // gets one character more for the terminator.
  int n = LOWORD(SendMessageW(h, SB_GETTEXTLENGTHW, static_cast<WPARAM>(i), 0));
  std::wstring w(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(h, SB_GETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w.data()));
  // Cuts at the terminator, which also gives an empty string when the window wrote nothing because
  // the part has no text.
  w.resize(wcslen(w.c_str()));
  return rtl::U8(w);
}

void TStatusBar::WndProc(TMessage& msg) {
  if (msg.Msg == WM_NCCALCSIZE) {
    TWinControl::WndProc(msg);
    BorderCalcSize(msg, borderWidth_);
    return;
  }
  if (msg.Msg == WM_NCPAINT) {
    TWinControl::WndProc(msg);
    PaintBlankBorder(handle_, borderWidth_, Color());
    return;
  }
  if (msg.Msg == WM_SIZE) {
    TWinControl::WndProc(msg);
    // The last part and the grip hang on the right edge, so a new size concerns the whole bar and
    // not just the strip that appeared.
    InvalidateRect(handle_, nullptr, TRUE);
    return;
  }
  TWinControl::WndProc(msg);
}

// ------------------------------------------------ the bar's window: its messages

namespace {

statusbar::Box ClientBox(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return {r.left, r.top, r.right, r.bottom};
}

RECT AsRect(const statusbar::Box& b) { return {b.left, b.top, b.right, b.bottom}; }

}  // namespace

// A font from WM_SETFONT belongs to its sender and is only borrowed. The default one is made at
// first need, kept, and deleted in the destructor.
HFONT TStatusBar::WindowFont() {
  if (windowFont_) return windowFont_;
  if (!defaultFont_) defaultFont_ = CreateStatusFont();
  return defaultFont_;
}

// The part a message names by the low byte of its wParam: the simple panel's text stands
// in for every part while the bar is simple.
TStatusBar::TBarPart* TStatusBar::ReadPart(WPARAM w) {
  const size_t i = w & 0xff;
  // The number is checked even while the bar is simple: asking a bar of three parts for part 255
  // gives null, not the simple text.
  if (i >= parts_.size()) return nullptr;
  return simple_ ? &simplePart_ : &parts_[i];
}

RECT TStatusBar::PartRect(int i) {
  const statusbar::Box client = ClientBox(handle_);
  if (simple_ || i < 0) return AsRect(statusbar::SimpleBox(client));
  std::vector<int> edges;
  for (const TBarPart& p : parts_) edges.push_back(p.edge);
  // Callers must pass a number below parts_.size(), as at() throws beyond it; a negative one
  // stands for the simple panel.
  return AsRect(statusbar::PartBoxes(edges, client).at(static_cast<size_t>(i)));
}

// The grip needs the style and a parent that is not maximized, because a maximized window cannot
// be sized by its corner.
bool TStatusBar::GripShows() {
  return (GetWindowLongW(handle_, GWL_STYLE) & SBARS_SIZEGRIP) &&
         !(GetWindowLongW(GetParent(handle_), GWL_STYLE) & WS_MAXIMIZE);
}

namespace {
UINT ClickCode(UINT mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDBLCLK: return NM_DBLCLK;
    case WM_RBUTTONUP: return NM_RCLICK;
    case WM_RBUTTONDBLCLK: return NM_RDBLCLK;
    default: return NM_CLICK;
  }
}
}  // namespace

void TStatusBar::Notify(UINT code, const TMessage& msg) {
  NMMOUSE nm{};
  nm.hdr.hwndFrom = handle_;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetWindowLongPtrW(handle_, GWLP_ID));
  nm.hdr.code = code;
  nm.pt = {msg.XPos(), msg.YPos()};
  nm.dwItemSpec = static_cast<DWORD_PTR>(-2);
  // A simple bar reports 255. Otherwise the first part whose left and right edges take in the
  // click counts, whatever its height, and -2 stays when the click falls between parts.
  if (simple_) {
    nm.dwItemSpec = 255;
  } else {
    for (size_t i = 0; i < parts_.size(); ++i) {
      const RECT r = PartRect(static_cast<int>(i));
      if (nm.pt.x >= r.left && nm.pt.x <= r.right) {
        nm.dwItemSpec = i;
        break;
      }
    }
  }
  nm.dwHitInfo = 0x30000;
  SendMessageW(GetParent(handle_), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Answers the messages a system status bar would. A case that returns has settled msg.Result; one
// that breaks, such as a click or WM_DESTROY, goes on to the base as well.
void TStatusBar::DefaultHandler(TMessage& msg) {
  if (!handle_) return TWinControl::DefaultHandler(msg);
  switch (msg.Msg) {
    case SB_SETPARTS: {
      // Part numbers travel in the low byte of wParam, 0 to 255, so more than 256 parts could not
      // be addressed.
      const int n = std::min(static_cast<int>(msg.WParam), 256);
      const int* edges = reinterpret_cast<const int*>(msg.LParam);
      if (n <= 0 || !edges) {
        msg.Result = FALSE;
        return;
      }
      // Parts that remain keep their text and style, new ones start empty, and those beyond the
      // new count are lost with their text.
      parts_.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) parts_[static_cast<size_t>(i)].edge = edges[i];
      InvalidateRect(handle_, nullptr, FALSE);
      msg.Result = TRUE;
      return;
    }
    case SB_GETPARTS: {
      if (auto* out = reinterpret_cast<int*>(msg.LParam)) {
        // wParam is the room in the caller's array, so no more than that is written. The result is
        // the full count, which lets a caller pass null just to ask for it.
        const size_t n = std::min(static_cast<size_t>(msg.WParam), parts_.size());
        for (size_t i = 0; i < n; ++i) out[i] = parts_[i].edge;
      }
      msg.Result = static_cast<LRESULT>(parts_.size());
      return;
    }
    case SB_SETTEXTW: {
      // The low byte names the part and the next byte its style: 0x0102 means part 2 with style
      // 0x0100. 255 means the simple panel.
      const size_t i = msg.WParam & 0xff;
      const WORD style = static_cast<WORD>(msg.WParam & 0xff00);
      TBarPart* part = i == SB_SIMPLEID ? &simplePart_ : i < parts_.size() ? &parts_[i] : nullptr;
      if (!part) {
        msg.Result = FALSE;
        return;
      }
      const auto* text = reinterpret_cast<const wchar_t*>(msg.LParam);
      if (style & SBT_OWNERDRAW) {
        part->text.clear();
        part->hasText = false;
        // For an owner-drawn part lParam is a value for the parent, not text; it is kept as it is
        // and handed back in WM_DRAWITEM.
        part->data = msg.LParam;
      } else {
        std::wstring kept = statusbar::KeptText(text ? text : L"");
        // The length is answered in a word: a longer text is kept cut there.
        if (kept.size() > 0xFFFF) kept.resize(0xFFFF);
        msg.Result = TRUE;
        if (part->style == style && part->hasText == (text != nullptr) && part->text == kept && !part->data)
          return;  // nothing to repaint
        part->text = std::move(kept);
        // Null and an empty string are told apart: after null, reading the text back leaves the
        // caller's buffer untouched.
        part->hasText = text != nullptr;
        part->data = 0;
      }
      part->style = style;
      const RECT r = part == &simplePart_ ? PartRect(-1) : PartRect(static_cast<int>(i));
      InvalidateRect(handle_, &r, FALSE);
      // Painted at once, so a new status text is seen even while the program is busy and not
      // fetching messages.
      UpdateWindow(handle_);
      msg.Result = TRUE;
      return;
    }
    case SB_GETTEXTW:
    case SB_GETTEXTLENGTHW: {
      const TBarPart* part = ReadPart(msg.WParam);
      if (!part) {
        msg.Result = 0;
        return;
      }
      if (part->style & SBT_OWNERDRAW) {
        // An owner-drawn part gives back the parent's value for its text, and length zero with the
        // style for its length.
        msg.Result = msg.Msg == SB_GETTEXTW ? part->data : MAKELONG(0, part->style);
        return;
      }
      // The message carries no buffer size. The caller must have made room for the length that
      // SB_GETTEXTLENGTHW answers and one more for the terminator.
      if (msg.Msg == SB_GETTEXTW && msg.LParam && part->hasText)
        wcscpy(reinterpret_cast<wchar_t*>(msg.LParam), part->text.c_str());
      // Five characters in style 0x0100 are answered as 0x01000005.
      msg.Result = MAKELONG(part->text.size(), part->style);
      return;
    }
    case SB_SIMPLE: {
      const bool v = msg.WParam != 0;
      msg.Result = TRUE;
      if (v == simple_) return;
      simple_ = v;
      // Sent after simple_ has changed, so a parent that asks SB_ISSIMPLE while handling it gets
      // the new mode. Setting the mode the bar already has sends nothing.
      NMHDR nm{handle_, static_cast<UINT_PTR>(GetWindowLongPtrW(handle_, GWLP_ID)), SBN_SIMPLEMODECHANGE};
      SendMessageW(GetParent(handle_), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
      InvalidateRect(handle_, nullptr, FALSE);
      return;
    }
    case SB_ISSIMPLE:
      msg.Result = simple_;
      return;
    case SB_GETRECT: {
      const int i = static_cast<int>(msg.WParam & 0xff);
      // An unknown part or a null pointer is answered with zero, and nothing is written.
      msg.Result = i < static_cast<int>(parts_.size()) && msg.LParam;
      if (msg.Result) *reinterpret_cast<RECT*>(msg.LParam) = PartRect(i);
      return;
    }
    case SB_GETBORDERS: {
      if (auto* out = reinterpret_cast<int*>(msg.LParam)) {
        out[0] = statusbar::kHorzBorder;
        out[1] = statusbar::kVertBorder;
        out[2] = statusbar::kGap;
      }
      msg.Result = TRUE;
      return;
    }
    case WM_SETFONT:
      windowFont_ = reinterpret_cast<HFONT>(msg.WParam);
      if (LOWORD(msg.LParam)) InvalidateRect(handle_, nullptr, FALSE);
      msg.Result = 0;
      return;
    case WM_GETFONT:
      msg.Result = reinterpret_cast<LRESULT>(WindowFont());
      return;
    // The window's text is its first part's.
    case WM_SETTEXT: {
      // As the first part's text, with the part's own style.
      TMessage set = msg;
      set.Msg = SB_SETTEXTW;
      // The style occupies the high byte only, so this wParam also names part 0 by its low byte.
      set.WParam = parts_[0].style;
      DefaultHandler(set);
      msg.Result = TRUE;
      return;
    }
    case WM_GETTEXT: {
      const std::wstring& t = parts_[0].text;
      if (!parts_[0].hasText) {
        msg.Result = 0;
        return;
      }
      const size_t size = msg.WParam;
      auto* buf = reinterpret_cast<wchar_t*>(msg.LParam);
      // Without room to write, the answer is the length of the text.
      if (!size || !buf) {
        msg.Result = static_cast<LRESULT>(t.size());
        return;
      }
      // One place is kept for the terminator: a text of 9 characters read into a buffer of 6 gives
      // 5 characters and the zero.
      const size_t n = std::min(t.size(), size - 1);
      wmemcpy(buf, t.c_str(), n);
      buf[n] = L'\0';
      msg.Result = static_cast<LRESULT>(n);
      return;
    }
    // The length is the simple panel's while the bar is simple, as the system's bar says.
    case WM_GETTEXTLENGTH: {
      const TBarPart& p = *ReadPart(0);
      msg.Result = static_cast<LRESULT>(p.style & SBT_OWNERDRAW ? 0 : p.text.size());
      return;
    }
    case WM_NCHITTEST: {
      if (GripShows()) {
        // The message gives screen coordinates, while the grip test works in the bar's client
        // area.
        POINT p{msg.XPos(), msg.YPos()};
        ::ScreenToClient(handle_, &p);
        // The grip answers a scroll bar's width, as the system's bar does, and all the way
        // across the style's grip where that is drawn wider.
        const int gripWidth = std::max<int>(ScaledSystemMetric(SM_CXVSCROLL), ThemedGripSize(nullptr).cx);
        if (statusbar::OnGrip(p.x, ClientBox(handle_), gripWidth)) {
          // In a window laid out from right to left the corner to drag is the left one.
          msg.Result = GetWindowLongW(handle_, GWL_EXSTYLE) & WS_EX_LAYOUTRTL ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
          return;
        }
      }
      break;
    }
    // A press on the grip sizes the parent.
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
      PostMessageW(GetParent(handle_), msg.Msg, msg.WParam, msg.LParam);
      msg.Result = 0;
      return;
    // A click tells the parent which part it fell on.
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      Notify(ClickCode(msg.Msg), msg);
      break;
    case WM_THEMECHANGED:
      // Handles opened under the previous visual style no longer hold after the change; with
      // styles switched off the new one is null.
      CloseTheme();
      theme_ = OpenThemeData(handle_, L"Status");
      InvalidateRect(handle_, nullptr, TRUE);
      msg.Result = 0;
      return;
    case WM_DESTROY:
      CloseTheme();
      break;
    default:
      break;
  }
  TWinControl::DefaultHandler(msg);
}

// ------------------------------------------------ the bar's window: its painting

// As the system's bar: the background (the visual style's, else the face colour), the
// parts with their sunken edges (the style's panes) and texts, then the grip.
void TStatusBar::PaintWindow(HDC dc) {
  if (!IsWindowVisible(handle_)) return;
  RECT rc{};
  GetClientRect(handle_, &rc);
  HTHEME theme = static_cast<HTHEME>(theme_);
  // The class background the system's bar is erased with comes first.
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  if (theme) DrawThemeBackground(theme, dc, 0, 0, &rc, nullptr);
  HGDIOBJ oldFont = SelectObject(dc, WindowFont());
  if (simple_) {
    PaintPart(dc, simplePart_, PartRect(-1), 0, theme);
  } else {
    for (size_t i = 0; i < parts_.size(); ++i) PaintPart(dc, parts_[i], PartRect(static_cast<int>(i)), static_cast<int>(i), theme);
  }
  SelectObject(dc, oldFont);
  // The visual style's grip is tried first. When there is no theme, or it fails to draw, the
  // classic grip below is used.
  if (!GripShows() || PaintThemedGrip(dc, rc)) return;
  // The grip grows with the form's scale, as the bar's height and font do.
  RECT g = AsRect(statusbar::GripBox({rc.left, rc.top, rc.right, rc.bottom}, ScaledSystemMetric(SM_CXVSCROLL),
                                     ScaledSystemMetric(SM_CYHSCROLL)));
  DrawFrameControl(dc, &g, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

// The size of the style's grip at the form's scale, or zeros when there is no theme or it gives no
// size. The hit test calls it too, without a DC, so that the area answering the mouse covers what
// is drawn.
SIZE TStatusBar::ThemedGripSize(HDC dc) {
  HTHEME theme = static_cast<HTHEME>(theme_);
  SIZE s{};
  if (!theme || FAILED(GetThemePartSize(theme, dc, SP_GRIPPER, 0, nullptr, TS_DRAW, &s)) || s.cx <= 0 || s.cy <= 0)
    return {};
  // The style's size is taken as meant for 96 dots per inch: 16 by 16 becomes 20 by 20 at 120.
  const int ppi = CurrentPPI();
  return {MulDiv(s.cx, ppi, 96), MulDiv(s.cy, ppi, 96)};
}

bool TStatusBar::PaintThemedGrip(HDC dc, const RECT& client) {
  HTHEME theme = static_cast<HTHEME>(theme_);
  const SIZE scaled = ThemedGripSize(dc);
  SIZE s{};
  // False means nothing was drawn, which sends PaintWindow on to the classic grip.
  if (scaled.cx <= 0 || FAILED(GetThemePartSize(theme, dc, SP_GRIPPER, 0, nullptr, TS_DRAW, &s))) return false;
  const RECT g{client.right - scaled.cx, client.bottom - scaled.cy, client.right, client.bottom};
  if (s.cx == scaled.cx && s.cy == scaled.cy) return SUCCEEDED(DrawThemeBackground(theme, dc, SP_GRIPPER, 0, &g, nullptr));
  // The style draws its grip at its own size only: drawn there over what lies under the
  // corner, and the whole stretched into the corner at the form's scale.
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, s.cx, s.cy);
  // Either of the two can fail alone, so each is released only if it was made.
  if (!mem || !bmp) {
    if (bmp) DeleteObject(bmp);
    if (mem) DeleteDC(mem);
    return false;
  }
  HGDIOBJ old = SelectObject(mem, bmp);
  SetStretchBltMode(mem, COLORONCOLOR);
  StretchBlt(mem, 0, 0, s.cx, s.cy, dc, g.left, g.top, scaled.cx, scaled.cy, SRCCOPY);
  const RECT at{0, 0, s.cx, s.cy};
  const bool drawn = SUCCEEDED(DrawThemeBackground(theme, mem, SP_GRIPPER, 0, &at, nullptr));
  // The canvas is touched only when the style drew its part, so after a failure the classic grip
  // goes onto an untouched background.
  if (drawn) {
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, g.left, g.top, scaled.cx, scaled.cy, mem, 0, 0, s.cx, s.cy, SRCCOPY);
    SetStretchBltMode(dc, mode);
  }
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  return drawn;
}

void TStatusBar::PaintPart(HDC dc, const TBarPart& part, RECT r, int index, HTHEME theme) {
  // Parts without width or wholly outside the area being painted are skipped, which saves calling
  // the parent for an owner-drawn part nobody sees.
  if (r.right < r.left || !RectVisible(dc, &r)) return;
  if (theme) {
    // The pane that can hold the grip is the last one, or the only one of a simple bar. The style
    // alone decides, so the pane stays the same while the parent is maximized.
    const bool gripPane = (GetWindowLongW(handle_, GWL_STYLE) & SBARS_SIZEGRIP) &&
                          (simple_ || index + 1 == static_cast<int>(parts_.size()));
    DrawThemeBackground(theme, dc, gripPane ? SP_GRIPPERPANE : SP_PANE, 0, &r, nullptr);
  } else {
    // Raised edges win over no border when both bits are set. BF_ADJUST shrinks r to the inside of
    // the edge, so what follows draws within it.
    const UINT edge = part.style & SBT_POPOUT ? BDR_RAISEDOUTER : part.style & SBT_NOBORDERS ? 0 : BDR_SUNKENOUTER;
    DrawEdge(dc, &r, edge, BF_RECT | BF_ADJUST);
  }
  if (part.style & SBT_OWNERDRAW) {
    // The parent draws the part, as it does for the system's bar.
    DRAWITEMSTRUCT dis{};
    dis.CtlID = static_cast<UINT>(GetWindowLongPtrW(handle_, GWLP_ID));
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = handle_;
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = static_cast<ULONG_PTR>(part.data);
    SendMessageW(GetParent(handle_), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  if (part.text.empty()) return;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  r.left += 3;
  // Each run is drawn into the whole part with its own alignment, so a left and a right text can
  // share one part.
  for (const statusbar::TextRun& run : statusbar::TextRuns(part.text)) {
    const UINT align = run.align == statusbar::Align::Center ? DT_CENTER
                       : run.align == statusbar::Align::Right ? DT_RIGHT
                                                               : DT_LEFT;
    DrawTextW(dc, run.text.c_str(), static_cast<int>(run.text.size()), &r,
              align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

// ---------------------------------------------------------------- TToolBar

int TToolButton::Index() const {
  for (int i = 0; i < bar_->ButtonCount(); ++i)
    if (bar_->Buttons(i) == this) return i;
  return -1;
}

void TToolButton::SetCaption(const std::string& s) {
  caption_ = s;
  // A caption or an image changes what the window's button is made of, so the buttons are built
  // again; the state setters below only send new state bits.
  bar_->RebuildButtons();
}

void TToolButton::SetImageIndex(int v) {
  imageIndex_ = v;
  bar_->RebuildButtons();
}

void TToolButton::SetEnabled(bool v) {
  enabled_ = v;
  bar_->UpdateButton(this);
}

void TToolButton::SetDown(bool v) {
  down_ = v;
  bar_->UpdateButton(this);
}

void TToolButton::SetMarked(bool v) {
  marked_ = v;
  bar_->UpdateButton(this);
}

void TToolButton::SetIndeterminate(bool v) {
  indeterminate_ = v;
  bar_->UpdateButton(this);
}

void TToolButton::Click() {
  // The handler receives the tool bar as its sender, not the button.
  if (OnClick) OnClick(bar_);
}

TRect TToolButton::BoundsRect() const {
  RECT r{};
  // TB_GETRECT looks the button up by its command id, not its position. Without a window, or when
  // the message fails, the rectangle is empty.
  if (!bar_->HandleAllocated() || !SendMessageW(bar_->Handle(), TB_GETRECT, WPARAM(id_), LPARAM(&r))) return {};
  return {r.left, r.top, r.right, r.bottom};
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
  width_ = 150;
  height_ = 29;
  align_ = TAlign::alTop;
}

TToolBar::~TToolBar() = default;

void TToolBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClassName = TOOLBARCLASSNAMEW;
  // Our alignment places the bar; it must not move or size itself.
  p.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  // Flat and list are given when the window is made, so their setters make it again.
  if (flat_) p.Style |= TBSTYLE_FLAT;
  if (list_) p.Style |= TBSTYLE_LIST;
  p.Style &= ~static_cast<DWORD>(WS_TABSTOP);
}

void TToolBar::CreateHandleDone() {
  // The window must learn the size of TBBUTTON before the first button is added, so this comes
  // ahead of RebuildButtons.
  SendMessageW(handle_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(handle_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  RebuildButtons();
}

TToolButton* TToolBar::AddButton(TToolButtonStyle style, const std::string& caption, int imageIndex) {
  // The id links the window's messages to the button. Buttons are held by pointer, so the one
  // returned stays valid while more are added.
  buttons_.push_back(std::make_unique<TToolButton>(this, style, nextId_++));
  TToolButton* b = buttons_.back().get();
  // Written to the fields directly: the setters would build all buttons again for each value,
  // where one rebuild is enough.
  b->caption_ = caption;
  b->imageIndex_ = imageIndex;
  RebuildButtons();
  return b;
}

TToolButton* TToolBar::ButtonByCommand(int id) const {
  for (const auto& b : buttons_)
    if (b->id_ == id) return b.get();
  return nullptr;
}

void TToolBar::SetFlat(bool v) {
  if (v == flat_) return;
  flat_ = v;
  if (handle_) RecreateWnd();
}

void TToolBar::SetList(bool v) {
  if (v == list_) return;
  list_ = v;
  if (handle_) RecreateWnd();
}

void TToolBar::SetShowCaptions(bool v) {
  showCaptions_ = v;
  RebuildButtons();
}

void TToolBar::SetImages(TCustomImageList* images) {
  images_ = images;
  RebuildButtons();
}

void TToolBar::SetHotImages(TCustomImageList* images) {
  hotImages_ = images;
  RebuildButtons();
}

void TToolBar::SetDisabledImages(TCustomImageList* images) {
  disabledImages_ = images;
  RebuildButtons();
}

void TToolBar::SetButtonSize(int width, int height) {
  buttonWidth_ = width;
  buttonHeight_ = height;
  RebuildButtons();
}

void TToolBar::ChangeScale(int m, int d) {
  // A ratio of one, or one with a zero in it, changes nothing, and the base is not called either.
  if (m == d || d == 0 || m == 0) return;
  buttonWidth_ = buttonWidthScale_.Scale(buttonWidth_, m, d);
  buttonHeight_ = buttonHeightScale_.Scale(buttonHeight_, m, d);
  TWinControl::ChangeScale(m, d);
  RebuildButtons();
}

void TToolBar::SetBorderWidth(int v) {
  v = std::max(0, v);
  if (v == borderWidth_) return;
  borderWidth_ = v;
  FrameChanged(handle_);
}

void TToolBar::SetEdgeBorders(TEdgeBorders v) {
  if (v == edgeBorders_) return;
  edgeBorders_ = v;
  FrameChanged(handle_);
}

void TToolBar::SetEdgeInner(TEdgeStyle v) {
  if (v == edgeInner_) return;
  edgeInner_ = v;
  FrameChanged(handle_);
}

void TToolBar::SetEdgeOuter(TEdgeStyle v) {
  if (v == edgeOuter_) return;
  edgeOuter_ = v;
  FrameChanged(handle_);
}

// One pixel for each edge line that is switched on, so 0, 1 or 2.
int TToolBar::EdgeWidth() const {
  return (edgeInner_ != TEdgeStyle::esNone ? 1 : 0) + (edgeOuter_ != TEdgeStyle::esNone ? 1 : 0);
}

TRect TToolBar::NonClientInsets() const {
  const int d = EdgeWidth();
  // The edge lines count only on the chosen sides, the blank border on all four. With both lines,
  // only ebTop chosen and a border of 3, the top inset is 5 and the others 3.
  auto side = [&](TEdgeBorders b) { return (edgeBorders_ & b ? d : 0) + borderWidth_; };
  return {side(ebLeft), side(ebTop), side(ebRight), side(ebBottom)};
}

// The blank border in the bar's colour, then the edge lines over the chosen sides.
void TToolBar::PaintFrame() {
  const TRect in = NonClientInsets();
  PaintBlankBorder(handle_, RECT{in.Left, in.Top, in.Right, in.Bottom}, Color());
  if (EdgeWidth() == 0 || edgeBorders_ == 0) return;
  UINT edge = 0;
  if (edgeOuter_ != TEdgeStyle::esNone) edge |= edgeOuter_ == TEdgeStyle::esRaised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER;
  if (edgeInner_ != TEdgeStyle::esNone) edge |= edgeInner_ == TEdgeStyle::esRaised ? BDR_RAISEDINNER : BDR_SUNKENINNER;
  UINT sides = 0;
  if (edgeBorders_ & ebLeft) sides |= BF_LEFT;
  if (edgeBorders_ & ebTop) sides |= BF_TOP;
  if (edgeBorders_ & ebRight) sides |= BF_RIGHT;
  if (edgeBorders_ & ebBottom) sides |= BF_BOTTOM;
  RECT wr;
  GetWindowRect(handle_, &wr);
  OffsetRect(&wr, -wr.left, -wr.top);
  HDC dc = GetWindowDC(handle_);
  DrawEdge(dc, &wr, edge, sides);
  ReleaseDC(handle_, dc);
}

namespace {
BYTE ButtonStateBits(const TToolButton& b) {
  BYTE s = 0;
  if (b.Enabled()) s |= TBSTATE_ENABLED;
  // A check button that is down is checked, a state it keeps by itself; other kinds are only shown
  // pressed.
  if (b.Down()) s |= b.Style() == TToolButtonStyle::tbsCheck ? TBSTATE_CHECKED : TBSTATE_PRESSED;
  if (b.Marked()) s |= TBSTATE_MARKED;
  if (b.Indeterminate()) s |= TBSTATE_INDETERMINATE;
  return s;
}
}  // namespace

void TToolBar::UpdateButton(TToolButton* b) {
  // TB_SETSTATE replaces the whole state, so all bits are worked out from the button each time.
  // Without a window nothing is lost, as RebuildButtons reads the same fields.
  if (handle_) SendMessageW(handle_, TB_SETSTATE, WPARAM(b->id_), MAKELPARAM(ButtonStateBits(*b), 0));
}

// The window's buttons made again from ours, so that captions, images and sizes always agree.
void TToolBar::RebuildButtons() {
  if (!handle_) return;
  while (SendMessageW(handle_, TB_BUTTONCOUNT, 0, 0) > 0) SendMessageW(handle_, TB_DELETEBUTTON, 0, 0);
  SendMessageW(handle_, TB_SETIMAGELIST, 0, LPARAM(images_ ? images_->Handle() : nullptr));
  SendMessageW(handle_, TB_SETHOTIMAGELIST, 0, LPARAM(hotImages_ ? hotImages_->Handle() : nullptr));
  SendMessageW(handle_, TB_SETDISABLEDIMAGELIST, 0, LPARAM(disabledImages_ ? disabledImages_->Handle() : nullptr));
  std::vector<std::wstring> texts;
  texts.reserve(buttons_.size());
  for (const auto& b : buttons_) {
    TBBUTTON t{};
    t.idCommand = b->id_;
    t.fsState = ButtonStateBits(*b);
    switch (b->style_) {
      case TToolButtonStyle::tbsCheck: t.fsStyle = BTNS_CHECK; break;
      case TToolButtonStyle::tbsDropDown: t.fsStyle = BTNS_DROPDOWN; break;
      case TToolButtonStyle::tbsSeparator:
      case TToolButtonStyle::tbsDivider: t.fsStyle = BTNS_SEP; break;
      default: t.fsStyle = BTNS_BUTTON; break;
    }
    // For a separator this field is its width in pixels, not an image number.
    t.iBitmap = b->style_ == TToolButtonStyle::tbsSeparator || b->style_ == TToolButtonStyle::tbsDivider
                    ? 8
                    : (images_ && b->imageIndex_ >= 0 ? b->imageIndex_ : I_IMAGENONE);
    texts.push_back(rtl::W(b->caption_));
    // -1 gives the button no text. The pointer leads into texts, which keeps the string alive
    // while the button is added.
    t.iString = showCaptions_ && !b->caption_.empty() ? INT_PTR(texts.back().c_str()) : -1;
    SendMessageW(handle_, TB_ADDBUTTONSW, 1, LPARAM(&t));
  }
  SendMessageW(handle_, TB_SETBUTTONSIZE, 0, MAKELPARAM(buttonWidth_, buttonHeight_));
  InvalidateRect(handle_, nullptr, TRUE);
}

void TToolBar::DropDown(TToolButton* b) {
  if (!b->DropdownMenu) return;
  RECT r{};
  SendMessageW(handle_, TB_GETRECT, WPARAM(b->id_), LPARAM(&r));
  // Two points, so both corners of the rectangle go over to screen coordinates; the menu opens at
  // the button's lower left.
  MapWindowPoints(handle_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  b->DropdownMenu->Popup(r.left, r.bottom);
  Perform(CN_DROPDOWNCLOSED, 0, 0);
}

namespace {
TCustomDrawStage StageOf(DWORD stage) {
  // Taking the item bit away lets one table serve the whole bar and single buttons: both
  // CDDS_PREPAINT and CDDS_ITEMPREPAINT become cdPrePaint.
  switch (stage & ~static_cast<DWORD>(CDDS_ITEM)) {
    case CDDS_POSTPAINT: return TCustomDrawStage::cdPostPaint;
    case CDDS_PREERASE: return TCustomDrawStage::cdPreErase;
    case CDDS_POSTERASE: return TCustomDrawStage::cdPostErase;
    default: return TCustomDrawStage::cdPrePaint;
  }
}

TCustomDrawState StateOf(UINT s) {
  TCustomDrawState r = 0;
  if (s & CDIS_SELECTED) r |= cdsSelected;
  if (s & CDIS_GRAYED) r |= cdsGrayed;
  if (s & CDIS_DISABLED) r |= cdsDisabled;
  if (s & CDIS_CHECKED) r |= cdsChecked;
  if (s & CDIS_FOCUS) r |= cdsFocused;
  if (s & CDIS_DEFAULT) r |= cdsDefault;
  if (s & CDIS_HOT) r |= cdsHot;
  if (s & CDIS_MARKED) r |= cdsMarked;
  if (s & CDIS_INDETERMINATE) r |= cdsIndeterminate;
  return r;
}
}  // namespace

void TToolBar::CustomDraw(TMessage& msg) {
  auto* cd = reinterpret_cast<NMTBCUSTOMDRAW*>(msg.LParam);
  const bool item = (cd->nmcd.dwDrawStage & CDDS_ITEM) != 0;
  msg.Result = CDRF_DODEFAULT;
  // Of the stages for the bar as a whole only those before and after painting are passed on; the
  // erase stages keep the default.
  if (!item && cd->nmcd.dwDrawStage != CDDS_PREPAINT && cd->nmcd.dwDrawStage != CDDS_POSTPAINT) return;
  HDC before = canvas_.HandleAllocated() ? canvas_.Handle() : nullptr;
  canvas_.SetHandle(cd->nmcd.hdc);
  canvas_.Font().Assign(&Font());
  bool defaultDraw = true;
  const RECT& rc = cd->nmcd.rc;
  if (!item) {
    if (OnAdvancedCustomDraw)
      OnAdvancedCustomDraw(this, TRect(rc.left, rc.top, rc.right, rc.bottom), StageOf(cd->nmcd.dwDrawStage),
                           defaultDraw);
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
      if (!defaultDraw) msg.Result = CDRF_SKIPDEFAULT;
      // The window reports single buttons and the end of painting only if asked here, so each is
      // asked for only when a handler is there to use it.
      if (OnAdvancedCustomDrawButton) msg.Result |= CDRF_NOTIFYITEMDRAW;
      if (OnAdvancedCustomDraw) msg.Result |= CDRF_NOTIFYPOSTPAINT;
    }
  } else if (TToolButton* b = ButtonByCommand(static_cast<int>(cd->nmcd.dwItemSpec)); b && OnAdvancedCustomDrawButton) {
    TTBCustomDrawFlags flags = 0;
    OnAdvancedCustomDrawButton(this, b, StateOf(cd->nmcd.uItemState), StageOf(cd->nmcd.dwDrawStage), flags,
                               defaultDraw);
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
      // With default drawing kept, the handler is called again after the button is painted;
      // otherwise the window leaves the button to the handler. The flags matter only in this first
      // answer.
      msg.Result = defaultDraw ? CDRF_NOTIFYPOSTPAINT : CDRF_SKIPDEFAULT;
      if (flags & tbNoEdges) msg.Result |= TBCDRF_NOEDGES;
      if (flags & tbHiliteHotTrack) msg.Result |= TBCDRF_HILITEHOTTRACK;
      if (flags & tbNoOffset) msg.Result |= TBCDRF_NOOFFSET;
      if (flags & tbNoMark) msg.Result |= TBCDRF_NOMARK;
      if (flags & tbNoEtchedEffect) msg.Result |= TBCDRF_NOETCHEDEFFECT;
    }
  }
  canvas_.SetHandle(before);
}

void TToolBar::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_NCCALCSIZE: {
      TWinControl::WndProc(msg);
      const TRect in = NonClientInsets();
      InsetCalcSize(msg, RECT{in.Left, in.Top, in.Right, in.Bottom});
      return;
    }
    case WM_NCPAINT:
      TWinControl::WndProc(msg);
      PaintFrame();
      return;
    case WM_ERASEBKGND: {
      // Our window class has no background brush: the bar fills itself with its colour.
      RECT r;
      GetClientRect(handle_, &r);
      HBRUSH brush = CreateSolidBrush(ColorToColorRef(Color()));
      FillRect(reinterpret_cast<HDC>(msg.WParam), &r, brush);
      DeleteObject(brush);
      // Tells Windows that the background is done.
      msg.Result = 1;
      return;
    }
    case CM_FONTCHANGED:
      // A new font makes the window measure its buttons by their captions: they take the
      // bar's button size again, as they have when the font came before them.
      TWinControl::WndProc(msg);
      RebuildButtons();
      return;
    case CN_COMMAND:
      if (TToolButton* b = ButtonByCommand(LOWORD(msg.WParam))) {
        // The window has already toggled the button by the time it sends the command. Its state is
        // fetched before Click, so the handler sees the new Down.
        if (b->style_ == TToolButtonStyle::tbsCheck)
          b->down_ = SendMessageW(handle_, TB_ISBUTTONCHECKED, WPARAM(b->id_), 0) != 0;
        b->Click();
      }
      return;
    case CN_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(msg.LParam);
      if (hdr->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
        CustomDraw(msg);
        return;
      }
      if (hdr->code == static_cast<UINT>(TBN_DROPDOWN)) {
        // The menu is looked up by command id; an unknown id opens nothing.
        if (TToolButton* b = ButtonByCommand(reinterpret_cast<NMTOOLBARW*>(msg.LParam)->iItem)) DropDown(b);
        msg.Result = TBDDRET_DEFAULT;
        return;
      }
      break;
    }
    default:
      break;
  }
  TWinControl::WndProc(msg);
}

// ---------------------------------------------------------------- TTrackBar

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  width_ = 150;
  height_ = 45;
}

void TTrackBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClassName = TRACKBAR_CLASSW;
  p.Style |= orientation_ == TTrackBarOrientation::trVertical ? TBS_VERT : TBS_HORZ;
  switch (tickMarks_) {
    case TTickMark::tmTopLeft: p.Style |= TBS_TOP; break;
    case TTickMark::tmBoth: p.Style |= TBS_BOTH; break;
    default: p.Style |= TBS_BOTTOM; break;
  }
  p.Style |= tickStyle_ == TTickStyle::tsNone ? TBS_NOTICKS : TBS_AUTOTICKS;
}

void TTrackBar::CreateHandleDone() {
  PushRange();
  SendMessageW(handle_, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
}

void TTrackBar::PushRange() {
  if (!handle_) return;
  // The first two messages ask for no redraw and only the position does. It goes last, since the
  // window holds a position within the range it knows.
  SendMessageW(handle_, TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(handle_, TBM_SETRANGEMAX, FALSE, max_);
  SendMessageW(handle_, TBM_SETPOS, TRUE, position_);
}

void TTrackBar::SetOrientation(TTrackBarOrientation v) {
  if (v == orientation_) return;
  orientation_ = v;
  // Width and height change places, so a bar of 150 by 45 becomes 45 by 150 around the same top
  // left corner.
  SetBounds(left_, top_, height_, width_);
  if (handle_) RecreateWnd();
}

void TTrackBar::SetTickMarks(TTickMark v) {
  if (v == tickMarks_) return;
  tickMarks_ = v;
  if (handle_) RecreateWnd();
}

void TTrackBar::SetTickStyle(TTickStyle v) {
  if (v == tickStyle_) return;
  tickStyle_ = v;
  if (handle_) RecreateWnd();
}

void TTrackBar::SetMin(int v) {
  min_ = v;
  // A minimum above the maximum pulls the maximum along: from 0 to 10, SetMin(20) gives the range
  // 20 to 20 with position 20. OnChange does not run, even if the position moved.
  max_ = std::max(max_, v);
  position_ = std::clamp(position_, min_, max_);
  PushRange();
}

void TTrackBar::SetMax(int v) {
  max_ = v;
  // The mirror of SetMin: from 5 to 10, SetMax(2) gives the range 2 to 2.
  min_ = std::min(min_, v);
  position_ = std::clamp(position_, min_, max_);
  PushRange();
}

void TTrackBar::SetPosition(int v) {
  const int before = position_;
  position_ = std::clamp(v, min_, max_);
  if (handle_) SendMessageW(handle_, TBM_SETPOS, TRUE, position_);
  // Compared after clamping: at 10 in a range of 0 to 10, SetPosition(15) changes nothing and
  // raises no event.
  if (position_ != before && OnChange) OnChange(this);
}

void TTrackBar::SetFrequency(int v) {
  frequency_ = std::max(1, v);
  if (handle_) {
    SendMessageW(handle_, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
    InvalidateRect(handle_, nullptr, TRUE);
  }
}

void TTrackBar::WndProc(TMessage& msg) {
  if (msg.Msg == CN_HSCROLL || msg.Msg == CN_VSCROLL) {
    const int at = static_cast<int>(SendMessageW(handle_, TBM_GETPOS, 0, 0));
    // One drag can send several scroll messages for the same place, the last one when it ends;
    // OnChange runs only when the position differs.
    if (at != position_) {
      position_ = at;
      if (OnChange) OnChange(this);
    }
    msg.Result = 0;
    return;
  }
  TWinControl::WndProc(msg);
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
  width_ = 150;
  height_ = 16;
}

void TProgressBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClassName = PROGRESS_CLASSW;
}

void TProgressBar::CreateHandleDone() {
  // The range goes before the position, which a new window would otherwise hold within its own
  // default range.
  SendMessageW(handle_, PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SendMessageW(handle_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::SetMin(int v) {
  min_ = v;
  if (handle_) SendMessageW(handle_, PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  // Brings the position into the new range and sends it again.
  SetPosition(position_);
}

void TProgressBar::SetMax(int v) {
  max_ = v;
  if (handle_) SendMessageW(handle_, PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SetPosition(position_);
}

void TProgressBar::SetPosition(int v) {
  // Minimum and maximum are set one at a time and may cross for a while, and std::clamp needs its
  // lower bound not above the upper. With a maximum of 100, SetMin(200) puts the position at 200.
  position_ = std::clamp(v, min_, std::max(min_, max_));
  if (handle_) SendMessageW(handle_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

// ---------------------------------------------------------------- TDateTimePicker

SYSTEMTIME DateTimeToSystemTime(rtl::TDateTime v) {
  rtl::DateParts d = rtl::DecodeDateTime(v);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(d.year);
  st.wMonth = static_cast<WORD>(d.month);
  st.wDay = static_cast<WORD>(d.day);
  st.wHour = static_cast<WORD>(d.hour);
  st.wMinute = static_cast<WORD>(d.minute);
  st.wSecond = static_cast<WORD>(d.second);
  st.wMilliseconds = static_cast<WORD>(d.msec);
  st.wDayOfWeek = 0;
  return st;
}

// The time of a day before 30/12/1899 counts forward from that day.
rtl::TDateTime SystemTimeToDateTime(const SYSTEMTIME& st) {
  rtl::TDateTime date = rtl::EncodeDate(st.wYear, st.wMonth, st.wDay);
  rtl::TDateTime time = rtl::EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
  // A date of -1 with a time of 0.25 gives -1.25, which is six in the morning of 29/12/1899.
  return date < 0 ? date - time : date + time;
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), value_(rtl::Now()) {
  width_ = 186;
  height_ = 21;
  color_ = clWindow;
  TabStop = true;
}

void TDateTimePicker::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClassName = DATETIMEPICK_CLASSW;
  p.Style |= kind_ == TDateTimeKind::dtkTime ? DTS_TIMEFORMAT : DTS_SHORTDATEFORMAT;
  if (showCheckbox_) p.Style |= DTS_SHOWNONE;
}

void TDateTimePicker::CreateHandleDone() {
  // The program shows dates in its own short format whatever the system's locale is.
  std::string f = !format_.empty() ? format_ : kind_ == TDateTimeKind::dtkTime ? "HH:mm:ss" : "dd/MM/yyyy";
  // The converted string lasts to the end of this statement, which covers the whole SendMessageW
  // call.
  SendMessageW(handle_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(rtl::W(f).c_str()));
  PushValue();
}

void TDateTimePicker::PushValue() {
  if (!handle_) return;
  // The flag marks a change made by the program. Should the control notify during the call,
  // WndProc neither reads the value back nor calls OnChange.
  pushing_ = true;
  SYSTEMTIME st = DateTimeToSystemTime(value_);
  // The tick counts only while the check box is shown; without it the value is always sent as
  // valid.
  SendMessageW(handle_, DTM_SETSYSTEMTIME, (showCheckbox_ && !checked_) ? GDT_NONE : GDT_VALID,
               reinterpret_cast<LPARAM>(&st));
  pushing_ = false;
}

void TDateTimePicker::SetDateTime(rtl::TDateTime v) {
  value_ = v;
  PushValue();
}

void TDateTimePicker::SetDate(rtl::TDateTime v) {
  rtl::TDateTime d = rtl::DateOf(v), t = rtl::TimeOf(value_);
  // Keeps the time of the present value. The fraction is taken away from a negative date, as in
  // SystemTimeToDateTime: date -3 and time 0.25 make -3.25.
  SetDateTime(d < 0 ? d - t : d + t);
}

void TDateTimePicker::SetTime(rtl::TDateTime v) {
  rtl::TDateTime d = rtl::DateOf(value_), t = rtl::TimeOf(v);
  SetDateTime(d < 0 ? d - t : d + t);
}

void TDateTimePicker::SetKind(TDateTimeKind k) {
  if (k == kind_) return;
  kind_ = k;
  RecreateWnd();
}

void TDateTimePicker::SetFormat(const std::string& f) {
  format_ = f;
  // Sends the format again, falling back to the default when it is empty, and then the value.
  if (handle_) CreateHandleDone();
}

void TDateTimePicker::SetShowCheckbox(bool v) {
  if (v == showCheckbox_) return;
  showCheckbox_ = v;
  RecreateWnd();
}

void TDateTimePicker::SetChecked(bool v) {
  checked_ = v;
  PushValue();
}

void TDateTimePicker::WndProc(TMessage& msg) {
  if (msg.Msg == WM_PAINT && !msg.WParam && handle_) {
    // The control draws its text over the background its erase leaves and paints no
    // background of its own: a part marked for painting without an erase (a parent's
    // redraw that spares its children the flicker) would get the text over its old
    // picture, every stroke a shade darker. Whatever it paints is erased first.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(handle_, update, FALSE) > NULLREGION) InvalidateRgn(handle_, update, TRUE);
    DeleteObject(update);
  }
  if (msg.Msg == CN_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(msg.LParam);
    if (hdr->code == static_cast<UINT>(DTN_DATETIMECHANGE) && !pushing_) {
      // Read the value from the control: Wine's notification does not always carry it.
      SYSTEMTIME st{};
      checked_ = SendMessageW(handle_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID;
      // An unticked control has no date to give, so value_ keeps the last one and only checked_
      // changes.
      if (checked_) value_ = SystemTimeToDateTime(st);
      if (OnChange) OnChange(this);
    }
    return;
  }
  TWinControl::WndProc(msg);
}

}  // namespace gui
