// Writing a card and reading it back gives the same card, up to the renumbering of racer and bet
// slots the file format implies.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "core/store.h"
#include "core/text.h"
#include "files/racecard_file.h"
#include "files/running_card.h"
#include "files/files_support.h"
#include "support/logic_fixture.h"

using namespace q;
using shelltest::TempDir;

namespace {

std::vector<Racer> RacersOf(const RaceCard& m, int race) {
  std::vector<Racer> out;
  for (int j = 1; j <= m.MaxRacerIdx; ++j)
    if (m.Racers(race, j).BetNbr != 0) out.push_back(m.Racers(race, j));
  return out;
}

// A text as it comes back: the file holds line breaks as blanks.
std::string AsFiled(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

// Commas outside quoted texts.
long Separators(const std::string& line) {
  long n = 0;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) ++n;
  }
  return n;
}

// The file with the save time of its header item blanked out.
std::string WithoutSaveTime(std::string file) {
  size_t open = file.find('#');
  size_t close = file.find('#', open + 1);
  if (open == std::string::npos || close == std::string::npos || close > file.find("\r\n")) {
    ADD_FAILURE() << "no save time in the header";
    return file;
  }
  return file.replace(open, close - open + 1, "#time#");
}

std::string FinisherName(const RaceCard& m, int race, int k) {
  int16_t slot = m.Races(race).Results(k);
  return slot == 0 ? "(none)" : m.Racers(race, slot).Name;
}

// Every ticket's bets as (race, bet) in race and slot order.
std::map<int32_t, std::vector<std::pair<int, Bet>>> BetsByTicket(const RaceCard& m, bool withEmpty) {
  std::map<int32_t, std::vector<std::pair<int, Bet>>> out;
  for (int r = 1; r <= 20; ++r)
    for (int32_t s = 1; s <= m.MaxBetIdx; ++s) {
      const Bet& b = m.Bets(r, s);
      if (b.TicketNbr == 0) continue;
      if (b.BetType == 0 && !withEmpty) continue;
      out[b.TicketNbr].push_back({r, b});
    }
  return out;
}

void ExpectSameCard(const RaceCard& a, const RaceCard& b) {
  EXPECT_EQ(a.RaceCardId, b.RaceCardId);
  EXPECT_EQ(a.RaceCardTitle, b.RaceCardTitle);
  EXPECT_EQ(a.RacerKind, b.RacerKind);
  EXPECT_EQ(a.DefaultRace, b.DefaultRace);
  EXPECT_EQ(a.BackupEvery, b.BackupEvery);
  EXPECT_EQ(a.PrintTicketsOn, b.PrintTicketsOn);
  EXPECT_EQ(a.MaxTransInPrinter, b.MaxTransInPrinter);
  EXPECT_EQ(a.UseBetNbr, b.UseBetNbr);
  EXPECT_EQ(a.UseProgramNbr, b.UseProgramNbr);
  EXPECT_EQ(a.UsePostPosition, b.UsePostPosition);
  EXPECT_EQ(a.RacerIdMode, b.RacerIdMode);
  EXPECT_EQ(a.ReservedParm, b.ReservedParm);
  EXPECT_EQ(a.LastTicketNbr, b.LastTicketNbr);
  EXPECT_EQ(a.DefaultToDummy, b.DefaultToDummy);
  EXPECT_EQ(a.RecoveryPath, b.RecoveryPath);
  EXPECT_EQ(a.RecoveryOn, b.RecoveryOn);
  EXPECT_EQ(a.ClearRecoveryOnSave, b.ClearRecoveryOnSave);
  EXPECT_EQ(a.ClearAfterDays, b.ClearAfterDays);
  EXPECT_EQ(a.ReportFontSize, b.ReportFontSize);
  EXPECT_EQ(a.TicketFontSize, b.TicketFontSize);
  EXPECT_EQ(a.CollectZero, b.CollectZero);
  for (int r = 0; r <= 20; ++r) {
    Race ra = a.Races(r), rb = b.Races(r);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(FinisherName(a, r, k), FinisherName(b, r, k)) << "race " << r << " place " << k;
    ra.Results = rb.Results = {};
    ra.BetCount = rb.BetCount = 0;
    EXPECT_EQ(ra, rb) << "race " << r;
    EXPECT_EQ(RacersOf(a, r), RacersOf(b, r)) << "race " << r;
  }
  ASSERT_EQ(a.BettorCount, b.BettorCount);
  for (int k = 1; k <= a.BettorCount; ++k) {
    Bettor x = a.Bettors(k);
    x.Name = AsFiled(x.Name);
    x.Info = AsFiled(x.Info);
    EXPECT_EQ(x, b.Bettors(k)) << "bettor " << k;
  }
  for (int32_t t = 1; t <= a.LastTicketNbr; ++t) {
    Ticket ta = a.Tickets(t), tb = b.Tickets(t);
    ta.FirstBet = ta.LastBet = tb.FirstBet = tb.LastBet = 0;
    EXPECT_EQ(ta, tb) << "ticket " << t;
  }
  EXPECT_EQ(BetsByTicket(a, false), BetsByTicket(b, false));
  EXPECT_EQ(a.Payouts, b.Payouts);
}

