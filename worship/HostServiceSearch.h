// The search window of the sector or thanksgiving services: every service or those of a
// date range, of a sector or (thanksgiving) of an occasion; a service deleted, opened in
// its entry window (a validated sector service only with its coordinator's PIN) or
// printed on its form.
#pragma once
#include "kit/CriteriaSearch.h"
#include "worship/QRHostService.h"
#include "worship/rules/HostServices.h"

namespace worship {

using rtl::TObject;

class THostServiceSearch : public kit::TCriteriaSearch {
  KORVAN_CLASS(THostServiceSearch)
 public:
  struct TSpec {
    const rules::THostKind& kind;
    const char* name;
    const char* caption;
    const char* entry;   // the entry window's instance name
    const char* layout;  // the printed form's instance name
  };
  THostServiceSearch(rtl::TComponent* owner, const TSpec& spec);

  // RadioButton2 is "SekPel" with ComboBox1 the sector; RadioButton3 "Jenis Ibadah" with
  // ComboBox2 the occasion (thanksgiving only).

  void Button2Click(TObject* sender) override;
  void Button5Click(TObject* sender) override;
  void DBGrid1DblClick(TObject* sender) override;

 private:
  const rules::THostKind& kind_;
  const char* entry_;
  const char* layout_;
};

}  // namespace worship
