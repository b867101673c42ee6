// Whole tickets from the keyboard alone, opened as the betting window opens them: through its
// routines, the chooser handing the ticket to the bet entry.
#include <QDialog>

#include "core/ui_port.h"
#include "ticket_ui_fixture.h"

using namespace q;

namespace {

// Runs the chooser and the bet entry as real modal windows, one after the other, and checks the
// transaction they leave in g.betting. Each test first registers with OnModalOnce what the
// operator does in each window, then opens the chooser through the betting routines; the handlers
// run inside that call. The bet entry opens when the chooser hands it a ticket, so by the time the
// call returns both windows are done.
class TicketKeyboardTest : public ttest::TicketWindowTest {
 protected:
  // Start New Ticket, Edit a Ticket or Cash/Collect of the betting window.
  void BettingWindowOpensTheChooser(const char* action) {
    g.betting.TicketAction = action;
    Betting().ShowTicketHeader(&bettingWindow);
  }
  // A plain widget plays the betting window; the tests only need it as the owner that both dialogs
  // must have.
  QWidget bettingWindow;
};

TEST_F(TicketKeyboardTest, ANewTicketWithAWinABoxedTrifectaAndADailyDoubleIsSoldFromTheKeyboard) {
  qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
    Activate(chooser);
    EXPECT_EQ(chooser.parentWidget(), &bettingWindow);
    TakeRaceShownFor("c");  // race 2, the first open one, for Carla Diaz
  });
  qtest::OnModalOnce("frmPlaceBets", [&](QDialog& entry) {
    Activate(entry);
    EXPECT_EQ(entry.parentWidget(), &bettingWindow) << "owned by the betting window";
    EXPECT_EQ(FocusedName(), "txtBetAmt");
    TypeBet("5", "w", {"4"});                  // Win $5.00 on 4
    TypeBet("2", "t", {"1", "2", "3"}, true);  // Trifecta boxed, $2.00 on 1, 2 and 3
    TypeBet("2", "d", {"6", "6"});             // Daily Double on 6 in race 2 and 6 in race 3
    // No message may appear while the three bets are typed; if one did, its text is printed.
    EXPECT_TRUE(ui.Boxes().empty()) << ui.LastBox().Prompt;
    auto* grid = entry.findChild<QWidget*>(QStringLiteral("flxBets"));
    ASSERT_NE(grid, nullptr);
    Key(Qt::Key_Return, Qt::ControlModifier);  // Accept Ticket
  });
  BettingWindowOpensTheChooser(kActNew);

  EXPECT_EQ(qtest::ModalsShown(), (std::vector<QString>{"frmTicketHeader", "frmPlaceBets"}));
  ASSERT_EQ(g.betting.TranTicketCount, 1);
  const TranTicket& ticket = g.betting.TranTickets(1);
  EXPECT_EQ(ticket.Action, kActNew);
  EXPECT_EQ(ticket.TicketNbr, 6);
  EXPECT_EQ(ticket.Race, 2);
  EXPECT_EQ(ticket.Bettor, 3);
  // The ticket's amount is the sum of the bet totals, not of the amounts typed: 5 + 12 + 2 = 19.
  EXPECT_EQ(ticket.NewAmtBet, Money::Units(19));
  EXPECT_EQ(ticket.EntryAmount(), Money::Units(19));
  ASSERT_EQ(g.betting.TranBetCount, 3);
  struct Expected {
    int16_t type;
    long long amount, total;
    bool boxed;
    std::array<int16_t, 6> picks;
  };
  // A boxed Trifecta covers every finishing order of its three picks, 3 x 2 x 1 = 6, so $2.00
  // costs $12.00. Pick places left out here are 0, as they must be in the stored bet.
  const Expected bets[] = {{btWin, 5, 5, false, {4}},
                           {btTrifecta, 2, 12, true, {1, 2, 3}},
                           {btDailyDouble, 2, 2, false, {6, 6}}};
  // The transaction's bets count from 1 and the expected ones from 0, hence j + 1.
  for (int j = 0; j < 3; ++j) {
    const TranBet& b = g.betting.TranBets(j + 1);
    EXPECT_EQ(b.BetType, bets[j].type) << j;
    EXPECT_EQ(b.Amount, Money::Units(bets[j].amount)) << j;
    EXPECT_EQ(b.Total, Money::Units(bets[j].total)) << j;
    EXPECT_EQ(b.Boxed, bets[j].boxed) << j;
    EXPECT_EQ(b.Picks.items, bets[j].picks) << j;
    EXPECT_EQ(b.TicketNbr, 6) << j;
    EXPECT_EQ(b.Race, 2) << j;
    // Slot 0 marks a bet that has no place on the card yet.
    EXPECT_EQ(b.BetSlot, 0) << j;
  }
  EXPECT_EQ(g.betting.NewTicketCount, 1);
  EXPECT_EQ(g.SelTicket, 0);
}

