// Membership transfers in process against the real database: an outgoing transfer with
// the head and two lines marks three members, an incoming one touches none and is
// reopened, changed and its lines replaced; a line per member (a second add updates it,
// "Hapus" takes out that one line); the head alone saved; numbers by the last stored
// number and refused past their digits; the search's refusal of an outgoing transfer,
// its delete, and the letter's laid-out items.
#include <gtest/gtest.h>

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "registry/QRAttestasi.h"
#include "registry/UAttestasi.h"
#include "registry/UCariAttestasi.h"
#include "rtl/SysUtils.h"
#include "tests/registry/RegistryTestSupport.h"
#include "tests/report/PageChecks.h"

using namespace gui;
using namespace registry;

namespace {

class Transfers : public regtest::RegistryFixture {
 protected:
  void SetUp() override {
    RegistryFixture::SetUp();
    Application->CreateForm(FAttestasi);
    Application->CreateForm(FCariAttestasi);
    Application->CreateForm(FQRAttestasi);
    Clean();
    MakeFamily("NK-97300", "KELUARGA PINDAH");
    for (const char* nij : {"NJ-97300.10000", "NJ-97300.10001", "NJ-97300.10002", "NJ-97300.10003"})
      MakeMember("NK-97300", nij, std::string("ZAT ") + nij);
  }
  void TearDown() override {
    Clean();
    delete FQRAttestasi;
    delete FCariAttestasi;
    delete FAttestasi;
    FQRAttestasi = nullptr;
    FCariAttestasi = nullptr;
    FAttestasi = nullptr;
    RegistryFixture::TearDown();
  }
  void Clean() {
    Exec("drop trigger if exists tst_att_fail");
    for (const char* t : {"attestasi", "attestasi_detail"}) Exec(std::string("delete from ") + t);
  }
  std::string WorkLines() {
    return Rows("select nij,nama,hubungan_keluarga,sekpel,keterangan from attestasi_detail_temp order by nama",
                app::DM->ZConnection1);
  }
  TFAttestasi& Open() {
    FAttestasi->Show();
    FAttestasi->Activate();
    return *FAttestasi;
  }
  // The head and a follower as the member lookup fills them.
  void Head(TFAttestasi& f, const std::string& nij, const char* sector) {
    f.Edit3->SetText(nij);
    f.Edit4->SetText("ZAT " + nij);
    f.Edit5->SetText("Jl. Lama 1");
    f.Edit11->SetText(sector);
  }
  void Line(TFAttestasi& f, const std::string& nij, const std::string& name, const char* relation,
            const char* remark = "") {
    f.Edit8->SetText(nij);
    f.Edit9->SetText(name);
    kit::SelectExact(*f.ComboBox2, relation);
    f.Edit10->SetText("Selvaran");
    f.DateTimePicker2->SetDateTime(rtl::EncodeDate(2001, 2, 3));
    f.Memo1->SetText(remark);
    f.Button1->Click();
  }
  // Typed as a clerk types: one character at a time into the edit's window (a read-only
  // edit drops them).
  static void Type(TEdit& e, const std::string& text) {
    const int end = GetWindowTextLengthW(e.Handle());
    SendMessageW(e.Handle(), EM_SETSEL, end, end);  // the caret after what is there
    for (char c : text) SendMessageW(e.Handle(), WM_CHAR, static_cast<WPARAM>(c), 0);
  }
  // A mouse click in the middle of a button drawn on its group.
  static void ClickOn(TSpeedButton& b) {
    const LPARAM at = MAKELPARAM(b.Left() + b.Width() / 2, b.Top() + b.Height() / 2);
    HWND group = b.Parent()->Handle();
    SendMessageW(group, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(group, WM_LBUTTONUP, 0, at);
  }
  // An incoming line typed in and added.
  void TypedLine(TFAttestasi& f, const std::string& name, const char* relation) {
    EXPECT_EQ(f.Edit8->Text(), "Jemaat Masuk");
    EXPECT_FALSE(f.SpeedButton2->Enabled());
    ClickOn(*f.SpeedButton2);
    EXPECT_FALSE(f.SpeedButton2->Flat()) << "the member lookup was asked for " << name;
    Type(*f.Edit9, name);
    Type(*f.Edit10, "Kota Lain");
    EXPECT_EQ(f.Edit9->Text(), name);
    kit::SelectExact(*f.ComboBox2, relation);
    f.Button1->Click();
  }
  void Select(const std::string& column, const std::string& value) {
    for (app::DM->Q3->First(); !app::DM->Q3->Eof(); app::DM->Q3->Next())
      if (app::DM->Q3->FieldByName(column)->AsString() == value) return;
  }
};

TEST_F(Transfers, OutgoingMarksItsMembersAndCannotBeReopened) {
  TFAttestasi& f = Open();
  EXPECT_EQ(f.Edit1->Text(), "[Auto]");
  EXPECT_TRUE(f.Edit4->ReadOnly());
  Head(f, "NJ-97300.10000", "4");
  f.Edit6->SetText("GPBH Tujuan");
  f.Edit7->SetText("Jl. Baru 2");
  Line(f, "NJ-97300.10001", "ZAT NJ-97300.10001", "Istri");
  Line(f, "NJ-97300.10002", "ZAT NJ-97300.10002", "Anak");
  // The same member again: the line is updated, its sector kept.
  f.Edit11->SetText("9");
  Line(f, "NJ-97300.10002", "ZAT NJ-97300.10002", "Kakak", "pindah kerja");
  EXPECT_EQ(WorkLines(), "NJ-97300.10001,ZAT NJ-97300.10001,Istri,4,;NJ-97300.10002,ZAT NJ-97300.10002,Kakak,4,"
                         "pindah kerja;");
  f.Edit11->SetText("4");
  f.SpeedButton6->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Data Attestasi berhasil di-input");
  const std::string number = "100000/" + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + "/ATT";
  EXPECT_EQ(Rows("select no_att,sts_att,nij_nik,nama,sekpel,pindah_ke_dari_jemaat,username from attestasi"),
            number + ",KELUAR,NJ-97300.10000,ZAT NJ-97300.10000,4,GPBH Tujuan,tst_reg;");
  EXPECT_EQ(Rows("select nij,hubungan_keluarga,date_format(tgl_lahir,'%Y-%m-%d') from attestasi_detail order by nij"),
            "NJ-97300.10001,Istri,2001-02-03;NJ-97300.10002,Kakak,2001-02-03;");
  EXPECT_EQ(Rows("select nij,sts_hidup from detail_kk where nik='NK-97300' order by nij"),
            "NJ-97300.10000,Attestasi;NJ-97300.10001,Attestasi;NJ-97300.10002,Attestasi;NJ-97300.10003,Hidup;");
  EXPECT_EQ(WorkLines(), "");

  // The search refuses to reopen it; deleting it leaves the members transferred.
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  FCariAttestasi->DBGrid1DblClick(nullptr);
  EXPECT_EQ(dialogs.shown.back().Text,
            "Maaf...Warga Jemaat tersebut sudah Attestasi Keluar, Jadi tidak bisa diakses kembali");
  EXPECT_FALSE(FCariAttestasi->Showing());
  EXPECT_EQ(f.Edit1->Text(), "[Auto]");
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  dialogs.answers.push_back(mrYes);
  FCariAttestasi->Button2Click(nullptr);
  EXPECT_EQ(Value("select count(*) from attestasi"), "0");
  EXPECT_EQ(Value("select count(*) from attestasi_detail"), "0");
  EXPECT_EQ(Value("select count(*) from detail_kk where nik='NK-97300' and sts_hidup='Attestasi'"), "3");
  FCariAttestasi->Close();
}

// "Hapus" on an empty grid has no transfer to delete: nothing is asked and no line with
// an empty number goes. A transfer goes whole or not at all.
TEST_F(Transfers, TheSearchDeletesAWholeTransferOrNothing) {
  Exec("insert into attestasi_detail(no_att,nij,nama) values ('','NJ-97300.10009','ZAT TANPA NOMOR')");
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  ASSERT_EQ(app::DM->Q3->RecordCount(), 0);
  dialogs.shown.clear();
  dialogs.answers.push_back(mrYes);
  FCariAttestasi->Button2Click(nullptr);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(Value("select count(*) from attestasi_detail"), "1");
  dialogs.answers.clear();

  Exec("insert into attestasi(no_att,sts_att,nama) values ('100000/01012026/ATT','MASUK','ZAT MASUK')");
  Exec("insert into attestasi_detail(no_att,nij,nama) values ('100000/01012026/ATT','Jemaat Masuk','ZAT SATU'),"
       "('100000/01012026/ATT','Jemaat Masuk','ZAT DUA')");
  Exec("create trigger tst_att_fail before delete on attestasi_detail for each row "
       "signal sqlstate '45000' set message_text='tst_att_fail'");
  FCariAttestasi->Activate();
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  dialogs.answers.push_back(mrYes);
  EXPECT_ANY_THROW(FCariAttestasi->Button2Click(nullptr));
  EXPECT_EQ(dialogs.shown.back().Text, "Apakah anda yakin record ini mau dihapus?");
  EXPECT_EQ(Value("select count(*) from attestasi"), "1");
  EXPECT_EQ(Value("select count(*) from attestasi_detail where no_att='100000/01012026/ATT'"), "2");
  Exec("drop trigger tst_att_fail");
  dialogs.answers.push_back(mrYes);
  FCariAttestasi->Button2Click(nullptr);
  EXPECT_EQ(Value("select count(*) from attestasi"), "0");
  EXPECT_EQ(Rows("select nama from attestasi_detail"), "ZAT TANPA NOMOR;");
  FCariAttestasi->Close();
}

TEST_F(Transfers, IncomingReopenedChangedAndOneLineTakenOut) {
  Exec("delete from gereja");
  Exec("insert into gereja(id,nama_gereja,alamat) values (1,'JEMAAT UJI','Jl. Uji')");
  TFAttestasi& f = Open();
  kit::SelectExact(*f.ComboBox1, "MASUK");
  f.ComboBox1Change(nullptr);
  EXPECT_EQ(f.Edit3->Text(), "Jemaat Masuk");
  EXPECT_EQ(f.Edit11->Text(), "0");
  EXPECT_EQ(f.Edit6->Text(), "KVRB JEMAAT UJI");
  EXPECT_FALSE(f.SpeedButton1->Enabled());
  f.Edit2->SetText("SRT-77");
  f.Edit4->SetText("keluarga datang");
  // Incoming lines all carry "Jemaat Masuk": each is its own line by its name.
  for (const char* name : {"ANA", "BOB", "CICI"}) {
    f.Edit8->SetText("Jemaat Masuk");
    f.Edit9->SetText(name);
    kit::SelectExact(*f.ComboBox2, "Anak");
    f.Button1->Click();
  }
  f.SpeedButton6->Click();
  const std::string number = Value("select no_att from attestasi");
  EXPECT_EQ(Rows("select sts_att,no_srt_masuk,nij_nik,nama,sekpel from attestasi"),
            "MASUK,SRT-77,Jemaat Masuk,KELUARGA DATANG,0;");
  EXPECT_EQ(Value("select count(*) from attestasi_detail"), "3");
  EXPECT_EQ(Value("select count(*) from detail_kk where sts_hidup='Attestasi'"), "0");

  // Reopened: one line taken out (only that one), one changed.
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  FCariAttestasi->DBGrid1DblClick(nullptr);
  EXPECT_EQ(f.Edit1->Text(), number);
  EXPECT_EQ(kit::Chosen(*f.ComboBox1), "MASUK");
  EXPECT_EQ(f.Edit2->Text(), "SRT-77");
  EXPECT_EQ(WorkLines(), "Jemaat Masuk,ANA,Anak,0,;Jemaat Masuk,BOB,Anak,0,;Jemaat Masuk,CICI,Anak,0,;");
  app::DM->QTemp3->First();
  while (app::DM->QTemp3->FieldByName("nama")->AsString() != "BOB") app::DM->QTemp3->Next();
  dialogs.answers.push_back(mrYes);
  f.Button2->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Anda yakin mau batalkan record ini ?");
  EXPECT_EQ(WorkLines(), "Jemaat Masuk,ANA,Anak,0,;Jemaat Masuk,CICI,Anak,0,;");
  // Opened again before the save: the stored lines are back, then BOB goes again.
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  FCariAttestasi->DBGrid1DblClick(nullptr);
  EXPECT_EQ(f.Edit1->Text(), number);
  EXPECT_EQ(WorkLines(), "Jemaat Masuk,ANA,Anak,0,;Jemaat Masuk,BOB,Anak,0,;Jemaat Masuk,CICI,Anak,0,;");
  app::DM->QTemp3->First();
  while (app::DM->QTemp3->FieldByName("nama")->AsString() != "BOB") app::DM->QTemp3->Next();
  dialogs.answers.push_back(mrYes);
  f.Button2->Click();
  app::DM->QTemp3->First();
  f.DBGrid1DblClick(nullptr);
  EXPECT_EQ(f.Edit9->Text(), "ANA");
  kit::SelectExact(*f.ComboBox2, "Istri");
  f.Button1->Click();
  // A family line added to the reopened transfer takes the head's stored sector; the grid
  // shows its birth date as a day.
  f.Edit8->SetText("Jemaat Masuk");
  f.Edit9->SetText("DEDI");
  f.DateTimePicker2->SetDateTime(rtl::EncodeDate(2004, 9, 10));
  f.Button1->Click();
  EXPECT_EQ(WorkLines(), "Jemaat Masuk,ANA,Istri,0,;Jemaat Masuk,CICI,Anak,0,;Jemaat Masuk,DEDI,Suami,0,;");
  EXPECT_EQ(f.DBGrid1->CellText(2, 4), "10/09/2004");
  Exec("update attestasi set sekpel=5");
  f.SpeedButton6->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Data Attestasi berhasil di-ubah");
  EXPECT_EQ(Rows("select no_att,sekpel from attestasi"), number + ",5;");  // number and sector kept
  EXPECT_EQ(Rows("select nama,hubungan_keluarga from attestasi_detail order by nama"),
            "ANA,Istri;CICI,Anak;DEDI,Suami;");
  Exec("delete from gereja");
}

// A reopened incoming transfer keeps its head and takes several typed lines; choosing
// "MASUK" again does not empty it, and no save stores an empty head.
TEST_F(Transfers, ReopenedIncomingKeepsItsHeadAndTakesTypedLines) {
  Exec("insert into attestasi(no_att,sts_att,tgl,no_srt_masuk,nij_nik,nama,alamat_lama,sekpel,pindah_ke_dari_jemaat,"
       "alamat_baru) values ('100010/01022026/ATT','MASUK','2026-02-01','SRT-15','Jemaat Masuk','ZAT DATANG',"
       "'Jl. Asal 5',0,'GPBH Asal','Jl. Baru 9')");
  Exec("insert into attestasi_detail(no_att,nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,sekpel,keterangan) values "
       "('100010/01022026/ATT','Jemaat Masuk','ZAT ISTRI','Istri','Kota Lain','1980-05-06',0,'')");
  TFAttestasi& f = Open();
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  FCariAttestasi->DBGrid1DblClick(nullptr);
  ASSERT_EQ(f.Edit1->Text(), "100010/01022026/ATT");
  EXPECT_EQ(f.Edit2->Text(), "SRT-15");
  EXPECT_EQ(f.Edit4->Text(), "ZAT DATANG");
  EXPECT_FALSE(f.SpeedButton1->Enabled());
  TypedLine(f, "ZAT ANAK", "Anak");
  TypedLine(f, "ZAT IBU", "Ibu");  // a second line after an Add
  // "MASUK" chosen again by the clerk keeps the head and the lines.
  kit::SelectExact(*f.ComboBox1, "MASUK");
  f.ComboBox1Change(nullptr);
  EXPECT_EQ(f.Edit2->Text(), "SRT-15");
  EXPECT_EQ(f.Edit4->Text(), "ZAT DATANG");
  EXPECT_EQ(f.Edit5->Text(), "Jl. Asal 5");
  EXPECT_EQ(f.Edit6->Text(), "GPBH Asal");
  // An outgoing choice in between empties the fields; "MASUK" again brings the stored
  // head back.
  kit::SelectExact(*f.ComboBox1, "KELUAR");
  f.ComboBox1Change(nullptr);
  kit::SelectExact(*f.ComboBox1, "MASUK");
  f.ComboBox1Change(nullptr);
  EXPECT_EQ(f.Edit2->Text(), "SRT-15");
  EXPECT_EQ(f.Edit4->Text(), "ZAT DATANG");
  EXPECT_EQ(f.Edit6->Text(), "GPBH Asal");
  EXPECT_EQ(f.Edit7->Text(), "Jl. Baru 9");
  EXPECT_EQ(f.Edit9->Text(), "");
  EXPECT_FALSE(f.SpeedButton2->Enabled());
  Type(*f.Edit5, " B");
  f.SpeedButton6->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Data Attestasi berhasil di-ubah");
  EXPECT_EQ(Rows("select no_srt_masuk,nij_nik,nama,alamat_lama,pindah_ke_dari_jemaat,alamat_baru from attestasi"),
            "SRT-15,Jemaat Masuk,ZAT DATANG,Jl. Asal 5 B,GPBH Asal,Jl. Baru 9;");
  EXPECT_EQ(Rows("select nij,nama,hubungan_keluarga,tmpt_lahir from attestasi_detail order by nama"),
            "Jemaat Masuk,ZAT ANAK,Anak,Kota Lain;Jemaat Masuk,ZAT IBU,Ibu,Kota Lain;"
            "Jemaat Masuk,ZAT ISTRI,Istri,Kota Lain;");

  // Reopened again with its name or letter number wiped: refused, the stored head kept.
  for (TEdit* wiped : {f.Edit4, f.Edit2}) {
    SCOPED_TRACE(wiped->Name());
    FCariAttestasi->Show();
    FCariAttestasi->Activate();
    FCariAttestasi->DBGrid1DblClick(nullptr);
    wiped->SetText(" ");
    dialogs.shown.clear();
    f.SpeedButton6->Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Text, "Maaf...Data belum lengkap");
    EXPECT_EQ(Rows("select no_srt_masuk,nama from attestasi"), "SRT-15,ZAT DATANG;");
    EXPECT_EQ(Value("select count(*) from attestasi_detail"), "3");
  }
}

// A new incoming transfer needs the incoming person's name and letter number; the
// fields the "MASUK" choice fills by itself do not make it complete.
TEST_F(Transfers, NewIncomingNeedsNameAndLetterNumber) {
  struct Case {
    const char* letter;
    const char* name;
    bool stored;
  };
  for (const Case& c : {Case{"", "", false}, Case{"SRT-1", "", false}, Case{"", "ZAT BARU", false},
                        Case{"SRT-1", "ZAT BARU", true}}) {
    SCOPED_TRACE(std::string(c.letter) + "/" + c.name);
    TFAttestasi& f = Open();
    kit::SelectExact(*f.ComboBox1, "MASUK");
    f.ComboBox1Change(nullptr);
    Type(*f.Edit2, c.letter);
    Type(*f.Edit4, c.name);
    dialogs.shown.clear();
    f.SpeedButton6->Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Text, c.stored ? "Data Attestasi berhasil di-input" : "Maaf...Data belum lengkap");
    EXPECT_EQ(Value("select count(*) from attestasi"), c.stored ? "1" : "0");
  }
}

