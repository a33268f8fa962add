// What the window hooks share for painting: a hooked window's bounds, its skin image
// painted over its parent's background, the fonts the hooks write with (the skin's main
// font in place of the window's own), the question to the top-level window, and the
// scroll hook of our controls that carry bar sizes of their own.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gui/Graphics.h"
#include "skin/core/sCommonData.h"

namespace skin {

class TacScrollWnd;
class TacEditWnd;
struct TacGlyphDrawParams;

// The window's rectangle, its parent and the parent's rectangle (screen), its size
// (negative as 0) and its place in the parent's client area.
struct TWndBounds {
  HWND ParentWnd = nullptr;
  RECT WndRect{};
  RECT ParentRect{};
  POINT WndSize{};
  POINT WndPos{};
};
TWndBounds GetWndBounds(HWND wnd);
// The message changes how the window's caption is written (its font, its text as the class
// layer tells it, its style or reading order): a picture with the caption is out of date.
bool ChangesCaptionLook(UINT msg);
// For a window that shows its parent's ground: at WM_WINDOWPOSCHANGING, a move to another
// place on the parent is made without copying the window's old pixels (they hold the ground
// of the old place), so the window paints itself afresh where it lands.
void RepaintGroundWhenMoved(HWND wnd, const gui::TMessage& m);
// A paint message's work for a hook that paints its whole window into the window's own DC:
// the window, its frame and background marked as painted. BeginPaint would also hide and
// show a caret, fetch the update region, send the frame and background messages and hand
// out a DC clipped to that region, which costs a window with no caret, no frame and no
// background of its own four calls into the window server where this costs one. Made
// before the paint, as BeginPaint: what the paint itself marks for painting again is kept.
// The DC it hands out keeps the paint where BeginPaint's would. A window's DC leaves out a
// sibling lying over it only when the window clips its siblings and paints with its own
// clipping (a button class paints with its parent's): any other window paints only what
// was marked (one call more, for the marked region), so a sibling over it stays whole
// beside the marked part.
class TWholePaint {
 public:
  explicit TWholePaint(HWND wnd);
  ~TWholePaint();
  TWholePaint(const TWholePaint&) = delete;
  TWholePaint& operator=(const TWholePaint&) = delete;
  // The window's DC, fetched at the first call and given back with the paint.
  HDC DC();

 private:
  HWND wnd_;
  HRGN marked_ = nullptr;  // what was marked for painting, when the DC keeps within it
  HDC dc_ = nullptr;
};
// BeginPaint and EndPaint of a hook's own paint, the window marked while BeginPaint runs:
// the frame paint and the background erase that BeginPaint sends then belong to this
// paint (Running), so a hook makes its picture and asks its parent once for all of it. A
// hook whose paint paints all that the erase would answers that erase as done without
// painting; one whose erase paints takes the picture its frame paint just made.
class TBeginPaint {
 public:
  explicit TBeginPaint(HWND wnd);
  ~TBeginPaint();
  TBeginPaint(const TBeginPaint&) = delete;
  TBeginPaint& operator=(const TBeginPaint&) = delete;
  HDC DC() const { return dc_; }
  // The number of the paint whose BeginPaint runs for the window on this thread; 0 for none.
  static uint64_t Running(HWND wnd);

