// The payout engine, the pool accumulator and the boards (an odds-board refresh, recording a race's
// results with the payouts that follow) on a large race card generated here: 20 races of
// 24 racers, 5,000 bettors, 100,000 tickets, 250,000 bets (smaller cards of the same shape show
// how the cost grows with the bets, a card twice its size how it grows beyond the processor's
// cache). Each run calculates all 20 races one after the other, as recording results does, from
// a card with no payoffs yet. The machine is shared: the figures that count are those taken in
// one benchmark, each against a yardstick measured in the same iterations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <utility>

#include "core/store.h"
#include "payouts/odds.h"
#include "payouts/odds_board.h"
#include "payouts/payout_engine.h"
#include "payouts/payouts_board.h"
#include "payouts/results_entry.h"
#include "bench_ratio.h"

namespace {

constexpr int kRacers = 24;
constexpr int kBettors = 5000;

struct CardFigures {
  long long bets = 0, tickets = 0, winningBets = 0;
  q::Money staked, paid;
};

// Builds the card in the store: every bet type offered, a coupled entry and two scratched
// racers in every race, results in every race, two or three bets per ticket.
CardFigures BuildCard(int32_t tickets, int32_t bets, uint32_t seed) {
  q::ResetProgramState();
  q::InitStoreAtStartup();
  q::ResetRaceCard();
  std::mt19937 rng(seed);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  q::GrowRacersTo(kRacers);
  for (int16_t r = 1; r <= q::kRaceCount; ++r) {
    q::Race& race = q::g.card.Races(r);
    race.Name = "Race " + std::to_string(r);
    race.BetTypeAllowed.Fill(true);
    race.HoldbackPct = 15;
    race.RoundTo = static_cast<int16_t>(r % 5 == 0 ? q::rtDime : q::rtCent);
    for (int16_t s = 1; s <= kRacers; ++s) {
      q::Racer& racer = q::g.card.Racers(r, s);
      racer.BetNbr = s == kRacers ? static_cast<int16_t>(kRacers - 1) : s;  // 23 and 24 coupled
      racer.Name = "Runner " + std::to_string(s);
      racer.ProgramNbr = std::to_string(racer.BetNbr);
      racer.Scratched = s == 5 || s == 17;
    }
    std::vector<int16_t> running;
    for (int16_t s = 1; s <= kRacers; ++s)
      if (!q::g.card.Racers(r, s).Scratched) running.push_back(s);
    std::shuffle(running.begin(), running.end(), rng);
    for (int p = 1; p <= 5; ++p) race.Results(p) = running[static_cast<size_t>(p - 1)];
  }
  q::GrowBettorsTo(q::g.card, kBettors);
  for (int16_t b = 1; b <= kBettors; ++b) q::g.card.Bettors(b).Name = "Bettor " + std::to_string(b);

  // Tickets spread over the races; each race's bets fill its slots from 1.
  std::vector<int32_t> used(q::kRaceCount + 1, 0);
  std::vector<int16_t> raceOf(static_cast<size_t>(tickets) + 1);
  std::vector<int32_t> count(static_cast<size_t>(tickets) + 1);
  for (int32_t t = 1; t <= tickets; ++t) {
    raceOf[static_cast<size_t>(t)] = static_cast<int16_t>(uniform(1, q::kRaceCount));
    count[static_cast<size_t>(t)] = bets / tickets + (t <= bets % tickets ? 1 : 0);
    used[static_cast<size_t>(raceOf[static_cast<size_t>(t)])] += count[static_cast<size_t>(t)];
  }
  q::GrowBetsTo(q::g.card, *std::max_element(used.begin(), used.end()));
  q::GrowTicketsTo(q::g.card, tickets);
  std::fill(used.begin(), used.end(), 0);

  static const char* amounts[] = {"1", "2", "2", "2", "5", "10", "0.50", "3"};
  CardFigures f;
  for (int32_t t = 1; t <= tickets; ++t) {
    const int16_t r = raceOf[static_cast<size_t>(t)];
    q::Ticket& ticket = q::g.card.Tickets(t);
    ticket.TicketNbr = t;
    ticket.Race = r;
    ticket.Bettor = static_cast<int16_t>(uniform(1, kBettors));
    ticket.FirstBet = used[static_cast<size_t>(r)] + 1;
    for (int32_t i = 0; i < count[static_cast<size_t>(t)]; ++i) {
      const int32_t slot = ++used[static_cast<size_t>(r)];
      q::Bet& b = q::g.card.Bets(r, slot);
      b.TicketNbr = t;
      b.Amount = *q::Money::Parse(amounts[uniform(0, 7)]);
      int16_t type = static_cast<int16_t>(uniform(1, 11));
      if (type >= q::btDailyDouble && type <= q::btPick6 && r + type - 5 > q::kRaceCount) type = q::btWin;
      b.BetType = type;
      auto pick = [&] { return static_cast<int16_t>(uniform(1, kRacers - 1)); };
      long long combos = 1;
      if (type <= q::btShow || type == q::btAcrossTheBoard) {
        b.Picks(1) = pick();
        if (type == q::btAcrossTheBoard) combos = 3;
      } else if (type == q::btExacta || type == q::btTrifecta) {
        const int need = type == q::btExacta ? 2 : 3;
        b.Boxed = uniform(0, 2) == 0;
        const int n = b.Boxed ? uniform(need, 5) : need;
        for (int p = 1; p <= n;) {
          int16_t candidate = pick();
          bool dup = false;
          for (int k = 1; k < p; ++k) dup = dup || b.Picks(k) == candidate;
          if (!dup) b.Picks(p++) = candidate;
        }
        if (b.Boxed) combos = type == q::btExacta ? n * (n - 1) : n * (n - 1) * (n - 2);
      } else {
        for (int leg = 1; leg <= type - 4; ++leg) b.Picks(leg) = pick();
      }
      b.Total = b.Amount * combos;
      f.staked += b.Total;
    }
    ticket.LastBet = used[static_cast<size_t>(r)];
  }
  f.bets = bets;
  f.tickets = tickets;
  return f;
}

void CalcAll(q::PayoutBoardState& board) {
  for (int16_t r = 1; r <= q::kRaceCount; ++r) {
    q::g.SelRace = r;
    q::CalcPayouts(board);
  }
}

// The card as before the first results of the evening: no payoff, no winnings, no payout cells.
void ClearPayoffs() {
  for (int16_t r = 1; r <= q::kRaceCount; ++r)
    for (int32_t s = 1; s <= q::g.card.MaxBetIdx; ++s) {
      q::Bet& b = q::g.card.Bets(r, s);
      b.Payoff = b.WinPart = b.PlacePart = b.ShowPart = q::Money{};
      b.CorrectPicks = b.WinCombos = 0;
    }
  for (int32_t t = 1; t <= q::g.card.LastTicketNbr; ++t) q::g.card.Tickets(t).AmtWon = q::Money{};
  q::g.card.Payouts.Clear();
}

// The cards of each size, built once: the store holds one at a time.
q::RaceCard& CardOfSize(int32_t bets) {
  static std::map<int32_t, q::RaceCard> built;
  auto it = built.find(bets);
  if (it == built.end()) {
    BuildCard(bets * 2 / 5, bets, 20240615u);
    it = built.emplace(bets, q::g.card).first;
  }
  return it->second;
}

// Recording all 20 races' results on a card of `bets` bets; returns the seconds it took.
double TimeCalcAll(int32_t bets) {
  std::swap(q::g.card, CardOfSize(bets));
  ClearPayoffs();
  q::PayoutBoardState board;
  const double t = benchratio::Timed([&] { CalcAll(board); });
  std::swap(q::g.card, CardOfSize(bets));
  return t;
}

void BM_CalcPayoutsEveryRace(benchmark::State& state) {
  const int32_t bets = static_cast<int32_t>(state.range(0));
  for (auto _ : state) state.SetIterationTime(TimeCalcAll(bets));
  state.SetComplexityN(bets);
  state.counters["bets"] = bets;
}

// One pass over a card's bets adding each into its ticket's totals, in plain arrays: what the
// whole-card ticket pass every race's calculation used to end with costs, whatever the tables
// cost to reach. The yardstick of the payout figures.
class PlainTicketPass {
 public:
  explicit PlainTicketPass(const q::RaceCard& card) : tickets_(static_cast<size_t>(card.LastTicketNbr) + 1) {
    for (int16_t r = 1; r <= q::kRaceCount; ++r)
      for (int32_t s = 1; s <= card.MaxBetIdx; ++s) {
        const q::Bet& b = card.Bets(r, s);
        bets_.push_back({b.TicketNbr, s, r, b.BetType, b.Total, b.Payoff});
      }
    for (int32_t t = 1; t <= card.LastTicketNbr; ++t) {
      const q::Ticket& k = card.Tickets(t);
      tickets_[static_cast<size_t>(t)] = {k.Race, k.FirstBet, k.LastBet, {}, {}};
    }
  }
  double Run() {
    return benchratio::Timed([this] {
      for (Ticket& t : tickets_) t.amtBet = t.amtWon = q::Money{};
      for (const Bet& b : bets_) {
        if (b.type == 0 || b.ticket < 1 || static_cast<size_t>(b.ticket) >= tickets_.size()) continue;
        Ticket& t = tickets_[static_cast<size_t>(b.ticket)];
        if (t.race != b.race || b.slot < t.first || b.slot > t.last) continue;
        t.amtBet += b.total;
        t.amtWon += b.payoff;
      }
      benchmark::DoNotOptimize(tickets_.data());
    });
  }

