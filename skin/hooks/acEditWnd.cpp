// The edit hooks: the brush kept per colour, the base of the edit-like hooks, and the
// edit hook with its frame, colours, printing, disabled image and background answers.
#include "skin/hooks/acEditWnd.h"

#include <commctrl.h>

#include <typeinfo>

#include "gui/StdCtrls.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

namespace {
// A private message that reaches edits from outside the engine; a skinned edit answers it
// with 0 and passes it on to nobody.
constexpr UINT kSwallowedEditMessage = 0x2100;
}  // namespace

// ---------------------------------------------------------------- TacHookBrush

HBRUSH TacHookBrush::Get(COLORREF color) {
  if (brush_ && color == color_) return brush_;
  Free();
  brush_ = CreateSolidBrush(color);
  color_ = color;
  return brush_;
}

void TacHookBrush::Free() {
  if (brush_) DeleteObject(brush_);
  brush_ = nullptr;
}

// ---------------------------------------------------------------- TacBaseWnd

void TacBaseWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !d || !d->IsSkinned()) {
    TacScrollWnd::HandleMessage(m);
    return;
  }
  switch (m.Msg) {
    case WM_SIZE:
    case WM_EXITSIZEMOVE:
      d->InvalidateCache();
      break;
    case WM_SETCURSOR:
      CallOldWndProc(m);
      return;
    case kSwallowedEditMessage:
      m.Result = 0;
      return;
    default:
      break;
  }
  TacScrollWnd::HandleMessage(m);
  switch (m.Msg) {
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (!SendingScroll()) UpdateScrollInfo(true);
      break;
    case WM_ENABLE:
    case gui::CM_ENABLEDCHANGED:
      if (IsWindowVisible(Wnd())) SendMessageW(Wnd(), WM_NCPAINT, 0, 0);
      break;
    default:
      break;
  }
}

bool TacBaseWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !d || !d->IsSkinned()) return TacScrollWnd::HandleSkinCommand(m);
  switch (m.WParamHi()) {
    case AC_REFRESH:
      if (m.LParam != reinterpret_cast<LPARAM>(d->GetSkinManager())) break;
      if (!TacScrollWnd::HandleSkinCommand(m) && !ProcessSkinCommand(m, d)) CallOldWndProc(m);
      if (IsWindowVisible(Wnd())) SendMessageW(Wnd(), WM_NCPAINT, 0, 0);
      return true;
    case AC_PREPARECACHE:
      PaintWindowCache(*d, Wnd(), false);
      return TacScrollWnd::HandleSkinCommand(m);
    default:
      break;
  }
  return TacScrollWnd::HandleSkinCommand(m);
}

// ---------------------------------------------------------------- TacEditWnd

void TacEditWnd::HookWindow(HWND wnd, const TacSkinParams& params, bool repaint) {
  Install(wnd, false, params.SkinSection.empty() ? DefaultSection() : params.SkinSection);
  Finish(params, true, repaint);
}

void TacEditWnd::HookControl(gui::TWinControl* control, const TacSkinParams& params) {
  TacSkinParams own = params;
  if (own.SkinSection.empty()) own.SkinSection = DefaultSection();
  // A control that draws a panel's border of its own shows its parent through the frame,
  // whatever section it was given.
  if (control && HasProp(control, "PanelBorder")) own.SkinSection = "TRANSPARENT";
  InstallControl(control, nullptr, false, own.SkinSection);
  Finish(own);
}

bool TacEditWnd::SystemPaintsStyledParts() const {
  return !dynamic_cast<const gui::TEdit*>(Control()) || (GetWindowLongW(Wnd(), GWL_STYLE) & ES_MULTILINE);
}

bool TacEditWnd::PaintsAllOfItsWindow() const {
  // This hook itself only: those made from it (combo boxes, lists, trees) leave their frame
  // to the system in ways of their own, whatever control they were given.
  return typeid(*this) == typeid(TacEditWnd) && !TacEditWnd::SystemPaintsStyledParts();
}

TacEditWnd::~TacEditWnd() {
  // Taken off here, while the edit's own restore still answers.
  TakeOff();
}

void TacEditWnd::HookControl(gui::TWinControl* control, TsCommonData& shared) {
  InstallControl(control, &shared, false);
  Finish({}, false);
}

