// The text rectangle of a skinned combo box beside its drop-down button.
#include "skin/hooks/acComboGeometry.h"

#include <algorithm>

namespace skin {

TBarRect ComboButtonRect(int32_t width, int32_t height, int32_t scrollBarWidth, int32_t margin, bool rtlReading,
                         bool nativeDialog, TacComboStyle style) {
  int32_t w = scrollBarWidth + 1;
  // A native dialog's simple combo gets width 0, so Left equals Right, which ComboEditBesideButton
  // takes as no button.
  if (nativeDialog && style != TacComboStyle::DropDownList) w = style == TacComboStyle::DropDown ? scrollBarWidth : 0;
  TBarRect r;
  // With width 100, margin 2 and w 18 the button spans 80 to 98, or 2 to 20 right-to-left.
  r.Left = rtlReading ? margin : width - w - margin;
  r.Top = margin;
  r.Right = r.Left + w;
  r.Bottom = height - margin;
  return r;
}

TBarRect ComboTextRect(int32_t width, int32_t height, const TBarRect& button, bool rtlReading) {
  if (rtlReading) return {button.Right, 3, width - 3, height - 3};
  return {3, 3, button.Left, height - 3};
}

TBarRect ComboEditBesideButton(const TBarRect& edit, const TBarRect& button, bool rtlReading) {
  TBarRect r = edit;
  if (button.Right <= button.Left) return r;
  // Only the side facing the button moves; the outer clamp stops it at the opposite edge, so an
  // edit wholly under the button ends with zero width, not a negative one.
  if (rtlReading)
    r.Left = std::min(std::max(r.Left, button.Right), r.Right);
  else
    r.Right = std::max(std::min(r.Right, button.Left), r.Left);
  return r;
}

}  // namespace skin
