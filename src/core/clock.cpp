/*
 * Answers time queries through the ClockPort installed at the moment of the call, so swapping the
 * port takes effect on the next query. While none is installed, a system clock built on first use
 * answers in local time.
 */
#include "core/clock.h"

#include <chrono>
#include <ctime>

namespace q {
namespace {

class SystemClock : public ClockPort {
 public:
  DateTime Now() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  }
  double SecondsSinceMidnight() override {
    using namespace std::chrono;
    // One reading feeds both the whole seconds and the fraction, so the two cannot fall on
    // different sides of a second boundary.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    double frac = duration<double>(now.time_since_epoch()).count();
    // Keeps only the part below one second; at 01:00:02.25 local time the result is 3602.25.
    frac -= static_cast<double>(static_cast<long long>(frac));
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + frac;
  }
};

}  // namespace

ClockPort& ClockPort::Fallback() {
  static SystemClock systemClock;
  return systemClock;
}

DateTime Now() { return Port<ClockPort>::Get().Now(); }
DateTime Today() { return Now().DateOnly(); }
double Timer() { return Port<ClockPort>::Get().SecondsSinceMidnight(); }

}  // namespace q
