// Main and popup menus: a tree of items built into Win32 menus. An item that owns a
// submenu runs its click handler when the submenu opens, as the class library does. A menu
// drawn by its owner measures and paints each item through the item's events (the skin
// engine installs its painter there); items without them get a plain look.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/Controls.h"
#include "gui/Types.h"
#include "rtl/Classes.h"

namespace gui {

using rtl::TComponent;
using rtl::TNotifyEvent;

class TBitmap;
class TCanvas;
class TCustomImageList;
class TMenu;
class TMainMenu;

// Where an item starts a new column.
enum class TMenuBreak { mbNone, mbBreak, mbBarBreak };
// An owner-drawn item's state: the bits of the system's ODS_ values.
using TOwnerDrawState = unsigned;
inline constexpr TOwnerDrawState odSelected = ODS_SELECTED, odGrayed = ODS_GRAYED, odDisabled = ODS_DISABLED,
                                 odChecked = ODS_CHECKED, odFocused = ODS_FOCUS, odDefault = ODS_DEFAULT,
                                 odHotLight = ODS_HOTLIGHT, odInactive = ODS_INACTIVE, odNoAccel = ODS_NOACCEL,
                                 odNoFocusRect = ODS_NOFOCUSRECT;
using TMenuMeasureItemEvent = std::function<void(rtl::TObject* sender, TCanvas& canvas, int& width, int& height)>;
using TAdvancedMenuDrawItemEvent =
    std::function<void(rtl::TObject* sender, TCanvas& canvas, const TRect& r, TOwnerDrawState state)>;
using TMenuDrawItemEvent = std::function<void(rtl::TObject* sender, TCanvas& canvas, const TRect& r, bool selected)>;

// A shortcut: the virtual key in the low byte, scShift, scCtrl, scAlt above it.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
// "Ctrl+O", "Shift+Del", "F1"; empty for 0.
std::string ShortCutToText(TShortCut shortCut);
// The other way round ("Alt+F4" from a window's own menu); 0 for a text it does not know.
TShortCut TextToShortCut(const std::string& text);

class TMenuItem : public TComponent {
  KORVAN_CLASS(TMenuItem)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  bool IsLine() const { return caption_ == "-"; }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut v);
  TMenuBreak Break() const { return break_; }
  void SetBreak(TMenuBreak v);
  // Bold, the default entry of its popup.
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool v);
  // The group a top-level item belongs to when another menu is merged into its menu: the
  // merged menu's items of a group replace this menu's items of the same group, and the
  // groups stand in rising order.
  uint8_t GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(uint8_t v);
  // The item's own picture, made empty at the first ask; drawn beside the caption once it
  // has a size. It wins over an image of the menu's Images. A change to it (a new size, a
  // picture assigned or loaded) builds the menu again, as a new image index does.
  TBitmap& Bitmap();
  bool HasBitmap() const;
  // The item's image in its menu's Images; -1 for none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);
  // The images of this item's submenu, when it has its own (their width sizes the glyphs
  // of the submenu's items). Not owned.
  TCustomImageList* SubMenuImages = nullptr;

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  // Finds an item below this one by its caption (without "&") or its name.
  TMenuItem* Find(const std::string& captionOrName) const;

  UINT Command() const { return command_; }
  // The submenu's handle when this item has children.
  HMENU Handle() const { return handle_; }

  // The menu this item belongs to (through its parents); nullptr for a loose item.
  TMenu* GetParentMenu() const;
  // The menu is built again (the class library's MenuChanged).
  void MenuChanged(bool rebuild);
  // This item's submenu built again from its children inside the same handle, so that a
  // popup being opened shows what was changed while it opens.
  void RebuildHandle();
  // The live item an owner-drawn entry's item data names; nullptr for anything else.
  static TMenuItem* FromItemData(ULONG_PTR data);

  // Runs the click handler, as choosing the entry does.
  void Click();
  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
  TMenuDrawItemEvent OnDrawItem;

  // What an owner-drawn entry does with the system's requests: the events, or the plain look.
  void MeasureItem(TCanvas& canvas, int& width, int& height);
  void AdvancedDrawItem(TCanvas& canvas, const TRect& r, TOwnerDrawState state);
  // The plain look of an owner-drawn entry: system colours, the caption after the check
  // column, the shortcut at the right.
  void DrawPlain(TCanvas& canvas, const TRect& r, TOwnerDrawState state);
  void MeasurePlain(TCanvas& canvas, int& width, int& height);

 private:
  friend class TMenu;
  friend class TMainMenu;
  void Changed();
  void Build(HMENU into);
  // This item as the last entry of Into (with its submenu built). An owner-drawn entry of
  // a bar with rows of its own height (BarRow > 0) is a picture its owner measures and
  // draws, without a caption of the system's.
  void AppendTo(HMENU into, bool ownerDraw, int barRow = 0);
  bool barPicture_ = false;  // built as a bar entry its owner draws as a picture
  void DestroyHandles();
  TMenuItem* FindCommand(UINT id);
  TMenuItem* FindPopup(HMENU h);
  std::string caption_;
  bool enabled_ = true, visible_ = true, checked_ = false, default_ = false, radioItem_ = false;
  TShortCut shortCut_ = 0;
  uint8_t groupIndex_ = 0;
  TMenuBreak break_ = TMenuBreak::mbNone;
  std::unique_ptr<TBitmap> bitmap_;
  int imageIndex_ = -1;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;
  UINT command_;
  HMENU handle_ = nullptr;
};

