// A skinned form in its border window through the whole chain (manager, window-creation
// hook, provider): an update of the border window asked for while the form is being moved,
// a form that comes back from its task-bar button after extended borders were switched off
// for it, and the pictures of title-bar items while the skin asks for discoloured glyphs.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Showcase.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acPopupController.h"
#include "skin/forms/acTitleBar.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;

bool SameBox(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class ShowcaseFormMovesAndReturns : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.Manager().SetExtendedBorders(true);
  }
  void TearDown() override {
    form.reset();
    s.Manager().Options.SetOption(2, false);
    s.Manager().Effects.SetOption(1, false);
  }
  // A shown, active form in its border window.
  TsSkinProvider* ShowForm(const char* caption) {
    form = std::make_unique<gui::TForm>(nullptr);
    form->SetCaption(caption);
    form->SetBounds(180, 150, 420, 260);
    TShowcase::ShowActivated(*form);
    TsSkinProvider* p = TShowcase::ProviderOf(form.get());
    return p && p->BorderForm && p->BorderForm->Handle() ? p : nullptr;
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> form;
};

// An update of the border window asked for while the form is half moved (its own place new,
// its window's old) is not carried out at the old place; it waits for the move and is then
// carried out with the repaint it asked for, so a title painted into the image meanwhile
// shows around the form at its new place.
TEST_F(ShowcaseFormMovesAndReturns, AnUpdateAskedForDuringAMoveWaitsForTheNewPlace) {
  TsSkinProvider* p = ShowForm("Pindah Tempat");
  ASSERT_NE(p, nullptr);
  TacBorderForm* border = p->BorderForm.get();
  HWND wnd = form->Handle(), bw = border->Handle();
  const gui::TWndMethod inner = form->WindowProc;
  // Runs Ask once, while the form's window is still where it was and the form already knows
  // its new place.
  auto duringMove = [&](const std::function<void()>& ask, int dx, int dy) {
    bool asked = false;
    form->WindowProc = [&](gui::TMessage& m) {
      inner(m);
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(m.LParam);
      if (m.Msg == WM_WINDOWPOSCHANGING && !asked && wp && !(wp->flags & SWP_NOMOVE)) {
        asked = true;
        RECT now{};
        GetWindowRect(wnd, &now);
        ASSERT_NE(form->Left(), now.left) << "the move is half applied";
        ask();
      }
    };
    form->SetBounds(form->Left() + dx, form->Top() + dy, form->Width(), form->Height());
    form->WindowProc = inner;
    EXPECT_TRUE(asked);
  };

  // A new image wanted during the move: nothing is made or placed at the old place.
  RECT before{}, during{};
  GetWindowRect(bw, &before);
  bool stillInvalid = false;
  duringMove(
      [&] {
        p->SkinData()->InvalidateCache();
        border->UpdateBorderWindow(true);
        stillInvalid = p->SkinData()->FCacheInvalid;
        GetWindowRect(bw, &during);
      },
      60, 30);
  EXPECT_TRUE(stillInvalid) << "no image is made while the move is half applied";
  EXPECT_TRUE(SameBox(during, before));
  RECT after{};
  GetWindowRect(bw, &after);
  EXPECT_EQ(after.left - before.left, 60) << "the border window follows the form";
  EXPECT_EQ(after.top - before.top, 30);
  EXPECT_FALSE(p->SkinData()->FCacheInvalid);

  // The title painted into the image during a move: the waiting update shows it afterwards.
  skintest::TSkinHarness::Pump(100);
  ASSERT_FALSE(p->SkinData()->CacheEmpty());
  const RECT mark{p->CloseBtn.Rect.Left - 60, p->CloseBtn.Rect.Top, p->CloseBtn.Rect.Left - 20,
                  p->CloseBtn.Rect.Bottom};
  ASSERT_GT(mark.left, 0);
  constexpr COLORREF kMark = RGB(30, 210, 220);
  duringMove(
      [&] {
        TBitmap32 px = Pixels32(*p->SkinData()->FCache);
        GdiFlush();
        FillBitmapRect(px, {mark.left, mark.top, mark.right, mark.bottom}, kMark, 255);
        border->UpdateBorderWindow(true);
      },
      -40, 20);
  RECT at{};
  GetWindowRect(bw, &at);
  EXPECT_EQ(at.left - after.left, -40);
  // Seen at once: nothing else has had the chance to repaint the border window since.
  gui::TBitmap& shot = s.Shot("border_window_repainted_after_a_move", GetDesktopWindow());
  const RECT onScreen{at.left + mark.left, at.top + mark.top, at.left + mark.right, at.top + mark.bottom};
  EXPECT_GT(NearColour(shot, onScreen, kMark), (mark.right - mark.left) * (mark.bottom - mark.top) / 2)
      << "the repaint asked for during the move was not lost";
}

