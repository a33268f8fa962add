// The hooks of scroll boxes and scrolling containers, and of controls that keep painting
// their own client area inside a skinned frame.
#include "skin/hooks/acScrollBoxWnd.h"

#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

void TacScrollBoxWnd::HookWindow(HWND wnd, const std::string& section) {
  Install(wnd, false, section.empty() ? kDefaultSection : section);
  if (TsCommonData* d = SkinData()) d->UpdateSkinIndex(true);
  AfterCreation();
  RepaintFrame(wnd, true);
}

void TacScrollBoxWnd::PrepareSkinCache() {
  TsCommonData* d = SkinData();
  if (!d) return;
  d->InvalidateCache();
  PaintWindowCache(*d, Wnd(), false);
  d->MarkCacheValid();
}

void TacScrollBoxWnd::PaintClient(HDC dc) {
  TsCommonData* d = SkinData();
  if (!d || d->IsUpdating(false)) return;
  const bool own = dc == nullptr;
  if (own) dc = GetDC(Wnd());
  const int saved = SaveDC(dc);
  const bool due = d->FPartlyPainted || d->FCacheInvalid || d->CacheEmpty();
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  // A look that depends on the box's place, painted only in part now, is made whole again
  // at the next paint. Whole is the client area: the frame is never in this DC.
  RECT clip{}, client{};
  GetClipBox(dc, &clip);
  GetClientRect(Wnd(), &client);
  d->FPartlyPainted = d->NeedsRepaintOnMove() &&
                      (clip.right - clip.left < client.right || clip.bottom - clip.top < client.bottom);
  if (due) PrepareSkinCache();
  const gui::TRect inner(0, 0, wr.right - wr.left - 4, wr.bottom - wr.top - 4);
  if (gui::TWinControl* box = Control()) {
    // The box swallows the paint its class would have used for the windowless children
    // (labels, speed buttons): they are left out of the copy and drawn here over it.
    PaintCacheExceptChildren(box, d, {2, 2}, 0, 0, false, dc, inner);
    PaintGraphicControls(dc, box, false, {0, 0}, true);
    EndUpdateChildControls(box);
  } else if (!d->CacheEmpty()) {
    BitBlt(dc, 0, 0, inner.Width(), inner.Height(), d->FCache->Canvas().Handle(), 2, 2, SRCCOPY);
  }
  RestoreDC(dc, saved);
  if (own) ReleaseDC(Wnd(), dc);
}

void TacScrollBoxWnd::PaintFrame(HDC dc) {
  TsCommonData* d = SkinData();
  if (!d) return;
  // The image and a see-through corner between the bars show one picture of the parent.
  TBackgroundRound round;
  if (d->CacheEmpty() || d->FCacheInvalid) PrepareSkinCache();
  const bool own = dc == nullptr;
  if (own) dc = GetWindowDC(Wnd());
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  if (!d->CacheEmpty())
    CopyBorderFromDC(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top, d->FCache->Canvas().Handle(), 0, 0, 2, 0, 0,
                     0);
  if (own) ReleaseDC(Wnd(), dc);
  PaintScrollBars(own ? nullptr : dc);
}

bool TacScrollBoxWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (m.Msg != WM_SETTEXT || Released() || !d || !d->IsSkinned() || !IsWindowVisible(Wnd())) return false;
  // The text is no part of the box's look: the control must not paint it over the image.
  CallWndProc(WM_SETREDRAW, 0, 0);
  HandleCommon(m);
  CallWndProc(WM_SETREDRAW, 1, 0);
  d->InvalidateCache();
  SendMessageW(Wnd(), WM_PAINT, 0, 0);
  return true;
}

void TacScrollBoxWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !d || !d->IsSkinned()) {
    TacScrollWnd::HandleMessage(m);
    return;
  }
  switch (m.Msg) {
    case WM_ERASEBKGND:
      if (m.WParam) PaintClient(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : BeginPaint(Wnd(), &ps);
      PaintClient(dc);
      if (!m.WParam) EndPaint(Wnd(), &ps);
      m.Result = 0;
      return;
    }
    case WM_PRINTCLIENT:
      PaintClient(reinterpret_cast<HDC>(m.WParam));
      return;
    case WM_PRINT: {
      // The whole window as the screen shows it: frame and bars, the client at its place.
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      if (!dc) break;
      // The frame as WM_NCPAINT paints it.
      PrintWindowParts(Wnd(), dc, m.LParam, [this](HDC to) { PaintFrame(to); }, [this](HDC to) { PaintClient(to); });
      m.Result = 0;
      return;
    }
    case WM_NCPAINT: {
      // While a form's show or hide animation runs, the box is part of the animated picture:
      // a frame painted now would flash over it.
      if (AnimationInProgress && IsWindowVisible(Wnd())) {
        UpdateScrollInfo(false);
        m.Result = 0;
        return;
      }
      // The system's frame without its bars, then the frame from the image and the bars.
      if (Skinned() && IsWindowVisible(Wnd()))
        PaintFrameWithoutBars(m);
      else
        CallOldWndProc(m);
      PaintFrame(nullptr);
      m.Result = 0;
      return;
    }
    case WM_SIZE:
    case WM_MOVE:
      d->InvalidateCache();
      break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
      // A see-through section shows what lies under the box's new place.
      const TsGeneralData* s = d->Section();
      if (s && s->StateParams[0].Transparency != 0) d->InvalidateCache();
      TacScrollWnd::HandleMessage(m);
      // The frame follows the box at once, before the system shows the moved window.
      if (m.Msg == WM_WINDOWPOSCHANGING) SendMessageW(Wnd(), WM_NCPAINT, 0, 0);
      return;
    }
    case WM_PARENTNOTIFY: {
      const WORD what = LOWORD(m.WParam);
      if (what != WM_CREATE && what != WM_DESTROY) break;
      TacScrollWnd::HandleMessage(m);
      // A child made in the box is skinned by the form like the others; the bars follow
      // the children that come and go.
      if (what == WM_CREATE) AddControlToAdapter(Control());
      if (!SendingScroll()) UpdateScrollInfo(true);
      return;
    }
    case gui::CM_SHOWINGCHANGED:
      if (gui::TWinControl* c = Control(); c && c->Visible()) {
        // Children put in while the box was hidden are skinned when it shows.
        AddControlToAdapter(c);
        for (WORD cmd : {WORD(AC_SETNEWSKIN), WORD(AC_REFRESH)}) {
          gui::TMessage tell{SM_ALPHACMD, MakeSkinCommand(cmd), reinterpret_cast<LPARAM>(d->GetSkinManager()), 0};
          BroadcastToChildWindows(c, Wnd(), tell);
        }
      }
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      TacScrollWnd::HandleMessage(m);
      if (!SendingScroll()) UpdateScrollInfo(true);
      InvalidateRect(Wnd(), nullptr, TRUE);
      return;
    default:
      break;
  }
  TacScrollWnd::HandleMessage(m);
}

bool TacScrollBoxWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (m.WParamHi() != AC_REMOVESKIN || !d || !FromOwnManager(m, d)) return TacScrollWnd::HandleSkinCommand(m);
  // Its own skin removed: the box paints itself again, with the frame and bars of its own.
  // Another manager's removal (one that goes while this box's manager stays) is not its news.
  d->FSkinIndex = -1;
  if (gui::TWinControl* c = Control()) c->ControlStyle &= ~unsigned(gui::csOpaque);
  ProcessSkinCommand(m, d);
  if (Wnd() && IsWindow(Wnd())) RepaintFrame(Wnd(), true);
  return true;
}

bool TacNativePaint::HandleSkinCommand(gui::TMessage& m) {
  if (m.WParamHi() != AC_PREPARECACHE) return TacScrollBoxWnd::HandleSkinCommand(m);
  // The control answers first; the image its children show through is ours.
  CallOldWndProc(m);
  if (TsCommonData* d = SkinData(); d && d->FCacheInvalid) {
    TBackgroundRound round;  // the image and its corners show one picture of the parent
    PrepareSkinCache();
    PaintCacheCorners(*d, 0, Wnd());
  }
  return true;
}

void TacNativePaint::HandleMessage(gui::TMessage& m) {
  if (m.Msg == WM_PAINT || m.Msg == WM_ERASEBKGND) {
    CallOldWndProc(m);
    return;
  }
  TacScrollBoxWnd::HandleMessage(m);
}

}  // namespace skin
