/*
 * Builds message boxes from the library's own form, label and button controls, and sends each
 * request through one replaceable service. MessageDlg, ShowMessage and ShowExceptionBox fill a
 * TMessageRequest and pass it to DialogService(), which yields the installed service or, with none
 * set, a built-in one. The built-in service lays out a form around the measured text, runs it
 * modally and returns its result. The installed service is held by a plain pointer and never
 * deleted here, so its owner must keep it alive until it is replaced.
 */
#include "gui/Dialogs.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "rtl/Utf.h"

namespace gui {

namespace {

// The box's icon, a picture control of its own: whoever paints the box's pictures (the
// box itself, or a skin that draws the form) shows it with the text.
class TMessageImage : public TGraphicControl {
  KORVAN_CLASS(TMessageImage)
 public:
  TMessageImage(TComponent* owner, HICON icon) : TGraphicControl(owner), icon_(icon) {}

 protected:
  void Paint() override {
    if (icon_) DrawIconEx(canvas_.Handle(), 0, 0, icon_, Width(), Height(), 0, nullptr, DI_NORMAL);
  }

 private:
  // Never destroyed here: it comes from LoadIconW with a null instance, and such system icons are
  // shared.
  HICON icon_;
};

// The program's own message box: an icon, the text and the buttons, centred.
class TMessageForm : public TForm {
  KORVAN_CLASS(TMessageForm)
 public:
  // The order matters: the font is set before the text is measured, and the measured size fixes
  // the client area in which the controls are then placed.
  TMessageForm(const TMessageRequest& r) : TForm(nullptr) {
    BorderStyle = TFormBorderStyle::bsDialog;
    BorderIcons = biSystemMenu;
    Position = TPosition::poScreenCenter;
    SetCaption(r.Caption);
    SetName("MessageForm");
    font_.SetName("Tahoma");
    font_.SetHeight(-11);
    icon_ = IconFor(r.Type);

    // Measure the text to size the box.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_.Handle());
    // 420 is the width at which lines wrap. DT_CALCRECT draws nothing; it rewrites right and
    // bottom with the size the text needs.
    RECT tr{0, 0, 420, 0};
    std::wstring w = rtl::W(r.Text);
    DrawTextW(dc, w.c_str(), -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);

    // Without an icon its room and gap vanish: the text starts at 12 instead of 12 + 32 + 12 = 56.
    const int margin = 12, iconSize = icon_ ? 32 : 0, gap = icon_ ? 12 : 0;
    int textLeft = margin + iconSize + gap;
    int textH = std::max<int>(tr.bottom, iconSize);
    std::vector<std::pair<TMsgDlgBtn, int>> buttons;
    // This order, not the bit values, sets the buttons' places from left to right and so which one
    // becomes the default.
    static const std::pair<TMsgDlgBtn, int> order[] = {
        {mbYes, mrYes},     {mbNo, mrNo},         {mbOK, mrOk},           {mbCancel, mrCancel},
        {mbAbort, mrAbort}, {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbHelp, mrNone}};
    for (auto& b : order)
      if (r.Buttons & b.first) buttons.push_back(b);
    // A mask with no known bit would leave a box without a button to close it.
    if (buttons.empty()) buttons.push_back({mbOK, mrOk});
    const int bw = 75, bh = 25, bgap = 8;
    int buttonsW = static_cast<int>(buttons.size()) * bw + (static_cast<int>(buttons.size()) - 1) * bgap;
    // The wider of text and button row wins. Two buttons take 2 * 75 + 8 = 158, or 182 with
    // margins; a text 100 wide beside an icon needs only 168, so the box is 182 wide.
    int clientW = std::max(textLeft + static_cast<int>(tr.right) + margin, buttonsW + 2 * margin);
    int clientH = margin + textH + margin + bh + margin;
    SetClientSize(clientW, clientH);
    // One coordinate given is enough to leave centring; the other, still -1, is clamped to 0.
    // Width() and Height() are read after SetClientSize, so the measured size is kept.
    if (r.Left != -1 || r.Top != -1) {
      Position = TPosition::poDesigned;
      SetBounds(std::max(0, r.Left), std::max(0, r.Top), Width(), Height());
    }

    if (icon_) {
      auto* image = new TMessageImage(this, icon_);
      image->SetName("Image");
      image->SetParent(this);
      image->SetBounds(margin, margin, iconSize, iconSize);
    }

    auto* message = new TLabel(this);
    message->SetName("Message");
    message->WordWrap = true;
    message->SetParent(this);
    // A text lower than the icon is centred against it: 13 high beside 32 starts at 12 + 19 / 2 =
    // 21.
    message->SetBounds(textLeft, margin + (textH - tr.bottom) / 2, tr.right, tr.bottom);
    message->SetCaption(r.Text);

    // Escape answers as the system's boxes do: Cancel, else No, else the only button.
    TMsgDlgBtn escape = (r.Buttons & mbCancel) ? mbCancel
                        : (r.Buttons & mbNo)   ? mbNo
                        : buttons.size() == 1  ? buttons[0].first
                                               : TMsgDlgBtn{};
    int x = (clientW - buttonsW) / 2;
    bool first = true;
    for (auto& [flag, result] : buttons) {
      auto* b = new TButton(this);
      b->SetName(ButtonName(flag));
      b->SetParent(this);
      b->SetCaption(ButtonCaption(flag));
      b->SetBounds(x, clientH - margin - bh, bw, bh);
      b->ModalResult = result;
      b->TabStop = true;
      // With several buttons and neither Cancel nor No, escape is zero, which equals no flag, so
      // no button answers Escape.
      b->Cancel = flag == escape;
      // The callback and its topic are copied into the handler, which therefore does not refer
      // back to the request.
      if (flag == mbHelp && r.OnHelp)
        b->OnClick = [help = r.OnHelp, context = r.HelpContext](rtl::TObject*) { help(context); };
      if (first) {
        b->Default = true;
        SetActiveControl(b);
        first = false;
      }
      x += bw + bgap;
    }
  }
  // Runs before the base destructor, while this class's own members still exist.
  ~TMessageForm() override { DestroyComponents(); }

