// The provider's message pipeline under Wine: which handler each message reaches in the
// skinned and the unskinned branch, a shown form painting its own frame, title and client
// from the skin, the window region, skinning switched off and on again by the skin
// commands, unknown commands, the live-preview block and a change of pixels per inch.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../SkinHarness.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/acLivePreview.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/sSkinPreview.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {
namespace {

using gui::TMessage;

// ---------------------------------------------------------------- dispatch

// A provider whose handlers only write down that they ran.
class TRecordingProvider : public TsSkinProvider {
 public:
  // The log is borrowed from the test and must outlive the provider, since any message the
  // provider still hears can add to it.
  TRecordingProvider(gui::TForm* form, std::vector<std::string>* log) : TsSkinProvider(form), log_(log) {}
  // The comma notes the step and then answers false, which lets the command go on to the handler
  // of the current branch. That is why a skinned command leaves "First" and then "Skinned" in the
  // log.
  bool HandleSkinCommandFirst(TMessage&) override { return Note("First"), false; }
  void HandleSkinCommand(TMessage&) override { Note("Skinned"); }
  // False means not answered here, so an unskinned command goes on to the form's own procedure and
  // the log ends with "form".
  bool HandleSkinCommandUnskinned(TMessage&) override { return Note("Unskinned"), false; }
// The name is both the method overridden and the text logged, so an expected entry in the table is
// simply the handler's name. The override keyword makes the compiler reject a name the provider
// has no virtual method for. The bodies do not call the base class, so a handled message goes no
// further unless the dispatcher itself passes it on.
#define KORVAN_RECORD(name) \
  void name(TMessage&) override { Note(#name); }
  // The handlers whose names end in Unskinned serve the other branch. They are recorded under
  // their own names so that a message taken by the wrong branch shows up as a different entry, not
  // as a missing one.
  KORVAN_RECORD(WMCreate) KORVAN_RECORD(WMMove) KORVAN_RECORD(WMSize) KORVAN_RECORD(WMActivate)
  KORVAN_RECORD(WMSetFocus) KORVAN_RECORD(WMSetRedraw) KORVAN_RECORD(WMSetText) KORVAN_RECORD(WMPaint)
  KORVAN_RECORD(WMClose) KORVAN_RECORD(WMQueryEndSession) KORVAN_RECORD(WMEraseBkgnd) KORVAN_RECORD(WMSysColorChange)
  KORVAN_RECORD(WMShowWindow) KORVAN_RECORD(WMSettingChange) KORVAN_RECORD(WMActivateApp) KORVAN_RECORD(WMSetCursor)
  KORVAN_RECORD(WMChildActivate) KORVAN_RECORD(WMGetMinMaxInfo) KORVAN_RECORD(WMMeasureItem)
  KORVAN_RECORD(WMWindowPosChanging) KORVAN_RECORD(WMWindowPosChanged) KORVAN_RECORD(WMCopyData)
  KORVAN_RECORD(WMNotify) KORVAN_RECORD(WMContextMenu) KORVAN_RECORD(WMStyleChanged) KORVAN_RECORD(WMSetIcon)
  KORVAN_RECORD(WMNCCreate) KORVAN_RECORD(WMNCHitTest) KORVAN_RECORD(WMNCPaint) KORVAN_RECORD(WMNCActivate)
  KORVAN_RECORD(WMNCMouseMove) KORVAN_RECORD(WMNCLButtonDown) KORVAN_RECORD(WMNCLButtonUp)
  KORVAN_RECORD(WMNCLButtonDblClk) KORVAN_RECORD(WMNCRButtonDown) KORVAN_RECORD(WMNCRButtonUp)
  KORVAN_RECORD(WMSysCommand) KORVAN_RECORD(WMInitMenuPopup) KORVAN_RECORD(WMEnterIdle) KORVAN_RECORD(WMMouseMove)
  KORVAN_RECORD(WMParentNotify) KORVAN_RECORD(WMEnterMenuLoop) KORVAN_RECORD(WMExitMenuLoop) KORVAN_RECORD(WMSizing)
  KORVAN_RECORD(WMMDIActivate) KORVAN_RECORD(WMExitSizeMove) KORVAN_RECORD(WMMouseLeave) KORVAN_RECORD(WMDpiChanged)
  KORVAN_RECORD(WMWindowMenuRequest) KORVAN_RECORD(WMPrint) KORVAN_RECORD(WMPrintClient)
  KORVAN_RECORD(WMIconicThumbnail) KORVAN_RECORD(WMIconicLivePreview) KORVAN_RECORD(WMPreviewRequest)
  KORVAN_RECORD(CMVisibleChanged) KORVAN_RECORD(CMEnabledChanged) KORVAN_RECORD(CMColorChanged)
  KORVAN_RECORD(CMMouseEnter) KORVAN_RECORD(CMMenuChanged) KORVAN_RECORD(CMShowingChanged)
  KORVAN_RECORD(CMWinIniChange) KORVAN_RECORD(CMControlListChange) KORVAN_RECORD(CMRecreateWnd)
  KORVAN_RECORD(CMSysFontChanged) KORVAN_RECORD(CMChanged) KORVAN_RECORD(CMFloat) KORVAN_RECORD(CMBiDiModeChanged)
  KORVAN_RECORD(CMMouseWheel) KORVAN_RECORD(CMNoOwnFrame) KORVAN_RECORD(WMPrintUnskinned)
  KORVAN_RECORD(CMVisibleChangedUnskinned) KORVAN_RECORD(CMSysFontChangedUnskinned)
  KORVAN_RECORD(AfterWindowPosChangedUnskinned) KORVAN_RECORD(AfterNCDestroyUnskinned)
#undef KORVAN_RECORD

 private:
  void Note(const char* name) { log_->push_back(name); }
  std::vector<std::string>* log_;
};

const std::string kSkins = KORVAN_FORM_SKINS;
const std::string kOut = KORVAN_FORMS_OUT;

// Shared ground of the dispatch and command tests. A test wraps the form's procedure with
// RecordFormProcedure, puts a provider on the form, sets record to the one message it follows and
// clears log before each send. What log then holds is the route of that message.
class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<skintest::TSkinHarness>(kSkins, kOut, "Korvan Forms");
    // The providers here are placed by the tests: the window-creation hook makes none.
    h->Manager->SetSkinningRules(srStdDialogs);
  }
  // The harness goes here, while log and record still exist. Left to the destructor, h would go
  // last because it is declared first, and a recorded form still hearing messages at its end would
  // reach members that are already gone.
  void TearDown() override { h.reset(); }
  // Every message that reaches the form's own procedure is written down as "form" before
  // it goes on (or, with Swallow, instead of going on).
  void RecordFormProcedure(gui::TForm& f, bool swallow) {
    // Call this before the provider is made. The provider then sits in front of the wrapper, and
    // "form" is written only for what the provider passes on. Wrapped afterwards, the form would
    // seem to hear everything.
    gui::TWndMethod own = f.WindowProc;
    f.WindowProc = [this, own, swallow](TMessage& m) {
      // One message number is followed at a time, so the other messages a step sets off do not get
      // into the log.
      if (m.Msg == record) log.push_back("form");
      // Swallowing is for messages made up without their data. A real WM_NCDESTROY or a WM_CREATE
      // with a null lParam, handled by the form itself, would upset a form whose window goes on
      // living.
      if (!swallow) own(m);
    };
  }
  std::unique_ptr<skintest::TSkinHarness> h;
  // Owns the bitmaps that the print helper hands out by reference, so that an earlier print stays
  // valid while later ones are made.
  std::vector<std::unique_ptr<gui::TBitmap>> printed;
  std::vector<std::string> log;
  // The message number the wrapper writes down. It is set per row or per test, before the send.
  UINT record = 0;
};

TEST_F(Pipeline, EachMessageReachesItsHandlerInItsBranch) {
  using V = std::vector<std::string>;
  // The command number travels in the high word of wParam. This one stands for a command that
  // neither branch answers.
  const WPARAM command = MakeSkinCommand(99);
  struct TRow {
    bool Skinned;
    UINT Msg;
    WPARAM WParam;
    V Expected;
  };
  // Expected is the entire route in order, so an extra handler fails a row just as a missing one
  // does. Some handlers serve two messages: WM_LBUTTONUP ends in WMNCLButtonUp, WM_MDIDESTROY in
  // WMMDIActivate, and both forms of the frame query in CMNoOwnFrame.
  const TRow rows[] = {
      {true, WM_CREATE, 0, {"WMCreate"}},
      {true, WM_MOVE, 0, {"WMMove"}},
      {true, WM_SIZE, 0, {"WMSize"}},
      {true, WM_ACTIVATE, 0, {"WMActivate"}},
      {true, WM_SETFOCUS, 0, {"WMSetFocus"}},
      {true, WM_SETREDRAW, 0, {"WMSetRedraw"}},
      {true, WM_SETTEXT, 0, {"WMSetText"}},
      {true, WM_PAINT, 0, {"WMPaint"}},
      {true, WM_CLOSE, 0, {"WMClose"}},
      {true, WM_QUERYENDSESSION, 0, {"WMQueryEndSession"}},
      {true, WM_ERASEBKGND, 0, {"WMEraseBkgnd"}},
      {true, WM_SYSCOLORCHANGE, 0, {"WMSysColorChange"}},
      {true, WM_SHOWWINDOW, 0, {"WMShowWindow"}},
      {true, WM_SETTINGCHANGE, 0, {"WMSettingChange"}},
      {true, WM_ACTIVATEAPP, 0, {"WMActivateApp"}},
      {true, WM_SETCURSOR, 0, {"WMSetCursor"}},
      {true, WM_CHILDACTIVATE, 0, {"WMChildActivate"}},
      {true, WM_GETMINMAXINFO, 0, {"WMGetMinMaxInfo"}},
      {true, WM_MEASUREITEM, 0, {"WMMeasureItem"}},
      {true, WM_WINDOWPOSCHANGING, 0, {"WMWindowPosChanging"}},
      {true, WM_WINDOWPOSCHANGED, 0, {"WMWindowPosChanged"}},
      {true, WM_COPYDATA, 0, {"WMCopyData"}},
      {true, WM_NOTIFY, 0, {"WMNotify"}},
      {true, WM_CONTEXTMENU, 0, {"WMContextMenu"}},
      {true, WM_STYLECHANGED, 0, {"WMStyleChanged"}},
      {true, WM_SETICON, 0, {"WMSetIcon"}},
      {true, WM_NCCREATE, 0, {"WMNCCreate"}},
      {true, WM_NCHITTEST, 0, {"WMNCHitTest"}},
      {true, WM_NCPAINT, 0, {"WMNCPaint"}},
      {true, WM_NCACTIVATE, 0, {"WMNCActivate"}},
      {true, WM_NCMOUSEMOVE, 0, {"WMNCMouseMove"}},
      {true, WM_NCLBUTTONDOWN, 0, {"WMNCLButtonDown"}},
      {true, WM_NCLBUTTONUP, 0, {"WMNCLButtonUp"}},
      {true, WM_LBUTTONUP, 0, {"WMNCLButtonUp"}},
      {true, WM_NCLBUTTONDBLCLK, 0, {"WMNCLButtonDblClk"}},
      {true, WM_NCRBUTTONDOWN, 0, {"WMNCRButtonDown"}},
      {true, WM_NCRBUTTONUP, 0, {"WMNCRButtonUp"}},
      {true, WM_SYSCOMMAND, 0, {"WMSysCommand"}},
      {true, WM_INITMENUPOPUP, 0, {"WMInitMenuPopup"}},
      {true, WM_ENTERIDLE, 0, {"WMEnterIdle"}},
      {true, WM_MOUSEMOVE, 0, {"WMMouseMove"}},
      {true, WM_PARENTNOTIFY, 0, {"WMParentNotify"}},
      {true, WM_ENTERMENULOOP, 0, {"WMEnterMenuLoop"}},
      {true, WM_EXITMENULOOP, 0, {"WMExitMenuLoop"}},
      {true, WM_SIZING, 0, {"WMSizing"}},
      {true, WM_MDIDESTROY, 0, {"WMMDIActivate"}},
      {true, WM_MDIACTIVATE, 0, {"WMMDIActivate"}},
      {true, WM_EXITSIZEMOVE, 0, {"WMExitSizeMove"}},
      {true, WM_MOUSELEAVE, 0, {"WMMouseLeave"}},
      {true, gui::CM_MOUSELEAVE, 0, {"WMMouseLeave"}},
      {true, WM_DPICHANGED, 0, {"WMDpiChanged"}},
      {true, 0x0313, 0, {"WMWindowMenuRequest"}},
      {true, WM_PRINT, 0, {"WMPrint"}},
      {true, WM_PRINTCLIENT, 0, {"WMPrintClient"}},
      {true, WM_DWMSENDICONICTHUMBNAIL, 0, {"WMIconicThumbnail"}},
      {true, WM_DWMSENDICONICLIVEPREVIEWBITMAP, 0, {"WMIconicLivePreview"}},
      {true, SM_ALPHACMD, command, {"First", "Skinned"}},
      {true, kPreviewMessage, 0, {"WMPreviewRequest"}},
      {true, gui::CM_VISIBLECHANGED, 0, {"CMVisibleChanged"}},
      {true, gui::CM_ENABLEDCHANGED, 0, {"CMEnabledChanged"}},
      {true, gui::CM_COLORCHANGED, 0, {"CMColorChanged"}},
      {true, gui::CM_MOUSEENTER, 0, {"CMMouseEnter"}},
      {true, gui::CM_MENUCHANGED, 0, {"CMMenuChanged"}},
      {true, gui::CM_SHOWINGCHANGED, 0, {"CMShowingChanged"}},
      {true, gui::CM_WININICHANGE, 0, {"CMWinIniChange"}},
      {true, gui::CM_CONTROLLISTCHANGE, 0, {"CMControlListChange"}},
      {true, gui::CM_RECREATEWND, 0, {"CMRecreateWnd"}},
      {true, gui::CM_SYSFONTCHANGED, 0, {"CMSysFontChanged"}},
      {true, gui::CM_CHANGED, 0, {"CMChanged"}},
      {true, gui::CM_FLOAT, 0, {"CMFloat"}},
      {true, gui::CM_BIDIMODECHANGED, 0, {"CMBiDiModeChanged"}},
      {true, gui::CM_MOUSEWHEEL, 0, {"CMMouseWheel"}},
      {true, kOwnFrameQueryCM, 0, {"CMNoOwnFrame"}},
      {true, kOwnFrameQuery, 0, {"CMNoOwnFrame"}},
      {true, WM_KEYDOWN, 0, {"form"}},
      {true, WM_NCDESTROY, 0, {"form"}},
      // The unskinned branch takes few messages itself; the rest go on to the form.
      {false, SM_ALPHACMD, command, {"First", "Unskinned", "form"}},
      {false, WM_SETREDRAW, 0, {"WMSetRedraw"}},
      {false, WM_PRINT, 0, {"WMPrintUnskinned"}},
      {false, gui::CM_VISIBLECHANGED, 0, {"CMVisibleChangedUnskinned", "form"}},
      {false, gui::CM_SYSFONTCHANGED, 0, {"CMSysFontChangedUnskinned", "form"}},
      {false, gui::CM_MOUSEWHEEL, 0, {"CMMouseWheel"}},
      {false, WM_WINDOWPOSCHANGED, 0, {"form", "AfterWindowPosChangedUnskinned"}},
      {false, WM_NCDESTROY, 0, {"form", "AfterNCDestroyUnskinned"}},
      {false, WM_NCPAINT, 0, {"form"}},
      {false, WM_SIZE, 0, {"form"}},
      {false, WM_NCACTIVATE, 0, {"form"}},
  };
  gui::TForm& f = h->NewForm("Dispatch", 300, 200);
  // Swallowing is on because the rows carry a null lParam and include creation and destruction
  // messages. The wrapper goes on before the provider so that it lies behind it.
  RecordFormProcedure(f, true);
  auto* p = new TRecordingProvider(&f, &log);
  // The real index is kept because the loop overwrites it. An index of 0 or more puts the provider
  // in its skinned branch, and -1 puts it in the other.
  const int32_t skinIndex = p->SkinData()->FSkinIndex;
  ASSERT_GE(skinIndex, 0);
  for (const TRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << "message 0x" << row.Msg << (row.Skinned ? " skinned" : " unskinned"));
    // Writing the index switches the branch alone. Going through a real skin removal would also
    // change the form's style, region and colour, and would send messages of its own.
    p->SkinData()->FSkinIndex = row.Skinned ? skinIndex : -1;
    ASSERT_EQ(p->IsSkinnedBranch(), row.Skinned);
    log.clear();
    record = row.Msg;
    TMessage m{row.Msg, row.WParam, 0, 0};
    // The message is handed straight to the provider's procedure and not sent to the window, so
    // the system never acts on a made-up destruction or creation message and the thread's hooks do
    // not see it.
    p->FormWndProc(m);
    EXPECT_EQ(log, row.Expected);
  }
  // The true index is put back before the delete, so that the provider is taken down in the state
  // it was set up in.
  p->SkinData()->FSkinIndex = skinIndex;
  delete p;
}

