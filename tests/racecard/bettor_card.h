#pragma once
// A small card of bettors, tickets and bets for the bettor tests, built on the running card.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "core/errors.h"
#include "core/race_card.h"
#include "core/store.h"

namespace q {
// Failure messages show money as plain decimals.
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.ToPlainString(); }
}  // namespace q

namespace btest {

using q::Money;

inline Money M(const char* text) {
  auto m = Money::Parse(text);
  EXPECT_TRUE(m.has_value()) << text;
  return m.value_or(Money{});
}

// The running card, grown the way the program grows it.
struct BettorCard {
  q::RaceCard& card = q::g.card;

  // Appends a bettor ("" for a deleted slot); returns its number.
  int16_t Bettor(const std::string& name, const std::string& email = "", const std::string& phone = "",
                 const std::string& info = "") {
    int16_t k = q::GrowBettors(card);
    q::Bettor& b = card.Bettors(k);
    b.Name = name;
    b.Email = email;
    b.Phone = phone;
    b.Info = info;
    return k;
  }
  // Appends a ticket of `bettor` in `race`; returns its number.
  int32_t Ticket(int16_t bettor, int16_t race = 1, const char* amtBet = "0", const char* amtWon = "0") {
    int32_t t = card.LastTicketNbr + 1;
    q::GrowTicketsTo(card, t);
    q::Ticket& ticket = card.Tickets(t);
    ticket.TicketNbr = t;
    ticket.Race = race;
    ticket.Bettor = bettor;
    ticket.AmtBet = M(amtBet);
    ticket.AmtWon = M(amtWon);
    return t;
  }
  // Puts a bet of `ticket` into a new slot of `race`: `amount` per combination or part, `total`
  // its whole cost; returns the slot.
  int32_t Bet(int32_t ticket, int16_t race, int16_t betType, const char* amount, const char* total,
              bool boxed = false) {
    int32_t slot = q::GrowBets(card);
    q::Bet& bet = card.Bets(race, slot);
    bet.TicketNbr = ticket;
    bet.BetType = betType;
    bet.Amount = M(amount);
    bet.Total = M(total);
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
