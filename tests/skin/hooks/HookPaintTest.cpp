// The hooks' painting routines under Wine with the test skin: a bare window's image over its
// parent's background, a parent that is not ready, the main font name put into font
// records, the system's non-client fonts, a window's bounds, and the scroll hook of our own
// controls that carry bar sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../gui/GuiTestSupport.h"
#include "../SkinEngineEnvironment.h"
#include "../StandInFlatBars.h"
#include "OwnClassWindow.h"
#include "gui/ComCtrls.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "gui/Subclass.h"
#include "rtl/Utf.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/hooks/acBtnWnd.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acHookClasses.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acScrollWnd.h"

namespace skin {
namespace {

using gui::TMessage;

class HookPaint : public guitest::WithRecordedDialogs {
 protected:
  void SetUp() override {
    WithRecordedDialogs::SetUp();
    manager = skintest::TestSkinManager(std::string("Z:") + KORVAN_TEST_SKIN);
    form = std::make_unique<gui::TForm>(nullptr);
    form->SetBounds(0, 0, 320, 240);
    form->HandleNeeded();
  }
  void TearDown() override {
    form.reset();
    manager.reset();
    WithRecordedDialogs::TearDown();
  }
  std::unique_ptr<TsSkinManager> manager;
  std::unique_ptr<gui::TForm> form;
};

class TPlainHook : public TacMainWnd {
 public:
  using TacMainWnd::ApplySkinLook;

