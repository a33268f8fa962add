// Controls: the windowless TControl, the windowed TWinControl and the two bases that
// paint themselves (TGraphicControl, TCustomControl). Objects outlive their window
// handles: a handle is created when first needed and can be destroyed and re-created.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "gui/Graphics.h"
#include "gui/Messages.h"
#include "gui/Types.h"
#include "rtl/Classes.h"

namespace gui {

using rtl::TComponent;
using rtl::TNotifyEvent;
using rtl::TObject;

class TWinControl;
class TCustomForm;
class TPopupMenu;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Starts the common controls library (it loads late, with its first call) once a process;
// the class layer calls it before its first common control's window. Windows of those
// classes made outside the class layer ask for it first.
void InitCommonControlsOnce();

// Asks the system for Wnd's WM_MOUSELEAVE. A window the mouse is no longer over (its move
// waited in the queue while the mouse went on) gets it at once, as the system promises;
// Wine may send none then, which would leave the window hovered.
// False when the system takes no request for the window.
bool TrackMouseLeave(HWND wnd);

// How a control is dragged: dkDock marks a form placed in a parent as docked there.
enum class TDragKind { dkDrag, dkDock };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
// Reading order: right to left reads, aligns and puts the vertical scroll bar on the
// left; NoAlign keeps left alignment; ReadingOnly only reads right to left.
enum class TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// What the system's locale allows: right-to-left reading only takes effect on a system
// set up for Middle-East languages (read from the system at start; a program may set it).
struct TSysLocale {
  bool MiddleEast = false;
};
extern TSysLocale SysLocale;
enum TShiftBit : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHandPoint = -21;

// The edges of its parent a control keeps its distance to when the parent is resized: both
// of one direction stretch it, neither keeps its centre where it was in proportion.
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
// Automatic: a press of the left button on the control starts dragging it at once.
enum class TDragMode { dmManual, dmAutomatic };
// Where the mouse stands over the control a drag passes: it came in, it left, it moved.
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

enum TControlStyleBit : unsigned {
  csAcceptsControls = 1u << 0,
  csCaptureMouse = 1u << 1,
  csClickEvents = 1u << 3,
  csSetCaption = 1u << 5,
  csOpaque = 1u << 6,
  csDoubleClicks = 1u << 7,
  csNoDesignVisible = 1u << 12,
};
enum TControlStateBit : unsigned {
  csLButtonDown = 1u << 0,
  csClicked = 1u << 1,
  csPalette = 1u << 2,
  csReadingState = 1u << 3,
  csFocusing = 1u << 5,
  csCreating = 1u << 6,
  csPaintCopy = 1u << 7,
  csDestroyingHandle = 1u << 9,
};

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
// The key is a UTF-16 code unit; a handler that sets it to 0 swallows the key.
using TKeyPressEvent = std::function<void(TObject* sender, wchar_t& key)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;
// Source is the control being dragged; X and Y are in the sender's client coordinates.
using TDragOverEvent =
    std::function<void(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TObject* sender, TObject* source, int x, int y)>;
// Target: the control the drag was dropped on and that took it (X and Y in its client
// coordinates), or nullptr (and 0, 0) when nothing took it.
using TEndDragEvent = std::function<void(TObject* sender, TObject* target, int x, int y)>;
// The object that stands for the drag: the handler may give one; none, the control itself.
using TStartDragEvent = std::function<void(TObject* sender, TObject*& dragObject)>;
// MousePos in client coordinates, (-1, -1) for the keyboard's menu key; a handler that sets
// Handled keeps the popup menu shut.
using TContextPopupEvent = std::function<void(TObject* sender, TPoint mousePos, bool& handled)>;

// The smallest and largest size a control may be given, 0 for no limit. OnChange hears of
// every change; a control sets it to bring its own size within the new limits.
class TSizeConstraints : public rtl::TPersistent {
  KORVAN_CLASS(TSizeConstraints)
 public:
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }
  int MaxWidth() const { return maxWidth_; }
  int MaxHeight() const { return maxHeight_; }
  void SetMinWidth(int v) { Set(minWidth_, v); }
  void SetMinHeight(int v) { Set(minHeight_, v); }
  void SetMaxWidth(int v) { Set(maxWidth_, v); }
  void SetMaxHeight(int v) { Set(maxHeight_, v); }
  // A width or height brought within the limits.
  int ConstrainWidth(int w) const { return Constrain(w, minWidth_, maxWidth_); }
  int ConstrainHeight(int h) const { return Constrain(h, minHeight_, maxHeight_); }
  // Called with the control the limits belong to.
  TNotifyEvent OnChange;
  TObject* Control = nullptr;

