/*
 * Reads cells of an in-memory row set as text, numbers, dates or raw bytes, and prepares column
 * names and date values. The readers of the current row go through ValueAt, which folds a missing
 * row and a NULL into nullptr; each then returns its own empty value. Otherwise the column's type,
 * not the cell, decides which member is read and how it is converted.
 */
#include "data/Fields.h"

#include <cmath>

#include "rtl/SysUtils.h"

namespace data {

void MakeColumnNamesUnique(std::vector<TColumn>& columns) {
  auto taken = [&](const std::string& name, size_t before) {
    for (size_t k = 0; k < before; ++k)
      if (rtl::SameText(columns[k].name, name)) return true;
    return false;
  };
  // Compares with earlier columns only, so the first of several equal names stays as it is. Names
  // already given count as taken: "a", "a", "a_1" become "a", "a_1", "a_1_1".
  for (size_t i = 1; i < columns.size(); ++i) {
    if (!taken(columns[i].name, i)) continue;
    const std::string base = columns[i].name;
    for (int n = 1;; ++n) {
      std::string candidate = base + "_" + std::to_string(n);
      if (!taken(candidate, i)) {
        columns[i].name = std::move(candidate);
        break;
      }
    }
  }
}

// The fraction is the time of day on both sides of zero: day 2 at 06:00 is 2.25, day -2 at 06:00
// is -2.25.
rtl::TDateTime CombineDateTime(rtl::TDateTime date, rtl::TDateTime time) {
  return date < 0 ? date - time : date + time;
}

const TCell* TField::ValueAt(int row) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (row < 0 || static_cast<size_t>(row) >= rows_->RowCount()) return nullptr;
  const TCell& v = rows_->Row(static_cast<size_t>(row))[index_];
  return v.IsNull() ? nullptr : &v;
}

bool TField::IsNull() const { return Value() == nullptr; }

std::string TField::AsString() const { return AsStringAt(rows_->current); }

std::string TField::AsStringAt(int row) const {
  const TCell* v = ValueAt(row);
  if (!v) return {};
  switch (DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftBlob: return std::string(v->Text());
    case TFieldType::ftInteger: return rtl::IntToStr(v->i);
    case TFieldType::ftFloat: return rtl::FloatToStr(v->f);
    case TFieldType::ftDate: return rtl::DateToStr(v->f);
    case TFieldType::ftTime: return rtl::TimeToStr(v->f);
    case TFieldType::ftDateTime:
      // A moment at midnight is a day: its text is the date alone (a birth date kept in a
      // date-and-time column shows no "00:00:00").
      if (v->f == std::floor(v->f)) return rtl::DateToStr(v->f);
      return rtl::DateToStr(v->f) + " " + rtl::TimeToStr(v->f);
  }
  return {};
}

int64_t TField::AsInteger() const {
  const TCell* v = Value();
  if (!v) return 0;
  switch (DataType()) {
    case TFieldType::ftInteger: return v->i;
    case TFieldType::ftString:
    case TFieldType::ftBlob: return rtl::StrToInt64(v->Text());
    case TFieldType::ftFloat: return rtl::Round(v->f);
    // Truncation drops the time and keeps the day, also below zero: -2.25 gives -2, where floor
    // would give -3.
    default: return static_cast<int64_t>(std::trunc(v->f));
  }
}

double TField::AsFloat() const {
  const TCell* v = Value();
  if (!v) return 0;
  switch (DataType()) {
    case TFieldType::ftInteger: return static_cast<double>(v->i);
    case TFieldType::ftString:
    case TFieldType::ftBlob: return rtl::StrToFloat(v->Text());
    default: return v->f;
  }
}

rtl::TDateTime TField::AsDateTime() const {
  const TCell* v = Value();
  if (!v) return rtl::ZeroDate;
  switch (DataType()) {
    // A whole number is taken as a day count, with no time part.
    case TFieldType::ftInteger: return static_cast<double>(v->i);
    case TFieldType::ftString:
    case TFieldType::ftBlob: return rtl::StrToDate(v->Text());
    default: return v->f;
  }
}

void TField::SaveToStream(rtl::TStream& s) const {
  const TCell* v = Value();
  if (!v) return;
  // Text and blobs go out byte for byte; other types are written as the text AsString shows.
  if (DataType() == TFieldType::ftString || DataType() == TFieldType::ftBlob) {
    const std::string_view bytes = v->Text();
    if (!bytes.empty()) s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return;
  }
  std::string text = AsString();
  s.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace data
