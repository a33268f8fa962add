// The provider's border window: whether the extended border may show, the border window
// made, updated and freed, and its services to the animations (its place, its image kept
// through a skin change, held and shown again).
#include <windows.h>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {

using gui::TMessage;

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
  const bool hadBorderWindow = BorderForm != nullptr;
  if (!allow || !wnd || !HasBorder() || !DrawNonClient() || !ExtBordersAllowed(IsZoomed(wnd))) {
    BorderForm.reset();
  } else if (!BorderForm && !ShowsMinimizedStrip()) {
    // (A minimized form shows its strip in its own frame, also one shown minimized first:
    // its border window comes with the restore.)
    BorderForm = std::make_unique<TacBorderForm>(this);
    skinData_->InvalidateCache();
    if (IsWindowVisible(wnd)) BorderForm->UpdateBorderWindow(true);
  }
  // Whoever had it made or freed (a refresh, a paint finding no image, the show, a move, the
  // form's own allowance): a maximized form lies where it is maximized with it or without
  // it, the title the border window adds above the screen or none.
  FollowMaximizedBorders(hadBorderWindow);
  // With a border window the title is the border window's; without one, the form's own
  // caption takes the skin's scale.
  FitTitleBand();
}

void TsSkinProvider::CreateBorderForm() { BorderForm = std::make_unique<TacBorderForm>(this); }
void TsSkinProvider::FreeBorderForm() { BorderForm.reset(); }

void TsSkinProvider::RetireBorderForm() {
  if (!BorderForm) return;
  RetiredBorderForms.push_back(std::move(BorderForm));
  // Without a window to be told, the provider frees it when it goes.
  if (HWND wnd = FormHandle(); wnd && IsWindow(wnd))
    PostMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_FREERETIREDBORDER), 0);
}

void TsSkinProvider::RetireBorderFormWhenMaximized() {
  // However the form was maximized (its title, ShowWindow, WindowState): with the system's
  // own borders when maximized, or in UWP mode, it has no border window so.
  if (!BorderForm || !skinData_->GetSkinManager() || !IsZoomed(FormHandle()) || ExtBordersAllowed(false)) return;
  RetireBorderForm();
  // Also when the border windows were switched off while it stays maximized: the title the
  // border window added above the screen is the form's own again.
  FollowMaximizedBorders(true);
}

void TsSkinProvider::FreeRetiredBorderForms() {
  // Taken out first: a destructor that sends the form a message finds the list settled.
  std::vector<std::unique_ptr<TacBorderForm>> retired;
  retired.swap(RetiredBorderForms);
  retired.clear();
}
void TsSkinProvider::FreeBorderFormForOwnFrame(bool retire) {
  if (retire && BorderForm) {
    BorderForm->FreeBorderWindow();
    RetireBorderForm();
  }
  BorderForm.reset();
  skinData_->InvalidateCache();
  RegionChanged = true;
  UpdateRegion(false, false);
}
bool TsSkinProvider::BorderWindowShown() {
  HWND bw = BorderForm ? BorderForm->Handle() : nullptr;
  return bw && IsWindowVisible(bw);
}
void TsSkinProvider::UpdateBorderWindow(bool repaint, uint8_t) {
  if (BorderForm) BorderForm->UpdateBorderWindow(repaint);
}

void TsSkinProvider::DropBorderWindow() {
  if (BorderForm) BorderForm->FreeBorderWindow();
}

POINT TsSkinProvider::BorderOffset() {
  if (!BorderForm) return {};
  return {BorderForm->OwnerOffsetX(), BorderForm->OwnerOffsetY()};
}

void TsSkinProvider::RefreshBorderWindow() {
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
}

HWND TsSkinProvider::AnimBorderWindow() {
  if (!BorderForm) return nullptr;
  if (!BorderForm->Handle()) BorderForm->CreateBorderWindow();
  HWND h = BorderForm->Handle();
  if (h) SetWindowRgn(h, nullptr, FALSE);
  return h;
}

void TsSkinProvider::HoldBorderWindow(bool hold) {
  if (BorderForm) BorderForm->Updating = hold;
}

void TsSkinProvider::AnimBorderShown() {
  HWND h = BorderForm ? BorderForm->Handle() : nullptr;
  if (!h) return;
  if (HRGN rgn = BorderForm->CreateRegion(0, 0)) SetWindowRgn(h, rgn, TRUE);
  // The picture of the show held the client area too: the border window shows its own again.
  BorderForm->UpdateBorderWindow(true);
}

void TsSkinProvider::KeepBorderImage() {
  if (!BorderForm || !BorderForm->Handle()) return;
  // The mark stays after the picture is taken: the border window holds it until the change
  // is shown, whatever the form repaints meanwhile.
  SetFormState(formState_ | psCapturing);
  keptBorderImage_ = CreateFormImage(this, false);
  skinData_->InvalidateCache();
}

void TsSkinProvider::EndPaintingForSkinChange() {
  if (formState_ & psCapturing) SetFormState(formState_ & ~psCapturing);
  // The form held for the change shows it now: a disabled form's veil takes it afresh.
  if (formState_ & psDisabled) UpdateDisabledLook();
}

void TsSkinProvider::ShowKeptBorderImage(BYTE alpha) {
  HWND border = BorderForm ? BorderForm->Handle() : nullptr;
  if (!border || !keptBorderImage_) return;
  SetLayeredBitmap(border, keptBorderImage_.get(), alpha, nullptr);
  if (HRGN rgn = BorderForm->CreateRegion(0, 0); rgn && !SetWindowRgn(border, rgn, FALSE)) DeleteObject(rgn);
}

}  // namespace skin
