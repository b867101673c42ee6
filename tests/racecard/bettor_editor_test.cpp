// The bettor editor: what it shows, its checks with their messages, saving, and the ways it
// closes.
#include "racecard/frmEditBettor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "racecard/bettor_card.h"
#include "racecard/bettor_editor.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"

using namespace q;

namespace {

// Drives the bettor editor through its widgets and checks what it shows, what it writes to the
// running card and how each way of closing it ends. The fixture fills the global card, and Open
// hands the bettor over in g.SelBettor, where 0 stands for a new one. Results come back through
// the same globals: SelBettor, AbortFlag, DataChanged and the bettor table. Message boxes are
// recorded by the fixture's ui, so an answer has to be set before the action that raises the
// question.
constexpr const char* kNameRequired = "Bettor Name is required.";
constexpr const char* kNameTaken = "Bettor with this name already exists!";
constexpr const char* kKeepChanges = "Do you wish to keep your changes?";

class EditBettorTest : public qtest::UiTest {
 protected:
  // The order of the calls fixes the numbers: Carter is 1, the deleted slot 2 and baker 3. Several
  // tests count on slot 2 being blank and free of tickets.
  EditBettorTest() {
    InitStoreAtStartup();
    carter = c.Bettor("Carter", "c@example.org", "555-0100", "front row");
    c.Bettor("");  // deleted, no tickets
    baker = c.Bettor("baker");
  }
  // The editor on `bettor`, shown as the program shows it.
  std::unique_ptr<frmEditBettor> Open(int16_t bettor) {
    // The dialog takes no bettor argument, so the number has to be in the global before the dialog
    // is built and shown.
    g.SelBettor = bettor;
    auto dlg = std::make_unique<frmEditBettor>(nullptr);
    dlg->show();
    dlg->activateWindow();
    // Focus checks and key clicks need an active window. EXPECT is used because ASSERT returns
    // without a value and would not compile in a function that returns the dialog.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    return dlg;
  }
  // Holds a reference to g.card, so bettors and tickets added through it go straight into the card
  // the editor reads.
  btest::BettorCard c;
  qtest::RecordingShell shell;
  int16_t carter = 0, baker = 0;
};

TEST_F(EditBettorTest, OpensOnTheBettorWithWhatItsTicketsCameTo) {
  int32_t t1 = c.Ticket(carter, 1, Money::Cents(800), Money::Cents(420));
  int32_t t4 = c.Ticket(carter, 4, Money::Cents(1100), Money{});
  // The costs are 2.00 + 6.00 on the first ticket and 6.00 + 5.00 on the second, 19.00 in all. The
  // amounts add up to only 10.00, so a sum over the wrong field would show.
  c.Bet(t1, 1, btWin, Money::Cents(200), Money::Cents(200));
  c.Bet(t1, 1, btAcrossTheBoard, Money::Cents(200), Money::Cents(600));
  c.Bet(t4, 4, btExacta, Money::Cents(100), Money::Cents(600), true);
  c.Bet(t4, 4, btPlace, Money::Cents(500), Money::Cents(500));
  auto dlg = Open(carter);
  EXPECT_EQ(dlg->windowTitle(), "Edit Bettor");
  EXPECT_EQ(dlg->txtBettorName->text(), "Carter");
  EXPECT_EQ(dlg->txtBettorPhone->text(), "555-0100");
  EXPECT_EQ(dlg->txtBettorEmail->text(), "c@example.org");
  EXPECT_EQ(dlg->txtBettorInfo->toPlainText(), "front row");
  EXPECT_EQ(dlg->lblBetAmt->text(), " 19") << "what the four bets cost, not their per-combination amounts (10)";
  EXPECT_EQ(dlg->lblWonAmt->text(), " 4.2");
  EXPECT_TRUE(dlg->lblBetAmt->font().bold());
  // Filling the boxes while opening must not count as an edit, or closing an untouched editor
  // would ask about changes.
  EXPECT_FALSE(dlg->FieldsChanged);

  // A new bettor has empty totals, while a stored bettor without tickets, such as baker below,
  // shows a zero.
  auto fresh = Open(0);
  EXPECT_EQ(fresh->txtBettorName->text(), "");
  EXPECT_EQ(fresh->lblBetAmt->text(), "");
  EXPECT_EQ(fresh->lblWonAmt->text(), "");
  EXPECT_FALSE(fresh->FieldsChanged);

  auto none = Open(baker);
  EXPECT_EQ(none->lblBetAmt->text(), " 0");
}

TEST_F(EditBettorTest, OkChecksTheNameWithTheseMessages) {
  struct Case {
    int16_t bettor;
    const char* name;
    const char* message;  // nullptr: saved
    int style;
  };
  // The rows run in order on one card. The fifth saves "carter" into deleted slot 2, which the
  // check after the loop reads; the last row still passes because names are compared with their
  // case and a bettor's own name does not count as taken.
  const Case cases[] = {
      {0, "", kNameRequired, vbOKOnly},
      {carter, "", kNameRequired, vbOKOnly},
      {0, "Carter", kNameTaken, vbOKOnly + vbExclamation},
      {baker, "Carter", kNameTaken, vbOKOnly + vbExclamation},
      {0, "carter", nullptr, 0},
      {carter, "Carter", nullptr, 0},  // keeping its own name
  };
  for (const Case& k : cases) {
    // A refused row leaves its box and a set AbortFlag behind, so both are reset before the next
    // row.
    ui.Clear();
    g.AbortFlag = false;
    auto dlg = Open(k.bettor);
    dlg->txtBettorName->setText(QString::fromLatin1(k.name));
    // Starting in the phone box tells the two refusals apart: a taken name pulls the focus to the
    // name box, a missing one leaves it here.
    dlg->txtBettorPhone->setFocus();
    qtest::Click(*dlg, "cmdOK");
    if (!k.message) {
      EXPECT_TRUE(ui.Boxes().empty()) << k.name;
      EXPECT_FALSE(dlg->isVisible()) << k.name;
      EXPECT_FALSE(g.AbortFlag);
      continue;
    }
    ASSERT_EQ(ui.Boxes().size(), 1u) << k.name;
    EXPECT_EQ(ui.LastBox().Prompt, k.message);
    EXPECT_EQ(ui.LastBox().Style, k.style);
    EXPECT_EQ(ui.LastBox().Title, "Quendle");
    EXPECT_EQ(ui.Events().front(), "beep") << "one beep before the message";
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(g.AbortFlag);
    // Compares addresses, not text. It works because the rows hold the kNameTaken pointer itself;
    // a row with the message spelled out could take the wrong branch.
    if (k.message == kNameTaken) {
      EXPECT_TRUE(dlg->txtBettorName->hasFocus());
      EXPECT_EQ(dlg->txtBettorName->selectedText(), k.name);
    } else {
      EXPECT_TRUE(dlg->txtBettorPhone->hasFocus()) << "the focus is not moved";
    }
  }
  EXPECT_EQ(g.card.Bettors(2).Name, "carter") << "the new bettor took the deleted slot";
}

TEST_F(EditBettorTest, SavingANewBettorLeavesItsNumberAndMarksTheCardChanged) {
  // The deleted slot 2 still has a ticket: the new bettor must not inherit it.
  c.Ticket(2, 1, Money::Cents(1000));
  auto dlg = Open(0);
  dlg->txtBettorName->setText("Dunn, Lee");
  dlg->txtBettorPhone->setText("555-0199");
  dlg->txtBettorEmail->setText("lee@example.org");
  dlg->txtBettorInfo->setPlainText("Row 3\nSeat 9");
  qtest::Click(*dlg, "cmdOK");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  // Slots 1 to 3 exist and a ticket names blank slot 2, so the new bettor is appended as 4 and its
  // number comes back in SelBettor.
  EXPECT_EQ(g.SelBettor, 4);
  EXPECT_EQ(g.card.BettorCount, 4);
  const Bettor& b = g.card.Bettors(4);
  EXPECT_EQ(b.Name, "Dunn, Lee");
  EXPECT_EQ(b.Phone, "555-0199");
  EXPECT_EQ(b.Email, "lee@example.org");
  EXPECT_EQ(b.Info, "Row 3\nSeat 9");
  EXPECT_TRUE(g.DataChanged);
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_FALSE(dlg->FieldsChanged);
}

TEST_F(EditBettorTest, OkWithoutAChangeClosesAndLeavesTheCardUnchanged) {
  // Taken before the editor opens, so the comparison below also shows a change outside Carter's
  // record.
  const RaceCard before = g.card;
  auto dlg = Open(carter);
  qtest::Click(*dlg, "cmdOK");
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(g.card, before);
  EXPECT_EQ(g.SelBettor, carter);
}

TEST_F(EditBettorTest, CancelAndEscDropTheEditsWithoutAsking) {
  for (bool byKey : {false, true}) {
    auto dlg = Open(carter);
    dlg->txtBettorName->setText("Changed");
    // Esc is typed in the edited box itself, so the test fails if that box keeps the key from the
    // dialog.
    dlg->txtBettorName->setFocus();
    if (byKey) QTest::keyClick(dlg->txtBettorName, Qt::Key_Escape);
    else qtest::Click(*dlg, "cmdCancel");
    EXPECT_FALSE(dlg->isVisible()) << byKey;
    EXPECT_TRUE(ui.Boxes().empty()) << byKey;
    EXPECT_EQ(g.card.Bettors(carter).Name, "Carter");
    EXPECT_FALSE(g.DataChanged);
  }
}

TEST_F(EditBettorTest, ClosingOtherwiseAsksWhetherToKeepTheChanges) {
  {
    // Untouched: no question.
    auto dlg = Open(carter);
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(ui.Boxes().empty());
  }
  {
    // Cancel keeps the window open; No closes without saving.
    auto dlg = Open(carter);
    dlg->txtBettorPhone->setText("555-0000");
    // Set before close(), because the question is asked and answered inside that call.
    ui.Answer(vbCancel);
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, kKeepChanges);
    EXPECT_EQ(ui.LastBox().Title, "Edit Bettor");
    EXPECT_EQ(ui.LastBox().Buttons(), vbYesNoCancel);
    // After Cancel the edit is still pending, so the second close asks again.
    ui.Answer(vbNo);
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(g.card.Bettors(carter).Phone, "555-0100");
  }
  {
    // Yes with an empty name fails the check and keeps the window open; SelBettor stays and
    // AbortFlag tells of the failed OK.
    ui.Clear();
    auto dlg = Open(0);
    dlg->txtBettorPhone->setText("555-0000");
    ui.Answer(vbYes);
    // Two boxes come up during this call: the question, answered Yes, and then the name message,
    // which is why LastBox holds the latter.
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(ui.LastBox().Prompt, kNameRequired);
    EXPECT_EQ(g.SelBettor, 0);
    EXPECT_TRUE(g.AbortFlag);
    // Yes with a name saves and closes.
    dlg->txtBettorName->setText("Eve");
    ui.Answer(vbYes);
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(g.card.Bettors(g.SelBettor).Name, "Eve");
    EXPECT_EQ(g.card.Bettors(g.SelBettor).Phone, "555-0000");
  }
}

