// The safe save: whatever step fails, the previous file is still there, under its own name or
// under the backup name, and no half-written file carries the card's name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/store.h"
#include "files/file_io.h"
#include "files/racecard_file.h"
#include "files/running_card.h"
#include "files/files_support.h"
#include "support/logic_fixture.h"

using namespace q;
using q::fileio::Op;
using shelltest::FaultScope;
using shelltest::TempDir;

namespace {

TEST(BackupNameTest, FirstDotOfTheFileNameOnly) {
  struct Case {
    const char* path;
    const char* backup;
  } cases[] = {
      {"/races/spring.qnd", "/races/spring.bkp"},
      {"/my.data/spring.qnd", "/my.data/spring.bkp"},  // a dot in a folder name does not count
      {"/races/spring.2024.qnd", "/races/spring.bkp"},
      {"/races/spring", "/races/spring.bkp"},
      {"spring.qnd", "spring.bkp"},
      {"spring", "spring.bkp"},
      {"/a.b/c", "/a.b/c.bkp"},
      {"/races/spring.bkp", "/races/spring.bkp"},
  };
  for (const Case& c : cases) EXPECT_EQ(BackupPathFor(c.path), c.backup) << c.path;
}

class SaveTest : public qtest::LogicTest {
 protected:
  SaveTest() {
    shelltest::BuildSampleCard();
    path = dir.Path("spring.qnd");
    backup = dir.Path("spring.bkp");
  }
  // A first save, then a change, so a second save has a previous file to keep.
  void SaveTwiceSetUp() {
    ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
    previous = shelltest::ReadBytes(path);
    g.card.RaceCardTitle = "Changed";
    g.DataChanged = true;
    ui.Clear();
  }
  void ExpectSaveFailedWith(const std::string& description) {
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, "Error saving file\n\n\r" + description);
    EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_TRUE(g.DataChanged);
  }
  void ExpectNoTemporaryFiles() {
    for (const std::string& n : dir.Names()) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
  }
  TempDir dir;
  std::string path, backup, previous;
};

TEST_F(SaveTest, FirstSaveMakesNoBackupAndAskNothing) {
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"spring.qnd"});
}

TEST_F(SaveTest, SecondSaveMovesThePreviousFileToTheBackup) {
  SaveTwiceSetUp();
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_EQ(shelltest::ReadBytes(backup), previous);
  EXPECT_NE(shelltest::ReadBytes(path).find("\"Changed\""), std::string::npos);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"spring.bkp", "spring.qnd"}));
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(SaveTest, WriteFailingHalfWayLeavesThePreviousFile) {
  SaveTwiceSetUp();
  // Enough bettors that the card takes several chunks; the third chunk finds the disk full.
  for (int i = 0; i < 600; ++i) g.card.Bettors(GrowBettors(g.card)).Name = "Bettor number " + std::to_string(i);
  int writes = 0;
  FaultScope fault([&](Op op, const std::string&) { return op == Op::Write && ++writes == 3 ? ENOSPC : 0; });
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Failed);
  EXPECT_EQ(writes, 3);
  ExpectSaveFailedWith("Disk full");
  EXPECT_EQ(shelltest::ReadBytes(path), previous);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"spring.qnd"});
}

TEST_F(SaveTest, EachFailingStepKeepsThePreviousFile) {
  struct Case {
    const char* what;
    Op op;
    int err;
    const char* description;
    bool backupMade;
  } cases[] = {
      {"cannot create the temporary file", Op::Open, EACCES, "Permission denied", false},
      {"sync of the new file", Op::Sync, EIO, "Device I/O error", false},
      {"rename into place", Op::Rename, EXDEV, "Path/File access error", false},
      {"sync of the folder", Op::SyncFolder, EIO, "Device I/O error", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    shelltest::BuildSampleCard();
    std::string p = d.Path("card.qnd"), b = d.Path("card.bkp");
    ASSERT_EQ(SaveRaceCard(p), SaveOutcome::Saved);
    std::string before = shelltest::ReadBytes(p);
    g.card.RaceCardTitle = "Changed";
    g.DataChanged = true;
    ui.Clear();
    {
      // A rename fails once, into the card's own name; the backup's move goes on.
      bool failedOnce = false;
      FaultScope fault([&](Op op, const std::string& where) {
        if (op != c.op) return 0;
        if (op == Op::Open && where == p) return 0;  // the temporary file's open, not the card's check
        if (op == Op::Rename && (where != p || failedOnce)) return 0;
        failedOnce = true;
        return c.err;
      });
      EXPECT_EQ(SaveRaceCard(p), SaveOutcome::Failed);
    }
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, std::string("Error saving file\n\n\r") + c.description);
    EXPECT_TRUE(g.DataChanged);
    if (c.backupMade) {
      // The new file is complete in place; the previous one is the backup.
      EXPECT_EQ(shelltest::ReadBytes(b), before);
      EXPECT_NE(shelltest::ReadBytes(p).find("\"Changed\""), std::string::npos);
    } else {
      EXPECT_EQ(shelltest::ReadBytes(p), before);
    }
    for (const std::string& n : d.Names()) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
  }
}

