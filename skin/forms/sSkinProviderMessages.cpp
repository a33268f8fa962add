// The provider's message pipeline: the form window procedure sending each message to its
// handler in a skinned or an unskinned branch, messages passed on to the form's own
// procedure, the short handlers (creation and re-creation, focus, cursor, idle, the mouse
// wheel, printing, session end, settings, fonts, reading order, the skin editor's requests,
// the task bar's thumbnails and window menu) and the messages that reach the control adapter.
#include <algorithm>

#include "gui/StdCtrls.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/sSkinPreview.h"
#include "skin/forms/acMinTimer.h"
#include "skin/hooks/acScrollWnd.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSkinProviderInternal.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

using gui::TFormBorderStyle;
using gui::TMessage;

bool ScalingForm = false;

namespace {

// The task bar asks for the window menu (a message the system headers give no name).
constexpr UINT kWindowMenuRequest = 0x0313;

bool g_mouseWheelBusy = false;

}  // namespace

// ---------------------------------------------------------------- the window procedure

bool TsSkinProvider::IsSkinnedBranch() {
  if (!form_ || !skinData_ || (form_->ComponentState() & rtl::csDestroying) || (ComponentState() & rtl::csDestroying))
    return false;
  return skinData_->IsSkinned(false);
}

void TsSkinProvider::PassOn(TMessage& m) {
  if (oldWndProc_)
    oldWndProc_(m);
  else if (HWND wnd = FormHandle())
    m.Result = DefWindowProcW(wnd, m.Msg, m.WParam, m.LParam);
}

void TsSkinProvider::PassOnNCCreate(TMessage& m) {
  if (IsSkinnedBranch())
    WMNCCreate(m);
  else
    PassOn(m);
  if (skinData_) skinData_->AttachToWindow();
  if (PreviewRecreating && FormHandle()) {
    PreviewRecreating = false;
    FollowRecreatedWindow(PreviewWindow, FormHandle());
  }
}

LRESULT TsSkinProvider::CallWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  FormWndProc(m);
  return m.Result;
}

