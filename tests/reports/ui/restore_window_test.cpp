// The restore window: its list newest first, the marking buttons, Restore and Clear with their
// questions, its help, and the Restore command that closes the betting window first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "files/files_support.h"
#include "files/recovery_file.h"
#include "files/win1252.h"
#include "platform/flexgrid.h"
#include "reports/frmRestore.h"
#include "reports/reports_fixture.h"
#include "reports/reports_windows.h"
#include "shell/program_help.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"
#include "support/ui_tab_order.h"

using namespace q;
using shelltest::TempDir;
using shelltest::WriteBytes;

namespace {

// Drives the restore window over a recovery file in a temporary directory, through direct handler
// calls, key and mouse events, or the registered ShowRestore routine. The constructor points the
// global card at a path but writes nothing there, so a test that wants lines calls WriteLines
// before it builds the window, which fills its list while it is constructed. With the default
// lines, grid rows 1 to 4 hold tickets 9, 8, 7 and 7 under the heading in row 0. Tests that
// register routines in the shared Windows() table empty it again at their end.
class RestoreWindowTest : public qtest::UiTest {
 protected:
  RestoreWindowTest() {
    g.card.RaceCardId = 11;
    g.card.RecoveryPath = dir.Path("trans.qdr");
    g.FileSavedAt = DateTime::FromParts(2026, 6, 10, 9, 30, 0);
    // The shell keeps a plain pointer to the owner, so owner is declared before shell and outlives
    // it.
    shell.OwnerWidget = &owner;
  }
  // Lines of tickets 7 (two bets), 8 and 9, a second apart each, oldest first.
  void WriteLines(int16_t cardOf8 = 11) {
    std::string text;
    auto line = [&](int32_t ticket, int second, int16_t pick, int16_t card) {
      RecoveryRecord r;
      r.Stamp = DateTime::FromParts(2026, 6, 10, 12, 0, second);
      r.RaceCardId = card;
      r.Action = kActNew;
      r.TicketNbr = ticket;
      r.Race = 1;
      r.Bettor = 1;
      // Two units a line, so restoring both lines of ticket 7 must give a ticket of 4.
      r.Amount = r.Total = Money::Units(2);
      r.BetType = btWin;
      // The pick differs on each line, which tells the two lines of ticket 7 apart in the grid.
      r.Picks(1) = pick;
      text += EncodeRecoveryLine(r);
    };
    line(7, 0, 1, 11);
    line(7, 1, 2, 11);
    line(8, 5, 3, cardOf8);
    line(9, 9, 4, 11);
    WriteBytes(g.card.RecoveryPath, Utf8ToWin1252(text));
  }
  // Selects rows first to last, with first as the current row. Row 0, the heading, is allowed as a
  // start.
  static void SelectRows(frmRestore& w, int first, int last) {
    w.flxRecovery->setRow(first);
    w.flxRecovery->setCol(0);
    w.flxRecovery->setRowSel(last);
  }
  static std::vector<std::string> Column(frmRestore& w, int col) {
    std::vector<std::string> out;
    // Starts below the heading, so an empty list gives an empty vector.
    for (int r = 1; r < w.flxRecovery->Rows(); ++r) out.push_back(w.flxRecovery->TextMatrix(r, col).toStdString());
    return out;
  }
  rtest::SmallCard small;
  TempDir dir;
  QWidget owner;
  qtest::RecordingShell shell;
};

TEST_F(RestoreWindowTest, ListsThisCardsLinesNewestFirst) {
  WriteLines(12);
  frmRestore w(&owner);
  EXPECT_EQ(w.windowTitle(), "Restore from Recovery File");
  EXPECT_EQ(w.lblSaved->text(), GeneralDateText(g.FileSavedAt));
  ASSERT_EQ(w.flxRecovery->Rows(), 1 + 3) << "ticket 8's line is another card's";
  EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"9", "7", "7"}));
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"No", "No", "No"}));
  EXPECT_EQ(Column(w, 12), (std::vector<std::string>{"  4", "  2", "  1"}));
  // The numbers follow the file's order and count only this card's lines: the last line is 3, not
  // 4, because ticket 8 is left out.
  EXPECT_EQ(Column(w, 13), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(w.flxRecovery->TextMatrix(1, 2), GeneralDateText(DateTime::FromParts(2026, 6, 10, 12, 0, 9)));
  EXPECT_EQ(w.flxRecovery->TextMatrix(0, 0), "Include?");
  // CellAlignment is that of the current cell, so row and column are set before it is read.
  w.flxRecovery->setRow(1);
  w.flxRecovery->setCol(6);
  EXPECT_EQ(w.flxRecovery->CellAlignment(), plat::FlexGrid::flexAlignRightCenter);
  EXPECT_EQ(w.flxRecovery->Row(), 1);
}

TEST_F(RestoreWindowTest, TheButtonsMarkWholeTicketsOfATransaction) {
  WriteLines();
  frmRestore w(&owner);
  w.cmdInclude_Click();  // the heading is current and nothing is selected yet
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>(4, "No")));
  SelectRows(w, 3, 3);  // one of ticket 7's two lines, written a second apart
  w.cmdInclude_Click();
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"No", "No", "Yes", "Yes"}));
  EXPECT_EQ(w.flxRecovery->Row(), 3);
  EXPECT_EQ(w.flxRecovery->ColSel(), kRecoveryCols - 1);
  // The double click turns each mark round once per ticket. Ticket 7 has two selected rows;
  // flipping the whole ticket for each of them would bring it back to Yes.
  SelectRows(w, 1, 4);
  w.flxRecovery_DblClick();
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Yes", "Yes", "No", "No"}));
  SelectRows(w, 0, 2);  // the heading counts as the first row
  w.cmdDoNotInclude_Click();
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>(4, "No")));
}

