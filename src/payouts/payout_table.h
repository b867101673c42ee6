#pragma once
// Payout rounding (breakage), a race's minimums and the money conversions every pool shares.
// The cells themselves are PayoutCell in core/store.h: Ratio is profit per unit bet or one of the
// markers kRatioPayback (-1), kRatioNoPay (-2), kRatioIncomplete (-3).
#include <cstdint>
#include <string>

#include "core/money.h"

namespace q {

// Largest multiple of the unit named by the rounding code that does not exceed the value
// (toward minus infinity): 25 $0.25, 50 $0.50, any other code >= 0 10^code dollars, a code < 0
// 10^code (-1 $0.10, -2 $0.01). A value that is a multiple of the unit comes back unchanged also
// when its double lies a hair below it (4.35 stays 4.35). A value or unit beyond the double
// arithmetic raises the overflow error.
double RoundDown(double value, int16_t code);
// The same on money, exactly.
Money RoundDownMoney(Money value, int16_t code);

// MinBet not above 0 becomes 0.01; MinPayout below MinBet becomes MinBet. Written into the race.
void CheckMinimums(int16_t race);
// (MinPayout - MinBet) / MinBet in double; call after CheckMinimums.
double MinimumRatio(int16_t race);

// pool x HoldbackPct / 100 in double, back to money (halves to even at four decimals).
Money PercentHoldback(Money pool, float holdbackPct);

// What a winning amount is paid at a ratio: RoundDown(amount + money(amount x ratio), code).
Money PayoffAt(Money amount, double ratio, int16_t code);

// The payout of a $2.00 bet as the payouts board and the race card report show a cell:
// "Payback", "No Pay", "Incomplt" for the exact markers, otherwise
// FormatAmount(RoundDown(2 x ratio + 2, code)). A computed ratio is never mistaken for a marker.
std::string PayoutRatioText(double ratio, int16_t roundTo);

inline constexpr const char* kPayoutTextPayback = "Payback";
inline constexpr const char* kPayoutTextNoPay = "No Pay";
inline constexpr const char* kPayoutTextIncomplete = "Incomplt";

// Cells of bet types 1 to 10, slots 1 to 6 of a race back to 0.
void ClearPayoutCells(int16_t race);

}  // namespace q
