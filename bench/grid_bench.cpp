// The grid control filled and shown in the bet list's shape: one row a bet, a thin separator row
// after each ticket (250,000 bets of 100,000 tickets: 350,000 rows of 10 columns), and twice as
// many rows, to show that the cost grows with the rows. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench_ratio.h"
#include "platform/flexgrid.h"

namespace {

constexpr int kCols = 10;
constexpr int kSeparatorTwips = 30;

// Fills a hidden grid with `tickets` tickets of two or three bets each and shows it; returns the
// seconds from the first cell to the grid on the screen.
double FillAndShow(int tickets) {
  auto grid = std::make_unique<plat::FlexGrid>();
  grid->resize(900, 600);
  const auto t0 = benchratio::Clock::now();
  int rows = 1;
  for (int t = 0; t < tickets; ++t) rows += (t % 2 == 0 ? 3 : 2) + 1;
  grid->setCols(kCols);
  grid->setRows(rows);
  int r = 1;
  for (int t = 0; t < tickets; ++t) {
    const int bets = t % 2 == 0 ? 3 : 2;
    for (int b = 0; b < bets; ++b, ++r) {
      grid->setTextMatrix(r, 0, QString::number(t + 1));
      grid->setTextMatrix(r, 1, QStringLiteral("Bettor %1").arg(t % 5000));
      for (int c = 2; c < kCols; ++c) grid->setTextMatrix(r, c, QString::number(c * 2));
    }
    grid->setRowHeight(r++, kSeparatorTwips);
  }
  grid->show();
  QCoreApplication::processEvents();
  return benchratio::Seconds(t0, benchratio::Clock::now());
}

void BM_FillAndShowBetList(benchmark::State& state) {
  const int tickets = static_cast<int>(state.range(0));
  for (auto _ : state) state.SetIterationTime(FillAndShow(tickets));
  state.counters["rows"] = static_cast<double>(tickets) * 3.5;
}

// Twice the rows against the bet list's rows.
void BM_FillAndShowTwiceTheRows(benchmark::State& state) {
  benchratio::TimeAgainst(state, [] { return FillAndShow(100'000); }, [] { return FillAndShow(200'000); }, "x_half_rows");
}

}  // namespace

BENCHMARK(BM_FillAndShowBetList)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FillAndShowTwiceTheRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
