// A skinned form's passing looks and moves under Wine: the veil over a disabled form, the
// caption cover during a caption change, snapping to the work area and glued forms, and the
// exchange with a (fake) skin editor window.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../gui/GuiTestSupport.h"
#include "../SkinEngineEnvironment.h"
#include "../SkinHarness.h"
#include "gui/Forms.h"
#include "report/Render.h"
#include "skin/core/acLivePreview.h"
#include "skin/core/sConst.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acScaleThread.h"
#include "skin/forms/sFrameAdapter.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinPreview.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {
namespace {

// Wine shows the host's root directory as drive Z:, so the path macro must hold an absolute Unix
// path for the skin directory to be found.
const std::string kSkins = std::string("Z:") + KORVAN_FORM_SKINS;
constexpr uint32_t kFormActive = 0xEEEEEE;

// The last picture handed to a layered window, copied.
struct LastPicture {
  // Tests compare this with the window they expect before they trust the picture, since any
  // layered window of the process that goes through the hook can replace it.
  HWND Wnd = nullptr;
  std::unique_ptr<gui::TBitmap> Bitmap;
};
// Holds just the newest picture. A call that passes no size or no source leaves it as it was, so
// an old picture can outlast later alpha or position changes.
LastPicture g_last;
// Every window and alpha handed over, in order.
std::vector<std::pair<HWND, int>> g_alphas;
// The function that was installed before the hook. RecordUpdate forwards to it, so windows still
// appear on screen, and TearDown puts it back.
TUpdateLayeredWindow g_realUpdate = nullptr;

// Stands in for the layered window call with the same signature. It logs the alpha first, copies
// the picture while the caller's source DC is still valid, and then passes every argument on
// unchanged, so the caller gets the real result.
BOOL WINAPI RecordUpdate(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  // An alpha of -1 marks a call without a blend structure, which keeps it apart from the real
  // range 0 to 255.
  g_alphas.push_back({wnd, blend ? blend->SourceConstantAlpha : -1});
  if (size && src) {
    g_last.Wnd = wnd;
    g_last.Bitmap = std::make_unique<gui::TBitmap>(size->cx, size->cy, gui::pf32bit);
    // A plain 32-bit copy takes the alpha byte along with the colour. The snapshot and shadow band
    // tests read that byte from this copy.
    BitBlt(g_last.Bitmap->Canvas().Handle(), 0, 0, size->cx, size->cy, src, 0, 0, SRCCOPY);
  }
  return g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
}

// A form that notes what covers it when its caption changes.
class WatchedForm : public gui::TForm {
 public:
  WatchedForm() : gui::TForm(nullptr) {}
  TsSkinProvider* provider = nullptr;
  // Worked out afresh at each WM_SETTEXT that arrives once a provider is set, so it describes the
  // latest caption change and not an earlier one.
  bool coveredAtText = false;
  // The two start at the values the caption test does not want. If the region were never examined,
  // both of its expectations would fail instead of passing by default.
  bool frameCovered = false, clientCovered = true;

 protected:
  // Looks at the cover before the base class handles the message, which is the moment the old
  // caption is still in place. Afterwards the cover may already be gone.
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == WM_SETTEXT && provider) {
      coveredAtText = provider->CaptForm && IsWindowVisible(provider->CaptForm->Handle());
      if (coveredAtText) {
        // GetWindowRgn copies into a region that must already exist, so an empty one is made first
        // and deleted by this method afterwards.
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(provider->CaptForm->Handle(), r);
        // The client rectangle is taken in window coordinates because the cover's region counts
        // from its window's corner too. Point 2,2 lies in the frame, and the client's centre
        // stands for the area that must stay open.
        const gui::TRect c = GetClientRectInWindow(Handle());
        frameCovered = PtInRegion(r, 2, 2);
        clientCovered = PtInRegion(r, (c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2);
        DeleteObject(r);
      }
    }
    gui::TForm::WndProc(m);
  }
};

// Gives each test a loaded skin, a recording hook in place of the layered window call, and forms
// whose providers are attached by hand. Tests create their forms through NewForm, change them or
// send messages, and then read provider state, real window rectangles and the recorded pictures.
class FormLooks : public guitest::WithRecordedDialogs {
 protected:
  void SetUp() override {
    WithRecordedDialogs::SetUp();
    manager = skintest::TestSkinManager(kSkins, "Korvan Forms");
    ASSERT_TRUE(manager->IsSkinLoaded());
    // The providers here are placed by the tests: the window-creation hook makes none.
    manager->SetSkinningRules(srStdDialogs);
    // The old pointer must be saved before it is overwritten. With the order reversed,
    // RecordUpdate would forward to itself without end.
    g_realUpdate = UpdateLayeredWindowProc;
    UpdateLayeredWindowProc = &RecordUpdate;
  }
  // Takes things down in reverse: the hook goes first, so that windows closing below are no longer
  // recorded, then the forms with their providers, and the manager only after them. The alpha log
  // is not emptied here, so a test that reads it clears it first.
  void TearDown() override {
    UpdateLayeredWindowProc = g_realUpdate;
    g_last = {};
    forms.clear();
    ClearSkinnedForms();
    manager.reset();
    WithRecordedDialogs::TearDown();
  }
  // Builds a form without showing it. The caption is set while the provider is still null, so
  // WatchedForm does not take it for a caption change to examine. The window handle exists before
  // the provider is attached, and the fixture keeps ownership of the form. The name matters beyond
  // the title: glued forms are listed by it.
  WatchedForm* NewForm(const std::string& name, int left, int top, int width = 300, int height = 180) {
    forms.push_back(std::make_unique<WatchedForm>());
    WatchedForm* f = forms.back().get();
    f->SetName(name);
    f->SetCaption(name);
    f->SetBounds(left, top, width, height);
    f->HandleNeeded();
    f->provider = new TsSkinProvider(f);
    AddSkinnedForm(f);
    return f;
  }
  std::unique_ptr<TsSkinManager> manager;
  std::vector<std::unique_ptr<WatchedForm>> forms;
};