class RoundTripTest : public qtest::LogicTest {
 protected:
  TempDir dir;
};

TEST_F(RoundTripTest, EveryKindOfRecordComesBack) {
  shelltest::BuildSampleCard();
  std::string path = dir.Path("spring.qnd");
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_TRUE(ui.Boxes().empty());
  RaceCard written = g.card;  // after the save's quote replacement
  ASSERT_TRUE(OpenRaceCard(path));
  EXPECT_TRUE(ui.Boxes().empty());
  ExpectSameCard(written, g.card);
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(g.LastOpenedPath, path);
  // The reader's cursors are its own: the windows find the default race and no other selection.
  EXPECT_EQ(g.SelRace, 2);
  EXPECT_EQ(g.SelRacer, 0);
  EXPECT_EQ(g.SelBettor, 0);
  EXPECT_EQ(g.SelBetSlot, 0);
  EXPECT_EQ(g.SelTicket, 0);
}

TEST_F(RoundTripTest, SlotsAreRenumberedAndResultsStillNameTheirRacers) {
  shelltest::BuildSampleCard();
  std::string path = dir.Path("spring.qnd");
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  ASSERT_TRUE(OpenRaceCard(path));
  // Race 1 had racers in slots 1, 3 and 4: they are now 1, 2 and 3.
  EXPECT_EQ(g.card.MaxRacerIdx, 3);
  EXPECT_EQ(g.card.Racers(1, 2).Name, "Gamma 'G'");
  EXPECT_EQ(g.card.Races(1).Results(1), 2);
  EXPECT_EQ(g.card.Races(1).Results(2), 1);
  EXPECT_EQ(g.card.Races(1).Results(3), 3);
  EXPECT_EQ(g.card.Races(2).Results(1), 3);
  // Ticket 1's bets (slots 1, 3, 5) are read first in race 1: slots 1 to 3.
  EXPECT_EQ(g.card.Tickets(1).FirstBet, 1);
  EXPECT_EQ(g.card.Tickets(1).LastBet, 3);
  EXPECT_EQ(g.card.Bets(1, 3).BetType, btAcrossTheBoard);
  EXPECT_EQ(g.card.Tickets(2).FirstBet, 4);
  EXPECT_EQ(g.card.Tickets(2).Bettor, 3);
  EXPECT_EQ(g.card.Races(1).BetCount, 4);
}

TEST_F(RoundTripTest, TicketsWithoutBetsSurvive) {
  shelltest::BuildSampleCard();
  std::string path = dir.Path("spring.qnd");
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  ASSERT_TRUE(OpenRaceCard(path));
  // Ticket 4's emptied slot was written as it stands (payoff kept, bet type 0).
  // Ticket 5 had no slot at all: it comes back through a bet record of type 0.
  auto all = BetsByTicket(g.card, true);
  ASSERT_EQ(all[4].size(), 1u);
  EXPECT_EQ(all[4][0].second.BetType, 0);
  EXPECT_EQ(all[4][0].second.Payoff, Money::Cents(77));
  ASSERT_EQ(all[5].size(), 1u);
  EXPECT_EQ(all[5][0].first, 2);
  Bet keeper;
  keeper.TicketNbr = 5;
  EXPECT_EQ(all[5][0].second, keeper);
  EXPECT_EQ(g.card.Tickets(5).Bettor, 1);
  EXPECT_EQ(g.card.Tickets(5).Balance(), Money::Units(6));
  EXPECT_EQ(g.card.Tickets(6).Bettor, 0);
  EXPECT_EQ(g.card.LastTicketNbr, 6);
  // A second save and load change nothing more.
  RaceCard first = g.card;
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  ASSERT_TRUE(OpenRaceCard(path));
  ExpectSameCard(first, g.card);
  EXPECT_EQ(BetsByTicket(first, true), BetsByTicket(g.card, true));
}

