// The native dialog's hook: its skinned system menu, the cached image of frame, title and
// client, the title's hit test and buttons, blending while moved, its border window, and
// its window procedure.
#include "skin/forms/acDialogWnd.h"

#include <algorithm>

#include "rtl/SysUtils.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sCommonUtils.h"
#include "skin/core/sConstUnit.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acDials.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/acGlow.h"
#include "skin/forms/sSkinMenus.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acSBUtils.h"

namespace skin {

bool DialogRegionSetting = false;
bool DialogButtonPressed = false;

namespace {
constexpr UINT_PTR kBlendTimerId = 0xAC80;
constexpr UINT kDmSetDefId = 0x401;
// Two private messages a dialog gets once it has made or changed children after it showed:
// the dialog hooks its children again.
constexpr UINT kChildrenMadeLater = 0x52C, kChildrenChangedLater = 0x52E;
// The system command a drag by the title sends (a move started from the caption).
constexpr WPARAM kDragMove = SC_MOVE | HTCAPTION;
// Posted to a dialog that made a child of its own: by the time it comes, the dialog's
// procedure has placed the child and given it its font.
UINT ChildMadeLaterMessage() {
  static const UINT msg = RegisterWindowMessageW(L"KorvanDialogChildMadeLater");
  return msg;
}

const TsMaskData* Element(const TacSkinData* sd, int32_t index) {
  if (!sd || index < 0 || size_t(index) >= sd->Masks.size()) return nullptr;
  return &sd->Masks[size_t(index)];
}

std::string Caption(const char* english, const std::string& local) { return local.empty() ? english : local; }

// The owner of an owner-drawn static draws only what it shows; the static stands on the
// dialog's skinned picture, which the dialog's own paint leaves out around its children.
void ShowDialogUnder(const DRAWITEMSTRUCT& item) {
  const int w = item.rcItem.right - item.rcItem.left, h = item.rcItem.bottom - item.rcItem.top;
  if (!item.hwndItem || w <= 0 || h <= 0) return;
  TacBackgroundCache bg;
  GetWndParentBackground(item.hwndItem, bg);
  const TWndBounds b = GetWndBounds(item.hwndItem);
  auto under = CreateBitmap32(w, h);
  CopyParentBackground(*under, bg, gui::TRect(0, 0, w, h),
                       gui::TPoint(b.WndPos.x + item.rcItem.left, b.WndPos.y + item.rcItem.top));
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, w, h, under->Canvas().Handle(), 0, 0, SRCCOPY);
}
}  // namespace

// ---------------------------------------------------------------- system menu

TacSystemMenu::TacSystemMenu(TacDialogWnd* dialog) : TsCustomSysMenu(nullptr), dialog_(dialog) {
  const TacCaptions& c = Captions();
  const struct {
    const char* name;
    std::string caption;
  } items[kDialogMenuItems] = {
      {"miRestore", Caption("Restore", c.Restore)},    {"miMove", Caption("Move", c.Move)},
      {"miSize", Caption("Size", c.Size)},             {"miMinimize", Caption("Minimize", c.Minimize)},
      {"miMaximize", Caption("Maximize", c.Maximize)}, {"miClose", Caption("Close", c.Close)},
  };
  for (int i = 0; i < kDialogMenuItems; ++i) {
    auto* item = new gui::TMenuItem(this);
    item->SetName(items[i].name);
    item->SetCaption(items[i].caption);
    item->OnClick = [this, i](rtl::TObject*) { Click(TacDialogMenuItem(i)); };
    Items()->Add(item);
    items_[i] = item;
    if (i == miMaximize) {
      auto* line = new gui::TMenuItem(this);
      line->SetCaption("-");
      Items()->Add(line);
    }
  }
  items_[miClose]->SetShortCut(gui::scAlt | VK_F4);
}

TacSystemMenu::~TacSystemMenu() = default;

bool TacSystemMenu::CloseVisible() { return DialogMenuState(dialog_->DialogStyle()).Visible[miClose]; }
bool TacSystemMenu::MaxVisible() { return DialogMenuState(dialog_->DialogStyle()).Visible[miMaximize]; }
bool TacSystemMenu::MinVisible() { return DialogMenuState(dialog_->DialogStyle()).Visible[miMinimize]; }
bool TacSystemMenu::MaxEnabled() { return DialogMenuState(dialog_->DialogStyle()).Enabled[miMaximize]; }
bool TacSystemMenu::MinEnabled() { return DialogMenuState(dialog_->DialogStyle()).Enabled[miMinimize]; }
bool TacSystemMenu::RestoreEnabled() { return DialogMenuState(dialog_->DialogStyle()).Enabled[miRestore]; }

void TacSystemMenu::UpdateItems() {
  const TacDialogMenuState s = DialogMenuState(dialog_->DialogStyle());
  for (int i = 0; i < kDialogMenuItems; ++i) {
    items_[i]->SetVisible(s.Visible[i]);
    items_[i]->SetEnabled(s.Enabled[i]);
  }
}

void TacSystemMenu::Click(TacDialogMenuItem i) {
  static constexpr WPARAM kCommands[kDialogMenuItems] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
  HWND wnd = dialog_->Wnd();
  SendMessageW(wnd, WM_SYSCOMMAND, kCommands[i], 0);
  if ((i == miRestore || i == miMaximize) && IsWindow(wnd)) UpdateItems();
}

void TacSystemMenu::Popup(int x, int y) { TsCustomSysMenu::Popup(x, y, dialog_->Wnd()); }

// ---------------------------------------------------------------- the hook

TacDialogWnd::TacDialogWnd() = default;

TacDialogWnd::~TacDialogWnd() {
  FreeTitleAnimations();
  if (blendTimer_ && Wnd() && IsWindow(Wnd())) KillTimer(Wnd(), kBlendTimerId);
  if (ctlBrush_) DeleteObject(ctlBrush_);
  SystemMenu.reset();
  // A halo of the dialog's title buttons would stay on the screen without its dialog.
  ClearGlowEffects(true);
  SetExtBorders(false);
  // Taken off here, while the dialog's own way of giving its look back is still this one.
  TakeOff();
  // The fonts made for its children go once they hold their own again.
  FreeScaledFonts(true);
}

