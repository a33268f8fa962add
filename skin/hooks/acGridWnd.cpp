// The hooks of grids and trees: the grid colours set by property name, the data grid's,
// the other libraries' grid and virtual tree's, and the tree view's.
#include "skin/hooks/acGridWnd.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acShapes.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"
#include "rtl/TypInfo.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

// ---------------------------------------------------------------- colours by name

namespace {
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;
constexpr int64_t kBtnFace = int64_t(0xFF00000F), kNone = int64_t(0x1FFFFFFF);
constexpr int64_t kHighlight = int64_t(0xFF00000D), kHighlightText = int64_t(0xFF00000E);

uint32_t P(const TsSkinManager& m, int entry) { return m.Palette()[size_t(entry)] & 0xFFFFFF; }
uint32_t Main(const TsSkinManager& m) { return P(m, 0); }
uint32_t MainFont(const TsSkinManager& m) { return P(m, 1); }
uint32_t Border(const TsSkinManager& m) { return P(m, 55); }
uint32_t GridLine(const TsSkinManager& m) { return P(m, 56); }
uint32_t Edit(const TsSkinManager& m) { return m.GetEditColor() & 0xFFFFFF; }
uint32_t EditFont(const TsSkinManager& m) { return m.GetEditFontColor() & 0xFFFFFF; }

// A state-0 colour of a named section; the fallback when the skin has no such section.
uint32_t SectionColor(const TsSkinManager& m, const char* name, bool font, uint32_t fallback) {
  auto& manager = const_cast<TsSkinManager&>(m);
  TacSkinData* sd = manager.GetSkinDataForPPI(96);
  const int i = manager.GetSkinIndex(name);
  if (!sd || i < 0 || size_t(i) >= sd->Sections.size()) return fallback;
  const TsGenState& st = sd->Sections[size_t(i)].StateParams[0];
  return (font ? st.FontColor : st.Color) & 0xFFFFFF;
}
uint32_t GridTitle(const TsSkinManager& m) { return SectionColor(m, "GRIDTITLE", false, Main(m)); }

// The object the path leads to from the control; nullptr when a step is missing.
rtl::TObject* Holder(rtl::TObject* control, const std::vector<std::string>& path) {
  rtl::TObject* o = control;
  for (const std::string& step : path) {
    if (!o) return nullptr;
    o = ReadObjectProp(o, step);
  }
  return o;
}

TacGridColorProp Prop(std::vector<std::string> path, const char* name, std::function<uint32_t(const TsSkinManager&)> f,
                      bool noneAsBtnFace = false) {
  return TacGridColorProp{std::move(path), name, noneAsBtnFace, std::move(f), {}, {}};
}

TacGridColorProp Paired(TacGridColorProp p, const char* partner) {
  p.UnlessSameAs = partner;
  return p;
}

// A look setting the skin gives a fixed value.
std::function<uint32_t(const TsSkinManager&)> Fixed(uint32_t v) {
  return [v](const TsSkinManager&) { return v; };
}

// The bit of a set property's member; 0 when the object has no such set or member.
int64_t MemberBit(rtl::TObject* o, const std::string& prop, const std::string& member) {
  const rtl::TPropInfo* p = o ? rtl::FindProperty(o, prop) : nullptr;
  if (!p || p->Kind != rtl::TPropKind::pkSet) return 0;
  for (size_t i = 0; i < p->SetMembers.size() && i < 32; ++i)
    if (p->SetMembers[i] == member) return int64_t(1) << i;
  return 0;
}

// The property may be touched: its Boolean companion, when it has one, is true.
bool Allowed(rtl::TObject* o, const TacGridColorProp& p) {
  return p.OnlyWhile.empty() || (o && ReadOrdProp(o, p.OnlyWhile) > 0);
}
}  // namespace

