#include "Showcase.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <typeindex>

#include "gui/ImgList.h"
#include "rtl/DateUtils.h"
#include "rtl/Utf.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/acTitleBar.h"
#include "skin/hooks/acBtnWnd.h"
#include "skin/hooks/acCheckBoxWnd.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acContainerWnd.h"
#include "skin/hooks/acDateTimeWnd.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acGridWnd.h"
#include "skin/hooks/acListViewWnd.h"
#include "skin/hooks/acNavigatorWnd.h"
#include "skin/hooks/acPageControlWnd.h"
#include "skin/hooks/acPanelWnd.h"
#include "skin/hooks/acSBWnd.h"
#include "skin/hooks/acScrollBoxWnd.h"
#include "skin/hooks/acSizerWnd.h"
#include "skin/hooks/acSpinWnd.h"
#include "skin/hooks/acStaticWnd.h"
#include "skin/hooks/acStatusBarWnd.h"
#include "skin/hooks/acTabControlWnd.h"
#include "skin/hooks/acToolBarVCLWnd.h"
#include "skin/hooks/acToolBarWnd.h"
#include "skin/hooks/acTrackWnd.h"

namespace showcase {

using namespace skin;

std::string HookName(const TacMainWnd* hook) {
  if (!hook) return "";
  static const std::pair<std::type_index, const char*> names[] = {
      {typeid(TacEditWnd), "TacEditWnd"},           {typeid(TacBtnWnd), "TacBtnWnd"},
      {typeid(TacBitBtnWnd), "TacBitBtnWnd"},       {typeid(TacSplitBtnWnd), "TacSplitBtnWnd"},
      {typeid(TacCheckBoxWnd), "TacCheckBoxWnd"},   {typeid(TacComboBoxWnd), "TacComboBoxWnd"},
      {typeid(TacGridWnd), "TacGridWnd"},           {typeid(TacGroupBoxWnd), "TacGroupBoxWnd"},
      {typeid(TacListViewWnd), "TacListViewWnd"},   {typeid(TacPanelWnd), "TacPanelWnd"},
      {typeid(TacTransPanelWnd), "TacTransPanelWnd"}, {typeid(TacTreeViewWnd), "TacTreeViewWnd"},
      {typeid(TacPageControlWnd), "TacPageControlWnd"}, {typeid(TacTabControlWnd), "TacTabControlWnd"},
      {typeid(TacToolBarVCLWnd), "TacToolBarVCLWnd"}, {typeid(TacToolBarWnd), "TacToolBarWnd"},
      {typeid(TacStatusBarWnd), "TacStatusBarWnd"}, {typeid(TacScrollBoxWnd), "TacScrollBoxWnd"},
      {typeid(TacSpinWnd), "TacSpinWnd"},           {typeid(TacSBWnd), "TacSBWnd"},
      {typeid(TacStaticTextWnd), "TacStaticTextWnd"}, {typeid(TacStaticWnd), "TacStaticWnd"},
      {typeid(TacIconWnd), "TacIconWnd"},           {typeid(TacLinkWnd), "TacLinkWnd"},
      {typeid(TacEdgeWnd), "TacEdgeWnd"},           {typeid(TacSizerWnd), "TacSizerWnd"},
      {typeid(TacTrackWnd), "TacTrackWnd"},         {typeid(TacContainerWnd), "TacContainerWnd"},
      {typeid(TacSearchWnd), "TacSearchWnd"},       {typeid(TacGridEhWnd), "TacGridEhWnd"},
      {typeid(TacVirtualTreeViewWnd), "TacVirtualTreeViewWnd"},
      {typeid(TacNavigatorWnd), "TacNavigatorWnd"},
      // The edit row's hook as the adapter makes it for a date picker.
      {typeid(TacDateTimeWnd), "TacEditWnd"},
  };
  const std::type_index t(typeid(*hook));
  for (const auto& [type, name] : names)
    if (type == t) return name;
  return t.name();
}

namespace {

template <class C>
gui::TControl* Captioned(rtl::TComponent* owner, const char* caption) {
  auto* c = new C(owner);
  c->SetCaption(caption);
  return c;
}

}  // namespace

const std::vector<TKind>& ControlKinds() {
  static const std::vector<TKind> kinds = {
      {"TLabel", "", [](rtl::TComponent* o) { return Captioned<gui::TLabel>(o, "Nama jemaat"); }},
      {"TEdit", "TacEditWnd", [](rtl::TComponent* o) { return Captioned<gui::TEdit>(o, "Tomas Wirawan"); }},
      {"TMemo", "TacEditWnd",
       [](rtl::TComponent* o) {
         auto* m = new gui::TMemo(o);
         for (int i = 1; i <= 6; ++i) m->Lines().Add("Catatan baris " + std::to_string(i));
         return m;
       }},
      {"TButton", "TacBtnWnd", [](rtl::TComponent* o) { return Captioned<gui::TButton>(o, "Simpan"); }},
      {"TBitBtn", "TacBitBtnWnd", [](rtl::TComponent* o) { return Captioned<gui::TBitBtn>(o, "Cetak"); }},
      {"TCheckBox", "TacCheckBoxWnd", [](rtl::TComponent* o) { return Captioned<gui::TCheckBox>(o, "Sidi"); }},
      {"TRadioButton", "TacCheckBoxWnd", [](rtl::TComponent* o) { return Captioned<gui::TRadioButton>(o, "Pria"); }},
      {"TComboBox", "TacComboBoxWnd",
       [](rtl::TComponent* o) {
         auto* c = new gui::TComboBox(o);
         c->Items().Add("Sektor Kalvari");
         c->Items().Add("Sektor Nazaret");
         return c;
       }},
      {"TListBox", "TacEditWnd",
       [](rtl::TComponent* o) {
         auto* l = new gui::TListBox(o);
         for (int i = 1; i <= 8; ++i) l->Items().Add("Keluarga " + std::to_string(i));
         return l;
       }},
      {"TStaticText", "TacStaticTextWnd", [](rtl::TComponent* o) { return Captioned<gui::TStaticText>(o, "Statis"); }},
      {"TScrollBar", "TacSBWnd", [](rtl::TComponent* o) { return new gui::TScrollBar(o); }},
      {"TTrackBar", "TacTrackWnd", [](rtl::TComponent* o) { return new gui::TTrackBar(o); }},
      {"TProgressBar", "TacContainerWnd",
       [](rtl::TComponent* o) {
         auto* p = new gui::TProgressBar(o);
         p->SetPosition(60);
         return p;
       }},
      {"TDateTimePicker", "TacEditWnd",
       [](rtl::TComponent* o) {
         auto* d = new gui::TDateTimePicker(o);
         d->SetDateTime(ShowcaseDay());
         return d;
       }},
      {"TSpeedButton", "handler",
       [](rtl::TComponent* o) {
         auto* b = new gui::TSpeedButton(o);
         b->SetCaption("Cari");
         guitest::PaintRedGlyph(b->Glyph());
         return b;
       }},
      {"TGauge", "handler",
       [](rtl::TComponent* o) {
         auto* g = new gui::TGauge(o);
         g->SetProgress(40);
         return g;
       }},
      {"TImage", "", [](rtl::TComponent* o) { return new gui::TImage(o); }},
      {"TDBGrid", "TacListViewWnd", [](rtl::TComponent* o) { return new gui::TDBGrid(o); }},
      {"TDBNavigator", "TacNavigatorWnd", [](rtl::TComponent* o) { return new gui::TDBNavigator(o); }},
      {"TChart", "", [](rtl::TComponent* o) { return new gui::TChart(o); }},
      {"TGroupBox", "TacGroupBoxWnd", [](rtl::TComponent* o) { return Captioned<gui::TGroupBox>(o, "Grup"); }},
      {"TPanel", "TacPanelWnd", [](rtl::TComponent* o) { return Captioned<gui::TPanel>(o, "Panel"); }},
      {"TPageControl", "TacPageControlWnd", [](rtl::TComponent* o) { return new gui::TPageControl(o); }},
      {"TToolBar", "TacToolBarVCLWnd",
       [](rtl::TComponent* o) {
         auto* t = new gui::TToolBar(o);
         t->SetShowCaptions(true);
         t->AddButton(gui::TToolButtonStyle::tbsButton, "Baru");
         return t;
       }},
      {"TStatusBar", "TacStatusBarWnd",
       [](rtl::TComponent* o) {
         auto* s = new gui::TStatusBar(o);
         s->Panels().Add()->SetWidth(60);
         s->Panels().Items(0)->SetText("Siap");
         return s;
       }},
  };
  return kinds;
}

TShowcase::TShowcase(std::nullptr_t) {}

TShowcase::TShowcase() {
  H = std::make_unique<skintest::TSkinHarness>(KORVAN_SHOWCASE_SKINS, KORVAN_SHOWCASE_SHOTS, "Korvan Test",
                                               skintest::TSkinHarness::TAttach::AsProgram);
}

TShowcase::~TShowcase() {
  if (!H) return;  // a scratch showcase owns nothing
  if (gui::Application && Main && gui::Application->MainForm() == Main.get()) gui::Application->SetMainForm(nullptr);
  Bordered.reset();
  Tool.reset();
  Second.reset();
  Main.reset();
  H.reset();
  PurgeProviders();
}

namespace {

// Places every kind in a grid of cells on Parent, owned by Owner.
void FillContainer(TShowcase& s, rtl::TComponent* owner, gui::TWinControl* parent, const std::string& where, int top) {
  const int columns = 5, cw = 96, ch = 24;
  int i = 0;
  for (const TKind& k : ControlKinds()) {
    gui::TControl* c = k.Make(owner);
    c->SetParent(parent);
    c->SetAlign(gui::TAlign::alNone);
    c->SetBounds(4 + (i % columns) * (cw + 4), top + (i / columns) * (ch + 4), cw, ch);
    if (auto* pc = dynamic_cast<gui::TPageControl*>(c)) {
      auto* sheet = new gui::TTabSheet(owner);
      sheet->SetPageControl(pc);
      sheet->SetCaption("Hal");
    }
    if (where == "form" && k.ClassName == std::string_view("TScrollBar")) s.Bar = static_cast<gui::TScrollBar*>(c);
    if (where == "form" && k.ClassName == std::string_view("TSpeedButton")) s.Speed = c;
    if (where == "form" && k.ClassName == std::string_view("TComboBox")) s.Combo = static_cast<gui::TWinControl*>(c);
    s.Placed.push_back({c, where});
    ++i;
  }
}

std::unique_ptr<gui::TForm> NewForm(const char* caption, int x, int y, int w, int h) {
  auto f = std::make_unique<gui::TForm>(nullptr);
  f->SetCaption(caption);
  f->SetBounds(x, y, w, h);
  return f;
}

}  // namespace

void TShowcase::ShowActivated(gui::TForm& f) {
  f.Show();
  SetActiveWindow(f.Handle());
  skintest::TSkinHarness::Pump(150);
}

std::unique_ptr<gui::TForm> TShowcase::MakeMain(TShowcase* keep) {
  auto made = NewForm("Jemaat Harapan Baru", 8, 8, 1060, 700);
  gui::TForm& m = *made;
  TShowcase scratch(nullptr);  // the places of a fresh form's parts are nobody's
  TShowcase& s = keep ? *keep : scratch;
  s.MainMenu = new gui::TMainMenu(&m);
  for (const char* top : {"Berkas", "Data", "Bantuan"}) {
    auto* item = new gui::TMenuItem(&m);
    item->SetCaption(top);
    for (const char* sub : {"Buka", "Simpan", "-", "Keluar"}) {
      auto* it = new gui::TMenuItem(&m);
      it->SetCaption(sub);
      item->Add(it);
    }
    s.MainMenu->Items()->Add(item);
  }
  m.SetMenu(s.MainMenu);
  s.Popup = new gui::TPopupMenu(&m);
  for (const char* text : {"Salin", "Tempel", "-", "Hapus"}) {
    auto* item = new gui::TMenuItem(&m);
    item->SetCaption(text);
    s.Popup->Items()->Add(item);
  }
  m.SetPopupMenu(s.Popup);

  const int cw = 510, chh = 180;
  FillContainer(s, &m, &m, "form", 4);
  s.Pages = new gui::TPageControl(&m);
  s.Pages->SetParent(&m);
  s.Pages->SetBounds(530, 4, cw, chh + 26);
  auto* sheet = new gui::TTabSheet(&m);
  sheet->SetPageControl(s.Pages);
  sheet->SetCaption("Data Pribadi");
  auto* other = new gui::TTabSheet(&m);
  other->SetPageControl(s.Pages);
  other->SetCaption("Keluarga");
  s.Pages->SetActivePage(sheet);
  FillContainer(s, &m, sheet, "tab sheet", 4);

  s.Box = new TScrollBox(&m);
  s.Box->SetParent(&m);
  s.Box->SetBounds(4, 214, cw, chh);
  FillContainer(s, &m, s.Box, "scroll box", 4);
  s.Panel = new gui::TPanel(&m);
  s.Panel->SetParent(&m);
  s.Panel->SetBounds(530, 214, cw, chh);
  FillContainer(s, &m, s.Panel, "panel", 4);
  s.Group = new gui::TGroupBox(&m);
  s.Group->SetParent(&m);
  s.Group->SetCaption("Status anggota");
  s.Group->SetBounds(4, 400, cw, chh + 16);
  FillContainer(s, &m, s.Group, "group box", 18);
  s.Frame = new gui::TFrame(&m);
  s.Frame->SetParent(&m);
  s.Frame->SetBounds(530, 400, cw, chh + 16);
  s.FrameAdapter = new TsFrameAdapter(s.Frame);
  s.FrameAdapter->Loaded();
  FillContainer(s, s.Frame, s.Frame, "frame", 4);
  return made;
}

std::unique_ptr<gui::TForm> TShowcase::MakeSecond() {
  auto f = NewForm("Data Keluarga", 640, 720, 360, 220);
  auto* edit = new gui::TEdit(f.get());
  edit->SetParent(f.get());
  edit->SetBounds(10, 10, 200, 24);
  auto* ok = new gui::TButton(f.get());
  ok->SetParent(f.get());
  ok->SetBounds(10, 44, 90, 26);
  ok->SetCaption("OK");
  return f;
}

std::unique_ptr<gui::TForm> TShowcase::MakeTool() {
  auto f = NewForm("Alat", 1020, 720, 220, 160);
  f->BorderStyle = gui::TFormBorderStyle::bsToolWindow;
  auto* check = new gui::TCheckBox(f.get());
  check->SetParent(f.get());
  check->SetBounds(10, 10, 150, 22);
  check->SetCaption("Tampilkan");
  return f;
}

std::unique_ptr<gui::TForm> TShowcase::MakeBordered() {
  auto f = NewForm("Berbingkai", 200, 740, 340, 200);
  auto* close = new gui::TButton(f.get());
  close->SetParent(f.get());
  close->SetBounds(10, 10, 120, 26);
  close->SetCaption("Tutup");
  return f;
}

void TShowcase::BuildAndShow() {
  Main = MakeMain(this);
  Second = MakeSecond();
  Tool = MakeTool();

  gui::Application->SetMainForm(Main.get());
  for (gui::TForm* f : {Main.get(), Second.get(), Tool.get()}) ShowActivated(*f);

  // The manager draws extended borders from here on: the shown forms take their border
  // windows at once, and the bordered form is made with one.
  Manager().SetExtendedBorders(true);
  Bordered = MakeBordered();
  ShowActivated(*Bordered);
  SetActiveWindow(Main->Handle());
  skintest::TSkinHarness::Pump(150);
}

void PlaceAt(HWND wnd, const RECT& place) {
  SetWindowPos(wnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  skintest::TSkinHarness::Pump(150);
}

std::string TestName() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = t ? t->name() : "";
  std::replace(name.begin(), name.end(), '/', '_');  // a parameter's name follows a slash
  return name;
}

std::string TShowcase::ShotName(const std::string& name) {
  // One series a test: <test>_<nn>_<name>.
  char number[8];
  std::snprintf(number, sizeof number, "_%02d_", ++steps_);
  return TestName() + number + name;
}

gui::TBitmap& TShowcase::Shot(const std::string& name, HWND window) {
  const std::string file = ShotName(name);
  gui::TBitmap& shot = H->Shot(window, file);
  // After a test frees the manager its pictures are of native windows: nothing to judge.
  if (H->Manager) palette_.Judge(file, shot, *H->Manager);
  return shot;
}

int TShowcase::ExpectGroundsOfTheSkin(const std::string& step, HWND form, gui::TBitmap& shot,
                                      const std::vector<std::string_view>& classNames) {
  int faults = 0, judged = 0;
  for (const TPlaced& p : Placed) {
    auto* c = dynamic_cast<gui::TWinControl*>(p.Control);
    if (!c || !c->HandleAllocated() || !IsWindowVisible(c->Handle()) || !IsChild(form, c->Handle())) continue;
    if (std::find(classNames.begin(), classNames.end(), std::string_view(c->ClassName())) == classNames.end()) continue;
    RECT whole, parent, shown;
    GetWindowRect(c->Handle(), &whole);
    GetClientRect(GetParent(c->Handle()), &parent);
    MapWindowPoints(GetParent(c->Handle()), nullptr, reinterpret_cast<POINT*>(&parent), 2);
    if (!IntersectRect(&shown, &whole, &parent) || !EqualRect(&shown, &whole)) continue;
    ++judged;
    faults += ExpectGroundOfTheSkin(step + ": " + c->ClassName() + " on the " + p.Where, form, shot, c->Handle());
  }
  EXPECT_GT(judged, 0) << step << ": no control of the classes shows whole";
  return faults;
}

int TShowcase::ExpectGroundOfTheSkin(const std::string& name, HWND window, gui::TBitmap& shot, HWND child) {
  return palette_.JudgeGround(name, shot, PlaceIn(window, child), Manager());
}

gui::TBitmap& TShowcase::Step(const std::string& name, HWND window, const std::function<void()>& action,
                              DWORD settleMs) {
  SCOPED_TRACE("step: " + name);
  action();
  skintest::TSkinHarness::Pump(settleMs);
  return Shot(name, window);
}

// ---------------------------------------------------------------- the picture oracle

namespace {

// Black as a picture left unpainted shows it (the desktop under the display is black too).
bool Black(const uint8_t* bgra) { return bgra[0] + bgra[1] + bgra[2] < 24; }

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

RECT CaretIn(HWND form) {
  GUITHREADINFO gti{sizeof gti};
  if (!GetGUIThreadInfo(GetCurrentThreadId(), &gti) || !gti.hwndCaret || !IsChild(form, gti.hwndCaret)) return {};
  RECT r = gti.rcCaret, fr;
  MapWindowPoints(gti.hwndCaret, nullptr, reinterpret_cast<POINT*>(&r), 2);
  GetWindowRect(form, &fr);
  OffsetRect(&r, -fr.left, -fr.top);
  InflateRect(&r, 3, 2);  // drawn wider at a larger scale
  return r;
}

namespace {

// The border window a skinned dialog shows its frame in: part of its picture, not a window
// over it. Nullptr when it has none.
TacBorderForm* DialogBorderFormOf(HWND dlg) {
  TacProvider* p = FindProvider(dlg);
  return p && p->DialogHook && p->DialogHook->BorderForm && p->DialogHook->BorderForm->Handle()
             ? p->DialogHook->BorderForm.get()
             : nullptr;
}
HWND DialogBorderOf(HWND dlg) {
  TacBorderForm* b = DialogBorderFormOf(dlg);
  return b ? b->Handle() : nullptr;
}

// A window of the engine's own see-through kind: a border window, a control's halo, the
// picture an animation, a fade or a veil shows, a caption cover.
bool EngineCover(HWND w) {
  wchar_t cls[32] = L"";
  GetClassNameW(w, cls, 32);
  return wcscmp(cls, L"TacGlowForm") == 0 || wcscmp(cls, L"TacCaptForm") == 0;
}

// Such a window the screen may show while nothing moves: the border window of a shown
// form or dialog, the veil of a shown disabled form, the caption cover a shown form keeps,
// or a halo the engine keeps for a control now. Any other (an animation's picture, a
// snapshot, a fade or a veil left behind) shows what is no window's any more.
bool LiveEngineCover(HWND w) {
  const auto ofProvider = [w](TsSkinProvider* p) {
    return p && (p->BorderWindowHandle() == w ||
                 (p->DisabledForm && p->DisabledForm->HandleAllocated() && p->DisabledForm->Handle() == w) ||
                 (p->CaptForm && p->CaptForm->HandleAllocated() && p->CaptForm->Handle() == w));
  };
  if (HWND owner = GetWindow(w, GW_OWNER); owner && IsWindowVisible(owner)) {
    if (ofProvider(GetFormProvider(FindFormByHandle(owner))) || DialogBorderOf(owner) == w) return true;
  }
  // The caption cover has no owner.
  for (int i = 0; i < gui::Screen->FormCount(); ++i) {
    gui::TCustomForm* f = gui::Screen->Forms(i);
    if (f->HandleAllocated() && IsWindowVisible(f->Handle()) && ofProvider(GetFormProvider(f))) return true;
  }
  if (auto* halos = dynamic_cast<TacGlowEffectList*>(GlowEffects()))
    for (const auto& e : halos->Effects)
      if (e && e->FGlowForm && e->FGlowForm->HandleAllocated() && e->FGlowForm->Handle() == w) return true;
  return false;
}

// What the screen shows in a rectangle on it, read as it is: nothing lifted, nothing
// painted anew.
void ScreenPart(const RECT& r, gui::TBitmap& shot) {
  shot.SetSize(r.right - r.left, r.bottom - r.top);
  HDC screen = GetDC(nullptr);
  BitBlt(shot.Canvas().Handle(), 0, 0, shot.Width(), shot.Height(), screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  GdiFlush();
}

std::string Described(HWND w) {
  wchar_t text[64] = L"", cls[64] = L"";
  GetWindowTextW(w, text, 64);
  GetClassNameW(w, cls, 64);
  RECT r{};
  GetWindowRect(w, &r);
  char place[64];
  std::snprintf(place, sizeof place, " at %ld,%ld %ldx%ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
  std::string d = rtl::U8(cls) + " \"" + rtl::U8(text) + "\"" + place;
  if (HWND owner = GetWindow(w, GW_OWNER)) {
    GetWindowTextW(owner, text, 64);
    d += ", owned by \"" + rtl::U8(text) + "\"";
  } else {
    d += ", owned by nobody";
  }
  return d;
}

// The parts of a form's shot that other windows lying above it cover: another form, a
// popup or dialog the test opened, or a window of the engine's that belongs there (the
// border window or a halo of another form; its shadow shows black without composition).
// What shows there is none of the form's picture. Its own border window is part of its
// picture; a window between the form and its border window covers only the frame the
// form's region leaves to the border window. Neither is the form's twin (the other picture
// compared with it), nor the glow window of either: the shot lifts the form above its
// twin, and the glow draws the form's frame and shadow; what the glow shows beyond the
// form is no part of the shot. Any other window of the engine's over the form (an
// animation's picture, a fade, a veil left behind) fails and covers nothing: the user sees
// it there. Read from the stacking the shot was taken in: the shot lifts the form over
// the others and puts it back after, so what covers it then is no longer what covered it.
std::vector<RECT> CoveredIn(HWND form, HWND ownBorder, const guitest::TStacking& stacking, HWND twin = nullptr) {
  std::vector<RECT> covered;
  const auto at = std::find_if(stacking.begin(), stacking.end(),
                               [form](const guitest::TStackedWindow& s) { return s.Window == form; });
  if (at == stacking.end()) return covered;
  const RECT place = at->Place;
  const LONG w0 = place.right - place.left, h0 = place.bottom - place.top;
  RECT own{0, 0, w0, h0};
  if (HRGN region = CreateRectRgn(0, 0, 0, 0)) {
    if (GetWindowRgn(form, region) != ERROR) GetRgnBox(region, &own);
    DeleteObject(region);
  }
  bool formPassed = false, borderPassed = !ownBorder;
  for (const guitest::TStackedWindow& s : stacking) {
    // Below the form only its border window's part is left, and nothing below both.
    if (s.Window == form || s.Window == ownBorder) {
      if (formPassed || borderPassed) break;
      (s.Window == form ? formPassed : borderPassed) = true;
      continue;
    }
    const bool glow = (s.ExStyle & WS_EX_LAYERED) && s.Owner && (s.Owner == form || s.Owner == twin);
    RECT common;
    if (s.Window == twin || glow || !s.Visible || !IntersectRect(&common, &s.Place, &place)) continue;
    if (EngineCover(s.Window) && !LiveEngineCover(s.Window)) {
      wchar_t text[64] = L"";
      GetWindowTextW(form, text, 64);
      ADD_FAILURE() << "over " << rtl::U8(text) << " lies a window of the engine's that belongs to no shown window: "
                    << Described(s.Window);
      continue;
    }
    OffsetRect(&common, -place.left, -place.top);
    if (!formPassed) {
      covered.push_back(common);
      continue;
    }
    for (const RECT strip : {RECT{0, 0, w0, own.top}, RECT{0, own.bottom, w0, h0}, RECT{0, own.top, own.left, own.bottom},
                             RECT{own.right, own.top, w0, own.bottom}}) {
      RECT part;
      if (IntersectRect(&part, &strip, &common)) covered.push_back(part);
    }
  }
  return covered;
}

}  // namespace

// The mouse where no window of the showcase is: what it hovers is no part of the picture.
// The manager learns of the leave on its own hover round, a timer that comes late under
// load: the picture waits until it has, and until what the mouse left has painted its
// resting look (a scroll bar's hot track, say). A hover that has not ended by then would
// leave its hot look in the picture: that fails here, not as a difference of the picture.
// A maximized form covers the corner too: the form under the mouse (or under its border
// window there) is rightly hovered.
void MouseAway() {
  const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
  SetCursorPos(corner.x, corner.y);
  skintest::TSkinHarness::Pump(120);
  if (TsSkinManager* m = DefaultManager()) {
    const auto stuck = [m, corner] {
      const HWND hovered = m->HoveredWindow(), under = WindowFromPoint(corner);
      if (!hovered) return HWND(nullptr);
      // The form's border window over its corner is the form's. A window raised over the
      // mouse since (a form lifted for its picture) tells the one under it nothing while the
      // mouse stays: the mouse still lies on the hovered window.
      RECT r{};
      GetWindowRect(hovered, &r);
      const bool covers = IsWindowOrDescendant(under, hovered) || (under && GetWindow(under, GW_OWNER) == hovered) ||
                          PtInRect(&r, corner);
      return covers ? HWND(nullptr) : hovered;
    };
    for (const DWORD start = GetTickCount(); stuck() && GetTickCount() - start < 5000;)
      skintest::TSkinHarness::Pump(20);
    if (HWND hovered = stuck()) {
      wchar_t cls[64] = L"";
      GetClassNameW(hovered, cls, 64);
      ADD_FAILURE() << "the mouse went away, but the manager still takes window " << hovered << " (class "
                    << rtl::U8(cls) << ") as hovered after 5 s";
    }
  }
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM) -> BOOL {
        if (IsWindowVisible(w)) RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return TRUE;
      },
      0);
}

namespace {


// Pixels that differ outside the excused regions (Skip: a region compared elsewhere), and
// black pixels of Live where Fresh shows none, outside the excused blacks; Marks (when
// given) shows both: the fresh picture faded, excused regions blue, differences red.
struct TDifference {
  int Pixels = 0, Black = 0;
};
TDifference Compare(gui::TBitmap& live, gui::TBitmap& fresh, const std::vector<RECT>& excused,
                    const std::function<bool(int, int)>& skip, const std::vector<RECT>& blackExcused,
                    gui::TBitmap* marks) {
  TDifference d;
  // Pictures of two sizes are compared over the area they share.
  const int width = std::min(live.Width(), fresh.Width()), height = std::min(live.Height(), fresh.Height());
  if (marks) marks->SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    auto* a = static_cast<const uint8_t*>(live.ScanLine(y));
    auto* b = static_cast<const uint8_t*>(fresh.ScanLine(y));
    auto* m = marks ? static_cast<uint8_t*>(marks->ScanLine(y)) : nullptr;
    for (int x = 0; x < width; ++x, a += 4, b += 4) {
      const bool skipped = skip && skip(x, y);
      const bool excuse = std::any_of(excused.begin(), excused.end(), [&](const RECT& r) { return Inside(r, x, y); });
      const bool differs = !skipped && !excuse && std::memcmp(a, b, 3) != 0;
      const bool black = !skipped && Black(a) && !Black(b) &&
                         !std::any_of(blackExcused.begin(), blackExcused.end(), [&](const RECT& r) { return Inside(r, x, y); });
      d.Pixels += differs;
      d.Black += black;
      if (!m) continue;
      uint8_t* o = m + 4 * x;
      if (differs || black) {
        o[0] = 0, o[1] = 0, o[2] = 255;
      } else {
        for (int c = 0; c < 3; ++c) o[c] = uint8_t(160 + b[c] * 95 / 255);
        if (excuse) o[0] = 255;
      }
      o[3] = 255;
    }
  }
  return d;
}

}  // namespace

bool Above(HWND a, HWND b) {
  for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == b) return true;
  return false;
}

