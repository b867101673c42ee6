// The bet entry: a ticket's bets shown and changed, the edit area under the keyboard, the checks
// of Accept Bet as they reach the operator, accepting and cancelling the ticket, its window keys,
// and the bet display opened from its grid.
#include "betting/frmPlaceBets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "betting/frmBetDisplay.h"
#include "betting/ticket_bets.h"
#include "betting/ticket_chooser.h"
#include "ticket_ui_fixture.h"
#include "core/ui_port.h"
#include "platform/flexgrid.h"
#include "shell/program_help.h"

using namespace q;

namespace {

class PlaceBetsTest : public ttest::TicketWindowTest {
 protected:
  // The bet entry on a new ticket of `race` for Alice, as the chooser hands it over.
  std::unique_ptr<frmPlaceBets> OpenNew(int16_t race = 2) {
    g.betting.TicketAction = kActNew;
    g.SelRace = race;
    StartNewTicket(race, 1, TakeNewTicketNumber());
    return Load();
  }
  // The bet entry on stored ticket `ticket`, brought in by Edit.
  std::unique_ptr<frmPlaceBets> OpenStored(const char* ticket) {
    g.betting.TicketAction = kActEdit;
    EXPECT_TRUE(ChooseTicketToEdit(ticket).Done);
    return Load();
  }
  std::unique_ptr<frmPlaceBets> Load() {
    auto entry = std::make_unique<frmPlaceBets>(nullptr);
    entry->Form_Load();
    Activate(*entry);
    return entry;
  }
  // One bet typed in from the amount box: amount, Enter, type key, Enter, picks each with Enter.
  void TypeBet(frmPlaceBets& w, const char* amount, char type, std::vector<const char*> picks, bool boxed = false) {
    w.txtBetAmt->setFocus();
    w.txtBetAmt->selectAll();
    Enter(amount);
    Type(std::string(1, type).c_str());
    Key(Qt::Key_Return);
    if (FocusedName() == "chkBoxed") {
      if (boxed) Key(Qt::Key_Space);
      Key(Qt::Key_Return);
    }
    for (const char* p : picks) Enter(p);
  }
  static int GridRows(frmPlaceBets& w) { return w.flxBets->Rows() - 1; }
};

TEST_F(PlaceBetsTest, AStoredTicketOpensWithItsBetsTotalsAndOriginalAmount) {
  g.card.Races(1).Results(1) = 0;
  auto w = OpenStored("1");
  EXPECT_EQ(w->windowTitle(), "Place Bet");
  EXPECT_EQ(w->fraTicket->title(), "Ticket # 1");
  EXPECT_EQ(w->lblRaceName->text(), " 1 - Maiden Sprint");
  EXPECT_EQ(w->lblBettorName->text(), "Alice Brown");
  ASSERT_EQ(GridRows(*w), 2);
  const char* row1[] = {"1", "$2.00", "$2.00", "Win", " ", " 3", "1"};
  const char* row2[] = {"2", "$6.00", "$1.00", "Exacta", "X", " 1,  2,  3", "2"};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(w->flxBets->TextMatrix(1, c), row1[c]) << c;
    EXPECT_EQ(w->flxBets->TextMatrix(2, c), row2[c]) << c;
  }
  EXPECT_EQ(w->flxBets->ColWidth(0), 0);
  EXPECT_EQ(w->flxBets->ColWidth(6), 0);
  EXPECT_EQ(w->lblAmtBet->text(), "$8.00");
  EXPECT_TRUE(w->lblOriginal->isVisible());
  EXPECT_EQ(w->lblOriginal->text(), "Original Amt Bet::");
  EXPECT_EQ(w->lblOriginalAmtBet->text(), "$8.00");
  EXPECT_EQ(FocusedName(), "txtBetAmt");
  // The quick amounts and the type buttons follow the race.
  EXPECT_EQ(w->cmdBetAmt[1]->text(), "$2.00");
  EXPECT_FALSE(w->cmdBetAmt[4]->isVisible());
  EXPECT_TRUE(w->cmdBetType[btPick6]->isEnabled());

