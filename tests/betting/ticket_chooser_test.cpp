// The ticket chooser's logic: its lists per mode, ticket numbers, the ticket number check, and
// what each mode brings into the transaction, with the exact messages and questions.
#include "betting/ticket_chooser.h"

#include "betting/ticket_bets.h"
#include "betting/tickets_fixture.h"
#include "core/race_helpers.h"
#include "core/ui_port.h"
#include "support/logic_fixture.h"

using namespace q;
using ttest::M;

namespace {

// Builds one small card for the chooser tests: races 1, 2 and 4 with three racers each, results
// for race 2 only, and two bettors. Race 3 is left out, so a position in a list and a race number
// cannot be mistaken for each other. Tests add tickets to the card, set the selection and action
// in the shared state g, call a chooser function, and then check its return value, the
// transaction's entries and the recorded boxes.
class TicketChooserTest : public qtest::LogicTest {
 protected:
  TicketChooserTest() {
    card.Race(1);
    card.Race(2);
    card.Race(4);
    card.Racers(1, 3);
    card.Racers(2, 3);
    card.Racers(4, 3);
    card.Results(2, 1);
    ann = card.Bettor("ann");
    bob = card.Bettor("Bob");
  }
  // Drops the Data of the entries, so a comparison covers wording and order alone; tests that care
  // about the number behind an entry check Data separately.
  std::vector<std::string> Texts(const std::vector<ListEntry>& list) {
    std::vector<std::string> t;
    for (const ListEntry& e : list) t.push_back(e.Text);
    return t;
  }
  ttest::CardBuilder card;
  int16_t ann = 0, bob = 0;
};

// Race 2 has results, so it is missing for New and Edit but can still be cashed. New has no entry
// for all races because a new ticket needs one definite race.
TEST_F(TicketChooserTest, TheRaceListOfEachModeLeadsWithItsAllEntryAndLeavesOutWhatCannotBeUsed) {
  EXPECT_EQ(Texts(ChooserRaceList(ChooserMode::New)), (std::vector<std::string>{"   1 - Race 1", "   4 - Race 4"}));
  EXPECT_EQ(Texts(ChooserRaceList(ChooserMode::Edit)),
            (std::vector<std::string>{" All w/out Results", "   1 - Race 1", "   4 - Race 4"}));
  std::vector<ListEntry> cash = ChooserRaceList(ChooserMode::Cash);
  EXPECT_EQ(Texts(cash), (std::vector<std::string>{" All Races", "   1 - Race 1", "   2 - Race 2", "   4 - Race 4"}));
  EXPECT_EQ(cash[0].Data, 0);
  EXPECT_EQ(cash[3].Data, 4);
  // The result is a zero-based position in the list, not a race number: "4" is found at position
  // 3. "0" finds the entry for all races through its Data of 0, so the same text gives -1 in the
  // New list, which has no such entry.
  EXPECT_EQ(FindTypedRace(cash, "0"), 0);
  EXPECT_EQ(FindTypedRace(cash, "4"), 3);
  EXPECT_EQ(FindTypedRace(cash, "3"), -1);
  EXPECT_EQ(FindTypedRace(ChooserRaceList(ChooserMode::New), "0"), -1);
}

// The leading blank is what sorts the special entries to the top. Letter case does not count in
// the order: "ann" stands before "Bob", though a plain character comparison would put the capital
// first.
TEST_F(TicketChooserTest, TheBettorListIsSortedWithTheBlankLedEntriesFirst) {
  card.Bettor("");  // deleted
  card.Bettor("Not Specified");  // not the dummy bettor: no leading blank
  int16_t dummy = FindOrAddDummyBettor();
  EXPECT_EQ(dummy, 5);
  EXPECT_EQ(g.card.BettorCount, 5);
  // Adding the dummy bettor lengthens the bettor table but must not mark the card as changed.
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(FindOrAddDummyBettor(), 5) << "found the second time, not added again";
  EXPECT_EQ(Texts(ChooserBettorList(ChooserMode::Cash)),
            (std::vector<std::string>{" All bettors", " Not Specified", "ann", "Bob", "Not Specified"}));
  std::vector<ListEntry> fresh = ChooserBettorList(ChooserMode::New);
  EXPECT_EQ(Texts(fresh), (std::vector<std::string>{" Not Specified", "ann", "Bob", "Not Specified"}));
  // Two bettors differ only by the leading blank, so Data is what tells them apart: 5 is the
  // dummy, 4 the ordinary bettor of that name.
  EXPECT_EQ(fresh[0].Data, 5);
  EXPECT_EQ(fresh[3].Data, 4);
}

// Edit selects by race, taking tickets whose race has no results, whatever their balance. Cash
// selects by balance, taking tickets that still have money to move, whether or not the race has
// results. Ticket 5 shows the difference: 4 bet less 4 won is a balance of 0, so it is listed for
// Edit and left out for Cash.
TEST_F(TicketChooserTest, TheTicketListOfEditAndCashTakesTheirOwnTickets) {
  int32_t open = card.Ticket(1, ann, "10", "10");               // 1: race 1, settled
  int32_t done = card.Ticket(2, ann, "2", "2", "8.40");         // 2: race 2 has results, owed 8.40
  int32_t bobs = card.Ticket(4, bob, "6", "0");                 // 3: to collect 6
  card.Ticket(4, 0);                                            // 4: number not in use
  int32_t evens = card.Ticket(1, bob, "4", "0", "4");           // 5: won what is owed: balance 0

  TicketList edit = ChooserTicketList(ChooserMode::Edit, 0, 0);
  ASSERT_EQ(edit.Columns.size(), 6u);
  EXPECT_STREQ(edit.Columns[5].Heading, "Distributed");
  EXPECT_EQ(edit.Columns[1].Width, 1500);
  // Of the five tickets, number 2 drops out for its race's results and number 4 for having no
  // bettor, which leaves 1, 3 and 5 in number order.
  ASSERT_EQ(edit.Rows.size(), 3u);
  EXPECT_EQ(edit.Rows[0], (std::vector<std::string>{"1", "ann", " 1 - Race 1", "$10.00", "$10.00", "$.00"}));
  EXPECT_EQ(edit.Rows[1][0], std::to_string(bobs));
  EXPECT_EQ(edit.Rows[2][0], std::to_string(evens));
  // Both filters apply together: tickets 1 and 5 are on race 1, but only 5 is Bob's.
  EXPECT_EQ(ChooserTicketList(ChooserMode::Edit, 1, bob).Rows.size(), 1u);
  EXPECT_EQ(ChooserTicketList(ChooserMode::Edit, 2, 0).Rows.size(), 0u) << "race 2 has results";

  TicketList cash = ChooserTicketList(ChooserMode::Cash, 0, 0);
  ASSERT_EQ(cash.Columns.size(), 7u);
  EXPECT_STREQ(cash.Columns[5].Heading, "Amt Won");
  ASSERT_EQ(cash.Rows.size(), 2u);
  EXPECT_EQ(cash.Rows[0], (std::vector<std::string>{std::to_string(done), "ann", " 2 - Race 2", "$2.00", "$2.00",
                                                     "$8.40", "$.00"}));
  EXPECT_EQ(cash.Rows[1][0], std::to_string(bobs));
  // Ann holds tickets 1 and 2; the first is settled, so only the one owed 8.40 remains.
  EXPECT_EQ(ChooserTicketList(ChooserMode::Cash, 0, ann).Rows.size(), 1u);
  (void)open;
}

// A 16-bit number ends at 32767, so 40000 would be spoiled wherever a ticket number passed through
// int16_t. The list, the new number and the check of typed text are each tried beyond that limit.
TEST_F(TicketChooserTest, TicketListsAndNumbersGoPastThirtyTwoThousand) {
  g.card.Tickets.Redim(40001);
  g.card.LastTicketNbr = 40000;
  Ticket& t = g.card.Tickets(40000);
  t = Ticket{40000, 1, bob, M("5"), Money{}, Money{}, Money{}, 0, -1};
  TicketList cash = ChooserTicketList(ChooserMode::Cash, 0, 0);
  ASSERT_EQ(cash.Rows.size(), 1u);
  EXPECT_EQ(cash.Rows[0][0], "40000");
  EXPECT_EQ(TakeNewTicketNumber(), 40001);
  EXPECT_TRUE(CheckTicketNumber("40000"));
  EXPECT_EQ(g.SelTicket, 40000);
  // A selection that is already set is accepted without reading the text, so it has to be cleared
  // or the next check would pass on 40000 and prove nothing about 40001.
  g.SelTicket = 0;
  StartNewTicket(1, bob, 40001);
  EXPECT_TRUE(CheckTicketNumber("40001"));
}

// A new number is the last stored one plus the count of new tickets: 12 + 1 = 13, then 12 + 2 =
// 14. Giving one back lowers the count to 1, so 14 is handed out again and the count ends at 2.
TEST_F(TicketChooserTest, NewTicketNumbersFollowTheLastStoredNumberAndComeBackWhenGivenBack) {
  g.card.LastTicketNbr = 12;
  EXPECT_EQ(TakeNewTicketNumber(), 13);
  EXPECT_EQ(TakeNewTicketNumber(), 14);
  GiveBackNewTicketNumber();
  EXPECT_EQ(TakeNewTicketNumber(), 14);
  EXPECT_EQ(g.betting.NewTicketCount, 2);
}

// Stored numbers end at 2 and three new ones have been taken, so 3 to 5 are the new range. A
// number in that range is valid only while a live entry carries it: 3 has one, 4 is cancelled, 5
// never got an entry, and 6 lies past the range.
TEST_F(TicketChooserTest, OnlyTicketsInUseAndNewTicketsOfThisTransactionAreValidNumbers) {
  card.Ticket(1, ann, "2");  // 1
  card.Ticket(1, 0);         // 2: not in use
  g.betting.NewTicketCount = 3;
  g.betting.TicketAction = kActNew;
  StartNewTicket(1, ann, 3);
  StartNewTicket(1, ann, 4);
  g.betting.TranTickets(2).Action = kActCanc;  // accepted without bets
  struct Case {
    const char* box;
    bool valid;
  };
  // Besides the numbers in and out of use, the box may hold nothing, a letter, or digits too large
  // for a 32-bit number; these must end in the same refusal, not in a conversion error.
  const Case cases[] = {{"1", true}, {"0", false}, {"", false},  {"2", false}, {"3", true},
                        {"4", false}, {"5", false}, {"6", false}, {"x", false}, {"99999999999", false}};
  for (const Case& c : cases) {
    ui.Clear();
    // The selection and the abort flag outlive a call, so both are cleared for each case;
    // otherwise an accepted number would carry over into the next one.
    g.SelTicket = 0;
    g.AbortFlag = false;
    EXPECT_EQ(CheckTicketNumber(c.box), c.valid) << c.box;
    EXPECT_EQ(g.AbortFlag, !c.valid) << c.box;
    if (c.valid) {
      EXPECT_EQ(ui.Boxes().size(), 0u);
      continue;
    }
    EXPECT_EQ(g.SelTicket, 0);
    EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "box:Invalid Ticket Number for this file!"})) << c.box;
    EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
  }
  // A number set by a double-click is taken without reading the box.
  g.SelTicket = 1;
  EXPECT_TRUE(CheckTicketNumber("garbage"));
}

