#pragma once
// A small race card for the tests of the ticket chooser, the bet entry and the bet display:
// named races offering chosen bet types, racers, bettors, stored tickets with their bets, and
// transaction entries.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "core/race_card.h"
#include "core/store.h"

namespace q {
// Failure messages show money as plain decimals.
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.ToPlainString(); }
}  // namespace q

namespace ttest {

using q::g;
using q::Money;

// "2.30" as money; the test fails on a malformed literal.
inline Money M(const char* text) {
  auto m = Money::Parse(text);
  EXPECT_TRUE(m.has_value()) << text;
  return m.value_or(Money{});
}

struct CardBuilder {
  CardBuilder() {
    q::InitStoreAtStartup();
    q::ResetRaceCard();
  }

  // A named race ("Race n") offering exactly the listed bet types 1 to 10.
  q::Race& Race(int16_t race, std::initializer_list<int16_t> offered = {q::btWin, q::btPlace, q::btShow}) {
    q::Race& r = g.card.Races(race);
    r.Name = "Race " + std::to_string(race);
    r.BetTypeAllowed.Fill(false);
    for (int16_t t : offered) r.BetTypeAllowed(t) = true;
    return r;
  }

  // A racer in the next free slot of the race; returns the slot.
  int16_t Racer(int16_t race, int16_t betNbr, const std::string& name, bool scratched = false) {
    int16_t slot = 1;
    while (slot <= g.card.MaxRacerIdx && !g.card.Racers(race, slot).Name.empty()) ++slot;
    if (slot > g.card.MaxRacerIdx) q::GrowRacersTo(slot);
    q::Racer& r = g.card.Racers(race, slot);
    r.BetNbr = betNbr;
    r.Name = name;
    r.ProgramNbr = std::to_string(betNbr) + "A";
    r.PostPos = std::to_string(slot);
    r.Scratched = scratched;
    return slot;
  }
  // Racers numbered 1..n named "Racer <race>-<n>".
  void Racers(int16_t race, int16_t n) {
    for (int16_t i = 1; i <= n; ++i) Racer(race, i, "Racer " + std::to_string(race) + "-" + std::to_string(i));
  }

  int16_t Bettor(const std::string& name) {
    int16_t b = q::GrowBettors(g.card);
    g.card.Bettors(b).Name = name;
    return b;
  }

  // A stored ticket of the bettor in the race, with its money; returns its number.
  int32_t Ticket(int16_t race, int16_t bettor, const char* amtBet = "0", const char* collected = "0",
                 const char* amtWon = "0", const char* distributed = "0") {
    int32_t n = g.card.LastTicketNbr + 1;
    q::GrowTicketsTo(g.card, n);
    q::Ticket& t = g.card.Tickets(n);
    t.TicketNbr = n;
    t.Race = race;
    t.Bettor = bettor;
    t.AmtBet = M(amtBet);
    t.Collected = M(collected);
    t.AmtWon = M(amtWon);
    t.Distributed = M(distributed);
    return n;
  }

  // A stored bet of the ticket in slot `slot` of its race; the ticket's bet range widens to it.
  q::Bet& Bet(int32_t ticket, int32_t slot, int16_t type, const char* amount, std::vector<int16_t> picks,
              bool boxed = false) {
    q::Ticket& t = g.card.Tickets(ticket);
    if (slot > g.card.MaxBetIdx) q::GrowBetsTo(g.card, slot);
    q::Bet& b = g.card.Bets(t.Race, slot);
    b.TicketNbr = ticket;
    b.BetType = type;
    b.Amount = M(amount);
    b.Total = M(amount);
    b.Boxed = boxed;
    for (size_t k = 0; k < picks.size(); ++k) b.Picks(static_cast<long long>(k) + 1) = picks[k];
    if (t.FirstBet == 0 || slot < t.FirstBet) t.FirstBet = slot;
    if (slot > t.LastBet) t.LastBet = slot;
    return b;
  }

  void Results(int16_t race, int16_t firstSlot) { g.card.Races(race).Results(1) = firstSlot; }
};

}  // namespace ttest
