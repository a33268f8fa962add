// The offering reports, the category-group service form, the dues receipt and the dues
// report with every free-text field as long as its column holds (the church's name, the
// hosts, the preachers, the services' titles and places, the members' names, the
// treasurer's name): no text runs into another item or off the printed part of the
// paper. The filled pages are written as PNG for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "tests/report/PageChecks.h"
#include "tests/worship/WorshipTestSupport.h"
#include "worship/QRKwitansiMPAG.h"
#include "worship/QRRepIbadahPelkat.h"
#include "worship/QRRepMPAG.h"
#include "worship/QRRepPersembahanIbadahHariRayaGerejawi.h"
#include "worship/QRRepPersembahanIbadahMinggu.h"
#include "worship/QRRepPersembahanIbadahPelkat.h"
#include "worship/QRRepPersembahanIbadahSektor.h"
#include "worship/QRRepPersembahanIbadahSyukur.h"
#include "worship/UCariIbadahPelkat.h"
#include "worship/UIbadahPelkat.h"
#include "worship/UMPAG.h"
#include "worship/URepMPAG.h"
#include "worship/URepPersembahanIbadahHariRayaGerejawi.h"
#include "worship/URepPersembahanIbadahMinggu.h"
#include "worship/URepPersembahanIbadahPelkat.h"
#include "worship/URepPersembahanIbadahSektor.h"
#include "worship/URepPersembahanIbadahSyukur.h"

using namespace worship;

