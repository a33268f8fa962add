// User title buttons and title-bar items of a skinned form under Wine: their codes and
// events, their places and looks in the title image (written to PNG files and looked at),
// exclusive tabs, a drop-down item's menu and the click that closes it, item hints, and the
// fades of title buttons and items as the layered window is handed them.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../gui/GuiTestSupport.h"
#include "../SkinEngineEnvironment.h"
#include "gui/ExtCtrls.h"
#include "gui/ImgList.h"
#include "gui/Menus.h"
#include "gui/Forms.h"
#include "report/Render.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSysUtils.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {
namespace {

// Wine maps drive Z: to the Unix root by default, so prefixing an absolute Unix path with it gives
// one the Windows file calls accept.
const std::string kSkins = std::string("Z:") + KORVAN_FORM_SKINS;
// Pixel values (0xRRGGBB) of the test skin's item sections and glyphs.
constexpr uint32_t kButtonTeal = 0x008080, kTabSilver = 0xC0C0C0, kTabAqua = 0x00FFFF, kCloseGlyph = 0xC82828;

// GDI may batch drawing, so the flush comes before the bitmap's memory is read directly; without
// it the pixel could predate the last fill. The mask drops the top byte, so results compare with
// plain 0xRRGGBB values.
uint32_t Rgb(gui::TBitmap& bmp, int x, int y) {
  GdiFlush();
  return Pixels32(bmp).At(x, y) & 0xFFFFFF;
}
// Integer halves: a rectangle from 3 to 9 gives 6. The result is in the same coordinates as the
// rectangle, for item rectangles those of the title image.
gui::TPoint Centre(const gui::TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// Every picture handed to a layered window: its alpha, its centre pixel and one near its
// left edge.
struct LayeredCall {
  HWND Wnd;
  // The constant alpha of the blend, or -1 when the call brought no blend function.
  int Alpha;
  // Raw 32-bit pixels with the alpha still in the top byte, so colour checks mask with 0xFFFFFF.
  // Both lie on the middle row; Edge is column 1, which keeps clear of a centred caption.
  uint32_t Centre, Edge;
  SIZE Size;
  // Screen coordinates, or zeros when the call gave no position.
  POINT Pos;
};
// Global because the recorder is a plain function pointer and can carry no state of its own. SetUp
// empties it, and a test empties it again before counting a new run of calls.
std::vector<LayeredCall> g_calls;
// The function that was installed before the recorder took its place; RecordUpdate forwards to it
// and TearDown puts it back.
TUpdateLayeredWindow g_realUpdate = nullptr;

// Reads the picture straight from the memory of the bitmap selected into the DC, so the alpha byte
// is kept.
uint32_t PixelOf(HDC dc, bool centre) {
  DIBSECTION ds{};
  // For a bitmap that is not a DIB section GetObject fills in just the BITMAP part and bmBits
  // stays null, so the pointer has to be tested as well as the return value. The odd marker value
  // makes a colour check fail visibly instead of reading bad memory.
  if (!GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof ds, &ds) || !ds.dsBm.bmBits || ds.dsBm.bmBitsPixel != 32)
    return 0xDEADBEEF;
  const int x = centre ? ds.dsBm.bmWidth / 2 : 1, y = ds.dsBm.bmHeight / 2;
  // A positive biHeight means the rows are stored bottom-up. With a height of 20, y is 10 and the
  // row in memory is 20 - 1 - 10 = 9.
  const int row = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
  const auto* bits = static_cast<const uint8_t*>(ds.dsBm.bmBits) + size_t(row) * size_t(ds.dsBm.bmWidthBytes);
  return reinterpret_cast<const uint32_t*>(bits)[x];
}

// Stands in for UpdateLayeredWindowProc while a test runs: it notes the call, then passes the
// arguments on unchanged, so the layered window is really updated and the caller gets the real
// result.
BOOL WINAPI RecordUpdate(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  // The pixels are copied out now because the source DC belongs to the caller, who may draw on it
  // again after the call.
  g_calls.push_back({wnd, blend ? blend->SourceConstantAlpha : -1, PixelOf(src, true), PixelOf(src, false),
                     size ? *size : SIZE{}, pos ? *pos : POINT{}});
  return g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
}

// A form that counts the mouse-leave and set-cursor messages it is sent.
class CountingForm : public gui::TForm {
 public:
  CountingForm() : gui::TForm(nullptr) {}
  // Counted in WndProc, so a message that a handler keeps from the form's own procedure does not
  // show up here. The cursor tests rely on that.
  int leaves = 0, cursors = 0;

 protected:
  // Counts first and then lets the base class handle the message, so the form behaves as an
  // ordinary one.
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == WM_MOUSELEAVE) ++leaves;
    if (m.Msg == WM_SETCURSOR) ++cursors;
    gui::TForm::WndProc(m);
  }
};

// Gives each test a loaded skin, a hidden form 520 wide with a skin provider on it, and the
// recorder in place of the layered-window call. Tests that need a visible form show it themselves.
class TitleItems : public guitest::WithRecordedDialogs {
 protected:
  void SetUp() override {
    WithRecordedDialogs::SetUp();
    manager = skintest::TestSkinManager(kSkins, "Korvan Forms");
    ASSERT_TRUE(manager->IsSkinLoaded());
    form = std::make_unique<CountingForm>();
    form->BorderStyle = gui::TFormBorderStyle::bsSizeable;
    form->SetCaption("Jemaat");
    form->SetBounds(60, 60, 520, 220);
    form->HandleNeeded();
    provider = new TsSkinProvider(form.get());
    // The real function has to be saved before the recorder is installed, or RecordUpdate would
    // have nothing to forward to.
    g_realUpdate = UpdateLayeredWindowProc;
    UpdateLayeredWindowProc = &RecordUpdate;
    g_calls.clear();
    // An engine-wide flag that outlives a form; cleared so that a menu test does not leave the
    // next one believing that a closing click is still to come.
    DropDownShowing = false;
  }
  // Undoes SetUp in reverse: the real function goes back first, so windows closed with the form
  // are no longer recorded, and the form goes before the manager whose skin it was drawn with.
  void TearDown() override {
    UpdateLayeredWindowProc = g_realUpdate;
    form.reset();
    manager.reset();
    WithRecordedDialogs::TearDown();
  }
  // Redraws the title image, saves it as a PNG and returns it. Drawing also lays out the buttons
  // and items, so tests call this before they read a rectangle. The result refers to the
  // provider's live cache and is no snapshot: compare its pixels before asking for the next image.
  gui::TBitmap& Image(const std::string& name) {
    // Without this a state changed by hand, such as State = 1, could be answered with the picture
    // drawn before.
    provider->SkinData()->InvalidateCache();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(provider->PrepareCache());
    gui::TBitmap& cache = *provider->SkinData()->FCache;
    report::SaveBitmapToPng(cache, std::string("Z:") + KORVAN_FORMS_OUT + "/" + name + ".png");
    return cache;
  }
  // The cursor over a point of the form's image.
  void PointAt(gui::TPoint p) {
    // The image's origin is taken as the window's top-left corner. With the form at (60, 60), the
    // point (2, 150) puts the cursor at (62, 210).
    RECT w;
    GetWindowRect(form->Handle(), &w);
    SetCursorPos(w.left + p.X, w.top + p.Y);
  }
  // The cursor over a point of the form's image, and that point on the screen as a message's.
  LPARAM MouseAt(gui::TPoint p) {
    PointAt(p);
    RECT w;
    GetWindowRect(form->Handle(), &w);
    // Non-client messages carry screen coordinates, x in the low word and y in the high word.
    return MAKELPARAM(w.left + p.X, w.top + p.Y);
  }
  // The form is the bar's owner, so tests keep a bare pointer and do not delete it.
  TsTitleBar* NewBar() {
    auto* bar = new TsTitleBar(form.get());
    EXPECT_EQ(provider->TitleBar, bar) << "the form's provider draws a bar put on the form";
    return bar;
  }
  std::unique_ptr<TsSkinManager> manager;
  std::unique_ptr<CountingForm> form;
  // Created on the form and not deleted by the fixture; use it only while the form lives.
  TsSkinProvider* provider = nullptr;
};

