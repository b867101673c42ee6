/*
 * Keeps the pointer to the one installed shell without owning it; InstallShell swaps it and
 * returns the former one, so a caller can put that back.
 */
#include "shell/shell.h"

#include "core/errors.h"
#include "core/store.h"
#include "core/ui_port.h"

namespace q {
namespace {

constexpr const char* kNoShell = "The main window is not open.";

Shell*& Installed() {
  static Shell* shell = nullptr;
  return shell;
}

}  // namespace

bool Shell::SaveCard() {
  // AbortFlag holds this save's outcome only after the call.
  mnuFileSave_Click();
  return !g.AbortFlag;
}

Shell& TheShell() {
  if (!Installed()) Raise(ErrInvalidCall, kAppTitle, kNoShell);
  return *Installed();
}

bool HasShell() { return Installed() != nullptr; }

Shell* InstallShell(Shell* shell) {
  Shell* before = Installed();
  Installed() = shell;
  return before;
}

}  // namespace q
