// The checking allocator of the Windows test programs (see HeapChecker.h).
//
// A block as the process heap holds it:
//   [slack for alignment][Header][front guard][the caller's bytes][back guard]
// The header sits just before the front guard, so it is found from the caller's pointer.
// Nothing on the reporting paths allocates: a fault may be found inside operator new.
#include "tests/HeapChecker.h"

#include <windows.h>

#include <cstring>
#include <new>

namespace heapcheck {
namespace {

constexpr uint64_t kLiveMagic = 0x4B4F5256414E4C56ull;   // a block in use
constexpr uint64_t kFreedMagic = 0x4B4F5256414E4644ull;  // a block in the quarantine
constexpr size_t kGuard = 32;
constexpr unsigned char kGuardByte = 0xFD;
constexpr uint64_t kPoisonWord = 0xDDDDDDDDDDDDDDDDull;

struct alignas(16) Header {
  uint64_t Magic;
  size_t Size;        // the caller's bytes
  void* Raw;          // what the process heap returned
  void* Site;         // the return address of the call that allocated
  Header* Prev;       // the live list, or the quarantine's order (Next only)
  Header* Next;
  uint64_t Serial;
  uint64_t Spare;
};
static_assert(sizeof(Header) % 16 == 0);

SRWLOCK g_lock = SRWLOCK_INIT;
Header* g_live = nullptr;  // newest first
size_t g_liveBlocks = 0, g_liveBytes = 0;
Header* g_quarantineHead = nullptr;  // oldest, leaves first
Header* g_quarantineTail = nullptr;
size_t g_quarantinedBlocks = 0, g_quarantinedBytes = 0;
uint64_t g_serial = 0;
HANDLE g_heap = nullptr;
bool g_handlerInstalled = false;

unsigned char* UserOf(Header* h) { return reinterpret_cast<unsigned char*>(h + 1) + kGuard; }
Header* HeaderOf(void* p) { return reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kGuard) - 1; }

// ---------------------------------------------------------------- reporting

struct Line {
  char Text[2048];
  size_t Length = 0;
  Line& Put(const char* s) {
    while (*s && Length + 1 < sizeof Text) Text[Length++] = *s++;
    return *this;
  }
  Line& Dec(uint64_t v) {
    char digits[24];
    int n = 0;
    do digits[n++] = char('0' + v % 10); while ((v /= 10) != 0);
    while (n > 0 && Length + 1 < sizeof Text) Text[Length++] = digits[--n];
    return *this;
  }
  Line& Hex(uint64_t v) {
    Put("0x");
    char digits[20];
    int n = 0;
    do digits[n++] = "0123456789abcdef"[v & 15]; while ((v >>= 4) != 0);
    while (n > 0 && Length + 1 < sizeof Text) Text[Length++] = digits[--n];
    return *this;
  }
  // "name.exe at 0x140012345": the module holding an address and the address as the module's
  // debug information has it (its preferred base), for addr2line.
  Line& Where(const void* address) {
    HMODULE module = nullptr;
    if (!address || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                            GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                        static_cast<const char*>(address), &module)) {
      return Put("an unknown place ").Hex(uint64_t(address));
    }
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    const char* name = path;
    for (const char* c = path; *c; ++c)
      if (*c == '\\' || *c == '/') name = c + 1;
    uint64_t preferred = uint64_t(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    if (dos->e_magic == IMAGE_DOS_SIGNATURE) {
      const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(module) + dos->e_lfanew);
      if (nt->Signature == IMAGE_NT_SIGNATURE) preferred = nt->OptionalHeader.ImageBase;
    }
    return Put(name).Put(" at ").Hex(uint64_t(address) - uint64_t(module) + preferred);
  }
};

void Say(Line& line) {
  line.Put("\n");
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.Text, DWORD(line.Length), &written, nullptr);
  FlushFileBuffers(GetStdHandle(STD_ERROR_HANDLE));
}

[[noreturn]] void Fault(Line& line) {
  Say(line);
  TerminateProcess(GetCurrentProcess(), kFaultExitCode);
  for (;;) Sleep(INFINITE);
}

