/*
 * Draws a strip of record buttons and turns mouse clicks on them into moves or a refresh of the
 * linked query. Painting and hit testing share one layout, built from the visible set and the
 * control's size, so a button is clicked where it is drawn. Whether a button acts is read from the
 * query at each paint and click rather than stored; the data link's notifications only cause a
 * repaint.
 */
#include "gui/DBCtrls.h"

#include <bit>

#include "data/ZQuery.h"

namespace gui {

namespace {
// Left-to-right order of the buttons; index lookups and hit testing both walk it, so they agree on
// positions.
constexpr TNavigateBtn kOrder[] = {nbFirst, nbPrior, nbNext, nbLast, nbRefresh};
}

class TDBNavigator::Link : public data::TDataLink {
 public:
  explicit Link(TDBNavigator* nav) : nav_(nav) {}
  void ActiveChanged() override { nav_->Invalidate(); }
  void DataSetChanged() override { nav_->Invalidate(); }
  void RecordChanged() override { nav_->Invalidate(); }

 private:
  TDBNavigator* nav_;
};

TDBNavigator::TDBNavigator(TComponent* owner) : TCustomControl(owner), link_(std::make_unique<Link>(this)) {
  width_ = 150;
  height_ = 25;
}

// Link is complete only in this file, so the destructor must be defined here. The link goes first,
// as it holds a plain pointer back to the navigator.
TDBNavigator::~TDBNavigator() { link_.reset(); }

void TDBNavigator::SetDataSource(data::TDataSource* source) {
  link_->SetDataSource(source);
  Invalidate();
}

data::TDataSource* TDBNavigator::DataSource() const { return link_->DataSource(); }

void TDBNavigator::SetVisibleButtons(TNavButtonSet buttons) {
  visible_ = buttons;
  Invalidate();
}

// Masking drops bits that stand for no button, which would otherwise narrow the others and leave a
// gap.
int TDBNavigator::ButtonCount() const { return std::popcount(visible_ & (nbFirst | nbPrior | nbNext | nbLast | nbRefresh)); }

TRect TDBNavigator::ButtonRect(int index) const {
  int n = ButtonCount();
  int w = n ? width_ / n : width_;
  // The last button takes the remainder of the division: at width 152 with five buttons, four are
  // 30 wide and the last spans 120 to 152.
  return Rect(index * w, 0, index == n - 1 ? width_ : (index + 1) * w, height_);
}

TNavigateBtn TDBNavigator::ButtonOfIndex(int index) const {
  for (TNavigateBtn b : kOrder)
    if ((visible_ & b) && index-- == 0) return b;
  return static_cast<TNavigateBtn>(0);
}

TNavigateBtn TDBNavigator::ButtonAt(int x) const {
  int index = 0;
  for (TNavigateBtn b : kOrder) {
    if (!(visible_ & b)) continue;
    TRect r = ButtonRect(index++);
    if (x >= r.Left && x < r.Right) return b;
  }
  return static_cast<TNavigateBtn>(0);
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
  data::TZQuery* q = link_->DataSet();
  if (!enabled_ || !q || !q->Active()) return false;
  switch (button) {
    case nbFirst:
    // RecNo counts from 1, so on row 1 of 5 only the backward moves are off, and on row 5 only the
    // forward ones.
    case nbPrior: return q->RecNo() > 1;
    case nbNext:
    case nbLast: return q->RecNo() < q->RecordCount();
    case nbRefresh: return true;
  }
  return false;
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
  // Disabled buttons still receive clicks, so the check is made here; it also guarantees a
  // non-null query below.
  if (!ButtonEnabled(button)) return;
  data::TZQuery* q = link_->DataSet();
  switch (button) {
    case nbFirst: q->First(); break;
    case nbPrior: q->Prior(); break;
    case nbNext: q->Next(); break;
    case nbLast: q->Last(); break;
    case nbRefresh: q->Refresh(); break;
  }
  Invalidate();
}

void TDBNavigator::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_LBUTTONDOWN:
      pressed_ = msg.XPos();
      // Capture brings the release here even when the mouse has left the control, so pressed_ is
      // always cleared.
      SetCapture(handle_);
      break;
    case WM_LBUTTONUP:
      if (GetCapture() == handle_) ReleaseCapture();
      // A click acts on the button under both the press and the release.
      if (pressed_ >= 0 && ButtonAt(pressed_) == ButtonAt(msg.XPos()) &&
          Rect(0, 0, width_, height_).Contains({msg.XPos(), msg.YPos()}))
        if (TNavigateBtn b = ButtonAt(msg.XPos())) BtnClick(b);
      pressed_ = -1;
      return;
    default:
      break;
  }
  TCustomControl::WndProc(msg);
}

void DrawNavigatorGlyph(HDC dc, TNavigateBtn button, const TRect& r, COLORREF colour, int s) {
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  auto triangle = [&](int tipX, bool left) {
    POINT p[3] = {{tipX, cy}, {tipX + (left ? s + 1 : -s - 1), cy - s}, {tipX + (left ? s + 1 : -s - 1), cy + s}};
    Polygon(dc, p, 3);
  };
  auto bar = [&](int x) {
    RECT br{x, cy - s, x + 2, cy + s + 1};
    FillRect(dc, &br, brush);
  };
  switch (button) {
    // With cx 15 and s 4, the bar covers x 9 and 10, and the triangle runs from its tip at 12 to
    // its base at 17.
    case nbFirst: bar(cx - s - 2); triangle(cx - s + 1, true); break;
    case nbPrior: triangle(cx - s / 2, true); break;
    case nbNext: triangle(cx + s / 2, false); break;
    case nbLast: triangle(cx + s - 1, false); bar(cx + s); break;
    case nbRefresh: {
      HPEN pen = CreatePen(PS_SOLID, 2, colour);
      HGDIOBJ prev = SelectObject(dc, pen);
      Arc(dc, cx - s, cy - s, cx + s + 1, cy + s + 1, cx + s, cy, cx, cy - s);
      SelectObject(dc, prev);
      DeleteObject(pen);
      break;
    }
  }
  // GDI objects must be out of the device context before they are deleted, so the old ones go back
  // first.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void TDBNavigator::Paint() {
  HDC dc = canvas_.Handle();
  for (int i = 0; i < ButtonCount(); ++i) {
    const TRect r = ButtonRect(i);
    RECT wr{r.Left, r.Top, r.Right, r.Bottom};
    DrawEdge(dc, &wr, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const TNavigateBtn b = ButtonOfIndex(i);
    DrawNavigatorGlyph(dc, b, r, GetSysColor(ButtonEnabled(b) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  }
}

}  // namespace gui
