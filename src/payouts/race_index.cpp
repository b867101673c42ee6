#include "payouts/race_index.h"

#include <algorithm>

#include "core/store.h"

namespace q {

RaceIndex::RaceIndex(int16_t race) : race_(race) {
  g.card.Races(race);  // the same subscript check as a direct lookup
  const RaceCard& card = g.card;
  for (int32_t s = 1; s <= card.MaxRacerIdx; ++s) {
    const Racer& r = card.Racers(race, s);
    if (!r.Scratched) {
      const auto n = static_cast<uint16_t>(r.BetNbr);
      running_.set(n);
      if (n < 64) low_ |= uint64_t{1} << n;
      else onlyLow_ = false;
    }
    if (!r.Name.empty()) firstNamed_.emplace_back(r.BetNbr, static_cast<int16_t>(s));
  }
  // By number, the lowest slot first of each; then one entry a number.
  std::stable_sort(firstNamed_.begin(), firstNamed_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  firstNamed_.erase(std::unique(firstNamed_.begin(), firstNamed_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                    firstNamed_.end());
}

int16_t RaceIndex::Slot(int16_t betNbr) const {
  auto it = std::lower_bound(firstNamed_.begin(), firstNamed_.end(), betNbr, [](const auto& e, int16_t n) { return e.first < n; });
  return it != firstNamed_.end() && it->first == betNbr ? it->second : 0;
}

}  // namespace q
