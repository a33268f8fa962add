// The check-box hook: the box or radio glyph and caption painted over the parent's
// background, with the hover fade, the focus mark and the disabled look.
#include "skin/hooks/acCheckBoxWnd.h"

#include <algorithm>
#include <optional>

#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acThdTimer.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acPictureCache.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acHookLayout.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

namespace {
constexpr uint8_t kCheckBoxKind = 32;
// The box and radio glyphs of every check box: a form's check boxes share a few looks.
TPictureCache& GlyphPictures() {
  static TPictureCache pictures;
  return pictures;
}
LONG Style(HWND w) { return GetWindowLongW(w, GWL_STYLE); }
}  // namespace

void TacCheckBoxWnd::AfterCreation() {
  TsCommonData* d = SkinData();
  if (!d) return;
  ownerDraw_ = (Style(Wnd()) & 0xB) == 0xB;
  d->FControlKind = kCheckBoxKind;
  AfterCreationIn("CHECKBOX");
}

// An owner-drawn button keeps its owner's painting (asked of the style: the hook's own
// mark is set after the hook is bound).
bool TacCheckBoxWnd::PaintsAllOfItsWindow() const { return (Style(Wnd()) & 0xB) != 0xB; }

LRESULT TacCheckBoxWnd::ButtonStateBits() {
  return pictureState_ >= 0 ? pictureState_ : SendMessageW(Wnd(), BM_GETSTATE, 0, 0);
}

int TacCheckBoxWnd::CheckState() {
  const LRESULT s = ButtonStateBits();
  if (s & BST_INDETERMINATE) return 2;
  return (s & BST_CHECKED) ? 1 : 0;
}

int TacCheckBoxWnd::HotState() {
  const LRESULT s = ButtonStateBits();
  if (s & BST_PUSHED) return 2;
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (m && m->Options.GetOption(1)) return 0;  // NoMouseHover
  // Focus alone does not make the box hot: a skin's hot look may be an opaque ground that
  // hides the box, and the focus frame already tells where the keyboard is.
  return d && d->FHovered ? 1 : 0;
}

int TacCheckBoxWnd::GroundState() {
  TsCommonData* d = SkinData();
  return d->FHovered ? d->CurrentState() : 0;
}

bool TacCheckBoxWnd::IsRadio() {
  const LONG type = Style(Wnd()) & 0xF;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == 12;
}

int TacCheckBoxWnd::GlyphElement(int checkState) {
  TsCommonData* d = SkinData();
  TacSkinData* skin = d ? d->GetScaledSkin() : nullptr;
  if (!skin) return -1;
  // An indeterminate radio button shows unchecked.
  if (IsRadio()) return skin->RadioImages[checkState == 1 ? 1 : 0];
  return skin->CheckImages[std::clamp(checkState, 0, 2)];
}

gui::TSize TacCheckBoxWnd::ElementSize(int element) {
  TacSkinData* skin = SkinData()->GetScaledSkin();
  if (!skin || element < 0 || element >= int(skin->Masks.size())) return {};
  const TsMaskData& m = skin->Masks[size_t(element)];
  return {m.FrameWidth, m.FrameHeight};
}

void TacCheckBoxWnd::DrawCheckGlyph(int element) {
  TsCommonData* d = SkinData();
  TacSkinData* skin = d->GetScaledSkin();
  if (!d->FCache || d->FCache->Width() == 0 || element < 0 || !skin || element >= int(skin->Masks.size())) return;
  const gui::TRect r = CheckGlyphRect(d->FCache->Width(), d->FCache->Height(), ElementSize(element),
                                      (Style(Wnd()) & BS_LEFTTEXT) != 0);
  TBitmap32 px = Pixels32(*d->FCache);
  const int state = HotState();
  // The same glyph over the same ground is the picture painted last time.
  TPictureKey key;
  key.Source = skin;
  const TsMaskData& mask = skin->Masks[size_t(element)];
  key.Place = TRect(r.Left, r.Top, r.Left + mask.FrameWidth, r.Top + mask.FrameHeight);
  key.Facts = {int64_t(TsSkinManager::SkinDataGeneration()), element, state};
  if (GlyphPictures().Paint(key, px)) return;
  std::vector<TPixel> ground = PixelsOf(px, key.Place);
  TBitmap32 copy = px.Clone();  // the cache itself is the glyph's background
  TsSkinManager* m = d->GetSkinManager();
  TBitmap32 master;
  if (m && m->MasterBitmap()) master = Pixels32(*m->MasterBitmap());
  DrawMaskGlyph(px, {r.Left, r.Top}, state, 1, mask, master.HasRows() ? &master : nullptr,
                MakeBackgroundCache(&copy, 0, 0));
  GlyphPictures().Keep(key, std::move(ground), px);
}

