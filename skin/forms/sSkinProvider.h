// The skin provider of one form: it takes over the form's window procedure, keeps the
// form's skin state (section "FORM"), measures the frame and the title, and paints the
// whole non-client area (frame, title, icon, caption, title buttons, size grip) into one
// cached 32-bit image that the painting of the frame copies from.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/Forms.h"
#include "gui/Menus.h"
#include "skin/core/acBaseForms.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acFormGeometry.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acScaleThread.h"
#include "skin/forms/acTitleRules.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/hooks/acCtrlAdapterRules.h"

namespace skin {

class TsSystemMenu;
class TacBorderForm;
class TacCtrlAdapter;
class TsTitleButtons;
class TsTitleBar;
class TacTitleBarItem;
class TacSBAnimation;
class TacCaptForm;
class TacMinTimer;
class TsMDIForm;
class TacMoveTimer;
class TacScrollWnd;
struct TacSectionSource;
struct TacBackgroundCache;

enum class TsGripMode { gmNone, gmRightBottom };
enum class TsResizeMode { rmStandard, rmBorder };

// Provider-state bits; changed only through SetFormState.
inline constexpr uint32_t psBorderSizing = 0x1, psBlendMoving = 0x80, psMinimizing = 0x100, psAnimating = 0x200,
                          psRestoring = 0x400, psThumbnail = 0x800, psCapturing = 0x1000, psFirstShowing = 0x2000,
                          psVertRestore = 0x4000, psHorzRestore = 0x8000, psSkinChanging = 0x10000,
                          psHookingScroll = 0x20000, psNoGlue = 0x40000, psMaximizing = 0x80000,
                          psDisabled = 0x100000, psNcActivating = 0x200000, psSysRestoring = 0x400000,
                          psScaling = 0x1000000, psShowing = 0x2000000;

// One title button: its state (0 normal, 1 hot, 2 pressed), its place in the cached image,
// its hit code and the title glyph it is drawn with.
// What a running scale animation shows: the form's image when it began, the image at its
// present size, the window it is shown in, and the size and place it grows towards.
struct TacScaleImage {
  int32_t OldPPI = 96;
  bool Recreate = false;
  POINT Pos{};
  POINT From{};  // the form window's top-left corner when the animation started
  SIZE Target{};
  std::unique_ptr<gui::TBitmap> Source, Work;
  HWND Animated = nullptr;
  std::unique_ptr<TacGlowForm> Snapshot;  // the animated window without a border window
  int Settling = 0;  // ticks left after the arrival that keep the border window on its form
  std::vector<HWND> Order;  // the program's windows as the arrival gave them to the screen
};

struct TacTitleButtonData {
  int32_t State = 0;
  int32_t GlowId = -1;  // the halo shown while hot, -1 none
  gui::TRect Rect;
  int32_t HitCode = 0;
  bool NormalTitle = true;
  uint8_t GlyphIndex = 0;
  TacSBAnimation* Animation = nullptr;  // the running fade, owned by the button's owner
  // The look the title image gives the button: its rest look while a fade runs over it (the
  // fade shows the change, whenever the image is rebuilt meanwhile), else its state.
  int32_t ImageState() const { return Animation ? 0 : State; }
};

// The title's option objects. Their setters repaint the provider's title (or rebuild its
// image) once the provider has loaded; writing the fields directly is for setting up a
// form before it shows and repaints nothing.

// A text shown right of the caption, in its own font; the font's colour clNone (or
// clWindowText) takes the title's font colour.
class TacAddedTitle {
 public:
  TacAddedTitle() { Font.SetColor(gui::clNone); }
  std::string Text;
  bool ShowMainCaption = true;
  gui::TFont Font;
  void SetFont(const gui::TFont& font);
  void SetText(const std::string& text);
  void SetShowMainCaption(bool value);

 private:
  friend class TsSkinProvider;
  void Changed();
  TsSkinProvider* provider_ = nullptr;
};

// A band under the title in the skin's form-header section, this many pixels (at 96 PPI)
// below the title.
class TacFormHeader {
 public:
  int32_t AdditionalHeight = 0;
  void SetAdditionalHeight(int32_t value);
  // The height at the provider's skin scale.
  int32_t ScaledHeight() const;

 private:
  friend class TsSkinProvider;
  TsSkinProvider* provider_ = nullptr;
};

// The title's icon: the form's (or the application's) icon, or Glyph when it has one, drawn
// Width by Height (0: the glyph's own size, else the size for the title's height).
class TsTitleIcon {
 public:
  TsTitleIcon();
  int32_t Width = 0, Height = 0;
  bool Visible = true;
  const gui::TBitmap& Glyph() const { return *glyph_; }
  // A 32-bit copy of the picture (an empty one for nullptr).
  void SetGlyph(const gui::TBitmap* glyph);
  void SetVisible(bool value);

 private:
  friend class TsSkinProvider;
  std::unique_ptr<gui::TBitmap> glyph_;
  TsSkinProvider* provider_ = nullptr;
};

// The provider is also what the skin manager's animations know of a form (its answer to
// AC_GETPROVIDER is that side of it; ProviderOfAnswer turns the answer back).
class TsSkinProvider : public rtl::TComponent, public TacAnimatedForm {
  KORVAN_CLASS(TsSkinProvider)
 public:
  // The owner must be a form; anything else is refused with a warning and the provider
  // stays inert. On a form that already has a provider, one made for a dialog gives way
  // and any other keeps the form: the new one stays passive.
  explicit TsSkinProvider(rtl::TComponent* owner);
  // The provider the window-creation hook makes for a form.
  static TsSkinProvider* CreateForForm(gui::TCustomForm* form);
  ~TsSkinProvider() override;

