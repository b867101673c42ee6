// Reading race card files: the two hand-written fixtures, the header and its questions, records
// out of order, and files that must be refused with a message.
#include <gtest/gtest.h>

#include "core/store.h"
#include "files/running_card.h"
#include "files/files_support.h"
#include "support/logic_fixture.h"

using namespace q;
using shelltest::TempDir;

namespace {

// These tests turn record text or fixture files into a card and compare the card, the messages and
// the beeps with what is expected. Small builders write one record each, V2 puts a header and
// settings in front, and Load saves the bytes in a scratch folder and opens them as the running
// card. The large-file test instead calls the two reading functions directly and compares their
// results. An answer has to be set before the load that asks for it, and tests that load
// repeatedly clear the recorded messages before counting or comparing them.
constexpr const char* kLfCr = "\n\r";

class ReaderTest : public qtest::LogicTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so the store is set up again before each
  // test body and values left by one test do not reach the next.
  ReaderTest() { InitStoreAtStartup(); }
  // Every call reuses one file name. WriteBytes truncates, so a short file loaded after a long one
  // has no leftover tail. The result is that of OpenRaceCard, so false covers both a refusal and a
  // cancelled question.
  bool Load(const std::string& bytes) {
    std::string path = dir.Path("card.qnd");
    shelltest::WriteBytes(path, bytes);
    return OpenRaceCard(path);
  }
  TempDir dir;
};

// A minimal version 2 file around the given records.
std::string V2(const std::string& records, const std::string& settings = "") {
  std::string s = "\"%Header`\",\"Quendle\",\"2.01\",#2024-01-02 03:04:05#\r\n";
  // The default settings put the last ticket at 5, so bets on tickets 1 to 5 load and ticket 6 is
  // out of range. A test that needs more tickets has to pass its own settings record.
  s += settings.empty() ? "\"%Parms `\",9,\"T\",\"Horse\",1,0,#FALSE#,1,#FALSE#,#FALSE#,#FALSE#,\"Betting Number\",0,5,#FALSE#,\"\",#FALSE#,#FALSE#,0,8,10,#FALSE#\r\n"
                        : settings;
  return s + records;
}

// `results` is pasted in unquoted and has to hold six comma-separated numbers, which lets a test
// plant a finisher such as 2 or -1. Both lines end in a comma before the line break, and the item
// reader takes that as one more, empty item; dropping a comma would shift what follows.
std::string RaceRecord(int n, const std::string& name, const std::string& results = "0,0,0,0,0,0") {
  std::string s = "\"%Race  `\"," + std::to_string(n) + ",\"" + name + "\",1,1,0.1,-2,0,0";
  for (int k = 1; k <= 10; ++k) s += ",#FALSE#,0";
  return s + "," + results + ",\r\n0,0,0,0,0,\r\n";
}

// The number is only the betting number. The slot comes from the record's place under its race: in
// the out-of-order test, number 3 is the first racer kept and lands in slot 1.
std::string Racer(int nbr, const std::string& name) {
  return "\"%Racer `\"," + std::to_string(nbr) + ",\"\",\"\",\"" + name + "\",0,#FALSE#\r\n";
}

// Bets that follow this record belong to this bettor until the next bettor record, so the order in
// which a test joins the strings decides who owns a ticket.
std::string Bettor(const std::string& name) { return "\"%Bettor`\",\"" + name + "\",\"\",\"\",\"\"\r\n"; }

// The record spans two lines, and the first has no comma at its end, so no empty item comes
// between them. Ticket and race each appear twice, in the bet part and in the ticket part, and are
// filled from the same argument so that the two parts agree.
std::string Bet(int race, int type, int ticket) {
  return "\"%Bet   `\"," + std::to_string(race) + ",2," + std::to_string(type) + ",#FALSE#,2,0,0,0,0,0,0\r\n1,0,0,0,0,0," +
         std::to_string(ticket) + "," + std::to_string(ticket) + "," + std::to_string(race) + ",2,2,0,0\r\n";
}

