// The forms a skin change reaches: the skinned forms, the hooked top-level windows, the
// broadcasts to them, and the application's icons.
#include "skin/core/sStyleSimply.h"

#include <algorithm>
#include <utility>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSysUtils.h"

namespace skin {

bool SkinChangeAnimating = false;

namespace {
// One of the program's two icons: where it is in the program's resources, found at the
// engine's start, and the icon, made the first time it is asked for (making an icon asks
// the display twice for its colour depth, and a program shows the two seldom at once).
struct TApplicationIcon {
  TModuleIconEntry Entry;
  std::unique_ptr<gui::TIcon> Icon;
};
// Both empty before the engine's start and after its end.
TApplicationIcon g_icons[2];  // large, small
}  // namespace

gui::TIcon* ApplicationIcon(bool small) {
  TApplicationIcon& own = g_icons[small ? 1 : 0];
  if (!own.Icon && own.Entry.Id) {
    own.Icon = MakeModuleIcon(own.Entry);
    // An entry the system cannot make an icon of: the shell's picture for the file, as for
    // a program without an icon of its own.
    if (!own.Icon) own.Icon = GetFileIcon(ExeFileName(), small);
    own.Entry = {};  // made or not, once
  }
  return own.Icon.get();
}

void InitApplicationIcons() {
  // The shell shows a program file by its first icon group: taken here from the program's
  // own resources, since asking the shell loads its libraries (most of the engine's
  // start-up time). Only a program without an icon of its own asks the shell, which alone
  // knows the picture it shows for such a file.
  const TModuleIconEntries own = FindModuleIcons(nullptr);
  if (own.Large.Id && own.Small.Id) {
    g_icons[0].Entry = own.Large;
    g_icons[1].Entry = own.Small;
  } else {
    // Both asked before either is kept: a start that fails half-way keeps none.
    const std::string exe = ExeFileName();
    auto large = GetFileIcon(exe, false);
    auto small = GetFileIcon(exe, true);
    g_icons[0].Icon = std::move(large);
    g_icons[1].Icon = std::move(small);
  }
}

void DoneApplicationIcons() {
  for (TApplicationIcon& icon : g_icons) icon = {};
}

namespace {
std::vector<gui::TCustomForm*>& Registry() {
  static std::vector<gui::TCustomForm*> forms;
  return forms;
}
}  // namespace

void AddSkinnedForm(gui::TCustomForm* form) { Registry().push_back(form); }

namespace {
// A top-level form that was off the screen when a new skin came, with the manager whose
// commands it missed and which of them.
struct TWaitingForm {
  gui::TCustomForm* Form;
  LPARAM Manager;
  bool NewSkin, Refresh, StopFading;
};
std::vector<TWaitingForm>& Waiting() {
  static std::vector<TWaitingForm> forms;
  return forms;
}
std::vector<TWaitingForm>::iterator WaitingEntry(const gui::TCustomForm* form) {
  return std::find_if(Waiting().begin(), Waiting().end(), [form](const TWaitingForm& w) { return w.Form == form; });
}
// The mark of a command that waits (one of the three MarkWaiting keeps).
bool& MissedFlag(TWaitingForm& w, WORD command) {
  return command == AC_SETNEWSKIN ? w.NewSkin : command == AC_REFRESH ? w.Refresh : w.StopFading;
}
// Still listed and not going away: a handler of an earlier message may have freed it.
bool StillSkinned(gui::TCustomForm* form) {
  return std::find(Registry().begin(), Registry().end(), form) != Registry().end() && !form->IsDestroying();
}
}  // namespace

void RemoveSkinnedForm(gui::TCustomForm* form) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), form), r.end());
  if (auto it = WaitingEntry(form); it != Waiting().end()) Waiting().erase(it);
}

const std::vector<gui::TCustomForm*>& SkinnedForms() { return Registry(); }
void ClearSkinnedForms() { Registry().clear(); }

std::vector<std::unique_ptr<TacHookedWindow>>& HookedWindows() {
  static std::vector<std::unique_ptr<TacHookedWindow>> windows;
  return windows;
}

void UnlistHookedWindow(HWND wnd) {
  std::erase_if(HookedWindows(), [wnd](const std::unique_ptr<TacHookedWindow>& w) { return !w || w->Window() == wnd; });
}

void FreeHookedWindows() {
  // Moved out first: a hook object's destructor may look at the list.
  auto windows = std::move(HookedWindows());
  HookedWindows().clear();
  windows.clear();
}

namespace {
void SendToForm(gui::TCustomForm* form, gui::TMessage& message) {
  if (form->HandleAllocated()) SendMessageW(form->Handle(), message.Msg, message.WParam, message.LParam);
  BroadcastMessage(form, message);
  // An MDI main form's client window is no control of the form: it hears on its own.
  if (form->FormStyle == gui::TFormStyle::fsMDIForm && form->ClientHandle && IsWindow(form->ClientHandle))
    SendMessageW(form->ClientHandle, message.Msg, message.WParam, message.LParam);
}
}  // namespace