  // ---- published
  bool AllowAnimation = true;
  bool AllowBlendOnMoving = true;
  bool AllowSkin3rdParty = true;
  bool DrawClientArea = true;
  bool MakeSkinMenu = false;
  // The program's own sub-menu in the skinned system menu.
  TacSysSubMenu SysSubMenu;
  bool ScreenSnap = false;
  bool DisabledBlured = false;
  int32_t SnapBuffer = 10;
  // The veil's tint (set them by SetDisabledBlendValue and SetDisabledBlendColor).
  uint8_t DisabledBlendValue = 255;
  uint32_t DisabledBlendColor = 0;
  // A new tint reaches a disabled form's veil at once: the form shows it as one disabled
  // with it (with no tint to show, no veil).
  void SetDisabledBlendValue(uint8_t value);
  void SetDisabledBlendColor(uint32_t value);
  TsGripMode GripMode = TsGripMode::gmNone;
  TacAlignment CaptionAlignment = TacAlignment::taLeftJustify;  // set it by SetCaptionAlignment
  // A new alignment takes the caption there at once (the title is painted anew).
  void SetCaptionAlignment(TacAlignment value);
  TacAddedTitle AddedTitle;
  TsTitleIcon TitleIcon;
  TacFormHeader FormHeader;
  // The provider's own class-name lists (one a kind, case-sensitive), used in place of the
  // manager's when any of them names a class.
  TsThirdPartyList ThirdParty;
  TacThirdPartyLists ThirdLists;
  bool HasThirdPartyLists = false;
  void LoadThirdPartyLists();
  void SaveThirdPartyLists();
  // Asked by the child-control adapter about each control it would skin.
  TacSkinItemEvent OnSkinItem;
  TacSkinItemExEvent OnSkinItemEx;

  // 0 AllowExtBorders, 1 DrawNonClientArea, 2 ShowAppIcon, 3 UseGlobalColor, 4 UWPMode.
  bool GetBoolProp(int index) const { return index >= 0 && index < 5 && boolProps_[index]; }
  void SetBoolProp(int index, bool value);
  // 0 TitleSkin, 1 MenuLineSkin.
  const std::string& GetSkinProp(int index) const { return index == 0 ? titleSkin_ : menuLineSkin_; }
  void SetSkinProp(int index, const std::string& value);
  // Only the standard resizing is offered: any value is stored as rmStandard.
  TsResizeMode ResizeMode() const { return resizeMode_; }
  void SetResizeMode(TsResizeMode) { resizeMode_ = TsResizeMode::rmStandard; }

  // ---- state
  TsScrollWndData* SkinData() const { return skinData_.get(); }
  gui::TCustomForm* Form() const { return form_; }
  bool Passive() const { return passive_; }
  bool ForDialog() const { return forDialog_; }
  bool Hooked() const { return hooked_; }
  uint32_t FormState() const { return formState_; }
  void SetFormState(uint32_t value);
  uint8_t FormActive = 1;  // the title is drawn active; also the title sections' state
  bool CacheReady = false;
  bool MenuChanged = true;
  bool FontChanged = false;
  bool RepaintClient = false;
  bool RegionChanged = true;
  bool Composition = false;  // desktop composition was on when the provider was made
  int32_t TitleSkinIndex = -1, CaptionSkinIndex = -1, HeaderSkinIndex = -1;

  // The window procedure the provider puts in front of the form's own.
  void FormWndProc(gui::TMessage& m);

  // ---- metrics
  int32_t GetSysCaptionHeight(int32_t ppi = 0);
  int32_t CaptionHeight(bool useSkin);
  // How much higher than the system lays it out the caption of the form's own frame is:
  // a manager scaling its forms leaves their windows at the system's density, and the
  // caption band grows with the skin's scale so that the scaled title fits in it.
  int32_t TitleGrowth() const { return titleGrowth_; }
  // The growth the form's caption takes at its skin's scale now (0 when the skin does not
  // draw the form's own frame).
  int32_t WantedTitleGrowth();
  // The window's frame computed again when its caption's growth changed, the client area
  // keeping its size.
  void FitTitleBand();
  // The height of the menu line's rows at the skin's scale now; 0 for the system's.
  int32_t WantedMenuRowHeight();
  // True while the menu line is laid out again below a grown caption: the items the system
  // draws meanwhile go nowhere.
  bool PlacingMenuLine() const { return placingMenuLine_; }
  int32_t GetBorderWidth(bool useSkin);
  int32_t GetOwnBorderWidth(bool useSkin);
  int32_t FrameWidth(bool useSkin);
  // The form's own margin between its frame and its client area (its BorderWidth).
  int32_t FormBorderWidth() const { return form_ ? form_->BorderWidth() : 0; }
  int32_t FrameHeight(bool useSkin);
  int32_t IconWidth();
  int32_t IconHeight();
  int32_t TitleButtonHeight();
  int32_t TitleButtonWidth(int32_t glyphIndex);
  int32_t SysButtonCount();
  int32_t PaddedBorder();
  bool HasBorder();
  bool HasSystemMenu();
  bool IconVisible();
  bool DrawNonClient();
  bool RTLSysButtons();
  bool RightToLeft();
  bool GripVisible();
  bool IconicNotMain();
  int32_t SkinTitleHeight(bool maximized);
  // How much higher the skin's maximized title is than the system's caption and 4.
  int32_t ExtraMaxTitleHeight(bool maximized);
  // The system's frame metrics at a PPI, kept until the next call.
  virtual void UpdateSysMetrics(int32_t ppi);
  int32_t UpdateFrameWidth();
  int32_t UpdateFixedFrameWidth();
  int32_t SysFrameWidth = -1, SysFixedFrameWidth = -1, SysPaddedBorder = -1;
  // The skin's small title glyph (16 when it has none).
  int32_t SmallGlyphWidth();
  int32_t SmallGlyphHeight();
  // The form's window on the screen, and a screen point in the image's coordinates.
  gui::TPoint FormScreenOrigin();
  gui::TPoint ScreenToForm(int32_t x, int32_t y);
  virtual int32_t TitleOffsetY();
  // The shadow margins around the form in its image: the skin's form shadow while a border
  // window carries the image, else none.
  TacRect GetShadowSize() const;
  // With a border window: the skin's BORDERWIDTH (0 without a manager), the skin's title
  // height (MAXHEIGHT while maximized), and how much higher the skinned title and wider the
  // skinned frame are than the window's own caption and frame. All 0 without a border window.
  int32_t GetSkinBorderWidth();
  int32_t GetBorderFormTitleHeight();
  int32_t GetExtraTitleHeight();
  int32_t GetExtraBorderWidth();
  // The image's size: the window's, with a border window grown by the extra title and frame
  // and the shadow margins around. The window lies in it at BorderOffset.
  int32_t CacheWidth();
  int32_t CacheHeight();
  int32_t ClientOffsetX();
  int32_t ClientOffsetY();
  gui::TRect ClientAreaRect();
  int32_t CaptionBandHeight();
  int32_t TitleButtonsWidth();
  // The main menu: shown at all, shown with a visible item, its line height, its lines
  // (cached in MenuLineCount; -1 recomputes).
  bool HasVisibleMainMenu();
  bool HasMenuLine();
  int32_t MenuLineHeight();
  // The row of the form's image the menu line starts at: right under the title (the shadow
  // above the frame, the frame's top and the title).
  int32_t MenuLineTop();
  int32_t GetMenuLineCount();
  // The row of the image a top-level item lies in, from the place the system's bar gives it
  // on the screen (a line wrapped onto more rows shows each item on its own row).
  int32_t MenuLineItemTop(const RECT& onScreen);
  int32_t MenuLineCount = -1;