TEST_F(ReaderTest, VersionOneFileIsTranslatedAfterTheWarning) {
  // The answer is set first because the load asks its question before it returns; OK lets the
  // translation go ahead.
  ui.Answer(vbOK);
  g.SelTicket = 40;  // left by the windows: the translation still numbers from 1
  // Set before the load so that the check near the end can tell a kept value from one that was
  // read or reset.
  g.card.Races(1).QuickBet(2) = Money::Units(3);
  ASSERT_TRUE(OpenRaceCard(shelltest::DataPath("v1_card.qnd")));
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Boxes()[0].Prompt,
            "Quendle file is from a previous version of the software!\n\n\rThe file will be translated to version 2.0 format.");
  EXPECT_EQ(ui.Boxes()[0].Style, vbOKCancel + vbExclamation);
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_EQ(g.card.RaceCardId, 77);
  EXPECT_EQ(g.card.RaceCardTitle, "Old Downs");
  EXPECT_EQ(g.card.BackupEvery, 4);
  EXPECT_EQ(g.card.MaxTransInPrinter, 1);
  EXPECT_EQ(g.card.ReservedParm, 20);
  EXPECT_EQ(g.card.RecoveryPath, " ");
  EXPECT_FALSE(g.card.RecoveryOn);
  EXPECT_TRUE(g.card.UseBetNbr && g.card.UsePostPosition && g.card.UseProgramNbr);
  EXPECT_EQ(g.card.RacerIdMode, "Betting Number");
  EXPECT_EQ(g.card.ReportFontSize, 8);
  EXPECT_EQ(g.card.TicketFontSize, 10);
  EXPECT_EQ(g.FileSavedAt, DateTime::FromParts(1999, 3, 14, 9, 30, 0));
  // Three bets of two bettors: three tickets 1, 2, 3.
  EXPECT_EQ(g.card.LastTicketNbr, 3);
  EXPECT_EQ(g.card.BettorCount, 2);
  EXPECT_EQ(g.card.MaxBetIdx, 3);
  // Each translated bet gets a ticket of its own, so the first and last bet slot of ticket 1 are
  // both 1, and the bet in slot 3 names ticket 3.
  const Ticket& t1 = g.card.Tickets(1);
  EXPECT_EQ(t1.Bettor, 1);
  EXPECT_EQ(t1.Race, 1);
  EXPECT_EQ(t1.AmtBet, Money::Units(2));
  EXPECT_EQ(t1.Collected, Money::Units(2));
  EXPECT_EQ(t1.AmtWon, Money::Cents(520));
  // Ticket 1 has won 5.20 with nothing paid out, while ticket 3 below has 13 distributed. The two
  // cover both outcomes of the translation.
  EXPECT_EQ(t1.Distributed, Money{});
  EXPECT_EQ(t1.FirstBet, 1);
  EXPECT_EQ(t1.LastBet, 1);
  EXPECT_EQ(g.card.Tickets(2).Bettor, 1);
  EXPECT_EQ(g.card.Tickets(2).Collected, Money{});
  const Ticket& t3 = g.card.Tickets(3);
  EXPECT_EQ(t3.Bettor, 2);
  EXPECT_EQ(t3.Collected, Money::Units(10));
  EXPECT_EQ(t3.Distributed, Money::Units(13));
  EXPECT_EQ(g.card.Bets(1, 3).BetType, btExacta);
  EXPECT_TRUE(g.card.Bets(1, 3).Boxed);
  EXPECT_EQ(g.card.Bets(1, 3).TicketNbr, 3);
  EXPECT_EQ(g.card.Bets(1, 3).Picks(2), 2);
  EXPECT_EQ(g.card.Races(1).Results(1), 2);
  EXPECT_EQ(g.card.Racers(1, 2).Name, "Prancer");
  EXPECT_TRUE(g.card.Racers(1, 2).Scratched);
  EXPECT_FLOAT_EQ(g.card.Races(1).HoldbackPct, 15.0f);
  EXPECT_EQ(g.card.Races(1).QuickBet(2), Money::Units(3));  // version 1.0 has none: the emptied card's stay
  EXPECT_EQ(g.card.Payouts(1, 1, 1), (PayoutCell{1.6, Money::Units(2), Money::Cents(950)}));
  // Translating does not count as an unsaved change.
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(g.SelRace, 1);
}

// Cancelling still empties the card, so the identifier is 0 and not the fixture's 77, but the
// recovery settings from before the load survive.
TEST_F(ReaderTest, VersionOneCancelLeavesAnEmptyCard) {
  ui.Answer(vbCancel);
  g.card.RecoveryOn = true;
  g.card.RecoveryPath = "/keep/me.qdr";
  EXPECT_FALSE(OpenRaceCard(shelltest::DataPath("v1_card.qnd")));
  EXPECT_EQ(g.card.RaceCardId, 0);
  EXPECT_EQ(g.card.RecoveryPath, "/keep/me.qdr");
  EXPECT_TRUE(g.card.RecoveryOn);
  EXPECT_EQ(g.card.LastTicketNbr, 0);
}

