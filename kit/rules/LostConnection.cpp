/*
 * Words the message for an action that failed: the button's caption picks the sentence, and the
 * window's caption supplies the subject named in it.
 */
#include "kit/rules/LostConnection.h"

#include "rtl/SysUtils.h"

namespace kit::rules {

std::string WindowSubject(std::string_view caption) {
  // A search window's path ends in "Pencarian" after the subject it searches.
  std::string rest = rtl::Trim(caption);
  // Each pass cuts the path at its last ">>", so the loop ends. "File >> Barang >> Pencarian"
  // first yields "Pencarian", which is skipped, then "Barang".
  for (;;) {
    const size_t path = rest.rfind(">>");
    if (path == std::string::npos) return rest;
    const std::string last = rtl::Trim(std::string_view(rest).substr(path + 2));
    if (!last.empty() && !rtl::SameText(last, "Pencarian")) return last;
    rest = rtl::Trim(std::string_view(rest).substr(0, path));
    // Nothing is left of a caption such as ">> Pencarian", so it is used whole.
    if (rest.empty()) return rtl::Trim(caption);
  }
}

std::string NotDoneText(std::string_view action, std::string_view caption) {
  const std::string a = rtl::LowerCase(rtl::Trim(action));
  const std::string x = WindowSubject(caption);
  if (a == "simpan" || a == "save" || a == "update") return "Data " + x + " belum tersimpan; tidak ada yang berubah di database.";
  if (a == "cari" || a == "search") return "Pencarian " + x + " tidak dapat dijalankan.";
  if (a == "preview" || a == "print" || a == "cetak") return "Laporan " + x + " tidak dapat ditampilkan.";
  if (a == "hapus" || a == "delete") return "Data " + x + " belum terhapus.";
  // Only whole captions match above; "Simpan Data" ends up here, quoted as written.
  return "\"" + rtl::Trim(action) + "\" pada " + x + " tidak dapat dijalankan.";
}

}  // namespace kit::rules
