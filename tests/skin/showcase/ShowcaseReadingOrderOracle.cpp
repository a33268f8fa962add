#include "ShowcaseReadingOrderOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "Showcase.h"
#include "gui/ComCtrls.h"
#include "gui/Menus.h"
#include "gui/StdCtrls.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonData.h"
#include "skin/hooks/acCheckBoxWnd.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acDateTimeWnd.h"

namespace showcase {

namespace {

// R (in Window's client coordinates) in the coordinates of Form's window.
RECT InFormWindow(gui::TForm& form, HWND window, RECT r) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  RECT fr;
  GetWindowRect(form.Handle(), &fr);
  OffsetRect(&r, -fr.left, -fr.top);
  return r;
}

// Within a place or next to it: a text's anti-aliased edge, or the focus frame drawn round it.
bool Inside(const std::vector<RECT>& places, int x, int y) {
  return std::any_of(places.begin(), places.end(), [&](const RECT& r) {
    return x >= r.left - 1 && x <= r.right && y >= r.top - 1 && y <= r.bottom;
  });
}

}  // namespace

RECT ClientPartIn(HWND form, HWND control, RECT part) {
  const RECT whole = PlaceIn(form, control);
  RECT wr, cr;
  GetWindowRect(control, &wr);
  GetClientRect(control, &cr);
  const int border = ((wr.right - wr.left) - cr.right) / 2, top = ((wr.bottom - wr.top) - cr.bottom) / 2;
  if (GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
    part = RECT{cr.right - part.right, part.top, cr.right - part.left, part.bottom};
  OffsetRect(&part, whole.left + border, whole.top + top);
  return part;
}

std::vector<RECT> TextPlaces(gui::TForm& form) {
  std::vector<RECT> places;
  const auto client = [&](HWND w) {
    RECT r;
    GetClientRect(w, &r);
    return InFormWindow(form, w, r);
  };
  if (skin::TsSkinProvider* p = TShowcase::ProviderOf(&form)) {
    // The caption lies between the icon and the nearest title button, as high as both.
    // The provider's places lie in the picture of the window that shows the title: the
    // border window, round the form's own, when the form has one.
    RECT shows, own;
    GetWindowRect(p->BorderWindowHandle() ? p->BorderWindowHandle() : form.Handle(), &shows);
    GetWindowRect(form.Handle(), &own);
    const auto inForm = [&](const gui::TRect& r) { return r.Offset(shows.left - own.left, shows.top - own.top); };
    const skin::TacTitleButtonData* buttons[] = {&p->CloseBtn, &p->MaxBtn, &p->MinBtn, &p->HelpBtn};
    const gui::TRect icon = inForm(p->IconRect);
    const bool iconRight = icon.Width() > 0 && icon.Left > form.Width() / 2;
    int from = icon.Width() > 0 && !iconRight ? icon.Right : 0, to = iconRight ? icon.Left : form.Width();
    int top = icon.Width() > 0 ? icon.Top : INT32_MAX, bottom = icon.Width() > 0 ? icon.Bottom : 0;
    for (const skin::TacTitleButtonData* b : buttons) {
      const gui::TRect r = inForm(b->Rect);
      if (r.Width() <= 0) continue;
      if (r.Left < form.Width() / 2) from = std::max(from, int(r.Right));
      else to = std::min(to, int(r.Left));
      top = std::min(top, int(r.Top));
      bottom = std::max(bottom, int(r.Bottom));
    }
    if (top < bottom) places.push_back(RECT{from, top - 2, to, bottom + 2});
    // The icon is a picture drawn as it is, on either side.
    if (icon.Width() > 0) places.push_back(RECT{icon.Left, icon.Top, icon.Right, icon.Bottom});
  }
  // The menu bar's entries: each reads from its own side, and is compared whole at its
  // mirrored place (ExpectMenuBarMirrored); the bar around them is mirrored.
  for (const RECT& entry : MenuBarPlaces(form)) places.push_back(entry);
  std::function<void(gui::TWinControl&)> look = [&](gui::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      gui::TControl* c = parent.Controls(i);
      auto* w = dynamic_cast<gui::TWinControl*>(c);
      if (!w) {
        if (c->Visible() && !c->Caption().empty()) {
          RECT r{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
          places.push_back(InFormWindow(form, parent.Handle(), r));
        }
        continue;
      }
      if (!w->HandleAllocated() || !IsWindowVisible(w->Handle())) continue;
      look(*w);
      if (dynamic_cast<gui::TPageControl*>(w)) {
        // A tab's caption (and its picture) fill all of the tab but its edges, where the tab
        // shows: the system's place for it, mirrored in a row read right to left.
        const int tabs = int(SendMessageW(w->Handle(), TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < tabs; ++i) {
          RECT r{};
          if (!SendMessageW(w->Handle(), TCM_GETITEMRECT, WPARAM(i), LPARAM(&r))) continue;
          InflateRect(&r, -4, 0);
          places.push_back(InFormWindow(form, w->Handle(), r));
        }
      }
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      if (dynamic_cast<gui::TComboBox*>(w) && GetComboBoxInfo(w->Handle(), &info)) {
        RECT text = info.hwndItem ? client(info.hwndItem) : InFormWindow(form, w->Handle(), info.rcItem);
        // The button the skin draws is never a text's place, even where an edit lies over it.
        if (auto* hook = dynamic_cast<skin::TacComboBoxWnd*>(HookOn(form, w))) {
          RECT cr, fr;
          GetWindowRect(w->Handle(), &cr);
          GetWindowRect(form.Handle(), &fr);
          const skin::TBarRect b = hook->ButtonRect();
          const int left = cr.left - fr.left + b.Left, right = cr.left - fr.left + b.Right;
          if (left > text.left) text.right = std::min<LONG>(text.right, left);
          else text.left = std::max<LONG>(text.left, right);
        }
        places.push_back(text);
      } else if (auto* check = dynamic_cast<skin::TacCheckBoxWnd*>(HookOn(form, w))) {
        // A check box's or radio button's caption: all but its glyph, which stands at the
        // reading start and is compared mirrored.
        RECT text = client(w->Handle());
        int glyph = text.bottom - text.top;
        skin::TacSkinData* sd = check->SkinData()->GetScaledSkin();
        const int element = check->GlyphElement(check->CheckState());
        if (sd && element >= 0 && element < int(sd->Masks.size())) glyph = sd->Masks[size_t(element)].FrameWidth;
        if (w->UseRightToLeftAlignment()) text.right -= glyph + 1;
        else text.left += glyph + 1;
        places.push_back(text);
      } else if (auto* picker = dynamic_cast<skin::TacDateTimeWnd*>(HookOn(form, w))) {
        // A date picker's fields are text, its button is not.
        RECT cr;
        GetClientRect(w->Handle(), &cr);
        const skin::TBarRect b = picker->ButtonRect();
        const RECT fields{0, 0, b.Right > b.Left ? b.Left : cr.right, cr.bottom};
        places.push_back(ClientPartIn(form.Handle(), w->Handle(), fields));
      } else if (dynamic_cast<gui::TEdit*>(w) || dynamic_cast<gui::TMemo*>(w) || dynamic_cast<gui::TListBox*>(w) ||
                 GetWindowTextLengthW(w->Handle()) > 0) {
        places.push_back(client(w->Handle()));
      }
    }
  };
  look(form);
  // The caret blinks, in a text.
  if (const RECT caret = CaretIn(form.Handle()); !IsRectEmpty(&caret)) places.push_back(caret);
  return places;
}

std::vector<RECT> MenuBarPlaces(gui::TForm& form) {
  std::vector<RECT> places;
  HWND wnd = form.Handle();
  HMENU bar = GetMenu(wnd);
  if (!bar || !form.Menu()) return places;
  RECT fr;
  GetWindowRect(wnd, &fr);
  for (gui::TMenuItem* item : form.Menu()->BarItems()) {
    RECT r{};
    const int pos = gui::TMenu::PositionIn(bar, item);
    if (pos < 0 || !GetMenuItemRect(wnd, bar, UINT(pos), &r)) r = RECT{};
    else OffsetRect(&r, -fr.left, -fr.top);
    places.push_back(r);
  }
  return places;
}

int ExpectMenuBarMirrored(const std::string& step, gui::TBitmap& leftToRight, const std::vector<RECT>& ltrEntries,
                          gui::TBitmap& rightToLeft, const std::vector<RECT>& rtlEntries) {
  constexpr int kTolerance = 24, kAllowed = 16;
  EXPECT_EQ(ltrEntries.size(), rtlEntries.size()) << step;
  if (ltrEntries.size() != rtlEntries.size() || leftToRight.Width() != rightToLeft.Width() ||
      leftToRight.Height() != rightToLeft.Height())
    return -1;
  const int w = leftToRight.Width(), h = leftToRight.Height();
  int wrong = 0;
  for (size_t i = 0; i < ltrEntries.size(); ++i) {
    const RECT& l = ltrEntries[i];
    const RECT& r = rtlEntries[i];
    SCOPED_TRACE(step + ": the bar's entry " + std::to_string(i));
    EXPECT_GT(l.right, l.left) << "the entry shows left to right";
    // The entry stands at its mirrored place, as wide and as high.
    const bool placed = std::abs(int(r.left - (w - l.right))) <= 1 && std::abs(int(r.right - (w - l.left))) <= 1 &&
                        r.top == l.top && r.bottom == l.bottom;
    EXPECT_TRUE(placed) << "right to left at " << r.left << ".." << r.right << " (rows " << r.top << ".." << r.bottom
                        << "), left to right at " << l.left << ".." << l.right << " (rows " << l.top << ".." << l.bottom
                        << ") in a window " << w << " wide";
    if (!placed || r.right - r.left != l.right - l.left) {
      ++wrong;
      continue;
    }
    // Its picture reads as before, not mirrored: its text and its ground. Two columns at
    // either end are left out, where the line's own edge may lie under the first or last
    // entry.
    int differing = 0;
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, h); ++y) {
      const auto* a = static_cast<const uint8_t*>(rightToLeft.ScanLine(y));
      for (int dx = 2; dx < r.right - r.left - 2; ++dx) {
        const int x = r.left + dx;
        if (x < 0 || x >= w) continue;
        bool matched = false;
        for (int oy = -1; oy <= 1 && !matched; ++oy)
          for (int ox = -1; ox <= 1 && !matched; ++ox) {
            const int nx = l.left + dx + ox, ny = y + oy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const uint8_t* b = static_cast<const uint8_t*>(leftToRight.ScanLine(ny)) + nx * 4;
            const uint8_t* c = a + x * 4;
            matched = std::abs(c[0] - b[0]) <= kTolerance && std::abs(c[1] - b[1]) <= kTolerance &&
                      std::abs(c[2] - b[2]) <= kTolerance;
          }
        differing += !matched;
      }
    }
    EXPECT_LE(differing, kAllowed) << "pixels of the entry that differ from the left-to-right one's";
    wrong += differing > kAllowed;
  }
  return wrong;
}

