// The provider's MDI parts: the MDI main form's companion that skins its client window,
// and the MDI children's creation, activation, system commands and going, each of which
// the main form's menu line (a maximized child's icon and buttons) and image follow.
#include "skin/core/sMessages.h"
#include "skin/hooks/acCtrlAdapterRules.h"
#include "skin/core/sSkinManagerHooks.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSkinProviderInternal.h"
#include "skin/forms/sSystemMenu.h"

namespace skin {

using gui::TMessage;

TsSkinProvider* MDISkinProvider = nullptr;
TsSkinProvider* MaxChildProvider = nullptr;
bool NewChildOverMaximized = false;
gui::TForm* MDIIconsForm = nullptr;

namespace {

// The cover is 60 pixels wide: room for the three buttons at any skin's glyph size.
constexpr int kMDIIconsWidth = 60;
TsSkinProvider* MDIIconsMaker = nullptr;

gui::TCustomForm* MaximizedActiveChild(TsSkinProvider* p) {
  gui::TCustomForm* f = p ? p->Form() : nullptr;
  if (!f || f->FormStyle != gui::TFormStyle::fsMDIForm) return nullptr;
  gui::TCustomForm* child = f->ActiveMDIChild();
  return child && child->HandleAllocated() && IsZoomed(child->Handle()) ? child : nullptr;
}

}  // namespace

bool MaxChildHasSysMenu() {
  gui::TCustomForm* child = MaximizedActiveChild(MDISkinProvider);
  return child && (child->BorderIcons & gui::biSystemMenu);
}

void FreeMDIIcons(TsSkinProvider* maker) {
  if (!MDIIconsForm || (maker && maker != MDIIconsMaker)) return;
  gui::TForm* f = MDIIconsForm;
  MDIIconsForm = nullptr;
  MDIIconsMaker = nullptr;
  delete f;
}

void TsSkinProvider::WMEnterMenuLoop(TMessage& m) {
  HWND wnd = FormHandle();
  if (form_ && form_->FormStyle == gui::TFormStyle::fsMDIForm && !RegionLocked && MaximizedActiveChild(this) && wnd) {
    RegionLocked = true;
    if (!MDIIconsForm) {
      MDIIconsForm = new gui::TForm(gui::Application);
      MDIIconsForm->BorderStyle = gui::TFormBorderStyle::bsNone;
      // The window-creation hook leaves it alone: it shows the skinned picture itself.
      MDIIconsForm->Tag = NoSkinTag;
      MDIIconsForm->SetName("acMDIIcons");
    }
    MDIIconsMaker = this;
    MDIIconsForm->OnPaint = [this](rtl::TObject*) {
      if (MDIIconsForm) PaintMDIIcons(MDIIconsForm->Canvas());
    };
    RECT wr{};
    GetWindowRect(wnd, &wr);
    const int32_t frame = GetBorderWidth(false);
    HWND icons = MDIIconsForm->Handle();
    SetWindowPos(icons, HWND_TOP, wr.right - frame - kMDIIconsWidth, wr.top + frame + GetSysCaptionHeight(),
                 kMDIIconsWidth, MenuRowHeight(wnd) + 3, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOREDRAW);
    // Shown without a redraw, it still paints itself once from the image.
    InvalidateRect(icons, nullptr, FALSE);
  }
  PassOn(m);
}

void TsSkinProvider::WMExitMenuLoop(TMessage& m) {
  RegionLocked = false;
  FreeMDIIcons(nullptr);
  PassOn(m);
  TacBorderForm::CheckOrderAfterMenu();
  // A menu that ended without the system drawing its item at rest again (the loop ended
  // from outside, the form hidden meanwhile) leaves no item pressed in the line.
  if (HotMenuItem) {
    HotMenuItem = nullptr;
    if (HWND wnd = FormHandle(); wnd && IsWindowVisible(wnd) && skinData_) {
      skinData_->InvalidateCache();
      RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
  }
}

void TsSkinProvider::PaintMDIIcons(gui::TCanvas& canvas) {
  gui::TBitmap* cache = skinData_ ? skinData_->FCache.get() : nullptr;
  if (!cache || cache->Empty()) return;
  // The cover shows what lies under it in the image: its place in the window, moved to the
  // window's place in the image.
  const POINT at = BorderOffset();
  const int32_t frame = GetBorderWidth(false);
  BitBlt(canvas.Handle(), 0, 0, kMDIIconsWidth, MenuRowHeight(FormHandle()) + 3, cache->Canvas().Handle(),
         form_->Width() - frame - kMDIIconsWidth + at.x, frame + GetSysCaptionHeight() + at.y, SRCCOPY);
}

bool TsSkinProvider::HiddenBehindMaximized() {
  if (!IsMDIChild(form_)) return false;
  gui::TCustomForm* child = MaximizedActiveChild(MDISkinProvider);
  return child && child != form_;
}

void TsSkinProvider::RefreshNC() {
  skinData_->InvalidateCache();
  MenuChanged = true;
  MenuLineCount = -1;
  if (form_ && form_->HandleAllocated()) form_->Perform(WM_NCPAINT, 0, 0);
}

void TsSkinProvider::RefreshMDIParent(bool full) {
  TsSkinProvider* p = MDISkinProvider;
  if (!p || !p->form_ || !p->form_->HandleAllocated()) return;
  HWND wnd = p->form_->Handle();
  if (!p->DrawNonClient()) {
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_INVALIDATE);
    return;
  }
  p->skinData_->BeginUpdate();
  if (p->MDIForm) p->MDIForm->RefreshNonClient();
  p->skinData_->InvalidateCache();
  p->MenuChanged = true;
  p->MenuLineCount = -1;
  p->skinData_->EndUpdate(false);
  if (HWND client = p->form_->ClientHandle)
    RedrawWindow(client, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_FRAME | (full ? RDW_UPDATENOW : 0));
  RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  if (full && p->BorderForm) p->UpdateBorderWindow(true, 255);
}

void TsSkinProvider::UpdateMDIHook(bool on) {
  if (!on) {
    delete MDIForm;
    MDIForm = nullptr;
    return;
  }
  if (MDIForm && !(MDIForm->ClientHandle() && IsWndSkinned(MDIForm->ClientHandle()))) {
    delete MDIForm;
    MDIForm = nullptr;
  }
  if (!MDIForm) {
    MDISkinProvider = this;
    MDIForm = new TsMDIForm(this);
  }
  MDIForm->ConnectToClient();
}

void TsSkinProvider::WMCreate(TMessage& m) {
  if (IsMDIChild(form_)) {
    // A child made before its main form is skinned brings the main form's skin along.
    if (!MDISkinProvider && gui::Application && gui::Application->MainForm() &&
        gui::Application->MainForm()->HandleAllocated() && AttachWindowSkin)
      AttachWindowSkin(gui::Application->MainForm()->Handle());
    NewChildOverMaximized = MaximizedActiveChild(MDISkinProvider) != nullptr;
  }
  PassOn(m);
  if (!IsMDIChild(form_)) InitSkin();
}

void TsSkinProvider::WMMDIActivate(TMessage& m) {
  PassOn(m);
  if (!IsMDIChild(form_)) return;
  if (TsSkinProvider* p = MDISkinProvider; p && !p->IsDestroying() && p->form_ && p->form_->HandleAllocated()) {
    if (IsZoomed(p->form_->Handle())) {
      p->skinData_->InvalidateCache();
      p->form_->Perform(WM_NCPAINT, 0, 0);
      RefreshMDIParent(true);
    } else {
      p->MenuHooked = false;
      p->RefreshNC();
    }
  }
  MaxChildProvider = this;
}

void TsSkinProvider::WMChildActivate(TMessage& m) {
  PassOn(m);
  RefreshMenuBar();
  TsSkinProvider* p = MDISkinProvider;
  if (!p || !p->form_ || !p->form_->ActiveMDIChild()) return;
  if (MaximizedActiveChild(p)) {
    if (p->MDIForm) p->MDIForm->RefreshNonClient();
  } else if (IsMDIChild(form_)) {
    UpdateSysMenuStyle(true);
  }
}

// Nothing is left of a child that went but the main form's menu line and client, which
// show it no more.
void TsSkinProvider::AfterNCDestroyUnskinned(TMessage&) {
  if (!IsMDIChild(form_)) return;
  TsSkinProvider* p = MDISkinProvider;
  if (!p || !p->MDIForm || p->IsDestroying() || !p->form_ || p->form_->IsDestroying() || !p->skinData_ ||
      !p->skinData_->IsSkinned(true))
    return;
  p->RefreshNC();
  if (!p->form_->ActiveMDIChild() && p->form_->ClientHandle)
    RedrawWindow(p->form_->ClientHandle, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void TsSkinProvider::MDIChildSysCommand(TMessage& m) {
  HWND wnd = FormHandle();
  const UINT command = UINT(m.WParam) & 0xFFF0;
  bool updating = wnd && IsZoomed(wnd) && command != SC_MAXIMIZE;
  if (command == SC_RESTORE && wnd && IsIconic(wnd)) updating = true;
  TsSkinProvider* p = MDISkinProvider;
  if (updating && p) p->skinData_->BeginUpdate();
  auto sysMenuAgain = [this] {
    if (SystemMenu) SystemMenu->UpdateItems(true);
  };
  switch (command) {
    case SC_MINIMIZE:
      PassOn(m);
      if (updating) RefreshMDIParent(true);
      sysMenuAgain();
      skinData_->InvalidateCache();
      // The system drew the new icon's frame itself (a child of an inactive main form is
      // not asked to paint it): it shows the skinned strip now.
      if (IsWindow(wnd) && IsIconic(wnd)) RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      RefreshMDIParent(true);
      break;
    case SC_MAXIMIZE: {
      MaxChildProvider = this;
      const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
      SetWindowLongPtrW(wnd, GWL_STYLE, style & ~LONG_PTR(WS_VISIBLE));
      PassOn(m);
      if (IsWindow(wnd)) {
        SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) | (style & WS_VISIBLE));
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INTERNALPAINT | RDW_INVALIDATE);
      }
      if (p && p->MDIForm) RefreshMDIParent(true);
      sysMenuAgain();
      break;
    }
    case SC_CLOSE:
      if (p) {
        if (updating && p->MDIForm) RefreshMDIParent(true);
        p->RegionLocked = true;
        PassOn(m);
        // The child may be gone now (its form freed on close): only the main form's
        // provider is asked on. Its line keeps no hot child button.
        if (MDISkinProvider == p) {
          if (!p->IsDestroying()) p->SetHotItem(0, false);
          p->RegionLocked = false;
          if (updating && p->MDIForm) RefreshMDIParent(true);
        }
      }
      break;
    case SC_KEYMENU:
      break;
    case SC_RESTORE:
      if (NewChildOverMaximized) break;
      PassOn(m);
      if (!IsWindow(wnd)) break;
      skinData_->InvalidateCache();
      if (DrawNonClient()) UpdateSysMenuStyle(true);
      // The system greyed maximize in the child's menu while the child was maximized; the
      // restored child's maximize button is drawn by the commands it has now.
      SetNativeSysCommands();
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
      if (p && p->form_) {
        for (int i = 0; i < p->form_->MDIChildCount(); ++i) {
          gui::TCustomForm* c = p->form_->MDIChildren(i);
          if (!c || c == form_ || !c->HandleAllocated()) continue;
          if (IsZoomed(c->Handle())) c->SetWindowState(gui::TWindowState::wsNormal);
          RedrawWindow(c->Handle(), nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INTERNALPAINT);
        }
      }
      if (updating) RefreshMDIParent(true);
      sysMenuAgain();
      break;
    default:
      PassOn(m);
      break;
  }
  if (updating && p && MDISkinProvider == p) p->skinData_->EndUpdate(false);
}

}  // namespace skin
