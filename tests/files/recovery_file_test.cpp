// The recovery line format, the check after a load, the purge after a save, the betting
// window's append and the restore window's reading and clearing.
#include <gtest/gtest.h>

#include <cerrno>

#include "core/store.h"
#include "files/file_io.h"
#include "files/racecard_file.h"
#include "files/running_card.h"
#include "files/recovery_file.h"
#include "files/files_support.h"
#include "support/logic_fixture.h"

using namespace q;
using q::fileio::Op;
using shelltest::FaultScope;
using shelltest::TempDir;

namespace {

// Gives the fields values that mostly differ from one another, so a field written or read in the
// wrong position makes a comparison fail. The money values cover the awkward cases as well: a half
// unit, a negative amount, and one raw step, which the line format prints as 0.0001.
RecoveryRecord Sample(int16_t card, DateTime stamp, int32_t ticket) {
  RecoveryRecord r;
  r.Stamp = stamp;
  r.RaceCardId = card;
  r.Action = kActNew;
  r.TicketNbr = ticket;
  r.Race = 3;
  r.Bettor = 7;
  r.CollectTo = Money::Cents(450);
  r.DistributeTo = Money::Cents(-25);
  r.PriorAmtBet = Money::Units(1);
  r.PriorAmtWon = Money::FromRaw(1);
  r.Amount = Money::Cents(250);
  r.BetType = btTrifecta;
  r.Boxed = true;
  r.Total = Money::Units(15);
  r.Payoff = Money::Cents(1999);
  r.CorrectPicks = 2;
  r.BetSlot = 123456;
  for (int k = 1; k <= 6; ++k) r.Picks(k) = static_cast<int16_t>(k * 2);
  return r;
}

// Start of the message for a recovery file that cannot be used when it is checked or opened for an
// append. The tests add the error number, text and source and compare the whole string, so the
// mixed \r\n and \n\r sequences are part of what is checked.
const std::string kOpening =
    "The system has detected an unexpected error\r\nopening the Recovery File!\n\rUse of Recovery File has been turned off!\n\r"
    "Use Edit/RaceCard to reset it!\n\rError #";
// Start of the message when the purge refuses or cannot open the file. It differs from kOpening in
// one word, which tells the two paths apart in the assertions.
const std::string kProcessing =
    "The system has detected an unexpected error\r\nprocessing the Recovery File!\n\rUse of Recovery File has been turned off!\n\r"
    "Use Edit/RaceCard to reset it!\n\rError #";

// Fixture with card 11 open, recovery on and the clock set to noon on 2026-06-10. The constructor
// chooses the paths of the recovery file and the card but creates neither, so a test that needs a
// file writes it first, and the directory listings start out empty.
class RecoveryTest : public qtest::LogicTest {
 protected:
  RecoveryTest() {
    InitStoreAtStartup();
    ResetRaceCard();
    g.card.RaceCardId = 11;
    g.card.RecoveryOn = true;
    g.card.RecoveryPath = dir.Path("trans.qdr");
    card = dir.Path("card.qnd");
    clock.Set(DateTime::FromParts(2026, 6, 10, 12, 0, 0));
  }
  // Builds a line with the program's own encoder. With the clock set by the fixture, two calls
  // with the same arguments give the same bytes, so tests can compare file contents directly.
  std::string Line(int16_t cardId, DateTime stamp, int32_t ticket) { return EncodeRecoveryLine(Sample(cardId, stamp, ticket)); }
  TempDir dir;
  std::string card;
};

// Fixes the exact text of a line, then reads it back. Money loses trailing zeros (450 cents
// becomes 4.5), text is quoted, dates and booleans stand between # signs, and a comma follows the
// last pick before the line end.
TEST_F(RecoveryTest, LineFormat) {
  std::string line = EncodeRecoveryLine(Sample(11, DateTime::FromParts(2024, 5, 31, 14, 7, 9), 42));
  EXPECT_EQ(line,
            "\"%ZQRecv`\",\"2.0\",#2024-05-31 14:07:09#,11,\"New \",42,3,7,4.5,-0.25,1,0.0001,2.5,5,#TRUE#,15,19.99,2,123456,"
            "2,4,6,8,10,12,\r\n");
  RecoveryRecord back;
  ASSERT_EQ(DecodeRecoveryLine(line, back), RecoveryLineKind::Record);
  EXPECT_EQ(back, Sample(11, DateTime::FromParts(2024, 5, 31, 14, 7, 9), 42));
  // Without its line end, with LF only, and with the action cut or padded to four characters.
  ASSERT_EQ(DecodeRecoveryLine(line.substr(0, line.size() - 2), back), RecoveryLineKind::Record);
  RecoveryRecord odd = Sample(1, DateTime{}, 1);
  odd.Action = "Ca";
  EXPECT_NE(EncodeRecoveryLine(odd).find(",\"Ca  \","), std::string::npos);
  odd.Action = "Cancel";
  EXPECT_NE(EncodeRecoveryLine(odd).find(",\"Canc\","), std::string::npos);
}

// Covers the results of decoding other than a plain record. Blank, foreign and other-version lines
// must leave the caller's record as it was, which the comparison with the earlier copy checks.
TEST_F(RecoveryTest, DecodeTellsLinesApart) {
  RecoveryRecord rec = Sample(5, DateTime{}, 5);
  const RecoveryRecord before = rec;
  EXPECT_EQ(DecodeRecoveryLine("   ", rec), RecoveryLineKind::Blank);
  EXPECT_EQ(DecodeRecoveryLine("\"%Header`\",\"Quendle\"", rec), RecoveryLineKind::Foreign);
  EXPECT_EQ(DecodeRecoveryLine("root:x:0:0:root:/root:/bin/bash", rec), RecoveryLineKind::Foreign);
  // The version decides the result before the remaining items are needed: this line stops after
  // the card number and is still reported as another version, not as a conversion error.
  EXPECT_EQ(DecodeRecoveryLine("\"%ZQRecv`\",\"1.5\",#2024-01-01#,1", rec), RecoveryLineKind::OtherVersion);
  EXPECT_EQ(rec, before);
  // Forms a writer may produce: a time alone, empty items, money without a leading zero.
  ASSERT_EQ(DecodeRecoveryLine("\"%ZQRecv`\",\"2.0\",#09:15#,3,\"Cash\",8,1,2,.5,,,,2,1,#FALSE#,2,0,0,0,1,,,,,,", rec),
            RecoveryLineKind::Record);
  // A stamp with a time and no date falls on day zero of the date type, 1899-12-30.
  EXPECT_EQ(rec.Stamp, DateTime::FromParts(1899, 12, 30, 9, 15, 0));
  EXPECT_EQ(rec.CollectTo, Money::Cents(50));
  EXPECT_EQ(rec.Action, "Cash");
  EXPECT_EQ(rec.Picks(1), 1);
  // The line gives the first pick as 1 and leaves the others empty; an empty number reads as 0.
  EXPECT_EQ(rec.Picks(2), 0);
  // A recovery line that does not convert is an error, not a silent record.
  for (const char* bad : {"\"%ZQRecv`\",\"2.0\",#2024-01-01#,99999,\"New \"",
                          "\"%ZQRecv`\",\"2.0\",#2024-01-01#,1,\"New \",1,1,1,0,0,0,0,0,1,#FALSE#,0,0,0,0,1,2,3",
                          "\"%ZQRecv`\",\"2.0\",#2024-01-01#,1,\"New \",1,1,1,0,0,0,0,0,1,#FALSE#,0,0,0,0,1,2,3,4,5,6,7,"}) {
    // The three lines fail for different reasons: a card number of 99999, beyond the 16-bit limit
    // of 32767; three picks where six belong; and seven picks, one too many.
    EXPECT_THROW(DecodeRecoveryLine(bad, rec), RuntimeError) << bad;
  }
}

// The path is empty here, so the check has to look at RecoveryOn before it touches the path;
// otherwise it would report an error for a card that does not use recovery.
TEST_F(RecoveryTest, CheckDoesNothingWhileRecoveryIsOff) {
  g.card.RecoveryOn = false;
  g.card.RecoveryPath = "";
  CheckRecoveryFile();
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(RecoveryTest, CheckCreatesTheFileOrTurnsRecoveryOff) {
  CheckRecoveryFile();
  EXPECT_TRUE(g.card.RecoveryOn);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"trans.qdr"});
  // A missing file is created, but a missing folder is not: the open fails with error 76 and
  // recovery is turned off. The first call showed no message, hence the single box below.
  g.card.RecoveryPath = dir.Path("no/such/folder/trans.qdr");
  CheckRecoveryFile();
  EXPECT_FALSE(g.card.RecoveryOn);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, kOpening + " 76:  Path not found, Source:  Quendle");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
  EXPECT_EQ(ui.Beeps(), 0);
}