std::vector<RECT> PartsKeptLeftToRight(gui::TForm& form) {
  std::vector<RECT> parts;
  RECT fr;
  GetWindowRect(form.Handle(), &fr);
  const auto whole = [&](HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    OffsetRect(&r, -fr.left, -fr.top);
    return r;
  };
  std::function<void(gui::TWinControl&)> look = [&](gui::TWinControl& parent) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      gui::TControl* c = parent.Controls(i);
      auto* w = dynamic_cast<gui::TWinControl*>(c);
      if (!w) {
        if (c->Visible() && std::string(c->ClassName()) == "TGauge") {
          // The gauge fills from its minimum at the left in either reading order, painted by
          // itself or by its skin handler.
          RECT r{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
          parts.push_back(InFormWindow(form, parent.Handle(), r));
        }
        continue;
      }
      if (!w->HandleAllocated() || !IsWindowVisible(w->Handle())) continue;
      look(*w);
      SCROLLBARINFO bar{sizeof bar};
      if ((GetWindowLongPtrW(w->Handle(), GWL_STYLE) & WS_HSCROLL) &&
          GetScrollBarInfo(w->Handle(), OBJID_HSCROLL, &bar) && !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE)) {
        // A window's horizontal bar runs from the left (its vertical bar is what the reading
        // order moves): the controls in the window stand from the left in either order, and
        // the thumb shows where the view lies over them.
        OffsetRect(&bar.rcScrollBar, -fr.left, -fr.top);
        parts.push_back(bar.rcScrollBar);
      }
      const std::string kind = w->ClassName();
      if (kind == "TToolBar") {
        // The system's tool bar lines its buttons up from the left.
        parts.push_back(whole(w->Handle()));
      } else if (kind == "TDBNavigator") {
        // The navigator's buttons stand in the order of the records they move to, first at
        // the left, each arrow pointing its way, in either reading order.
        parts.push_back(whole(w->Handle()));
      }
    }
  };
  look(form);
  return parts;
}

