// The odds board's views against pools worked out by hand, and the lists the board offers.
#include "payouts/odds_board.h"

#include <gtest/gtest.h>

#include "card_builder.h"
#include "core/store.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

using Rows = std::vector<std::vector<std::string>>;

class OddsBoardTest : public qtest::LogicTest {
 protected:
  OddsBoardTest() {
    g.card.RacerIdMode = "Betting Number";
    g.card.RacerKind = "Horse";
  }
  // The rows without their sort key.
  static Rows Shown(const q::OddsViewGrid& v) {
    Rows rows = v.Rows;
    for (auto& r : rows) r.pop_back();
    return rows;
  }
  Card card;
};

TEST(OddsText, TheFractionWithItsBlanks) {
  const std::pair<double, const char*> cases[] = {
      {2.6, "  5 -  2"}, {0.2, "  1 -  5"}, {7.4, "  7 - 1"}, {0, "  0 - 0"},
      {1.5, "  3 -  2"}, {9.6, "  10 - 1"}, {0.000001, "  0 -  1"},
  };
  for (const auto& [odds, text] : cases) EXPECT_EQ(q::OddsText(odds), text) << odds;
}

TEST_F(OddsBoardTest, TheViewsARaceOffers) {
  card.Race(1, {q::btWin});
  card.Race(2, {q::btWin, q::btPlace, q::btShow, q::btExacta, q::btTrifecta, q::btDailyDouble, q::btPick3});
  card.Race(3, {q::btDailyDouble});
  card.Race(19, {q::btDailyDouble});
  card.Race(20, {});
  using E = std::vector<q::ListEntry>;
  EXPECT_EQ(q::OddsViewEntries(1), (E{{"Betting Pools", 0}, {"Win", 1}}));
  EXPECT_EQ(q::OddsViewEntries(2), (E{{"Betting Pools", 0}, {"Win", 1}, {"Place", 2}, {"Show", 3}, {"Exacta", 4},
                                      {"Daily Double ( 2, 3 )", 61}}));
  EXPECT_EQ(q::OddsViewEntries(3), (E{{"Betting Pools", 0}, {"Daily Double ( 3, 4 )", 61}, {"Daily Double ( 2, 3 )", 62}}));
  EXPECT_EQ(q::OddsViewEntries(20), (E{{"Betting Pools", 0}, {"Daily Double ( 19, 20 )", 62}}));
  EXPECT_TRUE(q::OddsViewEntries(0).empty());
}

TEST_F(OddsBoardTest, WinOdds) {
  q::Race& r = card.Race(1, {q::btWin});
  r.HoldbackPct = 10;
  card.Racers(1, 4);
  card.Scratch(1, 4);
  g.card.Racers(1, 1).HcapOdds = 1.5;
  g.card.Racers(1, 4).HcapOdds = 9.6;
  card.Bet("", 1, q::btWin, "30", {1});
  card.Bet("", 1, q::btWin, "10", {2});
  q::OddsViewGrid v = q::OddsViewFor(1, q::kViewWin);
  EXPECT_EQ(v.Heads, (std::vector<std::string>{"Bet#", "Horse Name", "Cur Odds", "Hcap Odds", ""}));
  EXPECT_EQ(v.Widths, (std::vector<int>{450, 2000, 1000, 1000, 0}));
  EXPECT_EQ(v.CenteredCols, (std::vector<int>{0, 2, 3}));
  // Pool 40 less 10%: net 36. #1 (36 - 30) / 30 = 0.2, #2 (36 - 10) / 10 = 2.6.
  EXPECT_EQ(Shown(v), (Rows{{"   1", "Runner 1-1", "  1 -  5", "  3 -  2"},
                            {"   2", "Runner 1-2", "  5 -  2", "  0 - 0"},
                            {"   3", "Runner 1-3", "No Bets", "  0 - 0"},
                            {"   4", "Runner 1-4", " Scratched", "  10 - 1"}}));
  EXPECT_EQ(v.Rows[0].back(), "   1Runner 1-1");

  // Odds below 0 (all the money on one racer, less the holdback) show as no bets too; rows come
  // in the order of their keys, not of their slots.
  q::Race& r2 = card.Race(2, {q::btWin});
  r2.HoldbackPct = 10;
  card.Racer(2, 10);
  card.Racer(2, 2);
  card.Bet("", 2, q::btWin, "20", {10});
  EXPECT_EQ(Shown(q::WinOddsView(2)), (Rows{{"   2", "Runner 2-2", "No Bets", "  0 - 0"},
                                            {"  10", "Runner 2-1", "No Bets", "  0 - 0"}}));
}

