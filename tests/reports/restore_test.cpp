// The restore from the recovery file: grouping, marks, restoring into the race card (bettor
// names, counters, slots, payoffs) and clearing marked lines.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "core/display.h"
#include "core/race_helpers.h"
#include "core/text.h"
#include "files/files_support.h"
#include "files/racecard_file.h"
#include "files/recovery_file.h"
#include "files/running_card.h"
#include "files/win1252.h"
#include "reports/reports_fixture.h"
#include "reports/restore.h"

using namespace q;
using rtest::M;
using shelltest::ReadBytes;
using shelltest::TempDir;
using shelltest::WriteBytes;

namespace {

constexpr int16_t kCardId = 11;
const DateTime kNoon = DateTime::FromParts(2026, 6, 10, 12, 0, 0);

DateTime At(int seconds) { return DateTime{kNoon.Serial + seconds / 86400.0}; }

// One recovery line, with the fields the tests vary.
struct L {
  int32_t Ticket = 0;
  int16_t Race = 1;
  int16_t Bettor = 1;
  const char* Action = kActNew;
  int Second = 0;  // after noon
  int16_t Type = btWin;
  const char* Amount = "2.00";
  int32_t Slot = 0;
  std::vector<int16_t> Picks = {1};
  const char* Collect = "0";
  const char* Distribute = "0";
  const char* Payoff = "0";
  int16_t Correct = 0;
  int16_t Card = kCardId;
};

RecoveryRecord Record(const L& l) {
  RecoveryRecord r;
  r.Stamp = At(l.Second);
  r.RaceCardId = l.Card;
  r.Action = l.Action;
  r.TicketNbr = l.Ticket;
  r.Race = l.Race;
  r.Bettor = l.Bettor;
  r.CollectTo = M(l.Collect);
  r.DistributeTo = M(l.Distribute);
  r.Amount = r.Total = M(l.Amount);
  r.BetType = l.Type;
  r.Payoff = M(l.Payoff);
  r.CorrectPicks = l.Correct;
  r.BetSlot = l.Slot;
  for (size_t k = 0; k < l.Picks.size(); ++k) r.Picks(static_cast<long long>(k + 1)) = l.Picks[k];
  return r;
}

class RestoreTest : public qtest::LogicTest {
 protected:
  RestoreTest() {
    g.card.RaceCardId = kCardId;
    g.card.RecoveryPath = dir.Path("trans.qdr");
    clock.Set(kNoon);
  }
  void Write(std::initializer_list<L> lines) {
    std::string text;
    for (const L& l : lines) text += EncodeRecoveryLine(Record(l));
    WriteBytes(g.card.RecoveryPath, Utf8ToWin1252(text));
  }
  void Load() { ASSERT_EQ(list.Load(), RecoveryLoad::Loaded); }
  // Marks every line and restores without the questions.
  RestoreOutcome RestoreAll() {
    list.SetIncludeMarks(MarkMode::Yes, 1, list.Count());
    return RestoreMarkedLines(list);
  }
  // A ticket's stored bets as "type amount picks" in slot order.
  static std::vector<std::string> BetsOf(int32_t ticket) {
    std::vector<std::string> out;
    const Ticket& t = g.card.Tickets(ticket);
    for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
      const Bet& b = g.card.Bets(t.Race, s);
      if (b.TicketNbr != ticket || b.BetType == 0) continue;
      std::string text = g.BetTypeName(b.BetType) + " " + FormatAmount(b.Amount);
      for (int k = 1; k <= 6 && b.Picks(k); ++k) text += " " + std::to_string(b.Picks(k));
      out.push_back(text);
    }
    return out;
  }

  rtest::SmallCard small;
  TempDir dir;
  RecoveryList list;
};

