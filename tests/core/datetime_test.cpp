/*
 * Checks the conversion between calendar parts and a day number counted from 1899-12-30, on both
 * sides of that day and just short of midnight.
 */
#include "core/datetime.h"

#include <gtest/gtest.h>

#include <array>

using q::DateTime;

TEST(DateTime, PartsRoundTripAroundTheEpoch) {
  struct Case { int y, mo, d, h, mi, s; } cases[] = {
      {2026, 12, 18, 21, 45, 57}, {1899, 12, 30, 0, 0, 0}, {1899, 12, 29, 18, 0, 0},
      {1900, 2, 28, 23, 59, 59}, {2000, 2, 29, 12, 0, 1}, {1850, 1, 1, 6, 30, 0},
  };
  for (const Case& c : cases) {
    q::DateParts p = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s).Parts();
    EXPECT_EQ((std::array<int, 6>{p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second}),
              (std::array<int, 6>{c.y, c.mo, c.d, c.h, c.mi, c.s}))
        << c.y << "-" << c.mo << "-" << c.d;
  }
}

TEST(DateTime, ATimeRoundingUpToMidnightIsTheNextDay) {
  q::DateParts after = DateTime{45000.9999999}.Parts();
  q::DateParts next = DateTime{45001}.Parts();
  EXPECT_EQ(after.Day, next.Day);
  EXPECT_EQ(after.Hour, 0);
  // Below zero the fraction still runs forward from midnight: this is day -1 plus 0.9999999 of a
  // day, so rounding to the second carries it up to day 0.
  q::DateParts before = DateTime{-1.9999999}.Parts();  // 1899-12-29, a hair before midnight
  EXPECT_EQ(before.Day, 30);
  EXPECT_EQ(before.Month, 12);
  EXPECT_EQ(before.Hour, 0);
}
