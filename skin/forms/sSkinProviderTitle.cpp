// The provider's title interaction and window management: the hit test of a skinned form,
// the hot and pressed title buttons with their halos, the title clicks, the system menu,
// the maximized bounds, the moves and system commands, activation and the border window.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acPopupController.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinPreview.h"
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
      f.TitleBarItems.push_back({it->Visible(), it->Enabled(), it->Style() == TacBtnStyle::bsMenu && it->State == 2});
    }
  return f;
}

// ---------------------------------------------------------------- hot and pressed

void TsSkinProvider::SetHotItem(int32_t code, bool repaint) {
  if (code == HotItem || !DrawNonClient() || boolProps_[4]) return;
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
  if (BorderForm && code == -1) code = BorderForm->HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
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
  if (code == -1 && BorderForm) code = BorderForm->HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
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
      skinData_->FCacheInvalid = true;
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
        // A line left without the child's buttons keeps nothing of them: not the fade of
        // the one the mouse was over.
        if (!ChildButtonsInMenuLine())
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
      if (hold) skinData_->FUpdating = true;
      form_->Close();
      if (hold && IsWindow(wnd) && !IsDestroying()) skinData_->FUpdating = false;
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
  const int32_t code = int32_t(m.WParam) == -1 && BorderForm
                           ? BorderForm->HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam))
                           : HitTest(m);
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
  if (FormActive != 1) skinData_->FCacheInvalid = true;
  FormActive = 1;
  if (form_->CanFocus()) SetFocus(FormHandle());
  // The blended drag itself belongs to the form animations; the caption drag stands in.
  SendMessageW(FormHandle(), WM_SYSCOMMAND, 0xF012, 0);
}

// ---------------------------------------------------------------- sizing and commands

