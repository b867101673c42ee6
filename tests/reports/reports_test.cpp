// The printed reports line by line on the recording printer: the race card with results, the
// odds and pools, the bettors and the listed bets, each with its page header and page breaks.
#include <gtest/gtest.h>

#include "core/display.h"
#include "reports/bet_list.h"
#include "reports/pick_lists.h"
#include "reports/reports.h"
#include "reports/reports_fixture.h"

using namespace q;
using rtest::At;
using rtest::M;
using Lines = std::vector<std::string>;

namespace {

const PageHead kHead{"Spring Meeting", "June 10, 2026", "/cards/spring.qnd"};
// The three parts of kHead joined by six blanks each. PageHeader adds the left margin of three, so
// it is not included here.
const std::string kHeadLine = "Spring Meeting      June 10, 2026      /cards/spring.qnd";

// Gives each test a freshly filled card and a recording printer. The reports print through
// Port<Printer>::Get(), while the tests read the result from the printer member, so both must lead
// to the same recorder. Members are built before the constructor body runs, which lets the body
// set up the printer already.
class ReportTest : public qtest::LogicTest {
 protected:
  ReportTest() {
    printer.SetPrintableHeight(1e7);  // no page of the printer's own in the way
    Port<Printer>::Get().SetFontSize(8);
  }
  // 200 lines are more than the whole small card needs, so page breaks by line count appear only
  // in tests that pass a smaller number.
  ReportPage Page(int linesPerPage = 200) { return ReportPage(Port<Printer>::Get(), kHead, linesPerPage); }
  std::vector<Lines> Pages() { return rtest::PageTexts(printer.LastJob()); }
  static Lines Concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  static Lines Header(const std::string& title, int page) { return rtest::PageHeader(title, page, kHeadLine); }