TEST_F(OddsBoardTest, PlaceAndShowAverageOdds) {
  q::Race& r = card.Race(1, {q::btPlace, q::btShow});
  r.HoldbackPct = 10;
  card.Racers(1, 3);
  for (int16_t type : {q::btPlace, q::btShow}) {
    card.Bet("", 1, type, "30", {1});
    card.Bet("", 1, type, "20", {2});
    card.Bet("", 1, type, "10", {3});
  }
  // P 60, net 54, three interests. Place #1: share 10, w = (54 - 10 - 30) / 2 = 7, 7 / 30 = 0.233;
  // #3: share 16.67, w = 13.67, 1.367. Show #1: w = (54 - 20 - 30) / 3 = 1.33, 0.044.
  q::OddsViewGrid place = q::OddsViewFor(1, q::kViewPlace);
  EXPECT_EQ(place.Heads[2], "Avg Odds");
  EXPECT_EQ(Shown(place)[0], (std::vector<std::string>{"   1", "Runner 1-1", "  1 -  5", "  0 - 0"}));
  EXPECT_EQ(Shown(place)[2][2], "  7 -  5");
  EXPECT_EQ(Shown(q::OddsViewFor(1, q::kViewShow))[0][2], "  0 -  1");

  // No money on the interest: "No Bets"; money but no share left: the tiny odds, shown as 0 to 1.
  card.Race(2, {q::btPlace});
  card.Racers(2, 2);
  card.Bet("", 2, q::btPlace, "50", {1});
  EXPECT_EQ(Shown(q::PlaceShowOddsView(2, q::btPlace)),
            (Rows{{"   1", "Runner 2-1", "  0 -  1", "  0 - 0"}, {"   2", "Runner 2-2", "No Bets", "  0 - 0"}}));
}

TEST_F(OddsBoardTest, ExactaOddsOfEveryPairOfDifferentInterests) {
  card.Race(1, {q::btExacta});
  card.Racers(1, 3);
  card.Racer(1, 2);        // slot 4: coupled with #2
  card.Racer(1, 5, true);  // slot 5: scratched
  card.Bet("", 1, q::btExacta, "2", {1, 2});
  card.Bet("", 1, q::btExacta, "1", {1, 3}, true);
  q::OddsViewGrid v = q::OddsViewFor(1, q::kViewExacta);
  EXPECT_EQ(v.Heads, (std::vector<std::string>{"Win Horse", "Place Horse", "Cur Odds", ""}));
  EXPECT_EQ(v.Widths, (std::vector<int>{1800, 1800, 1000, 0}));
  EXPECT_EQ(v.CenteredCols, std::vector<int>{2});
  // Five racers, four interests: 5 x 5 pairs less the 5 of a racer with itself and the 2 of the
  // coupled entry with itself.
  ASSERT_EQ(v.Rows.size(), 18u);
  // Pool 4: #1 over #2 holds 2, (4 - 2) / 2 = 1; the box covers #1-#3 and #3-#1 with 1 each: 3.
  EXPECT_EQ(Shown(v)[0], (std::vector<std::string>{"Runner 1-1", "Runner 1-2", "  1 -  1"}));
  EXPECT_EQ(Shown(v)[1], (std::vector<std::string>{"Runner 1-1", "Runner 1-4", "  1 -  1"}));
  EXPECT_EQ(Shown(v)[2], (std::vector<std::string>{"Runner 1-1", "Runner 1-3", "  3 -  1"}));
  EXPECT_EQ(Shown(v)[3], (std::vector<std::string>{"Runner 1-1", "Runner 1-5", " Scratched"}));
  EXPECT_EQ(Shown(v)[4], (std::vector<std::string>{"Runner 1-2", "Runner 1-1", "No Bets"}));
  EXPECT_EQ(v.Rows[0].back(), "   1Runner 1-1" + std::string(9, ' ') + "   2Runner 1-2");
}