void TsSkinProvider::WMGetMinMaxInfo(TMessage& m) {
  if (DrawNonClient() && form_->BorderStyle != gui::TFormBorderStyle::bsNone &&
      form_->FormStyle != gui::TFormStyle::fsMDIChild && !form_->Parent()) {
    const gui::TRect w = GetFormWorkArea(form_);
    const int32_t f = GetBorderWidth(false);
    int32_t t = 0;
    HWND wnd = FormHandle();
    TsSkinManager* mgr = skinData_->GetSkinManager();
    const bool nativeMax = mgr && mgr->Options.GetOption(2);
    if (BorderForm && !(IsZoomed(wnd) && !ExtBordersAllowed(false)) && !((formState_ & psMaximizing) && nativeMax) &&
        (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
      TallTitleMaximized = (formState_ & psMaximizing) && SkinTitleHeight(true) > GetSysCaptionHeight() + 4;
      t = ExtraMaxTitleHeight(true);
    }
    const TacPlace b = MaximizedBounds({w.Left, w.Top, w.Right, w.Bottom}, f, t);
    auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
    info->ptMaxPosition = {b.Left, b.Top};
    info->ptMaxSize = {b.Width, b.Height};
    m.Result = 0;
  }
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMWindowPosChanging(TMessage& m) {
  auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam);
  HWND wnd = FormHandle();
  if (wp && !(wp->flags & SWP_NOMOVE)) MoveApplying = true;
  if (RegionUpdating || (form_->ComponentState() & rtl::csLoading) || form_->FormStyle == gui::TFormStyle::fsMDIChild)
    formState_ &= ~psAnimating;
  // The border window is cut first where the form shrinks; the move itself goes on as
  // usual (snapping, a stretched form given back its size when dragged away).
  if (wp) BorderSizing(*wp);
  if (wp && (wp->flags & SWP_HIDEWINDOW) && HideWithBorderWindow(m)) return;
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
    formState_ &= ~(psVertRestore | psHorzRestore);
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
    skinData_->FCacheInvalid = true;
    BorderForm->UpdateBorderWindow(true);
    return true;
  }
  // A form that shrinks while its left or top edge moves: the border window loses at once
  // what lies beyond the new size, so its old picture never shows around the smaller form.
  RECT fr{}, br{};
  GetWindowRect(wnd, &fr);
  GetWindowRect(border, &br);
  formState_ |= psBorderSizing;
  SetWindowRegion(border,
                  BorderForm->CreateRegion(wp.cx + (br.right - br.left) - (fr.right - fr.left),
                                           wp.cy + (br.bottom - br.top) - (fr.bottom - fr.top)),
                  true);
  SetWindowPos(wnd, border, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
  formState_ &= ~psBorderSizing;
  return true;
}

void TsSkinProvider::WMWindowPosChanged(TMessage& m) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (mgr && mgr->Options.GetOption(2) && IsZoomed(wnd)) BorderForm.reset();
  const auto* wp = reinterpret_cast<const WINDOWPOS*>(m.LParam);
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
  if (MoveApplying && (!wp || !(wp->flags & SWP_NOMOVE))) {
    // The form has its new place: an update of the border window that waited for it runs.
    MoveApplying = false;
    if (BorderForm) BorderForm->RunDeferredUpdate();
  }
  if (!BorderForm || !wp) return;
  if (!IsWindowVisible(wnd) || IsIconic(wnd)) {
    const bool main = gui::Application && gui::Application->MainForm() == form_;
    if (IsIconic(wnd) && !(formState_ & (psMinimizing | psRestoring)) && main && !IsDestroying())
      BorderForm->FreeBorderWindow();
    return;
  }
  if ((wp->flags & (SWP_FRAMECHANGED | SWP_NOREDRAW)) || (formState_ & (psDisabled | psBlendMoving))) return;
  if ((wp->flags & SWP_NOSIZE) && (wp->flags & SWP_NOMOVE)) {
    if (HWND bw = BorderForm->Handle())
      SetWindowPos(bw, wnd, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return;
  }
  BorderForm->UpdateBorderWindow(false);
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
    skinData_->FCacheInvalid = true;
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
  if (holdChildren) skinData_->FUpdating = true;
  if (oldWndProc_) oldWndProc_(m);
  if (holdChildren) skinData_->FUpdating = false;
  RECT cr{};
  GetClientRect(wnd, &cr);
  if (!AnimationInProgress) {
    if (form_->Showing() && !IsIconic(wnd))
      SizeChanged(wnd, cr);
    else
      skinData_->FCacheInvalid = true;
  }
  // A form in its border window shows only its inner part, at every size: maximized,
  // restored or back from its button, its region follows at once (no frame paint of its
  // own comes to set it, the border window carries the frame).
  if (BorderForm && DrawNonClient() && !AnimationInProgress) UpdateRegion(true, true);
  // Controls that put a paint off while the form was updating make it now.
  if (holdChildren) EndUpdateChildControls(form_);
  LastClientRect = {0, 0, cr.right, cr.bottom};
}

// What a new size of a shown form changes: the region, the border window and the cached
// image, the controls that show the form's background, and the form's own resize handler.
void TsSkinProvider::SizeChanged(HWND wnd, const RECT& cr) {
  const gui::TBitmap* cache = skinData_->FCache.get();
  const bool fits = cache && !cache->Empty() && cache->Width() == CacheWidth() && cache->Height() == CacheHeight();
  if (!skinData_->FCacheInvalid && fits) {
    // Nothing of the image changed; a form inside another still takes its region again.
    if (form_->Parent() || form_->FormStyle == gui::TFormStyle::fsMDIChild ||
        form_->FormStyle == gui::TFormStyle::fsMDIForm) {
      PrepareRegionRects();
      UpdateRegion(true, true);
    }
    return;
  }
  const bool grown = cache && (cache->Width() > CacheWidth() || cache->Height() > CacheHeight());
  skinData_->FCacheInvalid = true;
  if (!DrawNonClient()) {
    if (grown) InvalidateRect(wnd, nullptr, FALSE);
  } else {
    TsSkinManager* mgr = skinData_->GetSkinManager();
    // Maximized with the system's own borders, the form needs no border window.
    if (mgr && mgr->Options.GetOption(2) && IsZoomed(wnd)) BorderForm.reset();
    RegionChanged = true;
    if (BorderForm) {
      formState_ |= psBorderSizing;
      BorderForm->UpdateBorderWindow(true);
      formState_ &= ~psBorderSizing;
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
  if (mgr && mgr->AnimEffects.BlendOnMoving.Active && DrawNonClient() && !form_->Parent()) StartBlendMoving(this, false);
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
    if (style & WS_CAPTION) SetWindowLongW(wnd, GWL_STYLE, style & ~WS_CAPTION);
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
      skinData_->FCacheInvalid = true;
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
  if (command == SC_MAXIMIZE && BorderForm && !ExtBordersAllowed(true)) BorderForm.reset();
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
    // An MDI main form's restore is processed by the system with the children it realigns:
    // the handlers that run inside (its size, its activation) see it as such.
    const bool mdiRestore = command == SC_RESTORE && form_->FormStyle == gui::TFormStyle::fsMDIForm;
    if (mdiRestore) SetFormState(formState_ | psSysRestoring);
    oldWndProc_(m);
    if (mdiRestore && IsWindow(wnd)) SetFormState(formState_ & ~psSysRestoring);
  }
  if (!IsWindow(wnd)) return;
  // An MDI main form's new size moves its menu line's right end (a maximized child's
  // buttons): the line is drawn again at once.
  if (form_->FormStyle == gui::TFormStyle::fsMDIForm &&
      (command == SC_MINIMIZE || command == SC_MAXIMIZE || command == SC_RESTORE))
    if (TsSkinProvider* p = MDISkinProvider) {
      p->skinData_->FCacheInvalid = true;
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
    skinData_->FCacheInvalid = true;
    if (BorderForm) BorderForm->UpdateBorderWindow(true);
  }
  if (command == SC_MINIMIZE && BorderForm && !(formState_ & psMinimizing)) BorderForm.reset();
}

// ---------------------------------------------------------------- activation

bool TsSkinProvider::ClientLookVariesByState() const {
  const TsGeneralData* s = skinData_->Section();
  if (!s || s->States < 2) return false;
  const TsGenState &a = s->StateParams[0], &b = s->StateParams[1];
  auto sameStops = [](const TsGradArray& x, const TsGradArray& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const TsGradStop& p, const TsGradStop& q) {
      return p.Index == q.Index && p.Mode == q.Mode && p.Color == q.Color && p.Percent == q.Percent;
    });
  };
  return a.Color != b.Color || a.Transparency != b.Transparency || a.ImagePercent != b.ImagePercent ||
         a.TextureIndex != b.TextureIndex || a.GradientPercent != b.GradientPercent ||
         ((a.GradientPercent > 0 || b.GradientPercent > 0) && !sameStops(a.Gradient, b.Gradient));
}

