// The File commands, the save prompt, the recent files and the closing of the card's windows.
#include <gtest/gtest.h>

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QCloseEvent>
#include <QFile>
#include <functional>

#include "core/store.h"
#include "core/text.h"
#include "files/racecard_file.h"
#include "platform/settings.h"
#include "shell/frmLogo.h"
#include "shell/shell_windows.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using q::g;

// Ends with a line break, so what follows stands on its own line. For a card without a file that
// is the card's title: "Mine" gives this head plus "Mine".
constexpr const char* kPromptHead = "Do you wish to save the changes to file:\n\r";

// Runs the menu commands against scripted dialogs and message boxes, so nothing waits for a user.
// A command asks its questions while Menu() is running, so a test must queue the answers before it
// calls Menu().
class FileCommandsTest : public ShellTest {
 protected:
  // Opens a card file through File/Open.
  void OpenFile(const std::string& path) {
    dialogs.ChooseFile(QString::fromStdString(path));
    Menu("mnuFileOpen");
  }
  // The window hooks push their names here in call order, so one comparison checks which windows
  // were closed, how often and in what order.
  std::vector<std::string> calls;
  // Replaces the two hooks that close the boards with ones that just note the call. They capture
  // this, so they are good for the life of the fixture and no longer.
  void RecordBoards() {
    q::Windows().CloseDisplayOdds = [this] { calls.push_back("CloseOdds"); };
    q::Windows().CloseDisplayPayouts = [this] { calls.push_back("ClosePayouts"); };
  }
};

TEST_F(FileCommandsTest, NewOnAnUnchangedCardAsksNothingAndOpensTheSetup) {
  // Stands in for the setup window, so the test can see that New asks for it without a real window
  // opening.
  q::Windows().ShowNewRaceCardSetup = [this](q::Shell&) { calls.push_back("setup"); };
  Menu("mnuFileNew");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(calls, std::vector<std::string>{"setup"});
  EXPECT_EQ(main->CurrentFilePath(), "");
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - No file open"));
  // In these tests the first flag goes with a card being open and the second with a card that has
  // a race. A new card gives true, false; a file made with the race "Opener" gives true, true; no
  // card gives false, false.
  ExpectSets(true, false);
}

TEST_F(FileCommandsTest, OpenLoadsTheCardAndItsCaption) {
  std::string path = MakeCardFile("spring.qnd", "Spring Meet", "Opener");
  OpenFile(path);
  const plat::FileDialogRequest& r = dialogs.LastRequest().File;
  EXPECT_EQ(r.Filter, QStringLiteral("Quendle Files (*.qnd)|*.qnd|All (*.*)|*.*"));
  // With no default extension the dialog adds nothing to a name typed without one; the Save As
  // test relies on this with "autumn".
  EXPECT_TRUE(r.DefaultExt.isEmpty());
  EXPECT_TRUE(r.Title.isEmpty());
  EXPECT_EQ(main->CurrentFilePath(), path);
  EXPECT_EQ(g.card.RaceCardTitle, "Spring Meet");
  // q::Str puts a space where a minus sign would stand, so an identifier of 5 reads "(File ID =
  // 5)" although the text before it ends in "=".
  EXPECT_EQ(main->windowTitle(),
            QString::fromStdString("Quendle - Spring Meet   (File ID =" + q::Str(static_cast<long long>(g.card.RaceCardId)) + ")"));
  EXPECT_EQ(main->MruCaption(0), QString::fromStdString(path));
  ExpectSets(true, true);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(FileCommandsTest, OpenCancelledLeavesNoCardOpen) {
  OpenFile(MakeCardFile("spring.qnd", "Spring Meet", "Opener"));
  // Open gives up the current card even when its dialog is then cancelled, so the card opened
  // above must not come back.
  dialogs.CancelFile();
  Menu("mnuFileOpen");
  EXPECT_EQ(g.card.RaceCardTitle, "");
  EXPECT_EQ(g.card.Races(1).Name, "");
  EXPECT_EQ(main->CurrentFilePath(), "");
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - No file open"));
  ExpectSets(false, false);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(FileCommandsTest, OpenOfAFileThatIsNotACardLeavesNoFileOpen) {
  std::string path = Path("notes.qnd");
  // The file exists and can be read, so the failure comes from its content and not from opening
  // it.
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\"%Header`\",\"Other\",\"2.01\",#2026-01-01 00:00:00#\r\n");
  f.close();
  OpenFile(path);
  ASSERT_EQ(ui.Boxes().size(), 1u);  // the reader's own message
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(main->CurrentFilePath(), "");
  // A path enters the recent files when its card has loaded, not when it is chosen, so a rejected
  // file must leave the list empty.
  EXPECT_EQ(main->MruCaption(0), QString());
  ExpectSets(false, false);
}

TEST_F(FileCommandsTest, DialogFailuresShowTheirMessages) {
  // The error is raised by the dialog itself, before there is a path, so each command must turn it
  // into its own message.
  dialogs.FailFile(q::ErrDeviceIo);
  Menu("mnuFileOpen");
  EXPECT_EQ(ui.LastBox().Prompt, "Unable to open file\n\n\rDevice I/O error");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly);

  // The failed Open leaves no card, so New makes one for Save As to work on.
  Menu("mnuFileNew");
  dialogs.FailFile(q::ErrDeviceIo);
  Menu("mnuFileSaveAs");
  // This message gives the error's number, 57 for q::ErrDeviceIo, where the message of Open gives
  // its description.
  EXPECT_EQ(ui.LastBox().Prompt, "Error Writing File:  57");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly);

  dialogs.FailPrinterSetup(q::ErrPrinter);
  Menu("mnuFilePageSetup");
  // rfind() with position 0 can match at the start alone, so this tests how the prompt begins and
  // leaves the printer error's own text open.
  EXPECT_EQ(ui.LastBox().Prompt.rfind("Error in Page Setup.\n\n\r", 0), 0u);
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly);
  // One beep for each of the three messages so far.
  EXPECT_EQ(ui.Beeps(), 3);

  dialogs.CancelPrinterSetup();
  dialogs.AcceptPrinterSetup();
  Menu("mnuFilePageSetup");
  Menu("mnuFilePageSetup");
  EXPECT_EQ(ui.Boxes().size(), 3u);  // a cancelled or accepted setup says nothing
}