TEST_F(RecoveryTest, CheckRefusesAFileThatIsNotARecoveryFile) {
  // The valid line comes first, so the check must read beyond the start of the file to find the
  // foreign one.
  shelltest::WriteBytes(g.card.RecoveryPath, Line(11, Now(), 1) + "root:x:0:0:root:/root:/bin/bash\n");
  std::string before = shelltest::ReadBytes(g.card.RecoveryPath);
  CheckRecoveryFile();
  EXPECT_FALSE(g.card.RecoveryOn);
  EXPECT_EQ(ui.LastBox().Prompt, kOpening + " 75:  The file holds lines that are not recovery lines, Source:  Quendle");
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), before);
}

// The purge drops a line when it belongs to the open card and is older than the given number of
// days. Other cards' lines stay whatever their age, and so do blank lines.
TEST_F(RecoveryTest, PurgeDropsOnlyThisCardsOldLines) {
  DateTime now = Now();
  // Serial counts days, so 1.0 / 86400 is one second. With the clock at noon on June 10 and a
  // limit of one day, a stamp of June 9 12:00:00 stays and one of June 9 11:59:59 goes.
  DateTime twoDaysAgo{now.Serial - 2}, exactlyOneDay{now.Serial - 1}, justOverOneDay{now.Serial - 1 - 1.0 / 86400};
  std::string keepOther = Line(12, twoDaysAgo, 1);
  std::string dropOld = Line(11, twoDaysAgo, 2);
  std::string keepEdge = Line(11, exactlyOneDay, 3);
  std::string dropJustOver = Line(11, justOverOneDay, 4);
  std::string keepNew = Line(11, now, 5);
  // A kept line is copied byte for byte, also when written in another form (LF only, no zero).
  std::string keepForm = "\"%ZQRecv`\",\"2.0\",#2026-06-10 11:00:00#,11,\"Cash\",6,1,2,.5,0,0,0,2,1,#FALSE#,2,0,0,0,1,0,0,0,0,0,\n";
  shelltest::WriteBytes(g.card.RecoveryPath, keepOther + dropOld + keepEdge + "\r\n" + dropJustOver + keepNew + keepForm);
  PurgeRecoveryFile(1, card);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_TRUE(g.card.RecoveryOn);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), keepOther + keepEdge + "\r\n" + keepNew + keepForm);
  // Four records are kept, and the array's upper bound is one more than that. The blank line is
  // copied to the file but takes no place in the array, so the line with ticket 6 is record 4.
  ASSERT_EQ(g.reports.RecoveryRecs.Upper(), 5);
  EXPECT_EQ(g.reports.RecoveryRecs(1).RaceCardId, 12);
  EXPECT_EQ(g.reports.RecoveryRecs(2).TicketNbr, 3);
  EXPECT_EQ(g.reports.RecoveryRecs(4).TicketNbr, 6);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"trans.qdr"});
}

