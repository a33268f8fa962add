// The hooks of panels, group boxes and a native dialog's see-through child dialogs.
#include "skin/hooks/acPanelWnd.h"

#include <algorithm>

#include "gui/ExtCtrls.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acHookLayout.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

namespace {
// A panel marked with this tag is painted without its caption.
constexpr intptr_t kNoCaptionTag = 999;

TacBevel Bevel(gui::TBevelCut b) { return TacBevel(int(b)); }


// The DC is the window's own client DC, unmoved and unmirrored, and the window clips its
// children: the system has left every visible child out of it already.
bool LeavesChildrenOut(HWND wnd, HDC dc) {
  const LONG style = GetWindowLongW(wnd, GWL_STYLE);
  if (WindowFromDC(dc) != wnd || !(style & WS_CLIPCHILDREN) || (style & WS_MINIMIZE) ||
      (GetClassLongW(wnd, GCL_STYLE) & CS_PARENTDC))
    return false;
  POINT origin{}, client{0, 0}, viewport{}, window{};
  return GetDCOrgEx(dc, &origin) && ClientToScreen(wnd, &client) && origin.x == client.x && origin.y == client.y &&
         GetViewportOrgEx(dc, &viewport) && GetWindowOrgEx(dc, &window) && viewport.x == 0 && viewport.y == 0 &&
         window.x == 0 && window.y == 0 && GetLayout(dc) == 0;
}

void CopyToDCExceptChildren(HWND wnd, gui::TBitmap& cache, HDC dc, int x, int y) {
  const int saved = SaveDC(dc);
  // Walking the children asks the system for each in turn: a DC that leaves them out
  // already is spared the walk.
  const bool walk = !LeavesChildrenOut(wnd, dc);
  for (HWND c = walk ? GetWindow(wnd, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!IsWindowVisible(c)) continue;
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  BitBlt(dc, 0, 0, cache.Width() - x, cache.Height() - y, cache.Canvas().Handle(), x, y, SRCCOPY);
  RestoreDC(dc, saved);
}
}  // namespace

// ---------------------------------------------------------------- panels

gui::TPanel* TacPanelWnd::Panel() const { return dynamic_cast<gui::TPanel*>(Control()); }

void TacPanelWnd::AfterCreation() {
  TsCommonData* d = SkinData();
  if (!d) return;
  if (d->SkinSection().empty()) {
    if (gui::TPanel* p = Panel())
      d->SetSkinSection(PanelSectionByBevel(Bevel(p->BevelOuter()), Bevel(p->BevelInner()),
                                            p->BorderStyle() == gui::TBorderStyle::bsSingle));
    else
      d->SetSkinSection("TRANSPARENT");
  }
  d->UpdateSkinIndex(true);
  TacMainWnd::AfterCreation();
}

bool TacPanelWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  TacBackgroundCache bg;
  if (!GetWndParentBackground(Wnd(), bg)) {
    d->HoldPainting();
    return false;
  }
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  PaintControlSection(*d, bg, 0, gui::TRect{0, 0, b.WndSize.x, b.WndSize.y}, {b.WndPos.x, b.WndPos.y}, *d->FCache);
  gui::TPanel* p = Panel();
  if (!p || p->Tag != kNoCaptionTag) {
    RECT cr;
    GetClientRect(Wnd(), &cr);
    // The cache holds the whole window: the client area lies the frame's width in.
    const int frame = (b.WndSize.x - cr.right) / 2;
    OffsetRect(&cr, frame, frame);
    int inset = 0;
    if (p) {
      if (p->BevelOuter() != gui::TBevelCut::bvNone) inset += p->BevelWidth();
      if (p->BevelInner() != gui::TBevelCut::bvNone) inset += p->BevelWidth();
      inset += p->BorderWidth();
    }
    const std::string text = rtl::U8(WndText());
    if (!text.empty()) {
      PrepareCacheFont(*d, Wnd());
      gui::TCanvas& canvas = d->FCache->Canvas();
      SetBkMode(canvas.Handle(), TRANSPARENT);
      UINT format = DT_CENTER | DT_VCENTER;
      if (p) {
        format = DT_WORDBREAK | DT_VCENTER;
        if (p->Alignment() == gui::TAlignment::taCenter) format |= DT_CENTER;
        if (p->Alignment() == gui::TAlignment::taRightJustify) format |= DT_RIGHT;
      }
      // Centred on the height of one line.
      SelectObject(canvas.Handle(), canvas.Font().Handle());
      SIZE line{};
      GetTextExtentPoint32W(canvas.Handle(), L"Wg", 2, &line);
      gui::TRect r{cr.left + inset, cr.top + inset, cr.right - inset, cr.bottom - inset};
      const int top = r.Top + (r.Height() - line.cy) / 2;
      r.Top = top;
      r.Bottom = top + line.cy;
      WriteControlText(canvas, text, p ? p->Enabled() : true, r, format, d, 0, false);
    }
  }
  d->MarkCacheValid();
  return true;
}

