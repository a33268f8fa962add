// The record navigator's hook: its buttons painted from the skin's speed-button section.
#include "skin/hooks/acNavigatorWnd.h"

#include <algorithm>

#include "gui/DBCtrls.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

namespace {
// RDW_UPDATENOW sends WM_PAINT before RedrawWindow returns. No erase is requested, as the paint
// copies a complete picture.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_UPDATENOW;
}

void TacNavigatorWnd::AfterCreation() { AfterCreationIn("SPEEDBUTTON"); }

// The painting methods use the skin data and the navigator without null checks, so the message
// handlers must pass this test first.
bool TacNavigatorWnd::SkinPaints() const {
  auto* nav = dynamic_cast<gui::TDBNavigator*>(Control());
  return nav && !Released() && HookPaints(SkinData());
}

// Reads the live cursor rather than a message's coordinates, so it also holds during a paint. Only
// the horizontal position picks the button, with the right edge excluded: with the window's left
// at 100 and the cursor at 130, the offset 30 hits a button spanning 24 to 48.
int TacNavigatorWnd::HotIndex() const {
  auto* nav = dynamic_cast<gui::TDBNavigator*>(Control());
  if (!nav || !IsWindowEnabled(Wnd())) return -1;
  POINT p;
  GetCursorPos(&p);
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  if (!PtInRect(&wr, p)) return -1;
  for (int i = 0; i < nav->ButtonCount(); ++i) {
    const gui::TRect r = nav->ButtonRect(i);
    if (p.x - wr.left >= r.Left && p.x - wr.left < r.Right) return i;
  }
  return -1;
}

// The pressed flag names no button: while it is set, whichever button lies under the mouse gets
// state 2.
int TacNavigatorWnd::ButtonState(int index) const {
  if (HotIndex() != index) return 0;
  return pressed_ ? 2 : 1;
}

void TacNavigatorWnd::PrepareNavigatorCache() {
  TsCommonData* d = SkinData();
  auto* nav = dynamic_cast<gui::TDBNavigator*>(Control());
  TsSkinManager* m = d->GetSkinManager();
  const TWndBounds b = GetWndBounds(Wnd());
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  TacBackgroundCache bg;
  GetWndParentBackground(Wnd(), bg);
  HDC dc = d->FCache->Canvas().Handle();
  for (int i = 0; i < nav->ButtonCount(); ++i) {
    const gui::TRect r = nav->ButtonRect(i);
    const gui::TNavigateBtn button = nav->ButtonOfIndex(i);
    // A button that cannot act now stays at rest under the mouse.
    const int state = nav->ButtonEnabled(button) ? ButtonState(i) : 0;
    PaintControlSection(*d, bg, state, r, {b.WndPos.x, b.WndPos.y}, *d->FCache);
    // GDI batches its drawing, so it is flushed before pixels of the cache are read back.
    GdiFlush();
    uint32_t colour = GetSkinFontColor(nav, d->FSkinIndex, m, std::min(state, 2), d) & 0xFFFFFF;
    if (!nav->ButtonEnabled(button)) {
      // Dimmed towards the face it stands on, as the skin writes a disabled caption.
      const uint32_t face = GetPixel(dc, (r.Left + r.Right) / 2, r.Top + std::max(1, r.Height() / 6));
      colour = MixColors(colour, face, DisabledTextWeight) & 0xFFFFFF;
    }
    const int shift = state == 2 && IsContentShifted(*d) ? 1 : 0;
    // The glyph keeps to the button's height, as the skin's own glyphs grow with a
    // control: four pixels from its centre on a button 24 high.
    DrawNavigatorGlyph(dc, button, r.Offset(shift, shift), colour, std::max(2, r.Height() / 6));
  }
  d->MarkCacheValid();
}

void TacNavigatorWnd::PaintNavigator(HDC given) {
  TsCommonData* d = SkinData();
  PAINTSTRUCT ps{};
  // BeginPaint runs even while painting is held back by an update, since it validates the window;
  // otherwise WM_PAINT would keep coming.
  HDC painted = given ? nullptr : BeginPaint(Wnd(), &ps);
  if (!d->IsUpdating(true)) {
    HDC dc = given ? given : GetDC(Wnd());
    // The picture depends on the mouse and on which buttons are enabled, so it is made anew for
    // each paint.
    d->InvalidateCache();
    PrepareNavigatorCache();
    BitBlt(dc, 0, 0, d->FCache->Width(), d->FCache->Height(), d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
    if (!given) ReleaseDC(Wnd(), dc);
  }
  if (painted) EndPaint(Wnd(), &ps);
}

bool TacNavigatorWnd::HandleSkinCommand(gui::TMessage& m) {
  if (m.WParamHi() == AC_MOUSELEAVE && SkinPaints()) RedrawWindow(Wnd(), nullptr, nullptr, kRedrawNow);
  return false;
}

bool TacNavigatorWnd::HandleFirst(gui::TMessage& m) {
  if (!SkinPaints()) return false;
  switch (m.Msg) {
    case WM_PAINT:
      PaintNavigator(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      return true;
    case WM_ERASEBKGND:
      m.Result = 1;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Set before the control handles the click, so that the redraw in AfterMessage already sees
      // it.
      pressed_ = true;
      break;
    case WM_LBUTTONUP:
    // Capture can be lost without a button-up, which would leave the button looking pressed.
    case WM_CAPTURECHANGED:
      pressed_ = false;
      break;
    case WM_MOUSELEAVE:
      hot_.Left(Wnd());
      break;
    default:
      break;
  }
  return false;
}

void TacNavigatorWnd::AfterMessage(gui::TMessage& m) {
  if (!SkinPaints()) return;
  switch (m.Msg) {
    case WM_MOUSEMOVE:
      hot_.MovedTo(Wnd(), HotIndex());
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      // Redrawn after the message was handled, so the buttons show what the click left enabled.
      RedrawWindow(Wnd(), nullptr, nullptr, kRedrawNow);
      break;
    default:
      break;
  }
}

}  // namespace skin