HWND SameChild(HWND form, HWND likeForm, HWND like) {
  struct TLook {
    HWND Form;
    RECT Place;
    wchar_t Class[64];
    HWND Found;
  } look{form, {}, {}, nullptr};
  RECT lf, lc;
  GetWindowRect(likeForm, &lf);
  GetWindowRect(like, &lc);
  look.Place = {lc.left - lf.left, lc.top - lf.top, lc.right - lf.left, lc.bottom - lf.top};
  GetClassNameW(like, look.Class, 64);
  EnumChildWindows(
      form,
      [](HWND w, LPARAM l) -> BOOL {
        auto& k = *reinterpret_cast<TLook*>(l);
        wchar_t cls[64];
        GetClassNameW(w, cls, 64);
        RECT fr, r;
        GetWindowRect(k.Form, &fr);
        GetWindowRect(w, &r);
        OffsetRect(&r, -fr.left, -fr.top);
        if (wcscmp(cls, k.Class) != 0 || !EqualRect(&r, &k.Place)) return TRUE;
        k.Found = w;
        return FALSE;
      },
      LPARAM(&look));
  return look.Found;
}

int TShowcase::JudgeShots(const std::string& step, const std::string& what, gui::TBitmap& live, gui::TBitmap& made,
                          const std::vector<RECT>& excused, const std::string& excuses,
                          const std::vector<RECT>& blackExcused) {
  gui::TBitmap marks;
  const TDifference d = Compare(live, made, excused, nullptr, blackExcused, &marks);
  const auto saveMarks = [&] {
    H->Save(marks, TestName() + "_" + step +
                       "_differences");
  };
  if (live.Width() != made.Width() || live.Height() != made.Height()) {
    ADD_FAILURE() << step << ": " << what << " is " << live.Width() << "x" << live.Height()
                  << " on the screen, made fresh " << made.Width() << "x" << made.Height() << ", and differs in "
                  << d.Pixels << " pixels of the area both cover";
    saveMarks();
    return std::max(live.Width() * live.Height(), made.Width() * made.Height());
  }
  EXPECT_EQ(d.Pixels, 0) << step << ": " << what << " differs from the same window made fresh in " << d.Pixels
                         << " pixels (excused:" << (excuses.empty() ? " the caret" : excuses) << ")";
  EXPECT_EQ(d.Black, 0) << step << ": " << what << " shows black in " << d.Black
                        << " pixels where the same window made fresh shows none";
  if (d.Pixels || d.Black) saveMarks();
  return d.Pixels;
}

