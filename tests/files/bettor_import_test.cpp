// Reading the bettors of another card file for the import window.
#include <gtest/gtest.h>

#include <optional>

#include "core/clock.h"
#include "core/store.h"
#include "files/racecard_file.h"
#include "files/files_support.h"
#include "support/logic_fixture.h"

using namespace q;
using shelltest::TempDir;

namespace {

class ImportTest : public qtest::LogicTest {
 protected:
  // The tables must exist before a test copies or compares the running card.
  ImportTest() { InitStoreAtStartup(); }
  TempDir dir;
};

TEST_F(ImportTest, ReadsOnlyTheBettorsOfACardWeWrote) {
  std::string path = dir.Path("other.qnd");
  ASSERT_EQ(WriteRaceCardFile(shelltest::SampleCard(), path, Now()), SaveOutcome::Saved);
  // This copy is what shows at the end that reading returns its bettors by value and leaves the
  // store alone.
  const RaceCard running = g.card;
  std::optional<ImportedBettors> imported = ReadImportBettors(path);
  ASSERT_TRUE(imported);
  EXPECT_TRUE(ui.Boxes().empty());
  ASSERT_EQ(imported->Count, 3);
  const Table<Bettor>& list = imported->Bettors;
  // Three bettors and one spare slot, as in the running card's own table.
  EXPECT_EQ(list.Upper(), 4);
  EXPECT_EQ(list(1).Name, "Ann");
  EXPECT_EQ(list(1).Email, "ann@example.org");
  EXPECT_EQ(list(1).Phone, "555-0100");
  // A bettor without a name is kept and holds its place in the list, so the later ones do not move
  // up.
  EXPECT_EQ(list(2).Name, "");
  EXPECT_EQ(list(3).Info, "line one  line two");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(list(i).Include);
  // Neither the card nor the import list of the running store is touched.
  EXPECT_EQ(g.card, running);
  EXPECT_EQ(g.setup.ImportBettorCount, 0);
}

TEST_F(ImportTest, VersionQuestionAndRefusals) {
  std::string path = dir.Path("x.qnd");
  shelltest::WriteBytes(path, "\"%Header`\",\"Quendle\",\"1.0\",#1999-01-01#\r\n\"%Bettor`\",\"Old\",\"\",\"\",\"\"\r\n");
  // The version question is answered inside the call, so the answer is set beforehand. No gives an
  // empty optional, Yes reads on and finds the one bettor.
  ui.Answer(vbNo);
  EXPECT_FALSE(ReadImportBettors(path));
  EXPECT_EQ(ui.LastBox().Prompt,
            "Software does not support the version specified in the file!\n\n\rYou could experience problems loading the file!\n\n\r"
            "If it is a file from an earlier version of Quendle, \n\rtry opening it as the main pool file then saving it.\n\n\r"
            "Do you wish to continue?");
  // The second button, No, is the default, so a hasty Enter does not import.
  EXPECT_EQ(ui.LastBox().Style, vbYesNo + vbExclamation + vbDefaultButton2);
  ui.Answer(vbYes);
  std::optional<ImportedBettors> old = ReadImportBettors(path);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->Count, 1);

  ui.Clear();
  // The program name is checked as well as the version: a version of 2.01 does not help a header
  // that names another program.
  shelltest::WriteBytes(path, "\"%Header`\",\"Other\",\"2.01\",#1999-01-01#\r\n");
  EXPECT_FALSE(ReadImportBettors(path));
  EXPECT_EQ(ui.LastBox().Prompt, "File is not a Quendle file.\n\rNothing will be imported.");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  // Without a header in front, the bettor record that follows must not be read.
  shelltest::WriteBytes(path, "some,other,file\r\n\"%Bettor`\",\"Sneaky\",\"\",\"\",\"\"\r\n");
  EXPECT_FALSE(ReadImportBettors(path));
  EXPECT_EQ(ui.LastBox().Prompt, "File is not a Quendle file.\n\rNothing will be imported.");
  // Counted since the last Clear, this is one beep for each of the two refusals.
  EXPECT_EQ(ui.Beeps(), 2);
  EXPECT_FALSE(ReadImportBettors(""));
  EXPECT_EQ(ui.LastBox().Prompt, "No file selected");
}

TEST_F(ImportTest, EmptyFileGivesAnEmptyListWithoutAMessage) {
  std::string path = dir.Path("empty.qnd");
  shelltest::WriteBytes(path, "");
  std::optional<ImportedBettors> none = ReadImportBettors(path);
  // An empty file counts as read: the optional holds a list with no bettors, unlike a refusal,
  // where it holds nothing.
  ASSERT_TRUE(none);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(none->Count, 0);
}

TEST_F(ImportTest, FailuresShowTheirMessageAndHandTheErrorOn) {
  // The box tells the operator, and the error still reaches the caller, who has to catch it.
  EXPECT_THROW(ReadImportBettors(dir.Path("missing.qnd")), RuntimeError);
  EXPECT_EQ(ui.LastBox().Prompt, "Error in initial reading of file");
  std::string path = dir.Path("cut.qnd");
  // The header is good, but the bettor record ends after two of its four fields. The message
  // therefore names the record being processed and not the first reading.
  shelltest::WriteBytes(path, "\"%Header`\",\"Quendle\",\"2.01\",#2024-01-01#\r\n\"%Bettor`\",\"Cut\",\"info\"");
  try {
    ReadImportBettors(path);
    ADD_FAILURE() << "no error raised";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number, ErrInputPastEnd);
  }
  EXPECT_EQ(ui.LastBox().Prompt, "Error in processing the info record.");
}

}  // namespace