// A 24-bit picture: a blue square on a magenta ground (its bottom-left colour).
std::unique_ptr<gui::TBitmap> KeyedGlyph() {
  // 24 bits leave no room for alpha, so the ground can vanish only by its colour. The square
  // covers 3 to 8 in both directions, which puts blue at the centre and magenta in column 0 of any
  // row.
  auto g = std::make_unique<gui::TBitmap>(12, 12, gui::pf24bit);
  HDC dc = g->Canvas().Handle();
  RECT all{0, 0, 12, 12}, inner{3, 3, 9, 9};
  HBRUSH ground = CreateSolidBrush(RGB(255, 0, 255)), blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &all, ground);
  FillRect(dc, &inner, blue);
  DeleteObject(ground);
  DeleteObject(blue);
  return g;
}

// Covers layout, codes and direct calls of the handlers; the same path through window messages is
// tested further down with the hover and the hint.
TEST_F(TitleItems, UserButtonsTakeTheirCodesPlacesAndEvents) {
  TsTitleButtons& buttons = provider->TitleButtons();
  TsTitleButton* a = buttons.Add();
  TsTitleButton* hidden = buttons.Add();
  TsTitleButton* b = buttons.Add();
  EXPECT_EQ(a->GetDisplayName(), "TsTitleButton");
  // Hidden between two visible buttons, to tell the numbering apart from the placing.
  hidden->SetVisible(false);
  auto glyph = KeyedGlyph();
  b->SetGlyph(glyph.get());
  b->Hint = "Cetak";
  std::vector<std::string> events;
  b->OnMouseDown = [&](rtl::TObject* s, gui::TMouseButton, gui::TShiftState, int x, int) {
    events.push_back((s == b ? "down b " : "down ? ") + std::to_string(x));
  };
  b->OnMouseUp = [&](rtl::TObject* s, gui::TMouseButton, gui::TShiftState, int, int) {
    events.push_back(s == b ? "up b" : "up ?");
  };

  gui::TBitmap& img = Image("user_title_buttons");
  // Codes run from 1000 by position in the collection, hidden buttons included: a is 1000, the
  // hidden one 1001, b 1002. The hidden one still gets no rectangle.
  EXPECT_EQ(a->Data.HitCode, 1000);
  EXPECT_EQ(b->Data.HitCode, 1002);
  EXPECT_EQ(buttons.ByHitCode(1002), b);
  // Three buttons end at 1002, so 1003 is one past the last; 20 lies below the first user code.
  // Both must give null rather than some neighbour.
  EXPECT_EQ(buttons.ByHitCode(1003), nullptr);
  EXPECT_EQ(buttons.ByHitCode(20), nullptr);
  EXPECT_TRUE(hidden->Data.Rect.IsEmpty());
  EXPECT_LE(a->Data.Rect.Right, provider->MinBtn.Rect.Left) << "user buttons stand left of the system buttons";
  // Places are handed out from the system buttons leftwards, so the button added later stands
  // further left.
  EXPECT_LE(b->Data.Rect.Right, a->Data.Rect.Left);
  const gui::TPoint c = Centre(b->Data.Rect);
  EXPECT_EQ(Rgb(img, c.X, c.Y), 0x0000FFu) << "the glyph is drawn in the button";
  // Column 0 of the 12-pixel glyph when it is centred: in a button 24 wide, 6 pixels in. On the
  // middle row the source is magenta there, so any magenta left means the key colour was drawn.
  const int corner = b->Data.Rect.Left + (b->Data.Rect.Width() - 12) / 2;
  EXPECT_NE(Rgb(img, corner, c.Y), 0xFF00FFu) << "without its bottom-left colour";
  EXPECT_LT(provider->CaptionRect.Right, b->Data.Rect.Left);

  // Calls the button directly, without a window message; the x of 7 must reach the handler
  // unchanged.
  buttons.ByHitCode(1002)->DoMouseDown(gui::TMouseButton::mbLeft, 0, 7, 3);
  buttons.ByHitCode(1002)->DoMouseUp(gui::TMouseButton::mbLeft, 0, 7, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"down b 7", "up b"}));

  a->SetVisible(false);
  TsTitleButton* copy = buttons.Add();
  // Hidden before the copy while b is visible, so an Assign that carried visibility over would
  // show.
  copy->SetVisible(false);
  copy->Assign(b);
  EXPECT_EQ(copy->Hint, "Cetak");
  EXPECT_EQ(copy->Glyph().Width(), 12);
  EXPECT_FALSE(copy->Visible()) << "the destination keeps its own visibility";
  EXPECT_THROW(b->Assign(nullptr), rtl::Exception);
}