TEST_F(FileCommandsTest, SaveAsAsksForANameWithTheOverwritePromptThenSaveWritesThere) {
  Menu("mnuFileNew");
  g.card.RaceCardTitle = "Spring Meet";
  // Set by hand because the title was written straight into the card, past the code that would
  // note a change.
  g.DataChanged = true;
  std::string path = Path("spring.qnd");
  dialogs.ChooseFile(QString::fromStdString(path));
  Menu("mnuFileSave");  // never saved: Save runs Save As
  const plat::FileDialogRequest& r = dialogs.LastRequest().File;
  EXPECT_EQ(dialogs.LastRequest().Kind, qtest::DialogKind::Save);
  EXPECT_TRUE(r.OverwritePrompt);
  EXPECT_TRUE(r.DefaultExt.isEmpty());
  EXPECT_EQ(r.Filter, QStringLiteral("Quendle Files (*.qnd)|*.qnd|All (*.*)|*.*"));
  // A card without a file has no name to propose; the Save As further down starts at the current
  // path instead.
  EXPECT_EQ(r.FileName, QString());
  EXPECT_EQ(main->CurrentFilePath(), path);
  // A save that works clears both flags: the card counts as unchanged, and callers that test
  // AbortFlag may go on.
  EXPECT_FALSE(g.DataChanged);
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
  EXPECT_EQ(main->MruCaption(0), QString::fromStdString(path));
  EXPECT_NE(g.card.RaceCardId, 0);  // the save gave the card its identifier, and the caption shows it
  EXPECT_EQ(main->windowTitle(),
            QString::fromStdString("Quendle - Spring Meet   (File ID =" + q::Str(static_cast<long long>(g.card.RaceCardId)) + ")"));

  g.DataChanged = true;
  // Counted before the command, so an equal count afterwards shows that Save wrote to the known
  // path without asking.
  size_t requests = dialogs.Requests().size();
  Menu("mnuFileSave");
  EXPECT_EQ(dialogs.Requests().size(), requests);  // no dialog now
  EXPECT_FALSE(g.DataChanged);
  // This save writes over the file of the first one, and a backup with the same base name,
  // spring.bkp, is then found beside spring.qnd.
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("spring.bkp"))));

  dialogs.ChooseFile(QString::fromStdString(Path("autumn")));
  Menu("mnuFileSaveAs");
  EXPECT_EQ(dialogs.LastRequest().File.FileName, QString::fromStdString(path));  // starts at the current name
  EXPECT_EQ(main->CurrentFilePath(), Path("autumn"));  // typed without extension: used as typed
  // Saving does not fill in LastOpenedPath, which InitialOpen() takes as the file to open.
  EXPECT_EQ(g.LastOpenedPath, "");
}

