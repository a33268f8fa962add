// The engine's image lists: their settings and registry, the alpha list and its items, the
// character list and its items, and the standard glyph list.
#include "skin/graphics/acAlphaImageList.h"

#include <algorithm>
#include <vector>

#include "gui/Icons.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGlyphPixels.h"
#include "skin/graphics/acGlyphRender.h"
#include "skin/graphics/acImgListConvert.h"
#include "skin/graphics/acSkinText.h"

namespace skin {

// ---------------------------------------------------------------- settings and registry

namespace {
// Null until a source is set; ListSettings then answers with a default-constructed
// TacListSettings, so lists work before any settings exist.
TacListSettingsSource g_settings = nullptr;
TacPPISource g_mainFormPPI = nullptr;
// The living lists in order of creation, not owned. The TacImageList constructor adds each one and
// its destructor takes it out.
std::vector<TacImageList*> g_lists;

bool Loading(const rtl::TComponent& c) { return (c.ComponentState() & rtl::csLoading) != 0; }

// The area of the canvas at (X, Y) copied into a bitmap, the picture laid on, and back.
void BlendOntoCanvas(gui::TCanvas& canvas, int x, int y, gui::TBitmap& picture,
                     void (*lay)(TBitmap32& back, const TBitmap32& picture)) {
  // Reads the target, blends in memory and writes the result back, because the lay function needs
  // both pictures as pixels. The picture's own size decides the area, without scaling.
  const int w = picture.Width(), h = picture.Height();
  auto back = CreateBitmap32(w, h);
  // A picture without width or height gives an empty bitmap, and nothing is drawn.
  if (back->Empty()) return;
  canvas.Lock();
  back->Canvas().Lock();
  BitBlt(back->Canvas().Handle(), 0, 0, w, h, canvas.Handle(), x, y, SRCCOPY);
  // GDI may still hold the copy above in its batch. The flush makes sure the background has
  // arrived before the pixels are read directly.
  GdiFlush();
  TBitmap32 b = Pixels32(*back);
  lay(b, Pixels32(picture));
  BitBlt(canvas.Handle(), x, y, w, h, back->Canvas().Handle(), 0, 0, SRCCOPY);
  back->Canvas().Unlock();
  canvas.Unlock();
}

// The caller owns the copy and may change it, while the cached original stays intact.
std::unique_ptr<gui::TBitmap> CopyOf(gui::TBitmap& bmp) {
  auto copy = std::make_unique<gui::TBitmap>();
  copy->Assign(&bmp);
  return copy;
}

}  // namespace

void SetListSettingsSource(TacListSettingsSource source) { g_settings = source; }
TacListSettings ListSettings() { return g_settings ? g_settings() : TacListSettings{}; }
void SetMainFormPPISource(TacPPISource source) { g_mainFormPPI = source; }
int MainFormPPI() { return g_mainFormPPI ? g_mainFormPPI() : 96; }

int CurrentListPPI() {
  const TacListSettings s = ListSettings();
  // With a manager set to 144 pixels per inch and ScaleModeVCL off, the answer is 144. With
  // ScaleModeVCL on, or without a manager, the main form decides, and that is 96 until a source is
  // set.
  return !s.HasManager || s.ScaleModeVCL ? MainFormPPI() : s.PixelsPerInch;
}

void RescaleImageLists(int ppi) {
  // A copy: a list's rebuild may make or free other lists.
  const std::vector<TacImageList*> lists = g_lists;
  for (TacImageList* list : lists) {
    // An earlier rebuild in this loop may have freed this list. Only the pointer is compared, so
    // nothing is read through it before it is known to be alive.
    if (std::find(g_lists.begin(), g_lists.end(), list) == g_lists.end()) continue;
    // Character lists decide for themselves through Scalable and are rebuilt even at an unchanged
    // density. The other lists are touched only when the density differs.
    if (auto* chars = dynamic_cast<TsCharImageList*>(list)) {
      chars->Rescale(ppi);
    } else if (list->RenderPPI != ppi) {
      list->RenderPPI = ppi;
      list->DestroyImages();
      list->CreateImages();
    }
  }
}

uint32_t ColorToSkinPixel(gui::TColor c) { return SwapRB(ColorToSkinRGB(uint32_t(c), ListSettings().Colors)); }

TacImageList::TacImageList(rtl::TComponent* owner) : gui::TCustomImageList(owner) { g_lists.push_back(this); }

// Leaving the registry is what lets RescaleImageLists notice a list freed during its walk.
TacImageList::~TacImageList() { g_lists.erase(std::remove(g_lists.begin(), g_lists.end(), this), g_lists.end()); }

gui::TColor TacImageList::BkColor() const {
  // A colour of the list's own wins; clNone means none was set here, and the base class answers.
  return bkColor_ != gui::clNone ? bkColor_ : gui::TCustomImageList::BkColor();
}

void TacImageList::SetBkColor(gui::TColor c) {
  bkColor_ = c;
  gui::TCustomImageList::SetBkColor(c);
}

void TacImageList::CopyListFlags(const gui::TCustomImageList& s) {
  // The qualified call empties only the base list. The derived lists' items are left for their own
  // Assign to replace.
  gui::TCustomImageList::Clear();
  Masked = s.Masked;
  ImageType = s.ImageType;
  SetDrawingStyle(s.DrawingStyle());
  ShareImages = s.ShareImages;
}

void TacImageList::RemakeImages() {
  DestroyImages();
  // If a handle exists after the destruction, setting its icon size is enough, as
  // ImageList_SetIconSize also removes all images. Otherwise a new list is created.
  if (HandleAllocated())
    ImageList_SetIconSize(Handle(), Width(), Height());
  else
    CreateImages();
}

// The colour is read from the source's native list, so a source without a handle leaves the
// present colour alone. The two special values are translated by name; any other is used as the
// colour itself.
void TacImageList::TakeBkColorOf(const gui::TCustomImageList& s) {
  if (!s.HandleAllocated()) return;
  const COLORREF c = ImageList_GetBkColor(s.Handle());
  SetBkColor(c == CLR_NONE ? gui::clNone : c == CLR_DEFAULT ? gui::clDefault : gui::TColor(c));
}

void ForEachImageList(const std::function<void(TacImageList&)>& proc) {
  // The copy lets proc create lists during the walk. Unlike RescaleImageLists, this walk does not
  // check whether a list is still alive, so proc must not free one that is still to come.
  const std::vector<TacImageList*> lists = g_lists;
  for (TacImageList* l : lists) proc(*l);
}

// ---------------------------------------------------------------- alpha image list items

TsImgListItem::TsImgListItem(rtl::TCollection* collection) : rtl::TCollectionItem(collection) {}

// Deleting one item also removes the native image at the same index, which keeps item i and image
// i together. This is skipped when the whole list is dying, when items are cleared in bulk, and
// without a handle.
TsImgListItem::~TsImgListItem() {
  TsAlphaImageList* list = List();
  if (list && !list->IsDestroying() && !list->RemovingItems() && list->HandleAllocated() && Collection())
    ImageList_Remove(list->Handle(), Index());
}

TsAlphaImageList* TsImgListItem::List() const {
  // The cast holds because the factory of TsImgListItems makes these items; an item must not be
  // placed in another kind of collection. An item without a collection has no list.
  auto* items = static_cast<TsImgListItems*>(Collection());
  return items ? items->List() : nullptr;
}

void TsImgListItem::Assign(const rtl::TPersistent* source) {
  auto* s = dynamic_cast<const TsImgListItem*>(source);
  if (!s) return rtl::TCollectionItem::Assign(source);
  if (s == this) return;
  ImageFormat = s->ImageFormat;
  ImageName = s->ImageName;
  PixelFormat = s->PixelFormat;
  SourceWidth = s->SourceWidth;
  SourceHeight = s->SourceHeight;
  Text = s->Text;
  ImgData.Clear();
  s->ImgData.SaveToStream(ImgData);
  // Saving leaves the position at the end, and readers expect the data to start at 0.
  ImgData.SetPosition(0);
}

void TsImgListItem::DefineProperties(rtl::TFiler& filer) { rtl::DefineStreamProperty(filer, "ImgData", ImgData); }

TsImgListItems::TsImgListItems(TsAlphaImageList* owner)
    : rtl::TCollection([](rtl::TCollection* c) { return new TsImgListItem(c); }, owner), list_(owner) {}

// ---------------------------------------------------------------- alpha image list

TsAlphaImageList::TsAlphaImageList(rtl::TComponent* owner) : TacImageList(owner) {
  // A list created in code is ready at once. One that is being loaded becomes ready in Loaded, and
  // until then SetSize does not record sizes as the stored ones.
  prepared_ = !Loading(*this);
}

TsAlphaImageList::~TsAlphaImageList() {
  // Must come before the items go: their destructors ask IsDestroying and would otherwise remove
  // images from the native list one by one.
  MarkDestroying();
  Items.Clear();
}

void TsAlphaImageList::SetUseCache(bool v) {
  // The cached bitmaps are dropped whichever way the switch goes, so turning the cache on starts
  // with fresh pictures.
  useCache_ = v;
  for (int i = 0; i < Items.Count(); ++i) Items.Items(i)->CacheBitmap.reset();
}

void TsAlphaImageList::SetSize(int which, int v) {
  // which is 0 for the height and anything else for the width. The stored size is what
  // CreateImages gives the native list.
  if (prepared_) (which == 0 ? storedHeight_ : storedWidth_) = v;
  if (which == 0)
    TacImageList::SetHeight(v);
  else
    TacImageList::SetWidth(v);
  // Inside a batch, while loading, or without a handle, only the numbers change, and the pictures
  // follow at the next rebuild. GetItemsCount may itself create items from native images here.
  if (!Loading(*this) && prepared_ && HandleAllocated() && Items.Count() >= GetItemsCount() && !changing_) {
    RebuildImages();
    Change();
  }
}

void TsAlphaImageList::Change() {
  // Stays silent during a batch, while loading, without a handle, and until pictures have been
  // generated once, so listeners are not told about a half-built list.
  if (changing_ || !HandleAllocated() || Loading(*this) || !imagesGenerated_) return;
  // Called for its side effect: images put straight into the native list get their items before
  // listeners look.
  GetItemsCount();
  TacImageList::Change();
}

int TsAlphaImageList::GetItemsCount() {
  const int n = Items.Count();
  // Items are remade when the native list holds more images than there are items, and there are
  // none yet or the first is an icon. With no items and five native images, each image that yields
  // an icon becomes an item. A list that begins with a PNG or BMP item is left alone, since its
  // files are the better source.
  if (n < Count() && (n == 0 || Items.Items(0)->ImageFormat == ifICO)) MakeItemsFromImages();
  return Items.Count();
}

void TsAlphaImageList::MakeItemsFromImages() {
  // Without the flag, every deleted item would remove its native image, and these images are just
  // what the loop below reads.
  removingItems_ = true;
  Items.Clear();
  removingItems_ = false;
  for (int i = 0; i < Count(); ++i) {
    HICON h = ImageList_GetIcon(Handle(), i, ILD_NORMAL);
    if (!h) continue;
    TsImgListItem* item = Items.Add();
    gui::TIcon icon(h);
    item->SourceWidth = icon.Width();
    item->SourceHeight = icon.Height();
    icon.SaveToStream(item->ImgData);
    item->ImgData.SetPosition(0);
    item->ImageFormat = ifICO;
  }
}

void TsAlphaImageList::EndItemsChange(bool regenerate) {
  // The flag must be off first, as Change returns at once while it is set.
  changing_ = false;
  if (regenerate) {
    RebuildImages();
    Change();
  }
}

void TsAlphaImageList::ClearItems() {
  for (int i = 0; i < Items.Count(); ++i) Items.Items(i)->ImgData.Clear();
  // The native images stay here; the flag stops the item destructors from removing them one by
  // one. ClearImages empties the native list afterwards in a single call.
  removingItems_ = true;
  Items.Clear();
  removingItems_ = false;
}

void TsAlphaImageList::ClearImages() {
  ClearItems();
  TacImageList::Clear();
}

void TsAlphaImageList::DestroyImages() {
  FreeHandle();
  if (!changing_) Change();
}

void TsAlphaImageList::CreateImages() {
  // A list that was never given a size takes its present one as the stored size, once it is ready
  // and not being loaded.
  if (storedWidth_ == 0 && prepared_ && !Loading(*this)) {
    storedWidth_ = Width();
    storedHeight_ = Height();
  }
  // The images are 32 bits deep to carry alpha. The list starts with room for none and grows by
  // AllocBy.
  SetHandle(ImageList_Create(storedWidth_, storedHeight_, (Masked ? ILC_MASK : 0) | ILC_COLOR32, 0, AllocBy));
}

namespace {
// The item's picture file as a 32-bit bitmap of its own size.
std::unique_ptr<gui::TBitmap> DecodeItem(TsImgListItem& item, bool transparent = false) {
  auto bmp = std::make_unique<gui::TBitmap>();
  bmp->SetTransparent(transparent);
  // The stream is rewound before and after decoding, so each reader can count on the start,
  // wherever the last one stopped.
  item.ImgData.SetPosition(0);
  if (item.ImageFormat == ifPNG) {
    LoadPngStreamToBitmap(*bmp, item.ImgData);
    EnsureAlphaBitmap(*bmp);
  } else {
    // A BMP of 32 bits is often written with every alpha byte 0 (a picture drawn without
    // alpha): taken as it is it would draw nothing. Such a picture, like one of fewer
    // bits, takes its bottom-left colour as transparent and is opaque elsewhere.
    bmp->LoadFromStream(item.ImgData);
    SetPixelFormat32(*bmp);
    TBitmap32 px = Pixels32(*bmp);
    AlphaFromCornerColor(px);
  }
  item.ImgData.SetPosition(0);
  return bmp;
}
}  // namespace

void TsAlphaImageList::RebuildImages() {
  // A size of 16 x 16 with no stored height is the default nobody has set. Passing it through the
  // setters records it, and changing_ stops SetSize from starting another rebuild inside this one.
  if (storedHeight_ == 0 && Width() == 16 && Height() == 16 && !changing_) {
    changing_ = true;
    DestroyImages();
    SetWidth(16);
    SetHeight(16);
    changing_ = false;
  }
  // No size is known yet, so there is nothing to build; Loaded or a size setter comes later.
  if (storedHeight_ == 0) return;
  if (!HandleAllocated()) CreateImages();
  // Creating the native list can fail, and the items then stay untouched for another try.
  if (!HandleAllocated()) return;
  changing_ = true;
  // The qualified call removes the native images only. The items must survive, because the loop
  // refills the list from their data.
  TacImageList::Clear();
  // A picture that fails to decode raises to the caller; the guard is not left set.
  try {
    for (int i = 0; i < Items.Count(); ++i) {
      TsImgListItem& item = *Items.Items(i);
      // Each known format appends one image in item order, which keeps image and item indexes
      // equal. The source size is recorded on the way, and CreateItemBitmap compares it later.
      item.ImgData.SetPosition(0);
      if (item.ImageFormat == ifPNG) {
        gui::TBitmap bmp;
        LoadPngStreamToBitmap(bmp, item.ImgData);
        item.SourceWidth = bmp.Width();
        item.SourceHeight = bmp.Height();
        AddBitmapToImageList(*this, &bmp, -1);
      } else if (item.ImageFormat == ifICO) {
        gui::TIcon icon;
        icon.LoadFromStream(item.ImgData);
        item.SourceWidth = icon.Width();
        item.SourceHeight = icon.Height();
        // Index -1 makes ImageList_ReplaceIcon append.
        ImageList_ReplaceIcon(Handle(), -1, icon.Handle());
      } else if (item.ImageFormat == ifBMP32) {
        std::unique_ptr<gui::TBitmap> bmp = DecodeItem(item);
        item.SourceWidth = bmp->Width();
        item.SourceHeight = bmp->Height();
        AddBitmapToImageList(*this, bmp.get(), -1);
      }
      item.ImgData.SetPosition(0);
    }
  } catch (...) {
    changing_ = false;
    throw;
  }
  // An empty list does not count as generated, so Change stays silent for it until Loaded sets the
  // flag.
  if (Items.Count() > 0) imagesGenerated_ = true;
  changing_ = false;
}


// Returns a new bitmap the caller owns, or null for a missing handle, a bad index or a failed
// icon. The unnamed third argument is the base height that only character lists use.
std::unique_ptr<gui::TBitmap> TsAlphaImageList::CreateItemBitmap(int index, int w, int, int h) {
  if (!HandleAllocated() || index < 0 || index >= GetItemsCount()) return nullptr;
  if (index < Items.Count() && Items.Items(index)->ImgData.Size() > 0) {
    TsImgListItem& item = *Items.Items(index);
    if (item.ImageFormat == ifPNG || item.ImageFormat == ifBMP32) {
      // A cached picture counts only at exactly the size asked for; at any other size it is
      // dropped and made again. Callers receive a copy, so drawing on the result cannot spoil the
      // cache.
      if (useCache_ && item.CacheBitmap) {
        if (item.CacheBitmap->Width() == w && item.CacheBitmap->Height() == h) return CopyOf(*item.CacheBitmap);
        item.CacheBitmap.reset();
      }
      std::unique_ptr<gui::TBitmap> result = DecodeItem(item);
      // Both the recorded size and the decoded one must match for the picture to be used as it is.
      // A 32 x 32 file asked for at 48 x 48 is resampled.
      if (item.SourceWidth != w || item.SourceHeight != h || result->Width() != w || result->Height() != h)
        result = ResampledBitmap(*result, w, h);
      // Only PNG items are toned; BMP items keep their own colours whatever BlendColor is.
      if (item.ImageFormat == ifPNG && BlendColor != gui::clNone) {
        TBitmap32 px = Pixels32(*result);
        ForEachPixel(px, TonePixelProc, int(ColorToSkinRGB(uint32_t(BlendColor), ListSettings().Colors)), clFuchsia);
      }
      if (useCache_) item.CacheBitmap = CopyOf(*result);
      return result;
    }
    // An icon item comes from the native list at the list's own size, so w and h have no effect on
    // this path.
    HICON icon = ImageList_GetIcon(Handle(), index, ILD_NORMAL);
    if (!icon) return nullptr;
    auto result = IconToBitmap32(icon, Width(), Height(), false);
    DestroyIcon(icon);
    return result;
  }
  // An item without file data has only its native image, which is converted to the size asked for.
  // ImageList_GetIcon makes a new icon, so it has to be destroyed after use.
  HICON icon = ImageList_GetIcon(Handle(), index, ILD_NORMAL);
  if (!icon) return nullptr;
  auto result = IconToBitmap32(icon, w, h, true);
  DestroyIcon(icon);
  return result;
}

// The size of bmp on entry is the size asked for, and the picture is fitted to it. False means
// that nothing usable was found.
bool TsAlphaImageList::GetItemBitmap(int index, gui::TBitmap* bmp, int) {
  if (!HandleAllocated() || !bmp || index < 0 || index >= GetItemsCount()) return false;
  // The fallback for whatever has no PNG or BMP data of its own: the native image, taken as an
  // icon that is destroyed again here.
  auto fromIcon = [&] {
    HICON icon = ImageList_GetIcon(Handle(), index, ILD_NORMAL);
    const bool ok = icon && IconToBitmap32Into(icon, *bmp);
    if (icon) DestroyIcon(icon);
    return ok;
  };
  if (index >= Items.Count() || Items.Items(index)->ImgData.Size() == 0) return fromIcon();
  TsImgListItem& item = *Items.Items(index);
  if (item.ImageFormat != ifPNG && item.ImageFormat != ifBMP32) return fromIcon();
  if (useCache_ && item.CacheBitmap) {
    if (item.CacheBitmap->Width() == bmp->Width() && item.CacheBitmap->Height() == bmp->Height()) {
      bmp->Assign(item.CacheBitmap.get());
      return true;
    }
    item.CacheBitmap.reset();
  }
  std::unique_ptr<gui::TBitmap> decoded = DecodeItem(item, bmp->Transparent());
  // Only an exact match is copied unchanged. Any other size is resampled to the dimensions bmp
  // came with.
  if (bmp->Width() == item.SourceWidth && bmp->Height() == item.SourceHeight && decoded->Width() == bmp->Width() &&
      decoded->Height() == bmp->Height()) {
    bmp->Assign(decoded.get());
  } else {
    SetPixelFormat32(*bmp);
    TBitmap32 dst = Pixels32(*bmp);
    FillBitmapRect(dst, dst.Bounds(), 0, 0);
    std::unique_ptr<gui::TBitmap> sized = ResampledBitmap(*decoded, bmp->Width(), bmp->Height());
    bmp->Assign(sized.get());
  }
  EnsureAlphaBitmap(*bmp);
  // Only pictures of the list's own size are kept, so with a 16 x 16 list a single request at 32 x
  // 32 does not fill the cache.
  if (useCache_ && bmp->Width() == Width() && bmp->Height() == Height()) item.CacheBitmap = CopyOf(*bmp);
  return true;
}

void TsAlphaImageList::DoDraw(int index, gui::TCanvas& canvas, int x, int y, gui::TDrawingStyle, bool) {
  if (!HandleAllocated() || index < 0) return;
  if (index >= Items.Count() || Items.Items(index)->ImageFormat == ifICO) {
    // Without a background colour the icon keeps its transparent parts; otherwise the native list
    // would fill them.
    ImageList_SetBkColor(Handle(), CLR_NONE);
    HICON icon = ImageList_GetIcon(Handle(), index, ILD_TRANSPARENT);
    if (icon) {
      DrawIconEx(canvas.Handle(), x, y, icon, Width(), Height(), 0, nullptr, DI_NORMAL);
      DestroyIcon(icon);
    }
    return;
  }
  // Formats beyond the three known ones have no decoder and draw nothing.
  if (Items.Items(index)->ImageFormat > ifBMP32) return;
  // Width and Height count at 96 pixels per inch: 16 becomes 24 at 144. The division drops
  // fractions, so 15 at 120 gives 18.
  const int w = Width() * RenderPPI / 96, h = Height() * RenderPPI / 96;
  std::unique_ptr<gui::TBitmap> picture = CreateItemBitmap(index, w, 0, h);
  if (!picture) return;
  picture->Canvas().Lock();
  // The canvas is read back first because the picture's alpha has to be mixed with what is already
  // there.
  BlendOntoCanvas(canvas, x, y, *picture, [](TBitmap32& back, const TBitmap32& pic) {
    const TRect all = pic.Bounds();
    DrawAlphaImage(all, all, back, pic, MakeBackgroundCache(&back, 0, 0), false, clNone, 0, false);
  });
  picture->Canvas().Unlock();
}

void TsAlphaImageList::Loaded() {
  TacImageList::Loaded();
  // From here on the size setters record what they are given, so this must come before the calls
  // below.
  prepared_ = true;
  if (storedWidth_ != 0) {
    // The handle may have been made with a size that loading has since replaced; the rebuild
    // creates it again at the stored size.
    DestroyImages();
  } else if (Width() == 16 && Height() == 16) {
    changing_ = true;
    DestroyImages();
    SetWidth(16);
    SetHeight(16);
  }
  // A dimension that was not loaded is taken over from the list's present size. Without it
  // RebuildImages would stop at a stored height of 0.
  if (storedWidth_ == 0) SetWidth(Width());
  if (storedHeight_ == 0) SetHeight(Height());
  changing_ = false;
  if (!imagesGenerated_) {
    RebuildImages();
    // RebuildImages sets this only when there are items. Setting it here as well lets an empty
    // list report its later changes.
    imagesGenerated_ = true;
    Change();
  }
}

void TsAlphaImageList::CopySizeFromHandle(HIMAGELIST h) {
  int cx = Width(), cy = Height();
  // When the size cannot be read, the list's own size is used again, so a failed call cannot leave
  // odd numbers behind.
  if (!h || !ImageList_GetIconSize(h, &cx, &cy)) {
    cx = Width();
    cy = Height();
  }
  SetWidth(cx);
  SetHeight(cy);
}

void TsAlphaImageList::CopyItems(const TsAlphaImageList& source) {
  if (!HandleAllocated()) return;
  // This alters the source's native list as well, so Assign has to read the background colour with
  // TakeBkColorOf before it calls CopyItems.
  if (source.HandleAllocated()) ImageList_SetBkColor(source.Handle(), CLR_NONE);
  removingItems_ = true;
  Items.Clear();
  removingItems_ = false;
  // The source sizes are not copied, because the rebuild at the end measures every picture again.
  for (int i = 0; i < source.Items.Count(); ++i) {
    const TsImgListItem& s = *source.Items.Items(i);
    TsImgListItem* item = Items.Add();
    item->ImageFormat = s.ImageFormat;
    item->ImageName = s.ImageName;
    item->PixelFormat = s.PixelFormat;
    item->Text = s.Text;
    s.ImgData.SaveToStream(item->ImgData);
    item->ImgData.SetPosition(0);
  }
  RebuildImages();
}

void TsAlphaImageList::Assign(const rtl::TPersistent* source) {
  if (!source) {
    // Assigning null frees the native list only; the items and their data remain.
    DestroyImages();
    return;
  }
  auto* s = dynamic_cast<const TsAlphaImageList*>(source);
  if (!s) return TacImageList::Assign(source);
  if (s == this) return;
  BeginItemsChange();
  CopyListFlags(*s);
  CopySizeFromHandle(s->Handle());
  RemakeImages();
  TakeBkColorOf(*s);
  BlendColor = s->BlendColor;
  CopyItems(*s);
  // No rebuild is asked for, since CopyItems has already done it, and no change is announced.
  EndItemsChange(false);
}

// Appends an item from a picture file and answers whether its image reached the native list. Only
// the PNG branch sets added, so any other format leaves its item in place and answers false. No
// exception leaves this function.
bool AddImageFromStream(TsAlphaImageList& list, rtl::TStream& stream) {
  try {
    if (!list.HandleAllocated()) return false;
    // PNG stands unless the detection writes another format.
    uint8_t format = ifPNG;
    DetectImageFormat(stream, format);
    TsImgListItem* item = list.Items.Add();
    // The detection has read from the stream, so it must be rewound or the item would miss the
    // start of the file.
    stream.SetPosition(0);
    item->ImgData.LoadFromStream(stream);
    item->ImgData.SetPosition(0);
    item->ImageFormat = format;
    bool added = false;
    try {
      if (format == ifPNG) {
        item->PixelFormat = gui::pf32bit;
        gui::TBitmap bmp;
        LoadPngStreamToBitmap(bmp, item->ImgData);
        item->ImgData.SetPosition(0);
        HICON icon = IconFromAlphaBitmap(bmp);
        if (icon) {
          // Index -1 appends, which matches the item just added at the end.
          added = ImageList_ReplaceIcon(list.Handle(), -1, icon) >= 0;
          DestroyIcon(icon);
        }
      }
    } catch (...) {
      // The item with the undecodable data stays in the collection, so listeners are still told
      // before the failure is reported.
      list.Change();
      return false;
    }
    list.Change();
    return added;
  } catch (...) {
    return false;
  }
}

// ---------------------------------------------------------------- character list items

TacCharListItem::TacCharListItem(rtl::TCollection* collection) : rtl::TCollectionItem(collection) {}
TacCharListItem::~TacCharListItem() = default;

TsCharImageList* TacCharListItem::List() const {
  auto* items = static_cast<TacCharListItems*>(Collection());
  return items ? items->List() : nullptr;
}

void TacCharListItem::ItemChanged() {
  // The cached glyph shows the old settings, so it must go before listeners redraw.
  CacheBitmap.reset();
  if (TsCharImageList* list = List()) list->Change();
}

void TacCharListItem::Assign(const rtl::TPersistent* source) {
  auto* s = dynamic_cast<const TacCharListItem*>(source);
  if (!s) return rtl::TCollectionItem::Assign(source);
  if (s == this) return;
  // The fields are written directly and not through the setters, so copying an item sends no
  // notices. Whoever assigns items rebuilds the list afterwards, as TsCharImageList::Assign does.
  scalingFactor_ = s->scalingFactor_;
  fontName_ = s->fontName_;
  charset_ = s->charset_;
  color_ = s->color_;
  secondColor_ = s->secondColor_;
  orientation_ = s->orientation_;
  pitch_ = s->pitch_;
  style_ = s->style_;
  char_ = s->char_;
  drawContour_ = s->drawContour_;
  angle_ = s->angle_;
  ImageName = s->ImageName;
  offsetY_ = s->offsetY_;
  addedSize_ = s->addedSize_;
  addedChar_ = s->addedChar_;
  addedColor_ = s->addedColor_;
  addedCharset_ = s->addedCharset_;
  addedFontName_ = s->addedFontName_;
}

TacCharListItems::TacCharListItems(TsCharImageList* owner)
    : rtl::TCollection([](rtl::TCollection* c) { return new TacCharListItem(c); }, owner), list_(owner) {}

void TacListFont::Assign(const rtl::TPersistent* source) {
  // The test is for the base type, so entries from any TacEmbeddedFonts can be copied, not just
  // those of another list.
  auto* s = dynamic_cast<const TacEmbeddedFont*>(source);
  if (!s) return TacEmbeddedFont::Assign(source);
  if (s == this) return;
  FileName = s->FileName;
  FontName = s->FontName;
  s->FontData.SaveToStream(FontData);
}

TacListFonts::TacListFonts(rtl::TPersistent* owner) : TacEmbeddedFonts(owner) {}

void TacListFonts::Assign(const rtl::TPersistent* source) {
  auto* s = dynamic_cast<const TacEmbeddedFonts*>(source);
  if (!s) return TacEmbeddedFonts::Assign(source);
  if (s == this) return;
  Clear();
  // The copy begins with an entry that has only a name when the source is empty or its first font
  // carries data. A source of A and B, A with data, becomes the icon font's name, A, B. A source
  // whose first entry has no data is copied one to one.
  if (s->Count() == 0 || s->Items(0)->FontData.Size() != 0) Add()->FontName = kIconFontName;
  for (int i = 0; i < s->Count(); ++i) Add()->Assign(s->Items(i));
}

// ---------------------------------------------------------------- character image list

TsCharImageList::TsCharImageList(rtl::TComponent* owner) : TacImageList(owner) {
  SetHeight(24);
  SetWidth(26);
  RenderPPI = MainFormPPI();
  // Decided last, after the default size has been given. A list that is being loaded gets ready in
  // Loaded instead.
  prepared_ = !Loading(*this);
}

TsCharImageList::~TsCharImageList() { MarkDestroying(); }

void TsCharImageList::SetBlendValue(uint8_t v) {
  if (v == blendValue_) return;
  blendValue_ = v;
  // The rendered pictures contain the blend value, so they must be made again. In a batch or while
  // loading, the later rebuild picks it up.
  if (!Loading(*this) && prepared_ && !changing_) {
    RebuildImages();
    Change();
  }
}

void TsCharImageList::SetBlendingMode(TacBlendingMode v) {
  if (v == blendingMode_) return;
  blendingMode_ = v;
  if (!Loading(*this) && prepared_ && !changing_) {
    RebuildImages();
    Change();
  }
}

void TsCharImageList::SetSize(int which, int v) {
  if (prepared_) (which == 0 ? storedHeight_ : storedWidth_) = v;
  if (which == 0)
    TacImageList::SetHeight(v);
  else
    TacImageList::SetWidth(v);
  // Unlike the alpha list, this one rebuilds even without a handle, because RebuildImages creates
  // it when missing.
  if (!Loading(*this) && prepared_ && !changing_) {
    RebuildImages();
    Change();
  }
}

void TsCharImageList::Change() {
  // A list with items stays silent until its glyphs have been rendered; one without items has
  // nothing to wait for and may report at once.
  if (changing_ || Loading(*this) || !HandleAllocated() || (!imagesGenerated_ && Items.Count() > 0)) return;
  TacImageList::Change();
}

int TsCharImageList::ItemWidth(int index, int ppi) const {
  // An index outside the items, by habit -1, asks for the list's own size at this density, without
  // any item's factor. ItemHeight does the same, and the rendering code uses that as the base
  // height.
  if (index < 0 || index >= Items.Count()) return ScaledListSize(ppi, storedWidth_);
  return CharItemWidth(ppi, storedWidth_, Items.Items(index)->ScalingFactor());
}

int TsCharImageList::ItemHeight(int index, int ppi) const {
  if (index < 0 || index >= Items.Count()) return ScaledListSize(ppi, storedHeight_);
  const TacCharListItem& item = *Items.Items(index);
  return CharItemHeight(ppi, storedHeight_, item.ScalingFactor(), item.OffsetY());
}

void TsCharImageList::EndItemsChange(bool signalChange) {
  // Only ends the batch. Unlike the alpha list's method it renders nothing, so callers rebuild
  // first if they need to.
  changing_ = false;
  if (signalChange) Change();
}

void TsCharImageList::ClearItemCache() {
  for (int i = 0; i < Items.Count(); ++i) Items.Items(i)->CacheBitmap.reset();
}

void TsCharImageList::DestroyImages() {
  FreeHandle();
  // With the flag off, StandardGlyphs and Loaded know that the glyphs have to be rendered again.
  imagesGenerated_ = false;
  if (!changing_) Change();
}

void TsCharImageList::CreateImages() {
  if (storedWidth_ == 0 && prepared_ && !Loading(*this)) {
    storedWidth_ = Width();
    storedHeight_ = Height();
  }
  // In a batch the caller has already chosen RenderPPI, as Rescale does; otherwise the current
  // density of the program counts.
  const int p = changing_ ? RenderPPI : CurrentListPPI();
  // The list's own size follows the density: the icons it takes are made at it.
  HIMAGELIST h = ImageList_Create(ScaledListSize(p, storedWidth_), ScaledListSize(p, storedHeight_),
                                  (Masked ? ILC_MASK : 0) | ILC_COLOR32, 0, AllocBy);
  // Attaching the handle must not announce a change. The old value is put back, not simply false,
  // because a batch may be open around this call.
  const bool was = changing_;
  changing_ = true;
  SetHandle(h);
  changing_ = was;
}

void TsCharImageList::RebuildImages() {
  // Drops any colour left over from an earlier drawing, so it cannot get into the stored images.
  GlyphColor = gui::clNone;
  if (storedHeight_ == 0 && Width() == 16 && Height() == 16 && !changing_) {
    changing_ = true;
    DestroyImages();
    SetWidth(16);
    SetHeight(16);
    changing_ = false;
  }
  if (storedHeight_ == 0) return;
  if (!HandleAllocated()) CreateImages();
  if (!HandleAllocated()) return;
  // Must be read before changing_ is set on the next line, since the choice depends on whether a
  // batch was open.
  const int p = changing_ ? RenderPPI : CurrentListPPI();
  changing_ = true;
  // Index -1 removes every image and keeps the handle.
  ImageList_Remove(Handle(), -1);
  const int savedPPI = RenderPPI;
  // The size and rendering helpers read RenderPPI, so it holds the chosen density during the loop
  // and is put back afterwards.
  RenderPPI = p;
  for (int i = 0; i < Items.Count(); ++i) {
    // The base height is the list's, the same for all items, while width and height are the item's
    // own and may differ through its scaling factor and offset.
    std::unique_ptr<gui::TBitmap> bmp = CreateItemBitmap(i, ItemWidth(i, p), ItemHeight(-1, p), ItemHeight(i, p));
    AddBitmapToImageList(*this, bmp.get(), -1);
  }
  RenderPPI = savedPPI;
  if (Items.Count() > 0) imagesGenerated_ = true;
  // This also closes a batch the caller had open. A following EndItemsChange just clears the flag
  // again and can still notify.
  changing_ = false;
}

bool TsCharImageList::CacheValid(const TacCharListItem& item, int w, int h, gui::TColor color) const {
  const gui::TBitmap* c = item.CacheBitmap.get();
  // The colour a glyph was rendered with is kept as the font colour of the cached bitmap's canvas,
  // so size and colour can both be checked without extra fields.
  return c && c->Width() == w && c->Height() == h && const_cast<gui::TBitmap*>(c)->Canvas().Font().Color() == color;
}

std::unique_ptr<gui::TBitmap> TsCharImageList::Render(TacCharListItem& item, int w, int h, int baseHeight) {
  auto bmp = CreateBitmap32(w, h);
  const TacGlyphColors colors{GlyphColor, State == 0, blendValue_};
  RenderGlyph(item, colors, *bmp, item.OffsetY(), baseHeight, {0, 0, w, h});
  return bmp;
}

std::unique_ptr<gui::TBitmap> TsCharImageList::RenderItem(int index, int w, int baseHeight, gui::TColor color, int h) {
  if (!HandleAllocated() || index < 0 || index >= Items.Count()) return nullptr;
  // The colour stays set after the call; DoDraw and RebuildImages clear it on their own.
  GlyphColor = color;
  // A base height of 0 asks for the list's own height at the present density.
  if (baseHeight == 0) baseHeight = ItemHeight(-1, RenderPPI);
  TacCharListItem& item = *Items.Items(index);
  if (item.CacheBitmap && !CacheValid(item, w, h, color)) item.CacheBitmap.reset();
  // The cache serves blended drawing only; otherwise every call renders anew and hands over its
  // bitmap.
  if (IsBlendedDrawing()) {
    if (!item.CacheBitmap) {
      item.CacheBitmap = Render(item, w, h, baseHeight);
      // Marks the cached glyph with its colour, which CacheValid compares later.
      item.CacheBitmap->Canvas().Font().SetColor(color);
    }
    return CopyOf(*item.CacheBitmap);
  }
  return Render(item, w, h, baseHeight);
}

std::unique_ptr<gui::TBitmap> TsCharImageList::CreateItemBitmap(int index, int w, int baseHeight, int h) {
  return RenderItem(index, w, baseHeight, GlyphColor, h);
}

gui::TBitmap* TsCharImageList::ItemBitmap(TacCharListItem& item, int baseHeight,
                                          std::unique_ptr<gui::TBitmap>& scratch) {
  // The returned pointer belongs to the item's cache or to scratch, so the caller must not free it
  // and has to keep scratch alive while using it. This saves the copy that RenderItem makes.
  const int index = item.Index();
  const int w = ItemWidth(index, RenderPPI), h = ItemHeight(index, RenderPPI);
  if (baseHeight == 0) baseHeight = ItemHeight(-1, RenderPPI);
  // A colour set for this drawing wins over the item's own. It is put in GlyphColor for rendering,
  // and the previous value is restored at the end.
  const gui::TColor color = GlyphColor != gui::clNone ? GlyphColor : item.Color();
  const gui::TColor saved = GlyphColor;
  GlyphColor = color;
  gui::TBitmap* result;
  if (IsBlendedDrawing()) {
    if (!CacheValid(item, w, h, color)) {
      item.CacheBitmap = Render(item, w, h, baseHeight);
      item.CacheBitmap->Canvas().Font().SetColor(color);
    }
    result = item.CacheBitmap.get();
  } else {
    scratch = Render(item, w, h, baseHeight);
    result = scratch.get();
  }
  GlyphColor = saved;
  return result;
}

bool TsCharImageList::GetItemBitmap(int index, gui::TBitmap* bmp, int baseHeight) {
  // Answers true even when nothing could be drawn, unlike the alpha list's method, so the result
  // does not tell whether bmp was filled.
  if (!HandleAllocated() || !bmp || index < 0 || index >= Items.Count()) return true;
  TacCharListItem& item = *Items.Items(index);
  // At the item's natural size the glyph can come from the cache. For any other size it is
  // rendered straight into bmp, which stays sharper than stretching a finished picture.
  if (bmp->Width() == ItemWidth(index, RenderPPI) && bmp->Height() == ItemHeight(index, RenderPPI)) {
    std::unique_ptr<gui::TBitmap> scratch;
    bmp->Assign(ItemBitmap(item, baseHeight, scratch));
    return true;
  }
  SetPixelFormat32(*bmp);
  if (baseHeight == 0) baseHeight = bmp->Height();
  const int listHeight = ItemHeight(-1, RenderPPI != 0 ? RenderPPI : 96);
  // The offset counts at the list's height and is scaled to the target: with a base height of 48,
  // a list height of 24 and an offset of 2 it becomes 4. Fractions are dropped, and a list height
  // of 0 gives no offset.
  const int offset = listHeight != 0 ? baseHeight * item.OffsetY() / listHeight : 0;
  const TacGlyphColors colors{GlyphColor, State == 0, blendValue_};
  RenderGlyph(item, colors, *bmp, offset, baseHeight, {0, 0, bmp->Width(), bmp->Height()});
  return true;
}

void TsCharImageList::DoDraw(int index, gui::TCanvas& canvas, int x, int y, gui::TDrawingStyle, bool) {
  if (!HandleAllocated() || index < 0 || index >= Items.Count()) return;
  TacCharListItem& item = *Items.Items(index);
  // An item without a colour of its own is drawn in the colour of the canvas font.
  if (item.Color() == gui::clNone) GlyphColor = canvas.Font().Color();
  std::unique_ptr<gui::TBitmap> scratch;
  gui::TBitmap* glyph = ItemBitmap(item, 0, scratch);
  if (glyph)
    BlendOntoCanvas(canvas, x, y, *glyph, [](TBitmap32& back, const TBitmap32& pic) { AlphaBlendBitmap(back, pic); });
  // Clears the borrowed colour, or the next item would be drawn in it too.
  GlyphColor = gui::clNone;
}

void TsCharImageList::UpgradeItems() {
  for (int i = 0; i < Items.Count(); ++i) {
    TacCharListItem& item = *Items.Items(i);
    // A factor of 0 marks an item that has none yet. It gets the measured ratio of its font and
    // loses its own colour; items with a factor keep both.
    if (item.ScalingFactor() != 0) continue;
    item.LoadScalingFactor(FontHeightRatio(item.Charset(), item.FontName()));
    item.SetColor(gui::clNone);
  }
}

void TsCharImageList::Loaded() {
  TacImageList::Loaded();
  // The fonts must be installed before any glyph is rendered, since the items refer to them by
  // name.
  for (int i = 0; i < EmbeddedFonts.Count(); ++i) InstallEmbeddedFont(*EmbeddedFonts.Items(i));
  prepared_ = true;
  if (storedWidth_ != 0 || Width() != 16 || Height() != 16) {
    DestroyImages();
  } else {
    changing_ = true;
    DestroyImages();
    SetWidth(16);
    SetHeight(16);
  }
  // Keeps the size setters from rendering now, as items without a scaling factor are only
  // completed by UpgradeItems below.
  changing_ = true;
  if (storedWidth_ == 0) SetWidth(Width());
  if (storedHeight_ == 0) SetHeight(Height());
  changing_ = false;
  UpgradeItems();
  if (!imagesGenerated_) {
    RebuildImages();
    // Set for an empty list too, which RebuildImages leaves unmarked.
    imagesGenerated_ = true;
    Change();
  }
}

void TsCharImageList::Assign(const rtl::TPersistent* source) {
  if (!source) {
    DestroyImages();
    return;
  }
  auto* s = dynamic_cast<const TsCharImageList*>(source);
  if (!s) return TacImageList::Assign(source);
  if (s == this) return;
  BeginItemsChange();
  CopyListFlags(*s);
  SetWidth(s->storedWidth_);
  SetHeight(s->storedHeight_);
  // Written directly as well, because SetSize records a size only once the list is ready.
  storedWidth_ = s->storedWidth_;
  storedHeight_ = s->storedHeight_;
  RemakeImages();
  // Has to come before the source's background is set to CLR_NONE below, or that value would be
  // copied instead of the real colour.
  TakeBkColorOf(*s);
  BlendColor = s->BlendColor;
  EmbeddedFonts.Assign(&s->EmbeddedFonts);
  if (HandleAllocated()) {
    if (s->HandleAllocated()) ImageList_SetBkColor(s->Handle(), CLR_NONE);
    Items.Clear();
    for (int i = 0; i < s->Items.Count(); ++i) Items.Add()->Assign(s->Items.Items(i));
    RebuildImages();
  }
  RebuildImages();
  EndItemsChange(false);
}

void TsCharImageList::Rescale(int ppi) {
  // A list that is not Scalable keeps its density but is still rebuilt.
  if (Scalable) RenderPPI = ppi;
  BeginItemsChange();
  DestroyImages();
  // The base setters are called directly to restore the unscaled size without passing through
  // SetSize. CreateImages then applies the density to the stored size.
  TacImageList::SetWidth(storedWidth_);
  TacImageList::SetHeight(storedHeight_);
  RebuildImages();
  EndItemsChange(true);
}

// Measures the font at a height of 96 and returns the ratio: a text height of 120 gives 1.25. The
// divisor is a floating-point number, so the fraction is kept.
double FontHeightRatio(uint8_t charset, const std::string& name) {
  gui::TFont font;
  font.SetCharset(charset);
  font.SetName(name);
  font.SetHeight(-96);
  return GetFontTextHeight(font.Handle(), true) / 96.0;
}

// ---------------------------------------------------------------- the standard glyph list

namespace {
std::unique_ptr<TsCharImageList> g_standard;

struct TStdGlyph {
  uint16_t Char;
  double Scaling;
  int OffsetY;
};
// The position in the table is the glyph's index in the list: these 21 entries take 0 to 20 and
// the Marlett ones 21 to 24. A new entry in the middle would shift every later glyph.
constexpr TStdGlyph kIconGlyphs[] = {
    {0xF016, 1.0, 0}, {0xF115, 1.0, 0}, {0xF274, 1.0, 0}, {0xF141, 1.0, 4}, {0xF1EC, 1.0, 0},
    {0xF111, 0.75, 0}, {0xF00C, 1.0, 0}, {0xF047, 0.9, 1}, {0xF1FB, 1.0, 0}, {0xF00C, 1.1, 0},
    {0xF00D, 1.1, 0}, {0xF067, 0.8, 2}, {0xF0D8, 1.3, 0}, {0xF01E, 0.9, 1}, {0xF048, 0.8, 2},
    {0xF053, 0.8, 2}, {0xF054, 0.8, 2}, {0xF051, 0.8, 2}, {0xF068, 0.8, 2}, {0xF00C, 0.8, 0},
    {0xF00D, 0.8, 0},
};
constexpr uint16_t kMarlettGlyphs[] = {'0', '1', '2', 'r'};
}  // namespace

namespace {
bool g_standardOn = false;  // between the engine's start and end
void MakeStandardGlyphs();
}  // namespace

// The list is made and its glyphs rendered when it is first asked for (a menu's first
// marks), not at start-up: no window before the main window's menus shows them, rendering
// the 25 of them is most of the start-up's time in the engine, and the list's image list
// would load the common controls library, which the login window does without.
TsCharImageList* StandardGlyphs() {
  // Before InitStandardGlyphs and after DoneStandardGlyphs no list is made, and callers get null.
  if (!g_standard && g_standardOn) MakeStandardGlyphs();
  // Covers the first use, when the list has items but no pictures yet, and any later moment after
  // its images were destroyed.
  if (g_standard && !g_standard->ImagesGenerated()) g_standard->RebuildImages();
  return g_standard.get();
}

void InitStandardGlyphs() { g_standardOn = true; }

namespace {
void MakeStandardGlyphs() {
  // No component owns the list; g_standard alone decides how long it lives.
  auto list = std::make_unique<TsCharImageList>(nullptr);
  list->SetBkColor(gui::clWhite);
  // There are no items yet, so a rebuild caused by these setters renders no glyph and leaves the
  // list marked as not generated. StandardGlyphs renders them afterwards.
  list->SetWidth(16);
  list->SetHeight(14);
  list->SetBlendValue(222);
  auto add = [&](const char* font, uint16_t ch, double scaling, int offsetY) {
    TacCharListItem* item = list->Items.Add();
    item->SetFontName(font);
    item->SetChar(ch);
    item->SetScalingFactor(scaling);
    item->SetOffsetY(offsetY);
  };
  // These must be added before the Marlett glyphs, because the order of adding fixes the indexes.
  for (const TStdGlyph& g : kIconGlyphs) add(kIconFontName, g.Char, g.Scaling, g.OffsetY);
  for (uint16_t ch : kMarlettGlyphs) add("Marlett", ch, 1.0, 0);
  g_standard = std::move(list);
}
}  // namespace

void DoneStandardGlyphs() {
  // Switched off before the list is freed, so a call to StandardGlyphs during or after the release
  // cannot make a new one.
  g_standardOn = false;
  g_standard.reset();
}

}  // namespace skin