TEST_F(RestoreTest, LinesOfOneTicketOfOneTransactionFormAGroupAlsoASecondApart) {
  Write({{.Ticket = 7, .Second = 0},  {.Ticket = 7, .Second = 1},  // one transaction written line by line
         {.Ticket = 8, .Second = 1},                                 // another ticket
         {.Ticket = 7, .Second = 1},                                 // ticket 7 again after ticket 8
         {.Ticket = 7, .Action = kActEdit, .Second = 1},             // another entry
         {.Ticket = 7, .Action = kActEdit, .Second = 3}});           // a later transaction
  Load();
  ASSERT_EQ(list.Count(), 6);
  std::vector<int32_t> groups;
  for (int32_t i = 1; i <= 6; ++i) groups.push_back(list.Group(i));
  EXPECT_EQ(groups, (std::vector<int32_t>{1, 1, 2, 3, 4, 5}));

  // Marking one row marks its whole group; rows show the newest line first.
  list.SetIncludeMarks(MarkMode::Yes, list.RowOfRecord(2), list.RowOfRecord(2));
  RecoveryCells cells;
  for (int32_t i = 1; i <= 6; ++i) {
    list.Cells(i, cells);
    EXPECT_EQ(cells[0], i <= 2 ? "Yes" : "No") << i;
  }
  // Toggle over rows spanning two groups of ticket 7 turns each once.
  list.SetIncludeMarks(MarkMode::Toggle, list.RowOfRecord(6), list.RowOfRecord(5));
  EXPECT_TRUE(list.Marked(6) && list.Marked(5));
  list.SetIncludeMarks(MarkMode::Toggle, 0, list.RowOfRecord(1));  // every row; the heading counts as row 1
  EXPECT_FALSE(list.Marked(1) || list.Marked(2) || list.Marked(5) || list.Marked(6));
  EXPECT_TRUE(list.Marked(3) && list.Marked(4));
  list.SetIncludeMarks(MarkMode::No, 1, 6);
  EXPECT_FALSE(list.AnyMarked());
}

TEST_F(RestoreTest, ARowShowsItsLine) {
  Write({{.Ticket = 9, .Race = 2, .Bettor = 4, .Type = btTrifecta, .Amount = "1.50", .Slot = 3, .Picks = {4, 1, 2},
          .Collect = "10.00", .Distribute = "2.50"},
         {.Ticket = 10, .Bettor = 9}});
  Load();
  RecoveryCells cells;
  list.Cells(1, cells);
  EXPECT_EQ(cells, (RecoveryCells{"No", "9", "", "2", "Bob", "New ", "$10.00", "$2.50", "$1.50", "Trifecta", "",
                                  "$1.50", "  4  1  2", "1"}));
  list.Cells(2, cells);
  EXPECT_EQ(cells[4], kUnknownBettor);
}

TEST_F(RestoreTest, EachLineTakesTheMarkOfItsOwnRow) {
  // Ticket 7's two transactions, another ticket's between them in the list.
  Write({{.Ticket = 7, .Second = 0, .Picks = {1}},
         {.Ticket = 8, .Second = 5},
         {.Ticket = 7, .Action = kActEdit, .Second = 10, .Picks = {2}},
         {.Ticket = 7, .Action = kActEdit, .Second = 10, .Picks = {3}}});
  Load();
  list.SetIncludeMarks(MarkMode::Yes, list.RowOfRecord(3), list.RowOfRecord(3));
  RestoreOutcome outcome = RestoreMarkedLines(list);
  EXPECT_EQ(outcome.Restored, 2);
  EXPECT_EQ(BetsOf(7), (std::vector<std::string>{"Win 2.00 2", "Win 2.00 3"}));
  EXPECT_EQ(g.card.Tickets(8).Bettor, 0) << "ticket 8 was not marked";
}