  rtest::SmallCard small;
  qtest::RecordingPrinter printer;
};

// ---- race card report ------------------------------------------------------------------------

Lines RaceHead(const std::string& race, const std::string& allowed, const std::string& minBet) {
  // Eleven lines, with the race name as the fourth and the column heads as the last. A test that
  // finds the race name therefore meets the first racer row eight lines further on.
  return {"",
          "   " + std::string(77, '*'),
          "",
          "   " + race,
          "",
          "   Bets Allowed for this race are:",
          allowed.empty() ? "" : "     " + allowed,
          "",
          "   Minimum Bet: " + minBet,
          "",
          At({{4, "Prgm#"}, {11, "Bet#"}, {18, "Post Pos"}, {28, "Horse Name"}, {50, "Handicap Odds"}})};
}

Lines RacerRows(int race, int count) {
  Lines out;
  for (int i = 1; i <= count; ++i) {
    // On the small card a racer's program number and bet number are both its index. The post
    // position is empty, and handicap odds that were not set print as 0-0.
    std::string n = std::to_string(i);
    out.push_back(At({{4, n}, {11, n}, {18, ""}, {28, "Runner " + std::to_string(race) + "-" + n}, {50, "0-0"}}));
  }
  out.push_back("");
  return out;
}

const std::string kResultsHeads = At({{4, "Results"}, {36, "Bet#"}, {46, "Win"}, {56, "Place"}, {66, "Show"}});
// A finisher line is the number, " - " and the name. Racer 0 has no number and carries the name
// Not Available, so only " - Not Available" is left at column 4.
const std::string kNotAvailable = "    - Not Available";

// Adds payout ratios to the small card and holds the expected block of each named race. The tests
// differ in how these blocks are spread over pages or in what they change on the card beforehand.
class RaceCardReportTest : public ReportTest {
 protected:
  RaceCardReportTest() {
    PayoutTable& p = g.card.Payouts;
    // A payout prints as 2.00 times one plus the ratio: 2.1 gives 6.20, 0.7 gives 3.40 and 5.0
    // gives 12.00. The straight ratios of race 2 are not set here, and its finishers are expected
    // at 2.00, the payout of ratio 0.
    p(1, btWin, 1).Ratio = 2.1;
    p(1, btPlace, 1).Ratio = 1.0;
    p(1, btShow, 1).Ratio = 0.5;
    p(1, btPlace, 2).Ratio = 0.7;
    p(1, btShow, 2).Ratio = 0.4;
    p(1, btShow, 3).Ratio = kRatioNoPay;
    p(1, btExacta, 1).Ratio = 5.0;
    // Stored with race 2, the last race of the double, so the payout of 20.00 appears in the
    // results of race 2 and not of race 1.
    p(2, btDailyDouble, 1).Ratio = 9.0;
  }
  Lines Race1() {
    // The winner shows three payouts, the second Place and Show, the third Show alone. Exotic
    // payouts share the lines below the three finishers: the fourth line has none, and the Exacta
    // stands beside the fifth.
    return Concat({RaceHead("Race  1: Opener", "  Win  Place  Show  Exacta  Daily Double", "2.00"), RacerRows(1, 4),
                   {kResultsHeads,
                    At({{4, "1 - Runner 1-1"}, {36, " 1"}, {46, "6.20"}, {56, "4.00"}, {66, "3.00"}}),
                    At({{4, "2 - Runner 1-2"}, {36, " 2"}, {56, "3.40"}, {66, "2.80"}}),
                    At({{4, "3 - Runner 1-3"}, {36, " 3"}, {66, "No Pay"}}),
                    kNotAvailable,
                    At({{4, " - Not Available"}, {36, "Exacta -1,2"}, {66, "12.00"}})}});
  }
  Lines Race2() {
    // The double lists the winners of both its races, 1 and 3, and each pick of such a sequence is
    // followed by a comma, even the last. The Exacta of race 1 has no trailing comma.
    return Concat({RaceHead("Race  2: Second", "  Win  Place  Show", "2.00"), RacerRows(2, 4),
                   {kResultsHeads,
                    At({{4, "3 - Runner 2-3"}, {36, " 3"}, {46, "2.00"}, {56, "2.00"}, {66, "2.00"}}),
                    At({{4, "1 - Runner 2-1"}, {36, " 1"}, {56, "2.00"}, {66, "2.00"}}),
                    At({{4, "2 - Runner 2-2"}, {36, " 2"}, {66, "2.00"}}),
                    kNotAvailable,
                    At({{4, " - Not Available"}, {36, "Daily Double -1,3,"}, {66, "20.00"}})}});
  }
  // Race 4 has no results, so its block ends after the racers, without the results heads.
  Lines Race4() { return Concat({RaceHead("Race  4: Late", "  Win", "1.00"), RacerRows(4, 3)}); }
};

TEST_F(RaceCardReportTest, PrintsEveryNamedRaceWithItsRacersFinishersAndPayouts) {
  // The small card sets RoundTo for race 1 alone, but race 2 prints payouts here as well.
  g.card.Races(2).RoundTo = rtCent;
  ReportPage page = Page();
  PrintRaceCardReport(page);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0], Concat({Header("Race Card with Results", 1), Race1(), Race2(), Race4()}));
  EXPECT_FALSE(printer.LastJob().Ended) << "the print dialog ends the job";
  // The fit of each race is checked with its head as 12 lines and counted with it as 15.
  EXPECT_EQ(page.LineCount, 7 + (15 + 11) + (15 + 11) + (15 + 3));
}

// After race 1 the count is 7 + 26 = 33, and race 2 would reach 56, past the limit of 50. On page
// 2 the count is 33 again after race 2, and race 4 needs only 12 + 3 more, which makes 48 and
// fits.
TEST_F(RaceCardReportTest, ARaceThatDoesNotFitStartsANewPage) {
  g.card.Races(2).RoundTo = rtCent;
  {
    ReportPage page = Page(50);  // race 2 needs 33 + 12 + 11 lines
    PrintRaceCardReport(page);
    std::vector<Lines> pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], Concat({Header("Race Card with Results", 1), Race1()}));
    EXPECT_EQ(pages[1], Concat({Header("Race Card with Results", 2), Race2(), Race4()}));
  }
  {
    // A first race longer than the page below its header: page 1 holds the header alone.
    Port<Printer>::Get().EndDoc();
    printer.Clear();
    // Race 1 needs 7 + 12 + 11 = 30 lines, more than 25 even on a fresh page. The break comes
    // before the race is printed and is not repeated, so the three races take pages 2 to 4.
    ReportPage page = Page(25);
    PrintRaceCardReport(page);
    std::vector<Lines> pages = Pages();
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0], Header("Race Card with Results", 1));
    EXPECT_EQ(pages[3].at(2), Header("Race Card with Results", 4).at(2));
  }
}

