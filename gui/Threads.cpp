/*
 * Runs each object's Execute on its own system thread and lets that thread hand functions to the
 * main thread. Synchronize queues an item and blocks on its event; CheckSynchronize, on the main
 * thread, takes items out in order, runs them and sets that event. WaitFor on the main thread
 * keeps draining the queue, since the thread it waits for may itself be blocked in Synchronize.
 */
#include "gui/Threads.h"

#include <deque>
#include <mutex>

#include "gui/Forms.h"

namespace gui {

namespace {

struct SyncItem {
  const std::function<void()>* Fn;
  HANDLE Done;
  std::exception_ptr Error;
};

std::mutex g_syncLock;
std::deque<SyncItem*> g_syncQueue;
// Whether the event is set; the idle loop asks on every pass, and resetting an event
// that is not set would still cost a call into the system each time.
bool g_syncSignalled = false;
DWORD g_mainThread = GetCurrentThreadId();  // the thread that starts the program

}  // namespace

HANDLE SyncEvent() {
  static HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return e;
}

void SetMainThread(DWORD id) { g_mainThread = id; }
DWORD MainThreadID() { return g_mainThread; }

bool CheckSynchronize() {
  if (GetCurrentThreadId() != g_mainThread) return false;
  bool any = false;
  for (;;) {
    SyncItem* item = nullptr;
    {
      std::lock_guard<std::mutex> lock(g_syncLock);
      if (g_syncQueue.empty()) {
        // Reset under the lock that Synchronize holds while it queues and signals, so a new item
        // cannot lose its signal.
        if (g_syncSignalled) ResetEvent(SyncEvent());
        g_syncSignalled = false;
        return any;
      }
      item = g_syncQueue.front();
      g_syncQueue.pop_front();
    }
    any = true;
    try {
      (*item->Fn)();
    } catch (...) {
      item->Error = std::current_exception();
    }
    // Must come last: the item lives on the waiting thread's stack and may be gone once Done is
    // set.
    SetEvent(item->Done);
  }
}

TThread::TThread() {
  handle_ = CreateThread(nullptr, 0, &TThread::Entry, this, CREATE_SUSPENDED, &id_);
  if (!handle_) throw std::runtime_error("Thread creation error");
}

TThread::~TThread() {
  if (!started_) {
    SkipExecute();
  } else if (!finished_ && GetCurrentThreadId() != id_) {
    Terminate();
    WaitFor();
  }
  CloseHandle(handle_);
}

void TThread::SkipExecute() {
  terminated_ = true;
  skipExecute_ = true;
  started_ = true;
  ResumeThread(handle_);
  WaitForSingleObject(handle_, INFINITE);
}

void TThread::Start() {
  if (started_) return;
  started_ = true;
  ResumeThread(handle_);
}

DWORD WINAPI TThread::Entry(void* p) {
  auto* self = static_cast<TThread*>(p);
  if (!self->skipExecute_) {
    try {
      self->Execute();
    } catch (...) {
      self->FatalException = std::current_exception();
    }
  }
  // Read before finished_ is set: from then on a destructor on another thread no longer waits, and
  // the object may be gone.
  const bool freeIt = self->FreeOnTerminate && !self->skipExecute_;
  self->finished_ = true;
  if (freeIt) delete self;
  return 0;
}

DWORD TThread::WaitFor() {
  if (!started_) {
    SkipExecute();
  } else if (GetCurrentThreadId() == g_mainThread) {
    // The thread's handle comes first: when both are signalled, the wait reports the thread and
    // the loop ends.
    HANDLE handles[] = {handle_, SyncEvent()};
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) CheckSynchronize();
  } else {
    WaitForSingleObject(handle_, INFINITE);
  }
  DWORD code = 0;
  GetExitCodeThread(handle_, &code);
  return code;
}

void TThread::Synchronize(const std::function<void()>& fn) {
  // Queued from the main thread, the call would wait for work that only this same thread runs.
  if (GetCurrentThreadId() == g_mainThread) {
    fn();
    return;
  }
  SyncItem item{&fn, CreateEventW(nullptr, TRUE, FALSE, nullptr), nullptr};
  {
    std::lock_guard<std::mutex> lock(g_syncLock);
    g_syncQueue.push_back(&item);
    SetEvent(SyncEvent());
    g_syncSignalled = true;
  }
  // Wake a message loop that waits for messages.
  if (Application && Application->Handle()) PostMessageW(Application->Handle(), WM_NULL, 0, 0);
  PostThreadMessageW(g_mainThread, WM_NULL, 0, 0);
  WaitForSingleObject(item.Done, INFINITE);
  CloseHandle(item.Done);
  if (item.Error) std::rethrow_exception(item.Error);
}

}  // namespace gui
