// What the form's animations put on the screen: the border window while the form is dragged
// blended, the minimize flight, the scale animation, the hide animation (hidden or closed),
// the show animation and the skin change's animation each show the form's own picture, and
// so does the veil over a disabled form; mid-way that picture holds the form's controls (an
// MDI main form's children too) as the form showed them (never its bare background where
// they lie), in a border window and in the form's own frame alike; once it has ended the
// form looks as made fresh.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Showcase.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acScaleThread.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"

namespace showcase {
namespace {

using namespace skin;

// The window an animation shows the form's picture in, mid-way, and the scale it shows it
// at (1: as large as the form). Picture: the picture the step handed to the window, looked
// at in place of the screen (the window shows it around its centre, in a window the size
// the border window takes at the end).
struct TShown {
  HWND Window = nullptr;
  double Scale = 1;
  gui::TBitmap* Picture = nullptr;
  std::optional<POINT> FormAt;  // the form's place in the picture, when not where it lay
};
using TLook = std::function<void(const TShown&)>;

// The form's picture as it lay before the animation: where its top-left corner was on the
// screen (the border window's, or the form's own) and the form's shot.
struct TBefore {
  std::vector<std::pair<std::string, RECT>> Controls;  // each by its class, on the screen
  POINT PictureAt{};
  POINT FormAt{};
  gui::TBitmap* Shot = nullptr;
};

bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 24 && std::abs(GetGValue(a) - GetGValue(b)) <= 24 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 24;
}

// Pixels of a control (R on the screen as it lay before) in the animation's picture (the
// form's picture at scale K, the form's top-left corner at At in it) that no pixel next to
// their place in the form's shot matches: the picture is scaled with the nearest pixel,
// which may shift by one.
int Unmatched(gui::TBitmap& animation, double k, POINT at, const TBefore& before, const RECT& r) {
  HDC a = animation.Canvas().Handle(), f = before.Shot->Canvas().Handle();
  const int left = r.left - before.FormAt.x + at.x, top = r.top - before.FormAt.y + at.y;
  const int x0 = int(std::ceil(left * k)) + 1, x1 = int(std::floor((left + r.right - r.left) * k)) - 1;
  const int y0 = int(std::ceil(top * k)) + 1, y1 = int(std::floor((top + r.bottom - r.top) * k)) - 1;
  int unmatched = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const COLORREF shown = GetPixel(a, x, y);
      const int fx = int(std::lround(x / k)) - at.x, fy = int(std::lround(y / k)) - at.y;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = Near(shown, GetPixel(f, fx + dx, fy + dy));
      unmatched += !found;
    }
  return unmatched;
}

// The monitor's density as the system tells it, played by the test.
int g_monitorPPI = 96;
void MonitorAt(int ppi) {
  g_monitorPPI = ppi;
  SetMonitorPPIProc([](HMONITOR) { return g_monitorPPI; });
}

// The look asked for from inside the engine's own wait (the hide animation pumps messages
// until it ends): a timer of the test's runs it once the animation shows.
TLook* g_pendingLook = nullptr;
std::function<TShown()> g_pendingShown;
void CALLBACK LookWhileWaiting(HWND, UINT, UINT_PTR id, DWORD) {
  if (!g_pendingLook || !g_pendingShown) return;
  const TShown shown = g_pendingShown();
  if (!shown.Window) return;
  KillTimer(nullptr, id);
  TLook* look = g_pendingLook;
  g_pendingLook = nullptr;
  try {
    (*look)(shown);
  } catch (...) {
    ADD_FAILURE() << "the look failed";
  }
}

