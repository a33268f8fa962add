// The status bar's geometry: where its parts lie in its client area, the borders around
// and between them, where the size grip sits and which texts a part's tabs align. The
// bar paints and answers its messages from here, so the arithmetic is tested without a
// window.
#pragma once
#include <string>
#include <vector>

namespace gui::statusbar {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Box&) const = default;
};

// The borders SB_GETBORDERS tells: none left of the first part, two pixels above the
// parts, two pixels between two parts.
inline constexpr int kHorzBorder = 0;
inline constexpr int kVertBorder = 2;
inline constexpr int kGap = 2;

// The simple panel: the whole client area below the top border.
Box SimpleBox(const Box& client);

// The parts' boxes from their right edges (-1: the client area's right edge). The first
// starts at the left edge, each next one a gap after the one before; all run from the
// top border to the bottom. A part whose edge lies left of its start has right < left
// and is not painted.
std::vector<Box> PartBoxes(const std::vector<int>& edges, const Box& client);

// The size grip's square in the bottom-right corner: a scroll bar's width and height
// plus one, never beyond the client area.
Box GripBox(const Box& client, int scrollWidth, int scrollHeight);

// Whether the client x lies on the grip for the mouse: the last scroll bar width.
bool OnGrip(int x, const Box& client, int scrollWidth);

// A part's text in the runs it is drawn in: the text before the first tab left-aligned,
// after it centred, after a second right-aligned; a third tab ends the text. Empty runs
// are left out.
enum class Align { Left, Center, Right };
struct TextRun {
  std::wstring text;
  Align align = Align::Left;
  bool operator==(const TextRun&) const = default;
};
std::vector<TextRun> TextRuns(const std::wstring& text);

// The text as the bar keeps it: control characters other than the tab become spaces.
std::wstring KeptText(const std::wstring& text);

}  // namespace gui::statusbar