TEST_F(RestoreTest, RestoringBringsBackTicketsBettorsAndBetsAndRecomputesTheTotals) {
  const int32_t before = g.card.LastTicketNbr;  // 6
  g.card.Tickets(2).AmtBet = M("99.00");
  Write({{.Ticket = 9, .Race = 2, .Bettor = 7, .Collect = "4.00"},
         {.Ticket = 9, .Race = 2, .Bettor = 7, .Type = btPlace, .Amount = "3.00", .Picks = {2}, .Collect = "4.00"},
         {.Ticket = 10, .Race = 4, .Bettor = 3, .Second = 30},
         {.Ticket = 11, .Race = 4, .Bettor = 1, .Action = kActCanc, .Second = 30}});
  Load();
  ASSERT_EQ(before, 6);
  RestoreOutcome outcome = RestoreAll();
  EXPECT_EQ(outcome.Restored, 3);
  EXPECT_EQ(outcome.Skipped, 0);
  const RaceCard& c = g.card;
  EXPECT_EQ(c.LastTicketNbr, 10) << "the cancelled entry is never restored";
  EXPECT_EQ(c.Tickets(7).Bettor, 0) << "numbers between are not in use";
  EXPECT_EQ(c.Tickets(8).Bettor, 0);
  // Bettor 7 beyond the list, bettor 3 a deleted slot: both get the restore name.
  EXPECT_EQ(c.BettorCount, 7);
  EXPECT_EQ(c.Bettors(7).Name, "Restore Bettor  7");
  EXPECT_EQ(c.Bettors(3).Name, "Restore Bettor  3");
  EXPECT_EQ(c.Bettors(5).Name, "");
  EXPECT_EQ(c.Bettors(6).Name, "");
  EXPECT_EQ(c.Bettors(4).Name, "Bob");
  const Ticket& t9 = c.Tickets(9);
  EXPECT_EQ(std::tie(t9.TicketNbr, t9.Race, t9.Bettor), std::make_tuple(9, int16_t{2}, int16_t{7}));
  EXPECT_EQ(t9.Collected, M("4.00"));
  EXPECT_EQ(t9.AmtBet, M("5.00"));
  // Race 2 holds ticket 3's bet in slot 1: the two new bets take the next free slots.
  EXPECT_EQ(std::tie(t9.FirstBet, t9.LastBet), std::make_tuple(2, 3));
  EXPECT_EQ(BetsOf(9), (std::vector<std::string>{"Win 2.00 1", "Place 3.00 2"}));
  EXPECT_EQ(BetsOf(10), (std::vector<std::string>{"Win 2.00 1"}));
  EXPECT_EQ(g.SelTicket, 10);
  EXPECT_TRUE(g.DataChanged);
  // Every ticket's totals come from its bets, restored or not.
  EXPECT_EQ(c.Tickets(2).AmtBet, M("5.00"));
  EXPECT_EQ(c.Tickets(1).AmtWon, M("24.40"));
  EXPECT_EQ(std::tie(c.Tickets(6).FirstBet, c.Tickets(6).LastBet), std::make_tuple(999999999, 0));

  ShowRestoreDone(outcome);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgRestoreDone);
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  EXPECT_EQ(ui.Beeps(), 1);
}

