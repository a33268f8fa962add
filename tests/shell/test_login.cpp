#include <gtest/gtest.h>

#include "gui/Dialogs.h"
#include "rtl/DateUtils.h"
#include "tests/data/DbRelay.h"
#include "tests/shell/ShellTestSupport.h"

using namespace gui;
using app::DM;
using shell::FLogin;
using shell::FMenu;

namespace {

class LoginWindow : public shelltest::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Exec("delete from user where username like 'tst_login%'");
    Exec("insert into user(nama,username,pswd,id_kategori,active) values ('UJI','tst_login','rahasia','10','T')");
    // Today has been checked already unless a test says otherwise.
    Exec("insert into check_update_pelkat(tgl) values (curdate())");
  }
  void TearDown() override {
    // A test that failed while the account table was moved away puts it back.
    if (Value("select count(*) from information_schema.tables where table_schema=database() and "
              "table_name='tst_login_user'") != "0")
      Exec("rename table tst_login_user to user");
    Exec("delete from user where username like 'tst_login%'");
    ShellFixture::TearDown();
  }
  // Lets the message loop run until the status timer has ticked. It ticks only when the
  // status changes and once after it is enabled: it is enabled afresh for this.
  void RunTimer() {
    int ticks = 0;
    auto previous = FLogin->Timer1->OnTimer;
    FLogin->Timer1->OnTimer = [&](rtl::TObject* s) {
      previous(s);
      ++ticks;
    };
    FLogin->Timer1->SetEnabled(false);
    FLogin->Timer1->SetEnabled(true);
    while (ticks < 1) Application->HandleMessage();
    FLogin->Timer1->OnTimer = previous;
  }
  // Types the account and presses Enter in the password edit. While the main window is
  // up, `whileShown` runs inside it; then the main window is closed (the logout).
  void LogIn(const std::string& user, const std::string& password, std::function<void()> whileShown = {}) {
    FLogin->Edit1->SetText(user);
    FLogin->Edit2->SetText(password);
    // Acts only inside the main window's own loop, and never after this call.
    gui::TTimer closer(nullptr);
    closer.SetInterval(1);
    closer.OnTimer = [&](rtl::TObject*) {
      if (!FMenu->Showing()) return;
      closer.SetEnabled(false);
      shown = true;
      if (whileShown) whileShown();
      FMenu->Close();
    };
    wchar_t enter = 13;
    FLogin->Edit2KeyPress(FLogin->Edit2, enter);
  }
  std::string Active() { return Value("select active from user where username='tst_login'"); }
  // Another running copy of the program, logged in as tst_login on its own connection.
  std::unique_ptr<data::TZConnection> OtherCopy() {
    auto c = apptest::OpenTestConnection();
    data::TZQuery q(nullptr);
    q.SetConnection(c.get());
    EXPECT_TRUE(shell::ClaimSessionLock(q, "tst_login"));
    return c;
  }
  bool shown = false;
};

TEST_F(LoginWindow, StartsWithTheServerUnreachable) {
  app::ConnectionSettings().Port = 1;
  Start();
  EXPECT_TRUE(FLogin->Showing());
  EXPECT_EQ(FLogin->Caption(), "Akses KORVAN 8.20");
  // The connection attempt itself is silent; the reset's query reports the failure.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Caption, "KORVAN");
  EXPECT_EQ(dialogs.shown[0].Type, TMsgDlgType::mtError);
  EXPECT_FALSE(dialogs.shown[0].Text.empty());
  EXPECT_EQ(FLogin->StatusBar3->Panels()[0]->Text(), "");
  RunTimer();
  EXPECT_EQ(FLogin->StatusBar1->Panels()[1]->Text(), "DATABASE : DISCONNECT");
  // A login attempt then fails with the fixed message.
  dialogs.shown.clear();
  LogIn("tst_login", "rahasia");
  EXPECT_FALSE(shown);
  EXPECT_EQ(Texts(), "Network atau Database tidak Connect!|");
  EXPECT_EQ(FLogin->Edit1->Text(), "tst_login");  // the fields keep their text
}

