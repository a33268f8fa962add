/*
 * Checks a PNG reader from the outside: small files are assembled in memory or read from a corpus
 * directory, loaded, and compared by pixels, raised errors, stream position or progress calls.
 * Decoded holds the result of the ordinary load into an image, Direct that of the load straight
 * into 32-bit rows. The two are played against each other, both for errors in Outcome and for
 * pixels over the corpus. A typical test chains Png calls into a file, passes it to Load, turns
 * the result into R G B A with Rgba and expects FirstDifference to return an empty string.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/Classes.h"
#include "skin/graphics/acPNGReader.h"

using namespace skin;
using Bytes = std::vector<uint8_t>;

namespace {

// ---- building PNG files by hand, with zlib's own CRC and deflate -----------------------

void PutBE32(Bytes& b, uint32_t v) {
  // The shifts run 24, 16, 8, 0, so the highest byte goes first: 0x0000B18F is appended as 00 00
  // B1 8F.
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

// Starts with the eight signature bytes, and each call appends one chunk and returns the same
// object, so the order of calls is the order in the file. Nothing checks that order or the values,
// which lets tests build malformed files. In a chain on a temporary, bytes has to be copied out
// within the same expression, as the object ends with it.
struct Png {
  Bytes bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

  // The length field counts the data alone, while the CRC covers the type and the data but not the
  // length. With badCrc the lowest bit of the sum is flipped, so it is sure to be wrong while the
  // rest of the chunk stays intact.
  Png& Chunk(const std::string& type, const Bytes& data, bool badCrc = false) {
    PutBE32(bytes, static_cast<uint32_t>(data.size()));
    // Type and data are joined first because the CRC runs over both as one block.
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    bytes.insert(bytes.end(), typed.begin(), typed.end());
    uint32_t crc = static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    PutBE32(bytes, badCrc ? crc ^ 1 : crc);
    return *this;
  }
  // The arguments are not in file order: interlace comes before compression and filter so that the
  // rarer ones can be left off. Ihdr(4, 1, 8, 0, 0, 1) therefore means interlace 0 and compression
  // 1.
  Png& Ihdr(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint8_t interlace = 0, uint8_t compression = 0,
            uint8_t filter = 0) {
    Bytes d;
    PutBE32(d, w);
    PutBE32(d, h);
    // File order of the five single bytes, which brings the data to 4 + 4 + 5 = 13 bytes.
    d.insert(d.end(), {depth, type, compression, filter, interlace});
    return Chunk("IHDR", d);
  }
  // Takes unpacked rows, each with its leading filter byte, and stores them as one complete zlib
  // stream in one chunk. Tests that need a split, cut or damaged stream pass their own bytes to
  // Chunk instead.
  Png& Idat(const Bytes& raw) { return Chunk("IDAT", Deflate(raw)); }
  Png& Iend() { return Chunk("IEND", {}); }

  static Bytes Deflate(const Bytes& raw) {
    // compressBound gives the largest size the result can have, so the one call to compress2 has
    // room enough. n goes in as the capacity and comes back as the length used, hence the resize
    // after it.
    uLongf n = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(n);
    compress2(out.data(), &n, raw.data(), static_cast<uLong>(raw.size()), 9);
    out.resize(n);
    return out;
  }
};

// Keeps the colour manager beside the image because Rgba needs the one the picture was loaded
// with: the alpha conversion takes it too, and it holds the gamma table.
struct Decoded {
  TColorManager cm;
  TPNGImage image;
  std::vector<std::string> progress;
};

// The stream and the reader live only for this call, and what remains is in d. Loading twice into
// one d reuses its colour manager and image, which the gamma carry-over test depends on.
void Load(Decoded& d, const Bytes& file) {
  rtl::TMemoryStream s(file);
  TPNGReader reader(d.cm);
  reader.Load(s, d.image);
}

// Rows of 32-bit pixels the direct load writes into, top-down or bottom-up.
struct Direct {
  TColorManager cm;
  TPNGImage image;
  Bytes rows;
  int width = 0, height = 0;
  // asked stays false unless the reader calls for rows, which tells a file without image data from
  // one that was decoded.
  bool asked = false, bottomUp = false;
  void Load(const Bytes& file, bool upwards = false) {
    bottomUp = upwards;
    rtl::TMemoryStream s(file);
    TPNGReader reader(cm);
    // The reader calls this with the picture's size and gets back the address of the picture's
    // first row, and through delta the step in bytes to the next row down.
    reader.LoadBGRA32(s, image, [&](int w, int h, ptrdiff_t& delta) {
      asked = true;
      width = w;
      height = h;
      // The fill value makes pixels that the reader never writes show up in a comparison, where
      // zeros could pass for black.
      rows.assign(static_cast<size_t>(w) * h * 4, 0xCD);
      // Bottom-up, the first row is the last one in memory and the step is negative. For 3 x 2
      // pixels the start is byte 12 and delta is -12, so the second row lands at byte 0.
      delta = bottomUp ? -w * 4 : w * 4;
      return rows.data() + (bottomUp ? static_cast<size_t>(h - 1) * w * 4 : 0);
    });
  }
  // Undoes the row order chosen in Load, so that both orders can be compared with the same
  // expected bytes.
  Bytes TopDown() const {
    Bytes out;
    for (int y = 0; y < height; ++y) {
      const auto* row = rows.data() + static_cast<size_t>(bottomUp ? height - 1 - y : y) * width * 4;
      out.insert(out.end(), row, row + static_cast<size_t>(width) * 4);
    }
    return out;
  }
};

// "Type: message" of what a load raises, or "ok"; the direct 32-bit load must end the same.
std::string LoadOutcome(const std::function<void()>& load);
// Both loads start from fresh objects, so nothing carries over between them. If they end
// differently, the returned text names both results and matches no expected outcome.
std::string Outcome(const Bytes& file) {
  const std::string bitmap = LoadOutcome([&] {
    Decoded d;
    Load(d, file);
  });
  const std::string direct = LoadOutcome([&] {
    Direct d;
    d.Load(file);
  });
  return bitmap == direct ? bitmap : "the loads differ: " + bitmap + " / direct: " + direct;
}
// Handlers are tried in order, so the general rtl::Exception stands last and the specific types
// get their own names in the text. An exception outside these types, such as std::bad_alloc,
// passes through and fails the test.
std::string LoadOutcome(const std::function<void()>& load) {
  try {
    load();
  } catch (const EInvalidGraphic& e) {
    return "EInvalidGraphic: " + e.Message();
  } catch (const EGraphicCompression& e) {
    return "EGraphicCompression: " + e.Message();
  } catch (const rtl::EReadError& e) {
    return "EReadError: " + e.Message();
  } catch (const rtl::Exception& e) {
    return "Exception: " + e.Message();
  }
  return "ok";
}

// Top-down R G B A of a decoded image: colours as the 32-bit bitmap gets them, alpha as the
// engine's alpha bitmap has it.
Bytes Rgba(const Decoded& d, bool transparent = false) {
  const int w = d.image.Width(), h = d.image.Height();
  // alpha takes its size from colours, which works because declarators in one statement are
  // initialised from left to right.
  Bytes colours(static_cast<size_t>(w) * h * 4), alpha(colours.size());
  ConvertToBGRA32(d.image, colours.data(), w * 4);
  PngToAlphaBGRA32(d.image, d.cm, transparent, alpha.data(), w * 4);
  Bytes out(colours.size());
  // Both buffers hold B G R A, so red is read from byte 2 and blue from byte 0. The fourth byte
  // comes from the alpha conversion, not from the colour rows.
  for (size_t i = 0; i < out.size(); i += 4) {
    out[i] = colours[i + 2];
    out[i + 1] = colours[i + 1];
    out[i + 2] = colours[i];
    out[i + 3] = alpha[i + 3];
  }
  return out;
}

// Returns an empty string for equal buffers, else the place of the first differing byte. With
// width 3, byte 17 is in pixel 17 / 4 = 4, reported as (1, 1), channel 17 % 4 = 1.
std::string FirstDifference(const Bytes& got, const Bytes& want, int width) {
  // Equal sizes are settled first because the loop indexes both buffers by the size of one.
  if (got.size() != want.size()) return "size " + std::to_string(got.size()) + " vs " + std::to_string(want.size());
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i]) {
      const size_t px = i / 4;
      return "pixel (" + std::to_string(px % width) + ", " + std::to_string(px / width) + ") channel " +
             std::to_string(i % 4) + ": " + std::to_string(got[i]) + " vs " + std::to_string(want[i]);
    }
  return "";
}

// One line of a manifest: name, size and an optional fourth word, which the corpus test reads as
// the transparent colour.
struct Entry {
  std::string name;
  int width = 0, height = 0;
  std::string extra;
};

// Lines that lack the three leading fields are skipped, and a file that cannot be opened gives an
// empty list. Callers check the count, since a loop over nothing would pass.
std::vector<Entry> Manifest(const std::string& path) {
  std::vector<Entry> entries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    Entry e;
    if (ls >> e.name >> e.width >> e.height) {
      // Read outside the condition, so that a line without a fourth word still counts and leaves
      // extra empty.
      ls >> e.extra;
      entries.push_back(e);
    }
  }
  return entries;
}

// The directory is fixed at compile time by the macro.
const std::string kCorpus = KORVAN_PNG_CORPUS;

Bytes CorpusFile(const std::string& name) { return rtl::ReadFileBytes(kCorpus + "/" + name); }

// A grey 8-bit image of one row from the given levels (filter type 0).
Bytes GreyRow(const Bytes& levels) {
  Bytes raw{0};
  raw.insert(raw.end(), levels.begin(), levels.end());
  return raw;
}

}  // namespace

// ---- the generated corpus: every colour type, depth, interlace, tRNS and filter ---------

TEST(PNGReader, CorpusDecodesToTheEncodersPixels) {
  const auto entries = Manifest(kCorpus + "/corpus.txt");
  // An assertion, not an expectation: with an empty manifest the loop below would check nothing
  // and the test would pass.
  ASSERT_GT(entries.size(), 100u) << "corpus missing: " << kCorpus;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    const Bytes file = CorpusFile(e.name + ".png");
    Decoded d;
    // The stream is made here and not through Load() because its position is checked after the
    // load.
    rtl::TMemoryStream s(file);
    TPNGReader reader(d.cm);
    ASSERT_NO_THROW(reader.Load(s, d.image));
    EXPECT_EQ(s.Position(), static_cast<int64_t>(file.size())) << "stream stands after IEND";
    // The size must agree before pixels are compared, hence the assertion: a wrong width would
    // give misleading coordinates in the message.
    ASSERT_EQ(d.image.Width(), e.width);
    ASSERT_EQ(d.image.Height(), e.height);
    EXPECT_EQ(FirstDifference(Rgba(d), CorpusFile(e.name + ".rgba"), e.width), "");
    // The fourth word of the manifest line is either "none" or the expected transparent colour in
    // hexadecimal.
    if (e.extra == "none") {
      EXPECT_FALSE(d.image.Transparent);
      EXPECT_EQ(d.image.TransparentColor, clNone);
    } else {
      EXPECT_TRUE(d.image.Transparent);
      EXPECT_EQ(d.image.TransparentColor, std::stoul(e.extra, nullptr, 16));
    }
  }
}

TEST(PNGReader, BitmapFormatFollowsColourTypeAndDepth) {
  struct Case {
    const char* name;
    TPixelFormat format;
    size_t paletteEntries;
  };
  // The expected formats show how depths are mapped: 2-bit images go into 4-bit bitmaps, and
  // 16-bit samples end up with 8 bits per channel. Grey images get a full palette for the bitmap's
  // depth, while an indexed 8-bit one keeps the count of its file, here 200. Images with alpha
  // become 32-bit with no palette.
  const Case cases[] = {
      {"c0_d1", pf1bit, 2},  {"c0_d2", pf4bit, 16},  {"c0_d4", pf4bit, 16},  {"c0_d8", pf8bit, 256},
      {"c0_d16", pf8bit, 256}, {"c2_d8", pf24bit, 0}, {"c2_d16", pf24bit, 0}, {"c3_d1", pf1bit, 2},
      {"c3_d2", pf4bit, 16}, {"c3_d4", pf4bit, 16},  {"c3_d8", pf8bit, 200}, {"c4_d8", pf32bit, 0},
      {"c4_d16", pf32bit, 0}, {"c6_d8", pf32bit, 0}, {"c6_d16", pf32bit, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded d;
    Load(d, CorpusFile(std::string(c.name) + ".png"));
    EXPECT_EQ(d.image.PixelFormat(), c.format);
    EXPECT_EQ(d.image.Palette.Entries.size(), c.paletteEntries);
    EXPECT_EQ(d.image.IgnorePalette, c.format == pf32bit);
  }
  // 2-bit values are held as value x 5 with their palette colours spread to match.
  Decoded d;
  // Multiplying by 5 repeats the two bits in both halves of the four: 2 (binary 10) becomes 10
  // (binary 1010). The held values can thus only be 0, 5, 10 and 15.
  Load(d, CorpusFile("c3_d2.png"));
  for (int y = 0; y < d.image.Height(); ++y)
    for (int x = 0; x < d.image.Width(); ++x) ASSERT_EQ(d.image.PixelValue(x, y) % 5, 0u);
}

// ---- the conformance suite ----------------------------------------------------------

TEST(PNGReader, ConformanceSuiteDecodesWithItsGamma) {
  const auto entries = Manifest(kCorpus + "/suite.txt");
  ASSERT_GT(entries.size(), 50u) << "suite expectations missing; suite at " << KORVAN_PNGSUITE;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    Decoded d;
    ASSERT_NO_THROW(Load(d, rtl::ReadFileBytes(std::string(KORVAN_PNGSUITE) + "/" + e.name)));
    // Names in the suite may contain a directory, but the expected pixels lie in one flat
    // directory: "a/b.png" is looked up as "suite/a_b.png.rgba".
    std::string flat = e.name;
    for (char& c : flat)
      if (c == '/') c = '_';
    EXPECT_EQ(FirstDifference(Rgba(d), CorpusFile("suite/" + flat + ".rgba"), e.width), "");
  }
}

// ---- every error the reader raises ---------------------------------------------------

TEST(PNGReader, MalformedFilesEndInTheirErrors) {
  // The outcomes are compared as whole strings, exception type included, so a change to a
  // message's wording has to be made here as well.
  const std::string invalid = "EInvalidGraphic: Cannot load image. Invalid or unexpected PNG image format.";
  const std::string crc = "EInvalidGraphic: Cannot load image. CRC error found in PNG file.";
  const std::string compression = "EInvalidGraphic: Cannot load image. Compression error found in PNG file.";
  const std::string extra = "EInvalidGraphic: Cannot load image. Extra compressed data found in PNG file.";
  const std::string colour = "EInvalidGraphic: Invalid color format in PNG file.";
  const std::string readError = "EReadError: Stream read error";
  // With its filter byte the row has five bytes, which is what a 4 x 1 image at 8 bits needs.
  const Bytes row = GreyRow({1, 2, 3, 4});
  const Bytes good = Png().Ihdr(4, 1, 8, 0).Idat(row).Iend().bytes;

  Bytes badSignature = good;
  badSignature[1] = 'Q';
  // The 20 bytes taken off are the whole IEND chunk (12), the CRC of IDAT (4) and the last four
  // bytes of the zlib stream, so the cut falls inside the chunk's data.
  Bytes truncated(good.begin(), good.end() - 20);
  Bytes corruptZlib = Png::Deflate(row);
  corruptZlib[0] = 0x00;  // not a zlib header
  Bytes trailing = Png::Deflate(row);
  trailing.push_back(0);  // input left in the chunk after the stream's end
  Bytes hugeLength = Png().Ihdr(4, 1, 8, 0).bytes;
  // The length stays below 2^31 and so within what the format allows. What must stop it is the
  // stream, which has only eight bytes after this field.
  PutBE32(hugeLength, 0x7FFFFFF0);  // a gAMA claiming ~2 GB in a tiny file
  hugeLength.insert(hugeLength.end(), {'g', 'A', 'M', 'A', 1, 2, 3, 4});
  // The zlib stream's closing sum (Adler-32) off by one.
  Bytes wideRow{0};
  for (int i = 0; i < 200; ++i) wideRow.push_back(static_cast<uint8_t>(i * 7));
  Bytes badSum = Png::Deflate(wideRow);
  // The sum is the last four bytes of a zlib stream. The compressed pixels stay intact, so only
  // the check of that sum can refuse the file.
  badSum.back() ^= 1;
  // Twelve bytes instead of thirteen: the interlace field is not there. The chunk's CRC is right,
  // so the length is what gets refused.
  Bytes shortIhdr = Png().Chunk("IHDR", {0, 0, 0, 4, 0, 0, 0, 1, 8, 0, 0, 0}).Idat(row).Iend().bytes;

  struct Case {
    const char* what;
    Bytes file;
    std::string outcome;
  };
  // Data that runs out is an EReadError, while bad content is an EInvalidGraphic. A zlib stream
  // that closes too soon is reported with the extra data message: the 4 x 2 file needs 10 bytes of
  // rows and its stream ends after 5. In the case with two IDAT chunks, the split after four bytes
  // puts both the stream's end and the stray byte in the second chunk.
  const Case cases[] = {
      {"wrong signature", badSignature, invalid},
      {"first chunk not IHDR", Png().Chunk("tEXt", {'a'}).Ihdr(4, 1, 8, 0).Idat(row).Iend().bytes, invalid},
      {"width 0", Png().Ihdr(0, 1, 8, 0).Idat(row).Iend().bytes, invalid},
      {"height 0", Png().Ihdr(4, 0, 8, 0).Idat(row).Iend().bytes, invalid},
      {"IHDR shorter than its fields", shortIhdr, invalid},
      {"width beyond 2^31-1", Png().Ihdr(0x80000000u, 1, 8, 0).Idat(row).Iend().bytes, invalid},
      {"width x height beyond the pixel bound", Png().Ihdr(0x10000, 0x10000, 8, 6).Idat(row).Iend().bytes, invalid},
      {"compression method 1", Png().Ihdr(4, 1, 8, 0, 0, 1).Idat(row).Iend().bytes,
       "EInvalidGraphic: Cannot load image. The compression scheme is not supported for PNG files."},
      {"filter method 1", Png().Ihdr(4, 1, 8, 0, 0, 0, 1).Idat(row).Iend().bytes,
       "EInvalidGraphic: Cannot load image. The filter method is not supported for PNG files."},
      {"interlace method 2", Png().Ihdr(4, 1, 8, 0, 2).Idat(row).Iend().bytes,
       "EInvalidGraphic: Cannot load image. The interlace method is not supported for PNG files."},
      {"CRC of IHDR", Png().Chunk("IHDR", {0, 0, 0, 4, 0, 0, 0, 1, 8, 0, 0, 0, 0}, true).Idat(row).Iend().bytes, crc},
      {"CRC of IDAT", Png().Ihdr(4, 1, 8, 0).Chunk("IDAT", Png::Deflate(row), true).Iend().bytes, crc},
      {"CRC of tRNS", Png().Ihdr(4, 1, 8, 0).Chunk("tRNS", {0, 1}, true).Idat(row).Iend().bytes, crc},
      {"PLTE not a multiple of 3",
       Png().Ihdr(4, 1, 8, 3).Chunk("PLTE", {1, 2, 3, 4, 5, 6, 7}).Idat(row).Iend().bytes,
       "EInvalidGraphic: Cannot load image. Palette in PNG file is invalid."},
      {"RGB at 4 bits", Png().Ihdr(4, 1, 4, 2).Idat(row).Iend().bytes, colour},
      {"indexed at 16 bits (at PLTE)", Png().Ihdr(4, 1, 16, 3).Chunk("PLTE", {1, 2, 3}).Idat(row).Iend().bytes, colour},
      {"colour type 5", Png().Ihdr(4, 1, 8, 5).Idat(row).Iend().bytes, colour},
      {"colour type 1", Png().Ihdr(4, 1, 8, 1).Idat(row).Iend().bytes, colour},
      // Refused when the header is read: background and transparency divide by the depth.
      {"grey at depth 0 with bKGD", Png().Ihdr(4, 1, 0, 0).Chunk("bKGD", {0, 1}).Idat(row).Iend().bytes, colour},
      {"grey at depth 0 with tRNS", Png().Ihdr(4, 1, 0, 0).Chunk("tRNS", {0, 1}).Idat(row).Iend().bytes, colour},
      {"grey at depth 3 with tRNS", Png().Ihdr(4, 1, 3, 0).Chunk("tRNS", {0, 1}).Idat(row).Iend().bytes, colour},
      {"colour type 5 with bKGD, no image data", Png().Ihdr(4, 1, 8, 5).Chunk("bKGD", {0, 1}).Iend().bytes, colour},
      {"RGB at depth 32", Png().Ihdr(4, 1, 32, 2).Chunk("tRNS", {0, 1, 0, 2, 0, 3}).Idat(row).Iend().bytes, colour},
      // Rows count with the bitmap: 2^26 pixels of 16-bit RGBA need 1 GB of rows alone.
      {"rows beyond the memory bound", Png().Ihdr(1u << 26, 1, 16, 6).Idat(row).Iend().bytes, invalid},
      {"not a zlib stream", Png().Ihdr(4, 1, 8, 0).Chunk("IDAT", corruptZlib).Iend().bytes, compression},
      {"wrong closing sum", Png().Ihdr(200, 1, 8, 0).Chunk("IDAT", badSum).Iend().bytes, compression},
      {"zlib stream ends before the rows", Png().Ihdr(4, 2, 8, 0).Idat(row).Iend().bytes, extra},
      {"input left after the zlib stream", Png().Ihdr(4, 1, 8, 0).Chunk("IDAT", trailing).Iend().bytes, extra},
      {"input left after the zlib stream, in its second chunk",
       Png().Ihdr(4, 1, 8, 0).Chunk("IDAT", Bytes(trailing.begin(), trailing.begin() + 4))
           .Chunk("IDAT", Bytes(trailing.begin() + 4, trailing.end())).Iend().bytes,
       extra},
      {"unknown critical chunk", Png().Ihdr(4, 1, 8, 0).Chunk("FOOB", {1}).Idat(row).Iend().bytes,
       "EInvalidGraphic: Cannot load PNG image. Unexpected but critical chunk detected."},
      {"second IHDR", Png().Ihdr(4, 1, 8, 0).Idat(row).Ihdr(4, 1, 8, 0).Iend().bytes,
       "EInvalidGraphic: Cannot load PNG image. Unexpected but critical chunk detected."},
      {"empty stream", Bytes{}, readError},
      {"cut inside the signature", Bytes(good.begin(), good.begin() + 5), readError},
      {"cut inside the image data", truncated, readError},
      {"no IEND", Png().Ihdr(4, 1, 8, 0).Idat(row).bytes, readError},
      {"chunk length beyond the stream", hugeLength, readError},
      {"good file", good, "ok"},
  };
  // Each file goes through both loads in Outcome, and what names the failing row of the table.
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.file), c.outcome) << c.what;
}

TEST(PNGReader, ImageDataIsDecodedOnce) {
  // Runs of IDAT chunks after the first are passed over: they neither decode nor fill
  // the picture again, however many a file holds.
  Png png;
  // The first run of image data, a complete stream with the levels 10 and 20, is the one that must
  // be shown.
  png.Ihdr(2, 1, 8, 0).Idat({0, 10, 20});
  // The tEXt between them matters: IDAT chunks in direct succession would form a single run.
  for (int i = 0; i < 2000; ++i) png.Chunk("tEXt", {'a'}).Chunk("IDAT", {});
  // The last run is a valid stream with other levels, so decoding it would be seen as 30 and 40 in
  // place of 10 and 20.
  png.Chunk("tEXt", {'a'}).Idat({0, 30, 40}).Iend();
  Decoded d;
  rtl::TMemoryStream s(png.bytes);
  TPNGReader reader(d.cm);
  int transfers = 0;
  reader.OnProgress = [&](TProgressStage, int, bool, const gui::TRect&, const std::string& m) {
    // Adds 1 for each matching message. The text must equal the reader's own letter for letter,
    // spelling included, or the count stays 0.
    transfers += m == "Transfering...";
  };
  reader.Load(s, d.image);
  EXPECT_EQ(transfers, 1);
  EXPECT_EQ(d.image.PixelValue(0, 0), 10u);
  EXPECT_EQ(d.image.PixelValue(1, 0), 20u);
  // Runs that are passed over must still be read past, up to and including IEND.
  EXPECT_EQ(s.Position(), static_cast<int64_t>(png.bytes.size()));
}

TEST(PNGReader, AllocationFailureIsThePicturesError) {
  Decoded d;
  rtl::TMemoryStream s(Png().Ihdr(2, 1, 8, 0).Idat({0, 10, 20}).Iend().bytes);
  TPNGReader reader(d.cm);
  // The progress callback runs inside the load, so an exception thrown here arises in the middle
  // of the reader's work. It must come out as EInvalidGraphic, and a bare std::bad_alloc would
  // fail the test.
  reader.OnProgress = [](TProgressStage, int, bool, const gui::TRect&, const std::string& m) {
    if (m == "Transfering...") throw std::bad_alloc();  // as the bitmap's allocation would
  };
  try {
    reader.Load(s, d.image);
    FAIL() << "the load must fail";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), "Out of memory");
  }
}

TEST(PNGReader, TransparentColourIsThatOfItsPixels) {
  // Pixel 0 holds the tRNS value, pixel 1 another one. Whatever the depth, and with a gamma
  // table in force too, the transparent colour is the colour pixel 0 has in the bitmap.
  struct Case {
    const char* what;
    uint8_t depth, colourType;
    Bytes trns, row;
  };
  // Below 8 bits the pixels are packed from the high bit down: 0x80 at 1 bit is 1, 0; 0x40 at 2
  // bits is 1, 0; 0x10 at 4 bits is 1, 0. The 16-bit samples repeat their byte, so 0x6464 = 100 x
  // 257 stands for the same level as 100 at 8 bits.
  const Case cases[] = {
      {"grey 1-bit", 1, 0, {0, 1}, {0, 0x80}},
      {"grey 2-bit", 2, 0, {0, 1}, {0, 0x40}},
      {"grey 4-bit", 4, 0, {0, 1}, {0, 0x10}},
      {"grey 8-bit", 8, 0, {0, 100}, {0, 100, 60}},
      {"grey 16-bit", 16, 0, {0x64, 0x64}, {0, 0x64, 0x64, 0x3C, 0x3C}},
      {"RGB 8-bit", 8, 2, {0, 100, 0, 150, 0, 200}, {0, 100, 150, 200, 60, 150, 200}},
      {"RGB 16-bit", 16, 2, {0x64, 0x64, 0x96, 0x96, 0xC8, 0xC8},
       {0, 0x64, 0x64, 0x96, 0x96, 0xC8, 0xC8, 0x3C, 0x3C, 0x96, 0x96, 0xC8, 0xC8}},
  };
  // The empty entry means no gAMA chunk. The others hold gamma times 100000: 100000 for 1.0, 45455
  // for about 0.45 and 200000 for 2.0.
  const Bytes gammas[] = {{}, {0, 0x01, 0x86, 0xA0}, {0, 0, 0xB1, 0x8F}, {0, 0x03, 0x0D, 0x40}};
  for (const Case& c : cases)
    for (const Bytes& gamma : gammas) {
      // The first byte of the value is 0 in all three chunks, so the other three bytes are enough
      // to print it.
      SCOPED_TRACE(std::string(c.what) + (gamma.empty() ? ", no gAMA" : ", gAMA " + std::to_string(gamma[1] << 16 | gamma[2] << 8 | gamma[3])));
      Png png;
      png.Ihdr(2, 1, c.depth, c.colourType);
      if (!gamma.empty()) png.Chunk("gAMA", gamma);
      Decoded d;
      Load(d, png.Chunk("tRNS", c.trns).Idat(c.row).Iend().bytes);
      // Bytes 0 to 2 are the colour of pixel 0, bytes 4 to 6 that of pixel 1.
      const Bytes px = Rgba(d);
      ASSERT_TRUE(d.image.Transparent);
      EXPECT_EQ(d.image.TransparentColor, RGBColor(px[0], px[1], px[2]));
      // Guards against a pass by accident: if both pixels came out in one colour, the equality
      // above would prove little.
      EXPECT_NE(d.image.TransparentColor, RGBColor(px[4], px[5], px[6]));
    }
}

namespace {

// A photo-like image of more than a megabyte of rows (large enough to inflate on a second
// thread), every filter type in turn; raw holds the pixels as the file has them.
struct LargeImage {
  // 800 x 500 pixels give 1,200,000 bytes at three channels and 1,600,000 at four.
  int width = 800, height = 500, channels;
  Bytes raw, filtered;
  explicit LargeImage(int ch) : channels(ch) {
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    raw.resize(rowBytes * height);
    // A fixed seed and wrapping unsigned arithmetic give the same picture on each run.
    uint32_t seed = 7;
    for (size_t i = 0; i < raw.size(); ++i) {
      seed = seed * 1103515245 + 12345;
      // A slope across, a slope down and noise from 0 to 7. The noise keeps the data from
      // compressing too well: the CRC test needs more than four chunks of 64 KB.
      raw[i] = static_cast<uint8_t>((i % rowBytes) / 9 + (i / rowBytes) / 3 + ((seed >> 16) & 7));
    }
    // The row above the first one counts as zeros, as the PNG filters define it.
    Bytes zeros(rowBytes, 0);
    for (int y = 0; y < height; ++y) {
      const uint8_t* x = &raw[y * rowBytes];
      const uint8_t* b = y ? x - rowBytes : zeros.data();
      const int type = y % 5;
      filtered.push_back(static_cast<uint8_t>(type));
      for (size_t i = 0; i < rowBytes; ++i) {
        // a is the same channel one pixel to the left, b[i] the byte above and c the one above to
        // the left. Left of the first pixel, a and c are 0. They are taken from the plain pixels,
        // not the filtered ones, since that is what a decoder has at this point.
        const int a = i >= static_cast<size_t>(channels) ? x[i - channels] : 0;
        const int c = i >= static_cast<size_t>(channels) ? b[i - channels] : 0;
        // The Paeth choice takes the neighbour closest to a + b - c, and ties go to a, then b,
        // then c; the decoder must break them the same way. For a = 10, b = 20, c = 12 the
        // estimate is 18, the distances are 8, 2 and 6, and 20 is chosen.
        const int p = a + b[i] - c, pa = std::abs(p - a), pb = std::abs(p - b[i]), pc = std::abs(p - c);
        const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b[i] : c;
        // The sum for the average is made in int, so 200 + 100 gives 150 and does not wrap at 256
        // before the division.
        const int predictor[5] = {0, a, b[i], (a + b[i]) / 2, paeth};
        // The difference is kept modulo 256: 5 - 10 is stored as 251, and adding 10 back gives
        // 261, which is 5 again in a byte.
        filtered.push_back(static_cast<uint8_t>(x[i] - predictor[type]));
      }
    }
  }
  // The file with its image data cut into IDAT chunks of 64 KB.
  Bytes File(const Bytes& z, int badCrcChunk = -1) const {
    Png png;
    png.Ihdr(width, height, 8, channels == 4 ? 6 : 2);
    for (size_t at = 0, n = 0; at < z.size(); at += 65536, ++n)
      png.Chunk("IDAT", Bytes(z.begin() + at, z.begin() + std::min(z.size(), at + 65536)), static_cast<int>(n) == badCrcChunk);
    return png.Iend().bytes;
  }
  // Images with three channels are expected opaque. White is what the reader leaves in rows
  // without data when the file has no bKGD chunk.
  Bytes Expected(int rows) const {  // R G B A as Rgba() gives it; rows past `rows` keep white
    Bytes out;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = &raw[(static_cast<size_t>(y) * width + x) * channels];
        if (y < rows)
          out.insert(out.end(), {p[0], p[1], p[2], channels == 4 ? p[3] : uint8_t{255}});
        else
          out.insert(out.end(), {255, 255, 255, 255});
      }
    return out;
  }
};

}  // namespace

TEST(PNGReader, LargeImagesDecodeWhole) {
  for (int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    const LargeImage image(channels);
    Decoded d;
    Load(d, image.File(Png::Deflate(image.filtered)));
    EXPECT_EQ(FirstDifference(Rgba(d), image.Expected(image.height), image.width), "");
  }
  const LargeImage rgb(3);
  {
    SCOPED_TRACE("image data ending after 300 rows");
    // The zeroed structure leaves the allocator fields null, which makes zlib use its own.
    z_stream z{};
    deflateInit(&z, 6);
    Bytes buf(rgb.filtered.size() + 1024);
    z.next_in = const_cast<uint8_t*>(rgb.filtered.data());
    // A row is 800 x 3 + 1 = 2401 bytes with its filter byte, so the input stops exactly after row
    // 300.
    z.avail_in = static_cast<uInt>(300 * (rgb.width * 3 + 1));
    z.next_out = buf.data();
    z.avail_out = static_cast<uInt>(buf.size());
    // The sync flush writes out all input given so far but no final block. A decoder can thus
    // recover all 300 rows and then finds the stream unfinished, not closed, which is the
    // tolerated way to be short.
    deflate(&z, Z_SYNC_FLUSH);
    buf.resize(buf.size() - z.avail_out);
    deflateEnd(&z);
    Decoded d;
    Load(d, rgb.File(buf));
    EXPECT_EQ(FirstDifference(Rgba(d), rgb.Expected(300), rgb.width), "");
  }
  {
    SCOPED_TRACE("CRC error in a later chunk of the image data");
    const Bytes z = Png::Deflate(rgb.filtered);
    // More than four full chunks, so chunk 3 exists and is not the last one.
    ASSERT_GT(z.size(), 4 * 65536u);
    EXPECT_EQ(Outcome(rgb.File(z, 3)), "EInvalidGraphic: Cannot load image. CRC error found in PNG file.");
  }
}

TEST(PNGReader, DecoderEndFailureIsACompressionError) {
  // No stream is begun on this decoder, so ending it must raise the error and not pass silently.
  TLZ77Decoder never(Z_PARTIAL_FLUSH, false);
  try {
    never.EndStream();
    FAIL() << "ending a stream that never began must fail";
  } catch (const EGraphicCompression& e) {
    EXPECT_EQ(e.Message(), "LZ77 decompression error.");
  }
}

// ---- input the reader takes, with the result it must give ----------------------------

TEST(PNGReader, ToleratedOddities) {
  const Bytes row = GreyRow({10, 20, 30});
  {
    SCOPED_TRACE("IEND before any IDAT: no pixels");
    Decoded d;
    // The header says 3 x 1, yet the image stays at size 0: it gets its dimensions only when image
    // data arrives.
    Load(d, Png().Ihdr(3, 1, 8, 0).Iend().bytes);
    EXPECT_TRUE(d.image.Empty());
    EXPECT_EQ(d.image.Width(), 0);
  }
  {
    SCOPED_TRACE("image data ending early: decoded rows stay, the rest keeps the background");
    Bytes raw = {0, 255, 0, 0, 0, 255, 0};  // one RGB row of two pixels, filter 0
    z_stream z{};
    deflateInit(&z, 9);
    Bytes buf(64);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = buf.data();
    z.avail_out = static_cast<uInt>(buf.size());
    deflate(&z, Z_SYNC_FLUSH);  // all of row 0, but the stream goes on
    buf.resize(buf.size() - z.avail_out);
    deflateEnd(&z);
    Decoded d;
    // bKGD holds three 16-bit samples, here 0, 0 and 9, so the background is a dark blue. Only one
    // of the three rows has data.
    Load(d, Png().Ihdr(2, 3, 8, 2).Chunk("bKGD", {0, 0, 0, 0, 0, 9}).Chunk("IDAT", buf).Iend().bytes);
    const Bytes px = Rgba(d);
    EXPECT_EQ(Bytes(px.begin(), px.begin() + 8), (Bytes{255, 0, 0, 255, 0, 255, 0, 255}));
    // Rows are two pixels or eight bytes long, so byte 8 is the first pixel of row 1, which got no
    // data.
    EXPECT_EQ(Bytes(px.begin() + 8, px.begin() + 12), (Bytes{0, 0, 9, 255}));
  }
  {
    SCOPED_TRACE("an IDAT chunk after the one the zlib stream ended in is not read as image data");
    Decoded d;
    // These three bytes are no zlib stream and are skipped as a chunk. This differs from stray
    // bytes in the chunk where the stream ends, which are an error.
    Load(d, Png().Ihdr(3, 1, 8, 0).Idat(row).Chunk("IDAT", {1, 2, 3}).Iend().bytes);
    EXPECT_EQ(d.image.PixelValue(2, 0), 30u);
  }
  {
    SCOPED_TRACE("unknown filter type 7 leaves the row as it is");
    Decoded d;
    Load(d, Png().Ihdr(3, 1, 8, 0).Idat({7, 10, 20, 30}).Iend().bytes);
    EXPECT_EQ(d.image.PixelValue(2, 0), 30u);
  }
  {
    SCOPED_TRACE("chunk types match in any letter case");
    Decoded d;
    Load(d, Png().Ihdr(3, 1, 8, 0).Chunk("idat", Png::Deflate(row)).Iend().bytes);
    EXPECT_EQ(d.image.PixelValue(1, 0), 20u);
  }
  {
    SCOPED_TRACE("16-bit grey tRNS 0x0101 is RGB(1, 1, 1)");
    Decoded d;
    // 0x0101 is 257, and 257 x 255 / 65535 is exactly 1.
    Load(d, Png().Ihdr(1, 1, 16, 0).Chunk("tRNS", {1, 1}).Idat({0, 1, 1}).Iend().bytes);
    EXPECT_TRUE(d.image.Transparent);
    EXPECT_EQ(d.image.TransparentColor, 0x010101u);
  }
  {
    SCOPED_TRACE("ancillary chunks too short for their fields are passed over");
    Decoded d;
    // gAMA needs four bytes, and the grey tRNS and bKGD need two. The sums of these chunks are
    // right, so only their length is odd.
    Load(d, Png().Ihdr(3, 1, 8, 0).Chunk("gAMA", {1}).Chunk("tRNS", {}).Chunk("bKGD", {4}).Idat(row).Iend().bytes);
    EXPECT_FALSE(d.image.Properties.Flags & ipGammaSeen);
    EXPECT_FALSE(d.image.Transparent);
  }
  {
    SCOPED_TRACE("an indexed tRNS longer than 256 and indices past the palette");
    Bytes alphas(300, 7);
    Decoded d;
    // The 300 alphas are cut to 256. The palette has one colour, so index 200 has none and is
    // expected as black, while its alpha still comes from the table.
    Load(d, Png().Ihdr(2, 1, 8, 3).Chunk("PLTE", {1, 2, 3}).Chunk("tRNS", alphas).Idat({0, 0, 200}).Iend().bytes);
    EXPECT_EQ(d.image.AlphaTable.size(), 256u);
    EXPECT_EQ(Rgba(d), (Bytes{1, 2, 3, 7, 0, 0, 0, 7}));
  }
  {
    SCOPED_TRACE("two images back to back: the stream stops after the first IEND");
    const Bytes one = Png().Ihdr(3, 1, 8, 0).Idat(row).Iend().bytes;
    Bytes both = one;
    both.insert(both.end(), one.begin(), one.end());
    rtl::TMemoryStream s(both);
    Decoded d;
    TPNGReader reader(d.cm);
    reader.Load(s, d.image);
    EXPECT_EQ(s.Position(), static_cast<int64_t>(one.size()));
    // The same reader and image are used again, so the second load must start at the stream's
    // current position and not depend on what the first one left.
    reader.Load(s, d.image);
    EXPECT_EQ(s.Position(), static_cast<int64_t>(both.size()));
  }
}

TEST(PNGReader, InterlacedSingleColumnTakesOnlyThePassesThatReachIt) {
  // One pixel wide, eight high: passes 2, 4 and 6 start right of column 0 and hold no data;
  // the column comes from passes 1 (row 0), 3 (row 4), 5 (rows 2, 6) and 7 (odd rows). A
  // pass read where it has no pixels would shift every later row.
  const Bytes raw = {0, 10, 0, 50, 0, 30, 0, 70, 0, 20, 0, 40, 0, 60, 0, 80};
  // The pairs in raw are a filter byte and a level, in pass order: rows 0, 4, 2, 6, then 1, 3, 5,
  // 7. Row y gets 10 x (y + 1), so a shifted row shows up as a wrong multiple.
  const Bytes file = Png().Ihdr(1, 8, 8, 0, 1).Idat(raw).Iend().bytes;
  Decoded d;
  Load(d, file);
  Direct direct;
  direct.Load(file);
  const Bytes rows = direct.TopDown();
  ASSERT_EQ(rows.size(), 8u * 4);
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(d.image.PixelValue(0, y), 10u * (y + 1)) << y;
    // Byte 4 x y is the blue of the only pixel in row y; for grey it equals the level.
    EXPECT_EQ(rows[4 * y], 10 * (y + 1)) << y;
  }
}

TEST(PNGReader, DecompressionBombIsNotInflatedBeyondTheImage) {
  // 64 MB of zeros behind a 1 x 1 image: only the one row is ever inflated.
  Bytes zeros(64u << 20, 0);
  const Bytes file = Png().Ihdr(1, 1, 8, 0).Idat(zeros).Iend().bytes;
  // Confirms that the zeros did compress to a small file. The load must then succeed although the
  // stream still has data when the single row is complete.
  ASSERT_LT(file.size(), 200000u);
  Decoded d;
  Load(d, file);
  EXPECT_EQ(d.image.PixelValue(0, 0), 0u);
}

TEST(PNGReader, GammaOfOnePictureDoesNotCarryIntoTheNext) {
  const Bytes levels = {0, 64, 128, 255};
  Decoded d;
  // Grey levels stored as RGB: the first picture sets a gamma table in the colour manager that the
  // next load shares.
  Load(d, Png().Ihdr(4, 1, 8, 2).Chunk("gAMA", {0, 1, 0x86, 0xA0}).Idat({0, 64, 64, 64, 128, 128, 128, 0, 0, 0, 255, 255, 255}).Iend().bytes);
  EXPECT_NE(Rgba(d)[0], 64) << "gamma 1.0 shown at 2.2 brightens";
  // Same pixels without gAMA and into the same d: the levels must now come back unchanged.
  Load(d, Png().Ihdr(4, 1, 8, 2).Idat({0, 64, 64, 64, 128, 128, 128, 0, 0, 0, 255, 255, 255}).Iend().bytes);
  const Bytes px = Rgba(d);
  EXPECT_EQ(px[0], 64);
  EXPECT_EQ(px[4], 128);
  EXPECT_FALSE(d.image.Properties.Flags & ipGammaSeen);
}

TEST(PNGReader, ProgressIsReportedAroundTheImageData) {
  Decoded d;
  rtl::TMemoryStream s(Png().Ihdr(3, 2, 8, 0).Idat({0, 1, 2, 3, 0, 4, 5, 6}).Iend().bytes);
  TPNGReader reader(d.cm);
  std::vector<std::string> seen;
  gui::TRect last;
  reader.OnProgress = [&](TProgressStage stage, int percent, bool redraw, const gui::TRect& r, const std::string& m) {
    seen.push_back(std::to_string(static_cast<int>(stage)) + ":" + m);
    EXPECT_EQ(percent, 0);
    EXPECT_FALSE(redraw);
    last = r;
  };
  reader.Load(s, d.image);
  // Two phases, preparing and transferring, each reported once with stage 0 at its start and once
  // with stage 2 and no text at its end.
  EXPECT_EQ(seen, (std::vector<std::string>{"0:Preparing...", "2:", "0:Transfering...", "2:"}));
  // For a picture 3 wide and 2 high, the last rectangle has top 2 and bottom 3: it has moved past
  // rows 0 and 1.
  EXPECT_EQ(last, gui::Rect(0, 2, 3, 3)) << "one row down per decoded row";
}

TEST(PNGReader, AlphaBitmapFromTransparentKeyAndFromGammaGrey) {
  // RGB, bottom-left pixel red: exactly the red pixels stay clear when Transparent is asked for.
  Decoded rgb;
  // The rows are red, green and red, blue. The key is the colour of the bottom-left pixel, so the
  // alphas at bytes 3 and 11 become 0 and those at 7 and 15 stay 255.
  Load(rgb, Png().Ihdr(2, 2, 8, 2).Idat({0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255}).Iend().bytes);
  const Bytes keyed = Rgba(rgb, true);
  EXPECT_EQ(keyed[3], 0);
  EXPECT_EQ(keyed[7], 255);
  EXPECT_EQ(keyed[11], 0);
  EXPECT_EQ(keyed[15], 255);
  EXPECT_EQ(Rgba(rgb, false)[3], 255);

  // 8-bit grey with gAMA: a black shape, opacity 255 minus the corrected level.
  Decoded grey;
  Load(grey, Png().Ihdr(2, 1, 8, 0).Chunk("gAMA", {0, 0, 0xB1, 0x8F}).Idat({0, 0, 200}).Iend().bytes);
  const Bytes shape = Rgba(grey);
  Bytes rows(8);
  PngToAlphaBGRA32(grey.image, grey.cm, false, rows.data(), 8);
  // Checks the second pixel, level 200: its colour bytes are black, as the level is carried by the
  // alpha alone.
  EXPECT_EQ(Bytes(rows.begin() + 4, rows.begin() + 7), (Bytes{0, 0, 0}));
  EXPECT_EQ(shape[3], 255);
  // The table is read from the colour manager after the load, so the expected opacity follows
  // whatever correction the picture set.
  EXPECT_EQ(shape[7], 255 - grey.cm.GammaTable()[200]);
}

// Grey with alpha keeps its alpha: B G R A with the grey in all three colours, 16-bit
// samples reduced as v x 255 div 65535 like every other 16-bit sample (levels like 0x0100,
// 0x7F01 and 0xFE00 tell that from taking the high byte), in the bitmap,
// in the alpha bitmap and in the direct 32-bit rows, interlaced or not.
TEST(PNGReader, GreyWithAlphaKeepsItsAlpha) {
  // One pixel as the file stores it: grey, then alpha, both with the high byte first.
  auto px = [](uint16_t grey, uint16_t alpha) {
    return Bytes{uint8_t(grey >> 8), uint8_t(grey), uint8_t(alpha >> 8), uint8_t(alpha)};
  };
  const Bytes p00 = px(0x0100, 0x0200), p01 = px(0xFFFF, 0x0000), p02 = px(0x80FF, 0x7F01);
  const Bytes p10 = px(0x0000, 0xFFFF), p11 = px(0x1234, 0xABCD), p12 = px(0xFE00, 0x00FF);
  auto cat = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& b : parts) out.insert(out.end(), b.begin(), b.end());
    return out;
  };
  // Worked samples: 0x0100 gives 256 x 255 / 65535 = 0 where the high byte would be 1, 0x0200
  // gives 1, 0x7F01 gives 126 (0x7E), 0xFE00 gives 253 (0xFD), and the alpha 0x00FF gives 0.
  const Bytes want = {0, 0, 0, 1,       255, 255, 255, 0,    0x80, 0x80, 0x80, 0x7E,
                      0, 0, 0, 255,     0x12, 0x12, 0x12, 0xAB, 0xFD, 0xFD, 0xFD, 0};
  // Interlaced 3 x 2: pass 1 has (0,0), pass 4 (2,0), pass 6 (1,0), pass 7 the second row.
  const Bytes plain = cat({{0}, p00, p01, p02, {0}, p10, p11, p12});
  // Each pass row has its own filter byte, and the pixels of the first row come as 0, 2, 1 because
  // pass 4 precedes pass 6.
  const Bytes passes = cat({{0}, p00, {0}, p02, {0}, p01, {0}, p10, p11, p12});
  for (int interlace : {0, 1}) {
    SCOPED_TRACE(interlace ? "interlaced" : "plain");
    const Bytes file = Png().Ihdr(3, 2, 16, 4, static_cast<uint8_t>(interlace)).Idat(interlace ? passes : plain).Iend().bytes;
    Decoded d;
    Load(d, file);
    ASSERT_EQ(d.image.PixelFormat(), pf32bit);
    Bytes bitmap;
    // A row is copied as 12 bytes, three pixels of four.
    for (int y = 0; y < 2; ++y) bitmap.insert(bitmap.end(), d.image.ScanLine(y), d.image.ScanLine(y) + 12);
    EXPECT_EQ(FirstDifference(bitmap, want, 3), "");
    Bytes alpha(want.size());
    PngToAlphaBGRA32(d.image, d.cm, true, alpha.data(), 12);
    EXPECT_EQ(FirstDifference(alpha, want, 3), "") << "the alpha bitmap keeps the alpha, not a key";
    for (bool bottomUp : {false, true}) {
      Direct direct;
      direct.Load(file, bottomUp);
      EXPECT_EQ(FirstDifference(direct.TopDown(), want, 3), "") << (bottomUp ? "bottom-up" : "top-down");
    }
  }
}

TEST(PNGReader, BottomUpRowsMirrorTopDown) {
  Decoded d;
  Load(d, CorpusFile("c6_d8.png"));
  const int w = d.image.Width(), h = d.image.Height();
  Bytes top(static_cast<size_t>(w) * h * 4), bottom(top.size());
  ConvertToBGRA32(d.image, top.data(), w * 4);
  // The pointer is to the start of the last row, and the negative step walks back towards the
  // start of the buffer.
  ConvertToBGRA32(d.image, bottom.data() + (h - 1) * w * 4, -w * 4);
  for (int y = 0; y < h; ++y)
    ASSERT_EQ(0, std::memcmp(top.data() + y * w * 4, bottom.data() + (h - 1 - y) * w * 4, w * 4)) << y;
}

// The direct 32-bit load gives the rows the bitmap gives when turned into 32 bits: every
// colour type, depth, interlace, filter and tRNS of the corpus, the conformance suite (with
// its gamma), images large enough to inflate on a second thread, image data that ends
// early, and bottom-up rows. The picture keeps all of its record but the pixels.
TEST(PNGReader, DirectBGRA32RowsAreTheBitmapsRows) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const Entry& e : Manifest(kCorpus + "/corpus.txt")) files.emplace_back(e.name, CorpusFile(e.name + ".png"));
  for (const Entry& e : Manifest(kCorpus + "/suite.txt"))
    files.emplace_back(e.name, rtl::ReadFileBytes(std::string(KORVAN_PNGSUITE) + "/" + e.name));
  // The lower bound covers both manifests together, so that a lost one cannot shrink the
  // comparison unnoticed.
  ASSERT_GT(files.size(), 150u) << "corpus or suite missing";
  for (int channels : {3, 4}) {
    const LargeImage large(channels);
    const Bytes z = Png::Deflate(large.filtered);
    files.emplace_back("large " + std::to_string(channels), large.File(z));
    // The first quarter of the deflated data, closed off: the rows after it get none.
    z_stream zs{};
    deflateInit(&zs, 6);
    Bytes cut(large.filtered.size() + 1024);
    zs.next_in = const_cast<uint8_t*>(large.filtered.data());
    // 500 rows divide evenly by four, so the input ends after 125 whole rows, with three channels
    // as with four.
    zs.avail_in = static_cast<uInt>(large.filtered.size() / 4);
    zs.next_out = cut.data();
    zs.avail_out = static_cast<uInt>(cut.size());
    deflate(&zs, Z_SYNC_FLUSH);
    cut.resize(cut.size() - zs.avail_out);
    deflateEnd(&zs);
    files.emplace_back("large, short data " + std::to_string(channels), large.File(cut));
  }
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    Decoded d;
    ASSERT_NO_THROW(Load(d, file));
    const int w = d.image.Width(), h = d.image.Height();
    Bytes want(static_cast<size_t>(w) * h * 4);
    // The bitmap load followed by the conversion gives the expected bytes; the direct load is
    // measured against them.
    ConvertToBGRA32(d.image, want.data(), w * 4);
    for (bool bottomUp : {false, true}) {
      SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
      Direct direct;
      ASSERT_NO_THROW(direct.Load(file, bottomUp));
      ASSERT_EQ(direct.width, w);
      ASSERT_EQ(direct.height, h);
      EXPECT_EQ(FirstDifference(direct.TopDown(), want, w), "");
      // The direct load leaves no pixels in the image, but format, palette size, alpha table,
      // transparent colour and flags must match those of the bitmap load.
      EXPECT_TRUE(direct.image.Empty());
      EXPECT_EQ(direct.image.PixelFormat(), d.image.PixelFormat());
      EXPECT_EQ(direct.image.Palette.Entries.size(), d.image.Palette.Entries.size());
      EXPECT_EQ(direct.image.AlphaTable, d.image.AlphaTable);
      EXPECT_EQ(direct.image.TransparentColor, d.image.TransparentColor);
      EXPECT_EQ(direct.image.Properties.Flags, d.image.Properties.Flags);
    }
  }
  // A file without image data asks for no rows.
  Png bare;
  bare.Ihdr(2, 2, 8, 2);
  Direct direct;
  direct.Load(bare.Iend().bytes);
  EXPECT_FALSE(direct.asked);
  EXPECT_TRUE(direct.image.Empty());
}

TEST(PNGReader, Crc32MatchesZlib) {
  Bytes data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
  // The lengths include 0 and the neighbours of 8, where code that works in blocks of eight would
  // switch to its remainder.
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 63u, 100u}) {
    EXPECT_EQ(UpdateCrc32(0, data.data(), n), crc32(0, data.data(), static_cast<uInt>(n))) << n;
    // The sum continued over two pieces must equal the sum over the whole. The first piece is
    // always three bytes, so for n = 1 the second is empty and the total is 3, which is why zlib
    // is given the larger of n and 3.
    EXPECT_EQ(UpdateCrc32(UpdateCrc32(0, data.data(), 3), data.data() + 3, n - std::min<size_t>(n, 3)),
              crc32(0, data.data(), static_cast<uInt>(std::max<size_t>(n, 3))))
        << n;
  }
  // A null pointer gives 0 whatever the starting sum and length are, which is also zlib's rule: it
  // returns the initial value for null.
  EXPECT_EQ(UpdateCrc32(0x1234, nullptr, 5), 0u);
}