// A provider that writes down the steps a skin command takes through it, and takes them.
class TTracedProvider : public TsSkinProvider {
 public:
  // Unlike the recording provider, this one keeps the real behaviour. Each override writes its
  // step first and then calls the base class, so the log shows the order of entry even when a base
  // handler sends further commands.
  TTracedProvider(gui::TForm* form, std::vector<std::string>* log) : TsSkinProvider(form), log_(log) {}
  bool HandleSkinCommandFirst(TMessage& m) override {
    log_->push_back("first");
    // The base class's own answer is returned. Whether the command goes on to a branch is
    // therefore decided by the real provider, and that decision is what the rows check.
    return TsSkinProvider::HandleSkinCommandFirst(m);
  }
  void HandleSkinCommand(TMessage& m) override {
    log_->push_back("skinned");
    TsSkinProvider::HandleSkinCommand(m);
  }
  bool HandleSkinCommandUnskinned(TMessage& m) override {
    log_->push_back("unskinned");
    return TsSkinProvider::HandleSkinCommandUnskinned(m);
  }

 private:
  std::vector<std::string>* log_;
};

// Sent to the form's window: the provider's first answers, then its branch's, then the form.
TEST_F(Pipeline, ASkinCommandTakesTheProvidersStepsInOrder) {
  using V = std::vector<std::string>;
  gui::TForm& f = h->NewForm("Urutan", 300, 200);
  // Nothing is swallowed here: the commands are real ones and the form behind the provider may
  // handle them.
  RecordFormProcedure(f, false);
  auto* p = new TTracedProvider(&f, &log);
  const int32_t skinIndex = p->SkinData()->FSkinIndex;
  ASSERT_GE(skinIndex, 0);
  struct TRow {
    bool Skinned;
    WORD Command;
    V Expected;
  };
  // The rows hold three outcomes. A form command leaves the first step for the form without
  // touching a branch, a skinned branch ends the route, and an unskinned branch lets the
  // unanswered command through to the form.
  const TRow rows[] = {
      // The form's own commands go on from the first step, skinned or not.
      {true, AC_FORMSTATECHANGED, {"first", "form"}},
      {false, AC_FORMSTATECHANGED, {"first", "form"}},
      // Answered by the skinned branch, which keeps it from the form.
      {true, AC_GETCHILDMOVING, {"first", "skinned"}},
      {true, 99, {"first", "skinned"}},
      // Unskinned, what the provider does not answer reaches the form.
      {false, 99, {"first", "unskinned", "form"}},
  };
  record = SM_ALPHACMD;
  for (const TRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << SkinCommandName(row.Command) << (row.Skinned ? " skinned" : " unskinned"));
    p->SkinData()->FSkinIndex = row.Skinned ? skinIndex : -1;
    ASSERT_EQ(p->IsSkinnedBranch(), row.Skinned);
    log.clear();
    // This goes through the window, so the command takes the same way as one sent by a child
    // control. The null lParam names no manager.
    SendMessageW(f.Handle(), SM_ALPHACMD, MakeSkinCommand(row.Command), 0);
    EXPECT_EQ(log, row.Expected);
  }
  // Restored before the delete, as the last row left the provider unskinned.
  p->SkinData()->FSkinIndex = skinIndex;
  delete p;
}

// ---------------------------------------------------------------- a shown form

// Colours of the form skin, as 0xRRGGBB.
constexpr uint32_t kTitleActive = 0x0080C0, kTitleInactive = 0x004080, kFrame = 0x50A050, kFormActive = 0xEEEEEE,
                   kFormInactive = 0xDDDDDD, kCloseGlyph = 0xC82828;

// GetPixel answers with blue in the high byte, while the constants here are written 0xRRGGBB, so
// the bytes are put in the other order: RGB(128, 96, 64) is 0x406080 as a COLORREF and comes back
// as 0x806040. A point outside the bitmap gives CLR_INVALID and so reads as 0xFFFFFF, which can
// pass for white.
uint32_t Px(gui::TBitmap& bmp, int x, int y) {
  const COLORREF c = GetPixel(bmp.Canvas().Handle(), x, y);
  return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}
