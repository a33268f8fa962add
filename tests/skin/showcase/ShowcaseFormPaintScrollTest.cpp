// A skinned form that paints itself, a form with its own scroll bars, a form whose main menu
// was drawn by its owner before the skin came, and a form in its border window sized from
// its left edge: each through the chain a program uses (manager, window-creation hook,
// provider), on screen and in what the provider answers.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "Showcase.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/forms/acBorderForm.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acBackground.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acGridWnd.h"
#include "skin/hooks/acScrollWnd.h"

namespace showcase {
namespace {

using namespace skin;

constexpr COLORREF kMark = RGB(200, 30, 40);

std::unique_ptr<gui::TForm> MakeForm(const char* caption, int x, int y, int w, int h) {
  auto f = std::make_unique<gui::TForm>(nullptr);
  f->SetCaption(caption);
  f->SetBounds(x, y, w, h);
  return f;
}

// Where the client area's origin lies in the window.
POINT ClientOrigin(HWND wnd) {
  RECT wr{};
  GetWindowRect(wnd, &wr);
  POINT p{0, 0};
  ClientToScreen(wnd, &p);
  return {p.x - wr.left, p.y - wr.top};
}

COLORREF ShotPixel(gui::TBitmap& shot, POINT p) { return GetPixel(shot.Canvas().Handle(), p.x, p.y); }

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 12 && std::abs(GetGValue(a) - GetGValue(b)) < 12 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 12;
}

// A control of the program's own that no hook takes: it counts the news that its parent's
// background changed.
class TBackgroundListener : public gui::TCustomControl {
 public:
  using gui::TCustomControl::TCustomControl;
  int Changes = 0;

 protected:
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == SM_ALPHACMD && m.WParamHi() == AC_PARENTBGCHANGED) ++Changes;
    gui::TCustomControl::WndProc(m);
  }
};

class ShowcaseFormPaintScroll : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.Manager().IsSkinLoaded()); }
  void TearDown() override { forms.clear(); }
  gui::TForm& Add(std::unique_ptr<gui::TForm> f) {
    forms.push_back(std::move(f));
    return *forms.back();
  }
  TShowcase s;
  std::vector<std::unique_ptr<gui::TForm>> forms;
};