 private:
  static HICON IconFor(TMsgDlgType t) {
    LPCWSTR id = nullptr;
    switch (t) {
      case TMsgDlgType::mtWarning: id = reinterpret_cast<LPCWSTR>(IDI_WARNING); break;
      case TMsgDlgType::mtError: id = reinterpret_cast<LPCWSTR>(IDI_ERROR); break;
      case TMsgDlgType::mtInformation: id = reinterpret_cast<LPCWSTR>(IDI_INFORMATION); break;
      case TMsgDlgType::mtConfirmation: id = reinterpret_cast<LPCWSTR>(IDI_QUESTION); break;
      // A null icon makes the constructor leave out the picture and its space.
      case TMsgDlgType::mtCustom: return nullptr;
    }
    return LoadIconW(nullptr, id);
  }
  static const char* ButtonCaption(TMsgDlgBtn b) {
    switch (b) {
      case mbYes: return "&Yes";
      case mbNo: return "&No";
      case mbCancel: return "Cancel";
      case mbAbort: return "&Abort";
      case mbRetry: return "&Retry";
      case mbIgnore: return "&Ignore";
      case mbHelp: return "&Help";
      default: return "OK";
    }
  }
  // The caption without its accelerator mark.
  static std::string ButtonName(TMsgDlgBtn b) {
    std::string name = ButtonCaption(b);
    // "&Yes" gives the name "Yes"; "OK" and "Cancel" have no mark and stay whole.
    if (name[0] == '&') name.erase(0, 1);
    return name;
  }
  HICON icon_ = nullptr;
};

class TDefaultDialogService : public IDialogService {
 public:
  int ShowMessageBox(const TMessageRequest& r) override {
    // The form lives on the stack, so it is gone once the modal result has been returned.
    TMessageForm f(r);
    return f.ShowModal();
  }
};

IDialogService* g_service = nullptr;

}  // namespace

void SetDialogService(IDialogService* service) { g_service = service; }

IDialogService& DialogService() {
  // Built on the first call and kept until the program ends. The pointer is read anew on each
  // call, so a replaced service takes effect from the next box.
  static TDefaultDialogService def;
  return g_service ? *g_service : def;
}

const char* MsgDlgCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    // Custom boxes get an empty caption here; MessageDlg puts the application title in its place.
    case TMsgDlgType::mtCustom: break;
  }
  return "";
}

// Empty while no Application object exists, so a box can still be shown then.
static std::string AppTitle() { return Application ? Application->Title() : std::string(); }

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  TMessageRequest r;
  r.Caption = type == TMsgDlgType::mtCustom ? AppTitle() : MsgDlgCaption(type);
  r.Text = text;
  r.Type = type;
  r.Buttons = buttons;
  return DialogService().ShowMessageBox(r);
}

void ShowMessage(const std::string& text) {
  TMessageRequest r;
  r.Caption = AppTitle();
  r.Text = text;
  r.Type = TMsgDlgType::mtCustom;
  r.Buttons = mbOK;
  DialogService().ShowMessageBox(r);
}

std::string ExceptionBoxText(const std::string& message) {
  // back() must not be called on an empty string.
  if (message.empty()) return message;
  // Unsigned, so that bytes above 127, as in UTF-8 text, compare as greater than '.' and get their
  // full stop; as negative values they would not.
  unsigned char last = static_cast<unsigned char>(message.back());
  // "Failed!" stays as it is, since '!' is 33 and '.' is 46, and so does a text ending in a space.
  // "Retry?" becomes "Retry?." because '?' is 63.
  if (last <= '.') return message;
  return message + ".";
}

void ShowExceptionBox(const std::string& message) {
  TMessageRequest r;
  r.Caption = AppTitle();
  r.Text = ExceptionBoxText(message);
  r.Type = TMsgDlgType::mtError;
  r.Buttons = mbOK;
  DialogService().ShowMessageBox(r);
}

}  // namespace gui
