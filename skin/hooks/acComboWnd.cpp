// The combo-box hooks: the drop-down list's hook, the combo box's edit area and button,
// and the combo edits of other libraries.
#include "skin/hooks/acComboWnd.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "gui/StdCtrls.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acPictureCache.h"
#include "skin/graphics/acShapes.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

bool ComboDroppedDown = false;

namespace {
// The drop buttons of every combo box: a form's combo boxes share a few looks.
TPictureCache& ButtonPictures() {
  static TPictureCache pictures;
  return pictures;
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A combo's button is as wide as the manager's scroll bars at the combo's scale (D: the
// combo's skin state), the system's without a manager.
int ScrollBarWidthFor(TsCommonData* d) {
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  return m ? m->GetSysScrollBarWidth(d->GetPixelsPerInch()) : GetSystemMetrics(SM_CXVSCROLL);
}
}  // namespace

HFONT SelectSkinFont(HDC dc, const TsSkinManager* m) {
  if (!dc || !m) return nullptr;
  const std::wstring w = rtl::W(m->ModeFontName());
  // The face name field holds 31 characters and the end mark.
  if (w.empty() || w.size() >= LF_FACESIZE) return nullptr;
  LOGFONTW lf{};
  if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf)) return nullptr;
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), L'\0');
  std::wmemcpy(lf.lfFaceName, w.c_str(), w.size());
  HFONT font = CreateFontIndirectW(&lf);
  if (font) SelectObject(dc, font);
  return font;
}

// ---------------------------------------------------------------- the drop-down list

void TacComboListWnd::HookList(HWND combo, HWND list, bool simple, bool hasItems, TsSkinManager* manager) {
  combo_ = combo;
  simple_ = simple;
  TacSkinParams params;
  params.SkinSection = "EDIT";
  Install(list, hasItems, params.SkinSection);
  if (TsCommonData* d = SkinData()) {
    d->SetSkinManager(manager);
    d->UpdateSkinIndex(true);
  }
  AfterCreation();
  ApplySkinLook();
  if (!simple) {
    // The dropped list is made layered (opaque) and one pixel wider than the combo made it.
    SetWindowLongPtrW(list, GWL_EXSTYLE, GetWindowLongPtrW(list, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(list, 0, 255, LWA_ALPHA);
    WidenByOne();
  }
  RepaintFrame(list, true);
}

void TacComboListWnd::WidenByOne() {
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  SetWindowPos(Wnd(), nullptr, 0, 0, wr.right - wr.left + 1, wr.bottom - wr.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING |
                   SWP_NOCOPYBITS);
}

int TacComboListWnd::DroppedWidth() const {
  RECT dropped{};
  if (simple_ || !combo_ || SendMessageW(combo_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)) != CB_OKAY)
    return -1;
  return dropped.right - dropped.left;
}

void TacComboListWnd::TakeSkinColors(TsCommonData& d) {
  if (!d.FCustomColor)
    backColor_ = InNativeDialog() ? GetSysColor(COLOR_BTNFACE) : d.GetBackgroundColor(0, Wnd()) & 0xFFFFFF;
  textColor_ = GetWndSkinFontColor(Wnd(), d.FSkinIndex, d.GetSkinManager(), 0) & 0xFFFFFF;
  frameColor_ = d.GetSkinManager()->Palette()[55] & 0xFFFFFF;
}

// A flat list: its background framed by one pixel of the skin's border colour.
void TacComboListWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  if (!d) return;
  if (simple_) {
    TacEditWnd::PrepareCache();
    return;
  }
  ApplySkinLook();
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  d->FCache = CreateBitmap32(wr.right - wr.left, wr.bottom - wr.top);
  HDC dc = d->FCache->Canvas().Handle();
  HBRUSH brush = CreateSolidBrush(backColor_);
  HPEN pen = CreatePen(PS_SOLID, 1, frameColor_);
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  Rectangle(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  d->MarkCacheValid();
}

void TacComboListWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (!d || !SkinnedNow()) {
    TacEditWnd::HandleMessage(m);
    return;
  }
  switch (m.Msg) {
    case WM_ERASEBKGND:
      if (!m.WParam) break;
      {
        // The whole list in its colour at once: items paint over it, no system colour between.
        RECT r;
        GetWindowRect(Wnd(), &r);
        FillSolid(reinterpret_cast<HDC>(m.WParam), {0, 0, r.right - r.left, r.bottom - r.top}, backColor_);
      }
      m.Result = 1;
      return;
    case kTrackingStarts:
    case kTrackingEnds:
      listTracking_ = m.Msg == kTrackingStarts;
      if (!listTracking_) d->InvalidateCache();
      break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      if (m.WParam && IsWindowVisible(Wnd())) {
        PrintList(m);
        return;
      }
      break;
    case WM_WINDOWPOSCHANGING:
      // The combo sizes its list anew at every drop: one pixel wider, as when first hooked.
      if (auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam); wp && !(wp->flags & SWP_NOSIZE) && wp->cx == DroppedWidth())
        ++wp->cx;
      break;
    case WM_WINDOWPOSCHANGED:
      // (A drop that sized it without asking.)
      if (auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam); wp && (wp->flags & SWP_SHOWWINDOW) && wp->cx == DroppedWidth())
        WidenByOne();
      break;
    case WM_LBUTTONUP:
      TacEditWnd::HandleMessage(m);
      // A simple list is always open: nothing else ends its hold on the mouse.
      if (simple_ && GetCapture() == Wnd()) ReleaseCapture();
      return;
    case WM_NCPAINT:
      TacEditWnd::HandleMessage(m);
      if (simple_ && !SendingScroll()) PaintBelowSimpleList();
      return;
    default:
      break;
  }
  TacEditWnd::HandleMessage(m);
}

