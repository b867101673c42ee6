// Committing a betting-window transaction into a large card: 20 races of 24 racers, 100,000
// tickets holding 250,000 bets (and cards a tenth and half that size). Each transaction sells
// three new tickets of three bets, edits a stored ticket (one bet dropped, one added) and cashes
// another, so bets are freed and slots reused as at a real window. The figure is per commit,
// the planning of the whole commit and its laying down together, and should stay flat across the
// three sizes: a commit touches its own tickets' slots, never the whole card.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "betting/commit.h"
#include "betting/transaction.h"
#include "core/race_card.h"
#include "core/store.h"

using namespace q;

namespace {

constexpr int kFullBets = 250000;
constexpr int kRaces = 20;

// Tickets of two or three bets in consecutive slots of their race, as commits lay them down.
void InstallLargeCard(int bets) {
  ResetProgramState();
  InitStoreAtStartup();
  ResetRaceCard();
  RaceCard& c = g.card;
  c.RaceCardId = 77;
  GrowRacersTo(24);
  for (int r = 1; r <= kRaces; ++r) {
    c.Races(r).Name = "Race " + std::to_string(r);
    for (int16_t s = 1; s <= 24; ++s) {
      c.Racers(r, s).BetNbr = s;
      c.Racers(r, s).Name = "Runner " + std::to_string(s);
    }
  }
  GrowBettorsTo(c, 100);
  for (int k = 1; k <= 100; ++k) c.Bettors(k).Name = "Bettor " + std::to_string(k);
  std::vector<int32_t> used(kRaces + 1, 0);
  int32_t t = 0;
  for (int laid = 0; laid < bets;) {
    ++t;
    GrowTicketsTo(c, t);
    Ticket& k = c.Tickets(t);
    k.TicketNbr = t;
    k.Race = static_cast<int16_t>(1 + t % kRaces);
    k.Bettor = static_cast<int16_t>(1 + t % 100);
    for (int n = 0; n < 2 + t % 2 && laid < bets; ++n, ++laid) {
      int32_t slot = ++used[k.Race];
      if (slot > c.MaxBetIdx) GrowBetsTo(c, slot);
      Bet& b = c.Bets(k.Race, slot);
      b.Amount = b.Total = Money::Units(2);
      b.BetType = btWin;
      b.Picks(1) = static_cast<int16_t>(1 + (t + n) % 24);
      b.TicketNbr = t;
      k.AmtBet += b.Total;
      if (k.FirstBet == 0) k.FirstBet = slot;
      k.LastBet = slot;
    }
    k.Collected = k.AmtBet;
  }
}

void AddBet(int32_t ticket, int16_t race, int16_t pick) {
  TranBet& b = g.betting.TranBets(AppendTranBet());
  b.Amount = b.Total = Money::Units(2);
  b.BetType = btWin;
  b.Picks(1) = pick;
  b.TicketNbr = ticket;
  b.Race = race;
}

// A stored ticket with its bets, as the ticket chooser brings it in.
int32_t Join(int32_t t, const char* action) {
  const Ticket& k = std::as_const(g.card).Tickets(t);
  int32_t i = AppendTranTicket();
  TranTicket& e = g.betting.TranTickets(i);
  e.TicketNbr = t;
  e.Race = k.Race;
  e.Bettor = k.Bettor;
  e.AmtBet = e.NewAmtBet = k.AmtBet;
  e.Collected = e.CollectTo = k.Collected;
  e.Action = action;
  for (int32_t s = k.FirstBet; s <= k.LastBet; ++s) {
    const Bet& b = std::as_const(g.card).Bets(k.Race, s);
    if (b.TicketNbr != t || b.BetType == 0) continue;
    TranBet& x = g.betting.TranBets(AppendTranBet());
    x.Amount = b.Amount;
    x.Total = b.Total;
    x.BetType = b.BetType;
    x.Picks = b.Picks;
    x.TicketNbr = t;
    x.Race = k.Race;
    x.BetSlot = s;
  }
  return i;
}

void SellTransaction(int round) {
  ResetTransaction();
  for (int n = 1; n <= 3; ++n) {
    int16_t race = static_cast<int16_t>(1 + (round + n) % kRaces);
    int32_t t = g.card.LastTicketNbr + (++g.betting.NewTicketCount);
    TranTicket& e = g.betting.TranTickets(AppendTranTicket());
    e.TicketNbr = t;
    e.Race = race;
    e.Bettor = 1;
    e.Action = kActNew;
    for (int16_t p = 1; p <= 3; ++p) AddBet(t, race, p);
    e.NewAmtBet = e.CollectTo = Money::Units(6);
  }
  // The ticket sold three transactions ago: its first bet dropped, another added.
  const int32_t edited = g.card.LastTicketNbr - 7;
  int32_t i = Join(edited, kActEdit);
  for (int32_t j = 1; j <= g.betting.TranBetCount; ++j) {
    TranBet& b = g.betting.TranBets(j);
    if (b.TicketNbr == edited) {
      b = TranBet{};
      break;
    }
  }
  AddBet(edited, g.betting.TranTickets(i).Race, 9);
  Join(g.card.LastTicketNbr - 4, kActCash);
}

void BM_CommitTransaction(benchmark::State& state) {
  InstallLargeCard(static_cast<int>(state.range(0)));
  ForgetFreeSlotHints();
  // The first commit of a race learns where its free slots are; the betting window keeps that.
  for (int round = 0; round < kRaces; ++round) {
    SellTransaction(round);
    if (!CommitTransaction()) state.SkipWithError("refused");
  }
  int round = kRaces;
  for (auto _ : state) {
    state.PauseTiming();
    SellTransaction(round++);
    state.ResumeTiming();
    if (!CommitTransaction()) state.SkipWithError("refused");
  }
  state.counters["bets"] = static_cast<double>(state.range(0));
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CommitTransaction)->Arg(kFullBets / 10)->Arg(kFullBets / 2)->Arg(kFullBets)->Unit(benchmark::kMicrosecond)->Complexity();

BENCHMARK_MAIN();
