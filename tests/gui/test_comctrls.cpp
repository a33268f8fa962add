// Common controls and file dialogs: page switching by code and by the user's click on a
// tab, status panel texts, date values before and after the picker's window exists, and
// the replaceable file choice.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "gui/ComCtrls.h"
#include "gui/FileDialogs.h"
#include "gui/Forms.h"
#include "tests/gui/GuiTestSupport.h"

using namespace gui;
using guitest::RunSoon;

namespace {

class TFPages : public TForm {
  KORVAN_CLASS(TFPages)
 public:
  explicit TFPages(TComponent* owner) : TForm(owner) {
    SetClientSize(400, 300);
    PageControl1 = new TPageControl(this);
    PageControl1->SetParent(this);
    PageControl1->SetBounds(0, 0, 400, 250);
    const char* captions[] = {"Data Pribadi", "Orang Tua", "Catatan Sipil"};
    for (int i = 0; i < 3; ++i) {
      sheet[i] = new TTabSheet(this);
      sheet[i]->SetPageControl(PageControl1);
      sheet[i]->SetCaption(captions[i]);
    }
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetParent(this);
    for (int w : {225, 50}) {
      TStatusPanel* p = StatusBar1->Panels().Add();
      p->SetWidth(w);
      p->SetAlignment(TAlignment::taCenter);
    }
  }
  TPageControl* PageControl1;
  TTabSheet* sheet[3];
  TStatusBar* StatusBar1;
};

int TabCount(TPageControl* pc) { return static_cast<int>(SendMessageW(pc->Handle(), TCM_GETITEMCOUNT, 0, 0)); }
int WindowTab(TPageControl* pc) { return static_cast<int>(SendMessageW(pc->Handle(), TCM_GETCURSEL, 0, 0)); }

TEST(PageControls, CodeSwitchesSilentlyTheUsersTabClickRunsChange) {
  TFPages f(nullptr);
  EXPECT_EQ(f.PageControl1->ActivePageIndex(), 0) << "the first page is active from the start";
  f.PageControl1->SetActivePageIndex(2);  // no window yet
  int changes = 0;
  f.PageControl1->OnChange = [&](TObject*) { ++changes; };
  RunSoon([&] {
    EXPECT_EQ(TabCount(f.PageControl1), 3);
    EXPECT_EQ(WindowTab(f.PageControl1), 2);
    EXPECT_TRUE(IsWindowVisible(f.sheet[2]->Handle()));
    EXPECT_FALSE(IsWindowVisible(f.sheet[0]->Handle()));
    // The user clicks the second tab.
    RECT r;
    SendMessageW(f.PageControl1->Handle(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(f.PageControl1->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(f.PageControl1->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.sheet[1]);
    EXPECT_TRUE(IsWindowVisible(f.sheet[1]->Handle()));
    EXPECT_FALSE(IsWindowVisible(f.sheet[2]->Handle()));
    f.PageControl1->SetActivePage(f.sheet[0]);
    EXPECT_EQ(WindowTab(f.PageControl1), 0);
    // A hidden tab leaves the others in order; hiding the active one moves on.
    f.sheet[0]->SetTabVisible(false);
    EXPECT_EQ(TabCount(f.PageControl1), 2);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.sheet[1]);
    EXPECT_EQ(f.sheet[2]->TabIndex(), 1);
    f.ModalResult = mrOk;
  });
  f.ShowModal();
  EXPECT_EQ(changes, 1);
}

TEST(StatusBars, PanelTextsReachTheWindowBeforeAndAfterItExists) {
  TFPages f(nullptr);
  f.StatusBar1->Panels()[0]->SetText("NETWORK : CONNECT");
  f.HandleNeeded();
  f.StatusBar1->Panels()[1]->SetText("DATABASE : DISCONNECT");
  // Centred panels carry the control's centring tab.
  EXPECT_EQ(f.StatusBar1->WindowPartText(0), "\tNETWORK : CONNECT");
  EXPECT_EQ(f.StatusBar1->WindowPartText(1), "\tDATABASE : DISCONNECT");
  f.StatusBar1->Panels()[1]->SetAlignment(TAlignment::taRightJustify);
  EXPECT_EQ(f.StatusBar1->WindowPartText(1), "\t\tDATABASE : DISCONNECT");
  int edges[4] = {};
  EXPECT_EQ(SendMessageW(f.StatusBar1->Handle(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], 225);
  EXPECT_EQ(edges[1], -1);
  EXPECT_EQ(f.StatusBar1->Top() + f.StatusBar1->Height(), f.ClientHeight()) << "aligned to the bottom";
}

// Our bar beside the system's status bar (comctl32's, loaded for the comparison only),
// both of the form's width and the bar's height, the system's with our bar's font.
struct TBarPair {
  TForm form{nullptr};
  TStatusBar* ours;
  HWND sys = nullptr;
  explicit TBarPair(bool grip) {
    form.SetClientSize(400, 60);
    ours = new TStatusBar(&form);
    ours->SetParent(&form);
    ours->SetSizeGrip(grip);
    form.HandleNeeded();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    DWORD style = WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (grip) style |= SBARS_SIZEGRIP;
    sys = CreateWindowExW(0, STATUSCLASSNAMEW, L"", style, 0, 0, 400, ours->Height(), form.Handle(), nullptr,
                          GetModuleHandleW(nullptr), nullptr);
    SendMessageW(sys, WM_SETFONT, SendMessageW(ours->Handle(), WM_GETFONT, 0, 0), FALSE);
  }
  // The same message to both bars.
  void Send(UINT m, WPARAM w, LPARAM l) {
    SendMessageW(ours->Handle(), m, w, l);
    SendMessageW(sys, m, w, l);
  }
  // The bars' pixels that differ, as the screen shows them.
  int DifferentPixels() {
    form.Show();
    TBitmap shot;
    guitest::ShotOfWindow(form.Handle(), shot);
    RECT wr, a, b;
    GetWindowRect(form.Handle(), &wr);
    GetWindowRect(ours->Handle(), &a);
    GetWindowRect(sys, &b);
    HDC dc = shot.Canvas().Handle();
    int differ = 0;
    for (int y = 0; y < a.bottom - a.top; ++y)
      for (int x = 0; x < a.right - a.left; ++x)
        differ += GetPixel(dc, a.left - wr.left + x, a.top - wr.top + y) !=
                  GetPixel(dc, b.left - wr.left + x, b.top - wr.top + y);
    return differ;
  }
};

// Our status bar paints what the system's bar paints, pixel for pixel: parts with their
// edges, texts aligned by their tabs, the simple panel and the size grip.
TEST(StatusBars, PaintAsTheSystemsBarPixelForPixel) {
  struct Case {
    const char* name;
    bool grip;
    std::vector<int> edges;
    std::vector<const wchar_t*> texts;
    const wchar_t* simple;  // the simple panel's text, shown when given
  } cases[] = {
      {"the login window's", false, {225, -1}, {L"\tNETWORK : CONNECT", L"\tDATABASE : DISCONNECT"}, nullptr},
      {"left, centre, right", false, {120, 260, -1}, {L"Kiri", L"\tTengah", L"\t\tKanan"}, nullptr},
      {"three runs and a cut", false, {300, -1}, {L"Ki\tTe\tKa\tlagi", L"Teks yang terlalu panjang untuk bagiannya"}, nullptr},
      {"with the grip", true, {100, -1}, {L"Siap", L"\t\tData 12"}, nullptr},
      {"an empty part", true, {50, 52, 200}, {L"", L"Sempit", L"\tx"}, nullptr},
      {"simple", true, {100, -1}, {L"a", L"b"}, L"Menyimpan data..."},
  };
  for (const Case& c : cases) {
    TBarPair bars(c.grip);
    bars.Send(SB_SETPARTS, c.edges.size(), reinterpret_cast<LPARAM>(c.edges.data()));
    for (size_t i = 0; i < c.texts.size(); ++i) bars.Send(SB_SETTEXTW, i, reinterpret_cast<LPARAM>(c.texts[i]));
    if (c.simple) {
      bars.Send(SB_SIMPLE, TRUE, 0);
      bars.Send(SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(c.simple));
    }
    EXPECT_EQ(bars.DifferentPixels(), 0) << c.name;
  }
}

// The answers the class layer and the skin engine read: parts, texts (the window text is
// the first part's), rectangles, borders, the simple mode, the font and the grip's hit
// test, each as the system's bar gives it.
TEST(StatusBars, AnswerTheStatusBarMessagesAsTheSystemsBar) {
  TBarPair bars(true);
  const int edges[] = {150, 260, -1};
  bars.Send(SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  bars.Send(SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"\tPertama"));
  bars.Send(SB_SETTEXTW, 1 | SBT_POPOUT, reinterpret_cast<LPARAM>(L"Kedua\nbaris"));
  bars.Send(SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(L"Sederhana"));
  bars.form.Show();
  auto answers = [](HWND h) {
    std::vector<std::wstring> a;
    auto add = [&a](LRESULT r) { a.push_back(std::to_wstring(r)); };
    int got[8] = {};
    add(SendMessageW(h, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(got)));
    add(got[0]), add(got[1]), add(got[2]);
    add(SendMessageW(h, SB_GETPARTS, 0, 0));
    for (WPARAM i : {WPARAM(0), WPARAM(1), WPARAM(2), WPARAM(3)}) {
      wchar_t buf[64] = L"?";
      add(SendMessageW(h, SB_GETTEXTLENGTHW, i, 0));
      add(SendMessageW(h, SB_GETTEXTW, i, reinterpret_cast<LPARAM>(buf)));
      a.push_back(buf);
      RECT r{-1, -1, -1, -1};
      add(SendMessageW(h, SB_GETRECT, i, reinterpret_cast<LPARAM>(&r)));
      add(r.left), add(r.top), add(r.right), add(r.bottom);
    }
    wchar_t buf[64] = L"?";
    add(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0));
    add(SendMessageW(h, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buf)));
    a.push_back(buf);
    add(SendMessageW(h, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buf)));
    a.push_back(buf);
    int borders[3] = {-1, -1, -1};
    add(SendMessageW(h, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
    add(borders[0]), add(borders[1]), add(borders[2]);
    add(SendMessageW(h, SB_ISSIMPLE, 0, 0));
    return a;
  };
  // On the grip's column, left of it and in the middle of the bar.
  auto hits = [](HWND h) {
    RECT wr;
    GetWindowRect(h, &wr);
    const int grip = wr.right - GetSystemMetrics(SM_CXVSCROLL);
    std::vector<LRESULT> a;
    for (int x : {grip, grip - 1, int(wr.left + 10)}) a.push_back(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(x, wr.top + 8)));
    return a;
  };
  EXPECT_EQ(hits(bars.ours->Handle()), (std::vector<LRESULT>{HTBOTTOMRIGHT, HTCLIENT, HTCLIENT}));
  EXPECT_EQ(hits(bars.ours->Handle()), hits(bars.sys));
  EXPECT_EQ(answers(bars.ours->Handle()), answers(bars.sys));
  bars.Send(SB_SIMPLE, TRUE, 0);
  EXPECT_EQ(answers(bars.ours->Handle()), answers(bars.sys)) << "simple";
  EXPECT_EQ(SendMessageW(bars.ours->Handle(), WM_GETFONT, 0, 0), SendMessageW(bars.sys, WM_GETFONT, 0, 0));
  // A maximized parent has no grip to size it by.
  bars.Send(SB_SIMPLE, FALSE, 0);
  bars.form.SetWindowState(TWindowState::wsMaximized);
  EXPECT_EQ(hits(bars.ours->Handle()), (std::vector<LRESULT>{HTCLIENT, HTCLIENT, HTCLIENT})) << "maximized";
  EXPECT_EQ(hits(bars.ours->Handle()), hits(bars.sys)) << "maximized";
}

// An owner-drawn part is drawn by the parent through WM_DRAWITEM, with the part's
// rectangle inside its edge and the value given with its text.
TEST(StatusBars, OwnerDrawnPartsGoToTheParentAsTheSystemsBarSendsThem) {
  TBarPair bars(false);
  std::vector<DRAWITEMSTRUCT> drawn;
  auto old = bars.form.WindowProc;
  bars.form.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_DRAWITEM) drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam));
    old(m);
  };
  const int edges[] = {150, -1};
  bars.Send(SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
  bars.Send(SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0x5150);
  EXPECT_EQ(SendMessageW(bars.ours->Handle(), SB_GETTEXTW, 1, 0), 0x5150);
  bars.form.Show();
  drawn.clear();
  RedrawWindow(bars.form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  auto of = [&](HWND h) {
    for (const DRAWITEMSTRUCT& d : drawn)
      if (d.hwndItem == h) return d;
    return DRAWITEMSTRUCT{};
  };
  const DRAWITEMSTRUCT a = of(bars.ours->Handle()), b = of(bars.sys);
  EXPECT_EQ(a.hwndItem, bars.ours->Handle());
  EXPECT_EQ(a.itemID, 1u);
  EXPECT_EQ(a.itemData, 0x5150u);
  EXPECT_EQ(a.CtlID, UINT(GetDlgCtrlID(bars.ours->Handle())));
  EXPECT_TRUE(EqualRect(&a.rcItem, &b.rcItem)) << a.rcItem.left << "," << a.rcItem.top << " " << b.rcItem.left << ","
                                               << b.rcItem.top;
  EXPECT_EQ(bars.DifferentPixels(), 0) << "the edge around the part the parent left blank";
}

rtl::TDateTime WindowValue(TDateTimePicker* p) {
  SYSTEMTIME st{};
  EXPECT_EQ(SendMessageW(p->Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_VALID);
  return SystemTimeToDateTime(st);
}

TEST(DatePickers, ValuesRoundTripBeforeAndAfterTheWindow) {
  TForm f(nullptr);
  auto* d = new TDateTimePicker(&f);
  d->SetParent(&f);
  int changes = 0;
  d->OnChange = [&](TObject*) { ++changes; };
  const rtl::TDateTime leap = rtl::EncodeDate(2024, 2, 29) + rtl::EncodeTime(10, 30, 0);
  d->SetDateTime(leap);
  d->SetDate(rtl::EncodeDate(2023, 12, 31));  // keeps 10:30
  EXPECT_DOUBLE_EQ(d->DateTime(), rtl::EncodeDate(2023, 12, 31) + rtl::EncodeTime(10, 30, 0));
  EXPECT_NEAR(WindowValue(d), d->DateTime(), 1e-6);
  const rtl::TDateTime cases[] = {rtl::ZeroDate, rtl::EncodeDate(1950, 8, 17), rtl::EncodeDate(2030, 1, 1)};
  for (rtl::TDateTime v : cases) {
    d->SetDate(v);
    EXPECT_EQ(d->Date(), v);
    EXPECT_NEAR(rtl::DateOf(WindowValue(d)), v, 1e-9);
  }
  // Re-made windows get the value back.
  d->SetKind(TDateTimeKind::dtkTime);
  d->SetTime(rtl::EncodeTime(7, 0, 0));
  EXPECT_NEAR(rtl::TimeOf(WindowValue(d)), rtl::EncodeTime(7, 0, 0), 1e-6);
  EXPECT_EQ(d->Date(), rtl::EncodeDate(2030, 1, 1));
  EXPECT_EQ(changes, 0) << "values set by code run no change handler";
}

TEST(DatePickers, TheUsersKeysRunChangeAndTheValueIsReadBack) {
  TForm f(nullptr);
  auto* d = new TDateTimePicker(&f);
  d->SetParent(&f);
  d->SetDate(rtl::EncodeDate(2024, 5, 10));
  int changes = 0;
  rtl::TDateTime shown = 0;
  d->OnChange = [&](TObject*) {
    ++changes;
    shown = WindowValue(d);
  };
  RunSoon([&] {
    d->SetFocus();
    for (WPARAM key : {VK_HOME, VK_UP}) {
      SendMessageW(d->Handle(), WM_KEYDOWN, key, 0);
      SendMessageW(d->Handle(), WM_KEYUP, key, 0);
    }
    f.ModalResult = mrOk;
  });
  f.ShowModal();
  EXPECT_GE(changes, 1);
  EXPECT_NEAR(d->DateTime(), shown, 1e-6) << "the object holds what the control shows";
}

// The picker's own picture: what its window shows, read from the screen.
std::vector<uint32_t> PickerPixels(TDateTimePicker* d) {
  RECT r{};
  GetClientRect(d->Handle(), &r);
  HDC screen = GetDC(d->Handle());
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::vector<uint32_t> px(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + r.right * r.bottom);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(d->Handle(), screen);
  return px;
}

// A picker painted again without an erase (a parent's redraw that spares its children the
// flicker) shows what it shows after a full repaint, not its text drawn over the old
// picture (the same text, its smoothed edges a shade darker each time).
TEST(DatePickers, APaintWithoutAnEraseShowsTheSamePicture) {
  TForm f(nullptr);
  f.SetBounds(40, 40, 300, 120);
  auto* d = new TDateTimePicker(&f);
  d->SetParent(&f);
  d->SetBounds(10, 10, 180, 30);
  d->SetDate(rtl::EncodeDate(2026, 12, 13));
  RunSoon([&] {
    const guitest::TProgramStacking lifted = guitest::LiftOverOtherTests(f.Handle());
    RedrawWindow(d->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::vector<uint32_t> whole = PickerPixels(d);
    // Something else stood on the picker meanwhile (another picture of it, a window over it).
    HDC dc = GetDC(d->Handle());
    RECT r{};
    GetClientRect(d->Handle(), &r);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDC(d->Handle(), dc);
    RedrawWindow(d->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    EXPECT_TRUE(PickerPixels(d) == whole) << "the text is drawn over the old picture";
    guitest::LowerAfterLift(lifted);
    f.ModalResult = mrOk;
  }, 200);
  f.ShowModal();
}

class ScriptedFiles : public IFileDialogService {
 public:
  bool Execute(TFileDialogRequest& r) override {
    asked.push_back(r);
    if (answer.empty()) return false;
    r.FileName = answer;
    return true;
  }
  std::vector<TFileDialogRequest> asked;
  std::string answer;
};

TEST(FileDialogs, TheServiceAnswersInPlaceOfTheSystemDialog) {
  ScriptedFiles files;
  SetFileDialogService(&files);
  TOpenDialog open(nullptr);
  open.Filter = "Jpg|*.jpg";
  open.DefaultExt = "Jpg";
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName, "");
  files.answer = "C:\\foto\\budi.jpg";
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "C:\\foto\\budi.jpg");
  TSaveDialog save(nullptr);
  save.FileName = "BackupKorvan010524";
  save.DefaultExt = "sql";
  files.answer = "C:\\backup\\BackupKorvan010524.sql";
  EXPECT_TRUE(save.Execute());
  SetFileDialogService(nullptr);
  ASSERT_EQ(files.asked.size(), 3u);
  EXPECT_EQ(files.asked[0].Kind, TFileDialogKind::fdOpen);
  EXPECT_EQ(files.asked[0].Filter, "Jpg|*.jpg");
  EXPECT_EQ(files.asked[0].DefaultExt, "Jpg");
  EXPECT_EQ(files.asked[2].Kind, TFileDialogKind::fdSave);
  EXPECT_EQ(files.asked[2].FileName, "BackupKorvan010524") << "the preset name reaches the dialog";
  EXPECT_EQ(save.FileName, "C:\\backup\\BackupKorvan010524.sql");
}

TEST(ProgressBars, PositionIsClampedAndPushedToTheWindow) {
  TForm f(nullptr);
  auto* p = new TProgressBar(&f);
  p->SetParent(&f);
  p->SetMax(10);
  p->SetPosition(12);
  EXPECT_EQ(p->Position(), 10);
  EXPECT_EQ(SendMessageW(p->Handle(), PBM_GETPOS, 0, 0), 10);
  p->SetPosition(4);
  EXPECT_EQ(SendMessageW(p->Handle(), PBM_GETPOS, 0, 0), 4);
}

// The user's keys on a track bar move the thumb by the system's steps; Position and OnChange
// follow, set positions are clamped to the range, and a vertical bar with ticks on both sides
// keeps its range when its window is made again.
TEST(TrackBars, TheUsersMovesReachPositionAndTheStyleFollowsTheProperties) {
  TForm f(nullptr);
  auto* t = new TTrackBar(&f);
  t->SetParent(&f);
  t->SetMax(20);
  t->SetFrequency(5);
  int changes = 0;
  t->OnChange = [&](TObject*) { ++changes; };
  const HWND wnd = t->Handle();
  EXPECT_EQ(SendMessageW(wnd, TBM_GETNUMTICS, 0, 0), 5) << "first, last and every fifth step";
  SendMessageW(wnd, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(t->Position(), 1);
  SendMessageW(wnd, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(t->Position(), 20);
  EXPECT_EQ(changes, 2);
  t->SetPosition(-3);
  EXPECT_EQ(t->Position(), 0);
  EXPECT_EQ(SendMessageW(wnd, TBM_GETPOS, 0, 0), 0);
  t->SetPosition(7);
  t->SetOrientation(TTrackBarOrientation::trVertical);
  t->SetTickMarks(TTickMark::tmBoth);
  const LONG style = GetWindowLongW(t->Handle(), GWL_STYLE);
  EXPECT_NE(style & TBS_VERT, 0);
  EXPECT_NE(style & TBS_BOTH, 0);
  EXPECT_EQ(SendMessageW(t->Handle(), TBM_GETPOS, 0, 0), 7);
  EXPECT_EQ(SendMessageW(t->Handle(), TBM_GETRANGEMAX, 0, 0), 20);
  t->SetTickStyle(TTickStyle::tsNone);
  EXPECT_NE(GetWindowLongW(t->Handle(), GWL_STYLE) & TBS_NOTICKS, 0);
}

}  // namespace
