/*
 * Checks rounding, odds and amount display, key filtering, operator questions and race choice
 * against tables of input and expected result. The first groups compare plain return values or
 * error numbers. The later ones run on a fixture whose ui records beeps and message boxes and
 * hands back prepared answers, and the race tests work on the global store g. Both outlive a
 * single case, so several loops clear or reset them before the next one.
 */
#include "core/display.h"
#include "core/error_report.h"
#include "core/keys.h"
#include "core/race_helpers.h"
#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/store.h"
#include "support/logic_fixture.h"

using namespace q;

namespace {

// Makes a raised error comparable: returns its Number, or 0 when f returns normally. An exception
// of another type is not caught and fails the test in gtest.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.Number;
  }
  return 0;
}

}  // namespace

// ---- Rounding ------------------------------------------------------------------------------

TEST(RoundHalfUpTest, TiesGoTowardsPlusInfinity) {
  // Places is the power of ten rounded to: 1250 at 2 is 12.5 hundreds and becomes 13, or 1300.
  // Negative ties move up as well, so -15 at 1 is -1.5 tens and becomes -10, not -20.
  struct Case { double value; int places; double expected; } cases[] = {
      {2.5, 0, 3},       {-2.5, 0, -2},      {-2.6, 0, -3},     {1250, 2, 1300}, {1249, 2, 1200},
      {0.125, -2, 0.13}, {-0.125, -2, -0.12}, {1.25, -1, 1.3},  {15, 1, 20},     {-15, 1, -10},
      // The payout markers come back unchanged at whole numbers.
      {-1, 0, -1},       {-2, 0, -2},        {-3, 0, -3},       {0, 0, 0},       {0.4999, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfUp(c.value, c.places), c.expected) << c.value << " at " << c.places;
}

TEST(RoundHalfUpTest, OverflowAndNonFiniteRaiseOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  // The value fits a double, but scaled by 100 it no longer does. In the last case the scale
  // itself, 10 to the power 400, is too large.
  EXPECT_EQ(ErrorOf([] { RoundHalfUp(1e308, -2); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([&] { RoundHalfUp(inf, 0); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([] { RoundHalfUp(std::nan(""), 0); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([] { RoundHalfUp(1, 400); }), ErrOverflow);
}

TEST(RoundHalfEvenTest, TiesGoToTheEvenNeighbour) {
  // Decimals has the opposite sign to the places of RoundHalfUp, so 2 keeps hundredths: 0.125 is
  // 12.5 of them and goes to 12, 0.375 is 37.5 and goes to 38. A scale beyond a double, as with
  // 400 decimals, gives the value back unchanged.
  struct Case { double value; int decimals; double expected; } cases[] = {
      {2.5, 0, 2},     {3.5, 0, 4},       {72.4, 0, 72},  {-2.5, 0, -2}, {-3.5, 0, -4},
      {0.5, 0, 0},     {2.6, 0, 3},       {0.125, 2, 0.12}, {0.375, 2, 0.38}, {1e300, 2, 1e300},
      {2.5, 400, 2.5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
  EXPECT_EQ(ErrorOf([] { RoundHalfEven(std::nan(""), 0); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([] { RoundHalfEven(1.5, -1); }), ErrInvalidCall);
}

// ---- Odds as fractions ---------------------------------------------------------------------

TEST(OddsToFractionTest, ShowsOddsOverOneTwoOrFive) {
  // From 5 upwards the odds are whole, and their denominator has no leading blank. Below 5 the
  // last digit of the tenths picks the fraction: at 2 and more it gives halves, so 3.3 shows as 7
  // over 2, while under 2 it can also give fifths, so 1.3 shows as 7 over 5. The blank before a
  // numerator stands where a minus would.
  struct Case { double odds; const char* num; const char* den; } cases[] = {
      {0, " 0", "0"},     {0.04, " 0", " 1"},  {4.96, " 5", " 1"}, {5, " 5", "1"},     {12.5, " 13", "1"},
      {7.4, " 7", "1"},   {-1, "-1", " 1"},    {3.5, " 7", " 2"},  {3.3, " 7", " 2"},  {3.8, " 4", " 1"},
      {2.2, " 2", " 1"},  {1.9, " 2", " 1"},   {1.5, " 3", " 2"},  {1.3, " 7", " 5"},  {1.2, " 6", " 5"},
      {0.7, " 4", " 5"},  {0.4, " 2", " 5"},   {0.2, " 1", " 5"},  {0.9, " 1", " 1"},  {2.6, " 5", " 2"},
      {3.1, " 3", " 1"},  {4.9, " 5", " 1"},   {0.000001, " 0", " 1"}, {2, " 2", " 1"}, {1.95, " 2", " 1"},
      // Negative tenths still find their last digit by rounding down: -0.3 is -3 tenths, digit 7.
      {-0.3, "-1", " 5"},
  };
  for (const auto& c : cases) {
    std::string num = "x", den = "x";
    OddsToFraction(c.odds, num, den);
    EXPECT_EQ(num, c.num) << c.odds;
    EXPECT_EQ(den, c.den) << c.odds;
  }
}

TEST(OddsToFractionTest, TenthsBeyondSixteenBitsOverflow) {
  std::string num, den;
  // The whole part rounds down to -3277, which is -16385 fifths, and digit 2 adds one fifth,
  // leaving -16384. In the same way -0.3 is -1 plus 4 fifths.
  OddsToFraction(-3276.8, num, den);  // -32768 tenths still fit; the last digit is 2
  EXPECT_EQ(num, "-16384");
  EXPECT_EQ(den, " 5");
  EXPECT_EQ(ErrorOf([&] { OddsToFraction(-3276.9, num, den); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([&] { OddsToFraction(-1e300, num, den); }), ErrOverflow);
  EXPECT_EQ(ErrorOf([&] { OddsToFraction(std::nan(""), num, den); }), ErrOverflow);
}

// ---- Money display -------------------------------------------------------------------------

TEST(FormatAmountTest, MoneyValues) {
  // Raw counts ten-thousandths, so FromRaw(1250) is 0.125, exactly half a cent, and shows as .13.
  // INT64_MIN tests the sign handling, because its magnitude does not fit an int64_t and plain
  // negation would overflow.
  struct Case { Money v; const char* amount; const char* money; } cases[] = {
      {Money::Cents(234550), "2,345.50", "$2,345.50"},
      {Money::Cents(50), ".50", "$.50"},
      {Money{}, ".00", "$.00"},
      {Money::Units(-3), "-3.00", "-$3.00"},
      {Money::FromRaw(12345678910), "1,234,567.89", "$1,234,567.89"},
      {Money::Units(1000), "1,000.00", "$1,000.00"},
      {Money::Units(100), "100.00", "$100.00"},
      // Ties at the third decimal go away from zero, exactly.
      {Money::FromRaw(1250), ".13", "$.13"},
      {Money::FromRaw(-1250), "-.13", "-$.13"},
      {Money::FromRaw(26750), "2.68", "$2.68"},
      {Money::FromRaw(1249), ".12", "$.12"},
      {Money::FromRaw(99950), "10.00", "$10.00"},
      // A negative value too small to show keeps no sign.
      {Money::FromRaw(-49), ".00", "$.00"},
      {Money::FromRaw(INT64_MIN), "-922,337,203,685,477.58", "-$922,337,203,685,477.58"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount(c.v), c.amount) << c.v.Raw();
    EXPECT_EQ(FormatMoney(c.v), c.money) << c.v.Raw();
  }
}

TEST(FormatAmountTest, DoubleValues) {
  // A detour through Money would break two of these cases: 0.00499 would become 0.0050 at four
  // decimals and then .01, and 1e20 is far beyond what Money can hold.
  struct Case { double v; const char* amount; const char* money; } cases[] = {
      {2345.5, "2,345.50", "$2,345.50"},
      {0.5, ".50", "$.50"},
      {0, ".00", "$.00"},
      {-0.0, ".00", "$.00"},
      {-3, "-3.00", "-$3.00"},
      {1234567.891, "1,234,567.89", "$1,234,567.89"},
      {999.995, "1,000.00", "$1,000.00"},
      // Decimal halves stored a hair below still round up: 2.675 and 1.005 are not exact in binary.
      {2.675, "2.68", "$2.68"},
      {1.005, "1.01", "$1.01"},
      {-0.125, "-.13", "-$.13"},
      // No double rounding through an intermediate step: 0.00499 is below the half.
      {0.00499, ".00", "$.00"},
      {0.005, ".01", "$.01"},
      {-0.004, ".00", "$.00"},
      {10.0 / 3, "3.33", "$3.33"},
      {1000.0, "1,000.00", "$1,000.00"},
      {1e20, "100,000,000,000,000,000,000.00", "$100,000,000,000,000,000,000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatAmount(c.v), c.amount) << c.v;
    EXPECT_EQ(FormatMoney(c.v), c.money) << c.v;
  }
  EXPECT_EQ(ErrorOf([] { FormatAmount(std::numeric_limits<double>::infinity()); }), ErrOverflow);
}

TEST(FormatAmountTest, DoubleAndMoneyAgreeOnEveryCentAndTie) {
  // Since 1001 leaves 1 modulo 100 and 7 shares no factor with 100, the last two raw digits run
  // through 00 to 99, including the tie at 50, for both signs.
  for (int64_t raw = -30000; raw <= 30000; raw += 7) {
    Money m = Money::FromRaw(raw * 1001);
    EXPECT_EQ(FormatAmount(m.ToDouble()), FormatAmount(m)) << m.Raw();
  }
}

// ---- Number alignment ----------------------------------------------------------------------

TEST(PadNumberTest, LeadingDigitsEndInColumnWidthLessOne) {
  // Only the leading digits are aligned: 12.50 at width 5 gets two blanks, so that 12 ends in
  // column 4. Text without a leading digit, such as $5.00, gets width less one blanks. At least
  // one blank is put in front even when the column is too narrow, as for 1234 at 5 or 7 at 0.
  struct Case { const char* text; int width; const char* expected; } cases[] = {
      {"12.50", 5, "  12.50"},  {"7", 5, "   7"},   {" 7", 5, "   7"},  {"12", 5, "  12"},
      {"3A", 5, "   3A"},      {"1234", 5, " 1234"}, {" 1234", 5, "  1234"}, {"$5.00", 5, "    $5.00"},
      {"", 5, "    "},         {"  3 - Derby ", 5, "   3 - Derby"},  {"123", 10, "      123"},
      {"7", 20, "          7"},  // a width above 12 counts as 12
      {"7", 12, "          7"}, {"7", 1, " 7"},  {"7", 0, " 7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PadNumber(c.text, c.width), c.expected) << "[" << c.text << "] width " << c.width;
}

// ---- Key filter, keep-changes question, error report ---------------------------------------

class OperatorHelpersTest : public qtest::LogicTest {};

TEST_F(OperatorHelpersTest, FilterNumericKeyPassesDigitsPointAndControlKeys) {
  // The result is the key to pass on, or 0 to swallow it. The cases sit on both sides of the
  // limits: 32 passes and 33 does not, 127 is dropped and 128 passes. Minus (45) depends on
  // allowMinus, the point (46) does not.
  struct Case { int key; bool allowMinus; int expected; } cases[] = {
      {45, true, 45},  {45, false, 0}, {46, false, 46}, {46, true, 46}, {44, true, 0},  {47, true, 0},
      {8, false, 8},   {13, false, 13}, {32, false, 32}, {0, false, 0}, {48, false, 48}, {57, false, 57},
      {58, true, 0},   {65, false, 0},  {97, false, 0},  {127, false, 0}, {128, false, 128}, {255, false, 255},
      {33, false, 0},  {43, true, 0},
  };
  for (const auto& c : cases) {
    ui.Clear();
    EXPECT_EQ(FilterNumericKey(c.key, c.allowMinus), c.expected) << c.key << " minus " << c.allowMinus;
    // A dropped key beeps once; key 0 itself passes silently.
    bool dropped = c.expected == 0 && c.key != 0;
    EXPECT_EQ(ui.Beeps(), dropped ? 1 : 0) << c.key;
    EXPECT_TRUE(ui.Boxes().empty());
  }
}

TEST_F(OperatorHelpersTest, AskKeepChangesAsksOnlyWhenSomethingChanged) {
  EXPECT_EQ(AskKeepChanges(false, "Edit Bettor", ""), 0);
  EXPECT_EQ(ui.Beeps(), 0);
  EXPECT_TRUE(ui.Boxes().empty());

  struct Case { const char* message; int answer; const char* prompt; } cases[] = {
      {"", vbYes, "Do you wish to keep your changes?"},
      {"", vbNo, "Do you wish to keep your changes?"},
      {"Keep the results?", vbCancel, "Keep the results?"},
  };
  for (const auto& c : cases) {
    ui.Clear();
    // The answer must be waiting before the call, because the box is shown and answered inside it.
    // An empty message selects the standard question.
    ui.Answer(c.answer);
    EXPECT_EQ(AskKeepChanges(true, "Edit Bettor", c.message), c.answer);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    const auto& box = ui.LastBox();
    EXPECT_EQ(box.Prompt, c.prompt);
    EXPECT_EQ(box.Style, vbYesNoCancel);  // no icon, first button default
    EXPECT_EQ(box.Title, "Edit Bettor");
    EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", std::string("box:") + c.prompt}));
  }
}

TEST_F(OperatorHelpersTest, UnexpectedErrorReportReadsAsOperatorsKnowIt) {
  RuntimeError e(ErrInvalidCall, "Invalid procedure call or argument", "Quendle");
  const std::string text =
      "The system has detected an unexpected error.\r\n\nError # 5:  Invalid procedure call or argument, Source:  Quendle";
  EXPECT_EQ(UnexpectedErrorText(e), text);
  // The number keeps a place for its sign, filled by a blank for 5 and by the minus for -7.
  EXPECT_EQ(UnexpectedErrorText(RuntimeError(-7, "Odd", "Src")),
            "The system has detected an unexpected error.\r\n\nError #-7:  Odd, Source:  Src");

  ReportUnexpectedError(e);
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "beep", "beep", "box:" + text}));
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  EXPECT_EQ(ui.LastBox().Title, "Quendle");
}

// ---- Stored bets and race choice -----------------------------------------------------------

class RaceHelpersTest : public qtest::LogicTest {
 protected:
  // gtest builds a new fixture for each test, so changes to g do not carry over. Start-up comes
  // first because it makes the tables that the reset card then uses.
  RaceHelpersTest() {
    InitStoreAtStartup();
    ResetRaceCard();
  }
  // Names the given races; every other race stays unnamed.
  static void Name(const std::vector<int>& races) {
    for (int r : races) g.card.Races(r).Name = "Race" + std::to_string(r);
  }
  // A nonzero first result is what marks a race as finished for NextOpenRace.
  static void Finish(const std::vector<int>& races) {
    for (int r : races) g.card.Races(r).Results(1) = 1;
  }
};

TEST_F(RaceHelpersTest, ClearBetSlotFreesTheSlotAndKeepsThePayoff) {
  GrowBets(g.card);
  Bet& b = g.card.Bets(4, 1);
  b.Amount = Money::Units(2);
  b.BetType = btTrifecta;
  b.Boxed = true;
  b.Total = Money::Units(12);
  for (int i = 1; i <= 6; ++i) b.Picks(i) = static_cast<int16_t>(i + 2);
  b.Payoff = Money::Cents(4550);
  b.WinPart = Money::Cents(100);
  b.PlacePart = Money::Cents(200);
  b.ShowPart = Money::Cents(300);
  b.CorrectPicks = 3;
  b.WinCombos = 2;
  b.TicketNbr = 17;
  // This has to be a copy, because b refers to the very slot that the call clears.
  Bet kept = b;

  // The call empties the entered bet (type, amounts, boxing, picks) but leaves payoffs, counts and
  // ticket number, so code that reuses the slot cannot take those to be zero.
  ClearBetSlot(4, 1);
  const Bet& c = g.card.Bets(4, 1);
  EXPECT_EQ(c.BetType, 0);
  EXPECT_TRUE(c.Amount.IsZero());
  EXPECT_TRUE(c.Total.IsZero());
  EXPECT_FALSE(c.Boxed);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(c.Picks(i), 0);
  EXPECT_EQ(c.Payoff, kept.Payoff);
  EXPECT_EQ(c.WinPart, kept.WinPart);
  EXPECT_EQ(c.PlacePart, kept.PlacePart);
  EXPECT_EQ(c.ShowPart, kept.ShowPart);
  EXPECT_EQ(c.CorrectPicks, 3);
  EXPECT_EQ(c.WinCombos, 2);
  EXPECT_EQ(c.TicketNbr, 17);

  EXPECT_EQ(ErrorOf([] { ClearBetSlot(22, 1); }), ErrSubscript);
  // One slot beyond MaxBetIdx is kept spare, so the first one out of range is two beyond.
  EXPECT_EQ(ErrorOf([] { ClearBetSlot(4, g.card.MaxBetIdx + 2); }), ErrSubscript);
}

TEST_F(RaceHelpersTest, AdvanceToNamedRaceMovesForwardOnlyFromAnUnnamedDefault) {
  struct Case { int defaultRace; std::vector<int> named; int expected; } cases[] = {
      {0, {3, 7}, 3},    // none chosen: the first named race
      {2, {3, 7}, 3},    // unnamed: the next named race
      {3, {1, 3, 7}, 3}, // named: unchanged
      {4, {1, 3}, 4},    // nothing named later: no wrap back to race 1
      {20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 20},
      {0, {}, 0},
      {21, {1}, 21},     // the unused last row is in range and unnamed
      {19, {20}, 20},
  };
  for (const auto& c : cases) {
    ResetRaceCard();
    Name(c.named);
    g.card.DefaultRace = static_cast<int16_t>(c.defaultRace);
    g.SelRace = 9;
    AdvanceToNamedRace();
    EXPECT_EQ(g.card.DefaultRace, c.expected) << "default " << c.defaultRace;
    EXPECT_EQ(g.SelRace, 9) << "SelRace is not ours to touch";
  }
}

TEST_F(RaceHelpersTest, SyncSelectedRaceTakesTheDefaultRaceAfterAdvancingIt) {
  struct Case { int defaultRace; std::vector<int> named; int expectedDefault; } cases[] = {
      {5, {2, 5, 9}, 5}, {0, {2, 5}, 2}, {6, {2, 5, 9}, 9}, {10, {2, 5, 9}, 10}, {0, {}, 0},
  };
  for (const auto& c : cases) {
    ResetRaceCard();
    Name(c.named);
    g.card.DefaultRace = static_cast<int16_t>(c.defaultRace);
    // 13 matches no expected race, so equality below proves an assignment. With default 10 no
    // named race follows, and the unnamed 10 still becomes the selection.
    g.SelRace = 13;
    SyncSelectedRace();
    EXPECT_EQ(g.card.DefaultRace, c.expectedDefault) << "default " << c.defaultRace;
    EXPECT_EQ(g.SelRace, c.expectedDefault) << "default " << c.defaultRace;
  }
}

TEST_F(RaceHelpersTest, DefaultRaceOutsideTheTableIsAnIndexError) {
  Name({1, 2});
  // Rows run from 0 to 21, so these lie just below, just above and far above the table. The error
  // must come before SyncSelectedRace assigns, as the last two checks show.
  for (int16_t bad : {int16_t{-1}, int16_t{22}, int16_t{300}}) {
    g.card.DefaultRace = bad;
    g.SelRace = 4;
    EXPECT_EQ(ErrorOf([] { AdvanceToNamedRace(); }), ErrSubscript) << bad;
    EXPECT_EQ(ErrorOf([] { SyncSelectedRace(); }), ErrSubscript) << bad;
    EXPECT_EQ(g.card.DefaultRace, bad);
    EXPECT_EQ(g.SelRace, 4);
  }
}

TEST_F(RaceHelpersTest, NextOpenRaceLooksAheadThenFromRaceOne) {
  Name({2, 4, 6, 8});
  Finish({2, 6});
  g.card.Races(10).Results(1) = 0;  // unnamed races never qualify, results or not
  g.card.Races(12).Results(1) = 3;
  // Open means named and without a first result, here races 4 and 8. The start race itself counts,
  // so 4 gives 4. From 5 the search passes the finished 6 and stops at 8; from 9 it finds nothing
  // ahead, starts over at race 1 and reaches 4. A start above the table wraps too.
  struct Case { int from; int expected; } cases[] = {
      {0, 4}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 4}, {20, 4}, {21, 4}, {100, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(NextOpenRace(c.from), c.expected) << "from " << c.from;
  EXPECT_EQ(ErrorOf([] { NextOpenRace(-1); }), ErrSubscript);
}

TEST_F(RaceHelpersTest, NextOpenRaceEdgeCards) {
  // Default race 20 unnamed, 1 to 19 named: advancing keeps 20, the next open race wraps to 1 on.
  for (int r = 1; r <= 19; ++r) g.card.Races(r).Name = "R" + std::to_string(r);
  Finish({1, 2});
  g.card.DefaultRace = 20;
  AdvanceToNamedRace();
  EXPECT_EQ(g.card.DefaultRace, 20);
  EXPECT_EQ(NextOpenRace(20), 3);

  // Every named race has results: none is open.
  for (int r = 1; r <= 19; ++r) g.card.Races(r).Results(1) = 2;
  // 0 stands for no open race. Callers have to test for it, because row 0 exists and using it as
  // an index raises no error.
  EXPECT_EQ(NextOpenRace(0), 0);
  EXPECT_EQ(NextOpenRace(7), 0);

  // An empty card has no open race either.
  ResetRaceCard();
  EXPECT_EQ(NextOpenRace(1), 0);
}
