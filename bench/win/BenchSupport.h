// What the benchmark programs share: a clock, medians, the bench database's connection
// and the line format the bench script reads ("name value").
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double NowMs() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(freq.QuadPart);
}

inline double FileTimeMs(FILETIME f) {
  return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e4;
}

// Milliseconds since the system created this process (before any library of it loaded).
inline double MsSinceProcessStart() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&now);
  return FileTimeMs(now) - FileTimeMs(created);
}

// Milliseconds the process has spent on the CPU so far (its threads, user and kernel time):
// on a busy machine it moves less than the time on the clock, which includes the waits
// for a free core.
inline double CpuMs() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return FileTimeMs(kernel) + FileTimeMs(user);
}

// Milliseconds since the process was created when the program's static constructors
// began: the libraries it imports are loaded and started by then. Set by a program that
// marks it with BENCH_MARK_STATIC_START (at file scope, once).
inline double& StaticStartMs() {
  static double ms = 0;
  return ms;
}
#define BENCH_MARK_STATIC_START                                  \
  __attribute__((constructor(101))) static void MarkStaticStart() { \
    bench::StaticStartMs() = bench::MsSinceProcessStart();       \
    bench::Mark("static");                                       \
  }

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Lines kept back while a program times phases of its own: under Wine every printed line
// costs the process 70 to 100 console requests to the Wine server, which would be
// counted in the phase that comes next. HoldReports keeps the lines of Report from then on,
// ReleaseReports prints them in their order.
inline bool& ReportsHeld() {
  static bool held = false;
  return held;
}
inline std::string& HeldReports() {
  static std::string lines;
  return lines;
}
inline void HoldReports() { ReportsHeld() = true; }
inline void ReleaseReports() {
  ReportsHeld() = false;
  std::fputs(HeldReports().c_str(), stdout);
  std::fflush(stdout);
  HeldReports().clear();
}

inline void Report(const char* name, double value) {
  char line[256];
  std::snprintf(line, sizeof line, "%s %.3f\n", name, value);
  if (ReportsHeld()) {
    HeldReports() += line;
    return;
  }
  std::fputs(line, stdout);
  std::fflush(stdout);
}

// A mark in the Wine server's request log (read by the bench script when the server logs
// its requests): the lookup of an atom named "korvan-bench:STEP", which does not exist. One
// request of its own.
inline void Mark(const std::string& step) {
  const std::wstring name = L"korvan-bench:" + std::wstring(step.begin(), step.end());
  GlobalFindAtomW(name.c_str());
}

// A start-up phase's end: its time reported under NAME and NAME marked in the request log.
inline void Phase(const char* name, double value) {
  Mark(name);
  Report(name, value);
}

}  // namespace bench
