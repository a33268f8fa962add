// The table of a skinned control's background answers: which way it answers a child,
// decided from plain facts so that the native tests can read it case by case.
#include "skin/core/acBackgroundRules.h"

namespace skin {

TacBackgroundWay BackgroundWay(const TacBackgroundFacts& f) {
  if (f.PleaseDraw) return TacBackgroundWay::DrawIntoCaller;
  if (!f.Skinned) return TacBackgroundWay::OwnColor;
  const int t = f.Transparency;
  if (t > 0 && t < 100) return TacBackgroundWay::BlendedImage;
  if (t == 100) return f.HasImage ? TacBackgroundWay::TransparentImage : TacBackgroundWay::ParentsBackground;
  if (t == 0 && f.ImagePercent < 1 && f.GradientPercent < 1 && !f.Corners && !f.OuterEffects)
    return TacBackgroundWay::PlainColor;
  return TacBackgroundWay::Image;
}

}  // namespace skin
