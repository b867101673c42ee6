// Ticket printing on the recording printer: the ticket's lines in their character columns, the
// page fit, the print job held over MaxTransInPrinter transactions, the copies question and the
// printer's preparation.
#include <gtest/gtest.h>

#include "betting/ticket_print.h"
#include "core/errors.h"
#include "tran_fixture.h"

namespace {

using namespace trantest;
using q::g;

// One printed text and the character column it starts in. The defaulted equality lets whole pages
// be compared as nested vectors in a single expectation.
struct Item {
  int Column;
  std::string Text;
  friend bool operator==(const Item&, const Item&) = default;
};
// gtest uses this to show a mismatch in the same form as the expected tables. It has to stay in
// the namespace of Item to be found.
std::ostream& operator<<(std::ostream& os, const Item& i) { return os << "{" << i.Column << ", \"" << i.Text << "\"}"; }

// Keeps column and text and drops the font details, which are checked separately. A line without
// items still yields an empty vector, so blank lines count in the comparison.
std::vector<std::vector<Item>> ItemsOf(const qtest::PrintedPage& page) {
  std::vector<std::vector<Item>> lines;
  for (const qtest::PrintedLine& l : page.Lines) {
    std::vector<Item>& items = lines.emplace_back();
    for (const qtest::PrintedItem& i : l.Items) items.push_back({i.Column, i.Text});
  }
  return lines;
}

// Sets up printing with a limit of one transaction, so a job is sent as soon as its transaction is
// printed unless a test raises the limit. The session is a member because its count of used lines
// has to carry over from one printed transaction to the next.
class TicketPrintTest : public TranTest {
 protected:
  TicketPrintTest() {
    g.card.PrintTicketsOn = true;
    g.card.MaxTransInPrinter = 1;
  }
  // A transaction of one new ticket of one bet (or a cash entry only), printed.
  void PrintOne(bool cashOnly = false) {
    // The earlier transaction's tickets have to go, or they would print again with the new one.
    // The count of transactions waiting in the open job is not touched by this.
    q::ResetTransaction();
    if (cashOnly) {
      StoreTicket(1, 1, 1, {{1, {"2", q::btWin, {1}}}}, "2", "6");
      JoinTicket(1, q::kActCash);
    } else {
      NewTicket(1, 1, {{"2", q::btWin, {1}}});
    }
    q::PrintTransactionTickets(session);
  }
  q::TicketPrintSession session;
};

// Covers the cases where one bet takes several lines: a coupled field, a daily double and a boxed
// exacta. Only a bet's first line carries amount, type and total; the lines below it start at the
// pick or, for a second racer under the same number, at the bet number.
TEST_F(TicketPrintTest, ATicketPrintsItsBetsInCharacterColumns) {
  g.card.Racers(2, 3).Name = "A Very Long Racer Name Indeed";
  NewTicket(2, 1,
            {{"2", q::btAcrossTheBoard, {5}, false, "6"},  // number 5 is a coupled field in race 2
             {"2", q::btDailyDouble, {3, 4}},              // race 2's number 3, then race 3's number 4
             {"1", q::btExacta, {1, 2}, true, "2"}});
  q::PrepareTicketPrinter();
  q::PrintTransactionTickets(session);

  ASSERT_EQ(printer.Jobs().size(), 1u);
  const qtest::PrintedJob& job = printer.LastJob();
  EXPECT_TRUE(job.Ended);
  ASSERT_EQ(job.Pages.size(), 1u);
  // The ticket opens with a blank line. The long name is cut to 16 characters so that it stays
  // clear of the Pgm# column, and the daily double's second pick is looked up in race 3, hence
  // "Runner 3-4".
  const std::vector<std::vector<Item>> expected = {
      {},
      {{4, "**** Quendle - www.halverix.example ****"}, {44, " 4242 - Spring Meeting at ****"}},
      {{4, "Ticket#:  1 "}, {21, "Race:  2 - Derby"}, {51, "Bettor: Pat"}},
      {{4, "Amount"}, {12, "Type"}, {25, "Pick"}, {31, "Bet#"}, {38, "Name"}, {55, "Pgm#"}, {62, "PP"}, {69, "Bet Total"}},
      {{4, "$2.00"}, {12, "ATB"}, {21, " "}, {25, " 1 "}, {31, " 5 "}, {38, "Runner 2-5"}, {56, "5"}, {62, "2"}, {69, "$6.00"}},
      {{31, " 5 "}, {38, "Runner 2-6"}, {56, "6A"}, {62, "1"}},
      {{4, "$2.00"}, {12, "D Double"}, {21, " "}, {25, " 1 "}, {31, " 3 "}, {38, "A Very Long Race"}, {56, "3"}, {62, "4"}, {69, "$2.00"}},
      {{25, " 2 "}, {31, " 4 "}, {38, "Runner 3-4"}, {56, "4"}, {62, "3"}},
      {{4, "$1.00"}, {12, "Exacta"}, {21, "Box"}, {25, " 1 "}, {31, " 1 "}, {38, "Runner 2-1"}, {56, "1"}, {62, "6"}, {69, "$2.00"}},
      {{25, " 2 "}, {31, " 2 "}, {38, "Runner 2-2"}, {56, "2"}, {62, "5"}},
  };
  EXPECT_EQ(ItemsOf(job.Pages[0]), expected);
  for (const qtest::PrintedLine& l : job.Pages[0].Lines) {
    EXPECT_TRUE(l.Ended);
    for (const qtest::PrintedItem& i : l.Items) {
      EXPECT_EQ(i.FontName, "Courier");
      EXPECT_TRUE(i.Bold);
      EXPECT_EQ(i.FontSize, 10);
    }
  }
  // Six bet lines, two for each of the three bets, plus the blank line, the banner, the ticket
  // line and the column heads.
  EXPECT_EQ(session.LinesUsed, 6 + 4);
}

// The cash entry and the cancelled ticket leave no trace on the page, not even a banner.
TEST_F(TicketPrintTest, OnlyNewAndEditedTicketsPrintAndATicketWithoutLinesHasNoHead) {
  StoreTicket(1, 1, 2, {{1, {"2", q::btWin, {1}}}}, "2", "6");
  JoinTicket(1, q::kActCash);
  NewTicket(1, 3, {{"2", q::btWin, {6}}});
  NewTicket(1, 1, {{"2", q::btPlace, {9}}});  // a number no racer of race 1 carries
  q::CancelEntry(NewTicket(1, 2, {{"2", q::btShow, {2}}}));
  q::PrepareTicketPrinter();
  q::PrintTransactionTickets(session);
  std::vector<std::string> texts = printer.LastJob().Pages[0].Texts();
  // Ticket 2 takes five lines: blank, banner, ticket line, heads and one bet. Ticket 3 finds no
  // racer for its number and stops after the first three, which makes eight.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[2].substr(0, 15), "   Ticket#:  2 ");
  EXPECT_EQ(texts[3].substr(0, 9), "   Amount");
  EXPECT_EQ(texts[7].substr(0, 15), "   Ticket#:  3 ") << "ticket 3 ends with its ticket line: no head, no bet line";
}

// The fit is decided for the whole ticket before it prints: 4 lines of heading and 10 of bets need
// 14, and 50 + 14 is more than 60.
TEST_F(TicketPrintTest, ATicketThatDoesNotFitThePageSendsTheJobFirst) {
  q::PrepareTicketPrinter();
  std::initializer_list<BetSpec> tenBets = {{"2", q::btWin, {1}}, {"2", q::btWin, {2}}, {"2", q::btWin, {3}}, {"2", q::btWin, {4}},
                                            {"2", q::btWin, {5}}, {"2", q::btWin, {6}}, {"2", q::btPlace, {1}}, {"2", q::btPlace, {2}},
                                            {"2", q::btPlace, {3}}, {"2", q::btPlace, {4}}};
  int32_t entry = NewTicket(1, 1, tenBets);
  // Opens a job, so that there is something to send when the ticket does not fit.
  q::Port<q::Printer>::Get().PrintAt(1, "an earlier ticket");
  // Has to follow the preparation of the printer, which works out this value itself.
  g.LinesPerPage = 60;
  session.LinesUsed = 50;
  g.betting.PendingPrintCount = 2;
  q::PrintTicket(session, entry);
  ASSERT_EQ(printer.Jobs().size(), 2u);
  EXPECT_TRUE(printer.Jobs()[0].Ended);
  EXPECT_FALSE(printer.Jobs()[1].Ended);
  EXPECT_EQ(session.LinesUsed, 14);
  // The transactions that were waiting went out with the first job, so none are pending any more.
  EXPECT_EQ(g.betting.PendingPrintCount, 0);
  q::ReleasePrintJob();
  EXPECT_EQ(printer.Jobs()[1].Pages[0].Lines.size(), 14u);
}

// MaxTransInPrinter: the job is held over that many finished transactions, also those that print
// nothing, and a limit lowered below what waits sends the job before the next printing.
TEST_F(TicketPrintTest, TheJobIsHeldOverMaxTransInPrinterTransactions) {
  struct Step {
    int16_t Max;
    bool CashOnly;
    int16_t Pending;  // afterwards
    int Ended;        // jobs sent so far
  };
  struct JobCase {
    const char* Name;
    std::vector<Step> Steps;
  };
  // In the lowered case two transactions wait when the limit drops to 1: their job goes first,
  // then the third prints into a new job that reaches the limit at once, which makes two jobs sent
  // and none pending. In the last case the cash entry raises the count to 1 without opening a job,
  // and the next transaction makes it 2 and sends.
  const JobCase cases[] = {
      {"OneEach", {{1, false, 0, 1}, {1, false, 0, 2}}},
      {"ThreeShareAJob", {{3, false, 1, 0}, {3, false, 2, 0}, {3, false, 0, 1}}},
      {"LoweredWhileTwoWait", {{3, false, 1, 0}, {3, false, 2, 0}, {1, false, 0, 2}}},
      {"CashOnlyCounts", {{2, true, 1, 0}, {2, false, 0, 1}}},
  };
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.Name);
    printer.Clear();
    // The pending count and the used lines would otherwise run on from the case before and shift
    // its expected numbers.
    g.betting.PendingPrintCount = 0;
    session.LinesUsed = 0;
    q::PrepareTicketPrinter();
    for (const Step& s : c.Steps) {
      // The limit is set before every step because it may change while transactions wait.
      g.card.MaxTransInPrinter = s.Max;
      PrintOne(s.CashOnly);
      EXPECT_EQ(g.betting.PendingPrintCount, s.Pending);
      EXPECT_EQ(printer.EndedJobs(), s.Ended);
    }
  }
  // The cash-only transaction printed nothing: the one job holds the second transaction's ticket.
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_EQ(printer.Jobs()[0].Pages[0].Lines.size(), 5u);
  EXPECT_EQ(q::PrintQueueText(), " 0 transactions waiting to print.");
}

