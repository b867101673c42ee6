#pragma once
// Small routines over the open race card: freeing a bet slot and choosing the race to open on.
#include <cstdint>

namespace q {

// Empties Bets(race, slot) for reuse; the payoff fields and TicketNbr are kept.
void ClearBetSlot(int race, int32_t slot);

// DefaultRace moves forward to the next named race when the race it names has no name.
void AdvanceToNamedRace();
// SelRace becomes the default race (moved forward to a named race first).
void SyncSelectedRace();
// The first named race without results from `from` on, wrapping round to race 1; 0 when none.
int16_t NextOpenRace(int from);

}  // namespace q
