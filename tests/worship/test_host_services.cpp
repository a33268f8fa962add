// The sector and thanksgiving services in process against the real database: the save
// of each kind (its numbers, what each field stores), the busy cursor and waiting text
// given back however a save ends, a validated sector service opened only with its
// coordinator's PIN (a thanksgiving service without one), the coordinator taken from
// the chosen sector, the searches' filters and delete, the printed forms, and the
// lookups of a person by kind that these windows share with the Sunday and feast ones.
#include <gtest/gtest.h>

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "kit/Records.h"
#include "registry/UCariNIJ.h"
#include "registry/UCariNIM.h"
#include "registry/UCariNIMPra.h"
#include "registry/UCariNIP.h"
#include "registry/UCariNIV.h"
#include "rtl/FormatNumber.h"
#include "rtl/SysUtils.h"
#include "shell/Upantra.h"
#include "tests/report/PageChecks.h"
#include "tests/worship/WorshipTestSupport.h"
#include "worship/QRRepIbadahSektor.h"
#include "worship/QRRepIbadahSyukur.h"
#include "worship/UCariIbadahSektor.h"
#include "worship/UCariIbadahSyukur.h"
#include "worship/UIbadahMinggu.h"
#include "worship/UIbadahPelkat.h"
#include "worship/UPeminjamanBarang.h"
#include "worship/UIbadahSektor.h"
#include "worship/UIbadahSyukur.h"
#include "worship/UValidasiIbadah.h"

using namespace gui;
using namespace worship;

