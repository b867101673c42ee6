// The bet list and the restore on the large card (20 races of 24 racers, 5,000 bettors, 100,000
// tickets, 250,000 bets), each at three sizes so the fitted complexity shows how the cost grows:
//   - the bet list's rows and cell texts of every bet (the logic alone), and the bet list of every
//     bet built and shown in the bet list window's grid (offscreen), with
//     the bets of a ticket in consecutive slots as the betting window lays them, and with the
//     tickets' bets interleaved through the slots;
//   - the bet list of the large card against a bare grid of as many rows, filled and shown in
//     the same iterations;
//   - restoring recovery lines (new tickets and edits of stored ones) into the large card.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "bench_ratio.h"

#include "core/store.h"
#include "files/recovery_file.h"
#include "files/win1252.h"
#include "platform/flexgrid.h"
#include "reports/frmListBets.h"
#include "reports/restore.h"

using namespace q;

namespace {

constexpr int kFullBets = 250000;
constexpr int kRacers = 24;
constexpr int kBettors = 5000;

enum Layout { Consecutive = 0, Interleaved = 1 };

// The card in the store: two or three bets a ticket, of every type, some of them paid.
void BuildCard(int bets, Layout layout) {
  ResetProgramState();
  InitStoreAtStartup();
  ResetRaceCard();
  RaceCard& c = g.card;
  c.RaceCardId = 77;
  c.RacerIdMode = kIdBettingNumber;
  GrowRacersTo(kRacers);
  for (int16_t r = 1; r <= kRaceCount; ++r) {
    Race& race = c.Races(r);
    race.Name = "Race " + std::to_string(r);
    race.BetTypeAllowed.Fill(true);
    for (int16_t s = 1; s <= kRacers; ++s) {
      Racer& racer = c.Racers(r, s);
      racer.BetNbr = s;
      racer.Name = "Runner " + std::to_string(s);
    }
    for (int p = 1; p <= 5; ++p) race.Results(p) = static_cast<int16_t>(p * 3);
    race.MostCorrectPaid.Fill(2);
  }
  GrowBettorsTo(c, kBettors);
  for (int16_t b = 1; b <= kBettors; ++b) c.Bettors(b).Name = "Bettor " + std::to_string(b);
  const int32_t tickets = bets * 2 / 5;
  GrowTicketsTo(c, tickets);
  GrowBetsTo(c, bets / kRaceCount + 1);
  std::vector<int32_t> used(kRaceCount + 1, 0);
  auto lay = [&](int32_t t, int k) {
    Ticket& ticket = c.Tickets(t);
    const int16_t r = ticket.Race;
    const int32_t slot = ++used[static_cast<size_t>(r)];
    if (slot > c.MaxBetIdx) GrowBetsTo(c, slot);
    Bet& bet = c.Bets(r, slot);
    bet.TicketNbr = t;
    bet.BetType = static_cast<int16_t>(1 + (t + k) % 11);
    if (bet.BetType >= btDailyDouble && bet.BetType <= btPick6 && r + bet.BetType - 5 > kRaceCount) bet.BetType = btWin;
    bet.Amount = Money::Units(2);
    bet.Total = bet.BetType == btAcrossTheBoard ? Money::Units(6) : Money::Units(2);
    bet.Picks(1) = static_cast<int16_t>(1 + (t + k) % kRacers);
    bet.Picks(2) = static_cast<int16_t>(1 + (t * 7 + k) % kRacers);
    bet.CorrectPicks = static_cast<int16_t>(t % 3);
    bet.WinCombos = 1;
    if (t % 4 == 0) bet.Payoff = Money::Cents(640);
    ticket.AmtBet += bet.Total;
    if (ticket.FirstBet == 0 || slot < ticket.FirstBet) ticket.FirstBet = slot;
    ticket.LastBet = slot;
  };
  for (int32_t t = 1; t <= tickets; ++t) {
    Ticket& ticket = c.Tickets(t);
    ticket.TicketNbr = t;
    ticket.Race = static_cast<int16_t>(1 + t % kRaceCount);
    ticket.Bettor = static_cast<int16_t>(1 + t % kBettors);
    ticket.Collected = Money::Units(4);
  }
  if (layout == Consecutive) {
    for (int i = 0, t = 1; i < bets; ++t) {
      const int n = t % 2 == 0 ? 3 : 2;
      for (int k = 0; k < n && i < bets; ++k, ++i) lay(t, k);
    }
  } else {
    for (int i = 0; i < bets; ++i) lay(1 + i % tickets, i / tickets);
  }
}

// The bet list's rows and the texts of all their cells, without the grid.
void BM_BetListRowsAndCells(benchmark::State& state) {
  const int bets = static_cast<int>(state.range(0));
  BuildCard(bets, static_cast<Layout>(state.range(1)));
  size_t rows = 0;
  for (auto _ : state) {
    BetList list = BuildBetList({});
    BetListCellWriter writer(list);
    for (const BetListRow& row : list.Rows) benchmark::DoNotOptimize(writer.Cells(row));
    rows = list.Rows.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetComplexityN(bets);
}

// The bet list window shown in `area`, listing every bet ("All Races").
frmListBets* OpenOnAllRaces(QMdiArea& area) {
  area.resize(1200, 800);
  auto* list = new frmListBets;
  QMdiSubWindow* frame = area.addSubWindow(list);
  area.show();
  frame->show();
  list->Form_Load();
  list->comRaceName->setCurrentIndex(0);
  QApplication::processEvents();
  return list;
}

void BM_BetListShownInItsGrid(benchmark::State& state) {
  const int bets = static_cast<int>(state.range(0));
  BuildCard(bets, static_cast<Layout>(state.range(1)));
  QMdiArea area;
  frmListBets* list = OpenOnAllRaces(area);
  for (auto _ : state) {
    list->BuildBetList(false);
    QApplication::processEvents();  // laid out and painted
  }
  state.counters["rows"] = list->flxBets->Rows() - 1;
  state.SetComplexityN(bets);
}

// The same bet list against a bare grid of as many rows and columns, filled with short texts and
// a thin row after each ticket and shown, timed in the same iterations (the machine is shared).
double BareGridFilledAndShown(int rows) {
  auto grid = std::make_unique<plat::FlexGrid>();
  grid->resize(900, 600);
  return benchratio::Timed([&] {
    grid->setCols(kBetListCols);
    grid->setRows(rows);
    for (int r = 1; r < rows; ++r) {
      if (r % 4 == 0) {
        grid->setRowHeight(r, 10);
        continue;
      }
      for (int c = 0; c < kBetListCols; ++c) grid->setTextMatrix(r, c, QString::number(r + c));
    }
    grid->show();
    QApplication::processEvents();
  });
}

void BM_BetListAgainstABareGrid(benchmark::State& state) {
  BuildCard(kFullBets, Consecutive);
  QMdiArea area;
  frmListBets* list = OpenOnAllRaces(area);
  const int rows = list->flxBets->Rows();
  benchratio::TimeAgainst(
      state, [&] { return BareGridFilledAndShown(rows); },
      [&] {
        return benchratio::Timed([&] {
          list->BuildBetList(false);
          QApplication::processEvents();
        });
      },
      "x_bare_grid", "bare_grid_ms");
}

std::string ScratchFile(const char* name) {
  static std::string folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quendle-reports-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    return tmpl;
  }();
  return folder + "/" + name;
}

// `lines` recovery lines of the large card: a third of them edits of stored tickets (their bets
// again, from their slots), the rest new tickets of two bets each.
void WriteRecoveryFile(int lines) {
  const RaceCard& c = g.card;
  std::string text;
  RecoveryRecord rec;
  rec.RaceCardId = c.RaceCardId;
  rec.Stamp = DateTime::FromParts(2026, 6, 10, 12, 0, 0);
  int32_t nextTicket = c.LastTicketNbr;
  for (int i = 0; i < lines;) {
    rec.Stamp.Serial += 1.0 / 86400;
    if (i % 3 == 0) {
      const int32_t t = 1 + (i * 7919) % c.LastTicketNbr;
      const Ticket& ticket = c.Tickets(t);
      rec.Action = kActEdit;
      rec.TicketNbr = t;
      rec.Race = ticket.Race;
      rec.Bettor = ticket.Bettor;
      for (int32_t s = ticket.FirstBet; s <= ticket.LastBet && i < lines; ++s) {
        const Bet& b = c.Bets(ticket.Race, s);
        if (b.TicketNbr != t || b.BetType == 0) continue;
        rec.Amount = b.Amount;
        rec.BetType = b.BetType;
        rec.Total = b.Total;
        rec.Picks = b.Picks;
        rec.BetSlot = s;
        text += EncodeRecoveryLine(rec);
        ++i;
      }
    } else {
      rec.Action = kActNew;
      rec.TicketNbr = ++nextTicket;
      rec.Race = static_cast<int16_t>(1 + i % kRaceCount);
      rec.Bettor = static_cast<int16_t>(1 + i % kBettors);
      rec.BetSlot = 0;
      for (int k = 0; k < 2 && i < lines; ++k, ++i) {
        rec.BetType = static_cast<int16_t>(btWin + k);
        rec.Amount = rec.Total = Money::Units(2);
        rec.Picks(1) = static_cast<int16_t>(1 + i % kRacers);
        text += EncodeRecoveryLine(rec);
      }
    }
  }
  g.card.RecoveryPath = ScratchFile("restore.qdr");
  std::ofstream(g.card.RecoveryPath, std::ios::binary | std::ios::trunc) << Utf8ToWin1252(text);
}

void BM_RestoreRecoveryLines(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  BuildCard(kFullBets, Consecutive);
  WriteRecoveryFile(lines);
  const RaceCard saved = g.card;
  for (auto _ : state) {
    state.PauseTiming();
    g.card = saved;
    state.ResumeTiming();
    RecoveryList list;
    if (list.Load() != RecoveryLoad::Loaded || list.Count() != lines) state.SkipWithError("the lines did not load");
    list.SetIncludeMarks(MarkMode::Yes, 1, list.Count());
    RestoreOutcome outcome = RestoreMarkedLines(list);
    benchmark::DoNotOptimize(outcome);
  }
  state.SetComplexityN(lines);
}

}  // namespace

BENCHMARK(BM_BetListRowsAndCells)
    ->ArgsProduct({{kFullBets / 4, kFullBets / 2, kFullBets}, {Consecutive}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BetListRowsAndCells)
    ->ArgsProduct({{kFullBets / 4, kFullBets / 2, kFullBets}, {Interleaved}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BetListShownInItsGrid)
    ->ArgsProduct({{kFullBets / 4, kFullBets / 2, kFullBets}, {Consecutive}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BetListShownInItsGrid)
    ->ArgsProduct({{kFullBets / 4, kFullBets / 2, kFullBets}, {Interleaved}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_BetListAgainstABareGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreRecoveryLines)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
