// The skinned menus' painter and options: menus switched to owner drawing, the items
// measured, the popup images built and kept, and each item painted from them.
#include "skin/forms/sSkinMenus.h"

#include <algorithm>
#include <map>

#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinManagerHooks.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/graphics/acAlphaImageList.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGlyphDraw.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"

namespace skin {

// MeasureItem raises this for each live popup item it measures and does not lower it, so a reader
// that wants to notice the next measurement has to clear it first.
bool PopupMeasured = false;
// Draws a menu bar item in place of its plain look. While it is null, or when it returns false,
// TPainterDraw falls back to the item's DrawPlain, so an implementation must return true only when
// it has painted the item.
TacMenuLineDraw MenuLineDraw = nullptr;
namespace {
// What a popup's extra line shows while the program has not said what it wants there: the
// line's own section and a caption that tells the developer which event to give.
const char* const kDefaultExtraLineSection = "EXTRALINE";
const char* const kDefaultExtraLineCaption = "Use OnGetExtraLineData event";
}  // namespace
// These two and the glyph below are shared by every painter and hold one popup's answers at a
// time. Measuring another popup overwrites them, which is why PreparePopupImage asks the event
// again just before it draws the line.
std::string ExtraLineSection = kDefaultExtraLineSection, ExtraLineCaption = kDefaultExtraLineCaption;
// Owned here between the event and the drawing: CallExtraLineEvent takes the picture in, and
// PreparePopupImage frees it once it is part of the popup's image.
std::unique_ptr<gui::TBitmap> ExtraLineGlyph;

namespace {

// Indices of the standard sections the painter reads.
constexpr int kMenuItemSection = 0, kSpeedButtonSmall = 3, kMainMenu = 29, kDividerV = 34, kMenuCaption = 39,
              kMenuLine = 42;
// Disabled items are faded over their background by this transparency.
constexpr uint8_t kGlobalDisabledBlend = 100;
// DT_CALCRECT makes the call measure without drawing, and DT_WORDBREAK lets text wider than the
// box wrap, so the box grows in height. MeasureItem and ItemHeight use the same flags, so an
// item's width and height come from the same kind of layout.
constexpr UINT kMeasureFlags = DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS | DT_WORDBREAK;  // 0x550

// Null means that no font has been chosen and SetupFont takes the system's menu font. It is shared
// by the painters of all managers.
std::unique_ptr<gui::TFont> g_globalMenuFont;
// Width of the icon column, margin and spacing included, as PreparePopupImage computed it for the
// image built last. It is 0 before the first image, and the items' pictures, marks and captions
// are placed by it.
int32_t g_iconLineWidth = 0;

// The map owns the painters. They are held by pointer, so a painter keeps its address while others
// come and go; the handlers stored in menu items rely on that address to recognise it.
std::map<TsSkinManager*, std::unique_ptr<TsSkinableMenus>>& Painters() {
  static std::map<TsSkinManager*, std::unique_ptr<TsSkinableMenus>> painters;
  return painters;
}

// The system's menu font, read once.
gui::TFont& ScreenMenuFont() {
  static gui::TFont font;
  static bool read = false;
  if (!read) {
    // Set before the call, so a failed read is not tried again and the font then keeps its
    // defaults.
    read = true;
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof(ncm);
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
      font.SetName(rtl::U8(ncm.lfMenuFont.lfFaceName));
      font.SetHeight(ncm.lfMenuFont.lfHeight);
      font.SetCharset(ncm.lfMenuFont.lfCharSet);
    }
  }
  return font;
}

// The handlers the painter installs, recognisable by their type and painter. A menu may
// outlive the painter (its manager freed while the menu was skinned): a handler whose
// painter has gone measures and draws the item in its plain look.
bool PainterLives(const TsSkinableMenus* painter, const TsSkinManager* manager) {
  // Both pointers may be stale here, so they are only compared and not followed: the manager is
  // looked up as a key, and the painter found there must be the very one the handler was made for.
  // The cast merely matches the map's key type.
  auto it = Painters().find(const_cast<TsSkinManager*>(manager));
  return it != Painters().end() && it->second.get() == painter;
}
// The event stores this object itself, so IsPainters and IsFree can get it back by its type.
// Painter and Manager are plain pointers that may outlive what they point to; PainterLives has to
// be asked before Painter is used.
struct TPainterMeasure {
  TsSkinableMenus* Painter;
  bool MenuBar;
  const TsSkinManager* Manager;
  void operator()(rtl::TObject* sender, gui::TCanvas& canvas, int& w, int& h) const {
    auto* item = static_cast<gui::TMenuItem*>(sender);
    if (!PainterLives(Painter, Manager))
      item->MeasurePlain(canvas, w, h);
    else if (MenuBar)
      Painter->MeasureMenuBarItem(item, canvas, w, h);
    else
      Painter->MeasureItem(item, canvas, w, h);
  }
};
struct TPainterDraw {
  TsSkinableMenus* Painter;
  bool MenuBar;
  const TsSkinManager* Manager;
  void operator()(rtl::TObject* sender, gui::TCanvas& canvas, const TRect& r, gui::TOwnerDrawState state) const {
    auto* item = static_cast<gui::TMenuItem*>(sender);
    if (!PainterLives(Painter, Manager)) {
      item->DrawPlain(canvas, r, state);
    } else if (MenuBar) {
      // A bar item is part of the form's menu line, so the drawing goes through MenuLineDraw and
      // not directly to DrawMenuBarItem, which needs the line's image and the item's place in it.
      if (!(MenuLineDraw && MenuLineDraw(*Painter, item, canvas, r, state))) item->DrawPlain(canvas, r, state);
    } else
      Painter->DrawItem(item, canvas, r, state);
  }
};

// The lookup by type gives null for an empty event and for a handler of the program's own, so
// neither is taken for the painter's. The menuBar test keeps bar handlers and popup handlers
// apart, so that removing one kind leaves the other in place.
template <class H, class E>
bool IsPainters(const E& event, const TsSkinableMenus* painter, bool menuBar) {
  const H* h = event.template target<H>();
  return h && h->Painter == painter && h->MenuBar == menuBar;
}
// Empty, or a handler left by a painter that has gone: free for a painter to take.
template <class H, class E>
bool IsFree(const E& event) {
  // A handler of a painter that still lives is not free, not even for that same painter, so
  // installing twice leaves the first one in place. A handler of the program's own has another
  // type and is not free either.
  const H* h = event.template target<H>();
  return !event || (h && !PainterLives(h->Painter, h->Manager));
}

// Drops each ampersand, a doubled one too: "&File" gives "File" and "A&&B" gives "AB". Going byte
// by byte is sound for UTF-8, where no multi-byte character contains the ampersand's code.
std::string StripAmpersands(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '&') r.push_back(c);
  return r;
}

// Gives nullptr for an item without a menu. Callers then do without the form: RefreshSkinData
// takes 96 PPI, and SetupFont turns to the main form.
gui::TCustomForm* ItemForm(const gui::TMenuItem* item) {
  gui::TMenu* menu = item ? item->GetParentMenu() : nullptr;
  return menu ? GetOwnerForm(menu) : nullptr;
}

// A copy of a 32-bit bitmap's part at (X, Y) of its size into Dst.
void CopyPart(gui::TBitmap& dst, gui::TBitmap& src, int x, int y) {
  BitBlt(dst.Canvas().Handle(), 0, 0, dst.Width(), dst.Height(), src.Canvas().Handle(), x, y, SRCCOPY);
}

// The last step of each item painter: the item is composed in a bitmap of its own and reaches the
// screen in one copy, so the half-painted states do not show.
void CopyToCanvas(gui::TCanvas& canvas, gui::TBitmap& bmp, int x, int y) {
  BitBlt(canvas.Handle(), x, y, bmp.Width(), bmp.Height(), bmp.Canvas().Handle(), 0, 0, SRCCOPY);
}

// A shared glyph of the standard list in Color with its top-left at (X, Y).
void DrawSharedGlyph(gui::TBitmap& bmp, int index, int x, int y, TColor color, int ppi, bool active) {
  // The colour belongs to the shared list and not to the call, so it has to be set again before
  // each drawing. Without a list, or with an index past its end, nothing is drawn.
  TsCharImageList* list = StandardGlyphs();
  if (!list || index >= GetImageListCount(list)) return;
  SetCharListColor(list, color, index, true);
  TPoint size;
  DrawListImage(list, bmp, x, y, index, 0, clNone, active ? 1 : 0, 1, false, ppi, size);
}

}  // namespace

gui::TFont* GlobalMenuFont() { return g_globalMenuFont.get(); }

// The distance from the window's left edge to its client area: a window at x = 100 whose client
// area starts at 103 gives 3. The popup images cover the whole window while items are drawn in
// client coordinates, so the painters add this offset, to x and y alike, to find an item's part of
// the image. The fallback serves when there is no window or a call fails.
int32_t PopupClientOffset(HWND wnd, int32_t fallback) {
  RECT wr;
  POINT origin{0, 0};
  if (!wnd || !GetWindowRect(wnd, &wr) || !ClientToScreen(wnd, &origin)) return fallback;
  return origin.x - wr.left;
}

// The records are held by pointer so that one returned by GetMenuInfo stays valid while the list
// grows. ClearMenuCache ends them all, so no record may be kept across it.
std::vector<std::unique_ptr<TacPopupCache>>& PopupCacheList() {
  static std::vector<std::unique_ptr<TacPopupCache>> list;
  return list;
}

void ClearMenuCache() { PopupCacheList().clear(); }

void ResetExtraLineData() {
  ExtraLineGlyph.reset();
  ExtraLineSection = kDefaultExtraLineSection;
  ExtraLineCaption = kDefaultExtraLineCaption;
}

// After this, handlers still sitting in menus find no painter through PainterLives and give their
// items the plain look. The global font may go before the painters: a TacMenuSupport that resets
// it again finds it already null.
void FinalSkinMenus() {
  ClearMenuCache();
  g_globalMenuFont.reset();
  ResetExtraLineData();
  Painters().clear();
}

