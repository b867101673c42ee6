#include "betting/transaction_windows.h"

#include "betting/frmTransaction.h"
#include "core/store.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterTransactionWindows(ShellWindows& windows) {
  windows.ShowTransaction = [&windows](Shell&) {
    CloseTransactionBeforeRestore(windows);
    frmTransaction::Open();
  };
  windows.CloseTransaction = [] { return frmTransaction::CloseCurrent(); };
}

void CloseTransactionBeforeRestore(ShellWindows& windows) {
  static bool done = false;
  if (done || !windows.ShowRestore) return;
  done = true;
  windows.ShowRestore = [restore = windows.ShowRestore](Shell& shell) {
    if (!frmTransaction::CloseCurrent()) {
      g.AbortFlag = true;
      return;
    }
    restore(shell);
  };
}

}  // namespace q