 private:
  void Set(int& field, int v) {
    v = v < 0 ? 0 : v;
    if (field == v) return;
    field = v;
    if (OnChange) OnChange(Control);
  }
  static int Constrain(int v, int lo, int hi) {
    if (hi > 0 && v > hi) v = hi;
    if (lo > 0 && v < lo) v = lo;
    return v;
  }
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

// One size a control is rescaled in, followed over its rescalings: scaled up and back, the
// size is what it was, not one rounded at every step, nor one the screen held smaller on the
// way. A size set since the last rescaling is where the next one starts.
class TScaleTrack {
 public:
  // Current scaled by M/D: the size asked for, remembered as what the control now has.
  int Scale(int current, int m, int d);
  // The size asked for last.
  int Asked() const { return asked_; }
  // The control took Value instead of the size asked for.
  void Took(int value) { got_ = value; }
  // The size went from From to To by itself (a frame that grew into it): when From is what
  // the control had taken, the next scaling goes on from the size asked for, not from To.
  void Followed(int from, int to) {
    if (started_ && got_ == from) got_ = to;
  }

 private:
  int base_ = 0, asked_ = 0, got_ = 0;
  bool started_ = false;
  int64_t num_ = 1, den_ = 1;
};

class TControl;
// Whether a control shows its hint. Set, it is the control's own (its ParentShowHint goes
// off); a control that follows its parent takes the parent's when it is placed and whenever
// the parent's changes.
class TShowHintFlag {
 public:
  explicit TShowHintFlag(TControl* control) : control_(control) {}
  TShowHintFlag(const TShowHintFlag&) = delete;
  operator bool() const { return value_; }
  TShowHintFlag& operator=(bool v);

 private:
  friend class TControl;
  TControl* control_;
  bool value_ = false;
};

class TControl : public TComponent {
  KORVAN_CLASS(TControl)
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  // Limits every size the control is given; a change brings the control within them.
  TSizeConstraints Constraints;
  // The limits rescaled by M/D, without moving the control meanwhile.
  void ScaleConstraints(int m, int d);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and in every parent up to a window that is on screen.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);

