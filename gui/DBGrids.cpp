#include "gui/DBGrids.h"

#include <commctrl.h>

#include <algorithm>

#include "data/ZQuery.h"
#include "rtl/Utf.h"

namespace gui {

// Every change of the query reaches the grid: opened, closed, re-run, refreshed, moved.
class TDBGrid::Link : public data::TDataLink {
 public:
  explicit Link(TDBGrid* grid) : grid_(grid) {}
  void ActiveChanged() override { grid_->Refresh(); }
  void DataSetChanged() override { grid_->Refresh(); }
  void Scrolled() override { grid_->SelectCurrent(); }
  void RecordChanged() override { grid_->Invalidate(); }

 private:
  TDBGrid* grid_;
};

namespace {

// Columns drawn cell by cell: those with a font or colour of their own, and a first
// column that is not left-aligned.
bool StyledColumns(TDBGrid& grid) {
  if (grid.Columns().Count() > 0 && grid.Columns()[0]->Alignment != TAlignment::taLeftJustify) return true;
  for (int i = 0; i < grid.Columns().Count(); ++i)
    if (grid.Columns()[i]->HasOwnFont() || grid.Columns()[i]->HasOwnColor()) return true;
  return false;
}

// One cell: its column's colour and font, then the row's colours where the handler
// gives them. The device context keeps the font of the cell drawn before, so every cell
// selects its own.
void DrawCell(TDBGrid& grid, NMLVCUSTOMDRAW& cd) {
  const int col = cd.iSubItem;
  TColumn* c = col >= 0 && col < grid.Columns().Count() ? grid.Columns()[col] : nullptr;
  TFont& font = c && c->HasOwnFont() ? c->Font() : grid.Font();
  TColor bg = c ? c->Color() : grid.Color(), fg = font.Color();
  if (grid.OnGetRowColor) grid.OnGetRowColor(&grid, static_cast<int>(cd.nmcd.dwItemSpec) + 1, bg, fg);
  cd.clrTextBk = ColorToRGB(bg);
  cd.clrText = ColorToRGB(fg);
  SelectObject(cd.nmcd.hdc, font.Handle());
}

UINT TextAlignment(TAlignment a) {
  return a == TAlignment::taRightJustify ? DT_RIGHT : a == TAlignment::taCenter ? DT_CENTER : DT_LEFT;
}

// The list view keeps its first column's text at the left whatever the column asks, so
// a first column aligned otherwise is drawn here: background and text in the cell's
// colours (the selection's when its row is selected), inside the label's bounds.
bool DrawFirstCellAligned(TDBGrid& grid, NMLVCUSTOMDRAW& cd, TAlignment alignment) {
  if (alignment == TAlignment::taLeftJustify) return false;
  const HWND list = grid.Handle();
  const int row = static_cast<int>(cd.nmcd.dwItemSpec);
  RECT r{};
  r.left = LVIR_LABEL;
  if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) return false;
  COLORREF bg = cd.clrTextBk, fg = cd.clrText;
  if (SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) {
    const bool focused = GetFocus() == list;
    bg = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    fg = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  }
  const HDC dc = cd.nmcd.hdc;
  SetBkColor(dc, bg);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
  const std::wstring text = rtl::W(grid.CellText(row, 0));
  RECT tr = r;
  InflateRect(&tr, -2 * GetSystemMetrics(SM_CXEDGE), 0);
  SetTextColor(dc, fg);
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tr,
            TextAlignment(alignment) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  return true;
}

// A heading drawn whole inside its item: the header control clips each heading to the
// width it measured for the text, which can fall a few pixels short of what the font
// draws, and cut the heading's last letter in a column wide enough for it.
LRESULT DrawHeading(NMCUSTOMDRAW& cd) {
  if (cd.dwDrawStage == CDDS_PREPAINT) {
    // The header's own paint leaves what no heading covers unpainted while it has no
    // heading at all (a grid whose query is closed): a black bar. The face goes first, the
    // headings over it.
    RECT all{};
    GetClientRect(cd.hdr.hwndFrom, &all);
    FillRect(cd.hdc, &all, GetSysColorBrush(COLOR_BTNFACE));
    return CDRF_NOTIFYITEMDRAW;
  }
  if (cd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const HWND header = cd.hdr.hwndFrom;
  wchar_t text[260] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.pszText = text;
  item.cchTextMax = 259;
  if (!SendMessageW(header, HDM_GETITEMW, cd.dwItemSpec, reinterpret_cast<LPARAM>(&item))) return CDRF_DODEFAULT;
  const HDC dc = cd.hdc;
  RECT r = cd.rc;
  const bool pressed = (cd.uItemState & CDIS_SELECTED) != 0;
  if (GetWindowLongPtrW(header, GWL_STYLE) & HDS_BUTTONS)
    DrawEdge(dc, &r, pressed ? BDR_RAISEDOUTER : EDGE_RAISED,
             BF_RECT | BF_MIDDLE | BF_ADJUST | (pressed ? BF_FLAT : BF_SOFT));
  else
    DrawEdge(dc, &r, EDGE_ETCHED, BF_BOTTOM | BF_RIGHT | BF_MIDDLE | BF_ADJUST);
  const int margin = 3 * GetSystemMetrics(SM_CXEDGE);
  RECT tr{r.left + margin, r.top, r.right - margin, r.bottom};
  if (pressed) OffsetRect(&tr, 1, 1);
  const int fmt = item.fmt & HDF_JUSTIFYMASK;
  const UINT align = fmt == HDF_RIGHT ? DT_RIGHT : fmt == HDF_CENTER ? DT_CENTER : DT_LEFT;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, -1, &tr, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS);
  RestoreDC(dc, saved);
  return CDRF_SKIPDEFAULT;
}

}  // namespace