void TacDialogWnd::RestoreOriginalLook() {
  TacScrollWnd::RestoreOriginalLook();
  HWND w = Wnd();
  if (!w || !IsWindow(w)) return;
  // Left with the region of the skin's frame (or of its inner part, which a border window
  // framed), the dialog would show no title or frame: what lies behind would show there.
  SetWindowRgn(w, nullptr, FALSE);
  // The system's own caption: the band grown for the skin's title goes, the client area
  // keeping its size.
  if (titleGrowth_ != 0) {
    const int32_t change = -titleGrowth_;
    titleGrowth_ = 0;
    ResizeForTitleGrowth(w, change);
  }
  // Its children at the places and in the fonts the dialog manager gave them.
  LayoutAt(basePPI_);
  FreeScaledFonts(true);
  // The system's caption buttons, taken away while the skin drew its own, come back.
  if (SavedStyle & WS_SYSMENU) SetWindowLongW(w, GWL_STYLE, GetWindowLongW(w, GWL_STYLE) | WS_SYSMENU);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TacDialogWnd::HookDialog(HWND wnd) {
  if (TScrollBarFunctions f = ScrollBarFunctions(); f.UninitializeFlatSB) f.UninitializeFlatSB(wnd);
  Install(wnd, false, "DIALOG");
  // Hooked as it is made, the dialog is sized by its template only later; hooked later, it
  // has its children or shows already.
  placed_ = GetTopWindow(wnd) || IsWindowVisible(wnd);
  if (TsCommonData* d = SkinData()) {
    d->FControlKind = 223;
    d->UpdateSkinIndex(true);
  }
  AfterCreation();
  // The dialog paints on after idle messages as any other window.
  SetWindowLongW(wnd, GWL_STYLE, GetWindowLongW(wnd, GWL_STYLE) & ~LONG(DS_NOIDLEMSG));
}

void TacDialogWnd::AfterCreation() {
  TacMainWnd::AfterCreation();
  ChildrenHooked = false, RegionChanged = true, FormActive = true;
  BorderStyle = TacBorderStyle::bsSingle;
  SkipClientPaint = Globals().WinVersionFlag >= 6;
  CaptionSkinIndex = TitleSkinIndex = -1;
  SystemMenu = std::make_unique<TacSystemMenu>(this);
  SystemMenu->UpdateItems();
  HookSystemMenu();
  if (TsCommonData* d = SkinData()) d->HoldPainting();
  SetClassLongPtrW(Wnd(), GCL_STYLE, GetClassLongPtrW(Wnd(), GCL_STYLE) & ~LONG_PTR(CS_SAVEBITS));
  SetDwmTransitions(Wnd(), DrawNonClient());
  InitTitleButtons();
}

void TacDialogWnd::InitDialog() {
  if (!DrawNonClient()) return;
  stylesNoted_ = true;
  SavedStyle = uint32_t(GetWindowLongW(Wnd(), GWL_STYLE));
  SavedExStyle = uint32_t(GetWindowLongW(Wnd(), GWL_EXSTYLE));
  BorderStyle = DialogBorderStyle(SavedStyle);
  LoadIcon();
  InitTitleButtons();
  if (TsSkinManager* m = SkinData() ? SkinData()->GetSkinManager() : nullptr) CaptionSkinIndex = m->GetSkinIndex("CAPTION");
  // The system draws no caption buttons of its own over the skinned ones.
  SetWindowLongW(Wnd(), GWL_STYLE, LONG(SavedStyle & ~uint32_t(WS_SYSMENU)));
  SystemMenu->UpdateItems();
  if (TsSkinManager* m = SkinData() ? SkinData()->GetSkinManager() : nullptr) SetExtBorders(m->ExtendedBorders());
}

bool TacDialogWnd::DrawNonClient() {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  return m && m->Options.GetOption(6);
}

TacDialogStyle TacDialogWnd::DialogStyle() {
  HWND w = Wnd();
  const uint32_t classStyle = w ? uint32_t(GetClassLongPtrW(w, GCL_STYLE)) : 0;
  return DialogStyleOf(SavedStyle, SavedExStyle, classStyle, w && IsZoomed(w), w && IsIconic(w), BorderStyle);
}

int32_t TacDialogWnd::BorderWidth() {
  RECT wr{}, cr{};
  GetWindowRect(Wnd(), &wr);
  GetClientRect(Wnd(), &cr);
  return std::max<int32_t>(0, ((wr.right - wr.left) - cr.right) / 2);
}

int32_t TacDialogWnd::CaptionHeight() {
  const uint32_t style = uint32_t(GetWindowLongW(Wnd(), GWL_STYLE));
  if (!(style & WS_CAPTION) && !IsIconic(Wnd())) return 0;
  // The skin's title takes the band the system keeps for its caption, grown with the
  // skin's scale.
  RECT wr{}, cr{};
  GetWindowRect(Wnd(), &wr);
  GetClientRect(Wnd(), &cr);
  if (IsIconic(Wnd())) return SysFrameMetric(SM_CYCAPTION, Wnd(), GetWindowPPI(Wnd()));
  return std::max<int32_t>(0, (wr.bottom - wr.top) - cr.bottom - 2 * BorderWidth());
}

int32_t TacDialogWnd::ClientOffsetX() { return BorderWidth(); }
int32_t TacDialogWnd::ClientOffsetY() { return BorderWidth() + CaptionHeight(); }

int32_t TacDialogWnd::WantedTitleGrowth() {
  HWND w = Wnd();
  TsCommonData* d = SkinData();
  TsSkinManager* mgr = d ? d->GetSkinManager() : nullptr;
  // A border window shows the skin's tall title around the dialog: its own band stays the
  // system's (the border window comes and goes with the dialog's showing).
  if (Released() || !w || !IsWindow(w) || !mgr || !DrawNonClient() || !d->IsSkinned(false) || BorderForm ||
      mgr->ExtendedBorders() || (GetWindowLongW(w, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
    return 0;
  // A minimized dialog shows no band: the one it has is kept for its return.
  if (IsIconic(w)) return titleGrowth_;
  const TacSkinData* sd = d->GetScaledSkin();
  const bool smallCaption = (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
  return WindowTitleGrowth(w, BorderWidth(), smallCaption, sd ? sd->PPI : 0, GetWindowPPI(w));
}

void TacDialogWnd::FitTitleBand() {
  HWND w = Wnd();
  if (!placed_ || !w || !IsWindow(w)) return;
  const int32_t grow = WantedTitleGrowth();
  if (grow == titleGrowth_) return;
  // The client area starts lower by the new growth at the frame's next computation, which
  // the window's new height brings: the client keeps its size.
  const int32_t change = grow - titleGrowth_;
  titleGrowth_ = grow;
  if (TsCommonData* d = SkinData()) d->InvalidateCache();
  RegionChanged = true;
  ResizeForTitleGrowth(w, change);
}

int32_t TacDialogWnd::ButtonWidth(const TacTitleButtonData& b) {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  const TsMaskData* e = sd && b.GlyphIndex < kTitleButtonImages ? Element(sd, sd->TitleBtnImages[b.GlyphIndex]) : nullptr;
  return e ? e->FrameWidth : kDefaultTitleButtonSize;
}

int32_t TacDialogWnd::ButtonHeight(const TacTitleButtonData& b) {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  const TsMaskData* e = sd && b.GlyphIndex < kTitleButtonImages ? Element(sd, sd->TitleBtnImages[b.GlyphIndex]) : nullptr;
  return e ? e->FrameHeight : kDefaultTitleButtonSize;
}

void TacDialogWnd::InitTitleButtons() {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  if (!sd) return;
  MinBtn.HitCode = kHitMin, MaxBtn.HitCode = kHitMax, CloseBtn.HitCode = kHitClose, HelpBtn.HitCode = kHitHelp;
  const TacDialogStyle s = DialogStyle();
  auto same = [&](int large, int small) { return sd->TitleBtnImages[size_t(large)] == sd->TitleBtnImages[size_t(small)]; };
  const TacDialogGlyphs g = DialogTitleGlyphs(BorderStyle, s.HasMaxButton || s.HasMinButton, false);
  CloseBtn.GlyphIndex = uint8_t(g.Close), MaxBtn.GlyphIndex = uint8_t(g.Max);
  MinBtn.GlyphIndex = uint8_t(g.Min), HelpBtn.GlyphIndex = uint8_t(g.Help);
  CloseBtn.NormalTitle = g.NormalTitle || same(tgClose, tgSmallClose);
  MaxBtn.NormalTitle = g.NormalTitle || same(tgMax, tgSmallMax);
  MinBtn.NormalTitle = g.NormalTitle || same(tgMin, tgSmallMin);
  HelpBtn.NormalTitle = g.NormalTitle || same(tgHelp, tgSmallHelp);
  TsSkinManager* m = d->GetSkinManager();
  TitleSkinIndex = m ? m->GetSkinIndex("DIALOGTITLE") : -1;
}

void TacDialogWnd::LoadIcon() {
  Icon = HICON(SendMessageW(Wnd(), WM_GETICON, ICON_SMALL, 0));
  if (!Icon) Icon = HICON(SendMessageW(Wnd(), WM_GETICON, ICON_BIG, 0));
}

void TacDialogWnd::ShowTitleChange(bool inBorderWindow) {
  // With a border window the caption and icon are shown there: its picture is made anew.
  if (inBorderWindow && BorderForm && BorderForm->Handle() && IsWindowVisible(BorderForm->Handle()))
    BorderForm->UpdateBorderWindow(false);
  else
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
}

int32_t TacDialogWnd::IconSide(int32_t caption) {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  return TitleIconSide(caption, sd ? sd->TitleBtnTop : 0, sd ? sd->PPI : 96);
}

HICON TacDialogWnd::IconFor(int32_t side) {
  if (Icon && side > GetSystemMetrics(SM_CXSMICON))
    if (HICON large = HICON(SendMessageW(Wnd(), WM_GETICON, ICON_BIG, 0))) return large;
  return Icon;
}

// ---------------------------------------------------------------- the cached image

TacDialogWnd::FrameGeometry TacDialogWnd::Geometry() {
  const TacDialogExtras x = Extras();
  FrameGeometry g;
  g.Border = BorderWidth() + x.Border;
  g.Caption = CaptionHeight() + x.Title - x.Border;
  g.Shift = {x.Border, x.Title};
  return g;
}

void TacDialogWnd::PrepareCache() {
  TsCommonData* d = SkinData();
  if (!d || (State & psBlendMoving)) return;
  RECT wr{};
  GetWindowRect(Wnd(), &wr);
  const int32_t w = wr.right - wr.left, h = wr.bottom - wr.top;
  if (w <= 0 || h <= 0) return;
  if (!d->FCache) d->FCache = CreateBitmap32(w, h);
  gui::TBitmap& cache = *d->FCache;
  if (cache.Width() != w || cache.Height() != h) {
    cache.SetSize(w, h);
    d->InvalidateCache();
  }
  if (!d->FCacheInvalid) return;
  RegionChanged = true;
  TacSkinData* sd = d->GetScaledSkin();
  TsSkinManager* m = d->GetSkinManager();
  if (sd && m && d->FSkinIndex >= 0 && size_t(d->FSkinIndex) < sd->Sections.size()) {
    const FrameGeometry g = Geometry();
    if (BorderForm) {
      // The frame is painted as large as the border window shows it; the dialog's own
      // picture is the part its window covers.
      const int32_t fw = w + 2 * g.Shift.x, fh = h + g.Shift.y + g.Shift.x;
      if (!frameImage_ || frameImage_->Width() != fw || frameImage_->Height() != fh)
        frameImage_ = CreateBitmap32(fw, fh);
      PaintFrame(*frameImage_, g);
      frameShift_ = g.Shift;
      BitBlt(cache.Canvas().Handle(), 0, 0, w, h, frameImage_->Canvas().Handle(), g.Shift.x, g.Shift.y, SRCCOPY);
    } else {
      frameImage_.reset();
      frameShift_ = {};
      PaintFrame(cache, g);
    }
  }
  d->MarkCacheValid();
  borderImage_.reset();
}

void TacDialogWnd::PaintFrame(gui::TBitmap& target, const FrameGeometry& g) {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d->GetScaledSkin();
  TsSkinManager* m = d->GetSkinManager();
  const int32_t w = target.Width(), h = target.Height(), band = g.Border + g.Caption;
  const int state = LimitState(FormActive ? 1 : 0, sd->Sections[size_t(d->FSkinIndex)].States);
  TSkinOnBitmap skin(m, sd, target);
  TBitmap32 px = Pixels32(target);
  GdiFlush();
  FillBitmapRect(px, px.Bounds(), clFuchsia, 0);
  const TacBackgroundCache none;
  const gui::TRect frame{0, 0, w, IsIconic(Wnd()) ? band + 1 : h};
  TRect widths;
  const TBitmap32* frameTemplate = FrameFromTemplate() ? ShadowTemplate(widths) : nullptr;
  if (!DrawNonClient()) {
    // The system draws the frame: the image is the client's ground up to its edges (the
    // skin's frame, wider than the system's at a larger scale, would show inside them).
    PaintSkinSectionBackground(skin.Source, d->FSkinIndex, none, state, frame, {0, 0}, px);
  } else if (frameTemplate) {
    // Frame and title are the skin's picture around the dialog, laid as the border
    // window lays it (it reaches past the frame by the shadow margins).
    PaintSkinSectionBackground(skin.Source, d->FSkinIndex, none, state, frame, {0, 0}, px);
    const TacRect s = GetShadowSize();
    DrawBitmapNineParts(px, *frameTemplate, TRect{-s.Left, -s.Top, w + s.Right, h + s.Bottom},
                        TRect{0, 0, frameTemplate->Width(), frameTemplate->Height()}, widths,
                        TRect{255, 255, 255, 255}, TRect{1, 1, 1, 1}, true, false);
  } else {
    PaintSkinSection(skin.Source, d->FSkinIndex, none, state, frame, {0, 0}, px);
  }
  if (DrawNonClient()) PaintCaption(target, state, g);
  // The title without its buttons, for repainting one button; kept at every rebuild, as
  // the title's look follows the activation.
  const int32_t th = std::max(1, band);
  if (!titleImage_ || titleImage_->Width() != w || titleImage_->Height() != th) titleImage_ = CreateBitmap32(w, th);
  BitBlt(titleImage_->Canvas().Handle(), 0, 0, w, band, target.Canvas().Handle(), 0, 0, SRCCOPY);
  // The system's own caption (the skin's frame off) has no room for the skin's buttons: at a
  // larger scale they would hang into the client area, whose background is taken from here.
  if (DrawNonClient() && CaptionHeight() != 0) PaintTitleButtons(target, g);
}

void TacDialogWnd::PaintCaption(gui::TBitmap& cache, int state, const FrameGeometry& g) {
  const int32_t captionH = g.Caption;
  if (CaptionHeight() == 0) return;
  TsCommonData* d = SkinData();
  TacSkinData* sd = d->GetScaledSkin();
  TsSkinManager* m = d->GetSkinManager();
  TSkinOnBitmap skin(m, sd, cache);
  TBitmap32 px = Pixels32(cache);
  const int32_t bw = g.Border;
  int titleState = state;
  if (skin.Source.ValidSection(TitleSkinIndex) && !FrameFromTemplate()) {
    titleState = LimitState(FormActive ? 1 : 0, sd->Sections[size_t(TitleSkinIndex)].States);
    const gui::TRect r{0, 0, cache.Width(), bw + captionH};
    PaintSkinSection(skin.Source, TitleSkinIndex, MakeBackgroundCache(&px, 0, 0), titleState, r, {0, 0}, px);
  }
  // The icon, at the small icon's size grown with the scale.
  const int iconW = IconSide(captionH), iconH = iconW;
  const int iconX = bw + sd->TitleBtnLeft, iconY = std::max(0, (bw + captionH - iconH) / 2) + TitleDown();
  // A dialog without an icon of its own shows none (its caption starts there instead).
  if (Icon) {
    GdiFlush();
    HICON copy = HICON(CopyImage(IconFor(iconW), IMAGE_ICON, iconW, iconH, LR_COPYFROMRESOURCE));
    DrawIconEx(cache.Canvas().Handle(), iconX, iconY, copy ? copy : ::LoadIconW(nullptr, IDI_APPLICATION), iconW, iconH,
               0, nullptr, DI_NORMAL);
    if (copy) DestroyIcon(copy);
    GdiFlush();
    for (int y = std::max(0, iconY); y < std::min(iconY + iconH, px.Height()); ++y)
      for (int x = std::max(0, iconX); x < std::min(iconX + iconW, px.Width()); ++x) px.At(x, y) |= 0xFF000000u;
  }
  // The caption text between the icon and the buttons.
  const std::wstring text = GetWindowWideText(Wnd());
  if (text.empty()) return;
  gui::TCanvas& canvas = cache.Canvas();
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  std::string font = rtl::U8(ncm.lfCaptionFont.lfFaceName);
  if (const std::string named = m->ModeFontName(); !named.empty()) font = named;
  canvas.Font().SetName(font);
  canvas.Font().SetHeight(sd->ScaleInt(-11));
  // In the system's own character set, not one the image's other writing left on the canvas.
  canvas.Font().SetCharset(DEFAULT_CHARSET);
  // Up to the buttons the dialog really has; centred below the title's two top rows, as a
  // form's caption is.
  gui::TRect r{iconX + (Icon ? iconW : 0) + sd->ScaleInt(4), TitleDown() + 2, cache.Width() - ButtonsWidth(bw) - 6,
               bw + captionH + TitleDown()};
  if (r.Right <= r.Left) return;
  const std::string caption = rtl::U8(text);
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  // A mirrored or right-to-left dialog reads its caption from the right.
  if (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) flags |= DT_RIGHT | DT_RTLREADING;
  int section = TitleSkinIndex >= 0 ? TitleSkinIndex : d->FSkinIndex;
  if (CaptionSkinIndex >= 0 && size_t(CaptionSkinIndex) < sd->Sections.size()) {
    gui::TRect calc = r;
    DrawTextOnCanvas(canvas, caption, calc, flags | DT_CALCRECT);
    if (flags & DT_RIGHT) calc = gui::TRect{r.Right - calc.Width(), calc.Top, r.Right, calc.Bottom};
    const int32_t top = r.Top + (r.Height() - calc.Height()) / 2;
    const gui::TRect back{calc.Left - 4, top - 2, calc.Right + 4, top + calc.Height() + 2};
    titleState = LimitState(FormActive ? 1 : 0, sd->Sections[size_t(CaptionSkinIndex)].States);
    PaintSkinSection(skin.Source, CaptionSkinIndex, MakeBackgroundCache(&px, 0, 0), titleState, back,
                     {back.Left, back.Top}, px);
    section = CaptionSkinIndex;
  }
  // The section's glow around the text, where the system keeps the look of glass.
  if (section >= 0 && size_t(section) < sd->Sections.size() && !Globals().Wow64NoComposition) {
    const auto& states = sd->Sections[size_t(section)].StateParams;
    if (size_t(titleState) < states.size() && states[size_t(titleState)].GlowSize != 0) {
      TacGlowMask mask;
      DrawTextGlow(cache, caption, r, flags, 15, states[size_t(titleState)].GlowSize,
                   gui::TColor(states[size_t(titleState)].GlowColor), mask);
    }
  }
  canvas.Brush().SetStyle(gui::bsClear);
  WriteSkinText(canvas, caption, true, r, flags, sd, section, titleState);
}

int32_t TacDialogWnd::ButtonsWidth(int32_t border) { return -TitleButtonsLeft(0, border); }

int32_t TacDialogWnd::TitleButtonsLeft(int32_t width, int32_t border, const TPlaceButton& each) {
  const TacDialogStyle s = DialogStyle();
  if (!s.HasSysMenu) return width;
  TacSkinData* sd = SkinData()->GetScaledSkin();
  const bool normalLook = BorderStyle == TacBorderStyle::bsNone || BorderStyle == TacBorderStyle::bsSingle ||
                          BorderStyle == TacBorderStyle::bsDialog || CloseBtn.GlyphIndex == 1;
  const int32_t space = normalLook ? sd->TitleBtnSpace : 0;
  int32_t right = width - sd->TitleBtnRight - std::max(4, border), left = right;
  // A sizeable frame's lone close or small buttons stand two pixels off its edge, less the
  // wider the border window's own frame beside them.
  if (!normalLook) right += std::min(0, Extras().Border - 2);
  auto place = [&](TacTitleButtonData& b) {
    left = right - ButtonWidth(b);
    if (each) each(b, left, right);
    right = left - space;
  };
  place(CloseBtn);
  if (s.HasMaxButton) place(MaxBtn);
  if (s.HasMinButton) place(MinBtn);
  if (s.HasHelp) place(HelpBtn);
  return left;
}

void TacDialogWnd::PaintTitleButtons(gui::TBitmap& cache, const FrameGeometry& g) {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d->GetScaledSkin();
  const TacDialogStyle s = DialogStyle();
  const TacDialogButtonStates e = DialogButtonStates(s);
  const bool iconic = IsIconic(Wnd()), zoomed = IsZoomed(Wnd());
  // The buttons' rectangles are kept relative to the dialog's window, wherever the picture
  // they are drawn in lies.
  TitleButtonsLeft(cache.Width(), g.Border, [&](TacTitleButtonData& b, int32_t left, int32_t right) {
    bool enabled = true;
    int glyph = b.GlyphIndex;
    if (&b == &CloseBtn) enabled = e.CloseEnabled;
    if (&b == &MaxBtn) enabled = e.MaxEnabled || e.RestoreEnabled, glyph = zoomed ? int(tgNorm) : glyph;
    if (&b == &MinBtn) enabled = e.MinEnabled || iconic, glyph = iconic ? int(tgNorm) : glyph;
    gui::TRect r{left, 0, right, 0};
    // In a border window the buttons sit by the skin's own title: from its top at the skin's
    // button offset (lower when maximized), or centred, half the frame lower when maximized.
    const bool bordered = BorderForm != nullptr;
    if (b.NormalTitle && d->GetSkinManager() && d->GetSkinManager()->CommonInfo().TitleIconAlign == 1)
      r.Top = bordered ? sd->TitleBtnTop + (zoomed ? 3 : 0) : 0;
    else
      r.Top = (g.Border + g.Caption - ButtonHeight(b)) / 2 + TitleDown() + (bordered && zoomed ? g.Border / 2 : 0);
    r.Bottom = r.Top + ButtonHeight(b);
    b.Rect = {r.Left - g.Shift.x, r.Top - g.Shift.y, r.Right - g.Shift.x, r.Bottom - g.Shift.y};
    const TsMaskData* el = Element(sd, glyph < kTitleButtonImages ? sd->TitleBtnImages[size_t(glyph)] : -1);
    if (el) {
      TSkinOnBitmap skin(d->GetSkinManager(), sd, cache);
      TBitmap32 px = Pixels32(cache);
      GdiFlush();
      const bool faded = !enabled || (b.State < 1 && !FormActive);
      DrawMaskGlyph(px, {r.Left, r.Top}, b.State, faded ? 2 : 1, *el, skin.Source.Master, MakeBackgroundCache(&px, 0, 0));
    }
  });
}

void TacDialogWnd::PrepareRegionRects() {
  RegionRects.clear();
  // The skin's transparent frame corners, as the border masks of the dialog's section and
  // of its title section give them (whatever their size), row by row as runs.
  TsCommonData* d = SkinData();
  TacSkinData* sd = d ? d->GetScaledSkin() : nullptr;
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!sd || !m || !IsWindow(Wnd())) return;
  RECT wr{};
  GetWindowRect(Wnd(), &wr);
  const int width = wr.right - wr.left, height = wr.bottom - wr.top;
  auto add = [&](const TRects& rects) {
    for (const TacRect& r : rects) RegionRects.push_back(gui::TRect{r.Left, r.Top, r.Right, r.Bottom});
  };
  auto borderOf = [&](int32_t section) -> const TsMaskData* {
    if (section < 0 || size_t(section) >= sd->Sections.size()) return nullptr;
    const int32_t mask = GetMaskIndex(*sd, section, "BORDERSMASK");
    return mask >= 0 && size_t(mask) < sd->Masks.size() ? &sd->Masks[size_t(mask)] : nullptr;
  };
  if (const TsMaskData* border = borderOf(d->FSkinIndex))
    add(SkinCornerRects(*border, m, width, true, height - border->BorderBottom));
  if (const TsMaskData* title = borderOf(TitleSkinIndex)) add(SkinCornerRects(*title, m, width, true, -1));
}

void TacDialogWnd::UpdateRegion(bool redraw) {
  if (!IsIconic(Wnd()) && BorderStyle == TacBorderStyle::bsSizeable) return;
  if (!DrawNonClient()) return;
  // The window keeps its own frame.
  if (SendMessageW(Wnd(), kOwnFrameQuery, kOwnFrameAnswer, 0) == kOwnFrameAnswer) return;
  DialogRegionSetting = true;
  RECT wr{};
  GetWindowRect(Wnd(), &wr);
  if (BorderForm) {
    // The border window shows the frame and title: the dialog's own window keeps only
    // its inside, so the system's frame never shows between two paints.
    const int32_t bw = BorderWidth();
    SetWindowRegion(Wnd(), CreateRectRgn(bw, bw + CaptionHeight(), wr.right - wr.left - bw, wr.bottom - wr.top - bw),
                    redraw);
    return;
  }
  HRGN region = CreateRectRgn(0, 0, wr.right - wr.left, wr.bottom - wr.top);
  for (const gui::TRect& r : RegionRects) {
    HRGN cut = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  SetWindowRegion(Wnd(), region, redraw);
}

gui::TBitmap* TacDialogWnd::DialogImage() {
  TsCommonData* d = SkinData();
  return d && d->FCache && !d->FCache->Empty() ? d->FCache.get() : nullptr;
}

void TacDialogWnd::HoldPainting(bool hold) {
  if (TsCommonData* d = SkinData()) {
    if (hold)
      d->BeginUpdate();
    else
      d->EndUpdate(false);
  }
}

std::unique_ptr<TacGlowForm> TacDialogWnd::TakeSnapshotWindow() {
  AnimOnClose = false;
  return std::move(AnimForm);
}

const TacFormAnimation* TacDialogWnd::Animation(bool show) {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m || !m->Effects.AllowAnimation) return nullptr;
  const TacFormAnimation& a = show ? m->AnimEffects.DialogShow : m->AnimEffects.DialogHide;
  return a.Active ? &a : nullptr;
}

namespace {
// The dialog's edits, lists and trees take their colours again: a skin changed while the
// dialog was hidden reached them before the manager's colours were the new skin's.
void RetakeChildColours(TacProvider* provider) {
  if (!provider) return;
  for (const auto& h : provider->ChildHooks)
    if (auto* edit = dynamic_cast<TacEditWnd*>(h.get()); edit && !edit->Released() && edit->HasSkinColours())
      edit->ApplySkinLook();
}
}  // namespace

void TacDialogWnd::ShowWindowMsg(gui::TMessage& m) {
  HWND w = Wnd();
  if (m.WParam == 1) {
    RetakeChildColours(Provider);
    // A dialog made without the dialog manager's start shows with its title band too.
    placed_ = true;
    FitTitleBand();
  }
  const bool composition = IsCompositionEnabled();
  if (composition) SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) | WS_EX_LAYERED);
  // A box shown by the engine's message box goes where its caller asked.
  if (DialogPosX != -1 || DialogPosY != -1)
    SetWindowPos(w, nullptr, DialogPosX, DialogPosY, 0, 0, SWP_NOSIZE | SWP_NOREDRAW | SWP_NOOWNERZORDER);
  CallOldWndProc(m);
  if (composition) SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  SetDwmTransitions(w, DrawNonClient());
  const TacFormAnimation* show = Animation(true);
  if (m.WParam == 1 && show) {
    // Children that show only with the dialog are taken again at its first paint.
    if (Provider) Provider->HookChildren(w);
    if (TsCommonData* d = SkinData()) d->ReleasePainting();
  }
  // A dialog shown again gets back the border window it left when it hid; it is there
  // before the show, which plays in it, and shows its picture only when the show is done.
  const bool animate = m.WParam == 1 && show && DrawNonClient();
  if (animate) AnimationInProgress = true;
  TsCommonData* d = SkinData();
  if (TsSkinManager* mgr = d ? d->GetSkinManager() : nullptr; m.WParam == 1 && mgr) SetExtBorders(mgr->ExtendedBorders());
  if (animate) AnimShowDialog(this, show->Time, 255, show->Mode);
}

void TacDialogWnd::WindowPosChanged(gui::TMessage& m) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.LParam);
  const bool hiding = pos && (pos->flags & SWP_HIDEWINDOW) && LayeredWindowsAvailable();
  if (hiding) RegionChanged = true;
  CallOldWndProc(m);
  if (!DrawNonClient()) return;
  if (!hiding) {
    // The border window goes with the dialog wherever it is moved.
    if (BorderForm && !SkinData()->FUpdating && IsWindowVisible(Wnd()) && !(State & psBlendMoving) &&
        !AnimationInProgress) {
      if (pos) BorderForm->OwnerPosChanged(*pos);
      BorderForm->UpdateBorderWindow(false);
      // Raised (clicked, say), the dialog is raised on the screen too: the system put its
      // border window on top first, and the screen raised that alone.
      if (pos && !(pos->flags & SWP_NOZORDER)) BorderForm->RaiseOnScreen();
    }
    return;
  }
  const TacFormAnimation* hide = Animation(false);
  if (hide && hide->Time > 0) {
    ClearGlowEffects(false);
    AnimHideDialog(this, hide->Time, hide->Mode);
    SetWindowLayered(Wnd(), false, 0);
  }
  SetExtBorders(false);
}

