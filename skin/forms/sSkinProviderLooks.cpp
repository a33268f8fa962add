// The provider's passing looks: the veil over a disabled form (blurred when asked) and the
// cover over the frame while the system repaints the native caption.
#include <algorithm>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGdiPlus.h"

namespace skin {

namespace {
unsigned g_veilPictures = 0;
}  // namespace

unsigned TsSkinProvider::VeilPictures() { return g_veilPictures; }

void TsSkinProvider::ChangeOver() {
  // A form still held (an animation lets it go after the change) takes the picture owed
  // when it is let go.
  if (!veilOwed_ || Frozen) return;
  veilOwed_ = false;
  if (formState_ & psDisabled) UpdateDisabledLook();
}

std::unique_ptr<gui::TBitmap> TsSkinProvider::FormImageWithClient() {
  skinData_->InvalidateCache();
  PrepareCache();
  // The whole form as it prints itself, its windowed controls painted in at their places:
  // what the veil, a flight or a drag shows is the form the user sees, not its bare client.
  return CreateFormImage(this, false);
}

void TsSkinProvider::SetDisabledBlendValue(uint8_t value) {
  if (value == DisabledBlendValue) return;
  DisabledBlendValue = value;
  DisabledTintChanged();
}

void TsSkinProvider::SetDisabledBlendColor(uint32_t value) {
  if (value == DisabledBlendColor) return;
  DisabledBlendColor = value;
  DisabledTintChanged();
}

void TsSkinProvider::DisabledTintChanged() {
  if (!form_ || !skinData_ || (form_->ComponentState() & rtl::csDesigning) || form_->Enabled()) return;
  // The state as the disabling would have set it with this tint, so enabling ends it alike.
  const bool veiled = VeilWanted();
  SetFormState(veiled ? formState_ | psDisabled : formState_ & ~psDisabled);
  if (!veiled) {
    if (!DisabledForm) return;
    // The form shows itself again: its frame as the disabling without a veil painted it.
    DisabledForm.reset();
    RedrawNonClient();
    return;
  }
  if (HWND wnd = FormHandle(); DrawNonClient() && wnd && IsWindowVisible(wnd)) UpdateDisabledLook();
}

void TsSkinProvider::UpdateDisabledLook() {
  if (!form_ || !skinData_) return;
  if (form_->Enabled()) {
    DisabledForm.reset();
    return;
  }
  // A change of the manager holds the form and lets it go again, maybe more than once, before
  // it is over: a veil that shows takes its new picture once, as the change ends. A form
  // veiled while the change runs (a message box it shows meanwhile) is veiled at once.
  const bool shown = DisabledForm && DisabledForm->HandleAllocated() && IsWindowVisible(DisabledForm->Handle());
  if (TsSkinManager* own = skinData_->GetSkinManager(); shown && own && own->ChangeRunning()) {
    veilOwed_ = true;
    return;
  }
  veilOwed_ = false;
  // The form under its veil is drawn as the veil shows it, inactive, frame and client: what
  // it holds shows where the veil leaves it and once it is lifted over the veil, also when
  // only the tint changed while it stays disabled.
  const bool changed = TakeActivation(false);
  RedrawNonClient();
  if (changed) RepaintClientInState();
  auto image = FormImageWithClient();
  if (!image) return;
  ++g_veilPictures;
  // A veil whose window went with the form's (the form's window made anew) is made anew.
  if (DisabledForm && !DisabledForm->HandleAllocated()) DisabledForm.reset();
  if (!DisabledForm) {
    DisabledForm = std::make_unique<TacGlowForm>(nullptr);
    DisabledForm->HandleNeeded();
    SetWindowLongPtrW(DisabledForm->Handle(), GWL_EXSTYLE,
                      GetWindowLongPtrW(DisabledForm->Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
  }
  // With a border window the image is the border window's: the veil lies over it.
  RECT wr;
  GetWindowRect(BorderForm && BorderForm->Handle() ? BorderForm->Handle() : FormHandle(), &wr);
  const uint32_t c = DisabledBlendColor, keep = 255u - DisabledBlendValue;
  const uint32_t tint = ((c & 0xFF) * keep >> 8) | (((c >> 8) & 0xFF) * keep >> 8) << 8 | (((c >> 16) & 0xFF) * keep >> 8) << 16;
  TBitmap32 px = Pixels32(*image);
  GdiFlush();
  // The value is how much of the form's own look stays: 255 leaves it, 0 shows the colour.
  TintBitmap(px, DisabledBlendValue, gui::TColor(tint));
  // The skin's transparent corners stay transparent.
  for (int y = 0; y < px.Height(); ++y)
    for (int x = 0; x < px.Width(); ++x)
      if ((px.At(x, y) & 0xFFFFFF) == 0xFF00FF) px.At(x, y) = 0;
  // The band outside the visible frame: the shadow margins, in UWP mode all but the client.
  TacRect inner{0, 0, px.Width(), px.Height()};
  if (boolProps_[4]) {
    const gui::TRect c = ClientAreaRect();
    inner = {c.Left, c.Top, c.Right, c.Bottom};
  } else {
    const TacRect band = GetShadowSize();
    inner = {band.Left, band.Top, px.Width() - band.Right, px.Height() - band.Bottom};
  }
  auto fillBand = [&](TBitmap32& b, uint32_t pixel) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (x < inner.Left || y < inner.Top || x >= inner.Right || y >= inner.Bottom) b.At(x, y) = pixel;
  };
  if (DisabledBlured) {
    // The blur draws the band's dark in over the frame's edge, as a shadow would.
    TacSkinData* sd = skinData_->GetScaledSkin();
    const int transparency = sd ? std::clamp(sd->Shadow1Transparency, 0, 100) : 0;
    fillBand(px, uint32_t(255 * (100 - transparency) / 100) << 24);
    BlurBitmap(*image, 20);
  }
  // Only the frame and the client are veiled: the band is taken away again.
  {
    TBitmap32 b = Pixels32(*image);
    GdiFlush();
    fillBand(b, 0);
  }
  HWND veil = DisabledForm->Handle();
  // The veil is the form's own window: whatever brings the form to the top, the system
  // raises the veil along and keeps it over the form, in the order it lies among the other
  // windows the form owns (the message box stays over it); and it goes with the form's
  // window.
  if (const HWND owner = GetAncestor(FormHandle(), GA_ROOT); owner && GetWindow(veil, GW_OWNER) != owner)
    SetWindowLongPtrW(veil, GWLP_HWNDPARENT, LONG_PTR(owner));
  POINT at{wr.left, wr.top};
  if (boolProps_[4]) {
    // A UWP form is its client area alone: only that is veiled, not its shadow.
    const gui::TRect c = ClientAreaRect();
    if (c.Width() > 0 && c.Height() > 0) {
      auto client = CreateBitmap32(c.Width(), c.Height());
      BitBlt(client->Canvas().Handle(), 0, 0, c.Width(), c.Height(), image->Canvas().Handle(), c.Left, c.Top, SRCCOPY);
      image = std::move(client);
      // The image's client area goes over the form's, where the system has put it: a
      // maximized form without its caption keeps its client area elsewhere in its window
      // than the image's measures say, and a veil put by the window's corner would show
      // the form shifted (the image's top rows, black, over the form's first rows).
      POINT origin{0, 0};
      ClientToScreen(FormHandle(), &origin);
      at = {origin.x - (ClientOffsetX() - c.Left), origin.y - (ClientOffsetY() - c.Top)};
    }
  }
  UpdateLayeredImage(veil, *image, 255, &at);
  // The veil lies right above the form (above its border window), not over everything:
  // what shows over the form, a message box it raised or another program's window, stays
  // over its veil too.
  const HWND under = BorderForm && BorderForm->Handle() ? BorderForm->Handle() : FormHandle();
  PlaceRightAbove(veil, under, SWP_NOREDRAW | SWP_NOSENDCHANGING | SWP_SHOWWINDOW);
  DisabledForm->Show();
}

void TsSkinProvider::ShowCaptForm() {
  if (!form_ || !DrawNonClient() || boolProps_[4] || (!form_->Enabled() && DisabledBlured) || InAnimation) return;
  HWND wnd = FormHandle();
  if (!wnd || IsIconic(wnd) || !IsWindowVisible(wnd) || (formState_ & psBlendMoving)) return;
  // A child while its main form's painting is held back gets no cover either.
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild && MDISkinProvider && MDISkinProvider->RedrawLock > 0) return;
  // A border window carries the title: only a menu line is left for the system to paint over.
  if (BorderForm && !HasVisibleMainMenu()) return;
  if (!CaptForm) {
    CaptForm = std::make_unique<TacCaptForm>(nullptr);
    CaptForm->Provider = this;
    CaptForm->HandleNeeded();
    if (!CaptForm->HandleAllocated()) {
      CaptForm.reset();
      return;
    }
  }
  RECT wr;
  GetWindowRect(wnd, &wr);
  const bool topmost = GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST;
  HWND cover = CaptForm->Handle();
  if (BorderForm) {
    // The cover lies over the menu line only, as the border window's image shows it.
    const int32_t frame = GetBorderWidth(false);
    const int32_t ch = GetMenuLineCount() * MenuLineHeight() + 1;
    const int32_t top = wr.top + ClientOffsetY() - BorderOffset().y - ch;
    SetWindowRgn(cover, nullptr, FALSE);
    SetWindowPos(cover, topmost ? HWND_TOPMOST : HWND_TOP, wr.left + frame, top, wr.right - wr.left - 2 * frame, ch,
                 SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    RedrawWindow(cover, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    Sleep(40);
    return;
  }
  const int w = wr.right - wr.left, h = wr.bottom - wr.top;
  HRGN region;
  if (IsZoomed(wnd)) {
    const gui::TRect a = GetFormWorkArea(form_);
    region = CreateRectRgn(a.Left - wr.left, a.Top - wr.top, a.Right - wr.left, a.Bottom - wr.top);
  } else {
    // The form's own shape: what lies outside its rounded corners stays visible.
    region = CreateRegion(0, 0);
    if (!region) region = CreateRectRgn(0, 0, w, h);
  }
  ExcludeWindowsAbove(wnd, region, {wr.left, wr.top});
  // Only the frame is covered: the client area goes on painting itself.
  const gui::TRect c = GetClientRectInWindow(wnd);
  HRGN client = CreateRectRgn(c.Left, c.Top, c.Right, c.Bottom);
  CombineRgn(region, region, client, RGN_DIFF);
  DeleteObject(client);
  if (form_->Parent() || form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    // A form inside another is covered only where it can be seen.
    HDC dc = GetWindowDC(wnd);
    RECT box{};
    const int kind = GetClipBox(dc, &box);
    ReleaseDC(wnd, dc);
    if (kind == NULLREGION || kind == ERROR) {
      DeleteObject(region);
      CaptForm.reset();
      return;
    }
    HRGN visible = CreateRectRgnIndirect(&box);
    CombineRgn(region, region, visible, RGN_AND);
    DeleteObject(visible);
  }
  SetWindowRgn(cover, region, FALSE);  // the window owns the region now
  const UINT flags = SWP_NOREDRAW | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
  if (form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    // A child's caption is all the system paints over: the cover is the caption band, and
    // stays where it is among the windows (raised, it would lie over the main form's
    // other windows too).
    SetWindowPos(cover, nullptr, wr.left, wr.top, w, CaptionBandHeight(), flags | SWP_NOZORDER);
  } else {
    SetWindowPos(cover, topmost ? HWND_TOPMOST : HWND_TOP, wr.left, wr.top, w, h, flags);
  }
  ShowWindow(cover, SW_SHOWNOACTIVATE);
  RedrawWindow(cover, nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  // The cover must be on the screen before the system paints its caption.
  Sleep(40);
}

void TsSkinProvider::HideCaptForm() { CaptForm.reset(); }

void TsSkinProvider::PassCovered(gui::TMessage& m) {
  ShowCaptForm();
  if (oldWndProc_) oldWndProc_(m);
  HideCaptForm();
}

}  // namespace skin