void TacEditWnd::Finish(const TacSkinParams& params, bool ownState, bool repaint) {
  TsCommonData* d = SkinData();
  if (!d) return;
  if (ownState) TakeParams(params);
  if (auto* sd = dynamic_cast<TsScrollWndData*>(d); sd && ownState) {
    if (params.HorzScrollSize >= 0) sd->HorzScrollData().SetScrollSize(0, params.HorzScrollSize);
    if (params.HorzScrollBtnSize >= 0) sd->HorzScrollData().SetScrollSize(1, params.HorzScrollBtnSize);
    if (params.VertScrollSize >= 0) sd->VertScrollData().SetScrollSize(0, params.VertScrollSize);
    if (params.VertScrollBtnSize >= 0) sd->VertScrollData().SetScrollSize(1, params.VertScrollBtnSize);
  }
  SaveOriginalLook();
  d->UpdateSkinIndex(true);
  AfterCreation();
  ApplySkinLook();
  RepaintFrame(Wnd(), true, repaint);
}

void TacEditWnd::SaveOriginalLook() {
  TsCommonData* d = SkinData();
  if (!d || saved_) return;
  saved_ = true;
  if (gui::TWinControl* c = Control()) {
    d->FSavedColor = c->Color();
    d->FSavedFontColor = c->Font().Color();
    hasFocusColor_ = HasProp(c, "FocusColor");
    if (hasFocusColor_) savedFocusColor_ = GetOrdPropIfExists(c, "FocusColor");
  }
}

bool TacEditWnd::SkinnedNow() {
  TsCommonData* d = SkinData();
  return !Released() && d && d->IsSkinned();
}

int TacEditWnd::LookState() {
  TsCommonData* d = SkinData();
  const TsGeneralData* s = d ? d->Section() : nullptr;
  // A hook given to the control that holds the focus already (the skin applied again)
  // hears of no focus change: the focus is the window's as it is now.
  const bool focused = d && (d->FFocused || (HasAnimatedStates(*d, false) && FocusedWindow() == Wnd()));
  return focused && s && s->States > 1 ? 1 : 0;
}

void TacEditWnd::ApplySkinLook() {
  TsCommonData* d = SkinData();
  if (lookLock_ || !d) return;
  if (!SkinnedNow()) {
    frameColor_ = 0;
    return;
  }
  lookLock_ = true;
  d->HoldPainting();
  TakeSkinColors(*d);
  skinnedLook_ = true;
  d->InvalidateCache();
  d->ReleasePainting();
  lookLock_ = false;
  TacBaseWnd::ApplySkinLook();
}

void TacEditWnd::TakeSkinColors(TsCommonData& d) {
  const int state = LookState();
  if (InNativeDialog()) {
    // Flat on the dialog's face, as its image is painted.
    backColor_ = DialogControlFace(d.GetSkinManager());
    textColor_ = DialogControlText(d.GetSkinManager());
  } else {
    backColor_ = d.GetBackgroundColor(state, Wnd()) & 0xFFFFFF;
    textColor_ = GetWndSkinFontColor(Wnd(), d.FSkinIndex, d.GetSkinManager(), state) & 0xFFFFFF;
  }
  frameColor_ = d.GetSkinManager()->Palette()[55] & 0xFFFFFF;
  if (gui::TWinControl* c = Control()) {
    // A control with a colour of its own for the focus shows the skin's there too.
    if (!d.FCustomColor && hasFocusColor_) SetPropIfExists(c, "FocusColor", int64_t(backColor_));
    if (!d.FCustomColor && c->Color() != gui::TColor(backColor_)) c->SetColor(gui::TColor(backColor_));
    if (!d.FCustomFont && c->Font().Color() != gui::TColor(textColor_)) c->Font().SetColor(gui::TColor(textColor_));
  }
}

