/*
 * Converts between typed text and the amounts, percents and whole numbers the boxes stand for;
 * FormatAmountText asks ReadsAsNumber before it formats.
 */
#include "racecard/setup_numbers.h"

#include <charconv>
#include <cfloat>
#include <cmath>

#include "core/display.h"
#include "core/errors.h"
#include "core/rounding.h"
#include "core/text.h"

namespace q {

std::string PercentText(float value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  // The float's own shortest digits are written first because 0.1f widened straight to double is
  // 0.10000000149.
  return CStr(Val(std::string_view(buf, static_cast<size_t>(r.ptr - buf))));
}

float ToSingle(double value) {
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) Raise(ErrOverflow);
  return static_cast<float>(value);
}

bool ReadsAsNumber(std::string_view text) {
  size_t i = 0, n = text.size();
  auto blanks = [&] { while (i < n && text[i] == ' ') ++i; };
  blanks();
  if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
  // A comma counts only after a digit, and grouping is not checked: 1,2 passes, ,5 does not.
  bool digits = false;
  while (i < n && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && digits))) digits |= text[i++] != ',';
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') { digits = true; ++i; }
  }
  blanks();
  return digits && i == n;
}

std::string FormatAmountText(std::string_view text) {
  return ReadsAsNumber(text) ? FormatAmount(ValMoney(text)) : std::string(text);
}

// With hi 5, 5.9 passes as 5 under WholePart but is refused under RoundHalfEven, where 2.5 gives
// 2. lo and hi must fit int16_t, as the cast does not check.
std::optional<int16_t> WholeInRange(std::string_view text, WholeRule rule, int lo, int hi) {
  double v = Val(text);
  if (!std::isfinite(v)) return std::nullopt;
  if (rule == WholeRule::WholePart) v = std::floor(v);
  if (v < lo || v > hi) return std::nullopt;
  return static_cast<int16_t>(RoundHalfEven(v, 0));
}

}  // namespace q
