// What the engine gives the windows from its start and from its own shows: the program's
// icon in a title without one of its own, the icon column's section of a manager read from
// a stream, a bordered form appearing in its border window, a maximized form maximized
// again when a skin change brings a title of another height, and a form's first show
// painting the frame and background of each control once.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Showcase.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sStyleSimply.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/forms/sSkinMenus.h"

namespace showcase {
namespace {

using namespace skin;

// The icon drawn at a size over a plain colour, as 0xRRGGBB values row by row.
std::vector<uint32_t> IconOver(HICON icon, int w, int h, COLORREF under) {
  auto bmp = std::make_unique<gui::TBitmap>();
  bmp->SetPixelFormat(gui::TPixelFormat::pf32bit);
  bmp->SetSize(w, h);
  HDC dc = bmp->Canvas().Handle();
  HBRUSH brush = CreateSolidBrush(under);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  DrawIconEx(dc, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  GdiFlush();
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<const uint32_t*>(bmp->ScanLine(y));
    for (int x = 0; x < w; ++x) px.push_back(row[x] & 0xFFFFFF);
  }
  return px;
}

// How many of the icon's solid pixels (the same over black and over white) the cache shows
// at R, and how many there are.
std::pair<int, int> SolidPixelsShown(gui::TBitmap& cache, const gui::TRect& r, HICON icon) {
  const auto black = IconOver(icon, r.Width(), r.Height(), RGB(0, 0, 0));
  const auto white = IconOver(icon, r.Width(), r.Height(), RGB(255, 255, 255));
  int solid = 0, shown = 0;
  for (int y = 0; y < r.Height(); ++y) {
    auto* row = static_cast<const uint32_t*>(cache.ScanLine(r.Top + y));
    for (int x = 0; x < r.Width(); ++x) {
      const size_t i = size_t(y * r.Width() + x);
      if (black[i] != white[i]) continue;
      ++solid;
      if ((row[r.Left + x] & 0xFFFFFF) == black[i]) ++shown;
    }
  }
  return {solid, shown};
}

// The messages of one kind a window receives while the counter lives.
class TCountOf {
 public:
  TCountOf(HWND wnd, UINT msg) : wnd_(wnd), msg_(msg) { SetWindowSubclass(wnd_, &Proc, UINT_PTR(this), DWORD_PTR(this)); }
  ~TCountOf() {
    if (IsWindow(wnd_)) RemoveWindowSubclass(wnd_, &Proc, UINT_PTR(this));
  }
  int Count = 0;

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
    auto* c = reinterpret_cast<TCountOf*>(self);
    if (msg == c->msg_) ++c->Count;
    return DefSubclassProc(wnd, msg, w, l);
  }
  HWND wnd_;
  UINT msg_;
};

// The windows made on this thread while an animation plays, by handle.
class TMadeWhileAnimating {
 public:
  TMadeWhileAnimating() {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, &Proc, nullptr, GetCurrentThreadId());
  }
  ~TMadeWhileAnimating() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  std::set<HWND> Made;

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_CREATEWND && current_ && AnimationInProgress) current_->Made.insert(HWND(w));
    return CallNextHookEx(nullptr, code, w, l);
  }
  static inline TMadeWhileAnimating* current_ = nullptr;
  HHOOK hook_;
};

// The frame paints and erases each window of this thread receives while the counter lives.
class TFramesAndErases {
 public:
  TFramesAndErases() {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Proc, nullptr, GetCurrentThreadId());
  }
  ~TFramesAndErases() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  std::map<HWND, int> Frames, Erases;

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM w, LPARAM l) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(l);
    if (code == HC_ACTION && current_) {
      if (m->message == WM_NCPAINT) ++current_->Frames[m->hwnd];
      if (m->message == WM_ERASEBKGND) ++current_->Erases[m->hwnd];
    }
    return CallNextHookEx(nullptr, code, w, l);
  }
  static inline TFramesAndErases* current_ = nullptr;
  HHOOK hook_;
};

using ShowcaseEngineStartAndShow = TShowcaseTest;

