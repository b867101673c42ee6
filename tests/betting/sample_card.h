#pragma once
// A race card to sell tickets on, for the screenshots of the ticket windows and the tests that
// drive them: eight races offering every bet type, race 1 run (its results and payoffs in), a
// coupled entry and a scratched racer in race 1, three bettors and five stored tickets.
//   ticket 1  race 1, Alice: Win $2.00 on 3 (won $7.40) and a boxed Exacta $1.00 on 1, 2, 3 ($6.00)
//   ticket 2  race 1, Bob: Show $5.00 on 1, not yet collected
//   ticket 3  race 2, Carla: Win $10.00 on 4
//   ticket 4  race 3, Alice: Daily Double $2.00 on 3 and 5
//   ticket 5  race 2, Bob: Place $4.00 on 2
#include <string>
#include <vector>

#include "core/race_card.h"
#include "core/store.h"

namespace sample {

inline q::Money Dollars(long long cents) { return q::Money::Cents(cents); }

inline void AddRacer(int16_t race, int16_t betNbr, const std::string& name, bool scratched = false) {
  int16_t slot = 1;
  while (slot <= q::g.card.MaxRacerIdx && !q::g.card.Racers(race, slot).Name.empty()) ++slot;
  if (slot > q::g.card.MaxRacerIdx) q::GrowRacersTo(slot);
  q::Racer& r = q::g.card.Racers(race, slot);
  r.BetNbr = betNbr;
  r.Name = name;
  r.ProgramNbr = std::to_string(betNbr);
  r.PostPos = std::to_string(slot);
  r.Scratched = scratched;
}

inline int32_t AddTicket(int16_t race, int16_t bettor, long long amtBetCents, long long collectedCents,
                         long long amtWonCents = 0) {
  int32_t n = q::g.card.LastTicketNbr + 1;
  q::GrowTicketsTo(q::g.card, n);
  q::Ticket& t = q::g.card.Tickets(n);
  t.TicketNbr = n;
  t.Race = race;
  t.Bettor = bettor;
  t.AmtBet = Dollars(amtBetCents);
  t.Collected = Dollars(collectedCents);
  t.AmtWon = Dollars(amtWonCents);
  return n;
}

inline void AddBet(int32_t ticket, int16_t type, long long amountCents, long long totalCents,
                   std::vector<int16_t> picks, bool boxed = false, long long payoffCents = 0) {
  q::Ticket& t = q::g.card.Tickets(ticket);
  int32_t slot = 1;
  while (slot <= q::g.card.MaxBetIdx && q::g.card.Bets(t.Race, slot).BetType != 0) ++slot;
  if (slot > q::g.card.MaxBetIdx) q::GrowBetsTo(q::g.card, slot);
  q::Bet& b = q::g.card.Bets(t.Race, slot);
  b.TicketNbr = ticket;
  b.BetType = type;
  b.Amount = Dollars(amountCents);
  b.Total = Dollars(totalCents);
  b.Boxed = boxed;
  b.Payoff = Dollars(payoffCents);
  for (size_t k = 0; k < picks.size(); ++k) b.Picks(static_cast<long long>(k) + 1) = picks[k];
  if (t.FirstBet == 0 || slot < t.FirstBet) t.FirstBet = slot;
  if (slot > t.LastBet) t.LastBet = slot;
}

// Puts the sample card into the running store (the program-start store must be set up).
inline void LoadSampleCard() {
  q::ResetRaceCard();
  q::RaceCard& card = q::g.card;
  card.RaceCardTitle = "Spring Meeting";
  card.UseBetNbr = card.UseProgramNbr = card.UsePostPosition = true;
  const char* names[] = {"Maiden Sprint", "Handicap Mile", "Derby Trial",  "Juvenile Stakes",
                         "Hurdle Chase",  "Sprint Cup",    "Ladies Plate", "Last Chance"};
  const char* horses[] = {"Northern Lad", "Bluebell Girl", "Iron Duke",  "Tin Soldier",
                          "Morning Glory", "Gallant Fox",  "Quiet Storm", "Silver Lining"};
  for (int16_t r = 1; r <= 8; ++r) {
    q::Race& race = card.Races(r);
    race.Name = names[r - 1];
    race.MinBet = Dollars(200);
    race.BetTypeAllowed.Fill(true);
    race.QuickBet(1) = Dollars(200);
    race.QuickBet(2) = Dollars(500);
    race.QuickBet(3) = Dollars(1000);
    for (int16_t n = 1; n <= 6; ++n) AddRacer(r, n, std::string(horses[(n + r - 2) % 8]) + (r > 1 ? " " + std::to_string(r) : ""));
  }
  // Race 1: a coupled entry (2 and "Second String") and a scratched racer.
  AddRacer(1, 2, "Second String");
  card.Racers(1, 4).Scratched = true;
  for (const char* bettor : {"Alice Brown", "Bob Carter", "Carla Diaz"}) {
    int16_t b = q::GrowBettors(card);
    card.Bettors(b).Name = bettor;
  }
  int32_t t1 = AddTicket(1, 1, 800, 800, 740);
  AddBet(t1, q::btWin, 200, 200, {3}, false, 740);
  AddBet(t1, q::btExacta, 100, 600, {1, 2, 3}, true);
  int32_t t2 = AddTicket(1, 2, 500, 0);
  AddBet(t2, q::btShow, 500, 500, {1});
  int32_t t3 = AddTicket(2, 3, 1000, 1000);
  AddBet(t3, q::btWin, 1000, 1000, {4});
  int32_t t4 = AddTicket(3, 1, 200, 200);
  AddBet(t4, q::btDailyDouble, 200, 200, {3, 5});
  int32_t t5 = AddTicket(2, 2, 400, 400);
  AddBet(t5, q::btPlace, 400, 400, {2});
  // Race 1 has run: 3, then 1, then 5.
  q::Race& first = card.Races(1);
  first.Results(1) = 3;
  first.Results(2) = 1;
  first.Results(3) = 5;
  card.DefaultRace = 2;
  q::g.DataChanged = false;
}

}  // namespace sample
