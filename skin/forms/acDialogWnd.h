// The hook of a native dialog window of the system ("#32770", "NativeHWNDHost"): it paints
// the dialog's frame, title, icon, caption and title buttons from the skin's dialog
// sections into one cached image, its client background from the same image, answers the
// title's hit tests and clicks itself, gives its child windows their hooks by class, and
// brings a skinned system menu of its own.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "gui/Menus.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acDialsRules.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/hooks/acScrollWnd.h"

namespace skin {

class TacDialogWnd;
class TacEditWnd;
class TacProvider;

// The dialog's own system menu: six items whose visibility and state follow the dialog,
// each sending its system command to the dialog. A popup menu of the class layer, so the
// skinned menus paint it like the forms' system menus.
class TacSystemMenu : public TsCustomSysMenu {
  KORVAN_CLASS(TacSystemMenu)
 public:
  explicit TacSystemMenu(TacDialogWnd* dialog);
  ~TacSystemMenu() override;
  void UpdateItems();
  gui::TMenuItem* Item(TacDialogMenuItem i) const { return items_[i]; }
  // Shows the menu at a screen point for the dialog; the chosen item runs.
  void Popup(int x, int y);
  // Runs one item as a click on it would.
  void Click(TacDialogMenuItem i);

  bool CloseVisible() override;
  bool MaxVisible() override;
  bool MinVisible() override;
  bool MaxEnabled() override;
  bool MinEnabled() override;
  bool RestoreEnabled() override;

 private:
  TacDialogWnd* dialog_;
  gui::TMenuItem* items_[kDialogMenuItems] = {};
};

class TacDialogWnd : public TacScrollWnd, public TacAnimatedDialog, public TacBorderOwner {
 public:
  TacDialogWnd();
  ~TacDialogWnd() override;
  // Takes over the dialog window with section "DIALOG".
  void HookDialog(HWND wnd);
  void AfterCreation();
  // Once the children are hooked: the saved styles, border style, icon and title buttons;
  // the system's own caption buttons go.
  void InitDialog();

  TacProvider* Provider = nullptr;
  // The snapshot window a close by Cancel or Yes laid over the dialog for its hide.
  std::unique_ptr<TacGlowForm> AnimForm;
  bool AnimOnClose = false;
  int32_t HotItem = 0;
  int32_t CaptionSkinIndex = -1, TitleSkinIndex = -1;
  bool ChildrenHooked = false;
  bool FormActive = true;
  bool SkipClientPaint = false;
  bool RegionChanged = true;
  uint32_t State = 0;  // 0x80 while a blended move runs
  uint32_t SavedStyle = 0, SavedExStyle = 0;
  TacBorderStyle BorderStyle = TacBorderStyle::bsSingle;
  TacTitleButtonData MinBtn, MaxBtn, HelpBtn, CloseBtn;
  HICON Icon = nullptr;
  std::unique_ptr<TacSystemMenu> SystemMenu;

