// Race card file figures on generated cards: the large card (20 races of 24 racers, 5,000
// bettors, 100,000 tickets, 250,000 bets) and one twice its size. The machine is shared, so the
// figures that count are ratios taken within one benchmark, each operation interleaved with its
// yardstick:
//   - open against a line count of the same file (what `wc -l` does: read it, count its lines),
//   - save against a durable copy of the same file (read it, write a new file, fsync it),
//   - each against itself on the twice-as-large card (counter x_half_size),
// and opening a tiny card in microseconds. The recovery purge and the encoding alone are timed at
// three sizes, so the fitted complexity shows that cost grows linearly with the bets.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/race_card.h"
#include "core/store.h"
#include "files/racecard_file.h"
#include "files/recovery_file.h"
#include "files/win1252.h"
#include "bench_ratio.h"
#include "generated_card.h"

using namespace q;
using benchratio::Timed;
using benchratio::TimeAgainst;

namespace {

constexpr int kFullBets = 250000;

std::string ScratchFolder() {
  static const std::string folder = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quendle-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }();
  // Registered once the name is made, so it runs before the name is destroyed.
  static const bool removedAtExit = (std::atexit([] { std::filesystem::remove_all(folder); }), true);
  (void)removedAtExit;
  return folder;
}

// A card with `bets` bets; bettors and tickets in the full card's proportions.
RaceCard BuildCard(int bets) { return GeneratedCard(bets, bets * 2 / 5, std::max(1, bets / 50), false); }

const DateTime kSavedAt = DateTime::FromParts(2026, 6, 1);

// A card of `bets` bets and its file, made once per size.
struct CardFile {
  RaceCard card;
  std::string path;
  size_t bytes = 0;
};

const CardFile& CardOfSize(int bets) {
  static std::map<int, CardFile> made;
  auto it = made.find(bets);
  if (it != made.end()) return it->second;
  CardFile f;
  f.card = BuildCard(bets);
  f.path = ScratchFolder() + "/card-" + std::to_string(bets) + ".qnd";
  if (WriteRaceCardFile(f.card, f.path, kSavedAt) != SaveOutcome::Saved) std::abort();
  f.bytes = std::filesystem::file_size(f.path);
  return made.emplace(bets, std::move(f)).first->second;
}

const RaceCard& EmptyCard() {
  static const RaceCard base = [] {
    RaceCard c;
    ResetRaceCard(c);
    return c;
  }();
  return base;
}

// The yardstick of opening: what `wc -l` does with the file.
long long CountLines(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  static std::vector<char> buf(128 * 1024);
  long long lines = 0;
  for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) {
    const char* p = buf.data();
    const char* end = p + n;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
      ++lines;
      ++p;
    }
  }
  ::close(fd);
  return lines;
}

// The yardstick of saving: a durable copy of the file (as `dd conv=fsync` makes), to a new file.
void DurableCopy(const std::string& from, const std::string& to) {
  static std::vector<char> buf(1024 * 1024);
  ::unlink(to.c_str());
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (in < 0 || out < 0) std::abort();
  for (ssize_t n; (n = ::read(in, buf.data(), buf.size())) > 0;)
    if (::write(out, buf.data(), static_cast<size_t>(n)) != n) std::abort();
  if (::fsync(out) != 0) std::abort();
  ::close(in);
  ::close(out);
}

void Open(const CardFile& f) {
  std::optional<LoadedCard> loaded = ReadRaceCardFile(f.path, EmptyCard());
  if (!loaded) std::abort();
  benchmark::DoNotOptimize(loaded);
}

void Save(const CardFile& f, const std::string& path) {
  if (WriteRaceCardFile(f.card, path, kSavedAt) != SaveOutcome::Saved) std::abort();
}

// Opening against the line count of the same file.
void BM_OpenAgainstLineCount(benchmark::State& state) {
  const CardFile& f = CardOfSize(static_cast<int>(state.range(0)));
  TimeAgainst(
      state, [&] { return Timed([&] { benchmark::DoNotOptimize(CountLines(f.path)); }); }, [&] { return Timed([&] { Open(f); }); },
      "x_line_count", "line_count_ms");
  state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}

// Saving (temporary file, fsync, backup, rename, folder sync) against a durable copy.
void BM_SaveAgainstDurableCopy(benchmark::State& state) {
  const CardFile& f = CardOfSize(static_cast<int>(state.range(0)));
  const std::string path = ScratchFolder() + "/save.qnd", copy = ScratchFolder() + "/copy.qnd";
  Save(f, path);
  TimeAgainst(
      state, [&] { return Timed([&] { DurableCopy(f.path, copy); }); }, [&] { return Timed([&] { Save(f, path); }); },
      "x_durable_copy", "durable_copy_ms");
  state.counters["MB"] = static_cast<double>(f.bytes) / 1e6;
}

// The twice-as-large card against the large one: how the cost grows.
template <class Op>
void AgainstHalfSize(benchmark::State& state, Op op) {
  const CardFile& large = CardOfSize(kFullBets);
  const CardFile& twice = CardOfSize(2 * kFullBets);
  TimeAgainst(state, [&] { return Timed([&] { op(large); }); }, [&] { return Timed([&] { op(twice); }); }, "x_half_size");
}

void BM_OpenTwiceAsLarge(benchmark::State& state) { AgainstHalfSize(state, [](const CardFile& f) { Open(f); }); }
void BM_SaveTwiceAsLarge(benchmark::State& state) {
  AgainstHalfSize(state, [](const CardFile& f) { Save(f, f.path + ".save.qnd"); });
}

// A card of a few records, as the fuzzer's inputs are: from its bytes and from its file.
void BM_OpenTinyCard(benchmark::State& state) {
  RaceCard card;
  ResetRaceCard(card);
  card.RaceCardId = 5;
  card.RaceCardTitle = "Tiny";
  GrowRacersTo(card, 2);
  card.Racers(1, 1).BetNbr = 1;
  card.Racers(1, 2).BetNbr = 2;
  GrowBettorsTo(card, 1);
  card.Bettors(1).Name = "Ann";
  GrowTicketsTo(card, 1);
  GrowBetsTo(card, 1);
  card.Tickets(1) = Ticket{1, 1, 1, Money::Units(2), Money{}, Money{}, Money{}, 1, 1};
  card.Bets(1, 1).TicketNbr = 1;
  card.Bets(1, 1).BetType = btWin;
  const std::string bytes = EncodeRaceCard(card, kSavedAt);
  const std::string path = ScratchFolder() + "/tiny.qnd";
  if (WriteRaceCardFile(card, path, kSavedAt) != SaveOutcome::Saved) std::abort();
  const bool fromFile = state.range(0) != 0;
  for (auto _ : state) {
    std::optional<LoadedCard> loaded = fromFile ? ReadRaceCardFile(path, EmptyCard()) : ReadRaceCard(bytes, EmptyCard());
    if (!loaded) std::abort();
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_EncodeCard(benchmark::State& state) {
  const RaceCard card = BuildCard(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeRaceCard(card, kSavedAt));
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

BENCHMARK(BM_OpenAgainstLineCount)->Arg(kFullBets)->Arg(2 * kFullBets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAgainstDurableCopy)->Arg(kFullBets)->Arg(2 * kFullBets)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTwiceAsLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTwiceAsLarge)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTinyCard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeCard)->Arg(kFullBets / 10)->Arg(kFullBets / 2)->Arg(kFullBets)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_PurgeRecoveryFile)->Arg(kFullBets / 10)->Arg(kFullBets / 2)->Arg(kFullBets)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
