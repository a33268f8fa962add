// The engine's Win32 utilities, its base forms, hint templates and the monitor and PPI
// functions, under Wine.
#include <windows.h>

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "../../gui/GuiTestSupport.h"
#include "gui/ExtCtrls.h"
#include "gui/StdCtrls.h"
#include "rtl/Utf.h"
#include "skin/core/acBaseForms.h"
#include "skin/core/sConst.h"
#include "skin/core/sConstUnit.h"
#include "skin/core/sSkinManagerUnit.h"
#include "skin/core/sSysUtils.h"
#include "skin/core/sVclUtils.h"
#include "skin/graphics/acAlphaHints.h"

namespace skin {
namespace {

using guitest::WithRecordedDialogs;

// ---------------------------------------------------------------- boxes and waits

class EngineBoxes : public WithRecordedDialogs {};

// The switch need not come first: "/ACVER" is found behind "x". An unknown switch leaves the list
// of shown boxes empty, so the single entry afterwards comes from the second call.
TEST_F(EngineBoxes, VersionSwitchShowsTheVersionBox) {
  ShowVersionForSwitch({"/nothing"});
  EXPECT_TRUE(dialogs.shown.empty());
  ShowVersionForSwitch({"x", "/ACVER"});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].Text, "skin engine v14.27");
  EXPECT_EQ(dialogs.shown[0].Buttons, gui::mbOK);
}

// The recorder keeps each box in dialogs.shown and takes its replies from dialogs.answers. One
// reply is queued for the confirmation; the third box finds the queue empty and still comes back
// as IDOK. Replies go in as gui results and are checked as Win32 IDs, mrNo as IDNO.
TEST_F(EngineBoxes, MessageBoxesGoThroughTheDialogService) {
  ShowWarningMessage("careful");
  dialogs.answers.push_back(gui::mrNo);
  EXPECT_EQ(ShowMessageDlg("sure?", mkConfirmation, mbtYes | mbtNo | mbtCancel, 0), IDNO);
  EXPECT_EQ(MessageBoxEx("Own", "text", mkError, mbtOK | mbtCancel, 0, 10, 20), IDOK);
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[0].Caption, "Warning");
  EXPECT_EQ(dialogs.shown[0].Type, gui::TMsgDlgType::mtWarning);
  EXPECT_EQ(dialogs.shown[1].Caption, "Confirm");
  EXPECT_EQ(dialogs.shown[1].Buttons, gui::mbYes | gui::mbNo | gui::mbCancel);
  EXPECT_EQ(dialogs.shown[2].Caption, "Own");
  EXPECT_EQ(dialogs.shown[2].Buttons, gui::mbOK | gui::mbCancel);
  EXPECT_EQ(dialogs.shown[2].Left, 10) << "the box goes where it was asked";
  EXPECT_EQ(dialogs.shown[2].Top, 20);
  // -1 stands for "no place asked". The first box has it because the position belongs to the one
  // MessageBoxEx call that gave 10, 20.
  EXPECT_EQ(dialogs.shown[0].Left, -1);
  EXPECT_EQ(DialogPosX, -1);  // the position holds only while the box is up

  // The boxes the system alone used to show go the same way, Help button included.
  dialogs.answers.push_back(gui::mrRetry);
  EXPECT_EQ(MessageBoxEx("Salin", "Gagal", mkError, mbtAbort | mbtRetry | mbtIgnore, 0, -1, -1), IDRETRY);
  dialogs.answers.push_back(gui::mrCancel);
  // The 7 is the help context and the two -1 values leave the place open. The context must travel
  // with the box, because the Help button is pressed later, through OnHelp.
  EXPECT_EQ(MessageBoxEx("Salin", "Lagi?", mkWarning, mbtRetry | mbtCancel | mbtHelp, 7, -1, -1), IDCANCEL);
  ASSERT_EQ(dialogs.shown.size(), 5u);
  EXPECT_EQ(dialogs.shown[3].Buttons, gui::mbAbort | gui::mbRetry | gui::mbIgnore);
  EXPECT_EQ(dialogs.shown[4].Buttons, gui::mbRetry | gui::mbCancel | gui::mbHelp);

  // The box keeps its help context; its Help button asks the application for that topic,
  // and a box without a context asks for none.
  EXPECT_EQ(dialogs.shown[4].HelpContext, 7u);
  ASSERT_TRUE(dialogs.shown[4].OnHelp);
  ASSERT_NE(gui::Application, nullptr);
  std::vector<unsigned> asked;
  // The application object is shared with the other tests of this program, and the handler set
  // below refers to the local vector asked. The old handler therefore has to be back before this
  // test returns.
  auto saved = gui::Application->OnHelp;
  gui::Application->OnHelp = [&](unsigned context) {
    asked.push_back(context);
    return true;
  };
  dialogs.shown[4].OnHelp(dialogs.shown[4].HelpContext);
  // This box was made with context 0, so pressing its Help button must not reach the application's
  // handler. That is why asked holds a single 7 after two presses.
  dialogs.shown[3].OnHelp(dialogs.shown[3].HelpContext);
  gui::Application->OnHelp = saved;
  EXPECT_EQ(asked, std::vector<unsigned>{7u});
}