// The look asked for when a window of the given size, visible, is handed a picture at full
// alpha (the animations that play their frames in a loop of their own hand the window the
// whole picture at the end): the picture as it was handed over.
TLook* g_layeredLook = nullptr;
SIZE g_layeredSize{};
TUpdateLayeredWindow g_realUpdate = nullptr;
BOOL WINAPI LookAtLayered(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                          BLENDFUNCTION* blend, DWORD flags) {
  const BOOL done = g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
  if (g_layeredLook && src && size && blend && blend->SourceConstantAlpha == 255 && IsWindowVisible(wnd) &&
      size->cx == g_layeredSize.cx && size->cy == g_layeredSize.cy) {
    gui::TBitmap picture;
    picture.SetSize(size->cx, size->cy);
    BitBlt(picture.Canvas().Handle(), 0, 0, size->cx, size->cy, src, srcPos ? srcPos->x : 0, srcPos ? srcPos->y : 0,
           SRCCOPY);
    TLook* look = g_layeredLook;
    g_layeredLook = nullptr;
    (*look)({wnd, 1, &picture});
  }
  return done;
}
// Runs Act with the look waiting for the picture handed to a window of Size.
void LookAtLayeredWhile(const TLook& look, SIZE size, const std::function<void()>& act) {
  TLook pending = look;
  g_layeredLook = &pending;
  g_layeredSize = size;
  g_realUpdate = UpdateLayeredWindowProc;
  UpdateLayeredWindowProc = &LookAtLayered;
  act();
  UpdateLayeredWindowProc = g_realUpdate;
  g_layeredLook = nullptr;
}
SIZE SizeOf(HWND wnd) {
  RECT r{};
  GetWindowRect(wnd, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// One animation, played on the form through the chain a program uses; Look sees it mid-way.
struct TPath {
  const char* Name;
  bool InOwnFrame;  // also played on a form without a border window (a drag only fades it)
  // The title shows at the size the form showed it (the scale animation's picture has the
  // new density's frame).
  bool TitleAsShown;
  std::function<void(TShowcase&, gui::TForm&, TsSkinProvider&, const TLook&)> Play;
};

TShown HideShown() {
  if (!HideTimer || !HideTimer->Window || !HideTimer->Window->HandleAllocated()) return {};
  return {HideTimer->Window->Handle(), 1};
}

// The form made to disappear by Hide with the hide animation, faded only and slowly
// (mid-way the picture shows nearly opaque at its place), then shown again.
void HideAnimated(TShowcase& s, gui::TForm& f, const TLook& look, const std::function<void()>& hide) {
  s.Manager().AnimEffects.FormHide = {true, 1500, TacAnimType::atFading};
  TLook pending = look;
  g_pendingLook = &pending;
  g_pendingShown = HideShown;
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, LookWhileWaiting);
  hide();
  // Without a wait of the engine's own the animation shows by now.
  if (g_pendingLook) LookWhileWaiting(nullptr, 0, timer, 0);
  KillTimer(nullptr, timer);
  g_pendingLook = nullptr;
  g_pendingShown = nullptr;
  PumpUntil([] { return !(HideTimer && HideTimer->Window); });
  TShowcase::ShowActivated(f);
}

const TPath kPaths[] = {
    {"blended_drag", false, true,
     [](TShowcase& s, gui::TForm&, TsSkinProvider& p, const TLook& look) {
       s.Manager().AnimEffects.BlendOnMoving = {true, 12, TacAnimType::atAero};
       s.Manager().AnimEffects.BlendValue = 250;
       StartBlendMoving(&p, false);
       ASSERT_NE(p.MoveTimer, nullptr);
       p.MoveTimer->SetEnabled(false);
       p.MoveTimer->Step();
       look({p.BorderWindowHandle(), 1});
       FinishBlendMoving(&p);
     }},
    {"minimize_flight", true, true,
     [](TShowcase& s, gui::TForm& f, TsSkinProvider& p, const TLook& look) {
       TsSkinManager& m = s.Manager();
       m.AnimEffects.Minimizing = {true, 1200, TacAnimType::atAero};
       // The flight needs composition on later systems; Wine has none, so an older one is taken.
       const int32_t version = Globals().WinVersionFlag;
       Globals().WinVersionFlag = 5;
       SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
       TacMinTimer* t = p.MinTimer;
       ASSERT_NE(t, nullptr) << "the minimize flies";
       t->SetEnabled(false);
       ASSERT_TRUE(t->Minimize && t->AnimForm);
       const TacFlight& at = t->Minimize->Cur;
       look({t->AnimForm->Handle(), double(int(at.Right - at.Left)) / t->SavedImage->Width()});
       for (int i = 0; i < 400 && !t->Minimized; ++i) t->Step();
       m.AnimEffects.Minimizing.Time = 60;
       SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
       for (int i = 0; i < 400 && p.MinTimer && p.MinTimer->Minimized; ++i) p.MinTimer->Step();
       Globals().WinVersionFlag = version;
       skintest::TSkinHarness::Pump(150);
       EXPECT_FALSE(IsIconic(f.Handle()));
     }},
    {"scale_animation", true, false,
     [](TShowcase&, gui::TForm& f, TsSkinProvider& p, const TLook& look) {
       auto densityTo = [&](int ppi) {
         MonitorAt(ppi);
         RECT suggested;
         GetWindowRect(f.Handle(), &suggested);
         SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), LPARAM(&suggested));
       };
       densityTo(120);
       ASSERT_NE(p.ScaleImage, nullptr) << "the form grows animated";
       // The first step: the picture half-way to its new size. The steps are held from then
       // on while it is looked at: a busy machine's pump would otherwise run the animation
       // on to its arrival, which lets the picture go, before the test sees it.
       ASSERT_NE(p.ScaleThread, nullptr);
       const std::function<void(TacScaleThread*)> step = p.ScaleThread->OnStep;
       const auto held = std::make_shared<bool>(false);
       p.ScaleThread->OnStep = [&p, step, held](TacScaleThread* t) {
         if (*held) return;
         step(t);
         const TacScaleImage* i = p.ScaleImage.get();
         *held = i && i->Work && i->Source && i->Work->Width() != i->Source->Width();
       };
       PumpUntil([&] { return *held || !p.ScaleThread || p.ScaleThread->Terminated(); });
       ASSERT_TRUE(*held) << "the animation shows a picture between the two sizes";
       TacScaleImage& i = *p.ScaleImage;
       // The picture is made with the new density's frame around the form as it was.
       look({i.Animated, double(i.Work->Width()) / i.Source->Width(), i.Work.get(),
             p.HasBorderWindow() ? p.BorderOffset() : POINT{0, 0}});
       p.ScaleThread->OnStep = step;
       PumpUntil([&] { return !p.ScaleThread || p.ScaleThread->Terminated(); });
       densityTo(96);
       PumpUntil([&] { return !p.ScaleThread || p.ScaleThread->Terminated(); });
       SetMonitorPPIProc(nullptr);
     }},
    {"hide_animation", true, true,
     [](TShowcase& s, gui::TForm& f, TsSkinProvider&, const TLook& look) {
       HideAnimated(s, f, look, [&] { f.Hide(); });
     }},
    // Shown again with the show animation: the picture it shows the form in, at its end.
    {"show_animation", true, true,
     [](TShowcase& s, gui::TForm& f, TsSkinProvider& p, const TLook& look) {
       const SIZE size = SizeOf(p.HasBorderWindow() ? p.BorderWindowHandle() : f.Handle());
       f.Hide();
       skintest::TSkinHarness::Pump(100);
       s.Manager().AnimEffects.FormShow = {true, 120, TacAnimType::atFading};
       LookAtLayeredWhile(look, size, [&] { TShowcase::ShowActivated(f); });
       s.Manager().AnimEffects.FormShow = {};
     }},
    // The skin applied again with the change animation: the new look it fades in over the
    // form (the same look as before), at its end.
    {"skin_change", true, true,
     [](TShowcase& s, gui::TForm& f, TsSkinProvider& p, const TLook& look) {
       TsSkinManager& m = s.Manager();
       const TacFormAnimation kept = m.AnimEffects.SkinChanging;
       m.AnimEffects.SkinChanging = {true, 120, TacAnimType::atFading};
       LookAtLayeredWhile(look, SizeOf(p.HasBorderWindow() ? p.BorderWindowHandle() : f.Handle()),
                          [&] { m.SetSkinName(m.SkinName()); });
       m.AnimEffects.SkinChanging = kept;
       skintest::TSkinHarness::Pump(150);
     }},
    // Disabled (behind a modal dialog, say) with a veil that keeps nearly all of the form's
    // look: the veil shows the form's picture over the form, the title inactive.
    {"disabled_veil", true, false,
     [](TShowcase&, gui::TForm& f, TsSkinProvider& p, const TLook& look) {
       const uint8_t kept = p.DisabledBlendValue;
       const uint32_t colour = p.DisabledBlendColor;
       p.SetDisabledBlendColor(gui::clBlack);
       p.SetDisabledBlendValue(250);
       f.SetEnabled(false);
       skintest::TSkinHarness::Pump(150);
       if (p.DisabledForm) look({p.DisabledForm->Handle(), 1});
       f.SetEnabled(true);
       p.SetDisabledBlendValue(kept);
       p.SetDisabledBlendColor(colour);
       skintest::TSkinHarness::Pump(100);
     }},
    // Closed by the system's message (the form only hides): the picture is taken on closing.
    {"closed", true, true,
     [](TShowcase& s, gui::TForm& f, TsSkinProvider&, const TLook& look) {
       HideAnimated(s, f, look, [&] { SendMessageW(f.Handle(), WM_CLOSE, 0, 0); });
       EXPECT_TRUE(IsWindowVisible(f.Handle())) << "shown again after its close";
     }},
};

