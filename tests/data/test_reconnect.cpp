// A server that goes away and comes back, as the program's connection sees it (through a
// relay the test cuts): the statement that finds it gone fails as a lost connection, the
// next one after its return connects again by itself, the lines of the work tables are
// there again, and a group of statements that lost its connection halfway leaves nothing
// written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DbRelay.h"
#include "DbTestSupport.h"
#include "data/Transaction.h"
#include "data/WorkTables.h"

using data::TZQuery;
using dbtest::Sql;

namespace {

class Reconnect : public ::testing::Test {
 protected:
  void SetUp() override {
    admin_->ExecuteDirect("drop table if exists tst_rc_lines_temp");
    admin_->ExecuteDirect("drop table if exists tst_rc_rows");
    admin_->ExecuteDirect(
        "create table tst_rc_lines_temp(id int auto_increment primary key, nama varchar(50), qty int)"
        " default charset=utf8mb4");
    admin_->ExecuteDirect(
        "create table tst_rc_rows(nama varchar(50) primary key) engine=InnoDB default charset=utf8mb4");
    dbtest::Configure(*program_);
    program_->Port = relay_.Port();
    data::TZConnection* raw = program_.get();
    program_->AfterConnect = [raw](rtl::TObject*) { data::ShadowWorkTables(*raw, {"tst_rc_lines_temp"}); };
  }
  void TearDown() override {
    program_.reset();
    admin_->ExecuteDirect("drop table if exists tst_rc_lines_temp");
    admin_->ExecuteDirect("drop table if exists tst_rc_rows");
  }

  void Run(std::initializer_list<const char*> sql, const char* nama = nullptr, int qty = -1) {
    TZQuery q(nullptr);
    q.SetConnection(program_.get());
    Sql(q, sql);
    if (nama) q.ParamByName("na")->AsString(nama);
    if (qty >= 0) q.ParamByName("qty")->AsInteger(qty);
    q.ExecSQL();
  }
  std::string Rows(data::TZConnection& c, const char* sql) {
    TZQuery q(nullptr);
    q.SetConnection(&c);
    Sql(q, {sql});
    q.Open();
    std::string out;
    for (; !q.Eof(); q.Next()) {
      for (int i = 0; i < q.FieldCount(); ++i) out += (i ? "," : "") + q.Fields(i)->AsString();
      out += ";";
    }
    return out;
  }
  void ExpectLost(const std::function<void()>& statement) {
    EXPECT_THROW(statement(), data::EConnectionLost);
    EXPECT_FALSE(program_->Connected());
  }

