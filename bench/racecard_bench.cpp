// Race card file figures over a generated large card (at full size 20 races of 24 racers, 5,000
// bettors, 100,000 tickets, 250,000 bets) and the recovery purge of 250,000 lines. Each figure
// runs at three sizes, so the fitted complexity shows that cost grows linearly with the bets.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/race_card.h"
#include "core/store.h"
#include "files/racecard_file.h"
#include "files/recovery_file.h"
#include "files/win1252.h"

using namespace q;

namespace {

constexpr int kFullBets = 250000;

std::string ScratchFolder() {
  static std::string folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quendle-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return tmpl;
  }();
  return folder;
}

// A card with `bets` bets; bettors and tickets in the full card's proportions.
RaceCard BuildCard(int bets) {
  RaceCard card;
  ResetRaceCard(card);
  const int tickets = bets * 2 / 5, bettors = std::max(1, bets / 50);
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
  GrowBettorsTo(card, static_cast<int16_t>(bettors));
  for (int k = 1; k <= bettors; ++k) {
    card.Bettors(k).Name = "Bettor " + std::to_string(k);
    card.Bettors(k).Phone = "555-" + std::to_string(1000 + k % 9000);
  }
  GrowTicketsTo(card, tickets);
  GrowBetsTo(card, bets / 20 + 2);
  std::vector<int32_t> used(21, 0);
  for (int b = 0; b < bets; ++b) {
    int32_t t = 1 + b % tickets;
    Ticket& ticket = card.Tickets(t);
    int16_t race = static_cast<int16_t>(1 + t % 20);
    if (ticket.TicketNbr == 0) {
      ticket.TicketNbr = t;
      ticket.Race = race;
      ticket.Bettor = static_cast<int16_t>(1 + t % bettors);
    }
    int32_t slot = ++used[race];
    if (slot > card.MaxBetIdx) GrowBetsTo(card, slot);
    Bet& bet = card.Bets(race, slot);
    bet.TicketNbr = t;
    bet.BetType = static_cast<int16_t>(1 + b % 5);
    bet.Amount = Money::Units(2);
    bet.Total = Money::Units(2);
    bet.Picks(1) = static_cast<int16_t>(1 + b % 24);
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

const DateTime kSavedAt = DateTime::FromParts(2026, 6, 1);

void BM_EncodeCard(benchmark::State& state) {
  const RaceCard card = BuildCard(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeRaceCard(card, kSavedAt));
  state.SetComplexityN(state.range(0));
}

void BM_WriteCardFile(benchmark::State& state) {
  const RaceCard card = BuildCard(static_cast<int>(state.range(0)));
  std::string path = ScratchFolder() + "/write.qnd";
  for (auto _ : state)
    if (WriteRaceCardFile(card, path, kSavedAt) != SaveOutcome::Saved) state.SkipWithError("save failed");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.SetComplexityN(state.range(0));
}

void BM_ReadCardFile(benchmark::State& state) {
  const RaceCard card = BuildCard(static_cast<int>(state.range(0)));
  RaceCard base;
  ResetRaceCard(base);
  std::string path = ScratchFolder() + "/read.qnd";
  if (WriteRaceCardFile(card, path, kSavedAt) != SaveOutcome::Saved) state.SkipWithError("save failed");
  for (auto _ : state) {
    std::optional<LoadedCard> loaded = ReadRaceCardFile(path, base);
    if (!loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["bets"] = static_cast<double>(card.MaxBetIdx) * 20;
  state.SetComplexityN(state.range(0));
}

// A recovery file of `lines` lines, half of them this card's and older than the limit.
void BM_PurgeRecoveryFile(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  ResetProgramState();
  InitStoreAtStartup();
  ResetRaceCard();
  g.card.RaceCardId = 11;
  g.card.RecoveryOn = true;
  g.card.RecoveryPath = ScratchFolder() + "/purge.qdr";
  std::string card = ScratchFolder() + "/purge.qnd";
  DateTime now = Now();
  std::string content;
  RecoveryRecord rec;
  rec.Action = kActNew;
  rec.Amount = rec.Total = Money::Units(2);
  rec.BetType = btWin;
  for (int i = 0; i < lines; ++i) {
    rec.RaceCardId = i % 2 == 0 ? 11 : 12;
    rec.Stamp = DateTime{now.Serial - 10};
    rec.TicketNbr = i + 1;
    rec.Picks(1) = static_cast<int16_t>(1 + i % 24);
    content += EncodeRecoveryLine(rec);
  }
  content = Utf8ToWin1252(content);
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(g.card.RecoveryPath, std::ios::binary | std::ios::trunc) << content;
    state.ResumeTiming();
    PurgeRecoveryFile(5, card);
  }
  if (!g.card.RecoveryOn) state.SkipWithError("purge refused the file");
  state.SetComplexityN(lines);
}

}  // namespace

BENCHMARK(BM_EncodeCard)->Arg(kFullBets / 10)->Arg(kFullBets / 2)->Arg(kFullBets)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteCardFile)->Arg(kFullBets / 10)->Arg(kFullBets / 2)->Arg(kFullBets)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadCardFile)->Arg(kFullBets / 10)->Arg(kFullBets / 2)->Arg(kFullBets)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PurgeRecoveryFile)->Arg(kFullBets / 10)->Arg(kFullBets / 2)->Arg(kFullBets)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
