// The child-control adapter's decisions: the hook class a class name earns, which controls
// a scan may skin, what adding one does, and the item list's bookkeeping.
#include <gtest/gtest.h>

#include <vector>

#include "skin/hooks/acCtrlAdapterRules.h"

namespace skin {
namespace {

TacClassNameLists Lists(std::initializer_list<std::pair<int, const char*>> entries) {
  TacClassNameLists lists;
  for (auto& [i, name] : entries) lists[static_cast<size_t>(i)].Add(name);
  return lists;
}

TEST(CtrlAdapterRules, ClassNameToHookClassLowerListWins) {
  TacClassNameLists defaults;
  for (size_t i = 0; i < defaults.size(); ++i) defaults[i].SetText(ThirdPartyDefaultLists[i]);
  struct Case {
    const char* className;
    std::string_view hook;
  };
  const Case cases[] = {
      {"TEdit", "TacEditWnd"},         {"TMemo", "TacEditWnd"},         {"TListBox", "TacEditWnd"},
      {"TComboBox", "TacComboBoxWnd"}, {"TStringGrid", "TacGridWnd"},   {"TListView", "TacListViewWnd"},
      {"TTreeView", "TacTreeViewWnd"}, {"TScrollBox", "TacScrollBoxWnd"}, {"TScrollBar", "TacSBWnd"},
      {"TSpeedButton", "TacEditWnd"},  {"TStaticText", "TacStaticTextWnd"},
      // The program's data grid is a list view.
      {"TDBGrid", "TacListViewWnd"},
      // No list has a row for these: they take the hook a skinned dialog gives their window.
      {"TTrackBar", "TacTrackWnd"},    {"TProgressBar", "TacContainerWnd"},
      // Our own controls that paint themselves in system colours.
      {"TDBNavigator", "TacNavigatorWnd"}, {"TGauge", "TacGaugeHandler"},
      {"tedit", ""},  // case counts
      {"TEditX", ""}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HookClassFor(defaults, c.className), c.hook) << c.className;

  // The same class in two lists: the lower index decides, whatever order the lists were filled.
  const auto twice = Lists({{18, "TDBGrid"}, {5, "TDBGrid"}, {7, "TDBGrid"}});
  EXPECT_EQ(HookClassIndex(twice, "TDBGrid"), 5);
  EXPECT_EQ(HookClassFor(twice, "TDBGrid"), "TacGridWnd");
  // A subclass of an edit named only in the edit list is an edit.
  EXPECT_EQ(HookClassFor(Lists({{0, "TMyEdit"}}), "TMyEdit"), "TacEditWnd");
  EXPECT_EQ(HookClassFor(Lists({{22, "TChart"}}), "TChart"), "TacNativePaint");
  // A list naming a bar's class still decides over the bar's own hook.
  EXPECT_EQ(HookClassFor(Lists({{8, "TProgressBar"}}), "TProgressBar"), "TacPanelWnd");
  EXPECT_EQ(HookClassFor(Lists({{8, "TTrackBar"}}), "TTrackBar"), "TacPanelWnd");
  EXPECT_EQ(HookClassFor(Lists({}), "TTrackBar"), "TacTrackWnd");
}

TEST(CtrlAdapterRules, WhichControlsAScanSkins) {
  const auto lists = Lists({{0, "TEdit"}, {17, "TSpeedButton"}});
  const TacAdapterEvents none;
  TacAdapterEvents veto;
  veto.OnSkinItem = [](rtl::TComponent*, bool& can, std::string&) { can = false; };
  TacAdapterEvents fontOff;
  fontOff.OnSkinItemEx = [](rtl::TComponent*, bool&, TacSkinParams* p) { p->SkinFontColors = false; };
  TacAdapterEvents vetoThenAllow;  // the second event is not asked once the first said no
  vetoThenAllow.OnSkinItem = [](rtl::TComponent*, bool& can, std::string&) { can = false; };
  vetoThenAllow.OnSkinItemEx = [](rtl::TComponent*, bool& can, TacSkinParams*) { can = true; };

  using K = TacControlKind;
  struct Case {
    const char* what;
    TacControlFacts facts;
    const TacAdapterEvents* events;
    bool allowed;
  };
  const Case cases[] = {
      {"listed edit", {"TEdit", K::Windowed, 0, true, false, true}, &none, true},
      {"tag keeps it native", {"TEdit", K::Windowed, 256 | 3, true, false, true}, &none, false},
      {"other tag bits do not", {"TEdit", K::Windowed, 255 | 512, true, false, true}, &none, true},
      {"no handle", {"TEdit", K::Windowed, 0, false, false, true}, &none, false},
      {"already skinned", {"TEdit", K::Windowed, 0, true, true, true}, &none, false},
      {"vetoed by the event", {"TEdit", K::Windowed, 0, true, false, true}, &veto, false},
      {"first veto stands", {"TEdit", K::Windowed, 0, true, false, true}, &vetoThenAllow, false},
      {"font colours off", {"TEdit", K::Windowed, 0, true, false, true}, &fontOff, false},
      {"unlisted class", {"TMyGrid", K::Windowed, 0, true, false, true}, &none, false},
      {"unlisted track bar", {"TTrackBar", K::Windowed, 0, true, false, true}, &none, true},
      {"track bar vetoed", {"TTrackBar", K::Windowed, 0, true, false, true}, &veto, false},
      {"form by the events alone", {"TFPeta", K::Form, 0, true, false, true}, &none, true},
      {"form vetoed", {"TFPeta", K::Form, 0, true, false, true}, &veto, false},
      {"label by the events alone", {"TLabel", K::Label, 0, false, false, true}, &none, true},
      {"label with font colours off", {"TLabel", K::Label, 0, false, false, true}, &fontOff, false},
      {"listed speed button", {"TSpeedButton", K::SpeedButton, 0, false, false, true}, &none, true},
      {"other graphic control", {"TEdit", K::OtherGraphic, 0, false, false, true}, &none, false},
      {"gauge", {"TGauge", K::OtherGraphic, 0, false, false, true}, &none, true},
      {"gauge vetoed", {"TGauge", K::OtherGraphic, 0, false, false, true}, &veto, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAllowed(c.facts, lists, *c.events, nullptr), c.allowed) << c.what;
}

TEST(CtrlAdapterRules, AddingOneControlAndPickingItsHook) {
  const auto lists = Lists({{0, "TEdit"}});
  TacAdapterEvents rename;
  rename.OnSkinItem = [](rtl::TComponent*, bool&, std::string& section) { section = "PANEL_LOW"; };
  TacSkinParams p;
  using K = TacControlKind;
  const TacControlFacts edit{"TEdit", K::Windowed, 0, true, false, true};

  EXPECT_EQ(DecideAddItem(edit, "EDIT", {}, nullptr, p), TacAddAction::Hook);
  EXPECT_EQ(p.SkinSection, "EDIT");
  EXPECT_EQ(p.HorzScrollSize, -1);
  EXPECT_EQ(DecideAddItem(edit, "EDIT", rename, nullptr, p), TacAddAction::Hook);
  EXPECT_EQ(p.SkinSection, "PANEL_LOW");
  TacControlFacts orphan = edit;
  orphan.HasParent = false;
  EXPECT_EQ(DecideAddItem(orphan, "", {}, nullptr, p), TacAddAction::None);
  TacControlFacts tagged = edit;
  tagged.Tag = 256;
  EXPECT_EQ(DecideAddItem(tagged, "", {}, nullptr, p), TacAddAction::None);
  EXPECT_EQ(DecideHookClass(tagged, true, lists), "");
  // An embedded form gets its own provider, with "FORM" unless the events name a section.
  const TacControlFacts form{"TFSub", K::Form, 0, true, false, true};
  EXPECT_EQ(DecideAddItem(form, "", {}, nullptr, p), TacAddAction::Provider);
  EXPECT_EQ(p.SkinSection, "FORM");

  EXPECT_EQ(DecideHookClass(edit, true, lists), "TacEditWnd");
  EXPECT_EQ(DecideHookClass(edit, false, lists), "") << "no skin manager";
  TacControlFacts noHandle = edit;
  noHandle.HandleAllocated = false;
  EXPECT_EQ(DecideHookClass(noHandle, true, lists), "");
  TacControlFacts skinned = edit;
  skinned.WindowSkinned = true;
  EXPECT_EQ(DecideHookClass(skinned, true, lists), "");
}

struct FakeHook {
  explicit FakeHook(int* freed) : freed_(freed) {}
  ~FakeHook() { ++*freed_; }
  bool Released() const { return released; }
  bool released = false;
  int* freed_;
};
struct FakeControl {
  int id;
};

TEST(CtrlAdapterRules, ItemListHooksOnceCompactsAndFreesAll) {
  int made = 0, freed = 0;
  TacAdapterItemList<FakeControl, FakeHook> items;
  auto make = [&](FakeControl*) {
    ++made;
    return std::make_unique<FakeHook>(&freed);
  };
  auto none = [](FakeControl*) { return std::unique_ptr<FakeHook>(); };
  FakeControl c[5]{{0}, {1}, {2}, {3}, {4}};
  for (auto& control : c) items.Ensure(&control, true, make);
  items.Ensure(&c[1], true, make);  // a live hook is left alone
  EXPECT_EQ(made, 5);
  EXPECT_EQ(items.Count(), 5);

  FakeControl orphan{9}, unlisted{10};
  items.Ensure(&orphan, false, make);   // no parent: no hook, no item
  items.Ensure(&unlisted, true, none);  // no hook made: the item goes again
  EXPECT_EQ(items.Count(), 5);

  // A released hook is replaced when the control is added again.
  items.Find(&c[0])->hook->released = true;
  items.Ensure(&c[0], true, make);
  EXPECT_EQ(made, 6);
  EXPECT_EQ(freed, 1);
  EXPECT_FALSE(items.Find(&c[0])->hook->Released());

  // Adjacent dead items and one at the end go in one pass; the rest keep their order.
  items.Find(&c[1])->hook->released = true;
  items.Find(&c[2])->hook->released = true;
  items.Find(&c[4])->hook->released = true;
  items.Clean();
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items[0].control->id, 0);
  EXPECT_EQ(items[1].control->id, 3);
  EXPECT_EQ(freed, 4);
  int live = 0;
  items.ForEachLive([&](auto&) { ++live; });
  EXPECT_EQ(live, 2);

  items.RemoveAll();
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(freed, 6);
}

// A message passed to every hook can come back into the list: a hook's refresh scans the
// form again, which adds controls and drops released hooks while the walk stands on one.
// The walk's item and hook stay alive until the walk ends; the rest is tidied then.
TEST(CtrlAdapterRules, ItemListWalkSurvivesAScanFromInsideIt) {
  int made = 0, freed = 0;
  TacAdapterItemList<FakeControl, FakeHook> items;
  auto make = [&](FakeControl*) {
    ++made;
    return std::make_unique<FakeHook>(&freed);
  };
  std::vector<FakeControl> first{{0}, {1}, {2}}, more(64);
  for (int i = 0; i < 64; ++i) more[size_t(i)].id = 100 + i;
  for (auto& c : first) items.Ensure(&c, true, make);
  std::vector<int> visited;
  items.ForEachLive([&](auto& item) {
    visited.push_back(item.control->id);
    if (item.control->id != 1) return;
    // The hook of control 1 is released and the form scanned again from inside its call.
    item.hook->released = true;
    for (auto& c : more) items.Ensure(&c, true, make);
    items.Clean();
    EXPECT_FALSE(item.hook == nullptr) << "the walk's own hook is freed under it";
    EXPECT_EQ(item.control->id, 1);
  });
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2})) << "items added by the walk wait for the next message";
  EXPECT_EQ(items.Find(&first[1]), nullptr) << "the clean asked for runs when the walk ends";
  EXPECT_EQ(items.Count(), 2 + 64);
  EXPECT_EQ(freed, 1);
}

// The scan from inside the walk meets the control whose hook was just released and gives
// it a fresh hook: the released one, whose call the walk stands in, lives until the walk
// ends.
TEST(CtrlAdapterRules, ItemListWalkKeepsAReplacedHookUntilItsEnd) {
  int freed = 0;
  TacAdapterItemList<FakeControl, FakeHook> items;
  auto make = [&](FakeControl*) { return std::make_unique<FakeHook>(&freed); };
  std::vector<FakeControl> controls{{0}, {1}, {2}};
  for (auto& c : controls) items.Ensure(&c, true, make);
  items.ForEachLive([&](auto& item) {
    if (item.control->id != 1) return;
    item.hook->released = true;
    for (auto& c : controls) items.Ensure(&c, true, make);
    EXPECT_EQ(freed, 0) << "the hook whose call is running was freed under it";
    ASSERT_NE(item.hook, nullptr);
    EXPECT_FALSE(item.hook->Released()) << "the control was not hooked again";
  });
  EXPECT_EQ(freed, 1) << "the replaced hook outlived the walk";
  EXPECT_EQ(items.Count(), 3);
  EXPECT_FALSE(items.Find(&controls[1])->hook->Released());
}

}  // namespace
}  // namespace skin
