#pragma once
// The open transaction of the betting window: its entries g.betting.TranTickets(1..TranTicketCount)
// and their bets g.betting.TranBets(1..TranBetCount), a bet belonging to the entry whose
// TicketNbr it carries. Nothing here touches the race card; Finish commits (betting/commit.h).
//
// For the ticket chooser and the bet entry: AppendTranTicket and AppendTranBet grow the tables
// by the growth rule, FindEntry finds the live entry of a ticket number, and CancelEntry is how
// an entry leaves the transaction (Remove Ticket, and a new ticket accepted without bets).
#include <cstdint>
#include <string>
#include <vector>

#include "core/money.h"
#include "core/store.h"

namespace q {

// The action codes by what the commit does with the entry ("Coll" is taken as "Cash").
bool IsCancelled(const TranTicket& e);    // "Canc": skipped everywhere but the recovery lines
bool IsNewTicket(const TranTicket& e);    // "New ", "ENew": a ticket this transaction numbered
bool IsEditedTicket(const TranTicket& e); // "Edit", "ReEd": a stored ticket whose bets change
bool IsCashEntry(const TranTicket& e);    // "Cash", "Coll": a stored ticket settled
inline bool IsStoredTicket(const TranTicket& e) { return IsEditedTicket(e) || IsCashEntry(e); }

// An empty transaction: both tables 0 To 1, every counter and CurTranTicket, SelTranBet 0.
void ResetTransaction();

// One more entry (bet): the count is raised, the table grows to count + 1 keeping its contents;
// returns the new element's index, which starts empty.
int32_t AppendTranTicket();
int32_t AppendTranBet();

// The first entry that carries ticket number `ticketNbr` (never 0), 0 when none does. A
// cancelled entry carries no number, so it is never found.
int32_t FindEntry(int32_t ticketNbr);

// Entry `entry` leaves the transaction: its action becomes "Canc" and its ticket number 0, and
// every bet that carried the number is emptied (Amount, BetType, TicketNbr, Total 0). So no
// entry of the transaction names that number any more: the chooser refuses it as an invalid
// number, and a new ticket's number is never handed out again in this transaction.
void CancelEntry(int32_t entry);

// At least one entry is not cancelled: closing the window asks to keep the changes.
bool TransactionChanged();

// The betting window's summary: one row per entry that is not cancelled, in table order.
struct SummaryRow {
  int32_t Entry = 0;         // index in TranTickets
  std::string Action;        // "New ticket", "Edit ticket", "Cash ticket", "Collect ticket"
  std::string Ticket;        // the number as plain digits; empty for 0
  std::string Bettor;
  std::string Race;          // " 3 - Derby"; empty for race 0
  std::string Amount;        // the entry amount, "$#,#.00"
};
struct TransactionSummary {
  std::vector<SummaryRow> Rows;
  Money Bet, Cashed, Collected;
  std::string BetText, CashedText, CollectedText, NetText;
};
TransactionSummary SummarizeTransaction();

// The four totals before the first summary.
inline constexpr const char* kZeroTotal = "$0.00";

}  // namespace q