void TacDialogWnd::Command(gui::TMessage& m) {
  const TacFormAnimation* hide = Animation(false);
  if (DrawNonClient() && hide && hide->Time > 0) {
    // What the dialog shows now, children and all, is what its hide shows; a window laid
    // over it keeps the picture while the dialog ends.
    if (TsCommonData* d = SkinData(); d && d->FCacheInvalid) PrepareCache();
    if (gui::TBitmap* cache = DialogImage()) PaintDialogToBitmap(this, *cache, true);
    AnimForm = CreateSnapshotWindow(Wnd());
    AnimOnClose = true;
  }
  CallOldWndProc(m);
}

void TacDialogWnd::PaintNonClient() {
  if (!DrawNonClient()) return;
  TsCommonData* d = SkinData();
  if (!d) return;
  const uint32_t style = uint32_t(GetWindowLongW(Wnd(), GWL_STYLE));
  if (!DialogRegionSetting && RegionChanged && (BorderStyle != TacBorderStyle::bsSizeable || (SavedStyle & WS_THICKFRAME))) {
    if (d->FCacheInvalid) PrepareCache();
    PrepareRegionRects();
    RegionChanged = false;
    if (!DialogRegionSetting) UpdateRegion(true);
  }
  (void)style;
  HDC dc = GetWindowDC(Wnd());
  const int saved = SaveDC(dc);
  UnmirrorForApplication(dc);
  CopyNonClientImage(dc);
  RestoreDC(dc, saved);
  ReleaseDC(Wnd(), dc);
  d->ReleasePainting();
  DialogRegionSetting = false;
}

