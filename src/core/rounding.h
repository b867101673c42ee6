#pragma once
// The two rounding rules of the arithmetic that passes through double (ratios, odds, holdback
// percentages); money itself rounds in Money.

namespace q {

// Half up (towards plus infinity at a tie): places >= 0 rounds to units of 10^places,
// places < 0 to -places decimals. Overflow raises error 6.
double RoundHalfUp(double value, int places);
// Halves to the even neighbour, to `decimals` decimals.
double RoundHalfEven(double value, int decimals);

}  // namespace q
