#include "kit/rules/Amount.h"

namespace kit::rules {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsThousandsMark(wchar_t key, char systemMark) {
  return key == L'.' || (systemMark != 0 && key == static_cast<wchar_t>(static_cast<unsigned char>(systemMark)));
}

std::optional<int64_t> ReadWholeNumber(std::string_view text, char systemMark, int64_t largest) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  // The mark this text uses, if any: the first character that is not a digit.
  char mark = 0;
  for (char c : text)
    if (!IsDigit(c)) {
      mark = c;
      break;
    }
  if (mark != 0 && !IsThousandsMark(static_cast<unsigned char>(mark), systemMark)) return std::nullopt;

  int64_t value = 0;
  int group = 0;       // digits since the last mark (or the start)
  bool marked = false;  // a mark has been passed
  for (char c : text) {
    if (c == mark && mark != 0) {
      // The first group holds one to three digits, every later one exactly three.
      if (group == 0 || group > 3 || (marked && group != 3)) return std::nullopt;
      // "0.500" or "01.500" is no grouped thousand: a leading zero reads as a fraction.
      if (!marked && text.front() == '0') return std::nullopt;
      marked = true;
      group = 0;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    const int digit = c - '0';
    if (value > (largest - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
    ++group;
  }
  if (marked && group != 3) return std::nullopt;
  return value;
}

}  // namespace kit::rules