// The form's paint event draws a block in its client area. Skinned, the block is part of the
// form's image: on screen over the skin's background, in the answer a child gets when it
// asks for what lies behind it, in the form's printed picture; and a form that paints itself
// counts as one whose background changes with every size.
TEST_F(ShowcaseFormPaintScroll, PaintEventIsPartOfTheSkinnedImage) {
  gui::TForm& f = Add(MakeForm("Catatan Harian", 60, 60, 360, 240));
  int painted = 0;
  f.OnPaint = [&](rtl::TObject* sender) {
    ++painted;
    EXPECT_EQ(sender, &f);
    gui::TCanvas& c = f.Canvas();
    HBRUSH b = CreateSolidBrush(kMark);
    RECT r{10, 10, 80, 50};
    FillRect(c.Handle(), &r, b);
    DeleteObject(b);
  };
  auto* listener = new TBackgroundListener(&f);
  listener->SetParent(&f);
  listener->SetBounds(200, 150, 40, 30);
  gui::TForm& plain = Add(MakeForm("Tanpa Lukisan", 440, 60, 360, 240));
  TShowcase::ShowActivated(f);
  TShowcase::ShowActivated(plain);
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->SkinData()->IsSkinned(false));
  EXPECT_GT(painted, 0);

  gui::TBitmap& shot = s.Step("painted_form", f.Handle(), [&] { skintest::RedrawWhole(f.Handle()); });
  const POINT c = ClientOrigin(f.Handle());
  EXPECT_TRUE(Near(ShotPixel(shot, {c.x + 40, c.y + 30}), kMark)) << "the block shows on screen";
  EXPECT_FALSE(Near(ShotPixel(shot, {c.x + 150, c.y + 120}), kMark)) << "the rest is the skin's background";
  const COLORREF skinBack = ShotPixel(shot, {c.x + 150, c.y + 120});

  // The image holds the block at the client offset.
  TsCommonData& d = *p->SkinData();
  ASSERT_FALSE(d.CacheEmpty());
  TBitmap32& img = *d.CacheView();
  const TPixel at = img.At(p->ClientOffsetX() + 40, p->ClientOffsetY() + 30);
  EXPECT_TRUE(Near(RGB(ChR(at), ChG(at), ChB(at)), kMark));

  // A child asking for its background gets the image with the block, at the client offset.
  TacBackgroundQuery q;
  ASSERT_TRUE(QueryControlBackground(q, f, false));
  EXPECT_EQ(q.Kind, bkBitmap);
  EXPECT_EQ(q.Bitmap, d.CacheView());
  EXPECT_EQ(q.OffsetX, p->ClientOffsetX());
  EXPECT_EQ(q.OffsetY, p->ClientOffsetY());
  TacBackgroundQuery other;
  ASSERT_TRUE(QueryControlBackground(other, plain, false));
  EXPECT_NE(other.Bitmap, d.CacheView()) << "a form that does not paint itself answers from its own skin state";

  EXPECT_TRUE(d.FVaryFlags & 4) << "every size change repaints a form that paints itself";
  const int before = listener->Changes;
  s.Step("wider", f.Handle(), [&] { f.SetBounds(60, 60, 400, 240); });
  EXPECT_GT(listener->Changes, before) << "the children take the new background";
  f.SetBounds(60, 60, 360, 240);
  skintest::TSkinHarness::Pump(100);
  EXPECT_FALSE(TShowcase::ProviderOf(&plain)->SkinData()->FVaryFlags & 4 &&
               !(TShowcase::ProviderOf(&plain)->SkinData()->FVaryFlags & 0xFB))
      << "the bit comes from the skin alone for the plain form";

  // The printed picture: frame and client, the block in the client area.
  RECT wr{};
  GetWindowRect(f.Handle(), &wr);
  gui::TBitmap printed;
  printed.SetSize(wr.right - wr.left, wr.bottom - wr.top);
  RECT all{0, 0, printed.Width(), printed.Height()};
  FillRect(printed.Canvas().Handle(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SendMessageW(f.Handle(), WM_PRINT, WPARAM(printed.Canvas().Handle()), PRF_NONCLIENT | PRF_CLIENT);
  s.H->Save(printed, "printed_painted_form");
  EXPECT_TRUE(Near(ShotPixel(printed, {c.x + 40, c.y + 30}), kMark)) << "printed where it shows";
  EXPECT_TRUE(Near(ShotPixel(printed, {c.x + 150, c.y + 120}), skinBack)) << "over the skin's background";
  EXPECT_FALSE(Near(ShotPixel(printed, {10, 10}), kMark)) << "nothing of it lands on the frame";
}

// A form whose contents are longer than its client area shows its vertical bar, skinned by
// the provider's scroll hook; scrolling moves the children, a larger form needs no bar and
// its contents come back to their place, and the skin's end gives the form the system's bar.
TEST_F(ShowcaseFormPaintScroll, FormScrollBarsAreSkinnedAndScrollTheChildren) {
  gui::TForm& f = Add(MakeForm("Daftar Panjang", 80, 80, 320, 260));
  std::vector<gui::TEdit*> edits;
  for (int i = 0; i < 12; ++i) {
    auto* e = new gui::TEdit(&f);
    e->SetParent(&f);
    e->SetBounds(10, 10 + i * 60, 200, 24);
    e->SetText("Baris " + std::to_string(i + 1));
    edits.push_back(e);
  }
  f.VertScrollBar.SetRange(10 + 12 * 60);
  f.HorzScrollBar.SetRange(200);  // fits: no horizontal bar
  TShowcase::ShowActivated(f);
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->ScrollHook, nullptr) << "the provider hooks the form's bars";
  s.Step("scrolling_form", f.Handle(), [&] { skintest::RedrawWhole(f.Handle()); });
  EXPECT_TRUE(f.VertScrollBar.IsScrollBarVisible());
  EXPECT_FALSE(f.HorzScrollBar.IsScrollBarVisible());
  EXPECT_TRUE(p->ScrollHook->VertBar().FVisible) << "the skinned bar holds the room";
  EXPECT_FALSE(p->ScrollHook->HorzBar().FVisible);
  EXPECT_TRUE(p->HasVisibleSkinnedScrollBars());
  RECT cr{};
  GetClientRect(f.Handle(), &cr);
  RECT wr{};
  GetWindowRect(f.Handle(), &wr);
  const int bar = p->ScrollHook->Thickness(p->ScrollHook->VertBar());
  ASSERT_GT(bar, 0);
  const int frame = ((wr.right - wr.left) - cr.right - bar) / 2;
  EXPECT_EQ(SendMessageW(f.Handle(), SM_ALPHACMD, MakeSkinCommand(AC_GETBORDERWIDTH), 0), frame)
      << "the frame's width on one side leaves the bar out";

  struct TCase {
    const char* Name;
    WPARAM Code;
    int Position;  // expected, -1: one page
  } const cases[] = {
      {"line_down", SB_LINEDOWN, 8},
      {"page_down", SB_PAGEDOWN, -1},
      {"thumb_to_100", MAKEWPARAM(SB_THUMBPOSITION, 100), 100},
      {"to_bottom", SB_BOTTOM, 10 + 12 * 60 - cr.bottom},
      {"to_top", SB_TOP, 0},
  };
  int before = f.VertScrollBar.Position();
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    s.Step(k.Name, f.Handle(), [&] { SendMessageW(f.Handle(), WM_VSCROLL, k.Code, 0); });
    const int want = k.Position >= 0 ? k.Position : before + cr.bottom;
    EXPECT_EQ(f.VertScrollBar.Position(), want);
    EXPECT_EQ(edits[0]->Top(), 10 - want) << "the children move with the bar";
    SCROLLINFO si{sizeof si, SIF_POS};
    GetScrollInfo(f.Handle(), SB_VERT, &si);
    EXPECT_EQ(si.nPos, want) << "the bar shows the position";
    before = f.VertScrollBar.Position();
  }

  // Scrolled down, the form grows past its contents: the bar goes and the children are back.
  SendMessageW(f.Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 200), 0);
  s.Step("grown_past_contents", f.Handle(), [&] { f.SetBounds(80, 20, 320, 900); });
  EXPECT_FALSE(f.VertScrollBar.IsScrollBarVisible());
  EXPECT_EQ(f.VertScrollBar.Position(), 0);
  EXPECT_EQ(edits[0]->Top(), 10);
  EXPECT_FALSE(p->HasVisibleSkinnedScrollBars());

  // The skin switched off: the hook goes, the form keeps working bars of the system.
  s.Step("smaller_again", f.Handle(), [&] { f.SetBounds(80, 80, 320, 260); });
  s.Manager().SetActive(false);
  skintest::TSkinHarness::Pump(150);
  EXPECT_EQ(p->ScrollHook, nullptr);
  s.Shot("unskinned_bar", f.Handle());
  EXPECT_TRUE(f.VertScrollBar.IsScrollBarVisible());
  SendMessageW(f.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(f.VertScrollBar.Position(), 8);
  s.Manager().SetActive(true);
  skintest::TSkinHarness::Pump(150);
  TShowcase::ShowActivated(f);
  EXPECT_NE(p->ScrollHook, nullptr) << "the skin back: the bars are skinned again";
  s.Shot("skinned_again", f.Handle());
}