// In kIdName mode the rows are ordered by name without regard to case: "aardvark" comes before
// "Runner 4-1", although a lower case letter has the higher character code. The bet number stays
// with its racer, so racer 2 is listed first and still shows 2.
TEST_F(RaceCardReportTest, RacersFollowTheIdentificationModeAndNamesAreCut) {
  g.card.RacerIdMode = kIdName;
  Racer& r = g.card.Racers(4, 2);
  r.Name = "aardvark with a very long name";  // 30 characters: 21 print
  r.ProgramNbr = "10";
  r.HcapOdds = 2.6;
  g.card.Racers(4, 3).Name = "Zebra";
  ReportPage page = Page();
  PrintRaceCardReport(page);
  Lines lines = Pages()[0];
  auto at = std::find(lines.begin(), lines.end(), "   Race  4: Late");
  ASSERT_LT(at + 10, lines.end());
  // The 21 characters of the name fill columns 28 to 48, which leaves one blank before the odds.
  // The odds of 2.6 print as the fraction 5- 2.
  EXPECT_EQ(*(at + 8), At({{4, "10"}, {11, "2"}, {18, ""}, {28, "aardvark with a very "}, {50, "5- 2"}}));
  EXPECT_EQ(*(at + 9), At({{4, "1"}, {11, "1"}, {18, ""}, {28, "Runner 4-1"}, {50, "0-0"}}));
  EXPECT_EQ(*(at + 10), At({{4, "3"}, {11, "3"}, {18, ""}, {28, "Zebra"}, {50, "0-0"}}));
}

// The note in brackets appears when the paid count is lower than the number of picks: 1 of 2 for
// the Exacta, 2 of 3 for the Pick 3. With the small card's own count of 2 the Exacta prints no
// note.
TEST_F(RaceCardReportTest, CorrectPickNotesAndSequencesOfSeveralRaces) {
  Race& r3 = small.card.Race(3, {btWin, btPick3});
  r3.Name = "Third";
  small.card.Racers(3, 3);
  g.card.Races(1).BetTypeAllowed(btPick3) = true;  // Pick 3 of races 1 to 3
  small.card.Results(3, {2, 1});
  // Count and payout of the Pick 3 are kept with race 3, its last race, although the bet is
  // allowed in race 1. Its picks are the winners of races 1, 2 and 3: 1, 3 and 2.
  g.card.Races(3).MostCorrectPaid(btPick3) = 2;
  g.card.Payouts(3, btPick3, 1).Ratio = kRatioIncomplete;
  g.card.Races(1).MostCorrectPaid(btExacta) = 1;
  ReportPage page = Page();
  PrintRaceCardReport(page);
  Lines lines = Pages()[0];
  EXPECT_NE(std::find(lines.begin(), lines.end(), At({{4, " - Not Available"}, {36, "Exacta -1,2 (1 cor)"}, {66, "12.00"}})),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      At({{4, " - Not Available"}, {36, "Pick 3 -1,3,2, (2 cor)"}, {66, "Incomplt"}})),
            lines.end());
}

TEST(PayoutTexts, TheSignIsTestedBeforeARatioIsRounded) {
  struct Case {
    double Ratio;
    int16_t RoundTo;
    const char *Straight, *Sequence;
  };
  // The first case is 2.00 x 6.25 = 12.50. At 1.34 the exact payout is 4.68, which rtDime brings
  // down to 4.60. The two texts differ for kRatioIncomplete alone: a sequence prints Incomplt, a
  // straight bet No Pay.
  const Case cases[] = {
      {5.25, rtCent, "12.50", "12.50"}, {0, rtCent, "2.00", "2.00"},        {kRatioPayback, rtCent, "No Pay", "No Pay"},
      {kRatioNoPay, rtCent, "No Pay", "No Pay"}, {kRatioIncomplete, rtCent, "No Pay", "Incomplt"},
      // Rounded to a whole number first, -0.3 would read as 0 and print a payout of 1.40.
      {-0.3, rtCent, "No Pay", "No Pay"},
      {1.34, rtDime, "4.60", "4.60"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PayoutText(c.Ratio, c.RoundTo), c.Straight) << c.Ratio;
    EXPECT_EQ(SequencePayoutText(c.Ratio, c.RoundTo), c.Sequence) << c.Ratio;
  }
}