TEST_F(FileCommandsTest, CloseEmptiesTheCardAndClosesTheBoards) {
  RecordBoards();
  OpenFile(MakeCardFile("spring.qnd", "Spring Meet", "Opener"));
  Menu("mnuFileClose");
  EXPECT_EQ(g.card.RaceCardTitle, "");
  EXPECT_EQ(main->CurrentFilePath(), "");
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - No file open"));
  ExpectSets(false, false);
  // The boards are closed once each, the odds before the payouts.
  EXPECT_EQ(calls, (std::vector<std::string>{"CloseOdds", "ClosePayouts"}));
}

TEST_F(FileCommandsTest, CloseCancelledKeepsTheCardButStillClosesTheBoards) {
  RecordBoards();
  Menu("mnuFileNew");
  // Comes after New, which would otherwise put an empty card in the place of this one.
  ChangedCard("Mine");
  ui.Answer(q::vbCancel);
  Menu("mnuFileClose");
  EXPECT_EQ(ui.LastBox().Prompt, std::string(kPromptHead) + "Mine");
  EXPECT_EQ(g.card.RaceCardTitle, "Mine");
  EXPECT_TRUE(g.DataChanged);
  ExpectSets(true, false);
  // Closing the boards does not depend on the answer to the save prompt: they go even though the
  // card stays.
  EXPECT_EQ(calls, (std::vector<std::string>{"CloseOdds", "ClosePayouts"}));
  EXPECT_NE(main->LaunchPad(), nullptr);
}

TEST_F(FileCommandsTest, ABoardThatFailsToCloseIsIgnored) {
  // The first hook raises an error, so the second is reached only if Close catches errors for each
  // board by itself.
  q::Windows().CloseDisplayOdds = [] { q::Raise(q::ErrInvalidCall); };
  q::Windows().CloseDisplayPayouts = [this] { calls.push_back("ClosePayouts"); };
  Menu("mnuFileNew");
  Menu("mnuFileClose");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(calls, std::vector<std::string>{"ClosePayouts"});
}

TEST_F(FileCommandsTest, ExitCancelledKeepsTheProgramAndTheCard) {
  Menu("mnuFileNew");
  ChangedCard("Mine");
  ui.Answer(q::vbCancel);
  Menu("mnuFileExit");
  // One question and no more: the cancelled exit must not ask again while it puts the launch pad
  // back.
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(g.card.RaceCardTitle, "Mine");
  EXPECT_TRUE(g.DataChanged);
  EXPECT_NE(main->LaunchPad(), nullptr);  // shown again
  ExpectSets(true, false);
  // The window stayed: a second exit asks again.
  ui.Answer(q::vbNo);
  // close() returns true when the window accepted the close event, which here means that the
  // answer No let the exit through.
  EXPECT_TRUE(main->close());
  EXPECT_EQ(g.card.RaceCardTitle, "");
}

TEST_F(FileCommandsTest, ExitEmptiesTheCardAndClosesTheOtherWindows) {
  RecordBoards();
  // Returning true tells the caller that the betting window has closed. False would stop the
  // command, as the test of the betting window further down shows.
  q::Windows().CloseTransaction = [this] {
    calls.push_back("CloseTransaction");
    return true;
  };
  OpenFile(MakeCardFile("spring.qnd", "Spring Meet", "Opener"));
  // Drops whatever opening the card recorded, so the comparison below sees the calls of the exit
  // alone.
  calls.clear();
  EXPECT_TRUE(main->close());
  EXPECT_EQ(g.card.RaceCardTitle, "");
  // The closed window object still exists, so its caption, menus and tools can be checked after
  // the exit.
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - No file open"));
  EXPECT_FALSE(MenuOn("mnuFileSave"));
  EXPECT_FALSE(ToolOn("SetupRaceCard"));
  // The betting window first of all (before the card goes), then, with the card gone, once more
  // with the boards.
  EXPECT_EQ(calls, (std::vector<std::string>{"CloseTransaction", "CloseTransaction", "CloseOdds", "ClosePayouts"}));
  EXPECT_FALSE(plat::GetSetting("Quendle", "Settings", "MainWidth").empty());
}

// --- The save prompt inside the commands that discard the card. ---