// A form minimized from its maximized state flies back from its task-bar button after the
// program said that maximized forms keep their own borders, while a dialog keeps it
// disabled: it lands without its border window, with an image made for its own frame; the
// flown picture covers it while it paints.
TEST_F(ShowcaseFormMovesAndReturns, ARestoreLandsWithoutABorderWindowNoLongerAllowed) {
  TsSkinProvider* p = ShowForm("Kembali Penuh");
  ASSERT_NE(p, nullptr);
  HWND wnd = form->Handle();
  s.Manager().AnimEffects.Minimizing.Active = true;
  s.Manager().AnimEffects.Minimizing.Time = 60;
  // The flight needs composition on later systems; Wine has none, so an older one is taken.
  const int32_t version = Globals().WinVersionFlag;
  Globals().WinVersionFlag = 5;
  ShowWindow(wnd, SW_MAXIMIZE);
  skintest::TSkinHarness::Pump(150);
  ASSERT_TRUE(IsZoomed(wnd));
  ASSERT_NE(p->BorderForm, nullptr) << "maximized forms keep the border window so far";

  SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(p->MinTimer, nullptr) << "the minimize flies";
  for (int i = 0; i < 200 && !p->MinTimer->Minimized; ++i) p->MinTimer->Step();
  ASSERT_TRUE(p->MinTimer->Minimized);

  SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(p->FormState() & psRestoring);
  s.Manager().Options.SetOption(2, true);  // NativeBordersMaximized, during the flight
  // A dialog of the program's keeps the form disabled: it lands without being activated.
  EnableWindow(wnd, FALSE);
  ASSERT_NE(p->BorderForm, nullptr);
  bool coveredWhilePainting = false, painted = false;
  const gui::TWndMethod inner = form->WindowProc;
  form->WindowProc = [&](gui::TMessage& m) {
    if (m.Msg == WM_PAINT && !painted && p->MinTimer && p->MinTimer->AnimForm &&
        p->MinTimer->AnimForm->HandleAllocated() && !(p->FormState() & psRestoring)) {
      painted = true;
      coveredWhilePainting = IsWindowVisible(p->MinTimer->AnimForm->Handle()) != FALSE;
    }
    inner(m);
  };
  for (int i = 0; i < 400 && p->MinTimer && p->MinTimer->Minimized; ++i) p->MinTimer->Step();
  form->WindowProc = inner;
  Globals().WinVersionFlag = version;
  EnableWindow(wnd, TRUE);
  EXPECT_FALSE(p->FormState() & psRestoring);
  EXPECT_TRUE(painted);
  EXPECT_TRUE(coveredWhilePainting) << "the landed picture stays in front while the form paints";
  EXPECT_EQ(p->BorderForm, nullptr) << "the border window went with the permission as the form landed";

  s.Step("restored_with_its_own_borders", GetDesktopWindow(), [] {}, 150);
  EXPECT_TRUE(IsZoomed(wnd));
  EXPECT_EQ(p->BorderForm, nullptr);
  ASSERT_FALSE(p->SkinData()->CacheEmpty());
  RECT wr{};
  GetWindowRect(wnd, &wr);
  EXPECT_EQ(p->SkinData()->FCache->Width(), wr.right - wr.left) << "an image of the form's own frame";
  EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  // The permission switched while the form stays maximized, each way: the form looks as one
  // made fresh maximized under the setting it ended in. The user goes on in the form that
  // came back (a twin shown maximized is activated by the system).
  SetActiveWindow(wnd);
  skintest::TSkinHarness::Pump(100);
  const TFresh asMade{[] {
    auto f = std::make_unique<gui::TForm>(nullptr);
    f->SetCaption("Kembali Penuh");
    f->SetBounds(180, 150, 420, 260);
    return f;
  }};
  s.ExpectAsFresh("landed_with_native_borders", *form, asMade);
  for (const bool native : {false, true}) {
    const std::string name = native ? "native_borders_maximized_again" : "native_borders_maximized_off";
    s.Step(name, wnd, [&] { s.Manager().Options.SetOption(2, native); });
    ASSERT_TRUE(IsZoomed(wnd)) << name;
    EXPECT_EQ(p->BorderForm == nullptr, native) << name << ": the border window follows the setting";
    s.ExpectAsFresh(name, *form, asMade);
  }
}