 private:
  struct Bet {
    int32_t ticket, slot;
    int16_t race, type;
    q::Money total, payoff;
  };
  struct Ticket {
    int16_t race;
    int32_t first, last;
    q::Money amtBet, amtWon;
  };
  std::vector<Bet> bets_;
  std::vector<Ticket> tickets_;
};

// The large card against one whole-card ticket pass.
void BM_PayoutsAgainstTicketPass(benchmark::State& state) {
  PlainTicketPass pass(CardOfSize(250'000));
  benchratio::TimeAgainst(state, [&] { return pass.Run(); }, [] { return TimeCalcAll(250'000); }, "x_ticket_pass", "ticket_pass_ms");
}

// The twice-as-large card against the large one.
void BM_PayoutsTwiceAsLarge(benchmark::State& state) {
  benchratio::TimeAgainst(state, [] { return TimeCalcAll(250'000); }, [] { return TimeCalcAll(500'000); }, "x_half_size");
}

void BM_AccumulatePoolsOneRace(benchmark::State& state) {
  const int32_t bets = static_cast<int32_t>(state.range(0));
  std::swap(q::g.card, CardOfSize(bets));
  for (auto _ : state) {
    q::PoolsTable pools = q::NewPoolsTable();
    q::AccumulatePools(1, pools);
    benchmark::DoNotOptimize(pools(1, q::g.card.MaxRacerIdx + 1));
  }
  state.SetComplexityN(bets);
  state.counters["slots"] = q::g.card.MaxBetIdx;
  std::swap(q::g.card, CardOfSize(bets));
}

BENCHMARK(BM_CalcPayoutsEveryRace)->Arg(25'000)->Arg(100'000)->Arg(250'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PayoutsAgainstTicketPass)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayoutsTwiceAsLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccumulatePoolsOneRace)->Arg(25'000)->Arg(100'000)->Arg(250'000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// --- The boards on the large card. ---

// One refresh of the odds board: the pools or odds of race 1 worked out and laid out as the grid's
// rows, for each view (the Exacta view pairs every two of the race's 24 racers).
void BM_OddsBoardRefresh(benchmark::State& state) {
  CardOfSize(250'000);
  q::g.card.RacerIdMode = q::kIdBettingNumber;
  const int view = static_cast<int>(state.range(0));
  for (auto _ : state) {
    q::OddsViewGrid grid = q::OddsViewFor(1, view);
    benchmark::DoNotOptimize(grid.Rows.data());
  }
  state.counters["bet slots"] = q::g.card.MaxBetIdx;
}

// Recording one race's results: the results dialog's checks and save, the payout calculation that
// follows (the race's pools, its bets, the sequences through it and the tickets) and the payouts
// board's rows. Each iteration stores the other of two finishing orders, so every save changes
// the results.
void BM_RecordResultsAndPayouts(benchmark::State& state) {
  CardOfSize(250'000);
  const int16_t race = 10;
  std::vector<int16_t> running;
  for (int16_t s = 1; s <= q::g.card.MaxRacerIdx; ++s)
    if (!q::g.card.Racers(race, s).Scratched && q::g.card.Racers(race, s).BetNbr != kRacers - 1) running.push_back(s);
  q::ChosenFinishers orders[2]{};
  for (int p = 1; p <= q::kFinishingPositions; ++p) {
    orders[0][static_cast<size_t>(p)] = running[static_cast<size_t>(p - 1)];
    orders[1][static_cast<size_t>(p)] = running[static_cast<size_t>(p + 4)];
  }
  q::PayoutBoardState board;
  // The library runs this more than once on the same card: start from the order not stored.
  int which = q::g.card.Races(race).Results(1) == *orders[0][1] ? 1 : 0;
  for (auto _ : state) {
    q::g.SelRace = race;
    q::g.AbortFlag = true;
    q::ResultsOkOutcome out = q::ResultsOk(orders[which], true);
    if (out.Result != q::ResultsOkOutcome::Saved) {
      state.SkipWithError("the results were not saved");
      break;
    }
    q::CalcPayouts(board, [&] { benchmark::DoNotOptimize(q::PayoutsBoardFor(race).Exotics.data()); });
    which = 1 - which;
  }
}

BENCHMARK(BM_OddsBoardRefresh)
    ->ArgName("view")
    ->Arg(q::kViewPools)->Arg(q::kViewWin)->Arg(q::kViewPlace)->Arg(q::kViewExacta)->Arg(q::kViewDailyDoubleNext)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordResultsAndPayouts)->Unit(benchmark::kMillisecond);

// What the large card pays, so a run shows the figures the timings are about.
void PrintLargeCard() {
  CardFigures f = BuildCard(100'000, 250'000, 20240615u);
  q::PayoutBoardState board;
  CalcAll(board);
  long long winners = 0;
  q::Money paid;
  for (int r = 1; r <= q::kRaceCount; ++r)
    for (int32_t s = 1; s <= q::g.card.MaxBetIdx; ++s) {
      const q::Bet& b = q::g.card.Bets(r, s);
      if (b.BetType == 0) continue;
      paid += b.Payoff;
      if (b.Payoff > q::Money{}) ++winners;
    }
  q::Money won;
  for (int32_t t = 1; t <= q::g.card.LastTicketNbr; ++t) won += q::g.card.Tickets(t).AmtWon;
  std::printf("Large card: %d races x %d racers, %d bettors, %lld tickets, %lld bets (%d bet slots a race)\n",
              q::kRaceCount, kRacers, kBettors, f.tickets, f.bets, q::g.card.MaxBetIdx);
  std::printf("  staked %s, paid back %s to %lld bets, tickets' winnings %s\n", f.staked.ToPlainString().c_str(),
              paid.ToPlainString().c_str(), winners, won.ToPlainString().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintLargeCard();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
