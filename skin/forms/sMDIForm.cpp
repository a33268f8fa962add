// The hook of an MDI main form's client window, painting the client area from the
// provider's image, and the companion that holds it for the provider.
#include "skin/forms/sMDIForm.h"

#include <algorithm>
#include <vector>

#include "rtl/SysUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManagerHooks.h"
#include "skin/forms/acFormGeometry.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

namespace {
// The MDI client's own message to work out its scroll range again (not in the system
// headers); the client posts it to itself when its children move.
constexpr UINT kMDICalcChildScroll = 0x003F;

// The children the system just cascaded, spread to the step of their own title bands: the
// system steps them by its caption height, and a skinned title grown with the scale is
// taller, so each child would cover the title of the one below it.
void SpreadCascadeToTitles(HWND client) {
  std::vector<HWND> children;
  TRects placed;
  int32_t titleStep = 0;
  for (HWND c = GetWindow(client, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c) || IsIconic(c) || IsZoomed(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    POINT clientTop{0, 0};
    ClientToScreen(c, &clientTop);
    titleStep = std::max<int32_t>(titleStep, clientTop.y - r.top);
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    children.push_back(c);
    placed.push_back({r.left, r.top, r.right, r.bottom});
  }
  const TRects spread = CascadeForTitles(placed, titleStep);
  if (spread == placed) return;
  for (size_t i = 0; i < children.size(); ++i) {
    const TacRect& r = spread[i];
    SetWindowPos(children[i], nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}
}  // namespace

using gui::TMessage;

// ---------------------------------------------------------------- TacMDIWnd

TacMDIWnd::~TacMDIWnd() {
  FProviderSkinData = nullptr;
  FProvider = nullptr;
}

bool TacMDIWnd::ProviderSkinned() const { return FProviderSkinData && FProviderSkinData->IsSkinned(false); }

bool TacMDIWnd::MaximizedChild() const {
  BOOL maximized = FALSE;
  const HWND child =
      reinterpret_cast<HWND>(SendMessageW(Wnd(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
  return child && maximized;
}

bool TacMDIWnd::Animating() const { return FProvider && (FProvider->PaintSuppressed || FProvider->InAnimation); }

RECT TacMDIWnd::ClientInImage() const {
  RECT cr{}, fr{};
  GetWindowRect(Wnd(), &cr);
  if (FForm && FForm->HandleAllocated()) GetWindowRect(FForm->Handle(), &fr);
  RECT r{cr.left - fr.left, cr.top - fr.top, cr.right - fr.left, cr.bottom - fr.top};
  if (FProvider && FProvider->BorderForm) {
    const TacRect shadow = FProvider->GetShadowSize();
    OffsetRect(&r, shadow.Left + FProvider->GetExtraBorderWidth(), shadow.Top + FProvider->GetExtraTitleHeight());
  }
  return r;
}

void TacMDIWnd::PaintMDIArea(HDC dc, bool printing) {
  if (!FProvider || !FProviderSkinData || FProvider->PaintSuppressed) return;
  if (!FProviderSkinData->FCache || FProviderSkinData->FCacheInvalid) FProvider->PrepareCache();
  gui::TBitmap* cache = FProviderSkinData->FCache.get();
  if (!cache) return;
  RECT src = ClientInImage();
  // Painting itself the client fills its client area, inside its edge; printed, its whole
  // window with the edge as the screen shows it (the image's own pixels there).
  RECT area{0, 0, src.right - src.left, src.bottom - src.top};
  if (!printing) {
    if (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) OffsetRect(&src, 2, 2);
    GetClientRect(Wnd(), &area);
  }
  BitBlt(dc, 0, 0, area.right, area.bottom, cache->Canvas().Handle(), src.left, src.top, SRCCOPY);
}

void TacMDIWnd::PaintMDIClientEdge(HDC dc) {
  if (!FProviderSkinData || !FProviderSkinData->FCache) return;
  const RECT r = ClientInImage();
  CopyBorderFromDC(dc, 0, 0, r.right - r.left, r.bottom - r.top, FProviderSkinData->FCache->Canvas().Handle(), r.left,
                   r.top, 2, 2, 2, 2);
}

bool TacMDIWnd::HandleFirst(TMessage& m) {
  if (m.Msg == SM_ALPHACMD) {
    switch (m.WParamHi()) {
      case AC_BEFORESCROLL_PAINT:
        if (FForm) SendControlSkinCommand(FForm, AC_BEFORESCROLL_PAINT, 0);
        return true;
      case AC_GETBG:
        // The form answers for its client: the children stand on the form's background.
        if (FForm && FForm->HandleAllocated()) m.Result = SendMessageW(FForm->Handle(), m.Msg, m.WParam, m.LParam);
        return true;
      case AC_BEFORESCROLL:
        m.Result = (LOWORD(m.LParam) == 4 || LOWORD(m.LParam) == 5) ? 1 : 0;
        return true;
      case AC_AFTERSCROLL:
        UpdateScrollInfo(true);
        return true;
      default:
        return false;
    }
  }
  if (FProviderSkinData) {
    const bool skinned = ProviderSkinned();
    switch (m.Msg) {
      case WM_PAINT:
        if (Animating()) return true;
        break;
      case WM_ERASEBKGND:
        if (!m.WParam || !skinned) break;
        if (Animating()) {
          m.Result = 0;
          return true;
        }
        if (!MaximizedChild()) {
          HDC dc = reinterpret_cast<HDC>(m.WParam);
          const int saved = SaveDC(dc);
          PaintMDIArea(dc, false);
          RestoreDC(dc, saved);
        }
        m.Result = 1;
        return true;
      case WM_NCPAINT:
        if (!skinned) break;
        // A maximized child covers the client area but not the client's edge: the edge is
        // painted then too, or it keeps the last skin's colours after a skin change.
        if (!Animating() && FForm) {
          HDC dc = GetWindowDC(Wnd());
          PaintMDIClientEdge(dc);
          if (!MaximizedChild()) PaintScrollBars(dc);
          ReleaseDC(Wnd(), dc);
        }
        m.Result = 1;
        return true;
      case WM_PRINT:
        if (!m.WParam || !skinned) break;
        m.Result = 0;
        // The area as the screen shows it, in a border window's picture too; whoever prints
        // the form paints the children over it (a maximized one covers all but the edge).
        {
          HDC dc = reinterpret_cast<HDC>(m.WParam);
          const int saved = SaveDC(dc);
          PaintMDIArea(dc, true);
          PaintScrollBars(dc);
          RestoreDC(dc, saved);
        }
        return true;
      case WM_WINDOWPOSCHANGING:
        if (MDISkinProvider && MDISkinProvider->SkinData()) MDISkinProvider->SkinData()->InvalidateCache();
        break;
      case WM_WINDOWPOSCHANGED:
        if (FForm && FForm->HandleAllocated()) RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        break;
      case WM_STYLECHANGED:
        CallOldWndProc(m);
        return true;
      case WM_HSCROLL:
      case WM_VSCROLL:
        if (LOWORD(m.WParam) == SB_THUMBTRACK) return true;
        if (LOWORD(m.WParam) == SB_THUMBPOSITION) {
          // The children move by eight pixels a position, as far as the thumb went.
          SCROLLINFO si{sizeof si, SIF_ALL};
          const bool vertical = m.Msg == WM_VSCROLL;
          GetScrollInfo(Wnd(), vertical ? SB_VERT : SB_HORZ, &si);
          const int step = (si.nPos - si.nMin - LastTrackPos() + 1) * 8;
          ScrollWindow(Wnd(), vertical ? 0 : step, vertical ? step : 0, nullptr, nullptr);
          return true;
        }
        break;
      case WM_MDICREATE:
        // The child is skinned only once the client made it, after its WM_CREATE: whether it
        // comes over a maximized child is noted here.
        NewChildOverMaximized = MaximizedChild();
        CallOldWndProc(m);
        if (m.Result && AttachWindowSkin) AttachWindowSkin(reinterpret_cast<HWND>(m.Result));
        return true;
      case WM_MDITILE:
      case WM_MDICASCADE:
        CallOldWndProc(m);
        if (m.Msg == WM_MDICASCADE) SpreadCascadeToTitles(Wnd());
        if (TsSkinProvider* p = MDISkinProvider) {
          p->SkinData()->InvalidateCache();
          p->MenuLineCount = -1;
          gui::TCustomForm* f = p->Form();
          if (f && f->FormStyle == gui::TFormStyle::fsMDIForm && f->ClientHandle)
            if (HWND active = reinterpret_cast<HWND>(SendMessageW(f->ClientHandle, WM_MDIGETACTIVE, 0, 0)))
              SetWindowLongPtrW(active, GWL_STYLE, GetWindowLongPtrW(active, GWL_STYLE) & ~LONG_PTR(WS_SYSMENU));
          if (p->MDIForm) p->MDIForm->RefreshNonClient();
          InvalidateRect(Wnd(), nullptr, TRUE);
          if (f && f->ClientHandle)
            RedrawWindow(f->ClientHandle, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_INVALIDATE);
          if (p->SystemMenu) p->SystemMenu->UpdateItems(false);
        }
        return true;
      case WM_MDIMAXIMIZE:
        CallOldWndProc(m);
        // While the child grew the system gave the form the child's caption and put the
        // child's items in its menu line, past the form's own handling: the form's picture is
        // made again with them.
        if (MDISkinProvider) TsSkinProvider::RefreshMDIParent(true);
        return true;
      case WM_MDISETMENU:
        CallOldWndProc(m);
        if (TsSkinProvider* p = MDISkinProvider) {
          p->SkinData()->InvalidateCache();
          p->MenuChanged = true;
          p->MenuLineCount = -1;
        }
        return true;
      default:
        break;
    }
  }
  return false;
}

void TacMDIWnd::AfterMessage(TMessage& m) {
  if (Released()) return;
  if (m.Msg == kMDICalcChildScroll || m.Msg == WM_PARENTNOTIFY) {
    // The client worked out its scroll range again (or a child came or went).
    const LONG_PTR style = GetWindowLongPtrW(Wnd(), GWL_STYLE);
    VertBar().FVisible = (style & WS_VSCROLL) != 0;
    HorzBar().FVisible = (style & WS_HSCROLL) != 0;
    UpdateScrollInfo(true);
  } else if (m.Msg == WM_MDIREFRESHMENU && FProvider) {
    FProvider->RedrawNonClient();
  }
}

// ---------------------------------------------------------------- TsMDIForm

TsMDIForm::TsMDIForm(TsSkinProvider* provider) : SkinProvider(provider) {
  if (provider && provider->Form()) {
    Form = provider->Form();
    Form->HandleNeeded();
  }
}

TsMDIForm::~TsMDIForm() { ClientHook.reset(); }

HWND TsMDIForm::ClientHandle() const {
  if (!Form || !Form->HandleAllocated()) return nullptr;
  if (Form->ClientHandle) return Form->ClientHandle;
  return FindWindowExW(Form->Handle(), nullptr, L"MDICLIENT", nullptr);
}

void TsMDIForm::ConnectToClient() {
  if (ClientHook) return;
  UpdateClientHook();
}

void TsMDIForm::UpdateClientHook() {
  ClientHook.reset();
  if (!SkinProvider || !SkinProvider->SkinData() || !SkinProvider->SkinData()->IsSkinned(false)) return;
  HWND client = ClientHandle();
  if (!client) return;
  ClientHook = std::make_unique<TacMDIWnd>();
  ClientHook->Install(client, false, "CHECKBOX");
  if (TsCommonData* d = ClientHook->SkinData()) d->UpdateSkinIndex(true);
  ClientHook->AfterCreation();
  ClientHook->FForm = Form;
  ClientHook->FProviderSkinData = SkinProvider->SkinData();
  ClientHook->FProvider = SkinProvider;
  // The client's frame is worked out again with the skinned bars.
  SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TsMDIForm::RefreshNonClient() {
  if (!SkinProvider || !SkinProvider->SkinData()) return;
  SkinProvider->SkinData()->InvalidateCache();
  SkinProvider->MenuChanged = true;
  SkinProvider->MenuLineCount = -1;
  if (Form && Form->HandleAllocated()) Form->Perform(WM_NCPAINT, 1, 0);
}

}  // namespace skin