// A form showing both of its own bars under a one-line menu: the client area lies where the
// provider's image says (the bars beside and below it are no frame), the menu counts one
// line, and a paint of the frame alone leaves the form's own top rows as it painted them.
TEST_F(ShowcaseFormPaintScroll, TheFormsOwnBarsStayOutOfItsClientGeometry) {
  s.Manager().SetExtendedBorders(false);
  gui::TForm& f = Add(MakeForm("Dua Penggulung", 90, 90, 360, 260));
  auto* mm = new gui::TMainMenu(&f);
  auto* item = new gui::TMenuItem(&f);
  item->SetCaption("Arsip");
  mm->Items()->Add(item);
  f.SetMenu(mm);
  f.VertScrollBar.SetRange(900);
  f.HorzScrollBar.SetRange(900);
  f.OnPaint = [&](rtl::TObject*) {
    HBRUSH b = CreateSolidBrush(kMark);
    RECT r{0, 0, 600, 12};
    FillRect(f.Canvas().Handle(), &r, b);
    DeleteObject(b);
  };
  TShowcase::ShowActivated(f);
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->ScrollHook, nullptr);
  skintest::RedrawWhole(f.Handle());
  skintest::TSkinHarness::Pump(100);
  ASSERT_TRUE(p->ScrollHook->VertBar().FVisible && p->ScrollHook->HorzBar().FVisible);
  const POINT c = ClientOrigin(f.Handle());
  EXPECT_EQ(p->ClientOffsetX(), c.x);
  EXPECT_EQ(p->ClientOffsetY(), c.y);
  EXPECT_EQ(p->CaptionBandHeight(), c.y) << "the band above the client area";
  p->MenuLineCount = -1;
  EXPECT_EQ(p->GetMenuLineCount(), 1);

  for (UINT frameOnly : {UINT(WM_NCPAINT), UINT(WM_NCACTIVATE)}) {
    gui::TBitmap& shot = s.Step(frameOnly == WM_NCPAINT ? "bars_frame_paint" : "bars_frame_activate", f.Handle(),
                                [&] { SendMessageW(f.Handle(), frameOnly, frameOnly == WM_NCPAINT ? 1 : TRUE, 0); });
    for (int y : {1, 6, 10})
      EXPECT_TRUE(Near(ShotPixel(shot, {c.x + 40, c.y + y}), kMark)) << "client row " << y << " covered";
  }
}

