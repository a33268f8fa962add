// The engine's helpers around controls: skin colours of colour codes, the control under
// the mouse, the form's adapter and quick hints, and a control captured with its children.
#include "skin/core/acControlUtils.h"

#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "gui/ComCtrls.h"
#include "gui/Forms.h"
#include "rtl/TypInfo.h"
#include "rtl/Utf.h"
#include "skin/core/acSkinColors.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinText.h"

namespace skin {

bool AnimationInProgress = false;

namespace {

bool Dying(const rtl::TComponent* c) { return c && (c->ComponentState() & rtl::csDestroying) != 0; }
bool Designing(const rtl::TComponent* c) { return c && (c->ComponentState() & rtl::csDesigning) != 0; }
gui::TWinControl* Windowed(gui::TControl* c) { return dynamic_cast<gui::TWinControl*>(c); }
HWND HandleOf(gui::TControl* c) {
  auto* w = Windowed(c);
  return w && w->HandleAllocated() ? w->Handle() : nullptr;
}
bool GraphicControlsPainting = false;

}  // namespace

// ---------------------------------------------------------------- colours

uint32_t ColorToSkinRGB(uint32_t color, TsSkinManager* manager) {
  if (int32_t(color) >= 0) return ColorToRGB(color);
  TsSkinManager* m = manager ? manager : DefaultManager();
  if (m && (m->IsSkinLoaded() || (m->State() & msChanging))) {
    TacSkinColors colors;
    colors.SkinLoaded = true;
    colors.Palette = m->Palette();
    colors.Data96 = m->SkinDataOfStep(0) ? m->SkinDataOfStep(0) : m->GetSkinDataForPPI(96);
    return skin::ColorToSkinRGB(color, &colors);
  }
  return skin::ColorToSkinRGB(color, static_cast<const TacSkinColors*>(nullptr));
}

uint32_t GetControlColor(gui::TControl* control) {
  if (!control) return clFuchsia;
  if (IsControlSkinned(control, false))
    return ColorToRGB(uint32_t(control->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETCONTROLCOLOR), clFuchsia)));
  return ColorToRGB(uint32_t(control->Color()));
}

uint32_t GetWindowColor(HWND wnd) {
  if (!wnd) return clFuchsia;
  return ColorToRGB(uint32_t(SendMessageDirect(wnd, SM_ALPHACMD, MakeSkinCommand(AC_GETCONTROLCOLOR), clFuchsia)));
}

// ---------------------------------------------------------------- mouse

bool IsControlUnderMouse(gui::TControl* control) {
  if (!control || !control->Visible()) return false;
  const gui::TPoint p = GetMousePos();
  if (auto* win = Windowed(control)) {
    if (!win->HandleAllocated()) return false;
    RECT r;
    GetWindowRect(win->Handle(), &r);
    if (!PtInRect(&r, POINT{p.X, p.Y})) return false;
    return IsWindowOrDescendant(WindowFromPoint(POINT{p.X, p.Y}), win->Handle());
  }
  gui::TWinControl* parent = control->Parent();
  if (!parent || !parent->HandleAllocated()) return false;
  if (gui::TCustomForm* form = control->ParentForm()) {
    if (!form->Enabled()) return false;
  } else if (!IsWindowEnabled(GetRootWindow(parent->Handle()))) {
    return false;
  }
  const gui::TPoint c = control->ScreenToClient(p);
  if (c.X < 0 || c.Y < 0 || c.X >= control->Width() || c.Y >= control->Height()) return false;
  HDC dc = GetDC(parent->Handle());
  RECT clip;
  const int kind = GetClipBox(dc, &clip);
  ReleaseDC(parent->Handle(), dc);
  if (kind == ERROR) return false;
  const int x = control->Left() + c.X, y = control->Top() + c.Y;
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

gui::TControl* FindControlUnderMouse() {
  if (TsSkinManager* m = DefaultManager(); m && m->HoveredControl()) return m->HoveredControl();
  const gui::TPoint p = GetMousePos();
  HWND h = WindowFromPoint(POINT{p.X, p.Y});
  gui::TWinControl* ctl = nullptr;
  for (; h && !ctl; h = GetParent(h)) ctl = gui::TWinControl::FromHandle(h);
  if (!ctl) return nullptr;
  const gui::TPoint c = ctl->ScreenToClient(p);
  for (int i = ctl->ControlCount() - 1; i >= 0; --i) {
    gui::TControl* child = ctl->Controls(i);
    if (child && child->Visible() && child->BoundsRect().Contains(c)) return child;
  }
  return ctl;
}

// ---------------------------------------------------------------- forms and hints

void AddControlToAdapter(gui::TControl* control) {
  if (!control || (control->ComponentState() & rtl::csLoading) || Designing(control)) return;
  gui::TCustomForm* form = control->ParentForm();
  if (!form || !form->HandleAllocated()) return;
  TacCommandRecord hold(control);
  SendMessageDirect(form->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_ADDTOADAPTER), reinterpret_cast<LPARAM>(control));
}