// An item's own font brings its character set with its name; with the system's font name
// the caption font keeps its own set.
TEST_F(TitleItems, AnItemFontTakesItsCharacterSetWithItsName) {
  LOGFONTW caption{};
  // The caption font's character set depends on the system's settings, so it is read here rather
  // than written down as a constant.
  HFONT sys = CreateCaptionFont(96);
  GetObjectW(sys, sizeof caption, &caption);
  DeleteObject(sys);
  // The third case asks for the Russian set but takes the system's font name, so the caption
  // font's own set is expected back and the requested one is ignored.
  const struct {
    bool useSysName;
    uint8_t charset;
    BYTE expected;
  } cases[] = {{false, RUSSIAN_CHARSET, RUSSIAN_CHARSET}, {false, GREEK_CHARSET, GREEK_CHARSET},
               {true, RUSSIAN_CHARSET, caption.lfCharSet}};
  for (const auto& c : cases) {
    TacFontData f;
    f.UseSysFontName = c.useSysName;
    f.FontName = "Tahoma";
    f.Charset = c.charset;
    HFONT font = CreateItemFont(f, 96);
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    DeleteObject(font);
    // The cast makes the message print the set as a number; a uint8_t would be streamed as a
    // character.
    EXPECT_EQ(lf.lfCharSet, c.expected) << "system name " << c.useSysName << ", set " << int(c.charset);
  }
}

// The items are painted last to first, a pressed tab after the others (it lies over its
// neighbours), and only those that lie inside the form.
TEST_F(TitleItems, ItemsArePaintedLastToFirstAPressedTabLastAndOnlyInsideTheForm) {
  form->Show();
  TsTitleBar* bar = NewBar();
  std::vector<std::string> painted;
  const int w = form->Width();
  // Walking back from the end, Tepi at the left edge and Luar, which ends 10 past the right edge,
  // are left out; then come Tiga, Dua and Satu. Tiga has state 2 as well but is a button, so it is
  // not held back as a pressed tab is.
  const struct {
    const char* caption;
    TacBtnStyle style;
    int left, right;
    int state;
  } items[] = {{"Satu", TacBtnStyle::bsTab, 10, 60, 2},    {"Dua", TacBtnStyle::bsTab, 60, 110, 0},
               {"Tiga", TacBtnStyle::bsButton, 110, 160, 2}, {"Luar", TacBtnStyle::bsButton, w - 30, w + 10, 0},
               {"Tepi", TacBtnStyle::bsButton, 0, 8, 0}};
  for (const auto& i : items) {
    TacTitleBarItem* it = bar->Items.Add();
    it->SetCaption(i.caption);
    it->SetStyle(i.style);
    // Painting an item calls this, so the list shows both which items were painted and in what
    // order.
    it->OnDrawItem = [&painted](TacTitleBarItem* item, const gui::TRect&, gui::TBitmap&) {
      painted.push_back(item->Caption());
    };
  }
  // Laying out the title sets the item rectangles, so this has to run before the places below are
  // forced; afterwards it would overwrite them.
  provider->PrepareCache();
  for (int k = 0; k < bar->Items.Count(); ++k) {
    TacTitleBarItem* it = bar->Items.Items(k);
    it->ItemRect = gui::Rect(items[k].left, 4, items[k].right, 24);
    it->State = items[k].state;
  }
  // Drops the captions noted while the cache was prepared. The next call paints with the forced
  // rectangles and no new layout.
  painted.clear();
  provider->PaintTitleBarItems(*provider->SkinData()->FCache);
  EXPECT_EQ(painted, (std::vector<std::string>{"Tiga", "Dua", "Satu"}));
}

// One rule says which tab is pressed, for the hit test and the painting alike: the tab held
// down (the selected one of its group) lets the mouse through to the title and is painted
// over its neighbours whatever its hover state; an item pressed otherwise answers the mouse.
TEST_F(TitleItems, ADownTabLetsTheMouseThroughAndLiesOverItsNeighbours) {
  form->Show();
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleBar* bar = NewBar();
  // Satu is down with state 0, while Tiga and Empat have state 2 without being down tabs. Only the
  // first may fall through to the title.
  const struct {
    const char* caption;
    TacBtnStyle style;
    bool down;
    int state;
    bool answers;  // the hit test gives the item's own code, else the title's
  } items[] = {{"Satu", TacBtnStyle::bsTab, true, 0, false},
               {"Dua", TacBtnStyle::bsTab, false, 0, true},
               {"Tiga", TacBtnStyle::bsMenu, false, 2, true},
               {"Empat", TacBtnStyle::bsButton, false, 2, true}};
  std::vector<std::string> painted;
  for (const auto& i : items) {
    TacTitleBarItem* it = bar->Items.Add();
    it->SetCaption(i.caption);
    it->SetStyle(i.style);
    if (i.down) it->SetDown(true);
    it->OnDrawItem = [&painted](TacTitleBarItem* item, const gui::TRect&, gui::TBitmap&) {
      painted.push_back(item->Caption());
    };
  }
  Image("title_bar_down_tab");
  for (int k = 0; k < bar->Items.Count(); ++k) bar->Items.Items(k)->State = items[k].state;
  for (int k = 0; k < bar->Items.Count(); ++k) {
    TacTitleBarItem* it = bar->Items.Items(k);
    // An item without width has no point of its own; its centre could hit a neighbour and make the
    // code check meaningless.
    ASSERT_GT(it->ItemRect.Width(), 0) << items[k].caption;
    const LPARAM at = MouseAt(Centre(it->ItemRect));
    // An item answers with the base code plus its index, so Dua at index 1 gives kHitTitleBarItem
    // + 1. The down tab gives HTCAPTION, which Windows treats as the title itself.
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NCHITTEST, 0, at),
              items[k].answers ? LRESULT(kHitTitleBarItem + k) : LRESULT(HTCAPTION))
        << items[k].caption;
  }
  // The picture drawn above already called the handlers, so its entries are dropped before the
  // order is checked.
  painted.clear();
  provider->PaintTitleBarItems(*provider->SkinData()->FCache);
  EXPECT_EQ(painted, (std::vector<std::string>{"Empat", "Tiga", "Dua", "Satu"})) << "the down tab last";
}

TEST_F(TitleItems, ABarIsForFormsOnly) {
  auto* panel = new gui::TPanel(form.get());
  // A hand-written try block, because the message text is checked and EXPECT_THROW looks at the
  // type alone.
  try {
    // When a constructor throws, C++ frees the memory of the new expression, so there is no bar to
    // delete here.
    new TsTitleBar(panel);
    ADD_FAILURE() << "a bar on a panel must be refused";
  } catch (const EAbort& e) {
    EXPECT_EQ(e.Message(), "TsTitleBar component may be used with forms only!");
  }
  EXPECT_TRUE(dialogs.shown.empty()) << "the refusal is silent";
  // A refused bar must not stay in its owner's list, where the panel would later free an object
  // that no longer exists.
  EXPECT_EQ(panel->ComponentCount(), 0);
}

