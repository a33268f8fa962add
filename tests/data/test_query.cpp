// Queries against the real MariaDB server: parameters of every kind, blobs, dates, column
// names, conversions, navigation, refresh, connection on demand and data links.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "data/DataLink.h"
#include "rtl/Classes.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

using data::EDatabaseError;
using data::TFieldType;
using data::TZQuery;
using dbtest::Sql;

namespace {

// The tests share one connection and six tables, set up once for the suite. SetUp empties the
// tables before a test, so rows a test leaves behind do not reach the next one, but the last
// test's rows stay until the tables are dropped.
class QueryTest : public ::testing::Test {
 protected:
  // Dropping first clears tables left by a run that ended early, which would make the creates
  // fail. release() gives the connection to the raw static pointer, so TearDownTestSuite has to
  // delete it.
  static void SetUpTestSuite() {
    conn_ = dbtest::NewConnection().release();
    for (const char* s : {
             "drop table if exists tst_dl_kinds, tst_dl_fam, tst_dl_person, tst_dl_seq, tst_dl_many, tst_dl_long",
             "create table tst_dl_kinds(id int primary key, s varchar(100), s2 varchar(100), s3 varchar(100),"
             " n bigint, f double, dec1 decimal(12,2), d date, t time, dt datetime, u varchar(10), b longblob,"
             " memo longtext)"
             " default charset=utf8mb4",
             "create table tst_dl_fam(nik varchar(10) primary key, nama varchar(50)) default charset=utf8mb4",
             "create table tst_dl_person(nij varchar(10) primary key, nik varchar(10), nama varchar(50),"
             " tgl_lahir date) default charset=utf8mb4",
             "create table tst_dl_seq(v int primary key, grp int) default charset=utf8mb4",
             "create table tst_dl_many(id int primary key, s varchar(40), n bigint, d date, dt datetime, t time,"
             " bin varbinary(8), photo longblob, tail varchar(20)) default charset=utf8mb4",
             "create table tst_dl_long(id int primary key, v varchar(2000), w varchar(6000), m mediumtext,"
             " after_m varchar(10)) default charset=utf8mb4",
         })
      conn_->ExecuteDirect(s);
  }
  static void TearDownTestSuite() {
    conn_->ExecuteDirect("drop table if exists tst_dl_kinds, tst_dl_fam, tst_dl_person, tst_dl_seq, tst_dl_many, tst_dl_long");
    delete conn_;
    conn_ = nullptr;
  }
  // Runs before the body of a test. A new table has to be named here as well as in the create and
  // drop lists, or its rows carry over between tests.
  void SetUp() override {
    for (const char* t : {"tst_dl_kinds", "tst_dl_fam", "tst_dl_person", "tst_dl_seq", "tst_dl_many", "tst_dl_long"})
      conn_->ExecuteDirect(std::string("delete from ") + t);
    q_.SetConnection(conn_);
  }

  // Adds v = 1..n, all with the same grp. v is the primary key, so a second call in one test would
  // collide on v = 1. The text is set once and its two values are bound anew for each row.
  void FillSeq(int n, int grp) {
    TZQuery ins(nullptr);
    ins.SetConnection(conn_);
    Sql(ins, {"insert into tst_dl_seq(v,grp)values(:v,:g)"});
    for (int i = 1; i <= n; ++i) {
      ins.ParamByName("v")->AsInteger(i);
      ins.ParamByName("g")->AsInteger(grp);
      ins.ExecSQL();
    }
  }

