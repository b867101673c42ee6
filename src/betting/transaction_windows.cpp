/*
 * Hooks frmTransaction's static open and close routines into the shell's callbacks, handing the
 * close result back to the caller.
 */
#include "betting/transaction_windows.h"

#include "betting/frmTransaction.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterTransactionWindows(ShellWindows& windows) {
  windows.ShowTransaction = [](Shell&) { frmTransaction::Open(); };
  windows.CloseTransaction = [] { return frmTransaction::CloseCurrent(); };
}

}  // namespace q
