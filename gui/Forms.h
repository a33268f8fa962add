// Forms, the application object and the screen. Every window of the program is a form
// built once at start-up and shown modally; the login form is the main form.
#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "gui/Controls.h"
#include "gui/HintWindow.h"

namespace gui {

class TMainMenu;
class TMenuItem;

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIconBit : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TTileMode { tbHorizontal, tbVertical };
enum TFormStateBit : unsigned { fsCreating = 1, fsVisible = 2, fsShowing = 4, fsModal = 8 };

class TCustomForm;

// One of a form's own scroll bars. The form shows it while what it holds (Range, in client
// pixels) is larger than its client area, and moves its children as the bar scrolls.
class TControlScrollBar {
 public:
  TControlScrollBar(TCustomForm& form, TScrollBarKind kind) : form_(form), kind_(kind) {}
  TScrollBarKind Kind() const { return kind_; }
  int Range() const { return range_; }
  void SetRange(int range);
  // How far the contents are scrolled, from 0 to Range less the client extent.
  int Position() const { return position_; }
  void SetPosition(int position);
  // Off: the bar never shows, whatever the range.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // The step of the bar's arrows.
  int Increment = 8;
  // The bar is on the form now.
  bool IsScrollBarVisible() const;

 private:
  friend class TCustomForm;
  int Bar() const { return kind_ == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT; }
  int ClientExtent() const;
  void ScrollMessage(WORD code);

