#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

#include "rtl/IniFiles.h"

#if defined(_WIN32)
#include "tests/HeapChecker.h"
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define KORVAN_COUNTING_ALLOCATOR 1
#endif
#endif

namespace {

const char* kText =
    "top=dropped\r\n"
    "[GLOBALINFO]\r\n"
    "  Version = 10 \r\n"
    "; a comment\r\n"
    "\r\n"
    "Hex=$1F\r\n"
    "Hex2=0x1f\r\n"
    "Bad=12a\r\n"
    "Flag\r\n"
    "Version=11\r\n"
    "[Button]\r\n"
    "Color=0xFF00FF\r\n"
    "[GLOBALINFO]\r\n"
    "Later=yes\n";

TEST(MemIniFile, SectionsAndKeysInFileOrderFirstKeyWins) {
  rtl::TMemIniFile ini;
  ini.SetText(kText);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"GLOBALINFO", "Button"}));
  EXPECT_EQ(ini.ReadSection("globalinfo"),
            (std::vector<std::string>{"Version", "Hex", "Hex2", "Bad", "Flag", "Version", "Later"}));
  EXPECT_EQ(ini.ReadString("GLOBALINFO", "Version", "?"), "10");  // trimmed, first wins
  EXPECT_EQ(ini.ReadString("GLOBALINFO", "Flag", "?"), "");
  EXPECT_TRUE(ini.ValueExists("GLOBALINFO", "Later"));
  EXPECT_FALSE(ini.ValueExists("Button", "Later"));
  EXPECT_FALSE(ini.SectionExists("top"));
}

TEST(MemIniFile, IntegersInEveryFormTheSkinsWrite) {
  rtl::TMemIniFile ini;
  ini.SetText(kText);
  EXPECT_EQ(ini.ReadInteger("GLOBALINFO", "Hex", -1), 31);
  EXPECT_EQ(ini.ReadInteger("GLOBALINFO", "Hex2", -1), 31);
  EXPECT_EQ(ini.ReadInteger("GLOBALINFO", "Bad", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Button", "Color", -1), 0xFF00FF);
  EXPECT_EQ(ini.ReadInteger("Button", "Missing", 7), 7);
}

TEST(MemIniFile, CaseSensitiveStoreTellsNamesApart) {
  rtl::TMemIniFile ini(true);
  ini.SetText("[A]\nkey=1\n[a]\nKEY=2\n");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "a"}));
  EXPECT_EQ(ini.ReadString("a", "KEY", "?"), "2");
  EXPECT_EQ(ini.ReadString("A", "KEY", "?"), "?");
  ini.SetText("[B]\n");  // new text replaces the old
  EXPECT_FALSE(ini.SectionExists("A"));
}