// The race and the bettor are each required, and a refusal beeps once, shows its message and
// leaves the transaction without an entry.
TEST_F(TicketChooserTest, NewModeNeedsARaceAndABettorAndAppendsAnEmptyNewEntry) {
  EXPECT_FALSE(StartNewTicket(std::nullopt, ann, 1).Done);
  EXPECT_EQ(ui.LastBox().Prompt, "Please select a race for the ticket!");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  ChooserStep noBettor = StartNewTicket(1, std::nullopt, 1);
  EXPECT_EQ(noBettor.Focus, ChooserFocus::BettorBox);
  EXPECT_EQ(ui.LastBox().Prompt, "Please select a bettor for the ticket!");
  EXPECT_EQ(ui.Beeps(), 2);
  EXPECT_EQ(g.betting.TranTicketCount, 0);

  ASSERT_TRUE(StartNewTicket(4, bob, 7).Done);
  ASSERT_EQ(g.betting.TranTicketCount, 1);
  EXPECT_EQ(g.betting.CurTranTicket, 1);
  // The whole entry is compared, so its fields not set here must still hold their defaults; a new
  // ticket starts without any amounts.
  TranTicket expected;
  expected.TicketNbr = 7;
  expected.Race = 4;
  expected.Bettor = bob;
  expected.Action = kActNew;
  EXPECT_EQ(g.betting.TranTickets(1), expected);
}

