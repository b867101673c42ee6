#pragma once
// A snapshot of one race's racers for the passes that ask the same question for every bet:
// answers exactly as IsBetNbrOut and FindRacerIdx do, without rescanning the racers each time.
// Valid while the race's racers do not change.
#include <array>
#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

namespace q {

class RaceIndex {
 public:
  explicit RaceIndex(int16_t race);
  int16_t Race() const { return race_; }
  bool IsOut(int16_t betNbr) const {
    const auto n = static_cast<uint16_t>(betNbr);
    if (n < 64) return n != 0 && !(low_ >> n & 1);  // the numbers races use, in one word
    return !running_.test(n);
  }
  // How many of the picks IsOut: without a branch a pick when every pick is below 64.
  int CountOut(const std::array<int16_t, 6>& picks) const {
    uint16_t any = 0;
    for (int16_t p : picks) any |= static_cast<uint16_t>(p);
    if (any < 64) {
      int n = 0;
      for (int16_t p : picks) n += static_cast<int>((p != 0) & ~(low_ >> p) & 1);
      return n;
    }
    int n = 0;
    for (int16_t p : picks) n += IsOut(p);
    return n;
  }
  // The running numbers below 64, one bit each; OnlyLow when no other number runs, so that
  // they decide every IsOut.
  uint64_t Low() const { return low_; }
  bool OnlyLow() const { return onlyLow_; }
  int16_t Slot(int16_t betNbr) const;

 private:
  int16_t race_;
  std::bitset<65536> running_;                          // numbers an unscratched racer carries
  uint64_t low_ = 0;                                    // the same for numbers below 64
  bool onlyLow_ = true;
  std::vector<std::pair<int16_t, int16_t>> firstNamed_;  // (number, lowest named slot), by number
};

}  // namespace q
