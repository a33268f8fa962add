// The window-creation hook's and the native dialogs' decisions, natively: what a creation
// record's class field names (the whole pointer), which new windows are looked at, the
// attach decision, the hook a dialog's child gets by class and style, the dialog's border
// style, glyphs, button states, title hit test and system menu, and the blend step.
#include <gtest/gtest.h>

#include <string>

#include "skin/forms/acDialsRules.h"

namespace skin {
namespace {

// These are raw Win32 style bits. kCaption contains the kBorder bit, so a captioned style also
// passes a border test; the kPopup | kBorder rows below are the ones with a border and no caption.
// kModalFrame sits in the low word of the ordinary style, not in the extended style.
constexpr uint32_t kPopup = 0x80000000u, kBorder = 0x00800000u, kCaption = 0x00C00000u, kThick = 0x00040000u,
                   kSysMenu = 0x00080000u, kMaxBox = 0x00010000u, kMinBox = 0x00020000u, kModalFrame = 0x80u;

// A class field is either an atom, which fits in 16 bits, or the address of a name. 0xFFFF is
// therefore still an atom and 0x10000 already a name. The later rows keep an atom-like value in
// the low half with higher bits set, so cutting the field to 32 or 16 bits before comparing breaks
// them.
TEST(DialsRules, TheWholeClassPointerTellsAnAtomFromAName) {
  const struct {
    // The value is held in 64 bits whatever the pointer size, so the table compiles the same way
    // in a 32-bit build.
    uint64_t value;
    TacCreateClass kind;
  } cases[] = {
      {0x8002, TacCreateClass::DialogAtom},
      {0x8000, TacCreateClass::PopupMenuAtom},
      {0x8001, TacCreateClass::OtherAtom},
      {0xFFFF, TacCreateClass::OtherAtom},
      {0x10000, TacCreateClass::ClassName},
      // Names whose low 32 bits look like the dialog or menu atom, or are small.
      {0x100008002ull, TacCreateClass::ClassName},
      {0x7FF600008000ull, TacCreateClass::ClassName},
      {0x200000010ull, TacCreateClass::ClassName},
      {0x80000000ull, TacCreateClass::ClassName},
      {0xFFFF800000008002ull, TacCreateClass::ClassName},
  };
  // Values wider than a pointer are skipped. In a 32-bit build the cast would turn 0x100008002
  // into 0x8002, and the row would then meet the dialog atom instead of a name.
  for (const auto& c : cases)
    if (c.value <= UINTPTR_MAX) { EXPECT_EQ(ClassifyCreateClass(uintptr_t(c.value)), c.kind) << std::hex << c.value; }
}

// The first row is the accepted window; the refused rows differ from it in one fact, so a failure
// points at one condition. The second row shows that the main form's handle counts only when there
// is a main form: with neither the window is attached, but a main form without its handle refuses
// it.
TEST(DialsRules, NewWindowsNamedByClassAreLookedAtOnlyWhenReady) {
  struct Case {
    const char* what;
    TacCreatedWindowFacts f;
    bool attach;
  };
  // The four bools stand side by side in the order main form exists, its handle is allocated, this
  // window is the main form's, the window has a parent. Swapping two of them still compiles, so
  // keep the rows in that order.
  auto facts = [](std::string cls, uint32_t style, uint32_t ex, bool main, bool mainAlloc, bool isMain, bool parent) {
    TacCreatedWindowFacts f;
    f.ClassName = std::move(cls), f.Style = style, f.ExStyle = ex;
    f.HasMainForm = main, f.MainFormHandleAllocated = mainAlloc, f.IsMainFormWindow = isMain, f.HasParent = parent;
    return f;
  };
  const Case cases[] = {
      {"a top-level window", facts("TFormX", kCaption, 0x100, true, true, false, false), true},
      {"no main form at all", facts("TFormX", kCaption, 0x100, false, false, false, false), true},
      {"utility window", facts("TPUtilWindow", kCaption, 0x100, true, true, false, false), false},
      {"no extended style", facts("TFormX", kCaption, 0, true, true, false, false), false},
      {"no style", facts("TFormX", 0, 0x100, true, true, false, false), false},
      {"main form without its window yet", facts("TFormX", kCaption, 0x100, true, false, false, false), false},
      {"the main form's own window", facts("TFormX", kCaption, 0x100, true, true, true, false), false},
      {"a child or owned window", facts("TFormX", kCaption, 0x100, true, true, false, true), false},
  };
  for (const Case& c : cases) EXPECT_EQ(AttachOnCreation(c.f), c.attach) << c.what;
}

// The decision has two parts that must not be merged. Form and Dialog come with a true Result, a
// false Result comes with None, but true with None also occurs: for a form its tag keeps native,
// for another window class and for a dialog with a parent.
TEST(DialsRules, AttachDecisionTable) {
  // The form and the dialog below are accepted as they stand, and the rows alter copies of them.
  // SkinningRules 7 holds both bits the rows use alone: a plain form is refused at 2, a message
  // form passes at 2 but not at 1, and a native dialog is refused at 1.
  TacAttachFacts form;
  form.IsForm = true, form.ClassName = "TFormUser", form.Style = kCaption, form.SkinningRules = 7;
  TacAttachFacts dialog;
  dialog.ClassName = "#32770", dialog.Style = kPopup | kCaption, dialog.SkinningRules = 7;
  struct Case {
    const char* what;
    TacAttachFacts f;
    bool result;
    TacAttachAction action;
  };
  // The facts come in by value, so the change touches a copy and the base stays as it was for the
  // next row. The callback is a generic parameter because every lambda has its own type.
  auto with = [](TacAttachFacts f, auto change) {
    change(f);
    return f;
  };
  using A = TacAttachAction;
  // The tag needs the 256 bit to keep a form native: 256 | 1 does, while 255 shares only the
  // lowest bit with it and the form is still skinned. A plain nonzero test of the masked tag would
  // break that row. For dialogs, one visible dialog still passes and two refuse the next, unless
  // it has a tool bar child.
  const Case cases[] = {
      {"a form", form, true, A::Form},
      {"no default manager", with(form, [](auto& f) { f.HasDefaultManager = false; }), false, A::None},
      {"application going", with(form, [](auto& f) { f.AppDestroying = true; }), false, A::None},
      {"already skinned", with(form, [](auto& f) { f.WindowSkinned = true; }), false, A::None},
      {"borderless popup", with(form, [](auto& f) { f.Style = kPopup; }), false, A::None},
      {"popup with a border", with(form, [](auto& f) { f.Style = kPopup | kBorder; }), true, A::Form},
      {"has a provider", with(form, [](auto& f) { f.HasProvider = true; }), false, A::None},
      {"tag keeps it native", with(form, [](auto& f) { f.FormTag = 256 | 1; }), true, A::None},
      {"part of the tag only", with(form, [](auto& f) { f.FormTag = 255; }), true, A::Form},
      {"excluded class", with(form, [](auto& f) { f.FormClassExcluded = true; }), false, A::None},
      {"forms not in the rules", with(form, [](auto& f) { f.SkinningRules = 2; }), false, A::None},
      {"message form under dialog rules",
       with(form, [](auto& f) { f.ClassName = "TMessageForm", f.SkinningRules = 2; }), true, A::Form},
      {"message form without dialog rules",
       with(form, [](auto& f) { f.ClassName = "TMessageForm", f.SkinningRules = 1; }), false, A::None},
      {"a native dialog", dialog, true, A::Dialog},
      {"a native host", with(dialog, [](auto& f) { f.ClassName = "NativeHWNDHost"; }), true, A::Dialog},
      {"another class", with(dialog, [](auto& f) { f.ClassName = "Edit"; }), true, A::None},
      {"dialog with a parent", with(dialog, [](auto& f) { f.HasParent = true; }), true, A::None},
      {"dialogs not in the rules", with(dialog, [](auto& f) { f.SkinningRules = 1; }), false, A::None},
      {"one visible dialog", with(dialog, [](auto& f) { f.VisibleDialogs = 1; }), true, A::Dialog},
      {"a third dialog", with(dialog, [](auto& f) { f.VisibleDialogs = 2; }), false, A::None},
      {"a third dialog with a tool bar",
       with(dialog, [](auto& f) { f.VisibleDialogs = 2, f.HasToolBarChild = true; }), true, A::Dialog},
  };
  // Result and Action are compared apart because the tagged form and the excluded class both give
  // None and differ only in Result.
  for (const Case& c : cases) {
    const TacAttachDecision d = DecideAttach(c.f);
    EXPECT_EQ(d.Result, c.result) << c.what;
    EXPECT_EQ(d.Action, c.action) << c.what;
  }
}

// The hook is chosen by the lower-case class name first, then by style, extended style, visibility
// or height where a class needs them. An empty hook name means the child is left alone, which is
// also the answer for an unknown class.
TEST(DialsRules, DialogChildrenGetTheirHookByClassAndStyle) {
  struct Case {
    const char* cls;
    uint32_t style, ex;
    bool visible;
    int32_t height;
    const char* hook;
    const char* section;
    bool clientPaintOn;
  };
  // The order of checks shows in the static rows: extended bit 0x20000 wins over style 3, which
  // would otherwise give the icon hook. Style 0x102 still gives the plain static hook, so bits
  // above the type are masked off. Types 11 and 15 leave a "button" alone but hook a "tbutton". A
  // hidden edit gets no hook yet still reports ClientPaintOn. Height decides for directuihwnd,
  // where 24 is hooked and 23 and 25 are not.
  const Case cases[] = {
      {"static", 3, 0x20000, true, 10, "TacEdgeWnd", "EDIT", false},
      {"static", 3, 0, true, 10, "TacIconWnd", "", false},
      {"static", 0x0E, 0, true, 10, "TacIconWnd", "", false},
      {"static", 0x0D, 0, true, 10, "", "", false},
      {"static", 5, 0, true, 10, "", "", false},
      {"static", 6, 0, true, 10, "", "", false},
      {"static", 0, 0, true, 10, "TacStaticWnd", "", false},
      {"static", 0x100 | 2, 0, true, 10, "TacStaticWnd", "", false},
      {"#32770", 0, 0, true, 10, "TacTransPanelWnd", "", false},
      {"tpanel", 0, 0, true, 10, "TacPanelWnd", "TRANSPARENT", false},
      {"tsilentpaintpanel", 0, 0, true, 10, "TacPanelWnd", "GROUPBOX", false},
      {"travelband", 0, 0, true, 10, "TacPanelWnd", "TRANSPARENT", false},
      {"edit", 0, 0, true, 10, "TacEditWnd", "EDIT", true},
      {"edit", 0, 0, false, 10, "", "", true},
      {"button", 0, 0, true, 10, "TacBtnWnd", "", false},
      {"button", 1, 0, true, 10, "TacBtnWnd", "", false},
      {"button", 2, 0, true, 10, "TacCheckBoxWnd", "", false},
      {"button", 3, 0, true, 10, "TacCheckBoxWnd", "", false},
      {"button", 4, 0, true, 10, "TacCheckBoxWnd", "", false},
      {"button", 5, 0, true, 10, "TacCheckBoxWnd", "", false},
      {"button", 9, 0, true, 10, "TacCheckBoxWnd", "", false},
      {"button", 6, 0, true, 10, "TacBtnWnd", "", false},
      {"button", 7, 0, true, 10, "TacGroupBoxWnd", "GROUPBOX", false},
      {"button", 11, 0, true, 10, "", "", false},
      {"tbutton", 11, 0, true, 10, "TacBtnWnd", "", false},
      {"button", 12, 0, true, 10, "TacSplitBtnWnd", "", false},
      {"button", 15, 0, true, 10, "", "", false},
      {"tbutton", 15, 0, true, 10, "TacSplitBtnWnd", "", false},
      {"combobox", 0, 0, true, 10, "TacComboBoxWnd", "COMBOBOX", true},
      {"combolbox", 0, 0, true, 10, "TacEditWnd", "COMBOBOX", true},
      {"comboboxex32", 0, 0, true, 10, "TacComboBoxWnd", "COMBOBOX", true},
      {"scrollbar", 0x10, 0, true, 10, "TacSizerWnd", "", false},
      {"scrollbar", 0, 0, true, 10, "", "", false},
      {"systabcontrol32", 0, 0, true, 10, "TacTabControlWnd", "PAGECONTROL", false},
      {"systabcontrol32", 0x2000, 0, true, 10, "", "", false},
      {"syslistview32", 0, 0, true, 10, "TacListViewWnd", "EDIT", false},
      {"systreeview32", 0, 0, true, 10, "TacTreeViewWnd", "EDIT", false},
      {"msctls_updown32", 0, 0, true, 10, "TacSpinWnd", "SPEEDBUTTON_SMALL", false},
      {"msctls_trackbar32", 0, 0, true, 10, "TacTrackWnd", "TRACKBAR", false},
      {"listbox", 0, 0, true, 10, "TacEditWnd", "EDIT", true},
      {"syslink", 0, 0, true, 10, "TacLinkWnd", "", false},
      {"link window", 0, 0, true, 10, "TacLinkWnd", "", false},
      {"toolbarwindow32", 0x200, 0, true, 10, "TacToolBarWnd", "BAR", false},
      {"toolbarwindow32", 0, 0, true, 10, "TacToolBarWnd", "TRANSPARENT", false},
      {"shbrowseforfolder", 0, 0, true, 10, "TacTransPanelWnd", "", false},
      {"rebarwindow32", 0, 0, true, 10, "TacContainerWnd", "", false},
      {"msctls_progress32", 0, 0, false, 10, "", "", false},
      {"breadcrumb parent", 0, 0, true, 10, "TacContainerWnd", "", false},
      {"directuihwnd", 0, 0, true, 24, "TacSearchWnd", "", false},
      {"directuihwnd", 0, 0, true, 23, "", "", false},
      {"directuihwnd", 0, 0, true, 25, "", "", false},
      {"ctrlnotifysink", 0, 0, true, 10, "", "", false},
      {"something else", 0, 0, true, 10, "", "", false},
  };
  for (const Case& c : cases) {
    TacDialogChildFacts f;
    f.LowerClass = c.cls, f.Style = c.style, f.ExStyle = c.ex, f.Visible = c.visible, f.Height = c.height;
    const TacDialogChildHook h = DialogChildHook(f);
    // The label carries only class and style. Rows that differ in extended style, visibility or
    // height, such as the three directuihwnd ones, print the same label, so tell them apart by the
    // expected values.
    const std::string what = std::string(c.cls) + " style " + std::to_string(c.style);
    EXPECT_EQ(h.HookClass, c.hook) << what;
    EXPECT_EQ(h.Section, c.section) << what;
    EXPECT_EQ(h.ClientPaintOn, c.clientPaintOn) << what;
  }
  // SpinKind, InNativeDialog and WaitForCache have no column in the table. They are checked here
  // on facts that set nothing but the class name and keep the defaults for the rest.
  TacDialogChildFacts spin;
  spin.LowerClass = "msctls_updown32";
  EXPECT_EQ(DialogChildHook(spin).SpinKind, 2);
  TacDialogChildFacts edit;
  edit.LowerClass = "edit";
  EXPECT_TRUE(DialogChildHook(edit).InNativeDialog);
  EXPECT_TRUE(DialogChildHook(edit).WaitForCache);
}

TEST(DialsRules, BorderStyleGlyphsAndButtonStates) {
  using B = TacBorderStyle;
  // Read the answers as this function's own mapping, not by the usual meaning of the style names.
  // A modal frame on a captioned popup gives bsNone, adding the thick frame overrides that and
  // gives bsDialog, and a bordered popup without caption gives bsSizeable. The button and menu
  // rules further down depend on these values.
  EXPECT_EQ(DialogBorderStyle(kPopup | kCaption | kModalFrame), B::bsNone);
  EXPECT_EQ(DialogBorderStyle(kPopup | kCaption | kThick | kModalFrame), B::bsDialog);
  EXPECT_EQ(DialogBorderStyle(kPopup | kBorder), B::bsSizeable);
  EXPECT_EQ(DialogBorderStyle(kCaption), B::bsDialog);

  // With the second argument false the close button gets the glyph for standing alone; with it
  // true the full set is used. For bsSizeable the set is the small one, until the last argument
  // turns the title into a normal one.
  const TacDialogGlyphs alone = DialogTitleGlyphs(B::bsDialog, false, false);
  EXPECT_EQ(alone.Close, tgCloseAlone);
  EXPECT_TRUE(alone.NormalTitle);
  const TacDialogGlyphs boxes = DialogTitleGlyphs(B::bsNone, true, false);
  EXPECT_EQ(boxes.Close, tgClose);
  EXPECT_EQ(boxes.Max, tgMax);
  EXPECT_EQ(boxes.Min, tgMin);
  EXPECT_EQ(boxes.Help, tgHelp);
  const TacDialogGlyphs tool = DialogTitleGlyphs(B::bsSizeable, true, false);
  EXPECT_EQ(tool.Close, tgSmallClose);
  EXPECT_EQ(tool.Help, tgSmallHelp);
  EXPECT_FALSE(tool.NormalTitle);
  EXPECT_TRUE(DialogTitleGlyphs(B::bsSizeable, true, true).NormalTitle);

  struct Case {
    const char* what;
    uint32_t style, classStyle;
    bool zoomed, iconic;
    B bs;
    bool close, max, min, restore, restoreVisible;
  };
  // Class style 0x200 takes away close although the system menu is there. Zooming swaps maximize
  // for restore, and being iconic swaps minimize for restore. RestoreVisible is a separate answer:
  // with both boxes present it is true even in the normal state, where restore is visible but
  // disabled. A bsSizeable dialog gets no maximize despite its box.
  const Case cases[] = {
      {"a plain box", kSysMenu, 0, false, false, B::bsNone, true, false, false, false, false},
      {"no close by class", kSysMenu, 0x200, false, false, B::bsNone, false, false, false, false, false},
      {"both boxes", kSysMenu | kMaxBox | kMinBox, 0, false, false, B::bsDialog, true, true, true, false, true},
      {"zoomed", kSysMenu | kMaxBox | kMinBox, 0, true, false, B::bsDialog, true, false, true, true, true},
      {"iconic", kSysMenu | kMaxBox | kMinBox, 0, false, true, B::bsDialog, true, true, false, true, true},
      {"caption-less popup", kSysMenu | kMaxBox, 0, false, false, B::bsSizeable, true, false, false, false, false},
      {"without system menu", kMaxBox, 0, false, false, B::bsSingle, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    // The raw bits go through DialogStyleOf first, so these rows also cover how it reads the class
    // style, the boxes and the window state.
    const TacDialogButtonStates s = DialogButtonStates(DialogStyleOf(c.style, 0, c.classStyle, c.zoomed, c.iconic, c.bs));
    EXPECT_EQ(s.CloseEnabled, c.close) << c.what;
    EXPECT_EQ(s.MaxEnabled, c.max) << c.what;
    EXPECT_EQ(s.MinEnabled, c.min) << c.what;
    EXPECT_EQ(s.RestoreEnabled, c.restore) << c.what;
    EXPECT_EQ(s.RestoreVisible, c.restoreVisible) << c.what;
  }
}

// A 300 x 200 dialog, 4-pixel frame, 24-pixel caption, buttons 20 wide and 18 high from the
// right: close 272..292, maximize 252..272, minimize 232..252, help 212..232.
TacDialogHitQuery HitQuery(uint32_t style, uint32_t ex, int32_t x, int32_t y, bool zoomed = false, bool iconic = false) {
  TacDialogHitQuery q;
  q.Style = DialogStyleOf(style, ex, 0, zoomed, iconic, TacBorderStyle::bsDialog);
  q.X = x, q.Y = y;
  q.TopBorderHeight = 4, q.CaptionHeight = 24, q.CloseButtonHeight = 18, q.BorderWidth = 4, q.IconWidth = 16;
  // Current is the hit code handed in. It is 1, the code the rows for the client area and below
  // the band expect back.
  q.WindowWidth = 300, q.WindowHeight = 200, q.Current = 1;
  // Left and right edges come in pairs: close, maximize, minimize, help. Neighbours share an edge,
  // as 272 ends maximize and begins close, so the order has to match the fields of Buttons.
  q.Buttons = {272, 292, 252, 272, 232, 252, 212, 232};
  return q;
}

TEST(DialsRules, DialogHitTestAnswersTheTitleButtons) {
  // The help bit belongs to the extended style and goes in as HitQuery's second argument; the
  // others are ordinary style bits.
  constexpr uint32_t all = kSysMenu | kMaxBox | kMinBox, help = 0x400;
  struct Case {
    const char* what;
    TacDialogHitQuery q;
    int64_t code;
    bool hot;
  };
  // The band of the buttons runs from row 5 to row 23 (inclusive).
  const Case cases[] = {
      {"system icon", HitQuery(all, 0, 10, 10), 3, true},
      {"close", HitQuery(all, 0, 280, 10), 20, true},
      {"close at the band's top", HitQuery(all, 0, 280, 5), 20, true},
      {"below the band", HitQuery(all, 0, 280, 24), 1, false},
      {"close without system menu", HitQuery(kMaxBox, 0, 280, 10), 2, false},
      {"maximize", HitQuery(all, 0, 260, 10), 9, true},
      {"restore when zoomed", HitQuery(all, 0, 260, 10, true), 9, true},
      {"minimize", HitQuery(all, 0, 240, 10), 8, true},
      {"minimize while iconic", HitQuery(all, 0, 240, 10, false, true), 8, true},
      {"help after both boxes", HitQuery(all, help, 220, 10), 21, true},
      {"help beside close alone", HitQuery(kSysMenu, help, 220, 10), 21, true},
      {"caption between", HitQuery(all, 0, 100, 10), 2, false},
      {"help span without help", HitQuery(all, 0, 220, 10), 2, false},
      {"client area", HitQuery(all, 0, 100, 100), 1, false},
      {"zoomed outer edge", HitQuery(all, 0, 1, 100, true), -1, false},
      {"zoomed right edge", HitQuery(all, 0, 297, 100, true), -1, false},
      {"zoomed inside", HitQuery(all, 0, 100, 100, true), 1, false},
  };
  // Code is a Win32 hit-test value: 2 is the caption, 3 the system menu, 8, 9, 20 and 21 the
  // minimize, maximize, close and help buttons, and -1 transparent. Hot is true for the icon and
  // button codes and false for caption, client and transparent. A button that is absent leaves its
  // span to the caption, so x 220 without the help bit answers 2.
  for (const Case& c : cases) {
    const TacDialogHit h = DialogHitTest(c.q);
    EXPECT_EQ(h.Code, c.code) << c.what;
    EXPECT_EQ(h.Hot, c.hot) << c.what;
  }
  TacDialogHitQuery q = HitQuery(kSysMenu, 0, 280, 10);
  // HitQuery passes a class style of 0, so the flag is set on the finished query. The same point
  // answers 20 without it; 0 means the hit belongs to nothing, so the button is neither pressed
  // nor taken as caption.
  q.Style.NoCloseClass = true;
  EXPECT_EQ(DialogHitTest(q).Code, 0) << "a close button the class forbids";
}

TEST(DialsRules, TheBorderWindowsTallerTitleAndWiderFrameOnlyGrowAroundTheDialog) {
  struct Case {
    const char* what;
    TacDialogExtrasQuery q;
    TacDialogExtras want;
  };
  // Own frame 3 and caption 20: a title band of 23 rows.
  auto q = [](bool bordered, bool caption, int32_t skinTitle, int32_t skinBorder) {
    TacDialogExtrasQuery r;
    r.HasBorderForm = bordered, r.HasCaption = caption;
    r.SkinTitleHeight = skinTitle, r.SkinBorderWidth = skinBorder, r.SysCaption = caption ? 20 : 0, r.OwnFrame = 3;
    return r;
  };
  // The first number is the growth above, the second the growth of the frame. Title 30 over 3 + 20
  // gives 7, and border 6 over 3 gives 3. A title of 18 would give -5 and is held at 0, so the
  // dialog never shrinks. Without a caption the skin's title is ignored and the frame's 3 is used
  // above as well.
  const Case cases[] = {
      {"no border window", q(false, true, 30, 6), {0, 0}},
      {"taller title, wider frame", q(true, true, 30, 6), {7, 3}},
      {"the skin's title as high as the dialog's", q(true, true, 23, 3), {0, 0}},
      {"a lower skin title adds nothing", q(true, true, 18, 3), {0, 0}},
      {"a narrower skin frame adds nothing", q(true, true, 30, 1), {7, 0}},
      {"a skin without title height", q(true, true, 0, 6), {0, 3}},
      {"no caption: the wider frame above too", q(true, false, 30, 6), {3, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(DialogBorderExtras(c.q), c.want) << c.what;
}

TEST(DialsRules, SystemMenuItemsFollowTheDialog) {
  using B = TacBorderStyle;
  struct Case {
    const char* what;
    TacDialogStyle s;
    bool visible[kDialogMenuItems], enabled[kDialogMenuItems];
  };
  // Extended and class style are fixed at 0 here, which is why close is enabled in every row, even
  // where it is not visible.
  auto style = [](uint32_t st, bool zoomed, bool iconic, B bs) { return DialogStyleOf(st, 0, 0, zoomed, iconic, bs); };
  //                                     restore move   size   min    max    close
  const Case cases[] = {
      {"message box", style(kSysMenu, false, false, B::bsNone), {false, true, false, false, false, true},
       {false, true, true, false, false, true}},
      {"no system menu", style(0, false, false, B::bsNone), {false, true, false, false, false, false},
       {false, true, true, false, false, true}},
      {"sizeable", style(kSysMenu | kMaxBox | kMinBox, false, false, B::bsDialog), {true, true, true, true, true, true},
       {false, true, true, true, true, true}},
      {"zoomed", style(kSysMenu | kMaxBox | kMinBox, true, false, B::bsDialog), {true, true, true, true, true, true},
       {true, false, true, true, false, true}},
      {"caption-less popup", style(kSysMenu, false, false, B::bsSizeable), {false, true, false, false, false, true},
       {false, true, true, false, false, true}},
      {"single, iconic", style(kSysMenu | kMinBox, false, true, B::bsSingle), {true, true, true, true, false, true},
       {false, true, false, false, false, true}},
  };
  // Visible and Enabled are independent answers. A message box hides its size item but leaves it
  // enabled, while an iconic single dialog shows size and disables it. The index follows the
  // column order above the table, so reordering the items means reordering both arrays of every
  // row.
  for (const Case& c : cases) {
    const TacDialogMenuState m = DialogMenuState(c.s);
    for (int i = 0; i < kDialogMenuItems; ++i) {
      EXPECT_EQ(m.Visible[i], c.visible[i]) << c.what << " item " << i;
      EXPECT_EQ(m.Enabled[i], c.enabled[i]) << c.what << " item " << i;
    }
  }
}

TEST(DialsRules, BlendingWhileMovingReachesEveryTarget) {
  // Target 255 is left out because the blend starts there and would take no step.
  for (int target = 0; target <= 254; ++target) {
    const double step = BlendMovingStep(uint8_t(target));
    // A step below 1 could miss the tick limit checked below. ASSERT ends the whole test at the
    // first such target instead of reporting the same fault for the rest.
    ASSERT_GE(step, 1.0) << target;
    double a = 255;
    // The loop stops only on exact equality of a double, so NextBlendAlpha has to land on the
    // target instead of stepping past it. Going to 0 by 8, 31 ticks reach 7 and the 32nd must give
    // 0, not -1. The limit of 400 keeps a broken step from hanging the test. For target 254 the
    // tick limit is 1, so one call must finish.
    int ticks = 0;
    while (a != target && ticks < 400) a = NextBlendAlpha(a, target, step), ++ticks;
    EXPECT_EQ(a, double(target)) << target;
    EXPECT_LE(ticks, 255 - target) << target;
  }
  EXPECT_EQ(BlendMovingStep(170), 2.0);
  EXPECT_EQ(BlendMovingStep(0), 8.0);
  // The loop above only fades down; this one checks that a target above the current value is
  // approached by adding the step, 10 + 8.
  EXPECT_EQ(NextBlendAlpha(10, 200, 8), 18);
}

}  // namespace
}  // namespace skin
