#include "ShowcaseScaleOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "Showcase.h"
#include "gui/StdCtrls.h"
#include "rtl/Utf.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/hooks/acCheckBoxWnd.h"
#include "skin/hooks/acComboWnd.h"

namespace showcase {

int ExpectNoKeyColour(const std::string& step, gui::TBitmap& shot) {
  // Red and blue both above green, and together far above it: the key colour, or a blend
  // with a quarter of it or more over a grey or blue neighbour (red + blue - 2 green grows
  // by 510 for the whole key). The skins' own purples (a close glyph dimmed over the title's
  // blue, the second skin's wine) stay well below.
  constexpr int kMargin = 32, kMagenta = 140;
  int found = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < shot.Height(); ++y) {
    const auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
    for (int x = 0; x < shot.Width(); ++x) {
      const int b = row[x * 4], g = row[x * 4 + 1], r = row[x * 4 + 2];
      if (r - g >= kMargin && b - g >= kMargin && r + b - 2 * g >= kMagenta && ++found == 1) firstX = x, firstY = y;
    }
  }
  EXPECT_EQ(found, 0) << step << ": pixels of the key colour or a blend with it, the first at " << firstX << ","
                      << firstY;
  return found;
}

int ExpectComboButtonsUncovered(const std::string& step, gui::TForm& form) {
  int covered = 0;
  std::function<void(gui::TWinControl&)> look = [&](gui::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      auto* child = dynamic_cast<gui::TWinControl*>(parent.Controls(i));
      if (!child || !child->HandleAllocated()) continue;
      look(*child);
      auto* combo = dynamic_cast<gui::TComboBox*>(child);
      auto* hook = combo ? dynamic_cast<skin::TacComboBoxWnd*>(HookOn(form, combo)) : nullptr;
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      if (!hook || !IsWindowVisible(combo->Handle()) || !GetComboBoxInfo(combo->Handle(), &info) || !info.hwndItem)
        continue;
      RECT wr, er;
      GetWindowRect(combo->Handle(), &wr);
      GetWindowRect(info.hwndItem, &er);
      const skin::TBarRect b = hook->ButtonRect();
      const RECT button{wr.left + b.Left, wr.top + b.Top, wr.left + b.Right, wr.top + b.Bottom};
      RECT over;
      if (IntersectRect(&over, &er, &button)) {
        ++covered;
        ADD_FAILURE() << step << ": the edit of the combo on " << parent.ClassName() << " covers "
                      << over.right - over.left << " columns of its button";
      }
    }
  };
  look(form);
  return covered;
}

