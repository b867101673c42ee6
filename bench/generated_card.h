/*
 * Fills a fresh card from loop counters alone, with no random source, so equal arguments give
 * equal cards. Each table is grown before its rows are written. One loop over the bets then fills
 * both bets and tickets: a ticket's header on its first bet, its total and slot range on each.
 */
#pragma once
// The race cards the file benchmarks work on: 20 races of 24 racers with results, payout cells,
// and `bets` bets over `tickets` tickets of `bettors` bettors, each ticket in one race, spread over
// the 20 races or all in race 1.
#include <algorithm>
#include <string>
#include <vector>

#include "core/race_card.h"

inline q::RaceCard GeneratedCard(int bets, int tickets, int bettors, bool oneRace) {
  using namespace q;
  RaceCard card;
  ResetRaceCard(card);
  card.RaceCardId = 321;
  card.RaceCardTitle = "Benchmark Downs";
  card.RacerKind = "Horse";
  GrowRacersTo(card, 24);
  for (int r = 1; r <= 20; ++r) {
    card.Races(r).Name = "Race " + std::to_string(r);
    for (int j = 1; j <= 24; ++j) {
      Racer& x = card.Racers(r, j);
      x.BetNbr = static_cast<int16_t>(j);
      x.Name = "Runner " + std::to_string(r) + "-" + std::to_string(j);
      x.ProgramNbr = std::to_string(j);
      x.PostPos = std::to_string(j);
      x.HcapOdds = 1.5 + j;
    }
    card.Races(r).Results(1) = 3;
  }
  // The cap keeps bettor numbers within int16_t; tickets below wrap on the resulting count.
  GrowBettorsTo(card, static_cast<int16_t>(std::min(bettors, 32000)));
  for (int k = 1; k <= card.BettorCount; ++k) {
    card.Bettors(k).Name = "Bettor " + std::to_string(k);
    card.Bettors(k).Phone = "555-" + std::to_string(1000 + k % 9000);
  }
  GrowTicketsTo(card, tickets);
  // Room for an even spread; with oneRace, race 1 outgrows this and the loop grows it.
  GrowBetsTo(card, bets / 20 + 2);
  std::vector<int32_t> used(21, 0);
  for (int b = 0; b < bets; ++b) {
    const int32_t t = 1 + b % tickets;
    Ticket& ticket = card.Tickets(t);
    const int16_t race = oneRace ? 1 : static_cast<int16_t>(1 + t % 20);
    if (ticket.TicketNbr == 0) {
      ticket.TicketNbr = t;
      ticket.Race = race;
      ticket.Bettor = static_cast<int16_t>(1 + t % card.BettorCount);
    }
    // Slots count from 1 per race. With 250,000 bets on 100,000 spread tickets, ticket 1 takes
    // slots 1, 5001 and 10001 of race 2, so FirstBet to LastBet also spans other tickets' bets.
    const int32_t slot = ++used[static_cast<size_t>(race)];
    if (slot > card.MaxBetIdx) GrowBetsTo(card, slot);
    Bet& bet = card.Bets(race, slot);
    bet.TicketNbr = t;
    bet.BetType = static_cast<int16_t>(1 + b % 5);
    bet.Amount = Money::Units(2);
    bet.Total = Money::Units(2);
    bet.Picks(1) = static_cast<int16_t>(1 + b % 24);
    // Advances once per 24 bets, so pairs repeat after 576.
    bet.Picks(2) = static_cast<int16_t>(1 + (b / 24) % 24);
    ticket.AmtBet += bet.Total;
    if (ticket.FirstBet == 0) ticket.FirstBet = slot;
    ticket.LastBet = slot;
  }
  for (int r = 1; r <= 20; ++r)
    for (int k = 1; k <= 10; ++k)
      for (int s = 1; s <= 6; ++s) card.Payouts(r, k, s) = PayoutCell{1.0 / (r + k + s), Money::Cents(r * 100 + s), Money::Units(k * 1000)};
  return card;
}
