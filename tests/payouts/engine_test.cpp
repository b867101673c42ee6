// The payout calculation over several saves of results, its state around the display step, and
// the cases where a bet's figures must not survive from an earlier calculation.
#include <gtest/gtest.h>

#include <functional>

#include "card_builder.h"
#include "core/errors.h"
#include "core/store.h"
#include "payouts/lookups.h"
#include "payouts/odds.h"
#include "payouts/payout_engine.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

class PayoutEngineTest : public qtest::LogicTest {
 protected:
  Card card;
  ScriptedNoWinner port;

  // Every ticket's winnings are the sum of its bets' payoffs.
  void ExpectTicketsMatchBets() {
    std::map<int32_t, std::pair<Money, Money>> sums;
    for (int r = 0; r <= 21; ++r)
      for (int32_t s = 1; s <= g.card.MaxBetIdx; ++s) {
        const q::Bet& b = g.card.Bets(r, s);
        if (b.BetType == 0) continue;
        sums[b.TicketNbr].first += b.Total;
        sums[b.TicketNbr].second += b.Payoff;
      }
    for (int32_t t = 1; t <= g.card.LastTicketNbr; ++t) {
      EXPECT_EQ(g.card.Tickets(t).AmtBet, sums[t].first) << "ticket " << t;
      EXPECT_EQ(g.card.Tickets(t).AmtWon, sums[t].second) << "ticket " << t;
    }
  }
};

// ---- A Daily Double on races 1-2 and a Pick 3 on races 2-4 through a night of saves ----------

struct SequenceStep {
  std::string what;
  std::function<void(Card&)> act;
  std::vector<std::pair<std::string, const char*>> payoffs;
  double ddRatio;     // Payouts(2, Daily Double, 1)
  double pick3Ratio;  // Payouts(4, Pick 3, 1)
};

