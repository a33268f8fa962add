// The provider's sizing and system commands: the maximized bounds, the window position's
// changes, sizes and moves of the form, and the system commands played with or without
// the skin's animations.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acPopupController.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/hooks/acScrollWnd.h"
#include "skin/graphics/acGdiBitmap.h"

// Exported by user32 without a declaration in the SDK's headers.
extern "C" __declspec(dllimport) DWORD WINAPI DrawMenuBarTemp(HWND wnd, HDC dc, LPRECT r, HMENU menu, HFONT font);

namespace skin {

using gui::TMessage;

// ---------------------------------------------------------------- sizing and commands

void TsSkinProvider::WMNCCalcSize(TMessage& m) {
  // The first rectangle is the window's on the way in and the client's on the way out, in
  // both forms of the message.
  RECT* rc = m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0] : reinterpret_cast<RECT*>(m.LParam);
  const RECT window = rc ? *rc : RECT{};
  PassOn(m);
  const int32_t grow = WantedTitleGrowth();
  titleGrowth_ = 0;
  if (grow <= 0 || !rc) return;
  // The client area starts below the grown caption (and the menu line under it).
  const RECT unchanged = *rc;
  titleGrowth_ = LowerClientByGrowth(*rc, grow);
  if (GetMenu(FormHandle()) && !(GetWindowLongW(FormHandle(), GWL_STYLE) & WS_CHILD))
    PlaceMenuLineBelowTitle(window, unchanged, titleGrowth_);
}

void TsSkinProvider::PlaceMenuLineBelowTitle(const RECT& window, const RECT& client, int32_t growth) {
  HWND wnd = FormHandle();
  HMENU menu = GetMenu(wnd);
  MENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  if (growth <= 0 || !menu || GetMenuItemCount(menu) <= 0 || !GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar)) return;
  // The system has just laid the line out right under its own caption, ending where the
  // client area starts: the same line, as wide, lower by what the caption grew. It lays a
  // line out again only after a change of its items (a state set to what it is counts as
  // one) and when drawing it then, at the place it is drawn at: its items, the hits on them
  // and the menus they open follow.
  MENUITEMINFOW state{};
  state.cbSize = sizeof state;
  state.fMask = MIIM_STATE;
  if (!GetMenuItemInfoW(menu, 0, TRUE, &state) || !SetMenuItemInfoW(menu, 0, TRUE, &state)) return;
  const int32_t frameLeft = int32_t(client.left - window.left);
  const int32_t top = int32_t(client.top - window.top) - int32_t(bar.rcBar.bottom - bar.rcBar.top) + growth;
  const int32_t width = std::max<int32_t>(1, int32_t(window.right - window.left) - 2 * frameLeft);
  RECT line{frameLeft, top, frameLeft + width, top + MenuRowHeight(wnd)};
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, frameLeft + width, line.bottom + 1);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  placingMenuLine_ = true;
  DrawMenuBarTemp(wnd, dc, &line, menu, nullptr);
  placingMenuLine_ = false;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  MenuLineCount = -1;
}

void TsSkinProvider::FitTitleBand() {
  HWND wnd = FormHandle();
  if (!wnd) return;
  // The client area's size before the menu line takes its new rows.
  const int oldWidth = form_->ClientWidth(), oldHeight = form_->ClientHeight();
  const int32_t grow = WantedTitleGrowth();
  const int32_t rowsGrowth = FitMenuRows();
  if (grow == titleGrowth_ && rowsGrowth == 0) return;
  // The window grows by what its caption and menu line grow: the client area keeps the
  // size the form was given, at any scale.
  skinData_->InvalidateCache();
  RegionChanged = true;
  ResizeForTitleGrowth(wnd, grow - titleGrowth_ + rowsGrowth);
  // A window the screen holds could not grow: its client area gave the rows instead.
  form_->FollowClientSize(oldWidth, oldHeight);
}

void ResizeForTitleGrowth(HWND wnd, int32_t change) {
  RECT wr{};
  if (!wnd || !GetWindowRect(wnd, &wr)) return;
  UINT flags = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  if (IsZoomed(wnd) || IsIconic(wnd)) flags |= SWP_NOSIZE;
  SetWindowPos(wnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top + change, flags);
}