namespace {

// Gives the tests one family with members in sectors 3 and 5, two of them on the council with
// different PINs, and empty service tables, so that numbers and counts start from a known state.
class HostServices : public worshiptest::WorshipFixture {
 protected:
  void SetUp() override {
    WorshipFixture::SetUp();
    Make(registry::FCariNIM);
    Make(registry::FCariNIJ);
    Make(FValidasiIbadah);
    MakeHostServiceWindows();
    Clean();
    MakeFamily("NK-93100", "KELUARGA SEKTOR");
    Member("NK-93100", "NJ-93100.10000", "ZHS ANDREAS", "3");
    Member("NK-93100", "NJ-93100.10001", "ZHS BERTA", "3");
    Member("NK-93100", "NJ-93100.10002", "ZHS CORNELIS", "5");
    // The last argument is the PIN as an SQL literal, quotes included. ANDREAS and BERTA get
    // different PINs so that a mix-up shows; CORNELIS is left off the council on purpose and so
    // has none.
    Council("MJ-93100-1", "NJ-93100.10000", "Pnt", "'abc12'");
    Council("MJ-93101-2", "NJ-93100.10001", "Dkn", "'1234'");
    // The cursor belongs to the whole screen and outlives a test, so it is set to normal before
    // and after each one.
    Screen->SetCursor(crDefault);
  }
  void TearDown() override {
    // Runs before the base class takes down its part, while the database can still be used.
    Clean();
    Screen->SetCursor(crDefault);
    WorshipFixture::TearDown();
  }
  // Empties both service tables entirely, not just the test rows, since a new number follows the
  // last stored row and several tests count the whole table. The trigger goes first, so that none
  // outlives a test that broke off.
  void Clean() {
    Exec("drop trigger if exists tst_host_fail");
    for (const char* t : {"ibadah_sektor", "ibadah_syukur"}) Exec(std::string("delete from ") + t);
    Exec("delete from majelis where nij like 'NJ-93100.%'");
    Exec("delete from detail_kk where nik='NK-93100'");
    Exec("delete from header_kk where nik='NK-93100'");
  }
  // Shows and activates the window, as a user opening it would. Tests that loop over cases call it
  // again for each case, so that the inputs of the last one do not carry over.
  THostServiceForm& Open(THostServiceForm* f) {
    f->Show();
    f->Activate();
    return *f;
  }
  // The rows found are read through app::DM->Q3. Both searches use that one query, so after a
  // second search is opened Q3 holds that search's rows.
  THostServiceSearch& Search(THostServiceSearch* s) {
    s->Show();
    s->Activate();
    return *s;
  }
  std::string Status(THostServiceForm& f) { return f.StatusBar1->Panels()[0]->Text(); }
};

TEST_F(HostServices, SectorSaveStoresEachFieldAndNumbersFollowTheLastStoredService) {
  // A number is made of the prefix, the day as ddmmyyyy and a counter that begins at 10000, so the
  // expected numbers below need today's date.
  const std::string today = rtl::FormatDateTime("ddmmyyyy", rtl::Now());
  THostServiceForm& f = Open(FIbadahSektor);
  EXPECT_EQ(f.Edit1->Text(), "[Auto]");
  EXPECT_EQ(rtl::FormatDateTime("hh:nn", f.DateTimePicker2->DateTime()), "19:00");
  EXPECT_EQ(f.Edit14->Text(), "0");
  EXPECT_TRUE(f.Edit7->ReadOnly());

  kit::SelectExact(*f.ComboBox1, "3");
  kit::SelectExact(*f.ComboBox2, "Presbiter");
  // The handler fills the host's number and name from the chosen kind. For Presbiter there is no
  // person to look up, so the word itself goes into both and the lookup button is disabled.
  f.ComboBox2Change(nullptr);
  EXPECT_EQ(f.Edit2->Text(), "Presbiter");
  EXPECT_EQ(f.Edit3->Text(), "PRESBITER");  // the name input shows capitals
  EXPECT_FALSE(f.SpeedButton1->Enabled());
  kit::SelectExact(*f.ComboBox3, "Eksternal");
  // An external preacher is in no register, so the name, read-only until now, has to become
  // writable.
  f.ComboBox3Change(nullptr);
  EXPECT_EQ(f.Edit6->Text(), "Eksternal");
  EXPECT_FALSE(f.Edit7->ReadOnly());
  f.Edit7->SetText("Tamu dari luar");
  f.Edit4->SetText("Mazmur 23");
  f.Edit5->SetText("Gembala yang baik");
  // Shown as number and name together, but the save keeps only the number inside the brackets:
  // liturgos becomes MJ-93100-1 in the row checked below.
  f.Edit8->SetText("[MJ-93100-1]ZHS ANDREAS");
  f.Edit10->SetText("150000");
  f.Edit11->SetText("2.500");  // the Indonesian way: two thousand five hundred
  f.Edit14->SetText("27");
  f.Memo1->SetText("Lancar");
  // The name appears as soon as the number is typed, and only for a member of the chosen sector,
  // which is why sector 3 was selected first.
  f.Edit12->SetText("NJ-93100.10001");  // a coordinator of sector 3
  EXPECT_EQ(f.Edit13->Text(), "ZHS BERTA");

  // While the save runs the cursor is busy and the status says so; afterwards neither.
  // The new number shows while the information is up.
  std::string during;
  // Runs while the box is up, in the middle of the save. The texts are copied then, because once
  // the click returns the status is empty and the number is back to [Auto].
  dialogs.onShow = [&](const TMessageRequest&) {
    during = f.StatusBar1->Panels()[0]->Text() + (Screen->Cursor() == crHourGlass ? "|busy" : "|normal") + "|" +
             f.Edit1->Text();
  };
  f.SpeedButton6->Click();
  // The hook holds references to locals of this test and would overwrite the captured text at the
  // next save's box.
  dialogs.onShow = nullptr;
  EXPECT_EQ(dialogs.shown.back().Text, "Data Ibadah Sektor berhasil di-input");
  EXPECT_EQ(during, "Update Data...Mohon Menunggu|busy|IS-" + today + "-10000");
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(Status(f), "");
  EXPECT_EQ(f.Edit1->Text(), "[Auto]");
  // Compares the whole row at once. The host's name is stored as Presbiter although the input
  // shows capitals, the external preacher's name is stored in capitals, and 2.500 becomes 2500.
  // The PKT field was left alone and is stored empty.
  EXPECT_EQ(Rows("select kode,jam,sekpel,tuan_rumah,nama_tuan_rumah,ayat,tema_kotbah,pf,nama_pf,liturgos,pkt,"
                 "kolekte,syukur,jml_jemaat,keterangan,validasi,sts_pf,username from ibadah_sektor"),
            "IS-" + today +
                "-10000,19:00:00,3,Presbiter,Presbiter,Mazmur 23,Gembala yang baik,Eksternal,TAMU DARI LUAR,"
                "MJ-93100-1,,150000,2500,27,Lancar,NJ-93100.10001,Eksternal,tst_reg;");
  // Reopened and saved again: the host kind's word is stored as written, not capitalised.
  kit::SetSQL(*app::DM->Q3, {"select * from ibadah_sektor"});
  app::DM->Q3->Open();
  // Loads the query's current row, which turns the next save into an update of that number: the
  // box says di-ubah instead of di-input, and the table still has one row.
  f.LoadService(*app::DM->Q3);
  f.SpeedButton6->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Data Ibadah Sektor berhasil di-ubah");
  EXPECT_EQ(Rows("select tuan_rumah,nama_tuan_rumah from ibadah_sektor"), "Presbiter,Presbiter;");

  // Several on one day; then the last stored row decides, whatever its date.
  f.SpeedButton6->Click();
  // A row with a far date and a counter that jumps ahead. The next save takes the counter from it,
  // 10010 + 1 = 10011, but puts today's date in the number.
  Exec("insert into ibadah_sektor(kode) values ('IS-31122030-10010')");
  f.SpeedButton6->Click();
  EXPECT_EQ(Rows("select kode from ibadah_sektor order by id"),
            "IS-" + today + "-10000;IS-" + today + "-10001;IS-31122030-10010;IS-" + today + "-10011;");
  // The thanksgiving services have their own series.
  THostServiceForm& g = Open(FIbadahSyukur);
  // Saved without touching an input, so the row also shows the defaults of a new service: Pendeta
  // as host, the first occasion and an attendance of 0.
  g.SpeedButton6->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Data Ibadah Syukur berhasil di-input");
  EXPECT_EQ(Rows("select kode,tuan_rumah,judul_ibadah,jml_jemaat from ibadah_syukur"),
            "IY-" + today + "-10000,Pendeta,Ulang Tahun Kelahiran,0;");
}

// Kolekte and Syukur of both kinds as a clerk types them: "." between groups of three
// digits is a thousands mark; a fraction is refused with the window's box, never stored
// a thousand times too small.
TEST_F(HostServices, AmountsTypedTheIndonesianWayAreStoredWhole) {
  struct Case {
    const char *kolekte, *syukur, *attendance;
    const char* stored;  // "kolekte,syukur,attendance;" or "" with `box`
    const char* box;
  };
  // In the first row 1.250.000 loses its marks and becomes 1250000. In the second the comma makes
  // 1,5 a fraction and the amount is refused. The third has good amounts but no attendance, which
  // is reported as missing data, not as a wrong number.
  const Case cases[] = {
      {"1.500", "1.250.000", "1.200", "1500,1250000,1200;", nullptr},
      {"1.500", "1,5", "0", "", "Maaf...Hanya bisa masukan angka!"},
      {"1.250.000", "0", "", "", "Maaf...Data belum lengkap"},
  };
  // The two window variables have different types, so each is cast to the common base to make one
  // list of them.
  for (THostServiceForm* form : {static_cast<THostServiceForm*>(FIbadahSektor),
                                 static_cast<THostServiceForm*>(FIbadahSyukur)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form->Kind().table) + ": " + c.kolekte + " " + c.syukur);
      THostServiceForm& f = Open(form);
      f.Edit10->SetText(c.kolekte);
      f.Edit11->SetText(c.syukur);
      // The attendance input is a different control in the two windows, Edit14 for the sector and
      // Edit5 for thanksgiving, so the test goes through the form's own accessor.
      f.Attendance().SetText(c.attendance);
      dialogs.shown.clear();
      f.SpeedButton6->Click();
      // Reads the table without a condition: an empty result therefore means that nothing at all
      // was stored.
      EXPECT_EQ(Rows("select kolekte,syukur,jml_jemaat from " + std::string(form->Kind().table)), c.stored);
      if (c.box) EXPECT_EQ(Texts(), std::string(c.box) + "|");
      Exec("delete from " + std::string(form->Kind().table));
    }
  }
}