// Both of the form's own bars lie against the frame the skin paints, with no strip of the
// form's ground between them and it, on the right, below and at the horizontal bar's start.
// The frame's width is read from the picture, on the left where no bar is.
TEST_F(ShowcaseFormPaintScroll, TheFormsOwnBarsLieAgainstTheSkinsFrame) {
  s.Manager().SetExtendedBorders(false);
  gui::TForm& f = Add(MakeForm("Dua Penggulung", 90, 90, 360, 260));
  f.VertScrollBar.SetRange(900);
  f.HorzScrollBar.SetRange(900);
  TShowcase::ShowActivated(f);
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->ScrollHook, nullptr);
  gui::TBitmap& shot = s.Step("bars_in_own_frame", f.Handle(), [&] { skintest::RedrawWhole(f.Handle()); });
  ASSERT_TRUE(p->ScrollHook->VertBar().FVisible && p->ScrollHook->HorzBar().FVisible);
  RECT wr{};
  GetWindowRect(f.Handle(), &wr);
  const TBarRect v = p->ScrollHook->BarRect(p->ScrollHook->VertBar());
  const TBarRect h = p->ScrollHook->BarRect(p->ScrollHook->HorzBar());
  const int w = wr.right - wr.left, ht = wr.bottom - wr.top;
  const int midY = (v.Top + v.Bottom) / 2 - wr.top;
  const COLORREF frameColour = ShotPixel(shot, {0, midY});
  int frame = 0;
  while (frame < w / 2 && ShotPixel(shot, {frame, midY}) == frameColour) ++frame;
  ASSERT_GT(frame, 0);
  const COLORREF ground = ShotPixel(shot, {frame, midY});
  ASSERT_NE(ground, frameColour) << "the form's ground inside the frame";
  EXPECT_EQ(v.Right - wr.left, w - frame) << "the vertical bar ends where the frame starts";
  EXPECT_EQ(h.Bottom - wr.top, ht - frame) << "the horizontal bar ends where the frame starts";
  EXPECT_EQ(h.Left - wr.left, frame) << "the horizontal bar starts where the frame ends";
  for (int x = v.Right - wr.left; x < w; ++x)
    EXPECT_EQ(ShotPixel(shot, {x, midY}), frameColour) << "frame beside the vertical bar, column " << x;
  const int midX = (h.Left + h.Right) / 2 - wr.left;
  for (int y = h.Bottom - wr.top; y < ht; ++y)
    EXPECT_EQ(ShotPixel(shot, {midX, y}), frameColour) << "frame below the horizontal bar, row " << y;
}

