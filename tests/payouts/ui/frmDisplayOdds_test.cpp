// The odds board: the race and view it opens on, the views through its list, the auto-run's
// pages, views and races, its layout and remembered place.
#include "payouts/frmDisplayOdds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include "boards_fixture.h"
#include "payouts/odds_board.h"
#include "platform/flexgrid.h"
#include "platform/settings.h"
#include "platform/twips.h"

using namespace boardtest;
using q::g;

namespace {

// These tests open the real odds board on the fixture's three-race card, work it through its own
// lists, option buttons and interval box, and read the result from its grid and lists. Auto-run is
// driven by calling Timer1_Timer directly, so a tick happens exactly where a test wants it and
// nothing waits for the clock. Views are identified by the codes stored as data in the bet type
// list, not by their place in it. The fixture closes the board after each test, and a test that
// opens it twice closes it in between.
class OddsBoardWindowTest : public BoardsTest {
 protected:
  // Returns null when the board closed itself while opening, so callers check the pointer before
  // they use it.
  static q::frmDisplayOdds* Open() {
    q::frmDisplayOdds::ShowBoard();
    return q::frmDisplayOdds::IfOpen();
  }
  static QStringList Entries(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
  // Reads row 0 across every column, including the last one of zero width; that is why the
  // expected headings end with an empty string.
  static QStringList Heads(const plat::FlexGrid* grid) {
    QStringList heads;
    for (int c = 0; c < grid->Cols(); ++c) heads << grid->TextMatrix(0, c);
    return heads;
  }
  // For a view the shown race does not offer, findData gives -1 and the list is left without a
  // selection.
  static void ChooseView(q::frmDisplayOdds* board, int code) {
    board->comBetType->setCurrentIndex(board->comBetType->findData(code));
  }
};

TEST_F(OddsBoardWindowTest, OpensOnTheDefaultRaceWithItsPoolsAndItsViews) {
  // A winner makes race 1 finished, which keeps it out of the "Unfinished" list below.
  card.Results(1, {1});
  g.card.DefaultRace = 2;
  q::frmDisplayOdds* board = Open();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(board->windowTitle(), "Display Odds");
  // Race 2 has no results: the unfinished races only.
  EXPECT_TRUE(board->optRacesUnfinished->isChecked());
  EXPECT_EQ(Entries(board->comRaceName), (QStringList{"   2 - Race 2", "   3 - Race 3"}));
  EXPECT_EQ(board->OddsRace(), 2);
  EXPECT_TRUE(board->chkDefault->isChecked());
  // Trifecta is missing although race 2 offers it: it has no view of its own and appears only as a
  // total in the pools. The second Daily Double is the one that began in race 1.
  EXPECT_EQ(Entries(board->comBetType), (QStringList{"Betting Pools", "Win", "Place", "Show", "Exacta",
                                                     "Daily Double ( 2, 3 )", "Daily Double ( 1, 2 )"}));
  EXPECT_EQ(board->CurBetType(), q::kViewPools);
  EXPECT_EQ(Heads(board->flxOdds), (QStringList{"Bet#", "Horse Name", "Win", "Place", "Show", ""}));
  EXPECT_EQ(board->flxOdds->FixedCols(), 2);
  EXPECT_EQ(board->flxOdds->ColWidth(5), 0);
  EXPECT_TRUE(board->optAutoOff->isChecked() && board->optAutoRaceAll->isChecked() && board->optAutoBetAll->isChecked());
  EXPECT_EQ(board->txtInterval->text(), "5");

  // "All" lists every named race.
  board->optRacesAll->setChecked(true);
  EXPECT_EQ(board->comRaceName->count(), 3);
  EXPECT_EQ(board->OddsRace(), 2);
}

TEST_F(OddsBoardWindowTest, EachViewOfTheListFillsTheGrid) {
  BetOnRace2();
  g.card.DefaultRace = 2;
  q::frmDisplayOdds* board = Open();
  ASSERT_NE(board, nullptr);
  struct Case {
    int code;
    QStringList heads;
    int rows;  // data rows
  };
  // With four racers the Exacta has 4 x 3 = 12 ordered pairs, since one racer cannot fill both
  // places, while the Daily Double joins two races and has 4 x 4 = 16.
  const Case cases[] = {
      {q::kViewWin, {"Bet#", "Horse Name", "Cur Odds", "Hcap Odds", ""}, 4},
      {q::kViewShow, {"Bet#", "Horse Name", "Avg Odds", "Hcap Odds", ""}, 4},
      {q::kViewExacta, {"Win Horse", "Place Horse", "Cur Odds", ""}, 12},
      {q::kViewDailyDoubleNext, {"Winner of Race 2", "Winner or Race  3", "Cur Odds", ""}, 16},
      {q::kViewDailyDoublePrior, {"Winner of Race 1", "Winner or Race  2", "Cur Odds", ""}, 16},
      // Four racers; an empty row, the totals and an empty row; the Exacta, Trifecta and Daily
      // Double totals.
      {q::kViewPools, {"Bet#", "Horse Name", "Win", "Place", "Show", ""}, 4 + 3 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ChooseView(board, c.code);
    EXPECT_EQ(board->CurBetType(), c.code);
    EXPECT_EQ(Heads(board->flxOdds), c.heads);
    // Rows counts the heading row as well, hence the added 1.
    EXPECT_EQ(board->flxOdds->Rows(), 1 + c.rows);
    EXPECT_TRUE(board->flxOdds->isVisible());
  }
  // The figures are the views' own: the Win odds of #1, 2 of the 4 in the pool on it: 1 to 1.
  ChooseView(board, q::kViewWin);
  plat::FlexGrid* grid = board->flxOdds;
  EXPECT_EQ(grid->TextMatrix(1, 2), "  1 -  1");
  // CellAlignment reports on the current cell, so the row and column must be set first. The odds
  // column is centred and the name column is not.
  grid->setRow(1);
  grid->setCol(2);
  EXPECT_EQ(grid->CellAlignment(), plat::FlexGrid::flexAlignCenterCenter);
  grid->setCol(1);
  EXPECT_NE(grid->CellAlignment(), plat::FlexGrid::flexAlignCenterCenter);
  EXPECT_FALSE(g.DataChanged);
}

TEST_F(OddsBoardWindowTest, ADefaultRaceWithoutANameOpensOnTheFirstRaceListed) {
  g.card.DefaultRace = 9;
  q::frmDisplayOdds* board = Open();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(board->OddsRace(), 1);
  EXPECT_EQ(board->comRaceName->currentData().toInt(), 1);
  EXPECT_TRUE(ui.Boxes().empty());

  // Every named race finished: "Unfinished" finds none and the board turns to "All".
  board->close();
  // One winner is enough to finish a race.
  for (int16_t r = 1; r <= 3; ++r) card.Results(r, {1});
  g.card.DefaultRace = 0;
  board = Open();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->optRacesAll->isChecked());
  EXPECT_EQ(board->OddsRace(), 1);
}

TEST_F(OddsBoardWindowTest, WithoutANamedRaceTheBoardSaysSoAndCloses) {
  // A race is listed only if it has a name, so clearing all three leaves the board nothing to open
  // on.
  for (int16_t r = 1; r <= 3; ++r) g.card.Races(r).Name.clear();
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "No races to display");
  EXPECT_EQ(ui.LastBox().Style, q::vbOKOnly);
  EXPECT_EQ(ui.Beeps(), 1);
}

TEST_F(OddsBoardWindowTest, AutoRunPagesTheGridThenTheViewsThenTheRaces) {
  for (int16_t s = 5; s <= 14; ++s) card.Racer(2, s);  // 14 racers: the pools take two pages
  g.card.DefaultRace = 2;
  q::frmDisplayOdds* board = Open();
  ASSERT_NE(board, nullptr);
  // The height decides how many rows make a page, and the paging steps below need the grid to be
  // too short for all of them. The pending events are run so that the new size is in force before
  // visibility is asked.
  board->resize(board->minimumSize().width(), plat::TwipsToPixelsY(5000));  // about seven rows a page
  QApplication::processEvents();
  board->optAutoOn->setChecked(true);
  board->txtInterval->setText(QStringLiteral("2.5"));

  plat::FlexGrid* grid = board->flxOdds;
  ASSERT_FALSE(grid->RowIsVisible(grid->Rows() - 1)) << "the pools need more than one page";
  board->Timer1_Timer();
  // The interval is typed in seconds and taken over by the tick: 2.5 becomes 2500 milliseconds.
  EXPECT_EQ(board->Timer1->interval(), 2500);
  EXPECT_EQ(board->CurBetType(), q::kViewPools) << "a tick that pages does not change the view";
  EXPECT_GT(grid->TopRow(), 1);
  EXPECT_EQ(board->NextTopRow(), grid->TopRow());
  while (!grid->RowIsVisible(grid->Rows() - 1)) board->Timer1_Timer();
  board->Timer1_Timer();  // the whole view was shown: the next view, from its first row
  EXPECT_EQ(board->CurBetType(), q::kViewWin);
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_EQ(board->NextTopRow(), 1);

  // Bets "Selected", races "All": the Win odds of race after race.
  board->optAutoBetSelected->setChecked(true);
  std::vector<std::pair<int, int>> shown;
  // Some ticks only page the grid, so a race is noted only when it changes. The limit of 8 ends
  // the loop even if the races never move on.
  for (int i = 0; i < 8 && shown.size() < 3; ++i) {
    const int16_t race = board->OddsRace();
    board->Timer1_Timer();
    if (board->OddsRace() != race) shown.emplace_back(board->OddsRace(), board->CurBetType());
  }
  // The run starts on race 2, goes on to 3 and wraps round to 1.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{3, q::kViewWin}, {1, q::kViewWin}, {2, q::kViewWin}}));

  // Races "Selected" as well: the board stays on its race and view.
  board->optAutoRaceSelected->setChecked(true);
  for (int i = 0; i < 4; ++i) board->Timer1_Timer();
  EXPECT_EQ(board->OddsRace(), 2);
  EXPECT_EQ(board->CurBetType(), q::kViewWin);

  // An empty interval stops the timer; "Off" ticks do nothing.
  board->txtInterval->clear();
  // The tick itself reads the empty box and stops the timer, so it has to be called before the
  // check.
  board->Timer1_Timer();
  EXPECT_FALSE(board->Timer1->isActive());
  board->optAutoOff->setChecked(true);
  const int top = grid->TopRow();
  board->Timer1_Timer();
  EXPECT_EQ(grid->TopRow(), top);
}

TEST_F(OddsBoardWindowTest, AViewARaceDoesNotOfferIsKeptForTheRacesThatDo) {
  card.Race(3, {q::btPlace});  // no Win in race 3
  g.card.DefaultRace = 1;
  q::frmDisplayOdds* board = Open();
  ASSERT_NE(board, nullptr);
  ChooseView(board, q::kViewWin);
  board->optAutoOn->setChecked(true);
  board->optAutoBetSelected->setChecked(true);
  std::vector<std::pair<int, int>> shown;
  for (int i = 0; i < 3; ++i) {
    board->Timer1_Timer();
    // Race 3 offers no Win, so its list has no selection; -1 records that in place of a view code.
    shown.emplace_back(board->OddsRace(), board->comBetType->currentIndex() < 0 ? -1 : board->CurBetType());
  }
  // The Win view comes back in race 1, so passing through race 3 did not lose the choice.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{2, q::kViewWin}, {3, -1}, {1, q::kViewWin}}));
}

TEST_F(OddsBoardWindowTest, TheLayoutFollowsTheWindowAndTheBoardRemembersItsPlace) {
  q::frmDisplayOdds* board = Open();
  ASSERT_NE(board, nullptr);
  const int minW = plat::TwipsToPixelsX(5132), minH = plat::TwipsToPixelsY(3064);
  board->resize(10, 10);
  EXPECT_EQ(board->size(), QSize(minW, minH));
  struct Case {
    int widthTwips;
    int gridTwips;
  };
  // At 6000 and 5400 twips the grid is 600 narrower than the window; at 9000 it takes 5052, so it
  // does not simply grow with the window.
  for (const Case& c : {Case{9000, 5052}, Case{6000, 5400}, Case{5400, 4800}}) {
    SCOPED_TRACE(c.widthTwips);
    board->resize(plat::TwipsToPixelsX(c.widthTwips), plat::TwipsToPixelsY(6000));
    QApplication::processEvents();
    const plat::FlexGrid* grid = board->flxOdds;
    // Conversion from twips to whole pixels rounds, so a difference of one pixel is accepted.
    EXPECT_NEAR(grid->width(), plat::TwipsToPixelsX(c.gridTwips), 1);
    EXPECT_NEAR(grid->x(), (board->width() - grid->width()) / 2, 1);
    EXPECT_EQ(board->fraRaces->x(), (board->width() - board->fraRaces->width()) / 2);
    EXPECT_EQ(board->fraAutoRun->y(), board->height() - board->fraAutoRun->height() - plat::TwipsToPixelsY(400));
    EXPECT_EQ(grid->y(), plat::TwipsToPixelsY(960));
  }
  board->move(plat::TwipsToPixelsX(2400), plat::TwipsToPixelsY(600));
  board->close();
  // The place is kept in twips, not pixels, so the stored text repeats the figures passed to move.
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "OddsLeft"), "2400");
  EXPECT_EQ(plat::GetSetting("Quendle", "Settings", "OddsTop"), "600");
  board = Open();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->pos(), QPoint(plat::TwipsToPixelsX(2400), plat::TwipsToPixelsY(600)));
  // This is the size left by the last case of the loop above, 5400 by 6000 twips.
  EXPECT_EQ(board->size(), QSize(plat::TwipsToPixelsX(5400), plat::TwipsToPixelsY(6000)));
}

}  // namespace