[[noreturn]] void BlockFault(const char* what, Header* h, size_t offset = size_t(-1)) {
  Line line;
  line.Put("heap checker: ").Put(what).Put(": a block of ").Dec(h->Size).Put(" bytes");
  if (offset != size_t(-1)) line.Put(" (byte ").Dec(offset).Put(" of it)");
  line.Put(", allocated from ").Where(h->Site);
  Fault(line);
}

[[noreturn]] void PointerFault(const char* what, void* p, size_t size = 0) {
  Line line;
  line.Put("heap checker: ").Put(what).Put(" ").Hex(uint64_t(p));
  if (size) line.Put(" (delete says ").Dec(size).Put(" bytes)");
  Fault(line);
}

// ---------------------------------------------------------------- checks

// The first guard byte that is not the pattern, as an offset from the block's start
// (negative before it), or 0 with ok.
bool GuardsHold(Header* h, ptrdiff_t& at) {
  const unsigned char* user = UserOf(h);
  for (size_t i = 0; i < kGuard; ++i) {
    if (user[-ptrdiff_t(kGuard) + ptrdiff_t(i)] != kGuardByte) {
      at = -ptrdiff_t(kGuard) + ptrdiff_t(i);
      return false;
    }
    if (user[h->Size + i] != kGuardByte) {
      at = ptrdiff_t(h->Size + i);
      return false;
    }
  }
  return true;
}

void CheckGuards(Header* h) {
  ptrdiff_t at = 0;
  if (GuardsHold(h, at)) return;
  BlockFault(at < 0 ? "a write before the start of a block" : "a write past the end of a block", h,
             at < 0 ? size_t(-1) : size_t(at));
}

void CheckPoison(Header* h) {
  const unsigned char* user = UserOf(h);
  for (size_t i = 0; i < h->Size; ++i)
    if (user[i] != kPoisonByte) BlockFault("a write into a freed block", h, i);
  ptrdiff_t at = 0;
  if (!GuardsHold(h, at)) BlockFault("a write beside a freed block", h);
}

// The calls that led to a fault, one return address a line, found by unwinding from the
// faulting context through the modules' unwind tables (nothing allocated).
void PutCallers(Line& line, CONTEXT context) {
  for (int depth = 0; depth < 12; ++depth) {
    DWORD64 base = 0;
    RUNTIME_FUNCTION* entry = RtlLookupFunctionEntry(context.Rip, &base, nullptr);
    if (entry) {
      void* handlerData = nullptr;
      DWORD64 frame = 0;
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, context.Rip, entry, &context, &handlerData, &frame, nullptr);
    } else {  // a leaf function: its return address is at the stack's top
      context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
      context.Rsp += 8;
    }
    if (!context.Rip) break;
    line.Put("\n  called from ").Where(reinterpret_cast<void*>(context.Rip - 1));
  }
}

