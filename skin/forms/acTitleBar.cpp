// The title bar's items and the bar itself: their properties, sizes and places in the
// title, their painting, the mouse over them and the hover fade of an item.
#include "skin/forms/acTitleBar.h"

#include <algorithm>

#include "gui/Forms.h"
#include "rtl/Utf.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSysUtils.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinText.h"

namespace skin {

// Measures, lays out and tracks the items a form shows in its skinned title, and fades their look
// when it changes. A changed item property goes through RefreshItem, which may measure the item
// anew, drops its fade picture and asks the form by message to repaint. RecalcLayout turns the
// stored sizes into ItemRect, which menus, hit checks and fade windows then use. The provider must
// be linked and its skin loaded before sizes or repaints happen. This flag is shared by all bars:
// it carries the fact of an open or just closed menu from one mouse press to the next.
bool DropDownShowing = false;

// TPM_RETURNCMD makes the call wait and hand back the chosen command instead of sending it; 0
// means that nothing was chosen, and nothing is posted. Posting, not sending, lets the mouse
// handling that opened the menu finish before the command runs.
void TacSystemDropdown::Popup(HWND owner, int x, int y, bool rightToLeft) {
  const UINT flags = TPM_LEFTBUTTON | TPM_TOPALIGN | (rightToLeft ? TPM_RIGHTALIGN | TPM_LAYOUTRTL : TPM_LEFTALIGN);
  const UINT cmd = TrackPopupMenu(Menu, flags | TPM_RETURNCMD, x, y, 0, owner, nullptr);
  if (cmd) PostMessageW(owner, WM_COMMAND, cmd, 0);
}

// ---------------------------------------------------------------- items

TacTitleBarItem::TacTitleBarItem(rtl::TCollection* collection)
    : rtl::TCollectionItem(collection), name_("TacTitleBarItem"), glyph_(std::make_unique<gui::TBitmap>(0, 0)) {}

// The animation's destructor writes back into this item, which works because the item's members
// still exist while this body runs.
TacTitleBarItem::~TacTitleBarItem() { delete Animation; }

// An item that is in no collection, or in one of another kind, has no bar. Callers must expect
// nullptr.
TsTitleBar* TacTitleBarItem::Bar() const {
  auto* items = dynamic_cast<TacTitleItems*>(Collection());
  return items ? items->Bar() : nullptr;
}

// The data is stored in any case, but the form is told only of a changed flag or glow: FontHeight
// going from -11 to -13 with the flags alike is kept without a repaint.
void TacTitleBarItem::SetFontData(const TacFontData& v) {
  const bool look = FontData.LookChanged(v);
  FontData = v;
  if (!look) return;
  TsTitleBar* b = Bar();
  gui::TCustomForm* f = b ? b->BarForm() : nullptr;
  if (f && f->HandleAllocated()) SendMessageW(f->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_TITLECHANGED), 1);
}

void TacTitleBarItem::Refresh(bool resize) {
  if (TsTitleBar* b = Bar()) b->RefreshItem(this, resize);
}

void TacTitleBarItem::SetInt(int32_t& field, int32_t v) {
  // A pressed item changed under the mouse starts again from normal.
  if (State == 2) State = 0;
  // Set does nothing for an equal value, so the reset of State above can happen without a refresh.
  Set(field, v, true);
}

// AutoSize and StretchImage exclude each other: switching one on clears the other's field
// directly, so that the one Set below brings a single refresh with both values in place.
void TacTitleBarItem::SetAutoSize(bool v) {
  if (v) stretchImage_ = false;
  Set(autoSize_, v, true);
}

void TacTitleBarItem::SetStretchImage(bool v) {
  if (v) autoSize_ = false;
  Set(stretchImage_, v, true);
}

// OnChanged runs before the repaint, so what it changes on the item is already seen by it. The
// section is no input of the size measurement, hence no resize.
void TacTitleBarItem::SetSkinSection(const std::string& v) {
  if (v == skinSection_) return;
  skinSection_ = v;
  if (OnChanged) OnChanged(this);
  if (TsTitleBar* b = Bar()) b->RefreshItem(this, false);
}