// The callback is set for 10 ms ahead and has to have run by the time the 120 ms wait returns,
// which shows that work is handled during the wait and not put off until after it.
TEST(EngineWaits, WaitWithMessagesKeepsTheProgramResponsive) {
  bool fired = false;
  guitest::RunSoon([&] { fired = true; }, 10);
  const ULONGLONG start = GetTickCount64();
  WaitWithMessages(120);
  EXPECT_GE(GetTickCount64() - start, 120u);
  EXPECT_TRUE(fired);
  const ULONGLONG t = GetTickCount64();
  // The wait is measured from the tick handed in, not from the moment of the call, so the bound to
  // check is t + 30.
  WaitUntilTick(t, 30);
  EXPECT_GE(GetTickCount64(), t + 30);
}

// ---------------------------------------------------------------- files and system

TEST(EngineSystem, FilesVersionsAndMetrics) {
  // The folder comes with its closing backslash, and the code below relies on that when it appends
  // a file name directly.
  const std::string exe = ExeFolder();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.back(), '\\');
  EXPECT_TRUE(DirExistsQuiet(exe));
  EXPECT_FALSE(DirExistsQuiet("Q:\\no\\such\\folder"));
  EXPECT_EQ(GetFileIcon(exe + "no-such-file.txt", true), nullptr);
  // The lookup of a real file's icon is done between InitUtilitiesUnit and DoneUtilitiesUnit. The
  // missing file above gets its null answer even before the unit is started.
  InitUtilitiesUnit();
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  auto icon = GetFileIcon(self, true);  // a program file has at least the shell's own icon
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), GetSystemMetrics(SM_CXSMICON));
  DoneUtilitiesUnit();
  EXPECT_TRUE(IsWinXPOrLater());
  // Font heights are negative here, which in GDI means the height of the characters without the
  // internal leading. At most -11 therefore means 11 pixels or taller at 96 PPI.
  const int h = GetCaptionFontHeight(96);
  EXPECT_LE(h, -11);
  HFONT f = CreateCaptionFont(96);
  EXPECT_NE(f, nullptr);
  DeleteObject(f);
  EXPECT_FALSE(RunningUnderWow64());  // a 64-bit program
}

