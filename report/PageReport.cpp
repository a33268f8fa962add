#include "report/PageReport.h"

#include <algorithm>
#include <cmath>

#include "gui/Jpeg.h"
#include "report/PreviewService.h"
#include "report/Render.h"
#include "rtl/FormatNumber.h"

namespace report {

// ------------------------------------------------------------------ page model lookups

const char* BandTypeName(TQRBandType t) {
  switch (t) {
    case rbTitle: return "Title";
    case rbPageHeader: return "PageHeader";
    case rbColumnHeader: return "ColumnHeader";
    case rbDetail: return "Detail";
    case rbSummary: return "Summary";
    case rbPageFooter: return "PageFooter";
    case rbGroupHeader: return "GroupHeader";
    case rbGroupFooter: return "GroupFooter";
    case rbChild: return "Child";
  }
  return "?";
}

const TPlacedItem* TReportPage::Find(const std::string& name) const {
  for (const TPlacedItem& i : Items)
    if (i.Name == name) return &i;
  return nullptr;
}

std::vector<const TPlacedItem*> TReportPage::InBand(TQRBandType t) const {
  std::vector<const TPlacedItem*> out;
  for (const TPlacedItem& i : Items)
    if (i.BandType == t) out.push_back(&i);
  return out;
}

std::vector<std::string> TReportPage::Texts(const std::string& name) const {
  std::vector<std::string> out;
  for (const TPlacedItem& i : Items)
    if (i.Name == name) out.push_back(i.Text);
  return out;
}

// ------------------------------------------------------------------ items

TQRPrintable::TQRPrintable(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TQRPrintable::~TQRPrintable() { SetParent(nullptr); }

void TQRPrintable::SetParent(TQRCustomBand* band) {
  if (parent_ == band) return;
  if (parent_) std::erase(parent_->items_, this);
  parent_ = band;
  if (band) band->items_.push_back(this);
}

void TQRPrintable::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

TPlacedItem TQRPrintable::Base(TPlacedKind kind, int x, int y) const {
  TPlacedItem p;
  p.Kind = kind;
  p.Name = Name();
  if (parent_) {
    p.Band = parent_->Name();
    p.BandType = parent_->BandType();
  }
  p.Rect = gui::Bounds(x + Left, y + Top, Width, Height);
  p.Color = Color;
  return p;
}

TQRCustomLabel::TQRCustomLabel(rtl::TComponent* owner) : TQRPrintable(owner) {
  font_.SetName("Arial");
  font_.SetSize(10);
  font_.SetColor(gui::clBlack);
}

namespace {

TFontSpec SpecOf(const gui::TFont& f) {
  TFontSpec s;
  s.Name = f.Name();
  s.Size = f.Size();
  s.Style = f.Style();
  s.Color = f.Color();
  return s;
}

TTextAlign AlignOf(TAlignment a) {
  switch (a) {
    case TAlignment::taRightJustify: return TTextAlign::Right;
    case TAlignment::taCenter: return TTextAlign::Center;
    default: return TTextAlign::Left;
  }
}

TTextMeasure& Measure() {
  static TTextMeasure m;
  return m;
}

}  // namespace

void SetTextMeasure(TTextMeasure measure) { Measure() = std::move(measure); }

int MeasureText(const TFontSpec& font, const std::string& text) {
  if (Measure()) return Measure()(font, text);
  return MeasureTextGdi(font, text);
}

int LineHeight(const TFontSpec& font) { return static_cast<int>(std::ceil(font.Size * 96.0 / 72.0 * 1.15)); }

std::vector<std::string> WrapText(const TFontSpec& font, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& s) { return MeasureText(font, s) <= width; };
  size_t i = 0;
  while (i < text.size()) {
    const size_t space = text.find(' ', i);
    std::string word = text.substr(i, space == std::string::npos ? std::string::npos : space - i);
    i = space == std::string::npos ? text.size() : space + 1;
    if (word.empty()) continue;
    std::string joined = line.empty() ? word : line + " " + word;
    if (fits(joined)) {
      line = std::move(joined);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    // A word wider than a whole line is cut between characters (never inside one).
    while (!fits(word)) {
      size_t cut = 0;
      for (size_t next = 1; next <= word.size(); ++next) {
        if (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) continue;
        if (cut && !fits(word.substr(0, next))) break;
        cut = next;
      }
      if (cut >= word.size()) break;
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    line = std::move(word);
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

TFontSpec TQRCustomLabel::FontSpec() const { return SpecOf(font_); }

void TQRCustomLabel::Place(TGenerator& gen, int x, int y, std::vector<TPlacedItem>& out) {
  TPlacedItem p = Base(TPlacedKind::Text, x, y);
  p.Text = PrintText(gen);
  if (OnPrint) OnPrint(this, p.Text);
  const std::string& text = p.Text;
  p.Font = SpecOf(font_);
  p.Align = AlignOf(Alignment);
  p.WordWrap = WordWrap;
  if (AutoSize && !WordWrap) {
    int w = 0;
    if (text.find('\n') == std::string::npos) {
      w = MeasureText(p.Font, text);
    } else {
      size_t start = 0;
      while (true) {
        size_t nl = text.find('\n', start);
        w = std::max(w, MeasureText(p.Font, text.substr(start, nl == std::string::npos ? std::string::npos
                                                                                        : nl - start)));
        if (nl == std::string::npos) break;
        start = nl + 1;
      }
    }
    switch (p.Align) {
      case TTextAlign::Left: p.Rect.Right = p.Rect.Left + w; break;
      case TTextAlign::Right: p.Rect.Left = p.Rect.Right - w; break;
      case TTextAlign::Center: {
        int mid = (p.Rect.Left + p.Rect.Right) / 2;
        p.Rect.Left = mid - w / 2;
        p.Rect.Right = p.Rect.Left + w;
        break;
      }
    }
  } else if (!WordWrap && !text.empty() && text.find('\n') == std::string::npos) {
    gen.fitted.push_back({out.size(), p.Text, p.Font, p.Rect.Bottom, DesignBottom > 0 ? y + DesignBottom : 0});
    FitToFrame(p, gen.roomToGrow);
  }
  if (DesignBottom > 0) p.Grown = std::max(p.Grown, p.Rect.Bottom - (y + DesignBottom));
  out.push_back(std::move(p));
}

void TQRCustomLabel::FitToFrame(TPlacedItem& p, int room) {
  // A fixed frame keeps its text, readable on paper: a text wider than the frame is
  // broken into lines in its own font, first within the frame's height, then growing the
  // frame downwards as far as the band may grow (what lies below moves down with it).
  // Only where that is not room enough does the font get smaller, never below the
  // smallest size; a text that does not fit even then is cut, its last line ending in
  // an ellipsis. A long value (an address, an occupation, a remark) never runs into its
  // neighbour or off the paper.
  const int width = p.Rect.Right - p.Rect.Left, height = p.Rect.Bottom - p.Rect.Top;
  if (width <= 0 || MeasureText(p.Font, p.Text) <= width) return;
  const int available = height + std::max(0, room);
  auto setLines = [&p, height](const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& l : lines) joined += (joined.empty() ? "" : "\n") + l;
    p.Text = joined;
    const int needed = static_cast<int>(lines.size()) * LineHeight(p.Font);
    if (needed > height) {
      p.Grown = needed - height;
      p.Rect.Bottom = p.Rect.Top + needed;
    }
  };
  const int smallest = std::min(p.Font.Size, kSmallestFitSize);
  TFontSpec font = p.Font;
  for (int size = p.Font.Size; size >= smallest; --size) {
    font.Size = size;
    const std::vector<std::string> lines = WrapText(font, p.Text, width);
    // One line always has its place, whatever the frame's height.
    if (lines.size() == 1 || static_cast<int>(lines.size()) * LineHeight(font) <= available) {
      p.Font = font;
      setLines(lines);
      return;
    }
  }
  // The smallest size: as many lines as there is room for, the last one cut with a mark.
  p.Font = font;
  std::vector<std::string> lines = WrapText(font, p.Text, width);
  const size_t kept = static_cast<size_t>(std::max(1, available / LineHeight(font)));
  if (lines.size() > kept) {
    lines.resize(kept);
    static const std::string kMark = "\xE2\x80\xA6";  // the ellipsis
    std::string& last = lines.back();
    while (!last.empty() && MeasureText(font, last + kMark) > width) {
      // One character off the end (all its bytes).
      size_t cut = last.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80) --cut;
      last.erase(cut);
    }
    while (!last.empty() && last.back() == ' ') last.pop_back();
    last += kMark;
  }
  setLines(lines);
}

int MakeRoomBelowGrownTexts(std::vector<TPlacedItem>& items, size_t first, int bandBottom) {
  struct TGrowth {
    int top, designBottom, by;
  };
  std::vector<TGrowth> grown;
  for (size_t i = first; i < items.size(); ++i)
    if (items[i].Grown > 0)
      grown.push_back({items[i].Rect.Top, items[i].Rect.Bottom - items[i].Grown, items[i].Grown});
  if (grown.empty()) return 0;
  // How far a point `y` of the band moves: below a grown text it moves by as much as the
  // text grew, on top of however far the text itself moved. Rows keep their order and
  // their alignment across columns; two texts growing in one row move what is below
  // them by the larger growth only.
  std::sort(grown.begin(), grown.end(), [](const TGrowth& a, const TGrowth& b) { return a.top < b.top; });
  std::vector<int> movedTop(grown.size(), 0);
  auto shift = [&](int y, size_t upTo) {
    int s = 0;
    for (size_t g = 0; g < upTo; ++g)
      if (grown[g].designBottom <= y) s = std::max(s, movedTop[g] + grown[g].by);
    return s;
  };
  for (size_t g = 0; g < grown.size(); ++g) movedTop[g] = shift(grown[g].top, g);
  for (size_t i = first; i < items.size(); ++i) {
    TPlacedItem& it = items[i];
    const int down = shift(it.Rect.Top, grown.size());
    if (it.Kind == TPlacedKind::Text) {
      // A text keeps its height (its own growth is already in it).
      it.Rect.Top += down;
      it.Rect.Bottom += down;
    } else {
      // Frames and band backgrounds stretch over what grew inside them.
      it.Rect.Bottom += shift(it.Rect.Bottom, grown.size());
      it.Rect.Top += down;
    }
  }
  return shift(bandBottom, grown.size());
}

namespace {

bool IsDateMask(const std::string& m) {
  for (char c : m) {
    char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's') return true;
  }
  return false;
}

// The zero date stands where a date does not apply (not baptised, not deceased); a
// printed document shows nothing there rather than 30/12/1899.
bool IsZeroDate(const data::TField& f) {
  const data::TFieldType t = f.DataType();
  if (t != data::TFieldType::ftDate && t != data::TFieldType::ftDateTime) return false;
  return f.AsDateTime() == rtl::ZeroDate;
}

}  // namespace

std::string PrintedDate(const data::TField& f) {
  return f.IsNull() || f.AsDateTime() == rtl::ZeroDate ? "" : rtl::DateToStr(f.AsDateTime());
}

std::string TQRDBText::PrintText(TGenerator& gen) {
  data::TZQuery* q = gen.Query(DataSet);
  if (!q || !q->Active() || q->IsEmpty()) return "";
  data::TField* f = q->FieldByName(DataField);
  if (f->IsNull() || IsZeroDate(*f)) return "";
  switch (f->DataType()) {
    case data::TFieldType::ftInteger:
    case data::TFieldType::ftFloat:
      if (!Mask.empty()) return rtl::FormatFloat(Mask, f->AsFloat());
      return f->AsString();
    case data::TFieldType::ftDate:
      return Mask.empty() ? rtl::DateToStr(f->AsDateTime()) : rtl::FormatDateTime(Mask, f->AsDateTime());
    case data::TFieldType::ftDateTime: {
      rtl::TDateTime v = f->AsDateTime();
      if (!Mask.empty()) return rtl::FormatDateTime(Mask, v);
      if (rtl::TimeOf(v) == 0) return rtl::DateToStr(v);
      return rtl::DateToStr(v) + " " + rtl::TimeToStr(v);
    }
    case data::TFieldType::ftTime:
      return Mask.empty() ? rtl::TimeToStr(f->AsDateTime()) : rtl::FormatDateTime(Mask, f->AsDateTime());
    case data::TFieldType::ftString:
      // Amounts kept as text still print through a number mask.
      if (!Mask.empty() && !IsDateMask(Mask)) {
        std::string s = f->AsString();
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        if (!s.empty() && end && *end == '\0') return rtl::FormatFloat(Mask, v);
      }
      return f->AsString();
    case data::TFieldType::ftBlob:
      return "";
  }
  return f->AsString();
}

std::string TQRSysData::PrintText(TGenerator& gen) {
  TPageReport& r = gen.report;
  switch (Data) {
    case TQRSysDataType::qrsDate: return Text + rtl::DateToStr(r.PrintMoment());
    case TQRSysDataType::qrsTime: return Text + rtl::TimeToStr(r.PrintMoment());
    case TQRSysDataType::qrsDateTime:
      return Text + rtl::DateToStr(r.PrintMoment()) + " " + rtl::TimeToStr(r.PrintMoment());
    case TQRSysDataType::qrsPageNumber: return Text + std::to_string(r.PageNumber());
    case TQRSysDataType::qrsPageCount: return Text + "999";  // room for the count, set at the end
    case TQRSysDataType::qrsDetailNo:
    case TQRSysDataType::qrsDetailCount: return Text + std::to_string(r.RecordCount());
    case TQRSysDataType::qrsReportTitle: return Text + r.ReportTitle;
  }
  return Text;
}

void TQRSysData::Place(TGenerator& gen, int x, int y, std::vector<TPlacedItem>& out) {
  TQRCustomLabel::Place(gen, x, y, out);
  if (Data == TQRSysDataType::qrsPageCount) gen.late.push_back({gen.currentPage, out.size() - 1, Text});
}

void TQRExpr::SetExpression(const std::string& e) {
  text_ = e;
  expr_.reset();
}

void TQRExpr::BeginGeneration() {
  if (!expr_) expr_ = std::make_unique<TExpression>(TExpression::Parse(text_));
  agg_ = TAggregate(expr_.get());
}

void TQRExpr::Accumulate(TGenerator& gen) {
  if (expr_ && expr_->IsAggregate()) agg_.Add(gen.Reader());
}

std::string TQRExpr::PrintText(TGenerator& gen) {
  if (!expr_) BeginGeneration();
  if (expr_->IsAggregate()) {
    double v = agg_.Value();
    if (!Mask.empty()) return rtl::FormatFloat(Mask, v);
    return rtl::FloatToStr(v);
  }
  data::TZQuery* q = gen.report.DataSet();
  if (!q || !q->Active() || q->IsEmpty()) return "";
  TExprValue v = expr_->Evaluate(gen.Reader());
  if (!Mask.empty() && v.IsNumber) return rtl::FormatFloat(Mask, v.Number);
  return v.Text;
}

void TQRExpr::Place(TGenerator& gen, int x, int y, std::vector<TPlacedItem>& out) {
  TQRCustomLabel::Place(gen, x, y, out);
  if (ResetAfterPrint) agg_.Reset();
}

TQRRichText::TQRRichText(rtl::TComponent* owner) : TQRCustomLabel(owner) {
  AutoSize = false;
  WordWrap = true;
  Width = 200;
  Height = 60;
}

std::string TQRRichText::PrintText(TGenerator&) {
  std::string s;
  for (int i = 0; i < Lines.Count(); ++i) {
    if (i) s += '\n';
    s += Lines[i];
  }
  return s;
}

TQRImage::TQRImage(rtl::TComponent* owner) : TQRPrintable(owner) {
  Width = 100;
  Height = 100;
}

namespace {

std::shared_ptr<gui::TGraphic> CopyOf(const gui::TGraphic* g) {
  if (!g || g->Empty()) return nullptr;
  std::unique_ptr<gui::TGraphic> c = g->NewInstance();
  c->Assign(g);
  return std::shared_ptr<gui::TGraphic>(std::move(c));
}

}  // namespace

void TQRImage::BeginGeneration() { snapshot_ = CopyOf(picture_.Graphic()); }

void TQRImage::Place(TGenerator& gen, int x, int y, std::vector<TPlacedItem>& out) {
  TPlacedItem p = Base(TPlacedKind::Image, x, y);
  p.Picture = snapshot_;
  p.Stretch = Stretch;
  out.push_back(std::move(p));
}

void TQRDBImage::Place(TGenerator& gen, int x, int y, std::vector<TPlacedItem>& out) {
  TPlacedItem p = Base(TPlacedKind::Image, x, y);
  p.Stretch = Stretch;
  data::TZQuery* q = gen.Query(DataSet);
  if (q && q->Active() && !q->IsEmpty()) {
    data::TField* f = q->FieldByName(DataField);
    if (!f->IsNull()) {
      rtl::TMemoryStream ms;
      f->SaveToStream(ms);
      if (ms.Size() > 0) {
        ms.Seek(0, rtl::TSeekOrigin::soBeginning);
        auto jpeg = std::make_shared<gui::TJPEGImage>();
        jpeg->LoadFromStream(ms);
        p.Picture = jpeg;
      }
    }
  }
  out.push_back(std::move(p));
}

TQRShape::TQRShape(rtl::TComponent* owner) : TQRPrintable(owner) {
  Width = 65;
  Height = 65;
}

void TQRShape::Place(TGenerator&, int x, int y, std::vector<TPlacedItem>& out) {
  TPlacedKind kind = TPlacedKind::Rectangle;
  if (Shape == TShapeType::qrsHorLine || Shape == TShapeType::qrsVertLine) kind = TPlacedKind::Line;
  if (Shape == TShapeType::qrsEllipse) kind = TPlacedKind::Ellipse;
  TPlacedItem p = Base(kind, x, y);
  if (Shape == TShapeType::qrsHorLine) {
    int mid = p.Rect.Top + Height / 2;
    p.Rect.Top = mid;
    p.Rect.Bottom = mid;
  } else if (Shape == TShapeType::qrsVertLine) {
    int mid = p.Rect.Left + Width / 2;
    p.Rect.Left = mid;
    p.Rect.Right = mid;
  }
  p.PenColor = pen_.Style() == gui::psClear ? gui::clNone : pen_.Color();
  p.PenWidth = pen_.Width();
  p.Color = brush_.Style() == gui::bsClear ? gui::clNone : brush_.Color();
  out.push_back(std::move(p));
}

// ------------------------------------------------------------------ bands

TQRCustomBand::TQRCustomBand(rtl::TComponent* owner, TQRBandType type) : rtl::TComponent(owner), type_(type) {
  if (auto* r = dynamic_cast<TPageReport*>(owner)) SetParent(r);
}

TQRCustomBand::~TQRCustomBand() {
  SetParent(nullptr);
  for (TQRPrintable* i : items_) i->parent_ = nullptr;
  if (child_) child_->parentBand_ = nullptr;
}

void TQRCustomBand::SetParent(TPageReport* report) {
  if (report_ == report) return;
  if (report_) std::erase(report_->bands_, this);
  report_ = report;
  if (report) report->bands_.push_back(this);
}

TQRChildBand::~TQRChildBand() { SetParentBand(nullptr); }

void TQRChildBand::SetParentBand(TQRCustomBand* band) {
  if (parentBand_ == band) return;
  if (parentBand_) parentBand_->child_ = nullptr;
  parentBand_ = band;
  if (band) band->child_ = this;
}

// ------------------------------------------------------------------ generation

TExprValue TGenerator::ReadField(data::TZQuery* q, const std::string& field) const {
  TExprValue v;
  q = Query(q);
  if (!q || !q->Active() || q->IsEmpty()) return v;
  data::TField* f = q->FieldByName(field);
  if (!IsZeroDate(*f)) v.Text = f->AsString();
  if (f->DataType() == data::TFieldType::ftInteger || f->DataType() == data::TFieldType::ftFloat) {
    v.IsNumber = true;
    v.Number = f->AsFloat();
  }
  return v;
}

TFieldReader TGenerator::Reader(data::TZQuery* q) const {
  return [this, q](const std::string& field) { return ReadField(q, field); };
}

TPageReport::TPageReport(rtl::TComponent* owner) : rtl::TComponent(owner) {}

TPageReport::~TPageReport() {
  // The bands may be owned by this report; they must still find it whole when they go.
  DestroyComponents();
  for (TQRCustomBand* b : bands_) b->report_ = nullptr;
}

int TPageReport::PageWidth() const { return Page.Orientation == poPortrait ? 816 : 1056; }
int TPageReport::PageHeight() const { return Page.Orientation == poPortrait ? 1056 : 816; }

// The band flow: bands go down the page; a band that does not fit above the page footer
// starts a new page, which begins with the page header and the column header.
class TBandFlow {
 public:
  TBandFlow(TPageReport& r, TGenerator& g) : r_(r), g_(g) {}

  void Run();

 private:
  TQRCustomBand* First(TQRBandType t) const {
    for (TQRCustomBand* b : r_.Bands())
      if (b->BandType() == t) return b;
    return nullptr;
  }
  // A band with its enabled children.
  static int StackHeight(TQRCustomBand* b) {
    int h = 0;
    for (; b; b = b->ChildBand())
      if (b->Enabled) h += b->Height;
    return h;
  }
  TReportPages& Pages() { return r_.pages_; }
  std::vector<TPlacedItem>& Items() { return Pages().Pages.back().Items; }
  int Bottom() const { return r_.PageHeight() - r_.Page.BottomMargin - footerHeight_; }

  void NewPage();
  void EndPage(bool last);
  // Prints the band and its children; returns false when the band's handler skipped it.
  void Print(TQRCustomBand* b, bool breakPages = true);
  void PlaceBand(TQRCustomBand* b);

  TPageReport& r_;
  TGenerator& g_;
  int y_ = 0;
  int contentTop_ = 0;  // below the page and column headers
  int footerHeight_ = 0;
  std::vector<TQRGroup*> groups_;
  std::vector<std::string> keys_;
  bool inGroups_ = false;
  std::vector<TQRExpr*> exprs_;
};

void TBandFlow::PlaceBand(TQRCustomBand* b) {
  int x = r_.Page.LeftMargin;
  int w = r_.PageWidth() - r_.Page.LeftMargin - r_.Page.RightMargin;
  if (b->Color != gui::clNone) {
    TPlacedItem bg;
    bg.Kind = TPlacedKind::BandBackground;
    bg.Band = b->Name();
    bg.BandType = b->BandType();
    bg.Rect = gui::Bounds(x, y_, w, b->Height);
    bg.Color = b->Color;
    bg.PenColor = gui::clNone;
    Items().push_back(bg);
  }
  const size_t first = Items().size();
  // A text may grow its band down to the page's bottom (above the footer), keeping room
  // for the band's children and for the summary (a form's signatures stay on its page);
  // the footer, at the bottom already, cannot grow.
  int reserved = StackHeight(b->ChildBand());
  TQRCustomBand* summary = First(rbSummary);
  bool inSummary = false;
  for (TQRCustomBand* s = summary; s; s = s->ChildBand()) inSummary = inSummary || s == b;
  if (summary && summary->Enabled && !inSummary) reserved += StackHeight(summary);
  const int room = b->BandType() == rbPageFooter ? 0 : std::max(0, Bottom() - (y_ + b->Height) - reserved);
  g_.roomToGrow = room;
  g_.fitted.clear();
  for (TQRPrintable* i : b->Items())
    if (i->Enabled) i->Place(g_, x, y_, Items());
  g_.roomToGrow = 0;
  // Texts in rows one below the other grow the band together: while that is more than the
  // room, each is fitted again with less.
  auto growth = [&] {
    std::vector<TPlacedItem> band(Items().begin() + static_cast<std::ptrdiff_t>(first), Items().end());
    return MakeRoomBelowGrownTexts(band, 0, y_ + b->Height);
  };
  for (int each = room, grown = 0, round = 0; !g_.fitted.empty() && each > 0 && (grown = growth()) > room; ++round) {
    // Less by as much as the band grew too far; after some rounds, no growth at all.
    each = round >= 8 ? 0 : std::max(0, std::min(each - 1, each - (grown - room)));
    for (const TGenerator::TFitted& f : g_.fitted) {
      TPlacedItem& p = Items()[f.item];
      p.Text = f.text;
      p.Font = f.font;
      p.Rect.Bottom = f.bottom;
      p.Grown = 0;
      TQRCustomLabel::FitToFrame(p, each);
      if (f.designBottom > 0) p.Grown = std::max(p.Grown, p.Rect.Bottom - f.designBottom);
    }
  }
  g_.fitted.clear();
  y_ += b->Height + MakeRoomBelowGrownTexts(Items(), first, y_ + b->Height);
}

void TBandFlow::Print(TQRCustomBand* b, bool breakPages) {
  if (!b || !b->Enabled) return;
  bool print = true;
  if (b->BeforePrint) b->BeforePrint(b, print);
  if (!print) return;
  if (breakPages) {
    bool pageHasContent = y_ > contentTop_;
    if ((b->ForceNewPage && pageHasContent) || (y_ + b->Height > Bottom() && pageHasContent)) {
      EndPage(false);
      NewPage();
    }
  }
  PlaceBand(b);
  Print(b->ChildBand(), breakPages);
}

void TBandFlow::NewPage() {
  // Pages of a list hold about as many items as the one before.
  const size_t before = Pages().Pages.empty() ? 0 : Items().size();
  Pages().Pages.emplace_back();
  Items().reserve(before);
  Pages().Pages.back().Number = static_cast<int>(Pages().Pages.size());
  r_.pageNumber_ = Pages().Pages.back().Number;
  g_.currentPage = Pages().Pages.size() - 1;
  y_ = r_.Page.TopMargin;
  contentTop_ = y_;
  TQRCustomBand* footer = First(rbPageFooter);
  footerHeight_ = footer && footer->Enabled ? StackHeight(footer) : 0;
  if (r_.pageNumber_ > 1 || r_.FirstPageHeader) Print(First(rbPageHeader), false);
  if (r_.pageNumber_ == 1) Print(First(rbTitle), false);
  Print(First(rbColumnHeader), false);
  if (r_.pageNumber_ > 1 && inGroups_)
    for (TQRGroup* g : groups_)
      if (g->ReprintOnNewPage) Print(g, false);
  contentTop_ = y_;
}

void TBandFlow::EndPage(bool last) {
  if (last && !r_.LastPageFooter) return;
  TQRCustomBand* footer = First(rbPageFooter);
  if (!footer || !footer->Enabled) return;
  y_ = r_.PageHeight() - r_.Page.BottomMargin - footerHeight_;
  Print(footer, false);
}

void TBandFlow::Run() {
  for (TQRCustomBand* b : r_.Bands()) {
    for (TQRPrintable* i : b->Items()) {
      i->BeginGeneration();
      if (auto* e = dynamic_cast<TQRExpr*>(i)) exprs_.push_back(e);
    }
    if (auto* g = dynamic_cast<TQRGroup*>(b)) groups_.push_back(g);
  }
  std::vector<TExpression> groupExprs;
  for (TQRGroup* g : groups_) groupExprs.push_back(TExpression::Parse(g->Expression));

  data::TZQuery* q = r_.DataSet();
  bool hasRows = q && q->Active() && !q->IsEmpty();
  if (!hasRows && q && !r_.PrintIfEmpty) return;

  NewPage();
  auto detail = [&] {
    r_.detailCount_++;
    for (TQRExpr* e : exprs_) e->Accumulate(g_);
    Print(First(rbDetail));
  };
  auto closeGroups = [&](size_t from) {
    for (size_t k = groups_.size(); k-- > from;) Print(groups_[k]->FooterBand);
  };
  if (!q) {
    detail();
  } else if (hasRows) {
    int saved = q->RecNo();
    q->First();
    bool firstRow = true;
    keys_.assign(groups_.size(), std::string());
    while (!q->Eof()) {
      // The outermost group whose value changed starts anew with every group inside it.
      size_t changed = groups_.size();
      for (size_t k = 0; k < groups_.size(); ++k) {
        std::string key = groupExprs[k].Evaluate(g_.Reader()).Text;
        if ((firstRow || key != keys_[k]) && changed == groups_.size()) changed = k;
        keys_[k] = key;
      }
      if (!firstRow && changed < groups_.size()) {
        // Footers of the groups that end read the group's last row.
        q->Prior();
        closeGroups(changed);
        q->Next();
      }
      inGroups_ = true;
      for (size_t k = changed; k < groups_.size(); ++k) Print(groups_[k]);
      detail();
      firstRow = false;
      q->Next();
    }
    // The footers of the last groups still read the last row.
    q->Last();
    closeGroups(0);
    inGroups_ = false;
    q->MoveTo(saved);
  }
  Print(First(rbSummary));
  EndPage(true);
}

const TReportPages& TPageReport::Prepare() {
  pages_ = TReportPages{};
  pages_.PageWidth = PageWidth();
  pages_.PageHeight = PageHeight();
  pages_.LeftMargin = Page.LeftMargin;
  pages_.TopMargin = Page.TopMargin;
  pages_.RightMargin = Page.RightMargin;
  pages_.BottomMargin = Page.BottomMargin;
  pageNumber_ = 0;
  detailCount_ = 0;
  moment_ = rtl::Now();
  bool go = true;
  if (BeforePrint) BeforePrint(this, go);
  if (!go) return pages_;
  TGenerator gen(*this);
  TBandFlow(*this, gen).Run();
  // The page count is known only now.
  std::string total = std::to_string(pages_.Count());
  for (auto& l : gen.late) pages_.Pages[l.page].Items[l.item].Text = l.prefix + total;
  return pages_;
}

void TPageReport::Preview() {
  Prepare();
  PreviewService().ShowPreview(*this, pages_);
}

void TPageReport::Print() {
  Prepare();
  if (pages_.Count() == 0) return;
  PrintReportPages(pages_, ReportTitle.empty() ? Name() : ReportTitle);
}

}  // namespace report