 protected:
  bool HandleSkinCommand(TMessage&) override { return false; }
};

TEST_F(HookPaint, TheSkinLookGivesTheWindowClassTheSkinsBackgroundUntilSkinningEnds) {
  skintest::TOwnClassWindow own(L"KorvanHookBrushTest", form->Handle(), GetSysColorBrush(COLOR_WINDOW));
  ASSERT_TRUE(own.registered);
  HWND w = own.Wnd;
  const auto classBrush = [&own] { return own.ClassBrush(); };
  TPlainHook hook;
  hook.Attach(w);
  hook.AfterCreation();
  hook.ApplySkinLook();
  EXPECT_TRUE(hook.SkinLookApplied());
  ASSERT_NE(manager->PaletteBrush(0), nullptr);
  EXPECT_EQ(classBrush(), manager->PaletteBrush(0));
  // Shown and painted: what it erased with the skin's brush is on the screen.
  ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(form->Handle());
  ValidateRect(w, nullptr);
  SendMessageW(w, SM_ALPHACMD, MakeSkinCommand(AC_REMOVESKIN), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_FALSE(hook.SkinLookApplied());
  EXPECT_EQ(classBrush(), GetSysColorBrush(COLOR_WINDOW)) << "the class's own brush back, not the button face";
  EXPECT_TRUE(GetUpdateRect(w, nullptr, FALSE)) << "the window is erased anew with its class's brush";
  // A hook whose look is off leaves the class as it finds it.
  SetClassLongPtrW(w, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(GetSysColorBrush(COLOR_GRAYTEXT)));
  SendMessageW(w, SM_ALPHACMD, MakeSkinCommand(AC_REMOVESKIN), reinterpret_cast<LPARAM>(manager.get()));
  EXPECT_EQ(classBrush(), GetSysColorBrush(COLOR_GRAYTEXT));
  hook.Release(false);
}

TEST_F(HookPaint, ABareWindowsImageIsItsSectionOverTheParent) {
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 60, 30, form->Handle(), nullptr, nullptr,
                           nullptr);
  const TWndBounds b = GetWndBounds(w);
  EXPECT_EQ(b.ParentWnd, form->Handle());
  EXPECT_EQ(b.WndPos.x, 10);
  EXPECT_EQ(b.WndPos.y, 20);
  EXPECT_EQ(b.WndSize.x, 60);
  EXPECT_EQ(b.WndSize.y, 30);

  TPlainHook hook;
  hook.Attach(w, "SCROLLBAR1H");
  hook.SkinData()->UpdateSkinIndex(true);
  hook.AfterCreation();
  TsCommonData* d = hook.SkinData();
  ASSERT_GE(d->FSkinIndex, 0);
  d->InvalidateCache();
  SendSkinCommand(w, AC_PREPARECACHE);
  EXPECT_FALSE(d->FCacheInvalid);
  ASSERT_TRUE(d->FCache);
  EXPECT_EQ(d->FCache->Width(), 60);
  EXPECT_EQ(d->FCache->Height(), 30);
  EXPECT_EQ(::GetPixel(d->FCache->Canvas().Handle(), 30, 15), RGB(0xE8, 0xE8, 0xE8)) << "the section's colour";
  // An image already up to date is left alone.
  FillRectOnDC(d->FCache->Canvas().Handle(), gui::TRect(0, 0, 60, 30), TColor(0x0000FF));
  SendSkinCommand(w, AC_PREPARECACHE);
  EXPECT_EQ(::GetPixel(d->FCache->Canvas().Handle(), 30, 15), RGB(0xFF, 0, 0));
  hook.Release(false);
  DestroyWindow(w);
}

TEST_F(HookPaint, ADisabledEditShowsItsTextInTheSectionsColourUnderTheDisabledLook) {
  auto* edit = new gui::TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 120, 24);
  edit->SetText("WWWW");
  edit->HandleNeeded();
  TsCommonData d(edit, true);
  d.SetSkinSection("EDIT");
  d.Loaded(false);
  ASSERT_TRUE(d.IsSkinned());
  // A pixel of the inside where no text goes, and how many pixels inside differ from it.
  struct TLook {
    int Dark = 0;
    COLORREF Inside = 0;
  };
  const auto paint = [&](bool enabled, wchar_t password) {
    EnableWindow(edit->Handle(), enabled);
    edit->SetPasswordChar(password);
    d.InvalidateCache();
    PaintWindowCache(d, edit->Handle(), false);
    HDC dc = d.FCache->Canvas().Handle();
    TLook look;
    look.Inside = ::GetPixel(dc, 115, 20);
    for (int y = 3; y < 21; ++y)
      for (int x = 3; x < 117; ++x) look.Dark += ::GetPixel(dc, x, y) != look.Inside;
    return look;
  };
  const TLook on = paint(true, 0);
  EXPECT_EQ(on.Dark, 0) << "an enabled edit writes its own text";
  EXPECT_EQ(on.Inside, RGB(0xFF, 0xFF, 0xFF));
  const TLook off = paint(false, 0);
  EXPECT_GT(off.Dark, 0) << "the text in the section's font colour";
  EXPECT_NE(off.Inside, RGB(0xFF, 0xFF, 0xFF)) << "the parent's face laid over a disabled control";
  const TLook masked = paint(false, L'.');
  EXPECT_GT(masked.Dark, 0);
  EXPECT_LT(masked.Dark, off.Dark) << "a password shows its mask character, not the text";
}

// Edits and memos alike: one without a border of its own shows the section's inside up to
// its edge; with a border, the section's frame is there.
TEST_F(HookPaint, EditsAndMemosWithoutABorderShowNoFrame) {
  auto* edit = new gui::TEdit(form.get());
  auto* memo = new gui::TMemo(form.get());
  struct Case {
    const char* what;
    gui::TWinControl* control;
    bool bordered;
  } cases[] = {
      {"a borderless edit", edit, false},
      {"a borderless memo", memo, false},
      {"a memo with its edge", memo, true},
  };
  int top = 10;
  for (const Case& c : cases) {
    c.control->SetParent(form.get());
    c.control->SetBounds(10, top, 120, 40);
    top += 50;
    c.control->HandleNeeded();
    const HWND w = c.control->Handle();
    SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) & ~LONG_PTR(WS_BORDER));
    LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_CLIENTEDGE);
    SetWindowLongPtrW(w, GWL_EXSTYLE, c.bordered ? ex | WS_EX_CLIENTEDGE : ex);
    TsCommonData d(c.control, true);
    d.SetSkinSection("EDIT");
    d.Loaded(false);
    ASSERT_TRUE(d.IsSkinned()) << c.what;
    d.InvalidateCache();
    PaintWindowCache(d, w, false);
    HDC dc = d.FCache->Canvas().Handle();
    const COLORREF inside = ::GetPixel(dc, 60, 20);
    const bool sameEdge = ::GetPixel(dc, 0, 20) == inside && ::GetPixel(dc, 60, 0) == inside;
    EXPECT_EQ(sameEdge, !c.bordered) << c.what;
  }
}

