#pragma once
// Where the bettor windows (the bettor list, the bettor editor and the bettor import) plug into
// the shell; part of this subsystem's registration.
namespace q {

struct ShellWindows;

// Fills the routines of the bettor windows: Setup Bettors, Bring in Bettors and the bettor
// editor that other subsystems' windows open.
void RegisterBettorWindows(ShellWindows& windows);

}  // namespace q