namespace {
// A popup form shown for one of the form's controls (owned by the form's window) is open.
bool OwnPopupOpen(HWND wnd) {
  TacPopupController* c = PopupController();
  if (!c || !wnd) return false;
  for (const auto& h : c->Handlers)
    // Visible as the class layer sees it: the popup takes the activation before its window shows.
    if (h && h->Form && h->Form->HandleAllocated() && (h->Form->Visible() || IsWindowVisible(h->Form->Handle())) &&
        GetWindow(h->Form->Handle(), GW_OWNER) == wnd)
      return true;
  return false;
}
}  // namespace

void TsSkinProvider::WMNCActivate(TMessage& m) {
  if (formState_ & psRestoring) return;
  ClearGlowEffects(false);
  HWND wnd = FormHandle();
  if (IsDestroying() || !DrawNonClient() || !wnd) {
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  // Under a header drawn with state images the children stand on a header that changes with
  // the activation: each is held and its picture marked until the activation lets them go
  // (WMActivate ends the children's update for such a form).
  if (form_->Showing() && HeaderVisible())
    for (int i = 0; i < form_->ControlCount(); ++i) {
      gui::TControl* child = form_->Controls(i);
      for (const WORD command : {WORD(AC_SETUPDATING), WORD(AC_INVALIDATE)}) {
        const WPARAM wp = MakeSkinCommand(command, 1);
        if (auto* win = dynamic_cast<gui::TWinControl*>(child)) {
          if (win->HandleAllocated()) SendMessageDirect(win->Handle(), SM_ALPHACMD, wp, 0);
        } else {
          child->Perform(SM_ALPHACMD, wp, 0);
        }
      }
    }
  EnsureSystemMenu();
  // A drop-down of the form's own that takes the activation leaves the form's title active.
  const uint8_t active = m.WParam != 0 || OwnPopupOpen(wnd) ? 1 : 0;
  const bool changed = active != FormActive;
  if (changed) {
    FormActive = active;
    skinData_->FCacheInvalid = true;
    // Controls that show the form through their see-through parts keep the picture they took
    // of it: where the client looks different in the new state, the form's picture is made in
    // that state now and they take it afresh at their next paint (a form activated by its
    // show included, which paints them after the show).
    if (form_->Showing() && ClientLookVariesByState() && PrepareCache()) {
      TMessage stale{SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE, 1), 0, 0};
      BroadcastMessage(form_, stale);
    }
  }
  formState_ |= psNcActivating;
  // For a frame painted below, the system's handling keeps the new state but paints nothing
  // (LParam -1): its own title would only flash under the skinned one, and cost a paint of
  // its own. An MDI child lets the system refresh the MDI form's menu bar as well.
  const LPARAM lParam = m.LParam;
  if (IsWindowVisible(wnd) && !IsIconic(wnd) && form_->FormStyle != gui::TFormStyle::fsMDIChild) m.LParam = -1;
  if (oldWndProc_) oldWndProc_(m);
  m.LParam = lParam;
  formState_ &= ~psNcActivating;
  // A main form whose menu line carries a maximized child's buttons stands for that child:
  // while the child still looks active (the system told it after the main form) the main
  // form keeps its active look. With both inactive the main form's own state stands.
  if (!active && form_->FormStyle == gui::TFormStyle::fsMDIForm && ChildButtonsInMenuLine())
    if (TsSkinProvider* child = GetFormProvider(form_->ActiveMDIChild()); child && child->FormActive) {
      FormActive = 1;
      MenuLineCount = -1;
      skinData_->FCacheInvalid = true;
    }
  // A child being shown: the main form's menu line takes it in (a maximized one's icon and
  // buttons, its window-list entry), and the main form and its client frame follow.
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild && IsWindowVisible(wnd) &&
      (form_->FormState() & gui::fsShowing))
    if (TsSkinProvider* p = MDISkinProvider; p && p->MDIForm) {
      p->skinData_->FCacheInvalid = true;
      p->MenuLineCount = -1;
      p->MDIForm->RefreshNonClient();
      if (HWND main = p->FormHandle()) SendMessageDirect(main, WM_NCPAINT, 0, 0);
      if (HWND client = p->MDIForm->ClientHandle()) SendMessageDirect(client, WM_NCPAINT, 0, 0);
    }
  if (!IsWindowVisible(wnd) || IsIconic(wnd)) return;
  // The client shows the form section in its new state too: it is painted again from the
  // image (without erasing, so nothing flashes in between). A form activated by its show
  // is painted whole once the show is over: painted here as well, it and every control on
  // it would be painted twice.
  if (form_->Showing() && !PaintSuppressed && !(formState_ & (psBlendMoving | psShowing))) {
    // Controls that keep a picture of what lies behind them took it in the other state.
    if (changed && ClientLookVariesByState()) {
      TMessage bg{SM_ALPHACMD, MakeSkinCommand(AC_INVALIDATE), 0, 0};
      BroadcastMessage(form_, bg);
    }
    if (IsCompositionEnabled()) {
      if (!BorderForm) RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else if (!BorderForm || HasVisibleMainMenu()) {
      // Controls that show the form through their see-through parts are painted again
      // when the form's client looks different.
      RedrawWindow(wnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW | RDW_FRAME |
                       (ClientLookVariesByState() ? RDW_ALLCHILDREN : 0));
    } else if (ClientLookVariesByState()) {
      // The border window shows the new title, but the client is the form's own: left as
      // it was, an inactive title would stand over an active client until the next paint.
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  }
  // The system drew its own title: the skinned frame goes over it at once.
  if (PrepareCache()) {
    HDC dc = GetWindowDC(wnd);
    PaintNonClient(dc);
    ReleaseDC(wnd, dc);
  }
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
  m.Result = 1;
}

void TsSkinProvider::CMShowingChanged(TMessage& m) {
  HWND wnd = FormHandle();
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if ((!DrawNonClient() && form_->BorderStyle != gui::TFormBorderStyle::bsNone) || !DrawClientArea) {
    if (oldWndProc_) oldWndProc_(m);
    skinData_->FUpdating = false;
    return;
  }
  if (!form_->Showing()) {
    // Hiding: the border window goes with the form, unless the hide animation is to play
    // in it; the form's own hiding then hands it over to the animation. What is left of it
    // once the form is gone goes too.
    const bool hideInBorder = mgr && AllowAnimation && mgr->Effects.AllowAnimation &&
                              mgr->AnimEffects.FormHide.Active && mgr->AnimEffects.FormHide.Time >= 12;
    if (!hideInBorder) BorderForm.reset();
    if (oldWndProc_) oldWndProc_(m);
    if (BorderForm && BorderForm->Handle() && !(wnd && IsWindowVisible(wnd))) BorderForm.reset();
    return;
  }
  // A skin that came while the form was off the screen is taken before it shows.
  TakeSkinChange(form_);
  // A manager painting at a fixed scale shows the form at that scale's size.
  if (mgr && ScaleAnimation && !mgr->Designing() && mgr->Options.ScaleMode() != TacScaleMode::smOldMode &&
      mgr->Options.ScaleMode() != TacScaleMode::smVCL)
    mgr->ScaleForm(form_, 96, 0);
  // Becoming shown: the controls take the manager's main font, the outside skin editor
  // hears of the main form (or of the first form before there is one), and the menu line
  // and the controls added since the skin came are skinned.
  if (mgr && mgr->ApplyMainFont(form_)) {
    TMessage font{SM_ALPHACMD, MakeSkinCommand(AC_FONTSCHANGED), LPARAM(mgr), 0};
    BroadcastMessage(form_, font);
  }
  // A child inside the MDI client shows without an animation of its own: its controls are
  // skinned, it shows, takes its scroll bars and, maximized, the main form's line takes its
  // buttons and title.
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    if (Adapter)
      AdapterAddAllItems(nullptr);
    else if (DrawNonClient() && !skinData_->FLoading && mgr && mgr->IsSkinLoaded())
      CreateAdapter();
    skinData_->FUpdating = false;
    formState_ |= psShowing;
    if (oldWndProc_) oldWndProc_(m);
    formState_ &= ~psShowing;
    if (!wnd || !IsWindow(wnd)) return;
    if (!ScrollHook) UpdateScrollHook();
    if (IsZoomed(wnd)) RefreshMDIParent(true);
    return;
  }
  if (form_->FormStyle == gui::TFormStyle::fsMDIForm) UpdateMDIHook(true);
  SetFormState(formState_ & ~psAnimating);
  if (BorderForm) BorderForm->Updating = false;
  if (PreviewMode && wnd && gui::Application &&
      (!gui::Application->MainForm() || gui::Application->MainForm() == form_))
    NotifySkinEditor(wnd);
  HookMenuLine();
  // The controls are skinned before the window shows (the first frame paint would do it
  // otherwise): on a hidden window their frame and font changes cost no repaints, and the
  // first picture shows them skinned.
  if (Adapter)
    AdapterAddAllItems(nullptr);
  else if (DrawNonClient() && !skinData_->FLoading && mgr && mgr->IsSkinLoaded())
    CreateAdapter();
  // A window that is gone by the end of the show is given up instead of being asked again
  // and again.
  const bool wasLayered = wnd && (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  // With the manager's show animation the form is held fully transparent, its children
  // unpainted, while the system shows it, so its frame never appears before the picture.
  const bool animate = ShowAnimated(mgr);
  PaintSuppressed = animate;
  const int blend = FormAlpha(form_);
  if (animate) {
    skinData_->FUpdating = true;
    InAnimation = true;
    SetWindowLayered(wnd, true, 0);
    if (!wasLayered) {
      if (!BorderForm) PrepareRegionRects();
      if (!IsZoomed(wnd)) UpdateRegion(false, false);
      RegionUpdating = false;
    }
    SetChildrenRedraw(false);
  } else {
    skinData_->FUpdating = false;
  }
  UpdateExtBorders(mgr && mgr->ExtendedBorders());
  // The region is set while the window is still hidden: set on the shown window, it would
  // make the system repaint the window and all its controls once more.
  if (!animate && RegionChanged && !BorderForm && wnd && !IsWindowVisible(wnd) && !IsZoomed(wnd)) {
    PrepareRegionRects();
    UpdateRegion(false, false);
    RegionUpdating = false;
  }
  if (PaintSuppressed) formState_ |= psFirstShowing;
  formState_ |= psShowing;
  if (oldWndProc_) oldWndProc_(m);
  formState_ &= ~(psFirstShowing | psShowing);
  if (animate) {
    if (!IsWindow(wnd)) return;
    SetChildrenRedraw(true);
    SetWindowLayered(wnd, false, 1);
    PaintSuppressed = false;
    AnimShowForm(this, mgr->AnimEffects.FormShow.Time, blend, mgr->AnimEffects.FormShow.Mode);
    InAnimation = false;
    if (!IsWindow(wnd)) return;
    if (!BorderForm) UpdateRegion(false, false);
    RegionUpdating = false;
    RECT cr{};
    GetClientRect(wnd, &cr);
    LastClientRect = {0, 0, cr.right, cr.bottom};
    return;
  }
  // A translucent form is layered at its own alpha; any other loses what an earlier show
  // left.
  if (form_->AlphaBlend())
    RestoreFormLayering(form_);
  else if (wasLayered && !RemoveLayeredStyle(wnd))
    return;
  if (!IsWindow(wnd)) return;
  if (BorderForm) RegionChanged = true;
  InvalidateClientAreas(wnd);
  RECT cr{};
  GetClientRect(wnd, &cr);
  LastClientRect = {0, 0, cr.right, cr.bottom};
}

bool TsSkinProvider::ShowAnimated(TsSkinManager* mgr) const {
  if (!mgr || !AllowAnimation || !mgr->Effects.AllowAnimation) return false;
  if (form_->Parent() && form_->FormStyle != gui::TFormStyle::fsMDIChild) return false;
  const TacFormAnimation& show = mgr->AnimEffects.FormShow;
  HWND wnd = FormHandle();
  return show.Active && show.Time > 0 && LayeredWindowsAvailable() && wnd && wnd != PreviewWindow && !IsIconic(wnd);
}

void TsSkinProvider::SetChildrenRedraw(bool on) {
  for (int i = 0; i < form_->ControlCount(); ++i) {
    auto* child = dynamic_cast<gui::TWinControl*>(form_->Controls(i));
    if (child && child->Visible() && child->HandleAllocated()) child->Perform(WM_SETREDRAW, on ? 1 : 0, 0);
  }
}

void TsSkinProvider::WMActivate(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  if (!form_->Showing()) return;
  if (!ScrollHook) UpdateScrollHook();
  if (!(form_->ControlState & gui::csCreating)) {
    MenuLineCount = -1;
    if (LOWORD(m.WParam) == WA_ACTIVE) {
      // Menus made or put on the form since the skin came are skinned with the next activation.
      if (!(form_->ComponentState() & rtl::csDesigning)) HookFormMenus(skinData_->IsSkinned(false));
      EnsureSystemMenu()->UpdateItems(false);
      if (!DrawNonClient()) skinData_->FUpdating = false;
    }
    // Without a frame of its own (or under a header with state images) nothing else ends
    // the children's update held since the skin came.
    if ((LOWORD(m.WParam) == WA_ACTIVE && form_->BorderStyle == gui::TFormBorderStyle::bsNone) || HeaderVisible())
      EndUpdateChildControls(form_);
  }
  UpdateGluedForms();
}

void TsSkinProvider::WMShowWindow(TMessage& m) {
  HWND wnd = FormHandle();
  // However the window comes to show, it shows the skin it missed while off the screen.
  if (m.WParam == 1) TakeSkinChange(form_);
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    if (oldWndProc_) oldWndProc_(m);
    // Shown maximized, the child's buttons and title belong to the main form's frame.
    if (m.WParam == 1 && IsWindow(wnd) && IsZoomed(wnd))
      if (TsSkinProvider* p = MDISkinProvider) p->RefreshNC();
    return;
  }
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (m.WParam == 1) {
    // A hide cut short left the border window held: the form that shows again takes it back.
    if (BorderForm) BorderForm->Updating = false;
    SetFormState(formState_ & ~psRestoring);
    if (Composition && !AnimationInProgress && wnd && !(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED))
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
  }
  // The main form coming back with its application flies back by itself.
  if (m.LParam == SW_PARENTOPENING && mgr && mgr->AnimEffects.Minimizing.Active && gui::Application &&
      gui::Application->MainForm() == form_) {
    if (oldWndProc_) oldWndProc_(m);
    return;
  }
  if (oldWndProc_) oldWndProc_(m);
  // Children made while the main form was hidden are skinned when it shows.
  if (m.WParam == 1 && form_->FormStyle == gui::TFormStyle::fsMDIForm)
    for (int i = 0; i < form_->MDIChildCount(); ++i)
      if (gui::TCustomForm* child = form_->MDIChildren(i); child && child->HandleAllocated() &&
                                                          !IsWndSkinned(child->Handle()))
        AttachSkinToWindow(child->Handle());
  // A form inside another window is painted with what lies behind it, which may have changed.
  if (m.WParam == 1 && form_->Parent()) skinData_->FCacheInvalid = true;
  if (m.WParam == 1 && IsWindowVisible(wnd))
    SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS |
                     SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
}