namespace {

struct TInkBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom past the last ink
  int Count = 0;                                 // pixels of ink
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

int ColourDistance(const uint8_t* px, COLORREF c) {
  return std::abs(px[0] - int(GetBValue(c))) + std::abs(px[1] - int(GetGValue(c))) +
         std::abs(px[2] - int(GetRValue(c)));
}

COLORREF PixelColour(const uint8_t* px) { return RGB(px[2], px[1], px[0]); }

// The ink in Part: the pixels well on the way from Ground to Ink (a tab's frame of a third
// colour, as far from both, is none).
TInkBox InkIn(gui::TBitmap& shot, const RECT& part, COLORREF ink, COLORREF ground) {
  TInkBox box{part.right, part.bottom, part.left, part.top};
  const uint8_t groundPx[3] = {GetBValue(ground), GetGValue(ground), GetRValue(ground)};
  const int span = ColourDistance(groundPx, ink);
  for (int y = part.top; y < part.bottom; ++y) {
    const auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
    for (int x = part.left; x < part.right; ++x)
      if (ColourDistance(row + x * 4, ink) * 5 < span * 2) {
        box.Left = std::min(box.Left, x), box.Right = std::max(box.Right, x + 1);
        box.Top = std::min(box.Top, y), box.Bottom = std::max(box.Bottom, y + 1);
        ++box.Count;
      }
  }
  return box;
}

std::vector<COLORREF> ColoursIn(gui::TBitmap& shot, const RECT& part) {
  std::vector<COLORREF> colours;
  for (int y = part.top; y < part.bottom; ++y) {
    const auto* row = static_cast<const uint8_t*>(shot.ScanLine(y));
    for (int x = part.left; x < part.right; ++x) colours.push_back(PixelColour(row + x * 4));
  }
  return colours;
}

// The commonest colour, colours a little apart (a gradient's steps) counted as one: the
// average of the commonest sixteenth of each channel's range.
COLORREF CommonestOf(const std::vector<COLORREF>& colours) {
  std::vector<int> counts(4096, 0);
  auto bucket = [](COLORREF c) { return (GetRValue(c) >> 4) << 8 | (GetGValue(c) >> 4) << 4 | GetBValue(c) >> 4; };
  for (COLORREF c : colours) ++counts[size_t(bucket(c))];
  const int best = int(std::max_element(counts.begin(), counts.end()) - counts.begin());
  long r = 0, g = 0, b = 0, n = 0;
  for (COLORREF c : colours)
    if (bucket(c) == best) r += GetRValue(c), g += GetGValue(c), b += GetBValue(c), ++n;
  return n ? RGB(r / n, g / n, b / n) : 0;
}

// The room a box's caption has in its shot: beside the box's glyph, the first thing off
// the ground from the glyph's side, up to the first column of ground after it.
RECT CaptionRoomOf(gui::TBitmap& shot, const RECT& box, bool leftText) {
  const COLORREF ground = CommonestOf(ColoursIn(shot, box));
  auto clean = [&](int x) {
    for (int y = box.top; y < box.bottom; ++y)
      if (ColourDistance(static_cast<const uint8_t*>(shot.ScanLine(y)) + x * 4, ground) > 48) return false;
    return true;
  };
  const int step = leftText ? -1 : 1;
  int x = leftText ? box.right - 1 : box.left;
  while (x >= box.left && x < box.right && clean(x)) x += step;
  while (x >= box.left && x < box.right && !clean(x)) x += step;
  return leftText ? RECT{box.left, box.top, std::max<int>(x, box.left), box.bottom} : RECT{x, box.top, box.right, box.bottom};
}

// The ink of Text written unclipped in Font, black on white.
TInkBox InkOfText(const std::wstring& text, HFONT font) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ before = SelectObject(dc, font);
  SIZE ext{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &ext);
  const int margin = ext.cy + 8;
  gui::TBitmap bmp(ext.cx + 2 * margin, ext.cy + 2 * margin);
  HDC bdc = bmp.Canvas().Handle();
  RECT all{0, 0, bmp.Width(), bmp.Height()};
  FillRect(bdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HGDIOBJ was = SelectObject(bdc, font);
  SetBkMode(bdc, TRANSPARENT);
  SetTextColor(bdc, RGB(0, 0, 0));
  RECT at{margin, margin, margin + ext.cx, margin + ext.cy};
  DrawTextW(bdc, text.c_str(), int(text.size()), &at, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  SelectObject(bdc, was);
  GdiFlush();
  SelectObject(dc, before);
  DeleteDC(dc);
  return InkIn(bmp, all, RGB(0, 0, 0), RGB(255, 255, 255));
}

// The ink of a caption in Part: the part's ground is its commonest colour, the text's the
// one farthest from it.
TInkBox CaptionInkIn(gui::TBitmap& shot, const RECT& part) {
  const std::vector<COLORREF> colours = ColoursIn(shot, part);
  const COLORREF ground = CommonestOf(colours);
  COLORREF ink = ground;
  int farthest = 0;
  for (COLORREF c : colours) {
    const uint8_t px[3] = {GetBValue(c), GetGValue(c), GetRValue(c)};
    if (const int d = ColourDistance(px, ground); d > farthest) farthest = d, ink = c;
  }
  return InkIn(shot, part, ink, ground);
}

}  // namespace

RECT CaptionInkBox(gui::TBitmap& shot, const RECT& part) {
  if (part.right <= part.left || part.bottom <= part.top || part.right > shot.Width() || part.bottom > shot.Height())
    return {};
  const TInkBox box = CaptionInkIn(shot, part);
  return box.Width() > 0 ? RECT{box.Left, box.Top, box.Right, box.Bottom} : RECT{};
}

int ExpectCaptionWhole(const std::string& step, gui::TBitmap& shot, const RECT& part, const std::string& text,
                       HFONT font) {
  if (part.right <= part.left || part.bottom <= part.top || part.right > shot.Width() || part.bottom > shot.Height()) {
    ADD_FAILURE() << step << ": the part of \"" << text << "\" lies outside its shot";
    return 1;
  }
  const TInkBox want = InkOfText(rtl::W(text), font);
  const TInkBox got = CaptionInkIn(shot, part);
  const std::string where = step + ": \"" + text + "\" ";
  int faults = 0;
  if (got.Width() <= 0) {
    ADD_FAILURE() << where << "shows no ink in its part";
    return 1;
  }
  // The same font over another ground sets the same pixels: a glyph's stem cut off shows
  // as a narrower box or as fewer pixels of ink.
  if (got.Width() < want.Width() || got.Height() < want.Height() || got.Count * 100 < want.Count * 97) {
    ++faults;
    ADD_FAILURE() << where << "shows " << got.Width() << " x " << got.Height() << " px of ink in " << got.Count
                  << " pixels, written whole it is " << want.Width() << " x " << want.Height() << " in "
                  << want.Count;
  }
  if (got.Left == part.left || got.Top == part.top || got.Right == part.right || got.Bottom == part.bottom) {
    ++faults;
    ADD_FAILURE() << where << "touches the edge of its part (ink " << got.Left << "," << got.Top << " to " << got.Right
                  << "," << got.Bottom << ", part " << part.left << "," << part.top << " to " << part.right << ","
                  << part.bottom << ")";
  }
  return faults;
}

int ExpectCaptionsWhole(const std::string& step, gui::TForm& form, gui::TBitmap& screen) {
  int faults = 0;
  auto fontOf = [](HWND w) { return reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)); };
  std::function<void(gui::TWinControl&)> look = [&](gui::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      auto* child = dynamic_cast<gui::TWinControl*>(parent.Controls(i));
      if (!child || !child->HandleAllocated() || !IsWindowVisible(child->Handle())) continue;
      look(*child);
      HWND wnd = child->Handle();
      // Only what its parent and the screen show whole: a shot of a cut part holds its
      // neighbours.
      RECT whole, room, onScreen{0, 0, screen.Width(), screen.Height()};
      GetWindowRect(wnd, &whole);
      GetClientRect(GetParent(wnd), &room);
      MapWindowPoints(GetParent(wnd), nullptr, reinterpret_cast<POINT*>(&room), 2);
      IntersectRect(&room, &room, &onScreen);
      auto shownWhole = [&](const RECT& r) {
        RECT shown;
        return IntersectRect(&shown, &r, &room) && EqualRect(&shown, &r);
      };
      if (!dynamic_cast<gui::TCheckBox*>(child) && !dynamic_cast<gui::TRadioButton*>(child)) continue;
      // A focused box draws its focus mark around the caption, in the caption's colour.
      if (!shownWhole(whole) || !dynamic_cast<skin::TacCheckBoxWnd*>(HookOn(form, child)) ||
          (SendMessageW(wnd, BM_GETSTATE, 0, 0) & BST_FOCUS))
        continue;
      const RECT beside = CaptionRoomOf(screen, whole, (GetWindowLongW(wnd, GWL_STYLE) & BS_LEFTTEXT) != 0);
      wchar_t text[256] = {};
      GetWindowTextW(wnd, text, 255);
      faults += ExpectCaptionWhole(step + ", " + child->ClassName() + " on " + form.Caption(), screen, beside,
                                   rtl::U8(text), fontOf(wnd));
    }
  };
  look(form);
  return faults;
}

