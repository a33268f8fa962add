// A pointer kept for each window inside this process, read without a call into the system.
// Window properties hold such pointers too, but reading one is a call into the system
// (under Wine a round trip to its server), and the controls and the skin engine ask for
// theirs with nearly every message of every window.
#pragma once
#include <windows.h>

#include <unordered_map>

namespace gui {

class TWindowTable {
 public:
  void Set(HWND h, void* p) {
    AcquireSRWLockExclusive(&lock_);
    map_[h] = p;
    ReleaseSRWLockExclusive(&lock_);
  }
  void Remove(HWND h) {
    AcquireSRWLockExclusive(&lock_);
    map_.erase(h);
    ReleaseSRWLockExclusive(&lock_);
  }
  void* Find(HWND h) {
    if (!h) return nullptr;
    AcquireSRWLockShared(&lock_);
    auto it = map_.find(h);
    void* p = it != map_.end() ? it->second : nullptr;
    ReleaseSRWLockShared(&lock_);
    return p;
  }
  // F(window, pointer) for every entry; F must leave the table alone.
  template <class F>
  void ForEach(F f) {
    AcquireSRWLockShared(&lock_);
    for (const auto& [h, p] : map_) f(h, p);
    ReleaseSRWLockShared(&lock_);
  }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
  std::unordered_map<HWND, void*> map_;
};

// A window property that is also kept in a table of this process: it is published as
// before (other programs and the system may read it) and read here without asking the
// system. A property whose window went without its owner taking it back reads as none
// (the system gives a handle of a gone window out again only after many others).
class TMirroredProp {
 public:
  explicit TMirroredProp(const wchar_t* name) : name_(name) {}
  void Set(HWND h, void* p) {
    SetPropW(h, name_, p);
    table_.Set(h, p);
    published_.Set(h, this);
  }
  // Kept in this process's table only, not published (yet): Set publishes it later.
  void Keep(HWND h, void* p) { table_.Set(h, p); }
  // Taken back from the system only where it was published: a window it was only kept for
  // costs no call into the system.
  void Remove(HWND h) {
    if (published_.Find(h)) {
      RemovePropW(h, name_);
      published_.Remove(h);
    }
    table_.Remove(h);
  }
  void* Get(HWND h) {
    void* p = table_.Find(h);
    return p && IsWindow(h) ? p : nullptr;
  }
  // What was set for the window, whether or not the window is still there.
  void* Stored(HWND h) { return table_.Find(h); }
  // F(window, pointer) for every window this process set the property on and has not taken
  // it back from (gone windows included); F must leave the property alone.
  template <class F>
  void ForEachStored(F f) {
    table_.ForEach(f);
  }

 private:
  const wchar_t* name_;
  TWindowTable table_;
  TWindowTable published_;  // the windows it is published on
};

}  // namespace gui