TEST_F(EditBettorTest, TheBoxesSelectTheirTextOnFocusAndTabWalksThemInOrder) {
  auto dlg = Open(carter);
  dlg->txtBettorName->setFocus();
  std::vector<QString> walked;
  // Eight steps for seven stops, so the last one shows that Tab wraps round to the name box.
  for (int i = 0; i < 8; ++i) {
    QWidget* w = QApplication::focusWidget();
    walked.push_back(w->objectName());
    // The cast gives null for the information box and the buttons, so only the single-line boxes
    // must have their text selected.
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
    }
    QTest::keyClick(w, Qt::Key_Tab);
  }
  EXPECT_EQ(walked, (std::vector<QString>{"txtBettorName", "txtBettorPhone", "txtBettorEmail", "txtBettorInfo", "cmdOK",
                                          "cmdCancel", "cmdHelp", "txtBettorName"}));
  EXPECT_EQ(dlg->txtBettorInfo->toPlainText(), "front row") << "Tab leaves the information box unchanged";
  // Enter presses no button: in the information box it starts a new line.
  dlg->txtBettorInfo->setFocus();
  QTest::keyClick(dlg->txtBettorInfo, Qt::Key_Return);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->txtBettorInfo->toPlainText().count('\n'), 1);
}

TEST_F(EditBettorTest, BothCallersOpenTheEditorThroughOneEntryPoint) {
  // The way the ticket chooser's Add New Bettor does it: SelBettor 0, then the editor.
  g.SelBettor = 0;
  // Registered before the call, because the editor runs modally and ShowEditBettor returns only
  // once this callback has closed it.
  qtest::OnModalOnce("frmEditBettor", [](QDialog& d) {
    qtest::SetText(d, "txtBettorName", "Fay");
    qtest::Click(d, "cmdOK");
  });
  ShowEditBettor(nullptr);
  EXPECT_EQ(g.SelBettor, 2);
  EXPECT_EQ(g.card.Bettors(2).Name, "Fay");

  // Cancelled: SelBettor stays 0.
  g.SelBettor = 0;
  qtest::OnModalOnce("frmEditBettor", [](QDialog& d) { qtest::Click(d, "cmdCancel"); });
  ShowEditBettor(nullptr);
  EXPECT_EQ(g.SelBettor, 0);
  EXPECT_EQ(qtest::ModalCount("frmEditBettor"), 2);
}

}  // namespace
