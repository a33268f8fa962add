#include "kit/Photo.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/Jpeg.h"
#include "rtl/Classes.h"

namespace kit {

void SetupPhotoDialog(gui::TOpenDialog& dialog) {
  dialog.Filter = "Jpg|*.jpg";
  dialog.DefaultExt = "Jpg";
}

bool UploadPhoto(gui::TOpenDialog& dialog, gui::TImage& image) {
  if (!dialog.Execute()) return false;
  auto jpeg = std::make_unique<gui::TJPEGImage>();
  jpeg->LoadFromFile(dialog.FileName);
  image.Picture().SetGraphic(std::move(jpeg));
  return true;
}

namespace {

// A stored photo whose bytes do not decode. Nothing is drawn, and the bytes stay as they
// came, so that a save that did not touch the photo writes them back unchanged instead
// of an empty or a default picture.
class TUnreadablePhoto : public gui::TGraphic {
  KORVAN_CLASS(TUnreadablePhoto)
 public:
  TUnreadablePhoto() = default;
  explicit TUnreadablePhoto(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  bool Empty() const override { return bytes_.empty(); }
  void Draw(gui::TCanvas&, const gui::TRect&) override {}
  void LoadFromStream(rtl::TStream& s) override {
    bytes_.assign(static_cast<size_t>(s.Size() - s.Position()), 0);
    if (!bytes_.empty()) s.ReadBuffer(bytes_.data(), static_cast<int64_t>(bytes_.size()));
  }
  void SaveToStream(rtl::TStream& s) const override {
    if (!bytes_.empty()) s.WriteBuffer(bytes_.data(), static_cast<int64_t>(bytes_.size()));
  }
  void Assign(const rtl::TPersistent* source) override {
    if (auto* u = dynamic_cast<const TUnreadablePhoto*>(source)) {
      bytes_ = u->bytes_;
      Changed();
      return;
    }
    gui::TGraphic::Assign(source);
  }
  std::unique_ptr<gui::TGraphic> NewInstance() const override { return std::make_unique<TUnreadablePhoto>(); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

void ShowPhoto(gui::TImage& image, const data::TField& field) {
  rtl::TMemoryStream s;
  field.SaveToStream(s);
  if (s.Size() == 0) {
    image.Picture().SetGraphic(std::unique_ptr<gui::TGraphic>());
    return;
  }
  s.Seek(0, rtl::TSeekOrigin::soBeginning);
  auto jpeg = std::make_unique<gui::TJPEGImage>();
  try {
    jpeg->LoadFromStream(s);
  } catch (const gui::EInvalidGraphic&) {
    // Shown as no picture; kept for the next save, which stores it as it is unless the
    // user uploads or resets the photo.
    s.Seek(0, rtl::TSeekOrigin::soBeginning);
    auto kept = std::make_unique<TUnreadablePhoto>();
    kept->LoadFromStream(s);
    image.Picture().SetGraphic(std::move(kept));
    return;
  }
  image.Picture().SetGraphic(std::move(jpeg));
}

bool HasPhoto(gui::TImage& image) {
  const gui::TGraphic* g = image.Picture().Graphic();
  return (dynamic_cast<const gui::TJPEGImage*>(g) || dynamic_cast<const TUnreadablePhoto*>(g)) && !g->Empty();
}

void BindPhoto(data::TParam& param, gui::TImage& image) {
  if (!HasPhoto(image)) {
    param.Clear();
    return;
  }
  rtl::TMemoryStream s;
  image.Picture().Graphic()->SaveToStream(s);
  s.Seek(0, rtl::TSeekOrigin::soBeginning);
  param.LoadFromStream(s);
}

bool ShowDefaultPhoto(data::TZQuery& query, gui::TImage& image, const std::string& column) {
  query.SQL.Clear();
  query.SQL.Add("select * from foto_default");
  query.Open();
  if (query.RecordCount() == 0) return false;
  ShowPhoto(image, *query.FieldByName(column));
  return true;
}

}  // namespace kit