  // Static because gtest builds a new fixture object for each test, while the session has to last
  // for the suite. q_ is an ordinary member, so a test starts with an unused query.
  static data::TZConnection* conn_;
  TZQuery q_{nullptr};
};
data::TZConnection* QueryTest::conn_ = nullptr;

TEST_F(QueryTest, EveryParameterKindRoundTrips) {
  const std::string text = "Sitì Ñoël – € 𝄞 Tuhan";  // non-ASCII, a surrogate pair included
  const rtl::TDateTime day = rtl::EncodeDate(2026, 1, 5);
  const rtl::TDateTime time = rtl::EncodeTime(19, 30, 15);
  // The value is 2^53 + 1. Passing through a double would turn it into 9007199254740992, which the
  // comparison after the fetch would catch.
  const int64_t big = 9007199254740993LL;  // beyond 32 bits and beyond a double's exact range
  // One repeat is 1 + 1 + 2 + 3 = 7 bytes, so 9001 repeats make 63007 bytes, and a cut at a round
  // buffer size can fall inside a letter.
  std::string memo;  // longer than one piece of a fetch, odd length, multi-byte letters across the seams
  for (int i = 0; i < 9001; ++i) memo += "ab\xC3\xA9\xE2\x82\xAC";  // "abé€"

  Sql(q_, {"insert into tst_dl_kinds(id,s,s2,s3,n,f,dec1,d,t,dt,u,memo)",
           "values(:id,:s,:S,'jam 10:30 :bukan',:n,:f,:dec,:d,:t,:dt,:u,:memo)"});
  // The colons inside the quoted 'jam 10:30 :bukan' are not parameters either. The ten are id, s,
  // n, f, dec, d, t, dt, u and memo, and the single value of s fills both s and s2.
  EXPECT_EQ(q_.ParamCount(), 10);  // ":s" and ":S" are one parameter
  q_.ParamByName("id")->AsInteger(1);
  q_.ParamByName("s")->AsString(text);
  q_.ParamByName("n")->AsInteger(big);
  // The fraction .5625 is 9/16, so the number is exact in binary and can be compared with plain
  // equality after the round trip.
  q_.ParamByName("f")->AsFloat(-1234.5625);
  q_.ParamByName("DEC")->AsFloat(150000);
  q_.ParamByName("d")->AsDate(day + 0.75);  // the time part is dropped
  q_.ParamByName("t")->AsTime(day + time);  // the date part is dropped
  q_.ParamByName("dt")->AsDateTime(day + time);
  q_.ParamByName("memo")->AsString(memo);
  q_.ExecSQL();  // ":u" left unbound: NULL
  EXPECT_EQ(q_.RowsAffected(), 1);

  Sql(q_, {"select * from tst_dl_kinds", "where id=:id"});
  q_.ParamByName("id")->AsInteger(1);
  q_.Open();
  ASSERT_EQ(q_.RecordCount(), 1);
  EXPECT_EQ(q_.FieldByName("s")->AsString(), text);
  EXPECT_EQ(q_.FieldByName("s2")->AsString(), text);
  EXPECT_EQ(q_.FieldByName("s3")->AsString(), "jam 10:30 :bukan");
  EXPECT_TRUE(q_.FieldByName("memo")->AsString() == memo);
  EXPECT_EQ(q_.FieldByName("n")->AsInteger(), big);
  EXPECT_EQ(q_.FieldByName("f")->AsFloat(), -1234.5625);
  // The column is decimal(12,2), so the server holds 150000.00. Reading it as text goes through
  // the number and drops the trailing zeros.
  EXPECT_EQ(q_.FieldByName("dec1")->AsString(), "150000");
  EXPECT_EQ(q_.FieldByName("d")->AsString(), "05/01/2026");
  EXPECT_EQ(q_.FieldByName("d")->AsDateTime(), day);
  EXPECT_EQ(q_.FieldByName("t")->AsString(), "19:30:15");
  EXPECT_EQ(q_.FieldByName("dt")->AsString(), "05/01/2026 19:30:15");
  // The time is a fraction of a day and may differ in its last bits, hence a tolerance of 1e-9
  // day, just under 0.1 millisecond. The pure date above is a whole number and is compared
  // exactly.
  EXPECT_NEAR(q_.FieldByName("dt")->AsDateTime(), day + time, 1e-9);
  EXPECT_TRUE(q_.FieldByName("u")->IsNull());
  EXPECT_EQ(q_.FieldByName("u")->AsString(), "");

  const std::pair<const char*, TFieldType> kinds[] = {
      {"s", TFieldType::ftString}, {"n", TFieldType::ftInteger},   {"f", TFieldType::ftFloat},
      {"dec1", TFieldType::ftFloat}, {"d", TFieldType::ftDate},    {"t", TFieldType::ftTime},
      {"dt", TFieldType::ftDateTime}, {"b", TFieldType::ftBlob},
  };
  for (auto [name, type] : kinds) EXPECT_EQ(q_.FieldByName(name)->DataType(), type) << name;

  // The server stored real UTF-8, not text in some code page.
  Sql(q_, {"select hex(s) h from tst_dl_kinds where id=1"});
  // The server computes the hex digits from the bytes it holds. A wrong conversion made the same
  // way on writing and reading would pass the round trip above but show here.
  q_.Open();
  std::string hex;
  // The bytes are taken as unsigned so that 0xC3 gives "C3"; as a signed char it would be negative
  // and not print as two digits.
  for (unsigned char c : text) hex += rtl::Format("%02X", c);
  EXPECT_EQ(q_.FieldByName("h")->AsString(), hex);
}

// The zero date is the real day 1899-12-30, not a missing value. It has to be stored as that day
// and come back as not NULL, although a NULL field also reads as ZeroDate through AsDateTime.
TEST_F(QueryTest, ZeroDateRoundTripsAsTheZeroDate) {
  Sql(q_, {"insert into tst_dl_kinds(id,d,dt)values(:id,:d,:dt)"});
  q_.ParamByName("id")->AsInteger(2);
  q_.ParamByName("d")->AsDate(rtl::ZeroDate);
  q_.ParamByName("dt")->AsDateTime(rtl::ZeroDate);
  q_.ExecSQL();
  Sql(q_, {"select d,dt,cast(d as char) ds from tst_dl_kinds", "where id=2"});
  q_.Open();
  // The cast lets the server state the day as text, so this checks what was stored apart from how
  // the date is read back.
  EXPECT_EQ(q_.FieldByName("ds")->AsString(), "1899-12-30");
  EXPECT_FALSE(q_.FieldByName("d")->IsNull());
  EXPECT_EQ(q_.FieldByName("d")->AsDateTime(), rtl::ZeroDate);
  EXPECT_EQ(q_.FieldByName("dt")->AsDateTime(), rtl::ZeroDate);
  EXPECT_EQ(q_.FieldByName("d")->AsString(), "30/12/1899");
}

TEST_F(QueryTest, MySqlZeroDatesReadAsNull) {
  // Rows written by the old MySQL 5 server may hold "0000-00-00": no day at all.
  auto legacy = dbtest::NewConnection();
  // A strict sql_mode can refuse '0000-00-00'. The setting belongs to the session, so it is made
  // on a separate connection and the shared one keeps its own mode.
  legacy->ExecuteDirect("set session sql_mode=''");
  legacy->ExecuteDirect("insert into tst_dl_kinds(id,d,dt)values(5,'0000-00-00','0000-00-00 00:00:00')");
  TZQuery q(nullptr);
  q.SetConnection(legacy.get());
  Sql(q, {"select d,dt from tst_dl_kinds", "where id=5"});
  q.Open();
  for (const char* name : {"d", "dt"}) {
    EXPECT_TRUE(q.FieldByName(name)->IsNull()) << name;
    EXPECT_EQ(q.FieldByName(name)->AsString(), "") << name;
    // AsDateTime gives ZeroDate here too, so code that must tell "no date" from 1899-12-30 has to
    // ask IsNull.
    EXPECT_EQ(q.FieldByName(name)->AsDateTime(), rtl::ZeroDate) << name;
  }
}

TEST_F(QueryTest, JpegBlobRoundTripsByteForByte) {
  std::vector<uint8_t> photo;
  // With a path configured, the bytes come from that file and must begin with the JPEG marker FF
  // D8. Otherwise 300000 pseudo-random bytes stand in; the fixed seed makes them the same on each
  // run.
  if (std::strlen(KORVAN_TEST_JPEG) > 0) {
    photo = rtl::ReadFileBytes(KORVAN_TEST_JPEG);
    ASSERT_EQ(photo[0], 0xFF);
    ASSERT_EQ(photo[1], 0xD8);
  } else {
    std::mt19937 gen(7);
    photo.resize(300000);
    for (auto& b : photo) b = static_cast<uint8_t>(gen());
  }
  ASSERT_GT(photo.size(), 100000u);
  rtl::TMemoryStream in(photo);
  in.SetPosition(in.Size());  // the whole stream is sent, wherever it stands

  Sql(q_, {"insert into tst_dl_kinds(id,b)values(:id,:foto)"});
  q_.ParamByName("id")->AsInteger(3);
  q_.ParamByName("foto")->LoadFromStream(in);
  q_.ExecSQL();

  Sql(q_, {"select b,length(b) len from tst_dl_kinds", "where id=3"});
  q_.Open();
  // length(b) is the byte count on the server. If it is right and the comparison below fails, the
  // fault lies in reading the blob, not in storing it.
  EXPECT_EQ(q_.FieldByName("len")->AsInteger(), static_cast<int64_t>(photo.size()));
  rtl::TMemoryStream out;
  q_.FieldByName("b")->SaveToStream(out);
  EXPECT_TRUE(out.Bytes() == photo);
}

TEST_F(QueryTest, EmptyResultsAndNullsReadAsDefaults) {
  Sql(q_, {"insert into tst_dl_kinds(id)values(4)"});
  q_.ExecSQL();
  // The first condition finds no row and the second finds a row whose other columns are NULL.
  // Fields must give the same defaults in both cases, so callers need not check for an empty
  // result before reading.
  for (const char* where : {"where id=-1", "where id=4"}) {
    Sql(q_, {"select * from tst_dl_kinds", where});
    q_.Open();
    for (const char* name : {"s", "n", "f", "d", "t", "dt", "b"}) {
      data::TField* f = q_.FieldByName(name);
      EXPECT_TRUE(f->IsNull()) << where << " " << name;
      EXPECT_EQ(f->AsString(), "");
      EXPECT_EQ(f->AsInteger(), 0);
      EXPECT_EQ(f->AsFloat(), 0.0);
      EXPECT_EQ(f->AsDateTime(), rtl::ZeroDate);
      rtl::TMemoryStream s;
      f->SaveToStream(s);
      EXPECT_EQ(s.Size(), 0);
    }
  }
  Sql(q_, {"select * from tst_dl_kinds", "where id=-1"});
  q_.Open();
  EXPECT_TRUE(q_.IsEmpty());
  EXPECT_EQ(q_.RecordCount(), 0);
  EXPECT_EQ(q_.RecNo(), 0);
  EXPECT_TRUE(q_.Eof());
  EXPECT_TRUE(q_.Bof());
  // Moving in an empty result must do nothing and raise nothing; Eof and Bof are both true from
  // the start.
  q_.Next();
  q_.Last();
  EXPECT_TRUE(q_.Eof());
}

TEST_F(QueryTest, UnknownNamesAndBadTextRaiseTheLibraryTexts) {
  Sql(q_, {"select 'abc' as x, '12' as y, '05/01/2026' as z from dual", "where 1=:one"});
  try {
    q_.ParamByName("two");
    // FAIL() returns from the test, so a call that wrongly succeeds is reported here and the later
    // checks do not run.
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Parameter 'two' not found");
  }
  q_.ParamByName("ONE")->AsInteger(1);
  q_.Open();
  try {
    q_.FieldByName("nama");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'nama' not found");
  }
  // FindField answers nullptr for an unknown name where FieldByName throws. Both ignore case and
  // give the same field object.
  EXPECT_EQ(q_.FindField("nama"), nullptr);
  EXPECT_EQ(q_.FindField("X"), q_.FieldByName("x"));
  try {
    q_.FieldByName("x")->AsInteger();
    FAIL();
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
  }
  try {
    q_.FieldByName("x")->AsFloat();
    FAIL();
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "'abc' is not a valid floating point value");
  }
  EXPECT_EQ(q_.FieldByName("y")->AsInteger(), 12);
  // Text is converted when it is asked for, day first: "05/01/2026" is 5 January, not 1 May.
  EXPECT_EQ(q_.FieldByName("z")->AsDateTime(), rtl::EncodeDate(2026, 1, 5));
}

