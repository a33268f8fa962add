/*
 * Holds the small query steps and message boxes of the entry windows. HighestKey builds and opens
 * its own ordered select and lets LastKey read the final row; LastKey used alone relies on the
 * order the caller gave. Numbers are checked twice: the key filters drop wrong characters during
 * typing, and TypedNumber judges the finished text, which can still be empty or nothing but
 * spaces.
 */
#include "kit/Records.h"

#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "rtl/FormatNumber.h"

namespace kit {

void SetSQL(data::TZQuery& query, std::initializer_list<std::string_view> pieces) {
  query.SQL.Clear();
  for (std::string_view p : pieces) query.SQL.Add(std::string(p));
}

std::optional<std::string> LastKey(data::TZQuery& query, std::string_view field) {
  if (query.RecordCount() == 0) return std::nullopt;
  query.Last();
  return query.FieldByName(field)->AsString();
}

std::optional<std::string> HighestKey(data::TZQuery& query, std::string_view table, std::string_view column,
                                      int position, int length) {
  const std::string col(column);
  // The counter is compared as text, so it needs a fixed width: "00012" sorts after "00009", but
  // "12" would sort before "9". With position 4 and length 5, "AB-00012" is ordered by "00012";
  // equal counters are ordered by the whole key.
  SetSQL(query, {"select " + col + " from " + std::string(table),
                 "order by substring(" + col + "," + std::to_string(position) + "," + std::to_string(length) + ")," +
                     col});
  query.Open();
  return LastKey(query, column);
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

void Inform(const std::string& text) { gui::MessageDlg(text, gui::TMsgDlgType::mtInformation, gui::mbOK); }

void Refuse(const std::string& text) { gui::MessageDlg(text, gui::TMsgDlgType::mtError, gui::mbOK); }

void Warn(const std::string& text) { gui::MessageDlg(text, gui::TMsgDlgType::mtWarning, gui::mbOK); }

bool Confirm(const std::string& text) {
  return gui::MessageDlg(text, gui::TMsgDlgType::mtConfirmation, gui::mbYes | gui::mbNo) == gui::mrYes;
}

namespace {

void NumberKeys(rtl::TObject* sender, wchar_t& key, bool marks) {
  if (key == 8 || key == 13 || key == L' ' || (key >= L'0' && key <= L'9')) return;
  if (marks && rules::IsThousandsMark(key, rtl::DefaultNumberFormat().thousandSeparator)) return;
  // The key is dropped before the box opens.
  key = 0;
  // The box takes the focus; given back, the edit would select all its text, and the
  // next digit would replace what was typed. The text and the caret stay as they were.
  auto* edit = dynamic_cast<gui::TEdit*>(sender);
  const bool keep = edit && edit->HandleAllocated();
  const int start = keep ? edit->SelStart() : 0, length = keep ? edit->SelLength() : 0;
  Refuse(kOnlyDigits);
  // The handle is asked for again because messages are handled while the box is open, and the edit
  // may have lost it by then.
  if (keep && edit->HandleAllocated()) {
    edit->SetSelStart(start);
    edit->SetSelLength(length);
  }
}

}  // namespace

void DigitsOnly(rtl::TObject* sender, wchar_t& key) { NumberKeys(sender, key, false); }
void AmountKeys(rtl::TObject* sender, wchar_t& key) { NumberKeys(sender, key, true); }

std::optional<int64_t> TypedNumber(gui::TEdit& edit, const std::string& wrong, int64_t largest) {
  const std::string text = edit.Text();
  if (auto n = rules::ReadWholeNumber(text, rtl::DefaultNumberFormat().thousandSeparator, largest)) return n;
  Refuse(IsBlank(text) ? "Maaf...Data belum lengkap" : wrong);
  // An edit that is hidden or disabled cannot take the focus; the message alone has to do there.
  if (edit.Showing() && edit.Enabled()) {
    edit.SetFocus();
    edit.SelectAll();
  }
  return std::nullopt;
}

}  // namespace kit
