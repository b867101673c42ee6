// The betting window plugged into the main window through the shell: the Betting Window command
// opens it, and the commands that discard the card close it first through its own prompt, so an
// open transaction is finished into the card it was sold on or dropped, never carried over.
#include <gtest/gtest.h>

#include <QApplication>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "betting/betting_routines.h"
#include "betting/betting_windows.h"
#include "betting/commit.h"
#include "betting/frmTransaction.h"
#include "betting/ticket_print.h"
#include "files/recovery_file.h"
#include "reports/reports_windows.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "tran_fixture.h"

namespace {

using namespace trantest;
using q::g;

class ShellWiringTest : public qtest::UiTest {
 protected:
  ShellWiringTest() {
    q::Windows() = {};
    q::RegisterBettingWindows(q::Windows());
    BuildCard();
    main.reset(q::NewMainWindow().Owner());
    g.DataChanged = false;
    q::Betting().ShowTicketHeader = [](QWidget*) { NewTicket(1, 1, {{"2", q::btWin, {1}}}); };
  }
  ~ShellWiringTest() override {
    if (q::frmTransaction* w = q::frmTransaction::Current()) {
      g.betting.TranTicketCount = 0;
      w->close();
    }
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    q::Betting() = {};
    q::Windows() = {};
  }
  q::frmTransaction* OpenWithATicket() {
    q::TheShell().RunCommand("mnuEditPlaceBets");
    q::frmTransaction* w = q::frmTransaction::Current();
    EXPECT_NE(w, nullptr);
    if (w) w->cmdNew_Click();
    return w;
  }
  std::unique_ptr<QWidget> main;
};

TEST_F(ShellWiringTest, TheBettingWindowCommandOpensIt) {
  EXPECT_EQ(q::frmTransaction::Current(), nullptr);
  q::TheShell().RunCommand("mnuEditPlaceBets");
  ASSERT_NE(q::frmTransaction::Current(), nullptr);
  EXPECT_TRUE(q::frmTransaction::Current()->isVisible());
  EXPECT_EQ(g.betting.TranTicketCount, 0);
}

TEST_F(ShellWiringTest, ANewCardWaitsForTheTransactionAndCancelThereStopsIt) {
  q::frmTransaction* w = OpenWithATicket();
  ui.Answer(q::vbCancel);
  q::TheShell().RunCommand("mnuFileNew");
  EXPECT_EQ(q::frmTransaction::Current(), w) << "the transaction stays, and so does the card";
  EXPECT_EQ(g.card.RaceCardTitle, "  Spring Meeting at the Downs  ");
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Do you wish to keep your changes?");
}

// Exit: the transaction is finished into its card before the card goes: the save question that
// follows is that card's, changed by the commit alone.
TEST_F(ShellWiringTest, ExitFinishesTheTransactionIntoItsCardBeforeTheCardGoes) {
  OpenWithATicket();
  ui.Answer(q::vbYes);  // keep the changes: finish
  qtest::OnModalOnce("frmCloseTransaction", [](QDialog& d) { qtest::Click(d, "cmdOK"); });
  ui.Answer(q::vbNo);  // do not save the card
  main->close();
  ASSERT_EQ(ui.Boxes().size(), 2u);
  EXPECT_EQ(ui.Boxes()[0].Prompt, "Do you wish to keep your changes?");
  EXPECT_EQ(ui.Boxes()[1].Prompt, "Do you wish to save the changes to file:\n\r  Spring Meeting at the Downs  ");
  EXPECT_EQ(q::frmTransaction::Current(), nullptr);
  EXPECT_EQ(g.card.LastTicketNbr, 0) << "the card is gone";
}

// Restore from Recovery File writes into the card the transaction is sold on: the betting window
// closes first through its prompt, and Cancel there cancels the restore.
TEST_F(ShellWiringTest, RestoreClosesTheBettingWindowFirst) {
  q::RegisterReportsWindows(q::Windows());
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tran-restore";
  std::filesystem::create_directories(dir);
  std::ofstream((dir / "trans.qdr").string()).flush();
  g.card.RecoveryOn = true;
  g.card.RecoveryPath = (dir / "trans.qdr").string();
  q::frmTransaction* w = OpenWithATicket();
  ui.Answer(q::vbCancel);
  q::TheShell().RunCommand("mnuToolsRestore");
  EXPECT_EQ(q::frmTransaction::Current(), w);
  EXPECT_EQ(qtest::ModalCount("frmRestore"), 0);
  EXPECT_EQ(ui.LastBox().Prompt, "Do you wish to keep your changes?");
  ui.Answer(q::vbNo);
  qtest::OnModalOnce("frmRestore", [](QDialog& d) { qtest::Click(d, "cmdCancel"); });
  q::TheShell().RunCommand("mnuToolsRestore");
  EXPECT_EQ(q::frmTransaction::Current(), nullptr);
  EXPECT_EQ(qtest::ModalCount("frmRestore"), 1);
  EXPECT_EQ(g.card.LastTicketNbr, 0) << "the transaction was dropped, nothing of it committed";
  std::filesystem::remove_all(dir);
}

// Killed right after Finish: the transaction's recovery lines are in the file, whole.
TEST_F(TranTest, AFinishedTransactionsRecoveryLinesSurviveTheProgramBeingKilled) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tran-killed";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "trans.qdr").string();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        g.card.RecoveryOn = true;
        g.card.RecoveryPath = path;
        NewTicket(1, 1, {{"2", q::btWin, {1}}, {"3", q::btPlace, {2}}});
        NewTicket(2, 2, {{"2", q::btExacta, {1, 5}, true, "4"}});
        q::TicketPrintSession session;
        q::FinishTransaction(session, {});
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  int lines = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "a line cut short";
    q::RecoveryRecord rec;
    EXPECT_EQ(q::DecodeRecoveryLine(std::string_view(text).substr(pos, end + 2 - pos), rec), q::RecoveryLineKind::Record);
    ++lines;
    pos = end + 2;
  }
  EXPECT_EQ(lines, 3);
  std::filesystem::remove_all(dir);
}

}  // namespace
