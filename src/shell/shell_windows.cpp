#include "shell/shell_windows.h"

#include <QApplication>

#include "platform/help.h"
#include "shell/pictures.h"
#include "shell/program_help.h"

namespace q {

ShellWindows& Windows() {
  static ShellWindows windows;
  return windows;
}

void RegisterShellWindows(ShellWindows& /*windows*/) {
  // Lives as long as the program: every help request of any window ends in it.
  static ViewerHelp viewer;
  q::Port<plat::HelpPort>::Install(&viewer);
  InstallHelpKey();
  QApplication::setWindowIcon(AppIcon());
}

}  // namespace q