const TPath& PathNamed(const std::string& name) {
  for (const TPath& p : kPaths)
    if (name == p.Name) return p;
  return kPaths[0];
}

// Pixels of the title's text (R in the picture) that a picture handed to a window leaves
// see-through: the window would show what lies behind it there.
int SeeThrough(gui::TBitmap& picture, const RECT& r) {
  GdiFlush();
  TBitmap32 px = Pixels32(picture);
  int n = 0;
  for (int y = std::max(0, int(r.top)); y < std::min(int(r.bottom), px.Height()); ++y)
    for (int x = std::max(0, int(r.left)); x < std::min(int(r.right), px.Width()); ++x) n += (px.At(x, y) >> 24) == 0;
  return n;
}

// Plays Path on F (in its border window or its own frame): mid-way its picture shows each
// of Controls, each of the named Windows (inner windows that are no controls) and the
// title's text as the form showed them; once it has ended, the form looks as made fresh
// (as AsFresh judges it, when given).
void PlayAndLook(TShowcase& s, gui::TForm& f, const TPath& path, bool borderWindow,
                 const std::vector<gui::TControl*>& controls,
                 const std::function<void(const std::string&)>& asFresh = nullptr,
                 const std::vector<std::pair<std::string, HWND>>& windows = {}) {
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  HWND wnd = f.Handle();
  SCOPED_TRACE(path.Name);
  const std::string name = std::string(path.Name) + (borderWindow ? "_border_window" : "_own_frame");
  // Active, with no caret to blink.
  SetActiveWindow(wnd);
  SetFocus(nullptr);
  skintest::TSkinHarness::Pump(150);
  ASSERT_EQ(p->HasBorderWindow(), borderWindow);
  TBefore before;
  RECT pr, fr;
  GetWindowRect(borderWindow ? p->BorderWindowHandle() : wnd, &pr);
  GetWindowRect(wnd, &fr);
  before.PictureAt = {pr.left, pr.top};
  before.FormAt = {fr.left, fr.top};
  before.Shot = &s.Shot(name + "_before", wnd);
  for (gui::TControl* c : controls) {
    RECT r;
    if (auto* w = dynamic_cast<gui::TWinControl*>(c)) {
      GetWindowRect(w->Handle(), &r);
    } else {
      r = PlaceIn(wnd, c);
      OffsetRect(&r, fr.left, fr.top);
    }
    before.Controls.emplace_back(c->ClassName(), r);
  }
  for (const auto& [what, w] : windows) {
    RECT r;
    GetWindowRect(w, &r);
    before.Controls.emplace_back(what, r);
  }
  const gui::TRect title = p->CaptionRect;  // in the form's picture
  ASSERT_GT(title.Width(), 0);
  if (path.TitleAsShown)
    before.Controls.emplace_back("the title's text", RECT{pr.left + title.Left, pr.top + title.Top,
                                                          pr.left + title.Right, pr.top + title.Bottom});
  bool looked = false;
  path.Play(s, f, *p, [&](const TShown& shown) {
    looked = true;
    ASSERT_NE(shown.Window, nullptr);
    EXPECT_TRUE(IsWindowVisible(shown.Window)) << "the animation shows";
    // Under the test's name: other tests play the same paths.
    if (shown.Picture) s.H->Save(*shown.Picture, TestName() + "_" + name + "_picture");
    gui::TBitmap& seen = shown.Picture ? *shown.Picture : s.Shot(name + "_mid_way", shown.Window);
    const double k = shown.Scale;
    const POINT at = shown.FormAt ? *shown.FormAt
                                  : POINT{before.FormAt.x - before.PictureAt.x, before.FormAt.y - before.PictureAt.y};
    for (const auto& [kind, r] : before.Controls) {
      const int area = (r.right - r.left) * (r.bottom - r.top);
      EXPECT_LE(Unmatched(seen, k, at, before, r), int(area * k * k) / 50)
          << kind << ": pixels the animation shows otherwise than the form did";
    }
    if (shown.Picture) {
      // The title as the picture has it now (at its own density), scaled as shown.
      const gui::TRect t = p->CaptionRect;
      EXPECT_EQ(SeeThrough(*shown.Picture, {LONG(t.Left * k), LONG(t.Top * k), LONG(t.Right * k), LONG(t.Bottom * k)}), 0)
          << "the title's text is see-through in the animation's picture";
    }
  });
  EXPECT_TRUE(looked) << "the animation never showed";
  skintest::TSkinHarness::Pump(100);
  EXPECT_TRUE(IsWindowVisible(wnd));
  if (asFresh)
    asFresh(name + "_ended");
  else
    s.ExpectAsFresh(name + "_ended", f);
}

