/*
 * Collects the lines and typed parameter values of a statement, and builds the condition and
 * pattern of a name search. The adding methods return the statement itself, so calls can be
 * chained.
 */
#include "kit/rules/Statement.h"

#include <utility>

namespace kit::rules {

TStatement& TStatement::Line(std::string line) {
  lines.push_back(std::move(line));
  return *this;
}

TStatement& TStatement::Text(std::string name, std::string value) {
  params.push_back({.name = std::move(name), .type = TBoundValue::TType::Text, .text = std::move(value)});
  return *this;
}

TStatement& TStatement::Integer(std::string name, long long value) {
  TBoundValue v;
  v.name = std::move(name);
  v.type = TBoundValue::TType::Integer;
  v.integer = value;
  params.push_back(std::move(v));
  return *this;
}

TStatement& TStatement::Date(std::string name, rtl::TDateTime value) {
  TBoundValue v;
  v.name = std::move(name);
  v.type = TBoundValue::TType::Date;
  v.date = value;
  params.push_back(std::move(v));
  return *this;
}

// The name must match exactly, case included, and the first match wins. The pointer holds only
// until `params` changes.
const TBoundValue* TStatement::Param(const std::string& name) const {
  for (const TBoundValue& p : params)
    if (p.name == name) return &p;
  return nullptr;
}

std::string NameLike(std::string_view column, std::string_view param) {
  return "regexp_replace(" + std::string(column) + ",' +',' ') like :" + std::string(param);
}

// A blank is dropped when the last character kept is a blank: "A", three blanks, "B" becomes "A
// B". A run at either end shrinks to one blank but stays.
std::string SingleBlanks(std::string_view name) {
  std::string single;
  for (char c : name)
    if (c != ' ' || single.empty() || single.back() != ' ') single += c;
  return single;
}

std::string NamePattern(std::string_view typed) { return "%" + SingleBlanks(typed) + "%"; }

}  // namespace kit::rules
