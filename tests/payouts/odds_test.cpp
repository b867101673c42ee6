// Pools and odds of races worked out by hand.
#include "payouts/odds.h"

#include <gtest/gtest.h>

#include "card_builder.h"
#include "core/store.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

class OddsTest : public qtest::LogicTest {
 protected:
  Card card;
};

TEST_F(OddsTest, ARaceWithoutBetsHasNoMoneyAnywhere) {
  card.Race(1, {1, 2, 3, 4, 6});
  card.Race(2, {});
  card.Racers(1, 3);
  card.Racers(2, 3);
  card.Scratch(1, 3);
  q::PoolsTable pools = q::NewPoolsTable(1);
  q::AccumulatePools(1, pools);
  for (int t = 0; t <= 11; ++t)
    for (int r = 0; r <= g.card.MaxRacerIdx + 2; ++r) EXPECT_EQ(pools(t, r), Money{});
  q::OddsTable win = q::NewOddsTable(), place = q::NewOddsTable();
  win(0) = place(0) = 42;  // element 0 is the caller's
  q::CalcWinOdds(1, win);
  q::CalcPlaceShowOdds(1, place, q::btPlace);
  EXPECT_EQ(win(0), 42);
  EXPECT_EQ(place(0), 42);
  EXPECT_EQ(win(1), q::kOddsNoMoney);
  EXPECT_EQ(win(3), q::kOddsScratched);
  EXPECT_EQ(place(2), q::kOddsNoMoney);
  EXPECT_EQ(place(3), q::kOddsNotRunning);
  q::PairOddsTable exacta = q::NewPairOddsTable(), dd = q::NewPairOddsTable();
  q::CalcExactaOdds(1, exacta);
  q::CalcDailyDoubleOdds(1, dd);
  EXPECT_EQ(exacta(1, 2), q::kOddsNoMoney);
  EXPECT_EQ(exacta(1, 3), q::kOddsScratched);
  EXPECT_EQ(dd(2, 1), q::kOddsNoMoney);
  EXPECT_EQ(dd(3, 1), q::kOddsScratched);
}

TEST_F(OddsTest, WinOddsFromTheNetPool) {
  q::Race& r = card.Race(1, {1, 2, 3});
  r.HoldbackPct = 10;
  card.Racers(1, 3);
  card.Bet("", 1, q::btWin, "30", {1});
  card.Bet("", 1, q::btWin, "10", {2});
  card.Bet("", 1, q::btPlace, "10", {1});
  q::OddsTable odds = q::NewOddsTable();
  q::CalcWinOdds(1, odds);
  // P 40, 10% = 4, net 36: #1 (36 - 30) / 30 = 0.2, #2 (36 - 10) / 10 = 2.6, #3 no money.
  EXPECT_DOUBLE_EQ(odds(1), 0.2);
  EXPECT_DOUBLE_EQ(odds(2), 2.6);
  EXPECT_EQ(odds(3), q::kOddsNoMoney);
  q::OddsTable place = q::NewOddsTable();
  q::CalcPlaceShowOdds(1, place, q::btPlace);
  const double placeBefore = place(1);

  r.HoldbackAmt = M("2");
  q::CalcWinOdds(1, odds);
  // net 34: #1 4 / 30, #2 24 / 10.
  EXPECT_DOUBLE_EQ(odds(1), 4.0 / 30.0);
  EXPECT_DOUBLE_EQ(odds(2), 2.4);
  q::CalcPlaceShowOdds(1, place, q::btPlace);
  EXPECT_EQ(place(1), placeBefore);  // the flat amount comes off the Win pool only
}

TEST_F(OddsTest, AllWinMoneyOnOneRacerGivesOddsBelowZero) {
  card.Race(1, {1}).HoldbackPct = 10;
  card.Racers(1, 2);
  card.Bet("", 1, q::btWin, "20", {1});
  q::OddsTable odds = q::NewOddsTable();
  q::CalcWinOdds(1, odds);
  EXPECT_DOUBLE_EQ(odds(1), -0.1);  // net 18 on 20
}

