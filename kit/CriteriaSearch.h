// A search window described as data: the filter group with a date-range criterion
// (RadioButton1 and DateTimePicker1..2) and further criteria, each a radio button with
// lists beside it and the condition its lists fill in; the buttons "Cari", "Hapus",
// "Print", "Reset" and "Close", the grid of one table's rows on DS_Q3 and the status bar
// naming the chosen criterion. The window adds the delete, the opening of a row and the
// printing; "Reset" runs the activation again and "Close" closes.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "gui/ComCtrls.h"
#include "gui/DBGrids.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"

namespace kit {

class TCriteriaSearch : public gui::TForm {
  KORVAN_CLASS(TCriteriaSearch)
 public:
  gui::TGroupBox* GroupBox1;
  gui::TRadioButton* RadioButton1;  // "Tanggal"
  gui::TDateTimePicker* DateTimePicker1;
  gui::TLabel* Label1;
  gui::TDateTimePicker* DateTimePicker2;
  gui::TRadioButton* RadioButton2;
  gui::TRadioButton* RadioButton3 = nullptr;
  gui::TComboBox* ComboBox1 = nullptr;
  gui::TComboBox* ComboBox2 = nullptr;
  gui::TButton *Button1, *Button2, *Button3, *Button4, *Button5;
  gui::TDBGrid* DBGrid1;
  gui::TStatusBar* StatusBar1;

  void FormActivate(rtl::TObject* sender);
  void RadioButton1Click(rtl::TObject* sender);
  void RadioButton2Click(rtl::TObject* sender);
  void RadioButton3Click(rtl::TObject* sender);
  void Button1Click(rtl::TObject* sender);
  virtual void Button2Click(rtl::TObject* sender) = 0;
  void Button3Click(rtl::TObject* sender);
  void Button4Click(rtl::TObject* sender);
  virtual void Button5Click(rtl::TObject* sender) = 0;
  virtual void DBGrid1DblClick(rtl::TObject* sender) = 0;

  // A list beside a criterion: "ComboBox1" or "ComboBox2".
  struct TList {
    const char* name;
    int x, width;
    std::vector<const char*> items;
    int dropDownCount = 12;
  };
  // A condition's parameter, filled from one of the criterion's lists: its chosen entry,
  // or that entry's first `length` characters.
  struct TParam {
    const char* name;
    int list;  // index into the criterion's lists
    size_t length = std::string::npos;
  };
  // A criterion after the dates: RadioButton2, then RadioButton3.
  struct TCriterion {
    const char* caption;
    const char* status;  // what the status bar says it searches by
    std::vector<TList> lists;
    const char* where;  // "where jam=:jam and tempat=:te"
    std::vector<TParam> params;
  };
  struct TColumn {
    const char* field;
    const char* title;
    int width;
    bool bold = false;
  };
  struct TFrame {
    const char* name;
    const char* caption;
    const char* table;  // the rows searched: "select * from <table>"
    std::vector<TCriterion> criteria;
    std::vector<TColumn> columns;
    bool redPrint = false;  // "Print" in red
  };

 protected:
  explicit TCriteriaSearch(rtl::TComponent* owner, const TFrame& frame);

  // "select * from <table>"
  std::string Select() const;

 private:
  // Dates now; only the chosen criterion's inputs enabled (0: none, 1: the dates).
  void Choose(int chosen);
  std::string table_;
  std::vector<TCriterion> criteria_;
  std::vector<std::vector<gui::TComboBox*>> lists_;  // each criterion's lists
  std::vector<gui::TRadioButton*> radios_;          // each criterion's button
};

}  // namespace kit
