/*
 * Builds the entries of the race, bet type and bettor lists as pairs of text and number. The entry
 * standing for everything comes first and carries 0, which the code reading a selection takes as
 * no restriction.
 */
#include "reports/pick_lists.h"

#include <algorithm>

#include "core/store.h"
#include "core/text.h"

namespace q {

std::vector<ListEntry> RaceEntries(bool allRaces) {
  std::vector<ListEntry> out;
  if (allRaces) out.push_back({kAllRaces, 0});
  for (ListEntry& e : NamedRaceEntries()) out.push_back(std::move(e));
  return out;
}

std::vector<ListEntry> BetTypeEntries(bool allTypes, bool pools, bool oddsOnly, bool acrossTheBoard, int16_t race) {
  const RaceCard& card = g.card;
  std::vector<ListEntry> out;
  if (allTypes) out.push_back({kAllBetTypes, 0});
  if (pools) out.push_back({kBettingPools, kOddsPools});
  int straight = 0;  // Win, Place and Show added
  for (int16_t k = btWin; k <= btPick6; ++k) {
    // Race 0 stands for all races, so no single race's offer limits the types.
    const bool available = race == 0 || card.Races(race).BetTypeAllowed(k);
    const bool listed = !oddsOnly || k <= btExacta || k == btDailyDouble;
    if (available && listed) {
      out.push_back({g.BetTypeName(k), k});
      if (k <= btShow) ++straight;
    }
    // Offered only when win, place and show were all added, and placed right after show.
    if (k == btShow && acrossTheBoard && straight == 3) out.push_back({g.BetTypeName(btAcrossTheBoard), btAcrossTheBoard});
    // The prior double belongs to the race before, so that race's offer decides; race 1 has none.
    if (k == btDailyDouble && oddsOnly &&
        (race == 0 || (race >= 2 && race <= kRaceCount && card.Races(race - 1).BetTypeAllowed(btDailyDouble))))
      out.push_back({kDailyDoublePrior, kOddsDailyDoublePrior});
  }
  return out;
}

std::vector<ListEntry> BettorEntries() {
  const RaceCard& card = g.card;
  std::vector<ListEntry> named;
  for (int16_t b = 1; b <= card.BettorCount; ++b) {
    const std::string& name = card.Bettors(b).Name;
    if (!name.empty()) named.push_back({name, b});
  }
  // Sorted without regard to letter case; namesakes stay in bettor number order.
  std::stable_sort(named.begin(), named.end(),
                   [](const ListEntry& a, const ListEntry& b) { return ToUpperAscii(a.Text) < ToUpperAscii(b.Text); });
  std::vector<ListEntry> out{{kAllBettors, 0}};
  out.insert(out.end(), named.begin(), named.end());
  return out;
}

}  // namespace q