TEST_F(TitleItems, ItemsAreLaidInTheTitleAndPaintedInTheirSections) {
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* button = bar->Items.Add();
  button->SetCaption("Data");
  TacTitleBarItem* tab1 = bar->Items.Add();
  tab1->SetStyle(TacBtnStyle::bsTab);
  tab1->SetCaption("Satu");
  TacTitleBarItem* tab2 = bar->Items.Add();
  tab2->SetStyle(TacBtnStyle::bsTab);
  tab2->SetCaption("Dua");
  TacTitleBarItem* info = bar->Items.Add();
  info->SetStyle(TacBtnStyle::bsInfo);
  info->SetAlign(TacItemAlign::tbaRight);
  info->SetCaption("Info");
  // Set before the picture is drawn, so the two tabs differ in nothing but this and their places.
  tab2->SetDown(true);

  gui::TBitmap& img = Image("title_bar_items");
  EXPECT_GE(button->ItemRect.Left, provider->IconRect.Right) << "after the icon";
  EXPECT_EQ(tab1->ItemRect.Left, button->ItemRect.Right) << "left items edge to edge";
  EXPECT_EQ(tab2->ItemRect.Left, tab1->ItemRect.Right);
  EXPECT_LE(info->ItemRect.Right, provider->MinBtn.Rect.Left) << "right items before the buttons";
  EXPECT_GE(button->ItemRect.Width(), 16);
  EXPECT_EQ(tab1->ItemRect.Bottom, provider->TitleBottom) << "tabs stand on the title's bottom";
  EXPECT_TRUE(provider->CaptionRect.IsEmpty()) << "a form with a bar shows no caption of its own";

  // One pixel in from the corner shows the section's own colour, away from the caption. The tabs
  // are read near the bottom instead: Bottom is exclusive, so Bottom - 2 is the second-last row.
  EXPECT_EQ(Rgb(img, button->ItemRect.Left + 1, button->ItemRect.Top + 1), kButtonTeal);
  EXPECT_EQ(Rgb(img, tab1->ItemRect.Left + 1, tab1->ItemRect.Bottom - 2), kTabSilver);
  EXPECT_EQ(Rgb(img, tab2->ItemRect.Left + 1, tab2->ItemRect.Bottom - 2), kTabAqua) << "a down tab reads its last state";

  // Hot and pressed in a one-state section show that state, not one beyond it.
  button->State = 1;
  // This redraws the provider's cache, which is why the pixels of the normal look were checked
  // above.
  gui::TBitmap& hot = Image("title_bar_items_hot");
  EXPECT_EQ(Rgb(hot, button->ItemRect.Left + 1, button->ItemRect.Top + 1), kButtonTeal);

  button->SetEnabled(false);
  gui::TBitmap& off = Image("title_bar_items_disabled");
  const uint32_t dim = Rgb(off, button->ItemRect.Left + 1, button->ItemRect.Top + 1);
  EXPECT_NE(dim, kButtonTeal) << "a disabled item is drawn at half strength over the title";
  // Compares the green channel. The title under the item cannot be read, so the title two pixels
  // left of it stands in. If that has green 200, the expected value is (128 + 200) / 2 = 164, and
  // the tolerance of 2 takes up rounding and small differences along the title.
  EXPECT_NEAR(int(dim >> 8 & 0xFF), (0x80 + int(Rgb(off, button->ItemRect.Left - 2, button->ItemRect.Top + 1) >> 8 & 0xFF)) / 2, 2);
}

// With a border window the title lies in its picture, where the form starts after the
// shadow: a right-aligned item is painted there as well, and one that reaches past the form's
// edge still is not.
TEST_F(TitleItems, ARightItemIsPaintedInTheBorderWindowsPicture) {
  manager->SetExtendedBorders(true);
  form->BorderIcons = 0;  // no title buttons: the item ends near the form's right edge
  // The border window is needed from here on, hence the check below before anything is laid out.
  form->Show();
  ASSERT_NE(provider->BorderForm, nullptr);
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* right = bar->Items.Add();
  right->SetAlign(TacItemAlign::tbaRight);
  right->SetCaption("Data");
  gui::TBitmap& img = Image("title_bar_right_item_border_window");
  // Width of the shadow left of the form in the picture. Item rectangles are in picture
  // coordinates, so the form spans formLeft to formLeft + Width. With an offset of 10 and a width
  // of 520, an item ending at 525 is inside, though 525 is more than the width.
  const int formLeft = provider->BorderOffset().x;
  ASSERT_GT(right->ItemRect.Right, form->Width()) << "in the picture, right of the form's own width";
  EXPECT_EQ(Rgb(img, right->ItemRect.Left + 1, right->ItemRect.Top + 1), kButtonTeal);

  std::vector<std::string> painted;
  right->OnDrawItem = [&painted](TacTitleBarItem* item, const gui::TRect&, gui::TBitmap&) {
    painted.push_back(item->Caption());
  };
  // One place just inside the right edge, one 4 pixels over it and one 2 pixels over the left
  // edge. Comparing with the bare width would refuse the first when the shadow is wider than a
  // pixel.
  const struct {
    const char* what;
    int left, right;
    bool painted;
  } places[] = {{"inside the form's right edge", formLeft + form->Width() - 24, formLeft + form->Width() - 1, true},
                {"past the form's right edge", formLeft + form->Width() - 20, formLeft + form->Width() + 4, false},
                {"over the form's left edge", formLeft - 2, formLeft + 20, false}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.what);
    painted.clear();
    // Moved sideways only, then painted directly; preparing the cache would lay the item out again
    // and undo the place.
    right->ItemRect = gui::Rect(p.left, right->ItemRect.Top, p.right, right->ItemRect.Bottom);
    provider->PaintTitleBarItems(*provider->SkinData()->FCache);
    EXPECT_EQ(!painted.empty(), p.painted);
  }
}

