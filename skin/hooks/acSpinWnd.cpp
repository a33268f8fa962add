// The up-down hook: its two halves painted as skinned buttons with arrows.
#include "skin/hooks/acSpinWnd.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acShapesGdi.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

namespace {
// Paints an up-down control's two halves and keeps their hover and pressed looks current.
// HandleFirst records the mouse button in mousePressed_ and takes over painting, while
// AfterMessage redraws once the control has dealt with the mouse. Each paint goes through
// PaintSpin, which works out both states from the cursor, has PrepareSpinCache draw them into the
// state's FCache and copies that to the window or a given DC. After a WM_PAINT the owner window,
// if one is set, is told with AC_REPAINTED.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME;
// The skin command the owner gets after the arrows painted.
constexpr WORD kOwnerPainted = AC_REPAINTED;
}

// Clears the left offset and the owner, so a caller that wants either must set it after this call.
void TacSpinWnd::AfterCreation() {
  firstState_ = secondState_ = 0;
  FLeftOffset = 0;
  FOwnerWnd = nullptr;
  AfterCreationIn("UPDOWNBTN");
}

bool TacSpinWnd::Horizontal() { return (GetWindowLongW(Wnd(), GWL_STYLE) & UDS_HORZ) != 0; }

// Asks for the cursor's place instead of taking it from a message, so a paint from whatever cause
// shows the current hover. With the window at (500, 300), a cursor at (510, 308) becomes (10, 8).
void TacSpinWnd::UpdateStates() {
  const TWndBounds b = GetWndBounds(Wnd());
  POINT p;
  GetCursorPos(&p);
  p.x -= b.WndRect.left;
  p.y -= b.WndRect.top;
  const TacSpinStates s =
      SpinButtonStates(b.WndSize.x, b.WndSize.y, Horizontal(), FRightToLeft, {p.x, p.y}, mousePressed_);
  firstState_ = s.First;
  secondState_ = s.Second;
}

void TacSpinWnd::PrepareSpinCache() {
  TsCommonData* d = SkinData();
  TacSkinData* skin = d->GetScaledSkin();
  TsSkinManager* m = d->GetSkinManager();
  const TWndBounds b = GetWndBounds(Wnd());
  // Comes before the test for a skin because PaintSpin reads the cache's size in either case.
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  if (!skin || !m) return;
  TacBackgroundCache bg;
  GetWndParentBackground(Wnd(), bg);
  const bool horz = Horizontal();
  const TacSpinButtons r = SpinButtonRects(b.WndSize.x, b.WndSize.y, horz, FLeftOffset);
  // The skin's elements in the order left, up, right, down.
  const int firstDir = horz ? 0 : 1, secondDir = horz ? 2 : 3;
  // Each half puts its own section into FSkinIndex while it is painted; the hook's own index is
  // put back after both.
  const int saved = d->FSkinIndex;
  TBitmap32 master;
  if (m->MasterBitmap()) master = Pixels32(*m->MasterBitmap());
  auto button = [&](const gui::TRect& rc, int dir, int state) {
    const TacConstElementData& e = skin->UpDownElems[size_t(dir)];
    d->FSkinIndex = e.Section;
    PaintControlSection(*d, bg, state, rc, {b.WndPos.x, b.WndPos.y}, *d->FCache);
    if (e.GlyphMask >= 0 && e.GlyphMask < int(skin->Masks.size())) {
      const TsMaskData& g = skin->Masks[size_t(e.GlyphMask)];
      TBitmap32 px = Pixels32(*d->FCache);
      // The glyph is blended over a copy of the painted button, since px itself is being written.
      TBitmap32 self = px.Clone();
      // Centred in its half: a glyph 9 wide in a half 17 wide starts 4 pixels in.
      DrawMaskGlyph(px, {rc.Left + (rc.Width() - g.FrameWidth) / 2, rc.Top + (rc.Height() - g.FrameHeight) / 2}, state, 1,
                    g, master.HasRows() ? &master : nullptr, MakeBackgroundCache(&self, 0, 0));
    } else {
      // The arrow takes the font colour of the section that shows through the button in
      // this state (a see-through button state shows its parent's).
      uint32_t color = 0;
      const int source = GetFontSourceIndex(d->FControl, e.Section, m, state);
      // With no valid source section the colour stays 0, which is black. States above 2 use the
      // parameters of state 2.
      if (source >= 0 && source < int(skin->Sections.size()))
        color = skin->Sections[size_t(source)].StateParams[size_t(std::min(state, 2))].FontColor;
      const bool shifted = state == 2 && IsContentShifted(*d);
      if (dir == 0 || dir == 2) {
        // Left and right arrows are drawn like the scroll bars' arrows, in the skin's style.
        GdiFlush();
        // A pressed arrow moves one pixel right and down through its rectangle; DrawSolidArrow
        // below takes the shift as a flag instead.
        const gui::TRect ar = shifted ? gui::TRect(rc.Left + 1, rc.Top + 1, rc.Right + 1, rc.Bottom + 1) : rc;
        DrawStyledArrow(*d->FCache, TColor(color), clNone, ar, dir, 0, 0, 0,
                        static_cast<TacArrowsStyle>(m->Options.GetActualArrowsStyle()), skin->PPI);
      } else {
        DrawSolidArrow(d->FCache->Canvas().Handle(), rc, dir, color, shifted);
      }
    }
  };
  button(r.First, firstDir, firstState_);
  button(r.Second, secondDir, secondState_);
  d->FSkinIndex = saved;
  d->MarkCacheValid();
}