// Ticket entries and bets are copied from the card into the transaction, and the copies must
// appear once however often the ticket is chosen.
TEST_F(TicketChooserTest, EditBringsAStoredTicketInOnceWithItsOwnBetsInSlotOrder) {
  int32_t mine = card.Ticket(1, ann, "7", "7");
  int32_t other = card.Ticket(1, bob, "2", "2");
  card.Bet(mine, 1, btWin, "2", {1}).Payoff = M("4.20");
  card.Bet(other, 2, btPlace, "2", {2});
  card.Bet(mine, 3, btExacta, "5", {1, 3});
  g.card.Bets(1, 3).WinCombos = 1;
  g.card.Bets(1, 3).CorrectPicks = 2;
  card.Bet(mine, 4, btShow, "9", {3});
  ClearBetSlot(1, 4);  // freed: keeps its ticket number but is no bet

  g.betting.TicketAction = kActEdit;
  ASSERT_TRUE(ChooseTicketToEdit(std::to_string(mine)).Done);
  ASSERT_EQ(g.betting.TranTicketCount, 1);
  const TranTicket& e = g.betting.TranTickets(1);
  EXPECT_EQ(e.Action, kActEdit);
  EXPECT_EQ(e.AmtBet, M("7"));
  EXPECT_EQ(e.NewAmtBet, M("7"));
  // The targets start from the stored ticket: 7 bet and 7 already collected leave nothing to move,
  // so the entry's amount is zero until the bets change.
  EXPECT_EQ(e.CollectTo, M("7"));
  EXPECT_EQ(e.DistributeTo, Money{});
  EXPECT_EQ(e.EntryAmount(), Money{});
  // Slot 2 belongs to the other ticket and slot 4 was freed, so only slots 1 and 3 are copied.
  // Each copy keeps its slot number and its results, such as the payoff and winning combinations.
  ASSERT_EQ(g.betting.TranBetCount, 2);
  const TranBet& win = g.betting.TranBets(1);
  const TranBet& exacta = g.betting.TranBets(2);
  EXPECT_EQ(win.BetSlot, 1);
  EXPECT_EQ(win.Payoff, M("4.20"));
  EXPECT_EQ(win.Race, 1);
  EXPECT_EQ(exacta.BetSlot, 3);
  EXPECT_EQ(exacta.WinCombos, 1);
  EXPECT_EQ(exacta.CorrectPicks, 2);
  EXPECT_EQ(exacta.Picks(2), 3);
  EXPECT_EQ(g.betting.SelTranBet, 2);

  // The second time: the same entry, opened again.
  g.SelTicket = 0;
  ASSERT_TRUE(ChooseTicketToEdit(std::to_string(mine)).Done);
  EXPECT_EQ(g.betting.TranTicketCount, 1);
  // Reopening changes the entry's own action to kActReEd, while the action of the current
  // operation stays kActEdit.
  EXPECT_EQ(g.betting.TranTickets(1).Action, kActReEd);
  EXPECT_EQ(g.betting.TicketAction, kActEdit);
  EXPECT_EQ(g.betting.TranBetCount, 2);

  // Removed from the transaction, then brought in again: its bets are copied afresh, once.
  g.betting.TranTickets(1).Action = kActCanc;
  // With its number cleared, the entry no longer matches the ticket, so choosing the ticket has to
  // bring it in anew. The old bet copies still carry the number at this point, and would make four
  // bets if they were kept beside the fresh ones.
  g.betting.TranTickets(1).TicketNbr = 0;
  g.SelTicket = 0;
  ASSERT_TRUE(ChooseTicketToEdit(std::to_string(mine)).Done);
  int live = 0;
  for (int j = 1; j <= g.betting.TranBetCount; ++j) live += g.betting.TranBets(j).TicketNbr == mine;
  EXPECT_EQ(live, 2);
}