class ShowcaseAnimationPictures : public TShowcaseTest {};

TEST_F(ShowcaseAnimationPictures, EachAnimationShowsTheFormWithItsControls) {
  gui::TForm& f = *s.Second;
  std::vector<gui::TControl*> controls;
  for (int i = 0; i < f.ControlCount(); ++i) controls.push_back(f.Controls(i));
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    if (!borderWindow) TShowcase::ProviderOf(&f)->SetBoolProp(0, false);
    for (const TPath& path : kPaths)
      if (borderWindow || path.InOwnFrame) PlayAndLook(s, f, path, borderWindow, controls);
  }
}

// An MDI main form of the program's, unshown.
std::unique_ptr<gui::TForm> MakeMDIFrame() {
  auto f = std::make_unique<gui::TForm>(nullptr);
  f->SetCaption("Lemari Arsip");
  f->FormStyle = gui::TFormStyle::fsMDIForm;
  f->SetBounds(60, 50, 560, 420);
  return f;
}

// Frame's children "Laci n", each with an edit, made in its client at Places (in the
// client's coordinates) in order, the last on top and active.
std::vector<std::unique_ptr<gui::TForm>> MakeDrawers(gui::TForm& frame, const std::vector<RECT>& places) {
  // A new child goes to the program's MDI form: the frame while they are made.
  gui::TCustomForm* main = gui::Application->MainForm();
  gui::Application->SetMainForm(&frame);
  std::vector<std::unique_ptr<gui::TForm>> drawers;
  for (const RECT& r : places) {
    auto c = std::make_unique<gui::TForm>(nullptr);
    c->FormStyle = gui::TFormStyle::fsMDIChild;
    c->SetCaption("Laci " + std::to_string(drawers.size() + 1));
    c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    auto* e = new gui::TEdit(c.get());
    e->SetParent(c.get());
    e->SetBounds(10, 10, 150, 22);
    e->SetText("Berkas " + std::to_string(drawers.size() + 1));
    c->Show();
    drawers.push_back(std::move(c));
  }
  gui::Application->SetMainForm(main);
  skintest::TSkinHarness::Pump(150);
  return drawers;
}

