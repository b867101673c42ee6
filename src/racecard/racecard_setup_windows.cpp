#include "racecard/racecard_setup_windows.h"

#include "platform/modal.h"
#include "racecard/frmRaceCard.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"

namespace q {

void RegisterRaceCardSetupWindows(ShellWindows& windows) {
  windows.ShowRaceCardSetup = [](Shell& shell) {
    frmRaceCard setup(shell.Owner());
    plat::ShowModal(&setup);
  };
  // The fresh card of File/New is filled first: without an owner, and modal to the whole program
  // while it is open, so no other command can run and have its OK commit into another card. The
  // command itself goes on at once (it enables the file commands).
  windows.ShowNewRaceCardSetup = [](Shell&) {
    auto* setup = new frmRaceCard(nullptr);
    setup->setAttribute(Qt::WA_DeleteOnClose);
    setup->setWindowModality(Qt::ApplicationModal);
    plat::ShowModeless(setup);
  };
}

}  // namespace q
