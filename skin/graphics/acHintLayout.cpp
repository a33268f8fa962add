// A hint bubble's position code, its anchor point, and the steps of its fade and slide.
#include "skin/graphics/acHintLayout.h"

#include <cmath>

namespace skin {

// Computes where a hint bubble sits and how it fades in, using plain values instead of windows.
// ComputeAnchorPoint finds the point for a control, and PlaceHint shifts the bubble's rectangle by
// its position code, then corrects it against the monitor. TacHintFade keeps its own state: Start
// sets up a run, and each Step call advances it by one frame until Done.
uint8_t HintPositionOf(bool below, bool right) {
  if (below) return right ? hpRightBelow : hpLeftBelow;
  return right ? hpRightAbove : hpLeftAbove;
}

uint8_t PlaceHint(TRect& r, TPoint p, uint8_t preferred, const std::optional<TRect>& monitor, const TRect& m,
                  TacHintFit fit) {
  uint8_t position = preferred;
  // The visible body, without its shadow.
  TRect body{r.Left + m.Left, r.Top + m.Top, r.Right - m.Right, r.Bottom - m.Bottom};
  const int w = body.Width(), h = body.Height();
  bool below = position == hpRightBelow || position == hpLeftBelow;
  bool right = position == hpRightBelow || position == hpRightAbove;
  // R is not moved to P here: the shift starts from where R came in. A body with top 100 and
  // height 40 ends at 60 to 100.
  if (!below) body = body.Offset(0, -h);
  if (!right) body = body.Offset(-w, 0);
  // Every correction moves the whole body, so the bubble keeps its size.
  const auto moveTo = [&](int left, int top) { body = body.Offset(left - body.Left, top - body.Top); };
  if (monitor) {
    const TRect& mon = *monitor;
    bool corrected = false;
    if (body.Bottom > mon.Bottom) {
      // With P.Y and the body's top at 1000, h 100 and the monitor's bottom at 1050, the first two
      // fits give 950 and the flip gives 900.
      const int top = fit == TacHintFit::Skin            ? mon.Bottom - h
                      : fit == TacHintFit::SinglePicture ? p.Y + mon.Bottom - body.Bottom
                                                         : p.Y - h;
      moveTo(body.Left, top);
      below = false;
      corrected = true;
    }
    // Tested after the bottom edge, so a body taller than the monitor keeps its top visible and
    // overflows below. The left edge wins over the right in the same way.
    if (body.Top < mon.Top) {
      moveTo(body.Left, mon.Top);
      below = true;
      corrected = true;
    }
    if (body.Right > mon.Right) {
      const int left = fit == TacHintFit::Skin            ? mon.Right - w
                       : fit == TacHintFit::SinglePicture ? p.X + mon.Right - body.Right
                                                          : p.X - w;
      moveTo(left, body.Top);
      right = false;
      corrected = true;
    }
    if (body.Left < mon.Left) {
      moveTo(mon.Left, body.Top);
      right = true;
      corrected = true;
    }
    // An axis that needed no correction keeps its preferred side in the new code.
    if (corrected) position = HintPositionOf(below, right);
  }
  r = {body.Left - m.Left, body.Top - m.Top, body.Right + m.Right, body.Bottom + m.Bottom};
  return position;
}

TPoint ComputeAnchorPoint(const TRect& s, const std::optional<TacAnchorPicture>& picture) {
  if (!picture) return {s.Left + s.Width() / 2, s.Bottom};
  const TacAnchorPicture& pic = *picture;
  const bool leftOfPoint = pic.Picture == 2 || pic.Picture == 3;  // Img_RightTop, Img_RightBottom
  const bool abovePoint = pic.Picture == 1 || pic.Picture == 3;   // Img_LeftBottom, Img_RightBottom
  TPoint a;
  if (!pic.VertCenter) {
    a.X = s.Left + s.Width() / 2;
    a.Y = abovePoint ? s.Top : s.Bottom;
  } else {
    a.Y = s.Top + s.Height() / 2;
    a.X = leftOfPoint ? s.Left : s.Right;
  }
  // The shadow's width moves the point away from the control: a bottom edge at 200 with a top
  // shadow of 5 gives 205.
  a.X += leftOfPoint ? -pic.Shadow.Right : pic.Shadow.Left;
  a.Y += abovePoint ? -pic.Shadow.Bottom : pic.Shadow.Top;
  a.X += pic.Offset.X;
  a.Y += pic.Offset.Y;
  return a;
}

int NearestInt(double x) { return static_cast<int>(std::nearbyint(x)); }

void TacHintFade::Start(int skinTransparency, const TRect& start, const TRect& target) {
  stepIndex_ = 0;
  // Percent becomes 0 to 255, rounded: 50 gives 128, so the final alpha is 127. Values outside 0
  // to 99 count as 0 and end fully opaque.
  minTransparency_ = (skinTransparency >= 0 && skinTransparency < 100) ? (skinTransparency * 255 + 50) / 100 : 0;
  alphaStep_ = (255.0 - minTransparency_) / kStepCount;
  alpha_ = 0;
  target_ = target;
  x_ = start.Left;
  y_ = start.Top;
  // The first step covers a fifth of the way towards the new place, whichever side it lies.
  stepX_ = (target.Left - start.Left) / 5.0;
  stepY_ = (target.Top - start.Top) / 5.0;
}

TacHintFade::TFrame TacHintFade::Step() {
  TFrame f;
  // A small allowance keeps the twentieth step from being lost to rounding of the sum.
  if (stepIndex_ < kStepCount && alpha_ <= 255.0 - minTransparency_ - alphaStep_ + 1e-9) {
    ++stepIndex_;
    alpha_ += alphaStep_;
    f.Alpha = static_cast<uint8_t>(NearestInt(alpha_));
    // Without a slide Pos stays at zero, so the caller must check Slides before using it.
    f.Slides = stepX_ != 0 || stepY_ != 0;
    if (f.Slides) {
      x_ += stepX_;
      y_ += stepY_;
      // Taken anew from the remaining distance, so the slide slows down: 100 pixels go as 20, 16,
      // 12.8. About one pixel is left after twenty steps, and the Done frame covers it.
      stepX_ = (target_.Left - x_) / 5.0;
      stepY_ = (target_.Top - y_) / 5.0;
      f.BackAlpha = static_cast<uint8_t>(255 - f.Alpha);
      f.Pos = {NearestInt(x_), NearestInt(y_)};
    }
    return f;
  }
  f.Done = true;
  f.Alpha = FinalAlpha();
  f.Pos = {target_.Left, target_.Top};
  // stepIndex_ stays at its limit after a full run, so further calls keep returning Done until
  // Start resets it.
  alpha_ = 0;
  return f;
}

}  // namespace skin
