// The pictures the login and main windows keep in their layouts: the login window's
// background, and the pictures of its two buttons and of the main window's tool bar
// buttons (bottom-left pixel transparent), drawn by make_window_pictures.py.
#pragma once
#include <memory>

#include "gui/Graphics.h"

namespace shell {

// The login window's background, small: the window stretches it.
std::unique_ptr<gui::TBitmap> ReadLoginBackground();
// The picture of the login window's "OK" (true) or "Close" (false) button.
void ReadLoginButtonPicture(bool ok, gui::TBitmap& glyph);
// The picture of tool bar button `index` (0 first, in the tool bar's order).
void ReadToolbarPicture(int index, gui::TBitmap& glyph);

}  // namespace shell
