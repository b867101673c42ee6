// The print dialog's OK: the font size check, the printer set up with its lines per page, the
// report chosen, and a print job that is sent whole or not at all.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/ui_port.h"
#include "reports/pick_lists.h"
#include "reports/print_report.h"
#include "reports/reports.h"
#include "reports/reports_fixture.h"

using namespace q;

namespace {

// Plays the print dialog for PrintSelectedReport. The public fields set its answers beforehand and
// count the calls made to it.
class Host : public PrintHost {
 public:
  void FocusFontSize() override { ++focused; }
  BetListView* ActiveBetList() override { return list; }
  // An empty chooseRace stands for a cancelled chooser. Otherwise the choice is left in g.SelRace
  // and g.payouts.SelBetType, because the return value tells only whether there was one.
  bool ChooseOddsReport() override {
    ++chooserShown;
    if (!chooseRace) return false;
    g.SelRace = *chooseRace;
    g.payouts.SelBetType = chooseCode;
    return true;
  }
  // Each call must change the state, so setting the pointer twice, or putting it back without
  // having set it, fails at once.
  void SetBusy(bool busy) override {
    EXPECT_NE(busy, busy_) << "the pointer is set once and put back once";
    busy_ = busy;
  }
  PageHead Head() override { return {"Spring Meeting", "June 10, 2026", "/cards/spring.qnd"}; }
  bool Busy() const { return busy_; }

  int focused = 0, chooserShown = 0;
  BetListView* list = nullptr;
  std::optional<int16_t> chooseRace;
  int16_t chooseCode = 0;

 private:
  bool busy_ = false;
};

// A bet list of no rows.
class EmptyList : public BetListView {
 public:
  int Rows() const override { return 1; }
  std::string Cell(int, int) const override { return ""; }
  std::string RaceText() const override { return "All Races"; }
  std::string BettorText() const override { return " All Bettors"; }
  std::string BetTypeText() const override { return "All Bet Types"; }
  bool AllBets() const override { return true; }
  std::string TotalCaption() const override { return ".00"; }
  std::string WonCaption() const override { return ".00"; }
  std::string CollectedCaption() const override { return ".00"; }
  std::string DistributedCaption() const override { return ".00"; }
  std::string DueCaption() const override { return "A net of .00 is due in for listed bets."; }
  void SetGridVisible(bool) override {}
};

// Raises the printer error once it has put `after` items.
class FailingPrinter : public qtest::RecordingPrinter {
 public:
  // The default is high enough that the printer doesn't fail unless a test lowers it.
  int after = 1000000;

