/*
 * Builds a search window from a TFrame and runs its selects on the shared query DM->Q3, with the
 * grid bound to DS_Q3. The constructor fills radios_ and lists_ in the order of criteria_, so one
 * index finds a criterion's button, its inputs and its condition. A click on a radio button only
 * goes through Choose, which resets and enables inputs; the rows change when Button1Click reads
 * which button is checked. Activation clears the choice and selects the whole table.
 */
#include "kit/CriteriaSearch.h"

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "kit/Records.h"

namespace kit {

using namespace gui;
using app::DM;

namespace {

constexpr int kGroupTop = 6, kRowHeight = 34, kGridHeight = 330, kBarHeight = 24;

}  // namespace

TCriteriaSearch::TCriteriaSearch(rtl::TComponent* owner, const TFrame& f)
    : TForm(owner), table_(f.table), criteria_(f.criteria) {
  // The dates' row and the first criterion's in 96, 30 more for a second criterion.
  const int groupH = 96 + 30 * (int(f.criteria.size()) - 1);
  // With one criterion the group is 96 high, the grid starts at 110, the bar at 446 and the form
  // is 470 high; a second criterion moves all of these by 30.
  const int gridTop = kGroupTop + groupH + 8, barTop = gridTop + kGridHeight + 6;
  SetupForm(*this, {.name = f.name, .caption = f.caption, .width = 720, .height = barTop + kBarHeight});

  GroupBox1 = MakeGroup(this, this, "GroupBox1", 10, kGroupTop, 700, groupH, " Filter Pencarian ");
  RadioButton1 = Make<TRadioButton>(this, GroupBox1, "RadioButton1", 12, 24, 110, 20);
  RadioButton1->SetCaption("Tanggal");
  DateTimePicker1 = MakePicker(this, GroupBox1, "DateTimePicker1", 130, 22, 120);
  Label1 = MakeLabel(this, GroupBox1, "Label1", 258, 25, "To");
  DateTimePicker2 = MakePicker(this, GroupBox1, "DateTimePicker2", 280, 22, 120);
  static const char* const kRadios[] = {"RadioButton2", "RadioButton3"};
  // There are names and members for two radio buttons only, so a third criterion in the frame gets
  // no controls.
  for (size_t i = 0; i < f.criteria.size() && i < 2; ++i) {
    const TCriterion& c = f.criteria[i];
    const int y = 24 + kRowHeight * int(i + 1);
    TRadioButton* radio = Make<TRadioButton>(this, GroupBox1, kRadios[i], 12, y, 110, 20);
    radio->SetCaption(c.caption);
    (i == 0 ? RadioButton2 : RadioButton3) = radio;
    radios_.push_back(radio);
    std::vector<TComboBox*> lists;
    for (const TList& l : c.lists) {
      // A list with any name other than "ComboBox1" is stored in ComboBox2, so the names in the
      // frame matter beyond the component lookup.
      TComboBox* list = MakeListOf(this, GroupBox1, l.name, l.x, y - 2, l.width, l.items);
      list->DropDownCount = l.dropDownCount;
      (std::string_view(l.name) == "ComboBox1" ? ComboBox1 : ComboBox2) = list;
      // The frame's order is kept because TParam::list is an index into this vector.
      lists.push_back(list);
    }
    lists_.push_back(std::move(lists));
  }
  Button1 = MakeButton(this, GroupBox1, "Button1", 420, 20, 66, "Cari");
  Button2 = MakeButton(this, GroupBox1, "Button2", 492, 20, 66, "Hapus");
  Button5 = MakeButton(this, GroupBox1, "Button5", 564, 20, 66, "Print");
  if (f.redPrint) Button5->Font().SetColor(clRed);
  Button3 = MakeButton(this, GroupBox1, "Button3", 420, 54, 66, "Reset");
  Button4 = MakeButton(this, GroupBox1, "Button4", 492, 54, 66, "Close");

  DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1", 10, gridTop, 700, kGridHeight);
  DBGrid1->Options |= dgRowSelect;
  for (const TColumn& c : f.columns) {
    gui::TColumn* column = DBGrid1->Columns().Add(c.field, c.title, c.width);
    if (c.bold) column->Font().SetStyle(fsBold);
  }
  // The window can be built before the data module exists; FormActivate then binds the grid.
  DBGrid1->SetDataSource(DM ? DM->DS_Q3 : nullptr);

  StatusBar1 = Make<TStatusBar>(this, this, "StatusBar1", 0, barTop, 720, kBarHeight);
  StatusBar1->SetAlign(TAlign::alBottom);
  StatusBar1->Panels().Add()->SetWidth(500);

  OnActivate = [this](rtl::TObject* o) { FormActivate(o); };
  RadioButton1->OnClick = [this](rtl::TObject* o) { RadioButton1Click(o); };
  // There is no null test here, unlike for RadioButton3: a frame has to bring at least one
  // criterion.
  RadioButton2->OnClick = [this](rtl::TObject* o) { RadioButton2Click(o); };
  if (RadioButton3) RadioButton3->OnClick = [this](rtl::TObject* o) { RadioButton3Click(o); };
  Button1->OnClick = TellingLostConnection(*this, Button1->Caption(), [this](rtl::TObject* o) { Button1Click(o); });
  // Button2Click is pure virtual in this class. The lambda calls it at click time, when the
  // derived window is complete, so it must not be called from this constructor.
  Button2->OnClick = TellingLostConnection(*this, Button2->Caption(), [this](rtl::TObject* o) { Button2Click(o); });
  Button3->OnClick = [this](rtl::TObject* o) { Button3Click(o); };
  Button4->OnClick = [this](rtl::TObject* o) { Button4Click(o); };
  Button5->OnClick = TellingLostConnection(*this, Button5->Caption(), [this](rtl::TObject* o) { Button5Click(o); });
  DBGrid1->OnDblClick = [this](rtl::TObject* o) { DBGrid1DblClick(o); };
}

std::string TCriteriaSearch::Select() const { return "select * from " + table_; }

// Numbers the choices like the radio buttons: 1 is the dates, 2 is criteria_[0] and 3 is
// criteria_[1]. All inputs go back to their defaults, also those of the chosen criterion, so
// switching buttons forgets earlier entries.
void TCriteriaSearch::Choose(int chosen) {
  for (TDateTimePicker* p : {DateTimePicker1, DateTimePicker2}) {
    p->SetDateTime(rtl::Now());
    p->SetEnabled(chosen == 1);
  }
  for (size_t i = 0; i < lists_.size(); ++i)
    for (TComboBox* list : lists_[i]) {
      list->SetItemIndex(0);
      SetInputEnabled(*list, chosen == int(i) + 2);
    }
  // With 0 the index below would be chosen - 2, outside criteria_. The status text stays as it
  // was, which is why FormActivate clears it itself.
  if (chosen == 0) return;
  const char* by = chosen == 1 ? "Tanggal" : criteria_[size_t(chosen - 2)].status;
  StatusBar1->Panels()[0]->SetText(std::string("Pencarian Berdasarkan : \"") + by + "\"");
}

void TCriteriaSearch::FormActivate(rtl::TObject*) {
  if (DBGrid1->DataSource() != DM->DS_Q3) DBGrid1->SetDataSource(DM->DS_Q3);
  // RadioButton3 is null when the frame has a single criterion.
  for (TRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
    if (r) r->SetChecked(false);
  Choose(0);
  StatusBar1->Panels()[0]->SetText("");
  SetSQL(*DM->Q3, {Select()});
  DM->Q3->Open();
}

void TCriteriaSearch::RadioButton1Click(rtl::TObject*) { Choose(1); }
void TCriteriaSearch::RadioButton2Click(rtl::TObject*) { Choose(2); }
void TCriteriaSearch::RadioButton3Click(rtl::TObject*) {
  if (RadioButton3) Choose(3);
}

// The first checked button decides the condition; with none checked the whole table is selected
// again.
void TCriteriaSearch::Button1Click(rtl::TObject*) {
  data::TZQuery& q = *DM->Q3;
  if (RadioButton1->Checked()) {
    // Both ends are included, so equal dates search a single day, and a first date after the
    // second finds no rows.
    SetSQL(q, {Select(), "where tgl>=:t1 and tgl<=:t2"});
    q.ParamByName("t1")->AsDate(DateTimePicker1->Date());
    q.ParamByName("t2")->AsDate(DateTimePicker2->Date());
    q.Open();
    return;
  }
  for (size_t i = 0; i < radios_.size(); ++i) {
    if (!radios_[i]->Checked()) continue;
    const TCriterion& c = criteria_[i];
    SetSQL(q, {Select(), c.where});
    // The default length, npos, keeps the whole entry; a length of 3 would turn "Minggu" into
    // "Min". Every p.list has to be a valid index into this criterion's lists, as it is not
    // checked.
    for (const TParam& p : c.params) q.ParamByName(p.name)->AsString(Chosen(*lists_[i][size_t(p.list)]).substr(0, p.length));
    q.Open();
    return;
  }
  SetSQL(q, {Select()});
  q.Open();
}

void TCriteriaSearch::Button3Click(rtl::TObject*) { FormActivate(this); }
void TCriteriaSearch::Button4Click(rtl::TObject*) { Close(); }

}  // namespace kit
