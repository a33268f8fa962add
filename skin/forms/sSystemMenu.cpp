// The skinned system menu: its items copied from the window's own system menu, shown and
// enabled by the title's rules, and its commands sent to the form.
#include "skin/forms/sSystemMenu.h"

#include <vector>

#include "rtl/Utf.h"
#include "skin/core/sConstUnit.h"
#include "skin/forms/sSkinProvider.h"

namespace skin {

namespace {
// The text of a command in the window's system menu, split at the tab; empty when missing.
bool MenuText(HMENU menu, UINT item, UINT flag, std::string& caption, std::string& shortCut) {
  // A missing item and an empty text both give 0 here, so false comes back with caption and
  // shortCut untouched. A text longer than the buffer arrives cut, still ending in a null.
  wchar_t buf[256] = {};
  if (GetMenuStringW(menu, item, buf, 255, flag) <= 0) return false;
  const std::string text = rtl::U8(buf);
  const size_t tab = text.find('\t');
  // "Close\tAlt+F4" has its tab at 5, so the caption is the first 5 characters and the shortcut
  // starts at 6. Without a tab, substr takes the whole text; the shortcut needs its own test,
  // because npos + 1 wraps to 0 and would return the caption again.
  caption = text.substr(0, tab);
  shortCut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
  return true;
}

// The cast goes by number, so both enums must list the styles in the same order.
TacBorderStyle StyleOf(gui::TFormBorderStyle s) { return TacBorderStyle(int32_t(s)); }

// The shortcut the window's menu shows after a tab; one the class layer cannot name stays
// in the caption as it was.
void SetShortCutText(gui::TMenuItem* item, const std::string& text) {
  if (text.empty()) return;
  if (const gui::TShortCut sc = gui::TextToShortCut(text))
    item->SetShortCut(sc);
  else
    item->SetCaption(item->Caption() + "\t" + text);
}

// An item goes with its sub-items (they belong to the menu, not to their parent).
void FreeItem(gui::TMenuItem* item) {
  while (item->Count() > 0) FreeItem(item->Items(item->Count() - 1));
  // Removing the item lowers its parent's Count(), and the loops that free items until the count
  // is zero depend on that.
  if (item->Parent()) item->Parent()->Remove(item);
  delete item;
}
}  // namespace

void TsCustomSysMenu::Popup(int x, int y, HWND wnd) {
  WindowHandle = wnd;
  gui::TPopupMenu::Popup(x, y);
}

TacSysMenuFacts SysMenuFactsOf(gui::TCustomForm* form, HWND wnd) {
  TacSysMenuFacts f;
  if (!form) return f;
  f.SystemMenu = form->BorderIcons & gui::biSystemMenu;
  f.Minimize = form->BorderIcons & gui::biMinimize;
  f.Maximize = form->BorderIcons & gui::biMaximize;
  f.Help = form->BorderIcons & gui::biHelp;
  f.BorderStyle = StyleOf(form->BorderStyle);
  f.MDIChild = form->FormStyle == gui::TFormStyle::fsMDIChild;
  f.Iconic = wnd && IsIconic(wnd);
  // The live window is asked first, and iconic before zoomed. The form's own WindowState property
  // counts only when there is no window or it is neither minimized nor maximized.
  f.WindowState = wnd && IsIconic(wnd)   ? TacWindowState::wsMinimized
                  : wnd && IsZoomed(wnd) ? TacWindowState::wsMaximized
                                         : TacWindowState(int32_t(form->WindowState));
  HMENU sys = wnd ? GetSystemMenu(wnd, FALSE) : nullptr;
  f.HasWindowMenu = sys != nullptr;
  if (sys) {
    // GetMenuState answers -1 when the menu has no close item. That value has all bits set, so the
    // disabled test has to exclude it first or a missing item would read as a disabled one.
    const UINT state = GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND);
    f.CloseStateReadable = state != UINT(-1);
    f.CloseDisabled = state != UINT(-1) && (state & MF_DISABLED);
  }
  return f;
}