  bool DrawNonClient();
  TacDialogStyle DialogStyle();
  TacDialogButtonStates ButtonStates() { return DialogButtonStates(DialogStyle()); }
  int32_t BorderWidth();
  int32_t CaptionHeight();
  int32_t TitleHeight() { return BorderWidth() + CaptionHeight(); }
  // How much higher than the system lays it out the dialog's caption is: the system keeps
  // the dialog's frame at the window's density, and the band above the client area grows
  // with the skin's scale so that the scaled title fits in it (CaptionHeight holds it).
  int32_t TitleGrowth() const { return titleGrowth_; }
  // The growth at the skin's scale now: 0 while the skin does not draw the dialog's own
  // frame, or shows the skin's tall title in a border window around it.
  int32_t WantedTitleGrowth();
  // The dialog's frame computed again when its caption's growth changed, the client area
  // keeping its size (a maximized or minimized dialog keeps its place).
  void FitTitleBand();
  // The title's buttons from the right as the dialog lays them out (the skin's right
  // margin, at least 4 pixels of frame, the skin's spacing between buttons of the normal
  // look), each handed with its edges in a picture Width wide; the leftmost button's left
  // edge, Width without a system menu.
  using TPlaceButton = std::function<void(TacTitleButtonData&, int32_t left, int32_t right)>;
  int32_t TitleButtonsLeft(int32_t width, int32_t border, const TPlaceButton& each = {});
  // What the buttons take of the title from its right edge: margin, buttons and spacing.
  int32_t ButtonsWidth(int32_t border);
  int32_t ClientOffsetX() override;
  int32_t ClientOffsetY() override;
  int32_t ButtonWidth(const TacTitleButtonData& b);
  int32_t ButtonHeight(const TacTitleButtonData& b);
  void InitTitleButtons();
  void LoadIcon();
  // The frame painted again for a new caption or icon: in the border window when
  // InBorderWindow and one shows, else in the dialog's own frame.
  void ShowTitleChange(bool inBorderWindow);
  // The title icon's side in a caption Caption high: the small icon's at 100 %, grown with
  // the skin's scale as a form's title icon is.
  int32_t IconSide(int32_t caption);
  // The dialog's icon to draw at Side: its large image where the small one would be blown
  // up.
  HICON IconFor(int32_t side);
  void PrepareCache() override;
  void PaintNonClient();
  void PrepareRegionRects() override;
  void UpdateRegion(bool redraw) override;
  // What the show and hide animations take of the dialog.
  HWND DialogHandle() override { return Wnd(); }
  gui::TBitmap* DialogImage() override;
  void HoldPainting(bool hold) override;
  LRESULT CallDialogProc(UINT msg, WPARAM wParam, LPARAM lParam) override { return CallWndProc(msg, wParam, lParam); }
  std::unique_ptr<TacGlowForm> TakeSnapshotWindow() override;
  HWND AnimBorderWindow() override;
  POINT AnimBorderOffset() override { return BorderOwnerOffset(); }
  gui::TBitmap* AnimBorderImage() override;
  void AnimBorderShown() override;
  std::unique_ptr<TacGlowForm> TakeBorderWindow() override;
  TacDialogHit HitTest(int32_t screenX, int32_t screenY, int64_t current);
  void SetHotItem(int32_t code, bool repaint);
  void PressButton(int32_t code);
  void RepaintButton(int32_t code);
  // The title buttons' running fades end and their windows go.
  void FreeTitleAnimations();
  // What a title button's fade needs to hear of a message before the dialog answers it.
  void TitleFadeMessage(const gui::TMessage& m);
  void ShowSystemMenu(int x, int y);
  TacTitleButtonData* ButtonOf(int32_t code);
  void DialogStartBlendMoving();
  void DialogFinishBlendMoving();
  void SetBlendAlpha(BYTE alpha);

  // The layered window with the shadow around the dialog, while the skin's extended
  // borders are on; nullptr when the dialog draws only its own frame.
  std::unique_ptr<TacBorderForm> BorderForm;
  void SetExtBorders(bool allow);
  void ExtBordersChanged(bool allow);
  // The skin's shadow margins around the dialog (none without a border window).
  TacRect GetShadowSize();
  // The skin's taller title and wider frame the border window adds around the dialog
  // (none without a border window).
  TacDialogExtras Extras();
  HWND BorderOwnerWnd() override { return Wnd(); }
  uint32_t BorderOwnerState() override { return State; }
  POINT BorderOwnerOffset() override;
  gui::TBitmap* BorderImage(bool& rebuilt) override;
  RECT BorderOwnerPart() override;
  void BorderFacts(TacBorderBandFacts& f) override;
  int32_t BorderTitleHit(int32_t screenX, int32_t screenY) override;
  void BorderHotItem(int32_t code) override { SetHotItem(code, true); }