// A form's first show paints the frame and the background of each control once: the
// redraw after the show asks the controls for their client areas alone, and the first size
// the shown form hears of is the one its image was painted for, so no control is told of a
// new background. The control the focus goes to paints its frame again, focused.
TEST(ShowcaseFirstShow, EachControlPaintsItsFrameAndBackgroundOnce) {
  TShowcase s;
  auto form = SmallForm("Data Jemaat", 480, 320);
  auto* panel = PutOn<gui::TPanel>(form.get(), 10, 10, 220, 200);
  auto* group = PutOn<gui::TGroupBox>(form.get(), 240, 10, 220, 200);
  group->SetCaption("Keluarga");
  std::vector<gui::TWinControl*> controls{panel, group};
  for (gui::TWinControl* parent : {static_cast<gui::TWinControl*>(panel), static_cast<gui::TWinControl*>(group)}) {
    controls.push_back(PutOn<gui::TEdit>(parent, 10, 24, 150, 24));
    controls.push_back(PutOn<gui::TComboBox>(parent, 10, 64, 150, 24));
    auto* check = PutOn<gui::TCheckBox>(parent, 10, 104, 150, 20);
    check->SetCaption("Sidi");
    controls.push_back(check);
  }
  auto* button = PutOn<gui::TButton>(form.get(), 10, 220, 90, 26);
  button->SetCaption("Simpan");
  controls.push_back(button);
  form->HandleNeeded();
  TFramesAndErases seen;
  s.Step("first_show", form->Handle(), [&] { TShowcase::ShowActivated(*form); });
  const HWND focused = GetFocus();
  for (gui::TWinControl* c : controls) {
    const std::string name = c->ClassName();
    SCOPED_TRACE(name);
    ASSERT_NE(HookOn(*form, c), nullptr) << "not skinned";
    if (c->Handle() == focused) continue;
    EXPECT_EQ(seen.Frames[c->Handle()], 1);
    EXPECT_EQ(seen.Erases[c->Handle()], 1);
  }
}

// A title without an icon of its own, in a program that gave its application none, shows
// the program file's icon that the engine took at its start.
TEST_F(ShowcaseEngineStartAndShow, ATitleShowsTheProgramsIconTakenAtTheStart) {
  ASSERT_NE(ApplicationIcon(false), nullptr);
  ASSERT_NE(ApplicationIcon(true), nullptr);
  TsSkinProvider* p = TShowcase::ProviderOf(s.Main.get());
  ASSERT_NE(p, nullptr);
  s.Step("title_with_program_icon", s.Main->Handle(), [&] { p->PrepareCache(); });
  gui::TBitmap* cache = p->FormImage();
  ASSERT_NE(cache, nullptr);
  const gui::TRect r = p->IconRect;
  ASSERT_FALSE(r.IsEmpty());
  const bool small = r.Height() <= 16;
  const auto [solid, shown] = SolidPixelsShown(*cache, r, ApplicationIcon(small)->Handle());
  ASSERT_GT(solid, 0);
  EXPECT_EQ(shown, solid) << "the title's icon is not the program's";
  // The system's stock icon looks otherwise: the check above tells the two apart.
  const auto [stockSolid, stockShown] = SolidPixelsShown(*cache, r, LoadIconW(nullptr, IDI_APPLICATION));
  EXPECT_LT(stockShown, stockSolid);
}

// A manager read from a stream that left the icon column's section empty gives it its
// default when the reading ends.
TEST_F(ShowcaseEngineStartAndShow, AStreamedManagerGivesTheIconColumnItsSection) {
  TsSkinManager& m = s.Manager();
  TsSkinableMenus* menus = SkinableMenus(&m);
  ASSERT_NE(menus, nullptr);
  menus->MenuSupport.IcoLineSkin.clear();
  m.BeginLoading();
  m.EndLoading();
  EXPECT_EQ(menus->MenuSupport.IcoLineSkin, "ICOLINE");
  // A section the program chose stays.
  menus->MenuSupport.IcoLineSkin = "PANEL_LOW";
  m.BeginLoading();
  m.EndLoading();
  EXPECT_EQ(menus->MenuSupport.IcoLineSkin, "PANEL_LOW");
  menus->MenuSupport.IcoLineSkin = "ICOLINE";
}