std::vector<TacGridColorProp> GridColorProps(const TsSkinManager*) {
  auto gradientFrom = [](const TsSkinManager& m) { return MixColors(Main(m), Edit(m), 127); };
  auto dataLine = [](const TsSkinManager& m) { return MixColors(Edit(m), EditFont(m), 205); };
  return {
      Prop({}, "FixedColor", Main),
      Prop({"TitleFont"}, "Color", MainFont),
      Prop({"FixedFont"}, "Color", MainFont),
      Prop({}, "GridFixedLineColor", Border),
      Prop({}, "GridLineColor", GridLine),
      Prop({"ControlLook"}, "FixedGradientFrom", gradientFrom, true),
      Prop({"ControlLook"}, "FixedGradientTo", Main, true),
      Prop({"ControlLook"}, "FixedGradientMirrorFrom", [](const TsSkinManager& m) { return MixColors(Main(m), kBlack, 243); },
           true),
      Prop({"ControlLook"}, "FixedGradientMirrorTo", [](const TsSkinManager& m) { return MixColors(Main(m), kWhite, 230); },
           true),
      Prop({}, "SelectionColor", [](const TsSkinManager& m) { return m.GetHighlightColor(true) & 0xFFFFFF; }),
      Prop({}, "SelectionTextColor", [](const TsSkinManager& m) { return m.GetHighlightFontColor(true) & 0xFFFFFF; }),
      Prop({"GridStyle", "Title"}, "StartColor", gradientFrom, true),
      Prop({"GridStyle", "Title"}, "EndColor", Main, true),
      Prop({"LineColors"}, "FixedColor", Border),
      Prop({"LineColors"}, "DataColor", dataLine),
      Prop({"LineColors"}, "ShadowColor", dataLine),
      Prop({}, "FooterColor", GridTitle, true),
      Prop({}, "FooterCellColor", GridTitle, true),
      Prop({}, "TitleColor", GridTitle, true),
      Prop({}, "IndicatorIconColor", [](const TsSkinManager& m) { return SectionColor(m, "GRID", true, MainFont(m)); }),
  };
}

bool IsDataAwareGrid(rtl::TObject* control) { return control && HasProp(control, "DataSource"); }

void TacGridColorTable::Save(rtl::TObject* control) {
  if (saved_ || !control) return;
  saved_ = true;
  for (size_t i = 0; i < props_.size(); ++i) {
    rtl::TObject* o = Holder(control, props_[i].Path);
    if (!o || !HasProp(o, props_[i].Name)) continue;
    if (!props_[i].Member.empty() && (!GetThemesEnabled() || !MemberBit(o, props_[i].Name, props_[i].Member))) continue;
    int64_t v = ReadOrdProp(o, props_[i].Name);
    if (props_[i].NoneAsBtnFace && v == kNone) v = kBtnFace;
    kept_.emplace_back(i, v);
  }
}

void TacGridColorTable::Apply(rtl::TObject* control, const TsSkinManager& manager) {
  if (!control) return;
  for (size_t i = 0; i < props_.size(); ++i) {
    const TacGridColorProp& p = props_[i];
    rtl::TObject* o = Holder(control, p.Path);
    if (!Allowed(o, p)) continue;
    if (!p.Member.empty()) {
      // Only a member that was kept is taken out: it comes back at the end.
      const bool kept = std::any_of(kept_.begin(), kept_.end(), [i](const auto& k) { return k.first == i; });
      if (kept) SetPropIfExists(o, p.Name, ReadOrdProp(o, p.Name) & ~MemberBit(o, p.Name, p.Member));
    } else if (p.FromSkin && !SameAsPartner(p)) {
      SetPropIfExists(o, p.Name, int64_t(p.FromSkin(manager)));
    }
  }
}

bool TacGridColorTable::SameAsPartner(const TacGridColorProp& p) const {
  if (p.UnlessSameAs.empty()) return false;
  const auto own = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return &props_[k.first] == &p; });
  const auto other =
      std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return props_[k.first].Name == p.UnlessSameAs; });
  return own != kept_.end() && other != kept_.end() && own->second == other->second;
}

int64_t TacGridColorTable::Kept(std::string_view name, int64_t fallback) const {
  for (const auto& [i, v] : kept_)
    if (props_[i].Name == name) return v;
  return fallback;
}

