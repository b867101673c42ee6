// Start-up, the splash window and the start chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "core/store.h"
#include "platform/settings.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "shell/startup.h"
#include "shell/shell_windows.h"
#include "shell_fixture.h"
#include "support/ui_fixture.h"

namespace shelltest {
namespace {

using q::g;

QStringList Entries(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// Built on UiTest and not on ShellTest, because q::Main creates the main window itself and needs
// the place free.
class StartupTest : public qtest::UiTest {
 protected:
  StartupTest() { q::Windows() = {}; }
  ~StartupTest() override {
    // The window made by q::Main is deleted here, while the base fixture's scripted ports are
    // still installed. Deleting null does nothing when no window was made.
    delete q::MainForm();
    q::Windows() = {};
  }
};

TEST_F(StartupTest, SplashThenMainWindowLaunchPadAndChooser) {
  // Each timer reading adds a quarter second, so eight readings cover the two-second splash wait.
  // On a clock that stands still the wait would not end.
  clock.SetAutoAdvance(0.25);
  QString splashVersion;
  bool splashShown = false;
  // The zero timer fires once q::Main processes events, which is the one chance to see the splash,
  // since it is gone when q::Main returns.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == u"frmSplash" && w->isVisible()) {
        splashShown = true;
        splashVersion = w->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
      }
    }
  });
  double start = q::Timer();
  q::Main();
  EXPECT_GE(q::Timer() - start, 2.0);  // the two seconds, on the test clock
  EXPECT_TRUE(splashShown);
  EXPECT_EQ(splashVersion, QStringLiteral("Version ") + QStringLiteral(QUENDLE_VERSION));
  // Hidden windows are in this list too, so the splash must be destroyed and not merely hidden.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), QStringLiteral("frmSplash"));

  q::frmMain* main = q::MainForm();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - No file open"));
  EXPECT_NE(main->LaunchPad(), nullptr);
  EXPECT_FALSE(main->MenuEntry(QStringLiteral("mnuFileSave"))->isEnabled());

  auto* chooser = main->findChild<q::frmInitialOpen*>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_FALSE(chooser->isModal());
  EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Open a Quendle File"));
  auto* list = chooser->findChild<QListWidget*>(QStringLiteral("lstFiles"));
  // The settings folder is empty, so there are no recent files and just the fixed entries remain.
  EXPECT_EQ(Entries(list), (QStringList{"More Files...", "Start a new file"}));
  EXPECT_EQ(list->currentRow(), 0);

  // The empty race card of start-up.
  EXPECT_EQ(g.BetTypeName(1), "Win");
  EXPECT_EQ(g.BetTypeName(11), "Across the Board");
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(g.card.Racers(r, 0).Name, "Not Available") << r;
  EXPECT_EQ(g.card.Racers.Upper2(), 1);
  EXPECT_FALSE(g.DataChanged);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST(SplashVersion, IsVersionAndThreeNumbers) {
  q::frmSplash splash;
  // The window is not shown here; loading alone has to fill the label.
  splash.Form_Load();
  QString text = splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
  // Anchored at both ends: "Version 1.2.3" matches, while "Version 1.2" and "Version 1.2.3b" do
  // not.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$")).match(text).hasMatch())
      << text.toStdString();
}

// --- The start chooser. ---

