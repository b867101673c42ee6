// The betting window and its closing dialog, driven as an operator drives them: the summary and
// totals, the letter keys, Remove, re-opening an entry, Finish through the closing dialog, Trash,
// Quit and the closing prompt, and the commands of the main window that close it first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "betting/betting_routines.h"
#include "betting/frmCloseTransaction.h"
#include "betting/frmTransaction.h"
#include "platform/flexgrid.h"
#include "platform/settings.h"
#include "shell/program_help.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"
#include "support/ui_tab_order.h"
#include "tran_fixture.h"

namespace {

using namespace trantest;
using q::g;

const BetSpec kWin2{"2", q::btWin, {1}};
const BetSpec kPlace3{"3", q::btPlace, {2}};

class WindowTest : public qtest::UiTest {
 protected:
  WindowTest() {
    BuildCard();
    q::Betting().ShowTicketHeader = [this](QWidget* owner) {
      calls.push_back("ShowTicketHeader " + g.betting.TicketAction);
      EXPECT_EQ(owner, q::frmTransaction::Current());
      if (onHeader) onHeader();
    };
    q::Betting().ShowPlaceBets = [this](QWidget*) {
      calls.push_back("ShowPlaceBets " + g.betting.TicketAction + " " + std::to_string(g.SelTicket));
      if (onPlaceBets) onPlaceBets();
    };
  }
  ~WindowTest() override {
    if (q::frmTransaction* w = q::frmTransaction::Current()) {
      g.betting.TranTicketCount = 0;
      w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    q::Betting() = {};
  }
  q::frmTransaction& Open() {
    q::frmTransaction* w = q::frmTransaction::Open();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  plat::FlexGrid* Grid(q::frmTransaction& w) { return w.findChild<plat::FlexGrid*>("flxTran"); }
  QString Label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
  QStringList Row(q::frmTransaction& w, int r) {
    QStringList cells;
    for (int c = 0; c < 5; ++c) cells << Grid(w)->TextMatrix(r, c);
    return cells;
  }
  // A key released in the grid, where the focus is.
  void Key(q::frmTransaction& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Grid(w), key, mods);
  }

  qtest::RecordingShell shell;
  std::vector<std::string> calls;
  std::function<void()> onHeader, onPlaceBets;
};

TEST_F(WindowTest, ItOpensEmptyAndShowsWhatWaitsToPrint) {
  g.card.PrintTicketsOn = true;
  g.betting.PendingPrintCount = 2;
  q::frmTransaction& w = Open();
  EXPECT_EQ(w.windowTitle(), "Betting Window Transaction");
  for (const char* total : {"lblBetAmt", "lblCashed", "lblCollected", "lblNet"}) EXPECT_EQ(Label(w, total), "$0.00");
  EXPECT_EQ(Grid(w)->Rows(), 1);
  EXPECT_EQ(Row(w, 0), (QStringList{"Action", "Ticket#", "Bettor", "Race", "Trans Amt"}));
  EXPECT_EQ(Grid(w)->ColWidth(0), 1200);
  EXPECT_EQ(Label(w, "lblTransInPrinter"), " 2 transactions waiting to print.");
  EXPECT_TRUE(w.findChild<QLabel*>("lblTransInPrinter")->isVisible());
  EXPECT_TRUE(w.findChild<QPushButton*>("cmdRelease")->isVisible());
  Key(w, Qt::Key_P);
  EXPECT_EQ(g.betting.PendingPrintCount, 0);
  EXPECT_FALSE(w.findChild<QPushButton*>("cmdRelease")->isVisible());
  g.card.PrintTicketsOn = false;
  w.UpdatePrintQueueLabel();
  EXPECT_FALSE(w.findChild<QLabel*>("lblTransInPrinter")->isVisible());
  EXPECT_EQ(&Open(), &w) << "an open window comes to the front";
}

TEST_F(WindowTest, LettersPressTheButtonsWhateverTheShiftState) {
  q::frmTransaction& w = Open();
  Key(w, Qt::Key_S);
  Key(w, Qt::Key_E, Qt::ShiftModifier);
  Key(w, Qt::Key_C);
  Key(w, Qt::Key_F);  // an empty transaction: Finish and Trash do nothing
  Key(w, Qt::Key_T);
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowTicketHeader New ", "ShowTicketHeader Edit", "ShowTicketHeader Cash"}));
  Key(w, Qt::Key_H);
  EXPECT_EQ(shell.Calls(), std::vector<std::string>{"DisplayHelp 4025"});
  Key(w, Qt::Key_R);  // no entry selected
  EXPECT_EQ(ui.LastBox().Prompt, "Select a row in the transaction summary to remove\n\rfrom the transaction.");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly + q::vbExclamation);
  EXPECT_TRUE(ui.Boxes().size() == 1 && ui.Beeps() == 1);
  Key(w, Qt::Key_Q);
  EXPECT_EQ(q::frmTransaction::Current(), nullptr) << "nothing changed: closed without a question";
  EXPECT_EQ(ui.Boxes().size(), 1u);
}

// What the chooser and the bet entry add shows in the summary; Remove and re-opening work on the
// entry each row shows.
TEST_F(WindowTest, TheSummaryFollowsTheEntriesAndRowsOpenTheirOwnEntry) {
  StoreTicket(1, 2, 2, {{1, kWin2}}, "2");
  StoreTicket(2, 3, 3, {{1, kWin2}}, "2", "5");
  g.card.Races(3).Results(1) = 1;
  q::frmTransaction& w = Open();
  onHeader = [] {
    NewTicket(1, 1, {kWin2, kPlace3});  // 3
    NewTicket(1, 2, {kWin2});           // 4
    JoinTicket(1, q::kActCash);
    JoinTicket(2, q::kActCash);
  };
  Key(w, Qt::Key_S);
  ASSERT_EQ(Grid(w)->Rows(), 5);
  EXPECT_EQ(Row(w, 1), (QStringList{"New ticket", "3", "Pat", " 1 - Opener", "$5.00"}));
  EXPECT_EQ(Row(w, 4), (QStringList{"Cash ticket", "2", "Sam", " 3 - Finale", "-$5.00"}));
  EXPECT_EQ(Label(w, "lblBetAmt"), "$7.00");
  EXPECT_EQ(Label(w, "lblCashed"), "$5.00");
  EXPECT_EQ(Label(w, "lblNet"), "$2.00");

  // Remove the first row: asked, then gone; its number stays taken.
  Grid(w)->setRow(1);
  ui.Answer(q::vbNo);
  Key(w, Qt::Key_R);
  EXPECT_EQ(ui.LastBox().Prompt,
            "Are you sure you want to remove the changes that you made to \r\nticket #3 from this transaction?");
  EXPECT_EQ(ui.LastBox().Style, q::vbYesNo + q::vbExclamation);
  EXPECT_EQ(Grid(w)->Rows(), 5);
  Grid(w)->setRow(1);
  ui.Answer(q::vbYes);
  Key(w, Qt::Key_R);
  ASSERT_EQ(Grid(w)->Rows(), 4);
  EXPECT_EQ(g.betting.TranTickets(1).Action, "Canc");
  EXPECT_EQ(Row(w, 1)[1], "4");

  // Row 1 is now the second new ticket: Enter opens it again as "ENew".
  Grid(w)->setRow(1);
  Key(w, Qt::Key_Return);
  EXPECT_EQ(calls.back(), "ShowPlaceBets ENew 4");
  EXPECT_EQ(g.betting.TranTickets(2).Action, "ENew");
  // A stored ticket opens as "ReEd", unless its race has results.
  Grid(w)->setRow(2);
  Key(w, Qt::Key_Return);
  EXPECT_EQ(calls.back(), "ShowPlaceBets ReEd 1");
  EXPECT_EQ(Row(w, 2)[0], "Edit ticket");
  ui.Clear();
  Grid(w)->setRow(3);
  const size_t before = calls.size();
  Key(w, Qt::Key_Return);
  EXPECT_EQ(calls.size(), before);
  EXPECT_EQ(ui.LastBox().Prompt, "Race results are entered.  This bet cannot be edited!");
  EXPECT_EQ(g.betting.TranTickets(4).Action, "Cash");
  // Backspace leaves no entry selected.
  Grid(w)->setRow(2);
  Key(w, Qt::Key_Backspace);
  EXPECT_EQ(Grid(w)->Row(), 0);
}

// Finish through the closing dialog: the amount typed is allocated, the transaction committed,
// recorded and printed, and the window starts again empty.
TEST_F(WindowTest, FinishAllocatesCommitsAndStartsAgain) {
  g.card.PrintTicketsOn = true;
  q::frmTransaction& w = Open();
  onHeader = [] { NewTicket(1, 1, {kWin2, kPlace3}); };
  Key(w, Qt::Key_S);
  qtest::OnModalOnce("frmCloseTransaction", [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Finish Transaction");
    EXPECT_EQ(Label(d, "lblCollect"), "Collect $5.00");
    EXPECT_EQ(Label(d, "lblCollDist"), "Collected:");
    auto* box = qtest::Child<QLineEdit>(d, "txtCollDist");
    EXPECT_EQ(box->text(), "5.00");
    EXPECT_FALSE(qtest::Child<QPushButton>(d, "cmdPrintTickets")->isVisible()) << "with printing on, OK prints";
    EXPECT_TRUE(g.AbortFlag);
    box->setText("4");
    qtest::Click(d, "cmdOK");
  });
  Key(w, Qt::Key_F);
  EXPECT_EQ(qtest::ModalCount("frmCloseTransaction"), 1);
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(g.card.Tickets(1).AmtBet, M("5"));
  EXPECT_EQ(g.card.Tickets(1).Collected, M("4")) << "the ticket still owes a dollar";
  EXPECT_TRUE(g.DataChanged);
  EXPECT_EQ(printer.EndedJobs(), 1);
  EXPECT_EQ(Grid(w)->Rows(), 1);
  EXPECT_EQ(g.betting.TranTicketCount, 0);
  EXPECT_EQ(g.betting.NewTicketCount, 0);
  EXPECT_EQ(Label(w, "lblNet"), "$0.00");
}

// Finish names a ticket whose race had results entered meanwhile, and opens no dialog.
TEST_F(WindowTest, FinishRefusesANewTicketOfARaceWithResults) {
  q::frmTransaction& w = Open();
  onHeader = [] { NewTicket(2, 1, {kWin2}); };
  Key(w, Qt::Key_S);
  g.card.Races(2).Results(1) = 3;
  Key(w, Qt::Key_F);
  EXPECT_EQ(qtest::ModalCount("frmCloseTransaction"), 0);
  EXPECT_EQ(ui.LastBox().Prompt,
            "Ticket # 1 is on a race whose results have been entered!\n\rRemove it from the transaction to finish the others.");
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(g.card.LastTicketNbr, 0);
}

// A failed check keeps the dialog open; Cancel then puts the targets back, so the window and the
// next opening see the transaction as it was.
TEST_F(WindowTest, CancelAfterAFailedCheckPutsTheTargetsBack) {
  StoreTicket(1, 1, 2, {{1, kWin2}}, "2", "23");
  q::frmTransaction& w = Open();
  onHeader = [] {
    NewTicket(1, 1, {kWin2});
    JoinTicket(1, q::kActCash);
  };
  Key(w, Qt::Key_S);
  EXPECT_EQ(Label(w, "lblNet"), "-$21.00");
  qtest::OnModalOnce("frmCloseTransaction", [&](QDialog& d) {
    EXPECT_EQ(Label(d, "lblCollect"), "Payout $21.00");
    qtest::SetText(d, "txtCollDist", "20.00001");
    qtest::Click(d, "cmdOK");
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open for a new amount";
    EXPECT_EQ(ui.LastBox().Prompt.rfind("Unexpected error in allocated money to tickets!", 0), 0u);
    EXPECT_NE(g.betting.TranTickets(2).DistributeTo, M("23"));
    qtest::Click(d, "cmdCancel");
  });
  Key(w, Qt::Key_F);
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(g.betting.TranTickets(1).CollectTo, M("2"));
  EXPECT_EQ(g.betting.TranTickets(2).DistributeTo, M("23"));
  EXPECT_EQ(Label(w, "lblNet"), "-$21.00");
  EXPECT_EQ(g.card.LastTicketNbr, 1) << "nothing committed";
}

// Enter released in the amount box is OK, but not the Enter that closed a message box over it;
// the box takes digits, the point and the minus sign only.
TEST_F(WindowTest, TheAmountBoxTakesAnAmountAndItsEnter) {
  q::frmTransaction& w = Open();
  onHeader = [] { NewTicket(1, 1, {kWin2}); };
  Key(w, Qt::Key_S);
  qtest::OnModalOnce("frmCloseTransaction", [&](QDialog& d) {
    auto* box = qtest::Child<QLineEdit>(d, "txtCollDist");
    box->clear();
    QTest::keyClicks(box, "-1x.5");
    EXPECT_EQ(box->text(), "-1.5");
    EXPECT_EQ(ui.Beeps(), 1) << "the x beeps and is dropped";
    QTest::keyRelease(box, Qt::Key_Return);  // its press went to a message box
    EXPECT_TRUE(d.isVisible());
    box->setText("2");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  Key(w, Qt::Key_F);
  EXPECT_EQ(g.card.Tickets(1).Collected, M("2"));
}

// With ticket printing off the dialog prints on demand: the printer prepared and the job sent;
// a printer that cannot start is reported, and nothing is committed.
TEST_F(WindowTest, PrintTicketsForTransactionPreparesThePrinterAndSendsTheJob) {
  g.card.MaxTransInPrinter = 5;
  q::frmTransaction& w = Open();
  onHeader = [] { NewTicket(1, 1, {kWin2}); };
  Key(w, Qt::Key_S);
  qtest::OnModalOnce("frmCloseTransaction", [&](QDialog& d) {
    EXPECT_TRUE(qtest::Child<QPushButton>(d, "cmdPrintTickets")->isVisible());
    qtest::Click(d, "cmdPrintTickets");
    EXPECT_EQ(printer.EndedJobs(), 1);
    EXPECT_EQ(printer.LastJob().Pages[0].Lines[0].Items.size(), 0u);
    EXPECT_EQ(printer.LastJob().Pages[0].Lines[1].Items[0].FontName, "Courier");
    printer.SetNoPrinter(true);
    qtest::Click(d, "cmdPrintTickets");
    EXPECT_EQ(ui.LastBox().Prompt.rfind("The system has detected an unexpected error.", 0), 0u);
    EXPECT_NE(ui.LastBox().Prompt.find("482"), std::string::npos);
    EXPECT_TRUE(d.isVisible());
    qtest::Click(d, "cmdCancel");
  });
  Key(w, Qt::Key_F);
  EXPECT_EQ(g.card.LastTicketNbr, 0);
  EXPECT_EQ(g.betting.PendingPrintCount, 0);
}

TEST_F(WindowTest, ClosingAsksToKeepTheChanges) {
  plat::SaveSetting("Quendle", "Settings", "TranLeft", "1500");
  plat::SaveSetting("Quendle", "Settings", "TranTop", "1200");
  q::frmTransaction* w = &Open();
  onHeader = [] { NewTicket(1, 1, {kWin2}); };
  Key(*w, Qt::Key_S);
  // Cancel keeps it open; Yes with the closing dialog cancelled too.
  ui.Answer(q::vbCancel);
  EXPECT_FALSE(q::frmTransaction::CloseCurrent());
  EXPECT_EQ(ui.LastBox().Prompt, "Do you wish to keep your changes?");
  EXPECT_EQ(ui.LastBox().Title, "Betting Window Transaction");
  EXPECT_EQ(ui.LastBox().Style & 7, q::vbYesNoCancel);
  EXPECT_TRUE(g.AbortFlag);
  ui.Answer(q::vbYes);
  qtest::OnModalOnce("frmCloseTransaction", [](QDialog& d) { qtest::Click(d, "cmdCancel"); });
  EXPECT_FALSE(q::frmTransaction::CloseCurrent());
  EXPECT_EQ(q::frmTransaction::Current(), w);
  // Yes and OK: finished, then closed.
  ui.Answer(q::vbYes);
  qtest::OnModalOnce("frmCloseTransaction", [](QDialog& d) { qtest::Click(d, "cmdOK"); });
  EXPECT_TRUE(q::frmTransaction::CloseCurrent());
  EXPECT_EQ(g.card.Tickets(1).Bettor, 1);
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "TranLeft"), "1500") << "unmoved: written back as read";
  // No drops the transaction.
  w = &Open();
  Key(*w, Qt::Key_S);
  ui.Answer(q::vbNo);
  EXPECT_TRUE(q::frmTransaction::CloseCurrent());
  EXPECT_EQ(g.card.LastTicketNbr, 1);
}

TEST_F(WindowTest, TrashStartsAfreshAndQuitSendsTheHeldJob) {
  g.card.PrintTicketsOn = true;
  g.card.MaxTransInPrinter = 3;
  q::frmTransaction* w = &Open();
  onHeader = [] { NewTicket(1, 1, {kWin2}); };
  Key(*w, Qt::Key_S);
  ui.Answer(q::vbNo);
  Key(*w, Qt::Key_T);
  EXPECT_EQ(ui.LastBox().Prompt, "Are you sure you want to trash this transaction?");
  EXPECT_EQ(ui.Beeps(), 0);
  EXPECT_EQ(q::frmTransaction::Current(), w);
  ui.Answer(q::vbYes);
  Key(*w, Qt::Key_T);
  q::frmTransaction* fresh = q::frmTransaction::Current();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, w) << "closed and opened again";
  EXPECT_EQ(g.betting.TranTicketCount, 0);
  EXPECT_EQ(g.betting.NewTicketCount, 0);
  // One finished transaction waits in the open job; Quit sends it.
  onHeader = [] { NewTicket(1, 1, {kWin2}); };
  Key(*fresh, Qt::Key_S);
  qtest::OnModalOnce("frmCloseTransaction", [](QDialog& d) { qtest::Click(d, "cmdOK"); });
  Key(*fresh, Qt::Key_F);
  EXPECT_EQ(g.betting.PendingPrintCount, 1);
  EXPECT_EQ(printer.EndedJobs(), 0);
  QTest::keyClick(Grid(*fresh), Qt::Key_Escape);
  EXPECT_EQ(q::frmTransaction::Current(), nullptr);
  EXPECT_EQ(printer.EndedJobs(), 1);
  EXPECT_EQ(g.betting.PendingPrintCount, 0);
}