void TacEditWnd::RestoreOriginalLook() {
  TacBaseWnd::RestoreOriginalLook();
  TsCommonData* d = SkinData();
  // The control gets the colours it had before the skin, not the system's defaults.
  if (gui::TWinControl* c = Control(); c && !c->IsDestroying() && d && saved_ && skinnedLook_) {
    if (!d->FCustomColor) c->SetColor(TColor(d->FSavedColor));
    if (!d->FCustomFont) c->Font().SetColor(TColor(d->FSavedFontColor));
    if (hasFocusColor_) SetPropIfExists(c, "FocusColor", savedFocusColor_);
  }
  skinnedLook_ = false;
  frameColor_ = 0;
  brush_.Free();
  if (Wnd() && IsWindow(Wnd()))
    SetWindowPos(Wnd(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TacEditWnd::AnswerColor(gui::TMessage& m, TacEditWnd& from) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  SetTextColor(dc, from.textColor_);
  SetBkColor(dc, from.backColor_);
  m.Result = reinterpret_cast<LRESULT>(from.brush_.Get(from.backColor_));
}

bool TacEditWnd::HasInnerFrame() {
  HWND w = Wnd();
  const bool edit = dynamic_cast<gui::TEdit*>(Control()) || GetWindowClassName(w) == "Edit";
  if (!edit || (GetWindowLongW(w, GWL_STYLE) & ES_MULTILINE)) return false;
  RECT wr{};
  GetWindowRect(w, &wr);
  const RECT cr = ClientInWindow();
  return cr.left > 2 || cr.top > 2 || (wr.right - wr.left) - cr.right > 2 || (wr.bottom - wr.top) - cr.bottom > 2;
}

void TacEditWnd::PaintFrame(int ring) {
  TsCommonData* d = SkinData();
  HWND w = Wnd();
  if (!d || !IsWindowVisible(w)) return;
  TBackgroundRound round;
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  if (!d->FCache || d->FCache->Empty()) return;
  RECT wr, cr;
  GetWindowRect(w, &wr);
  GetClientRect(w, &cr);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  OffsetRect(&cr, -wr.left, -wr.top);
  HDC dc = GetWindowDC(w);
  const int saved = SaveDC(dc);
  if (ring > 0)
    ExcludeClipRect(dc, ring, ring, wr.right - wr.left - ring, wr.bottom - wr.top - ring);
  else
    ExcludeClipRect(dc, cr.left, cr.top, cr.right, cr.bottom);
  BitBlt(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top, d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
  ReleaseDC(w, dc);
  PaintScrollBars();
}

void TacEditWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  if (!d) return;
  d->InvalidateCache();
  PaintWindowCacheAndCorners(*d, LookState(), Wnd(), InNativeDialog());
}

RECT TacEditWnd::ClientInWindow() const {
  RECT wr, cr;
  GetWindowRect(Wnd(), &wr);
  GetClientRect(Wnd(), &cr);
  MapWindowPoints(Wnd(), nullptr, reinterpret_cast<POINT*>(&cr), 2);
  OffsetRect(&cr, -wr.left, -wr.top);
  return cr;
}

void TacEditWnd::Print(gui::TMessage& m) {
  m.LParam = PrintedParts(m.LParam);
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  // The window's own printing may leave its clipping in the DC.
  const int own = dc ? SaveDC(dc) : 0;
  CallOldWndProc(m);
  if (dc) RestoreDC(dc, own);
  TsCommonData* d = SkinData();
  if (m.Result == 2 || !d || !dc) return;
  d->ReleasePainting();
  if (!skinnedLook_) ApplySkinLook();
  const RECT cr = ClientInWindow();
  {
    // The image and a see-through corner between the bars show one picture of the parent.
    TBackgroundRound round;
    PrepareCache();
    if (d->CacheEmpty()) return;
    if (m.LParam & PRF_NONCLIENT) {
      const int saved = SaveDC(dc);
      ExcludeClipRect(dc, cr.left, cr.top, cr.right, cr.bottom);
      BitBlt(dc, 0, 0, d->FCache->Width(), d->FCache->Height(), d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
      PaintScrollBars(dc);
      RestoreDC(dc, saved);
    }
  }
  if (!(m.LParam & PRF_CLIENT)) return;
  HDC cache = d->FCache->Canvas().Handle();
  // The client area: the section's background under what the window prints of itself, in
  // its own coordinates and clipped to the area beside the bars.
  const int inner = SaveDC(dc);
  if (m.LParam & PRF_NONCLIENT) {
    IntersectClipRect(dc, cr.left, cr.top, cr.right, cr.bottom);
    OffsetViewportOrgEx(dc, cr.left, cr.top, nullptr);
  }
  RECT client;
  GetClientRect(Wnd(), &client);
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  BitBlt(dc, 0, 0, client.right, client.bottom, cache, cr.left, cr.top, SRCCOPY);
  SendMessageW(Wnd(), WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | (m.LParam & PRF_OWNED));
  RestoreDC(dc, inner);
}

bool TacEditWnd::PaintDisabledFromCache() {
  HWND w = Wnd();
  auto* edit = dynamic_cast<gui::TEdit*>(Control());
  if (!edit || IsWindowEnabled(w) || (GetWindowLongPtrW(w, GWL_STYLE) & ES_MULTILINE)) return false;
  TsCommonData* d = SkinData();
  PAINTSTRUCT ps;
  BeginPaint(w, &ps);
  EndPaint(w, &ps);
  TBackgroundRound round;
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  if (d->CacheEmpty()) return true;
  HDC dc = GetWindowDC(w);
  BitBlt(dc, 0, 0, d->FCache->Width(), d->FCache->Height(), d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
  ReleaseDC(w, dc);
  PaintScrollBars();
  return true;
}

bool TacEditWnd::NoHotState() {
  TsCommonData* d = SkinData();
  const TsGeneralData* s = d ? d->Section() : nullptr;
  return !s || s->States < 2;
}

bool TacEditWnd::EraseBackground(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!dc || !IsWindowVisible(Wnd()) || lookLock_) return false;
  const bool printDc = dc == d->FPaintDC;
  if (!printDc) {
    // A partial erase (a DC clipped to less than the client area) is left to the window.
    RECT clip{}, client{};
    GetClientRect(Wnd(), &client);
    const int kind = GetClipBox(dc, &clip);
    if (kind == ERROR || clip.left > client.left || clip.top > client.top || clip.right < client.right ||
        clip.bottom < client.bottom)
      return false;
  }
  if (d->FUpdating) {
    m.Result = 0;
    return true;
  }
  if (!skinnedLook_) ApplySkinLook();
  const bool plainEdit = (dynamic_cast<gui::TEdit*>(Control()) || dynamic_cast<gui::TMemo*>(Control())) || GetWindowClassName(Wnd()) == "Edit";
  if (IsWindowEnabled(Wnd()) || plainEdit || !AnimationInProgress || printDc) return false;
  m.Result = 1;  // the animation's picture is the background
  return true;
}

bool TacEditWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  switch (m.WParamHi()) {
    case AC_CTRLHANDLED:
      m.Result = 1;
      return true;
    case AC_BEFORESCROLL:
    case AC_AFTERSCROLL:
      // Bars on the left: the window is frozen around the scroll and shown whole after it.
      if (GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) {
        const bool after = m.WParamHi() == AC_AFTERSCROLL;
        SendMessageW(Wnd(), WM_SETREDRAW, after ? 1 : 0, 0);
        if (after) InvalidateRect(Wnd(), nullptr, TRUE);
        return true;
      }
      return TacScrollWnd::HandleSkinCommand(m);
    case AC_ENDPARENTUPDATE:
      // The parent's update ended: a control that waited for it paints now.
      if (d && d->FUpdating && !d->IsUpdating(true))
        RedrawShown(Wnd(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      return TacScrollWnd::HandleSkinCommand(m);
    case AC_GETBG: {
      // A child window asks for what lies behind it: the control's own colour when it
      // keeps one, else the section's background, seen from inside the frame.
      // Only a record a sender of this thread holds is read.
      if (!d || !IsCommandRecord(reinterpret_cast<const void*>(m.LParam))) return true;
      CallOldWndProc(m);
      auto& q = *reinterpret_cast<TacBackgroundQuery*>(m.LParam);
      if (q.Kind == bkNone) {
        if (d->FCustomColor) {
          q.Kind = bkColor;
          q.Color = Control() ? Control()->Color() : TColor(backColor_);
        } else {
          d->FillBackgroundQuery(q, LookState(), Wnd());
        }
      }
      const RECT cr = ClientInWindow();
      q.OffsetX += cr.left;
      q.OffsetY += cr.top;
      return true;
    }
    case AC_SETSCALE:
      // The frame is measured again for the new pixels per inch.
      CallOldWndProc(m);
      if (d) ProcessSkinCommand(m, d);
      SetWindowPos(Wnd(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    case AC_REFRESH:
      if (TacScrollWnd::HandleSkinCommand(m)) return true;
      ApplySkinLook();
      return false;
    case AC_PREPARECACHE:
      PrepareCache();
      return true;
    default:
      return TacScrollWnd::HandleSkinCommand(m);
  }
}

void TacEditWnd::HandleMessage(gui::TMessage& m) {
  if (!SkinnedNow()) {
    TacBaseWnd::HandleMessage(m);
    return;
  }
  TsCommonData* d = SkinData();
  switch (m.Msg) {
    case WM_PAINT:
      if (!m.WParam && IsWindowVisible(Wnd()) && !d->FUpdating && PaintDisabledFromCache()) {
        m.Result = 0;
        return;
      }
      break;
    case WM_PRINT:
      Print(m);
      return;
    case WM_SETREDRAW:
      // Children made or put in meanwhile show once drawing is on again.
      if (m.WParam && childrenChanged_) {
        childrenChanged_ = false;
        TacBaseWnd::HandleMessage(m);
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Only a section whose states are animated has a focus look of its own.
      if (!HasAnimatedStates(*d, false) || !IsWindowVisible(Wnd())) {
        CallOldWndProc(m);
        return;
      }
      d->FFocused = m.Msg == WM_SETFOCUS;
      d->InvalidateCache();
      TacBaseWnd::HandleMessage(m);
      const COLORREF before = backColor_;
      ApplySkinLook();
      if (backColor_ != before)
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      else
        SendMessageW(Wnd(), WM_NCPAINT, 0, 0);
      return;
    }
    case WM_SETTEXT:
    case gui::CM_ENABLEDCHANGED:
    case gui::CM_FONTCHANGED:
      d->InvalidateCache();
      TacBaseWnd::HandleMessage(m);
      if (!lookLock_ && !d->FUpdating && d->FUpdateCount < 1)
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
      return;
    case WM_ERASEBKGND:
      if (EraseBackground(m)) return;
      break;
    case WM_NCPAINT:
      if (inNcPaint_ || !IsWindowVisible(Wnd()) || d->FUpdating) {
        if (!IsWindowVisible(Wnd())) CallOldWndProc(m);
        return;
      }
      inNcPaint_ = true;
      if (HasInnerFrame()) {
        // The window's own frame inside the skin's two pixels: the window paints it through
        // a region that keeps those pixels out, the skin's frame goes around it.
        NoteSystemPaintsStyledPart();
        RECT wr{};
        GetWindowRect(Wnd(), &wr);
        SetWindowRgn(Wnd(), CreateRectRgn(2, 2, wr.right - wr.left - 2, wr.bottom - wr.top - 2), FALSE);
        CallOldWndProc(m);
        SetWindowRgn(Wnd(), nullptr, FALSE);
        PaintFrame(2);
      } else {
        PaintFrame();
      }
      inNcPaint_ = false;
      m.Result = 0;
      return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // A child window of ours (a combo box's edit or list) asks for its colours.
      TacBaseWnd::HandleMessage(m);
      if (!InNativeDialog() && !d->FCustomColor) AnswerColor(m, *this);
      return;
    default:
      break;
  }
  TacBaseWnd::HandleMessage(m);
  switch (m.Msg) {
    case WM_SETFONT:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case gui::CN_KEYDOWN:
    case gui::CN_KEYUP:
      if (!SendingScroll()) UpdateScrollInfo(true);
      break;
    case EM_REPLACESEL:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT:
    case LB_SETCURSEL:
    case LB_SETTOPINDEX:
      UpdateScrollInfo(true);
      break;
    case WM_MOUSEMOVE:
      // A selection dragged past the edge, or a thumb dragged, scrolls the contents: the
      // bars follow at once, whatever look the section has (a hot look repaints the bars
      // but does not read the new position).
      if (GetCapture() == Wnd()) UpdateScrollInfo(true);
      break;
    case LB_GETTOPINDEX:
      // An owner-drawn list without items has no top item to name.
      if (m.Result == 0 && (GetWindowLongW(Wnd(), GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) &&
          SendMessageW(Wnd(), LB_GETCOUNT, 0, 0) <= 0)
        m.Result = -1;
      break;
    case gui::CN_NOTIFY:
      // An item put into a list view of ours: its bars follow.
      if (m.LParam && reinterpret_cast<const NMHDR*>(m.LParam)->code == UINT(LVN_INSERTITEM) && NoHotState())
        UpdateScrollInfo(true);
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(m.WParam) == WM_CREATE) childrenChanged_ = true;
      break;
    case gui::CM_CONTROLLISTCHANGE:
      childrenChanged_ = true;
      break;
    default:
      break;
  }
}

}  // namespace skin
