// The per-form skin provider under Wine, with a skin manager on the project's test skin
// widened by a form section and title glyphs: its life cycle (refusal, the passive second
// provider, the hook-made provider giving way, the form's procedure given back), the
// pointers its skin commands answer at their full width, and the cached non-client image
// of forms built in code, written to PNG files and checked at the frame, the title, the
// icon, the caption and the title buttons.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "../../gui/GuiTestSupport.h"
#include "../StandInFlatBars.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/Menus.h"
#include "report/Render.h"
#include "rtl/Utf.h"
#include "skin/startup/acStartup.h"
#include "skin/core/sConst.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {
namespace {

using gui::TFormBorderStyle;

// Builds forms in code, puts skin providers on them and checks these from outside: through the
// answers to the skin command message, through their public state and through single pixels of the
// form image they cache. The engine starts once before the first test and shuts down after the
// last, while the Provider fixture loads a fresh manager and skin for each test. ProviderImage
// adds the step that rebuilds the image and writes the PNG. A provider joins its form as a
// component and works with the manager's skin, so forms are destroyed before the manager wherever
// both go.
class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { RunEngineStartup(); }
  void TearDown() override { RunEngineShutdown(); }
};
::testing::Environment* const kEngine = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

// The test skin widened by a form section and title glyphs (make_form_skin.cmake).
const std::string kSkins = std::string("Z:") + KORVAN_FORM_SKINS;

class Provider : public guitest::WithRecordedDialogs {
 protected:
  // The base part comes first, so that a message raised while the skin loads is already recorded.
  // A failed assertion here makes the test framework skip the test's body, and TearDown still
  // runs.
  void SetUp() override {
    WithRecordedDialogs::SetUp();
    manager = std::make_unique<TsSkinManager>(nullptr);
    // The directory is set before the name, because naming the skin loads it at once from that
    // directory: the assertion below already finds it loaded.
    manager->SetSkinDirectory(kSkins);
    manager->SetSkinName("Korvan Forms");
    ASSERT_TRUE(manager->IsSkinLoaded());
    // The providers here are placed by the tests: the window-creation hook makes none.
    manager->SetSkinningRules(srStdDialogs);
  }
  // The forms go first and take their providers with them while the manager still exists. Tests
  // that did this clean-up themselves come here with an empty list and a null manager, and both
  // steps then do nothing.
  void TearDown() override {
    forms.clear();
    manager.reset();
    WithRecordedDialogs::TearDown();
  }
  // The form has no owner component; the forms list owns it, so the pointer returned is good until
  // that list is cleared. HandleNeeded creates the window without showing it, which is enough for
  // messages, measures and the cached image. Tests about a form on the screen show it themselves.
  gui::TForm* NewForm(TFormBorderStyle style = TFormBorderStyle::bsSizeable, const std::string& caption = "Jemaat") {
    forms.push_back(std::make_unique<gui::TForm>(nullptr));
    gui::TForm* f = forms.back().get();
    f->BorderStyle = style;
    f->SetCaption(caption);
    f->SetBounds(40, 40, 320, 200);
    f->HandleNeeded();
    return f;
  }
  // Asks in the way any other code can, through the window. The answer is 0 when no provider has
  // hooked the form, and is otherwise compared with Answer, which applies the same cast.
  static LRESULT AskProvider(gui::TForm* f) {
    return SendMessageW(f->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_GETPROVIDER), 0);
  }
  // What a provider answers: its side the animations know.
  static LRESULT Answer(TsSkinProvider* p) { return LRESULT(static_cast<TacAnimatedForm*>(p)); }
  // Counts entries instead of looking for one, so a form listed twice gives 2 and fails a check
  // for 1.
  static int Listed(gui::TForm* f) { return int(std::count(SkinnedForms().begin(), SkinnedForms().end(), f)); }
  std::unique_ptr<TsSkinManager> manager;
  // Declared after the manager, so even without TearDown the members' reverse destruction would
  // drop the forms first.
  std::vector<std::unique_ptr<gui::TForm>> forms;
};

// ---------------------------------------------------------------- life cycle

// A windowless control that keeps the skin commands it is sent, each with its low word.
class TCommandLog : public gui::TGraphicControl {
 public:
  using gui::TGraphicControl::TGraphicControl;
  // The command is in the high word and its argument in the low one. It is logged before the base
  // class handles it, so Seen keeps the order of arrival even if the handling sends further
  // commands.
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == SM_ALPHACMD) Seen.emplace_back(int(m.WParamHi()), int(m.WParamLo()));
    gui::TGraphicControl::WndProc(m);
  }
  std::vector<std::pair<int, int>> Seen;
};

// Under a form header drawn with state images the activation holds each child and marks its
// picture, in that order, before the title changes; without the header it tells them nothing.
TEST_F(Provider, AnActivationUnderAStateHeaderHoldsAndMarksTheChildren) {
  // The value serves as both the header's height and the expectation: 6 gives a visible header, 0
  // none, and every check below turns on header > 0.
  for (const int header : {6, 0}) {
    SCOPED_TRACE(header ? "header with state images" : "no header");
    gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Kepala");
    auto* p = new TsSkinProvider(f);
    ASSERT_GE(p->HeaderSkinIndex, 0);
    p->FormHeader.AdditionalHeight = header;
    auto* log = new TCommandLog(f);
    // The log has no window of its own, so it hears only what its parent form passes on to it.
    log->SetParent(f);
    log->SetBounds(10, 10, 40, 20);
    f->Show();
    ASSERT_EQ(p->HeaderVisible(), header > 0);
    // Showing the form sends skin commands too; they are dropped here so that the log holds the
    // activation's alone.
    log->Seen.clear();
    // A zero wParam says that the title turns inactive; the test needs a change of state, not a
    // particular direction.
    SendMessageW(f->Handle(), WM_NCACTIVATE, 0, 0);
    const std::vector<std::pair<int, int>> marks{{AC_SETUPDATING, 1}, {AC_INVALIDATE, 1}};
    // std::search wants the two commands next to each other in this order, so another command
    // between them would fail the check as much as a swapped pair.
    const auto at = std::search(log->Seen.begin(), log->Seen.end(), marks.begin(), marks.end());
    EXPECT_EQ(at != log->Seen.end(), header > 0);
    EXPECT_EQ(std::count(log->Seen.begin(), log->Seen.end(), marks[0]), header > 0 ? 1 : 0);
    f->Hide();
  }
}

