/*
 * Holds the text of an INI file in one string and answers lookups by section and key from it.
 * SetText splits the text into sections and key lines, kept as offsets and lengths into text_,
 * with the key lines grouped by section. Two open-addressing hash tables, one for sections and one
 * for keys, then lead the Find and Read methods to the right line. Keys and values are cut out of
 * their line when asked for, so everything depends on text_ staying unchanged until the next load.
 */
#include "rtl/IniFiles.h"

#include <algorithm>
#include <limits>

#include "rtl/SysUtils.h"

namespace rtl {

namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Calls line(start, length) for each line of text without the blanks around it, empty
// lines and comments left out.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine line) {
  // The callback gets offsets, not text, so they can be stored as spans. The loop runs one step
  // past the end to deliver a last line without a line break; the empty line inside CR LF is
  // dropped.
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    size_t b = start, e = i;
    while (b < e && Blank(text[b])) ++b;
    while (e > b && Blank(text[e - 1])) --e;
    if (e > b && text[b] != ';') line(b, e - b);
    start = i + 1;
  }
}

// "[]" is a section with an empty name. A line with text after the bracket is no header and counts
// as a key line.
bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// Makes room in a table of slots for one more of items entries, at most three quarters
// full; hashOf(number) gives the hash of the entry stored as number + 1.
template <typename HashOf>
void Reserve(std::vector<uint32_t>& slots, size_t items, HashOf hashOf) {
  // A table of 16 slots takes 12 entries and doubles for the 13th. The size stays a power of two,
  // as the mask needs, and the free slots are what ends every probe.
  if ((items + 1) * 4 <= slots.size() * 3) return;
  std::vector<uint32_t> old = std::move(slots);
  slots.assign(std::max<size_t>(16, old.size() * 2), 0);
  const size_t mask = slots.size() - 1;
  for (const uint32_t v : old)
    if (v) {
      size_t i = hashOf(v - 1) & mask;
      while (slots[i]) i = (i + 1) & mask;
      slots[i] = v;
    }
}

}  // namespace

void TMemIniFile::Clear() {
  text_ = std::string();
  sections_ = {};
  entries_ = {};
  sectionSlots_ = {};
  keySlots_ = {};
  keysIndexed_ = 0;
  // Rises with every load too, since SetText starts with Clear.
  ++generation_;
}

void TMemIniFile::SetStrings(const std::vector<std::string>& lines) {
  std::string text;
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 1;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).push_back('\n');
  SetText(text);
}

// Loads in passes: count the headers, collect the sections and their line counts, place the lines,
// then index the keys. The argument must not be a view into this object's own text, because Clear
// drops that before the copy.
void TMemIniFile::SetText(std::string_view text) {
  Clear();
  // Offsets are 32 bits wide and the tables store numbers plus one, so longer text is cut at the
  // last line break within the limit. No half line is kept.
  constexpr size_t kMaxText = std::numeric_limits<uint32_t>::max() - 1;
  if (text.size() > kMaxText) {
    const size_t lineEnd = text.substr(0, kMaxText).find_last_of("\r\n");
    text = text.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd);
  }
  text_.assign(text);
  const std::string_view all(text_);
  // The sections, each once, and how many key lines each has: room for as many sections
  // as there are section lines is made at once and given back after.
  size_t headers = 0;
  ForEachLine(all, [&](size_t b, size_t n) { headers += IsHeader(all.substr(b, n)); });
  sections_.reserve(headers);
  // Stays -1 until the first header, so key lines above it are ignored.
  int64_t current = -1;
  auto nameOf = [&](size_t b, size_t n) {
    size_t nb = b + 1, ne = b + n - 1;
    while (nb < ne && Blank(all[nb])) ++nb;
    while (ne > nb && Blank(all[ne - 1])) --ne;
    return TSpan{uint32_t(nb), uint32_t(ne - nb)};
  };
  ForEachLine(all, [&](size_t b, size_t n) {
    if (IsHeader(all.substr(b, n))) {
      const TSpan name = nameOf(b, n);
      // A header met again continues its first section, so the lines of both parts end up in one
      // group.
      current = FindSection(View(name));
      if (current < 0) {
        current = int64_t(sections_.size());
        sections_.push_back({name, 0, 0});
        IndexSection(uint32_t(current));
      }
    } else if (current >= 0) {
      ++sections_[size_t(current)].Count;
    }
  });
  sections_.shrink_to_fit();
  // The key lines, grouped by section.
  size_t total = 0;
  // Counts of 2, 0 and 3 give First values of 0, 2 and 2. Count goes back to 0 to serve as the
  // fill position in the next pass, which brings it up to its full value again.
  for (TSection& s : sections_) {
    s.First = uint32_t(total);
    total += s.Count;
    s.Count = 0;
  }
  entries_.assign(total, TSpan{});
  current = -1;
  ForEachLine(all, [&](size_t b, size_t n) {
    if (IsHeader(all.substr(b, n))) {
      current = FindSection(View(nameOf(b, n)));
    } else if (current >= 0) {
      TSection& s = sections_[size_t(current)];
      entries_[s.First + s.Count++] = TSpan{uint32_t(b), uint32_t(n)};
    }
  });
  // Runs only once all groups are filled, and in ascending order, so that the first of several
  // equal keys is the one indexed.
  for (uint32_t s = 0; s < sections_.size(); ++s)
    for (uint32_t i = 0; i < sections_[s].Count; ++i) IndexEntry(s, sections_[s].First + i);
}

