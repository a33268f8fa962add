// The forms a skin change reaches: the process-wide list of forms that have a skin
// provider, the list of top-level windows hooked by the window-creation hook, and the
// broadcasts that send the skin command message to every form of the application and to
// every skinned form, each of them once.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "gui/Forms.h"
#include "gui/Icons.h"
#include "gui/Messages.h"

namespace skin {

// ---------------------------------------------------------------- skinned forms
// A form joins when its skin provider is made and leaves when the provider goes.
void AddSkinnedForm(gui::TCustomForm* form);
// Every entry of the form is dropped; a form that is not listed changes nothing.
void RemoveSkinnedForm(gui::TCustomForm* form);
const std::vector<gui::TCustomForm*>& SkinnedForms();
void ClearSkinnedForms();

// ---------------------------------------------------------------- hooked windows
// A top-level window the window-creation hook has taken (a native dialog or a form
// without a provider of its own); the hook's objects derive from this.
class TacHookedWindow {
 public:
  virtual ~TacHookedWindow() = default;
  virtual HWND Window() const = 0;
};
// Made on first need; the manager's window-hook removal frees its objects.
std::vector<std::unique_ptr<TacHookedWindow>>& HookedWindows();
void FreeHookedWindows();
// The window's entries go (a window that is destroyed leaves no handle behind that a later
// window may get again).
void UnlistHookedWindow(HWND wnd);

// ---------------------------------------------------------------- broadcasts
// Each listed form that is not being destroyed and its child controls, then every visible
// hooked window. A new skin and its repaint (AC_SETNEWSKIN, AC_REFRESH) skip a top-level
// form off the screen: it is marked and takes them, in their order, when it shows
// (TakeSkinChange); removing the manager's skin (AC_REMOVESKIN) drops the marks.
void BroadcastToSkinnedForms(gui::TMessage& message);
// The skin commands the form missed while it was off the screen, sent to it and its
// controls now (its provider calls this as the form is about to show). Nothing when it
// missed none.
void TakeSkinChange(gui::TCustomForm* form);
// The form missed a skin command that it takes when it shows.
bool SkinChangeWaits(const gui::TCustomForm* form);
// The application's forms from the last to the first that are not skinned (the skinned
// ones hear it from their list), with their child controls, then BroadcastToSkinnedForms.
void BroadcastToAllForms(gui::TMessage& message);

// Set while the default manager holds the forms frozen for an animated skin change.
extern bool SkinChangeAnimating;

// The program file's large and small icons, as the shell shows them (its first icon group
// when it has one, read from its own resources): found at the engine's start at the sizes
// the system gives icons then, each made the first time it is asked for, freed at the
// engine's end; nullptr when there is none (or before the start). A skinned title without
// an icon of its own shows them.
gui::TIcon* ApplicationIcon(bool small);
void InitApplicationIcons();
void DoneApplicationIcons();

// One of Values[First..Last] is Value; False when Last < First.
bool IsIntInArray(const int* values, int value, int first, int last);

}  // namespace skin
