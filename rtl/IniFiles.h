// An INI store held in memory and fed from text: sections and keys in file order.
//
// Rules: each line is trimmed; empty lines and lines starting with ";" are skipped; a
// line "[name]" starts a section (a name seen before continues that section); any other
// line inside a section is "key=value", split at the first "=", key and value trimmed (a
// line without "=" is a key with an empty value); lines before the first section are
// dropped. With several equal keys the first one wins. Section and key names match
// case-sensitively when CaseSensitive is set, else ignoring ASCII case. Sections and keys
// are found through an index: reading and every look-up are linear in the text's size.
//
// The store keeps one copy of the text and, beside it, only fixed-size records that point
// into it: 16 bytes a section, 8 bytes a key line, and hash tables of 4-byte slots (at
// most three quarters full) for the distinct sections and keys. Whatever the text, what it
// holds stays below a small multiple of the text's size (HeldBytes); a text of 4 GiB or
// more is read up to its last line break before that size.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

class TMemIniFile {
 public:
  explicit TMemIniFile(bool caseSensitive = false) : CaseSensitive(caseSensitive) {}
  // Set before the text: the index is built with the rule in force when it is read.
  bool CaseSensitive;

  // The lines as one text, each ended by a line break.
  void SetStrings(const std::vector<std::string>& lines);
  void SetText(std::string_view text);
  // The text as it was set.
  const std::string& Text() const { return text_; }
  void Clear();

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) const;
  // Decimal with an optional sign, "$" or "0x" hexadecimal (a 32-bit pattern); def for
  // anything else.
  int32_t ReadInteger(std::string_view section, std::string_view ident, int32_t def) const;
  std::vector<std::string> ReadSections() const;
  size_t SectionCount() const { return sections_.size(); }
  // The keys of a section in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view ident) const;
  // The stored value (a view into the store's text), or nothing when the key is absent;
  // valid until the text changes.
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view ident) const;
  // Sections by their number in file order, for a reader that asks many keys of one section
  // or walks its keys: the name is looked up once, and nothing is copied.
  int64_t SectionNumber(std::string_view section) const { return FindSection(section); }
  std::string_view SectionName(size_t number) const { return View(sections_[number].Name); }
  size_t KeyCount(size_t number) const { return sections_[number].Count; }
  // The key and the value of the section's i-th key line.
  std::string_view KeyAt(size_t number, size_t i) const { return KeyOf(entries_[sections_[number].First + i]); }
  std::string_view ValueAt(size_t number, size_t i) const { return ValueOf(entries_[sections_[number].First + i]); }
  std::optional<std::string_view> FindValueIn(size_t number, std::string_view ident) const;
  // Changes whenever the text is set or cleared: lets a reader keep what it worked out.
  uint64_t Generation() const { return generation_; }
  // The bytes the store holds on the heap: its text, records and index.
  size_t HeldBytes() const;

 private:
  struct TSpan {  // a stretch of text_, without the blanks around it
    uint32_t Start = 0, Length = 0;
  };
  struct TSection {
    TSpan Name;
    uint32_t First = 0, Count = 0;  // its key lines: entries_[First, First + Count)
  };
  std::string_view View(TSpan s) const { return std::string_view(text_).substr(s.Start, s.Length); }
  std::string_view KeyOf(TSpan line) const;
  std::string_view ValueOf(TSpan line) const;
  size_t Hash(std::string_view name, uint64_t seed) const;
  bool Same(std::string_view a, std::string_view b) const;
  // The section's number, or -1.
  int64_t FindSection(std::string_view name) const;
  const TSpan* FindEntry(std::string_view section, std::string_view ident) const;
  const TSpan* FindEntryIn(size_t number, std::string_view ident) const;
  void IndexSection(uint32_t number);
  void IndexEntry(uint32_t section, uint32_t entry);

  std::string text_;
  std::vector<TSection> sections_;  // in file order
  std::vector<TSpan> entries_;      // the key lines, grouped by section, each group in file order
  // Open addressing with linear probing: a slot holds a section's or an entry's number
  // plus one, 0 when free. keySlots_ holds the first line of each key of each section.
  std::vector<uint32_t> sectionSlots_, keySlots_;
  size_t keysIndexed_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace rtl