// GDI may batch its drawing, so the flush is needed before the bitmap's memory is read directly.
// The alpha byte is masked off, leaving red in bits 16 to 23 and blue in the lowest byte.
uint32_t PixelAt(gui::TBitmap& b, int x, int y) {
  GdiFlush();
  return Pixels32(b).At(x, y) & 0xFFFFFF;
}

TEST_F(FormLooks, ADisabledFormIsVeiledInItsTintUntilEnabled) {
  WatchedForm* f = NewForm("Warga", 80, 80);
  f->Show();
  TsSkinProvider* p = f->provider;
  // This colour has red in its lowest byte, the reverse of what PixelAt returns, which is why the
  // check below looks for red in the high byte.
  p->DisabledBlendColor = 0x0000FF;  // red
  p->DisabledBlendValue = 128;
  p->UpdateDisabledLook();
  EXPECT_FALSE(p->DisabledForm) << "an enabled form has no veil";

  f->SetEnabled(false);
  p->UpdateDisabledLook();
  ASSERT_TRUE(p->DisabledForm);
  EXPECT_TRUE(IsWindowVisible(p->DisabledForm->Handle()));
  ASSERT_EQ(g_last.Wnd, p->DisabledForm->Handle());
  report::SaveBitmapToPng(*g_last.Bitmap, std::string("Z:") + KORVAN_FORMS_OUT + "/disabled_veil.png");
  RECT wr, vr;
  GetWindowRect(f->Handle(), &wr);
  GetWindowRect(p->DisabledForm->Handle(), &vr);
  EXPECT_EQ(vr.left, wr.left);
  EXPECT_EQ(vr.top, wr.top);
  EXPECT_EQ(g_last.Bitmap->Width(), wr.right - wr.left);
  // The picture's centre lies in the client area, clear of title and frame. An untinted grey has
  // equal red and blue there, so it could not pass the margin of 40.
  const uint32_t c = PixelAt(*g_last.Bitmap, g_last.Bitmap->Width() / 2, g_last.Bitmap->Height() / 2);
  EXPECT_GT(int(c >> 16), int(c & 0xFF) + 40) << "the client area leans to the veil's red: " << std::hex << c;
  EXPECT_LT(int(c & 0xFF), 0xEE);
  EXPECT_EQ(p->FormActive, 0) << "the title behind the veil is inactive";

  // Blurred, the title's text and glyphs smear while the wide client keeps its colour.
  std::unique_ptr<gui::TBitmap> sharp = std::move(g_last.Bitmap);
  p->DisabledBlured = true;
  p->UpdateDisabledLook();
  ASSERT_TRUE(g_last.Bitmap);
  report::SaveBitmapToPng(*g_last.Bitmap, std::string("Z:") + KORVAN_FORMS_OUT + "/disabled_veil_blurred.png");
  gui::TBitmap& blurred = *g_last.Bitmap;
  ASSERT_EQ(blurred.Width(), sharp->Width());
  // Returns the largest difference among the three colour channels. For 0x102030 against 0x102820
  // the gaps are 16, 8 and 0, so the result is 16.
  auto channelGap = [](uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
  };
  // Counts title pixels whose colour moved by more than 8 in some channel, leaving out a rim of
  // two pixels on each side. The comparison adds 0 or 1, and titlePixels advances with x, so both
  // numbers cover the same area.
  int smeared = 0, titlePixels = 0;
  for (int y = 2; y < p->TitleBottom - 2; ++y)
    for (int x = 2; x < sharp->Width() - 2; ++x, ++titlePixels)
      smeared += channelGap(PixelAt(blurred, x, y), PixelAt(*sharp, x, y)) > 8;
  // Multiplying by 20 asks for more than five percent without any division: of 3000 title pixels
  // at least 151 must have changed.
  EXPECT_GT(smeared * 20, titlePixels) << "the title is no longer sharp";
  // A point two thirds down lies well inside the plain client, where blurring mixes like colours,
  // so only a small drift is allowed.
  const int mid = sharp->Width() / 2, y = sharp->Height() * 2 / 3;
  EXPECT_LT(channelGap(PixelAt(blurred, mid, y), PixelAt(*sharp, mid, y)), 12) << "the client keeps its tint";

  f->SetEnabled(true);
  p->UpdateDisabledLook();
  EXPECT_FALSE(p->DisabledForm) << "enabled again, the veil goes";
}

// With a border window the veil lies over the border window's image: the shadow band
// around the frame stays clear, blurred or not, so only the frame and the client are veiled.
TEST_F(FormLooks, TheVeilLeavesTheShadowBandClear) {
  manager->SetExtendedBorders(true);
  WatchedForm* f = NewForm("Bayangan", 80, 80);
  f->Show();
  TsSkinProvider* p = f->provider;
  p->UpdateExtBorders(true);
  ASSERT_TRUE(p->BorderForm);
  const TacRect band = p->GetShadowSize();
  // With a band of zero width the counting loop below would not run at all and the test would pass
  // without checking anything.
  ASSERT_GT(band.Left, 2) << "the test skin needs a shadow";
  f->SetEnabled(false);
  // The form stays disabled through both passes and just the blur setting changes, so the second
  // pass updates an existing veil instead of making the first one.
  for (bool blurred : {false, true}) {
    p->DisabledBlured = blurred;
    p->UpdateDisabledLook();
    ASSERT_TRUE(g_last.Bitmap) << blurred;
    GdiFlush();
    TBitmap32 px = Pixels32(*g_last.Bitmap);
    int shown = 0;
    // The picture starts at the border window's outer edge, so columns 0 to band.Left - 1 are the
    // left shadow. The whole 32-bit value is compared with zero: even a black pixel counts as
    // shown if it has any alpha.
    for (int y = 0; y < px.Height(); ++y)
      for (int x = 0; x < band.Left; ++x) shown += px.At(x, y) != 0;
    EXPECT_EQ(shown, 0) << (blurred ? "blurred" : "sharp") << ": the shadow band is clear";
    const uint32_t mid = px.At(px.Width() / 2, px.Height() / 2);
    EXPECT_NE(mid >> 24, 0u) << "the client is veiled";
  }
  f->SetEnabled(true);
  p->UpdateDisabledLook();
  manager->SetExtendedBorders(false);
}

