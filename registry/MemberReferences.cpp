/*
 * Finds which kinds of record still name the chosen members by running one query per entry of a
 * fixed table and collecting the names it returns. The caller's condition picks the members and
 * the table's condition keeps those with a matching record. The passed query is reused for each
 * kind, so its earlier statement and rows are lost.
 */
#include "registry/MemberReferences.h"

#include "kit/Records.h"
#include "rtl/SysUtils.h"

namespace registry {

namespace {

struct TMemberReference {
  const char* what;
  const char* where;  // the condition on a member row `d`
};
const std::vector<TMemberReference>& MemberReferences() {
  static const std::vector<TMemberReference> r{
      {"Iuran MPAG", "exists (select 1 from mpag_detail x where x.nij=d.nij)"},
      {"Peminjaman Barang", "exists (select 1 from pinjam_barang x where x.nij=d.nij)"},
      {"Majelis", "exists (select 1 from majelis x where x.nij=d.nij)"},
      {"Ibadah Sektor", "exists (select 1 from ibadah_sektor x where x.tuan_rumah=d.nij or x.validasi=d.nij)"},
      {"Ibadah Syukur", "exists (select 1 from ibadah_syukur x where x.nij=d.nij or x.validasi=d.nij)"},
      {"Ibadah PelKat", "exists (select 1 from ibadah_pelkat x where x.validasi=d.nij) or exists (select 1 from "
                        "ibadah_pelkat_detail x where x.tuan_rumah=d.nij or x.pf=d.nij or x.liturgos=d.nij or "
                        "x.pkt=d.nij)"}};
  return r;
}

}  // namespace

std::vector<TMemberReferences> ReferencesToMembers(data::TZQuery& q, const std::string& members,
                                                   const std::string& value) {
  std::vector<TMemberReferences> found;
  for (const TMemberReference& r : MemberReferences()) {
    // The brackets around the table's condition matter because several join tests with "or":
    // without them "and" would bind first, and the second test would let in members who were not
    // chosen.
    kit::SetSQL(q, {"select d.nama_gabung from detail_kk d", "where " + members + " and (" + std::string(r.where) + ")",
                    "order by d.nij"});
    q.ParamByName("ni")->AsString(value);
    q.Open();
    // A kind without rows adds no entry, so an empty result means that no kind matched.
    if (q.IsEmpty()) continue;
    TMemberReferences& kind = found.emplace_back(TMemberReferences{r.what, {}});
    for (q.First(); !q.Eof(); q.Next()) kind.names.push_back(rtl::Trim(q.FieldByName("nama_gabung")->AsString()));
  }
  return found;
}

}  // namespace registry
