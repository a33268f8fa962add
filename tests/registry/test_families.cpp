// The family window and the family search: numbering, insert and change with their
// boxes, the photo's bytes from the file to the database and back, searching, and the
// delete with its confirmation.
#include <gtest/gtest.h>

#include "app/UDM.h"
#include "registry/rules/Numbering.h"
#include "tests/registry/RegistryTestSupport.h"

using namespace gui;
using namespace registry;

namespace {

class Families : public regtest::RegistryFixture {
 protected:
  std::optional<std::string> LastNik() {
    std::string v = Value("select coalesce(max(nik),'') from header_kk");
    if (v.empty()) return std::nullopt;
    return v;
  }
  void Fill(const std::string& name) {
    FWargaJemaat->FormActivate(FWargaJemaat);
    FWargaJemaat->Edit2->SetText(name);
    FWargaJemaat->ComboBox1->SetItemIndex(3);  // SDRi
    FWargaJemaat->Edit3->SetText("Jl. Kenari 3");
    FWargaJemaat->DateTimePicker1->SetDateTime(rtl::EncodeDate(2024, 2, 29) + 0.5);
    FWargaJemaat->ComboBox2->SetItemIndex(9);  // "10"
  }
};

TEST_F(Families, NewFamilyGetsTheNextNumberThenAChangeWarnsAndUpdates) {
  std::string expected = rules::NextFamilyNumber(LastNik());
  Fill("KELUARGA UJI");
  std::string shownDuringSave;
  dialogs.onShow = [&](const TMessageRequest&) { shownDuringSave = FWargaJemaat->Edit1->Text(); };
  FWargaJemaat->SpeedButton1->Click();
  ASSERT_EQ(Texts(), "Data Warga Jemaat [Header] berhasil di-input|");
  EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtInformation);
  // The number shows while the box is up; then the form is reset for the next family.
  EXPECT_EQ(shownDuringSave, expected);
  EXPECT_EQ(FWargaJemaat->Edit1->Text(), "[Auto]");
  EXPECT_EQ(FWargaJemaat->Edit2->Text(), "");
  EXPECT_EQ(Value("select concat_ws('|',nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,username) from header_kk "
                  "where nik='" + expected + "'"),
            "KELUARGA UJI|SDRi|Jl. Kenari 3|2024-02-29|10|tst_reg");

  // Loaded from the search and saved again: the warning first, then the update.
  FCariWargaJemaat->FormActivate(FCariWargaJemaat);
  FCariWargaJemaat->RadioButton1->SetChecked(true);
  FCariWargaJemaat->Edit1->SetText("KELUARGA UJI");
  FCariWargaJemaat->Button1->Click();
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  FCariWargaJemaat->DBGrid1DblClick(FCariWargaJemaat->DBGrid1);
  EXPECT_EQ(FWargaJemaat->Edit1->Text(), expected);
  EXPECT_EQ(FWargaJemaat->ComboBox1->Text(), "SDRi");
  EXPECT_EQ(FWargaJemaat->ComboBox2->Text(), "10");
  EXPECT_EQ(rtl::DateToStr(FWargaJemaat->DateTimePicker1->Date()), "29/02/2024");
  FWargaJemaat->Edit2->SetText("KELUARGA UJI BARU");
  dialogs.shown.clear();
  dialogs.onShow = nullptr;
  FWargaJemaat->SpeedButton1->Click();
  ASSERT_EQ(Texts(),
            "Maaf...NIK Sudah ada!, Anda masuk dalam mode: Perubahan Data|Data Warga Jemaat [Header] berhasil di-ubah|");
  EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtWarning);
  EXPECT_EQ(Value("select count(*) from header_kk where nama_kk like 'KELUARGA UJI%'"), "1");
  EXPECT_EQ(Value("select nama_kk from header_kk where nik='" + expected + "'"), "KELUARGA UJI BARU");

  // The next new family continues from it.
  Fill("KELUARGA UJI KEDUA");
  FWargaJemaat->SpeedButton1->Click();
  EXPECT_EQ(Value("select nik from header_kk where nama_kk='KELUARGA UJI KEDUA'"),
            rules::NextFamilyNumber(expected));
}