TEST_F(TicketKeyboardTest, AStoredTicketIsEditedAndAnotherCollectedFromTheKeyboard) {
  qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
    Activate(chooser);
    Enter("3");  // Carla's Win of $10.00 in race 2
  });
  qtest::OnModalOnce("frmPlaceBets", [&](QDialog& entry) {
    Activate(entry);
    TypeBet("2.5", "s", {"1"});
    Key(Qt::Key_F3);
    EXPECT_FALSE(entry.isVisible());
  });
  BettingWindowOpensTheChooser(kActEdit);
  ASSERT_EQ(g.betting.TranTicketCount, 1);
  const TranTicket& edited = g.betting.TranTickets(1);
  EXPECT_EQ(edited.Action, kActEdit);
  // The stored $10.00 and the new $2.50 make $12.50. The stored part has been collected already,
  // so the entry itself amounts to $2.50.
  EXPECT_EQ(edited.NewAmtBet, Money::Cents(1250));
  EXPECT_EQ(edited.CollectTo, Money::Cents(1250));
  EXPECT_EQ(edited.EntryAmount(), Money::Cents(250)) << "only the new bet is still to collect";
  ASSERT_EQ(g.betting.TranBetCount, 2);
  EXPECT_EQ(g.betting.TranBets(1).BetSlot, 1) << "the stored bet keeps its slot";
  EXPECT_EQ(g.betting.TranBets(2).BetType, btShow);

  // Cash/Collect: Bob owes $5.00 on ticket 2.
  qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
    Activate(chooser);
    // The answer must be waiting before Enter, since the question about collecting opens during
    // that key.
    ui.Answer(vbOK);
    Enter("2");
    EXPECT_FALSE(chooser.isVisible());
  });
  BettingWindowOpensTheChooser(kActCash);
  EXPECT_EQ(ui.LastBox().Prompt, "Collect $5.00 for ticket # 2");
  // The edited ticket is still in the same transaction, so the collected one becomes the second
  // entry.
  ASSERT_EQ(g.betting.TranTicketCount, 2);
  EXPECT_EQ(g.betting.TranTickets(2).Action, kActCash);
  EXPECT_EQ(g.betting.TranTickets(2).EntryAmount(), Money::Units(5));
}

TEST_F(TicketKeyboardTest, ANewTicketLeftWithoutBetsGivesItsNumberBack) {
  // The second round shows that the number really was free again: had the first kept it, this one
  // would be offered 7.
  for (int opening = 0; opening < 2; ++opening) {
    qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
      Activate(chooser);
      TakeRaceShownFor("a");
    });
    qtest::OnModalOnce("frmPlaceBets", [&](QDialog& entry) {
      Activate(entry);
      EXPECT_EQ(g.betting.TranTickets(g.betting.CurTranTicket).TicketNbr, 6) << "the same number each time";
      // Leaving the bet entry without a bet drops the whole entry, so both the ticket count and
      // the count of numbers taken return to 0.
      Key(Qt::Key_Escape);
      EXPECT_FALSE(entry.isVisible());
    });
    BettingWindowOpensTheChooser(kActNew);
    EXPECT_EQ(g.betting.TranTicketCount, 0);
    EXPECT_EQ(g.betting.NewTicketCount, 0);
  }
  // The chooser closed without a ticket gives it back too.
  qtest::OnModalOnce("frmTicketHeader", [&](QDialog& chooser) {
    // Only the chooser's handler is registered, because Escape ends the sequence before any bet
    // entry opens.
    Activate(chooser);
    Key(Qt::Key_Escape);
  });
  BettingWindowOpensTheChooser(kActNew);
  EXPECT_EQ(g.betting.NewTicketCount, 0);
}

}  // namespace