// The painter is made on the first request and kept until its manager is freed or FinalSkinMenus
// runs. The answer is nullptr for no manager and for one being destroyed that has no painter yet,
// so callers must test it.
TsSkinableMenus* SkinableMenus(TsSkinManager* manager) {
  if (!manager) return nullptr;
  auto& painters = Painters();
  if (auto it = painters.find(manager); it != painters.end()) return it->second.get();
  // A manager that is going gets no new painter: it would outlive it.
  if (manager->IsDestroying()) return nullptr;
  return painters.emplace(manager, std::make_unique<TsSkinableMenus>(manager)).first->second.get();
}

namespace {
// A control's popup menu, just before it opens: skinned while its manager is active and
// skins popups, given its own look otherwise (the manager may have gone inactive since the
// menu was last skinned).
void PrepareControlPopup(TsSkinManager* manager, gui::TPopupMenu* menu) {
  if (TsSkinableMenus* p = SkinableMenus(manager)) p->HookMenu(menu, manager->Active() && manager->SkinnedPopups());
}
// The comma expression makes the assignment part of this constant's initialisation, so
// PreparePopupMenu is set at program start without anyone having to call a setup function.
[[maybe_unused]] const bool kPopupPreparationInstalled = (PreparePopupMenu = &PrepareControlPopup, true);
}  // namespace

// ---------------------------------------------------------------- options

TacMenuSupport::TacMenuSupport() {
  font_.PixelsPerInch = 96;
  font_.SetSize(8);
}

TacMenuSupport::~TacMenuSupport() {
  // The font is shared, so only options with the custom font switched on take it down with them.
  if (customFont_) g_globalMenuFont.reset();
}

void TacMenuSupport::SetFont(const gui::TFont& value) {
  font_.Assign(&value);
  // The shared font is made here even while the custom font is switched off, and SetupFont prefers
  // it as soon as it exists. A later SetCustomFont(false) with no font name from the mode removes
  // it again.
  if (!g_globalMenuFont) g_globalMenuFont = std::make_unique<gui::TFont>();
  g_globalMenuFont->Assign(&font_);
}

void TacMenuSupport::SetCustomFont(bool value) {
  customFont_ = value;
  std::string name;
  // A font name from the default manager's mode is reason enough for a global font, even with
  // value false. Height and style then still come from font_, and only the name is replaced. With
  // neither a custom font nor a name the global font goes and the system's menu font returns.
  if (TsSkinManager* m = DefaultManager()) name = m->ModeFontName();
  if (value || !name.empty()) {
    if (!g_globalMenuFont) g_globalMenuFont = std::make_unique<gui::TFont>();
    g_globalMenuFont->PixelsPerInch = 96;
    g_globalMenuFont->Assign(&font_);
    if (!name.empty()) g_globalMenuFont->SetName(name);
  } else {
    g_globalMenuFont.reset();
  }
}

// ---------------------------------------------------------------- the painter

void TsSkinableMenus::ForgetSkinData() {
  // The data are already being freed, so the pointer must go at once. While it is null
  // SectionIndex and NamedSection answer -1 and the metrics are unscaled; the next RefreshSkinData
  // fetches new data whichever item it is given.
  skinData_ = nullptr;
  // The next popup image measures the frame of the skin then loaded.
  SkinBorderWidth = -1;
}

// The handlers set here are static and capture nothing: each finds its painter in the map by the
// manager it is called with. One set therefore serves all managers, and a further painter merely
// installs the same handlers again.
TsSkinableMenus::TsSkinableMenus(TsSkinManager* owner) : manager_(owner) {
  // The manager's skin data freed (a skin change, a scale change, the manager's end): the
  // painter forgets them; a manager that goes takes its painter along at its end.
  TsSkinManager::OnSkinDataFreed = [](TsSkinManager* m) {
    auto& painters = Painters();
    if (auto it = painters.find(m); it != painters.end()) it->second->ForgetSkinData();
  };
  TsSkinManager::OnManagerFreed = [](TsSkinManager* m) { Painters().erase(m); };
  // The default section for the icon column is filled in once the manager is loaded, and only
  // where the name is still empty, so a name given by the program stays.
  TsSkinManager::OnManagerLoaded = [](TsSkinManager* m) {
    auto& painters = Painters();
    if (auto it = painters.find(m); it != painters.end() && it->second && it->second->MenuSupport.IcoLineSkin.empty())
      it->second->MenuSupport.IcoLineSkin = "ICOLINE";
  };
  TsSkinManager::OnSkinApplying = [](TsSkinManager* m) {
    auto& painters = Painters();
    if (auto it = painters.find(m); it != painters.end() && it->second) it->second->SkinBorderWidth = -1;
  };
  // Popups skinned again follow whether a skin is loaded; popups off leave every menu native.
  TsSkinManager::OnSkinnedPopupsChanged = [](TsSkinManager* m) {
    // A manager for which no painter was made has nothing to switch, hence the early return. The
    // loop over the forms runs on a copy of the list, so a form that comes or goes during a
    // refresh does not disturb it.
    auto& painters = Painters();
    auto it = painters.find(m);
    if (it == painters.end() || !it->second) return;
    if (m->SkinnedPopups())
      it->second->UpdateActive();
    else
      it->second->SetActive(false);
    // The forms' menu lines show the bar the new setting draws: skinned, or as the system
    // draws it.
    for (gui::TCustomForm* form : std::vector<gui::TCustomForm*>(SkinnedForms()))
      if (form->HandleAllocated() && form->Menu()) SendSkinCommand(form->Handle(), AC_REFRESH, LPARAM(m));
  };
  // A new main font: the popups' font is made again, with the name the font mode gives.
  TsSkinManager::OnMainFontChanging = [](TsSkinManager* m) {
    auto& painters = Painters();
    if (auto it = painters.find(m); it != painters.end() && it->second)
      it->second->MenuSupport.SetCustomFont(it->second->MenuSupport.CustomFont());
  };
  // The application window's hook hands the border requests of the item painter here.
  MenuBorderRequest = [](TsSkinManager* m, UINT msg, LPARAM lParam) {
    TsSkinableMenus* menus = SkinableMenus(m);
    return menus && menus->AnswerBorderMessage(msg, lParam);
  };
}

TsSkinableMenus::~TsSkinableMenus() = default;

// Margin, Spacing and BorderWidth give the stored values unscaled while no skin data are held, so
// they can be asked before RefreshSkinData has run. Values taken before and after it may differ
// and should not be mixed in one layout.
int32_t TsSkinableMenus::Margin() const {
  return manager_ && manager_->IsSkinLoaded() && skinData_ ? MenuScale(margin_, skinData_->PPI) : margin_;
}

int32_t TsSkinableMenus::Spacing() const { return skinData_ ? MenuScale(spacing_, skinData_->PPI) : spacing_; }

int32_t TsSkinableMenus::BorderWidth() const {
  return skinData_ ? MenuScale(borderWidth_, skinData_->PPI) : borderWidth_;
}

// -1 stands for no section, and callers must test for it before indexing Sections. For the menu
// item the section named by MenuItemElem wins over the standard one. The index itself is not
// checked and has to lie within StandardSections.
int32_t TsSkinableMenus::SectionIndex(int standardIndex) const {
  if (!skinData_ || !manager_ || !manager_->IsSkinLoaded()) return -1;
  if (standardIndex == kMenuItemSection && skinData_->MenuItemElem.Section >= 0)
    return skinData_->MenuItemElem.Section;
  return skinData_->StandardSections[size_t(standardIndex)];
}

int32_t TsSkinableMenus::NamedSection(const std::string& name) const {
  if (!skinData_ || !manager_ || !manager_->IsSkinLoaded() || name.empty()) return -1;
  return manager_->GetSkinIndex(name, skinData_);
}

// The skin's spacing: 4 pixels at the skin data's PPI.
int32_t TsSkinableMenus::SkinSpacing() const { return MenuScale(4, skinData_ ? skinData_->PPI : 96); }

int32_t TsSkinableMenus::IconLineWidth() const { return g_iconLineWidth; }

// ---- switching

void TsSkinableMenus::SetActive(bool value) {
  // Stored ahead of the early return, so the wish is kept even when no menu can be switched yet,
  // as at design time.
  hooked_ = value;
  if (!manager_ || manager_->Designing() || !gui::Application) return;
  // The bar and the popups are switched apart: the bar follows value alone here, and popups also
  // need a manager that skins them.
  const bool popups = value && manager_->SkinnedPopups();
  // Every form's menus: those of the forms the application owns and of those owned by
  // nobody or by another form alike, each tree of owners walked once from its root.
  std::vector<rtl::TComponent*> roots{gui::Application};
  if (gui::Screen)
    for (int i = 0; i < gui::Screen->FormCount(); ++i) {
      rtl::TComponent* root = gui::Screen->Forms(i);
      while (root->Owner()) root = root->Owner();
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
  // A std::function because the lambda calls itself to go down the owner tree. An item can be
  // reached twice, through its menu and as a component of the form; that does no harm, since
  // switching handlers a second time leaves the same handlers in place.
  std::function<void(rtl::TComponent*)> walk = [&](rtl::TComponent* owner) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
      rtl::TComponent* c = owner->Components(i);
      HookComponent(c, value, popups);
      walk(c);
    }
  };
  for (rtl::TComponent* root : roots) walk(root);
}

void TsSkinableMenus::HookComponent(rtl::TComponent* c, bool line, bool popups) {
  if (auto* mm = dynamic_cast<gui::TMainMenu*>(c)) {
    HookMainMenu(mm, line);
    // HookItems switches the children of the item it is given and not the item itself. Passing
    // each bar item thus reaches the submenus and leaves alone the bar handlers that HookMainMenu
    // has just set.
    for (int j = 0; j < mm->Items()->Count(); ++j) HookItems(mm->Items()->Items(j), popups);
  } else if (auto* pm = dynamic_cast<gui::TPopupMenu*>(c)) {
    HookMenu(pm, popups);
  } else if (auto* mi = dynamic_cast<gui::TMenuItem*>(c)) {
    // Items of a main menu are left to the branch for their menu. For others the children are
    // switched here, which covers items that no menu in the tree leads to.
    if (!dynamic_cast<gui::TMainMenu*>(mi->GetParentMenu())) HookItems(mi, popups);
  }
}

