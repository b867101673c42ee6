// The safe save: whatever step fails, the card's name holds the previous file or the new one,
// whole, the backup is whole, and no half-written file carries the card's name. Saving over a
// file another program has put there since asks first.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

TEST_F(SaveTest, SecondSaveKeepsThePreviousFileAsTheBackup) {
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
  for (int i = 0; i < 600; ++i) {
    Bettor& b = g.card.Bettors(GrowBettors(g.card));
    b.Name = "Bettor number " + std::to_string(i);
    b.Info = std::string(300, 'i');
  }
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
      // A rename fails once, into the card's own name; the backup's rename goes on.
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

TEST_F(SaveTest, TheCardKeepsItsNameWhileTheBackupIsMade) {
  SaveTwiceSetUp();
  // Just before the new file takes the card's name, both names hold the previous card.
  bool checked = false;
  FaultScope fault([&](Op op, const std::string& where) {
    if (op == Op::Rename && where == path) {
      EXPECT_EQ(shelltest::ReadBytes(path), previous);
      EXPECT_EQ(shelltest::ReadBytes(backup), previous);
      checked = true;
    }
    return 0;
  });
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_TRUE(checked);
  EXPECT_EQ(shelltest::ReadBytes(backup), previous);
}

TEST_F(SaveTest, FailedRenameAfterTheBackupLeavesThePreviousFile) {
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
  EXPECT_EQ(shelltest::ReadBytes(backup), previous);
  ExpectNoTemporaryFiles();
}

TEST_F(SaveTest, WithoutHardLinksTheBackupIsACopy) {
  SaveTwiceSetUp();
  // As on a file system that cannot give a file a second name.
  FaultScope fault([&](Op op, const std::string&) { return op == Op::Link ? EPERM : 0; });
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(shelltest::ReadBytes(backup), previous);
  EXPECT_NE(shelltest::ReadBytes(path).find("\"Changed\""), std::string::npos);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"spring.bkp", "spring.qnd"}));
  struct stat card {}, copy {};
  ASSERT_EQ(::stat(path.c_str(), &card), 0);
  ASSERT_EQ(::stat(backup.c_str(), &copy), 0);
  EXPECT_EQ(copy.st_mode, card.st_mode);
}

// Another program replaced the open card's file: the save asks before replacing it, No keeps that
// file and leaves the card unsaved, Yes saves and keeps the other file as the backup.
TEST_F(SaveTest, AFileChangedByAnotherProgramIsReplacedOnlyWhenTheOperatorSaysSo) {
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  ASSERT_TRUE(OpenRaceCard(path));
  const std::string theirs = "\"%Header`\",\"Quendle\",\"2.01\",#2024-01-02 03:04:05#\r\n";
  shelltest::WriteBytes(dir.Path("theirs.tmp"), theirs);
  ASSERT_EQ(::rename(dir.Path("theirs.tmp").c_str(), path.c_str()), 0);
  g.card.RaceCardTitle = "Mine \"too\"";
  g.DataChanged = true;
  ui.Clear();
  const std::string question =
      "The file has been changed by another program since it was opened or last saved!\n\n\r"
      "Do you wish to replace it with this race card?";

  ui.Answer(vbNo);
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::KeptOtherFile);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, question);
  EXPECT_EQ(ui.LastBox().Style, vbYesNo + vbExclamation + vbDefaultButton2);
  EXPECT_EQ(ui.LastBox().Title, "Quendle");
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_EQ(shelltest::ReadBytes(path), theirs);
  EXPECT_TRUE(g.DataChanged);
  EXPECT_EQ(g.card.RaceCardTitle, "Mine \"too\"");  // nothing done to the card either

  ui.Clear();
  ui.Answer(vbYes);
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(shelltest::ReadBytes(backup), theirs);
  EXPECT_NE(shelltest::ReadBytes(path).find("\"Mine 'too'\""), std::string::npos);
  EXPECT_FALSE(g.DataChanged);

  // Its own file again: the next save asks nothing, and neither does a change in place by this
  // program's own save.
  ui.Clear();
  g.card.RaceCardTitle = "Third";
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_TRUE(ui.Boxes().empty());
  // A file changed in place (same file, other size and time) counts as changed too.
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "\r\n";
  }
  ui.Answer(vbNo);
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::KeptOtherFile);
  // A file that is gone holds nothing to lose: saved without a question.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ui.Clear();
  EXPECT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  EXPECT_TRUE(ui.Boxes().empty());
}

// Temporary files that a stopped save left behind go with the next open or save of the card;
// those of a save still running, of other cards and other files stay.
TEST_F(SaveTest, OpenAndSaveRemoveTheTemporaryFilesOfStoppedSaves) {
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
  const std::vector<std::string> stale = {".spring.qnd." + dead + "-0.tmp", ".spring.qnd." + dead + "-17.tmp"};
  const std::vector<std::string> kept = {".spring.qnd." + alive + "-3.tmp", ".other.qnd." + dead + "-0.tmp",
                                         ".spring.qnd." + dead + ".tmp", "spring.qnd." + dead + "-0.tmp"};
  auto make = [&] {
    for (const auto& n : stale) shelltest::WriteBytes(dir.Path(n), "half a card");
    for (const auto& n : kept) shelltest::WriteBytes(dir.Path(n), "not ours to remove");
  };
  auto expectOnlyKept = [&] {
    std::vector<std::string> want = kept, names = dir.Names();
    want.push_back("spring.qnd");
    std::sort(want.begin(), want.end());
    names.erase(std::remove(names.begin(), names.end(), "spring.bkp"), names.end());
    EXPECT_EQ(names, want);
  };
  make();
  ASSERT_TRUE(OpenRaceCard(path));
  expectOnlyKept();
  make();
  ASSERT_EQ(SaveRaceCard(path), SaveOutcome::Saved);
  expectOnlyKept();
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
