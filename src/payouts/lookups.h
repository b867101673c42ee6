#pragma once
// Questions about one race of the shared race card: which races have results, which betting
// numbers are out, which numbers finished in the paying positions, how racers are labelled and
// sorted. They read the tables at the moment of the call and change nothing; an index outside
// the tables raises "Subscript out of range" for the caller's handler.
#include <array>
#include <cstdint>
#include <string>

#include "core/table.h"

namespace q {

// The last race 20 down to 1 whose first finisher is entered; 0 when none is.
int16_t LastRaceWithResults();

// True when no unscratched racer of the race carries the number (0 is never out). A coupled
// entry is out only when every racer of it is scratched.
bool IsBetNbrOut(int16_t race, int16_t betNbr);

// The first three different betting numbers in finishing order ("Not Available" counts as 0);
// elements 1 to 3, 0 where there is none.
using WinNumbers = FixedArray<int16_t, 1, 3>;
void WinningBetNumbers(int16_t race, WinNumbers& numbers);
// The same rule over the betting numbers of positions 1 to 5 (element 0 unused), for finishers
// that are chosen but not stored yet.
using FinishingNumbers = std::array<int16_t, 6>;
void WinningNumbersOf(const FinishingNumbers& byPosition, WinNumbers& numbers);

// Number of the bet's six picks that are not 0.
int16_t BetPickCount(int16_t race, int32_t betSlot);

// Label and sort key of a racer by RacerIdMode (empty for an unknown mode).
std::string RacerSortKey(int16_t race, int16_t racerSlot);
std::string RacerLabel(int16_t race, int16_t racerSlot);

// The lowest named slot carrying the number (scratched racers included); 0 when none.
int16_t FindRacerIdx(int16_t race, int16_t betNbr);

// Betting interests as the place and show odds count them: a coupled entry once, a scratched
// racer always, the empty slots once between them.
int16_t CountBettingInterests(int16_t race);

// Named, unscratched racers of a race 1 to 20; 0 for any other race.
int16_t CountRunners(int16_t race);

}  // namespace q
