// The ticket's bets in the bet entry: storing a bet, laying the bets back into the transaction,
// the grid's rows, and what accepting or dropping the ticket does to its entry.
#include "betting/ticket_bets.h"

#include "betting/tickets_fixture.h"
#include "betting/transaction.h"
#include "core/store.h"
#include "support/logic_fixture.h"

using namespace q;
using ttest::M;

namespace {

class TicketBetsTest : public qtest::LogicTest {
 protected:
  TicketBetsTest() {
    card.Race(3, {btWin, btPlace, btShow, btExacta, btTrifecta, btDailyDouble});
    card.Racers(3, 8);
  }
  // A transaction entry for ticket `nbr`, current, opened in the bet entry under `action`.
  TranTicket& Entry(int32_t nbr, const char* action) {
    g.betting.CurTranTicket = AppendTranTicket();
    TranTicket& e = g.betting.TranTickets(g.betting.CurTranTicket);
    e.TicketNbr = nbr;
    e.Race = 3;
    e.Bettor = 1;
    e.Action = action;
    g.betting.TicketAction = action;
    return e;
  }
  TranBet& TranBetOf(int32_t nbr, int16_t type, const char* total) {
    TranBet& b = g.betting.TranBets(AppendTranBet());
    b.TicketNbr = nbr;
    b.BetType = type;
    b.Total = b.Amount = M(total);
    b.Race = 3;
    return b;
  }
  ttest::CardBuilder card;
};

BetDraft Draft(const char* amount, int16_t type, bool boxed, std::vector<std::optional<int16_t>> picks) {
  BetDraft d;
  d.Amount = M(amount);
  d.BetType = type;
  d.Boxed = boxed;
  for (size_t i = 0; i < picks.size(); ++i) d.Picks[i] = picks[i];
  return d;
}

TEST_F(TicketBetsTest, AStoredBetTakesTheEditAreaPacksItsPicksAndIsBoxedOnlyAsAnExactaOrTrifecta) {
  Entry(21, kActNew);
  g.SelRace = 3;
  g.betting.CurTempBet = 0;
  StoreTempBet(Draft("2", btExacta, true, {4, std::nullopt, 6, 1}), M("12"));
  g.betting.CurTempBet = 0;
  StoreTempBet(Draft("2", btWin, true, {5}), M("2"));  // the Boxed tick stayed from the Exacta
  g.betting.CurTempBet = 0;
  StoreTempBet(Draft("1", btDailyDouble, true, {2, 2}), M("1"));
  ASSERT_EQ(g.betting.TempBetCount, 3);
  const TranBet& exacta = g.betting.TempBets(1);
  EXPECT_TRUE(exacta.Boxed);
  EXPECT_EQ(exacta.Total, M("12"));
  EXPECT_EQ(exacta.TicketNbr, 21);
  EXPECT_EQ(exacta.Race, 3);
  EXPECT_EQ(exacta.Picks.items, (std::array<int16_t, 6>{4, 6, 1, 0, 0, 0}));
  EXPECT_FALSE(g.betting.TempBets(2).Boxed);
  EXPECT_FALSE(g.betting.TempBets(3).Boxed);

  // Changing a bet taken from the grid overwrites it in place and keeps what it joined with.
  g.betting.TempBets(2).Payoff = M("7.40");
  g.betting.TempBets(2).BetSlot = 9;
  g.betting.TempBets(2).WinCombos = 1;
  g.betting.CurTempBet = 2;
  StoreTempBet(Draft("3", btPlace, false, {std::nullopt, 7}), M("3"));
  const TranBet& changed = g.betting.TempBets(2);
  EXPECT_EQ(g.betting.TempBetCount, 3);
  EXPECT_EQ(changed.BetType, btPlace);
  EXPECT_EQ(changed.Picks(1), 7);
  EXPECT_EQ(changed.Payoff, M("7.40"));
  EXPECT_EQ(changed.BetSlot, 9);
  EXPECT_EQ(changed.WinCombos, 1);
}

TEST_F(TicketBetsTest, AcceptedBetsGoBackIntoFreeElementsAndOtherTicketsBetsStayPut) {
  Entry(5, kActEdit);
  TranBetOf(5, btWin, "2");       // 1
  TranBetOf(8, btWin, "4");       // 2: another ticket's
  TranBetOf(5, btShow, "3");      // 3
  TranBetOf(0, 0, "0");           // 4: free
  g.SelTicket = 5;
  LoadTempBets();
  ASSERT_EQ(g.betting.TempBetCount, 2);
  EXPECT_EQ(g.betting.TempBets(2).BetType, btShow);
  DeleteTempBet(1);
  g.betting.CurTempBet = 0;
  g.SelRace = 3;
  StoreTempBet(Draft("5", btPlace, false, {1}), M("5"));
  StoreTempBet(Draft("6", btPlace, false, {2}), M("6"));  // CurTempBet now points at the one above
  g.betting.CurTempBet = 0;
  StoreTempBet(Draft("7", btExacta, false, {1, 2}), M("7"));
  SaveTempBets();

  auto type = [](int j) { return g.betting.TranBets(j).BetType; };
  auto ticket = [](int j) { return g.betting.TranBets(j).TicketNbr; };
  EXPECT_EQ(g.betting.TranBetCount, 4);
  EXPECT_EQ(type(1), btShow);
  EXPECT_EQ(ticket(2), 8);
  EXPECT_EQ(type(2), btWin);
  EXPECT_EQ(type(3), btPlace);
  EXPECT_EQ(g.betting.TranBets(3).Amount, M("6"));
  EXPECT_EQ(type(4), btExacta);
  EXPECT_EQ(ticket(4), 5);

  // More bets than free elements: the rest at the end.
  LoadTempBets();
  g.betting.CurTempBet = 0;
  StoreTempBet(Draft("1", btWin, false, {3}), M("1"));
  SaveTempBets();
  EXPECT_EQ(g.betting.TranBetCount, 5);
  EXPECT_EQ(ticket(5), 5);
}

TEST_F(TicketBetsTest, TheGridShowsTheTicketsLiveBetsWithTheirShortNamesAndTotal) {
  Entry(4, kActNew);
  g.SelRace = 3;
  const BetDraft drafts[] = {Draft("2", btAcrossTheBoard, false, {4}), Draft("1", btExacta, true, {3, 5, 7}),
                             Draft("2", btDailyDouble, false, {1, 8}), Draft("2", btWin, false, {2})};
  const char* totals[] = {"6", "6", "2", "2"};
  for (int i = 0; i < 4; ++i) {
    g.betting.CurTempBet = 0;
    StoreTempBet(drafts[i], M(totals[i]));
  }
  DeleteTempBet(4);
  TicketBets bets = ListTicketBets();
  ASSERT_EQ(bets.Rows.size(), 3u);
  using Cells = std::array<std::string, 7>;
  EXPECT_EQ(bets.Rows[0].Cells, (Cells{"0", "$6.00", "$2.00", "ATB", " ", " 4", "1"}));
  EXPECT_EQ(bets.Rows[1].Cells, (Cells{"0", "$6.00", "$1.00", "Exacta", "X", " 3,  5,  7", "2"}));
  EXPECT_EQ(bets.Rows[2].Cells, (Cells{"0", "$2.00", "$2.00", "Daily Dbl", " ", " 1,  8", "3"}));
  EXPECT_EQ(bets.Total, M("14"));
}

TEST_F(TicketBetsTest, AcceptingTheTicketSetsTheEntrysTargetsByItsAction) {
  {
    TranTicket& e = Entry(30, kActNew);
    g.SelRace = 3;
    g.betting.CurTempBet = 0;
    StoreTempBet(Draft("2", btWin, false, {1}), M("2"));
    UpdateAcceptedEntry(M("2"));
    EXPECT_EQ(e.Action, kActNew);
    EXPECT_EQ(e.NewAmtBet, M("2"));
    EXPECT_EQ(e.CollectTo, M("2"));
    EXPECT_EQ(e.EntryAmount(), M("2"));
  }
  {
    // A new ticket without a bet is cancelled; its number stays used.
    TranTicket& e = Entry(31, kActENew);
    LoadTempBets();
    UpdateAcceptedEntry(Money{});
    EXPECT_EQ(e.Action, kActCanc);
    EXPECT_EQ(e.Race, 0);
    EXPECT_EQ(e.Bettor, 0);
    EXPECT_EQ(e.TicketNbr, 31);
  }
  {
    TranTicket& e = Entry(7, kActReEd);
    e.AmtBet = e.Collected = M("10");
    e.AmtWon = M("1.50");
    UpdateAcceptedEntry(M("12"));
    EXPECT_EQ(e.Action, kActReEd);
    EXPECT_EQ(e.NewAmtBet, M("12"));
    EXPECT_EQ(e.CollectTo, M("12"));
    EXPECT_EQ(e.DistributeTo, M("1.50"));
    EXPECT_EQ(e.EntryAmount(), M("0.50"));  // 2 more to collect, 1.50 owed out
  }
}

TEST_F(TicketBetsTest, OnlyAnEntryThatJoinedForThisOpeningIsDroppedAndItsBetsLeaveWithIt) {
  g.card.LastTicketNbr = 20;
  g.betting.NewTicketCount = 2;
  Entry(21, kActNew);
  Entry(22, kActNew);
  TranBetOf(22, btWin, "2");
  DropTicketFromTransaction(true);
  EXPECT_EQ(g.betting.TranTicketCount, 1);
  EXPECT_EQ(g.betting.NewTicketCount, 1) << "ticket 22 is given back";
  EXPECT_EQ(g.betting.TranBets(1).BetType, 0) << "no bet of the given-back number may stay in the transaction";
  EXPECT_EQ(g.betting.TranBets(1).TicketNbr, 0);

  // Ticket 21 was accepted before and opened again: accepting it unchanged makes it "New " again,
  // and it must stay.
  g.betting.CurTranTicket = 1;
  g.betting.TicketAction = kActENew;
  TranBetOf(21, btWin, "2");
  DropTicketFromTransaction(false);
  EXPECT_EQ(g.betting.TranTicketCount, 1);
  EXPECT_EQ(g.betting.NewTicketCount, 1);
  EXPECT_EQ(g.betting.TranBets(2).TicketNbr, 21);

  // A stored ticket brought in for editing leaves with the copies of its bets.
  Entry(6, kActEdit);
  TranBetOf(6, btShow, "3");
  DropTicketFromTransaction(true);
  EXPECT_EQ(g.betting.TranTicketCount, 1);
  EXPECT_EQ(g.betting.NewTicketCount, 1);
  EXPECT_EQ(g.betting.TranBets(3).BetType, 0);

  // Entries that are not the last one, or of another action, stay.
  Entry(6, kActReEd);
  DropTicketFromTransaction(true);
  EXPECT_EQ(g.betting.TranTicketCount, 2);
  Entry(23, kActNew);
  g.betting.CurTranTicket = 1;
  DropTicketFromTransaction(true);
  EXPECT_EQ(g.betting.TranTicketCount, 3);
}

}  // namespace
