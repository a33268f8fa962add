// The printed forms with the longest values a clerk reported running over (the church's
// name, a witness's occupation, an outside candidate's address, the other congregation of
// a transfer, each as long as its edit allows): no text runs into another item or off the
// printed part of the paper. The filled pages are written as PNG for a person to look at.
#include <gtest/gtest.h>


#include "app/UDM.h"
#include "registry/QRAttestasi.h"
#include "registry/QRDaftarBaptis.h"
#include "registry/QRDaftarKatekisasi.h"
#include "registry/QRDaftarNikah.h"
#include "registry/UAttestasi.h"
#include "registry/UCariAttestasi.h"
#include "registry/UCariDaftarBaptis.h"
#include "registry/UCariDaftarNikah.h"
#include "registry/UCariKatekisasi.h"
#include "registry/UCariNIJ.h"
#include "registry/UCariNIM.h"
#include "registry/UDaftarBaptis.h"
#include "registry/UDaftarKawin.h"
#include "registry/UKatekisasi.h"
#include "tests/report/PageChecks.h"
#include "tests/worship/WorshipTestSupport.h"
#include "worship/QRRepIbadahSektor.h"
#include "worship/QRRepIbadahSyukur.h"
#include "worship/QRService.h"
#include "worship/UCariIbadahSektor.h"
#include "worship/UCariIbadahSyukur.h"
#include "worship/UIbadahSektor.h"
#include "worship/UIbadahSyukur.h"
#include "worship/ServiceSearch.h"
#include "worship/UIbadahMinggu.h"
#include "worship/UValidasiIbadah.h"

using namespace registry;
using namespace worship;