enum class Command { New, Open, Close, RecentFile, Exit };
// How the prompt is answered and, after Yes, how the save ends. Yes has three forms because the
// card has no file yet: the save then runs through a dialog that can give a usable path, give a
// path that cannot be written, or be cancelled.
enum class Answer { YesSaved, YesSaveFails, YesSaveCancelled, No, Cancel };

// One command with one answer. Five of each give 25 tests.
struct PromptCase {
  Command Cmd;
  Answer Ans;
};

// Builds the test's name from the pair, so {Open, No} gives "Open_No". The enumerators index the
// arrays, so both arrays must keep the order of their enums. GoogleTest needs the names to be
// unique and accepts letters, digits and underscores.
std::string Name(const testing::TestParamInfo<PromptCase>& info) {
  const char* cmd[] = {"New", "Open", "Close", "RecentFile", "Exit"};
  const char* ans[] = {"YesSaved", "YesSaveFails", "YesSaveCancelled", "No", "Cancel"};
  return std::string(cmd[int(info.param.Cmd)]) + "_" + ans[int(info.param.Ans)];
}

// GoogleTest finds this through the parameter's namespace and uses it in failure messages, where
// it would otherwise print raw bytes. Name() does not read the index, so 0 will do.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << Name({c, 0}); }

// Adds just the parameter interface, because the fixture already derives from testing::Test
// through ShellTest; TestWithParam would bring in that base a second time.
class SavePromptTest : public FileCommandsTest, public testing::WithParamInterface<PromptCase> {};

TEST_P(SavePromptTest, GoesOnOnlyWhenTheCardIsSavedOrGivenUp) {
  const PromptCase c = GetParam();
  std::string other = MakeCardFile("other.qnd", "Other Card", "Opener");
  // Puts the other card at entry 0, the one that the RecentFile command picks below.
  main->AddMRU(other);
  Menu("mnuFileNew");  // a card never saved: Yes runs Save As
  ChangedCard("Mine");
  // Drops the boxes and events of the preparation, so that box 0 and the first event below belong
  // to the command under test.
  ui.Clear();

  switch (c.Ans) {
    case Answer::YesSaved:
      ui.Answer(q::vbYes);
      dialogs.ChooseFile(QString::fromStdString(Path("mine.qnd")));
      break;
    case Answer::YesSaveFails:
      ui.Answer(q::vbYes);
      // The dialog succeeds but the folder does not exist, so it is the writing that fails.
      dialogs.ChooseFile(QString::fromStdString(Path("no-such-folder/mine.qnd")));
      break;
    case Answer::YesSaveCancelled:
      ui.Answer(q::vbYes);
      dialogs.CancelFile();
      break;
    case Answer::No: ui.Answer(q::vbNo); break;
    case Answer::Cancel: ui.Answer(q::vbCancel); break;
  }
  const bool goesOn = c.Ans == Answer::YesSaved || c.Ans == Answer::No;
  // Open shows its own file dialog once the old card is given up. This answer is queued after the
  // one for Save As, so after YesSaved the save takes the path and Open takes the cancel. In the
  // other cases Open does not get as far as its dialog.
  if (goesOn && c.Cmd == Command::Open) dialogs.CancelFile();

  bool closed = false;
  switch (c.Cmd) {
    case Command::New: Menu("mnuFileNew"); break;
    case Command::Open: Menu("mnuFileOpen"); break;
    case Command::Close: Menu("mnuFileClose"); break;
    case Command::RecentFile: Menu("mnuFileMRU0"); break;  // the other card
    // Calls close() instead of the menu entry because its result tells whether the window agreed
    // to close.
    case Command::Exit: closed = main->close(); break;
  }

  // At least one and not exactly one, as a failed save may add its own message. It is an ASSERT
  // because box 0 is read next.
  ASSERT_GE(ui.Boxes().size(), 1u);
  const qtest::ShownBox& prompt = ui.Boxes()[0];
  EXPECT_EQ(prompt.Prompt, std::string(kPromptHead) + "Mine");
  EXPECT_EQ(prompt.Style, q::vbYesNoCancel);  // no icon, Yes the default
  EXPECT_EQ(prompt.Title, "Quendle");
  // The beep must come before the box, since the box holds up the command until it is answered.
  EXPECT_EQ(ui.Events().front(), "beep");

  if (goesOn) {
    // Holds for all five commands: the card is now empty or, for RecentFile, the other one.
    EXPECT_NE(g.card.RaceCardTitle, "Mine");
    // With YesSaved the save puts mine.qnd on top of the recent files while the command is
    // running. The entry that was picked must still open the other card, so its path has to be
    // settled before the save.
    if (c.Cmd == Command::RecentFile) {
      EXPECT_EQ(g.card.RaceCardTitle, "Other Card");
    }
    if (c.Cmd == Command::Exit) {
      EXPECT_TRUE(closed);
    }
  } else {
    EXPECT_EQ(g.card.RaceCardTitle, "Mine");
    EXPECT_TRUE(g.DataChanged);
    ExpectSets(true, false);
    if (c.Cmd == Command::Exit) {
      EXPECT_FALSE(closed);
    }
  }
  if (c.Ans == Answer::YesSaved) {
    // The card has left memory by now, so the file is the proof that it was saved and not just
    // dropped.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("mine.qnd"))));
  }
  if (c.Ans == Answer::YesSaveFails || c.Ans == Answer::YesSaveCancelled) {
    EXPECT_TRUE(g.AbortFlag);  // the outcome the save prompt's callers test
  }
}

