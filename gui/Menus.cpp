#include "gui/Menus.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "gui/Forms.h"
#include "gui/Graphics.h"
#include "gui/ImgList.h"
#include "rtl/Utf.h"

namespace gui {

namespace {
UINT g_nextCommand = 1000;
// Every live item: an owner-drawn entry's item data is trusted only when it is one of them.
std::unordered_set<const TMenuItem*>& LiveItems() {
  static std::unordered_set<const TMenuItem*> items;
  return items;
}
}  // namespace

namespace {
struct TKeyName {
  unsigned vk;
  const char* text;
};
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"}, {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_END, "End"}, {VK_HOME, "Home"}, {VK_LEFT, "Left"},
    {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"}};
}  // namespace

std::string ShortCutToText(TShortCut shortCut) {
  const unsigned key = shortCut & 0xFF;
  if (key == 0) return {};
  std::string name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name = std::string(1, char(key));
  } else if (key >= VK_F1 && key <= VK_F24) {
    name = "F" + std::to_string(key - VK_F1 + 1);
  } else {
    for (const auto& n : kKeyNames)
      if (n.vk == key) name = n.text;
    if (name.empty()) return {};
  }
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
  TShortCut mods = 0;
  std::string rest = text;
  static const struct {
    const char* prefix;
    TShortCut bit;
  } modifiers[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
  for (bool found = true; found;) {
    found = false;
    for (const auto& m : modifiers)
      if (rest.size() > std::strlen(m.prefix) && _strnicmp(rest.c_str(), m.prefix, std::strlen(m.prefix)) == 0) {
        mods |= m.bit;
        rest.erase(0, std::strlen(m.prefix));
        found = true;
      }
  }
  unsigned key = 0;
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    key = unsigned(std::toupper(static_cast<unsigned char>(rest[0])));
  } else if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f') && std::isdigit(static_cast<unsigned char>(rest[1]))) {
    const int n = std::atoi(rest.c_str() + 1);
    if (n >= 1 && n <= 24 && std::to_string(n) == rest.substr(1)) key = VK_F1 + unsigned(n - 1);
  } else {
    for (const auto& n : kKeyNames)
      if (_stricmp(n.text, rest.c_str()) == 0) key = n.vk;
  }
  return key ? TShortCut(mods | key) : TShortCut(0);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(g_nextCommand++) { LiveItems().insert(this); }

TMenuItem::~TMenuItem() {
  MarkDestroying();
  LiveItems().erase(this);
  for (TMenuItem* c : items_) c->parent_ = nullptr;
  if (parent_) parent_->Remove(this);
}

TBitmap& TMenuItem::Bitmap() {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>();
    // A new or redrawn picture measures the owner-drawn entries again, as a new image does.
    bitmap_->OnChange = [this](rtl::TObject*) { Changed(); };
  }
  return *bitmap_;
}

bool TMenuItem::HasBitmap() const { return bitmap_ && !bitmap_->Empty(); }

void TMenuItem::SetImageIndex(int i) {
  if (i == imageIndex_) return;
  imageIndex_ = i;
  // Owner-drawn entries are measured once: a new picture measures them again.
  Changed();
}

TMenuItem* TMenuItem::FromItemData(ULONG_PTR data) {
  auto* item = reinterpret_cast<TMenuItem*>(data);
  return LiveItems().count(item) ? item : nullptr;
}

void TMenuItem::SetShortCut(TShortCut v) {
  shortCut_ = v;
  Changed();
}

void TMenuItem::SetBreak(TMenuBreak v) {
  break_ = v;
  Changed();
}

void TMenuItem::SetDefault(bool v) {
  default_ = v;
  Changed();
}

void TMenuItem::SetRadioItem(bool v) {
  radioItem_ = v;
  Changed();
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* r = this;
  while (r->parent_) r = r->parent_;
  return r->menu_;
}

void TMenuItem::MenuChanged(bool) { Changed(); }

void TMenuItem::RebuildHandle() {
  if (!handle_) return;
  while (GetMenuItemCount(handle_) > 0) DeleteMenu(handle_, 0, MF_BYPOSITION);
  for (TMenuItem* c : items_) c->DestroyHandles();
  Build(handle_);
}

void TMenuItem::MeasureItem(TCanvas& canvas, int& width, int& height) {
  if (OnMeasureItem) {
    OnMeasureItem(this, canvas, width, height);
    return;
  }
  MeasurePlain(canvas, width, height);
}

