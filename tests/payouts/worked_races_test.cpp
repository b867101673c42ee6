// Races worked out by hand from the payout rules; every figure below is the arithmetic in the
// comment next to it, not a run of the code.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "card_builder.h"
#include "core/store.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

struct PayoffCheck {
  std::string bet;
  const char* payoff;
  const char* win = nullptr;  // Across the Board parts, where they matter
  const char* place = nullptr;
  const char* show = nullptr;
};

struct CellCheck {
  int16_t race, type, slot;
  std::optional<double> ratio;
  const char* winAmount = nullptr;
  const char* pool = nullptr;
};

struct MostCorrectCheck {
  int16_t race, type, most;
};

struct WorkedRace {
  std::string name;
  std::function<void(Card&, ScriptedNoWinner&)> run;
  std::vector<PayoffCheck> payoffs;
  std::vector<CellCheck> cells;
  std::vector<Question> questions = {};
  std::vector<MostCorrectCheck> mostCorrect = {};
};

void PrintTo(const WorkedRace& w, std::ostream* os) { *os << w.name; }

// Win, Place and Show with a flat and a percentage holdback; rounding to the cent.
WorkedRace WinPlaceShowWithHoldback() {
  return {"WinPlaceShowFlatAndPercentHoldback",
          [](Card& c, ScriptedNoWinner&) {
            q::Race& r = c.Race(1, {1, 2, 3});
            r.HoldbackAmt = M("5.00");
            r.HoldbackPct = 10;
            r.RoundTo = q::rtCent;
            c.Racers(1, 6);
            c.Bet("W1", 1, q::btWin, "2.00", {3});
            c.Bet("W2", 1, q::btWin, "5.00", {3});
            c.Bet("W3", 1, q::btWin, "13.00", {3});
            c.Bet("W4", 1, q::btWin, "50.00", {1});
            c.Bet("W5", 1, q::btWin, "30.00", {2});
            c.Bet("P1", 1, q::btPlace, "2.00", {3});
            c.Bet("P2", 1, q::btPlace, "8.00", {3});
            c.Bet("P3", 1, q::btPlace, "2.00", {5});
            c.Bet("P4", 1, q::btPlace, "18.00", {5});
            c.Bet("P5", 1, q::btPlace, "30.00", {2});
            c.Bet("S1", 1, q::btShow, "10.00", {3});
            c.Bet("S2", 1, q::btShow, "10.00", {5});
            c.Bet("S3", 1, q::btShow, "20.00", {2});
            c.Results(1, {3, 5, 1});
            c.Calc(1);
          },
          {
              // Win pool 100, holdback 5 + 10% = 15, net 85; 20 on #3: ratio (85 - 20) / 20 = 3.25.
              {"W1", "8.50"},   // 2 + 2 x 3.25
              {"W2", "21.25"},  // 5 + 16.25
              {"W3", "55.25"},  // 13 + 42.25; the three sum to the net 85
              {"W4", "0"}, {"W5", "0"},
              // Place pool 60, 10% = 6, net 54; 10 on #3, 20 on #5: profit 24, 12 a position;
              // ratios 12/10 = 1.2 and 12/20 = 0.6.
              {"P1", "4.40"}, {"P2", "17.60"}, {"P3", "3.20"}, {"P4", "28.80"}, {"P5", "0"},
              // Show pool 40, net 36; 10 on #3, 10 on #5, nothing on #1: two shares of
              // (36 - 20) / 2 = 8, ratio 0.8 each, the third position "No Pay".
              {"S1", "18.00"}, {"S2", "18.00"}, {"S3", "0"},
          },
          {
              {1, 1, 1, 3.25, "20", "100"},
              {1, 2, 1, 1.2, "10", "60"},
              {1, 2, 2, 0.6, "20", "0"},
              {1, 3, 1, 0.8, "10", "40"},
              {1, 3, 2, 0.8, "10", "0"},
              {1, 3, 3, q::kRatioNoPay, "0", "0"},
          },
          {}};
}

// One 2.00 winner of a 7.87 Win pool: ratio 5.87 / 2 = 2.935, exact payoff 2 + 5.87 = 7.87.
WorkedRace RoundingCode(const char* name, int16_t code, const char* paid) {
  return {std::string("WinRoundedBy") + name,
          [code](Card& c, ScriptedNoWinner&) {
            c.Race(2, {1}).RoundTo = code;
            c.Racers(2, 3);
            c.Bet("A", 2, q::btWin, "2.00", {1});
            c.Bet("B", 2, q::btWin, "5.87", {2});
            c.Results(2, {1, 2, 3});
            c.Calc(2);
          },
          {{"A", paid}, {"B", "0"}},
          {{2, 1, 1, 2.935, "2.00", "7.87"}},
          {}};
}

