#include "core/rounding.h"

#include <cmath>

#include "core/errors.h"

namespace q {
namespace {

double Finite(double x) {
  if (!std::isfinite(x)) Raise(ErrOverflow);
  return x;
}

}  // namespace

double RoundHalfUp(double value, int places) {
  if (places >= 0) {
    double unit = Finite(std::pow(10.0, places));
    return Finite(std::floor(Finite(value / unit + 0.5)) * unit);
  }
  double scale = Finite(std::pow(10.0, -static_cast<double>(places)));
  return Finite(std::floor(Finite(value * scale + 0.5)) / scale);
}

double RoundHalfEven(double value, int decimals) {
  if (decimals < 0) Raise(ErrInvalidCall);
  Finite(value);
  double scale = std::pow(10.0, decimals);
  double scaled = value * scale;
  // Too large for the scaled value to carry a fraction: the value has no digits to drop.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;
  double down = std::floor(scaled);
  double diff = scaled - down;
  double r = diff < 0.5 ? down : diff > 0.5 ? down + 1.0 : (std::fmod(down, 2.0) == 0.0 ? down : down + 1.0);
  return r / scale;
}

}  // namespace q
