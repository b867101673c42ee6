#include "payouts/race_index.h"

#include "core/store.h"

namespace q {

RaceIndex::RaceIndex(int16_t race) : race_(race) {
  g.card.Races(race);  // the same subscript check as a direct lookup
  for (int32_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    const Racer& r = g.card.Racers(race, s);
    if (!r.Scratched) running_.insert(r.BetNbr);
    if (!r.Name.empty()) firstNamed_.emplace(r.BetNbr, static_cast<int16_t>(s));
  }
}

}  // namespace q