  std::unique_ptr<data::TZConnection> admin_ = dbtest::NewConnection();
  dbtest::TDbRelay relay_{dbtest::TestPort()};
  std::unique_ptr<data::TZConnection> program_ = std::make_unique<data::TZConnection>(nullptr);
};

// The statement that finds the server gone fails as a lost connection, and so does every
// statement while it is away (the server refuses, no stale handle); the first statement
// after its return connects again, with the work tables' lines as they were written:
// added, changed, taken out and emptied before.
TEST_F(Reconnect, TheNextStatementConnectsAgainWithTheWorkLines) {
  Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Kursi lipat", 40);
  Run({"truncate table tst_rc_lines_temp"});  // emptied: what came before is gone for good
  Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Proyektor", 1);
  Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Layar", 2);
  Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Meja", 3);
  Run({"update tst_rc_lines_temp set qty=:qty", "where nama=:na"}, "Proyektor", 5);
  Run({"delete from tst_rc_lines_temp where nama=:na"}, "Layar");
  Run({"insert into tst_rc_rows(nama)values(:na)"}, "Yohana");
  const std::string lines = "Proyektor,5;Meja,3;";
  EXPECT_EQ(Rows(*program_, "select nama,qty from tst_rc_lines_temp order by id"), lines);

  relay_.Cut();
  for (int i = 0; i < 3; ++i) ExpectLost([&] { Rows(*program_, "select count(*) from tst_rc_rows"); });
  ExpectLost([&] { Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Mimbar", 1); });
  relay_.Restore();

  EXPECT_EQ(Rows(*program_, "select nama,qty from tst_rc_lines_temp order by nama desc"), lines);
  EXPECT_TRUE(program_->Connected());
  // Only the work tables are written again: the stored row is there once.
  EXPECT_EQ(Rows(*program_, "select nama from tst_rc_rows"), "Yohana;");
  EXPECT_EQ(Rows(*admin_, "select count(*) from tst_rc_lines_temp"), "0;");

  // A connection closed on purpose starts empty.
  program_->Disconnect();
  EXPECT_EQ(Rows(*program_, "select count(*) from tst_rc_lines_temp"), "0;");
}

// A group of statements whose connection goes away halfway: the server has undone the
// first ones, the rest fail without touching a new session (nothing written in pieces),
// and once the group has ended the next statement works again.
TEST_F(Reconnect, AGroupThatLostItsConnectionWritesNothing) {
  Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Kursi", 1);
  {
    data::TTransaction save(*program_);
    Run({"insert into tst_rc_rows(nama)values(:na)"}, "Andreas");
    Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Lilin", 2);  // undone with the group
    relay_.Cut();
    ExpectLost([&] { Run({"insert into tst_rc_rows(nama)values(:na)"}, "Benyamin"); });
    relay_.Restore();
    ExpectLost([&] { Run({"insert into tst_rc_rows(nama)values(:na)"}, "Clara"); });
    EXPECT_THROW(save.Commit(), data::EConnectionLost);
  }
  EXPECT_EQ(Rows(*admin_, "select nama from tst_rc_rows"), "");
  EXPECT_EQ(Rows(*program_, "select nama from tst_rc_lines_temp order by id"), "Kursi;");
  // The same group again, whole.
  {
    data::TTransaction save(*program_);
    Run({"insert into tst_rc_rows(nama)values(:na)"}, "Andreas");
    Run({"insert into tst_rc_lines_temp(nama,qty)values(:na,:qty)"}, "Lilin", 2);
    save.Commit();
  }
  EXPECT_EQ(Rows(*admin_, "select nama from tst_rc_rows"), "Andreas;");
  // The server restarted while nobody used the connection: a select finds the session
  // gone and runs again on a new one; a change fails once and is not sent twice.
  relay_.Cut();
  relay_.Restore();
  EXPECT_EQ(Rows(*program_, "select nama from tst_rc_lines_temp order by id"), "Kursi;Lilin;");
  relay_.Cut();
  relay_.Restore();
  ExpectLost([&] { Run({"insert into tst_rc_rows(nama)values(:na)"}, "Benyamin"); });
  Run({"insert into tst_rc_rows(nama)values(:na)"}, "Benyamin");
  EXPECT_EQ(Rows(*admin_, "select nama from tst_rc_rows order by nama"), "Andreas;Benyamin;");
}

// A cut that waits for a statement: the statements before it went through, that one did
// not reach the server.
TEST_F(Reconnect, TheRelayCutsAtTheCommandNamed) {
  relay_.CutAtCommand("tst_rc_rows", 2);
  Run({"insert into tst_rc_rows(nama)values(:na)"}, "Andreas");
  ExpectLost([&] { Run({"insert into tst_rc_rows(nama)values(:na)"}, "Benyamin"); });
  EXPECT_TRUE(relay_.CutHappened());
  EXPECT_EQ(Rows(*admin_, "select nama from tst_rc_rows"), "Andreas;");
  relay_.Restore();
  Run({"insert into tst_rc_rows(nama)values(:na)"}, "Benyamin");
  EXPECT_EQ(Rows(*admin_, "select nama from tst_rc_rows order by nama"), "Andreas;Benyamin;");
}

}  // namespace