TEST(FitColumnTest, RightAlignsAndNeverCutsAFigure) {
  struct Case {
    const char* Text;
    int Width;
    const char* Fitted;
  };
  // Blanks around the text are dropped before it is aligned, so "  12  " ends flush right. A
  // figure wider than its column is returned whole and pushes the line out of shape rather than
  // losing digits. Width 81 gives an empty text.
  const Case cases[] = {
      {".00", 9, "      .00"},      {"1,234.50", 9, " 1,234.50"}, {"  12  ", 6, "    12"},
      {"123456", 6, "123456"},      {"123,456.78", 9, "123,456.78"}, {"", 8, "        "},
      {"x", 81, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FitColumn(c.Text, c.Width), c.Fitted) << c.Text;
}

// ---- odds report -----------------------------------------------------------------------------

std::string Amount9(const char* a) { return FitColumn(a, 9); }

Lines PoolsOfRace1() {
  auto row = [](const char* n, const char* w, const char* p, const char* s) {
    return At({{4, n}, {11, n}, {18, ""}, {28, std::string("Runner 1-") + n}, {50, Amount9(w)}, {60, Amount9(p)},
               {70, Amount9(s)}});
  };
  return {"",
          "   ****  Betting Pools  ****",
          "",
          At({{4, "Prgm#"}, {11, "Bet#"}, {18, "Post Pos"}, {28, "Horse Name"}, {56, "Win"}, {64, "Place"}, {75, "Show"}}),
          row("1", "2.00", ".00", ".00"),
          row("2", "2.00", "2.00", "2.00"),
          row("3", ".00", "5.00", ".00"),
          row("4", ".00", ".00", ".00"),
          "",
          At({{4, "Totals:"}, {50, Amount9("4.00")}, {60, Amount9("7.00")}, {70, Amount9("2.00")}}),
          "",
          At({{4, "Exacta Totals:"}, {45, FitColumn("4.00", 15)}}),
          At({{4, "Daily Double Totals:"}, {45, FitColumn("2.00", 15)}}),
          ""};
}

// Expects one entry in odds per racer, the first for racer 1. In the Win table racers 1 and 2 hold
// 2.00 each of a 4.00 pool, so each stands at 1 - 1; a racer without money in the pool shows No
// Bets.
Lines StraightOdds(const std::string& type, const std::string& head, std::vector<std::string> odds) {
  Lines out{"", "   ****  " + type + " Odds  ****", "",
            At({{4, "Prgm#"}, {11, "Bet#"}, {18, "Post Pos"}, {28, "Horse Name"}, {55, head}, {68, "Hndicp Odds"}})};
  for (size_t i = 0; i < odds.size(); ++i) {
    std::string n = std::to_string(i + 1);
    out.push_back(At({{4, n}, {11, n}, {18, ""}, {28, "Runner 1-" + n}, {55, odds[i]}, {68, "0 - 0"}}));
  }
  out.push_back("");
  return out;
}

Lines ExactaOfRace1() {
  Lines out{"", "   ****  Exacta Odds  ****", "", At({{4, "Winning Horse"}, {34, "Place Horse"}, {64, " Odds"}})};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      if (i == j) continue;
      // The box on 1,2 bets both orders with 2.00 each, so these two of the twelve rows have equal
      // odds and the others have no bets. The second figure is set wider here than in the straight
      // tables, hence the two blanks.
      bool paired = (i == 1 && j == 2) || (i == 2 && j == 1);
      out.push_back(At({{4, "Runner 1-" + std::to_string(i)}, {34, "Runner 1-" + std::to_string(j)},
                        {64, paired ? "1 -  1" : "No Bets"}}));
    }
  return out;
}

Lines DailyDoubleOfRaces1And2(bool prior) {
  // The prior race title differs in more than its words: it has one blank before the closing stars
  // where the plain title has two.
  Lines out{"", prior ? "   ****  Daily Double Odds (prior race) ****" : "   ****  Daily Double Odds  ****",
            "   First Race  - Opener", "   Second Race - Second", "",
            At({{4, "Winner First Race"}, {34, "Winner Second Race"}, {64, " Odds"}})};
  // Race 1 has results: only its winner's pairs.
  for (int j = 1; j <= 4; ++j)
    out.push_back(At({{4, "Runner 1-1"}, {34, "Runner 2-" + std::to_string(j)}, {64, j == 3 ? "0 - 0" : "No Bets"}}));
  return out;
}