TTitleBand TitleBandOf(gui::TForm& form) {
  TTitleBand band;
  skin::TsSkinProvider* p = TShowcase::ProviderOf(&form);
  if (!p || !form.HandleAllocated()) return band;
  HWND wnd = form.Handle();
  if (p->HasBorderWindow()) {
    // The border window's picture is the provider's image: the title lies below its shadow.
    band.Top = p->GetShadowSize().Top;
    band.Caption = p->CaptionHeight(true);
    band.Bottom = band.Top + band.Caption;
  } else {
    // Measured on the window: the client area starts where the system's layout ends.
    RECT wr, cr;
    GetWindowRect(wnd, &wr);
    GetClientRect(wnd, &cr);
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    // The frame's top edge is under the title's picture as well: the band is all the rows
    // above the client area.
    band.Bottom = origin.y - wr.top;
    band.Caption = band.Bottom;
  }
  for (const skin::TacTitleButtonData* b : {&p->CloseBtn, &p->MaxBtn, &p->MinBtn, &p->HelpBtn})
    if (b->Rect.Right > b->Rect.Left && b->Rect.Bottom > b->Rect.Top)
      band.Buttons.push_back(RECT{b->Rect.Left, b->Rect.Top, b->Rect.Right, b->Rect.Bottom});
  if (p->IconRect.Right > p->IconRect.Left)
    band.Icon = RECT{p->IconRect.Left, p->IconRect.Top, p->IconRect.Right, p->IconRect.Bottom};
  return band;
}

