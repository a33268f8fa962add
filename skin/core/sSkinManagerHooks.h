// The skin manager's side towards the windows: the window-creation hook of the GUI thread
// that the form skinning takes new dialogs, menus and forms through, and its handle.
#pragma once
#include <windows.h>

namespace skin {

// The WH_CBT procedure the manager installs; the form skinning sets its own. The default
// one only passes every event on.
using TCBTHookProc = LRESULT(CALLBACK*)(int code, WPARAM wParam, LPARAM lParam);
extern TCBTHookProc CBTHookProc;
// Called when the manager takes its hook off, to free what the procedure attached.
extern void (*CBTHookRemoved)();
// Skins a window that exists already (a streamed manager's owner form); set by the form
// skinning with its hook procedure.
extern bool (*AttachWindowSkin)(HWND wnd);
// The installed hook (nullptr when none); a hook procedure passes events on through it.
HHOOK CBTHookHandle();

// The menu painter's answer to the border requests its item painter posts to the
// application window (WM_ACPAINTMENUBORDER with a menu item, WM_ACPAINTMENUWNDBORDER with a
// popup window); set by the skinned menus when a manager's painter is made.
class TsSkinManager;
extern bool (*MenuBorderRequest)(TsSkinManager* manager, UINT msg, LPARAM lParam);

// Before a skin change with extended borders and the change animation: every skinned form
// of the manager keeps an image of itself with its borders for its border window.
void PrepareBorderImages(TsSkinManager* manager);
// A change that PrepareBorderImages began and that was refused, or that ended without
// showing a form (its skin removed, the form minimized meanwhile): the border windows
// follow their forms again and the kept pictures go.
void EndBorderImages(TsSkinManager* manager);

}  // namespace skin