namespace {

// Fills the register and service tables by plain SQL, opens each search window, has it preview its
// form, and measures the pages of that preview. Data passes from the inserted row through the
// search's print button into previews.shown, where Check takes the newest entry. The tests
// therefore go in a fixed order for each form: store the row, show and activate the search, press
// the button, call Check. One test stretches a few chosen fields, the other the free text of whole
// rows. Both depend on tables holding no rows but their own, which the fixture arranges before and
// after.
class LongPrintedValues : public worshiptest::WorshipFixture {
 protected:
  void SetUp() override {
    WorshipFixture::SetUp();
    Make(FCariNIJ);
    Make(FDaftarBaptis);
    Make(FCariDaftarBaptis);
    Make(FQRDaftarBaptis);
    Make(FKatekisasi);
    Make(FCariKatekisasi);
    Make(FQRDaftarKatekisasi);
    Make(FDaftarKawin);
    Make(FCariDaftarNikah);
    Make(FQRDaftarNikah);
    Make(FAttestasi);
    Make(FCariAttestasi);
    Make(FQRAttestasi);
    MakeSundayAndFeastWindows();
    MakeHostServiceWindows();
    Exec("drop table if exists tst_long_gereja_keep");
    // The copy has to be taken before Clean, which empties gereja as well; taken afterwards it
    // would hold nothing to put back. It serves only to carry the rows until TearDown.
    Exec("create table tst_long_gereja_keep as select * from gereja");
    Clean();
  }
  // Of all the tables emptied here, only gereja gets its former rows back; the registers and
  // services stay empty after a run. The test's own church row, stored with id 1, must be gone
  // before the copy returns, or it would stand beside the kept rows or clash with one of them.
  void TearDown() override {
    Clean();
    Exec("delete from gereja");
    Exec("insert into gereja select * from tst_long_gereja_keep");
    Exec("drop table tst_long_gereja_keep");
    WorshipFixture::TearDown();
  }
  // Runs at both ends of a test. Starting from empty tables is what lets the tests update without
  // a where clause, or with "1=1", and still touch just the row they inserted. A table newly used
  // by a test belongs in this list, details as well as headers.
  void Clean() {
    for (const char* t : {"daftar_baptis", "daftar_katekisasi_sidi", "daftar_nikah", "attestasi", "attestasi_detail",
                          "ibadah_minggu", "ibadah_minggu_detail", "ibadah_hariraya_gerejawi",
                          "ibadah_hariraya_gerejawi_detail", "ibadah_sektor", "ibadah_syukur", "gereja"})
      Exec(std::string("delete from ") + t);
  }
  // Looks at the last preview only, so it must follow directly on the button that opened it.
  // Comparing with an empty list rather than testing for emptiness makes a failure print the
  // offending texts. The ASSERT leaves this method alone: the calling test goes on to its next
  // form. The three checks receive all the pages, while only the first is drawn. Since the name
  // becomes part of the file name, it has to differ between calls: "marriage" gives
  // long-marriage.png, "full-marriage" gives long-full-marriage.png.
  void Check(const char* what) {
    ASSERT_FALSE(previews.shown.empty()) << what;
    const report::TReportPages& pages = previews.shown.back();
    EXPECT_EQ(reptest::TextsRunningIntoOtherItems(pages), std::vector<std::string>{}) << what;
    EXPECT_EQ(reptest::TextsRunningOffThePage(pages), std::vector<std::string>{}) << what;
    EXPECT_EQ(reptest::TextsTooSmallToRead(pages), std::vector<std::string>{}) << what;
    gui::TBitmap page;
    report::RenderPageToBitmap(pages.Pages.front(), pages, page);
    report::SaveBitmapToPng(page, std::string("Z:") + KORVAN_REG_OUT + "/long-" + what + ".png");
  }
};

TEST_F(LongPrintedValues, EveryFormKeepsItsTextsOnThePaperAndApart) {
  // The church's name as long as its edit allows: it heads every form and signs some.
  Exec("insert into gereja(id,nama_gereja,alamat) values (1,'" + Longest(150) +
       "','Jl. Pemuda Harapan Baru No. 117, Tavir')");

  // The witnesses' occupations as long as their edits allow.
  Exec("insert into daftar_nikah(no_reg,ineks_pria,ineks_wanita,ineks_ortu_pria,ineks_ortu_wanita,nama_pria,"
       "tmpt_lahir_pria,tgl_lahir_pria,tmpt_baptis_pria,tgl_baptis_pria,nama_saksi_pria,umur_saksi_pria,"
       "alamat_saksi_pria,nama_saksi_wanita,umur_saksi_wanita,alamat_saksi_wanita,tgl_pemberkatan,jam_pemberkatan) "
       "values ('10000/01022026/NKH','Internal','Internal','Internal','Internal','YOHANES PARULIAN',"
       "'Pematang Siantar','1990-12-28','GPBH Mata Air Tavir','2005-04-11','SAKSI SATU',45,'Jl. Kenanga III No. 12',"
       "'SAKSI DUA',38,'Jl. Melati 4','2026-12-28','10:00:00')");
  // Needs no where clause, as the row just inserted is the only one in the table. Both witnesses
  // get 100 characters, so neighbouring items are long at the same time.
  Exec("update daftar_nikah set pekerjaan_saksi_pria='" + Longest(100) + "',pekerjaan_saksi_wanita='" +
       Longest(100) + "'");
  // The row is stored before the window opens, so it is there whenever the search reads its list.
  // The other forms keep the same order.
  FCariDaftarNikah->Show();
  FCariDaftarNikah->FormActivate(FCariDaftarNikah);
  FCariDaftarNikah->Button5->Click();
  Check("marriage");

  // An outside candidate's address as long as its edit allows, beside the phone number.
  Exec("insert into daftar_katekisasi_sidi(no_reg,internal_eksternal,nij,nama_sidi,tmpt_lahir_sidi,tgl_lahir_sidi,"
       "nij_ayah,nama_ayah,no_tlp_sidi,asal_gereja_agama_sidi,tgl_pelaksanaan) values ('10000/01022026/KTS',"
       "'Eksternal','Eksternal','CALON LUAR','Selvaran','2010-12-28','Eksternal','AYAH LUAR','081234567890',"
       "'GPBH Lembah Teduh','2026-12-28')");
  Exec("update daftar_katekisasi_sidi set alamat_sidi='" + Longest(255) + "'");
  FCariKatekisasi->Show();
  FCariKatekisasi->FormActivate(FCariKatekisasi);
  FCariKatekisasi->Button5->Click();
  Check("catechism");

  // A transfer letter with its family line.
  Exec("insert into attestasi(no_att,sts_att,tgl,nij_nik,nama,alamat_lama,sekpel,pindah_ke_dari_jemaat,alamat_baru) "
       "values ('100000/01022026/ATT','MASUK','2026-02-01','Jemaat Masuk','KELUARGA DATANG','Jl. Lama 1',0,'"
       + Longest(255) + "','Jl. Baru 2')");
  // The line belongs to the letter through the same no_att, 100000/01022026/ATT; with another
  // number it would not be this letter's family line.
  Exec("insert into attestasi_detail(no_att,nij,nama,hubungan_keluarga,tmpt_lahir,tgl_lahir,sekpel) values "
       "('100000/01022026/ATT','Jemaat Masuk','ANAK DATANG','Keponakan','Pematang Siantar','1990-12-28',0)");
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  FCariAttestasi->Button5Click(nullptr);
  Check("transfer");

  // The church-feast form signed with the church's name under "Pelayan Firman".
  Exec("insert into ibadah_hariraya_gerejawi(kode,tgl,jam,tempat,judul_ibadah,sts_pf,nama_pf,nama_gereja,jml_jemaat) "
       "values ('IG-01012026-10000','2026-12-28','04:00','PLK','Kenaikan Tuhan Yesus','Pendeta','PDT. PELAYAN',"
       "'" + Longest(150) + "',99)");
  FCariIbadahHariRayaGerejawi->Show();
  FCariIbadahHariRayaGerejawi->Activate();
  FCariIbadahHariRayaGerejawi->Button5Click(nullptr);
  Check("feast");
}

// Each insert gives just the keys, dates, times, kinds and counts a form needs, and FillFreeText
// is then run on the stored row. It works on a row that exists, so the insert always comes first.
TEST_F(LongPrintedValues, EveryFreeTextFieldAtItsLongestStaysOnTheFormAndApart) {
  Exec("insert into gereja(id,nama_gereja,alamat) values (1,'GPBH Mata Air Tavir','Jl. Pemuda 117, Tavir')");
  FillFreeText("gereja", "id=1");

  Exec("insert into daftar_nikah(no_reg,ineks_pria,ineks_wanita,ineks_ortu_pria,ineks_ortu_wanita,tgl_lahir_pria,"
       "tgl_baptis_pria,tgl_pemberkatan,jam_pemberkatan) values ('10000/01022026/NKH','Internal','Internal',"
       "'Internal','Internal','1990-12-28','2005-04-11','2026-12-28','10:00:00')");
  FillFreeText("daftar_nikah", "1=1");
  FCariDaftarNikah->Show();
  FCariDaftarNikah->FormActivate(FCariDaftarNikah);
  FCariDaftarNikah->Button5->Click();
  Check("full-marriage");

  Exec("insert into daftar_baptis(no_reg,internal_eksternal,nij,tgl_lahir_baptis,tgl_pelaksanaan) values "
       "('10000/01022026/BPT','Eksternal','Eksternal','2020-12-28','2026-12-28')");
  FillFreeText("daftar_baptis", "1=1");
  FCariDaftarBaptis->Show();
  FCariDaftarBaptis->FormActivate(FCariDaftarBaptis);
  FCariDaftarBaptis->Button5->Click();
  Check("full-baptism");

  Exec("insert into daftar_katekisasi_sidi(no_reg,internal_eksternal,nij,nij_ayah,tgl_lahir_sidi,tgl_pelaksanaan) "
       "values ('10000/01022026/KTS','Eksternal','Eksternal','Eksternal','2010-12-28','2026-12-28')");
  FillFreeText("daftar_katekisasi_sidi", "1=1");
  FCariKatekisasi->Show();
  FCariKatekisasi->FormActivate(FCariKatekisasi);
  FCariKatekisasi->Button5->Click();
  // The age check below reads previews.shown.back(), so no other form may be previewed between
  // this call and that loop.
  Check("full-catechism");
  // The parents' birth dates were left empty: no age is printed for them.
  for (const char* age : {"QRLabel110", "QRLabel117"})
    EXPECT_EQ(previews.shown.back().Pages.front().Find(age)->Text, "") << age;

  Exec("insert into attestasi(no_att,sts_att,tgl,nij_nik,nama,sekpel) values ('100000/01022026/ATT','MASUK',"
       "'2026-02-01','Jemaat Masuk','',0)");
  Exec("insert into attestasi_detail(no_att,nij,nama,tgl_lahir,sekpel) values ('100000/01022026/ATT',"
       "'Jemaat Masuk','','1990-12-28',0)");
  FillFreeText("attestasi", "1=1");
  // The letter and its family line lie in two tables, so each is filled by a call of its own
  // before the preview.
  FillFreeText("attestasi_detail", "1=1");
  FCariAttestasi->Show();
  FCariAttestasi->Activate();
  FCariAttestasi->Button5Click(nullptr);
  Check("full-transfer");

  Exec("insert into ibadah_hariraya_gerejawi(kode,tgl,jam,sts_pf,jml_jemaat) values ('IG-01012026-10000',"
       "'2026-12-28','04:00','Pendeta',99)");
  FillFreeText("ibadah_hariraya_gerejawi", "1=1");
  FCariIbadahHariRayaGerejawi->Show();
  FCariIbadahHariRayaGerejawi->Activate();
  FCariIbadahHariRayaGerejawi->Button5Click(nullptr);
  Check("full-feast");

  // The Sunday, sector and thanksgiving services.
  Exec("insert into ibadah_minggu(kode,tgl,jam,jml_jemaat) values ('IM-01012026-10000','2026-12-27','09:00',120)");
  FillFreeText("ibadah_minggu", "1=1");
  FCariIbadahMinggu->Show();
  FCariIbadahMinggu->Activate();
  FCariIbadahMinggu->Button5Click(nullptr);
  Check("full-sunday");
  // Both searches are handled through their common base. The casts are needed: without them the
  // two tuples would have different types and could not stand in one braced list. The window
  // pointers are read here, in the test body, after SetUp has created the windows.
  for (auto [table, code, search, what] :
       {std::tuple{"ibadah_sektor", "IS-01012026-10000", static_cast<THostServiceSearch*>(FCariIbadahSektor),
                   "full-sector"},
        std::tuple{"ibadah_syukur", "IY-01012026-10000", static_cast<THostServiceSearch*>(FCariIbadahSyukur),
                   "full-thanksgiving"}}) {
    // One statement serves both tables because the columns named here exist in each; only the
    // table and the code change, IS-01012026-10000 for the first and IY-01012026-10000 for the
    // second.
    Exec(std::string("insert into ") + table + "(kode,tgl,jam,sekpel,sts_pf,jml_jemaat) values ('" + code +
         "','2026-02-01','19:00:00','7','Pendeta',42)");
    FillFreeText(table, "1=1");
    search->Show();
    search->Activate();
    search->Button5Click(nullptr);
    Check(what);
  }
}

}  // namespace
