// The size-grip hook: the skin's grip over the parent's background.
#include "skin/hooks/acSizerWnd.h"

#include <algorithm>

#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

void TacSizerWnd::AfterCreation() { AfterCreationIn("TRANSPARENT"); }

void TacSizerWnd::PaintSizer(HDC given) {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  PAINTSTRUCT ps;
  if (!given) BeginPaint(Wnd(), &ps);
  TacSkinData* skin = d->GetScaledSkin();
  TsSkinManager* m = d->GetSkinManager();
  if (skin && m && skin->GripImage >= 0 && skin->GripImage < int(skin->Masks.size())) {
    auto bmp = CreateBitmap32(b.WndSize.x, b.WndSize.y);
    TacBackgroundCache bg;
    GetWndParentBackground(Wnd(), bg);
    CopyParentBackground(*bmp, bg, gui::TRect{0, 0, b.WndSize.x, b.WndSize.y}, {b.WndPos.x, b.WndPos.y});
    const TsMaskData& grip = skin->Masks[size_t(skin->GripImage)];
    TBitmap32 px = Pixels32(*bmp);
    TBitmap32 self = px.Clone();
    TBitmap32 master;
    if (m->MasterBitmap()) master = Pixels32(*m->MasterBitmap());
    DrawMaskGlyph(px, {std::max<int>(b.WndSize.x - grip.FrameWidth, 0), std::max<int>(b.WndSize.y - grip.FrameHeight, 0)},
                  0, 1, grip, master.HasRows() ? &master : nullptr, MakeBackgroundCache(&self, 0, 0));
    HDC dc = given ? given : GetDC(Wnd());
    BitBlt(dc, 0, 0, b.WndSize.x, b.WndSize.y, bmp->Canvas().Handle(), 0, 0, SRCCOPY);
    if (!given) ReleaseDC(Wnd(), dc);
  }
  if (!given) EndPaint(Wnd(), &ps);
}

bool TacSizerWnd::HandleFirst(gui::TMessage& m) {
  if (Released() || !HookPaints(SkinData())) return false;
  switch (m.Msg) {
    case WM_PAINT:
      // A DC given (a print of the window): the grip goes there.
      PaintSizer(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      return true;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      m.Result = 1;
      return true;
    default:
      return false;
  }
}

void TacSizerWnd::AfterMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d)) return;
  if (m.Msg == WM_NCHITTEST) {
    // The mouse on the grip has left whatever control was hot before: that one goes back
    // to its normal look.
    if (IsWindowEnabled(Wnd()))
      if (TsSkinManager* sm = d->GetSkinManager()) sm->SetHoveredWindow(nullptr);
    // The grip sizes its form from wherever it is taken.
    m.Result = HTBOTTOMRIGHT;
  }
}

}  // namespace skin