void TacPanelWnd::PaintPanel(HDC given) {
  TsCommonData* d = SkinData();
  if (d->FUpdating && d->IsUpdating(true)) return;
  HDC dc = given ? given : GetWindowDC(Wnd());
  // A panel of other code is made afresh for each paint (its text may change without a
  // word to the hook), but once a paint: the frame painted in the same BeginPaint has just
  // made it.
  const bool justMade = madeInPaint_ && madeInPaint_ == TBeginPaint::Running(Wnd());
  madeInPaint_ = 0;
  if (d->FCacheInvalid || (!Control() && !justMade)) {
    if (!PrepareCache()) {
      if (!given) ReleaseDC(Wnd(), dc);
      return;
    }
  }
  RECT wr, cr;
  GetWindowRect(Wnd(), &wr);
  GetClientRect(Wnd(), &cr);
  const int frame = ((wr.right - wr.left) - cr.right) / 2;
  if (d->FCache) CopyToDCExceptChildren(Wnd(), *d->FCache, dc, frame, frame);
  if (!given) ReleaseDC(Wnd(), dc);
}

void TacPanelWnd::PaintPanelFrame(HDC given) {
  TsCommonData* d = SkinData();
  if (d->FUpdating && d->IsUpdating(true)) return;
  RECT wr, cr;
  GetWindowRect(Wnd(), &wr);
  GetClientRect(Wnd(), &cr);
  const int w = wr.right - wr.left, h = wr.bottom - wr.top, frame = (w - cr.right) / 2;
  if (frame <= 0) return;
  if (d->FCacheInvalid || !d->FCache) {
    if (!PrepareCache()) return;
    madeInPaint_ = TBeginPaint::Running(Wnd());
  }
  HDC dc = given ? given : GetWindowDC(Wnd());
  CopyBorderFromDC(dc, 0, 0, w, h, d->FCache->Canvas().Handle(), 0, 0, frame, 0, 0, 0);
  if (!given) ReleaseDC(Wnd(), dc);
}

// A print of the panel (the form's picture for its animations and its veil) holds the
// windowless children its paint draws over the background: the picture copies the panel's
// background past them.
void TacPanelWnd::PrintGraphicChildren(HDC dc) {
  if (gui::TWinControl* c = Control()) PaintGraphicControls(dc, c, false, {0, 0}, true);
}

