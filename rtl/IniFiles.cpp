#include "rtl/IniFiles.h"

#include "rtl/SysUtils.h"

namespace rtl {

void TMemIniFile::SetText(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  SetStrings(lines);
}

void TMemIniFile::Clear() {
  sections_.clear();
  sectionIndex_.clear();
  ++generation_;
}

void TMemIniFile::SetStrings(const std::vector<std::string>& lines) {
  Clear();
  Section* current = nullptr;
  auto add = [&](std::string key, std::string value) {
    current->KeyIndex.emplace(Fold(key), current->Entries.size());  // the first one wins
    current->Entries.push_back({std::move(key), std::move(value)});
  };
  for (const std::string& raw : lines) {
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
      const auto [at, added] = sectionIndex_.emplace(Fold(name), sections_.size());
      if (added) sections_.push_back({std::move(name), {}, {}});
      current = &sections_[at->second];
      continue;
    }
    if (!current) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) add(line, "");
    else add(Trim(std::string_view(line).substr(0, eq)), Trim(std::string_view(line).substr(eq + 1)));
  }
}

std::string TMemIniFile::Fold(std::string_view name) const {
  return CaseSensitive ? std::string(name) : UpperCase(name);
}

const TMemIniFile::Section* TMemIniFile::Find(std::string_view section) const {
  const auto at = sectionIndex_.find(Fold(section));
  return at == sectionIndex_.end() ? nullptr : &sections_[at->second];
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(std::string_view section, std::string_view ident) const {
  const Section* s = Find(section);
  if (!s) return nullptr;
  const auto at = s->KeyIndex.find(Fold(ident));
  return at == s->KeyIndex.end() ? nullptr : &s->Entries[at->second];
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
  const Entry* e = FindEntry(section, ident);
  return e ? e->Value : std::string(def);
}

int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view ident, int32_t def) const {
  const Entry* e = FindEntry(section, ident);
  return e ? StrToInt32HexDef(e->Value, def) : def;
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const Section& s : sections_) names.push_back(s.Name);
  return names;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section))
    for (const Entry& e : s->Entries) keys.push_back(e.Key);
  return keys;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

const std::string* TMemIniFile::FindValue(std::string_view section, std::string_view ident) const {
  const Entry* e = FindEntry(section, ident);
  return e ? &e->Value : nullptr;
}

bool TMemIniFile::ValueExists(std::string_view section, std::string_view ident) const {
  return FindEntry(section, ident) != nullptr;
}

}  // namespace rtl
