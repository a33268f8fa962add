// What a skinned form's hide animation shows under Wine: the picture handed to its layered
// window is the form as it showed, its controls in it, however the hide came (a plain
// SW_HIDE past the form's own Hide, or the program's end hiding the application window).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../SkinHarness.h"
#include "gui/ExtCtrls.h"
#include "gui/Forms.h"
#include "gui/StdCtrls.h"
#include "skin/core/acLayeredWindows.h"
#include "skin/core/sSkinManager.h"
#include "skin/forms/sSkinProvider.h"
#include "skin/graphics/acGdiBitmap.h"

namespace skin {
namespace {

const std::string kSkins = KORVAN_FORM_SKINS;
const std::string kOut = KORVAN_FORMS_OUT;

// The first picture handed to a layered window while recording, copied.
std::unique_ptr<gui::TBitmap> g_first;
TUpdateLayeredWindow g_realUpdate = nullptr;

BOOL WINAPI RecordFirst(HWND wnd, HDC dst, POINT* pos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                        BLENDFUNCTION* blend, DWORD flags) {
  if (!g_first && size && src) {
    g_first = std::make_unique<gui::TBitmap>(size->cx, size->cy, gui::pf32bit);
    BitBlt(g_first->Canvas().Handle(), 0, 0, size->cx, size->cy, src, 0, 0, SRCCOPY);
  }
  return g_realUpdate(wnd, dst, pos, size, src, srcPos, key, blend, flags);
}

// The first picture a layered window is given while Action runs.
std::unique_ptr<gui::TBitmap> FirstLayeredPicture(const std::function<void()>& action) {
  g_first.reset();
  g_realUpdate = UpdateLayeredWindowProc;
  UpdateLayeredWindowProc = &RecordFirst;
  action();
  UpdateLayeredWindowProc = g_realUpdate;
  return std::move(g_first);
}

// Pixels of R (in window coordinates) whose colour differs in A and B by more than the
// rounding of a blend; the caret (R_caret, it blinks on the screen only) left out.
int Differing(gui::TBitmap& a, gui::TBitmap& b, const RECT& r, const RECT& caret) {
  int differ = 0;
  HDC da = a.Canvas().Handle(), db = b.Canvas().Handle();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (PtInRect(&caret, POINT{x, y})) continue;
      const COLORREF p = GetPixel(da, x, y), q = GetPixel(db, x, y);
      differ += std::abs(GetRValue(p) - GetRValue(q)) > 24 || std::abs(GetGValue(p) - GetGValue(q)) > 24 ||
                std::abs(GetBValue(p) - GetBValue(q)) > 24;
    }
  return differ;
}

// The window-relative rectangle of a window inside Form.
RECT InWindow(HWND form, HWND w) {
  RECT fr, r;
  GetWindowRect(form, &fr);
  GetWindowRect(w, &r);
  OffsetRect(&r, -fr.left, -fr.top);
  return r;
}

TEST(HidePicture, TheHideShowsTheFormWithItsControlsWhateverHidesIt) {
  skintest::TSkinHarness h(kSkins, kOut, "Korvan Forms");
  h.Manager->SetSkinningRules(srStdDialogs);
  h.Manager->AnimEffects.FormHide = {true, 60, TacAnimType::atFading};
  const struct TRow {
    const char* Name;
    // Puts the form where the hide comes the row's way (before its picture is taken).
    std::function<void(gui::TForm&, TsSkinProvider*)> Prepare;
    std::function<void(gui::TForm&)> Hide;
  } rows[] = {
      // Hidden past its own Hide while outside its skin: nothing took its picture before.
      {"plain_sw_hide", [](gui::TForm&, TsSkinProvider* p) { p->SkinData()->FSkinIndex = -1; },
       [](gui::TForm& f) { ShowWindow(f.Handle(), SW_HIDE); }},
      // The program ends (last: it stays ended) and hides its application window.
      {"program_end",
       [](gui::TForm& f, TsSkinProvider*) {
         gui::Application->SetMainForm(&f);
         gui::Application->Terminate();
       },
       [](gui::TForm&) {
         WINDOWPOS pos{};
         pos.flags = SWP_HIDEWINDOW;
         SendMessageW(gui::Application->Handle(), WM_WINDOWPOSCHANGED, 0, LPARAM(&pos));
       }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    gui::TForm& f = h.NewForm("Warta Jemaat", 360, 220);
    auto* provider = new TsSkinProvider(&f);
    auto* panel = new gui::TPanel(&f);
    panel->SetParent(&f);
    panel->SetBounds(12, 12, 150, 70);
    panel->SetCaption("Majelis");
    auto* edit = new gui::TEdit(&f);
    edit->SetParent(&f);
    edit->SetBounds(12, 110, 300, 24);
    edit->SetText("Persekutuan Kaum Ibu");
    f.Show();
    skintest::TSkinHarness::Pump(120);
    HWND wnd = f.Handle();
    gui::TBitmap& shot = h.Shot(wnd, std::string("hide_") + row.Name + "_shown");
    RECT caret{};
    if (GUITHREADINFO gti{sizeof gti}; GetGUIThreadInfo(GetCurrentThreadId(), &gti) && gti.hwndCaret) {
      RECT fr;
      GetWindowRect(wnd, &fr);
      caret = gti.rcCaret;
      MapWindowPoints(gti.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
      OffsetRect(&caret, -fr.left, -fr.top);
      InflateRect(&caret, 1, 1);
    }
    row.Prepare(f, provider);
    std::unique_ptr<gui::TBitmap> picture = FirstLayeredPicture([&] { row.Hide(f); });
    ASSERT_TRUE(picture) << "the hide put a picture up";
    h.Save(*picture, std::string("hide_") + row.Name + "_picture");
    ASSERT_EQ(picture->Width(), shot.Width());
    ASSERT_EQ(picture->Height(), shot.Height());
    for (gui::TWinControl* c : {static_cast<gui::TWinControl*>(panel), static_cast<gui::TWinControl*>(edit)})
      EXPECT_LE(Differing(*picture, shot, InWindow(wnd, c->Handle()), caret), 8)
          << c->ClassName() << ": the hide shows the control as the form showed it";
    for (int i = 0; i < 100 && HideTimer && HideTimer->Running(); ++i) HideTimer->HideStep();
    if (gui::Application->MainForm() == &f) gui::Application->SetMainForm(nullptr);
  }
}

}  // namespace
}  // namespace skin
