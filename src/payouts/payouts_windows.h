#pragma once
// Where the windows of this subsystem (results dialog, odds board, no-winner dialog and payouts
// board) plug into the shell and into the payout calculation.
namespace q {

struct ShellWindows;

// Fills this subsystem's routines of the shell (shell/shell_windows.h) and installs the no-winner
// dialog as the payout calculation's question; called once by start-up.
void RegisterPayoutsWindows(ShellWindows& windows);

}  // namespace q