size_t TMemIniFile::HeldBytes() const {
  // Counts capacity rather than size, so reserved room is included.
  return text_.capacity() + sections_.capacity() * sizeof(TSection) + entries_.capacity() * sizeof(TSpan) +
         (sectionSlots_.capacity() + keySlots_.capacity()) * sizeof(uint32_t);
}

// The key ends at the first '=', so "a = b = c" has key "a" and value "b = c". A line without '='
// is all key, with an empty value.
std::string_view TMemIniFile::KeyOf(TSpan line) const {
  std::string_view key = View(line);
  key = key.substr(0, key.find('='));
  while (!key.empty() && Blank(key.back())) key.remove_suffix(1);
  return key;
}

std::string_view TMemIniFile::ValueOf(TSpan line) const {
  const std::string_view text = View(line);
  const size_t eq = text.find('=');
  std::string_view value = text.substr(eq == std::string_view::npos ? text.size() : eq + 1);
  while (!value.empty() && Blank(value.front())) value.remove_prefix(1);
  return value;
}

// Folds case just as Same does, so names that compare equal hash equal. CaseSensitive therefore
// has to be set before loading: a later change would leave entries in slots of the old hash.
// Sections use seed 0 and keys their section number plus one, which spreads equal keys of
// different sections.
size_t TMemIniFile::Hash(std::string_view name, uint64_t seed) const {
  uint64_t h = 14695981039346656037ull ^ (seed * 0x9E3779B97F4A7C15ull);
  for (const char c : name) {
    h ^= static_cast<unsigned char>(CaseSensitive ? c : UpperAscii(c));
    h *= 1099511628211ull;
  }
  return size_t(h ^ (h >> 29));
}

