// The bet list window: its lists and the filters they set, the grid and totals it shows, the
// bet display a click opens, its size and keys, and its help topic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/flexgrid.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/window_helpers.h"
#include "reports/frmListBets.h"
#include "reports/reports_fixture.h"
#include "reports/ui/list_entries.h"
#include "reports/reports_windows.h"
#include "shell/program_help.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"
#include "support/ui_tab_order.h"

using namespace q;

namespace {

using rtest::Entries;

// Each test starts from the small card and an empty MDI area. Open() goes through the registered
// ShowListBets entry, so the tests cover the way the program opens the list as well as the window
// itself.
class BetListWindowTest : public qtest::UiTest {
 protected:
  BetListWindowTest() {
    area.resize(1400, 900);
    shell.ChildArea = &area;
    shell.OwnerWidget = &area;
    RegisterReportsWindows(Windows());
  }
  // Windows() is shared by all tests, so the table is emptied here. A replaced entry, such as the
  // ShowBetDisplay lambda that captures a test's locals by reference, must not outlive its test.
  ~BetListWindowTest() override { Windows() = ShellWindows{}; }
  // The bet list as List Bets opens it.
  frmListBets* Open() {
    area.show();
    Windows().ShowListBets(shell);
    auto* list = area.findChild<frmListBets*>();
    // ASSERT_NE needs a function returning void, so a list that was not found is only recorded as
    // a failure here.
    EXPECT_NE(list, nullptr);
    return list;
  }
  static QString Cell(frmListBets* w, int row, int col) { return w->flxBets->TextMatrix(row, col); }

