/*
 * Builds windows from code and serves them while they are open. The single-control builders go
 * through the Make template, which creates, names, parents and places a control, and then add its
 * own look; TRows stacks such controls by moving a running y down. MakePhotoBlock and
 * MakeActionBar assemble whole blocks and wire their handlers, the bar passing each handler
 * through TellingLostConnection. The remaining functions work on live controls: they switch
 * inputs, read and select list entries, and open lookups by instance name. Photo resets use the
 * shared query Q3, and lookups clear Q4.
 */
#include "kit/FormKit.h"

#include "kit/Photo.h"
#include "kit/Records.h"
#include "kit/rules/LostConnection.h"
#include "app/UDM.h"

namespace kit {

using namespace gui;

void SetupForm(TForm& form, const TFormSetup& s) {
  form.SetName(s.name);
  form.SetCaption(s.caption);
  form.BorderStyle = s.border;
  form.BorderIcons = s.icons;
  form.Position = s.position;
  if (s.fontHeight != 0) {
    form.Font().SetName("MS Reference Sans Serif");
    form.Font().SetHeight(s.fontHeight);
  }
  form.SetClientSize(s.width, s.height);
}

TLabel* MakeLabel(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y,
                  const std::string& caption) {
  auto* l = Make<TLabel>(owner, parent, name, x, y, 0, 0);
  l->SetTransparent(true);
  l->SetCaption(caption);
  return l;
}

TEdit* MakeEdit(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w, bool upperCase,
                bool readOnly) {
  auto* e = Make<TEdit>(owner, parent, name, x, y, w, 22);
  if (upperCase) e->SetCharCase(TEditCharCase::ecUpperCase);
  // These are the colours SetEditable uses, so a field made here can be switched by it later and
  // look the same.
  if (readOnly) {
    e->SetReadOnly(true);
    e->SetColor(clBtnFace);
  } else {
    e->SetColor(clWhite);
  }
  return e;
}

TComboBox* MakeList(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w,
                    std::initializer_list<const char*> items) {
  auto* c = Make<TComboBox>(owner, parent, name, x, y, w, 22);
  c->SetStyle(TComboBoxStyle::csDropDownList);
  for (const char* i : items) c->Items().Add(i);
  // A list starts on its first entry, so the order of the items also decides the default.
  c->SetItemIndex(0);
  c->DropDownCount = 12;
  return c;
}

TComboBox* MakeListOf(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w,
                      const std::vector<const char*>& items) {
  TComboBox* c = MakeList(owner, parent, name, x, y, w, {});
  for (const char* i : items) c->Items().Add(i);
  return c;
}

TDateTimePicker* MakePicker(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w) {
  auto* p = Make<TDateTimePicker>(owner, parent, name, x, y, w, 22);
  p->SetDateTime(rtl::Now());
  return p;
}

TSpeedButton* MakeSpeedButton(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y,
                              const std::string& hint) {
  auto* b = Make<TSpeedButton>(owner, parent, name, x, y, 96, 34);
  b->SetFlat(true);
  b->SetCaption(hint);
  b->Hint = hint;
  b->ShowHint = true;
  b->SetCursor(crHandPoint);
  return b;
}

TButton* MakeButton(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w,
                    const std::string& caption) {
  auto* b = Make<TButton>(owner, parent, name, x, y, w, 26);
  b->SetCaption(caption);
  return b;
}

TGroupBox* MakeGroup(rtl::TComponent* owner, TWinControl* parent, const char* name, int x, int y, int w, int h,
                     const std::string& caption) {
  auto* g = Make<TGroupBox>(owner, parent, name, x, y, w, h);
  g->SetCaption(caption);
  return g;
}

// Makes the label, then moves y on by one step and returns the old y. With the defaults the first
// row returns 22, puts "Label1" at 25 (22 + 3) and leaves y at 47 for the next row.
int TRows::Row(const std::string& caption) {
  MakeLabel(owner, group, (prefix + std::to_string(++labels)).c_str(), labelX, y + labelDy, caption);
  const int top = y;
  y += step;
  return top;
}

TEdit* TRows::Edit(const char* name, const std::string& caption, bool upper, bool readOnly, int w) {
  // Row is called once, inside the argument list. No other argument reads y or labels, so the
  // order in which they are evaluated does not matter. A width of 0 stands for inputW.
  return MakeEdit(owner, group, name, inputX, Row(caption), w ? w : inputW, upper, readOnly);
}

TComboBox* TRows::List(const char* name, const std::string& caption, std::initializer_list<const char*> items, int w) {
  return MakeList(owner, group, name, inputX, Row(caption), w ? w : 130, items);
}

TDateTimePicker* TRows::Picker(const char* name, const std::string& caption) {
  return MakePicker(owner, group, name, inputX, Row(caption), 130);
}

TEdit* TRows::EditWithDots(const char* name, const std::string& caption, int w, TSpeedButton*& button,
                           const char* buttonName) {
  // The top is kept because the row holds two controls and a second call of Row would start a new
  // one. With inputX 150 and w 200 the button starts at 354, 4 pixels after the input.
  const int top = Row(caption);
  TEdit* e = MakeEdit(owner, group, name, inputX, top, w, false, true);
  button = Make<TSpeedButton>(owner, group, buttonName, inputX + w + 4, top, 26, 22);
  button->SetCaption("...");
  return e;
}

void TRows::Radios(const std::string& caption, std::initializer_list<TRadio> radios) {
  const int top = Row(caption);
  // Each button starts 4 pixels after the one before: with the default width of 80 they stand at
  // 150, 234 and 318.
  int x = inputX;
  for (const TRadio& r : radios) {
    *r.field = Make<TRadioButton>(owner, group, r.name, x, top + 2, r.w, 20);
    (*r.field)->SetCaption(r.caption);
    x += r.w + 4;
  }
}

// The image is 4 pixels smaller than its panel each way and offset by 2, which leaves the lowered
// edge visible. The buttons start 6 pixels below the panel (212 - 206), and the second one 4
// pixels after the first (82 - 78).
TPhotoBlock MakePhotoBlock(TForm& form, const TPhotoBlockSpec& s) {
  TPhotoBlock b;
  b.panel = Make<TPanel>(&form, &form, "Panel1", s.x, s.y, 160, 206);
  b.panel->SetCaption("Photo");
  b.panel->SetBevelOuter(TBevelCut::bvLowered);
  b.image = Make<TImage>(&form, b.panel, s.image, 2, 2, 156, 202);
  b.image->SetStretch(true);
  // Without a reset name the upload, reset and dialog pointers stay null, so a caller that takes
  // the whole block must expect that.
  if (!s.reset) return b;
  b.upload = MakeButton(&form, &form, "Button1", s.x, s.y + 212, 78, "Upload");
  b.reset = MakeButton(&form, &form, s.reset, s.x + 82, s.y + 212, 78, "Reset");
  b.dialog = new TOpenDialog(&form);
  b.dialog->SetName("OpenDialog1");
  SetupPhotoDialog(*b.dialog);
  // The handlers outlive this call, so they capture the control pointers by value and not the
  // local block. The form owns these controls and is captured by reference.
  TImage* image = b.image;
  TOpenDialog* dialog = b.dialog;
  b.upload->OnClick = [dialog, image](rtl::TObject*) { UploadPhoto(*dialog, *image); };
  const std::string refusal =
      std::string("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form ") + s.title +
      " akan tertutup";
  b.reset->OnClick = [&form, image, refusal](rtl::TObject*) { ResetPhotoOrClose(form, *image, refusal); };
  return b;
}

// Wraps a handler so that a lost connection ends in a message and not in an exception leaving the
// click. Other exceptions pass through unchanged. The form is held by reference and must outlive
// the handler; its caption is read when the failure happens, so a caption changed after the set-up
// is the one told.
rtl::TNotifyEvent TellingLostConnection(TForm& form, std::string action, rtl::TNotifyEvent handler) {
  return [&form, action = std::move(action), handler = std::move(handler)](rtl::TObject* sender) {
    try {
      if (handler) handler(sender);
    } catch (const data::EConnectionLost&) {
      // A handler broken off halfway may have left the hourglass on, so the cursor goes back
      // before the message shows.
      Screen->SetCursor(crDefault);
      app::TellConnectionLost(rules::NotDoneText(action, form.Caption()));
    }
  };
}

TPanel* MakeActionBar(TForm& form, const char* name, int height, std::initializer_list<TAction> actions, int y) {
  auto* bar = Make<TPanel>(&form, &form, name, 0, form.ClientHeight() - height, form.ClientWidth(), height);
  bar->SetAlign(TAlign::alBottom);
  int x = 10;
  for (const TAction& a : actions) {
    TSpeedButton* b = MakeSpeedButton(&form, bar, a.name, x, y, a.hint);
    b->SetWidth(a.width);
    b->OnClick = TellingLostConnection(form, a.hint, a.onClick);
    // The field is optional: an action with a null button still gets its speed button, which the
    // form owns.
    if (a.button) *a.button = b;
    // Buttons follow one another with a gap of 6, so with the default width they start at 10, 112
    // and 214.
    x += a.width + 6;
  }
  return bar;
}

void SetEditable(TEdit& edit, bool editable) {
  edit.SetReadOnly(!editable);
  edit.SetColor(editable ? clWhite : clBtnFace);
}

void SetInputEnabled(TWinControl& control, bool enabled) {
  control.SetEnabled(enabled);
  control.SetColor(enabled ? clWhite : clBtnFace);
}

void SelectExact(TComboBox& list, const std::string& text) {
  for (int i = 0; i < list.Items().Count(); ++i)
    if (list.Items()[i] == text) {
      // The first match wins when the list holds the same text twice.
      list.SetItemIndex(i);
      return;
    }
}

std::string Chosen(TComboBox& list) {
  int i = list.ItemIndex();
  // The index is negative when nothing is chosen, and must not reach Items.
  return i < 0 ? std::string() : list.Items()[i];
}

// The result tells the caller whether the window stays open. On false Close has already been
// called, so the caller should not go on working with the form as if it were still in use.
bool ResetPhotoOrClose(TCustomForm& form, TImage& image, const std::string& message, const std::string& column) {
  if (ShowDefaultPhoto(*app::DM->Q3, image, column)) return true;
  Refuse(message);
  form.Close();
  return false;
}

void OpenLookup(const std::string& instance, const std::string& hint) {
  auto* form = dynamic_cast<TCustomForm*>(Application->FindComponent(instance));
  if (!form) return;
  // The hint is written before ShowModal, which returns only when the dialog has closed. A lookup
  // without an Edit1 still opens, just without the hint.
  if (auto* edit = dynamic_cast<TEdit*>(form->FindComponent("Edit1"))) edit->SetText(hint);
  form->ShowModal();
}

void FlatButtonLookup(gui::TSpeedButton& button, const char* instance, const char* hint, bool clearQuery) {
  // The query is cleared before the dialog opens, since the hint written by OpenLookup can already
  // start a search.
  if (clearQuery) app::DM->Q4->SQL.Clear();
  button.SetFlat(true);
  OpenLookup(instance, hint);
}

// Compares the kind with its whole name, capitals included, so "pendeta" finds nothing. The table
// is static and holds literals, so the pointers in the returned copy stay valid.
std::optional<TPersonLookup> PersonLookup(std::string_view kind) {
  struct TKind {
    const char* kind;
    TPersonLookup lookup;
  };
  static constexpr TKind kKinds[] = {
      {"Pendeta", {"FCariNIP", "[Ketik Nama Pendeta Disini]"}},
      {"Vikaris", {"FCariNIV", "[Ketik Nama Vikaris Disini]"}},
      {"Mahasiswa Praktek", {"FCariNIMPra", "[Ketik Nama Mahasiswa Praktek Disini]"}},
      {"Majelis", {"FCariNIM", "[Ketik Nama Majelis Disini]"}},
      {"Jemaat", {"FCariNIJ", "[Ketik Nama Jemaat Disini]"}},
  };
  for (const TKind& k : kKinds)
    if (kind == k.kind) return k.lookup;
  return std::nullopt;
}

// The cursor member is built before this body runs and destroyed after the destructor's body. The
// panel is therefore emptied first and the cursor restored last, also when an exception unwinds
// the save. The panel is held by reference and must outlive this object.
TBusyStatus::TBusyStatus(gui::TStatusPanel& panel, const std::string& text) : panel_(panel) { panel_.SetText(text); }

TBusyStatus::~TBusyStatus() { panel_.SetText(""); }

}  // namespace kit