// A main menu drawn by its owner before the skin comes: the provider takes it as hooked and
// the skinned menu line still paints every item (the items get the skin's drawing where
// they lack it).
TEST_F(ShowcaseFormPaintScroll, OwnerDrawnMainMenuIsTakenAsHooked) {
  gui::TForm& f = Add(MakeForm("Menu Sendiri", 100, 100, 420, 220));
  auto* mm = new gui::TMainMenu(&f);
  for (const char* top : {"Arsip", "Laporan"}) {
    auto* item = new gui::TMenuItem(&f);
    item->SetCaption(top);
    mm->Items()->Add(item);
  }
  mm->SetOwnerDraw(true);
  f.SetMenu(mm);
  TShowcase::ShowActivated(f);
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->UseOwnerDrawMenu);
  EXPECT_TRUE(p->MenuHooked);
  gui::TBitmap& shot = s.Step("owner_drawn_menu", f.Handle(), [&] { skintest::RedrawWhole(f.Handle()); });
  // The menu line is the skin's: its pixels are those of the provider's image.
  TBitmap32& img = *p->SkinData()->CacheView();
  const POINT c = ClientOrigin(f.Handle());
  const int lineY = c.y - 6;
  const TPixel at = img.At(p->ClientOffsetX() + 300, p->ClientOffsetY() - 6);
  EXPECT_TRUE(Near(ShotPixel(shot, {c.x + 300, lineY}), RGB(ChR(at), ChG(at), ChB(at))));

  // A form whose menu is not drawn by its owner is hooked the usual way, beside it.
  gui::TForm& g = Add(MakeForm("Menu Biasa", 540, 100, 420, 220));
  auto* gm = new gui::TMainMenu(&g);
  auto* item = new gui::TMenuItem(&g);
  item->SetCaption("Arsip");
  gm->Items()->Add(item);
  g.SetMenu(gm);
  TShowcase::ShowActivated(g);
  s.Shot("plain_menu", g.Handle());
}

