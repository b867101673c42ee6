/*
 * Pins the arithmetic that turns a payout ratio into money and text. A ratio is the profit per
 * dollar bet, so a payoff is bet x (1 + ratio), rounded down to the unit of a code. That rounding
 * exists for doubles and for Money, and both must agree. The race minimums live in the store,
 * where CheckMinimums corrects them before MinimumRatio derives a ratio from them.
 */
#include "payouts/payout_table.h"

#include <gtest/gtest.h>

#include <random>

#include "card_builder.h"
#include "core/errors.h"
#include "core/store.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

class PayoutTableTest : public qtest::LogicTest {};

// One amount as a double and as Money. Codes such as -2, 0 and 1 are powers of ten (cents,
// dollars, tens); 25 and 50 are cents.
struct RoundCase {
  double value;
  int16_t code;
  double expected;
  const char* money;
  const char* moneyExpected;
};

TEST_F(PayoutTableTest, RoundDownToTheUnitOfEachCode) {
  // Down means toward minus infinity, so -1.234 gives -1.24. In doubles 4.35 x 100 falls just
  // under 435, yet 4.35 must not drop to 4.34.
  const std::vector<RoundCase> cases = {
      {2.3, -2, 2.3, "2.30", "2.30"},       {2.318, -2, 2.31, "2.318", "2.31"},
      {4.35, -2, 4.35, "4.35", "4.35"},     {2.3, -1, 2.3, "2.30", "2.30"},
      {2.3, 0, 2.0, "2.30", "2"},           {2.3, 25, 2.25, "2.30", "2.25"},
      {2.3, 50, 2.0, "2.30", "2"},          {7.6, 50, 7.5, "7.60", "7.50"},
      {-1.234, -2, -1.24, "-1.234", "-1.24"}, {-1.234, 0, -2.0, "-1.234", "-2"},
      {27.5, 1, 20.0, "27.50", "20"},       {0.0001, -2, 0.0, "0.0001", "0"},
      {8.7, -1, 8.7, "8.70", "8.70"},       {1000.05, -1, 1000.0, "1000.05", "1000"},
  };
  for (const RoundCase& c : cases) {
    EXPECT_DOUBLE_EQ(q::RoundDown(c.value, c.code), c.expected) << c.value << " code " << c.code;
    EXPECT_EQ(q::RoundDownMoney(M(c.money), c.code), M(c.moneyExpected)) << c.money << " code " << c.code;
  }
}

TEST_F(PayoutTableTest, RoundDownOnMoneyAgreesWithTheDoubleRule) {
  // The fixed seed repeats the same amounts on each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::uniform_int_distribution<long long> raw(-2'000'000, 50'000'000);
  for (int16_t code : {-2, -1, 0, 25, 50, 1, -3}) {
    for (int i = 0; i < 20000; ++i) {
      // Raw units are 1/10000, so amounts run from -200 to 5000. Every third is cut to whole
      // cents, since exact multiples of a unit are where double error could cost a whole step.
      Money m = Money::FromRaw(i % 3 == 0 ? raw(rng) / 100 * 100 : raw(rng));  // cents and finer
      EXPECT_EQ(q::RoundDownMoney(m, code), Money::FromDouble(q::RoundDown(m.ToDouble(), code)))
          << m.ToPlainString() << " code " << code;
    }
  }
}

TEST_F(PayoutTableTest, RoundDownBeyondTheDoubleRaisesOverflow) {
  EXPECT_THROW(q::RoundDown(std::numeric_limits<double>::infinity(), -2), q::RuntimeError);
  // 10 to the power 400 does not fit a double; the Money version below gives zero for a unit
  // larger than the amount instead of raising.
  EXPECT_THROW(q::RoundDown(1.0, 400), q::RuntimeError);
  EXPECT_EQ(q::RoundDownMoney(M("12345.67"), 32000), Money{});
}

