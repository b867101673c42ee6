/*
 * Converts amounts to and from whole units, hundredths, doubles and decimal text, and does
 * arithmetic that raises the overflow error rather than wrap. Sums and differences are stored only
 * after their check, so a failed += leaves the amount as it was. Parse alone answers unusable
 * input with an empty result instead of an error.
 */
#include "core/money.h"

#include <charconv>
#include <cmath>

#include "core/errors.h"

namespace q {

Money Money::Units(long long whole) {
  int64_t r;
  if (__builtin_mul_overflow(static_cast<int64_t>(whole), kScale, &r)) Raise(ErrOverflow);
  return FromRaw(r);
}

Money Money::Cents(long long cents) {
  int64_t r;
  if (__builtin_mul_overflow(static_cast<int64_t>(cents), int64_t{100}, &r)) Raise(ErrOverflow);
  return FromRaw(r);
}

Money Money::FromDouble(double value) {
  double scaled = value * static_cast<double>(kScale);
  // NaN would slip through both comparisons, hence the isfinite test. The bounds lie slightly
  // inside the 64-bit range, so the cast below is always defined.
  if (!std::isfinite(scaled) || scaled >= 9.2233720368547e18 || scaled <= -9.2233720368547e18) Raise(ErrOverflow);
  // The product carries the binary error of the decimal value (2.3 * 10000 = 22999.999999999996);
  // rounding to nearest, ties to even, recovers the intended ten-thousandth.
  double down = std::floor(scaled);
  double diff = scaled - down;
  // An exact tie takes whichever neighbour is even: 2.5 gives 2, 3.5 gives 4. With a negative
  // value floor still gives the lower neighbour, so -2.5 starts from -3 and ends at -2.
  double r = diff < 0.5 ? down : diff > 0.5 ? down + 1.0 : (std::fmod(down, 2.0) == 0.0 ? down : down + 1.0);
  return FromRaw(static_cast<int64_t>(r));
}

std::optional<Money> Money::Parse(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) { neg = text[i] == '-'; ++i; }
  // The limit check after each digit keeps this within 63 bits, so the next step and the later
  // scaling by 10000 fit in 128 bits.
  unsigned __int128 whole = 0;
  bool any = false;
  const unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX);
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == ',') continue;
    // Reading stops at the first character that does not fit, and the rest is ignored: "12x" gives
    // 12.
    if (c < '0' || c > '9') break;
    whole = whole * 10 + static_cast<unsigned>(c - '0');
    if (whole > limit) return std::nullopt;
    any = true;
  }
  int64_t frac = 0;  // ten-thousandths
  int digits = 0;
  bool roundUp = false, sticky = false;
  // The fifth decimal, or -1 while there is none; sticky notes a non-zero digit after it. Together
  // they tell an exact half from more than a half.
  int guard = -1;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      any = true;
      int d = text[i] - '0';
      if (digits < 4) { frac = frac * 10 + d; ++digits; }
      else if (guard < 0) guard = d;
      else if (d != 0) sticky = true;
    }
  }
  if (!any) return std::nullopt;
  // Scales short decimals up to ten-thousandths: ".5" becomes 5000.
  while (digits < 4) { frac *= 10; ++digits; }
  if (guard > 5 || (guard == 5 && sticky)) roundUp = true;
  else if (guard == 5 && !sticky) roundUp = (frac % 2) != 0;
  // The round-up is added to the combined count so that it carries into the units: 0.99996 becomes
  // 9999 + 1, exactly 1.
  unsigned __int128 raw = whole * kScale + static_cast<unsigned __int128>(frac) + (roundUp ? 1 : 0);
  if (raw > limit) return std::nullopt;
  int64_t r = static_cast<int64_t>(raw);
  return FromRaw(neg ? -r : r);
}

char* Money::FormatPlainDigits(char* out) const {
  // Negating in unsigned arithmetic also works for the lowest 64-bit value, which has no positive
  // counterpart.
  unsigned long long mag = raw_ < 0 ? 0ULL - static_cast<unsigned long long>(raw_) : static_cast<unsigned long long>(raw_);
  if (raw_ < 0) *out++ = '-';
  out = std::to_chars(out, out + 20, mag / kScale).ptr;
  unsigned frac = static_cast<unsigned>(mag % kScale);
  if (frac != 0) {
    *out++ = '.';
    char digits[4] = {static_cast<char>('0' + frac / 1000), static_cast<char>('0' + frac / 100 % 10),
                      static_cast<char>('0' + frac / 10 % 10), static_cast<char>('0' + frac % 10)};
    // The fraction is not zero here, so dropping trailing zeros stops at a digit: 2.5000 is
    // written as 2.5.
    int n = 4;
    while (digits[n - 1] == '0') --n;
    for (int i = 0; i < n; ++i) *out++ = digits[i];
  }
  return out;
}

std::string Money::ToPlainString() const {
  char buf[kPlainChars];
  return std::string(buf, FormatPlain(buf));
}

Money Money::operator-() const {
  if (raw_ == INT64_MIN) Raise(ErrOverflow);
  return FromRaw(-raw_);
}

Money& Money::operator+=(Money o) {
  int64_t r;
  if (__builtin_add_overflow(raw_, o.raw_, &r)) Raise(ErrOverflow);
  raw_ = r;
  return *this;
}

Money& Money::operator-=(Money o) {
  int64_t r;
  if (__builtin_sub_overflow(raw_, o.raw_, &r)) Raise(ErrOverflow);
  raw_ = r;
  return *this;
}

Money operator*(Money a, long long n) {
  int64_t r;
  if (__builtin_mul_overflow(a.raw_, static_cast<int64_t>(n), &r)) Raise(ErrOverflow);
  return Money::FromRaw(r);
}

}  // namespace q