void TacTitleBarItem::SetGlyph(const gui::TBitmap* glyph) {
  auto* src = const_cast<gui::TBitmap*>(glyph);  // only read
  // No picture is kept as an empty 0 x 0 bitmap, not as a null pointer, so Glyph() can be asked
  // for its size at once. The given bitmap stays the caller's.
  if (!src || src->Empty())
    glyph_ = std::make_unique<gui::TBitmap>(0, 0);
  else if (src->PixelFormat() == gui::pf32bit)
    glyph_ = CopyBitmap32(*src);
  else
    // A picture without alpha is drawn transparent: the colour of its top-left pixel is
    // left out, the rest opaque.
    glyph_ = CopyKeyedBitmap32(*src, GetPixel(src->Canvas().Handle(), 0, 0) & 0xFFFFFF);
  if (TsTitleBar* b = Bar()) b->RefreshItem(this, true);
}

void TacTitleBarItem::SetDown(bool v) {
  if (v == down_) return;
  down_ = v;
  TsTitleBar* b = Bar();
  // The state is set before the group is released and the bar repainted, so the item is drawn
  // pressed, or normal when it comes up.
  if (b) b->SetItemState(this, v ? 2 : 0);
  // A tab belongs to a group even with index 0, while other styles need an index other than 0. A
  // released item gets no special treatment when v is false: the group may then have none down.
  if (v && (groupIndex_ != 0 || style_ == TacBtnStyle::bsTab) && Collection()) {
    for (int i = 0; i < Collection()->Count(); ++i) {
      auto* other = static_cast<TacTitleBarItem*>(Collection()->Items(i));
      if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
        // Written to the field, not through SetDown, which would refresh the bar once for each
        // released item; the one refresh at the end covers them all.
        other->down_ = false;
        other->State = 0;
      }
    }
  }
  if (b) b->RefreshItem(this, false);
}

void TacTitleBarItem::AssignTo(rtl::TPersistent* dest) const {
  // A destination of another class also fails the cast and goes to the base class.
  auto* d = dynamic_cast<TacTitleBarItem*>(dest);
  // Assigning nothing reaches here with the button itself as destination.
  if (!d || d == this) {
    rtl::TCollectionItem::AssignTo(dest);
    return;
  }
  // The fields are written past their setters, which would each refresh the bar. What belongs to
  // the running item, such as State, ItemRect and Animation, is not copied.
  d->align_ = align_, d->style_ = style_, d->caption_ = caption_, d->visible_ = visible_, d->enabled_ = enabled_;
  d->autoSize_ = autoSize_, d->stretchImage_ = stretchImage_, d->width_ = width_, d->height_ = height_;
  d->spacing_ = spacing_, d->groupIndex_ = groupIndex_, d->down_ = down_, d->name_ = name_;
  d->skinSection_ = skinSection_;
  // The glyph goes through its setter because each item owns its own bitmap; a plain pointer copy
  // would have two owners. DropdownMenu below is not owned, so both items share it.
  d->SetGlyph(glyph_.get());
  d->Alignment = Alignment, d->DropdownMenu = DropdownMenu, d->FontData = FontData, d->Hint = Hint;
  d->ShowHint = ShowHint, d->ImageIndex = ImageIndex, d->HotImageIndex = HotImageIndex;
  d->PressedImageIndex = PressedImageIndex, d->DisabledImageIndex = DisabledImageIndex, d->NumGlyphs = NumGlyphs;
  d->Tag = Tag, d->Cursor = Cursor, d->OnClick = OnClick, d->OnMouseEnter = OnMouseEnter, d->OnMouseLeave = OnMouseLeave;
  d->OnMouseDown = OnMouseDown, d->OnMouseUp = OnMouseUp, d->OnDrawItem = OnDrawItem;
}

// The factory makes nothing but TacTitleBarItem, which the static casts in Items, Add and SetDown
// rely on.
TacTitleItems::TacTitleItems(TsTitleBar* bar)
    : rtl::TCollection([](rtl::TCollection* c) { return new TacTitleBarItem(c); }, bar), bar_(bar) {}

