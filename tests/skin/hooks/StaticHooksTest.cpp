// What a person sees of skinned statics, links, pictures, panels and group boxes: a static
// grown for the skin's font, a link drawn underlined without its marks, a bitmap static
// that keeps its own picture after its hook has gone, panels taking their section from
// their bevels and a group box's caption over the parent's background. Screenshots stay
// in tests/skin/hooks/shots.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "HookSteps.h"
#include "gui/ExtCtrls.h"
#include "gui/Subclass.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acPanelWnd.h"
#include "skin/hooks/acStaticWnd.h"

namespace skin {
namespace {

using skintest::PixelAt;

HWND Static(HWND parent, const wchar_t* text, DWORD style, int x, int y, int w, int h) {
  HWND s = CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr,
                           nullptr);
  SendMessageW(s, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), 0);
  return s;
}

template <class H>
std::unique_ptr<H> Hook(HWND w, const std::string& section = {}) {
  auto h = std::make_unique<H>();
  h->Attach(w, section);
  h->AfterCreation();
  InvalidateRect(w, nullptr, TRUE);
  return h;
}

SIZE SizeOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return {r.right - r.left, r.bottom - r.top};
}

bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 110; }

// The longest run of dark pixels in any row of a child: an underline makes a long one.
int LongestDarkRun(gui::TBitmap& shot, HWND form, HWND child) {
  const SIZE s = SizeOf(child);
  int best = 0;
  for (int y = 0; y < s.cy; ++y)
    for (int x = 0, run = 0; x < s.cx; ++x) {
      run = Dark(PixelAt(shot, form, child, {x, y})) ? run + 1 : 0;
      best = std::max(best, run);
    }
  return best;
}

TEST(StaticHooks, TextLinkPictureAndGrowing) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Label", 420, 240);
  HWND f = form.Handle();
  HWND small = Static(f, L"Nama warga jemaat yang panjang", SS_LEFT, 10, 10, 60, 8);
  HWND fits = Static(f, L"Sektor", SS_LEFT, 10, 60, 150, 30);
  HWND link = Static(f, L"Buka <A>situs gereja</A> sekarang", SS_LEFT, 10, 100, 260, 20);
  HWND picture = Static(f, L"", SS_BITMAP, 300, 10, 40, 40);
  // The static's own picture: red, 24 bits.
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 24, -24, 1, 24, BI_RGB};
  void* bits = nullptr;
  HBITMAP red = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(red, nullptr);
  for (int i = 0; i < 24 * 24; ++i) {
    auto* p = static_cast<uint8_t*>(bits) + i * 3;
    p[0] = 0, p[1] = 0, p[2] = 220;
  }
  SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(red));
  HBITMAP shown = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_NE(shown, nullptr);
  const SIZE fitsBefore = SizeOf(fits);

  std::unique_ptr<TacStaticWnd> smallHook, fitsHook;
  std::unique_ptr<TacLinkWnd> linkHook;
  std::unique_ptr<TacIconWnd> pictureHook;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
  });
  h.Step("hook", [&] {
    smallHook = Hook<TacStaticWnd>(small);
    fitsHook = Hook<TacStaticWnd>(fits);
    linkHook = Hook<TacLinkWnd>(link);
    pictureHook = Hook<TacIconWnd>(picture);
    RedrawWindow(f, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  h.Step("skinned", [&] {
    gui::TBitmap& shot = h.Shot(f, "statics_skinned");
    const SIZE grown = SizeOf(small);
    EXPECT_GT(grown.cy, 8) << "grown to the height of its text";
    EXPECT_EQ(fitsBefore.cx, SizeOf(fits).cx) << "a static that fits keeps its size";
    EXPECT_EQ(fitsBefore.cy, SizeOf(fits).cy);
    EXPECT_EQ(TacLinkWnd::ShownText("Buka <A>situs gereja</A> sekarang"), "Buka situs gereja sekarang");
    EXPECT_GT(LongestDarkRun(shot, f, link), 60) << "the link is underlined";
    const COLORREF c = PixelAt(shot, f, picture, {5, 5});
    EXPECT_GT(GetRValue(c), 180);
    EXPECT_LT(GetGValue(c), 60) << "the static's picture over the skinned background";
  });
  h.Step("unhook the picture", [&] {
    pictureHook.reset();
    InvalidateRect(picture, nullptr, TRUE);
  });
  h.Step("the static keeps its picture", [&] {
    gui::TBitmap& shot = h.Shot(f, "statics_picture_unhooked");
    BITMAP info{};
    EXPECT_NE(GetObjectW(red, sizeof info, &info), 0) << "the picture was not freed with the hook";
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)), shown);
    EXPECT_GT(GetRValue(PixelAt(shot, f, picture, {5, 5})), 180) << "the static still paints it";
  });
  h.Run();
  smallHook.reset();
  fitsHook.reset();
  linkHook.reset();
}

