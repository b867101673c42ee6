#pragma once
// Where the windows of this subsystem (bet list, print dialog, odds printout chooser and
// restore window) plug into the shell.
namespace q {

struct ShellWindows;

// Fills this subsystem's routines of the shell (shell/shell_windows.h); called once by start-up.
void RegisterReportsWindows(ShellWindows& windows);

}  // namespace q