void TacGridColorTable::Restore(rtl::TObject* control) {
  if (!saved_ || !control) return;
  for (const auto& [i, v] : kept_) {
    const TacGridColorProp& p = props_[i];
    rtl::TObject* o = Holder(control, p.Path);
    if (!Allowed(o, p)) continue;
    if (p.Member.empty()) {
      SetPropIfExists(o, p.Name, v);
    } else {
      // The member as it was; whatever else the set holds now stays.
      const int64_t bit = MemberBit(o, p.Name, p.Member);
      SetPropIfExists(o, p.Name, (ReadOrdProp(o, p.Name) & ~bit) | (v & bit));
    }
  }
  saved_ = false;
  kept_.clear();
}

// ---------------------------------------------------------------- TacGridWnd

TacGridWnd::TacGridWnd() = default;
TacGridWnd::~TacGridWnd() { TakeOff(); }

std::vector<TacGridColorProp> TacGridWnd::ColorProps() { return GridColorProps(nullptr); }

void TacGridWnd::SaveOriginalLook() {
  TacListViewWnd::SaveOriginalLook();
  if (!colors_) colors_ = std::make_unique<TacGridColorTable>(ColorProps());
  colors_->Save(Control());
}

void TacGridWnd::TakeSkinColors(TsCommonData& d) {
  TacListViewWnd::TakeSkinColors(d);
  if (colors_ && Control() && d.GetSkinManager()) colors_->Apply(Control(), *d.GetSkinManager());
}

void TacGridWnd::RestoreOriginalLook() {
  if (colors_ && Control() && !Control()->IsDestroying()) colors_->Restore(Control());
  TacListViewWnd::RestoreOriginalLook();
}

// The grid printed as it shows: its own paint inside the skin's frame and bars. A grid
// paints its cells on WM_PAINT; many never answer a client print.
bool TacGridWnd::PrintGrid(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!d || !dc) return false;
  if (d->FCacheInvalid || d->CacheEmpty()) {
    if (!skinnedLook_) ApplySkinLook();
    PrepareCache();
  }
  if (d->CacheEmpty()) return false;
  const int w = d->FCache->Width(), h = d->FCache->Height();
  const RECT cr = ClientInWindow();
  HDC cache = d->FCache->Canvas().Handle();
  auto picture = CreateBitmap32(w, h);
  HDC pdc = picture->Canvas().Handle();
  BitBlt(pdc, 0, 0, w, h, cache, 0, 0, SRCCOPY);
  const int saved = SaveDC(pdc);
  IntersectClipRect(pdc, cr.left, cr.top, cr.right, cr.bottom);
  SetViewportOrgEx(pdc, cr.left, cr.top, nullptr);
  gui::TMessage paint{WM_PAINT, reinterpret_cast<WPARAM>(pdc), 0, 0};
  CallOldWndProc(paint);
  RestoreDC(pdc, saved);
  CopyBorderFromDC(pdc, 0, 0, w, h, cache, 0, 0, cr.left, cr.top, w - cr.right, h - cr.bottom);
  PaintScrollBars(pdc);
  BitBlt(dc, 0, 0, w, h, pdc, 0, 0, SRCCOPY);
  m.Result = 0;
  return true;
}

void TacGridWnd::HandleMessage(gui::TMessage& m) {
  if (m.Msg == WM_PRINT && SkinnedNow() && PrintGrid(m)) return;
  if (SkinnedNow() && m.Msg == WM_VSCROLL && IsDataAwareGrid(Control())) {
    // A data-aware grid reads the bar: it must hold the dragged position.
    const int code = LOWORD(m.WParam);
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
      SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, m.LParam ? int(m.LParam) : int(HIWORD(m.WParam)), 0};
      SetScrollInfo(Wnd(), SB_VERT, &si, FALSE);
    }
  }
  TacListViewWnd::HandleMessage(m);
  if (SkinnedNow() && m.Msg == WM_WINDOWPOSCHANGED && IsWindowVisible(Wnd()))
    SendMessageW(Wnd(), WM_NCPAINT, 0, 0);
}

// ---------------------------------------------------------------- TacGridEhWnd

