// The check-box hook: native check boxes and radio buttons and our TCheckBox and
// TRadioButton painted from the skin's "CHECKBOX" section over the parent's background,
// the skin's box or radio glyph on either side of the caption, the focus mark, the hover
// look faded in and out as the mouse comes and goes, and the disabled look. An owner-drawn button keeps its own painting and only gets
// the parent's background.
#pragma once
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acMainWnd.h"

namespace skin {

class TacCheckBoxWnd : public TacMainWnd {
 public:
  void AfterCreation();
  // 0 unchecked, 1 checked, 2 indeterminate.
  int CheckState();
  // 2 pressed, 1 focused or hovered, 0 otherwise.
  int HotState();
  // The section's state the ground is painted in: hot only under the mouse.
  int GroundState();
  bool IsRadio();
  // The skin's element index for the current check state; -1 when the skin has none.
  int GlyphElement(int checkState);
  void PrepareCheckBoxCache();
  // The picture painted last shows the button as it is now and may be painted again
  // without asking the parent for its background.
  bool PictureKept();

 protected:
  bool SystemPaintsStyledParts() const override { return false; }
  bool PaintsAllOfItsWindow() const override;
  bool HandleFirst(gui::TMessage& msg) override;
  void AfterMessage(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override;

 private:
  // Into Given, or onto the window; PaintMessage: for the window's paint message.
  void PaintCheckBox(HDC given, bool paintMessage = false);
  void DrawCaption(int glyphWidth);
  void DrawCheckGlyph(int element);
  gui::TSize ElementSize(int element);
  // The button's state bits (BM_GETSTATE), read once for a whole picture while one is made.
  LRESULT ButtonStateBits();
  // What a picture was made of besides the control's text, font and colours, which come
  // with messages that mark the picture out of date: the parent's picture (by its count of
  // changes), the place, the button's state and look, the skin.
  struct TPictureFacts {
    HWND Parent = nullptr;
    TParentPictureMark Ground;
    int X = 0, Y = 0, Width = 0, Height = 0;
    LRESULT State = -1;
    bool Hovered = false, Focused = false, Enabled = false, NoHover = false;
    uint64_t SkinGeneration = 0;
    int SkinIndex = -1;
    // The glyph's side and the caption's reading order, which a change of order turns.
    LONG_PTR Layout = 0, LayoutEx = 0;
    bool operator==(const TPictureFacts&) const = default;
  };
  TPictureFacts PictureFacts(const TWndBounds& b, LRESULT state);
  bool ownerDraw_ = false;
  LRESULT pictureState_ = -1;
  bool tracking_ = false;
  TPictureFacts madeOf_;
};

}  // namespace skin