void TMenuItem::MeasurePlain(TCanvas& canvas, int& width, int& height) {
  if (IsLine()) {
    height = 5;
    return;
  }
  std::string text = caption_;
  if (shortCut_) text += "\t" + ShortCutToText(shortCut_);
  const TSize sz = canvas.TextExtent(text);
  width = sz.cx + 2 * GetSystemMetrics(SM_CXMENUCHECK) + 8;
  height = std::max<int>(sz.cy + 4, GetSystemMetrics(SM_CYMENU));
}

void TMenuItem::AdvancedDrawItem(TCanvas& canvas, const TRect& r, TOwnerDrawState state) {
  if (OnAdvancedDrawItem) {
    OnAdvancedDrawItem(this, canvas, r, state);
    return;
  }
  if (OnDrawItem) {
    OnDrawItem(this, canvas, r, (state & odSelected) != 0);
    return;
  }
  DrawPlain(canvas, r, state);
}

void TMenuItem::DrawPlain(TCanvas& canvas, const TRect& r, TOwnerDrawState state) {
  HDC dc = canvas.Handle();
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  const bool selected = (state & odSelected) != 0;
  FillRect(dc, &rc, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  if (IsLine()) {
    RECT line{rc.left, (rc.top + rc.bottom) / 2, rc.right, (rc.top + rc.bottom) / 2 + 2};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!enabled_ ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  rc.left += GetSystemMetrics(SM_CXMENUCHECK) + 4;
  std::wstring text = rtl::W(caption_);
  DrawTextW(dc, text.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (shortCut_) {
    std::wstring key = rtl::W(ShortCutToText(shortCut_));
    rc.right -= 8;
    DrawTextW(dc, key.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
}

void TMenuItem::SetCaption(const std::string& s) {
  caption_ = s;
  Changed();
}

void TMenuItem::SetEnabled(bool v) {
  enabled_ = v;
  Changed();
}

void TMenuItem::SetVisible(bool v) {
  visible_ = v;
  Changed();
}

void TMenuItem::SetChecked(bool v) {
  checked_ = v;
  Changed();
}

int TMenuItem::MenuIndex() const {
  if (!parent_) return -1;
  auto& v = parent_->items_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  Changed();
}

static std::string StripAmpersand(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    r.push_back(s[i]);
  }
  return r;
}

TMenuItem* TMenuItem::Find(const std::string& key) const {
  for (TMenuItem* c : items_) {
    if (StripAmpersand(c->caption_) == key || c->Name() == key) return c;
    if (TMenuItem* f = c->Find(key)) return f;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

void TMenuItem::Changed() {
  const TMenuItem* r = this;
  while (r->parent_) r = r->parent_;
  if (r->menu_) r->menu_->Rebuild();
}

void TMenuItem::Build(HMENU into) {
  const TMenu* menu = GetParentMenu();
  const bool ownerDraw = menu && menu->OwnerDraw();
  for (TMenuItem* c : items_)
    if (c->visible_) c->AppendTo(into, ownerDraw);
}

void TMenuItem::AppendTo(HMENU into, bool ownerDraw, int barRow) {
  MENUITEMINFOW mii{};
  mii.cbSize = sizeof(mii);
  mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
  mii.fType = IsLine() ? MFT_SEPARATOR : 0;
  barPicture_ = ownerDraw && barRow > 0 && !IsLine();
  if (ownerDraw && !barPicture_) mii.fType |= MFT_OWNERDRAW;
  if (break_ == TMenuBreak::mbBreak) mii.fType |= MFT_MENUBREAK;
  if (break_ == TMenuBreak::mbBarBreak) mii.fType |= MFT_MENUBARBREAK;
  if (radioItem_) mii.fType |= MFT_RADIOCHECK;
  mii.fState = (enabled_ ? 0 : MFS_GRAYED) | (checked_ ? MFS_CHECKED : 0) | (default_ ? MFS_DEFAULT : 0);
  mii.wID = command_;
  mii.dwItemData = reinterpret_cast<ULONG_PTR>(this);
  std::wstring text = rtl::W(shortCut_ ? caption_ + "\t" + ShortCutToText(shortCut_) : caption_);
  if (barPicture_) {
    // Measured and drawn through the owner's requests, as an owner-drawn entry is.
    mii.fMask |= MIIM_BITMAP;
    mii.hbmpItem = HBMMENU_CALLBACK;
  } else if (!IsLine()) {
    mii.fMask |= MIIM_STRING;
    mii.dwTypeData = text.data();
  }
  if (!items_.empty()) {
    handle_ = CreatePopupMenu();
    Build(handle_);
    mii.fMask |= MIIM_SUBMENU;
    mii.hSubMenu = handle_;
  }
  InsertMenuItemW(into, GetMenuItemCount(into), TRUE, &mii);
}

void TMenuItem::SetGroupIndex(uint8_t v) {
  if (groupIndex_ == v) return;
  groupIndex_ = v;
  Changed();
}

void TMenuItem::DestroyHandles() {
  for (TMenuItem* c : items_) c->DestroyHandles();
  handle_ = nullptr;  // destroyed with the menu that holds it
}

TMenuItem* TMenuItem::FindCommand(UINT id) {
  for (TMenuItem* c : items_) {
    if (c->command_ == id && c->items_.empty()) return c;
    if (TMenuItem* f = c->FindCommand(id)) return f;
  }
  return nullptr;
}

TMenuItem* TMenuItem::FindPopup(HMENU h) {
  for (TMenuItem* c : items_) {
    if (c->handle_ && c->handle_ == h) return c;
    if (TMenuItem* f = c->FindPopup(h)) return f;
  }
  return nullptr;
}

TMenu::TMenu(TComponent* owner) : TComponent(owner) { root_.menu_ = this; }

TMenu::~TMenu() {
  MarkDestroying();
  root_.menu_ = nullptr;
  DestroyComponents();
  if (handle_ && !WindowHandle) DestroyMenu(handle_);
}

TBiDiMode TMenu::BiDiMode() const {
  if (parentBiDiMode_)
    if (auto* c = dynamic_cast<TControl*>(Owner())) return c->BiDiMode();
  return biDiMode_;
}

void TMenu::SetBiDiMode(TBiDiMode m) {
  const TBiDiMode was = BiDiMode();
  parentBiDiMode_ = false;
  biDiMode_ = m;
  if (m != was) AdjustBiDiBehavior();
}

void TMenu::SetParentBiDiMode(bool v) {
  const TBiDiMode was = BiDiMode();
  parentBiDiMode_ = v;
  if (BiDiMode() != was) AdjustBiDiBehavior();
}

namespace {
// The bar's entries stand from the right edge. A right-to-left bar is built in reverse
// order (see TMainMenu::BuildBar): the system's order flag for it is read as a system-menu
// mark by some platforms (Wine gives such entries no width at all), so the flag stays clear.
void JustifyBar(HMENU h, bool right) {
  for (int i = 0, n = GetMenuItemCount(h); i < n; ++i) {
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    if (!GetMenuItemInfoW(h, UINT(i), TRUE, &mii)) continue;
    const UINT type = right ? mii.fType | MFT_RIGHTJUSTIFY : mii.fType & ~UINT(MFT_RIGHTJUSTIFY);
    if (type == mii.fType) continue;
    mii.fType = type;
    SetMenuItemInfoW(h, UINT(i), TRUE, &mii);
  }
}
}  // namespace

void TMenu::AdjustBiDiBehavior() {
  if (!handle_ || !dynamic_cast<TMainMenu*>(this)) return;
  // A bar built for the other order is built again: its entries stand in reverse.
  if (builtRightToLeft_ != IsRightToLeft() && !building_ && !rebuildLocked_ && !mergedInto_) {
    Rebuild();
    return;
  }
  JustifyBar(handle_, IsRightToLeft());
  if (WindowHandle) DrawMenuBar(WindowHandle);
}

namespace {
// The item data of the menu's entry at Pos; 0 where there is none.
ULONG_PTR ItemDataAt(HMENU menu, int pos) {
  MENUITEMINFOW mii{};
  mii.cbSize = sizeof mii;
  mii.fMask = MIIM_DATA;
  return GetMenuItemInfoW(menu, UINT(pos), TRUE, &mii) ? mii.dwItemData : 0;
}
}  // namespace

int TMenu::PositionIn(HMENU bar, const TMenuItem* item) {
  if (!bar || !item) return -1;
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i)
    if (ItemDataAt(bar, i) == reinterpret_cast<ULONG_PTR>(item)) return i;
  return -1;
}

HMENU TMenu::Handle() {
  if (!handle_) {
    handle_ = CreateMenuHandle();
    BuildBar();
    if (IsRightToLeft() && dynamic_cast<TMainMenu*>(this)) JustifyBar(handle_, true);
  }
  return handle_;
}

void TMenu::BuildBar() {
  builtRightToLeft_ = IsRightToLeft();
  root_.Build(handle_);
}

bool TMenu::Serves(const TMenuItem* item) const {
  TMenu* menu = item ? item->GetParentMenu() : nullptr;
  return menu && (menu == this || menu == merged_);
}

void TMenu::SetImages(TCustomImageList* list) {
  if (list == images_) return;
  if (images_) images_->RemoveFreeNotification(this);
  images_ = list;
  if (list) list->FreeNotification(this);
  Rebuild();
}

void TMenu::Notification(TComponent* component, rtl::TOperation op) {
  TComponent::Notification(component, op);
  if (op == rtl::TOperation::opRemove && component == images_) images_ = nullptr;
}

void TMenu::SetOwnerDraw(bool v) {
  if (ownerDraw_ == v) return;
  ownerDraw_ = v;
  Rebuild();
}

void TMenu::Rebuild() {
  // A merged menu shows in the bar of the menu it is merged into.
  if (mergedInto_) {
    mergedInto_->Rebuild();
    return;
  }
  if (!handle_ || building_ || rebuildLocked_) return;
  building_ = true;
  // Empty the bar in place so that the window keeps the same menu handle.
  while (GetMenuItemCount(handle_) > 0) DeleteMenu(handle_, 0, MF_BYPOSITION);
  root_.DestroyHandles();
  if (merged_) merged_->root_.DestroyHandles();
  BuildBar();
  if (IsRightToLeft() && dynamic_cast<TMainMenu*>(this)) JustifyBar(handle_, true);
  auto* form = dynamic_cast<TCustomForm*>(TWinControl::FromHandle(WindowHandle));
  // Whoever paints the form's menu line lays it out and paints it again.
  if (form) form->Perform(CM_MENUCHANGED);
  if (WindowHandle) DrawMenuBar(WindowHandle);
  building_ = false;
  // An MDI form's client holds the new window menu and the maximized child's buttons.
  if (form) form->MDIMenuChanged();
}

TMenuItem* TMenu::FindItem(UINT command) {
  TMenuItem* item = root_.FindCommand(command);
  return item || !merged_ ? item : merged_->root_.FindCommand(command);
}

TMenuItem* TMenu::FindItemByHandle(HMENU popup) {
  if (popup && popup == handle_) return &root_;
  TMenuItem* item = root_.FindPopup(popup);
  return item || !merged_ ? item : merged_->root_.FindPopup(popup);
}

bool TMenu::DispatchCommand(UINT id) {
  TMenuItem* item = FindItem(id);
  if (!item) return false;
  item->Click();
  return true;
}

bool TMenu::DispatchPopup(HMENU popup) {
  TMenuItem* item = popup && popup == handle_ ? nullptr : FindItemByHandle(popup);
  if (!item) return false;
  item->Click();
  return true;
}

namespace {
// Runs Use with a canvas on Dc; Done gives the DC back afterwards, after an error too.
template <class Use, class Done>
void WithCanvas(HDC dc, Use&& use, Done&& done) {
  TCanvas canvas;
  canvas.SetHandle(dc);
  try {
    use(canvas);
  } catch (...) {
    canvas.SetHandle(nullptr);
    done();
    throw;
  }
  canvas.SetHandle(nullptr);
  done();
}

// What the system adds beside an owner-drawn bar entry: an average character of the menu
// font on either side. A picture entry gets it too, so that entries stand where they would.
int BarEntryMargin() {
  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0)) return 0;
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontIndirectW(&m.lfMenuFont);
  HGDIOBJ old = SelectObject(dc, font);
  static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  SIZE size{};
  GetTextExtentPoint32W(dc, kLetters, 52, &size);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return 2 * ((size.cx / 26 + 1) / 2);
}
}  // namespace

void TMenu::SetBarRowHeight(int height) {
  height = std::max(height, 0);
  if (height == barRowHeight_) return;
  barRowHeight_ = height;
  Rebuild();
}

int TMenu::BarEntryByAccelerator(unsigned key) {
  if (!handle_) return -1;
  for (int i = 0, n = GetMenuItemCount(handle_); i < n; ++i) {
    TMenuItem* item = TMenuItem::FromItemData(ItemDataAt(handle_, i));
    if (item && Serves(item) && IsAccel(key, item->caption_)) return i;
  }
  return -1;
}

bool TMenu::DrawBarPicture(TMenuItem* item, const DRAWITEMSTRUCT& dis) {
  // The system hands such an entry a place of its own choosing (on some platforms inside
  // the entry, clipped to its picture): it is drawn on the window where the entry lies.
  RECT ir{}, wr{};
  const int pos = PositionIn(handle_, item);
  if (!WindowHandle || pos < 0 || !GetMenuItemRect(WindowHandle, handle_, UINT(pos), &ir) ||
      !GetWindowRect(WindowHandle, &wr))
    return true;
  HDC dc = GetWindowDC(WindowHandle);
  if (!dc) return true;
  const TRect r{ir.left - wr.left, ir.top - wr.top, ir.right - wr.left, ir.bottom - wr.top};
  WithCanvas(
      dc, [&](TCanvas& canvas) { item->AdvancedDrawItem(canvas, r, TOwnerDrawState(dis.itemState)); },
      [&] { ReleaseDC(WindowHandle, dc); });
  return true;
}

bool TMenu::DispatchMeasureItem(MEASUREITEMSTRUCT& mis) {
  TMenuItem* item = TMenuItem::FromItemData(mis.itemData);
  if (mis.CtlType != ODT_MENU || !Serves(item)) return false;
  HDC dc = GetDC(nullptr);
  int w = int(mis.itemWidth), h = int(mis.itemHeight);
  WithCanvas(dc, [&](TCanvas& canvas) { item->MeasureItem(canvas, w, h); }, [&] { ReleaseDC(nullptr, dc); });
  // A bar's row is one pixel taller than its entries.
  if (item->barPicture_) {
    w += BarEntryMargin();
    h = barRowHeight_ - 1;
  }
  mis.itemWidth = UINT(std::max(w, 0));
  mis.itemHeight = UINT(std::max(h, 0));
  return true;
}

bool TMenu::DispatchDrawItem(const DRAWITEMSTRUCT& dis) {
  TMenuItem* item = TMenuItem::FromItemData(dis.itemData);
  if (dis.CtlType != ODT_MENU || !Serves(item)) return false;
  if (item->barPicture_) return DrawBarPicture(item, dis);
  const int saved = SaveDC(dis.hDC);
  const TRect r{dis.rcItem.left, dis.rcItem.top, dis.rcItem.right, dis.rcItem.bottom};
  WithCanvas(
      dis.hDC, [&](TCanvas& canvas) { item->AdvancedDrawItem(canvas, r, TOwnerDrawState(dis.itemState)); },
      [&] { RestoreDC(dis.hDC, saved); });
  return true;
}

// ---------------------------------------------------------------- merging

TMainMenu::~TMainMenu() {
  // Neither menu is left pointing at a menu that is gone.
  if (auto* into = static_cast<TMainMenu*>(mergedInto_)) into->Unmerge(this);
  if (merged_) merged_->mergedInto_ = nullptr;
  merged_ = nullptr;
}

void TMainMenu::Merge(TMainMenu* menu) {
  if (menu == merged_ || menu == this) return;
  if (menu && menu->mergedInto_) static_cast<TMainMenu*>(menu->mergedInto_)->Unmerge(menu);
  TMenu* old = merged_;
  if (old) old->mergedInto_ = nullptr;
  merged_ = menu;
  if (menu) menu->mergedInto_ = this;
  Rebuild();
  // The rebuild took the old menu's submenus out of the bar and destroyed them.
  if (old) old->root_.DestroyHandles();
}

void TMainMenu::Unmerge(TMainMenu* menu) {
  if (menu && menu == merged_) Merge(nullptr);
}

std::vector<TMenuItem*> TMainMenu::BarItems() {
  std::vector<TMenuItem*> own, other, bar;
  for (int i = 0; i < Items()->Count(); ++i)
    if (Items()->Items(i)->Visible()) own.push_back(Items()->Items(i));
  if (merged_)
    for (int i = 0; i < merged_->Items()->Count(); ++i)
      if (merged_->Items()->Items(i)->Visible()) other.push_back(merged_->Items()->Items(i));
  // Both lists in their own order; at each of this menu's items the merged items of lower
  // groups come first, and merged items of its group take its place.
  size_t j = 0;
  for (TMenuItem* item : own) {
    const uint8_t group = item->GroupIndex();
    while (j < other.size() && other[j]->GroupIndex() < group) bar.push_back(other[j++]);
    const bool replaced = std::any_of(other.begin(), other.end(), [&](TMenuItem* o) { return o->GroupIndex() == group; });
    while (j < other.size() && other[j]->GroupIndex() == group) bar.push_back(other[j++]);
    if (!replaced) bar.push_back(item);
  }
  bar.insert(bar.end(), other.begin() + std::ptrdiff_t(j), other.end());
  return bar;
}

void TMainMenu::BuildBar() {
  // A right-to-left bar reads from the right: the system lays a bar out from its first
  // entry on, so the entries go in last first, all standing from the right edge. The
  // arrow keys then move the reading way too (Left to the next entry).
  builtRightToLeft_ = IsRightToLeft();
  std::vector<TMenuItem*> items = BarItems();
  if (builtRightToLeft_) std::reverse(items.begin(), items.end());
  // The merged items are drawn as this menu's are, whatever their own menu says.
  for (TMenuItem* item : items) item->AppendTo(handle_, OwnerDraw(), barRowHeight_);
}

bool TMainMenu::BarPopupRightEdge(HMENU popup, int& right) {
  if (!popup) return false;
  for (const TMenuItem* item : LiveItems()) {
    if (item->handle_ != popup || !item->parent_ || item->parent_->parent_) continue;
    // A top-level entry: of its own menu's bar, or of the bar its menu is merged into.
    auto* menu = dynamic_cast<TMainMenu*>(item->parent_->menu_);
    TMenu* bar = menu && menu->mergedInto_ ? menu->mergedInto_ : menu;
    if (!bar || !bar->IsRightToLeft() || !bar->WindowHandle || GetMenu(bar->WindowHandle) != bar->handle_) return false;
    RECT r{};
    const int pos = PositionIn(bar->handle_, item);
    if (pos < 0 || !GetMenuItemRect(bar->WindowHandle, bar->handle_, UINT(pos), &r)) return false;
    right = r.right;
    return true;
  }
  return false;
}

bool TMainMenu::StartsFromTheRight() {
  if (!IsRightToLeft() || !handle_ || !WindowHandle || GetMenu(WindowHandle) != handle_ || IsIconic(WindowHandle))
    return false;
  // Only when the last entry is one of the menu's own: a maximized MDI child's buttons are
  // put at the end of the bar by the system.
  const int n = GetMenuItemCount(handle_);
  return n > 0 && TMenuItem::FromItemData(ItemDataAt(handle_, n - 1));
}

// ---------------------------------------------------------------- popup menus

namespace {
std::vector<TPopupMenu*>& ShownPopups() {
  static std::vector<TPopupMenu*> shown;
  return shown;
}

LRESULT CALLBACK PopupListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  try {
    TPopupMenu* menu = ShownPopups().empty() ? nullptr : ShownPopups().back();
    if (menu) {
      switch (m) {
        case WM_MEASUREITEM:
          if (menu->DispatchMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(l))) return TRUE;
          break;
        case WM_DRAWITEM:
          if (menu->DispatchDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(l))) return TRUE;
          break;
        case WM_INITMENUPOPUP:
          menu->DispatchPopup(reinterpret_cast<HMENU>(w));
          return 0;
        default: break;
      }
    }
  } catch (...) {
    if (Application) Application->HandleException(std::current_exception());
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}
}  // namespace

HWND TPopupMenu::PopupListWindow() {
  static HWND wnd = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PopupListProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvanPopupList";
    RegisterClassW(&wc);
    return CreateWindowExW(WS_EX_TOOLWINDOW, L"KorvanPopupList", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           wc.hInstance, nullptr);
  }();
  return wnd;
}

TPopupMenu::~TPopupMenu() {
  auto& shown = ShownPopups();
  shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) OnPopup(this);
  HWND owner = PopupListWindow();
  ShownPopups().push_back(this);
  // A right-to-left menu hangs to the left of the point (a skinned one mirrors its own
  // painting).
  const UINT align = IsRightToLeft() ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  UINT animation = 0;
  if (MenuAnimation & maLeftToRight) animation |= TPM_HORPOSANIMATION;
  if (MenuAnimation & maRightToLeft) animation |= TPM_HORNEGANIMATION;
  if (MenuAnimation & maTopToBottom) animation |= TPM_VERPOSANIMATION;
  if (MenuAnimation & maBottomToTop) animation |= TPM_VERNEGANIMATION;
  if (MenuAnimation & maNone) animation = TPM_NOANIMATION;
  const UINT cmd = UINT(TrackPopupMenu(Handle(), align | animation | TPM_RETURNCMD, x, y, 0, owner, nullptr));
  auto& shown = ShownPopups();
  if (auto it = std::find(shown.rbegin(), shown.rend(), this); it != shown.rend()) shown.erase(std::next(it).base());
  if (cmd) DispatchCommand(cmd);
}

}  // namespace gui