class ChooserTest : public ShellTest {
 protected:
  // Keeps the chooser and its list for the helpers below. The list is a plain pointer, so use it
  // only while the chooser exists.
  q::frmInitialOpen* Show() {
    chooser = q::frmInitialOpen::ShowFor(*main);
    list = chooser->findChild<QListWidget*>(QStringLiteral("lstFiles"));
    return chooser;
  }
  void Choose(const QString& text) {
    auto found = list->findItems(text, Qt::MatchExactly);
    // Stops on a missing or repeated entry, so the selection can't land on the wrong row.
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
  }
  // Clicks without the enabled check of qtest::Click; a disabled button simply does nothing.
  void Press(const char* button) { chooser->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
  // False for a hidden chooser and also for a deleted one, whose QPointer is null.
  bool ChooserOpen() const { return chooser && chooser->isVisible(); }

  QPointer<q::frmInitialOpen> chooser;
  QListWidget* list = nullptr;
};

TEST_F(ChooserTest, ListsTheRecentFilesSkippingEmptyOnes) {
  // MRU1 is left out on purpose, to put a gap between two recent files.
  plat::SaveSetting("Quendle", "Settings", "MRU0", "/races/spring.qnd");
  plat::SaveSetting("Quendle", "Settings", "MRU2", "/races/autumn.qnd");
  // SetUp loaded its window before these settings were written, so a second one is needed to read
  // them. It is built before the assignment destroys the first.
  main = std::make_unique<q::frmMain>();
  main->MDIForm_Load();
  Show();
  EXPECT_EQ(Entries(list), (QStringList{"/races/spring.qnd", "/races/autumn.qnd", "More Files...", "Start a new file"}));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(list->toolTip(), QStringLiteral("/races/spring.qnd"));
  EXPECT_EQ(chooser->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->toolTip(), QStringLiteral("Open the selected file."));
  EXPECT_EQ(chooser->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->toolTip(),
            QStringLiteral("Close this window without opening a file."));

  list->setCurrentRow(1);
  chooser->lstFiles_MouseDown(Qt::RightButton);
  // The right button leaves the tip on the first file although row 1 is current; the left button
  // brings it up to date.
  EXPECT_EQ(list->toolTip(), QStringLiteral("/races/spring.qnd"));
  chooser->lstFiles_MouseDown(Qt::LeftButton);
  EXPECT_EQ(list->toolTip(), QStringLiteral("/races/autumn.qnd"));
}

TEST_F(ChooserTest, OpenWithoutASelectionAsksForOne) {
  Show();
  // Qt keeps the current row when the selection is cleared, so Open has to look at the selection
  // and not at the current row.
  list->clearSelection();
  Press("cmdOpen");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Please make a selection.");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly + q::vbExclamation);
  EXPECT_EQ(ui.LastBox().Title, "Quendle");
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_TRUE(ChooserOpen());
}

TEST_F(ChooserTest, StartANewFileRunsNew) {
  int setups = 0;
  // Stands in for the setup window and counts its showings. TearDown clears the hook, which refers
  // to this local.
  q::Windows().ShowNewRaceCardSetup = [&](q::Shell&) { ++setups; };
  Show();
  Choose(QStringLiteral("Start a new file"));
  Press("cmdOpen");
  EXPECT_EQ(setups, 1);
  // A new file turns on the file commands, but the race commands stay off.
  ExpectSets(true, false);
  EXPECT_FALSE(ChooserOpen());
}

TEST_F(ChooserTest, MoreFilesRunsOpen) {
  std::string path = MakeCardFile("spring.qnd", "Spring Meet");
  Show();
  Choose(QStringLiteral("More Files..."));
  // The answer must be queued before the double click, because the dialog takes it during that
  // call.
  dialogs.ChooseFile(QString::fromStdString(path));
  chooser->lstFiles_dblClick();
  EXPECT_EQ(dialogs.LastRequest().Kind, qtest::DialogKind::Open);
  EXPECT_EQ(g.card.RaceCardTitle, "Spring Meet");
  EXPECT_FALSE(ChooserOpen());
}

TEST_F(ChooserTest, ARecentFileOpensThroughInitialOpenWithItsExactText) {
  std::string path = MakeCardFile("spring.qnd", "Spring Meet", "Opener");
  main->AddMRU(path);
  Show();
  Choose(QString::fromStdString(path));
  // Emits the list's signal instead of calling the handler, so the connection between them is
  // tested too.
  emit list->itemDoubleClicked(list->currentItem());
  EXPECT_EQ(g.LastOpenedPath, path);
  EXPECT_EQ(main->CurrentFilePath(), path);
  EXPECT_EQ(g.card.RaceCardTitle, "Spring Meet");
  // Unlike a new file, this card has a named race, and the race commands are on.
  ExpectSets(true, true);
  EXPECT_FALSE(ChooserOpen());
  // A recent file opens without asking for a name.
  EXPECT_TRUE(dialogs.Requests().empty());
}

TEST_F(ChooserTest, CancelOpensNothingAndHelpShowsItsTopic) {
  Show();
  Press("cmdHelp");
  // ASSERT, since the next lines index the first call.
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].Kind, qtest::HelpKind::Topic);
  EXPECT_EQ(help.Calls()[0].Topic, 4005);
  EXPECT_TRUE(ChooserOpen());
  Press("cmdCancel");
  EXPECT_FALSE(ChooserOpen());
  ExpectSets(false, false);
  EXPECT_TRUE(ui.Boxes().empty());
}

}  // namespace
}  // namespace shelltest