TEST_F(HookPaint, SectionsWhoseLookChangesWithTheState) {
  auto* panel = new gui::TPanel(form.get());
  panel->SetParent(form.get());
  panel->HandleNeeded();
  TsCommonData d(panel, true);
  struct Case {
    const char* section;
    uint8_t kind;
    bool allowAnimation, checkKind, expected;
  } cases[] = {
      {"EDIT", 0, true, false, true},     // two states
      {"BUTTON", 0, true, false, true},   // a border element of three frames
      {"PANEL", 0, true, false, false},   // one state, one frame
      {"BUTTON", 0, true, true, true},
      {"BUTTON", 19, true, true, false},  // a kind that never takes the hot state
      {"BUTTON", 19, true, false, true},
      {"BUTTON", 0, false, true, false},  // animations off
      {"NOSUCHSECTION", 0, true, false, false},
  };
  for (const Case& c : cases) {
    d.SetSkinSection(c.section);
    d.FControlKind = c.kind;
    d.Loaded(false);
    manager->Effects.AllowAnimation = c.allowAnimation;
    EXPECT_EQ(HasAnimatedStates(d, c.checkKind), c.expected) << c.section << " kind " << int(c.kind) << " check "
                                                             << c.checkKind;
  }
  manager->Effects.AllowAnimation = true;
}

TEST_F(HookPaint, SeeThroughCornersTakeTheParentsBackground) {
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 40, 24, form->Handle(), nullptr, nullptr,
                           nullptr);
  TPlainHook hook;
  hook.Attach(w, "BUTTON");
  hook.SkinData()->UpdateSkinIndex(true);
  hook.AfterCreation();
  TsCommonData* d = hook.SkinData();
  d->InvalidateCache();
  PaintWindowCache(*d, w, false);
  HDC dc = d->FCache->Canvas().Handle();
  // The button's element has a 2 x 2 see-through top-left corner: the whole painting put
  // what lies behind there; the corners alone put back the same.
  const COLORREF behind = ::GetPixel(dc, 0, 0);
  EXPECT_EQ(behind, gui::ColorToColorRef(gui::TColor(manager->GetGlobalColor())))
      << "a form that answers nothing stands on the skin's colour";
  FillRectOnDC(dc, gui::TRect(0, 0, 40, 24), TColor(0x0000FF));
  PaintCacheCorners(*d, 0, w);
  EXPECT_EQ(::GetPixel(dc, 0, 0), behind);
  EXPECT_EQ(::GetPixel(dc, 1, 1), behind);
  EXPECT_EQ(::GetPixel(dc, 2, 0), RGB(0xFF, 0, 0)) << "the rest of the image stays";
  EXPECT_EQ(::GetPixel(dc, 20, 12), RGB(0xFF, 0, 0));
  hook.Release(false);
  DestroyWindow(w);
}

TEST_F(HookPaint, AParentThatIsNotReadyLeavesTheImageAlone) {
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 60, 30, form->Handle(), nullptr, nullptr,
                           nullptr);
  struct TNotReady : gui::TWindowSubclass {
    void WndProc(TMessage& m) override {
      if (m.Msg == SM_ALPHACMD && m.WParamHi() == AC_GETBG && m.LParam) {
        reinterpret_cast<TacBackgroundQuery*>(m.LParam)->Kind = bkNotReady;
        return;
      }
      CallPrevious(m);
    }
  } parent;
  parent.Bind(form->Handle());
  TPlainHook hook;
  hook.Attach(w, "SCROLLBAR1H");
  hook.SkinData()->UpdateSkinIndex(true);
  hook.AfterCreation();
  TsCommonData* d = hook.SkinData();
  d->InvalidateCache();
  d->ReleasePainting();
  PaintWindowCache(*d, w, false);
  EXPECT_TRUE(d->FCacheInvalid) << "painted later";
  EXPECT_TRUE(d->FUpdating);
  parent.Unbind();
  hook.Release(false);
  DestroyWindow(w);
}

