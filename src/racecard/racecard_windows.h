#pragma once
// Where the windows of this subsystem (race card setup, racer editor, copy racers, bettor
// list, bettor editor and bettor import) plug into the shell.
namespace q {

struct ShellWindows;

// Fills this subsystem's routines of the shell (shell/shell_windows.h); called once by start-up.
void RegisterRaceCardWindows(ShellWindows& windows);

}  // namespace q
