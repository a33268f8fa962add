// Checks on a generated page model that a reader of the printed page would make: no
// text runs into another text, a writing line, a picture or a frame's edge, or off the
// printed part of the paper. A text's place is where its ink lands (measured in its
// font, aligned in its frame), not its frame, so a caption wider than its frame is
// caught where it runs over.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "report/PageModel.h"
#include "report/PageReport.h"

namespace reptest {

// A text keeps this many page units (about a thin space) clear of the item beside it, so
// that the two do not touch.
inline constexpr int kTextGap = 3;

// The box a text's ink covers on the page.
inline report::TRect InkOf(const report::TPlacedItem& it) {
  if (it.WordWrap) return it.Rect;  // wrapped text stays inside its frame
  int width = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t nl = it.Text.find('\n', start);
    std::string line = it.Text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    width = std::max(width, report::MeasureText(it.Font, line));
    ++lines;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const int lineHeight = report::LineHeight(it.Font);
  report::TRect r = it.Rect;
  switch (it.Align) {
    case report::TTextAlign::Left: r.Right = r.Left + width; break;
    case report::TTextAlign::Right: r.Left = r.Right - width; break;
    case report::TTextAlign::Center:
      r.Left = (it.Rect.Left + it.Rect.Right - width) / 2;
      r.Right = r.Left + width;
      break;
  }
  r.Bottom = r.Top + lines * lineHeight;
  return r;
}

inline bool Meet(const report::TRect& a, const report::TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Every text whose ink leaves the printed part of the paper (between the report's
// margins), as "page 1: A past the right edge", and every wrapped text whose lines need
// more height than its frame gives (the rest would be cut off), as "page 1: A cut below".
inline std::vector<std::string> TextsRunningOffThePage(const report::TReportPages& pages) {
  std::vector<std::string> found;
  const report::TRect paper{pages.LeftMargin, pages.TopMargin, pages.PageWidth - pages.RightMargin,
                            pages.PageHeight - pages.BottomMargin};
  for (const report::TReportPage& page : pages.Pages) {
    for (const report::TPlacedItem& it : page.Items) {
      if (it.Kind != report::TPlacedKind::Text || it.Text.empty()) continue;
      const std::string where = "page " + std::to_string(page.Number) + ": " + it.Name + " \"" + it.Text + "\"";
      const report::TRect ink = InkOf(it);
      if (ink.Left < paper.Left) found.push_back(where + " past the left edge");
      if (ink.Right > paper.Right) found.push_back(where + " past the right edge");
      if (ink.Top < paper.Top || ink.Bottom > paper.Bottom) found.push_back(where + " past the top or bottom edge");
      if (it.WordWrap) {
        const int lines =
            static_cast<int>(report::WrapText(it.Font, it.Text, it.Rect.Right - it.Rect.Left).size());
        if (lines * report::LineHeight(it.Font) > it.Rect.Bottom - it.Rect.Top) found.push_back(where + " cut below");
      }
    }
  }
  return found;
}

// Every text printed smaller than can be read on paper (below the smallest size a
// layout shrinks a text to), as "page 1: A 5 pt".
inline std::vector<std::string> TextsTooSmallToRead(const report::TReportPages& pages) {
  std::vector<std::string> found;
  for (const report::TReportPage& page : pages.Pages)
    for (const report::TPlacedItem& it : page.Items)
      if (it.Kind == report::TPlacedKind::Text && !it.Text.empty() &&
          it.Font.Size < report::TQRCustomLabel::kSmallestFitSize)
        found.push_back("page " + std::to_string(page.Number) + ": " + it.Name + " " + std::to_string(it.Font.Size) +
                        " pt");
  return found;
}

// Every place on the pages where a text meets another item, as "page 1: A over B".
inline std::vector<std::string> TextsRunningIntoOtherItems(const report::TReportPages& pages) {
  using report::TPlacedKind;
  std::vector<std::string> found;
  for (const report::TReportPage& page : pages.Pages) {
    const auto& items = page.Items;
    auto named = [&](const report::TPlacedItem& it) {
      return (it.Name.empty() ? std::string("(") + it.Band + ")" : it.Name) + " \"" + it.Text + "\"";
    };
    for (size_t i = 0; i < items.size(); ++i) {
      const report::TPlacedItem& text = items[i];
      if (text.Kind != TPlacedKind::Text || text.Text.empty()) continue;
      report::TRect ink = InkOf(text);
      ink.Left -= kTextGap;
      ink.Right += kTextGap;
      for (size_t j = 0; j < items.size(); ++j) {
        const report::TPlacedItem& other = items[j];
        if (j == i) continue;
        report::TRect box = other.Rect;
        switch (other.Kind) {
          case TPlacedKind::BandBackground: continue;  // texts sit on their band's colour
          case TPlacedKind::Text:
            if (other.Text.empty() || j < i) continue;  // each pair once
            box = InkOf(other);
            break;
          case TPlacedKind::Line:
            box.Bottom = std::max(box.Bottom, box.Top + 1);
            box.Right = std::max(box.Right, box.Left + 1);
            break;
          case TPlacedKind::Rectangle:
          case TPlacedKind::Ellipse: {
            // A text inside a frame is what frames are for; crossing its edge is not.
            const report::TRect& f = other.Rect;
            if (ink.Left >= f.Left && ink.Right <= f.Right && ink.Top >= f.Top && ink.Bottom <= f.Bottom) continue;
            break;
          }
          case TPlacedKind::Image: break;
        }
        if (Meet(ink, box))
          found.push_back("page " + std::to_string(page.Number) + ": " + named(text) + " over " + named(other));
      }
    }
  }
  // A text off the printed part of the paper is lost just as one under another item.
  for (std::string& off : TextsRunningOffThePage(pages)) found.push_back(std::move(off));
  return found;
}

}  // namespace reptest
