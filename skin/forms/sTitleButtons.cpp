// The user's title buttons of a skinned form, and the fade of a title button's new look
// in a small layered window over it.
#include "skin/forms/sTitleButtons.h"

#include <algorithm>

#include "skin/core/acControlPaint.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"

namespace skin {

namespace {

void RepaintTitleOf(TsSkinProvider* p) {
  // While the form is still loading, a property change asks for no repaint.
  if (!p || !p->Form() || (p->ComponentState() & rtl::csLoading) || !p->SkinData()) return;
  // The cached picture is marked stale before the redraw, or the old title would be painted again.
  // RDW_FRAME works only together with RDW_INVALIDATE.
  p->SkinData()->InvalidateCache();
  if (p->Form()->HandleAllocated())
    RedrawWindow(p->Form()->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
}

}  // namespace

// ---------------------------------------------------------------- user title buttons

TsTitleButton::TsTitleButton(rtl::TCollection* collection)
    : rtl::TCollectionItem(collection), name_("TsTitleButton"), glyph_(std::make_unique<gui::TBitmap>(0, 0)) {
  WatchGlyph();
  // ByHitCode reverses this sum, so a code of 1002 leads back to the item at index 2.
  Data.HitCode = kHitUserButton + Index();
}

// A picture changed in place (loaded, resized, drawn on through Glyph()) ends the running
// fade as a new picture does, so the next fade shows it.
void TsTitleButton::WatchGlyph() {
  glyph_->OnChange = [this](rtl::TObject*) {
    delete Data.Animation;
    Data.Animation = nullptr;
  };
}

// The animation's destructor writes to Data through its Button pointer, so it is deleted here,
// while Data and the glyph still exist.
TsTitleButton::~TsTitleButton() { delete Data.Animation; }

TsSkinProvider* TsTitleButton::Provider() const {
  auto* c = dynamic_cast<TsTitleButtons*>(Collection());
  return c ? c->Provider() : nullptr;
}

void TsTitleButton::SetName(const std::string& name) {
  if (name != name_) name_ = name;
}

void TsTitleButton::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  RepaintTitleOf(Provider());
}

void TsTitleButton::SetGlyph(const gui::TBitmap* glyph) {
  // A picture without alpha keeps its own format: its bottom-left colour is its key.
  const gui::TPixelFormat pf = glyph ? glyph->PixelFormat() : gui::pf32bit;
  // The new bitmap has no OnChange until WatchGlyph runs below, so copying the pixels raises no
  // change. A null glyph gives an empty 0 by 0 picture, which DrawUserGlyph skips.
  glyph_ = std::make_unique<gui::TBitmap>(glyph ? glyph->Width() : 0, glyph ? glyph->Height() : 0, pf);
  if (glyph && !glyph->Empty())
    BitBlt(glyph_->Canvas().Handle(), 0, 0, glyph->Width(), glyph->Height(),
           const_cast<gui::TBitmap*>(glyph)->Canvas().Handle(), 0, 0, SRCCOPY);
  WatchGlyph();
  // The animation holds a bare pointer to the old bitmap, so it must not live on past the
  // replacement. The next StartTitleButtonFade makes a new one with the new glyph.
  delete Data.Animation;
  Data.Animation = nullptr;
}

void TsTitleButton::DoMouseDown(gui::TMouseButton button, gui::TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TsTitleButton::DoMouseUp(gui::TMouseButton button, gui::TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TsTitleButton::AssignTo(rtl::TPersistent* dest) const {
  auto* d = dynamic_cast<TsTitleButton*>(dest);
  // Assigning nothing reaches here with the button itself as destination.
  if (!d || d == this) {
    rtl::TCollectionItem::AssignTo(dest);
    return;
  }
  // The hit code and the running animation in Data stay with each button, and so does the hint
  // window. SetGlyph gives the destination its own copy of the picture.
  d->Enabled = Enabled;
  d->SetGlyph(glyph_.get());
  d->Hint = Hint;
  d->SetName(name_);
  d->UseSkinData = UseSkinData;
  d->OnMouseDown = OnMouseDown;
  d->OnMouseUp = OnMouseUp;
}

TsTitleButtons::TsTitleButtons(TsSkinProvider* provider)
    : rtl::TCollection([](rtl::TCollection* c) { return new TsTitleButton(c); }, provider), provider_(provider) {}

TsTitleButtons::~TsTitleButtons() {
  // With the provider cleared first, Provider() answers null for the buttons while they are being
  // freed. Clear runs here, while the collection is still a TsTitleButtons.
  provider_ = nullptr;
  Clear();
}

TsTitleButton* TsTitleButtons::ByHitCode(int32_t code) const {
  const int32_t i = code - kHitUserButton;
  return i >= 0 && i < Count() ? Items(i) : nullptr;
}

void DrawUserGlyph(TBitmap32& px, gui::TBitmap& glyph, const gui::TRect& r, bool pressed) {
  if (glyph.Empty()) return;
  const int shift = pressed ? 1 : 0;
  // A 16-pixel glyph in a 22-pixel place starts 3 pixels in, or 4 when pressed. A glyph larger
  // than the place gets a negative offset and stands out on both sides.
  const int x = r.Left + (r.Width() - glyph.Width()) / 2 + shift, y = r.Top + (r.Height() - glyph.Height()) / 2 + shift;
  if (glyph.PixelFormat() == gui::pf32bit) {
    TBitmap32 g = Pixels32(glyph);
    AlphaBlendRect(px, g, g.Bounds(), {x, y}, 255);
    return;
  }
  auto g32 = CopyBitmap32(glyph);
  TBitmap32 g = Pixels32(*g32);
  GdiFlush();
  // The comparison leaves out the top byte, which has no reliable alpha in such a picture. Pixels
  // that differ from the key are written fully opaque, and those falling outside the target are
  // skipped.
  const uint32_t key = g.At(0, g.Height() - 1) & 0xFFFFFF;
  for (int j = 0; j < g.Height(); ++j)
    for (int i = 0; i < g.Width(); ++i)
      if (x + i >= 0 && y + j >= 0 && x + i < px.Width() && y + j < px.Height() && (g.At(i, j) & 0xFFFFFF) != key) px.At(x + i, y + j) = g.At(i, j) | 0xFF000000u;
}

// ---------------------------------------------------------------- the fade window

void ShowFadePicture(std::unique_ptr<TacGlowForm>& window, gui::TBitmap& picture, const RECT& r, HWND ref, BYTE alpha) {
  const bool topmost = ref && (GetWindowLongPtrW(ref, GWL_EXSTYLE) & WS_EX_TOPMOST);
  if (!window) {
    window = std::make_unique<TacGlowForm>(nullptr);
    window->HandleNeeded();
    const LONG_PTR ex = GetWindowLongPtrW(window->Handle(), GWL_EXSTYLE);
    SetWindowLongPtrW(window->Handle(), GWL_EXSTYLE, ex | WS_EX_TRANSPARENT | (topmost ? WS_EX_TOPMOST : 0));
  }
  if (!window->HandleAllocated()) return;
  HWND wnd = window->Handle();
  // A picture wider than the place (a glow) stands out by half the difference each side.
  const int dx = (picture.Width() - (r.right - r.left)) / 2, dy = (picture.Height() - (r.bottom - r.top)) / 2;
  POINT at{r.left - dx, r.top - dy};
  // SetWindowPos puts a window below its anchor, so the window just above ref is the anchor that
  // leaves the picture directly over ref. When nothing lies above ref the result is null, which
  // means the top.
  HWND anchor = topmost ? HWND_TOPMOST : GetWindow(ref, GW_HWNDPREV);
  SetWindowPos(wnd, anchor, 0, 0, 0, 0, 0x613);
  const LONG_PTR ex = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
  SetWindowLongPtrW(wnd, GWL_EXSTYLE, ex | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT);
  // The position travels with the picture and its alpha in this call; the SetWindowPos above is
  // for the stacking order.
  UpdateLayeredImage(wnd, picture, alpha, &at);
  ShowWindow(wnd, SW_SHOWNOACTIVATE);
}

// ---------------------------------------------------------------- the title-button fade

TacSBAnimation::TacSBAnimation(rtl::TComponent* owner) : gui::TTimer(owner) {
  SetEnabled(false);
  SetInterval(12);
  OnTimer = [this](rtl::TObject*) { Tick(); };
}

TacSBAnimation::~TacSBAnimation() {
  // The timer stops before the window and picture go, so no tick finds them half freed. The
  // button's pointer is cleared only if it still names this animation.
  SetEnabled(false);
  Window.reset();
  Image.reset();
  if (Button && Button->Animation == this) Button->Animation = nullptr;
}

int32_t TacSBAnimation::GlowMargin() const {
  TsSkinManager* m = SkinData ? SkinData->GetSkinManager() : nullptr;
  TacSkinData* sd = SkinData ? SkinData->GetScaledSkin() : nullptr;
  // Only the hot state glows, and only for minimize, maximize and close, as the next test shows.
  // Pressing the button therefore brings the margin to 0.
  if (!m || !sd || !Button || !m->Effects.AllowGlowing || State != 1 || Button->GlyphIndex > 4) return 0;
  if (Button->HitCode != kHitMin && Button->HitCode != kHitMax && Button->HitCode != kHitClose) return 0;
  return sd->TitleBtnGlowMargins[Button->GlyphIndex];
}

int32_t TacSBAnimation::GlowElement() const {
  TacSkinData* sd = SkinData ? SkinData->GetScaledSkin() : nullptr;
  // A positive margin already proves that Button is set and its glyph index has passed the check
  // in GlowMargin, so the lines below use both without testing again.
  if (!sd || GlowMargin() <= 0) return -1;
  const TacIntArray& glows = sd->TitleBtnGlows[Button->GlyphIndex];
  return !glows.empty() && glows[0] >= 0 && size_t(glows[0]) < sd->Masks.size() ? glows[0] : -1;
}

RECT TacSBAnimation::ImageRect() const {
  RECT w{};
  if (HWND from = Origin ? Origin : Wnd) GetWindowRect(from, &w);
  if (!Button) return w;
  RECT r{w.left + Button->Rect.Left, w.top + Button->Rect.Top, w.left + Button->Rect.Right, w.top + Button->Rect.Bottom};
  if (const int32_t e = GlowElement(); e >= 0) {
    const TsMaskData& g = SkinData->GetScaledSkin()->Masks[size_t(e)];
    const int32_t m = GlowMargin();
    // The size comes from the glow's frame, not from the button plus two margins. With the
    // button's left edge at 600, a margin of 8 and a frame 46 wide, the picture runs from 592 to
    // 638.
    r = {r.left - m, r.top - m, r.left - m + g.FrameWidth, r.top - m + g.FrameHeight};
  }
  return r;
}

void TacSBAnimation::MakeImage() {
  // On the way back to the normal state the last picture is kept, so the hot or pressed look is
  // what fades out.
  if (State == 0 && Image) return;
  const RECT r = ImageRect();
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  if (!Image) Image = CreateBitmap32(w, h);
  TBitmap32 px = Pixels32(*Image);
  GdiFlush();
  FillBitmapRect(px, px.Bounds(), 0, 0);
  TacSkinData* sd = SkinData ? SkinData->GetScaledSkin() : nullptr;
  // A minimized form's minimize button restores it, so it takes the restore glyph. The value -1
  // means no button and skips the skin's drawing.
  const int glyph = !Button ? -1 : ForForm && Button->HitCode == kHitMin && IsIconic(Wnd) ? int(tgNorm) : Button->GlyphIndex;
  if (const int32_t e = GlowElement(); e >= 0) {
    // A glowing button shows its glow picture, the glyph drawn into it by the skin.
    const TsMaskData& g = sd->Masks[size_t(e)];
    TSkinOnBitmap skin(SkinData->GetSkinManager(), sd, *Image);
    const TBitmap32* from = g.Image ? g.Image : skin.Source.Master;
    for (int y = 0; y < std::min(px.Height(), g.FrameHeight); ++y)
      for (int x = 0; x < std::min(px.Width(), g.FrameWidth); ++x) {
        // The pixels are copied with their alpha from the element's own image, or from the skin's
        // master picture when it has none. The bounds tests keep a frame that reaches past the
        // source from being read outside it.
        const int sx = g.SrcRect.Left + x, sy = g.SrcRect.Top + y;
        if (from && sx >= 0 && sy >= 0 && sx < from->Width() && sy < from->Height()) px.At(x, y) = from->At(sx, sy);
      }
  } else if (sd && glyph >= 0 && glyph < int(sd->TitleBtnImages.size())) {
    const int32_t e = sd->TitleBtnImages[size_t(glyph)];
    if (e >= 0 && size_t(e) < sd->Masks.size()) {
      TSkinOnBitmap skin(SkinData->GetSkinManager(), sd, *Image);
      const TacBackgroundCache none;
      DrawMaskGlyph(px, {0, 0}, std::max(0, Button->State), 1, sd->Masks[size_t(e)], skin.Source.Master, none);
      // Fuchsia left by the element is the title's own colour on screen: nothing here.
      for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x)
          if (px.At(x, y) == 0x00FF00FFu) px.At(x, y) = 0;
    }
  }
  // The user's glyph goes on last, over the skin's picture, in the image's own coordinates.
  if (UserGlyph && Button) DrawUserGlyph(px, *UserGlyph, {0, 0, w, h}, Button->State == 2);
}

void TacSBAnimation::Show(int32_t alpha) {
  MakeImage();
  if (!Image) return;
  // Over the border window when one carries the title: placed just above the form, the
  // picture would lie between the form and its border window, hidden under the title.
  const HWND over = Cover && IsWindow(Cover) ? Cover : Origin && IsWindow(Origin) ? Origin : Wnd;
  ShowFadePicture(Window, *Image, ImageRect(), over, BYTE(std::clamp(alpha, 0, 255)));
}

void TacSBAnimation::DropPicture() {
  Window.reset();
  Image.reset();
}

void TacSBAnimation::Finished() { DropPicture(); }

// Tells whether the cursor has left the button, measured from the same origin as its rectangle;
// the right and bottom edges count as outside.
bool TacSBAnimation::MouseLeft() {
  if (!Button || !Wnd) return false;
  POINT c{};
  GetCursorPos(&c);
  RECT w{};
  GetWindowRect(Origin ? Origin : Wnd, &w);
  const int x = c.x - w.left, y = c.y - w.top;
  const gui::TRect& r = Button->Rect;
  if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return false;
  // The timer stops before the message is sent, so no further tick comes while the window handles
  // it. After the send no member is read.
  SetEnabled(false);
  SendMessageW(Wnd, WM_MOUSELEAVE, 0, 0);
  return true;
}

void StartTitleButtonFade(rtl::TComponent* owner, HWND wnd, TsCommonData* skinData, TacTitleButtonData& button,
                          int32_t steps, gui::TBitmap* userGlyph, HWND origin, HWND cover) {
  TsSkinManager* m = skinData ? skinData->GetSkinManager() : nullptr;
  // The count is at least 1, so the new state is reached even with the effect off or with zero
  // steps. Eight steps take about 96 ms at the 12 ms interval.
  const int32_t count = std::max(1, m && m->Effects.AllowAnimation ? steps : 0);
  TacSBAnimation* a = button.Animation;
  // An existing animation is reused with its window, skin data and glyph as first given. Only the
  // origin, cover and step count are refreshed, so a button whose glyph changes must lose its
  // animation first.
  if (!a) {
    a = new TacSBAnimation(owner);
    button.Animation = a;
    a->Wnd = wnd, a->SkinData = skinData, a->Button = &button, a->UserGlyph = userGlyph;
    a->ForForm = dynamic_cast<TsSkinProvider*>(owner) != nullptr;
  }
  a->Origin = origin && IsWindow(origin) ? origin : nullptr;
  a->Cover = cover && IsWindow(cover) ? cover : nullptr;
  a->StepCount = count;
  // The step count and windows have to be set before this call, which starts the change towards
  // the button's state.
  a->ChangeState(button.State, true);
}

}  // namespace skin