int TShowcase::JudgeHeld(const std::string& step, const std::string& what, HWND live, gui::TBitmap& held,
                         gui::TBitmap& fresh, const std::vector<RECT>& excused) {
  if (held.Width() != fresh.Width() || held.Height() != fresh.Height()) return 0;  // the shots said so
  // Only what the form shows of itself: its region, on the screen.
  RECT place;
  GetWindowRect(live, &place);
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const bool cut = GetWindowRgn(live, region) != ERROR;
  const auto skip = [&](int x, int y) {
    const POINT at{place.left + x, place.top + y};
    return (cut && !PtInRegion(region, x, y)) || !PtInRect(&screen, at);
  };
  gui::TBitmap marks;
  const TDifference d = Compare(held, fresh, excused, skip, excused, &marks);
  DeleteObject(region);
  EXPECT_EQ(d.Pixels, 0) << step << ": " << what << " holds pixels other than the same window made fresh in "
                         << d.Pixels << " pixels: what the screen shows once the system takes them";
  if (d.Pixels) {
    const std::string name = TestName() + "_" + step;
    H->Save(held, name + "_held");
    H->Save(fresh, name + "_fresh_held");
    H->Save(marks, name + "_held_differences");
  }
  return d.Pixels;
}

namespace {
// How far a border window reaches beyond the window it lies around, on each side.
RECT Around(HWND wnd, HWND border) {
  RECT f, b;
  GetWindowRect(wnd, &f);
  GetWindowRect(border, &b);
  return RECT{f.left - b.left, f.top - b.top, b.right - f.right, b.bottom - f.bottom};
}

// A border window lies right above its window in the system's order (a hidden window
// between them shows nothing), topmost only with it. Returns the number of faults.
int BorderLiesOn(const std::string& step, const std::string& what, HWND wnd, HWND border) {
  const auto topmost = [](HWND w) { return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  int faults = 0;
  if (topmost(border) != topmost(wnd)) {
    ++faults;
    ADD_FAILURE() << step << ": the border window of " << what
                  << (topmost(border) ? " is topmost, its window not" : " is not topmost, its window is");
  }
  HWND below = GetWindow(border, GW_HWNDNEXT);
  while (below && below != wnd && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
  if (below != wnd) {
    ++faults;
    wchar_t text[64] = L"", cls[64] = L"";
    if (below) GetWindowTextW(below, text, 64), GetClassNameW(below, cls, 64);
    HWND owner = below ? GetWindow(below, GW_OWNER) : nullptr;
    wchar_t ownerText[64] = L"";
    if (owner) GetWindowTextW(owner, ownerText, 64);
    ADD_FAILURE() << step << ": the border window of " << what
                  << " does not lie right above its window: below it lies " << below << " \"" << rtl::U8(text)
                  << "\" (" << rtl::U8(cls) << (owner ? ", owned by \"" + rtl::U8(ownerText) + "\"" : std::string())
                  << ")" << (Above(wnd, border) ? ", its window above it" : "");
  }
  return faults;
}
}  // namespace

void TShowcase::ShootBorder(TBorderShot& shot, const std::string& name, HWND owner, TacBorderForm& border,
                            HWND twin) {
  const HWND b = border.Handle();
  shot.Screen = &H->ShotAround(owner, b, ShotName(name));
  // What lies over the border window, read from the stacking its shot was taken in.
  shot.Covered = CoveredIn(b, nullptr, H->ShotStacking(), twin);
  RECT br, wr;
  GetWindowRect(b, &br);
  GetWindowRect(owner, &wr);
  const TacRect shadow = border.BandFacts().Shadow;
  shot.Shown = {shadow.Left, shadow.Top, br.right - br.left - shadow.Right, br.bottom - br.top - shadow.Bottom};
  shot.Owner = wr;
  OffsetRect(&shot.Owner, -br.left, -br.top);
  // A border window reaching past the screen's edge (a minimized form's, the system lays
  // it in the screen's corner) shows nothing there.
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  IntersectRect(&shot.OnScreen, &br, &screen);
  OffsetRect(&shot.OnScreen, -br.left, -br.top);
}

int TShowcase::JudgeBorder(const std::string& step, const std::string& what, TBorderShot& live,
                           TBorderShot& fresh) {
  if (!live.Screen || !fresh.Screen) return 0;
  // Laid out otherwise than made fresh, its pictures are not compared: what differs is told.
  const auto corners = [](const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
  };
  const RECT liveWhole{0, 0, live.Screen->Width(), live.Screen->Height()};
  const RECT freshWhole{0, 0, fresh.Screen->Width(), fresh.Screen->Height()};
  const struct {
    const char* Part;
    const RECT &Live, &Fresh;
  } layout[] = {{"is", liveWhole, freshWhole},
                {"shows its frame (inside its shadow) at", live.Shown, fresh.Shown},
                {"holds its window at", live.Owner, fresh.Owner}};
  int misplaced = 0;
  for (const auto& l : layout)
    if (!EqualRect(&l.Live, &l.Fresh)) {
      ++misplaced;
      ADD_FAILURE() << step << ": the border window of " << what << " " << l.Part << " " << corners(l.Live)
                    << ", made fresh " << corners(l.Fresh);
    }
  if (misplaced) return misplaced;
  // The frame and title the border window shows around its window (the window's own
  // rectangle is the window's shot's); its shadow needs composition, and is excused. What
  // lies past the screen's edge for either is seen on neither screen: the twin of a form
  // the system lays at the edge (a minimized one) lies elsewhere.
  const RECT shown = live.Shown, owner = live.Owner;
  const auto beyond = [&](int x, int y) {
    return !Inside(shown, x, y) || !Inside(live.OnScreen, x, y) || !Inside(fresh.OnScreen, x, y);
  };
  std::vector<RECT> covered = live.Covered;
  covered.insert(covered.end(), fresh.Covered.begin(), fresh.Covered.end());
  const std::string name = TestName() + "_" + step;
  gui::TBitmap marks;
  const TDifference d = Compare(*live.Screen, *fresh.Screen, covered,
                                [&](int x, int y) { return beyond(x, y) || Inside(owner, x, y); }, covered, &marks);
  EXPECT_EQ(d.Pixels, 0) << step << ": the border window of " << what << " shows a frame and title other than made fresh in "
                         << d.Pixels << " pixels around the window (excused: its shadow"
                         << (covered.empty() ? "" : ", other windows over it") << ")";
  EXPECT_EQ(d.Black, 0) << step << ": the border window of " << what << " shows black in " << d.Black
                        << " pixels of its frame and title where made fresh it shows none";
  if (d.Pixels || d.Black) H->Save(marks, name + "_border_differences");
  return d.Pixels + d.Black;
}

int TShowcase::JudgeBorders(const std::string& step, const std::string& what, HWND liveBorder, const RECT& liveAround,
                            HWND fresh, HWND freshBorder, TBorderShot& liveShot, TBorderShot& freshShot) {
  if (!liveBorder != !freshBorder) {
    ADD_FAILURE() << step << ": " << what
                  << (liveBorder ? " has a border window, made fresh none" : " has no border window, made fresh one");
    return 1;
  }
  if (!liveBorder) return 0;
  const RECT a = liveAround, b = Around(fresh, freshBorder);
  if (!EqualRect(&a, &b)) {
    ADD_FAILURE() << step << ": the border window of " << what << " reaches " << a.left << "," << a.top << ","
                  << a.right << "," << a.bottom << " beyond the window, made fresh " << b.left << "," << b.top << ","
                  << b.right << "," << b.bottom;
    return 1;
  }
  return JudgeBorder(step, what, liveShot, freshShot);
}

int TShowcase::ExpectLooksAs(const std::string& step, HWND live, const std::function<HWND()>& makeFresh) {
  SCOPED_TRACE("as fresh: " + step);
  wchar_t text[128] = L"";
  GetWindowTextW(live, text, 128);
  const std::string what = rtl::U8(text);
  MouseAway();
  // What the window holds as the change left it, read before the shot restacks it (as for
  // a form); its border window lies right above it.
  TacBorderForm* liveBorderForm = DialogBorderFormOf(live);
  const HWND liveBorder = liveBorderForm ? liveBorderForm->Handle() : nullptr;
  int differing = liveBorder ? BorderLiesOn(step, what, live, liveBorder) : 0;
  gui::TBitmap liveHeld;
  skintest::TSkinHarness::WindowPixels(live, liveHeld);
  TBorderShot liveRing, freshRing;
  gui::TBitmap& shown = Shot(step + "_live", live);
  const RECT liveCaret = CaretIn(live);
  std::vector<RECT> excused{liveCaret};
  for (const RECT& r : CoveredIn(live, liveBorder, H->ShotStacking())) excused.push_back(r);
  const RECT liveAround = liveBorder ? Around(live, liveBorder) : RECT{};
  if (liveBorder) ShootBorder(liveRing, step + "_live_border", live, *liveBorderForm, nullptr);
  const HWND fresh = makeFresh();
  if (!fresh) {
    ADD_FAILURE() << step << ": no fresh window made";
    return -1;
  }
  TacBorderForm* freshBorderForm = DialogBorderFormOf(fresh);
  const HWND freshBorder = freshBorderForm ? freshBorderForm->Handle() : nullptr;
  if (freshBorder) differing += BorderLiesOn(step + " (made fresh)", what, fresh, freshBorder);
  MouseAway();
  gui::TBitmap& made = Shot(step + "_fresh", fresh);
  const RECT freshCaret = CaretIn(fresh);
  excused.push_back(freshCaret);
  for (const RECT& r : CoveredIn(fresh, freshBorder, H->ShotStacking(), live)) excused.push_back(r);
  if (freshBorder) ShootBorder(freshRing, step + "_fresh_border", fresh, *freshBorderForm, live);
  differing += JudgeShots(step, what, shown, made, excused, excused.size() > 2 ? " other windows over it" : "", excused);
  // No window over it covers what it holds: only the carets may differ there.
  gui::TBitmap freshHeld;
  skintest::TSkinHarness::WindowPixels(fresh, freshHeld);
  differing += JudgeHeld(step, what, live, liveHeld, freshHeld, {liveCaret, freshCaret});
  // Its border window around it as around the fresh one.
  differing += JudgeBorders(step, what, liveBorder, liveAround, fresh, freshBorder, liveRing, freshRing);
  return differing;
}

int TShowcase::ExpectAsFresh(const std::string& step, gui::TForm& form, const TFresh& how) {
  SCOPED_TRACE("as fresh: " + step);
  std::function<std::unique_ptr<gui::TForm>()> make = how.Make;
  if (!make) {
    if (&form == Main.get()) make = [] { return MakeMain(nullptr); };
    if (&form == Second.get()) make = MakeSecond;
    if (&form == Tool.get()) make = MakeTool;
    if (&form == Bordered.get()) make = MakeBordered;
  }
  if (!make) {
    ADD_FAILURE() << "no way to make the form " << form.Caption() << " fresh";
    return -1;
  }
  const HWND wnd = form.Handle();
  const HWND active = GetActiveWindow(), focus = GetFocus();
  const bool wasActive = active == wnd;
  TsSkinProvider* liveProvider = ProviderOf(&form);
  const HWND liveBorder = liveProvider && liveProvider->HasBorderWindow() ? liveProvider->BorderWindowHandle() : nullptr;

  // The pixels the form holds as the change left it, read before anything restacks it: a
  // new stacking has the system ask the form for a paint, which would make up for a part
  // the change left unpainted. The screen shows such a part as soon as the system hands it
  // the form's pixels again (when depends on the system's timing), so the form's own
  // pixels are compared with its twin's too.
  // (The mouse first goes away: what it hovers is no part of the picture.)
  MouseAway();
  // Each border window lies right above its form as the change left it: the restack below
  // would hide one left elsewhere, which shows other windows through its see-through middle.
  if (&form != Main.get() && &form != Second.get() && &form != Tool.get() && &form != Bordered.get())
    ExpectBorderWindowOnItsForm(step, form);
  ExpectBorderWindowsOnTheirForms(step);
  gui::TBitmap liveHeld;
  skintest::TSkinHarness::WindowPixels(wnd, liveHeld);
  TacBorderForm* liveBorderForm = liveBorder ? liveProvider->BorderForm.get() : nullptr;
  TBorderShot liveRing, freshRing;

  // The form as the change left it, its border window just below it on the screen too
  // (the X server may still stack another form's border window between them).
  if (liveBorder) {
    SetWindowPos(liveBorder, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  MouseAway();
  gui::TBitmap& live = Shot(step + "_live", wnd);
  const RECT liveCaret = CaretIn(wnd);
  const std::vector<RECT> liveCovered = CoveredIn(wnd, liveBorder, H->ShotStacking());
  RECT place;
  GetWindowRect(wnd, &place);
  const RECT liveAround = liveBorder ? Around(wnd, liveBorder) : RECT{};
  if (liveBorderForm) ShootBorder(liveRing, step + "_live_border", wnd, *liveBorderForm, nullptr);

  // Its fresh twin, made in the state the change ended in.
  std::unique_ptr<gui::TForm> fresh = make();
  // The main form's twin stands in for it as the application's main form while they are
  // compared: the engine treats the main form apart (minimized, it keeps its minimize
  // button and gives up its border window).
  const bool mainStandIn = gui::Application && gui::Application->MainForm() == &form;
  if (mainStandIn) gui::Application->SetMainForm(fresh.get());
  if (how.Prepare) how.Prepare(*fresh);
  if (fresh->BiDiMode() != form.BiDiMode()) fresh->SetBiDiMode(form.BiDiMode());
  // An MDI frame's text carries its maximized child's caption, which the system adds.
  if (form.FormStyle != gui::TFormStyle::fsMDIForm && fresh->Caption() != form.Caption())
    fresh->SetCaption(form.Caption());
  const bool minimizedLater = IsIconic(wnd) && how.Minimize;
  fresh->WindowState = IsZoomed(wnd)                    ? gui::TWindowState::wsMaximized
                       : IsIconic(wnd) && !minimizedLater ? gui::TWindowState::wsMinimized
                                                          : gui::TWindowState::wsNormal;
  fresh->SetBounds(form.Left(), form.Top(), fresh->Width(), fresh->Height());
  if (!IsWndSkinned(wnd)) {
    fresh->Tag |= 256;  // a form the window-creation hook leaves as it is
  } else if (liveProvider) {
    fresh->HandleNeeded();
    TsSkinProvider* p = ProviderOf(fresh.get());
    if (!p && FindProvider(wnd)) {  // the window-creation hook's, as the form's own is
      AttachSkinToWindow(fresh->Handle());
      p = ProviderOf(fresh.get());
    }
    if (!p) p = new TsSkinProvider(fresh.get());
    for (int i = 0; i < 5; ++i)
      if (p->GetBoolProp(i) != liveProvider->GetBoolProp(i)) p->SetBoolProp(i, liveProvider->GetBoolProp(i));
    for (int i = 0; i < 2; ++i)
      if (p->GetSkinProp(i) != liveProvider->GetSkinProp(i)) p->SetSkinProp(i, liveProvider->GetSkinProp(i));
    if (p->CaptionAlignment != liveProvider->CaptionAlignment) p->SetCaptionAlignment(liveProvider->CaptionAlignment);
    // Before it shows: a provider that does not scale its form leaves it at the size it is made.
    p->ScaleAnimation = liveProvider->ScaleAnimation;
  }
  // An inactive form is shown inactive: never activated, it has nothing to lose.
  if (wasActive) {
    ShowActivated(*fresh);
  } else {
    fresh->SetVisible(true);
    skintest::TSkinHarness::Pump(150);
  }
  const HWND twin = fresh->Handle();
  RECT at;
  GetWindowRect(twin, &at);
  if (!EqualRect(&at, &place) && !IsZoomed(twin) && !IsIconic(twin) && !minimizedLater) {
    PlaceAt(twin, place);
  }
  if (minimizedLater) {
    how.Minimize(*fresh);
    skintest::TSkinHarness::Pump(250);
  }
  if (how.Shown) {
    how.Shown(*fresh);
    skintest::TSkinHarness::Pump(150);
  }
  if (focus && IsChild(wnd, focus)) {
    if (HWND same = SameChild(twin, wnd, focus)) SetFocus(same);
  } else if (wasActive && !focus) {
    SetFocus(nullptr);  // an active form the focus was taken from: its twin shows none either
  }
  if (!wasActive && active && IsWindow(active) && GetActiveWindow() != active) SetActiveWindow(active);
  MouseAway();
  gui::TBitmap& made = Shot(step + "_fresh", twin);
  const RECT freshCaret = CaretIn(twin);
  TsSkinProvider* freshProvider = ProviderOf(fresh.get());
  const HWND freshBorder =
      freshProvider && freshProvider->HasBorderWindow() ? freshProvider->BorderWindowHandle() : nullptr;

  // Equal but for the excused regions.
  std::vector<RECT> excused{liveCaret, freshCaret};
  std::string excuses;
  const std::vector<RECT> freshCovered = CoveredIn(twin, freshBorder, H->ShotStacking(), wnd);
  if (freshBorder) ShootBorder(freshRing, step + "_fresh_border", twin, *freshProvider->BorderForm, wnd);
  for (const auto* covered : {&liveCovered, &freshCovered}) excused.insert(excused.end(), covered->begin(), covered->end());
  if (excused.size() > 2) excuses += " other windows over it";
  // A form other windows cover whole on its shot is judged nowhere there.
  if (HRGN left = CreateRectRgn(0, 0, live.Width(), live.Height())) {
    for (const auto* covered : {&liveCovered, &freshCovered})
      for (const RECT& r : *covered)
        if (HRGN part = CreateRectRgnIndirect(&r)) {
          CombineRgn(left, left, part, RGN_DIFF);
          DeleteObject(part);
        }
    RECT box{};
    EXPECT_NE(GetRgnBox(left, &box), NULLREGION)
        << step << ": other windows cover the whole of " << form.Caption() << " on its shots: nothing of it is judged";
    DeleteObject(left);
  }
  for (const TExcused& e : how.Excused) excused.push_back(e.Where), excuses += " " + e.Why;
  std::vector<RECT> carets{liveCaret, freshCaret};
  for (const auto* covered : {&liveCovered, &freshCovered}) carets.insert(carets.end(), covered->begin(), covered->end());
  // A region the test excuses is excused whole, its black too.
  for (const TExcused& e : how.Excused) carets.push_back(e.Where);
  int differing = JudgeShots(step, form.Caption(), live, made, excused, excuses, carets);
  // What a form holds is its own: no window over it covers any of it. Only the carets and
  // the test's named regions may differ there.
  gui::TBitmap freshHeld;
  skintest::TSkinHarness::WindowPixels(twin, freshHeld);
  std::vector<RECT> heldExcused{liveCaret, freshCaret};
  for (const TExcused& e : how.Excused) heldExcused.push_back(e.Where);
  differing += JudgeHeld(step, form.Caption(), wnd, liveHeld, freshHeld, heldExcused);
  // The border window around it: the frame and title it shows around the form (part of
  // them lie in the form's own rectangle, which the form's region leaves to it) and the
  // picture it holds, but for its shadow, which needs composition.
  differing += JudgeBorders(step, form.Caption(), liveBorder, liveAround, twin, freshBorder, liveRing, freshRing);

  // The change's own window back as it was.
  if (mainStandIn) gui::Application->SetMainForm(&form);
  fresh.reset();
  skintest::TSkinHarness::Pump(100);
  if (wasActive) SetActiveWindow(wnd);
  if (focus && IsWindow(focus)) SetFocus(focus);
  skintest::TSkinHarness::Pump(100);
  return differing;
}

void TShowcase::ExpectEveryFormAsFresh(const std::string& step, const std::vector<TExcused>& excused,
                                       const std::vector<const gui::TForm*>& hidden) {
  // First the screen as the change left it: each shot below lifts its form.
  ExpectScreenShowsEachForm(step);
  const std::pair<gui::TForm*, const char*> forms[] = {
      {Main.get(), "main"}, {Second.get(), "second"}, {Tool.get(), "tool"}, {Bordered.get(), "bordered"}};
  for (const auto& [f, name] : forms) {
    if (!f) continue;
    const bool shows = f->HandleAllocated() && IsWindowVisible(f->Handle());
    const bool hid = std::find(hidden.begin(), hidden.end(), f) != hidden.end();
    if (shows && !hid) {
      ExpectAsFresh(step + "_" + name, *f, {{}, {}, excused});
    } else if (shows == hid) {
      ADD_FAILURE() << step << ": the " << name << " form " << (hid ? "shows, hidden by the test" : "no longer shows");
    }
  }
}

int TShowcase::ExpectBorderWindowOnItsForm(const std::string& step, gui::TForm& form) {
  TsSkinProvider* p = ProviderOf(&form);
  if (!p || !p->HasBorderWindow() || !form.HandleAllocated()) return 0;
  const HWND wnd = form.Handle(), border = p->BorderWindowHandle();
  if (!IsWindowVisible(wnd) || !IsWindowVisible(border)) return 0;
  // A form flying to or from its button, growing to a new scale, or shrinking under its
  // border window shows its picture in the border window, which lies where the animation
  // needs it; the rule holds again once it is done.
  if (p->FormState() & (psMinimizing | psRestoring | psScaling | psBorderSizing)) return 0;
  return BorderLiesOn(step, form.Caption(), wnd, border);
}

int TShowcase::ExpectActivatedOnTop(const std::string& step, HWND wnd, HWND border) {
  int faults = 0;
  if (GetActiveWindow() != wnd) {
    ++faults;
    ADD_FAILURE() << step << ": " << wnd << " is not the active window";
  }
  const auto topmost = [](HWND w) { return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  const auto caption = [](HWND w) {
    wchar_t text[64] = L"";
    GetWindowTextW(w, text, 64);
    return rtl::U8(text);
  };
  for (HWND w = GetTopWindow(nullptr); w && w != wnd; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsWindowVisible(w) || GetWindow(w, GW_OWNER) == wnd || topmost(w) != topmost(wnd)) continue;
    ++faults;
    ADD_FAILURE() << step << ": the active window \"" << caption(wnd) << "\" lies under " << w << " \""
                  << caption(w) << "\"";
    break;
  }
  if (!border || !IsWindowVisible(border)) return faults;
  // A hidden window between them (a closed drop-down the window owns) shows nothing.
  HWND below = GetWindow(border, GW_HWNDNEXT);
  while (below && below != wnd && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
  if (below != wnd) {
    ++faults;
    ADD_FAILURE() << step << ": the border window of \"" << caption(wnd) << "\" does not lie right above it: below it lies "
                  << below << " \"" << (below ? caption(below) : std::string()) << "\"";
  }
  return faults;
}

int TShowcase::ExpectActivatedOnTop(const std::string& step, gui::TForm& form) {
  TsSkinProvider* p = ProviderOf(&form);
  return ExpectActivatedOnTop(step, form.Handle(), p && p->HasBorderWindow() ? p->BorderWindowHandle() : nullptr);
}

int TShowcase::ExpectBorderWindowsOnTheirForms(const std::string& step) {
  int faults = 0;
  for (gui::TForm* f : {Main.get(), Second.get(), Tool.get(), Bordered.get()})
    if (f) faults += ExpectBorderWindowOnItsForm(step, *f);
  return faults;
}

int TShowcase::ExpectScreenShowsEachForm(const std::string& step) {
  // Read as the user sees the screen: nothing lifted, nothing painted anew. What each form
  // should show there is what it holds itself where its region lets it show, and what its
  // border window holds where that is not see-through (its frame and title).
  struct TSeen {
    gui::TForm* Form;
    RECT Place;                 // on the screen
    gui::TBitmap Want;          // what the form and its border window hold, as the screen should show it
    std::vector<uint8_t> Judged;  // a pixel no other window covers and the form's own
    int Differing = 0;
  };
  // A fade or an animation's picture may still be on its way off the screen: it gets a
  // moment before what lies over the forms is judged, and fails only if it stays.
  guitest::TStacking stacking = guitest::Stacking();
  const auto leftBehind = [](const guitest::TStackedWindow& w) {
    return w.Visible && EngineCover(w.Window) && !LiveEngineCover(w.Window);
  };
  for (int i = 0; i < 20 && std::any_of(stacking.begin(), stacking.end(), leftBehind); ++i) {
    skintest::TSkinHarness::Pump(50);
    stacking = guitest::Stacking();
  }
  const RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  std::vector<std::unique_ptr<TSeen>> seen;
  for (gui::TForm* f : {Main.get(), Second.get(), Tool.get(), Bordered.get()}) {
    if (!f || !f->HandleAllocated() || !IsWindowVisible(f->Handle()) || IsIconic(f->Handle())) continue;
    const HWND wnd = f->Handle();
    TsSkinProvider* p = ProviderOf(f);
    const HWND border = p && p->HasBorderWindow() && IsWindowVisible(p->BorderWindowHandle()) ? p->BorderWindowHandle() : nullptr;
    auto s = std::make_unique<TSeen>();
    s->Form = f;
    GetWindowRect(wnd, &s->Place);
    const int w = s->Place.right - s->Place.left, h = s->Place.bottom - s->Place.top;
    gui::TBitmap held, frame;
    skintest::TSkinHarness::WindowPixels(wnd, held);
    RECT framePlace{};
    if (border) {
      skintest::TSkinHarness::WindowPixels(border, frame);
      GetWindowRect(border, &framePlace);
    }
    // Judged: the pixels the form's region lets show (all of them without one), then the
    // title and frame the region leaves to its border window where that holds anything
    // (what it leaves see-through holds nothing at all), then none that another window
    // covers or that lie off the screen.
    s->Judged.assign(size_t(w) * size_t(h), 0);
    uint8_t* judged = s->Judged.data();
    const auto mark = [&](RECT r, uint8_t value) {
      const RECT all{0, 0, w, h};
      if (IntersectRect(&r, &r, &all))
        for (LONG y = r.top; y < r.bottom; ++y) std::memset(judged + size_t(y) * size_t(w) + r.left, value, size_t(r.right - r.left));
    };
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(wnd, region) == ERROR) {
      mark({0, 0, w, h}, 1);
    } else if (std::vector<char> data(GetRegionData(region, 0, nullptr)); !data.empty()) {
      auto* rd = reinterpret_cast<RGNDATA*>(data.data());
      if (GetRegionData(region, DWORD(data.size()), rd))
        for (DWORD i = 0; i < rd->rdh.nCount; ++i) mark(reinterpret_cast<const RECT*>(rd->Buffer)[i], 1);
    }
    DeleteObject(region);
    s->Want.SetSize(w, h);
    RECT frameHere{};  // the border window's place in the form's coordinates
    if (border) frameHere = {framePlace.left - s->Place.left, framePlace.top - s->Place.top,
                             framePlace.right - s->Place.left, framePlace.bottom - s->Place.top};
    for (int y = 0; y < h; ++y) {
      auto* want = static_cast<uint32_t*>(s->Want.ScanLine(y));
      std::memcpy(want, held.ScanLine(y), size_t(w) * 4);
      if (!border || y < frameHere.top || y >= frameHere.bottom) continue;
      const auto* frameRow = static_cast<const uint32_t*>(frame.ScanLine(y - frameHere.top));
      uint8_t* row = judged + size_t(y) * size_t(w);
      for (int x = std::max(0L, frameHere.left), end = std::min(LONG(w), frameHere.right); x < end; ++x)
        if (!row[x]) row[x] = (want[x] = frameRow[x - frameHere.left]) != 0;
    }
    for (const RECT& r : CoveredIn(wnd, border, stacking)) mark(r, 0);
    RECT onScreen;
    IntersectRect(&onScreen, &s->Place, &screenRect);
    OffsetRect(&onScreen, -s->Place.left, -s->Place.top);
    for (const RECT off : {RECT{0, 0, w, onScreen.top}, RECT{0, onScreen.bottom, w, h}, RECT{0, 0, onScreen.left, h},
                           RECT{onScreen.right, 0, w, h}})
      mark(off, 0);
    seen.push_back(std::move(s));
  }
  if (seen.empty()) return 0;
  // The X server takes what the windows paint and their stacking in its own time: the
  // screen is read again until it agrees, or until it has held still long past that time
  // (a screen that no longer changes shows what it will show). Only the part the forms
  // lie in is read, as it is: nothing lifted, nothing painted.
  RECT box{};
  for (const auto& s : seen) UnionRect(&box, &box, &s->Place);
  IntersectRect(&box, &box, &screenRect);
  gui::TBitmap reads[2];  // this look's and the one before
  int total = 0, last = 0;
  DWORD stillSince = GetTickCount();
  for (int look = 0; look < 40; ++look) {
    // The screen's requests for parts that came to show (a form lifted for its shot and put
    // back leaves the windows it covered to be shown again) are read before each look, as
    // any program does while it waits; nothing is dispatched. Unread, the screen keeps
    // showing those parts black, which no user sees.
    MsgWaitForMultipleObjectsEx(0, nullptr, look ? 50 : 0, QS_PAINT, 0);
    last = look % 2;
    gui::TBitmap &screen = reads[last], &before = reads[1 - last];
    ScreenPart(box, screen);
    if (!look || !skintest::TSkinHarness::SamePixels(screen, before)) stillSince = GetTickCount();
    total = 0;
    for (auto& s : seen) {
      const int w = s->Want.Width(), h = s->Want.Height();
      s->Differing = 0;
      // Off the screen nothing is judged; a row the screen shows as held differs nowhere.
      const LONG left = s->Place.left - box.left, top = s->Place.top - box.top;
      const int x0 = std::max(0L, -left), x1 = std::min(LONG(w), screen.Width() - left);
      for (int y = std::max(0L, -top), y1 = std::min(LONG(h), screen.Height() - top); y < y1; ++y) {
        const auto* want = static_cast<const uint32_t*>(s->Want.ScanLine(y));
        const auto* shown = static_cast<const uint32_t*>(screen.ScanLine(top + y));
        if (x1 <= x0 || std::memcmp(want + x0, shown + left + x0, size_t(x1 - x0) * 4) == 0) continue;
        const uint8_t* row = s->Judged.data() + size_t(y) * size_t(w);
        for (int x = x0; x < x1; ++x) s->Differing += row[x] && ((want[x] ^ shown[left + x]) & 0xFFFFFF) != 0;
      }
      total += s->Differing;
    }
    if (total == 0 || GetTickCount() - stillSince >= 1000) break;
  }
  for (const auto& s : seen) {
    EXPECT_EQ(s->Differing, 0) << step << ": where no window above it lies, the screen shows " << s->Differing
                               << " pixels of " << s->Form->Caption()
                               << " (title, frame and client) other than the form and its border window hold";
    if (s->Differing) H->Save(s->Want, TestName() + "_" + step + "_held_" + std::to_string(&s - seen.data()));
  }
  if (total) H->Save(reads[last], TestName() + "_" + step + "_screen");
  return total;
}

TsSkinProvider* TShowcase::ProviderOf(gui::TForm* f) {
  return f ? GetFormProvider(f) : nullptr;
}

TacMainWnd* TShowcase::HookOf(gui::TWinControl* c) {
  TsSkinProvider* p = ProviderOf(Main.get());
  return p && p->Adapter ? p->Adapter->HookOf(c) : nullptr;
}

void TShowcase::ExpectSkinnedAsRules() {
  // The forms: each with the provider the window-creation hook gave it, skinned, and with
  // its border window while the manager draws extended borders.
  for (gui::TForm* form : {Main.get(), Second.get(), Tool.get(), Bordered.get()}) {
    SCOPED_TRACE(form->Caption());
    TsSkinProvider* p = ProviderOf(form);
    ASSERT_NE(p, nullptr) << "the window-creation hook gave the form a provider";
    EXPECT_TRUE(IsWndSkinned(form->Handle()));
    EXPECT_NE(p->Adapter, nullptr);
    EXPECT_EQ(p->HasBorderWindow(), Manager().ExtendedBorders());
  }
  TsSkinProvider* mainProvider = ProviderOf(Main.get());
  ASSERT_NE(mainProvider, nullptr);
  ASSERT_NE(mainProvider->Adapter, nullptr);
  TacCtrlAdapter& adapter = *mainProvider->Adapter;

  // The frame: painted by its adapter from its see-through section.
  ASSERT_NE(GetWindowSkinData(Frame->Handle()), nullptr);
  EXPECT_EQ(SendSkinCommand(Frame->Handle(), AC_GETSKININDEX), Manager().GetSkinIndex("TRANSPARENT") + 1);
  // The containers themselves, by the same lists.
  EXPECT_EQ(HookName(adapter.HookOf(Pages)), "TacPageControlWnd");
  EXPECT_EQ(HookName(adapter.HookOf(Box)), "TacScrollBoxWnd");
  EXPECT_EQ(HookName(adapter.HookOf(Panel)), "TacPanelWnd");
  EXPECT_EQ(HookName(adapter.HookOf(Group)), "TacGroupBoxWnd");

  // Every control on every container: the hook class of its kind's row, which must be the
  // one the adapter's lists give its class name.
  const TacClassNameLists& lists = Manager().ThirdPartyLists();
  for (const TKind& k : ControlKinds()) {
    if (std::string_view(k.Hook) != "handler") {
      EXPECT_EQ(HookClassFor(lists, k.ClassName), k.Hook) << k.ClassName << ": the table follows the lists";
    }
  }
  for (const TPlaced& p : Placed) {
    const std::string cls = p.Control->ClassName();
    SCOPED_TRACE(cls + " on the " + p.Where);
    const TKind* kind = nullptr;
    for (const TKind& k : ControlKinds())
      if (cls == k.ClassName) kind = &k;
    ASSERT_NE(kind, nullptr);
    const std::string_view want = kind->Hook;
    if (want == "handler") {
      ASSERT_NE(adapter.HandlerOf(p.Control), nullptr);
      EXPECT_EQ(adapter.GraphSkinDataOf(p.Control)->SkinSection(),
                p.Control->ClassNameIs("TGauge") ? "GAUGE" : "SPEEDBUTTON");
      continue;
    }
    auto* win = dynamic_cast<gui::TWinControl*>(p.Control);
    if (!win) {
      EXPECT_EQ(adapter.HandlerOf(p.Control), nullptr);
      continue;
    }
    EXPECT_EQ(HookName(adapter.HookOf(win)), want);
    if (!want.empty()) {
      EXPECT_TRUE(IsWndSkinned(win->Handle()));
    }
  }
}

namespace {
std::function<void(HWND)>* g_look = nullptr;
}  // namespace

void WithPopup(const std::function<void()>& open, std::function<void(HWND)> look) {
  g_look = &look;
  SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!g_look || !popup || !IsWindowVisible(popup)) return;
    KillTimer(nullptr, id);
    skintest::TSkinHarness::Pump(60);
    (*g_look)(popup);
    g_look = nullptr;
    EndMenu();
  });
  open();
  g_look = nullptr;
  skintest::TSkinHarness::Pump(50);
}

int ChangedIn(gui::TBitmap& a, gui::TBitmap& b, const RECT& r) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return r.right > r.left ? (r.right - r.left) * (r.bottom - r.top) : 0;
  return skintest::ChangedPixels(a, b, r);
}