// The tables come in a fixed order: pools, Win, Place, Show, Exacta, Daily Double. The expected
// count adds up to 65 while 74 lines are printed, so here too the tally must not be taken for the
// printed lines.
TEST_F(ReportTest, TheOddsReportOfARacePrintsItsPoolsAndEveryOddsTableItOffers) {
  ReportPage page = Page();
  PrintOddsReport(page, 1, kOddsAll);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0], Concat({Header("Betting Pool and Odds for Race #1 - Opener", 1), PoolsOfRace1(),
                                StraightOdds("Win", "Win Odds", {"1 - 1", "1 - 1", "No Bets", "No Bets"}),
                                StraightOdds("Place", "Avg Odds", {"No Bets", "1 - 1", "1 - 5", "No Bets"}),
                                StraightOdds("Show", "Avg Odds", {"No Bets", "0 - 1", "No Bets", "No Bets"}),
                                ExactaOfRace1(), DailyDoubleOfRaces1And2(false)}));
  EXPECT_EQ(page.LineCount, 7 + (3 + 10) + 3 * (3 + 4) + (3 + 12) + (5 + 4));
}

// By the sums of the test above, the count is 20 after the pools and 27 after the Win table, so
// the 7 lines for Place pass the limit of 30. Page 2 reaches 21 with Place and Show, and the 15
// lines for the Exacta start page 3.
TEST_F(ReportTest, OddsTablesThatDoNotFitStartPagesTitledWithTheirRace) {
  ReportPage page = Page(30);
  PrintOddsReport(page, 1, kOddsAll);
  std::vector<Lines> pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], Concat({Header("Betting Pool and Odds for Race #1 - Opener", 1), PoolsOfRace1(),
                              StraightOdds("Win", "Win Odds", {"1 - 1", "1 - 1", "No Bets", "No Bets"})}));
  // A page a table starts names the race with a blank after the number sign.
  EXPECT_EQ(pages[1], Concat({Header("Betting Pool and Odds for Race # 1 - Opener", 2),
                              StraightOdds("Place", "Avg Odds", {"No Bets", "1 - 1", "1 - 5", "No Bets"}),
                              StraightOdds("Show", "Avg Odds", {"No Bets", "0 - 1", "No Bets", "No Bets"})}));
  EXPECT_EQ(pages[2], Concat({Header("Betting Pool and Odds for Race # 1 - Opener", 3), ExactaOfRace1(),
                              DailyDoubleOfRaces1And2(false)}));
}

// Race number 0 asks for all named races, and each starts its own page however short it is. Race 1
// has no race before it and race 4 follows the unnamed race 3, so both pages hold just the header.
TEST_F(ReportTest, EveryNamedRaceGetsItsSectionAndTheDailyDoubleIsRepeatedForTheRaceAfter) {
  ReportPage page = Page();
  PrintOddsReport(page, 0, kOddsDailyDoublePrior);
  std::vector<Lines> pages = Pages();
  // Races 1, 2 and 4: race 2 repeats the Daily Double of races 1 and 2 as its prior race's.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], Header("Betting Pool and Odds for Race #1 - Opener", 1));
  EXPECT_EQ(pages[1], Concat({Header("Betting Pool and Odds for Race #2 - Second", 2), DailyDoubleOfRaces1And2(true)}));
  EXPECT_EQ(pages[2], Header("Betting Pool and Odds for Race #4 - Late", 3));

  // "All Bet Types" repeats it only once race 1 has results.
  g.card.Races(1).Results(1) = 0;
  Port<Printer>::Get().EndDoc();
  printer.Clear();
  ReportPage again = Page();
  PrintOddsReport(again, 2, kOddsAll);
  std::vector<Lines> race2 = Pages();
  ASSERT_EQ(race2.size(), 1u);
  for (const std::string& line : race2[0]) EXPECT_EQ(line.find("Daily Double Odds"), std::string::npos);
}