uint32_t Px(gui::TBitmap& bmp, gui::TPoint p) { return Px(bmp, p.X, p.Y); }
// The halves are cut to whole pixels, so for an even width the point is the one just right of the
// middle: 10 to 20 gives 15.
gui::TPoint Centre(const gui::TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
// The same byte order as Px, for colours that do not come from a bitmap.
uint32_t Rgb(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// No pixel of the title band in a colour the system paints its own caption with.
bool NoSystemCaption(gui::TBitmap& shot, int top, int bottom) {
  // Both the plain and the gradient colours count, since a system caption may run from one to the
  // other. The check is meaningful only with a skin whose title band uses none of these four
  // colours.
  const uint32_t system[] = {Rgb(GetSysColor(COLOR_ACTIVECAPTION)), Rgb(GetSysColor(COLOR_INACTIVECAPTION)),
                             Rgb(GetSysColor(COLOR_GRADIENTACTIVECAPTION)),
                             Rgb(GetSysColor(COLOR_GRADIENTINACTIVECAPTION))};
  // The whole width is read, frame and caption letters included, and bottom itself is left out.
  // One matching pixel is enough to fail.
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < shot.Width(); ++x)
      for (uint32_t c : system)
        if (Px(shot, x, y) == c) return false;
  return true;
}

class ShownForm : public Pipeline {
 protected:
  // The provider is put on before the form is shown, so it takes part in the show. The member
  // provider always means the latest form: a test that calls this in a loop loses its hold on the
  // provider of the round before.
  gui::TForm& Show(const std::string& caption) {
    gui::TForm& f = h->NewForm(caption, 360, 220);
    provider = new TsSkinProvider(&f);
    f.Show();
    skintest::TSkinHarness::Pump(80);
    return f;
  }
  TsSkinProvider* provider = nullptr;
};

TEST_F(ShownForm, DrawsItsOwnFrameTitleAndClient) {
  gui::TForm& f = h->NewForm("Jemaat Mata Air", 360, 220);
  provider = new TsSkinProvider(&f);
  // The form's own colour would show wherever the client were not painted from the skin.
  provider->SetBoolProp(3, false);
  // Colour values here have red in the low byte, so 0x0000FF is pure red. It is far from each
  // colour of the skin and cannot be mistaken for one.
  f.SetColor(gui::TColor(0x0000FF));
  f.Show();
  skintest::TSkinHarness::Pump(80);
  TsSkinProvider* p = provider;
  gui::TBitmap& shot = h->Shot(f.Handle(), "shown_form");
  EXPECT_EQ(GetWindowLongW(f.Handle(), GWL_STYLE) & WS_SYSMENU, 0) << "the system draws no caption buttons";
  // Whether the form becomes the active one depends on the display the test runs on. The expected
  // colours are therefore chosen from the provider's own state and not assumed.
  const bool active = p->FormActive == 1;
  const int w = shot.Width(), hgt = shot.Height();
  // The middle of the band must lie clear of the caption's letters, which holds as long as the
  // caption is short. That is also why the renamed form is probed beside its caption further down.
  EXPECT_EQ(Px(shot, w / 2, p->TitleVCenter), active ? kTitleActive : kTitleInactive) << "the title band";
  EXPECT_EQ(Px(shot, 1, hgt / 2), kFrame) << "left frame";
  EXPECT_EQ(Px(shot, w - 2, hgt / 2), kFrame) << "right frame";
  EXPECT_EQ(Px(shot, w / 2, hgt - 2), kFrame) << "bottom frame";
  if (active) {
    // The glyph's colour is known for the active title only, so an inactive form skips this check.
    EXPECT_EQ(Px(shot, Centre(p->CloseBtn.Rect)), kCloseGlyph) << "the close glyph";
  }
  EXPECT_EQ(Px(shot, w / 2, hgt / 2), active ? kFormActive : kFormInactive) << "the client from the image";
  EXPECT_TRUE(NoSystemCaption(shot, 0, p->TitleBottom));

  // Taken before the rename, because CaptionRect is laid out anew for the longer text and the old
  // right edge would be lost.
  const int shortRight = p->CaptionRect.Right;
  f.SetCaption("Warga Jemaat Baru di Sektor Tujuh");
  skintest::TSkinHarness::Pump(60);
  gui::TBitmap& renamed = h->Shot(f.Handle(), "shown_form_renamed");
  EXPECT_TRUE(NoSystemCaption(renamed, 0, p->TitleBottom));
  ASSERT_FALSE(p->CaptionRect.IsEmpty());
  EXPECT_GT(p->CaptionRect.Width(), 150) << "the longer caption was laid out again";
  // The screen shows the new title: letters (pixels off the title's colour) where the short
  // caption ended, and the title's own colour past the caption's end.
  const uint32_t title = active ? kTitleActive : kTitleInactive;
  int letters = 0;
  // Only the stretch that the longer caption adds is read, drawn in by a few pixels at both ends
  // to keep the edges out. If the caption had not been laid out longer the loop would find
  // nothing, and the count of 0 would fail below.
  for (int x = shortRight + 4; x < p->CaptionRect.Right - 8; ++x)
    for (int y = p->CaptionRect.Top; y < p->CaptionRect.Bottom; ++y) letters += Px(renamed, x, y) != title;
  EXPECT_GT(letters, 20) << "the longer caption's letters on the screen";
  // Three pixels past the caption the band must be plain again, which shows that the text did not
  // run beyond the rectangle computed for it.
  EXPECT_EQ(Px(renamed, p->CaptionRect.Right + 3, p->TitleVCenter), title) << "the title band after the caption";
}

// A skinned form told to keep its own colour shows that colour in its client, not the skin's.
TEST_F(ShownForm, AFormInItsOwnColourShowsItInItsClient) {
  gui::TForm& f = Show("Warna Sendiri");
  f.SetColor(gui::TColor(RGB(128, 96, 64)));
  // The flag makes the form answer with its own Color instead of the skin's picture. Setting the
  // colour alone is not enough, since a skinned form normally gets the skin's colour.
  provider->SkinData()->SetCustomColor(true);
  provider->SkinData()->Invalidate(true);
  skintest::TSkinHarness::Pump(60);
  gui::TBitmap& shot = h->Shot(f.Handle(), "own_colour_form");
  // 128, 96 and 64 are 0x80, 0x60 and 0x40, so the pixel shows the form's colour with no blend of
  // the skin in it.
  EXPECT_EQ(Px(shot, shot.Width() / 2, shot.Height() / 2), 0x806040u) << "the form's own colour";
}

// A form whose window was made before its provider hears no creation message: the skin's
// set-up (the form's colour, the system's caption buttons off) is done before the window
// shows. Done at its first activation, the colour came to a shown window and invalidated
// each control on it that takes its parent's colour, twice.
struct TShowWatch {
  // The state is static because a hook procedure is a plain function and gets no pointer to the
  // test. Form and Control must be set before the hook goes in, as Proc reads both.
  static inline HWND Form = nullptr;
  static inline bool Seen = false;
  static inline gui::TColor Colour{};
  static inline gui::TControl* Control = nullptr;
  static inline LONG Style = 0;
  static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp) {
    const auto* s = reinterpret_cast<const CWPSTRUCT*>(lp);
    // A non-zero wParam means the window is about to be shown; zero would be a hide. Seen keeps
    // the first show only, so a later one cannot overwrite what was read.
    if (code == HC_ACTION && s->hwnd == Form && s->message == WM_SHOWWINDOW && s->wParam && !Seen) {
      Seen = true;
      // WH_CALLWNDPROC runs before the window procedure gets the message, so colour and style are
      // read as they stand before the form handles its own show.
      Colour = Control->Color();
      Style = GetWindowLongW(Form, GWL_STYLE);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};

TEST_F(ShownForm, AFormWhoseWindowCameFirstTakesTheSkinBeforeItShows) {
  gui::TForm& f = h->NewForm("Kas Sektor Getsemani", 360, 220);
  auto* group = new gui::TGroupBox(&f);
  group->SetParent(&f);
  group->SetBounds(10, 10, 200, 120);
  // The test depends on this order: giving the group box its parent has to have made the form's
  // window already, or the provider would see the window's creation and another path would be
  // tested.
  ASSERT_TRUE(f.HandleAllocated());
  provider = new TsSkinProvider(&f);
  TShowWatch::Form = f.Handle();
  TShowWatch::Control = group;  // takes the form's colour
  // Naming the current thread limits the hook to it, which is also what allows a null module
  // handle.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &TShowWatch::Proc, nullptr, GetCurrentThreadId());
  f.Show();
  skintest::TSkinHarness::Pump(60);
  UnhookWindowsHookEx(hook);
  ASSERT_TRUE(TShowWatch::Seen);
  // The group box was given no colour of its own. If it has the skin's colour at this moment, the
  // form had it too and had passed it down before the window appeared.
  EXPECT_EQ(TShowWatch::Colour, gui::TColor(h->Manager->GetGlobalColor())) << "the skin's colour before the show";
  EXPECT_EQ(TShowWatch::Style & WS_SYSMENU, 0) << "no caption buttons of the system at the show";
  EXPECT_EQ(group->Color(), gui::TColor(h->Manager->GetGlobalColor()));
}

// A window that takes no region: the region goes back to the caller, who deletes it.
TEST(WindowRegion, ARefusedRegionIsDeleted) {
  HRGN region = CreateRectRgn(0, 0, 10, 10);
  // The handle names no window, so the system refuses the region. After a successful call the
  // system would own the region and the caller could not delete it.
  EXPECT_FALSE(SetWindowRegion(HWND(0x7FFF0), region, false));
  // GetObjectType answers 0 for a handle that is no longer an object, so this proves the helper
  // deleted the region and the test has nothing left to free.
  EXPECT_EQ(GetObjectType(region), 0u);
}

TEST_F(ShownForm, TheRegionCutsTheSkinsCornersAndIsPlainWhenMaximized) {
  // The skin is changed before the form exists, so the region is made from the cut skin at the
  // show and not by a later skin change.
  h->Manager->SetSkinName("Korvan Forms Cut");
  ASSERT_TRUE(h->Manager->IsSkinLoaded());
  gui::TForm& f = Show("Sudut");
  gui::TBitmap& shot = h->Shot(f.Handle(), "cut_corner");
  RECT wr;
  GetWindowRect(f.Handle(), &wr);
  const int w = wr.right - wr.left, hgt = wr.bottom - wr.top;
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // GetWindowRgn copies the window's region into one the caller has already made and answers ERROR
  // when the window has none. The copy belongs to the test and is reused for each later question.
  ASSERT_NE(GetWindowRgn(f.Handle(), region), ERROR) << "the form has a region";
  RECT box;
  GetRgnBox(region, &box);
  // The bounding box is as large as the window in spite of the cut corner: the first two rows
  // start at x = 2, but the rows below start at 0.
  EXPECT_EQ(box.right - box.left, w);
  EXPECT_EQ(box.bottom - box.top, hgt);
  struct TCase {
    int X, Y;
    bool Inside;
  };
  // The skin's top-left corner is two fuchsia pixels square; the other corners are whole.
  for (const TCase& c : {TCase{0, 0, false}, TCase{1, 1, false}, TCase{1, 0, false}, TCase{2, 0, true},
                         TCase{0, 2, true}, TCase{w - 1, 0, true}, TCase{0, hgt - 1, true}, TCase{w - 1, hgt - 1, true}})
    EXPECT_EQ(PtInRegion(region, c.X, c.Y) != FALSE, c.Inside) << c.X << "," << c.Y;
  // This skin's frame is the blue button picture: blue before green before red.
  const uint32_t cutFrame = Px(shot, 3, hgt / 2);
  // In 0xRRGGBB the low byte is blue, the next green and the top one red. Comparing the channels,
  // and not one exact value, lets the shading of the picture vary from pixel to pixel.
  EXPECT_GT(cutFrame & 0xFF, (cutFrame >> 8) & 0xFF) << std::hex << cutFrame << ": the skin's blue frame as painted";
  EXPECT_GT((cutFrame >> 8) & 0xFF, cutFrame >> 16) << std::hex << cutFrame;

  ShowWindow(f.Handle(), SW_MAXIMIZE);
  skintest::TSkinHarness::Pump(80);
  ASSERT_TRUE(IsZoomed(f.Handle()));
  ASSERT_NE(GetWindowRgn(f.Handle(), region), ERROR);
  GetWindowRect(f.Handle(), &wr);
  RECT cr;
  GetClientRect(f.Handle(), &cr);
  // The client rectangle starts at 0, so its right edge is its width, and half of what the window
  // has over it is the frame on one side. A window 1032 wide with a client of 1024 gives 4, and
  // the region should then run from 4 to 1028.
  const int frame = ((wr.right - wr.left) - cr.right) / 2;
  GetRgnBox(region, &box);
  EXPECT_EQ(box.left, frame) << "the frame outside the screen is left out";
  EXPECT_EQ(box.top, frame);
  EXPECT_EQ(box.right, wr.right - wr.left - frame);
  EXPECT_EQ(box.bottom, wr.bottom - wr.top - frame);
  // The first point inside the box belongs to the region, whereas in the normal state the corner
  // point was cut away.
  EXPECT_NE(PtInRegion(region, frame, frame), FALSE) << "a plain rectangle: no corner cut";
  ShowWindow(f.Handle(), SW_RESTORE);
  skintest::TSkinHarness::Pump(40);

  // A form in a parent keeps the skin's shape unless it is docked there.
  gui::TForm& site = h->NewForm("Dok", 420, 300);
  site.Show();
  gui::TForm& docked = h->NewForm("Terdok", 200, 120);
  auto* dockedProvider = new TsSkinProvider(&docked);
  // The form gets its parent after its provider, so the provider has to cope with a form that
  // turns from a top-level window into a child.
  docked.SetParent(&site);
  docked.SetBounds(10, 10, 200, 120);
  docked.Show();
  skintest::TSkinHarness::Pump(40);
  for (gui::TDragKind kind : {gui::TDragKind::dkDrag, gui::TDragKind::dkDock}) {
    docked.DragKind = kind;
    // Setting DragKind does not by itself bring the region up to date here, so the update is
    // called directly and the answer is read right after it.
    dockedProvider->UpdateRegion(false, false);
    EXPECT_EQ(GetWindowRgn(docked.Handle(), region) != ERROR, kind == gui::TDragKind::dkDrag)
        << (kind == gui::TDragKind::dkDock ? "docked: no region" : "in a parent: the skin's shape");
  }
  // This is the test's own copy. The region in use by the window belongs to the system and must
  // not be deleted.
  DeleteObject(region);
}

// ---------------------------------------------------------------- skin commands

TEST_F(ShownForm, RemoveAndLoadSwitchTheFormAndGiveBackItsOwnLook) {
  // The second form is shown first and takes no further part. It is there only to notice a redraw
  // that reaches beyond the form whose skin is removed.
  gui::TForm& bystander = h->NewForm("Lain", 200, 120);
  bystander.Show();
  gui::TForm& f = Show("Ganti Kulit");
  // The manager's address goes along as lParam so that the provider can tell whose command it is;
  // a command from another manager is ignored, as the end of this test shows.
  const LPARAM manager = LPARAM(h->Manager.get());
  HWND wnd = f.Handle();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // These checks fix the starting point. Without a region, a missing system menu and the skin's
  // colour to begin with, their change after the removal would prove nothing.
  ASSERT_NE(GetWindowRgn(wnd, region), ERROR);
  ASSERT_EQ(GetWindowLongW(wnd, GWL_STYLE) & WS_SYSMENU, 0);
  ASSERT_EQ(uint32_t(f.Color()), h->Manager->GetGlobalColor()) << "the form took the skin's colour";
  skintest::TSkinHarness::Pump(40);

  // Paints reaching the other form, which skinning off must not repaint.
  int bystanderPaints = 0;
  gui::TWndMethod own = bystander.WindowProc;
  // The wrapper counts and then passes the message on, so the other form still paints as usual
  // while it is watched.
  bystander.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_PAINT || m.Msg == WM_NCPAINT || m.Msg == WM_ERASEBKGND) ++bystanderPaints;
    own(m);
  };
  // Sent to this one window and not broadcast by the manager, so the manager keeps its skin loaded
  // and the same form can take it again below.
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_REMOVESKIN), manager);
  EXPECT_FALSE(provider->IsSkinnedBranch());
  EXPECT_NE(GetWindowLongW(wnd, GWL_STYLE) & WS_SYSMENU, 0) << "the system menu is back";
  EXPECT_EQ(GetWindowRgn(wnd, region), ERROR) << "no region";
  // The system hands out one shared brush for each of its colours, so comparing the handles is
  // enough. The skin's brush must not stay behind in the window class.
  EXPECT_EQ(HBRUSH(GetClassLongPtrW(wnd, GCLP_HBRBACKGROUND)), GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(f.Color(), gui::clBtnFace);
  EXPECT_TRUE(provider->SkinData()->CacheEmpty()) << "the image is freed";
  EXPECT_EQ(bystanderPaints, 0) << "only the form itself is redrawn, not the whole screen";
  // The wrapper refers to a local counter, and the form lives on after the test body, so the old
  // procedure has to be put back.
  bystander.WindowProc = own;
  gui::TBitmap& plain = h->Shot(wnd, "skin_removed");
  // This pixel was the skin's title colour before. Other than that it may be anything, since the
  // system's caption colour is not fixed.
  EXPECT_NE(Px(plain, plain.Width() / 2, provider->TitleVCenter), kTitleActive) << "the system's own title";
  EXPECT_NE(Px(plain, 1, plain.Height() / 2), kFrame);

  // Another manager's removal leaves the form as it is.
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_SETNEWSKIN), manager);
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_REFRESH), manager);
  skintest::TSkinHarness::Pump(60);
  EXPECT_TRUE(provider->IsSkinnedBranch());
  // A second manager exists only to lend its address. The provider compares it with its own
  // manager's, so the removal must change neither branch, style nor region.
  TsSkinManager other(nullptr);
  SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(AC_REMOVESKIN), LPARAM(&other));
  EXPECT_TRUE(provider->IsSkinnedBranch());
  EXPECT_EQ(GetWindowLongW(wnd, GWL_STYLE) & WS_SYSMENU, 0);
  EXPECT_NE(GetWindowRgn(wnd, region), ERROR) << "the region is set again";
  gui::TBitmap& again = h->Shot(wnd, "skin_applied_again");
  const uint32_t title = Px(again, again.Width() / 2, provider->TitleVCenter);
  EXPECT_TRUE(title == kTitleActive || title == kTitleInactive);
  EXPECT_EQ(Px(again, 1, again.Height() / 2), kFrame);
  DeleteObject(region);
}

