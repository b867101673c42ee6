/*
 * Builds a loaded main window on fresh program state for each test and drives it through its own
 * actions and buttons. SetUp clears the window hooks and starts the store before creating the
 * window, and TearDown destroys the window before the base fixture checks for unused modal
 * drivers. The state queries find controls by name, and ExpectSets runs them over whole command
 * sets. Card files go into a temporary folder that lives as long as the fixture.
 */
#include "shell_fixture.h"

#include <QPushButton>

#include "core/clock.h"
#include "core/store.h"
#include "shell/frmLogo.h"
#include "files/racecard_file.h"
#include "shell/shell_windows.h"

namespace shelltest {

ShellTest::ShellTest() = default;
ShellTest::~ShellTest() = default;

void ShellTest::SetUp() {
  q::Windows() = {};
  q::InitStoreAtStartup();
  main = std::make_unique<q::frmMain>();
  main->MDIForm_Load();
  // Drops boxes and beeps recorded while the window loaded, so tests count from zero; queued
  // answers stay.
  ui.Clear();
}

void ShellTest::TearDown() {
  main.reset();
  // Hooks are global and may capture a test's locals by reference, so they must not reach the next
  // test.
  q::Windows() = {};
  UiTest::TearDown();
}

void ShellTest::Menu(const char* name) {
  QAction* a = main->MenuEntry(QString::fromLatin1(name));
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_NE(a, nullptr) << name;
  a->trigger();
}

void ShellTest::Tool(const char* key) {
  QAction* a = main->ToolButton(QString::fromLatin1(key));
  ASSERT_NE(a, nullptr) << key;
  a->trigger();
}

bool ShellTest::MenuOn(const char* name) const {
  QAction* a = main->MenuEntry(QString::fromLatin1(name));
  // EXPECT, because ASSERT cannot be used in a function that returns a value. A missing entry
  // fails the test and also counts as off.
  EXPECT_NE(a, nullptr) << name;
  return a && a->isEnabled();
}

bool ShellTest::ToolOn(const char* key) const {
  QAction* a = main->ToolButton(QString::fromLatin1(key));
  EXPECT_NE(a, nullptr) << key;
  return a && a->isEnabled();
}

bool ShellTest::PadOn(const char* name) const {
  q::frmLogo* pad = main->LaunchPad();
  EXPECT_NE(pad, nullptr);
  if (!pad) return false;
  auto* b = pad->findChild<QPushButton*>(QString::fromLatin1(name));
  EXPECT_NE(b, nullptr) << name;
  return b && b->isEnabled();
}

// After a new file, for example, ExpectSets(true, false) wants mnuFileSave on and mnuEditPlaceBets
// off.
void ShellTest::ExpectSets(bool fileSet, bool raceSet) const {
  for (const char* m : {"mnuFileClose", "mnuFileSave", "mnuFileSaveAs", "mnuFilePageSetup", "mnuFilePrint",
                        "mnuWindowCascade", "mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuEditSetupRaceCard",
                        "mnuEditSetupBettors", "mnuToolsRestore", "mnuToolsImportBettors"})
    EXPECT_EQ(MenuOn(m), fileSet) << m;
  for (const char* t : {"Save", "Print", "Cascade", "SetupRaceCard", "SetupBettors"}) EXPECT_EQ(ToolOn(t), fileSet) << t;
  for (const char* p : {"cmdRaceCard", "cmdEditBettors"}) EXPECT_EQ(PadOn(p), fileSet) << p;
  for (const char* m : {"mnuEditPlaceBets", "mnuViewListBets", "mnuViewDisplayOdds", "mnuViewDisplayPayouts", "mnuEditResults"})
    EXPECT_EQ(MenuOn(m), raceSet) << m;
  for (const char* t : {"PlaceBets", "ListBets", "DisplayOdds", "EditResults", "DisplayPayouts"})
    EXPECT_EQ(ToolOn(t), raceSet) << t;
  for (const char* p : {"cmdBettingWindow", "cmdListBets", "cmdDisplayOdds", "cmdEnterResults", "cmdDisplayPayouts"})
    EXPECT_EQ(PadOn(p), raceSet) << p;
  for (const char* m : {"mnuFileNew", "mnuFileOpen", "mnuFileExit", "mnuViewToolbar", "mnuViewStatusBar",
                        "mnuWindowArrangeIcons", "mnuHelpContents", "mnuHelpWindow", "mnuHelpSearch", "mnuHelpAbout"})
    EXPECT_TRUE(MenuOn(m)) << m;
  for (const char* t : {"MRU", "New", "Open", "Help"}) EXPECT_TRUE(ToolOn(t)) << t;
}

std::string ShellTest::Path(const std::string& name) const { return folder.filePath(QString::fromStdString(name)).toStdString(); }

std::string ShellTest::MakeCardFile(const std::string& name, const std::string& title, const std::string& raceName) {
  std::string path = Path(name);
  q::RaceCard card;
  q::ResetRaceCard(card);
  q::EnsureRaceCardId(card);
  card.RaceCardTitle = title;
  card.Races(1).Name = raceName;
  // A failed write is reported here, yet the path is still returned.
  EXPECT_EQ(q::WriteRaceCardFile(card, path, q::Now()), q::SaveOutcome::Saved);
  return path;
}

void ShellTest::ChangedCard(const std::string& title) {
  q::g.card.RaceCardTitle = title;
  q::g.DataChanged = true;
}

std::vector<QString> ShellTest::Mru() const {
  std::vector<QString> list;
  for (int i = 0; i < q::kMruCount; ++i) list.push_back(main->MruCaption(i));
  return list;
}

}  // namespace shelltest
