#pragma once
// The payout engine: from a race's results, its cells of Payouts, the payoffs of its bets and of
// the Daily Double and Pick sequences that include it, and the totals of the tickets those bets
// belong to.
//
// Money is computed in Money; only ratios, the percentage holdback and the minimum ratio pass
// through double, each converted back with Money::FromDouble. A pool without winning money is
// put to the operator through the NoWinnerPort (payouts/no_winner.h).
//
// Errors are not trapped: a run-time error (overflow 6, subscript 9) leaves the calculation
// where it stopped and goes to the caller. What was written stays: DataChanged is already set,
// the race's cells are cleared or partly rewritten, bets already passed carry their new figures,
// the others their old ones, and the ticket totals are those of before the call. Saving the
// race's results again after the cause is fixed recomputes everything from scratch.
#include <cstdint>
#include <functional>

#include "payouts/lookups.h"

namespace q {

// State the engine shares with the payouts board: the race being calculated or shown, and its
// first three distinct betting numbers in finishing order.
struct PayoutBoardState {
  int16_t PayRace = 0;
  WinNumbers WinNbrs;
};

// Recomputes everything that depends on the results of race g.SelRace, in this order: board
// state, DataChanged, the race's cells, refunds and pools, Win, Place, Show, Exacta, Trifecta,
// the multi-race sequences that include the race, the totals of the tickets whose bets these
// passes paid differently (rebuilt from all of their bets; no other ticket's bets changed), the
// display step, the totals of the race's tickets. `displayPayouts` is the board's display step
// (it may set board.PayRace to the race its list shows); an empty function skips it.
void CalcPayouts(PayoutBoardState& board, const std::function<void()>& displayPayouts = {});

// Rebuilds AmtBet and AmtWon of every ticket 1 to LastTicketNbr from its bets (slots FirstBet
// to LastBet of its race that carry its number and a bet type). One pass over the bets.
void RecalcTicketTotals();
// The same for the tickets of one race that have a bettor.
void RecalcRaceTickets(int16_t race);

// The board shows a race without results: every bet of the race, and every Daily Double and
// Pick bet whose sequence includes it, loses its payoff (and its parts and counts).
void ClearRacePayoffs(int16_t race);

// The passes CalcPayouts runs, for the board and for tests; each works on board.PayRace.
void CalcRefundsAndPools(const PayoutBoardState& board);
void CountExoticCorrect(const PayoutBoardState& board, int16_t race, int32_t slot);
void CountLegsCorrect(int16_t firstRace, int32_t slot);
void PayWin(const PayoutBoardState& board);
void PayPlace(const PayoutBoardState& board);
void PayShow(const PayoutBoardState& board);
void PayExotic(const PayoutBoardState& board, int16_t betType);
void PayMultiRace(const PayoutBoardState& board, int16_t firstRace, int16_t betType);

}  // namespace q