TEST_F(OddsBoardTest, DailyDoubleOddsOfTheRaceWithTheNextOrThePrior) {
  card.Race(3, {q::btDailyDouble});
  card.Race(4, {q::btWin});
  card.Racers(3, 3);
  card.Racers(4, 3);
  card.Bet("", 3, q::btDailyDouble, "2", {1, 2});
  card.Bet("", 3, q::btDailyDouble, "6", {2, 2});
  card.Bet("", 3, q::btDailyDouble, "2", {1, 3});
  q::OddsViewGrid next = q::OddsViewFor(3, q::kViewDailyDoubleNext);
  q::OddsViewGrid prior = q::OddsViewFor(4, q::kViewDailyDoublePrior);
  EXPECT_EQ(next.Heads, (std::vector<std::string>{"Winner of Race 3", "Winner or Race  4", "Cur Odds", ""}));
  EXPECT_EQ(next.Heads, prior.Heads);
  EXPECT_EQ(next.Rows, prior.Rows);
  ASSERT_EQ(next.Rows.size(), 9u);
  // Pool 10: #1-#2 holds 2, (10 - 2) / 2 = 4; #2-#2 holds 6, 0.67 shows as 4 to 5.
  EXPECT_EQ(Shown(next)[1], (std::vector<std::string>{"Runner 3-1", "Runner 4-2", "  4 -  1"}));
  EXPECT_EQ(Shown(next)[4], (std::vector<std::string>{"Runner 3-2", "Runner 4-2", "  4 -  5"}));
  EXPECT_EQ(Shown(next)[6], (std::vector<std::string>{"Runner 3-3", "Runner 4-1", "No Bets"}));
  EXPECT_EQ(next.Rows[0].back(), "   1Runner 3-1" + std::string(10, ' ') + "   1Runner 4-1");

  // Once race 3 is run only its winner's interest is listed.
  card.Results(3, {2});
  Rows run = Shown(q::DailyDoubleOddsView(3, q::kViewDailyDoubleNext));
  ASSERT_EQ(run.size(), 3u);
  for (const auto& row : run) EXPECT_EQ(row[0], "Runner 3-2");
}

TEST_F(OddsBoardTest, BettingPoolsShowACoupledEntrysMoneyOnceAndTheInvalidBets) {
  card.Race(5, {q::btWin, q::btPlace, q::btShow, q::btExacta, q::btDailyDouble});
  card.Racer(5, 1);
  card.Racer(5, 2);
  card.Racer(5, 2);  // coupled with slot 2
  card.Racer(5, 4);
  card.Bet("", 5, q::btWin, "2", {1});
  card.Bet("", 5, q::btWin, "3", {2});
  card.Bet("", 5, q::btPlace, "4", {2});
  card.Bet("", 5, q::btAcrossTheBoard, "1", {4});
  card.Bet("", 5, q::btWin, "5", {9});  // no racer carries 9
  card.Bet("", 5, q::btExacta, "1", {1, 2}, true);
  card.Bet("", 5, q::btDailyDouble, "2", {1, 1});
  q::OddsViewGrid v = q::OddsViewFor(5, q::kViewPools);
  EXPECT_EQ(v.Heads, (std::vector<std::string>{"Bet#", "Horse Name", "Win", "Place", "Show", ""}));
  EXPECT_EQ(v.Widths, (std::vector<int>{450, 1600, 800, 800, 800, 0}));
  const Rows expected = {
      {"   1", "Runner 5-1", "2.00", ".00", ".00"},
      {"   2", "Runner 5-2", "3.00", "4.00", ".00"},
      {"   2", "Runner 5-3", "", "", ""},
      {"   4", "Runner 5-4", "1.00", "1.00", "1.00"},
      {"", "Invalid bets", "5.00", ".00", ".00"},  // key "0" sorts after the blank-led racer keys
      {"", "", "", "", ""},
      {"", "Totals:", "11.00", "5.00", "1.00"},
      {"", "", "", "", ""},
      {"", "Exacta Totals:", "2.00", "", ""},
      {"", "Daily Double Totals:", "2.00", "", ""},
  };
  EXPECT_EQ(Shown(v), expected);

  // In the other modes every row of the coupled entry keeps the entry's money, and the invalid
  // bets sort before the names.
  g.card.RacerIdMode = "Name";
  Rows byName = Shown(q::PoolsView(5));
  EXPECT_EQ(byName[0][1], "Invalid bets");
  EXPECT_EQ(byName[3], (std::vector<std::string>{"   2", "Runner 5-3", "3.00", "4.00", ".00"}));
}