// Pairs each command with each answer, so a new enumerator must be added to these lists, and to
// the arrays in Name(), to be tested.
std::vector<PromptCase> AllPromptCases() {
  std::vector<PromptCase> cases;
  for (Command cmd : {Command::New, Command::Open, Command::Close, Command::RecentFile, Command::Exit})
    for (Answer a : {Answer::YesSaved, Answer::YesSaveFails, Answer::YesSaveCancelled, Answer::No, Answer::Cancel})
      cases.push_back({cmd, a});
  return cases;
}

// Name labels the cases, so one of them runs as
// Commands/SavePromptTest.GoesOnOnlyWhenTheCardIsSavedOrGivenUp/Exit_Cancel.
INSTANTIATE_TEST_SUITE_P(Commands, SavePromptTest, testing::ValuesIn(AllPromptCases()), Name);

TEST_F(FileCommandsTest, AnUnchangedCardIsDiscardedWithoutAQuestion) {
  std::string other = MakeCardFile("other.qnd", "Other Card");
  std::string path = MakeCardFile("spring.qnd", "Spring Meet", "Opener");
  main->AddMRU(other);
  // Entry 1 is the other card each time: opening spring.qnd moves it to entry 0 and does not list
  // it twice, which pushes other.qnd down to entry 1.
  for (const char* m : {"mnuFileNew", "mnuFileClose", "mnuFileMRU1"}) {
    OpenFile(path);
    Menu(m);
  }
  EXPECT_EQ(g.card.RaceCardTitle, "Other Card");
  EXPECT_TRUE(ui.Boxes().empty());
}

// --- Recent files. ---

TEST_F(FileCommandsTest, RecentFileOrderAndStorage) {
  // Each path goes on top, so adding D, C, B, A gives the order A, B, C, D.
  for (const char* p : {"D", "C", "B", "A"}) main->AddMRU(p);
  EXPECT_EQ(Mru(), (std::vector<QString>{"A", "B", "C", "D"}));
  // The list is full at four, so the new path pushes out the last one, D.
  main->AddMRU("P");
  EXPECT_EQ(Mru(), (std::vector<QString>{"P", "A", "B", "C"}));
  // A path already listed moves to the top and is not added again: P, A, B, C becomes C, P, A, B
  // and nothing drops out.
  main->AddMRU("C");
  EXPECT_EQ(Mru(), (std::vector<QString>{"C", "P", "A", "B"}));
  main->AddMRU("C");
  EXPECT_EQ(Mru(), (std::vector<QString>{"C", "P", "A", "B"}));
  main->AddMRU("B");
  EXPECT_EQ(Mru(), (std::vector<QString>{"B", "C", "P", "A"}));
  for (int i = 0; i < q::kMruCount; ++i) {
    // The settings follow the list without a separate save: MRU0 holds B, MRU1 holds C, MRU2 holds
    // P and MRU3 holds A.
    EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MRU" + std::to_string(i)), Mru()[i].toStdString()) << i;
    EXPECT_TRUE(main->MruVisible(i));
  }
  // Read back by the next main window, and offered by its menu.
  q::frmMain next;
  // Called directly because this second window is not shown; loading is what fills its list from
  // the settings.
  next.MDIForm_Load();
  EXPECT_EQ(next.MruCaption(0), QStringLiteral("B"));
  EXPECT_EQ(next.MruCaption(3), QStringLiteral("A"));
  EXPECT_EQ(next.MenuEntry(QStringLiteral("mnuFileMRU0"))->text(), QStringLiteral("B"));
}