void TacDialogWnd::CopyNonClientImage(HDC dc) {
  TsCommonData* d = SkinData();
  if (d->FCacheInvalid) PrepareCache();
  if (!d->FCache || d->FCache->Empty()) return;
  HDC src = d->FCache->Canvas().Handle();
  const int32_t w = d->FCache->Width(), h = d->FCache->Height();
  const int32_t bw = BorderWidth(), top = TitleHeight() + (IsIconic(Wnd()) ? 1 : 0);
  BitBlt(dc, 0, 0, w, top, src, 0, 0, SRCCOPY);
  BitBlt(dc, 0, top, bw, h - top, src, 0, top, SRCCOPY);
  BitBlt(dc, bw, h - bw, w - bw, bw, src, bw, h - bw, SRCCOPY);
  BitBlt(dc, w - bw, top, bw, h - top, src, w - bw, top, SRCCOPY);
}

void TacDialogWnd::PrintClient(gui::TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  const bool own = dc == nullptr;
  if (own) dc = GetDC(Wnd());
  const int saved = SaveDC(dc);
  TsCommonData* d = SkinData();
  d->ReleasePainting();
  // A mirrored dialog (as a right-to-left application's are) hands out mirrored DCs: its
  // children are not cut out of the (unmirrored) image then.
  const bool rightToLeft = (GetLayout(dc) & LAYOUT_RTL) != 0;
  if (rightToLeft) SetLayout(dc, 0);
  for (HWND c = rightToLeft ? nullptr : GetTopWindow(Wnd()); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const LONG style = GetWindowLongW(c, GWL_STYLE);
    if (!(style & WS_VISIBLE)) continue;
    if (GetWindowClassName(c) == "Static" && (style & WS_TABSTOP)) continue;
    if ((style & 7) == 7 && GetWindowClassName(c) == "Button") continue;  // group boxes stay see-through
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, Wnd(), reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  if (d->FCacheInvalid) PrepareCache();
  if (d->FCache && !d->FCache->Empty()) {
    RECT cr{};
    GetClientRect(Wnd(), &cr);
    BitBlt(dc, 0, 0, cr.right, cr.bottom, d->FCache->Canvas().Handle(), ClientOffsetX(), ClientOffsetY(), SRCCOPY);
  }
  RestoreDC(dc, saved);
  if (own) ReleaseDC(Wnd(), dc);
  EndUpdateChildWindows(Wnd());
}

void TacDialogWnd::HookChildrenOnce() {
  if (ChildrenHooked || !Provider) return;
  ChildrenHooked = true;
  Provider->HookChildren(Wnd());
}

void TacDialogWnd::RepaintAll() {
  TsCommonData* d = SkinData();
  d->InvalidateCache();
  InvalidateRect(Wnd(), nullptr, FALSE);
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_INVALIDATE);
  if (BorderForm && IsWindowVisible(Wnd())) BorderForm->UpdateBorderWindow(true);
}

// ---------------------------------------------------------------- hit test and title buttons

TacDialogHit TacDialogWnd::HitTest(int32_t screenX, int32_t screenY, int64_t current) {
  RECT wr{};
  GetWindowRect(Wnd(), &wr);
  // Measured in the frame as painted: with a border window it reaches past the window by
  // the skin's taller title and wider frame.
  const FrameGeometry g = Geometry();
  const int32_t dx = g.Shift.x;
  TacDialogHitQuery q;
  q.Style = DialogStyle();
  q.X = screenX - wr.left + dx, q.Y = screenY - wr.top + g.Shift.y;
  q.TopBorderHeight = g.Border, q.CaptionHeight = g.Caption, q.CloseButtonHeight = ButtonHeight(CloseBtn);
  q.BorderWidth = g.Border, q.IconWidth = IconSide(g.Caption);
  q.WindowWidth = wr.right - wr.left + 2 * dx, q.WindowHeight = wr.bottom - wr.top + g.Shift.y + dx;
  q.Current = current;
  q.Buttons = {CloseBtn.Rect.Left + dx, CloseBtn.Rect.Right + dx, MaxBtn.Rect.Left + dx, MaxBtn.Rect.Right + dx,
               MinBtn.Rect.Left + dx,   MinBtn.Rect.Right + dx,   HelpBtn.Rect.Left + dx, HelpBtn.Rect.Right + dx};
  return DialogHitTest(q);
}

TacTitleButtonData* TacDialogWnd::ButtonOf(int32_t code) {
  switch (code) {
    case kHitMin: return &MinBtn;
    case kHitMax: return &MaxBtn;
    case kHitClose: return &CloseBtn;
    case kHitHelp: return &HelpBtn;
    default: return nullptr;
  }
}

void TacDialogWnd::SetHotItem(int32_t code, bool repaint) {
  if (code == HotItem || !DrawNonClient()) return;
  if (TacTitleButtonData* old = ButtonOf(HotItem)) old->State = 0;
  if (repaint && HotItem != 0) RepaintButton(HotItem);
  HotItem = code;
  if (TacTitleButtonData* b = ButtonOf(code)) b->State = 1;
  DialogButtonPressed = false;
  if (repaint) RepaintButton(code);
}

void TacDialogWnd::PressButton(int32_t code) {
  if (TacTitleButtonData* old = ButtonOf(HotItem)) old->State = 0;
  RepaintButton(HotItem);
  HotItem = code;
  const TacDialogButtonStates e = ButtonStates();
  if (TacTitleButtonData* b = ButtonOf(code))
    if (code != kHitMax || e.MaxEnabled || (IsZoomed(Wnd()) && e.RestoreEnabled)) b->State = 2;
  DialogButtonPressed = true;
  RepaintButton(HotItem);
}

void TacDialogWnd::FreeTitleAnimations() {
  for (TacTitleButtonData* b : {&MinBtn, &MaxBtn, &CloseBtn, &HelpBtn}) delete b->Animation;
}

void TacDialogWnd::TitleFadeMessage(const gui::TMessage& m) {
  if (m.Msg == WM_MOUSELEAVE) {
    // Sent by a title button's fade once the pointer is off the button.
    SetHotItem(0, true);
  } else if (m.Msg == WM_WINDOWPOSCHANGED) {
    // A fade stays where it was drawn: it goes when the dialog moves or hides.
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(m.LParam);
    if (wp && (!(wp->flags & SWP_NOMOVE) || (wp->flags & SWP_HIDEWINDOW))) FreeTitleAnimations();
  }
}

void TacDialogWnd::RepaintButton(int32_t code) {
  TacTitleButtonData* b = ButtonOf(code);
  TsCommonData* d = SkinData();
  if (!b || !d || !d->FCache || d->FCache->Empty() || !titleImage_) return;
  if (TsSkinManager* m = d->GetSkinManager(); m && m->Effects.AllowGlowing) {
    // The new look fades in over the button (over the border window that shows the title,
    // when there is one); the cached title keeps its resting look.
    HWND border = BorderForm && IsWindowVisible(Wnd()) ? BorderForm->Handle() : nullptr;
    StartTitleButtonFade(nullptr, Wnd(), d, *b, b->State == 2 ? 1 : 10, nullptr, nullptr, border);
    return;
  }
  if (b->State == -1 || b->Rect.Left <= BorderWidth() + IconSide(Geometry().Caption)) return;
  // The button is drawn again where the frame is painted, from the title without buttons.
  gui::TBitmap& cache = *d->FCache;
  gui::TBitmap& frame = frameImage_ ? *frameImage_ : cache;
  const gui::TRect r = b->Rect.Offset(frameShift_.x, frameShift_.y);
  BitBlt(frame.Canvas().Handle(), r.Left, r.Top, r.Width(), r.Height(), titleImage_->Canvas().Handle(), r.Left, r.Top,
         SRCCOPY);
  TacSkinData* sd = d->GetScaledSkin();
  const bool iconic = IsIconic(Wnd()), zoomed = IsZoomed(Wnd());
  const TacDialogButtonStates e = ButtonStates();
  int glyph = b->GlyphIndex;
  bool disabled = false;
  if (code == kHitMax && zoomed) glyph = tgNorm;
  if (iconic && code == kHitMin) glyph = tgNorm;
  if (iconic && code == kHitMax) glyph = tgMax, disabled = !e.MaxEnabled;
  if (code == kHitClose) disabled = !e.CloseEnabled;
  if (const TsMaskData* el = Element(sd, sd->TitleBtnImages[size_t(glyph)])) {
    TSkinOnBitmap skin(d->GetSkinManager(), sd, frame);
    TBitmap32 px = Pixels32(frame);
    GdiFlush();
    const bool faded = disabled || (b->State < 1 && !FormActive);
    DrawMaskGlyph(px, {r.Left, r.Top}, b->State, faded ? 2 : 1, *el, skin.Source.Master, MakeBackgroundCache(&px, 0, 0));
  }
  const gui::TRect own = b->Rect;
  if (&frame != &cache)
    BitBlt(cache.Canvas().Handle(), own.Left, own.Top, own.Width(), own.Height(), frame.Canvas().Handle(), r.Left, r.Top,
           SRCCOPY);
  HDC dc = GetWindowDC(Wnd());
  UnmirrorForApplication(dc);
  BitBlt(dc, own.Left, own.Top, own.Width(), own.Height(), cache.Canvas().Handle(), own.Left, own.Top, SRCCOPY);
  ReleaseDC(Wnd(), dc);
  // The border window lies over the title: it shows the button's new look too.
  if (BorderForm && IsWindowVisible(Wnd())) {
    borderImage_.reset();
    BorderForm->UpdateBorderWindow(true);
  }
}

