#pragma once
// The betting window's routines of the shell: Betting Window opens it, every command that
// discards the card or restores tickets into it closes it first.
namespace q {

struct ShellWindows;

// Fills ShowTransaction and CloseTransaction.
void RegisterTransactionWindows(ShellWindows& windows);

// Restore from Recovery File writes tickets and bets into the card the open transaction is sold
// on, and may take the numbers it handed out: from now on the command first closes the betting
// window through its own prompt and stops when it stays open. Run when the betting window opens,
// once every subsystem has registered its routines.
void CloseTransactionBeforeRestore(ShellWindows& windows);

}  // namespace q
