// Standard controls: labels, edits, buttons and their kin.
#pragma once
#include "gui/Controls.h"
#include <algorithm>

namespace gui {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A windowless text painted by its parent.
class TLabel : public TGraphicControl {
  KORVAN_CLASS(TLabel)
 public:
  explicit TLabel(TComponent* owner);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  TAlignment Alignment = TAlignment::taLeftJustify;
  TTextLayout Layout = TTextLayout::tlTop;
  bool WordWrap = false;
  // A label is see-through exactly when it is not opaque: whoever takes its opaqueness
  // away (the skin does for every label it colours) lets the parent show behind the text.
  bool Transparent() const { return !(ControlStyle & csOpaque); }
  void SetTransparent(bool v);
  bool ShowAccelChar = true;
  // The control the label's accelerator (Alt and the letter after "&") gives the focus to;
  // a freed control is forgotten.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);

 protected:
  void Paint() override;
  void WndProc(TMessage& msg) override;
  void Notification(TComponent* component, rtl::TOperation op) override;
  void DoTextChanged() override { AdjustBounds(); }
  void FontChanged() override;
  void AdjustBounds();
  UINT DrawFlags() const;

 private:
  bool autoSize_ = true;
  TWinControl* focusControl_ = nullptr;
};

// Where a bound label sits beside its control.
enum class TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

// What a control keeps of the label bound to it: the label, and the label its caption shows
// through. Both are cleared when that label goes.
class TBoundLabel;
struct TBoundLabelRef {
  TLabel* Label = nullptr;
  TLabel* CaptionLabel = nullptr;
  TBoundLabel* Binding = nullptr;  // the control's side; nullptr for a record on its own
};

// Makes the label a bound label shows, owned by Owner. The plain one is a TLabel; the skin
// engine puts in a label that follows the skin. The label is told its record through Ref.
using TBoundLabelMaker = TLabel* (*)(TComponent* owner, TBoundLabelRef* ref);
extern TBoundLabelMaker BoundLabelMaker;

// The caption label of a control: made while Active, it stays on the control's parent beside
// it (Spacing pixels away, on the Layout side) and is shown, enabled, moved and freed with it.
class TBoundLabel {
 public:
  explicit TBoundLabel(TWinControl* control) : control_(control) { ref_.Binding = this; }
  ~TBoundLabel() { FreeLabel(); }
  TBoundLabel(const TBoundLabel&) = delete;
  TBoundLabel& operator=(const TBoundLabel&) = delete;

  bool Active() const { return active_; }
  void SetActive(bool v);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  TLabelPosition Layout() const { return layout_; }
  void SetLayout(TLabelPosition v);
  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  // The label's own font; while ParentFont it takes its parent's, as a label does.
  TFont& Font() { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  void FontChanged();
  TLabel* Label() const { return ref_.Label; }
  TBoundLabelRef& Ref() { return ref_; }

  // The control moved, changed parent, visibility or enabled state: the label follows.
  void Follow();
  // Puts the label beside the control.
  void Place();
  // The label was freed elsewhere.
  void Forget(TComponent* c);

 private:
  void MakeLabel();
  void FreeLabel();
  TWinControl* control_;
  TBoundLabelRef ref_;
  bool active_ = false;
  std::string caption_;
  TLabelPosition layout_ = TLabelPosition::lpAbove;
  int spacing_ = 3;
  TFont font_;
  bool parentFont_ = true;
  bool placing_ = false;
};

class TEdit : public TWinControl {
  KORVAN_CLASS(TEdit)
 public:
  explicit TEdit(TComponent* owner);
  ~TEdit() override;
  // A caption label bound to the edit (off until Active is set).
  TBoundLabel& BoundLabel() { return boundLabel_; }
  void SetParent(TWinControl* parent) override;
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v);
  wchar_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(wchar_t c);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool AutoSelect = true;

  void Clear() { SetText(""); }
  void SelectAll();
  int SelStart() const;
  void SetSelStart(int v);
  // The length of the selection from SelStart; setting it keeps SelStart.
  int SelLength() const;
  void SetSelLength(int v);

  // Runs when the text really changes: typed, pasted or set by code.
  TNotifyEvent OnChange;

  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void SetTextBuf(const std::string& s) override;
  std::string ApplyCharCase(const std::string& s) const;
  virtual void Change();
  void CheckChanged();
  void BoundsChanged() override;
  void VisibleChanged() override;
  void Notification(TComponent* component, rtl::TOperation op) override;
  bool ReadsBiDiOnlyWhenMade() const override { return true; }

 private:
  TBoundLabel boundLabel_{this};
  bool readOnly_ = false;
  int maxLength_ = 0;
  wchar_t passwordChar_ = 0;
  TEditCharCase charCase_ = TEditCharCase::ecNormal;
  std::string lastText_;
  bool settingText_ = false;
};

class TButton : public TWinControl {
  KORVAN_CLASS(TButton)
 public:
  explicit TButton(TComponent* owner);
  int ModalResult = 0;
  bool Default = false;
  bool Cancel = false;
  void Click() override;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A multi-line edit whose lines are kept in a string list, in step with the window.
class TMemo : public TWinControl {
  KORVAN_CLASS(TMemo)
 public:
  explicit TMemo(TComponent* owner);
  // Changing the list changes the window; typing changes the list.
  rtl::TStringList& Lines() { return lines_; }
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v);
  void Clear() { lines_.Clear(); }

  // Runs when the text really changes: typed, or set by code.
  TNotifyEvent OnChange;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void SetTextBuf(const std::string& s) override;
  void LinesChanged();
  void PullFromWindow();
  bool ReadsBiDiOnlyWhenMade() const override { return true; }

