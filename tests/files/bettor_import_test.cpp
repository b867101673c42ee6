// Reading the bettors of another card file for the import window.
#include <gtest/gtest.h>

#include "core/store.h"
#include "files/racecard_file.h"
#include "files/files_support.h"
#include "support/logic_fixture.h"

using namespace q;
using shelltest::TempDir;

namespace {

class ImportTest : public qtest::LogicTest {
 protected:
  ImportTest() { InitStoreAtStartup(); }
  TempDir dir;
};

TEST_F(ImportTest, ReadsOnlyTheBettorsOfACardWeWrote) {
  shelltest::BuildSampleCard();
  std::string path = dir.Path("other.qnd");
  ASSERT_TRUE(WriteRaceCardFile(path));
  ResetRaceCard();
  g.ImportBettorCount = 9;
  g.AbortFlag = true;
  ASSERT_TRUE(ReadImportBettors(path));
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_FALSE(g.AbortFlag);
  ASSERT_EQ(g.ImportBettorCount, 3);
  EXPECT_EQ(g.ImportBettors.Upper(), 4);
  EXPECT_EQ(g.ImportBettors(1).Name, "Ann");
  EXPECT_EQ(g.ImportBettors(1).Email, "ann@example.org");
  EXPECT_EQ(g.ImportBettors(1).Phone, "555-0100");
  EXPECT_EQ(g.ImportBettors(2).Name, "");
  EXPECT_EQ(g.ImportBettors(3).Info, "line one  line two");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(g.ImportBettors(i).Include);
  EXPECT_EQ(g.BettorCount, 0);  // the card itself is untouched
}

TEST_F(ImportTest, VersionQuestionAndRefusals) {
  std::string path = dir.Path("x.qnd");
  shelltest::WriteBytes(path, "\"%Header`\",\"Quendle\",\"1.0\",#1999-01-01#\r\n\"%Bettor`\",\"Old\",\"\",\"\",\"\"\r\n");
  ui.Answer(vbNo);
  EXPECT_FALSE(ReadImportBettors(path));
  EXPECT_EQ(ui.LastBox().Prompt,
            "Software does not support the version specified in the file!\n\n\rYou could experience problems loading the file!\n\n\r"
            "If it is a file from an earlier version of Quendle, \n\rtry opening it as the main pool file then saving it.\n\n\r"
            "Do you wish to continue?");
  EXPECT_EQ(ui.LastBox().Style, vbYesNo + vbExclamation + vbDefaultButton2);
  ui.Answer(vbYes);
  EXPECT_TRUE(ReadImportBettors(path));
  EXPECT_EQ(g.ImportBettorCount, 1);

  ui.Clear();
  shelltest::WriteBytes(path, "\"%Header`\",\"Other\",\"2.01\",#1999-01-01#\r\n");
  EXPECT_FALSE(ReadImportBettors(path));
  EXPECT_EQ(ui.LastBox().Prompt, "File is not a Quendle file.\n\rNothing will be imported.");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  shelltest::WriteBytes(path, "some,other,file\r\n\"%Bettor`\",\"Sneaky\",\"\",\"\",\"\"\r\n");
  EXPECT_FALSE(ReadImportBettors(path));
  EXPECT_EQ(ui.LastBox().Prompt, "File is not a Quendle file.\n\rNothing will be imported.");
  EXPECT_EQ(g.ImportBettorCount, 0);
  EXPECT_EQ(ui.Beeps(), 2);
  EXPECT_FALSE(ReadImportBettors(""));
  EXPECT_EQ(ui.LastBox().Prompt, "No file selected");
}

TEST_F(ImportTest, EmptyFileGivesAnEmptyListWithoutAMessage) {
  std::string path = dir.Path("empty.qnd");
  shelltest::WriteBytes(path, "");
  EXPECT_TRUE(ReadImportBettors(path));
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.ImportBettorCount, 0);
}

TEST_F(ImportTest, FailuresShowTheirMessageAndHandTheErrorOn) {
  EXPECT_THROW(ReadImportBettors(dir.Path("missing.qnd")), RuntimeError);
  EXPECT_EQ(ui.LastBox().Prompt, "Error in initial reading of file");
  std::string path = dir.Path("cut.qnd");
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
