// A native dialog in its border window given WM_SIZE: a size that leaves its window as it
// was keeps the frame image (only the client part changed), a real resize makes the image
// anew, and a dialog being updated only takes its new size.
#include <windows.h>

#include <gtest/gtest.h>

#include "ShowcaseDialogs.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/acBorderForm.h"
#include "skin/forms/acDialogWnd.h"
#include "skin/forms/acDials.h"

namespace showcase {
namespace {

using namespace skin;

TEST(ShowcaseDialogSize, AWindowOfTheSameSizeKeepsItsFrameImage) {
  TShowcase s;
  ASSERT_TRUE(s.Manager().IsSkinLoaded());
  s.BuildAndShow();
  s.Manager().SetExtendedBorders(true);
  HWND dlg = ShowModelessEveryChild();
  ASSERT_NE(dlg, nullptr);
  skintest::TSkinHarness::Pump(120);
  TacProvider* p = FindProvider(dlg);
  ASSERT_TRUE(p && p->DialogHook);
  TacDialogWnd* hook = p->DialogHook.get();
  ASSERT_NE(hook->BorderForm, nullptr);
  TsCommonData* d = hook->SkinData();
  ASSERT_TRUE(d && !d->CacheEmpty());
  RECT cr{};
  GetClientRect(dlg, &cr);
  const LPARAM size = MAKELPARAM(cr.right, cr.bottom);

  d->MarkCacheValid();
  SendMessageW(dlg, WM_SIZE, SIZE_RESTORED, size);
  EXPECT_FALSE(d->FCacheInvalid) << "the same window: the frame image stands";

  d->HoldPainting();
  SendMessageW(dlg, WM_SIZE, SIZE_RESTORED, size);
  EXPECT_FALSE(d->FCacheInvalid) << "being updated: the size alone";
  d->ReleasePainting();

  RECT wr{};
  GetWindowRect(dlg, &wr);
  s.Step("dialog_resized", dlg, [&] {
    SetWindowPos(dlg, nullptr, 0, 0, wr.right - wr.left + 40, wr.bottom - wr.top + 20,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  });
  ASSERT_FALSE(d->CacheEmpty());
  EXPECT_EQ(d->FCache->Width(), wr.right - wr.left + 40) << "a real resize makes the image anew";
  DestroyWindow(dlg);
  skintest::TSkinHarness::Pump(60);
}

}  // namespace
}  // namespace showcase