// A form off the screen is not told to stop its fades at a repaint: it hears it with the
// rest of what it missed as it shows, before the refresh; a skin removed meanwhile stops
// them at once.
TEST_F(Provider, AFormOffTheScreenHearsTheStopOfItsFadesWhenItShowsOrTheSkinGoes) {
  // The round that switches the skin off comes last, since the manager stays inactive after it and
  // a form made then would meet no active skin.
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "the skin removed meanwhile" : "shown");
    gui::TForm* f = NewForm();
    // The pointer is not kept: the form owns the provider as its component and frees it.
    new TsSkinProvider(f);
    auto* log = new TCommandLog(f);
    log->SetParent(f);
    log->SetBounds(10, 10, 40, 20);
    // Gives the places in the log where a command stands, so the size tells how often it came and
    // the values tell which command came first.
    const auto heard = [log](int command) {
      std::vector<int> at;
      for (size_t i = 0; i < log->Seen.size(); ++i)
        if (log->Seen[i].first == command) at.push_back(int(i));
      return at;
    };
    // The form has a window but was never shown, so both commands must be held back here and not
    // merely sent with no effect.
    manager->RepaintAll(false);
    EXPECT_TRUE(heard(AC_STOPFADING).empty()) << "nothing of it fades on the screen";
    EXPECT_TRUE(heard(AC_REFRESH).empty());
    log->Seen.clear();
    if (removed) {
      manager->SetActive(false);
      EXPECT_EQ(heard(AC_STOPFADING).size(), 1u);
      EXPECT_TRUE(heard(AC_REFRESH).empty());
    } else {
      f->Show();
      const std::vector<int> stop = heard(AC_STOPFADING), refresh = heard(AC_REFRESH);
      // Exactly one of each: what was missed is made up for once, and the assertions also guard
      // the two index reads below.
      ASSERT_EQ(stop.size(), 1u);
      ASSERT_EQ(refresh.size(), 1u);
      EXPECT_LT(stop[0], refresh[0]);
      f->Hide();
    }
  }
}

// A skinned form's bars are the skin's: the provider switches the flat bars off, but only
// those the engine set up. A form whose program gave it flat bars keeps them.
TEST_F(Provider, ASkinnedFormKeepsTheFlatBarsItsProgramSetUp) {
  skintest::TStandInFlatBars flat;
  gui::TForm* f = NewForm();
  // This has to happen before the provider exists, so that the provider meets flat bars somebody
  // else has already set up.
  skintest::TStandInFlatBars::SetUpByProgram(f->Handle());
  auto* p = new TsSkinProvider(f);
  f->Show();
  // Without the scroll hook the next check would also pass on a form whose bars the skin never
  // touched.
  ASSERT_NE(p->ScrollHook, nullptr) << "the skin took the form's bars";
  EXPECT_TRUE(skintest::TStandInFlatBars::Has(f->Handle()));
  f->Hide();
}

// The constructor does not throw on a wrong owner. It leaves an object with no form and no hook,
// which the caller still has to delete.
TEST_F(Provider, OnAnythingButAFormItIsRefusedWithAWarning) {
  gui::TForm* f = NewForm();
  auto* panel = new gui::TPanel(f);
  auto* p = new TsSkinProvider(panel);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Caption, "Warning");
  EXPECT_EQ(dialogs.shown[0].Text, "TsSkinProvider component may be used with forms only!");
  EXPECT_EQ(p->Form(), nullptr);
  EXPECT_FALSE(p->Hooked());
  EXPECT_EQ(panel->ComponentCount(), 0) << "a refused provider joins no owner";
  // The panel's owner is a form, yet the provider does not climb to it: the form stays unhooked.
  EXPECT_EQ(AskProvider(f), 0);
  // No owner holds the refused provider, so nothing else would free it.
  delete p;
}

TEST_F(Provider, HooksItsFormAndGivesTheProcedureBack) {
  gui::TForm* f = NewForm();
  EXPECT_EQ(AskProvider(f), 0) << "an unskinned form answers nothing";
  auto* p = new TsSkinProvider(f);
  EXPECT_TRUE(p->Hooked());
  EXPECT_FALSE(p->Passive());
  EXPECT_EQ(p->Form(), f);
  EXPECT_EQ(AskProvider(f), Answer(p));
  EXPECT_EQ(GetFormProvider(f), p);
  EXPECT_EQ(Listed(f), 1) << "the manager's broadcasts reach the form";
  // The skin state travels as a pointer in the message result, just as the provider does, so both
  // depend on the result's full width.
  EXPECT_EQ(SendMessageW(f->Handle(), SM_ALPHACMD, MakeSkinCommand(AC_GETSKINDATA), 0), LRESULT(p->SkinData()));
  EXPECT_EQ(p->SkinData()->SkinSection(), "FORM");
  EXPECT_GE(p->SkinData()->FSkinIndex, 0) << "an active skin is taken at once";
  EXPECT_TRUE(dialogs.shown.empty());
  // WM_SETTEXT serves as a probe: the caption changes only if the hook passes on what it does not
  // handle. The same probe after the delete shows that the restored procedure still works.
  SendMessageW(f->Handle(), WM_SETTEXT, 0, LPARAM(L"Keluarga"));
  EXPECT_EQ(f->Caption(), "Keluarga") << "other messages reach the form's own procedure";

  // Deleting the provider by hand must undo the three things its creation did: the hook, the entry
  // in the list of skinned forms and the place among the form's components.
  delete p;
  EXPECT_EQ(AskProvider(f), 0) << "the form has its own procedure back";
  EXPECT_EQ(Listed(f), 0);
  EXPECT_EQ(f->ComponentCount(), 0);
  SendMessageW(f->Handle(), WM_SETTEXT, 0, LPARAM(L"Warga"));
  EXPECT_EQ(f->Caption(), "Warga");
}

TEST_F(Provider, ASecondProviderStaysPassiveAndLeavesTheFirstInPlace) {
  gui::TForm* f = NewForm();
  auto* first = new TsSkinProvider(f);
  auto* second = new TsSkinProvider(f);
  EXPECT_TRUE(second->Passive());
  EXPECT_FALSE(second->Hooked());
  EXPECT_TRUE(dialogs.shown.empty()) << "no message at run time";
  EXPECT_EQ(AskProvider(f), Answer(first));
  // Preparing answers true although nothing was built, so success here does not mean there is an
  // image; the next check looks at the cache itself.
  EXPECT_TRUE(second->PrepareCache());
  EXPECT_TRUE(second->SkinData()->CacheEmpty()) << "a passive provider paints nothing";
  // The passive one is deleted while the first still works, the order in which a careless clean-up
  // would take the first one's hook or list entry away.
  delete second;
  EXPECT_EQ(AskProvider(f), Answer(first)) << "the passive one never held the procedure";
  EXPECT_EQ(Listed(f), 1) << "the passive one leaves the form on the skinned forms' list";
  delete first;
  EXPECT_EQ(AskProvider(f), 0);
  EXPECT_EQ(Listed(f), 0);
}

