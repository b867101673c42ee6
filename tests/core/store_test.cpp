/*
 * Checks the global store g and the tables in its race card: start-up, reset, growth by one slot
 * or to a given count, and index errors. Growing functions keep one spare slot behind the last
 * used one, so an upper bound is one more than the count. Functions that are given a card work on
 * that card alone, and InstallRaceCard then makes it the running one. The last test uses tables on
 * their own to pin down how they store elements.
 */
#include "core/store.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/logic_fixture.h"

using namespace q;

class StoreTest : public qtest::LogicTest {};

TEST_F(StoreTest, StartUpCreatesEmptyTablesAndNames) {
  InitStoreAtStartup();
  EXPECT_EQ(g.card.Racers.Upper1(), 21);
  EXPECT_EQ(g.card.Racers.Upper2(), 1);
  EXPECT_EQ(g.card.Bets.Upper2(), 1);
  EXPECT_EQ(g.card.Bettors.Upper(), 1);
  EXPECT_EQ(g.card.Tickets.Upper(), 1);
  EXPECT_EQ(g.BetTypeName(1), "Win");
  EXPECT_EQ(g.BetTypeName(11), "Across the Board");
  // Entries 0 and 12 are inside the table but have no name, so they read as empty instead of
  // raising an error.
  EXPECT_EQ(g.BetTypeName(0), "");
  EXPECT_EQ(g.BetTypeName(12), "");
  EXPECT_EQ(g.card.Racers(1, 0).Name, "Not Available");
  EXPECT_EQ(g.card.Racers(20, 0).Name, "Not Available");
  EXPECT_EQ(g.card.Racers(0, 0).Name, "");
  EXPECT_EQ(g.card.Racers(21, 0).Name, "");
}

TEST_F(StoreTest, ResetRaceCardGivesAFreshCardAndKeepsInheritedSettings) {
  InitStoreAtStartup();
  g.card.RacerKind = "Dog";
  g.card.BackupEvery = 5;
  g.card.RecoveryOn = true;
  // The values set here fall into two groups: the quick bet, racer kind, backup interval and
  // recovery switch survive the reset, while the race result, ticket number, change flag and
  // payout ratio must go.
  g.card.Races(3).QuickBet(2) = Money::Units(5);
  g.card.Races(3).Name = "Third";
  g.card.Races(3).Results(1) = 2;
  g.card.LastTicketNbr = 7;
  g.DataChanged = true;
  g.card.Payouts(3, 1, 1).Ratio = 1.5;
  ResetRaceCard();
  for (int r = 0; r <= 20; ++r) {
    const Race& race = g.card.Races(r);
    EXPECT_TRUE(race.BetTypeAllowed(1) && race.BetTypeAllowed(2) && race.BetTypeAllowed(3));
    EXPECT_FALSE(race.BetTypeAllowed(4));
    EXPECT_EQ(race.MinBet, Money::Units(1));
    EXPECT_EQ(race.MinPayout, Money::Units(1));
    EXPECT_EQ(race.BetIncrement, Money::Cents(10));
    EXPECT_EQ(race.RoundTo, -2);
    EXPECT_EQ(race.Results(1), 0);
  }
  EXPECT_EQ(g.card.Races(3).QuickBet(2), Money::Units(5));
  EXPECT_EQ(g.card.RacerKind, "Dog");
  EXPECT_EQ(g.card.BackupEvery, 5);
  EXPECT_TRUE(g.card.RecoveryOn);
  EXPECT_EQ(g.card.RacerIdMode, "Betting Number");
  EXPECT_EQ(g.card.MaxTransInPrinter, 1);
  EXPECT_EQ(g.card.ReportFontSize, 8);
  EXPECT_EQ(g.card.TicketFontSize, 10);
  EXPECT_EQ(g.card.DefaultRace, 1);
  EXPECT_EQ(g.card.LastTicketNbr, 0);
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(g.card.Racers(1, 0).Name, "");  // the start-up names are gone
  EXPECT_EQ(g.card.Payouts(3, 1, 1), PayoutCell{});
}

TEST_F(StoreTest, ResetTwiceEqualsResetOnce) {
  InitStoreAtStartup();
  ResetRaceCard();
  // The assignment copies the whole card, so the second reset cannot alter what it is compared
  // with.
  RaceCard once = g.card;
  ResetRaceCard();
  EXPECT_EQ(g.card, once);
}

TEST_F(StoreTest, ACardValueIsWorkedOnApartFromTheRunningCard) {
  InitStoreAtStartup();
  const RaceCard running = g.card;
  RaceCard other;
  ResetRaceCard(other);
  // Three racer slots plus the spare give an upper bound of 4, which is what the setup's copy must
  // show after the install. Until then that copy keeps its bound of 1.
  GrowRacersTo(other, 3);
  other.Racers(2, 3).Name = "Blaze";
  EXPECT_EQ(GrowBettors(other), 1);
  GrowTicketsTo(other, 4);
  EXPECT_EQ(GrowBets(other), 1);
  EnsureRaceCardId(other);
  EXPECT_NE(other.RaceCardId, 0);
  EXPECT_EQ(g.card, running);
  EXPECT_EQ(g.setup.RacersEdit.Upper2(), 1);
  // Put in place of the running card, it brings the setup's working copy to its slot dimension.
  InstallRaceCard(other);
  EXPECT_EQ(g.card, other);
  EXPECT_EQ(g.setup.RacersEdit.Upper2(), 4);
}

