/*
 * Fits the common sacrament search to the table daftar_nikah. Reopening an application takes two
 * passes over the same row: the radio buttons are set from the status columns first, then the
 * stored values are loaded over whatever the buttons cleared. Printing fills the form from the row
 * with the help of a second query.
 */
#include "registry/UCariDaftarNikah.h"

#include "app/UDM.h"
#include "registry/QRDaftarNikah.h"
#include "kit/Record.h"
#include "registry/UDaftarKawin.h"
#include "registry/rules/Sacraments.h"

namespace registry {

TFCariDaftarNikah* FCariDaftarNikah = nullptr;

// Both criteria look at the groom's columns, nama_pria and ineks_pria, so an application cannot be
// found by the bride's name or status.
TFCariDaftarNikah::TFCariDaftarNikah(rtl::TComponent* owner)
    : TSacramentSearch(owner,
                       {.name = "FCariDaftarNikah",
                        .caption = "Pendaftaran >> Perkawinan >> Pendaftaran Perkawinan >> Pencarian",
                        .select = {"select * from daftar_nikah"},
                        .nameLabel = "Nama yang Menikah (Pria)",
                        .nameWhere = "where " + kit::rules::NameLike("nama_pria", "np"),
                        .nameParam = "np",
                        .listLabel = "Status Gereja",
                        .listWhere = "where ineks_pria=:ip",
                        .listParam = "ip",
                        .items = {"Internal", "Eksternal"},
                        .deleteStatement = "delete from daftar_nikah where no_reg=:nr",
                        .deleteKeys = {{"nr", "no_reg"}},
                        .confirm = "Apakah anda yakin record ini mau dihapus?"},
                       {{"nama_pria", "Nama Pengantin (Pria)", 160},
                        {"ineks_pria", "Status Gereja", 90},
                        {"nama_ayah_pria", "Nama Ayah (Pria)", 140},
                        {"nama_ibu_pria", "Nama Ibu (Pria)", 140},
                        {"validasi", "Validasi", 60, true}},
                       "Maaf...Daftar Nikah untuk record ini telah dibatalkan atau sudah dilaksanakan,tidak dapat "
                       "dirubah") {}

void TFCariDaftarNikah::CopyRow(data::TZQuery& q) {
  auto* w = FDaftarKawin;
  // Only the exact word Eksternal counts as external; any other content, an empty column included,
  // selects the internal button.
  auto external = [&q](const char* column) { return q.FieldByName(column)->AsString() == "Eksternal"; };
  // The father's number column doubles as a mark: with "Wali" in nij_ayah_pria RadioButton6 is
  // checked, with anything else RadioButton5.
  auto guardian = [&q](const char* column) { return q.FieldByName(column)->AsString() == "Wali"; };
  // Every block's status first: a status that changes clears its block, so the stored
  // values must come after it.
  (external("ineks_pria") ? w->RadioButton2 : w->RadioButton1)->SetChecked(true);
  (external("ineks_wanita") ? w->RadioButton10 : w->RadioButton9)->SetChecked(true);
  (external("ineks_ortu_pria") ? w->RadioButton12 : w->RadioButton11)->SetChecked(true);
  (guardian("nij_ayah_pria") ? w->RadioButton6 : w->RadioButton5)->SetChecked(true);
  (external("ineks_ortu_wanita") ? w->RadioButton14 : w->RadioButton13)->SetChecked(true);
  (guardian("nij_ayah_wanita") ? w->RadioButton8 : w->RadioButton7)->SetChecked(true);
  kit::LoadRecord(rules::MarriageRecord(), *w, q);
}

void TFCariDaftarNikah::Print(data::TZQuery& q) {
  // Q6 is a shared query: the family lookup in UCariNIJ reopens it with its own statement, so rows
  // left in it by a print must not be relied on later.
  FQRDaftarNikah->Fill(q, *app::DM->Q6);
  FQRDaftarNikah->Preview();
}

}  // namespace registry
