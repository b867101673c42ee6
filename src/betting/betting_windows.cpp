#include "betting/betting_windows.h"

#include "betting/ticket_windows.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterBettingWindows(ShellWindows& windows) {
  // The ticket chooser, the bet entry and the bet display.
  RegisterTicketWindows(windows);
}

}  // namespace q