namespace {
// A form that nobody sees, that shows only through its window being shown and whose
// provider hands it what it missed as it shows: a new skin can wait for it. (A form inside
// another window, an MDI form or child, one whose window is still to be made or one
// without a provider hears at once, as before.)
bool OffScreen(gui::TCustomForm* form) {
  return form->HandleAllocated() && !form->Parent() && form->FormStyle != gui::TFormStyle::fsMDIChild &&
         form->FormStyle != gui::TFormStyle::fsMDIForm && !form->Visible() && !IsWindowVisible(form->Handle()) &&
         GetAnimatedForm(form->Handle());
}

// The command marked for the form instead of sent; False when it is to be sent now. A
// repaint's stop of the fades waits too: a form off the screen shows none of its frames,
// and its hundred controls would each be told for nothing at every change.
bool MarkWaiting(gui::TCustomForm* form, const gui::TMessage& message) {
  const WORD command = message.WParamHi();
  if ((command != AC_SETNEWSKIN && command != AC_REFRESH && command != AC_STOPFADING) || !OffScreen(form))
    return false;
  auto it = WaitingEntry(form);
  if (it != Waiting().end() && it->Manager != message.LParam) return false;  // another manager's change waits
  if (it == Waiting().end()) it = Waiting().insert(Waiting().end(), {form, message.LParam, false, false, false});
  MissedFlag(*it, command) = true;
  return true;
}
}  // namespace

bool SkinChangeWaits(const gui::TCustomForm* form) { return WaitingEntry(form) != Waiting().end(); }

void TakeSkinChange(gui::TCustomForm* form) {
  auto it = WaitingEntry(form);
  if (it == Waiting().end()) return;
  TWaitingForm missed = *it;
  Waiting().erase(it);
  // In the order the manager sent them: the fades stop before the new skin is taken.
  for (WORD command : {WORD(AC_STOPFADING), WORD(AC_SETNEWSKIN), WORD(AC_REFRESH)}) {
    if (!MissedFlag(missed, command)) continue;
    if (!StillSkinned(form)) return;
    gui::TMessage m{gui::SM_ALPHACMD, MakeSkinCommand(command), missed.Manager, 0};
    TSkinCommandRound round;
    SendToForm(form, m);
  }
}

void BroadcastToSkinnedForms(gui::TMessage& message) {
  // The skin goes: what waited for it is dropped, but fades still running stop now as
  // they would have at the repaint that marked it.
  if (message.WParamHi() == AC_REMOVESKIN) {
    std::vector<gui::TCustomForm*> fading;
    for (const TWaitingForm& w : Waiting())
      if (w.Manager == message.LParam && w.StopFading) fading.push_back(w.Form);
    std::erase_if(Waiting(), [&](const TWaitingForm& w) { return w.Manager == message.LParam; });
    gui::TMessage stop{gui::SM_ALPHACMD, MakeSkinCommand(AC_STOPFADING), message.LParam, 0};
    for (gui::TCustomForm* form : fading)
      if (StillSkinned(form)) SendToForm(form, stop);
  }
  // A copy: a form that answers by going away must not disturb the walk.
  const std::vector<gui::TCustomForm*> forms = Registry();
  for (gui::TCustomForm* form : forms)
    if (StillSkinned(form) && !MarkWaiting(form, message)) SendToForm(form, message);
  std::vector<HWND> windows;
  for (const auto& w : HookedWindows())
    if (w) windows.push_back(w->Window());
  for (HWND wnd : windows)
    if (IsWindow(wnd) && IsWindowVisible(wnd)) SendMessageW(wnd, message.Msg, message.WParam, message.LParam);
}

void BroadcastToAllForms(gui::TMessage& message) {
  if (gui::Application) {
    // The count is read again at every step: a handler may free forms.
    for (int i = gui::Application->ComponentCount() - 1; i >= 0; --i) {
      if (i >= gui::Application->ComponentCount()) continue;
      auto* form = dynamic_cast<gui::TCustomForm*>(gui::Application->Components(i));
      if (!form || form->FormStyle == gui::TFormStyle::fsMDIChild) continue;
      if (form->ComponentState() & (rtl::csLoading | rtl::csDestroying)) continue;
      if (form->HandleAllocated() && IsWndSkinned(form->Handle())) continue;
      if (std::find(Registry().begin(), Registry().end(), form) != Registry().end()) continue;
      SendToForm(form, message);
    }
  }
  BroadcastToSkinnedForms(message);
}

bool IsIntInArray(const int* values, int value, int first, int last) {
  if (last < first) return false;
  for (int i = first; i <= last; ++i)
    if (values[i] == value) return true;
  return false;
}

}  // namespace skin
