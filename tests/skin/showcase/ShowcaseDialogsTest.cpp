// The native dialogs a skinned program raises, skinned by the window-creation hook: the
// system's message boxes of every button set, the file and print dialogs, and a dialog of
// our own holding every child class the dialog rules name; each child with the hook the
// rules decide for it. The program's own message boxes are forms and get a provider. Every
// dialog is closed from code by its own command.
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "ShowcaseDialogs.h"
#include "gui/Dialogs.h"
#include "gui/FileDialogs.h"
#include "skin/core/sMessages.h"
#include "skin/forms/acDials.h"

namespace showcase {
namespace {

using namespace skin;

// A dialog as the window-creation hook's rules say: one inside another window left native;
// a top-level one, owned or not, skinned as a dialog, each child with the hook the rules decide (the hooks still
// without a maker left to the pending test). The shot taken, the dialog closed.
bool ExpectDialogAsRules(TShowcase& s, HWND dlg, int tick, const std::string& shot,
                         const std::function<void(gui::TBitmap&)>& look = nullptr) {
  if (tick < 8) return false;  // let it paint
  TacProvider* p = FindProvider(dlg);
  if ((GetWindowLongW(dlg, GWL_STYLE) & WS_CHILD) && GetParent(dlg)) {
    EXPECT_EQ(p, nullptr) << shot << ": a nested dialog stays native";
  } else {
    EXPECT_NE(p, nullptr) << shot;
    EXPECT_TRUE(IsWndSkinned(dlg));
  }
  if (p) {
    EXPECT_NE(p->DialogHook, nullptr);
    int children = 0;
    for (const TChildCheck& c : CheckChildren(dlg)) {
      if (CheckedApart(c.Wanted)) continue;
      ++children;
      EXPECT_EQ(c.Got, c.Wanted) << shot << ": a child of class " << c.ClassName;
    }
    EXPECT_GT(children, 0);
  }
  gui::TBitmap& seen = s.Shot(shot, dlg);
  if (look) look(seen);
  CloseDialog(dlg);
  return true;
}

// The program's own box runs its own modal loop: a timer of the main form reads it.
struct TBoxRun {
  TShowcase* S;
  const char* Name;
  bool* Seen;
  int* Tick;
};
TBoxRun g_box;

class ShowcaseDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.Manager().IsSkinLoaded());
    s.BuildAndShow();
  }
  TShowcase s;
};

TEST_F(ShowcaseDialogs, SystemMessageBoxesOfEveryButtonSet) {
  const std::pair<UINT, const char*> sets[] = {
      {MB_OK | MB_ICONINFORMATION, "ok"},           {MB_OKCANCEL | MB_ICONQUESTION, "ok_cancel"},
      {MB_ABORTRETRYIGNORE | MB_ICONERROR, "abort_retry_ignore"}, {MB_YESNOCANCEL | MB_ICONWARNING, "yes_no_cancel"},
      {MB_YESNO, "yes_no"},                          {MB_RETRYCANCEL, "retry_cancel"},
      {MB_CANCELTRYCONTINUE, "cancel_try_continue"},
  };
  for (const auto& [flags, name] : sets) {
    SCOPED_TRACE(name);
    bool seen = false;
    RunWithDialog([flags = flags] { MessageBoxW(nullptr, L"Data jemaat sudah tersimpan.", L"Informasi", flags); },
                  [&, name = name](HWND dlg, int tick) {
                    seen = true;
                    return ExpectDialogAsRules(s, dlg, tick, std::string("messagebox_") + name);
                  });
    EXPECT_TRUE(seen);
  }
}

