// The title's options (added text, form header, icon), the provider's user title buttons
// and title-bar items: their places in the title layout, their skin sections and their
// painting into the title image.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "gui/Forms.h"
#include "gui/ImgList.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGlyphDraw.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acShapes.h"
#include "skin/graphics/acShapesGdi.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"

namespace skin {

// ---------------------------------------------------------------- the title's options

void TacAddedTitle::SetFont(const gui::TFont& font) {
  // The new font is not compared with the old one, so each call goes on to Changed, even with an
  // equal font.
  Font.Assign(&font);
  Changed();
}

void TacAddedTitle::SetText(const std::string& text) {
  // An equal text ends here and costs no repaint.
  if (text == Text) return;
  Text = text;
  Changed();
}

void TacAddedTitle::SetShowMainCaption(bool value) {
  if (value == ShowMainCaption) return;
  ShowMainCaption = value;
  Changed();
}

// The setters store their value first and then come here. Without a provider, or while its options
// are not live, the value just waits for the next painting.
void TacAddedTitle::Changed() {
  if (provider_ && provider_->OptionsLive()) provider_->RedrawNonClient();
}

// The height is kept unscaled, and ScaledHeight converts it on each request. Zero and negative
// values are stored like others, but HeaderVisible then reports no header.
void TacFormHeader::SetAdditionalHeight(int32_t value) {
  if (value == AdditionalHeight) return;
  AdditionalHeight = value;
  // The band changes the frame's height: the whole image is built again, and shown now,
  // since the provider's skin state has no control of its own to repaint.
  if (provider_ && provider_->OptionsLive() && provider_->SkinData()) {
    provider_->SkinData()->Invalidate();
    provider_->RedrawNonClient();
  }
}

// Without a provider, its skin data or a scaled skin there is no scale to apply, and the plain
// number is returned.
int32_t TacFormHeader::ScaledHeight() const {
  TacSkinData* sd = provider_ && provider_->SkinData() ? provider_->SkinData()->GetScaledSkin() : nullptr;
  return sd ? sd->ScaleInt(AdditionalHeight) : AdditionalHeight;
}

// An empty 0 by 0 bitmap stands for no picture, here and in SetGlyph, so glyph_ is not left null.
TsTitleIcon::TsTitleIcon() : glyph_(CreateBitmap32(0, 0)) {}

// The picture is copied and the caller keeps its own. A null or empty one clears the icon.
void TsTitleIcon::SetGlyph(const gui::TBitmap* glyph) {
  if (!glyph || glyph->Empty()) {
    glyph_ = CreateBitmap32(0, 0);
  } else {
    glyph_ = CopyBitmap32(const_cast<gui::TBitmap&>(*glyph));  // only read
    if (glyph->PixelFormat() != gui::pf32bit) {
      // A picture without alpha is opaque but for its fuchsia.
      TBitmap32 px = Pixels32(*glyph_);
      // GDI may still hold drawing in its batch; it has to land before the pixels are read and
      // written directly.
      GdiFlush();
      // The comparison ignores the top byte. 0x00FF00FF becomes 0, fully clear, while 0x00123456
      // becomes 0xFF123456.
      for (int y = 0; y < px.Height(); ++y)
        for (int x = 0; x < px.Width(); ++x)
          px.At(x, y) = (px.At(x, y) & 0xFFFFFF) == 0xFF00FF ? 0 : px.At(x, y) | 0xFF000000u;
    }
  }
  if (provider_ && provider_->OptionsLive()) provider_->RedrawNonClient();
}

void TsTitleIcon::SetVisible(bool value) {
  if (value == Visible) return;
  Visible = value;
  // During an update of the skin data the new value is stored all the same, and only the repaint
  // is left out.
  if (provider_ && provider_->OptionsLive() && provider_->SkinData() && !provider_->SkinData()->FUpdating)
    provider_->RedrawNonClient();
}

// ---------------------------------------------------------------- user title buttons

TsTitleButtons& TsSkinProvider::TitleButtons() {
  // The list is made on the first request. The methods below test titleButtons_ itself, so
  // painting or laying out a title does not create an empty list.
  if (!titleButtons_) titleButtons_ = std::make_unique<TsTitleButtons>(this);
  return *titleButtons_;
}

// The header needs a height above zero and a valid section with at least two states; a section
// with a single state counts as no header.
bool TsSkinProvider::HeaderVisible() {
  TacSkinData* sd = skinData_ ? skinData_->GetScaledSkin() : nullptr;
  return FormHeader.AdditionalHeight > 0 && sd && HeaderSkinIndex >= 0 &&
         size_t(HeaderSkinIndex) < sd->Sections.size() && sd->Sections[size_t(HeaderSkinIndex)].States > 1;
}

// Hidden buttons are entered too, with their flag, so that place i in the layout stays button i.
// TakeTitleExtras reads the results back by that same index.
void TsSkinProvider::AddUserButtons(TacTitleInput& in) {
  if (!titleButtons_) return;
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    TsTitleButton* b = titleButtons_->Items(i);
    in.UserButtons.push_back({b->Visible(), b->UseSkinData, b->Glyph().Empty() ? 0 : b->Glyph().Width()});
  }
}

