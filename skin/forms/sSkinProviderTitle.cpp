// The provider's title interaction: the hit test of a skinned form, the hot and pressed
// title buttons with their halos, the clicks on title and frame, the system menu skinned
// or native, and a caption drag begun from the border window.
#include <windows.h>
#include <windowsx.h>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSysUtils.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acPopupController.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/hooks/acScrollWnd.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

using gui::TMessage;

namespace {
gui::TPoint MessagePoint(const TMessage& m) { return {GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}; }
bool IsTitleCode(int32_t code) {
  return code == kHitMin || code == kHitMax || code == kHitClose || code == kHitHelp ||
         (code >= kHitMDIClose && code <= kHitMDIMin) || (code >= 1000 && code <= 1100) || (code >= 2000 && code <= 2100);
}
}  // namespace

// ---------------------------------------------------------------- hit test

gui::TPoint TsSkinProvider::ImagePoint(const TMessage& m) {
  const gui::TPoint s = MessagePoint(m);
  // A border window shows the image: its points are counted from the border window.
  if (HWND bw = BorderForm ? BorderForm->Handle() : nullptr) {
    RECT br{};
    GetWindowRect(bw, &br);
    return {s.X - br.left, s.Y - br.top};
  }
  return ScreenToForm(s.X, s.Y);
}

TsSystemMenu* TsSkinProvider::EnsureSystemMenu() {
  // The skin set-up makes the menu; whoever needs the menu first runs it, so the set-up is
  // never skipped because the menu was made on the side.
  if (!SystemMenu) InitSkin();
  MakeSystemMenu();
  return SystemMenu.get();
}

TacTitleButtonData* TsSkinProvider::TitleButton(int32_t code) {
  switch (code) {
    case kHitMin: return &MinBtn;
    case kHitMax: return &MaxBtn;
    case kHitClose: return &CloseBtn;
    case kHitHelp: return &HelpBtn;
    case kHitMDIClose: return &MDIClose;
    case kHitMDIRestore: return &MDIMax;
    case kHitMDIMin: return &MDIMin;
    default:
      if (code >= 1000 && code < kHitTitleBarItem && titleButtons_)
        if (TsTitleButton* b = titleButtons_->ByHitCode(code); b && b->Visible()) return &b->Data;
      return nullptr;
  }
}

int32_t TsSkinProvider::TitleItemAt(gui::TPoint p) {
  // With a border window the form's own hit test answers no title element: the border does.
  if (BorderForm) return 0;
  return TitleElementAt(p);
}

int32_t TsSkinProvider::TitleElementAt(gui::TPoint p) {
  if (!EnsureSystemMenu() || !HasSystemMenu()) return 0;
  TacTitleHitFacts f;
  f.Help = form_->BorderIcons & gui::biHelp;
  f.Rules = SystemMenu->Rules();
  int32_t n = 0;
  const auto inside = [&p](const gui::TRect& r) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; };
  for (int32_t code : CountedSysButtons(f, false)) {
    ++n;
    if (inside(TitleButton(code)->Rect)) return n;
  }
  // Hidden user buttons keep their places in the count.
  if (titleButtons_)
    for (int i = 0; i < titleButtons_->Count(); ++i) {
      ++n;
      const TsTitleButton* b = titleButtons_->Items(i);
      if (b->Visible() && inside(b->Data.Rect)) return n;
    }
  if (TitleBar)
    for (int i = 0; i < TitleBar->Items.Count(); ++i) {
      ++n;
      const TacTitleBarItem* it = TitleBar->Items.Items(i);
      if (it->Visible() && inside(it->ItemRect))
        return it->Style() == TacBtnStyle::bsSpacing || it->Style() == TacBtnStyle::bsInfo ? 0 : n;
    }
  return 0;
}

