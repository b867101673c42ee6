#pragma once
// Where the windows of the other subsystems plug into the main window. The main window's
// commands open, focus and close those windows only through these routines. A routine left empty
// makes its command do nothing more: the command is there, follows the enabling rules, and (for
// Betting Window) still refuses while no racer slot exists.
//
// Each window's file offers one registration function that fills its routines, and start-up
// (src/app/main.cpp) calls it before the main window is made:
//   void RegisterRaceCardWindows(q::ShellWindows& w) {
//     w.ShowRaceCardSetup = [](q::frmMain& main) { frmRaceCard dlg(&main); plat::ShowModal(&dlg); };
//   }
// The main window does its own steps around each call (focus, caption, AbortFlag, SelRace ...),
// so a routine only opens or closes its window.
#include <functional>

namespace q {

class frmMain;

struct ShellWindows {
  // --- Modal dialogs, owned by the main window; each returns when its dialog has closed. ---
  // Setup Race Card: the race card setup frmRaceCard. Afterwards the main window takes the focus
  // and refreshes its caption.
  std::function<void(frmMain&)> ShowRaceCardSetup;
  // Setup Bettors: the bettor list frmSelectBettor.
  std::function<void(frmMain&)> ShowSelectBettor;
  // Record Race Results: the results dialog frmEditResults. Afterwards the main window calls
  // FocusDisplayPayouts (errors ignored) and sets AbortFlag = False.
  std::function<void(frmMain&)> ShowEditResults;
  // Tools/Restore from Recovery File: the restore window frmRestore.
  std::function<void(frmMain&)> ShowRestore;
  // File/Print: the print dialog frmPrint.
  std::function<void(frmMain&)> ShowPrint;
  // Bring in Bettors: the import window frmImportBettors, after the main window has read the
  // chosen file's bettors into ImportBettors (AbortFlag = False).
  std::function<void(frmMain&)> ShowImportBettors;

  // --- Windows without modality. ---
  // File/New: the race card setup frmRaceCard for the fresh card, shown without modality.
  std::function<void(frmMain&)> ShowNewRaceCardSetup;
  // Betting Window: frmTransaction on an empty transaction (SelRace, SelBettor, SelBetSlot are 0).
  std::function<void(frmMain&)> ShowTransaction;
  // List Bets: the bet list frmListBets as a child window of the main window (put it in with
  // frmMain::AddChildWindow), shown and given the focus (WinnersOnly is False).
  std::function<void(frmMain&)> ShowListBets;
  // Display Odds: the odds board frmDisplayOdds, shown and given the focus.
  std::function<void(frmMain&)> ShowDisplayOdds;
  // Display Payouts: the payouts board frmDisplayPayouts (SelRace is 0), shown and focused.
  std::function<void(frmMain&)> ShowDisplayPayouts;
  // After the results dialog: the payouts board takes the focus; a board that is not open is
  // loaded without being shown (so the focus request fails, which the caller ignores).
  std::function<void()> FocusDisplayPayouts;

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

}  // namespace q