  // Caption and Text are one property, as in the class library.
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& s) { SetText(s); }
  std::string Text() const { return GetText(); }
  void SetText(const std::string& s) { SetTextBuf(s); }

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TFont& Font() { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }
  // The reading order; a control that follows its parent's (ParentBiDiMode, the default)
  // takes the parent's when it is placed and whenever the parent's changes.
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode m);
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool v);
  bool IsRightToLeft() const { return SysLocale.MiddleEast && biDiMode_ != TBiDiMode::bdLeftToRight; }
  bool UseRightToLeftReading() const { return IsRightToLeft(); }
  bool UseRightToLeftAlignment() const { return SysLocale.MiddleEast && biDiMode_ == TBiDiMode::bdRightToLeft; }
  bool UseRightToLeftScrollBar() const {
    return SysLocale.MiddleEast &&
           (biDiMode_ == TBiDiMode::bdRightToLeft || biDiMode_ == TBiDiMode::bdRightToLeftNoAlign);
  }
  // DrawText flags for this control's reading order: left and right alignment swapped for
  // right-to-left alignment, DT_RTLREADING added for right-to-left reading.
  UINT DrawTextBiDiModeFlags(UINT flags) const;
  UINT DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? DT_RTLREADING : 0; }
  // The extended window styles the reading order gives a window.
  DWORD BiDiExStyle() const;
  // The edges of the parent the control keeps its distance to (akLeft | akTop: none moves
  // it). The distances are those of the last size or place the control was given while its
  // parent had a window; the parent's resizes then move or stretch it.
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a);
  std::string Hint;
  TShowHintFlag ShowHint{this};
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);
  // Docked (dkDock) or free: what a docked form's skin reads (it keeps no region of its own).
  // A drag of a docking control runs the dock events instead of the drag events.
  TDragKind DragKind = TDragKind::dkDrag;
  TDragMode DragMode = TDragMode::dmManual;
  // The cursor while the control is dragged over a control that accepts it.
  TCursor DragCursor = crDrag;
  // Starts dragging the control with the mouse: at once, or once the mouse has moved
  // Threshold pixels (-1: 5) with the button down. OnStartDrag (OnStartDock) runs now; the
  // controls under the mouse are asked whether they accept it (OnDragOver), the one that
  // accepts when the button goes up gets OnDragDrop, and the control OnEndDrag (OnEndDock).
  // Losing the mouse or Escape ends the drag with nothing dropped.
  void BeginDrag(bool immediate, int threshold = -1);
  // The drag of this control ended: dropped where the mouse is, or (Drop false) cancelled.
  void EndDrag(bool drop);
  bool Dragging() const;
  // Asked while a drag passes over the control; by default it accepts when it has OnDragOver.
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);
  // The menu a right click (or the menu key) on the control opens at the mouse; a freed
  // menu is forgotten.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);

  unsigned ControlStyle = csClickEvents | csDoubleClicks;
  unsigned ControlState = 0;

  // The replaceable window procedure; by default it calls the virtual WndProc.
  TWndMethod WindowProc;
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

  virtual void Invalidate();
  void Repaint() { Invalidate(); Update(); }
  virtual void Update();
  void BringToFront();

  // Rescaling by M/D (for example a new pixels per inch over the old): ChangeScale scales
  // the bounds, the own font (one taken from the parent follows the parent's) and, in a
  // windowed control, every child; ScaleBy does the same but leaves the control where it is.
  virtual void ChangeScale(int m, int d);
  void ScaleBy(int m, int d);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TStartDragEvent OnStartDock;
  TEndDragEvent OnEndDock;
  // Runs before the popup menu opens (WM_CONTEXTMENU), and may keep it shut.
  TContextPopupEvent OnContextPopup;

  // Runs the click handler as a user's click does.
  virtual void Click();
  TCustomForm* ParentForm() const;
  // The pixels per inch the control's sizes are for now: its form's, which the form's
  // rescalings carry (96 off a form). A control not yet placed goes by the form of the
  // control that owns it.
  int CurrentPPI() const;
  // A size the system gives at its own density (GetSystemMetrics), grown or shrunk as the
  // control's form was rescaled, so that it keeps in step with the control's other sizes.
  int ScaledSystemMetric(int index) const;

  virtual void WndProc(TMessage& msg);
  // Runs the message's handler from the class's message table (KORVAN_MESSAGES), else
  // from its base classes' tables, else DefaultHandler.
  void Dispatch(TMessage& msg);
  virtual void DefaultHandler(TMessage& msg);
  // The table lookup Dispatch starts with; false when no class has a handler.
  virtual bool DispatchMessageMap(TMessage&) { return false; }

 protected:
  virtual std::string GetText() const { return text_; }
  virtual void SetTextBuf(const std::string& s);
  virtual void DoTextChanged() {}
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void VisibleChanged();
  virtual void BoundsChanged() {}
  virtual void DblClick();
  void Notification(TComponent* component, rtl::TOperation op) override;
  // WM_CONTEXTMENU: the control's popup menu opened at the message's screen point (the
  // control's corner for the keyboard's point -1, -1); False when the control has none.
  bool ShowContextMenu(TMessage& msg);
  void RequestAlign();
  // The distances to the parent's edges taken from where the control is now (or forgotten
  // while the parent has no window), and the control moved to keep them in a parent client
  // area of W x H.
  void UpdateAnchorRules();
  void AnchorToParent(int w, int h);
  // The parent's z-ordered child list, for BringToFront.
  static std::vector<TControl*>& SiblingsOf(TWinControl* parent);

  std::string text_;
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TFont font_;
  TScaleTrack fontScale_;
  // The edges, each followed over the rescalings: rescaled step by step, a control stands
  // where one rescaling by the whole factor puts it.
  TScaleTrack leftScale_, topScale_, rightScale_, bottomScale_;
  bool parentFont_ = true;
  TCursor cursor_ = crDefault;
  TAlign align_ = TAlign::alNone;
  TBiDiMode biDiMode_ = TBiDiMode::bdLeftToRight;
  bool parentBiDiMode_ = true;
  bool mouseInside_ = false;
  TPopupMenu* popupMenu_ = nullptr;
  TAnchors anchors_ = akLeft | akTop;
  struct {
    bool Valid = false;
    int ParentWidth = 0, ParentHeight = 0;
    TRect Bounds;
  } anchorRules_;
  bool anchoring_ = false;  // the control is being moved by its anchors
  bool parentShowHint_ = true;
  friend class TWinControl;
  friend class TShowHintFlag;
};

// Whether Caption marks Key (a UTF-16 code unit, any case) as its accelerator with "&"
// ("&&" is a plain "&").
bool IsAccel(unsigned key, const std::string& caption);

