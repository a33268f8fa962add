// The search window of the Sunday or church-feast services: every service or those of a
// date range, of a time and place (Sunday) or of a feast (church feast); a service
// deleted with its duties, opened in its entry window (through its validator's PIN once
// validator P1 has confirmed it) or printed on its form.
#pragma once
#include "kit/CriteriaSearch.h"
#include "worship/QRService.h"
#include "worship/rules/Services.h"

namespace worship {

using rtl::TObject;

class TServiceSearch : public kit::TCriteriaSearch {
  KORVAN_CLASS(TServiceSearch)
 public:
  struct TSpec {
    const rules::TServiceKind& kind;
    const char* name;
    const char* caption;
    const char* entry;   // the entry window's instance name
    const char* layout;  // the printed form's instance name
  };
  TServiceSearch(rtl::TComponent* owner, const TSpec& spec);

  // RadioButton2 is "Jam/Tempat" with ComboBox2 the time and ComboBox1 the place
  // (Sunday), or "Jenis Ibadah" with ComboBox1 the feast (church feast).

  void ComboBox2Change(TObject* sender);
  void Button2Click(TObject* sender) override;
  void Button5Click(TObject* sender) override;
  void DBGrid1DblClick(TObject* sender) override;

 private:
  bool Sunday() const { return kind_.rosterRequired; }
  const rules::TServiceKind& kind_;
  const char* entry_;
  const char* layout_;
};

class TFCariIbadahMinggu : public TServiceSearch {
  KORVAN_CLASS(TFCariIbadahMinggu)
 public:
  explicit TFCariIbadahMinggu(rtl::TComponent* owner);
};

class TFCariIbadahHariRayaGerejawi : public TServiceSearch {
  KORVAN_CLASS(TFCariIbadahHariRayaGerejawi)
 public:
  explicit TFCariIbadahHariRayaGerejawi(rtl::TComponent* owner);
};

extern TFCariIbadahMinggu* FCariIbadahMinggu;
extern TFCariIbadahHariRayaGerejawi* FCariIbadahHariRayaGerejawi;

}  // namespace worship
