#include "payouts/payouts_windows.h"

#include "core/port.h"
#include "payouts/frmDisplayOdds.h"
#include "payouts/frmDisplayPayouts.h"
#include "payouts/frmEditResults.h"
#include "payouts/frmPayoutHandling.h"
#include "payouts/no_winner.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterPayoutsWindows(ShellWindows& windows) {
  static PayoutHandlingPort port;
  Port<NoWinnerPort>::Install(&port);

  windows.ShowEditResults = [](Shell& shell) { ShowEditResultsDialog(shell.Owner()); };
  windows.ShowDisplayPayouts = [](Shell&) { frmDisplayPayouts::ShowShared(); };
  // A board that is loaded but hidden cannot take the focus; one that is not open is loaded by
  // this step and stays hidden.
  windows.FocusDisplayPayouts = [] {
    frmDisplayPayouts& board = frmDisplayPayouts::Shared();
    if (board.isVisible()) board.activateWindow();
  };
  windows.CloseDisplayPayouts = [] { frmDisplayPayouts::CloseShared(); };
  windows.ShowDisplayOdds = [](Shell&) { frmDisplayOdds::ShowBoard(); };
  windows.CloseDisplayOdds = [] { frmDisplayOdds::CloseBoard(); };
}

}  // namespace q