TEST_F(ShowcaseDialogs, TheProgramsOwnBoxesAreFormsWithAProvider) {
  const std::pair<gui::TMsgDlgButtons, const char*> sets[] = {
      {gui::mbOK, "ok"}, {gui::mbOK | gui::mbCancel, "ok_cancel"}, {gui::mbYes | gui::mbNo, "yes_no"},
      {gui::mbYes | gui::mbNo | gui::mbCancel, "yes_no_cancel"}};
  for (const auto& [buttons, name] : sets) {
    SCOPED_TRACE(name);
    bool seen = false;
    int tick = 0;
    g_box = {&s, name, &seen, &tick};
    SetTimer(s.Main->Handle(), 0x5C02, 40, [](HWND w, UINT, UINT_PTR id, DWORD) {
      TBoxRun& r = g_box;
      HWND active = GetActiveWindow();
      gui::TCustomForm* f = FindFormByHandle(active);
      if (!f || active == r.S->Main->Handle()) {
        if (++*r.Tick > 250) KillTimer(w, id);
        return;
      }
      if (++*r.Tick < 8) return;
      KillTimer(w, id);
      *r.Seen = true;
      TacProvider* p = FindProvider(active);
      EXPECT_NE(p, nullptr);
      if (p) {
        EXPECT_NE(p->SkinProvider, nullptr);
      }
      EXPECT_TRUE(IsWndSkinned(active));
      gui::TBitmap& shot = r.S->Shot(std::string("own_box_") + r.Name, active);
      // Its icon at the top left of the client area, over the skinned background.
      RECT wr{};
      GetWindowRect(active, &wr);
      POINT c{0, 0};
      ClientToScreen(active, &c);
      const int x0 = c.x - wr.left, y0 = c.y - wr.top;
      HDC dc = shot.Canvas().Handle();
      const COLORREF ground = GetPixel(dc, x0 + 4, y0 + 4) & 0xFFFFFF;
      int icon = 0;
      for (int y = 12; y < 44; ++y)
        for (int x = 12; x < 44; ++x) icon += (GetPixel(dc, x0 + x, y0 + y) & 0xFFFFFF) != ground;
      EXPECT_GT(icon, 200) << "the box's icon shows";
      PostMessageW(active, WM_CLOSE, 0, 0);
    });
    gui::MessageDlg("Simpan perubahan data keluarga?", gui::TMsgDlgType::mtConfirmation, buttons);
    KillTimer(s.Main->Handle(), 0x5C02);
    EXPECT_TRUE(seen);
  }
}

TEST_F(ShowcaseDialogs, FileDialogsOwnerlessAndTheClassLayersOwnedOne) {
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    bool seen = false;
    RunWithDialog(
        [save] {
          std::wstring file(1024, L'\0');
          OPENFILENAMEW ofn{};
          ofn.lStructSize = sizeof ofn;
          ofn.lpstrFilter = L"Foto (*.jpg)\0*.jpg\0Semua\0*.*\0";
          ofn.lpstrFile = file.data();
          ofn.nMaxFile = DWORD(file.size());
          ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
          save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
        },
        [&](HWND dlg, int tick) {
          seen = true;
          return ExpectDialogAsRules(s, dlg, tick, save ? "file_save" : "file_open", [&](gui::TBitmap& shot) {
            // The "Look in" combo (owner-drawn) shows its folder's icon beside the name.
            HWND lookIn = GetDlgItem(dlg, 0x471);
            ASSERT_NE(lookIn, nullptr);
            const RECT at = PlaceIn(dlg, lookIn);
            HDC dc = shot.Canvas().Handle();
            // Its frame: the ring of its edge stands out from the dialog's ground beside it
            // and from the combo's face inside it.
            auto apart = [](COLORREF x, COLORREF y) {
              return std::max({std::abs(GetRValue(x) - GetRValue(y)), std::abs(GetGValue(x) - GetGValue(y)),
                               std::abs(GetBValue(x) - GetBValue(y))}) >= 40;
            };
            const COLORREF ground = GetPixel(dc, at.left - 3, (at.top + at.bottom) / 2);
            int ring = 0, framed = 0;
            auto edge = [&](int x, int y, int inX, int inY) {
              ++ring;
              const COLORREF c = GetPixel(dc, x, y);
              framed += apart(c, ground) && apart(c, GetPixel(dc, inX, inY));
            };
            for (int x = at.left + 4; x < at.right - 4; ++x) {
              edge(x, at.top, x, at.top + 2);
              edge(x, at.bottom - 1, x, at.bottom - 3);
            }
            for (int y = at.top + 4; y < at.bottom - 4; ++y) edge(at.left, y, at.left + 2, y);
            EXPECT_GT(framed * 10, ring * 9) << "of " << ring << " pixels of the combo's edge, framed";
            int coloured = 0;
            for (int y = at.top + 2; y < at.bottom - 2; ++y)
              for (int x = at.left + 2; x < at.left + 24; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
                const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
                coloured += hi - lo > 60;
              }
            EXPECT_GT(coloured, 20) << "the folder's icon";
          });
        });
    EXPECT_TRUE(seen);
  }
  // The class layer's dialog has the active form (or the application window) for owner:
  // an owned dialog is left native by the rules.
  bool seen = false;
  RunWithDialog(
      [] {
        gui::TOpenDialog d(nullptr);
        d.Filter = "Foto (*.jpg)|*.jpg";
        d.Execute();
      },
      [&](HWND dlg, int tick) {
        seen = true;
        EXPECT_NE(GetParent(dlg), nullptr);
        return ExpectDialogAsRules(s, dlg, tick, "file_open_owned");
      });
  EXPECT_TRUE(seen);
}

