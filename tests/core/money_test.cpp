/*
 * Checks Money, a count of ten-thousandths in 64 bits: how text and doubles become that count, how
 * arithmetic guards its range, and how it is written back as plain text.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include "core/errors.h"

using q::Money;

TEST(Money, ParsesDecimalTextExactly) {
  // Commas are skipped and reading stops at the first character that does not fit. Digits past the
  // fourth decimal round half to even: 1.00005 is 10000.5 and gives 10000, 1.00015 is 10001.5 and
  // gives 10002, while 1.000051 is past the half and goes up.
  struct Case { const char* text; int64_t raw; } cases[] = {
      {"2.30", 23000}, {"4.35", 43500}, {"0.0001", 1}, {"-1,234.5", -12345000}, {".5", 5000},
      {"  7", 70000}, {"12abc", 120000}, {"1.00005", 10000}, {"1.00015", 10002}, {"1.000051", 10001},
  };
  for (const auto& c : cases) {
    auto m = Money::Parse(c.text);
    ASSERT_TRUE(m.has_value()) << c.text;
    EXPECT_EQ(m->Raw(), c.raw) << c.text;
  }
  EXPECT_FALSE(Money::Parse("").has_value());
  EXPECT_FALSE(Money::Parse("abc").has_value());
  EXPECT_FALSE(Money::Parse("99999999999999999999").has_value());
}

TEST(Money, FromDoubleRoundsHalvesToEvenAtFourDecimals) {
  EXPECT_EQ(Money::FromDouble(2.3).Raw(), 23000);
  EXPECT_EQ(Money::FromDouble(0.00005).Raw(), 0);      // exactly half: to the even 0
  EXPECT_EQ(Money::FromDouble(0.00025).Raw(), 2);      // 2.5 ten-thousandths: to the even 2
  EXPECT_EQ(Money::FromDouble(0.00035).Raw(), 4);      // 3.5: to the even 4
  EXPECT_EQ(Money::FromDouble(-0.00035).Raw(), -4);
  EXPECT_EQ(Money::FromDouble(0.12345).Raw(), 1234);   // 1234.5: to the even 1234
  EXPECT_EQ(Money::FromDouble(1234.56789).Raw(), 12345679);
  EXPECT_THROW(Money::FromDouble(1e300), q::RuntimeError);
}

TEST(Money, ArithmeticRaisesOverflowBeforeChanging) {
  Money big = Money::FromRaw(INT64_MAX);
  Money m = big;
  try {
    // The sum must be checked before it is stored, so that m still holds its old value after the
    // error.
    m += Money::FromRaw(1);
    FAIL();
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrOverflow);
  }
  EXPECT_EQ(m, big);
  EXPECT_THROW(big * 2, q::RuntimeError);
  EXPECT_EQ((Money::Cents(250) * 3).Raw(), 75000);
}

TEST(Money, PlainTextHasOnlyTheDecimalsItNeeds) {
  EXPECT_EQ(Money::Cents(250).ToPlainString(), "2.5");
  EXPECT_EQ(Money().ToPlainString(), "0");
  EXPECT_EQ(Money::FromRaw(-1).ToPlainString(), "-0.0001");
  EXPECT_EQ(Money::Units(1234).ToPlainString(), "1234");
}
