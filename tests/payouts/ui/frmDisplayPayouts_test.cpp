// The payouts board: the race it opens on, what it shows, its auto-run, the default box, its
// layout and remembered place, and Record Results.
#include "payouts/frmDisplayPayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include "boards_fixture.h"
#include "payouts/frmEditResults.h"
#include "platform/flexgrid.h"
#include "platform/settings.h"
#include "platform/twips.h"

using namespace boardtest;
using q::g;

namespace {

// These tests open the shared payouts board on the fixture's card and check its texts, its choice
// of race and its effect on the global store, which showing a race must leave alone apart from the
// selected race. As with the odds board, auto-run ticks are made by calling Timer1_Timer, so the
// order of races does not depend on time. Record Results is tested through the real results
// dialog, answered by a handler that must be in place before the button is clicked.
class PayoutsBoardWindowTest : public BoardsTest {
 protected:
  static q::frmDisplayPayouts& Open() {
    q::frmDisplayPayouts::ShowShared();
    return *q::frmDisplayPayouts::IfOpen();
  }
  // The race number comes from the entry's data, because the position in the list need not match
  // it.
  static int16_t Shown(const q::frmDisplayPayouts& board) {
    return static_cast<int16_t>(board.comRaceName->currentData().toInt());
  }
};

TEST_F(PayoutsBoardWindowTest, ARaceWithoutResultsShowsBlanksAndChangesNoMoney) {
  BetOnRace2();
  // Amounts are planted so that any recalculation or clearing while the board opens would show up
  // in the comparison with the copy.
  card.Bet("win").Payoff = ptest::M("4.00");  // left by an earlier calculation
  card.TicketOf("win").AmtWon = ptest::M("4.00");
  g.card.DefaultRace = 2;
  // The copy is taken after the default race is set, so that the test's own change does not count
  // as a difference.
  const q::RaceCard before = g.card;
  q::frmDisplayPayouts& board = Open();
  EXPECT_EQ(board.windowTitle(), "Display Payouts");
  EXPECT_EQ(board.comRaceName->count(), 3);
  EXPECT_EQ(Shown(board), 2);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(board.txtRacerName[static_cast<size_t>(p)]->text(), " - Not Available");
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(board.flxWPS->TextMatrix(r, 0), "0");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(board.flxWPS->TextMatrix(r, c), " ");
  }
  EXPECT_EQ(board.flxWPS->TextMatrix(0, 0), "Bet #");
  EXPECT_EQ(board.flxPayouts->TextMatrix(0, 0), "Bet Type");
  EXPECT_EQ(board.flxPayouts->TextMatrix(0, 1), "Wins");
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(board.flxPayouts->TextMatrix(r, 0), "");
  EXPECT_TRUE(g.card == before) << "showing a race never changes money";
  EXPECT_FALSE(g.DataChanged);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(PayoutsBoardWindowTest, ABoardOpensOnARaceItListsWhateverTheDefault) {
  // Neither value names a race the board lists: 0 is no race and race 7 has no name. Both must end
  // on race 1, in the list and in g.SelRace.
  for (int16_t selRace : {0, 7}) {
    g.card.DefaultRace = 9;  // no race 9, and none named after it
    g.SelRace = selRace;
    q::frmDisplayPayouts& board = Open();
    EXPECT_EQ(Shown(board), 1) << selRace;
    EXPECT_EQ(g.SelRace, 1);
    EXPECT_TRUE(ui.Boxes().empty()) << "no \"No races to display\" while races are named";
    board.close();
  }
  // A card without named races has nothing to show.
  for (int16_t r = 1; r <= 3; ++r) g.card.Races(r).Name.clear();
  Open();
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "No races to display");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly);
}

