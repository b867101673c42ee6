#include "betting/betting_windows.h"

#include "betting/ticket_windows.h"
#include "betting/transaction_windows.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterBettingWindows(ShellWindows& windows) {
  // The betting window and its closing dialog; the ticket chooser, the bet entry and the bet display.
  RegisterTransactionWindows(windows);
  RegisterTicketWindows(windows);
}

}  // namespace q
