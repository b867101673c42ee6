#pragma once
// What the payouts board shows for one race: the five finishers, the Win, Place and Show payouts
// of a $2.00 bet by paying position, and one row for every Exacta, Trifecta, Daily Double and Pick
// pool that the race closes; and the race its auto-run moves to. Read from the payout table the
// engine keeps: showing a race changes nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payouts/board_common.h"
#include "payouts/lookups.h"

namespace q {

inline constexpr const char* kNoRacesToDisplay = "No races to display";

struct ExoticPayoutRow {
  std::string Label;   // "Exacta - 4, 6", "Trifecta - 4, 6, 1 ( 2 correct)", "Daily Double - 3, 5"
  std::string Payout;  // as PayoutRatioText gives it
  friend bool operator==(const ExoticPayoutRow&, const ExoticPayoutRow&) = default;
};

struct PayoutsBoardView {
  std::array<std::string, kFinishingPositions + 1> Finishers;  // 1 to 5: "ProgramNbr - Name"
  WinNumbers WinNbrs;                                               // column 0 of the Win, Place, Show grid
  // Rows 1 to 3, columns 1 Win, 2 Place, 3 Show. Without results every cell is a single blank;
  // with results the cells below the diagonal that no pool pays are empty.
  std::array<std::array<std::string, 4>, 4> Wps;
  std::vector<ExoticPayoutRow> Exotics;  // in bet type order, only the pools the race shows
};

// The board's figures for a race 1 to 20.
PayoutsBoardView PayoutsBoardFor(int16_t race);

// The race the board opens on: g.SelRace, else the default race, else the last race with
// results; a race the list does not hold gives way to the first race it lists (0 when it is empty).
int16_t PayoutsBoardOpeningRace(const std::vector<ListEntry>& races);

// The race the auto-run shows after `shown`: the next listed race, round from race 20 to race 1,
// whose first finisher is entered, `shown` itself examined last; 0 when no listed race has one.
int16_t NextRaceWithResults(const std::vector<ListEntry>& races, int16_t shown);

}  // namespace q
