// Sending skin commands (straight into a skin state's procedure, or by SendMessage),
// broadcasts to children, small window queries, and the common answers to skin commands.
#include "skin/core/sMessages.h"

#include <algorithm>

#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "gui/WindowTable.h"
#include "rtl/SysUtils.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sSkinManager.h"
#include "rtl/Utf.h"
#include "skin/core/sCommonData.h"

namespace skin {

namespace {

// Delivers skin commands to windows and controls, and answers the common ones on behalf of a skin
// state. A send looks up the window's TsCommonData and calls its FWndProc directly when there is
// one; otherwise it falls back to SendMessage, or to Perform for a control without a window. The
// broadcasts are built on these sends, and command rounds let a receiver notice that it has
// already had a command. ProcessSkinCommand is the receiving end: it changes or queries the state
// and tells its caller whether the message is finished. Some of its answers send further commands
// to the parent or the children, so one command can travel through several levels.
bool Dying(const rtl::TComponent* c) { return (c->ComponentState() & rtl::csDestroying) != 0; }

}  // namespace

gui::TMirroredProp& ScrollHookProp() {
  // Windows may still go after static destruction.
  static gui::TMirroredProp& prop = *new gui::TMirroredProp(kScrollHookProp);
  return prop;
}

// The direct call runs on the calling thread and passes by the window procedure, which SendMessage
// would go through. A state without FWndProc takes the slow way.
LRESULT SendMessageDirect(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TsCommonData* data = GetWindowSkinData(wnd);
  if (data && data->FWndProc) {
    gui::TMessage m;
    m.Msg = msg;
    m.WParam = wParam;
    m.LParam = lParam;
    data->FWndProc(m);
    return m.Result;
  }
  return SendMessageW(wnd, msg, wParam, lParam);
}

LRESULT SendControlMessage(gui::TControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!control) return 0;
  auto* win = dynamic_cast<gui::TWinControl*>(control);
  if (!win) return control->Perform(msg, wParam, lParam);
  // The 0 returned here cannot be told from a real answer of 0.
  if (Dying(win) || !win->HandleAllocated()) return 0;
  HWND h = win->Handle();
  TsCommonData* data = GetWindowSkinData(h);
  // A state that has its control but no procedure yet is given the control's WindowProc. It stays
  // set, so later SendMessageDirect calls to this window take the direct way too.
  if (data && !data->FWndProc && data->FControl) {
    data->FWndProc = win->WindowProc;
    return SendMessageDirect(h, msg, wParam, lParam);
  }
  return SendMessageW(h, msg, wParam, lParam);
}

void BroadcastMessage(gui::TWinControl* control, gui::TMessage& message) {
  if (!control) return;
  for (int i = 0; i < control->ControlCount(); ++i) {
    gui::TControl* child = control->Controls(i);
    // A null or dying child ends the loop, so the siblings after it do not get the message.
    if (!child || Dying(child)) break;
    auto* win = dynamic_cast<gui::TWinControl*>(child);
    if (!win || !win->HandleAllocated()) {
      child->Perform(message.Msg, message.WParam, message.LParam);
      continue;
    }
    // The message is passed by value and the children's results are dropped; message.Result stays
    // as it was.
    SendMessageDirect(win->Handle(), message.Msg, message.WParam, message.LParam);
    // A skinned child passes a command on itself where that is needed, as ProcessSkinCommand does
    // for AC_SETSCALE. Descending here as well would reach its children twice.
    if (!IsWndSkinned(win->Handle())) BroadcastMessage(win, message);
  }
}

namespace {
// The round now running, 0 outside of any; g_lastRound is the last number handed out.
uint32_t g_round = 0;
uint32_t g_lastRound = 0;
}  // namespace

// Rounds nest. The first gets 1, one opened inside it gets 2, and the end of that puts 1 back; the
// next new round gets 3, because g_lastRound is not turned back. Rounds must therefore end in the
// reverse order of their start, as scoped objects do.
TSkinCommandRound::TSkinCommandRound() : outer_(g_round) { g_round = ++g_lastRound; }
TSkinCommandRound::~TSkinCommandRound() { g_round = outer_; }
uint32_t TSkinCommandRound::Current() { return g_round; }

