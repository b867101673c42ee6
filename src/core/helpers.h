#pragma once
// Small routines many windows share: rounding, odds as fractions, money display, number
// alignment in lists, stored-bet clearing, race choice, the numeric key filter and the logic half
// of the error reporter and the keep-changes question.
#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/money.h"

namespace q {

// Half up (towards plus infinity at a tie): places >= 0 rounds to units of 10^places,
// places < 0 to -places decimals. Overflow raises error 6.
double RoundHalfUp(double value, int places);
// Halves to the even neighbour, to `decimals` decimals.
double RoundHalfEven(double value, int decimals);

// Decimal odds (profit per unit bet) as the two parts of a fraction.
void OddsToFraction(double odds, std::string& num, std::string& den);

// "#,#.00" and "$#,#.00": "," for thousands and "." for decimals whatever the locale, two
// decimals, no digit before the point below 1 (.50, $.00), "-" first when negative (-$3.00).
std::string FormatAmount(Money v);
std::string FormatAmount(double v);
std::string FormatMoney(Money v);
std::string FormatMoney(double v);

// Right-aligns the leading whole number of `text` so it ends in column width - 1 (width <= 12).
std::string PadNumber(const std::string& text, int width);

// Empties Bets(race, slot) for reuse; the payoff fields and TicketNbr are kept.
void ClearBetSlot(int race, int32_t slot);

void AdvanceToNamedRace();
void SyncSelectedRace();
int16_t NextOpenRace(int from);

// The key code to let through, or 0 (after one beep) to drop the key.
int FilterNumericKey(int key, bool allowMinus);

// The logic half of the keep-changes question: 0 when nothing changed, else the answer
// (6 Yes, 7 No, 2 Cancel) to a Yes/No/Cancel box titled with the window's caption.
int AskKeepChanges(bool changed, const std::string& caption, const std::string& message);

// "The system has detected an unexpected error." CR LF LF "Error #" Str(number) ":  " ...
std::string UnexpectedErrorText(const RuntimeError& e);
// Three beeps and the error box (the pointer and the window are the window layer's part).
void ReportUnexpectedError(const RuntimeError& e);

}  // namespace q
