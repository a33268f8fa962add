// Rupiah amounts (and the counts typed beside them) as a clerk types them: whole numbers,
// written the Indonesian way with a "." between groups of three digits ("1.500",
// "1.250.000"), or with the system's own thousands separator. Money has no fractions
// here, and a text that is not plainly a whole number is refused rather than guessed at:
// reading "1.500" as one and a half would store a thousandth of what was counted.
// Win32-free.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace kit::rules {

// The largest amount taken: fifteen digits, which the DOUBLE columns hold exactly.
inline constexpr int64_t kLargestAmount = 999'999'999'999'999;
// The largest count (the INT columns).
inline constexpr int64_t kLargestCount = 2'147'483'647;

// The whole number a typed text stands for. Blanks around it are ignored; the digits
// are either plain ("1500") or grouped by one thousands mark, "." or `systemMark`, used
// alike throughout: one to three digits first, then each mark followed by exactly three
// digits ("1.500", "12.000.000"). Nothing for an empty text, a sign, a fraction ("1,5",
// "1.50", "1.500,00"), a mark out of place ("1.5", "15.", ".500", "1..500"), marks of
// both kinds mixed, any other character, or a number above `largest`.
std::optional<int64_t> ReadWholeNumber(std::string_view text, char systemMark, int64_t largest = kLargestAmount);

// True for the keys an amount's thousands mark is typed with: "." and `systemMark`.
bool IsThousandsMark(wchar_t key, char systemMark);

}  // namespace kit::rules
