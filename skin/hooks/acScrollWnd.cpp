// The skinned scroll bars of a window: their room and hit tests, their painting from the
// skin, and the mouse and scroll messages they run.
#include "skin/hooks/acScrollWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "gui/StdCtrls.h"

#include "skin/core/acControlUtils.h"
#include "skin/core/acSkinData.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acSBUtils.h"
#include "gui/WindowTable.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acBitmap32.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acGradientGdi.h"
#include "skin/graphics/acShapesGdi.h"
#include "skin/graphics/acSkinMask.h"
#include "skin/graphics/acSkinSection.h"

namespace skin {

namespace {

// One bar is tracked at a time: the mouse is captured while a button is down on it.
struct TTracking {
  // Null while no press is running. MouseMove, ButtonUp and Timer compare it with themselves
  // before they use the rest of the record, so an end of tracking resets the whole record at once.
  TacScrollWnd* Wnd = nullptr;
  int BarKind = -1;
  UINT ScrollMsg = 0;
  // The part the press began on stays fixed until the button goes up. PressedHotPart beside it
  // follows the mouse: it falls to bpNone when the mouse slides onto another part, and then
  // neither the pressed look nor the repeated scrolling goes on.
  int PressedPart = bpNone;
  int PressedHotPart = bpNone;
  int32_t LastTrackPos = 0;  // relative to nMin
  // Taken when the press begins and kept for the drag, so the thumb does not change its length
  // under the mouse when the window changes its range or page meanwhile.
  int32_t ThumbSize = 0;
  // Distance along the bar from the thumb's start to the mouse. DragStep hands it to
  // DraggedThumbStart, so the thumb stays held at the point where it was seized.
  int32_t MouseOffset = 0;
  // Id of the running delay or repeat timer, 0 when there is none. It has to be killed before the
  // record is reset, or the id is lost.
  uintptr_t Timer = 0;
  // Where the pressed thumb stood and the position it showed: a thumb at that place again
  // stands for that position, which the way back from pixels need not give exactly.
  int32_t PressThumbStart = INT32_MIN;
  // Relative to nMin, as LastTrackPos is, so that DragStep can compare the two directly.
  int32_t PressPos = 0;
};
TTracking g_track;

struct THover {
  HWND Wnd = nullptr;
  int BarKind = -1;
  int Part = bpNone;
  // Screen rectangle of the bar, taken when the hover begins. The hover timer tests the cursor
  // against this copy instead of computing the bar's place at every tick.
  TBarRect BarRect;
};
THover g_hover;
// Set while NcHitTest runs. Naming the hovered window or calling the old procedure may ask for
// another hit test, and the nested one is then answered at once.
bool g_inNcHitTest = false;

// Right and bottom edges are outside: a bar from 100 to 117 holds the pixels 100 to 116, so a
// point on the border of two neighbouring rectangles belongs to one of them.
bool Inside(const TBarRect& r, POINT p) { return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom; }

int32_t BarLength(const TBarRect& r, bool horizontal) { return horizontal ? r.Right - r.Left : r.Bottom - r.Top; }
int32_t BarStart(const TBarRect& r, bool horizontal) { return horizontal ? r.Left : r.Top; }

}  // namespace

// Gives the values as they were last read into FScrollInfo and does not ask the system.
// UpdateScrollInfo, or PaintBar without a drag, has to run first if fresh values matter.
TBarScrollInfo TacScrollBar::Info() const {
  TBarScrollInfo si;
  si.nMin = FScrollInfo.nMin;
  si.nMax = FScrollInfo.nMax;
  si.nPage = FScrollInfo.nPage;
  si.nPos = FScrollInfo.nPos;
  si.nTrackPos = FScrollInfo.nTrackPos;
  return si;
}

TacScrollWnd* GetScrollWnd(HWND wnd) { return static_cast<TacScrollWnd*>(ScrollHookProp().Get(wnd)); }

TacScrollBar* GetScrollBarOf(HWND wnd, int kind) {
  TacScrollWnd* w = GetScrollWnd(wnd);
  if (!w || (kind != SB_HORZ && kind != SB_VERT)) return nullptr;
  return kind == SB_HORZ ? &w->HorzBar() : &w->VertBar();
}

// SB_BOTH sets both bars. The result tells whether the window has a hook, not whether a bar was
// changed: another kind leaves both bars alone and still gives true.
bool SetMinThumbSize(HWND wnd, int kind, int32_t size) {
  TacScrollWnd* w = GetScrollWnd(wnd);
  if (!w) return false;
  if (kind == SB_HORZ || kind == SB_BOTH) w->HorzBar().FMinThumbSize = size;
  if (kind == SB_VERT || kind == SB_BOTH) w->VertBar().FMinThumbSize = size;
  return true;
}

// Relative to nMin, so a caller that wants the window's own position has to add nMin. It is 0
// while nothing is tracked, because a reset puts the default back.
int32_t LastTrackPos() { return g_track.LastTrackPos; }

// The scroll message has just 16 bits for the position, so the full value travels a second way: in
// lParam for a window that asks for it, or through the window's scroll information while the thumb
// is dragged. The two skin commands frame the message and carry its code and number.
void SendScrollMessage(HWND wnd, UINT msg, int code, bool setPos, int32_t pos) {
  const LPARAM announce = MAKELPARAM(WORD(code), WORD(msg));
  // An answer of 1 means that the window takes the whole 32-bit position from lParam. For other
  // windows lParam stays 0, as it is for a window's own scroll bars.
  const bool readsPos = SendSkinCommand(wnd, AC_BEFORESCROLL, announce) == 1;
  LPARAM lParam = 0;
  if (readsPos) {
    lParam = pos;
  } else if (setPos && code == SB_THUMBTRACK) {
    // Set without a redraw, so that a handler which calls GetScrollInfo finds the full position
    // while the system draws no bar of its own for it.
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(wnd, msg == WM_HSCROLL ? SB_HORZ : SB_VERT, &si, FALSE);
  }
  // The position is held within 0 to 65535 before it is cut to a word: 70000 goes out as 65535,
  // where a plain cut would give 4464, and -5 goes out as 0.
  SendMessageDirect(wnd, msg, MAKEWPARAM(WORD(code), WORD(std::clamp<int32_t>(pos, 0, 0xFFFF))), lParam);
  SendSkinCommand(wnd, AC_AFTERSCROLL, announce);
}

bool TacScrollWnd::ShiftDown() const { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

TacScrollWnd::TacScrollWnd() {
  horz_.FKind = SB_HORZ;
  vert_.FKind = SB_VERT;
}

TacScrollWnd::~TacScrollWnd() {
  // The tracking and hover records outlive this object, so they must let go of it first; otherwise
  // a later message or tick would work with a dead pointer.
  if (g_track.Wnd == this) {
    if (g_track.Timer && Wnd()) KillTimer(Wnd(), g_track.Timer);
    g_track = TTracking{};
  }
  if (g_hover.Wnd == Wnd()) g_hover = THover{};
  // Read before TakeOff, so that the repaint below depends on the state in which the destruction
  // began.
  const bool wasOn = !Released();
  TakeOff();
  // The window computes its frame again, with the system's bars.
  TsCommonData* d = SkinData();
  // The handle may already be dead when the hook outlives its window, hence IsWindow. A window
  // held in an update is not repainted either.
  if (wasOn && Wnd() && IsWindow(Wnd()) && !(d && d->FUpdating)) RepaintFrame(Wnd(), true);
}

std::unique_ptr<TsCommonData> TacScrollWnd::CreateSkinData() {
  // A left border of -1 marks the borders as not yet measured. BarBorders turns it into 0 for the
  // layout, and NcCalcSize writes the real value.
  borders_.Left = -1;
  bordersKnown_ = false;
  auto d = std::make_unique<TsScrollWndData>(nullptr, true);
  d->FLoading = true;
  return d;
}

// Needs an attached window. It reads the bars' present state from the system, puts the size
// settings back to their defaults, and leaves the visibility to the next NcCalcSize.
void TacScrollWnd::Prepare(bool repaint) {
  HWND w = Wnd();
  const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
  for (TacScrollBar* b : {&horz_, &vert_}) {
    b->FScrollInfo = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(w, b->FKind, &b->FScrollInfo);
    // Bit 8 says that the window's style asks for this bar. Bits 1 and 2 switch off the first and
    // second arrow, and bit 4 makes ScrollBarEnabled look at the range too.
    b->FFlags = (style & (b->FKind == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) ? 8 : 0;
    b->FThickness = -1;
    b->FArrowLength = -1;
    b->FMinThumbSize = kDefaultMinThumb;
  }
  leftScrollBar_ = (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  // A window without a bar is merely kept in the table, not set as one with the hook's bars.
  // NcCalcSize publishes it later, once its style asks for a bar.
  published_ = (style & (WS_HSCROLL | WS_VSCROLL)) != 0;
  if (published_)
    ScrollHookProp().Set(w, this);
  else
    ScrollHookProp().Keep(w, this);
  if (repaint) RepaintFrame(w, true);
}

// Attaching comes first, because Prepare reads the styles and scroll information through Wnd().
void TacScrollWnd::Install(HWND wnd, bool repaint, const std::string& section) {
  Attach(wnd, section);
  Prepare(repaint);
}

void TacScrollWnd::InstallControl(gui::TWinControl* control, TsCommonData* shared, bool repaint,
                                  const std::string& section) {
  AttachControl(control, shared, section);
  Prepare(repaint);
}

// Capture, timers and shared records are dropped while the window handle is still at hand, and the
// bars are marked invisible before Release, so that a repaint during it draws none of them.
bool TacScrollWnd::ReleaseScroll(bool repaint) {
  if (g_track.Wnd == this) {
    if (GetCapture() == Wnd()) ReleaseCapture();
    if (g_track.Timer) KillTimer(Wnd(), g_track.Timer);
    g_track = TTracking{};
  }
  if (g_hover.Wnd == Wnd()) {
    KillTimer(Wnd(), kScrollHoverTimer);
    g_hover = THover{};
  }
  horz_.FVisible = vert_.FVisible = false;
  return Release(repaint);
}

void TacScrollWnd::RestoreOriginalLook() {
  TacMainWnd::RestoreOriginalLook();
  // The next frame paint then has the frame computed again before it places bars from old borders.
  bordersKnown_ = false;
}

// Painting uses the skin data, its manager and the scaled skin without testing them again, so this
// check has to stand before it.
bool TacScrollWnd::Skinned() const {
  TsCommonData* d = SkinData();
  return d && d->IsSkinned() && d->GetScaledSkin();
}

int TacScrollWnd::VisibleScrollBarSize(bool vertical) const {
  const TacScrollBar& b = vertical ? vert_ : horz_;
  return b.FVisible ? Thickness(b) : 0;
}

// Collects what the manager and the skin say about bar sizes. Without data or a manager the
// defaults of TBarSizeInputs stay, and the callers add the bar's own and the system's values.
TBarSizeInputs SkinBarSizes(TsCommonData* d) {
  TBarSizeInputs in;
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m) return in;
  in.ManagerWidth = m->GetScrollBarWidth(96);
  in.ManagerButtons = m->ScrollsOptions.ButtonsSize();
  in.ScaleManagerWidth = m->Options.ScaleMode() == TacScaleMode::smVCL;
  // The scale is passed as a fraction over 1000, so whole numbers can carry it: a skin at one and
  // a half times the size gives 1500 over 1000.
  in.SkinScaleNum = ScaleBySkin(1000, d->GetScaledSkin(), true);
  in.SkinScaleDen = 1000;
  return in;
}

// Thickness runs across the bar, so a horizontal bar asks the system for a height and a vertical
// one for a width. The candidates are gathered here and BarThickness chooses among them.
int32_t TacScrollWnd::Thickness(const TacScrollBar& bar) const {
  TsCommonData* d = SkinData();
  TBarSizeInputs in = SkinBarSizes(d);
  in.OwnThickness = bar.FThickness;
  in.SystemThickness = GetSystemMetrics(bar.FKind == SB_HORZ ? SM_CYHSCROLL : SM_CXVSCROLL);
  // The data may be shared data handed to InstallControl and thus of another type; then DataWidth
  // keeps its default.
  if (auto* sd = dynamic_cast<TsScrollWndData*>(d))
    in.DataWidth = (bar.FKind == SB_HORZ ? sd->HorzScrollData() : sd->VertScrollData()).ScrollWidth();
  return BarThickness(in);
}

// Length of one arrow button along the bar, gathered in the same way as the thickness. The skin's
// button width from Globals serves both bars.
int32_t TacScrollWnd::ArrowLength(const TacScrollBar& bar) const {
  TsCommonData* d = SkinData();
  TBarSizeInputs in = SkinBarSizes(d);
  in.OwnArrow = bar.FArrowLength;
  in.SkinButtonSize = Globals().HScrollBtnWidth;
  if (auto* sd = dynamic_cast<TsScrollWndData*>(d))
    in.DataButtons = (bar.FKind == SB_HORZ ? sd->HorzScrollData() : sd->VertScrollData()).ButtonsSize();
  return BarArrowLength(in);
}

int32_t TacScrollWnd::MinThumbSize(const TacScrollBar& bar) const {
  return BarMinThumb(SkinBarSizes(SkinData()), bar.FMinThumbSize);
}

TBarBorders TacScrollWnd::BarBorders() const {
  return {std::max(0, borders_.Left), borders_.Top, borders_.Right, borders_.Bottom};
}

// Gives screen coordinates from the window's present place, the measured borders and the
// visibility NcCalcSize decided. Hit tests compare them with screen points directly; painters must
// subtract the window's left and top to reach the window DC.
TBarRect TacScrollWnd::BarRect(const TacScrollBar& bar) const {
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  const TBarRect w{wr.left, wr.top, wr.right, wr.bottom};
  TBarLayout l{horz_.FVisible, vert_.FVisible, Thickness(horz_), Thickness(vert_), leftScrollBar_};
  const TBarBorders b = BarBorders();
  return bar.FKind == SB_HORZ ? HorzBarRect(w, b, l) : VertBarRect(w, b, l);
}

// Asks several sources, and one refusal is enough to disable the bar. Where the system has no
// GetScrollBarInfo, just the style mark in bit 8 decides.
bool TacScrollWnd::ScrollBarEnabled(const TacScrollBar& bar) const {
  const LONG_PTR style = GetWindowLongPtrW(Wnd(), GWL_STYLE);
  if (!ScrollBarFunctions().GetScrollBarInfo) return (bar.FFlags & 8) != 0;
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  const LONG obj = bar.FKind == SB_HORZ ? OBJID_HSCROLL : bar.FKind == SB_VERT ? OBJID_VSCROLL : OBJID_CLIENT;
  if (!ScrollBarFunctions().GetScrollBarInfo(Wnd(), obj, &info)) return false;
  // Both arrows off (by the hook's own marks or by the window's EnableScrollBar) is a bar
  // that cannot be used.
  if ((bar.FFlags & 3) == 3) return false;
  // In rgstate, entry 0 stands for the bar as a whole and entries 1 and 5 for its two arrows. One
  // arrow off leaves the bar usable.
  if ((info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) && (info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE)) return false;
  if (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) return false;
  // With bit 4 the bar is off when there is nothing to scroll: for nMin 0, nMax 99 and nPage 100
  // the test 99 >= 100 fails and the bar is disabled, while with nPage 99 it stays enabled.
  if (bar.FFlags & 4) {
    const SCROLLINFO& si = bar.FScrollInfo;
    if (!(UINT(si.nMax) >= si.nPage && si.nMax > si.nMin && si.nMax != 0)) return false;
  }
  if (Control() && !Control()->Enabled()) return false;
  (void)style;
  return true;
}

void TacScrollWnd::UpdateScrollInfo(bool repaint) {
  TsCommonData* d = SkinData();
  // While updates are held the old values stay in FScrollInfo, so ScrollInfoChanged can still
  // notice the difference after a later message.
  if (!d || d->FUpdating || d->FUpdateCount > 0 || !IsWindowVisible(Wnd())) return;
  for (TacScrollBar* b : {&horz_, &vert_}) {
    b->FScrollInfo = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Wnd(), b->FKind, &b->FScrollInfo);
  }
  // The values have been read by now; just the painting is left out while an animation runs.
  if (!repaint || AnimationInProgress) return;
  // The window may have drawn the system's bar as it changed its scroll information; on a
  // bar too short for two of the system's arrows their glyphs stand past the bar's ends, in
  // the frame, where our bars do not reach: the frame is painted again, our bars with it.
  if (Skinned() && SystemArrowsSpill())
    RepaintFrame(Wnd(), false);
  else
    PaintScrollBars();
}

// With system arrows of 17 pixels a visible bar 30 pixels long spills, since 30 is less than 34,
// and one of 34 pixels does not.
bool TacScrollWnd::SystemArrowsSpill() const {
  for (const TacScrollBar* b : {&horz_, &vert_}) {
    if (!b->FVisible) continue;
    const bool h = b->FKind == SB_HORZ;
    // The system shrinks each arrow to half such a bar and draws its glyph for that square.
    if (BarLength(BarRect(*b), h) < 2 * GetSystemMetrics(h ? SM_CXHSCROLL : SM_CYVSCROLL)) return true;
  }
  return false;
}

// ---------------------------------------------------------------- painting

void TacScrollWnd::PaintFrameWithoutBars(gui::TMessage& m) {
  // Until the borders are measured the bars have no known place, so the frame is computed first.
  if (!bordersKnown_) RepaintFrame(Wnd(), true);
  const LONG_PTR style = GetWindowLongPtrW(Wnd(), GWL_STYLE);
  lockedStyle_ = style;
  // The lock has to stand before the style changes, because each change sends WM_STYLECHANGED,
  // which HandleMessage then swallows. A frame computed meanwhile takes the bars from lockedStyle_
  // instead of the stripped style.
  paintLock_ = true;
  if (style & (WS_HSCROLL | WS_VSCROLL)) SetWindowLongPtrW(Wnd(), GWL_STYLE, style & ~LONG_PTR(WS_HSCROLL | WS_VSCROLL));
  CallOldWndProc(m);
  // The style goes back before the lock is lifted, so the message for this change is swallowed
  // too.
  if (style & (WS_HSCROLL | WS_VSCROLL)) SetWindowLongPtrW(Wnd(), GWL_STYLE, style);
  paintLock_ = false;
}

void TacScrollWnd::PaintScrollBars(HDC dc) {
  TsCommonData* d = SkinData();
  // A window off the screen paints no bars there; into a DC given (its picture printed
  // while its form is not shown yet, for the form's show animation) it paints them.
  if (!Skinned() || d->FUpdating || (!dc && !IsWindowVisible(Wnd()))) return;
  // Declared ahead of the cache command so that both this command and the background question in
  // PaintCorner fall within its lifetime.
  TBackgroundRound round;
  // Stands before the test for visible bars, so that a window without bars gets its image prepared
  // as well.
  if (d->FCacheInvalid) SendSkinCommand(Wnd(), AC_PREPARECACHE);
  // Most windows show no bar: no window DC (a round trip to the server) for nothing.
  if (!horz_.FVisible && !vert_.FVisible) return;
  HDC own = dc ? nullptr : GetWindowDC(Wnd());
  HDC target = dc ? dc : own;
  for (TacScrollBar* b : {&horz_, &vert_}) {
    // Pressed parts belong to the one bar being tracked; the other bar and the bars of other
    // windows are painted with bpNone.
    const int pressed = (g_track.Wnd == this && g_track.BarKind == b->FKind) ? g_track.PressedHotPart : bpNone;
    PaintBar(target, *b, pressed);
  }
  if (horz_.FVisible && vert_.FVisible) PaintCorner(target);
  // A DC given by the caller stays the caller's; just the one fetched here is released.
  if (own) ReleaseDC(Wnd(), own);
}

// Both bars must show, and the window must not be the top window itself. The top window's client
// area is mapped to the screen, so both rectangles passed to CornerTakesGrip are in the same
// coordinates.
bool TacScrollWnd::CornerHasGrip() const {
  if (!horz_.FVisible || !vert_.FVisible) return false;
  HWND top = GetAncestor(Wnd(), GA_ROOT);
  RECT wr, client;
  if (!top || top == Wnd() || !GetWindowRect(Wnd(), &wr) || !GetClientRect(top, &client)) return false;
  MapWindowPoints(top, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return CornerTakesGrip({wr.left, wr.top, wr.right, wr.bottom}, {client.left, client.top, client.right, client.bottom});
}

void TacScrollWnd::PaintCorner(HDC dc) {
  TsCommonData* d = SkinData();
  TsSkinManager* m = d->GetSkinManager();
  TacSkinData* sd = d->GetScaledSkin();
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  const TBarRect h = BarRect(horz_), v = BarRect(vert_);
  // The corner is as wide as the vertical bar and as high as the horizontal one.
  const int w = v.Right - v.Left, ht = h.Bottom - h.Top;
  if (w <= 0 || ht <= 0) return;
  auto bmp = CreateBitmap32(w, ht);
  const int track = sd->ScrollBarElems[0].Section;
  const TsGeneralData* s = track >= 0 && track < int(sd->Sections.size()) ? &sd->Sections[size_t(track)] : nullptr;
  // The corner takes the look of the horizontal bar's track: a plain fill unless that track is
  // fully transparent.
  if (s && s->StateParams[0].Transparency < 100) {
    // clFuchsia serves as a marker here and is replaced by the manager's global colour.
    uint32_t color = s->StateParams[0].Color == clFuchsia ? m->GetGlobalColor() : s->StateParams[0].Color;
    // A disabled bar beside it fades the corner as it fades the bar.
    if (!ScrollBarEnabled(horz_) || !ScrollBarEnabled(vert_)) color = MixColors(m->GetGlobalColor(), color, 153);
    FillRectOnDC(bmp->Canvas().Handle(), gui::TRect(0, 0, w, ht), TColor(color & 0xFFFFFF));
  } else {
    // A see-through track shows what lies behind the window, asked as the window's image
    // asked it: in the round of a frame paint that made the image, the parent answers once.
    TacBackgroundQuery q;
    AskWhatLiesBehind(*d, Wnd(), GetWndBounds(Wnd()), q, TNoAnswer::WindowsColour);
    const TacBackgroundCache bg = BackgroundQueryToCache(q);
    // The window's top left corner is turned into client coordinates of its parent, where the
    // background lies. The corner's offset within the window is added when the piece is copied.
    POINT pos{wr.left, wr.top};
    ScreenToClient(GetParent(Wnd()) ? GetParent(Wnd()) : Wnd(), &pos);
    CopyParentBackground(*bmp, bg, gui::TRect(0, 0, w, ht), {pos.x + v.Left - wr.left, pos.y + h.Top - wr.top});
  }
  if (CornerHasGrip() && sd->GripImage >= 0 && sd->GripImage < int(sd->Masks.size())) {
    const TsMaskData& grip = sd->Masks[size_t(sd->GripImage)];
    TBitmap32 px = Pixels32(*bmp);
    // The glyph is blended over a copy of the corner as it looks now, so that the pixels written
    // do not feed back into the background being read.
    TBitmap32 self = px.Clone();
    TBitmap32 master;
    if (m->MasterBitmap()) master = Pixels32(*m->MasterBitmap());
    // The grip sits at the bottom right. In a corner of 17 pixels a grip of 12 starts at 5; one of
    // 20 would start at -3 and is held at 0.
    DrawMaskGlyph(px, {std::max(w - grip.FrameWidth, 0), std::max(ht - grip.FrameHeight, 0)}, 0, 1, grip,
                  master.HasRows() ? &master : nullptr, MakeBackgroundCache(&self, 0, 0));
  }
  BitBlt(dc, v.Left - wr.left, h.Top - wr.top, w, ht, bmp->Canvas().Handle(), 0, 0, SRCCOPY);
}

void PaintScrollPart(const TacSectionSource& src, const TacConstElementData& e, const TRect& rc, int state,
                     const TacBackgroundCache& cache, TBitmap32& px) {
  // An element without a section, or an empty rectangle such as half of a track with no length,
  // paints nothing.
  if (e.Section < 0 || rc.Right <= rc.Left || rc.Bottom <= rc.Top) return;
  PaintSkinSectionWithMask(src, e.Section, e.BorderMask, e.Texture, e.HotTexture, cache, state, rc, TPoint{0, 0}, px);
}

// Draws the skin's glyph mask if the element has one, and otherwise an arrow in the manager's
// style and the section's font colour. The glyph goes on top of a button already painted into the
// bitmap.
void PaintScrollArrowGlyph(gui::TBitmap& bmp, const TacSkinData& sd, const TacConstElementData& e, const TRect& rc,
                           int state, int direction, TsSkinManager* manager) {
  TsSkinManager* m = manager ? manager : DefaultManager();
  const TsGeneralData* s = e.Section >= 0 && e.Section < int(sd.Sections.size()) ? &sd.Sections[size_t(e.Section)] : nullptr;
  // GDI may still hold drawing calls in its batch. They must reach the bitmap before its pixels
  // are read directly.
  GdiFlush();
  if (e.GlyphMask >= 0 && e.GlyphMask < int(sd.Masks.size())) {
    const TsMaskData& g = sd.Masks[size_t(e.GlyphMask)];
    TBitmap32 px = Pixels32(bmp);
    TBitmap32 self = px.Clone();
    TBitmap32 master;
    if (m && m->MasterBitmap()) master = Pixels32(*m->MasterBitmap());
    // Centred in the button: a glyph 9 pixels wide in a button of 17 starts 4 pixels in.
    DrawMaskGlyph(px, {rc.Left + (rc.Width() - g.FrameWidth) / 2, rc.Top + (rc.Height() - g.FrameHeight) / 2}, state, 1,
                  g, master.HasRows() ? &master : nullptr, MakeBackgroundCache(&self, 0, 0));
    return;
  }
  const uint32_t color = s ? s->StateParams[size_t(std::min(state, 2))].FontColor : 0;
  // A pressed arrow moves one pixel right and down if the manager or the section asks for it. This
  // concerns the drawn arrow, since the mask glyph has returned by now.
  const bool shifted = state == 2 && ((m && m->ButtonsOptions.ShiftContentOnClick) || (s && s->ShiftClick));
  const TRect r = shifted ? TRect(rc.Left + 1, rc.Top + 1, rc.Right + 1, rc.Bottom + 1) : rc;
  const auto style = static_cast<TacArrowsStyle>(m ? m->Options.GetActualArrowsStyle() : 0);
  DrawStyledArrow(bmp, TColor(color), clNone, r, direction, 0, 0, 0, style, sd.PPI);
}

// Without a usable border mask the button keeps its rectangle. Otherwise ArrowButtonRect fits it
// to the picture's frame; at 144 pixels an inch the reference button is 17 * 144 / 96 = 25.5,
// which MulDiv rounds to 26.
TRect ScrollArrowRect(const TacSkinData& sd, const TacConstElementData& e, const TRect& rc, int direction) {
  if (e.Section < 0 || e.BorderMask < 0 || e.BorderMask >= int(sd.Masks.size())) return rc;
  const TsMaskData& image = sd.Masks[size_t(e.BorderMask)];
  // The skin's arrow pictures are drawn for a 17-pixel button at 96 pixels an inch; the
  // scaled skin's are as much longer than the scaled button.
  const TBarRect r = ArrowButtonRect({rc.Left, rc.Top, rc.Right, rc.Bottom}, direction, image.FrameWidth,
                                     image.FrameHeight, MulDiv(17, sd.PPI, 96));
  return TRect(r.Left, r.Top, r.Right, r.Bottom);
}

// Paints one bar into a bitmap and copies it over in one step. A negative thumbStartOverride takes
// the thumb from the scroll information; a value from 0 up is the start DragStep wants, measured
// from the bar's own start.
void TacScrollWnd::PaintBar(HDC dc, TacScrollBar& bar, int pressedPart, int thumbStartOverride) {
  TsCommonData* d = SkinData();
  // While a thumb is dragged, ordinary paints of its bar are skipped, because they would put the
  // thumb where the scroll information says and not under the mouse.
  if (!bar.FVisible || (tracking_ && thumbStartOverride < 0 && g_track.BarKind == bar.FKind)) return;
  TacSkinData* sd = d->GetScaledSkin();
  const bool h = bar.FKind == SB_HORZ;
  // In the skin's element tables the even entries belong to the horizontal bar and the odd ones to
  // the vertical bar.
  const TacConstElementData& track1 = sd->ScrollBarElems[h ? 0 : 1];
  const TacConstElementData& track2 = sd->ScrollBarElems[h ? 2 : 3];
  const TacConstElementData& first = sd->ScrollBtnElems[h ? 0 : 1];
  const TacConstElementData& second = sd->ScrollBtnElems[h ? 2 : 3];
  const TacConstElementData& slider = sd->SliderElems[h ? 0 : 1];
  RECT wr;
  GetWindowRect(Wnd(), &wr);
  const TBarRect r = BarRect(bar);
  const int32_t len = BarLength(r, h);
  const int32_t thick = h ? r.Bottom - r.Top : r.Right - r.Left;
  if (len <= 1 || thick <= 0 || track1.Section < 0) return;
  // A drag step keeps the stored information, including the nTrackPos it has just set.
  if (thumbStartOverride < 0) {
    bar.FScrollInfo = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Wnd(), bar.FKind, &bar.FScrollInfo);
  }
  auto bmp = CreateBitmap32(r.Right - r.Left, r.Bottom - r.Top);
  TBitmap32 master;
  TsSkinManager* m = d->GetSkinManager();
  if (m->MasterBitmap()) master = Pixels32(*m->MasterBitmap());
  TGdiGradientFills fills(bmp->Canvas().Handle());
  TacSectionSource src{sd, master.HasRows() ? &master : nullptr, &fills};
  TBitmap32 px = Pixels32(*bmp);
  TacBackgroundCache cache;
  cache.FillColor = TColor(m->GetGlobalColor());
  const bool enabled = ScrollBarEnabled(bar);
  // A press on the bar or a disabled bar turns the hover look off.
  const bool hoverBar = g_hover.Wnd == Wnd() && g_hover.BarKind == bar.FKind && enabled && pressedPart == bpNone;
  // States are 2 for pressed, 1 for hovered and 0 for plain.
  auto stateOf = [&](int part) { return pressedPart == part ? 2 : (hoverBar && g_hover.Part == part ? 1 : 0); };
  // A span along the bar as a rectangle of the bar's bitmap.
  auto span = [&](int32_t a, int32_t b) {
    return h ? TRect(a, 0, b, thick) : TRect(0, a, thick, b);
  };
  auto paint = [&](const TacConstElementData& e, const TRect& rc, int state) {
    PaintScrollPart(src, e, rc, state, cache, px);
  };
  auto arrowGlyph = [&](const TacConstElementData& e, const TRect& rc, int state, int direction) {
    PaintScrollArrowGlyph(*bmp, *sd, e, rc, state, direction, m);
  };
  const int firstDir = h ? 0 : 1, secondDir = h ? 2 : 3;
  const int32_t arrow = ArrowLength(bar);
  // Something must remain between the arrows: two arrows of 17 pixels in a bar of 34 leave no
  // track, and the other branch is taken.
  if (2 * arrow < len) {
    // The start is 0 because the bitmap begins at the bar's start. The mouse code passes the bar's
    // screen start to the same function.
    TThumb thumb = ThumbGeometry(len, 0, arrow, bar.Info(), MinThumbSize(bar));
    if (thumbStartOverride >= 0) {
      thumb.Length = g_track.ThumbSize;
      thumb.Start = thumbStartOverride;
    }
    // The two track halves meet under the middle of the thumb: for a thumb from 40 to 60 at pixel
    // 50. So each half can have its own state, and no gap shows at the thumb's rounded or
    // see-through ends.
    const int32_t mid = thumb.Start + thumb.Length / 2;
    const TRect firstRect = ScrollArrowRect(*sd, first, span(0, arrow), firstDir);
    const TRect secondRect = ScrollArrowRect(*sd, second, span(len - arrow, len), secondDir);
    // The order matters: the track lies lowest, then the buttons, then the thumb, and the glyphs
    // come last on top of their buttons.
    paint(track1, span(0, mid), stateOf(bpTrackBefore));
    paint(track2, span(mid, len), stateOf(bpTrackAfter));
    paint(first, firstRect, thumbStartOverride >= 0 ? 0 : stateOf(bpFirstArrow));
    paint(second, secondRect, thumbStartOverride >= 0 ? 0 : stateOf(bpSecondArrow));
    // A disabled bar, or one with too little room between the arrows, shows no thumb.
    if (enabled && ThumbFits(len, arrow, thumb))
      paint(slider, span(thumb.Start, thumb.Start + thumb.Length), thumbStartOverride >= 0 ? 2 : stateOf(bpThumb));
    arrowGlyph(first, firstRect, stateOf(bpFirstArrow), firstDir);
    arrowGlyph(second, secondRect, stateOf(bpSecondArrow), secondDir);
  } else {
    // The arrows share a short bar between them, and the second takes the odd pixel: 31 pixels are
    // split into 15 and 16.
    const int32_t half = len / 2;
    const TRect firstRect = ScrollArrowRect(*sd, first, span(0, half), firstDir);
    const TRect secondRect = ScrollArrowRect(*sd, second, span(half, len), secondDir);
    paint(first, firstRect, stateOf(bpFirstArrow));
    paint(second, secondRect, stateOf(bpSecondArrow));
    arrowGlyph(first, firstRect, stateOf(bpFirstArrow), firstDir);
    arrowGlyph(second, secondRect, stateOf(bpSecondArrow), secondDir);
  }
  if (!enabled) {
    // A bar that cannot be used fades into its background: 60 percent of the colour over it.
    GdiFlush();
    const uint32_t c = cache.FillColor;
    // TColor keeps red in the low byte and the pixels keep blue there, so the two are exchanged:
    // 0x112233 becomes 0x332211.
    const uint32_t shade = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    // The weight 153 of 255 is the 60 percent. The alpha byte is set to full again, whatever the
    // mixing left there.
    for (int y = 0; y < px.Height(); ++y)
      for (int x = 0; x < px.Width(); ++x) px.At(x, y) = MixColors(shade, px.At(x, y), 153) | 0xFF000000u;
  }
  BitBlt(dc, r.Left - wr.left, r.Top - wr.top, r.Right - r.Left, r.Bottom - r.Top, bmp->Canvas().Handle(), 0, 0,
         SRCCOPY);
}

// ---------------------------------------------------------------- messages

bool TacScrollWnd::HandleSkinCommand(gui::TMessage& m) {
  // The high word of WParam holds the command and the low word its argument. True means the
  // command is dealt with; false leaves it to the caller.
  switch (m.WParamHi()) {
    case AC_PREPARECACHE:
      // The window answers first; -2 says it painted its image itself.
      CallOldWndProc(m);
      // The old procedure may have made the image or changed the state, so validity is tested
      // after it has answered.
      if (TsCommonData* d = SkinData(); d && d->FCacheInvalid && !d->FUpdating && m.Result != -2) {
        PaintWindowCacheAndCorners(*d, 0, Wnd(), InNativeDialog());
      }
      return true;
    case AC_SETUPDATING:
      // Painting is held or set free before the window hears of it, so what the window does in
      // answer already falls under the new state.
      if (TsCommonData* d = SkinData()) d->SetPaintingHeld(m.WParamLo() == 1);
      CallOldWndProc(m);
      return true;
    case AC_ENDPARENTUPDATE:
      if (!printedByControl_) return false;
      CallOldWndProc(m);
      return true;
    case AC_MOUSEENTER:
    case AC_MOUSELEAVE:
      return ManagerHoverToSkinState(m);
    case AC_REFRESH:
      // A window no form rescales (a dialog's control) learns of a new scale here only.
      RemeasureResizedBars();
      return false;
    case AC_SETSCALE:
      // The form computed this frame while it rescaled, the window's skin still at the old
      // density: the bars are measured again once the skin has the new one.
      if (!ProcessSkinCommand(m, SkinData())) CallOldWndProc(m);
      RemeasureResizedBars();
      return true;
    default:
      return false;
  }
}

// Compares the present thickness with the one the last NcCalcSize used, for instance 26 against
// 17. A difference asks for a new frame, and computing that stores the new measure, so the next
// call finds nothing to do.
void TacScrollWnd::RemeasureResizedBars() {
  // Under the lock the bars may be out of the style, and reading it then would make them seem
  // gone.
  if (!bordersKnown_ || paintLock_ || !Skinned()) return;
  const LONG_PTR style = GetWindowLongPtrW(Wnd(), GWL_STYLE);
  const bool horz = (style & WS_HSCROLL) && Thickness(horz_) != measuredHorz_;
  const bool vert = (style & WS_VSCROLL) && Thickness(vert_) != measuredVert_;
  if (horz || vert)
    SetWindowPos(Wnd(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Lets the window compute its frame as if it had no bars, takes the difference as its borders, and
// then cuts the room for the skin's bars out of what is left. The positions used by painting and
// hit tests rest on the values stored here.
void TacScrollWnd::NcCalcSize(gui::TMessage& m) {
  // With a nonzero WParam the rectangle is the first of three in NCCALCSIZE_PARAMS; otherwise
  // LParam points to a single one. In both cases it is changed in place.
  RECT* rc = m.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam)->rgrc[0] : reinterpret_cast<RECT*>(m.LParam);
  // Copied now, because the old procedure overwrites the proposed window rectangle with the client
  // area.
  const RECT proposed = *rc;
  // While the hook itself has taken the bars out of the style (a frame paint that makes the
  // window compute its frame again), the bars are still the window's.
  const bool nested = paintLock_;
  const LONG_PTR style = nested ? lockedStyle_ : GetWindowLongPtrW(Wnd(), GWL_STYLE);
  // A window that takes a bar of its own now is marked as one with the hook's bars.
  if (!published_ && (style & (WS_HSCROLL | WS_VSCROLL)) && ScrollHookProp().Stored(Wnd()) == this) {
    // Set once, so that later frame computations skip the publishing.
    published_ = true;
    ScrollHookProp().Set(Wnd(), this);
  }
  // A one-line edit computes its frame with its style as it is.
  const bool oneLineEdit = Control() && dynamic_cast<gui::TEdit*>(Control());
  if ((style & (WS_HSCROLL | WS_VSCROLL)) && !oneLineEdit && !nested) {
    // The system must not keep room for its own bars: they are hidden while it computes.
    lockedStyle_ = style;
    paintLock_ = true;
    SetWindowLongPtrW(Wnd(), GWL_STYLE, style & ~LONG_PTR(WS_HSCROLL | WS_VSCROLL));
    CallOldWndProc(m);
    SetWindowLongPtrW(Wnd(), GWL_STYLE, style);
    paintLock_ = false;
  } else {
    CallOldWndProc(m);
  }
  const LRESULT answer = m.Result;
  // Width of the frame on each side. A window proposed from 0 to 200 with a client area from 2 to
  // 198 has 2 on the left and 2 on the right, with no bar counted in.
  borders_ = {rc->left - proposed.left, rc->top - proposed.top, proposed.right - rc->right,
              proposed.bottom - rc->bottom};
  TBarRect client{rc->left, rc->top, rc->right, rc->bottom};
  TBarLayout l{false, false, Thickness(horz_), Thickness(vert_), leftScrollBar_};
  // Remembered for RemeasureResizedBars, which looks for a change of scale against these values.
  measuredHorz_ = l.HorzThickness;
  measuredVert_ = l.VertThickness;
  horz_.FFlags = (style & WS_HSCROLL) ? 8 : 0;
  vert_.FFlags = (style & WS_VSCROLL) ? 8 : 0;
  // The style says which bars are wanted; ReserveBars shrinks the client rectangle and reports in
  // the layout which of them show. This is why FVisible is set from the layout and not from the
  // style.
  ReserveBars(client, horz_.FFlags != 0, vert_.FFlags != 0, l);
  horz_.FVisible = l.HorzVisible;
  vert_.FVisible = l.VertVisible;
  *rc = RECT{client.Left, client.Top, client.Right, client.Bottom};
  m.Result = answer;
  bordersKnown_ = true;
}

void TacScrollWnd::NcHitTest(gui::TMessage& m) {
  // Ends the recursion described at the flag: the inner question gets HTNOWHERE and the outer one
  // goes on.
  if (g_inNcHitTest) {
    m.Result = HTNOWHERE;
    return;
  }
  g_inNcHitTest = true;
  // The bars lie outside the client area, where no mouse move reaches the window.
  if (TsCommonData* d = SkinData(); d && !d->FHovered && !(Control() && NoHoverKinds.Has(d->FControlKind)))
    if (TsSkinManager* sm = d->GetSkinManager(); sm && sm->HoveredWindow() != Wnd()) sm->SetHoveredWindow(Wnd());
  // The macros keep the sign, which screens to the left of or above the main one need, as their
  // coordinates are negative.
  const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  if (horz_.FVisible && Inside(BarRect(horz_), p))
    m.Result = ScrollBarEnabled(horz_) ? HTHSCROLL : HTNOWHERE;
  else if (vert_.FVisible && Inside(BarRect(vert_), p))
    m.Result = ScrollBarEnabled(vert_) ? HTVSCROLL : HTNOWHERE;
  else if (CornerHasGrip() && Inside({BarRect(vert_).Left, BarRect(horz_).Top, BarRect(vert_).Right, BarRect(horz_).Bottom}, p))
    m.Result = HTBOTTOMRIGHT;
  else
    CallOldWndProc(m);
  g_inNcHitTest = false;
}

// Records the press and starts what belongs to the part hit: one scroll and a repeat timer, a
// jump, or a drag. Paths that begin nothing reset the record before they return. Double clicks
// come here too, so fast clicking on an arrow counts every press.
void TacScrollWnd::NcButtonDown(gui::TMessage& m) {
  if (m.WParam != HTHSCROLL && m.WParam != HTVSCROLL) {
    CallOldWndProc(m);
    return;
  }
  const bool h = m.WParam == HTHSCROLL;
  TacScrollBar& bar = h ? horz_ : vert_;
  const POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  const TBarRect r = BarRect(bar);
  const int32_t arrow = ArrowLength(bar);
  g_track.Wnd = this;
  g_track.ScrollMsg = h ? WM_HSCROLL : WM_VSCROLL;
  g_track.BarKind = bar.FKind;
  g_track.PressedPart = HitTestBar(h, r, p.x, p.y, arrow, bar.Info(), MinThumbSize(bar), ShiftDown());
  m.Result = 0;
  switch (g_track.PressedPart) {
    case bpFirstArrow:
    case bpSecondArrow:
      // Bit 1 switches off the first arrow and bit 2 the second; a press on such an arrow does
      // nothing while the rest of the bar still works.
      if (bar.FFlags & (g_track.PressedPart == bpFirstArrow ? 1 : 2)) {
        g_track = TTracking{};
        return;
      }
      [[fallthrough]];
    case bpTrackBefore:
    case bpTrackAfter:
      if (!ScrollBarEnabled(bar)) {
        g_track = TTracking{};
        return;
      }
      g_track.PressedHotPart = g_track.PressedPart;
      PaintScrollBars();
      // The part's number goes out as the scroll code itself, so the numbering of the parts has to
      // follow the SB_ codes. The pressed look is painted first, since the window's handler may
      // take a while.
      SendScroll(g_track.PressedPart, false, 0);
      g_track.Timer = kScrollDelayTimer;
      SetTimer(Wnd(), kScrollDelayTimer, kScrollDelayMs, nullptr);
      break;
    case bpTrackJump: {
      // The thumb jumps under the mouse; no capture, nothing more follows.
      const TThumb thumb = ThumbGeometry(BarLength(r, h), BarStart(r, h), arrow, bar.Info(), MinThumbSize(bar));
      g_track.ThumbSize = thumb.Length;
      // Half the thumb's length puts its middle under the mouse: a thumb of 30 pixels is taken at
      // 15.
      g_track.MouseOffset = thumb.Length / 2;
      g_track.LastTrackPos = bar.FScrollInfo.nPos - bar.FScrollInfo.nMin;
      DragStep(p);
      g_track = TTracking{};
      PaintScrollBars();
      return;
    }
    case bpThumb: {
      if (!ScrollBarEnabled(bar)) {
        g_track = TTracking{};
        return;
      }
      const TThumb thumb = ThumbGeometry(BarLength(r, h), BarStart(r, h), arrow, bar.Info(), MinThumbSize(bar));
      // From here on SendScroll does not refresh the bars and ordinary paints skip this one;
      // DragStep alone draws it.
      tracking_ = true;
      g_track.PressedHotPart = bpThumb;
      g_track.ThumbSize = thumb.Length;
      // Both values are screen coordinates: a press at 130 on a thumb that starts at 120 gives 10,
      // and the thumb will start 10 pixels before the mouse throughout the drag.
      g_track.MouseOffset = (h ? p.x : p.y) - thumb.Start;
      g_track.LastTrackPos = bar.FScrollInfo.nPos - bar.FScrollInfo.nMin;
      g_track.PressThumbStart = thumb.Start;
      g_track.PressPos = g_track.LastTrackPos;
      DragStep(p);  // paints the thumb pressed; the window is told nothing until it moves
      break;
    }
    default:
      g_track = TTracking{};
      CallOldWndProc(m);
      return;
  }
  // With the capture, moves and the button-up reach the window even outside it, as client
  // messages. The part is tested again because the handler of the scroll message just sent may
  // have ended the press.
  if (g_track.PressedPart != bpNone) SetCapture(Wnd());
}

// The flag keeps the window's own messages during the scroll from repainting the bars in between;
// one refresh follows at the end, unless a drag is on.
void TacScrollWnd::SendScroll(int code, bool setPos, int32_t pos) {
  sendingScroll_ = true;
  SendScrollMessage(Wnd(), g_track.ScrollMsg, code, setPos, pos);
  sendingScroll_ = false;
  if (!tracking_) UpdateScrollInfo(true);
}

// Reads into a local copy, so that the stored values stay as they were until UpdateScrollInfo
// takes over the new ones. The track position is not compared.
bool TacScrollWnd::ScrollInfoChanged() {
  for (TacScrollBar* b : {&horz_, &vert_}) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Wnd(), b->FKind, &si);
    const SCROLLINFO& o = b->FScrollInfo;
    if (si.nMin != o.nMin || si.nMax != o.nMax || si.nPage != o.nPage || si.nPos != o.nPos) return true;
  }
  return false;
}

namespace {
// Messages after which a window may have drawn its own bars (it scrolled or changed its
// scroll information and asked for a redraw).
bool MayRedrawOwnBars(UINT msg) {
  // These messages refresh the bars even when range, page and position stay the same, a case that
  // ScrollInfoChanged cannot notice.
  switch (msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SETTEXT:
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
    case WM_SHOWWINDOW:
    case WM_ENABLE:
    case WM_SETFONT:
      return true;
    default:
      // the edit messages, then the combo and list box ones
      return (msg >= EM_GETSEL && msg < WM_KEYFIRST) || (msg >= CB_GETEDITSEL && msg < WM_MOUSEFIRST);
  }
}
}  // namespace

// Takes a screen point and turns it into a thumb place, the place into a position, tells the
// window if the position changed, and paints the thumb where the mouse holds it.
void TacScrollWnd::DragStep(POINT p) {
  TacScrollBar& bar = BarOfKind(g_track.BarKind);
  const bool h = bar.FKind == SB_HORZ;
  const TBarRect r = BarRect(bar);
  const int32_t arrow = ArrowLength(bar);
  const int32_t start = BarStart(r, h), len = BarLength(r, h);
  const int32_t thumbStart = DraggedThumbStart(h ? p.x : p.y, g_track.MouseOffset, start, len, arrow, g_track.ThumbSize);
  // If 1000 positions share 100 pixels of travel, one pixel stands for about ten of them.
  // Computing the position back from an unmoved thumb could then scroll by a few, so the position
  // stored at the press is used.
  const int32_t pos = thumbStart == g_track.PressThumbStart
                          ? g_track.PressPos
                          : DraggedPosition(thumbStart - start - arrow, bar.Info(), len - 2 * arrow, g_track.ThumbSize);
  // Moves within the same position send nothing, so the window is not scrolled again for each
  // mouse message.
  if (pos != g_track.LastTrackPos) {
    // The window gets its own numbering: step 5 in a range that begins at 10 is sent as 15.
    bar.FScrollInfo.nTrackPos = pos + bar.FScrollInfo.nMin;
    SendScroll(SB_THUMBTRACK, true, bar.FScrollInfo.nTrackPos);
    g_track.LastTrackPos = pos;
  }
  // Painted after the window has moved: a window that redraws its own bar while it
  // scrolls does so over ours.
  if (Skinned()) {
    HDC dc = GetWindowDC(Wnd());
    const bool was = tracking_;
    tracking_ = false;
    PaintBar(dc, bar, bpThumb, thumbStart - start);
    tracking_ = was;
    // SB_HORZ is 0 and SB_VERT is 1, so 1 minus the kind names the other bar. It is painted as
    // well, since the scrolling window may have drawn over it.
    if (BarOfKind(1 - g_track.BarKind).FVisible) PaintBar(dc, BarOfKind(1 - g_track.BarKind), bpNone);
    ReleaseDC(Wnd(), dc);
  }
}

void TacScrollWnd::MouseMove(gui::TMessage& m) {
  if (g_track.Wnd != this || g_track.PressedPart == bpNone) {
    CallOldWndProc(m);
    return;
  }
  POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
  // With the capture the point comes in client coordinates, while the bar rectangles are in screen
  // coordinates.
  ClientToScreen(Wnd(), &p);
  if (tracking_) {
    DragStep(p);
    return;
  }
  TacScrollBar& bar = BarOfKind(g_track.BarKind);
  const bool h = bar.FKind == SB_HORZ;
  const int part = HitTestBar(h, BarRect(bar), p.x, p.y, ArrowLength(bar), bar.Info(), MinThumbSize(bar), false);
  if (part < bpFirstArrow || part == bpTrackJump) return;
  // Sliding from a pressed arrow onto the track makes nothing hot, and sliding back makes the
  // arrow hot again. A press on the track also stops paging this way once the thumb has come under
  // the mouse.
  const int hot = part == g_track.PressedPart ? part : bpNone;
  if (hot != g_track.PressedHotPart) {
    g_track.PressedHotPart = hot;
    PaintScrollBars();
  }
}

namespace {
// The image views of one component library end a press on their own bars themselves: a
// button-up passed on after ours would reach them as the end of a press on their picture.
bool EndsBarPressItself(const gui::TWinControl* control, HWND wnd) {
  const std::string name = control ? std::string(control->ClassName()) : GetWindowClassName(wnd);
  return name == "TImageEnView" || name == "TImageEnVect";
}
}  // namespace

void TacScrollWnd::ButtonUp(gui::TMessage& m) {
  if (g_track.Wnd != this || g_track.PressedPart == bpNone) {
    CallOldWndProc(m);
    return;
  }
  // An open drop-down list keeps the mouse and is not told: it would close on the button-up.
  const bool openList = KeepsMouseAfterBarPress();
  if (GetCapture() == Wnd() && !openList) ReleaseCapture();
  if (g_track.Timer) KillTimer(Wnd(), g_track.Timer);
  TacScrollBar& bar = BarOfKind(g_track.BarKind);
  if (tracking_) {
    if (EndsDragWhereTheButtonGoesUp()) {
      POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      ClientToScreen(Wnd(), &p);
      DragStep(p);
    }
    // Sent while tracking_ is still set, so the bars are not refreshed between this message and
    // SB_ENDSCROLL. The position is again in the window's own numbering.
    SendScroll(SB_THUMBPOSITION, false, g_track.LastTrackPos + bar.FScrollInfo.nMin);
    tracking_ = false;
  }
  // Needs ScrollMsg from the tracking record, so the record is reset after it.
  SendScroll(SB_ENDSCROLL, false, 0);
  g_track = TTracking{};
  UpdateScrollInfo(true);
  if (!openList && !EndsBarPressItself(Control(), Wnd())) CallOldWndProc(m);
}

void TacScrollWnd::Timer(gui::TMessage& m) {
  const uintptr_t id = m.WParam;
  if (id == kScrollDelayTimer || id == kScrollRepeatTimer) {
    // A tick may still be waiting in the queue after the press has ended; it just removes its
    // timer.
    if (g_track.Wnd != this || g_track.PressedPart == bpNone) {
      KillTimer(Wnd(), id);
      return;
    }
    // The first tick comes after the longer wait and starts the faster repeat; it scrolls once
    // itself as well.
    if (id == kScrollDelayTimer) {
      KillTimer(Wnd(), kScrollDelayTimer);
      g_track.Timer = kScrollRepeatTimer;
      SetTimer(Wnd(), kScrollRepeatTimer, kScrollRepeatMs, nullptr);
    }
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(Wnd(), &p);
    // Each tick plays a mouse move, because the thumb can travel under a mouse that stands still.
    // This brings PressedHotPart up to date before the next scroll is sent.
    gui::TMessage move{WM_MOUSEMOVE, 0, MAKELPARAM(std::max<LONG>(0, p.x), std::max<LONG>(0, p.y)), 0};
    MouseMove(move);
    if (g_track.PressedHotPart != bpNone) SendScroll(g_track.PressedHotPart, false, 0);
    UpdateScrollInfo(true);
    return;
  }
  if (id == kScrollHoverTimer) {
    if (tracking_) return;
    POINT p;
    GetCursorPos(&p);
    // The hover's end is found by polling, since no non-client moves arrive once the mouse has
    // left the window. The timer stops itself here.
    if (g_hover.Wnd != Wnd() || !Inside(g_hover.BarRect, p)) {
      KillTimer(Wnd(), kScrollHoverTimer);
      if (g_hover.Wnd == Wnd()) {
        g_hover = THover{};
        PaintScrollBars();
      }
      return;
    }
    TacScrollBar& bar = BarOfKind(g_hover.BarKind);
    const int part = HitTestBar(bar.FKind == SB_HORZ, g_hover.BarRect, p.x, p.y, ArrowLength(bar), bar.Info(),
                                MinThumbSize(bar), false);
    if (part != g_hover.Part) {
      g_hover.Part = part;
      PaintScrollBars();
    }
    return;
  }
  CallOldWndProc(m);
  // A timer of the window's own may have scrolled it, so the bars are refreshed afterwards.
  if (!sendingScroll_ && !tracking_) UpdateScrollInfo(true);
}

void TacScrollWnd::NcMouseMove(gui::TMessage& m) {
  if (m.WParam == HTHSCROLL || m.WParam == HTVSCROLL) {
    const int kind = m.WParam == HTHSCROLL ? SB_HORZ : SB_VERT;
    if (g_hover.Wnd != Wnd() || g_hover.BarKind != kind) {
      // The part starts as bpNone, and the first tick of the hover timer finds the real one and
      // repaints.
      g_hover = THover{Wnd(), kind, bpNone, BarRect(BarOfKind(kind))};
      SetTimer(Wnd(), kScrollHoverTimer, kScrollHoverMs, nullptr);
      PaintScrollBars();
    }
  }
  CallOldWndProc(m);
}

void TacScrollWnd::HandleMessage(gui::TMessage& m) {
  if (!Skinned()) {
    CallOldWndProc(m);
    return;
  }
  switch (m.Msg) {
    case WM_NCCALCSIZE:
      NcCalcSize(m);
      return;
    case WM_NCPAINT:
      if (!IsWindowVisible(Wnd())) {
        CallOldWndProc(m);
        return;
      }
      // The frame first, without the system's bars, then ours over their room.
      PaintFrameWithoutBars(m);
      // During a scroll message the bars are left out here, because SendScroll or DragStep paints
      // them when the message returns.
      if (!sendingScroll_) PaintScrollBars();
      return;
    case WM_NCHITTEST:
      NcHitTest(m);
      return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      NcButtonDown(m);
      return;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
      // No system scroll menu on a skinned bar.
      if (m.WParam == HTHSCROLL || m.WParam == HTVSCROLL) {
        m.Result = 0;
        return;
      }
      break;
    case WM_NCMOUSEMOVE:
      NcMouseMove(m);
      return;
    case WM_MOUSEMOVE:
      MouseMove(m);
      return;
    case WM_LBUTTONUP:
      ButtonUp(m);
      return;
    case WM_TIMER:
      Timer(m);
      return;
    case WM_STYLECHANGED:
      // Under the lock the change is the hook's own taking out and putting back of the bars, which
      // the window must not hear of.
      if (paintLock_) return;
      leftScrollBar_ = (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
      break;
    // The system uses the low four bits of this WParam itself, so they are masked off before the
    // command is compared.
    case WM_SYSCOMMAND:
      // The system's own tracking of the vertical bar would draw its bar.
      if ((m.WParam & 0xFFF0) == SC_VSCROLL || (m.WParam & 0xFFF0) == SC_HSCROLL) {
        m.Result = 0;
        return;
      }
      break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case gui::CM_MOUSEWHEEL:
    case gui::CM_FOCUSCHANGED:
      CallOldWndProc(m);
      if (!sendingScroll_) UpdateScrollInfo(true);
      return;
    case gui::CM_BIDIMODECHANGED:
      // The window goes first, since its handling of the new reading direction may change the
      // extended style read next.
      CallOldWndProc(m);
      leftScrollBar_ = (GetWindowLongPtrW(Wnd(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
      RepaintFrame(Wnd(), true);
      return;
    default:
      break;
  }
  CallOldWndProc(m);
  // The skin is asked for again, because the message just handled may have taken it away.
  // Unmeasured borders also leave the bars alone until a frame has been computed.
  if (!sendingScroll_ && !tracking_ && Skinned() && bordersKnown_ && (MayRedrawOwnBars(m.Msg) || ScrollInfoChanged()))
    UpdateScrollInfo(true);
}

}  // namespace skin