// A button on a parent whose picture is still to come: its see-through corners show the
// colour the parent stands on meanwhile, never black, and it waits for the parent's word
// that the picture is made, when it paints again over that picture.
TEST_F(HookPaint, AButtonOnAParentThatIsNotReadyShowsNoBlackAndPaintsAgainLater) {
  HWND host = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, form->Handle(), nullptr,
                              nullptr, nullptr);
  HWND w = CreateWindowExW(0, L"BUTTON", L"Simpan", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 20, 60, 30, host,
                           nullptr, nullptr, nullptr);
  auto picture = CreateBitmap32(200, 100);
  FillRectOnDC(picture->Canvas().Handle(), gui::TRect(0, 0, 200, 100), TColor(0x00FF00));
  TBitmap32 view = Pixels32(*picture);
  struct TWaiting : gui::TWindowSubclass {
    bool ready = false;
    TBitmap32* picture = nullptr;
    void WndProc(TMessage& m) override {
      if (m.Msg == SM_ALPHACMD && m.WParamHi() == AC_GETBG && m.LParam) {
        auto* q = reinterpret_cast<TacBackgroundQuery*>(m.LParam);
        q->Kind = ready ? bkBitmap : bkNotReady;
        q->Bitmap = ready ? picture : nullptr;
        q->OffsetX = q->OffsetY = 0;
        return;
      }
      CallPrevious(m);
    }
  } parent;
  parent.picture = &view;
  parent.Bind(host);
  TacBtnWnd hook;
  hook.Attach(w);
  hook.AfterCreation();
  TsCommonData* d = hook.SkinData();
  ASSERT_NE(d->Section(), nullptr);
  hook.PrepareButtonCache();
  GdiFlush();
  const COLORREF waiting = ::GetPixel(d->FCache->Canvas().Handle(), 0, 0);
  EXPECT_NE(waiting, RGB(0, 0, 0)) << "the corner took the empty answer's black";
  EXPECT_EQ(waiting, gui::ColorToColorRef(gui::TColor(manager->GetGlobalColor())))
      << "a window of other code stands on the skin's colour";
  EXPECT_TRUE(d->FCacheInvalid) << "made again once the parent's picture is there";
  EXPECT_TRUE(d->FUpdating) << "waiting for the parent's word";

  parent.ready = true;
  SendSkinCommand(w, AC_ENDPARENTUPDATE);
  hook.PrepareButtonCache();
  GdiFlush();
  EXPECT_EQ(::GetPixel(d->FCache->Canvas().Handle(), 0, 0), RGB(0, 0xFF, 0)) << "the parent's picture shows through";
  EXPECT_FALSE(d->FCacheInvalid);
  parent.Unbind();
  hook.Release(false);
  DestroyWindow(w);
  DestroyWindow(host);
}

TEST_F(HookPaint, TheMainFontNameFitsTheFaceNameField) {
  LOGFONTW lf{};
  wcscpy(lf.lfFaceName, L"Tahoma");
  EXPECT_FALSE(ApplyMainFontW(lf)) << "the default mode keeps the font";
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  manager->Fonts.SetMainMode(TacFontMode::fmCustom);
  const std::string fits(31, 'a');
  manager->Fonts.SetMainFont(fits);
  EXPECT_TRUE(ApplyMainFontW(lf));
  EXPECT_EQ(std::wstring(lf.lfFaceName), std::wstring(31, L'a'));
  manager->Fonts.SetMainFont(fits + "b");
  wcscpy(lf.lfFaceName, L"Tahoma");
  EXPECT_FALSE(ApplyMainFontW(lf)) << "32 characters do not fit";
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  EXPECT_EQ(GetMainFontName("Arial"), fits + "b");
  // The ANSI record holds the name in the system's code page, 31 bytes at most there.
  struct TAnsiCase {
    std::string Name;
    bool Applied;
  } ansiCases[] = {{fits, true}, {fits + "b", false}, {"F\xC3\xB6nt " + std::string(26, 'a'), GetACP() == 1252}};
  for (const TAnsiCase& c : ansiCases) {
    SCOPED_TRACE(c.Name);
    manager->Fonts.SetMainFont(c.Name);
    LOGFONTA la{};
    strcpy(la.lfFaceName, "Tahoma");
    EXPECT_EQ(ApplyMainFontA(la), c.Applied);
    if (!c.Applied) {
      EXPECT_STREQ(la.lfFaceName, "Tahoma");
      continue;
    }
    wchar_t back[LF_FACESIZE] = {};
    MultiByteToWideChar(CP_ACP, 0, la.lfFaceName, -1, back, LF_FACESIZE);
    EXPECT_EQ(rtl::U8(back), c.Name) << "the record names the same font";
  }
  manager->Fonts.SetMainMode(TacFontMode::fmDefault);
  EXPECT_EQ(GetMainFontName("Arial"), "Arial");

  for (int kind : {1, 2, 3, 4, 5}) {
    LOGFONTW f{};
    GetNonClientFont(kind, f);
    EXPECT_NE(f.lfHeight, 0) << kind;
    EXPECT_NE(f.lfFaceName[0], L'\0') << kind;
  }
}

