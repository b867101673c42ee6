#pragma once
// The bettor list's rules, apart from its windows: which name a bettor may have, which slot a new
// bettor takes, what deleting does and what the editor shows as the bettor's totals.
//
// A bettor's number (its slot in Bettors) is what tickets store, so a slot is never handed to a
// new person while a ticket still names it: the new bettor would inherit the old one's tickets
// and balances.
#include <cstdint>
#include <string>

#include "core/money.h"
#include "core/race_card.h"
#include "core/store.h"

namespace q {

// The editor's four boxes, stored as typed (no trimming, no length limit).
struct BettorEntry {
  std::string Name, Phone, Email, Info;
};

enum class BettorCheck { Ok, NameRequired, NameTaken };

// Whether some bettor 1..BettorCount other than `self` has exactly `name` (case and blanks
// counting). A deleted slot never matches a name that is not empty.
bool BettorNameTaken(const RaceCard& card, const std::string& name, int16_t self);

// The editor's checks, in order: a name, then one that no other bettor has.
BettorCheck CheckBettor(const RaceCard& card, int16_t self, const BettorEntry& entry);

// Whether a stored ticket 1..LastTicketNbr, or an entry of the open transaction, names `bettor`.
bool TicketsNameBettor(const RaceCard& card, const BettingState& tran, int16_t bettor);

// The slot of a new bettor: the first deleted slot that no ticket names, otherwise one more slot
// at the end (BettorCount raised; beyond 32767 raises the overflow error before anything changes).
int16_t SlotForNewBettor(RaceCard& card, const BettingState& tran);

// Saves the editor's boxes into bettor `self`, or into the slot of a new bettor when `self` is 0;
// returns the bettor's number. Run CheckBettor first.
int16_t StoreBettor(RaceCard& card, const BettingState& tran, int16_t self, const BettorEntry& entry);

// Deleting blanks the record in place (texts empty, totals 0); its tickets keep its number.
void ClearBettor(Bettor& bettor);

// What the bettor paid for its stored bets: the Total of every bet of races 1 to 20 whose ticket
// is the bettor's (a boxed or Across the Board bet counts whole, not per combination or part).
Money TotalBetOf(const RaceCard& card, int16_t bettor);
// What the bettor's stored tickets have won (their AmtWon).
Money TotalWonOf(const RaceCard& card, int16_t bettor);

// A sum as the editor's total labels show it: the number-to-text form, a blank before a
// non-negative number, no 0 before the point, no money formatting (12.50 shows " 12.5", 0.50
// " .5", nothing " 0").
std::string TotalText(Money total);

}  // namespace q