// A simple combo box is as high as it was made; the list in it keeps to whole items, and
// what is left below the list shows what the combo box stands on.
void TacComboListWnd::PaintBelowSimpleList() {
  HWND combo = GetParent(Wnd());
  if (!combo || !IsWindowVisible(combo)) return;
  RECT list, whole;
  GetWindowRect(Wnd(), &list);
  GetWindowRect(combo, &whole);
  const int top = list.bottom - whole.top, w = whole.right - whole.left, h = whole.bottom - whole.top;
  if (top >= h) return;
  TacBackgroundCache bg;
  GetWndParentBackground(combo, bg);
  const TWndBounds b = GetWndBounds(combo);
  auto strip = CreateBitmap32(w, h - top);
  CopyParentBackground(*strip, bg, gui::TRect(0, 0, w, h - top), gui::TPoint(b.WndPos.x, b.WndPos.y + top));
  HDC dc = GetWindowDC(combo);
  BitBlt(dc, 0, top, w, h - top, strip->Canvas().Handle(), 0, 0, SRCCOPY);
  ReleaseDC(combo, dc);
}

void TacComboListWnd::PrintList(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  PrepareCache();
  CallOldWndProc(m);
  // While the list is drag-tracking its items are being chosen: its own picture stands.
  if (m.Msg != WM_PRINT || listTracking_ || SendMessageW(Wnd(), LB_GETCOUNT, 0, 0) <= 0 || d->CacheEmpty()) return;
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!Tracking()) {
    const int w = d->FCache->Width(), h = d->FCache->Height();
    CopyBorderFromDC(dc, 0, 0, w, h, d->FCache->Canvas().Handle(), 0, 0, 1, 1, 1, 1);
  }
  PaintScrollBars(dc);
}

// ---------------------------------------------------------------- the combo box

TacComboBoxWnd::~TacComboBoxWnd() {
  TakeOff();
  ReleaseList();
}

TacComboStyle TacComboBoxWnd::Style() const {
  switch (GetWindowLongPtrW(Wnd(), GWL_STYLE) & 3) {
    case CBS_SIMPLE:
      return TacComboStyle::Simple;
    case CBS_DROPDOWN:
      return TacComboStyle::DropDown;
    default:
      return TacComboStyle::DropDownList;
  }
}