TEST_F(OddsBoardTest, PoolsOfAWinOnlyRaceAndOfARaceWithoutRacers) {
  card.Race(1, {q::btWin});
  card.Racers(1, 2);
  card.Bet("", 1, q::btWin, "2", {1});
  card.Bet("", 1, q::btPlace, "7", {9});  // no Place pool offered: its invalid money is not shown
  EXPECT_EQ(Shown(q::PoolsView(1)), (Rows{{"   1", "Runner 1-1", "2.00", "", ""},
                                          {"   2", "Runner 1-2", ".00", "", ""},
                                          {"", "", "", "", ""},
                                          {"", "Totals:", "2.00", "", ""},
                                          {"", "", "", "", ""}}));

  // No racers and no bets: the odds views show an empty row; the pools their totals.
  card.Race(2, {q::btWin, q::btShow, q::btPick3});
  for (int view : {q::kViewWin, q::kViewShow, q::kViewExacta, q::kViewDailyDoubleNext})
    EXPECT_EQ(q::OddsViewFor(2, view).Rows, Rows{std::vector<std::string>(q::OddsViewFor(2, view).Heads.size())}) << view;
  EXPECT_EQ(Shown(q::PoolsView(2)), (Rows{{"", "", "", "", ""},
                                          {"", "Totals:", ".00", "", ".00"},
                                          {"", "", "", "", ""},
                                          {"", "Pick 3 Totals:", ".00", "", ""}}));

  // Money on numbers no racer carries, in a race without named racers: the invalid-bets row shows
  // it, also in "Betting Number" mode where a coupled entry's later rows are emptied.
  card.Bet("", 2, q::btWin, "3", {4});
  EXPECT_EQ(Shown(q::PoolsView(2))[0], (std::vector<std::string>{"", "Invalid bets", "3.00", "", ".00"}));
}

TEST_F(OddsBoardTest, TheRaceTheListOpensOn) {
  card.Race(1, {});
  card.Race(2, {});
  card.Race(3, {});
  card.Results(3, {1});
  const std::vector<q::ListEntry> all = q::NamedRaceEntries(), open = q::NamedRaceEntries(true);
  struct Case {
    bool unfinished;
    int16_t race, selects;
  };
  const Case cases[] = {
      {false, 2, 2}, {false, 3, 3}, {false, 0, 1}, {false, 7, 1},  // 7 has no name
      {true, 2, 2},  {true, 3, 1},  {true, 0, 1},  {true, 7, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(q::OddsBoardListRace(c.unfinished ? open : all, c.unfinished, c.race), c.selects)
        << c.unfinished << " " << c.race;
  card.Results(1, {1});
  card.Results(2, {1});
  EXPECT_EQ(q::OddsBoardListRace(q::NamedRaceEntries(true), true, 2), 0);
  EXPECT_EQ(q::OddsBoardListRace({}, false, 2), 0);
}

}  // namespace
