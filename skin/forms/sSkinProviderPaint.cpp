// The provider's painting entry points (the frame, the client background, printing, the
// caption and icon changes) and the form's window region cut to the skin's corners.
#include <algorithm>

#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/hooks/acSBUtils.h"
#include "skin/forms/sSkinProviderInternal.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acScrollWnd.h"

namespace skin {

using gui::TFormBorderStyle;
using gui::TMessage;

namespace {

// The window has this region already.
bool HasRegion(HWND wnd, HRGN region) {
  if (!region) return false;
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const bool same = GetWindowRgn(wnd, current) != ERROR && EqualRgn(current, region);
  DeleteObject(current);
  return same;
}

// The window DC, saved and restored around a paint.
class TWindowDC {
 public:
  explicit TWindowDC(HWND wnd) : wnd_(wnd), dc_(GetWindowDC(wnd)), saved_(dc_ ? SaveDC(dc_) : 0) {}
  ~TWindowDC() {
    if (!dc_) return;
    RestoreDC(dc_, saved_);
    ReleaseDC(wnd_, dc_);
  }
  HDC Handle() const { return dc_; }

 private:
  HWND wnd_;
  HDC dc_;
  int saved_;
};

}  // namespace

// ---------------------------------------------------------------- the frame

void TsSkinProvider::WMNCPaint(TMessage& m) {
  if (!SystemMenu) InitSkin();
  const bool skinnedFrame = DrawNonClient();
  // A menu line whose menu has no handle yet cannot be painted: the frame waits for it.
  const bool menuPending = HasVisibleMainMenu() && !form_->Menu()->HandleAllocated();
  if (skinnedFrame &&
      ((skinData_->FStateFlags & sfUpdating) || menuPending || (formState_ & (psAnimating | psFirstShowing))))
    return;
  if (forDialog_) {
    forDialog_ = false;
    CompleteSetup();
  }
  if (skinData_->IsUpdating(false)) {
    if (!skinnedFrame) PassOn(m);
    return;
  }
  if (!skinnedFrame || (IsMDIChild(form_) && AnimationInProgress)) {
    PassOn(m);
    return;
  }
  HWND wnd = FormHandle();
  if (PaintSuppressed || !wnd || !form_->Showing() || skinData_->FLoading ||
      (form_->ControlState & gui::csDestroyingHandle) || !SystemMenu)
    return;
  if (IsIconic(wnd)) {
    skinData_->InvalidateCache();
  } else {
    // A paint that comes while the window still has another size than the form waits for
    // the next one, which is asked for here: the system sends none when it has done.
    RECT r{};
    GetWindowRect(wnd, &r);
    if (r.right - r.left != form_->Width() || r.bottom - r.top != form_->Height()) {
      if (!FramePaintOwed) RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
      FramePaintOwed = true;
      return;
    }
    FramePaintOwed = false;
  }
  if (!Adapter) CreateAdapter();
  if (skinData_->CacheEmpty())
    if (TsSkinManager* own = skinData_->GetSkinManager()) UpdateExtBorders(own->ExtendedBorders());
  PaintFrame();
  m.Result = 0;
}

void TsSkinProvider::PaintFrame() {
  HWND wnd = FormHandle();
  // A child made over a maximized one keeps its frame unpainted until it paints first.
  if (!wnd || NewChildOverMaximized || !DrawNonClient() || RedrawLock >= 1 || HiddenBehindMaximized()) return;
  HookMenuLine();
  if (skinData_->FCache && skinData_->FCache->Width() == 0) skinData_->InvalidateCache();
  // The menu line lies in the border window's part of the form: a new line painted into the
  // image has to reach that window too, or it goes on showing the old one.
  const bool newMenuLine = MenuChanged && skinData_->FCacheInvalid && BorderWindowShown();
  if (skinData_->FCacheInvalid && !PrepareCache()) return;
  if (newMenuLine) UpdateBorderWindow(true);
  const LONG style = GetWindowLongW(wnd, GWL_STYLE);
  const bool iconic = IsIconic(wnd) != FALSE;
  if (!RegionUpdating && RegionChanged) {
    if (HasBorder() || (style & WS_THICKFRAME) || iconic) {
      if (iconic && (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_APPWINDOW)) return;
      if (!BorderForm) PrepareRegionRects();
      RegionChanged = false;
      if ((form_->FormState() & gui::fsShowing) && form_->Position != gui::TPosition::poDesigned && !IsZoomed(wnd)) {
        UpdateRegion(true, true);
      } else {
        UpdateRegion(!AnimationInProgress, false);
        if (!skinData_->FCacheInvalid) {
          RegionUpdating = false;
          return;
        }
      }
    } else {
      SetWindowRgn(wnd, nullptr, FALSE);
    }
  }
  skinData_->ReleasePainting();
  {
    TWindowDC dc(wnd);
    if (dc.Handle()) {
      if (!HasBorder() && (style & WS_THICKFRAME) && !iconic)
        PaintFrameStrips(dc.Handle(), FrameWidth(true) + 3);
      else
        PaintNonClient(dc.Handle());
    }
  }
  RegionUpdating = false;
}

void TsSkinProvider::PaintFrameStrips(HDC dc, int32_t w) {
  gui::TBitmap* cache = skinData_->FCache.get();
  if (!cache || cache->Empty()) return;
  HDC src = cache->Canvas().Handle();
  const int32_t fw = form_->Width(), fh = form_->Height(), cw = cache->Width(), ch = cache->Height();
  BitBlt(dc, 0, 0, fw, w, src, 0, 0, SRCCOPY);
  BitBlt(dc, 0, w, w, ch, src, 0, w, SRCCOPY);
  BitBlt(dc, w, fh - w, fw - w, w, src, w, fh - w, SRCCOPY);
  BitBlt(dc, cw - w, w, w, ch, src, cw - w, w, SRCCOPY);
}

namespace {

// The scroll hook of a skinned form: it keeps the room of the form's own bars, paints them
// and runs their mouse, and leaves everything else (skin commands, painting, printing, the
// mouse over the title) to the provider, which wraps the form before it.
class TacFormScrollWnd : public TacScrollWnd {
 public:
  explicit TacFormScrollWnd(TsSkinProvider& provider) : provider_(provider) {}