TEST_F(Provider, AHookMadeProviderGivesWayToAPlacedOne) {
  gui::TForm* f = NewForm();
  TsSkinProvider* made = TsSkinProvider::CreateForForm(f);
  EXPECT_TRUE(made->ForDialog());
  EXPECT_EQ(AskProvider(f), Answer(made));
  // Creating the placed provider destroys the hook-made one, so the pointer made must not be used
  // from here on.
  auto* placed = new TsSkinProvider(f);
  EXPECT_FALSE(placed->Passive());
  EXPECT_EQ(AskProvider(f), Answer(placed));
  // One provider leaves the list and another joins it for the same form; the count shows that the
  // entry was neither lost nor doubled.
  EXPECT_EQ(Listed(f), 1);
  ASSERT_EQ(f->ComponentCount(), 1) << "the hook-made provider is gone";
  EXPECT_EQ(f->Components(0), placed);
}

// A provider the window-creation hook made finishes its set-up on the form's first frame
// message: the adapter is made, the user buttons get their glyphs, a sizeable tool window
// takes the global colour and leaves blending on moves, the class takes the skin's brush.
TEST_F(Provider, AHookMadeProviderCompletesItsSetUpOnItsFirstFramePaint) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeToolWin, "Alat");
  TsSkinProvider* p = TsSkinProvider::CreateForForm(f);
  // The button is added before the first frame message, since the glyph is given to the user
  // buttons that exist when the set-up is completed.
  TsTitleButton* plain = p->TitleButtons().Add();
  plain->UseSkinData = false;
  // Switched off beforehand, so that the true found at the end can only come from the completed
  // set-up.
  p->SetBoolProp(3, false);
  ASSERT_TRUE(p->ForDialog());
  EXPECT_EQ(p->Adapter, nullptr);
  ShowWindow(f->Handle(), SW_SHOWNOACTIVATE);
  // A wParam of 1 asks for the whole frame to be painted. The message is sent directly, so the
  // set-up is done when the call returns, whatever showing the window has already painted.
  SendMessageW(f->Handle(), WM_NCPAINT, 1, 0);
  EXPECT_FALSE(p->ForDialog()) << "done once";
  EXPECT_NE(p->Adapter, nullptr);
  EXPECT_EQ(plain->Data.GlyphIndex, 12);
  EXPECT_FALSE(p->AllowBlendOnMoving);
  EXPECT_TRUE(p->GetBoolProp(3)) << "a tool window takes the global colour";
  // The background brush belongs to the window class and not to one window, so it is shared by all
  // windows of that class.
  EXPECT_EQ(HBRUSH(GetClassLongPtrW(f->Handle(), GCLP_HBRBACKGROUND)), manager->PaletteBrush(0));
}

TEST_F(Provider, PropertySettersKeepTheirRules) {
  gui::TForm* f = NewForm();
  auto* p = new TsSkinProvider(f);
  // The setter does not keep this value: reading it back gives rmStandard.
  p->SetResizeMode(TsResizeMode::rmBorder);
  EXPECT_EQ(p->ResizeMode(), TsResizeMode::rmStandard);
  EXPECT_TRUE(p->GetBoolProp(2));
  // The cache is marked valid first, so that the invalid mark found below can only come from the
  // property setter.
  p->SkinData()->MarkCacheValid();
  p->SetBoolProp(2, false);
  EXPECT_FALSE(p->GetBoolProp(2));
  EXPECT_TRUE(p->SkinData()->FCacheInvalid) << "hiding the icon repaints the title";
  const int title = p->TitleSkinIndex;
  EXPECT_EQ(title, manager->GetSkinIndex("FORMTITLE"));
  // Number 0 selects the title's section. A name replaces the default section at once, and an
  // empty name, as set further down, brings the default back instead of leaving the title without
  // one.
  p->SetSkinProp(0, "PANEL");
  EXPECT_EQ(p->TitleSkinIndex, manager->GetSkinIndex("PANEL"));
  p->SetSkinProp(0, "");
  EXPECT_EQ(p->TitleSkinIndex, title);
  p->SetFormState(psMinimizing | psAnimating);
  EXPECT_EQ(p->FormState(), psMinimizing | psAnimating);

  EXPECT_FALSE(p->HasThirdPartyLists);
  // Setting the names changes only the stored text. The working lists are filled from it when
  // loading ends, which the Begin and End pair brings about here. The line break separates the
  // entries, so this text gives two, with TMyMemo at index 1.
  p->ThirdParty.SetClassNames(0, "TMyEdit\nTMyMemo");
  f->BeginLoading();
  f->EndLoading();
  EXPECT_TRUE(p->HasThirdPartyLists) << "the lists are read again when the form is loaded";
  ASSERT_EQ(p->ThirdLists[0].Count(), 2);
  EXPECT_EQ(p->ThirdLists[0][1], "TMyMemo");
  EXPECT_TRUE(p->ThirdLists[0].CaseSensitive);
  p->ThirdLists[1].SetText("TMyButton");
  // The way back: the working lists are written to the stored text with a line end after every
  // entry, so the single name TMyButton returns as TMyButton followed by CR and LF.
  p->SaveThirdPartyLists();
  EXPECT_EQ(p->ThirdParty.GetClassNames(1), "TMyButton\r\n");
}