// Second half of the exchange begun by AddUserButtons: the finished layout is copied into the
// buttons, then the title bar gets what room is left. The loop stops at the shorter of the two
// lists, so a button the layout does not know keeps its former place.
void TsSkinProvider::TakeTitleExtras(const TacTitleLayout& t) {
  if (titleButtons_)
    for (int i = 0; i < titleButtons_->Count() && size_t(i) < t.User.size(); ++i) {
      TacTitleButtonData& d = titleButtons_->Items(i)->Data;
      const TacTitleButtonPlace& p = t.User[size_t(i)];
      d.Rect = {p.Rect.Left, p.Rect.Top, p.Rect.Right, p.Rect.Bottom};
      d.GlyphIndex = uint8_t(p.GlyphIndex);
      d.HitCode = p.HitCode;
      d.NormalTitle = p.NormalTitle;
    }
  if (!TitleBar) return;
  // Sections are resolved first, then the sizes, then the bar's rectangle. RecalcLayout comes last
  // because it places the items from the values set before it.
  PrepareTitleBarItems();
  // Sized at every layout of the title: an item's picture (its index in the bar's list) may
  // have been given since, and a sized item keeps room for both picture and caption.
  TitleBar->UpdateItemSizes();
  // The bar lies between the buttons and the icon, a spacing in from the buttons' side;
  // beside the icon another spacing when items are aligned to that side.
  const int32_t spacing = TitleInput().Spacing;
  auto visibleAligned = [&](TacItemAlign align) {
    for (int i = 0; i < TitleBar->Items.Count(); ++i)
      if (TacTitleBarItem* it = TitleBar->Items.Items(i); it->Visible() && it->Align() == align) return true;
    return false;
  };
  int32_t left = t.FreeLeft, right = t.FreeRight;
  const bool icon = !IconRect.IsEmpty();
  // With no icon, spacing 4 and free room from 30 to 400, the bar runs from 30 to 396, or from 34
  // to 400 when the system buttons are on the left.
  if (RTLSysButtons()) {
    if (icon && visibleAligned(TacItemAlign::tbaLeft)) left += spacing;
    left += spacing;
  } else {
    if (icon && visibleAligned(TacItemAlign::tbaRight)) left += spacing;
    right -= spacing;
  }
  TitleBar->BarRect = {left, TitleOffsetY(), right, TitleBottom};
  // The full right edge is kept without the spacing taken off above.
  TitleBar->FullRight = t.FreeRight;
  TitleBar->BarVCenter = TitleVCenter;
  TitleBar->RecalcLayout();
}

// An item's own section name goes first. If it is empty or the skin does not know it, the style's
// default is tried; the info and spacing styles have none and stay at -1, as does any item while
// there is no manager.
void TsSkinProvider::PrepareTitleBarItems() {
  if (!TitleBar) return;
  TsSkinManager* m = skinData_ ? skinData_->GetSkinManager() : nullptr;
  for (int i = 0; i < TitleBar->Items.Count(); ++i) {
    TacTitleBarItem* it = TitleBar->Items.Items(i);
    int32_t index = -1;
    if (m && !it->SkinSection().empty()) index = m->GetSkinIndex(it->SkinSection());
    if (index < 0 && m) {
      switch (it->Style()) {
        case TacBtnStyle::bsButton: index = m->GetSkinIndex("TB_BTN"); break;
        case TacBtnStyle::bsMenu: index = m->GetSkinIndex("TB_MENUBTN"); break;
        case TacBtnStyle::bsTab: index = m->GetSkinIndex("TB_TAB"); break;
        default: break;
      }
    }
    it->SkinIndex = index;
    // The callback holds this provider by pointer, so it must not be called once the provider is
    // gone. It lets the bar have an item painted into a bitmap other than the title image.
    it->InternalDraw = [this](TacTitleBarItem* item, const gui::TRect& r, gui::TBitmap& bmp) {
      PaintTitleBarItem(item, r, bmp);
    };
  }
}

