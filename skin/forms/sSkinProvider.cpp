// The per-form skin provider's construction and lifetime: the provider made for a form, its
// procedure put in front of the form's and given back, its place among the form's
// components, its properties and skin section indexes; and the look-ups of a form's
// provider and of a control by its identifier.
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSkinProviderInternal.h"
#include "skin/hooks/acScrollWnd.h"

#include "skin/forms/acCtrlAdapter.h"

#include "gui/Menus.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinManagerUnit.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinPreview.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acTextPixels.h"

namespace skin {

using gui::TMessage;
using gui::TFormBorderStyle;

bool ShutdownPending = false;

TsSkinProvider* GetFormProvider(rtl::TComponent* component) {
  for (rtl::TComponent* c = component; c; c = c->Owner())
    if (auto* form = dynamic_cast<gui::TCustomForm*>(c)) {
      const LRESULT r = form->HandleAllocated()
                            ? SendMessageDirect(form->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_GETPROVIDER), 0)
                            : form->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETPROVIDER), 0);
      return TsSkinProvider::ProviderOfAnswer(r);
    }
  return nullptr;
}

bool NoBorderImage(int32_t index, const TacSkinData* skinData) {
  if (index < 0) return true;
  const TsMaskData* e = Element(skinData, index);
  return e && e->ElementKind == 1;
}

gui::TWinControl* FindControlByID(int id, rtl::TComponent* component) {
  if (!component) return nullptr;
  for (int i = 0; i < component->ComponentCount(); ++i) {
    rtl::TComponent* c = component->Components(i);
    if (auto* w = dynamic_cast<gui::TWinControl*>(c); w && w->HandleAllocated() && GetDlgCtrlID(w->Handle()) == id)
      return w;
    if (gui::TWinControl* found = FindControlByID(id, c)) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- life cycle

TsSkinProvider::TsSkinProvider(rtl::TComponent* owner)
    : rtl::TComponent(dynamic_cast<gui::TCustomForm*>(owner) ? owner : nullptr) {
  AddedTitle.provider_ = this, FormHeader.provider_ = this, TitleIcon.provider_ = this;
  auto* form = dynamic_cast<gui::TCustomForm*>(owner);
  if (!form) {
    MessageBoxEx("Warning", "TsSkinProvider component may be used with forms only!", mkWarning, mbtOK, 0, -1, -1);
    return;
  }
  // The focus may have reached the form while it was not ours.
  ForgetFocusRead();
  form_ = form;
  InitPreviewMode(CommandLineParams());
  // A provider the window-creation hook made gives way; any other keeps the form.
  if (auto* other = ProviderOfAnswer(form->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETPROVIDER), 0));
      other && other != this) {
    if (other->forDialog_)
      delete other;
    else
      passive_ = true;
  }
  for (rtl::TStringList& list : ThirdLists) list.CaseSensitive = true;
  // The last title bar the form already holds is drawn by this provider (one made later
  // links itself when it is made).
  if (!passive_)
    for (int i = form->ComponentCount() - 1; i >= 0 && !TitleBar; --i)
      if (auto* bar = dynamic_cast<TsTitleBar*>(form->Components(i))) SetTitleBar(bar);
  skinData_ = std::make_unique<TsScrollWndData>(this, false);
  skinData_->SetSkinSection("FORM");
  skinData_->FControlKind = kKindForm;
  Composition = IsCompositionEnabled();
  if (!passive_) Hook();
  // What the class library does after construction: the lists are read, and a provider
  // placed on a form while a skin is active takes it at once.
  LoadThirdPartyLists();
  TsSkinManager* m = skinData_->GetSkinManager();
  // Made outside the streaming, the provider is ready now: a manager the program gives it
  // next (when no default manager was there to take) skins the form as one given at once.
  if (!passive_ && !(form->ComponentState() & rtl::csLoading)) skinData_->FLoading = false;
  if (!passive_ && m && m->Active() && m->IsSkinLoaded()) {
    skinData_->FLoading = false;
    skinData_->UpdateSkinIndex(true);
    UpdateSkinIndexes();
    InitTitleButtons();
  }
}