TBarRect TacComboBoxWnd::ButtonRect() {
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  TsCommonData* d = SkinData();
  const TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  const int32_t bar = ScrollBarWidthFor(d);
  return ComboButtonRect(wr.right - wr.left, wr.bottom - wr.top, bar, sd ? sd->ComboMrg : 2,
                         (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0, InNativeDialog(), Style());
}

bool TacComboBoxWnd::Hovered() {
  TsCommonData* d = SkinData();
  if (d && d->FHovered) return true;
  // The mouse that came onto the edit without crossing the combo's own edge.
  TsSkinManager* m = DefaultManager();
  HWND h = m ? m->HoveredWindow() : nullptr;
  return h && h != Wnd() && GetParent(h) == Wnd();
}

int TacComboBoxWnd::ButtonState() {
  if (listWnd_ && IsWindowVisible(listWnd_)) return 2;
  TsCommonData* d = SkinData();
  return (d && d->CurrentState() > 0) || Hovered() ? 1 : 0;
}

void TacComboBoxWnd::PaintEditText(gui::TBitmap& image) {
  HWND w = Wnd();
  std::wstring text;
  const LRESULT sel = SendMessageW(w, CB_GETCURSEL, 0, 0);
  if (sel >= 0) {
    const LRESULT len = SendMessageW(w, CB_GETLBTEXTLEN, WPARAM(sel), 0);
    if (len > 0) {
      text.resize(size_t(len) + 1);
      SendMessageW(w, CB_GETLBTEXT, WPARAM(sel), LPARAM(text.data()));
      text.resize(size_t(len));
    }
  } else {
    const int len = GetWindowTextLengthW(w);
    text.resize(size_t(len) + 1);
    GetWindowTextW(w, text.data(), len + 1);
    text.resize(size_t(len));
  }
  const TBarRect b = ButtonRect();
  const TBarRect t = ComboTextRect(image.Width(), image.Height(), b,
                                   (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0);
  RECT r{t.Left, t.Top, t.Right, t.Bottom};
  HDC dc = image.Canvas().Handle();
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)));
  const bool focused = FocusedWindow() == w;
  if ((GetWindowLongPtrW(w, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && sel >= 0 && GetParent(w)) {
    // An owner-drawn combo's owner draws its chosen item (a folder's icon beside its name):
    // the text alone would lose the rest.
    DRAWITEMSTRUCT di{};
    di.CtlType = ODT_COMBOBOX;
    di.CtlID = UINT(GetDlgCtrlID(w));
    di.itemID = UINT(sel);
    di.itemAction = ODA_DRAWENTIRE;
    di.itemState = ODS_COMBOBOXEDIT | (focused ? ODS_FOCUS | ODS_SELECTED : 0);
    di.hwndItem = w;
    di.hDC = dc;
    di.rcItem = r;
    di.itemData = ULONG_PTR(SendMessageW(w, CB_GETITEMDATA, WPARAM(sel), 0));
    SendMessageW(GetParent(w), WM_DRAWITEM, WPARAM(di.CtlID), LPARAM(&di));
    SelectObject(dc, oldFont);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  if (focused) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    SetTextColor(dc, textColor_);
  }
  RECT tr{r.left + 1, r.top, r.right, r.bottom};
  // Where the combo itself would write it: from the right for a right-aligned combo.
  const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
  const UINT bidi = ((ex & WS_EX_RIGHT) ? DT_RIGHT : 0) | ((ex & WS_EX_RTLREADING) ? DT_RTLREADING : 0);
  if (bidi & DT_RIGHT) tr.right -= 1;
  DrawTextW(dc, text.c_str(), int(text.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | bidi);
  if (focused) DrawFocusRect(dc, &r);
  SelectObject(dc, oldFont);
}

void TacComboBoxWnd::PaintDropButton(HDC dc, gui::TBitmap& image) {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m || !m->IsSkinLoaded()) return;
  PaintSkinDropButton(*d, Wnd(), dc, image, ButtonRect(), ButtonState());
  if (d->FGlowID >= 0 && !IsWindowUnderMouse(Wnd())) HideGlowEffect(d->FGlowID, false);
}

void PaintSkinDropButton(TsCommonData& skinData, HWND wnd, HDC dc, gui::TBitmap& image, const TBarRect& b,
                         int state) {
  TsCommonData* d = &skinData;
  TsSkinManager* m = d->GetSkinManager();
  if (!m || b.Right <= b.Left) return;
  TacSkinData* data = d->GetScaledSkin();
  const int section = data ? data->ComboBtnElem.Section : -1;
  const int arrow = data ? data->ComboBtnElem.GlyphMask : -1;
  const bool hasSection = data && section >= 0 && size_t(section) < data->Sections.size();
  const bool hasArrow = data && arrow >= 0 && size_t(arrow) < data->Masks.size();
  // Without the skin's button section the hot and pressed looks take the combo's colour;
  // without its arrow the arrow is drawn in the section's font colour.
  const COLORREF fill = !hasSection && state > 0 ? d->GetBackgroundColor(1, wnd) & 0xFFFFFF : 0;
  const uint32_t colour = !hasArrow && hasSection ? GetWndSkinFontColor(wnd, section, m, std::min(state, 2)) : 0;
  TBitmap32 px = Pixels32(image);
  // The same button over the same ground is the picture painted last time.
  TPictureKey key;
  key.Source = data;
  key.Place = TRect(b.Left, b.Top, b.Right, b.Bottom);
  key.Facts = {int64_t(TsSkinManager::SkinDataGeneration()), section, arrow, state, px.Height(), int64_t(fill),
               int64_t(colour), d->GetPixelsPerInch()};
  if (!ButtonPictures().Paint(key, px)) {
    std::vector<TPixel> ground = PixelsOf(px, key.Place);
    TSkinOnBitmap skin(*d, image);
    if (skin.Source.ValidSection(section)) {
      TBitmap32 under = px.Clone();
      PaintSkinSection(skin.Source, section, MakeBackgroundCache(&under, 0, 0), state,
                       TRect(b.Left, b.Top, b.Right, b.Bottom), TPoint(0, 0), px);
    } else if (state > 0) {
      const COLORREF c = fill;
      RECT r{b.Left, b.Top, b.Right, b.Bottom};
      HBRUSH br = CreateSolidBrush(state == 2 ? RGB(GetRValue(c) * 7 / 8, GetGValue(c) * 7 / 8, GetBValue(c) * 7 / 8) : c);
      FillRect(image.Canvas().Handle(), &r, br);
      DeleteObject(br);
    }
    if (skin.Source.ValidElement(arrow)) {
      const TsMaskData& e = data->Masks[size_t(arrow)];
      const int height = e.FrameHeight > 0 ? e.FrameHeight : 16;
      TBitmap32 self = px.Clone();
      DrawMaskGlyph(px, {b.Left + (b.Right - b.Left - e.FrameWidth) / 2, (px.Height() - height) / 2}, state, 1, e,
                    skin.Source.Master, MakeBackgroundCache(&self, 0, 0));
    } else {
      DrawSolidArrow(px, TColor(colour), TRect(b.Left, b.Top, b.Right, b.Bottom), adDown, d->GetPixelsPerInch());
    }
    GdiFlush();
    ButtonPictures().Keep(key, std::move(ground), px);
  }
  BitBlt(dc, b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top, image.Canvas().Handle(), b.Left, b.Top, SRCCOPY);
}

void TacComboBoxWnd::DrawItem(int index, const RECT& r, HDC dc, UINT state) {
  TsCommonData* d = SkinData();
  auto* combo = dynamic_cast<gui::TComboBox*>(Control());
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!combo || !m || r.right <= r.left || r.bottom <= r.top) return;
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  auto bmp = CreateBitmap32(r.right, r.bottom);
  HDC bdc = bmp->Canvas().Handle();
  const TsGeneralData* s = d->Section();
  const bool edit = (state & ODS_COMBOBOXEDIT) != 0;
  const bool selected = (state & ODS_SELECTED) != 0;
  const int look = edit ? LookState() : 0;
  // The edit part lies on the control's image; a list item on the list's own colour.
  COLORREF back = edit ? d->GetBackgroundColor(look, Wnd()) & 0xFFFFFF
                       : (listHook_ ? listHook_->BackColor() : backColor_);
  COLORREF text = GetWndSkinFontColor(Wnd(), d->FSkinIndex, m, look) & 0xFFFFFF;
  RECT rc = r;
  if (edit && !d->CacheEmpty())
    BitBlt(bdc, r.left, r.top, r.right - r.left, r.bottom - r.top, d->FCache->Canvas().Handle(), r.left, r.top, SRCCOPY);
  else
    FillSolid(bdc, rc, back);
  if (selected) {
    TacSkinData* sd = d->GetScaledSkin();
    const int selection = m->GetSkinIndex("SELECTION", sd);
    if (sd && selection >= 0 && size_t(selection) < sd->Sections.size()) {
      TSkinOnBitmap skin(*d, *bmp);
      TBitmap32 px = Pixels32(*bmp);
      TBitmap32 under = px.Clone();
      PaintSkinSection(skin.Source, selection, MakeBackgroundCache(&under, 0, 0), 1,
                       TRect(r.left, r.top, r.right, r.bottom), TPoint(0, 0), px);
      const TsGenState& st = sd->Sections[size_t(selection)].StateParams[s && s->States > 1 ? 1 : 0];
      back = st.Color & 0xFFFFFF;
      text = st.FontColor & 0xFFFFFF;
    } else {
      back = m->GetHighlightColor(true) & 0xFFFFFF;
      text = m->GetHighlightFontColor(true) & 0xFFFFFF;
      FillSolid(bdc, rc, back);
    }
  }
  HGDIOBJ oldFont = SelectObject(bdc, combo->Font().Handle());
  SetTextColor(bdc, text);
  SetBkColor(bdc, back);
  SetBkMode(bdc, TRANSPARENT);
  if (combo->OnDrawItem && combo->OwnerDrawn() && index >= 0 &&
      index < combo->Items().Count()) {
    // The handler paints on the skinned item, with the skin's colours in its canvas.
    gui::TCanvas& canvas = combo->Canvas();
    canvas.Lock();
    canvas.SetHandle(bdc);
    combo->OnDrawItem(combo, index, gui::TRect{r.left, r.top, r.right, r.bottom}, state);
    canvas.SetHandle(nullptr);
    canvas.Unlock();
  } else if (index >= 0 && index < combo->Items().Count()) {
    RECT tr{r.left + 2, r.top, r.right - 2, r.bottom};
    const std::wstring w = rtl::W(combo->Items()[index]);
    UINT flags = DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;
    // From the right for right-to-left alignment, in right-to-left reading for that order.
    if (combo->UseRightToLeftAlignment()) flags |= DT_RIGHT;
    flags |= combo->DrawTextBiDiModeFlagsReadingOnly();
    DrawTextW(bdc, w.c_str(), int(w.size()), &tr, flags);
  }
  SelectObject(bdc, oldFont);
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, bdc, r.left, r.top, SRCCOPY);
}