  TCustomForm& form_;
  TScrollBarKind kind_;
  int range_ = 0, position_ = 0;
  bool visible_ = true;
};

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TCustomForm : public TWinControl {
  KORVAN_CLASS(TForm)
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TPosition Position = TPosition::poDesigned;
  TFormStyle FormStyle = TFormStyle::fsNormal;
  TWindowState WindowState = TWindowState::wsNormal;
  bool KeyPreview = false;
  // The form follows the pixels per inch of its monitor: a change the system announces
  // (WM_DPICHANGED) rescales it from PixelsPerInch, the density its sizes are for now.
  bool Scaled = true;
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int ppi) { if (ppi > 0) pixelsPerInch_ = ppi; }
  // The client size, the size limits, the font and the children rescaled by M/D; the form
  // stays where it is and PixelsPerInch follows.
  void ChangeScale(int m, int d) override;
  // The client size the last rescaling asked for; the form may have less (the screen
  // holds it), and scaled back it has its size again.
  TSize ScaledClientSize() const { return TSize{scaleWidth_.Asked(), scaleHeight_.Asked()}; }
  // The form took the client size it has now for the one the rescaling asked for.
  void NoteScaledClientSize();
  // The frame grew into the client area (a grown title or menu line in a window the
  // screen holds): a client size the last scaling left it with is followed, so that scaling
  // back returns to the size asked for before.
  void FollowClientSize(int oldWidth, int oldHeight);
  int ModalResult = mrNone;
  unsigned FormState() const { return formState_; }
  // The whole form drawn with a constant alpha (a layered window) while AlphaBlend is on.
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool on);
  uint8_t AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(uint8_t alpha);
  // A margin in the form's colour between the frame and the client area, all round.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

  void SetClientSize(int width, int height);
  void SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
  void SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
  TRect ClientRect() const override;

  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  // An MDI main form (fsMDIForm): the item of its main menu whose submenu lists the
  // children, and the MDI client window that holds them (made with the form's window).
  // An MDI child (fsMDIChild) lives in the MDI client of the main form (or, without an MDI
  // main form, of the first MDI form there is); closing one frees it unless OnClose says
  // otherwise.
  TMenuItem* WindowMenu = nullptr;
  HWND ClientHandle = nullptr;
  TTileMode TileMode = TTileMode::tbHorizontal;
  // The children in the client's window order: the active one first.
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int i) const;
  TCustomForm* ActiveMDIChild() const;
  void Cascade();
  void Tile();
  void ArrangeIcons();
  void Next();
  void Previous();
  // The window list and the frame menu handed to the MDI client again (after the menu
  // was rebuilt): a maximized child's buttons come back into the menu line.
  void MDIMenuChanged();
  // WindowState set and, when the window is on screen, applied to it.
  void SetWindowState(TWindowState state);
  // Frees the form once the messages already queued for it are handled.
  void Release();

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  // Moves the focus from `from` (the focused window when nullptr) to the next (or
  // previous) control that takes the Tab key; that control becomes the active control.
  void SelectNext(bool forward, HWND from = nullptr);

  // Shows the form and runs its own message loop until ModalResult is set; the
  // activation handler runs once, right after the form appears.
  int ShowModal();
  void Show();
  void Close();
  bool CloseQuery();
  bool Active() const;
  // The form is on screen. While CM_SHOWINGCHANGED is under way it already answers the
  // new state, before the window itself has come or gone.
  bool Showing() const override;
  // Runs the activation handler, as showing the form does. An exception it raises goes
  // to the caller; when the form's own showing runs it, to the exception box.
  void Activate();
  // The activation that showing the form runs, with its own exception boundary.
  void ActivateShown();

  // The form's own painting, over its background, on its canvas.
  TNotifyEvent OnPaint;
  TCanvas& Canvas() { return canvas_; }
  // A form scrolls its children when what they need does not fit its client area.
  TControlScrollBar HorzScrollBar{*this, TScrollBarKind::sbHorizontal};
  TControlScrollBar VertScrollBar{*this, TScrollBarKind::sbVertical};
  // Puts both bars on or off the form as their ranges and the client area now say.
  void UpdateScrollBars();

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  HWND CreateWindowHandle(const TCreateParams& params, HMENU id) override;
  void DestroyWindowHandle(HWND h) override;
  // A menu freed before the form is forgotten.
  void Notification(TComponent* component, rtl::TOperation op) override;
  // An MDI form's unhandled messages go to the frame's default procedure, an MDI child's
  // to the child's.
  void DefaultHandler(TMessage& msg) override;
  // A change of Visible that shows or hides the form is sent through WindowProc as
  // CM_SHOWINGCHANGED, so whoever hooks the form works around the window's coming and going.
  void VisibleChanged() override;
  void DestroyWnd() override;
  // The form's own handling of CM_SHOWINGCHANGED: puts the window on screen placed,
  // activated and focused, or takes it off; OnShow and OnHide run here. fsShowing is in
  // FormState meanwhile.
  void CMShowingChanged(TMessage& msg);
  virtual void DoShowing();
  void SetTextBuf(const std::string& s) override;
  void PlaceOnScreen();
  // Whether the show places the form in the middle of the screen (PlaceOnScreen).
  bool CentersOnScreen() const;
  virtual void DoClose(TCloseAction& action);
  void PaintWindow(HDC dc) override;

  unsigned formState_ = 0;
  TCanvas canvas_;
  TMainMenu* menu_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  // The window's control noted as the active one, when it is one of this form's own.
  void NoteActiveControl(HWND wnd);
  int clientWidth_ = -1, clientHeight_ = -1;
  TScaleTrack scaleWidth_, scaleHeight_;
  int pixelsPerInch_ = 96;

 private:
  void ApplyAlphaBlend();
  void WMGetMinMaxInfo(TMessage& msg);
  void WMNCCalcSize(TMessage& msg);
  void WMNCPaint(TMessage& msg);
  int borderWidth_ = 0;
  bool alphaBlend_ = false;
  uint8_t alphaBlendValue_ = 255;
  bool showing_ = false;          // the state the last CM_SHOWINGCHANGED announced
  bool showingChanging_ = false;  // CM_SHOWINGCHANGED is under way
  bool makingToShow_ = false;     // the window is made by the show that follows
  // Where a window made by its show was put for that show (PlaceOnScreen's place, taken
  // at the creation); empty when it was not, or once the show has placed it.
  std::optional<RECT> madePlaced_;
  // Runs an event handler of the form's showing; its error goes to the exception box.
  void RunShowingEvent(const TNotifyEvent& event);
  void WMClose(TMessage& msg);
  void WMCommand(TMessage& msg);
  void WMInitMenuPopup(TMessage& msg);
  void WMSysCommand(TMessage& msg);
  void WMMenuItemPaint(TMessage& msg);
  void WMMenuChar(TMessage& msg);
  void WMActivate(TMessage& msg);
  void WMWindowPosChanged(TMessage& msg);
  void WMDpiChanged(TMessage& msg);
  void WMSize(TMessage& msg);
  void CMRelease(TMessage& msg);
  // An MDI child's menu shows in its MDI form's menu bar while the child is active.
  void WMMDIActivate(TMessage& msg);
  void MergeMenu(bool merge);
  // The form's menu joins the main form's bar instead of being its own (AutoMerge).
  bool MenuAutoMerged() const;
  // The MDI form whose client an MDI child is made in.
  static TCustomForm* MDIFrame();
  void PlaceMDIClient();
  bool mdiChildWindow_ = false;  // the window was made by an MDI client
  bool mdiMenuChanging_ = false;  // MDIMenuChanged is handing the client the menus
  void WMScroll(TMessage& msg);
  // Moves the children by the change of a bar's position.
  void ScrollContents(int dx, int dy);
  friend class TControlScrollBar;
  bool updatingScrollBars_ = false;

  KORVAN_MESSAGES(TCustomForm, TWinControl, {WM_CLOSE, &TCustomForm::WMClose}, {WM_COMMAND, &TCustomForm::WMCommand},
                  {WM_INITMENUPOPUP, &TCustomForm::WMInitMenuPopup}, {WM_ACTIVATE, &TCustomForm::WMActivate},
                  {WM_SYSCOMMAND, &TCustomForm::WMSysCommand},
                  {WM_MEASUREITEM, &TCustomForm::WMMenuItemPaint}, {WM_DRAWITEM, &TCustomForm::WMMenuItemPaint},
                  {WM_MENUCHAR, &TCustomForm::WMMenuChar},
                  {WM_WINDOWPOSCHANGED, &TCustomForm::WMWindowPosChanged},
                  {WM_GETMINMAXINFO, &TCustomForm::WMGetMinMaxInfo}, {WM_DPICHANGED, &TCustomForm::WMDpiChanged},
                  {WM_NCCALCSIZE, &TCustomForm::WMNCCalcSize}, {WM_NCPAINT, &TCustomForm::WMNCPaint},
                  {WM_SIZE, &TCustomForm::WMSize}, {CM_RELEASE, &TCustomForm::CMRelease},
                  {WM_MDIACTIVATE, &TCustomForm::WMMDIActivate},
                  {WM_HSCROLL, &TCustomForm::WMScroll}, {WM_VSCROLL, &TCustomForm::WMScroll},
                  {CM_SHOWINGCHANGED, &TCustomForm::CMShowingChanged},
                  {CM_BIDIMODECHANGED, &TCustomForm::CMBiDiModeChanged})
  // The main menu follows the form's reading order (CM_MENUCHANGED tells of the new layout).
  void CMBiDiModeChanged(TMessage& msg);
};

