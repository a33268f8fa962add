// Skinned popups switched off and on again while forms the application does not own are
// open (one owned by nobody, one by that form): every menu of theirs follows the switch, the
// menu line, its menus, their popup menus and a frame's, and looks as the same form's made
// fresh with the setting, in the forms' border windows and in their own frames.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Showcase.h"

namespace showcase {
namespace {

using namespace skin;

gui::TPopupMenu* PopupOf(rtl::TComponent* owner, std::initializer_list<const char*> captions) {
  auto* popup = new gui::TPopupMenu(owner);
  for (const char* text : captions) {
    auto* item = new gui::TMenuItem(owner);
    item->SetCaption(text);
    popup->Items()->Add(item);
  }
  return popup;
}

// The treasurer's ledger: a menu line, a popup menu of the form's, and a frame with a popup
// menu of its own.
std::unique_ptr<gui::TForm> LedgerForm(rtl::TComponent* owner) {
  auto f = std::make_unique<gui::TForm>(owner);
  f->SetCaption("Buku Kas Sektor Efrata");
  f->SetBounds(140, 110, 460, 300);
  auto* line = new gui::TMainMenu(f.get());
  for (const char* top : {"Kas", "Laporan"}) {
    auto* item = new gui::TMenuItem(f.get());
    item->SetCaption(top);
    for (const char* sub : {"Setoran", "Pengeluaran", "-", "Tutup Buku"}) {
      auto* it = new gui::TMenuItem(f.get());
      it->SetCaption(sub);
      item->Add(it);
    }
    line->Items()->Add(item);
  }
  f->SetMenu(line);
  f->SetPopupMenu(PopupOf(f.get(), {"Catat", "Batalkan", "-", "Cetak"}));
  auto* frame = new gui::TFrame(f.get());
  frame->SetParent(f.get());
  frame->SetBounds(230, 20, 200, 140);
  frame->SetPopupMenu(PopupOf(frame, {"Salin Baris", "Hapus Baris"}));
  (new TsFrameAdapter(frame))->Loaded();
  return f;
}

// A note owned by another form, with a popup menu and no menu line.
std::unique_ptr<gui::TForm> NoteForm(rtl::TComponent* owner) {
  auto f = std::make_unique<gui::TForm>(owner);
  f->SetCaption("Catatan Bendahara");
  f->SetBounds(180, 160, 320, 200);
  f->SetPopupMenu(PopupOf(f.get(), {"Sematkan", "Buang"}));
  return f;
}

// Each item of Menu and of its submenus: 'o' when its owner draws it, '-' when the system
// does; a submenu's items in brackets after its item.
std::string OwnerDrawn(HMENU menu) {
  std::string flags;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    GetMenuItemInfoW(menu, UINT(i), TRUE, &mii);
    flags += (mii.fType & MFT_OWNERDRAW) ? 'o' : '-';
    if (mii.hSubMenu) flags += "(" + OwnerDrawn(mii.hSubMenu) + ")";
  }
  return flags;
}

// The form's menus as the system holds them: its menu line, its popup menu, and each of
// its frames' popup menus.
std::vector<std::pair<std::string, std::string>> MenusOf(gui::TForm& form) {
  std::vector<std::pair<std::string, std::string>> menus;
  if (HMENU line = GetMenu(form.Handle())) menus.emplace_back("menu line", OwnerDrawn(line));
  if (form.PopupMenu()) menus.emplace_back("popup menu", OwnerDrawn(form.PopupMenu()->Handle()));
  for (int i = 0; i < form.ControlCount(); ++i)
    if (auto* frame = dynamic_cast<gui::TFrame*>(form.Controls(i)); frame && frame->PopupMenu())
      menus.emplace_back("frame's popup menu", OwnerDrawn(frame->PopupMenu()->Handle()));
  return menus;
}

// The form's popup menu opened by the program at a place on the form: its picture, null
// when it did not show.
gui::TBitmap* ProgramsPopup(TShowcase& s, gui::TForm& form, const std::string& name) {
  gui::TBitmap* shot = nullptr;
  SetActiveWindow(form.Handle());
  MouseTo({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
  RECT r;
  GetWindowRect(form.Handle(), &r);
  WithPopup([&] { form.PopupMenu()->Popup(r.left + 60, r.top + 90); },
            [&](HWND popup) {
              skintest::TSkinHarness::Pump(100);
              shot = &s.Shot(name, popup);
            });
  skintest::TSkinHarness::Pump(100);
  return shot;
}

struct TOwnedForm {
  const char* Name;
  std::function<std::unique_ptr<gui::TForm>()> Make;
  std::unique_ptr<gui::TForm> Live;
};

class ShowcasePopupsSwitch : public TInEachFrameOf<TShowcaseTest> {};
SHOWCASE_IN_EACH_FRAME(ShowcasePopupsSwitch);

TEST_P(ShowcasePopupsSwitch, MenusOfFormsTheApplicationDoesNotOwnFollowTheSwitch) {
  TsSkinManager& m = s.Manager();
  ASSERT_TRUE(m.SkinnedPopups());
  TOwnedForm forms[] = {{"owned_by_nobody", [] { return LedgerForm(nullptr); }, nullptr},
                        {"owned_by_a_form", nullptr, nullptr}};
  forms[0].Live = forms[0].Make();
  gui::TForm* ledger = forms[0].Live.get();
  forms[1].Make = [ledger] { return NoteForm(ledger); };
  forms[1].Live = forms[1].Make();
  for (TOwnedForm& f : forms) TShowcase::ShowActivated(*f.Live);

  for (const bool popups : {false, true}) {
    const std::string state = popups ? "popups_skinned_again" : "popups_unskinned";
    SCOPED_TRACE(state);
    s.Step(state, ledger->Handle(), [&] { m.SetSkinnedPopups(popups); });
    for (TOwnedForm& f : forms) {
      SCOPED_TRACE(f.Name);
      const std::string step = state + "_" + f.Name;
      gui::TForm& live = *f.Live;
      const bool line = GetMenu(live.Handle()) != nullptr;
      TClickedMenu clicked;
      if (line) ClickTheFirstItem(s, live, step + "_live", clicked);
      gui::TBitmap* popup = ProgramsPopup(s, live, step + "_popup_live");

      std::unique_ptr<gui::TForm> twin = f.Make();
      ShowWhereLiveLies(*twin, live.Handle());
      EXPECT_EQ(MenusOf(live), MenusOf(*twin)) << "the items drawn by their owner";
      if (line) {
        TClickedMenu fresh;
        ClickTheFirstItem(s, *twin, step + "_fresh", fresh);
        ExpectClickedMenusAlike(s, step, clicked, fresh);
      }
      gui::TBitmap* freshPopup = ProgramsPopup(s, *twin, step + "_popup_fresh");
      if (popup && freshPopup) {
        s.JudgeShots(step + "_popup", "the program's popup menu", *popup, *freshPopup, {}, "", {});
      } else {
        ADD_FAILURE() << "the popup menu showed on the live form: " << (popup != nullptr)
                      << ", on the fresh one: " << (freshPopup != nullptr);
      }
      twin.reset();
      skintest::TSkinHarness::Pump(100);
      // At rest, its menu line included, the form looks as made fresh too.
      s.ExpectAsFresh(step, live, {f.Make});
    }
  }
  forms[1].Live.reset();
  forms[0].Live.reset();
  skintest::TSkinHarness::Pump(100);
}

}  // namespace
}  // namespace showcase