// ---------------------------------------------------------------- the manager's broadcasts

// What each UpdateLayeredWindow call is handed: its size and the picture's pixel at a point.
struct TLayeredFrame {
  // The size and alpha of one call, with one pixel of the picture as 0xRRGGBB. That is enough to
  // tell which picture was shown and how far the fade had come.
  SIZE Size;
  BYTE Alpha;
  uint32_t Sample;
};
// These are globals because the replaced entry is a plain function pointer and cannot carry the
// test's data.
std::vector<TLayeredFrame> g_frames;
POINT g_samplePoint{};
TUpdateLayeredWindow g_realUpdate = nullptr;

BOOL WINAPI RecordFrame(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                        BLENDFUNCTION* blend, DWORD flags) {
  // The pixel is read before the real call, while the source DC still holds this frame. Calls that
  // only move or end the window may have no source, size or blend; they are recorded as 0xFFFFFF,
  // an empty size and alpha 0.
  const COLORREF c = src ? GetPixel(src, g_samplePoint.x, g_samplePoint.y) : CLR_INVALID;
  g_frames.push_back({size ? *size : SIZE{}, blend ? blend->SourceConstantAlpha : BYTE(0), Rgb(c)});
  // The real function still runs with the same arguments, so the animation goes its normal course
  // and its result is returned unchanged.
  return g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
}
// Every UpdateLayeredWindow call while Action runs, sampled at a point, into g_frames.
void RecordFrames(POINT at, const std::function<void()>& action) {
  // The frames of the last run are dropped, the real function is put aside before it is replaced,
  // and it is put back at the end. Runs must not be nested: the inner one would save the recorder
  // as the real function, and the recorder would call itself.
  g_samplePoint = at;
  g_frames.clear();
  g_realUpdate = UpdateLayeredWindowProc;
  UpdateLayeredWindowProc = &RecordFrame;
  action();
  UpdateLayeredWindowProc = g_realUpdate;
}

TEST_F(ShownForm, TheManagersSkinChangesReachTheFormOnceEachAndAnimateItsNewLook) {
  gui::TForm& f = Show("Siaran");
  HWND wnd = f.Handle();
  TsSkinManager* manager = h->Manager.get();
  // The cast matters because the provider has several roles: the lookup returns its
  // TacAnimatedForm part, whose address need not be that of the whole object.
  ASSERT_EQ(GetAnimatedForm(wnd), static_cast<TacAnimatedForm*>(provider)) << "the animations find the provider";
  ASSERT_EQ(GetFormProvider(&f), provider);
  std::map<WORD, int> heard;
  gui::TWndMethod hooked = f.WindowProc;
  // This wrapper is put on after the provider, so it lies in front and counts each command before
  // the provider can keep it. Only commands that carry this manager are counted, by the command in
  // the high word of wParam.
  f.WindowProc = [&](TMessage& m) {
    if (m.Msg == SM_ALPHACMD && m.LParam == LPARAM(manager)) ++heard[m.WParamHi()];
    hooked(m);
  };
  manager->AnimEffects.SkinChanging = {true, 60, TacAnimType::atFading};
  RECT wr;
  GetWindowRect(wnd, &wr);
  // The sample point is in window coordinates, at the middle of the title. The title belongs to
  // the frame, so a picture of the client alone would not have its colour there.
  RecordFrames({(wr.right - wr.left) / 2, provider->TitleVCenter}, [&] { manager->SetSkinName("Korvan Forms Cut"); });
  skintest::TSkinHarness::Pump(60);
  ASSERT_TRUE(manager->IsSkinLoaded());
  // One announcement and one refresh for each skin change: a second of either would repaint the
  // form, with all its controls, once more.
  EXPECT_EQ(heard[AC_SETNEWSKIN], 1);
  EXPECT_EQ(heard[AC_REFRESH], 1);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(wnd, region), ERROR);
  EXPECT_FALSE(PtInRegion(region, 0, 0)) << "the form took the new skin's cut corner";
  // The new look faded in over the form: the provider's whole image, title included.
  ASSERT_FALSE(g_frames.empty());
  EXPECT_EQ(g_frames.front().Size.cx, wr.right - wr.left);
  EXPECT_EQ(g_frames.front().Size.cy, wr.bottom - wr.top);
  // The fade starts fully transparent and ends opaque, so the form is not left half visible when
  // the layered picture goes.
  EXPECT_EQ(g_frames.front().Alpha, 0);
  EXPECT_EQ(g_frames.back().Alpha, 255);
  const uint32_t title = g_frames.front().Sample;
  EXPECT_TRUE(title == kTitleActive || title == kTitleInactive) << std::hex << title;
  // A skin change holds the form's painting back while the new skin is made ready. All of these
  // must be back at rest, or the form would stay on the screen without painting.
  EXPECT_FALSE(provider->Frozen);
  EXPECT_FALSE(provider->ChangingSkin);
  EXPECT_EQ(provider->RedrawLock, 0) << "the freeze ended";
  EXPECT_TRUE(IsWindowVisible(wnd));

  manager->RemoveSkin();
  EXPECT_EQ(heard[AC_REMOVESKIN], 1);
  EXPECT_FALSE(provider->IsSkinnedBranch());
  EXPECT_NE(GetWindowLongW(wnd, GWL_STYLE) & WS_SYSMENU, 0) << "the form has its system caption back";
  EXPECT_EQ(GetWindowRgn(wnd, region), ERROR);
  DeleteObject(region);
  // The counting wrapper refers to locals of this test, so it is taken off before they go.
  f.WindowProc = hooked;
}

// A skin change gives a shown form the new skin's corners over the old ones: the region is
// set when the corners change and not at all when they stay, since each set moves the
// window (the system computes its frame anew and the form takes a WM_WINDOWPOSCHANGED),
// besides the one move that counts the new skin's frame.
TEST_F(ShownForm, ASkinChangeSetsTheRegionOnlyWhenTheCornersChange) {
  gui::TForm& f = Show("Sudut Baru");
  HWND wnd = f.Handle();
  TsSkinManager* manager = h->Manager.get();
  int moves = 0;
  gui::TWndMethod hooked = f.WindowProc;
  // Counted in front of the provider, so a move is seen even if the provider does not pass it on.
  f.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_WINDOWPOSCHANGED) ++moves;
    hooked(m);
  };
  struct TRow {
    const char* Skin;
    int Moves;
    bool Cut;
  };
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // The form starts with plain corners. Setting the same skin again gives the one move for the
  // frame; going to the cut skin adds one for the new region, 2 in all; the cut skin again gives
  // 1; and going back to plain corners gives 2.
  for (const TRow& row : {TRow{"Korvan Forms", 1, false}, TRow{"Korvan Forms Cut", 2, true},
                          TRow{"Korvan Forms Cut", 1, true}, TRow{"Korvan Forms", 2, false}}) {
    SCOPED_TRACE(row.Skin);
    // Each row counts from zero. The pump after the skin change lets late messages arrive, so they
    // are counted in the row that caused them.
    moves = 0;
    manager->SetSkinName(row.Skin);
    skintest::TSkinHarness::Pump(40);
    ASSERT_TRUE(manager->IsSkinLoaded());
    EXPECT_EQ(moves, row.Moves);
    ASSERT_NE(GetWindowRgn(wnd, region), ERROR) << "the form keeps a region";
    // The number of moves alone could be right with the old region still in place, so the corner
    // itself is looked at as well.
    EXPECT_EQ(PtInRegion(region, 0, 0) == FALSE, row.Cut) << "the skin's top-left corner";
  }
  DeleteObject(region);
  f.WindowProc = hooked;
}

// A skin change refreshes and then repaints every control of a shown form; each control
// asks whose the focus is (an edit and a check box take another look with it), and each
// such question is a round trip to the window server. The refresh asks once for all of
// them, and so does the repaint, and so does any whole repaint; the focus moved after it
// is asked anew.
TEST_F(ShownForm, ARepaintOfAllTheControlsAsksForTheFocusOnce) {
  gui::TForm& f = h->NewForm("Pendaftaran", 420, 300);
  std::vector<gui::TEdit*> edits;
  // Twelve controls in all, six edits and six check boxes. If each asked for itself, a single pass
  // would already cost about a dozen questions, far above the limits checked below.
  for (int i = 0; i < 6; ++i) {
    auto* e = new gui::TEdit(&f);
    e->SetParent(&f);
    e->SetBounds(10, 10 + 30 * i, 150, 24);
    edits.push_back(e);
    auto* c = new gui::TCheckBox(&f);
    c->SetParent(&f);
    c->SetBounds(200, 10 + 30 * i, 120, 20);
    c->SetCaption("Sidi");
  }
  // The controls are the adapter's to hook.
  h->Manager->SetSkinningRules(srStdDialogs | srThirdParty);
  provider = new TsSkinProvider(&f);
  f.Show();
  edits[2]->SetFocus();
  skintest::TSkinHarness::Pump(80);
  TsSkinManager* manager = h->Manager.get();
  // Without the fade, the count covers the refresh and the repaint alone.
  manager->AnimEffects.SkinChanging.Active = false;
  for (const char* skin : {"Korvan Forms Cut", "Korvan Forms"}) {
    // FocusQuestions is a running total, so the difference between two readings is what the skin
    // change cost. The limit of 2 stands for one question by the refresh and one by the repaint.
    const unsigned asked = FocusQuestions();
    manager->SetSkinName(skin);
    EXPECT_LE(FocusQuestions() - asked, 2u) << skin;
    // The saving must not cost the focus itself: the edit that had it before the change has it
    // afterwards.
    EXPECT_EQ(GetFocus(), edits[2]->Handle()) << skin;
  }
  // The round's answer is the focus as it was when the round began; outside a round the
  // focus that moved is asked anew.
  {
    // The round lasts as long as this object, so the braces decide where it ends. The first
    // question inside fixes the answer for the rest of it.
    TInputRound round;
    EXPECT_EQ(FocusedWindow(), edits[2]->Handle());
    edits[4]->SetFocus();
    // The focus has really moved to edits[4] by now. The old answer is meant: all the controls
    // painted in one round agree on who has the focus.
    EXPECT_EQ(FocusedWindow(), edits[2]->Handle());
  }
  // With the round closed, the kept answer is no longer used and the new focus is found.
  EXPECT_EQ(FocusedWindow(), edits[4]->Handle());
  // Outside a round the answer is kept while the controls only paint.
  const unsigned asked = FocusQuestions();
  // RDW_UPDATENOW makes the painting happen inside this call, so the count read on the next line
  // includes all of it.
  RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_LE(FocusQuestions() - asked, 1u) << "a whole repaint";
  EXPECT_EQ(FocusedWindow(), edits[4]->Handle());
  // The focus moved by the program, or to a window that is not ours, is seen at once.
  edits[1]->SetFocus();
  EXPECT_EQ(FocusedWindow(), edits[1]->Handle());
  // A bare system window, not made through the gui library, so the library hears nothing of the
  // focus going there by its own means.
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 300, 250, 40, 20, f.Handle(), nullptr,
                               nullptr, nullptr);
  ::SetFocus(other);
  EXPECT_EQ(FocusedWindow(), other);
  // The focus is taken away from the bare window before that window is destroyed, so its end does
  // not leave the focus nowhere.
  edits[3]->SetFocus();
  EXPECT_EQ(FocusedWindow(), edits[3]->Handle());
  DestroyWindow(other);
}

