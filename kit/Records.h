// The small steps every entry window repeats: a statement put on a shared query piece by
// piece, and the boxes that report a save, refuse an input or confirm a delete.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "data/ZQuery.h"
#include "kit/rules/Amount.h"

namespace gui {
class TEdit;
}

namespace kit {

// Clears the query (closing it and dropping its parameters) and adds the statement's
// pieces, one line each. Values are bound afterwards by parameter name.
void SetSQL(data::TZQuery& query, std::initializer_list<std::string_view> pieces);

// The key column of the last row of an opened select (the "last stored key" that a new
// record number continues); nothing when the select has no row.
std::optional<std::string> LastKey(data::TZQuery& query, std::string_view field);

// The stored number of a register that holds its highest counter (the `length`
// characters from `position`, 1-based), read on `query`; nothing for an empty table.
// A new number continues this one: the row saved or read last need not hold the highest
// counter (rows stored by another copy, put back from a backup, or a later row deleted
// while an earlier one was changed), and continuing a lower one would hand out a counter
// another row holds. A counter that is no number sorts after the digits, so the
// numbering rules refuse it as before.
std::optional<std::string> HighestKey(data::TZQuery& query, std::string_view table, std::string_view column,
                                      int position, int length = 5);

// True for a text of nothing but blanks (or nothing at all): no name and no key.
bool IsBlank(std::string_view text);

// Information box with OK: a save went through.
void Inform(const std::string& text);
// Error box with OK: an input or a state is refused.
void Refuse(const std::string& text);
// Warning box with OK: the save goes on in another mode (a typed key exists).
void Warn(const std::string& text);
// Yes/No confirmation; true when the user answers Yes.
bool Confirm(const std::string& text);

// The refusal of a key or a text that is no number.
inline constexpr const char* kOnlyDigits = "Maaf...Hanya bisa masukan angka!";

// Key filter of the number-only inputs (the sender is the edit typed into): backspace,
// Enter, space and the digits pass; any other key is dropped (set to 0) and refused with
// "Maaf...Hanya bisa masukan angka!", after which the edit keeps its text and caret.
void DigitsOnly(rtl::TObject* sender, wchar_t& key);
// The same filter for the edits of an amount or a count read by TypedNumber: it also
// takes the thousands mark ("." or the system's own), so "1.500" types without a box.
void AmountKeys(rtl::TObject* sender, wchar_t& key);

// The whole number typed into an amount's or a count's edit (rules::ReadWholeNumber with
// the system's thousands mark). Anything else stops the save before a statement runs:
// an empty edit with "Maaf...Data belum lengkap", any other text with the window's own
// `wrong` message; the edit then takes the focus with its text selected.
std::optional<int64_t> TypedNumber(gui::TEdit& edit, const std::string& wrong,
                                   int64_t largest = rules::kLargestAmount);

}  // namespace kit
