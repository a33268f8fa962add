#include "data/rules/Session.h"

#include <array>
#include <cctype>

namespace data {

bool IsConnectionLost(std::string_view sqlState, int nativeError) {
  if (sqlState.size() == 5 && sqlState.substr(0, 2) == "08") return true;
  // CR_CONNECTION_ERROR, CR_CONN_HOST_ERROR, CR_SERVER_GONE_ERROR, CR_SERVER_LOST,
  // CR_SERVER_LOST_EXTENDED; ER_CONNECTION_KILLED and the server's idle disconnect.
  static constexpr std::array<int, 7> kLost = {2002, 2003, 2006, 2013, 2055, 1927, 4031};
  for (int n : kLost)
    if (n == nativeError) return true;
  return false;
}

namespace {

// Words of a statement in order, comments and blanks skipped; a quoted name is one word
// without its quotes, a qualified name keeps only its last part.
class TWords {
 public:
  explicit TWords(std::string_view sql) : s_(sql) {}

  // The next word in lower case ("" at the end, or at a character that starts none).
  std::string Next() {
    Skip();
    std::string word;
    for (;;) {
      if (i_ < s_.size() && s_[i_] == '`') {
        size_t end = s_.find('`', i_ + 1);
        if (end == std::string_view::npos) end = s_.size();
        word.clear();
        for (char c : s_.substr(i_ + 1, end - i_ - 1))
          word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        i_ = end + 1;
      } else {
        word.clear();
        while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' ||
                                  s_[i_] == '$' || static_cast<unsigned char>(s_[i_]) >= 0x80))
          word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s_[i_++]))));
      }
      if (i_ < s_.size() && s_[i_] == '.' && !word.empty()) {
        ++i_;  // database.table: the table's part follows
        continue;
      }
      return word;
    }
  }
  // Whether nothing but blanks, comments and a closing ";" remain.
  bool AtEnd() {
    Skip();
    while (i_ < s_.size() && s_[i_] == ';') {
      ++i_;
      Skip();
    }
    return i_ >= s_.size();
  }

 private:
  void Skip() {
    for (;;) {
      while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
      if (s_.substr(i_, 2) == "/*") {
        size_t end = s_.find("*/", i_ + 2);
        i_ = end == std::string_view::npos ? s_.size() : end + 2;
      } else if (s_.substr(i_, 1) == "#" || s_.substr(i_, 3) == "-- ") {
        size_t end = s_.find('\n', i_);
        i_ = end == std::string_view::npos ? s_.size() : end + 1;
      } else {
        return;
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

bool IsModifier(const std::string& w) {
  return w == "low_priority" || w == "delayed" || w == "high_priority" || w == "ignore" || w == "quick";
}

}  // namespace

std::optional<TTableWrite> TableWritten(std::string_view sql) {
  TWords words(sql);
  const std::string verb = words.Next();
  std::string w = words.Next();
  while (IsModifier(w)) w = words.Next();
  if (verb == "insert" || verb == "replace") {
    if (w == "into") w = words.Next();
  } else if (verb == "delete") {
    if (w != "from") return std::nullopt;  // a delete over several tables
    w = words.Next();
  } else if (verb == "truncate") {
    if (w == "table") w = words.Next();
  } else if (verb != "update") {
    return std::nullopt;
  }
  if (w.empty()) return std::nullopt;
  TTableWrite out{w, false};
  out.whole = verb == "truncate" || (verb == "delete" && words.AtEnd());
  return out;
}

}  // namespace data
