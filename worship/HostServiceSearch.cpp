/*
 * Searches the stored services of one kind and deletes, opens or prints the selected one. FrameOf
 * turns the spec into the criteria and columns the base search works with; the handlers then act
 * on the current row of DM->Q3. Other statements go through DM->Q1, so that row stays in place.
 * The entry window and the printed form are found by instance name when they are needed.
 */
#include "worship/HostServiceSearch.h"

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "kit/Records.h"
#include "worship/HostServiceForm.h"
#include "worship/UValidasiIbadah.h"
#include "worship/rules/Services.h"

namespace worship {

using namespace gui;
using app::DM;

namespace {

kit::TCriteriaSearch::TFrame FrameOf(const THostServiceSearch::TSpec& s) {
  const bool sector = s.kind.sector;
  // The narrower names make room for the occasion column: the columns add up to 614 in the sector
  // window and 674 in the other, instead of 754.
  const int nameW = sector ? 180 : 140;
  kit::TCriteriaSearch::TFrame f{s.name, s.caption, s.kind.table, {}, {}, true};
  f.criteria.push_back({"SekPel",
                        "Sektor Pelayanan",
                        {{"ComboBox1", 130, 60, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 10}},
                        "where sekpel=:se",
                        {{"se", 0}}});
  if (!sector)
    f.criteria.push_back(
        {"Jenis Ibadah", "Jenis Ibadah", {{"ComboBox2", 130, 200, rules::Occasions()}}, "where judul_ibadah=:ji", {{"ji", 0}}});
  f.columns.push_back({"tgl", "Tanggal", 84});
  if (!sector) f.columns.push_back({"judul_ibadah", "Jenis Ibadah", 140});
  for (const kit::TCriteriaSearch::TColumn& c : {kit::TCriteriaSearch::TColumn{"sekpel", "SekPel", 60},
                                                  {"nama_tuan_rumah", "Tuan Rumah", nameW},
                                                  {"nama_pf", "Nama PF", nameW},
                                                  {"validasi", "Validasi", 110}})
    f.columns.push_back(c);
  return f;
}

}  // namespace

// kind, entry and layout are kept as a reference and bare pointers, so what they point to has to
// outlive the window; the spec itself may be temporary.
THostServiceSearch::THostServiceSearch(rtl::TComponent* owner, const TSpec& s)
    : TCriteriaSearch(owner, FrameOf(s)), kind_(s.kind), entry_(s.entry), layout_(s.layout) {}

void THostServiceSearch::Button2Click(TObject*) {
  if (!kit::Confirm("Apakah anda yakin record ini mau dihapus?")) return;
  // A table name can't be bound as a parameter, so it is joined in from the kind, while the
  // service number is bound.
  kit::SetSQL(*DM->Q1, {"delete from " + std::string(kind_.table) + " where kode=:ko"});
  DM->Q1->ParamByName("ko")->AsString(DM->Q3->IsEmpty() ? "" : DM->Q3->FieldByName("kode")->AsString());
  DM->Q1->ExecSQL();
  FormActivate(this);
}

void THostServiceSearch::DBGrid1DblClick(TObject*) {
  data::TZQuery& row = *DM->Q3;
  const std::string validator = row.IsEmpty() ? "" : row.FieldByName("validasi")->AsString();
  // A validated sector service opens only with its coordinator's PIN: the dialog
  // checks it against the council record found here and opens the service itself.
  if (kind_.sector && !validator.empty()) {
    kit::SetSQL(*DM->Q1, {"select m.pnt_dkn,d.nij,d.nama_gabung,m.nimp from majelis m,detail_kk d", "where m.nij=d.nij",
                          "and d.nij=:ni"});
    DM->Q1->ParamByName("ni")->AsString(validator);
    DM->Q1->Open();
    FValidasiIbadah->AskToUnlock(*DM->Q1);
    // The search stays open here, since the dialog takes over; Close below belongs to the direct
    // opening.
    return;
  }
  if (auto* entry = dynamic_cast<THostServiceForm*>(Application->FindComponent(entry_))) entry->LoadService(row);
  Close();
}

void THostServiceSearch::Button5Click(TObject*) {
  auto* form = dynamic_cast<THostServiceReport*>(Application->FindComponent(layout_));
  if (!form) return;
  // The form takes its values from the current row, so it has to be filled before the preview. An
  // empty result gives a blank form.
  form->FillFrom(*DM->Q3);
  form->Preview();
}

}  // namespace worship