  // ---- the title and the cached image
  TacTitleButtonData MinBtn, MaxBtn, HelpBtn, CloseBtn;
  gui::TRect IconRect;
  int32_t TitleVCenter = 0;
  int32_t TitleBottom = 0;
  bool NormalTitle = true;
  void InitTitleButtons();
  void UpdateTitleLayout();
  // Section indexes of the title, the caption and the form header.
  void UpdateSkinIndexes();
  // Rebuilds the image when it is marked out of date; False only while a parent's
  // background is not ready.
  bool PrepareCache() override;
  // True for the size a form being shown for the first time hears once more from the
  // system: its image, made at its activation a moment before, fits the window as it is.
  bool PictureFitsShownSize(const gui::TMessage& size);
  // The cached image is whole and of the window's present size.
  bool CacheFitsWindow();
  // The frame parts of the image (top band, left, right and bottom strips) into a DC of
  // the window's size.
  void PaintNonClient(HDC dc);
  // The client part of the image into a DC in client coordinates, without what opaque
  // children cover, then the graphic children; Flag ends the children's update.
  // Printing: the form's picture is asked for, whether the form shows or not (the hide
  // animation takes it while the form goes).
  void PaintClientBackground(HDC dc, const gui::TRect& r, bool flag, bool printing = false);
  // The title buttons over the clean title right part kept at the last rebuild.
  void PaintTitleButtons(gui::TBitmap& cache, int32_t width);
  // The title's right end (the buttons' band) kept aside and put back, so that one button
  // repaints without rebuilding the title.
  void SaveTitleRightPart(int32_t x, bool fullHeight);
  void RestoreTitleRightPart(int32_t x);
  // The caption's rectangle in the image after the last painting, empty when none.
  gui::TRect CaptionRect;

  // ---- the message pipeline
  // Each message of the form passes FormWndProc first: skin commands, then one handler per
  // message in the skinned or the unskinned branch; a message no handler takes goes to the
  // form's own procedure. The handlers are virtual so that a test can see which one ran.
  // A message straight through FormWndProc, as if the system had sent it.
  LRESULT CallWndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Skinned: the form is alive and its skin state has a valid section of a live manager.
  bool IsSkinnedBranch();

 protected:
  // The skin commands (a subclass may add its steps around them).
  virtual bool HandleSkinCommandFirst(gui::TMessage& m);
  virtual void HandleSkinCommand(gui::TMessage& m);
  virtual bool HandleSkinCommandUnskinned(gui::TMessage& m);

