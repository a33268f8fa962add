// How a skinned control answers a child that asks for its background, free of Win32 so
// that it is tested natively: from the facts of the control and its section's state, which
// of the answers it gives. TsCommonData::FillBackgroundQuery carries the answer out.
#pragma once

namespace skin {

enum class TacBackgroundWay {
  DrawIntoCaller,     // the caller asked to be painted: the image (made first when out of date) into its DC
  OwnColor,           // unskinned, or a colour of its own: the control's (or its form's) colour
  BlendedImage,       // partly transparent: the image, made when empty; fuchsia without one
  ParentsBackground,  // wholly transparent, without an image: the parent's background, moved
  TransparentImage,   // wholly transparent, with an image: the image, or the colour while it is out of date
  PlainColor,         // opaque, no picture, gradient, corners or outer effects: the colour (and the frame)
  Image,              // everything else: the image, made when missing, out of date or of another size
};

struct TacBackgroundFacts {
  bool PleaseDraw = false;       // the caller asks to be painted instead of answered
  bool Skinned = false;          // skinned, without a colour of its own
  bool HasImage = false;         // the control keeps an image (it may still be empty)
  int Transparency = 0;          // of the section's state, 0..100
  int ImagePercent = 0;
  int GradientPercent = 0;
  bool Corners = false;          // the section has corner images
  bool OuterEffects = false;     // the control takes outer effects (glow, shadow)
};

TacBackgroundWay BackgroundWay(const TacBackgroundFacts& facts);

}  // namespace skin