// A form in its border window shrunk from its left edge (moved and sized at once, without
// activation): the border window is cut to the new size first and stays right above the
// form, and follows the form's new bounds afterwards.
TEST_F(ShowcaseFormPaintScroll, ShrinkingFromTheLeftEdgeKeepsTheBorderWindowOnTheForm) {
  s.Manager().SetExtendedBorders(true);
  gui::TForm& f = Add(MakeForm("Tepi Kiri", 160, 160, 420, 260));
  TShowcase::ShowActivated(f);
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  HWND border = p->BorderWindowHandle();
  ASSERT_NE(border, nullptr);
  RECT fr0{}, br0{};
  GetWindowRect(f.Handle(), &fr0);
  GetWindowRect(border, &br0);
  const int extraW = (br0.right - br0.left) - (fr0.right - fr0.left);
  const int extraH = (br0.bottom - br0.top) - (fr0.bottom - fr0.top);

  s.Step("shrunk_from_left", GetDesktopWindow(), [&] {
    SetWindowPos(f.Handle(), nullptr, fr0.left + 60, fr0.top, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  });
  ASSERT_EQ(p->BorderWindowHandle(), border);
  RECT fr{}, br{};
  GetWindowRect(f.Handle(), &fr);
  GetWindowRect(border, &br);
  EXPECT_EQ(fr.right - fr.left, 300);
  EXPECT_EQ(br.right - br.left, 300 + extraW) << "the border window takes the new size";
  EXPECT_EQ(br.bottom - br.top, 200 + extraH);
  EXPECT_EQ(br.left - fr.left, br0.left - fr0.left) << "and stays around the form";
  RECT box{};
  if (GetWindowRgnBox(border, &box) != ERROR) {
    EXPECT_LE(box.right, br.right - br.left) << "nothing of the old size is left in its region";
    EXPECT_LE(box.bottom, br.bottom - br.top);
  }
  EXPECT_EQ(GetWindow(border, GW_HWNDNEXT), f.Handle()) << "the form lies right below its border window";
  EXPECT_FALSE(p->FormState() & psBorderSizing);
}

// The form's children are not aligned while it flies to or from the task bar: each way in
// holds the alignment back once, however often it is set, and each way out gives it back.
TEST_F(ShowcaseFormPaintScroll, FlightsHoldTheChildrensAlignmentBack) {
  gui::TForm& f = Add(MakeForm("Terbang", 120, 120, 300, 200));
  auto* panel = new gui::TPanel(&f);
  panel->SetParent(&f);
  panel->SetAlign(gui::TAlign::alClient);
  TShowcase::ShowActivated(f);
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  for (uint32_t flight : {psMinimizing, psRestoring}) {
    SCOPED_TRACE(flight);
    p->SetFormState(p->FormState() | flight);
    p->SetFormState(p->FormState() | flight);
    EXPECT_TRUE(f.AlignDisabled());
    f.SetBounds(120, 120, 340, 240);
    EXPECT_NE(panel->Width(), f.ClientWidth()) << "held back during the flight";
    p->SetFormState(p->FormState() & ~flight);
    EXPECT_FALSE(f.AlignDisabled()) << "one way out is enough";
    EXPECT_EQ(panel->Width(), f.ClientWidth()) << "aligned once the flight ends";
    f.SetBounds(120, 120, 300, 200);
  }
}

// Windows with both bars on a form that paints a pattern, in a skin whose scroll track is
// see-through: a memo and a scroll box the adapter hooks, and a tree view of the system's.
// The corner between the bars shows the form's pattern that lies behind it, and one repaint
// of a window, frame included, with its image made afresh, asks the form for its picture
// once: for the image and the corner together.
TEST_F(ShowcaseFormPaintScroll, ASeeThroughCornerShowsTheParentAskedOnceWithTheImage) {
  TacSkinData* sd = s.Manager().GetSkinDataForPPI(96);
  ASSERT_NE(sd, nullptr);
  const int track = sd->ScrollBarElems[0].Section;
  ASSERT_TRUE(track >= 0 && track < int(sd->Sections.size()));
  struct TSeeThrough {
    int& Transparency;
    const int Was;
    ~TSeeThrough() { Transparency = Was; }
  } seeThrough{sd->Sections[size_t(track)].StateParams[0].Transparency,
               sd->Sections[size_t(track)].StateParams[0].Transparency};
  seeThrough.Transparency = 100;

  // Squares of three pixels, by client coordinates.
  auto pattern = [](int x, int y) { return (x / 3 + y / 3) % 2 ? kMark : RGB(40, 120, 200); };
  gui::TForm& f = Add(MakeForm("Catatan Jemaat", 40, 80, 720, 240));
  f.OnPaint = [&](rtl::TObject*) {
    HDC dc = f.Canvas().Handle();
    RECT cr{};
    GetClientRect(f.Handle(), &cr);
    for (int y = 0; y < cr.bottom; ++y)
      for (int x = 0; x < cr.right; ++x) SetPixelV(dc, x, y, pattern(x, y));
  };
  auto* memo = new gui::TMemo(&f);
  memo->SetParent(&f);
  memo->SetBounds(20, 24, 200, 130);
  memo->SetWordWrap(false);
  memo->SetScrollBars(gui::TScrollStyle::ssBoth);
  for (int i = 1; i <= 20; ++i)
    memo->Lines().Add("Warga " + std::to_string(i) + " - kunjungan rumah tangga di wilayah pelayanan utara");
  auto* box = new TScrollBox(&f);
  box->SetParent(&f);
  box->SetBounds(250, 24, 200, 130);
  TShowcase::ShowActivated(f);
  HWND tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 480, 24, 200,
                              130, f.Handle(), nullptr, nullptr, nullptr);
  for (int i = 1; i <= 20; ++i) {
    std::wstring name = L"Keluarga " + std::to_wstring(i) + L" di wilayah pelayanan utara";
    TVINSERTSTRUCTW ins{TVI_ROOT, TVI_LAST};
    ins.item.mask = TVIF_TEXT;
    ins.item.pszText = name.data();
    TreeView_InsertItem(tree, &ins);
  }
  TacTreeViewWnd treeHook;
  treeHook.HookWindow(tree);
  TsSkinProvider* provider = TShowcase::ProviderOf(&f);
  ASSERT_TRUE(provider && provider->Adapter);
  struct TCase {
    const char* Name;
    HWND Wnd;
    TacScrollWnd* Hook;
  } const cases[] = {
      {"memo", memo->Handle(), dynamic_cast<TacScrollWnd*>(provider->Adapter->HookOf(memo))},
      {"scroll_box", box->Handle(), dynamic_cast<TacScrollWnd*>(provider->Adapter->HookOf(box))},
      {"tree_view", tree, &treeHook},
  };
  RECT fr{};
  GetWindowRect(f.Handle(), &fr);
  POINT client{0, 0};
  ClientToScreen(f.Handle(), &client);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.Hook, nullptr) << "the window is hooked";
    skintest::RedrawWhole(f.Handle());
    skintest::TSkinHarness::Pump(60);
    ASSERT_TRUE(c.Hook->HorzBar().FVisible && c.Hook->VertBar().FVisible) << "the fixture: both bars show";
    const TBarRect h = c.Hook->BarRect(c.Hook->HorzBar()), v = c.Hook->BarRect(c.Hook->VertBar());
    ASSERT_TRUE(v.Right > v.Left && h.Bottom > h.Top);
    unsigned questions = 0;
    gui::TBitmap& shot = s.Step(std::string("see_through_corner_") + c.Name, f.Handle(), [&] {
      // A green mark over the corner, unasked: the repaint must paint it over.
      RECT wr{};
      GetWindowRect(c.Wnd, &wr);
      const RECT corner{v.Left - wr.left, h.Top - wr.top, v.Right - wr.left, h.Bottom - wr.top};
      HDC own = GetWindowDC(c.Wnd);
      HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
      FillRect(own, &corner, green);
      DeleteObject(green);
      ReleaseDC(c.Wnd, own);
      c.Hook->SkinData()->InvalidateCache();
      const unsigned asked = BackgroundQuestions();
      RedrawWindow(c.Wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      questions = BackgroundQuestions() - asked;
    });
    EXPECT_EQ(questions, 1u) << "the form is asked once for the image and the corner";
    // The corner, pixel for pixel, is the form's pattern at that place (no grip: the
    // window lies away from the form's corner).
    HDC screen = shot.Canvas().Handle();
    int differing = 0;
    for (int y = h.Top; y < h.Bottom; ++y)
      for (int x = v.Left; x < v.Right; ++x)
        differing += GetPixel(screen, x - fr.left, y - fr.top) != pattern(x - client.x, y - client.y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "the corner shows what lies behind the window";
  }
  treeHook.Release(false);
  DestroyWindow(tree);
}
}  // namespace
}  // namespace showcase