TEST_F(OddsTest, PoolsByRowAndTotals) {
  card.Race(1, {1, 2, 3, 4, 6, 7});
  card.Racer(1, 1);
  card.Racer(1, 2);  // slot 2 \ coupled #2
  card.Racer(1, 2);  // slot 3 /
  card.Racer(1, 5);  // slot 4
  card.Bet("", 1, q::btAcrossTheBoard, "2", {5});     // Total 6, counted once per pool
  card.Bet("", 1, q::btWin, "3", {2});
  card.Bet("", 1, q::btPlace, "4", {9});              // nobody carries 9: row 0
  card.Bet("", 1, q::btExacta, "1", {1, 2, 5}, true);  // Total 6
  card.Bet("", 1, q::btDailyDouble, "5", {1, 1});
  q::PoolsTable pools = q::NewPoolsTable(1);
  pools(1, 6) = M("7");  // beyond the totals row: left alone
  q::AccumulatePools(1, pools);
  const int total = g.card.MaxRacerIdx + 1;
  EXPECT_EQ(pools(1, 4), M("2"));
  EXPECT_EQ(pools(2, 4), M("2"));
  EXPECT_EQ(pools(3, 4), M("2"));
  EXPECT_EQ(pools(1, 2), M("3"));  // the entry's money on its lowest slot
  EXPECT_EQ(pools(1, 3), Money{});
  EXPECT_EQ(pools(2, 0), M("4"));
  EXPECT_EQ(pools(1, total), M("5"));
  EXPECT_EQ(pools(2, total), M("6"));
  EXPECT_EQ(pools(3, total), M("2"));
  EXPECT_EQ(pools(11, total), Money{});
  EXPECT_EQ(pools(4, total), M("6"));
  EXPECT_EQ(pools(6, total), M("5"));
  EXPECT_EQ(pools(1, 6), M("7"));
}

TEST_F(OddsTest, PlaceAndShowOddsShareThePoolAmongThePlacers) {
  card.Race(1, {2, 3}).HoldbackPct = 10;
  card.Racers(1, 3);
  for (int16_t t : {q::btPlace, q::btShow}) {
    card.Bet("", 1, t, "30", {1});
    card.Bet("", 1, t, "20", {2});
    card.Bet("", 1, t, "10", {3});
  }
  q::OddsTable place = q::NewOddsTable(), show = q::NewOddsTable();
  q::CalcPlaceShowOdds(1, place, q::btPlace);
  q::CalcPlaceShowOdds(1, show, q::btShow);
  // P 60, net 54, 3 interests. #1: share (60 - 30) / 3 = 10; Place w = (54 - 10 - 30) / 2 = 7,
  // 7 / 30; Show w = (54 - 20 - 30) / 3 = 1.3333, 1.3333 / 30.
  EXPECT_DOUBLE_EQ(place(1), 7.0 / 30.0);
  EXPECT_DOUBLE_EQ(show(1), 1.3333 / 30.0);
  // #3: share 50 / 3 = 16.6667; Place w = 27.3333 / 2 = 13.66665 (to four decimals), / 10.
  EXPECT_NEAR(place(3), 1.366665, 1e-5);
}

TEST_F(OddsTest, AnInterestHoldingNearlyThePlacePoolGetsTheTinyOdds) {
  card.Race(1, {2}).HoldbackPct = 10;
  card.Racers(1, 3);
  card.Bet("", 1, q::btPlace, "50", {1});
  card.Bet("", 1, q::btPlace, "1", {2});
  q::OddsTable place = q::NewOddsTable();
  q::CalcPlaceShowOdds(1, place, q::btPlace);
  // P 51, net 45.90; #1 share 1 / 3 = 0.3333, w = (45.90 - 0.3333 - 50) / 2 < 0.
  EXPECT_EQ(place(1), q::kOddsTinyShare);
  EXPECT_EQ(place(3), q::kOddsNoMoney);
}

TEST_F(OddsTest, CoupledEntryScratchedRunnerAndUncarriedNumber) {
  card.Race(1, {1, 2});
  card.Racer(1, 1);
  card.Racer(1, 2);        // slot 2 \ coupled
  card.Racer(1, 2, true);  // slot 3 / scratched: the entry still runs
  card.Racer(1, 4, true);  // slot 4
  card.Bet("", 1, q::btWin, "6", {2});
  card.Bet("", 1, q::btWin, "2", {1});
  card.Bet("", 1, q::btWin, "5", {4});   // scratched: out of the pool
  card.Bet("", 1, q::btWin, "7", {9});   // nobody carries 9: out of the pool
  card.Bet("", 1, q::btPlace, "3", {2});
  card.Bet("", 1, q::btPlace, "1", {1});
  q::OddsTable win = q::NewOddsTable(), place = q::NewOddsTable();
  q::CalcWinOdds(1, win);
  q::CalcPlaceShowOdds(1, place, q::btPlace);
  // Win pool 8: #2 (8 - 6) / 6, #1 (8 - 2) / 2.
  EXPECT_DOUBLE_EQ(win(2), 2.0 / 6.0);
  EXPECT_DOUBLE_EQ(win(1), 3.0);
  EXPECT_EQ(win(3), q::kOddsScratched);
  EXPECT_EQ(win(4), q::kOddsScratched);
  // Place pool 4, 4 interests counted (1, 2, the scratched 2, 4): #2 share (4 - 3) / 4 = 0.25,
  // w = (4 - 0.25 - 3) / 2 = 0.375, 0.375 / 3 = 0.125.
  EXPECT_DOUBLE_EQ(place(2), 0.125);
  EXPECT_EQ(place(3), q::kOddsNotRunning);
  EXPECT_EQ(place(4), q::kOddsNotRunning);
}