// With a limit of zero days the boundary is the current moment. A line stamped exactly now has age
// zero, which is not over the limit, so it stays; the one from half a day ago goes. Card 99's line
// is ten days old and still stays.
TEST_F(RecoveryTest, PurgeWithZeroDaysKeepsOtherCardsAndTheCurrentMoment) {
  std::string other = Line(99, DateTime{Now().Serial - 10}, 1);
  std::string now = Line(11, Now(), 2);
  shelltest::WriteBytes(g.card.RecoveryPath, other + Line(11, DateTime{Now().Serial - 0.5}, 3) + now);
  PurgeRecoveryFile(0, card);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), other + now);
}

// An empty file is valid input: no message, and nothing is added to it.
TEST_F(RecoveryTest, PurgeOfAnEmptyFileLeavesItEmpty) {
  shelltest::WriteBytes(g.card.RecoveryPath, "");
  PurgeRecoveryFile(0, card);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), "");
}

TEST_F(RecoveryTest, PurgeStopsAtALineOfAnotherVersion) {
  // The first line is old enough to be dropped, so finding it still there afterwards shows that
  // nothing is rewritten once a later line proves to be of another version.
  std::string content = Line(11, DateTime{Now().Serial - 5}, 1) + "\"%ZQRecv`\",\"1.5\",#2024-01-01 00:00:00#,11,\"New \",1,\r\n";
  shelltest::WriteBytes(g.card.RecoveryPath, content);
  PurgeRecoveryFile(0, card);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Recovery File is not for this version of the software!\n\rRecovery will be turned off!");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_FALSE(g.card.RecoveryOn);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), content);
}