TEST_F(ReaderTest, HandWrittenVersionTwoFileWithLineFeedsAndOtherForms) {
  ASSERT_TRUE(OpenRaceCard(shelltest::DataPath("v2_card.qnd")));
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.card.RaceCardId, 4242);
  // The expected text is UTF-8, in which the accented letter takes the two bytes C3 A9.
  EXPECT_EQ(g.card.RaceCardTitle, "Caf\xC3\xA9 Cup");
  EXPECT_EQ(g.card.RacerKind, "Dog");
  EXPECT_EQ(g.card.DefaultRace, 3);
  EXPECT_EQ(g.card.BackupEvery, 0);  // empty item
  EXPECT_EQ(g.card.RacerIdMode, "Name");
  // With no time in the item, the moment is midnight of that day.
  EXPECT_EQ(g.FileSavedAt, DateTime::FromParts(2024, 5, 31));  // a date alone
  EXPECT_EQ(g.card.Races(1).BetIncrement, Money::Cents(10));
  EXPECT_EQ(g.card.Races(1).QuickBet(1), Money::Units(2));
  EXPECT_EQ(g.card.Races(1).QuickBet(3), Money{});
  EXPECT_EQ(g.card.Races(2).BetIncrement, Money::Cents(25));
  EXPECT_EQ(g.card.Races(2).HoldbackAmt, Money::Cents(50));
  EXPECT_FLOAT_EQ(g.card.Races(2).HoldbackPct, 12.5f);
  EXPECT_TRUE(g.card.Races(2).BetTypeAllowed(6));
  EXPECT_EQ(g.card.Races(2).QuickBet(1), Money::Cents(-25));
  EXPECT_DOUBLE_EQ(g.card.Racers(1, 1).HcapOdds, 1e-5);
  EXPECT_DOUBLE_EQ(g.card.Racers(1, 2).HcapOdds, 25.0);
  EXPECT_DOUBLE_EQ(g.card.Racers(2, 1).HcapOdds, 0.0);
  EXPECT_EQ(g.card.Races(1).Results(1), 2);
  EXPECT_EQ(g.card.BettorCount, 3);
  EXPECT_EQ(g.card.Bettors(1).Name, "Smith, J.");
  // A bettor with an empty name keeps its number, so the next one is 3. Bettors 1 and 3 share a
  // name and still stay two bettors with their own tickets.
  EXPECT_EQ(g.card.Bettors(2).Name, "");
  EXPECT_EQ(g.card.Bettors(3).Name, "Smith, J.");
  EXPECT_EQ(g.card.LastTicketNbr, 4);
  EXPECT_EQ(g.card.Tickets(1).Bettor, 1);
  EXPECT_EQ(g.card.Tickets(2).Bettor, 1);
  EXPECT_EQ(g.card.Tickets(2).Race, 2);
  EXPECT_EQ(g.card.Tickets(3).Bettor, 3);
  EXPECT_EQ(g.card.Tickets(3).AmtBet, Money::Cents(250));
  // Number 4 lies within the last ticket number but has no bettor, which marks it as not in use.
  EXPECT_EQ(g.card.Tickets(4).Bettor, 0);
  EXPECT_EQ(g.card.Bets(2, 1).BetType, btDailyDouble);
  EXPECT_EQ(g.card.Bets(2, 2).TicketNbr, 3);
  EXPECT_EQ(g.card.Bets(1, 1).Payoff, Money::Cents(340));
  EXPECT_DOUBLE_EQ(g.card.Payouts(1, 1, 1).Ratio, 0.7);
  // The selected race follows the file's default race, 3.
  EXPECT_EQ(g.SelRace, 3);
}

TEST_F(ReaderTest, VersionQuestions) {
  // "20" has to ask although it begins with the digit 2, and so does an empty version, while "2.5"
  // passes without a question.
  struct Case {
    const char* version;
    bool asks;
  } cases[] = {{"2.5", false}, {"2.01", false}, {"3.0", true}, {"", true}, {"20", true}};
  for (const Case& c : cases) {
    ui.Clear();
    if (c.asks) ui.Answer(vbOK);
    // The file is a header and nothing else, which is enough for a successful load once the
    // question is answered.
    std::string file = "\"%Header`\",\"Quendle\",\"" + std::string(c.version) + "\",#2024-01-02 03:04:05#\r\n";
    EXPECT_TRUE(Load(file)) << c.version;
    EXPECT_EQ(ui.Boxes().size(), c.asks ? 1u : 0u) << c.version;
    if (c.asks) {
      EXPECT_EQ(ui.LastBox().Prompt,
                "Quendle file is from a later version of the software!\n\n\rYou could experience problems loading the file!  Continue?");
      EXPECT_EQ(ui.LastBox().Style, vbOKCancel + vbExclamation);
    }
  }
  // The same question answered with Cancel makes the load fail.
  ui.Clear();
  ui.Answer(vbCancel);
  EXPECT_FALSE(Load("\"%Header`\",\"Quendle\",\"3.0\",#2024-01-02#\r\n"));
}