// A provider placed in memory above 4 GB answers its own address and its skin state's
// through the skin command message without losing a bit.
TEST_F(Provider, PointerAnswersKeepTheirFullWidth) {
  gui::TForm* f = NewForm();
  // MEM_TOP_DOWN asks for the highest free address, since an ordinary allocation could lie low
  // enough to fit in 32 bits.
  void* place = VirtualAlloc(nullptr, sizeof(TsSkinProvider), MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
  ASSERT_NE(place, nullptr);
  // Below this limit a truncated pointer would equal the full one and the comparisons would prove
  // nothing.
  ASSERT_GT(uintptr_t(place), uintptr_t(0xFFFFFFFFu)) << "the system gave no address above 4 GB";
  auto* p = new (place) TsSkinProvider(f);
  EXPECT_EQ(AskProvider(f), Answer(p));
  EXPECT_EQ(GetFormProvider(f), p);
  EXPECT_EQ(TsSkinProvider::ProviderOfAnswer(f->Perform(SM_ALPHACMD, MakeSkinCommand(AC_GETPROVIDER), 0)), p);
  // A later provider asks the same way and must find this one, not a truncated address.
  auto* second = new TsSkinProvider(f);
  // Passive only if the second provider recognised the first by its answer; an answer cut to 32
  // bits would not lead it there.
  EXPECT_TRUE(second->Passive());
  delete second;
  // The memory did not come from operator new, so the destructor is run by hand and the pages are
  // given back separately. It must happen before the form is destroyed: the destructor takes the
  // provider off the form's components, and the form would otherwise delete it in the ordinary
  // way.
  p->~TsSkinProvider();
  VirtualFree(place, 0, MEM_RELEASE);
  EXPECT_EQ(AskProvider(f), 0);
}

TEST_F(Provider, WindowMeasuresAndLookUps) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Ukuran");
  auto* p = new TsSkinProvider(f);
  // A fixed density of 96 makes the stored measures comparable with metrics asked for the same
  // density, whatever the screen uses.
  p->UpdateSysMetrics(96);
  EXPECT_EQ(p->SysFrameWidth, GetSysMetricForPPI(SM_CXFRAME, 96));
  EXPECT_EQ(p->SysFixedFrameWidth, GetSysMetricForPPI(SM_CXFIXEDFRAME, 96));
  EXPECT_EQ(p->SysPaddedBorder, GetSysMetricForPPI(SM_CXPADDEDBORDER, 96));
  EXPECT_EQ(p->GetSysCaptionHeight(), GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(p->SmallGlyphWidth(), 16) << "the tool windows' close glyph";
  EXPECT_EQ(p->TitleButtonHeight(), 20);
  EXPECT_EQ(p->TitleButtonWidth(tgCloseAlone), 20) << "a lone close takes the close glyph";
  EXPECT_EQ(p->TitleButtonWidth(tgNorm), p->TitleButtonWidth(tgMax)) << "a lacking restore takes the maximize glyph";
  // The room still lacking for a title of 24, never negative: a system caption of 18 gives 24 - 22
  // = 2, and one of 20 or more gives 0.
  EXPECT_EQ(p->ExtraMaxTitleHeight(true), std::max(0, 24 - (GetSystemMetrics(SM_CYCAPTION) + 4)));

  RECT wr;
  GetWindowRect(f->Handle(), &wr);
  EXPECT_EQ(p->FormScreenOrigin(), (gui::TPoint{wr.left, wr.top}));
  // Form coordinates count from the outer corner of the window, frame included, not from the
  // client area: a point 7 right of and 9 below that corner is (7, 9).
  EXPECT_EQ(p->ScreenToForm(wr.left + 7, wr.top + 9), (gui::TPoint{7, 9}));

  auto* outer = new gui::TPanel(f);
  outer->SetParent(f);
  auto* inner = new gui::TPanel(outer);
  inner->SetParent(outer);
  inner->HandleNeeded();
  // The number is written into the window itself, so the look-up has a known value to find. The
  // control is owned by a panel that the form owns, two steps down, and an unused number gives
  // null.
  SetWindowLongPtrW(inner->Handle(), GWLP_ID, 77);
  EXPECT_EQ(FindControlByID(77, f), inner) << "found through the owner chain";
  EXPECT_EQ(FindControlByID(78, f), nullptr);

  TacSkinData* sd = p->SkinData()->GetScaledSkin();
  ASSERT_NE(sd, nullptr);
  // An index of -1 stands for no image, while the index of the form's own section must lead to a
  // real one.
  EXPECT_TRUE(NoBorderImage(-1, sd));
  EXPECT_FALSE(NoBorderImage(p->SkinData()->Section()->BorderIndex, sd));
}

// ---------------------------------------------------------------- the cached image

// Colours of the form skin, as 0xRRGGBB.
constexpr uint32_t kTitleActive = 0x0080C0, kTitleInactive = 0x004080, kFrame = 0x50A050, kFormActive = 0xEEEEEE,
                   kFormInactive = 0xDDDDDD;
// The maximize glyph has the same colour as the frame, so a check for it relies on the place of
// the pixel as well as on its colour.
constexpr uint32_t kCloseGlyph = 0xC82828, kMaxGlyph = 0x50A050, kMinGlyph = 0x141414, kSmallClose = 0xFAFAFA;

uint32_t Rgb(gui::TBitmap& bmp, int x, int y) {
  // GDI may hold drawing calls back in a batch; without the flush the direct read of the bitmap's
  // memory could see old pixels. The mask then drops the alpha byte, so 0xFF0080C0 compares as
  // 0x0080C0.
  GdiFlush();
  return Pixels32(bmp).At(x, y) & 0xFFFFFF;
}
// Whole-number division: a rectangle from 10 to 26 has its centre at 18.
gui::TPoint Centre(const gui::TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
uint32_t RgbAt(gui::TBitmap& bmp, gui::TPoint p) { return Rgb(bmp, p.X, p.Y); }
// Pixels of R that are light (the caption's white text) or that differ from the title.
int CountIn(gui::TBitmap& bmp, const gui::TRect& r, const std::function<bool(uint32_t)>& pred) {
  int n = 0;
  // The right and bottom edges are not part of the rectangle, so neighbouring rectangles share no
  // pixel and an empty one counts 0.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += pred(Rgb(bmp, x, y));
  return n;
}
// Every channel must be above 200. The caption's white passes and the title's colours fail on
// their red of 0, but the form's own greys pass too, so it separates text only inside the title.
bool Light(uint32_t c) { return (c & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) > 200; }
// Looks at the width alone: a button that is not shown may still have a height.
bool Empty(const gui::TRect& r) { return r.Right <= r.Left; }

class ProviderImage : public Provider {
 protected:
  // The form's image built afresh and written beside the test for a person to look at.
  gui::TBitmap& Image(TsSkinProvider* p, const std::string& name) {
    // Without this the provider could keep the image it has, and a field changed directly by a
    // test would not show. The reference returned is the provider's own cache and not a copy, so
    // pixels needed after the next call must be read or copied before it.
    p->SkinData()->InvalidateCache();
    EXPECT_TRUE(p->PrepareCache());
    gui::TBitmap& cache = *p->SkinData()->FCache;
    report::SaveBitmapToPng(cache, std::string("Z:") + KORVAN_FORMS_OUT + "/" + name + ".png");
    return cache;
  }
  // The size of the whole window with its frame and title, which is what the cached image covers.
  static gui::TSize WindowSize(gui::TForm* f) {
    RECT r;
    GetWindowRect(f->Handle(), &r);
    return {r.right - r.left, r.bottom - r.top};
  }
};

TEST_F(ProviderImage, ANormalFormShowsFrameTitleIconCaptionAndButtons) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Jemaat Mata Air");
  auto* p = new TsSkinProvider(f);
  gui::TBitmap& img = Image(p, "normal_form");
  const gui::TSize size = WindowSize(f);
  ASSERT_EQ(img.Width(), size.cx);
  ASSERT_EQ(img.Height(), size.cy);
  const int frame = p->GetBorderWidth(true);
  EXPECT_EQ(Rgb(img, 1, size.cy / 2), kFrame) << "left frame";
  EXPECT_EQ(Rgb(img, size.cx - 2, size.cy / 2), kFrame) << "right frame";
  EXPECT_EQ(Rgb(img, size.cx / 2, size.cy - 2), kFrame) << "bottom frame";
  EXPECT_EQ(Rgb(img, size.cx / 2, size.cy / 2), kFormActive) << "the client hole holds the form's colour";

  // The title ends below the frame and the caption together, so this value already counts from the
  // top of the window.
  EXPECT_EQ(p->TitleBottom, frame + p->CaptionHeight(true));
  EXPECT_EQ(Rgb(img, p->CaptionRect.Right + 3, p->TitleVCenter), kTitleActive) << "title between caption and buttons";
  EXPECT_EQ(Rgb(img, size.cx / 2, p->TitleBottom - 1), kTitleActive) << "the title's last row";

  ASSERT_FALSE(p->IconRect.IsEmpty());
  EXPECT_EQ(p->IconRect.Left, frame);
  EXPECT_EQ(p->IconRect.Width(), 16);
  // The limit of 20 asks only that something was drawn; an exact number would depend on the icon
  // the system supplies.
  EXPECT_GT(CountIn(img, p->IconRect, [](uint32_t c) { return c != kTitleActive; }), 20) << "the icon is drawn";
  GdiFlush();
  // Read without Rgb, which would have masked off the alpha byte that is wanted here.
  EXPECT_EQ(Pixels32(img).At(Centre(p->IconRect).X, Centre(p->IconRect).Y) >> 24, 255u) << "icon pixels are opaque";

  ASSERT_FALSE(p->CaptionRect.IsEmpty());
  EXPECT_GE(p->CaptionRect.Left, p->IconRect.Right);
  EXPECT_GT(CountIn(img, p->CaptionRect, Light), 20) << "the caption in the title's white";
  // No light pixel may lie between the caption's rectangle and the leftmost button: the text stays
  // inside the space measured for it.
  EXPECT_EQ(CountIn(img, gui::Rect(p->CaptionRect.Right + 1, frame, p->MinBtn.Rect.Left, p->TitleBottom), Light), 0);

  EXPECT_EQ(RgbAt(img, Centre(p->CloseBtn.Rect)), kCloseGlyph);
  EXPECT_EQ(RgbAt(img, Centre(p->MaxBtn.Rect)), kMaxGlyph);
  EXPECT_EQ(RgbAt(img, Centre(p->MinBtn.Rect)), kMinGlyph);
  EXPECT_EQ(p->CloseBtn.GlyphIndex, tgClose);
  // The three checks run from the right edge inwards, close, maximize, minimize, and allow
  // rectangles to touch but not to overlap.
  EXPECT_LE(p->CloseBtn.Rect.Right, size.cx - frame);
  EXPECT_LE(p->MaxBtn.Rect.Right, p->CloseBtn.Rect.Left);
  EXPECT_LE(p->MinBtn.Rect.Right, p->MaxBtn.Rect.Left);
  EXPECT_TRUE(Empty(p->HelpBtn.Rect));
  EXPECT_EQ(p->SysButtonCount(), 3);

  // The field is set directly, with no activation message, and the next Image call rebuilds the
  // picture from it. From there on img must not be read as the active picture.
  p->FormActive = 0;
  gui::TBitmap& inactive = Image(p, "normal_form_inactive");
  EXPECT_EQ(Rgb(inactive, p->CaptionRect.Right + 3, p->TitleVCenter), kTitleInactive);
  EXPECT_EQ(Rgb(inactive, size.cx / 2, size.cy / 2), kFormInactive);
  // Only a difference is asked for, since the faded colour is a mixture with what lies below the
  // glyph.
  EXPECT_NE(RgbAt(inactive, Centre(p->CloseBtn.Rect)), kCloseGlyph) << "an inactive title's buttons are faded";
}

TEST_F(ProviderImage, AToolWindowHasSmallGlyphsAndNoIcon) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsToolWindow, "Alat");
  auto* p = new TsSkinProvider(f);
  gui::TBitmap& img = Image(p, "tool_window");
  EXPECT_EQ(p->CaptionHeight(true), GetSystemMetrics(SM_CYSMCAPTION));
  EXPECT_TRUE(p->IconRect.IsEmpty());
  EXPECT_EQ(p->CloseBtn.GlyphIndex, tgSmallClose);
  EXPECT_EQ(p->CloseBtn.Rect.Width(), 16);
  EXPECT_EQ(RgbAt(img, Centre(p->CloseBtn.Rect)), kSmallClose);
  EXPECT_TRUE(Empty(p->MaxBtn.Rect));
  EXPECT_TRUE(Empty(p->MinBtn.Rect));
  EXPECT_EQ(p->SysButtonCount(), 1);
  // With no icon before it, the caption begins at most 6 pixels after the frame.
  EXPECT_LE(p->CaptionRect.Left, p->GetBorderWidth(true) + 6) << "the caption starts at the frame";
  EXPECT_GT(CountIn(img, p->CaptionRect, Light), 10);
}