class TForm : public TCustomForm {
  KORVAN_CLASS(TForm)
 public:
  using TCustomForm::TCustomForm;
};

// A group of controls built once and put on forms as one piece: a plain container that
// takes its parent's colour.
class TFrame : public TCustomControl {
  KORVAN_CLASS(TFrame)
 public:
  explicit TFrame(TComponent* owner);
};

using TExceptionEvent = std::function<void(TObject* sender, const std::exception_ptr& e)>;

class TApplication : public TComponent {
  KORVAN_CLASS(TApplication)
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // Common controls, COM for the picture codecs, the locale's separators.
  void Initialize();
  std::string Title() const { return title_; }
  void SetTitle(const std::string& t);
  // The hidden top-level window that owns every form.
  HWND Handle() const { return handle_; }

  TCustomForm* MainForm() const { return mainForm_; }
  // Creates a form or data module owned by the application; the first form becomes
  // the main form.
  template <class T>
  void CreateForm(T*& ref) {
    ref = new T(this);
    if constexpr (std::is_base_of_v<TCustomForm, T>) {
      if (!mainForm_) mainForm_ = ref;
    }
  }
  void SetMainForm(TCustomForm* f) { mainForm_ = f; }

  // Asked to show the help topic of that context (a box's Help button, for one); true when
  // a handler showed it. Without OnHelp nothing shows.
  std::function<bool(unsigned context)> OnHelp;
  bool HelpContext(unsigned context) { return OnHelp ? OnHelp(context) : false; }

