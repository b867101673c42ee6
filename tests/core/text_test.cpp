/*
 * Checks the conversions between numbers and text and the replacing of text: Str keeps a place for
 * the sign and drops the zero before the point, CStr does neither.
 */
#include "core/text.h"

#include <gtest/gtest.h>

using namespace q;

TEST(Text, NumberToTextRules) {
  EXPECT_EQ(Str(3LL), " 3");
  EXPECT_EQ(Str(-3LL), "-3");
  EXPECT_EQ(Str(0LL), " 0");
  EXPECT_EQ(CStr(3LL), "3");
  EXPECT_EQ(Str(0.5), " .5");
  EXPECT_EQ(Str(-2.25), "-2.25");
  EXPECT_EQ(CStr(0.5), "0.5");
  EXPECT_EQ(CStr(12.0), "12");
}

TEST(Text, LeadingNumberConversion) {
  struct Case { const char* text; double value; } cases[] = {
      {"", 0}, {"12abc", 12}, {"2,345.50", 2345.5}, {"  -3.5", -3.5}, {"abc", 0}, {".5", 0.5}, {"1.2.3", 1.2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
  EXPECT_EQ(ValMoney("2,500.00"), Money::Units(2500));
  EXPECT_EQ(ValMoney(""), Money());
  // Text that does not start with a number gives zero, where Money::Parse gives no value.
  EXPECT_EQ(ValMoney("$5"), Money());
  EXPECT_EQ(ValMoney("12abc"), Money::Units(12));
}

TEST(Text, FixQuotesChangesTheCallersTextInPlace) {
  std::string s = "a \"b\" c";
  EXPECT_EQ(FixQuotes(s), "a 'b' c");
  EXPECT_EQ(s, "a 'b' c");
  std::string plain = "plain";
  EXPECT_EQ(FixQuotes(plain), "plain");
  std::string r = "abcabc";
  // An empty search text must change nothing, since it would match everywhere.
  EXPECT_EQ(ReplaceText(r, "", "x"), "abcabc");
  EXPECT_EQ(ReplaceText(r, "b", "B"), "aBcaBc");
}
