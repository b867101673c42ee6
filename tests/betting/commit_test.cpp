// Committing a transaction into the card: tickets and their numbers, bets into their own or the
// lowest free slots with the payoffs of reused slots emptied, refusals that leave the card as it
// was, the finishing steps after the commit and the backup question.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "betting/commit.h"
#include "betting/ticket_print.h"
#include "core/race_helpers.h"
#include "files/recovery_file.h"
#include "payouts/payout_engine.h"
#include "tran_fixture.h"

namespace {

using namespace trantest;
using q::g;

// The three amounts differ so that a ticket's sum tells which bets it holds: 5 is Win and Place, 6
// is Win and Show.
const BetSpec kWin2{"2", q::btWin, {1}};
const BetSpec kPlace3{"3", q::btPlace, {2}};
const BetSpec kShow4{"4", q::btShow, {3}};

// Fills slots 1..n of a race with bets of other tickets.
void FillSlots(int16_t race, int32_t n, int32_t ticket) {
  // Each bet names its slot, so the slots are filled without a gap whatever was free before. The
  // ticket number must be one the test does not use for anything else.
  std::vector<std::pair<int32_t, BetSpec>> bets;
  for (int32_t s = 1; s <= n; ++s) bets.push_back({s, kWin2});
  StoreTicket(ticket, race, 2, bets, "0");
}

// With slots 1 to 3 taken, the two new bets have to go to 4 and 5, which forces the bet table to
// grow from 3 to 5. The ticket's amount is 2 + 3 = 5.
TEST_F(TranTest, ANewTicketGrowsTheTablesAndTakesItsNumber) {
  FillSlots(1, 3, 1);  // slots 1 to 3 hold ticket 1's bets, MaxBetIdx 3
  int32_t i = NewTicket(1, 3, {kWin2, kPlace3});
  // The entry carries its ticket number before the commit; the commit has to store the ticket
  // under that same number.
  ASSERT_EQ(g.betting.TranTickets(i).TicketNbr, 2);
  EXPECT_TRUE(q::CommitTransaction());
  EXPECT_EQ(g.card.MaxBetIdx, 5);
  EXPECT_EQ(g.card.LastTicketNbr, 2);
  const q::Ticket& t = g.card.Tickets(2);
  EXPECT_EQ(t.TicketNbr, 2);
  EXPECT_EQ(t.Race, 1);
  EXPECT_EQ(t.Bettor, 3);
  EXPECT_EQ(t.AmtBet, M("5"));
  EXPECT_EQ(t.Collected, M("5"));
  EXPECT_EQ(t.FirstBet, 4);
  EXPECT_EQ(t.LastBet, 5);
  EXPECT_EQ(g.card.Bets(1, 4).BetType, q::btWin);
  EXPECT_EQ(g.card.Bets(1, 5).BetType, q::btPlace);
  EXPECT_EQ(g.card.Bets(1, 5).TicketNbr, 2);
  EXPECT_EQ(g.card.Bets(1, 5).Picks(1), 2);
  EXPECT_EQ(g.SelTicket, 2);
  EXPECT_TRUE(g.DataChanged);
}

// A stored ticket's bets go back into their own slots and keep their payoffs; new bets take the
// lowest free slots, and a reused slot's stale payoff is emptied, so the payout totals never
// count another ticket's winnings.
TEST_F(TranTest, StoredBetsKeepTheirSlotsAndNewBetsGetNoStalePayoff) {
  // Ticket 1 in slots 5 and 6; slot 2 freed earlier, still carrying its old bet's payoff.
  FillSlots(1, 4, 9);
  // Slots 1 to 4 belong to ticket 9, 5 and 6 to ticket 1, and 7 to ticket 2, so once slot 2 is
  // cleared it is the only gap below ticket 1's own slots.
  StoreTicket(1, 1, 1, {{5, kWin2}, {6, kPlace3}}, "5");
  StoreTicket(2, 1, 2, {{7, kShow4}}, "4", "12");
  g.card.Bets(1, 7).Payoff = M("12");
  q::ClearBetSlot(1, 2);
  // The old figures are written after the clear, so the slot counts as free by its bet type of 0
  // and yet carries winnings that a new bet must not inherit.
  g.card.Bets(1, 2).Payoff = M("50");
  g.card.Bets(1, 2).WinPart = M("50");
  g.card.Bets(1, 2).CorrectPicks = 1;

  // The edit drops the Place bet in slot 6 and adds a Show bet. At commit both 2 and 6 are free,
  // and the new bet must take 2 rather than the slot its own ticket just gave up.
  int32_t edit = JoinTicket(1, q::kActEdit);
  DeleteTranBet(TranBetFrom(1, 6));
  AddTranBet(1, 1, kShow4);
  AcceptEdit(edit);
  JoinTicket(2, q::kActCash);
  ASSERT_TRUE(q::CommitTransaction());

  EXPECT_EQ(g.card.Bets(1, 5).BetType, q::btWin) << "kept in its own slot";
  EXPECT_EQ(g.card.Bets(1, 6).BetType, 0) << "the deleted bet's slot is free";
  EXPECT_EQ(g.card.Bets(1, 2).BetType, q::btShow) << "the lowest free slot";
  EXPECT_EQ(g.card.Bets(1, 2).TicketNbr, 1);
  EXPECT_EQ(g.card.Bets(1, 2).Payoff, Money{});
  EXPECT_EQ(g.card.Bets(1, 2).WinPart, Money{});
  EXPECT_EQ(g.card.Bets(1, 2).CorrectPicks, 0);
  EXPECT_EQ(g.card.Bets(1, 7).Payoff, M("12")) << "the cashed ticket's winning bet stays where it was";
  // The ticket's range only widens: FirstBet drops to 2, but LastBet stays 6 although slot 6 is
  // now empty. Code that walks the range must therefore check each slot and not assume that it
  // holds one of the ticket's bets.
  EXPECT_EQ(g.card.Tickets(1).FirstBet, 2);
  EXPECT_EQ(g.card.Tickets(1).LastBet, 6);
  EXPECT_EQ(g.card.Tickets(1).AmtBet, M("6"));
  EXPECT_EQ(g.card.Tickets(2).Collected, M("4"));
  EXPECT_EQ(g.card.Tickets(2).Distributed, M("12"));

  // The totals are added up from the payoffs in the slots. Had slot 2 kept its 50, ticket 1 would
  // now appear to have won it.
  q::RecalcTicketTotals();
  EXPECT_EQ(g.card.Tickets(1).AmtWon, Money{});
  EXPECT_EQ(g.card.Tickets(2).AmtWon, M("12"));
}

// Numbers are given out as entries join, so cancelling 12 leaves a gap: 13 keeps its number and
// LastTicketNbr still becomes 13. A stored ticket whose entry is cancelled stays as it was, field
// for field.
TEST_F(TranTest, RemovedTicketsLeaveTheCardAndTheirNumbersAlone) {
  StoreTicket(10, 2, 1, {{1, kWin2}}, "2");
  // This has to be a copy, because a reference would follow whatever the commit does to the
  // record.
  const q::Ticket stored = g.card.Tickets(10);
  NewTicket(1, 1, {kWin2});           // 11
  int32_t removed = NewTicket(1, 2, {kPlace3});  // 12
  NewTicket(1, 3, {kShow4});          // 13
  int32_t cash = JoinTicket(10, q::kActCash);
  q::CancelEntry(removed);
  q::CancelEntry(cash);
  ASSERT_TRUE(q::CommitTransaction());
  EXPECT_EQ(g.card.LastTicketNbr, 13);
  // A bettor of 0 marks a ticket number that holds no ticket.
  EXPECT_EQ(g.card.Tickets(12).Bettor, 0) << "never in use";
  EXPECT_EQ(g.card.Tickets(13).Bettor, 3);
  EXPECT_EQ(g.card.Tickets(10), stored);
  EXPECT_EQ(g.card.Bets(2, 1).BetType, q::btWin);
}

// Refusals: the operator is told which ticket, and the card is exactly as it was, also for the
// entries before the refused one.
TEST_F(TranTest, ARefusedCommitChangesNothing) {
  // Each case starts from stored tickets 1 and 2 and a good new ticket 3, so a new ticket made in
  // Setup gets number 4, the number its message must name.
  struct RefusalCase {
    const char* Name;
    std::function<void()> Setup;  // after a good new ticket on race 3
    std::string Message;
  };
  const std::string tail = "\n\rRemove it from the transaction to finish the others.";
  const RefusalCase cases[] = {
      {"ResultsOfANewTicketsRace",
       [] {
         // The entry joins while the race is still open and the results come afterwards, so the
         // refusal can come only from checks made at commit time.
         NewTicket(1, 1, {kWin2});
         g.card.Races(1).Results(1) = 2;
       },
       "Ticket # 4 is on a race whose results have been entered!" + tail},
      {"ResultsOfAnEditedTicketsRace",
       [] {
         AcceptEdit(JoinTicket(2, q::kActEdit));
         g.card.Races(2).Results(1) = 1;
       },
       "Ticket # 2 is on a race whose results have been entered!" + tail},
      {"RaceNoLongerSetUp",
       [] {
         NewTicket(1, 1, {kWin2});
         g.card.Races(1).Name.clear();
       },
       "Ticket # 4 is on a race that is no longer set up!" + tail},
      {"NumberTakenMeanwhile",
       [] {
         NewTicket(1, 1, {kWin2});
         StoreTicket(4, 1, 3, {{3, kWin2}});  // as a restore would
       },
       "Ticket # 4 is already in use in this race card!" + tail},
      {"StoredTicketsSlotTakenMeanwhile",
       [] {
         JoinTicket(1, q::kActCash);
         // The transaction joined with slot 2 as ticket 1's bet; now the card gives that slot to
         // ticket 2. Writing the entry back would overwrite a bet of another ticket.
         g.card.Bets(1, 2).TicketNbr = 2;
       },
       "Ticket # 1 has changed in the race card since it joined this transaction!" + tail},
      {"StoredTicketGone",
       [] {
         JoinTicket(1, q::kActCash);
         g.card.Tickets(1).Bettor = 0;
       },
       "Ticket # 1 has changed in the race card since it joined this transaction!" + tail},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The card is built anew for each case because the setups damage it, and the transaction is
    // reset because a refused commit leaves its entries in place.
    BuildCard();
    StoreTicket(1, 1, 1, {{1, kWin2}, {2, kPlace3}}, "5");
    StoreTicket(2, 2, 2, {{1, kShow4}}, "4");
    q::ResetTransaction();
    g.DataChanged = false;
    // The good entry comes before the refused one on purpose: a commit that checked and wrote
    // entry by entry would already have stored ticket 3 when it reached the refusal.
    NewTicket(3, 1, {kWin2});  // a good entry first
    c.Setup();
    // The snapshot is taken after Setup, which changes the card itself; from here on any
    // difference would be the commit's doing.
    const q::RaceCard before = g.card;
    // TransactionRefusal returns the text alone, and CommitTransaction must show that same text in
    // its box, with one beep.
    EXPECT_EQ(q::TransactionRefusal(), c.Message);
    ui.Clear();
    EXPECT_FALSE(q::CommitTransaction());
    EXPECT_EQ(ui.LastBox().Prompt, c.Message);
    EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly + q::vbExclamation);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_TRUE(g.card == before);
    EXPECT_FALSE(g.DataChanged);
  }
}