std::function<gui::THintWindow*(gui::TPoint, const std::string&)> ActiveHintShow;

void ShowHoverHint(gui::TControl* control) {
  if (ActiveHintShow && control && control->ShowHint && !control->Hint.empty())
    ActiveHintShow(GetMousePos(), control->Hint);
}

gui::THintWindow* ShowHintWindow(const std::string& text, gui::TPoint point) {
  if (ActiveHintShow) return ActiveHintShow(point, text);
  if (text.empty() || !gui::Application) return nullptr;
  gui::THintWindow* w = gui::Application->HintWindowClass.Create(nullptr);
  w->SetVisible(false);
  w->SetColor(gui::clInfoBk);
  gui::TRect r = w->CalcHintRect(800, text, nullptr).Offset(point.X + 8, point.Y + 16);
  const gui::TRect wa = GetWorkAreaAtPoint(point);
  if (r.Right > wa.Right) r = r.Offset(-(r.Right - wa.Right), 0);
  if (r.Bottom > wa.Bottom) r = r.Offset(0, -(r.Bottom - wa.Bottom));
  // A skinned hint window shows itself. An unskinned one fades in first, as the system's
  // tooltips do when it asks for their fade, when its text is short; the class layer's
  // hint window then does what it is shown with: on top, without activation, its
  // rectangle kept on the monitor.
  const bool skinned = w->Perform(SM_ALPHACMD, MakeSkinCommand(AC_CTRLHANDLED), 0) == 1;
  if (!skinned && rtl::W(text).size() < 100 && TooltipFadeOn()) {
    w->SetText(text);
    w->SetParentWindow(gui::Application->Handle());
    w->SetBounds(r.Left, r.Top, r.Width(), r.Height() + 4);
    SetWindowPos(w->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    AnimateWindow(w->Handle(), 200, AW_BLEND);
  }
  w->ActivateHint(r, text);
  return w;
}

bool TooltipFadeOn() {
  BOOL animation = FALSE, fade = FALSE;
  return SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &animation, 0) && animation &&
         SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &fade, 0) && fade;
}

bool IsFontModified(const gui::TFont& font, bool checkColor) {
  gui::TFont reference;
  if (!checkColor) reference.SetColor(font.Color());
  return !FontsEqual(reference, font);
}

// ---------------------------------------------------------------- capture

void ForEachChildControl(gui::TWinControl* parent, const std::function<void(gui::TControl*)>& proc) {
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    gui::TControl* child = parent->Controls(i);
    if (!child) continue;
    proc(child);
    if (auto* win = Windowed(child)) ForEachChildControl(win, proc);
  }
}