TEST_F(FileCommandsTest, TwoRecentFilesKeepTheOtherEntriesHidden) {
  main->AddMRU("/races/a.qnd");
  main->AddMRU("/races/b & c.qnd");
  EXPECT_TRUE(main->MruVisible(0));
  EXPECT_TRUE(main->MruVisible(1));
  EXPECT_FALSE(main->MruVisible(2));
  EXPECT_FALSE(main->MruVisible(3));
  EXPECT_EQ(main->MruCaption(0), QStringLiteral("/races/b & c.qnd"));
  // An "&" in a path is shown, not taken as an access key.
  EXPECT_EQ(main->MenuEntry(QStringLiteral("mnuFileMRU0"))->text(), QStringLiteral("/races/b && c.qnd"));
  // The default "missing" would come back if the setting did not exist, so an empty result shows
  // that unused entries are stored too, as empty text.
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "MRU2", "missing"), "");
}

TEST_F(FileCommandsTest, SavingPutsThePathOnTop) {
  for (const char* p : {"D", "C", "B", "A"}) main->AddMRU(p);
  Menu("mnuFileNew");
  std::string p = Path("p.qnd");
  dialogs.ChooseFile(QString::fromStdString(p));
  Menu("mnuFileSaveAs");
  // Saving adds the path just as opening does, and D falls off the end of the full list.
  EXPECT_EQ(Mru(), (std::vector<QString>{QString::fromStdString(p), "A", "B", "C"}));
}

TEST_F(FileCommandsTest, MostRecentFileButtonWithNoRecentFileDoesNothing) {
  Menu("mnuFileNew");
  ChangedCard("Mine");
  Tool("MRU");
  // The card has changes, so a prompt would appear if the button gave up the card before it looked
  // for an entry.
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.card.RaceCardTitle, "Mine");
  EXPECT_TRUE(g.DataChanged);
  ExpectSets(true, false);
}

TEST_F(FileCommandsTest, MostRecentFileButtonOpensEntryZero) {
  std::string a = MakeCardFile("a.qnd", "Card A", "Opener");
  std::string b = MakeCardFile("b.qnd", "Card B");
  main->AddMRU(a);
  // Added last, so this one is entry 0.
  main->AddMRU(b);
  Tool("MRU");
  EXPECT_EQ(g.card.RaceCardTitle, "Card B");
  EXPECT_EQ(main->CurrentFilePath(), b);
  ExpectSets(true, false);
}

TEST_F(FileCommandsTest, RecentEntryOfTheOpenFileAsksBeforeReopening) {
  std::string path = MakeCardFile("spring.qnd", "Spring Meet", "Opener");
  OpenFile(path);
  // Changes the title but not DataChanged. A reload would bring back "Spring Meet", and no save
  // prompt can mix with the question about re-opening.
  g.card.RaceCardTitle = "Changed in memory";
  ui.Answer(q::vbNo);
  Menu("mnuFileMRU0");
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "File already open.\n\n\rDo you wish to re-open?");
  EXPECT_EQ(ui.LastBox().Style, q::vbYesNo + q::vbExclamation);
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_EQ(g.card.RaceCardTitle, "Changed in memory");

  // Now there are changes to lose, so the answer Yes to re-opening leads on to the save prompt.
  g.DataChanged = true;
  ui.Answer(q::vbYes);  // re-open
  ui.Answer(q::vbNo);   // do not save
  Menu("mnuFileMRU0");
  // One box from the first attempt and two from this one.
  EXPECT_EQ(ui.Boxes().size(), 3u);
  EXPECT_EQ(g.card.RaceCardTitle, "Spring Meet");  // read again from the disk
  EXPECT_FALSE(g.DataChanged);
}