// ---------------------------------------------------------------- the bar

namespace {
// Called while the base class is being initialized, so a wrong owner is refused before the
// component exists, and the static cast to the form that follows is valid. A null owner fails the
// cast and is refused too.
rtl::TComponent* FormOwner(rtl::TComponent* owner) {
  if (!dynamic_cast<gui::TCustomForm*>(owner)) throw EAbort("TsTitleBar component may be used with forms only!");
  return owner;
}
}  // namespace

// Starts from the system caption font and overwrites only the parts the item keeps for itself. If
// no caption font can be made, the structure stays zeroed and the remaining fields take the
// system's defaults.
HFONT CreateItemFont(const TacFontData& f, int32_t ppi) {
  LOGFONTW lf{};
  HFONT caption = CreateCaptionFont(UINT(ppi));
  if (caption) {
    GetObjectW(caption, sizeof lf, &lf);
    DeleteObject(caption);
  }
  // A negative height asks for the character height, not the cell height. The two branches round
  // differently: -11 at 120 PPI gives -14 through MulDiv, which rounds to nearest, and -13 by the
  // integer division, which cuts off.
  lf.lfHeight = f.UseSysSize ? MulDiv(-11, ppi, 96) : f.FontHeight * ppi / 96;
  if (!f.UseSysStyle) {
    lf.lfWeight = (f.Style & gui::fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (f.Style & gui::fsItalic) ? 1 : 0;
    lf.lfUnderline = (f.Style & gui::fsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (f.Style & gui::fsStrikeOut) ? 1 : 0;
  }
  // The item's own font brings its character set with its name; the system's caption font
  // keeps its own.
  if (!f.UseSysFontName) {
    lf.lfCharSet = f.Charset;
    if (!f.FontName.empty()) {
      const std::wstring name = rtl::W(f.FontName);
      // At most 31 characters are copied, so the terminating zero in the last place of lfFaceName
      // survives a longer name.
      wcsncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    }
  }
  return CreateFontIndirectW(&lf);
}

TsTitleBar::TsTitleBar(rtl::TComponent* owner)
    : rtl::TComponent(FormOwner(owner)), barForm_(static_cast<gui::TCustomForm*>(owner)) {
  // Put on a form that is skinned already: its provider draws the bar.
  if (TsSkinProvider* p = GetFormProvider(barForm_); p && !p->TitleBar) p->SetTitleBar(this);
  HBITMAP h = HBITMAP(LoadImageW(GetModuleHandleW(nullptr), L"MENUBTN", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  // Without the resource MenuBtnBmp stays nullptr, so its users must check it.
  if (!h) return;
  gui::TBitmap picture;
  picture.SetHandle(h);
  MenuBtnBmp = CopyBitmap32(picture);
  TBitmap32 px = Pixels32(*MenuBtnBmp);
  // GDI may still hold batched drawing for the bitmap; it must be done before the pixels are
  // touched directly.
  GdiFlush();
  for (int y = 0; y < px.Height(); ++y)
    for (int x = 0; x < px.Width(); ++x) {
      const uint32_t c = px.At(x, y) & 0xFFFFFF;
      if (c == 0xFF00FF) {
        // The key colour keeps its RGB value with alpha 0, so DrawNinePart, which compares the
        // colour without alpha, still recognizes and skips it.
        px.At(x, y) = c;
        continue;
      }
      // Each channel is scaled by 255/256: 255 becomes 254, 128 becomes 127 and 0 stays 0. No
      // opaque pixel can therefore end up as the fuchsia key.
      const uint32_t r = (c >> 16 & 0xFF) * 255 >> 8, g = (c >> 8 & 0xFF) * 255 >> 8, b = (c & 0xFF) * 255 >> 8;
      px.At(x, y) = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

// Cuts both rectangles into three columns and three rows and copies each of the nine cells with
// nearest-pixel scaling. Pixels replace those of the destination, alpha included; there is no
// blending. Fuchsia is skipped in all nine cells.
void DrawNinePart(TBitmap32& dest, const TBitmap32& src, const gui::TRect& d, const gui::TRect& m, const gui::TRect& s) {
  if (d.IsEmpty() || s.IsEmpty()) return;
  // Column and row bands of source and destination: margin, middle, margin.
  const int sx[4] = {s.Left, s.Left + m.Left, s.Right - m.Right, s.Right};
  const int sy[4] = {s.Top, s.Top + m.Top, s.Bottom - m.Bottom, s.Bottom};
  const int dx[4] = {d.Left, d.Left + m.Left, d.Right - m.Right, d.Right};
  const int dy[4] = {d.Top, d.Top + m.Top, d.Bottom - m.Bottom, d.Bottom};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const int dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j], sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
      // When the margins take up the whole width or height, the middle band is zero or negative
      // and is left out; this also keeps the divisions below from dividing by zero.
      if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) continue;
      for (int y = 0; y < dh; ++y) {
        const int ty = dy[j] + y, fy = sy[j] + y * sh / dh;
        if (ty < 0 || ty >= dest.Height() || fy < 0 || fy >= src.Height()) continue;
        for (int x = 0; x < dw; ++x) {
          // A margin is equally wide on both sides, so it maps one to one. A middle of 10 source
          // pixels over 40 destination pixels repeats each four times: x = 25 reads source offset
          // 25 * 10 / 40 = 6.
          const int tx = dx[i] + x, fx = sx[i] + x * sw / dw;
          if (tx < 0 || tx >= dest.Width() || fx < 0 || fx >= src.Width()) continue;
          const uint32_t p = src.At(fx, fy);
          if ((p & 0xFFFFFF) != 0xFF00FF) dest.At(tx, ty) = p;
        }
      }
    }
}

TsTitleBar::~TsTitleBar() {
  // The provider lets go first, while the items it may still refer to exist. The items are then
  // cleared while the bar they point back to is still whole.
  if (Provider) Provider->SetTitleBar(nullptr);
  Items.Clear();
}

void TsTitleBar::Notification(rtl::TComponent* component, rtl::TOperation op) {
  rtl::TComponent::Notification(component, op);
  if (op != rtl::TOperation::opRemove) return;
  if (component == Provider) ForgetProvider();
  // An image list or a popup menu the program frees is no longer drawn from or opened.
  if (component == Images) Images = nullptr;
  // The drop-downs are the program's and may be gone by now: only their addresses, as
  // seen at the last layout, are compared.
  for (const auto& [dropdown, menu] : watched_) {
    if (menu != component) continue;
    for (int i = 0; i < Items.Count(); ++i)
      if (Items.Items(i)->DropdownMenu == dropdown) Items.Items(i)->DropdownMenu = nullptr;
  }
  // Erased only after the loop, since removing entries inside it would invalidate its iterators;
  // several items may also share the one menu.
  std::erase_if(watched_, [&](const auto& w) { return w.second == component; });
}

// Builds the list anew from the items' present drop-downs. Menus of the system kind are no
// components and cannot announce their end, so they are not listed.
void TsTitleBar::WatchDropdowns() {
  watched_.clear();
  for (int i = 0; i < Items.Count(); ++i)
    if (auto* popup = dynamic_cast<TacPopupDropdown*>(Items.Items(i)->DropdownMenu); popup && popup->Menu) {
      popup->Menu->FreeNotification(this);
      watched_.emplace_back(popup, popup->Menu);
    }
}

void TsTitleBar::ForgetProvider() {
  Provider = nullptr;
  // The items were painted by the provider: nothing of it is called any more.
  OnItemHot = nullptr;
  for (int i = 0; i < Items.Count(); ++i) Items.Items(i)->InternalDraw = nullptr;
}

void TsTitleBar::Loaded() {
  rtl::TComponent::Loaded();
  UpdateItemSizes();
  for (int i = 0; i < Items.Count(); ++i) {
    TacTitleBarItem* it = Items.Items(i);
    // Buttons and menu buttons never start pressed, whatever was loaded; tabs and the other styles
    // keep their loaded Down.
    if (it->Style() == TacBtnStyle::bsButton || it->Style() == TacBtnStyle::bsMenu) it->SetDown(false);
  }
}

int32_t TsTitleBar::Ppi() const {
  return Provider && Provider->SkinData() ? Provider->SkinData()->GetPixelsPerInch() : 96;
}

// Collects what the item shows into one input for ItemSize and stores the result. A hidden item is
// not measured and keeps its last size.
void TsTitleBar::UpdateItemSize(TacTitleBarItem* item, bool keepSize) {
  if (!item || !item->Visible()) return;
  const int32_t p = Ppi();
  TacItemSizeInput in;
  in.Style = item->Style(), in.Ppi = p, in.StretchImage = item->StretchImage();
  in.Width = item->Width(), in.Height = item->Height();
  // List images are taken as made for 96 PPI: one 16 wide counts as 24 at 144 PPI. The glyph below
  // goes in at its own pixel size. An index outside the list counts as no image.
  if (Images && item->ImageIndex >= 0 && item->ImageIndex < Images->Count())
    in.ImageWidth = Images->Width() * p / 96, in.ImageHeight = Images->Height() * p / 96;
  if (gui::TBitmap* g = item->Glyph(); g && !g->Empty())
    in.GlyphWidth = g->Width(), in.GlyphHeight = g->Height(), in.NumGlyphs = item->NumGlyphs;
  if (!item->Caption().empty()) {
    HFONT font = CreateItemFont(item->FontData, p);
    const SIZE s = GetTextSizeWithFont(font, item->Caption(), 0, false, 0, false);
    DeleteObject(font);
    in.HasCaption = true, in.CaptionWidth = s.cx, in.CaptionHeight = s.cy;
  }
  in.Spacing = item->Spacing();
  in.HasDropdown = item->DropdownMenu != nullptr;
  TacSkinData* sd = Provider && Provider->SkinData() ? Provider->SkinData()->GetScaledSkin() : nullptr;
  in.ArrowSize = sd ? sd->ScaleInt(Globals().DefArrowSize) : Globals().DefArrowSize;
  in.ItemsMargin = ItemsMargin;
  const TacItemSize s = ItemSize(in);
  // A spacer's width is its content, set by the program, so no measurement may overwrite it.
  if (!keepSize && item->Style() != TacBtnStyle::bsSpacing) {
    // Stored without a refresh: the caller lays out and repaints.
    item->StoreSize(s.Width, s.Height);
  }
}

// Without a loaded skin nothing is measured and Initialized stays as it was. Items without
// AutoSize keep the size the program gave them.
void TsTitleBar::UpdateItemSizes() {
  if (!Provider || !Provider->SkinData() || !Provider->SkinData()->GetSkinManager() ||
      !Provider->SkinData()->GetSkinManager()->IsSkinLoaded())
    return;
  for (int i = 0; i < Items.Count(); ++i)
    if (Items.Items(i)->AutoSize()) UpdateItemSize(Items.Items(i), false);
  Initialized = true;
}

void TsTitleBar::RecalcLayout() {
  WatchDropdowns();
  TacBarArea a;
  a.BarRect = {BarRect.Left, BarRect.Top, BarRect.Right, BarRect.Bottom};
  a.BarVCenter = BarVCenter;
  a.FullRight = FullRight;
  a.Ppi = Ppi();
  a.RightSpacing = RightSpacing;
  TacSkinData* sd = Provider && Provider->SkinData() ? Provider->SkinData()->GetScaledSkin() : nullptr;
  a.LeftSpacing = Provider ? (sd ? sd->ScaleInt(4) : 4) : 0;
  a.RightToLeft = Provider && Provider->RightToLeft();
  std::vector<TacBarItem> items;
  for (int i = 0; i < Items.Count(); ++i) {
    const TacTitleBarItem* it = Items.Items(i);
    // Hidden items are passed on too, so that place i in Layout.Rects belongs to item i in the
    // loop below.
    items.push_back({it->Visible(), it->AutoSize(), it->Align(), it->Style(), it->Width(), it->Height()});
  }
  Layout = LayoutBarItems(a, items);
  for (int i = 0; i < Items.Count(); ++i) {
    const TacRect& r = Layout.Rects[size_t(i)];
    Items.Items(i)->ItemRect = {r.Left, r.Top, r.Right, r.Bottom};
  }
}

void TsTitleBar::SetImages(gui::TCustomImageList* images) {
  if (images == Images) return;
  Images = images;
  if (images) images->FreeNotification(this);
  // While the form is still being read the items may be incomplete; Loaded measures them
  // afterwards.
  if (ComponentState() & rtl::csLoading) return;
  UpdateItemSizes();
  RecalcLayout();
  Invalidate();
}

void TsTitleBar::Invalidate() {
  if (barForm_ && barForm_->HandleAllocated())
    SendMessageW(barForm_->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_TITLECHANGED), 1);
}

void TsTitleBar::RefreshItem(TacTitleBarItem* item, bool resize) {
  if (!barForm_ || (barForm_->ComponentState() & rtl::csLoading) || !Provider || !Provider->SkinData()) return;
  TsSkinManager* m = Provider->SkinData()->GetSkinManager();
  if (!m || !m->IsSkinLoaded()) return;
  if (resize && item->AutoSize()) UpdateItemSize(item, false);
  // Dropped before the group check, so an item released during a group switch loses its outdated
  // picture even though no repaint follows for it.
  if (item->Animation) item->Animation->DropImage();
  // During a group switch the repaints of the released tabs are held back; the SetDown of the
  // pressed tab, after the flag is cleared, repaints for all.
  if (updatingGroup_) return;
  // An answer other than 0 from the form suppresses the repaint.
  if (barForm_->HandleAllocated() &&
      SendMessageW(barForm_->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_PREPARING), 0) != 0)
    return;
  Invalidate();
}

int32_t TsTitleBar::ItemState(const TacTitleBarItem* item) const {
  return ItemDrawState(item->Style(), item->DroppedDown, item->Down(), item->State);
}

void TsTitleBar::SetItemState(TacTitleBarItem* item, int32_t state) {
  // While the item's menu is open a change of state ends in pressed, so mouse movement cannot make
  // the item look hot or normal.
  if (state != item->State) item->State = item->DroppedDown ? 2 : state;
}

void TsTitleBar::FreeAnimation(TacTitleBarItem* item) {
  delete item->Animation;
  item->Animation = nullptr;
}

void TsTitleBar::ItemClick(TacTitleBarItem* item) {
  // Cleared before the handler runs: if OnClick runs a message loop of its own, ItemMouseDown
  // would otherwise refuse presses on this item.
  item->MouseDown = false;
  if (item->OnClick) item->OnClick(item);
}

void TsTitleBar::ItemMouseDown(TacTitleBarItem* item, gui::TMouseButton button, gui::TShiftState shift, int x, int y) {
  if (!item || item->MouseDown || !item->Enabled()) return;
  item->MouseDown = true;
  if (item->OnMouseDown) item->OnMouseDown(item, button, shift, x, y);
  const TacBtnStyle style = item->Style();
  // A tab clicks on the press, and ItemMouseUp leaves tabs out, so there is one click for each
  // press. With a negative group index it only clicks and never stays down.
  if (style == TacBtnStyle::bsTab && !item->Down()) {
    ItemClick(item);
    if (item->GroupIndex() < 0) {
      RefreshItem(item, false);
      return;
    }
    updatingGroup_ = true;
    for (int i = 0; i < Items.Count(); ++i) {
      TacTitleBarItem* other = Items.Items(i);
      if (other != item && other->Visible() && other->Down() && other->GroupIndex() == item->GroupIndex())
        other->SetDown(false);
    }
    updatingGroup_ = false;
    item->SetDown(true);
    return;
  }
  if (style != TacBtnStyle::bsButton && style != TacBtnStyle::bsMenu) return;
  // A button without a menu, or with an empty one, gets its click from ItemMouseUp.
  if (!item->DropdownMenu || !item->DropdownMenu->HasItems()) return;
  if (DropDownShowing) {
    // The click that closed this item's own menu: swallowed, the item hot again.
    item->DroppedDown = false;
    item->MouseDown = false;
    FreeAnimation(item);
    item->State = 0;
    RefreshItem(item, false);
    if (OnItemHot) OnItemHot(kHitTitleBarItem + item->Index());
    DropDownShowing = false;
    return;
  }
  DropDownShowing = true;
  // ItemRect counts from the window's corner, so the origin makes it a screen position. With the
  // window at (100, 50) and an item from 30 to 60 across and 4 to 24 down, the menu opens at (130,
  // 74), or at (160, 74) from right to left.
  RECT origin{};
  if (item->ExtForm && item->ExtForm->HandleAllocated()) GetWindowRect(item->ExtForm->Handle(), &origin);
  else if (barForm_->HandleAllocated()) GetWindowRect(barForm_->Handle(), &origin);
  const bool rtl = Provider && Provider->RightToLeft();
  const gui::TRect r = item->ItemRect;
  // Set before the refresh so that the item is painted pressed while the menu is open. The fade
  // goes first, as its layered window lies over the title and would cover the new look.
  item->DroppedDown = true;
  FreeAnimation(item);
  RefreshItem(item, false);
  item->DropdownMenu->Popup(barForm_->HandleAllocated() ? barForm_->Handle() : nullptr,
                            origin.left + (rtl ? r.Right : r.Left), origin.top + r.Bottom, rtl);
  // Popup has returned, so the menu is closed. DroppedDown must be false before SetItemState
  // below, which would otherwise turn the state into pressed. With MouseDown cleared, a later
  // release brings no second click.
  item->DroppedDown = false;
  item->MouseDown = false;
  POINT c{};
  GetCursorPos(&c);
  const bool over = c.x >= origin.left + r.Left && c.x < origin.left + r.Right && c.y >= origin.top + r.Top &&
                    c.y < origin.top + r.Bottom;
  if (over) {
    // The pointer closed the menu on the item: that click must not open it again.
    SetItemState(item, 1);
    RefreshItem(item, false);
    // Leaves with DropDownShowing still set and without a click event; the next press on an item
    // with a menu reads the flag and clears it.
    return;
  }
  SetItemState(item, 0);
  RefreshItem(item, false);
  item->DropdownMenu->ForgetOwner();
  ItemClick(item);
  DropDownShowing = false;
}

void TsTitleBar::ItemMouseUp(TacTitleBarItem* item, gui::TMouseButton button, gui::TShiftState shift, int x, int y) {
  if (!item || !item->Enabled()) return;
  if (item->OnMouseUp) item->OnMouseUp(item, button, shift, x, y);
  if (button == gui::TMouseButton::mbRight) return;
  // MouseDown shows that the press was taken by this item; a button pressed elsewhere and released
  // here makes no click.
  if (item->MouseDown && item->Style() != TacBtnStyle::bsTab) ItemClick(item);
  item->MouseDown = false;
  item->State = 1;
}

void TsTitleBar::ShowItemHint(TacTitleBarItem* item) {
  // An item holds one hint window at a time; showing again while it is up does nothing.
  if (!item || item->HintWnd || item->Hint.empty()) return;
  POINT c{};
  GetCursorPos(&c);
  // The engine's hint controller keeps the bubbles it shows; a plain hint window is the item's.
  gui::THintWindow* w = ShowHintWindow(item->Hint, {c.x, c.y});
  if (!ActiveHintShow) item->HintWnd.reset(w);
}

void TsTitleBar::HideItemHint(TacTitleBarItem* item) {
  if (item) item->HintWnd.reset();
}

// ---------------------------------------------------------------- the hover fade

TacItemAnimation::TacItemAnimation(rtl::TComponent* owner) : gui::TTimer(owner) {
  SetEnabled(false);
  SetInterval(12);
  FadeOutFromFull = true;
  OnTimer = [this](rtl::TObject*) { Tick(); };
}

TacItemAnimation::~TacItemAnimation() {
  // The timer stops first, so that no tick can reach the windows and the picture while they are
  // freed.
  SetEnabled(false);
  Window.reset();
  OldWindow.reset();
  Image.reset();
  // Clears the item's pointer to this object, which the item's destructor would otherwise delete a
  // second time.
  if (Item && Item->Animation == this) Item->Animation = nullptr;
}

// Uses the separate caption window when the item is shown in one, else the form's. Without an item
// the whole window's rectangle is returned.
RECT TacItemAnimation::ItemScreenRect() const {
  RECT w{};
  HWND ref = Item && Item->ExtForm && Item->ExtForm->HandleAllocated() ? Item->ExtForm->Handle() : Wnd;
  if (ref) GetWindowRect(ref, &w);
  if (!Item) return w;
  const gui::TRect& r = Item->ItemRect;
  return {w.left + r.Left, w.top + r.Top, w.left + r.Right, w.top + r.Bottom};
}

void TacItemAnimation::DropPicture() {
  // The old window stays until the new picture is fully shown.
  if (Window) OldWindow = std::move(Window);
  Image.reset();
}

void TacItemAnimation::Show(int32_t alpha) {
  const RECT r = ItemScreenRect();
  // A hot or pressed item is painted anew at each step. In the normal state an existing picture is
  // kept, because it is the earlier look that fades out.
  if (!Image || State != 0) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    // The picture is as large as the item is now: an item grown since the last step
    // (a longer caption) would show only its old part.
    if (!Image || Image->Width() != w || Image->Height() != h) Image = CreateBitmap32(w, h);
    if (Item && Item->InternalDraw) {
      Item->InternalDraw(Item, {0, 0, w, h}, *Image);
    } else {
      TBitmap32 px = Pixels32(*Image);
      GdiFlush();
      FillBitmapRect(px, px.Bounds(), gui::TColor(0x00FFFF), 255);
    }
  }
  HWND ref = Item && Item->ExtForm && Item->ExtForm->HandleAllocated() ? Item->ExtForm->Handle() : Wnd;
  ShowFadePicture(Window, *Image, r, ref, BYTE(std::clamp(alpha, 0, 255)));
}

