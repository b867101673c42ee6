#pragma once
// A snapshot of one race's racers for the passes that ask the same question for every bet:
// answers exactly as IsBetNbrOut and FindRacerIdx do, without rescanning the racers each time.
// Valid while the race's racers do not change.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace q {

class RaceIndex {
 public:
  explicit RaceIndex(int16_t race);
  int16_t Race() const { return race_; }
  bool IsOut(int16_t betNbr) const { return betNbr != 0 && running_.count(betNbr) == 0; }
  int16_t Slot(int16_t betNbr) const {
    auto it = firstNamed_.find(betNbr);
    return it == firstNamed_.end() ? 0 : it->second;
  }

 private:
  int16_t race_;
  std::unordered_set<int16_t> running_;                 // numbers an unscratched racer carries
  std::unordered_map<int16_t, int16_t> firstNamed_;     // number -> lowest named slot
};

}  // namespace q
