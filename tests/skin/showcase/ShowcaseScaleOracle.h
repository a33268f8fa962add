// Oracles the showcase's pictures answer by themselves, without a twin made fresh to compare
// with: a fault the fresh twin shows too is seen here.
#pragma once
#include <string>
#include <vector>

#include <windows.h>

#include "gui/Forms.h"
#include "gui/Graphics.h"

namespace showcase {

// No pixel of the shot holds the skin's key colour, nor the key colour blended with a
// neighbour (a key pixel resampled into the picture's edge at a larger scale): magenta,
// red and blue both well above green. Neither test skin draws such a colour of its own.
// Returns the number of such pixels; on a fault the first one's place is reported.
int ExpectNoKeyColour(const std::string& step, gui::TBitmap& shot);
// Every skinned drop-down combo box on Form, on any container, shows its whole drop button:
// the edit field the system lays out for a button of its own density lies clear of the
// button the skin draws at the form's scale. Returns the number of combos whose edit
// covers some of it.
int ExpectComboButtonsUncovered(const std::string& step, gui::TForm& form);

// A caption's text written in Font lies whole inside Part of the shot: the ink found there
// (the pixels well on the way from the part's ground to the colour farthest from it) is
// as wide and as tall as the text's own ink written unclipped in the same font, as many
// pixels within 3 %, and touches no edge of the part: no glyph cut by the rectangle it was written
// into, no descender cut by or hanging over the part's edge. Returns the number of faults.
int ExpectCaptionWhole(const std::string& step, gui::TBitmap& shot, const RECT& part, const std::string& text,
                       HFONT font);
// The box of a caption's ink in Part of the shot (in the shot's coordinates): the pixels
// well on the way from the part's commonest colour to the colour farthest from it. Empty
// when the part shows none or lies outside the shot.
RECT CaptionInkBox(gui::TBitmap& shot, const RECT& part);
// Every caption Form shows on a check box or a radio button lies whole in its room beside
// the box's glyph, judged on Screen, a shot of the whole screen with the form on top.
// Returns the number of faults.
int ExpectCaptionsWhole(const std::string& step, gui::TForm& form, gui::TBitmap& screen);

// The title band of a form's frame (its own, or its border window's) and what lies in it:
// heights and rectangles in the frame's picture, the band from Top to Bottom.
struct TTitleBand {
  int Top = 0, Bottom = 0;    // the rows the title's picture covers (a frame's top edge with it)
  int Caption = 0;            // the title's height: in the form's own frame with the frame's top edge
  std::vector<RECT> Buttons;  // the system buttons shown, close first
  RECT Icon{};                // empty when the title shows no icon
};
// The band as the form's window has it now: without a border window the caption the system
// leaves above the client area (the form has no menu line), with one the border window's
// title.
TTitleBand TitleBandOf(gui::TForm& form);
// The form's title at Ppi is its title at 96 (AtHundred) grown by Ppi / 96: the band, each
// button and the icon within two pixels, and each of them inside the band, none cut by it.
// Returns the number of faults.
int ExpectTitleBandScaled(const std::string& step, gui::TForm& form, const TTitleBand& atHundred, int ppi);

}  // namespace showcase