// Whether the form's picture changed (marked out of date or made again) while the form
// heard each WM_SIZE.
struct TSizeWatch {
  // Two hooks work as a pair: Call notes the picture's stamp before the form handles WM_SIZE, and
  // Back compares it after the handling. The data is static because hook procedures get no
  // context, and State must be set before either hook is in place.
  static inline HWND Form = nullptr;
  static inline const TsCommonData* State = nullptr;
  static inline uint32_t Before = 0;
  static inline std::vector<bool> Changed;
  static LRESULT CALLBACK Call(int code, WPARAM wp, LPARAM lp) {
    const auto* s = reinterpret_cast<const CWPSTRUCT*>(lp);
    // Only the stamp is taken here. A picture marked out of date and one made anew both change it,
    // so either counts as a change.
    if (code == HC_ACTION && s->hwnd == Form && s->message == WM_SIZE) Before = State->PictureStamp();
    return CallNextHookEx(nullptr, code, wp, lp);
  }
  static LRESULT CALLBACK Back(int code, WPARAM wp, LPARAM lp) {
    const auto* s = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    // One entry for each WM_SIZE, so the test can tell which of several size messages touched the
    // picture.
    if (code == HC_ACTION && s->hwnd == Form && s->message == WM_SIZE) Changed.push_back(State->PictureStamp() != Before);
    return CallNextHookEx(nullptr, code, wp, lp);
  }
};

// The system tells a form shown for the first time of its size once more, just after its
// activation made the form's picture: the picture stands (made again, the whole form and
// what asks it for its picture would be painted twice in the show). A new size makes it
// again.
TEST_F(ShownForm, ThePictureMadeInTheShowStandsUntilANewSize) {
  gui::TForm& f = h->NewForm("Ukuran Jemaat", 360, 220);
  provider = new TsSkinProvider(&f);
  TSizeWatch::Form = f.Handle();
  TSizeWatch::State = provider->SkinData();
  TSizeWatch::Changed.clear();
  HHOOK call = SetWindowsHookExW(WH_CALLWNDPROC, &TSizeWatch::Call, nullptr, GetCurrentThreadId());
  HHOOK back = SetWindowsHookExW(WH_CALLWNDPROCRET, &TSizeWatch::Back, nullptr, GetCurrentThreadId());
  f.Show();
  skintest::TSkinHarness::Pump(80);
  // The results of the show are copied and the list is emptied, so that the resize below is judged
  // by its own messages alone.
  const std::vector<bool> inShow = TSizeWatch::Changed;
  TSizeWatch::Changed.clear();
  f.SetBounds(f.Left(), f.Top(), f.Width() + 40, f.Height());
  skintest::TSkinHarness::Pump(40);
  UnhookWindowsHookEx(back);
  UnhookWindowsHookEx(call);
  // Without this, a show that sent no WM_SIZE would pass the next check with nothing examined.
  ASSERT_FALSE(inShow.empty()) << "the show tells the form its size";
  EXPECT_EQ(std::count(inShow.begin(), inShow.end(), true), 0) << "the picture changed in the show";
  ASSERT_FALSE(TSizeWatch::Changed.empty());
  // The last message is the one with the final size; earlier ones in the same change are left
  // open.
  EXPECT_TRUE(TSizeWatch::Changed.back()) << "a new size";
  EXPECT_FALSE(provider->SkinData()->FCacheInvalid) << "the picture was made again for the new size";
}

// With the manager's show animation the form fades in over its picture, then stands shown,
// no longer layered, painted from the skin, its children painting again.
TEST_F(ShownForm, TheShowAnimationFadesThePictureInAndLeavesTheFormShownAndPainted) {
  // Set before the show, since the provider reads it when the form announces that it is about to
  // appear.
  h->Manager->AnimEffects.FormShow = {true, 120, TacAnimType::atFading};
  gui::TForm& f = h->NewForm("Ibadah Minggu", 360, 220);
  provider = new TsSkinProvider(&f);
  auto* panel = new gui::TPanel(&f);
  panel->SetParent(&f);
  panel->SetBounds(20, 30, 80, 50);
  // The ordinary Show: the form announces its showing through its window procedure and
  // the provider runs the animation around the form's own showing.
  RecordFrames({180, 110}, [&] { f.Show(); });
  HWND wnd = f.Handle();
  skintest::TSkinHarness::Pump(80);
  // At least a first frame, one in between and a last one. Fewer would mean the picture jumped in
  // without a fade.
  ASSERT_GE(g_frames.size(), 3u) << "the picture, its frames and the end";
  EXPECT_EQ(g_frames.front().Alpha, 0);
  // Alpha may stand still between two frames but must never fall, which would be seen as a
  // flicker.
  for (size_t i = 1; i < g_frames.size(); ++i) EXPECT_GE(g_frames[i].Alpha, g_frames[i - 1].Alpha) << i;
  EXPECT_EQ(g_frames.back().Alpha, 255);
  RECT wr;
  GetWindowRect(wnd, &wr);
  EXPECT_EQ(g_frames.back().Size.cx, wr.right - wr.left);
  EXPECT_EQ(g_frames.back().Size.cy, wr.bottom - wr.top);
  const uint32_t client = g_frames.back().Sample;
  EXPECT_TRUE(client == kFormActive || client == kFormInactive) << std::hex << client;

  EXPECT_TRUE(IsWindowVisible(wnd));
  // Once the fade is over, the layered style has to go, so that the form is painted by its
  // ordinary WM_PAINT again and not shown from the last picture handed over.
  EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_FALSE(provider->PaintSuppressed);
  EXPECT_FALSE(provider->InAnimation);
  EXPECT_TRUE(IsWindowVisible(panel->Handle())) << "the panel paints again";
  gui::TBitmap& shot = h->Shot(wnd, "shown_animated");
  EXPECT_EQ(Px(shot, 1, shot.Height() / 2), kFrame);
  const uint32_t title = Px(shot, shot.Width() / 2, provider->TitleVCenter);
  EXPECT_TRUE(title == kTitleActive || title == kTitleInactive) << std::hex << title;
}

TEST_F(ShownForm, TheWholeImageHoldsTheClientWithItsChildrenAndTheGripPaintsOverItsBackground) {
  gui::TForm& f = h->NewForm("Gambar", 360, 220);
  provider = new TsSkinProvider(&f);
  // Chosen before the show, so the grip is already part of the first image that is built.
  provider->GripMode = TsGripMode::gmRightBottom;
  auto* panel = new gui::TPanel(&f);
  panel->SetParent(&f);
  panel->SetBounds(20, 30, 80, 50);
  panel->SetColor(gui::TColor(0x0000FF));
  f.Show();
  skintest::TSkinHarness::Pump(80);
  // This reference holds only until the last CreateFormImage call below, which lets the cache go.
  gui::TBitmap& cache = *provider->SkinData()->FCache;
  std::unique_ptr<gui::TBitmap> image = CreateFormImage(provider, false);
  ASSERT_TRUE(image);
  h->Save(*image, "whole_form_image");
  ASSERT_EQ(image->Width(), cache.Width());
  ASSERT_EQ(image->Height(), cache.Height());
  const int cx = provider->ClientOffsetX(), cy = provider->ClientOffsetY();
  // The panel covers 20 to 100 across and 30 to 80 down in the client, so 60, 55 is its middle.
  // The client offsets turn that into a place in the whole window's image. The panel's 0x0000FF is
  // red, hence 0xFF0000 here.
  EXPECT_EQ(Px(*image, cx + 60, cy + 55), 0xFF0000u) << "the child at its place in the client area";
  const bool active = provider->FormActive == 1;
  EXPECT_EQ(Px(*image, image->Width() / 2, provider->TitleVCenter), active ? kTitleActive : kTitleInactive)
      << "the skin's title band";
  EXPECT_EQ(Px(*image, 1, image->Height() / 2), kFrame) << "the skin's frame";
  EXPECT_EQ(Px(*image, cx + 200, cy + 100), active ? kFormActive : kFormInactive) << "the skin's client background";
  TBitmap32 px = Pixels32(*image);
  // GDI may still hold drawing calls back, so they are flushed before the pixels are read straight
  // from memory.
  GdiFlush();
  for (gui::TPoint p : {gui::TPoint{0, 0}, gui::TPoint{cx + 60, cy + 55}, gui::TPoint{px.Width() - 1, px.Height() - 1}})
    EXPECT_EQ(px.At(p.X, p.Y) >> 24, 255u) << "opaque at " << p.X << "," << p.Y;

  // The grip: drawn into the image when it was built, and over what lies behind it into a DC.
  const TacPoint at = GripPositionFor(cache.Width(), cache.Height(), 16, 16, provider->GetBorderWidth(true),
                                      provider->GetShadowSize());
  // The paper as the colour value it is filled with and as read back (red first).
  constexpr uint32_t kGrip = 0x141414, kPaperColor = 0x563412, kPaper = 0x123456;
  // The grip is 16 by 16, so 8 in from its corner is its centre.
  EXPECT_EQ(Px(cache, at.X + 8, at.Y + 8), kGrip);
  gui::TBitmap target(cache.Width(), cache.Height());
  // The target is filled with a known colour so that a stray pixel shows. Filled as 0x563412, it
  // reads back as 0x123456, because the colour value has red in its low byte.
  FillRectOnDC(target.Canvas().Handle(), gui::Rect(0, 0, cache.Width(), cache.Height()), gui::TColor(kPaperColor));
  provider->PaintGrip(target.Canvas().Handle());
  h->Save(target, "grip_to_dc");
  EXPECT_EQ(Px(target, at.X + 8, at.Y + 8), kGrip);
  // One pixel to the left of the grip and one above it the fill must be untouched: PaintGrip draws
  // into the given DC within the grip's own square.
  EXPECT_EQ(Px(target, at.X - 1, at.Y + 8), kPaper) << "nothing beside the grip";
  EXPECT_EQ(Px(target, at.X + 8, at.Y - 1), kPaper);

  // With true the image is made and the form's cache is released with it. The cache reference from
  // above must not be used after this.
  std::unique_ptr<gui::TBitmap> last = CreateFormImage(provider, true);
  ASSERT_TRUE(last);
  EXPECT_TRUE(provider->SkinData()->CacheEmpty()) << "the cache let go as asked";
  // The image is built from the cache, so without one the answer is null and callers have to check
  // for it.
  EXPECT_FALSE(CreateFormImage(provider, false)) << "no image without a cache";
}

