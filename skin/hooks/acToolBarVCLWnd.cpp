// The hook of our tool bars: the bar and its buttons painted through the custom-draw
// events, the border, and the hot button of raised bars.
#include "skin/hooks/acToolBarVCLWnd.h"

#include <commctrl.h>

#include <algorithm>

#include "gui/ImgList.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGlyphDraw.h"
#include "skin/graphics/acShapesGdi.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

using gui::TCustomDrawStage;
using gui::TToolButtonStyle;

// Paints a tool bar from the skin through its two custom-draw events, while the window procedure
// handles erasing, the frame, printing and the hot button. One image in the skin data holds the
// whole window, frame included. UpdateCache makes it when it is flagged invalid or empty; DrawBar
// copies its client part, PaintBorder its edges, and PaintButton takes each button's backdrop from
// it. Repaints outside a paint message run RepaintButton, PaintButtonInto, DrawButton,
// PaintButton. The installed handlers capture this object, so they must be given back before the
// hook or the bar goes.
TacToolBarVCLWnd::~TacToolBarVCLWnd() { GiveHandlersBack(); }

void TacToolBarVCLWnd::InstallControl(gui::TToolBar* bar, const std::string& section) {
  bar_ = bar;
  hot_ = -1;
  // Saved before InstallHandlers overwrites it: read afterwards it would be the hook's own
  // handler, and DrawButton would call itself without end.
  oldDrawButton_ = bar->OnAdvancedCustomDrawButton;
  AttachControl(bar, nullptr, section);
  if (TsCommonData* d = SkinData()) d->UpdateSkinIndex(true);
  InstallHandlers();
  AfterCreation();
  // RDW_FRAME is needed because the border is painted from WM_NCPAINT, which a plain client
  // invalidation does not bring.
  RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// Leaves oldDrawButton_ alone, so it can run again when a new skin arrives after AC_REMOVESKIN has
// given the handlers back.
void TacToolBarVCLWnd::InstallHandlers() {
  if (!bar_) return;
  bar_->OnAdvancedCustomDraw = [this](gui::TToolBar*, const gui::TRect& r, TCustomDrawStage stage, bool& def) {
    DrawBar(r, stage, def);
  };
  bar_->OnAdvancedCustomDrawButton = [this](gui::TToolBar*, gui::TToolButton* b, gui::TCustomDrawState state,
                                            TCustomDrawStage stage, gui::TTBCustomDrawFlags& flags, bool& def) {
    DrawButton(b, state, stage, flags, def);
  };
}

// The bar draws for itself again; the application's button handler comes back, an earlier
// bar handler of its does not.
void TacToolBarVCLWnd::GiveHandlersBack() {
  // WindowGoing clears bar_, so the destructor's later call ends here and does not touch a bar
  // that is gone.
  if (!bar_) return;
  bar_->OnAdvancedCustomDraw = nullptr;
  bar_->OnAdvancedCustomDrawButton = oldDrawButton_;
  dropped_ = nullptr;
}

// The handlers go back while bar_ still points at the bar; only then is it cleared. HandleMessage
// tests bar_ again after the bar's own procedure for this reason.
void TacToolBarVCLWnd::WindowGoing(gui::TMessage& m) {
  GiveHandlersBack();
  bar_ = nullptr;
  TacMainWnd::WindowGoing(m);
}

// Asked anew on each draw event and message. When it is false the bar draws itself and its
// messages go straight to the old procedure.
bool TacToolBarVCLWnd::Skinned() const {
  TsCommonData* d = SkinData();
  return !Released() && d && d->IsSkinned(true) && HookPaints(d);
}

gui::TRect TacToolBarVCLWnd::ClientRectInWindow() const { return GetClientRectInWindow(Wnd()); }

void TacToolBarVCLWnd::UpdateCache() {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  // An empty window leaves the image as it was, so callers test CacheEmpty again after calling
  // this.
  if (!d || b.WndSize.x <= 0 || b.WndSize.y <= 0) return;
  // The image has the size of the window, not of the client area: whoever copies client pixels
  // adds the client area's origin to the source.
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  TacBackgroundCache bg;
  d->GetParentBackground(bg);
  PaintControlSection(*d, bg, 0, gui::TRect(0, 0, b.WndSize.x, b.WndSize.y), gui::TPoint(b.WndPos.x, b.WndPos.y),
                      *d->FCache);
  d->MarkCacheValid();
}

int TacToolBarVCLWnd::ButtonAt(POINT p) const {
  if (!bar_) return -1;
  for (int i = 0; i < bar_->ButtonCount(); ++i) {
    gui::TToolButton* b = bar_->Buttons(i);
    const gui::TRect r = b->BoundsRect();
    // Right and bottom edges are outside: of two buttons meeting at x = 24, x = 23 hits the first
    // and x = 24 the second.
    if (p.x < r.Left || p.x >= r.Right || p.y < r.Top || p.y >= r.Bottom) continue;
    const TToolButtonStyle s = b->Style();
    // The first button holding the point decides: over a separator the answer is -1 at once,
    // without looking further.
    return s == TToolButtonStyle::tbsButton || s == TToolButtonStyle::tbsCheck || s == TToolButtonStyle::tbsDropDown
               ? i
               : -1;
  }
  return -1;
}

int TacToolBarVCLWnd::ButtonPaintState(gui::TToolButton* b, gui::TCustomDrawState state) const {
  // Works on the parameter's copy, so callers that need the hot bit afterwards must set it
  // themselves, as PaintButton does.
  if (bar_ && !bar_->Flat() && b->Index() == hot_) state |= gui::cdsHot;
  const bool marked = b->Marked() || b->Indeterminate();
  // Disabled alone counts as calm: cdsDisabled gives 0, cdsDisabled with cdsHot gives 1,
  // cdsChecked gives 2, and a marked or indeterminate button gives 2 with no bits set.
  if (!marked && (state & ~gui::cdsDisabled) == 0) return 0;
  return marked || (state & (gui::cdsSelected | gui::cdsChecked)) ? 2 : 1;
}

namespace {
// The section a button's caption and glyph colours come from (see FontSection).
int ButtonSection(gui::TToolBar* bar, TsCommonData* d, gui::TToolButton* b, int state) {
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m || !bar) return -1;
  // A button has no skin state of its own to answer the query: its section stands.
  if (!bar->Flat() || state != 0) return m->GetSkinIndex("TOOLBUTTON");
  TacOpaqueSectionQuery q;
  q.State = state;
  // Starts as the bar's own section, which is therefore the result when no control writes another
  // one into the query.
  q.SkinIndex = d->FSkinIndex;
  q.Rect = b->BoundsRect();
  q.SkinManager = m;
  // The answer only says that an opaque section was found (1); the section is the one the
  // answering control wrote into the query.
  QueryOpaqueSection(bar, q);
  return q.SkinIndex;
}
}  // namespace