TEST_F(PayoutEngineTest, SequencesIncompleteThenCompletedResavedWithdrawnAndRemoved) {
  q::Race& r1 = card.Race(1, {6});
  r1.HoldbackPct = 10;
  q::Race& r2 = card.Race(2, {7});
  r2.HoldbackPct = 50;
  r2.RoundTo = q::rtDollar;
  card.Race(3, {});
  card.Race(4, {});
  for (int16_t r = 1; r <= 4; ++r) card.Racers(r, 4);
  card.Scratch(3, 4);
  int32_t shared = card.Ticket(1);
  card.Bet("D1", 1, q::btDailyDouble, "2.00", {1, 2}, false, shared);
  card.Bet("D2", 1, q::btDailyDouble, "2.00", {1, 3}, false, shared);
  card.Bet("D3", 1, q::btDailyDouble, "4.00", {2, 2});
  card.Bet("D4", 1, q::btDailyDouble, "2.00", {3, 1});
  card.Bet("P1", 2, q::btPick3, "1.00", {2, 3, 4});
  card.Bet("P2", 2, q::btPick3, "2.00", {2, 4, 1});  // #4 of race 3 is scratched
  card.Bet("P3", 2, q::btPick3, "3.00", {2, 3, 1});
  card.Bet("P4", 2, q::btPick3, "4.10", {1, 1, 1});
  const std::vector<std::vector<int16_t>> finish = {{}, {1, 2, 3}, {2, 1, 3}, {3, 1, 2}, {4, 1, 2}};

  // Daily Double: pool 10, race 1's 10% = 1, net 9; both legs 2 (D1): ratio 3.5, 2 + 7 = 9.
  // Pick 3 (winners 2 3 4): P2 out (refund 2); pool 1 + 3 + 4.10 = 8.10, race 2's 50% = 4.05,
  // net 4.05; all three right 1 (P1): ratio 3.05, 1 + 3.05 = 4.05 -> race 2's dollar: 4.00.
  const std::vector<SequenceStep> steps = {
      {"race 1 saved: the double waits for race 2", [&](Card& c) { c.Results(1, finish[1]); c.Calc(1); },
       {{"D1", "0"}, {"D2", "0"}, {"D3", "0"}, {"D4", "0"}, {"P1", "0"}}, q::kRatioIncomplete, 0},
      {"race 2 saved: the double is paid, the Pick 3 waits", [&](Card& c) { c.Results(2, finish[2]); c.Calc(2); },
       {{"D1", "9.00"}, {"D2", "0"}, {"D3", "0"}, {"D4", "0"}, {"P1", "0"}, {"P2", "0"}}, 3.5, q::kRatioIncomplete},
      {"race 3 saved: the double is not paid again", [&](Card& c) { c.Results(3, finish[3]); c.Calc(3); },
       {{"D1", "9.00"}, {"P1", "0"}, {"P2", "0"}}, 3.5, q::kRatioIncomplete},
      {"race 4 saved: the Pick 3 is paid", [&](Card& c) { c.Results(4, finish[4]); c.Calc(4); },
       {{"D1", "9.00"}, {"P1", "4.00"}, {"P2", "2.00"}, {"P3", "0"}, {"P4", "0"}}, 3.5, 3.05},
      {"race 2 saved again: the same figures", [&](Card& c) { c.Calc(2); },
       {{"D1", "9.00"}, {"D2", "0"}, {"P1", "4.00"}, {"P2", "2.00"}, {"P3", "0"}}, 3.5, 3.05},
      {"race 3's results removed: the Pick 3 is incomplete again", [&](Card& c) { c.Results(3, {}); c.Calc(3); },
       {{"D1", "9.00"}, {"P1", "0"}, {"P2", "0"}}, 3.5, q::kRatioIncomplete},
      {"race 3's results back: paid again", [&](Card& c) { c.Results(3, finish[3]); c.Calc(3); },
       {{"D1", "9.00"}, {"P1", "4.00"}, {"P2", "2.00"}}, 3.5, 3.05},
      {"double withdrawn from race 1, race 2 saved again: stakes back",
       [&](Card& c) {
         g.card.Races(1).BetTypeAllowed(q::btDailyDouble) = false;
         c.Calc(2);
       },
       {{"D1", "2.00"}, {"D2", "2.00"}, {"D3", "4.00"}, {"D4", "2.00"}, {"P1", "4.00"}}, 0, 3.05},
      {"race 1's results removed: nothing on the double", [&](Card& c) { c.Results(1, {}); c.Calc(1); },
       {{"D1", "0"}, {"D2", "0"}, {"D3", "0"}, {"D4", "0"}, {"P1", "4.00"}}, q::kRatioIncomplete, 3.05},
  };
  for (const SequenceStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(card);
    for (const auto& [bet, payoff] : step.payoffs) EXPECT_EQ(card.Bet(bet).Payoff, M(payoff)) << bet;
    EXPECT_DOUBLE_EQ(g.card.Payouts(2, q::btDailyDouble, 1).Ratio, step.ddRatio);
    EXPECT_NEAR(g.card.Payouts(4, q::btPick3, 1).Ratio, step.pick3Ratio, 1e-12);
    ExpectTicketsMatchBets();
  }
  EXPECT_EQ(g.card.Payouts(4, q::btPick3, 1).Pool, M("8.10"));
  EXPECT_EQ(g.card.Payouts(4, q::btPick3, 3).WinAmount, M("1.00"));
  EXPECT_EQ(g.card.Payouts(4, q::btPick3, 2).WinAmount, M("3.00"));
  EXPECT_EQ(g.card.Races(4).MostCorrectPaid(q::btPick3), 3);
  EXPECT_EQ(g.card.Tickets(card.Bet("D1").TicketNbr).AmtBet, M("4.00"));
  EXPECT_TRUE(port.asked.empty());
}

// ---- Ticket totals ------------------------------------------------------------------------