bool TacPanelWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  switch (m.WParamHi()) {
    case AC_ENDPARENTUPDATE:  // the parent's update ended
      if (d->FUpdating) {
        d->ReleasePainting();
        RedrawShown(Wnd(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      }
      // Children that waited for the panel's picture paint now.
      if (gui::TWinControl* c = Control()) EndUpdateChildControls(c);
      return true;
    case AC_CTRLHANDLED:
      m.Result = 1;
      return true;
    case AC_PREPARECACHE:
      PrepareCache();
      return true;
    default:
      return false;
  }
}

bool TacPanelWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d)) return false;
  RepaintGroundWhenMoved(Wnd(), m);
  switch (m.Msg) {
    case WM_PAINT: {
      // Painting happens on the background's erasing.
      InvalidateRect(Wnd(), nullptr, FALSE);
      TBeginPaint paint(Wnd());
      // The windowless children (labels) over the skinned background.
      if (gui::TWinControl* c = Control()) PaintGraphicControls(paint.DC(), c, false, {0, 0}, true);
      m.Result = 0;
      return true;
    }
    case WM_ERASEBKGND:
      if (IsWindowVisible(Wnd())) PaintPanel(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return true;
    case WM_NCPAINT:
      // A bordered panel's edge is the section's, not the system's.
      if (IsWindowVisible(Wnd())) PaintPanelFrame(nullptr);
      m.Result = 0;
      return true;
    case WM_PRINTCLIENT:
      d->InvalidateCache();
      d->ReleasePainting();
      PaintPanel(reinterpret_cast<HDC>(m.WParam));
      PrintGraphicChildren(reinterpret_cast<HDC>(m.WParam));
      return true;
    case WM_PRINT: {
      d->InvalidateCache();
      d->ReleasePainting();
      const HDC dc = reinterpret_cast<HDC>(m.WParam);
      PaintPanelFrame(dc);
      RECT wr, cr;
      GetWindowRect(Wnd(), &wr);
      GetClientRect(Wnd(), &cr);
      const int frame = ((wr.right - wr.left) - cr.right) / 2;
      POINT old;
      OffsetWindowOrgEx(dc, -frame, -frame, &old);
      PaintPanel(dc);
      PrintGraphicChildren(dc);
      SetWindowOrgEx(dc, old.x, old.y, nullptr);
      return true;
    }
    case WM_UPDATEUISTATE:
      m.Result = 1;
      return true;
    case WM_SETTEXT:
    case gui::CM_TEXTCHANGED:
      // The caption is written on the panel's ground, which its see-through children show.
      d->InvalidateCache();
      HandleCommon(m);
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return true;
    case WM_WINDOWPOSCHANGED:
      d->InvalidateCache();
      HandleCommon(m);
      InvalidateRect(Wnd(), nullptr, TRUE);
      return true;
    case WM_PARENTNOTIFY:
      // A control made on the panel later joins its form's skinning at once.
      HandleCommon(m);
      if (LOWORD(m.WParam) == WM_CREATE && Control()) AddControlToAdapter(Control());
      return true;
    case gui::CM_VISIBLECHANGED: {
      d->InvalidateCache();
      d->ReleasePainting();
      gui::TWinControl* c = Control();
      // Shown again: its picture is ready before the first paint, and children that waited
      // for it paint now.
      if (m.WParam && c) PrepareCache();
      HandleCommon(m);
      if (m.WParam && c) EndUpdateChildControls(c);
      return true;
    }
    case gui::CM_SHOWINGCHANGED:
      if (gui::TWinControl* c = Control(); c && c->Visible()) {
        if (d->GetSkinManager() && d->GetSkinManager()->Options.OptimizingPriority == TacOptimizingPriority::opMemory)
          d->ReleasePainting();
        AddControlToAdapter(c);
        for (WORD command : {WORD(AC_SETNEWSKIN), WORD(AC_REFRESH)}) {
          gui::TMessage pass{SM_ALPHACMD, MakeSkinCommand(command), reinterpret_cast<LPARAM>(d->GetSkinManager()), 0};
          BroadcastMessage(c, pass);
        }
      }
      break;
    default:
      break;
  }
  return false;
}

// ---------------------------------------------------------------- group boxes

void TacGroupBoxWnd::AfterCreation() { AfterCreationIn("GROUPBOX"); }