// A follower added or a transfer saved before the head's sector is known is refused
// with the window's own box, never the runtime's conversion text, and nothing is stored.
TEST_F(Transfers, ASectorThatIsNoNumberIsRefusedWithTheWindowsBox) {
  TFAttestasi& f = Open();
  for (const char* sector : {"", "tiga"}) {
    SCOPED_TRACE(sector);
    Head(f, "NJ-97300.10003", sector);
    dialogs.shown.clear();
    Line(f, "NJ-97300.10001", "ZAT ISTRI", "Istri");
    f.SpeedButton6->Click();
    EXPECT_EQ(Texts(), *sector ? "Maaf...Hanya bisa masukan angka!|Maaf...Hanya bisa masukan angka!|"
                               : "Maaf...Data belum lengkap|Maaf...Data belum lengkap|");
    EXPECT_EQ(WorkLines(), "");
    EXPECT_EQ(Value("select count(*) from attestasi"), "0");
  }
}

TEST_F(Transfers, HeadAloneNumbersAndTheirLimit) {
  TFAttestasi& f = Open();
  // Without a picked head the clerk is told the data is incomplete, and nothing is stored.
  f.SpeedButton6->Click();
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().Text, "Maaf...Data belum lengkap");
  EXPECT_EQ(Value("select count(*) from attestasi"), "0");
  dialogs.shown.clear();
  f.Button1->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Maaf...Data belum lengkap");
  // The head alone is a transfer.
  Exec("insert into attestasi(no_att,sts_att) values ('100041/01012026/ATT','MASUK'),('100007/05012026/ATT','MASUK')");
  Head(f, "NJ-97300.10003", "2");
  f.SpeedButton6->Click();
  EXPECT_EQ(Rows("select no_att,sts_att from attestasi where nij_nik='NJ-97300.10003'"),
            "100042/" + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + "/ATT,KELUAR;");
  EXPECT_EQ(Value("select count(*) from attestasi_detail"), "0");
  Exec("insert into attestasi(no_att) values ('999999/01012026/ATT')");
  Head(f, "NJ-97300.10002", "2");
  dialogs.shown.clear();
  f.SpeedButton6->Click();
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().Type, TMsgDlgType::mtError);
  EXPECT_EQ(Value("select count(*) from attestasi"), "4");
  EXPECT_EQ(Value("select sts_hidup from detail_kk where nij='NJ-97300.10002'"), "Hidup");
}

