#pragma once
// Where the ticket chooser, the bet entry and the bet display plug in: the betting window's
// routines that open the chooser and the bet entry (betting/betting_routines.h), and the shell's
// routine through which the bet list opens the bet display.
namespace q {

struct ShellWindows;

// Fills those routines; called by the betting subsystem's registration.
void RegisterTicketWindows(ShellWindows& windows);

}  // namespace q
