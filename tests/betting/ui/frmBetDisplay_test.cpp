// The bet display as a window: its grid, merged cells and hidden columns, and closing on any key
// or click.
#include "betting/frmBetDisplay.h"

#include <QLabel>
#include <QMdiArea>

#include "platform/flexgrid.h"
#include "reports/bet_list.h"
#include "reports/frmListBets.h"
#include "reports/reports_windows.h"
#include "shell/shell_windows.h"
#include "ticket_ui_fixture.h"

using namespace q;

namespace {

// Opens the display directly, without the shell, for the tests that check the window itself; the
// last two tests go through the shell and its modal dialog instead.
class BetDisplayWindowTest : public ttest::TicketWindowTest {
 protected:
  // The selection in `g` is set before Form_Load, and the window is activated last so that Key()
  // reaches it. The caller owns the window, so a test can still ask for its visibility after it
  // has closed.
  std::unique_ptr<frmBetDisplay> Open(int16_t race, int32_t slot) {
    g.SelRace = race;
    g.SelBetSlot = slot;
    g.betting.SelTranBet = 0;
    auto display = std::make_unique<frmBetDisplay>(nullptr);
    display->Form_Load();
    Activate(*display);
    return display;
  }
};

TEST_F(BetDisplayWindowTest, ACoupledPickStandsInOneMergedCellAndUnusedColumnsAreHidden) {
  auto d = Open(1, 2);  // ticket 1's boxed Exacta on 1, 2, 3
  const plat::FlexGrid& grid = *d->flxPicks;
  // One heading row plus four racers: pick 1, the two coupled racers of pick 2, and pick 3.
  ASSERT_EQ(grid.Rows(), 5);
  const char* heads[] = {"Pick", "Bet#", "Name", "Pgm#", "PP"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(grid.TextMatrix(0, c), heads[c]);
  // Rows 2 and 3 both carry pick "2"; equal text in adjacent rows is what lets column 0 merge them
  // into one cell.
  EXPECT_EQ(grid.TextMatrix(2, 0), "2");
  EXPECT_EQ(grid.TextMatrix(3, 0), "2");
  EXPECT_EQ(grid.TextMatrix(3, 2), "Second String");
  EXPECT_EQ(grid.TextMatrix(3, 4), "7");
  EXPECT_EQ(grid.MergeCells(), plat::FlexGrid::flexMergeRestrictColumns);
  EXPECT_TRUE(grid.MergeCol(0) && grid.MergeCol(1));
  EXPECT_FALSE(grid.MergeCol(2));
  EXPECT_EQ(d->Label1->text(), "Click on this table or press any key to close");
  EXPECT_GT(grid.ColWidth(3), 0);

  g.card.UseProgramNbr = g.card.UsePostPosition = false;
  // A fresh window is opened after the card flags change, and its Pgm# and PP columns have no
  // width while Name keeps its own.
  d = Open(1, 2);
  EXPECT_EQ(d->flxPicks->ColWidth(3), 0);
  EXPECT_EQ(d->flxPicks->ColWidth(4), 0);
  EXPECT_GT(d->flxPicks->ColWidth(2), 0);
}

TEST_F(BetDisplayWindowTest, AnyKeyOrClickClosesItAndWithoutARaceItShowsNothing) {
  // Race 0 means no race is selected: only the heading row is left, although a bet slot is set.
  auto d = Open(0, 2);
  EXPECT_EQ(d->flxPicks->Rows(), 1);
  Key(Qt::Key_Space);
  EXPECT_FALSE(d->isVisible());
  d = Open(1, 2);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
  d = Open(1, 2);
  // The grid's signal is emitted directly, while the label below gets a real mouse click.
  emit d->flxPicks->Click();
  EXPECT_FALSE(d->isVisible());
  d = Open(1, 2);
  QTest::mouseClick(d->Label1, Qt::LeftButton);
  EXPECT_FALSE(d->isVisible());
}

TEST_F(BetDisplayWindowTest, TheBetListOpensItThroughTheShellOwnedByTheMainWindow) {
  QWidget mainWindow;
  g.SelRace = 1;
  g.SelBetSlot = 1;
  g.betting.SelTranBet = 0;
  bool shown = false;
  // The handler is installed before the modal call and has to close the dialog, or ShowBetDisplay
  // would not return.
  qtest::OnModalOnce("frmBetDisplay", [&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.parentWidget(), &mainWindow);
    auto& display = static_cast<frmBetDisplay&>(d);
    EXPECT_EQ(display.flxPicks->TextMatrix(1, 2), "Iron Duke");
    d.close();
  });
  ASSERT_TRUE(Windows().ShowBetDisplay);
  Windows().ShowBetDisplay(&mainWindow);
  EXPECT_TRUE(shown);
}

TEST_F(BetDisplayWindowTest, AClickOnABetOfTheBetListShowsThatBetsPicks) {
  QMdiArea area;
  area.resize(1400, 900);
  shell.ChildArea = &area;
  shell.OwnerWidget = &area;
  RegisterReportsWindows(Windows());
  area.show();
  Windows().ShowListBets(shell);
  auto* list = area.findChild<frmListBets*>();
  ASSERT_NE(list, nullptr);
  int row = 1;  // the list opens on the default race, 2: Carla's Win on 4 is its bet in slot 1
  while (row < list->flxBets->Rows() && list->flxBets->TextMatrix(row, blcSlot) != "1") ++row;
  ASSERT_LT(row, list->flxBets->Rows());
  bool shown = false;
  qtest::OnModalOnce("frmBetDisplay", [&](QDialog& d) {
    shown = true;
    auto& display = static_cast<frmBetDisplay&>(d);
    EXPECT_EQ(display.parentWidget(), &area) << "owned by the main window";
    ASSERT_EQ(display.flxPicks->Rows(), 2);
    EXPECT_EQ(display.flxPicks->TextMatrix(1, 1), "4");
    EXPECT_EQ(display.flxPicks->TextMatrix(1, 2), "Morning Glory 2");
    QTest::keyClick(display.flxPicks, Qt::Key_Return);
  });
  // Calling the click handler directly moves no selection, so the row is set first.
  list->flxBets->setRow(row);
  list->flxBets_Click();
  EXPECT_TRUE(shown);
  area.closeAllSubWindows();
}

}  // namespace