void TsSkinableMenus::UpdateActive() { ChangeActive(manager_ && manager_->IsSkinLoaded()); }

// Both events have to be this painter's. An item on which the program handles either one itself
// answers false.
bool TsSkinableMenus::HoldsPopupHandlers(const gui::TMenuItem* item) const {
  return IsPainters<TPainterMeasure>(item->OnMeasureItem, this, false) &&
         IsPainters<TPainterDraw>(item->OnAdvancedDrawItem, this, false);
}

bool TsSkinableMenus::HoldsMenuBarHandlers(const gui::TMenuItem* item) const {
  return IsPainters<TPainterMeasure>(item->OnMeasureItem, this, true) &&
         IsPainters<TPainterDraw>(item->OnAdvancedDrawItem, this, true);
}

namespace {
// The painter's popup handlers in, where the item has none; out, where they are the painter's.
void SwitchPopupHandlers(TsSkinableMenus* p, gui::TMenuItem* item, bool value) {
  if (value) {
    if (IsFree<TPainterDraw>(item->OnAdvancedDrawItem)) item->OnAdvancedDrawItem = TPainterDraw{p, false, p->Manager()};
    if (IsFree<TPainterMeasure>(item->OnMeasureItem)) item->OnMeasureItem = TPainterMeasure{p, false, p->Manager()};
  } else {
    if (IsPainters<TPainterDraw>(item->OnAdvancedDrawItem, p, false)) item->OnAdvancedDrawItem = nullptr;
    if (IsPainters<TPainterMeasure>(item->OnMeasureItem, p, false)) item->OnMeasureItem = nullptr;
  }
}
void SwitchMenuBarHandlers(TsSkinableMenus* p, gui::TMenuItem* item, bool value) {
  if (value) {
    // Unlike popup items, which keep a handler the program gave them, a bar item has both events
    // taken over whatever they held.
    item->OnAdvancedDrawItem = TPainterDraw{p, true, p->Manager()};
    item->OnMeasureItem = TPainterMeasure{p, true, p->Manager()};
  } else {
    if (IsPainters<TPainterDraw>(item->OnAdvancedDrawItem, p, true)) item->OnAdvancedDrawItem = nullptr;
    if (IsPainters<TPainterMeasure>(item->OnMeasureItem, p, true)) item->OnMeasureItem = nullptr;
  }
}
}  // namespace

void TsSkinableMenus::HookItems(gui::TMenuItem* item, bool value) {
  if (!item) return;
  for (int i = 0; i < item->Count(); ++i) {
    gui::TMenuItem* c = item->Items(i);
    // When the walk starts from a main menu's root, the bar items keep their own kind of handlers,
    // while the recursion below still reaches their submenus.
    if (!IsTopMainItem(c)) SwitchPopupHandlers(this, c, value);
    HookItems(c, value);
  }
}

void TsSkinableMenus::HookMenu(gui::TPopupMenu* menu, bool value) {
  if (!menu || (menu->ComponentState() & rtl::csDestroying)) return;
  // A manager that leaves popups to the system leaves them its own drawing too.
  menu->SetOwnerDraw(value && manager_->SkinnedPopups());
  // The system's roll-out would show the popup's window before the skin has painted it.
  if (value) menu->MenuAnimation |= gui::maNone;
  else menu->MenuAnimation &= ~gui::maNone;
  HookItems(menu->Items(), value);
}

void TsSkinableMenus::HookMainMenu(gui::TMainMenu* menu, bool value) {
  if (!menu || (menu->ComponentState() & rtl::csDestroying)) return;
  gui::TMenuItem* root = menu->Items();
  // Removing handlers asks for nothing, so a menu can be cleared after its manager has gone
  // inactive. Installing them needs an active manager that skins popups.
  for (int i = 0; i < root->Count(); ++i) {
    if (value) {
      if (!manager_->Active()) continue;
      if (!manager_->SkinnedPopups()) return;
    }
    SwitchMenuBarHandlers(this, root->Items(i), value);
  }
  // An empty bar is left as it is, since there are no items to draw.
  if (root->Count() > 0) menu->SetOwnerDraw(value);
}

// Switches this one item without going down to its children. Switching on picks bar or popup
// handlers by the item's place; switching off removes the popup handlers.
void TsSkinableMenus::HookItem(gui::TMenuItem* item, bool value) {
  if (!item) return;
  if (!value) {
    SwitchPopupHandlers(this, item, false);
    return;
  }
  if (!manager_->SkinnedPopups()) return;
  if (IsTopMainItem(item))
    SwitchMenuBarHandlers(this, item, true);
  else
    SwitchPopupHandlers(this, item, true);
}

// ---- metrics

bool TsSkinableMenus::IsCaptionItem(const gui::TMenuItem* item) {
  return MenuItemKind(item->Caption()) == TsMenuItemType::smCaption;
}

// The root of a menu has no parent, so an item whose parent has none stands at the top level. The
// items of a popup menu look just the same, hence the further test for the menu's type.
bool TsSkinableMenus::IsTopMainItem(const gui::TMenuItem* item) {
  const gui::TMenuItem* parent = item->Parent();
  return parent && !parent->Parent() && dynamic_cast<gui::TMainMenu*>(item->GetParentMenu()) != nullptr;
}

// Every mirroring of the popups' images and items asks this one question.
bool TsSkinableMenus::IsRightToLeft(const gui::TMenuItem* item) {
  const gui::TMenu* menu = item ? item->GetParentMenu() : nullptr;
  return gui::SysLocale.MiddleEast && menu && menu->BiDiMode() == gui::TBiDiMode::bdRightToLeft;
}

// A border index beyond the masks counts as no border, and so does a skin without a main menu
// section. MeasureItem passes the answer on for the item's width, and DrawItem widens items near
// the popup's edge by it.
bool TsSkinableMenus::NoSkinBorder() const {
  const int32_t m = SectionIndex(kMainMenu);
  if (m < 0) return true;
  return skinData_->Sections[size_t(m)].BorderIndex < 0 ||
         size_t(skinData_->Sections[size_t(m)].BorderIndex) >= skinData_->Masks.size();
}

// The data are fetched again only for the first item of a popup or when none are held, so the
// items after it use the same data and density. A null item keeps what is held: PreparePopupImage
// relies on this to build the image with the data the items were measured with. With no data held,
// a null item fetches those for 96 PPI.
void TsSkinableMenus::RefreshSkinData(gui::TMenuItem* item) {
  if (!manager_) return;
  const bool first = item && item->Parent() && item->Parent()->Count() > 0 && item->Parent()->Items(0) == item;
  if (!first && skinData_) return;
  menuForm_ = ItemForm(item);
  skinData_ = manager_->GetSkinDataForPPI(menuForm_ ? GetControlPPI(menuForm_) : 96);
  ppi_ = skinData_ ? skinData_->PPI : 96;
}

void TsSkinableMenus::SetupFont(gui::TCanvas& canvas, gui::TMenuItem* item, bool captionFont, bool bold) {
  gui::TFont& f = canvas.Font();
  f.PixelsPerInch = 96;
  (void)captionFont;  // the caption font is the global one or the system's menu font, as for other items
  f.Assign(g_globalMenuFont ? g_globalMenuFont.get() : &ScreenMenuFont());
  gui::TCustomForm* form = ItemForm(item);
  // The character set and the density come from the menu's form, or from the main form for a menu
  // that has none.
  if (!form && gui::Application) form = gui::Application->MainForm();
  if (form) f.SetCharset(form->Font().Charset());
  const int32_t p = GetSkinPPI(manager_, form, false);
  // The font's height is meant for 96 PPI and is scaled to the form: -12 at 144 PPI becomes 144 *
  // -12 / 96 = -18. The font is assigned afresh on each call, so the scaling does not pile up.
  f.SetHeight(p * f.Height() / 96);
  if (bold) f.SetStyle(gui::fsBold);
}

// Two questions in one. For the item's own picture its bitmap comes first, then the parent's
// submenu images, then the menu's list; for the icon column the menu's list comes first. With a
// list of 16-pixel images and a 24-pixel bitmap on the item, the item gives 24 and the column 16.
// Without pictures both give the default size at ppi_.
gui::TPoint TsSkinableMenus::GlyphSize(gui::TMenuItem* item, bool forLine) const {
  const int32_t p = DefaultGlyphSizeAt(ppi_);
  if (!item) return {p, p};
  gui::TMenu* menu = item->GetParentMenu();
  gui::TCustomImageList* images = menu ? menu->Images() : nullptr;
  const int index = item->ImageIndex();
  auto listSize = [&] {
    return gui::TPoint{GetImageListWidth(images, index, ppi_), GetImageListHeight(images, index, ppi_)};
  };
  if (forLine) {
    // The icon column is as wide as the menu's pictures.
    if (images) return listSize();
    return item->HasBitmap() ? gui::TPoint{item->Bitmap().Width(), item->Bitmap().Height()} : gui::TPoint{p, p};
  }
  if (item->HasBitmap()) return {item->Bitmap().Width(), item->Bitmap().Height()};
  // The height is 0 here, so submenu images add nothing to the item's height.
  if (item->Parent() && item->Parent()->SubMenuImages)
    return {GetImageListWidth(item->Parent()->SubMenuImages, -1, ppi_), 0};
  return images ? listSize() : gui::TPoint{p, p};
}

// The popup's picture column holds every item's picture: a smaller picture stands in its
// middle and the caption after the column, in line with the other items' captions.
int32_t TsSkinableMenus::PictureColumn(gui::TMenuItem* item) const {
  // Margin and spacing are taken off the column again: with an icon line of 28, margin 4 and
  // spacing 8 the column is 16. A 10-pixel picture then still gets 16, and a 24-pixel one gets 24.
  return std::max(GlyphSize(item, false).X, g_iconLineWidth - Margin() - Spacing());
}