void TacCheckBoxWnd::DrawCaption(int glyphWidth) {
  TsCommonData* d = SkinData();
  const std::string text = rtl::U8(WndText());
  if (text.empty()) return;
  const LONG style = Style(Wnd());
  const bool multi = (style & BS_MULTILINE) != 0, leftText = (style & BS_LEFTTEXT) != 0;
  const bool rtl = (GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
  const int width = d->FCache->Width(), height = d->FCache->Height();
  UINT flags = multi ? DT_WORDBREAK : DT_SINGLELINE;
  PrepareCacheFont(*d, Wnd());
  gui::TCanvas& canvas = d->FCache->Canvas();
  HDC dc = canvas.Handle();
  SelectObject(dc, canvas.Font().Handle());
  TRect m{0, 0, CheckCaptionWidth(width, glyphWidth), 0};
  DrawTextOnDC(dc, text, m, flags | DT_CALCRECT);
  const TacCheckCaption c = CheckCaptionRect(width, height, glyphWidth, {m.Right - m.Left, m.Bottom - m.Top},
                                             leftText, rtl, multi);
  if (leftText && rtl) flags |= DT_RTLREADING | (c.RightAligned ? DT_RIGHT : 0);
  SetBkMode(dc, TRANSPARENT);
  const int hot = HotState();
  // The rectangle is as wide as the text's advance: the last glyph's ink may reach past it
  // (the "n" of a caption at 125 % by a pixel), and clipping would cut that glyph.
  WriteControlText(canvas, text, true, c.Rect, flags | DT_NOCLIP, d, hot ? 1 : 0, true);
  if (ButtonStateBits() & BST_FOCUS) {
    const int states = d->Section() ? d->Section()->States : 1;
    DrawDottedFrame(dc, {c.Rect.Left - 2, c.Rect.Top, c.Rect.Right + 2, c.Rect.Bottom},
                    GetSkinFontColor(d->FControl, d->FSkinIndex, d->GetSkinManager(), std::min(1, states), d));
  }
}

TacCheckBoxWnd::TPictureFacts TacCheckBoxWnd::PictureFacts(const TWndBounds& b, LRESULT state) {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d->GetSkinManager();
  TPictureFacts f;
  f.Parent = b.ParentWnd;
  f.Ground = ParentPictureMark(d->FControl);
  f.X = b.WndPos.x;
  f.Y = b.WndPos.y;
  f.Width = b.WndSize.x;
  f.Height = b.WndSize.y;
  f.State = state;
  f.Hovered = d->FHovered;
  f.Focused = d->FFocused;
  f.Enabled = IsWindowEnabled(Wnd()) != FALSE;
  f.NoHover = m && m->Options.GetOption(1);
  f.SkinGeneration = TsSkinManager::SkinDataGeneration();
  f.SkinIndex = d->FSkinIndex;
  f.Layout = Style(Wnd()) & (BS_LEFTTEXT | BS_MULTILINE);
  f.LayoutEx = GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_RIGHT);
  return f;
}

