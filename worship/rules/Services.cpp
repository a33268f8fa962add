/*
 * Holds the fixed rules and tables for two kinds of church service, Sunday and feast, and answers
 * small questions about them from the arguments alone. Sunday() and Feast() are the entry points:
 * each returns one descriptor with table name, roster settings, choice lists and a function that
 * yields the record. That record is joined from column lists both kinds share and a few of its
 * own. The tables are function-local statics, built on first call and then shared by reference for
 * the rest of the run.
 */
#include "worship/rules/Services.h"

#include <cctype>
#include <cmath>

#include "registry/rules/Numbering.h"
#include "rtl/FormatNumber.h"
#include "rtl/SysUtils.h"

namespace worship::rules {

using kit::rules::kInsert;
using kit::rules::TMap;
using kit::rules::TRecordSpec;

std::string NextServiceNumber(std::string_view prefix, const std::optional<std::string>& lastKode,
                              rtl::TDateTime day) {
  // The counter starts at character 13 because a two-letter prefix, a dash, eight date digits and
  // a dash fill the first twelve, as in "IM-05032024-10000". A prefix of another length would move
  // the counter away from where the next call reads it.
  const int counter = registry::rules::NextCounter(lastKode, 13);
  return std::string(prefix) + "-" + registry::rules::DatePart(day) + "-" + rtl::IntToStr(counter);
}

TPinMode PinMode(bool sunday, bool sector, bool feast) {
  // Counting the flags first lets the later tests assume that exactly one is set: Sunday and feast
  // together give 2 and so None, whatever the order of the tests below.
  const int shown = int(sunday) + int(sector) + int(feast);
  if (shown == 0) return TPinMode::Validator;
  if (shown > 1) return TPinMode::None;
  if (sunday) return TPinMode::SundayUnlock;
  return sector ? TPinMode::SectorUnlock : TPinMode::FeastUnlock;
}

// P1 wins when both buttons carry the flag.
TValidator ValidatorFor(bool p1, bool p5) {
  if (p1) return TValidator::P1;
  return p5 ? TValidator::P5 : TValidator::None;
}

const char* ValidatorEdit(TValidator v) {
  switch (v) {
    case TValidator::P1: return "Edit16";
    case TValidator::P5: return "Edit17";
    case TValidator::None: break;
  }
  // None has no edit, so a caller must check for null before using the name.
  return nullptr;
}

bool MayValidateP1(std::string_view p5) { return !p5.empty(); }

bool PinGiven(std::string_view pin) { return !pin.empty(); }

// Compares the exact text: "8:00" or an empty time falls to entry 0 like every other value.
int PlaceForTime(std::string_view time) { return time == "08:00" ? 1 : 0; }

std::optional<int> PlaceEntry(std::string_view tempat) {
  // Entry 0 is a real place, so an unknown or empty value needs nullopt to stay distinct from it.
  if (tempat == "PLK") return 0;
  if (tempat == "VRN") return 1;
  return std::nullopt;
}

int NextOrder(int rows) { return rows + 1; }

std::string PrintedAmount(double value) { return rtl::FormatFloat("#,##", std::round(value)); }

std::string PrintedTime(std::string_view jam) {
  // The length test must stay first, as it makes the indexing after it valid. The casts keep
  // isdigit defined for bytes above 127.
  const bool shaped = jam.size() == 5 && jam[2] == ':' && std::isdigit((unsigned char)jam[0]) &&
                      std::isdigit((unsigned char)jam[1]) && std::isdigit((unsigned char)jam[3]) &&
                      std::isdigit((unsigned char)jam[4]);
  if (!shaped) return std::string(jam);
  const int h = (jam[0] - '0') * 10 + (jam[1] - '0'), m = (jam[3] - '0') * 10 + (jam[4] - '0');
  // Digits in the right places may still be no time: "24:00" and "12:60" pass the shape test and
  // return unchanged here, so EncodeTime gets only hours 0 to 23 and minutes 0 to 59.
  if (h > 23 || m > 59) return std::string(jam);
  return rtl::TimeToStr(rtl::EncodeTime(h, m, 0));
}

std::string FormStatus(std::string_view validasi1) {
  return validasi1.empty() ? "Form : DRAFT Ibadah" : "Form : REALISASI Ibadah";
}

namespace {

constexpr TMap kText = TMap::Text, kDate = TMap::Date, kChoice = TMap::Choice, kUser = TMap::User,
               kDerived = TMap::Derived;

using TColumns = std::vector<kit::rules::TColumn>;

// The columns both kinds share, in the insert's order around their own ones: the service's
// day, time, place and reading first, then the preacher's name, the church, the helpers,
// the offerings, the attendance, the evaluation, the validators and the sound men.
const TColumns& SharedHead() {
  // The number is written on insert only, since ServiceRecord uses the same column as the key of
  // updates.
  static const TColumns c{{"kode", "ko", kDerived, {}, {}, "", kInsert},
                          {"tgl", "tgl", kDate, {"DateTimePicker1"}},
                          {"jam", "jam", kChoice, {"ComboBox4"}},
                          {"tempat", "te", kDerived},
                          {"ayat", "ay", kText, {"Edit2"}}};
  return c;
}

const TColumns& SharedBody() {
  static const TColumns c{{"nama_pf", "np", kText, {"Edit4"}},
                          {"nama_gereja", "ng", kText, {"Edit5"}},
                          {"pianis", "pi", kText, {"Edit6"}},
                          {"prokantor", "pr", kText, {"Edit7"}},
                          {"kantoria", "ka", kText, {"Edit8"}},
                          {"multimedia", "mu", kText, {"Edit9"}},
                          {"kantong_rutin", "kr", kDerived, {"Edit10"}},
                          {"kantong_pembangunan", "kp", kDerived, {"Edit11"}},
                          {"persepuluhan", "pe", kDerived, {"Edit12"}},
                          {"syukur", "sy", kDerived, {"Edit13"}},
                          {"sbu", "sbu", kDerived, {"Edit14"}},
                          {"jml_jemaat", "jj", kDerived, {"Edit15"}},
                          {"keterangan", "ke", kDerived},
                          {"validasi_1", "v1", kText, {"Edit16"}},
                          {"validasi_2", "v2", kText, {"Edit17"}},
                          {"soundman1", "s1", kText, {"Edit19"}},
                          {"soundman2", "s2", kText, {"Edit20"}}};
  return c;
}

// A kind's record: the shared head, the kind's own columns, the shared body, the kind's
// last columns; updated by the number.
TRecordSpec ServiceRecord(const char* table, const TColumns& own, const TColumns& last) {
  TColumns columns;
  // The parts are copied in this order, so the temporary lists passed by the callers may end
  // afterwards. Sunday gets 5 + 2 + 17 + 3 = 27 columns, a feast 5 + 3 + 17 + 1 = 26.
  for (const TColumns* part : {&SharedHead(), &own, &SharedBody(), &last})
    columns.insert(columns.end(), part->begin(), part->end());
  return TRecordSpec{table, std::move(columns), {}, {{"kode", "ko"}}};
}

const TRecordSpec& SundayRecord() {
  static const TRecordSpec r = ServiceRecord(
      "ibadah_minggu", {{"tema_kotbah", "tk", kText, {"Edit3"}}, {"pf", "pf", kChoice, {"ComboBox2"}}},
      {{"nip_pf", "nipp", kText, {"Edit21"}}, {"username", "un", kUser}, {"kantong_lainlain", "kll", kDerived, {"Edit22"}}});
  return r;
}

// ComboBox2 and Edit21 feed other columns here than on Sunday: the combo goes to sts_pf and the
// edit to pf, where Sunday puts the combo in pf and the edit in nip_pf. Code that reads pf must
// therefore know the kind.
const TRecordSpec& FeastRecord() {
  static const TRecordSpec r = ServiceRecord("ibadah_hariraya_gerejawi",
                                             {{"judul_ibadah", "ji", kChoice, {"ComboBox5"}},
                                              {"sts_pf", "sp", kChoice, {"ComboBox2"}},
                                              {"pf", "pf", kText, {"Edit21"}}},
                                             {{"username", "un", kUser}});
  return r;
}

}  // namespace

const std::vector<const char*>& Feasts() {
  static const std::vector<const char*> f{"Tahun Baru",   "Jumat Agung",  "Paskah",        "Kenaikan Tuhan Yesus",
                                          "Kemerdekaan Indonesia", "Malam Natal", "Hari Natal I", "Hari Natal II",
                                          "Malam Tahun Baru"};
  return f;
}

// The values are matched to TServiceKind by position, so swapping the two adjacent flags would
// still compile. The table name is spelled again in SundayRecord and must agree with it, because
// Detail() and Work() build their names from this one, such as "ibadah_minggu_detail".
const TServiceKind& Sunday() {
  static const TServiceKind k{"IM",
                              "ibadah_minggu",
                              "Ibadah Minggu",
                              15,
                              true,
                              true,
                              {"07:00", "08:00", "09:00", "18:00"},
                              {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Majelis", "Eksternal"},
                              SundayRecord};
  return k;
}

// "Majelis" and "Mahasiswa Praktek" stand in the opposite order to Sunday's list, and "04:00"
// shifts the times by one. An index from one kind's lists is therefore not valid for the other;
// compare the texts instead.
const TServiceKind& Feast() {
  static const TServiceKind k{"IG",
                              "ibadah_hariraya_gerejawi",
                              "Ibadah Hari Raya Gerejawi",
                              30,
                              false,
                              false,
                              {"04:00", "07:00", "08:00", "09:00", "18:00"},
                              {"Pendeta", "Vikaris", "Majelis", "Mahasiswa Praktek", "Eksternal"},
                              FeastRecord};
  return k;
}

}  // namespace worship::rules
