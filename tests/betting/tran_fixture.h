#pragma once
// A small race card and an open transaction for the betting window's tests: three races with six
// racers each (race 2 runs a coupled field: two racers carry number 5), three bettors, and
// helpers that store tickets in the card and bring entries into the transaction the way the
// ticket chooser and the bet entry leave them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "betting/transaction.h"
#include "core/race_card.h"
#include "core/store.h"
#include "support/logic_fixture.h"
#include "support/ui_printer.h"

namespace q {
inline void PrintTo(const Money& m, std::ostream* os) { *os << m.ToPlainString(); }
}  // namespace q

namespace trantest {

using q::g;
using q::Money;

inline Money M(const char* text) {
  auto m = Money::Parse(text);
  EXPECT_TRUE(m.has_value()) << text;
  return m.value_or(Money{});
}

struct BetSpec {
  const char* Amount;
  int16_t Type;
  std::vector<int16_t> Picks;
  bool Boxed = false;
  const char* Total = nullptr;  // the amount when not given
};

// The card: races 1 "Opener", 2 "Derby", 3 "Finale"; racers 1..6 numbered 1..6 in each race,
// except that race 2's racers 5 and 6 both carry number 5; bettors 1 "Pat", 2 "Lee", 3 "Sam".
inline void BuildCard() {
  q::InitStoreAtStartup();
  q::ResetRaceCard();
  q::RaceCard& c = g.card;
  c.RaceCardId = 4242;
  c.RaceCardTitle = "  Spring Meeting at the Downs  ";
  const char* races[] = {"Opener", "Derby", "Finale"};
  q::GrowRacersTo(6);
  for (int r = 1; r <= 3; ++r) {
    c.Races(r).Name = races[r - 1];
    for (int s = 1; s <= 6; ++s) {
      q::Racer& x = c.Racers(r, s);
      x.BetNbr = static_cast<int16_t>(r == 2 && s == 6 ? 5 : s);
      x.Name = "Runner " + std::to_string(r) + "-" + std::to_string(s);
      x.ProgramNbr = std::to_string(s) + (r == 2 && s >= 5 ? std::string(s == 5 ? "" : "A") : std::string());
      x.PostPos = std::to_string(7 - s);
    }
  }
  q::GrowBettorsTo(c, 3);
  c.Bettors(1).Name = "Pat";
  c.Bettors(2).Name = "Lee";
  c.Bettors(3).Name = "Sam";
}

inline Money TotalOf(const BetSpec& b) { return M(b.Total ? b.Total : b.Amount); }

// A stored bet or a transaction bet of ticket `t` as the spec gives it.
template <class BetRecord>
void Fill(BetRecord& b, const BetSpec& spec, int32_t t) {
  b.Amount = M(spec.Amount);
  b.BetType = spec.Type;
  b.Boxed = spec.Boxed;
  b.Total = TotalOf(spec);
  for (size_t p = 0; p < spec.Picks.size(); ++p) b.Picks(static_cast<long long>(p + 1)) = spec.Picks[p];
  b.TicketNbr = t;
}

// A stored ticket whose bets lie in the given slots of its race (the table grows as needed).
inline void StoreTicket(int32_t t, int16_t race, int16_t bettor, const std::vector<std::pair<int32_t, BetSpec>>& bets,
                        const char* collected = "0", const char* won = "0", const char* distributed = "0") {
  q::RaceCard& c = g.card;
  if (t > c.LastTicketNbr) q::GrowTicketsTo(c, t);
  q::Ticket& k = c.Tickets(t);
  k = q::Ticket{};
  k.TicketNbr = t;
  k.Race = race;
  k.Bettor = bettor;
  for (const auto& [slot, spec] : bets) {
    if (slot > c.MaxBetIdx) q::GrowBetsTo(c, slot);
    q::Bet& b = c.Bets(race, slot);
    b = q::Bet{};
    Fill(b, spec, t);
    k.AmtBet += b.Total;
    if (k.FirstBet == 0 || slot < k.FirstBet) k.FirstBet = slot;
    if (slot > k.LastBet) k.LastBet = slot;
  }
  k.Collected = M(collected);
  k.AmtWon = M(won);
  k.Distributed = M(distributed);
}

inline int32_t AddTranBet(int32_t t, int16_t race, const BetSpec& spec) {
  int32_t j = q::AppendTranBet();
  q::TranBet& b = g.betting.TranBets(j);
  Fill(b, spec, t);
  b.Race = race;
  return j;
}

// A new ticket as the bet entry accepts it: number LastTicketNbr + NewTicketCount, action "New ",
// NewAmtBet and CollectTo its total.
inline int32_t NewTicket(int16_t race, int16_t bettor, std::initializer_list<BetSpec> bets) {
  ++g.betting.NewTicketCount;
  const int32_t t = g.card.LastTicketNbr + g.betting.NewTicketCount;
  int32_t i = q::AppendTranTicket();
  q::TranTicket& e = g.betting.TranTickets(i);
  e.TicketNbr = t;
  e.Race = race;
  e.Bettor = bettor;
  e.Action = q::kActNew;
  for (const BetSpec& b : bets) {
    AddTranBet(t, race, b);
    e.NewAmtBet += TotalOf(b);
  }
  e.CollectTo = e.NewAmtBet;
  return i;
}

// A stored ticket brought into the transaction with its bets, as the chooser copies it: for
// "Cash" with CollectTo = AmtBet and DistributeTo = AmtWon, for "Edit" with its stored targets.
inline int32_t JoinTicket(int32_t t, const char* action) {
  const q::Ticket& k = g.card.Tickets(t);
  int32_t i = q::AppendTranTicket();
  q::TranTicket& e = g.betting.TranTickets(i);
  e.TicketNbr = t;
  e.Race = k.Race;
  e.Bettor = k.Bettor;
  e.AmtBet = k.AmtBet;
  e.Collected = k.Collected;
  e.Distributed = k.Distributed;
  e.AmtWon = k.AmtWon;
  e.NewAmtBet = k.AmtBet;
  e.CollectTo = k.Collected;
  e.DistributeTo = k.Distributed;
  e.Action = action;
  for (int32_t s = k.FirstBet; s <= k.LastBet && s >= 1; ++s) {
    const q::Bet& b = g.card.Bets(k.Race, s);
    if (b.TicketNbr != t) continue;
    int32_t j = q::AppendTranBet();
    q::TranBet& x = g.betting.TranBets(j);
    x.Amount = b.Amount;
    x.BetType = b.BetType;
    x.Boxed = b.Boxed;
    x.Total = b.Total;
    x.Picks = b.Picks;
    x.Payoff = b.Payoff;
    x.TicketNbr = t;
    x.WinCombos = b.WinCombos;
    x.CorrectPicks = b.CorrectPicks;
    x.Race = k.Race;
    x.BetSlot = s;
  }
  if (std::string(action) == q::kActCash) {
    e.CollectTo = k.AmtBet;
    e.DistributeTo = k.AmtWon;
  }
  return i;
}

// The bet entry's Accept Ticket of an edited entry: the ticket's new total.
inline void AcceptEdit(int32_t entry) {
  q::TranTicket& e = g.betting.TranTickets(entry);
  Money total;
  for (int j = 1; j <= g.betting.TranBetCount; ++j)
    if (g.betting.TranBets(j).TicketNbr == e.TicketNbr && g.betting.TranBets(j).BetType != 0) total += g.betting.TranBets(j).Total;
  e.NewAmtBet = e.CollectTo = total;
  e.DistributeTo = e.AmtWon;
}

// The TranBets index of the entry's bet that came from `slot`.
inline int32_t TranBetFrom(int32_t t, int32_t slot) {
  for (int32_t j = 1; j <= g.betting.TranBetCount; ++j)
    if (g.betting.TranBets(j).TicketNbr == t && g.betting.TranBets(j).BetSlot == slot) return j;
  ADD_FAILURE() << "no bet of ticket " << t << " from slot " << slot;
  return 0;
}

// The bet entry's Delete Bet and Accept: the bet leaves the transaction.
inline void DeleteTranBet(int32_t j) {
  q::TranBet& b = g.betting.TranBets(j);
  b = q::TranBet{};
}

class TranTest : public qtest::LogicTest {
 protected:
  TranTest() {
    BuildCard();
    q::ResetTransaction();
  }
  qtest::RecordingPrinter printer;
};

}  // namespace trantest
