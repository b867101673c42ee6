#pragma once
// Where the windows of this subsystem (betting window, ticket chooser, bet entry, bet
// display and closing dialog) plug into the shell.
namespace q {

struct ShellWindows;

// Fills this subsystem's routines of the shell (shell/shell_windows.h); called once by start-up.
void RegisterBettingWindows(ShellWindows& windows);

}  // namespace q