void TsSkinProvider::PaintTitleBarItems(gui::TBitmap& cache) {
  if (!TitleBar) return;
  // Last to first; a pressed item of the tab style comes after the others so that it lies
  // over its neighbours. An item that reaches past the form's edge is not painted; with a
  // border window the items lie in its picture, where the form starts after the shadow.
  const int32_t formLeft = BorderOffset().x;
  // Each visible item with a place matches exactly one of the two passes, so nothing is painted
  // twice.
  for (bool pressedPass : {false, true})
    for (int i = TitleBar->Items.Count() - 1; i >= 0; --i) {
      TacTitleBarItem* it = TitleBar->Items.Items(i);
      if (!it->Visible() || it->ItemRect.IsEmpty() || TitleBar->IsPressedTab(it) != pressedPass) continue;
      // Touching the edge counts as reaching past it. With the form starting at 10 and 300 wide,
      // an item must lie between 11 and 309.
      if (it->ItemRect.Left <= formLeft || it->ItemRect.Right >= formLeft + form_->Width()) continue;
      PaintTitleBarItem(it, it->ItemRect, cache);
    }
}

bool TsSkinProvider::TitleBarItemHot() {
  return TitleBar && HotItem >= kHitTitleBarItem && HotItem - kHitTitleBarItem < TitleBar->Items.Count();
}

// A hit code is the base code plus the item's index, so base + 2 is the third item. Codes outside
// the bar's present range give null, which the hover, press and release methods take as nothing to
// do.
TacTitleBarItem* TsSkinProvider::TitleBarItemOf(int32_t code) {
  if (!TitleBar || code < kHitTitleBarItem || code - kHitTitleBarItem >= TitleBar->Items.Count()) return nullptr;
  return TitleBar->Items.Items(code - kHitTitleBarItem);
}

// The application's hint text is set before the switches are tested, so it changes even where no
// bubble may appear. The bubble needs the item, the form and, if there is one, the application to
// allow hints.
void TsSkinProvider::ShowTitleItemHint(TacTitleBarItem* item) {
  if (!item || item->Hint.empty() || !TitleBar) return;
  if (gui::Application) gui::Application->Hint = item->Hint;
  if (!item->ShowHint || !form_->ShowHint || (gui::Application && !gui::Application->ShowHint)) return;
  const int pause = gui::Application ? gui::Application->HintPause : 0;
  // With no pause there is nothing to wait for, and the timer is not involved.
  if (pause <= 0) {
    TitleBar->ShowItemHint(item);
    return;
  }
  // Item rectangles are relative to the window whose picture holds the title, the border window if
  // there is one. Adding that window's corner gives screen coordinates, which the timer compares
  // with the cursor.
  RECT w{};
  GetWindowRect(BorderWindowHandle() ? BorderWindowHandle() : FormHandle(), &w);
  HintRect = item->ItemRect.Offset(w.left, w.top);
  HintItem = item;
  if (!HintTimer) HintTimer = std::make_unique<TacTimer>(nullptr);
  // One timer serves all items: stopping and starting it begins the pause anew, and the latest
  // item replaces one still waiting.
  HintTimer->SetEnabled(false);
  HintTimer->SetInterval(unsigned(pause));
  HintTimer->OnTimer = [this](rtl::TObject*) {
    HintTimer->SetEnabled(false);
    POINT c{};
    GetCursorPos(&c);
    // The waiting item is taken out before anything is shown, so one wait gives at most one
    // bubble, and none if the mouse has left the rectangle meanwhile.
    TacTitleBarItem* pending = HintItem;
    HintItem = nullptr;
    if (pending && TitleBar && HintRect.Contains({c.x, c.y})) TitleBar->ShowItemHint(pending);
  };
  HintTimer->SetEnabled(true);
}

