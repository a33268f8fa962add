// The speed-button handler in place of the button's window procedure: its state, caption
// and glyph painted from the skin over the parent's background.
#include "skin/hooks/acSpeedButtonHandler.h"

#include <algorithm>

#include "gui/Buttons.h"
#include "gui/Forms.h"
#include "skin/core/acControlPaint.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGlyphDraw.h"
#include "skin/graphics/acSkinText.h"
#include "skin/hooks/acHookPaint.h"

namespace skin {

// Takes over a control's WindowProc, handles paint, hover and skin commands in WndProc, and passes
// what it does not consume to the saved procedure. A WM_PAINT that carries a DC makes PrepareCache
// draw the section, caption and glyph into the state's FCache, which is then copied to that DC.
// Hover and skin changes ask for a new paint instead of drawing at once. GiveBack reinstates the
// saved procedure on WM_DESTROY, on AC_REMOVESKIN or when the handler ends; if the control is
// freed first, Notification clears button_, the pointer the rest tests before touching the
// control.
TacSpeedButtonHandler::TacSpeedButtonHandler(gui::TControl* control, TsCommonData* skinData, TsSkinManager* manager,
                                             const std::string& section)
    : rtl::TComponent(nullptr), button_(control), skinData_(skinData) {
  if (manager && skinData_->GetSkinManager() != manager) skinData_->SetSkinManager(manager);
  if (skinData_->SkinSection().empty() && !section.empty()) skinData_->SetSkinSection(section);
  skinData_->FControl = control;
  skinData_->UpdateSkinIndex(true);
  isTimerButton_ = control->ClassNameIs("TTimerSpeedButton");
  // The old procedure has to be saved before WindowProc is overwritten, because CallOldWndProc and
  // GiveBack both rely on it. The new one captures this handler, so it must not stay installed
  // after the handler is gone.
  vclWindowProc_ = control->WindowProc;
  control->WindowProc = [this](gui::TMessage& m) { WndProc(m); };
  skinData_->FWndProc = control->WindowProc;
  // This registration is what brings opRemove to Notification when the control is freed.
  control->FreeNotification(this);
}

// Gives the procedure back only while the handler is still installed: WM_DESTROY and AC_REMOVESKIN
// have already set restored_, and a freed control has left button_ null.
TacSpeedButtonHandler::~TacSpeedButtonHandler() {
  if (!restored_ && attached_ && button_) {
    GiveBack();
    button_->RemoveFreeNotification(this);
  }
  button_ = nullptr;
  skinData_ = nullptr;
}

TsSkinManager* TacSpeedButtonHandler::Manager() const { return skinData_ ? skinData_->GetSkinManager() : nullptr; }

void TacSpeedButtonHandler::Notification(rtl::TComponent* component, rtl::TOperation op) {
  rtl::TComponent::Notification(component, op);
  if (op == rtl::TOperation::opRemove && component == button_) {
    // The control is going: nothing of it may be touched from now on.
    button_ = nullptr;
    attached_ = false;
    if (skinData_) skinData_->ClearOwner();
  }
}

// Resets the control's procedure and the state's copy of it together, and sets restored_ so that
// it is not done twice. It leaves button_ and the free notification to the caller.
void TacSpeedButtonHandler::GiveBack() {
  if (!button_) return;
  button_->WindowProc = vclWindowProc_;
  if (skinData_) skinData_->FWndProc = vclWindowProc_;
  restored_ = true;
}

// Works on a message of its own, so only Result comes back; changes the old procedure makes to
// WParam or LParam do not reach the caller.
LRESULT TacSpeedButtonHandler::CallOldWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  gui::TMessage m;
  m.Msg = msg;
  m.WParam = wParam;
  m.LParam = lParam;
  if (vclWindowProc_) vclWindowProc_(m);
  return m.Result;
}

int TacSpeedButtonHandler::PaintState() {
  // A control that is not a TSpeedButton fails the cast and has only the skin state's look.
  if (auto* sb = dynamic_cast<gui::TSpeedButton*>(button_))
    if (sb->State() == gui::TButtonState::bsDown || sb->State() == gui::TButtonState::bsExclusive || sb->Down())
      return 2;
  return skinData_->CurrentState();
}

