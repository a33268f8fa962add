// The native dialogs of the showcase: driven from a timer inside their own modal loops, their
// children's hooks compared with what the dialog rules decide for each child, and closed
// from code.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../DialogDriving.h"
#include "Showcase.h"
#include "skin/forms/acDialsRules.h"
#include "skin/graphics/acBitmap32.h"

namespace skin {
class TacMainWnd;
}

namespace showcase {

// Split button, edge static and tool bar: the hooks whose makers came last. The template
// dialog's children of these classes are checked and shot in a test of their own; the
// checks of the other dialogs pass them over.
bool CheckedApart(std::string_view hookClass);

// One child of a dialog: what the rules decide for it and the hook it got.
struct TChildCheck {
  HWND Wnd;
  std::string ClassName;
  std::string Wanted, Got;
};
// Every child window of a skinned dialog, depth first.
std::vector<TChildCheck> CheckChildren(HWND dialog);

// Runs Body (which shows a modal dialog) while Step runs every 40 ms with the first visible
// dialog of the thread until it answers True; after about ten seconds every dialog is
// closed so that a failing test still ends.
void RunWithDialog(const std::function<void()>& body, const std::function<bool(HWND dlg, int tick)>& step);
// Closes a dialog the way its own button does: the command of Cancel, else No, else the
// first button it has.
void CloseDialog(HWND dlg);

using skintest::TDialogTemplate;

// The template dialog of every child class the dialog rules name: one row a child, with the
// hook class the rules give it.
struct TDialogRow {
  const wchar_t* Class;
  DWORD Style, ExStyle;
  WORD Id;
  const char* Hook;
};
const std::vector<TDialogRow>& TemplateRows();
const TDialogTemplate& EveryChildTemplate();
INT_PTR CALLBACK EveryChildProc(HWND w, UINT m, WPARAM wp, LPARAM lp);
// The dialog of every child class, modeless, at (X, Y) and shown; Caption (when given) is
// its caption from the start. Proc (EveryChildProc's answers and more) is its procedure.
HWND ShowModelessEveryChild(int x = 700, int y = 60, const wchar_t* caption = nullptr, DLGPROC proc = &EveryChildProc);
// The picture oracle on a dialog of every child class after a live change: it must look as
// the same dialog made now at its place with its caption. Returns the differing pixels.
int ExpectDialogAsFresh(TShowcase& s, const std::string& step, HWND dlg);
// The dialog of every child class, modal as a program raises it; Check gets it once it
// has painted, then it is closed.
void WithTemplateDialog(const std::function<void(HWND)>& check);
// The hook a dialog's provider holds for one of its children; nullptr when none.
skin::TacMainWnd* DialogChildHookOf(HWND dlg, HWND child);

// The image (W x H) of a one-item popup read in Order, drawn with the popups' extra line
// on and a 16 x 16 picture in it whose pixels are Pixel(x, y); the extra line and its
// event are as before afterwards.
std::unique_ptr<gui::TBitmap> PopupWithExtraLinePicture(skin::TsSkinManager& manager, gui::TBiDiMode order, int w,
                                                        int h, skin::TPixel (*pixel)(int x, int y));
// Pixels of R in a 32-bit image that are plainly red.
int RedPixelsIn(gui::TBitmap& image, const RECT& r);

}  // namespace showcase