 protected:
  bool HandleFirst(gui::TMessage& m) override {
    if (TakesOwn(m.Msg)) return false;
    CallOldWndProc(m);
    return true;
  }
  // A form shown for the first time hears of its size once more: its picture made again
  // then, the whole form would be painted twice in its show.
  bool SizeLeftToStateOwner(const gui::TMessage& m) override { return provider_.PictureFitsShownSize(m); }
  // The skin's frame image may be narrower than the window's frame: the rest of the frame
  // shows the form's ground, which would stand between the bars and the frame as a strip of
  // client colour. In its own frame the bars lie against the frame the skin paints.
  TBarBorders BarBorders() const override {
    TBarBorders b = TacScrollWnd::BarBorders();
    TsCommonData* d = provider_.SkinData();
    const TacSkinData* sd = d && !provider_.BorderForm ? d->GetScaledSkin() : nullptr;
    const TsGeneralData* section = sd ? d->Section() : nullptr;
    if (!section || section->BorderIndex < 0 || size_t(section->BorderIndex) >= sd->Masks.size()) return b;
    const TsMaskData& frame = sd->Masks[size_t(section->BorderIndex)];
    b.Left = std::min<int32_t>(b.Left, std::max<int32_t>(0, frame.BorderLeft));
    b.Right = std::min<int32_t>(b.Right, std::max<int32_t>(0, frame.BorderRight));
    b.Bottom = std::min<int32_t>(b.Bottom, std::max<int32_t>(0, frame.BorderBottom));
    return b;
  }

