/*
 * Searches the pendeta table by name or post and copies the chosen row into the FPendeta window.
 * The constructor only describes the search to TPersonSearch; CopyRow is the one step written out
 * here.
 */
#include "registry/UCariPendeta.h"

#include "kit/Record.h"
#include "registry/rules/Records.h"
#include "kit/FormKit.h"
#include "registry/UPendeta.h"

namespace registry {

using namespace kit;

TFCariPendeta* FCariPendeta = nullptr;

// Each filter brings its own "where", since the select has no condition; adding one there means
// changing both filters to "and".
TFCariPendeta::TFCariPendeta(rtl::TComponent* owner)
    : TPersonSearch(owner,
                    {.name = "FCariPendeta",
                     .caption = "Master >> Pendeta >> Pencarian",
                     .select = {"select * from pendeta"},
                     .nameLabel = "Nama Pendeta",
                     .nameWhere = "where " + kit::rules::NameLike("nama_pdt", "np"),
                     .nameParam = "np",
                     .listLabel = "Jabatan",
                     .listWhere = "where jabatan=:jb",
                     .listParam = "jb",
                     .items = {"KMJ", "PJ", "Honorer"},
                     .deleteStatement = "delete from pendeta where nip=:ni",
                     .deleteKeys = {{"ni", "nip"}}},
                    {{"nip", "NIP"}, {"nama_pdt", "Nama"}, {"jabatan", "Jabatan"}, {"tgl_mulai", "Tgl-Mulai"},
                     {"tgl_selesai", "Tgl-Selesai"}}) {}

// FPendeta is dereferenced, so the minister window must exist before a row is copied.
void TFCariPendeta::CopyRow(data::TZQuery& q) {
  LoadRecord(rules::MinisterRecord(), *FPendeta, q);
}

}  // namespace registry