std::vector<TacGridColorProp> TacGridEhWnd::ColorProps() {
  std::vector<TacGridColorProp> props = TacGridWnd::ColorProps();
  auto light = [](const TsSkinManager& m) { return MixColors(kWhite, Main(m), 26); };
  const std::vector<TacGridColorProp> more = {
      Paired(Prop({}, "EvenRowColor", [](const TsSkinManager& m) { return P(m, 13); }, true), "OddRowColor"),
      Paired(Prop({}, "OddRowColor", [](const TsSkinManager& m) { return P(m, 12); }, true), "EvenRowColor"),
      Prop({"GridLineParams"}, "BrightColor", [](const TsSkinManager& m) { return MixColors(kWhite, Edit(m), 51); }),
      Prop({"GridLineParams"}, "DataHorzColor", GridLine),
      Prop({"GridLineParams"}, "DataVertColor", GridLine),
      Prop({"GridLineParams"}, "DarkColor", [](const TsSkinManager& m) { return MixColors(kBlack, Border(m), 77); }),
      Prop({"IndicatorParams"}, "Color", Main),
      Prop({"IndicatorParams"}, "HorzLines", Fixed(0)),
      Prop({"IndicatorParams"}, "VertLines", Fixed(0)),
      Prop({"IndicatorParams"}, "FillStyle", Fixed(2)),
      Prop({"TitleParams"}, "Color", Main),
      Prop({"TitleParams"}, "SecondColor", light),
      Prop({"TitleParams"}, "FillStyle", Fixed(3)),
      Prop({"TitleParams"}, "VertLineColor", Border),
      Prop({"RowCategories"}, "Color", light),
      [&] {
        TacGridColorProp grouping = Prop({"DataGrouping"}, "Color", light);
        grouping.OnlyWhile = "ParentColor";
        return grouping;
      }(),
      [] {
        TacGridColorProp fixed3D = Prop({}, "OptionsEh", nullptr);
        fixed3D.Member = "dghFixed3D";
        return fixed3D;
      }(),
      Prop({"RowCategories", "Font"}, "Color", MainFont),
      Prop({"RowDetailPanel"}, "Color", Main),
  };
  props.insert(props.end(), more.begin(), more.end());
  return props;
}

void TacGridEhWnd::HandleMessage(gui::TMessage& m) {
  TacGridWnd::HandleMessage(m);
  if (!Control()) return;
  const bool shown = m.Msg == WM_WINDOWPOSCHANGED && m.LParam &&
                     (reinterpret_cast<WINDOWPOS*>(m.LParam)->flags & SWP_SHOWWINDOW) && IsWindowVisible(Wnd());
  const bool childMade = m.Msg == WM_PARENTNOTIFY && LOWORD(m.WParam) == WM_CREATE;
  if (shown || childMade) AddControlToAdapter(Control());
}

// ---------------------------------------------------------------- TacVirtualTreeViewWnd

namespace {
std::vector<TacGridColorProp> VirtualTreeColorProps() {
  auto sectionFont = [](const TsSkinManager& m) { return SectionColor(m, "EDIT", true, EditFont(m)); };
  auto hl = [](bool active) {
    return [active](const TsSkinManager& m) { return m.GetHighlightColor(active) & 0xFFFFFF; };
  };
  return {
      Prop({"VETColors"}, "CompressedTextColor", sectionFont),
      Prop({"VETColors"}, "FileTextColor", sectionFont),
      Prop({"VETColors"}, "FolderTextColor", sectionFont),
      Prop({"Colors"}, "FocusedSelectionBorderColor", hl(true)),
      Prop({"Colors"}, "FocusedSelectionColor", hl(true)),
      Prop({"Colors"}, "UnfocusedSelectionBorderColor", hl(false)),
      Prop({"Colors"}, "UnfocusedSelectionColor", hl(false)),
      Prop({"Colors"}, "SelectionTextColor",
           [](const TsSkinManager& m) { return m.GetHighlightFontColor(true) & 0xFFFFFF; }),
      Prop({"Colors"}, "HotColor", EditFont),
  };
}
}  // namespace