TEST(MemIniFile, LinesAsTheRulesSplitThem) {
  struct Case {
    const char* Text;
    const char* Section;
    const char* Key;
    const char* Expected;  // nullptr: absent
  };
  const Case cases[] = {
      {"[ Name ]\nk=v\n", "Name", "k", "v"},           // the name trimmed inside its brackets
      {"[S]\n  key \t=  a = b  \n", "S", "key", "a = b"},  // split at the first "="
      {"[S]\n=v\n", "S", "", "v"},                     // an empty key
      {"[]\nk=1\n", "", "k", "1"},                      // an empty section name
      {"[S]\rk=1\r", "S", "k", "1"},                    // a lone CR ends a line
      {"[S]\n;k=1\n", "S", ";k", nullptr},              // a comment
      {"[S]\n k;=1\n", "S", "k;", "1"},                 // ";" only counts first
      {"[S\nk=1\n", "S", "k", nullptr},                 // no section without its bracket
      {"[S]\nbare\n", "S", "bare", ""},                 // present and empty
      {"[S]\nk=\n", "S", "k", ""},
      {"[s]\nK=1\n[S]\nk=2\n", "S", "K", "1"},       // one section, ignoring case
      {"[S]\nk=1", "S", "k", "1"},                       // no line break at the end
      {"[S]\n\x01k=1\x1f\n", "S", "k", "1"},            // control characters are blanks
  };
  for (const Case& c : cases) {
    rtl::TMemIniFile ini;
    ini.SetText(c.Text);
    const std::optional<std::string_view> v = ini.FindValue(c.Section, c.Key);
    EXPECT_EQ(v.has_value(), c.Expected != nullptr) << c.Text;
    if (v && c.Expected) {
      EXPECT_EQ(*v, c.Expected) << c.Text;
    }
    EXPECT_EQ(ini.ValueExists(c.Section, c.Key), c.Expected != nullptr) << c.Text;
  }
  rtl::TMemIniFile lines;
  lines.SetStrings({"junk", "[A]", " x = 1", "[B]", "y=2", "[a]", "z=3", "x=4"});
  EXPECT_EQ(lines.ReadSections(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(lines.ReadSection("A"), (std::vector<std::string>{"x", "z", "x"}));
  EXPECT_EQ(lines.ReadInteger("a", "X", 0), 1);
  EXPECT_EQ(lines.ReadString("B", "y", "?"), "2");
}

// Live heap bytes and the highest count while `work` runs, as the allocator counts them;
// nothing where no counting allocator is linked.
struct THeapUse {
  size_t Peak = 0, After = 0;
};
#if defined(KORVAN_COUNTING_ALLOCATOR)
std::atomic<bool> g_counting{false};
std::atomic<size_t> g_live{0}, g_peak{0};
void OnMalloc(const volatile void*, size_t size) {
  if (!g_counting) return;
  const size_t now = g_live += size;
  size_t peak = g_peak;
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}
void OnFree(const volatile void* p) {
  if (g_counting) g_live -= __sanitizer_get_allocated_size(const_cast<const void*>(p));
}
std::optional<THeapUse> MeasureHeap(const std::function<void()>& work) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  if (!installed) return std::nullopt;
  g_live = g_peak = 0;
  g_counting = true;
  work();
  g_counting = false;
  return THeapUse{g_peak, g_live};
}
#elif defined(_WIN32)
std::optional<THeapUse> MeasureHeap(const std::function<void()>& work) {
  const size_t before = heapcheck::Current().LiveBytes;
  work();
  const size_t after = heapcheck::Current().LiveBytes;
  return THeapUse{0, after > before ? after - before : 0};
}
#else
std::optional<THeapUse> MeasureHeap(const std::function<void()>&) { return std::nullopt; }
#endif

// Texts made to cost the most per byte: every line the smallest of its kind. Whatever the
// text, the store holds at most 6 bytes per byte of text (a copy of it, 8 bytes a key
// line, 16 a section, index slots), and no more than 8 at its peak while reading it.
TEST(MemIniFile, AnyTextCostsASmallMultipleOfItsSize) {
  constexpr size_t kLines = 100000;
  auto name = [](size_t i) {  // a different three-character name for each number, whatever the case
    auto digit = [](size_t d) { return d < 36 ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[d] : char(0x80 + d - 36); };
    return std::string{digit(i % 100), digit(i / 100 % 100), digit(i / 10000 % 100)};
  };
  auto repeat = [](std::string head, const std::string& line) {
    head.reserve(head.size() + kLines * line.size());
    for (size_t i = 0; i < kLines; ++i) head += line;
    return head;
  };
  auto each = [&](std::string head, const std::function<std::string(size_t)>& line) {
    for (size_t i = 0; i < kLines; ++i) head += line(i);
    return head;
  };
  struct Case {
    const char* What;
    std::string Text;
    size_t Sections, FirstKeys;  // of the first section
  };
  const Case cases[] = {
      {"one key again and again", repeat("[S]\n", "a\n"), 1, kLines},
      {"lone CRs", repeat("[S]\r", "a\r"), 1, kLines},
      {"a different key each line", each("[S]\n", [&](size_t i) { return name(i) + "\n"; }), 1, kLines},
      {"a different section each line", each("", [&](size_t i) { return "[" + name(i) + "]\n"; }), kLines, 0},
      {"one section again and again", repeat("", "[a]\n"), 1, 0},
      {"a section again with a key each", repeat("", "[a]\nb\n"), 1, kLines},
      {"blank lines", repeat("[S]\n", "\n"), 1, 0},
      {"one long line", "[S]\n" + std::string(kLines * 3, 'k') + "=" + std::string(kLines, ' ') + "v", 1, 1},
  };
  for (const Case& c : cases) {
    rtl::TMemIniFile ini;
    const std::optional<THeapUse> heap = MeasureHeap([&] { ini.SetText(c.Text); });
    const std::vector<std::string> sections = ini.ReadSections();
    ASSERT_EQ(sections.size(), c.Sections) << c.What;
    EXPECT_EQ(ini.ReadSection(sections[0]).size(), c.FirstKeys) << c.What;
    const double size = double(c.Text.size());
    EXPECT_LE(double(ini.HeldBytes()), 6 * size) << c.What;
    if (heap) {
      EXPECT_LE(double(heap->After), 6 * size) << c.What;
      if (heap->Peak) {
        EXPECT_LE(double(heap->Peak), 8 * size) << c.What;
      }
      std::printf("%s: %.2f bytes held a byte of text", c.What, double(heap->After) / size);
      if (heap->Peak) std::printf(", %.2f at the peak", double(heap->Peak) / size);
      std::printf("\n");
    }
  }
}

}  // namespace
