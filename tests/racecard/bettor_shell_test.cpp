// The bettor windows in the program: registered with the shell, opened by the main window's
// commands, and reaching their help topics by F1 and by their Help buttons.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "core/clock.h"
#include "files/racecard_file.h"
#include "platform/flexgrid.h"
#include "platform/settings.h"
#include "racecard/bettor_card.h"
#include "racecard/frmEditBettor.h"
#include "racecard/frmImportBettors.h"
#include "racecard/frmSelectBettor.h"
#include "racecard/racecard_windows.h"
#include "shell/main_window.h"
#include "shell/program_help.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"

using namespace q;

namespace {

// Checks the bettor windows as parts of the whole program. The first two tests make each window
// alone from one table and compare the help topic that its Help button and F1 ask for. The other
// two build the main window with the bettor windows registered and start them by menu command.
// Registration changes a table shared by the program, so the fixture saves it first and puts it
// back at the end. Modal windows are worked by callbacks that have to be registered before the
// command that opens them.
const QString kHelpFile = QStringLiteral(QUENDLE_HELP_DIR "/Qndhelp.html");

struct Made {
  const char* Name;
  int Topic;
  // Returns a new window that the caller owns; both tests put it into a unique_ptr at once.
  std::function<QDialog*()> Make;
};

// Each bettor window, made alone.
std::vector<Made> BettorWindows() {
  // The order counts: the Help button test pairs these rows with its expected calls by position.
  return {
      {"frmSelectBettor", 4023, [] { return new frmSelectBettor(nullptr); }},
      {"frmEditBettor", 4020, [] { return new frmEditBettor(nullptr); }},
      {"frmImportBettors", 4070, [] { return new frmImportBettors(nullptr); }},
  };
}

class BettorShellTest : public qtest::UiTest {
 protected:
  BettorShellTest() { InitStoreAtStartup(); }
};

TEST_F(BettorShellTest, HelpButtonsAskTheShellForEachWindowsTopic) {
  qtest::RecordingShell shell;
  const std::string file = HelpFile();
  // The list and import windows pass the help file, the topic and their title, while the editor
  // passes its topic alone, so two kinds of call are expected.
  const std::vector<std::string> expected = {
      "DisplayContextHelp " + file + " 4023 Select a Participant",
      "DisplayHelp 4020",
      "DisplayContextHelp " + file + " 4070 Bring in Bettors from another File",
  };
  size_t i = 0;
  for (const Made& m : BettorWindows()) {
    std::unique_ptr<QDialog> dlg(m.Make());
    // Drops whatever was recorded while the window was made, so the comparison covers the click
    // alone.
    shell.Clear();
    qtest::Click(*dlg, "cmdHelp");
    EXPECT_EQ(shell.Calls(), std::vector<std::string>{expected[i++]}) << m.Name;
  }
}

TEST_F(BettorShellTest, F1ShowsEachWindowsTopic) {
  qtest::RecordingShell shell;
  InstallHelpKey();
  // The path expected in the help calls below, so it is stored before F1 is pressed.
  plat::SaveSetting("Quendle", "Settings", "HelpFile", kHelpFile.toStdString());
  for (const Made& m : BettorWindows()) {
    std::unique_ptr<QDialog> dlg(m.Make());
    dlg->show();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    // The calls of earlier windows stay in the record, so the test looks for one more and not for
    // exactly one.
    size_t before = help.Calls().size();
    // Sent to the widget with the focus, as a real key press would be, or to the window itself
    // when none has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dlg.get(), Qt::Key_F1);
    ASSERT_EQ(help.Calls().size(), before + 1) << m.Name;
    EXPECT_EQ(help.Calls().back().Topic, m.Topic) << m.Name;
    EXPECT_EQ(help.Calls().back().File, kHelpFile.toStdString());
  }
  // Each topic is in the help file, under the window's own title.
  HelpBook book = HelpBook::Load(kHelpFile);
  for (const auto& [topic, title] : {std::pair{4023, "Select a Participant"}, std::pair{4020, "Edit Bettor"},
                                     std::pair{4070, "Bring in Bettors from another File"}}) {
    const HelpTopic* t = book.Topic(topic);
    ASSERT_NE(t, nullptr) << topic;
    EXPECT_TRUE(t->Title.contains(QString::fromLatin1(title))) << topic;
    EXPECT_FALSE(t->Keywords.isEmpty()) << topic;
  }
}

// The running program: the main window with this subsystem registered.
class BettorProgramTest : public BettorShellTest {
 protected:
  // The copy is made in the initializer list, before registration changes the table. main_ then
  // takes over the main window's widget.
  BettorProgramTest() : saved_(q::Windows()) {
    RegisterRaceCardWindows(q::Windows());
    main_.reset(NewMainWindow().Owner());
  }
  // Undoes the constructor in reverse: the main window goes while the routines are still
  // registered, and only then is the old table put back for later tests.
  ~BettorProgramTest() override {
    main_.reset();
    q::Windows() = saved_;
  }
  QWidget* Main() const { return main_.get(); }