 private:
  rtl::TStringList lines_;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  bool wordWrap_ = true;
  bool readOnly_ = false;
  int maxLength_ = 0;
  bool syncing_ = false;
  std::string lastText_;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
  KORVAN_CLASS(TCheckBox)
 public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
  // Runs the click handler when the state changes, as a user's click does.
  void SetChecked(bool v) { SetState(v ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState s);
  bool AllowGrayed = false;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;

 private:
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
};

// Radio buttons form one group per parent control: checking one unchecks the others.
class TRadioButton : public TWinControl {
  KORVAN_CLASS(TRadioButton)
 public:
  explicit TRadioButton(TComponent* owner);
  bool Checked() const { return checked_; }
  // Checking runs the click handler, only when the button was not checked yet.
  void SetChecked(bool v);
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;

 private:
  bool checked_ = false;
};

// A list of strings to pick one from; the lines are kept in a string list and put into the
// window whenever it is made or the list changes.
class TListBox : public TWinControl {
  KORVAN_CLASS(TListBox)
 public:
  explicit TListBox(TComponent* owner);
  rtl::TStringList& Items() { return items_; }
  int ItemIndex() const;
  void SetItemIndex(int i);
  // On (the default), the box is as high as the whole rows that fit in the height it is
  // given (its frame included), so that no row shows cut by its bottom edge; a box lower
  // than one row keeps its height. The rows are fitted anew when the font or the scale
  // changes, always from the height given, not from the one fitted last.
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool v);
  void SetBounds(int left, int top, int width, int height) override;
  void ChangeScale(int m, int d) override;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;

 private:
  void ItemsChanged();
  // Height (the one given) cut to the frame and the whole rows of the window's font.
  int FittedHeight(int height);
  void FitRows();
  rtl::TStringList items_;
  int itemIndex_ = -1;
  bool integralHeight_ = true;
  int givenHeight_ = 0;
  TScaleTrack givenScale_;
};

// csOwnerDrawFixed: a drop-down list whose items the OnDrawItem handler paints;
// csOwnerDrawVariable: the same with each item as high as OnMeasureItem says.
enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
// One item of an owner-drawn list: its index, its rectangle on the control's Canvas and its
// ODS_ state bits.
using TDrawItemEvent = std::function<void(TWinControl* control, int index, const TRect& rect, unsigned state)>;
// The height of one item of a list of variable-height items, set in Height.
using TMeasureItemEvent = std::function<void(TWinControl* control, int index, int& height)>;

class TComboBox : public TWinControl {
  KORVAN_CLASS(TComboBox)
 public:
  explicit TComboBox(TComponent* owner);
  // Changing the list rebuilds the window's list; the selection stays when still valid.
  rtl::TStringList& Items() { return items_; }
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  int ItemIndex() const { return index_; }
  // Selects from code: no change handler runs. Out of range selects nothing.
  void SetItemIndex(int i);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);
  int DropDownCount = 8;
  void Clear();
  bool DroppedDown() const;

  // Runs on the user's choice from the list and on typing into a drop-down.
  TNotifyEvent OnChange;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  // The canvas an owner-drawn item is painted on, while it is painted.
  TCanvas& Canvas() { return canvas_; }
  // Only a list to choose from: no edit part.
  bool ListOnly() const { return style_ == TComboBoxStyle::csDropDownList || OwnerDrawn(); }
  bool OwnerDrawn() const {
    return style_ == TComboBoxStyle::csOwnerDrawFixed || style_ == TComboBoxStyle::csOwnerDrawVariable;
  }
  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  std::string GetText() const override;
  void SetTextBuf(const std::string& s) override;
  void ItemsChanged();
  void PushSelection();
  int DroppedHeight() const;
  // An owner-drawn item: the handler's when there is one, else the item's text.
  void DrawItem(const DRAWITEMSTRUCT& item);

 private:
  rtl::TStringList items_;
  TCanvas canvas_;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
  TEditCharCase charCase_ = TEditCharCase::ecNormal;
  int index_ = -1;
  bool syncing_ = false;
};

// A captioned frame around other controls; painted by us so that labels on it show.
class TGroupBox : public TCustomControl {
  KORVAN_CLASS(TGroupBox)
 public:
  explicit TGroupBox(TComponent* owner);

 protected:
  void Paint() override;
  void DoTextChanged() override { Invalidate(); }
};

// A stand-alone scroll bar over the system's scroll-bar control. Position stays within
// Min..Max less the page; the user's scrolling moves it by SmallChange or LargeChange (or to
// where the thumb was dragged) and runs OnChange.

class TScrollBar : public TWinControl {
  KORVAN_CLASS(TScrollBar)
 public:
  explicit TScrollBar(TComponent* owner);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind k);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int PageSize() const { return pageSize_; }
  void SetMin(int v) { SetParams(position_, v, std::max(v, max_)); }
  void SetMax(int v) { SetParams(position_, std::min(min_, v), v); }
  void SetPosition(int v) { SetParams(v, min_, max_); }
  void SetPageSize(int v);
  void SetParams(int position, int min, int max);
  int SmallChange = 1;
  int LargeChange = 1;
  TNotifyEvent OnChange;
  void WndProc(TMessage& msg) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;

 private:
  int Clamped(int v) const;
  void PushInfo();
  void Scroll(int code);
  TScrollBarKind kind_ = TScrollBarKind::sbHorizontal;
  int min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0;
};

// Upper-cases text the way the system does for the user's letters (not only ASCII).
std::string SystemUpperCase(const std::string& s);
std::string SystemLowerCase(const std::string& s);

}  // namespace gui
