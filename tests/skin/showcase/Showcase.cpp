#include "Showcase.h"

#include <cstdlib>

#include <typeindex>

#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/forms/acTitleBar.h"
#include "skin/hooks/acBtnWnd.h"
#include "skin/hooks/acCheckBoxWnd.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acContainerWnd.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acGridWnd.h"
#include "skin/hooks/acListViewWnd.h"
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
      {"TTrackBar", "", [](rtl::TComponent* o) { return new gui::TTrackBar(o); }},
      {"TProgressBar", "",
       [](rtl::TComponent* o) {
         auto* p = new gui::TProgressBar(o);
         p->SetPosition(60);
         return p;
       }},
      {"TDateTimePicker", "TacEditWnd", [](rtl::TComponent* o) { return new gui::TDateTimePicker(o); }},
      {"TSpeedButton", "handler",
       [](rtl::TComponent* o) {
         auto* b = new gui::TSpeedButton(o);
         b->SetCaption("Cari");
         guitest::PaintRedGlyph(b->Glyph());
         return b;
       }},
      {"TGauge", "",
       [](rtl::TComponent* o) {
         auto* g = new gui::TGauge(o);
         g->SetProgress(40);
         return g;
       }},
      {"TImage", "", [](rtl::TComponent* o) { return new gui::TImage(o); }},
      {"TDBGrid", "", [](rtl::TComponent* o) { return new gui::TDBGrid(o); }},
      {"TDBNavigator", "", [](rtl::TComponent* o) { return new gui::TDBNavigator(o); }},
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

TShowcase::TShowcase() {
  H = std::make_unique<skintest::TSkinHarness>(KORVAN_SHOWCASE_SKINS, KORVAN_SHOWCASE_SHOTS, "Korvan Test",
                                               skintest::TSkinHarness::TAttach::AsProgram);
}

TShowcase::~TShowcase() {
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

void TShowcase::BuildAndShow() {
  Main = NewForm("Jemaat Harapan Baru", 8, 8, 1060, 700);
  gui::TForm& m = *Main;
  MainMenu = new gui::TMainMenu(&m);
  for (const char* top : {"Berkas", "Data", "Bantuan"}) {
    auto* item = new gui::TMenuItem(&m);
    item->SetCaption(top);
    for (const char* sub : {"Buka", "Simpan", "-", "Keluar"}) {
      auto* s = new gui::TMenuItem(&m);
      s->SetCaption(sub);
      item->Add(s);
    }
    MainMenu->Items()->Add(item);
  }
  m.SetMenu(MainMenu);
  Popup = new gui::TPopupMenu(&m);
  for (const char* text : {"Salin", "Tempel", "-", "Hapus"}) {
    auto* item = new gui::TMenuItem(&m);
    item->SetCaption(text);
    Popup->Items()->Add(item);
  }
  m.SetPopupMenu(Popup);

  const int cw = 510, chh = 180;
  FillContainer(*this, &m, &m, "form", 4);
  Pages = new gui::TPageControl(&m);
  Pages->SetParent(&m);
  Pages->SetBounds(530, 4, cw, chh + 26);
  auto* sheet = new gui::TTabSheet(&m);
  sheet->SetPageControl(Pages);
  sheet->SetCaption("Data Pribadi");
  auto* other = new gui::TTabSheet(&m);
  other->SetPageControl(Pages);
  other->SetCaption("Keluarga");
  Pages->SetActivePage(sheet);
  FillContainer(*this, &m, sheet, "tab sheet", 4);

  Box = new TScrollBox(&m);
  Box->SetParent(&m);
  Box->SetBounds(4, 214, cw, chh);
  FillContainer(*this, &m, Box, "scroll box", 4);
  Panel = new gui::TPanel(&m);
  Panel->SetParent(&m);
  Panel->SetBounds(530, 214, cw, chh);
  FillContainer(*this, &m, Panel, "panel", 4);
  Group = new gui::TGroupBox(&m);
  Group->SetParent(&m);
  Group->SetCaption("Status anggota");
  Group->SetBounds(4, 400, cw, chh + 16);
  FillContainer(*this, &m, Group, "group box", 18);
  Frame = new gui::TFrame(&m);
  Frame->SetParent(&m);
  Frame->SetBounds(530, 400, cw, chh + 16);
  FrameAdapter = new TsFrameAdapter(Frame);
  FrameAdapter->Loaded();
  FillContainer(*this, Frame, Frame, "frame", 4);

  Second = NewForm("Data Keluarga", 640, 720, 360, 220);
  auto* edit = new gui::TEdit(Second.get());
  edit->SetParent(Second.get());
  edit->SetBounds(10, 10, 200, 24);
  auto* ok = new gui::TButton(Second.get());
  ok->SetParent(Second.get());
  ok->SetBounds(10, 44, 90, 26);
  ok->SetCaption("OK");
  Tool = NewForm("Alat", 1020, 720, 220, 160);
  Tool->BorderStyle = gui::TFormBorderStyle::bsToolWindow;
  auto* check = new gui::TCheckBox(Tool.get());
  check->SetParent(Tool.get());
  check->SetBounds(10, 10, 150, 22);
  check->SetCaption("Tampilkan");

  gui::Application->SetMainForm(Main.get());
  for (gui::TForm* f : {Main.get(), Second.get(), Tool.get()}) ShowActivated(*f);

  // The manager draws extended borders from here on: the shown forms take their border
  // windows at once, and the bordered form is made with one.
  Manager().SetExtendedBorders(true);
  Bordered = NewForm("Berbingkai", 200, 740, 340, 200);
  auto* label = new gui::TButton(Bordered.get());
  label->SetParent(Bordered.get());
  label->SetBounds(10, 10, 120, 26);
  label->SetCaption("Tutup");
  ShowActivated(*Bordered);
  SetActiveWindow(Main->Handle());
  skintest::TSkinHarness::Pump(150);
}

gui::TBitmap& TShowcase::Shot(const std::string& name, HWND window) {
  // One series a test: <test>_<nn>_<name>.
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  char number[8];
  std::snprintf(number, sizeof number, "_%02d_", ++steps_);
  return H->Shot(window, std::string(t ? t->name() : "") + number + name);
}

gui::TBitmap& TShowcase::Step(const std::string& name, HWND window, const std::function<void()>& action,
                              DWORD settleMs) {
  SCOPED_TRACE("step: " + name);
  action();
  skintest::TSkinHarness::Pump(settleMs);
  return Shot(name, window);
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
      EXPECT_EQ(adapter.GraphSkinDataOf(p.Control)->SkinSection(), "SPEEDBUTTON");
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

int NearColour(gui::TBitmap& shot, const RECT& r, COLORREF color) {
  HDC dc = shot.Canvas().Handle();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      n += std::abs(GetRValue(c) - GetRValue(color)) + std::abs(GetGValue(c) - GetGValue(color)) +
               std::abs(GetBValue(c) - GetBValue(color)) <
           40;
    }
  return n;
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
