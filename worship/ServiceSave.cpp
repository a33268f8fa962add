/*
 * Looks the shown number up through Q3 and then reuses that query for the update or insert, so the
 * rows Q3 held before are gone afterwards. A new number is built from the highest stored key, read
 * through Q1. Only a caller that passes line storage gets a transaction; otherwise the single
 * statement runs on its own.
 */
#include "worship/ServiceSave.h"

#include "app/UDM.h"
#include "data/Transaction.h"
#include "kit/Records.h"
#include "registry/rules/Numbering.h"
#include "worship/rules/Services.h"

namespace worship {

using app::DM;

std::optional<TServiceSaved> SaveServiceRow(const kit::rules::TRecordSpec& record, rtl::TComponent& form,
                                            const char* prefix, const std::string& shown,
                                            const kit::TDerive& derive, const TStoreLines& lines) {
  const std::string table = record.table;
  kit::SetSQL(*DM->Q3, {"select kode from " + table, "where kode=:ko"});
  DM->Q3->ParamByName("ko")->AsString(shown);
  DM->Q3->Open();
  TServiceSaved saved{!DM->Q3->IsEmpty(), shown};
  if (!saved.stored) {
    try {
      saved.number = rules::NextServiceNumber(prefix, kit::HighestKey(*DM->Q1, table, "kode", 13), rtl::Now());
    } catch (const registry::rules::ENumberingError& e) {
      kit::Refuse(e.Message());
      return std::nullopt;
    }
  }
  const kit::rules::TIn statement = saved.stored ? kit::rules::kUpdate : kit::rules::kInsert;
  kit::SetRecordSQL(*DM->Q3, record, statement);
  // "ko" is the shown number for an update and the new one for an insert; the other derived
  // columns come from the caller.
  kit::BindRecord(record, form, *DM->Q3, statement,
                  [&](std::string_view p) { return p == "ko" ? saved.number : derive(p); });
  if (!lines) {
    DM->Q3->ExecSQL();
    return saved;
  }
  data::TTransaction save(*DM->ZConnection1);
  DM->Q3->ExecSQL();
  // Runs before Commit, so an exception from the line storage leaves the row uncommitted too.
  lines(saved);
  save.Commit();
  return saved;
}

}  // namespace worship
