/*
 * Searches the vikaris table by name or status and copies the chosen row into the FVikaris window.
 * The constructor only describes the search to TPersonSearch; CopyRow supplies the target window
 * and its record.
 */
#include "registry/UCariVikaris.h"

#include "kit/Record.h"
#include "registry/rules/Records.h"
#include "registry/UVikaris.h"

namespace registry {

using namespace kit;

TFCariVikaris* FCariVikaris = nullptr;

// Both filters start with "where" because the select stands without a condition. The delete is
// keyed by niv alone, taken from the row's niv column.
TFCariVikaris::TFCariVikaris(rtl::TComponent* owner)
    : TPersonSearch(owner,
                    {.name = "FCariVikaris",
                     .caption = "Master >> Vikaris >> Pencarian",
                     .select = {"select * from vikaris"},
                     .nameLabel = "Nama Vikaris",
                     .nameWhere = "where " + kit::rules::NameLike("nama_vik", "nv"),
                     .nameParam = "nv",
                     .listLabel = "Status",
                     .listWhere = "where sts_aktif=:sa",
                     .listParam = "sa",
                     .items = {"Aktif", "Mutasi", "Peneguhan"},
                     .deleteStatement = "delete from vikaris where niv=:ni",
                     .deleteKeys = {{"ni", "niv"}}},
                    {{"niv", "NIV"}, {"nama_vik", "Nama"}, {"masa_vik_ke", "Masa Vik."}, {"tgl_mulai", "Tgl-Mulai"},
                     {"tgl_selesai", "Tgl-Selesai"}}) {}

// FVikaris is dereferenced, so the entry window must exist before a row is copied.
void TFCariVikaris::CopyRow(data::TZQuery& q) {
  LoadRecord(rules::VicarRecord(), *FVikaris, q);
}

}  // namespace registry
