// The system colours, brushes and pens a loaded skin answers in place of the system's.
#include "skin/core/acSysColorMap.h"

#include "skin/graphics/acBitmap32.h"

namespace skin {

namespace {
// The system colour indices (winuser.h), spelled out to stay free of Win32.
constexpr int kWindow = 5, kWindowFrame = 6, kWindowText = 8, kInactiveBorder = 11, kHighlight = 13,
              kHighlightText = 14, kBtnFace = 15, kBtnShadow = 16, k3DDkShadow = 21, k3DLight = 22;
constexpr uint32_t kBlack = 0, kWhite = 0xFFFFFF;
}  // namespace

// An index missing from the list, COLOR_BTNFACE among them, gives nullopt, and SkinGetSysColor
// then asks the system. The colour is handed back unmasked; the caller keeps only its low 24 bits.
std::optional<uint32_t> SkinSysColor(int index, const TacPalette& p, uint32_t inactiveBorder) {
  switch (index) {
    case kWindow: return p[5];
    case kWindowFrame: return p[55];
    case kWindowText: return p[4];
    case kInactiveBorder: return inactiveBorder;
    case kHighlight: return p[8];
    case kHighlightText: return p[9];
    case kBtnShadow:
    case k3DDkShadow: return MixColors(p[0], kBlack, 205);
    case k3DLight: return MixColors(p[0], kWhite, 205);
    default: return std::nullopt;
  }
}

std::optional<uint32_t> SkinSysBrushColor(int index, const TacPalette& p) {
  switch (index) {
    case kWindow: return p[5];
    case kWindowText: return p[4];
    case kHighlight: return p[8];
    case kHighlightText: return p[9];
    default: return std::nullopt;
  }
}

// The colour value itself is compared with the system indices: a pen asked for in colour 5 gets
// p[5]. Unlike SkinSysColor this list has COLOR_BTNFACE but not COLOR_WINDOWTEXT, so colour 8
// comes back unchanged.
uint32_t SkinPenColor(uint32_t color, const TacPalette& p, uint32_t inactiveBorder) {
  switch (color) {
    case kWindow: return p[5];
    case kWindowFrame: return p[55];
    case kInactiveBorder: return inactiveBorder;
    case kHighlight: return p[8];
    case kHighlightText: return p[9];
    case kBtnFace: return p[0];
    case kBtnShadow:
    case k3DDkShadow: return MixColors(p[0], kBlack, 205);
    case k3DLight: return MixColors(p[0], kWhite, 205);
    // Both greys become one mix of p[4] and p[5], the entries SkinSysColor answers for window text
    // and window, so such lines follow the skin's own contrast.
    case 0xC0C0C0:
    case 0xF0F0F0: return MixColors(p[4], p[5], 38);
    default: return color;
  }
}

}  // namespace skin