 private:
  // One handler per message; only FormWndProc calls them.
  virtual void WMCreate(gui::TMessage& m);
  virtual void WMMove(gui::TMessage& m);
  virtual void WMSize(gui::TMessage& m);
  virtual void WMActivate(gui::TMessage& m);
  virtual void WMSetFocus(gui::TMessage& m);
  virtual void WMSetRedraw(gui::TMessage& m);
  virtual void WMSetText(gui::TMessage& m);
  virtual void WMPaint(gui::TMessage& m);
  virtual void WMClose(gui::TMessage& m);
  virtual void WMQueryEndSession(gui::TMessage& m);
  virtual void WMEraseBkgnd(gui::TMessage& m);
  virtual void WMSysColorChange(gui::TMessage& m);
  virtual void WMShowWindow(gui::TMessage& m);
  virtual void WMSettingChange(gui::TMessage& m);
  virtual void WMActivateApp(gui::TMessage& m);
  virtual void WMSetCursor(gui::TMessage& m);
  virtual void WMChildActivate(gui::TMessage& m);
  virtual void WMGetMinMaxInfo(gui::TMessage& m);
  virtual void WMMeasureItem(gui::TMessage& m);
  virtual void WMWindowPosChanging(gui::TMessage& m);
  virtual void WMWindowPosChanged(gui::TMessage& m);
  virtual void WMCopyData(gui::TMessage& m);
  virtual void WMNotify(gui::TMessage& m);
  virtual void WMContextMenu(gui::TMessage& m);
  virtual void WMStyleChanged(gui::TMessage& m);
  virtual void WMSetIcon(gui::TMessage& m);
  virtual void WMNCCreate(gui::TMessage& m);
  virtual void WMNCHitTest(gui::TMessage& m);
  virtual void WMNCPaint(gui::TMessage& m);
  virtual void WMNCCalcSize(gui::TMessage& m);
  virtual void WMNCActivate(gui::TMessage& m);
  virtual void WMNCMouseMove(gui::TMessage& m);
  virtual void WMNCLButtonDown(gui::TMessage& m);
  virtual void WMNCLButtonUp(gui::TMessage& m);
  virtual void WMNCLButtonDblClk(gui::TMessage& m);
  virtual void WMNCRButtonDown(gui::TMessage& m);
  virtual void WMNCRButtonUp(gui::TMessage& m);
  virtual void WMSysCommand(gui::TMessage& m);
  virtual void WMInitMenuPopup(gui::TMessage& m);
  virtual void WMEnterIdle(gui::TMessage& m);
  virtual void WMMouseMove(gui::TMessage& m);
  virtual void WMParentNotify(gui::TMessage& m);
  virtual void WMEnterMenuLoop(gui::TMessage& m);
  virtual void WMExitMenuLoop(gui::TMessage& m);
  virtual void WMSizing(gui::TMessage& m);
  virtual void WMMDIActivate(gui::TMessage& m);
  virtual void WMEnterSizeMove(gui::TMessage& m);
  virtual void WMExitSizeMove(gui::TMessage& m);
  virtual void WMMouseLeave(gui::TMessage& m);
  virtual void WMDpiChanged(gui::TMessage& m);
  virtual void WMWindowMenuRequest(gui::TMessage& m);
  virtual void WMPrint(gui::TMessage& m);
  virtual void WMPrintClient(gui::TMessage& m);
  virtual void WMIconicThumbnail(gui::TMessage& m);
  virtual void WMIconicLivePreview(gui::TMessage& m);
  virtual void WMPreviewRequest(gui::TMessage& m);
  virtual void CMVisibleChanged(gui::TMessage& m);
  virtual void CMEnabledChanged(gui::TMessage& m);
  virtual void CMColorChanged(gui::TMessage& m);
  virtual void CMMouseEnter(gui::TMessage& m);
  virtual void CMMenuChanged(gui::TMessage& m);
  virtual void CMShowingChanged(gui::TMessage& m);
  virtual void CMWinIniChange(gui::TMessage& m);
  virtual void CMControlListChange(gui::TMessage& m);
  virtual void CMRecreateWnd(gui::TMessage& m);
  virtual void CMSysFontChanged(gui::TMessage& m);
  virtual void CMChanged(gui::TMessage& m);
  virtual void CMFloat(gui::TMessage& m);
  virtual void CMBiDiModeChanged(gui::TMessage& m);
  virtual void CMMouseWheel(gui::TMessage& m);
  virtual void CMNoOwnFrame(gui::TMessage& m);
  // The unskinned branch's own cases.
  virtual void WMPrintUnskinned(gui::TMessage& m);
  virtual void CMVisibleChangedUnskinned(gui::TMessage& m);
  virtual void CMSysFontChangedUnskinned(gui::TMessage& m);
  virtual void AfterWindowPosChangedUnskinned(gui::TMessage& m);
  virtual void AfterNCDestroyUnskinned(gui::TMessage& m);
  // The form's own procedure, with the same record.
  void PassOn(gui::TMessage& m);
  // The system's menu line moved down by Growth below the caption it laid out, where the
  // grown title leaves it: its items' places, the clicks on them and the menus they open.
  void PlaceMenuLineBelowTitle(const RECT& window, const RECT& client, int32_t growth);
  // The form section paints the client differently when active and inactive.
  bool ClientLookVariesByState() const;
  // FormActive follows the activation; true when it changed.
  bool TakeActivation(bool active);
  // After a change of FormActive: a shown client whose look varies by state is painted again
  // in the new one, its controls' pictures of it taken afresh.
  void RepaintClientInState();
  // Minimize, maximize or restore with the form's own flight; False when it does not fly.
  bool PassAnimated(gui::TMessage& m, UINT command);
  // The manager's show animation plays for this form; the visible windowed children stop
  // (or start again) painting.
  bool ShowAnimated(TsSkinManager* mgr) const;
  void SetChildrenRedraw(bool on);
  // The form is, or shows first as, its minimized strip.
  bool ShowsMinimizedStrip() const;

 public:
  // ---- skinning on and off
  void InitSkin();
  void SetNonClientSkinned(bool active);
  void UpdateSysMenuStyle(bool skinning);
  void UpdateExtBorders(bool allowed);
  // A maximized form placed anew after it took or dropped its border window.
  void FollowMaximizedBorders(bool hadBorderWindow);
  // Where the form lies maximized (False: where the system puts it).
  bool MaximizedPlace(TacPlace& place);
  void RefreshBorders();
  void CreateAdapter();
  void FreeAdapter();
  void PassToAdapter(gui::TMessage& m);
  // The adapter skins the children of Control (the whole form when nullptr), or one more.
  void AdapterAddAllItems(gui::TWinControl* control);
  void AdapterAddNewItem(gui::TWinControl* control);
  void SkinLabel(gui::TControl* label, bool skinned);
  void FreeTitleAnimations();
  // The title's own parts: section indexes, title-bar items, the hot title element.
  void UpdateSectionIndexes();
  // Links the bar's items to this provider: skin sections and their painter.
  void PrepareTitleBarItems();
  // The title element Code becomes the hot one. A hot title-bar item, however it became
  // hot, goes back to normal once its fade finds the mouse elsewhere.
  void SetHotItem(int32_t code, bool repaint);
  bool TitleBarItemHot();
  // Menus and MDI.
  void HookFormMenus(bool active);
  bool RefreshMenuBar();
  void HookMenuLine();
  // The menu line drawn by the system again.
  void UnhookMenuLine();
  void UpdateMDIHook(bool on);
  // An MDI main form's companion that hooks its client window; nullptr for other forms.
  TsMDIForm* MDIForm = nullptr;
  // The MDI main form's frame image rebuilt and its frame and client repainted.
  static void RefreshMDIParent(bool full);
  // The frame image marked for a rebuild, the menu line counted again, the frame painted.
  void RefreshNC();
  // A system command of an MDI child: the MDI main form's menu line follows the child.
  void MDIChildSysCommand(gui::TMessage& m);
  // An MDI child under the main form's maximized active child: nothing of it shows, so it
  // paints nothing.
  bool HiddenBehindMaximized();
  // The system menu, the border window, the caption cover and the form's first set-up.
  void MakeSystemMenu();
  void ShowSystemMenu(int32_t x, int32_t y);
  void CompleteSetup();
  // The complete form image into the cache while the form still shows, for its hide.
  void CaptureHideImage();
  void CreateBorderForm();
  void FreeBorderForm();
  // The border window given up from inside a handler the border window itself may have
  // started (its own procedure, an update of it moving the form): the form has none from
  // now on, and the object, with its window, is freed once the stack has unwound
  // (AC_FREERETIREDBORDER posted to the form), or with the provider.
  void RetireBorderForm();
  // The same for a maximized form that may have no border window so; called from the
  // size and place notices, which may come from inside the border window's own update.
  void RetireBorderFormWhenMaximized();
  void FreeRetiredBorderForms();
  // The border window given up while the form shows: the form draws its whole frame and
  // title itself again, from an image made for it and in its full region (the region cut
  // for the border window would leave them bare). Retire: called from the size and place
  // notices, the border form is retired (its window freed at once), not freed.
  void FreeBorderFormForOwnFrame(bool retire = false);
  bool BorderWindowShown();
  void UpdateBorderWindow(bool repaint, uint8_t alpha = 255);
  void ShowCaptForm(bool show);
  // The form's image grown or shrunk around its centre to the size of a new density, on a
  // ticker thread; the form shows again, at its new size, when the image has arrived.
  void StartScaleAnimation(int32_t ppi, bool recreate);
  void ScaleAnimationStep(TacScaleThread* thread);
  // Where the form, at its new size, ends when it is placed at To: on the work area of its
  // monitor, its title (its border window's too) below the area's top.
  POINT KeptOnWorkArea(POINT to);
  // The form rescaled from OldPPI to Ppi by the manager: grown, it moves onto the work area
  // as the system places a window; scaled back, it returns where the growth found it (part
  // of the way back: where a scale from there to the new density puts it).
  void PlaceRescaledForm(int32_t oldPPI, int32_t ppi);
  // Where the form, at its new size, goes after a scale from OldPPI to Ppi that left it at
  // To (Before: its place before the scale). Keep: the work area holds it.
  POINT RescaledPlace(POINT before, POINT to, int32_t oldPPI, int32_t ppi, bool keep);
  // A form a larger scale moved onto the work area: its window's top-left corner before the
  // move, the density it had there, and its window's rectangle after the last scale. Moved
  // or sized by anything but a scale, the form forgets it and stays where it is put.
  struct TacGrownPlace {
    POINT From{};
    int32_t PPI = 0;
    RECT At{};
  };
  std::optional<TacGrownPlace> GrownPlace;
  void NoteRescaledPlace();
  void ForgetGrownPlaceWhenMoved();
  std::unique_ptr<TacScaleThread> ScaleThread;
  std::unique_ptr<TacScaleImage> ScaleImage;
  void NotifySkinEditor(HWND wnd);
  // Labels whose font colour follows the skin, with what they had before: their colour,
  // whether they followed their parent's font and whether they were see-through.
  struct TacLabelColor {
    uint32_t Color = 0;
    gui::TControl* Label = nullptr;
    bool ParentFont = false;
    bool Transparent = false;
  };
  std::vector<TacLabelColor> LabelColors;
  std::vector<rtl::TComponent*> ChildList;