  // Members are destroyed in reverse order: shell, which points at area, goes first, then area
  // with its windows, and small last.
  rtest::SmallCard small;
  QMdiArea area;
  qtest::RecordingShell shell;
};

TEST_F(BetListWindowTest, OpensOnTheDefaultRaceWithItsListsAndBets) {
  g.card.DefaultRace = 3;  // no name: the next named race, 4, is taken
  frmListBets* w = Open();
  EXPECT_EQ(w->windowTitle(), "List Bets");
  // Opening writes the race it found back to the card, which is why the default box is ticked
  // below.
  EXPECT_EQ(g.card.DefaultRace, 4);
  EXPECT_EQ(w->comRaceName->currentText(), "   4 - Late");
  EXPECT_TRUE(w->chkDefault->isChecked());
  EXPECT_EQ(Entries(w->comRaceName), (std::vector<std::string>{"All Races", "   1 - Opener", "   2 - Second", "   4 - Late"}));
  // Deleted bettors have no entry; the names sort without regard to case.
  EXPECT_EQ(Entries(w->comBettor), (std::vector<std::string>{" All Bettors", "alice", "Bob", "Pat"}));
  EXPECT_EQ(w->comBettor->currentText(), " All Bettors");
  // The types offered depend on the race: only Win for race 4, six types for race 1 and all eleven
  // for All Races.
  EXPECT_EQ(Entries(w->comBetType), (std::vector<std::string>{"All Bet Types", "Win"}));
  EXPECT_TRUE(w->optAllBets->isChecked());
  // Ticket 5's one bet and its separator row.
  ASSERT_EQ(w->flxBets->Rows(), 3);
  EXPECT_EQ(Cell(w, 1, blcTicket), "5");
  EXPECT_EQ(Cell(w, 1, blcPicks), " 1");
  // The separator is a thin row of its own and counts in Rows() like a bet: heading, bet and
  // separator make 3.
  EXPECT_EQ(w->flxBets->RowHeight(2), 10);
  EXPECT_EQ(w->lblTotal->text(), "10.00");
  EXPECT_EQ(w->lblDue->text(), "A net of .00 is due in for listed bets.");
  EXPECT_EQ(g.SelRace, 4);
  EXPECT_EQ(w->flxBets->TextMatrix(0, blcTicket), "Ticket");
}

TEST_F(BetListWindowTest, WithoutANamedRaceFromTheDefaultOnItOpensOnAllRaces) {
  // The search only goes up from the default. Race 4 has a name but lies below 5, so it is not
  // taken.
  g.card.DefaultRace = 5;
  frmListBets* w = Open();
  EXPECT_EQ(w->comRaceName->currentText(), "All Races");
  // 0 stands for all races, both here and as the item data of the All Races entry.
  EXPECT_EQ(g.SelRace, 0);
  EXPECT_EQ(Entries(w->comBetType).size(), 12u) << "All Bet Types and the eleven types";
  EXPECT_EQ(w->flxBets->Rows(), 13) << "every bet and separator of the card";
}

TEST_F(BetListWindowTest, TheFiltersRebuildTheListAndShowTheTotalsTheyAllow) {
  frmListBets* w = Open();
  ASSERT_EQ(w->comRaceName->currentText(), "   1 - Opener");
  EXPECT_EQ(Entries(w->comBetType), (std::vector<std::string>{"All Bet Types", "Win", "Place", "Show", "Across the Board",
                                                               "Exacta", "Daily Double"}));
  EXPECT_EQ(w->flxBets->Rows(), 1 + 8);
  // Picks by the number stored with the entry, not by its position: Bob is bettor 4 but third in
  // the sorted list.
  SelectByItemData(w->comBettor, 4);
  EXPECT_EQ(g.SelBettor, 4);
  EXPECT_EQ(w->flxBets->Rows(), 1 + 2);
  EXPECT_EQ(w->lblWon->text(), "20.00");

  // Another race keeps the bettor and puts the bet types back to all.
  SelectByItemData(w->comBetType, btDailyDouble);
  SelectByItemData(w->comRaceName, 2);
  EXPECT_FALSE(w->chkDefault->isChecked());
  EXPECT_EQ(w->comBetType->currentText(), "All Bet Types");
  EXPECT_EQ(w->comBettor->currentText(), "Bob");
  EXPECT_EQ(Cell(w, 1, blcTicket), "3");

  // A bet type or winners only hide the collected and distributed columns and totals.
  SelectByItemData(w->comRaceName, 1);
  SelectByItemData(w->comBettor, 0);
  // isVisibleTo asks whether the label would show if its window did, so the answer does not depend
  // on the window being on screen.
  EXPECT_TRUE(w->lblCollected->isVisibleTo(w));
  EXPECT_EQ(w->flxBets->ColWidth(blcCollected), 700);
  QTest::mouseClick(w->optWinnersOnly, Qt::LeftButton);
  EXPECT_TRUE(g.reports.WinnersOnly);
  EXPECT_EQ(w->flxBets->Rows(), 1 + 6);
  EXPECT_FALSE(w->lblCollected->isVisibleTo(w));
  EXPECT_FALSE(w->lblDue->isVisibleTo(w));
  EXPECT_EQ(w->flxBets->ColWidth(blcCollected), 0);
  EXPECT_EQ(w->lblCollected->text(), "18.00") << "written while hidden";
  // Back to all bets first, so that the bet type alone must hide the columns below.
  QTest::mouseClick(w->optAllBets, Qt::LeftButton);
  EXPECT_FALSE(g.reports.WinnersOnly);
  SelectByItemData(w->comBetType, btWin);
  EXPECT_FALSE(w->lblDistributedCap->isVisibleTo(w));
  EXPECT_EQ(w->lblTotal->text(), "5.33");
}

TEST_F(BetListWindowTest, SetAsDefaultWritesTheDefaultRaceWithoutChangingTheCard) {
  frmListBets* w = Open();
  SelectByItemData(w->comRaceName, 0);
  EXPECT_FALSE(w->chkDefault->isChecked());
  // Ticking the box stores the race now selected, here 0 for All Races, and leaves g.DataChanged
  // false.
  QTest::mouseClick(w->chkDefault, Qt::LeftButton);
  EXPECT_EQ(g.card.DefaultRace, 0);
  EXPECT_FALSE(g.DataChanged);
  QTest::mouseClick(w->chkDefault, Qt::LeftButton);  // unchecked: the default stays
  EXPECT_EQ(g.card.DefaultRace, 0);
}

TEST_F(BetListWindowTest, AClickOnABetShowsItsPicksInTheBetDisplay) {
  frmListBets* w = Open();
  std::vector<std::tuple<int16_t, int32_t, int16_t>> shown;
  QColor duringDisplay;
  // Stands in for the bet display and notes the selection that the click handler passes through g.
  // CellBackColor reads the current cell, so the grid is moved to row 2's picks first; the isValid
  // check keeps the colour seen at the first click.
  Windows().ShowBetDisplay = [&](QWidget* owner) {
    EXPECT_EQ(owner, &area);
    shown.emplace_back(g.SelRace, g.SelBetSlot, g.betting.SelTranBet);
    w->flxBets->setRow(2);
    w->flxBets->setCol(blcPicks);
    if (!duringDisplay.isValid()) duringDisplay = w->flxBets->CellBackColor();
  };
  // Starts at a value other than 0, so that the 0 recorded below proves the click cleared it.
  g.betting.SelTranBet = 3;
  auto clickRow = [&](int row) {
    w->flxBets->setRow(row);
    w->flxBets->setCol(blcBetType);
    w->flxBets_Click();
  };
  clickRow(2);  // ticket 1's Across the Board bet, slot 2
  clickRow(4);  // ticket 1's separator row
  clickRow(0);  // the head row: nothing
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::make_tuple(int16_t{1}, int32_t{2}, int16_t{0}));
  // A separator row still opens the display, but with race, slot and transaction bet all 0.
  EXPECT_EQ(shown[1], std::make_tuple(int16_t{0}, int32_t{0}, int16_t{0}));
  EXPECT_EQ(duringDisplay, w->flxBets->palette().color(QPalette::Highlight));
  w->flxBets->setRow(2);
  w->flxBets->setCol(blcPicks);
  // An invalid colour means the cell has none of its own, so the highlight was taken off once the
  // display returned.
  EXPECT_FALSE(w->flxBets->CellBackColor().isValid()) << "the grid's own colours come back";
  EXPECT_TRUE(w->flxBets->isVisible());
}