int TacToolBarVCLWnd::FontSection(gui::TToolButton* b, int state) const { return ButtonSection(bar_, SkinData(), b, state); }

void DrawToolButtonGlyph(gui::TToolBar* bar, gui::TToolButton* button, gui::TCustomDrawState state,
                         gui::TBitmap& bmp) {
  // Pressed wins over hot and hot over checked: a checked button gives 2, but 1 with the hot bit
  // set. ButtonPaintState ranks them differently: there checked gives 2 even when hot.
  const int st = (state & gui::cdsSelected) ? 2 : (state & gui::cdsHot) ? 1 : (state & gui::cdsChecked) ? 2 : 0;
  // This is a free function with only the bar at hand, so the skin data is asked for by message.
  // Without an answer the glyph is still drawn, unskinned and at the control's own scale.
  auto* d = reinterpret_cast<TsCommonData*>(bar->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETSKINDATA), 0));
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  const bool skinned = d && m && d->IsSkinned(true);
  const bool discoloured = skinned && st == 0 && m->Effects.DiscoloredGlyphs();
  const int section = skinned ? ButtonSection(bar, d, button, st) : -1;
  TacSkinData* data = d ? d->GetScaledSkin() : nullptr;
  const int ppi = d ? d->FPixelsPerInch : GetControlPPI(bar);

  gui::TCustomImageList* images = bar->Images();
  // The disabled list goes before the hot one, so a disabled button under the mouse keeps its
  // disabled image.
  if ((state & gui::cdsDisabled) && bar->DisabledImages()) images = bar->DisabledImages();
  else if (st == 1 && bar->HotImages()) images = bar->HotImages();
  // Size and place come from the normal list even when the hot or disabled list supplies the
  // picture, so the glyph's box does not move between states. Without a normal list the chosen one
  // is measured.
  gui::TCustomImageList* base = bar->Images() ? bar->Images() : images;
  if (!images || !base) return;

  const gui::TRect br = button->BoundsRect();
  const int w = GetImageListWidth(base, -1, ppi), h = GetImageListHeight(base, -1, ppi);
  TRect r;
  if (bar->List()) {
    r.Left = 5;
    r.Top = (br.Height() - base->Height()) / 2;
  } else {
    const int d8 = button->Style() == TToolButtonStyle::tbsDropDown ? 8 : 0;
    int text = 0;
    // Room for a caption is kept whenever the bar shows captions, even for a button that has none,
    // so the images of a row stay level.
    if (bar->ShowCaptions()) {
      HDC dc = bmp.Canvas().Handle();
      SelectObject(dc, bmp.Canvas().Font().Handle());
      SIZE yy{};
      GetTextExtentPoint32W(dc, L"Yy", 2, &yy);
      text = yy.cy + 3;
    }
    // A 16-pixel image in a button 40 wide starts at (40 - 16) / 2 + 1 = 13, and at 5 with a
    // drop-down arrow. With a text height of 13, text is 16 and the top in a button 40 high is (40
    // - 16 - 16) / 2 = 4.
    r.Left = (br.Width() - w) / 2 - d8 + 1;
    r.Top = (br.Height() - h - text) / 2;
  }
  r.Right = r.Left + w;
  r.Bottom = r.Top + h;

  TacGlyphDrawParams p;
  p.ImageIndex = button->ImageIndex();
  p.Images = images;
  p.NumGlyphs = 1;
  p.Enabled = bar->Enabled();
  p.Down = st == 2;
  p.CurrentState = st;
  p.SkinIndex = section;
  p.DstBitmap = &bmp;
  p.DstCanvas = &bmp.Canvas();
  p.PPI = ppi;
  p.SkinData = data;
  p.Discoloured = discoloured;
  if (discoloured) {
    p.Options = goGrayDisabled;
    if (data && section >= 0 && size_t(section) < data->Sections.size())
      p.DiscolourColor = gui::TColor(data->Sections[size_t(section)].StateParams[0].Color);
  }
  // A character list draws its glyphs in the text colour: the button's own, whatever the
  // caller left in the bitmap's font.
  if (skinned && dynamic_cast<TsCharImageList*>(images))
    bmp.Canvas().Font().SetColor(gui::TColor(GetSkinFontColor(nullptr, section, m, std::min(st, 2), d)));
  // A section of 0 or more is only found when the bar is skinned, so m is set wherever this test
  // reaches it.
  if (st == 2 && d && section >= 0 && (m->ButtonsOptions.ShiftContentOnClick ||
                                       (data && size_t(section) < data->Sections.size() &&
                                        data->Sections[size_t(section)].ShiftClick)))
    r = TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
  p.Rect = r;
  DrawGlyph(p);
}