// The order a menu's loop leaves is kept for the screen's late reports of what the menu laid
// bare; a window the program raises meanwhile (as a menu command bringing a form up does)
// keeps the place it was given over the form, also where the check then restacks the forms.
TEST_F(FormLooks, AWindowTheProgramRaisesAfterAMenuKeepsItsPlace) {
  manager->SetExtendedBorders(true);
  auto plain = std::make_unique<gui::TForm>(nullptr);  // no provider: nothing of the skin watches it
  plain->SetCaption("Catatan");
  plain->SetBounds(140, 120, 260, 160);
  plain->Show();
  WatchedForm* f = NewForm("Menu Jemaat", 80, 80);
  f->Show();
  f->provider->UpdateExtBorders(true);
  ASSERT_TRUE(f->provider->BorderForm && f->provider->BorderForm->Handle());
  const HWND border = f->provider->BorderForm->Handle(), form = f->Handle(), raised = plain->Handle();
  // Sets a known starting order. The pump afterwards lets the resulting messages be handled, so
  // that late activation or painting does not disturb the order during the test proper.
  SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  skintest::TSkinHarness::Pump(100);
  // Walks down the z-order from the upper window. GW_HWNDNEXT yields the next window below, and
  // running out of windows means the other one is not beneath it.
  const auto above = [](HWND upper, HWND lower) {
    for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
      if (w == lower) return true;
    return false;
  };
  ASSERT_TRUE(above(form, raised)) << "the form lies over the other window before its menu";

  // Sent directly, this makes the form react as if a menu had just closed, with no menu opened.
  SendMessageW(form, WM_EXITMENULOOP, 0, 0);
  // The program puts the other window over the form, right under the form's border window.
  SetWindowPos(raised, border, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Long enough for the delayed check after the menu to run. Looking at once would show only the
  // order just set, not whether it survives.
  skintest::TSkinHarness::Pump(400);
  EXPECT_TRUE(above(raised, form)) << "the raised window stays over the form";
  EXPECT_TRUE(above(border, form)) << "the border window over its form";
  manager->SetExtendedBorders(false);
}

TEST_F(FormLooks, ASnapshotShowsTheFormAsItIsOnTopOfEverything) {
  WatchedForm* f = NewForm("Snapshot", 90, 90);
  f->Show();
  // The pixels are read back from the window on screen, so another test's window lying over this
  // one could spoil the comparison.
  guitest::LiftOverOtherTests(f->Handle());
  TsSkinProvider* p = f->provider;
  p->PrepareCache();
  // RDW_UPDATENOW paints frame and client before the call returns. Without it the copy below could
  // catch a window that has not been drawn yet.
  RedrawWindow(f->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT wr;
  GetWindowRect(f->Handle(), &wr);
  gui::TBitmap seen(wr.right - wr.left, wr.bottom - wr.top, gui::pf32bit);
  // A window DC covers the frame as well as the client and starts at the window's corner, so its
  // coordinates match those of the snapshot picture.
  HDC dc = GetWindowDC(f->Handle());
  BitBlt(seen.Canvas().Handle(), 0, 0, seen.Width(), seen.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(f->Handle(), dc);

  std::unique_ptr<TacGlowForm> snap = CreateSnapshotForm(f->Handle(), p);
  ASSERT_TRUE(snap && snap->HandleAllocated());
  HWND s = snap->Handle();
  EXPECT_TRUE(IsWindowVisible(s));
  const LONG_PTR ex = GetWindowLongPtrW(s, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  RECT sr;
  GetWindowRect(s, &sr);
  EXPECT_EQ(sr.left, wr.left);
  EXPECT_EQ(sr.top, wr.top);
  EXPECT_EQ(sr.right - sr.left, wr.right - wr.left);
  ASSERT_EQ(g_last.Wnd, s);
  report::SaveBitmapToPng(*g_last.Bitmap, std::string("Z:") + KORVAN_FORMS_OUT + "/snapshot.png");
  // One point lies in the title and one in the client, since the two are painted by different
  // means. Colour and alpha are checked apart because the copy from the screen is a reference for
  // colour only.
  for (gui::TPoint at : {gui::TPoint{seen.Width() / 2, p->TitleVCenter}, gui::TPoint{seen.Width() / 2, seen.Height() / 2}}) {
    GdiFlush();
    const uint32_t c = Pixels32(*g_last.Bitmap).At(at.X, at.Y);
    EXPECT_EQ(c & 0xFFFFFF, PixelAt(seen, at.X, at.Y)) << "the form as it shows";
    EXPECT_EQ(c >> 24, 255u) << "opaque";
  }
  EXPECT_EQ(CreateSnapshotForm(nullptr, p), nullptr);
}

TEST_F(FormLooks, TheCaptionIsCoveredOnlyWhileItChanges) {
  WatchedForm* f = NewForm("Keluarga", 100, 90);
  f->Show();
  guitest::LiftOverOtherTests(f->Handle());
  TsSkinProvider* p = f->provider;
  p->PrepareCache();
  // The text goes in as a message, the route on which WatchedForm looks for the cover. SendMessage
  // returns after handling is complete, so the cover must already be gone by the checks that
  // follow.
  SendMessageW(f->Handle(), WM_SETTEXT, 0, LPARAM(L"Warga Jemaat"));
  EXPECT_TRUE(f->coveredAtText) << "the cover lies over the frame while the text changes";
  EXPECT_TRUE(f->frameCovered);
  EXPECT_FALSE(f->clientCovered) << "the client area is never covered";
  EXPECT_FALSE(p->CaptForm) << "and is gone afterwards";
  EXPECT_EQ(f->Caption(), "Warga Jemaat");

  f->Hide();
  SendMessageW(f->Handle(), WM_SETTEXT, 0, LPARAM(L"Tersembunyi"));
  // This is a fresh result, not a leftover from the first change: the hidden form received its own
  // WM_SETTEXT and overwrote the flag.
  EXPECT_FALSE(f->coveredAtText) << "a hidden form's text changes uncovered";
  p->ShowCaptForm();
  EXPECT_FALSE(p->CaptForm) << "a hidden form gets no cover";
}

TEST_F(FormLooks, AFormSnapsToTheWorkAreaAndTakesItsGluedFormsAlong) {
  WatchedForm* main = NewForm("Utama", 200, 200);
  main->Show();
  const gui::TRect work = GetFormWorkArea(main);
  TsSkinProvider* p = main->provider;
  p->SnapBuffer = 10;
  // With a buffer of 10, a distance of 7 from the left edge snaps and one of 11 does not. The y
  // value is passed along to show that an axis away from any edge is left alone.
  int x = work.Left + 7, y = 240;
  p->SnapToEdges(x, y);
  EXPECT_EQ(x, work.Left) << "within the buffer it jumps to the edge";
  EXPECT_EQ(y, 240);
  x = work.Left + 11;
  p->SnapToEdges(x, y);
  EXPECT_EQ(x, work.Left + 11) << "beyond it, it stays";
  p->SetFormState(psNoGlue);
  x = work.Left + 7;
  p->SnapToEdges(x, y);
  EXPECT_EQ(x, work.Left + 7) << "no snapping while held";
  p->SetFormState(0);

  RECT mr;
  GetWindowRect(main->Handle(), &mr);
  // The three neighbours cover the two conditions for gluing: being listed by name and touching.
  // Only the one that meets both is expected to be glued.
  WatchedForm* side = NewForm("Samping", mr.right, mr.top + 20, 120, 100);  // touching on the right
  WatchedForm* apart = NewForm("Jauh", mr.right + 30, mr.top, 120, 100);    // listed but not touching
  WatchedForm* other = NewForm("Lain", mr.left, mr.bottom, 120, 100);       // touching but not listed
  side->Show(), apart->Show(), other->Show();
  p->GluedForms = {"Samping", "Jauh"};
  p->UpdateGluedForms();
  EXPECT_TRUE(p->IsGluedTo(side));
  EXPECT_FALSE(p->IsGluedTo(apart));
  EXPECT_FALSE(p->IsGluedTo(other));

  // Moving the main form and moving its followers are separate steps here. The glued form keeps
  // its offset: it still starts at the main form's right edge, 20 below its top.
  main->SetBounds(main->Left() + 50, main->Top() + 30, main->Width(), main->Height());
  p->MoveGluedForms(false);
  RECT sr, ar;
  GetWindowRect(main->Handle(), &mr);
  GetWindowRect(side->Handle(), &sr);
  GetWindowRect(apart->Handle(), &ar);
  EXPECT_EQ(sr.left, mr.right) << "the glued form follows";
  EXPECT_EQ(sr.top, mr.top + 20);
  // The right edge was read again after the move of 50, so the old edge is that minus 50. With an
  // old edge of 500 the form was placed at 530, and 550 - 50 + 30 gives 530 again.
  EXPECT_EQ(ar.left, mr.right - 50 + 30) << "the other stays where it was";

  // The call goes to the side form's own provider, yet the result shows in the main form's
  // provider: a glued form that is moved by itself has to be dropped from the other's list.
  int sx = side->Left() + 3, sy = side->Top();
  side->provider->SnapToEdges(sx, sy);
  EXPECT_FALSE(p->IsGluedTo(side)) << "dragged by itself, the glued form comes loose";
}

TEST_F(FormLooks, DisablingAFormThroughItsOwnChangeVeilsIt) {
  WatchedForm* f = NewForm("Warga", 80, 80);
  f->Show();
  TsSkinProvider* p = f->provider;
  // A blend value of 255 stands for no veil at all, so disabling the form must then create no
  // window.
  const struct { uint8_t value; bool veiled; } cases[] = {{128, true}, {255, false}};
  for (const auto& c : cases) {
    p->DisabledBlendValue = c.value;
    // Unlike the veil test above, nothing calls UpdateDisabledLook here. The change of the enabled
    // state must bring the veil and take it away on its own.
    f->SetEnabled(false);
    EXPECT_EQ(bool(p->DisabledForm), c.veiled) << "blend value " << int(c.value);
    if (p->DisabledForm) { EXPECT_TRUE(IsWindowVisible(p->DisabledForm->Handle())); }
    f->SetEnabled(true);
    EXPECT_FALSE(p->DisabledForm) << "enabled again, no veil: " << int(c.value);
  }
}

TEST_F(FormLooks, ADragSnapsTheFormAndTakesItsGluedFormAlongTranslucent) {
  WatchedForm* main = NewForm("Utama", 200, 200);
  main->Show();
  RECT mr;
  GetWindowRect(main->Handle(), &mr);
  WatchedForm* side = NewForm("Samping", mr.right, mr.top + 20, 120, 100);
  side->Show();
  TsSkinProvider* p = main->provider;
  p->GluedForms = {"Samping"};
  p->ScreenSnap = true;
  p->SnapBuffer = 10;
  manager->AnimEffects.BlendOnMoving = {true, 48, TacAnimType::atAero};
  manager->AnimEffects.BlendValue = 170;
  const gui::TRect work = GetFormWorkArea(main);
  HWND wnd = main->Handle();

  // The drag of a caption press; what it shows is looked at inside the system's move loop.
  skintest::TFullWindowDrag fullDrag;
  // The low four bits of a system command carry the hit test code, so adding HTCAPTION makes this
  // a move begun by pressing the caption rather than one chosen from the keyboard or menu.
  const bool dragged = skintest::InMoveLoop(wnd, SC_MOVE | HTCAPTION, [&] {
    // The test has listed the side form but not called UpdateGluedForms, so the gluing seen here
    // was done by the start of the drag.
    EXPECT_TRUE(p->IsGluedTo(side)) << "the touching form is glued when the drag starts";
    EXPECT_TRUE(p->FormState() & psBlendMoving);
    EXPECT_TRUE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) << "translucent while dragged";
    // Asks for a place 7 pixels from the edge and expects another: the form's handling of position
    // changes must correct it to the edge before the move takes effect, and carry the side form
    // along.
    SetWindowPos(wnd, nullptr, work.Left + 7, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT sr;
    GetWindowRect(wnd, &mr);
    GetWindowRect(side->Handle(), &sr);
    EXPECT_EQ(mr.left, work.Left) << "within the buffer the form jumps to the edge";
    EXPECT_EQ(mr.top, 260);
    EXPECT_EQ(sr.left, mr.right) << "the glued form follows";
    EXPECT_EQ(sr.top, mr.top + 20);
  });
  // Without this check a move loop that never started would skip every expectation inside the
  // callback and still look like a success.
  ASSERT_TRUE(dragged);
  EXPECT_FALSE(p->FormState() & psBlendMoving);
  EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) << "opaque again after the drag";
  EXPECT_EQ(p->MoveTimer, nullptr);

  // The buffer stays at 10, so the switch alone must be enough to stop the snapping.
  p->ScreenSnap = false;
  SetWindowPos(wnd, nullptr, work.Left + 7, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(wnd, &mr);
  EXPECT_EQ(mr.left, work.Left + 7) << "without snapping it stays where it is put";
}

TEST_F(FormLooks, ASecondFormFliesIntoTheTaskBarAndBackOnItsSystemCommands) {
  WatchedForm* f = NewForm("Warga", 120, 100);
  f->Show();
  TsSkinProvider* p = f->provider;
  HWND wnd = f->Handle();
  manager->AnimEffects.Minimizing.Time = 60;
  // The flight needs composition on later systems; Wine has none, so the form is taken for an
  // older one here.
  const int32_t version = Globals().WinVersionFlag;
  // The flag is global to the process, so the old value is kept and written back at the end for
  // the tests that follow.
  Globals().WinVersionFlag = 5;
  SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_NE(p->MinTimer, nullptr) << "the minimize flies";
  EXPECT_TRUE(IsIconic(wnd));
  // Steps are driven by hand so the test does not depend on timer messages. The limit of 100 turns
  // a flight that never ends into a failure instead of a hang.
  for (int i = 0; i < 100 && !p->MinTimer->Minimized; ++i) p->MinTimer->Step();
  EXPECT_TRUE(p->MinTimer->Minimized);
  SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(p->FormState() & psRestoring) << "the restore flies back";
  // The provider's pointer is read anew in each round because the timer may be gone once the
  // flight back has ended.
  for (int i = 0; i < 100 && p->MinTimer && p->MinTimer->Minimized; ++i) p->MinTimer->Step();
  EXPECT_FALSE(IsIconic(wnd));
  EXPECT_FALSE(p->FormState() & (psRestoring | psMinimizing));

  manager->AnimEffects.Minimizing.Active = false;
  // The timer of the first flight is removed and its pointer cleared, so a null pointer after the
  // next minimize shows that no new flight was started.
  delete p->MinTimer;
  p->MinTimer = nullptr;
  SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(p->MinTimer, nullptr) << "switched off, the system minimizes alone";
  EXPECT_TRUE(IsIconic(wnd));
  Globals().WinVersionFlag = version;
}

TEST_F(FormLooks, AMinimizedImageFadesIntoTheTaskBarAndComesBack) {
  WatchedForm* f = NewForm("Warga", 120, 100);
  f->Show();
  TsSkinProvider* p = f->provider;
  manager->AnimEffects.Minimizing.Time = 60;  // 10 steps of 6 ms
  auto* t = new TacMinTimer(p);
  p->MinTimer = t;
  // The flight moves a picture, not the form, so the image of the form must be stored before Init
  // builds the window that shows it.
  t->SavedImage = p->FormImageWithClient();
  t->Init();
  ASSERT_TRUE(t->AnimForm);
  HWND anim = t->AnimForm->Handle();
  g_alphas.clear();
  for (int i = 0; i < 100 && !t->Minimized; ++i) t->Step();
  ASSERT_TRUE(t->Minimized);
  std::vector<int> out;
  // The hook sees every layered window, so the log is narrowed to the animation window before its
  // alphas are compared.
  for (auto [w, a] : g_alphas)
    if (w == anim) out.push_back(a);
  ASSERT_EQ(out.size(), 8u) << "shown while it has alpha left";
  for (size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i], out[i - 1]) << "fading out";
  EXPECT_GT(out.back(), 0);
  EXPECT_FALSE(IsWindowVisible(anim));

  const struct { const char* what; bool onWindow; } ways[] = {{"from the target", false}, {"from on top of the window", true}};
  for (const auto& w : ways) {
    // The first way back ended with Minimized off and the picture over the form. The second case
    // sets the state by hand so that start and end rectangles are the same and nothing but the
    // alpha has to travel.
    if (w.onWindow) t->TargetRect = t->WindowRect, t->Minimized = true;
    t->PrepareRestore();
    g_alphas.clear();
    int steps = 0;
    while (t->Minimized && steps < 100) t->Step(), ++steps;
    EXPECT_FALSE(t->Minimized) << w.what;
    // 60 ms at 6 ms a step makes 10 steps, and two more are allowed for starting and finishing.
    EXPECT_LE(steps, 60 / 6 + 2) << w.what;
    ASSERT_FALSE(g_alphas.empty());
    EXPECT_EQ(g_alphas.back().second, 255) << "shown whole at the end: " << w.what;
    RECT ar, wr;
    GetWindowRect(anim, &ar);
    GetWindowRect(f->Handle(), &wr);
    EXPECT_EQ(ar.left, wr.left) << w.what;
    EXPECT_EQ(ar.top, wr.top) << w.what;
  }
}

// The flight back starts only where the flight down may, and tells the manager the
// application is being restored.
TEST_F(FormLooks, TheRestoreFlightNeedsTheMinimizingAnimation) {
  WatchedForm* f = NewForm("Warga", 120, 100);
  f->Show();
  TsSkinProvider* p = f->provider;
  // Either switch alone is not enough. The flight back is expected only in the last case, where
  // both the minimizing animation and animations in general are allowed.
  const struct {
    bool minimizing, allowAnimation, restores;
  } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    manager->AnimEffects.Minimizing.Active = c.minimizing;
    manager->Effects.AllowAnimation = c.allowAnimation;
    // Starts each case from the minimized state, so that a last command of 1 can only come from
    // the restore and a 2 means it was left untouched.
    manager->SetAppShowState(2);
    auto* t = new TacMinTimer(p);
    p->MinTimer = t;
    t->SavedImage = p->FormImageWithClient();
    t->Init();
    for (int i = 0; i < 100 && !t->Minimized; ++i) t->Step();
    // Clears what the flight down left behind. Otherwise an old psRestoring could be mistaken for
    // one set by StartRestoreAnimation.
    p->SetFormState(p->FormState() & ~(psRestoring | psMinimizing));
    // The result is true in all three cases, so it does not tell whether a flight began. The state
    // flag and the manager's last command do.
    EXPECT_TRUE(StartRestoreAnimation(p));
    EXPECT_EQ((p->FormState() & psRestoring) != 0, c.restores) << c.minimizing << c.allowAnimation;
    EXPECT_EQ(manager->LastSysCommand(), c.restores ? 1 : 2) << c.minimizing << c.allowAnimation;
    for (int i = 0; i < 100 && t->Minimized; ++i) t->Step();
    if (p->MinTimer) {
      t->SetEnabled(false);
      delete p->MinTimer;
      p->MinTimer = nullptr;
    }
    p->SetFormState(p->FormState() & ~(psRestoring | psMinimizing));
    p->PaintSuppressed = false;
  }
  manager->Effects.AllowAnimation = true;
}

TEST_F(FormLooks, ADraggedFormFadesWithItsGluedFormsAndComesBackOpaque) {
  WatchedForm* main = NewForm("Utama", 100, 100);
  main->Show();
  RECT mr;
  GetWindowRect(main->Handle(), &mr);
  WatchedForm* side = NewForm("Samping", mr.right, mr.top, 120, 100);
  side->Show();
  TsSkinProvider* p = main->provider;
  p->GluedForms = {"Samping"};
  p->UpdateGluedForms();
  manager->AnimEffects.BlendOnMoving = {true, 48, TacAnimType::atAero};  // 4 steps of 12 ms
  manager->AnimEffects.BlendValue = 170;
  StartBlendMoving(p, false);
  ASSERT_NE(p->MoveTimer, nullptr);
  EXPECT_TRUE(p->FormState() & psBlendMoving);
  // What the screen shows of a window: opaque unless it is layered with a lower alpha.
  const auto alphaOf = [](HWND w) {
    BYTE a = 255;
    DWORD flags = 0;
    if (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED) GetLayeredWindowAttributes(w, nullptr, &a, &flags);
    return int(a);
  };
  std::vector<int> alphas, sideAlphas;
  for (int i = 0; i < 6; ++i) {
    p->MoveTimer->Step();
    alphas.push_back(alphaOf(main->Handle()));
    sideAlphas.push_back(alphaOf(side->Handle()));
  }
  // The way from 255 to 170 is 85, or 21.25 for each of the 4 steps: 233.75, 212.5 and 191.25
  // round to 234, 213 and 191. The first step still shows 255, and the sixth proves that the fade
  // holds at its end.
  EXPECT_EQ(alphas, (std::vector<int>{255, 234, 213, 191, 170, 170})) << "down to the blend value and held";
  EXPECT_EQ(sideAlphas, alphas) << "the glued form fades along";
  FinishBlendMoving(p);
  EXPECT_EQ(p->MoveTimer, nullptr);
  EXPECT_FALSE(p->FormState() & psBlendMoving);
  EXPECT_FALSE(GetWindowLongPtrW(main->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_FALSE(GetWindowLongPtrW(side->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) << "and comes back opaque";
}

TEST_F(FormLooks, AScaleTickerStepsOnTheGuiThreadUntilItIsStopped) {
  const DWORD gui = GetCurrentThreadId();
  TacScaleThread stopped;
  int steps = 0;
  // The callback combines its result with the earlier ones, so a single step on another thread
  // leaves this false for good.
  bool onGui = true;
  stopped.OnStep = [&](TacScaleThread* t) {
    onGui = onGui && GetCurrentThreadId() == gui;
    if (++steps == 5) SetEvent(t->StopEvent);
  };
  const DWORD start = GetTickCount();
  stopped.Start();
  // The waiting thread is the one the steps must run on, so WaitFor has to keep serving them while
  // it waits. A plain blocking wait would never see the fifth step.
  stopped.WaitFor();
  EXPECT_EQ(steps, 5) << "the event ends the ticking";
  EXPECT_TRUE(onGui);
  // Five ticks of 6 ms make about 30. The lower bound of 20 leaves room for the coarse resolution
  // of GetTickCount.
  EXPECT_GE(GetTickCount() - start, 20u) << "about 6 ms a tick";

  TacScaleThread ended;
  int more = 0;
  // Covers the second way to end: the thread's own Terminate instead of the stop event, again
  // called from inside a step.
  ended.OnStep = [&](TacScaleThread* t) {
    if (++more == 3) t->Terminate();
  };
  ended.Start();
  ended.WaitFor();
  EXPECT_EQ(more, 3) << "terminated, it ticks no more";
}

TEST_F(FormLooks, TheMDICompanionHooksTheClientOnceAndOnlyWhileSkinned) {
  WatchedForm* f = NewForm("Induk", 60, 60, 400, 300);
  // The system's MDICLIENT class needs this structure at creation. It names no window menu and
  // gives 0xFF00 as the first child window's identifier.
  CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
  HWND client = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 200, 150,
                                f->Handle(), nullptr, GetModuleHandleW(nullptr), &ccs);
  ASSERT_NE(client, nullptr);
  // Only the provider is passed in, so the companion has to find the MDI client among the form's
  // windows. The client must exist by now.
  TsMDIForm mdi(f->provider);
  EXPECT_EQ(mdi.Form, f);
  EXPECT_EQ(mdi.ClientHandle(), client);
  mdi.ConnectToClient();
  ASSERT_TRUE(mdi.ClientHook);
  TacMDIWnd* first = mdi.ClientHook.get();
  EXPECT_EQ(first->Wnd(), client);
  EXPECT_EQ(first->FProvider, f->provider);
  EXPECT_NE(GetPropW(client, L"ACSDATA"), nullptr) << "the client carries its skin state";
  mdi.ConnectToClient();
  EXPECT_EQ(mdi.ClientHook.get(), first) << "connected twice, hooked once";

  f->provider->SkinData()->MarkCacheValid();
  // A count of 2 stands for a menu already measured. The refresh must throw it away, and -1 marks
  // it as unknown so it is measured again.
  f->provider->MenuLineCount = 2;
  mdi.RefreshNonClient();
  EXPECT_EQ(f->provider->MenuLineCount, -1);
  EXPECT_TRUE(f->provider->MenuChanged);

  // The index is kept and put back after the check, so the provider is torn down with the skin
  // state it had before.
  const int32_t index = f->provider->SkinData()->FSkinIndex;
  f->provider->SkinData()->FSkinIndex = -1;  // the skin taken away
  mdi.UpdateClientHook();
  EXPECT_FALSE(mdi.ClientHook);
  EXPECT_EQ(GetPropW(client, L"ACSDATA"), nullptr);
  f->provider->SkinData()->FSkinIndex = index;
  DestroyWindow(client);
}

TEST_F(FormLooks, AFrameAdapterIsRefusedWithoutAFrame) {
  WatchedForm* f = NewForm("Bingkai", 60, 60);
  try {
    // When a constructor throws, the language frees the memory and destroys the parts already
    // built, so nothing is left to delete here. The component count below confirms that the owner
    // kept no entry either.
    new TsFrameAdapter(f);
    ADD_FAILURE() << "a form is no frame";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "TsFrameAdapter adapter must be placed on the handled frame");
  }
  EXPECT_EQ(f->ComponentCount(), 1) << "only the provider: the adapter joined nothing";
}

// ---------------------------------------------------------------- the skin editor

// A window titled "Skin Editor" on its own thread, answering announcements as told.
class FakeEditor {
 public:
  // acceptAt is the number of the first announcement answered with 1. The constructor returns only
  // when the window exists, so a test can look for the editor right away.
  explicit FakeEditor(int acceptAt, bool hang = false) : acceptAt_(acceptAt), hang_(hang) {
    thread_ = std::thread([this] { Run(); });
    while (!wnd_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A window can be destroyed only by the thread that made it, so closing is requested by message.
  // The join then waits for the loop to end, and after a hanging answer that includes the rest of
  // its sleep.
  ~FakeEditor() {
    PostMessageW(wnd_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  // Written by the editor's thread and read by the test's, hence atomic.
  std::atomic<int> announcements{0};
  std::atomic<LPARAM> announced{0};

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    // Null for the messages that arrive while the window is still being created, because the
    // pointer is stored afterwards. The announcement branch checks for that.
    auto* self = reinterpret_cast<FakeEditor*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == kPreviewMessage && wp == 3 && self) {
      ++self->announcements;
      self->announced = lp;
      // The announcement is counted before the sleep, so the test can see it although the sender
      // has stopped waiting for an answer.
      if (self->hang_) Sleep(1500);
      // With acceptAt 3 the answers are 0, 0, 1, and 1 from then on.
      return self->announcements >= self->acceptAt_ ? 1 : 0;
    }
    if (msg == WM_CLOSE) {
      DestroyWindow(w);
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
  void Run() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvanFakeSkinEditor";
    // The class stays registered for the whole process. A later editor's registration fails, but
    // its window can still be created from the class already there.
    RegisterClassW(&wc);
    HWND w = CreateWindowW(L"KorvanFakeSkinEditor", L"Skin Editor", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                           wc.hInstance, nullptr);
    SetWindowLongPtrW(w, GWLP_USERDATA, LONG_PTR(this));
    // Published last, after the user data is set. The constructor waits for this value, so no
    // announcement sent by a test can find the object pointer missing.
    wnd_ = w;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  }
  int acceptAt_;
  bool hang_;
  std::atomic<HWND> wnd_{nullptr};
  std::thread thread_;
};

// Adds a clean start for the two globals of the editor link, which would otherwise carry over from
// one test to the next.
class EditorLink : public FormLooks {
 protected:
  void SetUp() override {
    FormLooks::SetUp();
    PreviewMode = false;
    PreviewWindow = nullptr;
  }
  void TearDown() override {
    // Reset before the forms are destroyed, since PreviewWindow may hold the handle of one of
    // them.
    PreviewMode = false;
    PreviewWindow = nullptr;
    FormLooks::TearDown();
  }
};

TEST_F(EditorLink, TheSwitchMustBeTheFirstParameterInLowerCase) {
  const struct { std::vector<std::string> params; bool on; } cases[] = {
      {{"/acpreview"}, true}, {{"/ACPREVIEW"}, false}, {{"x", "/acpreview"}, false}, {{}, false}};
  for (const auto& c : cases) {
    // Each call must set the mode both ways: the second case expects false right after the first
    // has switched it on.
    InitPreviewMode(c.params);
    EXPECT_EQ(PreviewMode, c.on) << (c.params.empty() ? "" : c.params[0]);
  }
}

TEST_F(EditorLink, TheMainFormIsAnnouncedUntilTheEditorAccepts) {
  WatchedForm* f = NewForm("Utama", 60, 60);
  FakeEditor editor(3);
  // Switched on directly, without a command line, to test the announcement by itself.
  PreviewMode = true;
  EXPECT_TRUE(NotifySkinEditor(f->Handle()));
  EXPECT_EQ(editor.announcements, 3);
  EXPECT_EQ(HWND(editor.announced.load()), f->Handle());
  EXPECT_EQ(PreviewWindow, f->Handle());
  // Acceptance switches the mode off, and that is why the second call returns false and the
  // editor's count stays at 3.
  EXPECT_FALSE(PreviewMode);
  EXPECT_FALSE(NotifySkinEditor(f->Handle())) << "announced once";
  EXPECT_EQ(editor.announcements, 3);

  LRESULT r = 0;
  EXPECT_TRUE(AnswerEditorRequest(f->Handle(), 4, r));
  EXPECT_EQ(r, 1) << "present";
  // Message 3 is the announcement the application itself sends, so it is not taken as a request
  // from the editor and is left to the form.
  EXPECT_FALSE(AnswerEditorRequest(f->Handle(), 3, r)) << "the form's own";
  EXPECT_FALSE(AnswerEditorRequest(nullptr, 4, r));
}

TEST_F(EditorLink, AHungEditorIsGivenUpAndNoEditorEndsAtOnce) {
  WatchedForm* f = NewForm("Utama", 60, 60);
  PreviewMode = true;
  EXPECT_FALSE(NotifySkinEditor(f->Handle())) << "no editor";
  // Both globals are set again so that the second part does not depend on what the first attempt
  // left in them.
  PreviewMode = true, PreviewWindow = nullptr;
  // Accepting at 1000 is out of reach here, and each answer takes 1500 ms. Returning in under 1000
  // ms is possible only if the sender gives up waiting on the first message.
  FakeEditor hung(1000, true);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(NotifySkinEditor(f->Handle()));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 1000) << "one short wait, not a hundred blocking sends";
  EXPECT_EQ(hung.announcements, 1);
}

TEST_F(EditorLink, OnlyAWholeBlockOnTheAnnouncedWindowIsTaken) {
  WatchedForm* f = NewForm("Utama", 60, 60);
  WatchedForm* g = NewForm("Lain", 60, 60);
  PreviewWindow = f->Handle();
  const std::string record = MakeLivePreviewRecord({"Korvan Forms", kSkins, "[GLOBALINFO]\r\nVERSION=12\r\n"});
  ASSERT_EQ(record.size(), kLivePreviewSize);
  // The structure merely points into the given string. The string must outlive it, which is why
  // the altered and shortened copies below are named variables and not temporaries.
  auto block = [](const std::string& bytes) {
    COPYDATASTRUCT cd{};
    cd.dwData = 7;
    cd.cbData = DWORD(bytes.size());
    cd.lpData = const_cast<char*>(bytes.data());
    return cd;
  };
  std::string wrongMagic = record;
  // One changed byte at the start is enough to spoil the magic, while the block keeps its full
  // size. The refusal is thus not due to the length.
  wrongMagic[0] = 1;
  const std::string cut = record.substr(0, 1000);
  COPYDATASTRUCT whole = block(record), shortOne = block(cut), other = block(wrongMagic);
  COPYDATASTRUCT noPointer = whole;
  noPointer.lpData = nullptr;
  EXPECT_FALSE(ReceiveEditorBlock(g->Handle(), 7, LPARAM(&whole))) << "another window";
  // Only the argument changes to 6; the block itself still carries 7.
  EXPECT_FALSE(ReceiveEditorBlock(f->Handle(), 6, LPARAM(&whole))) << "another id";
  EXPECT_FALSE(ReceiveEditorBlock(f->Handle(), 7, LPARAM(&other))) << "another magic";
  EXPECT_FALSE(ReceiveEditorBlock(f->Handle(), 7, LPARAM(&noPointer)));
  EXPECT_FALSE(ReceiveEditorBlock(f->Handle(), 7, 0));
  EXPECT_FALSE(manager->LivePreview());
  // True means that the message was the editor's and has been dealt with, not that a preview was
  // loaded. The short block comes before the whole one, so the preview is still empty when that is
  // checked.
  EXPECT_TRUE(ReceiveEditorBlock(f->Handle(), 7, LPARAM(&shortOne))) << "the editor's, but cut short";
  EXPECT_FALSE(manager->LivePreview()) << "a short block is not taken";
  EXPECT_TRUE(ReceiveEditorBlock(f->Handle(), 7, LPARAM(&whole)));
  ASSERT_TRUE(manager->LivePreview());
  EXPECT_EQ(manager->LivePreview()->SkinName, "Korvan Forms");
}

}  // namespace
}  // namespace skin