TEST_F(BetListWindowTest, ListBetsBringsAnOpenListToTheFrontAndItRebuildsWhenActivated) {
  frmListBets* w = Open();
  ASSERT_EQ(w->flxBets->Rows(), 9);
  QWidget other;
  // other is a local and is destroyed before area. A QWidget leaves its parent when destroyed, so
  // area does not delete it a second time.
  area.addSubWindow(&other)->show();
  area.setActiveSubWindow(area.subWindowList().back());
  small.card.Bet("", 1, btWin, "2.00", {4}, false, 2);  // sold meanwhile
  // Set behind the window's back, not through its buttons: the button can only be right if the
  // list reads the choice again.
  g.reports.WinnersOnly = true;
  Windows().ShowListBets(shell);
  EXPECT_EQ(area.findChildren<frmListBets*>().size(), 1u);
  EXPECT_EQ(area.activeSubWindow()->widget(), w);
  EXPECT_TRUE(w->optWinnersOnly->isChecked()) << "the list shows the choice it was built with";
  g.reports.WinnersOnly = false;
  // The list has to lose the front first, because activating the window that is already active
  // would not trigger a rebuild.
  area.setActiveSubWindow(area.subWindowList().back());
  area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
  EXPECT_TRUE(w->optAllBets->isChecked());
  // The 9 rows from before and the new bet. A new ticket would have brought a separator too and
  // made 11.
  EXPECT_EQ(w->flxBets->Rows(), 10);
}

TEST_F(BetListWindowTest, ItOpensFromTheMainWindowsSizeAndKeepsItsMinimumAndLayout) {
  g.MainWidth = 15000;
  g.MainHeight = 9000;
  frmListBets* w = Open();
  auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(frame, nullptr);
  plat::TwipsRect r = plat::GeometryTwips(frame);
  // The list opens 400 narrower and 2000 lower than the main window. The tolerance of 30 twips
  // allows for rounding to whole pixels, 15 twips each at 96 dpi.
  EXPECT_NEAR(r.Width, 14600, 30);
  EXPECT_NEAR(r.Height, 7000, 30);
  // Asks for less than the minimum of 7700 by 3500, which the frame must refuse.
  frame->resize(plat::TwipsToPixelsX(6000), plat::TwipsToPixelsY(3000));
  EXPECT_GE(plat::GeometryTwips(frame).Width, 7700 - 30);
  EXPECT_GE(plat::GeometryTwips(frame).Height, 3500 - 30);
  // The grid fills the window; the totals and the Close button follow its bottom.
  frame->resize(plat::TwipsToPixelsX(9000), plat::TwipsToPixelsY(6000));
  const plat::TwipsRect grid = plat::GeometryTwips(w->flxBets);
  const plat::TwipsRect client = plat::GeometryTwips(w);
  EXPECT_NEAR(grid.Height, client.Height - 1900, 30);
  EXPECT_NEAR(grid.Width, client.Width - 250, 30);
  EXPECT_NEAR(plat::GeometryTwips(w->fraTotals).Top, grid.Top + grid.Height + 100, 30);
  EXPECT_NEAR(plat::GeometryTwips(w->cmdCancel).Top, plat::GeometryTwips(w->fraTotals).Top + 100, 30);
  const plat::TwipsRect before = plat::GeometryTwips(w->flxBets);
  // A minimised frame is little more than a title bar, less than the 1900 the layout takes off for
  // the grid's height.
  frame->showMinimized();
  EXPECT_EQ(plat::GeometryTwips(w->flxBets).Height, before.Height) << "a minimised list is not laid out";
}

TEST_F(BetListWindowTest, TheKeyboardWalksTheListAndEscClosesIt) {
  frmListBets* w = Open();
  EXPECT_EQ(qtest::TabOrder(w), (std::vector<QString>{"chkDefault", "comRaceName", "comBettor", "comBetType", "optAllBets",
                                                       "optWinnersOnly", "cmdCancel", "flxBets"}));
  // QPointer turns null if closing deletes the frame, so the last check can accept either a
  // deleted or a hidden frame.
  QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  w->comBettor->setFocus();
  // Esc is sent to a list inside the window, so it must work wherever the focus is among the
  // controls, not just on the Close button.
  QTest::keyClick(w->comBettor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(frame.isNull() || !frame->isVisible());
}

TEST_F(BetListWindowTest, F1ShowsTheBetListsTopic) {
  InstallHelpKey();
  plat::SaveSetting("Quendle", "Settings", "HelpFile", QUENDLE_HELP_DIR "/Qndhelp.html");
  frmListBets* w = Open();
  // F1 is pressed in a child control and must still lead to the window's own topic.
  QTest::keyClick(w->comRaceName, Qt::Key_F1);
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].Topic, 4040);
  // The recorded call only proves the number asked for; loading the real help file proves that the
  // number leads somewhere.
  EXPECT_TRUE(HelpBook::Load(QUENDLE_HELP_DIR "/Qndhelp.html").Topic(4040)) << "the help file has the topic";
}

}  // namespace
