#include "skin/hooks/acGridWnd.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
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
    } else if (p.FromSkin) {
      SetPropIfExists(o, p.Name, int64_t(p.FromSkin(manager)));
    }
  }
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
TacGridWnd::~TacGridWnd() = default;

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
      Prop({}, "EvenRowColor", [](const TsSkinManager& m) { return P(m, 13); }, true),
      Prop({}, "OddRowColor", [](const TsSkinManager& m) { return P(m, 12); }, true),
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

TacVirtualTreeViewWnd::~TacVirtualTreeViewWnd() = default;

void TacVirtualTreeViewWnd::SaveOriginalLook() {
  TacEditWnd::SaveOriginalLook();
  if (!colors_) colors_ = std::make_unique<TacGridColorTable>(VirtualTreeColorProps());
  colors_->Save(Control());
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
}

void TacVirtualTreeViewWnd::RestoreOriginalLook() {
  if (colors_ && Control() && !Control()->IsDestroying()) colors_->Restore(Control());
  TacEditWnd::RestoreOriginalLook();
}

// ---------------------------------------------------------------- TacTreeViewWnd

void TacTreeViewWnd::SaveOriginalLook() {
  TacEditWnd::SaveOriginalLook();
  if (savedTv_ || !Wnd()) return;
  savedTv_ = true;
  savedBk_ = TreeView_GetBkColor(Wnd());
  savedText_ = TreeView_GetTextColor(Wnd());
}

void TacTreeViewWnd::TakeSkinColors(TsCommonData& d) {
  TacEditWnd::TakeSkinColors(d);
  if (InNativeDialog()) {
    TreeView_SetBkColor(Wnd(), GetSysColor(COLOR_BTNFACE));
    TreeView_SetTextColor(Wnd(), GetSysColor(COLOR_WINDOWTEXT));
    return;
  }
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
    COLORREF c = backColor_;
    if (InNativeDialog()) c = GetSysColor(COLOR_BTNFACE);
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
    m.Result = 1;
    return;
  }
  TacEditWnd::HandleMessage(m);
  if (m.Msg == WM_LBUTTONUP && GetCapture() == Wnd()) ReleaseCapture();
  // A tree view sets its scroll information while it paints, and the system then draws
  // its own bar over ours.
  if (m.Msg == WM_PAINT && SkinnedNow() && !SendingScroll()) {
    UpdateScrollInfo(false);
    PaintScrollBars();
  }
}

}  // namespace skin