TEST_F(RoundTripTest, SaveReplacesQuotesInMemoryAndLineBreaksInTheFile) {
  shelltest::BuildSampleCard();
  g.card.RecoveryPath = "C:\\\"odd\".qdr";
  std::string path = dir.Path("spring.qnd");
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_EQ(g.card.RaceCardTitle, "Spring 'Derby' Day");
  EXPECT_EQ(g.card.Bettors(3).Name, "Bob 'B'");
  EXPECT_EQ(g.card.Racers(1, 3).Name, "Gamma 'G'");
  EXPECT_EQ(g.card.RecoveryPath, "C:\\'odd'.qdr");
  EXPECT_EQ(g.card.Bettors(3).Info, "line one\r\nline two");  // memory keeps the lines
  std::string file = shelltest::ReadBytes(path);
  EXPECT_NE(file.find("\"line one  line two\""), std::string::npos);
  ASSERT_TRUE(OpenRaceCard(path));
  EXPECT_EQ(g.card.Bettors(3).Info, "line one  line two");
  EXPECT_EQ(g.card.Bettors(3).Email, "");
}

TEST_F(RoundTripTest, FileLayoutFollowsTheRecordOrder) {
  std::string file = EncodeRaceCard(shelltest::SampleCard(), DateTime::FromParts(2024, 5, 31, 14, 7, 9));
  EXPECT_EQ(file.rfind("\"%Header`\",\"Quendle\",\"2.01\",#2024-05-31 14:07:09#\r\n\"%Parms `\",1234,", 0), 0u);
  // Races 0 to 20 always appear, each first line with 34 items after the marker and a comma at
  // the end, then five quick-bet amounts; payout records hold 180 items after the race number.
  size_t races = 0, payouts = 0;
  size_t pos = 0;
  while ((pos = file.find("\"%Race  `\"", pos)) != std::string::npos) {
    size_t eol = file.find("\r\n", pos);
    std::string line = file.substr(pos, eol - pos);
    EXPECT_EQ(Separators(line), 35) << line;
    EXPECT_EQ(line.back(), ',');
    size_t eol2 = file.find("\r\n", eol + 2);
    std::string quick = file.substr(eol + 2, eol2 - eol - 2);
    EXPECT_EQ(Separators(quick), 5) << quick;
    ++races;
    pos = eol;
  }
  pos = 0;
  while ((pos = file.find("\"%Payout`\"", pos)) != std::string::npos) {
    size_t eol = file.find("\r\n", pos);
    std::string line = file.substr(pos, eol - pos);
    EXPECT_EQ(Separators(line), 182) << line.substr(0, 40);
    ++payouts;
    pos = eol;
  }
  EXPECT_EQ(races, 21u);
  EXPECT_EQ(payouts, 20u);
  // Race 1's finishers are written as the slots their racers get on reading: 2, 1, 3.
  EXPECT_NE(file.find(",0,2,1,3,0,0,\r\n2,0,0,0,10.5,\r\n\"%Racer `\",1,\"1\",\"1A\",\"Alpha\",2.5,#FALSE#\r\n"),
            std::string::npos);
  EXPECT_NE(file.find("\"%Racer `\",3,\"3\",\"3A\",\"Gamma 'G'\",1E-05,#FALSE#\r\n"), std::string::npos);
  // Two bets of ticket 1 repeat the ticket's fields; the deleted bettor is a record with no name.
  EXPECT_NE(file.find("3,0,0,0,0,0,1,1,1,12,12,3,5.2\r\n"), std::string::npos);
  EXPECT_NE(file.find("1,3,0,0,0,0,1,1,1,12,12,3,5.2\r\n"), std::string::npos);
  EXPECT_NE(file.find("\"%Bettor`\",\"\",\"\",\"\",\"\"\r\n\"%Bet   `\",2,1,7,#FALSE#,1,"), std::string::npos);
  // Bettor 1's bets: race 1 (three), then the kept ticket 5 in race 2.
  size_t ann = file.find("\"%Bettor`\",\"Ann\"");
  size_t keeper = file.find("\"%Bet   `\",2,0,0,#FALSE#,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,5,5,2,10,4,0,0\r\n");
  size_t deleted = file.find("\"%Bettor`\",\"\"");
  EXPECT_LT(ann, keeper);
  EXPECT_LT(keeper, deleted);
  // A race without racers has no racer records.
  size_t third = file.find("\"Third, no racers\"");
  size_t afterThird = file.find("\"%Race  `\",4,");
  EXPECT_EQ(file.substr(third, afterThird - third).find("%Racer"), std::string::npos);
}

