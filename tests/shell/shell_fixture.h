#pragma once
// The main window's tests: a loaded main window on a program-start store, nothing of the other
// subsystems plugged in (tests plug in recording stand-ins), and a folder for card files.
#include <QAction>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "shell/frmMain.h"
#include "support/ui_fixture.h"

namespace shelltest {

class ShellTest : public qtest::UiTest {
 protected:
  ShellTest();
  ~ShellTest() override;
  void SetUp() override;
  void TearDown() override;

  // Triggers a menu entry or tool button (a disabled one does nothing, as for the operator).
  void Menu(const char* name);
  void Tool(const char* key);
  bool MenuOn(const char* name) const;
  bool ToolOn(const char* key) const;
  bool PadOn(const char* name) const;
  // The three command sets: every entry, tool button and launch-pad button of a set is in the
  // state given; the always-on commands are on.
  void ExpectSets(bool fileSet, bool raceSet) const;

  std::string Path(const std::string& name) const;
  // Writes a card file titled `title` (with one named race when `raceName` is given); the card in
  // memory is left as it is.
  std::string MakeCardFile(const std::string& name, const std::string& title, const std::string& raceName = "");
  // A card in memory with unsaved changes.
  void ChangedCard(const std::string& title);
  std::vector<QString> Mru() const;

  std::unique_ptr<q::frmMain> main;
  QTemporaryDir folder;
};

}  // namespace shelltest
