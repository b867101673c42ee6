/*
 * Fills the shell's window routines by handing the table to the bettor and setup registrars.
 */
#include "racecard/racecard_windows.h"

#include "racecard/bettor_windows.h"
#include "racecard/racecard_setup_windows.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterRaceCardWindows(ShellWindows& windows) {
  RegisterBettorWindows(windows);
  RegisterRaceCardSetupWindows(windows);
}

}  // namespace q