TEST_F(RecoveryTest, PurgeNeverRewritesAFileThatIsNotARecoveryFile) {
  // A card from elsewhere can name any file as its recovery file.
  std::string other = "[Settings]\nkey=value\n" + Line(11, DateTime{Now().Serial - 5}, 1);
  // The last line is an old one of this card that a purge would normally drop. It must survive
  // too, because one foreign line is enough to refuse the whole file.
  shelltest::WriteBytes(g.card.RecoveryPath, other);
  PurgeRecoveryFile(0, card);
  EXPECT_FALSE(g.card.RecoveryOn);
  EXPECT_EQ(ui.LastBox().Prompt, kProcessing + " 75:  The file holds lines that are not recovery lines, Source:  Quendle");
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), other);
}

// Both files hold valid, old recovery lines, so their contents alone would let the purge rewrite
// them. The refusal has to come from comparing the recovery path with the card's path and its
// backup name.
TEST_F(RecoveryTest, PurgeRefusesTheCardFileAndItsBackup) {
  shelltest::WriteBytes(card, Line(11, DateTime{Now().Serial - 5}, 1));
  shelltest::WriteBytes(dir.Path("card.bkp"), Line(11, DateTime{Now().Serial - 5}, 1));
  // The last target spells the card's path with an extra "/./", so comparing the two paths as
  // plain text would miss that they name the same file.
  for (const std::string& target : {card, dir.Path("card.bkp"), dir.Root() + "/./card.qnd"}) {
    ui.Clear();
    // Each refusal turns recovery off, so it is turned on again for the next target.
    g.card.RecoveryOn = true;
    g.card.RecoveryPath = target;
    std::string before = shelltest::ReadBytes(target);
    PurgeRecoveryFile(0, card);
    EXPECT_FALSE(g.card.RecoveryOn) << target;
    EXPECT_EQ(ui.LastBox().Prompt, kProcessing + " 75:  The recovery file is the race card file or its backup, Source:  Quendle");
    EXPECT_EQ(shelltest::ReadBytes(target), before);
  }
}

// Where the check after a load creates a missing file, the purge reports error 53 and turns
// recovery off.
TEST_F(RecoveryTest, PurgeThatCannotOpenTurnsRecoveryOff) {
  g.card.RecoveryPath = dir.Path("missing.qdr");
  PurgeRecoveryFile(0, card);
  EXPECT_FALSE(g.card.RecoveryOn);
  EXPECT_EQ(ui.LastBox().Prompt, kProcessing + " 53:  File not found, Source:  Quendle");
  EXPECT_EQ(ui.Beeps(), 0);
}

// These failures go to the general error report with its three beeps and leave recovery on, unlike
// the refusals above, which turn it off. In both cases the file must keep its old bytes, including
// the line that was due to be dropped.
TEST_F(RecoveryTest, PurgeFailuresLeaveTheFileAndRecoveryOn) {
  std::string content = Line(11, DateTime{Now().Serial - 5}, 1) + Line(12, Now(), 2);
  // A line that does not convert: general error report, nothing rewritten.
  std::string broken = content + "\"%ZQRecv`\",\"2.0\",#2026-06-10#,12,\"New \",x\r\n";
  shelltest::WriteBytes(g.card.RecoveryPath, broken);
  PurgeRecoveryFile(0, card);
  EXPECT_TRUE(g.card.RecoveryOn);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.Beeps(), 3);
  EXPECT_NE(ui.LastBox().Prompt.find("Type mismatch"), std::string::npos);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), broken);
  // A rewrite that fails half-way: the file keeps every line.
  ui.Clear();
  shelltest::WriteBytes(g.card.RecoveryPath, content);
  {
    // Failing the sync stops the rewrite before the new content takes the file's name. The
    // directory listing below also shows that no temporary file is left behind.
    FaultScope fault([](Op op, const std::string&) { return op == Op::Sync ? ENOSPC : 0; });
    PurgeRecoveryFile(0, card);
  }
  EXPECT_TRUE(g.card.RecoveryOn);
  EXPECT_NE(ui.LastBox().Prompt.find("Disk full"), std::string::npos);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), content);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"trans.qdr"});
}