namespace {

bool IsNear(COLORREF c, COLORREF color) {
  return std::abs(GetRValue(c) - GetRValue(color)) + std::abs(GetGValue(c) - GetGValue(color)) +
             std::abs(GetBValue(c) - GetBValue(color)) <
         40;
}

}  // namespace

int NearColour(gui::TBitmap& shot, const RECT& r, COLORREF color) {
  HDC dc = shot.Canvas().Handle();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += IsNear(GetPixel(dc, x, y), color);
  return n;
}

RECT NearColourBox(gui::TBitmap& shot, const RECT& r, COLORREF color) {
  HDC dc = shot.Canvas().Handle();
  RECT box{};
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (!IsNear(GetPixel(dc, x, y), color)) continue;
      const RECT px{x, y, x + 1, y + 1};
      UnionRect(&box, &box, &px);
    }
  return box;
}

void OneSquareImage(gui::TCustomImageList& images, int size, COLORREF color) {
  images.SetWidth(size);
  images.SetHeight(size);
  HDC screen = GetDC(nullptr);
  HBITMAP square = CreateCompatibleBitmap(screen, size, size);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, square);
  HBRUSH brush = CreateSolidBrush(color);
  const RECT all{0, 0, size, size};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  ImageList_Add(images.Handle(), square, nullptr);
  DeleteObject(square);
}