// An MDI main form with two children inside its client, the upper one over part of the
// lower: dragged blended, minimized in a flight, grown animated, hidden animated and veiled,
// in its border window and in its own frame. Its picture shows each child as the form did,
// with its frame, title and edit, the upper one over the lower, where it would show the
// bare MDI area without them, and the MDI area around them as the form showed it.
TEST_F(ShowcaseAnimationPictures, AnMDIMainFormsPictureHoldsItsChildren) {
  std::unique_ptr<gui::TForm> frame = MakeMDIFrame();
  TShowcase::ShowActivated(*frame);
  std::vector<std::unique_ptr<gui::TForm>> drawers = MakeDrawers(*frame, {{20, 20, 280, 200}, {150, 110, 430, 300}});
  TsSkinProvider* p = TShowcase::ProviderOf(frame.get());
  ASSERT_NE(p, nullptr);
  const std::vector<gui::TControl*> controls{drawers[0].get(), drawers[1].get()};
  // The oracle on the frame: a fresh one with its children made where these lie, in order
  // (the fresh one takes the engine's MDI role while it lives; it goes back to this one).
  const auto asFresh = [&](const std::string& step) {
    std::vector<std::unique_ptr<gui::TForm>> made;
    TFresh how;
    how.Make = MakeMDIFrame;
    how.Shown = [&](gui::TForm& f) {
      std::vector<RECT> places;
      for (const auto& d : drawers) {
        WINDOWPLACEMENT wp{sizeof wp};
        GetWindowPlacement(d->Handle(), &wp);
        places.push_back(wp.rcNormalPosition);
      }
      made = MakeDrawers(f, places);
    };
    TsSkinProvider* const mdi = MDISkinProvider;
    s.ExpectAsFresh(step, *frame, how);
    made.clear();
    skintest::TSkinHarness::Pump(50);
    MDISkinProvider = mdi;
  };
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    if (!borderWindow) s.Manager().SetExtendedBorders(false);
    for (const char* name : {"blended_drag", "minimize_flight", "scale_animation", "hide_animation", "disabled_veil"})
      if (const TPath& path = PathNamed(name); borderWindow || path.InOwnFrame)
        PlayAndLook(s, *frame, path, borderWindow, controls, asFresh, {{"the MDI area", frame->ClientHandle}});
  }
  frame.reset();  // the children's windows go with the client
  drawers.clear();
  skintest::TSkinHarness::Pump(50);
}