// A skin that cannot be read leaves the form in the skin it had: the manager keeps that skin
// loaded and gives it to the form again, frame, title and buttons as before.
TEST_F(ProviderImage, AFormKeepsItsSkinWhenTheNextOneIsRefused) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Jemaat Mata Air");
  auto* p = new TsSkinProvider(f);
  f->Show();
  gui::TBitmap& before = Image(p, "refused_skin_before");
  const gui::TSize size = WindowSize(f);
  ASSERT_EQ(Rgb(before, 1, size.cy / 2), kFrame);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvan-refused-skin";
  std::filesystem::create_directories(dir / "Rusak");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the manager reads it.
  std::ofstream(dir / "Rusak" / "Options.dat") << "[GLOBALINFO]\r\nBTNCOLOR1ACTIVE=biru\r\n[BUTTON]\r\nCOLOR=1\r\n";
  manager->SetSkinDirectory(rtl::U8(dir.wstring()));
  manager->SetSkinName("Rusak");
  // Exactly one message: the refusal is reported once, and going back to the old skin reports
  // nothing more.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Caption, "Error");
  EXPECT_EQ(manager->SkinName(), "Korvan Forms");
  ASSERT_TRUE(p->SkinData()->IsSkinned());
  // The image is rebuilt after the refusal, so the checks below see the skin data now in use and
  // not pixels left from before.
  gui::TBitmap& after = Image(p, "refused_skin_after");
  EXPECT_EQ(Rgb(after, 1, size.cy / 2), kFrame) << "left frame";
  EXPECT_EQ(Rgb(after, size.cx / 2, p->TitleBottom - 1), kTitleActive) << "the title";
  EXPECT_EQ(RgbAt(after, Centre(p->CloseBtn.Rect)), kCloseGlyph) << "the close button";
  f->Hide();
  // The same order as in TearDown, done early because the directory can only be removed once the
  // manager is gone.
  forms.clear();
  manager.reset();  // its listing holds the directory open
  std::filesystem::remove_all(dir);
}