TEST_F(RestoreTest, ARestoredTicketLeavesTheRaceItBelongedToAndItsBetsTheSlotsOfOthers) {
  // Ticket 3 is stored in race 2 (Win on 4, slot 1); its line puts it in race 4, whose slot 1
  // holds ticket 5's bet. Ticket 1's Win came from race 1's slot 4, which ticket 2's Place holds;
  // its Across the Board bet from its own slot 2.
  g.card.Bets(1, 1).PlacePart = M("9.99");  // a part the slot's bet no longer owns
  Write({{.Ticket = 3, .Race = 4, .Bettor = 4, .Slot = 1, .Picks = {2}},
         {.Ticket = 1, .Second = 20, .Slot = 4, .Payoff = "6.20", .Correct = 1},
         {.Ticket = 1, .Second = 20, .Type = btAcrossTheBoard, .Slot = 2, .Picks = {2}, .Payoff = "1.00"}});
  Load();
  RestoreAll();
  const RaceCard& c = g.card;
  EXPECT_EQ(c.Bets(2, 1).BetType, 0) << "freed in the race the ticket belonged to";
  EXPECT_EQ(c.Tickets(3).Race, 4);
  EXPECT_EQ(BetsOf(3), (std::vector<std::string>{"Win 2.00 2"}));
  EXPECT_EQ(c.Bets(4, 2).TicketNbr, 3);
  EXPECT_EQ(BetsOf(1), (std::vector<std::string>{"Win 2.00 1", "Across the Board 2.00 2"}));
  // In another slot: the line's payoff and correct picks, and no part of another bet's payoff.
  const Bet& win = c.Bets(1, 1);
  EXPECT_EQ(win.Payoff, M("6.20"));
  EXPECT_EQ(win.CorrectPicks, 1);
  EXPECT_EQ(win.PlacePart, Money{});
  // In its own slot: the slot's payoff fields stay.
  const Bet& atb = c.Bets(1, 2);
  EXPECT_EQ(atb.PlacePart, M("3.40"));
  EXPECT_EQ(atb.Payoff, M("6.20"));
  EXPECT_EQ(c.Bets(1, 4).TicketNbr, 2) << "ticket 2's bet stays";
}

TEST_F(RestoreTest, LinesOutOfRangeAreSkippedAndCountedAndNoSlotNumberGrowsTheTable) {
  const int32_t slots = g.card.MaxBetIdx;
  Write({{.Ticket = 9, .Race = 0},
         {.Ticket = 9, .Race = 21, .Second = 2},
         {.Ticket = 9, .Second = 4, .Type = 12},
         {.Ticket = 0, .Second = 6},
         {.Ticket = 2000000000, .Second = 8},
         {.Ticket = 9, .Second = 10, .Slot = -1},
         {.Ticket = 9, .Bettor = 0, .Second = 12},
         {.Ticket = 9, .Race = 4, .Second = 14, .Slot = 2000000000}});
  Load();
  RestoreOutcome outcome = RestoreAll();
  EXPECT_EQ(outcome.Skipped, 7);
  EXPECT_EQ(outcome.Restored, 1);
  EXPECT_EQ(g.card.LastTicketNbr, 9);
  EXPECT_EQ(g.card.MaxBetIdx, slots) << "a slot number no file could have made is laid in a free slot";
  EXPECT_EQ(BetsOf(9), (std::vector<std::string>{"Win 2.00 1"}));
  ShowRestoreDone(outcome);
  EXPECT_EQ(ui.LastBox().Prompt, std::string(kMsgRestoreSkippedHead) + " 7" + kMsgRestoreSkippedTail);
}

TEST_F(RestoreTest, RestoringIsRefusedWhileATransactionIsOpenAndAsksFirst) {
  Write({{.Ticket = 9}});
  Load();
  EXPECT_FALSE(ConfirmRestore(list));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgNoneToRestore);
  list.SetIncludeMarks(MarkMode::Yes, 1, 1);
  g.betting.TranTicketCount = 1;
  EXPECT_FALSE(ConfirmRestore(list));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgTransactionOpen);
  EXPECT_EQ(ui.LastBox().Icon(), vbExclamation);
  g.betting.TranTicketCount = 0;
  ui.Answer(vbCancel);
  EXPECT_FALSE(ConfirmRestore(list));
  ui.Answer(vbOK);
  EXPECT_TRUE(ConfirmRestore(list));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgConfirmRestore);
  EXPECT_EQ(ui.LastBox().Style, vbOKCancel + vbExclamation);
  EXPECT_EQ(ui.Beeps(), 4);
}

