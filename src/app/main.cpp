// The program: the platform first, so every box, dialog, print job and help request goes through
// it; then each subsystem plugs its windows into the shell; then start-up.
#include <QApplication>

#include "betting/betting_windows.h"
#include "core/ui_port.h"
#include "payouts/payouts_windows.h"
#include "platform/platform.h"
#include "racecard/racecard_windows.h"
#include "reports/reports_windows.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(q::kAppTitle));
  QApplication::setApplicationVersion(QStringLiteral(QUENDLE_VERSION));
  plat::QtPlatform platform;

  q::ShellWindows& windows = q::Windows();
  q::RegisterShellWindows(windows);
  q::RegisterRaceCardWindows(windows);
  q::RegisterBettingWindows(windows);
  q::RegisterPayoutsWindows(windows);
  q::RegisterReportsWindows(windows);

  q::Main();
  // Start-up that failed before the main window was made leaves nothing to run.
  return q::HasShell() ? app.exec() : 1;
}