void TacToolBarVCLWnd::DrawBar(const gui::TRect& r, TCustomDrawStage stage, bool& defaultDraw) {
  TsCommonData* d = SkinData();
  if (!Skinned()) {
    defaultDraw = true;
    return;
  }
  if (d->FUpdating) return;
  // The pre-paint stage has already filled the client area; the later stages only keep the bar
  // from drawing over it.
  if (stage != TCustomDrawStage::cdPrePaint) {
    defaultDraw = false;
    return;
  }
  if (d->FCacheInvalid || d->CacheEmpty()) UpdateCache();
  if (d->CacheEmpty()) return;
  const gui::TRect cr = ClientRectInWindow();
  FillTransparentCorners(*d, 0, 0xF);
  HDC dc = bar_->Canvas().Handle();
  // The clipping below must not stay on the bar's canvas, or the graphic controls painted after
  // RestoreDC would be cut out with it.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  // Children that cover the bar keep their own pixels.
  for (int i = 0; i < bar_->ControlCount(); ++i) {
    gui::TControl* c = bar_->Controls(i);
    if (!c->Visible()) continue;
    const bool graphic = dynamic_cast<gui::TWinControl*>(c) == nullptr;
    // Visible graphic controls are all left out here and painted afterwards by
    // PaintGraphicControls. A windowed child is left out only when it is opaque; otherwise the
    // bar's image goes beneath it.
    if (!graphic && !(c->ControlStyle & gui::csOpaque)) continue;
    ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
  }
  BitBlt(dc, r.Left, r.Top, r.Width(), r.Height(), d->FCache->Canvas().Handle(), cr.Left + r.Left, cr.Top + r.Top,
         SRCCOPY);
  RestoreDC(dc, saved);
  PaintGraphicControls(dc, bar_, true, gui::TPoint(0, 0), true);
  EndUpdateChildControls(bar_);
  const TWndBounds b = GetWndBounds(Wnd());
  // A client area smaller than the window means there is a frame, which is painted right after the
  // client from the same image by way of PaintBorder.
  if (cr.Left > 0 || cr.Top > 0 || cr.Width() != b.WndSize.x || cr.Height() != b.WndSize.y)
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
}