TEST_F(PayoutsBoardWindowTest, AutoRunStepsThroughTheRacesWithResultsAndStopsWithoutAnInterval) {
  card.Results(1, {1, 2, 3});
  card.Results(3, {2});
  card.Results(12, {1});  // results, but no name: the board cannot show it
  g.card.DefaultRace = 1;
  q::frmDisplayPayouts& board = Open();
  // The timer runs even while auto-run is off; the tick itself then does nothing.
  EXPECT_TRUE(board.Timer1->isActive());
  EXPECT_EQ(board.Timer1->interval(), 5000);
  board.Timer1_Timer();  // "Off": nothing
  EXPECT_EQ(Shown(board), 1);

  board.optAutoOn->setChecked(true);
  board.txtInterval->setText(QStringLiteral("2.5"));
  std::vector<int16_t> shown;
  for (int i = 0; i < 4; ++i) {
    board.Timer1_Timer();
    shown.push_back(Shown(board));
  }
  // Race 2 has no results and race 12 has no name, so from race 1 the ticks alternate between 3
  // and 1.
  EXPECT_EQ(shown, (std::vector<int16_t>{3, 1, 3, 1}));
  EXPECT_EQ(board.Timer1->interval(), 2500);
  EXPECT_EQ(g.SelRace, 1);
  EXPECT_EQ(board.txtRacerName[1]->text(), "1 - Runner 1-1");
  EXPECT_TRUE(ui.Boxes().empty());

  // An interval that gives no time: this tick still switches, then the timer stops.
  for (const char* text : {"", "0", "-2"}) {
    // The pass before stopped the timer, so it is started again; otherwise the check that this
    // tick stops it would prove nothing.
    board.Timer1->start();
    board.txtInterval->setText(QString::fromLatin1(text));
    const int16_t before = Shown(board);
    board.Timer1_Timer();
    EXPECT_NE(Shown(board), before) << '"' << text << '"';
    EXPECT_FALSE(board.Timer1->isActive()) << '"' << text << '"';
  }

  // With results in the shown race alone, every tick shows it again.
  card.Results(1, {});
  board.Timer1_Timer();
  EXPECT_EQ(Shown(board), 3);
  board.Timer1_Timer();
  EXPECT_EQ(Shown(board), 3);
  EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(PayoutsBoardWindowTest, TheDefaultBoxFollowsTheRaceAndStoresItWithoutMarkingTheCard) {
  g.card.DefaultRace = 1;
  q::frmDisplayPayouts& board = Open();
  EXPECT_TRUE(board.chkDefault->isChecked());
  // The box says whether the shown race is the default: race 1 still is, so moving to race 3
  // clears the tick without changing the default.
  board.comRaceName->setCurrentIndex(board.comRaceName->findData(3));
  EXPECT_FALSE(board.chkDefault->isChecked());
  board.chkDefault->setChecked(true);
  EXPECT_EQ(g.card.DefaultRace, 3);
  board.chkDefault->setChecked(false);
  // Taking the tick away does not withdraw the default; race 3 stays until another race is ticked.
  EXPECT_EQ(g.card.DefaultRace, 3);
  EXPECT_FALSE(g.DataChanged);
}

TEST_F(PayoutsBoardWindowTest, TheFramesStayCentredAndTheBoardRemembersItsPlace) {
  q::frmDisplayPayouts& board = Open();
  const int minW = plat::TwipsToPixelsX(6572), minH = plat::TwipsToPixelsY(5087);
  board.resize(minW - 100, minH - 100);
  EXPECT_EQ(board.size(), QSize(minW, minH));
  board.resize(minW + 400, minH + 200);
  QApplication::processEvents();
  const QGroupBox* buttons = board.fraButtons;
  EXPECT_EQ(buttons->x(), (board.width() - buttons->width()) / 2);
  EXPECT_EQ(board.fraResults->x(), buttons->x());
  EXPECT_EQ(board.fraPayouts->geometry().right(), buttons->geometry().right());
  EXPECT_EQ(board.fraAutoRun->geometry().bottom(), board.fraPayouts->geometry().bottom());
  // QRect::bottom() is the last row of pixels inside the frame, so the 1 leads to the first row
  // below it, and the gap of 100 twips is counted from there.
  EXPECT_EQ(buttons->y(), board.fraPayouts->geometry().bottom() + 1 + plat::TwipsToPixelsY(100));

  board.move(plat::TwipsToPixelsX(1500), plat::TwipsToPixelsY(1200));
  board.close();
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "PayLeft"), "1500");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "PayTop"), "1200");
  // The expected value goes through the same conversion, since the width was set in pixels but is
  // stored in twips.
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "PayWidth"), std::to_string(plat::PixelsToTwipsX(minW + 400)));
  q::frmDisplayPayouts& again = Open();
  EXPECT_EQ(again.pos(), QPoint(plat::TwipsToPixelsX(1500), plat::TwipsToPixelsY(1200)));
  EXPECT_EQ(again.size(), QSize(minW + 400, minH + 200));
}

TEST_F(PayoutsBoardWindowTest, RecordResultsClosesTheBoardAndAFreshOneComesBackOnTheRaceRecorded) {
  g.card.DefaultRace = 3;
  // A QPointer turns null when its object is deleted, so the check after the click holds whether
  // the old board was destroyed or only hidden.
  QPointer<q::frmDisplayPayouts> board = &Open();
  // The handler is installed first because the modal dialog opens and closes within the click.
  qtest::OnModalOnce(QStringLiteral("frmEditResults"), [](QDialog& d) {
    auto& dlg = static_cast<q::frmEditResults&>(d);
    // The dialog belongs to the shell's owner window and not to the board, which is closed by the
    // same action.
    EXPECT_EQ(dlg.parentWidget(), q::TheShell().Owner());
    EXPECT_EQ(dlg.comRaceName->currentData().toInt(), 3);
    dlg.comRacerName[1]->setCurrentIndex(dlg.comRacerName[1]->findData(4));
    qtest::Click(d, QStringLiteral("cmdOK"));
  });
  qtest::Click(*board, QStringLiteral("cmdEditResults"));
  EXPECT_FALSE(board && board->isVisible());
  q::frmDisplayPayouts* fresh = q::frmDisplayPayouts::IfOpen();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, board.data());
  EXPECT_TRUE(fresh->isVisible());
  EXPECT_EQ(Shown(*fresh), 3);
  // Racer 4 was chosen as winner in the dialog, so the new board must have read the results just
  // saved.
  EXPECT_EQ(fresh->flxWPS->TextMatrix(1, 0), "4");
}

}  // namespace