TEST_F(ReaderTest, FilesThatAreNotOursAreRefused) {
  // The break in this message is LF, CR, LF: the constant gives the first two characters and the
  // literal after it the third.
  const std::string notOurs = std::string("Not a Quendle file!") + kLfCr + "\nFile cannot be used with this program!";
  // Three ways to fail the header check: no record at all, a known record where the header should
  // stand, and a header that names another program. Each gives a single message and a single beep.
  for (const std::string& file : {std::string("just some text\r\n"), std::string("\"%Parms `\",5,\"no header\"\r\n"),
                                  std::string("\"%Header`\",\"Other\",\"2.01\",#2024-01-02#\r\n")}) {
    ui.Clear();
    EXPECT_FALSE(Load(file)) << file;
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, notOurs);
    EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(g.card.RaceCardId, 0);
  }
}

TEST_F(ReaderTest, AnEmptyFileOpensAsAnEmptyCard) {
  // Blank lines yield no items, so a file of line breaks and spaces reads the same as one of zero
  // bytes.
  for (const std::string& file : {std::string(""), std::string("\r\n\r\n  \n")}) {
    ui.Clear();
    EXPECT_TRUE(Load(file));
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_NE(g.card.RaceCardId, 0);
    EXPECT_TRUE(g.DataChanged);  // it had to get an identifier
    EXPECT_EQ(g.card.BettorCount, 0);
  }
}

TEST_F(ReaderTest, MissingFileAndBadHeader) {
  EXPECT_FALSE(OpenRaceCard(dir.Path("nothing-here.qnd")));
  EXPECT_EQ(ui.LastBox().Prompt, "Unable to read file\n\n\rFile not found");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  EXPECT_FALSE(OpenRaceCard(dir.Root()));  // a folder
  EXPECT_EQ(ui.LastBox().Prompt, "Unable to read file\n\n\rPath/File access error");
  // The header stops after its second item, so the read of the version runs past the end. Header
  // errors carry no record count, unlike those of later records in a version 2 file.
  EXPECT_FALSE(Load("\"%Header`\",\"Quendle\""));
  EXPECT_EQ(ui.LastBox().Prompt, "Error in processing the %Header` record.\n\n\rInput past end of file");
  // Month 13 and day 40 form no date, so the item is refused as a type mismatch and not adjusted
  // to a nearby day.
  EXPECT_FALSE(Load("\"%Header`\",\"Quendle\",\"2.01\",#2024-13-40#\r\n"));
  EXPECT_EQ(ui.LastBox().Prompt, "Error in processing the %Header` record.\n\n\rType mismatch");
  ui.Clear();
  // An empty path is reported before any file is looked for, with its own message and a beep.
  EXPECT_FALSE(OpenRaceCard(""));
  EXPECT_EQ(ui.LastBox().Prompt, "No file selected");
  EXPECT_EQ(ui.Beeps(), 1);
}

TEST_F(ReaderTest, RecordsOutOfOrderAreSkippedWithAMessageEach) {
  // Three records are misplaced: a racer before any race, a racer under race 0, which holds the
  // defaults and takes no racers, and a bet before any bettor. The race, racer, bettor and bet
  // after them are in order and have to load in full.
  std::string file = V2(Racer(1, "before any race") + RaceRecord(0, "") + Racer(2, "after the defaults") + Bet(1, 1, 1) +
                        RaceRecord(1, "One") + Racer(3, "kept") + Bettor("B") + Bet(1, 1, 2));
  g.SelBettor = 5;  // left by a window: reading starts from clean cursors all the same
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(ui.Boxes().size(), 3u);
  EXPECT_EQ(ui.Boxes()[0].Prompt, "Racer info found out of order in file!\n\rSome data will be lost when file is loaded!");
  EXPECT_EQ(ui.Boxes()[1].Prompt, ui.Boxes()[0].Prompt);
  EXPECT_EQ(ui.Boxes()[2].Prompt, "Bet info found out of order in file!\n\rSome data will be lost when file is loaded!");
  EXPECT_EQ(ui.Boxes()[2].Style, vbOKOnly + vbExclamation);
  // Two beeps for each of the three messages.
  EXPECT_EQ(ui.Beeps(), 6);
  EXPECT_EQ(g.card.MaxRacerIdx, 1);
  EXPECT_EQ(g.card.Racers(1, 1).Name, "kept");
  EXPECT_EQ(g.card.Races(1).BetCount, 1);
  EXPECT_EQ(g.card.Tickets(2).Bettor, 1);
  // The skipped bet was the one for ticket 1, so that number stays without a bettor.
  EXPECT_EQ(g.card.Tickets(1).Bettor, 0);
}