// Race 25 lies outside the race table, and this raises an error instead of giving a refusal
// message. The good entry in front of it must not have reached the card by then.
TEST_F(TranTest, AnIndexBeyondItsTableRaisesBeforeAnythingChanges) {
  NewTicket(1, 1, {kWin2});
  int32_t bad = NewTicket(2, 2, {kPlace3});
  g.betting.TranTickets(bad).Race = 25;
  const q::RaceCard before = g.card;
  EXPECT_THROW(q::CommitTransaction(), q::RuntimeError);
  EXPECT_TRUE(g.card == before);
}

// The plan against the hints gives exactly what plain scans from slot 1 give, over many
// transactions with new tickets, edits that drop and add bets, cashes, removed races and the
// hints forgotten now and then.
void ReferenceCommit(q::RaceCard& c) {
  for (int32_t i = 1; i <= g.betting.TranTicketCount; ++i) {
    const q::TranTicket& e = g.betting.TranTickets(i);
    if (q::IsCancelled(e)) continue;
    const int32_t t = e.TicketNbr;
    const int16_t r = e.Race;
    if (q::IsNewTicket(e)) {
      // A new number may lie below LastTicketNbr, so the table grows only when it must. The record
      // is emptied either way, so that FirstBet and LastBet start at 0.
      if (t > c.LastTicketNbr) q::GrowTicketsTo(c, t);
      c.Tickets(t) = q::Ticket{};
    }
    q::Ticket& k = c.Tickets(t);
    k.TicketNbr = t;
    k.Race = r;
    k.Bettor = e.Bettor;
    k.AmtBet = e.NewAmtBet;
    k.Collected = e.CollectTo;
    k.Distributed = e.DistributeTo;
    // A stored ticket first gives up all its old slots. Payoffs and the ticket number stay behind
    // in them, so a bet that returns to its own slot finds its payoff still there.
    if (!q::IsNewTicket(e))
      for (int32_t s = std::max(1, k.FirstBet); s <= k.LastBet; ++s)
        if (c.Bets(r, s).TicketNbr == t) {
          q::Bet& b = c.Bets(r, s);
          b.Amount = b.Total = Money{};
          b.Boxed = false;
          b.Picks.Fill(0);
          b.BetType = 0;
        }
    // Writes one bet into a slot and widens the ticket's range to include it. Only a slot that was
    // not the bet's own has its payoff fields emptied.
    auto lay = [&](const q::TranBet& from, int32_t s, bool own) {
      q::Bet& b = c.Bets(r, s);
      b.Amount = from.Amount;
      b.Boxed = from.Boxed;
      b.Total = from.Total;
      b.TicketNbr = t;
      b.BetType = from.BetType;
      b.Picks = from.Picks;
      if (!own) {
        b.Payoff = b.WinPart = b.PlacePart = b.ShowPart = Money{};
        b.CorrectPicks = b.WinCombos = 0;
      }
      if (k.FirstBet == 0 || s < k.FirstBet) k.FirstBet = s;
      if (s > k.LastBet) k.LastBet = s;
    };
    // Kept bets go back first. If new bets were placed before them, one could take a slot freed a
    // moment ago that a kept bet still needs.
    for (int j = 1; j <= g.betting.TranBetCount; ++j) {
      const q::TranBet& b = g.betting.TranBets(j);
      if (b.TicketNbr == t && b.BetType != 0 && !q::IsNewTicket(e) && b.BetSlot != 0) lay(b, b.BetSlot, true);
    }
    // The second pass places every bet without a slot of its own; a bet type of 0 marks one
    // deleted from the transaction.
    for (int j = 1; j <= g.betting.TranBetCount; ++j) {
      const q::TranBet& b = g.betting.TranBets(j);
      if (b.TicketNbr != t || b.BetType == 0 || (!q::IsNewTicket(e) && b.BetSlot != 0)) continue;
      // The scan stops at the first free slot or one past the end, so with three full slots it
      // yields 4 and the table grows by one.
      int32_t s = 1;
      while (s <= c.MaxBetIdx && c.Bets(r, s).BetType != 0) ++s;
      if (s > c.MaxBetIdx) q::GrowBetsTo(c, s);
      lay(b, s, false);
    }
  }
}

