#pragma once
// What the odds board shows: the views its list offers for a race, and each view's grid (heads,
// column widths, rows in the order shown) worked out afresh from the pool and odds calculators.
// The board fills its grid from these; nothing here changes the race card.
#include <cstdint>
#include <string>
#include <vector>

#include "payouts/board_common.h"

namespace q {

// View codes, the item data of the board's view list.
inline constexpr int kViewPools = 0;
inline constexpr int kViewWin = 1;
inline constexpr int kViewPlace = 2;
inline constexpr int kViewShow = 3;
inline constexpr int kViewExacta = 4;
inline constexpr int kViewDailyDoubleNext = 61;   // the Daily Double whose first leg is the race
inline constexpr int kViewDailyDoublePrior = 62;  // the Daily Double whose second leg is the race

inline constexpr const char* kBettingPoolsView = "Betting Pools";
inline constexpr const char* kNoBets = "No Bets";
inline constexpr const char* kScratchedCell = " Scratched";
inline constexpr const char* kInvalidBets = "Invalid bets";
inline constexpr const char* kTotalsCaption = "Totals:";

// The views a race offers, in list order: "Betting Pools", Win, Place, Show, Exacta and the two
// Daily Doubles ("Daily Double ( 3, 4 )", "Daily Double ( 2, 3 )") where the race card offers
// them. Empty for race 0.
std::vector<ListEntry> OddsViewEntries(int16_t race);

// Odds to 1 as the board shows them: a blank, the fraction's numerator, " - ", its denominator
// ("  5 -  2" for 2.6, "  7 - 1" for 7.4).
std::string OddsText(double odds);

struct OddsViewGrid {
  std::vector<std::string> Heads;            // row 0, every cell centred
  std::vector<int> Widths;                   // twips; the last column, the sort key, is 0
  std::vector<int> CenteredCols;             // data columns shown centred
  std::vector<std::vector<std::string>> Rows;  // the data rows in the order shown, a cell per column
};

// One view of a race (a view code of the table above; another code gives no grid at all).
OddsViewGrid OddsViewFor(int16_t race, int view);

OddsViewGrid PoolsView(int16_t race);
OddsViewGrid WinOddsView(int16_t race);
OddsViewGrid PlaceShowOddsView(int16_t race, int16_t betType);
OddsViewGrid ExactaOddsView(int16_t race);
OddsViewGrid DailyDoubleOddsView(int16_t race, int view);

// The race the board selects when it fills its race list for `race` (the default race): with
// "All" the race itself, else the first race listed; with "Unfinished" the race itself while it
// has no first finisher, else the next open race (NextOpenRace). 0 when the list has none to give.
int16_t OddsBoardListRace(const std::vector<ListEntry>& races, bool unfinished, int16_t race);

}  // namespace q
