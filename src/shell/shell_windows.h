#pragma once
// Where the windows of the subsystems plug in. The main window's commands open, focus and close
// those windows only through these routines, and a window that opens another subsystem's window
// does so through them too. A routine left empty makes its command do nothing more: the command
// is there, follows the enabling rules, and (for Betting Window) still refuses while no racer
// slot exists.
//
// Each subsystem fills its routines in its one registration function, which start-up
// (src/app/main.cpp) calls before the main window is made; a new window goes into its subsystem's
// function, and neither main.cpp nor the main window changes:
//   // src/racecard/racecard_windows.cpp
//   void RegisterRaceCardWindows(ShellWindows& w) {
//     w.ShowRaceCardSetup = [](Shell& shell) { frmRaceCard dlg(shell.Owner()); plat::ShowModal(&dlg); };
//   }
// The main window does its own steps around each call (focus, caption, AbortFlag, SelRace ...),
// so a routine only opens or closes its window.
#include <functional>

class QWidget;

namespace q {

class Shell;

struct ShellWindows {
  // --- Modal dialogs, owned by the main window; each returns when its dialog has closed. ---
  // Setup Race Card: the race card setup frmRaceCard. Afterwards the main window takes the focus
  // and refreshes its caption.
  std::function<void(Shell&)> ShowRaceCardSetup;
  // Setup Bettors: the bettor list frmSelectBettor.
  std::function<void(Shell&)> ShowSelectBettor;
  // Record Race Results: the results dialog frmEditResults. Afterwards the main window calls
  // FocusDisplayPayouts (errors ignored) and sets AbortFlag = False.
  std::function<void(Shell&)> ShowEditResults;
  // Tools/Restore from Recovery File: the restore window frmRestore.
  std::function<void(Shell&)> ShowRestore;
  // File/Print: the print dialog frmPrint.
  std::function<void(Shell&)> ShowPrint;
  // Bring in Bettors: the import window frmImportBettors, after the main window has read the
  // chosen file's bettors into ImportBettors (AbortFlag = False).
  std::function<void(Shell&)> ShowImportBettors;

  // --- Windows without modality. ---
  // File/New: the race card setup frmRaceCard for the fresh card, shown without modality.
  std::function<void(Shell&)> ShowNewRaceCardSetup;
  // Betting Window: frmTransaction on an empty transaction (SelRace, SelBettor, SelBetSlot are 0).
  std::function<void(Shell&)> ShowTransaction;
  // List Bets: the bet list frmListBets as a child window of the main window (put it in with
  // Shell::AddChildWindow), shown and given the focus (WinnersOnly is False).
  std::function<void(Shell&)> ShowListBets;
  // Display Odds: the odds board frmDisplayOdds, shown and given the focus.
  std::function<void(Shell&)> ShowDisplayOdds;
  // Display Payouts: the payouts board frmDisplayPayouts (SelRace is 0), shown and focused.
  std::function<void(Shell&)> ShowDisplayPayouts;
  // After the results dialog: the payouts board takes the focus; a board that is not open is
  // loaded without being shown (so the focus request fails, which the caller ignores).
  std::function<void()> FocusDisplayPayouts;

  // --- Opened by another subsystem's window; modal, owned by `owner`. ---
  // The bet display frmBetDisplay: the bet list opens it for a stored bet (SelRace, SelBetSlot
  // set, SelTranBet 0; SelRace 0 shows nothing), owned by the main window.
  std::function<void(QWidget* owner)> ShowBetDisplay;
  // The bettor editor frmEditBettor for SelBettor (0: a new bettor): the ticket chooser's Add
  // New Bettor opens it, owned by the main window. After a successful OK, SelBettor holds the
  // saved bettor's number and AbortFlag is False.
  std::function<void(QWidget* owner)> ShowEditBettor;

  // --- Closing. Each does nothing when its window is not open. ---
  // Before a command discards the card (New, Open, Close, a recent file, the start chooser's
  // recent file, Exit), so an open transaction is never finished into a card it was not sold on.
  // Returns false when the betting window stays open (the operator kept its transaction); the
  // command then stops.
  std::function<bool()> CloseTransaction;
  // File/Close and Exit, odds board first; their errors are ignored by the caller.
  std::function<void()> CloseDisplayOdds;
  std::function<void()> CloseDisplayPayouts;
};

// The one set of routines of the program.
ShellWindows& Windows();

// The shell's own part: the help viewer answers every help request, F1 opens the topic of the
// window it is pressed in, and the program's windows carry its icon.
void RegisterShellWindows(ShellWindows& windows);

}  // namespace q
