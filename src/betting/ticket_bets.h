#pragma once
// The open transaction as the ticket chooser and the bet entry change it (its tables grow, are
// searched and freed through betting/transaction.h): the bets of the ticket open in the bet entry
// (TempBets), a copy of its bets in the transaction that is laid back into TranBets only when the
// ticket is accepted; what accepting or cancelling the ticket does to its entry.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "betting/bet_rules.h"
#include "core/money.h"
#include "core/store.h"

namespace q {

// TempBets := a copy of every bet of TranBets that carries g.SelTicket.
void LoadTempBets();
// The bets of TranBets carrying g.SelTicket are emptied, then the TempBets that are bets are laid
// into the free elements of TranBets in their order (new ones at the end when none is free).
void SaveTempBets();
// The bet of the edit area into TempBets(CurTempBet), or a new element when CurTempBet is 0, for
// the ticket of the entry CurTranTicket in race SelRace. Boxed is kept only for an Exacta or
// Trifecta. Payoff, BetSlot, WinCombos and CorrectPicks stay as they are.
void StoreTempBet(const BetDraft& bet, Money total);
// TempBets(index) stops being a bet (type 0, no amounts, no picks); the grid and the ticket drop it.
void DeleteTempBet(int16_t index);

// The ticket's bets as the bet entry's grid shows them, with the sum of their totals.
struct TicketBetRow {
  int16_t TempIndex = 0;
  std::array<std::string, 7> Cells;  // Original Bet#, Bet Total, Bet Amt, Bet Type, Box, Picks, Tran Bet#
};
struct TicketBets {
  std::vector<TicketBetRow> Rows;
  Money Total;
};
TicketBets ListTicketBets();
// The "Picks" cell: the picks that are not 0, each with its leading blank, joined by ", ".
std::string PicksText(const TranBet& bet);

// Accept Ticket's change to the entry CurTranTicket by TicketAction: a new ticket takes the
// ticket total (or is cancelled when it has no bet), an edited one the total and the amount won.
void UpdateAcceptedEntry(Money ticketTotal);
// A close that keeps nothing of this opening: the entry is dropped when it joined the transaction
// for this opening ("New " or "Edit" when the bet entry opened on it) and is still the last one;
// its bets leave the transaction with it, and a new ticket gives its number back.
void DropTicketFromTransaction(bool joinedForThisOpening);

}  // namespace q