TEST_F(QueryTest, ServerErrorsCarryTheServersWords) {
  Sql(q_, {"select * from tst_dl_missing"});
  try {
    q_.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    // The message must equal the server's sentence exactly, so any prefix put before it by a
    // driver would fail this check. The server's number is kept apart in NativeError.
    EXPECT_EQ(e.Message(), "Table '" + dbtest::TestDatabase() + ".tst_dl_missing' doesn't exist");
    EXPECT_EQ(e.NativeError(), 1146);
  }
  EXPECT_FALSE(q_.Active());
}

TEST_F(QueryTest, JoinAndExpressionColumnsAreNamedAsTheServerGivesThem) {
  conn_->ExecuteDirect("insert into tst_dl_fam values('K1','Keluarga Lumi')");
  conn_->ExecuteDirect("insert into tst_dl_person values('J1','K1','Yohana Lumi','1990-07-21')");
  Sql(q_, {"select p.nama,f.nama,p.nama,day(p.tgl_lahir),p.nij from tst_dl_person p,tst_dl_fam f",
           "where f.nik=p.nik"});
  q_.Open();
  std::vector<std::string> names;
  for (int i = 0; i < q_.FieldCount(); ++i) names.push_back(q_.Fields(i)->FieldName());
  // Repeated column names get a number in the order they appear: p.nama stays "nama", f.nama
  // becomes "nama_1" and the second p.nama "nama_2". An expression is named by its own text.
  EXPECT_EQ(names, (std::vector<std::string>{"nama", "nama_1", "nama_2", "day(p.tgl_lahir)", "nij"}));
  EXPECT_EQ(q_.FieldByName("NAMA_1")->AsString(), "Keluarga Lumi");
  EXPECT_EQ(q_.FieldByName("day(p.tgl_lahir)")->AsInteger(), 21);
}