TsSkinProvider* TsSkinProvider::CreateForForm(gui::TCustomForm* form) {
  auto* p = new TsSkinProvider(form);
  p->forDialog_ = true;
  return p;
}

TsSkinProvider::~TsSkinProvider() {
  // Marked going first: the border window is dropped while the skin data it paints into is
  // still whole, and it leaves the title animations to this destructor instead of freeing
  // them on a provider that is half taken apart.
  MarkDestroying();
  // The MDI client gets its own procedure back; nobody asks a provider that is gone.
  UpdateMDIHook(false);
  if (MDISkinProvider == this) MDISkinProvider = nullptr;
  if (MaxChildProvider == this) MaxChildProvider = nullptr;
  FreeMDIIcons(this);
  // A running scale animation ends before anything it draws with goes.
  ScaleThread.reset();
  ScaleImage.reset();
  // A flight cut short gives the form its alignment back.
  if (form_ && !(form_->ComponentState() & rtl::csDestroying)) SetFormState(formState_ & ~(psMinimizing | psRestoring));
  BorderForm.reset();
  FreeRetiredBorderForms();
  ScrollHook.reset();
  // Only the provider that took the form's procedure gives it back: a passive or refused
  // one never held it.
  FreeTitleAnimations();
  const bool hadForm = form_ && hooked_;
  if (form_ && hooked_) Unhook();
  // A form that lives on takes its own look again: left with the region of the skin's
  // frame (or of its inner part, which a border window framed) it would show no title or
  // frame of its own, only what lies behind. One that never took the skin's look (the
  // provider the window-creation hook made, giving way to one the program makes before the
  // form shows) has nothing to undo: the region goes only where there is one, and a form
  // off the screen is painted whole when it shows.
  if (hadForm && !form_->IsDestroying() && form_->HandleAllocated()) {
    HWND wnd = form_->Handle();
    UpdateSysMenuStyle(false);  // the system's icon and caption buttons come back
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(wnd, current) != ERROR) SetWindowRgn(wnd, nullptr, FALSE);
    DeleteObject(current);
    if (IsWindowVisible(wnd))
      RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  if (form_) RemoveGluedEntries(form_);
  skinData_.reset();
  if (form_) SaveThirdPartyLists();
}

void TsSkinProvider::LoadThirdPartyLists() { HasThirdPartyLists = skin::LoadThirdPartyLists(ThirdParty, ThirdLists); }

void TsSkinProvider::SaveThirdPartyLists() {
  for (int i = 0; i < kThirdPartyKinds; ++i) ThirdParty.SetClassNames(i, ThirdLists[size_t(i)].Text());
}

void TsSkinProvider::Hook() {
  oldWndProc_ = form_->WindowProc;
  form_->WindowProc = [this](TMessage& m) { FormWndProc(m); };
  skinData_->FWndProc = form_->WindowProc;
  hooked_ = true;
  // Direct dispatch reaches the form through its skin state from now on.
  skinData_->AttachToWindow();
  FormActive = 1;
  // The manager's broadcasts reach a skinned form through this list.
  AddSkinnedForm(form_);
}

void TsSkinProvider::Unhook() {
  // The scroll hook wraps the provider's procedure: it goes first.
  ScrollHook.reset();
  // Only the provider that serves the form takes it off the list: a passive one leaving
  // must not cut the serving one off from the broadcasts.
  RemoveSkinnedForm(form_);
  form_->WindowProc = oldWndProc_;
  hooked_ = false;
  if (skinData_) {
    skinData_->DetachFromWindow();
    skinData_->FWndProc = oldWndProc_;
  }
  // A child with a menu of its own leaves the main form's menu line: the line is drawn
  // again without its items.
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild && form_->Menu())
    if (TsSkinProvider* p = MDISkinProvider; p && p != this && !p->IsDestroying() && p->form_ &&
                                             !(p->form_->ComponentState() & rtl::csDestroying)) {
      p->skinData_->InvalidateCache();
      p->MenuLineCount = -1;
      if (p->form_->HandleAllocated()) p->CallWndProc(WM_NCPAINT, 0, 0);
    }
}

