// Alpha images on Windows: a 32-bit picture with its alpha drawn onto any canvas (stretched
// when its size differs, with a fading reflection below on request), PNG files and streams
// loaded into engine bitmaps, and the background question a control asks its parent.
#pragma once
#include <windows.h>

#include <string>

#include "gui/Controls.h"
#include "gui/Graphics.h"
#include "rtl/Classes.h"
#include "skin/core/acSkinCommands.h"
#include "skin/graphics/acBackground.h"

namespace skin {

// The canvas pixels under R (and under half R's height more, with the reflection) are
// blended with the bitmap and put back. A bitmap that is not 32-bit draws itself.
void DrawAlphaBitmapOnCanvas(gui::TCanvas& canvas, gui::TBitmap& bmp, const TRect& r, bool reflected);

// The PNG picture becomes a 32-bit bitmap with straight alpha.
void LoadPngFileToBitmap(gui::TBitmap& bmp, const std::string& fileName);
// The same from a stream's position; Bmp keeps its Transparent flag and takes the picture's
// palette flag.
void LoadPngStreamToBitmap(gui::TBitmap& bmp, rtl::TStream& stream);

// The skin command that asks a parent for the background under a child.
inline constexpr WPARAM kBackgroundCommand = WPARAM{AC_GETBG} << 16;

// Asks the window (AC_GETBG). True when it answered. Without an answer: with
// PleaseDraw the window paints itself into Q.DC moved by the offset and clipped to
// Q.PaintRect (which is left moved); otherwise Q becomes a colour answer with the skin's
// global colour, or the button face while no skin is loaded.
bool QueryWindowBackground(TacBackgroundQuery& q, HWND wnd, bool pleaseDraw);
// While one lives, a window or control asked again what lies behind its children (without
// PleaseDraw) answers as it did the first time, unasked: for one repaint of many windows.
// A picture answered is held as it was then, so that a parent that makes its picture anew
// within the round leaves no answer pointing at pixels that are gone. Rounds nest; the
// answers go with the outermost.
class TBackgroundRound {
 public:
  TBackgroundRound();
  ~TBackgroundRound();
  TBackgroundRound(const TBackgroundRound&) = delete;
  TBackgroundRound& operator=(const TBackgroundRound&) = delete;
};
// How often a window or control was asked for its background (answers kept by a round
// not counted): for the benchmarks.
unsigned BackgroundQuestions();
// The same for a control of the class layer (Perform instead of messages); the colour
// fallback is the control's own colour. Always True.
bool QueryControlBackground(TacBackgroundQuery& q, gui::TControl& control, bool pleaseDraw);

// The question alone, asked of a control of the class layer: True when it answered (Q
// then holds the answer), False with Q empty otherwise.
bool AskControlBackground(TacBackgroundQuery& q, gui::TControl& control);
// The colour answers for a window or control that gave none: the window's (the skin's
// global colour, or the button face while no skin is loaded) and the control's own colour.
void TakeWindowFallback(TacBackgroundQuery& q);
void TakeControlFallback(TacBackgroundQuery& q, gui::TControl& control);

// The colour of the loaded skin that backgrounds fall back to; the skin manager installs
// it while a skin is loaded (clNone: no skin, the button face is used).
using TGlobalColorSource = TColor (*)();
void SetGlobalColorSource(TGlobalColorSource source);

}  // namespace skin