  // The sequences behind the commands: a loaded skin applied to an unskinned form, the
  // repaint after a skin change, the form's own look given back.
  void ApplySkinSequence();
  void RepaintAfterSkinChange();
  void SwitchSkinOff();
  // Answers to the background and opaque-section queries of the children.
  bool AnswerBackgroundQuery(TacBackgroundQuery& query);
  LRESULT AnswerOpaqueSection(TacOpaqueSectionQuery& query);
  void SetWindowAlpha(uint8_t alpha);

  // ---- painting and the region
  void PaintFrame();
  // The four frame strips, W wide, of a borderless sizing window copied from the image.
  void PaintFrameStrips(HDC dc, int32_t w);
  void PaintClient(gui::TMessage& m);
  void PaintFormBackground(HDC dc);
  // The form's windowless controls painted into DC (the form's own DC when nil).
  void PaintGraphicControlsOn(HDC dc);
  void PrepareRegionRects() override;
  HRGN CreateRegion(int32_t x, int32_t y);
  // False when the form keeps whatever region it has (no frame of the skin's, held, or
  // before its first complete paint).
  bool UpdateRegion(bool redraw, bool setOnly);
  void RedrawNonClient();
  // The form's own scroll bars: skinned through a scroll hook while the form is skinned,
  // the system's (flat ones where the system has them) otherwise.
  void UpdateScrollHook();
  bool HasVisibleSkinnedScrollBars() const;
  // Neither the provider nor its form is being read in: option changes show at once.
  bool OptionsLive() const;
  // The form's window, or for an MDI form its client window: what switching skinning off
  // redraws.
  HWND RedrawTarget();
  int32_t RedrawLock = 0;
  bool RegionUpdating = false, RegionLocked = false, PaintSuppressed = false, InAnimation = false;
  // A change of the window's place is under way: between its WM_WINDOWPOSCHANGING and the
  // form's handling of WM_WINDOWPOSCHANGED.
  bool MoveApplying = false;
  // A frame paint came while the window had another size than the form and asked for a
  // later one (once: a window the system holds at another size does not ask on and on).
  bool FramePaintOwed = false;
  bool ButtonPressed = false, TallTitleMaximized = false, MenuHooked = false, UseOwnerDrawMenu = false;
  bool ScaleAnimation = true;
  int32_t HotItem = -1;
  std::unique_ptr<TsSystemMenu> SystemMenu;
  std::unique_ptr<TacBorderForm> BorderForm;
  std::vector<std::unique_ptr<TacBorderForm>> RetiredBorderForms;  // see RetireBorderForm
  std::unique_ptr<TacCtrlAdapter> Adapter;
  std::unique_ptr<TacScrollWnd> ScrollHook;