TsSystemMenu::TsSystemMenu(TsSkinProvider* provider)
    : TsCustomSysMenu(provider), Provider(provider), Form(provider ? provider->Form() : nullptr) {
  SetName("acSysMenu" + std::to_string(GetTickCount()));
  // When the form has no window handle yet this leaves the menu empty, and the first UpdateItems
  // after the handle exists fills it.
  MakeItems();
}

TsSystemMenu::~TsSystemMenu() = default;

HWND TsSystemMenu::FormWnd() const { return Form && Form->HandleAllocated() ? Form->Handle() : nullptr; }

// The facts are gathered again at each call and nothing is cached, so an answer follows the form's
// present state and border icons.
TacSysMenuRules TsSystemMenu::Rules() { return SysMenuRules(SysMenuFactsOf(Form, FormWnd())); }

// The menu owns the item and it is appended at the end, so the order of the NewItem calls in
// MakeItems is the order on screen.
gui::TMenuItem* TsSystemMenu::NewItem(const std::string& name, const std::string& caption, intptr_t command) {
  auto* item = new gui::TMenuItem(this);
  item->SetName(name);
  item->SetCaption(caption);
  item->Tag = command;
  Items()->Add(item);
  return item;
}

// SendMessageW returns after the form has handled the command, so with update the items are set
// from the new window state. Without it no member is touched after the send, which matters for a
// command such as close that may end the form.
void TsSystemMenu::SendCommand(UINT command, bool update) {
  if (HWND w = FormWnd()) SendMessageW(w, WM_SYSCOMMAND, command, 0);
  if (update) UpdateItems(false);
}

// Builds the menu from nothing: restore, move, size, minimize, maximize, a line, the added entries
// with their own line, then close. The provider's sub-menu goes in at one of three places. The old
// items are freed first, the skin list and sub-menu copies among them, and the member pointers are
// cleared so that none points to a freed item.
void TsSystemMenu::MakeItems() {
  while (Items()->Count() > 0) FreeItem(Items()->Items(Items()->Count() - 1));
  ItemMove = ItemSize = ItemClose = ItemRestore = ItemMinimize = ItemMaximize = nullptr;
  SubMenuItem = nullptr;
  ExtItemsCount = 0;
  HWND wnd = FormWnd();
  HMENU sys = wnd ? GetSystemMenu(wnd, FALSE) : nullptr;
  // Without a window or system menu ItemClose stays null, which UpdateItems takes as the sign that
  // the items are still to be made.
  if (!sys) return;
  AddSubMenu(TacMenuItemPos::ipTop);
  const TacCaptions& lib = Captions();
  // A caption comes from the window's own menu first, then from the library's captions, then from
  // the English word. The shortcut is handed out only when the caller asks for it, as close alone
  // does.
  auto caption = [&](UINT command, const std::string& own, const char* fallback, std::string* shortCut) {
    std::string text, sc;
    if (MenuText(sys, command, MF_BYCOMMAND, text, sc)) {
      if (shortCut) *shortCut = sc;
      return text;
    }
    return own.empty() ? std::string(fallback) : own;
  };
  ItemRestore = NewItem("acIR", caption(SC_RESTORE, lib.Restore, "Restore", nullptr), SC_RESTORE);
  ItemRestore->OnClick = [this](rtl::TObject*) { SendCommand(SC_RESTORE, true); };
  ItemMove = NewItem("acIM", caption(SC_MOVE, lib.Move, "Move", nullptr), SC_MOVE);
  ItemMove->OnClick = [this](rtl::TObject*) { SendCommand(SC_MOVE, false); };
  ItemSize = NewItem("acIS", caption(SC_SIZE, lib.Size, "Size", nullptr), SC_SIZE);
  ItemSize->OnClick = [this](rtl::TObject*) { SendCommand(SC_SIZE, false); };
  ItemMinimize = NewItem("acIN", caption(SC_MINIMIZE, lib.Minimize, "Minimize", nullptr), SC_MINIMIZE);
  ItemMinimize->OnClick = [this](rtl::TObject*) {
    // This minimize is the user's choice from the menu: no hide animation for it.
    const bool was = Provider && Provider->AnimShown;
    // The flag has to hold while the command is handled. SendCommand returns only after that, so
    // the old value can be put back on the next line.
    if (Provider) Provider->AnimShown = true;
    SendCommand(SC_MINIMIZE, false);
    if (Provider) Provider->AnimShown = was;
    UpdateItems(false);
  };
  ItemMaximize = NewItem("acIX", caption(SC_MAXIMIZE, lib.Maximize, "Maximize", nullptr), SC_MAXIMIZE);
  ItemMaximize->OnClick = [this](rtl::TObject*) { SendCommand(SC_MAXIMIZE, true); };
  NewItem("", "-", 0);
  // Entries the program or the system added to the window's menu.
  const int count = GetMenuItemCount(sys);
  for (int i = 0; i < count; ++i) {
    const UINT id = GetMenuItemID(sys, i);
    // GetMenuItemID gives -1 for an entry that opens a sub-menu and 0 for a separator. The range
    // from SC_SIZE up holds the standard commands, such as SC_CLOSE at 0xF060, which have their
    // own items here; an entry with id 0x0100 passes and is copied.
    if (id == UINT(-1) || id == 0 || (id >= SC_SIZE && id <= 0xF1FF)) continue;
    std::string text, sc;
    // The text is read by position, so two entries that share an id still get their own captions.
    if (!MenuText(sys, UINT(i), MF_BYPOSITION, text, sc)) continue;
    gui::TMenuItem* item = NewItem("", text, intptr_t(id));
    SetShortCutText(item, sc);
    // The command is posted, not sent, so the click returns before the form handles it. The id is
    // captured by value because the loop variable is gone by then.
    item->OnClick = [this, id](rtl::TObject*) {
      if (HWND w = FormWnd()) PostMessageW(w, WM_SYSCOMMAND, id, 0);
    };
    ++ExtItemsCount;
  }
  if (ExtItemsCount > 0) NewItem("", "-", 0);
  AddSubMenu(TacMenuItemPos::ipBeforeClose);
  std::string closeShortCut;
  ItemClose = NewItem("acIC", caption(SC_CLOSE, lib.Close, "Close", &closeShortCut), SC_CLOSE);
  SetShortCutText(ItemClose, closeShortCut);
  ItemClose->OnClick = [this](rtl::TObject*) { SendCommand(SC_CLOSE, false); };
  ItemClose->SetEnabled(CloseEnabled());
  AddSubMenu(TacMenuItemPos::ipBottom);
}

