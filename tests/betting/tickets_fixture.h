#pragma once
// A small race card for the tests of the ticket chooser, the bet entry and the bet display:
// named races offering chosen bet types, racers, bettors, stored tickets with their bets, and
// transaction entries.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "betting/sample_card.h"
#include "core/race_card.h"
#include "core/store.h"
#include "payouts/card_builder.h"

namespace ttest {

using q::g;
using q::Money;
using ptest::M;  // "2.30" as money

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

  // A racer in the next free slot of the race, program number "<number>A"; returns the slot.
  int16_t Racer(int16_t race, int16_t betNbr, const std::string& name, bool scratched = false) {
    int16_t slot = sample::AddRacer(race, betNbr, name, scratched);
    g.card.Racers(race, slot).ProgramNbr = std::to_string(betNbr) + "A";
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
    return sample::AddTicket(race, bettor, M(amtBet), M(collected), M(amtWon), M(distributed));
  }

  // A stored bet of the ticket in slot `slot` of its race, costing its amount.
  q::Bet& Bet(int32_t ticket, int32_t slot, int16_t type, const char* amount, std::vector<int16_t> picks,
              bool boxed = false) {
    return sample::AddBet(ticket, type, M(amount), M(amount), std::move(picks), boxed, slot);
  }

  void Results(int16_t race, int16_t firstSlot) { g.card.Races(race).Results(1) = firstSlot; }
};

}  // namespace ttest