TEST_F(TitleItems, AnItemShowsItsImageForItsState) {
  TsTitleBar* bar = NewBar();
  gui::TCustomImageList images(nullptr);
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 2, 0);
  HDC screen = GetDC(nullptr), mem = CreateCompatibleDC(screen);
  // The order of the colours fixes the indexes: red becomes image 0 and blue image 1.
  for (COLORREF c : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with it would have no colours.
    HBITMAP b = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(mem, b);
    RECT all{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    // The bitmap has to leave the DC before it is added, as ImageList_Add needs one that is not
    // selected anywhere. It copies the picture, so the bitmap can be deleted afterwards.
    SelectObject(mem, old);
    ImageList_Add(list, b, nullptr);
    DeleteObject(b);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  images.SetHandle(list);
  TacTitleBarItem* item = bar->Items.Add();
  item->ImageIndex = 0;
  item->HotImageIndex = 1;
  bar->SetImages(&images);
  gui::TBitmap& img = Image("title_bar_image");
  // 16 for the image plus 6 of padding, 22 in all, with no caption to widen it.
  EXPECT_EQ(item->ItemRect.Width(), 16 + 6) << "sized by the list's images";
  gui::TPoint c = Centre(item->ItemRect);
  // RGB() keeps red in the low byte, while Rgb() reads 0xRRGGBB, so RGB(255, 0, 0) comes back as
  // 0xFF0000.
  EXPECT_EQ(Rgb(img, c.X, c.Y), 0xFF0000u);
  item->State = 1;
  gui::TBitmap& hot = Image("title_bar_image_hot");
  EXPECT_EQ(Rgb(hot, c.X, c.Y), 0x0000FFu) << "the hot image";
}

TEST_F(TitleItems, AMenuItemWithoutSectionUsesTheBuiltInButtonWithWhiteText) {
  TsTitleBar* bar = NewBar();
  // Asserted because the next line reads through the pointer.
  ASSERT_TRUE(bar->MenuBtnBmp) << "the program carries the picture";
  EXPECT_EQ(bar->MenuBtnBmp->Width(), 51);
  TacTitleBarItem* item = bar->Items.Add();
  item->SetStyle(TacBtnStyle::bsMenu);
  item->SetCaption("Berkas");
  gui::TBitmap& img = Image("title_bar_menu_item");
  const gui::TRect r = item->ItemRect;
  EXPECT_EQ(Rgb(img, r.Left + 3, r.Top + 10), 0x8C590Du) << "the normal frame, scaled by 255/256";
  // Counts nearly white pixels, with over 220 in each channel, so smoothed letter edges do not
  // matter much. The red part needs no mask, since Rgb() has already cleared the top byte.
  int white = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const uint32_t c = Rgb(img, x, y);
      white += (c & 0xFF) > 220 && (c >> 8 & 0xFF) > 220 && (c >> 16) > 220;
    }
  EXPECT_GT(white, 10) << "white text";
  item->State = 1;
  gui::TBitmap& hot = Image("title_bar_menu_item_hot");
  EXPECT_EQ(Rgb(hot, r.Left + 3, r.Top + 10), 0xB7791Du) << "the hot frame";
  // The bottom-left corner is read because the key colour would show there if the picture were
  // copied without transparency.
  EXPECT_NE(Rgb(hot, r.Left, r.Bottom - 1), 0xFF00FFu) << "no fuchsia corner reaches the title";
}

TEST_F(TitleItems, TabsOfAGroupAreExclusive) {
  TsTitleBar* bar = NewBar();
  std::vector<TacTitleBarItem*> tabs;
  int clicks = 0;
  for (int i = 0; i < 3; ++i) {
    tabs.push_back(bar->Items.Add());
    tabs.back()->SetStyle(TacBtnStyle::bsTab);
    tabs.back()->OnClick = [&](rtl::TObject*) { ++clicks; };
  }
  // The other two tabs keep the default group, so tabs 0 and 2 can both be down at the start.
  tabs[2]->SetGroupIndex(5);
  tabs[2]->SetDown(true);
  tabs[0]->SetDown(true);
  Image("title_bar_tabs");
  // A press and a release together make the click. Tab 1 goes down, tab 0 of its group comes up,
  // and OnClick is called once.
  bar->ItemMouseDown(tabs[1], gui::TMouseButton::mbLeft, 0, 1, 1);
  bar->ItemMouseUp(tabs[1], gui::TMouseButton::mbLeft, 0, 1, 1);
  EXPECT_TRUE(tabs[1]->Down());
  EXPECT_FALSE(tabs[0]->Down()) << "the other tab of the group is released";
  EXPECT_TRUE(tabs[2]->Down()) << "another group is left alone";
  EXPECT_EQ(clicks, 1);
  // The same click on a tab that is already down: it must neither release the tab, which would
  // leave its group with none down, nor raise the count to 2.
  bar->ItemMouseDown(tabs[1], gui::TMouseButton::mbLeft, 0, 1, 1);
  bar->ItemMouseUp(tabs[1], gui::TMouseButton::mbLeft, 0, 1, 1);
  EXPECT_TRUE(tabs[1]->Down());
  EXPECT_EQ(clicks, 1) << "a down tab clicked again does nothing";
}

// A menu that, while "open", lets the test decide where the pointer is when it closes.
class FakeMenu : public TacDropdownMenu {
 public:
  // Claims entries, so the item treats the menu as one worth opening.
  bool HasItems() const override { return true; }
  // Returns at once, where a real menu would stay inside this call until closed. Moving the cursor
  // before returning gives the item code the pointer position it would find after a real close.
  void Popup(HWND owner, int x, int y, bool) override {
    opened.push_back({x, y});
    // The parameter hides the field of the same name, so this-> is needed.
    this->owner = owner;
    SetCursorPos(closeAt.x, closeAt.y);
  }
  std::vector<POINT> opened;
  // Screen coordinates; to be set before the press that opens the menu.
  POINT closeAt{};
  HWND owner = nullptr;
};

