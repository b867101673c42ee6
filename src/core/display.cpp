#include "core/display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/errors.h"
#include "core/rounding.h"
#include "core/text.h"

namespace q {
namespace {

constexpr int kMaxPadWidth = 12;

// A whole-valued double into a 16-bit count; anything beyond the type is an overflow (checked
// before the conversion, which would be undefined for a double beyond 64 bits).
int16_t WholeTo16(double x) {
  if (!(std::fabs(x) < 9.0e18)) Raise(ErrOverflow);
  return To16(static_cast<long long>(x));
}

// The shared layout of both money formats: "-" first, optional "$", "," every three digits of the
// whole part, no digit before the point when the whole part is 0, two decimals.
std::string LayoutAmount(bool negative, const std::string& whole, unsigned cents, bool dollar) {
  std::string out;
  bool zero = cents == 0 && whole.find_first_not_of('0') == std::string::npos;
  if (negative && !zero) out += '-';  // a value that rounds to nothing shows no sign
  if (dollar) out += '$';
  size_t first = whole.find_first_not_of('0');
  if (first != std::string::npos) {
    std::string digits = whole.substr(first);
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
      out += digits[i];
    }
  }
  out += '.';
  out += static_cast<char>('0' + cents / 10);
  out += static_cast<char>('0' + cents % 10);
  return out;
}

std::string FormatRaw(Money v, bool dollar) {
  int64_t raw = v.Raw();
  uint64_t mag = raw < 0 ? 0ULL - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  // Ten-thousandths to hundredths, a half away from zero, in whole numbers so nothing is lost.
  uint64_t hundredths = mag / 100 + (mag % 100 >= 50 ? 1 : 0);
  return LayoutAmount(raw < 0, std::to_string(hundredths / 100), static_cast<unsigned>(hundredths % 100), dollar);
}

// A double is taken at the fifteen significant digits it is good for, so 2.675 (stored a hair
// below) still shows 2.68, then rounded at the hundredths a half away from zero. Works on the
// decimal digits, so any finite magnitude formats.
std::string AmountText(double v, bool dollar) {
  if (!std::isfinite(v)) Raise(ErrOverflow);
  bool negative = std::signbit(v);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  // buf is "d.dddddddddddddde[+-]xx".
  std::string mantissa;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  // Digit i of the mantissa weighs 10^(exponent - i); keep the digits down to the thousandths.
  std::string fixed;  // the value in thousandths
  int lastPlace = -3;
  for (int place = std::max(exponent, 0); place >= lastPlace; --place) {
    int i = exponent - place;
    fixed += (i >= 0 && i < static_cast<int>(mantissa.size())) ? mantissa[static_cast<size_t>(i)] : '0';
  }
  bool up = fixed.back() >= '5';
  fixed.pop_back();  // now hundredths
  if (up) {
    size_t i = fixed.size();
    while (i > 0) {
      --i;
      if (fixed[i] == '9') { fixed[i] = '0'; continue; }
      ++fixed[i];
      break;
    }
    if (fixed.empty() || fixed.find_first_not_of('0') == std::string::npos) fixed.insert(0, "1");
  }
  std::string whole = fixed.substr(0, fixed.size() - 2);
  unsigned cents = static_cast<unsigned>((fixed[fixed.size() - 2] - '0') * 10 + (fixed.back() - '0'));
  return LayoutAmount(negative, whole, cents, dollar);
}

}  // namespace

void OddsToFraction(double odds, std::string& num, std::string& den) {
  if (odds == 0) {
    num = Str(0LL);
    den = "0";
    return;
  }
  if (odds >= 5) {
    num = Str(RoundHalfUp(odds, 0));
    den = "1";
    return;
  }
  int tenths = WholeTo16(RoundHalfUp(odds * 10, 0));
  int digit = tenths - 10 * static_cast<int>(std::floor(tenths / 10.0));
  int d;
  if (digit == 0 || digit == 9) d = 1;
  else if (odds >= 2) d = (digit >= 3 && digit <= 7) ? 2 : 1;
  else d = digit == 5 ? 2 : 5;
  den = Str(static_cast<long long>(d));
  num = Str(RoundHalfUp(static_cast<double>(tenths) * d / 10, 0));
}

std::string FormatAmount(Money v) { return FormatRaw(v, false); }
std::string FormatAmount(double v) { return AmountText(v, false); }
std::string FormatMoney(Money v) { return FormatRaw(v, true); }
std::string FormatMoney(double v) { return AmountText(v, true); }

std::string PadNumber(const std::string& text, int width) {
  if (width > kMaxPadWidth) width = kMaxPadWidth;
  std::string r = Trim(text);
  int k = 0;
  while (k < static_cast<int>(r.size()) && r[static_cast<size_t>(k)] >= '0' && r[static_cast<size_t>(k)] <= '9') ++k;
  if (k + 1 < width) return std::string(static_cast<size_t>(width - 1 - k), ' ') + r;
  return " " + text;
}

}  // namespace q