// Records the current round for the command and returns true when it was recorded before. In round
// 5 the first call stores 5 and gives false, the second gives true, and round 6 starts afresh.
// Each command from AC_SETNEWSKIN to AC_REFRESH has its own slot, so that range may not span more
// than three codes. Outside a round nothing is recorded and repeats are let through.
bool HeardInRound(WORD command, uint32_t (&heard)[3]) {
  if (command < AC_SETNEWSKIN || command > AC_REFRESH || !g_round) return false;
  uint32_t& last = heard[command - AC_SETNEWSKIN];
  if (last == g_round) return true;
  last = g_round;
  return false;
}

void BroadcastToChildWindows(HWND wnd, gui::TMessage& message) {
  ForEachChildWindow(wnd, [wnd, &message](HWND child) {
    // Only direct children get the message; a window deeper down has another parent and is passed
    // over.
    if (GetParent(child) == wnd) SendMessageDirect(child, message.Msg, message.WParam, message.LParam);
  });
}

void BroadcastToChildWindows(gui::TWinControl* control, HWND wnd, gui::TMessage& message) {
  if (!control) {
    BroadcastToChildWindows(wnd, message);
    return;
  }
  // Gathered first: a child that answers may change the controls or the table.
  std::vector<HWND> children;
  // Only controls whose window really sits in wnd count. The bare skinned windows are added after
  // them, without those already listed, so no window gets the message twice.
  for (int i = 0; i < control->ControlCount(); ++i)
    if (auto* win = dynamic_cast<gui::TWinControl*>(control->Controls(i));
        win && win->HandleAllocated() && GetParent(win->Handle()) == wnd)
      children.push_back(win->Handle());
  for (HWND h : BareSkinnedChildWindows(wnd))
    if (std::find(children.begin(), children.end(), h) == children.end()) children.push_back(h);
  // An earlier receiver may have destroyed a window gathered above, hence the check just before
  // each send.
  for (HWND h : children)
    if (IsWindow(h)) SendMessageDirect(h, message.Msg, message.WParam, message.LParam);
}

void BroadcastToGraphicChildren(gui::TWinControl* control, gui::TMessage& message) {
  if (!control) return;
  for (int i = 0; i < control->ControlCount(); ++i) {
    gui::TControl* child = control->Controls(i);
    if (!child || Dying(child)) break;
    // Windowed children are skipped but do not end the loop; they are served by the broadcasts
    // that go by window handle.
    if (!dynamic_cast<gui::TWinControl*>(child)) child->Perform(message.Msg, message.WParam, message.LParam);
  }
}

// The two lookups come first because they need no message; only a window unknown to both is asked.
// A scroll-bar hook alone counts as skinned here, unlike in IsControlSkinned.
bool IsWndSkinned(HWND wnd) {
  if (!wnd) return false;
  if (GetWindowSkinData(wnd) || ScrollHookProp().Get(wnd)) return true;
  return IsSkinCommandTrue(wnd, AC_CTRLHANDLED);
}

// checkIndex asks for more than an attached state: IsSkinned(false) must agree too. It matters
// only when a state is found for the window; otherwise the control's own answer decides.
bool IsControlSkinned(gui::TControl* control, bool checkIndex) {
  if (!control) return false;
  auto* win = dynamic_cast<gui::TWinControl*>(control);
  if (win && win->HandleAllocated()) {
    HWND h = win->Handle();
    if (TsCommonData* data = GetWindowSkinData(h)) return !checkIndex || data->IsSkinned(false);
    // A window with only a scroll-bar hook (which is no skin state) answers for itself.
    return IsSkinCommandTrue(h, AC_CTRLHANDLED);
  }
  return control->Perform(SM_ALPHACMD, MakeSkinCommand(AC_CTRLHANDLED), 0) == 1;
}

// Ready means placed on a parent, not being loaded, read, created or destroyed, and, for a
// windowed control, having its handle. A windowless control is not held to the handle test.
bool IsControlReady(gui::TControl* control) {
  if (!control || !control->Parent()) return false;
  auto* win = dynamic_cast<gui::TWinControl*>(control);
  if (win && !win->HandleAllocated()) return false;
  if (control->ComponentState() & (rtl::csLoading | rtl::csDestroying)) return false;
  return (control->ControlState & (gui::csReadingState | gui::csCreating)) == 0;
}