// A save runs the purge only if ClearRecoveryOnSave is set, with ClearAfterDays as its limit. At
// one day, the five-day-old line goes and the current one stays; with the flag off, the same old
// line survives a save.
TEST_F(RecoveryTest, SaveRunsThePurgeWhenConfigured) {
  std::string keep = Line(11, Now(), 2);
  shelltest::WriteBytes(g.card.RecoveryPath, Line(11, DateTime{Now().Serial - 5}, 1) + keep);
  g.card.ClearRecoveryOnSave = true;
  g.card.ClearAfterDays = 1;
  ASSERT_EQ(SaveRaceCard(card), SaveOutcome::Saved);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), keep);
  g.card.ClearRecoveryOnSave = false;
  shelltest::WriteBytes(g.card.RecoveryPath, Line(11, DateTime{Now().Serial - 5}, 1));
  ASSERT_EQ(SaveRaceCard(card), SaveOutcome::Saved);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), Line(11, DateTime{Now().Serial - 5}, 1));
}

// Fills the betting state with two entries and three bets. A bet belongs to the entry with the
// same ticket number and race: bets 1 and 3 to ticket 8 in race 2, bet 2 to ticket 3 in race 1.
// The bets are interleaved so that grouping by entry changes their order. The arrays are sized one
// above their counts.
void OneTransaction() {
  g.betting.TranTicketCount = 2;
  g.betting.TranTickets.Redim(3);
  g.betting.TranBetCount = 3;
  g.betting.TranBets.Redim(4);
  TranTicket& a = g.betting.TranTickets(1);
  a.TicketNbr = 8;
  a.Race = 2;
  a.Bettor = 4;
  a.Action = kActNew;
  a.CollectTo = Money::Units(6);
  TranTicket& b = g.betting.TranTickets(2);
  b.TicketNbr = 3;
  b.Race = 1;
  b.Bettor = 1;
  b.Action = kActCash;
  b.AmtBet = Money::Units(2);
  b.AmtWon = Money::Units(9);
  b.DistributeTo = Money::Units(9);
  auto bet = [](int j, long long amount, int16_t type, int32_t ticket, int16_t race, long long payoff, int32_t slot) {
    TranBet& x = g.betting.TranBets(j);
    x.Amount = x.Total = Money::Units(amount);
    x.BetType = type;
    x.TicketNbr = ticket;
    x.Race = race;
    x.Payoff = Money::Units(payoff);
    x.BetSlot = slot;
  };
  bet(1, 2, btWin, 8, 2, 0, 0);
  bet(2, 2, btPlace, 3, 1, 9, 5);
  bet(3, 4, btShow, 8, 2, 0, 0);
}

// The bets come out in the order 1, 3, 2, because the append goes entry by entry. Each line joins
// the entry's money with the bet's own type and slot, so the entry's AmtWon of 9 is found in
// PriorAmtWon of the cash line.
TEST_F(RecoveryTest, AppendWritesOneLinePerBetGroupedByEntry) {
  OneTransaction();
  shelltest::WriteBytes(g.card.RecoveryPath, Line(12, Now(), 1));
  AppendTransactionToRecoveryFile();
  EXPECT_TRUE(ui.Boxes().empty());
  int32_t n = 0;
  ASSERT_EQ(LoadRecoveryRecords(n), RecoveryLoad::Loaded);
  // The file now holds four lines, but the first belongs to card 12 and is left out of the list.
  ASSERT_EQ(n, 3);
  EXPECT_EQ(g.reports.RecoveryRecs(1).TicketNbr, 8);
  EXPECT_EQ(g.reports.RecoveryRecs(1).BetType, btWin);
  EXPECT_EQ(g.reports.RecoveryRecs(1).CollectTo, Money::Units(6));
  EXPECT_EQ(g.reports.RecoveryRecs(1).BetSlot, 0);
  EXPECT_EQ(g.reports.RecoveryRecs(2).BetType, btShow);
  EXPECT_EQ(g.reports.RecoveryRecs(3).Action, "Cash");
  EXPECT_EQ(g.reports.RecoveryRecs(3).PriorAmtWon, Money::Units(9));
  EXPECT_EQ(g.reports.RecoveryRecs(3).BetSlot, 5);
  EXPECT_EQ(g.reports.RecoveryRecs(3).Stamp, Now());
  // With recovery off the append writes nothing. Loading does not depend on the flag, so it still
  // finds the same three records.
  g.card.RecoveryOn = false;
  AppendTransactionToRecoveryFile();
  ASSERT_EQ(LoadRecoveryRecords(n), RecoveryLoad::Loaded);
  EXPECT_EQ(n, 3);
}