TEST_F(PayoutTableTest, CheckMinimumsCorrectsTheRaceInPlace) {
  // A reference into the store, so the corrections made by CheckMinimums show through r.
  q::Race& r = g.card.Races(4);
  r.MinBet = Money{};
  r.MinPayout = Money{};
  q::CheckMinimums(4);
  EXPECT_EQ(r.MinBet, M("0.01"));
  EXPECT_EQ(r.MinPayout, M("0.01"));
  EXPECT_DOUBLE_EQ(q::MinimumRatio(4), 0.0);
  r.MinBet = M("2.00");
  r.MinPayout = M("1.00");
  // A minimum payout below the minimum bet is raised to the bet, which makes the ratio 0: at least
  // the stake comes back.
  q::CheckMinimums(4);
  EXPECT_EQ(r.MinPayout, M("2.00"));
  EXPECT_DOUBLE_EQ(q::MinimumRatio(4), 0.0);
  r.MinBet = M("1.00");
  r.MinPayout = M("1.10");
  q::CheckMinimums(4);
  // (1.10 - 1.00) / 1.00 = 0.1, which turns a $2.00 bet into 2.20.
  EXPECT_NEAR(q::MinimumRatio(4), 0.1, 1e-15);
  EXPECT_EQ(q::PayoffAt(M("2.00"), q::MinimumRatio(4), q::rtCent), M("2.20"));
}

TEST_F(PayoutTableTest, PercentHoldbackAndPayoffConversions) {
  EXPECT_EQ(q::PercentHoldback(M("50.10"), 10), M("5.01"));
  EXPECT_EQ(q::PercentHoldback(M("30.05"), 10), M("3.005"));
  EXPECT_EQ(q::PercentHoldback(M("100"), 15.5f), M("15.50"));
  // The holdback keeps four decimals and is not cut to cents: 12.34 x 0.125 = 1.5425.
  EXPECT_EQ(q::PercentHoldback(M("12.34"), 12.5f), M("1.5425"));
  EXPECT_EQ(q::PercentHoldback(M("100"), 12.3f), M("12.30"));  // the single's 12.3000001907
  EXPECT_EQ(q::PercentHoldback(M("80"), 0), Money{});

  EXPECT_EQ(q::PayoffAt(M("2.00"), 0.15, q::rtCent), M("2.30"));
  EXPECT_EQ(q::PayoffAt(M("2.00"), 0.159, q::rtCent), M("2.31"));
  EXPECT_EQ(q::PayoffAt(M("2.00"), 1.175, q::rtCent), M("4.35"));
  // The whole payoff is rounded, stake included: 5 x 4.25 = 21.25 gives 21, and 2 x 4.25 = 8.50
  // gives 8.
  EXPECT_EQ(q::PayoffAt(M("5.00"), 3.25, q::rtDollar), M("21.00"));
  EXPECT_EQ(q::PayoffAt(M("2.00"), 3.25, q::rtDollar), M("8.00"));
  EXPECT_EQ(q::PayoffAt(M("3.00"), -0.2, q::rtCent), M("2.40"));
}

struct TextCase {
  double ratio;
  int16_t code;
  const char* text;
};

TEST_F(PayoutTableTest, PayoutTextOfATwoDollarBet) {
  // The text is 2 + 2 x ratio, rounded down by the code: 0.125 makes 2.25, shown as 2.20 to the
  // dime and 2.00 to the half dollar.
  const std::vector<TextCase> cases = {
      {1.25, -2, "4.50"}, {1.25, -1, "4.50"}, {1.25, 25, "4.50"}, {1.25, 50, "4.50"}, {1.25, 0, "4.00"},
      {0.125, -2, "2.25"}, {0.125, 25, "2.25"}, {0.125, -1, "2.20"}, {0.125, 0, "2.00"}, {0.125, 50, "2.00"},
      {499, -2, "1,000.00"}, {0, -2, "2.00"},
      {q::kRatioPayback, -2, "Payback"}, {q::kRatioNoPay, -2, "No Pay"}, {q::kRatioIncomplete, -2, "Incomplt"},
      // A negative ratio that was really paid is shown as what a $2.00 bet got, never as a
      // marker it would round to.
      {-0.6, -2, ".80"}, {-0.51, -2, ".98"}, {-0.2, -2, "1.60"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(q::PayoutRatioText(c.ratio, c.code), c.text) << c.ratio << " code " << c.code;
}

}  // namespace
