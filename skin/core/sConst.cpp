// The engine's global settings, the Windows version flag, the skip tags and the default
// class lists of the third-party control kinds.
#include "skin/core/sConst.h"

namespace skin {

// Keeps one process-wide settings record and the fixed name tables that the skin code looks up.
// The record is a function-local static, built with its defaults at the first call and handed out
// by reference, so a change made through one call is seen by later ones. The skip-tag test reads
// its mask from that record each time, while the version mapping stores nothing and leaves that to
// its caller.
TacGlobals& Globals() {
  static TacGlobals g;
  return g;
}

int32_t WinVersionFlagOf(uint32_t major, uint32_t minor) {
  // 10.0 becomes 8 and 5.1 stays 5; a major of 0, reported when the version could not be read,
  // passes through as 0.
  if (major > 6 || (major == 6 && minor == 2)) return 8;
  return static_cast<int32_t>(major);
}

bool IsSkipSkinTag(int64_t tag) {
  const int64_t bits = Globals().SkipSkinTag;
  // Other bits of the tag are ignored: with the default mask 256, a tag of 257 matches and 255
  // does not. A mask of 0 would match every tag.
  return (tag & bits) == bits;
}

const std::array<std::string_view, kThirdPartyKinds> ThirdPartyPropNames{
    "ThirdEdits", "ThirdButtons", "ThirdBitBtns", "ThirdCheckBoxes", "ThirdComboBoxes", "ThirdGrids",
    "ThirdGroupBoxes", "ThirdListViews", "ThirdPanels", "ThirdTreeViews", "ThirdWWEdits", "ThirdGridEh",
    "ThirdVirtualTrees", "ThirdPageControl", "ThirdTabControl", "ThirdToolBar", "ThirdStatusBar",
    "ThirdSpeedButton", "ThirdScrollControl", "ThirdUpDown", "ThirdScrollBar", "ThirdStaticText",
    "ThirdNativePaint"};

// Entry i belongs to the property at entry i of ThirdPartyPropNames, so both tables must change
// together.
const std::array<std::string_view, kThirdPartyKinds> ThirdPartyDefaultLists{
    "TEdit\r\nTMemo\r\nTMaskEdit\r\nTLabeledEdit\r\nTHotKey\r\nTListBox\r\nTCheckListBox\r\nTRichEdit\r\n"
    "TDateTimePicker",
    "TButton",
    "TBitBtn",
    "TCheckBox\r\nTRadioButton\r\nTGroupButton",
    "TComboBox\r\nTColorBox",
    "TStringGrid\r\nTDrawGrid",
    "TGroupBox\r\nTRadioGroup",
    "TListView\r\nTDBGrid",
    "TPanel",
    "TTreeView",
    " ",
    " ",
    " ",
    "TPageControl",
    "TTabControl",
    "TToolBar",
    "TStatusBar",
    "TSpeedButton",
    "TScrollBox",
    "TUpDown",
    "TScrollBar",
    "TStaticText",
    " "};

// Groups of four sides in the order left, top, right, bottom: TABRIGHTLAST is 1 * 4 + 2 = 6.
const std::array<std::string_view, 16> TabElementNames{
    "TABLEFTFIRST",  "TABTOPFIRST",  "TABRIGHTFIRST",  "TABBOTTOMFIRST",  "TABLEFTLAST", "TABTOPLAST",
    "TABRIGHTLAST",  "TABBOTTOMLAST", "TABLEFTMIDDLE", "TABTOPMIDDLE",    "TABRIGHTMIDDLE",
    "TABBOTTOMMIDDLE", "TABLEFT",     "TABTOP",        "TABRIGHT",        "TABBOTTOM"};
const std::array<std::string_view, 4> ScrollBtnElementNames{"SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT",
                                                            "SCROLLBTNBOTTOM"};
const std::array<std::string_view, 4> ScrollBarElementNames{"SCROLLBAR1H", "SCROLLBAR1V", "SCROLLBAR2H",
                                                            "SCROLLBAR2V"};
// The third name has no underscore: skins are written with exactly these keys.
const std::array<std::string_view, 4> UpDownElementNames{"UPDOWNBTN_LEFT", "UPDOWNBTN_TOP", "UPDOWNBTNRIGHT",
                                                         "UPDOWNBTN_BOTTOM"};
const std::array<std::string_view, 2> SliderElementNames{"SCROLLSLIDERH", "SCROLLSLIDERV"};
const std::array<std::string_view, 2> RadioElementNames{"RADIOUNCHECKED", "RADIOCHECKED"};
const std::array<std::string_view, 3> CheckBoxElementNames{"BOXUNCHECKED", "BOXCHECKED", "BOXGRAYED"};
const std::array<std::string_view, 3> SmallCheckElementNames{"SMALLUNCHECKED", "SMALLCHECKED", "SMALLGRAYED"};

}  // namespace skin
