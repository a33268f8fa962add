#include "ShowcaseScaleOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "Showcase.h"
#include "gui/StdCtrls.h"
#include "skin/forms/sSkinProvider.h"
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

TTitleBand TitleBandOf(gui::TForm& form) {
  TTitleBand band;
  skin::TsSkinProvider* p = TShowcase::ProviderOf(&form);
  if (!p || !form.HandleAllocated()) return band;
  HWND wnd = form.Handle();
  if (p->HasBorderWindow()) {
    // The border window's picture is the provider's image: the title lies below its shadow.
    band.Top = p->GetShadowSize().Top;
    band.Caption = p->CaptionHeight(true);
    band.Bottom = band.Top + band.Caption;
  } else {
    // Measured on the window: the client area starts where the system's layout ends.
    RECT wr, cr;
    GetWindowRect(wnd, &wr);
    GetClientRect(wnd, &cr);
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    // The frame's top edge is under the title's picture as well: the band is all the rows
    // above the client area.
    band.Bottom = origin.y - wr.top;
    band.Caption = band.Bottom;
  }
  for (const skin::TacTitleButtonData* b : {&p->CloseBtn, &p->MaxBtn, &p->MinBtn, &p->HelpBtn})
    if (b->Rect.Right > b->Rect.Left && b->Rect.Bottom > b->Rect.Top)
      band.Buttons.push_back(RECT{b->Rect.Left, b->Rect.Top, b->Rect.Right, b->Rect.Bottom});
  if (p->IconRect.Right > p->IconRect.Left)
    band.Icon = RECT{p->IconRect.Left, p->IconRect.Top, p->IconRect.Right, p->IconRect.Bottom};
  return band;
}

int ExpectTitleBandScaled(const std::string& step, gui::TForm& form, const TTitleBand& atHundred, int ppi) {
  constexpr int kSlack = 2;
  int faults = 0;
  const TTitleBand now = TitleBandOf(form);
  const std::string where = step + ", " + form.Caption() + ": ";
  auto grown = [&](const char* what, int at96, int actual) {
    const int wanted = ::MulDiv(at96, ppi, 96);
    if (std::abs(actual - wanted) <= kSlack) return;
    ++faults;
    ADD_FAILURE() << where << what << " is " << actual << " px, " << at96 << " at 100 % grown to " << wanted;
  };
  auto inside = [&](const char* what, const RECT& r) {
    if (r.top >= now.Top && r.bottom <= now.Bottom) return;
    ++faults;
    ADD_FAILURE() << where << what << " (rows " << r.top << " to " << r.bottom << ") leaves the title band (rows "
                  << now.Top << " to " << now.Bottom << ")";
  };
  grown("the caption", atHundred.Caption, now.Caption);
  if (now.Buttons.size() != atHundred.Buttons.size()) {
    ++faults;
    ADD_FAILURE() << where << now.Buttons.size() << " title buttons, " << atHundred.Buttons.size() << " at 100 %";
  }
  for (size_t i = 0; i < std::min(now.Buttons.size(), atHundred.Buttons.size()); ++i) {
    const RECT &b = now.Buttons[i], &b96 = atHundred.Buttons[i];
    grown("a title button's width", b96.right - b96.left, b.right - b.left);
    grown("a title button's height", b96.bottom - b96.top, b.bottom - b.top);
    inside("a title button", b);
  }
  if (atHundred.Icon.right > atHundred.Icon.left) {
    grown("the icon's width", atHundred.Icon.right - atHundred.Icon.left, now.Icon.right - now.Icon.left);
    grown("the icon's height", atHundred.Icon.bottom - atHundred.Icon.top, now.Icon.bottom - now.Icon.top);
    inside("the icon", now.Icon);
  }
  return faults;
}

void ExpectGrownBy(const std::string& step, const TScaledPart& part, int at100, int percent) {
  const int now = part.Measure(), wanted = (at100 * percent + 50) / 100;
  EXPECT_GT(at100, 0) << step << ": " << part.What << " is not there at 100 %";
  EXPECT_NEAR(now, wanted, 2) << step << ": " << part.What << " is " << now << " pixels, at 100 % " << at100;
}

int InkHeight(gui::TBitmap& shot, const RECT& r, COLORREF color) {
  int rows = 0;
  for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, shot.Height()); ++y) {
    const auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
    for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, shot.Width()); ++x)
      if (RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]) == color) {
        ++rows;
        break;
      }
  }
  return rows;
}

}  // namespace showcase