TEST_F(TranTest, SlotsAreTheLowestFreeOnesOverManyTransactions) {
  // The fixed seed repeats the same rounds on each run, so the round number in a failure message
  // is enough to find it again. Taking the remainder of the generator's raw output keeps the
  // sequence the same with any standard library.
  std::mt19937 rnd(20260610);
  auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
  const BetSpec kinds[] = {kWin2, kPlace3, kShow4, {"2", q::btExacta, {1, 2}}};
  for (int round = 0; round < 300; ++round) {
    q::ResetTransaction();
    const int news = pick(3);
    for (int n = 0; n < news; ++n) {
      int16_t race = static_cast<int16_t>(1 + pick(3));
      if (pick(2)) NewTicket(race, 1, {kinds[pick(4)]});
      else NewTicket(race, 2, {kinds[pick(4)], kinds[pick(4)], kinds[pick(4)]});
    }
    // The check for a stored ticket must come first: with none, pick would divide by zero.
    if (g.card.LastTicketNbr > 0 && pick(2)) {
      int32_t t = 1 + pick(g.card.LastTicketNbr);
      // Numbers without a bettor hold no ticket and cannot be joined.
      if (g.card.Tickets(t).Bettor != 0) {
        int32_t e = JoinTicket(t, pick(2) ? q::kActEdit : q::kActCash);
        if (g.betting.TranTickets(e).Action == q::kActEdit) {
          for (int32_t j = 1; j <= g.betting.TranBetCount; ++j)
            if (g.betting.TranBets(j).TicketNbr == t && pick(3) == 0) DeleteTranBet(j);
          if (pick(2)) AddTranBet(t, g.betting.TranTickets(e).Race, kinds[pick(4)]);
          AcceptEdit(e);
        }
      }
    }
    // Clearing every slot of a race frees low slots behind the hints' back, while the tickets
    // still point at them. An entry for such a ticket is what the refusal below skips.
    if (pick(40) == 0) {  // the race card setup removes a race and sets it up again
      int16_t race = static_cast<int16_t>(1 + pick(3));
      for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) q::ClearBetSlot(race, s);
    }
    // Hints may speed up the search but must not change its result, so the slots have to match
    // with or without them.
    if (pick(25) == 0) q::ForgetFreeSlotHints();
    // The plain scans work on a copy taken before the commit, so both start from the same card and
    // read the same transaction.
    q::RaceCard expected = g.card;
    ReferenceCommit(expected);
    std::string refusal = q::TransactionRefusal();
    if (!refusal.empty()) continue;  // an edited ticket of a removed race
    ASSERT_TRUE(q::CommitTransaction()) << "round " << round;
    ASSERT_EQ(g.card.MaxBetIdx, expected.MaxBetIdx) << "round " << round;
    ASSERT_TRUE(g.card.Bets == expected.Bets) << "round " << round;
    ASSERT_TRUE(g.card.Tickets == expected.Tickets) << "round " << round;
  }
  // Makes sure that the rounds really filled and grew the table, as equal tables would prove
  // little if hardly a bet had been stored.
  EXPECT_GT(g.card.MaxBetIdx, 20);
}

