// The extended border's layered window: the form's shadow drawn around its cached image,
// the window kept in place over the form, and its mouse answers handed to the form.
#include "skin/forms/acBorderForm.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "skin/core/acLayeredWindows.h"
#include "skin/core/acSkinData.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/forms/acMinTimer.h"
#include "skin/forms/acTitleBar.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/forms/sSystemMenu.h"
#include "skin/graphics/acAlphaPixels.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acNineParts.h"

namespace skin {

const TBitmap32* FormShadowTemplate(TacSkinData& sd, bool active, TRect& widths, bool windowShadow) {
  const TBitmap32* t = windowShadow ? (active ? &sd.GetActiveShadowBmp() : &sd.GetNormalShadowBmp())
                                    : active ? sd.FormShadowActive.get()
                                             : sd.FormShadowInactive.get();
  if (!t || t->Width() <= 0 || t->Height() <= 0) return nullptr;
  // Half its width on the sides and half its height above and below: a template shifted by
  // the shadow's offset is higher than wide, and half its height on every side would leave no
  // middle column to stretch along the top and bottom.
  const int32_t halfW = (t->Width() - 1) / 2, halfH = (t->Height() - 1) / 2;
  widths = TRect{halfW, halfH, halfW, halfH};
  if (!windowShadow && IndexInRange(sd.ExtBorderImage, int32_t(sd.Masks.size()))) {
    const TsMaskData& e = sd.Masks[size_t(sd.ExtBorderImage)];
    widths = TRect{e.BorderLeft, e.BorderTop, e.BorderRight, e.BorderBottom};
  }
  return t;
}

void DrawFormShadow(TBitmap32& picture, const TBitmap32* shadow, const TRect& widths) {
  const int32_t w = picture.Width(), h = picture.Height();
  FillBitmapRect(picture, picture.Bounds(), clFuchsia, 0);
  if (shadow)
    DrawBitmapNineParts(picture, *shadow, TRect{0, 0, w, h}, TRect{0, 0, shadow->Width(), shadow->Height()}, widths,
                        TRect{255, 255, 255, 255}, TRect{1, 1, 1, 1}, true, false);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if ((picture.At(x, y) >> 24) == 0) picture.At(x, y) = 0x00FF00FFu;
}

namespace {
constexpr UINT kNoActivateFlags = SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;  // 0x610
// Every border window the program has: a restack for the screen puts each one right above
// its form, not only the one whose form moved.
std::vector<TacBorderForm*>& LiveBorders() {
  static std::vector<TacBorderForm*> live;
  return live;
}
// Set while the program's order is put back: the forms' own reports of the moves it makes
// raise nothing once more.
bool g_restacking = false;
// The border window a check of the order is posted to (none while no check waits), and
// whether one runs: its own restack has the forms report their moves, which ask for none.
HWND g_checkPostedTo = nullptr;
bool g_checking = false;
// A mark (restacking, checking) set for one step's span and given back as the step
// found it, however the step ends.
class TMarkHeld {
 public:
  explicit TMarkHeld(bool& mark) : mark_(mark), was_(std::exchange(mark, true)) {}
  ~TMarkHeld() { mark_ = was_; }
  TMarkHeld(const TMarkHeld&) = delete;
  TMarkHeld& operator=(const TMarkHeld&) = delete;