TEST_F(Families, RefusesAFamilyWithoutNameAndADetailOfAnUnstoredFamily) {
  Fill("");
  std::string before = Value("select count(*) from header_kk");
  FWargaJemaat->SpeedButton1->Click();
  EXPECT_EQ(Texts(), "Maaf...Data Nama Kepala Keluarga belum dimasukkan|");
  EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(Value("select count(*) from header_kk"), before);

  dialogs.shown.clear();
  FWargaJemaat->Edit2->SetText("BELUM DISIMPAN");
  FWargaJemaat->SpeedButton2->Click();
  EXPECT_EQ(Texts(), "Maaf...NIK tidak ditemukan!|");
  EXPECT_FALSE(FDetailJemaat->Showing());
  EXPECT_EQ(FWargaJemaat->Edit2->Text(), "");  // the form was reset
}

// A name of blanks only is no name either.
TEST_F(Families, RefusesAFamilyWhoseNameIsOnlyBlanks) {
  Fill("    ");
  std::string before = Value("select count(*) from header_kk");
  FWargaJemaat->SpeedButton1->Click();
  EXPECT_EQ(Texts(), "Maaf...Data Nama Kepala Keluarga belum dimasukkan|");
  EXPECT_EQ(Value("select count(*) from header_kk"), before);
  // Nothing longer than the column can be typed.
  EXPECT_EQ(FWargaJemaat->Edit2->MaxLength(), ColumnLength("header_kk", "nama_kk"));
}

// A last stored number the counter cannot continue stops the save loudly: nothing is
// stored and the form stays a new family.
TEST_F(Families, ALastNumberThatCannotBeContinuedStopsTheSave) {
  MakeFamily("NK-97ZZZ", "NOMOR RUSAK");
  if (LastNik() != "NK-97ZZZ") GTEST_SKIP() << "another row sorts after the test key";
  Fill("TIDAK TERSIMPAN");
  EXPECT_THROW(FWargaJemaat->SpeedButton1Click(FWargaJemaat), rules::ENumberingError);
  EXPECT_EQ(FWargaJemaat->Edit1->Text(), "[Auto]");
  EXPECT_EQ(Value("select count(*) from header_kk where nama_kk='TIDAK TERSIMPAN'"), "0");
}

TEST_F(Families, PhotoTravelsByteForByteFromTheFileToTheDatabaseAndBack) {
  const std::string bytes = regtest::ReadFile(KORVAN_REG_FAMILY_PHOTO);
  ASSERT_GT(bytes.size(), 100u);
  Fill("KELUARGA FOTO");
  files.path = KORVAN_REG_FAMILY_PHOTO;
  FWargaJemaat->Button1->Click();
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_EQ(files.requests[0].Filter, "Jpg|*.jpg");
  EXPECT_EQ(files.requests[0].DefaultExt, "Jpg");
  EXPECT_EQ(regtest::PhotoBytes(*FWargaJemaat->Image1), bytes);
  FWargaJemaat->SpeedButton1->Click();
  std::string hex;
  for (unsigned char c : bytes) hex += rtl::Format("%02X", c);
  EXPECT_EQ(Value("select hex(foto) from header_kk where nama_kk='KELUARGA FOTO'"), hex);

  // Back through the search into the window, and on into the member list.
  FCariWargaJemaat->FormActivate(FCariWargaJemaat);
  FCariWargaJemaat->RadioButton1->SetChecked(true);
  FCariWargaJemaat->Edit1->SetText("FOTO");
  FCariWargaJemaat->Button1->Click();
  FCariWargaJemaat->DBGrid1DblClick(FCariWargaJemaat->DBGrid1);
  EXPECT_EQ(regtest::PhotoBytes(*FWargaJemaat->Image1), bytes);
  WhileShown(FDetailJemaat, [] { FDetailJemaat->Close(); });
  FWargaJemaat->SpeedButton2->Click();
  EXPECT_EQ(regtest::PhotoBytes(*FDetailJemaat->Image1), bytes);
  EXPECT_EQ(FDetailJemaat->Edit3->Text(), "SDRi");
  EXPECT_EQ(FDetailJemaat->Edit5->Text(), "29/02/2024");
  EXPECT_EQ(FDetailJemaat->Edit6->Text(), "10");
}

