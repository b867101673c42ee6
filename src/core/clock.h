#pragma once
// The clock: now, today, and seconds since midnight. Tests install a settable one so waits and
// time stamps do not depend on the real time (q::Port<ClockPort>).
#include "core/datetime.h"
#include "core/port.h"

namespace q {

class ClockPort {
 public:
  static ClockPort& Fallback();  // the system clock
  virtual ~ClockPort() = default;
  virtual DateTime Now() = 0;          // local date and time, whole seconds
  virtual double SecondsSinceMidnight() = 0;  // with fractions, for short waits
};

DateTime Now();
DateTime Today();
double Timer();  // seconds since midnight

}  // namespace q
