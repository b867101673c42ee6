#include "shell/shell_windows.h"

namespace q {

ShellWindows& Windows() {
  static ShellWindows windows;
  return windows;
}

}  // namespace q