bool TacCheckBoxWnd::PictureKept() {
  TsCommonData* d = SkinData();
  // A window of other code, or one on a parent without a skin state, is not told of its
  // parent's changes: its picture is made afresh at every paint.
  if (!d->FControl || d->FCacheInvalid || d->CacheEmpty() || ownerDraw_) return false;
  const TPictureFacts now = PictureFacts(GetWndBounds(Wnd()), SendMessageW(Wnd(), BM_GETSTATE, 0, 0));
  return now == madeOf_ && ParentPictureKept(madeOf_.Ground, now.Ground);
}

void TacCheckBoxWnd::PrepareCheckBoxCache() {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  if (ownerDraw_) return;
  // Nothing the picture is made of changes the button's state meanwhile.
  const LRESULT state = SendMessageW(Wnd(), BM_GETSTATE, 0, 0);
  pictureState_ = std::max<LRESULT>(0, state);
  struct TForget {
    LRESULT& State;
    ~TForget() { State = -1; }
  } forget{pictureState_};
  TacBackgroundCache bg;
  const bool groundReady = GetWndParentBackground(Wnd(), bg);
  PaintControlSection(*d, bg, GroundState(), gui::TRect{0, 0, b.WndSize.x, b.WndSize.y},
                      gui::TPoint{b.WndPos.x, b.WndPos.y}, *d->FCache);
  // A skin without the element still lays the caption out after a 16-pixel glyph.
  const gui::TSize checked = ElementSize(GlyphElement(1));
  DrawCaption(checked.cx > 0 ? checked.cx : 16);
  DrawCheckGlyph(GlyphElement(CheckState()));
  if (!IsWindowEnabled(Wnd())) {
    bg.X += b.WndPos.x;
    bg.Y += b.WndPos.y;
    ApplyDisabledLook(*d->FCache, bg);
  }
  // The picture stays while the parent's background, the place and the button's look stay
  // the same; one made before the parent's picture was ready is made again at the next paint.
  madeOf_ = PictureFacts(b, state);
  if (groundReady)
    d->MarkCacheValid();
  else
    d->InvalidateCache();
}

void TacCheckBoxWnd::PaintCheckBox(HDC given, bool paintMessage) {
  TsCommonData* d = SkinData();
  // A paint message the picture answers whole needs no BeginPaint (see TWholePaint):
  // a check box has no caret, and its frame and background messages do nothing here (but
  // for owner drawing).
  const bool whole = !given && paintMessage && !ownerDraw_ && !(d->IsAnimating() && d->FAnimTimer->FWorkImage) &&
                     IsWindowVisible(Wnd()) && !d->IsUpdating(true);
  std::optional<TWholePaint> wholePaint;
  if (whole) wholePaint.emplace(Wnd());
  PAINTSTRUCT ps{};
  HDC painted = given || whole ? nullptr : BeginPaint(Wnd(), &ps);
  if (d->IsAnimating() && d->FAnimTimer->FWorkImage) {
    // A fade is running: the screen shows its present frame until the fade ends.
    gui::TBitmap& frame = *d->FAnimTimer->FWorkImage;
    HDC dc = GetDC(Wnd());
    BitBlt(dc, 0, 0, frame.Width(), frame.Height(), frame.Canvas().Handle(), 0, 0, SRCCOPY);
    ReleaseDC(Wnd(), dc);
  } else if (!d->IsUpdating(true) && !ownerDraw_ && (IsWindowVisible(Wnd()) || given)) {
    // The paint message's own DC covers all that is to be painted; a paint asked for
    // outside of it takes the window's.
    const bool ownDC = !given && !(paintMessage && painted);
    HDC dc = given ? given : wholePaint ? wholePaint->DC() : ownDC ? GetDC(Wnd()) : painted;
    if (!PictureKept()) PrepareCheckBoxCache();
    BitBlt(dc, 0, 0, d->FCache->Width(), d->FCache->Height(), d->FCache->Canvas().Handle(), 0, 0, SRCCOPY);
    if (ownDC && !wholePaint) ReleaseDC(Wnd(), dc);
  }
  if (painted) EndPaint(Wnd(), &ps);
}