std::unique_ptr<gui::TBitmap> TacComboBoxWnd::TakeImage() {
  TsCommonData* d = SkinData();
  // A paint inside a paint (an owner's handler that updates the combo) takes a new one.
  std::unique_ptr<gui::TBitmap> image = work_ ? std::move(work_) : CreateBitmap32(0, 0);
  image->SetSize(d->FCache->Width(), d->FCache->Height());
  BitBlt(image->Canvas().Handle(), 0, 0, image->Width(), image->Height(), d->FCache->Canvas().Handle(), 0, 0,
         SRCCOPY);
  return image;
}

void TacComboBoxWnd::PaintAll(HDC dc) {
  TsCommonData* d = SkinData();
  if (!d) return;
  // The focus and the mouse are read once for the whole paint.
  TInputRound reads;
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  if (d->CacheEmpty()) return;
  std::unique_ptr<gui::TBitmap> image = TakeImage();
  PaintImage(dc, *image);
  work_ = std::move(image);
}

void TacComboBoxWnd::PaintImage(HDC dc, gui::TBitmap& image) {
  const TacComboStyle style = Style();
  if (style == TacComboStyle::DropDownList) {
    auto* combo = dynamic_cast<gui::TComboBox*>(Control());
    const int sel = int(SendMessageW(Wnd(), CB_GETCURSEL, 0, 0));
    if (combo && combo->OwnerDrawn() && sel >= 0) {
      // The chosen item as the program draws it, on the skin.
      // Beside the arrow, on whichever side the arrow stands.
      const TBarRect t = ComboTextRect(image.Width(), image.Height(), ButtonRect(),
                                       (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0);
      const RECT r{t.Left, t.Top, t.Right, t.Bottom};
      const bool focused = FocusedWindow() == Wnd();
      DrawItem(sel, r, image.Canvas().Handle(), ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0));
    } else {
      PaintEditText(image);
    }
  }
  if (style == TacComboStyle::Simple) {
    // The edit area only: the list below is a window of its own.
    RECT cr;
    GetClientRect(Wnd(), &cr);
    const int h = int(SendMessageW(Wnd(), CB_GETITEMHEIGHT, WPARAM(-1), 0)) + 8;
    BitBlt(dc, 0, 0, image.Width(), std::min<int>(h, image.Height()), image.Canvas().Handle(), 0, 0, SRCCOPY);
    return;
  }
  BitBlt(dc, 0, 0, image.Width(), image.Height(), image.Canvas().Handle(), 0, 0, SRCCOPY);
  PaintDropButton(dc, image);
}