namespace {

// What lies behind a hidden control, at (X, Y) of Bmp in the control's size.
void FillWithBackground(gui::TBitmap& bmp, gui::TControl* control, int x, int y) {
  TacBackgroundQuery q;
  QueryControlBackground(q, *control->Parent(), false);
  HDC dc = bmp.Canvas().Handle();
  POINT org;
  GetWindowOrgEx(dc, &org);
  const gui::TRect dst = gui::Bounds(x, y, control->Width(), control->Height());
  if (q.Kind == bkBitmap && q.Bitmap && q.Bitmap->HasRows()) {
    // The answer's pixels go through a DIB of their own onto the bitmap's DC.
    const int sx = control->Left() + q.OffsetX, sy = control->Top() + q.OffsetY;
    auto part = CreateBitmap32(dst.Width(), dst.Height());
    TBitmap32 view = Pixels32(*part);
    for (int j = 0; j < dst.Height(); ++j)
      for (int i = 0; i < dst.Width(); ++i) {
        const int px = sx + i, py = sy + j;
        if (px >= 0 && py >= 0 && px < q.Bitmap->Width() && py < q.Bitmap->Height()) view.At(i, j) = q.Bitmap->At(px, py);
      }
    BitBlt(dc, dst.Left, dst.Top, dst.Width(), dst.Height(), part->Canvas().Handle(), 0, 0, SRCCOPY);
  } else {
    FillRectOnDC(dc, dst, gui::TColor(q.Color));
  }
}

}  // namespace

namespace {
// Where a window's client area begins in the window: inside its frame (a scroll box's
// sunken edge, a page's border width), from the side its layout starts on.
POINT ClientOriginIn(HWND h) {
  RECT wr{};
  POINT origin{0, 0};
  if (!GetWindowRect(h, &wr) || !ClientToScreen(h, &origin)) return {0, 0};
  const bool mirrored = GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_LAYOUTRTL;
  return {mirrored ? wr.right - origin.x : origin.x - wr.left, origin.y - wr.top};
}

// A tool bar's buttons are painted by the tool bar itself; its separators and dividers are
// not, so they go with the other windowless controls. The tool button is known by its class
// name and its published style.
bool IsToolBarsOwnButton(gui::TControl* control) {
  if (!control->ClassNameIs("TToolButton")) return false;
  const rtl::TPropInfo* style = rtl::FindProperty(control, "Style");
  if (!style || !style->GetOrd) return false;
  enum { tbsButton, tbsCheck, tbsDropDown };
  const int64_t s = style->GetOrd(control);
  return s == tbsButton || s == tbsCheck || s == tbsDropDown;
}
int EnterClientArea(HWND window, HDC dc);

// What a window prints for itself (Print: DC's origin at its top left corner), taken on a
// DC of its own whose device origin lies there, then put at its place in DC over what lay
// there before. A system control clips its painting to its client rectangle in the DC's
// device units: printed straight into a picture at another place, it draws nothing.
void PrintOnOwnOrigin(HWND h, HDC dc, const std::function<void(HDC)>& print) {
  RECT area{};
  GetClientRect(h, &area);
  if (area.right <= 0 || area.bottom <= 0) return;
  auto own = CreateBitmap32(area.right, area.bottom);
  HDC to = own->Canvas().Handle();
  BitBlt(to, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
  print(to);
  GdiFlush();
  BitBlt(dc, 0, 0, area.right, area.bottom, to, 0, 0, SRCCOPY);
}

// A window no hook paints, printed as the screen shows it (DC's origin at its top left
// corner): its background and client area at the client area's place, its frame drawn as
// the system draws it on the screen (the themed edge of a themed control, else the sunken
// one; the thin border inside it), and the windows it made for itself. The system's own
// print of the frame is not relied on: one leaves the frame out and prints the client area
// over its place. The scroll bars of such a window are not drawn.
void PrintUnskinnedWindow(HWND h, HDC dc) {
  RECT wr{};
  GetWindowRect(h, &wr);
  int saved = EnterClientArea(h, dc);
  PrintOnOwnOrigin(h, dc, [h](HDC own) {
    SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(own), 0);
    SendMessageW(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own), PRF_CLIENT);
  });
  RestoreDC(dc, saved);
  RECT frame{0, 0, wr.right - wr.left, wr.bottom - wr.top};
  const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE), ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
  if (ex & WS_EX_CLIENTEDGE) {
    const int cx = GetSystemMetrics(SM_CXEDGE), cy = GetSystemMetrics(SM_CYEDGE);
    if (HTHEME theme = GetWindowTheme(h)) {
      saved = SaveDC(dc);
      ExcludeClipRect(dc, cx, cy, frame.right - cx, frame.bottom - cy);
      DrawThemeBackground(theme, dc, 0, 0, &frame, nullptr);
      RestoreDC(dc, saved);
    } else {
      DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    }
    InflateRect(&frame, -cx, -cy);
  }
  if (style & WS_BORDER) FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
  saved = EnterClientArea(h, dc);
  PrintOwnChildWindows(h, dc);
  RestoreDC(dc, saved);
}

