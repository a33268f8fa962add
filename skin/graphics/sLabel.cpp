// The skinned labels: their properties, text colour from the skin, the mouse let through,
// and the HTML label with its links.
#include "skin/graphics/sLabel.h"

#include <shellapi.h>

#include "gui/Com.h"
#include "gui/Forms.h"
#include "gui/Menus.h"
#include "rtl/TypInfo.h"
#include "rtl/Utf.h"
#include "skin/core/acControlUtils.h"
#include "skin/core/sCommonData.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaImages.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acHtmlCanvas.h"
#include "skin/graphics/acSkinSectionGdi.h"

namespace skin {

namespace {

// The opener lives in a function-local static, so it is built on the first call and does not
// depend on the initialisation order of other globals. It is returned by reference so that
// SetLinkOpener can replace it in place.
TacLinkOpener& LinkOpener() {
  static TacLinkOpener opener = [](const std::string& href, TsWindowShowMode showMode) {
    HWND owner = gui::Application ? gui::Application->Handle() : nullptr;
    gui::UseCom();  // the shell may hand the link to a COM handler
    ShellExecuteW(owner, L"open", rtl::W(href).c_str(), nullptr, nullptr, static_cast<int>(showMode));
  };
  return opener;
}

// Without an active and loaded skin, SkinActive stays false and the three colours stay 0, which
// tells the layout to use its own link colours.
TacHtmlLinkColors LinkColorsOf(TsSkinManager* m) {
  TacHtmlLinkColors c;
  if (m && m->Active() && m->IsSkinLoaded()) {
    c.SkinActive = true;
    c.Font = m->Palette()[kPaletteLabelText];
    c.Link = m->Palette()[kPaletteLinkText];
    c.HotLink = m->Palette()[kPaletteHotLinkText];
  }
  return c;
}

// The class layer and the HTML layout each have an alignment enum with the same value names. They
// are mapped by name rather than cast, so their numbering need not agree.
TAlignment HtmlAlignment(gui::TAlignment a) {
  switch (a) {
    case gui::TAlignment::taRightJustify: return taRightJustify;
    case gui::TAlignment::taCenter: return taCenter;
    default: return taLeftJustify;
  }
}

}  // namespace

// Returns the previous opener so that a caller can put it back. Setting an empty function turns
// opening off: LinkClick tests the opener before calling it.
TacLinkOpener SetLinkOpener(TacLinkOpener opener) {
  TacLinkOpener old = std::move(LinkOpener());
  LinkOpener() = std::move(opener);
  return old;
}

// ---------------------------------------------------------------- TsCustomLabel

namespace {
// The accessors are plain function pointers, which the captureless lambdas below convert to
// because T is named explicitly at each call. Any nonzero value sets the flag to true.
template <class T>
void RegisterFlag(const char* name, bool (*get)(T*), void (*set)(T*, bool)) {
  rtl::RegisterOrdProperty<T>(
      name, [get](T* l) { return static_cast<int64_t>(get(l)); }, [set](T* l, int64_t v) { set(l, v != 0); });
}

template <class T, class E>
void RegisterEnum(const char* name, E (*get)(T*), void (*set)(T*, E)) {
  rtl::RegisterOrdProperty<T>(
      name, [get](T* l) { return static_cast<int64_t>(get(l)); }, [set](T* l, int64_t v) { set(l, static_cast<E>(v)); });
}

// The field is a pointer to a member of gui::TControl, so handlers inherited from the base control
// are registered under TsCustomLabel without accessors of their own.
template <class Handler>
void RegisterLabelEvent(const char* name, Handler gui::TControl::*field) {
  rtl::RegisterMethodProperty<TsCustomLabel, Handler, Handler>(name, field);
}

// The labels' published properties, by name for code that reads and sets properties as
// text (Color and Font are every control's).
void RegisterLabelProperties() {
  // Every label constructor comes through here, but the static's initialiser runs once per
  // process. It also registers the properties of TsLabel and TsHTMLLabel, so the first label of
  // any kind makes them all known.
  static const bool done = [] {
    using gui::TAlign, gui::TAlignment, gui::TTextLayout, gui::TBiDiMode;
    RegisterEnum<TsCustomLabel, TAlign>(
        "Align", [](TsCustomLabel* l) { return l->Align(); }, [](TsCustomLabel* l, TAlign v) { l->SetAlign(v); });
    RegisterEnum<TsCustomLabel, TAlignment>(
        "Alignment", [](TsCustomLabel* l) { return l->Alignment; },
        [](TsCustomLabel* l, TAlignment v) {
          l->Alignment = v;
          // Alignment is a plain field that redraws nothing when assigned, so the property setter
          // asks for the repaint itself. Layout, ShowAccelChar and WordWrap do the same below.
          l->Invalidate();
        });
    RegisterEnum<TsCustomLabel, TTextLayout>(
        "Layout", [](TsCustomLabel* l) { return l->Layout; },
        [](TsCustomLabel* l, TTextLayout v) {
          l->Layout = v;
          l->Invalidate();
        });
    RegisterEnum<TsCustomLabel, TBiDiMode>(
        "BiDiMode", [](TsCustomLabel* l) { return l->BiDiMode(); },
        [](TsCustomLabel* l, TBiDiMode v) { l->SetBiDiMode(v); });
    RegisterEnum<TsCustomLabel, gui::TDragKind>(
        "DragKind", [](TsCustomLabel* l) { return l->DragKind; },
        [](TsCustomLabel* l, gui::TDragKind v) { l->DragKind = v; });
    RegisterFlag<TsCustomLabel>(
        "ParentBiDiMode", [](TsCustomLabel* l) { return l->ParentBiDiMode(); },
        [](TsCustomLabel* l, bool v) { l->SetParentBiDiMode(v); });
    RegisterFlag<TsCustomLabel>(
        "AutoSize", [](TsCustomLabel* l) { return l->AutoSize(); }, [](TsCustomLabel* l, bool v) { l->SetAutoSize(v); });
    // Registered with a getter alone: reading gives the manager in effect, which may be the
    // default one and not one set on this label.
    rtl::RegisterObjectProperty<TsCustomLabel>(
        "SkinManager", [](TsCustomLabel* l) -> rtl::TObject* { return l->SkinManager(); });
    rtl::RegisterStringProperty<TsCustomLabel>(
        "SkinSection", [](TsCustomLabel* l) { return l->SkinSection(); },
        [](TsCustomLabel* l, const std::string& v) { l->SetSkinSection(v); });
    rtl::RegisterStringProperty<TsCustomLabel>(
        "Caption", [](TsCustomLabel* l) { return l->Caption(); },
        [](TsCustomLabel* l, const std::string& v) { l->SetCaption(v); });
    RegisterFlag<TsCustomLabel>(
        "Enabled", [](TsCustomLabel* l) { return l->Enabled(); }, [](TsCustomLabel* l, bool v) { l->SetEnabled(v); });
    RegisterFlag<TsCustomLabel>(
        "Visible", [](TsCustomLabel* l) { return l->Visible(); }, [](TsCustomLabel* l, bool v) { l->SetVisible(v); });
    RegisterFlag<TsCustomLabel>(
        "ParentColor", [](TsCustomLabel* l) { return l->ParentColor(); },
        [](TsCustomLabel* l, bool v) { l->SetParentColor(v); });
    RegisterFlag<TsCustomLabel>(
        "ParentFont", [](TsCustomLabel* l) { return l->ParentFont(); },
        [](TsCustomLabel* l, bool v) { l->SetParentFont(v); });
    rtl::RegisterObjectProperty<TsCustomLabel>(
        "PopupMenu", [](TsCustomLabel* l) -> rtl::TObject* { return l->PopupMenu(); });
    RegisterFlag<TsCustomLabel>(
        "ShowAccelChar", [](TsCustomLabel* l) { return l->ShowAccelChar; },
        [](TsCustomLabel* l, bool v) {
          l->ShowAccelChar = v;
          l->Invalidate();
        });
    RegisterFlag<TsCustomLabel>(
        "ShowHint", [](TsCustomLabel* l) { return bool(l->ShowHint); }, [](TsCustomLabel* l, bool v) { l->ShowHint = v; });
    RegisterFlag<TsCustomLabel>(
        "Transparent", [](TsCustomLabel* l) { return l->Transparent(); },
        [](TsCustomLabel* l, bool v) {
          l->SetTransparent(v);
        });
    RegisterFlag<TsCustomLabel>(
        "TransparentForMouse", [](TsCustomLabel* l) { return l->TransparentForMouse; },
        [](TsCustomLabel* l, bool v) { l->TransparentForMouse = v; });
    RegisterFlag<TsCustomLabel>(
        "WordWrap", [](TsCustomLabel* l) { return l->WordWrap; },
        [](TsCustomLabel* l, bool v) {
          l->WordWrap = v;
          l->Invalidate();
        });
    RegisterLabelEvent<gui::TNotifyEvent>("OnClick", &gui::TControl::OnClick);
    RegisterLabelEvent<gui::TNotifyEvent>("OnDblClick", &gui::TControl::OnDblClick);
    RegisterLabelEvent<gui::TMouseEvent>("OnMouseDown", &gui::TControl::OnMouseDown);
    RegisterLabelEvent<gui::TMouseEvent>("OnMouseUp", &gui::TControl::OnMouseUp);
    RegisterLabelEvent<gui::TMouseMoveEvent>("OnMouseMove", &gui::TControl::OnMouseMove);
    RegisterLabelEvent<gui::TNotifyEvent>("OnMouseEnter", &gui::TControl::OnMouseEnter);
    RegisterLabelEvent<gui::TNotifyEvent>("OnMouseLeave", &gui::TControl::OnMouseLeave);
    rtl::RegisterSetProperty<TsCustomLabel>(
        "Anchors", [](TsCustomLabel* l) { return l->Anchors(); },
        [](TsCustomLabel* l, int64_t v) { l->SetAnchors(gui::TAnchors(v)); },
        {"akLeft", "akTop", "akRight", "akBottom"});
    // Hands out the address of an object embedded in the label, valid only as long as the label
    // itself.
    rtl::RegisterObjectProperty<TsCustomLabel>(
        "Constraints", [](TsCustomLabel* l) -> rtl::TObject* { return &l->Constraints; });
    rtl::RegisterOrdProperty<TsCustomLabel>(
        "DragCursor", [](TsCustomLabel* l) { return l->DragCursor; },
        [](TsCustomLabel* l, int64_t v) { l->DragCursor = gui::TCursor(v); });
    RegisterEnum<TsCustomLabel, gui::TDragMode>(
        "DragMode", [](TsCustomLabel* l) { return l->DragMode; },
        [](TsCustomLabel* l, gui::TDragMode v) { l->DragMode = v; });
    rtl::RegisterObjectProperty<TsCustomLabel>(
        "FocusControl", [](TsCustomLabel* l) -> rtl::TObject* { return l->FocusControl(); });
    RegisterFlag<TsCustomLabel>(
        "ParentShowHint", [](TsCustomLabel* l) { return l->ParentShowHint(); },
        [](TsCustomLabel* l, bool v) { l->SetParentShowHint(v); });
    RegisterLabelEvent<gui::TContextPopupEvent>("OnContextPopup", &gui::TControl::OnContextPopup);
    RegisterLabelEvent<gui::TDragDropEvent>("OnDragDrop", &gui::TControl::OnDragDrop);
    RegisterLabelEvent<gui::TDragOverEvent>("OnDragOver", &gui::TControl::OnDragOver);
    RegisterLabelEvent<gui::TEndDragEvent>("OnEndDock", &gui::TControl::OnEndDock);
    RegisterLabelEvent<gui::TEndDragEvent>("OnEndDrag", &gui::TControl::OnEndDrag);
    RegisterLabelEvent<gui::TStartDragEvent>("OnStartDock", &gui::TControl::OnStartDock);
    RegisterLabelEvent<gui::TStartDragEvent>("OnStartDrag", &gui::TControl::OnStartDrag);
    RegisterFlag<TsLabel>(
        "UseSkinColor", [](TsLabel* l) { return l->UseSkinColor(); }, [](TsLabel* l, bool v) { l->SetUseSkinColor(v); });
    // Has no setter because the text is derived from Caption by stripping the tags on each read.
    rtl::RegisterStringProperty<TsHTMLLabel>("PlainCaption", [](TsHTMLLabel* l) { return l->PlainCaption(); });
    RegisterFlag<TsHTMLLabel>(
        "UseHTML", [](TsHTMLLabel* l) { return l->UseHTML(); }, [](TsHTMLLabel* l, bool v) { l->SetUseHTML(v); });
    RegisterFlag<TsHTMLLabel>(
        "FitToWidth", [](TsHTMLLabel* l) { return l->FitToWidth(); },
        [](TsHTMLLabel* l, bool v) { l->SetFitToWidth(v); });
    RegisterEnum<TsHTMLLabel, TsWindowShowMode>(
        "ShowMode", [](TsHTMLLabel* l) { return l->ShowMode; },
        [](TsHTMLLabel* l, TsWindowShowMode v) { l->ShowMode = v; });
    rtl::RegisterMethodProperty<TsHTMLLabel, TLinkClickEvent>("OnLinkClick", &TsHTMLLabel::OnLinkClick);
    return true;
  }();
  (void)done;
}
}  // namespace

TsCustomLabel::TsCustomLabel(rtl::TComponent* owner) : gui::TLabel(owner) {
  RegisterLabelProperties();
  // Transparent by default, so Paint skips the solid fill and leaves what lies behind the text
  // visible.
  SetTransparent(true);
}

TsCustomLabel::~TsCustomLabel() {
  // Withdraws the request made in SetSkinManager. Otherwise the manager, when destroyed later,
  // would notify a label that no longer exists.
  if (manager_) manager_->RemoveFreeNotification(this);
}

void TsCustomLabel::SetSkinSection(const std::string& v) {
  if (v == skinSection_) return;
  // The cached index belongs to the old section name, so it must be dropped before the repaint
  // looks the section up.
  skinIndex_ = -1;
  skinSection_ = v;
  Repaint();
}

// The default manager is asked for on every call and never stored, so a change of default takes
// effect by itself. The result can be null, and callers must test it.
TsSkinManager* TsCustomLabel::SkinManager() const { return manager_ ? manager_ : DefaultManager(); }

void TsCustomLabel::SetSkinManager(TsSkinManager* m) {
  if (m == manager_) return;
  // Only a manager set explicitly is watched for destruction. The old one is released before the
  // new one is registered, so the label is subscribed to at most one through manager_.
  if (manager_) manager_->RemoveFreeNotification(this);
  manager_ = m;
  if (manager_) manager_->FreeNotification(this);
  skinIndex_ = -1;
  Repaint();
}

void TsCustomLabel::Notification(rtl::TComponent* component, rtl::TOperation op) {
  gui::TLabel::Notification(component, op);
  // Once the pointer is cleared, SkinManager falls back to the default manager. The index is
  // dropped with it, as it came from the skin of the manager that is going.
  if (op == rtl::TOperation::opRemove && component == manager_) {
    manager_ = nullptr;
    skinIndex_ = -1;
  }
}

bool TsCustomLabel::SkinLoaded() const {
  TsSkinManager* m = SkinManager();
  return m && m->IsSkinLoaded();
}

int TsCustomLabel::GetSkinIndex() {
  TsSkinManager* m = SkinManager();
  // With no skin or no section name the cache is cleared too, so an index from an unloaded skin
  // cannot survive into the next one.
  if (!m || !m->IsSkinLoaded() || skinSection_.empty()) return skinIndex_ = -1;
  // A negative value means "not known yet". A section the skin lacks is therefore searched for
  // again on each call, while a found index is reused until something resets it.
  if (skinIndex_ < 0) skinIndex_ = m->GetSkinIndex(skinSection_);
  return skinIndex_;
}

gui::TColor TsCustomLabel::GetTextColor() {
  TsSkinManager* m = SkinManager();
  const bool skinned = m && m->IsSkinLoaded();
  gui::TColor c = skinned ? m->Palette()[kPaletteLabelText] : font_.Color();
  if (!enabled_) {
    // The colour to fade towards is the palette's main colour with a skin, else the parent's
    // colour, else the label's own when it has no parent. ColorToRGB resolves system colour
    // constants first, since mixing needs real colour components.
    const gui::TColor back = skinned ? m->Palette()[kPaletteMainColor]
                                     : gui::ColorToRGB(parent_ ? parent_->Color() : color_);
    c = MixColors(gui::ColorToRGB(c), back, 100);
  }
  return c;
}

void TsCustomLabel::GetParentBackground(TacBackgroundCache& cache) {
  // Reset first, so that a label without a parent gives back an empty cache and not the caller's
  // old contents.
  cache = TacBackgroundCache();
  if (!parent_) return;
  TacBackgroundQuery q;
  QueryControlBackground(q, *parent_, false);
  // A parent whose picture is still to come tells no colour: its own colour stands in until
  // it repaints, and the label with it.
  if (q.Kind == bkNotReady) TakeControlFallback(q, *parent_);
  cache = BackgroundQueryToCache(q);
}

void TsCustomLabel::Loaded() {
  gui::TLabel::Loaded();
  // Runs after the inherited loading, so the main font is applied on top of the font settings read
  // from the form.
  if (TsSkinManager* m = SkinManager()) m->ApplyMainFont(this);
}

void TsCustomLabel::Paint() {
  if (ComponentState() & rtl::csDestroying) return;
  gui::TRect r{0, 0, width_, height_};
  TsSkinManager* m = SkinManager();
  // GetSkinIndex refreshes skinIndex_, which the painting call below reads directly. An index of 0
  // or more also proves that m is not null.
  if (GetSkinIndex() >= 0 && m->IsSkinLoaded()) {
    TacSectionSource source;
    source.Data = m->GetSkinDataForPPI(GetControlPPI(this));
    TBitmap32 master;
    if (m->MasterBitmap()) master = Pixels32(*m->MasterBitmap());
    // The source only points at the local bitmap, so master has to stay in scope until the section
    // is painted. A bitmap without rows is passed as null.
    source.Master = master.HasRows() ? &master : nullptr;
    TacBackgroundCache cache;
    GetParentBackground(cache);
    PaintSkinSectionToDC(source, skinIndex_, cache, 0, r, {left_, top_}, canvas_.Handle());
  }
  if (!Transparent()) {
    canvas_.Brush().SetStyle(gui::bsSolid);
    canvas_.Brush().SetColor(color_);
    canvas_.FillRect(r);
  }
  const UINT flags = DrawFlags();
  // Other layouts need the text's height first. It is measured in a copy because measuring
  // overwrites the rectangle, while r must keep the full width. With a label height of 40 and a
  // text height of 16, centring moves the top to 12 and bottom layout to 24. A text of 50 gives -5
  // and -10, so it starts above the label.
  if (Layout != gui::TTextLayout::tlTop) {
    gui::TRect calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    const int h = calc.Height();
    r.Top += Layout == gui::TTextLayout::tlCenter ? (height_ - h) / 2 : height_ - h;
  }
  DoDrawText(r, flags);
  skinIndex_ = -1;  // every paint looks the section up again
}

void TsCustomLabel::DoDrawText(gui::TRect& r, UINT flags) {
  std::string text = Caption();
  // When measuring, an empty caption gets a space so that it still has the height of a line. A
  // lone "&" counts as empty too while it marks an accelerator, since it shows no character.
  // Drawing keeps the caption unchanged.
  if ((flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar && text == "&"))) text += ' ';
  // Without accelerators, "&" has to appear as an ordinary character instead of underlining the
  // next one.
  if (!ShowAccelChar) flags |= DT_NOPREFIX;
  canvas_.Font().Assign(&font_);
  // The colour is set on the canvas's font, so the label's own font_ keeps the colour its owner
  // chose.
  canvas_.Font().SetColor(gui::ColorToRGB(GetTextColor()));
  canvas_.Brush().SetStyle(gui::bsClear);
  canvas_.TextRect(r, text, flags);
}

