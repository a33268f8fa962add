// What errors and statements tell about the session: which errors mean a lost connection,
// and which table a statement writes to and whether it empties it.
#include <gtest/gtest.h>

#include "data/rules/Session.h"

namespace {

TEST(Session, ErrorsOfALostConnection) {
  struct Case {
    const char* state;
    int native;
    bool lost;
  } cases[] = {
      {"08S01", 2013, true},  // lost during a query
      {"HY000", 2013, true},  // the same, as some drivers state it
      {"HY000", 2006, true},  // server has gone away
      {"08003", 0, true},     // connection not open
      {"08001", 2003, true},  // cannot connect
      {"HY000", 2002, true},
      {"42S02", 1146, false},  // a table that is not there
      {"23000", 1062, false},  // a duplicate key
      {"28000", 1045, false},  // access denied: the server answered
      {"", 0, false},
      {"08", 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(data::IsConnectionLost(c.state, c.native), c.lost) << c.state << " " << c.native;
}

TEST(Session, TheTableAStatementWrites) {
  struct Case {
    const char* sql;
    const char* table;  // nullptr: none
    bool whole;
  } cases[] = {
      {"insert into pinjam_barang_detail_temp(a,b)values(?,?)", "pinjam_barang_detail_temp", false},
      {"INSERT IGNORE INTO `Work_Temp` values(1)", "work_temp", false},
      {"replace into db1.t_temp select * from x", "t_temp", false},
      {"update low_priority t_temp set a=1\nwhere b=2", "t_temp", false},
      {"  /* note */ delete from t_temp", "t_temp", true},
      {"delete from t_temp;", "t_temp", true},
      {"delete from t_temp where a=?", "t_temp", false},
      {"delete from t_temp -- all\n", "t_temp", true},
      {"truncate table mpag_detail_temp", "mpag_detail_temp", true},
      {"truncate t_temp", "t_temp", true},
      {"select * from t_temp", nullptr, false},
      {"delete a from t_temp a join x", nullptr, false},
      {"start transaction", nullptr, false},
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    const auto w = data::TableWritten(c.sql);
    ASSERT_EQ(w.has_value(), c.table != nullptr) << c.sql;
    if (!w) continue;
    EXPECT_EQ(w->table, c.table) << c.sql;
    EXPECT_EQ(w->whole, c.whole) << c.sql;
  }
}

}  // namespace