// A server that does not answer (stopped, as the program sees it through a relay the
// test cuts): the status bar and a box say so, a login is refused with the fixed message;
// once the server answers, the same login goes through without a restart.
TEST_F(LoginWindow, LogsInOnceTheServerAnswers) {
  dbtest::TDbRelay relay(dbtest::TestPort());
  relay.Cut();
  app::ConnectionSettings().Port = relay.Port();
  Start();
  EXPECT_EQ(Texts(),
            "Koneksi ke server database terputus. Perintah tidak dapat dijalankan.\nIsian di layar tetap ada: coba "
            "lagi setelah server database tersambung kembali.|");
  RunTimer();
  EXPECT_EQ(FLogin->StatusBar1->Panels()[1]->Text(), "DATABASE : DISCONNECT");
  dialogs.shown.clear();
  LogIn("tst_login", "rahasia");
  EXPECT_FALSE(shown);
  EXPECT_EQ(Texts(), "Network atau Database tidak Connect!|");

  relay.Restore();
  dialogs.shown.clear();
  LogIn("tst_login", "rahasia");
  EXPECT_TRUE(shown);
  EXPECT_EQ(Texts(), "");
}

TEST_F(LoginWindow, ConnectsAndShowsTheChurchName) {
  Exec("delete from gereja");
  Exec("insert into gereja(nama_gereja, alamat) values ('GEREJA UJI', 'Jl. Uji 1')");
  FLogin->Edit1->SetText("sisa");
  Start();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(FLogin->Height(), shell::TFLogin::NormalHeight);
  EXPECT_EQ(FLogin->Edit1->Text(), "");
  EXPECT_EQ(FLogin->StatusBar3->Panels()[0]->Text(), "GEREJA UJI");
  EXPECT_TRUE(FLogin->Edit1->Focused());
  RunTimer();
  EXPECT_EQ(FLogin->StatusBar1->Panels()[1]->Text(), "DATABASE : CONNECT");
  // Its status bars are the class layer's own: the common controls library, slow to start
  // under Wine, is not loaded for the login window.
  EXPECT_EQ(GetModuleHandleW(L"comctl32.dll"), nullptr);
  std::string net = FLogin->StatusBar1->Panels()[0]->Text();
  EXPECT_TRUE(net == "NETWORK : CONNECT" || net == "NETWORK : DISCONNECT") << net;
  // A lost connection shows without anything else happening in the window.
  DM->ZConnection1->Disconnect();
  bool late = false;
  gui::TTimer giveUp(nullptr);
  giveUp.SetInterval(5000);
  giveUp.OnTimer = [&](rtl::TObject*) { late = true; };
  while (!late && FLogin->StatusBar1->Panels()[1]->Text() != "DATABASE : DISCONNECT") Application->HandleMessage();
  EXPECT_FALSE(late);
  Exec("delete from gereja");
  Start();
  EXPECT_EQ(FLogin->StatusBar3->Panels()[0]->Text(), "");
}