namespace {
// The item's picture in its menu's image list, when it has one there.
gui::TCustomImageList* ItemImages(gui::TMenuItem* item) {
  gui::TMenu* menu = item ? item->GetParentMenu() : nullptr;
  gui::TCustomImageList* images = menu ? menu->Images() : nullptr;
  return images && item->ImageIndex() >= 0 && item->ImageIndex() < GetImageListCount(images) ? images : nullptr;
}

// The standard glyph of a system menu's item, chosen by the command in its Tag; -1 for none.
int SysMenuGlyph(gui::TMenuItem* item) {
  gui::TMenu* menu = item ? item->GetParentMenu() : nullptr;
  // Searching backwards from position 0 tests for a prefix: "acSysMenu2" passes and "MyacSysMenu"
  // does not.
  if (!menu || menu->Name().rfind("acSysMenu", 0) != 0) return -1;
  switch (item->Tag) {
    case SC_MOVE: return sgSysMove;
    case SC_MINIMIZE: return sgSysMinimize;
    case SC_MAXIMIZE: return sgSysMaximize;
    case SC_RESTORE: return sgSysRestore;
    case SC_CLOSE: return sgSysClose;
    default: return -1;
  }
}
}  // namespace

// MeasureItem and PopupHeight both come through here, so a popup's computed height matches the
// heights of its items. The text is laid out in a box of kMeasureBoxWidth, where a long caption
// wraps and makes the item taller. The call leaves its own font on the canvas.
int32_t TsSkinableMenus::ItemHeight(gui::TCanvas& canvas, gui::TMenuItem* item) {
  const TsMenuItemType kind = MenuItemKind(item->Caption());
  if (kind == TsMenuItemType::smDivider) return 2;
  std::string text = item->Caption();
  if (kind == TsMenuItemType::smNormal && item->ShortCut()) text += gui::ShortCutToText(item->ShortCut());
  SetupFont(canvas, item, false, item->Default());
  TRect r{0, 0, kMeasureBoxWidth, 0};
  canvas.TextRect(r, text, kMeasureFlags);
  return MenuItemHeight(kind, r.Height(), GlyphSize(item, false).Y, Margin());
}

gui::TMenuItem* TsSkinableMenus::FirstVisibleItem(gui::TMenuItem* parent) {
  if (!parent) return nullptr;
  for (int i = 0; i < parent->Count(); ++i)
    if (parent->Items(i)->Visible()) return parent->Items(i);
  return nullptr;
}

namespace {
// Hidden items get an entry too, so an entry's index is the item's index in the parent. The last
// field starts at 0 and is filled in by PopupWidth or PopupHeight.
std::vector<TacPopupEntry> Siblings(gui::TMenuItem* parent) {
  std::vector<TacPopupEntry> v;
  for (int i = 0; parent && i < parent->Count(); ++i) {
    gui::TMenuItem* c = parent->Items(i);
    v.push_back({c->Visible(), c->Break() != gui::TMenuBreak::mbNone, 0});
  }
  return v;
}
}  // namespace

bool TsSkinableMenus::InLaterColumn(gui::TMenuItem* item) {
  if (!item || !item->Parent()) return false;
  return skin::InLaterColumn(Siblings(item->Parent()), item->MenuIndex());
}

// ---- measuring

void TsSkinableMenus::CallExtraLineEvent(gui::TMenuItem* firstItem, bool& lineVisible) {
  // Without an event lineVisible keeps the caller's value, which is true at both calls, so the
  // line shows its default caption if the options have it on.
  if (!OnGetMenuExtraLineData) return;
  ExtraLineSection = kDefaultExtraLineSection;
  ExtraLineCaption = kDefaultExtraLineCaption;
  // The unique_ptr lets go of the picture for the call, and whatever pointer is held afterwards is
  // owned again. Both callers reset the glyph first, so the event is handed nullptr.
  gui::TBitmap* glyph = ExtraLineGlyph.release();
  OnGetMenuExtraLineData(firstItem, ExtraLineSection, ExtraLineCaption, glyph, lineVisible);
  ExtraLineGlyph.reset(glyph);
  ExtraLineCaption = StripAmpersands(ExtraLineCaption);
  if (!lineVisible) ExtraLineGlyph.reset();
}

void TsSkinableMenus::MeasureItem(gui::TMenuItem* item, gui::TCanvas& canvas, int& width, int& height) {
  if (!item || (item->ComponentState() & rtl::csDestroying)) return;
  PopupMeasured = true;
  RefreshSkinData(item);
  // No canvas is passed, so the record is found or made but its image is not built. That matters
  // because building may measure the items through PopupWidth, which would come straight back
  // here.
  TacPopupCache* rec = GetMenuInfo(item, nullptr, nullptr);
  const TsMenuItemType kind = MenuItemKind(item->Caption());
  itemType_ = kind;
  // A record without a first item is new, so the program is asked about the extra line once per
  // popup and not once per item. The answer has to be there before the width is computed below.
  if (rec && !rec->FirstItem) {
    rec->FirstItem = item->Parent() && item->Parent()->Count() ? item->Parent()->Items(0) : item;
    ExtraLineGlyph.reset();
    rec->LineVisible = true;
    CallExtraLineEvent(rec->FirstItem, rec->LineVisible);
  }
  SetupFont(canvas, item, false, item->Default());
  std::string text;
  TRect box{0, 0, kMeasureBoxWidth, 0};
  if (kind == TsMenuItemType::smCaption) {
    text = item->Caption();
    // A caption item is measured in a box as wide as its text in one line, in place of the general
    // box width.
    box.Right = canvas.TextWidth(text);
  } else if (kind == TsMenuItemType::smNormal) {
    text = item->Caption() + gui::ShortCutToText(item->ShortCut());
  }
  // The event may change the canvas font, so it has to run before the text is measured.
  if (OnGetPopupItemData) {
    TacMenuItemData data{&canvas.Font()};
    OnGetPopupItemData(item, 0, data);
  }
  TacMenuItemWidthQuery q;
  q.HasText = kind != TsMenuItemType::smDivider;
  q.GlyphWidth = GlyphSize(item, false).X;
  q.Margin = Margin();
  q.Spacing = Spacing();
  q.NoSkinBorder = NoSkinBorder();
  q.BorderWidth = BorderWidth();
  if (q.HasText) {
    canvas.TextRect(box, text, kMeasureFlags);
    q.TextWidth = box.Width();
  }
  // The extra line stands beside the first column, so items of later columns do not make room for
  // it.
  if (rec && rec->LineVisible) {
    const bool firstOfParent = item->Parent() && item->Parent()->Items(0) == item;
    if (!InLaterColumn(item) || firstOfParent) q.ExtraLine = ExtraLineWidth(rec);
  }
  width = MenuItemWidth(q);
  height = ItemHeight(canvas, item);
  // The item's own submenu is built again, so that what it shows next is owner-drawn with
  // the painter's handlers whatever it was built with. Only that submenu: the popup being
  // measured is open and keeps its entries.
  if (item->Count() && item->Handle()) item->RebuildHandle();
}

void TsSkinableMenus::MeasureMenuBarItem(gui::TMenuItem* item, gui::TCanvas& canvas, int& width, int& height) {
  // One row of the line the system lays out for the menu's form, at the form's density.
  gui::TCustomForm* form = ItemForm(item);
  height = MenuRowHeight(form && form->HandleAllocated() ? form->Handle() : nullptr) - 1;
  SetupFont(canvas, item, false, false);
  // The ampersands only mark the access key and take no room when the caption is drawn, so they
  // are left out of the width.
  width = canvas.TextWidth(StripAmpersands(item->Caption()));
  // A picture beside the caption widens the item.
  gui::TMenu* menu = item->GetParentMenu();
  if (menu && menu->Images() && item->ImageIndex() >= 0) {
    RefreshSkinData(item);
    width += GetImageListHeight(menu->Images(), item->ImageIndex(), ppi_) + 6;
  } else if (item->HasBitmap()) {
    width += item->Bitmap().Width() + 6;
  }
}

// ---- popup images

int32_t TsSkinableMenus::ExtraLineWidth(const TacPopupCache* rec) const {
  if (!rec) return 0;
  return ExtraLineWidthAt(MenuSupport.UseExtraLine, rec->LineVisible, MenuSupport.ExtraLineWidth, ppi_);
}

// Looks up by window when no item is given, else by item. The lookup by window makes no record and
// returns nullptr when none fits. With an item a record is returned in any case, but its image may
// still be missing unless a canvas was passed.
TacPopupCache* TsSkinableMenus::GetMenuInfo(gui::TMenuItem* item, gui::TCanvas* canvas, HWND wnd) {
  auto& list = PopupCacheList();
  if (!item) {
    if (!wnd) return nullptr;
    for (auto& r : list)
      if (r->Wnd == wnd) return r.get();
    return nullptr;
  }
  // The first sibling stands for the whole popup, so every item of a popup finds the same record.
  gui::TMenuItem* key = item->Parent() && item->Parent()->Count() ? item->Parent()->Items(0) : item;
  TacPopupCache* rec = nullptr;
  for (auto& r : list)
    if (r->FirstItem == key) rec = r.get();
  // The new record has no first item yet. MeasureItem takes that as the sign to ask about the
  // extra line and fills it in; PreparePopupImage fills it in as well.
  if (!rec) {
    list.push_back(std::make_unique<TacPopupCache>());
    rec = list.back().get();
  }
  if (rec->Image || !canvas) return rec;
  int w = 0, h = 0;
  // An open window gives the size with its frame. Without one the size is worked out from the
  // items and the border is added on both sides: items 120 wide with a border of 3 give 126.
  if (wnd) {
    RECT wr;
    if (GetWindowRect(wnd, &wr)) {
      w = wr.right - wr.left;
      h = wr.bottom - wr.top;
    }
  } else {
    w = PopupWidth(*canvas, item) + 2 * BorderWidth();
    h = PopupHeight(*canvas, item) + 2 * BorderWidth();
  }
  PreparePopupImage(*rec, key, w, h, wnd);
  return rec;
}