// The colour and font dialogs a program raises without owner: skinned as dialogs, each
// child with its hook, the title in the skin's picture rather than the system's caption.
TEST_F(ShowcaseDialogs, ColourAndFontDialogs) {
  const struct {
    const char* Name;
    std::function<void()> Show;
  } cases[] = {
      {"colour",
       [] {
         static COLORREF custom[16]{};
         CHOOSECOLORW cc{};
         cc.lStructSize = sizeof cc;
         cc.rgbResult = RGB(30, 90, 160);
         cc.lpCustColors = custom;
         cc.Flags = CC_RGBINIT | CC_FULLOPEN;
         ChooseColorW(&cc);
       }},
      {"font",
       [] {
         LOGFONTW lf{};
         lf.lfHeight = -13;
         wcscpy(lf.lfFaceName, L"Tahoma");
         CHOOSEFONTW cf{};
         cf.lStructSize = sizeof cf;
         cf.lpLogFont = &lf;
         cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
         ChooseFontW(&cf);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    bool seen = false;
    RunWithDialog(c.Show, [&](HWND dlg, int tick) {
      seen = true;
      return ExpectDialogAsRules(s, dlg, tick, std::string(c.Name) + "_dialog", [&](gui::TBitmap& shot) {
        // The title band of the shot against the system's own caption colours.
        RECT wr{};
        GetWindowRect(dlg, &wr);
        POINT client{0, 0};
        ClientToScreen(dlg, &client);
        const int titleH = client.y - wr.top;
        EXPECT_GT(titleH, 8);
        int system = 0, all = 0;
        const COLORREF caption[] = {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION),
                                    GetSysColor(COLOR_INACTIVECAPTION)};
        HDC dc = shot.Canvas().Handle();
        for (int y = 2; y < titleH - 2; ++y)
          for (int x = 2; x < shot.Width() - 2; x += 3, ++all)
            for (COLORREF k : caption) system += (GetPixel(dc, x, y) & 0xFFFFFF) == k;
        EXPECT_LT(system, all / 4) << "the skin's title, not the system's caption";
        // The font dialog paints its sample text itself, inside its "Sample" group box: the
        // skinned box leaves that to it.
        if (HWND sample = GetDlgItem(dlg, 0x444)) {
          const RECT at = PlaceIn(dlg, sample);
          const COLORREF back = GetPixel(dc, at.left + 3, at.top + 3);
          int ink = 0;
          for (int y = at.top + 3; y < at.bottom - 3; ++y)
            for (int x = at.left + 3; x < at.right - 3; ++x) {
              const COLORREF k = GetPixel(dc, x, y);
              ink += std::abs(GetRValue(k) - GetRValue(back)) + std::abs(GetGValue(k) - GetGValue(back)) +
                         std::abs(GetBValue(k) - GetBValue(back)) >
                     120;
            }
          EXPECT_GT(ink, 40) << "the font dialog's sample text";
        }
      });
    });
    EXPECT_TRUE(seen);
  }
}

TEST_F(ShowcaseDialogs, PrintAndPrinterSetUpDialogs) {
  for (bool setUp : {false, true}) {
    SCOPED_TRACE(setUp ? "printer set-up" : "print");
    bool seen = false;
    DWORD error = 0;
    RunWithDialog(
        [&] {
          PRINTDLGW pd{};
          pd.lStructSize = sizeof pd;
          pd.Flags = setUp ? PD_PRINTSETUP : PD_NOSELECTION;
          pd.nMinPage = pd.nFromPage = 1;
          pd.nMaxPage = pd.nToPage = 3;
          if (!PrintDlgW(&pd)) error = CommDlgExtendedError();
          if (pd.hDevMode) GlobalFree(pd.hDevMode);
          if (pd.hDevNames) GlobalFree(pd.hDevNames);
        },
        [&](HWND dlg, int tick) {
          seen = true;
          return ExpectDialogAsRules(s, dlg, tick, setUp ? "printer_setup" : "print");
        });
    // Without a printer the system shows no dialog at all: then there is nothing to skin.
    // (Under Wine the print dialogs have an owner of the system's own: left native.)
    if (!seen) {
      EXPECT_EQ(error, DWORD(PDERR_NODEFAULTPRN)) << "the dialog did not show for another reason";
    }
  }
}

// The rules' row for each child of the template dialog, and the hook it got; `apart`
// takes the rows of the hooks checked apart (CheckedApart), otherwise every other row.
void TemplateDialogRows(TShowcase& s, bool apart, const std::string& shot) {
  bool seen = false;
  RunWithDialog([] { DialogBoxIndirectParamW(nullptr, EveryChildTemplate().Get(), nullptr, &EveryChildProc, 0); },
                [&](HWND dlg, int tick) {
                  if (tick < 8) return false;
                  seen = true;
                  TacProvider* p = FindProvider(dlg);
                  EXPECT_NE(p, nullptr);
                  const std::vector<TChildCheck> children = CheckChildren(dlg);
                  for (const TDialogRow& r : TemplateRows()) {
                    if (CheckedApart(r.Hook) != apart) continue;
                    HWND c = GetDlgItem(dlg, r.Id);
                    SCOPED_TRACE("child " + std::to_string(r.Id) + " " + std::string(r.Hook));
                    EXPECT_NE(c, nullptr) << "the child was made";
                    bool found = false;
                    for (const TChildCheck& k : children)
                      if (k.Wnd == c) {
                        found = true;
                        EXPECT_EQ(k.Wanted, r.Hook) << "the row says what the rules decide";
                        EXPECT_EQ(k.Got, r.Hook);
                      }
                    EXPECT_TRUE(found);
                  }
                  s.Shot(shot, dlg);
                  CloseDialog(dlg);
                  return true;
                });
  EXPECT_TRUE(seen);
}

TEST_F(ShowcaseDialogs, ATemplateDialogOfEveryChildClassTheRulesName) {
  TemplateDialogRows(s, false, "template_dialog");
}

// Split button, command link, edge static and tool bar, each with the hook the rules name,
// in a shot of their own.
TEST_F(ShowcaseDialogs, SplitButtonsCommandLinksEdgesAndToolBars) { TemplateDialogRows(s, true, "template_dialog_pending"); }

}  // namespace
}  // namespace showcase