struct BadFile {
  const char* what;
  std::string records;
  std::string marker;
  // The record's position counted from the settings record as 1; the header is not counted. In
  // settings, bettor, bet, the bet is number 3.
  int count;
  std::string description;
};

TEST_F(ReaderTest, ValuesOutOfRangeAreErrorsNeverWrapped) {
  const std::string settingsHead = "\"%Parms `\",9,\"T\",\"Horse\",";
  // Only the default race and the last ticket vary; the other settings match those V2 uses by
  // default.
  auto settings = [&](const std::string& defaultRace, const std::string& lastTicket) {
    return settingsHead + defaultRace + ",0,#FALSE#,1,#FALSE#,#FALSE#,#FALSE#,\"Betting Number\",0," + lastTicket +
           ",#FALSE#,\"\",#FALSE#,#FALSE#,0,8,10,#FALSE#\r\n";
  };
  // The case of a finisher without a racer expects count 2, the race record itself, although the
  // mismatch can only be known once that race's racers have been read. Result 2 names a second
  // racer and the race has one. Each other case is blamed on the record that holds the bad value.
  BadFile cases[] = {
      {"16-bit beyond range", RaceRecord(1, "One") + "\"%Racer `\",32768,\"\",\"\",\"x\",0,#FALSE#\r\n", "%Racer `", 3, "Overflow"},
      {"race 25", RaceRecord(25, "Late"), "%Race  `", 2, "Subscript out of range"},
      {"bet under race 0", Bettor("B") + Bet(0, 1, 1), "%Bet   `", 3, "Subscript out of range"},
      {"bet type 12", Bettor("B") + Bet(1, 12, 1), "%Bet   `", 3, "Subscript out of range"},
      {"ticket beyond the settings", Bettor("B") + Bet(1, 1, 6), "%Bet   `", 3, "Subscript out of range"},
      {"ticket 0", Bettor("B") + Bet(1, 1, 0), "%Bet   `", 3, "Subscript out of range"},
      {"finisher without a racer", RaceRecord(1, "One", "0,2,0,0,0,0") + Racer(1, "only one") + RaceRecord(2, "Two"),
       "%Race  `", 2, "Subscript out of range"},
      {"negative finisher", RaceRecord(3, "Three", "0,-1,0,0,0,0"), "%Race  `", 2, "Subscript out of range"},
      {"payout of race 21", "\"%Payout`\",21,0\r\n", "%Payout`", 2, "Subscript out of range"},
      {"text in a number", RaceRecord(1, "One") + "\"%Racer `\",abc,\"\",\"\",\"x\",0,#FALSE#\r\n", "%Racer `", 3, "Type mismatch"},
      {"flag as text", RaceRecord(1, "One") + "\"%Racer `\",1,\"\",\"\",\"x\",0,#MAYBE#\r\n", "%Racer `", 3, "Type mismatch"},
      {"truncated bet", Bettor("B") + "\"%Bet   `\",1,2,1,#FALSE#", "%Bet   `", 3, "Input past end of file"},
      {"truncated payout", "\"%Payout`\",1,0,0,0\r\n", "%Payout`", 2, "Input past end of file"},
      // A name that lost its closing quote would take the rest of its line and the next record.
      {"racer name left open", RaceRecord(1, "One") + "\"%Racer `\",1,\"\",\"\",\"Alpha,0,#FALSE#\r\n" + Racer(2, "Beta"),
       "%Racer `", 3, "Type mismatch"},
      {"bettor name open to the end", Bettor("B") + "\"%Bettor`\",\"C,\r\n", "%Bettor`", 3, "Type mismatch"},
      {"text after a closing quote", Bettor("B") + "\"%Bettor`\",\"C\"x,\"\",\"\",\"\"\r\n", "%Bettor`", 3, "Type mismatch"},
  };
  for (const BadFile& c : cases) {
    ui.Clear();
    EXPECT_FALSE(Load(V2(c.records))) << c.what;
    ASSERT_EQ(ui.Boxes().size(), 1u) << c.what;
    EXPECT_EQ(ui.LastBox().Prompt, "Error in processing the " + c.marker + " record.  Count =  " + std::to_string(c.count) +
                                       "\n\n\r" + c.description + "\n\n\rFile cannot be opened.  See the Help system for Tech Support information.")
        << c.what;
    EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  }
  // The ticket table may not grow beyond what the file can account for.
  ui.Clear();
  // The last ticket number sizes the ticket table, so a huge or negative one has to be refused at
  // the settings record, before the table grows.
  EXPECT_FALSE(Load(V2("", settings("1", "2000000000"))));
  EXPECT_NE(ui.LastBox().Prompt.find("%Parms ` record.  Count =  1"), std::string::npos);
  ui.Clear();
  EXPECT_FALSE(Load(V2("", settings("1", "-1"))));
  ui.Clear();
  // With no bet records, 1,000,000 is the highest last ticket accepted and 1,000,001 is refused.
  // The table's upper bound is one above the last ticket.
  EXPECT_TRUE(Load(V2("", settings("1", "1000000"))));
  EXPECT_EQ(g.card.Tickets.Upper(), 1000001);
  ui.Clear();
  EXPECT_FALSE(Load(V2("", settings("1", "1000001"))));
  // The margin counts from the bet records the file holds: each one lets the tickets go one further.
  ui.Clear();
  // Two bet records raise the limit by two, so 1,000,002 loads and 1,000,003 below does not.
  EXPECT_TRUE(Load(V2(Bettor("B") + Bet(1, 1, 1) + Bet(1, 1, 1000001), settings("1", "1000002"))));
  EXPECT_EQ(g.card.Tickets(1000001).Bettor, 1);
  ui.Clear();
  EXPECT_FALSE(Load(V2(Bettor("B") + Bet(1, 1, 1) + Bet(1, 1, 1000001), settings("1", "1000003"))));
  EXPECT_NE(ui.LastBox().Prompt.find("%Parms ` record.  Count =  1\n\n\rSubscript out of range"), std::string::npos);
  // A last ticket of 50,000,000 padded out with blanks to what the old limit let it have.
  ui.Clear();
  // The blanks make the file larger than the ticket number in bytes but add no bet record, so the
  // limit does not move.
  EXPECT_FALSE(Load(V2(std::string(51'000'000, ' ') + "\r\n", settings("1", "50000000"))));
  EXPECT_NE(ui.LastBox().Prompt.find("%Parms ` record.  Count =  1"), std::string::npos);
  // A default race outside 0..20 is taken as 1.
  EXPECT_TRUE(Load(V2(RaceRecord(1, "One"), settings("25", "0"))));
  EXPECT_EQ(g.card.DefaultRace, 1);
  // Unlike 25, which is out of range, 0 is a valid value; both end at 1 here because race 1 is the
  // only named race.
  EXPECT_TRUE(Load(V2(RaceRecord(1, "One"), settings("0", "0"))));
  EXPECT_EQ(g.card.DefaultRace, 1);  // 0 moves on to the first named race
}

