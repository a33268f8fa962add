// The provider's non-client painter: the cached image of the frame, shadow, title, icon,
// caption text, title buttons and grip composed from the skin, and that image copied onto
// the form's frame and client background.
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSkinProviderInternal.h"
#include "skin/hooks/acScrollWnd.h"

#include "skin/forms/acCtrlAdapter.h"

#include <algorithm>

#include "gui/Menus.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinManagerUnit.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGradientGdi.h"
#include "skin/graphics/acNineParts.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinSectionGdi.h"
#include "skin/graphics/acSkinText.h"
#include "skin/graphics/acTextPixels.h"

namespace skin {

using gui::TMessage;
using gui::TFormBorderStyle;

namespace {

// Either value in the added title's font counts as no colour chosen: PaintCaptionText then takes
// the title section's own font colour.
constexpr uint32_t kClWindowText = 0xFF000008, kClNone = 0x1FFFFFFF;

}  // namespace

// ---------------------------------------------------------------- the cached image

bool TsSkinProvider::PrepareCache() {
  if (!form_ || !hooked_ || !skinData_) return true;
  if (form_->ControlState & gui::csCreating) return true;
  // While the form is blended or animated the image stays as it is, unless scaling is going on as
  // well, which needs a picture of the new size.
  if ((formState_ & (psBlendMoving | psAnimating)) && !(formState_ & psScaling)) return true;
  if (skinData_->FSkinIndex < 0) return true;
  TacSkinData* sd = skinData_->GetScaledSkin();
  TsSkinManager* m = skinData_->GetSkinManager();
  if (!sd || !m || size_t(skinData_->FSkinIndex) >= sd->Sections.size()) return true;
  // The flag is dropped before SetWindowPos, which can send the form messages before it returns: a
  // paint that comes back into this method through them does not take this branch again.
  if (FontChanged) {
    FontChanged = false;
    MenuChanged = true;
    skinData_->InvalidateCache();
    SetWindowPos(FormHandle(), nullptr, 0, 0, 0, 0, 0x737);
  }
  const int32_t captionH = CaptionHeight(true);
  const TacRect shadow = GetShadowSize();
  const int32_t imageH = CacheHeight();
  const int32_t imageW = CacheWidth();
  const TsGeneralData& sec = sd->Sections[size_t(skinData_->FSkinIndex)];
  const int state = LimitState(FormActive, sec.States);

  if (!skinData_->FCache) skinData_->FCache = CreateBitmap32(imageW, imageH);
  gui::TBitmap& cache = *skinData_->FCache;
  if (cache.PixelFormat() != gui::pf32bit) SetPixelFormat32(cache);
  // The image covers the whole window with its shadow margins. At another size none of the old
  // pixels fit, so it is composed anew; at the same size and still valid, the method runs through
  // to ReleasePainting without painting.
  if (cache.Width() != imageW || cache.Height() != imageH) {
    cache.SetSize(imageW, imageH);
    skinData_->InvalidateCache();
  }
  // A maximized child still on its way to the screen changes the menu line once more: the
  // line is painted when it has settled.
  if (MenuChanged && form_->FormStyle == gui::TFormStyle::fsMDIForm)
    if (gui::TCustomForm* child = form_->ActiveMDIChild();
        child && child->HandleAllocated() && IsZoomed(child->Handle()) && (child->FormState() & gui::fsShowing))
      return true;
  const int32_t frameW = GetBorderWidth(true);
  const bool uwp = boolProps_[4];
  // In UWP mode the form is its client area alone; the rest of the image is its shadow.
  const gui::TRect frameRect = uwp ? ClientAreaRect()
                                   : gui::TRect{shadow.Left, shadow.Top, imageW - shadow.Right, imageH - shadow.Bottom};
  // The skin's border mode 1: the extended border's picture is the whole frame, the title
  // is painted on it.
  const bool extBorderMode1 = BorderForm && sd->BorderMode == 1;

  if (skinData_->FCacheInvalid) {
    TShowSteps::TScope step("form picture");
    UpdateTitleLayout();
    TSkinOnBitmap skin(m, sd, cache);
    TBitmap32 px = Pixels32(cache);
    // GDI may still hold drawing calls in its batch. They are flushed before the pixels are
    // written directly, or a late call could land on top of them.
    GdiFlush();
    // A form without a parent stands on nothing: its transparent parts stay fuchsia. A form
    // in a parent stands on what the parent shows there; a parent that cannot tell yet
    // leaves the form waiting for the next paint.
    TacBackgroundCache none;
    int32_t atX = frameRect.Left, atY = frameRect.Top;
    if (gui::TWinControl* parent = form_->Parent()) {
      TacBackgroundQuery q;
      QueryControlBackground(q, *parent, false);
      if (q.Kind == bkNotReady) {
        skinData_->HoldPainting();
        return false;
      }
      // The skin's pattern is laid from the form's place in its parent, so that it runs on from
      // what the parent shows; without a parent it starts at the frame's own corner.
      none = BackgroundQueryToCache(q);
      atX = form_->Left(), atY = form_->Top();
    }
    // The whole image is wiped first, shadow margins included, so nothing of the former picture
    // shows through where the skin leaves a pixel transparent.
    FillBitmapRect(px, px.Bounds(), clFuchsia, 0);
    // Without a usable border picture, or in UWP mode, the section's ground is painted alone and
    // its corners are handled separately.
    if (HasBorder() && skin.Source.ValidElement(sec.BorderIndex) && !uwp) {
      PaintSkinSection(skin.Source, skinData_->FSkinIndex, none, state, frameRect, {atX, atY}, px);
    } else {
      PaintSkinSectionBackground(skin.Source, skinData_->FSkinIndex, none, state, frameRect, {atX, atY}, px);
      PaintSectionCorners(skin.Source, skinData_->FSkinIndex, state, frameRect, px);
    }
    if (!uwp) PaintMarginGround(skin.Source, none, state, frameRect, {atX, atY}, px);
    // A form keeping a colour of its own shows it in its client area, not the skin's.
    if (skinData_->FCustomColor && form_->FormStyle != gui::TFormStyle::fsMDIForm)
      FillBitmapRect(px, ClientAreaRect(), gui::TColor(ColorToSkinRGB(uint32_t(form_->Color()), m)), 255);
    if (!extBorderMode1) PaintTitle(cache, imageW, state);
    PaintMenuLine(cache, imageW, state);
    // An MDI main form's client window shows the skin's MDI area where it lies.
    if (form_->FormStyle == gui::TFormStyle::fsMDIForm && MDIForm && form_->ClientHandle) {
      const int mdiIndex = m->GetSkinIndex("MDIAREA");
      RECT cr{}, fr{};
      if (mdiIndex >= 0 && GetWindowRect(form_->ClientHandle, &cr) && GetWindowRect(form_->Handle(), &fr)) {
        const POINT at = BorderOffset();
        // Both window rectangles are in screen coordinates. Taking off the form's corner gives a
        // place in the window, and BorderOffset moves it into the image: with the client window at
        // 108, the form at 100 and an offset of 5, the left edge is 108 - 100 + 5 = 13.
        const TRect r{cr.left - fr.left + at.x, cr.top - fr.top + at.y, cr.right - fr.left + at.x,
                      cr.bottom - fr.top + at.y};
        GdiFlush();
        PaintSkinSectionToDC(skin.Source, mdiIndex, none, 0, r, {0, 0}, cache.Canvas().Handle());
      }
    }
    if (!extBorderMode1) PaintCaptionText(cache, frameW);
    PaintTitleBarItems(cache);
    if (BorderForm && uwp) {
      PaintUWPShadow(cache, frameRect);
    } else if (BorderForm) {
      PaintShadow(cache, frameRect);
      // PaintShadow overwrites the pixels outside the frame and fills the transparent ones in its
      // corners, so in border mode 1 the title and its text have to wait until it is done.
      if (extBorderMode1) {
        PaintTitle(cache, imageW, state);
        PaintCaptionText(cache, frameW);
      }
    }
    if (GripVisible()) PaintGrip(cache);
    if (captionH != 0 && DrawNonClient() && !uwp) {
      // The strip is saved while it has no buttons on it yet. PaintTitleButtons begins by putting
      // it back, so saving after the buttons would keep their old glyphs in the title.
      SaveTitleRightPart(imageW, true);
      PaintTitleButtons(cache, imageW);
    }
    MenuChanged = false;
    // Marked valid before OnPaint runs: a handler that leads back into this method finds nothing
    // to compose instead of starting the picture again from within itself.
    skinData_->MarkCacheValid();
    if (form_->OnPaint) {
      // An iconic form shows no client area: its painting waits for the form to come back.
      if (IsIconic(FormHandle())) {
        // The image counts as ready for copying but is invalidated at once, so the next call
        // composes it again, this time with the OnPaint left out here.
        CacheReady = true;
        skinData_->InvalidateCache();
        skinData_->ReleasePainting();
        return true;
      }
      PaintFormOnCache(cache, uwp);
    }
    skinData_->PaintChildrenOuterEffects(form_, {ClientOffsetX(), ClientOffsetY()});
    // Only an empty rectangle is filled in here; a client size recorded earlier stays as it is.
    if (LastClientRect.IsEmpty()) {
      RECT cr{};
      GetClientRect(FormHandle(), &cr);
      LastClientRect = {0, 0, cr.right, cr.bottom};
    }
    CacheReady = true;
    // Marked once more, because OnPaint and the children's effects have run since the first time
    // and may have invalidated the image.
    skinData_->MarkCacheValid();
  }
  skinData_->ReleasePainting();
  return true;
}

// Gives the ring of FormBorderWidth pixels round the client area the section's plain ground in
// place of the border picture, cut off at the frame. With a client at 8, 30 sized 400 by 300 and a
// margin of 2, the ring reaches from 6, 28 to 410, 332 and leaves the client's own pixels
// untouched.
void TsSkinProvider::PaintMarginGround(const TacSectionSource& source, const TacBackgroundCache& behind, int state,
                                      const gui::TRect& frameRect, gui::TPoint at, TBitmap32& px) {
  const int32_t margin = FormBorderWidth();
  if (margin <= 0 || frameRect.IsEmpty()) return;
  // The client area with the form's own skinned bars, which lie inside the margin.
  const TacClientQuery q = ClientQuery();
  const int32_t x = ClientOffsetX(), y = ClientOffsetY();
  const TRect client{x, y, x + q.ClientWidth + q.VertScrollWidth, y + q.ClientHeight + q.HorzScrollHeight};
  const TRect outer{std::max(client.Left - margin, frameRect.Left), std::max(client.Top - margin, frameRect.Top),
                    std::min(client.Right + margin, frameRect.Right), std::min(client.Bottom + margin, frameRect.Bottom)};
  if (outer.IsEmpty()) return;
  // The ground as the frame's painting laid it before its border went over it.
  TBitmap32 ground(frameRect.Width(), frameRect.Height());
  // The ground is painted for the whole frame with the same origin as the frame itself, not just
  // for the ring, so its pattern meets the surrounding pixels without a seam. The scratch image
  // starts at the frame's corner, hence the subtraction when copying.
  PaintSkinSectionBackground(source, skinData_->FSkinIndex, behind, state, ground.Bounds(), at, ground);
  for (int32_t row = outer.Top; row < outer.Bottom; ++row)
    for (int32_t col = outer.Left; col < outer.Right; ++col)
      if (row < client.Top || row >= client.Bottom || col < client.Left || col >= client.Right)
        px.At(col, row) = ground.At(col - frameRect.Left, row - frameRect.Top);
}

// Lends the cache's DC to the form's canvas while OnPaint runs. The handler draws in client
// coordinates as usual, and the moved viewport origin puts its 0, 0 on the client area's corner in
// the image.
void TsSkinProvider::PaintFormOnCache(gui::TBitmap& cache, bool uwp) {
  gui::TCanvas& canvas = form_->Canvas();
  HDC dc = cache.Canvas().Handle();
  const int saved = SaveDC(dc);
  POINT org{};
  GetViewportOrgEx(dc, &org);
  SetViewportOrgEx(dc, org.x + ClientOffsetX(), org.y + ClientOffsetY(), nullptr);
  canvas.SetHandle(dc);
  canvas.Lock();
  // Takes the canvas off the DC before RestoreDC, which undoes the viewport shift along with
  // whatever clipping or objects the handler left selected.
  auto restore = [&] {
    canvas.Unlock();
    canvas.SetHandle(nullptr);
    RestoreDC(dc, saved);
  };
  try {
    // A handler that throws must not leave the form's canvas bound to the cache's DC, so the state
    // is put back on that path too before the exception goes on.
    form_->OnPaint(form_);
  } catch (...) {
    restore();
    throw;
  }
  restore();
  // With a border window the margin already holds the shadow PaintUWPShadow laid before OnPaint,
  // and clearing it would wipe that shadow away.
  if (uwp && !BorderForm) {
    // Whatever the painting put beside the client area is no part of a UWP form.
    TBitmap32 px = Pixels32(cache);
    GdiFlush();
    const gui::TRect client = ClientAreaRect();
    FillBitmapRectFrame(px, px.Bounds(), {client.Left, client.Top, client.Right, client.Bottom}, 0, 0);
  }
}

// Clears everything outside the client area to zero, then lays the shadow template around it.
// Without a template the cleared margin is the result.
void TsSkinProvider::PaintUWPShadow(gui::TBitmap& cache, const gui::TRect& clientRect) {
  TacSkinData* sd = skinData_->GetScaledSkin();
  TRect widths;
  const TBitmap32* shadow = sd ? FormShadowTemplate(*sd, FormActive != 0, widths, true) : nullptr;
  TBitmap32 px = Pixels32(cache);
  GdiFlush();
  const gui::TRect& c = clientRect;
  // Nothing but the client and the window shadow around it: the rest is see-through.
  for (int32_t y = 0; y < px.Height(); ++y)
    for (int32_t x = 0; x < px.Width(); ++x)
      if (x < c.Left || y < c.Top || x >= c.Right || y >= c.Bottom) px.At(x, y) = 0;
  if (!shadow) return;
  // The template's halves are its fixed edges, with one pixel left between them to stretch. A
  // template 41 wide gives (41 - 1) / 2 = 20, so a client 300 wide gets a shadow picture of 340.
  const int32_t fw = (shadow->Width() - 1) / 2, th = (shadow->Height() - 1) / 2;
  TBitmap32 around(c.Width() + 2 * fw, c.Height() + 2 * th);
  FillBitmapRect(around, around.Bounds(), 0, 0);
  DrawBitmapNineParts(around, *shadow, around.Bounds(), TRect{0, 0, shadow->Width(), shadow->Height()},
                      TRect{fw, th, fw, th}, TRect{255, 255, 255, 255}, TRect{1, 1, 1, 1}, true, false);
  for (int32_t y = 0; y < around.Height(); ++y)
    for (int32_t x = 0; x < around.Width(); ++x) {
      // The shadow picture begins fw and th before the client's corner and may be larger than the
      // margin the image has. What falls outside the image is skipped, and so is what lies over
      // the client.
      const int32_t ix = c.Left - fw + x, iy = c.Top - th + y;
      if (ix < 0 || iy < 0 || ix >= px.Width() || iy >= px.Height()) continue;
      if (ix >= c.Left && iy >= c.Top && ix < c.Right && iy < c.Bottom) continue;
      px.At(ix, iy) = around.At(x, y);
    }
}

// Draws the shadow as large as the image into a scratch bitmap, then takes from it the pixels
// outside the frame and those behind the frame's transparent corners. The frame must already be
// painted, since its transparent pixels decide where the corners let the shadow in.
void TsSkinProvider::PaintShadow(gui::TBitmap& cache, const gui::TRect& frameRect) {
  TacSkinData* sd = skinData_->GetScaledSkin();
  TRect widths;
  const TBitmap32* shadow = sd ? FormShadowTemplate(*sd, FormActive != 0, widths, GetBoolProp(4)) : nullptr;
  if (!shadow) return;
  TBitmap32 px = Pixels32(cache);
  GdiFlush();
  TBitmap32 around(px.Width(), px.Height());
  DrawFormShadow(around, shadow, widths);
  for (int32_t y = 0; y < px.Height(); ++y)
    for (int32_t x = 0; x < px.Width(); ++x)
      if (x < frameRect.Left || y < frameRect.Top || x >= frameRect.Right || y >= frameRect.Bottom)
        px.At(x, y) = around.At(x, y);
  // The frame's transparent corners show the shadow: the title's border picture (else the
  // form's) says how large the top corners are, the form's the bottom ones.
  auto border = [&](int32_t section) -> const TsMaskData* {
    return section >= 0 && size_t(section) < sd->Sections.size() ? Element(sd, sd->Sections[size_t(section)].BorderIndex)
                                                                  : nullptr;
  };
  const TsMaskData* bottom = border(skinData_->FSkinIndex);
  const TsMaskData* top = border(TitleSkinIndex);
  if (!top) top = bottom;
  const gui::TRect& f = frameRect;
  std::vector<gui::TRect> corners;
  if (top) {
    corners.push_back({f.Left, f.Top, f.Left + top->BorderLeft, f.Top + top->BorderTop});
    corners.push_back({f.Right - top->BorderRight, f.Top, f.Right, f.Top + top->BorderTop});
  }
  if (bottom) {
    corners.push_back({f.Left, f.Bottom - bottom->BorderBottom, f.Left + bottom->BorderLeft, f.Bottom});
    corners.push_back({f.Right - bottom->BorderRight, f.Bottom - bottom->BorderBottom, f.Right, f.Bottom});
  }
  // A border with no width or height on a side gives an empty corner, which is passed over.
  for (const gui::TRect& r : corners)
    if (r.Right > r.Left && r.Bottom > r.Top)
      FillTransparentFromBitmap(px, around, TRect{r.Left, r.Top, r.Right, r.Bottom}, TPoint{r.Left, r.Top});
}

// Lays the title section, the additional header, the icon and the band behind the system buttons
// over one another. PrepareCache calls it either before the shadow or after it, depending on the
// border mode.
void TsSkinProvider::PaintTitle(gui::TBitmap& cache, int32_t width, int32_t state) {
  const int32_t captionH = CaptionHeight(true);
  if (captionH == 0 || !DrawNonClient() || boolProps_[4]) return;
  TacSkinData* sd = skinData_->GetScaledSkin();
  TSkinOnBitmap skin(skinData_->GetSkinManager(), sd, cache);
  TBitmap32 px = Pixels32(cache);
  const int32_t topFrame = GetOwnBorderWidth(true);
  const TacRect shadow = GetShadowSize();
  const int32_t titleBottom = MenuLineTop();  // the menu line starts right under the title
  const gui::TRect frameRect{shadow.Left, shadow.Top, cache.Width() - shadow.Right, cache.Height() - shadow.Bottom};
  // The image serves as its own backdrop: transparent parts of each piece show what was painted
  // there before, which is why the pieces go on in this order.
  const TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
  if (skin.Source.ValidSection(TitleSkinIndex)) {
    const TsGeneralData& title = sd->Sections[size_t(TitleSkinIndex)];
    // An iconic form that is not the main one is nothing but title, so the section fills the frame
    // to its bottom edge.
    const gui::TRect r{frameRect.Left, frameRect.Top, frameRect.Right, IconicNotMain() ? frameRect.Bottom : titleBottom};
    PaintSkinSection(skin.Source, TitleSkinIndex, self, LimitState(FormActive, title.States), r, {r.Left, r.Top}, px);
  }
  if (FormHeader.AdditionalHeight > 0 && skin.Source.ValidSection(HeaderSkinIndex)) {
    // The header starts at the frame's top, not under the title, and so covers the title section
    // painted just before as well as the extra height.
    const gui::TRect r{frameRect.Left, frameRect.Top, frameRect.Right,
                       titleBottom + sd->ScaleInt(FormHeader.AdditionalHeight)};
    PaintSkinSection(skin.Source, HeaderSkinIndex, self, LimitState(FormActive, sd->Sections[size_t(HeaderSkinIndex)].States),
                     r, {r.Left, r.Top}, px);
  }
  PaintIcon(cache);
  const int32_t band = GetMaskIndex(*sd, skinData_->FSkinIndex, "TITLEBAR");
  if (SysButtonCount() > 0 && skin.Source.ValidElement(band)) {
    const TsMaskData& e = sd->Masks[size_t(band)];
    const gui::TRect r{width - skin::TitleBandWidth(TitleInput(), e.FrameWidth), 0, cache.Width(), topFrame + captionH};
    DrawSkinMask(px, r, self, e, skin.Source.Master, state, true);
  }
}

void TsSkinProvider::PaintIcon(gui::TBitmap& cache) {
  if (!IconVisible() || IconRect.IsEmpty()) return;
  TBitmap32 px = Pixels32(cache);
  GdiFlush();
  const gui::TRect r = IconRect;
  if (!TitleIcon.Glyph().Empty()) {
    // The title's own picture, with its alpha, scaled when its place has another size.
    TBitmap32 g = Pixels32(*TitleIcon.glyph_);
    if (g.Width() == r.Width() && g.Height() == r.Height())
      AlphaBlendRect(px, g, g.Bounds(), {r.Left, r.Top}, 255);
    else
      StretchAlphaBlend(px, r.Left, r.Top, r.Width(), r.Height(), g, 0, 0, g.Width(), g.Height(), 255);
    return;
  }
  // Keeps the pixels under the icon, since GDI drawing cannot be relied on to set their alpha. The
  // loop after DrawIconEx must walk the same clipped rows and columns in the same order, or the
  // index would compare different pixels.
  std::vector<TPixel> before;
  for (int y = std::max(0, r.Top); y < std::min(r.Bottom, px.Height()); ++y)
    for (int x = std::max(0, r.Left); x < std::min(r.Right, px.Width()); ++x) before.push_back(px.At(x, y));
  // A place 24 high asks for the big icon, one of 16 or less for the small one.
  const UINT kind = r.Height() > 16 ? ICON_BIG : ICON_SMALL2;
  // The form's own icon (WM_SETICON), else the one given to the application.
  HICON icon = HICON(SendMessageW(FormHandle(), WM_GETICON, kind, 0));
  if (!icon && gui::Application) icon = HICON(SendMessageW(gui::Application->Handle(), WM_GETICON, kind, 0));
  // Without an icon given to the application, the program file's own, as the shell shows it.
  if (!icon)
    if (const gui::TIcon* own = ApplicationIcon(kind != ICON_BIG)) icon = own->Handle();
  // The icon handles used here are borrowed: WM_GETICON hands out an icon its window still uses
  // and the stock icon is shared by the system, so none of them is destroyed after drawing.
  if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  DrawIconEx(cache.Canvas().Handle(), r.Left, r.Top, icon, r.Width(), r.Height(), 0, nullptr, DI_NORMAL);
  GdiFlush();
  // What the icon drew is opaque; the rest keeps the title's own alpha.
  size_t i = 0;
  for (int y = std::max(0, r.Top); y < std::min(r.Bottom, px.Height()); ++y)
    for (int x = std::max(0, r.Left); x < std::min(r.Right, px.Width()); ++x, ++i)
      if (px.At(x, y) != before[i]) px.At(x, y) |= 0xFF000000u;
}

// Works out the room left between icon and buttons, measures the caption and the added title,
// aligns them there as one group and draws them one after the other. CaptionRect is emptied first,
// so it stays empty on each way out that draws no caption.
void TsSkinProvider::PaintCaptionText(gui::TBitmap& cache, int32_t frameW) {
  CaptionRect = {};
  const int32_t captionH = CaptionHeight(true);
  if (captionH == 0 || !DrawNonClient() || boolProps_[4]) return;
  TacSkinData* sd = skinData_->GetScaledSkin();
  if (!sd) return;
  const TacRect shadow = GetShadowSize();
  TacCaptionTextQuery q;
  q.ImageWidth = cache.Width();
  q.FrameWidth = frameW;
  q.Shadow = shadow;
  q.TitleBottom = MenuLineTop();
  q.Centered = CaptionAlignment == TacAlignment::taCenter;
  q.RTLSysButtons = RTLSysButtons();
  q.IconVisible = IconVisible();
  q.IconWidth = IconRect.Width();
  q.Spacing = sd->ScaleInt(4);
  q.BILeft = sd->TitleBtnLeft, q.BIRight = sd->TitleBtnRight;
  q.TitleButtonsWidth = TitleButtonsWidth();
  q.CaptionSection = CaptionSkinIndex >= 0;
  q.Maximized = IsZoomed(FormHandle()) != FALSE;
  q.CenterOffset = sd->CenterOffset, q.TitleHeight = sd->TitleHeight, q.MaxTitleHeight = sd->MaxTitleHeight;
  TacRect r = CaptionTextRect(q);
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  const bool showCaption = AddedTitle.ShowMainCaption && (!TitleBar || TitleBar->ShowCaption);

  gui::TCanvas& canvas = cache.Canvas();
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  std::string fontName = rtl::U8(ncm.lfCaptionFont.lfFaceName);
  TsSkinManager* m = skinData_->GetSkinManager();
  // A font named by the manager for its mode goes before the system's caption font.
  if (const std::string named = m ? m->ModeFontName() : std::string(); !named.empty()) fontName = named;
  const std::string caption = form_->Caption();
  int32_t addedW = 0, addedH = 0, captionW = 0, captionH2 = 0;
  if (!AddedTitle.Text.empty()) {
    // The added title is measured in its own font before the canvas changes to the caption's. The
    // caption is then measured and drawn in that second font, and the added one is set again only
    // for its own drawing.
    UseAddedTitleFont(canvas, *sd);
    const SIZE s = GetTextSize(canvas, AddedTitle.Text);
    addedW = s.cx, addedH = s.cy;
  }
  canvas.Font().SetName(fontName);
  canvas.Font().SetStyle(0);
  canvas.Font().SetHeight(sd->ScaleInt(-13));
  // The caption is in the system's own character set, not one an added title's font left.
  canvas.Font().SetCharset(DEFAULT_CHARSET);
  if (showCaption) {
    const SIZE s = GetTextSize(canvas, caption);
    captionW = s.cx, captionH2 = s.cy;
  }
  // Drawn at a scale step of the manager's own while the system keeps none, the text takes
  // a pixel more height, as the system's title at a step would give it.
  const bool ownStep = m && m->GetScaleStep() > 0 && m->SystemScaleStep() == 0;
  // The taller text sets the line height, centred on TitleVCenter. Heights of 14 and 17 with a
  // centre of 20 give 17, from 20 - 8 = 12 to 29; the extra pixel of an own step makes it 18, from
  // 11 to 29.
  const int32_t textH = std::max(addedH, captionH2) + (ownStep ? 1 : 0);
  r.Top = TitleVCenter - textH / 2;
  r.Bottom = r.Top + textH;
  const bool rtlAlign = form_ ? form_->UseRightToLeftAlignment() : RightToLeft();
  AlignCaption(CaptionAlignment, rtlAlign, q.Spacing, captionW, addedW, r.Left, r.Right);
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (form_ ? form_->UseRightToLeftReading() : RightToLeft()) flags |= DT_RTLREADING;
  const int titleState = TitleSkinIndex >= 0 ? LimitState(FormActive, sd->Sections[size_t(TitleSkinIndex)].States) : 0;
  gui::TRect text = ToGui(r);
  if (showCaption && !caption.empty()) {
    int section = TitleSkinIndex;
    int textState = titleState;
    if (CaptionSkinIndex >= 0 && size_t(CaptionSkinIndex) < sd->Sections.size()) {
      // Measured on a copy, because DT_CALCRECT shrinks the rectangle to the text and the drawing
      // below still needs the full room. The caption's plate is that measure with 4 pixels added
      // at the sides and 2 above and below.
      gui::TRect calc = text;
      DrawTextOnCanvas(canvas, caption, calc, flags | DT_CALCRECT);
      const gui::TRect back{calc.Left - 4, calc.Top - 2, calc.Right + 4, calc.Bottom + 2};
      TSkinOnBitmap skin(m, sd, cache);
      TBitmap32 px = Pixels32(cache);
      textState = LimitState(FormActive, sd->Sections[size_t(CaptionSkinIndex)].States);
      PaintSkinSection(skin.Source, CaptionSkinIndex, MakeBackgroundCache(&px, 0, 0), textState, back,
                       {back.Left, back.Top}, px);
      // From here on glow and text colours come from the caption's section and its state, since
      // the text now stands on that plate and not on the title.
      section = CaptionSkinIndex;
    }
    if (section >= 0) {
      const TsGenState& st = sd->Sections[size_t(section)].StateParams[size_t(textState)];
      // The glow goes on before the text, so the letters stay on top of it.
      if (st.GlowSize != 0) {
        TacGlowMask mask;
        DrawTextGlow(cache, caption, text, flags, 15, st.GlowSize, gui::TColor(st.GlowColor), mask);
      }
    }
    canvas.Brush().SetStyle(gui::bsClear);
    WriteSkinText(canvas, caption, form_->Enabled(), text, flags, sd, section, textState);
    // Cut to the caption's measured width, or to the room when the caption was too long and got an
    // ellipsis.
    CaptionRect = {text.Left, text.Top, std::min(text.Right, text.Left + captionW), text.Bottom};
  }
  if (!AddedTitle.Text.empty()) {
    // Follows the caption after one spacing, or starts the line when the caption is hidden. From
    // 40, with a caption of 100, a spacing of 4 and an added width of 60, it runs from 144 to 208.
    int32_t left = text.Left + (showCaption ? captionW : 0) + q.Spacing;
    const gui::TRect added{left, text.Top, left + addedW + 4, text.Bottom};
    // The 4 spare pixels are part of this width, so a text measured at 4 pixels or less is not
    // drawn.
    if (added.Right - added.Left > 8 && TitleSkinIndex >= 0) {
      const TsGeneralData& title = sd->Sections[size_t(TitleSkinIndex)];
      uint32_t color = uint32_t(AddedTitle.Font.Color());
      if (color == kClWindowText || color == kClNone) color = title.StateParams[size_t(titleState)].FontColor;
      // On an inactive form the colour is mixed with the title's font colour for state 0, so that
      // the added text fades along with the caption.
      if (FormActive == 0) color = MixColors(color, title.StateParams[0].FontColor, 127);
      UseAddedTitleFont(canvas, *sd);
      canvas.Font().SetColor(gui::TColor(color));
      canvas.Brush().SetStyle(gui::bsClear);
      gui::TRect at = added;
      DrawTextOnCanvas(canvas, AddedTitle.Text, at, flags);
    }
  }
}

// Used for measuring as well as drawing, so the width reserved for the added title matches what is
// drawn. The colour is left to the caller, as it depends on the title's state.
void TsSkinProvider::UseAddedTitleFont(gui::TCanvas& canvas, const TacSkinData& sd) {
  canvas.Font().SetName(AddedTitle.Font.Name());
  canvas.Font().SetStyle(AddedTitle.Font.Style());
  canvas.Font().SetCharset(AddedTitle.Font.Charset());
  canvas.Font().SetHeight(sd.ScaleInt(AddedTitle.Font.Height()));
}

// Puts back the saved strip without buttons, then draws the buttons in their present states.
// Thanks to the strip the buttons can be drawn again without composing the whole image. A form
// without a system menu stops after the restore and so shows none.
void TsSkinProvider::PaintTitleButtons(gui::TBitmap& cache, int32_t width) {
  if (!HasBorder()) return;
  RestoreTitleRightPart(width);
  if (!HasSystemMenu()) return;
  TacSkinData* sd = skinData_->GetScaledSkin();
  TSkinOnBitmap skin(skinData_->GetSkinManager(), sd, cache);
  TBitmap32 px = Pixels32(cache);
  GdiFlush();
  const TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
  HMENU sys = GetSystemMenu(FormHandle(), FALSE);
  // A command counts as enabled when there is no system menu or when the menu lacks it, for which
  // GetMenuState returns -1. Only an item that is there and greyed or disabled turns its button
  // off.
  auto enabled = [&](UINT command) {
    if (!sys) return true;
    const UINT s = GetMenuState(sys, command, MF_BYCOMMAND);
    return s == UINT(-1) || !(s & (MF_GRAYED | MF_DISABLED));
  };
  const bool formEnabled = form_->Enabled();
  auto draw = [&](TacTitleButtonData& b, bool on) {
    const TsMaskData* e = Element(sd, b.GlyphIndex < kTitleButtonImages ? sd->TitleBtnImages[b.GlyphIndex] : -1);
    if (!e || b.Rect.IsEmpty()) return;
    const int32_t state = b.ImageState();
    // On an inactive form only a button in state 0 is faded; one in another state keeps its full
    // look. A disabled command or a disabled form fades the button in any state.
    const bool faded = (state == 0 && FormActive == 0) || !on || !formEnabled;
    DrawMaskGlyph(px, {b.Rect.Left, b.Rect.Top}, state, faded ? 2 : 1, *e, skin.Source.Master, self);
  };
  const TacSysButtons buttons = SysButtonsOf(form_, FormHandle(), SystemMenu.get());
  draw(CloseBtn, enabled(SC_CLOSE));
  // The one button stands for two commands: on a maximized form it follows the menu's restore
  // item, otherwise maximize.
  if (buttons.MaxVisible) draw(MaxBtn, enabled(IsZoomed(FormHandle()) ? SC_RESTORE : SC_MAXIMIZE));
  if (buttons.MinVisible) draw(MinBtn, enabled(SC_MINIMIZE));
  if (buttons.Help) draw(HelpBtn, true);
  PaintUserButtons(cache);
}

// Keeps a copy of the image's right end, x being its right edge. With a border of 8, buttons of
// 120, a shadow of 10 and the fixed 10, the strip is 148 wide and at x = 600 covers columns 452 to
// 599. Without fullHeight only the rows down to the title's end are copied, and titleRightRows_
// remembers how many are good.
void TsSkinProvider::SaveTitleRightPart(int32_t x, bool fullHeight) {
  gui::TBitmap* cache = skinData_ ? skinData_->FCache.get() : nullptr;
  if (!cache || cache->Empty()) return;
  const TacRect shadow = GetShadowSize();
  const int32_t w = GetBorderWidth(true) + TitleButtonsWidth() + shadow.Right + 10;
  const int32_t h = MenuLineTop() + MenuLineHeight() + GetBorderWidth(false);
  if (!titleRightPart_) titleRightPart_ = CreateBitmap32(w, h);
  if (titleRightPart_->Width() != w || titleRightPart_->Height() != h) titleRightPart_->SetSize(w, h);
  titleRightRows_ = fullHeight ? h : GetOwnBorderWidth(true) + CaptionHeight(true);
  BitBlt(titleRightPart_->Canvas().Handle(), 0, 0, w, titleRightRows_, cache->Canvas().Handle(), x - w, 0, SRCCOPY);
}

// Does nothing until a strip has been saved. x has to be the right edge given when saving, since
// the strip's place is reckoned back from it.
void TsSkinProvider::RestoreTitleRightPart(int32_t x) {
  gui::TBitmap* cache = skinData_ ? skinData_->FCache.get() : nullptr;
  if (!cache || !titleRightPart_ || titleRightRows_ == 0) return;
  const int32_t w = titleRightPart_->Width();
  BitBlt(cache->Canvas().Handle(), x - w, 0, w, titleRightRows_, titleRightPart_->Canvas().Handle(), 0, 0, SRCCOPY);
}

// Composes the image if it is invalid, then copies its frame part to the window's DC: everything
// but the client area when a border window is used, otherwise the top band and the three strips
// below it.
void TsSkinProvider::PaintNonClient(HDC dc) {
  if (!form_ || !hooked_ || !skinData_) return;
  if (skinData_->FCacheInvalid) {
    RECT wr{};
    GetWindowRect(FormHandle(), &wr);
    TacSkinData* sd = skinData_->GetScaledSkin();
    const TsGeneralData* sec = skinData_->Section();
    gui::TBitmap* c = skinData_->FCache.get();
    const bool complete = MenuChanged || !c || !sec || NoBorderImage(sec->BorderIndex, sd) || CacheWidth() != c->Width() ||
                          c->Height() != CacheHeight() || !HasBorder();
    // Read before PrepareCache, which sets CacheReady itself: the client is to be repainted only
    // if no finished image existed until now.
    if (complete) RepaintClient = !CacheReady;
    PrepareCache();
    skinData_->MarkCacheValid();
    skinData_->ReleasePainting();
  }
  gui::TBitmap* cache = skinData_->FCache.get();
  if (!cache || cache->Empty()) return;
  HDC src = cache->Canvas().Handle();
  if (BorderForm) {
    // The border window lies over the frame and shows the image: the window shows what the
    // image has under it, its client area left alone.
    RECT wr{}, cr{};
    GetWindowRect(FormHandle(), &wr);
    GetClientRect(FormHandle(), &cr);
    const POINT at = BorderOffset();
    // The DC counts from the window's corner and the image from its shadow's, so the offset is
    // taken off again: a client at 18, 40 in the image with an offset of 10, 10 lies at 8, 30 in
    // the window.
    const int32_t cx = ClientOffsetX() - at.x, cy = ClientOffsetY() - at.y;
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, cx, cy, cx + cr.right, cy + cr.bottom);
    BitBlt(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top, src, at.x, at.y, SRCCOPY);
    RestoreDC(dc, saved);
    return;
  }
  const int32_t w = cache->Width(), h = cache->Height();
  int32_t band = FrameHeight(true);
  // WS_CAPTION is made of two style bits, one of which is WS_BORDER, so both are compared; a plain
  // test for non-zero would take a form with a thin border for one with a title.
  if ((GetWindowLongW(FormHandle(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION) band = CaptionBandHeight();
  if (band != 0)
    BitBlt(dc, 0, 0, w, band, src, 0, 0, SRCCOPY);
  else if (HasMenuLine())
    BitBlt(dc, 0, 0, w, GetMenuLineCount() * MenuLineHeight() + 1, src, 0, 0, SRCCOPY);
  const int32_t fw = FrameWidth(true);
  // Left, right and bottom strips below the band.
  CopyBorderFromDC(dc, 0, band, w, h - band, src, 0, band, fw, 0, fw, fw);
}

// Copies the image's client part into r, leaving out the children, then paints the graphic
// controls over it. An MDI main form gets nothing here, as its client window covers that area. The
// clipping to r ends with RestoreDC, and the repaint PaintNonClient may have asked for is settled
// at the end.
void TsSkinProvider::PaintClientBackground(HDC dc, const gui::TRect& r, bool flag, bool printing) {
  if (!form_ || !hooked_ || !skinData_) return;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  if (skinData_->FCacheInvalid) PrepareCache();
  if (form_->FormStyle != gui::TFormStyle::fsMDIForm && skinData_->FCache) {
    // r is in client coordinates, so the client's offset is added to find the same spot in the
    // image.
    const gui::TPoint origin{ClientOffsetX(), ClientOffsetY()};
    PaintCacheExceptChildren(form_, skinData_.get(), {origin.X + r.Left, origin.Y + r.Top}, 0, 0, false, dc, r);
    PaintGraphicControls(dc, form_, true, {0, 0}, !printing);
  }
  RestoreDC(dc, saved);
  if (flag) EndUpdateChildControls(form_);
  RepaintClient = false;
}

// Places the grip by its own frame size, the border width and the shadow margins, so that it sits
// at the form's corner and not at the image's. A skin without a grip picture leaves the image
// unchanged.
void TsSkinProvider::PaintGrip(gui::TBitmap& cache) {
  TacSkinData* sd = skinData_->GetScaledSkin();
  const TsMaskData* e = Element(sd, sd ? sd->GripImage : -1);
  if (!e) return;
  TSkinOnBitmap skin(skinData_->GetSkinManager(), sd, cache);
  TBitmap32 px = Pixels32(cache);
  const TacPoint p = GripPositionFor(cache.Width(), cache.Height(), e->FrameWidth, e->FrameHeight, GetBorderWidth(true),
                                     GetShadowSize());
  DrawMaskGlyph(px, {p.X, p.Y}, 0, 1, *e, skin.Source.Master, MakeBackgroundCache(&px, 0, 0));
}

}  // namespace skin