TEST_F(Pipeline, AnAddedTitleInTheMainFontFollowsItAndOthersKeepTheirs) {
  gui::TForm& a = h->NewForm("Satu", 300, 200);
  gui::TForm& b = h->NewForm("Dua", 300, 200);
  auto* follows = new TsSkinProvider(&a);
  auto* keeps = new TsSkinProvider(&b);
  TsSkinManager* manager = h->Manager.get();
  const std::string before = manager->GetDefaultFontName();
  // Having the same font name as the manager's main font is what makes a title follow it. The
  // other provider is given a different name and must be left alone.
  follows->AddedTitle.Font.SetName(before);
  keeps->AddedTitle.Font.SetName("Courier New");
  EXPECT_EQ(follows->AddedTitle.Font.Color(), gui::clNone) << "the title's own colour unless one is given";
  manager->SetMainFont("Verdana", false);
  EXPECT_EQ(follows->AddedTitle.Font.Name(), "Verdana");
  EXPECT_EQ(keeps->AddedTitle.Font.Name(), "Courier New");
  // Changing back shows that the title still follows after the first change: its name was updated
  // together with the manager's, so the two match again.
  manager->SetMainFont(before, false);
  EXPECT_EQ(follows->AddedTitle.Font.Name(), before);
  delete follows;
  delete keeps;
}

TEST_F(ShownForm, TheAddedTitleIsWrittenInItsOwnFontRightOfTheCaption) {
  gui::TForm& f = h->NewForm("Jemaat", 420, 200);
  provider = new TsSkinProvider(&f);
  provider->AddedTitle.Text = "Sektor Tujuh";
  provider->AddedTitle.Font.SetColor(gui::TColor(0x0000FF));
  // A negative height asks for the height of the letters themselves, without the space above them.
  // Large bold letters give enough pixels of the pure colour to count.
  provider->AddedTitle.Font.SetHeight(-16);
  provider->AddedTitle.Font.SetStyle(gui::fsBold);
  f.Show();
  skintest::TSkinHarness::Pump(80);
  // Drawn active, so the font's own colour shows unmixed.
  provider->FormActive = 1;
  // Setting FormActive does not redraw anything, so the cache is marked out of date and then built
  // again, in that order. PrepareCache would otherwise have no reason to paint the title anew.
  provider->SkinData()->InvalidateCache();
  ASSERT_TRUE(provider->PrepareCache());
  // Taken after the rebuild, since a rebuild may replace the bitmap.
  gui::TBitmap& cache = *provider->SkinData()->FCache;
  h->Save(cache, "added_title");
  ASSERT_FALSE(provider->CaptionRect.IsEmpty());
  int red = 0, redBeforeCaptionEnd = 0;
  for (int y = 0; y < provider->TitleBottom; ++y)
    for (int x = 0; x < cache.Width(); ++x)
      if (Px(cache, x, y) == 0xFF0000u) {
        ++red;
        // Only pixels of exactly pure red are counted. Letters with softened edges lose their rim,
        // and the limit of 40 leaves room for that.
        if (x < provider->CaptionRect.Right) ++redBeforeCaptionEnd;
      }
  EXPECT_GT(red, 40) << "the added text in its font's colour";
  EXPECT_EQ(redBeforeCaptionEnd, 0) << "right of the caption";
}

// The caption is written in the system's default character set, whatever set the added
// title's font names (a symbol set would turn the caption's letters into signs).
TEST_F(ShownForm, TheCaptionKeepsTheDefaultCharacterSetBesideAnAddedTitle) {
  gui::TForm& f = h->NewForm("Jemaat", 420, 200);
  provider = new TsSkinProvider(&f);
  provider->AddedTitle.Text = "Sektor Tujuh";
  f.Show();
  skintest::TSkinHarness::Pump(80);
  // Draws the title once with the given character set on the added text and returns the caption's
  // rectangle and all its pixels. The title is forced active each time, so that the two runs can
  // differ only by the character set.
  auto caption = [&](uint8_t addedCharset) {
    provider->AddedTitle.Font.SetCharset(addedCharset);
    provider->FormActive = 1;
    provider->SkinData()->InvalidateCache();
    EXPECT_TRUE(provider->PrepareCache());
    gui::TBitmap& cache = *provider->SkinData()->FCache;
    // A copy, because the next run lays the caption out again and would change the provider's
    // rectangle under the first result.
    const gui::TRect r = provider->CaptionRect;
    std::vector<uint32_t> px;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) px.push_back(Px(cache, x, y));
    return std::make_pair(r, px);
  };
  const auto plain = caption(DEFAULT_CHARSET);
  const auto besideSymbols = caption(SYMBOL_CHARSET);
  // Two empty captions would compare equal, so there has to be something to compare.
  ASSERT_FALSE(plain.first.IsEmpty());
  EXPECT_EQ(besideSymbols.first, plain.first);
  EXPECT_TRUE(besideSymbols.second == plain.second) << "the caption's letters as they were";
}

TEST_F(ShownForm, TheTitlesOptionsShowWhenSetButNotWhileTheFormIsRead) {
  gui::TForm& f = Show("Jemaat");
  // The image as it is now (a rebuild may make it anew).
  auto cache = [&]() -> gui::TBitmap& { return *provider->SkinData()->FCache; };
  ASSERT_FALSE(provider->IconRect.IsEmpty());
  // Blue up to the rounding of a blend.
  auto blueIcon = [&] {
    const uint32_t c = Px(cache(), (provider->IconRect.Left + provider->IconRect.Right) / 2, provider->TitleVCenter);
    // Blue has to be almost full. Shifting the rest down leaves red and green together, and a
    // value below 8 means no red at all and next to no green.
    return (c & 0xFF) >= 0xF8 && (c >> 8) < 8;
  };
  // A 24-bit picture: blue on a fuchsia ground, which the title shows through.
  gui::TBitmap blue(20, 20, gui::pf24bit);
  // The whole square is filled with fuchsia and then covered with blue except for a rim of 2
  // pixels. The middle therefore tests the glyph, and the corner tests that the rim is
  // see-through.
  FillRectOnDC(blue.Canvas().Handle(), gui::Rect(0, 0, 20, 20), gui::TColor(0xFF00FF));
  FillRectOnDC(blue.Canvas().Handle(), gui::Rect(2, 2, 18, 18), gui::TColor(0xFF0000));
  provider->TitleIcon.SetGlyph(&blue);
  EXPECT_EQ(provider->IconRect.Width(), 20) << "the glyph's own size";
  EXPECT_TRUE(blueIcon()) << "the glyph is the title's icon at once";
  EXPECT_NE(Px(cache(), provider->IconRect.Left, provider->IconRect.Top), 0xFF00FFu) << "without its fuchsia";

  // Between BeginLoading and EndLoading the options only store their values. A form being read
  // sets many of them in turn, and a repaint for each would show half-set titles.
  f.BeginLoading();
  provider->TitleIcon.SetVisible(false);
  provider->AddedTitle.SetText("Sektor Tujuh");
  EXPECT_TRUE(blueIcon()) << "nothing repaints while the form is read";
  // The cache is not even marked out of date, which is why the test has to do so itself after
  // EndLoading to see the hidden icon.
  EXPECT_FALSE(provider->SkinData()->FCacheInvalid);
  f.EndLoading();
  provider->SkinData()->InvalidateCache();
  ASSERT_TRUE(provider->PrepareCache());
  EXPECT_FALSE(blueIcon()) << "a hidden icon";
  provider->TitleIcon.SetVisible(true);
  EXPECT_TRUE(blueIcon()) << "shown again at once";

  // The text is counted in its own colour, which an inactive title would soften: the title
  // is painted as active, whatever other test programs on the display do with the activation
  // (the activation's own colours are checked elsewhere).
  provider->FormActive = 1;
  provider->AddedTitle.Font.SetColor(gui::TColor(0x0000FF));
  provider->AddedTitle.SetText("Sektor Delapan");
  int red = 0;
  // Counting starts at the caption's right edge, where the added text stands, and the cache is
  // fetched anew for each pixel, as setting the text may have replaced it.
  for (int y = 0; y < provider->TitleBottom; ++y)
    for (int x = provider->CaptionRect.Right; x < cache().Width(); ++x) red += Px(cache(), x, y) == 0xFF0000u;
  EXPECT_GT(red, 20) << "the added text is written as soon as it is set";
  // Only the added text is left in the title. The caption's rectangle may stay as an empty or a
  // very narrow one.
  provider->AddedTitle.SetShowMainCaption(false);
  EXPECT_TRUE(provider->CaptionRect.IsEmpty() || provider->CaptionRect.Width() < 8) << "the main caption goes";

  provider->FormHeader.SetAdditionalHeight(6);
  EXPECT_EQ(provider->FormHeader.ScaledHeight(), 6);
  h->Save(cache(), "title_options");
  // Two pixels below the title lies inside the 6 pixels of extra height. The two colours accepted
  // are those of the header's section, so a band painted from the form's section would fail.
  const uint32_t header = Px(cache(), cache().Width() / 2, provider->TitleBottom + 2);
  EXPECT_TRUE(header == 0x00FF00u || header == 0x808000u) << "the header band in its section";
}

TEST_F(Pipeline, UnknownCommandsAreDroppedWhenSkinnedAndPassedOnWhenNot) {
  gui::TForm& f = h->NewForm("Perintah", 300, 200);
  RecordFormProcedure(f, false);
  auto* p = new TsSkinProvider(&f);
  record = SM_ALPHACMD;
  struct TCase {
    bool Skinned;
    WORD Command;
    bool ReachesForm;
  };
  // The order matters: the skinned cases come first, because the removal in the loop is not
  // undone. A skinned case added after an unskinned one would stop at the branch check.
  for (const TCase& c : {TCase{true, 99, false}, TCase{true, AC_FORMSTATECHANGED, true}, TCase{true, AC_BORDERPLACED, true}, TCase{false, 99, true},
                         TCase{false, AC_FORMSTATECHANGED, true}}) {
    SCOPED_TRACE(::testing::Message() << "command " << c.Command << (c.Skinned ? " skinned" : " unskinned"));
    if (!c.Skinned) SendMessageW(f.Handle(), SM_ALPHACMD, MakeSkinCommand(AC_REMOVESKIN), LPARAM(h->Manager.get()));
    ASSERT_EQ(p->IsSkinnedBranch(), c.Skinned);
    // Cleared after the removal, which is itself an SM_ALPHACMD and could have been logged as
    // reaching the form.
    log.clear();
    SendMessageW(f.Handle(), SM_ALPHACMD, MakeSkinCommand(c.Command), 0);
    EXPECT_EQ(!log.empty(), c.ReachesForm);
  }
  delete p;
}

TEST_F(Pipeline, SkinnedLabelsGetTheirOwnColoursBack) {
  gui::TForm& f = h->NewForm("Label", 300, 200);
  auto* p = new TsSkinProvider(&f);
  auto* kept = new gui::TLabel(&f);
  auto* first = new gui::TLabel(&f);
  auto* second = new gui::TLabel(&f);
  auto* inherits = new gui::TLabel(&f);
  for (gui::TLabel* l : {kept, first, second, inherits}) l->SetParent(&f);
  // The fourth label goes on following its parent's font, so the restoring of that link can be
  // tested apart from the restoring of a colour.
  for (gui::TLabel* l : {kept, first, second}) l->SetParentFont(false);
  // This tag value marks a label as not to be skinned. SkinLabel must then change neither its
  // colour nor its ground and save nothing for it.
  kept->Tag = 256;
  kept->Font().SetColor(gui::TColor(0x112233));
  first->Font().SetColor(gui::TColor(0x445566));
  second->Font().SetColor(gui::TColor(0x778899));
  second->SetTransparent(true);
  for (gui::TLabel* l : {kept, first, second, inherits}) p->SkinLabel(l, true);
  EXPECT_FALSE(kept->Transparent()) << "a label marked unskinned keeps its own ground";
  EXPECT_TRUE(first->Transparent()) << "a skinned label shows the skin's ground behind its text";
  const auto skinColour = gui::TColor(h->Manager->GetGlobalFontColor());
  EXPECT_EQ(kept->Font().Color(), gui::TColor(0x112233)) << "a label marked unskinned keeps its colour";
  EXPECT_EQ(first->Font().Color(), skinColour);
  // The second call finds the skin's colour on the label. It must not save that as the label's
  // own, or the next line would give back the wrong colour.
  p->SkinLabel(first, true);
  p->SkinLabel(first, false);
  EXPECT_EQ(first->Font().Color(), gui::TColor(0x445566)) << "skinned twice, the first saved colour comes back";
  EXPECT_FALSE(first->Transparent()) << "and its own ground";
  EXPECT_EQ(second->Font().Color(), skinColour);
  p->SkinLabel(second, false);
  EXPECT_EQ(second->Font().Color(), gui::TColor(0x778899));
  EXPECT_TRUE(second->Transparent()) << "a label the program made see-through stays so";
  // The link to the parent's font is cut by hand here, so finding it restored proves that
  // SkinLabel put it back from what it had saved.
  inherits->SetParentFont(false);
  p->SkinLabel(inherits, false);
  EXPECT_TRUE(inherits->ParentFont()) << "a label that followed its parent's font does again";
  EXPECT_EQ(inherits->Font().Color(), f.Font().Color());
  // Each restored label drops its saved entry, and the marked one never had any, so nothing is
  // left that could point to a label after it is gone.
  EXPECT_TRUE(p->LabelColors.empty());
}