TEST_F(ReaderTest, AFailedLoadLeavesNoHalfLoadedCard) {
  // These values differ from those in the broken file's settings (Horse, 7, recovery on), so the
  // checks after the load can tell which of the two survived.
  g.card.RacerKind = "Rabbit";
  g.card.RecoveryOn = false;
  g.card.RecoveryPath = "/before.qdr";
  g.card.BackupEvery = 2;
  std::string settings =
      "\"%Parms `\",9,\"Broken\",\"Horse\",1,7,#TRUE#,1,#FALSE#,#FALSE#,#FALSE#,\"Betting Number\",0,5,#FALSE#,\"/etc/passwd\","
      "#TRUE#,#TRUE#,0,8,10,#FALSE#\r\n";
  // Ticket 9 exceeds the last ticket, 5, and stands in the final record. By then settings, race,
  // racer and bettor have all been read, so a card filled in place would show them.
  EXPECT_FALSE(Load(V2(RaceRecord(1, "One") + Racer(1, "R") + Bettor("B") + Bet(1, 1, 9), settings)));
  EXPECT_EQ(g.card.RaceCardId, 0);
  EXPECT_EQ(g.card.RaceCardTitle, "");
  EXPECT_EQ(g.card.BettorCount, 0);
  EXPECT_EQ(g.card.MaxRacerIdx, 0);
  EXPECT_EQ(g.card.MaxBetIdx, 0);
  EXPECT_EQ(g.card.LastTicketNbr, 0);
  EXPECT_EQ(g.card.Races(1).Name, "");
  // What a new card inherits is what it was before the load, not the broken file's.
  EXPECT_EQ(g.card.RacerKind, "Rabbit");
  EXPECT_EQ(g.card.RecoveryPath, "/before.qdr");
  EXPECT_FALSE(g.card.RecoveryOn);
  EXPECT_EQ(g.card.BackupEvery, 2);
  EXPECT_FALSE(g.card.PrintTicketsOn);
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(g.LastOpenedPath, "");
}