TEST_F(RoundTripTest, WindowsCharactersRoundTripAndOthersBecomeQuestionMarks) {
  InitStoreAtStartup();
  ResetRaceCard();
  g.card.RaceCardTitle = "Caf\xC3\xA9 \xE2\x82\xAC \xC2\x81 \xE4\xB8\xAD";  // é € U+0081 and a CJK character
  std::string path = dir.Path("chars.qnd");
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  std::string file = shelltest::ReadBytes(path);
  EXPECT_NE(file.find("\"Caf\xE9 \x80 \x81 ?\""), std::string::npos);
  ASSERT_TRUE(OpenRaceCard(path));
  EXPECT_EQ(g.card.RaceCardTitle, "Caf\xC3\xA9 \xE2\x82\xAC \xC2\x81 ?");
}

TEST_F(RoundTripTest, SaveGivesTheCardAnIdentifierAndLoadOfACardWithoutOneMarksItChanged) {
  InitStoreAtStartup();
  ResetRaceCard();
  std::string path = dir.Path("new.qnd");
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_GE(g.card.RaceCardId, 1);
  EXPECT_LE(g.card.RaceCardId, 30000);
  int16_t id = g.card.RaceCardId;
  ASSERT_TRUE(OpenRaceCard(path));
  EXPECT_EQ(g.card.RaceCardId, id);
  EXPECT_FALSE(g.DataChanged);

  // A file whose settings carry identifier 0 (hand-edited, or from elsewhere).
  std::string file = shelltest::ReadBytes(path);
  std::string idText = "\"%Parms `\"," + std::to_string(id) + ",";
  file.replace(file.find(idText), idText.size(), "\"%Parms `\",0,");
  shelltest::WriteBytes(path, file);
  ASSERT_TRUE(OpenRaceCard(path));
  EXPECT_NE(g.card.RaceCardId, 0);
  EXPECT_TRUE(g.DataChanged);
}

TEST_F(RoundTripTest, SaveClearsTheChangeFlagAndTheTransactionCount) {
  shelltest::BuildSampleCard();
  g.TransSinceSave = 4;
  ASSERT_EQ(SaveRaceCard(dir.Path("a.qnd")), SaveOutcome::Saved);
  EXPECT_FALSE(g.DataChanged);
  EXPECT_EQ(g.TransSinceSave, 0);
}

TEST_F(RoundTripTest, NumbersIgnoreTheUserLocale) {
  // The files keep "." whatever the locale; a locale with a decimal comma is made for the test.
  TempDir locales;
  std::string cmd = "localedef -i de_DE -f UTF-8 " + locales.Path("de_DE.UTF-8") + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a test locale here";
  setenv("LOCPATH", locales.Root().c_str(), 1);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "test locale not usable";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");
  shelltest::BuildSampleCard();
  std::string path = dir.Path("locale.qnd");
  bool wrote = SaveRaceCard(path) == SaveOutcome::Saved;
  RaceCard written = g.card;
  bool read = OpenRaceCard(path);
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  ASSERT_TRUE(wrote);
  ASSERT_TRUE(read);
  EXPECT_NE(shelltest::ReadBytes(path).find(",15.5,"), std::string::npos);
  ExpectSameCard(written, g.card);
}