// A payoff that is an exact multiple stays: pool 4.35, 2.00 on the winner, ratio 1.175,
// 2 + 2.35 = 4.35 (its double form lies just below 4.35).
WorkedRace ExactMultipleStays() {
  return {"ExactMultipleIsNotRoundedDown",
          [](Card& c, ScriptedNoWinner&) {
            c.Race(2, {1});
            c.Racers(2, 3);
            c.Bet("A", 2, q::btWin, "2.00", {1});
            c.Bet("B", 2, q::btWin, "2.35", {2});
            c.Results(2, {1, 2, 3});
            c.Calc(2);
          },
          {{"A", "4.35"}},
          {{2, 1, 1, 1.175, "2.00", "4.35"}},
          {}};
}

// A coupled entry #2 finishing first and second, a scratched runner, Across the Board bets,
// a Show position nobody bet on; rounding to the dime.
WorkedRace CoupledEntryAndAcrossTheBoard() {
  return {"CoupledEntryFinishingTogether",
          [](Card& c, ScriptedNoWinner&) {
            c.Race(3, {1, 2, 3}).RoundTo = q::rtDime;
            c.Racer(3, 1);                     // slot 1
            c.Racer(3, 2);                     // slot 2 \ coupled
            c.Racer(3, 2);                     // slot 3 /
            c.Racer(3, 3);                     // slot 4
            c.Racer(3, 4);                     // slot 5 \ coupled, one scratched: #4 still runs
            c.Racer(3, 5, true);               // slot 6, scratched
            c.Racer(3, 4, true);               // slot 7 /
            c.Bet("X1", 3, q::btAcrossTheBoard, "2.00", {2});
            c.Bet("X2", 3, q::btAcrossTheBoard, "2.00", {5});
            c.Bet("X3", 3, q::btWin, "8.00", {1});
            c.Bet("X4", 3, q::btWin, "2.00", {2});
            c.Bet("X5", 3, q::btPlace, "4.00", {3});
            c.Bet("X6", 3, q::btPlace, "6.00", {4});
            c.Bet("X7", 3, q::btShow, "3.00", {1});
            c.Bet("X8", 3, q::btShow, "4.00", {1});
            c.Bet("X9", 3, q::btShow, "2.00", {4});
            c.Results(3, {2, 3, 4, 1});  // #2, #2, #3, #1: paying numbers 2, 3, 1
            c.Calc(3);
          },
          {
              // Win pool 2 + 8 + 2 = 12 (X2 refunded), 4 on #2: ratio 8/4 = 2, 2 + 4 = 6.
              // Place pool 2 + 4 + 6 = 12; 2 on #2, 4 on #3: profit 6, 3 a position;
              // ratios 1.5 and 0.75: X1 2 + 3 = 5, X5 4 + 3 = 7.
              // Show pool 2 + 3 + 4 + 2 = 11; 2 on #2, 0 on #3, 7 on #1: k = 2, profit 2, 1 each;
              // ratios 0.5 and 1/7: X1 2 + 1 = 3; X7 3 + 0.4286 = 3.4286 -> 3.40;
              // X8 4 + 0.5714 = 4.5714 -> 4.50.
              {"X1", "14.00", "6.00", "5.00", "3.00"},
              {"X2", "6.00", "2.00", "2.00", "2.00"},  // scratched: every part back, no pool grows
              {"X3", "0"}, {"X4", "6.00"}, {"X5", "7.00"}, {"X6", "0"},
              {"X7", "3.40"}, {"X8", "4.50"}, {"X9", "0"},
          },
          {
              {3, 1, 1, 2.0, "4", "12"},
              {3, 2, 1, 1.5, "2", "12"},
              {3, 2, 2, 0.75, "4", nullptr},
              {3, 3, 1, 0.5, "2", "11"},
              {3, 3, 2, q::kRatioNoPay, "0", nullptr},
              {3, 3, 3, 1.0 / 7.0, "7", nullptr},
          },
          {}};
}

