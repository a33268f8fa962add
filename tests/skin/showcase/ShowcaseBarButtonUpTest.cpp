// The end of a mouse press on a skinned scroll bar, pressed with the mouse as the user does:
// an ordinary control is told of the button going up after the bar has done its work, the
// image views of another library (which end such a press themselves) are not, a combo's
// open drop-down list keeps the mouse and stays open, and a thumb drag on that list ends
// where the button goes up.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "Showcase.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acScrollGeometry.h"
#include "skin/hooks/acScrollWnd.h"

namespace showcase {
namespace {

using namespace skin;

constexpr size_t kThirdNativePaint = 22;
constexpr int kRows = 80, kPage = 8;

// A control that scrolls rows with its vertical bar and counts the left button-ups it is told of.
class TBarredView : public gui::TCustomControl {
 public:
  explicit TBarredView(rtl::TComponent* owner) : gui::TCustomControl(owner) {}
  int ButtonUps = 0;
  int TopRow = 0;

 protected:
  void CreateParams(gui::TCreateParams& params) override {
    gui::TCustomControl::CreateParams(params);
    params.Style |= WS_VSCROLL;
  }
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == WM_LBUTTONUP) ++ButtonUps;
    if (m.Msg == WM_VSCROLL) {
      SCROLLINFO si{sizeof si, SIF_ALL};
      GetScrollInfo(Handle(), SB_VERT, &si);
      if (LOWORD(m.WParam) == SB_LINEDOWN) ++si.nPos;
      TopRow = std::clamp(si.nPos, 0, kRows - kPage);
      SCROLLINFO pos{sizeof pos, SIF_POS, 0, 0, 0, TopRow};
      SetScrollInfo(Handle(), SB_VERT, &pos, FALSE);
      m.Result = 0;
      return;
    }
    gui::TCustomControl::WndProc(m);
  }
};

// The image views of another library, and an ordinary view.
class TImageEnView : public TBarredView {
  KORVAN_CLASS(TImageEnView)
 public:
  using TBarredView::TBarredView;
};
class TImageEnVect : public TBarredView {
  KORVAN_CLASS(TImageEnVect)
 public:
  using TBarredView::TBarredView;
};
class TGambarBiasa : public TBarredView {
  KORVAN_CLASS(TGambarBiasa)
 public:
  using TBarredView::TBarredView;
};

POINT Centre(const TBarRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The thumb of a hook's vertical bar, on the screen.
TBarRect Thumb(TacScrollWnd& hook) {
  const TBarRect v = hook.BarRect(hook.VertBar());
  const TThumb t = ThumbGeometry(v.Bottom - v.Top, v.Top, hook.ArrowLength(hook.VertBar()), hook.VertBar().Info(),
                                 hook.VertBar().FMinThumbSize);
  return {v.Left, t.Start, v.Right, t.Start + t.Length};
}

TEST(ShowcaseBarButtonUp, ImageViewsOfAnotherLibraryAreNotToldOfTheButtonUpAfterABarPress) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  auto form = SmallForm("Galeri Jemaat", 560, 260);
  TBarredView* views[] = {PutOn<TImageEnView>(form.get(), 10, 10, 160, 190),
                          PutOn<TImageEnVect>(form.get(), 190, 10, 160, 190),
                          PutOn<TGambarBiasa>(form.get(), 370, 10, 160, 190)};
  ShowWithListed(s, *form, "image_views_listed",
                 {{kThirdNativePaint, "TImageEnView"}, {kThirdNativePaint, "TImageEnVect"},
                  {kThirdNativePaint, "TGambarBiasa"}},
                 {views[0], views[1], views[2]});
  for (TBarredView* v : views) {
    SCOPED_TRACE(v->ClassName());
    auto* hook = dynamic_cast<TacScrollWnd*>(HookOn(*form, v));
    ASSERT_NE(hook, nullptr);
    SCROLLINFO range{sizeof range, SIF_RANGE | SIF_PAGE, 0, kRows - 1, kPage};
    SetScrollInfo(v->Handle(), SB_VERT, &range, FALSE);
    hook->UpdateScrollInfo(true);
    const TBarRect bar = hook->BarRect(hook->VertBar());
    ASSERT_GT(bar.Bottom - bar.Top, 0) << "the bar shows";
    const bool imageView = v->ClassNameIs("TImageEnView") || v->ClassNameIs("TImageEnVect");

    const POINT thumb = Centre(Thumb(*hook));
    s.Step(std::string("thumb_dragged_") + v->ClassName(), form->Handle(),
           [&] { Drag(thumb, {thumb.x, thumb.y + 50}); });
    EXPECT_GT(v->TopRow, 3) << "the rows follow the thumb";
    EXPECT_EQ(v->ButtonUps, imageView ? 0 : 1) << "after a dragged thumb";
    EXPECT_NE(GetCapture(), v->Handle());

    const int top = v->TopRow;
    const int arrow = hook->ArrowLength(hook->VertBar());
    ClickAt({(bar.Left + bar.Right) / 2, bar.Bottom - arrow / 2});
    EXPECT_EQ(v->TopRow, top + 1) << "the arrow scrolls one row";
    EXPECT_EQ(v->ButtonUps, imageView ? 0 : 2) << "after a pressed arrow";
    EXPECT_NE(GetCapture(), v->Handle());
  }
  form.reset();
}