RECT PlaceIn(HWND form, HWND child) {
  RECT fr, cr;
  GetWindowRect(form, &fr);
  GetWindowRect(child, &cr);
  return {cr.left - fr.left, cr.top - fr.top, cr.right - fr.left, cr.bottom - fr.top};
}

RECT PlaceIn(HWND form, gui::TControl* graphic) {
  POINT p{graphic->Left(), graphic->Top()};
  ClientToScreen(graphic->Parent()->Handle(), &p);
  RECT fr;
  GetWindowRect(form, &fr);
  return {p.x - fr.left, p.y - fr.top, p.x - fr.left + graphic->Width(), p.y - fr.top + graphic->Height()};
}

RECT WholeOf(gui::TBitmap& b) { return {0, 0, b.Width(), b.Height()}; }

void ClickMenuLineItem(TShowcase& s, HWND form, int position, TClickedMenuItem& shots) {
  const auto corner = [] { MouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}); };
  corner();
  skintest::TSkinHarness::Pump(200);
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(form, GetMenu(form), UINT(position), &item));
  RECT onScreen = item;
  InflateRect(&onScreen, -1, -1);
  const auto itemOf = [&](gui::TBitmap& screen, gui::TBitmap& b) {
    b.SetSize(onScreen.right - onScreen.left, onScreen.bottom - onScreen.top);
    BitBlt(b.Canvas().Handle(), 0, 0, b.Width(), b.Height(), screen.Canvas().Handle(), onScreen.left, onScreen.top,
           SRCCOPY);
    GdiFlush();
  };
  itemOf(s.Shot("resting", GetDesktopWindow()), shots.Resting);
  WithPopup([&] { ClickAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2}); },
            [&](HWND) {
              shots.Opened = true;
              skintest::TSkinHarness::Pump(100);
              itemOf(s.Shot("menu_open", GetDesktopWindow()), shots.Pressed);
            });
  // No menu stays open after the test, whatever the click did.
  EndMenu();
  corner();
  skintest::TSkinHarness::Pump(200);
  itemOf(s.Shot("menu_closed", GetDesktopWindow()), shots.After);
}