  auto fresh = OpenNew();
  EXPECT_EQ(fresh->fraTicket->title(), "Ticket # 6");
  EXPECT_FALSE(fresh->lblOriginal->isVisible());
  EXPECT_FALSE(fresh->lblOriginalAmtBet->isVisible());
  EXPECT_EQ(GridRows(*fresh), 0);
}

TEST_F(PlaceBetsTest, OnARunRaceTheBetsAreOnlyLookedAtAndNothingIsStored) {
  auto w = OpenNew(2);
  TypeBet(*w, "2", 'w', {"4"});
  Key(Qt::Key_Return);  // Enter on Accept Bet
  Key(Qt::Key_F3);
  ASSERT_EQ(g.betting.TranTickets(1).Action, kActNew);
  // Race 2 runs while the transaction is open; the ticket is opened again.
  g.card.Races(2).Results(1) = 4;
  g.betting.TicketAction = g.betting.TranTickets(1).Action = kActENew;
  g.SelTicket = 6;
  w = Load();
  for (QWidget* c : std::initializer_list<QWidget*>{w->txtBetAmt, w->comBetType, w->cmdDelete, w->cmdAcceptBet,
                                                    w->chkBoxed, w->comPick[1], w->comPick[6], w->cmdBetAmt[1],
                                                    w->cmdBetType[btWin]})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_EQ(GridRows(*w), 1);
  w->flxBets->setRow(1);
  emit w->flxBets->Click();
  EXPECT_EQ(w->txtBetAmt->text(), "2.00") << "the bet is shown in the locked edit area";
  int beeps = ui.Beeps();
  Key(Qt::Key_F2);
  EXPECT_EQ(ui.Beeps(), beeps + 1);
  EXPECT_EQ(g.betting.TempBetCount, 1);
  EXPECT_TRUE(ui.Boxes().empty());
  Key(Qt::Key_T, Qt::ControlModifier);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(g.betting.TranTicketCount, 1) << "a ticket opened again stays";
}

TEST_F(PlaceBetsTest, ALetterOfATypeTheRaceDoesNotSellBeepsAndAcceptBetRefusesSuchABet) {
  Race& race = g.card.Races(2);
  race.BetTypeAllowed.Fill(false);
  race.BetTypeAllowed(btWin) = race.BetTypeAllowed(btPlace) = race.BetTypeAllowed(btExacta) = true;
  auto w = OpenNew(2);
  EXPECT_EQ(w->comBetType->count(), 3);
  EXPECT_FALSE(w->cmdBetType[btShow]->isEnabled());
  EXPECT_FALSE(w->cmdBetType[btAcrossTheBoard]->isEnabled());
  EXPECT_TRUE(w->cmdBetType[btExacta]->isEnabled());
  w->txtBetAmt->setText("2");
  w->comBetType->setFocus();
  for (const char* key : {"t", "a", "6", "x"}) {
    int beeps = ui.Beeps();
    Type(key);
    EXPECT_EQ(ui.Beeps(), beeps + 1) << key;
    EXPECT_EQ(w->EditBetType, 0) << key;
    EXPECT_EQ(w->comBetType->currentIndex(), -1) << key;
  }
  Type("e");
  EXPECT_EQ(w->EditBetType, btExacta);
  EXPECT_EQ(w->comBetType->currentText(), "Exacta");

  // A bet of the ticket whose type the race no longer sells cannot be stored again.
  g.betting.TempBetCount = 1;
  g.betting.TempBets.RedimPreserve(2);
  TranBet& old = g.betting.TempBets(1);
  old = TranBet{};
  old.TicketNbr = 6;
  old.Race = 2;
  old.BetType = btDailyDouble;
  old.Amount = old.Total = Money::Units(2);
  old.Picks(1) = 1;
  old.Picks(2) = 2;
  qtest::Click(*w, "cmdCancelBet");
  ASSERT_EQ(GridRows(*w), 1);
  w->flxBets->setRow(1);
  emit w->flxBets->Click();
  EXPECT_EQ(w->EditBetType, btDailyDouble);
  Key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(ui.LastBox().Prompt, "Bet Type is not valid!");
  EXPECT_TRUE(g.AbortFlag);
}

