// What the payouts board shows for a race, the race it opens on and where its auto-run goes.
#include "payouts/payouts_board.h"

#include <gtest/gtest.h>

#include <climits>

#include "card_builder.h"
#include "core/store.h"
#include "support/logic_fixture.h"

namespace q {
inline void PrintTo(const ExoticPayoutRow& r, std::ostream* os) { *os << '{' << '"' << r.Label << "\", \"" << r.Payout << "\"}"; }
}  // namespace q

using namespace ptest;
using q::g;

namespace {

class PayoutsBoardTest : public qtest::LogicTest {
 protected:
  // Slot 0, the placeholder a position without a finisher holds, as start-up names it.
  PayoutsBoardTest() {
    for (int16_t r = 1; r <= q::kRaceCount; ++r) g.card.Racers(r, 0).Name = q::kNotAvailable;
  }
  Card card;
};

using Wps = std::array<std::array<std::string, 4>, 4>;

TEST_F(PayoutsBoardTest, ARaceWithoutResultsShowsBlanksAndChangesNoMoney) {
  card.Race(1, {q::btWin, q::btExacta});
  card.Racers(1, 3);
  card.Bet("win", 1, q::btWin, "2", {1});
  card.Bet("dd", 1, q::btDailyDouble, "2", {1, 1});
  card.Bet("win").Payoff = M("4.20");  // what an earlier calculation left
  card.Bet("dd").Payoff = M("9.00");
  const q::RaceCard before = g.card;
  q::PayoutsBoardView v = q::PayoutsBoardFor(1);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(v.Finishers[static_cast<size_t>(p)], " - Not Available");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(v.WinNbrs(i), 0);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(v.Wps[static_cast<size_t>(r)][static_cast<size_t>(c)], " ");
  EXPECT_TRUE(v.Exotics.empty());
  EXPECT_TRUE(g.card == before) << "showing a race never changes money";
  EXPECT_FALSE(g.DataChanged);
}

TEST_F(PayoutsBoardTest, RowsOfEveryPoolKindFromThePayoutTable) {
  for (int16_t r = 1; r <= 3; ++r) {
    card.Race(r, {q::btWin, q::btPlace, q::btShow, q::btExacta, q::btTrifecta, q::btDailyDouble, q::btPick3,
                  q::btPick4});
    card.Racers(r, 6);
  }
  g.card.Racers(3, 2).BetNbr = 4;  // slots 2 and 4 of race 3: the coupled entry 4
  card.Results(1, {5});
  card.Results(3, {4, 2, 6, 1});
  g.card.Races(3).RoundTo = q::rtDime;
  auto ratio = [](int t, int s, double r) { g.card.Payouts(3, t, s).Ratio = r; };
  ratio(q::btWin, 1, 1.25);
  ratio(q::btPlace, 1, q::kRatioPayback);
  ratio(q::btPlace, 2, q::kRatioNoPay);
  ratio(q::btShow, 1, 0.125);
  ratio(q::btShow, 2, 0);
  ratio(q::btShow, 3, 499);
  ratio(q::btExacta, 1, 3.5);
  ratio(q::btTrifecta, 1, 20);
  ratio(q::btDailyDouble, 1, q::kRatioIncomplete);  // race 2 has no results yet
  ratio(q::btPick3, 1, 1.04);
  q::Race& r3 = g.card.Races(3);
  r3.MostCorrectPaid(q::btExacta) = 2;
  r3.MostCorrectPaid(q::btTrifecta) = 2;
  r3.MostCorrectPaid(q::btDailyDouble) = 0;
  r3.MostCorrectPaid(q::btPick3) = 2;

  q::PayoutsBoardView v = q::PayoutsBoardFor(3);
  EXPECT_EQ(v.Finishers[1], "4 - Runner 3-4");
  EXPECT_EQ(v.Finishers[2], "2 - Runner 3-2");
  EXPECT_EQ(v.Finishers[5], " - Not Available");
  // The coupled entry finishing first and second is one paying position.
  EXPECT_EQ(v.WinNbrs(1), 4);
  EXPECT_EQ(v.WinNbrs(2), 6);
  EXPECT_EQ(v.WinNbrs(3), 1);
  const Wps wps = {{{"", "", "", ""},
                    {"", "4.50", "Payback", "2.20"},
                    {"", "", "No Pay", "2.00"},
                    {"", "", "", "1,000.00"}}};
  EXPECT_EQ(v.Wps, wps);
  // 2 x ratio + 2 down to the dime: 9.00, 42.00, and 4.08 gives 4.00.
  const std::vector<q::ExoticPayoutRow> rows = {
      {"Exacta - 4, 6", "9.00"},
      {"Trifecta - 4, 6, 1 ( 2 correct)", "42.00"},
      {"Daily Double - 0, 4 ( 0 correct )", "Incomplt"},
      {"Pick 3 - 5, 0, 4 ( 2 correct )", "4.00"},
  };
  EXPECT_EQ(v.Exotics, rows) << "no Pick 4 row: its sequence would start at race 0";
}

TEST_F(PayoutsBoardTest, APaidRaceShowsWhatTheEngineWorkedOut) {
  card.Race(1, {q::btWin, q::btPlace, q::btShow, q::btExacta});
  card.Racers(1, 4);
  g.card.Races(1).RoundTo = q::rtCent;
  for (int i = 0; i < 3; ++i) card.Bet("", 1, q::btWin, "2", {1});
  card.Bet("", 1, q::btWin, "4", {2});
  card.Bet("", 1, q::btPlace, "2", {1});
  card.Bet("", 1, q::btPlace, "2", {2});
  card.Bet("", 1, q::btPlace, "6", {3});
  card.Bet("", 1, q::btExacta, "2", {2, 1});
  card.Results(1, {1, 2, 3});
  ScriptedNoWinner noWinner;
  noWinner.Answer("NoPay");    // Show: nobody backed a placer
  noWinner.Answer("Payback");  // Exacta: nobody has a pick right
  card.Calc(1);
  q::PayoutsBoardView v = q::PayoutsBoardFor(1);
  // Win: pool 10, 6 on #1: (10 - 6) / 6 gives 3.33 for $2. Place: pool 10, 2 on each placer: the
  // profit 6 in two shares, 1.5 each, gives 5.00.
  const Wps wps = {{{"", "", "", ""},
                    {"", "3.33", "5.00", "No Pay"},
                    {"", "", "5.00", "No Pay"},
                    {"", "", "", "No Pay"}}};
  EXPECT_EQ(v.Wps, wps);
  ASSERT_EQ(v.Exotics.size(), 1u);
  EXPECT_EQ(v.Exotics[0], (q::ExoticPayoutRow{"Exacta - 1, 2 ( 0 correct)", "Payback"}));
}

TEST_F(PayoutsBoardTest, TheRaceItOpensOn) {
  for (int16_t r : {2, 5, 9}) card.Race(r, {q::btWin});
  card.Results(5, {1});
  struct Case {
    int16_t selRace, defaultRace;
    int16_t opens;
  };
  const Case cases[] = {
      {9, 2, 9},   // the race asked for
      {0, 2, 2},   // the default race
      {0, 0, 5},   // the last race with results
      {7, 2, 2},   // a race without a name: the first race listed
      {0, 14, 2},  // a default race without a name
  };
  for (const Case& c : cases) {
    g.SelRace = c.selRace;
    g.card.DefaultRace = c.defaultRace;
    EXPECT_EQ(q::PayoutsBoardOpeningRace(q::NamedRaceEntries()), c.opens) << c.selRace << "/" << c.defaultRace;
  }
  EXPECT_EQ(q::PayoutsBoardOpeningRace({}), 0);
}

TEST_F(PayoutsBoardTest, AutoRunGoesToTheNextListedRaceWithResults) {
  for (int16_t r : {2, 4, 5, 9}) card.Race(r, {q::btWin});
  for (int16_t r : {2, 5, 9, 12}) card.Results(r, {1});  // race 12 has results but no name
  const std::vector<q::ListEntry> list = q::NamedRaceEntries();
  EXPECT_EQ(q::NextRaceWithResults(list, 5), 9);
  EXPECT_EQ(q::NextRaceWithResults(list, 9), 2);
  EXPECT_EQ(q::NextRaceWithResults(list, 2), 5);
  EXPECT_EQ(q::NextRaceWithResults(list, 4), 5);
  card.Results(2, {});
  card.Results(9, {});
  EXPECT_EQ(q::NextRaceWithResults(list, 5), 5) << "the only race with results is shown again";
  card.Results(5, {});
  EXPECT_EQ(q::NextRaceWithResults(list, 5), 0);
}

TEST(AutoRunInterval, SecondsToMillisecondsAndNothingThatWouldSpin) {
  struct Case {
    const char* text;
    std::optional<int> ms;
  };
  const Case cases[] = {
      {"5", 5000}, {"2.5", 2500}, {" 10 sec", 10000}, {"0.0015", 2},
      {"", std::nullopt}, {"0", std::nullopt}, {"-3", std::nullopt}, {"0.0004", std::nullopt}, {"abc", std::nullopt},
      {"99999999999", INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(q::AutoRunIntervalMs(c.text), c.ms) << '"' << c.text << '"';
}

TEST_F(PayoutsBoardTest, RaceListEntriesPutTheNumberInFrontOfTheName) {
  card.Race(3, {}).Name = "Sprint";
  card.Race(12, {}).Name = "Derby";
  card.Results(12, {1});
  EXPECT_EQ(q::NamedRaceEntries(), (std::vector<q::ListEntry>{{"   3 - Sprint", 3}, {"  12 - Derby", 12}}));
  EXPECT_EQ(q::NamedRaceEntries(true), (std::vector<q::ListEntry>{{"   3 - Sprint", 3}}));
}

}  // namespace