void ExpectPressedWhileOpen(TClickedMenuItem& shots) {
  ASSERT_TRUE(shots.Opened) << "the item's menu opened";
  const RECT whole = WholeOf(shots.Resting);
  EXPECT_GT(ChangedIn(shots.Resting, shots.Pressed, whole), (whole.right * whole.bottom) / 3)
      << "the item looks as at rest while its menu is open";
  EXPECT_EQ(ChangedIn(shots.Resting, shots.After, whole), 0) << "the item rests again once its menu closed";
}

void ClickTheFirstItem(TShowcase& s, gui::TForm& form, const std::string& name, TClickedMenu& shot) {
  const HWND wnd = form.Handle();
  SetActiveWindow(wnd);
  MouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  skintest::TSkinHarness::Pump(100);
  RECT item{};
  ASSERT_TRUE(GetMenuItemRect(wnd, GetMenu(wnd), 0, &item));
  WithPopup([&] { ClickAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2}); },
            [&](HWND popup) {
              skintest::TSkinHarness::Pump(100);
              shot.Menu = &s.Shot(name + "_menu", popup);
              RECT f;
              GetWindowRect(wnd, &f);
              GetWindowRect(popup, &shot.Place);
              OffsetRect(&shot.Place, -f.left, -f.top);
              // The screen as it is, nothing lifted: the menu lies over the form.
              gui::TBitmap& screen = s.Shot(name + "_screen", GetDesktopWindow());
              shot.Form.SetSize(f.right - f.left, f.bottom - f.top);
              BitBlt(shot.Form.Canvas().Handle(), 0, 0, shot.Form.Width(), shot.Form.Height(),
                     screen.Canvas().Handle(), f.left, f.top, SRCCOPY);
              GdiFlush();
              shot.Caret = CaretIn(wnd);
            });
  // No menu stays open, whatever the click did.
  EndMenu();
  skintest::TSkinHarness::Pump(100);
}

