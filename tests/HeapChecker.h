// The Windows test programs' checking allocator. Every test program of the Windows build
// links it: it replaces operator new and delete (our code calls no malloc of its own), so
// each block the program makes is checked while it lives and after it is freed.
//
// - Guard bytes lie before and after each block; they are checked when the block is freed,
//   when it leaves the quarantine and, for blocks still alive, when the program ends.
// - A freed block is filled with a poison pattern (kPoisonByte) and held in a quarantine
//   of kQuarantineBytes before its memory is given back; its poison is checked when it
//   leaves, so a write into a freed block is caught.
// - A pointer read out of a freed block reads as the poison pattern: an access violation
//   through an address near it is reported as such, with the calls that led to it (one
//   "called from" line each, found through the modules' unwind tables).
// - Any other exception no one handles (a fault on a worker thread, say) ends the program
//   with its code, place and callers instead of leaving it waiting for a debugger.
// - Freeing a block twice, freeing a pointer that no new returned, or a sized delete whose
//   size differs from the block's are caught at once.
//
// A fault writes one line starting with "heap checker:" to the error output, naming the
// block's size and the address that allocated it (as module+offset for addr2line), and
// ends the program with kFaultExitCode.
#pragma once
#include <cstddef>
#include <cstdint>

namespace heapcheck {

inline constexpr unsigned char kPoisonByte = 0xDD;
inline constexpr size_t kQuarantineBytes = 48u * 1024 * 1024;
inline constexpr unsigned kFaultExitCode = 86;

struct Stats {
  size_t LiveBlocks = 0;
  size_t LiveBytes = 0;
  size_t QuarantinedBlocks = 0;
  size_t QuarantinedBytes = 0;
};

Stats Current();
// Checks the guards of every live block and the poison of every quarantined one now, as
// the program's end does; a fault ends the program.
void CheckAll();

}  // namespace heapcheck