 private:
  TsSkinProvider& provider_;
  static bool TakesOwn(UINT msg) {
    switch (msg) {
      case WM_DESTROY: case WM_NCDESTROY: case WM_NCCALCSIZE: case WM_NCPAINT: case WM_NCHITTEST:
      case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
      case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_NCMOUSEMOVE: case WM_MOUSEMOVE: case WM_LBUTTONUP:
      case WM_TIMER: case WM_STYLECHANGED: case WM_SYSCOMMAND: case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL:
      case WM_VSCROLL: case WM_HSCROLL: case WM_SIZE: case WM_WINDOWPOSCHANGED: case gui::CM_MOUSEWHEEL:
      case gui::CM_BIDIMODECHANGED:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void TsSkinProvider::UpdateScrollHook() {
  if (IsDestroying() || !form_ || !form_->HandleAllocated() || (formState_ & psHookingScroll)) return;
  SetFormState(formState_ | psHookingScroll);
  const TScrollBarFunctions& fn = ScrollBarFunctions();
  HWND wnd = form_->Handle();
  if (skinData_->IsSkinned(false)) {
    // The skin draws the bars: the system's flat bars would paint over them.
    if (fn.UninitializeFlatSB) fn.UninitializeFlatSB(wnd);
    if (ScrollHook && ScrollHook->Released()) ScrollHook.reset();
    if (!ScrollHook) {
      ScrollHook = std::make_unique<TacFormScrollWnd>(*this);
      ScrollHook->InstallControl(form_, skinData_.get(), true);
      ScrollHook->AfterCreation();
    }
  } else {
    ScrollHook.reset();
    if (fn.InitializeFlatSB) fn.InitializeFlatSB(wnd);
  }
  SetFormState(formState_ & ~psHookingScroll);
}

bool TsSkinProvider::HasVisibleSkinnedScrollBars() const {
  return ScrollHook && !ScrollHook->Released() && (ScrollHook->HorzBar().FVisible || ScrollHook->VertBar().FVisible);
}

void TsSkinProvider::RedrawNonClient() {
  HWND wnd = FormHandle();
  if (InAnimation || !wnd || !form_->Visible() || !DrawNonClient() || (form_->ControlState & gui::csDestroyingHandle) ||
      !skinData_->IsSkinned(false))
    return;
  // A maximized child's title lives in the main form's menu line.
  if (IsMDIChild(form_) && IsZoomed(wnd)) {
    if (TsSkinProvider* p = MDISkinProvider; p && p->FormHandle()) {
      p->skinData_->InvalidateCache();
      TWindowDC dc(p->FormHandle());
      if (dc.Handle()) p->PaintNonClient(dc.Handle());
    }
    return;
  }
  skinData_->InvalidateCache();
  if (BorderForm) {
    if (form_->Menu()) CallWndProc(WM_NCPAINT, 0, 0);
    UpdateBorderWindow(true, 255);
    return;
  }
  if (skinData_->CacheEmpty())
    if (TsSkinManager* own = skinData_->GetSkinManager()) UpdateExtBorders(own->ExtendedBorders());
  TWindowDC dc(wnd);
  if (dc.Handle()) PaintNonClient(dc.Handle());
}

// ---------------------------------------------------------------- the client area

void TsSkinProvider::WMPaint(TMessage& m) {
  if (!DrawClientArea || (formState_ & psRestoring)) {
    PassOn(m);
    return;
  }
  if (form_->ControlState & gui::csPaintCopy) return;
  if (BorderForm && !BorderWindowShown() && !InAnimation) UpdateBorderWindow(false, 255);
  if (form_->Showing()) {
    PaintClient(m);
    NewChildOverMaximized = false;
    // An MDI form's background leaves its windowless controls out (its client lies over the
    // rest): they are painted here, on what the background put under them.
    if (form_->FormStyle == gui::TFormStyle::fsMDIForm) PaintGraphicControlsOn(reinterpret_cast<HDC>(m.WParam));
    m.Result = 0;
  } else {
    PassOn(m);
  }
  if (!DrawNonClient() && form_->Menu()) CallWndProc(WM_NCPAINT, 0, 0);
}

void TsSkinProvider::PaintClient(TMessage& m) {
  HWND wnd = FormHandle();
  PAINTSTRUCT ps{};
  HDC given = reinterpret_cast<HDC>(m.WParam);
  const bool animation = AnimationInProgress;
  if (PaintSuppressed || (animation && !given) || (form_->ComponentState() & rtl::csDestroying)) {
    BeginPaint(wnd, &ps);
    EndPaint(wnd, &ps);
    return;
  }
  HDC dc = given;
  gui::TRect area;
  if (!animation) {
    HDC painted = BeginPaint(wnd, &ps);
    if (!dc) dc = painted;
    area = {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
  }
  if (given || area.IsEmpty()) {
    RECT cr{};
    GetClientRect(wnd, &cr);
    if (given) area = {0, 0, cr.right, cr.bottom};
  }
  const bool parentUpdating = form_->Parent() && skinData_->ParentUpdating();
  skinData_->SetPaintingHeld(parentUpdating);
  if (dc && !parentUpdating && !area.IsEmpty() && !HiddenBehindMaximized()) PaintClientBackground(dc, area, true);
  if (!animation) EndPaint(wnd, &ps);
}

void TsSkinProvider::WMEraseBkgnd(TMessage& m) {
  HWND wnd = FormHandle();
  if (!wnd || !IsWindowVisible(wnd) || !DrawClientArea) {
    PassOn(m);
    return;
  }
  if ((skinData_->FStateFlags & sfUpdating) || skinData_->FUpdating) return;
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if ((form_->ControlState & gui::csPaintCopy) || m.WParam == WPARAM(m.LParam)) {
    if (dc && !skinData_->FCacheInvalid && !skinData_->CacheEmpty())
      BitBlt(dc, 0, 0, form_->Width(), form_->Height(), skinData_->FCache->Canvas().Handle(), ClientOffsetX(),
             ClientOffsetY(), SRCCOPY);
    m.Result = 1;
    return;
  }
  // Under a maximized child only the main form's own controls show.
  if (form_->FormStyle == gui::TFormStyle::fsMDIForm && ActiveMDIChild() && IsZoomed(ActiveMDIChild())) {
    PaintFormBackground(dc);
    NewChildOverMaximized = false;
    m.Result = 1;
    return;
  }
  if (dc && !skinData_->FCacheInvalid && !skinData_->CacheEmpty()) {
    RECT cr{};
    GetClientRect(wnd, &cr);
    PaintCacheExceptChildren(form_, skinData_.get(), {ClientOffsetX(), ClientOffsetY()}, 0, 0, false, dc,
                             gui::Rect(0, 0, cr.right, cr.bottom));
    EndUpdateChildControls(form_);
  }
  m.Result = 1;
}

void TsSkinProvider::PaintGraphicControlsOn(HDC dc) {
  HWND wnd = FormHandle();
  if (!wnd) return;
  HDC own = dc ? nullptr : GetDC(wnd);
  PaintGraphicControls(dc ? dc : own, form_, true, {0, 0}, true);
  if (own) ReleaseDC(wnd, own);
}

void TsSkinProvider::PaintFormBackground(HDC dc) {
  HWND wnd = FormHandle();
  if (!wnd) return;
  if (dc && Composition) {
    RECT clip{};
    if (GetClipBox(dc, &clip) == NULLREGION || IsRectEmpty(&clip)) dc = nullptr;
  }
  HDC own = nullptr;
  if (!dc || (skinData_->FPaintDC && skinData_->FPaintDC != dc)) dc = own = GetDC(wnd);
  skinData_->ReleasePainting();
  if (!PaintSuppressed && !(form_->ComponentState() & rtl::csDestroying) &&
      !(HiddenBehindMaximized() && !NewChildOverMaximized)) {
    const int saved = SaveDC(dc);
    PaintClientBackground(dc, gui::Rect(0, 0, form_->Width(), form_->Height()), false);
    if (GripVisible()) {
      // The grip is placed in the image's coordinates.
      OffsetWindowOrgEx(dc, ClientOffsetX(), ClientOffsetY(), nullptr);
      PaintGrip(dc);
    }
    RestoreDC(dc, saved);
    if (form_->FormStyle == gui::TFormStyle::fsMDIForm) PaintGraphicControlsOn(dc);
    TsSkinManager* manager = skinData_->GetSkinManager();
    if (!manager || !manager->Effects.AllowOuterEffects()) EndUpdateChildControls(form_);
  }
  if (own) ReleaseDC(wnd, own);
}

void TsSkinProvider::WMPrint(TMessage& m) {
  HWND wnd = FormHandle();
  if (!wnd || skinData_->FLoading || (form_->FormState() & gui::fsCreating) ||
      (form_->ComponentState() & rtl::csDestroying))
    return;
  SetDwmTransitions(wnd, true);
  if (HiddenBehindMaximized()) return;
  if (!MenuHooked && RefreshMenuBar()) MenuHooked = true;
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (m.LParam & PRF_ERASEBKGND) {
    CallWndProc(WM_ERASEBKGND, m.WParam, LPARAM(m.WParam));
    return;
  }
  if (!dc) return;
  skinData_->FPaintDC = dc;
  skinData_->ReleasePainting();
  if (skinData_->CacheEmpty()) skinData_->InvalidateCache();
  const LONG style = GetWindowLongW(wnd, GWL_STYLE);
  if (DrawNonClient()) {
    if (!HasBorder() && (style & WS_THICKFRAME)) {
      if (skinData_->FCacheInvalid) PrepareCache();
      // As wide as the screen shows them: narrower, the print leaves the rest of the frame
      // and the margin unpainted.
      PaintFrameStrips(dc, FrameWidth(true) + 3);
    } else {
      PaintNonClient(dc);
    }
  }
  const int saved = SaveDC(dc);
  RECT cr{};
  GetClientRect(wnd, &cr);
  // In the window's coordinates: the window lies in its image at the border offset.
  const POINT at = BorderOffset();
  OffsetViewportOrgEx(dc, ClientOffsetX() - at.x, ClientOffsetY() - at.y, nullptr);
  IntersectClipRect(dc, 0, 0, cr.right, cr.bottom);
  PaintClientBackground(dc, gui::Rect(0, 0, cr.right, cr.bottom), false, true);
  // The MDI client paints its part (the MDI area) where it lies in the client area.
  if (form_->FormStyle == gui::TFormStyle::fsMDIForm && form_->ClientHandle && IsWindow(form_->ClientHandle)) {
    RECT at{};
    GetWindowRect(form_->ClientHandle, &at);
    MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&at), 2);
    const int inner = SaveDC(dc);
    OffsetViewportOrgEx(dc, at.left, at.top, nullptr);
    SendMessageDirect(form_->ClientHandle, WM_PRINT, m.WParam, PRF_CLIENT | PRF_NONCLIENT);
    RestoreDC(dc, inner);
  }
  skinData_->FPaintDC = nullptr;
  // The form's own painting lands where it paints on screen: in the client area.
  if (form_->OnPaint) {
    gui::TCanvas& canvas = form_->Canvas();
    canvas.SetHandle(dc);
    try {
      form_->OnPaint(form_);
    } catch (...) {
      canvas.SetHandle(nullptr);
      RestoreDC(dc, saved);
      throw;
    }
    canvas.SetHandle(nullptr);
  }
  RestoreDC(dc, saved);
}

// ---------------------------------------------------------------- caption, icon, redraw

void TsSkinProvider::WMSetRedraw(TMessage& m) {
  if (m.WParam == 1)
    RedrawLock = std::max(0, RedrawLock - 1);
  else
    ++RedrawLock;
  PassOn(m);
}

void TsSkinProvider::WMSetText(TMessage& m) {
  HWND wnd = FormHandle();
  if (!wnd || !IsWindowVisible(wnd) || (form_->FormState() & gui::fsCreating) || !DrawNonClient()) {
    PassOn(m);
    return;
  }
  // The title stays covered while the system changes the text, so its own caption never
  // shows.
  if (IsMDIChild(form_) && IsZoomed(wnd) && MDISkinProvider) {
    // A maximized child's text is part of the main form's title, which the system changes
    // without telling the main form: its image is painted again with the text it has now.
    TsSkinProvider* p = MDISkinProvider;
    p->skinData_->InvalidateCache();
    PassCovered(m);
    if (MDISkinProvider == p) p->RefreshNC();
  } else if (Composition) {
    if (!BorderForm) ShowCaptForm(true);
    PassOn(m);
    RedrawNonClient();
    if (!BorderForm) ShowCaptForm(false);
  } else {
    skinData_->InvalidateCache();
    PassCovered(m);
    CallWndProc(WM_NCPAINT, 0, 0);
  }
  if (BorderForm) UpdateBorderWindow(true, 255);
}

void TsSkinProvider::WMSetIcon(TMessage& m) {
  if (skinData_->FLoading || m.LParam == 0 || AnimationInProgress || !form_->Showing()) {
    PassOn(m);
    return;
  }
  if (Composition) {
    PassOn(m);
  } else {
    form_->Perform(WM_SETREDRAW, 0, 0);
    PassOn(m);
    form_->Perform(WM_SETREDRAW, 1, 0);
  }
  RedrawNonClient();
}

// ---------------------------------------------------------------- the region

bool SetWindowRegion(HWND wnd, HRGN region, bool redraw) {
  if (SetWindowRgn(wnd, region, redraw ? TRUE : FALSE)) return true;
  // The window did not take the region, so it is still ours.
  if (region) DeleteObject(region);
  return false;
}

void TsSkinProvider::PrepareRegionRects() {
  TacSkinData* sd = skinData_->GetScaledSkin();
  TsSkinManager* own = skinData_->GetSkinManager();
  const TsGeneralData* section = skinData_->Section();
  if (!sd || !section) return;
  RegionRects.clear();
  // A border window's image has the shadow in the frame's transparent corners: nothing is cut.
  if (BorderForm) return;
  const int32_t width = CacheWidth();
  auto add = [&](const TRects& rects) {
    for (const TacRect& r : rects) RegionRects.push_back(ToGui(r));
  };
  if (section->BorderIndex >= 0 && size_t(section->BorderIndex) < sd->Masks.size()) {
    const TsMaskData& border = sd->Masks[size_t(section->BorderIndex)];
    add(SkinCornerRects(border, own, width, true, form_->Height() - border.BorderBottom));
  }
  if (TitleSkinIndex >= 0 && size_t(TitleSkinIndex) < sd->Sections.size()) {
    const int32_t mask = GetMaskIndex(*sd, TitleSkinIndex, "BORDERSMASK");
    if (mask >= 0 && size_t(mask) < sd->Masks.size()) add(SkinCornerRects(sd->Masks[size_t(mask)], own, width, true, -1));
  }
}

HRGN TsSkinProvider::CreateRegion(int32_t x, int32_t y) {
  HRGN region = CreateRectRgn(x, y, x + CacheWidth(), y + form_->Height());
  for (const gui::TRect& r : RegionRects) {
    HRGN cut = CreateRectRgn(r.Left + x, r.Top + y, r.Right + x, r.Bottom + y);
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  return region;
}

bool TsSkinProvider::UpdateRegion(bool redraw, bool setOnly) {
  HWND wnd = FormHandle();
  if (!DrawNonClient() || !wnd || RegionLocked) return false;
  const LONG style = GetWindowLongW(wnd, GWL_STYLE);
  if (!HasBorder() && !IsIconic(wnd) && !(style & WS_THICKFRAME)) return false;
  // Before its first complete paint, a window that draws its own frame keeps its region.
  if (!CacheReady && SendMessageDirect(wnd, kOwnFrameQuery, kOwnFrameAnswer, 0) == kOwnFrameAnswer) return false;
  // A form docked in a parent is shaped by its dock site, not by the skin.
  if (form_->Parent() && form_->DragKind == gui::TDragKind::dkDock) {
    SetWindowRgn(wnd, nullptr, FALSE);
    return true;
  }
  RegionUpdating = true;
  const bool zoomed = IsZoomed(wnd) != FALSE;
  // The window's own size: while the system sizes it (a maximize, a restore) the form's
  // bounds still hold the old one, and a region cut to them hides all the window gained.
  RECT wr{};
  GetWindowRect(wnd, &wr);
  const int32_t width = wr.right - wr.left, height = wr.bottom - wr.top;
  HRGN region = nullptr;
  if (GetBoolProp(4) && !BorderForm) {
    gui::TRect r = ClientAreaRect();
    if (zoomed) r.Top -= GetSysCaptionHeight();
    region = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
  } else if (BorderForm) {
    const int32_t a = GetBorderWidth(false);
    // A maximized UWP form has no caption of the system's above its client area.
    const int32_t b = a + (GetBoolProp(4) && zoomed ? 0 : GetSysCaptionHeight());
    region = CreateRectRgn(a, b, width - a, height - a);
  } else if (!zoomed || IsMDIChild(form_) || form_->Constraints.MaxWidth() > 0 || form_->Constraints.MaxHeight() > 0) {
    // A maximized form held smaller than the work area shows its whole frame.
    region = CreateRegion(0, 0);
  } else {
    // Maximized: the frame lies outside the screen, only the window's inside is shown.
    const int32_t h = GetBorderWidth(false), v = GetOwnBorderWidth(false);
    region = CreateRectRgn(h, v, width - h, height - v);
  }
  RegionChanged = false;
  // A region the window has already is not set again: setting one makes the system compute
  // the frame anew and repaint the whole window with all its controls, and the form's
  // region is asked for again with each frame paint.
  const bool same = HasRegion(wnd, region);
  if (same) DeleteObject(region);
  if (setOnly) {
    if (!same) SetWindowRegion(wnd, region, redraw);
  } else {
    if (!same) SetWindowRegion(wnd, region, true);
    if (redraw) {
      RedrawWindow(wnd, nullptr, nullptr, RDW_NOCHILDREN | RDW_INVALIDATE);
      CallWndProc(WM_NCPAINT, 0, 0);
    }
  }
  RegionUpdating = false;
  return true;
}

}  // namespace skin