// A stored photo that does not decode shows as none: the reopen goes on to the end,
// and a save that did not touch the photo stores the same bytes again.
TEST_F(Families, AStoredPhotoThatCannotBeShownSurvivesAReopenAndSave) {
  MakeFamily("NK-97010", "KELUARGA FOTO RUSAK");
  const std::string broken = "FFD8FFE000104A464946000101";  // a JPEG's first bytes, cut off
  Exec("update header_kk set foto=x'" + broken + "',sekpel='6' where nik='NK-97010'");
  FCariWargaJemaat->FormActivate(FCariWargaJemaat);
  FCariWargaJemaat->RadioButton1->SetChecked(true);
  FCariWargaJemaat->Edit1->SetText("FOTO RUSAK");
  FCariWargaJemaat->Button1->Click();
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  EXPECT_NO_THROW(FCariWargaJemaat->DBGrid1DblClick(FCariWargaJemaat->DBGrid1));
  EXPECT_EQ(FWargaJemaat->Edit1->Text(), "NK-97010");
  EXPECT_EQ(FWargaJemaat->ComboBox2->Text(), "6");
  EXPECT_EQ(regtest::PhotoBytes(*FWargaJemaat->Image1), "");  // nothing to show
  FWargaJemaat->Edit2->SetText("KELUARGA FOTO DIUBAH");
  FWargaJemaat->SpeedButton1->Click();
  EXPECT_EQ(Value("select concat_ws('|',nama_kk,hex(foto)) from header_kk where nik='NK-97010'"),
            "KELUARGA FOTO DIUBAH|" + broken);
}

TEST_F(Families, SearchCountsFiltersAndDeletesWithItsMembersAfterConfirmation) {
  MakeFamily("NK-97001", "KELUARGA CARI SATU");
  MakeFamily("NK-97002", "KELUARGA CARI DUA");
  MakeMember("NK-97002", "NJ-97002.10000", "ANAK");
  MakeMember("NK-97002", "NJ-97002.10001", "ANAK KEDUA");
  Exec("insert into registrasi(no_reg,tgl_reg,nik,nij) values ('TST-97002-1','2023-04-05','NK-97002','NJ-97002.10000')");

  FCariWargaJemaat->FormActivate(FCariWargaJemaat);
  EXPECT_EQ(FCariWargaJemaat->StatusBar1->Panels()[1]->Text(),
            "Jumlah Kepala Keluarga : " + Value("select count(*) from header_kk"));
  EXPECT_FALSE(FCariWargaJemaat->Edit1->Enabled());
  FCariWargaJemaat->RadioButton1->SetChecked(true);
  EXPECT_EQ(FCariWargaJemaat->StatusBar1->Panels()[0]->Text(), "Pencarian Berdasarkan : \"Nama Kepala Keluarga\"");
  FCariWargaJemaat->Edit1->SetText("CARI");
  wchar_t enter = 13;
  FCariWargaJemaat->Edit1KeyPress(FCariWargaJemaat->Edit1, enter);  // Enter searches
  ASSERT_EQ(app::DM->Q3->RecordCount(), 2);
  // The navigator walks the same rows as the grid.
  auto& nav = *FCariWargaJemaat->DBNavigator1;
  EXPECT_FALSE(nav.ButtonEnabled(nbFirst));
  EXPECT_FALSE(nav.ButtonEnabled(nbPrior));
  EXPECT_TRUE(nav.ButtonEnabled(nbNext));
  nav.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(75, 10));  // the third of five buttons: next
  nav.Perform(WM_LBUTTONUP, 0, MAKELPARAM(75, 10));
  EXPECT_EQ(app::DM->Q3->RecNo(), 2);
  EXPECT_FALSE(nav.ButtonEnabled(nbLast));
  nav.BtnClick(nbFirst);
  EXPECT_EQ(app::DM->Q3->RecNo(), 1);
  nav.BtnClick(nbRefresh);
  EXPECT_EQ(app::DM->Q3->RecordCount(), 2);
  FCariWargaJemaat->RadioButton2->SetChecked(true);
  FCariWargaJemaat->ComboBox1->SetItemIndex(3);
  FCariWargaJemaat->Button1->Click();
  EXPECT_EQ(app::DM->Q3->RecordCount(), std::stoi(Value("select count(*) from header_kk where sekpel='4'")));

  FCariWargaJemaat->RadioButton1->SetChecked(true);
  FCariWargaJemaat->Edit1->SetText("CARI DUA");
  FCariWargaJemaat->Button1->Click();
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  // "No" keeps everything.
  dialogs.answers = {mrNo};
  FCariWargaJemaat->Button2->Click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(dialogs.shown[0].Text,
            "Apabila anda menghapus data Header maka data Detail akan ikut terhapus. Apakah anda yakin record Header "
            "yang dipilih ini mau dihapus?");
  EXPECT_EQ(Value("select count(*) from detail_kk where nik='NK-97002'"), "2");
  // "Yes" removes the family and its members; the registration rows stay.
  FCariWargaJemaat->Button2->Click();
  EXPECT_EQ(Value("select count(*) from header_kk where nik='NK-97002'"), "0");
  EXPECT_EQ(Value("select count(*) from detail_kk where nik='NK-97002'"), "0");
  EXPECT_EQ(Value("select count(*) from registrasi where nik='NK-97002'"), "1");
  EXPECT_EQ(Value("select count(*) from header_kk where nik='NK-97001'"), "1");
  // The window was reset: no criterion, the whole list again.
  EXPECT_FALSE(FCariWargaJemaat->RadioButton1->Checked());
}

