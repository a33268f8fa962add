// The hook of scroll boxes and other scrolling containers: the skin section (a sunken
// panel unless another is named) is the whole background, a two-pixel frame comes from the
// same image, and the skinned bars sit inside it.
#pragma once
#include "skin/hooks/acScrollWnd.h"

namespace skin {

class TacScrollBoxWnd : public TacScrollWnd {
 public:
  static constexpr const char* kDefaultSection = "PANEL_LOW";
  void HookWindow(HWND wnd, const std::string& section = {});
  void PrepareSkinCache();
  // The client area from the image; DC nullptr: the window's.
  void PaintClient(HDC dc);
  // The two-pixel frame from the image (made first when out of date) and the bars, in one
  // background round; DC nullptr: the window's.
  void PaintFrame(HDC dc);

 protected:
  bool HandleFirst(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override;
  void HandleMessage(gui::TMessage& msg) override;
  // The box prints itself whole: frame, bars and client, each at its place.
  bool PrintsItself() const override { return true; }
};

// The same for controls that paint their own client area (the manager's native-paint
// list): the control keeps its paint and erase, the hook gives the frame, the bars and the
// section's image its children take as their background.
class TacNativePaint : public TacScrollBoxWnd {
 public:
  static constexpr const char* kDefaultSection = "TRANSPARENT";

 protected:
  bool HandleSkinCommand(gui::TMessage& msg) override;
  void HandleMessage(gui::TMessage& msg) override;
  // The control paints its own client area, printed ones too.
  bool PrintsItself() const override { return TacScrollWnd::PrintsItself(); }
};

}  // namespace skin