TEST(StaticHooks, PanelsByBevelAndGroupBoxCaption) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Panel", 420, 260);
  HWND f = form.Handle();
  auto* raised = new gui::TPanel(&form);
  raised->SetParent(&form);
  raised->SetBounds(10, 10, 180, 60);
  raised->SetCaption("Panel timbul");
  auto* lowered = new gui::TPanel(&form);
  lowered->SetParent(&form);
  lowered->SetBounds(200, 10, 180, 60);
  lowered->SetBevelOuter(gui::TBevelCut::bvLowered);
  lowered->SetCaption("Tanpa judul");
  lowered->Tag = 999;
  HWND group = CreateWindowExW(0, L"BUTTON", L"Data pribadi", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 90, 370, 100, f,
                               nullptr, nullptr, nullptr);
  SendMessageW(group, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), 0);

  std::unique_ptr<TacPanelWnd> raisedHook, loweredHook;
  std::unique_ptr<TacGroupBoxWnd> groupHook, plainGroup;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
  });
  h.Step("hook", [&] {
    raisedHook = std::make_unique<TacPanelWnd>();
    raisedHook->AttachControl(raised);
    raisedHook->AfterCreation();
    loweredHook = std::make_unique<TacPanelWnd>();
    loweredHook->AttachControl(lowered);
    loweredHook->AfterCreation();
    // The test skin draws no group frame of its own: the group box is given the lowered
    // panel's section.
    groupHook = Hook<TacGroupBoxWnd>(group, "PANEL_LOW");
    RedrawWindow(f, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  });
  h.Step("skinned", [&] {
    gui::TBitmap& shot = h.Shot(f, "panels_skinned");
    EXPECT_EQ(raisedHook->SkinData()->SkinSection(), "PANEL");
    EXPECT_EQ(loweredHook->SkinData()->SkinSection(), "PANEL_LOW");
    // The lowered panel, marked 999, shows no caption: no dark text pixels in its middle.
    int dark = 0;
    for (int x = 40; x < 140; ++x)
      for (int y = 20; y < 40; ++y) dark += Dark(PixelAt(shot, f, lowered->Handle(), {x, y}));
    EXPECT_EQ(dark, 0) << "no caption under tag 999";
    int raisedDark = 0;
    for (int x = 40; x < 140; ++x)
      for (int y = 20; y < 40; ++y) raisedDark += Dark(PixelAt(shot, f, raised->Handle(), {x, y}));
    EXPECT_GT(raisedDark, 10) << "the raised panel's caption";
    const LRESULT captionHeight = SendMessageW(group, SM_ALPHACMD, MakeSkinCommand(AC_GETCAPTIONHEIGHT), 0);
    EXPECT_GT(captionHeight, 6);
    const gui::TRect cap = groupHook->CaptionRect();
    EXPECT_EQ(cap.Left, 6);
    // Above the frame, outside the caption, the parent's background shows.
    EXPECT_EQ(PixelAt(shot, f, group, {2, 1}), PixelAt(shot, f, group, {369 - 3, 1})) << "the strip over the frame";
    // The section's frame, on the box's left edge.
    const COLORREF under = PixelAt(shot, f, group, {1, cap.Bottom + 20});
    EXPECT_NE(under, PixelAt(shot, f, group, {1, 1})) << "the section below the caption's middle";
  });
  h.Run();
  groupHook.reset();
  raisedHook.reset();
  loweredHook.reset();
}