TEST_F(QueryTest, RowsAreWalkedInOrder) {
  FillSeq(5, 1);
  Sql(q_, {"select v from tst_dl_seq", "order by v"});
  q_.Open();
  EXPECT_EQ(q_.RecordCount(), 5);
  EXPECT_EQ(q_.RecNo(), 1);
  EXPECT_TRUE(q_.Bof());
  std::vector<int64_t> seen;
  while (!q_.Eof()) {
    seen.push_back(q_.FieldByName("v")->AsInteger());
    q_.Next();
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3, 4, 5}));
  // Next on the last row sets Eof but leaves the query on that row. That is why Prior then goes to
  // row 4, not to row 5.
  EXPECT_EQ(q_.RecNo(), 5);
  q_.Prior();
  EXPECT_FALSE(q_.Eof());
  EXPECT_EQ(q_.FieldByName("v")->AsInteger(), 4);
  q_.First();
  EXPECT_TRUE(q_.Bof());
  EXPECT_EQ(q_.FieldByName("v")->AsInteger(), 1);
  q_.Last();
  // Last sets Eof at once, so a loop on !Eof() started after it would not visit even the last row.
  EXPECT_TRUE(q_.Eof());
  EXPECT_EQ(q_.RecNo(), 5);
  q_.MoveTo(3);
  EXPECT_EQ(q_.FieldByName("v")->AsInteger(), 3);
}