TEST_F(Transfers, LetterCarriesTheHeadAndNumberedFamilyLines) {
  Exec("insert into attestasi(no_att,sts_att,tgl,nij_nik,nama,alamat_lama,sekpel,pindah_ke_dari_jemaat,alamat_baru) "
       "values ('100003/01022026/ATT','KELUAR','2026-02-01','NJ-97300.10000','ZAT KEPALA','Jl. Lama 1',6,"
       "'GPBH Tujuan','Jl. Baru 2'),('100004/02022026/ATT','MASUK','2026-02-02','Jemaat Masuk','KOSONG','',0,'','')");
  Exec("insert into attestasi_detail(no_att,nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,sekpel,keterangan) values "
       "('100003/01022026/ATT','NJ-97300.10001','ZAT ISTRI','Istri','Selvaran','1980-05-06',6,''),"
       "('100003/01022026/ATT','NJ-97300.10002','ZAT ANAK','Anak','Selvaran','2010-07-08',6,'sekolah')");
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  Select("no_att", "100004/02022026/ATT");
  FCariAttestasi->Button5Click(nullptr);
  // The head alone: the letter prints it with no family line.
  ASSERT_EQ(previews.shown.size(), 1u);
  EXPECT_EQ(previews.shown[0].Pages.at(0).Texts("QRLabel20"), std::vector<std::string>{"KOSONG"});
  EXPECT_EQ(previews.shown[0].Pages.at(0).Texts("QRDBText1"), std::vector<std::string>{});
  EXPECT_EQ(previews.shown[0].Pages.at(0).Texts("QRSysData3"), std::vector<std::string>{});
  previews.shown.clear();
  // The search by name.
  FCariAttestasi->RadioButton3->SetChecked(true);
  FCariAttestasi->RadioButton3Click(nullptr);
  FCariAttestasi->Edit1->SetText("kepala");
  FCariAttestasi->Button1Click(nullptr);
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  FCariAttestasi->Button5Click(nullptr);
  ASSERT_EQ(previews.shown.size(), 1u);
  const report::TReportPage& p = previews.shown[0].Pages.at(0);
  auto text = [&p](const char* name) {
    auto t = p.Texts(name);
    return t.empty() ? std::string("(none)") : t[0];
  };
  EXPECT_EQ(text("QRLabel4"), "FORM ATTESTASI PINDAH");
  EXPECT_EQ(text("QRLabel13"), "Status Attestasi : Pindah KELUAR");
  EXPECT_EQ(text("QRLabel33"), "100003/01022026/ATT");
  EXPECT_EQ(text("QRLabel20"), "ZAT KEPALA");
  EXPECT_EQ(text("QRLabel22"), "6");
  EXPECT_EQ(text("QRLabel23"), "GPBH Tujuan");
  EXPECT_EQ(p.Texts("QRSysData3"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(p.Texts("QRDBText1"), (std::vector<std::string>{"ZAT ISTRI", "ZAT ANAK"}));
  EXPECT_EQ(p.Texts("QRDBText4"), (std::vector<std::string>{"06/05/1980", "08/07/2010"}));
  EXPECT_EQ(p.Texts("QRDBText5"), (std::vector<std::string>{"", "sekolah"}));
  EXPECT_EQ(reptest::TextsRunningIntoOtherItems(previews.shown[0]), std::vector<std::string>{});
}

}  // namespace
