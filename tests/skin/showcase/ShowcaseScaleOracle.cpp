#include "ShowcaseScaleOracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "Showcase.h"
#include "gui/StdCtrls.h"
#include "skin/hooks/acComboWnd.h"

namespace showcase {

int ExpectNoKeyColour(const std::string& step, gui::TBitmap& shot) {
  // Red and blue both above green, and together far above it: the key colour, or a blend
  // with a quarter of it or more over a grey or blue neighbour (red + blue - 2 green grows
  // by 510 for the whole key). The skins' own purples (a close glyph dimmed over the title's
  // blue, the second skin's wine) stay well below.
  constexpr int kMargin = 32, kMagenta = 140;
  int found = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < shot.Height(); ++y) {
    const auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
    for (int x = 0; x < shot.Width(); ++x) {
      const int b = row[x * 4], g = row[x * 4 + 1], r = row[x * 4 + 2];
      if (r - g >= kMargin && b - g >= kMargin && r + b - 2 * g >= kMagenta && ++found == 1) firstX = x, firstY = y;
    }
  }
  EXPECT_EQ(found, 0) << step << ": pixels of the key colour or a blend with it, the first at " << firstX << ","
                      << firstY;
  return found;
}

int ExpectComboButtonsUncovered(const std::string& step, gui::TForm& form) {
  int covered = 0;
  std::function<void(gui::TWinControl&)> look = [&](gui::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      auto* child = dynamic_cast<gui::TWinControl*>(parent.Controls(i));
      if (!child || !child->HandleAllocated()) continue;
      look(*child);
      auto* combo = dynamic_cast<gui::TComboBox*>(child);
      auto* hook = combo ? dynamic_cast<skin::TacComboBoxWnd*>(HookOn(form, combo)) : nullptr;
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      if (!hook || !IsWindowVisible(combo->Handle()) || !GetComboBoxInfo(combo->Handle(), &info) || !info.hwndItem)
        continue;
      RECT wr, er;
      GetWindowRect(combo->Handle(), &wr);
      GetWindowRect(info.hwndItem, &er);
      const skin::TBarRect b = hook->ButtonRect();
      const RECT button{wr.left + b.Left, wr.top + b.Top, wr.left + b.Right, wr.top + b.Bottom};
      RECT over;
      if (IntersectRect(&over, &er, &button)) {
        ++covered;
        ADD_FAILURE() << step << ": the edit of the combo on " << parent.ClassName() << " covers "
                      << over.right - over.left << " columns of its button";
      }
    }
  };
  look(form);
  return covered;
}

}  // namespace showcase