// Two transactions are below the limit of five, so nothing leaves until the release, which also
// sets the count back to zero.
TEST_F(TicketPrintTest, ReleasePrintSendsWhatWaits) {
  g.card.MaxTransInPrinter = 5;
  q::PrepareTicketPrinter();
  PrintOne();
  PrintOne();
  EXPECT_EQ(q::PrintQueueText(), " 2 transactions waiting to print.");
  EXPECT_EQ(printer.EndedJobs(), 0);
  q::ReleasePrintJob();
  EXPECT_EQ(printer.EndedJobs(), 1);
  EXPECT_EQ(g.betting.PendingPrintCount, 0);
  q::ReleasePrintJob();  // nothing open: nothing sent
  EXPECT_EQ(printer.Jobs().size(), 1u);
}

// An answer of No holds for as long as the printer stays at several copies; a printing at one copy
// makes the question due again. Yes sets the printer to one copy before the ticket prints, so the
// job itself goes out with one.
TEST_F(TicketPrintTest, ThePrinterAtSeveralCopiesIsQuestionedUntilAnsweredNo) {
  const std::string question = "Printer is set to multiple copies.\n\rDo you want to reset to 1?";
  q::PrepareTicketPrinter();
  printer.SetCopies(2);
  ui.Answer(q::vbNo);
  PrintOne();
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, question);
  EXPECT_EQ(ui.LastBox().Style, q::vbYesNo + q::vbInformation);
  EXPECT_EQ(ui.Beeps(), 0);
  EXPECT_EQ(printer.Copies(), 2);
  PrintOne();
  EXPECT_EQ(ui.Boxes().size(), 1u) << "not asked again while the printer stays at several copies";
  printer.SetCopies(1);
  PrintOne();
  printer.SetCopies(3);
  ui.Answer(q::vbYes);
  PrintOne();
  EXPECT_EQ(ui.Boxes().size(), 2u) << "asked again after a printing at one copy";
  EXPECT_EQ(printer.Copies(), 1);
  EXPECT_EQ(printer.LastJob().Copies, 1);
  // An empty transaction asks nothing.
  printer.SetCopies(2);
  // The printer is back at two copies here, so it is the lack of tickets, not a single copy, that
  // keeps the question away.
  q::ResetTransaction();
  q::PrintTransactionTickets(session);
  EXPECT_EQ(ui.Boxes().size(), 2u);
}