// Exacta and Trifecta with straight and boxed bets, a scratched #7 in boxes and straights;
// rounding to the quarter; 10% holdback.
WorkedRace ExactaAndTrifecta() {
  return {"ExactaTrifectaWithScratchedBoxes",
          [](Card& c, ScriptedNoWinner&) {
            q::Race& r = c.Race(4, {4, 5});
            r.HoldbackPct = 10;
            r.RoundTo = q::rtQuarter;
            c.Racers(4, 6);
            c.Racer(4, 7, true);
            c.Bet("E1", 4, q::btExacta, "2.00", {4, 2});
            c.Bet("E2", 4, q::btExacta, "2.00", {4, 2});
            c.Bet("E3", 4, q::btExacta, "2.00", {4, 2, 1}, true);     // Total 12
            c.Bet("E4", 4, q::btExacta, "1.00", {1, 3, 5, 7}, true);  // Total 12
            c.Bet("E5", 4, q::btExacta, "5.00", {3, 7});
            c.Bet("E6", 4, q::btExacta, "1.00", {2, 7}, true);        // Total 2
            c.Bet("E7", 4, q::btExacta, "26.10", {1, 3});
            c.Bet("E8", 4, q::btExacta, "2.00", {4, 5});
            c.Bet("T1", 4, q::btTrifecta, "1.00", {4, 2, 6});
            c.Bet("T2", 4, q::btTrifecta, "0.50", {4, 2, 6, 3}, true);  // Total 12
            c.Bet("T3", 4, q::btTrifecta, "1.00", {4, 6, 1, 7}, true);  // Total 24
            c.Bet("T4", 4, q::btTrifecta, "2.00", {4, 2, 5});
            c.Bet("T5", 4, q::btTrifecta, "9.05", {1, 3, 5});
            c.Results(4, {4, 2, 6});
            c.Calc(4);
          },
          {
              // E4: 3 live picks, 6 live combinations: refund 12 - 6 = 6; E5 straight on #7: 5;
              // E6: one live pick, no combination: all 2 back.
              // Pool 2 + 2 + 12 + 6 + 26.10 + 2 = 50.10, 10% = 5.01, net 45.09.
              // Two correct: E1 2 + E2 2 + E3 2 x 1 combination = 6; ratio 39.09 / 6 = 6.515;
              // each 2 + 13.03 = 15.03 -> quarter 15.00.
              {"E1", "15.00"}, {"E2", "15.00"}, {"E3", "15.00"},
              {"E4", "6.00"}, {"E5", "5.00"}, {"E6", "2.00"}, {"E7", "0"}, {"E8", "0"},
              // T3: live 4, 6, 1: refund 24 - 6 = 18, two correct (4 and 6) in 1 combination.
              // Pool 1 + 12 + 6 + 2 + 9.05 = 30.05, 10% = 3.005, net 27.045.
              // All three: T1 1 + T2 0.50 = 1.50; ratio 25.545 / 1.5 = 17.03.
              // T1 1 + 17.03 = 18.03 -> 18.00; T2 0.50 + 8.515 = 9.015 -> 9.00.
              {"T1", "18.00"}, {"T2", "9.00"}, {"T3", "18.00"}, {"T4", "0"}, {"T5", "0"},
          },
          {
              {4, 4, 1, 6.515, "2", "50.10"},  // one correct: E8
              {4, 4, 2, std::nullopt, "6", nullptr},
              {4, 5, 1, 17.03, "0", "30.05"},
              {4, 5, 2, std::nullopt, "3", nullptr},  // T3 1 x 1 + T4 2
              {4, 5, 3, std::nullopt, "1.50", nullptr},
          },
          {},
          {{4, 4, 2}, {4, 5, 3}}};
}

// Everybody bet the winners: 15% holdback makes the ratio -0.15, and the minimum payout
// (1.10 for 1.00, minimum ratio 0.1) lifts it.
WorkedRace MinimumPayout(const char* name, int16_t code, const char* d1, const char* d2, const char* d3,
                         const char* d4, const char* d5) {
  return {std::string("MinimumPayoutLiftsRatio") + name,
          [code](Card& c, ScriptedNoWinner&) {
            q::Race& r = c.Race(5, {1, 2, 4});
            r.HoldbackPct = 15;
            r.MinBet = M("1.00");
            r.MinPayout = M("1.10");
            r.RoundTo = code;
            c.Racers(5, 4);
            c.Bet("D1", 5, q::btWin, "2.00", {1});
            c.Bet("D2", 5, q::btWin, "8.00", {1});
            c.Bet("D3", 5, q::btPlace, "4.00", {1});
            c.Bet("D4", 5, q::btPlace, "6.00", {2});
            c.Bet("D5", 5, q::btExacta, "5.00", {1, 2});
            c.Results(5, {1, 2, 3});
            c.Calc(5);
          },
          {
              // Win: pool 10, net 8.50, W 10: ratio -0.15 -> 0.1: 2.20 and 8.80 (paid 11 > pool).
              {"D1", d1}, {"D2", d2},
              // Place: pool 10, net 8.50, profit -1.50, -0.75 a position: -0.1875 and -0.125,
              // both lifted to 0.1: 4.40 and 6.60.
              {"D3", d3}, {"D4", d4},
              // Exacta: pool 5, net 4.25, all of it on the winning order: -0.15 -> 0.1: 5.50.
              {"D5", d5},
          },
          {
              {5, 1, 1, 0.1, "10", "10"},
              {5, 2, 1, 0.1, "4", "10"},
              {5, 2, 2, 0.1, "6", nullptr},
              {5, 4, 1, 0.1, "0", "5"},
          },
          {}};
}