// Saving a race's results rebuilds the totals of the tickets whose bets it paid differently, the
// ticket of an earlier race that holds a sequence through it included, each from all of its bets.
// The other tickets' bets are as before, so their totals are left as they stand.
// A later race's save finds the double's pools as before; its first race's holdback has changed
// since, and the payment follows it.
TEST_F(PayoutEngineTest, ASequenceSavedAgainPaysByItsFirstRaceAsItIsNow) {
  card.Race(1, {q::btDailyDouble});
  card.Race(2, {});
  for (int16_t r = 1; r <= 2; ++r) card.Racers(r, 3);
  card.Bet("D1", 1, q::btDailyDouble, "2.00", {1, 1});
  card.Bet("D2", 1, q::btDailyDouble, "8.00", {2, 1});
  card.Results(1, {1, 2, 3});
  card.Results(2, {1, 2, 3});
  // Read without writing the bet table, which would have the engine work everything out again.
  auto payoff = [&](const char* name) {
    const auto& [race, slot] = card.Names().at(name);
    return std::as_const(g.card).Bets(race, slot).Payoff;
  };
  card.Calc(1);
  // Pool 10, no holdback: both legs right (D1), ratio 4: 2 + 8.
  EXPECT_EQ(payoff("D1"), M("10.00"));
  g.card.Races(1).HoldbackPct = 20;
  card.Calc(2);
  // Race 1's 20% = 2, net 8: ratio 3, 2 + 6.
  EXPECT_EQ(payoff("D1"), M("8.00"));
  EXPECT_EQ(payoff("D2"), Money{});
  ExpectTicketsMatchBets();
}

// The no-winner question's own code writes a bet of a double the save finds as before: from
// then on the calculation goes on from the bets, and the bet's ticket follows it.
TEST_F(PayoutEngineTest, ABetWrittenDuringTheQuestionIsPaidOnAndCountsForItsTicket) {
  card.Race(1, {q::btDailyDouble});
  card.Race(2, {q::btWin});
  for (int16_t r = 1; r <= 2; ++r) card.Racers(r, 3);
  card.Bet("D1", 1, q::btDailyDouble, "2.00", {1, 1});
  card.Bet("D2", 1, q::btDailyDouble, "8.00", {2, 1});
  card.Bet("W2", 2, q::btWin, "2.00", {3});  // nobody bet the winner: the Win pool asks
  card.Results(1, {1, 2, 3});
  card.Results(2, {1, 2, 3});
  card.Calc(1);
  const auto [race, slot] = card.Names().at("D2");
  struct WritesABet : q::NoWinnerPort {
    int16_t race;
    int32_t slot;
    WritesABet(int16_t r, int32_t s) : race(r), slot(s) {}
    void AskPayoutHandling() override {
      g.card.Bets(race, slot).Payoff = Money::Cents(500);
      g.payouts.PayoutPolicy = q::kPolicyPayback;
    }
    q::ScopedPort<q::NoWinnerPort> use{*this};
  } writes(race, slot);
  card.Calc(2);
  EXPECT_EQ(card.Bet("D1").Payoff, M("10.00"));
  EXPECT_EQ(card.Bet("D2").Payoff, M("5.00"));  // a loser: the payment leaves it as written
  EXPECT_EQ(card.Bet("W2").Payoff, M("2.00"));
  ExpectTicketsMatchBets();
}

TEST_F(PayoutEngineTest, ResultsRebuildTheTicketsOfTheBetsTheyPayDifferently) {
  card.Race(1, {1, 6});
  card.Race(2, {1});
  card.Racers(1, 3);
  card.Racers(2, 3);
  const int32_t both = card.Ticket(1);
  card.Bet("W1", 1, q::btWin, "2.00", {1}, false, both);
  card.Bet("DD", 1, q::btDailyDouble, "2.00", {1, 2}, false, both);
  card.Bet("Lost1", 1, q::btWin, "2.00", {3});
  card.Bet("W2", 2, q::btWin, "2.00", {2});
  card.Bet("Lost2", 2, q::btWin, "2.00", {3});
  card.Results(1, {1, 2, 3});
  card.Calc(1);
  // Win pool 4 on #1 with 2: 4. The double waits for race 2.
  EXPECT_EQ(card.TicketOf("W1").AmtWon, M("4.00"));
  EXPECT_EQ(card.TicketOf("W1").AmtBet, M("4.00"));

  q::g.card.Tickets(card.Bet("Lost1").TicketNbr).AmtWon = M("0.01");  // none of race 2's business
  card.Results(2, {2, 1, 3});
  card.Calc(2);
  // Race 2's Win pool 4 on #2 with 2: 4. The double (pool 2, both legs right): 2. Ticket `both`
  // of race 1 gets the double's payoff beside its Win bet's.
  EXPECT_EQ(card.TicketOf("W2").AmtWon, M("4.00"));
  EXPECT_EQ(card.TicketOf("Lost2").AmtWon, Money{});
  EXPECT_EQ(card.Bet("DD").Payoff, M("2.00"));
  EXPECT_EQ(card.TicketOf("DD").AmtWon, M("6.00"));
  EXPECT_EQ(card.TicketOf("DD").AmtBet, M("4.00"));
  EXPECT_EQ(card.TicketOf("Lost1").AmtWon, M("0.01"));
  // Race 1 saved again: the calculation ends by rebuilding all of the race's tickets.
  card.Calc(1);
  EXPECT_EQ(card.TicketOf("Lost1").AmtWon, Money{});
  EXPECT_EQ(card.TicketOf("DD").AmtWon, M("6.00"));
}