void TacSpinWnd::PaintSpin(HDC given) {
  TsCommonData* d = SkinData();
  UpdateStates();
  PAINTSTRUCT ps{};
  HDC painted = given ? nullptr : BeginPaint(Wnd(), &ps);
  if (!d->IsUpdating(true)) {
    // This DC is not clipped to the update region, so the whole control is renewed. BeginPaint and
    // EndPaint still run while the state is updating, which validates the region.
    HDC dc = given ? given : GetDC(Wnd());
    // The states follow the cursor, so a cache from an earlier paint cannot be reused.
    d->InvalidateCache();
    PrepareSpinCache();
    // In a vertical control the columns left of FLeftOffset are not touched: offset 3 and width 20
    // copy columns 3 to 19.
    const int from = Horizontal() ? 0 : FLeftOffset;
    BitBlt(dc, from, 0, d->FCache->Width() - from, d->FCache->Height(), d->FCache->Canvas().Handle(), from, 0, SRCCOPY);
    if (!given) ReleaseDC(Wnd(), dc);
  }
  if (painted) EndPaint(Wnd(), &ps);
}

// Returns false even after redrawing, so the command is still handled further on.
bool TacSpinWnd::HandleSkinCommand(gui::TMessage& m) {
  if (FActive && m.WParamHi() == AC_MOUSELEAVE) RedrawWindow(Wnd(), nullptr, nullptr, kRedrawAll);
  return false;
}

bool TacSpinWnd::SkinPaints() const {
  TsCommonData* d = SkinData();
  // The buttons are painted from the skin's up-down elements: the hook's own section (a
  // dialog's up-down is given one the skin may lack) does not decide.
  TsSkinManager* manager = d ? d->GetSkinManager() : nullptr;
  return FActive && !Released() && manager && manager->IsSkinLoaded();
}

bool TacSpinWnd::HandleFirst(gui::TMessage& m) {
  if (!SkinPaints()) return false;
  switch (m.Msg) {
    case WM_PAINT:
      PaintSpin(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      if (FOwnerWnd && IsWindow(FOwnerWnd)) SendSkinCommand(FOwnerWnd, kOwnerPainted);
      return true;
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      // Reported as done with nothing drawn, because WM_PAINT covers the buttons; erasing first
      // would flicker.
      m.Result = 1;
      return true;
    case WM_LBUTTONDOWN:
      // Only noted here; the click goes on to the control, and a paint during its handling already
      // shows the half pressed.
      mousePressed_ = true;
      break;
    case WM_LBUTTONUP:
      mousePressed_ = false;
      break;
    case WM_MOUSELEAVE:
      // Windows reports a leave once per request, so the next mouse move has to ask again.
      tracking_ = false;
      InvalidateRect(Wnd(), nullptr, FALSE);
      break;
    default:
      break;
  }
  return false;
}

void TacSpinWnd::AfterMessage(gui::TMessage& m) {
  if (SkinPaints()) {
    switch (m.Msg) {
      case WM_MOUSEMOVE:
        if (IsWindowEnabled(Wnd())) {
          TrackMouseLeave(Wnd(), tracking_);
          // Redrawn on each move, since the mouse may have crossed from one half to the other.
          RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        }
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        break;
      case WM_LBUTTONDBLCLK:
        // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN.
        // RDW_UPDATENOW paints before the call returns, so the flag needs to be set only around
        // it.
        mousePressed_ = true;
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        mousePressed_ = false;
        break;
      default:
        break;
    }
  }
  // Stands outside the test above, so the position is kept even when the skin does not paint.
  KeepLeftForRightToLeftOwner(m);
}

// Changes the proposed position before the move takes place: for an owner with right-to-left
// reading, x becomes 0 in the owner's message data.
void TacSpinWnd::KeepLeftForRightToLeftOwner(gui::TMessage& m) {
  if (m.Msg != WM_WINDOWPOSCHANGING || !m.LParam || !FOwnerWnd || !IsWindow(FOwnerWnd)) return;
  if (GetWindowLongW(FOwnerWnd, GWL_EXSTYLE) & WS_EX_RTLREADING) reinterpret_cast<WINDOWPOS*>(m.LParam)->x = 0;
}

}  // namespace skin
