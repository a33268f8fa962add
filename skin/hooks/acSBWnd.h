// The window hook of stand-alone scroll-bar controls: the whole control is the bar, so the
// hook paints arrows, track and thumb into its client area from the skin, keeps its own copy
// of the range, page and position, and follows the hot and pressed state of each part from
// the mouse, while the system control does the scrolling itself. A horizontal bar read right
// to left is mirrored by layout while skinned: the system lays it out, takes its presses and
// shows the hook's picture from the right, its minimum at the right end.
#pragma once
#include <windows.h>

#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acSBCtrlGeometry.h"
#include "skin/hooks/acMainWnd.h"

namespace skin {

class TacSBWnd : public TacMainWnd {
 public:
  // Takes over a scroll-bar control (section "TRANSPARENT" unless named).
  void Install(HWND wnd, const std::string& section = "TRANSPARENT");
  // Takes over our own scroll-bar control through its WindowProc, so that the messages the
  // class layer hands it (reflected colour requests, changes) reach the hook too.
  void InstallControl(gui::TWinControl* bar, const std::string& section = "TRANSPARENT");
  bool Vertical() const;
  int32_t ArrowLength() const;
  // The shortest the thumb gets: 16 pixels at 100 %, grown with the skin's scale.
  int32_t MinThumbLength() const;
  TSBCtrlGeometry Geometry() const;
  const TSBCtrlInfo& Info() const { return info_; }
  const TSBCtrlParts& Parts() const { return parts_; }
  // The control's image as it is shown.
  void PaintTo(HDC dc);

 protected:
  // The manager's word that the mouse entered or left the bar.
  bool HandleSkinCommand(gui::TMessage& msg) override;
  void HandleMessage(gui::TMessage& msg) override;
  // The layout mirroring the hook gave the bar goes with the skin.
  void RestoreOriginalLook() override;

 private:
  void Start();
  // The bar mirrored by layout while it is horizontal, skinned and read right to left; a bar
  // its program mirrored itself is left as it is.
  void FollowReadingOrder();
  // The control counts as shown (redraw switched off by the program does not hide it).
  bool Shown() const;
  // Redraw back on however often the program switched it off, the window visible again.
  void RedrawOn();
  void Redraw();
  // The message processed without the system's own painting, our bar painted after it.
  void WithoutSystemPaint(gui::TMessage& msg);
  void MouseEnter();
  void MouseLeave();
  // A double click is two clicks at the cursor: the second press and its release.
  void DoubleClick(gui::TMessage& msg);
  int32_t PositionAt(POINT client) const;
  TSBCtrlPart PartAt(POINT client) const;
  void SetPosition(int32_t pos);
  TSBCtrlInfo info_;
  TSBCtrlParts parts_;
  int lockCount_ = 0;  // WM_SETREDRAW False messages not yet matched by a True
  TGivenLayoutMirror mirror_;
};

}  // namespace skin
