#pragma once
// Money: a signed 64-bit count of ten-thousandths. Amounts never live in a double; where a
// computation runs in double (odds, ratios, percentages) the way back is FromDouble, which rounds
// to four decimals with halves to the even neighbour.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace q {

class Money {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money FromRaw(int64_t raw) { Money m; m.raw_ = raw; return m; }
  // Whole units and hundredths, for literals in code and tests: Money::Cents(250) is 2.50.
  static Money Units(long long whole);
  static Money Cents(long long cents);
  // Rounded to four decimals, halves to even; a value beyond the range raises the overflow error.
  static Money FromDouble(double value);
  // Exact decimal text: optional blanks, sign, digits with "," separators skipped, "." and up to
  // any number of decimals (beyond four rounded halves to even), optional exponent is not taken.
  // Returns nothing when the text holds no number at all or the value is beyond the range.
  static std::optional<Money> Parse(std::string_view text);

  constexpr int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }
  // Plain decimal text with the decimals it needs: 2.5, 0, -0.0001, 1234.
  std::string ToPlainString() const;
  // The same text written at `out`, which has room for kPlainChars; returns its end.
  static constexpr size_t kPlainChars = 26;
  char* FormatPlain(char* out) const {
    if (raw_ >= 0 && raw_ < 10 * kScale && raw_ % kScale == 0) {  // 0 to 9 whole units, the most common
      *out++ = static_cast<char>('0' + raw_ / kScale);
      return out;
    }
    return FormatPlainDigits(out);
  }
  bool IsZero() const { return raw_ == 0; }

  Money operator-() const;
  Money& operator+=(Money o);
  Money& operator-=(Money o);
  friend Money operator+(Money a, Money b) { return a += b; }
  friend Money operator-(Money a, Money b) { return a -= b; }
  // Money times a whole count (combinations, parts); overflow raises the overflow error.
  friend Money operator*(Money a, long long n);
  friend Money operator*(long long n, Money a) { return a * n; }
  friend constexpr auto operator<=>(Money, Money) = default;

 private:
  char* FormatPlainDigits(char* out) const;
  int64_t raw_ = 0;
};

}  // namespace q
