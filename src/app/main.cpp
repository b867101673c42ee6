// The program: the platform first, so every box, dialog, print job and help request goes through
// it; then the windows of the other subsystems plug into the main window; then start-up.
#include <QApplication>

#include "payouts/frmPayoutHandling.h"
#include "platform/platform.h"
#include "shell/frmMain.h"
#include "shell/program_help.h"
#include "shell/pictures.h"
#include "shell/startup.h"
#include "shell/shell_windows.h"

namespace {

// Each subsystem's windows register their routines here (see shell/shell_windows.h).
void RegisterWindows(q::ShellWindows& /*windows*/) {}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(q::kAppTitle));
  QApplication::setApplicationVersion(QStringLiteral(QUENDLE_VERSION));
  QApplication::setWindowIcon(q::AppIcon());
  plat::QtPlatform platform;
  q::ViewerHelp help;
  q::ScopedPort<plat::HelpPort> useHelp(help);
  q::InstallHelpKey();
  RegisterWindows(q::Windows());
  q::InstallPayoutHandlingDialog();

  q::Main();
  // Start-up that failed before the main window was made leaves nothing to run.
  return q::MainForm() ? app.exec() : 1;
}