// Two rounds: the menu closed by a click on its own item, then closed by a click elsewhere. What
// differs is where the pointer stands when Popup returns.
TEST_F(TitleItems, ADropDownMenuIsNotReopenedByTheClickThatClosedIt) {
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Menu");
  FakeMenu menu;
  item->DropdownMenu = &menu;
  int clicks = 0;
  item->OnClick = [&](rtl::TObject*) { ++clicks; };
  std::vector<int32_t> hot;
  // Collects the codes reported as hot, to show later that one report came in the whole first
  // round.
  bar->OnItemHot = [&](int32_t code) { hot.push_back(code); };
  Image("title_bar_dropdown");
  RECT w;
  GetWindowRect(form->Handle(), &w);
  const gui::TRect r = item->ItemRect;
  menu.closeAt = {w.left + r.Left + 3, w.top + r.Top + 3};  // closed by a click on the item

  bar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, 3, 3);
  ASSERT_EQ(menu.opened.size(), 1u);
  // The menu gets screen coordinates, so the item's left and bottom are shifted by the window's
  // corner.
  EXPECT_EQ(menu.opened[0].x, w.left + r.Left);
  EXPECT_EQ(menu.opened[0].y, w.top + r.Bottom) << "the menu opens under the item";
  EXPECT_EQ(menu.owner, form->Handle());
  // Still set after the menu has closed, because the pointer stands on the item: the click that
  // closed the menu is about to arrive as another press.
  EXPECT_TRUE(DropDownShowing);
  EXPECT_EQ(item->State, 1) << "the item stays hot under the pointer";
  EXPECT_FALSE(item->DroppedDown);
  EXPECT_EQ(clicks, 0);

  // This press is used up by the flag: it clears it, makes the item hot and opens nothing. The
  // code is 2000 plus the item's index 0.
  bar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, 3, 3);  // the closing click reaches the item
  EXPECT_EQ(menu.opened.size(), 1u) << "the closing click does not open the menu again";
  EXPECT_FALSE(DropDownShowing);
  EXPECT_EQ(hot, (std::vector<int32_t>{2000}));
  // The release that belongs to the closing click must not count as a click either.
  bar->ItemMouseUp(item, gui::TMouseButton::mbLeft, 0, 3, 3);
  EXPECT_EQ(clicks, 0);

  // With the pointer away from the item no second press is expected, so the flag is clear at once,
  // the item is no longer hot, and the click is reported already during the press.
  menu.closeAt = {w.left + 5, w.bottom - 5};  // closed elsewhere: the item is clicked
  bar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, 3, 3);
  EXPECT_EQ(menu.opened.size(), 2u);
  EXPECT_FALSE(DropDownShowing);
  EXPECT_EQ(item->State, 0);
  EXPECT_EQ(clicks, 1);
}

// The click that closed an item's own menu leaves the item the form's hot element, hot on
// the screen.
TEST_F(TitleItems, TheClickThatClosedAnItemsMenuMakesTheItemHot) {
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleBar* bar = NewBar();
  // A first item in front gives the tested one index 1, so its code is 2001 and cannot be mistaken
  // for the base code.
  bar->Items.Add()->SetCaption("Arsip");
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Menu");
  FakeMenu menu;
  item->DropdownMenu = &menu;
  Image("title_bar_dropdown_hot");
  RECT w;
  GetWindowRect(form->Handle(), &w);
  const gui::TRect r = item->ItemRect;
  menu.closeAt = {w.left + r.Left + 3, w.top + r.Top + 3};
  bar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, 3, 3);
  // Without the flag the next press would be an ordinary one and open the menu again, proving
  // nothing about the closing click.
  ASSERT_TRUE(DropDownShowing);
  bar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, 3, 3);  // the closing click
  EXPECT_FALSE(DropDownShowing);
  EXPECT_EQ(provider->HotItem, 2000 + item->Index());
  EXPECT_EQ(item->State, 1);
}

TEST_F(TitleItems, AnItemHintIsShownOnceAndHidden) {
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* item = bar->Items.Add();
  TacTitleBarItem* silent = bar->Items.Add();
  item->Hint = "Daftar warga";
  bar->ShowItemHint(item);
  ASSERT_TRUE(item->HintWnd);
  // Kept to compare addresses: a second call must leave the same window in place.
  gui::THintWindow* first = item->HintWnd.get();
  EXPECT_TRUE(IsWindowVisible(first->Handle()));
  bar->ShowItemHint(item);
  EXPECT_EQ(item->HintWnd.get(), first) << "a shown hint is kept, not shown twice";
  // Hiding drops the item's hint window altogether, so the old pointer must not be used after
  // this.
  bar->HideItemHint(item);
  EXPECT_FALSE(item->HintWnd);
  bar->ShowItemHint(silent);
  EXPECT_FALSE(silent->HintWnd) << "no hint without text";

  // The engine's hint controller keeps the bubbles it shows: the item must not take one.
  gui::THintWindow bubble(nullptr);
  int shown = 0;
  // While this hook is set, the hint comes from it and the item makes no window of its own. It
  // returns a bubble living on this function's stack, which an item that took ownership would try
  // to delete.
  ActiveHintShow = [&](gui::TPoint, const std::string&) {
    ++shown;
    return &bubble;
  };
  bar->ShowItemHint(item);
  // Cleared straight after use: the hook holds references to locals, and a hint shown after this
  // function ends would call into a dead frame.
  ActiveHintShow = nullptr;
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(item->HintWnd) << "the controller's bubble stays the controller's";
}

TEST_F(TitleItems, AnItemFadeStepsToFullAndTellsOneLeave) {
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Warga");
  Image("title_bar_fade");
  PointAt(Centre(item->ItemRect));
  item->State = 1;  // made hot here, not by the mouse's hover: the fade watches the mouse all the same
  // Six steps of 255 / 6 = 42 in whole numbers. Six times 42 would be 252, so the last step is set
  // to 255 instead of being one more addition.
  StartItemFade(item, 6, true, nullptr);
  ASSERT_NE(item->Animation, nullptr);
  // Ticks are made by hand, so no real time passes. Two more than the six steps show that a
  // finished fade hands over no further picture.
  for (int i = 0; i < 8; ++i) item->Animation->Tick();
  std::vector<int> alphas;
  for (const LayeredCall& c : g_calls) alphas.push_back(c.Alpha);
  EXPECT_EQ(alphas, (std::vector<int>{42, 84, 126, 168, 210, 255}));
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back().Edge & 0xFFFFFF, kButtonTeal) << "the picture is the item in its hot look";
  EXPECT_EQ(g_calls.back().Edge >> 24, 255u);
  // The pointer has been over the item all along, so nothing has been left yet.
  EXPECT_EQ(form->leaves, 0);
  // Near the left edge and well below the title, so the next tick finds the mouse gone from the
  // item.
  PointAt({2, 150});
  // Bounded, so a timer that never stopped would fail the check below rather than hang. The
  // animation object outlives its timer and can still be asked.
  for (int i = 0; i < 5 && item->Animation->Enabled(); ++i) item->Animation->Tick();
  EXPECT_EQ(form->leaves, 1) << "one mouse-leave, then the timer stops";
  EXPECT_FALSE(item->Animation->Enabled());
}