// The attribute argument says which special entries may appear besides the ordinary files. With
// faDirectory the folder sub.txt joins a.txt and b.txt, but the hidden h.txt stays out; with
// faHidden it is the other way round.
TEST(EngineSystem, FileSearchesFindWhatTheAttributesAllow) {
  wchar_t tmp[MAX_PATH];
  GetTempPathW(MAX_PATH, tmp);
  // The process id keeps the folder apart from that of another run of this program at the same
  // time. CreateDirectoryW fails on an existing folder, so the test starts from an empty one.
  const std::string dir = rtl::U8(tmp) + "korvan-find-" + std::to_string(GetCurrentProcessId()) + "\\";
  ASSERT_TRUE(CreateDirectoryW(rtl::W(dir).c_str(), nullptr));
  for (const char* name : {"a.txt", "b.txt", "h.txt", "c.ini"}) {
    HANDLE h = CreateFileW(rtl::W(dir + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    DWORD written;
    WriteFile(h, "abc", 3, &written, nullptr);
    CloseHandle(h);
  }
  SetFileAttributesW(rtl::W(dir + "h.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
  CreateDirectoryW(rtl::W(dir + "sub.txt").c_str(), nullptr);
  // Collects the names of one search. A return code of 0 means an entry was found and any other
  // code ends the loop. A set is used because the order of the entries is not part of what is
  // checked. Closing must also reset the handle, so that a finished record can be told from an
  // open one.
  auto found = [&](const std::string& pattern, int attr) {
    std::set<std::string> names;
    TSearchRec f;
    for (int rc = SkinFindFirst(dir + pattern, attr, f); rc == 0; rc = SkinFindNext(f)) {
      names.insert(f.Name);
      if (f.Name == "a.txt") { EXPECT_EQ(f.Size, 3); }
    }
    SkinFindClose(f);
    EXPECT_EQ(f.FindHandle, INVALID_HANDLE_VALUE);
    return names;
  };
  EXPECT_EQ(found("*.txt", 0), (std::set<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(found("*.txt", faHidden), (std::set<std::string>{"a.txt", "b.txt", "h.txt"}));
  EXPECT_EQ(found("*.txt", faDirectory), (std::set<std::string>{"a.txt", "b.txt", "sub.txt"}));
  EXPECT_EQ(found("*.ini", faAnyFile), (std::set<std::string>{"c.ini"}));
  TSearchRec none;
  // Here no name fits the pattern at all, which is reported as ERROR_FILE_NOT_FOUND. Below, h.txt
  // fits the pattern but is refused for its attribute, and the search then runs out, hence the
  // different code ERROR_NO_MORE_FILES. In both cases the handle is already invalid and there is
  // nothing to close.
  EXPECT_EQ(SkinFindFirst(dir + "*.bmp", faAnyFile, none), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(none.FindHandle, INVALID_HANDLE_VALUE);
  // Only hidden files: the search finds nothing and ends itself.
  TSearchRec hiddenOnly;
  EXPECT_EQ(SkinFindFirst(dir + "h.*", 0, hiddenOnly), ERROR_NO_MORE_FILES);
  EXPECT_EQ(hiddenOnly.FindHandle, INVALID_HANDLE_VALUE);

  // The files and the subfolder go first, because RemoveDirectoryW removes only an empty folder.
  SetFileAttributesW(rtl::W(dir + "h.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
  for (const char* name : {"a.txt", "b.txt", "h.txt", "c.ini"}) DeleteFileW(rtl::W(dir + name).c_str());
  RemoveDirectoryW(rtl::W(dir + "sub.txt").c_str());
  RemoveDirectoryW(rtl::W(dir).c_str());
}

// ---------------------------------------------------------------- the glow form

TEST(GlowForm, NeverActivatesAndLetsClicksThrough) {
  gui::TForm below(gui::Application);
  below.SetBounds(100, 100, 300, 200);
  below.Show();
  // Other tests run at once on the same display: this test's windows go above theirs.
  // Another test's program may take the foreground at any moment, so which window is
  // active is not this test's to assert: only that the glow never becomes it.
  SetWindowPos(below.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  gui::Application->ProcessMessages();

  // The skip bit of the tag is set by the constructor alone; nothing else has touched the glow
  // when it is checked.
  TacGlowForm glow;
  EXPECT_TRUE(IsSkipSkinTag(glow.Tag));
  // The glow covers (150, 150) to (250, 230) and the form below (100, 100) to (400, 300). The
  // point (200, 190) used further down lies in both, so a hit test there tells which of the two
  // takes the mouse.
  glow.SetBounds(150, 150, 100, 80);
  glow.Show();
  // SWP_NOACTIVATE matters here: without it this call could itself activate the glow, and the
  // checks below would no longer speak for Show.
  SetWindowPos(glow.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  gui::Application->ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(glow.Handle()));
  EXPECT_NE(GetActiveWindow(), glow.Handle());
  EXPECT_NE(GetForegroundWindow(), glow.Handle());
  // Both style bits are required, so the masked value is compared with the whole mask and not just
  // with zero.
  const LONG_PTR ex = GetWindowLongPtrW(glow.Handle(), GWL_EXSTYLE);
  EXPECT_EQ(ex & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW), WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetClassLongPtrW(glow.Handle(), GCL_STYLE) & CS_DROPSHADOW, 0);
  // A click on the glow lands on the form below it.
  EXPECT_EQ(SendMessageW(glow.Handle(), WM_NCHITTEST, 0, MAKELPARAM(200, 190)), HTTRANSPARENT);
  // HTTRANSPARENT makes the system pass the point on to the next window of the same thread, and
  // both windows belong to this one. The root is compared because the point could also land on a
  // child window of the form.
  EXPECT_EQ(GetAncestor(WindowFromPoint(POINT{200, 190}), GA_ROOT), below.Handle());
  // The flag is read when a hit test arrives, so switching it off works at once on the window that
  // is already up.
  glow.MouseTransparent = false;
  EXPECT_EQ(WindowFromPoint(POINT{200, 190}), glow.Handle());
  // The showing change takes the window off only when the glow itself goes: told again
  // while it is up, it stays up without taking the activation.
  glow.Perform(gui::CM_SHOWINGCHANGED, 0, 0);
  EXPECT_TRUE(IsWindowVisible(glow.Handle()));
  EXPECT_NE(GetActiveWindow(), glow.Handle());
  glow.Hide();
  EXPECT_FALSE(IsWindowVisible(glow.Handle()));
  // A glow its user put on screen itself is taken off by the change as well.
  ShowWindow(glow.Handle(), SW_SHOWNOACTIVATE);
  glow.Perform(gui::CM_SHOWINGCHANGED, 0, 0);
  EXPECT_FALSE(IsWindowVisible(glow.Handle()));
  below.Hide();
}

// The scale mode is global to the program, so it is saved and put back. Of the three modes tried,
// smVCL alone leaves Scaled on.
TEST(GlowForm, IsScaledByTheClassLibraryOnlyInItsScaleMode) {
  const TacScaleMode saved = Globals().GlobalScaleMode;
  for (auto [mode, scaled] : {std::pair{TacScaleMode::sm150, false}, std::pair{TacScaleMode::smAuto, false},
                              std::pair{TacScaleMode::smVCL, true}}) {
    Globals().GlobalScaleMode = mode;
    TacGlowForm glow;
    // Starting from the opposite value makes sure that the result comes from the end of loading
    // and not from a default that happened to fit.
    glow.Scaled = !scaled;
    glow.BeginLoading();
    glow.EndLoading();
    EXPECT_EQ(glow.Scaled, scaled) << int(mode);
  }
  Globals().GlobalScaleMode = saved;
}

// ---------------------------------------------------------------- monitors and PPI

TEST(Monitors, WorkAreasAndPixelsPerInch) {
  // SPI_GETWORKAREA gives the work area of the primary monitor, and a point 5 pixels inside it
  // must lead to the same monitor.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const gui::TRect wa = GetWorkAreaAtPoint({work.left + 5, work.top + 5});
  EXPECT_EQ(wa.Left, work.left);
  EXPECT_EQ(wa.Right, work.right);
  EXPECT_EQ(wa.Bottom, work.bottom);
  // A point on no monitor gives an empty rectangle at the origin. The four sides joined with | are
  // 0 only if each of them is 0.
  const gui::TRect none = GetWorkAreaAtPoint({-30000, -30000});
  EXPECT_EQ(none.Left | none.Top | none.Right | none.Bottom, 0);
  ASSERT_FALSE(gui::Screen->Monitors().empty());

  unsigned major = 0, minor = 0;
  GetWindowsVersion(major, minor);
  gui::TLabel orphan(nullptr);
  // A label without a parent has no window to ask for its PPI. From Windows 10 on it counts as 96,
  // before that as the screen's value; a null control gets the screen's value on either.
  EXPECT_EQ(GetControlPPI(&orphan), major >= 10 ? 96 : GetScreenPPI());
  EXPECT_EQ(GetControlPPI(nullptr), GetScreenPPI());
}

TEST(Monitors, WindowsChainsTextsAndAlignedChildren) {
  gui::TForm form(gui::Application);
  form.SetBounds(0, 0, 300, 300);
  auto* panel = new gui::TPanel(&form);
  panel->SetParent(&form);
  panel->SetAlign(gui::TAlign::alTop);
  panel->SetHeight(100);
  auto* inner = new gui::TPanel(&form);
  inner->SetParent(panel);
  HWND h = inner->Handle();
  EXPECT_EQ(GetRootWindow(h), form.Handle());
  // The first argument is the window asked about and the second its possible ancestor, so swapping
  // the two turns the answer round.
  EXPECT_TRUE(IsWindowOrDescendant(h, panel->Handle()));
  EXPECT_FALSE(IsWindowOrDescendant(panel->Handle(), h));
  form.SetCaption("Ünïcode");
  EXPECT_EQ(GetWindowWideText(form.Handle()), L"Ünïcode");

  for (int height : {20, 30}) {
    auto* c = new gui::TPanel(&form);
    c->SetParent(panel);
    c->SetAlign(gui::TAlign::alTop);
    c->SetHeight(height);
  }
  auto* label = new gui::TLabel(&form);
  label->SetParent(panel);
  label->SetAlign(gui::TAlign::alTop);
  // Automatic sizing is off before the height is set, so that the text cannot replace the 7 that
  // the sum below counts on.
  label->SetAutoSize(false);
  label->SetHeight(7);
  // The two top-aligned panels give 20 + 30 = 50; inner has no alignment and does not count. The
  // second argument adds controls without a window of their own, here the label, for 57. Once the
  // panel itself is aligned to the client area, the sum is 0 although its children are unchanged.
  EXPECT_EQ(SumAlignedChildSizes(panel, false), 50);
  EXPECT_EQ(SumAlignedChildSizes(panel, true), 57);
  panel->SetAlign(gui::TAlign::alClient);
  EXPECT_EQ(SumAlignedChildSizes(panel, true), 0);
}

TEST(Monitors, ControlPropertiesByName) {
  gui::TForm form(gui::Application);
  auto* panel = new gui::TPanel(&form);
  EXPECT_TRUE(HasProp(panel, "Color"));
  WriteOrdProp(panel, "Color", gui::clRed);
  EXPECT_EQ(panel->Color(), gui::clRed);
  // The pointers are compared, so the property must hand out the panel's own font object and not a
  // copy.
  EXPECT_EQ(ReadObjectProp(panel, "Font"), &panel->Font());
  EXPECT_FALSE(HasProp(panel, "FocusColor"));  // absent: skipped by its readers
}

// ---------------------------------------------------------------- hint templates

TEST(HintTemplates, SizesReadNegativeAsZeroAndPicturesResetTheFrame) {
  TacHintController controller(nullptr);
  int changes = 0;
  controller.OnChange = [&](rtl::TObject* sender) {
    EXPECT_EQ(sender, &controller);
    ++changes;
  };
  TacHintTemplate& t = *controller.Templates.Add();
  t.ImageDefault.ShadowSizes.Set(1, -3);
  EXPECT_EQ(t.ImageDefault.ShadowSizes.Left(), 0);
  TacBordersSizes copy(nullptr);
  // The copy has no owner to tell, and reading from the template is no change to it. The one
  // notice counted below is therefore that of the Set call above.
  copy.Assign(&t.ImageDefault.ShadowSizes);
  EXPECT_EQ(copy.Left(), 0);
  EXPECT_EQ(changes, 1);

  gui::TBitmap pic;
  pic.SetPixelFormat(gui::TPixelFormat::pf32bit);
  pic.SetSize(27, 27);
  // A new picture sets both the borders and the client margins from its size: 27 pixels give 13 on
  // each side with one left in the middle, and a single pixel gives 0.
  t.ImageDefault.SetImage(pic);
  auto all = [](const TacBordersSizes& s) { return std::vector<int>{s.Left(), s.Top(), s.Right(), s.Bottom()}; };
  EXPECT_EQ(all(t.ImageDefault.BordersWidths), std::vector<int>(4, 13));
  EXPECT_EQ(all(t.ImageDefault.ClientMargins), std::vector<int>(4, 13));
  pic.SetSize(1, 1);
  t.ImageDefault.SetImage(pic);
  EXPECT_EQ(all(t.ImageDefault.BordersWidths), std::vector<int>(4, 0));

  EXPECT_TRUE(IsSingleImageTemplate(t));
  const uint8_t bytes[] = {0x89, 'P', 'N', 'G'};
  // Four bytes in a second picture's data are enough to end the single-image state, so the test
  // must look at the stored data and not only at finished pictures.
  t.Img_LeftBottom.ImgData().Write(bytes, sizeof bytes);
  EXPECT_FALSE(IsSingleImageTemplate(t));  // before the bytes are decoded

  EXPECT_THROW(t.ImageDefault.ShadowSizes.Assign(nullptr), rtl::Exception);
  EXPECT_THROW(t.Assign(nullptr), rtl::Exception);
}

TEST(HintTemplates, TheControllerHearsOfChangesExceptWhileLoadingAndNotTwiceFromItsOwnEvent) {
  TacHintController controller(nullptr);
  int changes = 0;
  TacHintTemplate& t = *controller.Templates.Add();
  // The handler writes changes + 100, a different number on each call. It has to differ, because
  // setting a size to the value it already has gives no notice, as the second step shows.
  controller.OnChange = [&](rtl::TObject*) {
    ++changes;
    // A size changed from inside the event: no further notice while a size change is
    // being told, one more after any other change (which is then told as a size change).
    t.ImageDefault.BordersWidths.Set(0, changes + 100);
  };
  // For a draw mode the handler runs once for the change itself and once more for the size it sets
  // inside, which makes 2. For a size the inner change stays silent, which makes 1. SetAll changes
  // four sides and tells of each, which makes 4.
  struct Step {
    const char* name;
    std::function<void()> change;
    int notices;
  } steps[] = {
      {"a size", [&] { t.ImageDefault.ClientMargins.Set(2, 4); }, 1},
      {"the same size again", [&] { t.ImageDefault.ClientMargins.Set(2, 4); }, 0},
      {"a draw mode", [&] { t.Img_RightTop.BorderDrawModes.Set(4, TacBorderDrawMode::dmRepeat); }, 2},
      {"an offset", [&] { t.Img_RightBottom.SetOffsetVert(3); }, 2},
      {"the font", [&] { gui::TFont f; f.SetHeight(-20); t.SetFont(f); }, 2},
      {"four sizes", [&] { t.ImageDefault.ShadowSizes.SetAll(1, 2, 3, 4); }, 4},
  };
  for (const Step& s : steps) {
    int before = changes;
    s.change();
    EXPECT_EQ(changes - before, s.notices) << s.name;
  }
  EXPECT_EQ(t.Font().Height(), -20);

  controller.BeginLoading();
  t.ImageDefault.SetOffsetHorz(9);
  t.ImageDefault.ShadowSizes.Set(0, 40);
  controller.EndLoading();
  // The steps above add up to 1 + 0 + 2 + 2 + 2 + 4 = 11. The count stays there after EndLoading
  // too, so changes made during loading are not reported late.
  EXPECT_EQ(changes, 11) << "nothing while loading";

  // A template of no controller tells nobody.
  TacHintTemplate loose;
  loose.ImageDefault.ShadowSizes.Set(0, 7);
  loose.ImageDefault.BorderDrawModes.Set(0, TacBorderDrawMode::dmRepeat);
  EXPECT_EQ(changes, 11);
}

TEST(HintTemplates, PicturesStreamTheirBytesAsImgData) {
  TacHintImage with(nullptr), without(nullptr);
  const uint8_t bytes[] = {0x89, 'P', 'N', 'G', 1, 2};
  with.ImgData().Write(bytes, sizeof bytes);
  EXPECT_FALSE(with.StoresImage()) << "the bytes stand for the picture";
  EXPECT_TRUE(without.StoresImage());

  rtl::TMemoryStream stream;
  rtl::WriteBinaryProperties(with, stream);
  // The layout is one byte for the length of the name (7), the name itself, the number of data
  // bytes as four bytes with the lowest first (6), and then the data.
  std::vector<uint8_t> want = {7, 'I', 'm', 'g', 'D', 'a', 't', 'a', 6, 0, 0, 0};
  want.insert(want.end(), bytes, bytes + sizeof bytes);
  EXPECT_EQ(stream.Bytes(), want);
  TacHintImage read(nullptr);
  // Writing leaves the stream at its end, so it has to go back to the start before the same bytes
  // can be read.
  stream.Seek(0, rtl::TSeekOrigin::soBeginning);
  rtl::ReadBinaryProperties(read, stream);
  EXPECT_EQ(read.ImgData().Bytes(), with.ImgData().Bytes());

  // A picture without data still writes its entry, with a count of 0, so a reader finds the name
  // in either case.
  rtl::TMemoryStream empty;
  rtl::WriteBinaryProperties(without, empty);
  EXPECT_EQ(empty.Bytes(), (std::vector<uint8_t>{7, 'I', 'm', 'g', 'D', 'a', 't', 'a', 0, 0, 0, 0}));
}

TEST(HintTemplates, AssignCopiesPicturesBytesAndFrames) {
  TacHintTemplate a, b;
  a.Name = "bubble";
  a.HintAlign = TacHintAlign::haVertCenter;
  a.ImageDefault.BordersWidths.SetAll(1, 2, 3, 4);
  a.ImageDefault.BorderDrawModes.Set(4, TacBorderDrawMode::dmRepeat);
  a.ImageDefault.SetOffsetHorz(5);
  // These bytes form no picture, so they can arrive unchanged only if the copy takes over the
  // stored data itself.
  const uint8_t bytes[] = {1, 2, 3};
  a.Img_RightTop.ImgData().Write(bytes, sizeof bytes);
  b.Assign(&a);
  EXPECT_EQ(b.Name, "bubble");
  EXPECT_EQ(b.HintAlign, TacHintAlign::haVertCenter);
  EXPECT_EQ(b.ImageDefault.BordersWidths.Bottom(), 4);
  EXPECT_EQ(b.ImageDefault.BorderDrawModes.Get(4), TacBorderDrawMode::dmRepeat);
  EXPECT_EQ(b.ImageDefault.OffsetHorz(), 5);
  EXPECT_EQ(b.Img_RightTop.ImgData().Bytes(), std::vector<uint8_t>(bytes, bytes + 3));
}

}  // namespace
}  // namespace skin

// ---------------------------------------------------------------- shell basics

#include <commctrl.h>

#include "skin/core/acShellCtrls.h"

namespace skin {
namespace {

// An item begins with a two-byte size that counts itself, and a size of 0 ends the list. The
// measured length includes that terminator: 2 for an empty list, 5 + 2 = 7 for one item, 5 + 5 + 2
// = 12 for two. A null list measures 0 and can be joined like an empty one.
TEST(Shell, ItemIdListsMeasureCopyAndJoin) {
  EXPECT_EQ(ItemIdListSize(nullptr), 0u);
  // Nothing is written into this list before it is measured, so the allocation itself must deliver
  // zeroed memory.
  ITEMIDLIST* empty = AllocItemIdList(2);
  EXPECT_EQ(ItemIdListSize(empty), 2u);
  // One item of 5 bytes (2 size bytes and "abc"), then the terminator.
  ITEMIDLIST* one = AllocItemIdList(7);
  const uint8_t bytes[] = {5, 0, 'a', 'b', 'c', 0, 0};
  memcpy(one, bytes, sizeof bytes);
  EXPECT_EQ(ItemIdListSize(one), 7u);
  ITEMIDLIST* copy = ConcatItemIdLists(nullptr, one);
  EXPECT_EQ(ItemIdListSize(copy), 7u);
  EXPECT_EQ(memcmp(copy, one, 7), 0);
  ITEMIDLIST* two = ConcatItemIdLists(one, one);
  EXPECT_EQ(ItemIdListSize(two), 12u);
  // Two steps pass both items and reach the terminator, which shows that the first list's own
  // terminator was dropped in joining.
  EXPECT_EQ(NextItemId(NextItemId(two))->mkid.cb, 0);
  for (ITEMIDLIST* l : {empty, one, copy, two}) FreeItemIdList(l);
}

// The root has no parent folder, so its full and relative lists must have the same length. The
// image list may be absent, and each way through the test calls DoneShellFolderUnit once.
TEST(Shell, RootFolderAndCaptionsAfterStartUp) {
  InitCalendarCaption();
  EXPECT_FALSE(CalendarTodayCaption().empty());
  InitShellFolderUnit();
  ASSERT_NE(RootShellFolder(), nullptr);
  EXPECT_EQ(RootShellFolder()->Level(), 0);
  EXPECT_EQ(ItemIdListSize(RootShellFolder()->FullList()), ItemIdListSize(RootShellFolder()->RelativeList()));
  if (gui::TCustomImageList* icons = SystemImageList()) {
    // The raw handle is taken while the wrapper still exists, because it is needed again after
    // DoneShellFolderUnit. ShareImages is what keeps the wrapper from destroying a list that
    // belongs to the system.
    HIMAGELIST h = icons->Handle();
    EXPECT_TRUE(icons->ShareImages);
    EXPECT_EQ(icons->Width(), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(icons->BkColor(), gui::clNone);
    DoneShellFolderUnit();
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(h, &cx, &cy));  // the shared list outlives our wrapper
    return;
  }
  DoneShellFolderUnit();
  EXPECT_EQ(RootShellFolder(), nullptr);
}

// With no directory to watch, the thread must end by itself; otherwise WaitFor would not return.
// No callback is needed, since no change can be reported.
TEST(Shell, AChangeThreadOnAMissingDirectoryEndsAtOnce) {
  auto* t = new TacShellChangeThread(nullptr);
  t->SetParameters("Q:\\no\\such\\folder", false, FILE_NOTIFY_CHANGE_FILE_NAME);
  t->Start();
  t->WaitFor();
  EXPECT_TRUE(t->Finished());
  delete t;
}

TEST(Shell, AChangeThreadReportsAChangeOnTheGuiThread) {
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  const std::string dir = std::string(tmp) + "korvan-watch";
  CreateDirectoryA(dir.c_str(), nullptr);
  std::atomic<int> changes{0};
  DWORD ranOn = 0;
  // The thread only notices the change; the callback must run on the thread that handles messages,
  // here the test's own. It is delivered during WaitWithMessages, so a plain sleep in the loop
  // would leave the count at 0.
  auto* t = new TacShellChangeThread([&] {
    ++changes;
    ranOn = GetCurrentThreadId();
  });
  t->SetParameters(dir, false, FILE_NOTIFY_CHANGE_FILE_NAME);
  t->Start();
  // The thread starts watching at a moment of its own (late on a busy machine): a file is
  // made and removed again until a change is reported.
  const std::string file = dir + "\\x.txt";
  // Making and deleting a file both count as a change of file names, so each round offers two
  // chances. With two waits of 50 ms a round, 40 rounds give up after about 4 seconds.
  for (int i = 0; i < 40 && changes == 0; ++i) {
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
    WaitWithMessages(50);
    DeleteFileA(file.c_str());
    WaitWithMessages(50);
  }
  EXPECT_GT(changes.load(), 0);
  EXPECT_EQ(ranOn, GetCurrentThreadId());
  // The callback refers to changes and ranOn on this stack, so the thread object has to be gone
  // before the test returns.
  delete t;
  RemoveDirectoryA(dir.c_str());
}

}  // namespace
}  // namespace skin