void TsSkinProvider::WMStyleChanged(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  TsSystemMenu* menu = EnsureSystemMenu();
  const bool sysMenu = form_->BorderIcons & gui::biSystemMenu;
  if (menu && menu->ItemClose && menu->ItemClose->Visible() != sysMenu) {
    menu->UpdateItems(false);
    skinData_->FCacheInvalid = true;
    SetWindowPos(FormHandle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return;
  }
  const bool exStyle = m.WParam == WPARAM(GWL_EXSTYLE);
  if ((!exStyle && m.WParam != WPARAM(GWL_STYLE)) || (formState_ & (psBlendMoving | psMinimizing | psRestoring)) ||
      !DrawNonClient() || !skinData_->IsSkinned(false))
    return;
  HWND wnd = FormHandle();
  const LONG style = wnd ? GetWindowLongW(wnd, GWL_STYLE) : 0;
  if (style & WS_SYSMENU) {
    // Whoever gave the window its system menu back: the system would draw its own caption
    // buttons over the skinned title, so the title's buttons are laid out again and the
    // style is taken back where the form's own frame shows.
    skinData_->FCacheInvalid = true;
    InitTitleButtons();
    if (!BorderForm && !ExtBordersAllowed(false)) {
      SetWindowLongW(wnd, GWL_STYLE, style & ~WS_SYSMENU);
      return;
    }
  } else {
    const auto* ss = reinterpret_cast<const STYLESTRUCT*>(m.LParam);
    const bool layeredChanged = exStyle && ss && ((ss->styleOld ^ ss->styleNew) & WS_EX_LAYERED);
    if (!layeredChanged || !BorderForm || (formState_ & psDisabled)) return;
  }
  if (BorderForm)
    BorderForm->UpdateBorderWindow(true);
  else
    UpdateExtBorders(skinData_->GetSkinManager() && skinData_->GetSkinManager()->ExtendedBorders());
}

void TsSkinProvider::CMEnabledChanged(TMessage& m) {
  if (oldWndProc_) oldWndProc_(m);
  if (!DrawNonClient()) return;
  const bool enabled = form_->Enabled();
  if (BorderForm && BorderForm->Handle()) EnableWindow(BorderForm->Handle(), enabled);
  if (DisabledBlendValue < 255 || DisabledBlured)
    SetFormState(enabled ? formState_ & ~psDisabled : formState_ | psDisabled);
  skinData_->FCacheInvalid = true;
  if (HWND wnd = FormHandle()) SendMessageW(wnd, WM_NCPAINT, 1, 0);
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
  // The veil lies over a form disabled with a tint to show, and goes when it is enabled.
  if (enabled || (formState_ & psDisabled)) UpdateDisabledLook();
}

bool TsSkinProvider::RemoveLayeredStyle(HWND wnd) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!IsWindow(wnd)) return false;
    const LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) return true;
    SetWindowLongPtrW(wnd, GWL_EXSTYLE, ex & ~LONG_PTR(WS_EX_LAYERED));
  }
  return IsWindow(wnd) && !(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

// ---------------------------------------------------------------- border window

bool TsSkinProvider::ExtBordersAllowed(bool forQuery) {
  TsSkinManager* m = skinData_->GetSkinManager();
  if (!m || !m->ExtendedBorders() || !GetBoolProp(0) || !form_ || form_->Parent() ||
      form_->FormStyle == gui::TFormStyle::fsMDIChild)
    return false;
  // A query asks about the maximized form ahead of its maximizing; otherwise the form's
  // state now counts. Native borders when maximized, and UWP mode's own frame when
  // maximized or asked, leave no room for the border window.
  HWND wnd = FormHandle();
  const bool maximized = forQuery || (wnd && IsZoomed(wnd));
  if (maximized && m->Options.GetOption(2)) return false;
  return !(GetBoolProp(4) && maximized);
}

void TsSkinProvider::UpdateExtBorders(bool allow) {
  HWND wnd = FormHandle();
  if (allow && wnd && HasBorder() && DrawNonClient() && ExtBordersAllowed(IsZoomed(wnd))) {
    if (!BorderForm) {
      BorderForm = std::make_unique<TacBorderForm>(this);
      skinData_->FCacheInvalid = true;
      if (IsWindowVisible(wnd)) BorderForm->UpdateBorderWindow(true);
    }
    return;
  }
  BorderForm.reset();
}

void TsSkinProvider::CreateBorderForm() { BorderForm = std::make_unique<TacBorderForm>(this); }
void TsSkinProvider::FreeBorderForm() { BorderForm.reset(); }
bool TsSkinProvider::BorderWindowShown() {
  HWND bw = BorderForm ? BorderForm->Handle() : nullptr;
  return bw && IsWindowVisible(bw);
}
void TsSkinProvider::UpdateBorderWindow(bool repaint, uint8_t) {
  if (BorderForm) BorderForm->UpdateBorderWindow(repaint);
}
void TsSkinProvider::MakeSystemMenu() {
  if (!SystemMenu && form_) SystemMenu = std::make_unique<TsSystemMenu>(this);
}

}  // namespace skin
