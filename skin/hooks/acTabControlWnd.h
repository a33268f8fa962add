// The window hook of tab controls: the whole control is painted from the skin, the strip
// behind the tabs with the parent's background, every inactive tab row by row, the page area
// with the page section for the tabs' side, and the active tab last, on top. Text of tabs on
// the left or right is written turned. Tabs above or below the pages of a control read right
// to left run from its right edge: the system lays them out from the left in any order, so
// they are shown mirrored, and what the system is told or tells of their places (presses,
// hit tests, tab rectangles) is turned between its side and the shown one.
#pragma once
#include <windows.h>

#include <memory>

#include "skin/hooks/acMainWnd.h"
#include "skin/hooks/acSpinWnd.h"
#include "skin/hooks/acTabGeometry.h"

namespace skin {

class TacTabControlWnd : public TacMainWnd {
 public:
  // Takes over a tab control window; its section is "PAGECONTROL" unless one is named.
  void Install(HWND wnd, const std::string& section = "PAGECONTROL");

  // The pages' rectangle as the control reports it.
  virtual gui::TRect GetDisplayRect();
  // The rectangle painted with the page section.
  virtual gui::TRect GetPageAreaRect();
  gui::TRect GetTabsAreaRect();
  // The skin rectangle of a tab; empty for an index out of range.
  gui::TRect GetTabRect(int index, bool active);
  int GetTabRow(int index);
  // Paints the whole control into DC (the window's own when nullptr).
  void PaintControl(HDC dc);
  // One tab into Bmp for State (0 inactive, 2 active), moved by Offset.
  void PaintTab(int index, int state, POINT offset, gui::TBitmap& bmp);

  TTabSide Side() const;
  TTabStyle Style() const;
  int TabCount() const;
  int ActiveTab() const;
  // The hook of the control's scroll arrows (its up-down child) made when the child is
  // there and given up when it is gone; nullptr without one.
  void RefreshUpDownHook();
  TacSpinWnd* UpDownHook() const { return upDownHook_.get(); }
  // The skin's section for the tabs on this side; -1 when the skin paints no tabs.
  int TabSection() const;
  // The tabs are shown mirrored: above or below the pages of a control read right to left.
  bool ShowsMirrored() const;

 protected:
  // The common answers serve; a new scale pads the tabs for it as well.
  bool HandleSkinCommand(gui::TMessage& msg) override;
  // The system pads a tab's text by fixed pixels around it, while the skin's frame of a
  // tab grows with the scale: at 125 % and more the frame would cover the text's sides and
  // its descenders. The padding grows by the scale too, and the system measures its tabs
  // again (and a page control lays its pages out anew). Nothing changes at 96.
  void FitPaddingToScale();
  // The padding for PPI pixels per inch (96: the system's own), the tabs measured again.
  void PadFor(int ppi);
  void HandleMessage(gui::TMessage& msg) override;
  // With the skin the tabs' text gets the system's own padding back.
  void RestoreOriginalLook() override;

 private:
  // A message that speaks of places in the tab row turned between the shown side and the
  // system's (arrow keys too: Left goes on to the tab shown left); True when answered.
  bool PassOnMirrored(gui::TMessage& msg);
  std::unique_ptr<TacSpinWnd> upDownHook_;
  POINT paintedSize_{0, 0};  // the window's size at the last paint
  int paddedAt_ = 96;        // the pixels per inch the tabs' padding is set for
};

}  // namespace skin