int32_t TsSkinableMenus::PopupWidth(gui::TCanvas& canvas, gui::TMenuItem* item) {
  RECT clip;
  // A canvas that already has a DC answers by its clip box. Without one, or with an empty clip
  // region, the visible items are measured and combined column by column.
  if (canvas.HandleAllocated() && GetClipBox(canvas.Handle(), &clip) != NULLREGION) return clip.right - clip.left;
  std::vector<TacPopupEntry> v = Siblings(item->Parent());
  for (int i = 0; item->Parent() && i < item->Parent()->Count(); ++i) {
    if (!v[size_t(i)].Visible) continue;
    int w = 0, h = 0;
    MeasureItem(item->Parent()->Items(i), canvas, w, h);
    v[size_t(i)].Width = w;
  }
  return skin::PopupWidth(v);
}

int32_t TsSkinableMenus::PopupHeight(gui::TCanvas& canvas, gui::TMenuItem* item) {
  // The entries' Width field carries the heights here.
  std::vector<TacPopupEntry> v = Siblings(item->Parent());
  for (int i = 0; item->Parent() && i < item->Parent()->Count(); ++i)
    if (v[size_t(i)].Visible) v[size_t(i)].Width = ItemHeight(canvas, item->Parent()->Items(i));
  return skin::PopupHeight(v);
}

void TsSkinableMenus::PreparePopupImage(TacPopupCache& rec, gui::TMenuItem* firstItem, int w, int h, HWND wnd) {
  // With a null item this keeps the data chosen while the items were measured.
  RefreshSkinData(nullptr);
  if (!manager_->Designing()) {
    // A popup whose first item has this name gets no extra line, and the program is not asked.
    if (firstItem && firstItem->Name() == "SkinSelectItem") {
      rec.LineVisible = false;
    } else {
      ExtraLineGlyph.reset();
      rec.LineVisible = true;
      CallExtraLineEvent(firstItem, rec.LineVisible);
    }
  }
  rec.FirstItem = firstItem;
  rec.Wnd = wnd;
  // The size is kept from going below zero, and a record has an image from here on even if the
  // skin has no main menu section. Completed starts false, so the bars between columns are drawn
  // into this image while the items are painted for the first time.
  rec.Image = CreateBitmap32(std::max(w, 0), std::max(h, 0));
  rec.Completed = false;
  // For a 16-pixel picture, margin 4 and spacing 8 the column is 28 wide. It has to be set before
  // the column is painted below and before any item places its picture by it.
  g_iconLineWidth = GlyphSize(firstItem, true).X + Margin() + Spacing();
  cornerRects_.clear();
  const int32_t m = SectionIndex(kMainMenu);
  if (m < 0 || w <= 0 || h <= 0) return;
  gui::TBitmap& image = *rec.Image;
  image.Canvas().Lock();
  const TsGeneralData& sec = skinData_->Sections[size_t(m)];
  const bool hasBorder = sec.BorderIndex >= 0 && size_t(sec.BorderIndex) < skinData_->Masks.size();
  // Measured once per skin: -1 means not known yet, and ForgetSkinData and OnSkinApplying set it
  // back to that.
  if (SkinBorderWidth < 0)
    SkinBorderWidth = PopupFrameWidth(hasBorder, hasBorder ? skinData_->Masks[size_t(sec.BorderIndex)].BorderLeft : 0);
  const int32_t bw = SkinBorderWidth;
  const int32_t line = ExtraLineWidth(&rec);
  const bool rightToLeft = IsRightToLeft(firstItem);
  {
    // GDI batches its drawing, so pending calls have to be carried out before the bitmap's pixels
    // are read and written directly.
    GdiFlush();
    TSkinOnBitmap skin(manager_, skinData_, image);
    TBitmap32 px = Pixels32(image);
    // The image serves as its own background, so each layer is blended over those painted before
    // it. The order of the steps below is therefore part of the result.
    const TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
    PaintSkinSectionBackground(skin.Source, m, EmptyBackgroundCache(), 0, {0, 0, w, h}, {0, 0}, px);
    // The icon column over the background, then the frame, then the extra line.
    if (const int32_t ico = NamedSection(MenuSupport.IcoLineSkin); ico >= 0) {
      // With a frame of 3, an extra line of 20, an icon line of 28 and a height of 200 this is
      // {23, 3, 51, 197}: right of the extra line and inside the frame.
      const TRect r{bw + line, bw, bw + line + g_iconLineWidth, h - bw};
      PaintSkinSection(skin.Source, ico, self, 0, r, {r.Left, r.Top}, px);
    }
    if (hasBorder)
      DrawSkinMask(px, {0, 0, w, h}, self, skinData_->Masks[size_t(sec.BorderIndex)], skin.Source.Master, 0, true);
    if (line > 0)
      if (const int32_t ex = NamedSection(ExtraLineSection); ex >= 0) {
        const TRect r{bw, bw, bw + line, h - bw};
        PaintSkinSection(skin.Source, ex, self, 0, r, {r.Left, r.Top}, px);
      }
    // A right-to-left popup has its icon column and extra line at the right edge.
    if (rightToLeft)
      for (int y = 0; y < h; ++y) std::reverse(px.Row(y), px.Row(y) + w);
  }
  // Picture and caption come after the mirroring of the pixel rows, which would turn them back to
  // front. Their places for right to left are therefore computed instead.
  if (line > 0) {
    int bottomSpace = 12;
    if (ExtraLineGlyph && !ExtraLineGlyph->Empty()) {
      const int gw = ExtraLineGlyph->Width(), gh = ExtraLineGlyph->Height();
      // The caption starts above the picture: a picture 32 high makes this 12 + 32 + 8 = 52 pixels
      // from the bottom, against 12 without one.
      bottomSpace += gh + 8;
      // Centred in the line: with a line of 20, a picture of 16 and a frame of 3, left is 2 + 3 =
      // 5. In a mirrored image 200 wide it is 200 - 2 - 3 - 16 = 179, which leaves the same 5
      // pixels at the right edge.
      const int left = rightToLeft ? w - (line - gw) / 2 - bw - gw : (line - gw) / 2 + bw;
      const int bottom = h - 2 * bw - SkinSpacing();
      if (ExtraLineGlyph->PixelFormat() == gui::pf32bit) {
        // A 32-bit picture keeps its own alpha over the line.
        TBitmap32 dst = Pixels32(image);
        const TBitmap32 src = Pixels32(*ExtraLineGlyph);
        DrawAlphaImage(TRect{left, bottom - gh, left + gw, bottom}, TRect{0, 0, gw, gh}, dst, src,
                       EmptyBackgroundCache(), false, clNone, 0, false);
      } else {
        image.Canvas().Draw(left, bottom - gh, ExtraLineGlyph.get());
      }
    }
    if (!ExtraLineCaption.empty()) {
      gui::TCanvas& c = image.Canvas();
      const gui::TFont& ef = MenuSupport.ExtraLineFont();
      LOGFONTW lf{};
      lf.lfHeight = ef.Height() * ppi_ / 96;
      // The angle is in tenths of a degree: -2700 is -270 degrees, the same direction as +90, so
      // the text runs upwards.
      lf.lfEscapement = lf.lfOrientation = 2700 - 5400;  // bottom to top
      lf.lfWeight = (ef.Style() & gui::fsBold) ? 700 : 400;
      lf.lfItalic = (ef.Style() & gui::fsItalic) != 0;
      lf.lfUnderline = (ef.Style() & gui::fsUnderline) != 0;
      lf.lfStrikeOut = (ef.Style() & gui::fsStrikeOut) != 0;
      // The caption is in the language of the form the menu belongs to.
      gui::TCustomForm* form = ItemForm(firstItem);
      lf.lfCharSet = form ? form->Font().Charset() : ef.Charset();
      lf.lfQuality = ANTIALIASED_QUALITY;
      const std::wstring face = rtl::W(ef.Name());
      // At most 31 characters are copied, and the structure was zeroed, so the name stays
      // terminated however long it is.
      wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
      c.Font().SetHandle(CreateFontIndirectW(&lf));
      const int32_t ex = NamedSection(ExtraLineSection);
      // The colour comes from the extra line's section, or from the options' font when the skin
      // has no such section.
      c.Font().SetColor(ex >= 0 ? TColor(skinData_->Sections[size_t(ex)].StateParams[0].FontColor) : ef.Color());
      c.Brush().SetStyle(gui::bsClear);
      const TRect r = rightToLeft ? TRect{w - bw - line, 0, w - bw, h - 2 * bw} : TRect{bw, 0, bw + line, h - 2 * bw};
      const int tw = c.TextWidth(ExtraLineCaption);
      const int th = c.TextHeight(ExtraLineCaption);
      (void)tw;
      // The text is turned, so its height lies across the line and centres it: a line of 20 and a
      // text height of 14 give an inset of 3. The y value is the lower end, from which the text
      // climbs.
      c.TextRect(r, r.Left + (r.Width() - th) / 2, h - bottomSpace, ExtraLineCaption);
    }
    // The picture is part of the image now and must not turn up in the next popup.
    ExtraLineGlyph.reset();
  }
  // The frame's transparent corners, for the window region.
  if (const int32_t mask = manager_->GetMaskIndex(m, "BORDERSMASK", skinData_); mask >= 0) {
    const TsMaskData& md = skinData_->Masks[size_t(mask)];
    TMaskLayout lay;
    TBitmap32 px = Pixels32(image);
    TSkinOnBitmap skin(manager_, skinData_, image);
    if (LayoutSkinMask(md, skin.Source.Master, {0, 0, w, h}, 0, lay)) {
      const TBitmap32* src = ElementImage(md, skin.Source.Master);
      // Runs of key-colour pixels along the top row of the top corners and the bottom border's
      // first row of the bottom corners.
      auto addRuns = [&](const TRect& dst, const TRect& srcR, int srcY) {
        if (!src) return;
        for (int x = 0; x < dst.Width() && x < srcR.Width(); ++x) {
          if (!src->Inside(srcR.Left + x, srcY)) continue;
          // The comparison leaves out the alpha byte. Each pixel found becomes a rectangle of its
          // own, moved from the mask to the corner's place in the image: column 1 of row 2 in a
          // corner placed at (0, 0) gives {1, 2, 2, 3}. DrawWndBorder cuts these out of the
          // window.
          if ((src->At(srcR.Left + x, srcY) & 0xFFFFFF) == 0xFF00FF)
            cornerRects_.push_back({dst.Left + x, dst.Top + (srcY - srcR.Top), dst.Left + x + 1,
                                    dst.Top + (srcY - srcR.Top) + 1});
        }
      };
      for (const TMaskPart& part : lay.Parts) {
        if (part.Kind != mpCorner) continue;
        for (int y = part.Src.Top; y < part.Src.Bottom; ++y) addRuns(part.Dst, part.Src, y);
      }
    }
  }
  image.Canvas().Unlock();
}