void TsSkinProvider::FormWndProc(TMessage& m) {
  TrackFocusThroughMessage(m.Msg);
  if (m.Msg == SM_ALPHACMD && HandleSkinCommandFirst(m)) return;
  if (m.Msg == WM_NCCREATE && skinData_) {
    // A new window of the form publishes the form's skin state from its first message on.
    PassOnNCCreate(m);
    return;
  }
  if (!IsSkinnedBranch()) {
    switch (m.Msg) {
      case SM_ALPHACMD:
        if (HandleSkinCommandUnskinned(m)) return;
        break;
      case WM_SETREDRAW: WMSetRedraw(m); return;
      case WM_PRINT: WMPrintUnskinned(m); return;
      case gui::CM_VISIBLECHANGED: CMVisibleChangedUnskinned(m); break;
      case gui::CM_SYSFONTCHANGED: CMSysFontChangedUnskinned(m); break;
      case gui::CM_MOUSEWHEEL: CMMouseWheel(m); return;
      default: break;
    }
    PassOn(m);
    if (m.Msg == WM_NCCALCSIZE)
      titleGrowth_ = 0;  // without the skin the system's caption is the window's
    else if (m.Msg == WM_WINDOWPOSCHANGED)
      AfterWindowPosChangedUnskinned(m);
    else if (m.Msg == WM_NCDESTROY)
      AfterNCDestroyUnskinned(m);
    return;
  }
  if (m.Msg == VeilCheckMessage()) {
    if (DisabledForm && DisabledForm->HandleAllocated() && !BorderForm && !form_->Enabled() && !Frozen && !ChangingSkin)
      TacBorderForm::PutVeilOnForm(DisabledForm->Handle(), FormHandle());
    return;
  }
  switch (m.Msg) {
    case WM_CREATE: WMCreate(m); break;
    case WM_MOVE: WMMove(m); break;
    case WM_SIZE: WMSize(m); break;
    case WM_ACTIVATE: WMActivate(m); break;
    case WM_SETFOCUS: WMSetFocus(m); break;
    case WM_SETREDRAW: WMSetRedraw(m); break;
    case WM_SETTEXT: WMSetText(m); break;
    case WM_PAINT: WMPaint(m); break;
    case WM_CLOSE: WMClose(m); break;
    case WM_QUERYENDSESSION: WMQueryEndSession(m); break;
    case WM_ERASEBKGND: WMEraseBkgnd(m); break;
    case WM_SYSCOLORCHANGE: WMSysColorChange(m); break;
    case WM_SHOWWINDOW: WMShowWindow(m); break;
    case WM_SETTINGCHANGE: WMSettingChange(m); break;
    case WM_ACTIVATEAPP: WMActivateApp(m); break;
    case WM_SETCURSOR: WMSetCursor(m); break;
    case WM_CHILDACTIVATE: WMChildActivate(m); break;
    case WM_GETMINMAXINFO: WMGetMinMaxInfo(m); break;
    case WM_MEASUREITEM: WMMeasureItem(m); break;
    case WM_WINDOWPOSCHANGING: WMWindowPosChanging(m); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(m); break;
    case WM_COPYDATA: WMCopyData(m); break;
    case WM_NOTIFY: WMNotify(m); break;
    case WM_CONTEXTMENU: WMContextMenu(m); break;
    case WM_STYLECHANGED: WMStyleChanged(m); break;
    case WM_SETICON: WMSetIcon(m); break;
    case WM_NCCREATE: WMNCCreate(m); break;
    case WM_NCHITTEST: WMNCHitTest(m); break;
    case WM_NCPAINT: WMNCPaint(m); break;
    case WM_NCCALCSIZE: WMNCCalcSize(m); break;
    case WM_NCACTIVATE: WMNCActivate(m); break;
    case WM_NCMOUSEMOVE: WMNCMouseMove(m); break;
    case WM_NCLBUTTONDOWN: WMNCLButtonDown(m); break;
    case WM_NCLBUTTONUP:
    case WM_LBUTTONUP: WMNCLButtonUp(m); break;
    case WM_NCLBUTTONDBLCLK: WMNCLButtonDblClk(m); break;
    case WM_NCRBUTTONDOWN: WMNCRButtonDown(m); break;
    case WM_NCRBUTTONUP: WMNCRButtonUp(m); break;
    case WM_SYSCOMMAND: WMSysCommand(m); break;
    case WM_INITMENUPOPUP: WMInitMenuPopup(m); break;
    case WM_ENTERIDLE: WMEnterIdle(m); break;
    case WM_MOUSEMOVE: WMMouseMove(m); break;
    case WM_PARENTNOTIFY: WMParentNotify(m); break;
    case WM_ENTERMENULOOP: WMEnterMenuLoop(m); break;
    case WM_EXITMENULOOP: WMExitMenuLoop(m); break;
    case WM_SIZING: WMSizing(m); break;
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE: WMMDIActivate(m); break;
    case WM_ENTERSIZEMOVE: WMEnterSizeMove(m); break;
    case WM_EXITSIZEMOVE: WMExitSizeMove(m); break;
    case WM_MOUSELEAVE:
    case gui::CM_MOUSELEAVE: WMMouseLeave(m); break;
    case WM_DPICHANGED: WMDpiChanged(m); break;
    case kWindowMenuRequest: WMWindowMenuRequest(m); break;
    case WM_PRINT: WMPrint(m); break;
    case WM_PRINTCLIENT: WMPrintClient(m); break;
    case WM_DWMSENDICONICTHUMBNAIL: WMIconicThumbnail(m); break;
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP: WMIconicLivePreview(m); break;
    case SM_ALPHACMD: HandleSkinCommand(m); break;
    case kPreviewMessage: WMPreviewRequest(m); break;
    case gui::CM_VISIBLECHANGED: CMVisibleChanged(m); break;
    case gui::CM_ENABLEDCHANGED: CMEnabledChanged(m); break;
    case gui::CM_COLORCHANGED: CMColorChanged(m); break;
    case gui::CM_MOUSEENTER: CMMouseEnter(m); break;
    case gui::CM_MENUCHANGED: CMMenuChanged(m); break;
    case gui::CM_SHOWINGCHANGED: CMShowingChanged(m); break;
    case gui::CM_WININICHANGE: CMWinIniChange(m); break;
    case gui::CM_CONTROLLISTCHANGE: CMControlListChange(m); break;
    case gui::CM_RECREATEWND: CMRecreateWnd(m); break;
    case gui::CM_SYSFONTCHANGED: CMSysFontChanged(m); break;
    case gui::CM_CHANGED: CMChanged(m); break;
    case gui::CM_FLOAT: CMFloat(m); break;
    case gui::CM_BIDIMODECHANGED: CMBiDiModeChanged(m); break;
    case gui::CM_MOUSEWHEEL: CMMouseWheel(m); break;
    case kOwnFrameQuery:
    case kOwnFrameQueryCM: CMNoOwnFrame(m); break;
    default: PassOn(m); break;
  }
}