// The item's own handler runs before its state changes. The state must be set before the fade at
// the end, which reads it.
void TsSkinProvider::ItemHover(int32_t code, bool hot, bool repaint) {
  TacTitleBarItem* item = TitleBarItemOf(code);
  if (!item) return;
  if (hot) {
    if (item->OnMouseEnter) item->OnMouseEnter(item);
    if (gui::Screen) SetCursor(gui::Screen->Cursors(item->Cursor));
    TitleBar->SetItemState(item, 1);
    ShowTitleItemHint(item);
  } else {
    if (item->OnMouseLeave) item->OnMouseLeave(item);
    if (gui::Screen) SetCursor(gui::Screen->Cursors(gui::crDefault));
    TitleBar->SetItemState(item, 0);
    TitleBar->HideItemHint(item);
  }
  if (repaint) FadeTitleBarItem(item);
}

// The item's State is read here, so callers set it beforehand. A hidden item gets no fade.
void TsSkinProvider::FadeTitleBarItem(TacTitleBarItem* item) {
  if (!item->Visible()) return;
  TsSkinManager* m = skinData_->GetSkinManager();
  // With a border window the item is seen there: the fade is placed over it.
  StartItemFade(item, m && m->Effects.AllowAnimation ? 10 : 1, item->State > 0,
                BorderForm && BorderForm->Handle() ? BorderForm->BorderWindow.get() : nullptr);
}

void TsSkinProvider::ItemPress(int32_t code, gui::TPoint p) {
  TacTitleBarItem* item = TitleBarItemOf(code);
  if (!item) return;
  TitleBar->HideItemHint(item);
  // A menu item whose menu is missing or empty does not count as dropping down and gets the
  // pressed look like a button.
  const bool dropsDown = item->Style() == TacBtnStyle::bsMenu && item->DropdownMenu && item->DropdownMenu->HasItems();
  if (item->Style() != TacBtnStyle::bsTab && !dropsDown) {
    TitleBar->SetItemState(item, 2);
    FadeTitleBarItem(item);
  }
  // A class-layer menu dropped from a button or menu item is drawn like the skin's popups.
  TsSkinManager* m = skinData_->GetSkinManager();
  // The cast gives null for a missing menu as well as for one of another kind, so one test below
  // covers both.
  auto* popup = dynamic_cast<TacPopupDropdown*>(item->DropdownMenu);
  if (popup && popup->Menu && m && m->SkinnedPopups() &&
      (item->Style() == TacBtnStyle::bsButton || item->Style() == TacBtnStyle::bsMenu))
    SkinableMenus(m)->HookMenu(popup->Menu, true);
  // This comes after the menu has been hooked, so that a menu dropped by the press already has the
  // skin's drawing.
  TitleBar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, p.X, p.Y);
  // Read after the mouse-down has been handled: ItemRelease acts only if the item still counts as
  // pressed at this point.
  ButtonPressed = item->MouseDown;
}

// A release without a recorded press does nothing to the item. The flag is cleared in either case,
// so an old press cannot pair with a later release elsewhere.
void TsSkinProvider::ItemRelease(int32_t code, gui::TPoint p) {
  TacTitleBarItem* item = ButtonPressed ? TitleBarItemOf(code) : nullptr;
  ButtonPressed = false;
  if (!item) return;
  TitleBar->SetItemState(item, 0);
  TitleBar->ItemMouseUp(item, gui::TMouseButton::mbLeft, 0, p.X, p.Y);
  if (!item->Visible()) {
    delete item->Animation;
  } else if (!item->Down()) {
    // Still under the mouse, the item goes back to its hot look.
    POINT c{};
    GetCursorPos(&c);
    // WM_NCHITTEST takes screen coordinates, which is what GetCursorPos returns, so no conversion
    // is needed.
    gui::TMessage at{WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y), 0};
    if (HitTest(at) == code) {
      item->State = 1;
      FadeTitleBarItem(item);
    }
  }
  item->State = 0;
}

// Hiding drops the window owned by the button. Showing does nothing while that window is still
// there or when the hint is empty.
void TsSkinProvider::UserButtonHint(int32_t code, bool show) {
  TsTitleButton* b = titleButtons_ ? titleButtons_->ByHitCode(code) : nullptr;
  if (!b) return;
  if (!show) {
    b->HintWindow.reset();
    return;
  }
  if (b->HintWindow || b->Hint.empty()) return;
  POINT c{};
  GetCursorPos(&c);
  // The engine's hint controller keeps the bubbles it shows; a plain hint window is ours.
  gui::THintWindow* w = ShowHintWindow(b->Hint, {c.x, c.y});
  if (!ActiveHintShow) b->HintWindow.reset(w);
}