void TsSkinableMenus::DrawWndBorder(HWND wnd, gui::TBitmap* image) {
  // Setting the region and copying the border can bring further messages to the window;
  // paintingBorder_ makes a nested call return at once.
  if (paintingBorder_ || !image || !wnd) return;
  SendMessageW(wnd, SM_ALPHACMD, MAKEWPARAM(0, AC_POPUPBORDER), 0);
  paintingBorder_ = true;
  if (!cornerRects_.empty()) {
    HRGN rgn = CreateRectRgn(0, 0, image->Width(), image->Height());
    for (const TacRect& c : cornerRects_) {
      HRGN cut = CreateRectRgn(c.Left, c.Top, c.Right, c.Bottom);
      CombineRgn(rgn, rgn, cut, RGN_DIFF);
      DeleteObject(cut);
    }
    // On success the system owns the region and it must not be deleted; only a refused one is
    // still ours to free.
    if (!SetWindowRgn(wnd, rgn, FALSE)) DeleteObject(rgn);
  }
  // A window that answers with anything but 0 is being updated, and its border is not copied now.
  if (SendMessageW(wnd, SM_ALPHACMD, MAKEWPARAM(0, AC_SETUPDATING), 0) == 0) {
    HDC dc = GetWindowDC(wnd);
    CopyBorderFromDC(dc, 0, 0, image->Width(), image->Height(), image->Canvas().Handle(), 0, 0, 3, 3, 3, 3);
    ReleaseDC(wnd, dc);
  }
  paintingBorder_ = false;
}

// True means that the message was one of the two and is dealt with, even where nothing could be
// painted; false leaves it to others.
bool TsSkinableMenus::AnswerBorderMessage(UINT msg, LPARAM lParam) {
  if (msg != WM_ACPAINTMENUBORDER && msg != WM_ACPAINTMENUWNDBORDER) return false;
  if (!manager_ || !manager_->SkinnedPopups()) return true;
  HWND wnd = nullptr;
  gui::TMenuItem* item = nullptr;
  if (msg == WM_ACPAINTMENUWNDBORDER) {
    // The parameter depends on the message: here it is the popup's window, in the other case the
    // item's data.
    wnd = reinterpret_cast<HWND>(lParam);
  } else {
    item = gui::TMenuItem::FromItemData(ULONG_PTR(lParam));
    gui::TMenu* menu = item ? item->GetParentMenu() : nullptr;
    if (!menu || !item->Parent()) return true;
    // Items directly under the menu's root belong to the menu's own handle, deeper ones to the
    // handle of their parent item.
    HMENU h = item->Parent() == menu->Items() ? menu->Handle() : item->Parent()->Handle();
    RECT r;
    // The popup's window is found through the screen: the rectangle of the first entry is asked
    // for, without a window and then with the popup list's window, and the window under its centre
    // is taken. It has to be of the class #32768, the system's menu windows, since another window
    // may cover that point.
    if (!GetMenuItemRect(nullptr, h, 0, &r) && !GetMenuItemRect(gui::TPopupMenu::PopupListWindow(), h, 0, &r))
      return true;
    const POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    wnd = WindowFromPoint(c);
    wchar_t cls[16]{};
    if (!wnd || !GetClassNameW(wnd, cls, 16) || std::wstring(cls) != L"#32768") return true;
  }
  // With a window message the item is null and the record is looked up by window. No canvas is
  // passed, so a missing image is not built here and nothing is painted.
  TacPopupCache* rec = GetMenuInfo(item, nullptr, wnd);
  if (rec && rec->Image) DrawWndBorder(wnd, rec->Image.get());
  return true;
}

// ---------------------------------------------------------------- painting