// Fewer correct picks than a full winner and less net money than on their combinations: they
// share the net pool at the negative ratio.
WorkedRace NegativeRatio() {
  return {"NegativeRatioSharesTheNetPool",
          [](Card& c, ScriptedNoWinner& port) {
            q::Race& r = c.Race(6, {4, 5});
            r.HoldbackPct = 20;
            c.Racers(6, 5);
            c.Bet("N1", 6, q::btExacta, "2.00", {1, 3});
            c.Bet("N2", 6, q::btExacta, "3.00", {1, 4});
            c.Bet("N3", 6, q::btTrifecta, "4.00", {1, 2, 4});
            c.Bet("N4", 6, q::btTrifecta, "6.00", {1, 5, 3});
            c.Results(6, {1, 2, 3});
            port.Answer(q::kPolicyMost);
            port.Answer(q::kPolicyMost);
            c.Calc(6);
          },
          {
              // Exacta pool 5, 20% = 1, net 4; one correct 2 + 3 = 5: ratio (4 - 5) / 5 = -0.2.
              {"N1", "1.60"},  // 2 - 0.40
              {"N2", "2.40"},  // 3 - 0.60; 1.60 + 2.40 = net 4
              // Trifecta pool 10, net 8; two correct 4 + 6 = 10: ratio -0.2.
              {"N3", "3.20"}, {"N4", "4.80"},
          },
          {{6, 4, 1, -0.2, "5", "5"}, {6, 5, 1, -0.2, "0", "10"}, {6, 5, 2, std::nullopt, "10", nullptr}},
          {{6, 4, 1}, {6, 5, 2}},
          {{6, 4, 1}, {6, 5, 2}}};
}

// A Daily Double with a negative ratio: 60% holdback of a pool of 5 leaves 2, on 5 of
// one-leg-correct money: ratio (2 - 5) / 5 = -0.6.
WorkedRace NegativeDailyDouble() {
  return {"NegativeDailyDoubleRatio",
          [](Card& c, ScriptedNoWinner& port) {
            c.Race(7, {6}).HoldbackPct = 60;
            c.Race(8, {});
            c.Racers(7, 3);
            c.Racers(8, 3);
            c.Bet("G1", 7, q::btDailyDouble, "2.00", {1, 3});
            c.Bet("G2", 7, q::btDailyDouble, "3.00", {3, 2});
            c.Results(7, {1, 2, 3});
            c.Calc(7);  // second leg not run yet: incomplete, nobody asked
            c.Results(8, {2, 1, 3});
            port.Answer(q::kPolicyMost);
            c.Calc(8);
          },
          {{"G1", "0.80"}, {"G2", "1.20"}},  // 2 - 1.20, 3 - 1.80: together the net 2
          {{8, 6, 1, -0.6, "5", "5"}},
          {{8, 6, 1}},
          {{8, 6, 1}}};
}

// Bet types withdrawn after bets were taken: Place and Exacta.
WorkedRace WithdrawnTypes() {
  return {"WithdrawnBetTypesAreRefunded",
          [](Card& c, ScriptedNoWinner&) {
            c.Race(14, {1, 3});
            c.Racers(14, 4);
            c.Bet("Y1", 14, q::btAcrossTheBoard, "2.00", {1});
            c.Bet("Y2", 14, q::btWin, "2.00", {2});
            c.Bet("Y3", 14, q::btShow, "2.00", {3});
            c.Bet("Y4", 14, q::btPlace, "5.00", {1});
            c.Bet("Y5", 14, q::btExacta, "1.00", {1, 2, 3, 4}, true);  // Total 12
            c.Results(14, {1, 2, 3});
            c.Calc(14);
          },
          {
              // Win pool 4, 2 on #1: ratio 1, Y1 win part 4. Place withdrawn: its part 2 back.
              // Show pool 4: 2 on #1, 0 on #2, 2 on #3: profit 0, ratios 0: parts of 2.
              {"Y1", "8.00", "4.00", "2.00", "2.00"},
              {"Y2", "0"}, {"Y3", "2.00"}, {"Y4", "5.00"}, {"Y5", "12.00"},
          },
          {
              {14, 1, 1, 1.0, "2", "4"},
              {14, 2, 1, 0.0, "0", "0"},  // no Place pool is calculated
              {14, 3, 1, 0.0, "2", "4"},
              {14, 3, 2, q::kRatioNoPay, "0", nullptr},
              {14, 3, 3, 0.0, "2", nullptr},
              {14, 4, 1, 0.0, "0", "0"},
          },
          {}};
}