// --- After the commit ---

class FinishTest : public TranTest {
 protected:
  // Stands in for the real save and error display: saves are counted and error numbers collected,
  // in order. The lambdas hold `this`, so the steps must not outlive the fixture.
  q::FinishSteps Steps() {
    q::FinishSteps s;
    s.Save = [this] { ++saves; };
    s.ReportError = [this](const q::RuntimeError& e) { errors.push_back(e.Number); };
    return s;
  }
  q::TicketPrintSession session;
  int saves = 0;
  std::vector<int> errors;
};

// Both the recovery file and the printer fail here, but only after the commit, so the result is
// still true and the transaction is emptied. The failures differ in effect: the recovery file is
// switched off, while the printer error is the only one to reach ReportError.
TEST_F(FinishTest, AfterACompleteCommitFailuresAreReportedAndTheTransactionIsFinished) {
  g.card.PrintTicketsOn = true;
  g.card.RecoveryOn = true;
  g.card.RecoveryPath = "/nonexistent-folder/trans.qdr";
  printer.SetNoPrinter(true);
  g.AbortFlag = true;
  NewTicket(1, 1, {kWin2});
  EXPECT_TRUE(q::FinishTransaction(session, Steps()));
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(g.card.Tickets(1).Bettor, 1) << "committed";
  EXPECT_FALSE(g.card.RecoveryOn) << "the recovery file could not be opened";
  EXPECT_EQ(errors, std::vector<int>{q::ErrPrinter});
  EXPECT_EQ(g.betting.TranTicketCount, 0);
  EXPECT_EQ(g.betting.TranBetCount, 0);
  // OK again finds nothing to commit.
  const q::RaceCard after = g.card;
  // With the transaction emptied, finishing again succeeds and leaves the card alone, so a second
  // OK cannot store the ticket twice.
  EXPECT_TRUE(q::FinishTransaction(session, Steps()));
  EXPECT_TRUE(g.card == after);
}