// ---- Figures that must not survive into a later calculation ---------------------------------

TEST_F(PayoutEngineTest, RecalculationWithOtherResultsLeavesNoStaleParts) {
  card.Race(1, {1, 2, 3});
  card.Racers(1, 4);
  card.Bet("A", 1, q::btAcrossTheBoard, "2.00", {1});
  card.Bet("W", 1, q::btWin, "2.00", {2});
  card.Bet("P", 1, q::btPlace, "2.00", {2});
  card.Bet("S", 1, q::btShow, "2.00", {3});
  card.Results(1, {1, 2, 3});
  card.Calc(1);
  // Win 4 with 2 on #1: ratio 1 -> 4. Place 4: 2 on #1, 2 on #2, profit 0 -> 2 each.
  // Show 4: 2 on #1, 0 on #2, 2 on #3 -> 2 each.
  EXPECT_EQ(card.Bet("A").Payoff, M("8.00"));
  EXPECT_EQ(card.Bet("A").WinPart, M("4.00"));

  card.Results(1, {2, 3, 4});  // corrected: #1 out of the money
  card.Calc(1);
  const q::Bet& a = card.Bet("A");
  EXPECT_EQ(a.Payoff, Money{});
  EXPECT_EQ(a.WinPart, Money{});
  EXPECT_EQ(a.PlacePart, Money{});
  EXPECT_EQ(a.ShowPart, Money{});
  // Win 4, 2 on #2: 4. Place: 2 on #2, nothing on #3: profit 2 to one position, ratio 1: 4.
  // Show: nothing on #2, 2 on #3, nothing on #4: 4.
  EXPECT_EQ(card.Bet("W").Payoff, M("4.00"));
  EXPECT_EQ(card.Bet("P").Payoff, M("4.00"));
  EXPECT_EQ(card.Bet("S").Payoff, M("4.00"));
  ExpectTicketsMatchBets();
}

TEST_F(PayoutEngineTest, ALegScratchedAfterAnEarlierCountIsOnlyRefunded) {
  card.Race(1, {6});
  card.Race(2, {});
  card.Racers(1, 4);
  card.Racers(2, 4);
  card.Bet("A", 1, q::btDailyDouble, "2.00", {1, 3});  // first leg right
  card.Bet("B", 1, q::btDailyDouble, "2.00", {4, 2});  // second leg right
  card.Bet("C", 1, q::btDailyDouble, "2.00", {3, 4});
  card.Results(1, {1, 2, 3});
  card.Results(2, {2, 1, 4});
  port.Answer(q::kPolicyMost);
  card.Calc(2);
  // Pool 6, one leg right A 2 + B 2 = 4: ratio 0.5, 2 + 1 = 3 each.
  EXPECT_EQ(card.Bet("A").Payoff, M("3.00"));
  EXPECT_EQ(card.Bet("B").Payoff, M("3.00"));

  card.Scratch(2, 3);  // A's second leg no longer runs
  port.Answer(q::kPolicyMost);
  card.Calc(2);
  // A is refunded 2 and out of the pool: pool 4, one leg right B 2: ratio 1, B 4.
  EXPECT_EQ(card.Bet("A").Payoff, M("2.00"));
  EXPECT_EQ(card.Bet("A").CorrectPicks, 0);
  EXPECT_EQ(card.Bet("A").WinCombos, 0);
  EXPECT_EQ(card.Bet("B").Payoff, M("4.00"));
  EXPECT_EQ(card.Bet("C").Payoff, Money{});
  EXPECT_EQ(port.asked, (std::vector<Question>{{2, 6, 1}, {2, 6, 1}}));
}