// An Across the Board bet on a scratched runner where Win is not offered: all three parts
// back, nothing into the Place and Show pools.
WorkedRace AcrossTheBoardOutWithoutWin() {
  return {"AcrossTheBoardOnScratchedPickWithoutWin",
          [](Card& c, ScriptedNoWinner&) {
            c.Race(15, {2, 3});
            c.Racers(15, 4);
            c.Racer(15, 5, true);
            c.Bet("Z1", 15, q::btAcrossTheBoard, "2.00", {5});
            c.Bet("Z2", 15, q::btAcrossTheBoard, "2.00", {1});
            c.Bet("Z3", 15, q::btPlace, "4.00", {1});
            c.Bet("Z4", 15, q::btPlace, "6.00", {4});
            c.Bet("Z5", 15, q::btShow, "4.00", {1});
            c.Bet("Z6", 15, q::btShow, "6.00", {4});
            c.Results(15, {1, 2, 3});
            c.Calc(15);
          },
          {
              {"Z1", "6.00", "2.00", "2.00", "2.00"},
              // Place pool 2 + 4 + 6 = 12, 6 on #1, nothing on #2: k = 1, profit 6, ratio 1.
              // Show pool likewise 12, ratio 1. Win not offered: Z2's win part 2 back.
              {"Z2", "10.00", "2.00", "4.00", "4.00"},
              {"Z3", "8.00"}, {"Z4", "0"}, {"Z5", "8.00"}, {"Z6", "0"},
          },
          {
              {15, 1, 1, 0.0, "0", "0"},
              {15, 2, 1, 1.0, "6", "12"},
              {15, 2, 2, q::kRatioNoPay, "0", nullptr},
              {15, 3, 1, 1.0, "6", "12"},
              {15, 3, 2, q::kRatioNoPay, "0", nullptr},
              {15, 3, 3, q::kRatioNoPay, "0", nullptr},
          },
          {}};
}

// Pick 4, Pick 5 and Pick 6 from race 1 over a six-race card; #5 of race 4 scratched.
WorkedRace PickSequences() {
  return {"PickFourFiveAndSix",
          [](Card& c, ScriptedNoWinner& port) {
            c.Race(1, {8, 9, 10});
            for (int16_t r = 2; r <= 6; ++r) c.Race(r, {});
            for (int16_t r = 1; r <= 6; ++r) c.Racers(r, 5);
            c.Scratch(4, 5);
            c.Bet("K1", 1, q::btPick4, "2.00", {1, 2, 3, 4});
            c.Bet("K2", 1, q::btPick4, "3.00", {1, 2, 3, 1});
            c.Bet("Q1", 1, q::btPick5, "2.00", {1, 2, 3, 4, 2});
            c.Bet("Q2", 1, q::btPick5, "2.00", {1, 2, 1, 1, 1});
            c.Bet("Q3", 1, q::btPick5, "1.00", {1, 2, 3, 4, 3});
            c.Bet("S1", 1, q::btPick6, "2.00", {1, 2, 3, 4, 1, 3});
            c.Bet("S2", 1, q::btPick6, "2.00", {1, 2, 3, 5, 1, 2});
            c.Bet("S3", 1, q::btPick6, "1.00", {2, 2, 2, 2, 2, 2});
            const std::vector<std::vector<int16_t>> finish = {{1, 2, 3}, {2, 3, 4}, {3, 4, 5},
                                                              {4, 1, 2}, {1, 2, 3}, {2, 3, 4}};
            port.Answer(q::kPolicyMost);   // Pick 5, at race 5
            port.Answer(q::kPolicyNoPay);  // Pick 6, at race 6
            for (int16_t r = 1; r <= 6; ++r) {
              c.Results(r, finish[static_cast<size_t>(r - 1)]);
              c.Calc(r);
            }
          },
          {
              // Pick 4 (winners 1 2 3 4): pool 5, 2 on all four: ratio 1.5, 2 + 3 = 5.
              {"K1", "5.00"}, {"K2", "0"},
              // Pick 5 (1 2 3 4 1): nobody has five; four right: Q1 2 + Q3 1 = 3, pool 5:
              // ratio 2/3; Q1 2 + 1.3333 -> 3.33; Q3 1 + 0.6667 -> 1.66.
              {"Q1", "3.33"}, {"Q2", "0"}, {"Q3", "1.66"},
              // Pick 6 (1 2 3 4 1 2): best five right, "NoPay": S2's out leg stays refunded.
              {"S1", "0"}, {"S2", "2.00"}, {"S3", "0"},
          },
          {
              {4, 8, 1, 1.5, "0", "5"},
              {4, 8, 3, std::nullopt, "3", nullptr},
              {4, 8, 4, std::nullopt, "2", nullptr},
              {5, 9, 1, 2.0 / 3.0, "0", "5"},
              {5, 9, 3, std::nullopt, "2", nullptr},
              {5, 9, 4, std::nullopt, "3", nullptr},
              {6, 10, 1, q::kRatioNoPay, "0", "3"},
              {6, 10, 2, std::nullopt, "1", nullptr},
              {6, 10, 5, std::nullopt, "2", nullptr},
          },
          {{5, 9, 4}, {6, 10, 5}},
          {{4, 8, 4}, {5, 9, 4}, {6, 10, 5}}};
}

