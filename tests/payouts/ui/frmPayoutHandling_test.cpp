/*
 * Drives the no-winner question from both ends. The first tests set SelBetType and MostCorrect in
 * the store, open the dialog and check the options it offers or the answer it leaves in
 * PayoutPolicy; the later ones let a calculation or PayoutHandlingPort open it, with an OnModal
 * handler acting as the operator. The two inputs must be in the store before the dialog is built,
 * and a handler must be registered before the call that blocks on the dialog.
 */
#include "payouts/frmPayoutHandling.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "payouts/card_builder.h"
#include "payouts/payouts_windows.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"

using namespace q;

namespace {

class PayoutHandlingTest : public qtest::UiTest {};

struct Opening {
  int16_t betType;
  int16_t mostCorrect;
  const char* label;
  bool mostShown;
  const char* selected;  // object name of the option selected at opening
};

}  // namespace

TEST_F(PayoutHandlingTest, OpensNamingThePoolWithTheOptionsItAllows) {
  InitStoreAtStartup();
  const Opening cases[] = {
      {btPlace, 0, "Place Bets", false, "optPayback"},
      {btTrifecta, 2, "Trifecta Bets", true, "optMost"},
      {btExacta, 0, "Exacta Bets", false, "optPayback"},
      {btPick6, 4, "Pick 6 Bets", true, "optMost"},
      {btAcrossTheBoard, 0, "Across the Board Bets", false, "optPayback"},
  };
  for (const Opening& c : cases) {
    g.payouts.SelBetType = c.betType;
    // This count goes with the offer of "Most": a Trifecta with 2 right shows and preselects
    // optMost, while an Exacta with 0 hides it and opens on optPayback.
    g.payouts.MostCorrect = c.mostCorrect;
    int beeps = ui.Beeps();
    frmPayoutHandling dlg(nullptr);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Payout Handling");
    EXPECT_EQ(dlg.lblBetType->text(), c.label);
    EXPECT_EQ(dlg.optMost->isVisible(), c.mostShown) << c.label;
    EXPECT_TRUE(dlg.optNoPay->isVisible() && dlg.optPayback->isVisible());
    EXPECT_TRUE(qtest::Child<QRadioButton>(dlg, c.selected)->isChecked()) << c.label;
    EXPECT_EQ(ui.Beeps(), beeps + 1) << "one beep every time it opens";
  }
}

TEST_F(PayoutHandlingTest, OkAndTheCloseBoxAnswerWithTheSelectedOptionWhileEnterAndEscDoNothing) {
  InitStoreAtStartup();
  g.payouts.SelBetType = btExacta;
  g.payouts.MostCorrect = 1;
  {
    frmPayoutHandling dlg(nullptr);
    dlg.optNoPay->setChecked(true);
    qtest::Click(dlg, "cmdOK");
    EXPECT_EQ(g.payouts.PayoutPolicy, "NoPay");
  }
  {
    g.payouts.PayoutPolicy = "NoPay";  // the answer for an earlier pool must not survive the close box
    frmPayoutHandling dlg(nullptr);
    dlg.show();
    dlg.close();
    EXPECT_EQ(g.payouts.PayoutPolicy, "Most");
  }
  {
    // The dialog has neither a default nor a cancel button: the keys leave the question open.
    g.payouts.SelBetType = btShow;
    g.payouts.PayoutPolicy = "NoPay";
    frmPayoutHandling dlg(nullptr);
    dlg.show();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      QTest::keyClick(dlg.cmdOK, key);
      EXPECT_TRUE(dlg.isVisible()) << key;
      EXPECT_EQ(g.payouts.PayoutPolicy, "NoPay") << key;
    }
    // MostCorrect was set to 1 above and is not reset here, yet the answer is "Payback": a Show
    // pool does not open on "Most" even so.
    dlg.reject();  // what the close box comes to
    EXPECT_EQ(g.payouts.PayoutPolicy, "Payback");
  }
}

TEST_F(PayoutHandlingTest, TheCalculationAsksTheDialogForAPoolWithoutWinners) {
  ptest::Card card;
  card.Race(1, {btWin, btPlace, btShow});
  card.Racers(1, 4);
  // The only bet is on racer 2, who is not among the finishers 1, 3 and 4, so the Win pool has
  // money but no winner and the calculation must ask.
  card.Bet("", 1, btWin, "2.00", {2});
  card.Results(1, {1, 3, 4});
  RegisterPayoutsWindows(Windows());
  std::vector<QString> labels;
  qtest::OnModal("frmPayoutHandling", [&](QDialog& d) {
    labels.push_back(qtest::Child<QLabel>(d, "lblBetType")->text());
    qtest::Child<QRadioButton>(d, "optNoPay")->setChecked(true);
    qtest::Click(d, "cmdOK");
  });
  card.Calc(1);
  // The port is global and would otherwise stay installed for the tests that follow.
  Port<NoWinnerPort>::Install(nullptr);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "Win Bets");
  EXPECT_EQ(g.card.Payouts(1, btWin, 1).Ratio, kRatioNoPay);
}

TEST_F(PayoutHandlingTest, HelpAsksTheShellAndTheQuestionBelongsToTheShellsWindow) {
  InitStoreAtStartup();
  g.payouts.SelBetType = btWin;
  qtest::RecordingShell shell;
  QWidget main;
  shell.OwnerWidget = &main;
  QWidget* owner = nullptr;
  qtest::OnModal("frmPayoutHandling", [&](QDialog& d) {
    // The parent is noted while the dialog is open, since the dialog may be gone once
    // AskPayoutHandling returns; the OK click is what lets that call return.
    owner = d.parentWidget();
    qtest::Click(d, "cmdHelp");
    qtest::Click(d, "cmdOK");
  });
  PayoutHandlingPort().AskPayoutHandling();
  EXPECT_EQ(owner, &main);
  EXPECT_EQ(shell.Calls(), std::vector<std::string>{"DisplayHelp 4056"});
  EXPECT_TRUE(ui.Boxes().empty());
}
