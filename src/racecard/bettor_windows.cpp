/*
 * Plugs the bettor dialogs into the shell's table of window routines; the list and import dialogs
 * live on the stack, so each opening starts with a fresh window.
 */
#include "racecard/bettor_windows.h"

#include "platform/modal.h"
#include "racecard/bettor_editor.h"
#include "racecard/frmImportBettors.h"
#include "racecard/frmSelectBettor.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterBettorWindows(ShellWindows& windows) {
  windows.ShowSelectBettor = [](Shell& shell) {
    frmSelectBettor dlg(shell.Owner());
    plat::ShowModal(&dlg);
  };
  windows.ShowImportBettors = [](Shell& shell) {
    frmImportBettors dlg(shell.Owner());
    plat::ShowModal(&dlg);
  };
  windows.ShowEditBettor = ShowEditBettor;
}

}  // namespace q
