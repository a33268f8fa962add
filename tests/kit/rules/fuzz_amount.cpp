// libFuzzer over the reader of typed amounts: any bytes as the typed text, the first one
// as the system's thousands mark. A number read is never above the limit and is made of
// the text's own digits: no mark or other character changes its magnitude.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/rules/Amount.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char mark = static_cast<char>(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto read = kit::rules::ReadWholeNumber(text, mark);
  if (!read) return 0;
  if (*read < 0 || *read > kit::rules::kLargestAmount) std::abort();
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  if (digits.empty()) digits = "0";
  if (digits != std::to_string(*read)) std::abort();
  return 0;
}