// A save that fails, for whatever reason, gives back the normal cursor and an empty
// status, writes nothing and leaves the window on a new service.
TEST_F(HostServices, AFailedSaveGivesBackTheCursorAndTheStatusOnEveryPath) {
  // One way to make a save fail. The function spoils an input or prepares the database after the
  // window is open, so that everything else in the save is in order and only this cause is tested.
  struct Failure {
    const char* what;
    std::function<void(THostServiceForm&)> set;
    bool refused;  // an error box rather than an exception
  };
  // The first amount has a letter O among its digits. In the attendance 12.5 the point is not
  // followed by three digits, so it is no thousands mark and the text is refused, not read as 125.
  const Failure failures[] = {
      {"amount", [](THostServiceForm& f) { f.Edit10->SetText("15O000"); }, true},
      {"empty amount", [](THostServiceForm& f) { f.Edit11->SetText(""); }, true},
      {"fraction", [](THostServiceForm& f) { f.Edit11->SetText("1,5"); }, true},
      {"attendance", [](THostServiceForm& f) { f.Attendance().SetText("12.5"); }, true},
      {"counter", [this](THostServiceForm& f) {
         // Plants a last row whose counter is 99999. The next save would have to count on from it,
         // finds no five-digit number left and is refused with a box.
         Exec("insert into " + std::string(f.Kind().table) + "(kode) values ('" + f.Kind().prefix +
              "-01012030-99999')");
       }, true},
      {"database", [this](THostServiceForm& f) {
         // Lets the window's own checks pass and makes the insert itself fail in the database.
         // This takes the other way out of the save: an exception reaches the caller and no box is
         // shown.
         Exec("create trigger tst_host_fail before insert on " + std::string(f.Kind().table) +
              " for each row signal sqlstate '45000' set message_text='tst_host_fail'");
       }, false},
  };
  for (THostServiceForm* form : {static_cast<THostServiceForm*>(FIbadahSektor),
                                 static_cast<THostServiceForm*>(FIbadahSyukur)}) {
    for (const Failure& failure : failures) {
      SCOPED_TRACE(std::string(form->Kind().table) + ": " + failure.what);
      THostServiceForm& f = Open(form);
      failure.set(f);
      dialogs.shown.clear();
      if (failure.refused) {
        f.SpeedButton6->Click();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtError);
      } else {
        EXPECT_ANY_THROW(f.SpeedButton6->Click());
        EXPECT_TRUE(dialogs.shown.empty());
      }
      // The same three checks hold for refusals and exceptions alike, so the cursor and status
      // must be given back on the way out of the save and not merely after a success.
      EXPECT_EQ(Screen->Cursor(), crDefault);
      EXPECT_EQ(Status(f), "");
      EXPECT_EQ(f.Edit1->Text(), "[Auto]");
      // The name has to be free again before the second window's case creates a trigger of the
      // same name on its own table.
      Exec("drop trigger if exists tst_host_fail");
      // Leaves out the row planted by the counter case; any other row would have come from the
      // failed save.
      EXPECT_EQ(Value("select count(*) from " + std::string(f.Kind().table) + " where kode not like '%-99999'"),
                "0");
      // Takes the planted 99999 row away too. If it stayed, the database case would be refused for
      // its number and never reach the trigger.
      Exec("delete from " + std::string(f.Kind().table));
    }
  }
}