// Moves the DC's origin to the window's client area and clips to it; returns the state
// to restore.
int EnterClientArea(HWND window, HDC dc) {
  const POINT client = ClientOriginIn(window);
  RECT area{};
  GetClientRect(window, &area);
  const int saved = SaveDC(dc);
  OffsetWindowOrgEx(dc, -client.x, -client.y, nullptr);
  IntersectClipRect(dc, 0, 0, area.right, area.bottom);
  return saved;
}

}  // namespace

void PrintOwnChildWindows(HWND parent, HDC dc, HWND except) {
  std::vector<HWND> own;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (c != except && (GetWindowLongPtrW(c, GWL_STYLE) & WS_VISIBLE) && !gui::TWinControl::FromHandle(c))
      own.push_back(c);
  if (own.empty()) return;
  POINT origin{0, 0};
  ClientToScreen(parent, &origin);
  const bool mirrored = GetWindowLongPtrW(parent, GWL_EXSTYLE) & WS_EX_LAYOUTRTL;
  for (auto it = own.rbegin(); it != own.rend(); ++it) {
    RECT r{};
    GetWindowRect(*it, &r);
    const int saved = SaveDC(dc);
    OffsetWindowOrgEx(dc, -(mirrored ? origin.x - r.right : r.left - origin.x), -(r.top - origin.y), nullptr);
    IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
    PrintWindowAsShown(*it, dc);
    RestoreDC(dc, saved);
  }
}

LRESULT PrintWindowAsShown(HWND h, HDC dc) {
  LRESULT answer = SendSkinCommand(h, AC_PRINTING, reinterpret_cast<LPARAM>(dc));
  if (answer == 1 || IsWndSkinned(h)) {
    answer = SendMessageDirect(h, WM_PRINT, reinterpret_cast<WPARAM>(dc), 0);
    SendSkinCommand(h, AC_PRINTING, 0);
  } else {
    PrintUnskinnedWindow(h, dc);
  }
  return answer;
}

void PaintControlToBitmap(gui::TBitmap& bmp, gui::TControl* control, int x, int y, bool paintOverlapping) {
  if (!control) return;
  if (control->Parent() && !control->Visible() && !Designing(control)) {
    FillWithBackground(bmp, control, x, y);
  } else {
    gui::TCanvas& canvas = bmp.Canvas();
    HDC dc = canvas.Handle();
    IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
    if (HWND h = HandleOf(control)) {
      if (PrintWindowAsShown(h, dc) != -2) {
        if (auto* form = dynamic_cast<gui::TCustomForm*>(control)) PaintMDIChildren(form, bmp);
        // The children's places count from the client area, inside the window's frame, and
        // they show only there: what reaches past it (scrolled out of sight, or under a
        // scroll bar) lies hidden as on the screen.
        const int saved = EnterClientArea(h, dc);
        try {
          PaintWindowedChildren(Windowed(control), bmp);
        } catch (...) {
          RestoreDC(dc, saved);
          throw;
        }
        RestoreDC(dc, saved);
      }
    } else if (!Windowed(control)) {
      SendControlSkinCommand(control, AC_PRINTING, reinterpret_cast<LPARAM>(dc));
      control->Perform(WM_PRINT, reinterpret_cast<WPARAM>(dc), 0);
      SendControlSkinCommand(control, AC_PRINTING, 0);
    }
  }
  if (paintOverlapping) PaintOverlappingSiblings(control, bmp);
}

