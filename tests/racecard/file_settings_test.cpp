// The General Setup and Backup/Recov tabs' logic, and the number rules of the setup's boxes.
#include "racecard/file_settings.h"

#include <sys/stat.h>

#include "files/files_support.h"
#include "racecard/setup_numbers.h"
#include "setup_fixture.h"

using namespace q;

namespace {

// Runs the settings logic as plain function calls on the global card, without opening a window.
// The tests fill the card or pass box texts, then compare returned values and what the fixture's
// ui recorded. An accepted input must leave that record empty, while a refused one leaves a
// message box and, for the font sizes, a beep. The number rules at the end work on text alone.
class FileSettingsTest : public setuptest::SetupTest {};

TEST_F(FileSettingsTest, TheBoxesShowTheCardsSettingsAsTheSetupOpens) {
  g.card.RaceCardTitle = "Spring";
  g.card.RacerKind = "Runner";
  g.card.BackupEvery = 25;
  g.card.ClearAfterDays = 4;
  g.card.RecoveryOn = true;
  g.card.RecoveryPath = "/cards/spring.qdr";
  // The font sizes, printer count and racer sort are not set above, so the values expected for
  // them are the ones the card already has when the test starts.
  GeneralBoxes b = GeneralBoxesOf(g.card);
  EXPECT_EQ(b.FileName, "Spring");
  EXPECT_EQ(b.RaceType, "Runner");
  EXPECT_EQ(b.SaveAfter, " 25") << "with the blank of the number-to-text rule";
  EXPECT_TRUE(b.Backup);
  EXPECT_EQ(b.ClearDays, "4");
  EXPECT_EQ(b.ReportFontSize, "8");
  EXPECT_EQ(b.TicketFontSize, "10");
  EXPECT_EQ(b.MaxTransInPrinter, "1");
  EXPECT_EQ(b.RacerSort, kIdBettingNumber);
  EXPECT_TRUE(b.RecoveryFlag);
  // The Backup tick has no field of its own among those set here; it follows from the interval, so
  // 0 must show it cleared.
  g.card.BackupEvery = 0;
  EXPECT_FALSE(GeneralBoxesOf(g.card).Backup);
}

// A typed name wins over the last file. Otherwise the name is cut at its first dot, so
// "fall.v2.qnd" gives "fall"; dots in folders do not count, and a file without an extension
// proposes nothing.
TEST_F(FileSettingsTest, BrowseProposesTheCardsNameWithoutItsExtension) {
  const struct {
    const char* Box;
    const char* Last;
    const char* Proposed;
  } cases[] = {
      {"", "cards/fall.qnd", "cards/fall"},
      {"", "/home/ann/meet.2024/fall.qnd", "/home/ann/meet.2024/fall"},
      {"", "/home/ann/meet.2024/fall", ""},
      {"", "fall.v2.qnd", "fall"},
      {"", "", ""},
      {"/tmp/typed.qdr", "cards/fall.qnd", "/tmp/typed.qdr"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProposedRecoveryName(c.Box, c.Last), c.Proposed) << c.Last;
}

TEST_F(FileSettingsTest, FontSizesFrom2To72PassAndOthersAreRefusedWithTheirMessage) {
  // Both limits are inclusive and a fraction passes, as 10.4 shows.
  for (const char* ok : {"2", "8", "72", "10.4"}) EXPECT_TRUE(CheckFontSize(FontBox::Report, ok)) << ok;
  EXPECT_TRUE(ui.Events().empty());
  const std::pair<FontBox, const char*> refused[] = {
      {FontBox::Report, "1"}, {FontBox::Report, "73"}, {FontBox::Ticket, "100"}, {FontBox::Ticket, ""}};
  for (auto [box, text] : refused) {
    // Emptying the record for each case keeps the count at exactly one beep per refusal.
    ui.Clear();
    EXPECT_FALSE(CheckFontSize(box, text)) << text;
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(ui.LastBox().Prompt, box == FontBox::Report ? kMsgReportFont : kMsgTicketFont);
    EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
  }
}

TEST_F(FileSettingsTest, TheTestOpenCreatesTheFileOrSaysItCannot) {
  shelltest::TempDir dir;
  const std::string file = dir.Path("new.qdr");
  EXPECT_TRUE(TestOpenRecoveryFile(file));
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_TRUE(ui.Events().empty());

  // The folder "missing" was not created in the temporary directory, so the file cannot be created
  // in it.
  EXPECT_FALSE(TestOpenRecoveryFile(dir.Path("missing/folder.qdr")));
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{std::string("box:") + kMsgRecoveryOpenFailed})) << "no beep";
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
}

TEST_F(FileSettingsTest, NumberRules) {
  // Commas and surrounding blanks are accepted and a sign may lead, but a comma in front, a sign
  // in the middle or a point without digits is not a number.
  for (const char* n : {"2", " 2,345.50 ", "-3", ".5", "1.", "+7"}) EXPECT_TRUE(ReadsAsNumber(n)) << n;
  for (const char* t : {"", " ", "1A", "abc", ".", "1.2.3", ",5", "5-2"}) EXPECT_FALSE(ReadsAsNumber(t)) << t;
  EXPECT_EQ(FormatAmountText("2345.5"), "2,345.50");
  EXPECT_EQ(FormatAmountText(""), "");
  EXPECT_EQ(FormatAmountText("abc"), "abc");
  EXPECT_EQ(PercentText(0.1f), "0.1");
  EXPECT_EQ(PercentText(12.5f), "12.5");
  EXPECT_EQ(PercentText(0.0f), "0");
  EXPECT_EQ(WholeInRange("12.5", WholeRule::RoundHalfEven, 0, 32767), 12);
  // Rounding first would give 32767, which fits; the refusal shows that the limit applies to the
  // value before rounding.
  EXPECT_EQ(WholeInRange("32767.4", WholeRule::RoundHalfEven, 0, 32767), std::nullopt);
  EXPECT_EQ(WholeInRange("7.9", WholeRule::WholePart, 1, 32767), 7);
  EXPECT_EQ(WholeInRange("0.9", WholeRule::WholePart, 1, 32767), std::nullopt);
  // 400 digits are beyond the range of a double, so the reading must end in no value rather than a
  // wrapped number.
  EXPECT_EQ(WholeInRange(std::string(400, '9'), WholeRule::WholePart, 1, 32767), std::nullopt);
  // The largest single is about 3.4e38, so 1e39 must raise an error instead of turning into
  // infinity.
  EXPECT_THROW(ToSingle(1e39), RuntimeError);
}

}  // namespace