TEST_F(HostServices, AValidatedSectorServiceOpensOnlyWithItsCoordinatorsPin) {
  // Three services for three ways of opening: the coordinator ANDREAS has a PIN, CORNELIS is not
  // on the council, and the last service has no coordinator. This table has no column for the
  // host's kind, so the window must tell it from the number: NIP- gives Pendeta and NJ- gives
  // Jemaat.
  Exec("insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,ayat,tema_kotbah,pf,nama_pf,"
       "liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,sts_pf) values "
       "('IS-01012026-10000','2026-01-07','18:30:00','3','NIP-10001','PDT TUAN RUMAH','Yoh 3','Kasih','MJ-93101-2',"
       "'ZHS BERTA','MJ-93101-2','','250000','0',31,'Baik','NJ-93100.10000','Majelis'),"
       "('IS-01012026-10001','2026-01-14','19:00:00','5','NJ-93100.10002','ZHS CORNELIS','','','','','','',0,0,"
       "5,'','NJ-93100.10002','Pendeta'),"
       "('IS-01012026-10002','2026-01-21','19:00:00','10','NJ-93100.10001','ZHS BERTA','','','','','','',0,0,"
       "8,'','','Vikaris')");
  THostServiceForm& f = Open(FIbadahSektor);
  THostServiceSearch& s = Search(FCariIbadahSektor);
  // The double click opens the query's current row, so the row is chosen by moving the query.
  app::DM->Q3->First();

  // Cancel leaves everything as it was.
  WhileShown(FValidasiIbadah, [&] { FValidasiIbadah->Button2->Click(); });
  s.DBGrid1DblClick(nullptr);
  EXPECT_TRUE(s.Showing());
  EXPECT_EQ(f.Edit1->Text(), "[Auto]");
  // The coordinator's PIN, not another council member's.
  WhileShown(FValidasiIbadah, [&] {
    EXPECT_EQ(FValidasiIbadah->Label5->Caption(), "Pnt. ZHS ANDREAS");
    // This is BERTA's PIN. She preaches and leads the liturgy in this very service, yet only the
    // coordinator's own PIN counts.
    FValidasiIbadah->Edit1->SetText("1234");
    FValidasiIbadah->Button1->Click();
    EXPECT_EQ(dialogs.shown.back().Text, "Maaf...PIN anda salah!");
    EXPECT_EQ(f.Edit1->Text(), "[Auto]");
    // A wrong PIN leaves the window open, so the right one can be tried in the same callback;
    // accepting it closes the window and loads the service.
    FValidasiIbadah->Edit1->SetText("abc12");
    FValidasiIbadah->Button1->Click();
  });
  s.DBGrid1DblClick(nullptr);
  EXPECT_FALSE(s.Showing());
  EXPECT_EQ(f.Edit1->Text(), "IS-01012026-10000");
  EXPECT_EQ(kit::Chosen(*f.ComboBox1), "3");
  EXPECT_EQ(kit::Chosen(*f.ComboBox2), "Pendeta");
  EXPECT_EQ(f.Edit2->Text(), "NIP-10001");
  EXPECT_EQ(kit::Chosen(*f.ComboBox3), "Majelis");
  // The row stores only the council number; the name beside it is looked up again when the service
  // is opened.
  EXPECT_EQ(f.Edit8->Text(), "[MJ-93101-2]ZHS BERTA");
  EXPECT_EQ(f.Edit9->Text(), "");
  EXPECT_EQ(f.Edit10->Text(), "250000");
  EXPECT_EQ(f.Edit14->Text(), "31");
  EXPECT_EQ(rtl::FormatDateTime("hh:nn", f.DateTimePicker2->DateTime()), "18:30");
  EXPECT_EQ(f.Edit12->Text(), "NJ-93100.10000");
  EXPECT_EQ(f.Edit13->Text(), "ZHS ANDREAS");
  // Saved unchanged it keeps its number, its council numbers and its validation; the
  // time stays for the next new service.
  f.SpeedButton6->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Data Ibadah Sektor berhasil di-ubah");
  EXPECT_EQ(Rows("select jam,liturgos,pkt,validasi,jml_jemaat from ibadah_sektor where kode='IS-01012026-10000'"),
            "18:30:00,MJ-93101-2,,NJ-93100.10000,31;");
  EXPECT_EQ(rtl::FormatDateTime("hh:nn", f.DateTimePicker2->DateTime()), "18:30");
  // Still three rows, so the save changed the opened service and did not add a copy.
  EXPECT_EQ(Value("select count(*) from ibadah_sektor"), "3");

  // A coordinator who is no council member has no PIN: no PIN opens that service.
  Search(FCariIbadahSektor);
  app::DM->Q3->First();
  app::DM->Q3->Next();
  for (const char* pin : {"", "abc12", "1234"}) {
    WhileShown(FValidasiIbadah, [&] {
      // Title and name are both empty for someone who is not on the council, and only the point
      // and blank between them remain.
      EXPECT_EQ(FValidasiIbadah->Label5->Caption(), ". ");
      FValidasiIbadah->Edit1->SetText(pin);
      FValidasiIbadah->Button1->Click();
      EXPECT_EQ(dialogs.shown.back().Text, "Maaf...PIN anda salah!");
      // The refused PIN keeps the window open; without this cancel the double click would never
      // return.
      FValidasiIbadah->Button2->Click();
    });
    s.DBGrid1DblClick(nullptr);
    EXPECT_TRUE(s.Showing());
  }
  // A service without a coordinator opens at once; a member host reopens as "Jemaat".
  app::DM->Q3->Last();
  s.DBGrid1DblClick(nullptr);
  EXPECT_FALSE(s.Showing());
  EXPECT_EQ(f.Edit1->Text(), "IS-01012026-10002");
  EXPECT_EQ(kit::Chosen(*f.ComboBox1), "10");
  EXPECT_EQ(kit::Chosen(*f.ComboBox2), "Jemaat");
  EXPECT_EQ(f.Edit8->Text(), "");
  f.SpeedButton6->Click();
  // The liturgist, PKT and coordinator that were empty when the service was opened are stored
  // empty again, not as a pair of brackets or some default.
  EXPECT_EQ(Rows("select liturgos,pkt,validasi from ibadah_sektor where kode='IS-01012026-10002'"), ",,;");
}

TEST_F(HostServices, TheCoordinatorComesFromTheChosenSectorAndTheDutyMemberFromAnywhere) {
  THostServiceForm& f = Open(FIbadahSektor);
  // Picked in the member lookup, which lists only the chosen sector's members.
  kit::SelectExact(*f.ComboBox1, "3");
  WhileShown(registry::FCariNIJ, [&] {
    // Typing filters the lookup's list in Q4 at once. Three members have names beginning with ZHS,
    // but CORNELIS lives in sector 5, so two are listed.
    registry::FCariNIJ->Edit1->SetText("ZHS");
    EXPECT_EQ(app::DM->Q4->RecordCount(), 2);
    registry::FCariNIJ->Edit1->SetText("ZHS BERTA");
    registry::FCariNIJ->Button1->Click();
  });
  f.SpeedButton4->Click();
  EXPECT_EQ(f.Edit12->Text(), "NJ-93100.10001");
  EXPECT_EQ(f.Edit13->Text(), "ZHS BERTA");
  // The button is flat while its lookup is open and must be raised again once a member has been
  // taken.
  EXPECT_FALSE(f.SpeedButton4->Flat());
  // The liturgist from the council-member lookup, shown with the name.
  WhileShown(registry::FCariNIM, [&] {
    registry::FCariNIM->Edit1->SetText("ZHS ANDREAS");
    registry::FCariNIM->Button1->Click();
  });
  f.SpeedButton2->Click();
  EXPECT_EQ(f.Edit8->Text(), "[MJ-93100-1]ZHS ANDREAS");
  // Typed in, a member of another sector is not taken as the coordinator.
  f.Activate();
  kit::SelectExact(*f.ComboBox1, "3");
  f.Edit12->SetText("NJ-93100.10002");  // lives in sector 5
  EXPECT_EQ(f.Edit13->Text(), "");
  kit::SelectExact(*f.ComboBox1, "5");
  // The number is cleared and typed again so that it is looked up anew, this time against sector
  // 5; the sector alone was changed in the line before.
  f.Edit12->SetText("");
  f.Edit12->SetText("NJ-93100.10002");
  EXPECT_EQ(f.Edit13->Text(), "ZHS CORNELIS");
  THostServiceForm& g = Open(FIbadahSyukur);
  // No sector is chosen in this window, and a member of sector 5 is accepted all the same: the
  // duty member is not tied to a sector.
  g.Edit12->SetText("NJ-93100.10002");
  EXPECT_EQ(g.Edit13->Text(), "ZHS CORNELIS");
}