void PaintMDIChildren(gui::TCustomForm* form, gui::TBitmap& bmp) {
  if (!form || form->FormStyle != gui::TFormStyle::fsMDIForm || !form->HandleAllocated()) return;
  HWND client = form->ClientHandle;
  if (!client || !IsWindow(client) || !IsWindowVisible(client)) return;
  RECT fr{}, wr{}, area{};
  GetWindowRect(form->Handle(), &fr);
  GetWindowRect(client, &wr);
  GetClientRect(client, &area);
  // The children show only inside the client's client area, within its edge and scroll bars:
  // one moved partly out of it (or maximized, its frame outside) is cut there as on the screen.
  const POINT origin = ClientOriginIn(client);
  const bool mirrored = GetWindowLongPtrW(client, GWL_EXSTYLE) & WS_EX_LAYOUTRTL;
  const int left = (mirrored ? wr.right - origin.x - area.right : wr.left + origin.x) - fr.left;
  const int top = wr.top + origin.y - fr.top;
  HDC dc = bmp.Canvas().Handle();
  const int clipped = SaveDC(dc);
  IntersectClipRect(dc, left, top, left + area.right, top + area.bottom);
  // MDIChildren runs from the top of the client's order: the lowest is painted first, the
  // topmost (the active one) last.
  try {
    for (int i = form->MDIChildCount() - 1; i >= 0; --i) {
      gui::TCustomForm* child = form->MDIChildren(i);
      if (!child || !child->HandleAllocated() || !IsWindowVisible(child->Handle())) continue;
      RECT cr{};
      GetWindowRect(child->Handle(), &cr);
      const int saved = SaveDC(dc);
      OffsetWindowOrgEx(dc, -(cr.left - fr.left), -(cr.top - fr.top), nullptr);
      try {
        PaintControlToBitmap(bmp, child, cr.left - fr.left, cr.top - fr.top, false);
      } catch (...) {
        RestoreDC(dc, saved);
        throw;
      }
      RestoreDC(dc, saved);
    }
  } catch (...) {
    RestoreDC(dc, clipped);
    throw;
  }
  RestoreDC(dc, clipped);
}

void PaintWindowedChildren(gui::TWinControl* parent, gui::TBitmap& bmp) {
  if (!parent) return;
  HDC dc = bmp.Canvas().Handle();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* child = Windowed(parent->Controls(i));
    if (!child || !(child->Visible() || Designing(child)) || !child->HandleAllocated()) continue;
    const int saved = SaveDC(dc);
    try {
      OffsetWindowOrgEx(dc, -child->Left(), -child->Top(), nullptr);
      PaintControlToBitmap(bmp, child, child->Left(), child->Top(), false);
    } catch (...) {
      RestoreDC(dc, saved);
      throw;
    }
    RestoreDC(dc, saved);
  }
}

void PaintOverlappingSiblings(gui::TControl* control, gui::TBitmap& bmp) {
  gui::TWinControl* parent = control ? control->Parent() : nullptr;
  if (!parent) return;
  HDC dc = bmp.Canvas().Handle();
  int i = 0;
  while (i < parent->ControlCount() && parent->Controls(i) != control) ++i;
  const gui::TRect own = control->BoundsRect();
  for (++i; i < parent->ControlCount(); ++i) {
    gui::TControl* s = parent->Controls(i);
    if (!s || !s->Visible() || s->ClassNameIs("TOutputWindow")) continue;
    const gui::TRect r = s->BoundsRect();
    if (!(r.Left < own.Right && own.Left < r.Right && r.Top < own.Bottom && own.Top < r.Bottom)) continue;
    const int saved = SaveDC(dc);
    try {
      OffsetWindowOrgEx(dc, -(s->Left() - control->Left()), -(s->Top() - control->Top()), nullptr);
      PaintControlToBitmap(bmp, s, 0, 0, false);
    } catch (...) {
      RestoreDC(dc, saved);
      throw;
    }
    RestoreDC(dc, saved);
  }
}

