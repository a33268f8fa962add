// The load of the bench's large skin (tests/skin/data/make_large_skin.py) by the engine's
// Win32-free core, from its packed file: unpacked, then for each scale step the master
// decoded afresh and the skin data loaded as the manager loads them (a later step's
// master held beside the first's while it loads; every step on one pixel total), with the
// pictures decoded into 32-bit rows, without the Windows bitmaps the program reads them
// through. Prints the median time of a round, the time of each step in the median round's
// place, the pixel total's peak and the process's peak memory (MB) as "name value" lines,
// as the Windows bench does. Each set of steps runs in a process of its own, whose peak
// memory is then the load's. The Windows build runs the same load under Wine, beside the
// manager's (bench/win/skin.cpp): what the system's layer adds shows between the two.
//
//   skin_large_bench PACKED_FILE STEPS ROUNDS      (STEPS: 96,144 ...)
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "rtl/Classes.h"
#include "skin/core/acSkinData.h"
#include "skin/core/acSkinPack.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acPNGReader.h"

namespace {

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The process's peak resident memory so far, in MB.
double PeakMb() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return double(counters.PeakWorkingSetSize) / (1 << 20);
#else
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
#endif
}

// A PNG of the pack as the load reads it: 32-bit rows, opaque fuchsia taken as key pixels.
std::unique_ptr<skin::TBitmap32> Decode(const skin::TacFileItem* entry) {
  if (!entry) return nullptr;
  rtl::TMemoryStream stream(entry->Data);
  skin::TColorManager cm;
  skin::TPNGImage image;
  skin::TPNGReader reader(cm);
  auto picture = std::make_unique<skin::TBitmap32>();
  reader.LoadBGRA32(stream, image, [&](int w, int h, ptrdiff_t& delta) {
    picture->SetSize(w, h);
    delta = picture->Delta();
    return reinterpret_cast<uint8_t*>(picture->Row(0));
  });
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x)
      if (picture->At(x, y) == 0xFFFF00FFu) picture->At(x, y) = 0x00FF00FFu;
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: skin_large_bench PACKED_FILE STEPS ROUNDS\n");
    return 2;
  }
  std::vector<int> ppis;
  for (const char* at = argv[2]; *at;) {
    char* end = nullptr;
    ppis.push_back(int(std::strtol(at, &end, 10)));
    at = *end == ',' ? end + 1 : end + std::strlen(end);
  }
  const int rounds = std::max(1, std::atoi(argv[3]));
  try {
    skin::TacSkinConvertor pack;
    pack.SourceStream = rtl::ReadFileBytes(argv[1]);
    if (!skin::UnpackSkinStream(pack) || !pack.OptionsStream) {
      std::fprintf(stderr, "the large skin was refused: %s\n", std::string(pack.Refusal).c_str());
      return 1;
    }
    const std::string text(pack.OptionsStream->begin(), pack.OptionsStream->end());
    std::vector<double> times;
    std::vector<std::vector<double>> stepTimes(ppis.size());
    uint64_t peakPixels = 0;
    for (int r = 0; r < rounds; ++r) {
      const double t0 = NowMs();
      skin::TacSkinSource source;
      source.Options = skin::TacOptionsText(text);
      source.LoadPicture = [&](const std::string& name) { return Decode(skin::FindFileEntry(pack, name)); };
      const std::string masterName = source.Options.Read("GLOBALINFO", "MASTERBITMAP").value_or("");
      std::vector<std::unique_ptr<skin::TacSkinData>> steps;
      std::unique_ptr<skin::TBitmap32> kept;
      for (size_t i = 0; i < ppis.size(); ++i) {
        const double s0 = NowMs();
        // Each step reads the master afresh; the first step's is kept.
        std::unique_ptr<skin::TBitmap32> master = Decode(skin::FindFileEntry(pack, masterName));
        source.Master = master && master->HasRows() ? master.get() : nullptr;
        steps.push_back(std::make_unique<skin::TacSkinData>(ppis[i]));
        skin::LoadSkinData(*steps.back(), source);
        if (!kept) kept = std::move(master);
        stepTimes[i].push_back(NowMs() - s0);
      }
      times.push_back(NowMs() - t0);
      peakPixels = std::max(peakPixels, source.Pixels->Peak);
    }
    std::string label = argv[2];
    std::replace(label.begin(), label.end(), ',', '_');
    const auto report = [&](const std::string& name, double value) {
#ifdef _WIN32
      std::printf("skin_large_core_%s_%s %.1f\n", label.c_str(), name.c_str(), value);
#else
      std::printf("skin_large_native_%s_%s %.1f\n", label.c_str(), name.c_str(), value);
#endif
    };
    report("ms", Median(times));
    for (size_t i = 0; i < ppis.size(); ++i) report("step_" + std::to_string(ppis[i]) + "_ms", Median(stepTimes[i]));
    report("pixels_peak_mb", double(peakPixels) * 4 / (1 << 20));
    report("peak_mb", PeakMb());
  } catch (const rtl::Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}