  // ---- the title under the mouse, its clicks, the system menu (sSkinProviderTitle.cpp),
  // sizing and system commands (sSkinProviderSizing.cpp), activation and showing
  // (sSkinProviderShow.cpp) and the border window (sSkinProviderBorder.cpp); the handlers
  // are above.
  bool RightClickPending = false;
  // The move loop under way was started by a caption press (its drag may blend the form).
  bool CaptionDrag = false;
  bool IconDoubleClicked = false;  // the icon was double-clicked while its menu waited
  bool PreviewRecreating = false;  // the window announced to the skin editor is being made anew
  bool AnimShown = false;
  bool WasMaximized = false;
  TacPlace LastBounds;  // left, top, width and height before a stretch across the work area
  // The client area the controls last took the form's background for: at the last size
  // the form heard of, or before that the one its first image was painted for.
  gui::TRect LastClientRect;
  // The system menu, made on first need when no skin application made it yet.
  TsSystemMenu* EnsureSystemMenu();
  int32_t HitTest(gui::TMessage& m);
  // What a click the border window passed on (hit code -1) lies on: the border window
  // answers for the title and frame, but the menu line, with a maximized MDI child's
  // buttons in it, is the form's own, as its own hit test says.
  int32_t BorderWindowHit(gui::TMessage& m);
  int32_t TitleItemAt(gui::TPoint p);
  // The title element under an image point counted as the hit test counts them (system
  // buttons, user buttons, title-bar items), the border window's as well as the form's.
  int32_t TitleElementAt(gui::TPoint p);
  TacTitleHitFacts TitleHitFacts();
  // The point of a mouse message in the image's coordinates (the border window's with one).
  gui::TPoint ImagePoint(const gui::TMessage& m);
  TacTitleButtonData* TitleButton(int32_t code);
  // The title-bar item a hit code names, when it is one of the bar's.
  TacTitleBarItem* TitleBarItemOf(int32_t code);
  // A title-bar item entered (Hot) or left: its events, state and hint, and its fade.
  void ItemHover(int32_t code, bool hot, bool repaint);
  // A hot title-bar item's hint: the application's hint at once, the bubble after the
  // application's hint pause while the mouse stays over the item.
  void ShowTitleItemHint(TacTitleBarItem* item);
  std::unique_ptr<TacTimer> HintTimer;
  TacTitleBarItem* HintItem = nullptr;
  gui::TRect HintRect;  // on the screen
  void FadeTitleBarItem(TacTitleBarItem* item);
  void ItemPress(int32_t code, gui::TPoint p);
  void ItemRelease(int32_t code, gui::TPoint p);
  void SetPressedItem(int32_t code);
  // A title button's new look fades in over it (glowing skins) instead of being drawn at once.
  bool FadesTitleButtons();
  void RepaintTitleButton(int32_t code);
  // A user title button's hint shown (Show) or taken away; other codes are left alone.
  void UserButtonHint(int32_t code, bool show);
  void EnableSysMenuItem(UINT command, bool enable, HMENU menu);
  // The window's own system menu given the commands the form allows in its state now (the
  // system sets them only as the menu opens, and greys a maximized MDI child's maximize
  // for good); the title buttons are drawn by them. Answers the menu, nullptr without one.
  HMENU SetNativeSysCommands();
  void BeginBlendMove();
  bool ExtBordersAllowed(bool forQuery);
  // UWP mode: the system's caption off while maximized, back otherwise.
  void UpdateUWPCaption(bool maximized);
  // Takes the layered style off a window, trying a few times: a destroyed window never
  // takes it, and the caller goes on.
  static bool RemoveLayeredStyle(HWND wnd);
  // ---- user title buttons and the title bar (sSkinProviderItems.cpp)
  TsTitleButtons& TitleButtons();
  TsTitleBar* TitleBar = nullptr;  // the form's bar, not owned
  // Links the bar (nullptr: none) both ways, each told when the other goes.
  void SetTitleBar(TsTitleBar* bar);
  // A form header is drawn: a positive height and a header section with more than one state.
  bool HeaderVisible();
  // One item in its state into R of a 32-bit bitmap (the title image or a fade's picture).
  void PaintTitleBarItem(TacTitleBarItem* item, const gui::TRect& r, gui::TBitmap& bmp);
  void AddUserButtons(TacTitleInput& in);
  void TakeTitleExtras(const TacTitleLayout& t);
  void PaintTitleBarItems(gui::TBitmap& cache);
  void PaintUserButtons(gui::TBitmap& cache);
  std::unique_ptr<TsTitleButtons> titleButtons_;

  // ---- passing looks and moves (sSkinProviderLooks.cpp, sSkinProviderMoves.cpp)
  // The veil over a disabled form: its image tinted by DisabledBlendColor; gone when enabled.
  std::unique_ptr<TacGlowForm> DisabledForm;
  void UpdateDisabledLook();
  // How many pictures the veils of all forms have taken of their forms: one for each change
  // a veiled form shows (for the benchmarks and the tests).
  static unsigned VeilPictures();
  // Posted to a veiled form activated in its own frame: its veil is put back over it.
  static UINT VeilCheckMessage() {
    static const UINT msg = RegisterWindowMessageW(L"KorvanVeilOrderCheck");
    return msg;
  }
  // Whether a disabled form shows the veil: a tint to show, or a blur.
  bool VeilWanted() const { return DisabledBlendValue < 255 || DisabledBlured; }
  void DisabledTintChanged();
  // The cached frame with the client area painted in.
  std::unique_ptr<gui::TBitmap> FormImageWithClient();
  // The cover over the frame while the system repaints the native caption.
  std::unique_ptr<TacCaptForm> CaptForm;
  void ShowCaptForm();
  void HideCaptForm();
  // The message to the form's own procedure with the frame covered meanwhile.
  void PassCovered(gui::TMessage& m);
  // Names of the forms that move with this one when they touch it as a drag starts.
  std::vector<std::string> GluedForms;
  void SnapToEdges(int32_t& x, int32_t& y);
  // How far the visible frame stands out beyond the window on each side: with a border window
  // the extra frame and title and the skin's align offsets, else nothing.
  TacRect BorderMargins();
  void UpdateGluedForms();
  void MoveGluedForms(bool useBorderPos);
  bool IsGluedTo(gui::TCustomForm* form);
  // The minimize and restore animation kept between the two (owned as a component).
  TacMinTimer* MinTimer = nullptr;
  TacMoveTimer* MoveTimer = nullptr;  // while a drag blends the form
  // ---- the menu line and the MDI window menu
  // The menu line's background as last painted, for repainting single items.
  std::unique_ptr<gui::TBitmap> MenuLineImage;
  gui::TMenuItem* HotMenuItem = nullptr;
  // The form's menus switched to the skinned menus (or back).
  // The menu line with its items into the image, below the title.
  void PaintMenuLine(gui::TBitmap& cache, int32_t imageWidth, int32_t state);
  // The menu line as the system draws a bar, for a manager that leaves menus unskinned.
  void PaintPlainMenuLine(gui::TBitmap& cache, int32_t imageWidth);
  // An item of the form's menu line: the form's own, or the active MDI child's merged in.
  bool InMenuLine(const gui::TMenuItem* item);
  // One main-menu item drawn again into the image (R there) and copied to the window; false
  // when the form's line has no such item.
  bool RepaintMenuItem(gui::TMenuItem* item, const gui::TRect& r, gui::TOwnerDrawState state);
  // A main-menu item the system draws on Canvas (R in the window's coordinates) in the
  // state it gives (pressed while its menu is open): into the image and onto the window and
  // Canvas at the line's place for it, through the border window when the form has one.
  // False for an item not in the form's line.
  bool ShowMenuItemState(gui::TMenuItem* item, gui::TCanvas& canvas, const gui::TRect& r, gui::TOwnerDrawState state);
  void WindowMenuItemClick(rtl::TObject* sender);
  // The visible MDI children in the client window's order, and the active one.
  std::vector<HWND> MDIChildren();
  HWND ActiveMDIChild();
  // A maximized MDI child's minimize, restore and close buttons in the MDI form's menu line
  // (hit codes 103, 102, 101), shown while the active child is maximized with a system menu.
  TacTitleButtonData MDIMin, MDIMax, MDIClose;
  bool ChildButtonsInMenuLine();
  void PaintMDIChildButtons(gui::TBitmap& cache, int32_t imageWidth);
  // The menu line's right end (where a maximized child's buttons lie) from the image into
  // the canvas of the form that covers it during a menu loop.
  void PaintMDIIcons(gui::TCanvas& canvas);