// Composes the button off screen, in order: the bar behind it, section, border, caption, image,
// arrow. It reaches DC in a single copy, so no half-drawn button shows.
void TacToolBarVCLWnd::PaintButton(gui::TToolButton* b, gui::TCustomDrawState state, HDC dc) {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d->GetSkinManager();
  TacSkinData* data = d->GetScaledSkin();
  const gui::TRect r = b->BoundsRect();
  const int cx = std::max(0, r.Width()), cy = std::max(0, r.Height());
  if (!m || !data || cx == 0 || cy == 0) return;
  if (d->FCacheInvalid || d->CacheEmpty()) UpdateCache();
  if (d->CacheEmpty()) return;
  const int st = ButtonPaintState(b, state);
  // ButtonPaintState added the hot bit only to its own copy; the glyph and the arrow below read it
  // from here.
  if (bar_ && !bar_->Flat() && b->Index() == hot_) state |= gui::cdsHot;
  const int section = m->GetSkinIndex("TOOLBUTTON");
  const int fontSection = FontSection(b, st);

  // What the bar shows under the button, taken from the bar's image at the button's place:
  // the client area starts past the edge lines and the border on the left and top.
  const gui::TRect in = bar_->NonClientInsets();
  auto piece = CreateBitmap32(cx, cy);
  HDC pdc = piece->Canvas().Handle();
  BitBlt(pdc, 0, 0, cx, cy, d->FCache->Canvas().Handle(), in.Left + r.Left, in.Top + r.Top, SRCCOPY);
  // A separate copy, because the section and the border masks need the untouched backdrop after
  // the piece itself has been painted over.
  TBitmap32 under = Pixels32(*piece).Clone();
  const TacBackgroundCache bg = MakeBackgroundCache(&under, 0, 0);
  TSkinOnBitmap skin(*d, *piece);
  TBitmap32 into = Pixels32(*piece);
  const bool dropDown = b->Style() == TToolButtonStyle::tbsDropDown;
  // The arrow's part is a scroll bar's width at the bar's scale, less its edge; its glyph
  // is drawn at the same scale.
  const int ppi = d->GetPixelsPerInch();
  // With a scroll bar 17 wide, a drop-down button 40 wide keeps 40 - 15 = 25 for its content, and
  // the arrow takes 25 to 40.
  const int content = cx - (dropDown ? m->GetSysScrollBarWidth(ppi) - 2 : 0);
  const int border = skin.Source.ValidSection(section) ? m->GetMaskIndex(section, "BORDERSMASK") : -1;
  if (skin.Source.ValidSection(section)) {
    // The background spans the whole button, but the border below only frames the content; the
    // arrow's part gets its own border later, in its own state.
    PaintSkinSectionBackground(skin.Source, section, bg, st, TRect(0, 0, cx, cy), TPoint(0, 0), into);
    if (skin.Source.ValidElement(border))
      DrawSkinMask(into, TRect(0, 0, content, cy), bg, data->Masks[size_t(border)], skin.Source.Master, st, true);
  }
  const uint32_t fontColor = skin.Source.ValidSection(fontSection)
                                 ? GetSkinFontColor(nullptr, fontSection, m, std::min(st, 2), d)
                                 : uint32_t(gui::ColorToColorRef(gui::clWindowText));
  gui::TCanvas& canvas = piece->Canvas();
  canvas.Font().Assign(&bar_->Font());
  canvas.Font().SetColor(TColor(fontColor));
  gui::TCustomImageList* images = bar_->Images();
  const bool hasImage = images && b->ImageIndex() >= 0 && b->ImageIndex() < images->Count();
  const int shift = st == 2 && IsContentShifted(*d) ? 1 : 0;
  if (bar_->ShowCaptions() && !b->Caption().empty()) {
    SelectObject(pdc, canvas.Font().Handle());
    SIZE ext{}, a{};
    const std::wstring w = rtl::W(b->Caption());
    GetTextExtentPoint32W(pdc, w.c_str(), int(w.size()), &ext);
    GetTextExtentPoint32W(pdc, L"A", 1, &a);
    TRect tr;
    if (bar_->List()) {
      tr = TRect(hasImage ? images->Width() + 6 : 1, 2, content - 2, cy - 2);
    } else {
      // A caption wider than the button keeps inside its frame and is shortened there, as
      // the bar's own drawing shortens it.
      const int x = std::max<int>((content - ext.cx) / 2, 3);
      // With a button 40 high, an image 16 high and text 13 high, c is (40 - 16 - 13 - 3) / 2 = 4,
      // the text starts at 23 and ends at 36. The test is for the bar's list, not this button's
      // image, so captions stay level along the bar.
      int c, top;
      if (images) {
        c = (cy - images->Height() - a.cy - 3) / 2;
        top = c + images->Height() + 3;
      } else {
        c = (cy - a.cy) / 2;
        top = c;
      }
      // In a content width of 60, a caption 30 wide gives x = 15 and the span 14 to 47. One 80
      // wide gives x = 3 and the span 2 to 57, where the ellipsis shortens it.
      tr = TRect(x - 1, top, ext.cx > content - 6 ? content - x : content - x + 2, cy - c);
    }
    tr = TRect(tr.Left + shift, tr.Top + shift, tr.Right + shift, tr.Bottom + shift);
    WriteSkinText(canvas, b->Caption(), true, tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, data,
                  fontSection, std::min(st, 2));
  }
  // Gets the raw state bits, not st: the glyph works out its own state and applies its own pressed
  // shift.
  if (hasImage) DrawToolButtonGlyph(bar_, b, state, *piece);
  if (dropDown) {
    // The arrow's state is separate from the button's: it is down while this button's menu is open
    // or the button is Down. A press on the content alone does not push the arrow in.
    const int arrowState = (b == dropped_ && b->DropdownMenu) || b->Down() ? 2 : (state & gui::cdsHot) ? 1 : 0;
    if (skin.Source.ValidElement(border)) {
      TBitmap32 px = Pixels32(*piece);
      DrawSkinMask(px, TRect(content, 0, cx, cy), bg, data->Masks[size_t(border)], skin.Source.Master, arrowState,
                   true);
    }
    // A pressed arrow moves with the pressed content, as the caption and the image do.
    const int a = arrowState == 2 && IsContentShifted(*d) ? 1 : 0;
    DrawStyledArrow(*piece, gui::TColor(fontColor), gui::clNone, TRect(content + a, a, cx + a, cy + a), adDown, 0, 0,
                    0, TacArrowsStyle(m->Options.GetActualArrowsStyle()), ppi);
  }
  if (!b->Enabled() || b->Indeterminate()) FillKeyPixelsFromBackground(*piece, bg);
  BitBlt(dc, r.Left, r.Top, cx, cy, pdc, 0, 0, SRCCOPY);
}

