#include "payouts/payouts_windows.h"

#include "core/port.h"
#include "payouts/frmPayoutHandling.h"
#include "payouts/no_winner.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterPayoutsWindows(ShellWindows& /*windows*/) {
  static PayoutHandlingPort port;
  Port<NoWinnerPort>::Install(&port);
}

}  // namespace q
