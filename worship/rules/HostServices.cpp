/*
 * Describes the sector and thanksgiving services as data and converts between stored values and
 * shown texts. SectorService and ThanksgivingService each hand out one shared THostKind, whose
 * record pointer leads to the description tying table columns to parameters and window controls.
 * The functions after them keep no state: CouncilNumberOf takes back the number that ShownCouncil
 * wrapped, SectorEntry and SectorHostKind turn stored values into choices, and StoredHostName and
 * PreacherLine settle how a name is stored or printed.
 */
#include "worship/rules/HostServices.h"

#include <algorithm>
#include <cctype>

namespace worship::rules {

using kit::rules::kInsert;
using kit::rules::TMap;
using kit::rules::TRecordSpec;

namespace {

constexpr TMap kText = TMap::Text, kDate = TMap::Date, kTime = TMap::Time, kChoice = TMap::Choice,
               kUser = TMap::User, kDerived = TMap::Derived;

// liturgos and pkt are derived and name no control: the sector window shows them as
// "[number]name", and a plain copy of the field would carry the name along with the number.
const TRecordSpec& SectorRecord() {
  static const TRecordSpec r{"ibadah_sektor",
                             {{"kode", "ko", kDerived, {}, {}, "", kInsert},
                              {"tgl", "tgl", kDate, {"DateTimePicker1"}},
                              {"jam", "jam", kTime, {"DateTimePicker2"}},
                              {"sekpel", "se", kChoice, {"ComboBox1"}},
                              {"tuan_rumah", "tr", kText, {"Edit2"}},
                              {"ayat", "ay", kText, {"Edit4"}},
                              {"tema_kotbah", "tk", kText, {"Edit5"}},
                              {"pf", "pf", kText, {"Edit6"}},
                              {"nama_pf", "np", kText, {"Edit7"}},
                              {"liturgos", "li", kDerived},
                              {"pkt", "pkt", kDerived},
                              {"kolekte", "kol", kDerived, {"Edit10"}},
                              {"syukur", "sy", kDerived, {"Edit11"}},
                              {"jml_jemaat", "jj", kDerived, {"Edit14"}},
                              {"keterangan", "ke", kDerived},
                              {"validasi", "va", kText, {"Edit12"}},
                              {"nama_tuan_rumah", "ntr", kDerived, {"Edit3"}},
                              {"sts_pf", "sp", kChoice, {"ComboBox3"}},
                              {"username", "un", kUser}},
                             {},
                             {{"kode", "ko"}}};
  return r;
}

// tuan_rumah takes the host kind from ComboBox2 and nij takes Edit2, while the sector table puts
// Edit2 into tuan_rumah itself. Edit5 is the attendance here but the sermon theme in SectorRecord,
// so a control name cannot be carried over from one description to the other.
const TRecordSpec& ThanksgivingRecord() {
  static const TRecordSpec r{"ibadah_syukur",
                             {{"kode", "ko", kDerived, {}, {}, "", kInsert},
                              {"tgl", "tgl", kDate, {"DateTimePicker1"}},
                              {"jam", "jam", kTime, {"DateTimePicker2"}},
                              {"sekpel", "se", kChoice, {"ComboBox1"}},
                              {"tuan_rumah", "tr", kChoice, {"ComboBox2"}},
                              {"nij", "ni", kText, {"Edit2"}},
                              {"ayat", "ay", kText, {"Edit4"}},
                              {"judul_ibadah", "ji", kChoice, {"ComboBox4"}},
                              {"pf", "pf", kText, {"Edit6"}},
                              {"nama_pf", "np", kText, {"Edit7"}},
                              {"liturgos", "li", kText, {"Edit8"}},
                              {"pkt", "pkt", kText, {"Edit9"}},
                              {"kolekte", "kol", kDerived, {"Edit10"}},
                              {"syukur", "sy", kDerived, {"Edit11"}},
                              {"keterangan", "ke", kDerived},
                              {"validasi", "va", kText, {"Edit12"}},
                              {"nama_tuan_rumah", "ntr", kText, {"Edit3"}},
                              {"sts_pf", "sp", kChoice, {"ComboBox3"}},
                              {"username", "un", kUser},
                              {"jml_jemaat", "jj", kDerived, {"Edit5"}}},
                             {},
                             {{"kode", "ko"}}};
  return r;
}

}  // namespace

// The attendance edit repeats the control that the record gives for jml_jemaat, Edit14 here and
// Edit5 for the thanksgiving service; the two places must change together.
const THostKind& SectorService() {
  static const THostKind k{"IS", "ibadah_sektor", "Ibadah Sektor", true, {"Pendeta", "Jemaat", "Presbiter"},
                           "Edit14", SectorRecord};
  return k;
}

const THostKind& ThanksgivingService() {
  static const THostKind k{"IY",  "ibadah_syukur", "Ibadah Syukur", false, {"Pendeta", "Vikaris", "Mahasiswa Praktek", "Jemaat"},
                           "Edit5", ThanksgivingRecord};
  return k;
}

const std::vector<const char*>& Occasions() {
  static const std::vector<const char*> o{"Ulang Tahun Kelahiran",    "Ulang Tahun Perkawinan", "Syukur Baptis",
                                          "Syukur Sidi",              "Masuk Rumah Baru",       "Kenaikan Jabatan/Pangkat",
                                          "Pekerjaan Baru",           "Kelulusan Pendidikan",   "Dan Lain-Lain"};
  return o;
}

std::string ShownCouncil(std::string_view nimp, std::string_view name) {
  if (nimp.empty()) return {};
  return "[" + std::string(nimp) + "]" + std::string(name);
}

std::string CouncilNumberOf(std::string_view shown) {
  if (shown.empty() || shown.front() != '[') return {};
  shown.remove_prefix(1);
  // The first "]" ends the number, so a bracket later in the name does no harm: "[2001]A [b]"
  // gives "2001".
  return std::string(shown.substr(0, shown.find(']')));
}

std::optional<int> SectorEntry(std::string_view sekpel) {
  // Two characters at most keep n below 100, so the sum below cannot overflow. "10" becomes 1,
  // then 10, and returns entry 9; "01" is taken as sector 1.
  if (sekpel.empty() || sekpel.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : sekpel) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // "0" and "11" to "99" pass the digit test but have no entry in the list.
  if (n < 1 || n > 10) return std::nullopt;
  return n - 1;
}

const char* SectorHostKind(std::string_view tuanRumah) {
  // A text shorter than three characters is compared whole, without an exception, and gives
  // "Jemaat". Case counts: "nip" is no minister.
  return tuanRumah.substr(0, 3) == "NIP" ? "Pendeta" : "Jemaat";
}

std::string StoredHostName(std::string_view hostNumber, std::string_view shownName) {
  auto same = [](std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  // Number and name must both be the same word: "presbiter" with "PRESBITER" stores "Presbiter",
  // but "Presbiter" with a person's name stores that name as shown.
  for (const char* word : {"Presbiter", "Pengurus"})
    if (same(hostNumber, word) && same(shownName, word)) return word;
  return std::string(shownName);
}

std::string PreacherLine(std::string_view kind, std::string_view name, std::string_view councilTitle) {
  if (kind == "Pendeta") return "Pdt. " + std::string(name);
  if (kind == "Vikaris") return "Vik. " + std::string(name);
  // The title is used for this kind alone, so it may be empty for the others; here an empty one
  // would leave ". " before the name.
  if (kind == "Majelis") return std::string(councilTitle) + ". " + std::string(name);
  return std::string(name);
}

}  // namespace worship::rules