 protected:
  // The dialog's own painting, frame and title, and the messages it wraps around the
  // common handling; every other message goes on through the common handling.
  bool HandleFirst(gui::TMessage& msg) override;
  // A drag's end, a maximize or restore, and a new default button: what follows them.
  void AfterMessage(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override;
  // The dialog takes its own frame again: the region cut to the skin's frame goes with it,
  // and the system's caption buttons come back.
  void RestoreOriginalLook() override;

 private:
  // Where a frame and title are painted: a picture as large as the dialog, or as large as
  // the skin's frame around it with a border window. Border + Caption is the title band;
  // the dialog's window lies at (Shift.x, Shift.y) in the picture.
  struct FrameGeometry {
    int32_t Border = 0, Caption = 0;
    POINT Shift{};
  };
  FrameGeometry Geometry();
  void PaintFrame(gui::TBitmap& target, const FrameGeometry& g);
  void PaintCaption(gui::TBitmap& target, int state, const FrameGeometry& g);
  void PaintTitleButtons(gui::TBitmap& target, const FrameGeometry& g);
  void CopyNonClientImage(HDC dc);
  void PrintClient(gui::TMessage& m);
  void HookChildrenOnce();
  void RepaintAll();
  void WMNCLButtonDown(gui::TMessage& m);
  void WMNCLButtonUp(gui::TMessage& m);
  void Size(gui::TMessage& m);
  // The system's new density for the dialog (WM_DPICHANGED): the skin drawn for it.
  void DensityChanged(int32_t ppi);
  // The dialog's children at the density its skin is drawn at: each child's place, size
  // and font are those the dialog manager gave it at the system's density, scaled once
  // (never from the last step's), and the client grows or shrinks to hold them.
  void LayoutAtSkinScale();
  void LayoutAt(int32_t ppi);
  // Notes the children's places and fonts as the dialog manager laid them out; false
  // while the dialog has no children yet (its hook came with its window).
  bool NoteBaseLayout();
  // The child's font at Ppi, made once for each font the children had at the start.
  HFONT ScaledFont(HFONT original, int32_t ppi);
  // The children get their own fonts back, and the fonts made for them go.
  void FreeScaledFonts(bool giveBack);
  struct TChildPlace {
    HWND Wnd;
    RECT Rect;  // in the client, at the base density (a combo box's with its open list)
    HFONT Font;
    bool Combo;
    bool OwnSize;  // a picture static that takes its picture's size: only its place scales
  };
  int32_t titleGrowth_ = 0;  // what the client area starts lower by (WM_NCCALCSIZE)
  // The system has made the dialog and given it its size (that of its template): a size
  // given before would be overwritten.
  bool placed_ = false;
  // Its styles, icon and title buttons are noted (the skin drew its frame once).
  bool stylesNoted_ = false;
  // A child's place and font as they are now, taken as its base.
  TChildPlace PlaceOf(HWND child);
  // The child at its base place scaled to Ppi, in its font at Ppi.
  void PlaceChild(const TChildPlace& place, int32_t ppi);
  // Children the dialog made after its layout was noted: noted, and laid out at the scale.
  void NoteChildrenMadeLater();
  std::vector<TChildPlace> basePlaces_;
  SIZE baseClient_{};
  int32_t basePPI_ = 0, layoutPPI_ = 0;
  // The client as the last layout (or the user) left it, and the size the user dragged the
  // dialog's frame to at UserPPI (0: the user never sized it): a scale step grows that size.
  SIZE laidClient_{};
  SIZE userClient_{};
  int32_t userPPI_ = 0;
  // A drag of the frame ended: a client other than the layout's is the user's size.
  void NoteUserSize();
  std::vector<std::pair<HFONT, HFONT>> scaledFonts_;  // a child's own font and its scaled one
  void ShowWindowMsg(gui::TMessage& m);
  void WindowPosChanged(gui::TMessage& m);
  void Command(gui::TMessage& m);
  // The manager's animation of this kind, when it is to be played.
  const TacFormAnimation* Animation(bool show);
  std::unique_ptr<gui::TBitmap> titleImage_;
  std::unique_ptr<gui::TBitmap> borderImage_;
  // With a border window: the frame and title as the border window shows them, the
  // dialog's own picture being the part its window covers.
  std::unique_ptr<gui::TBitmap> frameImage_;
  POINT frameShift_{};  // where the dialog's window lies in it
  // The skin's picture around the dialog for its activation (nullptr without a border
  // window or picture), with the border widths it is drawn in nine parts with.
  const TBitmap32* ShadowTemplate(TRect& widths);
  // The frame and title come from that picture (the skin's border mode 1).
  bool FrameFromTemplate();
  // How far the icon, caption and title buttons sit lower in that picture's title.
  int32_t TitleDown();
  std::unique_ptr<TacBorderForm> retiredBorder_;
  bool blendTimer_ = false;
  double blendAlpha_ = 255, blendStep_ = 1, blendTarget_ = 255;
  RECT lastClientRect_{};
  // A smaller client area repaints where the section's right corner pictures were.
  void InvalidateRightCorners();
  void HookSystemMenu();
  HBRUSH ctlBrush_ = nullptr;
  uint32_t ctlBrushColor_ = 0;
  // The hook whose colours answer a child window's colour question; nullptr leaves the
  // answer to the dialog.
  TacEditWnd* ColourHookOf(HWND child);
};

// True while a region is being applied to a dialog (its paint then leaves the region be).
extern bool DialogRegionSetting;
// A title button was pressed with the left button; a release acts only while it is set.
extern bool DialogButtonPressed;

}  // namespace skin