void TacComboBoxWnd::UpdateDropButton() {
  TsCommonData* d = SkinData();
  if (!d || !IsWindowVisible(Wnd())) return;
  // The halo follows the mouse over a combo with a button.
  if (IsWindowUnderMouse(Wnd()) && Style() != TacComboStyle::Simple) {
    if (TsSkinManager* m = d->GetSkinManager()) d->UpdateGlow(false, Wnd(), -1, m->Effects.AllowAnimation, 255);
  } else {
    HideGlowEffect(d->FGlowID, false);
  }
  if (Style() == TacComboStyle::Simple) return;
  TInputRound reads;
  HDC dc = GetDCEx(Wnd(), nullptr, DCX_CACHE | DCX_CLIPCHILDREN | DCX_WINDOW);
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  if (!d->CacheEmpty()) {
    std::unique_ptr<gui::TBitmap> image = TakeImage();
    PaintDropButton(dc, *image);
    work_ = std::move(image);
  }
  ReleaseDC(Wnd(), dc);
}

void TacComboBoxWnd::KeepEditBesideButton() {
  if (Style() != TacComboStyle::DropDown) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(Wnd(), &info) || !info.hwndItem) return;
  // The button's place is in the combo's window, the edit's in its client area.
  RECT wr, er;
  GetWindowRect(Wnd(), &wr);
  GetWindowRect(info.hwndItem, &er);
  const TBarRect edit{er.left - wr.left, er.top - wr.top, er.right - wr.left, er.bottom - wr.top};
  const TBarRect fit =
      ComboEditBesideButton(edit, ButtonRect(), (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0);
  if (fit == edit) return;
  POINT at{fit.Left + wr.left, fit.Top + wr.top};
  ScreenToClient(Wnd(), &at);
  SetWindowPos(info.hwndItem, nullptr, at.x, at.y, fit.Right - fit.Left, fit.Bottom - fit.Top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TacComboBoxWnd::LayOutEditAgain() {
  RECT cr;
  GetClientRect(Wnd(), &cr);
  // The hook's own WM_SIZE lets the system lay the edit out, then keeps it beside the button.
  SendMessageW(Wnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(cr.right, cr.bottom));
}

// A drop-down's text selected while it has no focus would look like a choice being made.
void TacComboBoxWnd::ClearEditSelection() {
  auto* combo = dynamic_cast<gui::TComboBox*>(Control());
  if (!combo || combo->Style() != gui::TComboBoxStyle::csDropDown) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!GetComboBoxInfo(Wnd(), &info) || !info.hwndItem) return;
  HWND focus = GetFocus();
  if (focus == Wnd() || focus == info.hwndItem) return;
  SendMessageW(info.hwndItem, EM_SETSEL, WPARAM(-1), 0);
}

void TacComboBoxWnd::ReleaseList() {
  if (listHook_) listHook_->ReleaseScroll(false);
  listHook_.reset();
  listWnd_ = nullptr;
}

bool TacComboBoxWnd::HandleSkinCommand(gui::TMessage& m) {
  // The dropped list is no child of the combo and hears the skin's news through it: closed
  // at the change, it would show the old skin's colours at its next drop.
  const WORD cmd = m.WParamHi();
  if ((cmd == AC_SETNEWSKIN || cmd == AC_REFRESH) && listHook_ && !listHook_->Simple() && listWnd_ && IsWindow(listWnd_))
    SendMessageW(listWnd_, m.Msg, m.WParam, m.LParam);
  if (cmd == AC_SETSCALE) {
    // The skin's button takes the new scale's width, narrower or wider than the one the
    // edit was moved off: the system lays its edit out anew, and the edit moves off the
    // button as it is now.
    const bool handled = TacEditWnd::HandleSkinCommand(m);
    if (SkinnedNow() && Style() == TacComboStyle::DropDown) LayOutEditAgain();
    return handled;
  }
  return TacEditWnd::HandleSkinCommand(m);
}

void TacComboBoxWnd::ApplySkinLook() {
  TacEditWnd::ApplySkinLook();
  // The skin's button may be wider or narrower now (another skin, another place: a native
  // dialog's button is a pixel narrower than a form's).
  if (SkinnedNow() && Style() == TacComboStyle::DropDown) LayOutEditAgain();
}

void TacComboBoxWnd::RestoreOriginalLook() {
  ReleaseList();
  TacEditWnd::RestoreOriginalLook();
}

void TacComboBoxWnd::HandleMessage(gui::TMessage& m) {
  if (!SkinnedNow()) {
    TacEditWnd::HandleMessage(m);
    return;
  }
  TsCommonData* d = SkinData();
  switch (m.Msg) {
    case WM_SIZE:
      d->InvalidateCache();
      CallOldWndProc(m);
      KeepEditBesideButton();
      return;
    case WM_STYLECHANGED:
      TacEditWnd::HandleMessage(m);
      // The reading order turned in place: the system lays its edit out anew (from where
      // the last order had it moved), then the edit moves off the button on its new side.
      if (m.WParam == WPARAM(GWL_EXSTYLE) && m.LParam) {
        const auto* ss = reinterpret_cast<const STYLESTRUCT*>(m.LParam);
        if ((ss->styleOld ^ ss->styleNew) & WS_EX_RTLREADING) LayOutEditAgain();
      }
      return;
    case WM_SETFONT:
    case CB_SETITEMHEIGHT:
      // The system lays its edit out again.
      TacEditWnd::HandleMessage(m);
      KeepEditBesideButton();
      return;
    case WM_NCCALCSIZE:
      // The combo's edge is drawn three pixels wide on the left, whatever the system measured.
      TacEditWnd::HandleMessage(m);
      SetLeftBorder(3);
      return;
    case WM_SETFOCUS:
    case WM_LBUTTONUP:
    case WM_KILLFOCUS:
      d->FFocused = m.Msg != WM_KILLFOCUS;
      d->InvalidateCache();
      CallOldWndProc(m);
      if (m.Msg == WM_KILLFOCUS) ClearEditSelection();
      ApplySkinLook();
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      return;
    case WM_PAINT: {
      if (!skinnedLook_) ApplySkinLook();
      CallOldWndProc(m);
      HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : GetDCEx(Wnd(), nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
      PaintAll(dc);
      if (!m.WParam) ReleaseDC(Wnd(), dc);
      return;
    }
    case WM_ERASEBKGND:
      m.Result = 1;
      return;
    case WM_SETREDRAW:
      // The program's own redraw switch holds our painting off as well (the list's too).
      // A switch on that was never off changes nothing.
      CallOldWndProc(m);
      for (TsCommonData* u : {d, listHook_ ? listHook_->SkinData() : nullptr})
        if (u) u->FUpdateCount = m.WParam ? std::max(u->FUpdateCount - 1, 0) : u->FUpdateCount + 1;
      return;
    case WM_NCPAINT:
      CallOldWndProc(m);
      return;
    case WM_PRINT:
      if (!skinnedLook_) ApplySkinLook();
      d->ReleasePainting();
      d->InvalidateCache();
      if (m.WParam) PaintAll(reinterpret_cast<HDC>(m.WParam));
      return;
    case WM_DRAWITEM: {
      // The items the owner paints come in the skin's font; the font lives as long as
      // this one item is drawn.
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      HDC itemDC = di ? di->hDC : nullptr;
      HGDIOBJ before = itemDC ? GetCurrentObject(itemDC, OBJ_FONT) : nullptr;
      HFONT font = SelectSkinFont(itemDC, d->GetSkinManager());
      CallOldWndProc(m);
      if (font) {
        if (GetCurrentObject(itemDC, OBJ_FONT) == font) SelectObject(itemDC, before);
        DeleteObject(font);
      }
      if (Control()) {
        InvalidateRect(Wnd(), nullptr, FALSE);
        UpdateWindow(Wnd());
      }
      return;
    }
    case gui::CN_DRAWITEM:
      if (m.LParam && dynamic_cast<gui::TComboBox*>(Control())) {
        const auto& di = *reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
        DrawItem(int(int32_t(di.itemID)), di.rcItem, di.hDC, di.itemState & (0xFFFF));
        m.Result = TRUE;
        return;
      }
      break;
    case gui::CM_MOUSEENTER:
    case gui::CM_MOUSELEAVE: {
      const bool enter = m.Msg == gui::CM_MOUSEENTER;
      // Leaving into the combo's own edit is no leave.
      if (!enter && IsWindowUnderMouse(Wnd())) return;
      // The control's own hover state may already be set by the time we hear of it.
      ClearEditSelection();
      if (d->FHovered == enter) break;
      d->FHovered = enter;
      d->InvalidateCache();
      TacEditWnd::HandleMessage(m);
      InvalidateRect(Wnd(), nullptr, FALSE);
      UpdateWindow(Wnd());
      UpdateDropButton();
      return;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      TacEditWnd::HandleMessage(m);
      UpdateDropButton();
      return;
    case WM_COMMAND:
    case gui::CN_COMMAND:
      if (Style() != TacComboStyle::Simple) {
        if (HIWORD(m.WParam) == CBN_CLOSEUP) {
          d->InvalidateCache();
          ComboDroppedDown = false;
          TacEditWnd::HandleMessage(m);
          UpdateDropButton();
          return;
        }
        if (HIWORD(m.WParam) == CBN_DROPDOWN) ComboDroppedDown = true;
      }
      break;
    case WM_CTLCOLORLISTBOX: {
      if (inCtlColor_) break;
      inCtlColor_ = true;
      CallOldWndProc(m);
      HWND list = reinterpret_cast<HWND>(m.LParam);
      if (!listWnd_) listWnd_ = list;
      if (!listHook_ && listWnd_ == list) {
        // The list is hooked the first time it asks for its colours.
        listHook_ = std::make_unique<TacComboListWnd>();
        listHook_->HookList(Wnd(), list, Style() == TacComboStyle::Simple, SendMessageW(Wnd(), CB_GETCOUNT, 0, 0) > 0,
                            d->GetSkinManager());
      }
      if (listHook_ && !InNativeDialog())
        AnswerColor(m, *listHook_);
      inCtlColor_ = false;
      return;
    }
    case CB_SETCURSEL:
      d->InvalidateCache();
      TacEditWnd::HandleMessage(m);
      InvalidateRect(Wnd(), nullptr, FALSE);
      return;
    default:
      break;
  }
  TacEditWnd::HandleMessage(m);
}

// ---------------------------------------------------------------- other libraries' combo edits

TacWWComboBoxWnd::~TacWWComboBoxWnd() {
  listBoxHook_.reset();
  listBoxData_.reset();
}

TBarRect TacWWComboBoxWnd::ButtonRect() {
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  auto* combo = dynamic_cast<gui::TComboBox*>(Control());
  const bool hasButton = combo && (combo->Style() == gui::TComboBoxStyle::csDropDown ||
                                   combo->Style() == gui::TComboBoxStyle::csDropDownList);
  // The button is as wide as the standard combo's.
  const int width = hasButton ? ScrollBarWidthFor(SkinData()) : 0;
  const bool rtl = (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
  TBarRect r;
  r.Left = rtl ? 2 : w - width - 2;
  r.Top = 2;
  r.Right = r.Left + width;
  r.Bottom = h - 2;
  return r;
}

void TacWWComboBoxWnd::HookListBoxes() {
  auto* c = Control();
  TsCommonData* d = SkinData();
  if (!c || !d) return;
  for (int i = 0; i < c->ControlCount(); ++i) {
    auto* list = dynamic_cast<gui::TListBox*>(c->Controls(i));
    if (!list) continue;
    listBox_ = list;
    listBoxHook_.reset();
    listBoxData_ = std::make_unique<TsScrollWndData>(nullptr, true);
    listBoxData_->FControl = list;
    listBoxData_->SetSkinManager(d->GetSkinManager());
    listBoxData_->SetSkinSection("EDIT");
    UpdateEditWnd(*listBoxData_, listBoxHook_);
    // A hook that comes back released is made again.
    if (listBoxHook_ && listBoxHook_->Released()) {
      listBoxHook_.reset();
      UpdateEditWnd(*listBoxData_, listBoxHook_);
    }
  }
}

void TacWWComboBoxWnd::HandleMessage(gui::TMessage& m) {
  if (m.Msg == WM_CTLCOLORLISTBOX) {
    // The library's list paints itself.
    CallOldWndProc(m);
    return;
  }
  TacComboBoxWnd::HandleMessage(m);
  if (m.Msg == WM_PARENTNOTIFY && LOWORD(m.WParam) == WM_CREATE) HookListBoxes();
}

}  // namespace skin
