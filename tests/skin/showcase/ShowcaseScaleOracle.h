// Oracles the showcase's pictures answer by themselves, without a twin made fresh to compare
// with: a fault the fresh twin shows too is seen here.
#pragma once
#include <string>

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

}  // namespace showcase