// ---- Pools without a winner, each answered each way ------------------------------------

// Race 9: #4 finishes out of the money, #5 is scratched.
void NoWinnerStraightCard(Card& c, std::initializer_list<int16_t> offered) {
  c.Race(9, offered);
  c.Racers(9, 4);
  c.Racer(9, 5, true);
  c.Results(9, {1, 2, 3});
}

WorkedRace NoWinnerStraight(int16_t type, const std::string& answer, bool payback) {
  static const char* names[] = {"", "Win", "Place", "Show"};
  std::string tag = answer.empty() ? "Empty" : answer;
  std::vector<CellCheck> cells;
  for (int16_t s = 1; s <= type; ++s)
    cells.push_back({9, type, s, payback ? q::kRatioPayback : q::kRatioNoPay, "0", s == 1 ? "3" : nullptr});
  return {std::string("NoWinner") + names[type] + "Answered" + tag,
          [type, answer](Card& c, ScriptedNoWinner& port) {
            NoWinnerStraightCard(c, {type});
            c.Bet("L1", 9, type, "3.00", {4});
            c.Bet("L2", 9, type, "1.00", {5});
            port.Answer(answer);
            c.Calc(9);
          },
          {{"L1", payback ? "3.00" : "0"}, {"L2", "1.00"}},  // the scratched pick's refund stays
          cells,
          {{9, type, 0}}};
}

WorkedRace NoWinnerAcrossTheBoard() {
  return {"NoWinnerAcrossTheBoardAskedWinPlaceShowInOrder",
          [](Card& c, ScriptedNoWinner& port) {
            NoWinnerStraightCard(c, {1, 2, 3});
            c.Bet("L1", 9, q::btAcrossTheBoard, "2.00", {4});
            port.Answer(q::kPolicyPayback);
            port.Answer(q::kPolicyNoPay);
            port.Answer(q::kPolicyPayback);
            c.Calc(9);
          },
          {{"L1", "4.00", "2.00", "0", "2.00"}},
          {{9, 1, 1, q::kRatioPayback, "0", "2"},
           {9, 2, 1, q::kRatioNoPay, "0", "2"}, {9, 2, 2, q::kRatioNoPay, "0", nullptr},
           {9, 3, 1, q::kRatioPayback, "0", "2"}, {9, 3, 2, q::kRatioPayback}, {9, 3, 3, q::kRatioPayback}},
          {{9, 1, 0}, {9, 2, 0}, {9, 3, 0}}};
}

// Race 10: Exacta with nobody on both; X3 is a box with #5 scratched (refund 6 - 2 = 4).
// Pool 2 + 2 + 2 = 6; one correct: X1 2 + X3 1 x 1 combination = 3.
WorkedRace NoWinnerExacta(const std::string& answer, double ratio, std::vector<PayoffCheck> payoffs) {
  return {"NoWinnerExactaAnswered" + (answer.empty() ? std::string("Empty") : answer),
          [answer](Card& c, ScriptedNoWinner& port) {
            c.Race(10, {4});
            c.Racers(10, 4);
            c.Racer(10, 5, true);
            c.Bet("X1", 10, q::btExacta, "2.00", {1, 3});
            c.Bet("X2", 10, q::btExacta, "2.00", {2, 1});
            c.Bet("X3", 10, q::btExacta, "1.00", {1, 4, 5}, true);  // Total 6
            c.Bet("X4", 10, q::btExacta, "3.00", {5, 1});
            c.Results(10, {1, 2, 3});
            port.Answer(answer);
            c.Calc(10);
          },
          payoffs,
          {{10, 4, 1, ratio, "3", "6"}},
          {{10, 4, 1}},
          {{10, 4, 1}}};
}