TFont& TColumn::Font() {
  if (!font_) {
    font_ = std::make_unique<TFont>();
    font_->Assign(&grid_->Font());
    TDBGrid* grid = grid_;
    font_->OnChange = [grid](rtl::TObject*) { grid->Invalidate(); };
  }
  return *font_;
}

TColor TColumn::Color() const { return hasColor_ ? color_ : grid_->Color(); }

void TColumn::SetColor(TColor color) {
  color_ = color;
  hasColor_ = true;
  grid_->Invalidate();
}

TColumn* TDBGridColumns::Add(const std::string& fieldName, const std::string& title, int width) {
  items_.push_back(std::make_unique<TColumn>(grid_));
  TColumn* c = items_.back().get();
  c->FieldName = fieldName;
  c->TitleCaption = title;
  c->Width = width;
  grid_->Refresh();
  return c;
}

void TDBGridColumns::Clear() {
  items_.clear();
  grid_->Refresh();
}

TDBGrid::TDBGrid(TComponent* owner) : TWinControl(owner), link_(std::make_unique<Link>(this)) {
  width_ = 320;
  height_ = 120;
  color_ = clWindow;
  TabStop = true;
}

TDBGrid::~TDBGrid() {
  MarkDestroying();
  link_.reset();  // no notification may reach a grid that is going
}

data::TDataSource* TDBGrid::DataSource() const { return link_->DataSource(); }

void TDBGrid::SetDataSource(data::TDataSource* source) { link_->SetDataSource(source); }

void TDBGrid::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.BaseClassName = WC_LISTVIEWW;
  p.Style |= LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL;
  if (Options & dgAlwaysShowSelection) p.Style |= LVS_SHOWSELALWAYS;
  if (!(Options & dgTitles)) p.Style |= LVS_NOCOLUMNHEADER;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TDBGrid::CreateHandleDone() {
  DWORD ex = 0;
  if (Options & dgRowSelect) ex |= LVS_EX_FULLROWSELECT;
  if (Options & (dgColLines | dgRowLines)) ex |= LVS_EX_GRIDLINES;
  SendMessageW(handle_, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  SendMessageW(handle_, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(color_)));
  SendMessageW(handle_, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(color_)));
  pushed_.clear();
  Refresh();
}