TEST_F(RestoreWindowTest, TheKeyboardMarksRowsAndPressesTheButtons) {
  WriteLines();
  frmRestore w(&owner);
  w.show();
  w.activateWindow();
  // Key focus is only dependable in an active window, so the test stops here if activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(qtest::TabOrder(&w), (std::vector<QString>{"flxRecovery", "cmdInclude", "cmdOK", "cmdClear", "cmdDoNotInclude",
                                                        "cmdCancel", "cmdHelp"}));
  w.flxRecovery->setFocus();
  QTest::keyClick(w.flxRecovery, Qt::Key_Down);                     // row 1: ticket 9
  QTest::keyClick(w.flxRecovery, Qt::Key_Down, Qt::ShiftModifier);  // and row 2: ticket 8
  QTest::keyClick(w.flxRecovery, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.cmdInclude);
  QTest::keyClick(w.cmdInclude, Qt::Key_Space);
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"Yes", "Yes", "No", "No"}));
  QTest::keyClick(w.cmdInclude, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(RestoreWindowTest, RestoreAsksThenBringsBackTheMarkedTicketsAndLeavesTheListAsItWas) {
  WriteLines();
  frmRestore w(&owner);
  w.show();
  QTest::mouseClick(w.cmdOK, Qt::LeftButton);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgNoneToRestore);
  // Row 4 alone is selected, yet row 3 is restored with it, since both lines belong to ticket 7.
  SelectRows(w, 4, 4);
  w.cmdInclude_Click();
  // Answers are set before the click, because the question is asked and answered while the click
  // is handled. Cancel must leave the last ticket number at 6.
  ui.Answer(vbCancel);
  QTest::mouseClick(w.cmdOK, Qt::LeftButton);
  EXPECT_EQ(g.card.LastTicketNbr, 6);
  ui.Answer(vbOK);
  QTest::mouseClick(w.cmdOK, Qt::LeftButton);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgRestoreDone);
  EXPECT_EQ(g.card.LastTicketNbr, 7);
  EXPECT_EQ(g.card.Tickets(7).AmtBet, Money::Units(4));
  EXPECT_TRUE(g.DataChanged);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"No", "No", "Yes", "Yes"}));
}

TEST_F(RestoreWindowTest, ClearDeletesTheMarkedLinesAndListsWhatIsLeft) {
  WriteLines();
  frmRestore w(&owner);
  // Rows 1 and 2 are tickets 9 and 8, so two lines go and both lines of ticket 7 stay, listed
  // unmarked.
  SelectRows(w, 1, 2);
  w.cmdInclude_Click();
  ui.Answer(vbOK);
  w.cmdClear_Click();
  EXPECT_EQ(ui.LastBox().Prompt, "Clear process has been completed.\n\r 2 were deleted.");
  EXPECT_EQ(Column(w, 1), (std::vector<std::string>{"7", "7"}));
  EXPECT_EQ(Column(w, 0), (std::vector<std::string>{"No", "No"}));
}

TEST_F(RestoreWindowTest, WithoutAFileRecoveryIsTurnedOffAndTheListIsEmpty) {
  // Switched on first, so that finding it off afterwards shows the window did it. No lines were
  // written, so the file does not exist.
  g.card.RecoveryOn = true;
  frmRestore w(&owner);
  EXPECT_FALSE(g.card.RecoveryOn);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_NE(ui.LastBox().Prompt.find("processing the Recovery File!"), std::string::npos);
  EXPECT_EQ(w.flxRecovery->Rows(), 1);
  EXPECT_FALSE(w.ClosedWhileLoading());
}

TEST_F(RestoreWindowTest, ALineOfAnotherVersionClosesTheWindowAsItLoads) {
  WriteBytes(g.card.RecoveryPath, "\"%ZQRecv`\",\"1.0\",\r\n");
  g.card.RecoveryOn = true;
  RegisterReportsWindows(Windows());
  Windows().ShowRestore(shell);  // nothing to show: no modal driver is needed
  EXPECT_EQ(qtest::ModalCount("frmRestore"), 0);
  EXPECT_FALSE(g.card.RecoveryOn);
  Windows() = ShellWindows{};
}

TEST_F(RestoreWindowTest, HelpShowsTheRestoreTopicOfTheHelpFile) {
  frmRestore w(&owner);
  ui.Clear();
  w.cmdHelp_Click();
  EXPECT_EQ(shell.Calls(), std::vector<std::string>{"DisplayContextHelp " + HelpFile() + " 4080 Restore from Recovery File"});
}

TEST_F(RestoreWindowTest, RestoreFromTheMenuClosesTheBettingWindowFirst) {
  WriteLines();
  RegisterReportsWindows(Windows());
  bool keepsIt = true;
  int asked = 0;
  // True means the betting window has closed and the restore may go on; false stops it. The lambda
  // refers to locals of this test, another reason to empty Windows() before returning.
  Windows().CloseTransaction = [&] {
    ++asked;
    return !keepsIt;
  };
  Windows().ShowRestore(shell);  // the operator keeps the transaction: no restore window
  EXPECT_EQ(qtest::ModalCount("frmRestore"), 0);
  keepsIt = false;
  QWidget* ownerSeen = nullptr;
  // Set up before ShowRestore, which does not return until the dialog is closed. The parent is
  // noted while the dialog is still open.
  qtest::OnModalOnce("frmRestore", [&](QDialog& d) {
    ownerSeen = d.parentWidget();
    qtest::Click(d, "cmdCancel");
  });
  Windows().ShowRestore(shell);
  // One question for each ShowRestore call, the refused one included.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ownerSeen, &owner);
  Windows() = ShellWindows{};
}

}  // namespace
