#include "betting/betting_windows.h"

#include "shell/shell_windows.h"

namespace q {

// No window of this subsystem is built yet: its commands do nothing more.
void RegisterBettingWindows(ShellWindows& /*windows*/) {}

}  // namespace q
