#pragma once
// The machine the benchmarks run on is shared, so a figure that counts is a ratio to a yardstick
// timed in the same iterations, one right after the other.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace benchratio {

using Clock = std::chrono::steady_clock;
inline double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The seconds `f` takes.
template <class F>
double Timed(F&& f) {
  const auto t0 = Clock::now();
  f();
  return Seconds(t0, Clock::now());
}

// Each iteration runs the yardstick, then the measured operation; each returns the seconds it
// took. The benchmark's time is the operation's; counter `ratio` is the operation's time over the
// yardstick's, and `yardstickMs`, when named, the yardstick's milliseconds an iteration.
template <class Yardstick, class Measured>
void TimeAgainst(benchmark::State& state, Yardstick yardstick, Measured measured, const std::string& ratio,
                 const std::string& yardstickMs = "") {
  double yard = 0, op = 0;
  for (auto _ : state) {
    yard += yardstick();
    const double t = measured();
    op += t;
    state.SetIterationTime(t);
  }
  state.counters[ratio] = op / yard;
  if (!yardstickMs.empty()) state.counters[yardstickMs] = yard / static_cast<double>(state.iterations()) * 1e3;
}

}  // namespace benchratio
