// The entry window of a sector or thanksgiving service: a service held with a host, its
// preacher, liturgist and PKT, the two offerings, the attendance, the evaluation and
// whoever confirmed the money deposit. Both windows are built here from their kind; a
// service is one row, saved whole by its number. What every service window shares is
// TServiceEntry's.
#pragma once
#include "worship/ServiceEntry.h"
#include "worship/rules/HostServices.h"

namespace worship {

using rtl::TObject;

class THostServiceForm : public TServiceEntry {
  KORVAN_CLASS(THostServiceForm)
 public:
  THostServiceForm(rtl::TComponent* owner, const rules::THostKind& kind, const char* name, const char* caption,
                   const char* search);

  gui::TGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5;
  gui::TDateTimePicker* DateTimePicker2;
  gui::TComboBox* ComboBox1;  // sector "1".."10"
  gui::TComboBox* ComboBox2;  // host kind
  gui::TEdit *Edit2, *Edit3;  // host number and name
  gui::TSpeedButton* SpeedButton1;
  gui::TEdit* Edit4;                    // Bible reading
  gui::TEdit* Edit5;                    // sector: sermon theme; thanksgiving: attendance
  gui::TComboBox* ComboBox4 = nullptr;  // the occasion (thanksgiving)
  gui::TComboBox* ComboBox3;            // preacher kind
  gui::TEdit *Edit6, *Edit7;            // preacher number and name
  gui::TSpeedButton* SpeedButton5;
  gui::TEdit* Edit8;  // liturgist
  gui::TSpeedButton* SpeedButton2;
  gui::TEdit* Edit9;  // PKT
  gui::TSpeedButton* SpeedButton3;
  gui::TEdit *Edit10, *Edit11;  // "Kolekte", "Syukur"
  gui::TEdit* Edit14 = nullptr;  // attendance (sector)
  gui::TEdit *Edit12, *Edit13;  // who confirmed the deposit: member number and name
  gui::TSpeedButton* SpeedButton4;

  void FormActivate(TObject* sender) override;
  void ComboBox2Change(TObject* sender);
  void ComboBox3Change(TObject* sender);
  void SpeedButton1Click(TObject* sender);
  void SpeedButton2Click(TObject* sender);
  void SpeedButton3Click(TObject* sender);
  void SpeedButton4Click(TObject* sender);
  void SpeedButton5Click(TObject* sender);
  void Edit12Change(TObject* sender);

  // Puts a stored service (the current row of `row`) into the window. Lists are set
  // without their change handlers.
  void LoadService(data::TZQuery& row);

  const rules::THostKind& Kind() const { return kind_; }
  gui::TEdit& Attendance() const { return kind_.sector ? *Edit14 : *Edit5; }

 protected:
  std::string DeriveOwn(std::string_view param) const override;

 private:
  const rules::THostKind& kind_;
};

}  // namespace worship
