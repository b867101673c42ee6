#pragma once
// The bet list: the stored bets that pass the bet list window's four filters, one row per bet,
// grouped by ticket in ticket order with a thin separator row after each ticket's bets, and the
// totals of the listed bets. Built afresh from the race card on every call; nothing is cached.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/money.h"

namespace q {

struct BetListFilter {
  int16_t Race = 0;     // 0: races 1 to 20
  int16_t Bettor = 0;   // 0: every bettor
  int16_t BetType = 0;  // 0: every type; Win, Place and Show take in Across the Board bets too
  bool WinnersOnly = false;  // only bets with a payoff above zero
};

inline constexpr int kBetListCols = 14;
// The grid's columns: 0 race and 1 slot of the bet behind a row, 13 the sort key (all three
// hidden); 2 to 6 per ticket, 7 to 12 per bet.
enum BetListCol : int {
  blcRace = 0, blcSlot = 1, blcTicket = 2, blcRaceName = 3, blcBettor = 4, blcCollected = 5, blcDistributed = 6,
  blcTotal = 7, blcWon = 8, blcAmount = 9, blcBetType = 10, blcBox = 11, blcPicks = 12, blcKey = 13,
};

// The grid's head row.
inline constexpr const char* kBetListHeads[kBetListCols] = {"", "", "Ticket", "Race", "Bettor", "Coll'd", "Dist'd",
                                                            "Tot Bet", "Won", "Bet Amt", "Bet Type", "Box", "Picks", ""};

struct BetListRow {
  int32_t Ticket = 0;
  int16_t Race = 0;    // the ticket's race
  int32_t Slot = 0;    // the bet's slot in Bets(Race); unused for a separator
  bool Separator = false;
};

struct BetList {
  BetListFilter Filter;
  std::vector<BetListRow> Rows;  // in the order shown
  Money TotalBet, TotalWon, TotalCollected, TotalDistributed;
  // The collected and distributed columns and totals (and the net line) are shown only without a
  // bet type filter and with all bets listed.
  bool ShowCollected = true;
  // (bet - collected) - (won - distributed): due in when zero or more, owed out below zero.
  Money Net() const { return (TotalBet - TotalCollected) - (TotalWon - TotalDistributed); }
  std::string DueText() const;
};

inline constexpr const char* kNetHead = "A net of ";
inline constexpr const char* kNetDueIn = " is due in for listed bets.";
inline constexpr const char* kNetOwedOut = " is owed out for listed bets.";

BetList BuildBetList(const BetListFilter& filter);

// The texts of the rows' cells, read from the race card as it is now. A separator row is empty
// but for its sort key, the ticket's key followed by "a". Rows are best asked for in their order:
// a ticket's texts are then made once for all its bet rows.
using BetListCells = std::array<std::string, kBetListCols>;
class BetListCellWriter {
 public:
  explicit BetListCellWriter(const BetList& list) : list_(list) {}
  const BetListCells& Cells(const BetListRow& row);

 private:
  const std::string& Amount(Money m);
  const BetList& list_;
  BetListCells cells_;
  int32_t ticket_ = 0;  // whose texts cells 2 to 6 and 13 hold
  // The texts of recent amounts: a list repeats a few amounts over and over.
  struct AmountText {
    int64_t Raw = -1;
    std::string Text;
  };
  std::array<AmountText, 64> amounts_;
};
// One row's cells (for a row on its own).
void BetListRowCells(const BetList& list, const BetListRow& row, BetListCells& cells);

// The picks text of a bet: a blank, then its picks above zero joined by ","; for an Exacta,
// Trifecta, Daily Double or Pick bet with correct picks in a race with results, what they won.
std::string BetPicksText(int16_t race, int32_t slot);

}  // namespace q