TEST_F(TitleItems, AnItemUnderTheMouseTurnsHotTakesItsClickAndKeepsItsCursor) {
  form->Show();
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Warga");
  int enters = 0, leaves = 0, clicks = 0;
  item->OnMouseEnter = [&](rtl::TObject*) { ++enters; };
  item->OnMouseLeave = [&](rtl::TObject*) { ++leaves; };
  item->OnClick = [&](rtl::TObject*) { ++clicks; };
  Image("title_bar_hot");
  const LPARAM at = MouseAt(Centre(item->ItemRect));
  HWND wnd = form->Handle();
  EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, at), LRESULT(kHitTitleBarItem));
  // The messages are sent straight to the form, with the hit code in wParam as Windows would
  // deliver them.
  SendMessageW(wnd, WM_NCMOUSEMOVE, kHitTitleBarItem, at);
  ASSERT_EQ(provider->HotItem, kHitTitleBarItem);
  EXPECT_EQ(item->State, 1);
  EXPECT_EQ(enters, 1);
  EXPECT_NE(item->Animation, nullptr) << "the hot look fades in";
  // WM_SETCURSOR carries the hit code in the low word and the mouse message in the high word.
  const LPARAM overTitle = MAKELPARAM(HTCAPTION, WM_MOUSEMOVE);
  SendMessageW(wnd, WM_SETCURSOR, WPARAM(wnd), overTitle);
  // The count stays at 0 because the message is answered before it reaches the form's own WndProc.
  EXPECT_EQ(form->cursors, 0) << "the hot item keeps the cursor it set";

  SendMessageW(wnd, WM_NCLBUTTONDOWN, kHitTitleBarItem, at);
  SendMessageW(wnd, WM_NCLBUTTONUP, kHitTitleBarItem, at);
  EXPECT_EQ(clicks, 1) << "a press and release over the item is its click";

  // A client-area move means that the pointer has left the title, which ends the hot state and
  // calls OnMouseLeave.
  SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(provider->HotItem, 0);
  EXPECT_EQ(item->State, 0);
  EXPECT_EQ(leaves, 1);
  SendMessageW(wnd, WM_SETCURSOR, WPARAM(wnd), overTitle);
  EXPECT_EQ(form->cursors, 1) << "over anything else the form sets it";
}

TEST_F(TitleItems, AnItemShowsItsCursorAndTakesRightClicksWithoutTheSystemMenu) {
  form->Show();
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Warga");
  item->Cursor = gui::crHandPoint;
  std::vector<std::string> events;
  item->OnMouseDown = [&](rtl::TObject*, gui::TMouseButton b, gui::TShiftState, int, int) {
    events.push_back(b == gui::TMouseButton::mbRight ? "right down" : "down");
  };
  item->OnMouseUp = [&](rtl::TObject*, gui::TMouseButton b, gui::TShiftState, int, int) {
    events.push_back(b == gui::TMouseButton::mbRight ? "right up" : "up");
  };
  int clicks = 0;
  item->OnClick = [&](rtl::TObject*) { ++clicks; };
  Image("title_bar_right_click");
  const LPARAM at = MouseAt(Centre(item->ItemRect));
  HWND wnd = form->Handle();
  SendMessageW(wnd, WM_NCMOUSEMOVE, kHitTitleBarItem, at);
  // LoadCursor returns one shared handle for a system cursor, so comparing handles is enough.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND)) << "the item's own cursor while it is hot";

  // A system menu opening here would block the test until closed: none may open.
  SendMessageW(wnd, WM_NCRBUTTONDOWN, kHitTitleBarItem, at);
  SendMessageW(wnd, WM_NCRBUTTONUP, kHitTitleBarItem, at);
  EXPECT_EQ(events, (std::vector<std::string>{"right down", "right up"}));
  EXPECT_EQ(clicks, 0) << "a right click is not the item's click";
  // The release has to clear the pending mark, or a later right-button release could be taken for
  // the end of this press.
  EXPECT_FALSE(provider->RightClickPending);

  SendMessageW(wnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW)) << "the default cursor again once it is left";
}

TEST_F(TitleItems, AClassLayerDropDownMenuIsDrawnByTheSkinnedPopups) {
  form->Show();
  guitest::LiftOverOtherTests(form->Handle());
  manager->SetSkinnedPopups(true);
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* item = bar->Items.Add();
  item->SetStyle(TacBtnStyle::bsMenu);
  item->SetCaption("Menu");
  auto* pm = new gui::TPopupMenu(form.get());
  auto* entry = new gui::TMenuItem(pm);
  entry->SetCaption("Buka");
  pm->Items()->Add(entry);
  // Adapts the class-layer menu to the interface an item expects for its drop-down; the item is
  // given its address below.
  TacPopupDropdown dropdown(pm);
  item->DropdownMenu = &dropdown;
  Image("title_bar_popup_dropdown");
  RECT w;
  GetWindowRect(form->Handle(), &w);
  const gui::TPoint c = Centre(item->ItemRect);
  SetCursorPos(w.left + 5, w.bottom - 5);  // the menu closes away from the item
  // Static, because a timer callback must be a lambda without captures. It is set to false
  // separately, since a static keeps its value if the test is repeated in one process.
  static bool opened;
  opened = false;
  // The press below does not return while the menu is open, but the menu's own message loop still
  // delivers timers. Every 30 ms this looks for a menu window (class #32768) and, once one is
  // visible, stops itself and closes the menu.
  SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup || !IsWindowVisible(popup)) return;
    KillTimer(nullptr, id);
    opened = true;
    EndMenu();
  });
  // Blocks until the timer has closed the menu, so the checks after it see the finished state.
  SendMessageW(form->Handle(), WM_NCLBUTTONDOWN, kHitTitleBarItem, MAKELPARAM(w.left + c.X, w.top + c.Y));
  EXPECT_TRUE(opened);
  EXPECT_TRUE(pm->OwnerDraw());
  EXPECT_TRUE(SkinableMenus(manager.get())->HoldsPopupHandlers(entry)) << "the painter draws its items";
  EXPECT_FALSE(DropDownShowing);
}

