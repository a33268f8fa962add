/*
 * Turns picture bytes built in from the .inc into bitmaps: each reader picks a block and its size,
 * and ReadBlock passes them through a memory stream to the bitmap's own loader.
 */
#include "shell/WindowPictures.h"

#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/Classes.h"

namespace shell {

namespace {
#include "shell/WindowPictures.inc"

void ReadBlock(const unsigned char* block, size_t size, gui::TBitmap& bitmap) {
  rtl::TMemoryStream stream(std::vector<uint8_t>(block, block + size));
  bitmap.ReadData(stream);
}

}  // namespace

std::unique_ptr<gui::TBitmap> ReadLoginBackground() {
  auto bitmap = std::make_unique<gui::TBitmap>();
  ReadBlock(kLoginBackground, sizeof(kLoginBackground), *bitmap);
  return bitmap;
}

void ReadLoginButtonPicture(bool ok, gui::TBitmap& glyph) {
  if (ok)
    ReadBlock(kLoginOkPicture, sizeof(kLoginOkPicture), glyph);
  else
    ReadBlock(kLoginClosePicture, sizeof(kLoginClosePicture), glyph);
}

void ReadToolbarPicture(int index, gui::TBitmap& glyph) {
  // This must come before either array is indexed; a negative index or one equal to the picture
  // count throws and leaves glyph untouched.
  if (index < 0 || index >= static_cast<int>(std::size(kToolbarPictures)))
    throw std::out_of_range("no tool bar picture " + std::to_string(index));
  // The size comes from a parallel table, which must keep the order and length of
  // kToolbarPictures.
  ReadBlock(kToolbarPictures[index], kToolbarPictureBytes[index], glyph);
}

}  // namespace shell
