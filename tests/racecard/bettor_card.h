#pragma once
// A small card of bettors, tickets and bets for the bettor tests, built on the running card.
#include <string>

#include "core/errors.h"
#include "core/race_card.h"
#include "core/store.h"

namespace btest {

using q::Money;

// A bettor record with its four texts.
inline q::Bettor Person(const std::string& name, const std::string& email = "", const std::string& phone = "",
                        const std::string& info = "") {
  q::Bettor b;
  b.Name = name;
  b.Email = email;
  b.Phone = phone;
  b.Info = info;
  return b;
}

// Appends `record` to a list of imported bettors as the reader gives it (Include True); returns
// its number.
inline int16_t AppendImported(q::Table<q::Bettor>& list, int16_t& count, q::Bettor record) {
  count = q::To16(count + 1);
  list.RedimPreserve(count + 1);
  record.Include = true;
  list(count) = record;
  return count;
}

// The running card, grown the way the program grows it.
struct BettorCard {
  q::RaceCard& card = q::g.card;

  // Appends a bettor ("" for a deleted slot); returns its number.
  int16_t Bettor(const std::string& name, const std::string& email = "", const std::string& phone = "",
                 const std::string& info = "") {
    int16_t k = q::GrowBettors(card);
    card.Bettors(k) = Person(name, email, phone, info);
    return k;
  }
  // Appends a ticket of `bettor` in `race`; returns its number.
  int32_t Ticket(int16_t bettor, int16_t race = 1, Money amtBet = {}, Money amtWon = {}) {
    int32_t t = card.LastTicketNbr + 1;
    q::GrowTicketsTo(card, t);
    q::Ticket& ticket = card.Tickets(t);
    ticket.TicketNbr = t;
    ticket.Race = race;
    ticket.Bettor = bettor;
    ticket.AmtBet = amtBet;
    ticket.AmtWon = amtWon;
    return t;
  }
  // Puts a bet of `ticket` into a new slot of `race`: `amount` per combination or part, `total`
  // its whole cost; returns the slot.
  int32_t Bet(int32_t ticket, int16_t race, int16_t betType, Money amount, Money total, bool boxed = false) {
    int32_t slot = q::GrowBets(card);
    q::Bet& bet = card.Bets(race, slot);
    bet.TicketNbr = ticket;
    bet.BetType = betType;
    bet.Amount = amount;
    bet.Total = total;
    bet.Boxed = boxed;
    return slot;
  }
};

// The error number a call raises; 0 when it raises none.
template <class F>
int RaisedError(F&& call) {
  try {
    call();
  } catch (const q::RuntimeError& e) {
    return e.Number;
  }
  return 0;
}

}  // namespace btest
