#pragma once
// The race card setup's routines of the shell: Setup Race Card, the launch pad and File/New open
// frmRaceCard through them.
namespace q {

struct ShellWindows;

void RegisterRaceCardSetupWindows(ShellWindows& windows);

}  // namespace q
