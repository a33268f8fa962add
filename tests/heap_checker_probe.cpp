// Faults made on purpose, one per run, for the heap checker's own test: the test starts
// this program with the name of a fault and reads what the checker says.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/HeapChecker.h"

namespace {

struct Node {
  virtual ~Node() = default;
  virtual int Value() const { return Count; }
  Node* Next = nullptr;
  int Count = 7;
};

// Keeps the compiler from seeing through the faults. Handing a freed pointer through it
// is the fault some runs make on purpose, so the compiler's warning about it is moot here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
template <typename T>
T* Launder(T* p) {
  asm volatile("" : "+r"(p) : : "memory");
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fault = argc > 1 ? argv[1] : "";
  if (fault == "clean") {
    std::vector<std::unique_ptr<Node>> nodes;
    for (int i = 0; i < 10000; ++i) nodes.push_back(std::make_unique<Node>());
    nodes.clear();
    std::string text(100000, 'x');
    text += text;
    heapcheck::CheckAll();
    std::printf("clean: %zu live\n", heapcheck::Current().LiveBlocks);
    return 0;
  }
  if (fault == "past-end") {
    char* block = Launder(new char[24]);
    block[24] = 1;  // one byte too far
    delete[] block;
  } else if (fault == "after-free") {
    auto* node = Launder(new Node);
    delete node;
    Launder(node)->Next = node;  // written into the quarantine
    heapcheck::CheckAll();
  } else if (fault == "freed-pointer") {
    auto* first = Launder(new Node);
    auto* holder = Launder(new Node);
    holder->Next = first;
    delete holder;
    // A pointer out of a freed object, read as a program that kept a stale one reads it.
    Node* read = *reinterpret_cast<Node* volatile*>(&Launder(holder)->Next);
    std::printf("%d\n", read->Value());
  } else if (fault == "twice") {
    auto* node = Launder(new Node);
    delete node;
    delete Launder(node);
  } else if (fault == "thread-crash") {
    // A worker thread calling through a null pointer: nobody handles it.
    HANDLE t = CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
          void (*call)() = Launder<void()>(nullptr);
          call();
          return 0;
        },
        nullptr, 0, nullptr);
    WaitForSingleObject(t, 30000);
  } else if (fault == "swallowed") {
    // A window procedure writing through a null pointer while the system asks the frame's
    // size from within SetWindowPos: the system swallows the fault and the program goes on.
    WNDCLASSW wc{};
    wc.lpszClassName = L"KorvanProbeWindow";
    wc.hInstance = GetModuleHandleW(nullptr);
    static bool armed = false;
    wc.lpfnWndProc = [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
      if (msg == WM_NCCALCSIZE && armed) {
        armed = false;
        *Launder<volatile int>(nullptr) = 1;
      }
      return DefWindowProcW(w, msg, wp, lp);
    };
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                             wc.hInstance, nullptr);
    armed = true;
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    DestroyWindow(w);
    std::printf("went on\n");
    return 0;
  } else if (fault == "live-at-end") {
    static char* kept = Launder(new char[10]);
    kept[-1] = 0;  // before its start, found when the program ends
    return 0;
  } else {
    std::fprintf(stderr, "unknown fault '%s'\n", fault.c_str());
    return 2;
  }
  std::printf("not caught\n");
  return 0;
}