// What main and popup menus share.
class TMenu : public TComponent {
  KORVAN_CLASS(TMenu)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  TMenuItem* Items() { return &root_; }
  HMENU Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  // Rebuilds the Win32 menu after a change; the owning window redraws its menu bar.
  void Rebuild();
  bool DispatchCommand(UINT id);
  bool DispatchPopup(HMENU popup);
  TMenuItem* FindItem(UINT command);
  // The item whose submenu is Popup (the root for the menu's own handle).
  TMenuItem* FindItemByHandle(HMENU popup);
  // Items drawn by their owner: measured and painted through the item events.
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool v);
  // The images of the items' ImageIndex; not owned. A new list measures the items again.
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* list);
  // The reading order: the owning control's while ParentBiDiMode is set (the default),
  // else the menu's own. A right-to-left main menu's bar stands from the right edge; a
  // right-to-left popup hangs to the left of its point.
  TBiDiMode BiDiMode() const;
  void SetBiDiMode(TBiDiMode m);
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool v);
  bool IsRightToLeft() const { return SysLocale.MiddleEast && BiDiMode() != TBiDiMode::bdLeftToRight; }
  // The built bar given the reading order's layout again (after a change of the order or
  // a rebuild by someone else).
  void AdjustBiDiBehavior();
  // The position of Item's entry in the Win32 menu Bar (found by the entry's item data),
  // -1 when it has none there. A right-to-left bar holds its entries in reverse.
  static int PositionIn(HMENU bar, const TMenuItem* item);
  // The height of a main menu's bar rows; 0 leaves it to the system. The system gives an
  // owner-drawn bar entry its own row height whatever the entry asks for: with rows of the
  // menu's own, the entries are built as pictures their owner measures and draws, and the
  // keyboard finds them by their captions' accelerators (see BarEntryByAccelerator).
  int BarRowHeight() const { return barRowHeight_; }
  void SetBarRowHeight(int height);
  // The position in the bar of the entry whose caption's accelerator is Key; -1 for none.
  int BarEntryByAccelerator(unsigned key);

 protected:
  // A list freed before the menu is forgotten.
  void Notification(TComponent* component, rtl::TOperation op) override;

 public:
  // While locked, changes to the items do not rebuild the Win32 menu.
  void LockRebuild(bool locked) { rebuildLocked_ = locked; }
  // The system's owner-draw requests for this menu's items; false when the item is not ours.
  bool DispatchMeasureItem(MEASUREITEMSTRUCT& mis);
  bool DispatchDrawItem(const DRAWITEMSTRUCT& dis);
  HWND WindowHandle = nullptr;

 protected:
  virtual HMENU CreateMenuHandle() = 0;
  // The top-level entries of the Win32 menu built into the bar (a main menu with a merged
  // menu interleaves both).
  virtual void BuildBar();
  // The item is this menu's, or its merged menu's.
  bool Serves(const TMenuItem* item) const;

 private:
  friend class TMenuItem;
  friend class TMainMenu;
  TMenu* merged_ = nullptr;      // the menu merged into this one
  TMenu* mergedInto_ = nullptr;  // the menu this one is merged into
  TMenuItem root_{nullptr};
  HMENU handle_ = nullptr;
  TCustomImageList* images_ = nullptr;
  bool building_ = false, ownerDraw_ = false, rebuildLocked_ = false;
  bool builtRightToLeft_ = false;  // the order the bar was last built in
  int barRowHeight_ = 0;
  // A bar entry built as a picture drawn on its window at the entry's place.
  bool DrawBarPicture(TMenuItem* item, const DRAWITEMSTRUCT& dis);
  TBiDiMode biDiMode_ = TBiDiMode::bdLeftToRight;
  bool parentBiDiMode_ = true;
};

class TMainMenu : public TMenu {
  KORVAN_CLASS(TMainMenu)
 public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
  ~TMainMenu() override;
  // The menu of a form other than the main form shows no bar on its own form: its items
  // join the main form's bar while that form is active.
  bool AutoMerge = false;
  // Another menu's top-level items shown in this menu's bar by their groups (an MDI
  // child's menu in its main form's bar while the child is active); nullptr ends it.
  void Merge(TMainMenu* menu);
  // Ends the merge when Menu is the merged one.
  void Unmerge(TMainMenu* menu);
  TMainMenu* Merged() const { return static_cast<TMainMenu*>(merged_); }
  // The visible top-level items in the bar's order, the merged menu's among them.
  std::vector<TMenuItem*> BarItems();
  // For Popup, the submenu of a top-level entry of a right-to-left bar on a window: the
  // screen column of that entry's right edge, where the popup's right edge belongs.
  static bool BarPopupRightEdge(HMENU popup, int& right);
  // The keyboard opens this menu's bar (F10 or Alt alone) at its last entry, which is its
  // first in reading order: the bar is right to left, on its window, with entries of its own.
  bool StartsFromTheRight();

 protected:
  HMENU CreateMenuHandle() override { return CreateMenu(); }
  void BuildBar() override;
};

// A menu shown at a point. Its requests go to one hidden window of the process, which
// passes measuring, drawing and the popups' opening to the menu being shown.
// How a popup menu opens: rolled out from a side by the system, or at once (maNone).
using TMenuAnimation = unsigned;
inline constexpr TMenuAnimation maLeftToRight = 1, maRightToLeft = 2, maTopToBottom = 4, maBottomToTop = 8,
                                maNone = 16;

class TPopupMenu : public TMenu {
  KORVAN_CLASS(TPopupMenu)
 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
  ~TPopupMenu() override;
  // Shows the menu at screen point (X, Y) and waits until it closes; the chosen item clicks.
  void Popup(int x, int y);
  TNotifyEvent OnPopup;
  TMenuAnimation MenuAnimation = 0;
  // The hidden window that owns shown popup menus.
  static HWND PopupListWindow();

 protected:
  HMENU CreateMenuHandle() override { return CreatePopupMenu(); }
};

}  // namespace gui
