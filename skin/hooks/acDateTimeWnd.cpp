// The date-picker hook: the skin's drop-down button at the skin's scale over the system's.
#include "skin/hooks/acDateTimeWnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>

#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acComboWnd.h"

namespace skin {

TBarRect TacDateTimeWnd::ButtonRect() {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m || !SkinnedNow() || (GetWindowLongW(Wnd(), GWL_STYLE) & DTS_UPDOWN)) return {};
  RECT cr;
  GetClientRect(Wnd(), &cr);
  // As wide as a combo box's button at the same scale, the client area's height. A
  // right-to-left picker's layout is mirrored: the button stands on its left there by
  // itself, and presses come in the mirrored client area's coordinates.
  const int width = std::min<int>(m->GetSysScrollBarWidth(d->GetPixelsPerInch()), cr.right);
  return {cr.right - width, 0, cr.right, cr.bottom};
}

int TacDateTimeWnd::ButtonState() {
  // The system may keep its calendar's window while it is closed.
  const HWND calendar = HWND(SendMessageW(Wnd(), DTM_GETMONTHCAL, 0, 0));
  if (calendar && IsWindowVisible(calendar)) return 2;
  TsCommonData* d = SkinData();
  return d && (d->FHovered || d->CurrentState() > 0) ? 1 : 0;
}

void TacDateTimeWnd::PaintButton(HDC dc) {
  const TBarRect b = ButtonRect();
  TsCommonData* d = SkinData();
  if (!dc || !d || b.Right <= b.Left || b.Bottom <= b.Top) return;
  // The ground under the button's see-through corners is the field's own colour.
  std::unique_ptr<gui::TBitmap> image = CreateBitmap32(b.Right, b.Bottom);
  const RECT whole{0, 0, b.Right, b.Bottom};
  HBRUSH ground = CreateSolidBrush(backColor_);
  FillRect(image->Canvas().Handle(), &whole, ground);
  DeleteObject(ground);
  PaintSkinDropButton(*d, Wnd(), dc, *image, b, ButtonState());
}

void TacDateTimeWnd::FollowReadingOrder() {
  // The system keeps the picker's button at the right and its fields from the left in any
  // reading order; only a mirrored layout turns both, and the calendar drops from there.
  const HWND wnd = Wnd();
  if (!wnd || !IsWindow(wnd)) return;
  if (mirror_.Follow(wnd, SkinnedNow() && ReadsFromTheRight(GetWindowLongPtrW(wnd, GWL_EXSTYLE))))
    InvalidateRect(wnd, nullptr, TRUE);
}

void TacDateTimeWnd::ApplySkinLook() {
  TacEditWnd::ApplySkinLook();
  FollowReadingOrder();
}

void TacDateTimeWnd::RestoreOriginalLook() {
  if (mirror_.Release(Wnd())) InvalidateRect(Wnd(), nullptr, TRUE);
  TacEditWnd::RestoreOriginalLook();
}

void TacDateTimeWnd::HandleMessage(gui::TMessage& m) {
  switch (m.Msg) {
    case WM_STYLECHANGED:
      TacEditWnd::HandleMessage(m);
      if (m.WParam == WPARAM(GWL_EXSTYLE)) FollowReadingOrder();
      return;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      TacEditWnd::HandleMessage(m);
      if (!SkinnedNow()) return;
      // The system painted its own button at its own size: the skin's goes over it.
      HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : GetDC(Wnd());
      PaintButton(dc);
      if (!m.WParam) ReleaseDC(Wnd(), dc);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // A press on the skin's button beside the system's smaller one drops the calendar
      // too: the system hears it on its own button.
      const TBarRect b = ButtonRect();
      const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      if (p.x >= b.Left && p.x < b.Right && p.y >= b.Top && p.y < b.Bottom) m.LParam = MAKELPARAM(b.Right - 2, p.y);
      TacEditWnd::HandleMessage(m);
      return;
    }
    default:
      TacEditWnd::HandleMessage(m);
  }
}

}  // namespace skin