TacVirtualTreeViewWnd::TacVirtualTreeViewWnd() : self_(std::make_shared<TacVirtualTreeViewWnd*>(this)) {}

TacVirtualTreeViewWnd::~TacVirtualTreeViewWnd() {
  TakeOff();
  *self_ = nullptr;
}

namespace {
constexpr const char* kHeaderDraw = "OnAdvancedHeaderDraw";
constexpr const char* kHeaderQuery = "OnHeaderDrawQueryElements";

// The handlers this hook leaves to a tree: they reach the hook only while it lives.
struct THeaderDraw {
  std::weak_ptr<TacVirtualTreeViewWnd*> hook;
  void operator()(rtl::TObject*, TacHeaderPaintInfo& info, uint32_t elements) const {
    if (auto h = hook.lock(); h && *h) (*h)->PaintHeaderItem(info, elements);
  }
};
struct THeaderQuery {
  void operator()(rtl::TObject*, TacHeaderPaintInfo&, uint32_t& elements) const {
    // Every part but the header's own glyph, which stays the tree's.
    elements = hpeBackground | hpeDropMark | hpeSortGlyph | hpeText;
  }
};

template <class Event, class Ours>
bool IsOurs(rtl::TObject* c, const char* name) {
  const std::any v = ReadMethodProp(c, name);
  const Event* e = std::any_cast<Event>(&v);
  return e && e->template target<Ours>();
}

constexpr int64_t kBtnText = int64_t(0xFF000012);

// The skin's column-header section, else its header section; -1 without either.
int HeaderSection(TsSkinManager& m) {
  const int colHeader = m.GetSkinIndex("COLHEADER");
  return colHeader >= 0 ? colHeader : m.GetSkinIndex("HEADER");
}
}  // namespace

void TacVirtualTreeViewWnd::SaveOriginalLook() {
  TacEditWnd::SaveOriginalLook();
  if (!colors_) colors_ = std::make_unique<TacGridColorTable>(VirtualTreeColorProps());
  colors_->Save(Control());
  if (!ownerDrawSaved_ && Control()) {
    ownerDrawSaved_ = true;
    keptOwnerDraw_ = SetPropContains(ReadObjectProp(Control(), "Header"), "Options", "hoOwnerDraw");
  }
}

void TacVirtualTreeViewWnd::InstallHeaderPainter(TsSkinManager& m) {
  rtl::TObject* c = Control();
  if (!HasProp(c, kHeaderDraw)) return;
  // A skin without column headers leaves the tree its own.
  if (HeaderSection(m) < 0) {
    RemoveHeaderPainter();
    return;
  }
  // A program that draws its header itself keeps its handler and its header options.
  const bool drawOurs = IsOurs<TacAdvancedHeaderDrawEvent, THeaderDraw>(c, kHeaderDraw);
  if (!drawOurs && ReadMethodProp(c, kHeaderDraw).has_value()) return;
  if (!drawOurs) WriteMethodProp(c, kHeaderDraw, TacAdvancedHeaderDrawEvent(THeaderDraw{self_}));
  if (!ReadMethodProp(c, kHeaderQuery).has_value())
    WriteMethodProp(c, kHeaderQuery, TacHeaderDrawQueryElementsEvent(THeaderQuery{}));
  ChangeSetProp(ReadObjectProp(c, "Header"), "Options", "hoOwnerDraw", true);
}

void TacVirtualTreeViewWnd::RemoveHeaderPainter() {
  rtl::TObject* c = Control();
  // Only what this hook installed goes: a handler of the program's own stays.
  if (!IsOurs<TacAdvancedHeaderDrawEvent, THeaderDraw>(c, kHeaderDraw)) return;
  WriteMethodProp(c, kHeaderDraw, std::any());
  if (IsOurs<TacHeaderDrawQueryElementsEvent, THeaderQuery>(c, kHeaderQuery)) WriteMethodProp(c, kHeaderQuery, std::any());
  ChangeSetProp(ReadObjectProp(c, "Header"), "Options", "hoOwnerDraw", keptOwnerDraw_);
}