TEST_F(QueryTest, RefreshRerunsWithTheSameValuesAndKeepsTheRow) {
  FillSeq(5, 1);
  conn_->ExecuteDirect("insert into tst_dl_seq values(100,2)");
  Sql(q_, {"select v from tst_dl_seq", "where grp=:g", "order by v"});
  q_.ParamByName("g")->AsInteger(1);
  q_.Open();
  q_.MoveTo(3);

  conn_->ExecuteDirect("insert into tst_dl_seq values(0,1)");
  q_.Refresh();
  EXPECT_EQ(q_.RecordCount(), 6);  // grp 2 stays out: the value of :g was sent again
  EXPECT_EQ(q_.RecNo(), 3);
  // The rows are now 0, 1, 2, 3, 4, 5. Refresh keeps the row number, not the record: row 3 held v
  // = 3 before and holds v = 2 now.
  EXPECT_EQ(q_.FieldByName("v")->AsInteger(), 2);

  TZQuery del(nullptr);
  del.SetConnection(conn_);
  Sql(del, {"delete from tst_dl_seq", "where v>=:v"});
  del.ParamByName("v")->AsInteger(2);
  del.ExecSQL();
  // The five are 2, 3, 4, 5 and the 100 of group 2. Group 1 keeps 0 and 1, so the refreshed query
  // has two rows.
  EXPECT_EQ(del.RowsAffected(), 5);
  q_.Refresh();
  EXPECT_EQ(q_.RecordCount(), 2);
  EXPECT_EQ(q_.RecNo(), 2);  // row 3 is gone: the last row
  EXPECT_EQ(q_.FieldByName("v")->AsInteger(), 1);
}