void TacDialogWnd::HookSystemMenu() {
  // Painted by the skinned menus while the default manager skins popups, as a form's is.
  TsSkinManager* m = DefaultManager();
  if (!m || !m->SkinnedPopups()) return;
  if (TsSkinableMenus* menus = SkinableMenus(m)) menus->HookMenu(SystemMenu.get(), true);
}

void TacDialogWnd::ShowSystemMenu(int x, int y) {
  // Items added to the menu since (or a manager that took over popups since) are hooked too.
  HookSystemMenu();
  SystemMenu->WindowHandle = Wnd();
  SystemMenu->SetBiDiMode(gui::Application ? gui::Application->BiDiMode : gui::TBiDiMode::bdLeftToRight);
  SystemMenu->Popup(x, y);
}

void TacDialogWnd::WMNCLButtonDown(gui::TMessage& m) {
  if (AnimOnClose) {
    AnimForm.reset();
    AnimOnClose = false;
  }
  switch (int(m.WParam)) {
    case HTSYSMENU: {
      SetHotItem(0, true);
      RECT wr{};
      GetWindowRect(Wnd(), &wr);
      ShowSystemMenu(wr.left + BorderWidth(), wr.top + BorderWidth() + IconSide(Geometry().Caption));
      return;
    }
    case kHitMin: case kHitMax: case kHitClose: case kHitHelp:
      PressButton(int32_t(m.WParam));
      return;
    default:
      break;
  }
  if (IsIconic(Wnd())) {
    m.Result = SendMessageW(Wnd(), WM_SYSCOMMAND, 0xF012, 0);
    return;
  }
  SetHotItem(0, true);
  if (IsZoomed(Wnd())) {
    RECT wr{};
    GetWindowRect(Wnd(), &wr);
    if (short(HIWORD(m.LParam)) - wr.top <= TitleHeight()) {
      if (!FormActive) SetFocus(Wnd());
      return;  // a maximized dialog is not dragged
    }
  }
  TsCommonData* d = SkinData();
  TsSkinManager* mgr = d ? d->GetSkinManager() : nullptr;
  if (m.WParam == HTCAPTION && DrawNonClient() && mgr && mgr->AnimEffects.BlendOnMoving.Active &&
      mgr->AnimEffects.BlendValue != 255) {
    d->InvalidateCache();
    FormActive = true;
    PrepareCache();
    DialogStartBlendMoving();
    return;
  }
  CallOldWndProc(m);
}

