// A statement as a window puts it on a shared query, described without the query: its
// lines, one clause a line, and the values of its named parameters with the type each
// is bound as. A list report adds the filter line its layout prints under the title.
// Win32-free: the windows run it through kit::OpenStatement.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateUtils.h"

namespace kit::rules {

struct TBoundValue {
  enum class TType { Text, Integer, Date };
  std::string name;  // without the colon
  TType type = TType::Text;
  std::string text;
  long long integer = 0;
  rtl::TDateTime date = 0;
  friend bool operator==(const TBoundValue&, const TBoundValue&) = default;
};

struct TStatement {
  std::vector<std::string> lines;
  std::vector<TBoundValue> params;

  TStatement& Line(std::string line);
  TStatement& Text(std::string name, std::string value);
  TStatement& Integer(std::string name, long long value);
  TStatement& Date(std::string name, rtl::TDateTime value);
  // The value bound to `name`, or nullptr.
  const TBoundValue* Param(const std::string& name) const;
};

// A search by a person's name. A member's stored name joins its parts with one blank
// each, so a name without a middle part holds two blanks in a row ("PETRUS  NAINGGOLAN"),
// which nobody types. The condition compares the stored name with every run of blanks
// read as one ("regexp_replace(d.nama_gabung,' +',' ') like :ng"); the pattern is the
// typed text, its runs of blanks made one, anywhere in the name ("%PETRUS NAINGGOLAN%").
std::string NameLike(std::string_view column, std::string_view param);
std::string NamePattern(std::string_view typed);
// A name as it is read and printed: every run of blanks made one.
std::string SingleBlanks(std::string_view name);

// The statement of a list report and the filter line that describes it.
struct TReportQuery {
  TStatement statement;
  std::string filter;
};

}  // namespace kit::rules