// A panel paints its picture past its children into any DC it is given: its own DC on the
// screen leaves them out by itself, a DC of another (a picture of the form) does not.
TEST(StaticHooks, APanelsPictureLeavesItsChildrensPlacesInAnyDC) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Anak panel", 260, 160);
  auto* panel = new gui::TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 10, 200, 100);
  ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
  Static(panel->Handle(), L"", 0, 40, 30, 60, 30);
  TacPanelWnd hook;
  hook.AttachControl(panel);
  hook.AfterCreation();
  constexpr COLORREF kMark = RGB(12, 200, 34);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 200, 100);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bmp);
  HBRUSH mark = CreateSolidBrush(kMark);
  const RECT all{0, 0, 200, 100};
  FillRect(dc, &all, mark);
  SendMessageW(panel->Handle(), WM_ERASEBKGND, WPARAM(dc), 0);
  EXPECT_NE(GetPixel(dc, 20, 20), kMark) << "the panel's picture beside the child";
  EXPECT_EQ(GetPixel(dc, 70, 45), kMark) << "the child's place";
  SelectObject(dc, old);
  DeleteObject(mark);
  DeleteObject(bmp);
  DeleteDC(dc);
}

TEST(StaticHooks, AGroupBoxDefaultsToTheGroupSection) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  gui::TForm& form = h.NewForm("Grup", 200, 120);
  HWND group = CreateWindowExW(0, L"BUTTON", L"Grup", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 150, 80,
                               form.Handle(), nullptr, nullptr, nullptr);
  auto hook = Hook<TacGroupBoxWnd>(group);
  EXPECT_EQ(hook->SkinData()->SkinSection(), "GROUPBOX");
  auto panel = Hook<TacPanelWnd>(CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, form.Handle(), nullptr,
                                                 nullptr, nullptr));
  EXPECT_EQ(panel->SkinData()->SkinSection(), "TRANSPARENT") << "a bare window";
}

TEST(StaticHooks, EdgeFramesThePictureTheSystemPaints) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Tepi", 200, 140);
  HWND f = form.Handle();
  HWND edge = CreateWindowExW(WS_EX_STATICEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, 20, 20, 60, 60, f,
                              nullptr, nullptr, nullptr);
  HBITMAP picture = skintest::ScreenPicture(60, 60, RGB(200, 30, 30));
  SendMessageW(edge, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture));
  SetWindowPos(edge, nullptr, 20, 20, 60, 60, SWP_NOZORDER | SWP_NOACTIVATE);
  std::unique_ptr<TacEdgeWnd> hook;
  COLORREF ownFrame = 0;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
  });
  h.Step("its own edge", [&] { ownFrame = PixelAt(h.Shot(f, "edge_own"), f, edge, {0, 30}); });
  h.Step("hook", [&] {
    hook = Hook<TacEdgeWnd>(edge);
    RedrawWindow(edge, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  });
  h.Step("framed from the skin", [&] {
    gui::TBitmap& shot = h.Shot(f, "edge_skinned");
    EXPECT_EQ(hook->SkinData()->SkinSection(), "EDIT");
    EXPECT_NE(PixelAt(shot, f, edge, {0, 30}), ownFrame) << "the frame is the skin's";
    EXPECT_EQ(PixelAt(shot, f, edge, {30, 30}), RGB(200, 30, 30)) << "the picture is the system's";
  });
  h.Run();
  hook.reset();
  DestroyWindow(edge);
  DeleteObject(picture);
}