// The flag is set beforehand to show that only a completed commit clears it. The entry stays in
// the transaction so that the operator can remove it, and nothing is printed or counted towards
// the backup.
TEST_F(FinishTest, ARefusedCommitLeavesAbortFlagSetAndDoesNothingElse) {
  g.card.PrintTicketsOn = true;
  NewTicket(1, 1, {kWin2});
  g.card.Races(1).Results(1) = 1;
  g.AbortFlag = true;
  EXPECT_FALSE(q::FinishTransaction(session, Steps()));
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(g.betting.TranTicketCount, 1);
  EXPECT_TRUE(printer.Jobs().empty());
  EXPECT_EQ(g.TransSinceSave, 0);
}

TEST_F(FinishTest, EveryBackupEveryTransactionsTheOperatorIsOfferedASave) {
  g.card.BackupEvery = 3;
  const std::string question = " 3 transactions have been processed.\n\rDo you wish to save your file to disk?";
  for (int answer : {q::vbOK, q::vbCancel}) {
    // The counter runs on through both answers, so each pass measures only its own saves.
    const int savesBefore = saves;
    for (int n = 1; n <= 3; ++n) {
      NewTicket(1, 1, {kWin2});
      // The answer is prepared for the third transaction alone, since the first two must not open
      // a box.
      if (n == 3) ui.Answer(answer);
      ASSERT_TRUE(q::FinishTransaction(session, Steps()));
      EXPECT_EQ(ui.Boxes().size(), n == 3 ? 1u : 0u);
    }
    EXPECT_EQ(ui.LastBox().Prompt, question);
    EXPECT_EQ(ui.LastBox().Style, q::vbOKCancel + q::vbExclamation);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(saves - savesBefore, answer == q::vbOK ? 1 : 0);
    EXPECT_EQ(g.TransSinceSave, 0) << "either answer restarts the count";
    // Empties the recorded boxes and beeps, so the second pass counts from zero again.
    ui.Clear();
  }
  // A BackupEvery of 0 turns the question off, but the transactions are still counted.
  g.card.BackupEvery = 0;
  for (int n = 1; n <= 5; ++n) q::CountFinishedTransaction([this] { ++saves; });
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.TransSinceSave, 5);
}

