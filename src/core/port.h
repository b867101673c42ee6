#pragma once
// One way to reach everything outside the logic: the operator, the clock, the printer, the
// dialogs, help, modal windows, the file steps. Each is an interface (a port); the program
// installs its implementation, tests install scripted ones, and while none is installed the
// port's own fallback answers. A port names its fallback with a static member:
//
//   class ClockPort { public: static ClockPort& Fallback(); ... };
//
//   q::Port<ClockPort>::Get().Now();              // the installed clock, else the fallback
//   ClockPort* before = q::Port<ClockPort>::Install(&clock);
//   q::ScopedPort<ClockPort> use(clock);          // installed until `use` goes
#include <cstddef>
#include <utility>

namespace q {

template <class T>
class Port {
 public:
  // Installs `port` (nullptr: the fallback again); returns the one installed before (nullptr
  // when it was the fallback).
  static T* Install(T* port) { return std::exchange(Slot(), port); }
  // The installed port, or the fallback while none is installed.
  static T& Get() {
    T* p = Slot();
    return p ? *p : T::Fallback();
  }

 private:
  static T*& Slot() {
    static T* installed = nullptr;
    return installed;
  }
};

// Installs a port for its own lifetime and then puts back the one that was installed before.
template <class T>
class ScopedPort {
 public:
  explicit ScopedPort(T& port) : before_(Port<T>::Install(&port)) {}
  // The fallback for the lifetime (e.g. to see what happens with no printer installed).
  explicit ScopedPort(std::nullptr_t) : before_(Port<T>::Install(nullptr)) {}
  ~ScopedPort() { Port<T>::Install(before_); }
  ScopedPort(const ScopedPort&) = delete;
  ScopedPort& operator=(const ScopedPort&) = delete;

 private:
  T* before_;
};

}  // namespace q