 private:
  HWND wnd_;
  PAINTSTRUCT ps_{};
  HDC dc_ = nullptr;
};
// Where the window stands in its parent's background image: a mirrored parent counts its
// client X from the right, while its image runs from the left.
gui::TPoint PlaceInParentImage(const TWndBounds& bounds);

// What lies behind the window, asked of its parent the one way the window's image, its
// corners and its scroll bars' corner all ask it, so that in one background round the
// parent answers once: a parent control of ours directly (its window would answer the
// same while no other code has subclassed it), any other parent by its window; the
// window's own background colour without a parent. NoAnswer: what a parent control that
// gives no answer stands for, its own colour or the colour its window would answer.
enum class TNoAnswer { ParentControlsColour, WindowsColour };
void AskWhatLiesBehind(TsCommonData& data, HWND wnd, const TWndBounds& bounds, TacBackgroundQuery& q,
                       TNoAnswer noAnswer);

// The window's section painted into the skin state's image (32 bits, the window's size) over
// the parent's background; nothing unless the image is marked out of date. A parent that
// is itself not ready leaves the image as it is and marks the state updating. DialogMode:
// a flat control of a native dialog (the button face framed in the skin's border colour).
// A borderless edit gets the background only; a disabled one-line edit its text in the
// section's font colour; a disabled control of ours the disabled look over all of it.
void PaintWindowCache(TsCommonData& data, HWND wnd, bool dialogMode);
// The ground and the text of a flat control of a native dialog: the face and the window
// text as the skin answers them (the system's while no skin is loaded), so a dialog's edits,
// lists and trees follow each skin as the dialog itself does.
uint32_t DialogControlFace(TsSkinManager* manager);
uint32_t DialogControlText(TsSkinManager* manager);
// The control's section changes its look between states: it is skinned and its border
// element has several frames or the section several states. CheckKind: not for the kinds
// that never take a hot state, nor while the manager's animations are off.
bool HasAnimatedStates(TsCommonData& data, bool checkKind);

// The corners that the section's border element leaves see-through take, in the state's
// image, what the parent shows behind the window (not for a native dialog's controls).
void PaintCacheCorners(TsCommonData& data, int state, HWND wnd);
// Both in one go, in one background round: the parent is asked once for the image and its
// corners.
void PaintWindowCacheAndCorners(TsCommonData& data, int state, HWND wnd, bool dialogMode);

// The main font name the skin manager asks for: the skin's (from the skin), its own
// (custom), or Name unchanged.
std::string GetMainFontName(const std::string& name);
// The main font name put into a font record; False (record unchanged) when none is set or
// it does not fit the face-name field.
bool ApplyMainFontW(LOGFONTW& font);
// The same for a font described in the ANSI code page: the name written in the system's code
// page, not applied when the code page cannot write it or it takes more than 31 bytes there.
bool ApplyMainFontA(LOGFONTA& font);
// The system's non-client font of a kind: 1 caption, 2 small caption, 3 menu, 4 status,
// any other the message font; height 0 when the system gives none.
void GetNonClientFont(int kind, LOGFONTW& font);

// The state's cache made a 32-bit image of the size (kept when it has it already).
void EnsureCache(TsCommonData& data, int width, int height);
// Whether a pressed control of the state's section draws its content one pixel right and
// down: unless both the manager's option and the section's own flag are off.
bool IsContentShifted(TsCommonData& data);
// Whether the window is painted by its hook: a skin is loaded and the state has a section.
bool HookPaints(TsCommonData* data);
// The disabled look: the parent's background at the window's place laid over the image, or
// without a picture the image mixed with the background colour.
void ApplyDisabledLook(gui::TBitmap& bmp, const TacBackgroundCache& background);
// A disabled tool or speed button: only the pixels in the transparent colour (fuchsia) show
// the parent's background at the button's place (or its colour); the rest keeps its look.
void FillKeyPixelsFromBackground(gui::TBitmap& bmp, const TacBackgroundCache& background);
// R of Dst filled with what the parent's background shows at Pos (the window's place in
// the parent) plus R's own place: its picture, or its colour without one.
void CopyParentBackground(gui::TBitmap& dst, const TacBackgroundCache& background, const gui::TRect& r,
                          gui::TPoint pos);
// A filled arrow in the middle of R pointing left (0), up (1), right (2) or down (3), a fifth
// of R's shorter side in size; one pixel right and down when Pressed.
void DrawSolidArrow(HDC dc, const gui::TRect& r, int direction, uint32_t color, bool pressed);
// Asks the system for the window's WM_MOUSELEAVE once; Tracking remembers the request
// until that message comes.
void TrackMouseLeave(HWND wnd, bool& tracking);
// The item of a window's row (a bar's button) the mouse is on, followed so that only a move
// onto another item repaints the window; the system's leave message is asked for once a stay.
struct TacHotItem {
  int Index = -1;
  bool Tracking = false;
  // A mouse move with item Now under it: the window is repainted when that is another.
  void MovedTo(HWND wnd, int now);
  // The mouse left the window: no item is hot, and the window is repainted.
  void Left(HWND wnd);
};
// The manager's discoloured glyphs: a skinned button at rest (State 0) draws its picture in
// its section's normal colour.
void SetDiscolouredGlyph(TacGlyphDrawParams& params, TsCommonData& data, int state);
// A dotted frame in Color (the focus mark of buttons and check boxes).
void DrawDottedFrame(HDC dc, const gui::TRect& r, uint32_t color);
// The main font name (when one is set) on a font of ours.
void SetMainFont(gui::TFont& font);
// The system's non-client font of a kind with the main font name on the canvas; False
// (canvas unchanged) when the system gives none.
bool SelectNonClientFont(gui::TCanvas& canvas, int kind);
// The font a hook gives a bare window so that the window's own text is written in the main
// font too. The window does not own a font it is given: the hook keeps it alive while the
// window uses it, gives it once (not at every paint, which would lay the window out again
// and again), and puts the window's own font back when it lets the window go.
class TacWindowFont {
 public:
  TacWindowFont() = default;
  TacWindowFont(const TacWindowFont&) = delete;
  TacWindowFont& operator=(const TacWindowFont&) = delete;
  ~TacWindowFont() { Release(); }
  // Wnd writes with a font made from Font from now on; nothing when it already does.
  void Give(HWND wnd, const LOGFONTW& font);
  // The window's own font back (when it still writes with ours), ours freed.
  void GiveBack();
  HFONT Given() const { return given_; }