void TacDialogWnd::WMNCLButtonUp(gui::TMessage& m) {
  if (!DrawNonClient()) {
    CallOldWndProc(m);
    return;
  }
  const bool pressed = DialogButtonPressed;
  HWND w = Wnd();
  switch (int(m.WParam)) {
    case kHitMin:
      SetHotItem(0, true);
      if (pressed) SendMessageW(w, WM_SYSCOMMAND, IsIconic(w) ? SC_RESTORE : SC_MINIMIZE, 0);
      break;
    case kHitMax:
      if (!IsIconic(w) || ButtonStates().MaxEnabled) {
        SetHotItem(0, true);
        if (pressed) {
          SendMessageW(w, WM_SYSCOMMAND, IsZoomed(w) ? SC_RESTORE : SC_MAXIMIZE, 0);
          if (IsWindow(w)) SystemMenu->UpdateItems();
        }
      }
      break;
    case kHitClose:
      if (pressed) {
        CloseBtn.State = 0;
        SetHotItem(0, true);
        SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        FreeTitleAnimations();
        if (IsWindow(w) && IsWindowVisible(w)) SetHotItem(0, true);
      } else {
        SetHotItem(0, true);
      }
      break;
    case kHitHelp:
      if (pressed) {
        SendMessageW(w, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
        SetHotItem(0, true);
        if (IsWindow(w)) {
          SystemMenu->UpdateItems();
          SendMessageW(w, WM_NCPAINT, 1, 0);
        }
      } else {
        SetHotItem(0, true);
      }
      break;
    default:
      CallOldWndProc(m);
      break;
  }
  m.WParam = 0;
}

// ---------------------------------------------------------------- blending while moving

void TacDialogWnd::DialogStartBlendMoving() {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if ((State & psBlendMoving) || !m || !m->AnimEffects.BlendOnMoving.Active) return;
  State |= psBlendMoving;
  HWND w = Wnd();
  blendAlpha_ = 255;
  blendTarget_ = m->AnimEffects.BlendValue;
  blendStep_ = BlendMovingStep(m->AnimEffects.BlendValue);
  if (BorderForm && BorderForm->Handle()) {
    // The border window shows the whole dialog now and is what the mouse drags; the dialog
    // goes clear just below it and follows when the drag ends.
    BorderForm->UpdateBorderWindow(true);
    BorderForm->Updating = true;
    HWND bw = BorderForm->Handle();
    SetWindowPos(w, bw, 0, 0, 0, 0, kBehindFlags);
    SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(w, 0, 0, LWA_ALPHA);
    blendTimer_ = SetTimer(w, kBlendTimerId, 12, nullptr) != 0;
    ReleaseCapture();
    SendMessageW(bw, WM_SYSCOMMAND, 0xF012, 0);
    DialogFinishBlendMoving();
    return;
  }
  SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(w, 0, 255, LWA_ALPHA);
  RedrawWindow(w, nullptr, nullptr, 0x585);
  blendTimer_ = SetTimer(w, kBlendTimerId, 12, nullptr) != 0;
  SendMessageW(w, WM_SYSCOMMAND, 0xF012, 0);
  DialogFinishBlendMoving();
}

// The fade of a dragged dialog: its border window when it has one (the dialog itself is
// clear then), else the dialog.
void TacDialogWnd::SetBlendAlpha(BYTE alpha) {
  if (HWND bw = BorderForm && (State & psBlendMoving) ? BorderForm->Handle() : nullptr) {
    BLENDFUNCTION bf{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    if (UpdateLayeredWindowProc) UpdateLayeredWindowProc(bw, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &bf, ULW_ALPHA);
    return;
  }
  SetLayeredWindowAttributes(Wnd(), 0, alpha, LWA_ALPHA);
}

void TacDialogWnd::DialogFinishBlendMoving() {
  HWND w = Wnd();
  if (!w || !IsWindow(w)) return;
  if (blendTimer_) KillTimer(w, kBlendTimerId);
  blendTimer_ = false;
  blendAlpha_ = 255;
  if (HWND bw = BorderForm ? BorderForm->Handle() : nullptr; bw && (State & psBlendMoving)) {
    // The dialog comes back where its border window was dragged to, just below it.
    SetBlendAlpha(255);
    RECT br{};
    GetWindowRect(bw, &br);
    SetWindowPos(w, bw, br.left + BorderForm->OwnerOffsetX(), br.top + BorderForm->OwnerOffsetY(), 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  UpdateWindow(w);
  SetFocus(w);
  RedrawWindow(w, nullptr, nullptr, 0x585);
  State &= ~psBlendMoving;
  if (BorderForm) {
    BorderForm->Updating = false;
    BorderForm->UpdateBorderWindow(true);
  }
}

// ---------------------------------------------------------------- the border window

void TacDialogWnd::SetExtBorders(bool allow) {
  TsCommonData* d = SkinData();
  if (allow && d && DrawNonClient()) {
    if (BorderForm) return;
    retiredBorder_.reset();
    BorderForm = std::make_unique<TacBorderForm>(static_cast<TacBorderOwner*>(this), d);
    d->InvalidateCache();
    if (IsWindowVisible(Wnd()) && !AnimationInProgress) BorderForm->UpdateBorderWindow(true);
    return;
  }
  if (BorderForm) {
    // The click that ends the dialog may be running in the border window's own procedure:
    // the window is hidden now and freed later, never under its own message.
    BorderForm->Locked = true;
    if (HWND b = BorderForm->Handle())
      SetWindowPos(b, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    retiredBorder_ = std::move(BorderForm);
    // The frame is painted at the dialog's own size again, and shown by the dialog's own
    // window: the region that kept only its inside goes at the next frame paint.
    if (frameImage_ && d) d->InvalidateCache();
    RegionChanged = true;
  }
  borderImage_.reset();
  frameImage_.reset();
  frameShift_ = {};
}

void TacDialogWnd::ExtBordersChanged(bool allow) {
  TsCommonData* d = SkinData();
  HWND w = Wnd();
  // Opened while the system drew its frame, the dialog noted none of its styles: it does
  // now, before the skin draws its title (its buttons, icon and border come from them).
  if (allow && !stylesNoted_) InitDialog();
  // The system's caption buttons, taken away while the skin draws its own, show while the
  // system draws the frame.
  if (SavedStyle & WS_SYSMENU) {
    const LONG style = GetWindowLongW(w, GWL_STYLE);
    SetWindowLongW(w, GWL_STYLE, allow ? style & ~LONG(WS_SYSMENU) : style | WS_SYSMENU);
  }
  if (allow) {
    d->InvalidateCache();
    TsSkinManager* m = d->GetSkinManager();
    SetExtBorders(m && m->ExtendedBorders());
    FitTitleBand();
    RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_NOERASE | RDW_INVALIDATE);
    return;
  }
  // A title button's hot look would stay over the system's caption: the pointer leaving it
  // is no longer followed.
  FreeTitleAnimations();
  if (TacTitleButtonData* b = ButtonOf(HotItem)) b->State = 0;
  HotItem = 0;
  SetExtBorders(false);
  retiredBorder_.reset();  // a skin command, not the border window's own message
  // The system's caption again.
  FitTitleBand();
  // The dialog's own frame comes back in the system's current theme.
  if (TSetWindowThemeProc setTheme = SetWindowThemeProc()) setTheme(w, nullptr, nullptr);
  SetWindowRgn(w, nullptr, TRUE);
  // The frame's transparent corners are cut again at the next frame paint.
  RegionChanged = true;
  d->InvalidateCache();
  RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

TacRect TacDialogWnd::GetShadowSize() {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d && BorderForm ? d->GetScaledSkin() : nullptr;
  return sd ? sd->FormShadowMargins : TacRect{};
}

TacDialogExtras TacDialogWnd::Extras() {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d && BorderForm ? d->GetScaledSkin() : nullptr;
  if (!sd) return {};
  TacDialogExtrasQuery q;
  q.HasBorderForm = true;
  q.SysCaption = CaptionHeight();
  q.HasCaption = q.SysCaption != 0;
  q.SkinTitleHeight = BorderFormTitleHeight(true, IsZoomed(Wnd()) != FALSE, sd->TitleHeight, sd->MaxTitleHeight);
  q.SkinBorderWidth = sd->BorderWidth;
  q.OwnFrame = BorderWidth();
  return DialogBorderExtras(q);
}

POINT TacDialogWnd::BorderOwnerOffset() {
  const TacRect s = GetShadowSize();
  const TacDialogExtras x = Extras();
  return {s.Left + x.Border, s.Top + x.Title};
}

gui::TBitmap* TacDialogWnd::BorderImage(bool& rebuilt) {
  TsCommonData* d = SkinData();
  if (!d) return nullptr;
  if (d->FCacheInvalid || d->CacheEmpty()) PrepareCache();
  if (d->CacheEmpty()) return nullptr;
  if (borderImage_) return borderImage_.get();
  rebuilt = true;
  // The skin's shadow drawn around, the frame as large as the skin's in it, and the
  // dialog's own picture where its window lies (what the dialog shows just now, for its
  // animations), their transparent corners showing the shadow.
  gui::TBitmap& cache = *d->FCache;
  const TacRect s = GetShadowSize();
  gui::TBitmap& frame = frameImage_ ? *frameImage_ : cache;
  const int32_t w = frame.Width() + s.Left + s.Right, h = frame.Height() + s.Top + s.Bottom;
  borderImage_ = CreateBitmap32(w, h);
  TBitmap32 px = Pixels32(*borderImage_);
  GdiFlush();
  TRect widths;
  const TBitmap32* shadow = ShadowTemplate(widths);
  DrawFormShadow(px, shadow, widths);
  // With the frame from the skin's picture the frame holds the same picture: there it
  // keeps the picture's own alpha (its rounded, see-through corners).
  const bool frameFromTemplate = shadow && FrameFromTemplate();
  const TRect inner{widths.Left, widths.Top, w - widths.Right, h - widths.Bottom};
  auto lay = [&](gui::TBitmap& picture, POINT to) {
    TBitmap32 src = Pixels32(picture);
    GdiFlush();
    for (int32_t y = 0; y < src.Height(); ++y)
      for (int32_t x = 0; x < src.Width(); ++x) {
        const TPixel p = src.At(x, y);
        const int32_t bx = x + to.x, by = y + to.y;
        if (frameFromTemplate && (bx < inner.Left || by < inner.Top || bx >= inner.Right || by >= inner.Bottom))
          px.At(bx, by) = (p & 0xFFFFFFu) | (px.At(bx, by) & 0xFF000000u);
        else if ((p & 0xFFFFFFu) != 0xFF00FFu)
          px.At(bx, by) = p | 0xFF000000u;
      }
  };
  if (frameImage_) lay(*frameImage_, {s.Left, s.Top});
  lay(cache, {s.Left + frameShift_.x, s.Top + frameShift_.y});
  return borderImage_.get();
}

const TBitmap32* TacDialogWnd::ShadowTemplate(TRect& widths) {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d && BorderForm ? d->GetScaledSkin() : nullptr;
  return sd ? FormShadowTemplate(*sd, FormActive != 0, widths) : nullptr;
}

int32_t TacDialogWnd::TitleDown() {
  TsCommonData* d = SkinData();
  return FrameFromTemplate() ? d->GetScaledSkin()->CenterOffset : 0;
}

bool TacDialogWnd::FrameFromTemplate() {
  TsCommonData* d = SkinData();
  TacSkinData* sd = d && BorderForm ? d->GetScaledSkin() : nullptr;
  return sd && sd->BorderMode == 1;
}

HWND TacDialogWnd::AnimBorderWindow() {
  if (!BorderForm) return nullptr;
  if (!BorderForm->Handle()) BorderForm->CreateBorderWindow();
  return BorderForm->Handle();
}

gui::TBitmap* TacDialogWnd::AnimBorderImage() {
  // Made anew: a close may have put what the dialog showed into its image.
  borderImage_.reset();
  bool rebuilt = false;
  return BorderImage(rebuilt);
}

void TacDialogWnd::AnimBorderShown() {
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
}

std::unique_ptr<TacGlowForm> TacDialogWnd::TakeBorderWindow() {
  if (!BorderForm || !BorderForm->BorderWindow) return nullptr;
  std::unique_ptr<TacGlowForm> window = std::move(BorderForm->BorderWindow);
  window->WindowProc = BorderForm->OldWindowProc;
  // Owned by the dialog it would go with the dialog's end, before its hide has played.
  if (window->HandleAllocated()) SetWindowLongPtrW(window->Handle(), GWLP_HWNDPARENT, BorderForm->OldParent);
  // The hide may run inside a message of that window: the form object goes later.
  BorderForm->Locked = true;
  retiredBorder_ = std::move(BorderForm);
  borderImage_.reset();
  return window;
}

RECT TacDialogWnd::BorderOwnerPart() {
  const POINT at = BorderOwnerOffset();
  RECT cr{};
  GetClientRect(Wnd(), &cr);
  const int32_t x = at.x + ClientOffsetX(), y = at.y + ClientOffsetY();
  return {x, y, x + cr.right, y + cr.bottom};
}

int32_t TacDialogWnd::BorderTitleHit(int32_t screenX, int32_t screenY) {
  RECT wr{};
  GetWindowRect(Wnd(), &wr);
  const TacDialogExtras x = Extras();
  if (screenX < wr.left - x.Border || screenX >= wr.right + x.Border || screenY < wr.top - x.Title ||
      screenY >= wr.top + TitleHeight())
    return 0;
  const int64_t code = HitTest(screenX, screenY, HTCAPTION).Code;
  return code == 0 ? HTCAPTION : int32_t(code);
}

void TacDialogWnd::BorderFacts(TacBorderBandFacts& f) {
  f.Shadow = GetShadowSize();
  f.OwnFrame = BorderWidth();
  f.CaptionHeight = TitleHeight() + Extras().Title;
  f.MenuLineHeight = 0;
}

// ---------------------------------------------------------------- window procedure

void TacDialogWnd::InvalidateRightCorners() {
  TsCommonData* d = SkinData();
  TsSkinManager* mgr = d ? d->GetSkinManager() : nullptr;
  if (!mgr || d->FSkinIndex < 0) return;
  RECT now{};
  GetClientRect(Wnd(), &now);
  const RECT& last = lastClientRect_;
  if (!(now.right < last.right || now.bottom < last.bottom || last.right == 0)) return;
  // The section's right-hand corner pictures were drawn at the old corner: that part is
  // painted again at the new size.
  TacSkinData* skin = d->GetScaledSkin();
  for (const char* name : {"IMGTOPRIGHT", "IMGBTMRIGHT"}) {
    const int32_t i = mgr->GetMaskIndex(d->FSkinIndex, name, skin);
    const TsMaskData* e = Element(skin, i);
    if (!e) continue;
    const RECT r{last.right - e->FrameWidth, last.bottom - e->FrameHeight, last.right, last.bottom};
    InvalidateRect(Wnd(), &r, FALSE);
  }
}

void TacDialogWnd::Size(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  // A dialog in its border window being updated is given its new size alone; the update's
  // end repaints it whole.
  if (BorderForm && d->FUpdating) {
    CallOldWndProc(m);
    return;
  }
  InvalidateRightCorners();
  d->HoldPainting();
  const bool composition = BorderForm && IsCompositionEnabled();
  if (composition) SendMessageW(Wnd(), WM_SETREDRAW, FALSE, 0);
  CallOldWndProc(m);
  if (composition) SendMessageW(Wnd(), WM_SETREDRAW, TRUE, 0);
  d->ReleasePainting();
  // While a form animation shows the dialog, its pictures are the animation's: the new
  // size is noted, and the frame is painted anew once the animation is over.
  if (AnimationInProgress) {
    d->InvalidateCache();
    RegionChanged = true;
    GetClientRect(Wnd(), &lastClientRect_);
    return;
  }
  // A frame image of the window's present size stays right: only the client part changed
  // (a scroll bar came or went), which the system repaints itself.
  RECT wr{};
  GetWindowRect(Wnd(), &wr);
  const bool sameFrame = BorderForm && !d->FCacheInvalid && !d->CacheEmpty() && IsWindowVisible(Wnd()) &&
                         d->FCache->Width() == wr.right - wr.left && d->FCache->Height() == wr.bottom - wr.top;
  if (sameFrame) {
    GetClientRect(Wnd(), &lastClientRect_);
    return;
  }
  d->InvalidateCache();
  RegionChanged = true;
  if (IsWindowVisible(Wnd())) {
    SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
    RedrawWindow(Wnd(), nullptr, nullptr, 0x585);
    if (BorderForm) {
      State |= psBorderSizing;
      BorderForm->UpdateBorderWindow(true);
      State &= ~psBorderSizing;
    }
  }
  GetClientRect(Wnd(), &lastClientRect_);
}

// The dialog's frame is the system's: the new density leaves it alone, but for the band
// above the client area, which grows with the skin's title. What the skin draws follows
// it: the title's font and buttons, every child's glyphs, grip and scroll arrows, and the
// children's places, sizes and fonts, as a dialog made at that density has them.
void TacDialogWnd::DensityChanged(int32_t ppi) {
  TsCommonData* d = SkinData();
  TsSkinManager* mgr = d->GetSkinManager();
  if (!mgr || ppi <= 0) return;
  TacSkinData* next = mgr->GetSkinDataForPPI(ppi);
  if (next != d->LiveScaledSkin()) {
    FreeTitleAnimations();
    SetHotItem(0, false);
    d->FPixelsPerInch = ppi;
    d->SetScaledSkin(next);
    InitTitleButtons();
    titleImage_.reset();
    // Children of children too: a combo box's list and edit have hooks of their own.
    std::vector<HWND> children;
    ForEachChildWindow(Wnd(), [&children](HWND c) { children.push_back(c); });
    for (HWND c : children)
      if (IsWindow(c) && IsWndSkinned(c)) {
        SendSkinCommand(c, AC_SETSCALE, ppi);
        SendSkinCommand(c, AC_INVALIDATE);
      }
  }
  // The title band first: the children's layout then holds the client at its size.
  FitTitleBand();
  LayoutAtSkinScale();
  RegionChanged = true;
  d->InvalidateCache();
  if (!IsWindowVisible(Wnd())) return;
  RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
}

bool TacDialogWnd::NoteBaseLayout() {
  HWND w = Wnd();
  if (!w || !GetTopWindow(w)) return false;
  basePPI_ = layoutPPI_ = GetScreenPPI();
  RECT cr{};
  GetClientRect(w, &cr);
  baseClient_ = laidClient_ = {cr.right - cr.left, cr.bottom - cr.top};
  userPPI_ = 0;
  basePlaces_.clear();
  for (HWND c = GetTopWindow(w); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetWindowLongW(c, GWL_STYLE) & WS_CHILD) basePlaces_.push_back(PlaceOf(c));
  return true;
}

TacDialogWnd::TChildPlace TacDialogWnd::PlaceOf(HWND c) {
  TChildPlace place{c, {}, reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)), false, false};
  GetWindowRect(c, &place.Rect);
  const std::string cls = rtl::LowerCase(GetWindowClassName(c));
  // A combo box's height in its template is that of its open list: the closed box's own
  // follows its font.
  place.Combo = cls == "combobox";
  // An icon or bitmap static sizes itself to its picture, as it does in a dialog made at
  // any scale.
  const LONG style = GetWindowLongW(c, GWL_STYLE);
  const LONG kind = style & SS_TYPEMASK;
  place.OwnSize =
      cls == "static" && (kind == SS_ICON || kind == SS_BITMAP) && !(style & (SS_REALSIZECONTROL | SS_CENTERIMAGE));
  if (RECT open{}; place.Combo && SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&open)))
    place.Rect.bottom = std::max(place.Rect.bottom, open.bottom);
  MapWindowPoints(nullptr, Wnd(), reinterpret_cast<POINT*>(&place.Rect), 2);
  return place;
}

void TacDialogWnd::PlaceChild(const TChildPlace& place, int32_t ppi) {
  if (!IsWindow(place.Wnd) || GetParent(place.Wnd) != Wnd()) return;
  auto scaled = [&](LONG v) { return MulDiv(v, ppi, basePPI_); };
  // In the order the dialog manager made it: placed in the system's font, then given its
  // own (a list box fits its height to whole rows of the font it has when placed).
  SendMessageW(place.Wnd, WM_SETFONT, 0, FALSE);
  const RECT& r = place.Rect;
  const int cx = place.OwnSize ? r.right - r.left : scaled(r.right) - scaled(r.left);
  const int cy = place.OwnSize ? r.bottom - r.top : scaled(r.bottom) - scaled(r.top);
  SetWindowPos(place.Wnd, nullptr, scaled(r.left), scaled(r.top), cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(place.Wnd, WM_SETFONT, WPARAM(ppi == basePPI_ ? place.Font : ScaledFont(place.Font, ppi)), FALSE);
}

void TacDialogWnd::NoteChildrenMadeLater() {
  HWND w = Wnd();
  if (!basePPI_ || Released() || !w || !IsWindow(w)) return;
  // A child gone leaves its place; one made since is placed as the dialog's procedure made
  // it, at the system's density, and laid out at the density the others have.
  std::erase_if(basePlaces_, [](const TChildPlace& p) { return !IsWindow(p.Wnd); });
  bool placed = false;
  for (HWND c = GetTopWindow(w); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!(GetWindowLongW(c, GWL_STYLE) & WS_CHILD) ||
        std::any_of(basePlaces_.begin(), basePlaces_.end(), [c](const TChildPlace& p) { return p.Wnd == c; }))
      continue;
    basePlaces_.push_back(PlaceOf(c));
    if (layoutPPI_ != basePPI_) PlaceChild(basePlaces_.back(), layoutPPI_), placed = true;
  }
  if (placed && IsWindowVisible(w)) RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

HFONT TacDialogWnd::ScaledFont(HFONT original, int32_t ppi) {
  for (const auto& [own, scaled] : scaledFonts_)
    if (own == original) return scaled;
  LOGFONTW lf{};
  // A child without a font of its own shows the system's.
  if (!GetObjectW(original ? HGDIOBJ(original) : GetStockObject(SYSTEM_FONT), sizeof lf, &lf)) return original;
  lf.lfHeight = MulDiv(lf.lfHeight, ppi, basePPI_);
  lf.lfWidth = MulDiv(lf.lfWidth, ppi, basePPI_);
  HFONT scaled = CreateFontIndirectW(&lf);
  if (!scaled) return original;
  scaledFonts_.push_back({original, scaled});
  return scaled;
}

void TacDialogWnd::FreeScaledFonts(bool giveBack) {
  if (giveBack)
    for (const TChildPlace& place : basePlaces_)
      if (IsWindow(place.Wnd)) SendMessageW(place.Wnd, WM_SETFONT, WPARAM(place.Font), FALSE);
  for (const auto& font : scaledFonts_) DeleteObject(font.second);
  scaledFonts_.clear();
}

void TacDialogWnd::LayoutAtSkinScale() {
  TsCommonData* d = SkinData();
  if (!d || Released() || !Wnd() || !IsWindow(Wnd())) return;
  if (!basePPI_ && !NoteBaseLayout()) return;
  const TacSkinData* sd = d->IsSkinned(false) ? d->GetScaledSkin() : nullptr;
  LayoutAt(sd && sd->PPI > 0 ? sd->PPI : basePPI_);
}

void TacDialogWnd::LayoutAt(int32_t ppi) {
  HWND w = Wnd();
  if (!basePPI_ || ppi <= 0 || ppi == layoutPPI_ || !w || !IsWindow(w)) return;
  layoutPPI_ = ppi;
  auto scaled = [&](LONG v) { return MulDiv(v, ppi, basePPI_); };
  // The fonts of the last step stay until the children hold the new ones.
  std::vector<std::pair<HFONT, HFONT>> last;
  last.swap(scaledFonts_);
  // The client first: a dialog that places its children as it grows does so before they
  // are given their places here. A size the user gave the dialog grows from the scale it
  // was given at.
  RECT wr{}, cr{};
  GetWindowRect(w, &wr);
  GetClientRect(w, &cr);
  const SIZE client = userPPI_ ? SIZE{MulDiv(userClient_.cx, ppi, userPPI_), MulDiv(userClient_.cy, ppi, userPPI_)}
                               : SIZE{scaled(baseClient_.cx), scaled(baseClient_.cy)};
  if (!IsZoomed(w) && !IsIconic(w)) {
    SetWindowPos(w, nullptr, 0, 0, (wr.right - wr.left) - cr.right + client.cx,
                 (wr.bottom - wr.top) - cr.bottom + client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(w, &cr);
    laidClient_ = {cr.right, cr.bottom};
  }
  for (const TChildPlace& place : basePlaces_) PlaceChild(place, ppi);
  for (const auto& font : last) DeleteObject(font.second);
  if (TsCommonData* d = SkinData()) d->InvalidateCache();
  RegionChanged = true;
  GetClientRect(w, &lastClientRect_);
  if (!IsWindowVisible(w)) return;
  RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (BorderForm) BorderForm->UpdateBorderWindow(true);
}

void TacDialogWnd::NoteUserSize() {
  HWND w = Wnd();
  if (!basePPI_ || !w || IsZoomed(w) || IsIconic(w)) return;
  RECT cr{};
  GetClientRect(w, &cr);
  // A drag that only moved the dialog leaves the layout's client.
  if (cr.right == laidClient_.cx && cr.bottom == laidClient_.cy) return;
  userClient_ = laidClient_ = {cr.right, cr.bottom};
  userPPI_ = layoutPPI_;
}

bool TacDialogWnd::HandleSkinCommand(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  if (!d) return TacScrollWnd::HandleSkinCommand(m);
  TsSkinManager* mgr = d->GetSkinManager();
  switch (m.WParamHi()) {
    case AC_SETNEWSKIN:
      // The scaled skin made for the old one is no longer this dialog's.
      d->SetScaledSkin(nullptr);
      SetExtBorders(mgr && mgr->ExtendedBorders());
      if (mgr && m.LParam == reinterpret_cast<LPARAM>(mgr)) {
        d->UpdateSkinIndex(true);
        CaptionSkinIndex = mgr->GetSkinIndex("CAPTION");
        InitTitleButtons();
        d->InvalidateCache();
        for (HWND c = GetTopWindow(Wnd()); c; c = GetWindow(c, GW_HWNDNEXT)) SendMessageW(c, m.Msg, m.WParam, m.LParam);
        // A new scale step comes as a new skin: the title band and the children take its
        // density.
        FitTitleBand();
        LayoutAtSkinScale();
      }
      return true;
    case AC_SETSCALE:
      // The manager's new scale step: the skin drawn for it, and the children laid out so.
      DensityChanged(int32_t(m.LParam));
      return true;
    case AC_REFRESH:
      d->UpdateSkinIndex(true);
      SetExtBorders(mgr && mgr->ExtendedBorders());
      FitTitleBand();
      d->InvalidateCache();
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
      if (BorderForm && IsWindowVisible(Wnd())) BorderForm->UpdateBorderWindow(true);
      return true;
    case AC_REPAINT:
      // The image is made anew first: the border window shows the frame and title from it,
      // and the dialog its own frame and background (a dialog's skin state stands on no
      // control, so the common repaint would only mark it).
      d->InvalidateCache();
      if (BorderForm && IsWindowVisible(Wnd())) BorderForm->UpdateBorderWindow(false);
      RedrawWindow(Wnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
      return TacScrollWnd::HandleSkinCommand(m);
    case AC_DRAWNONCLIENT:  // the skinned frame turned on or off: border window and region follow
      ExtBordersChanged((m.LParam & 0xFF) != 0);
      return true;
    case AC_SETUPDATING:
      d->SetPaintingHeld(m.WParamLo() == 1);
      // A parent in the middle of an update paints the dialog's image anew afterwards.
      if (d->ParentUpdating()) d->InvalidateCache();
      return false;
    case AC_PREPARING:
      m.Result = d->FUpdating ? 1 : 0;
      return true;
    case AC_GETCONTROLCOLOR:
      m.Result = LRESULT(d->GetBackgroundColor(FormActive ? 1 : 0, Wnd()));
      return true;
    case AC_HOOKCHILDREN:
      if (Provider) Provider->HookChildren(Wnd());
      return false;
    case AC_GETBG:
      // Only a record its sender holds is filled in: a number another program sends is not.
      if (IsCommandRecord(reinterpret_cast<const void*>(m.LParam))) {
        auto& q = *reinterpret_cast<TacBackgroundQuery*>(m.LParam);
        if (d->FCacheInvalid) PrepareCache();
        // The children stand on the client part of the image, painted in the title's state.
        const int state = FormActive ? 1 : 0;
        if (q.PleaseDraw) {
          q.OffsetX += ClientOffsetX(), q.OffsetY += ClientOffsetY();
          d->FillBackgroundQuery(q, state, Wnd());
        } else {
          d->FillBackgroundQuery(q, state, Wnd());
          // Any answer that hands out the picture (a colour answer too, with the frame in
          // it) counts from the client area's place in it.
          if (q.Kind == bkBitmap || q.Bitmap) q.OffsetX = ClientOffsetX(), q.OffsetY = ClientOffsetY();
        }
      }
      return true;
    case AC_GETCLIENTOFFSET:
      m.Result = MAKELONG(ClientOffsetX(), ClientOffsetY());
      return true;
    case AC_BGVARIES: {
      const TsGeneralData* sec = d->Section();
      m.Result = sec && !sec->StateParams.empty() &&
                         sec->StateParams[0].GradientPercent + sec->StateParams[0].ImagePercent > 0
                     ? 1
                     : 0;
      return true;
    }
    case AC_GETBORDERWIDTH: {
      // Measured as the form provider measures its form's frame: at the density the
      // system draws this window's frame at, which a monitor's new density leaves alone.
      const int ppi = GetWindowPPI(Wnd());
      auto byKind = [&](int kind) { return SysFrameMetric(kind == 1 ? SM_CXFRAME : SM_CXFIXEDFRAME, Wnd(), ppi); };
      const int kind = LOWORD(m.LParam);
      int32_t width = 0;
      if (kind == 1 || kind == 2) {
        width = byKind(kind);
      } else {
        width = BorderWidth();
        if (width == 0 && (HIWORD(m.LParam) == 1 || HIWORD(m.LParam) == 2)) width = byKind(HIWORD(m.LParam));
      }
      const bool padded = BorderStyle == TacBorderStyle::bsDialog || BorderStyle == TacBorderStyle::bsSizeToolWin;
      m.Result = width + (padded ? SysFrameMetric(SM_CXPADDEDBORDER, Wnd(), ppi) : 0);
      return true;
    }
    default:
      return TacScrollWnd::HandleSkinCommand(m);
  }
}

// The dialog answers every message itself, with the common handling inside its count of
// messages under way.
bool TacDialogWnd::HandleFirst(gui::TMessage& m) {
  TsCommonData* d = SkinData();
  // A hook taken off, or without its state, leaves every message to the common handling.
  if (Released() || !d) return false;
  HWND w = Wnd();
  const bool visible = IsWindowVisible(w);
  TitleFadeMessage(m);
  if (m.Msg == ChildMadeLaterMessage()) {
    NoteChildrenMadeLater();
    m.Result = 0;
    return true;
  }
  switch (m.Msg) {
    case WM_PARENTNOTIFY:
      // A child the dialog's procedure makes itself is laid out at the scale once it is set up.
      if (LOWORD(m.WParam) == WM_CREATE && basePPI_) PostMessageW(w, ChildMadeLaterMessage(), 0, 0);
      break;
    case WM_DESTROY:
    case WM_NCDESTROY:
      // The border window, the cache and the blend timer go before the window's end, and
      // so does the dialog's place among the windows the manager's broadcasts reach.
      UnlistHookedWindow(w);
      SetExtBorders(false);
      titleGrowth_ = 0;  // no size to give back to a window that goes
      if (d->FCache) d->FCache->SetSize(0, 0);
      if (blendTimer_) KillTimer(w, kBlendTimerId), blendTimer_ = false;
      break;
    case WM_SIZE:
      Size(m);
      return true;
    case WM_INITDIALOG:
      // The children the dialog manager made, and the dialog's own placing of them, are
      // laid out at the skin's density before the dialog shows, below a title band grown
      // to it.
      CallOldWndProc(m);
      placed_ = true;
      FitTitleBand();
      LayoutAtSkinScale();
      return true;
    case WM_NCCALCSIZE:
      // The system's frame (and the skinned bars' room), the client area lower by the
      // caption's growth.
      HandleCommon(m);
      if (RECT* rc = m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0]
                              : reinterpret_cast<RECT*>(m.LParam);
          rc && titleGrowth_ > 0 && !IsIconic(w))
        LowerClientByGrowth(*rc, titleGrowth_);
      return true;
    case WM_DPICHANGED:
      // The dialog's own procedure places it as it wants at the new density first.
      CallOldWndProc(m);
      DensityChanged(HIWORD(m.WParam));
      return true;
    case WM_SHOWWINDOW:
      ShowWindowMsg(m);
      return true;
    case WM_WINDOWPOSCHANGED:
      WindowPosChanged(m);
      return true;
    case WM_COMMAND:
      if (m.WParam == IDCANCEL || m.WParam == IDYES) {
        Command(m);
        return true;
      }
      break;
    case WM_TIMER:
      if (m.WParam == kBlendTimerId) {
        blendAlpha_ = NextBlendAlpha(blendAlpha_, blendTarget_, blendStep_);
        SetBlendAlpha(BYTE(blendAlpha_));
        if (blendAlpha_ == blendTarget_) KillTimer(w, kBlendTimerId), blendTimer_ = false;
        return true;
      }
      break;
    case WM_SETICON:
      // An icon given after the hook took the dialog (its procedure gives it in
      // WM_INITDIALOG, as programs do) is the title's from then on.
      CallOldWndProc(m);
      LoadIcon();
      d->InvalidateCache();
      if (visible) ShowTitleChange(true);
      return true;
    case WM_ENABLE:
    case WM_SETTEXT:
      if (visible) {
        CallOldWndProc(m);
        d->InvalidateCache();
        ShowTitleChange(m.Msg == WM_SETTEXT);
        return true;
      }
      break;
    case WM_PAINT:
      if (SkipClientPaint) {
        PAINTSTRUCT ps;
        BeginPaint(w, &ps);
        EndPaint(w, &ps);
        m.Result = 0;
        return true;
      }
      CallOldWndProc(m);
      return true;
    case WM_ERASEBKGND:
      HookChildrenOnce();
      PrintClient(m);
      m.Result = 1;
      return true;
    case WM_NCPAINT:
      if (!DrawNonClient()) {
        CallOldWndProc(m);
        return true;
      }
      if (visible) {
        HookChildrenOnce();
        PaintNonClient();
        // The border window left when the dialog hid (or never came) comes with its paint.
        if (BorderForm && !AnimationInProgress && !IsWindowVisible(BorderForm->Handle()))
          BorderForm->UpdateBorderWindow(true);
        m.Result = 0;
        return true;
      }
      break;
    case WM_NCACTIVATE:
      if (!visible) break;
      SetRedraw(w, false);
      CallOldWndProc(m);
      FormActive = LOWORD(m.WParam) != 0;
      SetRedraw(w, true);
      if (DrawNonClient()) {
        RepaintAll();
        m.Result = 1;
      }
      return true;
    case WM_NCHITTEST:
      if (DrawNonClient()) {
        const TacDialogHit h = HitTest(short(LOWORD(m.LParam)), short(HIWORD(m.LParam)), m.Result);
        m.Result = h.Code;
        if (h.Code == 0 || h.Code == HTCAPTION) {
          CallOldWndProc(m);
          // The system knows its own caption only: the rows the band grew by are the
          // title's as well.
          RECT wr{};
          GetWindowRect(w, &wr);
          if (m.Result == HTNOWHERE && titleGrowth_ > 0 && short(HIWORD(m.LParam)) < wr.top + TitleHeight())
            m.Result = HTCAPTION;
          SetHotItem(0, true);
        } else if (h.Hot) {
          SetHotItem(int32_t(h.Code), true);
        } else if (h.Code == HTTRANSPARENT) {
          // The mouse went through the maximized dialog's outer edge: no button is under it.
          SetHotItem(0, true);
        }
        return true;
      }
      break;
    case WM_NCLBUTTONDOWN:
      // The border window answers the frame's mouse over it itself: what it marks as its own
      // object is the system's business only.
      if (BorderForm && m.WParam == HTOBJECT) {
        CallOldWndProc(m);
        return true;
      }
      if (DrawNonClient()) {
        // A click the border window passed on is answered by its own hit test first.
        if (BorderForm && m.WParam == WPARAM(-1))
          m.WParam = WPARAM(BorderForm->HitTest(short(LOWORD(m.LParam)), short(HIWORD(m.LParam))));
        const int64_t own = HitTest(short(LOWORD(m.LParam)), short(HIWORD(m.LParam)), int64_t(m.WParam)).Code;
        if (m.WParam < HTLEFT || m.WParam > HTBOTTOMRIGHT) m.WParam = WPARAM(own);
        WMNCLButtonDown(m);
        return true;
      }
      break;
    case WM_NCLBUTTONUP:
      if (BorderForm && m.WParam == WPARAM(-1))
        m.WParam = WPARAM(BorderForm->HitTest(short(LOWORD(m.LParam)), short(HIWORD(m.LParam))));
      WMNCLButtonUp(m);
      return true;
    case WM_NCLBUTTONDBLCLK:
      if (m.WParam == HTCAPTION) {
        const TacDialogButtonStates e = ButtonStates();
        if (e.MaxEnabled || e.RestoreEnabled) {
          SendMessageW(w, WM_SYSCOMMAND, IsZoomed(w) || IsIconic(w) ? SC_RESTORE : SC_MAXIMIZE, 0);
          if (IsWindow(w)) SystemMenu->UpdateItems();
        }
      } else if (m.WParam == HTSYSMENU) {
        SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      m.Result = 0;
      return true;
    case WM_NCRBUTTONDOWN:
      if (m.WParam == HTCAPTION || m.WParam == HTSYSMENU) {
        m.Result = 0;
        return true;
      }
      break;
    case WM_NCRBUTTONUP:
      // A right click on the title part the border window shows: its own hit test tells.
      if (BorderForm && m.WParam == WPARAM(-1))
        m.WParam = WPARAM(BorderForm->HitTest(short(LOWORD(m.LParam)), short(HIWORD(m.LParam))));
      if (m.WParam == HTCAPTION || m.WParam == HTSYSMENU) {
        SetHotItem(0, true);
        ShowSystemMenu(short(LOWORD(m.LParam)), short(HIWORD(m.LParam)));
      }
      m.Result = 0;
      return true;
    case WM_GETDLGCODE:
      return true;
    case WM_SETFOCUS:
      CallOldWndProc(m);
      RedrawWindow(GetActiveWindow(), nullptr, nullptr, 0x585);
      return true;
    case WM_DRAWITEM:
      if (m.LParam) {
        // Owner-drawn children draw in the skin's font; an owner-drawn static on the
        // dialog's skinned background.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
        HGDIOBJ oldFont = GetCurrentObject(item->hDC, OBJ_FONT);
        HFONT font = SelectSkinFont(item->hDC, d->GetSkinManager());
        if (item->CtlType == ODT_STATIC) {
          ShowDialogUnder(*item);
          SetBkMode(item->hDC, TRANSPARENT);
        }
        HandleCommon(m);
        if (font) {
          SelectObject(item->hDC, oldFont);
          DeleteObject(font);
        }
        return true;
      }
      break;
    case WM_MOUSEMOVE:
      // Over the dialog itself no control is under the mouse any more.
      if (IsWindowEnabled(w))
        if (TsSkinManager* mgr = d->GetSkinManager()) mgr->SetHoveredWindow(nullptr);
      break;
    case kChildrenMadeLater:
    case kChildrenChangedLater:
      // Children the dialog makes or changes later get their hooks too.
      CallOldWndProc(m);
      if (Provider) Provider->HookChildren(w);
      RedrawWindow(w, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
      return true;
    case WM_CTLCOLORDLG: {
      TsSkinManager* mgr = d->GetSkinManager();
      const uint32_t color = mgr ? mgr->GetGlobalColor() : uint32_t(GetSysColor(COLOR_BTNFACE));
      // One brush, made again only when the colour changes.
      if (!ctlBrush_ || ctlBrushColor_ != color) {
        if (ctlBrush_) DeleteObject(ctlBrush_);
        ctlBrush_ = CreateSolidBrush(color & 0xFFFFFF);
        ctlBrushColor_ = color;
      }
      m.Result = LRESULT(ctlBrush_);
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // An edit or list of the dialog (or a combo box's edit or drop-down list, which the
      // combo box hands on) is given the colours its own hook took from the skin.
      if (TacEditWnd* child = ColourHookOf(reinterpret_cast<HWND>(m.LParam))) {
        CallOldWndProc(m);
        TacEditWnd::AnswerColor(m, *child);
        return true;
      }
      break;
    case WM_NCMOUSELEAVE:
      SetHotItem(0, true);
      break;
    default:
      break;
  }
  return false;
}

TacEditWnd* TacDialogWnd::ColourHookOf(HWND child) {
  if (!Provider || !child) return nullptr;
  // The window asking, else the nearest window above it that is the dialog's: a combo
  // box's edit and its drop-down list have no hook of their own here.
  for (HWND w = child; w && w != Wnd(); w = GetParent(w))
    for (const auto& h : Provider->ChildHooks)
      if (h->Wnd() == w && !h->Released()) {
        auto* edit = dynamic_cast<TacEditWnd*>(h.get());
        TsCommonData* d = edit ? edit->SkinData() : nullptr;
        return d && d->IsSkinned(false) && !d->FCustomColor && edit->HasSkinColours() ? edit : nullptr;
      }
  return nullptr;
}

void TacDialogWnd::AfterMessage(gui::TMessage& m) {
  // A hook taken off (also on the way through this message) or without its state follows
  // nothing up: the dialog has its own look again.
  if (Released() || !SkinData()) return;
  HWND w = Wnd();
  switch (m.Msg) {
    case kDmSetDefId:
      // A new default button: children the dialog made since get their hooks, all repainted.
      if (Provider) Provider->HookChildren(w);
      RedrawWindow(w, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
      return;
    case WM_EXITSIZEMOVE:
      NoteUserSize();
      return;
    case WM_ACTIVATE:
      // Activated, the dialog comes up whole, its border window right above it.
      if (LOWORD(m.WParam) != WA_INACTIVE && BorderForm && IsWindow(w)) BorderForm->OwnerActivated();
      return;
    case WM_SYSCOMMAND:
      if (!IsWindow(w)) return;
      if (m.WParam == kDragMove) {
        // The drag ended: the dialog and its border window where the drag left them.
        UpdateWindow(w);
        if (BorderForm && IsWindowVisible(w)) BorderForm->UpdateBorderWindow(false);
      }
      if ((m.WParam & 0xFFF0) == SC_MAXIMIZE || (m.WParam & 0xFFF0) == SC_RESTORE) {
        if (SavedStyle & WS_MAXIMIZEBOX) HotItem = kHitMax;
        SetHotItem(0, true);
      }
      return;
    default:
      return;
  }
}

}  // namespace skin