// Sizes of 0 and 73 are replaced by 10, and the correction is written back to the card; 8 is kept.
TEST_F(TicketPrintTest, ThePrinterIsPreparedInBoldCourierAtTheTicketFontSize) {
  g.card.TicketFontSize = 0;
  q::PrepareTicketPrinter();
  EXPECT_EQ(g.card.TicketFontSize, 10);
  q::Printer& p = q::Port<q::Printer>::Get();
  EXPECT_EQ(p.FontName(), "Courier");
  EXPECT_TRUE(p.FontBold());
  EXPECT_EQ(p.FontSize(), 10);
  // A line takes 24 units for each point of font size, and the division rounds down: 14900 / 240
  // gives 62 lines at size 10, and 14900 / 192 gives 77 at size 8.
  EXPECT_EQ(g.LinesPerPage, (15000 - 100) / 240);
  g.card.TicketFontSize = 8;
  q::PrepareTicketPrinter();
  EXPECT_EQ(g.LinesPerPage, (15000 - 100) / 192);
  g.card.TicketFontSize = 73;
  q::PrepareTicketPrinter();
  EXPECT_EQ(g.card.TicketFontSize, 10);
}

// Printing on demand goes ahead with ticket printing switched off and sends its job without
// waiting for the limit of five.
TEST_F(TicketPrintTest, PrintingOnDemandPreparesThePrinterAndSendsTheJob) {
  g.card.PrintTicketsOn = false;
  g.card.MaxTransInPrinter = 5;
  // With no lines on the page neither ticket would fit, so both sharing one page shows that the
  // call prepares the printer first. Each ticket takes five lines, ten in all.
  g.LinesPerPage = 0;
  NewTicket(1, 1, {{"2", q::btWin, {1}}});
  NewTicket(1, 2, {{"2", q::btWin, {2}}});
  q::PrintTicketsNow(session);
  ASSERT_EQ(printer.Jobs().size(), 1u) << "both tickets in one job, on one page";
  EXPECT_TRUE(printer.LastJob().Ended);
  EXPECT_EQ(printer.LastJob().Pages[0].Lines.size(), 10u);
  EXPECT_EQ(g.betting.PendingPrintCount, 0);

  printer.SetNoPrinter(true);
  // The error is caught by hand because its number matters as well as its type; reaching the line
  // after the call is itself a failure.
  try {
    q::PrintTicketsNow(session);
    ADD_FAILURE() << "no error without a printer";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, q::ErrPrinter);
  }
}

}  // namespace
