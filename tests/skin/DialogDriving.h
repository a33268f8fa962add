// Driving the system's modal dialogs from inside their own message loops: a thread timer
// that runs a step every 40 ms while the dialog is up, the thread's visible dialogs, and
// dialog templates built in memory.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "skin/core/sMessages.h"

namespace skintest {

// What the thread timer of RunModal runs; a step may put another body in for later ticks.
inline std::function<void()>& DialogTick() {
  static std::function<void()> tick;
  return tick;
}

inline std::vector<HWND> VisibleDialogs() {
  std::vector<HWND> out;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM l) -> BOOL {
        if (IsWindowVisible(w) && skin::GetWindowClassName(w) == "#32770")
          reinterpret_cast<std::vector<HWND>*>(l)->push_back(w);
        return TRUE;
      },
      LPARAM(&out));
  return out;
}

// A thread timer that runs DialogTick every 40 ms.
inline UINT_PTR StartDialogTimer() {
  return SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT_PTR, DWORD) {
    if (DialogTick()) DialogTick()();
  });
}

// Runs Body (which shows a modal dialog) while Step runs every 40 ms with the tick's
// number until it answers True; after about ten seconds every dialog of the thread is
// closed so that a failing test still ends.
inline INT_PTR RunModal(const std::function<INT_PTR()>& body, const std::function<bool(int)>& step) {
  int n = 0;
  bool done = false;
  DialogTick() = [&] {
    if (done) return;
    if (++n > 250) {
      ADD_FAILURE() << "the dialog was not finished in time";
      done = true;
      EndMenu();
      for (HWND w : VisibleDialogs()) PostMessageW(w, WM_CLOSE, 0, 0);
      return;
    }
    done = step(n);
  };
  const UINT_PTR timer = StartDialogTimer();
  const INT_PTR r = body();
  KillTimer(nullptr, timer);
  DialogTick() = nullptr;
  return r;
}

// A dialog template in memory; its items name their class by atom or by name.
class TDialogTemplate {
 public:
  TDialogTemplate(DWORD style, const wchar_t* caption, short cx, short cy) {
    Dword(style | DS_SETFONT);
    Dword(0);
    words_.push_back(0);  // item count
    for (short v : {short(10), short(10), cx, cy}) words_.push_back(WORD(v));
    words_.push_back(0), words_.push_back(0);  // no menu, the dialog class
    Text(caption);
    words_.push_back(8);
    Text(L"MS Shell Dlg");
  }
  // Class: 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x85 combo box.
  TDialogTemplate& Item(WORD cls, DWORD style, short x, short y, short cx, short cy, WORD id, const wchar_t* text) {
    Begin(style, 0, x, y, cx, cy, id);
    words_.push_back(0xFFFF), words_.push_back(cls);
    return End(text);
  }
  TDialogTemplate& Item(const wchar_t* cls, DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id,
                        const wchar_t* text) {
    Begin(style, exStyle, x, y, cx, cy, id);
    Text(cls);
    return End(text);
  }
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
  // The dialog's own extended style (a mirrored dialog's WS_EX_LAYOUTRTL, say).
  TDialogTemplate& ExStyle(DWORD exStyle) {
    words_[2] = LOWORD(exStyle), words_[3] = HIWORD(exStyle);
    return *this;
  }

 private:
  void Begin(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id) {
    if (words_.size() % 2) words_.push_back(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(exStyle);
    for (short v : {x, y, cx, cy}) words_.push_back(WORD(v));
    words_.push_back(id);
  }
  TDialogTemplate& End(const wchar_t* text) {
    Text(text);
    words_.push_back(0);
    ++words_[4];
    return *this;
  }
  void Dword(DWORD v) { words_.push_back(LOWORD(v)), words_.push_back(HIWORD(v)); }
  void Text(const wchar_t* s) {
    while (*s) words_.push_back(*s++);
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};

}  // namespace skintest