// Compares the pointer with the item's screen rectangle, right and bottom edges excluded, and
// reports a leave to the form itself when the pointer is outside.
bool TacItemAnimation::MouseLeft() {
  if (!Item || !Wnd) return false;
  POINT c{};
  GetCursorPos(&c);
  const RECT r = ItemScreenRect();
  if (c.x >= r.left && c.x < r.right && c.y >= r.top && c.y < r.bottom) return false;
  // Stopped before the message, which is handled before SendMessageW returns; a fade-out started
  // by its handler can switch the timer on again.
  SetEnabled(false);
  SendMessageW(Wnd, WM_MOUSELEAVE, 0, 0);
  return true;
}

// Reuses a running animation, so that a change of direction does not start from nothing, and makes
// one only for an item that has none.
void StartItemFade(TacTitleBarItem* item, int32_t steps, bool fadeIn, gui::TCustomForm* extForm) {
  TsTitleBar* bar = item ? item->Bar() : nullptr;
  if (!bar || !bar->BarForm()) return;
  const int32_t s = bar->ItemState(item);
  if (TacItemAnimation* a = item->Animation) {
    // From pressed back to hot, or into pressed, the old picture no longer fits the look and is
    // taken again.
    if ((s == 1 && a->State == 2) || s == 2) a->DropImage();
    // Turned round towards a hot or pressed look, the fade goes on rising from its step.
    if (fadeIn) a->State = s, a->Rising = true;
    // At least one step, so a count of 0 or less still gives a valid fade.
    a->StepCount = std::max(1, steps);
    a->SetEnabled(true);
    item->ExtForm = extForm;
    a->ChangeState(s, true);
    // The pressed look does not fade in gradually: it goes straight to the last step.
    if (s == 2) a->Step = steps;
    return;
  }
  auto* a = new TacItemAnimation(bar->BarForm());
  item->Animation = a;
  item->ExtForm = extForm;
  // Window, item and step count are set before ChangeState, since Show, MouseLeft and
  // ItemScreenRect read them.
  a->Wnd = bar->BarForm()->HandleAllocated() ? bar->BarForm()->Handle() : nullptr;
  a->Item = item;
  a->StepCount = std::max(1, steps);
  a->ChangeState(s, true);
}

}  // namespace skin
