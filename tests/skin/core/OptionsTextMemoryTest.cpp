// What reading a skin's options text costs in memory, measured on the heap itself: this
// program's allocations are counted, and a load's highest point is set against the size of
// the text it reads. The native build only: the Windows test programs' allocator is the
// heap checker's.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "skin/core/acSkinData.h"
#include "skin/core/acSkinLoad.h"

#if !defined(_WIN32)

namespace {

std::atomic<int64_t> g_held{0}, g_peak{0};

void Count(int64_t bytes) {
  const int64_t now = g_held.fetch_add(bytes) + bytes;
  int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

// The heap the work takes at its highest, beyond what was held before it.
template <typename Work>
int64_t PeakOf(Work work) {
  const int64_t before = g_held.load();
  g_peak.store(before);
  work();
  return g_peak.load() - before;
}

constexpr size_t kHeader = 16;  // keeps the blocks aligned as the default allocation does

}  // namespace

// Every plain form of new and delete goes through the count (a form left to the runtime
// would hand this delete a block it did not make).
namespace {
void* CountedNew(size_t size) noexcept {
  void* block = std::malloc(size + kHeader);
  if (!block) return nullptr;
  *static_cast<size_t*>(block) = size;
  Count(int64_t(size));
  return static_cast<char*>(block) + kHeader;
}
void CountedDelete(void* p) noexcept {
  if (!p) return;
  void* block = static_cast<char*>(p) - kHeader;
  Count(-int64_t(*static_cast<size_t*>(block)));
  std::free(block);
}
void* ThrowingNew(size_t size) {
  if (void* p = CountedNew(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) { return ThrowingNew(size); }
void* operator new[](size_t size) { return ThrowingNew(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void operator delete(void* p) noexcept { CountedDelete(p); }
void operator delete[](void* p) noexcept { CountedDelete(p); }
void operator delete(void* p, size_t) noexcept { CountedDelete(p); }
void operator delete[](void* p, size_t) noexcept { CountedDelete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedDelete(p); }

namespace {

// A load for one scale step takes at most twice its text's size besides the text's own
// store, whatever the text is made of (and a megabyte for the built-in sections and the
// like). The answers of PARENTCLASS chains used to copy the section's name for every key
// asked (an 8 KB name, some sixty times), each picture element its section's name, and the walk through a section's keys copied each
// key into a string of its own (32 bytes for a line of two).
TEST(SkinOptionsText, ALoadTakesAtMostTwiceItsText) {
  const std::string longName(8192, 'N');
  std::string names = "[GLOBALINFO]\r\n";
  for (int i = 0; i < 200; ++i)
    names += "[" + longName + std::to_string(i) + "]\r\nPARENTCLASS=" + longName + std::to_string(i / 2) +
             "\r\nCOLOR=1\r\n";
  // Every picture element of a section held its own copy of the section's name.
  std::string elements = "[GLOBALINFO]\r\n";
  for (int i = 0; i < 100; ++i) {
    elements += "[" + longName + std::to_string(i) + "]\r\n";
    for (int k = 0; k < 20; ++k) elements += "K" + std::to_string(k) + "=&" + std::string(32, '0') + "10000000000\r\n";
  }
  std::string lines = "[GLOBALINFO]\r\n";
  for (int i = 0; i < 1 << 20; ++i) lines += "a\n";
  std::string fonts = "[GLOBALINFO]\r\nFontCount=2147483647\r\n";
  for (int i = 0; i < 100000; ++i) fonts += "FontFile" + std::to_string(i % 1000) + "=x\r\n";
  struct Case {
    const char* Name;
    const std::string& Text;
  } cases[] = {{"8 KB section names", names}, {"8 KB section names of picture elements", elements}, {"two-byte lines", lines}, {"font keys", fonts}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    skin::TacSkinSource source;
    source.Options = skin::TacOptionsText(c.Text);
    const int64_t bound = 2 * int64_t(c.Text.size()) + (1 << 20);
    EXPECT_LE(PeakOf([&] {
                skin::TacSkinData d(120);
                skin::LoadSkinData(d, source);
              }),
              bound);
    EXPECT_LE(PeakOf([&] { skin::SkinFontKeys(source.Options); }), bound);
  }
}

}  // namespace

#endif