gui::TRect TacGroupBoxWnd::CaptionRect() {
  TsCommonData* d = SkinData();
  const std::string text = rtl::U8(WndText());
  const TWndBounds b = GetWndBounds(Wnd());
  if (text.empty()) return {};
  EnsureCache(*d, std::max<LONG>(1, b.WndSize.x), std::max<LONG>(1, b.WndSize.y));
  PrepareCacheFont(*d, Wnd());
  HDC dc = d->FCache->Canvas().Handle();
  SelectObject(dc, d->FCache->Canvas().Font().Handle());
  TRect r{0, 0, 0, 0};
  DrawTextOnDC(dc, text, r, DT_CALCRECT | DT_CENTER);
  return GroupCaptionRect(b.WndSize.x, {r.Right - r.Left, r.Bottom - r.Top},
                          (GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0);
}

TacGroupBoxWnd::TGroupPictureFacts TacGroupBoxWnd::GroupPictureFacts() {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  TGroupPictureFacts f;
  f.Ground = ParentPictureMark(Control());
  f.Place = {b.WndPos.x, b.WndPos.y, b.WndPos.x + b.WndSize.x, b.WndPos.y + b.WndSize.y};
  f.SkinGeneration = TsSkinManager::SkinDataGeneration();
  f.SkinIndex = d->FSkinIndex;
  return f;
}

bool TacGroupBoxWnd::PictureKept() {
  TsCommonData* d = SkinData();
  if (!Control() || d->FCacheInvalid || d->CacheEmpty()) return false;
  const TGroupPictureFacts now = GroupPictureFacts();
  return now == madeOf_ && ParentPictureKept(madeOf_.Ground, now.Ground);
}

bool TacGroupBoxWnd::PrepareGroupCache() {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  const gui::TRect caption = CaptionRect();
  EnsureCache(*d, b.WndSize.x, b.WndSize.y);
  TacBackgroundCache bg;
  const bool groundReady = GetWndParentBackground(Wnd(), bg);
  const gui::TPoint pos{b.WndPos.x, b.WndPos.y};
  CopyParentBackground(*d->FCache, bg, gui::TRect{0, 0, b.WndSize.x, caption.Bottom}, pos);
  const int half = caption.Height() / 2;
  if (d->Section()) {
    PaintControlSection(*d, bg, 0, gui::TRect{0, half, b.WndSize.x, b.WndSize.y}, {pos.X, pos.Y}, *d->FCache);
  } else {
    // A skin without a group-box section: the box keeps its etched frame, on what its
    // parent shows rather than on the system's face colour.
    CopyParentBackground(*d->FCache, bg, gui::TRect{0, half, b.WndSize.x, b.WndSize.y}, pos);
    RECT frame{0, half, b.WndSize.x, b.WndSize.y};
    DrawEdge(d->FCache->Canvas().Handle(), &frame, EDGE_ETCHED, BF_RECT);
  }
  if (!caption.IsEmpty()) {
    // The caption hides the frame line under it.
    CopyParentBackground(*d->FCache, bg, caption, pos);
    gui::TCanvas& canvas = d->FCache->Canvas();
    PrepareCacheFont(*d, Wnd());
    canvas.Font().SetColor(TColor(GetWndSkinFontColor(Wnd(), d->FSkinIndex, d->GetSkinManager(), 0)));
    SetBkMode(canvas.Handle(), TRANSPARENT);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (GetWindowLongW(Wnd(), GWL_EXSTYLE) & WS_EX_RTLREADING) format |= DT_RTLREADING;
    WriteSkinText(canvas, rtl::U8(WndText()), true, caption, format, d->GetScaledSkin(), d->FSkinIndex, 0);
  }
  d->MarkCacheValid();
  // One made before the parent's picture was ready is made again at the next paint.
  madeOf_ = groundReady ? GroupPictureFacts() : TGroupPictureFacts{};
  return groundReady;
}

void TacGroupBoxWnd::PaintGroupBox(HDC given) {
  PAINTSTRUCT ps{};
  HDC painted = given ? nullptr : BeginPaint(Wnd(), &ps);
  TsCommonData* d = SkinData();
  if (!d->IsUpdating(true)) {
    HDC dc = given ? given : GetDC(Wnd());
    if (!PictureKept()) PrepareGroupCache();
    const int saved = SaveDC(dc);
    if (InNativeDialog()) ExcludeFrameInside(dc);
    CopyToDCExceptChildren(Wnd(), *d->FCache, dc, 0, 0);
    // The windowless children (labels, gauges) over the box's picture.
    if (gui::TWinControl* c = Control()) PaintGraphicControls(dc, c, false, {0, 0}, true);
    RestoreDC(dc, saved);
    if (!given) ReleaseDC(Wnd(), dc);
    // The children painted while the box was updating wait for this word.
    EndUpdateChildWindows(Wnd());
  }
  if (painted) EndPaint(Wnd(), &ps);
}

// In a native dialog the dialog paints what lies inside the frame: only the frame and the
// caption come from the skin.
void TacGroupBoxWnd::ExcludeFrameInside(HDC dc) {
  TsCommonData* d = SkinData();
  const TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  const TsGeneralData* section = d ? d->Section() : nullptr;
  // Without a border of the skin's the frame is the etched line, two pixels wide.
  int left = 2, right = 2, bottom = 2;
  if (sd && section && section->BorderIndex >= 0 && size_t(section->BorderIndex) < sd->Masks.size()) {
    const TsMaskData& mask = sd->Masks[size_t(section->BorderIndex)];
    left = std::max<int>(2, mask.BorderLeft), right = std::max<int>(2, mask.BorderRight);
    bottom = std::max<int>(2, mask.BorderBottom);
  }
  const TWndBounds b = GetWndBounds(Wnd());
  const int top = std::max<int>(CaptionRect().Bottom, left);
  ExcludeClipRect(dc, left, top, b.WndSize.x - right, b.WndSize.y - bottom);
}

void TacGroupBoxWnd::PrintBehind(HDC dc) {
  const TWndBounds b = GetWndBounds(Wnd());
  if (b.WndSize.x <= 0 || b.WndSize.y <= 0) return;
  TacBackgroundCache bg;
  GetWndParentBackground(Wnd(), bg);
  gui::TBitmap behind;
  behind.SetSize(b.WndSize.x, b.WndSize.y);
  CopyParentBackground(behind, bg, gui::TRect{0, 0, b.WndSize.x, b.WndSize.y}, {b.WndPos.x, b.WndPos.y});
  BitBlt(dc, 0, 0, b.WndSize.x, b.WndSize.y, behind.Canvas().Handle(), 0, 0, SRCCOPY);
}

bool TacGroupBoxWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  // A box without a section of its own shows its parent's picture inside its frame (see
  // PrepareGroupCache): its children, asking what lies behind them, get that picture and
  // colour too, not the box's own colour, which it never shows.
  const bool seeThrough = d && !d->Section() && !d->FCustomColor;
  switch (m.WParamHi()) {
    case AC_GETBG: {
      if (!seeThrough || !m.LParam) return false;
      // Only a query its sender holds is read: a number another program sends is no record
      // of ours.
      if (!IsCommandRecord(reinterpret_cast<const void*>(m.LParam))) {
        m.Result = 0;
        return true;
      }
      if (auto& q = *reinterpret_cast<TacBackgroundQuery*>(m.LParam); !q.PleaseDraw) {
        // The picture the box holds already shows what lies behind inside its frame: the
        // children painted with the box take it from there, and the parent is asked for
        // its picture once a paint, by the box's own preparing. A box of ours asked before
        // it painted (its children's frames are painted while the form shows, before any
        // window's own paint) makes the picture now and keeps it for its paint, rather than
        // have every child's question passed on to its parent. One made over a parent's
        // picture that is not ready yet is not handed out.
        if ((d->FCacheInvalid || d->CacheEmpty()) && Control() && !d->ParentUpdating() && !PrepareGroupCache())
          d->InvalidateCache();
        if (!d->FCacheInvalid && !d->CacheEmpty()) {
          q.Kind = bkBitmap;
          q.Bitmap = d->CacheView();
          q.OffsetX = q.OffsetY = 0;
          return true;
        }
        q.Bitmap = nullptr;
        d->FillQueryFromBehind(q, Wnd());
        return true;
      }
      return false;
    }
    case AC_GETCONTROLCOLOR:
      if (!seeThrough) return false;
      m.Result = LRESULT(d->ColorBehind(Wnd()));
      return true;
    case AC_GETCAPTIONHEIGHT:
      m.Result = CaptionRect().Height();
      return true;
    case AC_PREPARECACHE:
      PrepareGroupCache();
      return true;
    default:
      return false;
  }
}

