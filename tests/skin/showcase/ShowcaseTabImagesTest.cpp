// Pictures on the tabs of a skinned page control: the page control's Images list and each
// sheet's ImageIndex, drawn by the skin on the tabs, greyed into the tab's colour by an
// engine list while the skin asks for discoloured glyphs, and gone with the list.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdlib>

#include "Showcase.h"
#include "rtl/Classes.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

constexpr COLORREF kGreen = RGB(20, 200, 40), kRed = RGB(220, 30, 30);

// Tab I of the page control, in its form's shot.
RECT TabIn(HWND form, gui::TPageControl* pages, int i) {
  RECT t{};
  SendMessageW(pages->Handle(), TCM_GETITEMRECT, WPARAM(i), LPARAM(&t));
  const RECT at = PlaceIn(form, pages->Handle());
  OffsetRect(&t, at.left, at.top);
  return t;
}

gui::TPageControl* ThreePages(gui::TForm& form) {
  auto* pages = new gui::TPageControl(&form);
  pages->SetParent(&form);
  pages->SetBounds(10, 10, 400, 170);
  for (const char* name : {"Ibadah", "Pelayan", "Catatan"}) {
    auto* sheet = new gui::TTabSheet(&form);
    sheet->SetPageControl(pages);
    sheet->SetCaption(name);
  }
  return pages;
}

// Each sheet shows the picture its ImageIndex names, in the tab, beside its caption; a sheet
// with none shows none; a freed list takes the pictures away.
TEST(ShowcaseTabImages, EachTabShowsItsSheetsPicture) {
  TShowcase s;
  auto form = SmallForm("Gambar tab", 440, 230);
  auto images = std::make_unique<gui::TCustomImageList>(nullptr);
  images->SetWidth(16);
  images->SetHeight(16);
  for (COLORREF c : {kGreen, kRed}) {
    HBITMAP b = skintest::ScreenPicture(16, 16, c);
    ImageList_Add(images->Handle(), b, nullptr);
    DeleteObject(b);
  }
  gui::TPageControl* pages = ThreePages(*form);
  pages->SetImages(images.get());
  pages->Pages(0)->SetImageIndex(0);
  pages->Pages(1)->SetImageIndex(1);
  ShowWithListed(s, *form, "tab_images_shown", {}, {pages});
  ASSERT_EQ(HookName(HookOn(*form, pages)), "TacPageControlWnd");
  EXPECT_EQ(HIMAGELIST(SendMessageW(pages->Handle(), TCM_GETIMAGELIST, 0, 0)), images->Handle());
  gui::TBitmap& shot = s.Step("tab_images_painted", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });

  const RECT t0 = TabIn(form->Handle(), pages, 0), t1 = TabIn(form->Handle(), pages, 1),
             t2 = TabIn(form->Handle(), pages, 2);
  EXPECT_GT(NearColour(shot, t0, kGreen), 150) << "the active tab's picture";
  EXPECT_EQ(NearColour(shot, t0, kRed), 0);
  EXPECT_GT(NearColour(shot, t1, kRed), 150) << "an inactive tab's picture";
  EXPECT_EQ(NearColour(shot, t2, kGreen) + NearColour(shot, t2, kRed), 0) << "a sheet without a picture";

  // A picture chosen later shows too.
  pages->Pages(2)->SetImageIndex(0);
  gui::TBitmap& later = s.Step("tab_image_chosen_later", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  EXPECT_GT(NearColour(later, TabIn(form->Handle(), pages, 2), kGreen), 150);

  images.reset();
  EXPECT_EQ(pages->Images(), nullptr);
  gui::TBitmap& gone = s.Step("tab_images_list_freed", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(NearColour(gone, TabIn(form->Handle(), pages, i), kGreen) +
                  NearColour(gone, TabIn(form->Handle(), pages, i), kRed),
              0)
        << "tab " << i;
  form.reset();
}

// An engine list while the skin asks for discoloured glyphs: the inactive tabs' pictures are
// greyed into the tab's colour, the active tab's keeps its own; without the effect all keep it.
TEST(ShowcaseTabImages, AnEngineListIsDiscolouredOnInactiveTabs) {
  TShowcase s;
  auto form = SmallForm("Gambar pudar", 440, 230);
  skin::TsAlphaImageList images(nullptr);
  images.SetWidth(16);
  images.SetHeight(16);
  {
    auto picture = skin::CreateBitmap32(16, 16);
    GdiFlush();
    skin::TBitmap32 px = skin::Pixels32(*picture);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px.At(x, y) = skin::TPixel(0xFF14C828);  // kGreen, opaque
    skin::TsImgListItem* item = images.Items.Add();
    picture->SaveToStream(item->ImgData);
    item->ImgData.SetPosition(0);
    item->ImageFormat = skin::ifBMP32;
    images.RebuildImages();
  }
  ASSERT_EQ(images.Count(), 1);
  gui::TPageControl* pages = ThreePages(*form);
  pages->SetImages(&images);
  for (int i = 0; i < 3; ++i) pages->Pages(i)->SetImageIndex(0);
  ShowWithListed(s, *form, "engine_tab_images_shown", {}, {pages});
  gui::TBitmap& plain = s.Step("engine_tab_images_painted", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(NearColour(plain, TabIn(form->Handle(), pages, i), kGreen), 150) << "tab " << i;

  s.Manager().Effects.SetOption(1, true);
  gui::TBitmap& grey = s.Step("engine_tab_images_discoloured", form->Handle(), [&] { skintest::RedrawWhole(form->Handle()); });
  EXPECT_GT(NearColour(grey, TabIn(form->Handle(), pages, 0), kGreen), 150) << "the active tab keeps its colours";
  for (int i = 1; i < 3; ++i) {
    const RECT t = TabIn(form->Handle(), pages, i);
    EXPECT_EQ(NearColour(grey, t, kGreen), 0) << "tab " << i;
    EXPECT_GT(ChangedIn(plain, grey, t), 100) << "tab " << i << ": the picture is still drawn, greyed";
  }
  s.Manager().Effects.SetOption(1, false);
  pages->SetImages(nullptr);
  form.reset();
}

}  // namespace
}  // namespace showcase