// A class's message handlers as named member functions, looked up by message number
// after the class's WndProc has run; a message the class does not list goes to the base
// class's table. Inside a handler, Inherited(msg) hands the message on the same way.
//   KORVAN_MESSAGES(TacGlowForm, TCustomForm, {WM_NCHITTEST, &TacGlowForm::WMNCHitTest})
#define KORVAN_MESSAGES(Class, Base, ...)                                           \
 public:                                                                            \
  bool DispatchMessageMap(::gui::TMessage& m) override {                           \
    static const struct {                                                           \
      UINT Msg;                                                                     \
      void (Class::*Handler)(::gui::TMessage&);                                     \
    } table[] = {__VA_ARGS__};                                                      \
    for (const auto& e : table)                                                     \
      if (e.Msg == m.Msg) {                                                         \
        (this->*e.Handler)(m);                                                      \
        return true;                                                                \
      }                                                                             \
    return Base::DispatchMessageMap(m);                                             \
  }                                                                                 \
                                                                                    \
 protected:                                                                         \
  void Inherited(::gui::TMessage& m) {                                              \
    if (!Base::DispatchMessageMap(m)) DefaultHandler(m);                            \
  }                                                                                 \
                                                                                    \
 private:

// How a windowed control's window is made; each class adjusts it after its base.
struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  // The window class registered for this control ("TEdit") and, for controls built on a
  // standard Windows control, the class it is made from ("EDIT").
  std::wstring WinClassName;
  std::wstring BaseClassName;
  UINT ClassStyle = CS_DBLCLKS;
};

// Which way a scroll bar runs (a scroll-bar control's or a form's own).
enum class TScrollBarKind { sbHorizontal, sbVertical };

