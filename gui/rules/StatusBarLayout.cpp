/*
 * Pure arithmetic on boxes and strings, with no window calls and no state kept between calls.
 * PartBoxes takes its top, bottom and outer right edge from SimpleBox, so a change to the borders
 * there moves the parts too.
 */
#include "gui/rules/StatusBarLayout.h"

#include <algorithm>

namespace gui::statusbar {

Box SimpleBox(const Box& client) {
  return {client.left + kHorzBorder, client.top + kVertBorder, client.right, client.bottom};
}

std::vector<Box> PartBoxes(const std::vector<int>& edges, const Box& client) {
  std::vector<Box> boxes;
  boxes.reserve(edges.size());
  const Box inner = SimpleBox(client);
  for (size_t i = 0; i < edges.size(); ++i) {
    Box b;
    b.top = inner.top;
    b.bottom = inner.bottom;
    // Each part starts from the right edge before it: edges {100, -1} in a client 300 wide give 0
    // to 100 and 102 to 300.
    b.left = i == 0 ? 0 : boxes[i - 1].right + kGap;
    b.right = edges[i] == -1 ? inner.right : edges[i];
    boxes.push_back(b);
  }
  return boxes;
}

Box GripBox(const Box& client, int scrollWidth, int scrollHeight) {
  return {std::max(client.left, client.right - scrollWidth - 1), std::max(client.top, client.bottom - scrollHeight - 1),
          client.right, client.bottom};
}

bool OnGrip(int x, const Box& client, int scrollWidth) { return x >= client.right - scrollWidth; }

// An empty run still moves the alignment on: "a", two tabs and "b" give "a" left and "b" right.
std::vector<TextRun> TextRuns(const std::wstring& text) {
  std::vector<TextRun> runs;
  Align align = Align::Left;
  size_t start = 0;
  // Runs one step past the last character so that the text after the last tab is stored too.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != L'\t') continue;
    if (i > start) runs.push_back({text.substr(start, i - start), align});
    if (i == text.size() || align == Align::Right) break;
    align = align == Align::Left ? Align::Center : Align::Right;
    start = i + 1;
  }
  return runs;
}

std::wstring KeptText(const std::wstring& text) {
  std::wstring kept = text;
  for (wchar_t& c : kept)
    if (c < L' ' && c != L'\t') c = L' ';
  return kept;
}

}  // namespace gui::statusbar