bool TMemIniFile::Same(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (CaseSensitive) return a == b;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

void TMemIniFile::IndexSection(uint32_t number) {
  // The number doubles as the count of sections indexed so far, so sections must be indexed in
  // order. Reserve comes before the mask is taken because it may replace the table.
  Reserve(sectionSlots_, number, [&](uint32_t n) { return Hash(View(sections_[n].Name), 0); });
  const size_t mask = sectionSlots_.size() - 1;
  size_t i = Hash(View(sections_[number].Name), 0) & mask;
  while (sectionSlots_[i]) i = (i + 1) & mask;
  sectionSlots_[i] = number + 1;
}

int64_t TMemIniFile::FindSection(std::string_view name) const {
  // An empty table has no valid mask.
  if (sectionSlots_.empty()) return -1;
  const size_t mask = sectionSlots_.size() - 1;
  for (size_t i = Hash(name, 0) & mask; sectionSlots_[i]; i = (i + 1) & mask)
    if (Same(View(sections_[sectionSlots_[i] - 1].Name), name)) return int64_t(sectionSlots_[i]) - 1;
  return -1;
}

void TMemIniFile::IndexEntry(uint32_t section, uint32_t entry) {
  const std::string_view key = KeyOf(entries_[entry]);
  const TSection& s = sections_[section];
  // A key met before in its section keeps its first line.
  if (!keySlots_.empty()) {
    const size_t mask = keySlots_.size() - 1;
    for (size_t i = Hash(key, section + 1) & mask; keySlots_[i]; i = (i + 1) & mask) {
      const uint32_t other = keySlots_[i] - 1;
      // Different seeds can still meet in one slot chain, so the line must also lie in this
      // section's group. A repeated key is left out of the table but stays in entries_.
      if (other >= s.First && other < entry && Same(KeyOf(entries_[other]), key)) return;
    }
  }
  // The section of an indexed line: the one whose group holds it (groups are in order).
  auto sectionOf = [&](uint32_t e) {
    const auto at = std::upper_bound(sections_.begin(), sections_.end(), e,
                                     [](uint32_t v, const TSection& t) { return v < t.First; });
    return uint64_t(at - sections_.begin());  // its number plus one, as the seed
  };
  // The count is of indexed keys, not lines, since repeated keys take no slot.
  Reserve(keySlots_, keysIndexed_, [&](uint32_t e) { return Hash(KeyOf(entries_[e]), sectionOf(e)); });
  const size_t mask = keySlots_.size() - 1;
  size_t i = Hash(key, section + 1) & mask;
  while (keySlots_[i]) i = (i + 1) & mask;
  keySlots_[i] = entry + 1;
  ++keysIndexed_;
}

const TMemIniFile::TSpan* TMemIniFile::FindEntry(std::string_view section, std::string_view ident) const {
  const int64_t number = FindSection(section);
  return number < 0 ? nullptr : FindEntryIn(size_t(number), ident);
}

const TMemIniFile::TSpan* TMemIniFile::FindEntryIn(size_t number, std::string_view ident) const {
  if (number >= sections_.size() || keySlots_.empty()) return nullptr;
  const TSection& s = sections_[number];
  const size_t mask = keySlots_.size() - 1;
  for (size_t i = Hash(ident, uint64_t(number) + 1) & mask; keySlots_[i]; i = (i + 1) & mask) {
    const uint32_t e = keySlots_[i] - 1;
    // The first test keeps the unsigned subtraction from wrapping.
    if (e >= s.First && e - s.First < s.Count && Same(KeyOf(entries_[e]), ident)) return &entries_[e];
  }
  return nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
  const TSpan* e = FindEntry(section, ident);
  // The default stands in only for a missing key; a key with an empty value gives an empty string.
  return std::string(e ? ValueOf(*e) : def);
}

int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view ident, int32_t def) const {
  const TSpan* e = FindEntry(section, ident);
  return e ? StrToInt32HexDef(ValueOf(*e), def) : def;
}

// In order of first appearance, each name spelled as in its first header.
std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const TSection& s : sections_) names.emplace_back(View(s.Name));
  return names;
}

// In text order, with a repeated key listed each time; an unknown section gives an empty list.
std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const int64_t number = FindSection(section); number >= 0) {
    const TSection& s = sections_[size_t(number)];
    keys.reserve(s.Count);
    for (uint32_t i = 0; i < s.Count; ++i) keys.emplace_back(KeyOf(entries_[s.First + i]));
  }
  return keys;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) >= 0; }

// The view points into text_ and is valid only until the next Clear or load. Unlike ReadString, it
// tells a missing key from an empty value.
std::optional<std::string_view> TMemIniFile::FindValue(std::string_view section, std::string_view ident) const {
  const TSpan* e = FindEntry(section, ident);
  return e ? std::optional<std::string_view>(ValueOf(*e)) : std::nullopt;
}

// The number is the section's place in ReadSections and spares the search by name; one out of
// range finds nothing.
std::optional<std::string_view> TMemIniFile::FindValueIn(size_t number, std::string_view ident) const {
  const TSpan* e = FindEntryIn(number, ident);
  return e ? std::optional<std::string_view>(ValueOf(*e)) : std::nullopt;
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view ident) const {
  return FindEntry(section, ident) != nullptr;
}

}  // namespace rtl