bool TacGroupBoxWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  // A box of other code (a dialog's) is see-through: its dialog paints what lies behind and
  // inside it, and a print of the box starts from that.
  if (m.Msg == WM_PRINT && m.WParam && !Control() && !Released()) PrintBehind(reinterpret_cast<HDC>(m.WParam));
  // Without a section of its own in the skin the box is still painted by the hook: its
  // parent's skin shows around and inside its frame.
  TsSkinManager* manager = d ? d->GetSkinManager() : nullptr;
  if (Released() || !manager || !manager->IsSkinLoaded()) return false;
  if (ChangesCaptionLook(m.Msg)) d->InvalidateCache();
  RepaintGroundWhenMoved(Wnd(), m);
  switch (m.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
      HandleCommon(m);
      d->InvalidateCache();
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
      return true;
    case WM_PAINT:
      // In a native dialog too: the box's own paint would lay the system's frame over the
      // skin's; the inside is left to the dialog there.
      PaintGroupBox(reinterpret_cast<HDC>(m.WParam));
      m.Result = 0;
      return true;
    case WM_NCPAINT:
      // A native dialog's box: the skin's frame and caption, painted before the dialog's
      // own painting of the inside, whose update region this validates.
      if (!InNativeDialog()) break;
      PaintGroupBox(nullptr);
      m.Result = 1;
      return true;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      d->InvalidateCache();
      d->ReleasePainting();
      PaintGroupBox(reinterpret_cast<HDC>(m.WParam));
      return true;
    case WM_ERASEBKGND:
      if (InNativeDialog()) break;
      // A picture out of date waits for the paint, which makes it once: the parent is asked
      // for its background once a paint.
      if (m.WParam && d->FCache && !d->FCacheInvalid && !d->CacheEmpty())
        CopyToDCExceptChildren(Wnd(), *d->FCache, reinterpret_cast<HDC>(m.WParam), 0, 0);
      m.Result = 1;
      return true;
    case WM_PARENTNOTIFY:
      HandleCommon(m);
      if (LOWORD(m.WParam) == WM_CREATE && Control()) AddControlToAdapter(Control());
      return true;
    default:
      break;
  }
  return false;
}

// ---------------------------------------------------------------- see-through child dialogs

void TacTransPanelWnd::PaintTransPanel(HDC given) {
  TsCommonData* d = SkinData();
  const TWndBounds b = GetWndBounds(Wnd());
  HDC dc = given ? given : GetWindowDC(Wnd());
  d->InvalidateCache();
  PaintWindowCache(*d, Wnd(), false);
  if (d->FCache)
    PaintCacheExceptChildWindows(Wnd(), d, {0, 0}, 0, 0, false, dc, gui::TRect{0, 0, b.WndSize.x, b.WndSize.y});
  if (!given) ReleaseDC(Wnd(), dc);
}

bool TacTransPanelWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (Released() || !HookPaints(d)) return false;
  switch (m.Msg) {
    case WM_PAINT: {
      // The paint covers the whole window: the erase it starts with paints nothing.
      TBeginPaint paint(Wnd());
      PaintTransPanel(nullptr);
      m.Result = 0;
      return true;
    }
    case WM_ERASEBKGND:
      if (!TBeginPaint::Running(Wnd())) PaintTransPanel(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return true;
    case WM_NCPAINT:
      m.Result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace skin