void TacToolBarVCLWnd::DrawButton(gui::TToolButton* b, gui::TCustomDrawState state, TCustomDrawStage stage,
                                  gui::TTBCustomDrawFlags& flags, bool& defaultDraw) {
  if (!Skinned()) {
    defaultDraw = true;
    return;
  }
  // Applies to every stage, so the bar adds nothing of its own to a skinned button.
  defaultDraw = false;
  if (stage != TCustomDrawStage::cdPrePaint || !b) return;
  if (!bar_->Flat() && b->Index() == hot_) state |= gui::cdsHot;
  flags |= gui::tbNoEdges | gui::tbNoEtchedEffect;
  PaintButton(b, state, bar_->Canvas().Handle());
  // The application's handler runs once, after the skin's painting, and is told the post-paint
  // stage so that it can draw on top. Its default-draw answer goes into a copy and is dropped.
  if (oldDrawButton_) {
    bool def = defaultDraw;
    oldDrawButton_(bar_, b, state, TCustomDrawStage::cdPostPaint, flags, def);
  }
}

// DC must have the window's origin and the image must exist. Top and bottom strips run the full
// width, the side ones only the client's height, so corners are copied once. A window 100 x 30
// with its client at 2, 2 to 98, 28 gives two strips of 100 x 2 and two of 2 x 26.
void TacToolBarVCLWnd::CopyBorderStrips(HDC dc) {
  TsCommonData* d = SkinData();
  const gui::TRect c = ClientRectInWindow();
  const int w = d->FCache->Width(), h = d->FCache->Height();
  HDC src = d->FCache->Canvas().Handle();
  BitBlt(dc, 0, 0, w, c.Top, src, 0, 0, SRCCOPY);
  BitBlt(dc, 0, c.Top, c.Left, c.Height(), src, 0, c.Top, SRCCOPY);
  BitBlt(dc, 0, c.Bottom, w, h - c.Bottom, src, 0, c.Bottom, SRCCOPY);
  BitBlt(dc, c.Right, c.Top, w - c.Right, c.Height(), src, c.Right, c.Top, SRCCOPY);
}

