// Saves killed outright: a save process is stopped with SIGKILL before each of its file steps and
// at random moments. Every stop leaves the previous card or the new one, whole, under the card's
// name, a whole backup, and nothing that the next open of the card does not clear away.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "core/race_card.h"
#include "files/file_io.h"
#include "files/files_support.h"
#include "files/racecard_file.h"
#include "support/logic_fixture.h"

using namespace q;
using shelltest::TempDir;

namespace {

// The sample card with enough bets that its file takes many write steps.
RaceCard CardNamed(const std::string& title) {
  RaceCard card = shelltest::SampleCard();
  card.RaceCardTitle = title;
  const int32_t first = card.LastTicketNbr + 1;
  GrowTicketsTo(card, first + 7999);
  GrowBetsTo(card, 1600);
  for (int32_t i = 0; i < 8000; ++i) {
    const int16_t race = static_cast<int16_t>(4 + i % 5);
    const int32_t slot = 1 + i / 5;
    Ticket& t = card.Tickets(first + i);
    t.TicketNbr = first + i;
    t.Race = race;
    t.Bettor = 1;
    t.AmtBet = Money::Units(2);
    t.FirstBet = t.LastBet = slot;
    Bet& b = card.Bets(race, slot);
    b.TicketNbr = first + i;
    b.BetType = btWin;
    b.Amount = b.Total = Money::Units(2);
    b.Picks(1) = 1;
  }
  return card;
}

class KilledSaveTest : public qtest::LogicTest {
 protected:
  KilledSaveTest() {
    const DateTime at = DateTime::FromParts(2026, 5, 1, 10, 0, 0);
    older = EncodeRaceCard(CardNamed("Older"), at);
    previous = EncodeRaceCard(CardNamed("Previous"), at);
    next = CardNamed("Next");
    nextBytes = EncodeRaceCard(next, at);
    path = dir.Path("card.qnd");
    backup = dir.Path("card.bkp");
    ResetRaceCard(base);
  }

  // The card's file and its backup as two earlier saves left them.
  void Prepare() {
    for (const std::string& n : dir.Names()) std::filesystem::remove(dir.Path(n));
    shelltest::WriteBytes(backup, older);
    shelltest::WriteBytes(path, previous);
  }

  // Runs the save in a process of its own; `stopAtStep` > 0 kills it just before that file step,
  // `stopAfter` kills it after that long. Returns whether the save ran to its end.
  bool SaveInChild(int stopAtStep, std::optional<std::chrono::microseconds> stopAfter) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      int steps = 0;
      // The child ends with _exit, so the hook stays installed for the whole save.
      shelltest::FaultScope stop([&](fileio::Op, const std::string&) {
        if (++steps == stopAtStep) ::raise(SIGKILL);
        return 0;
      });
      const SaveOutcome outcome = WriteRaceCardFile(next, path, DateTime::FromParts(2026, 5, 1, 10, 0, 0));
      ::_exit(outcome == SaveOutcome::Saved ? 0 : 1);
    }
    EXPECT_GT(pid, 0);
    if (stopAfter) {
      std::this_thread::sleep_for(*stopAfter);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the save failed";
      return true;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return false;
  }

  // What a stop may leave: under the card's name the previous or the next card; as the backup
  // the older or the previous one, and the previous one once the next card holds the name. The
  // next open reads the card and clears what the stopped save left.
  void ExpectWholeCardsAfterTheStop(const std::string& when) {
    SCOPED_TRACE(when);
    const std::string card = shelltest::ReadBytes(path), kept = shelltest::ReadBytes(backup);
    const bool isNext = card == nextBytes;
    EXPECT_TRUE(isNext || card == previous) << "the card's name holds " << card.size() << " bytes of neither card";
    if (isNext) {
      EXPECT_EQ(kept, previous);
    } else {
      EXPECT_TRUE(kept == older || kept == previous) << "the backup holds " << kept.size() << " bytes of neither card";
    }
    std::optional<LoadedCard> opened = ReadRaceCardFile(path, base);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Card.RaceCardTitle, isNext ? "Next" : "Previous");
    for (const std::string& n : dir.Names()) EXPECT_TRUE(n == "card.qnd" || n == "card.bkp") << n << " left after the open";
  }

  TempDir dir;
  RaceCard next, base;
  std::string older, previous, nextBytes, path, backup;
};

TEST_F(KilledSaveTest, BeforeEveryFileStep) {
  int step = 1;
  for (;; ++step) {
    Prepare();
    const bool finished = SaveInChild(step, std::nullopt);
    ExpectWholeCardsAfterTheStop("killed before file step " + std::to_string(step));
    if (finished) break;
  }
  // Opening, writing in several chunks, syncing, the backup's link and rename, the card's
  // rename, the folder's sync: all were stopped before.
  EXPECT_GT(step, 10);
  EXPECT_EQ(shelltest::ReadBytes(path), nextBytes);
  EXPECT_EQ(shelltest::ReadBytes(backup), previous);
}

TEST_F(KilledSaveTest, AtRandomMoments) {
  // How long a save takes here at the least, so the stops fall within it.
  auto took = std::chrono::microseconds::max();
  for (int i = 0; i < 3; ++i) {
    Prepare();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SaveInChild(0, std::nullopt));
    took = std::min(took, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
  }
  std::mt19937 rng(20260501u);
  std::uniform_int_distribution<long long> delay(0, took.count());
  int stopped = 0;
  for (int tries = 0; stopped < 100 && tries < 400; ++tries) {
    Prepare();
    const std::chrono::microseconds after(delay(rng));
    if (!SaveInChild(0, after)) ++stopped;
    ExpectWholeCardsAfterTheStop("killed after " + std::to_string(after.count()) + " us");
  }
  EXPECT_EQ(stopped, 100);
}

}  // namespace
