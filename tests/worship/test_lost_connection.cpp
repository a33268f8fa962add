// The database server going away while a clerk works, as the program sees a stopped
// server (through a relay the test cuts; the shared server runs on): the item-loan
// window's save, cut before it and between its statements, tells the loss once in the
// window's words, keeps what was typed and stores it whole with the same "Simpan" once
// the server is back; a search and a report say what they could not do and work again;
// the dashboard's timers tell a loss once, however often they tick, and its clock goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "registry/UGroupMajelis.h"
#include "rtl/SysUtils.h"
#include "tests/data/DbRelay.h"
#include "tests/worship/WorshipTestSupport.h"
#include "shell/USettingHakAkses.h"
#include "shell/UTemaTahunan.h"
#include "shell/UUser.h"
#include "worship/QRRepMPAG.h"
#include "worship/UCariMPAG.h"
#include "worship/UCariPinjamBarang.h"
#include "worship/UPeminjamanBarang.h"
#include "worship/URepMPAG.h"

using namespace gui;
using namespace worship;

namespace {

const std::string kLost = "Koneksi ke server database terputus. ";
const std::string kKept = "\nIsian di layar tetap ada: coba lagi setelah server database tersambung kembali.";

class LostConnection : public worshiptest::WorshipFixture {
 protected:
  void SetUp() override {
    WorshipFixture::SetUp();
    Make(FPeminjamanBarang);
    Make(FCariPinjamBarang);
    Make(FQRRepMPAG);
    Make(FRepMPAG);
    Clean();
    // The program's connection goes through the relay from here on.
    app::ConnectionSettings().Port = relay_.Port();
    data::TZConnection& c = *app::DM->ZConnection1;
    c.Disconnect();
    c.Port = relay_.Port();
    c.Connect();
  }
  void TearDown() override {
    relay_.Restore();
    Clean();
    WorshipFixture::TearDown();
  }
  void Clean() {
    for (const char* t : {"pinjam_barang", "pinjam_barang_detail", "mpag", "mpag_detail"})
      Exec(std::string("delete from ") + t);
    Exec("delete from detail_kk where nik='NK-93199'");
  }
  TFPeminjamanBarang& OpenLoan() {
    TFPeminjamanBarang& f = *FPeminjamanBarang;
    f.Show();
    f.Activate();
    kit::SelectExact(*f.ComboBox2, "Pendeta");
    f.ComboBox2Change(nullptr);
    f.Edit3->SetText("NIP-9301");
    f.Edit4->SetText("ZLC DORKAS");
    f.Edit6->SetText("Retret pemuda");
    return f;
  }
  void Line(TFPeminjamanBarang& f, const char* item, const char* qty) {
    f.Edit7->SetText(item);
    f.Edit8->SetText(qty);
    f.Edit9->SetText("Baik");
    f.Button1->Click();
  }
  std::string Stored() {
    return Rows("select nama,keperluan from pinjam_barang") + "|" +
           Rows("select nama_barang,qty from pinjam_barang_detail order by nama_barang");
  }
  // The one box shown since the last look, or what was shown instead.
  std::string Told() {
    std::string out = dialogs.shown.size() == 1 ? dialogs.shown[0].Text : "boxes: " + Texts();
    dialogs.shown.clear();
    return out;
  }

