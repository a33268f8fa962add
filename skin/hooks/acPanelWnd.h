// The hooks of containers that paint a skinned background behind their children: panels
// (the section chosen by their bevels, the caption written over it), group boxes (the
// group frame from the middle of the caption down, the caption over the parent's
// background) and a native dialog's child dialogs made see-through.
#pragma once
#include "skin/hooks/acMainWnd.h"

namespace gui {
class TPanel;
}

namespace skin {

class TacPanelWnd : public TacMainWnd {
 public:
  // Our panel's section by its bevels, a bare window's "TRANSPARENT", unless one was given.
  void AfterCreation();
  // The parent's background with the section and the caption; False while the parent is
  // not ready (the panel is marked updating).
  bool PrepareCache();

 protected:
  bool HandleFirst(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override;
  bool KeepsNoVisualStyle() const override { return false; }

 private:
  void PaintPanel(HDC dc);
  // The frame (a bordered panel's edge) from the image; DC nullptr: the window's.
  void PaintPanelFrame(HDC dc);
  void PrintGraphicChildren(HDC dc);
  gui::TPanel* Panel() const;
  // The paint (TBeginPaint::Running) in whose BeginPaint the frame made the image; 0: none.
  uint64_t madeInPaint_ = 0;
};

class TacGroupBoxWnd : public TacMainWnd {
 public:
  void AfterCreation();
  // The caption's strip over the frame; empty without a caption.
  gui::TRect CaptionRect();
  // The box's picture made; False when the parent's picture was not ready for it.
  bool PrepareGroupCache();

 protected:
  bool SystemPaintsStyledParts() const override { return false; }
  bool HandleFirst(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override;

 private:
  void PaintGroupBox(HDC given);
  // The picture made last still shows the box: made over the parent's picture as it is now,
  // at the same place and size, with the same skin (the caption and its font come with
  // messages that mark the picture out of date). Only a box of ours is told of those.
  bool PictureKept();
  struct TGroupPictureFacts {
    TParentPictureMark Ground;
    RECT Place{};
    uint64_t SkinGeneration = 0;
    int SkinIndex = -1;
    bool operator==(const TGroupPictureFacts& o) const {
      return Ground == o.Ground && EqualRect(&Place, &o.Place) && SkinGeneration == o.SkinGeneration &&
             SkinIndex == o.SkinIndex;
    }
  };
  TGroupPictureFacts GroupPictureFacts();
  TGroupPictureFacts madeOf_;
  // What the dialog shows behind the box, printed into DC.
  void PrintBehind(HDC dc);
  void ExcludeFrameInside(HDC dc);
};

// A child dialog inside a native dialog (a page of a property sheet, the folder browser's
// pane): the parent's skinned background painted behind its children, so the page does not
// show the system's face in the middle of a skinned dialog.
class TacTransPanelWnd : public TacMainWnd {
 public:
  // "TRANSPARENT" unless a section was given.
  void AfterCreation() { AfterCreationIn("TRANSPARENT"); }

 protected:
  bool HandleFirst(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage&) override { return false; }

 private:
  void PaintTransPanel(HDC given);
};

}  // namespace skin