void TDBGrid::BuildColumns() {
  shown_.clear();
  data::TZQuery* q = link_ ? link_->DataSet() : nullptr;
  bool active = q && q->Active();
  if (columns_.Count() > 0) {
    for (int i = 0; i < columns_.Count(); ++i) {
      TColumn* c = columns_[i];
      shown_.push_back({c->FieldName, c->TitleCaption.empty() ? c->FieldName : c->TitleCaption, c->Width, c->Alignment});
    }
  } else if (active) {
    for (int i = 0; i < q->FieldCount(); ++i) {
      const std::string& name = q->Fields(i)->FieldName();
      int w = std::max(64, static_cast<int>(name.size()) * 8 + 16);
      shown_.push_back({name, name, w, TAlignment::taLeftJustify});
    }
  }
}

void TDBGrid::PushColumns() {
  bool same = shown_.size() == pushed_.size();
  for (size_t i = 0; same && i < shown_.size(); ++i)
    same = shown_[i].title == pushed_[i].title && shown_[i].width == pushed_[i].width;
  if (same) return;
  while (SendMessageW(handle_, LVM_DELETECOLUMN, 0, 0)) {
  }
  for (size_t i = 0; i < shown_.size(); ++i) {
    std::wstring title = rtl::W(shown_[i].title);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = title.data();
    col.cx = shown_[i].width;
    // The list view's first column is always left-aligned.
    col.fmt = i == 0 ? LVCFMT_LEFT
                     : shown_[i].alignment == TAlignment::taRightJustify ? LVCFMT_RIGHT
                     : shown_[i].alignment == TAlignment::taCenter       ? LVCFMT_CENTER
                                                                         : LVCFMT_LEFT;
    SendMessageW(handle_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
  }
  pushed_ = shown_;
}

void TDBGrid::Refresh() {
  if (ComponentState() & rtl::csDestroying) return;
  data::TZQuery* q = link_ ? link_->DataSet() : nullptr;
  rowCount_ = q && q->Active() ? q->RecordCount() : 0;
  BuildColumns();
  if (!handle_) return;
  PushColumns();
  syncing_ = true;
  SendMessageW(handle_, LVM_SETITEMCOUNT, static_cast<WPARAM>(rowCount_), 0);
  syncing_ = false;
  SelectCurrent();
  InvalidateRect(handle_, nullptr, TRUE);
}

// The query's current row becomes the selected row of the list.
void TDBGrid::SelectCurrent() {
  if (!handle_) return;
  data::TZQuery* q = link_ ? link_->DataSet() : nullptr;
  int row = q && q->Active() ? q->RecNo() - 1 : -1;
  syncing_ = true;
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(handle_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  if (row >= 0 && row < rowCount_) {
    LVITEMW sel{};
    sel.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    sel.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(handle_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sel));
    SendMessageW(handle_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  }
  syncing_ = false;
}

std::string TDBGrid::ColumnTitle(int col) const { return shown_.at(static_cast<size_t>(col)).title; }

std::string TDBGrid::CellText(int row, int col) const {
  if (col < 0 || col >= static_cast<int>(shown_.size())) return {};
  return FieldText(row + 1, shown_[static_cast<size_t>(col)].field);
}

std::string TDBGrid::FieldText(int recNo, std::string_view fieldName) const {
  data::TZQuery* q = link_ ? link_->DataSet() : nullptr;
  if (!q || !q->Active()) return {};
  data::TField* f = q->FindField(fieldName);
  return f ? f->AsStringAt(recNo - 1) : std::string();
}

void TDBGrid::Notify(NMHDR* hdr, TMessage& msg) {
  switch (hdr->code) {
    case LVN_GETDISPINFOW: {
      auto* di = reinterpret_cast<NMLVDISPINFOW*>(hdr);
      if ((di->item.mask & LVIF_TEXT) && di->item.pszText && di->item.cchTextMax > 0) {
        dispText_ = rtl::W(CellText(di->item.iItem, di->item.iSubItem));
        size_t n = std::min(dispText_.size(), static_cast<size_t>(di->item.cchTextMax - 1));
        std::copy_n(dispText_.c_str(), n, di->item.pszText);
        di->item.pszText[n] = L'\0';
      }
      break;
    }
    case LVN_ITEMCHANGED: {
      // The user's choice of row (mouse or keys) moves the query there.
      auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
      if (syncing_ || nm->iItem < 0 || !(nm->uChanged & LVIF_STATE)) break;
      if ((nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED)) {
        data::TZQuery* q = link_->DataSet();
        if (q && q->Active() && q->RecNo() != nm->iItem + 1) {
          syncing_ = true;
          try {
            q->MoveTo(nm->iItem + 1);
          } catch (...) {
            syncing_ = false;
            throw;
          }
          syncing_ = false;
        }
      }
      break;
    }
    case NM_CLICK:
      if (OnCellClick) {
        auto* ia = reinterpret_cast<NMITEMACTIVATE*>(hdr);
        int sub = ia->iSubItem;
        TColumn* c = columns_.Count() > sub && sub >= 0 ? columns_[sub] : nullptr;
        if (ia->iItem >= 0) OnCellClick(c);
      }
      break;
    case NM_DBLCLK:
      // Anywhere in the rows' area, below the last row and on an empty grid too: the
      // handler decides what a grid without rows means (most refuse with a message).
      DblClick();
      break;
    case NM_CUSTOMDRAW: {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
      const bool styled = StyledColumns(*this);
      if (!OnGetRowColor && !styled) {
        msg.Result = CDRF_DODEFAULT;
        break;
      }
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        msg.Result = CDRF_NOTIFYITEMDRAW;
      } else if (styled && cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        msg.Result = CDRF_NOTIFYSUBITEMDRAW;  // each cell in its column's font and colour
      } else if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        DrawCell(*this, *cd);
        msg.Result = cd->iSubItem == 0 && !shown_.empty() && DrawFirstCellAligned(*this, *cd, shown_[0].alignment)
                         ? CDRF_SKIPDEFAULT
                         : CDRF_NEWFONT;
      } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        TColor bg = color_, fg = font_.Color();
        OnGetRowColor(this, static_cast<int>(cd->nmcd.dwItemSpec) + 1, bg, fg);
        cd->clrTextBk = ColorToRGB(bg);
        cd->clrText = ColorToRGB(fg);
        msg.Result = CDRF_NEWFONT;
      }
      break;
    }
    default:
      break;
  }
}

void TDBGrid::WndProc(TMessage& msg) {
  if (msg.Msg == CN_NOTIFY) {
    Notify(reinterpret_cast<NMHDR*>(msg.LParam), msg);
    return;
  }
  if (msg.Msg == WM_NOTIFY) {
    auto* hdr = reinterpret_cast<NMHDR*>(msg.LParam);
    if (hdr->code == NM_CUSTOMDRAW &&
        hdr->hwndFrom == reinterpret_cast<HWND>(SendMessageW(handle_, LVM_GETHEADER, 0, 0))) {
      msg.Result = DrawHeading(*reinterpret_cast<NMCUSTOMDRAW*>(hdr));
      return;
    }
  }
  // The list view reports double clicks itself (NM_DBLCLK).
  if (msg.Msg == WM_LBUTTONDBLCLK) {
    DefaultHandler(msg);
    return;
  }
  TWinControl::WndProc(msg);
}

}  // namespace gui