  dbtest::TDbRelay relay_{dbtest::TestPort()};
};

// The story of the issue: lines added, the server gone, "Simpan" pressed. One box in the
// window's words, nothing stored, everything typed still there; the same "Simpan" once
// the server is back stores the loan whole, without logging in again.
TEST_F(LostConnection, ALoanSavedBeforeAndAfterTheServerWentAway) {
  TFPeminjamanBarang& f = OpenLoan();
  Line(f, "Kursi lipat", "40");
  Line(f, "Proyektor", "1");
  dialogs.shown.clear();

  relay_.Cut();
  f.SpeedButton6->Click();
  const std::string notSaved =
      kLost + "Data Peminjaman Barang belum tersimpan; tidak ada yang berubah di database." + kKept;
  EXPECT_EQ(Told(), notSaved);
  f.SpeedButton6->Click();  // pressed again while the server is still away: told again
  EXPECT_EQ(Told(), notSaved);
  EXPECT_EQ(Stored(), "|");
  EXPECT_EQ(f.Edit1->Text(), "[Auto]");
  EXPECT_EQ(f.Edit4->Text(), "ZLC DORKAS");
  EXPECT_EQ(f.Edit6->Text(), "Retret pemuda");

  relay_.Restore();
  // The lines are in the window's work table again, on the program's new connection.
  EXPECT_EQ(Rows("select nama_barang,qty from pinjam_barang_detail_temp order by nama_barang", app::DM->ZConnection1),
            "Kursi lipat,40;Proyektor,1;");
  f.SpeedButton6->Click();
  EXPECT_EQ(Told(), "Data Peminjaman Barang berhasil di-input");
  EXPECT_EQ(Stored(), "ZLC DORKAS,Retret pemuda;|Kursi lipat,40;Proyektor,1;");
}

// The connection lost between the statements of the save (the loan's row written, its
// second line not): the database is as before the save, the window says so, and the
// same "Simpan" then stores the loan once, with every line.
TEST_F(LostConnection, ASaveCutBetweenItsStatementsLeavesNothingHalfWritten) {
  TFPeminjamanBarang& f = OpenLoan();
  Line(f, "Kursi lipat", "40");
  Line(f, "Meja", "2");
  Line(f, "Proyektor", "1");
  dialogs.shown.clear();

  relay_.CutAtCommand("insert into pinjam_barang_detail(", 2);
  f.SpeedButton6->Click();
  ASSERT_TRUE(relay_.CutHappened());
  EXPECT_EQ(Told(), kLost + "Data Peminjaman Barang belum tersimpan; tidak ada yang berubah di database." + kKept);
  EXPECT_EQ(Stored(), "|");
  EXPECT_EQ(f.Edit1->Text(), "[Auto]");

  relay_.Restore();
  f.SpeedButton6->Click();
  EXPECT_EQ(Told(), "Data Peminjaman Barang berhasil di-input");
  EXPECT_EQ(Stored(), "ZLC DORKAS,Retret pemuda;|Kursi lipat,40;Meja,2;Proyektor,1;");
}

// A search and a report whose server went away say what they could not do and stay
// usable: the same button works once the server is back.
TEST_F(LostConnection, ASearchAndAReportTellTheLossAndWorkAgain) {
  Exec("insert into pinjam_barang(no_blanko,tgl,nama,sts_lengkap) values ('10000/01012026/PBA','2026-01-01',"
       "'ZLC EMANUEL','Tidak')");
  Exec("insert into pinjam_barang_detail(no_blanko,nama_barang,qty,sts_pinjam) values ('10000/01012026/PBA',"
       "'Tenda',1,'PINJAM')");
  TFCariPinjamBarang& s = *FCariPinjamBarang;
  s.Show();
  s.Activate();
  dialogs.shown.clear();
  relay_.Cut();
  s.Button1->Click();
  EXPECT_EQ(Told(), kLost + "Pencarian Peminjaman Barang tidak dapat dijalankan." + kKept);
  EXPECT_TRUE(s.Showing());
  relay_.Restore();
  s.Button1->Click();
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
  EXPECT_EQ(app::DM->Q3->RecordCount(), 1);
  s.Close();

  TFRepMPAG& r = *FRepMPAG;
  r.FormActivate(&r);
  r.RadioButton1->SetChecked(true);
  kit::SelectExact(*r.ComboBox1, "2023-2024");
  relay_.Cut();
  r.Button1->Click();
  EXPECT_EQ(Told(), kLost + "Laporan Laporan Pembayaran MPAG tidak dapat ditampilkan." + kKept);
  EXPECT_TRUE(previews.shown.empty());
  relay_.Restore();
  r.Button1->Click();
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
  EXPECT_EQ(previews.shown.size(), 1u);
}

// The dashboard's timers while the server is away: however often they tick, the loss is
// told once, and the clock goes on; a clerk's action is still told. Once the server is
// back the timers work again, and a later loss is told again.
TEST_F(LostConnection, TheDashboardTellsALossOnceAndItsClockGoesOn) {
  auto* menu = shell::FMenu;
  int ticks = 0;
  auto tick = menu->Timer2->OnTimer;
  menu->Timer2->OnTimer = [&](rtl::TObject* s) {
    ++ticks;
    menu->Label10->SetCaption("");
    tick(s);
  };
  auto tickUntil = [&](int n) {
    ticks = 0;
    menu->Timer2->SetInterval(1);
    menu->Timer2->SetEnabled(true);
    while (ticks < n) Application->HandleMessage();
    menu->Timer2->SetEnabled(false);
  };
  TFCariPinjamBarang& s = *FCariPinjamBarang;
  s.Show();
  s.Activate();
  dialogs.shown.clear();
  relay_.Cut();
  tickUntil(5);
  EXPECT_EQ(Told(), kLost + app::kNotDone + kKept);
  EXPECT_NE(menu->Label10->Caption(), "");  // the clock was set at every tick
  s.Button1->Click();  // a clerk's search meanwhile
  EXPECT_EQ(Told(), kLost + "Pencarian Peminjaman Barang tidak dapat dijalankan." + kKept);
  tickUntil(2);
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
  relay_.Restore();
  tickUntil(1);
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
  EXPECT_TRUE(app::DM->ZConnection1->Connected());
  relay_.Cut();
  tickUntil(3);
  EXPECT_EQ(Told(), kLost + app::kNotDone + kKept);
  s.Close();
}

// The windows of users, access rights, yearly themes and council groups tell a lost
// connection in their own words, and their save works again once the server is back.
TEST_F(LostConnection, TheToolWindowsTellALossInTheirOwnWords) {
  Make(shell::FUser);
  Make(shell::FSettingHakAkses);
  Make(shell::FTemaTahunan);
  Make(registry::FGroupMajelis);
  struct Case {
    TButton* button;
    std::string told;
  };
  // Each window's buttons with the server away, right after the window opened (they share
  // the data module's queries); a delete asks first.
  auto tell = [&](TForm& f, std::function<void()> fill, std::initializer_list<Case> cases) {
    relay_.Restore();
    f.Show();
    f.Activate();
    fill();
    dialogs.shown.clear();
    relay_.Cut();
    for (const Case& c : cases) {
      dialogs.answers.push_back(mrYes);
      c.button->Click();
      dialogs.answers.clear();
      const auto shown = dialogs.shown;
      dialogs.shown.clear();
      ASSERT_FALSE(shown.empty()) << c.told;
      EXPECT_EQ(shown.back().Text, kLost + c.told + kKept);
    }
  };
  shell::TFUser& user = *shell::FUser;
  tell(user, [&] {
    user.Edit2->SetText("zlcuser");
    user.Edit3->SetText("rahasia");
  }, {{user.Button2, "Data Administrasi User belum terhapus."},
              {user.Button4, "Pencarian Administrasi User tidak dapat dijalankan."},
              {user.Button1, "Data Administrasi User belum tersimpan; tidak ada yang berubah di database."}});
  shell::TFSettingHakAkses& rights = *shell::FSettingHakAkses;
  tell(rights, [] {}, {{rights.Button2, "Data Setting Hak Akses belum terhapus."},
                {rights.Button1, "Data Setting Hak Akses belum tersimpan; tidak ada yang berubah di database."}});
  shell::TFTemaTahunan& theme = *shell::FTemaTahunan;
  tell(theme, [&] { theme.RadioButton2->SetChecked(true); }, {{theme.Button2, "Data Tema Tahunan belum terhapus."},
               {theme.Button4, "Pencarian Tema Tahunan tidak dapat dijalankan."}});
  theme.Edit1->SetText("2031");
  theme.Edit2->SetText("2032");
  theme.Button1->Click();
  EXPECT_EQ(Told(), kLost + "Data Tema Tahunan belum tersimpan; tidak ada yang berubah di database." + kKept);
  registry::TFGroupMajelis& group = *registry::FGroupMajelis;
  tell(group, [] {}, {});
  group.Edit1->SetText("NIM-93999");
  group.Edit6->SetText("1");
  group.Button1->Click();
  EXPECT_EQ(Told(), kLost + "Data Group Majelis belum tersimpan; tidak ada yang berubah di database." + kKept);
  relay_.Restore();
  shell::FTemaTahunan->Button1->Click();
  EXPECT_EQ(Told(), "Data Tema Tahunan berhasil di-input");
  EXPECT_EQ(Rows("select periode from tema_tahunan where periode='2031-2032'"), "2031-2032;");
  Exec("delete from tema_tahunan where periode='2031-2032'");
}

// A dues line deleted from the search, its receipt's last: the connection lost between
// the line's delete and the receipt's leaves both stored, and the delete works again once
// the server is back.
TEST_F(LostConnection, ADuesDeleteCutHalfwayLeavesTheReceiptWhole) {
  Make(FCariMPAG);
  Exec("insert into detail_kk(nik,nij,nama_gabung,sex,sekpel,sts_hidup) values "
       "('NK-93199','NJ-93199.10000','ZLC MARTA','Wanita','3','Hidup')");
  Exec("insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal) values "
       "('1000000/MPAG-SLV/2020-2021/01012026','2020-2021','2026-01-01',50000)");
  Exec("insert into mpag_detail(no_kwitansi,nij,nominal) values ('1000000/MPAG-SLV/2020-2021/01012026',"
       "'NJ-93199.10000',50000)");
  TFCariMPAG& s = *FCariMPAG;
  s.Show();
  s.Activate();
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  const std::string stored = "1000000/MPAG-SLV/2020-2021/01012026;|NJ-93199.10000;";
  auto receipt = [&] { return Rows("select no_kwitansi from mpag") + "|" + Rows("select nij from mpag_detail"); };
  ASSERT_EQ(receipt(), stored);
  dialogs.shown.clear();

  relay_.CutAtCommand("delete from mpag", 2);  // the line's delete went through, the receipt's not
  dialogs.answers.push_back(mrYes);
  s.Button2->Click();
  ASSERT_TRUE(relay_.CutHappened());
  EXPECT_EQ(dialogs.shown.back().Text, kLost + "Data Pembayaran MPAG belum terhapus." + kKept);
  EXPECT_EQ(receipt(), stored);

  relay_.Restore();
  dialogs.answers.push_back(mrYes);
  s.Button2->Click();
  EXPECT_EQ(receipt(), "|");
}

}  // namespace
