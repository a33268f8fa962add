// libFuzzer over the mini-HTML reader: the first two bytes choose the rectangle's width and
// the alignment, the rest is the text, laid out and drawn on a canvas with fixed measures.
// A text holding a zero byte is a head, the zero, a repeat byte R and a tail: the head
// followed by the tail 2^(R mod 21) times (at most 4 MB in all), so that short inputs reach
// the long texts of hostile skins (hundreds of thousands of lines in the largest font).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "HtmlTestSupport.h"

namespace {

std::string Expanded(std::string_view in) {
  const size_t zero = in.find('\0');
  if (zero == std::string_view::npos || zero + 1 >= in.size()) return std::string(in);
  const std::string_view head = in.substr(0, zero), tail = in.substr(zero + 2);
  constexpr size_t kMaxText = 4u << 20;
  size_t times = size_t{1} << (static_cast<uint8_t>(in[zero + 1]) % 21);
  if (!tail.empty()) times = std::min(times, (kMaxText - head.size()) / tail.size());
  std::string text(head);
  text.reserve(head.size() + tail.size() * times);
  for (size_t i = 0; i < times; ++i) text += tail;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  skin::test::FakeHtmlCanvas canvas;
  skin::TsHtml html;
  html.Alignment = static_cast<skin::TAlignment>(data[1] % 3);
  html.BiDiMode = static_cast<uint8_t>(data[1] / 3 % 4);
  const std::string text = Expanded(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  skin::TRect r{0, 0, data[0], 0};
  html.Init(canvas, text, data[1] % 4 - 1, data[1] % 5 - 1, r);
  skin::TacLinks links;
  html.Render(links, false, r);
  for (const skin::TacLink& l : links) (void)l.Href.size();
  (void)skin::HtmlPlainText(text);
  return 0;
}