bool IsPaintableGraphicControl(gui::TControl* control, HDC dc) {
  if (!dynamic_cast<gui::TGraphicControl*>(control)) return false;
  if (!(control->Visible() || Designing(control)) || control->Width() <= 0 || control->Height() <= 0) return false;
  if ((control->ControlStyle & gui::csNoDesignVisible) || Dying(control)) return false;
  if (IsToolBarsOwnButton(control)) return false;
  const gui::TRect r = control->BoundsRect();
  RECT rr{r.Left, r.Top, r.Right, r.Bottom};
  return RectVisible(dc, &rr) != FALSE;
}

namespace {

// A parent that answers with its colour and its picture fills inside its frame only: the
// part of R (in the parent's client coordinates) over the frame strips named by the
// answer's FillRect takes the frame from the picture. The bottom and right strips count
// only when the answer's place is not left of or above the picture.
void CopyParentFrame(gui::TBitmap& image, const gui::TRect& r, const TacBackgroundQuery& q) {
  GdiFlush();  // the colour just filled in lies under the frame's pixels
  TBitmap32 view = Pixels32(image);
  const TBitmap32& from = *q.Bitmap;
  const bool farSides = q.OffsetX >= 0 && q.OffsetY >= 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const int sx = x + q.OffsetX, sy = y + q.OffsetY;
      if (x < 0 || y < 0 || x >= view.Width() || y >= view.Height() || sx < 0 || sy < 0 || sx >= from.Width() ||
          sy >= from.Height())
        continue;
      const bool frame = sy < q.FillRect.Top || sx < q.FillRect.Left ||
                         (farSides && (sy >= from.Height() - q.FillRect.Bottom || sx >= from.Width() - q.FillRect.Right));
      if (frame) view.At(x, y) = from.At(sx, sy);
    }
}

}  // namespace

