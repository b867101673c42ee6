/*
 * Defines the global store and the operations that start, empty, replace or enlarge its card.
 * Installing a card or growing racers also resizes setup.RacersEdit, so both tables accept the
 * same slots.
 */
#include "core/store.h"

#include "core/errors.h"

namespace q {

QuendleModule g;

void ResetProgramState() { g = QuendleModule{}; }

void InitStoreAtStartup() {
  g.card.Racers.Redim(21, 1);
  g.card.Bets.Redim(21, 1);
  g.card.Bettors.Redim(1);
  g.card.Tickets.Redim(1);
  g.DataChanged = false;
  static const char* kNames[] = {"Win", "Place", "Show", "Exacta", "Trifecta", "Daily Double",
                                 "Pick 3", "Pick 4", "Pick 5", "Pick 6", "Across the Board"};
  for (int k = 1; k <= kBetTypeCount; ++k) g.BetTypeName(k) = kNames[k - 1];
  for (int r = 1; r <= kRaceCount; ++r) g.card.Racers(r, 0).Name = kNotAvailable;
}

void ResetRaceCard() {
  ResetRaceCard(g.card);
  g.DataChanged = false;
}

void InstallRaceCard(RaceCard card) {
  g.card = std::move(card);
  // Edits in slots that remain are kept; those beyond the new range are cut.
  g.setup.RacersEdit.RedimPreserve(g.card.MaxRacerIdx + 1);
}

int16_t GrowRacers() {
  // At 32767 the overflow is raised here, before the counter or either table changes.
  GrowRacersTo(To16(static_cast<long long>(g.card.MaxRacerIdx) + 1));
  return g.card.MaxRacerIdx;
}

void GrowRacersTo(int16_t maxRacerIdx) {
  GrowRacersTo(g.card, maxRacerIdx);
  g.setup.RacersEdit.RedimPreserve(maxRacerIdx + 1);
}

}  // namespace q