void TsSkinProvider::FreeTitleAnimations() {
  // Deleting a null pointer does nothing, so buttons without a running fade need no test.
  for (TacTitleButtonData* b : {&MinBtn, &MaxBtn, &CloseBtn, &HelpBtn, &MDIMin, &MDIMax, &MDIClose}) delete b->Animation;
  if (titleButtons_)
    for (int i = 0; i < titleButtons_->Count(); ++i) delete titleButtons_->Items(i)->Data.Animation;
  if (TitleBar)
    for (int i = 0; i < TitleBar->Items.Count(); ++i) delete TitleBar->Items.Items(i)->Animation;
}

void TsSkinProvider::PaintUserButtons(gui::TBitmap& cache) {
  if (!titleButtons_) return;
  TacSkinData* sd = skinData_->GetScaledSkin();
  if (!sd) return;
  TSkinOnBitmap skin(skinData_->GetSkinManager(), sd, cache);
  TBitmap32 px = Pixels32(cache);
  GdiFlush();
  // The image serves as its own background: masks blend with what is already in it, so the title
  // must be painted before the buttons.
  const TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
  for (int i = 0; i < titleButtons_->Count(); ++i) {
    TsTitleButton* b = titleButtons_->Items(i);
    const gui::TRect& r = b->Data.Rect;
    if (!b->Visible() || r.IsEmpty()) continue;
    // A button that does not use the skin's data gets -1 here, and only its glyph is drawn.
    const int32_t e = b->UseSkinData ? sd->TitleBtnImages[tgUserSkinned] : -1;
    const int32_t state = b->Data.ImageState();
    // In an inactive form only resting buttons are dimmed; a hot or pressed one keeps its full
    // look, unless it is disabled.
    const bool dim = !b->Enabled || (state == 0 && FormActive == 0);
    if (e >= 0 && size_t(e) < sd->Masks.size())
      DrawMaskGlyph(px, {r.Left, r.Top}, state, dim ? 2 : 1, sd->Masks[size_t(e)], skin.Source.Master, self);
    DrawUserGlyph(px, b->Glyph(), r, b->Data.State == 2);
  }
}

namespace {

bool ValidSection(const TacSkinData* sd, int32_t i) { return sd && i >= 0 && size_t(i) < sd->Sections.size(); }

}  // namespace