void TsSkinableMenus::DrawItem(gui::TMenuItem* item, gui::TCanvas& canvas, const TRect& arect,
                               gui::TOwnerDrawState state) {
  canvas.Lock();
  struct TUnlock {
    gui::TCanvas& c;
    gui::TMenuItem* item;
    const TRect& r;
    gui::TOwnerDrawState st;
    // Runs at the very end of the function, after the item's own OnDrawItem, whichever way the
    // drawing below is left.
    ~TUnlock() { c.Unlock(); }
  } unlock{canvas, item, arect, state};
  // The skinned drawing is a lambda called on the spot, so its early returns for dividers,
  // captions and missing images leave only this part, and the item's OnDrawItem after it still
  // runs.
  if (manager_ && manager_->Active() && manager_->IsSkinLoaded()) [&] {
      RefreshSkinData(item);
      TRect r = arect;
      if (NoSkinBorder()) {
        RECT clip;
        if (GetClipBox(canvas.Handle(), &clip) != NULLREGION) {
          // Without a skin border an item that ends within 10 pixels of the clip box is stretched
          // to it, so no strip stays unpainted at the edge: a right side of 197 with a clip of 200
          // becomes 200.
          if (clip.right - r.Right < 10) r.Right = clip.right;
          if (clip.bottom - r.Bottom < 10) r.Bottom = clip.bottom;
        }
      }
      const bool rtl = IsRightToLeft(item);
      HWND wnd = WindowFromDC(canvas.Handle());
      // With the canvas passed, the first item painted builds the popup's image and the later ones
      // reuse it.
      TacPopupCache* rec = GetMenuInfo(item, &canvas, wnd);
      gui::TBitmap* image = rec ? rec->Image.get() : nullptr;
      // A memory DC belongs to no window, so the border cannot be painted now. The request is
      // posted instead and answered by AnswerBorderMessage once the queue is handled. The peek
      // keeps a second request out while one is still waiting.
      if (!wnd && gui::Application) {
        MSG pending;
        HWND app = gui::Application->Handle();
        if (!PeekMessageW(&pending, app, WM_ACPAINTMENUBORDER, WM_ACPAINTMENUWNDBORDER, PM_NOREMOVE))
          PostMessageW(app, WM_ACPAINTMENUBORDER, 0, reinterpret_cast<LPARAM>(item));
      }
      // Tied to the first visible item, so the border is painted once in a pass over the popup and
      // not for each item.
      if (wnd && image && FirstVisibleItem(item->Parent()) == item) DrawWndBorder(wnd, image);
      const TsMenuItemType kind = MenuItemKind(item->Caption());
      if (kind == TsMenuItemType::smDivider) {
        itemType_ = kind;
        if (rec) DrawSeparator(canvas, r, *rec, item);
        return;
      }
      if (kind == TsMenuItemType::smCaption) {
        itemType_ = kind;
        if (rec) DrawCaptionItem(canvas, r, *rec, item);
        return;
      }
      itemType_ = TsMenuItemType::smNormal;
      if (!image || r.IsEmpty()) return;
      // From here on, d + r.Left and d + r.Top turn the item's client coordinates into places in
      // the popup's image.
      const int32_t d = PopupClientOffset(wnd ? wnd : rec->Wnd, borderWidth_);
      const int32_t s = SectionIndex(kMenuItemSection);
      gui::TMenuItem* parent = item->Parent();
      const bool last = parent && parent->Items(parent->Count() - 1) == item;
      // Column edges: the bar of a bar break, and the popup's background below a column.
      if (!last) {
        // The bar is drawn over the full height of the popup's image, so the items painted
        // afterwards copy it along with their background. Completed, set by the last item, keeps
        // it from being drawn again on repaints.
        if (!rec->Completed && item->Break() == gui::TMenuBreak::mbBarBreak) {
          const TColor c = s >= 0 ? TColor(skinData_->Sections[size_t(s)].StateParams[0].FontColor) : TColor(0x808080);
          HBRUSH b = CreateSolidBrush(ColorToRGB(c) & 0xFFFFFF);
          RECT line{r.Left, 0, r.Left + 1, image->Height()};
          FillRect(image->Canvas().Handle(), &line, b);
          DeleteObject(b);
        }
        // An item followed by one with a break is the lowest of its column, and the space below it
        // belongs to no item. With an image 206 high, d = 3 and r.Bottom = 180, the 20 rows from
        // image row 183 on are copied there.
        const int i = item->MenuIndex();
        if (i + 1 < parent->Count() && parent->Items(i + 1)->Break() != gui::TMenuBreak::mbNone)
          BitBlt(canvas.Handle(), r.Left, r.Bottom, r.Width(), image->Height() - 2 * d - r.Bottom,
                 image->Canvas().Handle(), d + r.Left, d + r.Bottom, SRCCOPY);
      } else {
        if (r.Bottom < image->Height() - 2 * d)
          BitBlt(canvas.Handle(), r.Left, r.Bottom, r.Width(), image->Height() - 2 * d - r.Bottom,
                 image->Canvas().Handle(), d + r.Left, d + r.Bottom, SRCCOPY);
        rec->Completed = true;
      }
      // The item is composed in a bitmap of its own size, so the drawing below uses coordinates
      // relative to the item's top left corner.
      auto b = CreateBitmap32(r.Width(), r.Height());
      CopyPart(*b, *image, d + r.Left, d + r.Top);
      const TRect q = ItemContentRect({r, image->Width(), d, ExtraLineWidth(rec), rtl, !InLaterColumn(item)});
      const bool selected = item->Enabled() && (state & gui::odSelected);
      const int32_t itemState = s >= 0 ? MenuSectionState(selected ? 1 : 0, skinData_->Sections[size_t(s)].States) : 0;
      {
        TSkinOnBitmap skin(manager_, skinData_, *b);
        TBitmap32 px = Pixels32(*b);
        TBitmap32 imagePx = Pixels32(*image);
        // The offset d ties the item's client coordinates to the image, so a see-through section
        // blends with the background that really lies under it.
        const TacBackgroundCache bg = MakeBackgroundCache(&imagePx, d, d);
        if (s >= 0 && (selected || skinData_->Sections[size_t(s)].StateParams[0].Transparency < 100))
          PaintSkinSection(skin.Source, s, bg, itemState, q, {r.Left + q.Left, r.Top}, px);
        gui::TCustomImageList* images = ItemImages(item);
        const bool picture = item->HasBitmap() || images;
        // The check mark: the skin's element, else the standard glyph; an item with a
        // picture shows its check as a pressed plate under the picture instead.
        if ((state & gui::odChecked) && !picture) {
          const int32_t gi = skinData_->GlobalInfoIndex;
          int32_t mask = gi >= 0 ? manager_->GetMaskIndex(gi, item->RadioItem() ? "RADIOCHECKED" : "CHECK", skinData_) : -1;
          // A radio item uses the skin's element only in the old glyph mode; otherwise it gets the
          // standard radio mark.
          if (item->RadioItem() && !TacButtonsSupport::GetOldGlyphsMode()) mask = -1;
          const TColor fc = s >= 0 ? TColor(skinData_->Sections[size_t(s)].StateParams[size_t(itemState)].FontColor)
                                   : TColor(0);
          if (mask >= 0) {
            const TsMaskData& md = skinData_->Masks[size_t(mask)];
            int left = CheckGlyphLeft(q, g_iconLineWidth, md.FrameWidth, true);
            // Mirrors the position within q: with q from 20 to 200, a left of 24 and a width of
            // 16, the result is 180, so the 4 pixels of distance pass to the right edge.
            if (rtl) left = q.Left + q.Right - left - md.FrameWidth;
            DrawMaskGlyph(px, {left, (r.Height() - md.FrameHeight) / 2}, selected ? 1 : 0, 1, md, skin.Source.Master,
                          EmptyBackgroundCache());
          } else {
            const int index = item->RadioItem() ? sgRadioMark : sgCheckMark;
            TsCharImageList* list = StandardGlyphs();
            const int gw = list ? list->ItemWidth(index, ppi_) : 0, gh = list ? list->ItemHeight(index, ppi_) : 0;
            int left = CheckGlyphLeft(q, g_iconLineWidth, gw, false);
            if (rtl) left = q.Left + q.Right - left - gw;
            DrawSharedGlyph(*b, index, left, (r.Height() - gh) / 2, fc, ppi_, selected);
          }
        }
        if (picture) {
          // The item's own bitmap wins over an image of the menu's list.
          int w = 0, h = 0, left = 0;
          if (item->HasBitmap()) {
            w = item->Bitmap().Width(), h = item->Bitmap().Height();
            // Centred in the picture column together with its margin and spacing, so bitmaps
            // narrower than the column line up down the popup.
            left = q.Left + (PictureColumn(item) + Margin() + Spacing() - w) / 2;
          } else {
            w = GetImageListWidth(images, item->ImageIndex(), ppi_), h = GetImageListHeight(images, item->ImageIndex(), ppi_);
            left = q.Left + (g_iconLineWidth - w) / 2;
          }
          if (rtl) left = q.Left + q.Right - left - w;
          const int top = (r.Height() - h) / 2;
          const int32_t plate = NamedSection("SPEEDBUTTON_SMALL");
          if ((state & gui::odChecked) && plate >= 0)
            PaintSkinSection(skin.Source, plate, bg, MenuSectionState(2, skinData_->Sections[size_t(plate)].States),
                             {left - 1, top - 1, left + w + 1, top + h + 1}, {r.Left + left - 1, r.Top + top - 1}, px);
          GdiFlush();
          TacGlyphDrawParams g;
          if (item->HasBitmap()) {
            g.Glyph = &item->Bitmap();
          } else {
            g.Images = images;
            g.ImageIndex = item->ImageIndex();
          }
          g.NumGlyphs = 1;
          g.Enabled = item->Enabled();
          // The selected item shows its picture in full colour even when the effects take the
          // colour out of the others.
          g.Discoloured = manager_->Effects.DiscoloredGlyphs() && !selected;
          g.DiscolourColor = s >= 0 ? TColor(skinData_->Sections[size_t(s)].StateParams[size_t(itemState)].Color) : 0;
          g.CurrentState = selected ? 1 : 0;
          g.SkinIndex = s;
          g.SkinData = skinData_;
          g.PPI = ppi_;
          g.DstBitmap = b.get();
          g.Rect = {left, top, left + w, top + h};
          DrawGlyph(g);
        } else if (const int sys = SysMenuGlyph(item); sys >= 0) {
          // A system menu's command shows its symbol where a picture would stand.
          TsCharImageList* list = StandardGlyphs();
          const TColor fc = s >= 0 ? TColor(skinData_->Sections[size_t(s)].StateParams[size_t(itemState)].FontColor)
                                   : TColor(0);
          const int gw = list ? list->ItemWidth(sys, ppi_) : 0, gh = list ? list->ItemHeight(sys, ppi_) : 0;
          int left = CheckGlyphLeft(q, g_iconLineWidth, gw, false);
          if (rtl) left = q.Left + q.Right - left - gw;
          DrawSharedGlyph(*b, sys, left, (r.Height() - gh) / 2, fc, ppi_, selected);
        }
      }
      // The caption and the shortcut.
      SetupFont(b->Canvas(), item, false, (state & gui::odDefault) != 0);
      int32_t textSection = s;
      if (OnGetPopupItemData) {
        const gui::TColor before = b->Canvas().Font().Color();
        TacMenuItemData data{&b->Canvas().Font()};
        OnGetPopupItemData(item, state, data);
        // A colour set by the event is to win, so the text is then written without skin data and
        // the section's font colour does not replace it.
        if (b->Canvas().Font().Color() != before) textSection = -1;
      }
      const TacMenuCaption cap = SplitMenuCaption(item->Caption());
      const bool active = item->Enabled() && (state & (gui::odSelected | gui::odHotLight));
      const int32_t textState = textSection >= 0 ? MenuSectionState(active ? 1 : 0, skinData_->Sections[size_t(textSection)].States) : 0;
      TRect t = ItemTextRect(q, r.Height(), PictureColumn(item), Margin(), Spacing(), rtl);
      // A caption with a carriage return is drawn in several lines, any other in one.
      UINT flags = (item->Caption().find('\r') != std::string::npos ? DT_WORDBREAK : DT_SINGLELINE) | DT_EXPANDTABS |
                   DT_VCENTER | DT_NOCLIP;
      if (cap.RightAligned)
        flags |= DT_RIGHT;
      else if (cap.RightText.empty())
        flags |= Alignment == gui::TAlignment::taRightJustify ? DT_RIGHT
                 : Alignment == gui::TAlignment::taCenter     ? DT_CENTER
                                                              : DT_LEFT;
      if (rtl) flags |= DT_RIGHT | DT_RTLREADING;
      if (state & gui::odNoAccel) flags |= DT_HIDEPREFIX;
      WriteSkinText(b->Canvas(), cap.Text, true, t, flags, textSection >= 0 ? skinData_ : nullptr, textSection, textState);
      TRect lastRect = t;
      if (const std::string key = gui::ShortCutToText(item->ShortCut()); !key.empty()) {
        // An empty rectangle is enough here, as the single-line measuring widens it to the text.
        // The shortcut's place is then found from that width.
        TRect calc{0, 0, 0, 0};
        b->Canvas().TextRect(calc, key, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
        lastRect = ShortcutRect(q, r.Height(), calc.Width(), SkinSpacing(), rtl);
        WriteSkinText(b->Canvas(), key, true, lastRect, DT_SINGLELINE | DT_VCENTER, textSection >= 0 ? skinData_ : nullptr,
                      textSection, textState);
      }
      if (!cap.RightText.empty()) {
        // The right-hand text ends 8 pixels before the right edge of the shortcut's rectangle, or
        // of the caption's when the item has no shortcut.
        lastRect.Right -= 8;
        WriteSkinText(b->Canvas(), cap.RightText, true, lastRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT,
                      textSection >= 0 ? skinData_ : nullptr, textSection, textState);
      }
      // The program draws into the item's bitmap, in the item's own coordinates, and before the
      // fading below, so what it adds to a disabled item is faded as well.
      if (OnDrawItem) OnDrawItem(item, b->Canvas(), {0, 0, r.Width(), r.Height()}, state, itemType_);
      if (!item->Enabled()) {
        // Faded over the popup's background by the engine's disabled blend.
        TBitmap32 px = Pixels32(*b);
        TBitmap32 imagePx = Pixels32(*image);
        BlendCopyBitmap(px, 0, 0, imagePx, {d + r.Left, d + r.Top, d + r.Right - 1, d + r.Bottom - 1},
                        kGlobalDisabledBlend, clFuchsia);
      }
      CopyToCanvas(canvas, *b, r.Left, r.Top);
    }();
  // The item's own event gets the real canvas and the unchanged rectangle. It runs after the
  // skinned drawing, and also when no skin is active.
  if (item->OnDrawItem) item->OnDrawItem(item, canvas, arect, (state & gui::odSelected) != 0);
}

void TsSkinableMenus::DrawSeparator(gui::TCanvas& canvas, const TRect& r, TacPopupCache& rec, gui::TMenuItem* item) {
  gui::TBitmap* image = rec.Image.get();
  if (!image) return;
  const int32_t d = PopupClientOffset(rec.Wnd, borderWidth_);
  const bool rtl = IsRightToLeft(item);
  const int32_t line = ExtraLineWidth(&rec);
  int32_t icon = 0;
  if (const int32_t ico = NamedSection(MenuSupport.IcoLineSkin); ico >= 0) {
    const TsGeneralData& sec = skinData_->Sections[size_t(ico)];
    // The divider leaves the icon column free only when the column shows, by a background that is
    // not fully transparent or by a border. With a spacing of 4 and a column of 28 that is 32
    // pixels.
    if (sec.StateParams[0].Transparency < 100 || (sec.BorderIndex >= 0 && size_t(sec.BorderIndex) < skinData_->Masks.size()))
      icon = SkinSpacing() + g_iconLineWidth;
  }
  const TRect lr = DividerLineRect(r.Width(), Margin(), line, icon, rtl);
  auto b = CreateBitmap32(r.Width(), r.Height());
  CopyPart(*b, *image, d + r.Left, d + r.Top);
  const int32_t dv = SectionIndex(kDividerV);
  const int32_t dvMask = dv >= 0 ? skinData_->Sections[size_t(dv)].BorderIndex : -1;
  // A skin with a divider element draws it over the whole height of the item; otherwise a line one
  // pixel high is filled in at the top.
  if (dvMask >= 0 && size_t(dvMask) < skinData_->Masks.size()) {
    TSkinOnBitmap skin(manager_, skinData_, *b);
    TBitmap32 px = Pixels32(*b);
    DrawSkinMask(px, {lr.Left, 0, lr.Right, r.Height()}, EmptyBackgroundCache(), skinData_->Masks[size_t(dvMask)],
                 skin.Source.Master, 0, false);
  } else {
    TColor c = TColor(manager_->Palette()[55]);
    // Fuchsia in the palette counts as no colour, and the system's shadow colour stands in for it.
    if (c == clFuchsia) c = TColor(GetSysColor(COLOR_BTNSHADOW));
    HBRUSH brush = CreateSolidBrush(ColorToRGB(c) & 0xFFFFFF);
    RECT lineRect{lr.Left, 0, lr.Right, 1};
    FillRect(b->Canvas().Handle(), &lineRect, brush);
    DeleteObject(brush);
  }
  if (OnDrawItem) OnDrawItem(item, b->Canvas(), {0, 0, r.Width(), r.Height()}, 0, TsMenuItemType::smDivider);
  CopyToCanvas(canvas, *b, r.Left, r.Top);
}

void TsSkinableMenus::DrawCaptionItem(gui::TCanvas& canvas, const TRect& r, TacPopupCache& rec, gui::TMenuItem* item) {
  gui::TBitmap* image = rec.Image.get();
  if (!image) return;
  const int32_t d = PopupClientOffset(rec.Wnd, borderWidth_);
  auto b = CreateBitmap32(r.Width(), r.Height());
  CopyPart(*b, *image, d + r.Left, d + r.Top);
  TRect q{0, 0, r.Width(), r.Height()};
  const int32_t line = ExtraLineWidth(&rec);
  // Keeps the caption clear of the extra line: in an item 200 wide with a line of 20, q spans 0 to
  // 180 and is moved to 20 to 200, except from right to left, where the line stands at the right
  // and q stays.
  q.Right -= line;
  if (!IsRightToLeft(item)) q = q.Offset(line, 0);
  const int32_t mc = SectionIndex(kMenuCaption);
  if (mc >= 0) {
    TSkinOnBitmap skin(manager_, skinData_, *b);
    TBitmap32 px = Pixels32(*b);
    TBitmap32 imagePx = Pixels32(*image);
    PaintSkinSection(skin.Source, mc, MakeBackgroundCache(&imagePx, d + 1, d + 1), 0, q, {r.Left + q.Left, r.Top}, px);
  }
  SetupFont(b->Canvas(), item, true, false);
  // With a height of 30 and a margin of 4 the text gets rows 6 to 24, so wrapped lines keep off
  // the section's edges.
  TRect t{q.Left, q.Top + Margin() + 2, q.Right, q.Bottom - Margin() - 2};
  WriteSkinText(b->Canvas(), CaptionItemText(item->Caption()), true, t,
                DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_HIDEPREFIX, mc >= 0 ? skinData_ : nullptr, mc, 0);
  if (OnDrawItem) OnDrawItem(item, b->Canvas(), {0, 0, r.Width(), r.Height()}, 0, TsMenuItemType::smCaption);
  CopyToCanvas(canvas, *b, r.Left, r.Top);
}

bool TsSkinableMenus::DrawMenuBarItem(gui::TMenuItem* item, gui::TCanvas& canvas, const TRect& r,
                                      gui::TOwnerDrawState state, gui::TBitmap* menuLineImage, int x, int y,
                                      bool rightToLeftReading) {
  // False means that nothing was painted and the caller has to draw the item some other way. x and
  // y are the item's place in menuLineImage, as r is its place on the canvas.
  if (!manager_ || !menuLineImage || menuLineImage->Empty() || r.IsEmpty()) return false;
  RefreshSkinData(item);
  if (!skinData_) return false;
  auto b = CreateBitmap32(r.Width(), r.Height());
  CopyPart(*b, *menuLineImage, x, y);
  const bool active = item->Enabled() && (state & (gui::odSelected | gui::odHotLight));
  const int32_t s = SectionIndex(kMenuItemSection);
  if (s >= 0) {
    TSkinOnBitmap skin(manager_, skinData_, *b);
    TBitmap32 px = Pixels32(*b);
    TBitmap32 linePx = Pixels32(*menuLineImage);
    PaintSkinSection(skin.Source, s, MakeBackgroundCache(&linePx, x, y),
                     MenuSectionState(active ? 1 : 0, skinData_->Sections[size_t(s)].States),
                     {0, 0, r.Width(), r.Height()}, {0, 0}, px);
  }
  // The item's picture at its left (right for right to left): its own bitmap, else its
  // image of the menu's list.
  int glyphWidth = 0;
  const bool mirrored = IsRightToLeft(item);
  gui::TMenu* menu = item->GetParentMenu();
  // The list stays null for an item with its own bitmap, so the tests on images below also decide
  // that the bitmap wins.
  gui::TCustomImageList* images = !item->HasBitmap() && menu && item->ImageIndex() >= 0 ? menu->Images() : nullptr;
  if (images || item->HasBitmap()) {
    const int w = images ? GetImageListWidth(images, item->ImageIndex(), ppi_) : item->Bitmap().Width();
    const int h = images ? GetImageListHeight(images, item->ImageIndex(), ppi_) : GlyphSize(item, false).Y;
    // The picture keeps 3 pixels from the edge: in an item 80 wide a 16-pixel picture stands at 3,
    // or mirrored at 80 - 16 - 3 = 61. The rectangle is 3 wider than the picture, and that gap
    // becomes part of glyphWidth, which the caption gives way by.
    TRect g{mirrored ? r.Width() - w - 3 : 3, (r.Height() - h) / 2, 0, 0};
    g.Right = g.Left + w + 3;
    g.Bottom = g.Top + h;
    glyphWidth = g.Width();
    GdiFlush();
    TacGlyphDrawParams p;
    if (images) {
      p.Images = images;
      p.ImageIndex = item->ImageIndex();
    } else {
      p.Glyph = &item->Bitmap();
      if (!item->Enabled()) g = {3, 1, 3 + glyphWidth, 1 + h};
    }
    const int frameH = images ? images->Height() : item->Bitmap().Height();
    const int frameW = images ? images->Width() : item->Bitmap().Width();
    // A picture wider than high is taken as a row of square states: 48 by 16 holds 3. The lower
    // limit of 1 covers pictures higher than wide and a height of 0.
    p.NumGlyphs = std::max(1, frameH > 0 ? frameW / frameH : 1);
    p.SkinIndex = s;
    p.CurrentState = active ? 1 : 0;
    p.Discoloured = manager_->Effects.DiscoloredGlyphs();
    p.DiscolourColor = s >= 0 ? TColor(skinData_->Sections[size_t(s)].StateParams[0].Color) : TColor(0xFFFFFF);
    p.Enabled = item->Enabled();
    p.DstBitmap = b.get();
    p.Rect = {g.Left, g.Top, g.Left + w, g.Bottom};
    p.PPI = ppi_;
    p.SkinData = skinData_;
    DrawGlyph(p);
  }
  SetupFont(b->Canvas(), item, false, (state & gui::odDefault) != 0);
  // With a width of 100, a margin of 4 and a glyph width of 19 the caption gets 21 to 94, or 2 to
  // 75 when mirrored, and is centred in what the picture leaves.
  TRect t{2 + (mirrored ? 0 : glyphWidth), 0, r.Width() - 2 * Margin() + 2 - (mirrored ? glyphWidth : 0),
          r.Height()};
  UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP;
  if (rightToLeftReading) flags |= DT_RTLREADING;
  if (state & gui::odNoAccel) flags |= DT_HIDEPREFIX;
  // The background came from the menu item's section, but the text colours are those of the menu
  // line's section, with a state chosen from that section's own count.
  const int32_t ml = SectionIndex(kMenuLine);
  const int32_t textState = ml >= 0 ? MenuSectionState(active ? 1 : 0, skinData_->Sections[size_t(ml)].States) : 0;
  WriteSkinText(b->Canvas(), item->Caption(), true, t, flags, ml >= 0 ? skinData_ : nullptr, ml, textState);
  if (OnDrawItem) OnDrawItem(item, b->Canvas(), {0, 0, r.Width(), r.Height()}, state, TsMenuItemType::smTopLine);
  // Fading comes after the program's OnDrawItem and blends with the line's image at the item's
  // place, so the background matches the rest of the line.
  if (!item->Enabled()) {
    TBitmap32 px = Pixels32(*b);
    TBitmap32 linePx = Pixels32(*menuLineImage);
    BlendCopyBitmap(px, 0, 0, linePx, {x, y, x + r.Width() - 1, y + r.Height() - 1}, kGlobalDisabledBlend, clFuchsia);
  }
  CopyToCanvas(canvas, *b, r.Left, r.Top);
  return true;
}

}  // namespace skin