 private:
  bool& mark_;
  bool was_;
};
// A check that restacked looks once more a moment later (see PutAllOnTheirForms), a few
// times at most in a row.
constexpr UINT_PTR kLookAgainTimer = 0x4B42;
constexpr UINT kLookAgainMs = 60;
constexpr int kMostLooksAgain = 3;
int g_looksAgain = 0;
// The program's order as a menu's loop left it, top first (empty when none is kept): the
// screen's reports of what the menu laid bare, read later, lift a form out of it. The
// reports move windows without telling them; a window of that order the program itself
// moves in the order meanwhile (a menu command raising a form) is told, and the kept order
// is then given up, so that it is not put back over the program's own raise.
std::vector<HWND> g_orderAfterMenu;
HHOOK g_orderWatch = nullptr;

void ForgetOrderAfterMenu() {
  g_orderAfterMenu.clear();
  if (g_orderWatch) UnhookWindowsHookEx(std::exchange(g_orderWatch, nullptr));
}

LRESULT CALLBACK WatchOrderAfterMenu(int code, WPARAM wp, LPARAM lp) {
  const auto* s = reinterpret_cast<const CWPRETSTRUCT*>(lp);
  if (code == HC_ACTION && s && s->message == WM_WINDOWPOSCHANGED && s->lParam && !g_restacking && !g_checking) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(s->lParam);
    if (!(pos->flags & SWP_NOZORDER) && std::find(g_orderAfterMenu.begin(), g_orderAfterMenu.end(), s->hwnd) !=
                                             g_orderAfterMenu.end())
      ForgetOrderAfterMenu();
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void KeepOrderAfterMenu(std::vector<HWND> order) {
  ForgetOrderAfterMenu();
  g_orderAfterMenu = std::move(order);
  if (!g_orderAfterMenu.empty())
    g_orderWatch = SetWindowsHookExW(WH_CALLWNDPROCRET, &WatchOrderAfterMenu, nullptr, GetCurrentThreadId());
}
UINT CheckOrderMessage() {
  static const UINT msg = RegisterWindowMessageW(L"KorvanBorderOrderCheck");
  return msg;
}
}  // namespace

TacBorderForm::TacBorderForm(TsSkinProvider* owner) : Provider(owner) {
  // The form's image gets the shadow around it.
  if (owner) SkinData = owner->SkinData();
  if (SkinData) SkinData->InvalidateCache();
  LiveBorders().push_back(this);
  CreateBorderWindow();
}

TacBorderForm::TacBorderForm(TacBorderOwner* owner, TsCommonData* skinData) : Owner(owner), Provider(nullptr) {
  SkinData = skinData;
  LiveBorders().push_back(this);
  CreateBorderWindow();
}

void TacBorderForm::SetOwnerHotItem(int32_t code) {
  if (Owner)
    Owner->BorderHotItem(code);
  else
    Provider->SetHotItem(code, true);
}

TacBorderForm::~TacBorderForm() {
  std::erase(LiveBorders(), this);
  if (Provider && !Provider->IsDestroying()) {
    Provider->FreeTitleAnimations();
    // The form's image loses the shadow around it.
    if (SkinData) SkinData->InvalidateCache();
  }
  FreeBorderWindow();
  // The bar's items were shown in this window: they forget it, also when the provider is
  // going (the bar may outlive it; a bar gone first is no longer linked).
  if (Provider && Provider->TitleBar)
    for (int i = 0; i < Provider->TitleBar->Items.Count(); ++i) Provider->TitleBar->Items.Items(i)->ExtForm = nullptr;
}

void TacBorderForm::FreeBorderWindow() {
  const HWND h = Handle();
  const bool shown = h && IsWindowVisible(h), checkLost = h && h == g_checkPostedTo;
  // The check waiting in this window goes to another one.
  if (checkLost) g_checkPostedTo = nullptr;
  if (BorderWindow) BorderWindow->WindowProc = OldWindowProc;
  BorderWindow.reset();
  // A shown border window that goes lays bare the windows under it, and the screen reports
  // each part that comes to show: read later, those reports lift a window over the first one
  // above it in the system's order that covers the part (a form's border window over another
  // form that lies between, say). The check reads them and puts each border window back.
  if (shown || checkLost) CheckOrderLater();
}

std::unique_ptr<TacGlowForm> TacBorderForm::TakeWindow() {
  HWND h = Handle();
  if (!h) return nullptr;
  BorderWindow->WindowProc = OldWindowProc;
  if (h == g_checkPostedTo) g_checkPostedTo = nullptr;
  // No longer the form's: it may outlive the form it shows.
  SetWindowLongPtrW(h, GWLP_HWNDPARENT, OldParent);
  RECT r{};
  GetWindowRect(h, &r);
  BorderWindow->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  SetWindowRgn(h, nullptr, FALSE);
  std::unique_ptr<TacGlowForm> taken = std::move(BorderWindow);
  CheckOrderLater();
  return taken;
}

void TacBorderForm::CreateBorderWindow() {
  if (OwnerState() & psFirstShowing) return;
  OwnerRegionSet = false;
  BorderWindow = std::make_unique<TacGlowForm>(nullptr);
  BorderWindow->HandleNeeded();
  HWND h = Handle();
  if (!h) return;
  SetWindowLongPtrW(h, GWL_EXSTYLE, WS_EX_LAYERED);
  if (HWND owner = OwnerHandle()) OldParent = SetWindowLongPtrW(h, GWLP_HWNDPARENT, LONG_PTR(owner));
  OldWindowProc = BorderWindow->WindowProc;
  BorderWindow->WindowProc = [this](gui::TMessage& m) { BorderWndProc(m); };
}

HWND TacBorderForm::OwnerHandle() {
  if (Owner) return Owner->BorderOwnerWnd();
  return Provider && Provider->Form() && Provider->Form()->HandleAllocated() ? Provider->Form()->Handle() : nullptr;
}

uint32_t TacBorderForm::OwnerState() { return Owner ? Owner->BorderOwnerState() : Provider ? Provider->FormState() : 0; }

namespace {
TacBorderOffsetQuery OffsetQuery(TsSkinProvider* p) {
  TacBorderOffsetQuery q;
  q.Shadow = p->GetShadowSize();
  q.SkinBorderWidth = p->GetSkinBorderWidth();
  q.OwnFrame = p->GetBorderWidth(false);
  q.SkinTitleHeight = p->GetBorderFormTitleHeight();
  q.SysCaption = p->CaptionHeight(false);
  q.TallTitleMaximized = p->TallTitleMaximized;
  q.ExtraTitle = p->GetExtraTitleHeight();
  return q;
}
}  // namespace

int32_t TacBorderForm::OwnerOffsetX() {
  if (Owner) return Owner->BorderOwnerOffset().x;
  return BorderOwnerOffsetX(OffsetQuery(Provider));
}

int32_t TacBorderForm::OwnerOffsetY() {
  if (Owner) return Owner->BorderOwnerOffset().y;
  return BorderOwnerOffsetY(OffsetQuery(Provider));
}

namespace {
bool Topmost(HWND w) { return w && (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
// The window's topmost flag made that of the window it lies on (its owner, for a border
// window). The flag comes along when the owner is made topmost and stays when the owner
// is made an ordinary window again; and a window placed after a topmost one takes the
// flag. Left so, the window would lie over every window the program shows later (a border
// window's see-through middle showing them where its form is).
void MatchOwnersTopmost(HWND h, HWND owner) {
  if (Topmost(h) == Topmost(owner)) return;
  if (Topmost(owner)) {
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | kNoActivateFlags);
    return;
  }
  // The system keeps an owned window above its owner, and takes the flag from no window
  // there: for a moment without its owner, the window goes right below the one it lies on,
  // which makes it an ordinary window again (the caller puts it back above).
  const LONG_PTR kept = SetWindowLongPtrW(h, GWLP_HWNDPARENT, 0);
  SetWindowPos(h, owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | kNoActivateFlags);
  SetWindowLongPtrW(h, GWLP_HWNDPARENT, kept);
}

// The window to place Window after so that it lies right above Under: the one above Under
// (passing over Window), or the top of Under's band. Placed after a topmost window, an
// ordinary one would take the flag: the top of the ordinary windows is right above one
// lying under the topmost ones.
HWND InsertAfterOver(HWND under, HWND window) {
  HWND above = GetWindow(under, GW_HWNDPREV);
  if (above && above == window) above = GetWindow(window, GW_HWNDPREV);
  if (above && Topmost(above) == Topmost(under)) return above;
  return Topmost(under) ? HWND_TOPMOST : HWND_TOP;
}

constexpr UINT kRaise = SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | kNoActivateFlags;

// The veil shown over a disabled form with this border window (nullptr without one).
HWND VeilOver(TacBorderForm* b) {
  const TsSkinProvider* p = b->Provider;
  if (!p || !p->DisabledForm || !p->DisabledForm->HandleAllocated()) return nullptr;
  const HWND veil = p->DisabledForm->Handle();
  return IsWindowVisible(veil) ? veil : nullptr;
}

// The screen's reports lift a form over its border window in the system's order (the
// border window is see-through where the form is); a restack taking that order as it
// finds it would give it to the screen too. Each border window of the restack goes right
// above its form first; one standing in for an animated form lies where the animation
// needs it, and one whose form lies below the restack is left where it is (one lying
// below the restack whose form is in it comes along). A veiled form's veil goes right
// above its border window.
void PutBordersOnTheirForms(std::vector<HWND>& run) {
  for (TacBorderForm* b : LiveBorders()) {
    if (!b->ShownOnSettledOwner()) continue;
    const HWND h = b->Handle(), owner = b->OwnerHandle();
    if (Topmost(h) != Topmost(owner)) continue;
    if (std::find(run.begin(), run.end(), owner) == run.end()) continue;
    std::erase(run, h);
    run.insert(std::find(run.begin(), run.end(), owner), h);
    if (const HWND veil = VeilOver(b); veil && Topmost(veil) == Topmost(h)) {
      std::erase(run, veil);
      run.insert(std::find(run.begin(), run.end(), h), veil);
    }
  }
}

// The next shown window under W in the system's order.
HWND ShownBelow(HWND w) {
  HWND below = GetWindow(w, GW_HWNDNEXT);
  while (below && !IsWindowVisible(below)) below = GetWindow(below, GW_HWNDNEXT);
  return below;
}

// The window placed after After, for a moment without its owner and without the windows
// of Run it owns. The system would move the owned ones first, right where After says (one
// of them may be After itself), and would put the window itself right above its owner
// where that lies higher than After (lifted there by the screen's reports): a border
// window going to the top so would go there on the screen alone, its form left below.
void PlaceAlone(HWND w, HWND after, const std::vector<HWND>& run, UINT flags) {
  std::vector<HWND> owned;
  for (HWND o : run)
    if (GetWindow(o, GW_OWNER) == w) owned.push_back(o);
  for (HWND o : owned) SetWindowLongPtrW(o, GWLP_HWNDPARENT, 0);
  const HWND owner = GetWindow(w, GW_OWNER);
  if (owner) SetWindowLongPtrW(w, GWLP_HWNDPARENT, 0);
  SetWindowPos(w, after, 0, 0, 0, 0, flags);
  if (owner) SetWindowLongPtrW(w, GWLP_HWNDPARENT, LONG_PTR(owner));
  for (HWND o : owned) SetWindowLongPtrW(o, GWLP_HWNDPARENT, LONG_PTR(w));
}

// Each window of a restack lies on top of the screen for a moment, and the screen reports
// the pointer entering every one that comes over it. The system reads those reports later
// and lifts each such window again above the windows that cover the pointer in its own
// order, which the restack has finished by then: a form that lay low (the main form, say)
// would end over a form shown a moment ago, whose picture the system then clips to what
// the main form leaves of it, while the screen still shows the new form on top. The
// reports are fetched now (asking the screen where the pointer is answers after every
// report it sent before), read, and the order the restack made is put back in the system
// alone: a window placed after another that shows stays where it is on the screen.
void FetchScreenReports(DWORD reports) {
  POINT pointer{};
  GetCursorPos(&pointer);
  MsgWaitForMultipleObjectsEx(0, nullptr, 0, reports, 0);
}

// The order put back in the system alone (see above): a window placed after another that
// shows stays where it is on the screen.
void PutBackOrder(const std::vector<HWND>& order, UINT flags) {
  for (size_t i = 1; i < order.size(); ++i) {
    const HWND w = order[i], above = order[i - 1];
    if (!IsWindow(w) || !IsWindow(above) || GetWindow(w, GW_HWNDPREV) == above) continue;
    // Placed after a topmost window, an ordinary one would take the flag.
    if (Topmost(w) != Topmost(above)) continue;
    PlaceAlone(w, above, order, flags);
  }
}

void SettleScreenReports(const std::vector<HWND>& order, UINT flags, DWORD reports = QS_MOUSEMOVE) {
  FetchScreenReports(reports);
  PutBackOrder(order, flags);
}

// The program's windows lying on top of the system's order, top first, down to Lowest (all
// of them without it). The program's hidden windows are taken with the rest: a form frozen
// for a change (no visible window to the system meanwhile) left where it lies would end
// under the windows raised over it, its border window no longer right above it.
std::vector<HWND> ProgramWindowsOnTop(HWND lowest) {
  std::vector<HWND> run;
  const DWORD process = GetCurrentProcessId();
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    if (owner != process && !IsWindowVisible(w)) continue;
    if (owner != process) break;  // another program's window: the screen keeps the rest
    run.push_back(w);
    if (w == lowest) break;
  }
  return run;
}
}  // namespace

bool TacBorderForm::ShownOnSettledOwner() {
  const HWND h = Handle(), owner = OwnerHandle();
  if (!h || !owner || !IsWindowVisible(h) || !IsWindowVisible(owner) || IsIconic(owner)) return false;
  return !(OwnerState() & (psMinimizing | psRestoring | psScaling | psBorderSizing | psBlendMoving));
}

void TacBorderForm::KeepOwnerOnTop(HWND owner) {
  // A stay-on-top form keeps its place above the others (when it is the active one), and a
  // topmost window of another kind its topmost place, before its border window is put
  // right above it.
  constexpr UINT kKeepFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                              SWP_NOSENDCHANGING;
  if (Provider->Form()->FormStyle == gui::TFormStyle::fsStayOnTop) {
    if (GetActiveWindow() == owner) SetWindowPos(owner, Topmost(owner) ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, kKeepFlags);
  } else if (Topmost(owner)) {
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, kKeepFlags);
  }
}

void PlaceRightAbove(HWND window, HWND under, UINT flags) {
  if (!window || !under) return;
  // Under made an ordinary window again leaves the window lying on it topmost.
  MatchOwnersTopmost(window, under);
  SetWindowPos(window, InsertAfterOver(under, window), 0, 0, 0, 0,
               flags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

HWND TacBorderForm::InsertAfterWnd() {
  HWND owner = OwnerHandle();
  return owner ? InsertAfterOver(owner, Handle()) : HWND_TOP;
}

void TacBorderForm::PlaceOnOwner(UINT flags) {
  HWND h = Handle(), owner = OwnerHandle();
  if (!h || !owner) return;
  PlaceRightAbove(h, owner, flags);
  CheckOrderLater();
}

void TacBorderForm::OwnerPosChanged(const WINDOWPOS& wp) {
  const HWND h = Handle(), owner = OwnerHandle();
  if (!(wp.flags & SWP_NOZORDER)) CheckOrderLater();
  // Asked to become topmost, the form has the system put the windows it owns there first
  // and itself right after them (whatever its SWP_NOOWNERZORDER); placed after a topmost
  // window, a window takes the flag only when the one below it has it too, so the form
  // stays an ordinary window under its topmost border window. It is made topmost for a
  // moment without its border window, which is put back right above it after.
  if (!h || !owner || (wp.flags & SWP_NOZORDER) || wp.hwndInsertAfter != h || !Topmost(h) || Topmost(owner)) return;
  const LONG_PTR kept = SetWindowLongPtrW(h, GWLP_HWNDPARENT, 0);
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | kNoActivateFlags);
  SetWindowLongPtrW(h, GWLP_HWNDPARENT, kept);
}

// A system may activate a window without raising it (Wine does): the form would stay under
// the window it was activated from while its title shows it active, and its border window,
// placed by the activation's repaint, alone over that window. Raised as the system raises a
// window it activates, it takes the windows it owns along, its border window first; its own
// report of the move gives the order to the screen. A form that lies on top of its band
// already (under the windows it owns alone) is not moved: an activation costs nothing more
// where the system raises itself. Either way its border window ends right above it.
void TacBorderForm::OwnerActivated() {
  if (!ShownOnSettledOwner()) return;
  const HWND h = Handle(), owner = OwnerHandle();
  const bool topmost = Topmost(owner);
  bool covered = false;
  for (HWND w = GetTopWindow(nullptr); w && w != owner && !covered; w = GetWindow(w, GW_HWNDNEXT))
    covered = IsWindowVisible(w) && Topmost(w) == topmost && GetWindow(w, GW_OWNER) != owner;
  if (covered)
    SetWindowPos(owner, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The system raises the hidden windows the form owns along (a control's drop-down), and
  // may leave one of them between the form and its border window.
  if (Handle() == h && GetWindow(owner, GW_HWNDPREV) != h) PlaceOnOwner(SWP_NOREDRAW);
}

// The screen (the X server, under Wine) restacks a window only when the window goes to the
// top of the system's order, and the system puts a window's owned windows above it first
// when it raises the window: a form with its border window never goes to the top itself,
// so the screen raises the border window alone and the form stays under what lay over it
// before, showing through the border window's see-through middle. Where the screen and the
// system disagree, the system takes the screen's order back as the screen reports its
// windows' moves. The program's windows lying on top (down to Lowest, or all of them) are
// raised once more from the lowest up, each for a moment without the windows it owns: the
// order stays, and the screen takes it.
std::vector<HWND> TacBorderForm::RestackOnScreen(HWND lowest) {
  if (g_restacking) return {};
  std::vector<HWND> run = ProgramWindowsOnTop(lowest);  // top first
  if (lowest && (run.empty() || run.back() != lowest)) return {};
  PutBordersOnTheirForms(run);
  TMarkHeld restacking(g_restacking);
  for (auto w = run.rbegin(); w != run.rend(); ++w) PlaceAlone(*w, Topmost(*w) ? HWND_TOPMOST : HWND_TOP, run, kRaise);
  SettleScreenReports(run, kRaise);
  return run;
}

void TacBorderForm::KeepScreenOrder(const std::vector<HWND>& order) {
  if (g_restacking || order.empty()) return;
  TMarkHeld restacking(g_restacking);
  SettleScreenReports(order, kRaise);
}

namespace {
// The program's windows from Lowest up (all of them without it) restacked for the screen,
// and the reports of that restack, paint reports among them, read before the order is put
// back in the system alone. Whether anything was restacked.
bool RestackAndSettle(HWND lowest) {
  const std::vector<HWND> order = TacBorderForm::RestackOnScreen(lowest);
  if (order.empty()) return false;
  TMarkHeld restacking(g_restacking);
  SettleScreenReports(order, kRaise, QS_MOUSEMOVE | QS_PAINT);
  return true;
}
}  // namespace

// A change places each border window by the order it finds, one form after the other,
// while the screen's reports of the moments before (a window shown,
// hidden or raised for a moment) are still to be read: those lift a form over its border
// window, or another form between them, in the system's order, and the screen shows the
// form's frame over the windows that lie above it. Once the change is done, the reports
// that are there are read first; then, where a border window no longer lies right above
// its form, the program's windows are raised once more with each border window on its
// form, and the reports of that restack (paint reports among them) are read before the
// order is put back in the system alone.
void TacBorderForm::PutAllOnTheirForms() {
  if (g_restacking) return;
  // The order the program made, before the reports lift anything in it.
  std::vector<HWND> made = ProgramWindowsOnTop(nullptr);
  // The same windows as the menu's loop left them: that order, which the reports lifted a
  // form out of.
  if (!g_orderAfterMenu.empty()) {
    std::vector<HWND> now = made, kept = g_orderAfterMenu;
    std::sort(now.begin(), now.end());
    std::sort(kept.begin(), kept.end());
    if (now == kept) made = g_orderAfterMenu;
  }
  FetchScreenReports(QS_MOUSEMOVE | QS_PAINT);
  bool astray = false;
  for (TacBorderForm* b : LiveBorders()) {
    if (!b->ShownOnSettledOwner()) continue;
    const HWND h = b->Handle(), owner = b->OwnerHandle();
    if (Topmost(h) != Topmost(owner)) continue;
    astray = astray || ShownBelow(h) != owner;
    if (const HWND veil = VeilOver(b); veil && Topmost(veil) == Topmost(h)) astray = astray || ShownBelow(veil) != h;
  }
  if (!astray) {
    g_looksAgain = 0;
    return;
  }
  // A report lifts a window above the first one of the order that covers the part it
  // names, which may lie far above it (a form whose border window was just repainted goes
  // over the form activated after it); the screen shows the order the program made. That
  // order is put back first, then the windows are restacked with each border window on its
  // form.
  ForgetOrderAfterMenu();
  {
    TMarkHeld restacking(g_restacking);
    PutBackOrder(made, kRaise);
  }
  if (!RestackAndSettle(nullptr)) return;
  // The restack's own reports may come in after they were fetched: the system answers
  // where the pointer is from its own memory for a while after the pointer moved, without
  // asking the screen, and the screen may send them late. Read later, they lift a form
  // over its border window once more, and nothing moves that would post a check. The
  // check looks again a moment later, a few times at most after restacks in a row.
  if (g_looksAgain < kMostLooksAgain) LookAgainLater();
}

void TacBorderForm::LookAgainLater() {
  for (TacBorderForm* b : LiveBorders())
    if (const HWND h = b->Handle(); h && SetTimer(h, kLookAgainTimer, kLookAgainMs, nullptr)) {
      ++g_looksAgain;
      return;
    }
}

void TacBorderForm::CheckOrderAfterMenu() {
  if (g_restacking || g_checking) return;
  CheckOrderLater();
  KeepOrderAfterMenu(ProgramWindowsOnTop(nullptr));
  LookAgainLater();
}

// The system activates a form without raising it in its order, while the screen lifts it
// over the windows lying on it: the screen's reports of that come in later and lift the
// form over its veil in the system's order too. Once they are read, a veil no
// longer right above its form is put back there and the program's windows from the form up
// are given to the screen once more.
void TacBorderForm::PutVeilOnForm(HWND veil, HWND form) {
  if (g_restacking || !IsWindowVisible(veil) || !IsWindowVisible(form) || IsIconic(form)) return;
  FetchScreenReports(QS_MOUSEMOVE | QS_PAINT);
  if (ShownBelow(veil) == form) return;
  PlaceRightAbove(veil, form, kRaise);
  RestackAndSettle(form);
}

// The screen's reports of a move come in after the move (the X server's, which Wine reads
// with the other messages, paint reports among them, and which lift a reported window over
// those covering it): a border window placed right above its form may lie elsewhere once
// they are read. The check waits for them in a message of its own, posted once for every
// move of a burst and handled after the messages before it.
void TacBorderForm::CheckOrderLater() {
  if (g_restacking || g_checking) return;
  g_looksAgain = 0;  // a move of its own: the check may look again as often as it needs
  ForgetOrderAfterMenu();
  if (g_checkPostedTo && IsWindow(g_checkPostedTo)) return;
  g_checkPostedTo = nullptr;
  for (TacBorderForm* b : LiveBorders())
    if (const HWND h = b->Handle(); h && PostMessageW(h, CheckOrderMessage(), 0, 0)) {
      g_checkPostedTo = h;
      return;
    }
}

void TacBorderForm::RaiseOnScreen() {
  HWND h = Handle(), owner = OwnerHandle();
  if (!h || !owner || !IsWindowVisible(h) || !IsWindowVisible(owner)) return;
  RestackOnScreen(owner);
}

void TacBorderForm::RunDeferredUpdate() {
  if (!deferred_) return;
  const bool repaint = deferredRepaint_;
  deferred_ = deferredRepaint_ = false;
  runningDeferred_ = true;
  UpdateBorderWindow(repaint);
  runningDeferred_ = false;
}

void TacBorderForm::UpdateBorderWindow(bool repaint) {
  if (Locked || Updating || (!Provider && !Owner) || !SkinData) return;
  if (gui::Application && gui::Application->Terminated()) return;
  HWND owner = OwnerHandle();
  RECT wr{};
  if (!owner || !GetWindowRect(owner, &wr)) return;
  // The owner being painted into somebody else's DC is no change of its look.
  if (SkinData->FPaintDC) return;
  // A move half applied: the form already knows its new place and its window does not
  // (or the other way round). Placed now, the border window would jump to the old place
  // with the new look; the update is kept, repaint and all, for when the move is done.
  if (Provider && !runningDeferred_ && Provider->MoveApplying && Provider->Form() && !IsIconic(owner) &&
      Provider->Form()->Left() != wr.left) {
    deferred_ = true;
    deferredRepaint_ = deferredRepaint_ || repaint;
    return;
  }
  if (OwnerState() & (psCapturing | psScaling)) return;
  if ((Provider && !Provider->DrawNonClient()) || SkinData->FUpdating) return;
  // A dying form's image is no longer to be trusted: nothing is pushed from it.
  if (Provider && (Provider->IsDestroying() || !Provider->Form() || Provider->Form()->IsDestroying())) return;
  // A form frozen for a skin change has no redrawing, which hides it from the system's
  // view: its border window goes on showing the old look until the change is shown.
  if (!IsWindowVisible(owner) && Provider && Provider->Frozen) return;
  if (!IsWindowVisible(owner) && (Owner || OwnerState() == 0 || OwnerState() == psNcActivating)) {
    FreeBorderWindow();
    SkinData->InvalidateCache();
    return;
  }
  if (!Handle()) CreateBorderWindow();
  HWND h = Handle();
  if (!h) return;
  Updating = true;
  // An update that waited for a move is done by this one.
  repaint = repaint || (deferred_ && deferredRepaint_);
  deferred_ = deferredRepaint_ = false;
  if (Provider) KeepOwnerOnTop(owner);
  if (!Handle()) CreateBorderWindow();
  h = Handle();
  if (!h) {
    Updating = false;
    return;
  }
  HWND after = (OwnerState() & psBorderSizing) ? nullptr : InsertAfterWnd();
  gui::TBitmap* image = nullptr;
  if (Owner) {
    image = Owner->BorderImage(repaint);
  } else {
    if (OwnerState() & (psBlendMoving | psMinimizing | psCapturing)) {
      // Dragged or flying, the border window shows the whole form: its client area goes
      // into the image too.
      if (std::unique_ptr<gui::TBitmap> whole = Provider->FormImageWithClient()) SkinData->FCache = std::move(whole);
      repaint = true;
    } else if (SkinData->FCacheInvalid || SkinData->CacheEmpty()) {
      Provider->PrepareCache();
      repaint = true;
    }
    if (!SkinData->CacheEmpty()) image = SkinData->FCache.get();
  }
  if (!image) {
    Updating = false;
    return;
  }
  gui::TBitmap& cache = *image;
  RECT br{};
  GetWindowRect(h, &br);
  const bool sized = br.right - br.left != cache.Width() || br.bottom - br.top != cache.Height();
  if (!after) after = (IsIconic(owner) || (OwnerState() & psBorderSizing)) ? GetWindow(owner, GW_HWNDPREV) : owner;
  UINT flags = kNoActivateFlags;
  if (OwnerState() & psBorderSizing) flags |= SWP_NOZORDER;
  if (!repaint && !sized) flags |= SWP_NOSIZE;
  if (!repaint) flags |= SWP_NOREDRAW;
  const POINT at{wr.left - OwnerOffsetX(), wr.top - OwnerOffsetY()};
  // A translucent form's border window is as translucent as the form.
  const BYTE alpha = Provider ? FormAlpha(Provider->Form()) : 255;
  if (LayeredWindowsAvailable() && (repaint || sized) && !InMouseHole) {
    if (sized) SetWindowPos(h, nullptr, 0, 0, cache.Width(), cache.Height(), SWP_NOMOVE | SWP_NOZORDER | kNoActivateFlags);
    std::unique_ptr<gui::TBitmap> image = NewBitmap32(cache.Width(), cache.Height());
    BitBlt(image->Canvas().Handle(), 0, 0, cache.Width(), cache.Height(), cache.Canvas().Handle(), 0, 0, SRCCOPY);
    TBitmap32 px = Pixels32(*image);
    GdiFlush();
    PrepareBorderImage(px);
    UpdateBlurBehind(h, px);
    if (OwnerState() & psBlendMoving) SetWindowRegion(h, CreateRegion(0, 0), false);
    // The owner's own part is see-through in the picture as well as cut from the region: a
    // system that shows a layered window whole, region or not, would otherwise show the
    // picture over the owner's client and children (the border window, owned by its
    // window, lies above it).
    if (const RECT part = OwnerShownPart(); part.right > part.left) {
      FillRect(image->Canvas().Handle(), &part, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      GdiFlush();
    }
    UpdateLayeredImage(h, *image, alpha, &at);
    if (!(OwnerState() & (psBlendMoving | psMinimizing | psCapturing))) SetWindowRegion(h, CreateRegion(0, 0), true);
    const bool shownFirst = !IsWindowVisible(h);
    const bool moved = GetWindow(owner, GW_HWNDPREV) != h;
    MatchOwnersTopmost(h, owner);
    if (!shownFirst)
      SetWindowPos(h, after, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE);
    else
      SetWindowPos(h, after, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    if (moved && !(flags & SWP_NOZORDER)) RaiseOnScreen();
    if (!(flags & SWP_NOZORDER)) CheckOrderLater();
    if (!OwnerRegionSet && !(OwnerState() & psBorderSizing)) {
      // Once its border window shows, the form shows only its inner part: its own region
      // is cut now, not at its next size change.
      if (TsSkinProvider* p = Provider) {
        p->UpdateRegion(shownFirst ? true : repaint, shownFirst);
        // The region's repaint may end this border window: a form that became maximized
        // meanwhile where maximized forms keep their own borders drops it.
        if (p->BorderForm.get() != this) return;
      }
      OwnerRegionSet = true;
    }
    // A translucent form keeps its own alpha under the border window (not while an
    // animation holds it clear).
    if (alpha != 255 && !(OwnerState() & (psBlendMoving | psMinimizing | psRestoring | psAnimating)) &&
        (GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_LAYERED))
      SetLayeredWindowAttributes(owner, 0, alpha, LWA_ALPHA);
  } else {
    MatchOwnersTopmost(h, owner);
    SetWindowPos(h, after, at.x, at.y, 0, 0, flags | SWP_NOSIZE);
    if (!(flags & SWP_NOZORDER)) CheckOrderLater();
  }
  Updating = false;
}

void TacBorderForm::UpdateBlurBehind(HWND h, const TBitmap32& image) {
  TsSkinManager* m = SkinData ? SkinData->GetSkinManager() : nullptr;
  const bool wanted = Provider && m && m->Effects.AllowAeroBluring && m->CommonInfo().AeroBlur && IsCompositionEnabled() &&
                      !Provider->GetBoolProp(4);
  if (!wanted) {
    EnableBlurBehind(h, false, nullptr);
    return;
  }
  TacSkinData* sd = SkinData->GetScaledSkin();
  const TacBlurArea a = BlurBehindArea(image, Provider->GetShadowSize(), sd ? sd->FormOffset : 0);
  HRGN rgn = CreateRectRgn(a.Inner.Left, a.Inner.Top, a.Inner.Right, a.Inner.Bottom);
  for (const TacPoint& p : a.Cut) {
    HRGN dot = CreateRectRgn(p.X, p.Y, p.X + 1, p.Y + 1);
    CombineRgn(rgn, rgn, dot, RGN_DIFF);
    DeleteObject(dot);
  }
  EnableBlurBehind(h, true, rgn);  // takes the region
}

int32_t TacBorderForm::WorkAreaTop() {
  HWND h = Handle();
  if (!h) return 0;
  RECT br{};
  GetWindowRect(h, &br);
  return GetWorkAreaAtPoint({(br.left + br.right) / 2, (br.top + br.bottom) / 2}).Top;
}

HRGN TacBorderForm::CreateRegion(int32_t newWidth, int32_t newHeight) {
  HWND h = Handle();
  if (!h) return nullptr;
  RECT br{};
  GetWindowRect(h, &br);
  const int32_t w = newWidth > 0 ? newWidth : br.right - br.left, ht = newHeight > 0 ? newHeight : br.bottom - br.top;
  if (Owner) {
    // The owner window shows its own part, except while the border window stands in for it.
    HRGN rgn = CreateRectRgn(0, 0, w, ht);
    const RECT r = OwnerShownPart();
    if (r.right > r.left) {
      HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
      CombineRgn(rgn, rgn, part, RGN_DIFF);
      DeleteObject(part);
    }
    return rgn;
  }
  const TacRect shadow = Provider->GetShadowSize();
  HWND owner = OwnerHandle();
  HRGN rgn = nullptr;
  if (owner && IsZoomed(owner)) {
    const int32_t b = Provider->GetBorderWidth(false) + Provider->GetExtraBorderWidth();
    rgn = CreateRectRgn(b + shadow.Left, shadow.Top + 4, w - b - shadow.Right, ht - b - shadow.Bottom);
  }
  if (OwnerState() & psCapturing) return rgn ? rgn : CreateRectRgn(0, 0, w, ht);
  if (!rgn) rgn = CreateRectRgn(0, 0, w, ht);
  if (OwnerState() & (psBlendMoving | psMinimizing | psAnimating)) {
    // While the form is dragged or flies, what would lie above the work area is cut away.
    const int32_t above = WorkAreaTop() - br.top;
    TitleClipped = above > 0;
    if (TitleClipped) {
      HRGN strip = CreateRectRgn(0, 0, w, above);
      CombineRgn(rgn, rgn, strip, RGN_DIFF);
      DeleteObject(strip);
    }
    return rgn;
  }
  // The owner's client part shows the owner window itself.
  const RECT r = OwnerShownPart();
  HRGN client = CreateRectRgn(r.left, r.top, r.right, r.bottom);
  CombineRgn(rgn, rgn, client, RGN_DIFF);
  DeleteObject(client);
  return rgn;
}

RECT TacBorderForm::OwnerShownPart() {
  if (Owner) return (OwnerState() & (psBlendMoving | psCapturing)) ? RECT{} : Owner->BorderOwnerPart();
  if (!Provider || (OwnerState() & (psBlendMoving | psMinimizing | psAnimating | psCapturing))) return RECT{};
  // A minimized form is its title strip alone: whatever client the system leaves it there
  // (a row under the title) is strip too, never a hole onto the desktop.
  HWND owner = OwnerHandle();
  if (!owner || IsIconic(owner)) return RECT{};
  RECT cr{};
  GetClientRect(owner, &cr);
  const int32_t x = Provider->ClientOffsetX(), y = Provider->ClientOffsetY();
  return RECT{x, y, x + cr.right, y + cr.bottom};
}

void TacBorderForm::UpdateRegion() {
  if (!RegionChanged) return;
  RegionChanged = false;
  SetWindowRegion(Handle(), CreateRegion(0, 0), true);
}

TacBorderBandFacts TacBorderForm::BandFacts() {
  TacBorderBandFacts f;
  HWND h = Handle(), owner = OwnerHandle();
  RECT br{};
  if (h) GetWindowRect(h, &br);
  f.Width = br.right - br.left;
  f.Height = br.bottom - br.top;
  f.Maximized = owner && IsZoomed(owner);
  f.ThickFrame = owner && (GetWindowLongPtrW(owner, GWL_STYLE) & WS_THICKFRAME);
  if (Owner) {
    Owner->BorderFacts(f);
  } else {
    f.Shadow = Provider->GetShadowSize();
    f.OwnFrame = Provider->GetBorderWidth(false);
    f.CaptionHeight = Provider->CaptionHeight(true);
    f.MenuLineHeight = Provider->HasMenuLine() ? Provider->MenuLineHeight() : 0;
    f.IconRect = {Provider->IconRect.Left, Provider->IconRect.Top, Provider->IconRect.Right, Provider->IconRect.Bottom};
  }
  if (TacSkinData* sd = SkinData ? SkinData->GetScaledSkin() : nullptr) {
    f.BorderMode = sd->BorderMode;
    f.AlignOffset = {sd->AlignOffsetL, sd->AlignOffsetT, sd->AlignOffsetR, sd->AlignOffsetB};
    f.SkinBorderWidth = sd->BorderWidth > 0 ? sd->BorderWidth : 4;
  }
  return f;
}

int32_t TacBorderForm::TitleItemAt(POINT p) {
  if (!Provider) return 0;  // another owner answers over its title itself
  return Provider->TitleElementAt({p.x, p.y});
}

int32_t TacBorderForm::HitTest(int32_t screenX, int32_t screenY) {
  HWND owner = OwnerHandle(), h = Handle();
  if (!owner || !h) return kHitNowhere;
  if (!IsWindowEnabled(owner)) return kHitTransparent;
  RECT br{};
  GetWindowRect(h, &br);
  const POINT p{screenX - br.left, screenY - br.top};
  if (Owner)
    if (const int32_t code = Owner->BorderTitleHit(screenX, screenY)) return code;
  const int32_t n = TitleItemAt(p);
  if (n > 0 && Provider) {
    TacTitleHitFacts f = Provider->TitleHitFacts();
    f.Iconic = IsIconic(owner);
    const int32_t code = TitlePositionCode(n, f);
    if (code == kHitClose && !f.Rules.CloseVisible) return kHitNowhere;
    // Past the system buttons a disabled user button or a pressed tab lets the mouse through.
    if (code == kHitClient) return kHitTransparent;
    return code;
  }
  return BorderBandHitCode(p.x, p.y, BandFacts());
}

bool TacBorderForm::MouseInShadow(int32_t screenX, int32_t screenY) {
  if (Locked || (OwnerState() & psBlendMoving)) return false;
  UpdateRegion();
  HWND owner = OwnerHandle(), h = Handle();
  if (!owner || !h || !SkinData || IsZoomed(owner)) return false;
  RECT br{};
  GetWindowRect(h, &br);
  if (!InShadowBeyondBand(screenX - br.left, screenY - br.top, BandFacts())) return false;
  SetOwnerHotItem(-1);
  return true;
}

bool TacBorderForm::UpdateCursor() {
  POINT p{};
  GetCursorPos(&p);
  if (MouseInShadow(p.x, p.y)) return false;
  LPCWSTR cursor = nullptr;
  switch (HitTest(p.x, p.y)) {
    case kHitCaption:
    case kHitMenu: cursor = IDC_ARROW; break;
    case kHitLeft:
    case kHitRight: cursor = IDC_SIZEWE; break;
    case kHitTop:
    case kHitBottom: cursor = IDC_SIZENS; break;
    case kHitTopLeft:
    case kHitBottomRight: cursor = IDC_SIZENWSE; break;
    case kHitTopRight:
    case kHitBottomLeft: cursor = IDC_SIZENESW; break;
    default: return false;
  }
  SetCursor(LoadCursorW(nullptr, cursor));
  return true;
}

void TacBorderForm::CutMouseHole() {
  HWND h = Handle();
  if (!h) return;
  POINT p{};
  GetCursorPos(&p);
  RECT br{};
  GetWindowRect(h, &br);
  HRGN rgn = CreateRegion(0, 0);
  if (!rgn) rgn = CreateRectRgn(0, 0, br.right - br.left, br.bottom - br.top);
  HRGN dot = CreateRectRgn(p.x - br.left, p.y - br.top, p.x - br.left + 1, p.y - br.top + 1);
  CombineRgn(rgn, rgn, dot, RGN_XOR);
  DeleteObject(dot);
  if (!Provider || (Provider->Form()->FormState() & gui::fsModal)) {
    DeleteObject(rgn);  // a modal form keeps its shadow solid
    return;
  }
  InMouseHole = true;
  SetWindowRegion(h, rgn, false);
  RegionChanged = true;
  InMouseHole = false;
}

void TacBorderForm::StretchToWorkArea(bool vertical) {
  gui::TCustomForm* form = Provider->Form();
  const uint32_t bit = vertical ? psVertRestore : psHorzRestore;
  if (Provider->FormState() & bit) {
    const TacPlace& s = Provider->LastBounds;
    if (vertical)
      form->SetBounds(form->Left(), s.Top, form->Width(), s.Height);
    else
      form->SetBounds(s.Left, form->Top(), s.Width, form->Height());
    Provider->SetFormState(Provider->FormState() & ~bit);
    return;
  }
  Provider->LastBounds = {form->Left(), form->Top(), form->Width(), form->Height()};
  const gui::TRect w = GetFormWorkArea(form);
  const TacPlace b = StretchedBounds(Provider->LastBounds, {w.Left, w.Top, w.Right, w.Bottom}, vertical,
                                     Provider->GetExtraBorderWidth(), Provider->GetExtraTitleHeight());
  form->SetBounds(b.Left, b.Top, b.Width, b.Height);
  Provider->SetFormState(Provider->FormState() | bit);
}

void TacBorderForm::DragOutOfMaximizedState(POINT c) {
  HWND owner = OwnerHandle();
  gui::TCustomForm* form = Provider->Form();
  TacPoint at;
  if (!DragOutOfMaximized({c.x, c.y}, {DragPoint.x, DragPoint.y}, 0, at)) return;
  DragFromMaximized = false;
  Updating = true;
  form->WindowState = gui::TWindowState::wsNormal;
  ShowWindow(owner, SW_RESTORE);
  // Centred by its own width once it has it back.
  DragOutOfMaximized({c.x, c.y}, {DragPoint.x, DragPoint.y}, form->Width(), at);
  form->SetBounds(at.X, at.Y, form->Width(), form->Height());
  Updating = false;
  TsSkinManager* m = SkinData ? SkinData->GetSkinManager() : nullptr;
  if (m && m->AnimEffects.BlendOnMoving.Active && m->AnimEffects.BlendValue < 255 && Provider->AllowBlendOnMoving) {
    Provider->BeginBlendMove();
    return;
  }
  UpdateBorderWindow(true);
  // The press goes on as a caption drag of the restored form.
  if (HWND h = Handle()) SendMessageW(h, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(c.x, c.y));
}

void TacBorderForm::DoubleClickItem(int32_t code, LPARAM at) {
  TsTitleBar* bar = Provider->TitleBar;
  TacTitleBarItem* item = bar->Items.Items(code - kHitTitleBarItem);
  delete item->Animation;
  item->Animation = nullptr;
  const bool button = item->Style() == TacBtnStyle::bsButton || item->Style() == TacBtnStyle::bsMenu;
  const bool dropDown = item->DropdownMenu && item->DropdownMenu->HasItems();
  if (button && !dropDown) {
    // The second click of a double click is a click of its own.
    if (HWND h = Handle()) {
      SendMessageW(h, WM_NCLBUTTONDOWN, WPARAM(code), at);
      SendMessageW(h, WM_NCLBUTTONUP, WPARAM(code), at);
    }
    return;
  }
  RECT br{};
  GetWindowRect(Handle(), &br);
  bar->ItemMouseDown(item, gui::TMouseButton::mbLeft, 0, GET_X_LPARAM(at) - br.left, GET_Y_LPARAM(at) - br.top);
}

void TacBorderForm::BorderWndProc(gui::TMessage& m) {
  auto pass = [&] {
    if (OldWindowProc) OldWindowProc(m);
  };
  HWND owner = OwnerHandle();
  const bool lookAgain = m.Msg == WM_TIMER && m.WParam == kLookAgainTimer;
  if (m.Msg == CheckOrderMessage() || lookAgain) {
    if (lookAgain)
      KillTimer(Handle(), kLookAgainTimer);
    else if (Handle() == g_checkPostedTo)
      g_checkPostedTo = nullptr;
    {
      TMarkHeld checking(g_checking);
      PutAllOnTheirForms();
    }
    // The last look for the reports of a menu's end.
    if (lookAgain) ForgetOrderAfterMenu();
    m.Result = 0;
    return;
  }
  switch (m.Msg) {
    case WM_ERASEBKGND:
    case WM_NCPAINT:
    case WM_DPICHANGED: m.Result = 0; return;
    case WM_MOUSEACTIVATE:
      m.Result = MA_NOACTIVATE;
      if (owner && IsWindowEnabled(owner)) SetForegroundWindow(owner);
      return;
    case WM_SETCURSOR:
      // A hot title-bar item keeps the cursor it set.
      if (Provider && Provider->TitleBar && Provider->HotItem >= kHitTitleBarItem &&
          Provider->HotItem - kHitTitleBarItem < Provider->TitleBar->Items.Count()) {
        m.Result = 1;
        return;
      }
      if (!UpdateCursor()) pass();
      else m.Result = 1;
      return;
    case WM_NCHITTEST:
      if (MouseInShadow(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam))) {
        pass();
        m.Result = HTTRANSPARENT;
      } else {
        pass();
        m.Result = kHitObject;
      }
      return;
    case WM_NCMOUSEMOVE: {
      const int32_t code = HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
      m.Result = code;
      if (code == kHitMin || code == kHitMax || code == kHitClose || code == kHitHelp || (code >= 1000 && code <= 2100)) {
        SetOwnerHotItem(code);
        return;
      }
      SetOwnerHotItem(0);
      if (Provider && DragFromMaximized && owner && IsZoomed(owner))
        DragOutOfMaximizedState({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
      return;
    }
    case WM_MOVE:
      if (!Provider) break;
      if (OwnerState() & psBlendMoving) {
        // The part above the work area comes and goes as the window is dragged.
        RECT br{};
        GetWindowRect(Handle(), &br);
        if (br.top < WorkAreaTop() || TitleClipped) {
          RegionChanged = true;
          UpdateRegion();
        }
      }
      Provider->MoveGluedForms(true);
      return;
    case WM_SETFOCUS: {
      if (!Provider) break;
      gui::TCustomForm* form = Provider->Form();
      if (!form || form->IsDestroying() || !form->Visible() || !form->Enabled() || !form->CanFocus() || !owner)
        return;
      // The system hands the focus to this window when the window above it goes; the form
      // passes it on to the control the user left it on.
      SetFocus(owner);
      return;
    }
    case WM_WINDOWPOSCHANGING:
      if (Provider && (OwnerState() & psBlendMoving) && Handle()) {
        auto* wp = reinterpret_cast<WINDOWPOS*>(m.LParam);
        if (wp && Provider->ScreenSnap && owner && !IsZoomed(owner) && !(wp->flags & SWP_NOMOVE) &&
            (wp->x != 0 || wp->y != 0)) {
          // Snapping is reckoned with the form's place: the border window lies around it.
          const int32_t dx = OwnerOffsetX(), dy = OwnerOffsetY();
          int32_t x = wp->x + dx, y = wp->y + dy;
          Provider->SnapToEdges(x, y);
          wp->x = x - dx;
          wp->y = y - dy;
        }
        pass();
        if (wp && !(wp->flags & SWP_NOMOVE)) {
          SavedLeft = wp->x;
          SavedTop = wp->y;
        }
        return;
      }
      break;
    case WM_WINDOWPOSCHANGED: {
      if (!Provider) break;
      // Title fades are placed on the screen: a move or a new size ends them.
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(m.LParam);
      if (wp && (~wp->flags & (SWP_NOMOVE | SWP_NOSIZE))) Provider->FreeTitleAnimations();
      pass();
      gui::TCustomForm* form = Provider->Form();
      if (!form || form->IsDestroying() || !owner || !Handle() || Updating) return;
      const bool animating = (Provider->MinTimer && Provider->MinTimer->Enabled()) ||
                             (Provider->MoveTimer && Provider->MoveTimer->Enabled());
      if (!animating && IsIconic(owner) && !(OwnerState() & psMinimizing)) {
        SkinData->InvalidateCache();
        UpdateBorderWindow(false);
      }
      if (form->FormStyle == gui::TFormStyle::fsStayOnTop) {
        Updating = true;
        PlaceOnOwner(SWP_NOREDRAW | SWP_SHOWWINDOW | SWP_NOSENDCHANGING);  // right above the form, as it is
        Updating = false;
      }
      return;
    }
    case WM_NCLBUTTONDOWN: {
      if (MouseInShadow(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam))) return;
      Updating = false;
      const int32_t code = HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
      if (code == kHitCaption && owner && IsZoomed(owner)) {
        DragFromMaximized = true;
        DragPoint = {GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        return;
      }
      if (owner) {
        if (code == kHitCaption) {
          TsSkinManager* mgr = SkinData ? SkinData->GetSkinManager() : nullptr;
          if (Provider && mgr && mgr->AnimEffects.BlendOnMoving.Active && !IsIconic(owner) &&
              (!IsCompositionEnabled() || (mgr->AnimEffects.BlendValue < 255 && Provider->AllowBlendOnMoving))) {
            // The border window is dragged itself, showing the whole form translucent.
            StartBlendMoving(Provider, true);
            return;
          }
          ReleaseCapture();
          // A dialog decides itself whether its drag blends.
          if (Owner) SendMessageW(owner, WM_NCLBUTTONDOWN, HTCAPTION, m.LParam);
          else SendMessageW(owner, WM_SYSCOMMAND, 0xF012, 0);  // the caption drag
          return;
        }
        if (code >= kHitLeft && code <= kHitBottomRight) {
          // The sizing loop runs on the form: the border window follows it.
          ReleaseCapture();
          SendMessageW(owner, WM_SYSCOMMAND, SC_SIZE | UINT(code - kHitLeft + 1), m.LParam);
          return;
        }
        SendMessageW(owner, WM_NCLBUTTONDOWN, code == kHitSysMenu ? WPARAM(code) : WPARAM(-1), m.LParam);
      }
      return;
    }
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
      if (MouseInShadow(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam))) return;
      if (m.Msg == WM_NCLBUTTONUP) DragFromMaximized = false;
      if (owner) SendMessageW(owner, m.Msg, WPARAM(-1), m.LParam);
      return;
    case WM_NCRBUTTONDOWN:
      if (MouseInShadow(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam))) return;
      if (owner) SendMessageW(owner, m.Msg, WPARAM(HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam))), m.LParam);
      return;
    case WM_NCLBUTTONDBLCLK: {
      DragFromMaximized = false;
      const int32_t code = HitTest(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
      m.WParam = WPARAM(code);
      if (!owner) return;
      TsSystemMenu* menu = Provider ? Provider->EnsureSystemMenu() : nullptr;
      if (code == kHitCaption) {
        if (menu && Provider->HasSystemMenu() && (menu->MaxEnabled() || menu->RestoreEnabled()))
          SendMessageW(owner, WM_SYSCOMMAND, IsZoomed(owner) || IsIconic(owner) ? SC_RESTORE : SC_MAXIMIZE, 0);
        else if (IsIconic(owner))
          SendMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
        if (menu) menu->UpdateItems(false);
        m.WParam = 0;
      } else if (code == kHitSysMenu) {
        // The menu the first click of the two is waiting to open is not wanted any more.
        if (Provider) Provider->IconDoubleClicked = true;
        SendMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (Provider && code >= kHitTitleBarItem && Provider->TitleBar &&
                 code - kHitTitleBarItem < Provider->TitleBar->Items.Count()) {
        DoubleClickItem(code, m.LParam);
      } else if (Provider && Provider->Form()->BorderStyle == gui::TFormBorderStyle::bsSizeable) {
        if (code == kHitLeft || code == kHitRight) StretchToWorkArea(false);
        if (code == kHitTop || code == kHitBottom) StretchToWorkArea(true);
      }
      return;
    }
    default:
      break;
  }
  if (m.Msg >= WM_MOUSEMOVE && m.Msg <= WM_MBUTTONDBLCLK) {
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    if (HWND h = Handle()) ClientToScreen(h, &p);
    if (MouseInShadow(p.x, p.y) && OwnerState() == 0) CutMouseHole();
    return;
  }
  pass();
}

}  // namespace skin