// A form with a combo of forty rows, shown through the showcase, its list dropped and hooked.
struct TDroppedList {
  TShowcase s;
  std::unique_ptr<gui::TForm> form;
  gui::TComboBox* combo = nullptr;
  TacComboListWnd* listHook = nullptr;
  HWND list = nullptr;

  void Drop(const char* caption, const std::string& rows) {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    form = SmallForm(caption, 320, 300);
    combo = PutOn<gui::TComboBox>(form.get(), 10, 10, 200, 24);
    for (int i = 0; i < 40; ++i) combo->Items().Add(rows + " " + std::to_string(i + 1));
    ShowWithListed(s, *form, rows + "_combo_shown", {}, {combo});
    auto* hook = dynamic_cast<TacComboBoxWnd*>(HookOn(*form, combo));
    ASSERT_NE(hook, nullptr);
    s.Step(rows + "_list_dropped", form->Handle(), [&] { SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0); });
    listHook = hook->ListHook();
    ASSERT_NE(listHook, nullptr);
    list = listHook->Wnd();
    listHook->UpdateScrollInfo(true);
  }
  ~TDroppedList() {
    if (combo) SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
    form.reset();
  }
};

// A press on the bar of a combo's open list ends with the list still open and holding the
// mouse, so that a click outside it closes it as ever.
TEST(ShowcaseBarButtonUp, AnOpenDropDownListKeepsTheMouseAfterItsThumbIsDragged) {
  TDroppedList d;
  ASSERT_NO_FATAL_FAILURE(d.Drop("Pilih Keluarga", "Keluarga"));
  const TBarRect bar = d.listHook->BarRect(d.listHook->VertBar());
  ASSERT_GT(bar.Bottom - bar.Top, 0);
  ASSERT_EQ(GetCapture(), d.list) << "an open list holds the mouse";

  const POINT thumb = Centre(Thumb(*d.listHook));
  d.s.Step("family_list_thumb_dragged", d.list, [&] { Drag(thumb, {thumb.x, thumb.y + 40}); });
  EXPECT_GT(SendMessageW(d.list, LB_GETTOPINDEX, 0, 0), 0) << "the list followed the thumb";
  EXPECT_TRUE(SendMessageW(d.combo->Handle(), CB_GETDROPPEDSTATE, 0, 0)) << "the list stays open";
  EXPECT_EQ(GetCapture(), d.list) << "and keeps the mouse";
}

// A thumb drag on the list ends where the button goes up, even when the last move the list
// heard of lay elsewhere.
TEST(ShowcaseBarButtonUp, ADraggedListThumbEndsWhereTheButtonGoesUp) {
  TDroppedList d;
  ASSERT_NO_FATAL_FAILURE(d.Drop("Pilih Sektor", "Sektor"));
  // Pressed on the thumb, moved by `moved` pixels, let go `released` pixels below the press:
  // the list's top row afterwards.
  auto drag = [&](int moved, int released) {
    SendMessageW(d.list, LB_SETTOPINDEX, 0, 0);
    d.listHook->UpdateScrollInfo(true);
    const POINT thumb = Centre(Thumb(*d.listHook));
    POINT client = thumb;
    ScreenToClient(d.list, &client);
    SendMessageW(d.list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(thumb.x, thumb.y));
    SendMessageW(d.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y + moved));
    SendMessageW(d.list, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y + released));
    return int(SendMessageW(d.list, LB_GETTOPINDEX, 0, 0));
  };
  const int atForty = drag(40, 40), atTen = drag(10, 10);
  ASSERT_GT(atForty, atTen) << "a longer drag scrolls further";
  EXPECT_EQ(drag(10, 40), atForty) << "moved 10 pixels, let go 40 pixels below the press";
}

}  // namespace
}  // namespace showcase