void ExpectClickedMenusAlike(TShowcase& s, const std::string& step, TClickedMenu& live, TClickedMenu& fresh) {
  ASSERT_NE(live.Menu, nullptr) << "the menu opened on the live form";
  ASSERT_NE(fresh.Menu, nullptr) << "the menu opened on the fresh form";
  EXPECT_TRUE(EqualRect(&live.Place, &fresh.Place))
      << "the menu opened at " << live.Place.left << "," << live.Place.top << " (" << live.Place.right << ","
      << live.Place.bottom << ") of the live form, at " << fresh.Place.left << "," << fresh.Place.top << " ("
      << fresh.Place.right << "," << fresh.Place.bottom << ") of the fresh one";
  s.JudgeShots(step + "_menu", "the clicked menu", *live.Menu, *fresh.Menu, {}, "", {});
  const std::vector<RECT> carets{live.Caret, fresh.Caret};
  s.JudgeShots(step + "_form", "the form with its menu open", live.Form, fresh.Form, carets, " the carets", carets);
}

void ShowWhereLiveLies(gui::TForm& twin, HWND live) {
  RECT place;
  GetWindowRect(live, &place);
  twin.SetBounds(place.left, place.top, twin.Width(), twin.Height());
  TShowcase::ShowActivated(twin);
  PlaceAt(twin.Handle(), place);
}