// The cards the tests hold save to exactly the bytes they saved to when the saved files were
// made, apart from the save time: reading and writing may be reworked, the format may not move.
TEST_F(RoundTripTest, KnownCardsSaveToTheSameBytesAsBefore) {
  struct Case {
    const char* card;   // a file to open, or "" for the sample card
    const char* saved;  // what it saves to
    bool asks;          // the version 1.0 question
  } cases[] = {
      {"v1_card.qnd", "v1_card.saved.qnd", true},
      {"v2_card.qnd", "v2_card.saved.qnd", false},
      {"", "sample_card.saved.qnd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    ResetProgramState();
    InitStoreAtStartup();
    if (c.asks) ui.Answer(vbOK);
    if (*c.card) {
      ASSERT_TRUE(OpenRaceCard(shelltest::DataPath(c.card)));
    } else {
      shelltest::BuildSampleCard();
    }
    std::string path = dir.Path(c.saved);
    ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
    EXPECT_EQ(WithoutSaveTime(shelltest::ReadBytes(path)), WithoutSaveTime(shelltest::ReadBytes(shelltest::DataPath(c.saved))));
  }
}

// A card large enough that its bettors are written in pieces, each made apart, more of them than
// are made at once: the file holds every bettor in order, each with exactly its own bets, and
// reads back to the same file.
TEST_F(RoundTripTest, ALargeCardWrittenInPiecesReadsBackWhole) {
  RaceCard card;
  ResetRaceCard(card);
  card.RaceCardId = 7;
  GrowRacersTo(card, 2);
  const int bettors = 600, tickets = 40000, bets = 160000;
  GrowBettorsTo(card, bettors);
  for (int k = 1; k <= bettors; ++k) card.Bettors(k).Name = "Bettor " + std::to_string(k);
  GrowTicketsTo(card, tickets);
  std::vector<int32_t> used(21, 0);
  for (int b = 0; b < bets; ++b) {
    const int32_t t = 1 + b % tickets;
    Ticket& ticket = card.Tickets(t);
    const int16_t race = static_cast<int16_t>(1 + t % 20);
    ticket.TicketNbr = t;
    ticket.Race = race;
    ticket.Bettor = static_cast<int16_t>(1 + t % bettors);
    const int32_t slot = ++used[static_cast<size_t>(race)];
    if (slot > card.MaxBetIdx) GrowBetsTo(card, slot);
    Bet& bet = card.Bets(race, slot);
    bet.TicketNbr = t;
    bet.BetType = btWin;
    bet.Amount = bet.Total = Money::Cents(100 + b % 1000);
    ticket.AmtBet += bet.Total;
    if (ticket.FirstBet == 0) ticket.FirstBet = slot;
    ticket.LastBet = slot;
  }
  const DateTime at = DateTime::FromParts(2026, 6, 1);
  const std::string file = EncodeRaceCard(card, at);
  RaceCard base;
  ResetRaceCard(base);
  std::optional<LoadedCard> loaded = ReadRaceCard(file, base);
  ASSERT_TRUE(loaded);
  ExpectSameCard(card, loaded->Card);
  EXPECT_EQ(EncodeRaceCard(loaded->Card, at), file);
  // The bettors in file order, none lost or doubled where the pieces meet.
  size_t at0 = 0;
  for (int k = 1; k <= bettors; ++k) {
    const size_t found = file.find("\"%Bettor`\",\"Bettor " + std::to_string(k) + "\"", at0);
    ASSERT_NE(found, std::string::npos) << k;
    at0 = found + 1;
  }
  // Saved through a file, the same bytes.
  const std::string path = dir.Path("large.qnd");
  ASSERT_EQ(WriteRaceCardFile(card, path, at), SaveOutcome::Saved);
  EXPECT_EQ(shelltest::ReadBytes(path), file);
}

TEST_F(RoundTripTest, ReaderAndWriterWorkOnValuesAndLeaveTheRunningCardAlone) {
  InitStoreAtStartup();
  g.card.RaceCardTitle = "The open card";
  g.SelRace = 4;
  g.SelBettor = 2;
  const RaceCard running = g.card;
  RaceCard base;
  ResetRaceCard(base);
  base.RacerKind = "Rabbit";
  base.Races(4).QuickBet(1) = Money::Units(7);
  const DateTime at = DateTime::FromParts(2025, 7, 1, 8, 30, 0);

  const RaceCard sample = shelltest::SampleCard();
  std::string file = EncodeRaceCard(sample, at);
  std::optional<LoadedCard> loaded = ReadRaceCard(file, base);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(loaded->SavedAt, at);
  EXPECT_TRUE(loaded->HadId);
  EXPECT_EQ(loaded->Card.RaceCardId, 1234);
  EXPECT_EQ(loaded->Card.RaceCardTitle, "Spring 'Derby' Day");
  EXPECT_EQ(loaded->Card.RacerKind, "Horse");              // the file's, not the base's
  EXPECT_EQ(loaded->Card.Races(4).QuickBet(1), Money{});   // so are the quick bets
  EXPECT_EQ(EncodeRaceCard(loaded->Card, at), file);

  // A file without settings keeps the base as it is; one without a header has no save time.
  std::optional<LoadedCard> empty = ReadRaceCard("", base);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Card, base);
  EXPECT_FALSE(empty->HadId);
  EXPECT_FALSE(empty->SavedAt);

  EXPECT_FALSE(ReadRaceCard("\"%Header`\",\"Other\",\"2.01\",#2024-01-02#\r\n", base));
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(g.card, running);
  EXPECT_EQ(g.SelRace, 4);
  EXPECT_EQ(g.SelBettor, 2);
  EXPECT_FALSE(g.DataChanged);
}

}  // namespace