// A family whose members are still named by payments, loans or service duties is not
// deleted: the refusal names each kind of record and the members it names, and nothing
// goes. Once those records are gone, the family can be deleted.
TEST_F(Families, DeleteRefusedWhileRecordsNameItsMembers) {
  MakeFamily("NK-97010", "KELUARGA BERIURAN");
  MakeMember("NK-97010", "NJ-97010.10000", "ZAF AYAH");
  MakeMember("NK-97010", "NJ-97010.10001", "ZAF ANAK");
  struct Case {
    const char* insert;
    const char* clean;
    const char* line;
  };
  const Case cases[] = {
      {"insert into mpag_detail(no_kwitansi,nij,nominal) values ('TST-KW-1','NJ-97010.10001',50000),"
       "('TST-KW-2','NJ-97010.10000',50000)",
       "delete from mpag_detail where no_kwitansi like 'TST-KW-%'", "Iuran MPAG : ZAF AYAH, ZAF ANAK"},
      {"insert into pinjam_barang(no_blanko,nij,nama) values ('TST-PB-1','NJ-97010.10000','ZAF AYAH')",
       "delete from pinjam_barang where no_blanko='TST-PB-1'", "Peminjaman Barang : ZAF AYAH"},
      {"insert into majelis(nimp,nij) values ('MJ-97010-1','NJ-97010.10001')",
       "delete from majelis where nimp='MJ-97010-1'", "Majelis : ZAF ANAK"},
      {"insert into ibadah_sektor(kode,tuan_rumah) values ('TST-IS-1','NJ-97010.10000')",
       "delete from ibadah_sektor where kode='TST-IS-1'", "Ibadah Sektor : ZAF AYAH"},
      {"insert into ibadah_syukur(kode,validasi) values ('TST-SY-1','NJ-97010.10001')",
       "delete from ibadah_syukur where kode='TST-SY-1'", "Ibadah Syukur : ZAF ANAK"},
      {"insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,pf) values ('TST-IP-1','Gabung','Rumah','PKLU',"
       "'NJ-97010.10000')",
       "delete from ibadah_pelkat_detail where kode='TST-IP-1'", "Ibadah PelKat : ZAF AYAH"},
      // The liturgist and PKT of a category-group line are members too.
      {"insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,liturgos) values ('TST-IP-2','Gabung','Rumah',"
       "'PKLU','NJ-97010.10001')",
       "delete from ibadah_pelkat_detail where kode='TST-IP-2'", "Ibadah PelKat : ZAF ANAK"},
      {"insert into ibadah_pelkat_detail(kode,wilayah,tempat,kelas,pkt) values ('TST-IP-3','Gabung','Rumah',"
       "'PKLU','NJ-97010.10000')",
       "delete from ibadah_pelkat_detail where kode='TST-IP-3'", "Ibadah PelKat : ZAF AYAH"},
  };
  FCariWargaJemaat->FormActivate(FCariWargaJemaat);
  FCariWargaJemaat->RadioButton1->SetChecked(true);
  FCariWargaJemaat->Edit1->SetText("BERIURAN");
  FCariWargaJemaat->Button1->Click();
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Exec(c.insert);
    dialogs.shown.clear();
    FCariWargaJemaat->Button2->Click();
    Exec(c.clean);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(dialogs.shown[0].Text,
              std::string("Maaf...Data Keluarga ini tidak bisa dihapus, karena anggota keluarganya masih tercatat "
                          "pada:\n") +
                  c.line);
    EXPECT_EQ(Value("select count(*) from detail_kk where nik='NK-97010'"), "2");
    EXPECT_EQ(Value("select count(*) from header_kk where nik='NK-97010'"), "1");
  }
  // Two kinds at once: a line each.
  Exec(cases[1].insert);
  Exec(cases[2].insert);
  dialogs.shown.clear();
  FCariWargaJemaat->Button2->Click();
  Exec(cases[1].clean);
  Exec(cases[2].clean);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].Text.find(std::string(cases[1].line) + "\n" + cases[2].line), std::string::npos);
  // Nothing names them any more: asked, then deleted.
  dialogs.shown.clear();
  FCariWargaJemaat->Button2->Click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(Value("select count(*) from header_kk where nik='NK-97010'"), "0");
}

}  // namespace
