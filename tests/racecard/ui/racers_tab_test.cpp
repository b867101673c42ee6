// The Racer Setup tab in the window with the racer editor and Copy Racers, driven through the
// platform seam: the grid, adding, editing and deleting racers, copying, the sort modes and the
// identification boxes.
#include "core/ui_port.h"
#include "racecard/copy_racers.h"
#include "racecard/frmCopyRacers.h"
#include "racecard/frmEditRacer.h"
#include "racecard/racer_editor.h"
#include "racecard/race_setup.h"
#include "racecard/racer_setup.h"
#include "setup_window_fixture.h"

using namespace q;

namespace setuptest {
namespace {

using Cells = std::vector<std::string>;

// Works the racer grid through the setup window and plays the operator inside the modal dialogs it
// opens. A driver for a dialog is registered before the press or double-click that shows it,
// because that call comes back only when the dialog has closed; answers to questions are queued
// ahead in the same way. Racers change in g.setup first, the grid is refilled from there, and
// g.card follows on OK. After a dialog, g.AbortFlag tells whether it ended without a change. A
// driver must close its dialog, or the opening press never returns.
class RacersTabTest : public SetupWindowTest {
 protected:
  // The racer editor's next showing fills its boxes and presses its buttons.
  static void OnEditor(std::function<void(QDialog&)> drive) { qtest::OnModalOnce(QStringLiteral("frmEditRacer"), drive); }
  static void Fill(QDialog& d, const char* name, const char* betNbr, bool scratched = false) {
    qtest::SetText(d, QStringLiteral("txtRacerName"), QString::fromLatin1(name));
    qtest::SetText(d, QStringLiteral("txtBetNbr"), QString::fromLatin1(betNbr));
    // Set on every call, so filling a second racer also clears a tick left by the one before.
    qtest::Child<QCheckBox>(d, QStringLiteral("chkScratched"))->setChecked(scratched);
  }
  // Double-clicks the grid row showing `name`.
  void DoubleClick(const std::string& name) {
    // Row 0 is the header, so racers start at row 1.
    for (int r = 1; r < Grid()->Rows(); ++r) {
      if (Grid()->TextMatrix(r, colName).toStdString() != name) continue;
      // The signal carries no cell, so the current row and column have to be set before it is
      // sent.
      Grid()->setRow(r);
      Grid()->setCol(colName);
      emit Grid()->DblClick();
      return;
    }
    ADD_FAILURE() << "no row " << name;
  }
};

TEST_F(RacersTabTest, NewRacerNeedsARaceNameAndAddsRacersIntoTheGrid) {
  frmRaceCard& w = Open();
  Tabs()->setTab(tabRacers);
  // Race 5 has no name in the card, which is why both New and Copy are refused before a dialog
  // opens.
  GoTo("comRRRaceName", 5);
  ui.Clear();
  Press("cmdNew");
  EXPECT_EQ(ui.Events(), (Cells{"beep", std::string("box:") + kMsgRaceNotEstablished}));
  EXPECT_TRUE(qtest::ModalsShown().empty());
  Press("cmdCopyRacers");
  EXPECT_EQ(ui.LastBox().Prompt, kMsgRaceNotEstablished);

  GoTo("comRRRaceName", 1);
  EXPECT_EQ(Grid()->Rows(), 1) << "the header row only";
  OnEditor([](QDialog& d) {
    EXPECT_EQ(qtest::Child<QLabel>(d, QStringLiteral("lblRaceName"))->text(), "Race 1 - Opener");
    // The editor proposes a betting number: 1 for an empty race, and 2 once racer 1 has been
    // saved.
    EXPECT_EQ(qtest::Child<QLineEdit>(d, QStringLiteral("txtBetNbr"))->text(), "1");
    Fill(d, "Able", "1");
    qtest::Click(d, QStringLiteral("cmdOK"));
  });
  Press("cmdNew");
  EXPECT_EQ(Column(colName), Cells{"Able"});
  EXPECT_TRUE(w.FieldsChanged());
  // The selection ends on the slot that was just filled.
  EXPECT_EQ(g.SelRacer, 1);
  EXPECT_EQ(g.card.Racers(1, 1).BetNbr, 0) << "working copies only";
}

TEST_F(RacersTabTest, ContinueToAddSavesSeveralRacersAndReportsThemEvenAfterAFailedOk) {
  Open();
  Tabs()->setTab(tabRacers);
  OnEditor([this](QDialog& d) {
    qtest::Child<QCheckBox>(d, QStringLiteral("chkContinueToAdd"))->setChecked(true);
    // Ticking the box renames Cancel, since closing the editor no longer takes back the racers
    // already saved.
    EXPECT_EQ(qtest::Child<QPushButton>(d, QStringLiteral("cmdCancel"))->text(), "Close");
    Fill(d, "Able", "1");
    qtest::Click(d, QStringLiteral("cmdOK"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(qtest::Child<QLineEdit>(d, QStringLiteral("txtBetNbr"))->text(), "2");
    Fill(d, "Baker", "2", true);
    qtest::Click(d, QStringLiteral("cmdOK"));
    qtest::Click(d, QStringLiteral("cmdOK"));  // no name: refused
    EXPECT_EQ(ui.LastBox().Prompt, "Horse name must not be blank!");
    // The third racer is still unsaved, so closing asks about it. No drops only that one, and Able
    // and Baker stay.
    ui.Answer(vbNo);
    qtest::Click(d, QStringLiteral("cmdCancel"));
    EXPECT_EQ(ui.LastBox().Prompt, "Do you wish to keep your changes?");
  });
  Press("cmdNew");
  EXPECT_FALSE(g.AbortFlag) << "racers were saved during the opening";
  EXPECT_EQ(Column(colName), (Cells{"Able", "Baker"}));
  // No odds were typed, so Able shows the 1- 1 that a new racer gets. For a scratched racer the
  // grid shows the word in place of the odds.
  EXPECT_EQ(Column(colOdds), (Cells{" 1- 1", "Scratched"}));
}

TEST_F(RacersTabTest, EditingARacerWhoseNumberHasBetsAsksBeforeChangingIt) {
  AddRacer(1, 1, 1, "Able");
  AddRacer(1, 2, 2, "Baker");
  // The bet is on number 2 in race 1, so changing Baker's number has to ask, while Able's number 1
  // has no bets.
  AddBet(1, btWin, "2", 2);
  frmRaceCard& w = Open();
  Tabs()->setTab(tabRacers);
  OnEditor([this](QDialog& d) {
    EXPECT_EQ(qtest::Child<QLineEdit>(d, QStringLiteral("txtRacerName"))->text(), "Baker");
    qtest::SetText(d, QStringLiteral("txtBetNbr"), QStringLiteral("7"));
    // No puts the old number 2 back and leaves the editor open, so the same driver can type 7
    // again and answer Yes, which saves and closes.
    ui.Answer(vbNo);
    qtest::Click(d, QStringLiteral("cmdOK"));
    EXPECT_EQ(qtest::Child<QLineEdit>(d, QStringLiteral("txtBetNbr"))->text(), "2");
    qtest::SetText(d, QStringLiteral("txtBetNbr"), QStringLiteral("7"));
    ui.Answer(vbYes);
    qtest::Click(d, QStringLiteral("cmdOK"));
  });
  DoubleClick("Baker");
  EXPECT_EQ(Column(colBetNbr), (Cells{"1", "7"}));
  EXPECT_TRUE(w.FieldsChanged());

  // A racer without bets changes without a question; Cancel drops the edits without one.
  OnEditor([](QDialog& d) {
    qtest::SetText(d, QStringLiteral("txtRacerName"), QStringLiteral("Renamed"));
    qtest::Click(d, QStringLiteral("cmdCancel"));
  });
  ui.Clear();
  DoubleClick("Able");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(Column(colName), (Cells{"Able", "Baker"}));
}

TEST_F(RacersTabTest, DeletingARacerWithBetsAsksForEachPickAndEmptiesItsSlot) {
  AddRacer(1, 1, 1, "Able");
  AddRacer(1, 2, 2, "Baker");
  AddBet(1, btWin, "2", 2);
  // Number 2 is picked in the win bet and again in the exacta, so the delete asks twice and two
  // answers are queued.
  AddBet(1, btExacta, "2", 1, 2);
  Open();
  Tabs()->setTab(tabRacers);
  OnEditor([this](QDialog& d) {
    qtest::SetText(d, QStringLiteral("txtRacerName"), QStringLiteral("edited, then deleted"));
    ui.Answer(vbOK);
    ui.Answer(vbOK);
    qtest::Click(d, QStringLiteral("cmdDelete"));
    EXPECT_EQ(ui.Boxes().size(), 2u) << "once for each pick of the number, and no keep-changes question";
    EXPECT_EQ(ui.LastBox().Prompt, kMsgDeleteRacerQuestion);
  });
  DoubleClick("Baker");
  EXPECT_EQ(Column(colName), Cells{"Able"});
  // The slot is emptied, not filled from a later one. A betting number of 0 marks a free slot.
  EXPECT_EQ(g.setup.RacersEdit(1, 2).BetNbr, 0);
  EXPECT_EQ(g.setup.RacersEdit(1, 2).Name, "") << "the close did not store the edits back";
  EXPECT_FALSE(g.AbortFlag);

  // Delete while adding a racer has nothing to delete: nothing is asked and nothing changes.
  OnEditor([](QDialog& d) {
    qtest::SetText(d, QStringLiteral("txtRacerName"), QStringLiteral("Never saved"));
    qtest::Click(d, QStringLiteral("cmdDelete"));
  });
  ui.Clear();
  Press("cmdNew");
  EXPECT_TRUE(ui.Boxes().empty());
  // Nothing was saved or deleted in this opening, so the flag is set, unlike after Baker's delete.
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(Column(colName), Cells{"Able"});
}

TEST_F(RacersTabTest, TheEditorAsksOnlyForTheIdentifiersInUse) {
  g.card.UseBetNbr = true;
  g.card.UseProgramNbr = false;
  g.card.UsePostPosition = true;
  Open();
  Tabs()->setTab(tabRacers);
  OnEditor([](QDialog& d) {
    EXPECT_TRUE(qtest::Child<QLineEdit>(d, QStringLiteral("txtBetNbr"))->isEnabled());
    EXPECT_FALSE(qtest::Child<QLineEdit>(d, QStringLiteral("txtProgramNbr"))->isEnabled());
    EXPECT_FALSE(qtest::Child<QLabel>(d, QStringLiteral("lblProgramNbr"))->isEnabled());
    EXPECT_TRUE(qtest::Child<QLineEdit>(d, QStringLiteral("txtPostPos"))->isEnabled());
    QLineEdit* post = qtest::Child<QLineEdit>(d, QStringLiteral("txtPostPos"));
    // The empty box is filled only when the focus arrives, so the event is sent with the Tab
    // reason, as if the operator had moved there.
    FocusIn(post, Qt::TabFocusReason);
    EXPECT_EQ(post->text(), "1") << "a post position starts as the betting number";
    qtest::Click(d, QStringLiteral("cmdCancel"));
  });
  Press("cmdNew");
}

TEST_F(RacersTabTest, CopyRacersKeepsTheSourcesSlotsAndGaps) {
  AddRacer(1, 1, 1, "Able");
  AddRacer(1, 2, 2, "Baker");
  // Slot 3 is left free, so that a copy which closed the gap would show up as slots 1, 2, 3
  // instead of 1, 2, 4.
  AddRacer(1, 4, 4, "Dog").Scratched = true;
  frmRaceCard& w = Open();
  Tabs()->setTab(tabRacers);
  GoTo("comRRRaceName", 1);
  ui.Clear();
  Press("cmdCopyRacers");
  // Race 1 already has racers, and copying is allowed only into an empty race.
  EXPECT_EQ(ui.LastBox().Prompt, kMsgCopyOnlyIntoEmptyRace);

  GoTo("comRRRaceName", 3);
  FocusIn(Box("txtRRRaceName"), Qt::TabFocusReason);  // the operator enters the empty name box
  ASSERT_EQ(Box("txtRRRaceName")->text(), "3rd Race");
  qtest::OnModalOnce(QStringLiteral("frmCopyRacers"), [this](QDialog& d) {
    auto* list = qtest::Child<QComboBox>(d, QStringLiteral("comRaceName"));
    // Race 3 got its name only in the working copies, so the list, made from the card's names,
    // holds races 1 and 2 and has nothing to preselect.
    ASSERT_EQ(list->count(), 2) << "the races named in the card";
    EXPECT_EQ(list->itemText(0), "   1 - Opener");
    EXPECT_EQ(list->currentIndex(), -1) << "the race being set up is not listed";
    ui.Clear();
    qtest::Click(d, QStringLiteral("cmdOK"));
    EXPECT_EQ(ui.Events(), Cells{"beep"});
    EXPECT_TRUE(d.isVisible()) << "nothing chosen: the dialog stays";
    list->setCurrentIndex(0);
    qtest::Click(d, QStringLiteral("cmdOK"));
  });
  Press("cmdCopyRacers");
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_EQ(Column(colSlot), (Cells{"1", "2", "4"}));
  EXPECT_EQ(g.setup.RacersEdit(3, 3).BetNbr, 0);
  EXPECT_TRUE(g.setup.RacersEdit(3, 4).Scratched);
  EXPECT_TRUE(w.FieldsChanged());

  // Cancel copies nothing; choosing the race itself is refused.
  Press("cmdClearRacers");
  // The race was emptied just above, so the copy dialog opens again and this Cancel is what ends
  // it.
  qtest::OnModalOnce(QStringLiteral("frmCopyRacers"), [](QDialog& d) { qtest::Click(d, QStringLiteral("cmdCancel")); });
  Press("cmdCopyRacers");
  EXPECT_TRUE(g.AbortFlag);
  EXPECT_EQ(Grid()->Rows(), 1);
  GoTo("comRRRaceName", 2);
  qtest::OnModalOnce(QStringLiteral("frmCopyRacers"), [this](QDialog& d) {
    auto* list = qtest::Child<QComboBox>(d, QStringLiteral("comRaceName"));
    // Race 2 is named in the card, so it is listed and preselected. OK then refuses it and the
    // dialog stays open, which is why the driver has to press Cancel.
    EXPECT_EQ(list->currentData().toInt(), 2);
    qtest::Click(d, QStringLiteral("cmdOK"));
    EXPECT_EQ(ui.LastBox().Prompt, kMsgCopyFromCurrentRace);
    EXPECT_TRUE(d.isVisible());
    qtest::Click(d, QStringLiteral("cmdCancel"));
  });
  Press("cmdCopyRacers");
}

TEST_F(RacersTabTest, RemoveAllEmptiesTheRaceWithoutAQuestion) {
  AddRacer(2, 1, 1, "Able");
  AddRacer(2, 2, 2, "Baker");
  frmRaceCard& w = Open();
  GoTo("comRRRaceName", 2);
  ui.Clear();
  Press("cmdClearRacers");
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(Grid()->Rows(), 1);
  // An emptied record holds the text 0 as its post position, not an empty string.
  EXPECT_EQ(g.setup.RacersEdit(2, 2).PostPos, "0");
  EXPECT_TRUE(w.FieldsChanged());
  EXPECT_EQ(g.card.Racers(2, 1).Name, "Able");
}

TEST_F(RacersTabTest, TheSortListAndTheIdentifierBoxesStayConsistent) {
  // AddRacer returns the stored racer, so single fields can be changed on the same line. The slots
  // are filled out of order on purpose, so each sort mode gives a different list from the slot
  // order.
  AddRacer(1, 1, 10, "Charlie").PostPos = "2";
  AddRacer(1, 2, 9, "Able").PostPos = "3";
  AddRacer(1, 3, 1, "Baker").PostPos = "1";
  g.card.Racers(1, 3).ProgramNbr = "1B";
  AddRacer(1, 4, 1, "Dog").ProgramNbr = "1A";
  g.card.Racers(1, 4).PostPos = "";
  g.card.UseProgramNbr = true;
  g.card.UsePostPosition = false;
  frmRaceCard& w = Open();
  EXPECT_EQ(Column(colName), (Cells{"Dog", "Baker", "Able", "Charlie"})) << "coupled 1A, 1B, then 9 before 10";
  // A column whose identifier is not in use is kept in the grid with width 0, so the column
  // numbers stay the same.
  EXPECT_EQ(Grid()->ColWidth(colPostPos), 0);
  EXPECT_GT(Grid()->ColWidth(colProgramNbr), 0);
  EXPECT_EQ(Grid()->ColWidth(colSlot), 0);
  QComboBox* sort = Get<QComboBox>("comRacerSort");
  ui.Clear();
  sort->setCurrentText(kIdPostPosition);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgSortNeedsPostPositions);
  // A refused choice does not stay in the list; the sort goes back to the betting number.
  EXPECT_EQ(sort->currentText(), kIdBettingNumber);
  Check("chkUsePostPosition")->setChecked(true);
  EXPECT_GT(Grid()->ColWidth(colPostPos), 0);
  sort->setCurrentText(kIdPostPosition);
  // By post position: Baker 1, Charlie 2, Able 3, and then Dog.
  EXPECT_EQ(Column(colName), (Cells{"Baker", "Charlie", "Able", "Dog"})) << "Dog has no post position: after numbers";
  ui.Clear();
  Check("chkUsePostPosition")->setChecked(false);
  // The box cannot be unticked while the grid is sorted by post position, so the tick comes back.
  // Sorting by name below ends that tie.
  EXPECT_EQ(ui.LastBox().Prompt, kMsgPostPositionsInUse);
  EXPECT_TRUE(Check("chkUsePostPosition")->isChecked());
  sort->setCurrentText(kIdName);
  EXPECT_EQ(Column(colName), (Cells{"Able", "Baker", "Charlie", "Dog"}));
  Check("chkUseProgramNbr")->setChecked(false);
  EXPECT_EQ(Grid()->ColWidth(colProgramNbr), 0);
  EXPECT_EQ(g.setup.RacersEdit(1, 4).ProgramNbr, "1A") << "the numbers stay in the records";
  ui.Clear();
  sort->setCurrentText(kIdProgramNumber);
  EXPECT_EQ(ui.LastBox().Prompt, kMsgSortNeedsProgramNumbers);
  EXPECT_TRUE(w.FieldsChanged());
  Press("cmdOK");
  // The refused sort by program number left the betting number as the mode, not the sort by name
  // chosen before it, and OK stores that in the card.
  EXPECT_EQ(g.card.RacerIdMode, kIdBettingNumber);
  EXPECT_FALSE(g.card.UseProgramNbr);
  EXPECT_TRUE(g.card.UsePostPosition);
}

TEST_F(RacersTabTest, ANameTypedOnTheRacersTabIsKeptThroughMovesAndRefills) {
  Open();
  Tabs()->setTab(tabRacers);
  GoTo("comRRRaceName", 6);
  Type("txtRRRaceName", "Sixth");
  EXPECT_EQ(Box("txtRaceName")->text(), "Sixth");
  OnEditor([](QDialog& d) { qtest::Click(d, QStringLiteral("cmdCancel")); });
  Press("cmdNew");  // the grid refill after the editor shows the name again
  EXPECT_EQ(Box("txtRRRaceName")->text(), "Sixth");
  // Moving to race 7 and back reads the name from the working copy again, so this shows it was
  // stored and not just left in the box.
  Press("CmdRRNext");
  Press("cmdRRPrev");
  EXPECT_EQ(Box("txtRRRaceName")->text(), "Sixth");
  EXPECT_EQ(Get<QComboBox>("comRRRaceName")->currentText(), "Sixth");
  Press("cmdOK");
  EXPECT_EQ(g.card.Races(6).Name, "Sixth");
}

TEST_F(RacersTabTest, TheEditorsAndCopyDialogsHelpButtonsOpenTheirTopics) {
  // No setup window is open in this test, so the selection and the working copies are prepared by
  // hand before the dialogs are built.
  g.SelRace = 1;
  g.SelRacer = 0;
  OpenWorkingCopies();
  {
    frmEditRacer editor(nullptr, RacerIds{}, [] {});
    qtest::Click(editor, QStringLiteral("cmdHelp"));
  }
  {
    frmCopyRacers copy(nullptr);
    qtest::Click(copy, QStringLiteral("cmdHelp"));
  }
  // The recorded calls stand in the order of the clicks: the editor's topic first, then the copy
  // dialog's.
  EXPECT_EQ(shell.Calls(), (Cells{"DisplayHelp 4013", "DisplayHelp 4014"}));
}

}  // namespace
}  // namespace setuptest