 private:
  ShellWindows saved_;
  std::unique_ptr<QWidget> main_;
};

TEST_F(BettorProgramTest, TheRegisteredRoutinesOpenTheWindowsOwnedByTheMainWindow) {
  ASSERT_TRUE(q::Windows().ShowSelectBettor && q::Windows().ShowImportBettors && q::Windows().ShowEditBettor);
  btest::BettorCard c;
  c.Bettor("Ann");
  // Setup Bettors: the list; New in it opens the editor, owned by the main window too.
  qtest::OnModalOnce("frmSelectBettor", [&](QDialog& d) {
    EXPECT_EQ(d.parentWidget(), Main());
    // Nested, because the editor opens while the list is still running; it must be registered
    // before New is clicked.
    qtest::OnModalOnce("frmEditBettor", [&](QDialog& e) {
      EXPECT_EQ(e.parentWidget(), Main());
      qtest::SetText(e, "txtBettorName", "Bob");
      qtest::Click(e, "cmdOK");
    });
    qtest::Click(d, "cmdNew");
    // When the click returns, the editor has closed and the list is filled again, so Ann and Bob
    // both count.
    EXPECT_EQ(qtest::Child<QListWidget>(d, "lstBettors")->count(), 2);
    // The list is modal, so RunCommand below returns only after it has been closed here.
    qtest::Click(d, "cmdCancel");
  });
  TheShell().RunCommand("mnuEditSetupBettors");
  EXPECT_EQ(qtest::ModalCount("frmSelectBettor"), 1);
  EXPECT_EQ(g.card.Bettors(2).Name, "Bob");

  // The ticket chooser's way in: the routine of the shell.
  g.SelBettor = 1;
  qtest::OnModalOnce("frmEditBettor", [](QDialog& e) {
    EXPECT_EQ(qtest::Child<QLineEdit>(e, "txtBettorName")->text(), "Ann");
    qtest::Click(e, "cmdCancel");
  });
  q::Windows().ShowEditBettor(TheShell().Owner());
  EXPECT_EQ(qtest::ModalCount("frmEditBettor"), 2);
}

TEST_F(BettorProgramTest, BringInBettorsTakesTheBettorsOfACardThisProgramWrote) {
  // Last month's card: Ann with a new phone, Carl new, Dee as she is here.
  RaceCard other;
  ResetRaceCard(other);
  auto add = [&](const char* name, const char* email, const char* phone) {
    // The growth is the argument, so it is done before Bettors() gives the reference that is
    // assigned to.
    other.Bettors(GrowBettors(other)) = btest::Person(name, email, phone);
  };
  add("Ann", "ann@example.org", "555-0100");
  add("Carl", "carl@example.org", "");
  add("Dee", "", "555-0103");
  QTemporaryDir folder;
  const std::string path = folder.filePath("last-month.qnd").toStdString();
  ASSERT_EQ(WriteRaceCardFile(other, path, Now()), SaveOutcome::Saved);

  btest::BettorCard c;
  // Compared with the file, Ann lacks her phone, Dee is the same and Carl is absent, which covers
  // a change, a match and a new bettor.
  c.Bettor("Ann", "ann@example.org");
  c.Bettor("Dee", "", "555-0103");
  // Set beforehand, because the command asks for the file before the import window appears.
  dialogs.ChooseFile(QString::fromStdString(path));
  qtest::OnModalOnce("frmImportBettors", [&](QDialog& d) {
    EXPECT_EQ(d.parentWidget(), Main());
    auto& dlg = static_cast<frmImportBettors&>(d);
    EXPECT_EQ(dlg.flxBettor->Rows(), 3) << "Ann and Carl; Dee agrees";
    qtest::Click(d, "cmdOK");
  });
  TheShell().RunCommand("mnuToolsImportBettors");
  EXPECT_EQ(qtest::ModalCount("frmImportBettors"), 1);
  EXPECT_EQ(ui.LastBox().Prompt, "Bettors imported successfully.");
  // Two bettors plus Carl. Ann is updated in slot 1 and not added a second time, and Carl takes
  // the next number.
  ASSERT_EQ(g.card.BettorCount, 3);
  EXPECT_EQ(g.card.Bettors(1).Phone, "555-0100");
  EXPECT_EQ(g.card.Bettors(3).Name, "Carl");
  EXPECT_TRUE(g.DataChanged);
}

}  // namespace
