#include "betting/ticket_windows.h"

#include "betting/betting_routines.h"
#include "betting/frmBetDisplay.h"
#include "betting/frmPlaceBets.h"
#include "betting/frmTicketHeader.h"
#include "platform/modal.h"
#include "platform/window_helpers.h"
#include "shell/shell_windows.h"

namespace q {
namespace {

// Each opening makes the dialog afresh, loads it (a load that fails is reported and the dialog
// still opens with what it holds) and shows it modally.
template <class Dialog>
void ShowLoaded(QWidget* owner) {
  Dialog dlg(owner);
  Guard(&dlg, [&] { dlg.Form_Load(); });
  plat::ShowModal(&dlg);
}

}  // namespace

void RegisterTicketWindows(ShellWindows& windows) {
  Betting().ShowTicketHeader = ShowLoaded<frmTicketHeader>;
  Betting().ShowPlaceBets = ShowLoaded<frmPlaceBets>;
  windows.ShowBetDisplay = ShowLoaded<frmBetDisplay>;
}

}  // namespace q