// ---------------------------------------------------------------- answers to the children

TEST_F(Pipeline, TheFormAnswersItsChildrensQueries) {
  gui::TForm& f = h->NewForm("Tanya", 300, 200);
  auto* p = new TsSkinProvider(&f);
  HWND wnd = f.Handle();
  // Asks as a child control would, by sending the command to the form's window, so the answer
  // comes back through the whole message route.
  auto ask = [&](WORD command, LPARAM lParam) { return SendMessageW(wnd, SM_ALPHACMD, MakeSkinCommand(command), lParam); };
  const int32_t index = p->SkinData()->FSkinIndex;
  EXPECT_EQ(ask(AC_CTRLHANDLED, 0), 1);
  // One is added so that the first section, index 0, is not taken for the 0 of a window that does
  // not answer.
  EXPECT_EQ(ask(AC_GETSKININDEX, 0), index + 1);
  EXPECT_EQ(ask(AC_GETAPPLICATION, 0), LRESULT(gui::Application));
  // Both offsets travel in one number, the horizontal one in the low word and the vertical one in
  // the high word.
  EXPECT_EQ(ask(61, 0), LRESULT(MAKELONG(p->ClientOffsetX(), p->ClientOffsetY())));
  // The form keeps what it was told last and gives it back when asked, so both the setting and the
  // clearing are tried.
  ask(AC_CHILDMOVING, 1);
  EXPECT_EQ(ask(64, 0), 1);
  ask(AC_CHILDMOVING, 0);
  EXPECT_EQ(ask(64, 0), 0);

  struct TSection {
    const char* Name;
    int State, Top, HeaderHeight;
    LRESULT Answer;
    int32_t SkinIndex;
  };
  // The rectangle starts at c.Top and is 20 high. With a header 10 high, a top of 2 begins inside
  // it and gets the header's section, while 40 lies below and gets the form's. A state the section
  // lacks answers -1 and leaves the index at -1.
  for (const TSection& c : {TSection{"the form's section", 1, 40, 0, 1, index},
                            TSection{"a state the section lacks", 5, 40, 0, -1, -1},
                            TSection{"inside the form header", 0, 2, 10, 1, p->HeaderSkinIndex},
                            TSection{"below the form header", 0, 40, 10, 1, index}}) {
    SCOPED_TRACE(c.Name);
    p->FormHeader.AdditionalHeight = c.HeaderHeight;
    TacOpaqueSectionQuery q;
    q.State = c.State;
    q.Rect = gui::Rect(0, c.Top, 20, c.Top + 20);
    // Holding the record for the length of the call is what lets the form read and fill it through
    // the bare lParam. The record is let go when this object leaves its scope.
    TacCommandRecord held(&q);
    EXPECT_EQ(ask(AC_GETOPAQUESECTION, LPARAM(&q)), c.Answer);
    EXPECT_EQ(q.SkinIndex, c.SkinIndex);
  }
  p->FormHeader.AdditionalHeight = 0;
  TacOpaqueSectionQuery stray;
  // The address is good, yet nobody holds the record, so the form answers 0 and leaves its fields
  // as they were made.
  EXPECT_EQ(ask(AC_GETOPAQUESECTION, LPARAM(&stray)), 0) << "a record no sender holds is not read";
  EXPECT_EQ(stray.SkinIndex, -1);

  TacBackgroundQuery bg;
  {
    TacCommandRecord held(&bg);
    ask(AC_GETBG, LPARAM(&bg));
  }
  EXPECT_NE(bg.Kind, bkNone) << "the background is answered";
  // Asking made the form bring its image up to date first, so a child never copies its ground from
  // an old picture.
  EXPECT_FALSE(p->SkinData()->FCacheInvalid) << "from a fresh image";
  EXPECT_EQ(bg.OffsetY, p->ClientOffsetY()) << "in the form's client coordinates";

  // A form in its own colour answers that colour and paints its background with it.
  f.SetColor(gui::TColor(RGB(30, 160, 90)));
  // The flag is set directly, without the redraw that a setter might bring, so the two checks
  // below see only what the flag itself does.
  p->SkinData()->FCustomColor = true;
  TacBackgroundQuery own;
  {
    TacCommandRecord held(&own);
    ask(AC_GETBG, LPARAM(&own));
  }
  EXPECT_EQ(own.Kind, bkColor);
  EXPECT_EQ(own.Color & 0xFFFFFF, uint32_t(RGB(30, 160, 90)));
  auto painted = CreateBitmap32(30, 20);
  // No parent picture is handed in, so the colour has to come from the form's own state. RGB(30,
  // 160, 90) is 0x1E, 0xA0 and 0x5A, which the bitmap holds as 0x1EA05A.
  PaintControlBackground(*p->SkinData(), TacBackgroundCache(), 0, *painted, {0, 0}, gui::Rect(0, 0, 30, 20));
  EXPECT_EQ(Pixels32(*painted).At(15, 10) & 0xFFFFFF, 0x1EA05Au) << "the form's colour, as B G R";
  p->SkinData()->FCustomColor = false;

  // A form waiting for its border window has no image to offer yet.
  h->Manager->SetExtendedBorders(true);
  // The manager may not allow extended borders in the setting the test runs in, and then there is
  // no waiting state to look at.
  if (h->Manager->ExtendedBorders()) {
    p->SkinData()->InvalidateCache();
    TacBackgroundQuery waiting;
    TacCommandRecord held(&waiting);
    ask(AC_GETBG, LPARAM(&waiting));
    EXPECT_EQ(waiting.Kind, bkNone);
    // The question must not build the image either: it would be made for the wrong frame, before
    // the border window is there.
    EXPECT_TRUE(p->SkinData()->FCacheInvalid);
  }
  h->Manager->SetExtendedBorders(false);
  delete p;
}

// ---------------------------------------------------------------- painting

TEST_F(Pipeline, PrintingAndTheRedrawLock) {
  gui::TForm& f = h->NewForm("Cetak", 320, 200);
  auto* p = new TsSkinProvider(&f);
  // Only a visible form erases its background from the image.
  f.Show();
  skintest::TSkinHarness::Pump(40);
  HWND wnd = f.Handle();
  RECT wr;
  GetWindowRect(wnd, &wr);
  const int w = wr.right - wr.left, hgt = wr.bottom - wr.top;
  auto print = [&](LPARAM flags, const std::string& name) -> gui::TBitmap& {
    auto* bmp = new gui::TBitmap(w, hgt);
    // The bitmap is handed to the fixture at once, so the reference returned stays good for the
    // whole test.
    printed.emplace_back(bmp);
    // The ground is filled with a colour the skin does not use, so a part that was not printed
    // cannot pass for a painted one.
    FillRectOnDC(bmp->Canvas().Handle(), gui::Rect(0, 0, w, hgt), gui::TColor(0x563412));
    SendMessageW(wnd, WM_PRINT, WPARAM(bmp->Canvas().Handle()), flags);
    h->Save(*bmp, name);
    return *bmp;
  };
  gui::TBitmap& whole = print(PRF_NONCLIENT | PRF_CLIENT, "printed");
  EXPECT_EQ(Px(whole, 1, hgt / 2), kFrame);
  const bool active = p->FormActive == 1;
  EXPECT_EQ(Px(whole, w / 2, p->TitleVCenter), active ? kTitleActive : kTitleInactive);
  if (active) {
    EXPECT_EQ(Px(whole, Centre(p->CloseBtn.Rect)), kCloseGlyph);
  }
  EXPECT_EQ(Px(whole, w / 2, hgt / 2), active ? kFormActive : kFormInactive);
  // With the erase flag added, only the client's background is printed, and from the origin. The
  // point 1 pixel in, which was frame before, therefore shows the client's colour.
  gui::TBitmap& erased = print(PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND, "printed_erase_only");
  EXPECT_EQ(Px(erased, 1, hgt / 2), active ? kFormActive : kFormInactive)
      << "only the background, from the client part of the image";
  EXPECT_NE(Px(erased, 1, hgt / 2), kFrame);

  // The locks are counted: two off and one on leave 1, so painting stays held back until each lock
  // has been answered.
  f.Perform(WM_SETREDRAW, 0, 0);
  f.Perform(WM_SETREDRAW, 0, 0);
  f.Perform(WM_SETREDRAW, 1, 0);
  EXPECT_EQ(p->RedrawLock, 1);
  p->SkinData()->InvalidateCache();
  // The cache was marked out of date just before. A paint that really ran would have rebuilt it,
  // so its still being out of date shows that the lock stopped the paint at once.
  p->PaintFrame();
  EXPECT_TRUE(p->SkinData()->FCacheInvalid) << "a locked form paints no frame";
  // The first call takes the count from 1 to 0, and the second has nothing to undo. If it went to
  // -1, the next lock would only reach 0 and hold nothing back.
  f.Perform(WM_SETREDRAW, 1, 0);
  f.Perform(WM_SETREDRAW, 1, 0);
  EXPECT_EQ(p->RedrawLock, 0) << "never below nothing";
  p->PaintFrame();
  EXPECT_FALSE(p->SkinData()->FCacheInvalid);
  delete p;
}

// ---------------------------------------------------------------- live preview

TEST_F(Pipeline, ALivePreviewBlockIsTakenOnlyWholeFromAPointer) {
  gui::TForm& f = h->NewForm("Pratinjau", 300, 200);
  auto* p = new TsSkinProvider(&f);
  // A preview is stored in the default manager, so the test is meaningful only if that is the
  // harness's own.
  ASSERT_EQ(DefaultManager(), h->Manager.get());
  // A global names the window that may take previews. It is cleared at the end, so that no later
  // test finds a form that is gone.
  PreviewWindow = f.Handle();
  const std::string record = MakeLivePreviewRecord({"Korvan Forms", "Z:\\skins", "[GLOBALINFO]\r\n"});
  struct TCase {
    const char* Name;
    bool WithBlock;
    const void* Data;
    DWORD Size;
    bool Taken;
  };
  // The whole record comes last because a preview, once taken, stays in the manager, and the cases
  // before it have to find none. The record one byte short shows that the stated size is checked
  // against the content.
  for (const TCase& c : {TCase{"no block", false, nullptr, 0, false},
                         TCase{"no data", true, nullptr, DWORD(record.size()), false},
                         TCase{"the tag only", true, record.data(), 4, false},
                         TCase{"one byte short", true, record.data(), DWORD(record.size() - 1), false},
                         TCase{"whole", true, record.data(), DWORD(record.size()), true}}) {
    SCOPED_TRACE(c.Name);
    COPYDATASTRUCT block{kLivePreviewCopyDataId, c.Size, const_cast<void*>(c.Data)};
    SendMessageW(f.Handle(), WM_COPYDATA, kLivePreviewCopyDataId, c.WithBlock ? LPARAM(&block) : 0);
    EXPECT_EQ(h->Manager->LivePreview().has_value(), c.Taken);
  }
  EXPECT_EQ(h->Manager->LivePreview()->SkinName, "Korvan Forms");
  MSG posted;
  // The message was posted, so it waits in the queue. The filter lets only this message number
  // through, and PM_REMOVE takes it out so that it does not reach the application later.
  EXPECT_TRUE(PeekMessageW(&posted, gui::Application->Handle(), SM_ALPHACMD, SM_ALPHACMD, PM_REMOVE))
      << "AC_SKINTEXT went to the application window";
  EXPECT_EQ(HIWORD(posted.wParam), AC_SKINTEXT);
  PreviewWindow = nullptr;
  delete p;
}

// ---------------------------------------------------------------- pixels per inch

class TCountingProvider : public TsSkinProvider {
 public:
  using TsSkinProvider::TsSkinProvider;
  void UpdateSysMetrics(int32_t ppi) override {
    // Each rescale passes through here, so the count shows how often the form was measured anew.
    ++Rescales;
    // A second change that arrives while the first is handled is dropped.
    if (Rescales == 1) CallWndProc(WM_DPICHANGED, MAKEWPARAM(192, 192), 0);
    TsSkinProvider::UpdateSysMetrics(ppi);
  }
  int Rescales = 0;
};