// A pointer read out of a freed block holds the poison; code that follows it faults at an
// address that cannot be mapped. Such a fault is reported as what it is; other faults go
// on to whoever handles them.
LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
  const CONTEXT& c = *info->ContextRecord;
  const struct {
    const char* Name;
    DWORD64 Value;
  } registers[] = {{"rax", c.Rax}, {"rbx", c.Rbx}, {"rcx", c.Rcx}, {"rdx", c.Rdx}, {"rsi", c.Rsi},
                   {"rdi", c.Rdi}, {"rbp", c.Rbp}, {"r8", c.R8},   {"r9", c.R9},   {"r10", c.R10},
                   {"r11", c.R11}, {"r12", c.R12}, {"r13", c.R13}, {"r14", c.R14}, {"r15", c.R15}};
  for (const auto& r : registers) {
    const uint64_t distance = r.Value > kPoisonWord ? r.Value - kPoisonWord : kPoisonWord - r.Value;
    if (distance > 0x100000) continue;
    Line line;
    line.Put("heap checker: a pointer read out of a freed block was used (")
        .Put(r.Name)
        .Put(" = ")
        .Hex(r.Value)
        .Put("), in ")
        .Where(info->ExceptionRecord->ExceptionAddress);
    PutCallers(line, c);
    Fault(line);
  }
  // The system swallows a fault in a window procedure it called back from within a call,
  // without unwinding it; the test may then fail much later, somewhere else. Every fault in
  // the program's own code is told where it happens, whoever handles it.
  HMODULE module = nullptr;
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<const char*>(info->ExceptionRecord->ExceptionAddress), &module) &&
      module == GetModuleHandleA(nullptr)) {
    Line line;
    line.Put("heap checker: an access violation in ").Where(info->ExceptionRecord->ExceptionAddress);
    if (info->ExceptionRecord->NumberParameters >= 2)
      line.Put(info->ExceptionRecord->ExceptionInformation[0] ? ", writing " : ", reading ")
          .Hex(info->ExceptionRecord->ExceptionInformation[1]);
    PutCallers(line, c);
    Say(line);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

// Any other exception nobody handles (a fault on a worker thread, say) ends the program at
// once with its place and callers, instead of waiting for a debugger that never comes.
LONG WINAPI OnUnhandled(EXCEPTION_POINTERS* info) {
  Line line;
  line.Put("unhandled exception ")
      .Hex(info->ExceptionRecord->ExceptionCode)
      .Put(" on thread ")
      .Dec(GetCurrentThreadId())
      .Put(", in ")
      .Where(info->ExceptionRecord->ExceptionAddress);
  PutCallers(line, *info->ContextRecord);
  Fault(line);
}

// The fault handler comes with the first block allocated or with the program's static
// objects, whichever is first.
void InstallFaultHandler() {
  AcquireSRWLockExclusive(&g_lock);
  if (!g_handlerInstalled) {
    g_handlerInstalled = true;
    AddVectoredExceptionHandler(1, OnException);
  }
  ReleaseSRWLockExclusive(&g_lock);
}

// Set while static objects are made: the C runtime sets a filter of its own before that,
// after the first blocks were already allocated.
const struct UnhandledFilter {
  UnhandledFilter() {
    SetUnhandledExceptionFilter(OnUnhandled);
    InstallFaultHandler();
  }
} g_unhandledFilter;

// ---------------------------------------------------------------- the allocator

void* Allocate(size_t size, size_t align, void* site) {
  if (align < 16) align = 16;
  const size_t need = sizeof(Header) + kGuard + size + kGuard + align;
  if (size > (size_t(1) << 40) || need < size) return nullptr;
  AcquireSRWLockExclusive(&g_lock);
  if (!g_heap) g_heap = GetProcessHeap();
  ReleaseSRWLockExclusive(&g_lock);
  InstallFaultHandler();
  auto* raw = static_cast<unsigned char*>(HeapAlloc(g_heap, 0, need));
  if (!raw) return nullptr;
  uintptr_t user = uintptr_t(raw) + sizeof(Header) + kGuard;
  user = (user + align - 1) & ~uintptr_t(align - 1);
  Header* h = HeaderOf(reinterpret_cast<void*>(user));
  h->Size = size;
  h->Raw = raw;
  h->Site = site;
  memset(reinterpret_cast<unsigned char*>(user) - kGuard, kGuardByte, kGuard);
  memset(reinterpret_cast<unsigned char*>(user) + size, kGuardByte, kGuard);
  AcquireSRWLockExclusive(&g_lock);
  h->Magic = kLiveMagic;
  h->Serial = ++g_serial;
  h->Prev = nullptr;
  h->Next = g_live;
  if (g_live) g_live->Prev = h;
  g_live = h;
  ++g_liveBlocks;
  g_liveBytes += size;
  ReleaseSRWLockExclusive(&g_lock);
  return reinterpret_cast<void*>(user);
}

void* AllocateOrThrow(size_t size, size_t align, void* site) {
  for (;;) {
    if (void* p = Allocate(size, align, site)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void Release(void* p, size_t sizedAs) {
  if (!p) return;
  Header* h = HeaderOf(p);
  AcquireSRWLockExclusive(&g_lock);
  if (h->Magic == kFreedMagic) {
    ReleaseSRWLockExclusive(&g_lock);
    BlockFault("a block freed twice", h);
  }
  if (h->Magic != kLiveMagic) {
    ReleaseSRWLockExclusive(&g_lock);
    PointerFault("a delete of a pointer that no new returned:", p);
  }
  if (sizedAs != size_t(-1) && sizedAs != h->Size) {
    ReleaseSRWLockExclusive(&g_lock);
    Line line;
    line.Put("heap checker: a delete of the wrong size (").Dec(sizedAs).Put(" bytes)");
    line.Put(" of a block of ").Dec(h->Size).Put(" bytes, allocated from ").Where(h->Site);
    Fault(line);
  }
  CheckGuards(h);
  if (h->Prev) h->Prev->Next = h->Next;
  else g_live = h->Next;
  if (h->Next) h->Next->Prev = h->Prev;
  --g_liveBlocks;
  g_liveBytes -= h->Size;
  memset(UserOf(h), kPoisonByte, h->Size);
  h->Magic = kFreedMagic;
  h->Next = nullptr;
  if (g_quarantineTail) g_quarantineTail->Next = h;
  else g_quarantineHead = h;
  g_quarantineTail = h;
  ++g_quarantinedBlocks;
  g_quarantinedBytes += h->Size;
  // The oldest blocks leave once the quarantine is full, their poison checked on the way.
  Header* leaving = nullptr;
  Header** leavingEnd = &leaving;
  while (g_quarantinedBytes > kQuarantineBytes && g_quarantineHead != h) {
    Header* old = g_quarantineHead;
    g_quarantineHead = old->Next;
    --g_quarantinedBlocks;
    g_quarantinedBytes -= old->Size;
    CheckPoison(old);
    old->Magic = 0;
    old->Next = nullptr;
    *leavingEnd = old;
    leavingEnd = &old->Next;
  }
  ReleaseSRWLockExclusive(&g_lock);
  while (leaving) {
    Header* next = leaving->Next;
    HeapFree(g_heap, 0, leaving->Raw);
    leaving = next;
  }
}

// The last object destroyed at the program's end checks every block still there.
struct AtEnd {
  ~AtEnd() { CheckAll(); }
};
__attribute__((init_priority(101))) AtEnd g_atEnd;

}  // namespace

Stats Current() {
  AcquireSRWLockShared(&g_lock);
  Stats s{g_liveBlocks, g_liveBytes, g_quarantinedBlocks, g_quarantinedBytes};
  ReleaseSRWLockShared(&g_lock);
  return s;
}

void CheckAll() {
  AcquireSRWLockExclusive(&g_lock);
  for (Header* h = g_live; h; h = h->Next) CheckGuards(h);
  for (Header* h = g_quarantineHead; h; h = h->Next) CheckPoison(h);
  ReleaseSRWLockExclusive(&g_lock);
}

}  // namespace heapcheck

// ---------------------------------------------------------------- the replaced operators

#define KORVAN_SITE __builtin_return_address(0)

void* operator new(size_t n) { return heapcheck::AllocateOrThrow(n, 16, KORVAN_SITE); }
void* operator new[](size_t n) { return heapcheck::AllocateOrThrow(n, 16, KORVAN_SITE); }
void* operator new(size_t n, std::align_val_t a) { return heapcheck::AllocateOrThrow(n, size_t(a), KORVAN_SITE); }
void* operator new[](size_t n, std::align_val_t a) { return heapcheck::AllocateOrThrow(n, size_t(a), KORVAN_SITE); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return heapcheck::Allocate(n, 16, KORVAN_SITE); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return heapcheck::Allocate(n, 16, KORVAN_SITE); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return heapcheck::Allocate(n, size_t(a), KORVAN_SITE);
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return heapcheck::Allocate(n, size_t(a), KORVAN_SITE);
}

void operator delete(void* p) noexcept { heapcheck::Release(p, size_t(-1)); }
void operator delete[](void* p) noexcept { heapcheck::Release(p, size_t(-1)); }
void operator delete(void* p, size_t n) noexcept { heapcheck::Release(p, n); }
void operator delete[](void* p, size_t n) noexcept { heapcheck::Release(p, n); }
void operator delete(void* p, std::align_val_t) noexcept { heapcheck::Release(p, size_t(-1)); }
void operator delete[](void* p, std::align_val_t) noexcept { heapcheck::Release(p, size_t(-1)); }
void operator delete(void* p, size_t n, std::align_val_t) noexcept { heapcheck::Release(p, n); }
void operator delete[](void* p, size_t n, std::align_val_t) noexcept { heapcheck::Release(p, n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heapcheck::Release(p, size_t(-1)); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heapcheck::Release(p, size_t(-1)); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { heapcheck::Release(p, size_t(-1)); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  heapcheck::Release(p, size_t(-1));
}