TEST_F(PlaceBetsTest, RefusedBetsShowTheirMessageAndSendTheOperatorToTheField) {
  auto w = OpenNew(2);
  TypeBet(*w, "1.5", 'w', {});  // leaving the amount box reports the minimum at once
  EXPECT_EQ(ui.LastBox().Prompt, "Minimum bet for this race is 2.");
  EXPECT_EQ(FocusedName(), "txtBetAmt");
  EXPECT_EQ(w->txtBetAmt->selectedText(), "1.50");

  ui.Clear();
  TypeBet(*w, "2", 'e', {"3", "3"});
  EXPECT_EQ(FocusedName(), "cmdAcceptBet");
  Key(Qt::Key_Return);
  EXPECT_EQ(ui.LastBox().Prompt, "Same bet number chosen for two picks!\r\nThis is not allowed for Exacta bets!");
  EXPECT_EQ(w->comPick[1]->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(w->comPick[2]->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(FocusedName(), "comPick(1)");
  EXPECT_EQ(g.betting.TempBetCount, 0);
  Type("1");  // typing makes the box white again
  EXPECT_EQ(w->comPick[1]->palette().color(QPalette::Base), QColor(255, 255, 255));

  // A Win without its pick: Enter keeps to the empty required box.
  qtest::Click(*w, "cmdCancelBet");
  TypeBet(*w, "2", 'w', {""});
  EXPECT_EQ(FocusedName(), "comPick(1)");
  Key(Qt::Key_F2);
  EXPECT_EQ(ui.LastBox().Prompt, "Win bets require one pick.");
}

TEST_F(PlaceBetsTest, ChangingABetThenTakingAnotherAsksToSaveIt) {
  auto w = OpenNew(2);
  TypeBet(*w, "2", 'w', {"1"});
  Key(Qt::Key_Return);
  TypeBet(*w, "3", 'p', {"2"});
  Key(Qt::Key_Return);
  ASSERT_EQ(GridRows(*w), 2);
  w->flxBets->setRow(1);
  emit w->flxBets->Click();
  EXPECT_EQ(g.betting.CurTempBet, 1);
  EXPECT_FALSE(w->BetChanged);
  w->txtBetAmt->setText("9");

  ui.Answer(vbCancel);
  w->flxBets->setRow(2);
  emit w->flxBets->Click();
  EXPECT_EQ(ui.LastBox().Prompt, "Do you want to save your changes to the displayed bet?");
  EXPECT_EQ(ui.LastBox().Style, vbYesNoCancel + vbExclamation);
  EXPECT_EQ(w->txtBetAmt->text(), "9") << "Cancel keeps the changed bet in the edit area";

  ui.Answer(vbNo);
  emit w->flxBets->Click();
  EXPECT_EQ(g.betting.CurTempBet, 2);
  EXPECT_EQ(w->txtBetAmt->text(), "3.00");
  EXPECT_EQ(g.betting.TempBets(1).Amount, Money::Units(2)) << "the change was dropped";

  ui.Answer(vbYes);
  w->txtBetAmt->setText("4");
  w->flxBets->setRow(1);
  emit w->flxBets->Click();
  EXPECT_EQ(g.betting.TempBets(2).Amount, Money::Units(4)) << "Yes stored the change first";
  EXPECT_EQ(g.betting.TempBetCount, 2) << "in place";
}

TEST_F(PlaceBetsTest, AcceptTicketAsksAboutTheDisplayedBetAndKeepsTheWindowOpenOnARefusal) {
  auto w = OpenNew(2);
  TypeBet(*w, "2", 'w', {"1"});
  ui.Answer(vbYes);
  Key(Qt::Key_F3);  // the Win is still in the edit area
  EXPECT_EQ(ui.LastBox().Prompt,
            "Displayed bet info has changed,\n\rDo you wish to save those changes before accepting the ticket?");
  EXPECT_EQ(ui.LastBox().Title, "Place Bet");
  EXPECT_FALSE(w->isVisible());
  const TranTicket& entry = g.betting.TranTickets(1);
  EXPECT_EQ(entry.NewAmtBet, Money::Units(2));
  EXPECT_EQ(g.betting.TranBetCount, 1);

  // Stored ticket 3 again, with an invalid bet displayed: the window stays open.
  w = OpenStored("3");
  TypeBet(*w, "2", 'e', {"5"});
  ui.Answer(vbYes);
  Key(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(ui.LastBox().Prompt, "Exacta bets require at least two picks!");
  EXPECT_TRUE(w->isVisible());
  ui.Answer(vbCancel);
  Key(Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(g.AbortFlag);
}

TEST_F(PlaceBetsTest, CancellingAChangedTicketAsksAndANewTicketGivesItsNumberBack) {
  auto w = OpenNew(2);
  EXPECT_EQ(g.betting.NewTicketCount, 1);
  TypeBet(*w, "2", 'w', {"1"});
  Key(Qt::Key_Return);
  ui.Answer(vbNo);
  Key(Qt::Key_Escape);
  EXPECT_EQ(ui.LastBox().Prompt, "Do you really want to cancel the changes to this ticket?");
  EXPECT_EQ(ui.LastBox().Style, vbYesNo);
  EXPECT_EQ(ui.LastBox().Title, "Place Bet");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(GridRows(*w), 1);
  ui.Answer(vbYes);
  w->close();  // the close box asks the same
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(g.betting.TranTicketCount, 0);
  EXPECT_EQ(g.betting.NewTicketCount, 0);
  EXPECT_EQ(g.betting.TranBetCount, 0);

  // Untouched, the new ticket goes without a question; the next one gets the same number.
  w = OpenNew(2);
  EXPECT_EQ(w->fraTicket->title(), "Ticket # 6");
  size_t boxes = ui.Boxes().size();
  Key(Qt::Key_Escape);
  EXPECT_EQ(ui.Boxes().size(), boxes);
  EXPECT_EQ(g.betting.NewTicketCount, 0);

  // Accepted without a bet, a new ticket is cancelled and keeps its number.
  w = OpenNew(2);
  Key(Qt::Key_F3);
  EXPECT_EQ(g.betting.TranTickets(1).Action, kActCanc);
  EXPECT_EQ(g.betting.NewTicketCount, 1);
}

TEST_F(PlaceBetsTest, ANewTicketOpenedAgainAndAcceptedUnchangedStaysInTheTransaction) {
  auto w = OpenNew(2);
  TypeBet(*w, "2", 'w', {"1"});
  Key(Qt::Key_Return);
  Key(Qt::Key_F3);
  ASSERT_EQ(g.betting.TranTicketCount, 1);
  // Opened again from the transaction summary, looked at, accepted.
  g.betting.TicketAction = g.betting.TranTickets(1).Action = kActENew;
  g.SelTicket = 6;
  w = Load();
  EXPECT_EQ(GridRows(*w), 1);
  Key(Qt::Key_F3);
  EXPECT_FALSE(w->isVisible());
  ASSERT_EQ(g.betting.TranTicketCount, 1) << "the sold ticket must not vanish";
  EXPECT_EQ(g.betting.TranTickets(1).Action, kActNew);
  EXPECT_EQ(g.betting.NewTicketCount, 1) << "its number stays its own";
  EXPECT_EQ(g.betting.TranBets(1).TicketNbr, 6);
  EXPECT_EQ(g.betting.TranBets(1).BetType, btWin);
}

TEST_F(PlaceBetsTest, APickErasedFromTheDisplayedBetIsAChangeOfTheBet) {
  g.card.Races(1).Results(1) = 0;
  g.card.Races(1).MinBet = Money::Units(1);
  auto w = OpenStored("1");
  w->flxBets->setRow(2);  // the boxed Exacta on 1, 2 and 3
  emit w->flxBets->Click();
  Settle();
  w->comPick[3]->setFocus();
  w->comPick[3]->lineEdit()->selectAll();
  Key(Qt::Key_Backspace);
  ASSERT_EQ(w->comPick[3]->currentIndex(), -1);
  EXPECT_TRUE(w->BetChanged);
  // Taking another bet asks to keep the change; Yes stores the Exacta boxed on two picks.
  ui.Answer(vbYes);
  w->flxBets->setRow(1);
  emit w->flxBets->Click();
  EXPECT_EQ(ui.LastBox().Prompt, "Do you want to save your changes to the displayed bet?");
  EXPECT_EQ(g.betting.TempBets(2).Picks(3), 0);
  EXPECT_EQ(g.betting.TempBets(2).Total, Money::Units(2)) << "two picks boxed: two combinations";
  EXPECT_TRUE(w->TicketChanged) << "so accepting the ticket keeps the change";
}

// F2 accepts the bet wherever the focus is. The pick box it is pressed in is emptied (and hidden,
// past pick 1) and loses the focus afterwards; that must not count as a change of the fresh edit
// area, or the next Accept Ticket asks about an empty bet.
TEST_F(PlaceBetsTest, F2FromAPickBoxLeavesTheEditAreaUnchanged) {
  struct Case {
    const char* name;
    char type;
    bool boxed;
    std::vector<const char*> picks;  // each with Enter; then F2 in the box that has the focus
    int focusedPick;
    int16_t betType;
    Money total;
  };
  const Case cases[] = {
      {"Win, its racer chosen with Down", 'w', false, {}, 1, btWin, Money::Units(2)},
      {"Daily Double, its second racer chosen with Down", 'd', false, {"1"}, 2, btDailyDouble, Money::Units(2)},
      {"Pick 3, its third racer chosen with Down", '3', false, {"1", "2"}, 3, btPick3, Money::Units(2)},
      {"boxed Exacta on two racers, the third box left empty", 'e', true, {"1", "2"}, 3, btExacta, Money::Units(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = OpenNew(2);
    TypeBet(*w, "2", c.type, c.picks, c.boxed);
    ASSERT_EQ(FocusedName(), "comPick(" + std::to_string(c.focusedPick) + ")");
    if (!c.boxed) Key(Qt::Key_Down);
    Key(Qt::Key_F2);
    ASSERT_EQ(g.betting.TempBetCount, 1);
    EXPECT_EQ(FocusedName(), "txtBetAmt");
    EXPECT_FALSE(w->BetChanged);
    const size_t boxes = ui.Boxes().size();
    Key(Qt::Key_F3);
    EXPECT_EQ(ui.Boxes().size(), boxes) << "nothing is asked";
    EXPECT_FALSE(w->isVisible());
    // Each case sells one more ticket with one bet, laid at the end of the transaction.
    const TranTicket& entry = g.betting.TranTickets(g.betting.TranTicketCount);
    const TranBet& bet = g.betting.TranBets(g.betting.TranBetCount);
    EXPECT_EQ(entry.Action, kActNew);
    EXPECT_EQ(entry.NewAmtBet, c.total);
    EXPECT_EQ(bet.TicketNbr, entry.TicketNbr);
    EXPECT_EQ(bet.BetType, c.betType);
    EXPECT_EQ(bet.Total, c.total);
  }
}

// Accepting a bet taken from the grid unchanged is no change of the ticket, also after another bet
// type filled the later pick lists that accepting the bet hides again.
TEST_F(PlaceBetsTest, ABetAcceptedUnchangedLeavesTheTicketUnchanged) {
  auto w = OpenStored("3");
  w->comBetType->setFocus();
  Type("e");
  ASSERT_TRUE(w->comPick[2]->isVisible());
  Key(Qt::Key_C, Qt::ControlModifier);
  w->flxBets->setRow(1);  // the Win on 4
  emit w->flxBets->Click();
  Key(Qt::Key_F2);
  ASSERT_EQ(g.betting.TempBetCount, 1);
  EXPECT_FALSE(w->TicketChanged);
  const size_t boxes = ui.Boxes().size();
  Key(Qt::Key_F3);
  EXPECT_EQ(ui.Boxes().size(), boxes) << "nothing is asked";
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(g.betting.TranTicketCount, 0) << "a stored ticket accepted unchanged leaves the transaction";
}

TEST_F(PlaceBetsTest, WindowKeysNeedTheirExactShiftState) {
  auto w = OpenNew(2);
  TypeBet(*w, "2", 'w', {"1"});
  Key(Qt::Key_F2, Qt::ShiftModifier);  // F2 with any modifier
  EXPECT_EQ(g.betting.TempBetCount, 1);
  TypeBet(*w, "2", 'p', {"2"});
  Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(g.betting.TempBetCount, 2);
  TypeBet(*w, "5", 's', {"3"});
  Key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);  // not Ctrl alone: nothing
  EXPECT_EQ(g.betting.TempBetCount, 2);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(w->txtBetAmt->text(), " ") << "Ctrl+C cancelled the bet";
  w->flxBets->setRow(1);
  emit w->flxBets->Click();
  ui.Answer(vbOK);
  Key(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ui.LastBox().Prompt, "Are you sure you want to delete this bet?");
  EXPECT_EQ(ui.LastBox().Style, vbOKCancel + vbExclamation);
  EXPECT_EQ(GridRows(*w), 1);
  EXPECT_TRUE(w->TicketChanged);
  Key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(w->isVisible());
  Key(Qt::Key_T, Qt::ControlModifier);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(g.betting.TranTickets(1).NewAmtBet, Money::Units(2)) << "the Place that is left";
}

TEST_F(PlaceBetsTest, ATickLeftInTheHiddenBoxedBoxMakesNoOtherBetBoxed) {
  auto w = OpenNew(2);
  TypeBet(*w, "2", 'e', {}, true);
  EXPECT_TRUE(w->chkBoxed->isChecked());
  EXPECT_EQ(w->comPick[6]->isVisible(), true) << "boxed: one box per runner, six at most";
  w->comBetType->setFocus();
  Type("w");
  EXPECT_FALSE(w->chkBoxed->isVisible());
  EXPECT_TRUE(w->chkBoxed->isChecked());
  Key(Qt::Key_Return);
  Enter("1");
  EXPECT_EQ(w->lblExtendedBetAmt->text(), "2.00");
  Key(Qt::Key_Return);
  ASSERT_EQ(g.betting.TempBetCount, 1);
  EXPECT_FALSE(g.betting.TempBets(1).Boxed);
  EXPECT_EQ(w->flxBets->TextMatrix(1, 4), " ");
}

TEST_F(PlaceBetsTest, DoubleClickingABetShowsItsPicksSpelledOut) {
  g.card.Races(1).Results(1) = 0;
  auto w = OpenStored("1");
  bool shown = false;
  qtest::OnModalOnce("frmBetDisplay", [&](QDialog& d) {
    auto& display = static_cast<frmBetDisplay&>(d);
    shown = true;
    EXPECT_EQ(display.windowTitle(), "Display Bet Pick's");
    EXPECT_EQ(display.flxPicks->Rows(), 5) << "picks 1, 2 (two racers) and 3";
    EXPECT_EQ(display.flxPicks->TextMatrix(3, 2), "Second String");
    QTest::keyClick(display.flxPicks, Qt::Key_A);
  });
  w->flxBets->setRow(2);
  emit w->flxBets->Click();
  emit w->flxBets->DblClick();
  EXPECT_TRUE(shown);
  EXPECT_EQ(g.SelBetSlot, 0);
  EXPECT_EQ(g.betting.CurTempBet, 2);
  EXPECT_EQ(w->txtBetAmt->text(), "1.00") << "the click before it put the bet into the edit area";
}

TEST_F(PlaceBetsTest, HelpAndF1OpenTheBetEntrysTopic) {
  InstallHelpKey();
  auto w = OpenNew(2);
  qtest::Click(*w, "cmdHelp");
  EXPECT_EQ(shell.Calls(), (std::vector<std::string>{"DisplayHelp 4030"}));
  Key(Qt::Key_F1);
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].Topic, 4030);
}

}  // namespace