// The main form's visible controls, those of each kind it is to show among them.
std::vector<gui::TControl*> MainFormsControls(gui::TForm& f) {
  std::vector<gui::TControl*> controls;
  for (int i = 0; i < f.ControlCount(); ++i)
    if (f.Controls(i)->Visible()) controls.push_back(f.Controls(i));
  for (const char* kind : {"TDBGrid", "TPageControl", "TToolBar", "TLabel", "TSpeedButton", "TGauge"})
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [&](gui::TControl* c) { return c->ClassNameIs(kind); }))
        << kind;
  return controls;
}

// The main form, with its grid, page controls, tool bar, containers and frame, dragged
// blended, hidden animated, grown animated and through an animated skin change in its
// border window, and all but the drag in its own frame (the manager's extended borders
// off): every control on it, the windowless ones (its label, speed button, gauge and image)
// too, shows in its picture. (Its minimize is the program's, which has no flight;
// its show animation has a test of its own.)
TEST_F(ShowcaseAnimationPictures, TheMainFormsPictureHoldsEveryControl) {
  gui::TForm& f = *s.Main;
  const std::vector<gui::TControl*> controls = MainFormsControls(f);
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    if (!borderWindow) s.Manager().SetExtendedBorders(false);
    for (const char* name : {"blended_drag", "hide_animation", "scale_animation", "skin_change"})
      if (const TPath& path = PathNamed(name); borderWindow || path.InOwnFrame)
        PlayAndLook(s, f, path, borderWindow, controls);
  }
}

// The main form hidden and shown again with the show animation, in its border window and in
// its own frame: the picture the show fades in is taken while the form is still off the
// screen, and holds every control as the form showed it, the scroll bars of its list boxes
// and its scroll box too. Shown again, the form gives the focus to its first edit, which
// shows its text selected in the picture as on the form after the show: that edit is the
// one control not compared with the form as it was.
TEST_F(ShowcaseAnimationPictures, TheMainFormsShowPictureHoldsEveryControl) {
  gui::TForm& f = *s.Main;
  std::vector<gui::TControl*> controls = MainFormsControls(f);
  const auto edit =
      std::find_if(controls.begin(), controls.end(), [](gui::TControl* c) { return c->ClassNameIs("TEdit"); });
  ASSERT_NE(edit, controls.end());
  controls.erase(edit);
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    if (!borderWindow) s.Manager().SetExtendedBorders(false);
    PlayAndLook(s, f, PathNamed("show_animation"), borderWindow, controls);
  }
}

// The picture handed to one window (the flight's), whatever its alpha: the last one.
HWND g_caughtWindow = nullptr;
std::unique_ptr<gui::TBitmap> g_caught;
TUpdateLayeredWindow g_passOn = nullptr;
BOOL WINAPI CatchPicture(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  if (wnd == g_caughtWindow && src && size) {
    g_caught = std::make_unique<gui::TBitmap>();
    g_caught->SetSize(size->cx, size->cy);
    BitBlt(g_caught->Canvas().Handle(), 0, 0, size->cx, size->cy, src, srcPos ? srcPos->x : 0, srcPos ? srcPos->y : 0,
           SRCCOPY);
  }
  return g_passOn(wnd, dst, pos, size, src, srcPos, key, blend, flags);
}