bool TacCheckBoxWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  switch (m.WParamHi()) {
    case AC_PREPARECACHE:
      PrepareCheckBoxCache();
      return true;
    case AC_MOUSEENTER: {
      TsSkinManager* manager = d->GetSkinManager();
      POINT p;
      RECT r;
      // A late word of an enter the mouse has already left again changes nothing.
      if (d->FHovered || !manager || manager->Options.GetOption(1) || manager->HoveredWindow() != Wnd() ||
          !GetCursorPos(&p) || !GetWindowRect(Wnd(), &r) || !PtInRect(&r, p))
        return false;
      d->FHovered = true;
      d->MarkCacheValid();
      d->ReleasePainting();
      RepaintWithFade(d, 1, FadeStep, true, false, true);
      return true;
    }
    case AC_MOUSELEAVE:
      if (!d->FHovered) return false;
      d->FHovered = false;
      d->ReleasePainting();
      d->MarkCacheValid();
      RepaintWithFade(d, 0, FadeStep, true, false, true);
      return true;
    default:
      return false;
  }
}

bool TacCheckBoxWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d) || m.Msg == WM_DESTROY || m.Msg == WM_NCDESTROY) return false;
  if (ChangesCaptionLook(m.Msg)) d->InvalidateCache();
  RepaintGroundWhenMoved(Wnd(), m);
  switch (m.Msg) {
    case WM_ENABLE:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_SETTEXT:
      d->InvalidateCache();
      if (IsWindowVisible(Wnd())) {
        SendMessageW(Wnd(), WM_SETREDRAW, FALSE, 0);
        d->StopAnimation();
        HandleCommon(m);
        SendMessageW(Wnd(), WM_SETREDRAW, TRUE, 0);
        PaintCheckBox(nullptr);
        RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return true;
      }
      break;
    case WM_PAINT:
      PaintCheckBox(reinterpret_cast<HDC>(m.WParam), true);
      m.Result = 0;
      return true;
    case WM_PRINTCLIENT:
      PaintCheckBox(reinterpret_cast<HDC>(m.WParam));
      return true;
    case WM_ERASEBKGND:
      if (ownerDraw_) {
        HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : GetDC(Wnd());
        const TWndBounds b = GetWndBounds(Wnd());
        TacBackgroundCache bg;
        GetWndParentBackground(Wnd(), bg);
        auto tmp = CreateBitmap32(b.WndSize.x, b.WndSize.y);
        CopyParentBackground(*tmp, bg, gui::TRect{0, 0, b.WndSize.x, b.WndSize.y}, {b.WndPos.x, b.WndPos.y});
        BitBlt(dc, 0, 0, b.WndSize.x, b.WndSize.y, tmp->Canvas().Handle(), 0, 0, SRCCOPY);
        if (!m.WParam) ReleaseDC(Wnd(), dc);
      }
      m.Result = 1;
      return true;
    case WM_NCPAINT:
      m.Result = 0;
      return true;
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (TsSkinManager* manager = d->GetSkinManager(); manager && manager->HoveredWindow() == Wnd())
        manager->SetHoveredWindow(nullptr);
      else
        SendSkinCommand(Wnd(), AC_MOUSELEAVE);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      d->StopAnimation();
      break;
    default:
      break;
  }
  return false;
}

void TacCheckBoxWnd::AfterMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d)) return;
  switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (m.WParam == VK_SPACE) RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      break;
    case WM_MOUSEMOVE:
      if (IsWindowEnabled(Wnd())) TrackMouseLeave(Wnd(), tracking_);
      [[fallthrough]];
    case WM_NCHITTEST:
      // The manager then tells the window that the mouse came (and later that it went).
      if (IsWindowEnabled(Wnd()))
        if (TsSkinManager* manager = d->GetSkinManager(); manager && manager->HoveredWindow() != Wnd())
          manager->SetHoveredWindow(Wnd());
      break;
    default:
      break;
  }
}

}  // namespace skin
