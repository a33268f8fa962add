#include "ShowcasePaletteOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "rtl/Utf.h"

namespace showcase {

namespace {

constexpr uint32_t kKey = 0xFF00FF;

uint32_t FromColorRef(long long v) { return uint32_t((v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF)); }

void AddOptionColours(const std::string& text, std::set<uint32_t>& palette) {
  static const std::regex key(R"((?:^|\n)\w*COL(?:OR)?\w*=(-?\d+)\r?(?=\n|$))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it) {
    const long long v = std::stoll((*it)[1]);
    if (v >= 0) palette.insert(FromColorRef(v));
  }
  // A gradient lists its colours among percentages and modes, none of which is above 100.
  static const std::regex gradient(R"((?:^|\n)\w*GRADIENTDATA=([^\r\n]*))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), gradient); it != std::sregex_iterator(); ++it) {
    std::stringstream fields((*it)[1].str());
    for (std::string f; std::getline(fields, f, ';');)
      if (!f.empty() && std::all_of(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
          std::stoll(f) > 100)
        palette.insert(FromColorRef(std::stoll(f)));
  }
}

void AddPictureColours(const std::filesystem::path& file, std::set<uint32_t>& palette) {
  HBITMAP bmp = HBITMAP(LoadImageW(nullptr, file.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(bmp, nullptr) << file.string();
  BITMAP info{};
  GetObjectW(bmp, sizeof info, &info);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof bi.bmiHeader, info.bmWidth, -info.bmHeight, 1, 32, BI_RGB};
  std::vector<uint32_t> px(size_t(info.bmWidth) * size_t(info.bmHeight));
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, bmp, 0, UINT(info.bmHeight), px.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(bmp);
  for (uint32_t p : px) palette.insert(p & 0xFFFFFF);
}

}  // namespace

std::set<uint32_t> SkinPalette(const std::string& folder) {
  std::set<uint32_t> palette;
  const std::filesystem::path dir(rtl::W(folder));
  std::ifstream options(dir / L"Options.dat", std::ios::binary);
  EXPECT_TRUE(options.good()) << folder;
  AddOptionColours(std::string(std::istreambuf_iterator<char>(options), {}), palette);
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::wstring ext = entry.path().extension().wstring();
    std::transform(ext.begin(), ext.end(), ext.begin(), ::towlower);
    if (ext == L".bmp") AddPictureColours(entry.path(), palette);
  }
  palette.erase(kKey);
  return palette;
}

TPaletteOracle::TPaletteOracle(std::string folder, std::string first, std::string second)
    : folder_(std::move(folder)), first_(std::move(first)), second_(std::move(second)) {
  // The showcase starts on the first skin.
  shown_.insert(first_);
}

const std::unordered_set<uint32_t>& TPaletteOracle::OnlyInTheOther(const std::string& skin) {
  auto found = only_.find(skin);
  if (found != only_.end()) return found->second;
  const std::string& other = skin == first_ ? second_ : first_;
  const std::set<uint32_t> mine = SkinPalette(folder_ + "/" + skin), theirs = SkinPalette(folder_ + "/" + other);
  std::unordered_set<uint32_t> only;
  for (uint32_t c : theirs)
    if (!mine.count(c)) only.insert(c);
  // Were a colour in both, a part that kept the old look there would go unseen.
  EXPECT_EQ(only.size(), theirs.size()) << "the skins " << skin << " and " << other << " share colours";
  // What the system draws by itself (a month calendar, a window's icon, a disabled glyph)
  // shows its own colours on any skin: a skin colour that is one of them tells nothing.
  // They are asked of the system itself, past the skin's answers to this program.
  using TGetSysColor = DWORD(WINAPI*)(int);
  const auto system = reinterpret_cast<TGetSysColor>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSysColor")));
  for (int i = 0; system && i <= COLOR_MENUBAR; ++i) only.erase(FromColorRef(system(i)));
  only.erase(0x000000);
  only.erase(0xFFFFFF);
  return only_.emplace(skin, std::move(only)).first->second;
}

int TPaletteOracle::Judge(const std::string& name, gui::TBitmap& shot, const skin::TsSkinManager& manager) {
  if (!manager.Active() || !manager.IsSkinLoaded()) return 0;
  const std::string& skin = manager.SkinName();
  if (skin != first_ && skin != second_) return 0;
  shown_.insert(skin);
  const std::string& other = skin == first_ ? second_ : first_;
  if (!shown_.count(other)) return 0;
  const std::unordered_set<uint32_t>& only = OnlyInTheOther(skin);
  // A part drawn in a colour covers at least two by two pixels of it; a lone pixel of the
  // colour is a blend at a text's edge that happens to match.
  int count = 0, firstX = -1, firstY = -1;
  uint32_t firstColour = 0;
  for (int y = 0; y + 1 < shot.Height(); ++y) {
    const auto* row = static_cast<const uint32_t*>(shot.ScanLine(y));
    const auto* below = static_cast<const uint32_t*>(shot.ScanLine(y + 1));
    for (int x = 0; x + 1 < shot.Width(); ++x) {
      const uint32_t c = row[x] & 0xFFFFFF;
      if (((row[x + 1] ^ c) | (below[x] ^ c) | (below[x + 1] ^ c)) & 0xFFFFFF || !only.count(c)) continue;
      if (count++ == 0) firstX = x, firstY = y, firstColour = c;
    }
  }
  if (count) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", unsigned(firstColour));
    ADD_FAILURE() << name << ": " << count << " blocks of pixels on " << skin << " hold colours only " << other
                  << " uses, the first #" << colour << " at " << firstX << "," << firstY;
  }
  return count;
}

int TPaletteOracle::JudgeGround(const std::string& name, gui::TBitmap& shot, const RECT& where,
                                const skin::TsSkinManager& manager) {
  if (!manager.Active() || !manager.IsSkinLoaded()) return 0;
  const std::string& skin = manager.SkinName();
  auto palette = palettes_.find(skin);
  if (palette == palettes_.end()) palette = palettes_.emplace(skin, SkinPalette(folder_ + "/" + skin)).first;
  // Three pixels in from each side: past a frame of the skin's or the system's.
  const int inset = 3;
  const RECT r{std::max<LONG>(where.left + inset, 0), std::max<LONG>(where.top + inset, 0),
               std::min<LONG>(where.right - inset, shot.Width()), std::min<LONG>(where.bottom - inset, shot.Height())};
  std::map<uint32_t, int> counts;
  for (int y = r.top; y < r.bottom; ++y) {
    const auto* row = static_cast<const uint32_t*>(shot.ScanLine(y));
    for (int x = r.left; x < r.right; ++x) ++counts[row[x] & 0xFFFFFF];
  }
  if (counts.empty()) {
    ADD_FAILURE() << name << ": no client to judge";
    return 1;
  }
  const uint32_t ground =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  // A colour drawn through the screen's rounding may be a step off its skin's value.
  const auto matches = [&](uint32_t c) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int(c >> shift & 0xFF) - int(ground >> shift & 0xFF)) > 2) return false;
    return true;
  };
  if (std::any_of(palette->second.begin(), palette->second.end(), matches)) return 0;
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", unsigned(ground));
  ADD_FAILURE() << name << ": its ground #" << colour << " is no colour of " << skin;
  return 1;
}

}  // namespace showcase