TEST_F(PayoutEngineTest, ClearRacePayoffsClearsPartsCountsAndSequencesThroughTheRace) {
  card.Race(1, {1, 2, 3, 6});
  card.Race(2, {4});
  card.Racers(1, 3);
  card.Racers(2, 3);
  card.Bet("A", 1, q::btAcrossTheBoard, "2.00", {1});
  card.Bet("D", 1, q::btDailyDouble, "2.00", {1, 1});
  card.Bet("E", 2, q::btExacta, "2.00", {1, 2});
  card.Results(1, {1, 2, 3});
  card.Results(2, {1, 2, 3});
  card.Calc(1);
  card.Calc(2);
  ASSERT_GT(card.Bet("A").WinPart, Money{});
  ASSERT_GT(card.Bet("D").Payoff, Money{});
  ASSERT_EQ(card.Bet("E").CorrectPicks, 2);

  q::ClearRacePayoffs(2);
  // The double on races 1-2 goes through race 2; the race's own Exacta too; race 1's Across
  // the Board bet is not touched.
  EXPECT_EQ(card.Bet("D").Payoff, Money{});
  EXPECT_EQ(card.Bet("D").CorrectPicks, 0);
  EXPECT_EQ(card.Bet("E").Payoff, Money{});
  EXPECT_EQ(card.Bet("E").CorrectPicks, 0);
  EXPECT_EQ(card.Bet("E").WinCombos, 0);
  EXPECT_EQ(card.Bet("A").Payoff, M("6.00"));

  q::ClearRacePayoffs(1);
  EXPECT_EQ(card.Bet("A").Payoff, Money{});
  EXPECT_EQ(card.Bet("A").WinPart, Money{});
  EXPECT_EQ(card.Bet("A").PlacePart, Money{});
  EXPECT_EQ(card.Bet("A").ShowPart, Money{});
}

// ---- Correct picks and winning combinations --------------------------------------------------

struct CountCase {
  const char* name;
  int16_t type;
  bool boxed;
  std::vector<int16_t> picks;
  int16_t correct, combos;
};

TEST_F(PayoutEngineTest, CorrectPicksAndWinningCombinations) {
  // Finish 3, 5, 7; #8 is scratched.
  const std::vector<CountCase> cases = {
      {"straight exacta, winner only", q::btExacta, false, {3, 8}, 0, 0},  // second pick out
      {"straight exacta 3-6", q::btExacta, false, {3, 6}, 1, 1},
      {"straight exacta reversed", q::btExacta, false, {5, 3}, 0, 0},
      {"straight exacta right", q::btExacta, false, {3, 5}, 2, 1},
      {"boxed exacta of 4 with both", q::btExacta, true, {1, 3, 5, 6}, 2, 1},
      {"boxed exacta of 4 with one", q::btExacta, true, {1, 3, 4, 6}, 1, 3},
      {"boxed exacta, one live pick", q::btExacta, true, {3, 8}, 1, 0},
      {"boxed trifecta of 3 with two", q::btTrifecta, true, {3, 5, 1}, 2, 1},
      {"boxed trifecta of 5 with two", q::btTrifecta, true, {3, 5, 1, 2, 4}, 2, 3},
      {"boxed trifecta of 4 with one", q::btTrifecta, true, {3, 1, 2, 4}, 1, 6},
      {"boxed trifecta of 4, scratched, all three", q::btTrifecta, true, {3, 5, 7, 8}, 3, 1},
      {"straight trifecta first and third", q::btTrifecta, false, {3, 1, 7}, 2, 1},
  };
  card.Race(1, {4, 5});
  card.Racers(1, 7);
  card.Racer(1, 8, true);
  for (const CountCase& c : cases) card.Bet(c.name, 1, c.type, "1.00", c.picks, c.boxed);
  card.Results(1, {3, 5, 7});
  card.Calc(1);  // both pools have full winners: nobody is asked
  for (const CountCase& c : cases) {
    EXPECT_EQ(card.Bet(c.name).CorrectPicks, c.correct) << c.name;
    EXPECT_EQ(card.Bet(c.name).WinCombos, c.combos) << c.name;
  }
}