 protected:
  void PutText(int column, double top, const std::string& text) override {
    // With 2 in the counter two items are put and the third raises. The counter then goes below
    // zero, so the error comes once and later items print.
    if (after-- == 0) Raise(ErrPrinter);
    RecordingPrinter::PutText(column, top, text);
  }
};

class PrintReportTest : public qtest::LogicTest {
 protected:
  // A very tall page, so that tests which set no height of their own don't depend on page breaks.
  PrintReportTest() { printer.SetPrintableHeight(100000); }
  // Adds the check that the pointer was put back to every call that returns. A call expected to
  // throw has to bypass this helper.
  PrintOutcome Print(const std::string& size, int report) {
    PrintOutcome outcome = PrintSelectedReport(size, report, host);
    EXPECT_FALSE(host.Busy()) << "the pointer is back to default";
    return outcome;
  }
  rtest::SmallCard small;
  FailingPrinter printer;
  Host host;
};

// A size of 0 in the table stands for a refusal, which must leave the dialog open, give the focus
// back to the size box and start no job. The other rows look at the font of the first item
// printed.
TEST_F(PrintReportTest, TheFontSizeMustLieIn2To72AndIsRoundedHalfToEven) {
  struct Case {
    const char* Text;
    double Size;  // 0: refused
  };
  // The limits apply to the rounded number: 1.5 becomes 2 and passes, 72.4 becomes 72 and passes,
  // 72.6 becomes 73 and is refused. Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, and a
  // number followed by letters counts up to the first letter.
  const Case cases[] = {{"1", 0}, {"73", 0}, {"", 0}, {"abc", 0}, {"2", 2}, {"72", 72}, {"12abc", 12}, {"2.5", 2},
                        {"3.5", 4}, {"72.4", 72}, {"1.5", 2}, {"72.6", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    ui.Clear();
    printer.Clear();
    host.focused = 0;
    PrintOutcome outcome = Print(c.Text, rcRaceCard);
    if (c.Size == 0) {
      EXPECT_EQ(outcome, PrintOutcome::StayOpen);
      ASSERT_EQ(ui.Boxes().size(), 1u);
      EXPECT_EQ(ui.LastBox().Prompt, kMsgFontSize);
      EXPECT_EQ(ui.LastBox().Icon(), vbExclamation);
      EXPECT_EQ(ui.Beeps(), 1);
      EXPECT_EQ(host.focused, 1);
      EXPECT_TRUE(printer.Jobs().empty());
    } else {
      EXPECT_EQ(outcome, PrintOutcome::Close);
      EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
      const qtest::PrintedItem& first = printer.LastJob().Pages[0].Lines[0].Items[0];
      EXPECT_EQ(first.FontSize, c.Size);
      EXPECT_EQ(first.FontName, "Courier");
    }
  }
}

// The height of 15100 less 100 leaves 15000, which is 75 lines of 200. One twip less leaves 14999,
// and the part line is dropped, giving 74.
TEST_F(PrintReportTest, LinesPerPageAreThePrintableHeightLess100TwipsInLineHeights) {
  printer.SetLineHeight(200);
  printer.SetPrintableHeight(100 + 75 * 200);
  Print("8", rcBettors);
  EXPECT_EQ(g.LinesPerPage, 75);
  printer.SetPrintableHeight(100 + 75 * 200 - 1);
  Print("8", rcBettors);
  EXPECT_EQ(g.LinesPerPage, 74);
}

// Text printed before the call has opened a job. That job must be ended first and the report put
// in a second one, or the ticket would share the report's pages.
TEST_F(PrintReportTest, ThePrintedReportIsSentAndSaysSoWithoutABeep) {
  Port<Printer>::Get().PrintAt(4, "a ticket held open by the betting window");
  EXPECT_EQ(Print("10", rcBettors), PrintOutcome::Close);
  ASSERT_EQ(printer.Jobs().size(), 2u);
  EXPECT_TRUE(printer.Jobs()[0].Ended) << "pages held open go to the printer first";
  EXPECT_TRUE(printer.Jobs()[1].Ended);
  EXPECT_EQ(ui.Beeps(), 0);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
}

// The selection is looked at only after the printer is set up, so the held ticket has already gone
// out and LinesPerPage is filled in, though no report follows.
TEST_F(PrintReportTest, WithoutASelectionNothingPrintsAfterThePrinterIsSetUp) {
  Port<Printer>::Get().PrintAt(4, "a ticket");
  EXPECT_EQ(Print("8", rcNone), PrintOutcome::StayOpen);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgSelectReport);
  EXPECT_EQ(ui.LastBox().Icon(), vbExclamation);
  EXPECT_EQ(ui.Beeps(), 1);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_TRUE(printer.Jobs()[0].Ended);
  EXPECT_GT(g.LinesPerPage, 0);
}

// A missing bet list closes the dialog, unlike a missing selection, and its message has no icon. A
// list that is shown but has no bets still prints and counts as sent.
TEST_F(PrintReportTest, ListedBetsNeedTheBetListShown) {
  EXPECT_EQ(Print("8", rcListedBets), PrintOutcome::Close);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgShowBetList);
  EXPECT_EQ(ui.LastBox().Icon(), 0);
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_TRUE(printer.Jobs().empty());

  EmptyList list;
  host.list = &list;
  ui.Clear();
  EXPECT_EQ(Print("8", rcListedBets), PrintOutcome::Close);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_TRUE(printer.LastJob().Ended);
}

