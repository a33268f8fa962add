// The hooks of combo boxes: the edit area from the combo's section, the drop-down button
// with its arrow (pressed while the list is open, hot under the mouse), and the drop-down
// list hooked the first time it asks for its colours: a flat skinned background, a one-
// pixel frame in the skin's border colour and skinned scroll bars.
#pragma once
#include <memory>

#include "skin/hooks/acComboGeometry.h"
#include "skin/hooks/acEditWnd.h"

namespace skin {

// True between the drop-down and close-up of any hooked combo box.
extern bool ComboDroppedDown;

// Selects into DC the current font renamed to the manager's main font (from the skin or
// chosen by the program); nothing when the default font stays. The caller deletes the
// font it answers once DC has drawn with it.
HFONT SelectSkinFont(HDC dc, const TsSkinManager* manager);

// The skin's drop-down button (the combo button's section, its arrow in the middle) for
// State (0 normal, 1 hot, 2 pressed) at B of Image, which holds the ground it stands on,
// then copied to the same place of DC. Its size is the caller's; the section and the arrow
// come from the scaled skin of Wnd's state.
void PaintSkinDropButton(TsCommonData& skinData, HWND wnd, HDC dc, gui::TBitmap& image, const TBarRect& b, int state);

class TacComboListWnd : public TacEditWnd {
 public:
  // Hooks the drop-down list of a combo box; HasItems paints the frame at once.
  void HookList(HWND combo, HWND list, bool simple, bool hasItems, TsSkinManager* manager);
  bool Simple() const { return simple_; }
  // Between the list's own drag-tracking start and end (the mouse held down and moved over
  // the items before the list was open).
  bool ListTracking() const { return listTracking_; }

  // The list's own messages: drag-tracking marks, the erase in the list's colour, the
  // print with the skin's frame and bars, and a simple list's mouse release.
  static constexpr UINT kTrackingStarts = 0x1AE, kTrackingEnds = 0x1AF;

 protected:
  void PrepareCache() override;
  void TakeSkinColors(TsCommonData& data) override;
  void HandleMessage(gui::TMessage& msg) override;
  bool KeepsMouseAfterBarPress() const override { return !simple_ && IsWindowVisible(Wnd()); }
  bool EndsDragWhereTheButtonGoesUp() const override { return true; }

 private:
  void PrintList(gui::TMessage& msg);
  void PaintBelowSimpleList();
  // A dropped list is one pixel wider than its combo makes it.
  void WidenByOne();
  int DroppedWidth() const;  // the width the combo gives its dropped list; -1 for none
  HWND combo_ = nullptr;
  bool simple_ = false;
  bool listTracking_ = false;
};

class TacComboBoxWnd : public TacEditWnd {
 public:
  static constexpr const char* kDefaultSection = "COMBOBOX";
  ~TacComboBoxWnd() override;
  virtual TBarRect ButtonRect();
  HWND ListWnd() const { return listWnd_; }
  TacComboListWnd* ListHook() const { return listHook_.get(); }
  // 2 while the list is open, 1 while the mouse is over the combo or its edit, else 0.
  int ButtonState();
  // One item of our combo box painted into DC at R in the skin's colours (the selection
  // from the skin's selection section); an owner-drawn combo's handler paints on top.
  void DrawItem(int index, const RECT& r, HDC dc, UINT state);

 protected:
  const char* DefaultSection() const override { return kDefaultSection; }
  void HandleMessage(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override;
  void RestoreOriginalLook() override;
  void ApplySkinLook() override;
  // The list has a window (and a hook) of its own.
  bool SystemPaintsStyledParts() const override { return false; }

 private:
  TacComboStyle Style() const;
  // The mouse over the combo or its own edit, as the hover messages told it: a paint asks
  // the window server nothing.
  bool Hovered();
  // The whole combo (edit area and button) painted into DC, inside one round of input reads.
  void PaintAll(HDC dc);
  // The control's cached image in the bitmap the paints draw on, kept between paints.
  std::unique_ptr<gui::TBitmap> TakeImage();
  void PaintImage(HDC dc, gui::TBitmap& image);
  void PaintDropButton(HDC dc, gui::TBitmap& image);
  void PaintEditText(gui::TBitmap& image);
  void UpdateDropButton();
  void ReleaseList();
  void ClearEditSelection();
  // A drop-down's edit moved off the skin's button, which the system does not know of.
  void KeepEditBesideButton();
  // The edit laid out by the system anew, then kept beside the button: keeping it beside
  // only narrows it, so a button grown narrower or turned to the other side needs this.
  void LayOutEditAgain();
  HWND listWnd_ = nullptr;
  bool inCtlColor_ = false;
  std::unique_ptr<TacComboListWnd> listHook_;
  std::unique_ptr<gui::TBitmap> work_;  // the bitmap of the last paint, for the next one
};

// The combo edits of other component libraries: their list is their own (no list hook), a
// drop-down style shows a button of the system's scroll-bar width, and a list box they
// embed gets the edit hook of its own.
class TacWWComboBoxWnd : public TacComboBoxWnd {
 public:
  ~TacWWComboBoxWnd() override;
  TBarRect ButtonRect() override;
  TacEditWnd* ListBoxHook() const { return listBoxHook_.get(); }

 protected:
  void HandleMessage(gui::TMessage& msg) override;

 private:
  void HookListBoxes();
  gui::TControl* listBox_ = nullptr;
  std::unique_ptr<TsScrollWndData> listBoxData_;
  std::unique_ptr<TacEditWnd> listBoxHook_;
};

}  // namespace skin
