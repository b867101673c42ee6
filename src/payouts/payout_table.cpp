#include "payouts/payout_table.h"

#include <cfloat>
#include <cmath>

#include "core/errors.h"
#include "core/display.h"
#include "core/store.h"

namespace q {

namespace {

// Floor that takes a value lying within the double's own error below a whole number as that
// whole number: 4.35 * 100 is 434.99999999999994 and must give 435.
double FloorOfDecimal(double s) {
  double f = std::floor(s);
  double tol = std::max(1e-9, std::fabs(s) * 8 * DBL_EPSILON);
  if ((f + 1) - s <= tol) return f + 1;
  return f;
}

double Checked(double v) {
  if (!std::isfinite(v)) Raise(ErrOverflow);
  return v;
}

}  // namespace

double RoundDown(double value, int16_t code) {
  Checked(value);
  if (code == rtQuarter) return FloorOfDecimal(value * 4) / 4;
  if (code == rtHalf) return FloorOfDecimal(value * 2) / 2;
  if (code >= 0) {
    double unit = Checked(std::pow(10.0, code));
    return Checked(FloorOfDecimal(value / unit) * unit);
  }
  double factor = Checked(std::pow(10.0, -code));
  return FloorOfDecimal(Checked(value * factor)) / factor;
}

Money RoundDownMoney(Money value, int16_t code) {
  // The unit in ten-thousandths; __int128 keeps the large codes exact.
  __int128 unit;
  if (code == rtQuarter) {
    unit = Money::kScale / 4;
  } else if (code == rtHalf) {
    unit = Money::kScale / 2;
  } else if (code >= 0) {
    if (code > 30) {
      // Beyond any amount: nothing non-negative survives, and no negative amount can be held.
      if (value.Raw() >= 0) return Money{};
      Raise(ErrOverflow);
    }
    unit = Money::kScale;
    for (int i = 0; i < code; ++i) unit *= 10;
  } else {
    if (code <= -4) return value;  // finer than the money's own unit
    unit = 1;
    for (int i = 0; i < 4 + code; ++i) unit *= 10;
  }
  __int128 raw = value.Raw();
  __int128 q = raw / unit;
  if (raw % unit != 0 && raw < 0) --q;  // toward minus infinity
  __int128 r = q * unit;
  if (r < INT64_MIN || r > INT64_MAX) Raise(ErrOverflow);
  return Money::FromRaw(static_cast<int64_t>(r));
}

void CheckMinimums(int16_t race) {
  Race& r = g.card.Races(race);
  if (r.MinBet <= Money{}) r.MinBet = Money::Cents(1);
  if (r.MinPayout < r.MinBet) r.MinPayout = r.MinBet;
}

double MinimumRatio(int16_t race) {
  const Race& r = g.card.Races(race);
  return (r.MinPayout.ToDouble() - r.MinBet.ToDouble()) / r.MinBet.ToDouble();
}

Money PercentHoldback(Money pool, float holdbackPct) {
  return Money::FromDouble(pool.ToDouble() * static_cast<double>(holdbackPct) / 100.0);
}

Money PayoffAt(Money amount, double ratio, int16_t code) {
  return RoundDownMoney(amount + Money::FromDouble(amount.ToDouble() * ratio), code);
}

std::string PayoutRatioText(double ratio, int16_t roundTo) {
  if (ratio == kRatioPayback) return kPayoutTextPayback;
  if (ratio == kRatioNoPay) return kPayoutTextNoPay;
  if (ratio == kRatioIncomplete) return kPayoutTextIncomplete;
  return FormatAmount(RoundDown(2 * ratio + 2, roundTo));
}

void ClearPayoutCells(int16_t race) {
  for (int t = 1; t <= 10; ++t)
    for (int s = 1; s <= 6; ++s) g.card.Payouts(race, t, s) = PayoutCell{};
}

}  // namespace q