TEST(StaticHooks, StaticTextsBySectionOfTheirBevels) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Teks statis", 420, 170);
  HWND f = form.Handle();
  struct Case {
    gui::TBevelKind kind;
    gui::TBevelCut outer, inner;
    gui::TAlignment alignment;
    const char* section;
  };
  const Case cases[] = {
      {gui::TBevelKind::bkTile, gui::TBevelCut::bvLowered, gui::TBevelCut::bvRaised, gui::TAlignment::taLeftJustify,
       "GROUPBOX"},
      {gui::TBevelKind::bkTile, gui::TBevelCut::bvLowered, gui::TBevelCut::bvNone, gui::TAlignment::taRightJustify,
       "PANEL_LOW"},
      {gui::TBevelKind::bkNone, gui::TBevelCut::bvLowered, gui::TBevelCut::bvRaised, gui::TAlignment::taLeftJustify,
       "TRANSPARENT"},
  };
  std::vector<gui::TStaticText*> texts;
  int y = 10;
  for (const Case& c : cases) {
    auto* t = new gui::TStaticText(&form);
    t->SetParent(&form);
    t->SetBevelKind(c.kind);
    t->SetBevelOuter(c.outer);
    t->SetBevelInner(c.inner);
    t->SetAlignment(c.alignment);
    t->SetBounds(10, y, 300, 40);
    t->SetCaption("Jemaat Sektor Betlehem");
    t->HandleNeeded();
    texts.push_back(t);
    y += 50;
  }
  std::vector<std::unique_ptr<TacStaticTextWnd>> hooks;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
  });
  h.Step("hook", [&] {
    for (gui::TStaticText* t : texts) {
      hooks.push_back(std::make_unique<TacStaticTextWnd>());
      hooks.back()->AttachControl(t);
      hooks.back()->AfterCreation();
    }
    RedrawWindow(f, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  });
  h.Step("each by its bevels, with its text", [&] {
    gui::TBitmap& shot = h.Shot(f, "static_texts");
    for (size_t i = 0; i < hooks.size(); ++i) {
      SCOPED_TRACE(cases[i].section);
      EXPECT_EQ(hooks[i]->SkinData()->SkinSection(), cases[i].section);
      EXPECT_EQ(SendMessageW(texts[i]->Handle(), SM_ALPHACMD, MAKEWPARAM(0, AC_CTRLHANDLED), 0), 1);
      const HWND w = texts[i]->Handle();
      int left = 0, right = 0;
      for (int yy = 0; yy < 40; ++yy)
        for (int x = 0; x < 300; ++x)
          if (Dark(PixelAt(shot, f, w, {x, yy}))) (x < 150 ? left : right)++;
      if (cases[i].alignment == gui::TAlignment::taRightJustify)
        EXPECT_GT(right, left) << "the text at the right";
      else
        EXPECT_GT(left, right) << "the text at the left";
    }
  });
  h.Step("printed client areas show the picture inside the frame", [&] {
    for (size_t i = 0; i < hooks.size(); ++i) {
      SCOPED_TRACE(cases[i].section);
      // Only a text that keeps a picture of its own prints it.
      if (!hooks[i]->SkinData()->FCache) continue;
      const HWND w = texts[i]->Handle();
      RECT cr;
      GetClientRect(w, &cr);
      const TWndBounds b = GetWndBounds(w);
      const int bw = (b.WndSize.x - cr.right) / 2;
      gui::TBitmap printed(cr.right, cr.bottom);
      SendMessageW(w, WM_PRINTCLIENT, WPARAM(printed.Canvas().Handle()), PRF_CLIENT);
      GdiFlush();
      // The whole window as the screen shows it: the client's picture lies the frame's
      // width in.
      gui::TBitmap whole(b.WndSize.x, b.WndSize.y);
      SendMessageW(w, WM_PRINT, WPARAM(whole.Canvas().Handle()), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
      GdiFlush();
      HDC cache = whole.Canvas().Handle();
      int differing = 0;
      for (int yy = 0; yy < cr.bottom; ++yy)
        for (int x = 0; x < cr.right; ++x)
          if ((::GetPixel(printed.Canvas().Handle(), x, yy) & 0xFFFFFF) != (::GetPixel(cache, x + bw, yy + bw) & 0xFFFFFF))
            ++differing;
      EXPECT_EQ(differing, 0) << "frame width " << bw;
    }
  });
  h.Run();
  hooks.clear();
}

// ---------------------------------------------------------------- one way through a hook

// The steps one message under watch takes (the messages its handlers send on the way are
// not written down).
struct TTrace {
  UINT Msg = 0;
  WPARAM WParam = 0;
  std::vector<std::string> Steps;
  void Note(const gui::TMessage& m, const char* step) {
    if (m.Msg == Msg && m.WParam == WParam) Steps.push_back(step);
  }
};

// A panel hook that writes down each step of its base's fixed order as it runs it.
class TTracedPanel : public TacPanelWnd {
 public:
  explicit TTracedPanel(TTrace& trace) : trace_(trace) {}

 protected:
  bool HandleFirst(gui::TMessage& m) override {
    trace_.Note(m, "first");
    return TacPanelWnd::HandleFirst(m);
  }
  bool HandleSkinCommand(gui::TMessage& m) override {
    trace_.Note(m, "command");
    return TacPanelWnd::HandleSkinCommand(m);
  }
  void HandleMessage(gui::TMessage& m) override {
    trace_.Note(m, "message");
    TacPanelWnd::HandleMessage(m);
  }
  void AfterMessage(gui::TMessage& m) override {
    trace_.Note(m, "after");
    TacPanelWnd::AfterMessage(m);
  }

 private:
  TTrace& trace_;
};

// The window's procedure from before the hook: it notes what the hook passes on.
struct TTracedPrevious : gui::TWindowSubclass {
  TTrace* Trace = nullptr;
  void WndProc(gui::TMessage& m) override {
    Trace->Note(m, "previous");
    CallPrevious(m);
  }
};

TEST(StaticHooks, APanelHookTakesEachMessageOneWayInOneOrder) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Urutan", 200, 120);
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 10, 10, 80, 40, form.Handle(), nullptr, nullptr, nullptr);
  TTrace trace;
  TTracedPrevious previous;
  previous.Trace = &trace;
  previous.Bind(w);
  {
    TTracedPanel hook(trace);
    hook.Attach(w);
    hook.AfterCreation();
    using V = std::vector<std::string>;
    struct TCase {
      const char* What;
      UINT Msg;
      WPARAM WParam;
      V Expected;
    };
    const TCase cases[] = {
        // Answered at the first look: nothing else runs.
        {"erase", WM_ERASEBKGND, 0, {"first"}},
        // Wrapped by the first look around the common handling, which passes the text on.
        {"text", WM_SETTEXT, 0, {"first", "previous"}},
        // A skin command: the hook's own answer, then the follow-up.
        {"own command", SM_ALPHACMD, MakeSkinCommand(AC_ENDPARENTUPDATE), {"first", "command", "after"}},
        // Neither the hook nor the common answers know it: the previous procedure has it.
        {"unknown command", SM_ALPHACMD, MakeSkinCommand(AC_GETCAPTIONHEIGHT), {"first", "command", "previous", "after"}},
        // Any other message: the common handling, the hook's own, the previous procedure.
        {"plain", WM_USER + 5, 0, {"first", "message", "previous", "after"}},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.What << (c.Msg == SM_ALPHACMD ? " " + SkinCommandName(HIWORD(c.WParam)) : std::string()));
      trace = {c.Msg, c.WParam, {}};
      SendMessageW(w, c.Msg, c.WParam, c.Msg == WM_SETTEXT ? LPARAM(L"baru") : 0);
      EXPECT_EQ(trace.Steps, c.Expected);
    }
  }
  previous.Unbind();
  DestroyWindow(w);
}