// A title-bar item with a picture from an engine list: greyed into the colour it stands on
// while the skin asks for discoloured glyphs, in its own colours when the effect is off and
// under the mouse.
TEST_F(ShowcaseFormMovesAndReturns, ATitleItemsPictureIsDiscolouredAtRest) {
  constexpr COLORREF kGreen = RGB(20, 200, 40);
  TsAlphaImageList images(nullptr);
  images.SetWidth(16);
  images.SetHeight(16);
  {
    auto picture = CreateBitmap32(16, 16);
    GdiFlush();
    TBitmap32 px = Pixels32(*picture);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px.At(x, y) = TPixel(0xFF14C828);  // kGreen, opaque
    TsImgListItem* item = images.Items.Add();
    picture->SaveToStream(item->ImgData);
    item->ImgData.SetPosition(0);
    item->ImageFormat = ifBMP32;
    images.RebuildImages();
  }
  ASSERT_EQ(images.Count(), 1);
  TsSkinProvider* p = ShowForm("Gambar Judul");
  ASSERT_NE(p, nullptr);
  auto* bar = new TsTitleBar(form.get());
  bar->SetImages(&images);
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Jemaat");
  item->ImageIndex = 0;
  p->SkinData()->InvalidateCache();
  p->RedrawNonClient();
  skintest::TSkinHarness::Pump(100);
  ASSERT_GT(item->ItemRect.Width(), 16) << "the item has its place in the title";
  auto itemOnScreen = [&] {
    RECT w{};
    GetWindowRect(p->BorderWindowHandle(), &w);
    return RECT{w.left + item->ItemRect.Left, w.top + item->ItemRect.Top, w.left + item->ItemRect.Right,
                w.top + item->ItemRect.Bottom};
  };
  const int picture = 16 * 16 / 2;

  gui::TBitmap& plain = s.Step("title_item_picture", GetDesktopWindow(), [] {}, 100);
  EXPECT_GT(NearColour(plain, itemOnScreen(), kGreen), picture) << "the picture in its own colours";
  {
    // The picture, given after the caption, gets its room beside it: the whole caption
    // shows, not a cut "Je...".
    const RECT at = itemOnScreen();
    HDC dc = plain.Canvas().Handle();
    int first = at.right, last = -1;
    for (int y = at.top; y < at.bottom; ++y)
      for (int x = at.left; x < at.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200) first = std::min(first, x), last = std::max(last, x);
      }
    HDC measure = CreateCompatibleDC(nullptr);
    HFONT font = CreateItemFont(item->FontData, 96);
    HGDIOBJ old = SelectObject(measure, font);
    SIZE word{};
    GetTextExtentPoint32W(measure, L"Jemaat", 6, &word);
    SelectObject(measure, old);
    DeleteObject(font);
    DeleteDC(measure);
    EXPECT_GE(last - first + 1, word.cx - 3) << "the caption whole";
  }

  gui::TBitmap& grey = s.Step("title_item_picture_discoloured", GetDesktopWindow(),
                              [&] { s.Manager().Effects.SetOption(1, true); }, 200);
  EXPECT_EQ(NearColour(grey, itemOnScreen(), kGreen), 0) << "greyed at rest";
  EXPECT_GT(ChangedIn(plain, grey, itemOnScreen()), picture / 2) << "still drawn";

  gui::TBitmap& off = s.Step("title_item_picture_effect_off", GetDesktopWindow(),
                             [&] { s.Manager().Effects.SetOption(1, false); }, 200);
  EXPECT_GT(NearColour(off, itemOnScreen(), kGreen), picture) << "its own colours without the effect";

  s.Manager().Effects.SetOption(1, true);
  gui::TBitmap& hot = s.Step("title_item_picture_hot", GetDesktopWindow(),
                             [&] { p->SetHotItem(2000 + item->Index(), true); }, 200);
  EXPECT_GT(NearColour(hot, itemOnScreen(), kGreen), picture) << "its own colours under the mouse";
  bar->SetImages(nullptr);
  delete bar;
}

