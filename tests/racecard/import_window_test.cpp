// The import window: the plan as the grid shows it, clicks on its cells, processing and
// cancelling.
#include "racecard/frmImportBettors.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "racecard/bettor_card.h"
#include "support/ui_fixture.h"
#include "support/ui_shell.h"
#include "support/ui_tab_order.h"

using namespace q;

namespace {

// Drives the real import dialog over the global card and the import list of the setup. Records
// must be in place before Open, as the tests expect the grid to be filled once the window is
// shown. From then on the grid holds the plan: clicks rewrite its cells, cmdOK merges what it
// shows, and leaving the window any other way must change nothing. Message boxes and beeps are
// recorded by the fixture's ui.
class ImportWindowTest : public qtest::UiTest {
 protected:
  ImportWindowTest() { InitStoreAtStartup(); }
  void Imported(const std::string& name, const std::string& email = "", const std::string& phone = "",
                const std::string& info = "") {
    btest::AppendImported(g.setup.ImportBettors, g.setup.ImportBettorCount, btest::Person(name, email, phone, info));
  }
  std::unique_ptr<frmImportBettors> Open() {
    auto dlg = std::make_unique<frmImportBettors>(nullptr);
    // The window is shown with show() rather than exec(), so the call returns and the test can
    // click in it while it is open.
    dlg->show();
    return dlg;
  }
  // Row r of the grid: name, action, e-mail, phone and information flags.
  static std::vector<QString> Row(const frmImportBettors& dlg, int r) {
    // Returns the columns in a fixed order of its own, action before the flags, and leaves out the
    // two number columns, which tests read directly.
    const plat::FlexGrid& grid = *dlg.flxBettor;
    return {grid.TextMatrix(r, colName), grid.TextMatrix(r, colAction), grid.TextMatrix(r, colEmail),
            grid.TextMatrix(r, colPhone), grid.TextMatrix(r, colInfo)};
  }
  // A click on a cell, as the grid reports it: the cell becomes current, then Click.
  static void ClickCell(frmImportBettors& dlg, int row, int col) {
    dlg.flxBettor->setRow(row);
    dlg.flxBettor->setCol(col);
    emit dlg.flxBettor->Click();
  }
  btest::BettorCard c;
  qtest::RecordingShell shell;
};

// Six records are imported and Bob's agrees with the card, so five rows remain besides the
// heading. Rows are sorted by name for display, while the hidden numbers still lead back to the
// record and the bettor.
TEST_F(ImportWindowTest, ListsEachImportedBettorByNameWithItsPlan) {
  c.Bettor("Ann", "ann@old.org", "", "front row");
  c.Bettor("Bob", "bob@example.org", "555-0101");
  Imported("Zed");
  Imported("Bob", "bob@example.org", "555-0101");  // agrees: not listed
  Imported("Ann", "ann@new.org", "555-0100");
  Imported("10");
  Imported("9");
  Imported("adams");
  auto dlg = Open();
  EXPECT_EQ(dlg->windowTitle(), "Bring in Bettors from another File");
  const plat::FlexGrid& grid = *dlg->flxBettor;
  ASSERT_EQ(grid.Rows(), 6);
  ASSERT_EQ(grid.Cols(), 7);
  const std::vector<QString> heads = {"Bettor Name", "Action", "IBR", "E-m", "Ph", "Info", "BR"};
  // Widths are in twips, and 0 hides the IBR and BR columns without removing them. The tolerance
  // of 15 twips is one pixel at 96 dots per inch, enough for rounding to whole pixels.
  const std::vector<int> widths = {1300, 1000, 0, 400, 400, 400, 0};
  for (int col = 0; col < 7; ++col) {
    EXPECT_EQ(grid.TextMatrix(0, col), heads[static_cast<size_t>(col)]);
    // The name and Action columns widen to show their texts whole; the others are as given.
    if (col == colName || col == colAction) EXPECT_GE(grid.ColWidth(col), widths[static_cast<size_t>(col)] - 15) << col;
    else EXPECT_NEAR(grid.ColWidth(col), widths[static_cast<size_t>(col)], 15) << col;
  }
  const QFontMetrics metrics = grid.fontMetrics();
  // None of the rows shows "Keep current" at opening, but a click can bring it up, so the column
  // must have room for it from the start. The width is converted because the font measures in
  // pixels.
  EXPECT_GT(plat::TwipsToPixelsX(grid.ColWidth(colAction)), metrics.horizontalAdvance("Keep current"));
  EXPECT_NEAR(grid.RowHeight(0), 450, 15);
  // Sorted by name, a name that is a number by its value.
  std::vector<QString> names;
  for (int r = 1; r < grid.Rows(); ++r) names.push_back(grid.TextMatrix(r, colName));
  // 9 comes before 10 by value, where a comparison as text would turn them round, and "adams"
  // stands before "Ann" regardless of capitals.
  EXPECT_EQ(names, (std::vector<QString>{"9", "10", "adams", "Ann", "Zed"}));
  EXPECT_EQ(Row(*dlg, 4), (std::vector<QString>{"Ann", "Overlay", "Y", "ND", "*"}));
  // Ann stands in grid row 4 but was the third record imported, so the cell holds the record's
  // number and not the row's.
  EXPECT_EQ(grid.TextMatrix(4, colIBR), "3");
  EXPECT_EQ(grid.TextMatrix(4, colBR), "1");
  EXPECT_EQ(Row(*dlg, 5), (std::vector<QString>{"Zed", "Add as new", "", "", ""}));
  EXPECT_EQ(grid.TextMatrix(5, colIBR), "1");
  EXPECT_EQ(grid.TextMatrix(5, colBR), "0");
  EXPECT_EQ(grid.Row(), 1) << "the first row is the current row";
  EXPECT_EQ(dlg->lblInstructions2->text(),
            "Click on Action, E-mail, Phone, or Info flag to toggle those values.    'Y' indicates to overlay, 'N' do "
            "not overlay, 'ND' indicates that new data will replace an empty data field, and ' * ' indicates that the "
            "current data will not be affected.");
}

// Checks that each click is written back to the cells and that the current column follows, through
// the same cycle as the plan's own logic: Overlay, Keep current, Add as new and back.
TEST_F(ImportWindowTest, ClicksCycleTheActionAndTheFlagsOfARow) {
  c.Bettor("Ann", "ann@old.org", "", "front row");
  Imported("Ann", "ann@new.org", "555-0100");
  Imported("Carl", "carl@example.org");
  auto dlg = Open();
  ASSERT_EQ(Row(*dlg, 1), (std::vector<QString>{"Ann", "Overlay", "Y", "ND", "*"}));

  ClickCell(*dlg, 1, colAction);
  EXPECT_EQ(Row(*dlg, 1), (std::vector<QString>{"Ann", "Keep current", "N", "N", "*"}));
  ClickCell(*dlg, 1, colAction);
  EXPECT_EQ(Row(*dlg, 1), (std::vector<QString>{"Ann", "Add as new", "", "", ""}));
  ClickCell(*dlg, 1, colAction);
  EXPECT_EQ(Row(*dlg, 1), (std::vector<QString>{"Ann", "Overlay", "Y", "ND", "*"}));

  ClickCell(*dlg, 1, colPhone);
  EXPECT_EQ(Row(*dlg, 1), (std::vector<QString>{"Ann", "Overlay", "Y", "N", "*"}));
  EXPECT_EQ(dlg->flxBettor->Col(), colPhone);
  ClickCell(*dlg, 1, colPhone);
  EXPECT_EQ(Row(*dlg, 1), (std::vector<QString>{"Ann", "Overlay", "Y", "ND", "*"}));
  EXPECT_EQ(dlg->flxBettor->Col(), colAction) << "the current cell moves to the Action column";
  // The information flag is '*' and the name is no switch, so both clicks must leave the row
  // untouched.
  ClickCell(*dlg, 1, colInfo);
  ClickCell(*dlg, 1, colName);
  EXPECT_EQ(Row(*dlg, 1), (std::vector<QString>{"Ann", "Overlay", "Y", "ND", "*"}));

  // A row without a match can only be added.
  for (int col : {colName, colAction, colEmail}) ClickCell(*dlg, 2, col);
  // Carl has no match in the card, so clicks on name, action and e-mail alike change nothing.
  EXPECT_EQ(Row(*dlg, 2), (std::vector<QString>{"Carl", "Add as new", "", "", ""}));
}

// ClickCell emits the signal itself; this test sends a real mouse press instead, so it also covers
// the grid finding the cell under the pointer and making it current.
TEST_F(ImportWindowTest, AMouseClickOnACellActsOnIt) {
  c.Bettor("Ann", "ann@old.org");
  Imported("Ann", "ann@new.org");
  auto dlg = Open();
  plat::FlexGrid& grid = *dlg->flxBettor;
  // Waiting until the window is exposed makes sure the cells have been laid out before their
  // position is asked for.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
  QRect cell = grid.visualRect(grid.model()->index(1, colEmail));
  // visualRect gives viewport coordinates, so the click goes to the viewport and not to the grid
  // widget.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(grid.TextMatrix(1, colEmail), "N");
}

// Processing takes the flags as clicked: Ann's e-mail stays and her phone is filled. Both Carls
// are added behind the free slot 2, in record order, so the one with information gets the plain
// name and the other a star.
TEST_F(ImportWindowTest, ProcessBettorsMergesThePlanAndReports) {
  int16_t ann = c.Bettor("Ann", "ann@old.org", "", "front row");
  c.Bettor("");
  Imported("Ann", "ann@new.org", "555-0100");
  Imported("Carl", "carl@example.org", "555-0102", "new");
  Imported("Carl");
  auto dlg = Open();
  ClickCell(*dlg, 1, colEmail);  // keep Ann's e-mail
  qtest::Click(*dlg, "cmdOK");
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  EXPECT_EQ(ui.LastBox().Prompt, "Bettors imported successfully.");
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly);
  // The beep is the first event, so it sounds before the message box comes up.
  EXPECT_EQ(ui.Events().front(), "beep");
  EXPECT_TRUE(g.DataChanged);
  EXPECT_EQ(g.card.Bettors(ann).Email, "ann@old.org");
  EXPECT_EQ(g.card.Bettors(ann).Phone, "555-0100");
  ASSERT_EQ(g.card.BettorCount, 4);
  EXPECT_EQ(g.card.Bettors(2).Name, "") << "the free slot is not reused";
  EXPECT_EQ(g.card.Bettors(3).Name, "Carl");
  EXPECT_EQ(g.card.Bettors(3).Info, "new");
  EXPECT_EQ(g.card.Bettors(4).Name, "Carl*");
}