// Rows arrive from the driver in blocks: a result of many blocks must come back whole, in
// order, with NULLs, dates, times, short binary values and the blobs between them (a blob
// is read by itself in the middle of a block, and the columns after it from the block).
TEST_F(QueryTest, ManyRowsArriveWholeAndInOrderAcrossBlocks) {
  constexpr int kRows = 5000;
  // The recursive query below adds one number per iteration and needs about 5000 of them; a lower
  // limit would end the series early.
  conn_->ExecuteDirect("set max_recursive_iterations=100000");
  // The columns turn NULL at different steps (7, 11, 5, 13, 17), so the gaps shift from row to
  // row. bin is i as 8 big-endian bytes: 258 gives six zero bytes, then 01 02. For photo the test
  // for 100 comes first, so row 300 gets 3000 bytes, not the empty blob of the multiples of 3.
  conn_->ExecuteDirect(
      "insert into tst_dl_many with recursive r(i) as (select 1 union all select i+1 from r where i<" +
      std::to_string(kRows) +
      ") select i, if(i%7=0, null, concat('Warga ', i, ' Ñ')), if(i%11=0, null, i*1000003),"
      " if(i%5=0, null, date_add('1950-01-01', interval i day)), date_add('2020-01-01 08:00:00', interval i minute),"
      " if(i%13=0, null, sec_to_time(i*7)), if(i%17=0, null, unhex(lpad(hex(i),16,'0'))),"
      " case when i%100=0 then repeat(char(i%256, 0, 255), 1000) when i%3=0 then '' else null end,"
      " concat('t', i) from r");
  // With the blob the rows come one by one; without it every column is bound and the
  // rows come in blocks.
  for (const char* columns : {"*", "id, s, n, d, dt, t, bin, tail"}) {
    SCOPED_TRACE(columns);
    Sql(q_, {"select", columns, "from tst_dl_many", "order by id"});
    q_.Open();
    ASSERT_EQ(q_.RecordCount(), kRows);
    int i = 0;
    for (q_.First(); !q_.Eof(); q_.Next()) {
      ++i;
      SCOPED_TRACE(i);
      ASSERT_EQ(q_.FieldByName("id")->AsInteger(), i);
      EXPECT_EQ(q_.FieldByName("s")->IsNull(), i % 7 == 0);
      if (i % 7) { EXPECT_EQ(q_.FieldByName("s")->AsString(), "Warga " + std::to_string(i) + " \xC3\x91"); }
      // The LL makes the product 64-bit: at i = 5000 it is 5000015000, beyond 32 bits. A NULL
      // reads as 0.
      EXPECT_EQ(q_.FieldByName("n")->AsInteger(), i % 11 ? i * 1000003LL : 0);
      EXPECT_EQ(q_.FieldByName("d")->AsDateTime(), i % 5 ? rtl::EncodeDate(1950, 1, 1) + i : rtl::ZeroDate);
      // Minutes since midnight divided by the 1440 of a day. At i = 960 the sum is 480 + 960 =
      // 1440, which is exactly the next midnight.
      EXPECT_NEAR(q_.FieldByName("dt")->AsDateTime(), rtl::EncodeDate(2020, 1, 1) + (8 * 60.0 + i) / 1440.0, 1e-9);
      EXPECT_NEAR(q_.FieldByName("t")->AsFloat(), i % 13 ? i * 7 / 86400.0 : 0.0, 1e-12);
      std::string bin;
      // The upper four bytes are set to 0 without shifting, because shifting a 32-bit int by 32 or
      // more is undefined.
      for (int k = 7; k >= 0; --k) bin.push_back(static_cast<char>(k < 4 ? (i >> (8 * k)) & 0xFF : 0));
      EXPECT_EQ(q_.FieldByName("bin")->AsString(), i % 17 ? bin : "");
      // The second pass does not select photo, so FindField gives nullptr and these checks are
      // skipped.
      if (data::TField* photo = q_.FindField("photo")) {
        // An empty blob is not NULL: row 3 has one and row 4 has NULL, yet both read as "". IsNull
        // is what tells them apart.
        EXPECT_EQ(photo->IsNull(), i % 100 != 0 && i % 3 != 0);
        std::string want;
        // The string is built from a list of characters because its zero byte would end a C
        // string.
        for (int k = 0; i % 100 == 0 && k < 1000; ++k) want += std::string{static_cast<char>(i % 256), '\0', '\xFF'};
        EXPECT_EQ(photo->AsString(), want);
      }
      EXPECT_EQ(q_.FieldByName("tail")->AsString(), "t" + std::to_string(i));
    }
    EXPECT_EQ(i, kRows);
  }

  // Refresh fetches the blocks again and keeps the row number.
  q_.MoveTo(4321);
  conn_->ExecuteDirect("delete from tst_dl_many where id>4000");
  q_.Refresh();
  EXPECT_EQ(q_.RecordCount(), 4000);
  // Row 4321 no longer exists after the delete, so the position falls back to the last row.
  EXPECT_EQ(q_.RecNo(), 4000);
  EXPECT_EQ(q_.FieldByName("tail")->AsString(), "t4000");
  // 4000 is not a multiple of 17, so bin is not NULL, and its leading zero bytes must count
  // towards the 8.
  EXPECT_EQ(q_.FieldByName("bin")->AsString().size(), 8u);
}