TsSkinProvider* TsSkinProvider::ProviderOfAnswer(LRESULT answer) {
  return dynamic_cast<TsSkinProvider*>(reinterpret_cast<TacAnimatedForm*>(answer));
}

void TsSkinProvider::Loaded() {
  rtl::TComponent::Loaded();
  if (!form_) return;
  LoadThirdPartyLists();
  if (passive_ || forDialog_) return;
  TsSkinManager* m = skinData_->GetSkinManager();
  if (!m || !m->Active() || !m->IsSkinLoaded()) return;
  skinData_->FLoading = false;
  skinData_->UpdateSkinIndex(true);
  UpdateSkinIndexes();
  InitTitleButtons();
  if (RightToLeft()) m->UpdateRTLSysButtons(true);
}

void TsSkinProvider::Notification(rtl::TComponent* component, rtl::TOperation op) {
  rtl::TComponent::Notification(component, op);
  if (op == rtl::TOperation::opRemove) {
    std::erase_if(LabelColors, [&](const TacLabelColor& c) { return c.Label == component; });
    if (component == TitleBar) TitleBar = nullptr;
  }
  if (!skinData_) return;
  // A windowed control put on the form joins the adapter when its class is listed (in the
  // provider's own lists when it has any, else in the manager's).
  if (auto* control = dynamic_cast<gui::TWinControl*>(component); control && op == rtl::TOperation::opInsert && Adapter) {
    TsSkinManager* own = skinData_->GetSkinManager();
    if (HasThirdPartyLists || own) {
      const TacThirdPartyLists& lists = HasThirdPartyLists ? ThirdLists : own->ThirdPartyLists();
      if (IsInStringLists(lists, control->ClassName()) && AllowSkin3rdParty) AdapterAddNewItem(control);
    }
    return;
  }
  auto* m = dynamic_cast<TsSkinManager*>(component);
  if (!m) return;
  if (op == rtl::TOperation::opInsert && !skinData_->SkinManagerStored())
    skinData_->SetSkinManager(m);
  else if (op == rtl::TOperation::opRemove && skinData_->SkinManagerStored() && skinData_->GetSkinManager() == m)
    skinData_->ForgetSkinManager();
}

void TsSkinProvider::SetTitleBar(TsTitleBar* bar) {
  if (bar == TitleBar) return;
  if (TitleBar) {
    if (TitleBar->Provider == this) TitleBar->ForgetProvider();
    RemoveFreeNotification(TitleBar);
  }
  TitleBar = bar;
  if (bar) {
    // Each hears of the other's end: the bar may go before its provider or after it.
    if (bar->Provider && bar->Provider != this) bar->Provider->SetTitleBar(nullptr);
    bar->Provider = this;
    // An item whose own menu was closed by a click on it is this form's hot element again.
    bar->OnItemHot = [this](int32_t code) { SetHotItem(code, true); };
    FreeNotification(bar);
  }
  // The title shows the bar's items, or no longer shows those of a bar that went (a bar
  // linked while the provider is being made waits for the first paint).
  if (skinData_) RedrawNonClient();
}

void TsSkinProvider::SetCaptionAlignment(TacAlignment value) {
  if (value == CaptionAlignment) return;
  CaptionAlignment = value;
  skinData_->InvalidateCache();
  RedrawNonClient();
}