 private:
  void Release();
  HWND wnd_ = nullptr;
  HFONT given_ = nullptr, original_ = nullptr;
};

// The font the window's image is written with: our control's font, or the bare window's
// own (WM_GETFONT), or the message font; the main font name in each. With ToWindow, a
// bare window is given that font too.
void PrepareCacheFont(TsCommonData& data, HWND wnd, TacWindowFont* toWindow = nullptr);

// A published ordinal property by name, 0 when the object has none; a colour property as
// RGB.
int64_t GetOrdPropIfExists(rtl::TObject* obj, std::string_view name);
// Sets a published ordinal property by name when the object has it; else nothing.
void SetPropIfExists(rtl::TObject* obj, std::string_view name, int64_t value);
TColor GetColorPropRGB(rtl::TObject* obj, std::string_view name);

// A window read and aligned right to left by its reading order, not mirrored by layout
// (whose DC turns what is drawn already): what runs from a minimum to a maximum in it (a
// progress bar's done part, a track bar's thumb) runs from the right, as the system lays it
// out in a mirrored window.
bool RunsFromTheRight(HWND wnd);
// The reading order's styles of a right-to-left window: read and aligned from the right.
bool ReadsFromTheRight(LONG_PTR exStyle);

// The layout mirroring a hook gives a system control that lays itself out from the left in
// any reading order (a horizontal bar's thumb, a picker's button, the presses its own loops
// take): given while the hook wants it, taken back when it no longer does. A window the
// program mirrored itself keeps its mirroring whatever the hook wants.
class TGivenLayoutMirror {
 public:
  // Gives or takes back the mirroring of WND; true when its layout changed (the caller
  // repaints it).
  bool Follow(HWND wnd, bool want);
  // Takes back what was given, as the skin goes.
  bool Release(HWND wnd) { return Follow(wnd, false); }

 private:
  bool given_ = false;
  bool changing_ = false;  // inside the style change
};

// The top-level window's answer to the adapter's command.
LRESULT GetTopParentAnswer(HWND wnd);

// Puts the scroll hook on (skinned) or takes it off (not skinned) one of our controls whose
// skin state carries bar sizes; flat scroll bars follow where the system has them. The
// control prints itself, bars included.
void UpdateScrollWnd(TsScrollWndData& data, std::unique_ptr<TacScrollWnd>& wnd);
// The same with the edit hook (its frame and colours too), without flat scroll bars.
void UpdateEditWnd(TsScrollWndData& data, std::unique_ptr<TacEditWnd>& wnd);

// The answer of hooks that paint on the background erase alone: a WM_PAINT invalidates the
// window with erase and validates it at once (the erase that BeginPaint sends paints).
void PaintThroughErase(HWND wnd, gui::TMessage& msg);
// The background erase, frame and print messages of hooks that paint their window whole:
// Paint(DC of the message, printing) on the erase of a visible window (answered 1) and on
// WM_PRINTCLIENT (answered PrintResult); the frame is left unpainted. True when the message
// was one of them.
bool AnswerWholePaint(HWND wnd, gui::TMessage& msg, const std::function<void(HDC, bool)>& paint,
                      LRESULT printResult);
// The parts of a window a print (WM_PRINT) asks for. The engine's own pictures of a form
// (its image with the controls painted in) ask with no flags: the window as it shows.
LPARAM PrintedParts(LPARAM flags);
// A print of the whole window (WM_PRINT) as the screen shows it: Frame(DC) with the window's
// origin at the DC's origin for PRF_NONCLIENT, then Client(DC) with the client area's origin
// there for PRF_CLIENT (no flags: both). Nothing without a DC.
void PrintWindowParts(HWND wnd, HDC dc, LPARAM flags, const std::function<void(HDC)>& frame,
                      const std::function<void(HDC)>& client);

}  // namespace skin