  // ---- what the animations, the thumbnails and the editor ask of the form
  // The provider a form answered AC_GETPROVIDER with; nullptr for none or another kind.
  static TsSkinProvider* ProviderOfAnswer(LRESULT answer);
  // WM_NCCREATE: handled as the branch says, then the new window takes the skin state.
  void PassOnNCCreate(gui::TMessage& m);
  gui::TCustomForm* AnimForm() override { return form_; }
  bool HasSkinData() override { return skinData_ != nullptr; }
  gui::TBitmap* FormImage() override;
  void PaintFormImage(gui::TBitmap& picture) override;
  bool PreparingHide() const override { return (formState_ & psAnimating) != 0; }
  // While the form hides, the border window is the window its image disappears in.
  std::unique_ptr<TacGlowForm> TakeSnapshotWindow() override;
  bool HideWithBorderWindow(gui::TMessage& m);
  bool HideInOwnFrame(gui::TMessage& m);
  // A move and size that shrinks the form in its border window (the left or top edge
  // dragged): the border window is cut to the new size first. True when the change is
  // passed on at once.
  bool BorderSizing(const WINDOWPOS& wp);
  // A smaller client area: the grip and the section's right-hand corner pictures drawn at
  // the old corner are painted again.
  void InvalidateRightCorners(HWND wnd);
  void SizeChanged(HWND wnd, const RECT& clientRect);
  bool DrawsNonClientArea() const override { return boolProps_[1]; }
  bool ServesForm() const override { return hooked_ && !IsDestroying(); }
  bool AllowsAnimation() const override { return AllowAnimation; }
  TsSkinManager* SkinManager() const override { return skinData_ ? skinData_->GetSkinManager() : nullptr; }
  bool AnimateMinimize() override;
  bool HasBorderWindow() override { return BorderForm && BorderForm->Handle(); }
  void DropBorderWindow() override;
  bool InOwnMinimize() const override { return (formState_ & psMinimizing) != 0; }
  void BeforeApplicationRestore() override;
  void MarkForRepaint() override;
  HWND BorderWindowHandle() override { return BorderForm ? BorderForm->Handle() : nullptr; }
  POINT BorderOffset() override;
  void RefreshBorderWindow() override;
  HWND AnimBorderWindow() override;
  void HoldBorderWindow(bool hold) override;
  void UpdateRegionAfterShow() override { UpdateRegion(true, true); }
  void AnimBorderShown() override;
  void FreezeForScale() override;
  void ThawAfterScale() override;
  void ChangeOver() override;
  void KeepBorderImage() override;
  bool PaintingForSkinChange() const override { return (formState_ & psCapturing) != 0; }
  void EndPaintingForSkinChange() override;
  bool HasKeptBorderImage() const override { return keptBorderImage_ != nullptr; }
  std::unique_ptr<gui::TBitmap> TakeKeptBorderImage() override { return std::move(keptBorderImage_); }
  void ShowKeptBorderImage(BYTE alpha) override;
  void RecomputeRegionAndFrame(bool dropOld) override;
  int32_t CurrentTitleHeight() override { return CaptionHeight(true); }
  // Asked first when the border window is hit-tested; a result other than 0 is the answer.
  std::function<void(gui::TMessage& msg)> OnExtHitTest;
  // The size grip over what lies behind it, into a DC of the window's size.
  void PaintGrip(HDC dc);

 protected:
  void Loaded() override;
  void Notification(rtl::TComponent* component, rtl::TOperation op) override;

 private:
  void Hook();
  void Unhook();
  LRESULT FrameWidthAnswer(LPARAM lParam);
  TacTitleInput TitleInput();
  TacClientQuery ClientQuery();
  TacBorderWidthQuery BorderWidthQuery(bool useSkin);
  void PaintTitle(gui::TBitmap& cache, int32_t width, int32_t state);
  // The skin's shadow in the image's margins around FrameRect and in the frame's transparent
  // corners (a border window's image).
  void PaintShadow(gui::TBitmap& cache, const gui::TRect& frameRect);
  // UWP mode: the window shadow around the client area, everything else see-through.
  void PaintUWPShadow(gui::TBitmap& cache, const gui::TRect& clientRect);
  void PaintIcon(gui::TBitmap& cache);
  void PaintCaptionText(gui::TBitmap& cache, int32_t frameW);
  void UseAddedTitleFont(gui::TCanvas& canvas, const TacSkinData& sd);
  void PaintGrip(gui::TBitmap& cache);
  // The form's own paint event drawn into the image's client part.
  void PaintFormOnCache(gui::TBitmap& cache, bool uwp);
  // The margin the form's BorderWidth keeps round its client area shows the client's ground:
  // a skin's frame wider than the window's own (a scaled skin on a form whose frame stays
  // the system's) would reach into it.
  void PaintMarginGround(const TacSectionSource& source, const TacBackgroundCache& behind, int state,
                         const gui::TRect& frameRect, gui::TPoint at, TBitmap32& px);
  HWND FormHandle() const;