TEST_F(LoginWindow, LogsInShowsTheMainWindowAndLogsOutOnClose) {
  Start();
  std::string whileIn;
  // The account is found whatever the letter case typed; the name stays as typed.
  LogIn("TST_Login", "rahasia", [&] {
    whileIn = Active();
    EXPECT_EQ(FMenu->Label4->Caption(), "TST_Login");
    EXPECT_EQ(shell::CurrentUserName(), "TST_Login");
    EXPECT_FALSE(FLogin->Timer1->Enabled()) << "the hidden status rests";
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(whileIn, "Y");
  EXPECT_EQ(Active(), "T");
  EXPECT_TRUE(FLogin->Timer1->Enabled()) << "and is watched again";
  EXPECT_EQ(FLogin->Edit1->Text(), "");
  EXPECT_EQ(FLogin->Edit2->Text(), "");
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
}

TEST_F(LoginWindow, RefusesAWrongPasswordAndAnAccountAlreadyLoggedIn) {
  Start();
  LogIn("tst_login", "salah");
  EXPECT_FALSE(shown);
  EXPECT_EQ(Texts(), "Maaf...Username atau Password anda salah!|");
  EXPECT_EQ(FLogin->Edit1->Text(), "");  // the reset clears both fields
  EXPECT_EQ(FLogin->Edit2->Text(), "");

  // Another running copy is logged in with the account: it holds the session.
  dialogs.shown.clear();
  auto other = OtherCopy();
  Exec("update user set active='Y' where username='tst_login'");
  LogIn("tst_login", "rahasia");
  EXPECT_FALSE(shown);
  EXPECT_EQ(Texts(), "User ini sedang aktif!|");
  EXPECT_EQ(dialogs.shown[0].Caption, "Error");

  // Any other flag, an empty one included, lets the account in.
  dialogs.shown.clear();
  Exec("update user set active=NULL where username='tst_login'");
  LogIn("tst_login", "rahasia");
  EXPECT_TRUE(shown);
}

TEST_F(LoginWindow, PasswordsCompareExactly) {
  Exec("insert into user(nama,username,pswd,id_kategori,active) values ('UJI','tst_login_blank','Kunci ','10','T')");
  Start();
  const struct {
    const char* user;
    const char* password;
    bool in;
  } cases[] = {
      {"tst_login", "rahasia", true},   {"tst_login", "RAHASIA", false},      {"tst_login", "Rahasia", false},
      {"tst_login", "rahasia ", false}, {"tst_login_blank", "Kunci ", true},  {"tst_login_blank", "Kunci", false},
      {"tst_login_blank", "kunci ", false},
  };
  for (const auto& c : cases) {
    dialogs.shown.clear();
    shown = false;
    LogIn(c.user, c.password);
    EXPECT_EQ(shown, c.in) << c.user << " '" << c.password << "'";
    EXPECT_EQ(Texts(), c.in ? "" : "Maaf...Username atau Password anda salah!|") << c.user << " '" << c.password << "'";
  }
  // The stored passwords are as they were.
  EXPECT_EQ(Value("select concat('[',pswd,']') from user where username='tst_login_blank'"), "[Kunci ]");
  EXPECT_EQ(Value("select concat('[',pswd,']') from user where username='tst_login'"), "[rahasia]");
}

// A program that ended without logging out (killed, crashed) leaves the mark "Y" but no
// live session: the account logs in. A live session of another copy is refused until
// that copy's connection ends, whether it logged out or not.
TEST_F(LoginWindow, AStaleMarkIsToldFromALiveSession) {
  Start();
  Exec("update user set active='Y' where username='tst_login'");
  LogIn("tst_login", "rahasia", [&] {
    // While logged in, this copy holds the session: another copy is refused.
    data::TZQuery q(nullptr);
    q.SetConnection(db.get());
    EXPECT_FALSE(shell::ClaimSessionLock(q, "tst_login"));
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
  EXPECT_EQ(Active(), "T");

  auto other = OtherCopy();
  Exec("update user set active='Y' where username='tst_login'");
  shown = false;
  LogIn("TST_LOGIN", "rahasia");
  EXPECT_FALSE(shown);
  EXPECT_EQ(Texts(), "User ini sedang aktif!|");
  // The other copy is killed: the server ends its session with its connection.
  other.reset();
  dialogs.shown.clear();
  LogIn("tst_login", "rahasia");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
}

// The connection is lost while the account is logged in and made again by the next
// statement, on a new session of the server: that session holds the account as the lost
// one did, so another copy is still refused.
TEST_F(LoginWindow, AReconnectKeepsTheAccountInUse) {
  dbtest::TDbRelay relay(dbtest::TestPort());
  app::ConnectionSettings().Port = relay.Port();
  Start();
  std::string mine;
  bool otherClaimed = true;
  LogIn("tst_login", "rahasia", [&] {
    auto* q = DM->Q8;
    auto ask = [q](const std::string& sql) {
      q->SQL.Clear();
      q->SQL.Add(sql);
      q->ParamByName("un")->AsString("tst_login");
      q->Open();
      return q->Fields(0)->AsString();
    };
    const std::string holder =
        "select is_used_lock(concat('korvan.session.',md5(concat(database(),'/',:un))))=connection_id()";
    relay.Cut();
    EXPECT_ANY_THROW(ask(holder));
    relay.Restore();
    mine = ask(holder);  // runs on the new session
    data::TZQuery other(nullptr);
    other.SetConnection(db.get());
    otherClaimed = shell::ClaimSessionLock(other, "tst_login");
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(mine, "1");
  EXPECT_FALSE(otherClaimed);
  // The logout lets the new session's lock go.
  data::TZQuery q(nullptr);
  q.SetConnection(db.get());
  EXPECT_TRUE(shell::ClaimSessionLock(q, "tst_login"));
  shell::ReleaseSessionLock(q, "tst_login");
}

// The logout's update fails: the error is shown, the main window stays with the account
// still logged in, and a later logout goes through.
TEST_F(LoginWindow, AFailedLogoutKeepsTheMainWindowOpen) {
  Start();
  bool stayed = false, checked = false;
  std::string activeAfterFailure, boxes;
  LogIn("tst_login", "rahasia", [&] {
    Exec("rename table user to tst_login_user");
    guitest::RunSoon([&] {
      Exec("rename table tst_login_user to user");
      stayed = FMenu->Showing();
      activeAfterFailure = Active();
      boxes = Texts();
      checked = FMenu->Timer4->Enabled() && FMenu->Label4->Caption() == "tst_login";
      FMenu->Close();
    });
  });
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(checked);
  EXPECT_EQ(activeAfterFailure, "Y");
  ASSERT_EQ(dialogs.shown.size(), 1u) << boxes;
  EXPECT_EQ(dialogs.shown[0].Caption, "KORVAN");
  EXPECT_NE(dialogs.shown[0].Text.find("user"), std::string::npos) << dialogs.shown[0].Text;
  // The second logout went through and let the session go.
  EXPECT_FALSE(FMenu->Showing());
  EXPECT_EQ(Active(), "T");
  data::TZQuery q(nullptr);
  q.SetConnection(db.get());
  EXPECT_TRUE(shell::ClaimSessionLock(q, "tst_login"));
  shell::ReleaseSessionLock(q, "tst_login");
}

TEST_F(LoginWindow, TheFirstLoginOfTheDayStoresTheDayOnce) {
  Exec("delete from check_update_pelkat where tgl=curdate()");
  Start();
  LogIn("tst_login", "rahasia");
  EXPECT_TRUE(shown);
  EXPECT_EQ(Texts(), "Klik OK untuk proses Update PELKAT|");
  EXPECT_EQ(dialogs.shown[0].Caption, "Information");
  EXPECT_EQ(Value("select count(*) from check_update_pelkat where tgl=curdate()"), "1");

  dialogs.shown.clear();
  shown = false;
  LogIn("tst_login", "rahasia");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialogs.shown.empty()) << Texts();
  EXPECT_EQ(Value("select count(*) from check_update_pelkat where tgl=curdate()"), "1");
}

// A step that fails after the account was marked as logged in must not lock it out.
TEST_F(LoginWindow, AFailureAfterMarkingReleasesTheAccount) {
  Exec("rename table check_update_pelkat to tst_login_moved");
  Start();
  LogIn("tst_login", "rahasia");
  Exec("rename table tst_login_moved to check_update_pelkat");
  EXPECT_FALSE(shown);
  EXPECT_EQ(Texts(), "Network atau Database tidak Connect!|");
  EXPECT_EQ(Active(), "T");
  // So the next attempt is not refused as already active.
  dialogs.shown.clear();
  LogIn("tst_login", "rahasia");
  EXPECT_TRUE(shown);
}

// An error in the main window's activation is reported there; the main window still
// opens and the login handler is not left by an exception.
TEST_F(LoginWindow, AnErrorInTheMainWindowsActivationIsReportedThere) {
  Start();
  Exec("rename table gereja to tst_login_gereja");
  LogIn("tst_login", "rahasia");
  Exec("rename table tst_login_gereja to gereja");
  EXPECT_TRUE(shown);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Caption, "KORVAN");
  EXPECT_EQ(Active(), "T");
}

TEST_F(LoginWindow, TheRealExceptionBoxInTheMainWindowsActivation) {
  Start();
  gui::SetDialogService(nullptr);
  Exec("rename table gereja to tst_login_gereja");
  std::string boxText;
  gui::TTimer closer(nullptr);
  closer.SetInterval(5);
  closer.OnTimer = [&](rtl::TObject*) {
    TCustomForm* f = Screen->ActiveForm();
    if (!f || f->Caption() != "KORVAN") return;
    closer.SetEnabled(false);
    for (int i = 0; i < f->ComponentCount(); ++i)
      if (auto* l = dynamic_cast<TLabel*>(f->Components(i))) boxText = l->Caption();
    f->ModalResult = mrOk;
  };
  LogIn("tst_login", "rahasia");
  Exec("rename table tst_login_gereja to gereja");
  EXPECT_TRUE(shown);
  EXPECT_NE(boxText.find("gereja"), std::string::npos) << boxText;
}

TEST_F(LoginWindow, EnterInTheUserNameDoesNothing) {
  Start();
  FLogin->Edit1->SetText("tst_login");
  FLogin->Edit2->SetText("rahasia");
  SendMessageW(FLogin->Edit1->Handle(), WM_CHAR, 13, 0);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(Active(), "T");
}

}  // namespace
