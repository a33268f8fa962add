// The record navigator's hook: each of its buttons painted as the skin's speed button over
// what lies behind the navigator, the one under the mouse hot or pressed, and its glyph in
// the section's font colour (a button that cannot act now dimmed towards its face).
#pragma once
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acMainWnd.h"

namespace skin {

class TacNavigatorWnd : public TacMainWnd {
 public:
  void AfterCreation();
  // The state the Index-th visible button paints in: 1 under the mouse, 2 pressed there.
  int ButtonState(int index) const;

 protected:
  bool HandleFirst(gui::TMessage& msg) override;
  void AfterMessage(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override;

 private:
  bool SkinPaints() const;
  void PrepareNavigatorCache();
  void PaintNavigator(HDC given);
  // The visible button under the mouse, -1 for none.
  int HotIndex() const;
  TacHotItem hot_;
  bool pressed_ = false;
};

}  // namespace skin