// A ticket made in this transaction is not on the card yet, so editing it reopens its entry under
// kActENew, and here the current action follows too. The second pass shows that an entry already
// in that state stays in it.
TEST_F(TicketChooserTest, EditOfANewTicketOfThisTransactionReopensItAndTicketsOfRunRacesAreRefused) {
  int32_t run = card.Ticket(2, ann, "2", "2");
  g.betting.NewTicketCount = 1;
  StartNewTicket(1, bob, 2);
  g.betting.TicketAction = kActEdit;
  for (int time = 0; time < 2; ++time) {
    g.SelTicket = 0;
    ASSERT_TRUE(ChooseTicketToEdit("2").Done);
    EXPECT_EQ(g.betting.TranTickets(1).Action, kActENew);
    EXPECT_EQ(g.betting.TicketAction, kActENew);
    // Each choice starts from Edit mode, and the call before has just replaced that action.
    g.betting.TicketAction = kActEdit;
  }
  g.SelTicket = 0;
  ChooserStep refused = ChooseTicketToEdit(std::to_string(run));
  EXPECT_FALSE(refused.Done);
  EXPECT_EQ(refused.Focus, ChooserFocus::TicketBox);
  EXPECT_EQ(ui.LastBox().Prompt, "The race for this ticket is complete!\n\rBets on this ticket cannot be edited!");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(g.SelTicket, 0);
  EXPECT_EQ(g.betting.TranTicketCount, 1);
}

