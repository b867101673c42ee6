#pragma once
// The fixture of window tests: the logic fixture's program-start store, scripted operator and
// clock, plus scripted dialogs, a recording printer and help. Each test also runs with its own
// empty settings folder and no modal drivers (the Qt test main sees to both).
//
// The fake clock stands still: a test that reaches plat::PauseSeconds sets
// clock.SetAutoAdvance(...) first.
#include <QString>

#include "support/logic_fixture.h"
#include "support/ui_dialogs.h"
#include "support/ui_help.h"
#include "support/ui_modal.h"
#include "support/ui_printer.h"

namespace qtest {

// The folder that holds this test's settings files.
QString SettingsFolder();

class UiTest : public LogicTest {
 protected:
  void TearDown() override {
    if (int n = UnusedModalDrivers()) ADD_FAILURE() << n << " modal driver(s) registered with OnModalOnce left unused";
  }
  ScriptedDialogs dialogs;
  RecordingPrinter printer;
  RecordingHelp help;
};

}  // namespace qtest