// A whole transaction from the keyboard: S sells, F finishes, the amount is typed where the
// focus starts and Enter there is OK.
TEST_F(WindowTest, ATransactionIsDoneFromTheKeyboardAlone) {
  q::frmTransaction& w = Open();
  EXPECT_EQ(qtest::TabOrder(&w), (std::vector<QString>{"flxTran", "cmdNew", "cmdEdit", "cmdCash", "cmdDelete", "cmdOK",
                                                        "cmdCancel", "cmdClose", "cmdHelp", "cmdRelease"}));
  onHeader = [] { NewTicket(1, 1, {kWin2, kPlace3}); };
  Key(w, Qt::Key_S);
  qtest::OnModalOnce("frmCloseTransaction", [&](QDialog& d) {
    EXPECT_EQ(qtest::TabOrder(&d), (std::vector<QString>{"txtCollDist", "cmdOK", "cmdCancel", "cmdHelp", "cmdPrintTickets"}));
    QWidget* focus = d.focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), "txtCollDist");
    static_cast<QLineEdit*>(focus)->selectAll();
    QTest::keyClicks(focus, "5");
    QTest::keyClick(focus, Qt::Key_Return);
  });
  Key(w, Qt::Key_F);
  EXPECT_EQ(g.card.Tickets(1).Collected, M("5"));
  EXPECT_EQ(Grid(w)->Rows(), 1);
}

TEST_F(WindowTest, TheClosingDialogsHelpAndTheWindowsTopics) {
  q::frmTransaction& w = Open();
  onHeader = [] { NewTicket(1, 1, {kWin2}); };
  Key(w, Qt::Key_S);
  qtest::OnModalOnce("frmCloseTransaction", [](QDialog& d) {
    EXPECT_EQ(q::HelpContextIdOf(&d), 4026);
    qtest::Click(d, "cmdHelp");
    qtest::Click(d, "cmdCancel");
  });
  Key(w, Qt::Key_F);
  EXPECT_EQ(shell.Calls(), std::vector<std::string>{"DisplayHelp 4026"});
  EXPECT_EQ(q::HelpContextIdOf(Grid(w)), 4025) << "F1 in the window";
  q::HelpBook book = q::HelpBook::Load(QStringLiteral(QUENDLE_HELP_DIR "/Qndhelp.html"));
  for (int topic : {4025, 4026}) {
    ASSERT_NE(book.Topic(topic), nullptr) << topic;
    EXPECT_FALSE(book.Topic(topic)->Title.isEmpty());
  }
}

}  // namespace