TEST_F(HookPaint, TheImageIsWrittenWithTheWindowsFontUnderTheMainName) {
  HWND w = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 20, 60, 30, form->Handle(), nullptr, nullptr,
                           nullptr);
  TPlainHook hook;
  hook.Attach(w, "PANEL");
  hook.AfterCreation();
  TsCommonData* d = hook.SkinData();
  d->FCache = CreateBitmap32(60, 30);
  // Without a font of its own the window's image takes the message font.
  LOGFONTW message{};
  GetNonClientFont(5, message);
  PrepareCacheFont(*d, w);
  EXPECT_EQ(d->FCache->Canvas().Font().Name(), rtl::U8(message.lfFaceName));
  // An ANSI font of its own, under the main font name and for every character set.
  LOGFONTW lf{};
  lf.lfHeight = -13;
  lf.lfCharSet = ANSI_CHARSET;
  wcscpy(lf.lfFaceName, L"Tahoma");
  HFONT own = CreateFontIndirectW(&lf);
  SendMessageW(w, WM_SETFONT, WPARAM(own), 0);
  manager->Fonts.SetMainMode(TacFontMode::fmCustom);
  manager->Fonts.SetMainFont("Verdana");
  PrepareCacheFont(*d, w);
  EXPECT_EQ(d->FCache->Canvas().Font().Name(), "Verdana");
  EXPECT_EQ(d->FCache->Canvas().Font().Height(), -13);
  EXPECT_EQ(d->FCache->Canvas().Font().Charset(), DEFAULT_CHARSET);
  // One of our controls: its own font under the main name.
  auto* panel = new gui::TPanel(form.get());
  panel->Font().SetName("Courier New");
  panel->Font().SetHeight(-20);
  TsCommonData controlData(panel, true);
  controlData.FCache = CreateBitmap32(10, 10);
  PrepareCacheFont(controlData, nullptr);
  EXPECT_EQ(controlData.FCache->Canvas().Font().Name(), "Verdana");
  EXPECT_EQ(controlData.FCache->Canvas().Font().Height(), -20);
  // Published properties by name: absent ones read as 0, colours as RGB.
  panel->SetColor(gui::clBtnFace);
  EXPECT_EQ(GetColorPropRGB(panel, "Color"), gui::ColorToRGB(gui::clBtnFace));
  EXPECT_EQ(GetOrdPropIfExists(panel, "DisabledKind"), 0);
  hook.Release(false);
  DestroyWindow(w);
  DeleteObject(own);
}

TEST_F(HookPaint, OurControlsWithBarSizesGetTheScrollHookWhileSkinned) {
  auto* panel = new gui::TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(10, 10, 100, 80);
  panel->HandleNeeded();
  TsScrollWndData data(panel, true);
  data.SetSkinSection("EDIT");
  data.UpdateSkinIndex(true);
  ASSERT_TRUE(data.IsSkinned());
  std::unique_ptr<TacScrollWnd> hook;
  UpdateScrollWnd(data, hook);
  ASSERT_TRUE(hook);
  EXPECT_EQ(GetScrollWnd(panel->Handle()), hook.get());
  EXPECT_EQ(hook->SkinData(), &data) << "the control's own state is shared";
  TacScrollWnd* first = hook.get();
  UpdateScrollWnd(data, hook);
  EXPECT_EQ(hook.get(), first) << "one hook per control";
  manager.reset();
  EXPECT_FALSE(data.IsSkinned());
  UpdateScrollWnd(data, hook);
  EXPECT_FALSE(hook) << "taken off without a skin";
  EXPECT_EQ(GetScrollWnd(panel->Handle()), nullptr);
  panel->Perform(WM_SIZE, 0, 0);  // the control's own procedure is back
}

TEST_F(HookPaint, OurEditsWithBarSizesGetTheEditHookWhileSkinned) {
  auto* edit = new gui::TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(10, 10, 100, 24);
  edit->SetColor(gui::clYellow);
  edit->HandleNeeded();
  TsScrollWndData data(edit, true);
  data.SetSkinSection("EDIT");
  data.UpdateSkinIndex(true);
  ASSERT_TRUE(data.IsSkinned());
  std::unique_ptr<TacEditWnd> hook;
  UpdateEditWnd(data, hook);
  ASSERT_TRUE(hook);
  EXPECT_EQ(GetScrollWnd(edit->Handle()), hook.get());
  EXPECT_EQ(hook->SkinData(), &data) << "the control's own state is shared";
  EXPECT_EQ(gui::ColorToColorRef(edit->Color()), RGB(255, 255, 255)) << "the section's colour";
  TacEditWnd* first = hook.get();
  UpdateEditWnd(data, hook);
  EXPECT_EQ(hook.get(), first) << "one hook per control";
  manager.reset();
  UpdateEditWnd(data, hook);
  EXPECT_FALSE(hook) << "taken off without a skin";
  EXPECT_EQ(GetScrollWnd(edit->Handle()), nullptr);
  EXPECT_EQ(edit->Color(), gui::clYellow) << "the edit's own colour back";
}