TEST_F(Pipeline, APixelsPerInchChangeRescalesTheFormOnceThroughTheProviderOrElseThroughTheForm) {
  gui::TForm& f = h->NewForm("Skala", 300, 200);
  // The wrapper is behind the provider and passes everything on, so the log tells whether the form
  // itself was left to deal with the change.
  RecordFormProcedure(f, false);
  auto* p = new TCountingProvider(&f);
  ASSERT_TRUE(p->ScaleAnimation) << "the provider rescales its form by default";
  record = WM_DPICHANGED;
  const int32_t ppi = p->SkinData()->FPixelsPerInch;
  ASSERT_EQ(ppi, 96);
  // Both marks are set to their quiet state first, so what they show afterwards comes from the
  // message alone.
  p->SkinData()->MarkCacheValid();
  p->RegionChanged = false;
  log.clear();
  // As left, top, right and bottom this is 70, 80, 570 and 500. It is used as a mark: a form that
  // has exactly these bounds took the system's suggestion.
  RECT suggested{70, 80, 70 + 500, 80 + 420};
  SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LPARAM(&suggested));
  EXPECT_EQ(p->Rescales, 0) << "the same PPI only repaints";
  EXPECT_TRUE(p->SkinData()->FCacheInvalid);
  EXPECT_FALSE(p->RegionChanged);
  EXPECT_TRUE(log.empty());

  // The client size is read before the change, because the expected size is worked out from it: a
  // width of 300 becomes 300 * 144 / 96 = 450.
  const int width = f.ClientWidth(), height = f.ClientHeight();
  SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), LPARAM(&suggested));
  EXPECT_EQ(p->Rescales, 2) << "the change and the form's new PPI (AC_SETSCALE); the nested change dropped";
  // The system keeps drawing the frame at the density it gave the window, which for a
  // program not aware of each monitor's density stays the system's own.
  EXPECT_EQ(p->SysFrameWidth, GetSystemMetrics(SM_CXFRAME));
  EXPECT_TRUE(p->RegionChanged);
  // The global flag that a form is being scaled must be down again, or later changes would be
  // taken for nested ones and dropped.
  EXPECT_FALSE(ScalingForm);
  EXPECT_EQ(f.ClientWidth(), MulDiv(width, 144, 96)) << "scaled by the provider from 96 to 144";
  EXPECT_EQ(f.ClientHeight(), MulDiv(height, 144, 96));
  EXPECT_EQ(f.PixelsPerInch(), 144);
  EXPECT_EQ(p->SkinData()->FPixelsPerInch, 144);
  ASSERT_NE(p->SkinData()->GetScaledSkin(), nullptr);
  EXPECT_EQ(p->SkinData()->GetScaledSkin()->PPI, 144) << "the form paints with the skin drawn for 144";
  EXPECT_TRUE(log.empty()) << "not passed on: the form keeps the provider's size, not the system's suggestion";

  // A provider that does not rescale leaves the change to the form, which takes the
  // suggested rectangle.
  p->ScaleAnimation = false;
  SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), LPARAM(&suggested));
  // One more than before: the provider still measures the frame again, but leaves the size and the
  // density of the form to the form.
  EXPECT_EQ(p->Rescales, 3);
  EXPECT_EQ(log, std::vector<std::string>{"form"});
  EXPECT_EQ(f.PixelsPerInch(), 96);
  EXPECT_EQ(f.BoundsRect(), gui::Rect(70, 80, 570, 500));
  delete p;
}


// ---------------------------------------------------------------- closing, hiding, menus

TEST_F(ShownForm, ClosingTakesTheWholeFormForItsHideAndTheFormShowsItsSkinAgainAfterwards) {
  struct TRow {
    const char* Name;
    bool HideActive, Refuse;
    bool StillShown, CacheInvalid;
  };
  const TRow rows[] = {
      {"hide animation, close refused", true, true, true, true},
      {"no hide animation, close refused", false, true, true, false},
      {"hide animation, closed", true, false, false, false},
  };
  // Each round makes a new form and provider, so a refused close in one row leaves no state behind
  // for the next.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    gui::TForm& f = Show("Tutup");
    HWND wnd = f.Handle();
    h->Manager->AnimEffects.FormHide = {row.HideActive, 60, TacAnimType::atFading};
    if (row.Refuse) f.OnCloseQuery = [](rtl::TObject*, bool& can) { can = false; };
    // The cache has to be valid before the close, since its state afterwards is what tells the
    // rows apart: only the capture for a hide animation marks it out of date.
    ASSERT_FALSE(provider->SkinData()->FCacheInvalid);
    // Sent, not posted, so the question to the form, the capture and a fade that plays have all
    // been handled when the next line runs.
    SendMessageW(wnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(IsWindowVisible(wnd) != 0, row.StillShown);
    EXPECT_EQ(provider->FormState() & psAnimating, 0u) << "the capture left no painting held back";
    if (row.StillShown) {
      EXPECT_EQ(provider->SkinData()->FCacheInvalid, row.CacheInvalid);
      ASSERT_TRUE(provider->FormImage());
      RECT wr;
      GetWindowRect(wnd, &wr);
      EXPECT_EQ(provider->FormImage()->Width(), wr.right - wr.left);
      // The middle of the title is part of the frame, so this shows that the image kept for the
      // hide is of the whole form and not of its client alone.
      EXPECT_EQ(Px(*provider->FormImage(), (wr.right - wr.left) / 2, provider->TitleVCenter) & 0xFFFFFF,
                provider->FormActive ? kTitleActive : kTitleInactive);
    } else {
      EXPECT_FALSE(provider->FormImage()) << "a hidden form keeps no image";
      f.Show();
      skintest::TSkinHarness::Pump(80);
      gui::TBitmap& shot = h->Shot(wnd, "shown_again_after_close");
      EXPECT_EQ(Px(shot, 1, shot.Height() / 2), kFrame) << "the frame is the skin's again";
      // The window class has the skin's brush again, so the ground that the system fills in before
      // the form paints is already the skin's.
      EXPECT_EQ(GetClassLongPtrW(wnd, GCLP_HBRBACKGROUND), LONG_PTR(h->Manager->PaletteBrush(0)));
    }
    // The handler is taken off before the hide so that a refusal set for this row cannot get in
    // the way of later handling of the form.
    f.OnCloseQuery = nullptr;
    f.Hide();
  }
}

TEST_F(ShownForm, AFormHiddenOutsideItsSkinStillFadesOutToTheEnd) {
  gui::TForm& f = Show("Pamit");
  HWND wnd = f.Handle();
  ASSERT_TRUE(provider->FormImage());
  h->Manager->AnimEffects.FormHide = {true, 60, TacAnimType::atFading};
  const int skinIndex = provider->SkinData()->FSkinIndex;
  // Only the index is taken away. A removal by command would also free the form's picture, and
  // there would be nothing to fade out.
  provider->SkinData()->FSkinIndex = -1;
  ASSERT_FALSE(provider->IsSkinnedBranch());
  RECT wr;
  GetWindowRect(wnd, &wr);
  // The window is hidden directly, without the form's Hide, so the provider learns of it only from
  // the window's messages. It must play the fade inside that call.
  RecordFrames({(wr.right - wr.left) / 2, provider->TitleVCenter}, [&] { ShowWindow(wnd, SW_HIDE); });
  // Put back before the checks, as a failed ASSERT leaves the test at once and the provider would
  // keep the wrong branch.
  provider->SkinData()->FSkinIndex = skinIndex;
  ASSERT_GE(g_frames.size(), 2u);
  EXPECT_EQ(g_frames.front().Size.cx, wr.right - wr.left);
  EXPECT_GT(g_frames.front().Alpha, g_frames.back().Alpha) << "the picture fades out";
  const uint32_t title = g_frames.front().Sample;
  EXPECT_TRUE(title == kTitleActive || title == kTitleInactive) << std::hex << title;
  // Either no timer was made or it has stopped. One still running would go on working on a window
  // that is already hidden.
  EXPECT_FALSE(HideTimer && HideTimer->Running()) << "the hide played to its end before the handler returned";
  EXPECT_FALSE(provider->AnimShown);
  EXPECT_EQ(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

TEST_F(ShownForm, TheMenusFollowColourChangesRightClicksMenuLoopsAndMenuChanges) {
  gui::TForm& f = h->NewForm("Menu", 360, 220);
  auto* mm = new gui::TMainMenu(&f);
  for (const char* caption : {"Berkas", "Data"}) {
    auto* i = new gui::TMenuItem(&f);
    i->SetCaption(caption);
    mm->Items()->Add(i);
  }
  f.SetMenu(mm);
  auto* pm = new gui::TPopupMenu(&f);
  auto* pi = new gui::TMenuItem(pm);
  pi->SetCaption("Salin");
  pm->Items()->Add(pi);
  provider = new TsSkinProvider(&f);
  h->Manager->SetSkinnedPopups(true);
  f.Show();
  skintest::TSkinHarness::Pump(80);
  HWND wnd = f.Handle();

  // A system colour change builds the menu bar anew from the form's menu.
  HMENU bar = GetMenu(wnd);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  // The item is added to the system's menu behind the back of the form's menu object, so it can
  // vanish only if the bar is built again from that object.
  AppendMenuW(bar, MF_STRING, 999, L"Asing");
  SendMessageW(wnd, WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  // GetMenuState answers -1 for an item that does not exist.
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), UINT(-1));

  // A right click hands the form's popup menus to the skinned menus.
  pm->SetOwnerDraw(false);
  SendMessageW(wnd, WM_CONTEXTMENU, WPARAM(wnd), MAKELPARAM(10, 10));
  EXPECT_TRUE(pm->OwnerDraw());

  // The end of a menu loop lets the region be changed again.
  provider->RegionLocked = true;
  SendMessageW(wnd, WM_EXITMENULOOP, 0, 0);
  EXPECT_FALSE(provider->RegionLocked);

  // A changed menu makes the menu line be measured and painted again, except in an update.
  for (bool updating : {false, true}) {
    SCOPED_TRACE(updating ? "in an update" : "shown");
    // Pending paints are let through first. Coming later, they could measure the menu line or
    // rebuild the image and hide the effect of the message.
    skintest::TSkinHarness::Pump(40);
    provider->MenuLineCount = 1;
    provider->MenuChanged = false;
    provider->SkinData()->MarkCacheValid();
    // The flag marks the form as being updated. It is cleared straight after the message, so that
    // the next round and the end of the test find the form in its normal state.
    if (updating) provider->SkinData()->FStateFlags |= sfUpdating;
    f.Perform(gui::CM_MENUCHANGED, 0, 0);
    provider->SkinData()->FStateFlags &= ~sfUpdating;
    // -1 stands for a line count that is not known and has to be measured at the next paint. In an
    // update the old count of 1 stays.
    EXPECT_EQ(provider->MenuLineCount, updating ? 1 : -1);
    EXPECT_EQ(provider->MenuChanged, !updating);
    EXPECT_EQ(provider->SkinData()->FCacheInvalid, !updating);
  }
}

TEST_F(ShownForm, TheApplicationComingBackMakesAMainFormLeftMarkedMinimizedNormal) {
  struct TRow {
    const char* Name;
    bool Main;
    WPARAM Activated;
    gui::TWindowState Expected;
  };
  const TRow rows[] = {
      {"main form, application activated", true, 1, gui::TWindowState::wsNormal},
      {"main form, application deactivated", true, 0, gui::TWindowState::wsMinimized},
      {"other form, application activated", false, 1, gui::TWindowState::wsMinimized},
  };
  gui::TForm& f = Show("Utama");
  // The application object outlives this test, so its main form is remembered and put back after
  // the last row.
  gui::TCustomForm* main = gui::Application->MainForm();
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    gui::Application->SetMainForm(row.Main ? &f : nullptr);
    // Only the form's own mark is set; the window is not minimized. This is the mismatch that the
    // provider clears when the application becomes active, and for the main form alone.
    f.WindowState = gui::TWindowState::wsMinimized;
    SendMessageW(f.Handle(), WM_ACTIVATEAPP, row.Activated, 0);
    EXPECT_EQ(f.WindowState, row.Expected);
  }
  gui::Application->SetMainForm(main);
  f.WindowState = gui::TWindowState::wsNormal;
}

}  // namespace
}  // namespace skin