void TacVirtualTreeViewWnd::TakeSkinColors(TsCommonData& d) {
  TacEditWnd::TakeSkinColors(d);
  rtl::TObject* c = Control();
  TsSkinManager* m = d.GetSkinManager();
  if (!colors_ || !c || !m) return;
  // A selection colour the program chose stays; only the system's highlight gives way.
  rtl::TObject* colors = ReadObjectProp(c, "Colors");
  colors_->Apply(c, *m);
  for (const char* name : {"FocusedSelectionBorderColor", "FocusedSelectionColor", "UnfocusedSelectionBorderColor",
                           "UnfocusedSelectionColor", "SelectionTextColor"}) {
    const int64_t system = std::string_view(name) == "SelectionTextColor" ? kHighlightText : kHighlight;
    const int64_t own = colors_->Kept(name, system);
    if (colors && own != system) WriteOrdProp(colors, name, own);
  }
  InstallHeaderPainter(*m);
  if (rtl::TObject* info = ReadObjectProp(c, "PaintInfoColumn")) {
    rtl::TObject* header = ReadObjectProp(c, "Header");
    SetPropIfExists(info, "Color", Border(*m));
    SetPropIfExists(info, "Style", 1);
    SetPropIfExists(header, "Color", Edit(*m));
    SetPropIfExists(ReadObjectProp(header, "Font"), "Color",
                    SectionColor(*m, "COLHEADER", true, SectionColor(*m, "HEADER", true, MainFont(*m))));
    if (Wnd()) RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW);
  }
}

void TacVirtualTreeViewWnd::RestoreOriginalLook() {
  rtl::TObject* c = Control();
  if (c && !Control()->IsDestroying()) {
    if (colors_) colors_->Restore(c);
    RemoveHeaderPainter();
    if (rtl::TObject* info = ReadObjectProp(c, "PaintInfoColumn")) {
      rtl::TObject* header = ReadObjectProp(c, "Header");
      SetPropIfExists(c, "Themed", 1);
      SetPropIfExists(info, "Color", kBtnFace);
      SetPropIfExists(header, "Color", kBtnFace);
      SetPropIfExists(ReadObjectProp(header, "Font"), "Color", kBtnText);
    }
  }
  TacEditWnd::RestoreOriginalLook();
}

