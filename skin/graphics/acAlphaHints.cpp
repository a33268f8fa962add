// Hint templates: their border sizes and draw modes, the pictures of the body and the
// corners, the controller's template properties, and the default template from "ACHINT".
#include "skin/graphics/acAlphaHints.h"

#include "gui/Resources.h"
#include "rtl/TypInfo.h"

namespace skin {

namespace {
// A change made while the controller's change event runs does not notify again.
bool g_notifying = false;
// Not owned. SelectHintImage points it at a controller's template or the default one, and the
// template's destructor sets it back to null, so readers must expect null.
TacHintTemplate* g_currentTemplate = nullptr;
TacHintImage* g_currentImage = nullptr;

// The templates' published properties, by name, for code that reads and writes them as
// text: the sizes and draw modes by their indexes, a picture's offsets, sizes and picture
// (its width and height read only), a template's pictures, font and alignment.
void RegisterHintTemplateProperties() {
  // The static initializer runs the registration once, however many pictures are constructed; the
  // TacHintImage constructor calls this function each time.
  static const bool done = [] {
    const char* const sides[] = {"Top", "Left", "Bottom", "Right"};
    // The names stand in the index order of TacBordersSizes::Get and Set, so "Bottom" must stay
    // third to reach index 2. Each lambda captures i by value because it outlives the loop.
    for (int i = 0; i < 4; ++i)
      rtl::RegisterOrdProperty<TacBordersSizes>(
          sides[i], [i](TacBordersSizes* b) { return b->Get(i); },
          [i](TacBordersSizes* b, int64_t v) { b->Set(i, static_cast<int32_t>(v)); });
    const char* const parts[] = {"Top", "Left", "Bottom", "Right", "Center"};
    // Index 4 is the centre, which the border sizes do not have. Any nonzero number written means
    // dmStretch: 0 gives dmRepeat, 1 and 7 both give dmStretch.
    for (int i = 0; i < 5; ++i)
      rtl::RegisterOrdProperty<TacBorderDrawModes>(
          parts[i], [i](TacBorderDrawModes* m) { return static_cast<int>(m->Get(i)); },
          [i](TacBorderDrawModes* m, int64_t v) { m->Set(i, v ? TacBorderDrawMode::dmStretch : TacBorderDrawMode::dmRepeat); });
    rtl::RegisterOrdProperty<TacHintImage>(
        "OffsetHorz", [](TacHintImage* p) { return p->OffsetHorz(); },
        [](TacHintImage* p, int64_t v) { p->SetOffsetHorz(static_cast<int32_t>(v)); });
    rtl::RegisterOrdProperty<TacHintImage>(
        "OffsetVert", [](TacHintImage* p) { return p->OffsetVert(); },
        [](TacHintImage* p, int64_t v) { p->SetOffsetVert(static_cast<int32_t>(v)); });
    // The empty setter makes a written width vanish without an error, so text that contains it can
    // still be read.
    rtl::RegisterOrdProperty<TacHintImage>(
        "ImageWidth", [](TacHintImage* p) { return p->ImageWidth(); }, [](TacHintImage*, int64_t) {});
    rtl::RegisterOrdProperty<TacHintImage>(
        "ImageHeight", [](TacHintImage* p) { return p->ImageHeight(); }, [](TacHintImage*, int64_t) {});
    rtl::RegisterObjectProperty<TacHintImage>("ShadowSizes", [](TacHintImage* p) { return &p->ShadowSizes; });
    rtl::RegisterObjectProperty<TacHintImage>("ClientMargins", [](TacHintImage* p) { return &p->ClientMargins; });
    rtl::RegisterObjectProperty<TacHintImage>("BordersWidths", [](TacHintImage* p) { return &p->BordersWidths; });
    rtl::RegisterObjectProperty<TacHintImage>("BorderDrawModes", [](TacHintImage* p) { return &p->BorderDrawModes; });
    rtl::RegisterObjectProperty<TacHintImage>("Image", [](TacHintImage* p) { return &p->Image(); });
    rtl::RegisterObjectProperty<TacHintTemplate>("ImageDefault", [](TacHintTemplate* t) { return &t->ImageDefault; });
    rtl::RegisterObjectProperty<TacHintTemplate>("Img_LeftBottom", [](TacHintTemplate* t) { return &t->Img_LeftBottom; });
    rtl::RegisterObjectProperty<TacHintTemplate>("Img_RightBottom", [](TacHintTemplate* t) { return &t->Img_RightBottom; });
    rtl::RegisterObjectProperty<TacHintTemplate>("Img_RightTop", [](TacHintTemplate* t) { return &t->Img_RightTop; });
    rtl::RegisterObjectProperty<TacHintTemplate>("Font", [](TacHintTemplate* t) { return &t->Font(); });
    rtl::RegisterOrdProperty<TacHintTemplate>(
        "HintAlign", [](TacHintTemplate* t) { return static_cast<int>(t->HintAlign); },
        [](TacHintTemplate* t, int64_t v) { t->HintAlign = v ? TacHintAlign::haVertCenter : TacHintAlign::haHorzCenter; });
    return true;
  }();
  (void)done;
}
}  // namespace

// ---------------------------------------------------------------- TacBordersSizes

int32_t TacBordersSizes::Get(int index) const {
  // The clamp applies on reading only, and the field keeps what was written. After Set(0, -5),
  // Get(0) returns 0 while top_ holds -5, and a following Set(0, 0) still counts as a change.
  int32_t v = 0;
  switch (index) {
    case 0: v = top_; break;
    case 1: v = left_; break;
    case 2: v = bottom_; break;
    case 3: v = right_; break;
    default: return 0;
  }
  return v < 0 ? 0 : v;
}

void TacBordersSizes::Set(int index, int32_t value) {
  int32_t* field = nullptr;
  switch (index) {
    case 0: field = &top_; break;
    case 1: field = &left_; break;
    case 2: field = &bottom_; break;
    case 3: field = &right_; break;
    default: return;
  }
  if (*field == value) return;
  *field = value;
  // The value is already stored here, so a nested change takes effect and only its notice is
  // dropped. The flag is shared by the sizes of all pictures, not kept per object.
  if (g_notifying || !owner_) return;
  g_notifying = true;
  // Changed runs the controller's event handler, which may throw. Without the reset in the catch
  // block, no later size change would notify.
  try {
    owner_->Changed();
  } catch (...) {
    g_notifying = false;
    throw;
  }
  g_notifying = false;
}

// Each side that differs notifies on its own, so a handler can run up to four times and see sizes
// that are only partly updated. Reset is the silent way.
void TacBordersSizes::SetAll(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  Set(1, left);
  Set(0, top);
  Set(3, right);
  Set(2, bottom);
}

// The getters supply the values, so a negative distance in the source arrives as 0 in the target.
// Another type of target, or the object itself, goes to the base class.
void TacBordersSizes::AssignTo(rtl::TPersistent* dest) const {
  if (auto* d = dynamic_cast<TacBordersSizes*>(dest); d && d != this) {
    d->SetAll(Left(), Top(), Right(), Bottom());
    return;
  }
  rtl::TPersistent::AssignTo(dest);
}

// ---------------------------------------------------------------- TacBorderDrawModes

TacBorderDrawMode TacBorderDrawModes::Get(int index) const {
  // Index 4 and every index outside 0 to 3 read the centre mode, whereas Set ignores an index
  // above 4 or below 0.
  switch (index) {
    case 0: return top_;
    case 1: return left_;
    case 2: return bottom_;
    case 3: return right_;
    default: return center_;
  }
}

void TacBorderDrawModes::Set(int index, TacBorderDrawMode mode) {
  switch (index) {
    case 0: top_ = mode; break;
    case 1: left_ = mode; break;
    case 2: bottom_ = mode; break;
    case 3: right_ = mode; break;
    case 4: center_ = mode; break;
    default: return;
  }
  // Setting the mode already in force notifies too. A template outside a collection, such as the
  // default one, stays silent.
  if (owner_ && owner_->Template() && owner_->Template()->InCollection()) owner_->Changed();
}

void TacBorderDrawModes::AssignTo(rtl::TPersistent* dest) const {
  if (auto* d = dynamic_cast<TacBorderDrawModes*>(dest); d && d != this) {
    for (int i = 0; i <= 4; ++i) d->Set(i, Get(i));
    return;
  }
  rtl::TPersistent::AssignTo(dest);
}

// ---------------------------------------------------------------- TacHintImage

TacHintImage::TacHintImage(TacHintTemplate* owner) : owner_(owner), image_(std::make_unique<TPNGGraphic>()) {
  RegisterHintTemplateProperties();
}

// The middle of the notice's path: a size, mode or offset reports to its picture, the picture to
// its template, and the template to the controller, which fires OnChange.
void TacHintImage::Changed() {
  if (owner_) owner_->Notify();
}

void TacHintImage::SetOffsetHorz(int32_t v) {
  offsetHorz_ = v;
  Changed();
}

void TacHintImage::SetOffsetVert(int32_t v) {
  offsetVert_ = v;
  Changed();
}

void TacHintImage::SetImage(const gui::TGraphic& picture) {
  image_->Assign(&picture);
  // The frame goes to the picture's middle.
  const int32_t w = (image_->Width() - 1) / 2, h = (image_->Height() - 1) / 2;
  // With a width of 33, w is 16, which leaves one middle column to stretch; with 32, w is 15 and
  // two columns remain. Reset keeps these writes silent, so the whole call notifies once, at its
  // end.
  BordersWidths.Reset(w, h, w, h);
  ClientMargins.Reset(w, h, w, h);
  Changed();
}

void TacHintImage::LoadImageData() {
  // Without stored bytes the present picture stays and nobody is notified.
  if (imgData_.Size() == 0) return;
  // Decoding goes into a local picture first, so an exception from a damaged stream leaves the
  // present picture as it was.
  TPNGGraphic png;
  // Writing or streaming leaves the position elsewhere, often at the end, so decoding must start
  // by rewinding.
  imgData_.Seek(0, rtl::TSeekOrigin::soBeginning);
  png.LoadFromStream(imgData_);
  image_->Assign(&png);
  Changed();
}

void TacHintImage::DefineProperties(rtl::TFiler& filer) {
  rtl::DefineStreamProperty(filer, "ImgData", imgData_);
}

void TacHintImage::AssignTo(rtl::TPersistent* dest) const {
  auto* d = dynamic_cast<TacHintImage*>(dest);
  if (!d || d == this) {  // Assign(nullptr) arrives here as an assignment to itself
    rtl::TPersistent::AssignTo(dest);
    return;
  }
  // The picture and its file bytes are replaced before the setters below begin to notify, so a
  // handler that runs during the copy already finds the new picture.
  d->image_->Assign(image_.get());
  d->imgData_.Clear();
  if (!imgData_.Bytes().empty()) {
    const auto& bytes = imgData_.Bytes();
    d->imgData_.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
  d->SetOffsetHorz(offsetHorz_);
  d->SetOffsetVert(offsetVert_);
  d->ClientMargins.Assign(&ClientMargins);
  d->BorderDrawModes.Assign(&BorderDrawModes);
  d->BordersWidths.Assign(&BordersWidths);
  d->ShadowSizes.Assign(&ShadowSizes);
}

// ---------------------------------------------------------------- TacHintTemplate

TacHintTemplate::TacHintTemplate(rtl::TCollection* collection) : rtl::TCollectionItem(collection) {
  font_.SetHeight(-12);
}

// Both pointers are dropped together because the current picture is normally a member of the
// current template and dies with it.
TacHintTemplate::~TacHintTemplate() {
  // The current template never outlives its owner.
  if (g_currentTemplate == this) g_currentTemplate = nullptr, g_currentImage = nullptr;
}

void TacHintTemplate::SetFont(const gui::TFont& font) {
  font_.Assign(&font);
  Notify();
}

void TacHintTemplate::Notify() {
  // A template made without a collection, as the default one is, has nobody to tell.
  if (!Collection()) return;
  if (auto* c = dynamic_cast<TacHintController*>(Collection()->Owner())) c->Changed();
}

// ---------------------------------------------------------------- the controller's part

TacHintTemplates::TacHintTemplates(TacHintController* owner)
    : rtl::TCollection([](rtl::TCollection* c) { return new TacHintTemplate(c); }, owner) {}

// The controller's destructor and the rest of its showing live in acHintWindow.cpp.

void TacHintController::Changed() {
  // While the controller is being loaded, its properties arrive one by one, and the handler would
  // see a half-read template.
  if ((ComponentState() & rtl::csLoading) || !OnChange) return;
  OnChange(this);
}

TacHintTemplate* CurrentHintTemplate() { return g_currentTemplate; }
TacHintImage* CurrentHintImage() { return g_currentImage; }
void SetCurrentHintImage(TacHintImage* image) { g_currentImage = image; }

void SelectHintImage(TacHintController* controller) {
  if (!controller) return;
  const int i = controller->TemplateIndex;
  // With two templates, indexes 0 and 1 choose from the collection, while -1 or 2 falls back to
  // the default template.
  g_currentTemplate = i >= 0 && i < controller->Templates.Count() ? controller->Templates.Items(i)
                                                                    : DefaultHintTemplate();
  // The default template is null before InitDefaultHintTemplate and after DoneDefaultHintTemplate.
  if (!g_currentTemplate) return;
  TacHintTemplate& t = *g_currentTemplate;
  // g_currentTemplate must be set before this test, since IsSingleImageTemplate reads it.
  // Positions name where the bubble lies and pictures name the corner that points: position 1,
  // right and above the point, needs the left-bottom corner.
  switch (IsSingleImageTemplate(t) ? 0 : controller->PreferredPosition) {
    case 0: g_currentImage = &t.ImageDefault; break;
    case 1: g_currentImage = &t.Img_LeftBottom; break;
    case 2: g_currentImage = &t.Img_RightTop; break;
    case 3: g_currentImage = &t.Img_RightBottom; break;
    default: break;  // the picture stays as it was
  }
}

void TacHintTemplate::AssignTo(rtl::TPersistent* dest) const {
  auto* d = dynamic_cast<TacHintTemplate*>(dest);
  if (!d || d == this) {
    rtl::TPersistent::AssignTo(dest);
    return;
  }
  // Every picture copies itself through its own setters, so a target in a controller's collection
  // notifies many times during one assignment.
  d->ImageDefault.Assign(&ImageDefault);
  d->Img_LeftBottom.Assign(&Img_LeftBottom);
  d->Img_RightBottom.Assign(&Img_RightBottom);
  d->Img_RightTop.Assign(&Img_RightTop);
  d->HintAlign = HintAlign;
  d->font_.Assign(&font_);
  d->Name = Name;
}

bool IsSingleImageTemplate(const TacHintTemplate& t) {
  // The stored bytes are looked up in t, the decoded picture in the current template. In
  // SelectHintImage both are the same template.
  return t.Img_LeftBottom.ImgData().Bytes().empty() &&
         (!g_currentTemplate || g_currentTemplate->Img_LeftBottom.Image().Empty());
}

// ---------------------------------------------------------------- the default template

namespace {
// Owns the default template; DefaultHintTemplate hands out a plain pointer that is valid until
// DoneDefaultHintTemplate.
std::unique_ptr<TacHintTemplate> g_default;
}

TacHintTemplate* DefaultHintTemplate() { return g_default.get(); }

void InitDefaultHintTemplate() {
  // A second call keeps the existing template, so pointers already handed out stay valid.
  if (g_default) return;
  auto t = std::make_unique<TacHintTemplate>();
  // A null module name means the program's executable, so the resource must be linked there and
  // not into a DLL.
  gui::TResourceStream png(GetModuleHandleW(nullptr), "ACHINT", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  // Only ImageDefault gets a picture and no ImgData bytes are kept, so this template serves every
  // preferred position with the same picture.
  t->ImageDefault.Image().LoadFromStream(png);
  // The arguments run left, top, right, bottom: here 11 left, 10 top, 14 right and 15 bottom.
  t->ImageDefault.BordersWidths.Reset(11, 10, 14, 15);
  t->ImageDefault.ShadowSizes.Reset(6, 5, 7, 8);
  t->ImageDefault.ClientMargins.Reset(11, 8, 16, 15);
  // Stored only once complete: if loading throws, g_default stays null and a later call can try
  // again.
  g_default = std::move(t);
}

// The template's destructor also clears the current template and picture if the default one was in
// use.
void DoneDefaultHintTemplate() { g_default.reset(); }

}  // namespace skin
