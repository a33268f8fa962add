// The mini-HTML canvas interface over the class layer's canvas.
#include "skin/graphics/acHtmlCanvas.h"

namespace skin {

// Unpacks the canvas font's style set into four separate flags; SetFont folds them back into one
// set, so a record taken here can be handed back later to restore the font.
TacHtmlFont TacCanvasHtml::Font() const {
  gui::TFont& f = canvas_.Font();
  const gui::TFontStyles s = f.Style();
  return {f.Name(), f.Size(), (s & gui::fsBold) != 0, (s & gui::fsItalic) != 0, (s & gui::fsUnderline) != 0,
          (s & gui::fsStrikeOut) != 0, TColor(f.Color())};
}

void TacCanvasHtml::SetFont(const TacHtmlFont& font) {
  gui::TFont& f = canvas_.Font();
  // An empty name keeps the canvas font's present name. Each property is written only when it
  // differs, so setting an unchanged font touches nothing.
  if (!font.Name.empty() && font.Name != f.Name()) f.SetName(font.Name);
  if (font.Size != f.Size()) f.SetSize(font.Size);
  gui::TFontStyles s = 0;
  if (font.Bold) s |= gui::fsBold;
  if (font.Italic) s |= gui::fsItalic;
  if (font.Underline) s |= gui::fsUnderline;
  if (font.StrikeOut) s |= gui::fsStrikeOut;
  if (s != f.Style()) f.SetStyle(s);
  if (const gui::TColor color = gui::TColor(font.Color); color != f.Color()) f.SetColor(color);
}

TPoint TacCanvasHtml::TextExtent(std::string_view text) {
  const gui::TSize sz = canvas_.TextExtent(std::string(text));
  return {sz.cx, sz.cy};
}

void TacCanvasHtml::TextRect(std::string_view text, const TRect& r, uint32_t flags) {
  // The clear brush keeps DrawText from filling behind the glyphs; DT_NOPREFIX makes an ampersand
  // print as itself.
  canvas_.Brush().SetStyle(gui::bsClear);
  gui::TRect rc = r;
  canvas_.TextRect(rc, std::string(text), flags | DT_NOPREFIX);
}

}  // namespace skin