int32_t TsSkinProvider::HitTest(TMessage& m) {
  const gui::TPoint s = MessagePoint(m);
  const gui::TPoint p = ScreenToForm(s.X, s.Y);
  HWND wnd = FormHandle();
  if (const int32_t a = TitleItemAt(p); a > 0) {
    TacTitleHitFacts f = TitleHitFacts();
    f.Iconic = IsIconic(wnd);
    const int32_t code = TitlePositionCode(a, f);
    if (code != kHitClient) return code;
  }
  RECT wr{};
  GetWindowRect(wnd, &wr);
  TacFrameHitFacts f;
  f.Width = wr.right - wr.left;
  f.Height = wr.bottom - wr.top;
  f.Maximized = IsZoomed(wnd);
  f.ThickFrame = GetWindowLongPtrW(wnd, GWL_STYLE) & WS_THICKFRAME;
  f.BorderForm = BorderForm != nullptr;
  f.Border = GetBorderWidth(true);
  f.TopBorder = GetOwnBorderWidth(false);
  f.SysCaption = GetSysCaptionHeight();
  f.OwnBorder = GetOwnBorderWidth(true);
  f.OwnBorderSys = GetOwnBorderWidth(false);
  f.SkinCaptionHeight = CaptionHeight(false);
  f.MenuLineHeight = HasMenuLine() ? MenuLineHeight() : 0;
  f.MenuLineCount = HasMenuLine() ? GetMenuLineCount() : 0;
  f.IconRect = {IconRect.Left, IconRect.Top, IconRect.Right, IconRect.Bottom};
  f.GripArea = GripVisible();
  TacSkinData* sd = skinData_->GetScaledSkin();
  if (sd && sd->GripImage >= 0 && size_t(sd->GripImage) < sd->Masks.size()) {
    const TsMaskData& e = sd->Masks[size_t(sd->GripImage)];
    // Where it lies in the image, in the window's own coordinates: the window lies in its image
    // at the border offset (past the shadow and the extra frame and title).
    const TacPoint g = GripPositionFor(CacheWidth(), CacheHeight(), e.FrameWidth, e.FrameHeight, GetBorderWidth(true),
                                       GetShadowSize());
    const POINT at = BorderOffset();
    f.HasGripImage = true;
    f.GripX = g.X - at.x;
    f.GripY = g.Y - at.y;
  }
  const int32_t code = FrameHitCode(p.X, p.Y, f);
  // A maximized MDI child's buttons in the menu line answer their own codes.
  if (code == HTMENU && ChildButtonsInMenuLine()) {
    const gui::TPoint i = ImagePoint(m);
    for (const TacTitleButtonData* b : {&MDIClose, &MDIMax, &MDIMin})
      if (i.X >= b->Rect.Left && i.X < b->Rect.Right && i.Y >= b->Rect.Top && i.Y < b->Rect.Bottom) return b->HitCode;
  }
  return code;
}