// Paints one item in stages: colours and state, the section, measuring and placing of picture,
// caption and arrow, then the drawing. PaintTitleBarItems calls it for the title image, and the
// InternalDraw callback for whatever bitmap the bar hands over.
void TsSkinProvider::PaintTitleBarItem(TacTitleBarItem* item, const gui::TRect& rect, gui::TBitmap& bmp) {
  TacSkinData* sd = skinData_ ? skinData_->GetScaledSkin() : nullptr;
  if (!item || !TitleBar || !sd || rect.IsEmpty()) return;
  TsSkinManager* m = skinData_->GetSkinManager();
  const int32_t si = item->SkinIndex;
  const bool siValid = ValidSection(sd, si);
  const int32_t drawState = TitleBar->ItemState(item);
  const TacBtnStyle style = item->Style();
  const bool formEnabled = form_ && form_->Enabled();
  // A dimmed item is painted in full on a copy of the target and mixed back at the end, so the
  // section, picture and text fade together over the same background.
  const bool dimmed = !item->Enabled() || !formEnabled || (style == TacBtnStyle::bsMenu && FormActive == 0 && drawState == 0);
  std::unique_ptr<gui::TBitmap> copy;
  if (dimmed) copy = CopyBitmap32(bmp);
  gui::TBitmap& work = dimmed ? *copy : bmp;
  const TacFontData& fd = item->FontData;
  int32_t n = siValid ? SectionStateFor(drawState, sd->Sections[size_t(si)].States) : 0;
  uint32_t fontColor = uint32_t(fd.Color);
  int32_t glowSize = fd.UseSysGlowing ? 0 : fd.GlowSize;
  uint32_t glowColor = fd.GlowColor;
  if (siValid && fd.UseSysColor) fontColor = sd->Sections[size_t(si)].StateParams[size_t(n)].FontColor;
  if (siValid && fd.UseSysGlowing) {
    // The skin's glow is capped: a size of 60 becomes 48. An item's own glow size is taken as it
    // is.
    glowSize = std::min(48, sd->Sections[size_t(si)].StateParams[size_t(n)].GlowSize);
    glowColor = sd->Sections[size_t(si)].StateParams[size_t(n)].GlowColor;
  }
  // -1 means that the caption is written in fontColor alone; a valid index hands the colouring to
  // that section's state n. The branches below must keep fontColor, colorSection and n in step.
  int32_t colorSection = fd.UseSysColor && siValid ? si : -1;
  const bool titleValid = ValidSection(sd, TitleSkinIndex);
  const int32_t titleState = titleValid ? SectionStateFor(FormActive, sd->Sections[size_t(TitleSkinIndex)].States) : 0;
  TBitmap32 px = Pixels32(work);
  GdiFlush();
  // Any bitmap but the cached image is cleared under the item first. In the cache the title is
  // already painted there and has to show through.
  if (&bmp != skinData_->FCache.get()) FillBitmapRect(px, {rect.Left, rect.Top, rect.Right, rect.Bottom}, 0, 0);

  gui::TRect r = rect;
  const int32_t barH = TitleBar->BarRect.Height();
  auto paintSection = [&](const gui::TRect& at) {
    if (!siValid) return;
    TSkinOnBitmap skin(m, sd, work);
    const TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
    // A section with fewer states than asked for gives its last one.
    PaintSkinSection(skin.Source, si, self, SectionStateFor(drawState, sd->Sections[size_t(si)].States), at,
                     {at.Left, at.Top}, px);
  };
  switch (style) {
    case TacBtnStyle::bsButton:
    case TacBtnStyle::bsInfo:
      paintSection(r);
      if (item->SkinSection().empty() && drawState == 0) {
        // A resting item without its own section reads like the title's text.
        n = FormActive ? 1 : 0;
        fontColor = fd.UseSysColor && titleValid ? sd->Sections[size_t(TitleSkinIndex)].StateParams[size_t(titleState)].FontColor
                                                 : uint32_t(fd.Color);
        glowSize = 0;
        if (fd.UseSysGlowing && titleValid) {
          glowSize = sd->Sections[size_t(TitleSkinIndex)].StateParams[size_t(titleState)].GlowSize;
          glowColor = sd->Sections[size_t(TitleSkinIndex)].StateParams[size_t(titleState)].GlowColor;
        }
        colorSection = titleValid ? TitleSkinIndex : -1;
        n = titleState;
      }
      break;
    case TacBtnStyle::bsMenu:
      if (siValid) {
        paintSection(r);
      } else {
        // The item is held to the bar's height less 2: in a bar of 24, an item 26 high is cut at
        // the bottom to 22.
        if (barH - 2 < r.Height()) r.Bottom = r.Top + barH - 2;
        if (TitleBar->MenuBtnBmp) {
          TBitmap32 pic = Pixels32(*TitleBar->MenuBtnBmp);
          // The picture holds three frames side by side, for rest, hot and pressed. At 90 pixels
          // wide, state 1 takes the columns from 30 to 60; states outside 0 to 2 are clamped.
          const int fw = TitleBar->MenuBtnBmp->Width() / 3;
          const int frame = std::min(std::max(drawState, 0), 2);
          DrawNinePart(px, pic, r, {8, 2, 8, 4}, {frame * fw, 0, frame * fw + fw, TitleBar->MenuBtnBmp->Height()});
        }
        if (fd.UseSysColor) fontColor = 0xFFFFFF, colorSection = -1;
        if (fd.UseSysGlowing) glowSize = 2, glowColor = 0x0E5A8D;
      }
      break;
    case TacBtnStyle::bsTab:
      // A tab gives way at its top, keeping its bottom edge in place, unlike the menu item above.
      if (barH - 2 < r.Height()) r.Top = r.Bottom - barH + 2;
      if (siValid) {
        gui::TRect t = r;
        // A tab that is not down starts 2 pixels lower, so the chosen one stands out above its
        // neighbours.
        if (!item->Down()) t.Top += 2;
        paintSection(t);
      }
      break;
    case TacBtnStyle::bsSpacing: n = FormActive ? 1 : 0; break;
  }

  // Text on a section that is mostly see-through and has no picture stands on the title
  // itself: it takes the title's colour, or it could vanish into the title.
  if (n == 0 && fd.UseSysColor && siValid && titleValid && sd->Sections[size_t(si)].BorderIndex < 0 &&
      sd->Sections[size_t(si)].StateParams[0].Transparency > 50) {
    fontColor = sd->Sections[size_t(TitleSkinIndex)].StateParams[size_t(titleState)].FontColor;
    // Without this the caption would still be written with the item's section and the colour just
    // chosen would be ignored.
    colorSection = -1;
  }

  // Content.
  const int32_t ppi = skinData_->GetPixelsPerInch();
  // Sizes are given for 96 pixels per inch: at 144, 10 becomes 15. Fractions are cut off.
  auto P = [&](int32_t v) { return v * ppi / 96; };
  const int32_t margin = MenuExtraMargin(style);
  // The font belongs to this method until DeleteObject below; a return added in between would leak
  // it.
  HFONT font = CreateItemFont(fd, ppi);
  SIZE text{};
  if (!item->Caption().empty()) text = GetTextSizeWithFont(font, item->Caption(), 0, false, 0, false);
  const bool arrow = (style == TacBtnStyle::bsButton || style == TacBtnStyle::bsMenu) && item->DropdownMenu;
  const int32_t a = arrow ? 2 * sd->ScaleInt(Globals().DefArrowSize) : 0;
  const int32_t arrowArea = arrow ? item->Spacing() + a : 0;
  gui::TBitmap* glyph = item->Glyph();
  // The image of the state: hot, pressed or disabled ones where the item names them.
  gui::TCustomImageList* images = TitleBar->Images;
  int32_t imageIndex = item->ImageIndex;
  if (!item->Enabled() || !formEnabled) imageIndex = item->DisabledImageIndex;
  else if (drawState == 1) imageIndex = item->HotImageIndex;
  else if (drawState == 2) imageIndex = item->PressedImageIndex;
  // Where the item names no image for its state, the normal one is used.
  if (imageIndex < 0) imageIndex = item->ImageIndex;
  const bool fromList = images && imageIndex >= 0 && imageIndex < images->Count();
  int32_t gw = 0, gh = 0;
  if (fromList && !item->StretchImage()) {
    gw = P(images->Width()), gh = P(images->Height());
  } else if (item->StretchImage()) {
    // A stretched picture fills the item less its margins on both sides: 40 wide with margins of 4
    // in all per side leaves 32 before scaling.
    gw = P(item->Width() - 2 * (margin + TitleBar->ItemsMargin)), gh = P(item->Height() - 2 * (margin + TitleBar->ItemsMargin));
  } else if (glyph && !glyph->Empty()) {
    // A glyph may be a strip of equal frames; the lower bound of 1 guards the division against a
    // count of zero.
    gw = P(glyph->Width() / std::max(1, item->NumGlyphs)), gh = P(glyph->Height());
  }
  const int32_t e = gw + (text.cx ? P(item->Spacing()) : 0);
  int32_t gx = r.Left + P(margin + TitleBar->ItemsMargin);
  if (item->Alignment == TacAlignment::taRightJustify)
    gx = r.Left + P(item->Width()) - e - int32_t(text.cx) - a - P(2 * 4);
  else if (item->Alignment == TacAlignment::taCenter)
    gx = std::max(r.Left, r.Left + (r.Width() - e - int32_t(text.cx) - arrowArea) / 2);
  // An auto-sized item's height is used as it stands, a fixed one is still to be scaled.
  const int32_t h = item->AutoSize() ? item->Height() : P(item->Height());
  gui::TRect g{gx, r.Top + (h - gh) / 2, gx + gw, r.Top + (h - gh) / 2 + gh};
  gui::TRect tr{g.Right, r.Top, g.Right, r.Top};
  if (gw && text.cx) tr.Left += P(item->Spacing()) * (style == TacBtnStyle::bsTab ? 2 : 1);
  UINT flags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP;
  if (text.cx) {
    tr.Top = r.Top + (h - text.cy) / 2;
    tr.Bottom = tr.Top + text.cy;
    // The caption ends at the item's edge at the latest, and DT_END_ELLIPSIS then shortens a text
    // that does not fit.
    tr.Right = std::min(tr.Left + int32_t(text.cx), r.Right);
  } else {
    tr.Right = tr.Left;
  }
  gui::TRect ar;
  if (a > 0) {
    ar.Left = tr.Right + (text.cx || gw ? sd->ScaleInt(4) : 0);
    ar.Top = r.Top, ar.Bottom = r.Bottom, ar.Right = ar.Left + a;
  }
  if (RightToLeft()) {
    // Reflects a rectangle inside the item, keeping its width: in an item from 100 to 200, a glyph
    // at 110 to 130 moves to 170 to 190.
    auto mirror = [&](gui::TRect& x) {
      const int32_t w = x.Width();
      x.Left = r.Left + r.Right - x.Right;
      x.Right = x.Left + w;
    };
    mirror(g), mirror(tr), mirror(ar);
    flags |= DT_RTLREADING | DT_RIGHT;
  }
  // A resting item's picture from an engine list is greyed into the colour it stands on
  // (the item's section, else the title's, else white) while the skin asks for discoloured
  // glyphs; the mouse over it brings its own colours back.
  const bool discoloured = fromList && !item->StretchImage() && drawState == 0 && item->Enabled() && formEnabled &&
                           m && m->Effects.DiscoloredGlyphs() && dynamic_cast<TacImageList*>(images);
  if (gw > 0 && gh > 0 && discoloured) {
    const uint32_t tint = siValid ? sd->Sections[size_t(si)].StateParams[0].Color
                          : titleValid ? sd->Sections[size_t(TitleSkinIndex)].StateParams[0].Color
                                       : 0xFFFFFFu;
    GdiFlush();
    TPoint size;
    DrawListImage(images, work, g.Left, g.Top, imageIndex, 0, TColor(tint), 0, 1, false, ppi, size);
  } else if (gw > 0 && gh > 0 && fromList) {
    ImageList_DrawEx(images->Handle(), imageIndex, work.Canvas().Handle(), g.Left, g.Top, gw, gh, CLR_NONE, CLR_NONE,
                     ILD_TRANSPARENT);
    GdiFlush();
  } else if (gw > 0 && gh > 0 && glyph && !glyph->Empty()) {
    TBitmap32 src = Pixels32(*glyph);
    const int32_t fw = glyph->Width() / std::max(1, item->NumGlyphs);
    // The source starts at column 0, so the first frame of a strip is drawn whatever the state.
    StretchAlphaBlend(px, g.Left, g.Top, gw, gh, src, 0, 0, fw, glyph->Height(), 255);
  }
  if (text.cx) {
    gui::TCanvas& c = work.Canvas();
    // The canvas gets the same face, height and style the caption was measured with, or the text
    // would not fit the rectangle computed for it.
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    c.Font().SetName(rtl::U8(lf.lfFaceName));
    c.Font().SetHeight(lf.lfHeight);
    c.Font().SetStyle((lf.lfWeight >= FW_BOLD ? gui::fsBold : 0u) | (lf.lfItalic ? gui::fsItalic : 0u) |
                      (lf.lfUnderline ? gui::fsUnderline : 0u) | (lf.lfStrikeOut ? gui::fsStrikeOut : 0u));
    c.Font().SetColor(gui::TColor(fontColor));
    c.Brush().SetStyle(gui::bsClear);
    if (glowSize != 0) {
      TacGlowMask mask;
      // The glow goes down before the caption, which is written over it.
      DrawTextGlow(work, item->Caption(), tr, flags, 15, glowSize, gui::TColor(glowColor), mask);
    }
    if (item->Enabled() && formEnabled) {
      WriteSkinTextOnBitmap(work, item->Caption(), true, tr, flags, colorSection >= 0 ? sd : nullptr, colorSection, n);
    } else {
      // A disabled item, or any item of a disabled form, writes its caption in the disabled
      // look: the section's normal font colour mixed into its colour, without contours.
      gui::TColor disabled = gui::TColor(fontColor);
      // Without a section to mix from, the disabled caption keeps fontColor.
      if (colorSection >= 0 && sd && size_t(colorSection) < sd->Sections.size()) {
        const TsGenState& s0 = sd->Sections[size_t(colorSection)].StateParams[0];
        disabled = gui::TColor(MixColors(s0.FontColor, s0.Color, DisabledTextWeight));
      }
      DrawTextOnBitmap32(work, item->Caption(), true, tr, flags, disabled, false);
    }
  }
  DeleteObject(font);
  if (a > 0 && m)
    DrawStyledArrow(work, gui::TColor(fontColor), gui::clNone, ar, adDown, 0, 0, 0,
                    TacArrowsStyle(m->Options.GetActualArrowsStyle()), ppi);
  // The handler gets the target and the full rectangle, not the working copy or the narrowed one.
  // For a dimmed item the copy is blended over the target after the handler has run.
  if (item->OnDrawItem) item->OnDrawItem(item, rect, bmp);
  if (dimmed) {
    TBitmap32 dst = Pixels32(bmp);
    GdiFlush();
    // 128 of 255 is about half: a channel of 100 in the copy over 200 in the target gives roughly
    // 150.
    BlendBitmapRect(dst, px, 128, {rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1}, {rect.Left, rect.Top});
  }
}

}  // namespace skin