TEST_F(StoreTest, EnsureRaceCardIdAssignsOnceInRange) {
  // One id in range would prove little, so the call is repeated. Setting the id to 0 first is
  // needed, because a card that already has an id keeps it.
  for (int i = 0; i < 200; ++i) {
    g.card.RaceCardId = 0;
    EnsureRaceCardId(g.card);
    EXPECT_GE(g.card.RaceCardId, 1);
    EXPECT_LE(g.card.RaceCardId, 30000);
  }
  g.card.RaceCardId = 1234;
  EnsureRaceCardId(g.card);
  EXPECT_EQ(g.card.RaceCardId, 1234);
}

TEST_F(StoreTest, GrowingKeepsOneSpareSlotAndTheContents) {
  InitStoreAtStartup();
  ResetRaceCard();
  // The return value is the index of the slot now in use, and the upper bound is already one
  // further.
  EXPECT_EQ(GrowBettors(g.card), 1);
  EXPECT_EQ(g.card.Bettors.Upper(), 2);
  g.card.Bettors(1).Name = "Ann";
  GrowBettors(g.card);
  EXPECT_EQ(g.card.Bettors(1).Name, "Ann");
  EXPECT_EQ(g.card.Bettors.Upper(), 3);

  GrowRacers();
  g.card.Racers(4, 1).Name = "Blaze";
  GrowRacers();
  EXPECT_EQ(g.card.Racers(4, 1).Name, "Blaze");
  EXPECT_EQ(g.card.Racers.Upper2(), 3);
  // The setup's working copy of the racers grows along with the running card, so the two keep the
  // same slot range.
  EXPECT_EQ(g.setup.RacersEdit.Upper2(), 3);

  GrowTicketsTo(g.card, 10);
  EXPECT_EQ(g.card.LastTicketNbr, 10);
  EXPECT_EQ(g.card.Tickets.Upper(), 11);
}

TEST_F(StoreTest, CounterOverflowRaisesBeforeAnythingChanges) {
  // The next count would not fit 16 bits. The error must come before the table is enlarged, or
  // count and table would no longer match.
  g.card.BettorCount = INT16_MAX;
  int upper = g.card.Bettors.Upper();
  try {
    GrowBettors(g.card);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number, ErrOverflow);
  }
  EXPECT_EQ(g.card.BettorCount, INT16_MAX);
  EXPECT_EQ(g.card.Bettors.Upper(), upper);
}

TEST_F(StoreTest, IndexOutsideATableRaisesSubscriptError) {
  try {
    (void)g.card.Races(22);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number, ErrSubscript);
    EXPECT_EQ(e.Description, "Subscript out of range");
  }
  // Each dimension is checked separately: race 0 is valid here, but slot 2 is past the end.
  EXPECT_THROW((void)g.card.Bets(0, 2), RuntimeError);
  EXPECT_THROW((void)g.BetTypeName(13), RuntimeError);
  EXPECT_THROW((void)g.card.Payouts(0, 12, 0), RuntimeError);
}

// Tables hold what was written in them, not their ranges: a race's many bets cost nothing in the
// other races, a large range costs nothing until it is filled, and growing moves nothing.
TEST(TableTest, HoldsOnlyWhatWasWrittenAndNeverMovesAnElement) {
  Table2<Bet> bets;
  bets.RedimPreserve(1'000'000);
  Bet& first = bets(1, 1);
  first.TicketNbr = 7;
  for (int32_t s = 2; s <= 300'000; ++s) bets(1, s).TicketNbr = s;
  EXPECT_EQ(first.TicketNbr, 7);  // still the element in the table: nothing moved as race 1 filled
  EXPECT_EQ(&first, &bets(1, 1));
  // Storage may run ahead of the highest slot written, but to no more than twice what is needed.
  EXPECT_GE(bets.WrittenEnd(1), 300'001);
  EXPECT_LE(bets.WrittenEnd(1), 2 * 300'001);
  for (int r = 0; r <= 21; ++r)
    if (r != 1) {
      EXPECT_EQ(bets.WrittenEnd(r), 0) << r;
    }
  // Access through a const table matters here: the const call hands back an empty value for a slot
  // never written, while the non-const call makes the element.
  const Table2<Bet>& read = bets;
  EXPECT_EQ(read(5, 999'999), Bet{});  // never written: empty, and reading makes nothing
  EXPECT_EQ(bets.WrittenEnd(5), 0);

  // Cut and grown again, the slots beyond the cut are empty; equality looks at contents only.
  Table2<Bet> copy = bets;
  EXPECT_EQ(copy, bets);
  copy.RedimPreserve(100);
  copy.RedimPreserve(1'000'000);
  EXPECT_EQ(copy(1, 100).TicketNbr, 100);
  // Without as_const this check would itself create slot 101.
  EXPECT_EQ(std::as_const(copy)(1, 101), Bet{});
  EXPECT_FALSE(copy == bets);
  Table2<Bet> empty;
  empty.RedimPreserve(1'000'000);
  (void)empty(3, 5);  // written as empty
  // One table has storage for an empty bet and the other has none, yet they must compare equal.
  Table2<Bet> untouched;
  untouched.RedimPreserve(1'000'000);
  EXPECT_EQ(empty, untouched);

  Table<int32_t> numbers(50'000'000);
  EXPECT_EQ(numbers.WrittenEnd(), 0);
  numbers(7) = 3;
  EXPECT_LE(numbers.WrittenEnd(), 16);
  EXPECT_EQ(std::as_const(numbers)(49'999'999), 0);
  // Writing index 7 made room for 16 elements, and the const read near the end of the range added
  // nothing.
  EXPECT_EQ(numbers.WrittenEnd(), 16);
  EXPECT_THROW((void)numbers(50'000'001), RuntimeError);
}