int32_t LowerClientByGrowth(RECT& client, int32_t growth) {
  // It never turns upside down in a very low window.
  const int32_t moved = std::clamp<int32_t>(growth, 0, std::max<int32_t>(0, client.bottom - client.top));
  client.top += moved;
  return moved;
}

int32_t TsSkinProvider::FitMenuRows() {
  HWND wnd = FormHandle();
  gui::TMainMenu* menu = form_ ? form_->Menu() : nullptr;
  // A child's or an AutoMerge menu shows its items in another form's line.
  if (!wnd || !menu || menu->AutoMerge || form_->FormStyle == gui::TFormStyle::fsMDIChild) return 0;
  const bool shown = menu->HandleAllocated() && GetMenu(wnd) == menu->Handle();
  const int32_t rows = shown ? std::max(1, GetMenuLineCount()) : 0;
  const int32_t was = MenuRowHeight(wnd);
  menu->SetBarRowHeight(DrawNonClient() ? WantedMenuRowHeight() : 0);
  MenuLineCount = -1;
  return rows * (MenuRowHeight(wnd) - was);
}

bool TsSkinProvider::MaximizedPlace(TacPlace& place) {
  if (!DrawNonClient() || form_->BorderStyle == gui::TFormBorderStyle::bsNone ||
      form_->FormStyle == gui::TFormStyle::fsMDIChild || form_->Parent())
    return false;
  const gui::TRect w = GetFormWorkArea(form_);
  const int32_t f = GetBorderWidth(false);
  int32_t t = 0;
  HWND wnd = FormHandle();
  // The title the border window adds only while it may stay around the maximized form: a
  // border window made as the form was shown goes once the form is maximized.
  if (BorderForm && ExtBordersAllowed(true) && (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
    // Asked about a form maximized already (one taking its border window as it shows
    // again), the title stays the tall one: the border window's first picture is made
    // with it before any move of the form would set it again.
    const bool maximized = (formState_ & psMaximizing) || IsZoomed(wnd);
    TallTitleMaximized = maximized && SkinTitleHeight(true) > GetSysCaptionHeight() + 4;
    t = ExtraMaxTitleHeight(true);
  }
  place = MaximizedBounds({w.Left, w.Top, w.Right, w.Bottom}, f, t);
  return true;
}

void TsSkinProvider::WMGetMinMaxInfo(TMessage& m) {
  if (TacPlace b; MaximizedPlace(b)) {
    auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
    info->ptMaxPosition = {b.Left, b.Top};
    info->ptMaxSize = {b.Width, b.Height};
    m.Result = 0;
  }
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::FollowMaximizedBorders(bool hadBorderWindow) {
  HWND wnd = FormHandle();
  if (!wnd || !IsZoomed(wnd) || hadBorderWindow == (BorderForm != nullptr)) return;
  // A maximized form that took or dropped its border window lies where it would have been
  // maximized with it or without it: the title the border window adds is above the screen.
  TacPlace b;
  if (!MaximizedPlace(b)) return;
  // No larger than the system lets a window grow, as when it maximizes it itself.
  b.Width = std::min(b.Width, int32_t(GetSystemMetrics(SM_CXMAXTRACK)));
  b.Height = std::min(b.Height, int32_t(GetSystemMetrics(SM_CYMAXTRACK)));
  skinData_->InvalidateCache();
  RegionChanged = true;
  SetWindowPos(wnd, nullptr, b.Left, b.Top, b.Width, b.Height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  // The border window fits the form at its new place.
  if (BorderForm) {
    skinData_->InvalidateCache();
    BorderForm->UpdateBorderWindow(true);
  }
}

void TsSkinProvider::WMWindowPosChanging(TMessage& m) {
  auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam);
  HWND wnd = FormHandle();
  if (wp && !(wp->flags & SWP_NOMOVE)) MoveApplying = true;
  if (RegionUpdating || (form_->ComponentState() & rtl::csLoading) || form_->FormStyle == gui::TFormStyle::fsMDIChild)
    SetFormState(formState_ & ~psAnimating);
  // The border window is cut first where the form shrinks; the move itself goes on as
  // usual (snapping, a stretched form given back its size when dragged away).
  if (wp) BorderSizing(*wp);
  if (wp && (wp->flags & SWP_HIDEWINDOW) && (HideWithBorderWindow(m) || HideInOwnFrame(m))) return;
  const bool moves = wp && wnd && !IsZoomed(wnd) && !(wp->flags & SWP_NOMOVE) && (wp->x != 0 || wp->y != 0);
  if (moves && ScreenSnap && form_->Showing()) SnapToEdges(wp->x, wp->y);
  if (moves && (formState_ & (psVertRestore | psHorzRestore))) {
    if (formState_ & psVertRestore) {
      // A form stretched to the work area's height gets back its own top and height.
      const TacPlace b = VerticalRestoreBounds({wp->x, wp->y, wp->cx, wp->cy}, LastBounds);
      wp->y = b.Top;
      wp->cy = b.Height;
      wp->flags &= ~UINT(SWP_NOSIZE);
      if (wp->cx == 0) wp->cx = form_->Width();
    }
    SetFormState(formState_ & ~(psVertRestore | psHorzRestore));
    m.Result = 0;
    return;
  }
  if (oldWndProc_) oldWndProc_(m);
}

bool TsSkinProvider::BorderSizing(const WINDOWPOS& wp) {
  HWND border = BorderForm ? BorderForm->Handle() : nullptr;
  if (!border || (wp.flags & (SWP_NOSIZE | SWP_NOMOVE)) || !(wp.flags & SWP_NOACTIVATE) || wp.cx == 0 || wp.cy == 0 ||
      (formState_ & psMinimizing))
    return false;
  // Growing needs nothing first: the border window follows once the form has its size.
  if (wp.cx >= LastClientRect.Width() && wp.cy >= LastClientRect.Height()) return true;
  if (HasVisibleSkinnedScrollBars()) return true;
  HWND wnd = FormHandle();
  if (IsIconic(wnd)) {
    skinData_->InvalidateCache();
    BorderForm->UpdateBorderWindow(true);
    return true;
  }
  // A form that shrinks while its left or top edge moves: the border window loses at once
  // what lies beyond the new size, so its old picture never shows around the smaller form.
  RECT fr{}, br{};
  GetWindowRect(wnd, &fr);
  GetWindowRect(border, &br);
  SetFormState(formState_ | psBorderSizing);
  SetWindowRegion(border,
                  BorderForm->CreateRegion(wp.cx + (br.right - br.left) - (fr.right - fr.left),
                                           wp.cy + (br.bottom - br.top) - (fr.bottom - fr.top)),
                  true);
  SetWindowPos(wnd, border, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
  SetFormState(formState_ & ~psBorderSizing);
  return true;
}

void TsSkinProvider::WMWindowPosChanged(TMessage& m) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  RetireBorderFormWhenMaximized();
  const auto* wp = reinterpret_cast<const WINDOWPOS*>(m.LParam);
  ForgetGrownPlaceWhenMoved();
  if (!mgr || !LayeredWindowsAvailable() || !DrawNonClient()) {
    if (oldWndProc_) oldWndProc_(m);
    if (!wp || !(wp->flags & SWP_NOMOVE)) MoveApplying = false;
    return;
  }
  UpdateUWPCaption(IsZoomed(wnd) != FALSE);
  TallTitleMaximized = BorderForm && IsZoomed(wnd) && SkinTitleHeight(false) > GetSysCaptionHeight() + 4;
  if (wp && (wp->flags & SWP_HIDEWINDOW) && !AnimShown && !skinData_->CacheEmpty() && !IsIconic(wnd) && BorderForm)
    BorderForm->FreeBorderWindow();
  if (oldWndProc_) oldWndProc_(m);
  // A UWP form's caption may go in a notice that comes inside the maximize (one of its
  // stacking) and the form is painted whole at once; the maximize then ends with the client
  // area it measured before, with the caption, and the window keeps the bottom rows of the
  // taller client black. Its own notice, the last one, has the form painted once more.
  constexpr UINT kSwpStateChanged = 0x8000;
  if (wp && boolProps_[4] && IsZoomed(wnd) && !(wp->flags & SWP_NOSIZE) && (wp->flags & kSwpStateChanged))
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (MoveApplying && (!wp || !(wp->flags & SWP_NOMOVE))) {
    // The form has its new place: an update of the border window that waited for it runs.
    MoveApplying = false;
    if (BorderForm) BorderForm->RunDeferredUpdate();
  }
  if (!BorderForm || !wp) return;
  if (!IsWindowVisible(wnd) || IsIconic(wnd)) {
    const bool main = gui::Application && gui::Application->MainForm() == form_;
    if (IsIconic(wnd) && !(formState_ & (psMinimizing | psRestoring)) && main && !IsDestroying()) {
      // Minimized without the system's command (by the program, say), the main form shows
      // its title strip in its own frame, as the command leaves it.
      FreeBorderFormForOwnFrame(true);
      RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return;
  }
  BorderForm->OwnerPosChanged(*wp);
  if (!(wp->flags & (SWP_FRAMECHANGED | SWP_NOREDRAW)) && !(formState_ & (psDisabled | psBlendMoving))) {
    if ((wp->flags & SWP_NOSIZE) && (wp->flags & SWP_NOMOVE))
      BorderForm->PlaceOnOwner(SWP_NOREDRAW | SWP_SHOWWINDOW);
    else
      BorderForm->UpdateBorderWindow(false);
  }
  // Raised, the form is raised on the screen too (its border window went there first).
  if (!(wp->flags & SWP_NOZORDER)) BorderForm->RaiseOnScreen();
}

void TsSkinProvider::InvalidateRightCorners(HWND wnd) {
  TacSkinData* sd = skinData_->GetScaledSkin();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (!sd || !mgr || skinData_->FSkinIndex < 0) return;
  RECT now{};
  GetClientRect(wnd, &now);
  const gui::TRect& last = LastClientRect;
  const bool shrank = now.right < last.Right || now.bottom < last.Bottom;
  auto element = [sd](int32_t i) { return i >= 0 && size_t(i) < sd->Masks.size() ? &sd->Masks[size_t(i)] : nullptr; };
  // The grip was drawn at the old corner of a client area that got smaller.
  if (shrank && GripVisible())
    if (const TsMaskData* g = element(sd->GripImage)) {
      const RECT r{now.right - g->FrameWidth, now.bottom - g->FrameHeight, now.right, now.bottom};
      InvalidateRect(wnd, &r, FALSE);
    }
  if (!shrank && !last.IsEmpty()) return;
  // So were the section's right-hand corner pictures.
  for (const char* name : {"IMGTOPRIGHT", "IMGBTMRIGHT"})
    if (const TsMaskData* e = element(mgr->GetMaskIndex(skinData_->FSkinIndex, name, sd))) {
      const RECT r{last.Right - e->FrameWidth, last.Bottom - e->FrameHeight, last.Right, last.Bottom};
      InvalidateRect(wnd, &r, FALSE);
    }
}

void TsSkinProvider::WMSize(TMessage& m) {
  HWND wnd = FormHandle();
  FreeTitleAnimations();
  if (skinData_->FUpdating || !IsWindowVisible(wnd) || (formState_ & psRestoring)) {
    RegionChanged = true;
    skinData_->InvalidateCache();
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  InvalidateRightCorners(wnd);
  MenuLineCount = -1;
  // A drag that turned into a resize shows the form opaque again.
  if (formState_ & psBlendMoving) FinishBlendMoving(this);
  // The controls realigned by the form wait with their paints until the frame and the
  // background fit the new size (they are told below).
  const bool holdChildren = !form_->Parent() && DrawClientArea && DrawNonClient() && !(formState_ & psSysRestoring);
  if (holdChildren) skinData_->HoldPainting();
  if (oldWndProc_) oldWndProc_(m);
  if (holdChildren) skinData_->ReleasePainting();
  RECT cr{};
  GetClientRect(wnd, &cr);
  if (!AnimationInProgress) {
    if (form_->Showing() && !IsIconic(wnd))
      SizeChanged(wnd, cr);
    else
      skinData_->InvalidateCache();
  }
  // A form in its border window shows only its inner part, at every size: maximized,
  // restored or back from its button, its region follows at once (no frame paint of its
  // own comes to set it, the border window carries the frame).
  if (BorderForm && DrawNonClient() && !AnimationInProgress) UpdateRegion(true, true);
  // Controls that put a paint off while the form was updating make it now.
  if (holdChildren) EndUpdateChildControls(form_);
  LastClientRect = {0, 0, cr.right, cr.bottom};
}

bool TsSkinProvider::CacheFitsWindow() {
  const gui::TBitmap* cache = skinData_->FCache.get();
  return cache && !cache->Empty() && cache->Width() == CacheWidth() && cache->Height() == CacheHeight();
}

bool TsSkinProvider::PictureFitsShownSize(const TMessage& size) {
  if (!(formState_ & psShowing) || size.WParam != SIZE_RESTORED || skinData_->FCacheInvalid) return false;
  // The client area too: scroll bars come or a menu line wraps inside an unchanged frame,
  // and the controls then take the form's background again.
  if (int(LOWORD(size.LParam)) != LastClientRect.Width() || int(HIWORD(size.LParam)) != LastClientRect.Height())
    return false;
  return CacheFitsWindow();
}

// What a new size of a shown form changes: the region, the border window and the cached
// image, the controls that show the form's background, and the form's own resize handler.
void TsSkinProvider::SizeChanged(HWND wnd, const RECT& cr) {
  const gui::TBitmap* cache = skinData_->FCache.get();
  if (!skinData_->FCacheInvalid && CacheFitsWindow()) {
    // Nothing of the image changed; a form inside another still takes its region again.
    if (form_->Parent() || form_->FormStyle == gui::TFormStyle::fsMDIChild ||
        form_->FormStyle == gui::TFormStyle::fsMDIForm) {
      PrepareRegionRects();
      UpdateRegion(true, true);
    }
    return;
  }
  const bool grown = cache && (cache->Width() > CacheWidth() || cache->Height() > CacheHeight());
  skinData_->InvalidateCache();
  if (!DrawNonClient()) {
    if (grown) InvalidateRect(wnd, nullptr, FALSE);
  } else {
    RetireBorderFormWhenMaximized();
    RegionChanged = true;
    if (BorderForm) {
      SetFormState(formState_ | psBorderSizing);
      BorderForm->UpdateBorderWindow(true);
      SetFormState(formState_ & ~psBorderSizing);
    } else {
      // A frame paint that came before the new size settled was skipped: the frame and
      // its region follow the new size now.
      RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    }
    // The children show the form's background: they take it again when it depends on the
    // dimension that changed (a form that paints itself depends on both).
    const bool wider = cr.right != LastClientRect.Width(), higher = cr.bottom != LastClientRect.Height();
    const uint32_t vary = skinData_->FVaryFlags;
    if (skinData_->IsSkinned(false) && ((wider && (vary & 0xA5)) || (higher && (vary & 0x56)))) {
      TMessage changed{SM_ALPHACMD, MakeSkinCommand(AC_PARENTBGCHANGED, 1), 0, 0};
      BroadcastMessage(form_, changed);
    }
  }
  // The handler ran while the frame still had the old size; it sees the finished one now.
  if (form_->OnResize) form_->OnResize(form_);
}

void TsSkinProvider::WMEnterSizeMove(TMessage& m) {
  // The forms touching this one now are the ones that travel with it.
  UpdateGluedForms();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  const bool fromCaption = std::exchange(CaptionDrag, false);
  BOOL fullDrag = FALSE;
  SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
  // A form shown as it is dragged turns translucent for the drag; a resize by its border
  // keeps it as it is.
  if (fromCaption && fullDrag && mgr && mgr->AnimEffects.BlendOnMoving.Active && mgr->AnimEffects.BlendValue != 255 &&
      AllowBlendOnMoving && DrawNonClient() && !form_->Parent() && !IsIconic(FormHandle()))
    StartBlendMoving(this, false);
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMExitSizeMove(TMessage& m) {
  if (formState_ & psBlendMoving) FinishBlendMoving(this);
  if (oldWndProc_) oldWndProc_(m);
  if (!BorderForm) return;
  BorderForm->UpdateBorderWindow(true);
  // The windows the window-creation hook skinned paint again once the move or size ends:
  // the border window's shadow passed over them meanwhile.
  for (TacProvider* p : ProviderList()) {
    if (!p) continue;
    if (!p->Handle && p->SkinProvider && p->SkinProvider->Form() && p->SkinProvider->Form()->HandleAllocated())
      p->Handle = p->SkinProvider->Form()->Handle();
    if (p->Handle && IsWindow(p->Handle)) SendSkinCommand(p->Handle, AC_REPAINT);
  }
}

void TsSkinProvider::WMMove(TMessage& m) {
  FreeTitleAnimations();
  ClearGlowEffects(false);
  if (BorderForm || !form_->Showing()) {
    if (oldWndProc_) oldWndProc_(m);
    if (BorderForm) BorderForm->UpdateBorderWindow(false);
    MoveGluedForms(false);
    return;
  }
  // A form that may have a border window and has none yet takes it where it has moved to.
  HWND wnd = FormHandle();
  if (ExtBordersAllowed(false) && !(form_->ComponentState() & rtl::csLoading) &&
      !(formState_ & (psMinimizing | psRestoring)) && wnd && !IsIconic(wnd))
    UpdateExtBorders(true);
  if (oldWndProc_) oldWndProc_(m);
  if (form_->Parent() && form_->Parent()->HandleAllocated())
    RedrawWindow(form_->Parent()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_FRAME);
  MoveGluedForms(false);
}

void TsSkinProvider::UpdateUWPCaption(bool maximized) {
  HWND wnd = FormHandle();
  if (!boolProps_[4] || !wnd) return;
  const LONG style = GetWindowLongW(wnd, GWL_STYLE);
  // Maximized, a UWP form is its client area alone: the system's caption goes too.
  if (maximized) {
    if (!(style & WS_CAPTION)) return;
    SetWindowLongW(wnd, GWL_STYLE, style & ~WS_CAPTION);
    // The client area grows over the caption's place now, not at the next frame change: the
    // system would move the old pixels with it (those kept from the smaller form, its clear
    // frame among them) and count them as painted. They are dropped, the form painted anew.
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     SWP_NOOWNERZORDER);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return;
  }
  if (form_->BorderStyle == gui::TFormBorderStyle::bsNone || (style & WS_CAPTION) == WS_CAPTION) return;
  SetWindowLongW(wnd, GWL_STYLE, style | WS_CAPTION);
  UpdateRegion(true, false);
}

void TsSkinProvider::WMSizing(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  if (BorderForm) BorderForm->UpdateBorderWindow(false);
}

namespace {
// The system's own minimize and restore animation, off while the form flies by itself.
class SystemAnimationOff {
 public:
  SystemAnimationOff() {
    saved_.cbSize = sizeof(ANIMATIONINFO);
    if (SystemParametersInfoW(SPI_GETANIMATION, sizeof(saved_), &saved_, 0) && saved_.iMinAnimate) {
      ANIMATIONINFO off{sizeof(ANIMATIONINFO), 0};
      changed_ = SystemParametersInfoW(SPI_SETANIMATION, sizeof(off), &off, 0);
    }
  }
  ~SystemAnimationOff() {
    if (changed_) SystemParametersInfoW(SPI_SETANIMATION, sizeof(saved_), &saved_, 0);
  }
  SystemAnimationOff(const SystemAnimationOff&) = delete;
  SystemAnimationOff& operator=(const SystemAnimationOff&) = delete;

 private:
  ANIMATIONINFO saved_{};
  bool changed_ = false;
};
}  // namespace

bool TsSkinProvider::PassAnimated(TMessage& m, UINT command) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  const bool main = gui::Application && gui::Application->MainForm() == form_;
  if (main || form_->FormStyle == gui::TFormStyle::fsMDIChild || !mgr) return false;
  if (command == SC_MINIMIZE && mgr->AnimEffects.Minimizing.Active) {
    SystemAnimationOff off;
    StartMinimizeAnimation(this);
    if (oldWndProc_) oldWndProc_(m);
    return true;
  }
  // Only a form that flew into the task bar flies back.
  if (!MinTimer || !MinTimer->Minimized) return false;
  if (command == SC_MAXIMIZE && !form_->Parent()) {
    SetFormState(formState_ | psMaximizing);
    {
      SystemAnimationOff off;
      StartRestoreAnimation(this);
      if (oldWndProc_) oldWndProc_(m);
    }
    SetFormState(formState_ & ~psMaximizing);
    return true;
  }
  if (command == SC_RESTORE && IsIconic(wnd)) {
    SetFormState(formState_ | psSysRestoring);
    {
      SystemAnimationOff off;
      RegionChanged = true;
      StartRestoreAnimation(this);
      skinData_->InvalidateCache();
      if (oldWndProc_) oldWndProc_(m);
      if (BorderForm && !BorderForm->Handle()) {
        InAnimation = false;
        BorderForm->UpdateBorderWindow(true);
      }
    }
    SetFormState(formState_ & ~psSysRestoring);
    return true;
  }
  return false;
}

void TsSkinProvider::WMSysCommand(TMessage& m) {
  if (form_ && form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    MDIChildSysCommand(m);
    return;
  }
  HWND wnd = FormHandle();
  EnsureSystemMenu();
  const UINT command = UINT(m.WParam) & 0xFFF0;
  if (command == SC_MINIMIZE) WasMaximized = IsZoomed(wnd);
  if (PassAnimated(m, command)) return;
  if (command == SC_MAXIMIZE || command == SC_RESTORE) WasMaximized = false;
  // The command may come from the border window's own procedure (a double click on its
  // title): retired, the object outlives the procedure that sent it.
  if (command == SC_MAXIMIZE && BorderForm && !ExtBordersAllowed(true)) RetireBorderForm();
  if (command == SC_MAXIMIZE && BorderForm && form_->FormStyle != gui::TFormStyle::fsMDIForm) {
    // The system maximizes a clear form without its border window, so no frame on the way
    // shows; both come back whole at the new size.
    SetFormState(formState_ | psMaximizing);
    const bool wasLayered = GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED;
    if (!wasLayered) {
      SetWindowLayered(wnd, true, 1);
      BorderForm->FreeBorderWindow();
      BorderForm->Updating = true;
    }
    if (oldWndProc_) oldWndProc_(m);
    if (!wasLayered) {
      RemoveLayeredStyle(wnd);
      if (BorderForm) BorderForm->Updating = false;
    }
    SetFormState(formState_ & ~psMaximizing);
  } else if (oldWndProc_) {
    // Only the drag of a caption press blends the form: a move loop started here, not a
    // border's size loop nor a move from the keyboard.
    CaptionDrag = UINT(m.WParam) == (SC_MOVE | HTCAPTION);
    // An MDI main form's restore is processed by the system with the children it realigns:
    // the handlers that run inside (its size, its activation) see it as such.
    const bool mdiRestore = command == SC_RESTORE && form_->FormStyle == gui::TFormStyle::fsMDIForm;
    if (mdiRestore) SetFormState(formState_ | psSysRestoring);
    oldWndProc_(m);
    CaptionDrag = false;
    if (mdiRestore && IsWindow(wnd)) SetFormState(formState_ & ~psSysRestoring);
  }
  if (!IsWindow(wnd)) return;
  // An MDI main form's new size moves its menu line's right end (a maximized child's
  // buttons): the line is drawn again at once.
  if (form_->FormStyle == gui::TFormStyle::fsMDIForm &&
      (command == SC_MINIMIZE || command == SC_MAXIMIZE || command == SC_RESTORE))
    if (TsSkinProvider* p = MDISkinProvider) {
      p->skinData_->InvalidateCache();
      p->MenuLineCount = -1;
      SendMessageDirect(wnd, WM_NCPAINT, 0, 0);
    }
  if (command == SC_KEYMENU && LOWORD(m.LParam) == ' ' && HasSystemMenu() && HasBorder()) {
    const gui::TPoint o = FormScreenOrigin();
    ShowSystemMenu(o.X + GetBorderWidth(true),
                   o.Y + FrameHeight(true) + IconRect.Height() - (IsIconic(wnd) ? 16 : 0));
    return;
  }
  if (command == SC_MAXIMIZE || command == SC_RESTORE) {
    if (SystemMenu->MaxVisible()) {
      HotItem = kHitMax;
      SetHotItem(0, true);
    }
    skinData_->InvalidateCache();
    if (BorderForm) BorderForm->UpdateBorderWindow(true);
  }
  if (command == SC_MINIMIZE && BorderForm && !(formState_ & psMinimizing)) {
    // Minimized by the system, the form shows its title strip in its own frame.
    FreeBorderFormForOwnFrame();
    if (IsIconic(wnd)) RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }
}

}  // namespace skin