TEST_F(ReportTest, MoneyOnANumberNoRacerCarriesIsListedAsInvalidBets) {
  // Race 1 has racers 1 to 4, so nobody carries number 9. The 3.00 must still show up in the pools
  // instead of vanishing from the report.
  small.card.Bet("", 1, btWin, "3.00", {9}, false, 1);
  ReportPage page = Page();
  PrintOddsReport(page, 1, kOddsPools);
  Lines lines = Pages()[0];
  // Its key "0" sorts after every racer key of the betting number mode (they begin with a blank).
  auto row4 = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Runner 1-4") != l.npos; });
  ASSERT_NE(row4, lines.end());
  EXPECT_EQ(*(row4 + 1), At({{28, "Invalid bets"}, {50, Amount9("3.00")}, {60, Amount9(".00")}, {70, Amount9(".00")}}));
}

// ---- bettors ---------------------------------------------------------------------------------

TEST_F(ReportTest, TheBettorListingSortsByNameAndWrapsTheAdditionalInformation) {
  // The expected order is alice, B..., Pat, Quinn: case does not count, and bettor 3 is left out
  // for want of a name. The name is cut to 25 characters and the e-mail to 30, while the
  // additional information wraps: 150 characters become lines of 70, 70 and 10.
  RaceCard& c = g.card;
  c.Bettors(2).Phone = "555-0101";
  c.Bettors(2).Email = std::string(40, 'e');
  c.Bettors(2).Info = "Line one\r\nLine two";
  c.Bettors(4).Name = std::string(26, 'B') + "ob";
  c.Bettors(4).Info = std::string(150, 'x');
  // A line of 71 characters that ends in a line break prints whole, although longer text without a
  // break is split at 70. The closing line break adds an empty line of its own, so two empty lines
  // follow "end".
  c.Bettors(1).Info = std::string(71, 'p') + "\r\nend\r\n";
  // The list must reach bettor 5 before that entry can be written.
  GrowBettorsTo(c, 5);
  c.Bettors(5).Name = "Quinn";
  c.Bettors(5).Info = "first\nsecond";  // a line feed alone breaks the line too
  ReportPage page = Page();
  PrintBettorListing(page);
  EXPECT_EQ(Pages()[0], Concat({Header("Bettor Listing", 1),
                                {At({{4, "alice"}, {30, "555-0101"}, {46, std::string(30, 'e')}}),
                                 At({{10, "Line one"}}), At({{10, "Line two"}}), "",
                                 At({{4, std::string(25, 'B')}}), At({{10, std::string(70, 'x')}}),
                                 At({{10, std::string(70, 'x')}}), At({{10, std::string(10, 'x')}}), "",
                                 "   Pat", At({{10, std::string(71, 'p')}}), At({{10, "end"}}), "", "",
                                 "   Quinn", At({{10, "first"}}), At({{10, "second"}}), ""}}));
  EXPECT_EQ(page.LineCount, 7) << "the listing never counts its lines";
}

TEST_F(ReportTest, AnEmptyBettorListIsTheHeaderAndTwoEmptyLines) {
  // Clearing the names is enough to empty the list, even though BettorCount stays as it was.
  for (int16_t b = 1; b <= g.card.BettorCount; ++b) g.card.Bettors(b).Name.clear();
  ReportPage page = Page();
  PrintBettorListing(page);
  EXPECT_EQ(Pages()[0], Concat({Header("Bettor Listing", 1), {"", ""}}));
}

// ---- listed bets -----------------------------------------------------------------------------

// The bet list window as the report reads it, filled from the bet list logic.
class ListView : public BetListView {
 public:
  // The list and its cells are built once, from the card as it stands now, so the card must be
  // filled beforehand and later changes to it do not reach the view. The three captions are taken
  // as given and have to match the filter by hand.
  explicit ListView(const BetListFilter& f, std::string race, std::string bettor, std::string type)
      : list_(BuildBetList(f)), race_(std::move(race)), bettor_(std::move(bettor)), type_(std::move(type)) {
    BetListCellWriter writer(list_);
    for (const BetListRow& row : list_.Rows) rows_.push_back(writer.Cells(row));
  }
  // Row 0 holds the column heads, so the count is one more than the list rows, and Cell takes row
  // r from rows_[r - 1].
  int Rows() const override { return static_cast<int>(rows_.size()) + 1; }
  std::string Cell(int row, int col) const override {
    return row == 0 ? kBetListHeads[col] : rows_[static_cast<size_t>(row - 1)][static_cast<size_t>(col)];
  }
  std::string RaceText() const override { return race_; }
  std::string BettorText() const override { return bettor_; }
  std::string BetTypeText() const override { return type_; }
  bool AllBets() const override { return !list_.Filter.WinnersOnly; }
  std::string TotalCaption() const override { return FormatAmount(list_.TotalBet); }
  std::string WonCaption() const override { return FormatAmount(list_.TotalWon); }
  std::string CollectedCaption() const override { return FormatAmount(list_.TotalCollected); }
  std::string DistributedCaption() const override { return FormatAmount(list_.TotalDistributed); }
  std::string DueCaption() const override { return list_.DueText(); }
  // Only records the calls, so that a test can check the order in which the report hides and shows
  // the grid.
  void SetGridVisible(bool visible) override { shown.push_back(visible); }
  std::vector<bool> shown;