// The stored ticket's balance picks the question. Settling it means collecting up to the amount
// bet and paying out up to the amount won, so CollectTo and DistributeTo are totals, not the sums
// still open.
TEST_F(TicketChooserTest, CashingOneTicketAsksWithItsBalanceAndBringsItInToSettleIt) {
  int32_t owes = card.Ticket(1, ann, "10");                  // to collect 10.00
  int32_t won = card.Ticket(1, ann, "2", "2", "8.40");       // to pay 8.40
  int32_t settled = card.Ticket(1, ann, "2", "2", "3", "3");
  int32_t evens = card.Ticket(1, ann, "4", "0", "4");        // balance 0, nothing settled
  g.betting.TicketAction = kActCash;
  struct Case {
    int32_t ticket;
    int answer;
    const char* question;
    int style;
    bool added;
    const char* collectTo;
    const char* distributeTo;
  };
  // A zero balance has two meanings. The settled ticket has had 2 collected and 3 paid, so it gets
  // the warning with No as the default button. The even one has 4 bet and 4 won with nothing
  // recorded as moved, so it is still offered as a collection of $.00. The winning ticket appears
  // twice to show that a cancelled question leaves it free to be cashed later.
  const Case cases[] = {
      {owes, vbOK, "Collect $10.00 for ticket # 1", vbOKCancel + vbQuestion, true, "10", "0"},
      {won, vbCancel, "Cash ticket # 2 for $8.40", vbOKCancel + vbQuestion, false, nullptr, nullptr},
      {won, vbOK, "Cash ticket # 2 for $8.40", vbOKCancel + vbQuestion, true, "2", "8.40"},
      {settled, vbNo,
       "There is nothing to cash or collect on this ticket!\n\rDo you want to include it in the transaction anyway?",
       vbYesNo + vbExclamation + vbDefaultButton2, false, nullptr, nullptr},
      {settled, vbYes,
       "There is nothing to cash or collect on this ticket!\n\rDo you want to include it in the transaction anyway?",
       vbYesNo + vbExclamation + vbDefaultButton2, true, "2", "3"},
      {evens, vbOK, "Collect $.00 for ticket # 4", vbOKCancel + vbQuestion, true, "4", "4"},
  };
  for (const Case& c : cases) {
    ui.Clear();
    ui.Answer(c.answer);
    g.SelTicket = 0;
    int32_t before = g.betting.TranTicketCount;
    ChooserStep step = CashTicket(std::to_string(c.ticket));
    EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", std::string("box:") + c.question}));
    EXPECT_EQ(ui.LastBox().Style, c.style);
    EXPECT_EQ(step.Done, c.added);
    EXPECT_EQ(g.AbortFlag, !c.added);
    if (!c.added) {
      EXPECT_EQ(step.Focus, ChooserFocus::TicketBox);
      EXPECT_EQ(g.betting.TranTicketCount, before);
      continue;
    }
    const TranTicket& e = g.betting.TranTickets(g.betting.CurTranTicket);
    EXPECT_EQ(e.Action, kActCash);
    EXPECT_EQ(e.CollectTo, M(c.collectTo));
    EXPECT_EQ(e.DistributeTo, M(c.distributeTo));
    // For the winning ticket, 2 - 2 to collect less 8.40 - 0 to pay gives -8.40, the same as the
    // balance on the card.
    EXPECT_EQ(e.EntryAmount(), g.card.Tickets(c.ticket).Balance());
  }
  // Once in the transaction, a ticket is not cashed twice.
  ui.Clear();
  g.SelTicket = 0;
  g.AbortFlag = false;
  ChooserStep again = CashTicket(std::to_string(owes));
  EXPECT_FALSE(again.Done);
  EXPECT_EQ(ui.LastBox().Prompt, "Ticket already handled in this transaction!");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbInformation);
  // A repeat is only reported: unlike a declined question, it does not raise the abort flag,
  // though it clears the selection as well.
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(g.SelTicket, 0);
}

