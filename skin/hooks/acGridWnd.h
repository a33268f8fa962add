// The hooks of grids and tree views. Our data grid's window is a list view in details
// view, so its hook scrolls it as the list-view hook does and adds the grid's own thumb
// handling: a data-aware grid's bar keeps the dragged position. A tree view takes the
// skin's background and text colours and has its background filled in the section's
// colour.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skin/hooks/acListViewWnd.h"

namespace skin {

// One colour of a grid reached by its published name: the object holding it (a path of
// object properties from the control, empty for the control itself) and the property.
struct TacGridColorProp {
  std::vector<std::string> Path;
  std::string Name;
  // clNone is kept as clBtnFace (a gradient without a colour would paint nothing back).
  bool NoneAsBtnFace = false;
  // The colour the skin gives it.
  std::function<uint32_t(const TsSkinManager&)> FromSkin;
  // A Boolean beside it that must be true for the property to be set or given back (a
  // colour that follows its parent's only while it says so).
  std::string OnlyWhile;
  // For a set property: the member the skin takes out while visual styles are on (the
  // grid's own 3D look would cover the skin's); given back alone at the end.
  std::string Member;
  // Set from the skin only when the grid's own value differed from this kept colour: rows
  // the program showed in one colour are not striped by the skin.
  std::string UnlessSameAs;
};

// A grid's colours kept by name: those it has are saved before the skin's first look, set
// from the skin and given back when skinning ends. Grids of other libraries are reached
// only this way; a property a grid lacks is skipped.
class TacGridColorTable {
 public:
  explicit TacGridColorTable(std::vector<TacGridColorProp> props) : props_(std::move(props)) {}
  void Save(rtl::TObject* control);
  void Apply(rtl::TObject* control, const TsSkinManager& manager);
  void Restore(rtl::TObject* control);
  bool Saved() const { return saved_; }
  // The value a property had before the skin (by its name); Fallback when it was not kept.
  int64_t Kept(std::string_view name, int64_t fallback) const;

 private:
  // The property names a partner whose kept value equals its own.
  bool SameAsPartner(const TacGridColorProp& p) const;

  std::vector<TacGridColorProp> props_;
  std::vector<std::pair<size_t, int64_t>> kept_;
  bool saved_ = false;
};

// The colours every grid hook keeps (the fixed and title colours, the fonts, the lines,
// the gradients, the selection and the footer).
std::vector<TacGridColorProp> GridColorProps(const TsSkinManager* manager);
// A grid that shows data from a source: it has a "DataSource" property.
bool IsDataAwareGrid(rtl::TObject* control);

class TacGridWnd : public TacListViewWnd {
 public:
  TacGridWnd();
  ~TacGridWnd() override;

 protected:
  void SaveOriginalLook() override;
  void RestoreOriginalLook() override;
  void TakeSkinColors(TsCommonData& data) override;
  void HandleMessage(gui::TMessage& msg) override;
  // The colours this hook keeps; a descendant adds its own.
  virtual std::vector<TacGridColorProp> ColorProps();
  bool PrintGrid(gui::TMessage& msg);

 private:
  std::unique_ptr<TacGridColorTable> colors_;
};

// The grids of the library with row, line, indicator and title parameters: more colours
// kept, and the grid given to its form's adapter when it shows.
class TacGridEhWnd : public TacGridWnd {
 protected:
  std::vector<TacGridColorProp> ColorProps() override;
  void HandleMessage(gui::TMessage& msg) override;
};

// What a virtual tree hands its header painting events: the canvas and the rectangle of one
// header item, the column it shows (nullptr for the header's part right of the last
// column), and whether the mouse is over it or has it pressed.
struct TacHeaderPaintInfo {
  gui::TCanvas* TargetCanvas = nullptr;
  gui::TRect PaintRectangle;
  rtl::TObject* Column = nullptr;
  bool IsHoverIndex = false;
  bool IsDownIndex = false;
};
// The parts of a header item an owner may draw (bits of one set).
enum TacHeaderPaintElement : uint32_t {
  hpeBackground = 1,
  hpeDropMark = 2,
  hpeHeaderGlyph = 4,
  hpeSortGlyph = 8,
  hpeText = 16,
};
// The tree's events by which its owner draws header items: "OnHeaderDrawQueryElements" asks
// which parts the owner draws, "OnAdvancedHeaderDraw" draws them (the header object first).
using TacHeaderDrawQueryElementsEvent = std::function<void(rtl::TObject*, TacHeaderPaintInfo&, uint32_t&)>;
using TacAdvancedHeaderDrawEvent = std::function<void(rtl::TObject*, TacHeaderPaintInfo&, uint32_t)>;

// Virtual trees of another library: their selection, hot and text colours from the skin,
// by name, and their header drawn from the skin's column-header section through the tree's
// own header events while the program leaves them free.
class TacVirtualTreeViewWnd : public TacEditWnd {
 public:
  TacVirtualTreeViewWnd();
  ~TacVirtualTreeViewWnd() override;
  // One header item (or the part without a column) drawn as the skin has it.
  void PaintHeaderItem(TacHeaderPaintInfo& info, uint32_t elements);

 protected:
  void SaveOriginalLook() override;
  void RestoreOriginalLook() override;
  void TakeSkinColors(TsCommonData& data) override;
  void HandleMessage(gui::TMessage& msg) override;

 private:
  // The tree's frame: the skin's border ring over what the tree paints outside its client
  // area itself (its header), then the bars.
  void PaintTreeFrame(HDC dc);
  void PrintTree(gui::TMessage& msg);
  void InstallHeaderPainter(TsSkinManager& manager);
  void RemoveHeaderPainter();
  std::unique_ptr<TacGridColorTable> colors_;
  // The handlers left to the tree hold this, not the hook: a tree that outlives its hook
  // draws its header plainly again.
  std::shared_ptr<TacVirtualTreeViewWnd*> self_;
  bool keptOwnerDraw_ = false, ownerDrawSaved_ = false;
};

class TacTreeViewWnd : public TacEditWnd {
 public:
  ~TacTreeViewWnd() override;

 protected:
  void SaveOriginalLook() override;
  void RestoreOriginalLook() override;
  void TakeSkinColors(TsCommonData& data) override;
  void HandleMessage(gui::TMessage& msg) override;

 private:
  COLORREF savedBk_ = COLORREF(0xFFFFFFFF), savedText_ = COLORREF(0xFFFFFFFF);
  bool savedTv_ = false;
};

}  // namespace skin