int32_t TsSkinProvider::BorderWindowHit(TMessage& m) {
  if (HasMenuLine()) {
    const int32_t own = HitTest(m);
    if (own == kHitMenu ||
        (ChildButtonsInMenuLine() && (own == MDIClose.HitCode || own == MDIMax.HitCode || own == MDIMin.HitCode)))
      return own;
  }
  return BorderForm->HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

TacTitleHitFacts TsSkinProvider::TitleHitFacts() {
  TacTitleHitFacts f;
  f.SystemMenu = HasSystemMenu();
  f.Help = form_->BorderIcons & gui::biHelp;
  f.Rules = EnsureSystemMenu()->Rules();
  if (titleButtons_)
    for (int i = 0; i < titleButtons_->Count(); ++i) {
      const TsTitleButton* b = titleButtons_->Items(i);
      f.UserButtons.push_back({b->Visible(), b->Enabled});
    }
  if (TitleBar)
    for (int i = 0; i < TitleBar->Items.Count(); ++i) {
      const TacTitleBarItem* it = TitleBar->Items.Items(i);
      f.TitleBarItems.push_back({it->Visible(), it->Enabled(), TitleBar->IsPressedTab(it)});
    }
  return f;
}

// ---------------------------------------------------------------- hot and pressed

void TsSkinProvider::SetHotItem(int32_t code, bool repaint) {
  if (code == HotItem) return;
  if (!DrawNonClient() || boolProps_[4]) return;
  TsSkinManager* m = skinData_->GetSkinManager();
  TacTitleHover s{HotItem, ButtonPressed};
  const TacHoverChange c = SetHot(s, code, m && m->Options.GetOption(1));
  HotItem = s.HotItem;
  // A hint still waiting belongs to the element the mouse has left.
  HintTimer.reset();
  HintItem = nullptr;
  if (c.Normal > 0) {
    if (TacTitleButtonData* b = TitleButton(c.Normal)) b->State = 0;
    UserButtonHint(c.Normal, false);
    ItemHover(c.Normal, false, repaint);
    if (repaint) RepaintTitleButton(c.Normal);
  }
  if (c.Item > 0) {
    if (TacTitleButtonData* b = TitleButton(c.Item)) b->State = c.NewState;
    UserButtonHint(c.Item, true);
    ItemHover(c.Item, true, repaint);
    if (repaint) RepaintTitleButton(c.Item);
  }
}

void TsSkinProvider::SetPressedItem(int32_t code) {
  EnsureSystemMenu();
  TacTitleHover s{HotItem, ButtonPressed};
  const TacHoverChange c = SetPressed(s, code, PressAllowed(code, SystemMenu->Rules(), IsZoomed(FormHandle())));
  HotItem = s.HotItem;
  ButtonPressed = s.ButtonPressed;
  if (c.Normal > 0) {
    if (TacTitleButtonData* b = TitleButton(c.Normal)) b->State = 0;
    UserButtonHint(c.Normal, false);
    RepaintTitleButton(c.Normal);
  }
  if (c.Item > 0) {
    if (TacTitleButtonData* b = TitleButton(c.Item)) b->State = c.NewState;
    UserButtonHint(c.Item, false);
    RepaintTitleButton(c.Item);
  }
}

bool TsSkinProvider::FadesTitleButtons() {
  TsSkinManager* m = skinData_->GetSkinManager();
  // A border window's title fades as well: the fade lies over the border window's button.
  return m && (m->Effects.AllowGlowing || BorderForm) && formState_ == 0 && !form_->Parent() &&
         form_->FormStyle != gui::TFormStyle::fsMDIChild;
}

void TsSkinProvider::RepaintTitleButton(int32_t code) {
  TacTitleButtonData* b = TitleButton(code);
  HWND wnd = FormHandle();
  if (!b || !wnd || skinData_->CacheEmpty() || b->Rect.IsEmpty()) return;
  TsSkinManager* m = skinData_->GetSkinManager();
  if (FadesTitleButtons()) {
    // The new look fades in over the button in a window of its own (with the glyph's glow
    // around a hot system button); the cached title keeps its resting look underneath.
    HideGlowEffect(b->GlowId, false);
    TsTitleButton* user = titleButtons_ ? titleButtons_->ByHitCode(code) : nullptr;
    gui::TBitmap* glyph = user && !user->Glyph().Empty() ? &user->Glyph() : nullptr;
    StartTitleButtonFade(this, wnd, skinData_.get(), *b, b->State == 2 ? 1 : (m->Effects.AllowAnimation ? 10 : 1), glyph,
                         BorderWindowHandle());
    return;
  }
  gui::TBitmap& cache = *skinData_->FCache;
  // The buttons are drawn again over the clean title kept at the last rebuild.
  PaintTitleButtons(cache, cache.Width());
  const TacRect shadow = GetShadowSize();
  if (BorderForm) {
    BorderForm->UpdateBorderWindow(true);
  } else {
    HDC dc = GetWindowDC(wnd);
    BitBlt(dc, b->Rect.Left - shadow.Left, b->Rect.Top - shadow.Top, b->Rect.Width(), b->Rect.Height(),
           cache.Canvas().Handle(), b->Rect.Left, b->Rect.Top, SRCCOPY);
    ReleaseDC(wnd, dc);
  }
  TacSkinData* sd = skinData_->GetScaledSkin();
  const bool glows = b->State == 1 && (code == kHitMin || code == kHitMax || code == kHitClose) && m &&
                     m->Effects.AllowGlowing && sd && b->GlyphIndex < 5 && !sd->TitleBtnGlows[b->GlyphIndex].empty() &&
                     !form_->Parent() && form_->FormStyle != gui::TFormStyle::fsMDIChild;
  if (glows) {
    HideGlowEffect(b->GlowId, false);
    RECT wr{};
    GetWindowRect(BorderForm && BorderForm->Handle() ? BorderForm->Handle() : wnd, &wr);
    const gui::TRect r{wr.left + b->Rect.Left, wr.top + b->Rect.Top, wr.left + b->Rect.Right, wr.top + b->Rect.Bottom};
    b->GlowId = ShowGlowEffectByMask(r, sd->TitleBtnGlows[b->GlyphIndex], sd->TitleBtnGlowMargins[b->GlyphIndex], 255,
                                     wnd, skinData_.get());
  } else {
    HideGlowEffect(b->GlowId, false);
  }
}

// ---------------------------------------------------------------- hover handlers

void TsSkinProvider::WMNCHitTest(TMessage& m) {
  // A form taken over for a dialog finishes its set-up when the mouse first meets it.
  if (forDialog_) {
    forDialog_ = false;
    CompleteSetup();
  }
  if (CaptionHeight(true) == 0 || !DrawNonClient()) {
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  const int32_t code = HitTest(m);
  m.Result = code;
  // A child's menu style, given back by the system meanwhile, would let it draw its own
  // buttons over the skinned ones the mouse is on.
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild && (code == kHitMin || code == kHitMax || code == kHitClose))
    UpdateSysMenuStyle(true);
  const bool system = code == kHitNowhere || code == kHitClient || code == kHitCaption || code == kHitMenu ||
                      (code >= kHitLeft && code <= kHitBottomRight);
  if (!system) return;
  if (code == kHitBottomRight && GripVisible()) return;  // the grip corner answers even over the client
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMNCMouseMove(TMessage& m) {
  if (!form_->Enabled()) return;
  if (TsSkinManager* mgr = skinData_->GetSkinManager()) mgr->SetHoveredWindow(FormHandle());
  const int32_t code = HitTest(m);
  m.WParam = WPARAM(code);
  if (IsTitleCode(code)) {
    SetHotItem(code, true);
    return;
  }
  SetHotItem(0, true);
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMMouseMove(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  SetHotItem(0, true);
  if (TsSkinManager* def = DefaultManager(); def && !def->Designing()) def->SetHoveredWindow(FormHandle());
}

void TsSkinProvider::WMMouseLeave(TMessage& m) {
  if (!(HotItem >= 2000 && BorderForm)) SetHotItem(-1, true);
  ButtonPressed = false;
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::CMMouseEnter(TMessage& m) {
  if (BorderForm) SetHotItem(-1, true);
  ButtonPressed = false;
  if (oldWndProc_) oldWndProc_(m);
  if (TsSkinManager* mgr = skinData_->GetSkinManager()) mgr->SetHoveredWindow(FormHandle());
  if (BorderForm && BorderForm->RegionChanged && !(formState_ & psBorderSizing)) BorderForm->UpdateRegion();
}

// ---------------------------------------------------------------- clicks

void TsSkinProvider::WMNCLButtonDown(TMessage& m) {
  HWND wnd = FormHandle();
  if (gui::Application && gui::Application->Terminated()) {
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  if (!DrawNonClient()) {
    // The system's caption: its icon still opens the form's own menu.
    if (int32_t(m.WParam) != kHitSysMenu) {
      if (oldWndProc_) oldWndProc_(m);
      return;
    }
    SetHotItem(0, true);
    ButtonPressed = false;
    const gui::TPoint o = FormScreenOrigin();
    if (form_->FormStyle == gui::TFormStyle::fsMDIChild)
      ShowSystemMenu(o.X, o.Y + CaptionHeight(true) + 4);
    else
      ShowSystemMenu(o.X + GetBorderWidth(true), o.Y + FrameHeight(true) + IconRect.Height() + GetOwnBorderWidth(true));
    return;
  }
  if (TacPopupController* c = PopupController()) CloseAllPopups(c);
  int32_t code = int32_t(m.WParam);
  if (BorderForm && code == kHitObject) {
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  if (BorderForm && code == -1) {
    code = BorderWindowHit(m);
    // The menu line's press goes on to the system as a press there: it opens the menu.
    if (code == kHitMenu) m.WParam = WPARAM(code);
  }
  switch (code) {
    case kHitSysMenu: {
      // The form's own procedure may claim the icon first.
      m.Result = 0;
      if (oldWndProc_) oldWndProc_(m);
      if (m.Result != 0) return;
      // The skinned menu opens under the icon; the system's own would open over it.
      SetHotItem(0, true);
      ButtonPressed = false;
      TsSkinManager* mgr = skinData_->GetSkinManager();
      if (!mgr || !mgr->SkinnedPopups()) {
        // A second click on the icon closes the form: the menu waits to see whether it comes.
        IconDoubleClicked = false;
        WaitWithMessages(200);
        // A form freed meanwhile takes its window with it: the window is asked first.
        if (!IsWindow(wnd) || IconDoubleClicked || IsDestroying() || !IsWindowVisible(wnd)) return;
      }
      const gui::TPoint o = FormScreenOrigin();
      // A child inside an MDI main form opens it at its own corner, a little under the
      // system's caption line (an iconic child has only that line).
      if (form_->FormStyle == gui::TFormStyle::fsMDIChild && MDISkinProvider) {
        ShowSystemMenu(o.X, o.Y + GetSysCaptionHeight() - (IsIconic(wnd) ? 16 : 0) + 4);
        return;
      }
      // With the title buttons mirrored the icon is at the right: the menu opens from there.
      const int32_t x = RTLSysButtons() ? form_->Width() + 2 * form_->Left() - o.X - GetBorderWidth(false)
                                        : o.X + GetBorderWidth(false);
      ShowSystemMenu(x, o.Y + FrameHeight(true) + IconRect.Height() + GetOwnBorderWidth(false));
      return;
    }
    case kHitMenu: break;
    case kHitMin:
    case kHitMax:
    case kHitClose:
    case kHitHelp:
    case kHitMDIClose:
    case kHitMDIRestore:
    case kHitMDIMin: SetPressedItem(code); return;
    default:
      if (code >= 1000 && code < kHitTitleBarItem) {
        SetPressedItem(code);
        if (TsTitleButton* b = titleButtons_ ? titleButtons_->ByHitCode(code) : nullptr) {
          const gui::TPoint s = MessagePoint(m);
          b->DoMouseDown(gui::TMouseButton::mbLeft, 0, s.X, s.Y);
        }
        return;
      }
      if (code >= kHitTitleBarItem && TitleBar) {
        ItemPress(code, ImagePoint(m));
        return;
      }
      if (IsIconic(wnd)) {
        SendMessageW(wnd, WM_SYSCOMMAND, 0xF012, 0);
        return;
      }
      SetHotItem(0, true);
      if (IsZoomed(wnd) && ScreenToForm(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)).Y <
                               GetOwnBorderWidth(true) + CaptionHeight(true)) {
        // A press on a maximized title takes the focus the move it would start does not.
        if (oldWndProc_) oldWndProc_(m);
        if (IsWindow(wnd) && form_->Enabled() && GetActiveWindow() != wnd && form_->CanFocus()) SetFocus(wnd);
        return;
      }
      break;
  }
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMNCLButtonUp(TMessage& m) {
  HWND wnd = FormHandle();
  if (!DrawNonClient() || !form_->Enabled()) {
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  EnsureSystemMenu();
  int32_t code = m.Msg == WM_NCLBUTTONUP ? int32_t(m.WParam) : kHitClient;
  if (code == -1 && BorderForm) code = BorderWindowHit(m);
  const TacSysMenuRules rules = SystemMenu->Rules();
  switch (code) {
    case kHitMin: {
      if (!ButtonPressed) {
        SetHotItem(0, true);
        break;
      }
      const gui::TPoint p = ImagePoint(m);
      const gui::TRect& r = MinBtn.Rect;
      if (!(p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom)) break;
      ButtonPressed = false;
      SetHotItem(0, true);
      const bool main = gui::Application && gui::Application->MainForm() == form_;
      if (main) AnimShown = true;
      SendMessageW(wnd, WM_SYSCOMMAND, !main && IsIconic(wnd) ? SC_RESTORE : SC_MINIMIZE, 0);
      if (main) AnimShown = false;
      skinData_->InvalidateCache();
      return;
    }
    case kHitMax:
      if (!(rules.MaxEnabled || (IsZoomed(wnd) && rules.RestoreEnabled))) return;
      if (!ButtonPressed) {
        SetHotItem(0, true);
        break;
      }
      ButtonPressed = false;
      SetHotItem(0, true);
      RegionChanged = true;
      // A restored child takes its buttons out of the main form's menu line; a maximized
      // one puts them back through its maximize command.
      if (form_->FormStyle == gui::TFormStyle::fsMDIChild) MaxChildProvider = nullptr;
      SendMessageW(wnd, WM_SYSCOMMAND, IsZoomed(wnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
      SystemMenu->UpdateItems(false);
      return;
    case kHitClose:
      if (!rules.CloseEnabled || !ButtonPressed) return;
      CloseBtn.State = 0;
      ButtonPressed = false;
      SendMessageW(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      // A form that refused to close shows its button normal again.
      if (IsWindow(wnd) && !IsDestroying() && IsWindowVisible(wnd)) {
        HotItem = kHitClose;
        SetHotItem(0, true);
      }
      return;
    case kHitMDIClose:
    case kHitMDIRestore:
    case kHitMDIMin: {
      // The maximized child's buttons in the menu line act on the active child.
      const bool pressed = ButtonPressed;
      ButtonPressed = false;
      HWND child = ActiveMDIChild();
      if (pressed && child)
        SendMessageW(child, WM_SYSCOMMAND,
                     code == kHitMDIClose ? SC_CLOSE : code == kHitMDIRestore ? SC_RESTORE : SC_MINIMIZE, 0);
      if (IsWindow(wnd) && !IsDestroying()) {
        SetHotItem(0, code == kHitMDIMin);
        // The line keeps nothing of the buttons' fades: without the child's buttons there
        // is nothing left to fade, and the buttons of the child maximized next rest (the
        // fade of the one pressed would stay over them, hot, with the mouse gone).
        for (TacTitleButtonData* b : {&MDIMin, &MDIMax, &MDIClose}) delete b->Animation;
      }
      return;
    }
    case kHitHelp:
      if (ButtonPressed) {
        SendMessageW(wnd, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        ButtonPressed = false;
        SetHotItem(0, true);
        SystemMenu->UpdateItems(false);
        SendMessageW(wnd, WM_NCPAINT, 0, 0);
      } else {
        SetHotItem(0, true);
      }
      return;
    default:
      if (code >= 1000 && code < kHitTitleBarItem) {
        TsTitleButton* b = titleButtons_ ? titleButtons_->ByHitCode(code) : nullptr;
        if (b && ButtonPressed) {
          const gui::TPoint s = MessagePoint(m);
          b->DoMouseUp(gui::TMouseButton::mbLeft, 0, s.X, s.Y);
        }
        ButtonPressed = false;
        SetHotItem(0, true);
        return;
      }
      if (code >= kHitTitleBarItem && TitleBar) {
        ItemRelease(code, ImagePoint(m));
        return;
      }
      if (IsIconic(wnd) && form_->FormStyle == gui::TFormStyle::fsMDIChild) {
        // An iconic MDI child opens its menu at the mouse.
        POINT c{};
        GetCursorPos(&c);
        ButtonPressed = false;
        ShowSystemMenu(c.x, c.y);
        return;
      }
      break;
  }
  ButtonPressed = false;
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMNCLButtonDblClk(TMessage& m) {
  HWND wnd = FormHandle();
  EnsureSystemMenu();
  switch (int32_t(m.WParam)) {
    case kHitCaption: {
      const TacSysMenuRules r = SystemMenu->Rules();
      if ((HasSystemMenu() && (r.MaxEnabled || r.RestoreEnabled)) || (!HasBorder() && IsIconic(wnd))) {
        SendMessageW(wnd, WM_SYSCOMMAND, IsZoomed(wnd) || IsIconic(wnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
        SystemMenu->UpdateItems(false);
        return;
      }
      if (IsIconic(wnd)) {
        SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        SystemMenu->UpdateItems(false);
        m.WParam = 0;
        return;
      }
      break;
    }
    case kHitSysMenu: {
      // Nothing paints while the form closes; a form that stays (its close refused, or only
      // hidden) paints again.
      IconDoubleClicked = true;
      TsSkinManager* mgr = skinData_->GetSkinManager();
      const bool hold = !mgr || !mgr->SkinnedPopups();
      if (hold) skinData_->HoldPainting();
      form_->Close();
      if (hold && IsWindow(wnd) && !IsDestroying()) skinData_->ReleasePainting();
      return;
    }
    default: break;
  }
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMNCRButtonDown(TMessage& m) {
  const int32_t code = int32_t(m.WParam);
  if (code == kHitCaption || code == kHitSysMenu) {
    RightClickPending = true;
    return;
  }
  if (TacTitleBarItem* item = TitleBarItemOf(code)) {
    RightClickPending = true;
    const gui::TPoint s = MessagePoint(m);
    if (item->OnMouseDown) item->OnMouseDown(item, gui::TMouseButton::mbRight, 0, s.X, s.Y);
    return;
  }
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMNCRButtonUp(TMessage& m) {
  if (!HasBorder()) {
    RightClickPending = false;
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  const int32_t code = int32_t(m.WParam) == -1 && BorderForm ? BorderWindowHit(m) : HitTest(m);
  if ((code == kHitCaption || code == kHitSysMenu) && RightClickPending) {
    RightClickPending = false;
    SetHotItem(0, true);
    ButtonPressed = false;
    ShowSystemMenu(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
  } else if (TacTitleBarItem* item = TitleBarItemOf(code)) {
    const gui::TPoint s = MessagePoint(m);
    TitleBar->ItemMouseUp(item, gui::TMouseButton::mbRight, 0, s.X, s.Y);
  }
  RightClickPending = false;
}

// ---------------------------------------------------------------- system menu

void TsSkinProvider::EnableSysMenuItem(UINT command, bool enable, HMENU menu) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

void TsSkinProvider::ShowSystemMenu(int32_t x, int32_t y) {
  HWND wnd = FormHandle();
  if (!form_ || !wnd) return;
  EnsureSystemMenu();
  TsSkinManager* m = skinData_->GetSkinManager();
  if (m && m->SkinnedPopups()) {
    // Built again from the window's menu, so that entries added since appear.
    SystemMenu->UpdateItems(SystemMenu->Items()->Count() > 0 || SystemMenu->HasSubMenu());
    if (MakeSkinMenu) SystemMenu->MakeSkinItems();
    // Painted by the skinned menus, like the form's other popups.
    if (m->IsDefault())
      if (TsSkinableMenus* menus = SkinableMenus(m)) menus->HookMenu(SystemMenu.get(), true);
    SystemMenu->SetBiDiMode(form_->BiDiMode());
    SystemMenu->Popup(x, y, wnd);
    return;
  }
  HMENU sys = SetNativeSysCommands();
  if (!sys) return;
  const int chosen = int(TrackPopupMenu(sys, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, wnd, nullptr));
  if (chosen > 0) PostMessageW(wnd, WM_SYSCOMMAND, WPARAM(chosen), 0);
}

HMENU TsSkinProvider::SetNativeSysCommands() {
  HWND wnd = FormHandle();
  HMENU sys = form_ && wnd ? GetSystemMenu(wnd, FALSE) : nullptr;
  if (!sys) return nullptr;
  const TacSysMenuFacts facts = SysMenuFactsOf(form_, wnd);
  const TacNativeSysCommands c = NativeSysCommands(SysMenuRules(facts), facts.Iconic, facts.WindowState);
  // The window stays hidden from the system's own updates while the commands are set.
  const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
  SetWindowLongPtrW(wnd, GWL_STYLE, style & ~LONG_PTR(WS_VISIBLE));
  EnableSysMenuItem(SC_RESTORE, c.Restore, sys);
  EnableSysMenuItem(SC_MOVE, c.Move, sys);
  EnableSysMenuItem(SC_SIZE, c.Size, sys);
  EnableSysMenuItem(SC_MINIMIZE, c.Minimize, sys);
  EnableSysMenuItem(SC_MAXIMIZE, c.Maximize, sys);
  EnableSysMenuItem(SC_CLOSE, c.Close, sys);
  SetWindowLongPtrW(wnd, GWL_STYLE, style);
  return sys;
}

void TsSkinProvider::BeginBlendMove() {
  if (FormActive != 1) skinData_->InvalidateCache();
  FormActive = 1;
  if (form_->CanFocus()) SetFocus(FormHandle());
  // The blended drag itself belongs to the form animations; the caption drag stands in.
  SendMessageW(FormHandle(), WM_SYSCOMMAND, 0xF012, 0);
}

void TsSkinProvider::MakeSystemMenu() {
  if (!SystemMenu && form_) SystemMenu = std::make_unique<TsSystemMenu>(this);
}

}  // namespace skin