// A bordered form shown with the show animation appears in its own border window: no
// other window is made while the show plays, the same border window carries the border
// afterwards, with its region, over the form, and the form is no longer layered.
TEST_F(ShowcaseEngineStartAndShow, ABorderedFormAppearsInItsBorderWindow) {
  TsSkinManager& m = s.Manager();
  TsSkinProvider* p = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(p, nullptr);
  m.AnimEffects.FormShow = {true, 120, TacAnimType::atFading};
  s.Bordered->Hide();
  skintest::TSkinHarness::Pump(100);
  HWND form = s.Bordered->Handle();
  int shows = 0;
  HWND playedIn = nullptr;
  p->OnAfterAnimation = [&](TacAnimEvent e) {
    shows += e == TacAnimEvent::aeShowing;
    playedIn = p->BorderWindowHandle();
  };
  std::set<HWND> made;
  {
    TMadeWhileAnimating created;
    s.Step("bordered_form_shown_animated", form, [&] { TShowcase::ShowActivated(*s.Bordered); });
    made = created.Made;
  }
  p->OnAfterAnimation = nullptr;
  m.AnimEffects.FormShow = {};
  EXPECT_EQ(shows, 1);
  HWND border = p->BorderWindowHandle();
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(playedIn, border) << "the border window was made anew after the show";
  made.erase(border);
  EXPECT_TRUE(made.empty()) << made.size() << " other window(s) made for the show";
  EXPECT_TRUE(IsWindowVisible(border));
  // Owned by the form, it lies right over it, the form showing through its region's hole.
  EXPECT_EQ(GetWindow(form, GW_HWNDPREV), border) << "the border window does not lie with the form";
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(border, rgn), ERROR) << "the border window shows without its region";
  DeleteObject(rgn);
  EXPECT_FALSE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_LAYERED);
  s.ExpectSkinnedAsRules();
}

// What the layered windows are handed during an action: per window, the constant alphas
// and the alpha of the picture's middle pixel.
struct TLayeredCall {
  HWND Wnd;
  BYTE Alpha;
  int MiddleAlpha;
};
std::vector<TLayeredCall> g_layered;
TUpdateLayeredWindow g_realUpdate = nullptr;

BOOL WINAPI RecordLayered(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                          BLENDFUNCTION* blend, DWORD flags) {
  int middle = -1;
  DIBSECTION ds{};
  if (src && GetObjectW(GetCurrentObject(src, OBJ_BITMAP), sizeof ds, &ds) && ds.dsBm.bmBits && ds.dsBm.bmBitsPixel == 32) {
    const auto* bits = static_cast<const uint8_t*>(ds.dsBm.bmBits) + size_t(ds.dsBm.bmHeight / 2) * size_t(ds.dsBm.bmWidthBytes);
    middle = int(reinterpret_cast<const uint32_t*>(bits)[ds.dsBm.bmWidth / 2] >> 24);
  }
  g_layered.push_back({wnd, blend ? blend->SourceConstantAlpha : BYTE(0), middle});
  return g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
}

// An animated skin change of a bordered form: the border window fades out the picture
// kept before the change (the whole form, its middle opaque), and the provider lets go of
// the kept picture.
TEST_F(ShowcaseEngineStartAndShow, ASkinChangeFadesTheKeptPictureOutOfTheBorderWindow) {
  TsSkinManager& m = s.Manager();
  TsSkinProvider* p = TShowcase::ProviderOf(s.Bordered.get());
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(m.AnimEffects.SkinChanging.Active);
  HWND border = p->BorderWindowHandle();
  ASSERT_NE(border, nullptr);
  g_layered.clear();
  g_realUpdate = UpdateLayeredWindowProc;
  UpdateLayeredWindowProc = &RecordLayered;
  s.Step("bordered_form_after_animated_change", s.Bordered->Handle(), [&] { m.SetSkinName(m.SkinName()); });
  UpdateLayeredWindowProc = g_realUpdate;
  std::vector<TLayeredCall> fading;
  for (const TLayeredCall& c : g_layered)
    if (c.Wnd == border && c.Alpha < 255) fading.push_back(c);
  ASSERT_FALSE(fading.empty()) << "the old look was not faded out";
  for (const TLayeredCall& c : fading) EXPECT_EQ(c.MiddleAlpha, 255) << "the old look lacks the form's client area";
  EXPECT_EQ(fading.back().Alpha, 0);
  EXPECT_FALSE(p->HasKeptBorderImage());
  s.ExpectSkinnedAsRules();
}