TEST_F(SaveTest, AReadOnlyCardIsNotReplaced) {
  SaveTwiceSetUp();
  FaultScope fault([&](Op op, const std::string& where) { return op == Op::Open && where == path ? EACCES : 0; });
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Failed);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Error saving file\n\n\rPermission denied");
  EXPECT_EQ(shelltest::ReadBytes(path), previous);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"spring.qnd"});
}

TEST_F(SaveTest, FailedBackupAsksAndCancelWritesNothing) {
  SaveTwiceSetUp();
  FaultScope fault([&](Op op, const std::string& where) { return op == Op::Rename && where == backup ? EACCES : 0; });
  ui.Answer(vbCancel);
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::BackupDeclined);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Error in creating backup of current file.\n\r 70  Permission denied\n\r\nSave file anyway?");
  EXPECT_EQ(ui.LastBox().Style, vbOKCancel + vbExclamation + vbDefaultButton2);
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_TRUE(g.DataChanged);
  EXPECT_EQ(shelltest::ReadBytes(path), previous);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"spring.qnd"});
}

TEST_F(SaveTest, FailedBackupAndOkSavesAnyway) {
  SaveTwiceSetUp();
  FaultScope fault([&](Op op, const std::string& where) { return op == Op::Rename && where == backup ? EACCES : 0; });
  ui.Answer(vbOK);
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_NE(shelltest::ReadBytes(path).find("\"Changed\""), std::string::npos);
}

TEST_F(SaveTest, FailedRenameAfterTheBackupPutsThePreviousFileBack) {
  SaveTwiceSetUp();
  bool tookBackup = false, failed = false;
  FaultScope fault([&](Op op, const std::string& where) {
    if (op == Op::Rename && where == backup) tookBackup = true;
    if (op != Op::Rename || where != path || !tookBackup || failed) return 0;
    failed = true;
    return EIO;
  });
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Failed);
  EXPECT_TRUE(tookBackup);
  ExpectSaveFailedWith("Device I/O error");
  EXPECT_EQ(shelltest::ReadBytes(path), previous);
  ExpectNoTemporaryFiles();
}

TEST_F(SaveTest, CardNamedLikeItsBackupIsSavedInPlace) {
  std::string own = dir.Path("race.bkp");
  ASSERT_EQ(SaveRaceCard(own), SaveOutcome::Saved);
  g.card.RaceCardTitle = "Again";
  ASSERT_EQ(SaveRaceCard(own), SaveOutcome::Saved);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"race.bkp"});
  EXPECT_NE(shelltest::ReadBytes(own).find("\"Again\""), std::string::npos);
}

TEST_F(SaveTest, CardsOfOneFolderKeepTheirOwnBackups) {
  std::string folder = dir.Path("my.cards");
  ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
  std::string a = folder + "/a.qnd", b = folder + "/b.qnd";
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(SaveRaceCard(a), SaveOutcome::Saved);
    ASSERT_EQ(SaveRaceCard(b), SaveOutcome::Saved);
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.bkp", "a.qnd", "b.bkp", "b.qnd"}));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"my.cards"});
}

TEST_F(SaveTest, AFolderInPlaceOfTheCardIsNeverMoved) {
  ASSERT_EQ(::mkdir(path.c_str(), 0777), 0);
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Failed);
  ExpectSaveFailedWith("Path/File access error");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"spring.qnd"});
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(SaveTest, SavingThroughALinkKeepsTheLink) {
  std::string real = dir.Path("real.qnd"), link = dir.Path("link.qnd");
  ASSERT_EQ(SaveRaceCard(real), SaveOutcome::Saved);
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  g.card.RaceCardTitle = "Through the link";
  ASSERT_EQ(SaveRaceCard(link), SaveOutcome::Saved);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(shelltest::ReadBytes(real).find("\"Through the link\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.Path("real.bkp")));
}

}  // namespace
