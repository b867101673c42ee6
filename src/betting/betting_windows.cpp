/*
 * Passes the shell's windows on to RegisterTransactionWindows, which does the registering.
 */
#include "betting/betting_windows.h"

#include "betting/transaction_windows.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterBettingWindows(ShellWindows& windows) { RegisterTransactionWindows(windows); }

}  // namespace q
