// The provider's menus: the form's menus switched to the skinned menus, the menu line
// painted into the form's image with its items, and an MDI form's window menu listing the
// children.
#include <algorithm>
#include <limits>

#include "gui/Forms.h"
#include "gui/Menus.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acColorManager.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

using gui::TMessage;

namespace {
constexpr intptr_t kWindowListTag = 0x200;
constexpr int kMenuLineSection = 42;  // MENULINE among the standard sections
// The state a provider paints its menu line's items in: no accelerator marks, drawn by the
// provider rather than by the system.
constexpr gui::TOwnerDrawState kMenuLineItemState = gui::odNoAccel | 0x400;

TsSkinableMenus* MenusOf(TsSkinManager* m) { return m && m->IsDefault() ? SkinableMenus(m) : nullptr; }

// A top-level item the system draws on the form's window, in the state the system gives it.
bool DrawMenuLineItem(TsSkinableMenus& painter, gui::TMenuItem* item, gui::TCanvas& canvas, const gui::TRect& r,
                      gui::TOwnerDrawState state) {
  gui::TMenu* menu = item ? item->GetParentMenu() : nullptr;
  TsSkinProvider* p = menu ? GetFormProvider(menu) : nullptr;
  // An MDI child's item stands in its main form's line.
  if ((!p || (p->Form() && p->Form()->FormStyle == gui::TFormStyle::fsMDIChild)) && MDISkinProvider) p = MDISkinProvider;
  if (p && p->PlacingMenuLine()) return true;
  if (!p || !p->MenuLineImage || !p->SkinData() || !p->SkinData()->FCache) return false;
  // A manager that leaves popups to the system has the line painted as the system's bar
  // (the menu may still be the painter's from before): its items get the plain look too,
  // and the image, which shows that bar, is left alone.
  TsSkinManager* m = p->SkinData()->GetSkinManager();
  if (!m || !m->SkinnedPopups()) return false;
  // The line's items (a maximized child's merged in among them) go into its image, where its
  // frame (or its border window) shows them.
  if (p->ShowMenuItemState(item, canvas, r, state)) return true;
  // Any other item is drawn on the window at its place in the menu-line image, below the
  // system's caption and frame.
  HWND wnd = p->Form() && p->Form()->HandleAllocated() ? p->Form()->Handle() : nullptr;
  const bool caption = wnd && (GetWindowLongW(wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  const int32_t frame = p->GetBorderWidth(false);
  const int x = r.Left - frame;
  const int y = caption ? r.Top - p->GetSysCaptionHeight() - frame : 0;
  return painter.DrawMenuBarItem(item, canvas, r, state, p->MenuLineImage.get(), x, y);
}
[[maybe_unused]] const bool kDrawInstalled = (MenuLineDraw = &DrawMenuLineItem, true);
}  // namespace

void TsSkinProvider::HookFormMenus(bool active) {
  if (!form_ || form_->ComponentState() & rtl::csDesigning) return;
  TsSkinManager* m = skinData_ ? skinData_->GetSkinManager() : nullptr;
  TsSkinableMenus* menus = MenusOf(m);
  if (!menus) return;
  for (int i = 0; i < form_->ComponentCount(); ++i)
    menus->HookComponent(form_->Components(i), active && DrawNonClient(), active && m->SkinnedPopups());
}

void TsSkinProvider::HookMenuLine() {
  if (MenuHooked || !DrawNonClient() || !form_ || !form_->Menu()) return;
  if (TsSkinableMenus* menus = MenusOf(skinData_ ? skinData_->GetSkinManager() : nullptr))
    menus->HookMainMenu(form_->Menu(), DrawNonClient());
  MenuHooked = RefreshMenuBar();
  // A line the form took while shown has the system's rows: it takes the scale's now, as a
  // line the form showed with took them then.
  HWND wnd = FormHandle();
  if (MenuHooked && wnd && IsWindowVisible(wnd) && form_->Menu()->BarRowHeight() != WantedMenuRowHeight())
    FitTitleBand();
}

void TsSkinProvider::UnhookMenuLine() {
  if (!MenuHooked || !form_ || !form_->Menu()) return;
  form_->Menu()->SetBarRowHeight(0);
  if (TsSkinableMenus* menus = MenusOf(skinData_ ? skinData_->GetSkinManager() : nullptr))
    menus->HookMainMenu(form_->Menu(), false);
  MenuHooked = false;
  RefreshMenuBar();
}

bool TsSkinProvider::RefreshMenuBar() {
  static bool running = false;
  if (running || !form_ || !form_->Menu() || form_->Menu()->Items()->Count() == 0) return false;
  running = true;
  form_->Menu()->Items()->Items(0)->MenuChanged(true);
  // The rebuilt bar laid out in the menu's reading order, without repainting meanwhile.
  skinData_->BeginUpdate();
  form_->Menu()->AdjustBiDiBehavior();
  skinData_->EndUpdate(false);
  running = false;
  return true;
}

void TsSkinProvider::PaintMenuLine(gui::TBitmap& cache, int32_t imageWidth, int32_t state) {
  TsSkinManager* m = skinData_ ? skinData_->GetSkinManager() : nullptr;
  if (!m || !HasVisibleMainMenu() || !HasMenuLine() || MenuLineHeight() <= 0 || !DrawNonClient()) return;
  // The skinned frame covers the line too: a manager that leaves menus to the system shows
  // the bar as the system draws it, never a blank strip.
  if (!m->SkinnedPopups()) {
    PaintPlainMenuLine(cache, imageWidth);
    return;
  }
  TacSkinData* sd = skinData_->GetScaledSkin();
  if (!sd) return;
  const TacRect shadow = GetShadowSize();
  const int32_t lineH = MenuLineHeight();
  const int32_t lines = std::max(1, GetMenuLineCount());
  const int32_t top = MenuLineTop();
  const int32_t height = lines * lineH + 1;
  int32_t section = menuLineSkin_.empty() ? -1 : m->GetSkinIndex(menuLineSkin_, sd);
  if (section < 0) section = sd->StandardSections[size_t(kMenuLineSection)];
  const int32_t frameW = GetBorderWidth(true);
  {
    TSkinOnBitmap skin(m, sd, cache);
    TBitmap32 px = Pixels32(cache);
    // The line lies between the frame's left and right borders: painted over them, it would
    // cut the frame through for its height.
    const gui::TRect r{shadow.Left + frameW, top, imageWidth - shadow.Right - frameW, top + height};
    if (skin.Source.ValidSection(section))
      PaintSkinSection(skin.Source, section, MakeBackgroundCache(&px, 0, 0), state, r, {r.Left, r.Top}, px);
  }
  if (!MenuLineImage) MenuLineImage = CreateBitmap32(1, 1);
  MenuLineImage->SetSize(imageWidth - shadow.Left - shadow.Right, height);
  BitBlt(MenuLineImage->Canvas().Handle(), 0, 0, MenuLineImage->Width(), height, cache.Canvas().Handle(),
         frameW + shadow.Left, top, SRCCOPY);
  TsSkinableMenus* menus = MenusOf(m);
  gui::TMainMenu* menu = form_->Menu();
  if (!menus) return;
  HWND wnd = FormHandle();
  RECT wr{};
  GetWindowRect(wnd, &wr);
  int32_t x = frameW + shadow.Left;
  int position = 0;
  // A maximized child's icon takes the first place of the line, where the system keeps the
  // child's system menu.
  if (ChildButtonsInMenuLine()) {
    HWND child = ActiveMDIChild();
    HICON icon = reinterpret_cast<HICON>(SendMessageW(child, WM_GETICON, ICON_SMALL2, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(child, GCLP_HICONSM));
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
    DrawIconEx(cache.Canvas().Handle(), frameW + shadow.Left + 1, top + 1, icon, lineH - 2, lineH - 2, 0, nullptr,
               DI_NORMAL);
    RECT first{};
    if (GetMenuItemRect(wnd, GetMenu(wnd), 0, &first)) x += first.right - first.left;
    position = 1;
  }
  // One entry of the line at its entry's place in the system's bar (a right-to-left bar
  // holds its entries in reverse), else at the next position.
  auto paintItem = [&](gui::TMenuItem* item, bool childItem) {
    const int found = gui::TMenu::PositionIn(GetMenu(wnd), item);
    const int pos = found >= 0 ? found : position;
    ++position;
    if (!menus->HoldsMenuBarHandlers(item)) {
      if (childItem) {
        // The child's own menu keeps its look; only the item gets the line's painter.
        menus->HookItem(item, true);
      } else {
        MenuHooked = false;
        menus->HookMainMenu(menu, true);
      }
    }
    gui::TRect r;
    RECT ir{};
    if (GetMenuItemRect(wnd, GetMenu(wnd), UINT(pos), &ir) && ir.right > ir.left) {
      const POINT at = BorderOffset();
      const int32_t itemTop = MenuLineItemTop(ir);
      r = {ir.left - wr.left + at.x, itemTop, ir.right - wr.left + at.x, itemTop + lineH};
    } else {
      int w = 0, h = 0;
      menus->MeasureMenuBarItem(item, cache.Canvas(), w, h);
      r = {x, top, x + w + 12, top + lineH};
    }
    menus->DrawMenuBarItem(item, cache.Canvas(), r,
                           kMenuLineItemState | (item == HotMenuItem ? gui::odSelected : 0), MenuLineImage.get(),
                           r.Left - frameW - shadow.Left, r.Top - top, form_->UseRightToLeftReading());
    x += r.Width();
  };
  // The active MDI child's menu merged into the line: its items of the groups up to Group
  // that are not drawn yet are drawn now; true when it had items of Group itself, which
  // then stand in place of the form's items of that group.
  std::vector<gui::TMenuItem*> childItems;
  if (gui::TMainMenu* merged = menu->Merged())
    for (int i = 0; i < merged->Items()->Count(); ++i)
      if (merged->Items()->Items(i)->Visible()) childItems.push_back(merged->Items()->Items(i));
  size_t nextChild = 0;
  int lastChildGroup = -1;
  auto paintMDIChildMenuItems = [&](int group) {
    bool replaced = false;
    while (nextChild < childItems.size() && int(childItems[nextChild]->GroupIndex()) <= group) {
      gui::TMenuItem* item = childItems[nextChild++];
      lastChildGroup = item->GroupIndex();
      replaced = replaced || lastChildGroup == group;
      paintItem(item, true);
    }
    return replaced;
  };
  for (int i = 0; i < menu->Items()->Count(); ++i) {
    gui::TMenuItem* item = menu->Items()->Items(i);
    if (!item->Visible() || int(item->GroupIndex()) == lastChildGroup) continue;
    if (paintMDIChildMenuItems(item->GroupIndex())) continue;
    paintItem(item, false);
  }
  paintMDIChildMenuItems(std::numeric_limits<int>::max());
  if (ChildButtonsInMenuLine()) PaintMDIChildButtons(cache, imageWidth);
}

void TsSkinProvider::PaintPlainMenuLine(gui::TBitmap& cache, int32_t imageWidth) {
  HWND wnd = FormHandle();
  HMENU bar = wnd ? GetMenu(wnd) : nullptr;
  if (!bar) return;
  const TacRect shadow = GetShadowSize();
  const int32_t lineH = MenuLineHeight();
  const int32_t top = MenuLineTop();
  const int32_t frameW = GetBorderWidth(true);
  const RECT line{shadow.Left + frameW, top, imageWidth - shadow.Right - frameW,
                  top + std::max(1, GetMenuLineCount()) * lineH + 1};
  HDC dc = cache.Canvas().Handle();
  GdiFlush();
  FillRect(dc, &line, GetSysColorBrush(COLOR_MENUBAR));
  LOGFONTW menuFont{};
  GetNonClientFont(3, menuFont);
  HFONT font = CreateFontIndirectW(&menuFont);
  const int saved = SaveDC(dc);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  RECT wr{};
  GetWindowRect(wnd, &wr);
  const POINT at = BorderOffset();
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_HIDEPREFIX;
  if (form_->UseRightToLeftReading()) format |= DT_RTLREADING;
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i) {
    RECT ir{};
    wchar_t text[256]{};
    if (!GetMenuItemRect(wnd, bar, UINT(i), &ir) || ir.right <= ir.left || !GetMenuStringW(bar, UINT(i), text, 255, MF_BYPOSITION))
      continue;
    // Each item in the row the system gives it, moved into the image as the skinned line's.
    const LONG row = std::max<LONG>(0, (ir.top - wr.top + at.y - top) / std::max(1, lineH));
    RECT r{ir.left - wr.left + at.x, top + row * lineH, ir.right - wr.left + at.x, top + (row + 1) * lineH};
    const UINT itemState = GetMenuState(bar, UINT(i), MF_BYPOSITION);
    SetTextColor(dc, GetSysColor(itemState & (MF_GRAYED | MF_DISABLED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    DrawTextW(dc, text, -1, &r, format);
  }
  RestoreDC(dc, saved);
  DeleteObject(font);
  GdiFlush();
  // What GDI drew leaves the alpha it found: the line is opaque.
  TBitmap32 px = Pixels32(cache);
  FillBitmapAlpha(px, TRect(line.left, line.top, line.right, line.bottom), 255, uint32_t(clNone));
}

bool TsSkinProvider::ChildButtonsInMenuLine() {
  // Without a child that was last maximized or activated (its maximize button just
  // released, or its provider gone) the line keeps no child buttons.
  if (!MaxChildProvider || !form_ || form_->FormStyle != gui::TFormStyle::fsMDIForm || !form_->Menu()) return false;
  HWND child = ActiveMDIChild();
  if (!child || !IsZoomed(child)) return false;
  // A skinned child has no system-menu style (the skin draws its title): its form says.
  if (auto* f = dynamic_cast<gui::TCustomForm*>(gui::TWinControl::FromHandle(child)))
    return (f->BorderIcons & gui::biSystemMenu) != 0;
  return (GetWindowLongW(child, GWL_STYLE) & WS_SYSMENU) != 0;
}

void TsSkinProvider::PaintMDIChildButtons(gui::TBitmap& cache, int32_t imageWidth) {
  TacSkinData* sd = skinData_ ? skinData_->GetScaledSkin() : nullptr;
  if (!sd) return;
  const TacRect shadow = GetShadowSize();
  const int32_t gw = SmallGlyphWidth(), gh = SmallGlyphHeight(), lineH = MenuLineHeight();
  const int32_t top = MenuLineTop() + (lineH - gh) / 2 + (std::max(1, GetMenuLineCount()) - 1) * lineH;
  const int32_t right = imageWidth - GetBorderWidth(true) - shadow.Right;
  HMENU sys = GetSystemMenu(ActiveMDIChild(), FALSE);
  auto enabled = [&](UINT command) {
    const UINT st = sys ? GetMenuState(sys, command, MF_BYCOMMAND) : UINT(-1);
    return st == UINT(-1) || !(st & (MF_GRAYED | MF_DISABLED));
  };
  TSkinOnBitmap skin(skinData_->GetSkinManager(), sd, cache);
  TBitmap32 px = Pixels32(cache);
  GdiFlush();
  const TacBackgroundCache self = MakeBackgroundCache(&px, 0, 0);
  const struct {
    TacTitleButtonData& b;
    int32_t places, hit, glyph;
    bool on;
  } buttons[] = {{MDIMin, 3, kHitMDIMin, tgSmallMin, enabled(SC_MINIMIZE)},
                 {MDIMax, 2, kHitMDIRestore, tgSmallNorm, enabled(SC_RESTORE)},
                 {MDIClose, 1, kHitMDIClose, tgSmallClose, true}};
  for (const auto& e : buttons) {
    e.b.Rect = {right - e.places * (gw + 1), top, right - e.places * (gw + 1) + gw, top + gh};
    e.b.HitCode = e.hit;
    e.b.GlyphIndex = uint8_t(e.glyph);
    const int32_t mask = sd->TitleBtnImages[size_t(e.glyph)];
    if (mask < 0 || size_t(mask) >= sd->Masks.size()) continue;
    const bool faded = FormActive == 0 || !e.on;
    DrawMaskGlyph(px, {e.b.Rect.Left, e.b.Rect.Top}, e.b.State, faded ? 2 : 1, sd->Masks[size_t(mask)],
                  skin.Source.Master, self);
  }
}

int32_t TsSkinProvider::MenuLineItemTop(const RECT& onScreen) {
  const int32_t top = MenuLineTop();
  const int32_t lines = std::max(1, GetMenuLineCount());
  HWND wnd = FormHandle();
  MENUBARINFO bar{sizeof bar};
  const int32_t rowH = int32_t(onScreen.bottom - onScreen.top);
  if (lines == 1 || rowH <= 0 || !GetMenuBarInfo(wnd, OBJID_MENU, 0, &bar)) return top;
  const int32_t row = std::clamp(int32_t(onScreen.top - bar.rcBar.top + rowH / 2) / rowH, 0, lines - 1);
  return top + row * MenuLineHeight();
}

bool TsSkinProvider::InMenuLine(const gui::TMenuItem* item) {
  gui::TMainMenu* menu = form_ ? form_->Menu() : nullptr;
  if (!item || !menu) return false;
  const gui::TMenu* parent = item->GetParentMenu();
  return parent == menu || (menu->Merged() && parent == menu->Merged());
}

bool TsSkinProvider::ShowMenuItemState(gui::TMenuItem* item, gui::TCanvas& canvas, const gui::TRect& r,
                                       gui::TOwnerDrawState state) {
  if (!InMenuLine(item)) return false;
  // The line keeps the item's state: a paint of the whole frame while the item's menu is
  // open shows it pressed too.
  const bool selected = (state & gui::odSelected) != 0;
  if (selected)
    HotMenuItem = item;
  else if (HotMenuItem == item)
    HotMenuItem = nullptr;
  // In the image the item has the place the line gives it when the whole frame is painted:
  // the system's left and right, the top of its row in the line and the line's height.
  RECT wr{};
  GetWindowRect(FormHandle(), &wr);
  const int32_t top = MenuLineItemTop({wr.left + r.Left, wr.top + r.Top, wr.left + r.Right, wr.top + r.Bottom});
  const POINT at = BorderOffset();
  const gui::TRect inImage{r.Left + at.x, top, r.Right + at.x, top + MenuLineHeight()};
  if (!RepaintMenuItem(item, inImage, kMenuLineItemState | (selected ? gui::odSelected : 0))) return false;
  // Where the system draws it too, at the same place on the window.
  BitBlt(canvas.Handle(), inImage.Left - at.x, inImage.Top - at.y, inImage.Width(), inImage.Height(),
         skinData_->FCache->Canvas().Handle(), inImage.Left, inImage.Top, SRCCOPY);
  // A border window shows the line from the image.
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
  return true;
}

bool TsSkinProvider::RepaintMenuItem(gui::TMenuItem* item, const gui::TRect& r, gui::TOwnerDrawState state) {
  if (!HasMenuLine() || !InMenuLine(item) || !skinData_ || !skinData_->FCache || !MenuLineImage)
    return false;
  TsSkinableMenus* menus = MenusOf(skinData_->GetSkinManager());
  if (!menus) return false;
  const TacRect shadow = GetShadowSize();
  const int32_t top = MenuLineTop();
  gui::TBitmap& cache = *skinData_->FCache;
  menus->DrawMenuBarItem(item, cache.Canvas(), r, state, MenuLineImage.get(), r.Left - GetBorderWidth(true) - shadow.Left,
                         r.Top - top, form_->UseRightToLeftReading());
  HWND wnd = FormHandle();
  HDC dc = GetWindowDC(wnd);
  // The window lies in its image at the border offset.
  const POINT at = BorderOffset();
  BitBlt(dc, r.Left - at.x, r.Top - at.y, r.Width(), r.Height(), cache.Canvas().Handle(), r.Left, r.Top,
         SRCCOPY);
  ReleaseDC(wnd, dc);
  return true;
}

std::vector<HWND> TsSkinProvider::MDIChildren() {
  std::vector<HWND> v;
  if (!form_ || form_->FormStyle != gui::TFormStyle::fsMDIForm || !form_->ClientHandle) return v;
  for (HWND c = GetWindow(form_->ClientHandle, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if ((GetWindowLongPtrW(c, GWL_STYLE) & WS_VISIBLE) && !GetWindow(c, GW_OWNER)) v.push_back(c);
  return v;
}

HWND TsSkinProvider::ActiveMDIChild() {
  if (!form_ || !form_->ClientHandle) return nullptr;
  return reinterpret_cast<HWND>(SendMessageW(form_->ClientHandle, WM_MDIGETACTIVE, 0, 0));
}

void TsSkinProvider::WindowMenuItemClick(rtl::TObject* sender) {
  auto* item = dynamic_cast<gui::TMenuItem*>(sender);
  if (!item || !form_ || !form_->ClientHandle) return;
  const size_t index = size_t(item->Tag & ~kWindowListTag);
  const std::vector<HWND> children = MDIChildren();
  if (index < children.size())
    SendMessageW(form_->ClientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[index]), 0);
}

void TsSkinProvider::WMInitMenuPopup(gui::TMessage& m) {
  TsSkinManager* manager = skinData_ ? skinData_->GetSkinManager() : nullptr;
  auto passOn = [&] {
    if (oldWndProc_) oldWndProc_(m);
  };
  if (!manager || !manager->SkinnedPopups() || !form_) {
    passOn();
    return;
  }
  HMENU popup = reinterpret_cast<HMENU>(m.WParam);
  if (HIWORD(m.LParam) != 0)
    EnableMenuItem(popup, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
  else
    PopupMeasured = false;
  gui::TMenuItem* windowMenu = form_->WindowMenu;
  if (!windowMenu) {
    passOn();
    return;
  }
  gui::TMenu* menu = windowMenu->GetParentMenu();
  if (menu) menu->LockRebuild(true);
  for (int i = windowMenu->Count() - 1; i >= 0; --i) {
    gui::TMenuItem* old = windowMenu->Items(i);
    if (old->Tag & kWindowListTag) delete old;
  }
  const std::vector<HWND> children = MDIChildren();
  const bool listHere = form_->FormStyle == gui::TFormStyle::fsMDIForm && !children.empty() && windowMenu->Handle() &&
                        windowMenu->Handle() == popup;
  if (listHere) {
    if (windowMenu->Count() == 0 || !windowMenu->Items(windowMenu->Count() - 1)->IsLine()) {
      auto* line = new gui::TMenuItem(this);
      line->SetCaption("-");
      line->Tag = kWindowListTag;
      windowMenu->Add(line);
    }
    const HWND active = ActiveMDIChild();
    for (size_t i = 0; i < children.size(); ++i) {
      auto* item = new gui::TMenuItem(this);
      wchar_t text[256]{};
      GetWindowTextW(children[i], text, 255);
      item->SetCaption(rtl::U8(text));
      item->Tag = kWindowListTag + intptr_t(i);
      item->SetChecked(children[i] == active);
      item->OnClick = [this](rtl::TObject* s) { WindowMenuItemClick(s); };
      windowMenu->Add(item);
    }
  }
  if (menu) menu->LockRebuild(false);
  // The popup being opened keeps its handle and shows the list as it is now.
  windowMenu->RebuildHandle();
  if (listHere) {
    m.Result = 0;
    return;
  }
  passOn();
}

void TsSkinProvider::WMMeasureItem(gui::TMessage& m) {
  TsSkinManager* manager = skinData_ ? skinData_->GetSkinManager() : nullptr;
  const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(m.LParam);
  if (manager && form_ && form_->Menu() && HasVisibleMainMenu() && DrawNonClient() && mis && mis->CtlType == ODT_MENU)
    if (TsSkinableMenus* menus = MenusOf(manager)) menus->HookItem(form_->Menu()->FindItem(mis->itemID), true);
  if (oldWndProc_) oldWndProc_(m);
}

void TsSkinProvider::WMContextMenu(TMessage& m) {
  // The class library's forms carry no popup-menu property: the popup menus the form owns
  // are the ones a right click can open.
  TsSkinManager* mgr = skinData_->GetSkinManager();
  if (TsSkinableMenus* menus = mgr && mgr->IsDefault() ? SkinableMenus(mgr) : nullptr)
    for (int i = 0; i < form_->ComponentCount(); ++i)
      if (auto* pm = dynamic_cast<gui::TPopupMenu*>(form_->Components(i))) menus->HookMenu(pm, mgr->SkinnedPopups());
  PassOn(m);
}

void TsSkinProvider::CMMenuChanged(TMessage& m) {
  HWND wnd = FormHandle();
  if (!(form_->FormState() & gui::fsCreating) && wnd && IsWindowVisible(wnd) && !skinData_->IsAnimating() &&
      !(skinData_->FStateFlags & sfUpdating)) {
    MenuLineCount = -1;
    MenuChanged = true;
    HotMenuItem = nullptr;
    // A right-to-left bar is laid out again by its reading order first (RefreshMenuBar).
    if (form_->Menu() && form_->Menu()->BiDiMode() == gui::TBiDiMode::bdLeftToRight) skinData_->InvalidateCache();
  }
  PassOn(m);
}

}  // namespace skin
