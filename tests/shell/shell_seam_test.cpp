// The seam between the windows and the main window: the shell accessor, the start chooser and
// the launch pad tested alone against a recording shell, and the main window as the shell the
// windows see.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/store.h"
#include "shell/commands.h"
#include "shell/frmInitialOpen.h"
#include "shell/frmLogo.h"
#include "shell/shell.h"
#include "shell_fixture.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"

namespace shelltest {
namespace {

using q::g;

// Two recording shells are nested so that each destructor has to hand the place back: inner, then
// outer, then none.
TEST(ShellAccess, NoneInstalledIsAnErrorAndAnInstalledOneGivesWayToTheOneBefore) {
  ASSERT_FALSE(q::HasShell());
  try {
    q::TheShell();
    // Reached only when TheShell returns instead of throwing.
    ADD_FAILURE() << "no error";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrInvalidCall);
  }
  {
    qtest::RecordingShell outer;
    {
      qtest::RecordingShell inner;
      EXPECT_EQ(&q::TheShell(), &inner);
    }
    EXPECT_EQ(&q::TheShell(), &outer);
  }
  EXPECT_FALSE(q::HasShell());
}

// Runs windows without a main window: the recording shell notes what they ask for, and a plain
// widget stands as their owner.
class AloneTest : public qtest::UiTest {
 protected:
  AloneTest() {
    q::InitStoreAtStartup();
    // Members are built before this body runs, so both the shell and the owner exist here.
    shell.OwnerWidget = &owner;
  }
  // Declared before the shell, so it is destroyed after it and the shell's owner pointer stays
  // valid throughout.
  QWidget owner;
  qtest::RecordingShell shell;
};

QStringList Entries(QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

TEST_F(AloneTest, TheStartChooserListsTheShellsRecentFilesAndRunsItsCommands) {
  // Slots 1 and 3 are empty and must be skipped, so the list shows a.qnd and c.qnd followed by the
  // two fixed entries.
  shell.Mru = {QStringLiteral("/races/a.qnd"), QString(), QStringLiteral("/races/c.qnd"), QString()};
  struct Case {
    const char* Entry;
    std::vector<std::string> Calls;
    std::string LastOpened;
  };
  const Case cases[] = {
      {"Start a new file", {"RunCommand mnuFileNew"}, ""},
      {"More Files...", {"RunCommand mnuFileOpen"}, ""},
      {"/races/c.qnd", {"InitialOpen"}, "/races/c.qnd"},
  };
  for (const Case& c : cases) {
    // The path is global, so a value left by one case would otherwise show up in the next.
    g.LastOpenedPath.clear();
    shell.Clear();
    // A QPointer turns null if the chooser is deleted on closing, which lets the last check of the
    // loop accept a deleted window as well as a hidden one.
    QPointer<q::frmInitialOpen> chooser = q::frmInitialOpen::ShowFor(shell);
    EXPECT_EQ(chooser->parentWidget(), &owner);
    auto* list = chooser->findChild<QListWidget*>(QStringLiteral("lstFiles"));
    EXPECT_EQ(Entries(list), (QStringList{"/races/a.qnd", "/races/c.qnd", "More Files...", "Start a new file"}));
    list->setCurrentItem(list->findItems(QString::fromLatin1(c.Entry), Qt::MatchExactly).value(0));
    qtest::Click(*chooser, QStringLiteral("cmdOpen"));
    EXPECT_EQ(shell.Calls(), c.Calls) << c.Entry;
    // InitialOpen is recorded without a path: the chosen file travels through g.LastOpenedPath,
    // which the two fixed entries must leave empty.
    EXPECT_EQ(g.LastOpenedPath, c.LastOpened) << c.Entry;
    EXPECT_FALSE(chooser && chooser->isVisible()) << c.Entry;
  }
  shell.Clear();
  q::frmInitialOpen* chooser = q::frmInitialOpen::ShowFor(shell);
  qtest::Click(*chooser, QStringLiteral("cmdHelp"));
  EXPECT_EQ(shell.Calls(), std::vector<std::string>{"DisplayHelp 4005"});
  chooser->close();
}

// Walks the command table instead of a list of its own, so a command that gains a pad button is
// covered without a new case.
TEST_F(AloneTest, EachLaunchPadButtonRunsItsCommandThroughTheShell) {
  q::frmLogo pad(shell);
  int buttons = 0;
  for (const q::CommandDef& c : q::MainCommands()) {
    if (c.Pad.Button.empty()) continue;
    ++buttons;
    shell.Clear();
    // The name is passed with its length, so it need not end in a null character.
    qtest::Click(pad, QString::fromLatin1(c.Pad.Button.data(), static_cast<qsizetype>(c.Pad.Button.size())));
    EXPECT_EQ(shell.Calls(), std::vector<std::string>{"RunCommand " + std::string(c.Id())});
  }
  // Both counts matter: the first covers the table's buttons, the second finds a button on the pad
  // that no command names.
  EXPECT_EQ(buttons, 7);
  EXPECT_EQ(pad.findChildren<QPushButton*>().size(), 7);
}

// --- The main window as the shell. ---

class MainAsShellTest : public ShellTest {
 protected:
  // Narrows the window to the q::Shell interface, so the tests call what other windows can call.
  q::Shell& AsShell() { return *main; }
};

TEST_F(MainAsShellTest, InstalledWhileItLives) {
  ASSERT_TRUE(q::HasShell());
  EXPECT_EQ(&q::TheShell(), &AsShell());
  EXPECT_EQ(AsShell().Owner(), main.get());
  // Destroying the window must take it out of the shell's place; the reset in TearDown then finds
  // a null pointer and does nothing.
  main.reset();
  EXPECT_FALSE(q::HasShell());
}

TEST_F(MainAsShellTest, StatusTextWindowStateAndChildWindows) {
  auto* panel = main->findChild<QLabel*>(QStringLiteral("pnlStatus"));
  EXPECT_EQ(AsShell().StatusText(), QStringLiteral("Status"));
  AsShell().SetStatusText(QStringLiteral("Printing..."));
  EXPECT_EQ(panel->text(), QStringLiteral("Printing..."));
  EXPECT_EQ(AsShell().StatusText(), QStringLiteral("Printing..."));

  const std::pair<Qt::WindowState, q::MainWindowState> states[] = {
      {Qt::WindowMinimized, q::MainWindowState::Minimized},
      {Qt::WindowMaximized, q::MainWindowState::Maximized},
      {Qt::WindowNoState, q::MainWindowState::Normal},
  };
  for (const auto& [state, expected] : states) {
    main->setWindowState(state);
    EXPECT_EQ(AsShell().WindowState(), expected) << state;
  }

  auto* bets = new QWidget;
  QMdiSubWindow* sub = AsShell().AddChildWindow(bets);
  sub->show();
  main->MdiArea()->setActiveSubWindow(sub);
  // The shell answers with the widget that was handed in, not with the sub-window wrapped around
  // it.
  EXPECT_EQ(AsShell().ActiveChildWindow(), bets);
  sub->close();
  // With the only other child closed, the launch pad becomes the active one.
  EXPECT_EQ(AsShell().ActiveChildWindow(), main->LaunchPad());
}

// Saves the same changed card twice, first cancelled and then named. The cancelled try must leave
// DataChanged set, or the changes would pass for saved.
TEST_F(MainAsShellTest, SaveCardSaysWhetherTheCardWasSaved) {
  Menu("mnuFileNew");
  ChangedCard("Spring Meet");
  dialogs.CancelFile();  // a card never saved asks for its name
  EXPECT_FALSE(AsShell().SaveCard());
  EXPECT_TRUE(g.DataChanged);
  std::string path = Path("spring.qnd");
  dialogs.ChooseFile(QString::fromStdString(path));
  EXPECT_TRUE(AsShell().SaveCard());
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(AsShell().CurrentFilePath(), path);
  // A successful save also puts the file at the top of the recent list.
  EXPECT_EQ(AsShell().MruCaption(0), QString::fromStdString(path));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace
}  // namespace shelltest
