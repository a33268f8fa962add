// The stand-alone scroll-bar hook: its parts painted from the skin, its copy of the scroll
// information, and the mouse on its parts.
#include "skin/hooks/acSBWnd.h"

#include <windowsx.h>

#include "gui/StdCtrls.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acScrollWnd.h"

namespace skin {
namespace {

// The point of a mouse message in client coordinates (the non-client ones carry a screen point).
POINT MessagePoint(HWND wnd, const gui::TMessage& m) {
  POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  if (m.Msg == WM_NCLBUTTONDOWN || m.Msg == WM_NCLBUTTONUP) ScreenToClient(wnd, &p);
  return p;
}

TRect ToRect(const TBarRect& r) { return TRect(r.Left, r.Top, r.Right, r.Bottom); }
bool Empty(const TBarRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

void TacSBWnd::Install(HWND wnd, const std::string& section) {
  Attach(wnd, section);
  Start();
}

void TacSBWnd::InstallControl(gui::TWinControl* bar, const std::string& section) {
  AttachControl(bar, nullptr, section);
  bar->TabStop = false;
  Start();
}

void TacSBWnd::Start() {
  const HWND wnd = Wnd();
  if (TsCommonData* d = SkinData()) d->UpdateSkinIndex(true);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(wnd, SB_CTL, &si);
  SBCtrlSetScrollInfo(info_, kSifRange | kSifPage | kSifPos, si.nMin, si.nMax, int32_t(si.nPage), si.nPos, false);
  // The hooked bar is worked by the mouse alone.
  SetWindowLongW(wnd, GWL_STYLE, GetWindowLongW(wnd, GWL_STYLE) & ~WS_TABSTOP);
  AfterCreation();
  FollowReadingOrder();
}

void TacSBWnd::FollowReadingOrder() {
  const HWND wnd = Wnd();
  if (!wnd || !IsWindow(wnd)) return;
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  // The system's own layout then runs from the right: its thumb, its presses in its own
  // tracking loop (which the hook never sees) and the DC the hook paints through.
  const bool want =
      m && m->IsSkinLoaded() && !Vertical() && ReadsFromTheRight(GetWindowLongPtrW(wnd, GWL_EXSTYLE));
  if (mirror_.Follow(wnd, want)) InvalidateRect(wnd, nullptr, FALSE);
}

void TacSBWnd::RestoreOriginalLook() {
  mirror_.Release(Wnd());
  TacMainWnd::RestoreOriginalLook();
}

bool TacSBWnd::Vertical() const { return (GetWindowLongW(Wnd(), GWL_STYLE) & SBS_VERT) != 0; }

int32_t TacSBWnd::ArrowLength() const {
  // The arrows are as long as the manager's bars are thick, at the bar's own density.
  TBarSizeInputs in = SkinBarSizes(SkinData());
  in.SystemThickness = GetSystemMetrics(Vertical() ? SM_CYVSCROLL : SM_CXHSCROLL);
  return BarThickness(in);
}

int32_t TacSBWnd::MinThumbLength() const {
  // The skin's density, whichever way the window came to it: the arrows grow with it, and a
  // thumb left at its 100 % length would lose its face beside them.
  return BarMinThumb(SkinBarSizes(SkinData()), kDefaultMinThumb);
}

TSBCtrlGeometry TacSBWnd::Geometry() const {
  RECT r;
  GetClientRect(Wnd(), &r);
  return SBCtrlGeometry(Vertical(), r.right, r.bottom, ArrowLength(), info_, MinThumbLength());
}

TSBCtrlPart TacSBWnd::PartAt(POINT p) const { return SBCtrlPartAt(Geometry(), p.x, p.y); }

int32_t TacSBWnd::PositionAt(POINT p) const {
  RECT r;
  GetClientRect(Wnd(), &r);
  const TSBCtrlGeometry g = Geometry();
  return SBCtrlPositionAt(Vertical() ? p.y : p.x, Vertical() ? r.bottom : r.right, ArrowLength(), g.ThumbLength, info_,
                          IsWindowEnabled(Wnd()) != FALSE);
}

void TacSBWnd::SetPosition(int32_t pos) {
  info_.DisplayPos = pos;
  // Our own bar keeps its Position and tells its owner of the change; the system's bar
  // alone would move without either knowing.
  if (auto* bar = dynamic_cast<gui::TScrollBar*>(gui::TWinControl::FromHandle(Wnd())))
    bar->SetPosition(pos);
  else
    SetScrollPos(Wnd(), SB_CTL, pos, FALSE);
}

void TacSBWnd::PaintTo(HDC dc) {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  RECT cr;
  GetClientRect(Wnd(), &cr);
  if (!m || !sd || !m->IsSkinLoaded() || cr.right <= 0 || cr.bottom <= 0) return;
  const bool vertical = Vertical();
  if (cr.right == cr.bottom) {
    // A square control has no room for a bar: the scroll section's colour alone.
    const int scroll = m->GetSkinIndex("SCROLLBAR1H");
    const uint32_t color =
        scroll >= 0 ? sd->Sections[size_t(scroll)].StateParams[0].Color : m->GetGlobalColor();
    FillRectOnDC(dc, gui::TRect(0, 0, cr.right, cr.bottom), TColor(color));
    return;
  }
  // The arrows' and thumb's corners show the parent's background: while the parent has
  // none ready the bar waits, marked updating, for the parent's word that its update ended.
  if (d->IsUpdating(true)) return;
  TacBackgroundCache cache;
  GetWndParentBackground(Wnd(), cache);
  if (!cache.Usable()) {
    if (Control()) {
      d->HoldPainting();
      return;
    }
    cache.FillColor = TColor(m->GetGlobalColor());
  }
  // A parent that answers with its colour alone may not have made its image yet (a form
  // being skinned): the bar paints now and is painted again when the parent's update ends.
  if (!cache.Ready && Control()) d->HoldPainting();
  auto bmp = CreateBitmap32(cr.right, cr.bottom);
  TSkinOnBitmap skin(*d, *bmp);
  TBitmap32 px = Pixels32(*bmp);
  const bool enabled = IsWindowEnabled(Wnd()) != FALSE;
  const TSBCtrlGeometry g = Geometry();
  const int current = d->CurrentState();
  auto state = [&](TSBCtrlPart p) { return enabled ? std::max(parts_.State[p], p <= spSecondTrack ? current : 0) : 0; };
  const size_t h = vertical ? 1 : 0;
  if (!Empty(g.FirstTrack)) PaintScrollPart(skin.Source, sd->ScrollBarElems[h], ToRect(g.FirstTrack), state(spFirstTrack), cache, px);
  if (!Empty(g.SecondTrack))
    PaintScrollPart(skin.Source, sd->ScrollBarElems[h + 2], ToRect(g.SecondTrack), state(spSecondTrack), cache, px);
  PaintScrollPart(skin.Source, sd->ScrollBtnElems[h], ToRect(g.FirstArrow), state(spFirstArrow), cache, px);
  PaintScrollPart(skin.Source, sd->ScrollBtnElems[h + 2], ToRect(g.SecondArrow), state(spSecondArrow), cache, px);
  if (enabled && g.ThumbShown)
    PaintScrollPart(skin.Source, sd->SliderElems[h], ToRect(g.Thumb), state(spThumb), cache, px);
  GdiFlush();
  PaintScrollArrowGlyph(*bmp, *sd, sd->ScrollBtnElems[h], ToRect(g.FirstArrow), state(spFirstArrow), vertical ? 1 : 0);
  PaintScrollArrowGlyph(*bmp, *sd, sd->ScrollBtnElems[h + 2], ToRect(g.SecondArrow), state(spSecondArrow),
                        vertical ? 3 : 2);
  // A print into a DC that is not mirrored shows the bar as the screen does.
  if ((GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) && !(GetLayout(dc) & LAYOUT_RTL)) {
    GdiFlush();
    MirrorBitmap32(px, true);
  }
  BitBlt(dc, 0, 0, cr.right, cr.bottom, bmp->Canvas().Handle(), 0, 0, SRCCOPY);
}

void TacSBWnd::MouseEnter() {
  parts_.MouseEnter();
  InvalidateRect(Wnd(), nullptr, FALSE);
}

void TacSBWnd::MouseLeave() {
  parts_.MouseLeave();
  InvalidateRect(Wnd(), nullptr, FALSE);
}

bool TacSBWnd::HandleSkinCommand(gui::TMessage& m) {
  switch (m.WParamHi()) {
    case AC_MOUSEENTER:
      // The skin state's hover lights the tracks as the parts' does: both follow the
      // manager, or the track stays hot until the system's own leave message comes.
      ManagerHoverToSkinState(m);
      MouseEnter();
      m.Result = 0;
      return true;
    case AC_MOUSELEAVE:
      ManagerHoverToSkinState(m);
      MouseLeave();
      m.Result = 0;
      return true;
    case AC_SETNEWSKIN:
    case AC_REFRESH:
      // A skin back after its removal: the common answer, then the mirroring it brings.
      if (!ProcessSkinCommand(m, SkinData())) CallOldWndProc(m);
      FollowReadingOrder();
      return true;
    default:
      return false;
  }
}

bool TacSBWnd::Shown() const {
  // Redraw switched off takes the window's visible style away: our control's own word counts.
  if (gui::TWinControl* c = Control()) return c->Visible();
  return IsWindowVisible(Wnd()) != FALSE || lockCount_ > 0;
}

void TacSBWnd::RedrawOn() {
  for (int guard = 0; lockCount_ > 0 && guard < 1000; ++guard) CallWndProc(WM_SETREDRAW, TRUE, 0);
  lockCount_ = 0;
  SetWindowLongW(Wnd(), GWL_STYLE, GetWindowLongW(Wnd(), GWL_STYLE) | WS_VISIBLE);
}

void TacSBWnd::Redraw() {
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void TacSBWnd::WithoutSystemPaint(gui::TMessage& m) {
  // The system would draw its own bar: without redraw, then ours; a redraw lock the program
  // holds is given back afterwards.
  const int held = lockCount_;
  CallWndProc(WM_SETREDRAW, FALSE, 0);
  CallOldWndProc(m);
  RedrawOn();
  Redraw();
  for (int i = 0; i < held; ++i) CallWndProc(WM_SETREDRAW, FALSE, 0);
}

void TacSBWnd::DoubleClick(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Shown()) {
    // The system would paint its own pressed bar in between.
    CallWndProc(WM_SETREDRAW, FALSE, 0);
    CallOldWndProc(m);
    CallWndProc(WM_SETREDRAW, TRUE, 0);
  } else {
    CallOldWndProc(m);
  }
  if (!IsWindowEnabled(Wnd())) return;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(Wnd(), &p);
  parts_.MouseDown(PartAt(p), d->CurrentState(), PositionAt(p), GetScrollPos(Wnd(), SB_CTL));
  parts_.MouseUp(PartAt(p), d->CurrentState());
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW);
}

void TacSBWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (!d) {
    CallOldWndProc(m);
    return;
  }
  const bool visible = Shown();
  switch (m.Msg) {
    case WM_SETREDRAW:
      lockCount_ += m.WParam ? -1 : 1;
      CallOldWndProc(m);
      return;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : BeginPaint(Wnd(), &ps);
      PaintTo(dc);
      if (!m.WParam) EndPaint(Wnd(), &ps);
      m.Result = 0;
      return;
    }
    case WM_PRINTCLIENT:
      // A print shows the skinned bar, as the screen does, never the system's.
      if (m.WParam) PaintTo(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      return;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      m.Result = 1;
      return;
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      ScreenToClient(Wnd(), &p);
      if (IsWindowEnabled(Wnd())) {
        if (auto pos = parts_.MouseMove(PartAt(p), PositionAt(p), GetScrollPos(Wnd(), SB_CTL))) SetPosition(*pos);
        InvalidateRect(Wnd(), nullptr, FALSE);
      }
      CallOldWndProc(m);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN: {
      const POINT p = MessagePoint(Wnd(), m);
      if (IsWindowEnabled(Wnd())) {
        parts_.MouseDown(PartAt(p), d->CurrentState(), PositionAt(p), GetScrollPos(Wnd(), SB_CTL));
        if (visible) RedrawOn();
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      } else if (visible) {
        RedrawOn();
      }
      // The system's tracking runs in here.
      CallOldWndProc(m);
      if (visible) Redraw();
      return;
    }
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: {
      const POINT p = MessagePoint(Wnd(), m);
      if (IsWindowEnabled(Wnd())) {
        parts_.MouseUp(PartAt(p), d->CurrentState());
        InvalidateRect(Wnd(), nullptr, FALSE);
      }
      CallOldWndProc(m);
      return;
    }
    case WM_CAPTURECHANGED: {
      // The system's tracking of a press ends here, also where it took the button's
      // release itself (as Wine's does): a part left pressed would go on following the
      // mouse without telling the parent.
      CallOldWndProc(m);
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(Wnd(), &p);
      parts_.PressEnded(PartAt(p), d->CurrentState());
      if (visible) InvalidateRect(Wnd(), nullptr, FALSE);
      return;
    }
    case SBM_SETSCROLLINFO: {
      RECT r;
      GetClientRect(Wnd(), &r);
      if (const auto* si = reinterpret_cast<const SCROLLINFO*>(m.LParam); si && r.right != r.bottom)
        SBCtrlSetScrollInfo(info_, si->fMask, si->nMin, si->nMax, int32_t(si->nPage), si->nPos,
                            parts_.ScrollCode == kSbThumbTrack);
      if (visible)
        WithoutSystemPaint(m);
      else
        CallOldWndProc(m);
      return;
    }
    case gui::CM_CHANGED:
      if (visible)
        WithoutSystemPaint(m);
      else
        CallOldWndProc(m);
      return;
    case gui::CN_CTLCOLORSCROLLBAR: {
      // The system's drawing with the answered brush (while it tracks a press) must not
      // show over ours.
      RECT r;
      GetClientRect(Wnd(), &r);
      ExcludeClipRect(reinterpret_cast<HDC>(m.WParam), r.left, r.top, r.right, r.bottom);
      m.Result = 0;
      return;
    }
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
      DoubleClick(m);
      return;
    case gui::CM_MOUSEENTER:
      CallOldWndProc(m);
      MouseEnter();
      return;
    case gui::CM_MOUSELEAVE:
      CallOldWndProc(m);
      MouseLeave();
      return;
    case WM_ENABLE:
      CallOldWndProc(m);
      InvalidateRect(Wnd(), nullptr, FALSE);
      return;
    case WM_STYLECHANGED:
      // The reading order changed on the live window (or the program's own styles did).
      CallOldWndProc(m);
      if (m.WParam == WPARAM(GWL_EXSTYLE)) FollowReadingOrder();
      return;
    default:
      CallOldWndProc(m);
  }
}

}  // namespace skin
