/*
 * Searches executive records by joining phmj to majelis and detail_kk, and reopens the chosen one
 * in the FPhmj window. The constructor hands TPersonSearch its statements, labels and columns.
 * CopyRow then fills the window in two steps: the executive record from the found row, then the
 * member's details through the shared query Q2.
 */
#include "registry/UCariPHMJ.h"

#include "kit/Record.h"
#include "kit/Records.h"
#include "app/UDM.h"
#include "kit/FormKit.h"
#include "registry/UPhmj.h"
#include "registry/rules/Records.h"

namespace registry {

using namespace kit;

TFCariPHMJ* FCariPHMJ = nullptr;

// The filters begin with "and" because the select already carries its join conditions. A delete
// needs both nimp and periode, so the person's rows for other terms stay.
TFCariPHMJ::TFCariPHMJ(rtl::TComponent* owner)
    : TPersonSearch(owner,
                    {.name = "FCariPHMJ",
                     .caption = "Master >> PHMJ >> Pencarian",
                     .select = {"select p.nimp,d.nama_gabung,p.jabatan,p.sts_aktif,p.periode,p.foto,p.tgl_mulai,"
                                "p.tgl_selesai from majelis m,detail_kk d,phmj p",
                                "where m.nij=d.nij and m.nimp=p.nimp"},
                     .nameLabel = "Nama PHMJ",
                     .nameWhere = "and " + kit::rules::NameLike("d.nama_gabung", "ng"),
                     .nameParam = "ng",
                     .listLabel = "Status",
                     .listWhere = "and p.sts_aktif=:sa",
                     .listParam = "sa",
                     .items = {"Aktif", "Selesai"},
                     .deleteStatement = "delete from phmj where nimp=:ni and periode=:pe",
                     .deleteKeys = {{"ni", "nimp"}, {"pe", "periode"}}},
                    {{"nimp", "NIM", 100},
                     {"nama_gabung", "Nama", 220},
                     {"jabatan", "Jabatan", 120},
                     {"periode", "Periode", 90},
                     {"sts_aktif", "Status", 70}}) {}

void TFCariPHMJ::CopyRow(data::TZQuery& q) {
  const std::string nimp = q.FieldByName("nimp")->AsString();
  auto& member = *app::DM->Q2;
  kit::SetSQL(member, {"select d.nama_gabung,m.pnt_dkn,m.periode,m.sts_aktif from majelis m,detail_kk d",
                       "where m.nij=d.nij", "and m.nimp=:ni"});
  member.ParamByName("ni")->AsString(nimp);
  member.Open();
  auto* w = FPhmj;
  LoadRecord(rules::ExecutiveRecord(), *w, q);
  // These values come from majelis, not from the phmj row, which has a periode and sts_aktif of
  // its own; they are set after LoadRecord so that they stand.
  w->Edit2->SetText(member.FieldByName("nama_gabung")->AsString());
  w->Edit3->SetText(member.FieldByName("pnt_dkn")->AsString());
  w->Edit4->SetText(member.FieldByName("periode")->AsString());
  w->Edit5->SetText(member.FieldByName("sts_aktif")->AsString());
}

}  // namespace registry
