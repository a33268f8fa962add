// The window-creation hook of the GUI thread and the providers it attaches: a provider
// for a form of ours, the dialog hook and child hooks for a native dialog.
#include "skin/forms/acDials.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "gui/StdCtrls.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sSkinManagerHooks.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/forms/acDialsRules.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGlyphDraw.h"
#include "skin/hooks/acBtnWnd.h"
#include "skin/hooks/acCheckBoxWnd.h"
#include "skin/hooks/acComboWnd.h"
#include "skin/hooks/acContainerWnd.h"
#include "skin/hooks/acEditWnd.h"
#include "skin/hooks/acGridWnd.h"
#include "skin/hooks/acHookPaint.h"
#include "skin/hooks/acListViewWnd.h"
#include "skin/hooks/acMnuWnd.h"
#include "skin/hooks/acPanelWnd.h"
#include "skin/hooks/acSizerWnd.h"
#include "skin/hooks/acSpinWnd.h"
#include "skin/hooks/acStaticWnd.h"
#include "skin/hooks/acTabControlWnd.h"
#include "skin/hooks/acToolBarWnd.h"
#include "skin/hooks/acTrackWnd.h"

namespace skin {

namespace {

std::vector<TacProvider*> g_providers;
TCBTHookProc g_previousProc = nullptr;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool AppGoing() { return !gui::Application || gui::Application->IsDestroying(); }

// A hook that takes a bare window with Attach and finishes with its own AfterCreation.
template <class H>
std::unique_ptr<TacMainWnd> Attached(HWND wnd, std::string_view section, bool) {
  auto h = std::make_unique<H>();
  h->Attach(wnd, std::string(section));
  h->AfterCreation();
  return h;
}
template <class H>
std::unique_ptr<TacMainWnd> Installed(HWND wnd, std::string_view section, bool) {
  auto h = std::make_unique<H>();
  h->Install(wnd, std::string(section));
  return h;
}
// Repaint: the hook paints its frame now (else only once its dialog paints).
template <class H>
std::unique_ptr<TacMainWnd> EditLike(HWND wnd, std::string_view section, bool repaint) {
  auto h = std::make_unique<H>();
  TacSkinParams p;
  p.SkinSection = std::string(section);
  h->HookWindow(wnd, p, repaint);
  return h;
}
// A panel of ours inside a native dialog: hooked as our control when the window is one.
std::unique_ptr<TacMainWnd> PanelHook(HWND wnd, std::string_view section, bool) {
  auto h = std::make_unique<TacPanelWnd>();
  if (gui::TWinControl* c = gui::TWinControl::FromHandle(wnd))
    h->AttachControl(c, nullptr, std::string(section));
  else
    h->Attach(wnd, std::string(section));
  h->AfterCreation();
  return h;
}

using TMaker = std::unique_ptr<TacMainWnd> (*)(HWND, std::string_view, bool);
// The hooks this program has for a native dialog's children, by the names the child table
// gives; a name not here leaves the child to its own painting.
const std::pair<std::string_view, TMaker> kDialogChildHooks[] = {
    {"TacBtnWnd", &Attached<TacBtnWnd>},           {"TacCheckBoxWnd", &Attached<TacCheckBoxWnd>},
    {"TacStaticWnd", &Attached<TacStaticWnd>},     {"TacIconWnd", &Attached<TacIconWnd>},
    {"TacLinkWnd", &Attached<TacLinkWnd>},         {"TacGroupBoxWnd", &Attached<TacGroupBoxWnd>},
    {"TacPanelWnd", &PanelHook},       {"TacSizerWnd", &Attached<TacSizerWnd>},
    {"TacSpinWnd", &Attached<TacSpinWnd>},         {"TacTabControlWnd", &Installed<TacTabControlWnd>},
    {"TacTrackWnd", &Installed<TacTrackWnd>},      {"TacEditWnd", &EditLike<TacEditWnd>},
    {"TacComboBoxWnd", &EditLike<TacComboBoxWnd>}, {"TacListViewWnd", &EditLike<TacListViewWnd>},
    {"TacTreeViewWnd", &EditLike<TacTreeViewWnd>},  {"TacTransPanelWnd", &Attached<TacTransPanelWnd>},
    {"TacContainerWnd", &Installed<TacContainerWnd>}, {"TacSearchWnd", &Installed<TacSearchWnd>},
    {"TacEdgeWnd", &Attached<TacEdgeWnd>},         {"TacSplitBtnWnd", &Attached<TacSplitBtnWnd>},
    {"TacToolBarWnd", &Attached<TacToolBarWnd>},
};

// A popup-menu window gets the menu hook while the default manager skins popups.
void HookPopupMenuWindow(HWND wnd) {
  // Popup-menu windows of systems before 6 are left to the system.
  if (Globals().WinVersionFlag < 6) return;
  if (TsSkinManager* m = DefaultManager(); m && m->SkinnedPopups() && !IsWndSkinned(wnd)) HookMenuWindow(wnd);
}

// A hook of the provider is inside one of its window's messages (a handler that ends the
// skinning or destroys its dialog while it runs): freeing it would pull the object from
// under the message.
bool HookInMessage(const TacProvider* p) {
  if (!p) return false;
  if (p->DialogHook && p->DialogHook->InMessage()) return true;
  return std::any_of(p->ChildHooks.begin(), p->ChildHooks.end(), [](const auto& h) { return h && h->InMessage(); });
}

void FreeProviders() {
  ClearMenuWnds();
  // A provider's destructor clears its own entry: take each out of the list first. One
  // whose hook is still inside a message lets its windows go now and stays listed, to be
  // freed by a later purge.
  std::vector<TacProvider*> kept;
  while (!g_providers.empty()) {
    TacProvider* p = g_providers.front();
    g_providers.erase(g_providers.begin());
    if (HookInMessage(p)) {
      for (const auto& h : p->ChildHooks)
        if (h) h->Release(false);
      if (p->DialogHook) p->DialogHook->Release(false);
      kept.push_back(p);
      continue;
    }
    delete p;
  }
  g_providers = std::move(kept);
}

}  // namespace

std::vector<TacProvider*>& ProviderList() { return g_providers; }

namespace {
// A skinned dialog in the list of hooked windows: the manager's broadcasts (a new skin, a
// refresh, the skin's removal) reach it as they reach the forms.
class TDialogListed : public TacHookedWindow {
 public:
  explicit TDialogListed(HWND wnd) : wnd_(wnd) {}
  HWND Window() const override { return wnd_; }