// A header item from the skin: its background in the item's state over the tree's own
// image (so a see-through section shows the tree's frame), or, drawn over what the target
// holds, the column's caption in the header's font and the sort arrow.
void TacVirtualTreeViewWnd::PaintHeaderItem(TacHeaderPaintInfo& info, uint32_t elements) {
  TsCommonData* d = SkinData();
  // Also while the hook tells the tree a scroll step: the tree repaints whole then (a
  // dragged thumb), and a header left undrawn would vanish under the moving rows.
  if (!info.TargetCanvas || !d || !SkinnedNow()) return;
  TsSkinManager* m = d->GetSkinManager();
  TacSkinData* data = d->GetScaledSkin();
  if (!m || !data) return;
  const int section = HeaderSection(*m);
  const gui::TRect r = info.PaintRectangle;
  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  if (w <= 0 || h <= 0) return;
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  HDC target = info.TargetCanvas->Handle();
  auto item = CreateBitmap32(w, h);
  TSkinOnBitmap skin(m, data, *item);
  TBitmap32 px = Pixels32(*item);
  const int state = !info.Column ? 0 : info.IsDownIndex ? 2 : info.IsHoverIndex ? 1 : 0;
  if ((elements & hpeBackground) || !info.Column) {
    if (!skin.Source.ValidSection(section)) return;
    // The item's place in the tree's image: the header lies in the client area.
    const RECT client = ClientInWindow();
    TBitmap32 none = px.Clone();
    TBitmap32 tree = d->CacheEmpty() ? none.Clone() : Pixels32(*d->FCache);
    PaintSkinSection(skin.Source, section, MakeBackgroundCache(&tree, 0, 0), state, TRect(0, 0, w, h),
                     TPoint(r.Left + client.left, r.Top + client.top), px);
    BitBlt(target, r.Left, r.Top, w, h, item->Canvas().Handle(), 0, 0, SRCCOPY);
    return;
  }
  BitBlt(item->Canvas().Handle(), 0, 0, w, h, target, r.Left, r.Top, SRCCOPY);
  const TsGeneralData* sec = skin.Source.ValidSection(section) ? &data->Sections[size_t(section)] : nullptr;
  const int shift = state == 2 && (m->ButtonsOptions.ShiftContentOnClick || (sec && sec->ShiftClick)) ? 1 : 0;
  rtl::TObject* header = ReadObjectProp(Control(), "Header");
  gui::TCanvas& canvas = item->Canvas();
  if (auto* font = dynamic_cast<gui::TFont*>(ReadObjectProp(header, "Font"))) canvas.Font().Assign(font);
  SetBkMode(canvas.Handle(), TRANSPARENT);
  int textRight = w - 4;
  if (elements & hpeSortGlyph) {
    // A solid arrow 6 x 3 at the item's right: up while ascending, down while descending.
    const int descending = int(GetOrdPropIfExists(header, "SortDirection"));
    const TRect ar(w - 14 + shift, (h - 3) / 2 + shift, w - 8 + shift, (h - 3) / 2 + 3 + shift);
    TBitmap32 arrow = Pixels32(*item);
    DrawSolidArrow(arrow, TColor(sec ? sec->StateParams[size_t(std::min(state, std::max(1, sec->States) - 1))].FontColor & 0xFFFFFF
                                     : MainFont(*m)), ar, descending ? adDown : adUp,
                   GetDeviceCaps(target, LOGPIXELSY));
    textRight = w - 18;
  }
  if (elements & hpeText) {
    const std::string text = ReadStrProp(info.Column, "Text");
    const bool wrap = SetPropContains(info.Column, "Options", "coWrapCaption");
    const UINT flags = DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS | (wrap ? DT_WORDBREAK : DT_VCENTER | DT_SINGLELINE);
    WriteSkinText(canvas, text, true, TRect(4 + shift, shift, textRight + shift, h + shift), flags, data, section,
                  state);
  }
  BitBlt(target, r.Left, r.Top, w, h, canvas.Handle(), 0, 0, SRCCOPY);
}

// The border ring is the skin's: two pixels for a tree with a sunken edge, none without.
// What the tree draws outside its client area (a header of its own there) is printed by
// the tree inside that ring, so its own edge never covers the skin's.
void TacVirtualTreeViewWnd::PaintTreeFrame(HDC dc) {
  TsCommonData* d = SkinData();
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  if (d->CacheEmpty()) return;
  const int ring = (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ? 2 : 0;
  const int w = d->FCache->Width(), h = d->FCache->Height();
  const int saved = SaveDC(dc);
  CopyBorderFromDC(dc, 0, 0, w, h, d->FCache->Canvas().Handle(), 0, 0, ring, ring, ring, ring);
  IntersectClipRect(dc, ring, ring, w - ring, h - ring);
  gui::TMessage own{WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT, 0};
  CallOldWndProc(own);
  RestoreDC(dc, saved);
  PaintScrollBars(dc);
}

// The tree printed as it shows: its client area (moved below a header it keeps outside the
// client area) inside the skin's frame and bars.
void TacVirtualTreeViewWnd::PrintTree(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  m.Result = 0;
  if (!dc) return;
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  const RECT cr = ClientInWindow();
  rtl::TObject* header = ReadObjectProp(Control(), "Header");
  const int headerHeight =
      SetPropContains(header, "Options", "hoVisible") ? int(GetOrdPropIfExists(header, "Height")) : 0;
  RECT client;
  GetClientRect(Wnd(), &client);
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, cr.left, cr.top + headerHeight, nullptr);
  IntersectClipRect(dc, 0, 0, client.right, client.bottom);
  SendMessageW(Wnd(), WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
  PaintTreeFrame(dc);
}

void TacVirtualTreeViewWnd::HandleMessage(gui::TMessage& m) {
  if (!SkinnedNow()) {
    TacEditWnd::HandleMessage(m);
    return;
  }
  TsCommonData* d = SkinData();
  switch (m.Msg) {
    case WM_ERASEBKGND:
      // The tree paints every pixel of its client area itself.
      m.Result = 1;
      return;
    case WM_NCPAINT:
      if (!IsWindowVisible(Wnd()) || d->FUpdating) break;
      if (HDC dc = GetWindowDC(Wnd())) {
        const int saved = SaveDC(dc);
        PaintTreeFrame(dc);
        RestoreDC(dc, saved);
        ReleaseDC(Wnd(), dc);
      }
      m.Result = 0;
      return;
    case WM_PRINT:
      PrintTree(m);
      return;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      if (LOWORD(m.WParam) != SB_THUMBTRACK) break;
      // The tree reads where the thumb is from its own scroll information.
      TacScrollBar& bar = m.Msg == WM_VSCROLL ? VertBar() : HorzBar();
      SCROLLINFO si = bar.FScrollInfo;
      si.cbSize = sizeof si;
      si.fMask = SIF_ALL;
      si.nPos = si.nTrackPos;  // the dragged place, which the bar shows already
      SetScrollInfo(Wnd(), m.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, &si, FALSE);
      if (m.Msg == WM_HSCROLL) break;
      // The rows move once, drawn whole with the frame and bars, not line by line.
      SendMessageW(Wnd(), WM_SETREDRAW, FALSE, 0);
      TacEditWnd::HandleMessage(m);
      SendMessageW(Wnd(), WM_SETREDRAW, TRUE, 0);
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
      return;
    }
    default:
      break;
  }
  TacEditWnd::HandleMessage(m);
}

