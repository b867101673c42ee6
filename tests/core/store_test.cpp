#include "core/store.h"

#include <gtest/gtest.h>

#include "support/logic_fixture.h"

using namespace q;

class StoreTest : public qtest::LogicTest {};

TEST_F(StoreTest, StartUpCreatesEmptyTablesAndNames) {
  InitStoreAtStartup();
  EXPECT_EQ(g.Racers.Upper1(), 21);
  EXPECT_EQ(g.Racers.Upper2(), 1);
  EXPECT_EQ(g.Bets.Upper2(), 1);
  EXPECT_EQ(g.Bettors.Upper(), 1);
  EXPECT_EQ(g.Tickets.Upper(), 1);
  EXPECT_EQ(g.BetTypeName(1), "Win");
  EXPECT_EQ(g.BetTypeName(11), "Across the Board");
  EXPECT_EQ(g.BetTypeName(0), "");
  EXPECT_EQ(g.BetTypeName(12), "");
  EXPECT_EQ(g.Racers(1, 0).Name, "Not Available");
  EXPECT_EQ(g.Racers(20, 0).Name, "Not Available");
  EXPECT_EQ(g.Racers(0, 0).Name, "");
  EXPECT_EQ(g.Racers(21, 0).Name, "");
}

TEST_F(StoreTest, ResetRaceCardGivesAFreshCardAndKeepsInheritedSettings) {
  InitStoreAtStartup();
  g.RacerKind = "Dog";
  g.BackupEvery = 5;
  g.RecoveryOn = true;
  g.Races(3).QuickBet(2) = Money::Units(5);
  g.Races(3).Name = "Third";
  g.Races(3).Results(1) = 2;
  g.LastTicketNbr = 7;
  g.DataChanged = true;
  g.Payouts(3, 1, 1).Ratio = 1.5;
  ResetRaceCard();
  for (int r = 0; r <= 20; ++r) {
    const Race& race = g.Races(r);
    EXPECT_TRUE(race.BetTypeAllowed(1) && race.BetTypeAllowed(2) && race.BetTypeAllowed(3));
    EXPECT_FALSE(race.BetTypeAllowed(4));
    EXPECT_EQ(race.MinBet, Money::Units(1));
    EXPECT_EQ(race.MinPayout, Money::Units(1));
    EXPECT_EQ(race.BetIncrement, Money::Cents(10));
    EXPECT_EQ(race.RoundTo, -2);
    EXPECT_EQ(race.Results(1), 0);
  }
  EXPECT_EQ(g.Races(3).QuickBet(2), Money::Units(5));
  EXPECT_EQ(g.RacerKind, "Dog");
  EXPECT_EQ(g.BackupEvery, 5);
  EXPECT_TRUE(g.RecoveryOn);
  EXPECT_EQ(g.RacerIdMode, "Betting Number");
  EXPECT_EQ(g.MaxTransInPrinter, 1);
  EXPECT_EQ(g.ReportFontSize, 8);
  EXPECT_EQ(g.TicketFontSize, 10);
  EXPECT_EQ(g.DefaultRace, 1);
  EXPECT_EQ(g.LastTicketNbr, 0);
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(g.Racers(1, 0).Name, "");  // the start-up names are gone
  EXPECT_EQ(g.Payouts(3, 1, 1), PayoutCell{});
}

TEST_F(StoreTest, ResetTwiceEqualsResetOnce) {
  InitStoreAtStartup();
  ResetRaceCard();
  QuendleModule once = g;
  ResetRaceCard();
  EXPECT_EQ(g.Races(5), once.Races(5));
  EXPECT_EQ(g.Racers, once.Racers);
  EXPECT_EQ(g.Bets, once.Bets);
  EXPECT_EQ(g.Payouts, once.Payouts);
}

TEST_F(StoreTest, EnsureRaceCardIdAssignsOnceInRange) {
  for (int i = 0; i < 200; ++i) {
    g.RaceCardId = 0;
    EnsureRaceCardId();
    EXPECT_GE(g.RaceCardId, 1);
    EXPECT_LE(g.RaceCardId, 30000);
  }
  g.RaceCardId = 1234;
  EnsureRaceCardId();
  EXPECT_EQ(g.RaceCardId, 1234);
}

TEST_F(StoreTest, GrowingKeepsOneSpareSlotAndTheContents) {
  InitStoreAtStartup();
  ResetRaceCard();
  EXPECT_EQ(GrowBettors(), 1);
  EXPECT_EQ(g.Bettors.Upper(), 2);
  g.Bettors(1).Name = "Ann";
  GrowBettors();
  EXPECT_EQ(g.Bettors(1).Name, "Ann");
  EXPECT_EQ(g.Bettors.Upper(), 3);

  GrowRacers();
  g.Racers(4, 1).Name = "Blaze";
  GrowRacers();
  EXPECT_EQ(g.Racers(4, 1).Name, "Blaze");
  EXPECT_EQ(g.Racers.Upper2(), 3);
  EXPECT_EQ(g.RacersEdit.Upper2(), 3);

  GrowTicketsTo(10);
  EXPECT_EQ(g.LastTicketNbr, 10);
  EXPECT_EQ(g.Tickets.Upper(), 11);
}

TEST_F(StoreTest, CounterOverflowRaisesBeforeAnythingChanges) {
  g.BettorCount = INT16_MAX;
  int upper = g.Bettors.Upper();
  try {
    GrowBettors();
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number, ErrOverflow);
  }
  EXPECT_EQ(g.BettorCount, INT16_MAX);
  EXPECT_EQ(g.Bettors.Upper(), upper);
}

TEST_F(StoreTest, IndexOutsideATableRaisesSubscriptError) {
  try {
    (void)g.Races(22);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number, ErrSubscript);
    EXPECT_EQ(e.Description, "Subscript out of range");
  }
  EXPECT_THROW((void)g.Bets(0, 2), RuntimeError);
  EXPECT_THROW((void)g.BetTypeName(13), RuntimeError);
  EXPECT_THROW((void)g.Payouts(0, 12, 0), RuntimeError);
}