// Follows owners, not parents, and starts with the component itself, so a form returns itself. A
// control without an owner gives null even when it lies on a form.
gui::TCustomForm* GetOwnerForm(rtl::TComponent* component) {
  for (rtl::TComponent* c = component; c; c = c->Owner())
    if (auto* f = dynamic_cast<gui::TCustomForm*>(c)) return f;
  return nullptr;
}

gui::TRect GetClientRectInWindow(HWND wnd) {
  RECT client{}, window{};
  GetClientRect(wnd, &client);
  GetWindowRect(wnd, &window);
  POINT origin{0, 0};
  ClientToScreen(wnd, &origin);
  // Moves the client area into coordinates that start at the window's own corner. With the window
  // at (100, 100) and the client origin at (108, 131) on screen, a 300 by 200 client area becomes
  // 8, 31, 308, 231.
  const int dx = origin.x - window.left, dy = origin.y - window.top;
  return {client.left + dx, client.top + dy, client.right + dx, client.bottom + dy};
}

UINT GetTextAlignFlags(const gui::TControl* control, gui::TAlignment alignment) {
  UINT flags = alignment == gui::TAlignment::taRightJustify ? DT_RIGHT
               : alignment == gui::TAlignment::taCenter     ? DT_CENTER
                                                            : DT_LEFT;
  // The control may change the alignment for its reading direction, so it is given the bare
  // alignment before the other flags are added.
  if (control) flags = control->DrawTextBiDiModeFlags(flags);
  return flags | DT_VCENTER | DT_EXPANDTABS;
}

std::string GetWindowClassName(HWND wnd) {
  // Names are cut at 127 characters; as the buffer starts zeroed, a failed call gives an empty
  // string.
  wchar_t buf[128] = {};
  GetClassNameW(wnd, buf, 128);
  return rtl::U8(buf);
}

// ---------------------------------------------------------------- the common handler

bool FromOwnManager(const gui::TMessage& m, TsCommonData* d) {
  // LParam names the sending manager and is only compared, not dereferenced. A zero LParam matches
  // a state that has no manager.
  return reinterpret_cast<TsSkinManager*>(m.LParam) == d->GetSkinManager();
}

// The ordinary AC_REFRESH answer does not renew the index, so this is a step of its own. LParam is
// tested for zero first, since zero would match a state without a manager.
void RenewSkinIndexOnRefresh(const gui::TMessage& m, TsCommonData* d) {
  if (d && m.Msg == SM_ALPHACMD && m.WParamHi() == AC_REFRESH && m.LParam && FromOwnManager(m, d))
    d->UpdateSkinIndex(true);
}

namespace {

// Lists the commands whose LParam is read or written as an address. A new command of that sort
// belongs here, or must check the record itself as AC_SECTIONREFRESH does.
bool IsPointerCommand(WORD cmd) {
  switch (cmd) {
    case AC_SETSECTION: case AC_GETSKININDEXTO: case AC_GETBG: case AC_PAINTOUTER: case AC_GETOPAQUESECTION:
    case AC_GETBOUNDS: case AC_GETSCALEDSKIN:
      return true;
    default:
      return false;
  }
}

// The control's answer to AC_GETCONTROLCOLOR: its background colour as RGB.
uint32_t ControlColorAnswer(TsCommonData* d) {
  // The caller must have made sure that there is a control.
  gui::TControl* c = d->FControl;
  const uint32_t own = ColorToRGB(uint32_t(c->Color()));
  const TsGeneralData* s = d->Section();
  if (!s) return own;
  const TsGenState& st = s->StateParams[0];
  const int t = st.Transparency;
  // An opaque section hides the parent, so its colour is the whole answer and the parent need not
  // be asked.
  if (t <= 0) return st.Color;
  gui::TWinControl* parent = c->Parent();
  auto parentAnswer = [&]() -> uint32_t {
    if (!parent) return own;
    // A skinned parent may in turn ask its own parent, so the question climbs until a colour is
    // settled.
    if (parent->HandleAllocated() && IsWndSkinned(parent->Handle()))
      return uint32_t(SendSkinCommand(parent->Handle(), AC_GETCONTROLCOLOR));
    return ColorToRGB(uint32_t(parent->Color()));
  };
  if (t >= 100) {
    if (!parent) return own;
    if (parent->HandleAllocated() && IsWndSkinned(parent->Handle()))
      return uint32_t(SendSkinCommand(parent->Handle(), AC_GETCONTROLCOLOR));
    return uint32_t(parent->Color());
  }
  const uint32_t p = parentAnswer();
  // The top byte is the parent's; the loop fills only the three colour bytes, lowest first.
  uint32_t r = p & 0xFF000000;
  for (int i = 0; i < 3; ++i) {
    const int sb = int((st.Color >> (8 * i)) & 0xFF), pb = int((p >> (8 * i)) & 0xFF);
    // An arithmetic shift: a parent darker than the section mixes towards it, never wraps.
    const int v = std::clamp(sb + (((pb - sb) * t) >> 8), 0, 255);
    r |= uint32_t(v) << (8 * i);
  }
  return r;
}

}  // namespace

