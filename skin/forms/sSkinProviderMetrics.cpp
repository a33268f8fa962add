// The provider's measures of its form: caption heights, frame
// and border widths (the AC_GETBORDERWIDTH answer included), icon and title button sizes,
// shadow, cache size and client offsets, the menu line, and the title's layout.
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSkinProviderInternal.h"
#include "skin/hooks/acScrollWnd.h"

#include "skin/forms/acCtrlAdapter.h"

#include <algorithm>

#include "gui/Menus.h"
#include "rtl/Utf.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sConstUnit.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinManagerUnit.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acCaptForm.h"
#include "skin/forms/acFormsStartup.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/forms/sTitleButtons.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"

namespace skin {

using gui::TMessage;
using gui::TFormBorderStyle;

namespace {

constexpr std::string_view kGlobalInfoSection = "GLOBALINFO";

// The system's own version (ntdll's, which the core reads once): the version checks of the
// system answer by the program's manifest, and one without a Windows 10 entry is told 6.2.
bool Windows10OrLater() {
  unsigned major = 0, minor = 0;
  GetWindowsVersion(major, minor);
  return major >= 10;
}

// Windows 8 reports 6.2, so 6.1 answers false while 6.2, 6.3 and 10.0 answer true; the minor
// number counts only when the major one is 6.
bool Windows8OrLater() {
  unsigned major = 0, minor = 0;
  GetWindowsVersion(major, minor);
  return major > 6 || (major == 6 && minor >= 2);
}

// The cast carries the bare number over, so both enumerations must give each border style the same
// value.
TacBorderStyle StyleOf(TFormBorderStyle s) { return TacBorderStyle(int32_t(s)); }

// The title icon's side when neither a size nor a glyph gives it.
int32_t DefaultTitleIconSize(TsSkinProvider& p) {
  TacSkinData* sd = p.SkinData()->GetScaledSkin();
  // The skin's caption height bounds the icon. Without a scaled skin the button offset is taken as
  // 0 and the density as 96, so the icon still gets a size.
  return TitleIconSide(p.CaptionHeight(true), sd ? sd->TitleBtnTop : 0, sd ? sd->PPI : 96);
}

}  // namespace

// ---------------------------------------------------------------- AC_GETBORDERWIDTH

LRESULT TsSkinProvider::FrameWidthAnswer(LPARAM lParam) {
  const int32_t ppi = form_ ? GetControlPPI(form_) : 96;
  const WORD lo = LOWORD(lParam), hi = HIWORD(lParam);
  if (lo == 1) return SysFrameMetric(SM_CXFRAME, FormHandle(), ppi) + PaddedBorder();
  if (lo == 2) return SysFrameMetric(SM_CXFIXEDFRAME, FormHandle(), ppi) + PaddedBorder();
  // The scroll hook knows the frame apart from the bars beside the client area.
  if (ScrollHook && !ScrollHook->Released() && ScrollHook->Borders().Left > 0)
    return ScrollHook->Borders().Left - FormBorderWidth();
  RECT wr{}, cr{};
  GetWindowRect(FormHandle(), &wr);
  GetClientRect(FormHandle(), &cr);
  // Half of what the window has beyond its client area is one side's frame, which takes both sides
  // as equal. A window 816 wide with an 800 wide client area gives (816 - 800) / 2 = 8, less
  // FormBorderWidth.
  int32_t w = ((wr.right - wr.left) - (cr.right - cr.left)) / 2 - FormBorderWidth();
  // A window whose client area fills it measures zero, so the high word then chooses the system's
  // metric; with neither 1 nor 2 there the width stays 0 and just the padding is answered.
  if (w == 0)
    w = hi == 1   ? SysFrameMetric(SM_CXFRAME, FormHandle(), ppi)
        : hi == 2 ? SysFrameMetric(SM_CXFIXEDFRAME, FormHandle(), ppi)
                  : 0;
  return w + PaddedBorder();
}

// ---------------------------------------------------------------- metrics

int32_t TsSkinProvider::GetSysCaptionHeight(int32_t ppi) {
  if (!form_) return 0;
  if (ppi == 0) ppi = GetControlPPI(form_);
  // Being minimized matters twice: it takes part in the choice between the normal and the small
  // caption metric, and it leaves titleGrowth_ out. A system caption of 23 with a growth of 12
  // gives 35 for a normal window.
  const bool iconic = IsIconic(FormHandle()) != FALSE;
  const TacCaptionMetric metric = SysCaptionMetric(StyleOf(form_->BorderStyle), Windows10OrLater(), iconic);
  // The caption the window has: the system's, and what the frame computation added to it.
  sysCaptionHeight_ =
      SysFrameMetric(metric == TacCaptionMetric::Caption ? SM_CYCAPTION : SM_CYSMCAPTION, FormHandle(), ppi) +
      (iconic ? 0 : titleGrowth_);
  return sysCaptionHeight_;
}

// Works out how much taller the caption should be, without storing it. The answer is 0 whenever
// the skin does not paint the system's own frame: no skin, a border window in its place,
// non-client drawing off, no border, a minimized window or a style without a caption.
int32_t TsSkinProvider::WantedTitleGrowth() {
  HWND wnd = FormHandle();
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so it has to be compared as a whole; a
  // plain non-zero test would take a window with a mere border for a captioned one.
  if (!form_ || !wnd || !skinData_ || !IsSkinnedBranch() || BorderForm || !DrawNonClient() || !HasBorder() ||
      IsIconic(wnd) || (GetWindowLongW(wnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
    return 0;
  const bool child = GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD;
  // A maximized MDI child's caption lies above its frame's client area, hidden there.
  if (child && IsZoomed(wnd)) return 0;
  // Minimized windows have already left above, so the iconic argument can be a constant false.
  const TacCaptionMetric metric = SysCaptionMetric(StyleOf(form_->BorderStyle), Windows10OrLater(), false);
  return WindowTitleGrowth(wnd, GetOwnBorderWidth(false), metric == TacCaptionMetric::SmallCaption,
                           skinData_->FPixelsPerInch, GetControlPPI(form_));
}

int32_t WindowTitleGrowth(HWND wnd, int32_t ownBorder, bool smallCaption, int32_t scale, int32_t density) {
  // The density passed in is replaced by the one FrameDensityOf gives for this window, so that the
  // caption metric and the growth worked out from it rest on the same value.
  density = FrameDensityOf(wnd, density);
  // The whole band above the client area grows: the frame's top edge stays at the system's
  // density, and the skin's title, drawn over both, is as high as both scaled.
  const int32_t caption = SysFrameMetric(smallCaption ? SM_CYSMCAPTION : SM_CYCAPTION, wnd, density);
  return TitleBandGrowth(ownBorder, caption, scale, density);
}

int32_t TsSkinProvider::WantedMenuRowHeight() {
  // The line grows as the caption above it does, by the skin's scale over the density the
  // system lays the window's frame out at; it keeps its rows while the form is minimized or
  // takes a border window.
  if (!form_ || !form_->Menu() || !FormHandle() || !skinData_ || !IsSkinnedBranch() || !DrawNonClient()) return 0;
  const int32_t density = FrameDensityOf(FormHandle(), GetControlPPI(form_)), scale = skinData_->FPixelsPerInch;
  // A row of 20 at scale 144 over density 96 becomes 20 * 144 / 96 = 30. Where the scale is not
  // above the density the answer is 0, which asks for no height of its own, and the test for a
  // positive density also keeps the division valid.
  return density > 0 && scale > density ? ::MulDiv(SysMenuRowHeight(FormHandle()), scale, density) : 0;
}

bool TsSkinProvider::HasBorder() {
  if (!form_) return false;
  // A child window counts as bordered even with bsNone, since its window style decides there and
  // not the form's property.
  return form_->BorderStyle != TFormBorderStyle::bsNone || (GetWindowLongW(FormHandle(), GWL_STYLE) & WS_CHILD);
}

// Gathers the window's state and leaves the decision to the free function. Asking for the system's
// caption on the way also refreshes sysCaptionHeight_, at the form's own density.
int32_t TsSkinProvider::CaptionHeight(bool useSkin) {
  TacCaptionQuery q;
  q.HasBorder = HasBorder();
  q.HasCaption = (GetWindowLongW(FormHandle(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  q.Iconic = IsIconic(FormHandle()) != FALSE;
  q.UseSkin = useSkin;
  q.BorderFormTitleHeight = GetBorderFormTitleHeight();
  q.TallTitleMaximized = TallTitleMaximized && BorderForm;
  q.SysCaptionHeight = GetSysCaptionHeight();
  // The qualifier is needed: inside the class the bare name would find this method and not the
  // free function.
  return skin::CaptionHeight(q);
}

// Collects what both GetBorderWidth and GetOwnBorderWidth decide from, so that the two differ just
// in the rule applied to the same facts.
TacBorderWidthQuery TsSkinProvider::BorderWidthQuery(bool useSkin) {
  TacBorderWidthQuery q;
  q.Style = uint32_t(GetWindowLongW(FormHandle(), GWL_STYLE));
  q.UseSkin = useSkin;
  q.HasBorderForm = BorderForm != nullptr;
  q.BorderFormManaged = skinData_ && skinData_->GetSkinManager();
  q.SkinBorderWidth = GetSkinBorderWidth();
  // The system version is asked for only when there is a border window; without one the field is
  // false on every system.
  q.Windows8OrLater = q.HasBorderForm && Windows8OrLater();
  const int32_t kind = FrameKindOfStyle(q.Style);
  // Frame kinds count from 1 and the answers from 0, so kind 1 fills Answers[0]. Just the kind
  // that the window's style has is asked for; the other entries keep their initial value.
  q.Answers[kind - 1] = int32_t(FrameWidthAnswer(kind));
  return q;
}

int32_t TsSkinProvider::GetBorderWidth(bool useSkin) { return BorderWidth(BorderWidthQuery(useSkin)); }
int32_t TsSkinProvider::GetOwnBorderWidth(bool useSkin) { return OwnBorderWidth(BorderWidthQuery(useSkin)); }

// Gives 0 without a border window, a manager or a scaled skin, so the width rules get a plain
// number in each of these cases.
int32_t TsSkinProvider::GetSkinBorderWidth() {
  TacSkinData* sd = skinData_ && skinData_->GetSkinManager() ? skinData_->GetScaledSkin() : nullptr;
  return BorderForm && sd ? sd->BorderWidth : 0;
}

int32_t TsSkinProvider::GetBorderFormTitleHeight() {
  TacSkinData* sd = BorderForm && skinData_ ? skinData_->GetScaledSkin() : nullptr;
  if (!sd) return 0;
  return skin::BorderFormTitleHeight(true, IsZoomed(FormHandle()) != FALSE, sd->TitleHeight, sd->MaxTitleHeight);
}

// Weighs the skin's caption against the system's. Without a border window there is no room outside
// the form's own frame to draw in, hence 0; CacheHeight and BorderMargins build on this.
int32_t TsSkinProvider::GetExtraTitleHeight() {
  if (!BorderForm) return 0;
  return ExtraTitleHeight(true, CaptionHeight(true), CaptionHeight(false), GetBorderWidth(false));
}

int32_t TsSkinProvider::GetExtraBorderWidth() {
  if (!BorderForm) return 0;
  return ExtraBorderWidth(true, GetBorderWidth(true), GetBorderWidth(false));
}
int32_t TsSkinProvider::FrameWidth(bool useSkin) { return GetBorderWidth(useSkin) + FormBorderWidth(); }
// The vertical measure starts from the own border width, where FrameWidth starts from
// GetBorderWidth, so the two must not be swapped even where they happen to be equal.
int32_t TsSkinProvider::FrameHeight(bool useSkin) {
  return GetOwnBorderWidth(useSkin) + FormBorderWidth();
}

// Only the two sizeable styles get padding. FrameWidthAnswer adds it to its answers, except to the
// one that comes from the scroll hook.
int32_t TsSkinProvider::PaddedBorder() {
  if (!form_) return 0;
  if (form_->BorderStyle != TFormBorderStyle::bsSizeable && form_->BorderStyle != TFormBorderStyle::bsSizeToolWin)
    return 0;
  return SysFrameMetric(SM_CXPADDEDBORDER, FormHandle(), GetWindowPPI(FormHandle()));
}

bool TsSkinProvider::HasSystemMenu() { return form_ && (form_->BorderIcons & gui::biSystemMenu); }

// False while either the provider or its form is still being loaded, when properties may be set
// but the rest of the state is not yet complete.
bool TsSkinProvider::OptionsLive() const {
  return form_ && !(ComponentState() & rtl::csLoading) && !(form_->ComponentState() & rtl::csLoading);
}

bool TsSkinProvider::IconVisible() {
  if (!form_ || !TitleIcon.Visible || !boolProps_[2]) return false;
  if (form_->BorderStyle != TFormBorderStyle::bsSingle && form_->BorderStyle != TFormBorderStyle::bsSizeable)
    return false;
  // FALSE asks for the menu the window has; TRUE would reset it to the system's default and lose
  // changes made to it.
  return FormHandle() && GetSystemMenu(FormHandle(), FALSE) != nullptr;
}

// A set width wins over the glyph's, and the glyph's over the default worked out from the caption.
// A hidden icon is 0 wide, whatever its settings say.
int32_t TsSkinProvider::IconWidth() {
  if (!IconVisible()) return 0;
  if (TitleIcon.Width > 0) return TitleIcon.Width;
  return TitleIcon.Glyph().Empty() ? DefaultTitleIconSize(*this) : TitleIcon.Glyph().Width();
}

int32_t TsSkinProvider::IconHeight() {
  if (!IconVisible()) return 0;
  if (TitleIcon.Height > 0) return TitleIcon.Height;
  return TitleIcon.Glyph().Empty() ? DefaultTitleIconSize(*this) : TitleIcon.Glyph().Height();
}

// The close button's picture stands for the height of them all. The default size steps in when
// there is no scaled skin, no such picture, or a picture with no height.
int32_t TsSkinProvider::TitleButtonHeight() {
  TacSkinData* sd = skinData_->GetScaledSkin();
  const TsMaskData* e = sd ? Element(sd, sd->TitleBtnImages[tgClose]) : nullptr;
  return e && e->FrameHeight > 0 ? e->FrameHeight : kDefaultTitleButtonSize;
}

int32_t TsSkinProvider::TitleButtonWidth(int32_t glyphIndex) {
  TacSkinData* sd = skinData_->GetScaledSkin();
  // The index is checked before it reaches the table, so a button without a glyph may pass a
  // negative one and gets the default width.
  const TsMaskData* e =
      sd && glyphIndex >= 0 && glyphIndex < kTitleButtonImages ? Element(sd, sd->TitleBtnImages[size_t(glyphIndex)]) : nullptr;
  return e && e->FrameWidth > 0 ? e->FrameWidth : kDefaultTitleButtonSize;
}

int32_t TsSkinProvider::SysButtonCount() {
  return skin::SysButtonCount(SysButtonsOf(form_, FormHandle(), SystemMenu.get()));
}

bool TsSkinProvider::RightToLeft() {
  // The form's order counts only where the program reads right to left at all: a form made
  // while it did keeps its order, but the program that reads left to right again shows it
  // left to right, title included.
  if (form_) return form_->UseRightToLeftAlignment();
  return FormHandle() && (GetWindowLongW(FormHandle(), GWL_EXSTYLE) & WS_EX_RTLREADING);
}

bool TsSkinProvider::RTLSysButtons() {
  TsSkinManager* m = skinData_ ? skinData_->GetSkinManager() : nullptr;
  return RightToLeft() && m && m->ButtonsOptions.AllowRTLSysButtons;
}

bool TsSkinProvider::DrawNonClient() {
  TsSkinManager* m = skinData_ ? skinData_->GetSkinManager() : nullptr;
  return boolProps_[1] && m && m->Options.GetOption(6);
}

bool TsSkinProvider::GripVisible() {
  return GripMode == TsGripMode::gmRightBottom && !IsZoomed(FormHandle()) &&
         (GetWindowLongW(FormHandle(), GWL_STYLE) & WS_THICKFRAME);
}

// The main form is left out, as it is minimized to the task bar. With no application object there
// is no main form to compare with, and each minimized form counts.
bool TsSkinProvider::IconicNotMain() {
  return IsIconic(FormHandle()) && !(gui::Application && gui::Application->MainForm() == form_);
}

// Passing true asks for the maximized height ahead of the change; passing false still gives it
// when the window is already maximized.
int32_t TsSkinProvider::SkinTitleHeight(bool maximized) {
  TacSkinData* sd = skinData_->GetScaledSkin();
  if (!sd) return 0;
  return maximized || IsZoomed(FormHandle()) ? sd->MaxTitleHeight : sd->TitleHeight;
}

int32_t TsSkinProvider::ExtraMaxTitleHeight(bool maximized) {
  // A skin title of 40 over a system caption of 23 leaves 40 - (23 + 4) = 13; a title of 25 would
  // come out at -2 and is held at 0.
  return std::max(0, SkinTitleHeight(maximized) - (GetSysCaptionHeight() + 4));
}

void TsSkinProvider::UpdateSysMetrics(int32_t ppi) {
  // GetSysCaptionHeight returns early without a form, and the -1 then stays as the mark of an
  // unknown height in place of an outdated one.
  sysCaptionHeight_ = -1;
  GetSysCaptionHeight(ppi);
  SysFrameWidth = SysFrameMetric(SM_CXFRAME, FormHandle(), ppi);
  SysFixedFrameWidth = SysFrameMetric(SM_CXFIXEDFRAME, FormHandle(), ppi);
  SysPaddedBorder = SysFrameMetric(SM_CXPADDEDBORDER, FormHandle(), ppi);
}

// Refreshes this one field at the form's density, or at 96 without a form, where UpdateSysMetrics
// takes the density from its caller.
int32_t TsSkinProvider::UpdateFrameWidth() {
  SysFrameWidth = SysFrameMetric(SM_CXFRAME, FormHandle(), form_ ? GetControlPPI(form_) : 96);
  return SysFrameWidth;
}

int32_t TsSkinProvider::UpdateFixedFrameWidth() {
  SysFixedFrameWidth = SysFrameMetric(SM_CXFIXEDFRAME, FormHandle(), form_ ? GetControlPPI(form_) : 96);
  return SysFixedFrameWidth;
}

int32_t TsSkinProvider::SmallGlyphWidth() {
  TacSkinData* sd = skinData_->GetScaledSkin();
  const TsMaskData* e = sd ? Element(sd, sd->TitleBtnImages[tgSmallClose]) : nullptr;
  return e && e->FrameWidth > 0 ? e->FrameWidth : 16;
}

int32_t TsSkinProvider::SmallGlyphHeight() {
  TacSkinData* sd = skinData_->GetScaledSkin();
  const TsMaskData* e = sd ? Element(sd, sd->TitleBtnImages[tgSmallClose]) : nullptr;
  return e && e->FrameHeight > 0 ? e->FrameHeight : 16;
}

gui::TPoint TsSkinProvider::FormScreenOrigin() {
  HWND wnd = FormHandle();
  if (form_ && form_->FormStyle == gui::TFormStyle::fsMDIChild) {
    // An MDI child's corner is worked back from its client area, across the skin's border and
    // caption. A client area at (108, 131) with borders of 8 and a caption of 23 puts the corner
    // at (100, 100); a minimized child has no caption height taken off.
    POINT p{0, 0};
    ClientToScreen(wnd, &p);
    const int32_t top = GetOwnBorderWidth(true) + (IsIconic(wnd) ? 0 : CaptionHeight(true));
    return {p.x - GetBorderWidth(true), p.y - top};
  }
  RECT r{};
  GetWindowRect(wnd, &r);
  return {r.left, r.top};
}

gui::TPoint TsSkinProvider::ScreenToForm(int32_t x, int32_t y) {
  const gui::TPoint o = FormScreenOrigin();
  return {x - o.X, y - o.Y};
}

int32_t TsSkinProvider::TitleOffsetY() {
  TacSkinData* sd = skinData_->GetScaledSkin();
  return TitleOffsetYFor(BorderForm != nullptr, IsZoomed(FormHandle()) != FALSE, GetShadowSize(),
                         sd ? sd->TitleBtnTop : 0);
}

// Without a border window or a scaled skin the margins are all zero, so callers can add them
// without asking first.
TacRect TsSkinProvider::GetShadowSize() const {
  TacSkinData* sd = BorderForm && skinData_ ? skinData_->GetScaledSkin() : nullptr;
  if (!sd) return {};
  // In UWP mode the form is framed by the skin's window shadow, whatever extended border
  // the skin has.
  return GetBoolProp(4) ? UWPShadowMargins(sd->WndShadowSize, sd->WndShadowOffset) : sd->FormShadowMargins;
}

int32_t TsSkinProvider::CacheWidth() {
  RECT wr{};
  GetWindowRect(FormHandle(), &wr);
  return CacheWidthFor(wr.right - wr.left, IconicNotMain(), BorderForm != nullptr, GetExtraBorderWidth(), GetShadowSize());
}

int32_t TsSkinProvider::CacheHeight() {
  RECT wr{};
  GetWindowRect(FormHandle(), &wr);
  // A minimized form other than the main one is sized from its skinned border and caption, not
  // from its window rectangle.
  const int32_t h = IconicNotMain() ? GetOwnBorderWidth(true) + CaptionHeight(true) + 2 : wr.bottom - wr.top;
  if (!BorderForm) return h;
  const TacRect s = GetShadowSize();
  // A window 600 high with 10 of extra title, 4 of extra border and a shadow of 8 above and 12
  // below needs an image 634 high.
  return h + GetExtraTitleHeight() + GetExtraBorderWidth() + s.Top + s.Bottom;
}

// Takes a fresh reading of the window for the free functions that work out the client offsets, so
// each caller sees the present size and state. It reads the border style from form_, which must be
// set.
TacClientQuery TsSkinProvider::ClientQuery() {
  TacClientQuery q;
  RECT wr{}, cr{};
  GetWindowRect(FormHandle(), &wr);
  GetClientRect(FormHandle(), &cr);
  const LONG style = GetWindowLongW(FormHandle(), GWL_STYLE);
  q.WindowWidth = wr.right - wr.left;
  q.WindowHeight = wr.bottom - wr.top;
  q.ClientWidth = cr.right - cr.left;
  q.ClientHeight = cr.bottom - cr.top;
  q.StyleBorder = (style & WS_BORDER) != 0;
  q.StyleCaption = (style & WS_CAPTION) == WS_CAPTION;
  q.Iconic = IsIconic(FormHandle()) != FALSE;
  q.Style = StyleOf(form_->BorderStyle);
  q.FrameWidthSkin = FrameWidth(true);
  q.FrameHeightSkin = FrameHeight(true);
  q.OwnBorderWidth = GetOwnBorderWidth(true);
  q.CaptionHeight = CaptionHeight(true);
  q.FormBorderWidth = FormBorderWidth();
  q.Shadow = GetShadowSize();
  // With a border window the image is the border window's: the client lies below the skin's
  // title and the menu lines, right of the skin's frame.
  q.HasBorderForm = BorderForm != nullptr;
  // The form's own skinned bars lie in the frame beside and below the client area.
  if (ScrollHook && !ScrollHook->Released()) {
    q.VertScrollWidth = ScrollHook->VisibleScrollBarSize(true);
    q.HorzScrollHeight = ScrollHook->VisibleScrollBarSize(false);
  }
  // Menu lines are handed over only with a border window, whose image has to hold them; otherwise
  // both fields keep their initial value.
  if (q.HasBorderForm && HasMenuLine()) {
    q.MenuLines = GetMenuLineCount();
    q.MenuLineHeight = MenuLineHeight();
  }
  return q;
}

int32_t TsSkinProvider::ClientOffsetX() { return skin::ClientOffsetX(ClientQuery()); }
int32_t TsSkinProvider::ClientOffsetY() { return skin::ClientOffsetY(ClientQuery()); }
gui::TRect TsSkinProvider::ClientAreaRect() { return ToGui(skin::ClientAreaRect(ClientQuery())); }
int32_t TsSkinProvider::CaptionBandHeight() { return skin::CaptionBandHeight(ClientQuery()); }

// ---------------------------------------------------------------- title layout

TacTitleInput TsSkinProvider::TitleInput() {
  TacTitleInput in;
  TacSkinData* sd = skinData_->GetScaledSkin();
  TsSkinManager* m = skinData_->GetSkinManager();
  if (sd) {
    in.BILeft = sd->TitleBtnLeft, in.BIRight = sd->TitleBtnRight, in.BITop = sd->TitleBtnTop;
    in.BISpace = sd->TitleBtnSpace, in.Spacing = sd->ScaleInt(4);
    in.CenterOffset = sd->CenterOffset, in.TitleHeight = sd->TitleHeight, in.MaxTitleHeight = sd->MaxTitleHeight;
    // The system buttons' glyphs are read as one unbroken run of indexes up to tgSmallHelp, so a
    // new one has to fit that run and the two size arrays. A picture the skin lacks keeps its
    // initial size.
    for (int i = 0; i <= tgSmallHelp; ++i)
      if (const TsMaskData* e = Element(sd, sd->TitleBtnImages[size_t(i)]))
        in.GlyphWidths[i] = e->FrameWidth, in.GlyphHeights[i] = e->FrameHeight;
    if (const TsMaskData* e = Element(sd, sd->TitleBtnImages[tgUserSkinned])) in.TitleButtonMaskWidth = e->FrameWidth;
  }
  if (m) in.BIVAlign = m->CommonInfo().TitleIconAlign;
  in.TitleButtonHeight = TitleButtonHeight();
  in.NormalTitle = IsNormalTitle(StyleOf(form_->BorderStyle));
  in.Zoomed = IsZoomed(FormHandle()) != FALSE;
  in.MinimizedNotMain = IconicNotMain();
  in.RTLSysButtons = RTLSysButtons();
  in.Buttons = SysButtonsOf(form_, FormHandle(), SystemMenu.get());
  in.CacheWidth = CacheWidth();
  in.CaptionHeight = CaptionHeight(true);
  in.BorderWidthSkin = GetBorderWidth(true);
  in.OwnBorderWidthSkin = GetOwnBorderWidth(true);
  in.FrameWidthZoomed = SysFrameMetric(SM_CXFRAME, FormHandle(), GetControlPPI(form_));
  in.Shadow = GetShadowSize();
  in.HasBorderForm = BorderForm != nullptr;
  in.IconVisible = IconVisible();
  in.IconWidth = IconWidth();
  in.IconHeight = IconHeight();
  AddUserButtons(in);
  return in;
}

// Builds the whole input anew, so the width follows the present state and not the last
// UpdateTitleLayout.
int32_t TsSkinProvider::TitleButtonsWidth() { return skin::TitleButtonsWidth(TitleInput()); }

bool TsSkinProvider::HasVisibleMainMenu() {
  // An AutoMerge menu's items show in the main form's bar, never in this form's line.
  if (!form_ || !form_->Menu() || form_->Menu()->AutoMerge || form_->Menu()->Items()->Count() == 0) return false;
  return form_->FormStyle != gui::TFormStyle::fsMDIChild && form_->BorderStyle != TFormBorderStyle::bsDialog;
}

// Looks for an item that is really visible, where HasVisibleMainMenu is content with a menu that
// has items at all. An MDI form with nothing of its own to show may still have a line through its
// active child.
bool TsSkinProvider::HasMenuLine() {
  if (!form_ || form_->BorderStyle == TFormBorderStyle::bsDialog || form_->FormStyle == gui::TFormStyle::fsMDIChild ||
      !form_->Menu() || form_->Menu()->AutoMerge)
    return false;
  auto anyVisible = [](gui::TMainMenu* menu) {
    // The null test sits in the loop condition, so a child without a menu simply answers false.
    for (int i = 0; menu && i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Visible()) return true;
    return false;
  };
  if (anyVisible(form_->Menu())) return true;
  // The active child's menu fills an MDI form's line too.
  gui::TCustomForm* child = form_->FormStyle == gui::TFormStyle::fsMDIForm ? form_->ActiveMDIChild() : nullptr;
  return child && anyVisible(child->Menu());
}

int32_t TsSkinProvider::MenuLineHeight() {
  if (!HasVisibleMainMenu()) return 0;
  return MenuRowHeight(FormHandle()) - 1;
}

int32_t TsSkinProvider::MenuLineTop() { return GetOwnBorderWidth(true) + CaptionHeight(true) + GetShadowSize().Top; }

int32_t TsSkinProvider::GetMenuLineCount() {
  // -1 means not counted yet. The count is kept after the first call, zero included, so a changed
  // menu or a new wrapping shows only once the field is set back to -1.
  if (MenuLineCount != -1) return MenuLineCount;
  HWND wnd = FormHandle();
  RECT item{};
  if (!form_ || !form_->Menu() || IsIconic(wnd) || !GetMenu(wnd) || !GetMenuItemRect(wnd, GetMenu(wnd), 0, &item)) {
    MenuLineCount = 0;
    return 0;
  }
  RECT wr{}, cr{};
  GetWindowRect(wnd, &wr);
  GetClientRect(wnd, &cr);
  // The client area's top in screen coordinates, reached from the window's bottom edge, because
  // the item rectangle is in screen coordinates too. A bottom at 700, a client height of 500 and a
  // frame of 8 give 192 when FormBorderWidth is 0.
  int32_t clientTop = wr.bottom - cr.bottom - FrameHeight(false) - 2 * FormBorderWidth();
  // A skinned horizontal bar lies between the client area and the bottom frame.
  if (ScrollHook && !ScrollHook->Released()) clientTop -= ScrollHook->VisibleScrollBarSize(false);
  MenuLineCount = MenuLineCountFor(item.bottom, clientTop, MenuRowHeight(wnd));
  return MenuLineCount;
}

// Sets what the buttons are, their hit codes and glyphs, and leaves their rectangles to
// UpdateTitleLayout.
void TsSkinProvider::InitTitleButtons() {
  if (!form_) return;
  // The title buttons' pictures are the skin's GLOBALINFO ones: a skin without that section
  // leaves the buttons as they are.
  TsSkinManager* m = skinData_ ? skinData_->GetSkinManager() : nullptr;
  if (!m || m->GetSkinIndex(kGlobalInfoSection) < 0) return;
  NormalTitle = IsNormalTitle(StyleOf(form_->BorderStyle));
  MinBtn.HitCode = kHitMin, MaxBtn.HitCode = kHitMax, CloseBtn.HitCode = kHitClose, HelpBtn.HitCode = kHitHelp;
  const TacSysButtons b = SysButtonsOf(form_, FormHandle(), SystemMenu.get());
  // The glyphs depend on the present window state, so a form that was maximized, restored or
  // minimized needs this choice made again.
  const TacGlyphIndexes g = TitleGlyphIndexes(NormalTitle, b.MinVisible || b.MaxVisible, IsZoomed(FormHandle()) != FALSE,
                                              IconicNotMain());
  CloseBtn.GlyphIndex = uint8_t(g.Close), MaxBtn.GlyphIndex = uint8_t(g.Max);
  MinBtn.GlyphIndex = uint8_t(g.Min), HelpBtn.GlyphIndex = uint8_t(g.Help);
  for (TacTitleButtonData* t : {&MinBtn, &MaxBtn, &HelpBtn, &CloseBtn}) t->NormalTitle = NormalTitle;
  // A maximized child's buttons in an MDI form's menu line take the small glyphs.
  if (form_->FormStyle == gui::TFormStyle::fsMDIForm) {
    MDIMin.GlyphIndex = uint8_t(tgSmallMin), MDIMax.GlyphIndex = uint8_t(tgSmallMax);
    MDIClose.GlyphIndex = uint8_t(tgSmallClose);
    for (TacTitleButtonData* t : {&MDIMin, &MDIMax, &MDIClose}) t->NormalTitle = false;
  }
}

// Runs the layout once and copies its result into the provider's fields. Glyph indexes and hit
// codes set by InitTitleButtons are overwritten here by the layout's own.
void TsSkinProvider::UpdateTitleLayout() {
  if (!form_) return;
  const TacTitleLayout t = LayoutTitle(TitleInput());
  TitleVCenter = t.TitleVCenter;
  TitleBottom = t.TitleBottom;
  IconRect = ToGui(t.IconRect);
  // Copies these four members one by one, so whatever other state a button's data holds outlives a
  // new layout.
  auto take = [](TacTitleButtonData& d, const TacTitleButtonPlace& p) {
    d.Rect = ToGui(p.Rect);
    d.GlyphIndex = uint8_t(p.GlyphIndex);
    d.HitCode = p.HitCode;
    d.NormalTitle = p.NormalTitle;
  };
  take(CloseBtn, t.Close);
  take(MaxBtn, t.Max);
  take(MinBtn, t.Min);
  take(HelpBtn, t.Help);
  TakeTitleExtras(t);
}

}  // namespace skin
