// The reading-order oracle: a form read right to left looks as the same form read left to
// right, mirrored window by window, its texts aside (a text reads from its own side, its
// glyphs unmirrored).
// It needs no fresh twin: a part that keeps its left-to-right side, or a mirrored part that
// stands one step off, shows whether or not a form made fresh in that order shows it too.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "gui/Forms.h"
#include "gui/Graphics.h"

namespace showcase {

// A part of a control's client area (in the client's own coordinates, which a mirrored
// layout counts from the right) in its form's shot; the control's frame is as wide on either
// side.
RECT ClientPartIn(HWND form, HWND control, RECT part);

// Where the texts of a shown form stand in its window's picture (window coordinates): the
// title's caption between its icon and its buttons, the menu bar's entries, and on every
// control, however deep, the places its text is written: an edit's or a memo's client area,
// a combo box's edit or item, the caption of a control that shows one; and the caret. The
// title's icon counts too: a picture drawn as it is.
std::vector<RECT> TextPlaces(gui::TForm& form);

// The places of the entries of a shown form's menu bar (window coordinates), in reading
// order (the menu's own, whichever side the bar starts from): where the system tracks each,
// which is where the skin paints it. An entry the bar does not hold has an empty place.
std::vector<RECT> MenuBarPlaces(gui::TForm& form);

// The menu bar read right to left is the one read left to right mirrored, its entries
// aside: each entry of RightToLeft stands at the mirror place of the same entry of
// LeftToRight, and shows there what it showed (its text reads from its own side). Reports
// under Step each entry that does not, and returns their number.
int ExpectMenuBarMirrored(const std::string& step, gui::TBitmap& leftToRight, const std::vector<RECT>& ltrEntries,
                          gui::TBitmap& rightToLeft, const std::vector<RECT>& rtlEntries);

// The parts of a shown form that keep their left-to-right side in either reading order
// (window coordinates), each named with its reason where they are found: the system lays
// them out from the left without layout mirroring, which the class layer does not use.
std::vector<RECT> PartsKeptLeftToRight(gui::TForm& form);

// The pieces a form mirrors, each as a whole (window coordinates): the form's window, then
// every visible control at any depth, each after the control that holds it and as far as
// that shows it. The reading
// order turns what each window draws (the title, a combo's button, a memo's bar), not
// where the controls stand.
std::vector<RECT> MirroredPieces(gui::TForm& form);

// The parts of controls that their parents show cut (window coordinates): a control stands
// where it stood in either order, so the part a scroll box's bar or edge cuts off is the
// same part of it, not its mirror image.
std::vector<RECT> CutControls(gui::TForm& form);

// Compares the picture RightToLeft with LeftToRight (both of one window of one size, each
// with its pieces, the same in number and size) mirrored piece by piece: a place of a piece
// against its mirror image in that piece's place in LeftToRight, where no control inside the
// piece covers either; outside the text places of
// either picture (each list in its own picture's coordinates). A pixel differs when no
// pixel next to its mirror place is within a small tolerance in every channel. Reports under
// Step each piece where more than a few pixels differ, and returns their number.
int ExpectMirroredOutsideTexts(const std::string& step, gui::TBitmap& leftToRight, const std::vector<RECT>& ltrTexts,
                               const std::vector<RECT>& ltrPieces, gui::TBitmap& rightToLeft,
                               const std::vector<RECT>& rtlTexts, const std::vector<RECT>& rtlPieces);

}  // namespace showcase