// The flat bars are the common controls library's; a skinned control's scroll hook sets
// flat bars up and, when the skin goes, gives back only those it set up: a control whose
// program gave it flat bars keeps them.
TEST_F(HookPaint, TheScrollHookGivesBackOnlyTheFlatBarsItSetUp) {
  skintest::TStandInFlatBars flat;
  const HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(comctl, nullptr) << "loaded with the first flat bar";
  EXPECT_EQ(reinterpret_cast<FARPROC>(flat.Real().Initialize), GetProcAddress(comctl, "InitializeFlatSB"));
  EXPECT_EQ(reinterpret_cast<FARPROC>(flat.Real().Uninitialize), GetProcAddress(comctl, "UninitializeFlatSB"));
  struct TCase {
    const char* Name;
    bool ByProgram;  // the program gave the control flat bars before the skin came
    std::unique_ptr<TsScrollWndData> Data;
    std::unique_ptr<TacScrollWnd> Hook;
    HWND Wnd = nullptr;
  };
  TCase cases[] = {{"plain", false}, {"flat by program", true}};
  for (TCase& c : cases) {
    auto* panel = new gui::TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 100, 80);
    c.Wnd = panel->Handle();
    if (c.ByProgram) skintest::TStandInFlatBars::SetUpByProgram(c.Wnd);
    c.Data = std::make_unique<TsScrollWndData>(panel, true);
    c.Data->SetSkinSection("EDIT");
    c.Data->UpdateSkinIndex(true);
    UpdateScrollWnd(*c.Data, c.Hook);
    ASSERT_TRUE(c.Hook) << c.Name;
    EXPECT_TRUE(skintest::TStandInFlatBars::Has(c.Wnd)) << c.Name;
  }
  manager.reset();
  for (TCase& c : cases) {
    UpdateScrollWnd(*c.Data, c.Hook);
    EXPECT_FALSE(c.Hook) << c.Name;
    EXPECT_EQ(skintest::TStandInFlatBars::Has(c.Wnd), c.ByProgram) << c.Name;
  }
}

// A horizontal bar and a date picker lay themselves out from the left in any reading order.
// Read and aligned right to left, the hook mirrors their layout while the skin is on and
// takes that back with the skin; read right to left but aligned left, they stay as the
// system lays them out; one the program mirrored itself stays mirrored through the skin's
// coming and going.
TEST_F(HookPaint, OnlyWhatReadsFromTheRightIsMirroredAndTheProgramsOwnMirroringStays) {
  struct TCase {
    const char* Name;
    LONG_PTR Ex;
    bool Skinned, After;  // mirrored while skinned, after the skin went
  };
  const TCase cases[] = {
      {"read and aligned from the right", WS_EX_RTLREADING | WS_EX_RIGHT, true, false},
      {"read from the right, aligned left", WS_EX_RTLREADING, false, false},
      {"mirrored by the program", WS_EX_LAYOUTRTL, true, true},
  };
  for (const TCase& c : cases) {
    for (const bool picker : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (picker ? ", date picker" : ", scroll bar"));
      gui::TWinControl* control = picker ? static_cast<gui::TWinControl*>(new gui::TDateTimePicker(form.get()))
                                         : new gui::TScrollBar(form.get());
      control->SetParent(form.get());
      control->SetBounds(10, 10, 160, picker ? 24 : 17);
      const HWND w = control->Handle();
      SetWindowLongPtrW(w, GWL_EXSTYLE, GetWindowLongPtrW(w, GWL_EXSTYLE) | c.Ex);
      const auto mirrored = [w] { return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; };
      std::unique_ptr<TacMainWnd> hook = MakeHookFor(control, manager->ThirdPartyLists(), manager.get(), TacSkinParams{});
      ASSERT_TRUE(hook);
      EXPECT_EQ(mirrored(), c.Skinned) << "skinned";
      SendMessageW(w, SM_ALPHACMD, MakeSkinCommand(AC_REMOVESKIN), reinterpret_cast<LPARAM>(manager.get()));
      EXPECT_EQ(mirrored(), c.After) << "the skin gone";
      hook->Release(false);
      EXPECT_EQ(mirrored(), c.After) << "the hook gone";
      delete control;
    }
  }
}

}  // namespace
}  // namespace skin