// Tickets already in the transaction are left out of both the count and the net, and are mentioned
// separately.
TEST_F(TicketChooserTest, ABlockOfTicketsIsCountedAskedForAndBroughtInWithoutThoseAlreadyIncluded) {
  int32_t a = card.Ticket(1, ann, "10");             // +10.00
  int32_t b = card.Ticket(1, bob, "2", "2", "20");   // -20.00
  int32_t c = card.Ticket(4, bob, "3");              // +3.00, already in
  g.betting.TicketAction = kActCash;
  g.SelTicket = c;
  AddTicketToTransaction();
  // The net is 10 - 20 = -10, worded as 10.00 to be paid out; ticket c's 3.00 would make it 7.00
  // if it were counted. With ticket a alone the net is positive, the wording turns to collecting,
  // and the remark about included tickets disappears.
  EXPECT_EQ(CashBlockQuestion({a, b, c}),
            " 2 tickets have been selected.\n\rA net of $10.00 should be paid out. \n\r( 1 tickets are already "
            "included in the transaction.)\n\r\nDo you wish to add these to the transaction?");
  EXPECT_EQ(CashBlockQuestion({a}),
            " 1 tickets have been selected.\n\rA net of $10.00 should be collected. \n\r\nDo you wish to add these to "
            "the transaction?");
  AddCashTickets({a, b, c});
  ASSERT_EQ(g.betting.TranTicketCount, 3);
  // Ticket c keeps entry 1 from before, and the others follow in the order of the block.
  EXPECT_EQ(g.betting.TranTickets(2).TicketNbr, a);
  EXPECT_EQ(g.betting.TranTickets(3).TicketNbr, b);
  EXPECT_EQ(g.betting.TranTickets(3).Action, kActCash);
  EXPECT_EQ(g.betting.TranTickets(3).DistributeTo, M("20"));
}

}  // namespace
