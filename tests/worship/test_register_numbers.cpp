// Every numbered register against the real database: a new number continues the stored
// number with the highest counter, whatever order the rows were stored in, so no number
// is handed out while another row holds its counter. Each register's rows are stored
// with the highest counter first and the one just below it last (as a backup put back,
// another copy's saves, or a later row deleted leave them): continuing the last row
// would give the first one's counter again. The service numbers also carry an earlier
// day after a later one, so their keys do not sort by counter.
#include <gtest/gtest.h>

#include <functional>

#include "app/UDM.h"
#include "kit/Records.h"
#include "registry/rules/Council.h"
#include "registry/rules/Numbering.h"
#include "tests/worship/WorshipTestSupport.h"
#include "worship/rules/Documents.h"
#include "worship/rules/Services.h"

namespace {

using NextNumber = std::function<std::string(const std::optional<std::string>& highest)>;

struct TRegister {
  const char* name;
  const char* table;
  const char* column;
  int position, length;
  std::vector<std::string> stored;  // in storage order
  NextNumber next;
  std::string expected;  // the counter part the next number must carry
};

class RegisterNumbers : public worshiptest::WorshipFixture {};

TEST_F(RegisterNumbers, ANewNumberContinuesTheHighestCounterHeld) {
  namespace rr = registry::rules;
  namespace wr = worship::rules;
  const rtl::TDateTime day = rtl::EncodeDate(2026, 12, 11);
  const TRegister registers[] = {
      {"family", "header_kk", "nik", 4, 5, {"NK-99904", "NK-99903"}, rr::NextFamilyNumber, "99905"},
      {"registration", "registrasi", "no_reg", 5, 5, {"REG-99905-01012026", "REG-99904-11122026"},
       [&](auto& h) { return rr::NextRegistrationNumber(h, day); }, "99906"},
      {"council", "majelis", "nimp", 4, 5, {"MJ-99903-2", "MJ-99902-1"},
       [](auto& h) { return rr::NextCouncilNumber(h, "Pria"); }, "99904"},
      {"baptism", "daftar_baptis", "no_reg", 1, 5, {"99902/01012026/BPT", "99901/11122026/BPT"},
       [&](auto& h) { return rr::NextSacramentNumber(h, day, "BPT"); }, "99903"},
      {"catechism", "daftar_katekisasi_sidi", "no_reg", 1, 5, {"99901/01012026/KTS", "99900/11122026/KTS"},
       [&](auto& h) { return rr::NextSacramentNumber(h, day, "KTS"); }, "99902"},
      {"marriage", "daftar_nikah", "no_reg", 1, 5, {"99901/10122026/NKH", "99900/11122026/NKH"},
       [&](auto& h) { return rr::NextSacramentNumber(h, day, "NKH"); }, "99902"},
      {"transfer", "attestasi", "no_att", 1, 6, {"999903/01012026/ATT", "999902/11122026/ATT"},
       [&](auto& h) { return rr::NextTransferNumber(h, day); }, "999904"},
      {"receipt", "mpag", "no_kwitansi", 1, 7, {"9999902/MPAG-SLV/2026/01012026", "9999901/MPAG-SLV/2026/11122026"},
       [&](auto& h) { return wr::NextReceiptNumber(h, "2026", day); }, "9999903"},
      {"loan", "pinjam_barang", "no_blanko", 1, 5, {"99904/01012026/PBA", "99903/11122026/PBA"},
       [&](auto& h) { return wr::NextLoanNumber(h, day); }, "99905"},
  };
  std::vector<TRegister> all(std::begin(registers), std::end(registers));
  // The services: the counter follows the day, so a later day with a lower counter sorts
  // after an earlier day with a higher one.
  for (auto [table, prefix] : {std::pair{"ibadah_minggu", "IM"}, {"ibadah_hariraya_gerejawi", "IG"},
                               {"ibadah_sektor", "IS"}, {"ibadah_syukur", "IY"}, {"ibadah_pelkat", "IP"}}) {
    const std::string p = prefix;
    all.push_back({table, table, "kode", 13, 5, {p + "-01122026-99904", p + "-31122025-99905", p + "-09122026-99903"},
                   [&day, p](auto& h) { return wr::NextServiceNumber(p, h, day); }, "99906"});
  }
  for (const TRegister& r : all) {
    // The register's own rows stay: these counters lie above them.
    auto clean = [&] {
      for (const std::string& key : r.stored)
        Exec(std::string("delete from ") + r.table + " where " + r.column + "='" + key + "'");
    };
    clean();
    for (const std::string& key : r.stored)
      Exec(std::string("insert into ") + r.table + "(" + r.column + ") values ('" + key + "')");
    const std::string number = r.next(kit::HighestKey(*app::DM->Q1, r.table, r.column, r.position, r.length));
    EXPECT_EQ(number.substr(static_cast<size_t>(r.position - 1), static_cast<size_t>(r.length)), r.expected)
        << r.name << ": " << number;
    EXPECT_EQ(Value(std::string("select count(*) from ") + r.table + " where substring(" + r.column + "," +
                    std::to_string(r.position) + "," + std::to_string(r.length) + ")='" + r.expected + "'"),
              "0")
        << r.name;
    clean();
  }
}

}  // namespace