// A 16 x 16 icon of one colour (32 bits a pixel, no see-through part).
HICON SolidIcon(COLORREF color) {
  // The mask has one bit a pixel, so 16 pixels take 2 bytes and 16 rows take 32; zero bits make
  // every pixel opaque.
  const std::vector<uint8_t> opaque(16 * 2, 0);
  // A COLORREF has red in its lowest byte and the icon's pixels have it above green and blue, so
  // the channels are put in place one by one: RGB(0x20, 0xB0, 0x40) becomes 0xFF20B040.
  const std::vector<uint32_t> pixels(16 * 16, 0xFF000000u | GetRValue(color) << 16 | GetGValue(color) << 8 |
                                                  GetBValue(color));
  // The caller owns the icon and has to destroy it.
  return CreateIcon(nullptr, 16, 16, 1, 32, opaque.data(), reinterpret_cast<const BYTE*>(pixels.data()));
}

// The icon a form is given of its own (WM_SETICON) is the one its title shows.
TEST_F(ProviderImage, TheFormsOwnIconShowsInItsTitle) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Ikon Sendiri");
  HICON icon = SolidIcon(RGB(0x20, 0xB0, 0x40));
  // Both sizes are set before the provider is made, so whichever one it picks has the same colour.
  SendMessageW(f->Handle(), WM_SETICON, ICON_SMALL, LPARAM(icon));
  SendMessageW(f->Handle(), WM_SETICON, ICON_BIG, LPARAM(icon));
  auto* p = new TsSkinProvider(f);
  gui::TBitmap& img = Image(p, "own_icon_form");
  ASSERT_FALSE(p->IconRect.IsEmpty());
  EXPECT_EQ(RgbAt(img, Centre(p->IconRect)), 0x20B040u);
  // Every pixel must match, so the icon fills its rectangle without an edge blended into the
  // title.
  EXPECT_EQ(CountIn(img, p->IconRect, [](uint32_t c) { return c == 0x20B040u; }), p->IconRect.Width() * p->IconRect.Height());
  f->Hide();
  // The window refers to the icon without owning it, so the form goes first and the icon after it.
  forms.clear();
  DestroyIcon(icon);
}

// The caption's font follows the manager's main font mode: a custom main font is the
// caption's font, and without one the caption keeps the system's caption font.
TEST_F(ProviderImage, TheCaptionFollowsTheMainFontMode) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Warta Jemaat Minggu");
  auto* p = new TsSkinProvider(f);
  // Copies the strip from the icon to the leftmost button out of the image, since the next call
  // rebuilds the same cache and a reference would compare the picture with itself.
  auto caption = [&](const std::string& name) {
    gui::TBitmap& img = Image(p, name);
    std::vector<uint32_t> px;
    for (int y = p->GetBorderWidth(true); y < p->TitleBottom; ++y)
      for (int x = p->IconRect.Right; x < p->MinBtn.Rect.Left; ++x) px.push_back(Rgb(img, x, y));
    return px;
  };
  ASSERT_EQ(manager->Fonts.MainMode(), TacFontMode::fmDefault);
  const std::vector<uint32_t> plain = caption("caption_default_font");
  manager->Fonts.SetMainFont("Courier");
  manager->Fonts.SetMainMode(TacFontMode::fmCustom);
  const std::vector<uint32_t> custom = caption("caption_custom_font");
  EXPECT_NE(custom, plain) << "the custom font writes the caption";
  manager->Fonts.SetMainMode(TacFontMode::fmDefault);
  // Equal pixel by pixel: the custom font leaves no trace, and the difference found above comes
  // from the font and not from chance between two builds.
  EXPECT_EQ(caption("caption_default_font_again"), plain);
}

TEST_F(ProviderImage, ARightToLeftFormMirrorsIconButtonsAndCaption) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Jemaat");
  // Read right to left on a system set up for it (which also aligns it to the right).
  const bool middleEast = gui::SysLocale.MiddleEast;
  // This flag is shared by the whole process, hence the saved value that the last line puts back
  // for the tests that follow.
  gui::SysLocale.MiddleEast = true;
  f->SetBiDiMode(gui::TBiDiMode::bdRightToLeft);
  auto* p = new TsSkinProvider(f);
  ASSERT_TRUE(p->RTLSysButtons());
  gui::TBitmap& img = Image(p, "rtl_form");
  const gui::TSize size = WindowSize(f);
  const int frame = p->GetBorderWidth(true);
  // The icon keeps at least 4 pixels from the edge: a frame of 3 gives 4, a frame of 8 gives 8.
  EXPECT_EQ(p->IconRect.Right, size.cx - std::max(4, frame)) << "the icon at the right";
  EXPECT_EQ(p->CloseBtn.Rect.Left, frame) << "the close button first from the left";
  // On whole numbers, less than Left + 1 means at most Left: the buttons may touch, as in the
  // ordinary direction.
  EXPECT_LT(p->CloseBtn.Rect.Right, p->MaxBtn.Rect.Left + 1);
  EXPECT_LT(p->MaxBtn.Rect.Right, p->MinBtn.Rect.Left + 1);
  EXPECT_EQ(RgbAt(img, Centre(p->CloseBtn.Rect)), kCloseGlyph);
  ASSERT_FALSE(p->CaptionRect.IsEmpty());
  EXPECT_GT(p->CaptionRect.Left, size.cx / 2) << "left justification turns to the right";
  EXPECT_LE(p->CaptionRect.Right, p->IconRect.Left);
  EXPECT_GT(CountIn(img, p->CaptionRect, Light), 20);
  EXPECT_GT(CountIn(img, p->IconRect, [](uint32_t c) { return c != kTitleActive; }), 20);
  gui::SysLocale.MiddleEast = middleEast;
}