TEST_F(ReaderTest, VersionOneFailureAlsoEmptiesTheCard) {
  ui.Answer(vbOK);
  // The fault is the x at the very end, after a bettor and most of a bet have been read. The
  // version question comes first, which is why the check below looks at the last message; for this
  // version it carries no record count.
  std::string file = "\"%Header`\",\"Quendle\",\"1.0\",#1999-03-14#\r\n\"%Parms `\",5,\"Old\",\"Horse\",1,4\r\n"
                     "\"%Bettor`\",\"A\",\"\",\"\",\"\"\r\n\"%Bet   `\",1,2,1,#FALSE#,2,#TRUE#,x";
  EXPECT_FALSE(Load(file));
  EXPECT_EQ(ui.LastBox().Prompt, "Error in processing the %Bet   ` record.\n\n\rType mismatch");
  EXPECT_EQ(g.card.RaceCardId, 0);
  EXPECT_EQ(g.card.BettorCount, 0);
}

TEST_F(ReaderTest, LoadChecksTheRecoveryFileAndGoesOn) {
  std::string settings =
      "\"%Parms `\",9,\"T\",\"Horse\",1,0,#FALSE#,1,#FALSE#,#FALSE#,#FALSE#,\"Betting Number\",0,0,#FALSE#,\"" +
      dir.Path("no/such/folder/x.qdr") + "\",#TRUE#,#FALSE#,0,8,10,#FALSE#\r\n";
  EXPECT_TRUE(Load(V2(RaceRecord(1, "One"), settings)));
  // A recovery file that cannot be opened does not fail the load: recovery is switched off, one
  // message is shown, and the card stays open.
  EXPECT_FALSE(g.card.RecoveryOn);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  // A search limited to position 0 tests for a prefix, so the rest of the message may vary.
  EXPECT_EQ(ui.LastBox().Prompt.rfind("The system has detected an unexpected error\r\nopening the Recovery File!", 0), 0u);
  // A recovery file that is there and in order stays on.
  std::string good = dir.Path("ok.qdr");
  settings.replace(settings.find(dir.Path("no/such/folder/x.qdr")), dir.Path("no/such/folder/x.qdr").size(), good);
  EXPECT_TRUE(Load(V2(RaceRecord(1, "One"), settings)));
  EXPECT_TRUE(g.card.RecoveryOn);
  // The test never creates this file itself, so its presence shows that the load did.
  EXPECT_TRUE(std::filesystem::exists(good));
}

TEST_F(ReaderTest, QuotedTextsKeepTheirLineBreaks) {
  // The line break and the comma both stand inside quotes, so neither ends an item and the record
  // still has its four texts.
  ASSERT_TRUE(Load(V2("\"%Bettor`\",\"line one\r\nline two\",\"a,b\",\"\",\"\"\r\n")));
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.card.Bettors(1).Name, "line one\r\nline two");
  EXPECT_EQ(g.card.Bettors(1).Info, "a,b");
}

TEST_F(ReaderTest, ManyBetsOfOneRaceCostNothingInTheOthers) {
  std::string bets = Bettor("B");
  // Tickets 1 to 5000 go to race 7 and ticket 5001 to race 3, which makes the number of bets in
  // the two races as unequal as possible.
  for (int i = 1; i <= 5000; ++i) bets += Bet(7, 1, i);
  bets += Bet(3, 1, 5001);
  std::string settings =
      "\"%Parms `\",9,\"T\",\"Horse\",1,0,#FALSE#,1,#FALSE#,#FALSE#,#FALSE#,\"Betting Number\",0,5001,#FALSE#,\"\",#FALSE#,#FALSE#,0,8,10,#FALSE#\r\n";
  ASSERT_TRUE(Load(V2(bets, settings)));
  EXPECT_EQ(g.card.MaxBetIdx, 5000);
  EXPECT_EQ(g.card.Bets(7, 5000).TicketNbr, 5000);
  // The bound of twice the slots leaves room for storage that grows by doubling. Race 3 has a
  // single bet and may hold at most 16 slots, which fails if every race is sized after the fullest
  // one.
  EXPECT_LE(g.card.Bets.WrittenEnd(7), 2 * 5001);
  EXPECT_LE(g.card.Bets.WrittenEnd(3), 16);
  // Races without bets must have nothing written, including 0 and 21 at the ends of the range.
  for (int r : {0, 1, 2, 4, 5, 6, 8, 20, 21}) EXPECT_EQ(g.card.Bets.WrittenEnd(r), 0) << r;
}