gui::TScrollBar* FrameScrollBar(const TShowcase& s) {
  gui::TScrollBar* bar = nullptr;
  for (const TPlaced& p : s.Placed)
    if (p.Where == "frame")
      if (auto* b = dynamic_cast<gui::TScrollBar*>(p.Control)) bar = b;
  return bar;
}

int FrameChanged(gui::TBitmap& a, gui::TBitmap& b, HWND window) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height();
  RECT wr{}, cr{};
  GetWindowRect(window, &wr);
  GetClientRect(window, &cr);
  POINT at{0, 0};
  ClientToScreen(window, &at);
  const RECT client{at.x - wr.left, at.y - wr.top, at.x - wr.left + cr.right, at.y - wr.top + cr.bottom};
  HDC da = a.Canvas().Handle(), db = b.Canvas().Handle();
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (!(x >= client.left && x < client.right && y >= client.top && y < client.bottom))
        n += GetPixel(da, x, y) != GetPixel(db, x, y);
  return n;
}

void FreeTitleBarsAndProviders(TShowcase& s) {
  for (bool barFirst : {true, false}) {
    SCOPED_TRACE(barFirst ? "title bar first" : "provider first");
    gui::TForm* f = barFirst ? s.Second.get() : s.Tool.get();
    skin::TsSkinProvider* p = TShowcase::ProviderOf(f);
    ASSERT_NE(p, nullptr);
    auto* bar = new skin::TsTitleBar(f);
    EXPECT_EQ(p->TitleBar, bar) << "the provider hears of the bar put on its form";
    bar->Items.Add();
    skintest::RedrawWhole(f->Handle());
    skintest::TSkinHarness::Pump(60);
    s.Shot(barFirst ? "title_bar_on_second_form" : "title_bar_on_tool_window", f->Handle());
    if (barFirst) {
      delete bar;
      EXPECT_EQ(p->TitleBar, nullptr);
      skintest::RedrawWhole(f->Handle());
      skintest::TSkinHarness::Pump(30);
      delete p;
    } else {
      delete p;
      skintest::RedrawWhole(f->Handle());
      skintest::TSkinHarness::Pump(30);
      delete bar;
    }
    skintest::RedrawWhole(f->Handle());
    skintest::TSkinHarness::Pump(60);
    EXPECT_EQ(GetFormProvider(f), nullptr);
  }
}

INPUT MouseInput(DWORD flags, POINT at) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    in.mi.dx = LONG(at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    in.mi.dy = LONG(at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
  }
  return in;
}

void MouseTo(POINT p) {
  SetCursorPos(p.x, p.y);
  skintest::TSkinHarness::Pump(30);
}

void PumpUntil(const std::function<bool()>& done) {
  for (const DWORD start = GetTickCount(); !done() && GetTickCount() - start < 4000;)
    skintest::TSkinHarness::Pump(20);
}

void ClickAt(POINT p) {
  MouseTo(p);
  INPUT in[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
  SendInput(2, in, sizeof(INPUT));
  skintest::TSkinHarness::Pump(250);
}

void Drag(POINT from, POINT to) {
  MouseTo(from);
  std::vector<INPUT> in{MouseInput(MOUSEEVENTF_LEFTDOWN)};
  for (int i = 1; i <= 5; ++i)
    in.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                            {from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5}));
  in.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
  skintest::TSkinHarness::Pump(400);
}

// Pixels of a window's print that differ from its part of the screen shot of Top.
int PrintedDiffersFromScreen(HWND top, gui::TBitmap& screen, HWND w, skintest::TSkinHarness& h,
                             const std::string& name, UINT message) {
  RECT wr, tr;
  GetWindowRect(w, &wr);
  GetWindowRect(top, &tr);
  const int width = wr.right - wr.left, height = wr.bottom - wr.top;
  gui::TBitmap printed;
  printed.SetSize(width, height);
  RECT all{0, 0, width, height};
  HBRUSH marker = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(printed.Canvas().Handle(), &all, marker);
  DeleteObject(marker);
  SendMessageW(w, message, WPARAM(printed.Canvas().Handle()), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  h.Save(printed, "printed_" + name);
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF a = GetPixel(printed.Canvas().Handle(), x, y);
      const COLORREF b = GetPixel(screen.Canvas().Handle(), wr.left - tr.left + x, wr.top - tr.top + y);
      differ += std::abs(GetRValue(a) - GetRValue(b)) > 24 || std::abs(GetGValue(a) - GetGValue(b)) > 24 ||
                std::abs(GetBValue(a) - GetBValue(b)) > 24;
    }
  return differ;
}

namespace {
int g_monitorPPI = 96;
}  // namespace

TMonitorAt::TMonitorAt(int ppi) { Set(ppi); }
TMonitorAt::~TMonitorAt() { skin::SetMonitorPPIProc(nullptr); }
void TMonitorAt::Set(int ppi) {
  g_monitorPPI = ppi;
  skin::SetMonitorPPIProc([](HMONITOR) { return g_monitorPPI; });
}

// A small form of the program's, shown and activated (its provider and adapter come from
// the window-creation hook).
std::unique_ptr<gui::TForm> SmallForm(const char* caption, int w, int h) {
  auto f = std::make_unique<gui::TForm>(nullptr);
  f->SetCaption(caption);
  f->SetBounds(60, 60, w, h);
  return f;
}

// The hook the form's own adapter holds for a control.
TacMainWnd* HookOn(gui::TForm& form, gui::TWinControl* c) {
  TsSkinProvider* p = TShowcase::ProviderOf(&form);
  return p && p->Adapter ? p->Adapter->HookOf(c) : nullptr;
}

// Shows the form, names the program's classes in its adapter's lists (row, class name) as
// a program fills them, and gives the adapter the controls.
void ShowWithListed(TShowcase& s, gui::TForm& form, const std::string& step,
                    const std::vector<std::pair<size_t, const char*>>& listed,
                    const std::vector<gui::TWinControl*>& controls) {
  form.HandleNeeded();
  s.Step(step, form.Handle(), [&] {
    TShowcase::ShowActivated(form);
    TsSkinProvider* p = TShowcase::ProviderOf(&form);
    ASSERT_TRUE(p && p->Adapter);
    for (size_t i = 0; i < p->ThirdLists.size(); ++i) p->ThirdLists[i].SetText(s.Manager().ThirdPartyLists()[i].Text());
    for (const auto& [row, name] : listed) p->ThirdLists[row].Add(name);
    p->HasThirdPartyLists = true;
    for (gui::TWinControl* c : controls) p->Adapter->AddNewItem(c);
    skintest::RedrawWhole(form.Handle());
  });
}

}  // namespace showcase
