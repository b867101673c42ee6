#pragma once
// The race and bet-type pick lists of the bet list and the odds report chooser, and the bet
// list's bettor list: their entries (text and item data) in the order the lists show them.
#include <cstdint>
#include <string>
#include <vector>

#include "payouts/board_common.h"  // ListEntry: a text and the number in its item data

namespace q {

inline constexpr const char* kAllRaces = "All Races";
inline constexpr const char* kAllBettors = " All Bettors";  // its blank keeps it first
inline constexpr const char* kAllBetTypes = "All Bet Types";
inline constexpr const char* kBettingPools = "Betting Pools";
inline constexpr const char* kDailyDoublePrior = "Daily Double (prior race)";

// Odds report codes besides the bet types 1 to 6.
inline constexpr int16_t kOddsAll = 0;
inline constexpr int16_t kOddsPools = 99;
inline constexpr int16_t kOddsDailyDoublePrior = 62;

// "All Races" (0) when asked, then every named race 1 to 20 (RaceEntryText: its number padded to
// width 5, " - " and its name).
std::vector<ListEntry> RaceEntries(bool allRaces);

// The bet types race `race` offers (every type for race 0): "All Bet Types" (0) and "Betting
// Pools" (99) when asked; types 1 to 10 in order (only Win, Place, Show, Exacta and Daily Double
// when oddsOnly); "Across the Board" (11) right after Show when asked and Win, Place and Show
// are all in; "Daily Double (prior race)" (62) right after Daily Double when oddsOnly and the
// race is 0, or 2 to 20 with the race before it offering Daily Double.
std::vector<ListEntry> BetTypeEntries(bool allTypes, bool pools, bool oddsOnly, bool acrossTheBoard, int16_t race);

// " All Bettors" (0), then every bettor with a name, sorted by name without regard to case.
std::vector<ListEntry> BettorEntries();

}  // namespace q