namespace {
// A copy of an item and all its sub-items, owned by Owner, named after the original.
gui::TMenuItem* CopyItem(rtl::TComponent* owner, const gui::TMenuItem* from) {
  auto* item = new gui::TMenuItem(owner);
  if (!from->Name().empty()) item->SetName(from->Name() + "Copy");
  item->SetCaption(from->Caption());
  item->SetShortCut(from->ShortCut());
  item->SetChecked(from->Checked());
  item->SetEnabled(from->Enabled());
  item->SetVisible(from->Visible());
  item->SetRadioItem(from->RadioItem());
  item->Tag = from->Tag;
  // A click of the copy is a click of the program's own item.
  const gui::TMenuItem* original = from;
  // The copy keeps a bare pointer to the original, so the program's item must outlive it. The
  // properties above are copied once; a later change to the original shows only after MakeItems
  // runs again.
  if (from->OnClick) item->OnClick = [original](rtl::TObject*) { const_cast<gui::TMenuItem*>(original)->Click(); };
  for (int i = 0; i < from->Count(); ++i) item->Add(CopyItem(owner, from->Items(i)));
  return item;
}
}  // namespace

bool TsSystemMenu::HasSubMenu() const {
  return Provider && !Provider->SysSubMenu.Caption.empty() && Provider->SysSubMenu.PopupMenu;
}