void TsCustomLabel::WndProc(gui::TMessage& msg) {
  // Answered before the inherited handler, which could otherwise claim the point for the label.
  if (msg.Msg == gui::CM_HITTEST && TransparentForMouse) {
    msg.Result = 0;  // the mouse passes through to what lies below
    return;
  }
  gui::TLabel::WndProc(msg);
  // Skin commands run after the inherited handling, so a result set by SkinCommand is the one the
  // sender gets.
  if (msg.Msg == SM_ALPHACMD) SkinCommand(msg);
}

// Labels keep no skin state of their own: they answer the few commands that concern them.
void TsCustomLabel::SkinCommand(gui::TMessage& msg) {
  const bool destroying = (ComponentState() & rtl::csDestroying) != 0;
  // The command number travels in the high word of WParam. LParam depends on the command: a
  // manager for AC_REMOVESKIN, a query record for AC_GETOPAQUESECTION.
  switch (HIWORD(msg.WParam)) {
    case AC_REMOVESKIN:
      // Only the removal by the manager the label follows: another manager that goes (or
      // removes its skin) tells every form, and the label keeps its font and look.
      if (destroying || reinterpret_cast<TsSkinManager*>(msg.LParam) != SkinManager()) break;
      // A manager being destroyed must be let go before the label repaints. After this call
      // SkinManager gives the default manager.
      if (manager_ && (manager_->ComponentState() & rtl::csDestroying)) SetSkinManager(nullptr);
      if (restoreParentFont_) SetParentFont(true);
      skinIndex_ = -1;
      Invalidate();
      break;
    case AC_REFRESH:
      if (destroying || (ComponentState() & rtl::csDesigning)) break;
      // Only ever turned on: a refresh that comes after the main font has replaced the parent's
      // finds ParentFont false, and the earlier answer must still hold when the skin is removed.
      if (ParentFont()) restoreParentFont_ = true;
      skinIndex_ = -1;
      Invalidate();
      break;
    case AC_FONTSCHANGED:
      if (TsSkinManager* m = SkinManager()) m->ApplyMainFont(this);
      break;
    case AC_GETOPAQUESECTION: {
      // Which opaque section lies below: the parent's answer for the label's place.
      TsSkinManager* m = SkinManager();
      auto* q = reinterpret_cast<TacOpaqueSectionQuery*>(msg.LParam);
      // The pointer is checked with IsCommandRecord before it is dereferenced. If a condition
      // fails, Result stays as the inherited handler left it.
      if (m && m->Active() && parent_ && IsCommandRecord(q)) msg.Result = QueryOpaqueSection(parent_, *q);
      break;
    }
    case AC_OPAQUEPAINTING:
      // The answer is 0 only for an opaque label without a loaded skin; a loaded skin or a missing
      // csOpaque style gives 1.
      msg.Result = SkinLoaded() || !(ControlStyle & gui::csOpaque) ? 1 : 0;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- TsLabel

void TsLabel::SetUseSkinColor(bool v) {
  if (v == useSkinColor_) return;
  useSkinColor_ = v;
  // While the form is loading, the flag is only stored.
  if (!(ComponentState() & rtl::csLoading)) Repaint();
}

gui::TColor TsLabel::GetTextColor() {
  TsSkinManager* m = SkinManager();
  // The section index may be -1 here and is passed on as it is, so a label without a section of
  // its own still gets a colour from the skin.
  gui::TColor c = useSkinColor_ && m && m->Active()
                      ? gui::TColor(GetSkinFontColor(this, GetSkinIndex(), m, 0, nullptr))
                      : font_.Color();
  if (!enabled_)
    c = MixColors(gui::ColorToRGB(c), gui::ColorToRGB(parent_ ? gui::TColor(GetControlColor(parent_)) : color_), 100);
  return c;
}

// ---------------------------------------------------------------- TsHTMLLabel

TsHTMLLabel::TsHTMLLabel(rtl::TComponent* owner) : TsCustomLabel(owner) {}

void TsHTMLLabel::SetFitToWidth(bool v) {
  if (v == fitToWidth_) return;
  fitToWidth_ = v;
  // Only the size is worked out again, and AdjustHtmlBounds does nothing when AutoSize is off.
  if (!(ComponentState() & rtl::csLoading)) AdjustHtmlBounds();
}

void TsHTMLLabel::SetUseHTML(bool v) {
  if (v == useHTML_) return;
  useHTML_ = v;
  // With HTML off the tags count as visible text, so the same caption needs a different size. The
  // repaint follows separately because a label without AutoSize keeps its bounds but still looks
  // different.
  AdjustHtmlBounds();
  Repaint();
}

void TsHTMLLabel::DoTextChanged() { AdjustHtmlBounds(); }

void TsHTMLLabel::FontChanged() {
  // The inherited handling goes first, then the caption is measured again, as its size depends on
  // the font.
  TsCustomLabel::FontChanged();
  AdjustHtmlBounds();
}

void TsHTMLLabel::DoDrawText(gui::TRect& r, UINT flags) {
  const std::string caption = Caption();
  if (!useHTML_ || caption.empty()) return TsCustomLabel::DoDrawText(r, flags);
  canvas_.Font().Assign(&font_);
  // Must precede html.Init, which takes the canvas's font colour as the default for text without a
  // colour of its own.
  canvas_.Font().SetColor(gui::ColorToRGB(GetTextColor()));
  canvas_.Brush().SetStyle(gui::bsClear);
  TacCanvasHtml target(canvas_);
  TsHtml html;
  html.LinkColors = LinkColorsOf(SkinManager());
  if (flags & DT_CALCRECT) {
    gui::TRect m = r;
    // An auto-sized label must not wrap at its present width, or it could never grow back. A width
    // of 65535 leaves line breaks to the caption's own tags.
    if (AutoSize() && !fitToWidth_) m.Right = m.Left + 0xFFFF;  // one line per break
    html.Init(target, caption, hot_, pressed_, m);
    // Measuring must not touch links_, whose rectangles serve hit testing and have to match what
    // is on screen.
    TacLinks unused;
    html.Render(unused, true, m);
    r = m;
    return;
  }
  html.Alignment = HtmlAlignment(Alignment);
  // Read as the label's plain caption is: right to left only where the system allows it.
  html.BiDiMode = IsRightToLeft() ? uint8_t(BiDiMode()) : uint8_t(bdLeftToRight);
  html.Init(target, caption, hot_, pressed_, r);
  // Render overwrites the rectangle it is given with the text's size, so it gets a copy and the
  // caller's r stays as it was.
  gui::TRect drawn = r;
  // Refills links_ with the places just drawn. LinkAtPos and LinkClick work from this list until
  // the next drawing.
  html.Render(links_, false, drawn);
}

// The size the caption needs, measured on a memory canvas (a windowless label has a
// device context only while it paints).
void TsHTMLLabel::AdjustHtmlBounds() {
  // While loading, the bounds read from the form are kept, since caption, font and other settings
  // may still be incomplete.
  if (!AutoSize() || (ComponentState() & rtl::csLoading)) return;
  if (!useHTML_) return AdjustBounds();
  // One pixel is enough: the canvas is only asked for text sizes, and Render runs with measuring
  // on.
  gui::TBitmap scratch(1, 1);
  gui::TCanvas& c = scratch.Canvas();
  c.Font().Assign(&font_);
  TacCanvasHtml target(c);
  TsHtml html;
  gui::TRect m{0, 0, fitToWidth_ ? width_ : 0xFFFF, 0};
  // A space stands in for an empty caption so the label keeps the height of one line. No link is
  // hot or pressed, as colours do not affect the size.
  html.Init(target, Caption().empty() ? std::string(" ") : Caption(), -1, -1, m);
  TacLinks unused;
  html.Render(unused, true, m);
  const int w = fitToWidth_ ? width_ : m.Width();
  int left = left_;
  // With left 100, width 80 and a new width of 50, left becomes 130 and the right edge stays at
  // 180.
  if (!fitToWidth_ && Alignment == gui::TAlignment::taRightJustify) left = left_ + width_ - w;  // keeps its right edge
  SetBounds(left, top_, w, m.Height());
}

int TsHTMLLabel::LinkAtPos(gui::TPoint p) const {
  // The rectangles come from the last drawing, so before the first one the list is empty and the
  // result is -1.
  for (size_t i = 0; i < links_.size(); ++i)
    if (links_[i].Rect.Contains(p)) return static_cast<int>(i);
  return -1;
}

void TsHTMLLabel::SetHot(int hot) {
  // Set before the repaint, which passes hot_ to the layout so that the link is drawn in its hot
  // colour.
  hot_ = hot;
  cursor_ = hot >= 0 ? gui::crHandPoint : gui::crDefault;
  Repaint();
}

void TsHTMLLabel::LinkClick(int index) {
  // Callers may pass any index, including -1 or one from an earlier, longer list; those are
  // ignored.
  if (index < 0 || index >= static_cast<int>(links_.size())) return;
  // A copy, because the handler may rewrite the address, and because a repaint or the label's
  // destruction during the handler would invalidate the list's entry.
  std::string href = links_[static_cast<size_t>(index)].Href;
  bool allow = true;
  const TsWindowShowMode showMode = ShowMode;
  if (OnLinkClick) OnLinkClick(this, href, allow);
  // The handler may have freed the label: from here on only what was taken before.
  if (!href.empty() && allow && LinkOpener()) LinkOpener()(href, showMode);
}

void TsHTMLLabel::WndProc(gui::TMessage& msg) {
  switch (msg.Msg) {
    case WM_MOUSEMOVE: {
      const int l = LinkAtPos({msg.XPos(), msg.YPos()});
      if (l < 0) {
        // SetHot is called only when the link under the pointer changes; otherwise every mouse
        // move would repaint the label.
        if (hot_ >= 0) SetHot(-1);
      } else if (l != hot_) {
        SetHot(l);
      }
      break;
    }
    case WM_LBUTTONDOWN:
      if (hot_ >= 0) {
        // The press is tied to the link that was hot at this moment, and the repaint shows it as
        // pressed.
        pressed_ = hot_;
        Repaint();
      }
      break;
    case WM_LBUTTONUP:
      // inClick_ keeps a click from starting inside another: a handler that opens a dialog runs a
      // message loop, and a further button release can arrive here before the first has returned.
      if (!inClick_ && pressed_ >= 0) {
        // Watches life_ without keeping it alive. It expires when the label is destroyed, so it
        // can be tested after the handler without touching the label.
        const std::weak_ptr<char> alive = life_;
        {
          // Clears the click state on the way out even if the handler throws. It tests alive
          // first, because its reference to the label dangles once a handler has freed it.
          struct Guard {
            TsHTMLLabel& l;
            const std::weak_ptr<char>& alive;
            ~Guard() {
              if (alive.expired()) return;
              l.pressed_ = -1;
              l.inClick_ = false;
            }
          } guard{*this, alive};
          inClick_ = true;
          // If the pointer left every link before the release, hot_ is -1 and nothing opens,
          // though the pressed state is still cleared.
          if (hot_ >= 0) LinkClick(pressed_);
        }
        // A label its handler freed is neither repainted nor handled further.
        if (alive.expired()) return;
        Repaint();
      }
      break;
    case WM_MOUSELEAVE:
    case gui::CM_MOUSELEAVE:
      // Two messages can report the same departure. The second finds both indices at -1 and causes
      // no further repaint.
      if (hot_ >= 0 || pressed_ >= 0) {
        // Cleared before SetHot, whose repaint would otherwise still draw the link as pressed.
        pressed_ = -1;
        SetHot(-1);
      }
      break;
    default:
      break;
  }
  TsCustomLabel::WndProc(msg);
}

// ---------------------------------------------------------------- TsEditLabel

// The edit control must not keep pointing at a label that is gone.
TsEditLabel::~TsEditLabel() {
  // A label that was never bound has no record to clear.
  if (!BoundLabel) return;
  BoundLabel->Label = nullptr;
  BoundLabel->CaptionLabel = nullptr;
}

void TsEditLabel::BoundsChanged() {
  TsHTMLLabel::BoundsChanged();
  // Changes of size during creation are passed over: the record must already name this very label
  // and have a binding before the label can be placed beside its edit.
  if (BoundLabel && BoundLabel->Binding && BoundLabel->Label == this) BoundLabel->Binding->Place();
}

namespace {
// The maker that was installed before ours, kept so that it can be put back.
gui::TBoundLabelMaker g_plainMaker = nullptr;

// Installed as the class layer's label maker. The label keeps ref and writes through it in its
// destructor, so the record must outlive the label unless BoundLabel is set to null first.
gui::TLabel* MakeEditLabel(rtl::TComponent* owner, gui::TBoundLabelRef* ref) {
  auto* l = new TsEditLabel(owner);
  l->BoundLabel = ref;
  return l;
}
}  // namespace

void RegisterEditLabelClasses() {
  // A second registration would save MakeEditLabel as the plain maker, and unregistering would
  // then put back the skinned one.
  if (gui::BoundLabelMaker == &MakeEditLabel) return;
  g_plainMaker = gui::BoundLabelMaker;
  gui::BoundLabelMaker = &MakeEditLabel;
}

void UnregisterEditLabelClasses() {
  // If another maker has been installed since, it is left in place and not overwritten with the
  // older one.
  if (gui::BoundLabelMaker != &MakeEditLabel) return;
  gui::BoundLabelMaker = g_plainMaker;
}

}  // namespace skin
