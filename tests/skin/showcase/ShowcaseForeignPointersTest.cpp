// The skin command message lies in the range any other program may send. A command whose
// LParam names a record of ours (a query to fill, a place to write to) is acted on only when
// its sender holds that record: the same command with another program's number, or with
// none, crashes nothing and writes nowhere, whichever skinned window gets it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ShowcaseDialogs.h"
#include "skin/core/sMessages.h"

namespace showcase {
namespace {

using namespace skin;

// Every window of this thread: the forms, their border windows, the dialog, and all their
// children.
std::vector<HWND> WindowsOfThisThread() {
  std::vector<HWND> all;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto& list = *reinterpret_cast<std::vector<HWND>*>(p);
        list.push_back(w);
        EnumChildWindows(
            w,
            [](HWND c, LPARAM q) -> BOOL {
              reinterpret_cast<std::vector<HWND>*>(q)->push_back(c);
              return TRUE;
            },
            p);
        return TRUE;
      },
      LPARAM(&all));
  return all;
}

class ShowcaseForeignPointers : public TShowcaseTest {};

TEST_F(ShowcaseForeignPointers, CrashNothingAndWriteNowhere) {
  HWND dlg = ShowModelessEveryChild();
  ASSERT_NE(dlg, nullptr);
  skintest::TSkinHarness::Pump(200);

  // Two numbers another program could send: a page nobody may touch (any read or write
  // through it ends the program), and a block of ours whose every byte must stay as it is.
  void* sealed = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
  ASSERT_NE(sealed, nullptr);
  std::vector<unsigned char> block(4096, 0xA5);
  const std::vector<unsigned char> untouched = block;
  const LPARAM foreign[] = {LPARAM(sealed), LPARAM(block.data() + 64), 0};

  // Every command whose LParam points to a record: the section refresh and the new section
  // name, the frame adapter to list, the control for the adapter, the
  // index to fill, the background query, the outer paint, the glow's tone, the
  // bounds, the scaled skin and the opaque-section query.
  const WORD commands[] = {AC_SECTIONREFRESH, AC_SETSECTION, AC_ATTACHADAPTER,    AC_ADDTOADAPTER,
                           AC_GETSKININDEXTO, AC_GETBG,      AC_PAINTOUTER,       AC_GETGLOWTONE,
                           AC_GETBOUNDS,      AC_GETSCALEDSKIN, AC_GETOPAQUESECTION};
  gui::TForm* const forms[] = {s.Main.get(), s.Second.get(), s.Tool.get(), s.Bordered.get()};
  const std::vector<HWND> windows = WindowsOfThisThread();
  ASSERT_GT(windows.size(), 20u);
  for (const LPARAM lp : foreign) {
    SCOPED_TRACE(lp == 0 ? "no pointer" : lp == LPARAM(sealed) ? "a sealed page" : "a block of ours");
    for (WORD cmd : commands) {
      for (HWND w : windows)
        if (IsWindow(w)) SendMessageW(w, SM_ALPHACMD, MakeSkinCommand(cmd, cmd == AC_ATTACHADAPTER ? 1 : 0), lp);
      // The windowless controls hear the commands through their own procedure.
      for (const TPlaced& p : s.Placed)
        if (!dynamic_cast<gui::TWinControl*>(p.Control)) p.Control->Perform(SM_ALPHACMD, MakeSkinCommand(cmd), lp);
      s.Speed->Perform(SM_ALPHACMD, MakeSkinCommand(cmd), lp);
    }
    skintest::TSkinHarness::Pump(60);
  }
  EXPECT_TRUE(block == untouched) << "a skin command wrote through a pointer its sender does not hold";
  // A number listed as a frame adapter would be read as one at the form's next scan.
  for (gui::TForm* f : forms) {
    skin::TsSkinProvider* p = f ? TShowcase::ProviderOf(f) : nullptr;
    if (!p) continue;
    for (const LPARAM lp : {LPARAM(sealed), LPARAM(block.data() + 64)}) {
      EXPECT_EQ(std::count(p->ChildList.begin(), p->ChildList.end(), reinterpret_cast<rtl::TComponent*>(lp)), 0)
          << f->Caption() << " lists a frame adapter its sender does not hold";
    }
  }
  VirtualFree(sealed, 0, MEM_RELEASE);
  s.ExpectSkinnedAsRules();
  DestroyWindow(dlg);
}

}  // namespace
}  // namespace showcase
