// An MDI program's main form through the whole chain (manager, window-creation hook,
// provider): its own windowless controls beside the client, its restore from the task bar,
// a title text the system changed behind the provider's back, and a child that goes while
// the hide animation is on.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Showcase.h"
#include "gui/Buttons.h"
#include "gui/StdCtrls.h"
#include "rtl/Utf.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/acFormGeometry.h"
#include "skin/forms/acTitleRules.h"
#include "skin/forms/sMDIForm.h"
#include "skin/forms/sSkinProvider.h"

namespace showcase {
namespace {

using namespace skin;

// The visible windows without parent of this thread.
std::set<HWND> ShownThreadWindows() {
  std::set<HWND> out;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM l) {
        if (IsWindowVisible(w)) reinterpret_cast<std::set<HWND>*>(l)->insert(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

// Pixels of R (screen coordinates) that differ from Colour.
int OtherThan(const RECT& r, COLORREF colour) {
  HDC screen = GetDC(nullptr);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (GetPixel(screen, x, y) != colour) ++n;
  ReleaseDC(nullptr, screen);
  return n;
}

// What a window receives while the watcher lives, counted by message.
class TWatch {
 public:
  TWatch(HWND wnd, UINT msg, std::function<void(WPARAM)> seen = {}) : wnd_(wnd), msg_(msg), seen_(std::move(seen)) {
    SetWindowSubclass(wnd_, &Proc, UINT_PTR(this), DWORD_PTR(this));
  }
  ~TWatch() {
    if (IsWindow(wnd_)) RemoveWindowSubclass(wnd_, &Proc, UINT_PTR(this));
  }
  TWatch(const TWatch&) = delete;
  TWatch& operator=(const TWatch&) = delete;
  int Count = 0;

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
    auto* c = reinterpret_cast<TWatch*>(self);
    if (msg == c->msg_) {
      ++c->Count;
      if (c->seen_) c->seen_(w);
    }
    return DefSubclassProc(wnd, msg, w, l);
  }
  HWND wnd_;
  UINT msg_;
  std::function<void(WPARAM)> seen_;
};

class ShowcaseMDIFrameDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    frame = MakeFrame(&speed);
    TShowcase::ShowActivated(*frame);
    provider = TShowcase::ProviderOf(frame.get());
    ASSERT_NE(provider, nullptr) << "the window-creation hook skinned the main form";
    for (int i = 0; i < 3; ++i) children[i] = MakeChild("Catatan " + std::to_string(i + 1), 20 + 60 * i);
    skintest::TSkinHarness::Pump(200);
  }
  void TearDown() override {
    frame.reset();
    for (gui::TForm*& c : children) {
      delete c;
      c = nullptr;
    }
    skintest::TSkinHarness::Pump(50);
  }
  // The program's MDI form, unshown; Speed (when given) learns its speed button.
  static std::unique_ptr<gui::TForm> MakeFrame(gui::TSpeedButton** speed = nullptr) {
    auto f = std::make_unique<gui::TForm>(nullptr);
    f->SetCaption("Arsip Paroki");
    f->FormStyle = gui::TFormStyle::fsMDIForm;
    f->SetBounds(40, 40, 640, 460);
    // A tool row of the program's own: a speed button along the top, beside the client.
    auto* button = new gui::TSpeedButton(f.get());
    button->SetParent(f.get());
    button->SetAlign(gui::TAlign::alTop);
    button->SetHeight(30);
    button->SetCaption("Simpan");
    if (speed) *speed = button;
    return f;
  }
  // The oracle on the MDI form: a fresh one with its children made fresh where the live
  // ones lie, in the same order (the program's MDI form while they are made).
  void ExpectFrameAsFresh(const std::string& step) {
    std::vector<std::unique_ptr<gui::TForm>> made;
    TFresh how;
    how.Make = [] { return MakeFrame(); };
    how.Shown = [&](gui::TForm& f) {
      gui::TCustomForm* main = gui::Application->MainForm();
      gui::Application->SetMainForm(&f);
      for (gui::TForm* c : children) {
        RECT r;
        GetWindowRect(c->Handle(), &r);
        MapWindowPoints(nullptr, frame->ClientHandle, reinterpret_cast<POINT*>(&r), 2);
        made.emplace_back(MakeChild(c->Caption(), 0));
        made.back()->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
      }
      gui::Application->SetMainForm(main);
    };
    TsSkinProvider* const mdi = MDISkinProvider;
    s.ExpectAsFresh(step, *frame, how);
    made.clear();
    skintest::TSkinHarness::Pump(50);
    MDISkinProvider = mdi;
  }
  gui::TForm* MakeChild(const std::string& caption, int at) {
    auto* c = new gui::TForm(nullptr);
    c->FormStyle = gui::TFormStyle::fsMDIChild;
    c->SetCaption(caption);
    c->SetBounds(at, at, 250, 160);
    auto* e = new gui::TEdit(c);
    e->SetParent(c);
    e->SetBounds(10, 10, 150, 22);
    e->SetText(caption);
    c->Show();
    return c;
  }
  RECT SpeedOnScreen() {
    POINT at{speed->Left(), speed->Top()};
    ClientToScreen(frame->Handle(), &at);
    return {at.x + 4, at.y + 4, at.x + speed->Width() - 4, at.y + speed->Height() - 4};
  }
  // The colour the frame's image holds under the speed button: what the button would show
  // if nobody painted it.
  COLORREF BareUnderSpeed() {
    HDC image = provider->SkinData()->FCache->Canvas().Handle();
    return GetPixel(image, provider->ClientOffsetX() + speed->Left() + speed->Width() / 2,
                    provider->ClientOffsetY() + speed->Top() + 2);
  }
  TShowcase s;
  std::unique_ptr<gui::TForm> frame;
  gui::TSpeedButton* speed = nullptr;
  gui::TForm* children[3]{};
  TsSkinProvider* provider = nullptr;
};

// The main form's own windowless controls lie outside its client: the form paints them on
// its background, takes their skin afresh each time (they lie beside children that change
// the picture under them) and does not start its own paint again by it.
TEST_F(ShowcaseMDIFrameDetails, AnAlignedSpeedButtonIsPaintedWithTheSkinAndNoEndlessPaint) {
  gui::TBitmap& first = s.Shot("mdi_speed_button", frame->Handle());
  ASSERT_FALSE(provider->SkinData()->CacheEmpty());
  const RECT place = SpeedOnScreen();
  const int area = (place.right - place.left) * (place.bottom - place.top);
  EXPECT_GT(OtherThan(place, BareUnderSpeed()), area / 4) << "the button's section, not the bare form";

  // Repainted, the form paints once and is done.
  {
    TWatch paints(frame->Handle(), WM_PAINT);
    RedrawWindow(frame->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    skintest::TSkinHarness::Pump(400);
    EXPECT_GE(paints.Count, 1);
    EXPECT_LE(paints.Count, 3) << "no paint asks for the next one";
    EXPECT_FALSE(GetUpdateRect(frame->Handle(), nullptr, FALSE));
  }
  // The skin turned to another hue: the button shows it.
  gui::TBitmap before;
  before.Assign(&first);
  TsSkinManager& m = s.Manager();
  const int hue = m.HueOffset();
  gui::TBitmap& turned = s.Step("mdi_speed_button_new_hue", frame->Handle(), [&] { m.SetHueOffset(120); }, 300);
  EXPECT_GT(ChangedIn(before, turned, PlaceIn(frame->Handle(), speed)), area / 4);
  EXPECT_GT(OtherThan(SpeedOnScreen(), BareUnderSpeed()), area / 4);
  {
    TWatch paints(frame->Handle(), WM_PAINT);
    skintest::TSkinHarness::Pump(300);
    EXPECT_LE(paints.Count, 1) << "the form rests once the change is shown";
  }
  ExpectFrameAsFresh("mdi_new_hue");
  m.SetHueOffset(hue);
  skintest::TSkinHarness::Pump(200);
}

// A restore from the task bar is processed by the system, which realigns the client inside
// it: the provider reads it as such a restore meanwhile and does not hold the children.
TEST_F(ShowcaseMDIFrameDetails, ARestoreFromTheTaskBarIsSeenByTheHandlersInside) {
  HWND wnd = frame->Handle();
  SendMessageW(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  skintest::TSkinHarness::Pump(400);
  ASSERT_TRUE(IsIconic(wnd));
  int restoring = 0, held = 0;
  {
    TWatch sized(frame->ClientHandle, WM_SIZE, [&](WPARAM) {
      if (provider->FormState() & psSysRestoring) ++restoring;
      if (provider->SkinData()->FUpdating) ++held;
    });
    s.Step("mdi_restored", wnd, [&] { SendMessageW(wnd, WM_SYSCOMMAND, SC_RESTORE, 0); }, 500);
    EXPECT_GT(sized.Count, 0) << "the client follows the restored size";
  }
  EXPECT_FALSE(IsIconic(wnd));
  EXPECT_GT(restoring, 0);
  EXPECT_EQ(held, 0);
  EXPECT_FALSE(provider->FormState() & psSysRestoring) << "only for the restore itself";
}

// The system changes an MDI main form's title text itself (a maximized child's name joins
// it) without the form's text message: the refresh of the main form paints the text it has
// now, nothing kept from before.
TEST_F(ShowcaseMDIFrameDetails, TheRefreshedTitleShowsTheTextTheSystemGaveIt) {
  HWND wnd = frame->Handle();
  if (provider->SkinData()->FCacheInvalid) provider->PrepareCache();
  const gui::TRect text = provider->CaptionRect;
  ASSERT_GT(text.Width(), 0);
  gui::TBitmap before;
  before.Assign(provider->SkinData()->FCache.get());
  DefWindowProcW(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Arsip Paroki - [Catatan 3]"));
  TsSkinProvider::RefreshMDIParent(true);
  s.Step("mdi_title_text_from_the_system", wnd, [] {}, 200);
  if (provider->SkinData()->FCacheInvalid) provider->PrepareCache();
  ASSERT_FALSE(provider->SkinData()->CacheEmpty());
  const RECT r{text.Left, text.Top, std::max(provider->CaptionRect.Right, text.Right), text.Bottom};
  EXPECT_GT(ChangedIn(before, *provider->SkinData()->FCache, r), 0) << "the longer text is in the title";
}

std::string TextOf(HWND wnd) {
  wchar_t buf[256]{};
  GetWindowTextW(wnd, buf, 255);
  return rtl::U8(buf);
}

// A child shown maximized shows at once without an animation of its own (a layered window
// inside the client), and its name goes to the main form's title; renamed, its new name
// shows there.
TEST_F(ShowcaseMDIFrameDetails, AChildShownMaximizedGivesTheMainFormItsName) {
  auto* big = new gui::TForm(nullptr);
  big->FormStyle = gui::TFormStyle::fsMDIChild;
  big->SetCaption("Catatan Besar");
  big->SetBounds(30, 30, 250, 160);
  // The manager's show animation on: other forms fly in, the child does not.
  TsSkinManager& m = s.Manager();
  const TacFormAnimation savedShow = m.AnimEffects.FormShow;
  m.AnimEffects.FormShow.Active = true;
  m.AnimEffects.FormShow.Time = 150;
  int layered = 0;
  big->HandleNeeded();
  big->WindowState = gui::TWindowState::wsMaximized;  // its window was made at its normal size
  {
    TWatch styled(big->Handle(), WM_STYLECHANGED, [&](WPARAM which) {
      if (which == WPARAM(GWL_EXSTYLE)) ++layered;
    });
    s.Step("mdi_child_shown_maximized", frame->Handle(), [&] { big->Show(); }, 300);
  }
  m.AnimEffects.FormShow = savedShow;
  EXPECT_EQ(layered, 0) << "no show animation inside the client (it makes the child layered)";
  ASSERT_TRUE(IsZoomed(big->Handle()));
  EXPECT_EQ(frame->ActiveMDIChild(), big);
  EXPECT_NE(TShowcase::ProviderOf(big), nullptr);
  const std::string title = TextOf(frame->Handle());
  ASSERT_NE(title.find("Catatan Besar"), std::string::npos) << title;

  if (provider->SkinData()->FCacheInvalid) provider->PrepareCache();
  gui::TBitmap before;
  before.Assign(provider->SkinData()->FCache.get());
  const gui::TRect text = provider->CaptionRect;
  s.Step("mdi_maximized_child_renamed", frame->Handle(), [&] { big->SetCaption("Catatan Paling Besar"); }, 250);
  EXPECT_NE(TextOf(frame->Handle()).find("Catatan Paling Besar"), std::string::npos);
  EXPECT_FALSE(provider->SkinData()->FCacheInvalid) << "the main form's frame was painted again";
  const RECT r{text.Left, text.Top, std::max(provider->CaptionRect.Right, text.Right), text.Bottom};
  EXPECT_GT(ChangedIn(before, *provider->SkinData()->FCache, r), 0) << "the new name is in the title";
  delete big;
  skintest::TSkinHarness::Pump(150);
}

// A child whose caption the system repaints (a new text): the cover laid over it while the
// system paints is the child's caption band, not the whole child.
class TCoveredChild : public gui::TForm {
 public:
  using gui::TForm::TForm;
  RECT Cover{};
  bool Covered = false;

 protected:
  void WndProc(gui::TMessage& m) override {
    if (m.Msg == WM_SETTEXT)
      if (TsSkinProvider* p = TShowcase::ProviderOf(this); p && p->CaptForm && p->CaptForm->HandleAllocated()) {
        Covered = IsWindowVisible(p->CaptForm->Handle());
        GetWindowRect(p->CaptForm->Handle(), &Cover);
      }
    gui::TForm::WndProc(m);
  }
};

TEST_F(ShowcaseMDIFrameDetails, AChildsCaptionCoverIsItsCaptionBand) {
  auto* child = new TCoveredChild(nullptr);
  child->FormStyle = gui::TFormStyle::fsMDIChild;
  child->SetCaption("Catatan Baru");
  child->SetBounds(200, 40, 250, 160);
  child->Show();
  skintest::TSkinHarness::Pump(150);
  TsSkinProvider* p = TShowcase::ProviderOf(child);
  ASSERT_NE(p, nullptr);
  child->SetCaption("Catatan Baru Sekali");
  ASSERT_TRUE(child->Covered) << "the system painted its caption under a cover";
  RECT wr{};
  GetWindowRect(child->Handle(), &wr);
  EXPECT_EQ(child->Cover.left, wr.left);
  EXPECT_EQ(child->Cover.top, wr.top);
  EXPECT_EQ(child->Cover.right, wr.right);
  EXPECT_EQ(child->Cover.bottom - child->Cover.top, p->CaptionBandHeight());
  delete child;
  skintest::TSkinHarness::Pump(100);
}

// A child's menu style, back from the system, goes when the mouse is on one of its skinned
// title buttons (the system would draw its own there); over the caption it stays.
TEST_F(ShowcaseMDIFrameDetails, AChildDropsItsMenuStyleOnItsTitleButtons) {
  gui::TForm* child = children[2];
  TsSkinProvider* p = TShowcase::ProviderOf(child);
  ASSERT_NE(p, nullptr);
  HWND w = child->Handle();
  RECT wr{};
  GetWindowRect(w, &wr);
  const auto centre = [&](const TacTitleButtonData& b) {
    return POINT{wr.left + (b.Rect.Left + b.Rect.Right) / 2, wr.top + (b.Rect.Top + b.Rect.Bottom) / 2};
  };
  const struct {
    POINT At;
    int32_t Code;
    bool Dropped;
  } cases[] = {
      {centre(p->CloseBtn), kHitClose, true},
      {centre(p->MaxBtn), kHitMax, true},
      {centre(p->MinBtn), kHitMin, true},
      {POINT{wr.left + 60, wr.top + p->CaptionHeight(true) / 2}, kHitCaption, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    // Given back while the child is being restored, when the provider lets the style be.
    p->SetFormState(p->FormState() | psRestoring);
    SetWindowLongW(w, GWL_STYLE, GetWindowLongW(w, GWL_STYLE) | WS_SYSMENU);
    p->SetFormState(p->FormState() & ~psRestoring);
    ASSERT_TRUE(GetWindowLongW(w, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(c.At.x, c.At.y)), c.Code);
    EXPECT_EQ((GetWindowLongW(w, GWL_STYLE) & WS_SYSMENU) == 0, c.Dropped);
  }
}

// A child that goes while the hide animation is on leaves no picture of itself on the screen.
TEST_F(ShowcaseMDIFrameDetails, AClosedChildLeavesNoAnimationWindowBehind) {
  TsSkinManager& m = s.Manager();
  const TacFormAnimation saved = m.AnimEffects.FormHide;
  m.AnimEffects.FormHide.Active = true;
  m.AnimEffects.FormHide.Time = 120;
  const std::set<HWND> shown = ShownThreadWindows();
  gui::TForm* going = children[1];
  children[1] = nullptr;
  s.Step("mdi_child_closed", frame->Handle(), [&] { going->Close(); }, 600);
  EXPECT_EQ(frame->MDIChildCount(), 2);
  EXPECT_TRUE(!HideTimer || !HideTimer->Running());
  EXPECT_EQ(ShownThreadWindows(), shown) << "no window left over from the child";
  m.AnimEffects.FormHide = saved;
}

}  // namespace
}  // namespace showcase
