// The words of a lost connection: what the pressed button could not do, named by the
// window's own subject.
#include <gtest/gtest.h>

#include "kit/rules/LostConnection.h"

namespace {

// The subject is the caption's last part, so "File >> Data >> Vikaris " gives "Vikaris" without
// its trailing blank. In the "Cari" row a closing "Pencarian" gives way to the part before it.
// With nothing after the last ">>" the part before is used, as in "Tema >>", and a caption of ">>"
// alone stands as it is. "Reset Form" has no wording of its own and is quoted.
TEST(LostConnectionWords, EachActionInTheWindowsWords) {
  struct Case {
    const char* action;
    const char* caption;
    const char* text;
  } cases[] = {
      {"Simpan", "File >> Peminjaman Barang",
       "Data Peminjaman Barang belum tersimpan; tidak ada yang berubah di database."},
      {"Cari", "File >> Peminjaman Barang >> Pencarian", "Pencarian Peminjaman Barang tidak dapat dijalankan."},
      {"Hapus", "Pencarian", "Data Pencarian belum terhapus."},
      {"Preview", "Laporan >> Data Majelis", "Laporan Data Majelis tidak dapat ditampilkan."},
      {"Print", "Ibadah Minggu", "Laporan Ibadah Minggu tidak dapat ditampilkan."},
      {"Hapus", "File >> Data >> Vikaris ", "Data Vikaris belum terhapus."},
      {"Reset Form", "File >> Peminjaman Barang", "\"Reset Form\" pada Peminjaman Barang tidak dapat dijalankan."},
      {"Update", "Tools >> Ganti Password", "Data Ganti Password belum tersimpan; tidak ada yang berubah di database."},
      {"Simpan", "Tema >>", "Data Tema belum tersimpan; tidak ada yang berubah di database."},
      {"Simpan", ">>", "Data >> belum tersimpan; tidak ada yang berubah di database."},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::rules::NotDoneText(c.action, c.caption), c.text) << c.action;
}

}  // namespace
