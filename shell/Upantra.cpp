/*
 * Builds the main window and runs it: menu, header, toolbar and a dashboard of charts fed by
 * timers. The constructor creates the controls and leaves the timers stopped; FormActivate starts
 * them and loads the church's name and the yearly theme. Menu and toolbar clicks pass through
 * checks against the database where one is needed, then through Open, which finds the target
 * window by name and shows it modally. One bar chart at a time is visible and polled, chosen by an
 * index that the list, charts, series, timers and queries share. Closing the window marks the user
 * as logged out and prepares the login window for the next one.
 */
#include "shell/Upantra.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "kit/FormKit.h"
#include "app/UDM.h"
#include "gui/Com.h"
#include "gui/Dialogs.h"
#include "rtl/Utf.h"
#include "rtl/SysUtils.h"
#include "shell/ULogin.h"
#include "shell/UserWindowAccess.h"
#include "shell/WindowPictures.h"
#include "shell/rules/Dashboard.h"

namespace shell {

using namespace gui;
using app::DM;

TFMenu* FMenu = nullptr;


namespace {
// TColor is laid out blue, green, red, so 0x800000 below is dark blue. Timer4Timer compares label
// colours with kSilver to decide the next one, so the labels it blinks have to be created with
// these same constants.
constexpr TColor kSilver = static_cast<TColor>(0xC0C0C0);
constexpr TColor kNavy = static_cast<TColor>(0x800000);
}  // namespace

// The form owns the item while the parent only places it in the menu tree. The new item is
// returned so that BuildMenu can attach a handler and use it as the parent of deeper rows.
TMenuItem* TFMenu::Item(TMenuItem* parent, const char* name, const char* caption, bool enabled) {
  auto* m = new TMenuItem(this);
  // Many rows of the menu table have an empty name; those items stay unnamed, since component
  // names within one owner have to differ.
  if (name && *name) m->SetName(name);
  m->SetCaption(caption);
  m->SetEnabled(enabled);
  parent->Add(m);
  return m;
}

TFMenu::TFMenu(rtl::TComponent* owner) : TForm(owner) {
  SetName("FMenu");
  SetCaption("Sistem Informasi Manajemen Selvaran [KORVAN] : [Tim Pengembang KORVAN]");
  BorderStyle = TFormBorderStyle::bsSingle;
  BorderIcons = biSystemMenu;
  WindowState = TWindowState::wsMaximized;
  SetColor(clSilver);
  Font().SetName("MS Reference Sans Serif");
  Font().SetHeight(-12);
  // The size for the restored state. The window opens maximized, so the resize handlers of Panel2
  // and Panel4 move the right-aligned controls to the real width.
  SetBounds(0, 0, 1024, 740);
  BuildMenu();
  BuildHeader();
  BuildToolbar();
  BuildDashboard();

  // Attached after the Build methods because FormActivate uses the timers, charts, labels and
  // status bar they create.
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TFMenu::BuildMenu() {
  // One row an entry, in menu order: level (0 on the bar), name, caption, enabled, the
  // window it opens by instance name or the handler it runs, and the field that keeps
  // it. An entry belongs to the nearest row above it one level up.
  struct TMenuRow {
    // A row may be at most one level deeper than the row before it, and the first row must be
    // level 0. A larger jump would pad the parent list in the loop below with null and Item would
    // add to a null parent.
    int level;
    const char* name;
    const char* caption;
    bool enabled = true;
    // Must equal the instance name of the target form, since Open looks it up by that text. A
    // misspelt name makes the entry do nothing.
    const char* window = nullptr;
    void (TFMenu::*handler)(TObject*) = nullptr;
    // Needed for entries that other code reaches, such as H1 or WargaJemaat1, which the toolbar
    // clicks. Rows without it are reachable through the menu tree alone.
    TMenuItem* TFMenu::*field = nullptr;
  };
  // clang-format off
  static const TMenuRow kRows[] = {
      {0, "Master1", "Master", true, nullptr, &TFMenu::Master1Click, &TFMenu::Master1},
      {1, "Pendeta1", "Pendeta", true, nullptr, &TFMenu::Pendeta1Click, &TFMenu::Pendeta1},
      {1, "Vikaris1", "Vikaris", true, nullptr, &TFMenu::Vikaris1Click, &TFMenu::Vikaris1},
      {1, "Majelis1", "Majelis", true, nullptr, &TFMenu::Majelis1Click, &TFMenu::Majelis1},
      {1, "PHMJ1", "PHMJ", true, nullptr, &TFMenu::PHMJ1Click, &TFMenu::PHMJ1},
      {1, "MahasiswaPraktek1", "Mahasiswa Praktek", true, nullptr, &TFMenu::MahasiswaPraktek1Click, &TFMenu::MahasiswaPraktek1},
      {1, "KordinatorSektor1", "Kordinator Sektor", false},
      {1, "PengurusPELKAT1", "Pengurus PELKAT"},
      {1, "Komisi1", "Komisi"},
      {1, "BPPJ1", "BPPJ"},
      {1, "PanitiaKegiatan1", "Panitia Kegiatan"},
      {1, "N1", "-"},
      {1, "emaTahunan1", "Tema Tahunan", true, "FTemaTahunan", nullptr, &TFMenu::emaTahunan1},
      {0, "File1", "File", true, nullptr, nullptr, &TFMenu::File1},
      {1, "WargaJemaat1", "Warga Jemaat", true, nullptr, &TFMenu::WargaJemaat1Click, &TFMenu::WargaJemaat1},
      {1, "Majelis3", "Majelis", true, nullptr, &TFMenu::Majelis3Click, &TFMenu::Majelis3},
      {2, "GroupMajelis1", "Group Majelis", true, nullptr, &TFMenu::GroupMajelis1Click, &TFMenu::GroupMajelis1},
      {2, "JadwalPelayanan1", "Jadwal Pelayanan", false},
      {2, "CutiPelayanan1", "Cuti Pelayanan", false},
      {1, "AttestasiPindah1", "Attestasi Pindah", true, nullptr, &TFMenu::AttestasiPindah1Click, &TFMenu::AttestasiPindah1},
      {1, "N2", "-"},
      {1, "PeminjamanBarang1", "Peminjaman Barang", true, nullptr, &TFMenu::PeminjamanBarang1Click, &TFMenu::PeminjamanBarang1},
      {1, "N3", "-"},
      {1, "PembayaranMPAG1", "Pembayaran MPAG", true, "FMPAG", nullptr, &TFMenu::PembayaranMPAG1},
      {0, "Ibadah1", "Ibadah", true, nullptr, &TFMenu::Ibadah1Click, &TFMenu::Ibadah1},
      {1, "H1", "Hari Minggu", true, "FIbadahMinggu", nullptr, &TFMenu::H1},
      {1, "S5", "Sektor Pelayanan", true, "FIbadahSektor", nullptr, &TFMenu::S5},
      {1, "P13", "Pelayanan Kategorial", true, "FIbadahPelkat", nullptr, &TFMenu::P13},
      {1, "P14", "Pengucapan Syukur", true, "FIbadahSyukur", nullptr, &TFMenu::P14},
      {1, "H2", "Hari Raya Gerejawi", true, "FIbadahHariRayaGerejawi", nullptr, &TFMenu::H2},
      {0, "Pendaftaran1", "Sakramen", true, nullptr, &TFMenu::Pendaftaran1Click, &TFMenu::Pendaftaran1},
      {1, "Baptisan1", "Baptisan"},
      {2, "PermohonanBaptisDiluar1", "Permohonan Baptis Diluar", false},
      {2, "PendaftaranBaptis1", "Pendaftaran Baptis", true, "FDaftarBaptis", nullptr, &TFMenu::PendaftaranBaptis1},
      {1, "KatekisasiSidi1", "Katekisasi/Sidi", true, nullptr, &TFMenu::KatekisasiSidi1Click, &TFMenu::KatekisasiSidi1},
      {1, "Perkawinan1", "Perkawinan"},
      {2, "PermohonanPerkawinanDiluar1", "Permohonan Perkawinan Diluar", false},
      {2, "PendaftaranPerkawinan1", "Pendaftaran Perkawinan", true, nullptr, &TFMenu::PendaftaranPerkawinan1Click, &TFMenu::PendaftaranPerkawinan1},
      {0, "EVote1", "E-Vote", false},
      {1, "", "PHMJ"},
      {2, "", "Pemungutan Suara"},
      {2, "", "-"},
      {2, "", "Setup"},
      {2, "", "Penghitungan Suara"},
      {1, "", "PELKAT"},
      {2, "", "Pemungutan Suara"},
      {2, "", "-"},
      {2, "", "Setup"},
      {2, "", "Penghitungan Suara"},
      {1, "", "Majelis"},
      {2, "", "Pemungutan Suara"},
      {2, "", "-"},
      {2, "", "Setup"},
      {2, "", "Penghitungan Suara"},
      {0, "EProja1", "E-Proja", false},
      {1, "", "Input Rencana Program"},
      {2, "", "Komisi"},
      {2, "", "Pelkat"},
      {2, "", "Sekretariat"},
      {1, "", "RPMJ - PHMJ"},
      {1, "", "Lokakarya"},
      {1, "", "-"},
      {1, "", "Program Kerja"},
      {0, "EBPPJ1", "E-BPPJ", false},
      {1, "", "Triwulan I"},
      {1, "", "Triwulan II"},
      {1, "", "Triwulan III"},
      {1, "", "Triwulan IV"},
      {0, "Report1", "Report", true, nullptr, &TFMenu::Report1Click, &TFMenu::Report1},
      {1, "WargaJemaat2", "Warga Jemaat"},
      {2, "Jemaat1", "Jemaat"},
      {3, "K3", "Kepala Keluarga", true, "FRepKK", nullptr, &TFMenu::K3},
      {3, "SemuaJemaat1", "Semua Jemaat", true, "FRepWargaJemaat", nullptr, &TFMenu::SemuaJemaat1},
      {3, "PerSektor1", "Per Sektor", true, "FRepJemaatPerSektor", nullptr, &TFMenu::PerSektor1},
      {3, "PerPelKat1", "Per PelKat", true, "FRepJemaatPerPelkat", nullptr, &TFMenu::PerPelKat1},
      {3, "PerGolonganDarah1", "Per Golongan Darah", true, "FRepJemaatPerGolDarah", nullptr, &TFMenu::PerGolonganDarah1},
      {3, "JemaatMeninggal1", "Jemaat Meninggal", true, "FRepJemaatStsHidup", nullptr, &TFMenu::JemaatMeninggal1},
      {2, "UlangTahun1", "Ulang Tahun", true, "FLapJemaatUlangTahun", nullptr, &TFMenu::UlangTahun1},
      {1, "Persembahan1", "Persembahan"},
      {2, "IbadahMinggu2", "Ibadah Minggu", true, "FRepPersembahanIbadahMinggu", nullptr, &TFMenu::IbadahMinggu2},
      {2, "IbadahSektor2", "Ibadah Sektor", true, "FRepPersembahanIbadahSektor", nullptr, &TFMenu::IbadahSektor2},
      {2, "IbadahPelKat2", "Ibadah PelKat", true, "FRepPersembahanIbadahPelkat", nullptr, &TFMenu::IbadahPelKat2},
      {2, "IbadahSyukur2", "Ibadah Syukur", true, "FRepPersembahanIbadahSyukur", nullptr, &TFMenu::IbadahSyukur2},
      {2, "IbadahHariRayaGerejawi2", "Ibadah Hari Raya Gerejawi", true, "FRepPersembahanIbadahHariRayaGerejawi", nullptr, &TFMenu::IbadahHariRayaGerejawi2},
      {1, "Majelis2", "Majelis"},
      {2, "SemuaMajelis1", "Semua Majelis", true, "FRepMajelis", nullptr, &TFMenu::SemuaMajelis1},
      {2, "PerWilayahSektor1", "Per Wilayah/Sektor", true, "FRepMajelisPerSektor", nullptr, &TFMenu::PerWilayahSektor1},
      {2, "PerJenisKelamin1", "Per Jenis Kelamin", true, "FRepMajelisPerSex", nullptr, &TFMenu::PerJenisKelamin1},
      {2, "PerJabatan1", "Per Jabatan", true, "FRepMajelisPerJabatan", nullptr, &TFMenu::PerJabatan1},
      {2, "PerStatusAktif1", "Per Status Aktif", true, "FRepMajelisPerStatusAktif", nullptr, &TFMenu::PerStatusAktif1},
      {1, "MPAG1", "MPAG", true, "FRepMPAG", nullptr, &TFMenu::MPAG1},
      {0, "ools1", "Tools", true, nullptr, &TFMenu::ools1Click, &TFMenu::ools1},
      {1, "FotoDefault1", "Foto Default", true, "FFotoDefault", nullptr, &TFMenu::FotoDefault1},
      {1, "Pengguna1", "Pengguna"},
      {2, "AdministrasiUser1", "Administrasi User", true, nullptr, &TFMenu::AdministrasiUser1Click, &TFMenu::AdministrasiUser1},
      {2, "N4", "-"},
      {2, "SettingHakAkses1", "Setting Hak Akses", true, nullptr, &TFMenu::SettingHakAkses1Click, &TFMenu::SettingHakAkses1},
      {1, "N5", "-"},
      {1, "G1", "Setup Gereja", true, "FGereja", nullptr, &TFMenu::G1},
      {1, "N6", "-"},
      {1, "A1", "Automation Support", true, nullptr, &TFMenu::A1Click, &TFMenu::A1},
      {1, "A2", "Auto KORVAN Update", true, nullptr, &TFMenu::A2Click, &TFMenu::A2},
      {1, "N7", "-"},
      {1, "B2", "Backup Database", false, "FBackupDB", nullptr, &TFMenu::B2},
      {0, "Maker1", "Tim Pengembang", false},
      {1, "", "Decision Support System"},
      {0, "About1", "About", false, nullptr, nullptr, &TFMenu::About1},
      {1, "WhatisKORVAN1", "What is KORVAN ?", true, "FWhatisKorvan", nullptr, &TFMenu::WhatisKORVAN1},
      {1, "DeveloperTeam1", "Developer Team", true, "FDeveloper", nullptr, &TFMenu::DeveloperTeam1},
      {1, "N8", "-"},
      {1, "Logout1", "Logout", true, nullptr, &TFMenu::Logout1Click, &TFMenu::Logout1},
  };
  // clang-format on
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  // Holds the path from the menu bar down to the latest row: element 0 is the bar itself, element
  // n + 1 the latest item at level n.
  std::vector<TMenuItem*> parents{MainMenu1->Items()};
  for (const TMenuRow& r : kRows) {
    // Cuts the path back to the parent of this row. After GroupMajelis1 (level 2) it is bar,
    // File1, Majelis3, GroupMajelis1; AttestasiPindah1 (level 1) resizes it to 2, leaving bar and
    // File1, so the item lands under File1.
    parents.resize(r.level + 1);
    TMenuItem* m = Item(parents.back(), r.name, r.caption, r.enabled);
    parents.push_back(m);
    if (r.field) this->*r.field = m;
    // Capturing the bare pointer is sound because the names are string literals, which live as
    // long as the program.
    if (r.window) m->OnClick = [this, window = r.window](TObject*) { Open(window); };
    // A row with both a window and a handler would run just the handler, as this assignment
    // replaces the one above. Rows with neither get no click action and serve as submenus,
    // separators or placeholders.
    if (r.handler) m->OnClick = [this, h = r.handler](TObject* s) { (this->*h)(s); };
  }
  SetMenu(MainMenu1);
}

void TFMenu::BuildHeader() {
  Panel2 = new TPanel(this);
  Panel2->SetName("Panel2");
  Panel2->SetParent(this);
  Panel2->SetAlign(TAlign::alTop);
  Panel2->SetHeight(110);
  Panel2->SetColor(clBlue);
  Panel2->SetCaption("");

  // Creates a label with the form as owner and the given panel as parent, and sets its colour,
  // which MakeLabel does not take as an argument.
  auto label = [this](TWinControl* parent, const char* name, const char* caption, int x, int y, TColor color) {
    TLabel* l = kit::MakeLabel(this, parent, name, x, y, caption);
    l->Font().SetColor(color);
    return l;
  };
  Label5 = label(Panel2, "Label5", "SISTEM INFORMASI MANAJEMEN SELVARAN", 16, 12, clWhite);
  Label5->Font().SetHeight(-20);
  Label5->Font().SetStyle(fsBold);
  Label6 = label(Panel2, "Label6", "KORVAN 8.20", 16, 44, clWhite);
  Label6->Font().SetHeight(-14);
  // Empty until the first tick of Timer2 writes the time into it.
  Label10 = label(Panel2, "Label10", "", 820, 20, clWhite);
  Label10->Font().SetHeight(-28);

  Panel3 = new TPanel(this);
  Panel3->SetName("Panel3");
  Panel3->SetParent(Panel2);
  Panel3->SetAlign(TAlign::alBottom);
  Panel3->SetHeight(28);
  Panel3->SetColor(kNavy);
  Panel3->SetCaption("");
  Label1 = label(Panel3, "Label1", "Tema Tahunan :", 16, 6, kSilver);
  // A default theme. FormActivate replaces it when tema_tahunan has an active row and otherwise
  // leaves the text as it is.
  Label3 = label(Panel3, "Label3",
                 "Membangun Spiritualitas Damai yang Menciptakan Pendamai (Yakobus 3:13-18)", 120, 6, kSilver);
  Label2 = label(Panel3, "Label2", "Username :", 760, 6, kSilver);
  Label4 = label(Panel3, "Label4", "", 840, 6, kSilver);
  Label4->SetCursor(crHandPoint);
  Label4->OnClick = [this](TObject* s) { Label4Click(s); };
  Label4->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { Label4MouseMove(s, sh, x, y); };
  Label4->OnMouseLeave = [this](TObject* s) { Label4MouseLeave(s); };

  // Attached after Label10, Label2 and Label4 exist, because PlaceHeader dereferences the three of
  // them. The direct call that follows places them for the initial width.
  Panel2->OnResize = [this](TObject*) { PlaceHeader(); };
  PlaceHeader();

  StatusBar1 = new TStatusBar(this);
  StatusBar1->SetName("StatusBar1");
  StatusBar1->SetParent(this);
  StatusBar1->SetAlign(TAlign::alBottom);
  StatusBar1->Panels().Add()->SetWidth(600);
  // Stays in place until FormActivate finds a row in gereja and shows the church's name instead.
  StatusBar1->Panels()[0]->SetText("KORVAN 8.20 - Sistem Informasi Manajemen Selvaran");
}

void TFMenu::BuildToolbar() {
  Panel6 = new TPanel(this);
  Panel6->SetName("Panel6");
  Panel6->SetParent(this);
  Panel6->SetAlign(TAlign::alTop);
  Panel6->SetHeight(52);
  Panel6->SetCaption("");
  // One row a button, from left to right. The position in the table is also the picture's index,
  // so inserting or moving a row shifts the pictures of the buttons after it.
  struct Def {
    TSpeedButton** field;
    const char* name;
    const char* hint;
    const char* caption;
    void (TFMenu::*handler)(TObject*);
  };
  // Not static, unlike the bar table in BuildDashboard: its rows hold the addresses of this
  // instance's fields.
  const Def defs[] = {
      {&SpeedButton1, "SpeedButton1", "Warga Jemaat", "Jemaat", &TFMenu::SpeedButton1Click},
      {&SpeedButton2, "SpeedButton2", "Attestasi Pindah", "Attestasi", &TFMenu::SpeedButton2Click},
      {&SpeedButton3, "SpeedButton3", "Peminjaman Barang", "Pinjam", &TFMenu::SpeedButton3Click},
      {&SpeedButton4, "SpeedButton4", "Ibadah Minggu", "Minggu", &TFMenu::SpeedButton4Click},
      {&SpeedButton5, "SpeedButton5", "Ibadah Sektor", "Sektor", &TFMenu::SpeedButton5Click},
      {&SpeedButton6, "SpeedButton6", "Ibadah Pelkat", "Pelkat", &TFMenu::SpeedButton6Click},
      {&SpeedButton7, "SpeedButton7", "Ibadah Syukur", "Syukur", &TFMenu::SpeedButton7Click},
      {&SpeedButton8, "SpeedButton8", "Ibadah Hari Raya Gerejawi", "Hari Raya", &TFMenu::SpeedButton8Click},
      {&SpeedButton9, "SpeedButton9", "Pendaftaran Baptisan", "Baptis", &TFMenu::SpeedButton9Click},
      {&SpeedButton10, "SpeedButton10", "Pendaftaran Ketekisasi/Sidi", "Sidi", &TFMenu::SpeedButton10Click},
      {&SpeedButton11, "SpeedButton11", "Pendaftaran Perkawinan", "Nikah", &TFMenu::SpeedButton11Click},
  };
  int x = 8, picture = 0;
  for (const Def& d : defs) {
    auto* b = new TSpeedButton(this);
    b->SetName(d.name);
    b->SetParent(Panel6);
    b->SetBounds(x, 4, 80, 44);
    b->SetFlat(true);
    // The pictures are read by running number, 0 for SpeedButton1 up to 10 for SpeedButton11.
    ReadToolbarPicture(picture++, b->Glyph());
    b->SetLayout(TButtonLayout::blGlyphTop);
    b->SetSpacing(2);
    b->SetCaption(d.caption);
    b->Hint = d.hint;
    b->ShowHint = true;
    b->SetCursor(crHandPoint);
    // The handler is copied into the lambda because the table is gone once this method returns.
    b->OnClick = [this, h = d.handler](TObject* s) { (this->*h)(s); };
    *d.field = b;
    // 80 pixels of button and a gap of 4: the buttons start at 8, 92, 176 and so on, and the last
    // at 8 + 10 * 84 = 848, ending at 928.
    x += 84;
  }
}

void TFMenu::BuildDashboard() {
  Panel5 = new TPanel(this);
  Panel5->SetName("Panel5");
  Panel5->SetParent(this);
  Panel5->SetAlign(TAlign::alTop);
  Panel5->SetHeight(28);
  Panel5->SetColor(kNavy);
  Panel5->Font().SetColor(clWhite);
  Panel5->Font().SetStyle(fsBold);
  Panel5->SetCaption("Dashboard");

  Panel4 = new TPanel(this);
  Panel4->SetName("Panel4");
  Panel4->SetParent(this);
  Panel4->SetAlign(TAlign::alClient);
  Panel4->SetBevelOuter(TBevelCut::bvNone);
  Panel4->SetCaption("");
  Panel4->OnResize = [this](TObject*) { PlaceDashboard(); };

  Label11 = kit::MakeLabel(this, Panel4, "Label11", 16, 8, "Label11");
  Label11->Font().SetHeight(-16);
  Label11->Font().SetStyle(fsBold);
  Label7 = kit::MakeLabel(this, Panel4, "Label7", 16, 32, "*Status : Hidup");
  Label9 = kit::MakeLabel(this, Panel4, "Label9", 0, 12, "View Chart :");
  ComboBox1 = kit::MakeList(this, Panel4, "ComboBox1", 0, 8, 220, {});
  // The list takes its entries from OfferingCharts in order, so the chosen ItemIndex is at the
  // same time the index into barCharts_, barTimers_, barSeries_ and the queries in ShowOfferings.
  for (const TOfferingChart& c : OfferingCharts()) ComboBox1->Items().Add(c.kind);
  ComboBox1->SetItemIndex(0);
  ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
  Label8 = kit::MakeLabel(this, Panel4, "Label8", 0, 32, "*Status : Hidup");

  auto makeChart = [this](const char* name, const std::string& title, TColor titleColor) {
    auto* c = new TChart(this);
    c->SetName(name);
    c->SetParent(Panel4);
    c->SetTitle(title);
    c->TitleFont().SetColor(titleColor);
    return c;
  };
  Chart1 = makeChart("Chart1", "Jumlah Jemaat Berdasarkan Pelayanan Kategorial", clBlack);
  Series1 = new TPieSeries(this);
  Series1->SetName("Series1");
  Series1->Title = "Pelkat";
  Series1->SetParentChart(Chart1);

  // Timers are created stopped, so no query runs while the window is still being built.
  // FormActivate and ComboBox1Change switch them on; the interval is in milliseconds.
  auto makeTimer = [this](const char* name, unsigned interval, void (TFMenu::*handler)(TObject*)) {
    auto* t = new TTimer(this);
    t->SetName(name);
    t->SetEnabled(false);
    t->SetInterval(interval);
    t->OnTimer = [this, handler](TObject* s) { (this->*handler)(s); };
    return t;
  };
  Timer2 = makeTimer("Timer2", 1000, &TFMenu::Timer2Timer);

  struct BarDef {
    const char* chart;
    TChart* TFMenu::*chartField;
    const char* series;
    TBarSeries* TFMenu::*seriesField;
    const char* timer;
    TTimer* TFMenu::*timerField;
    void (TFMenu::*handler)(TObject*);
  };
  // In the order of the list's entries.
  static const BarDef kBars[] = {
      {"Chart2", &TFMenu::Chart2, "BarSeries1", &TFMenu::BarSeries1, "Timer3", &TFMenu::Timer3, &TFMenu::Timer3Timer},
      {"Chart3", &TFMenu::Chart3, "BarSeries2", &TFMenu::BarSeries2, "Timer5", &TFMenu::Timer5, &TFMenu::Timer5Timer},
      {"Chart4", &TFMenu::Chart4, "BarSeries3", &TFMenu::BarSeries3, "Timer6", &TFMenu::Timer6, &TFMenu::Timer6Timer},
      {"Chart5", &TFMenu::Chart5, "BarSeries4", &TFMenu::BarSeries4, "Timer7", &TFMenu::Timer7, &TFMenu::Timer7Timer},
      {"Chart6", &TFMenu::Chart6, "BarSeries5", &TFMenu::BarSeries5, "Timer8", &TFMenu::Timer8, &TFMenu::Timer8Timer},
  };
  // Row i of the table takes its title and colour from entry i of OfferingCharts, which therefore
  // must have at least as many entries as the table. A new kind of offering needs a row here, an
  // entry there, a query in ShowOfferings and a timer handler with its index.
  for (size_t i = 0; i < std::size(kBars); ++i) {
    const BarDef& d = kBars[i];
    const TOfferingChart& kind = OfferingCharts()[i];
    TChart* chart = makeChart(d.chart, kind.title, static_cast<TColor>(kind.titleColor));
    chart->SetLegendVisible(false);
    // The bar charts share the same rectangle, so just the first is shown, matching the list's
    // initial entry.
    chart->SetVisible(i == 0);
    auto* series = new TBarSeries(this);
    series->SetName(d.series);
    series->Title = "Kolekte";
    series->SetParentChart(chart);
    // Each object is kept twice: in its named field and in an array that lets FormActivate,
    // PlaceDashboard and ComboBox1Change loop by index.
    this->*d.chartField = barCharts_[i] = chart;
    this->*d.seriesField = barSeries_[i] = series;
    this->*d.timerField = barTimers_[i] = makeTimer(d.timer, 1000, d.handler);
  }
  Timer4 = makeTimer("Timer4", 3000, &TFMenu::Timer4Timer);
  // Called last, when the pie, the bar charts, the list and its labels it positions exist.
  PlaceDashboard();
}

// The pie takes the left half, the bar charts the right; the list and the month sit
// above the bar charts, right-aligned to them.
void TFMenu::PlaceDashboard() {
  // Example for a panel of 1000 by 600: half is 500 and the charts are 600 - 56 - 8 = 536 high.
  // The pie spans x 8 to 496, the bar charts 504 to 992, which leaves a gap of 8 between them and
  // at both edges.
  const int w = Panel4->Width(), h = Panel4->Height();
  const int half = w / 2;
  // The top 56 pixels are kept for the labels and the list. Clamping at 0 keeps a very small panel
  // from giving the charts a negative height; the widths are clamped for the same reason.
  const int top = 56, chartHeight = std::max(0, h - top - 8);
  Chart1->SetBounds(8, top, std::max(0, half - 12), chartHeight);
  for (TChart* c : barCharts_) c->SetBounds(half + 4, top, std::max(0, w - half - 12), chartHeight);
  const int right = w - 8;
  ComboBox1->SetBounds(right - ComboBox1->Width(), 8, ComboBox1->Width(), ComboBox1->Height());
  // Placed from the list's new left edge, so the list has to be moved first. With a width of 220
  // in a panel of 1000 the list starts at 772, and this label ends at 764.
  Label9->SetLeft(ComboBox1->Left() - Label9->Width() - 8);
  Label8->SetLeft(right - Label8->Width());
}

// The clock, "Username :" and the user's name keep their distance from the header's
// right edge, whatever the width the window opens with.
void TFMenu::PlaceHeader() {
  // For a width of 1024 this gives 820, 760 and 840, the same positions BuildHeader creates the
  // labels with.
  const int right = Panel2->Width();
  Label10->SetLeft(right - 204);
  Label2->SetLeft(right - 264);
  Label4->SetLeft(right - 184);
}

// ---------------------------------------------------------------- checks

bool TFMenu::HasMenuAccess(const std::string& right) {
  // Works in two steps on one query object: first the user's category, then a row in hak_akses
  // that pairs this category with the right. The database is asked on each call, so a changed
  // right takes effect at the next click. A refusal is reported here, and callers simply stop on
  // false.
  auto* q = DM->QAkses;
  q->SQL.Clear();
  q->SQL.Add("select id_kategori from user");
  q->SQL.Add("where username=:un");
  q->ParamByName("un")->AsString(CurrentUserName());
  q->Open();
  // Copied into a string before the same query object is cleared and reused for the second
  // statement.
  std::string category = q->FieldByName("id_kategori")->AsString();
  q->SQL.Clear();
  q->SQL.Add("select * from hak_akses");
  q->SQL.Add("where id_kategori=:ik and menu=:me");
  q->ParamByName("ik")->AsString(category);
  q->ParamByName("me")->AsString(right);
  q->Open();
  // The existence of a row is the grant; its other columns are not looked at.
  if (q->RecordCount() > 0) return true;
  MessageDlg("Maaf...Anda tidak bisa akses menu ini", TMsgDlgType::mtError, mbOK);
  return false;
}

// The gate for windows that need a default photo: one row in foto_default is enough. Otherwise the
// message tells the user which menu entry to use, and the caller opens nothing.
bool TFMenu::HasDefaultPhoto() {
  auto* q = DM->Q1;
  q->SQL.Clear();
  q->SQL.Add("select * from foto_default");
  q->Open();
  if (q->RecordCount() > 0) return true;
  MessageDlg("Maaf...Belum ada Foto Default! Silahkan Masukkan Foto Default Terlebih dahulu. Tools >> Foto Default",
             TMsgDlgType::mtError, mbOK);
  return false;
}

// Returns after the modal window has closed. If no component has this name, or it is not a form,
// the cast gives null and the call does nothing.
void TFMenu::Open(const std::string& window) {
  // Windows are found by their instance name, so the main window needs no knowledge of
  // the subsystems it opens.
  if (auto* form = dynamic_cast<TCustomForm*>(Application->FindComponent(window))) form->ShowModal();
}

// ---------------------------------------------------------------- activation, logout

void TFMenu::FormActivate(TObject*) {
  // The timers were created stopped, so the clock and the pie first appear one interval after
  // activation, about a second later.
  Timer2->SetEnabled(true);
  Timer4->SetEnabled(true);
  // Each activation puts the dashboard back to the first bar chart: its timer runs, the others
  // stop and hide. The list is reset below to match, and this loop does the work its change
  // handler would otherwise do.
  for (int i = 0; i < static_cast<int>(barTimers_.size()); ++i) {
    barTimers_[i]->SetEnabled(i == 0);
    barCharts_[i]->SetVisible(i == 0);
  }
  ComboBox1->SetItemIndex(0);  // from code: no change handler runs
  auto* q = DM->Q7;
  q->SQL.Clear();
  q->SQL.Add("select * from gereja");
  q->Open();
  // Without a church row the heading is emptied, which also removes the placeholder text
  // "Label11", while the status bar keeps what it shows.
  if (q->RecordCount() == 0) {
    Label11->SetCaption("");
  } else {
    Label11->SetCaption(q->FieldByName("nama_gereja")->AsString());
    StatusBar1->Panels()[0]->SetText("KVRB " + q->FieldByName("nama_gereja")->AsString());
  }
  q->SQL.Clear();
  q->SQL.Add("select * from tema_tahunan");
  q->SQL.Add("where aktif=:ak");
  q->ParamByName("ak")->AsString("Ya");
  q->Open();
  // With no active theme the label keeps its current text. If several rows are active, the first
  // one returned is used, as the statement sets no order.
  if (q->RecordCount() > 0) Label3->SetCaption(q->FieldByName("tema")->AsString());
}

void TFMenu::Timer4Timer(TObject*) {
  // Panel3 is navy as well, so a label in kNavy disappears and the pair blinks, changing every 3
  // seconds. Each label goes by its own current colour, and one that is not silver becomes silver.
  for (TLabel* l : {Label1, Label3}) l->Font().SetColor(l->Font().Color() == kSilver ? kNavy : kSilver);
}

// ---------------------------------------------------------------- dashboard

void TFMenu::Timer2Timer(TObject*) {
  // The clock goes on while the server is away; only the pie waits for it.
  Label10->SetCaption(rtl::TimeToStr(rtl::Now()));
  // Uses a query object of its own, as each bar chart does, so a tick does not disturb a result
  // that a click handler has open in Q1 or QAkses.
  auto* q = DM->QTimer2;
  q->SQL.Clear();
  for (const std::string& line : PelkatStatement()) q->SQL.Add(line);
  q->ParamByName("sh")->AsString("Hidup");
  q->Open();
  // Cleared after Open has returned: if Open throws, the slices of the last good tick stay on
  // screen.
  Series1->Clear();
  // Each row becomes one slice: jml is read as text and converted to a number for the size, and
  // pelkat is the slice's name.
  for (q->First(); !q->Eof(); q->Next())
    Series1->Add(rtl::StrToFloat(q->FieldByName("jml")->AsString()), q->FieldByName("pelkat")->AsString(), clTeeColor);
}

// Shared by the five bar timers. The index, 0 to 4, picks the chart kind, the query object and the
// series, so the order here must match the bar table in BuildDashboard. The date comes in as a
// parameter and decides both the month's caption and the range that is summed up.
void TFMenu::ShowOfferings(int index, rtl::TDateTime today) {
  static app::TZQuery* app::TDM::*const kQueries[] = {&app::TDM::QTimer3, &app::TDM::QTimer5, &app::TDM::QTimer6,
                                                      &app::TDM::QTimer7, &app::TDM::QTimer8};
  const TOfferingChart& kind = OfferingCharts().at(index);
  Label8->SetCaption(MonthCaption(today));
  PlaceDashboard();  // the month's name stays right-aligned to the chart
  // The span's first and last day are bound to t1 and t2, so the chart covers the calendar month
  // that contains today.
  const TMonthSpan month = MonthOf(today);
  app::TZQuery* q = DM->*kQueries[index];
  q->SQL.Clear();
  for (const std::string& line : OfferingStatement(kind)) q->SQL.Add(line);
  q->ParamByName("t1")->AsDate(month.first);
  q->ParamByName("t2")->AsDate(month.last);
  q->Open();
  TBarSeries* series = barSeries_.at(index);
  // Emptied before the test for rows, so a month without offerings shows an empty chart instead of
  // the previous bars.
  series->Clear();
  if (q->IsEmpty()) return;
  // One bar a row: kolekte gives the height and dt the text below it.
  for (q->First(); !q->Eof(); q->Next())
    series->Add(rtl::StrToFloat(q->FieldByName("kolekte")->AsString()), q->FieldByName("dt")->AsString(),
                clTeeColor);
}

// Timer3 serves index 0 and Timers 5 to 8 serve 1 to 4, because Timer4 is the blinking theme
// label. The date is read anew at each tick, so a window left open past the end of a month moves
// on to the next one.
void TFMenu::Timer3Timer(TObject*) { ShowOfferings(0, rtl::Date()); }
void TFMenu::Timer5Timer(TObject*) { ShowOfferings(1, rtl::Date()); }
void TFMenu::Timer6Timer(TObject*) { ShowOfferings(2, rtl::Date()); }
void TFMenu::Timer7Timer(TObject*) { ShowOfferings(3, rtl::Date()); }
void TFMenu::Timer8Timer(TObject*) { ShowOfferings(4, rtl::Date()); }

// The chosen chart is shown and its timer started; the other four stop and hide. The
// chart fills at its timer's next tick.
void TFMenu::ComboBox1Change(TObject*) {
  // The index matches the arrays because the list was filled in the same order. A value of -1, no
  // selection, would equal no i, so every bar timer would stop and every bar chart hide.
  const int chosen = ComboBox1->ItemIndex();
  for (int i = 0; i < static_cast<int>(barTimers_.size()); ++i) {
    barTimers_[i]->SetEnabled(i == chosen);
    barCharts_[i]->SetVisible(i == chosen);
  }
}

void TFMenu::FormClose(TObject*, TCloseAction&) {
  // Runs on each way of closing, as Logout1Click also goes through Close. The order matters: the
  // database is updated first, then the session ends, then the login window is made ready.
  auto* q = DM->Q1;
  q->SQL.Clear();
  q->SQL.Add("update user set active=:st");
  q->SQL.Add("where username=:un");
  q->ParamByName("un")->AsString(CurrentUserName());
  q->ParamByName("st")->AsString("T");
  // A failed update leaves the window open (the error is reported by the modal loop) and
  // the session as it was: the user goes on working and can try again.
  q->ExecSQL();
  FLogin->EndSession();
  // Stops the blinking of the theme while nobody is logged in; FormActivate starts it again.
  Timer4->SetEnabled(false);
  // Clears both login fields, so the next user does not find the previous entries, and puts the
  // cursor back in the first.
  FLogin->Edit1->SetText("");
  FLogin->Edit2->SetText("");
  FLogin->SetActiveControl(FLogin->Edit1);
  // SetFocus needs an existing window handle. Without one, the active control set above still
  // names the field that is to get the focus.
  if (FLogin->Edit1->HandleAllocated()) FLogin->Edit1->SetFocus();
}

// Does nothing beyond closing, so that logging out and closing the window share the steps in
// FormClose.
void TFMenu::Logout1Click(TObject*) { Close(); }

// ---------------------------------------------------------------- the user label

void TFMenu::Label4Click(TObject*) { Open("FUpdatePswd"); }

// Lights the name up under the mouse to show that it can be clicked; Label4MouseLeave restores the
// silver that BuildHeader gave it.
void TFMenu::Label4MouseMove(TObject*, TShiftState, int, int) { Label4->Font().SetColor(clWhite); }

void TFMenu::Label4MouseLeave(TObject*) { Label4->Font().SetColor(kSilver); }

// ---------------------------------------------------------------- menus with a submenu

void TFMenu::Master1Click(TObject*) { HasMenuAccess("Master"); }
void TFMenu::Majelis3Click(TObject*) { HasMenuAccess("Majelis"); }
void TFMenu::Ibadah1Click(TObject*) { HasMenuAccess("Ibadah"); }
// The argument is the value stored in hak_akses.menu, not the visible caption: this entry reads
// "Sakramen" but its right is "Pendaftaran". Renaming a caption must leave these strings alone.
void TFMenu::Pendaftaran1Click(TObject*) { HasMenuAccess("Pendaftaran"); }
void TFMenu::Report1Click(TObject*) { HasMenuAccess("Report"); }
void TFMenu::ools1Click(TObject*) { HasMenuAccess("Tools"); }

// ---------------------------------------------------------------- entries

void TFMenu::Pendeta1Click(TObject*) {
  // Stops with a message from HasDefaultPhoto while foto_default is empty. The handlers below that
  // call it follow the same pattern.
  if (HasDefaultPhoto()) Open("FPendeta");
}
void TFMenu::Vikaris1Click(TObject*) {
  if (HasDefaultPhoto()) Open("FVikaris");
}
void TFMenu::Majelis1Click(TObject*) {
  if (HasDefaultPhoto()) Open("FMajelis");
}
void TFMenu::PHMJ1Click(TObject*) {
  if (HasDefaultPhoto()) Open("FPhmj");
}
void TFMenu::MahasiswaPraktek1Click(TObject*) {
  if (HasDefaultPhoto()) Open("FMahasiswaPraktek");
}
void TFMenu::WargaJemaat1Click(TObject*) {
  // The right is checked first and && stops there, so a user without it sees one message and is
  // not asked about the photo.
  if (HasMenuAccess("Warga Jemaat") && HasDefaultPhoto()) Open("FWargaJemaat");
}
void TFMenu::GroupMajelis1Click(TObject*) {
  if (HasDefaultPhoto()) Open("FGroupMajelis");
}
void TFMenu::AttestasiPindah1Click(TObject*) {
  if (HasMenuAccess("Attestasi Pindah")) Open("FAttestasi");
}
void TFMenu::PeminjamanBarang1Click(TObject*) {
  if (HasMenuAccess("Peminjaman Barang")) Open("FPeminjamanBarang");
}
void TFMenu::KatekisasiSidi1Click(TObject*) {
  if (HasDefaultPhoto()) Open("FKatekisasi");
}
void TFMenu::PendaftaranPerkawinan1Click(TObject*) {
  if (HasDefaultPhoto()) Open("FDaftarKawin");
}

// The Tools menu only warns, but these two windows decide who may do what: a user
// whose category lacks "Tools" must not be able to make himself an administrator.
void TFMenu::AdministrasiUser1Click(TObject*) {
  if (HasMenuAccess(kUserWindowRight)) Open("FUser");
}
void TFMenu::SettingHakAkses1Click(TObject*) {
  // Asks for the same right as the user window, so a category gets both windows or neither.
  if (HasMenuAccess(kUserWindowRight)) Open("FSettingHakAkses");
}

static void StartCompanion(HWND owner, const wchar_t* file) {
  // The result is ignored on purpose: a missing companion program says nothing here.
  gui::UseCom();  // the shell may hand the file to a COM handler
  // The call does not wait for the started program, so the main window stays usable. The owner
  // handle gives the shell a parent for any message box it shows, and the two nulls mean no
  // arguments and the current directory.
  ShellExecuteW(owner, L"open", file, nullptr, nullptr, SW_SHOWNORMAL);
}
void TFMenu::A1Click(TObject*) { StartCompanion(Handle(), L"Tandurin.exe"); }
void TFMenu::A2Click(TObject*) { StartCompanion(Handle(), L"Lentrak.exe"); }

// ---------------------------------------------------------------- toolbar

void TFMenu::SpeedButton1Click(TObject*) { WargaJemaat1->Click(); }
void TFMenu::SpeedButton2Click(TObject*) { AttestasiPindah1->Click(); }
void TFMenu::SpeedButton3Click(TObject*) { PeminjamanBarang1->Click(); }
void TFMenu::SpeedButton4Click(TObject*) {
  // H1 opens its window straight from the menu table without a check of its own. In the menu the
  // right is asked for when "Ibadah" is clicked; the toolbar bypasses that entry, so it is asked
  // for here.
  if (HasMenuAccess("Ibadah")) H1->Click();
}
void TFMenu::SpeedButton5Click(TObject*) {
  if (HasMenuAccess("Ibadah")) S5->Click();
}
void TFMenu::SpeedButton6Click(TObject*) {
  if (HasMenuAccess("Ibadah")) P13->Click();
}
void TFMenu::SpeedButton7Click(TObject*) {
  if (HasMenuAccess("Ibadah")) P14->Click();
}
void TFMenu::SpeedButton8Click(TObject*) {
  if (HasMenuAccess("Ibadah")) H2->Click();
}
void TFMenu::SpeedButton9Click(TObject*) {
  if (HasMenuAccess("Ibadah")) PendaftaranBaptis1->Click();
}
void TFMenu::SpeedButton10Click(TObject*) {
  // The click runs KatekisasiSidi1Click, so the test for a default photo still applies after this
  // one.
  if (HasMenuAccess("Ibadah")) KatekisasiSidi1->Click();
}
void TFMenu::SpeedButton11Click(TObject*) {
  // As with the button before it, the entry's own handler then checks for the default photo before
  // FDaftarKawin opens.
  if (HasMenuAccess("Ibadah")) PendaftaranPerkawinan1->Click();
}

}  // namespace shell