TEST_F(RestoreTest, ClearDeletesTheMarkedLinesOfThisCardOnly) {
  Write({{.Ticket = 9}, {.Ticket = 1, .Card = 12}, {.Ticket = 10, .Second = 5}, {.Ticket = 11, .Second = 9}});
  const std::string other = EncodeRecoveryLine(Record({.Ticket = 1, .Card = 12}));
  Load();
  EXPECT_FALSE(ConfirmClear(list));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgNoneToClear);
  list.SetIncludeMarks(MarkMode::Yes, list.RowOfRecord(1), list.RowOfRecord(2));
  ui.Answer(vbOK);
  ASSERT_TRUE(ConfirmClear(list));
  EXPECT_EQ(ui.LastBox().Prompt, kMsgConfirmClear);
  EXPECT_EQ(ClearMarkedLines(list), 2);
  EXPECT_EQ(ReadBytes(g.card.RecoveryPath), other + EncodeRecoveryLine(Record({.Ticket = 11, .Second = 9})));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"trans.qdr"})) << "no temporary file left";
  Load();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(g.reports.RecoveryRecs(1).TicketNbr, 11);
  EXPECT_FALSE(list.Marked(1));
  ShowClearDone(2);
  EXPECT_EQ(ui.LastBox().Prompt, "Clear process has been completed.\n\r 2 were deleted.");
}

TEST_F(RestoreTest, ClearNeverRewritesAFileHoldingOtherLines) {
  Write({{.Ticket = 9}});
  std::string bytes = ReadBytes(g.card.RecoveryPath) + "\"%Header`\",\"2.01\",\r\n";
  WriteBytes(g.card.RecoveryPath, bytes);
  Load();
  list.SetIncludeMarks(MarkMode::Yes, 1, 1);
  EXPECT_FALSE(ConfirmClear(list)) << "refused before the question";
  EXPECT_EQ(ui.LastBox().Prompt, kMsgNotOnlyRecoveryLines);
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_THROW(ClearMarkedLines(list), RuntimeError);
  EXPECT_EQ(ReadBytes(g.card.RecoveryPath), bytes);
}

// ---- a day's selling, the program killed, the card reopened and restored ----------------------

using rtest::ADaysSelling;
using rtest::Commit;
using rtest::Sale;
using rtest::TicketsInUse;

TEST_F(RestoreTest, AfterTheProgramIsKilledRestoringBringsBackEveryTicketExactlyOnce) {
  g.card.RecoveryOn = true;
  const std::string cardPath = dir.Path("card.qnd");
  ASSERT_EQ(SaveRaceCard(cardPath), SaveOutcome::Saved);
  const std::vector<Sale> sales = ADaysSelling();

  // The program sells, one transaction after the other, until it is killed.
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (const Sale& sale : sales) {
      Commit(sale);
      char one = 1;
      if (write(done[1], &one, 1) != 1) _exit(3);
    }
    pause();
    _exit(0);
  }
  char one;
  for (int i = 0; i < 40; ++i) ASSERT_EQ(read(done[0], &one, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  close(done[0]);
  close(done[1]);

  // The transactions whose lines reached the file, replayed here on the saved card, are what the
  // killed program held.
  ASSERT_TRUE(OpenRaceCard(cardPath));
  g.card.RecoveryOn = false;
  ASSERT_EQ(list.Load(), RecoveryLoad::Loaded);
  size_t sold = 0;
  for (int32_t i = 1, group = 0; i <= list.Count(); ++i)
    if (list.Group(i) != group) group = list.Group(i), ++sold;
  ASSERT_GE(sold, 40u);
  for (size_t i = 0; i < sold; ++i) Commit(sales[i]);
  const std::map<int32_t, std::string> expected = TicketsInUse();

  ASSERT_TRUE(OpenRaceCard(cardPath));
  g.card.RecoveryOn = false;
  Load();
  RestoreAll();
  EXPECT_EQ(TicketsInUse(), expected);
  const RaceCard once = g.card;
  RestoreAll();
  EXPECT_TRUE(g.card == once) << "restoring twice changes nothing more";
}

}  // namespace
