/*
 * Keeps the rules for naming, storing, deleting and totalling bettors, working on the card and
 * open transaction passed in. A deleted bettor is a slot with an empty name, which StoreBettor may
 * refill through SlotForNewBettor. Totals are summed afresh from bets and tickets, not taken from
 * the record.
 */
#include "racecard/bettors.h"

#include "core/errors.h"

namespace q {

bool BettorNameTaken(const RaceCard& card, const std::string& name, int16_t self) {
  for (int k = 1; k <= card.BettorCount; ++k)
    if (k != self && card.Bettors(k).Name == name) return true;
  return false;
}

BettorCheck CheckBettor(const RaceCard& card, int16_t self, const BettorEntry& entry) {
  if (entry.Name.empty()) return BettorCheck::NameRequired;
  if (BettorNameTaken(card, entry.Name, self)) return BettorCheck::NameTaken;
  return BettorCheck::Ok;
}

bool TicketsNameBettor(const RaceCard& card, const BettingState& tran, int16_t bettor) {
  for (int32_t t = 1; t <= card.LastTicketNbr; ++t)
    if (card.Tickets(t).Bettor == bettor) return true;
  // An entry of the open transaction becomes a stored ticket when the transaction is finished.
  for (int e = 1; e <= tran.TranTicketCount; ++e)
    if (tran.TranTickets(e).Bettor == bettor) return true;
  return false;
}

int16_t SlotForNewBettor(RaceCard& card, const BettingState& tran) {
  for (int k = 1; k <= card.BettorCount; ++k) {
    auto slot = static_cast<int16_t>(k);
    // Both tests are needed: if slot 3 is blank but a ticket still names 3, the search moves on.
    if (card.Bettors(slot).Name.empty() && !TicketsNameBettor(card, tran, slot)) return slot;
  }
  return GrowBettors(card);
}

int16_t StoreBettor(RaceCard& card, const BettingState& tran, int16_t self, const BettorEntry& entry) {
  // Choosing a slot may grow the table, so it is done before a reference into the table is taken.
  int16_t slot = self != 0 ? self : SlotForNewBettor(card, tran);
  // A reused slot's totals are 0 already: deleting cleared them.
  Bettor& b = card.Bettors(slot);
  b.Name = entry.Name;
  b.Phone = entry.Phone;
  b.Email = entry.Email;
  b.Info = entry.Info;
  return slot;
}

void ClearBettor(Bettor& bettor) {
  bettor.TotalBet = Money{};
  bettor.TotalWon = Money{};
  bettor.Email.clear();
  bettor.Info.clear();
  bettor.Name.clear();
  bettor.Phone.clear();
}

namespace {

// The range test comes first, so a ticket number of 0 or past the last ticket never indexes the
// table.
bool TicketOf(const RaceCard& card, int32_t ticket, int16_t bettor) {
  return ticket >= 1 && ticket <= card.LastTicketNbr && card.Tickets(ticket).Bettor == bettor;
}

}  // namespace

Money TotalBetOf(const RaceCard& card, int16_t bettor) {
  Money sum;
  for (int r = 1; r <= kRaceCount; ++r) {
    for (int32_t s = 1; s <= card.MaxBetIdx; ++s) {
      const Bet& bet = card.Bets(r, s);
      if (bet.BetType != 0 && TicketOf(card, bet.TicketNbr, bettor)) sum += bet.Total;
    }
  }
  return sum;
}

Money TotalWonOf(const RaceCard& card, int16_t bettor) {
  Money sum;
  for (int32_t t = 1; t <= card.LastTicketNbr; ++t)
    if (card.Tickets(t).Bettor == bettor) sum += card.Tickets(t).AmtWon;
  return sum;
}

std::string TotalText(Money total) {
  // Exact from the money itself, as the number-to-text rule writes it: no 0 before the point.
  std::string text = total.ToPlainString();
  bool negative = total.Raw() < 0;
  size_t digits = negative ? 1 : 0;
  // The sign is stepped over first: "-0.5" becomes "-.5" and "0.5" becomes " .5", while "10.5" and
  // a plain "0" keep their zeros.
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  return negative ? text : " " + text;
}

}  // namespace q