TEST_F(FileCommandsTest, NewSaveAsAndReopenThroughTheRecentFile) {
  Menu("mnuFileNew");
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - No file open"));
  g.card.RaceCardTitle = "Spring Meet";
  g.card.Races(1).Name = "Opener";
  g.DataChanged = true;
  std::string path = Path("spring.qnd");
  dialogs.ChooseFile(QString::fromStdString(path));
  Menu("mnuFileSaveAs");
  // Kept in a variable because Close empties the card, and its identifier with it.
  int16_t id = g.card.RaceCardId;
  ASSERT_NE(id, 0);
  Menu("mnuFileClose");
  EXPECT_EQ(main->windowTitle(), QStringLiteral("Quendle - No file open"));
  // Save As put the path at entry 0. The save also left the card unchanged, so neither Close nor
  // this command has anything to ask.
  Menu("mnuFileMRU0");
  EXPECT_EQ(main->windowTitle(),
            QString::fromStdString("Quendle - Spring Meet   (File ID =" + q::Str(static_cast<long long>(id)) + ")"));
  EXPECT_EQ(g.card.RaceCardId, id);
  ExpectSets(true, true);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(FileCommandsTest, FileDialogsStartInTheOpenCardsFolderElseInTheMostRecentFilesFolder) {
  // Runs a command whose dialog is cancelled and returns the folder that the dialog was to start
  // in. Cancelling Open also gives up the open card, so the order of the calls below matters.
  auto startedIn = [&](const char* command) {
    dialogs.CancelFile();
    Menu(command);
    return dialogs.LastRequest().File.InitialDir;
  };
  EXPECT_EQ(startedIn("mnuFileOpen"), QString());  // nothing known yet: the dialog's own choice
  // The folder must exist before the card file can be written into it.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("meet"))));
  OpenFile(MakeCardFile("meet/spring.qnd", "Spring Meet", "Opener"));
  const QString meet = QString::fromStdString(Path("meet"));
  EXPECT_EQ(startedIn("mnuToolsImportBettors"), meet);  // the open card's folder
  EXPECT_EQ(startedIn("mnuFileOpen"), meet);
  Menu("mnuFileNew");  // no card file open: the most recent file's folder
  EXPECT_EQ(startedIn("mnuFileSaveAs"), meet);
  EXPECT_EQ(dialogs.LastRequest().File.FileName, QString());
  EXPECT_EQ(startedIn("mnuFileOpen"), meet);
}

// --- The card's windows. ---

TEST_F(FileCommandsTest, DiscardingTheCardClosesTheBettingWindowFirstAndStopsWhileItStaysOpen) {
  bool keepOpen = true;
  // A count that no run reaches, so it would show if the hook were not called at all.
  size_t boxesWhenAsked = 99;
  // Notes how many boxes had been shown at the moment of the call, which is how the test proves
  // that the betting window is dealt with before the save prompt.
  q::Windows().CloseTransaction = [&] {
    boxesWhenAsked = ui.Boxes().size();
    return !keepOpen;
  };
  Menu("mnuFileNew");
  ChangedCard("Mine");
  // No answers are queued, since each command has to stop before it asks anything.
  for (const char* m : {"mnuFileNew", "mnuFileOpen", "mnuFileClose"}) Menu(m);
  main->AddMRU(MakeCardFile("a.qnd", "Card A"));
  ChangedCard("Mine");
  Menu("mnuFileMRU0");
  EXPECT_FALSE(main->close());
  EXPECT_EQ(g.card.RaceCardTitle, "Mine");  // nothing discarded
  EXPECT_TRUE(g.DataChanged);
  EXPECT_TRUE(ui.Boxes().empty());  // not even asked to save
  EXPECT_EQ(boxesWhenAsked, 0u);

  keepOpen = false;
  ui.Answer(q::vbNo);
  Menu("mnuFileNew");
  EXPECT_EQ(boxesWhenAsked, 0u);  // closed before the save prompt
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(g.card.RaceCardTitle, "");
}

TEST_F(FileCommandsTest, FileCommandsCloseTheChildWindowsAndShowTheLaunchPadAgain) {
  Menu("mnuFileNew");
  auto* bets = new QWidget;
  bets->setWindowTitle(QStringLiteral("Bets"));
  // A QPointer turns null when its window is deleted, so the check below can accept a window that
  // is gone as well as one that is hidden.
  QPointer<QMdiSubWindow> sub = main->AddChildWindow(bets);
  sub->show();
  main->MdiArea()->setActiveSubWindow(sub);
  Menu("mnuFileNew");
  EXPECT_TRUE(!sub || sub->isHidden());
  EXPECT_NE(main->LaunchPad(), nullptr);
  int open = 0;
  // A closed window may stay in the list, hidden, until it is deleted, so just the visible ones
  // count. The one left is the launch pad.
  for (QMdiSubWindow* s : main->MdiArea()->subWindowList())
    if (!s->isHidden()) ++open;
  EXPECT_EQ(open, 1);
}

TEST_F(FileCommandsTest, AChildWindowThatStaysOpenStopsNewButNotClose) {
  // Ignoring the close event is how a Qt window refuses to close.
  class Stubborn : public QWidget {
   protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
  };
  Menu("mnuFileNew");
  ChangedCard("Mine");
  QMdiSubWindow* sub = main->AddChildWindow(new Stubborn);
  sub->show();
  main->MdiArea()->setActiveSubWindow(sub);
  Menu("mnuFileNew");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.card.RaceCardTitle, "Mine");
  // For Close alone: New stopped at the stubborn window before its save prompt and needed no
  // answer.
  ui.Answer(q::vbNo);
  Menu("mnuFileClose");
  EXPECT_EQ(g.card.RaceCardTitle, "");
}