// Measures with the font selected on the cache's canvas, so PrepareCache must assign the button's
// font before it calls Layout. An empty caption or a state without a cache gives a zero size.
gui::TSize TacSpeedButtonHandler::CaptionSize() {
  const std::string text = button_->Caption();
  if (text.empty() || !skinData_->FCache) return {};
  gui::TCanvas& canvas = skinData_->FCache->Canvas();
  SelectObject(canvas.Handle(), canvas.Font().Handle());
  // The caption wraps at 255 pixels here, whatever the button's width.
  TRect r{0, 0, 255, 0};
  DrawTextOnDC(canvas.Handle(), text, r, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK);
  return {r.Right - r.Left, r.Bottom - r.Top};
}

// Collects what SpeedCaptionRect and SpeedGlyphRect need. For a control that is not a TSpeedButton
// the glyph, margin, spacing and layout keep their defaults.
TacSpeedLayout TacSpeedButtonHandler::Layout(int state) {
  TacSpeedLayout l;
  l.Width = button_->Width();
  l.Height = button_->Height();
  l.Caption = CaptionSize();
  l.Shifted = state == 2 && IsContentShifted(*skinData_);
  if (auto* sb = dynamic_cast<gui::TSpeedButton*>(button_)) {
    l.Layout = TacGlyphLayout(int(sb->Layout()));
    l.Margin = sb->Margin();
    l.Spacing = sb->Spacing();
    // The glyph bitmap holds its pictures side by side: 64 pixels with NumGlyphs 4 give a glyph 16
    // wide. The lower bound of 1 prevents a division by zero.
    if (!sb->Glyph().Empty()) l.Glyph = {sb->Glyph().Width() / std::max(1, sb->NumGlyphs()), sb->Glyph().Height()};
  }
  return l;
}

bool TacSpeedButtonHandler::ParentBackground(TacBackgroundCache& bg, gui::TPoint& offset) {
  // The parent's, or for a spin button's own button the spin button's parent.
  gui::TWinControl* parent = button_->Parent();
  offset = {button_->Left(), button_->Top()};
  // The place is summed over both levels: a button at (1, 10) in a spin button at (50, 20) lies at
  // (51, 30) in the outer parent. This branch also sets the state's FSkinIndex, so it has to run
  // before the section is painted.
  if (isTimerButton_ && parent && parent->Parent()) {
    offset = {parent->Left() + button_->Left(), parent->Top() + button_->Top()};
    parent = parent->Parent();
    if (TsSkinManager* m = Manager()) skinData_->FSkinIndex = m->GetSkinIndex("SPEEDBUTTON");
  }
  if (!parent || !parent->HandleAllocated()) return false;
  TacBackgroundQuery q;
  QueryWindowBackground(q, parent->Handle(), false);
  bg = BackgroundQueryToCache(q);
  // Only a bitmap answer with no bitmap, or one of zero width, counts as no background; other
  // kinds are accepted.
  return !(q.Kind == bkBitmap && (!q.Bitmap || q.Bitmap->Width() == 0));
}

void TacSpeedButtonHandler::PrepareCache() {
  TsCommonData& d = *skinData_;
  EnsureCache(d, std::max(0, button_->Width()), std::max(0, button_->Height()));
  d.FCache->Canvas().Font().Assign(&button_->Font());
  TacBackgroundCache bg;
  gui::TPoint offset;
  // Leaving here skips MarkCacheValid, so a cache that was invalid stays so and WM_PAINT copies
  // nothing from it.
  if (!ParentBackground(bg, offset)) return;
  // Read once, so that section, caption and glyph show the same state.
  const int state = PaintState();
  const gui::TRect all{0, 0, d.FCache->Width(), d.FCache->Height()};
  PaintControlSection(d, bg, state, all, offset, *d.FCache);
  const TacSpeedLayout l = Layout(state);
  gui::TCanvas& canvas = d.FCache->Canvas();
  if (!button_->Caption().empty()) {
    SetBkMode(canvas.Handle(), TRANSPARENT);
    WriteControlText(canvas, button_->Caption(), button_->Enabled(), SpeedCaptionRect(l),
                     DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS, &d, state, false);
  }
  if (auto* sb = dynamic_cast<gui::TSpeedButton*>(button_); sb && !sb->Glyph().Empty()) {
    TacGlyphDrawParams p;
    p.Glyph = &sb->Glyph();
    p.NumGlyphs = sb->NumGlyphs();
    p.SkinIndex = d.FSkinIndex;
    p.SkinData = d.GetScaledSkin();
    p.DstBitmap = d.FCache.get();
    p.Rect = SpeedGlyphRect(l);
    p.Enabled = sb->Enabled();
    p.Down = state == 2;
    p.CurrentState = state;
    SetDiscolouredGlyph(p, d, state);
    DrawGlyph(p);
  }
  if (!button_->Enabled()) {
    // The cache begins at the button's corner but the background at the parent's, so the origin
    // moves by the button's offset. This waits until now because PaintControlSection was given the
    // offset separately.
    bg.X += offset.X;
    bg.Y += offset.Y;
    FillKeyPixelsFromBackground(*d.FCache, bg);
  }
  d.MarkCacheValid();
}

