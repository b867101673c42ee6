#pragma once
// Numbers as the windows, tickets and reports show them: the two money formats, numbers aligned
// in lists, and odds as fractions.
#include <string>

#include "core/money.h"

namespace q {

// "#,#.00" and "$#,#.00": "," for thousands and "." for decimals whatever the locale, two
// decimals, no digit before the point below 1 (.50, $.00), "-" first when negative (-$3.00).
std::string FormatAmount(Money v);
std::string FormatAmount(double v);
std::string FormatMoney(Money v);
std::string FormatMoney(double v);

// Right-aligns the leading whole number of `text` so it ends in column width - 1 (width <= 12).
std::string PadNumber(const std::string& text, int width);

// Decimal odds (profit per unit bet) as the two parts of a fraction.
void OddsToFraction(double odds, std::string& num, std::string& den);

}  // namespace q