// ---------------------------------------------------------------- short handlers

void TsSkinProvider::WMSetFocus(TMessage& m) {
  PassOn(m);
  // The form's window given the focus (at the end of a drag, a flight, by its border window)
  // passes it on to the control the user left it on, as the form's activation does: kept
  // on the window itself, no control would show it.
  HWND wnd = FormHandle();
  gui::TWinControl* kept = form_->ActiveControl();
  if (wnd && GetFocus() == wnd && !form_->IsDestroying() && kept && kept->HandleAllocated() &&
      IsChild(wnd, kept->Handle()) && kept->CanFocus())
    SetFocus(kept->Handle());
  if (form_->Visible() && BorderForm && !BorderWindowShown()) {
    InAnimation = false;
    UpdateBorderWindow(true, 255);
  }
}

void TsSkinProvider::WMSetCursor(TMessage& m) {
  // A hot title-bar item keeps the cursor it set.
  if (!TitleBarItemHot()) PassOn(m);
}

void TsSkinProvider::WMEnterIdle(TMessage& m) {
  if (m.WParam != 0)
    m.Result = 0;
  else
    PassOn(m);
}

void TsSkinProvider::WMQueryEndSession(TMessage& m) {
  ShutdownPending = true;
  PassOn(m);
}

void TsSkinProvider::WMSettingChange(TMessage& m) {
  skinData_->InvalidateCache();
  if (m.WParam == SPI_SETWORKAREA && MinTimer) MinTimer->Retarget();
  PassOn(m);
}

void TsSkinProvider::WMCopyData(TMessage& m) {
  PassOn(m);
  // The block comes from another program: only the announced form takes it, and only whole.
  if (m.Result == 0) ReceiveEditorBlock(FormHandle(), m.WParam, m.LParam);
}

void TsSkinProvider::WMPreviewRequest(TMessage& m) {
  if (m.WParam == 3) {
    PassOn(m);
    return;
  }
  AnswerEditorRequest(FormHandle(), m.WParam, m.Result);
}

// The caption cover while the text changes, and the form announced to the skin editor.
void TsSkinProvider::ShowCaptForm(bool show) {
  if (show)
    ShowCaptForm();
  else
    HideCaptForm();
}
void TsSkinProvider::NotifySkinEditor(HWND wnd) { skin::NotifySkinEditor(wnd); }

void TsSkinProvider::CMRecreateWnd(TMessage& m) {
  // The announced form keeps its exchange with the editor under the window made next.
  PreviewRecreating = PreviewWindow && PreviewWindow == FormHandle();
  PassOn(m);
}

void TsSkinProvider::WMNCCreate(TMessage& m) {
  TsSkinManager* manager = skinData_->GetSkinManager();
  if ((!manager || manager->Options.ScaleMode() == TacScaleMode::smVCL) && FormHandle())
    EnableNCDpiScaling(FormHandle());
  PassOn(m);
  if (forDialog_) return;
  if (!IsMDIChild(form_)) InitSkin();
  HWND wnd = FormHandle();
  if (!wnd) return;
  if (form_->BorderStyle != TFormBorderStyle::bsNone) {
    if (DrawNonClient()) UpdateRegion(false, false);
  } else {
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(wnd, current) != ERROR) SetWindowRgn(wnd, nullptr, FALSE);
    DeleteObject(current);
  }
}

void TsSkinProvider::CMFloat(TMessage& m) {
  PassOn(m);
  // A form that floats has a window of its own kind now: the scroll hook lets the old one go
  // (released, not freed: its procedure may be on the way here) and the refresh hooks anew.
  if (ScrollHook && !ScrollHook->Released()) ScrollHook->Release(false);
  if (HWND wnd = FormHandle()) SendSkinCommand(wnd, AC_REFRESH, LPARAM(skinData_->GetSkinManager()));
}