TEST_F(TitleItems, AUserButtonFadesShowsItsHintAndTakesItsClickThroughTheHandlers) {
  form->Show();
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleButton* b = provider->TitleButtons().Add();
  b->Hint = "Cetak";
  auto glyph = KeyedGlyph();
  b->SetGlyph(glyph.get());
  std::vector<std::string> events;
  b->OnMouseDown = [&](rtl::TObject*, gui::TMouseButton, gui::TShiftState, int, int) { events.push_back("down"); };
  b->OnMouseUp = [&](rtl::TObject*, gui::TMouseButton, gui::TShiftState, int, int) { events.push_back("up"); };
  Image("user_button_hover");
  const LPARAM at = MouseAt(Centre(b->Data.Rect));
  HWND wnd = form->Handle();
  // The first user button answers with the base code itself.
  EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, at), LRESULT(kHitUserButton));
  SendMessageW(wnd, WM_NCMOUSEMOVE, kHitUserButton, at);
  EXPECT_EQ(b->Data.State, 1);
  ASSERT_NE(b->Data.Animation, nullptr) << "the hot look fades in";
  ASSERT_TRUE(b->HintWindow);
  EXPECT_TRUE(IsWindowVisible(b->HintWindow->Handle()));
  // StepCount becomes -1 when the fade is done; the limit of 12 keeps a fade that never ends from
  // looping for good.
  for (int i = 0; i < 12 && b->Data.Animation->StepCount != -1; ++i) b->Data.Animation->Tick();
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back().Alpha, 255);
  EXPECT_EQ(g_calls.back().Centre & 0xFFFFFF, 0x0000FFu) << "the button's own glyph in the fade";

  // A picture changed in place through Glyph() ends the fade, as a new picture does.
  b->Glyph().Canvas().FillRect(gui::Rect(0, 0, 1, 1));
  EXPECT_EQ(b->Data.Animation, nullptr) << "a glyph drawn on";

  // The press sets state 2 and closes the hint; the release reports OnMouseUp and returns the
  // button to state 0.
  SendMessageW(wnd, WM_NCLBUTTONDOWN, kHitUserButton, at);
  EXPECT_EQ(b->Data.State, 2);
  EXPECT_FALSE(b->HintWindow) << "a press takes the hint away";
  SendMessageW(wnd, WM_NCLBUTTONUP, kHitUserButton, at);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(b->Data.State, 0);
  EXPECT_FALSE(provider->ButtonPressed);
  // ButtonPressed was cleared by the first release, so this one finds no press to complete and the
  // two events stay two.
  SendMessageW(wnd, WM_NCLBUTTONUP, kHitUserButton, at);
  EXPECT_EQ(events.size(), 2u) << "a release without its press is no click";
}

TEST_F(TitleItems, AMovedFormLeavesNoTitleFadeBehind) {
  form->Show();
  guitest::LiftOverOtherTests(form->Handle());
  TsTitleBar* bar = NewBar();
  TacTitleBarItem* item = bar->Items.Add();
  item->SetCaption("Warga");
  Image("title_bar_move");
  PointAt(Centre(item->ItemRect));
  item->State = 1;
  StartItemFade(item, 6, true, nullptr);
  // Two fades, one of an item and one of a system button, since each is held by its own object and
  // must be ended separately.
  provider->CloseBtn.State = 1;
  StartTitleButtonFade(provider, form->Handle(), provider->SkinData(), provider->CloseBtn, 6);
  // Both have to exist first, or finding them null after the move would prove nothing.
  ASSERT_NE(item->Animation, nullptr);
  ASSERT_NE(provider->CloseBtn.Animation, nullptr);
  RECT w;
  GetWindowRect(form->Handle(), &w);
  // Moves by 12 and 8 without resizing; the zero sizes are ignored because of SWP_NOSIZE. The move
  // message is handled inside this call, so the result can be checked right after it.
  SetWindowPos(form->Handle(), nullptr, w.left + 12, w.top + 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(item->Animation, nullptr) << "no fade is left at the old place";
  EXPECT_EQ(provider->CloseBtn.Animation, nullptr);
}

TEST_F(TitleItems, ATitleButtonFadeShowsTheButtonsNewLook) {
  guitest::LiftOverOtherTests(form->Handle());
  Image("title_button_fade");
  TacTitleButtonData& close = provider->CloseBtn;
  // Glow off first, so the fade shows the plain button frame; the glow picture is tested at the
  // end.
  manager->Effects.AllowGlowing = false;
  PointAt(Centre(close.Rect));
  close.State = 1;
  // Four steps of 255 / 4 = 63: 63, 126, 189, and then 255 rather than 252.
  StartTitleButtonFade(provider, form->Handle(), provider->SkinData(), close, 4);
  ASSERT_NE(close.Animation, nullptr);
  for (int i = 0; i < 6; ++i) close.Animation->Tick();
  std::vector<int> alphas;
  for (const LayeredCall& c : g_calls) alphas.push_back(c.Alpha);
  EXPECT_EQ(alphas, (std::vector<int>{63, 126, 189, 255}));
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back().Centre & 0xFFFFFF, kCloseGlyph) << "the close glyph's hot frame";
  PointAt({2, 150});
  for (int i = 0; i < 3 && close.Animation->Enabled(); ++i) close.Animation->Tick();
  EXPECT_EQ(form->leaves, 1) << "one mouse-leave, then the timer stops";
  EXPECT_FALSE(close.Animation->Enabled());

  manager->Effects.AllowAnimation = false;
  g_calls.clear();
  // Deleting the animation must also clear the button's pointer to it, as the next line checks; a
  // stale pointer would be used by the next fade.
  delete close.Animation;
  EXPECT_EQ(close.Animation, nullptr);
  PointAt(Centre(close.Rect));
  StartTitleButtonFade(provider, form->Handle(), provider->SkinData(), close, 4);
  // One call at full alpha without a single tick: the steps are skipped.
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].Alpha, 255) << "without animation the look is there at once";
  close.State = 0;
  StartTitleButtonFade(provider, form->Handle(), provider->SkinData(), close, 4);
  // The animation object remains, but its window is gone.
  EXPECT_FALSE(close.Animation->Window) << "and gone at once";

  // A glowing skin shows the hot close button as its glow picture around the button.
  manager->Effects.AllowGlowing = true;
  // Starts afresh, so the single call counted below belongs to the glow.
  delete close.Animation;
  g_calls.clear();
  close.State = 1;
  StartTitleButtonFade(provider, form->Handle(), provider->SkinData(), close, 4);
  ASSERT_EQ(g_calls.size(), 1u);
  // Margins and glow masks come from the skin scaled for this form, the one the drawing uses, so
  // the sizes match at other scales too.
  TacSkinData* sd = provider->SkinData()->GetScaledSkin();
  const int margin = sd->TitleBtnGlowMargins[close.GlyphIndex];
  // With a margin of 0 the position checks below could not tell a glow from a plain button.
  ASSERT_GT(margin, 0);
  const TsMaskData& glow = sd->Masks[size_t(sd->TitleBtnGlows[close.GlyphIndex][0])];
  // The window takes the size of one glow frame, not that of the button.
  EXPECT_EQ(g_calls[0].Size.cx, glow.FrameWidth);
  EXPECT_EQ(g_calls[0].Size.cy, glow.FrameHeight);
  RECT w;
  GetWindowRect(form->Handle(), &w);
  // With the window at 60, the button's left at 480 and a margin of 5, the glow starts at 60 + 480
  // - 5 = 535.
  EXPECT_EQ(g_calls[0].Pos.x, w.left + close.Rect.Left - margin) << "reaching past the button by the margin";
  EXPECT_EQ(g_calls[0].Pos.y, w.top + close.Rect.Top - margin);
}

}  // namespace
}  // namespace skin