 private:
  HWND wnd_;
};
}  // namespace

TacProvider::~TacProvider() {
  std::replace(g_providers.begin(), g_providers.end(), this, static_cast<TacProvider*>(nullptr));
  if (DialogHook && Handle) UnlistHookedWindow(Handle);
  ChildHooks.clear();
  DialogHook.reset();
}

void TacProvider::InitForForm(gui::TCustomForm* form) {
  SkinProvider = TsSkinProvider::CreateForForm(form);
  SkinProvider->SetBoolProp(3, false);
  Handle = form->HandleAllocated() ? form->Handle() : nullptr;
  if (IsCompositionEnabled()) {
    // The provider made at run time finishes its loading as a streamed one would.
    if (!SkinProvider->Adapter) {
      SkinProvider->BeginLoading();
      SkinProvider->EndLoading();
    }
    if (Handle && IsWindowVisible(Handle)) {
      RedrawWindow(Handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
      SendMessageW(Handle, WM_NCPAINT, 0, 0);
    }
  } else if (!IsDebuggerAttached() && Handle && IsWindowVisible(Handle)) {
    UpdateWindow(Handle);
    RedrawWindow(Handle, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  }
  SkinProvider->MakeSkinMenu = false;
}

bool TacProvider::InitForDialog(HWND wnd) {
  Handle = wnd;
  TsSkinManager* m = DefaultManager();
  if (DialogHook || !m || !m->Active()) return true;
  DialogHook = std::make_unique<TacDialogWnd>();
  DialogHook->HookDialog(wnd);
  DialogHook->Provider = this;
  if (!HookChildren(wnd)) {
    std::replace(g_providers.begin(), g_providers.end(), this, static_cast<TacProvider*>(nullptr));
    return false;
  }
  DialogHook->InitDialog();
  SendSkinCommand(wnd, AC_SETNEWSKIN, LPARAM(m));
  UnlistHookedWindow(wnd);  // listed once
  HookedWindows().push_back(std::make_unique<TDialogListed>(wnd));
  return true;
}

bool TacProvider::HookChildren(HWND wnd) {
  for (HWND c = GetTopWindow(wnd); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!HookChildren(c)) return false;
    if ((GetWindowLongW(c, GWL_STYLE) & WS_CHILD) && !AttachChild(c)) return false;
  }
  return true;
}

bool TacProvider::AttachChild(HWND wnd) {
  if (!wnd) return false;
  if (IsWndSkinned(wnd)) return true;
  const TacDialogChildFacts f = ReadDialogChildFacts(wnd);
  if (f.LowerClass == "ctrlnotifysink") return true;
  const TacDialogChildHook h = DialogChildHook(f);
  if (h.ClientPaintOn && DialogHook) DialogHook->SkipClientPaint = false;
  if (h.HookClass.empty()) return true;
  TMaker make = nullptr;
  for (const auto& [name, maker] : kDialogChildHooks)
    if (name == h.HookClass) make = maker;
  if (!make) return true;
  // Rows that wait for the dialog's image repaint at once only when it exists.
  const bool repaint = !h.WaitForCache || DialogImageReady();
  // The hooks made now keep the control's visual style where it has one.
  SkinningDialogControls = true;
  std::unique_ptr<TacMainWnd> hook = make(wnd, h.Section, repaint);
  SkinningDialogControls = false;
  hook->SetInNativeDialog(h.InNativeDialog);
  if (TsCommonData* d = hook->SkinData()) d->ReleasePainting();
  TacMainWnd* made = hook.get();
  if (auto* spin = dynamic_cast<TacSpinWnd*>(made); spin && h.SpinKind) spin->Kind = h.SpinKind;
  ChildHooks.push_back(std::move(hook));
  if (h.PanelChildren || h.KeepsControl) TakePanelControl(made, h.KeepsControl);
  return true;
}

bool TacProvider::DialogImageReady() const {
  TsCommonData* d = DialogHook ? DialogHook->SkinData() : nullptr;
  return d && !d->CacheEmpty();
}

void TacProvider::TakePanelControl(TacMainWnd* hook, bool keepsControl) {
  auto* control = dynamic_cast<gui::TWinControl*>(gui::TWinControl::FromHandle(hook->Wnd()));
  if (!control) return;
  TsCommonData* d = hook->SkinData();
  if (keepsControl) {
    // A panel that paints silently or a band: it keeps its hook and shows no caption.
    control->Tag = 999;
    control->SetCaption("");
    if (d) d->InvalidateCache();
    return;
  }
  TsSkinManager* m = d ? d->GetSkinManager() : nullptr;
  if (!m) return;
  // Its labels take the skin's text colour over the dialog's background; its windowed
  // children are hooked as the dialog's own.
  for (int i = 0; i < control->ControlCount(); ++i) {
    gui::TControl* c = control->Controls(i);
    if (auto* label = dynamic_cast<gui::TLabel*>(c)) {
      label->Font().SetColor(TColor(m->GetGlobalFontColor()));
      label->SetTransparent(true);
    } else if (auto* w = dynamic_cast<gui::TWinControl*>(c); w && w->HandleAllocated()) {
      AttachChild(w->Handle());
    }
  }
  control->SetColor(TColor(m->GetGlobalColor()));
}

TacDialogChildFacts ReadDialogChildFacts(HWND wnd) {
  TacDialogChildFacts f;
  f.LowerClass = Lower(GetWindowClassName(wnd));
  f.Style = uint32_t(GetWindowLongW(wnd, GWL_STYLE));
  f.ExStyle = uint32_t(GetWindowLongW(wnd, GWL_EXSTYLE));
  // The child's own visibility: a dialog's children are hooked before the dialog shows
  // (its show animation prints it while hidden), and a child waiting for its dialog to show
  // is no hidden child.
  f.Visible = (GetWindowLongW(wnd, GWL_STYLE) & WS_VISIBLE) != 0;
  RECT r{};
  GetWindowRect(wnd, &r);
  f.Height = r.bottom - r.top;
  return f;
}

TacProvider* FindProvider(HWND wnd) {
  if (gui::Application && gui::Application->Terminated()) return nullptr;
  // The entry of a dialog that is gone (its hook let go of it) waits for the next purge; its
  // handle may already be another window's, which it must not claim.
  for (TacProvider* p : g_providers)
    if (p && p->Handle == wnd && !(p->DialogHook && p->DialogHook->Released())) return p;
  return nullptr;
}

gui::TCustomForm* FindFormByHandle(HWND wnd) {
  if (!gui::Screen) return nullptr;
  for (int i = gui::Screen->FormCount() - 1; i >= 0; --i) {
    gui::TCustomForm* f = gui::Screen->Forms(i);
    if (!f || f->IsDestroying() || !f->HandleAllocated()) continue;
    if (f->Handle() == wnd) return f;
  }
  return nullptr;
}

void PurgeProviders() {
  for (size_t i = g_providers.size(); i-- > 0;) {
    TacProvider* p = g_providers[i];
    if (p && p->DialogHook && !p->DialogHook->Released()) continue;
    // A released hook whose dialog is still inside one of its messages (a handler that
    // destroyed its dialog and opens another) goes at a later purge.
    if (HookInMessage(p)) continue;
    g_providers.erase(g_providers.begin() + std::ptrdiff_t(i));
    delete p;
  }
}

int32_t VisibleDialogCount() {
  PurgeProviders();
  int32_t n = 0;
  for (TacProvider* p : g_providers)
    if (p && p->DialogHook && IsWindowVisible(p->DialogHook->Wnd())) ++n;
  return n;
}

bool HasChildOfClass(HWND wnd, const std::string& lowerClassName) {
  for (HWND c = GetTopWindow(wnd); c; c = GetWindow(c, GW_HWNDNEXT))
    if (Lower(GetWindowClassName(c)) == lowerClassName || HasChildOfClass(c, lowerClassName)) return true;
  return false;
}

bool AttachSkinToWindow(HWND wnd) {
  TsSkinManager* m = DefaultManager();
  TacAttachFacts f;
  f.HasDefaultManager = m != nullptr;
  f.AppDestroying = AppGoing();
  f.WindowSkinned = IsWndSkinned(wnd);
  if (!f.HasDefaultManager || f.AppDestroying || f.WindowSkinned) return false;
  f.ClassName = GetWindowClassName(wnd);
  f.Style = uint32_t(GetWindowLongW(wnd, GWL_STYLE));
  f.HasProvider = FindProvider(wnd) != nullptr;
  gui::TCustomForm* form = f.HasProvider ? nullptr : FindFormByHandle(wnd);
  f.IsForm = form != nullptr;
  f.SkinningRules = m->SkinningRules();
  f.MaxSkinnedDialogs = Globals().MaxSkinnedDialogs;
  if (form) {
    f.FormTag = int64_t(form->Tag);
    f.FormClassExcluded = IsExcludedFormClass(f.ClassName);
  } else if (!f.HasProvider) {
    // The system answers a top-level window's owner as its parent: only a child window has
    // one, and a dialog owned by a form is skinned as an ownerless one.
    f.HasParent = (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) && GetParent(wnd);
    if ((f.ClassName == "#32770" || f.ClassName == "NativeHWNDHost") && !f.HasParent) {
      f.VisibleDialogs = VisibleDialogCount();
      f.HasToolBarChild = f.VisibleDialogs >= f.MaxSkinnedDialogs && HasChildOfClass(wnd, "toolbarwindow32");
    }
  }
  const TacAttachDecision d = DecideAttach(f);
  if (d.Action == TacAttachAction::Form) {
    auto* p = new TacProvider(form);
    g_providers.push_back(p);
    p->InitForForm(form);
    // The MDI children that were there before their main form was skinned come along.
    if (form->FormStyle == gui::TFormStyle::fsMDIForm) {
      for (int i = 0; i < form->MDIChildCount(); ++i) {
        gui::TCustomForm* child = form->MDIChildren(i);
        if (!child || !child->HandleAllocated() || IsWndSkinned(child->Handle())) continue;
        auto* c = new TacProvider(child);
        g_providers.push_back(c);
        c->InitForForm(child);
      }
    }
  } else if (d.Action == TacAttachAction::Dialog) {
    bool allow = true;
    if (m->OnSysDlgInit) m->OnSysDlgInit(TacSysDlgData{wnd}, allow);
    if (!allow) return false;
    auto* p = new TacProvider(nullptr);
    p->Handle = wnd;
    if (p->InitForDialog(wnd))
      g_providers.push_back(p);
    else
      delete p;
  }
  return d.Result;
}

LRESULT CALLBACK DialsCBTHookProc(int code, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallNextHookEx(CBTHookHandle(), code, wParam, lParam);
  try {
    if (AppGoing()) return result;
    HWND wnd = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE) {
      AttachSkinToWindow(wnd);
    } else if (code == HCBT_CREATEWND && wnd) {
      const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
      switch (ClassifyCreateClass(reinterpret_cast<uintptr_t>(cs->lpszClass))) {
        case TacCreateClass::DialogAtom:
          AttachSkinToWindow(wnd);
          break;
        case TacCreateClass::ClassName: {
          TacCreatedWindowFacts f;
          f.ClassName = GetWindowClassName(wnd);
          // Some systems name the popup-menu class instead of passing its atom.
          if (f.ClassName == "#32768") {
            HookPopupMenuWindow(wnd);
            break;
          }
          f.Style = uint32_t(cs->style), f.ExStyle = cs->dwExStyle;
          gui::TCustomForm* main = gui::Application->MainForm();
          f.HasMainForm = main != nullptr;
          f.MainFormHandleAllocated = main && main->HandleAllocated();
          f.IsMainFormWindow = f.MainFormHandleAllocated && main->Handle() == wnd;
          f.HasParent = GetParent(wnd) != nullptr;
          if (AttachOnCreation(f)) AttachSkinToWindow(wnd);
          break;
        }
        case TacCreateClass::PopupMenuAtom:
          HookPopupMenuWindow(wnd);
          break;
        default:
          // Other atoms are left alone.
          break;
      }
    }
  } catch (...) {
    // Nothing may leave a hook procedure: the window stays as the system made it.
    if (gui::Application) gui::Application->HandleException(std::current_exception());
  }
  return result;
}

void InitDialsUnit() {
  if (CBTHookProc != &DialsCBTHookProc) g_previousProc = CBTHookProc;
  CBTHookProc = &DialsCBTHookProc;
  CBTHookRemoved = &FreeProviders;
  AttachWindowSkin = &AttachSkinToWindow;
}

void DoneDialsUnit() {
  FreeProviders();
  if (CBTHookProc == &DialsCBTHookProc && g_previousProc) CBTHookProc = g_previousProc;
  CBTHookRemoved = nullptr;
  if (AttachWindowSkin == &AttachSkinToWindow) AttachWindowSkin = nullptr;
}

}  // namespace skin
