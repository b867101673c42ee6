#pragma once
// The betting window's routines of the shell: Betting Window opens it, and every command that
// discards the card or restores tickets into it closes it first (CloseTransaction).
namespace q {

struct ShellWindows;

// Fills ShowTransaction and CloseTransaction.
void RegisterTransactionWindows(ShellWindows& windows);

}  // namespace q