namespace {

// The form's window and its visible controls at any depth, each as far as its parent shows
// it; Cut, when given, gets the shown part of each control that its parent cuts.
std::vector<RECT> Pieces(gui::TForm& form, std::vector<RECT>* cut) {
  RECT fr;
  GetWindowRect(form.Handle(), &fr);
  std::vector<RECT> pieces{RECT{0, 0, fr.right - fr.left, fr.bottom - fr.top}};
  // A control shows only where its parent's client area, as far as that shows, holds it: a
  // control that a scroll box's bar covers in one order may show whole in the other.
  std::function<void(gui::TWinControl&, const RECT&)> look = [&](gui::TWinControl& parent, const RECT& shown) {
    RECT client;
    GetClientRect(parent.Handle(), &client);
    client = InFormWindow(form, parent.Handle(), client);
    IntersectRect(&client, &client, &shown);
    for (int i = 0; i < parent.ControlCount(); ++i) {
      gui::TControl* c = parent.Controls(i);
      auto* w = dynamic_cast<gui::TWinControl*>(c);
      RECT r;
      if (!w) {
        if (!c->Visible()) continue;
        r = InFormWindow(form, parent.Handle(), RECT{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()});
      } else {
        if (!w->HandleAllocated() || !IsWindowVisible(w->Handle())) continue;
        GetWindowRect(w->Handle(), &r);
        OffsetRect(&r, -fr.left, -fr.top);
      }
      RECT shownPart;
      IntersectRect(&shownPart, &r, &client);
      if (cut && !EqualRect(&shownPart, &r) && !IsRectEmpty(&shownPart)) cut->push_back(shownPart);
      pieces.push_back(shownPart);
      if (w) look(*w, shownPart);
    }
  };
  look(form, pieces.front());
  return pieces;
}

}  // namespace