// Race 11: Trifecta, best two correct. T2 is a box of 1, 3, 4 and the scratched 5: refund
// 24 - 6 = 18, two correct in one combination. Pool 2 + 6 + 2 = 10; two correct T1 2 + T2 1 = 3.
WorkedRace NoWinnerTrifecta(const std::string& answer, double ratio, std::vector<PayoffCheck> payoffs) {
  return {"NoWinnerTrifectaAnswered" + answer,
          [answer](Card& c, ScriptedNoWinner& port) {
            c.Race(11, {5});
            c.Racers(11, 4);
            c.Racer(11, 5, true);
            c.Bet("T1", 11, q::btTrifecta, "2.00", {1, 2, 4});
            c.Bet("T2", 11, q::btTrifecta, "1.00", {1, 3, 4, 5}, true);  // Total 24
            c.Bet("T3", 11, q::btTrifecta, "2.00", {2, 1, 3});
            c.Results(11, {1, 2, 3});
            port.Answer(answer);
            c.Calc(11);
          },
          payoffs,
          {{11, 5, 1, ratio, "2", "10"}, {11, 5, 2, std::nullopt, "3", nullptr}},
          {{11, 5, 2}},
          {{11, 5, 2}}};
}

// Races 12 and 13: Daily Double, best one leg right; DD3's second leg (#4 of race 13) is
// scratched: refund 1. Pool 2 + 1 + 4 = 7; one leg right DD1 2 + DD2 1 = 3.
WorkedRace NoWinnerDailyDouble(const std::string& answer, double ratio, std::vector<PayoffCheck> payoffs) {
  return {"NoWinnerDailyDoubleAnswered" + answer,
          [answer](Card& c, ScriptedNoWinner& port) {
            c.Race(12, {6});
            c.Race(13, {});
            c.Racers(12, 4);
            c.Racers(13, 4);
            c.Scratch(13, 4);
            c.Bet("DD1", 12, q::btDailyDouble, "2.00", {1, 3});
            c.Bet("DD2", 12, q::btDailyDouble, "1.00", {2, 2});
            c.Bet("DD3", 12, q::btDailyDouble, "1.00", {3, 4});
            c.Bet("DD4", 12, q::btDailyDouble, "4.00", {3, 3});
            c.Results(12, {1, 2, 3});
            c.Calc(12);
            c.Results(13, {2, 1, 3});
            port.Answer(answer);
            c.Calc(13);
          },
          payoffs,
          {{13, 6, 1, ratio, "3", "7"}},
          {{13, 6, 1}},
          {{13, 6, 1}}};
}