void TsSystemMenu::AddSubMenu(TacMenuItemPos at) {
  // MakeItems calls this at all three places, and only the call that matches the configured
  // position adds anything.
  if (!HasSubMenu() || Provider->SysSubMenu.Position != at) return;
  const TacSysSubMenu& sub = Provider->SysSubMenu;
  // At the bottom the line goes before the sub-menu; at the other two places it follows. These
  // lines have names, so RemoveSkinItems, which looks for an unnamed line, leaves them alone.
  if (at == TacMenuItemPos::ipBottom) NewItem("ac_BtmDiv", "-", 0);
  SubMenuItem = NewItem("ac_SubMenu", sub.Caption, 0);
  gui::TMenuItem* from = sub.PopupMenu->Items();
  for (int i = 0; i < from->Count(); ++i) SubMenuItem->Add(CopyItem(this, from->Items(i)));
  if (at != TacMenuItemPos::ipBottom) NewItem("ac_TopDiv", "-", 0);
}

void TsSystemMenu::RemoveSkinItems() {
  // The list is known by the name of the first item, so it has to stay at index 0 for this to find
  // it.
  if (Items()->Count() == 0 || Items()->Items(0)->Name() != "SkinSelectItem") return;
  FreeItem(Items()->Items(0));
  // The separator that followed the list.
  if (Items()->Count() > 0 && Items()->Items(0)->IsLine() && Items()->Items(0)->Name().empty()) {
    FreeItem(Items()->Items(0));
  }
}

void TsSystemMenu::MakeSkinItems() {
  // The old list goes before the manager is checked, so it also disappears when no skin is loaded.
  RemoveSkinItems();
  TsSkinManager* m = Provider && Provider->SkinData() ? Provider->SkinData()->GetSkinManager() : nullptr;
  if (!m || !m->IsSkinLoaded()) return;
  rtl::TStringList list;
  std::string first;
  m->GetSkinNames(list, false, first, 2);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(list[i]);
  AddSkinItems(names, m->SkinName());
}

void TsSystemMenu::AddSkinItems(const std::vector<std::string>& names, const std::string& current) {
  RemoveSkinItems();
  if (names.empty()) return;
  auto* root = new gui::TMenuItem(this);
  root->SetName("SkinSelectItem");
  root->SetCaption(Captions().AvailableStyles.empty() ? "Available styles" : Captions().AvailableStyles);
  auto* line = new gui::TMenuItem(this);
  line->SetCaption("-");
  Items()->Insert(0, root);
  Items()->Insert(1, line);
  bool checked = false;
  for (size_t i = 0; i < names.size(); ++i) {
    auto* item = new gui::TMenuItem(this);
    item->SetName("SkinSelectItem" + std::to_string(i));
    item->SetCaption(names[i]);
    item->SetRadioItem(true);
    // With 45 names the breaks fall at 20 and 40, which gives columns of 20, 20 and 5.
    if (i > 0 && i % 20 == 0) item->SetBreak(gui::TMenuBreak::mbBreak);
    // Only the first name that matches is checked, even if the list holds it twice.
    if (!checked && names[i] == current) {
      item->SetChecked(true);
      item->SetDefault(true);
      checked = true;
    }
    item->OnClick = [this, item](rtl::TObject*) {
      TsSkinManager* m = Provider && Provider->SkinData() ? Provider->SkinData()->GetSkinManager() : nullptr;
      if (m) m->SetSkinName(SkinNameOfMenuCaption(item->Caption(), Captions().Internal));
    };
    root->Add(item);
  }
}

// Applies the rules to the existing items, or makes them first when asked or when there are none.
// A rebuild also drops the skin list, so MakeSkinItems has to be called after it, not before.
void TsSystemMenu::UpdateItems(bool recreate) {
  if (recreate || !ItemClose) MakeItems();
  if (!Form || !ItemClose) return;
  const TacSysMenuRules r = Rules();
  auto set = [](gui::TMenuItem* item, bool visible, bool enabled) {
    if (!item) return;
    item->SetVisible(visible);
    item->SetEnabled(enabled);
  };
  set(ItemRestore, r.RestoreVisible, r.RestoreEnabled);
  set(ItemMove, true, r.MoveEnabled);
  set(ItemSize, r.SizeVisible, r.SizeEnabled);
  set(ItemMinimize, r.MinVisible, r.MinEnabled);
  set(ItemMaximize, r.MaxVisible, r.MaxEnabled);
  set(ItemClose, r.CloseVisible, r.CloseEnabled);
}

}  // namespace skin
