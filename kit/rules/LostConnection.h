// The words that tell what could not be done when the database server went away, from
// the button the user pressed and the window's caption. Win32-free.
#pragma once
#include <string>
#include <string_view>

namespace kit::rules {

// The subject a window names itself by: its caption after the last ">>" of its menu path
// ("File >> Peminjaman Barang" -> "Peminjaman Barang"; a search's "... >> Pencarian" is
// named by what it searches), else the whole caption.
std::string WindowSubject(std::string_view caption);

// What the action could not do, as one sentence: a save ("Simpan") "Data X belum
// tersimpan; tidak ada yang berubah di database.", a search ("Cari"), a report
// ("Preview", "Print"), a delete ("Hapus"), and any other action by its caption.
std::string NotDoneText(std::string_view action, std::string_view caption);

}  // namespace kit::rules
