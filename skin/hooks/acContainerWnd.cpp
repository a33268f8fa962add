// The hooks of the file dialogs' container windows and their search box: the frame and
// client background from the section around the windows' own content.
#include "skin/hooks/acContainerWnd.h"

#include <commctrl.h>

#include <algorithm>

#include "gui/ComCtrls.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {
namespace {

// The window's image remade from its section when it is out of date.
bool RefreshImage(TsCommonData& d, HWND wnd, RECT& client) {
  if (!d.FCacheInvalid) return false;
  const TWndBounds b = GetWndBounds(wnd);
  GetClientRect(wnd, &client);
  EnsureCache(d, b.WndSize.x, b.WndSize.y);
  PaintWindowCacheAndCorners(d, 0, wnd, false);
  d.MarkCacheValid();
  return true;
}

// A frame Width pixels wide from the image onto the window.
void CopyFrame(TsCommonData& d, HWND wnd, int width) {
  if (d.CacheEmpty() || width <= 0) return;
  HDC dc = GetWindowDC(wnd);
  CopyBorderFromDC(dc, 0, 0, d.FCache->Width(), d.FCache->Height(), d.FCache->Canvas().Handle(), 0, 0, width, 0, 0, 0);
  ReleaseDC(wnd, dc);
}

// The system's progress bar, or a program's control over it (whose window class bears the
// control's own name).
bool IsProgressBar(HWND wnd) {
  return GetWindowClassName(wnd) == "msctls_progress32" ||
         dynamic_cast<gui::TProgressBar*>(gui::TWinControl::FromHandle(wnd)) != nullptr;
}

// A progress bar's done part over the background it stands on, in the skin's highlight
// colour, inside a frame, from its reading start: the container paints the bar's whole
// client area, so the bar's own painting never shows. Whole is the window's extent in DC's
// coordinates: the bar looks the same whether the system gives it an edge or not. The frame
// grows with the scale the bar is painted at, as the skin's own frames do.
void PaintProgressDone(HWND wnd, HDC dc, const RECT& whole, TsCommonData& d) {
  if (!IsProgressBar(wnd)) return;
  const TsSkinManager* m = d.GetSkinManager();
  const TacSkinData* data = d.GetScaledSkin();
  const int w = whole.right - whole.left, h = whole.bottom - whole.top;
  const int ring = std::clamp(data ? data->ScaleInt(1) : 1, 1, std::max(1, std::min(w, h) / 2));
  // Its extent in the skin's border colour, so that the part still to do shows too.
  HBRUSH frame = CreateSolidBrush(m ? m->Palette()[55] & 0xFFFFFF : GetSysColor(COLOR_BTNSHADOW));
  for (int i = 0; i < ring; ++i) {
    const RECT r{whole.left + i, whole.top + i, whole.right - i, whole.bottom - i};
    FrameRect(dc, &r, frame);
  }
  DeleteObject(frame);
  PBRANGE range{};
  SendMessageW(wnd, PBM_GETRANGE, TRUE, LPARAM(&range));
  const int pos = int(SendMessageW(wnd, PBM_GETPOS, 0, 0));
  if (range.iHigh <= range.iLow || pos <= range.iLow) return;
  const int64_t done = std::min<int64_t>(pos, range.iHigh) - range.iLow, all = int64_t(range.iHigh) - range.iLow;
  const bool vertical = GetWindowLongW(wnd, GWL_STYLE) & PBS_VERTICAL;
  const int across = int((w - 2 * ring) * done / all);
  // A bar read right to left fills from its right end.
  RECT r = RunsFromTheRight(wnd) ? RECT{w - ring - across, ring, w - ring, h - ring}
                                 : RECT{ring, ring, ring + across, h - ring};
  if (vertical) r = RECT{ring, h - ring - int((h - 2 * ring) * done / all), w - ring, h - ring};
  OffsetRect(&r, whole.left, whole.top);
  HBRUSH brush = CreateSolidBrush(m ? m->GetHighlightColor(true) & 0xFFFFFF : GetSysColor(COLOR_HIGHLIGHT));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

void TacContainerWnd::Install(HWND wnd, const std::string& section) {
  Attach(wnd, section);
  if (TsCommonData* d = SkinData()) d->UpdateSkinIndex(true);
  AfterCreationIn("TRANSPARENT");
}

void TacContainerWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  if (!d) return;
  RefreshImage(*d, Wnd(), clientRect_);
  // Read every time: the image may have been made by the common answers meanwhile.
  const TWndBounds b = GetWndBounds(Wnd());
  RECT c;
  GetClientRect(Wnd(), &c);
  frameWidth_ = std::max(0, int(b.WndSize.y - c.bottom) / 2);
}

void TacContainerWnd::PaintFrame() {
  TsCommonData* d = SkinData();
  if (!d || d->FUpdating) return;
  PrepareCache();
  HDC dc = GetWindowDC(Wnd());
  PaintFrameTo(dc);
  ReleaseDC(Wnd(), dc);
}

void TacContainerWnd::PaintFrameTo(HDC dc) {
  TsCommonData* d = SkinData();
  const int f = frameWidth_;
  // Any edge the window has, not only a client edge: the hook answers the non-client paint,
  // so an edge left alone would keep whatever the screen held there. The system's progress
  // bar trades its client edge for a static one, which it takes up only from its next size
  // change on.
  if (!d || d->CacheEmpty() || f <= 0) return;
  const int w = d->FCache->Width(), h = d->FCache->Height();
  CopyBorderFromDC(dc, 0, 0, w, h, d->FCache->Canvas().Handle(), 0, 0, f, 0, 0, 0);
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, f, f, w - f, h - f);
  PaintProgressDone(Wnd(), dc, RECT{0, 0, w, h}, *d);
  RestoreDC(dc, saved);
}

