// The results dialog driven as the operator drives it: its lists, its checks and what follows a
// save (the payouts worked out, the no-winner question, the payouts board).
#include "payouts/frmEditResults.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "boards_fixture.h"
#include "core/ui_port.h"
#include "platform/flexgrid.h"
#include "platform/window_helpers.h"

using namespace boardtest;
using q::g;

namespace {

// Finishing places run from 1 to 5 here, as the indexes of comRacerName do, while the vectors and
// arrays the helpers return start at 0: place p stands at index p - 1. Choose changes the dialog,
// Selected and Red read it, and Stored reads the card, so a test can tell a choice on screen from
// a saved result.
class EditResultsTest : public BoardsTest {
 protected:
  // Chooses the entry of racer slot `slot` (0: "Not Available") in finisher list p, as a click does.
  static void Choose(q::frmEditResults& dlg, int p, int slot) {
    // The entry is found by its data, not by its row, because scratched racers leave the list:
    // with slot 2 scratched, row 2 holds slot 3. A failed ASSERT_GE only leaves Choose; the
    // calling test runs on with the old selection.
    QComboBox* list = dlg.comRacerName[static_cast<size_t>(p)];
    const int i = list->findData(slot);
    ASSERT_GE(i, 0) << "slot " << slot << " is not listed";
    list->setCurrentIndex(i);
  }
  static std::vector<int> Selected(const q::frmEditResults& dlg) {
    std::vector<int> chosen;
    for (int p = 1; p <= 5; ++p) {
      const QComboBox* list = dlg.comRacerName[static_cast<size_t>(p)];
      // -1 means that nothing is selected, which differs from 0, the slot of "Not Available".
      chosen.push_back(list->currentIndex() < 0 ? -1 : list->currentData().toInt());
    }
    return chosen;
  }
  static bool Red(const q::frmEditResults& dlg, int p) {
    return dlg.comRacerName[static_cast<size_t>(p)]->palette().color(QPalette::Base) == QColor(255, 0, 0);
  }
  std::array<int16_t, 5> Stored(int16_t race) const {
    const q::Race& r = g.card.Races(race);
    return {r.Results(1), r.Results(2), r.Results(3), r.Results(4), r.Results(5)};
  }
  // Answers each no-winner question with `option`, noting the pool it names.
  void AnswerNoWinner(const char* option) {
    // The handler runs later, while the modal dialog is open, so it must be registered before the
    // click that saves. It keeps the bare pointer option, which works because the callers pass
    // string literals.
    qtest::OnModal(QStringLiteral("frmPayoutHandling"), [this, option](QDialog& d) {
      asked.push_back(qtest::Child<QLabel>(d, QStringLiteral("lblBetType"))->text());
      qtest::Child<QRadioButton>(d, QString::fromLatin1(option))->setChecked(true);
      qtest::Click(d, QStringLiteral("cmdOK"));
    });
  }
  QStringList asked;
};

TEST_F(EditResultsTest, OpensOnTheDefaultRaceWithItsStoredFinishersSelected) {
  card.Results(2, {3, 1, 2});
  card.Scratch(2, 2);  // the 3rd place's racer is scratched since
  g.card.DefaultRace = 2;
  g.SelRace = 0;
  q::frmEditResults dlg(&owner);
  EXPECT_EQ(dlg.windowTitle(), "Edit Results");
  EXPECT_EQ(g.SelRace, 2);
  EXPECT_EQ(Text(dlg.comRaceName), "   2 - Race 2");
  ASSERT_EQ(dlg.comRaceName->count(), 3);
  const QComboBox* first = dlg.comRacerName[1];
  ASSERT_EQ(first->count(), 4);  // Not Available and the three runners left
  EXPECT_EQ(first->itemText(0), "     Not Available");
  EXPECT_EQ(first->itemText(1), "   1 - Runner 2-1");
  // Slot 2 is stored in third place but has no entry any more, so that list is left without a
  // selection (-1); places four and five hold a stored 0 and show "Not Available". The missing
  // entry alone does not count as a change.
  EXPECT_EQ(Selected(dlg), (std::vector<int>{3, 1, -1, 0, 0}));
  EXPECT_FALSE(dlg.ResultsChanged());
  EXPECT_FALSE(g.AbortFlag);
}

TEST_F(EditResultsTest, SavingShowsThePayoutsAndAsksAboutAPoolWithoutWinners) {
  BetOnRace2();
  AnswerNoWinner("optMost");
  g.SelRace = 2;
  {
    q::frmEditResults dlg(&owner);
    dlg.show();
    Choose(dlg, 1, 1);
    Choose(dlg, 2, 2);
    Choose(dlg, 3, 3);
    EXPECT_TRUE(dlg.ResultsChanged());
    qtest::Click(dlg, QStringLiteral("cmdOK"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Stored(2), (std::array<int16_t, 5>{1, 2, 3, 0, 0}));
  EXPECT_TRUE(g.DataChanged);
  EXPECT_FALSE(g.AbortFlag);
  // The Trifecta of 1, 2 and 4 has two picks right: the only pool without a full winner.
  EXPECT_EQ(asked, QStringList{QStringLiteral("Trifecta Bets")});

  q::frmDisplayPayouts* board = q::frmDisplayPayouts::IfOpen();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(Text(board->comRaceName), "   2 - Race 2");
  // Win: 4 in the pool, 2 on #1: 4.00. Place: only #1 of the two placers was backed. Show: only
  // #3, the pool holds its own money: 2.00.
  const plat::FlexGrid* wps = board->flxWPS;
  // Columns are the racer's number, then Win, Place and Show. A cell is empty where the finisher
  // cannot be paid in that pool: second place has no Win payoff, third has neither Win nor Place.
  const QStringList expected[] = {{"1", "4.00", "4.00", "No Pay"}, {"2", "", "No Pay", "No Pay"}, {"3", "", "", "2.00"}};
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(wps->TextMatrix(r, c), expected[r - 1][c]) << r << "," << c;
  const plat::FlexGrid* exotic = board->flxPayouts;
  EXPECT_EQ(exotic->TextMatrix(1, 0), "Exacta - 1, 2");
  EXPECT_EQ(exotic->TextMatrix(1, 1), "4.00");
  EXPECT_EQ(exotic->TextMatrix(2, 0), "Trifecta - 1, 2, 3 ( 2 correct)");
  EXPECT_EQ(exotic->TextMatrix(2, 1), "2.00");
  EXPECT_EQ(exotic->TextMatrix(3, 0), "Daily Double - 0, 1 ( 0 correct )");
  EXPECT_EQ(exotic->TextMatrix(3, 1), "Incomplt");
  EXPECT_EQ(card.TicketOf("win").AmtWon, ptest::M("4"));

  // Changed results: the payouts follow.
  asked.clear();
  AnswerNoWinner("optPayback");
  {
    q::frmEditResults dlg(&owner);
    dlg.show();
    Choose(dlg, 1, 2);
    // Until this pick, slot 2 stands in both first and second place. The duplicate is gone by the
    // time OK is clicked, so the save goes through. Third place is not touched and keeps the
    // stored 3.
    Choose(dlg, 2, 1);
    qtest::Click(dlg, QStringLiteral("cmdOK"));
  }
  EXPECT_EQ(Stored(2), (std::array<int16_t, 5>{2, 1, 3, 0, 0}));
  EXPECT_EQ(asked, QStringList{QStringLiteral("Trifecta Bets")});  // now nobody has a pick right
  EXPECT_EQ(card.TicketOf("win").AmtWon, q::Money{});
  board = q::frmDisplayPayouts::IfOpen();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->flxWPS->TextMatrix(1, 0), "2");
  EXPECT_EQ(board->flxPayouts->TextMatrix(1, 0), "Exacta - 2, 1");
  EXPECT_EQ(board->flxPayouts->TextMatrix(2, 1), "Payback");
}

TEST_F(EditResultsTest, ARaceChangeWithUnsavedChoicesAsksAndCancelKeepsThem) {
  g.SelRace = 2;
  q::frmEditResults dlg(&owner);
  Choose(dlg, 1, 4);
  // The answer is queued first because the question comes up inside setCurrentIndex, before that
  // call returns.
  ui.Answer(q::vbCancel);
  dlg.comRaceName->setCurrentIndex(dlg.comRaceName->findData(3));
  EXPECT_EQ(ui.LastBox().Prompt, "You will lose the changes made to current race!\r\nContinue?");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKCancel + q::vbExclamation);
  EXPECT_EQ(g.SelRace, 2);
  // The list had already moved to race 3 when the question came, so Cancel has to set it back to
  // race 2.
  EXPECT_EQ(Text(dlg.comRaceName), "   2 - Race 2");
  EXPECT_EQ(Selected(dlg)[0], 4);
  EXPECT_FALSE(g.AbortFlag);

  ui.Answer(q::vbOK);
  dlg.comRaceName->setCurrentIndex(dlg.comRaceName->findData(3));
  EXPECT_EQ(g.SelRace, 3);
  EXPECT_EQ(Selected(dlg), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_FALSE(dlg.ResultsChanged());
  EXPECT_EQ(Stored(2), (std::array<int16_t, 5>{}));
}

TEST_F(EditResultsTest, TheSameRacerTwiceTurnsBothListsRedUntilAnotherIsChosen) {
  g.SelRace = 3;  // Win only
  q::frmEditResults dlg(&owner);
  dlg.show();
  Choose(dlg, 1, 1);
  Choose(dlg, 2, 4);
  Choose(dlg, 5, 4);
  qtest::Click(dlg, QStringLiteral("cmdOK"));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(ui.LastBox().Prompt, "Same Racer cannot finish in two positions!");
  EXPECT_TRUE(Red(dlg, 2) && Red(dlg, 5));
  EXPECT_FALSE(Red(dlg, 1));
  EXPECT_TRUE(g.AbortFlag);
  Choose(dlg, 5, 3);
  EXPECT_FALSE(Red(dlg, 5));
  // A new choice clears the red of its own list only; place 2 stays red until the next OK passes,
  // although the conflict is already gone.
  EXPECT_TRUE(Red(dlg, 2));
  qtest::Click(dlg, QStringLiteral("cmdOK"));
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_FALSE(Red(dlg, 2));
  // Places 3 and 4 both hold 0 and this is accepted: "Not Available" may repeat and may stand
  // before a filled place.
  EXPECT_EQ(Stored(3), (std::array<int16_t, 5>{1, 4, 0, 0, 3}));
}

TEST_F(EditResultsTest, AFinisherWhoseRacerIsNoLongerListedMustBeChosenAgain) {
  card.Results(3, {1, 2});
  card.Scratch(3, 2);
  g.SelRace = 3;
  q::frmEditResults dlg(&owner);
  dlg.show();
  qtest::Click(dlg, QStringLiteral("cmdOK"));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(ui.Boxes().empty()) << "no unexpected-error report";
  // A finisher without a selection is reported by one beep, the red list and the focus rather than
  // by a message box, and the stored results stay as they were.
  EXPECT_EQ(ui.Beeps(), 1);
  EXPECT_TRUE(Red(dlg, 2));
  EXPECT_EQ(dlg.focusWidget(), dlg.comRacerName[2]);
  EXPECT_EQ(Stored(3), (std::array<int16_t, 5>{1, 2, 0, 0, 0}));
  EXPECT_EQ(q::frmDisplayPayouts::IfOpen(), nullptr);

  Choose(dlg, 2, 3);
  qtest::Click(dlg, QStringLiteral("cmdOK"));
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Stored(3), (std::array<int16_t, 5>{1, 3, 0, 0, 0}));
}

TEST_F(EditResultsTest, NoWinnerClearsEveryPlaceAndShowsNoBoard) {
  card.Results(3, {1, 2});
  g.SelRace = 3;
  q::frmEditResults dlg(&owner);
  dlg.show();
  Choose(dlg, 1, 0);
  ui.Answer(q::vbOK);
  qtest::Click(dlg, QStringLiteral("cmdOK"));
  EXPECT_EQ(ui.LastBox().Prompt, "Winning Horse not entered!\n\rAll other positions will be set to 'Not Available'");
  EXPECT_EQ(Selected(dlg), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Stored(3), (std::array<int16_t, 5>{}));
  EXPECT_FALSE(dlg.isVisible());
  // The calculation ran on the board, loaded without being shown.
  ASSERT_NE(q::frmDisplayPayouts::IfOpen(), nullptr);
  EXPECT_FALSE(q::frmDisplayPayouts::IfOpen()->isVisible());
}

TEST_F(EditResultsTest, ChoosingTheStoredFinishersAgainClosesWithoutCalculatingYetMarksTheCard) {
  card.Results(3, {2});
  g.SelRace = 3;
  q::frmEditResults dlg(&owner);
  dlg.show();
  // Clear empties the lists, and choosing slot 2 again brings them back to the stored 2, 0, 0, 0,
  // 0. Whether to calculate therefore depends on a comparison with the card, not on whether a list
  // was touched.
  qtest::Click(dlg, QStringLiteral("cmdClear"));
  EXPECT_EQ(Selected(dlg), (std::vector<int>{0, 0, 0, 0, 0}));
  Choose(dlg, 1, 2);
  qtest::Click(dlg, QStringLiteral("cmdOK"));
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(g.DataChanged);
  EXPECT_FALSE(g.AbortFlag);
  // A calculation loads the board even when it stays hidden, so no board means that none ran.
  EXPECT_EQ(q::frmDisplayPayouts::IfOpen(), nullptr);
}

TEST_F(EditResultsTest, TheCloseBoxAsksToKeepTheChanges) {
  g.SelRace = 3;
  struct Case {
    int answer;
    int chosenSecond;  // 1 makes OK fail: the same racer twice
    bool staysOpen;
    bool abort;
    int16_t stored;
  };
  const Case cases[] = {
      {q::vbYes, 2, false, false, 1},  // Yes saves
      {q::vbYes, 1, true, true, 0},    // Yes with a failing OK stays open
      {q::vbNo, 2, false, true, 0},    // No closes without saving
      {q::vbCancel, 2, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer * 10 + c.chosenSecond);
    // The first case saves slot 1 as the winner; without this reset the later cases, which expect
    // 0, would find that 1.
    card.Results(3, {});
    ui.Clear();
    q::frmEditResults dlg(&owner);
    dlg.show();
    Choose(dlg, 1, 1);
    Choose(dlg, 2, c.chosenSecond);
    g.AbortFlag = false;
    ui.Answer(c.answer);
    dlg.close();
    // The first box is checked, not the last: where Yes leads to a failing OK, the same-racer
    // message follows the question.
    EXPECT_EQ(ui.Boxes().front().Prompt, "Do you wish to keep your changes?");
    EXPECT_EQ(ui.Boxes().front().Title, "Edit Results");
    EXPECT_EQ(ui.Boxes().front().Style, q::vbYesNoCancel);
    EXPECT_EQ(dlg.isVisible(), c.staysOpen);
    EXPECT_EQ(g.AbortFlag, c.abort);
    EXPECT_EQ(g.card.Races(3).Results(1), c.stored);
    // The saving case loads the shared board, which outlives the dialog and must not reach the
    // next round.
    q::frmDisplayPayouts::CloseShared();
  }
}

TEST_F(EditResultsTest, TheResultsAreRecordedFromTheKeyboard) {
  g.SelRace = 3;
  q::frmEditResults dlg(&owner);
  dlg.show();
  dlg.activateWindow();
  // Without an active window QApplication::focusWidget() can be null, and the key events below
  // would have no target.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  dlg.comRacerName[1]->setFocus();
  // Arrows choose in the list that has the focus, Tab moves on, the space bar on OK saves.
  for (int downs : {2, 1}) {
    // From "Not Available" two steps down reach slot 2 and one step reaches slot 1, which gives
    // the stored 2, 1. The focus widget is asked for again at each key because Tab moves it.
    for (int i = 0; i < downs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  while (QApplication::focusWidget() != dlg.cmdOK) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(dlg.cmdOK, Qt::Key_Space);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Stored(3), (std::array<int16_t, 5>{2, 1, 0, 0, 0}));
}

TEST_F(EditResultsTest, CancelAndEscLeaveWithoutSavingAndHelpShowsItsTopic) {
  g.SelRace = 3;
  q::frmEditResults dlg(&owner);
  dlg.show();
  qtest::Click(dlg, QStringLiteral("cmdHelp"));
  EXPECT_EQ(shell.Calls(), std::vector<std::string>{"DisplayHelp 4055"});
  Choose(dlg, 1, 1);
  QTest::keyClick(dlg.comRacerName[1], Qt::Key_Escape);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(g.AbortFlag);
  // Esc discards the choice without a question, unlike the close box, and afterwards the dialog no
  // longer counts as changed.
  EXPECT_FALSE(dlg.ResultsChanged());
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.card.Races(3).Results(1), 0);
}

}  // namespace