std::vector<RECT> MirroredPieces(gui::TForm& form) { return Pieces(form, nullptr); }

std::vector<RECT> CutControls(gui::TForm& form) {
  std::vector<RECT> cut;
  Pieces(form, &cut);
  return cut;
}

int ExpectMirroredOutsideTexts(const std::string& step, gui::TBitmap& leftToRight, const std::vector<RECT>& ltrTexts,
                               const std::vector<RECT>& ltrPieces, gui::TBitmap& rightToLeft,
                               const std::vector<RECT>& rtlTexts, const std::vector<RECT>& pieces) {
  constexpr int kTolerance = 24;
  const int w = leftToRight.Width(), h = leftToRight.Height();
  EXPECT_EQ(rightToLeft.Width(), w) << step;
  EXPECT_EQ(rightToLeft.Height(), h) << step;
  EXPECT_EQ(ltrPieces.size(), pieces.size()) << step;
  if (rightToLeft.Width() != w || rightToLeft.Height() != h || ltrPieces.size() != pieces.size()) return -1;
  RECT box{w, h, 0, 0};
  std::vector<int> inPiece(pieces.size());
  // The innermost piece at a place: a control's lies after the pieces that hold it.
  const auto pieceAt = [&](const std::vector<RECT>& in, int x, int y) {
    const POINT p{x, y};
    for (size_t i = in.size(); i-- > 0;)
      if (PtInRect(&in[i], p)) return int(i);
    return -1;
  };
  for (int y = 0; y < h; ++y) {
    const auto* r = static_cast<const uint8_t*>(rightToLeft.ScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int piece = pieceAt(pieces, x, y);
      if (piece < 0) continue;
      // The place in the left-to-right picture that x mirrors, within the same piece there
      // (a container's controls stand elsewhere when its client area moves beside a bar on
      // the left); a place that a control inside the piece covers there is that control's.
      const RECT& rp = pieces[size_t(piece)];
      const RECT& lp = ltrPieces[size_t(piece)];
      if (rp.right - rp.left != lp.right - lp.left) continue;
      const int mx = lp.left + (rp.right - 1 - x), my = y - rp.top + lp.top;
      if (mx < 0 || mx >= w || my < 0 || my >= h || pieceAt(ltrPieces, mx, my) != piece) continue;
      if (Inside(rtlTexts, x, y) || Inside(ltrTexts, mx, my)) continue;
      const uint8_t* a = r + x * 4;
      // A pixel one step off its mirror place passes: a dotted line's dots, or a corner's
      // blend, fall one pixel over when the run they lie on is turned.
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy)
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int nx = mx + dx, ny = my + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint8_t* b = static_cast<const uint8_t*>(leftToRight.ScanLine(ny)) + nx * 4;
          matched = std::abs(a[0] - b[0]) <= kTolerance && std::abs(a[1] - b[1]) <= kTolerance &&
                 std::abs(a[2] - b[2]) <= kTolerance;
        }
      if (!matched) {
        ++inPiece[size_t(piece)];
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
      }
    }
  }
  // A few pixels a piece may differ: a skin's corner pictures are drawn unmirrored on either
  // side. A part on the wrong side or covered differs by hundreds.
  constexpr int kAllowed = 16;
  std::string where;
  int over = 0;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (inPiece[i] > kAllowed && ++over)
      where += "; " + std::to_string(inPiece[i]) + " in the piece " + std::to_string(pieces[i].left) + "," +
               std::to_string(pieces[i].top) + " to " + std::to_string(pieces[i].right) + "," + std::to_string(pieces[i].bottom);
  EXPECT_EQ(over, 0) << step << ": pixels of the right-to-left picture that differ from the left-to-right one mirrored, "
                      << "within " << box.left << "," << box.top << " to " << box.right << "," << box.bottom << where;
  return over;
}

}  // namespace showcase