 private:
  BetList list_;
  std::vector<BetListCells> rows_;
  std::string race_, bettor_, type_;
};

// The amount heads are padded to eight characters to stand flush right over their figures. "Picks"
// starts at column 100 while the cells start at 99, because a pick text begins with a blank.
const std::string kBetListColumnHeads =
    At({{4, "Ticket"}, {11, "Race"}, {24, "Bettor"}, {37, "  Coll'd"}, {46, "  Dist'd"}, {55, " Tot Bet"},
        {64, "     Won"}, {73, " Bet Amt"}, {82, "Bet Type"}, {95, "Box"}, {100, "Picks"}});

TEST_F(ReportTest, TheListedBetsReportPrintsTheBetListAsShown) {
  ListView view({1, 1, 0, true}, "   1 - Opener", "Pat", "All Bet Types");
  ReportPage page = Page();
  PrintListedBets(page, view);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_TRUE(printer.LastJob().Ended) << "the report ends its job";
  EXPECT_EQ(view.shown, (std::vector<bool>{false, true}));
  Lines head{At({{4, "   1 - Opener"}, {25, "Pat"}, {46, "All Bet Types"}, {68, "Winners Only"}}), "",
             kBetListColumnHeads, ""};
  // The ticket columns are filled on the first bet's row alone. Bet type and picks are cut to 12
  // characters, as in "Across the B" and " 1,2 (2 corr". The closing line adds up the listed
  // tickets: 24.40 won less 10.00 distributed leaves the 14.40 owed.
  EXPECT_EQ(Pages()[0],
            Concat({Header("Bet Listing", 1), head,
                    {At({{4, "     1"}, {11, " 1 - Opener"}, {24, "Pat"}, {37, "   16.00"}, {46, "   10.00"}, {55, "    2.00"},
                         {64, "    6.20"}, {73, "    2.00"}, {82, "Win"}, {95, ""}, {99, " 1"}}),
                     At({{55, "   10.00"}, {64, "    6.20"}, {73, "    2.00"}, {82, "Across the B"}, {95, ""}, {99, " 2"}}),
                     At({{55, "    4.00"}, {64, "   12.00"}, {73, "    2.00"}, {82, "Exacta"}, {95, "  x"}, {99, " 1,2 (2 corr"}}),
                     "",  // the ticket's separator row
                     "",
                     "Amount Bet: 16.00  Won: 24.40  Collected: 16.00  Distributed: 10.00   A net of 14.40 is owed out for "
                     "listed bets."}}));
}

// Each row adds one to the count: 13 becomes 14 and then 15, which is past the limit, so the third
// bet goes to page 2. The heading is printed again there, which puts the column heads at index 9
// (7 + 2) and the first row at 11 (7 + 4).
TEST_F(ReportTest, TheListedBetsStartANewPageOnceTheCountPassesThePage) {
  ListView view({1, 1, 0, false}, "   1 - Opener", "Pat", "All Bet Types");
  ReportPage page = Page(14);  // the head counts 13 lines: two rows fit
  PrintListedBets(page, view);
  std::vector<Lines> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), 7u + 4u + 2u);
  EXPECT_EQ(pages[1].at(2), Header("Bet Listing", 2).at(2));
  EXPECT_EQ(pages[1].at(9), kBetListColumnHeads);
  // The first row on the new page is a ticket's later bet: its ticket part stays empty.
  EXPECT_EQ(pages[1].at(11), At({{55, "    4.00"}, {64, "   12.00"}, {73, "    2.00"}, {82, "Exacta"}, {95, "  x"},
                                 {99, " 1,2 (2 corr"}}));
}

}  // namespace