void TacToolBarVCLWnd::PaintBorder(HDC given) {
  TsCommonData* d = SkinData();
  if (!d || d->FUpdating) return;
  const gui::TRect c = ClientRectInWindow();
  const TWndBounds b = GetWndBounds(Wnd());
  // The client area fills the window, so there is no frame to paint.
  if (c.Left == 0 && c.Top == 0 && c.Width() == b.WndSize.x && c.Height() == b.WndSize.y) return;
  if (d->FCacheInvalid || d->CacheEmpty()) UpdateCache();
  if (d->CacheEmpty()) return;
  HDC dc = given ? given : GetWindowDC(Wnd());
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, c.Left, c.Top, c.Right, c.Bottom);
  CopyBorderStrips(dc);
  RestoreDC(dc, saved);
  // Only a DC fetched here is released; a given one stays its caller's.
  if (!given) ReleaseDC(Wnd(), dc);
}

void TacToolBarVCLWnd::RepaintButton(int index) {
  // An index out of range does nothing, nor does a hidden bar.
  if (!bar_ || index < 0 || index >= bar_->ButtonCount() || !IsWindowVisible(Wnd())) return;
  HDC dc = GetDC(Wnd());
  PaintButtonInto(dc, index);
  ReleaseDC(Wnd(), dc);
}

