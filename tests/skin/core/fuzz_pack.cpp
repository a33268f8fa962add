// libFuzzer over the packed skin reader, the preview lookup and the picture sizes declared in
// its entries: any bytes as a packed file.
#include <cstddef>
#include <cstdint>

#include "skin/core/acSkinLoad.h"
#include "skin/core/acSkinPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  skin::TacSkinConvertor c;
  c.SourceStream.assign(data, data + size);
  if (skin::UnpackSkinStream(c) && c.OptionsStream) (void)c.OptionsStream->size();
  // The size a picture entry declares is read before the picture is decoded.
  for (const skin::TacFileItem& item : c.Files) (void)skin::DeclaredPictureSize(item.Data.data(), item.Data.size());
  (void)skin::DeclaredPictureSize(data, size);
  (void)skin::ExtractPreviewImage(c.SourceStream);
  return 0;
}