void TacContainerWnd::PaintClient(HDC given) {
  TsCommonData* d = SkinData();
  // A print is asked of a hidden window too (a form's picture made before it shows).
  if (!d || (!given && !IsWindowVisible(Wnd()))) return;
  d->InvalidateCache();
  PrepareCache();
  if (d->CacheEmpty()) return;
  const int f = frameWidth_;
  const int w = d->FCache->Width() - 2 * f, h = d->FCache->Height() - 2 * f;
  if (w <= 0 || h <= 0) return;
  TBitmap32 px = Pixels32(*d->FCache);
  FillBitmapAlpha(px, TRect(f, f, f + w, f + h), 255, clNone);
  HDC dc = given ? given : GetDC(Wnd());
  BitBlt(dc, 0, 0, w, h, d->FCache->Canvas().Handle(), f, f, SRCCOPY);
  PaintProgressDone(Wnd(), dc, RECT{-f, -f, w + f, h + f}, *d);
  if (!given) ReleaseDC(Wnd(), dc);
}

void TacContainerWnd::Print(HDC dc, LPARAM flags) {
  TsCommonData* d = SkinData();
  if (!d || !dc) return;
  PrepareCache();
  if (d->CacheEmpty()) return;
  PrintWindowParts(
      Wnd(), dc, flags,
      [&](HDC to) { PaintFrameTo(to); },
      [&](HDC to) { PaintClient(to); });
}

void TacContainerWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (!d || !HookPaints(d)) {
    CallOldWndProc(m);
    return;
  }
  const bool visible = IsWindowVisible(Wnd()) != FALSE;
  switch (m.Msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      d->InvalidateCache();
      CallOldWndProc(m);
      if (m.Msg == WM_SIZE)
        d->InvalidateCache();
      else
        SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
      return;
    case WM_PAINT:
      if (!visible) break;
      if (m.WParam) {
        // A paint into a given DC (an outside paint): the client area goes there.
        if (!d->FUpdating) PaintClient(reinterpret_cast<HDC>(m.WParam));
      } else {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd(), &ps);
        if (!d->FUpdating) PaintClient(dc);
        EndPaint(Wnd(), &ps);
      }
      m.Result = 0;
      return;
    case WM_PRINT:
      Print(reinterpret_cast<HDC>(m.WParam), m.LParam);
      m.Result = 0;
      return;
    case WM_ERASEBKGND:
      m.Result = 1;
      return;
    case WM_NCPAINT:
      if (!visible) break;
      PaintFrame();
      m.Result = 0;
      return;
    case WM_PRINTCLIENT:
      PaintClient(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      return;
    default:
      break;
  }
  CallOldWndProc(m);
}

void TacSearchWnd::Install(HWND wnd, const std::string& section) {
  Attach(wnd, section);
  if (TsCommonData* d = SkinData()) d->UpdateSkinIndex(true);
  AfterCreationIn("TRANSPARENT");
}

void TacSearchWnd::UpdateCache() {
  if (TsCommonData* d = SkinData()) RefreshImage(*d, Wnd(), clientRect_);
}

void TacSearchWnd::PaintFrame() {
  TsCommonData* d = SkinData();
  if (!d || d->FUpdating) return;
  UpdateCache();
  CopyFrame(*d, Wnd(), 3);
}

void TacSearchWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (!d || !HookPaints(d)) {
    CallOldWndProc(m);
    return;
  }
  switch (m.Msg) {
    case WM_PAINT:
      // The system paints the box; the frame goes over its edge.
      CallOldWndProc(m);
      PaintFrame();
      return;
    case WM_ERASEBKGND:
      m.Result = 1;
      return;
    case WM_NCPAINT:
      PaintFrame();
      m.Result = 0;
      return;
    default:
      CallOldWndProc(m);
      if (m.Msg == WM_SIZE) {
        d->InvalidateCache();
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      }
  }
}

}  // namespace skin