namespace {

// Each test inserts rows with the largest amounts, stretches their text columns with FillFreeText,
// drives the real windows to print, and reads the result from previews.shown. Check then measures
// the pages and saves the first one as a picture. The tests need a church row of their own, so
// SetUp sets the gereja rows aside in a table and TearDown puts them back. The table list below
// serves the clean-up and, in the first test, the filling too, so a table added to it is emptied
// before and after each test.
const char* const kTables[] = {"ibadah_minggu",   "ibadah_sektor", "ibadah_syukur", "ibadah_hariraya_gerejawi",
                               "ibadah_pelkat",   "ibadah_pelkat_detail", "mpag", "mpag_detail"};

class LongestOfferingsAndReceipt : public worshiptest::WorshipFixture {
 protected:
  void SetUp() override {
    WorshipFixture::SetUp();
    Exec("drop table if exists tst_longest_gereja_keep");
    // The copy is taken before Clean, which empties gereja; the other way round there would be
    // nothing to give back.
    Exec("create table tst_longest_gereja_keep as select * from gereja");
    Clean();
    Exec("insert into gereja(id,nama_gereja,alamat) values (1,'GPBH Mata Air Tavir','Jl. Pemuda 117, Tavir')");
    FillFreeText("gereja", "id=1");
  }
  void TearDown() override {
    // The test's own church goes first, so that gereja ends up with the kept rows alone; the copy
    // is dropped only once it has been read back.
    Clean();
    Exec("insert into gereja select * from tst_longest_gereja_keep");
    Exec("drop table tst_longest_gereja_keep");
    WorshipFixture::TearDown();
  }
  void Clean() {
    for (const char* t : kTables) Exec(std::string("delete from ") + t);
    Exec("delete from gereja");
    // The user and family tables may hold rows of others, so here only the tests' own keys are
    // deleted. A test that adds another username or nik must add it here as well.
    Exec("delete from user where username='tst_reg'");
    Exec("delete from detail_kk where nik='NK-93200'");
    Exec("delete from header_kk where nik='NK-93200'");
  }
  void Check(const report::TReportPages& pages, const std::string& what) {
    // An ASSERT in a helper leaves only the helper: the calling test goes on. It is needed here
    // because front() below must not be called on an empty list.
    ASSERT_FALSE(pages.Pages.empty()) << what;
    EXPECT_EQ(reptest::TextsRunningIntoOtherItems(pages), std::vector<std::string>{}) << what;
    EXPECT_EQ(reptest::TextsRunningOffThePage(pages), std::vector<std::string>{}) << what;
    gui::TBitmap page;
    report::RenderPageToBitmap(pages.Pages.front(), pages, page);
    // The caller's word becomes part of the file name, so each call needs a different one or the
    // later picture replaces the earlier.
    report::SaveBitmapToPng(page, std::string("Z:") + KORVAN_REG_OUT + "/longest-" + what + ".png");
  }
};

TEST_F(LongestOfferingsAndReceipt, EveryOfferingReportKeepsItsLongestTextsOnThePaperAndApart) {
  MakeOfferingReportWindows();
  // One service of each kind with the largest amounts a clerk types, every free text at
  // its longest.
  Exec("insert into ibadah_minggu(kode,tgl,jam,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,sbu,"
       "kantong_lainlain) values ('IM-01032026-10000','2026-03-01','07:00',999999999,999999999,999999999,"
       "999999999,999999999,999999999)");
  Exec("insert into ibadah_sektor(kode,tgl,sekpel,sts_pf,kolekte,syukur) values ('IS-01032026-10000','2026-03-01',"
       "'10','Pendeta',999999999,999999999)");
  Exec("insert into ibadah_syukur(kode,tgl,sekpel,sts_pf,kolekte,syukur) values ('IY-01032026-10000','2026-03-01',"
       "'10','Pendeta',999999999,999999999)");
  Exec("insert into ibadah_hariraya_gerejawi(kode,tgl,jam,kantong_rutin,kantong_pembangunan,persepuluhan,syukur,"
       "sbu) values ('IG-01032026-10000','2026-03-01','04:00',999999999,999999999,999999999,999999999,999999999)");
  // The totals of the service itself stay 0: this report adds up the detail rows, so the large
  // amounts are in the insert that follows.
  Exec("insert into ibadah_pelkat(kode,tgl,pelkat,total_kolekte,total_syukur) values "
       "('IP-01032026-10000','2026-03-01','PKLU',0,0)");
  Exec("insert into ibadah_pelkat_detail(kode,wilayah,sts_pf,kolekte,syukur,jml_jemaat,sts_tuan_rumah,tempat,kelas) "
       "values ('IP-01032026-10000','Gabung','Pengurus',999999999,999999999,999,'Pengurus','Rumah','PKLU')");
  // Filling comes after all the inserts because it changes rows that are already there. The two
  // mpag tables are in the list but hold no rows in this test.
  for (const char* t : kTables) FillFreeText(t, "1=1");

  const auto day = rtl::EncodeDate(2026, 3, 1);
  // The casts give the braced list one element type; with five different pointer types the loop
  // could not deduce it.
  for (TOfferingReportForm* f : {static_cast<TOfferingReportForm*>(FRepPersembahanIbadahMinggu),
                                 static_cast<TOfferingReportForm*>(FRepPersembahanIbadahSektor),
                                 static_cast<TOfferingReportForm*>(FRepPersembahanIbadahPelkat),
                                 static_cast<TOfferingReportForm*>(FRepPersembahanIbadahSyukur),
                                 static_cast<TOfferingReportForm*>(FRepPersembahanIbadahHariRayaGerejawi)}) {
    f->Show();
    f->Activate();
    f->DateTimePicker1->SetDateTime(day);
    // Both ends of the range belong to it, so the same day twice still finds the services of that
    // day.
    f->DateTimePicker2->SetDateTime(day);
    f->Button1->Click();
    f->Close();
    ASSERT_FALSE(previews.shown.empty());
    // The newest preview is the last one; those of the windows before it stay in the list.
    const report::TReportPages& pages = previews.shown.back();
    // The service is printed, whatever its texts.
    EXPECT_EQ(pages.Pages.front().Texts("QRDBText1").size(), 1u) << f->Kind().layout;
    Check(pages, f->Kind().layout);
  }
}

TEST_F(LongestOfferingsAndReceipt, TheDuesReceiptKeepsItsLongestTextsOnThePaperAndApart) {
  Make(FMPAG);
  Make(FQRKwitansiMPAG);
  MakeFamily("NK-93200", "KELUARGA IURAN");
  Member("NK-93200", "NJ-93200.10000", "ZDU ANTON", "10");
  FillFreeText("detail_kk", "nik='NK-93200'");
  Exec("insert into user(nama,username,active) values ('Ibu Bendahara Uji','tst_reg','T')");
  FillFreeText("user", "username='tst_reg'");
  // The name is read back after the filling, so the test types and later expects the stretched
  // name and not "ZDU ANTON".
  const std::string name = Value("select nama_gabung from detail_kk where nij='NJ-93200.10000'");

  FMPAG->Show();
  FMPAG->Activate();
  FMPAG->Edit3->SetText("NJ-93200.10000");
  FMPAG->Edit4->SetText(name);
  FMPAG->CheckBox1->SetChecked(false);
  FMPAG->Edit5->SetText("999999999");
  FMPAG->Button1->Click();
  FMPAG->SpeedButton4->Click();
  ASSERT_EQ(previews.shown.size(), 1u);
  // This refers into the list of previews, so it is used up before the dues report adds a second
  // one.
  const report::TReportPages& pages = previews.shown[0];
  // The member's whole name is on the receipt, in however many lines.
  std::string printed;
  for (const std::string& t : pages.Pages.front().Texts("QRDBText2")) printed += t;
  // A line break may swallow a space or add a newline, so both sides are compared without them:
  // "AB CD" printed as "AB" and "CD" joins to "ABCD", and the stored name is reduced to the same.
  // A lost letter still shows.
  auto bare = [](std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
  };
  EXPECT_EQ(bare(printed), bare(name));
  Check(pages, "receipt");

  // The payment in the period's dues report.
  Make(FQRRepMPAG);
  Make(FRepMPAG);
  // The payment is written straight into the tables, with the same receipt number in both rows and
  // the line's amount equal to the receipt's total. Its period is the one chosen in the window
  // below.
  Exec("insert into mpag_detail(no_kwitansi,nij,nominal) values ('9999999/MPAG-SLV/2023-2024/05012024',"
       "'NJ-93200.10000',999999999)");
  Exec("insert into mpag(no_kwitansi,periode,tgl_bayar,total_nominal,username) values "
       "('9999999/MPAG-SLV/2023-2024/05012024','2023-2024','2024-01-05',999999999,'tst_reg')");
  FRepMPAG->FormActivate(FRepMPAG);
  FRepMPAG->RadioButton1->SetChecked(true);
  kit::SelectExact(*FRepMPAG->ComboBox1, "2023-2024");
  FRepMPAG->Button1->Click();
  // The receipt's preview is still in the list, so the report is the second entry.
  ASSERT_EQ(previews.shown.size(), 2u);
  Check(previews.shown[1], "dues-report");
}

TEST_F(LongestOfferingsAndReceipt, TheCategoryGroupServiceFormKeepsItsLongestTextsOnThePaperAndApart) {
  Make(FIbadahPelkat);
  Make(FCariIbadahPelkat);
  Make(FQRRepIbadahPelkat);
  // Unlike in the offering reports' test, the service's own totals are filled here, with the
  // amounts of its single detail row.
  Exec("insert into ibadah_pelkat(kode,tgl,jam,pelkat,validasi,total_kolekte,total_syukur) values "
       "('IP-01012026-10000','2026-01-11','16:00:00','PKLU','',999999999,999999999)");
  Exec("insert into ibadah_pelkat_detail(kode,wilayah,sts_pf,kolekte,syukur,jml_jemaat,sts_tuan_rumah,tempat,kelas) "
       "values ('IP-01012026-10000','Gabung','Mahasiswa Praktek',999999999,999999999,999,'Pengurus','Rumah','PKLU')");
  FillFreeText("ibadah_pelkat", "1=1");
  FillFreeText("ibadah_pelkat_detail", "1=1");
  FCariIbadahPelkat->Show();
  FCariIbadahPelkat->Activate();
  // Q3 belongs to the data module and is shared between windows. The cursor is put on the service
  // found before the print handler runs, and no other window may be activated in between.
  app::DM->Q3->First();
  FCariIbadahPelkat->Button5Click(nullptr);
  ASSERT_EQ(previews.shown.size(), 1u);
  Check(previews.shown[0], "pelkat");
}

}  // namespace