TEST_F(FileCommandsTest, TheStartChoosersRecentFileAsksBeforeDiscardingAChangedCard) {
  std::string path = MakeCardFile("spring.qnd", "Spring Meet");
  Menu("mnuFileNew");
  ChangedCard("Mine");
  // The start chooser hands over its choice in this field, and InitialOpen() reads it.
  g.LastOpenedPath = path;
  ui.Answer(q::vbCancel);
  main->InitialOpen();
  EXPECT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(g.card.RaceCardTitle, "Mine");
  ui.Answer(q::vbNo);
  // The path is not set again, so the cancelled attempt must have left it in place.
  main->InitialOpen();
  EXPECT_EQ(g.card.RaceCardTitle, "Spring Meet");
  EXPECT_EQ(main->CurrentFilePath(), path);
}

TEST_F(FileCommandsTest, BringInBettorsChoosesAFileAndOpensTheImportWindow) {
  // A card of its own, so that writing the file leaves the open card in g alone.
  q::RaceCard card;
  q::ResetRaceCard(card);
  // GrowBettors() returns the index of the bettor it adds. It runs before Bettors() is entered, so
  // the place exists when the name is stored. Indexes start at 1, so Bob is number 2.
  card.Bettors(q::GrowBettors(card)).Name = "Ann";
  card.Bettors(q::GrowBettors(card)).Name = "Bob";
  card.RaceCardTitle = "Bettors";
  std::string path = Path("bettors.qnd");
  ASSERT_EQ(q::WriteRaceCardFile(card, path, q::Now()), q::SaveOutcome::Saved);
  int opened = 0;
  // The checks sit inside the hook because the list must be ready, and AbortFlag clear, at the
  // moment the import window opens.
  q::Windows().ShowImportBettors = [&](q::Shell&) {
    ++opened;
    EXPECT_EQ(g.setup.ImportBettorCount, 2);
    EXPECT_EQ(g.setup.ImportBettors(2).Name, "Bob");
    EXPECT_FALSE(g.AbortFlag);
  };
  Menu("mnuFileNew");
  dialogs.CancelFile();
  Menu("mnuToolsImportBettors");
  EXPECT_EQ(dialogs.LastRequest().File.Filter, QStringLiteral("Quendle Files (*.qnd)|*.qnd"));
  EXPECT_EQ(dialogs.LastRequest().File.FileName, QString());
  EXPECT_EQ(opened, 0);
  dialogs.ChooseFile(QString::fromStdString(path));
  Menu("mnuToolsImportBettors");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(main->ImportFilePath(), path);
  dialogs.CancelFile();
  Menu("mnuToolsImportBettors");
  EXPECT_EQ(dialogs.LastRequest().File.FileName, QString::fromStdString(path));  // the previous choice
  EXPECT_TRUE(ui.Boxes().empty());
  // A file that is not a card shows its message, leaves no list from before and opens nothing.
  QFile notOurs(QString::fromStdString(Path("notes.qnd")));
  ASSERT_TRUE(notOurs.open(QIODevice::WriteOnly));
  notOurs.write("\"%Header`\",\"Other\",\"2.01\",#2026-01-01 00:00:00#\r\n");
  notOurs.close();
  dialogs.ChooseFile(notOurs.fileName());
  Menu("mnuToolsImportBettors");
  EXPECT_EQ(ui.Boxes().size(), 1u);
  // Still the one opening from before: neither the cancelled dialog nor the bad file opens the
  // window.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(g.setup.ImportBettorCount, 0);
}

}  // namespace
}  // namespace shelltest
