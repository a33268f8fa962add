/*
 * Carries a report window from its criteria to the preview. Button1 calls the derived window's
 * Preview, which can pass its report to ShowList to open the statement, write the filter line and
 * show the layout. For optional criteria, GuardList ties a list to a check box, ResetGuard sets
 * the starting state and Guarded reads the choice.
 */
#include "kit/ReportForm.h"

#include "kit/Records.h"

namespace kit {

using namespace gui;

void OpenStatement(data::TZQuery& query, const rules::TStatement& statement) {
  query.SQL.Clear();
  for (const std::string& line : statement.lines) query.SQL.Add(line);
  // Bound once the text is complete: changing the text drops the values bound so far.
  for (const rules::TBoundValue& p : statement.params) {
    data::TParam* param = query.ParamByName(p.name);
    // The type decides which member of the value is read; the other members are ignored.
    switch (p.type) {
      case rules::TBoundValue::TType::Text: param->AsString(p.text); break;
      case rules::TBoundValue::TType::Integer: param->AsInteger(p.integer); break;
      case rules::TBoundValue::TType::Date: param->AsDate(p.date); break;
    }
  }
  query.Open();
}

TReportForm::TReportForm(rtl::TComponent* owner, const TFormSetup& setup) : TForm(owner) {
  SetupForm(*this, setup);
  // Both buttons are placed from the right edge: at a width of 400, "Preview" spans 214 to 298 and
  // "Close" 306 to 390, leaving a gap of 8 and a margin of 10.
  Button1 = MakeButton(this, this, "Button1", setup.width - 186, setup.height - 36, 84, "Preview");
  Button2 = MakeButton(this, this, "Button2", setup.width - 94, setup.height - 36, 84, "Close");
  Button1->OnClick = TellingLostConnection(*this, Button1->Caption(), [this](rtl::TObject* s) { Button1Click(s); });
  Button2->OnClick = [this](rtl::TObject* s) { Button2Click(s); };
}

void TReportForm::Button1Click(rtl::TObject*) { Preview(); }

void TReportForm::Button2Click(rtl::TObject*) { Close(); }

TComboBox* MakeSectorList(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w) {
  return MakeList(owner, parent, name, x, y, w, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
}

TComboBox* MakeGroupList(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w) {
  return MakeList(owner, parent, name, x, y, w, {"PA", "PT", "GP", "PKP", "PKB", "PKLU"});
}

TCheckBox* MakeCheck(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w,
                     const std::string& caption) {
  auto* c = Make<TCheckBox>(owner, parent, name, x, y, w, 20);
  c->SetCaption(caption);
  return c;
}

TRadioButton* MakeRadio(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w,
                        const std::string& caption) {
  auto* r = Make<TRadioButton>(owner, parent, name, x, y, w, 20);
  r->SetCaption(caption);
  return r;
}

void RefuseNoChoice() { Refuse("Maaf...Anda belum memilih jenis yang mau ditampilkan"); }

void TReportForm::ShowList(data::TZQuery& query, const std::optional<rules::TReportQuery>& report,
                           report::TLayoutReport& layout) {
  // The refusal comes before the query is touched, so its former rows are never shown as if they
  // were the answer.
  if (!report) {
    RefuseNoChoice();
    return;
  }
  OpenStatement(query, report->statement);
  // The filter line is written after the query has opened, so a statement that fails leaves the
  // layout's caption unchanged.
  layout.Label("QRLabel22").SetCaption(report->filter);
  layout.Preview();
}

namespace {

void ShowGuard(TComboBox& list, bool enabled, bool colour) {
  if (colour)
    SetInputEnabled(list, enabled);
  else
    list.SetEnabled(enabled);
}

}  // namespace

// The handler keeps references to the box and the list, so the list must live as long as the box
// can be clicked. It also replaces any OnClick the box had.
void GuardList(TCheckBox& box, TComboBox& list, bool firstEntry, bool colour) {
  box.OnClick = [&box, &list, firstEntry, colour](rtl::TObject*) {
    if (firstEntry) list.SetItemIndex(0);
    ShowGuard(list, box.Checked(), colour);
  };
}

void ResetGuard(TCheckBox& box, TComboBox& list, bool colour) {
  box.SetChecked(false);
  list.SetItemIndex(0);
  // The list is disabled directly, so the result does not depend on whether SetChecked fires the
  // click handler.
  ShowGuard(list, false, colour);
}

// A cleared box gives nothing even though the list still shows an entry: with "3" showing, the
// result is "3" when ticked and empty when not.
std::optional<std::string> Guarded(TCheckBox& box, TComboBox& list) {
  if (!box.Checked()) return std::nullopt;
  return Chosen(list);
}

}  // namespace kit