void PaintGraphicControls(HDC dc, gui::TWinControl* parent, bool, gui::TPoint offset, bool onlyIfVisible) {
  if (GraphicControlsPainting || !parent) return;
  GraphicControlsPainting = true;
  struct TGuard {
    ~TGuard() { GraphicControlsPainting = false; }
  } guard;
  if (onlyIfVisible && !parent->Visible() && !Designing(parent)) return;
  if (parent->ControlCount() == 0) return;
  RECT clip;
  const int kind = GetClipBox(dc, &clip);
  if (kind == NULLREGION || kind == ERROR || clip.right <= clip.left || clip.bottom <= clip.top) {
    if (parent->HandleAllocated()) SendSkinCommand(parent->Handle(), AC_SETPARTLYPAINTED);
    return;
  }
  TacBackgroundQuery q;
  QueryControlBackground(q, *parent, false);
  std::unique_ptr<gui::TBitmap> image;
  std::vector<gui::TControl*> painted;
  // The child rectangles are tested against the target DC, moved to the parent's origin.
  const int saved = SaveDC(dc);
  OffsetWindowOrgEx(dc, -offset.X, -offset.Y, nullptr);
  for (int i = 0; i < parent->ControlCount(); ++i) {
    gui::TControl* child = parent->Controls(i);
    if (IsPaintableGraphicControl(child, dc)) painted.push_back(child);
  }
  RestoreDC(dc, saved);
  if (painted.empty()) return;
  // An MDI main form's aligned controls lie beside a client whose children change the form's
  // picture under them: they take the skin afresh for this paint.
  if (auto* form = dynamic_cast<gui::TCustomForm*>(parent); form && form->FormStyle == gui::TFormStyle::fsMDIForm)
    for (gui::TControl* child : painted)
      if (child->Align() != gui::TAlign::alNone)
        child->Perform(SM_ALPHACMD, MakeSkinCommand(AC_REPAINT, kRepaintPaintFollows), 0);
  image = CreateBitmap32(parent->Width(), parent->Height());
  HDC off = image->Canvas().Handle();
  for (gui::TControl* child : painted) {
    const gui::TRect r = child->BoundsRect();
    if (child->ControlStyle & gui::csOpaque) {
      FillRectOnDC(off, r, gui::TColor(GetControlColor(child)));
    } else if (q.Kind == bkBitmap && q.Bitmap && q.Bitmap->HasRows()) {
      TBitmap32 view = Pixels32(*image);
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
          const int sx = x + q.OffsetX, sy = y + q.OffsetY;
          if (x >= 0 && y >= 0 && x < view.Width() && y < view.Height() && sx >= 0 && sy >= 0 &&
              sx < q.Bitmap->Width() && sy < q.Bitmap->Height())
            view.At(x, y) = q.Bitmap->At(sx, sy);
        }
    } else {
      FillRectOnDC(off, r, gui::TColor(q.Color));
      if (q.Bitmap && q.Bitmap->HasRows()) CopyParentFrame(*image, r, q);
    }
  }
  for (gui::TControl* child : painted) {
    const int s = SaveDC(off);
    OffsetWindowOrgEx(off, -child->Left(), -child->Top(), nullptr);
    IntersectClipRect(off, 0, 0, child->Width(), child->Height());
    const unsigned oldState = child->ControlState;
    if (parent->ControlState & gui::csPaintCopy) child->ControlState |= gui::csPaintCopy;
    try {
      child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(off), 0);
    } catch (...) {
      child->ControlState = oldState;
      RestoreDC(off, s);
      throw;
    }
    child->ControlState = oldState;
    RestoreDC(off, s);
  }
  for (gui::TControl* child : painted) {
    const COLORREF first = GetPixel(off, child->Left(), child->Top());
    if (first == RGB(255, 0, 255)) continue;  // the child left its place to the parent
    BitBlt(dc, child->Left() + offset.X, child->Top() + offset.Y, child->Width(), child->Height(), off, child->Left(),
           child->Top(), SRCCOPY);
  }
}

void EndUpdateChildControls(gui::TWinControl* parent) {
  if (!parent || Designing(parent) || AnimationInProgress) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    gui::TControl* child = parent->Controls(i);
    if (!child || Dying(child)) continue;
    if (auto* win = Windowed(child)) {
      if (win->HandleAllocated() && win->Showing()) SendSkinCommand(win->Handle(), AC_ENDPARENTUPDATE);
    } else {
      child->Perform(SM_ALPHACMD, MakeSkinCommand(AC_ENDPARENTUPDATE), 0);
    }
  }
}

void InvalidateClientAreas(HWND wnd) {
  if (!wnd) return;
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  ForEachChildWindow(wnd, [](HWND child) {
    // A child inside a hidden one is listed too; IsWindowVisible looks at its parents.
    if (IsWindowVisible(child)) RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
  });
}

void EndUpdateChildWindows(HWND wnd) {
  // Each step of the walk asks the system for the next window: with no control waiting
  // anywhere, none would hear the word.
  if (!TsCommonData::AnyPaintingHeld()) return;
  for (HWND child = GetTopWindow(wnd); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongW(child, GWL_STYLE) & WS_CHILD) SendSkinCommand(child, AC_ENDPARENTUPDATE);
}

bool IsRightToLeftApplication() {
  return gui::SysLocale.MiddleEast && gui::Application && gui::Application->BiDiMode != gui::TBiDiMode::bdLeftToRight;
}

void UnmirrorForApplication(HDC dc) {
  // The surface itself tells: a mirrored window (a right-to-left program's, or one made
  // mirrored in a program read left to right) hands out mirrored DCs.
  if (dc && (GetLayout(dc) & LAYOUT_RTL)) SetLayout(dc, 0);
}

}  // namespace skin
