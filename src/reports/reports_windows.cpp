#include "reports/reports_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "platform/modal.h"
#include "platform/window_helpers.h"
#include "reports/frmListBets.h"
#include "reports/frmPrint.h"
#include "reports/frmRestore.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"

namespace q {
namespace {

// The one bet list window while it is open.
QPointer<frmListBets>& OpenBetList() {
  static QPointer<frmListBets> open;
  return open;
}

void ShowListBets(Shell& shell) {
  if (frmListBets* open = OpenBetList()) {
    // An open bet list comes to the front, and so is activated and rebuilt.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
      if (frame->isMinimized()) frame->showNormal();
      if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    }
    open->setFocus();
    return;
  }
  auto* list = new frmListBets;
  OpenBetList() = list;
  QMdiSubWindow* frame = shell.AddChildWindow(list);
  if (!frame) list->setAttribute(Qt::WA_DeleteOnClose);
  if (!Guard(list, [&] { list->Form_Load(); })) return;
  if (frame) {
    frame->show();
    // At the top left of the main window, the list's own corner in view however large it is.
    frame->move(0, 0);
  } else {
    list->show();
  }
  list->setFocus();
}

void ShowPrint(Shell& shell) {
  frmPrint dlg(shell.Owner());
  plat::ShowModal(&dlg);
}

void ShowRestore(Shell& shell) {
  // A restore moves the card's tickets and bet slots under the open transaction's entries: the
  // betting window closes first, and while the operator keeps it open nothing is restored.
  if (Windows().CloseTransaction && !Windows().CloseTransaction()) return;
  frmRestore dlg(shell.Owner());
  if (!dlg.ClosedWhileLoading()) plat::ShowModal(&dlg);
}

}  // namespace

void RegisterReportsWindows(ShellWindows& windows) {
  windows.ShowListBets = ShowListBets;
  windows.ShowPrint = ShowPrint;
  windows.ShowRestore = ShowRestore;
}

}  // namespace q
