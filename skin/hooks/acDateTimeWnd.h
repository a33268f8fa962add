// The hook of date pickers: the edit hook's frame and colours, and the drop-down button
// from the skin's combo button at the skin's scale. The system lays its own button out at
// 96 whatever the scale; the skin's button is painted over it, as wide as a combo box's,
// and a press anywhere on it drops the calendar. A picker read right to left is laid out
// by the system mirrored while the skin is on: its button at the left, its fields written
// from the right, presses taken where they show.
#pragma once
#include <windows.h>

#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acScrollGeometry.h"

namespace skin {

class TacDateTimeWnd : public TacEditWnd {
 public:
  // The skin's button in the client area; empty for a picker with spin buttons (a time
  // picker) or without the skin.
  TBarRect ButtonRect();

 protected:
  void HandleMessage(gui::TMessage& msg) override;
  void ApplySkinLook() override;
  void RestoreOriginalLook() override;

 private:
  // The button painted into DC, the client area's DC, over what the system painted.
  void PaintButton(HDC dc);
  // 2 while the calendar is open, 1 while the mouse is over the picker, else 0.
  int ButtonState();
  // Mirrored exactly while the skin is on and the picker reads right to left; a picker the
  // program mirrored itself stays so.
  void FollowReadingOrder();

  TGivenLayoutMirror mirror_;
};

}  // namespace skin
