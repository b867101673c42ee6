#pragma once
// The clock: now, today, and seconds since midnight. Tests install a settable one so waits and
// time stamps do not depend on the real time.
#include "core/datetime.h"

namespace q {

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual DateTime Now() = 0;          // local date and time, whole seconds
  virtual double SecondsSinceMidnight() = 0;  // with fractions, for short waits
};

// nullptr puts back the system clock. Returns the clock installed before (nullptr = system).
ClockPort* SetClockPort(ClockPort* clock);

DateTime Now();
DateTime Today();
double Timer();  // seconds since midnight

}  // namespace q