TEST_F(HostServices, AThanksgivingServiceReopensWithoutAPinAndKeepsItsHostKind) {
  // Unlike the sector table, this one keeps the host's kind as a word in tuan_rumah and the number
  // apart in nij, so the kind can change while the number stays.
  Exec("insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,nama_tuan_rumah,ayat,judul_ibadah,pf,nama_pf,"
       "liturgos,pkt,kolekte,syukur,keterangan,validasi,sts_pf,jml_jemaat) values ('IY-01012026-10000','2026-02-01',"
       "'10:15:00','7','Mahasiswa Praktek','NIM-10003','MHS TUAN RUMAH','Rut 1','Masuk Rumah Baru','Eksternal',"
       "'TAMU','MJ-93100-1','MJ-93101-2',100000,5000,'','NJ-93100.10001','Eksternal',42)");
  THostServiceForm& f = Open(FIbadahSyukur);
  THostServiceSearch& s = Search(FCariIbadahSyukur);
  s.DBGrid1DblClick(nullptr);  // validated, yet no PIN is asked
  EXPECT_FALSE(s.Showing());
  EXPECT_EQ(f.Edit1->Text(), "IY-01012026-10000");
  EXPECT_EQ(kit::Chosen(*f.ComboBox2), "Mahasiswa Praktek");
  EXPECT_EQ(f.Edit2->Text(), "NIM-10003");
  EXPECT_EQ(kit::Chosen(*f.ComboBox4), "Masuk Rumah Baru");
  // This window shows the bare council number, where the sector window adds brackets and the name.
  // The save below must store such a plain number unchanged.
  EXPECT_EQ(f.Edit8->Text(), "MJ-93100-1");
  EXPECT_EQ(f.Edit5->Text(), "42");
  EXPECT_EQ(f.Edit13->Text(), "ZHS BERTA");
  EXPECT_TRUE(f.Edit7->ReadOnly());
  // Another host kind keeps the picked number; the save stores the new kind with it.
  kit::SelectExact(*f.ComboBox2, "Jemaat");
  EXPECT_EQ(f.Edit2->Text(), "NIM-10003");
  f.SpeedButton6->Click();
  EXPECT_EQ(dialogs.shown.back().Text, "Data Ibadah Syukur berhasil di-ubah");
  EXPECT_EQ(Rows("select tuan_rumah,nij,jam,liturgos,pkt,jml_jemaat,judul_ibadah from ibadah_syukur"),
            "Jemaat,NIM-10003,10:15:00,MJ-93100-1,MJ-93101-2,42,Masuk Rumah Baru;");
}

// An attendance never stored comes back as 0, which the next save takes.
TEST_F(HostServices, AnAttendanceNeverStoredReopensAsZero) {
  // The attendance column is left out of both inserts, so it holds whatever the table gives a row
  // that names none. The empty validasi lets the sector service open without a PIN.
  Exec("insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,pf,kolekte,syukur,validasi) values "
       "('IS-01012026-10000','2026-01-07','19:00:00','3','Presbiter','PRESBITER','Eksternal',0,0,'')");
  Exec("insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,judul_ibadah,pf,kolekte,syukur,validasi) values "
       "('IY-01012026-10000','2026-02-01','10:15:00','7','Pendeta','Masuk Rumah Baru','Eksternal',0,0,'')");
  // Pairs each window with its search, its attendance input and its table, so that both kinds run
  // through the same steps.
  const std::tuple<THostServiceForm*, THostServiceSearch*, TEdit*, const char*> kinds[] = {
      {FIbadahSektor, FCariIbadahSektor, FIbadahSektor->Edit14, "ibadah_sektor"},
      {FIbadahSyukur, FCariIbadahSyukur, FIbadahSyukur->Edit5, "ibadah_syukur"}};
  for (auto [form, search, attendance, table] : kinds) {
    SCOPED_TRACE(table);
    THostServiceForm& f = Open(form);
    // A value other than 0 is typed first; otherwise the 0 checked below could simply be left from
    // the new service.
    attendance->SetText("12");
    Search(search).DBGrid1DblClick(nullptr);
    EXPECT_EQ(attendance->Text(), "0");
    f.SpeedButton6->Click();
    // Checks two things in one text: a single row, so the save was an update, and an attendance of
    // 0. A null attendance would make the whole concat null.
    EXPECT_EQ(Value(std::string("select concat(count(*),' ',max(jml_jemaat)) from ") + table), "1 0");
  }
}

// The searches' "Print" is laid out in red.
TEST_F(HostServices, TheSearchesPrintButtonIsRed) {
  for (THostServiceSearch* s : {static_cast<THostServiceSearch*>(FCariIbadahSektor),
                                static_cast<THostServiceSearch*>(FCariIbadahSyukur)}) {
    SCOPED_TRACE(s->Name());
    EXPECT_EQ(s->Button5->Font().Color(), clRed);
    // The search button serves as a comparison: the red must belong to the print button and not to
    // the window's font.
    EXPECT_NE(s->Button1->Font().Color(), clRed);
  }
}