class TWinControl : public TControl {
  KORVAN_CLASS(TWinControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { (void)Handle(); }
  void DestroyHandle();
  void RecreateWnd();
  // The window's styles brought to the reading order, which the children then follow.
  void ApplyBiDiMode();
  // The control that owns a window, or nullptr for windows of other code.
  static TWinControl* FromHandle(HWND h);
  // The window of other code this control's window lies in while it has no parent
  // control (a popup takes it as its owner). A child window moves to another such window
  // in place; otherwise the present window goes and the next one is made there.
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND w);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(static_cast<size_t>(i)); }
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  // Sends a message to every direct child control.
  void Broadcast(TMessage& msg);
  TControl* ControlAtPos(TPoint p) const;

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop = false;
  bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  void SetBounds(int left, int top, int width, int height) override;
  TRect ClientRect() const override;
  bool Showing() const override;
  void Invalidate() override;
  void Update() override;
  void SetEnabled(bool v) override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

  void WndProc(TMessage& msg) override;
  void DefaultHandler(TMessage& msg) override;
  void AlignControls();
  // Alignment held back until the last EnableAlign, which aligns once for all changes.
  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();
  bool AlignDisabled() const { return alignLevel_ > 0; }
  void ChangeScale(int m, int d) override;
  // Standard controls (edits, buttons) paint themselves and report their own clicks; our
  // own classes are painted here with their colour and their windowless children.
  bool IsStandardControl() const { return defWndProc_ != DefWindowProcW; }
  // Called while the parent is on screen: a change of the control's own visibility since
  // it was last announced goes through WindowProc as CM_SHOWINGCHANGED (Showing() already
  // at the new state), before its window shows or hides; when it shows, the windowed
  // controls inside are brought up to date first. A parent going off screen leaves its
  // controls as they are (they come back with it). Forms inside announce their own showing.
  void UpdateShowing();

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  // The window itself made and destroyed; an MDI child form has its MDI client do both.
  virtual HWND CreateWindowHandle(const TCreateParams& params, HMENU id);
  virtual void DestroyWindowHandle(HWND h) { DestroyWindow(h); }
  virtual void DestroyWnd();
  // Runs once the window exists: controls push their state (text, limits, items) into it.
  virtual void CreateHandleDone() {}
  // A window that takes its alignment and reading direction from its styles only when it
  // is made (the system's edit): a change of order then makes the window anew.
  virtual bool ReadsBiDiOnlyWhenMade() const { return false; }
  virtual void PaintWindow(HDC dc);
  void PaintControls(HDC dc);
  // Key handling shared by every windowed control; returns true when the key was eaten.
  virtual bool DoKeyPress(wchar_t& key);
  virtual bool DoKeyDown(WORD& key, TShiftState shift);
  std::string GetText() const override;
  void SetTextBuf(const std::string& s) override;
  void FontChanged() override;
  void ColorChanged() override;
  void VisibleChanged() override;
  HBRUSH BackgroundBrush();
  // A margin of Width pixels between the window's frame and its client area (a BorderWidth):
  // InsetClientArea takes it from the client rectangle WM_NCCALCSIZE's default answer
  // gave; PaintClientMargin fills it with the control's colour after the frame is drawn,
  // since the system draws nothing there.
  static void InsetClientArea(TMessage& msg, int width);
  void PaintClientMargin();
  void UpdateHoverChild(TControl* c);
  std::vector<TWinControl*> WindowedChildren() const;
  bool HasWindowedChild(const TWinControl* c) const;
  // UpdateShowing for every windowed child but forms.
  void UpdateChildrenShowing();

  HWND handle_ = nullptr;
  HWND parentWindow_ = nullptr;
  WNDPROC defWndProc_ = DefWindowProcW;
  std::vector<TControl*> controls_;   // z-order, bottom first
  std::vector<TWinControl*> tabList_;  // windowed children in tab order
  HBRUSH brush_ = nullptr;
  TColor brushColor_ = clNone;
  TControl* hoverChild_ = nullptr;
  TControl* captureChild_ = nullptr;
  bool tracking_ = false;
  int alignLevel_ = 0;
  DWORD madeBiDiEx_ = 0;  // the reading-order styles the window was made with
  bool showingSent_ = false;  // the showing state CM_SHOWINGCHANGED last announced

 private:
  void CreateHandleTree();
  void ReflectToChild(TMessage& msg, HWND child);
  void MouseToChildren(TMessage& msg);
  static LRESULT CALLBACK EntryWndProc(HWND h, UINT m, WPARAM w, LPARAM l);
  void WMPaint(TMessage& msg);
  void WMPrintClient(TMessage& msg);
  void WMEraseBkgnd(TMessage& msg);
  void WMReflectFromLParam(TMessage& msg);
  void WMNotify(TMessage& msg);
  void WMDrawItem(TMessage& msg);
  void WMMeasureItem(TMessage& msg);
  void CNCtlColor(TMessage& msg);
  void CMDialogKey(TMessage& msg);
  friend class TApplication;
  friend class TControl;

  KORVAN_MESSAGES(TWinControl, TControl, {WM_PAINT, &TWinControl::WMPaint},
                  {WM_PRINTCLIENT, &TWinControl::WMPrintClient}, {WM_ERASEBKGND, &TWinControl::WMEraseBkgnd},
                  {WM_COMMAND, &TWinControl::WMReflectFromLParam}, {WM_NOTIFY, &TWinControl::WMNotify},
                  {WM_CTLCOLORBTN, &TWinControl::WMReflectFromLParam},
                  {WM_CTLCOLOREDIT, &TWinControl::WMReflectFromLParam},
                  {WM_CTLCOLORLISTBOX, &TWinControl::WMReflectFromLParam},
                  {WM_CTLCOLORSTATIC, &TWinControl::WMReflectFromLParam},
                  {WM_CTLCOLORSCROLLBAR, &TWinControl::WMReflectFromLParam},
                  {WM_DRAWITEM, &TWinControl::WMDrawItem}, {WM_MEASUREITEM, &TWinControl::WMMeasureItem},
                  {WM_HSCROLL, &TWinControl::WMReflectFromLParam},
                  {WM_VSCROLL, &TWinControl::WMReflectFromLParam}, {CN_CTLCOLOREDIT, &TWinControl::CNCtlColor},
                  {CN_CTLCOLORSTATIC, &TWinControl::CNCtlColor}, {CN_CTLCOLORBTN, &TWinControl::CNCtlColor},
                  {CN_CTLCOLORLISTBOX, &TWinControl::CNCtlColor}, {CM_DIALOGKEY, &TWinControl::CMDialogKey},
                  {CM_DIALOGCHAR, &TWinControl::CMDialogKey})
};

// A windowless control painted by its parent.
class TGraphicControl : public TControl {
  KORVAN_CLASS(TGraphicControl)
 public:
  explicit TGraphicControl(TComponent* owner);
  TCanvas& Canvas() { return canvas_; }

 protected:
  virtual void Paint() {}
  void WndProc(TMessage& msg) override;
  TCanvas canvas_;
};

// A windowed control that paints itself on its own canvas.
class TCustomControl : public TWinControl {
  KORVAN_CLASS(TCustomControl)
 public:
  explicit TCustomControl(TComponent* owner);
  TCanvas& Canvas() { return canvas_; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;
  TCanvas canvas_;
};

// Registers "Color" and "Font" of every control for reading by name (once).
void RegisterControlProperties();

// Win32 modifier state in the class library's form.
TShiftState KeyboardShiftState();

}  // namespace gui