// A box that repeats a pick counts more correct picks than the pool has positions: the count
// reaches a cell beyond the paying ones, and the pool is paid as without the bet's extra count.
TEST_F(PayoutEngineTest, ABoxRepeatingAPickCountsBeyondThePayingPositions) {
  card.Race(1, {5});
  card.Racers(1, 7);
  card.Bet("Box", 1, q::btTrifecta, "1.00", {3, 5, 7, 3}, true);
  card.Bet("Right", 1, q::btTrifecta, "1.00", {3, 5, 7});
  card.Results(1, {3, 5, 7});
  card.Calc(1);
  EXPECT_EQ(card.Bet("Box").CorrectPicks, 4);
  EXPECT_EQ(card.Bet("Box").WinCombos, 0);
  EXPECT_EQ(g.card.Payouts(1, q::btTrifecta, 4).WinAmount, Money{});
  EXPECT_EQ(g.card.Payouts(1, q::btTrifecta, 3).WinAmount, M("1.00"));
  EXPECT_GT(card.Bet("Right").Payoff, Money{});
}

// The question runs an event loop, in which code may run one of the engine's passes: the
// calculation then pays as it would from a copy of the card, of which nothing is kept, and the
// tickets follow their bets.
TEST_F(PayoutEngineTest, APassRunDuringTheQuestionLeavesTheCalculationAsFromACopy) {
  struct RunsAPass : q::NoWinnerPort {
    std::function<void()> meanwhile;
    void AskPayoutHandling() override {
      q::g.payouts.PayoutPolicy = q::kPolicyMost;
      if (meanwhile) meanwhile();
    }
  } asks;
  q::ScopedPort<q::NoWinnerPort> use{asks};
  card.Race(1, {6});
  card.Race(2, {1});
  for (int16_t r = 1; r <= 2; ++r) card.Racers(r, 3);
  card.Bet("DD", 1, q::btDailyDouble, "2.00", {1, 1});
  card.Bet("Other", 1, q::btDailyDouble, "2.00", {2, 2});
  card.Bet("Loser", 2, q::btWin, "2.00", {3});  // Win without winning money: asked every time
  card.Results(1, {1, 2, 3});
  card.Results(2, {1, 2, 3});
  card.Calc(2);
  asks.meanwhile = [&] {
    q::PayoutBoardState b;
    b.PayRace = 2;
    q::WinningBetNumbers(2, b.WinNbrs);
    q::PayMultiRace(b, 1, q::btDailyDouble);
  };
  const q::RaceCard copy = g.card;
  card.Calc(2);
  const q::RaceCard kept = g.card;
  g.card = copy;
  card.Calc(2);
  EXPECT_TRUE(kept.Bets == g.card.Bets);
  EXPECT_TRUE(kept.Tickets == g.card.Tickets);
  ExpectTicketsMatchBets();
}

// ---- Size, order, state and failure ------------------------------------------------------------