TEST_F(ProviderImage, AFormWithoutSystemMenuHasNoButtons) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSingle, "Tanpa Menu");
  f->BorderIcons = 0;
  // NewForm has already created the window with its system menu, so the changed border icons need
  // a new one. The provider is made only afterwards and so hooks the final window.
  f->RecreateWnd();
  f->HandleNeeded();
  auto* p = new TsSkinProvider(f);
  gui::TBitmap& img = Image(p, "no_system_menu");
  const gui::TSize size = WindowSize(f);
  EXPECT_EQ(p->SysButtonCount(), 0);
  for (const TacTitleButtonData* b : {&p->CloseBtn, &p->MaxBtn, &p->MinBtn, &p->HelpBtn}) EXPECT_TRUE(Empty(b->Rect));
  const int frame = p->GetBorderWidth(true);
  // The strip from 60 to 4 pixels inside the right frame is where the buttons would otherwise
  // stand; a single pixel of another colour there fails.
  EXPECT_EQ(CountIn(img, gui::Rect(size.cx - frame - 60, frame, size.cx - frame - 4, p->TitleBottom),
                    [](uint32_t c) { return c != kTitleActive; }),
            0)
      << "the title's right end is plain";
  EXPECT_GT(CountIn(img, p->CaptionRect, Light), 20);
}

TEST_F(ProviderImage, AnIconicFormGetsATitleOnlyImage) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Ikon");
  auto* p = new TsSkinProvider(f);
  ShowWindow(f->Handle(), SW_SHOWMINNOACTIVE);
  // If the window did not become iconic, the measures below would be taken from an ordinary form.
  ASSERT_TRUE(IsIconic(f->Handle()));
  gui::TBitmap& img = Image(p, "iconic_form");
  EXPECT_EQ(img.Width(), 160);
  // The height is one border, the caption and 2 more pixels, with no client part, so the window's
  // own size plays no role here.
  EXPECT_EQ(img.Height(), p->GetOwnBorderWidth(true) + p->CaptionHeight(true) + 2);
  EXPECT_EQ(Rgb(img, 80, p->TitleVCenter), kTitleActive);
  EXPECT_EQ(p->MinBtn.GlyphIndex, tgNorm) << "minimize shows restore";
  EXPECT_EQ(RgbAt(img, Centre(p->CloseBtn.Rect)), kCloseGlyph);
  EXPECT_LE(p->CloseBtn.Rect.Right, 160);
  ShowWindow(f->Handle(), SW_HIDE);
}

TEST_F(ProviderImage, AFormHeaderExtendsTheTitleInItsOwnSection) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Kepala");
  auto* p = new TsSkinProvider(f);
  ASSERT_GE(p->HeaderSkinIndex, 0);
  gui::TBitmap& plain = Image(p, "header_none");
  EXPECT_EQ(Rgb(plain, plain.Width() / 2, p->TitleBottom + 2), kFormActive) << "no header: the form below the title";
  // The header adds 6 rows directly below the title: the row at TitleBottom + 2 lies in it and the
  // one at + 8 is past it. The first of these is the row that showed the form's colour before.
  p->FormHeader.AdditionalHeight = 6;
  gui::TBitmap& img = Image(p, "header");
  EXPECT_EQ(Rgb(img, img.Width() / 2, p->TitleBottom + 2), 0x00FF00u) << "the header's active colour";
  EXPECT_EQ(Rgb(img, img.Width() / 2, p->TitleBottom + 8), kFormActive);
  EXPECT_EQ(RgbAt(img, Centre(p->CloseBtn.Rect)), kCloseGlyph) << "the buttons stay on top";
}

TEST_F(ProviderImage, TheFramePartsAndTheClientAreCopiedFromTheImage) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Bingkai");
  auto* p = new TsSkinProvider(f);
  p->SkinData()->InvalidateCache();
  const gui::TSize size = WindowSize(f);
  gui::TBitmap window(size.cx, size.cy);
  // The whole target gets a colour the skin does not use, so untouched places can be told from
  // painted ones. TColor has red in its lowest byte, so 0x563412 reads back through Rgb as
  // 0x123456.
  FillRectOnDC(window.Canvas().Handle(), gui::Rect(0, 0, size.cx, size.cy), gui::TColor(0x563412));
  p->PaintNonClient(window.Canvas().Handle());
  ASSERT_FALSE(p->SkinData()->FCacheInvalid) << "painting the frame rebuilds the image first";
  gui::TBitmap& cache = *p->SkinData()->FCache;
  EXPECT_EQ(Rgb(window, size.cx / 2, p->TitleVCenter), kTitleActive);
  EXPECT_EQ(RgbAt(window, Centre(p->CloseBtn.Rect)), kCloseGlyph);
  EXPECT_EQ(Rgb(window, 1, size.cy / 2), kFrame);
  EXPECT_EQ(Rgb(window, size.cx - 2, size.cy / 2), kFrame);
  EXPECT_EQ(Rgb(window, size.cx / 2, size.cy - 2), kFrame);
  EXPECT_EQ(Rgb(window, size.cx / 2, size.cy / 2), 0x123456u) << "the client is not the frame's business";
  // The corner is compared with the cache itself instead of a fixed colour: whatever the skin
  // draws there must have been copied.
  EXPECT_EQ(Rgb(window, 2, 2), Rgb(cache, 2, 2));

  RECT cr;
  GetClientRect(f->Handle(), &cr);
  // This bitmap begins at the client area's corner, unlike the one above, which begins at the
  // window's.
  gui::TBitmap client(cr.right, cr.bottom);
  FillRectOnDC(client.Canvas().Handle(), gui::Rect(0, 0, cr.right, cr.bottom), gui::TColor(0x563412));
  p->PaintClientBackground(client.Canvas().Handle(), gui::Rect(0, 0, cr.right, cr.bottom), false);
  EXPECT_EQ(Rgb(client, cr.right / 2, cr.bottom / 2), kFormActive);
  EXPECT_FALSE(p->RepaintClient);
}

