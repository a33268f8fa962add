// The gauge's handler: the gauge, a windowless control that paints itself in its own
// colours, painted from the skin instead: its face from the skin's gauge section over what
// lies behind it, the done part inside the face's border from the progress section of its
// direction (the selection's where the skin has none), and the percentage in the font
// colour of the part it lies on.
#pragma once
#include "skin/hooks/acSpeedButtonHandler.h"

namespace skin {

class TacGaugeHandler : public TacSpeedButtonHandler {
  KORVAN_CLASS(TacGaugeHandler)
 public:
  using TacSpeedButtonHandler::TacSpeedButtonHandler;
  void PrepareCache() override;
};

}  // namespace skin