// A title-bar item's own picture without alpha (a 24-bit bitmap) shows over the title, the
// colour of its top-left pixel left out as its transparent colour.
TEST_F(ShowcaseFormMovesAndReturns, ATitleItemsOwnPictureShowsWithoutItsTransparentColour) {
  constexpr COLORREF kGreen = RGB(20, 200, 40), kKey = RGB(255, 0, 255);
  TsSkinProvider* p = ShowForm("Gambar Sendiri");
  ASSERT_NE(p, nullptr);
  auto* bar = new TsTitleBar(form.get());
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Warta");
  gui::TBitmap glyph;
  glyph.SetPixelFormat(gui::pf24bit);
  glyph.SetSize(16, 16);
  {
    HDC dc = glyph.Canvas().Handle();
    const RECT all{0, 0, 16, 16}, middle{3, 3, 13, 13};
    HBRUSH key = CreateSolidBrush(kKey), green = CreateSolidBrush(kGreen);
    FillRect(dc, &all, key);
    FillRect(dc, &middle, green);
    DeleteObject(key);
    DeleteObject(green);
  }
  item->SetGlyph(&glyph);
  p->SkinData()->InvalidateCache();
  p->RedrawNonClient();
  gui::TBitmap& shot = s.Step("title_item_own_picture", GetDesktopWindow(), [] {}, 150);
  ASSERT_GT(item->ItemRect.Width(), 16);
  RECT w{};
  GetWindowRect(p->BorderWindowHandle(), &w);
  const RECT at{w.left + item->ItemRect.Left, w.top + item->ItemRect.Top, w.left + item->ItemRect.Right,
                w.top + item->ItemRect.Bottom};
  EXPECT_GT(NearColour(shot, at, kGreen), 10 * 10 * 9 / 10) << "the picture drawn";
  EXPECT_EQ(NearColour(shot, at, kKey), 0) << "its transparent colour left out";
  delete bar;
}

// A drop-down form shown for one of the form's controls takes the activation: the form's
// title stays active while it is open, and goes inactive when another window takes it.
TEST_F(ShowcaseFormMovesAndReturns, TheTitleStaysActiveWhileTheFormsOwnPopupIsOpen) {
  TsSkinProvider* p = ShowForm("Pilihan Warga");
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->FormActive, 1);
  const bool madeController = PopupController() == nullptr;
  if (madeController) PopupController() = new TacPopupController;
  auto popup = std::make_unique<gui::TForm>(nullptr);
  popup->BorderStyle = gui::TFormBorderStyle::bsNone;
  popup->SetBounds(form->Left() + 40, form->Top() + 90, 160, 120);
  popup->HandleNeeded();
  // As a drop-down component shows its list: owned by the form's window.
  SetWindowLongPtrW(popup->Handle(), GWLP_HWNDPARENT, LONG_PTR(form->Handle()));
  PopupController()->Handlers.push_back(std::make_unique<TacFormHandler>(popup.get()));

  RECT wr{};
  GetWindowRect(form->Handle(), &wr);
  const POINT title{(wr.left + wr.right) / 2, wr.top + 6};  // in the title, away from its text
  gui::TBitmap& active = s.Step("form_active", GetDesktopWindow(), [] {});
  const COLORREF activeTitle = GetPixel(active.Canvas().Handle(), title.x, title.y);
  gui::TBitmap& open = s.Step("own_popup_open", GetDesktopWindow(), [&] { TShowcase::ShowActivated(*popup); });
  EXPECT_EQ(GetActiveWindow(), popup->Handle());
  EXPECT_EQ(p->FormActive, 1) << "the form's title stays active";
  EXPECT_EQ(GetPixel(open.Canvas().Handle(), title.x, title.y), activeTitle) << "and is shown active";

  auto other = std::make_unique<gui::TForm>(nullptr);
  other->SetBounds(700, 500, 200, 150);
  popup->Hide();
  gui::TBitmap& inactive = s.Step("another_window_active", GetDesktopWindow(), [&] { TShowcase::ShowActivated(*other); });
  EXPECT_EQ(p->FormActive, 0) << "without an open popup of its own the title goes inactive";
  EXPECT_NE(GetPixel(inactive.Canvas().Handle(), title.x, title.y), activeTitle);

  PopupController()->Handlers.clear();
  if (madeController) DonePopupControllerObject();
  other.reset();
  popup.reset();
}

}  // namespace
}  // namespace showcase