// True means the command is finished, false that the window's own procedure should still see it.
// Several cases return true without touching m.Result, so a sender that reads it must start from a
// known value.
bool ProcessSkinCommand(gui::TMessage& m, TsCommonData* d) {
  if (!d || m.Msg != SM_ALPHACMD) return false;
  const WORD cmd = m.WParamHi();
  // A null LParam gets past this check, so each pointer case below has to deal with null itself.
  if (IsPointerCommand(cmd) && m.LParam && !IsCommandRecord(reinterpret_cast<void*>(m.LParam))) {
    m.Result = 0;  // a pointer this thread is not passing: not ours to read
    return true;
  }
  // Both c and h can be null, for a provider's state or a window not yet created; the cases below
  // test them before use.
  gui::TControl* c = d->FControl;
  auto* win = dynamic_cast<gui::TWinControl*>(c);
  HWND h = win && win->HandleAllocated() ? win->Handle() : nullptr;
  switch (cmd) {
    case AC_SETNEWSKIN:
      // A command from another manager is swallowed without effect.
      if (!FromOwnManager(m, d)) return true;
      d->FScaledSkin = nullptr;
      d->StopAnimation();
      // The default section is settled before SkinSection() is read for the selection on the next
      // line.
      d->ResolveDefaultSection();
      d->SelectFirstSection({d->SkinSection()});
      if (d->FCache) d->FCache->SetSize(0, 0);
      return true;
    case AC_REMOVESKIN: {
      if (!FromOwnManager(m, d)) return true;
      d->FScaledSkin = nullptr;
      if (d->FSkinIndex >= 0) {
        d->FSkinIndex = -1;
        d->StopAnimation();
      }
      // A manager that is going is forgotten also by a window it never skinned.
      if (auto* mgr = d->GetSkinManager(); mgr && mgr->IsDestroying()) d->ForgetSkinManager();
      if (d->FCache) d->FCache->SetSize(0, 0);
      if (h) RestoreClassBrush(h);
      if (auto* edit = dynamic_cast<gui::TEdit*>(c); edit || dynamic_cast<gui::TMemo*>(c)) {
        // Colours and fonts the user set are kept; only those taken from the skin go back to the
        // system's.
        if (!d->FCustomColor) c->SetColor(gui::clWindow);
        if (!d->FCustomFont) c->Font().SetColor(gui::clWindowText);
        if (h) RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_NOERASE | RDW_INVALIDATE);
      } else if (win) {
        // Only labels directly on this control are reset; deeper ones are not touched here.
        for (int i = 0; i < win->ControlCount(); ++i)
          if (auto* label = dynamic_cast<gui::TLabel*>(win->Controls(i))) label->Font().SetColor(gui::clWindowText);
      }
      return false;  // the window's own procedure sees it too
    }
    case AC_REFRESH:
      if (!FromOwnManager(m, d)) return true;
      d->StopAnimation();
      d->InvalidateCache();
      d->ReleasePainting();
      d->UpdateSkinColors(true);
      if (h && FrameChangeKinds.Has(d->FControlKind)) SetWindowPos(h, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
      return true;
    case AC_ENDPARENTUPDATE:
      // Does nothing unless the state was held. The window is redrawn at once if no hold is left,
      // and only then are its children released.
      if (d->FUpdating && win) {
        if (!d->IsUpdating(true) && h)
          RedrawShown(h, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EndUpdateChildControls(win);
      }
      return true;
    case AC_CTRLHANDLED: m.Result = 1; return true;
    case AC_SETUPDATING: d->SetPaintingHeld(m.WParamLo() == 1); return true;
    // An answer of 1 means that the control is not ready to be painted from yet; being held back
    // outranks the other tests.
    case AC_PREPARING:
      if (d->IsUpdating(false))
        m.Result = 1;
      else if (d->FCustomColor)
        m.Result = 0;
      else if (win) {
        // An empty or stale cache is prepared on the spot by a command to the control's own
        // window, then judged only by whether it is still empty. A valid one must match the
        // control's size: 100 by 20 for a control of 120 by 20 answers 1.
        if (d->CacheEmpty() || d->FCacheInvalid) {
          if (h) SendSkinCommand(h, AC_PREPARECACHE);
          m.Result = d->CacheEmpty() ? 1 : 0;
        } else {
          m.Result = d->FCache->Width() != c->Width() || d->FCache->Height() != c->Height() ? 1 : 0;
        }
      } else {
        m.Result = 0;
      }
      return true;
    case AC_GETPARTLYPAINTED: m.Result = d->FPartlyPainted ? 1 : 0; return true;
    case AC_SECTIONREFRESH:
      if (m.LParam && IsCommandRecord(reinterpret_cast<void*>(m.LParam))) {
        const char first = *reinterpret_cast<const char*>(m.LParam);
        if (rtl::UpperCase(d->SkinSection()) == std::string(1, first)) d->Invalidate(false);
      }
      return true;
    case AC_SETSECTION:
      if (!m.LParam) {
        m.Result = 0;
        return true;
      }
      // The check at the top let only registered records through; the sender must pass exactly a
      // std::string.
      d->SetSkinSection(*reinterpret_cast<const std::string*>(m.LParam));
      m.Result = 1;
      return true;
    case AC_STOPFADING: d->StopAnimation(); return true;
    case AC_INVALIDATE:
      d->InvalidateCache();
      if (win) win->Broadcast(m);
      return true;
    case AC_REPAINT:
      // When a paint is coming anyway, marking the cache stale is enough and a second invalidation
      // is saved.
      if (m.WParamLo() == kRepaintPaintFollows)
        d->InvalidateCache();
      else
        d->Invalidate(false);
      return true;
    case AC_BGVARIES: m.Result = d->HasVaryingBackground() ? 1 : 0; return true;
    case AC_PARENTBGCHANGED: {
      // v decides whether the cache is stale and whether the children are told, so a control that
      // does not depend on its background ends the spread. The redraw depends on the low word
      // instead, which is 1 in the commands forwarded below.
      const bool v = d->NeedsRepaintOnMove();
      if (v) d->InvalidateCache();
      d->StopAnimation();
      if (win) {
        if (m.WParamLo() == 1 && h)
          RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_NOERASE | RDW_ALLCHILDREN);
        if (v)
          for (int i = 0; i < win->ControlCount(); ++i) {
            gui::TControl* child = win->Controls(i);
            if (child && !child->IsDestroying())
              child->Perform(SM_ALPHACMD, MakeSkinCommand(AC_PARENTBGCHANGED, 1), 0);
          }
      }
      return true;
    }
    case AC_GETCONTROLCOLOR:
      if (c) m.Result = LRESULT(ControlColorAnswer(d));
      return true;
    case AC_SETPARTLYPAINTED: d->FPartlyPainted = true; return true;
    case AC_PREPARECACHE: d->MarkCacheValid(); return true;
    case AC_GETSKININDEXTO:
      // Only the second int32_t is written, so the record must have room for two.
      if (m.LParam) reinterpret_cast<int32_t*>(m.LParam)[1] = d->FSkinIndex;
      return true;
    case AC_CLEARCACHE:
      // A state without a cache also ends the descent; its children are not told.
      if (d->FCache) {
        if (win)
          for (int i = 0; i < win->ControlCount(); ++i)
            if (auto* cw = dynamic_cast<gui::TWinControl*>(win->Controls(i)); cw && cw->HandleAllocated())
              SendSkinCommand(cw->Handle(), AC_CLEARCACHE);
        d->FCache->SetSize(0, 0);
        d->InvalidateCache();
      }
      return true;
    case AC_GETBG:
      if (m.LParam) {
        // Focus gives state 1 for every kind, hovering only for kinds outside NoGlowOnLeaveKinds.
        const int state = d->FFocused || (d->FHovered && !NoGlowOnLeaveKinds.Has(d->FControlKind)) ? 1 : 0;
        d->FillBackgroundQuery(*reinterpret_cast<TacBackgroundQuery*>(m.LParam), state, d->GetWndHandle());
      }
      return true;
    case AC_FONTSCHANGED: {
      if (!FromOwnManager(m, d)) return true;
      d->InvalidateCache();
      // A provider's state stands for its form.
      gui::TControl* target = c;
      if (!target && d->FControlKind == kKindForm)
        if (auto* host = dynamic_cast<rtl::TComponent*>(d->FHost))
          target = dynamic_cast<gui::TCustomForm*>(host->Owner());
      if (!target) return true;
      if (TsSkinManager* mgr = d->GetSkinManager()) mgr->ApplyMainFont(target);
      // The message goes on unchanged, LParam included, so children under another manager ignore
      // it.
      if (auto* tw = dynamic_cast<gui::TWinControl*>(target)) BroadcastMessage(tw, m);
      return true;
    }
    case AC_GETSKINDATA: m.Result = reinterpret_cast<LRESULT>(d); return true;
    case AC_PRINTING:
      // LParam is a device context here, not a record. It is only kept, so it must stay valid
      // until the same command with 0 ends the outside painting.
      if (m.LParam)
        d->FStateFlags |= sfOutsidePaint;
      else
        d->FStateFlags &= ~sfOutsidePaint;
      d->FPaintDC = reinterpret_cast<HDC>(m.LParam);
      return true;
    case AC_PAINTOUTER:
      if (m.LParam) d->PaintOuterEffects(*reinterpret_cast<TacOuterTarget*>(m.LParam), m.WParamLo());
      return true;
    case AC_UPDATEFRAMES:
      if (h) SetWindowPos(h, nullptr, 0, 0, 0, 0, kFrameChangedFlags);
      if (win) BroadcastMessage(win, m);
      return true;
    case AC_GETAPPLICATION: m.Result = reinterpret_cast<LRESULT>(gui::Application); return true;
    case AC_GETOPAQUESECTION: {
      if (!m.LParam || !d->IsSkinned(false)) return true;
      auto& q = *reinterpret_cast<TacOpaqueSectionQuery*>(m.LParam);
      q.SkinIndex = d->FSkinIndex;
      // A transparent control hands the same query to its parent, which may overwrite SkinIndex; 1
      // comes from the first opaque one. With no parent to ask, the result is left as it was.
      if (d->IsTransparent(q.State)) {
        if (c && c->Parent())
          m.Result = QueryOpaqueSection(c->Parent(), q);
        else if (!c && d->FWnd && GetParent(d->FWnd))
          m.Result = QueryWndOpaqueSection(GetParent(d->FWnd), q);
      } else {
        m.Result = 1;
      }
      return true;
    }
    case AC_SETSCALE: {
      d->FPixelsPerInch = int32_t(m.LParam);
      TsSkinManager* mgr = d->GetSkinManager();
      d->SetScaledSkin(mgr ? mgr->GetSkinDataForPPI(int32_t(m.LParam)) : nullptr);
      if (win) BroadcastMessage(win, m);
      // False lets the window's own procedure react to the new scale as well, after the children
      // have been told.
      return false;
    }
    case AC_GETSCALE: m.Result = d->FPixelsPerInch; return true;
    case AC_GETBOUNDS:
      if (m.LParam) *reinterpret_cast<gui::TRect*>(m.LParam) = c ? c->BoundsRect() : gui::TRect{};
      return true;
    case AC_OPAQUEPAINTING: {
      TsSkinManager* mgr = d->GetSkinManager();
      // The answer is 0 only for a control with csOpaque while no skin is loaded; without a
      // control it is 1.
      m.Result = (mgr && mgr->IsSkinLoaded()) || !c || !(c->ControlStyle & gui::csOpaque) ? 1 : 0;
      return true;
    }
    case AC_GETSCALEDSKIN:
      m.Result = reinterpret_cast<LRESULT>(d->GetScaledSkin());
      // The slot is filled by a different call than the result, so the two should not be taken as
      // interchangeable.
      if (m.LParam) *reinterpret_cast<TacSkinData**>(m.LParam) = d->LiveScaledSkin();
      return true;
    default:
      return false;
  }
}

}  // namespace skin