std::vector<WorkedRace> Cases() {
  std::vector<WorkedRace> v = {
      WinPlaceShowWithHoldback(),
      RoundingCode("Cent", q::rtCent, "7.87"),
      RoundingCode("Dime", q::rtDime, "7.80"),
      RoundingCode("Dollar", q::rtDollar, "7.00"),
      RoundingCode("Quarter", q::rtQuarter, "7.75"),
      RoundingCode("HalfDollar", q::rtHalf, "7.50"),
      ExactMultipleStays(),
      CoupledEntryAndAcrossTheBoard(),
      ExactaAndTrifecta(),
      MinimumPayout("ToTheCent", q::rtCent, "2.20", "8.80", "4.40", "6.60", "5.50"),
      MinimumPayout("ToTheHalfDollar", q::rtHalf, "2.00", "8.50", "4.00", "6.50", "5.50"),
      NegativeRatio(),
      NegativeDailyDouble(),
      WithdrawnTypes(),
      AcrossTheBoardOutWithoutWin(),
      PickSequences(),
      NoWinnerAcrossTheBoard(),
  };
  for (int16_t t = q::btWin; t <= q::btShow; ++t) {
    v.push_back(NoWinnerStraight(t, q::kPolicyPayback, true));
    v.push_back(NoWinnerStraight(t, q::kPolicyNoPay, false));
    v.push_back(NoWinnerStraight(t, q::kPolicyMost, true));  // stale "Most": paid back
  }
  // Exacta: "Most" pays one correct at (6 - 3) / 3 = 1: X1 2 + 2 = 4, X3 4 + (1 + 1) = 6.
  v.push_back(NoWinnerExacta(q::kPolicyMost, 1.0, {{"X1", "4.00"}, {"X2", "0"}, {"X3", "6.00"}, {"X4", "3.00"}}));
  v.push_back(NoWinnerExacta(q::kPolicyPayback, q::kRatioPayback,
                             {{"X1", "2.00"}, {"X2", "2.00"}, {"X3", "6.00"}, {"X4", "3.00"}}));
  // "NoPay" keeps the refunds of the box (4) and of the scratched straight (3).
  v.push_back(NoWinnerExacta(q::kPolicyNoPay, q::kRatioNoPay,
                             {{"X1", "0"}, {"X2", "0"}, {"X3", "4.00"}, {"X4", "3.00"}}));
  // An answer that is none of the three pays everybody back.
  v.push_back(NoWinnerExacta("", q::kRatioPayback, {{"X1", "2.00"}, {"X2", "2.00"}, {"X3", "6.00"}, {"X4", "3.00"}}));
  // Trifecta: "Most" at 7/3: T1 2 + 4.6667 -> 6.66; T2 18 + (1 + 2.3333 -> 3.33) = 21.33.
  v.push_back(NoWinnerTrifecta(q::kPolicyMost, 7.0 / 3.0, {{"T1", "6.66"}, {"T2", "21.33"}, {"T3", "0"}}));
  v.push_back(NoWinnerTrifecta(q::kPolicyPayback, q::kRatioPayback, {{"T1", "2.00"}, {"T2", "24.00"}, {"T3", "2.00"}}));
  v.push_back(NoWinnerTrifecta(q::kPolicyNoPay, q::kRatioNoPay, {{"T1", "0"}, {"T2", "18.00"}, {"T3", "0"}}));
  v.push_back(NoWinnerTrifecta("Maybe", q::kRatioPayback, {{"T1", "2.00"}, {"T2", "24.00"}, {"T3", "2.00"}}));
  // Daily Double: "Most" at 4/3: DD1 2 + 2.6667 -> 4.66; DD2 1 + 1.3333 -> 2.33.
  v.push_back(NoWinnerDailyDouble(q::kPolicyMost, 4.0 / 3.0,
                                  {{"DD1", "4.66"}, {"DD2", "2.33"}, {"DD3", "1.00"}, {"DD4", "0"}}));
  v.push_back(NoWinnerDailyDouble(q::kPolicyPayback, q::kRatioPayback,
                                  {{"DD1", "2.00"}, {"DD2", "1.00"}, {"DD3", "1.00"}, {"DD4", "4.00"}}));
  v.push_back(NoWinnerDailyDouble(q::kPolicyNoPay, q::kRatioNoPay,
                                  {{"DD1", "0"}, {"DD2", "0"}, {"DD3", "1.00"}, {"DD4", "0"}}));
  return v;
}

class WorkedRaces : public qtest::LogicTest, public ::testing::WithParamInterface<WorkedRace> {};

TEST_P(WorkedRaces, PayWhatTheRulesGiveToTheCent) {
  const WorkedRace& w = GetParam();
  Card card;
  ScriptedNoWinner port;
  w.run(card, port);
  for (const PayoffCheck& p : w.payoffs) {
    const q::Bet& b = card.Bet(p.bet);
    EXPECT_EQ(b.Payoff, M(p.payoff)) << p.bet;
    if (p.win) {
      EXPECT_EQ(b.WinPart, M(p.win)) << p.bet << " win part";
    }
    if (p.place) {
      EXPECT_EQ(b.PlacePart, M(p.place)) << p.bet << " place part";
    }
    if (p.show) {
      EXPECT_EQ(b.ShowPart, M(p.show)) << p.bet << " show part";
    }
    // Every ticket here holds one bet: its winnings are that bet's payoff.
    EXPECT_EQ(card.TicketOf(p.bet).AmtWon, b.Payoff) << p.bet;
    EXPECT_EQ(card.TicketOf(p.bet).AmtBet, b.Total) << p.bet;
  }
  for (const CellCheck& c : w.cells) {
    const q::PayoutCell& cell = g.card.Payouts(c.race, c.type, c.slot);
    std::string where = "cell " + std::to_string(c.race) + "/" + std::to_string(c.type) + "/" + std::to_string(c.slot);
    if (c.ratio) {
      EXPECT_NEAR(cell.Ratio, *c.ratio, 1e-12) << where;
    }
    if (c.winAmount) {
      EXPECT_EQ(cell.WinAmount, M(c.winAmount)) << where;
    }
    if (c.pool) {
      EXPECT_EQ(cell.Pool, M(c.pool)) << where;
    }
  }
  EXPECT_EQ(port.asked, w.questions);
  for (const MostCorrectCheck& m : w.mostCorrect)
    EXPECT_EQ(g.card.Races(m.race).MostCorrectPaid(m.type), m.most) << "race " << m.race << " type " << m.type;
}

INSTANTIATE_TEST_SUITE_P(Payouts, WorkedRaces, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WorkedRace>& info) { return info.param.name; });

}  // namespace