// ---------------------------------------------------------------- TacTreeViewWnd

// As the list view: the tree's own colours go back before its part of the hook ends.
TacTreeViewWnd::~TacTreeViewWnd() { TakeOff(); }

void TacTreeViewWnd::SaveOriginalLook() {
  TacEditWnd::SaveOriginalLook();
  if (savedTv_ || !Wnd()) return;
  savedTv_ = true;
  savedBk_ = TreeView_GetBkColor(Wnd());
  savedText_ = TreeView_GetTextColor(Wnd());
}

void TacTreeViewWnd::TakeSkinColors(TsCommonData& d) {
  // In a native dialog the colours taken are the dialog's face and text as the skin
  // answers them.
  TacEditWnd::TakeSkinColors(d);
  if (!d.FCustomColor && TreeView_GetBkColor(Wnd()) != backColor_) TreeView_SetBkColor(Wnd(), backColor_);
  if (!d.FCustomFont && TreeView_GetTextColor(Wnd()) != textColor_) TreeView_SetTextColor(Wnd(), textColor_);
}

void TacTreeViewWnd::RestoreOriginalLook() {
  if (savedTv_ && Wnd() && IsWindow(Wnd())) {
    TreeView_SetBkColor(Wnd(), savedBk_);
    TreeView_SetTextColor(Wnd(), savedText_);
  }
  TacEditWnd::RestoreOriginalLook();
}

void TacTreeViewWnd::HandleMessage(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (m.Msg == WM_ERASEBKGND && SkinnedNow() && !d->FUpdating) {
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    RECT r;
    GetClientRect(Wnd(), &r);
    HBRUSH b = CreateSolidBrush(backColor_);
    FillRect(dc, &r, b);
    DeleteObject(b);
    m.Result = 1;
    return;
  }
  // The frame its paint may ask for first and the bars painted again after show one
  // picture of the parent (a see-through corner between the bars).
  std::optional<TBackgroundRound> paintRound;
  if (m.Msg == WM_PAINT) paintRound.emplace();
  TacEditWnd::HandleMessage(m);
  if (m.Msg == WM_LBUTTONUP && GetCapture() == Wnd()) ReleaseCapture();
  // A tree view sets its scroll information while it paints, and the system then draws
  // its own bars over ours, over the edges of the corner too.
  if (m.Msg == WM_PAINT && SkinnedNow() && !SendingScroll()) {
    UpdateScrollInfo(false);
    PaintScrollBars();
  }
}

}  // namespace skin
