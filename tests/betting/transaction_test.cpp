// The transaction model: the summary and totals the betting window shows, entries leaving the
// transaction, and the tables growing by the growth rule.
#include <gtest/gtest.h>

#include "betting/transaction.h"
#include "tran_fixture.h"

namespace {

using namespace trantest;
using q::g;

TEST_F(TranTest, TheSummaryListsTheLiveEntriesWithTheirTotals) {
  // Stored tickets come first because NewTicket numbers from LastTicketNbr: with 1 to 4 stored,
  // the two new tickets become 5 and 6.
  StoreTicket(1, 1, 2, {{1, {"10", q::btWin, {1}}}}, "10");          // edited from 10 down to 4
  StoreTicket(2, 2, 3, {{1, {"2", q::btWin, {1}}}}, "2", "9.40");    // 9.40 to pay out
  StoreTicket(3, 3, 1, {{1, {"5", q::btShow, {4}}}}, "0");           // 5 to collect
  StoreTicket(4, 3, 2, {{2, {"3", q::btShow, {4}}}}, "3", "3", "3"); // settled
  NewTicket(1, 1, {{"2", q::btWin, {1}}, {"3", q::btPlace, {2}}});
  int32_t removed = NewTicket(2, 2, {{"4", q::btWin, {3}}});
  int32_t edit = JoinTicket(1, q::kActEdit);
  // Deleting blanks the bet's ticket number, so AcceptEdit sums only the $4 bet added next.
  // CollectTo becomes 4 against 10 already collected, hence the row's -$6.00.
  DeleteTranBet(TranBetFrom(1, 1));
  AddTranBet(1, 1, {"4", q::btShow, {2}});
  AcceptEdit(edit);
  JoinTicket(2, q::kActCash);
  JoinTicket(3, q::kActCash);
  JoinTicket(4, q::kActCash);
  // Cancelled last, the entry sits between live ones: the new ticket is entry 1, the removed one
  // 2, the edit 3. A row's position therefore can't stand in for its entry index.
  q::CancelEntry(removed);

  q::TransactionSummary s = q::SummarizeTransaction();
  ASSERT_EQ(s.Rows.size(), 5u);
  struct Row {
    const char *Action, *Ticket, *Bettor, *Race, *Amount;
  };
  // Each amount is what is still to collect less what is still to pay out. Ticket 4 has 3 of 3
  // collected and 3 of 3 distributed, so it nets to zero and is labelled as a collection, not a
  // payout.
  const Row expected[] = {{"New ticket", "5", "Pat", " 1 - Opener", "$5.00"},
                          {"Edit ticket", "1", "Lee", " 1 - Opener", "-$6.00"},
                          {"Cash ticket", "2", "Sam", " 2 - Derby", "-$9.40"},
                          {"Collect ticket", "3", "Pat", " 3 - Finale", "$5.00"},
                          {"Collect ticket", "4", "Lee", " 3 - Finale", "$.00"}};
  for (size_t r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(s.Rows[r].Action, expected[r].Action);
    EXPECT_EQ(s.Rows[r].Ticket, expected[r].Ticket);
    EXPECT_EQ(s.Rows[r].Bettor, expected[r].Bettor);
    EXPECT_EQ(s.Rows[r].Race, expected[r].Race);
    EXPECT_EQ(s.Rows[r].Amount, expected[r].Amount);
  }
  EXPECT_EQ(s.Rows[1].Entry, edit) << "the rows map to their entries past the removed one";
  // Bet: the new ticket's total plus the edited ticket's amount.
  EXPECT_EQ(s.BetText, "-$1.00");
  EXPECT_EQ(s.CashedText, "$9.40");
  EXPECT_EQ(s.CollectedText, "$5.00");
  // Net is bet less cashed plus collected: -1.00 - 9.40 + 5.00 = -5.40.
  EXPECT_EQ(s.NetText, "-$5.40");
}

TEST_F(TranTest, ACancelledEntryNoLongerCarriesItsNumber) {
  int32_t first = NewTicket(1, 1, {{"2", q::btWin, {1}}, {"2", q::btPlace, {2}}});
  int32_t second = NewTicket(1, 2, {{"2", q::btWin, {3}}});
  EXPECT_EQ(q::FindEntry(1), first);
  EXPECT_TRUE(q::TransactionChanged());
  q::CancelEntry(first);
  const q::TranTicket& e = g.betting.TranTickets(first);
  EXPECT_EQ(e.Action, "Canc");
  EXPECT_EQ(e.TicketNbr, 0);
  EXPECT_EQ(q::FindEntry(1), 0) << "the chooser finds no entry of that number";
  // Bets 1 and 2 belong to the first ticket and bet 3 to the second. Cancelling blanks records in
  // place without moving later ones, so indexes already held stay valid.
  for (int j = 1; j <= 2; ++j) {
    EXPECT_EQ(g.betting.TranBets(j).TicketNbr, 0);
    EXPECT_EQ(g.betting.TranBets(j).BetType, 0);
    EXPECT_EQ(g.betting.TranBets(j).Total, Money{});
  }
  EXPECT_EQ(g.betting.TranBets(3).TicketNbr, 2) << "the other entry's bet stays";
  EXPECT_EQ(q::FindEntry(2), second);
  // Were the count lowered to 1, the next new ticket would be numbered 2 and clash with the live
  // second entry.
  EXPECT_EQ(g.betting.NewTicketCount, 2) << "the number is not handed out again";
  q::CancelEntry(second);
  EXPECT_FALSE(q::TransactionChanged());
  EXPECT_TRUE(q::SummarizeTransaction().Rows.empty());
  EXPECT_EQ(q::SummarizeTransaction().NetText, "$.00");
}

TEST_F(TranTest, TheTablesKeepOneSpareElementAndResetEmpty) {
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(q::AppendTranTicket(), n);
    EXPECT_EQ(g.betting.TranTickets.Upper(), n + 1);
    EXPECT_EQ(q::AppendTranBet(), n);
    EXPECT_EQ(g.betting.TranBets.Upper(), n + 1);
  }
  // Appending sets neither of these, so they are given nonzero values here for the reset to clear.
  g.betting.CurTranTicket = 2;
  g.betting.NewTicketCount = 3;
  q::ResetTransaction();
  EXPECT_EQ(g.betting.TranTicketCount, 0);
  EXPECT_EQ(g.betting.TranBetCount, 0);
  EXPECT_EQ(g.betting.NewTicketCount, 0);
  EXPECT_EQ(g.betting.CurTranTicket, 0);
  EXPECT_EQ(g.betting.TranTickets.Upper(), 1);
  EXPECT_EQ(g.betting.TranTickets(1), q::TranTicket{});
}

}  // namespace