// The one record agrees with the card, so the grid has just its heading row. A click there and on
// the button must neither fail nor report a success or mark the card as changed.
TEST_F(ImportWindowTest, AnEmptyListProcessesNothingAndStaysOpen) {
  c.Bettor("Ann");
  Imported("Ann");
  auto dlg = Open();
  ASSERT_EQ(dlg->flxBettor->Rows(), 1);
  ClickCell(*dlg, 0, colAction);
  qtest::Click(*dlg, "cmdOK");
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_FALSE(g.DataChanged);
}

// Return pressed in the grid must not set off a button, or a merge could be started by accident;
// the unchanged e-mail shows that none ran.
TEST_F(ImportWindowTest, TheKeyboardWalksGridAndButtonsAndEnterProcessesNothing) {
  c.Bettor("Ann", "ann@old.org");
  Imported("Ann", "ann@new.org");
  auto dlg = Open();
  EXPECT_EQ(qtest::TabOrder(dlg.get()), (std::vector<QString>{"flxBettor", "cmdOK", "cmdCancel", "cmdHelp"}));
  dlg->activateWindow();
  // Key events are meant for the active window, so focus is set once the window has become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
  dlg->flxBettor->setFocus();
  QTest::keyClick(dlg->flxBettor, Qt::Key_Return);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(g.card.Bettors(1).Email, "ann@old.org");
}

// Button, Esc key and closing the window must all end the same way. Each round opens a new dialog
// and clears AbortFlag first, so a flag left from the round before cannot pass for a new one.
TEST_F(ImportWindowTest, CancelEscAndTheCloseBoxChangeNothingAndSetAbortFlag) {
  c.Bettor("Ann", "ann@old.org");
  Imported("Ann", "ann@new.org");
  Imported("Carl");
  const RaceCard before = g.card;
  for (int way = 0; way < 3; ++way) {
    g.AbortFlag = false;
    auto dlg = Open();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    if (way == 0) qtest::Click(*dlg, "cmdCancel");
    if (way == 1) QTest::keyClick(dlg->flxBettor, Qt::Key_Escape);
    if (way == 2) dlg->close();
    EXPECT_FALSE(dlg->isVisible()) << way;
    EXPECT_TRUE(g.AbortFlag) << way;
    // The card was copied before the first round, so a change made by any of the three ways would
    // show.
    EXPECT_EQ(g.card, before);
    EXPECT_FALSE(g.DataChanged);
  }
}

}  // namespace
