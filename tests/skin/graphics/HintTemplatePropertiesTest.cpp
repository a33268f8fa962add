// Hint templates' published properties, set and read by name as code that handles
// properties as text does: each reaches its own field (sizes and draw modes by side), a
// negative size reads as 0, the picture's width and height only read, and a change made by
// name notifies the controller like any other.
#include <gtest/gtest.h>

#include "rtl/TypInfo.h"
#include "skin/core/sCommonUtils.h"
#include "skin/graphics/acAlphaHints.h"
#include "tests/skin/graphics/HintTestSupport.h"

using namespace skin;

namespace {

using HintTemplateProperties = hinttest::ShownPictures;

// The object a path of object properties leads to from obj ("ImageDefault.ShadowSizes").
rtl::TObject* Follow(rtl::TObject* obj, const std::vector<std::string>& path) {
  for (const std::string& name : path)
    if (obj) obj = ReadObjectProp(obj, name);
  return obj;
}

}  // namespace

TEST_F(HintTemplateProperties, EachNameReachesItsOwnField) {
  TacHintController c(nullptr);
  TacHintTemplate* t = c.Templates.Add();
  int changes = 0;
  c.OnChange = [&](rtl::TObject*) { ++changes; };

  struct Case {
    std::vector<std::string> path;
    const char* name;
    int64_t value;
    std::function<int64_t()> field;
  };
  TacHintImage& lb = t->Img_LeftBottom;
  const Case cases[] = {
      {{"ImageDefault", "ShadowSizes"}, "Top", 3, [&] { return t->ImageDefault.ShadowSizes.Top(); }},
      {{"ImageDefault", "ShadowSizes"}, "Left", 4, [&] { return t->ImageDefault.ShadowSizes.Left(); }},
      {{"ImageDefault", "ClientMargins"}, "Bottom", 5, [&] { return t->ImageDefault.ClientMargins.Bottom(); }},
      {{"Img_LeftBottom", "BordersWidths"}, "Right", 6, [&] { return lb.BordersWidths.Right(); }},
      {{"Img_RightTop", "BorderDrawModes"}, "Center", 0,
       [&] { return static_cast<int64_t>(t->Img_RightTop.BorderDrawModes.Get(4)); }},
      {{"Img_RightTop", "BorderDrawModes"}, "Left", 0,
       [&] { return static_cast<int64_t>(t->Img_RightTop.BorderDrawModes.Get(1)); }},
      {{"Img_RightBottom"}, "OffsetHorz", -7, [&] { return t->Img_RightBottom.OffsetHorz(); }},
      {{"Img_RightBottom"}, "OffsetVert", 9, [&] { return t->Img_RightBottom.OffsetVert(); }},
      {{}, "HintAlign", 1, [&] { return static_cast<int64_t>(t->HintAlign); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    rtl::TObject* obj = Follow(t, k.path);
    ASSERT_NE(obj, nullptr);
    const rtl::TPropInfo* p = rtl::FindProperty(obj, k.name);
    ASSERT_NE(p, nullptr);
    const int before = changes;
    p->SetOrd(obj, k.value);
    EXPECT_EQ(k.field(), k.value);
    EXPECT_EQ(p->GetOrd(obj), k.value);
    if (k.path.empty())
      EXPECT_EQ(changes, before) << "the alignment is stored, not announced";
    else
      EXPECT_EQ(changes, before + 1);
  }
  // The other sides and modes kept their values.
  EXPECT_EQ(t->ImageDefault.ShadowSizes.Right(), 0);
  EXPECT_EQ(t->Img_RightTop.BorderDrawModes.Get(0), TacBorderDrawMode::dmStretch);

  // A negative size is kept but reads as 0, by name as by field.
  rtl::TObject* shadow = Follow(t, {"ImageDefault", "ShadowSizes"});
  rtl::FindProperty(shadow, "Right")->SetOrd(shadow, -3);
  EXPECT_EQ(rtl::FindProperty(shadow, "Right")->GetOrd(shadow), 0);

  // The picture's size follows the picture and cannot be written.
  rtl::TObject* pic = Follow(t, {"ImageDefault"});
  t->ImageDefault.SetImage(DefaultHintTemplate()->ImageDefault.Image());
  const rtl::TPropInfo* width = rtl::FindProperty(pic, "ImageWidth");
  ASSERT_NE(width, nullptr);
  width->SetOrd(pic, 5);
  EXPECT_EQ(width->GetOrd(pic), 27);
  EXPECT_EQ(rtl::FindProperty(pic, "ImageHeight")->GetOrd(pic), 27);
  EXPECT_EQ(Follow(t, {"ImageDefault", "Image"}), &t->ImageDefault.Image());
  EXPECT_EQ(Follow(t, {"Font"}), &t->Font());
  EXPECT_EQ(rtl::FindProperty(shadow, "OffsetHorz"), nullptr) << "a picture's property, not the sizes'";
}
