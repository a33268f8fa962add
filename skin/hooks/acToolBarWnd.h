// The hook of native tool bars ("ToolbarWindow32"): the bar painted from its section over
// the parent's background and every button from the skin's tool-button section in its
// state (disabled, pressed, under the mouse), with its image and its text, a text too long
// for the button broken into two lines; separators drawn with the skin's divider.
#pragma once
#include <windows.h>

#include <string>

#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acMainWnd.h"

namespace skin {

class TacToolBarWnd : public TacMainWnd {
 public:
  // Section "TRANSPARENT" unless one was given.
  void AfterCreation();
  // The bar's section into the image; the frame width is read again.
  bool PrepareCache();
  // The whole bar, buttons included, into DC: the client area's part, or with Whole the
  // window's whole picture, frame and divider too (a print).
  void PaintToolBar(HDC dc, bool whole = false);
  // The state a button is painted in: 0 normal or disabled, 1 under the mouse, 2 pressed.
  int ButtonState(int index);
  int BorderWidth() const { return borderWidth_; }
  // The width of a drop-down button's arrow part on a button Width wide: 14 pixels at 100 %,
  // grown with the bar's skin scale, at most half the button.
  int ArrowPartWidth(int width);
  // The text of a button broken where it is too wide: the part up to the last space that
  // fits, and the rest (empty when it fits on one line).
  static std::pair<std::string, std::string> BreakText(HDC dc, const std::string& text, int width);

 protected:
  bool HandleFirst(gui::TMessage& msg) override;
  void AfterMessage(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage&) override { return false; }

 private:
  void PaintButtons(gui::TBitmap& bmp);
  void PaintToolButton(int index, RECT r, gui::TBitmap& bmp);
  void PaintToolBarFrame();
  void PassOnPaintedPart(gui::TMessage& m);
  int HotIndex();
  int borderWidth_ = 0;
  POINT clientOffset_{0, 0}, clientSize_{0, 0};  // the client part's place and size in the window
  TacHotItem hot_;
};

}  // namespace skin