// The first two calls stop before a job is opened: one has no choice, the other has race 21. The
// third gets race 2, and the heading must name that race. The chooser was shown for all three.
TEST_F(PrintReportTest, TheOddsReportPrintsWhatTheChooserLeaves) {
  EXPECT_EQ(Print("8", rcOdds), PrintOutcome::StayOpen) << "chooser cancelled";
  EXPECT_TRUE(ui.Boxes().empty());
  host.chooseRace = 21;
  EXPECT_EQ(Print("8", rcOdds), PrintOutcome::StayOpen) << "no such race";
  EXPECT_TRUE(printer.Jobs().empty());

  host.chooseRace = 2;
  host.chooseCode = kOddsPools;
  EXPECT_EQ(Print("8", rcOdds), PrintOutcome::Close);
  EXPECT_EQ(host.chooserShown, 3);
  EXPECT_EQ(rtest::PageTexts(printer.LastJob())[0].at(2).find("Betting Pool and Odds for Race #2 - Second"), 49u);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
}

TEST_F(PrintReportTest, AReportThatPrintsNothingDoesNotSayItWasSent) {
  for (int16_t r = 1; r <= kRaceCount; ++r) g.card.Races(r).Name.clear();
  // 0 is a choice here, unlike the empty value that means cancelled. With all names cleared no
  // race has anything to print.
  host.chooseRace = 0;
  EXPECT_EQ(Print("8", rcOdds), PrintOutcome::Close);
  EXPECT_TRUE(printer.Jobs().empty());
  EXPECT_EQ(ui.LastBox().Prompt, kMsgNothingToPrint);
}

TEST_F(PrintReportTest, WithoutAPrinterTheReportIsReportedNotPrinted) {
  printer.SetNoPrinter(true);
  EXPECT_EQ(Print("8", rcRaceCard), PrintOutcome::StayOpen);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgNotPrinted);
  EXPECT_EQ(ui.LastBox().Icon(), vbExclamation);
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_TRUE(printer.Jobs().empty());
}

// Two kinds of failure both drop the job. A printer error is handled inside and returns StayOpen
// with a message; any other error passes on to the caller after the job is aborted.
TEST_F(PrintReportTest, AFailureHalfWayDropsTheReportsJob) {
  // The printer failing on the 40th item.
  printer.after = 40;
  EXPECT_EQ(Print("8", rcRaceCard), PrintOutcome::StayOpen);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgNotPrinted);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_TRUE(printer.LastJob().Aborted);
  EXPECT_FALSE(printer.LastJob().Ended);
  EXPECT_FALSE(Port<Printer>::Get().JobOpen()) << "nothing left to go out with the next tickets";

  // Any other error is raised for the dialog's handler, once the job is dropped.
  printer.Clear();
  // Puts the counter back out of reach, so the second error can come only from the card's data.
  printer.after = 1000000;
  g.card.Races(2).Results(1) = 99;  // no such racer slot
  try {
    // Called directly and not through Print, because the error leaves the function. The failure
    // line after it catches a normal return.
    PrintSelectedReport("8", rcRaceCard, host);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number, ErrSubscript);
  }
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_TRUE(printer.LastJob().Aborted);
  EXPECT_FALSE(Port<Printer>::Get().JobOpen());
}

// A stored size outside the limits opens as 8, and both limits count as inside. The test has no
// fixture, so it resets the program state itself, before and after, to keep the size from reaching
// other tests.
TEST(OpeningFontSize, IsTheCardsReportFontSizeWhenItLiesIn2To72) {
  ResetProgramState();
  for (auto [stored, shown] : {std::pair<int16_t, int16_t>{8, 8}, {0, 8}, {100, 8}, {72, 72}, {2, 2}, {1, 8}}) {
    g.card.ReportFontSize = stored;
    EXPECT_EQ(OpeningFontSize(), shown) << stored;
  }
  ResetProgramState();
}

}  // namespace