int ExpectTitleBandScaled(const std::string& step, gui::TForm& form, const TTitleBand& atHundred, int ppi) {
  constexpr int kSlack = 2;
  int faults = 0;
  const TTitleBand now = TitleBandOf(form);
  const std::string where = step + ", " + form.Caption() + ": ";
  auto grown = [&](const char* what, int at96, int actual) {
    const int wanted = ::MulDiv(at96, ppi, 96);
    if (std::abs(actual - wanted) <= kSlack) return;
    ++faults;
    ADD_FAILURE() << where << what << " is " << actual << " px, " << at96 << " at 100 % grown to " << wanted;
  };
  auto inside = [&](const char* what, const RECT& r) {
    if (r.top >= now.Top && r.bottom <= now.Bottom) return;
    ++faults;
    ADD_FAILURE() << where << what << " (rows " << r.top << " to " << r.bottom << ") leaves the title band (rows "
                  << now.Top << " to " << now.Bottom << ")";
  };
  grown("the caption", atHundred.Caption, now.Caption);
  if (now.Buttons.size() != atHundred.Buttons.size()) {
    ++faults;
    ADD_FAILURE() << where << now.Buttons.size() << " title buttons, " << atHundred.Buttons.size() << " at 100 %";
  }
  for (size_t i = 0; i < std::min(now.Buttons.size(), atHundred.Buttons.size()); ++i) {
    const RECT &b = now.Buttons[i], &b96 = atHundred.Buttons[i];
    grown("a title button's width", b96.right - b96.left, b.right - b.left);
    grown("a title button's height", b96.bottom - b96.top, b.bottom - b.top);
    inside("a title button", b);
  }
  if (atHundred.Icon.right > atHundred.Icon.left) {
    grown("the icon's width", atHundred.Icon.right - atHundred.Icon.left, now.Icon.right - now.Icon.left);
    grown("the icon's height", atHundred.Icon.bottom - atHundred.Icon.top, now.Icon.bottom - now.Icon.top);
    inside("the icon", now.Icon);
  }
  return faults;
}

}  // namespace showcase
