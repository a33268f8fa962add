// What the provider's own source files share and no other unit needs: whether a form is an MDI
// child, a skin element by its index, a geometry rectangle as the class layer's rectangle, and
// the title's system buttons.
#pragma once
#include "skin/core/acSkinData.h"
#include "skin/forms/sSkinProvider.h"

namespace skin {

inline bool IsMDIChild(const gui::TCustomForm* f) { return f && f->FormStyle == gui::TFormStyle::fsMDIChild; }

inline gui::TRect ToGui(const TacRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

inline const TsMaskData* Element(const TacSkinData* sd, int32_t index) {
  if (!sd || index < 0 || size_t(index) >= sd->Masks.size()) return nullptr;
  return &sd->Masks[size_t(index)];
}

// The title's buttons are the system menu's answers, as the hit test's are: an MDI child
// shows its minimize and maximize buttons whatever its style bits say.
inline TacSysButtons SysButtonsOf(gui::TCustomForm* form, HWND wnd, TsSystemMenu* menu) {
  TacSysButtons b;
  b.HasSystemMenu = form && (form->BorderIcons & gui::biSystemMenu);
  b.Help = form && (form->BorderIcons & gui::biHelp);
  if (menu) {
    b.MinVisible = menu->MinVisible();
    b.MaxVisible = menu->MaxVisible();
  } else {
    const LONG style = GetWindowLongW(wnd, GWL_STYLE);
    b.MinVisible = (style & WS_MINIMIZEBOX) != 0;
    b.MaxVisible = (style & WS_MAXIMIZEBOX) != 0;
  }
  return b;
}

}  // namespace skin
