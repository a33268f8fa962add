// Work done for several windows or items where one failing must not leave the others
// undone: each part runs, the first failure is kept and passed on once all have run.
#pragma once
#include <exception>
#include <utility>

namespace rtl {

class TFirstFailure {
 public:
  template <class F>
  void Run(F&& part) {
    try {
      part();
    } catch (...) {
      if (!first_) first_ = std::current_exception();
    }
  }
  bool Failed() const { return bool(first_); }
  void PassOn() {
    if (first_) std::rethrow_exception(std::exchange(first_, nullptr));
  }

 private:
  std::exception_ptr first_;
};

}  // namespace rtl