TEST_F(HostServices, SearchesFilterAndDelete) {
  // The rows differ in both day and sector, so that each filter picks another pair: the dates take
  // the first two, sector 3 takes the first and the last.
  Exec("insert into ibadah_sektor(kode,tgl,sekpel,validasi) values ('IS-01012026-10000','2026-01-04','3',"
       "'NJ-93100.10000'),('IS-01012026-10001','2026-01-11','4',''),('IS-01012026-10002','2026-02-01','3','')");
  THostServiceSearch& s = Search(FCariIbadahSektor);
  EXPECT_EQ(app::DM->Q3->RecordCount(), 3);
  EXPECT_FALSE(s.ComboBox1->Enabled());
  s.RadioButton1->SetChecked(true);
  EXPECT_EQ(s.StatusBar1->Panels()[0]->Text(), "Pencarian Berdasarkan : \"Tanggal\"");
  s.DateTimePicker1->SetDateTime(rtl::EncodeDate(2026, 1, 4));
  s.DateTimePicker2->SetDateTime(rtl::EncodeDate(2026, 1, 11));
  s.Button1Click(nullptr);
  EXPECT_EQ(app::DM->Q3->RecordCount(), 2);  // both end days
  s.RadioButton2->SetChecked(true);
  EXPECT_EQ(s.StatusBar1->Panels()[0]->Text(), "Pencarian Berdasarkan : \"Sektor Pelayanan\"");
  EXPECT_TRUE(s.ComboBox1->Enabled());
  EXPECT_FALSE(s.DateTimePicker1->Enabled());
  // The dates stay in the disabled pickers, but the sector 3 service of 1 February lies outside
  // them and must be found, so only the chosen kind of filter applies.
  kit::SelectExact(*s.ComboBox1, "3");
  s.Button1Click(nullptr);
  EXPECT_EQ(app::DM->Q3->RecordCount(), 2);
  // A validated service is deleted like any other; then the whole list again.
  app::DM->Q3->First();
  // The answer is queued before the click, because the question is asked and answered inside it.
  dialogs.answers.push_back(mrYes);
  s.Button2Click(nullptr);
  EXPECT_EQ(dialogs.shown.back().Text, "Apakah anda yakin record ini mau dihapus?");
  EXPECT_EQ(Rows("select kode from ibadah_sektor order by id"), "IS-01012026-10001;IS-01012026-10002;");
  // Two rows remain because the list is no longer filtered: with sector 3 still in force there
  // would be just one.
  EXPECT_EQ(app::DM->Q3->RecordCount(), 2);

  // The thanksgiving search by the whole occasion text.
  Exec("insert into ibadah_syukur(kode,tgl,judul_ibadah) values ('IY-01012026-10000','2026-01-04','Syukur Baptis'),"
       "('IY-01012026-10001','2026-01-05','Syukur Sidi')");
  THostServiceSearch& t = Search(FCariIbadahSyukur);
  t.RadioButton3->SetChecked(true);
  EXPECT_EQ(t.StatusBar1->Panels()[0]->Text(), "Pencarian Berdasarkan : \"Jenis Ibadah\"");
  EXPECT_TRUE(t.ComboBox2->Enabled());
  EXPECT_FALSE(t.ComboBox1->Enabled());
  // Both occasions begin with the word Syukur, so a search by that first word would find two rows
  // where one is expected.
  kit::SelectExact(*t.ComboBox2, "Syukur Sidi");
  t.Button1Click(nullptr);
  // Stops the test here if the row is missing, since the next line reads a field of the current
  // row.
  ASSERT_EQ(app::DM->Q3->RecordCount(), 1);
  EXPECT_EQ(app::DM->Q3->FieldByName("kode")->AsString(), "IY-01012026-10001");
}

TEST_F(HostServices, PrintedFormsCarryTheServiceItsPeopleAmountsAndStatus) {
  Exec("delete from gereja");
  Exec("insert into gereja(id,nama_gereja,alamat) values (1,'GPBH JEMAAT MATA AIR TAVIR','Jl. Pemuda No. 17, Tavir')");
  // Chosen to reach the special cases of the form: a PKT number that belongs to no council member,
  // an amount of zero, and a coordinator, which makes the service a validated one.
  Exec("insert into ibadah_sektor(kode,tgl,jam,sekpel,tuan_rumah,nama_tuan_rumah,ayat,tema_kotbah,pf,nama_pf,"
       "liturgos,pkt,kolekte,syukur,jml_jemaat,keterangan,validasi,sts_pf) values "
       "('IS-01012026-10000','2026-01-07','19:00:00','3','NJ-93100.10001','ZHS BERTA','Yohanes 3:16-21',"
       "'Kasih Allah bagi dunia','MJ-93101-2','ZHS BERTA','MJ-93100-1','MJ-99999-9',1500000,0,31,"
       "'Ibadah berjalan lancar dan khidmat.','NJ-93100.10000','Majelis')");
  Search(FCariIbadahSektor).Button5Click(nullptr);
  ASSERT_EQ(previews.shown.size(), 1u);
  const report::TReportPage& page = previews.shown[0].Pages.at(0);
  const char sep = rtl::DefaultNumberFormat().thousandSeparator;
  // The expected amounts are written with commas and changed to the system's thousands separator,
  // so the test does not depend on the regional settings.
  auto grouped = [sep](std::string s) {
    for (char& c : s)
      if (c == ',') c = sep;
    return s;
  };
  // Returns a marker for an item that is not on the page at all, so that an expected empty text
  // means the item was printed empty and not that it is gone.
  auto text = [](const report::TReportPage& p, const char* name) {
    auto t = p.Texts(name);
    return t.empty() ? std::string("(none)") : t[0];
  };
  EXPECT_EQ(text(page, "QRLabel4"), "IBADAH SEKTOR PELAYANAN");
  // With a coordinator the form is headed REALISASI; the thanksgiving service further down has
  // none and prints DRAFT.
  EXPECT_EQ(text(page, "QRLabel87"), "Form : REALISASI Ibadah");
  EXPECT_EQ(text(page, "QRLabel26"), "19:00:00");
  // The title comes from the council register and is put before the name. A preacher who is not on
  // the council, like the student in the second form, prints without one.
  EXPECT_EQ(text(page, "QRLabel30"), "Dkn. ZHS BERTA");
  EXPECT_EQ(text(page, "QRLabel91"), "Kasih Allah bagi dunia");
  EXPECT_EQ(text(page, "QRLabel97"), "Pnt. ZHS ANDREAS");
  EXPECT_EQ(text(page, "QRLabel100"), ". ");  // no such council member
  EXPECT_EQ(text(page, "QRLabel33"), grouped("1,500,000"));
  EXPECT_EQ(text(page, "QRLabel34"), "");  // zero prints nothing
  // The sum of both amounts, 1500000 + 0. The second form tests it with two real amounts: 100000 +
  // 5250 = 105250.
  EXPECT_EQ(text(page, "QRLabel65"), grouped("1,500,000"));
  EXPECT_EQ(text(page, "QRLabel59"), "ZHS ANDREAS");
  EXPECT_EQ(text(page, "LabelTanggal"), "Tanggal Cetak");
  EXPECT_EQ(text(page, "LabelJam"), "Jam Cetak");
  EXPECT_EQ(reptest::TextsRunningIntoOtherItems(previews.shown[0]), std::vector<std::string>{});

  Exec("insert into ibadah_syukur(kode,tgl,jam,sekpel,tuan_rumah,nij,nama_tuan_rumah,ayat,judul_ibadah,pf,nama_pf,"
       "liturgos,pkt,kolekte,syukur,keterangan,validasi,sts_pf,jml_jemaat) values ('IY-01012026-10000','2026-02-01',"
       "'10:15:00','7','Pendeta','NIP-10003','PDT TUAN RUMAH','Rut 1:16','Kenaikan Jabatan/Pangkat','NIM-1',"
       "'MAHASISWA PRAKTEK','MJ-93100-1','MJ-93101-2',100000,5250,'Syukur.','','Mahasiswa Praktek',42)");
  Search(FCariIbadahSyukur).Button5Click(nullptr);
  ASSERT_EQ(previews.shown.size(), 2u);
  // Taken afresh from the second preview. The reference to the first page is not used after this
  // print, since adding a preview may move the stored ones.
  const report::TReportPage& thanks = previews.shown[1].Pages.at(0);
  EXPECT_EQ(text(thanks, "QRLabel4"), "IBADAH PENGUCAPAN SYUKUR");
  EXPECT_EQ(text(thanks, "QRLabel87"), "Form : DRAFT Ibadah");
  EXPECT_EQ(text(thanks, "QRLabel28"), "Pendeta");
  EXPECT_EQ(text(thanks, "QRLabel94"), "PDT TUAN RUMAH");
  EXPECT_EQ(text(thanks, "QRLabel91"), "Kenaikan Jabatan/Pangkat");
  EXPECT_EQ(text(thanks, "QRLabel30"), "MAHASISWA PRAKTEK");
  EXPECT_EQ(text(thanks, "QRLabel100"), "Dkn. ZHS BERTA");
  EXPECT_EQ(text(thanks, "QRLabel65"), grouped("105,250"));
  EXPECT_EQ(text(thanks, "QRLabel59"), "");
  EXPECT_EQ(text(thanks, "LabelTanggal"), "Tanggal Cetak");
  EXPECT_EQ(reptest::TextsRunningIntoOtherItems(previews.shown[1]), std::vector<std::string>{});
  Exec("delete from gereja");
}