void TsSkinProvider::SetFormState(uint32_t value) {
  // The children are not aligned while the form flies to or from the task bar: each frame
  // of the flight would align them again.
  for (uint32_t bit : {psMinimizing, psRestoring}) {
    if (!form_) break;
    if ((value & bit) && !(formState_ & bit))
      form_->DisableAlign();
    else if (!(value & bit) && (formState_ & bit))
      form_->EnableAlign();
  }
  formState_ = value;
}

void TsSkinProvider::SetBoolProp(int index, bool value) {
  if (index < 0 || index >= 5 || boolProps_[index] == value) return;
  boolProps_[index] = value;
  if (!skinData_ || !form_) return;
  const bool live = OptionsLive() && !(form_->ComponentState() & rtl::csDesigning);
  HWND wnd = FormHandle();
  switch (index) {
    case 0:  // AllowExtBorders: the border window comes or goes, the form's own frame follows
      if (!live) return;
      UpdateExtBorders(true);
      skinData_->InvalidateCache();
      if (!wnd) return;
      RegionChanged = true;
      RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_NOERASE | RDW_INVALIDATE);
      UpdateRegion(true, false);
      break;
    case 1:  // DrawNonClientArea
      SetNonClientSkinned(value);
      break;
    case 2:  // ShowAppIcon
      if (!live) return;
      skinData_->InvalidateCache();
      if (form_->Visible()) RedrawNonClient();
      break;
    case 3:  // UseGlobalColor
      if (value && skinData_->IsSkinned(false) && !skinData_->FCustomColor)
        form_->SetColor(gui::TColor(skinData_->GetSkinManager()->GetGlobalColor()));
      break;
    case 4:  // UWPMode
      if (live) RefreshBorders();
      break;
  }
}

void TsSkinProvider::SetSkinProp(int index, const std::string& value) {
  std::string& target = index == 0 ? titleSkin_ : menuLineSkin_;
  if (target == value) return;
  target = value;
  if (!skinData_) return;
  if (index == 1) {
    // The menu line is painted in the frame's picture: a form that shows it paints it again.
    skinData_->InvalidateCache();
    if (!FormHandle() || !form_->Visible() || !OptionsLive() || !HasVisibleMainMenu()) return;
    if (BorderForm) UpdateBorderWindow(true);
    RedrawNonClient();
    return;
  }
  TitleSkinIndex = -1;
  skinData_->InvalidateCache();
  UpdateSkinIndexes();
  HWND wnd = FormHandle();
  if (!wnd || !form_->Visible() || !OptionsLive()) return;
  if (BorderForm)
    UpdateBorderWindow(true);
  else
    CallWndProc(WM_NCPAINT, 0, 0);
}

void TsSkinProvider::UpdateSkinIndexes() {
  TacSkinData* sd = skinData_ ? skinData_->GetScaledSkin() : nullptr;
  TsSkinManager* m = skinData_ ? skinData_->GetSkinManager() : nullptr;
  if (!sd || !m) {
    TitleSkinIndex = CaptionSkinIndex = HeaderSkinIndex = -1;
    return;
  }
  auto standard = [&](std::string_view name) {
    for (size_t i = 0; i < StandardSectionNames.size(); ++i)
      if (StandardSectionNames[i] == name) return sd->StandardSections[i];
    return -1;
  };
  // The caption section stands behind the caption only when the skin names one itself.
  CaptionSkinIndex = GetSkinIndex(*sd, "CAPTION") >= 0 ? standard("CAPTION") : -1;
  HeaderSkinIndex = GetSkinIndex(*sd, "FORMHEADER") >= 0 ? standard("FORMHEADER") : -1;
  TitleSkinIndex = titleSkin_.empty() ? standard("FORMTITLE") : m->GetSkinIndex(titleSkin_);
}

void TsSkinProvider::UpdateSectionIndexes() { UpdateSkinIndexes(); }

HWND TsSkinProvider::FormHandle() const { return form_ && form_->HandleAllocated() ? form_->Handle() : nullptr; }

}  // namespace skin