void TacToolBarVCLWnd::PaintButtonInto(HDC dc, int index) {
  const int saved = SaveDC(dc);
  gui::TCanvas& canvas = bar_->Canvas();
  // DrawButton paints on the bar's canvas, so that canvas is lent DC for the call. What it held
  // before is put back, because this can run while the canvas is in use.
  HDC before = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
  canvas.SetHandle(dc);
  gui::TTBCustomDrawFlags flags = gui::tbNoEdges | gui::tbNoEtchedEffect;
  bool def = false;
  gui::TToolButton* b = bar_->Buttons(index);
  // The state the bar itself would report: disabled, checked or pressed.
  const LRESULT s = SendMessageW(Wnd(), TB_GETSTATE, WPARAM(b->CommandId()), 0);
  gui::TCustomDrawState state = 0;
  // TB_GETSTATE answers -1 when it knows no such button. As bits that would read as every state at
  // once, hence the test of the sign.
  if (s >= 0 && !(s & TBSTATE_ENABLED)) state |= gui::cdsDisabled;
  if (s >= 0 && (s & TBSTATE_CHECKED)) state |= gui::cdsChecked;
  if (s >= 0 && (s & TBSTATE_PRESSED)) state |= gui::cdsSelected;
  DrawButton(b, state, TCustomDrawStage::cdPrePaint, flags, def);
  canvas.SetHandle(before);
  RestoreDC(dc, saved);
}

// Expects the image to exist already, as the WM_PRINT case ensures. The buttons come last, over
// the image and the graphic controls.
void TacToolBarVCLWnd::PrintClient(HDC dc) {
  TsCommonData* d = SkinData();
  const gui::TRect c = ClientRectInWindow();
  BitBlt(dc, 0, 0, c.Width(), c.Height(), d->FCache->Canvas().Handle(), c.Left, c.Top, SRCCOPY);
  PaintGraphicControls(dc, bar_, true, gui::TPoint(0, 0), true);
  for (int i = 0; i < bar_->ButtonCount(); ++i) PaintButtonInto(dc, i);
}

bool TacToolBarVCLWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  // Removal and refresh are acted on only when the command names this bar's own manager; a new
  // skin is taken up without that test.
  const bool ours = d && m.LParam == reinterpret_cast<LPARAM>(d->GetSkinManager());
  switch (m.WParamHi()) {
    case AC_SETNEWSKIN:
      // The new skin's scaled data is looked up again on the next paint.
      if (d) d->SetScaledSkin(nullptr);
      // Needed after AC_REMOVESKIN, which gave the draw events back.
      InstallHandlers();
      return false;
    case AC_REMOVESKIN:
      if (ours) GiveHandlersBack();
      return false;
    case AC_REFRESH:
      if (ours) dropped_ = nullptr;
      return false;
    case AC_PREPARECACHE:
      // The image is made when the bar paints.
      m.Result = 0;
      return true;
    case AC_GETBG: {
      // A child on the bar asks for what lies behind it: the bar's image, whose origin is the
      // window's, not the client area's the child's place is counted from.
      if (!m.LParam || !d) return false;
      // Only a record its sender holds is filled in: a number another program sends is not.
      if (!IsCommandRecord(reinterpret_cast<const void*>(m.LParam))) return true;
      if (d->FCacheInvalid || d->CacheEmpty()) UpdateCache();
      auto& q = *reinterpret_cast<TacBackgroundQuery*>(m.LParam);
      const gui::TRect c = ClientRectInWindow();
      // When the sender wants drawing, the offset must be moved to window coordinates before it is
      // used. Otherwise it is moved afterwards, on top of what FillBackgroundQuery leaves in the
      // record.
      if (q.PleaseDraw) {
        q.OffsetX += c.Left;
        q.OffsetY += c.Top;
        d->FillBackgroundQuery(q, 0, Wnd());
      } else {
        d->FillBackgroundQuery(q, 0, Wnd());
        q.OffsetX += c.Left;
        q.OffsetY += c.Top;
      }
      m.Result = 0;
      return true;
    }
    default:
      return false;
  }
}