// Text as long as its column allows, in characters that take two UTF-16 units, and text
// longer than any buffer bound for a block, arrives whole; so do the columns after it.
TEST_F(QueryTest, LongTextArrivesWhole) {
  std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600: a surrogate pair in UTF-16
  std::string v, w, m;
  // 2000 characters fill varchar(2000) exactly, yet they take 8000 bytes in UTF-8 and 4000 units
  // in UTF-16. A buffer sized by one unit per character would hold half.
  for (int k = 0; k < 2000; ++k) v += emoji;
  for (int k = 0; k < 6000; ++k) w += "\xC3\xA9";
  // Both pieces are 4 bytes in UTF-8 and 2 units in UTF-16, so m is 160000 bytes long.
  for (int k = 0; k < 40000; ++k) m += k % 3 ? "a\xE2\x82\xAC" : emoji;
  TZQuery ins(nullptr);
  ins.SetConnection(conn_);
  Sql(ins, {"insert into tst_dl_long values(:id,:v,:w,:m,:a)"});
  for (int id = 1; id <= 300; ++id) {
    ins.ParamByName("id")->AsInteger(id);
    // Long and short values alternate, so remains of a long value would show in the short one
    // after it. m is long in just the six rows whose id is a multiple of 50.
    ins.ParamByName("v")->AsString(id % 2 ? v : "pendek");
    ins.ParamByName("w")->AsString(w);
    ins.ParamByName("m")->AsString(id % 50 ? "" : m);
    ins.ParamByName("a")->AsString("x" + std::to_string(id));
    ins.ExecSQL();
  }
  // The full-length column alone is bound and comes in blocks.
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide);
    Sql(q_, {wide ? "select id, v, concat(v, '|', v) as vv, w, m, after_m" : "select id, v, after_m",
             "from tst_dl_long order by id"});
    q_.Open();
    ASSERT_EQ(q_.RecordCount(), 300);
    for (int id = 1; id <= 300; ++id, q_.Next()) {
      SCOPED_TRACE(id);
      const std::string want = id % 2 ? v : "pendek";
      ASSERT_EQ(q_.FieldByName("v")->AsString(), want);
      if (wide) {
        ASSERT_EQ(q_.FieldByName("vv")->AsString(), want + "|" + want);
        ASSERT_EQ(q_.FieldByName("w")->AsString(), w);
        ASSERT_EQ(q_.FieldByName("m")->AsString(), id % 50 ? "" : m);
      }
      ASSERT_EQ(q_.FieldByName("after_m")->AsString(), "x" + std::to_string(id));
    }
  }
}

TEST_F(QueryTest, ChangingTheTextClosesAndForgetsValues) {
  Sql(q_, {"select :a as x from dual"});
  q_.ParamByName("a")->AsString("satu");
  q_.Open();
  EXPECT_EQ(q_.FieldByName("x")->AsString(), "satu");
  // Any change to the text closes the query, drops its fields and clears the bound values. The
  // value of :a is not kept although the name is still in the text, so the next Open sends NULL.
  q_.SQL.Add("where 1=1");
  EXPECT_FALSE(q_.Active());
  EXPECT_EQ(q_.FieldCount(), 0);
  EXPECT_TRUE(q_.ParamByName("a")->IsNull());
  q_.Open();
  EXPECT_TRUE(q_.FieldByName("x")->IsNull());
}