// A failed sync and a failed open are treated differently: the first gives the general error
// report and leaves recovery on, the second turns recovery off with the opening message.
TEST_F(RecoveryTest, AppendFailuresKeepOnlyWholeLines) {
  OneTransaction();
  std::string first = Line(11, Now(), 1);
  shelltest::WriteBytes(g.card.RecoveryPath, first);
  {
    FaultScope fault([](Op op, const std::string&) { return op == Op::Sync ? EIO : 0; });
    AppendTransactionToRecoveryFile();
  }
  EXPECT_TRUE(g.card.RecoveryOn);
  EXPECT_EQ(ui.Beeps(), 3);  // the general error report
  // The lines reached the file before the sync failed: they stay, whole.
  int32_t n = 0;
  ASSERT_EQ(LoadRecoveryRecords(n), RecoveryLoad::Loaded);
  // The line already in the file plus one for each of the three bets.
  EXPECT_EQ(n, 4);
  ui.Clear();
  g.card.RecoveryPath = dir.Path("gone/trans.qdr");
  AppendTransactionToRecoveryFile();
  EXPECT_FALSE(g.card.RecoveryOn);
  EXPECT_EQ(ui.LastBox().Prompt, kOpening + " 76:  Path not found, Source:  Quendle");
}

TEST_F(RecoveryTest, AnAppendAfterALineCutShortStartsOnANewLine) {
  // The program stopped in the middle of an append: the file ends inside a line.
  OneTransaction();
  std::string whole = Line(g.card.RaceCardId, Now(), 1);
  // 25 characters end inside the stamp, just after "#2026-06", so the fragment has neither a line
  // end nor enough items to be a record.
  std::string cut = Line(g.card.RaceCardId, Now(), 2).substr(0, 25);
  shelltest::WriteBytes(g.card.RecoveryPath, whole + cut);
  AppendTransactionToRecoveryFile();
  EXPECT_TRUE(ui.Boxes().empty());
  std::string after = shelltest::ReadBytes(g.card.RecoveryPath);
  // rfind with position 0 tests for a prefix. The old bytes, fragment included, must be untouched,
  // and the append must first write a line end; without it the first new line would run on from
  // the fragment and be lost with it.
  ASSERT_EQ(after.rfind(whole + cut + "\r\n", 0), 0u) << after;
  // Every line of the new transaction is whole and readable on its own.
  std::string appended = after.substr(whole.size() + cut.size() + 2);
  int lines = 0;
  // Walks the appended text line by line, passing each one with its line end to the decoder. A
  // last line without "\n" stops the test.
  for (size_t pos = 0; pos < appended.size();) {
    size_t end = appended.find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    RecoveryRecord rec;
    EXPECT_EQ(DecodeRecoveryLine(std::string_view(appended).substr(pos, end + 1 - pos), rec), RecoveryLineKind::Record);
    ++lines;
    pos = end + 1;
  }
  EXPECT_EQ(lines, 3);
}

// The list numbers this card's records alone, so record 2 is line b, although it stands third in
// the file. Clearing has to map the marked record back to its own line and leave the other card's
// line and the blank line where they are.
TEST_F(RecoveryTest, RestoreListReadsOnlyThisCardAndClearKeepsTheRest) {
  std::string other1 = Line(12, Now(), 1), other2 = "\n";
  std::string a = Line(11, Now(), 2), b = Line(11, Now(), 3), c = Line(11, Now(), 4);
  shelltest::WriteBytes(g.card.RecoveryPath, a + other1 + b + other2 + c);
  int32_t n = 0;
  ASSERT_EQ(LoadRecoveryRecords(n), RecoveryLoad::Loaded);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(g.reports.RecoveryRecs(2).TicketNbr, 3);
  EXPECT_EQ(g.reports.RecoveryRecs.Upper(), 4);
  g.reports.RecoveryRecs(2).Marked = true;
  EXPECT_EQ(ClearMarkedRecoveryLines(n), 2);
  EXPECT_EQ(shelltest::ReadBytes(g.card.RecoveryPath), a + other1 + other2 + c);
  // A line of another version: message, recovery off.
  shelltest::WriteBytes(g.card.RecoveryPath, a + "\"%ZQRecv`\",\"3.0\",#2024-01-01#,11,\r\n");
  EXPECT_EQ(LoadRecoveryRecords(n), RecoveryLoad::OtherVersion);
  EXPECT_FALSE(g.card.RecoveryOn);
  // An empty path counts as a file that cannot be opened. The count is 0 as well, so a caller that
  // loops up to n does not go over records from an earlier load.
  g.card.RecoveryPath = "";
  EXPECT_EQ(LoadRecoveryRecords(n), RecoveryLoad::NotOpened);
  EXPECT_EQ(n, 0);
}

}  // namespace