// A failed save sets AbortFlag; the transaction is in the card all the same and must never be
// committed again.
TEST_F(FinishTest, AFailedSaveStillEndsTheTransactionAsFinished) {
  g.card.BackupEvery = 1;
  NewTicket(1, 1, {kWin2});
  ui.Answer(q::vbOK);
  q::FinishSteps steps = Steps();
  // This replacement save fails the way a real one reports it, by setting AbortFlag.
  // FinishTransaction must not take the flag for a refused commit: it returns true, clears the
  // flag and empties the transaction.
  steps.Save = [] { g.AbortFlag = true; };
  EXPECT_TRUE(q::FinishTransaction(session, steps));
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(g.betting.TranTicketCount, 0);
}

// One stamp per transaction: the restore groups a ticket's lines by their stamp.
class TickingClock : public q::ClockPort {
 public:
  // Every call is one second later than the last, a day being 86400 seconds and Serial counting
  // days. Recovery lines stamped one by one would therefore differ.
  q::DateTime Now() override { return q::DateTime{base_.Serial + (n_++) / 86400.0}; }
  double SecondsSinceMidnight() override { return 0; }

 private:
  q::DateTime base_ = q::DateTime::FromParts(2026, 6, 10, 12, 0, 0);
  int n_ = 0;
  // Makes this object the clock for as long as it lives. Being the last member, it is set up after
  // the time and counter that Now reads and is released before them.
  q::ScopedPort<q::ClockPort> use_{*this};
};

TEST_F(FinishTest, TheRecoveryLinesOfATransactionShareOneStamp) {
  TickingClock ticking;
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tran-recovery";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  g.card.RecoveryOn = true;
  g.card.RecoveryPath = (dir / "trans.qdr").string();
  // Ticket 1 is stored first, so the new ticket gets number 2. The new ticket's two bets and the
  // three of the cashed one make the five lines expected below.
  StoreTicket(1, 1, 1, {{1, kWin2}, {2, kPlace3}, {3, kShow4}}, "9", "0", "0");
  NewTicket(2, 2, {kWin2, kPlace3});
  JoinTicket(1, q::kActCash);
  ASSERT_TRUE(q::FinishTransaction(session, Steps()));
  int32_t n = 0;
  ASSERT_EQ(q::LoadRecoveryRecords(n), q::RecoveryLoad::Loaded);
  ASSERT_EQ(n, 5);
  for (int k = 1; k <= n; ++k) EXPECT_EQ(g.reports.RecoveryRecs(k).Stamp, g.reports.RecoveryRecs(1).Stamp) << k;
  const q::RecoveryRecord& first = g.reports.RecoveryRecs(1);
  // Actions are four characters long, so "New " carries a trailing space. A new bet is recorded
  // with slot 0 even though the commit has given it one, while a cashed bet is recorded with the
  // slot it is stored in.
  EXPECT_EQ(first.Action, "New ");
  EXPECT_EQ(first.TicketNbr, 2);
  EXPECT_EQ(first.CollectTo, M("5"));
  EXPECT_EQ(first.PriorAmtBet, Money{});
  EXPECT_EQ(first.BetSlot, 0);
  EXPECT_EQ(g.reports.RecoveryRecs(5).Action, "Cash");
  EXPECT_EQ(g.reports.RecoveryRecs(5).BetSlot, 3);
  std::filesystem::remove_all(dir);
}

}  // namespace
