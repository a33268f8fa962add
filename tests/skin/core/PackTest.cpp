// The packed skin reader against files written by our own packer (tests/skin/data/skinpack.py):
// well-formed files, the options entry in any case, large entries back to back, and every
// malformed case refused whole.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <zlib.h>

#include "skin/core/acSkinPack.h"

namespace {

using skin::TacBytes;

std::string CasePath(const std::string& name) { return std::string(KORVAN_PACK_CASES) + "/" + name; }

TacBytes ReadCase(const std::string& name) {
  std::ifstream f(CasePath(name), std::ios::binary);
  EXPECT_TRUE(f.good()) << name;
  return TacBytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

skin::TacSkinConvertor Unpack(const std::string& name, bool& ok) {
  skin::TacSkinConvertor c;
  c.SourceStream = ReadCase(name);
  ok = skin::UnpackSkinStream(c);
  return c;
}

std::string Text(const TacBytes& b) { return std::string(b.begin(), b.end()); }

const char* const kOptions = "[GLOBALINFO]\r\nVERSION=12\r\n[BUTTON]\r\nCOLOR=255\r\n";

TEST(PackedSkin, WellFormedFileGivesOptionsAndFilesWithKinds) {
  bool ok = false;
  auto c = Unpack("good.asz", ok);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(c.OptionsStream.has_value());
  EXPECT_EQ(Text(*c.OptionsStream), kOptions);
  ASSERT_EQ(c.Files.size(), 4u);
  EXPECT_EQ(c.FileCount, 4);
  struct { const char* name; int32_t kind; const char* data; } expected[] = {
      {"Master.BMP", skin::fkBitmap, nullptr}, {"Icons.ttf", skin::fkFont, "\0\1\0\0font"},
      {"Glyph.png", skin::fkOther, "png-bytes"}, {"README", skin::fkOther, ""}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(c.Files[i].Name, expected[i].name);
    EXPECT_EQ(c.Files[i].Kind, expected[i].kind) << expected[i].name;
  }
  EXPECT_EQ(c.Files[0].Data.size(), 32u);
  EXPECT_EQ(Text(c.Files[1].Data), std::string("\0\1\0\0font", 8));
  EXPECT_EQ(Text(c.Files[2].Data), "png-bytes");
  EXPECT_TRUE(c.Files[3].Data.empty());
}

TEST(PackedSkin, NoEntriesAndEntriesWithoutOptions) {
  bool ok = false;
  auto empty = Unpack("empty.asz", ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(empty.OptionsStream.has_value());
  EXPECT_TRUE(empty.Files.empty());
  EXPECT_EQ(empty.FileCount, 0);

  auto noOptions = Unpack("no_options.asz", ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(noOptions.OptionsStream.has_value());
  EXPECT_EQ(noOptions.FileCount, 2);
  EXPECT_EQ(noOptions.Files[1].Kind, skin::fkFont);
}

TEST(PackedSkin, OptionsEntryFoundInAnyCase) {
  for (const char* name : {"options_upper.asz", "options_lower.asz"}) {
    bool ok = false;
    auto c = Unpack(name, ok);
    EXPECT_TRUE(ok) << name;
    ASSERT_TRUE(c.OptionsStream.has_value()) << name;
    EXPECT_EQ(Text(*c.OptionsStream), kOptions);
    EXPECT_TRUE(c.Files.empty()) << name;
  }
}

TEST(PackedSkin, EntriesLargerThanABlockFollowEachOther) {
  bool ok = false;
  auto c = Unpack("big_entries.asz", ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(c.Files.size(), 2u);
  EXPECT_EQ(c.Files[0].Data, ReadCase("big1.bin"));
  EXPECT_EQ(c.Files[1].Data, ReadCase("big2.bin"));
  ASSERT_TRUE(c.OptionsStream.has_value());
  EXPECT_EQ(Text(*c.OptionsStream), kOptions);
}

// Every malformed file is refused whole, and the refusal names what is wrong with it: not
// a packed skin at all, cut short, a damaged entry, or an entry too large to hold.
TEST(PackedSkin, MalformedFilesAreRefusedWholeWithTheirCause) {
  using skin::SNotPackedSkin, skin::SPackedSkinTruncated, skin::SPackedSkinBadEntry, skin::SPackedEntryTooLarge;
  const struct {
    const char* name;
    std::string_view refusal;
  } cases[] = {
      {"bad_signature.asz", SNotPackedSkin},       {"short_3.asz", SNotPackedSkin},
      {"short_header.asz", SPackedSkinTruncated},  {"count_beyond.asz", SPackedSkinTruncated},
      {"huge_count.asz", SPackedSkinTruncated},    {"name_beyond.asz", SPackedSkinTruncated},
      {"no_size.asz", SPackedSkinTruncated},       {"stream_cut.asz", SPackedSkinTruncated},
      {"good_then_bad.asz", SPackedSkinTruncated}, {"negative_count.asz", SPackedSkinBadEntry},
      {"negative_name.asz", SPackedSkinBadEntry},  {"huge_name.asz", SPackedSkinBadEntry},
      {"negative_size.asz", SPackedSkinBadEntry},  {"size_beyond_ratio.asz", SPackedSkinBadEntry},
      {"size_too_small.asz", SPackedSkinBadEntry}, {"size_too_large.asz", SPackedSkinBadEntry},
      {"stream_garbage.asz", SPackedSkinBadEntry}, {"huge_size.asz", SPackedEntryTooLarge},
  };
  for (const auto& k : cases) {
    bool ok = true;
    auto c = Unpack(k.name, ok);
    EXPECT_FALSE(ok) << k.name;
    EXPECT_FALSE(c.OptionsStream.has_value()) << k.name;
    EXPECT_TRUE(c.Files.empty()) << k.name;
    EXPECT_EQ(c.FileCount, 0) << k.name;
    EXPECT_EQ(c.Refusal, k.refusal) << k.name;
  }
}

// A packed skin made in memory: entries of `size` zero bytes each (compressed about a
// thousand to one), or entries that declare `size` but whose stream gives only 10 bytes;
// entry i is named "part<i>.bin" unless Names gives its name.
TacBytes ZeroEntries(int count, uint32_t size, bool honest, std::function<std::string(int)> names = {}) {
  TacBytes out{'A', 'S', 'z', 'f'};
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  put32(uint32_t(count));
  const std::vector<Bytef> zeros(honest ? size : 10, 0);
  std::vector<Bytef> packed(compressBound(uLong(zeros.size())));
  uLongf packedSize = uLongf(packed.size());
  EXPECT_EQ(compress2(packed.data(), &packedSize, zeros.data(), uLong(zeros.size()), 9), Z_OK);
  for (int i = 0; i < count; ++i) {
    const std::string name = names ? names(i) : "part" + std::to_string(i) + ".bin";
    put32(uint32_t(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    put32(size);
    out.insert(out.end(), packed.begin(), packed.begin() + ptrdiff_t(packedSize));
  }
  return out;
}

// A skin that would unpack to more than the engine holds is refused before it is unpacked,
// and says so; one whose entries declare more than their own streams give is refused as
// damaged (the bytes after each stream would allow the declared size).
TEST(PackedSkin, UnpackedSizeIsBoundedByEachStreamAndByTheWhole) {
  const uint32_t entry = 16u * 1024 * 1024;
  skin::TacSkinConvertor big;
  big.SourceStream = ZeroEntries(int(skin::kPackMaxTotalSize / entry) + 1, entry, true);
  EXPECT_LT(big.SourceStream.size(), 1024u * 1024);
  EXPECT_FALSE(skin::UnpackSkinStream(big));
  EXPECT_EQ(big.Refusal, skin::SPackedSkinTooLarge);
  EXPECT_TRUE(big.Files.empty());

  skin::TacSkinConvertor fits;
  fits.SourceStream = ZeroEntries(2, entry, true);
  EXPECT_TRUE(skin::UnpackSkinStream(fits));
  EXPECT_TRUE(fits.Refusal.empty());
  ASSERT_EQ(fits.Files.size(), 2u);
  EXPECT_EQ(fits.Files[1].Data.size(), entry);

  skin::TacSkinConvertor liar;
  liar.SourceStream = ZeroEntries(40, 1024 * 1024, false);
  EXPECT_FALSE(skin::UnpackSkinStream(liar));
  EXPECT_EQ(liar.Refusal, skin::SPackedSkinBadEntry);
}

// A pack of very many entries: every name is found in any case, the first entry of a name
// wins, and each look-up goes straight to its entry (a skin of 50,000 pictures looking each
// up in turn is read at once, where going through the entries took most of a minute).
TEST(PackedSkin, EntriesAreFoundByNameInAnyCaseThroughTheirIndex) {
  constexpr int kCount = 50000;
  skin::TacSkinConvertor c;
  c.SourceStream = ZeroEntries(kCount, 1, true, [](int i) {
    return i == kCount - 1 ? std::string("PART7.BIN") : "Part" + std::to_string(i) + ".bin";
  });
  ASSERT_TRUE(skin::UnpackSkinStream(c));
  ASSERT_EQ(c.Files.size(), size_t(kCount));
  EXPECT_EQ(c.FileIndex.size(), size_t(kCount - 1));  // one name twice
  for (int i = 0; i < kCount - 1; ++i) {
    const std::string name = (i % 2 ? "part" : "PART") + std::to_string(i) + ".bin";
    ASSERT_EQ(skin::FindFileEntry(c, name), &c.Files[size_t(i)]) << name;
  }
  EXPECT_EQ(skin::FindFileEntry(c, "part7.bin"), &c.Files[7]);
  EXPECT_EQ(skin::FindFileEntry(c, "part50000.bin"), nullptr);
  EXPECT_EQ(skin::FindFileEntry(c, "part1.bi"), nullptr);

  // A convertor filled by hand, without an index, is gone through.
  skin::TacSkinConvertor byHand;
  byHand.Files.push_back({"Only.bmp", skin::fkBitmap, {}});
  EXPECT_EQ(skin::FindFileEntry(byHand, "ONLY.BMP"), &byHand.Files[0]);
}

TEST(PackedSkin, PreviewBlock) {
  auto good = skin::ExtractPreviewImage(ReadCase("good.asz"));
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->size(), 48u);
  EXPECT_EQ(Text(TacBytes(good->begin(), good->begin() + 4)), "\x89PNG");
  auto first = skin::LoadPreviewFromFile(CasePath("preview_first.asz"));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(Text(*first), "WXYZ");
  for (const char* name : {"preview_beyond.asz", "preview_negative.asz", "preview_cut.asz", "empty.asz"})
    EXPECT_FALSE(skin::ExtractPreviewImage(ReadCase(name)).has_value()) << name;
  EXPECT_FALSE(skin::LoadPreviewFromFile(CasePath("no such file.asz")).has_value());
}

TEST(PackedSkin, FindPatternPositions) {
  struct { size_t offset; const char* pattern; const char* text; size_t expected; } cases[] = {
      {0, "previewimg", "xxpreviewimg", 3}, {0, "abc", "ababcabc", 3}, {3, "abc", "ababcabc", 6},
      {6, "abc", "ababcabc", 0},           {0, "abc", "ab", 0},         {9, "a", "abc", 0},
      {0, "", "abc", 0},                   {0, "aab", "aaab", 2}};
  for (const auto& t : cases)
    EXPECT_EQ(skin::FindPattern(t.offset, t.pattern, t.text), t.expected) << t.pattern << " in " << t.text;
}

TEST(PackedSkin, KindsFromExtensions) {
  struct { const char* name; int32_t kind; } cases[] = {
      {"a.bmp", 0}, {"A.Bmp", 0}, {"f.TTF", 1}, {"f.oTf", 1}, {"p.png", 2}, {"noext", 2}, {"dir.bmp\\x", 2},
      {"x.bmp.png", 2}, {".bmp", 0}};
  for (const auto& t : cases) EXPECT_EQ(skin::FileKindOf(t.name), t.kind) << t.name;
}

}  // namespace

namespace {

std::string SkinPath(const std::string& name) { return std::string(KORVAN_TEST_SKIN) + "/" + name; }

TacBytes ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  EXPECT_TRUE(f.good()) << path;
  return TacBytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(PackedSkin, TestSkinPackedMatchesItsFolder) {
  skin::TacSkinConvertor c;
  c.SourceStream = ReadFile(SkinPath("Korvan Test.asz"));
  ASSERT_TRUE(skin::UnpackSkinStream(c));
  ASSERT_TRUE(c.OptionsStream.has_value());
  EXPECT_EQ(*c.OptionsStream, ReadFile(SkinPath("Korvan Test/Options.dat")));
  for (const char* name : {"Master.bmp", "Master32.png", "Glyph.png", "Glyph.bmp", "Pattern.bmp", "KorvanTest.ttf"}) {
    const skin::TacFileItem* item = skin::FindFileEntry(c, name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Data, ReadFile(SkinPath(std::string("Korvan Test/") + name))) << name;
  }
  EXPECT_EQ(skin::FindFileEntry(c, "MASTER.BMP"), skin::FindFileEntry(c, "Master.bmp"));
  EXPECT_EQ(skin::FindFileEntry(c, "KorvanTest.ttf")->Kind, skin::fkFont);
  EXPECT_EQ(c.FileCount, 6);
  EXPECT_EQ(skin::FindFileEntry(c, "Options.dat"), nullptr);
  auto preview = skin::LoadPreviewFromFile(SkinPath("Korvan Test.asz"));
  ASSERT_TRUE(preview.has_value());
  EXPECT_EQ(*preview, ReadFile(SkinPath("Korvan Test/Master32.png")));
}

TEST(PackedSkin, MasterBitmapNamedInLowerCaseIsFound) {
  skin::TacSkinConvertor c;
  c.SourceStream = ReadFile(SkinPath("Korvan Case.asz"));
  ASSERT_TRUE(skin::UnpackSkinStream(c));
  const skin::TacFileItem* item = skin::FindFileEntry(c, "master.bmp");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Name, "Master.bmp");
  EXPECT_EQ(item->Kind, skin::fkBitmap);
}

}  // namespace
