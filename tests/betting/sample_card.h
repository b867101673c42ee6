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

// A racer in the next free slot of the race (its post position the slot, its program number the
// betting number); returns the slot.
inline int16_t AddRacer(int16_t race, int16_t betNbr, const std::string& name, bool scratched = false) {
  int16_t slot = 1;
  while (slot <= q::g.card.MaxRacerIdx && !q::g.card.Racers(race, slot).Name.empty()) ++slot;
  if (slot > q::g.card.MaxRacerIdx) q::GrowRacersTo(slot);
  q::Racer& r = q::g.card.Racers(race, slot);
  r.BetNbr = betNbr;
  r.Name = name;
  r.ProgramNbr = std::to_string(betNbr);
  r.PostPos = std::to_string(slot);
  r.Scratched = scratched;
  return slot;
}

// The next stored ticket, with its money; returns its number.
inline int32_t AddTicket(int16_t race, int16_t bettor, q::Money amtBet, q::Money collected, q::Money amtWon = {},
                         q::Money distributed = {}) {
  int32_t n = q::g.card.LastTicketNbr + 1;
  q::GrowTicketsTo(q::g.card, n);
  q::Ticket& t = q::g.card.Tickets(n);
  t.TicketNbr = n;
  t.Race = race;
  t.Bettor = bettor;
  t.AmtBet = amtBet;
  t.Collected = collected;
  t.AmtWon = amtWon;
  t.Distributed = distributed;
  return n;
}

// A stored bet of the ticket in its race, in `slot` (0: the first free one); the ticket's bet
// range widens to it.
inline q::Bet& AddBet(int32_t ticket, int16_t type, q::Money amount, q::Money total, std::vector<int16_t> picks,
                      bool boxed = false, int32_t slot = 0) {
  q::Ticket& t = q::g.card.Tickets(ticket);
  if (slot == 0) {
    slot = 1;
    while (slot <= q::g.card.MaxBetIdx && q::g.card.Bets(t.Race, slot).BetType != 0) ++slot;
  }
  if (slot > q::g.card.MaxBetIdx) q::GrowBetsTo(q::g.card, slot);
  q::Bet& b = q::g.card.Bets(t.Race, slot);
  b.TicketNbr = ticket;
  b.BetType = type;
  b.Amount = amount;
  b.Total = total;
  b.Boxed = boxed;
  for (size_t k = 0; k < picks.size(); ++k) b.Picks(static_cast<long long>(k) + 1) = picks[k];
  if (t.FirstBet == 0 || slot < t.FirstBet) t.FirstBet = slot;
  if (slot > t.LastBet) t.LastBet = slot;
  return b;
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
  int32_t t1 = AddTicket(1, 1, Dollars(800), Dollars(800), Dollars(740));
  AddBet(t1, q::btWin, Dollars(200), Dollars(200), {3}).Payoff = Dollars(740);
  AddBet(t1, q::btExacta, Dollars(100), Dollars(600), {1, 2, 3}, true);
  int32_t t2 = AddTicket(1, 2, Dollars(500), Dollars(0));
  AddBet(t2, q::btShow, Dollars(500), Dollars(500), {1});
  int32_t t3 = AddTicket(2, 3, Dollars(1000), Dollars(1000));
  AddBet(t3, q::btWin, Dollars(1000), Dollars(1000), {4});
  int32_t t4 = AddTicket(3, 1, Dollars(200), Dollars(200));
  AddBet(t4, q::btDailyDouble, Dollars(200), Dollars(200), {3, 5});
  int32_t t5 = AddTicket(2, 2, Dollars(400), Dollars(400));
  AddBet(t5, q::btPlace, Dollars(400), Dollars(400), {2});
  // Race 1 has run: 3, then 1, then 5.
  q::Race& first = card.Races(1);
  first.Results(1) = 3;
  first.Results(2) = 1;
  first.Results(3) = 5;
  card.DefaultRace = 2;
  q::g.DataChanged = false;
}

}  // namespace sample