TEST_F(HostServices, TheMainWindowsEntriesOpenBothWindowsOnANewService) {
  const std::pair<TMenuItem*, THostServiceForm*> entries[] = {{shell::FMenu->S5, FIbadahSektor},
                                                              {shell::FMenu->P14, FIbadahSyukur}};
  for (auto [item, form] : entries) {
    std::string seen;
    // The form is copied into the lambda by name because a structured binding cannot be captured
    // like an ordinary variable before C++20.
    WhileShown(form, [&, form = form] {
      seen = form->Caption() + " " + form->Edit1->Text();
      // Closes the window from inside, which lets the menu click below return.
      form->SpeedButton9->Click();
    });
    item->Click();
    EXPECT_FALSE(form->Showing());
    EXPECT_EQ(seen, form == FIbadahSektor ? "Ibadah >> Ibadah Sektor [Auto]" : "Ibadah >> Ibadah Syukur [Auto]");
  }
}

// Every service entry window carries the program's icon in its title bar, as the Sunday
// and feast windows do: a dialog frame would show none.
TEST_F(HostServices, EveryServiceWindowShowsTheTitleIcon) {
  Make(FIbadahMinggu);
  Make(FIbadahHariRayaGerejawi);
  Make(FIbadahPelkat);
  TForm* windows[] = {FIbadahMinggu, FIbadahHariRayaGerejawi, FIbadahSektor, FIbadahSyukur, FIbadahPelkat};
  for (TForm* form : windows) {
    const HWND h = form->Handle();
    // Windows draws no title icon on a window with the dialog frame style, and none without a
    // system menu, so both styles are checked on the real window handle.
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0) << form->Name();
    EXPECT_NE(GetWindowLongPtrW(h, GWL_STYLE) & WS_SYSMENU, 0) << form->Name();
  }
  // The sector window's title bar, for a person to look at.
  WhileShown(FIbadahSektor, [] {
    // Lets the pending paint messages run, so that the picture shows a finished window.
    gui::Application->ProcessMessages();
    gui::TBitmap shot;
    guitest::ShotOfWindow(FIbadahSektor->Handle(), shot);
    report::SaveBitmapToPng(shot, std::string("Z:") + KORVAN_REG_OUT + "/window_FIbadahSektor.png");
    FIbadahSektor->SpeedButton9->Click();
  });
  shell::FMenu->S5->Click();
}

// Every heading of the services' search grids and of the loan form's grid shows whole.
TEST_F(HostServices, GridHeadingsShowWhole) {
  Make(FPeminjamanBarang);
  const std::pair<TCustomForm*, TDBGrid*> grids[] = {{FCariIbadahSektor, FCariIbadahSektor->DBGrid1},
                                                      {FCariIbadahSyukur, FCariIbadahSyukur->DBGrid1},
                                                      {FPeminjamanBarang, FPeminjamanBarang->DBGrid1}};
  for (auto [form, grid] : grids) {
    // Checked twice: here before the window is shown, and again in the callback on the headings as
    // they are really drawn.
    EXPECT_EQ(guitest::CutGridHeadings(*grid), std::vector<std::string>{}) << form->Name();
    // The window, for a person to look at.
    WhileShown(form, [form = form, grid = grid] {
      gui::Application->ProcessMessages();
      EXPECT_EQ(guitest::HeadingsDrawnCut(*grid), std::vector<std::string>{}) << form->Name();
      gui::TBitmap shot;
      guitest::ShotOfWindow(form->Handle(), shot);
      report::SaveBitmapToPng(shot, std::string("Z:") + KORVAN_REG_OUT + "/window_" + form->Name() + ".png");
      form->Close();
    });
    // Opened directly, without a menu entry; the callback above closes the window and so ends this
    // call.
    form->ShowModal();
  }
}