TEST_F(PayoutEngineTest, MoreThan32767BetSlotsInARaceAreCalculated) {
  card.Race(1, {1});
  card.Racers(1, 2);
  const int32_t n = 33000;
  for (int32_t i = 0; i < n; ++i) card.Bet("", 1, q::btWin, "1.00", {static_cast<int16_t>(i % 2 + 1)});
  card.Results(1, {1, 2});
  card.Calc(1);
  // Pool 33,000 with 16,500 on #1: ratio 1, each winner 2.00.
  EXPECT_DOUBLE_EQ(g.card.Payouts(1, q::btWin, 1).Ratio, 1.0);
  EXPECT_EQ(g.card.Bets(1, n - 1).Payoff, M("2.00"));  // slot 32,999 holds a bet on #1
  EXPECT_EQ(g.card.Bets(1, n).Payoff, Money{});
  EXPECT_EQ(g.card.Tickets(n - 1).AmtWon, M("2.00"));
  q::PoolsTable pools = q::NewPoolsTable();
  q::AccumulatePools(1, pools);
  EXPECT_EQ(pools(q::btWin, g.card.MaxRacerIdx + 1), M("33000"));
  EXPECT_EQ(pools(q::btWin, 1), M("16500"));
}

TEST_F(PayoutEngineTest, DisplayStepRunsBetweenAllTicketsAndTheRaceTickets) {
  card.Race(1, {1});
  card.Race(2, {1});
  card.Racers(1, 2);
  card.Racers(2, 2);
  card.Bet("A", 1, q::btWin, "2.00", {1});
  card.Bet("B", 1, q::btWin, "2.00", {2});
  card.Bet("Other", 2, q::btWin, "2.00", {1});
  card.Results(1, {1, 2});
  g.SelRace = 1;
  int calls = 0;
  q::CalcPayouts(card.board, [&] {
    ++calls;
    // Every ticket's totals are there when the board displays.
    EXPECT_EQ(card.TicketOf("A").AmtWon, M("4.00"));
    EXPECT_EQ(card.board.PayRace, 1);
    EXPECT_EQ(card.board.WinNbrs(1), 1);
    EXPECT_EQ(card.board.WinNbrs(2), 2);
    // A board that shows race 2 takes PayRace from its list; a change to a payoff made while
    // displaying reaches the tickets of the race calculated, not those of other races.
    card.board.PayRace = 2;
    card.Bet("A").Payoff = M("1.00");
    card.Bet("Other").Payoff = M("9.00");
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(card.board.PayRace, 2);
  EXPECT_EQ(card.TicketOf("A").AmtWon, M("1.00"));
  EXPECT_EQ(card.TicketOf("Other").AmtWon, Money{});
  EXPECT_TRUE(g.DataChanged);
}

TEST_F(PayoutEngineTest, EveryPoolWithAWinnerAsksNothingAndLeavesMost) {
  card.Race(1, {1, 2, 3, 4, 5});
  card.Racers(1, 3);
  card.Bet("", 1, q::btAcrossTheBoard, "2.00", {1});
  card.Bet("", 1, q::btShow, "2.00", {2});
  card.Bet("", 1, q::btShow, "2.00", {3});
  card.Bet("", 1, q::btPlace, "2.00", {2});
  card.Bet("", 1, q::btTrifecta, "1.00", {1, 2, 3});
  card.Bet("", 1, q::btExacta, "1.00", {1, 2});
  g.payouts.PayoutPolicy = q::kPolicyNoPay;
  card.Results(1, {1, 2, 3});
  card.Calc(1);
  EXPECT_TRUE(port.asked.empty());
  EXPECT_EQ(g.payouts.PayoutPolicy, q::kPolicyMost);
}

TEST_F(PayoutEngineTest, ARaceWithoutResultsClearsItsFiguresAndAsksNothing) {
  card.Race(1, {1});
  card.Racers(1, 3);
  card.Racer(1, 4, true);
  card.Bet("W", 1, q::btWin, "2.00", {1});
  card.Bet("R", 1, q::btWin, "2.00", {4});  // would be refunded if the race had results
  card.Results(1, {1, 2});
  card.Calc(1);
  ASSERT_EQ(card.Bet("R").Payoff, M("2.00"));
  card.Results(1, {});
  g.DataChanged = false;
  card.Calc(1);
  EXPECT_EQ(card.Bet("W").Payoff, Money{});
  EXPECT_EQ(card.Bet("R").Payoff, Money{});
  EXPECT_EQ(card.TicketOf("W").AmtWon, Money{});
  EXPECT_EQ(g.card.Payouts(1, q::btWin, 1), q::PayoutCell{});
  EXPECT_TRUE(port.asked.empty());
  EXPECT_TRUE(g.DataChanged);
}

// The no-winner dialog runs an event loop; an open board's auto-run tick can display another
// race meanwhile, which moves the board's PayRace and WinNbrs. The rest of the calculation must
// still pay the race whose results were saved.
class BoardMovesWhileAsked : public q::NoWinnerPort {
 public:
  BoardMovesWhileAsked(q::PayoutBoardState& board, int16_t shown)
      : board_(board), shown_(shown) {}
  void AskPayoutHandling() override {
    board_.PayRace = shown_;
    q::WinningBetNumbers(shown_, board_.WinNbrs);
    g.payouts.PayoutPolicy = q::kPolicyPayback;
  }

 private:
  q::PayoutBoardState& board_;
  int16_t shown_;
  q::ScopedPort<q::NoWinnerPort> use_{*this};
};

TEST_F(PayoutEngineTest, TheBoardShowingAnotherRaceDuringTheQuestionDoesNotMoveThePayment) {
  for (int16_t r : {1, 2}) {
    q::Race& race = card.Race(r, {q::btWin, q::btPlace});
    race.MinBet = M("2.00");
    race.MinPayout = M("2.20");
    card.Racers(r, 3);
  }
  card.Bet("W1", 1, q::btWin, "2.00", {3});  // nobody bet the winner: the Win pool asks
  card.Bet("P1a", 1, q::btPlace, "2.00", {1});
  card.Bet("P1b", 1, q::btPlace, "2.00", {2});
  card.Bet("P1c", 1, q::btPlace, "10.00", {3});
  card.Bet("W2", 2, q::btWin, "2.00", {2});
  card.Bet("P2", 2, q::btPlace, "2.00", {1});
  card.Results(2, {2, 1, 3});
  card.Calc(2);
  const Money w2 = card.Bet("W2").Payoff, p2 = card.Bet("P2").Payoff;
  ASSERT_GT(p2, Money{});

  card.Results(1, {1, 2, 3});
  BoardMovesWhileAsked tick(card.board, 2);
  card.Calc(1);
  // Place pool 14.00, 2.00 on each paying number: profit 10.00, 5.00 a position, ratio 2.5.
  EXPECT_EQ(card.Bet("W1").Payoff, M("2.00"));
  EXPECT_EQ(card.Bet("P1a").Payoff, M("7.00"));
  EXPECT_EQ(card.Bet("P1b").Payoff, M("7.00"));
  EXPECT_EQ(card.Bet("P1c").Payoff, Money{});
  EXPECT_DOUBLE_EQ(g.card.Payouts(1, q::btPlace, 1).Ratio, 2.5);
  EXPECT_EQ(card.Bet("W2").Payoff, w2);
  EXPECT_EQ(card.Bet("P2").Payoff, p2);
  ExpectTicketsMatchBets();
}

TEST_F(PayoutEngineTest, AFailureMidwayGoesToTheCallerWithTheTicketsAsBefore) {
  card.Race(1, {1});
  card.Racers(1, 2);
  card.Bet("A", 1, q::btWin, "2.00", {1});
  card.Results(1, {1, 2});
  card.Calc(1);
  ASSERT_EQ(card.TicketOf("A").AmtWon, M("2.00"));
  // Two stakes whose sum the money type cannot hold.
  card.Bet("Huge1", 1, q::btWin, "1", {2});
  card.Bet("Huge2", 1, q::btWin, "1", {2});
  card.Bet("Huge1").Amount = card.Bet("Huge1").Total = Money::FromRaw(INT64_MAX / 2 + 1);
  card.Bet("Huge2").Amount = card.Bet("Huge2").Total = Money::FromRaw(INT64_MAX / 2 + 1);
  g.DataChanged = false;
  try {
    card.Calc(1);
    FAIL() << "no overflow";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrOverflow);
  }
  EXPECT_TRUE(g.DataChanged);
  EXPECT_EQ(card.TicketOf("A").AmtWon, M("2.00"));  // totals of before the call
}

}  // namespace
