/*
 * Works directly on the running card in g, where a race can be chosen only if its Name is filled.
 * SyncSelectedRace lets AdvanceToNamedRace settle DefaultRace before copying it to SelRace.
 */
#include "core/race_helpers.h"

#include "core/store.h"

namespace q {

void ClearBetSlot(int race, int32_t slot) {
  Bet& b = g.card.Bets(race, slot);
  b.Amount = Money{};
  b.Total = Money{};
  b.Boxed = false;
  b.Picks.Fill(0);
  b.BetType = 0;
}

void AdvanceToNamedRace() {
  int d = g.card.DefaultRace;
  if (d != 0 && !g.card.Races(d).Name.empty()) return;
  // Searches forward only: when no later race is named, DefaultRace stays unchanged.
  for (int r = d + 1; r <= kRaceCount; ++r) {
    if (!g.card.Races(r).Name.empty()) {
      g.card.DefaultRace = static_cast<int16_t>(r);
      return;
    }
  }
}

void SyncSelectedRace() {
  int d = g.card.DefaultRace;
  if (d == 0 || g.card.Races(d).Name.empty()) AdvanceToNamedRace();
  g.SelRace = g.card.DefaultRace;
}

int16_t NextOpenRace(int from) {
  if (from < 0) Raise(ErrSubscript);
  auto open = [](int r) { const Race& race = g.card.Races(r); return !race.Name.empty() && race.Results(1) == 0; };
  for (int r = from; r <= kRaceCount; ++r)
    if (open(r)) return static_cast<int16_t>(r);
  // With from 18, races 18 to 20 are tried above, then 1 to 20 here.
  for (int r = 1; r <= kRaceCount; ++r)
    if (open(r)) return static_cast<int16_t>(r);
  return 0;
}

}  // namespace q