// Every lookup button of the four service windows opens the lookup of the kind
// chosen beside it (or its one lookup) with that kind's hint and is flagged; a
// kind without a lookup opens none and leaves the button as it was.
TEST_F(HostServices, EachLookupButtonOpensTheLookupOfItsKindWithItsHint) {
  // The fixture makes only the council and member lookups and the two host service windows; the
  // rest of what this test opens has to be made here.
  Make(FIbadahMinggu);
  Make(FIbadahHariRayaGerejawi);
  Make(registry::FCariNIP);
  Make(registry::FCariNIV);
  Make(registry::FCariNIMPra);
  // Whichever lookup comes up is noted with its hint (in capitals: the member lookup's
  // input shows them) and whether the button was flagged, and closed again.
  const std::vector<registry::lookup::TLookupDialog*> lookups = {
      registry::FCariNIP, registry::FCariNIV, registry::FCariNIMPra, registry::FCariNIM, registry::FCariNIJ};
  std::string opened;
  TSpeedButton* clicked = nullptr;
  bool flagged = false;
  // A lookup holds up the button's click until it is closed, so the test cannot look at it from
  // its own flow. The timer fires while the lookup is waiting, notes what it sees and closes it.
  auto* watch = new TTimer(Application);
  watch->SetInterval(1);
  watch->OnTimer = [&](rtl::TObject*) {
    for (registry::lookup::TLookupDialog* l : lookups) {
      if (!l->Showing()) continue;
      opened = l->Name() + "|" + rtl::UpperCase(l->Edit1->Text());
      // Read while the lookup is still open, which is when the button has to be flat.
      flagged = clicked->Flat();
      l->Close();
    }
  };
  for (TServiceForm* f : {static_cast<TServiceForm*>(FIbadahMinggu), static_cast<TServiceForm*>(FIbadahHariRayaGerejawi)}) {
    f->Show();
    f->Activate();
  }
  TServiceForm& sunday = *FIbadahMinggu;
  TServiceForm& feast = *FIbadahHariRayaGerejawi;
  THostServiceForm& sector = Open(FIbadahSektor);
  THostServiceForm& thanks = Open(FIbadahSyukur);
  const char* const pastor = "FCariNIP|[KETIK NAMA PENDETA DISINI]";
  const char* const council = "FCariNIM|[KETIK NAMA MAJELIS DISINI]";
  const char* const member = "FCariNIJ|[KETIK NAMA JEMAAT DISINI]";
  const char* const student = "FCariNIMPra|[KETIK NAMA MAHASISWA PRAKTEK DISINI]";
  struct Case {
    const char* what;
    TComboBox* kinds;  // none for a button with one lookup
    const char* kind;
    TSpeedButton* button;
    std::string opened;  // empty: none
  };
  // The preacher's student lookup has a shorter hint in the sector window than in the others.
  // Kinds with an empty last column, Eksternal and Presbiter, must open nothing.
  const Case cases[] = {
      {"Sunday preacher", sunday.ComboBox2, "Pendeta", sunday.SpeedButton4, pastor},
      {"Sunday preacher", sunday.ComboBox2, "Vikaris", sunday.SpeedButton4, "FCariNIV|[KETIK NAMA VIKARIS DISINI]"},
      {"Sunday preacher", sunday.ComboBox2, "Mahasiswa Praktek", sunday.SpeedButton4, student},
      {"Sunday preacher", sunday.ComboBox2, "Majelis", sunday.SpeedButton4, council},
      {"Sunday preacher", sunday.ComboBox2, "Eksternal", sunday.SpeedButton4, ""},
      {"feast preacher", feast.ComboBox2, "Majelis", feast.SpeedButton4, council},
      {"Sunday duty", nullptr, "", sunday.SpeedButton3, council},
      {"sector host", sector.ComboBox2, "Pendeta", sector.SpeedButton1, pastor},
      {"sector host", sector.ComboBox2, "Jemaat", sector.SpeedButton1, member},
      {"sector host", sector.ComboBox2, "Presbiter", sector.SpeedButton1, ""},
      {"thanksgiving host", thanks.ComboBox2, "Mahasiswa Praktek", thanks.SpeedButton1, student},
      {"sector preacher", sector.ComboBox3, "Mahasiswa Praktek", sector.SpeedButton5,
       "FCariNIMPra|[KETIK NAMA MAHASISWA DISINI]"},
      {"sector preacher", sector.ComboBox3, "Majelis", sector.SpeedButton5, council},
      {"sector preacher", sector.ComboBox3, "Eksternal", sector.SpeedButton5, ""},
      {"thanksgiving preacher", thanks.ComboBox3, "Mahasiswa Praktek", thanks.SpeedButton5, student},
      {"sector liturgist", nullptr, "", sector.SpeedButton2, council},
      {"thanksgiving PKT", nullptr, "", thanks.SpeedButton3, council},
      {"sector deposit", nullptr, "", sector.SpeedButton4, member},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.kind);
    if (c.kinds) kit::SelectExact(*c.kinds, c.kind);
    // Raised before the click, so that a flat button left by an earlier row with the same button
    // is not taken for this one's flag.
    c.button->SetFlat(false);
    // Set before the click, because the timer follows this pointer as soon as a lookup appears.
    clicked = c.button;
    opened.clear();
    flagged = false;
    c.button->Click();
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(flagged, !c.opened.empty());
    // With no lookup the timer noted nothing, so the button itself is asked whether it stayed
    // raised.
    if (c.opened.empty()) {
      EXPECT_FALSE(c.button->Flat());
    }
  }
  // The timer's handler refers to locals of this test, so it has to go before they do.
  delete watch;
}

TEST_F(HostServices, EveryLookupRowOfBothWindowsNamesTheirControls) {
  // The lower bound on the result keeps the check from passing without having looked at anything,
  // for instance if a window name no longer matched a row.
  EXPECT_GE(CheckLookupRows({"FIbadahSektor", "FIbadahSyukur"}), 15);
}

}  // namespace
