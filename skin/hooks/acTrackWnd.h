// The window hook of track bars: all the control's painting is taken over (its section over
// the parent's background, the channel, the tick marks on their side or sides and the thumb
// from the skin's slider images); the system still moves the thumb, the hook only watches
// the left button for the pressed look and, on a bar read right to left, turns the mouse's
// points. The control's thumb grows with the skin's scale, so the thumb it hit-tests and
// drags is the one the skin paints.
#pragma once
#include <windows.h>

#include "skin/hooks/acMainWnd.h"
#include "skin/hooks/acTrackGeometry.h"

namespace skin {

class TacTrackWnd : public TacMainWnd {
 public:
  // Takes over a track bar window (section "TRACKBAR" unless named).
  void Install(HWND wnd, const std::string& section = "TRACKBAR");
  bool Pressed() const { return pressed_; }
  // The control's image rebuilt into its cache.
  void PrepareCache();
  bool Vertical() const;
  // The channel rectangle in the bar's own orientation, and the thumb, where the hook paints
  // them: a horizontal bar read right to left runs from the right, the system's layout turned.
  TBarRect ChannelRect() const;
  TBarRect ThumbRect() const;

 protected:
  // A new scale gives the control's thumb its length; the other commands take the common
  // answers.
  bool HandleSkinCommand(gui::TMessage& msg) override;
  void HandleMessage(gui::TMessage& msg) override;
  // The control gets its own thumb length back.
  void RestoreOriginalLook() override;

 private:
  void Paint(gui::TMessage& msg);
  void PaintChannel();
  void PaintTicks();
  void PaintThumb();
  // The control's thumb as long as the skin's scale makes its own length: the system lays
  // the thumb out at 96 whatever the scale, and the skin's thumb drawn into that smaller
  // place would keep its 100 % size.
  void FitThumbToScale();
  // A horizontal bar read right to left: its parts stand turned from the system's layout,
  // and the mouse points it is given are turned back for the system, which moves the thumb.
  bool FromTheRight() const;
  TBarRect Turned(const TBarRect& r) const;
  void TurnMousePoint(gui::TMessage& m) const;
  // The control's thumb Length pixels long; Fixed keeps the length the system's own
  // layout would otherwise choose again.
  void SetThumbLength(int length, bool fixed);
  bool pressed_ = false;
  int ownThumb_ = 0;
  bool ownFixed_ = false;
  bool fitting_ = false;  // the bar is being laid out for a new thumb length
};

}  // namespace skin
