#pragma once
// Pools and current odds of one race for the odds board and the printed odds report. Odds are
// odds to 1 (profit per unit bet) from the pool net of the holdback, as a double, not rounded to
// a payout unit. The routines read the race card at the moment of the call, write only into the
// table they are given, and keep nothing between calls.
#include <cstdint>

#include "core/money.h"
#include "core/table.h"

namespace q {

// Values of the odds tables besides real odds.
inline constexpr double kOddsNoMoney = -1;        // nobody bet the racer (or the pair)
inline constexpr double kOddsScratched = 0;       // Win, Exacta, Daily Double: a racer is scratched
inline constexpr double kOddsNotRunning = -2;     // Place, Show: scratched, or betting number 0
inline constexpr double kOddsTinyShare = 0.000001;  // Place, Show: money on it, no share left

// (bet type 0..11, row): row 0 the invalid first picks, rows 1..MaxRacerIdx the racer slots,
// row MaxRacerIdx + 1 the totals of each bet type.
using PoolsTable = Table2<Money>;
// Racer slot 0..MaxRacerIdx; element 0 is never written.
using OddsTable = Table<double>;
// (slot of the first racer, slot of the second racer), each 0..MaxRacerIdx.
using PairOddsTable = Table2<double>;

// Empty tables of the bounds the routines need; `extraRows` more pools rows beyond the totals.
PoolsTable NewPoolsTable(int32_t extraRows = 0);
OddsTable NewOddsTable();
PairOddsTable NewPairOddsTable();

// Adds every stored bet of the race into the table (which the caller hands over all zero):
// Win, Place, Show and Across the Board amounts by the row of their first pick's betting
// interest (FindRacerIdx), every other type's Total into its totals row only.
void AccumulatePools(int16_t race, PoolsTable& pools);

void CalcWinOdds(int16_t race, OddsTable& odds);
// betType 2 Place or 3 Show.
void CalcPlaceShowOdds(int16_t race, OddsTable& odds, int16_t betType);
void CalcExactaOdds(int16_t race, PairOddsTable& odds);
// Whether the bet's picks cover the ordered pair of racers (the bet type is not looked at).
bool ExactaBetCovers(int16_t race, int32_t betSlot, int16_t firstSlot, int16_t secondSlot);
// Pairs of a racer of the race and a racer of the next race; the race is 0 to 20.
void CalcDailyDoubleOdds(int16_t race, PairOddsTable& odds);

}  // namespace q