TEST(Connection, ConnectsOnDemandOnceAndRunsAfterConnect) {
  auto c = dbtest::NewConnection();
  int connects = 0;
  c->AfterConnect = [&](rtl::TObject* sender) {
    EXPECT_EQ(sender, c.get());
    ++connects;
  };
  TZQuery q(nullptr);
  q.SetConnection(c.get());
  EXPECT_FALSE(c->Connected());
  Sql(q, {"select 1 as one"});
  q.Open();
  EXPECT_TRUE(c->Connected());
  EXPECT_EQ(q.FieldByName("one")->AsInteger(), 1);
  // Connecting while already connected does nothing, so AfterConnect does not run a second time.
  c->Connect();
  EXPECT_EQ(connects, 1);

  c->Disconnect();
  EXPECT_FALSE(q.Active());  // a query cannot outlive its session's result
  // Disconnect closed the query but left its text and its connection in place. Open therefore
  // starts a new session by itself, and AfterConnect runs again for it.
  q.Open();
  EXPECT_EQ(connects, 2);

  // The connection is destroyed while the query still lives. The query must drop its pointer, so
  // that a later Open raises an error and does not use a deleted object.
  c.reset();  // the query forgets a connection that goes away
  EXPECT_EQ(q.Connection(), nullptr);
  EXPECT_FALSE(q.Active());
  EXPECT_THROW(q.Open(), EDatabaseError);
}

TEST(Connection, UnreachableServerFailsTheFirstQuery) {
  auto c = dbtest::NewConnection(1);
  TZQuery q(nullptr);
  q.SetConnection(c.get());
  Sql(q, {"select 1"});
  try {
    q.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("Can't connect"), std::string::npos) << e.Message();
    // The message has to start with the words themselves, not with a prefix in square brackets.
    EXPECT_NE(e.Message().front(), '[') << e.Message();
  }
  EXPECT_FALSE(c->Connected());
  // An explicit Connect reports the failure just as Open does, and a failed attempt must not leave
  // the connection marked as connected.
  EXPECT_THROW(c->Connect(), EDatabaseError);
  EXPECT_FALSE(c->Connected());
}

// Records what a grid would hear; Scrolled is left to its default.
struct RecordingLink : data::TDataLink {
  std::vector<std::string> heard;
  // One event serves opening and closing, so the entry depends on Active(), which must already
  // hold the new state when the link is told.
  void ActiveChanged() override { heard.push_back(Active() ? "active" : "inactive"); }
  void DataSetChanged() override { heard.push_back("rows"); }
  void RecordChanged() override { heard.push_back("row"); }
  // Hands over the entries and leaves the list empty, so a check sees just what was heard since
  // the last Take.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

TEST(DataLinks, GridsAndLayoutsHearOpenScrollRefreshAndClear) {
  auto c = dbtest::NewConnection();
  // Held by a plain pointer because the test deletes the query while the source and the links are
  // still alive.
  auto* q = new TZQuery(nullptr);
  q->SetConnection(c.get());
  data::TDataSource ds(nullptr);
  RecordingLink grid, layout;
  grid.SetDataSource(&ds);
  ds.SetDataSet(q);
  layout.SetDataSet(q);
  EXPECT_EQ(grid.DataSet(), q);
  // Attaching may itself notify the links, so whatever was heard so far is thrown away before
  // counting starts.
  grid.Take();
  layout.Take();
  using V = std::vector<std::string>;

  Sql(*q, {"select 1 v union all select 2"});
  q->Open();
  EXPECT_EQ(grid.Take(), (V{"active", "rows"}));
  q->Next();
  q->Next();  // already on the last row: nothing moves
  EXPECT_EQ(grid.Take(), (V{"row"}));
  q->Refresh();
  // A refresh replaces the rows without closing the query, so no "inactive" or "active" is heard.
  EXPECT_EQ(grid.Take(), (V{"rows"}));
  q->SQL.Clear();
  EXPECT_EQ(grid.Take(), (V{"inactive", "rows"}));
  // layout hangs on the query directly and grid goes through the data source. layout was not
  // emptied along the way, so its list is the sum of the steps above and shows that both paths
  // hear the same events in the same order.
  EXPECT_EQ(layout.Take(), (V{"active", "rows", "row", "rows", "inactive", "rows"}));

  // Deleting the query must detach it from the source and from both links, or they would keep a
  // pointer to freed memory.
  delete q;
  EXPECT_EQ(ds.DataSet(), nullptr);
  EXPECT_EQ(grid.DataSet(), nullptr);
  EXPECT_EQ(layout.DataSet(), nullptr);
}

}  // namespace