// A bordered panel of other code is painted afresh at each paint (its text may change
// unseen), its frame and inside from one picture: one paint with the picture out of date
// asks the form once, and paints all of the panel (a green mark laid over it first,
// unasked, is gone).
TEST(StaticHooks, ABorderedPanelOfOtherCodeAsksItsParentOnceAPaint) {
  skintest::TSkinHarness h(KORVAN_TEST_SKIN, KORVAN_SHOTS);
  ASSERT_TRUE(h.Manager->IsSkinLoaded());
  gui::TForm& form = h.NewForm("Panel lain", 260, 160);
  const HWND f = form.Handle();
  HWND panel = Static(f, L"", WS_BORDER, 20, 20, 200, 80);
  std::unique_ptr<TacPanelWnd> hook;
  unsigned questions = 0;
  h.Step("show", [&] {
    ShowWindow(f, SW_SHOWNOACTIVATE);
    guitest::LiftOverOtherTests(f);
    hook = Hook<TacPanelWnd>(panel, "PANEL");
    RedrawWindow(f, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  });
  h.Step("one paint", [&] {
    RECT whole{0, 0, SizeOf(panel).cx, SizeOf(panel).cy};
    HDC dc = GetWindowDC(panel);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &whole, green);
    DeleteObject(green);
    ReleaseDC(panel, dc);
    // Its picture out of date (as after a move): the frame's paint makes it.
    hook->SkinData()->InvalidateCache();
    const unsigned asked = BackgroundQuestions();
    RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    questions = BackgroundQuestions() - asked;
  });
  h.Step("judged", [&] {
    EXPECT_EQ(questions, 1u) << "the form is asked once for the frame and the inside";
    gui::TBitmap& shot = h.Shot(f, "other_codes_bordered_panel");
    const SIZE size = SizeOf(panel);
    int marked = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) marked += PixelAt(shot, f, panel, {x, y}) == RGB(0, 255, 0) ? 1 : 0;
    EXPECT_EQ(marked, 0) << "the paint covers the frame and the inside";
  });
  h.Run();
  hook.reset();
  DestroyWindow(panel);
}

}  // namespace
}  // namespace skin
