// The hook of native tool bars: the bar and its buttons painted from the skin, long texts
// broken into two lines, separators drawn as dividers.
#include "skin/hooks/acToolBarWnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

void TacToolBarWnd::AfterCreation() { AfterCreationIn("TRANSPARENT"); }

bool TacToolBarWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  if (d->FCacheInvalid) {
    RECT client{};
    GetClientRect(Wnd(), &client);
    EnsureCache(*d, b.WndSize.x, b.WndSize.y);
    PaintWindowCacheAndCorners(*d, 0, Wnd(), false);
    borderWidth_ = std::max<int>(0, (b.WndSize.y - client.bottom) / 2);
    // Where the client part lies in the window: a bar with a divider has non-client room
    // only above it, so half the difference would be wrong on every side.
    POINT origin{0, 0};
    ClientToScreen(Wnd(), &origin);
    RECT wr{};
    GetWindowRect(Wnd(), &wr);
    clientOffset_ = {std::max<LONG>(0, origin.x - wr.left), std::max<LONG>(0, origin.y - wr.top)};
    clientSize_ = {client.right, client.bottom};
    d->MarkCacheValid();
  }
  return true;
}

int TacToolBarWnd::HotIndex() {
  POINT p;
  GetCursorPos(&p);
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  if (!PtInRect(&wr, p)) return -1;
  const int n = int(SendMessageW(Wnd(), TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    RECT r{};
    if (!SendMessageW(Wnd(), TB_GETITEMRECT, WPARAM(i), LPARAM(&r))) continue;
    MapWindowPoints(Wnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    if (PtInRect(&r, p)) return i;
  }
  return -1;
}

int TacToolBarWnd::ButtonState(int index) {
  TBBUTTON btn{};
  if (!SendMessageW(Wnd(), TB_GETBUTTON, WPARAM(index), LPARAM(&btn))) return 0;
  if (!(btn.fsState & TBSTATE_ENABLED)) return 0;
  if (btn.fsState & TBSTATE_PRESSED) return 2;
  return HotIndex() == index ? 1 : 0;
}

namespace {
// A drop-down button's arrow part at 100 %.
constexpr int kArrowPart = 14;
}  // namespace

int TacToolBarWnd::ArrowPartWidth(int width) {
  TsCommonData* d = SkinData();
  const TacSkinData* data = d ? d->GetScaledSkin() : nullptr;
  const int ppi = data && data->PPI > 0 ? data->PPI : 96;
  return std::min(MulDiv(kArrowPart, ppi, 96), width / 2);
}

void TacToolBarWnd::PassOnPaintedPart(gui::TMessage& m) {
  // The system keeps a split button's arrow part at its own width, whatever the scale the
  // skin paints the part at: a press or release is given to the system on the part it lies on
  // as painted. The button's last column lies in the system's arrow part at every width, the
  // middle of the painted rest never.
  if (!(SendMessageW(Wnd(), TB_GETEXTENDEDSTYLE, 0, 0) & TBSTYLE_EX_DRAWDDARROWS)) return;
  POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  const int index = int(SendMessageW(Wnd(), TB_HITTEST, 0, LPARAM(&p)));
  TBBUTTON btn{};
  RECT r{};
  if (index < 0 || !SendMessageW(Wnd(), TB_GETBUTTON, WPARAM(index), LPARAM(&btn)) ||
      !(btn.fsStyle & BTNS_DROPDOWN) || (btn.fsStyle & BTNS_WHOLEDROPDOWN) ||
      !SendMessageW(Wnd(), TB_GETITEMRECT, WPARAM(index), LPARAM(&r)))
    return;
  const int content = r.right - ArrowPartWidth(r.right - r.left);
  const int x = p.x >= content ? r.right - 1 : std::min<int>(p.x, (r.left + content) / 2);
  m.LParam = MAKELPARAM(x, p.y);
}

std::pair<std::string, std::string> TacToolBarWnd::BreakText(HDC dc, const std::string& text, int width) {
  auto fits = [&](const std::string& s) {
    TRect r{0, 0, 0, 0};
    DrawTextOnDC(dc, s, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return r.Right - r.Left <= width;
  };
  if (fits(text)) return {text, {}};
  for (size_t space = text.rfind(' '); space != std::string::npos && space > 0;
       space = text.rfind(' ', space - 1)) {
    if (fits(text.substr(0, space))) return {text.substr(0, space), text.substr(space + 1)};
  }
  return {text, {}};
}

void TacToolBarWnd::PaintToolButton(int index, RECT r, gui::TBitmap& bmp) {
  TBBUTTON btn{};
  if (!SendMessageW(Wnd(), TB_GETBUTTON, WPARAM(index), LPARAM(&btn))) return;
  TsCommonData* d = SkinData();
  TsSkinManager* m = d->GetSkinManager();
  TacSkinData* data = d->GetScaledSkin();
  if (!m || !data) return;
  r.right = std::min<LONG>(r.right, bmp.Width());
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  auto piece = CreateBitmap32(w, h);
  HDC pdc = piece->Canvas().Handle();
  BitBlt(pdc, 0, 0, w, h, d->FCache->Canvas().Handle(), r.left, r.top, SRCCOPY);
  TBitmap32 under = Pixels32(*piece).Clone();
  TSkinOnBitmap skin(*d, *piece);
  TBitmap32 into = Pixels32(*piece);
  if (btn.fsStyle & BTNS_SEP) {
    const int divider = m->GetSkinIndex("DIVIDER");
    const int border = skin.Source.ValidSection(divider) ? m->GetMaskIndex(divider, "BORDERSMASK") : -1;
    if (!skin.Source.ValidElement(border)) return;
    PaintSkinSection(skin.Source, divider, MakeBackgroundCache(&under, 0, 0), 0,
                     TRect(w / 2 - 1, 2, w / 2 + 3, h - 2), TPoint(0, 0), into);
    BitBlt(bmp.Canvas().Handle(), r.left, r.top, w, h, pdc, 0, 0, SRCCOPY);
    return;
  }
  const int section = m->GetSkinIndex("TOOLBUTTON");
  const int state = ButtonState(index);
  const int shift = state == 2 ? 1 : 0;
  if (skin.Source.ValidSection(section))
    PaintSkinSection(skin.Source, section, MakeBackgroundCache(&under, 0, 0), state, TRect(0, 0, w, h), TPoint(0, 0),
                     into);
  // The text, when the button has one of its own.
  std::string text;
  const int len = int(SendMessageW(Wnd(), TB_GETBUTTONTEXTW, WPARAM(btn.idCommand), 0));
  if (len > 0) {
    std::wstring wtext(size_t(len) + 1, L'\0');
    SendMessageW(Wnd(), TB_GETBUTTONTEXTW, WPARAM(btn.idCommand), LPARAM(wtext.data()));
    wtext.resize(size_t(len));
    text = rtl::U8(wtext);
  }
  // The image, and the arrow of a drop-down button at its right side.
  const bool dropDown = (btn.fsStyle & (BTNS_DROPDOWN | BTNS_WHOLEDROPDOWN)) != 0;
  const int arrowWidth = dropDown ? ArrowPartWidth(w) : 0;
  const int contentWidth = w - arrowWidth;
  int imageHeight = 0;
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(Wnd(), TB_GETIMAGELIST, 0, 0));
  if (btn.iBitmap >= 0 && images) {
    ImageList_SetBkColor(images, CLR_NONE);
    int iw = 0, ih = 0;
    ImageList_GetIconSize(images, &iw, &ih);
    imageHeight = ih;
    const int x = (contentWidth - iw) / 2 + shift;
    const int y = text.empty() ? (h - ih) / 2 + shift : 4 + shift;
    ImageList_Draw(images, btn.iBitmap, pdc, x, y, ILD_TRANSPARENT);
  }
  int colourSection = state == 0 ? d->FSkinIndex : section;
  if (SectionIsTransparent(m, colourSection, state, nullptr)) {
    // A see-through look takes its text colour from the opaque section behind the button.
    TacOpaqueSectionQuery q;
    q.State = state;
    q.SkinManager = m;
    const TWndBounds b = GetWndBounds(Wnd());
    q.Rect = gui::TRect(r.left, r.top, r.right, r.bottom).Offset(b.WndPos.x, b.WndPos.y);
    if (HWND parent = GetParent(Wnd())) {
      const LRESULT answer = QueryWndOpaqueSection(parent, q);
      if (answer != 0 && answer != -1 && q.SkinIndex >= 0) colourSection = q.SkinIndex;
    }
  }
  const uint32_t arrowColour = GetSkinFontColor(nullptr, colourSection, m, std::min(state, 2), d);
  const int arrowElement = data->ComboBtnElem.GlyphMask;
  if ((btn.fsStyle & BTNS_WHOLEDROPDOWN) && skin.Source.ValidElement(arrowElement)) {
    // The skin's own drop-down arrow at the button's right side.
    const TsMaskData& e = data->Masks[size_t(arrowElement)];
    const int eh = e.FrameHeight > 0 ? e.FrameHeight : 16;
    GdiFlush();
    TBitmap32 self = into.Clone();
    DrawMaskGlyph(into, {contentWidth + (arrowWidth - e.FrameWidth) / 2 + shift, (h - eh) / 2 + shift}, state, 1, e,
                  skin.Source.Master, MakeBackgroundCache(&self, 0, 0));
  } else if (dropDown) {
    DrawSolidArrow(pdc, gui::TRect(contentWidth, 0, w, h), 3, arrowColour, state == 2);
  }
  if (!text.empty()) {
    // The bar's own font, as every hook writes with it.
    PrepareCacheFont(*d, Wnd());
    gui::TCanvas& canvas = piece->Canvas();
    canvas.Font().Assign(&d->FCache->Canvas().Font());
    HGDIOBJ oldFont = SelectObject(pdc, canvas.Font().Handle());
    SetBkMode(pdc, TRANSPARENT);
    const int top = imageHeight > 0 ? 2 + imageHeight + 2 : 2;
    TRect tr{2 + shift, top + shift, contentWidth - 2 + shift, h - 2 + shift};
    const auto [first, second] = BreakText(pdc, text, tr.Right - tr.Left);
    if (second.empty()) {
      // One line: the system centres it upright only when told it is a single line.
      WriteSkinText(canvas, text, true, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, data,
                    colourSection, state == 0 ? 0 : 1);
    } else {
      TEXTMETRICW tm{};
      GetTextMetricsW(pdc, &tm);
      TRect line1{tr.Left, tr.Top, tr.Right, tr.Top + tm.tmHeight};
      TRect line2{tr.Left, line1.Bottom, tr.Right, tr.Bottom};
      WriteSkinText(canvas, first, true, line1, DT_CENTER, data, colourSection, state == 0 ? 0 : 1);
      WriteSkinText(canvas, second, true, line2, DT_CENTER | DT_END_ELLIPSIS, data, colourSection, state == 0 ? 0 : 1);
    }
    SelectObject(pdc, oldFont);
  }
  if (!(btn.fsState & TBSTATE_ENABLED)) ApplyDisabledLook(*piece, MakeBackgroundCache(&under, 0, 0));
  BitBlt(bmp.Canvas().Handle(), r.left, r.top, w, h, pdc, 0, 0, SRCCOPY);
}

void TacToolBarWnd::PaintButtons(gui::TBitmap& bmp) {
  const int n = int(SendMessageW(Wnd(), TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    RECT r{};
    if (!SendMessageW(Wnd(), TB_GETITEMRECT, WPARAM(i), LPARAM(&r))) continue;
    OffsetRect(&r, clientOffset_.x, clientOffset_.y);
    PaintToolButton(i, r, bmp);
  }
}

void TacToolBarWnd::PaintToolBar(HDC dc, bool whole) {
  TsCommonData* d = SkinData();
  d->InvalidateCache();
  if (!PrepareCache() || d->CacheEmpty()) return;
  auto copy = CreateBitmap32(d->FCache->Width(), d->FCache->Height());
  BitBlt(copy->Canvas().Handle(), 0, 0, copy->Width(), copy->Height(), d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
  PaintButtons(*copy);
  TBitmap32 px = Pixels32(*copy);
  FillBitmapAlpha(px, TRect(0, 0, px.Width(), px.Height()), 255, clNone);
  HDC target = dc ? dc : GetDC(Wnd());
  if (whole)
    BitBlt(target, 0, 0, copy->Width(), copy->Height(), copy->Canvas().Handle(), 0, 0, SRCCOPY);
  else
    BitBlt(target, 0, 0, clientSize_.x, clientSize_.y, copy->Canvas().Handle(), clientOffset_.x, clientOffset_.y,
           SRCCOPY);
  if (!dc) ReleaseDC(Wnd(), target);
}

void TacToolBarWnd::PaintToolBarFrame() {
  TsCommonData* d = SkinData();
  if (d->FUpdating) return;
  // Made anew, as the client's paint makes it: the frame is painted first, and the image
  // kept from the last paint shows the parent as it was then (a dialog's ground before it
  // was activated, the skin before a change).
  d->InvalidateCache();
  PrepareCache();
  if (d->CacheEmpty()) return;
  // Whatever lies outside the client part (a client edge, the divider above the bar) shows
  // the bar's background; left to the system it stays black under the skin.
  if (clientSize_.x == d->FCache->Width() && clientSize_.y == d->FCache->Height()) return;
  HDC dc = GetWindowDC(Wnd());
  ExcludeClipRect(dc, clientOffset_.x, clientOffset_.y, clientOffset_.x + clientSize_.x, clientOffset_.y + clientSize_.y);
  BitBlt(dc, 0, 0, d->FCache->Width(), d->FCache->Height(), d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
  ReleaseDC(Wnd(), dc);
}

bool TacToolBarWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d)) return false;
  switch (m.Msg) {
    case WM_PAINT:
      if (IsWindowVisible(Wnd())) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Wnd(), &ps);
        if (!d->FUpdating) PaintToolBar(dc);
        EndPaint(Wnd(), &ps);
        m.Result = 0;
        return true;
      }
      break;
    case WM_ERASEBKGND:
      m.Result = 1;
      return true;
    case WM_NCPAINT:
      PaintToolBarFrame();
      m.Result = 0;
      return true;
    case WM_PRINT:
      // The whole window, the edge and divider around the buttons too, as the screen shows it.
      if (m.WParam) PaintToolBar(reinterpret_cast<HDC>(m.WParam), (m.LParam & PRF_NONCLIENT) != 0);
      return true;
    case WM_MOUSELEAVE:
      hot_.Left(Wnd());
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      PassOnPaintedPart(m);
      break;
    default:
      break;
  }
  return false;
}

void TacToolBarWnd::AfterMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d)) return;
  switch (m.Msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      d->InvalidateCache();
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      break;
    case WM_MOUSEMOVE:
      // The system does not repaint a button the mouse merely enters on every bar.
      if (IsWindowEnabled(Wnd())) hot_.MovedTo(Wnd(), HotIndex());
      break;
    default:
      break;
  }
}

}  // namespace skin