// A file large enough that the reader gives its memory back as it reads reads to the card its
// bytes read to, texts after the given-back part included, and a fault at its end is reported
// alike.
TEST_F(ReaderTest, ALargeFileReadsAsItsBytesDo) {
  std::string records = RaceRecord(1, "One") + Racer(1, "Early");
  for (int b = 1; b <= 80000; ++b) {
    // True for b = 1, 8001 and so on up to 72001, which gives ten bettors; the tenth is checked by
    // name below.
    if (b % 8000 == 1) records += Bettor("Bettor " + std::to_string(b));
    records += Bet(1 + b % 20, 1 + b % 5, b);
  }
  // A race and a racer after all the bets put texts at the far end of the file, where they would
  // be lost or garbled if memory were given back too early.
  records += RaceRecord(2, "Late") + Racer(1, "Last");
  const std::string settings =
      "\"%Parms `\",9,\"T\",\"Horse\",1,0,#FALSE#,1,#FALSE#,#FALSE#,#FALSE#,\"Betting Number\",0,80000,#FALSE#,\"\",#FALSE#,#FALSE#,0,8,10,#FALSE#\r\n";
  RaceCard base;
  ResetRaceCard(base);
  const std::string file = V2(records, settings);
  // Guards the test itself: at 5 MiB or less the file might not be large enough to reach the path
  // being tested.
  ASSERT_GT(file.size(), size_t{5} << 20);
  // Reading from bytes in memory gives the reference result that the read from disk has to match.
  const std::optional<LoadedCard> fromBytes = ReadRaceCard(file, base);
  ASSERT_TRUE(fromBytes);
  const std::string path = dir.Path("large.qnd");
  shelltest::WriteBytes(path, file);
  const std::optional<LoadedCard> fromFile = ReadRaceCardFile(path, base);
  ASSERT_TRUE(fromFile);
  EXPECT_TRUE(fromFile->Card == fromBytes->Card);
  EXPECT_EQ(fromFile->Card.Racers(2, 1).Name, "Last");
  EXPECT_EQ(fromFile->Card.Bettors(10).Name, "Bettor 72001");

  // Ticket 80001 is one beyond the settings' last ticket, and its bet is the last record, so the
  // fault appears only after everything else has been read.
  const std::string bad = V2(records + Bet(1, 1, 80001), settings);
  EXPECT_FALSE(ReadRaceCard(bad, base));
  const std::string fromBytesSaid = ui.LastBox().Prompt;
  // Without this, the comparison below could pass on the message left by the read from memory.
  ui.Clear();
  shelltest::WriteBytes(path, bad);
  EXPECT_FALSE(ReadRaceCardFile(path, base));
  EXPECT_EQ(ui.LastBox().Prompt, fromBytesSaid);
  // The count adds up as 1 settings record, 2 for the first race and racer, 10 bettors, 80,000
  // bets, 2 for the late race and racer, and the bad bet: 80,016.
  EXPECT_NE(fromBytesSaid.find("%Bet   ` record.  Count =  80016"), std::string::npos) << fromBytesSaid;
}

TEST_F(ReaderTest, ReadingIsLinearAndDoesNotTrustCounts) {
  // Many bettor records cost one slot each; the 32768th overflows the bettor count.
  std::string many;
  // The bettor count is 16-bit and ends at 32767, so the last of these records overflows it. With
  // the settings record counted first, that record is number 32769.
  for (int i = 0; i < 32768; ++i) many += "\"%Bettor`\",\"\",\"\",\"\",\"\"\r\n";
  EXPECT_FALSE(Load(V2(many)));
  EXPECT_NE(ui.LastBox().Prompt.find("%Bettor` record.  Count =  32769\n\n\rOverflow"), std::string::npos);
}

}  // namespace