TEST_F(OddsTest, ExactaPoolKeepsOnlyTheLiveCombinations) {
  card.Race(1, {4});
  card.Racers(1, 3);
  int32_t box = card.Bet("", 1, q::btExacta, "1", {1, 2, 3}, true);  // Total 6
  q::PairOddsTable odds = q::NewPairOddsTable();
  auto poolOf = [&] {
    // With one pair holding the only money a, its odds are (net - a) / a: the pool is
    // a x (odds + 1) with no holdback.
    q::CalcExactaOdds(1, odds);
    return (odds(1, 2) + 1) * 1.0;
  };
  EXPECT_DOUBLE_EQ(poolOf(), 6.0);
  card.Scratch(1, 3);
  EXPECT_DOUBLE_EQ(poolOf(), 2.0);  // 1 x 2 x 1 live combinations
  g.card.Bets(1, box).Boxed = false;     // straight 1 over 2 over nothing, #3 out: adds nothing
  g.card.Bets(1, box).Picks(2) = 3;
  g.card.Bets(1, box).Picks(3) = 0;
  q::CalcExactaOdds(1, odds);
  EXPECT_EQ(odds(1, 3), q::kOddsScratched);
  EXPECT_EQ(odds(1, 2), q::kOddsNoMoney);
}

TEST_F(OddsTest, ExactaPairsCoveredByStraightAndBoxedBets) {
  card.Race(1, {4});
  card.Racers(1, 4);
  int32_t straight = card.Bet("", 1, q::btExacta, "3", {1, 2});
  int32_t box = card.Bet("", 1, q::btExacta, "1", {1, 2, 3}, true);  // Total 6
  q::PairOddsTable odds = q::NewPairOddsTable();
  q::CalcExactaOdds(1, odds);
  // Pool 9, no holdback.
  EXPECT_DOUBLE_EQ(odds(1, 2), 1.25);  // 3 + 1 covers 1-2: (9 - 4) / 4
  EXPECT_DOUBLE_EQ(odds(2, 1), 8.0);   // the box only
  EXPECT_DOUBLE_EQ(odds(3, 3), 8.0);   // a number with itself
  EXPECT_EQ(odds(1, 4), q::kOddsNoMoney);
  EXPECT_TRUE(q::ExactaBetCovers(1, straight, 1, 2));
  EXPECT_FALSE(q::ExactaBetCovers(1, straight, 2, 1));
  EXPECT_TRUE(q::ExactaBetCovers(1, box, 3, 1));
  EXPECT_FALSE(q::ExactaBetCovers(1, box, 4, 1));
  q::GrowRacersTo(5);  // an empty slot carries number 0, which the box's zero picks match
  EXPECT_TRUE(q::ExactaBetCovers(1, box, 1, 5));
}

TEST_F(OddsTest, DailyDoubleLeavesOutTicketsWithAScratchedLeg) {
  card.Race(3, {6}).HoldbackPct = 20;
  card.Race(4, {});
  card.Racers(3, 3);
  card.Racers(4, 3);
  card.Scratch(4, 3);
  card.Bet("", 3, q::btDailyDouble, "4", {1, 2});
  card.Bet("", 3, q::btDailyDouble, "6", {2, 1});
  card.Bet("", 3, q::btDailyDouble, "10", {1, 3});  // second leg scratched
  q::PairOddsTable odds = q::NewPairOddsTable();
  q::CalcDailyDoubleOdds(3, odds);
  // Pool 10, 20% = 2, net 8: 1-2 (8 - 4) / 4 = 1, 2-1 (8 - 6) / 6.
  EXPECT_DOUBLE_EQ(odds(1, 2), 1.0);
  EXPECT_DOUBLE_EQ(odds(2, 1), 2.0 / 6.0);
  EXPECT_EQ(odds(1, 3), q::kOddsScratched);
  EXPECT_EQ(odds(3, 3), q::kOddsScratched);
  EXPECT_EQ(odds(3, 1), q::kOddsNoMoney);
}

}  // namespace
