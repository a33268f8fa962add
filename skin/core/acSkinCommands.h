// The skin commands: the numbers carried in the high word of the skin command message's
// WParam, their names, and the name of a command for traces. Win32-free, so that the
// graphics below the controls layer, the traces and the native tests share one table.
#pragma once
#include <cstdint>
#include <string>

namespace skin {

// The skin commands (high word of WParam).
enum TacSkinCommand : uint16_t {
  AC_SETNEWSKIN = 1,        // a skin was applied (LParam the manager)
  AC_REMOVESKIN = 2,        // skinning removed (LParam the manager)
  AC_REFRESH = 3,           // skin changed, refresh (LParam the manager)
  AC_GETPROVIDER = 4,       // the form's skin provider
  AC_BEFORESCROLL_PAINT = 5,
  AC_ENDPARENTUPDATE = 6,   // the parent's update ended
  AC_CTRLHANDLED = 7,       // answers 1 when skinned
  AC_SETUPDATING = 8,       // low word 1 set, 0 clear
  AC_GETSKININDEX = 9,      // section index + 1
  AC_PREPARING = 10,        // are you updating
  AC_GETPARTLYPAINTED = 11,
  AC_GETHOOK = 12,          // the window hook object
  AC_SECTIONREFRESH = 13,
  AC_POPUPBORDER = 14,
  AC_SETSECTION = 15,       // LParam points to the new section name
  AC_STOPFADING = 16,
  AC_INVALIDATE = 17,       // cache changed: invalidate and pass on
  AC_REPAINT = 18,
  AC_BGVARIES = 19,         // does your background vary
  AC_PARENTBGCHANGED = 20,  // low word 1
  AC_GETCONTROLCOLOR = 21,
  AC_SETPARTLYPAINTED = 22,
  AC_PREPARECACHE = 23,
  AC_ADDTOADAPTER = 25,     // LParam the control
  AC_GETSKININDEXTO = 26,   // LParam a record whose second 32-bit field receives the index
  AC_GETCAPTIONHEIGHT = 27,
  AC_HOOKCHILDREN = 28,     // a native dialog hooks the child windows it has now
  AC_MOUSEENTER = 29,
  AC_MOUSELEAVE = 30,
  AC_BEGINUPDATE = 31,
  AC_ENDUPDATE = 32,
  AC_CLEARCACHE = 33,
  AC_GETBG = 34,            // LParam a TacBackgroundQuery
  AC_FONTSCHANGED = 36,
  AC_GETSKINDATA = 37,
  AC_PRINTING = 38,         // LParam the DC of an outside paint, or 0 when it ends
  AC_PAINTOUTER = 40,       // LParam a TacOuterTarget
  AC_BEFORESCROLL = 51,
  AC_AFTERSCROLL = 52,
  AC_UPDATEFRAMES = 53,
  AC_GETGLOWTONE = 54,
  AC_ATTACHADAPTER = 55,    // low word 1 attach, 0 detach; LParam the adapter
  AC_GETAPPLICATION = 60,
  AC_GETCLIENTOFFSET = 61,  // the client area's offset in the window: x low word, y high word
  AC_TITLECHANGED = 62,
  AC_CHILDMOVING = 63,      // LParam 1: a glued child is being placed (no gluing), 0: done
  AC_GETCHILDMOVING = 64,   // 1 while a glued child is being placed
  AC_SETALPHA = 65,
  AC_GETOPAQUESECTION = 66,  // LParam a TacOpaqueSectionQuery
  AC_GETBORDERWIDTH = 67,
  AC_SETSCALE = 68,          // LParam the PPI
  AC_GETSCALE = 69,
  AC_GETBOUNDS = 70,         // LParam a TRect to fill
  AC_SKINTEXT = 71,
  AC_SKINLISTCHANGED = 74,
  AC_SKINLISTCHANGED2 = 75,
  // 76 to 82 are told to a form's own code; the provider passes 76 to 81 on unanswered.
  AC_FORMPAINTED = 76,       // LParam the bitmap the form's image was painted into
  AC_FORMSTATECHANGED = 77,  // a skin applied or removed, an animation or rescaling began or ended
  AC_REPAINTED = 78,         // a form's alpha changed (LParam the alpha); an up-down's arrows painted
  AC_GETBORDERPLACE = 79,    // the window the border window goes after
  AC_BORDERPLACED = 80,      // the border window was placed
  AC_BLENDMOVING = 81,       // a blended drag of the form begins
  AC_BORDERBLENDMOVING = 82, // the same drag shown in the border window, which holds the whole form
  AC_DRAWNONCLIENT = 83,     // LParam 1: the non-client area is skinned, 0: the system's own
  AC_OPAQUEPAINTING = 85,
  AC_GETSCALEDSKIN = 86,     // LParam a pointer that receives the scaled skin data
  AC_STARTSCALEANIMATION = 87,  // LParam: high word the new PPI, not 0 to recreate the window
  AC_FREERETIREDBORDER = 88,    // posted to a form: free the border windows it gave up meanwhile
  AC_SKINLISTBROADCAST = 97,
};

// The command's name ("AC_GETBG"), or "skin command N" for a number without one.
std::string SkinCommandName(uint16_t command);

}  // namespace skin