// A skin whose title is taller than the showcase skin's, made beside it.
std::string MakeTallerSkin() {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(KORVAN_SHOWCASE_SKINS) / "Korvan Test", to = fs::path(KORVAN_SHOWCASE_SKINS) / "Korvan Tall";
  fs::create_directories(to);
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    std::ifstream src(e.path(), std::ios::binary);
    std::ofstream(to / e.path().filename(), std::ios::binary | std::ios::trunc) << src.rdbuf();
  }
  std::ifstream in(from / "Options.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string options = text.str();
  const size_t at = options.find("TITLEHEIGHT=24");
  if (at == std::string::npos) return {};
  options.replace(at, 14, "TITLEHEIGHT=34");
  std::ofstream(to / "Options.dat", std::ios::binary | std::ios::trunc) << options;
  return "Korvan Tall";
}

// A maximized bordered form whose skin change brings a title of another height is
// maximized again for it, without showing itself in between, and the window active before
// stays active; a change that keeps the height leaves its maximized place alone. The first
// ChangesMade changes are made; after each from the one numbered Compared on, every form
// looks as one made fresh.
void MaximizedAgainForTitleHeights(TShowcase& s, size_t changesMade, size_t compared) {
  TsSkinManager& m = s.Manager();
  const std::string tall = MakeTallerSkin();
  ASSERT_FALSE(tall.empty());
  const std::string usual = m.SkinName();
  HWND form = s.Bordered->Handle();
  ShowWindow(form, SW_MAXIMIZE);
  skintest::TSkinHarness::Pump(150);
  SetActiveWindow(s.Main->Handle());
  skintest::TSkinHarness::Pump(60);
  HWND active = GetActiveWindow();
  m.SetSkinName(usual);  // the usual title's height is the one known
  skintest::TSkinHarness::Pump(60);
  struct TChange {
    const char* Name;
    const std::string& Skin;
    bool MaximizedAgain;
  };
  const TChange changes[] = {{"taller_title", tall, true},
                             {"same_taller_title", tall, false},
                             {"usual_title_again", usual, true}};
  for (size_t i = 0; i < changesMade && i < std::size(changes); ++i) {
    const TChange& c = changes[i];
    SCOPED_TRACE(c.Name);
    TCountOf sizing(form, WM_GETMINMAXINFO), shown(form, WM_SHOWWINDOW);
    s.Step(c.Name, form, [&] { m.SetSkinName(c.Skin); });
    EXPECT_EQ(sizing.Count > 0, c.MaximizedAgain);
    EXPECT_EQ(shown.Count, 0);
    EXPECT_TRUE(IsZoomed(form));
    EXPECT_TRUE(IsWindowVisible(form));
    EXPECT_EQ(GetActiveWindow(), active);
    if (i >= compared) s.ExpectEveryFormAsFresh(c.Name);
  }
  ShowWindow(form, SW_RESTORE);
  skintest::TSkinHarness::Pump(150);
  s.ExpectSkinnedAsRules();
}

// A test for each change compared: every form compared after a change costs much of a
// test's time.
TEST_F(ShowcaseEngineStartAndShow, AMaximizedFormIsMaximizedAgainForANewTitleHeight) {
  MaximizedAgainForTitleHeights(s, 1, 0);
}

TEST_F(ShowcaseEngineStartAndShow, AMaximizedFormStaysForTheSameNewTitleHeight) {
  MaximizedAgainForTitleHeights(s, 2, 1);
}

TEST_F(ShowcaseEngineStartAndShow, AMaximizedFormIsMaximizedAgainForTheUsualTitleHeight) {
  MaximizedAgainForTitleHeights(s, 3, 2);
}

}  // namespace
}  // namespace showcase