  // Shows the main form, runs its activation and the message loop until Terminate.
  void Run();
  // The first half of Run: the main form on screen and activated.
  void ShowMainForm();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // The whole program goes to the task bar: the application window is minimized and the
  // forms it owns are hidden with it; Restore brings them back as they were.
  void Minimize();
  void Restore();
  TNotifyEvent OnMinimize;
  TNotifyEvent OnRestore;
  // Handles one message, waiting for one when the queue is empty.
  void HandleMessage();
  // Handles every message in the queue, then returns.
  void ProcessMessages();

  // Hooks on the application window: each sees the window's messages first, in the
  // order hooked; a hook that answers true has handled the message. Unhooking (also from
  // inside a hook) takes the id HookMainWindow gave.
  using TWindowHook = std::function<bool(TMessage& msg)>;
  int HookMainWindow(TWindowHook hook);
  void UnhookMainWindow(int id);

  // An exception that escaped an event handler: OnException, else the exception box.
  // Never throws, so window procedures and timers can call it from their boundary.
  // `background`: it comes from work nobody asked for just now (a timer's tick), which
  // OnException can tell by HandlingBackground.
  void HandleException(const std::exception_ptr& e, bool background = false);
  bool HandlingBackground() const { return background_; }
  void ShowException(const std::string& message);
  TExceptionEvent OnException;

  // The class hint windows are made from, and the pauses (ms) before a hint shows, before
  // the next one shows while hints are on, and before it hides again.
  THintWindowClass HintWindowClass;
  // The application's reading order, which windows of other code (its message boxes and
  // native dialogs) follow.
  TBiDiMode BiDiMode = TBiDiMode::bdLeftToRight;
  int HintPause = 500;
  // The hint of what the mouse is over (status lines show it); False: no hint shows.
  std::string Hint;
  bool ShowHint = true;
  int HintShortPause = 50;
  int HintHidePause = 2500;

 private:
  bool ProcessMessage(MSG& msg);
  bool IsMDIMsg(MSG& msg);
  bool IsKeyMsg(MSG& msg);
  bool IsCloseKey(const MSG& msg);
  bool IsMenuKey(const MSG& msg);
  static LRESULT CALLBACK AppWndProc(HWND h, UINT m, WPARAM w, LPARAM l);
  bool CallHooks(TMessage& msg);
  std::vector<std::pair<int, TWindowHook>> hooks_;
  int lastHookId_ = 0;
  std::string title_;
  HWND handle_ = nullptr;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool background_ = false;
  // The key (F10 or Alt) pressed alone so far, whose release opens the menu bar.
  WPARAM menuKeyDown_ = 0;
  friend class TCustomForm;
};

// One display of the desktop, in virtual-screen pixels.
struct TMonitor {
  HMONITOR Handle = nullptr;
  TRect BoundsRect;
  TRect WorkareaRect;
  bool Primary = false;
};

class TScreen : public TComponent {
  KORVAN_CLASS(TScreen)
 public:
  explicit TScreen(TComponent* owner);
  // The cursor shown over every window of the program; crDefault lets each control
  // show its own.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  HCURSOR Cursors(TCursor c);
  void SetCursors(TCursor c, HCURSOR h) { cursors_[c] = h; }
  // A cursor of the program's own, loaded when Cursors first asks for it (a cursor loaded
  // asks the display, which costs its time while nothing shows it yet).
  void SetCursorLoader(TCursor c, HCURSOR (*load)()) {
    loaders_[c] = load;
    cursors_.erase(c);  // a stand-in taken before the loader came gives way to it
  }

  TCustomForm* ActiveForm() const { return activeForm_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int i) const { return forms_.at(static_cast<size_t>(i)); }
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  static int PixelsPerInch();
  // The displays as the system lists them now, the primary one among them.
  std::vector<TMonitor> Monitors() const;

 private:
  friend class TCustomForm;
  TCursor cursor_ = crDefault;
  std::map<TCursor, HCURSOR> cursors_;
  std::map<TCursor, HCURSOR (*)()> loaders_;
  TCustomForm* activeForm_ = nullptr;
  std::vector<TCustomForm*> forms_;
};

extern TApplication* Application;
extern TScreen* Screen;

// Creates the application and screen objects once for the process.
void InitApplication();
// Frees them again (tests).
void DoneApplication();

// Runs the busy cursor over the whole program for the lifetime of the object.
class TBusyCursor {
 public:
  TBusyCursor();
  ~TBusyCursor();

 private:
  TCursor saved_;
};

}  // namespace gui