// A case that returns has consumed the message; one that breaks lets it reach the old procedure at
// the end.
void TacSpeedButtonHandler::WndProc(gui::TMessage& m) {
  if (!button_) {
    m.Result = CallOldWndProc(m.Msg, m.WParam, m.LParam);
    return;
  }
  TsCommonData& d = *skinData_;
  switch (m.Msg) {
    case WM_DESTROY:
      if (!restored_) {
        // GiveBack needs button_, so it runs before the pointer is cleared. The pointer is cleared
        // before the old procedure runs, so a message arriving during that call no longer touches
        // the control here.
        GiveBack();
        d.ClearOwner();
        gui::TControl* b = button_;
        b->RemoveFreeNotification(this);
        button_ = nullptr;
        attached_ = false;
        vclWindowProc_(m);
      } else {
        m.Result = CallOldWndProc(m.Msg, m.WParam, m.LParam);
      }
      return;
    case WM_PAINT:
      // Without a DC in WParam, or when the skin does not paint, the control's own procedure
      // paints.
      if (m.WParam && HookPaints(&d)) {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        const int saved = SaveDC(dc);
        PrepareCache();
        if (d.FCache && !d.FCacheInvalid)
          BitBlt(dc, 0, 0, button_->Width(), button_->Height(), d.FCache->Canvas().Handle(), 0, 0, SRCCOPY);
        RestoreDC(dc, saved);
        return;
      }
      break;
    case gui::CM_MOUSEENTER:
    case gui::CM_MOUSELEAVE:
      d.FHovered = m.Msg == gui::CM_MOUSEENTER;
      d.InvalidateCache();
      m.Result = CallOldWndProc(m.Msg, m.WParam, m.LParam);
      // The old procedure can run code that frees the control, and Notification then clears
      // button_; hence the second test.
      if (button_) button_->Invalidate();
      return;
    default:
      break;
  }
  if (m.Msg == SM_ALPHACMD) {
    // An LParam of 0 addresses the button whatever its manager; otherwise it must name this
    // state's manager. A new skin, refresh or removal meant for another manager goes on to the old
    // procedure.
    const bool ours = m.LParam == 0 || m.LParam == reinterpret_cast<LPARAM>(Manager());
    switch (m.WParamHi()) {
      case AC_SETNEWSKIN:
      case AC_REFRESH:
        if (!ours) break;
        // Its container may have passed on only the refresh of a new skin, as for windows.
        RenewSkinIndexOnRefresh(m, &d);
        ProcessSkinDataMessage(m, &d);
        if (button_->Visible()) button_->Invalidate();
        return;
      case AC_REMOVESKIN:
        if (!ours || button_->IsDestroying()) break;
        ProcessSkinDataMessage(m, &d);
        if (button_->Visible()) button_->Invalidate();
        // The button paints itself again through its own procedure.
        GiveBack();
        return;
      case AC_ENDPARENTUPDATE:
        if (d.FUpdating) {
          d.ReleasePainting();
          return;
        }
        break;
      case AC_CTRLHANDLED:
        m.Result = 1;
        return;
      case AC_SETSCALE:
        // The form took a new density: the button's frame and glyph come from the skin
        // drawn for it, not from the one it painted with before.
        ProcessSkinCommand(m, &d);
        d.InvalidateCache();
        if (button_->Visible()) button_->Invalidate();
        return;
      case AC_REPAINT:
        d.ReleasePainting();
        d.InvalidateCache();
        // With kRepaintPaintFollows in the low word the cache is still dropped, but no paint is
        // requested.
        if (m.WParamLo() != kRepaintPaintFollows) button_->Invalidate();
        return;
      case AC_GETAPPLICATION:
        m.Result = reinterpret_cast<LRESULT>(gui::Application);
        return;
      case AC_GETOPAQUESECTION:
        ProcessSkinCommand(m, &d);
        return;
      default:
        break;
    }
  }
  m.Result = CallOldWndProc(m.Msg, m.WParam, m.LParam);
}

}  // namespace skin
