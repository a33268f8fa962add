// The checking allocator of the Windows test programs catches what it promises: each fault
// is made in a program of its own, which the checker must end with its report.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "rtl/Utf.h"
#include "tests/HeapChecker.h"

namespace {

struct ProbeResult {
  DWORD ExitCode = 0;
  std::string Output;  // standard output and error together
};

// Runs the probe beside this program with one argument and gathers what it writes.
ProbeResult RunProbe(const std::string& fault) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring probe = self;
  probe = probe.substr(0, probe.find_last_of(L"\\/") + 1) + L"heap_checker_probe.exe";
  std::wstring command = L"\"" + probe + L"\" " + rtl::W(fault);

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  ProbeResult run;
  const BOOL started = CreateProcessW(probe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &si, &pi);
  CloseHandle(writeEnd);
  EXPECT_TRUE(started) << "could not start the probe";
  if (started) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.Output.append(buffer, got);
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &run.ExitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(readEnd);
  return run;
}

TEST(HeapChecker, EachFaultEndsTheProgramWithItsReport) {
  const struct {
    const char* Fault;
    const char* Report;
    const char* Calls = nullptr;  // the calls that led to the fault, where the report lists them
  } cases[] = {
      {"past-end", "heap checker: a write past the end of a block: a block of 24 bytes (byte 24 of it), allocated from "
                   "heap_checker_probe.exe at 0x"},
      {"after-free", "heap checker: a write into a freed block: a block of "},
      {"freed-pointer", "heap checker: a pointer read out of a freed block was used (",
       "\n  called from heap_checker_probe.exe at 0x"},
      {"twice", "heap checker: a block freed twice: a block of "},
      {"live-at-end", "heap checker: a write before the start of a block: a block of 10 bytes, allocated from "},
      {"thread-crash", "unhandled exception 0xc0000005 on thread ", "\n  called from heap_checker_probe.exe at 0x"},
  };
  for (const auto& c : cases) {
    const ProbeResult run = RunProbe(c.Fault);
    EXPECT_EQ(run.ExitCode, heapcheck::kFaultExitCode) << c.Fault << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.Report), std::string::npos) << c.Fault << "\n" << run.Output;
    EXPECT_EQ(run.Output.find("not caught"), std::string::npos) << c.Fault;
    if (c.Calls) {
      EXPECT_NE(run.Output.find(c.Calls), std::string::npos) << c.Fault << "\n" << run.Output;
    }
  }
}

// A fault the system swallows leaves the program running; where it happened is told anyway.
TEST(HeapChecker, AFaultTheSystemSwallowsIsToldWhereItHappened) {
  const ProbeResult run = RunProbe("swallowed");
  EXPECT_EQ(run.ExitCode, 0u) << run.Output;
  EXPECT_NE(run.Output.find("went on"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("heap checker: an access violation in heap_checker_probe.exe at 0x"), std::string::npos)
      << run.Output;
  EXPECT_NE(run.Output.find(", writing 0x0\n  called from "), std::string::npos)
      << run.Output;
}

TEST(HeapChecker, ACleanProgramRunsThroughAndEnds) {
  const ProbeResult run = RunProbe("clean");
  EXPECT_EQ(run.ExitCode, 0u) << run.Output;
  EXPECT_NE(run.Output.find("clean: "), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("heap checker:"), std::string::npos) << run.Output;
}

// This program itself runs under the checker, as every Windows test program does.
TEST(HeapChecker, ThisProgramIsChecked) {
  const size_t before = heapcheck::Current().LiveBlocks;
  auto block = std::make_unique<int[]>(100);
  EXPECT_EQ(heapcheck::Current().LiveBlocks, before + 1);
  block.reset();
  EXPECT_EQ(heapcheck::Current().LiveBlocks, before);
}

}  // namespace