void TsSkinProvider::CMMouseWheel(TMessage& m) {
  if (g_mouseWheelBusy) return;
  g_mouseWheelBusy = true;
  PassOn(m);
  g_mouseWheelBusy = false;
}

void TsSkinProvider::WMPrintUnskinned(TMessage& m) {
  if (HDC dc = reinterpret_cast<HDC>(m.WParam)) {
    FillRectOnDC(dc, gui::Rect(0, 0, form_->Width(), form_->Height()), gui::TColor(ColorToRGB(uint32_t(form_->Color()))));
  }
  form_->Perform(WM_PAINT, m.WParam, m.LParam);
}

void TsSkinProvider::CMSysFontChangedUnskinned(TMessage&) { FontChanged = true; }

void TsSkinProvider::CMSysFontChanged(TMessage&) { FontChanged = true; }

void TsSkinProvider::WMPrintClient(TMessage&) {}

void TsSkinProvider::CMColorChanged(TMessage&) {}

void TsSkinProvider::CMNoOwnFrame(TMessage& m) { m.Result = 0; }

void TsSkinProvider::WMIconicThumbnail(TMessage& m) {
  if (UseIconicThumbnails && m.LParamLo() != 0 && m.LParamHi() != 0)
    m.Result = SetIconicThumbnail(FormHandle(), this, m.LParamHi(), m.LParamLo()) ? 1 : 0;
}

void TsSkinProvider::WMIconicLivePreview(TMessage& m) {
  if (UseIconicThumbnails) m.Result = SetLivePreviewBitmap(FormHandle(), this) ? 1 : 0;
}

void TsSkinProvider::WMWindowMenuRequest(TMessage&) {
  const gui::TPoint p = GetMousePos();
  ShowSystemMenu(p.X, p.Y);
}

void TsSkinProvider::CMWinIniChange(TMessage& m) {
  PassOn(m);
  if (BorderForm) UpdateBorderWindow(true, 255);
}

void TsSkinProvider::CMChanged(TMessage& m) {
  if (!form_->Menu()) return;
  MenuChanged = true;
  skinData_->InvalidateCache();
  PassOn(m);
}

void TsSkinProvider::CMBiDiModeChanged(TMessage& m) {
  if (TsSkinManager* manager = skinData_->GetSkinManager()) manager->UpdateRTLSysButtons(RightToLeft());
  PassOn(m);
  // The title mirrors and the menu line was laid out anew meanwhile: the image is made again.
  skinData_->InvalidateCache();
  if (BorderForm) UpdateBorderWindow(true, 255);
  else if (HWND wnd = FormHandle()) RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// ---------------------------------------------------------------- the adapter's messages

void TsSkinProvider::WMParentNotify(TMessage& m) {
  PassOn(m);
  if (!form_ || skinData_->FLoading || (form_->ComponentState() & rtl::csLoading)) return;
  const WORD event = m.WParamLo();
  if (event != WM_CREATE && event != WM_DESTROY) return;
  TsSkinManager* manager = skinData_->GetSkinManager();
  if (!manager || !(manager->SkinningRules() & srThirdParty)) return;
  if (Adapter && event == WM_CREATE) {
    gui::TWinControl* found = m.LParam ? FindControlByID(m.WParamHi(), gui::Application) : nullptr;
    if (!found)
      AdapterAddAllItems(nullptr);
    else if (AllowSkin3rdParty)
      AdapterAddNewItem(found);
  }
  // A child made or gone may change the scrolled range: the skinned scroll bars follow.
  if (DrawNonClient() && ScrollHook) ScrollHook->UpdateScrollInfo(true);
}

void TsSkinProvider::WMNotify(TMessage& m) {
  PassOn(m);
  const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
  if (header && int(header->code) == -12 /* NM_CUSTOMDRAW */ && Adapter) AdapterAddAllItems(nullptr);
}

void TsSkinProvider::CMControlListChange(TMessage& m) {
  PassOn(m);
  if (!m.WParam) return;
  auto* control = reinterpret_cast<gui::TControl*>(m.WParam);
  if (auto* windowed = dynamic_cast<gui::TWinControl*>(control); windowed && Adapter && AllowSkin3rdParty)
    AdapterAddNewItem(windowed);
}

}  // namespace skin