// The second form, minimized in a flight to the task bar (the flight played to its end),
// changes while it lies there: another skin, another scale. Restored, its flight back shows
// the form as it looks now, the picture the flight down would take of it now; not the one
// taken when it went down. Then it looks as made fresh.
TEST_F(ShowcaseAnimationPictures, TheFlightBackShowsTheFormAsItLooksNow) {
  gui::TForm& f = *s.Second;
  TsSkinProvider* p = TShowcase::ProviderOf(&f);
  ASSERT_NE(p, nullptr);
  TsSkinManager& m = s.Manager();
  m.AnimEffects.Minimizing = {true, 120, TacAnimType::atAero};
  // The flight needs composition on later systems; Wine has none, so an older one is taken.
  const int32_t version = Globals().WinVersionFlag;
  Globals().WinVersionFlag = 5;
  // Active, its edit focused as the form comes back: both pictures show it so.
  const auto minimize = [&] {
    SetActiveWindow(f.Handle());
    skintest::TSkinHarness::Pump(100);
    SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_NE(p->MinTimer, nullptr) << "the minimize flies";
    p->MinTimer->SetEnabled(false);
    for (int i = 0; i < 400 && !p->MinTimer->Minimized; ++i) p->MinTimer->Step();
    ASSERT_TRUE(IsIconic(f.Handle()));
  };
  // Restored in a flight: the picture its first step shows.
  const auto restore = [&]() -> std::unique_ptr<gui::TBitmap> {
    TacMinTimer* t = p->MinTimer;
    g_caughtWindow = t && t->AnimForm ? t->AnimForm->Handle() : nullptr;
    g_caught.reset();
    g_passOn = UpdateLayeredWindowProc;
    UpdateLayeredWindowProc = &CatchPicture;
    SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    if (p->MinTimer) {
      p->MinTimer->SetEnabled(false);
      p->MinTimer->Step();
    }
    UpdateLayeredWindowProc = g_passOn;
    std::unique_ptr<gui::TBitmap> first = std::move(g_caught);
    for (int i = 0; i < 400 && p->MinTimer && p->MinTimer->Minimized; ++i) p->MinTimer->Step();
    skintest::TSkinHarness::Pump(150);
    EXPECT_FALSE(IsIconic(f.Handle()));
    return first;
  };
  struct TChange {
    const char* Name;
    std::function<void()> Change, Back;
  };
  const TChange changes[] = {
      {"other_skin", [&] { m.SetSkinName("Korvan Senja"); }, [&] { m.SetSkinName("Korvan Test"); }},
      {"other_scale", [&] { m.Options.SetScaleMode(TacScaleMode::sm125); },
       [&] { m.Options.SetScaleMode(TacScaleMode::sm100); }},
  };
  for (bool borderWindow : {true, false}) {
    SCOPED_TRACE(borderWindow ? "in its border window" : "in its own frame");
    m.SetExtendedBorders(borderWindow);
    skintest::TSkinHarness::Pump(150);
    for (const TChange& c : changes) {
      SCOPED_TRACE(c.Name);
      const std::string name = std::string(c.Name) + (borderWindow ? "_border_window" : "_own_frame");
      minimize();
      c.Change();
      skintest::TSkinHarness::Pump(150);
      std::unique_ptr<gui::TBitmap> back = restore();
      ASSERT_NE(back, nullptr) << "the flight back showed";
      s.H->Save(*back, name + "_flight_back");
      // The picture the flight down takes of the form now.
      minimize();
      ASSERT_NE(p->MinTimer, nullptr);
      gui::TBitmap& saved = *p->MinTimer->SavedImage;
      gui::TBitmap now;
      now.SetSize(saved.Width(), saved.Height());
      BitBlt(now.Canvas().Handle(), 0, 0, saved.Width(), saved.Height(), saved.Canvas().Handle(), 0, 0, SRCCOPY);
      s.H->Save(now, name + "_flight_down_now");
      restore();
      // (Of another size, every pixel counts as differing.)
      const int differing = ChangedIn(*back, now, WholeOf(now));
      EXPECT_LE(differing, now.Width() * now.Height() / 100)
          << "pixels of the flight back that show the form otherwise than it looks now; the flight's picture "
          << back->Width() << "x" << back->Height() << ", the form's now " << now.Width() << "x" << now.Height();
      s.ExpectAsFresh(name + "_landed", f);
      c.Back();
      skintest::TSkinHarness::Pump(150);
    }
  }
  Globals().WinVersionFlag = version;
}

}  // namespace
}  // namespace showcase