TEST_F(ProviderImage, TitleButtonsRepaintOverTheSavedTitle) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Tombol");
  auto* p = new TsSkinProvider(f);
  gui::TBitmap& img = Image(p, "buttons_before");
  const int right = img.Width() - p->GetBorderWidth(true);
  // This point lies 5 pixels left of the minimize button: inside the strip wiped below, which
  // begins at 10, but outside every button, so only the restored title can colour it.
  const gui::TPoint beside{p->MinBtn.Rect.Left - 5, p->TitleVCenter};
  // Wipes title and buttons in the cached image to black. Drawing the buttons alone would leave
  // the space between them black, so the colours found later show that the saved title is laid
  // down first.
  FillRectOnDC(img.Canvas().Handle(), gui::Rect(p->MinBtn.Rect.Left - 10, 0, right, p->TitleBottom), gui::TColor(0));
  ASSERT_EQ(RgbAt(img, beside), 0u);
  p->PaintTitleButtons(img, img.Width());
  EXPECT_EQ(RgbAt(img, beside), kTitleActive) << "the clean title is put back";
  EXPECT_EQ(RgbAt(img, Centre(p->CloseBtn.Rect)), kCloseGlyph);
  EXPECT_EQ(RgbAt(img, Centre(p->MinBtn.Rect)), kMinGlyph);
}

TEST_F(Provider, MainMenuLinesAreCountedAndCached) {
  gui::TForm* f = NewForm(TFormBorderStyle::bsSizeable, "Menu");
  auto* p = new TsSkinProvider(f);
  EXPECT_FALSE(p->HasVisibleMainMenu());
  EXPECT_EQ(p->MenuLineHeight(), 0);
  EXPECT_EQ(p->GetMenuLineCount(), 0);
  auto* menu = new gui::TMainMenu(f);
  // Seven captions, each made longer by a second word, fit on one line at a width of 900 but not
  // at 160.
  for (const char* caption : {"File", "Master", "Ibadah", "Sakramen", "Report", "Tools", "About"}) {
    auto* item = new gui::TMenuItem(menu);
    item->SetCaption(std::string(caption) + " Jemaat");
    menu->Items()->Add(item);
  }
  f->SetMenu(menu);
  EXPECT_TRUE(p->HasVisibleMainMenu());
  EXPECT_TRUE(p->HasMenuLine());
  EXPECT_EQ(p->MenuLineHeight(), GetSystemMetrics(SM_CYMENU) - 1);
  // -1 marks the count as unknown and makes the next question measure again. A change of width
  // alone does not reset it, as the second resize shows: the answer stays 1 until the mark is set
  // once more.
  p->MenuLineCount = -1;
  SetWindowPos(f->Handle(), nullptr, 0, 0, 900, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(p->GetMenuLineCount(), 1);
  SetWindowPos(f->Handle(), nullptr, 0, 0, 160, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(p->GetMenuLineCount(), 1) << "kept until a change asks again";
  p->MenuLineCount = -1;
  EXPECT_GE(p->GetMenuLineCount(), 2) << "a narrow form wraps its menu bar";
  // The menu stays attached to the form; only its items are hidden, which is enough to take the
  // line away.
  for (int i = 0; i < menu->Items()->Count(); ++i) menu->Items()->Items(i)->SetVisible(false);
  EXPECT_FALSE(p->HasMenuLine()) << "no visible item, no menu line";
}

// ---------------------------------------------------------------- desktop composition

TEST_F(Provider, DesktopCompositionServicesAnswerWhatTheSystemHas) {
  // The system library is asked directly, so the expected answer does not come from the code under
  // test. A null handle is allowed for and leads to the answers for a system without it.
  HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
  auto isOn = dwm ? reinterpret_cast<HRESULT(WINAPI*)(BOOL*)>(
                        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")))
                  : nullptr;
  BOOL on = FALSE;
  // The order matters: the function is called only if it was found, and its result is read only if
  // the call succeeded.
  const bool expected = Globals().WinVersionFlag >= 6 && isOn && SUCCEEDED(isOn(&on)) && on;
  EXPECT_EQ(IsCompositionEnabled(), expected);
  EXPECT_EQ(IsCompositionEnabled(), expected) << "asked once, answered alike";

  gui::TForm* f = NewForm();
  auto* p = new TsSkinProvider(f);
  EXPECT_EQ(p->Composition, expected);
  const bool hasAttribute = dwm && GetProcAddress(dwm, "DwmSetWindowAttribute");
  const int32_t value = 1;
  const HRESULT hr = SetDwmWindowAttribute(f->Handle(), 3, &value, sizeof value);
  // Only the lacking function has a fixed answer. Where it exists the result is up to the system
  // and is not checked.
  if (!hasAttribute) { EXPECT_EQ(hr, E_NOTIMPL); }
  SetDwmTransitions(f->Handle(), true);

  // The region passes into the callee's ownership, and the test must not delete it again.
  // GetObjectType answers 0 for a handle that no longer names an object.
  HRGN region = CreateRectRgn(0, 0, 10, 10);
  EnableBlurBehind(f->Handle(), true, region);
  EXPECT_EQ(GetObjectType(region), 0u) << "the region is deleted in every case";

  // These refusals have to be tried before PrepareCache: the first fails on its width of 0, the
  // other two because no image has been built.
  EXPECT_FALSE(SetIconicThumbnail(f->Handle(), p, 0, 100)) << "no size, no thumbnail";
  EXPECT_FALSE(SetIconicThumbnail(f->Handle(), p, 200, 100)) << "no image yet";
  EXPECT_FALSE(SetLivePreviewBitmap(f->Handle(), p));
  p->SkinData()->InvalidateCache();
  ASSERT_TRUE(p->PrepareCache());
  const bool hasThumbnail = dwm && GetProcAddress(dwm, "DwmSetIconicThumbnail");
  const bool thumb = SetIconicThumbnail(f->Handle(), p, 200, 100);
  // Where the library has the function, success still depends on the system, so only the lacking
  // case is fixed. The thumbnail mark must be gone either way.
  if (!hasThumbnail) { EXPECT_FALSE(thumb); }
  EXPECT_EQ(p->FormState() & psThumbnail, 0u) << "the thumbnail mark goes when it is done";
  SetLivePreviewBitmap(f->Handle(), p);
  EXPECT_EQ(p->FormState() & psThumbnail, 0u);
  InvalidateIconicBitmaps(f->Handle());
  if (dwm) FreeLibrary(dwm);
}

}  // namespace
}  // namespace skin