// The first switch runs before the bar's own procedure and can answer the message alone by
// returning; the second reacts to what that procedure has done.
void TacToolBarVCLWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (!bar_ || !Skinned()) {
    CallOldWndProc(m);
    return;
  }
  switch (m.Msg) {
    case WM_PAINT:
      // BeginPaint and EndPaint validate the window without drawing. Without them Windows would go
      // on sending WM_PAINT for as long as the update lasts.
      if (d->FUpdating) {
        PAINTSTRUCT ps;
        BeginPaint(Wnd(), &ps);
        EndPaint(Wnd(), &ps);
        m.Result = 0;
        return;
      }
      break;
    case WM_ERASEBKGND:
      // DrawBar fills the client area itself, so erasing first would only flicker.
      m.Result = 1;
      return;
    case WM_NCPAINT:
      if (!AnimationInProgress) PaintBorder(nullptr);
      m.Result = 0;
      return;
    case WM_PRINT: {
      // The bar paints on the screen through its canvas: the print is drawn here, the frame
      // from the bar's image and the client as the screen shows it.
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      if (!dc || d->FUpdating) break;
      if (d->FCacheInvalid || d->CacheEmpty()) UpdateCache();
      if (d->CacheEmpty()) break;
      PrintWindowParts(
          Wnd(), dc, m.LParam, [this](HDC into) { CopyBorderStrips(into); }, [this](HDC into) { PrintClient(into); });
      m.Result = 0;
      return;
    }
    case WM_PRINTCLIENT: {
      d->ReleasePainting();
      if (d->FCacheInvalid || d->CacheEmpty()) UpdateCache();
      if (d->CacheEmpty()) break;
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      // The strips are copied while the origin is still the window's; after that the origin moves
      // to the client area, and the bar's ordinary paint runs into the same DC.
      CopyBorderStrips(dc);
      const gui::TRect c = ClientRectInWindow();
      const int saved = SaveDC(dc);
      POINT old;
      OffsetViewportOrgEx(dc, c.Left, c.Top, &old);
      IntersectClipRect(dc, 0, 0, c.Width(), c.Height());
      SendMessageW(Wnd(), WM_PAINT, m.WParam, 0);
      RestoreDC(dc, saved);
      m.Result = 0;
      return;
    }
    case gui::CN_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(m.LParam);
      if (hdr->code == static_cast<UINT>(TBN_DELETINGBUTTON)) {
        if (hot_ >= bar_->ButtonCount()) hot_ = -1;
      } else if (hdr->code == static_cast<UINT>(TBN_DROPDOWN)) {
        if (gui::TToolButton* b = bar_->ButtonByCommand(reinterpret_cast<NMTOOLBARW*>(m.LParam)->iItem)) {
          // Set before the bar's own procedure handles the notification, so that the arrow already
          // shows pressed when the menu opens.
          dropped_ = b;
          RepaintButton(b->Index());
        }
      }
      break;
    }
    default:
      break;
  }
  CallOldWndProc(m);
  // The bar's procedure may have ended in WindowGoing, which clears bar_.
  if (!bar_) return;
  switch (m.Msg) {
    case WM_SIZE:
      if (!d->FUpdating) InvalidateRect(Wnd(), nullptr, TRUE);
      d->InvalidateCache();
      break;
    case WM_MOUSEMOVE: {
      // Flat bars get the hot state through the custom-draw events; hot_ serves raised bars only.
      if (bar_->Flat()) break;
      const int at = ButtonAt(POINT{m.XPos(), m.YPos()});
      // Moving onto a disabled button leaves hot_ unchanged, while moving onto a separator or
      // empty space sets it to -1.
      if (at == hot_ || (at >= 0 && !bar_->Buttons(at)->Enabled())) break;
      const int old = hot_;
      // Changed before the repaints, which read it: the old button is then painted calm and the
      // new one hot.
      hot_ = at;
      if (old >= 0 && old < bar_->ButtonCount() && !bar_->Buttons(old)->Down()) RepaintButton(old);
      if (at >= 0 && !bar_->Buttons(at)->Down()) RepaintButton(at);
      break;
    }
    case gui::CN_DROPDOWNCLOSED:
      if (gui::TToolButton* b = dropped_) {
        // Both fields are cleared before the repaint, or the arrow would be painted pressed again;
        // the local pointer keeps the button for it.
        hot_ = -1;
        dropped_ = nullptr;
        RepaintButton(b->Index());
      }
      break;
    case gui::CM_MOUSELEAVE:
      if (!bar_->Flat() && hot_ >= 0) {
        const int old = hot_;
        hot_ = -1;
        // The count is checked because buttons may have been removed since hot_ was set.
        if (old < bar_->ButtonCount() && !bar_->Buttons(old)->Down()) RepaintButton(old);
      }
      break;
    default:
      break;
  }
}

}  // namespace skin
