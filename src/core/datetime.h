#pragma once
// Date-times as a serial day count from 1899-12-30 with the time as the fraction, the form the
// program's files and age computations work in.
#include <string>

namespace q {

struct DateParts {
  int Year = 1899, Month = 12, Day = 30, Hour = 0, Minute = 0, Second = 0;
};

struct DateTime {
  double Serial = 0;  // days since 1899-12-30; fraction = time of day

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  DateParts Parts() const;  // rounded to the nearest second
  DateTime DateOnly() const;
  double TimeOfDaySeconds() const;
  friend bool operator==(DateTime, DateTime) = default;
  friend auto operator<=>(DateTime, DateTime) = default;
};

bool IsValidDate(int year, int month, int day);

}  // namespace q