  gui::TCustomForm* form_ = nullptr;
  std::unique_ptr<TsScrollWndData> skinData_;
  gui::TWndMethod oldWndProc_;
  bool passive_ = false;
  bool forDialog_ = false;
  bool hooked_ = false;
  // The form with its borders as it looked before a skin change (see KeepBorderImage).
  std::unique_ptr<gui::TBitmap> keptBorderImage_;
  // The veil's picture was asked for while the manager's change ran: taken as it ends.
  bool veilOwed_ = false;
  uint32_t formState_ = 0;
  bool boolProps_[5] = {true, true, true, true, false};
  std::string titleSkin_, menuLineSkin_;
  TsResizeMode resizeMode_ = TsResizeMode::rmStandard;
  int32_t sysCaptionHeight_ = -1;
  int32_t titleGrowth_ = 0;  // what the last frame computation added to the caption
  // The main menu's rows given the skin's scale; how much higher the form's line is now.
  int32_t FitMenuRows();
  bool placingMenuLine_ = false;
  std::unique_ptr<gui::TBitmap> titleRightPart_;
  int32_t titleRightRows_ = 0;
};

// ---------------------------------------------------------------- the grown title band
// A window whose frame the skin draws at its scale while the system lays the window out at
// its own density keeps a taller band above its client area, so that the scaled title fits
// in it. The growth of that band (TitleBandGrowth): the window's own top frame and the
// system's caption (the small one for SmallCaption) at the density the system gives the
// window, Density when the system does not tell; the skin drawn at Scale.
int32_t WindowTitleGrowth(HWND wnd, int32_t ownBorder, bool smallCaption, int32_t scale, int32_t density);
// The window's frame computed again after its band's growth changed by Change: it grows as
// much, so that the client area keeps its size. A maximized or minimized window keeps its
// place and size.
void ResizeForTitleGrowth(HWND wnd, int32_t change);
// The client area the system computed (WM_NCCALCSIZE's first rectangle) starts lower by the
// growth, never below its own bottom; what it moved by.
int32_t LowerClientByGrowth(RECT& client, int32_t growth);

// ---------------------------------------------------------------- desktop composition
// The desktop window manager's functions are looked up by name on first use; a missing
// library or function is a normal outcome (False, or E_NOTIMPL).

// Task-bar thumbnails and live previews of skinned forms are not answered (build switch).
inline constexpr bool UseIconicThumbnails = false;
void LoadDwmLibrary();
// Asked once per process; off before Windows 6.
bool IsCompositionEnabled();
HRESULT SetDwmWindowAttribute(HWND wnd, DWORD attribute, const void* value, DWORD size);
// The window's transition animations off (Disable) while its frame is skinned.
void SetDwmTransitions(HWND wnd, bool disable);
// Blur behind a window, optionally limited to a region (which is deleted in every case).
void EnableBlurBehind(HWND wnd, bool enable, HRGN region);
// The provider's image, kept in aspect inside MaxWidth x MaxHeight, as the window's
// task-bar thumbnail; False when there is no image, no function or the call fails.
bool SetIconicThumbnail(HWND wnd, TsSkinProvider* provider, int32_t maxWidth, int32_t maxHeight);
bool SetLivePreviewBitmap(HWND wnd, TsSkinProvider* provider);
void InvalidateIconicBitmaps(HWND wnd);
// The window asks for its task-bar pictures (On) or lets the system take them; only while
// thumbnails are answered (UseIconicThumbnails).
void SetWindowIconicPreview(HWND wnd, bool on);

// The element index names no border image: negative, or an element of image type 1.
bool NoBorderImage(int32_t index, const TacSkinData* skinData);
// The first windowed component owned (depth first) by Component whose window exists and
// has the dialog control ID; nullptr when none.
gui::TWinControl* FindControlByID(int id, rtl::TComponent* component);

// A form handles a change of pixels per inch; a second change meanwhile is dropped.
extern bool ScalingForm;
// The system asked whether the session may end: no state fades start any more.
extern bool ShutdownPending;
// The form announced to the outside skin editor; only it takes live-preview blocks.
extern HWND PreviewWindow;
// The window takes the region; a region it refuses is deleted. False when refused.
bool SetWindowRegion(HWND wnd, HRGN region, bool redraw);
// The glued-form table: emptied at shut-down; a form's entries dropped when it goes.
void ClearGluedForms();
void RemoveGluedEntries(gui::TCustomForm* form);
// The screen rectangle of the application window's task-bar button; empty when the shell
// has no such button or it cannot be read.
gui::TRect FindTaskBarButton(HWND appWnd);

// The whole form as it looks, its client area painted in, in a new 32-bit bitmap; nullptr
// without a cached image. With FreeCache the provider's image is let go afterwards.
std::unique_ptr<gui::TBitmap> CreateFormImage(TsSkinProvider* provider, bool freeCache);
// A topmost layered window showing what the window shows now, at its place and in its skin
// region (the provider's skin state, else the window's own); the caller frees it. nullptr
// for a window without size.
std::unique_ptr<TacGlowForm> CreateSnapshotForm(HWND wnd, TsSkinProvider* provider);

// The provider of the form that owns the component (up the owner chain), asked with
// AC_GETPROVIDER; nullptr when there is none.
TsSkinProvider* GetFormProvider(rtl::TComponent* component);

// The provider of the application's MDI main form, the provider of the MDI child that was
// last activated or maximized, and whether a child is being made while another is
// maximized (it then keeps its frame unpainted until it paints first).
extern TsSkinProvider* MDISkinProvider;
extern TsSkinProvider* MaxChildProvider;
extern bool NewChildOverMaximized;
// While a menu of an MDI main form with a maximized child is open, this borderless form
// covers the right end of its menu line with the skinned picture (the system draws the
// child's buttons there itself); nullptr otherwise.
extern gui::TForm* MDIIconsForm;
// The cover freed when the given provider (any, for nullptr) made it.
void FreeMDIIcons(TsSkinProvider* maker);
// The MDI main form's active child is maximized and has a system menu: its icon and its
// buttons take their places in the main form's menu line.
bool MaxChildHasSysMenu();

}  // namespace skin
