#pragma once
// The closing dialog's money: what the open transaction owes in or out as a whole, and the
// allocation of the amount actually collected or paid out over the entries. The allocation
// rewrites each live entry's CollectTo and DistributeTo (the values the stored ticket's Collected
// and Distributed take at the commit) so that together they account for exactly the amount
// entered, and checks that they do. No rounding anywhere: all amounts are money.
#include <string>

#include "core/money.h"

namespace q {

// What the dialog shows when it opens.
struct AmountDue {
  Money Due;                    // the sum of the live entries' amounts; positive = to collect
  std::string CollDistCaption;  // the amount box's caption: "Collected:" or "Payout:"
  std::string CollectText;      // "Collect $10.00", "Payout $23.00" or "Nothing to Collect/Cash"
  std::string BoxText;          // the amount box: |Due| as "#,#.00", empty with CollectZero
};
AmountDue ClosingAmountDue();

// OK's allocation of the amount box's text against `due`: the flag step, the shortfall or
// surplus pass, check 1, the netting pass, check 2. True when both checks passed. A failed check
// beeps and shows the difference and the pass; the entries stay as the passes left them (every
// attempt starts again from the flag step).
bool AllocateAmount(Money due, const std::string& boxText);

// Every live entry's targets back where the flag step starts them (CollectTo = NewAmtBet,
// DistributeTo = AmtWon), so a cancelled attempt leaves nothing behind in the transaction.
void RestoreAllocationTargets();

}  // namespace q
