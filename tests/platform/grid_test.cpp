// The grid control: texts and size, widths in twips, alignment codes, sorting of a block of rows,
// merging, clicks and scrolling. Most cases use a grid that is never shown, the way the report
// grid is used; the view-side cases show theirs offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <ostream>
#include <vector>

#include "core/errors.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

// Readable failure output for cell texts.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using plat::FlexGrid;

// Runs the call and returns the Number of the RuntimeError it raises, or 0 when it returns
// normally. An exception of another type is not caught here and fails the test that made the call.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const q::RuntimeError& e) {
    return e.Number;
  }
  return 0;
}

// Fills column `col` of rows 1.. with `texts`, sizing the grid to fit.
void FillColumn(FlexGrid& g, int col, const std::vector<QString>& texts) {
  // The extra row is row 0, the header, so five texts make a grid of six rows. The size has to be
  // set before the writes, because setTextMatrix raises an error for a row outside the grid.
  g.setRows(static_cast<int>(texts.size()) + 1);
  for (size_t i = 0; i < texts.size(); ++i) g.setTextMatrix(static_cast<int>(i) + 1, col, texts[i]);
}

// Reads downwards from row `from` to the last row. The default of 1 leaves out the header, and a
// `from` at or past the row count gives an empty list.
std::vector<QString> Column(const FlexGrid& g, int col, int from = 1) {
  std::vector<QString> out;
  for (int r = from; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

// Model rows and columns are numbered like the grid's own, fixed ones included, so row 0 is the
// header here too. Reading through the model shows what the views receive, not just what
// TextMatrix answers.
QModelIndex Index(const FlexGrid& g, int row, int col) { return g.model()->index(row, col); }

// What a double click delivers: press, release, double click, release.
void DoubleClick(QWidget* w, QPoint p) {
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  QTest::mouseDClick(w, Qt::LeftButton, {}, p);
  // This last release is part of what is tested: the click counts below expect that it adds no
  // second Click.
  QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

// A grid shown offscreen at a known size, for what only the views can tell.
class FlexGridShown : public ::testing::Test {
 protected:
  // Cell positions and pane geometry are read from the shown views, so the test waits for the
  // window to be exposed. A failed ASSERT here keeps the test body from running. The small fixed
  // size makes grids of 101 rows or 14 wide columns overflow and scroll.
  void SetUp() override {
    grid.resize(400, 240);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  // The centre of a cell, in the coordinates of the widget that shows it (the scrolling part or
  // one of the fixed panes).
  std::pair<QWidget*, QPoint> CellSpot(int row, int col) {
    // The scrolling part is asked first. It keeps the fixed rows and columns hidden, so a fixed
    // cell fails this test and falls through to the panes. The centre is not compared with the
    // viewport here, so a data cell must be scrolled into view before its spot is used for a
    // click.
    const QRect r = grid.visualRect(Index(grid, row, col));
    if (!grid.isRowHidden(row) && !grid.isColumnHidden(col) && r.isValid())
      return {grid.viewport(), r.center()};
    // A fixed cell: find the pane over the margin and ask it.
    for (QTableView* pane : grid.findChildren<QTableView*>()) {
      if (!pane->isVisible()) continue;
      const QRect pr = pane->visualRect(Index(grid, row, col));
      // A pane answers for the cell if it shows both its row and its column and the centre lies
      // inside its viewport. That last condition rules out a cell that the pane has scrolled out
      // of sight.
      if (pr.isValid() && !pane->isRowHidden(row) && !pane->isColumnHidden(col) && pane->viewport()->rect().contains(pr.center()))
        return {pane->viewport(), pr.center()};
    }
    // A null widget means that no visible pane shows the cell, so callers assert on it before they
    // click or map the point.
    return {nullptr, {}};
  }
  // The test framework builds a new fixture object for each test, so sizes, formats and
  // connections never carry over from one test to the next.
  FlexGrid grid;
};

// ---- texts and size --------------------------------------------------------------------------

TEST(FlexGridTexts, StartsLikeTheClassicGridAndKeepsTexts) {
  FlexGrid g;
  // Later tests lean on these defaults: FillColumn writes to column 0 without setting a column
  // count, and sorting leaves row 0 alone because one row is fixed from the start.
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 0);

  g.setCols(3);
  g.setRows(4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
  EXPECT_EQ(g.TextMatrix(3, 2), "3,2");
  EXPECT_EQ(g.model()->data(Index(g, 2, 1), Qt::DisplayRole).toString(), "2,1");

  // Text and setText work on the current cell, here (2,1), so Row and Col have to be set first.
  g.setRow(2);
  g.setCol(1);
  EXPECT_EQ(g.Text(), "2,1");
  g.setText("changed");
  EXPECT_EQ(g.TextMatrix(2, 1), "changed");

  // Growing keeps every text and adds empty cells.
  g.setRows(6);
  g.setCols(5);
  EXPECT_EQ(g.TextMatrix(3, 2), "3,2");
  EXPECT_EQ(g.TextMatrix(0, 0), "0,0");
  EXPECT_EQ(g.TextMatrix(5, 4), "");
  EXPECT_EQ(g.TextMatrix(1, 4), "");
}

TEST(FlexGridTexts, CuttingRowsAndGrowingAgainEmptiesTheDataRows) {
  // The payouts board empties rows 1 to 7 by setting the row count to 1 and back to 8.
  FlexGrid g;
  // Without fixed rows, row 0 is an ordinary row. It outlives the cut to one row and keeps its
  // "0", while rows 1 to 7 must come back empty and not with their old "1" to "7".
  g.setFixedRows(0);
  g.setRows(8);
  for (int r = 0; r < 8; ++r) g.setTextMatrix(r, 0, QString::number(r));
  g.setRows(1);
  g.setRows(8);
  EXPECT_EQ(g.TextMatrix(0, 0), "0");
  for (int r = 1; r < 8; ++r) EXPECT_EQ(g.TextMatrix(r, 0), "") << r;
}

TEST(FlexGridTexts, RowCountBelowTheFixedRowsLowersThem) {
  FlexGrid g;
  // The new grid has one fixed row, which cannot stay fixed when no rows are left, so the count
  // drops from 1 to 0. Growing to three rows afterwards shows that an emptied grid can be used
  // again.
  g.setRows(0);
  EXPECT_EQ(g.Rows(), 0);
  EXPECT_EQ(g.FixedRows(), 0);
  g.setRows(3);
  g.setTextMatrix(0, 0, "first");
  EXPECT_EQ(g.TextMatrix(0, 0), "first");
}

TEST(FlexGridTexts, CellsOutsideTheGridRaiseTheGridErrors) {
  FlexGrid g;
  g.setObjectName("flxTest");
  // With three rows and two columns, row 3 and column 2 are the first positions out of range, so
  // the cases test the exact edge.
  g.setRows(3);
  g.setCols(2);
  struct Case {
    const char* what;
    std::function<void()> act;
    int error;
  };
  // The cases share one grid and run in order, so a refused call must leave it usable for the
  // next. In each case the remaining arguments are in range: the sort names the existing rows 1 to
  // 2 and column 0, which leaves mode 9 as the one thing to refuse. Row 0 exists as well, but
  // RemoveItem refuses it because it is fixed.
  const std::vector<Case> cases = {
      {"row past the end", [&] { (void)g.TextMatrix(3, 0); }, FlexGrid::ErrInvalidRow},
      {"negative row", [&] { g.setTextMatrix(-1, 0, "x"); }, FlexGrid::ErrInvalidRow},
      {"column past the end", [&] { (void)g.TextMatrix(0, 2); }, FlexGrid::ErrInvalidCol},
      {"current row", [&] { g.setRow(3); }, FlexGrid::ErrInvalidRow},
      {"current column", [&] { g.setCol(-1); }, FlexGrid::ErrInvalidCol},
      {"selection end", [&] { g.setRowSel(7); }, FlexGrid::ErrInvalidRow},
      {"fixed rows past the rows", [&] { g.setFixedRows(4); }, FlexGrid::ErrInvalidRow},
      {"width of a missing column", [&] { g.setColWidth(5, 100); }, FlexGrid::ErrInvalidCol},
      {"alignment code", [&] { g.setCellAlignment(10); }, FlexGrid::ErrInvalidValue},
      {"sort mode", [&] { g.SortRows(1, 2, 0, 0, 9); }, FlexGrid::ErrInvalidValue},
      {"merge mode", [&] { g.setMergeCells(5); }, FlexGrid::ErrInvalidValue},
      {"removing the header", [&] { g.RemoveItem(0); }, FlexGrid::ErrInvalidRow},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.act), c.error) << c.what;
  try {
    (void)g.TextMatrix(9, 0);
  } catch (const q::RuntimeError& e) {
    // The error carries the object name of the grid as its source, which tells a handler which of
    // several grids raised it.
    EXPECT_EQ(e.Source, "flxTest");
    EXPECT_EQ(e.Description, "Invalid Row value");
  }
}

TEST(FlexGridTexts, AddItemSplitsAtTabsAndRemoveItemTakesTheRowOut) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(1);
  // Without an index the row is added at the end, and with one it is inserted there, so "First"
  // pushes Smith and Jones down to rows 2 and 3. Pieces beyond the last column are dropped, as
  // with the fourth piece of "First", and missing ones leave empty cells, as in column 2 of Jones.
  g.AddItem("Smith\tAdd as new\t1");
  g.AddItem("Jones\tOverlay");
  g.AddItem("First\tx\ty\textra piece", 1);
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"First", "Smith", "Jones"}));
  EXPECT_EQ(g.TextMatrix(1, 2), "y");
  EXPECT_EQ(g.TextMatrix(3, 2), "");

  g.RemoveItem(2);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"First", "Jones"}));
  // The last data row can go too, leaving the header alone.
  g.RemoveItem(1);
  // The rows below move up after a removal, so the same index takes out "First" and then "Jones".
  // The current row ends at 0, the one row left.
  g.RemoveItem(1);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.Row(), 0);
}

TEST(FlexGridTexts, ClearEmptiesTextsAndFormatsButKeepsTheShape) {
  FlexGrid g;
  g.setCols(3);
  g.setRows(3);
  // A width of 0 hides the column. It counts as part of the shape, so Clear must leave it in place
  // while it empties the texts and cell formats.
  g.setColWidth(1, 0);
  g.setTextMatrix(0, 0, "head");
  g.setTextMatrix(2, 2, "cell");
  g.setRow(2);
  g.setCol(2);
  g.setCellAlignment(FlexGrid::flexAlignCenterCenter);
  g.setCellFontBold(true);

  g.Clear();
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.ColWidth(1), 0);
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  EXPECT_EQ(g.CellAlignment(), FlexGrid::flexAlignGeneral);
  EXPECT_FALSE(g.CellFontBold());
}

TEST(FlexGridTexts, SettingRowOrColMakesTheSelectionTheCurrentCell) {
  FlexGrid g;
  g.setRows(6);
  g.setCols(4);
  g.setRow(1);
  g.setCol(0);
  g.setRowSel(4);
  g.setColSel(3);
  EXPECT_EQ(g.RowSel(), 4);
  EXPECT_EQ(g.ColSel(), 3);
  // Setting either coordinate collapses the whole block: RowSel goes from 4 to 2, and ColSel goes
  // from 3 back to Col, which is 0. This is why code that selects a block sets Row and Col first
  // and RowSel and ColSel after them.
  g.setRow(2);
  EXPECT_EQ(g.RowSel(), 2);
  EXPECT_EQ(g.ColSel(), 0);
  // Cutting the grid pulls the current cell back inside.
  g.setRow(5);
  g.setRows(3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.RowSel(), 2);
}

// ---- formats ---------------------------------------------------------------------------------

TEST(FlexGridFormats, AlignmentCodesReachTheModel) {
  FlexGrid g;
  g.setRows(3);
  g.setCols(3);
  g.setTextMatrix(1, 0, "Name");
  // A number with group separators still counts as a number and goes right. "12abc" goes left,
  // since the general alignment wants the whole text to be numeric, whereas the numeric sort modes
  // make do with a leading number.
  g.setTextMatrix(1, 1, "1,234.00");
  g.setTextMatrix(1, 2, "12abc");
  const auto align = [&](int r, int c) {
    return Qt::Alignment(g.model()->data(Index(g, r, c), Qt::TextAlignmentRole).toInt());
  };
  // The default is the general alignment: numbers right, other text left.
  EXPECT_EQ(align(1, 0), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(align(1, 1), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(align(1, 2), Qt::AlignLeft | Qt::AlignVCenter);

  struct Case {
    int code;
    Qt::Alignment flags;
  };
  for (const Case& c : {Case{FlexGrid::flexAlignCenterCenter, Qt::AlignHCenter | Qt::AlignVCenter},
                        Case{FlexGrid::flexAlignRightCenter, Qt::AlignRight | Qt::AlignVCenter},
                        Case{FlexGrid::flexAlignLeftTop, Qt::AlignLeft | Qt::AlignTop}}) {
    g.setRow(1);
    g.setCol(0);
    g.setCellAlignment(c.code);
    EXPECT_EQ(g.CellAlignment(), c.code);
    EXPECT_EQ(align(1, 0), c.flags) << c.code;
    // The fill style has not been changed here, so a format goes to the current cell alone and its
    // neighbour keeps the general alignment.
    EXPECT_EQ(align(1, 1), Qt::AlignRight | Qt::AlignVCenter) << "only the current cell changes";
  }
}

TEST(FlexGridFormats, FillRepeatFormatsTheWholeBlock) {
  FlexGrid g;
  g.setRows(4);
  g.setCols(4);
  g.setFillStyle(FlexGrid::flexFillRepeat);
  // Row and Col come before RowSel and ColSel, because setting them afterwards would shrink the
  // block to one cell and the formats would reach nothing else.
  g.setRow(1);
  g.setCol(3);
  g.setRowSel(2);
  g.setColSel(1);  // the block runs leftwards: columns 1 to 3
  g.setCellAlignment(FlexGrid::flexAlignRightCenter);
  g.setCellBackColor(Qt::yellow);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The block covers rows 1 to 2 and columns 1 to 3. Column 3 is the last one, so c >= 1 is
      // enough of a test.
      const bool in = r >= 1 && r <= 2 && c >= 1;
      const auto a = Qt::Alignment(g.model()->data(Index(g, r, c), Qt::TextAlignmentRole).toInt());
      EXPECT_EQ(a == (Qt::AlignRight | Qt::AlignVCenter), in) << r << "," << c;
      // The colour itself is compared, not whether there is one, because the cells of the fixed
      // row have a background of their own.
      EXPECT_EQ(g.model()->data(Index(g, r, c), Qt::BackgroundRole).value<QBrush>().color() == QColor(Qt::yellow), in)
          << r << "," << c;
    }
  }
}

TEST(FlexGridFormats, ColoursAndBoldOfTheCurrentCellAndTheirReset) {
  FlexGrid g;
  g.setRows(3);
  g.setRow(2);
  g.setCol(1);
  g.setCellBackColor(QColor(10, 20, 30));
  g.setCellForeColor(Qt::red);
  g.setCellFontBold(true);
  const QModelIndex i = Index(g, 2, 1);
  EXPECT_EQ(g.CellBackColor(), QColor(10, 20, 30));
  EXPECT_EQ(g.model()->data(i, Qt::BackgroundRole).value<QBrush>().color(), QColor(10, 20, 30));
  EXPECT_EQ(g.model()->data(i, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_TRUE(g.model()->data(i, Qt::FontRole).value<QFont>().bold());
  // A cell without a font format hands out no font at all, which leaves the view to draw it in the
  // grid's own font.
  EXPECT_FALSE(g.model()->data(Index(g, 2, 0), Qt::FontRole).isValid());

  // An invalid colour gives the cell its ordinary look back.
  g.setCellBackColor(QColor());
  g.setCellFontBold(false);
  EXPECT_FALSE(g.CellBackColor().isValid());
  EXPECT_FALSE(g.model()->data(i, Qt::BackgroundRole).isValid());
  EXPECT_FALSE(g.model()->data(i, Qt::FontRole).isValid());
  // Fixed cells are drawn apart from the data.
  EXPECT_TRUE(g.model()->data(Index(g, 0, 1), Qt::BackgroundRole).isValid());
}

// ---- sorting ---------------------------------------------------------------------------------

struct SortCase {
  // `in` holds the texts from row 1 down before the sort and `out` the same rows after it. `what`
  // names the case in a failure message.
  const char* what;
  int mode;
  std::vector<QString> in, out;
};

TEST(FlexGridSort, ModesOrderNumbersAndCase) {
  // Two numbers compare by value in the generic modes, so 9 comes before 10; a number and a text
  // compare as text, where the padding puts "         9a" before "        12". The string modes go
  // by character code: '-' before '1' before '9', and capitals before small letters. The numeric
  // modes read an empty text as 0, "12abc" as 12 and "1,000" as 1000. Rows that compare equal keep
  // their order even when descending, so "B", "b" is not turned round.
  const std::vector<SortCase> cases = {
      {"generic: numbers by value", FlexGrid::flexSortGenericAscending, {"10", "9", "100", "-1", "2.5"}, {"-1", "2.5", "9", "10", "100"}},
      {"generic: padded numbers", FlexGrid::flexSortGenericAscending, {"   12", "    7", "  100"}, {"    7", "   12", "  100"}},
      {"generic descending", FlexGrid::flexSortGenericDescending, {"10", "9", "100"}, {"100", "10", "9"}},
      {"generic: text ignores case", FlexGrid::flexSortGenericAscending, {"bob", "Carl", "alice"}, {"alice", "bob", "Carl"}},
      {"generic: a key and its separator", FlexGrid::flexSortGenericAscending,
       {"        12a", "         9", "        12", "         9a"}, {"         9", "         9a", "        12", "        12a"}},
      {"string: numbers as text", FlexGrid::flexSortStringAscending, {"10", "9", "100", "-1"}, {"-1", "10", "100", "9"}},
      {"string: case counts", FlexGrid::flexSortStringAscending, {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
      {"string descending", FlexGrid::flexSortStringDescending, {"b", "B", "a", "A"}, {"b", "a", "B", "A"}},
      {"no case: equal rows keep their order", FlexGrid::flexSortStringNoCaseAscending, {"b", "B", "a", "A"}, {"a", "A", "b", "B"}},
      {"no case descending", FlexGrid::flexSortStringNoCaseDescending, {"a", "B", "A", "b"}, {"B", "b", "a", "A"}},
      {"string: blanks first", FlexGrid::flexSortStringAscending, {"Zed", " All", "  Not"}, {"  Not", " All", "Zed"}},
      {"numeric: leading number", FlexGrid::flexSortNumericAscending, {"12abc", "3", "", "-2"}, {"-2", "", "3", "12abc"}},
      {"numeric descending", FlexGrid::flexSortNumericDescending, {"2", "10", "1,000"}, {"1,000", "10", "2"}},
  };
  for (const SortCase& c : cases) {
    FlexGrid g;
    g.setTextMatrix(0, 0, "head");
    FillColumn(g, 0, c.in);
    g.setRow(1);
    g.setCol(0);
    // The block now runs from row 1 to the last row. It is set after Row and Col, which would
    // otherwise reset it.
    g.setRowSel(g.Rows() - 1);
    g.setSort(c.mode);
    EXPECT_EQ(Column(g, 0), c.out) << c.what;
    EXPECT_EQ(g.TextMatrix(0, 0), "head") << c.what;
  }
}

TEST(FlexGridSort, MixedNumbersAndTextNeitherCrashNorLoseRows) {
  // Numbers compare by value and text as text, which is not a consistent order over such a mix;
  // every row must still come out exactly once.
  FlexGrid g;
  std::vector<QString> in;
  // The mix contains real cycles. 9 is before 10 by value, "10" is before "1A" as text, and "1A"
  // is before "9" as text, which leads back to the start. A standard sort given such an order has
  // undefined behaviour and may read out of bounds.
  for (int i = 0; i < 300; ++i) in.push_back(i % 3 == 0 ? QString("%1A").arg(i % 17) : QString::number((i * 37) % 101));
  FillColumn(g, 0, in);
  g.setRow(1);
  g.setRowSel(g.Rows() - 1);
  g.setSort(FlexGrid::flexSortGenericAscending);
  std::vector<QString> out = Column(g, 0);
  // The resulting order is not defined for such a mix, so both lists are sorted the same plain way
  // before comparing. Equal lists then mean that no row was lost or doubled, repeated texts
  // included.
  std::sort(in.begin(), in.end());
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, in);
}

TEST(FlexGridSort, OnlyTheSelectedRowsMove) {
  FlexGrid g;
  FillColumn(g, 0, {"5", "4", "3", "Totals:", ""});
  g.setRow(1);
  g.setCol(0);
  // The block is rows 1 to 3, so the total and the blank row below it stay put.
  g.setRowSel(3);
  g.setSort(FlexGrid::flexSortGenericAscending);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"3", "4", "5", "Totals:", ""}));

  // The block may run upwards; the header row in it is left where it is.
  g.setRow(4);
  g.setRowSel(0);
  g.setSort(FlexGrid::flexSortStringDescending);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"Totals:", "5", "4", "3", ""}));

  // SortRows sorts exactly its rows; one row is no sort at all.
  g.SortRows(2, 2, 0, 0, FlexGrid::flexSortGenericAscending);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"Totals:", "5", "4", "3", ""}));
  g.SortRows(2, 4, 0, 0, FlexGrid::flexSortGenericAscending);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"Totals:", "3", "4", "5", ""}));
}

TEST(FlexGridSort, OneSelectedRowSortsEveryDataRow) {
  FlexGrid g;
  FillColumn(g, 0, {"c", "a", "b"});
  // Row and RowSel are both 2, so the block is a single row, and setSort takes that as a request
  // to sort rows 1 to 3.
  g.setRow(2);  // RowSel follows
  g.setSort(FlexGrid::flexSortStringAscending);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"a", "b", "c"}));

  g.Sort(0, FlexGrid::flexSortStringDescending);
  EXPECT_EQ(Column(g, 0), (std::vector<QString>{"c", "b", "a"}));
}

TEST(FlexGridSort, KeysRunFromColToColSel) {
  // Betting number first, program number for racers sharing a betting number.
  FlexGrid g;
  g.setCols(3);
  g.setRows(5);
  // The first column decides and the second breaks ties. Among the "1" rows, "1" comes before
  // "1A", giving Baker and Able; among the "2" rows, "2A" comes before "2B", giving Cole and Dash.
  const char* rows[][3] = {{"2", "2B", "Dash"}, {"1", "1A", "Able"}, {"2", "2A", "Cole"}, {"1", "1", "Baker"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) g.setTextMatrix(r + 1, c, rows[r][c]);
  g.setRow(1);
  g.setCol(0);
  g.setRowSel(4);
  // Set after Col, which would pull ColSel back to 0 and leave the second key out of the sort.
  g.setColSel(1);
  g.setSort(FlexGrid::flexSortGenericAscending);
  EXPECT_EQ(Column(g, 2), (std::vector<QString>{"Baker", "Able", "Cole", "Dash"}));
}

TEST(FlexGridSort, FormatsHeightsAndMergeFlagsMoveWithTheirRows) {
  // The bet list's thin separator rows must stay thin after the sort puts them in place.
  FlexGrid g;
  FillColumn(g, 0, {"2a", "2", "1a", "1"});
  // Before the sort, "2a" in row 1 and "1a" in row 3 are thin, and "2" in row 2 has the merge flag
  // and the bold font. Afterwards "1a" is in row 2, "2" in row 3 and "2a" in row 4, so that is
  // where the heights, the flag and the font must be found.
  g.setRowHeight(1, 10);
  g.setRowHeight(3, 10);
  g.setMergeRow(2, true);
  g.setRow(2);
  g.setCol(0);
  g.setCellFontBold(true);
  g.setRow(1);
  g.setRowSel(4);
  g.setSort(FlexGrid::flexSortGenericAscending);
  ASSERT_EQ(Column(g, 0), (std::vector<QString>{"1", "1a", "2", "2a"}));
  EXPECT_EQ(g.RowHeight(2), 10);
  EXPECT_EQ(g.RowHeight(4), 10);
  // Row 1 was thin before the sort and now holds "1", so it must have taken over the ordinary
  // height.
  EXPECT_NE(g.RowHeight(1), 10);
  EXPECT_TRUE(g.MergeRow(3));
  EXPECT_FALSE(g.MergeRow(2));
  g.setRow(3);
  EXPECT_TRUE(g.CellFontBold());
}

// ---- widths and heights ----------------------------------------------------------------------

TEST_F(FlexGridShown, ColumnWidthsInTwipsAndZeroHides) {
  grid.setCols(4);
  grid.setColWidth(0, 600);
  grid.setColWidth(1, 0);
  grid.setColWidth(2, 2000);
  // ColWidth answers in twips with the value that was set, while columnWidth is the view's own
  // width in pixels. Comparing both catches a conversion that loses the original value by
  // rounding.
  EXPECT_EQ(grid.ColWidth(0), 600);
  EXPECT_EQ(grid.ColWidth(1), 0);
  EXPECT_EQ(grid.columnWidth(0), plat::TwipsToPixelsX(600));
  EXPECT_EQ(grid.columnWidth(2), plat::TwipsToPixelsX(2000));
  EXPECT_TRUE(grid.isColumnHidden(1));
  EXPECT_FALSE(grid.isColumnHidden(0));

  // Back to a width, and to the default with -1.
  grid.setColWidth(1, 900);
  EXPECT_FALSE(grid.isColumnHidden(1));
  EXPECT_EQ(grid.columnWidth(1), plat::TwipsToPixelsX(900));
  grid.setColWidth(1, -1);
  // After -1 the column reports the default width as a positive number of twips, not the -1 that
  // was passed in.
  EXPECT_GT(grid.ColWidth(1), 0);
  EXPECT_EQ(grid.columnWidth(1), plat::TwipsToPixelsX(grid.ColWidth(1)));
}

TEST_F(FlexGridShown, WidthsSetWhileHiddenApplyWhenShownAgain) {
  grid.hide();
  grid.setCols(3);
  grid.setColWidth(1, 0);
  grid.setColWidth(2, 1500);
  grid.setRows(50);
  grid.setRowHeight(10, 0);
  grid.show();
  // No events are processed between show and these checks, so the stored widths and heights must
  // already be applied when show returns.
  EXPECT_TRUE(grid.isColumnHidden(1));
  EXPECT_EQ(grid.columnWidth(2), plat::TwipsToPixelsX(1500));
  EXPECT_TRUE(grid.isRowHidden(10));
  EXPECT_EQ(grid.verticalHeader()->count(), 50);
}

// Heights set while the grid is hidden all reach the rows when it is shown, each row placed below
// the one before: the bet list's thin row after every ticket.
TEST_F(FlexGridShown, EveryRowHeightSetWhileHiddenAppliesWhenShown) {
  grid.hide();
  grid.setRows(3001);
  // The thin rows are 4, 8 and so on to 3000. Row 7, which is hidden, and row 1, which is tall,
  // are not multiples of four, so the three kinds of row never overlap.
  for (int r = 4; r < 3001; r += 4) grid.setRowHeight(r, 30);
  grid.setRowHeight(7, 0);
  grid.setRowHeight(1, 900);
  grid.show();
  int y = 0;
  for (int r = 1; r < 3001; ++r) {
    // Row 2 has no height of its own and serves as the measure for the default. A thin row is
    // expected to be at least one pixel high, however few pixels 30 twips come to on the screen.
    const int want = r == 7 ? 0 : r == 1 ? plat::TwipsToPixelsY(900) : r % 4 == 0 ? std::max(1, plat::TwipsToPixelsY(30)) : grid.rowHeight(2);
    ASSERT_EQ(grid.isRowHidden(r), r == 7) << r;
    if (r != 7) {
      ASSERT_EQ(grid.rowHeight(r), want) << r;
    }
    // Adding the scroll value turns the position in the viewport into one measured from the top of
    // all rows. Row 1 starts at 0, because the header takes up no room in the scrolling part. One
    // wrong height would shift every row after it.
    ASSERT_EQ(grid.rowViewportPosition(r) + grid.verticalScrollBar()->value(), y) << r;
    y += r == 7 ? 0 : want;
  }
  EXPECT_EQ(grid.RowHeight(4), 30);
}

TEST_F(FlexGridShown, DefaultRowsFollowTheFont) {
  grid.setRows(3);
  grid.setRowHeight(2, 450);
  const int before = grid.rowHeight(1);
  QFont big = grid.font();
  big.setPointSize(big.pointSize() * 3);
  grid.setFont(big);
  EXPECT_GT(grid.rowHeight(1), before);
  // A row without its own height reports the height it is drawn with, converted to twips, so it
  // grows with the font. Row 2 was given 450 twips and must not follow.
  EXPECT_EQ(grid.RowHeight(1), plat::PixelsToTwipsY(grid.rowHeight(1)));
  EXPECT_EQ(grid.rowHeight(2), plat::TwipsToPixelsY(450));
}

TEST_F(FlexGridShown, ThinRowsStayVisible) {
  grid.setRows(4);
  grid.setRowHeight(2, 10);  // under a pixel
  grid.setRowHeight(3, 450);
  EXPECT_EQ(grid.RowHeight(2), 10);
  EXPECT_FALSE(grid.isRowHidden(2));
  // A height of 0 means hidden, so a small height that rounded down to 0 would make the row
  // vanish. It is kept at one pixel or more, while RowHeight still answers the 10 twips that were
  // set.
  EXPECT_GE(grid.rowHeight(2), 1);
  EXPECT_EQ(grid.rowHeight(3), plat::TwipsToPixelsY(450));
}

// ---- merging ---------------------------------------------------------------------------------

struct MergeCase {
  const char* what;
  int mode;
  // Row spans of rows 1..5 in columns 0, 1 and 2 (1 = not merged, 0 = inside a span above).
  std::vector<int> col0, col1, col2;
};

TEST_F(FlexGridShown, EqualNeighboursMergeInTheChosenColumnsOnly) {
  // Column 0 reads 1, 1, 1, 2, 2 and column 1 reads 5, 5, 6, 6, 6. Restricted merging breaks the
  // run of sixes between rows 3 and 4, where column 0 changes from 1 to 2; free merging keeps it
  // as one span of three. Column 2 is equal all the way down but is not marked for merging.
  const std::vector<MergeCase> cases = {
      {"restricted by the column to the left", FlexGrid::flexMergeRestrictColumns, {3, 0, 0, 2, 0}, {2, 0, 1, 2, 0}, {1, 1, 1, 1, 1}},
      {"free", FlexGrid::flexMergeFree, {3, 0, 0, 2, 0}, {2, 0, 3, 0, 0}, {1, 1, 1, 1, 1}},
      {"never", FlexGrid::flexMergeNever, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
  };
  for (const MergeCase& c : cases) {
    // The cases reuse one grid, so spans from the case before must disappear; "never" comes last
    // to show that they do. Switching redraw back on has to bring the spans up to date by itself,
    // as no events are processed before they are read.
    grid.setRedraw(false);
    grid.Clear();
    grid.setCols(3);
    grid.setRows(6);
    const char* data[5][3] = {{"1", "5", "x"}, {"1", "5", "x"}, {"1", "6", "x"}, {"2", "6", "x"}, {"2", "6", "x"}};
    for (int r = 0; r < 5; ++r)
      for (int k = 0; k < 3; ++k) grid.setTextMatrix(r + 1, k, data[r][k]);
    grid.setTextMatrix(0, 0, "1");  // the header never merges with the data
    grid.setMergeCells(c.mode);
    grid.setMergeCol(0, true);
    grid.setMergeCol(1, true);
    grid.setRedraw(true);
    const std::vector<int>* want[] = {&c.col0, &c.col1, &c.col2};
    for (int k = 0; k < 3; ++k) {
      for (int r = 1; r <= 5; ++r) {
        const int span = (*want[k])[static_cast<size_t>(r - 1)];
        // A 0 marks a cell covered by a span that starts higher up. The span is checked once, at
        // its first row.
        if (span > 0) {
          EXPECT_EQ(grid.rowSpan(r, k), span) << c.what << " row " << r << " col " << k;
        }
      }
    }
    EXPECT_EQ(grid.rowSpan(0, 0), 1) << c.what;
  }
}

TEST_F(FlexGridShown, MergesFollowTextChanges) {
  grid.setRows(4);
  for (int r = 1; r < 4; ++r) grid.setTextMatrix(r, 0, "same");
  grid.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  grid.setMergeCol(0, true);
  // The spans are read after pending events have run, which leaves the grid free to put off
  // recomputing them until several changes are in.
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.rowSpan(1, 0), 3);
  grid.setTextMatrix(3, 0, "other");
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.rowSpan(1, 0), 2);
  EXPECT_EQ(grid.rowSpan(3, 0), 1);
}

TEST_F(FlexGridShown, MergingAlongRowsOnlyOutsideTheColumnMode) {
  grid.setCols(4);
  grid.setRows(3);
  for (int c = 0; c < 4; ++c) grid.setTextMatrix(1, c, c == 0 ? "a" : "$0.00");
  grid.setMergeRow(1, true);
  grid.setMergeCells(FlexGrid::flexMergeFree);
  QCoreApplication::processEvents();
  // Column 0 holds "a", so the run of equal amounts starts at column 1 and covers columns 1 to 3.
  EXPECT_EQ(grid.columnSpan(1, 1), 3);
  // Merging restricted to columns never joins cells of one row: equal amounts side by side
  // stay two amounts.
  grid.setMergeCells(FlexGrid::flexMergeRestrictColumns);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.columnSpan(1, 1), 1);
}

// ---- mouse -----------------------------------------------------------------------------------

TEST_F(FlexGridShown, ClickMakesTheClickedCellCurrentBeforeClickFires) {
  grid.setCols(4);
  grid.setRows(6);
  std::vector<std::pair<int, int>> seen;
  // The handler notes the current cell at the moment Click fires. Reading it after the click would
  // not show whether the cell was set before or after the signal.
  QObject::connect(&grid, &FlexGrid::Click, [&] { seen.emplace_back(grid.Row(), grid.Col()); });

  auto [w, p] = CellSpot(3, 2);
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(3, 2));
  EXPECT_EQ(grid.RowSel(), 3);
  EXPECT_EQ(grid.ColSel(), 2);

  // Shift+click stretches the selection and keeps the current cell.
  auto [w2, p2] = CellSpot(5, 1);
  QTest::mouseClick(w2, Qt::LeftButton, Qt::ShiftModifier, p2);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.RowSel(), 5);
  EXPECT_EQ(grid.ColSel(), 1);

  // A header cell becomes current too, so handlers can tell it from a data row.
  auto [w3, p3] = CellSpot(0, 1);
  ASSERT_NE(w3, nullptr);
  QTest::mouseClick(w3, Qt::LeftButton, {}, p3);
  // The count of three includes the Shift+click, which fires Click as well although it leaves the
  // current cell alone.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], std::make_pair(0, 1));
}

TEST_F(FlexGridShown, ClickInAFixedColumnAndDoubleClick) {
  grid.setCols(3);
  grid.setRows(5);
  grid.setFixedCols(1);
  int clicks = 0, doubles = 0;
  std::pair<int, int> atDouble;
  QObject::connect(&grid, &FlexGrid::Click, [&] { ++clicks; });
  QObject::connect(&grid, &FlexGrid::DblClick, [&] {
    ++doubles;
    atDouble = {grid.Row(), grid.Col()};
  });

  auto [w, p] = CellSpot(2, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w, grid.viewport()) << "a fixed column is drawn by its own pane";
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 0);

  // The count starts afresh, so the check below covers just the events of the double click.
  clicks = 0;
  auto [w2, p2] = CellSpot(4, 2);
  DoubleClick(w2, p2);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(atDouble, std::make_pair(4, 2));
  EXPECT_EQ(clicks, 1) << "one Click for the first press; the double click's release is none";

  // A double click on a header cell leaves the header row current.
  auto [w3, p3] = CellSpot(0, 1);
  ASSERT_NE(w3, nullptr);
  DoubleClick(w3, p3);
  EXPECT_EQ(doubles, 2);
  EXPECT_EQ(atDouble, std::make_pair(0, 1));
}

// ---- scrolling -------------------------------------------------------------------------------

TEST_F(FlexGridShown, TopRowScrollsUnderAHeaderThatStays) {
  grid.setRedraw(false);
  grid.setRows(101);
  for (int r = 0; r <= 100; ++r) grid.setTextMatrix(r, 0, QString::number(r));
  grid.setRedraw(true);
  // Row 0 is fixed, so the first row that can scroll, row 1, is the top row to begin with.
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_TRUE(grid.RowIsVisible(1));
  EXPECT_FALSE(grid.RowIsVisible(80));

  grid.setTopRow(50);
  EXPECT_EQ(grid.TopRow(), 50);
  EXPECT_TRUE(grid.RowIsVisible(50));
  EXPECT_FALSE(grid.RowIsVisible(49));
  // A fixed row counts as visible wherever the grid is scrolled to, although it lies far above the
  // top row.
  EXPECT_TRUE(grid.RowIsVisible(0));
  // The header row is still what shows at the top of the grid.
  auto [w, p] = CellSpot(0, 0);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w, grid.viewport());
  // The point is mapped to the grid's coordinates so that it can be compared with the scrolling
  // viewport, which begins below the header pane.
  EXPECT_LT(w->mapTo(&grid, p).y(), grid.viewport()->geometry().top());

  // Paging: the first row not shown whole becomes the next top row.
  int next = 50;
  while (next <= 100 && grid.RowIsVisible(next)) ++next;
  // The loop also stops past row 100, the last one. This makes sure that it stopped at a row that
  // is cut off and not at the end of the grid.
  ASSERT_LE(next, 100);
  grid.setTopRow(next);
  EXPECT_TRUE(grid.RowIsVisible(next));
  EXPECT_FALSE(grid.RowIsVisible(next - 1));
}

TEST_F(FlexGridShown, ShapeChangesWhileShownKeepTheViewInStep) {
  grid.setRows(3);
  grid.setTextMatrix(2, 1, "b");
  grid.setTextMatrix(1, 1, "a");
  EXPECT_EQ(grid.verticalHeader()->count(), 3);
  grid.AddItem("x\tz");
  EXPECT_EQ(grid.verticalHeader()->count(), 4);
  grid.setRow(1);
  grid.setCol(1);
  grid.setRowSel(3);
  // Column 1 holds "a", "b" and the added "z" in rows 1 to 3, and Col and ColSel are both 1, so
  // descending order puts "z" in row 1.
  grid.setSort(FlexGrid::flexSortStringDescending);
  EXPECT_EQ(grid.model()->data(Index(grid, 1, 1)).toString(), "z");
  grid.setFixedRows(2);
  // A row that becomes fixed is hidden in the scrolling part, which keeps it from being drawn
  // there a second time.
  EXPECT_TRUE(grid.isRowHidden(1));
  grid.RemoveItem(3);
  EXPECT_EQ(grid.verticalHeader()->count(), 3);
  grid.setRows(1);
  // Two rows were fixed, and cutting the grid to one row lowers that to one as well.
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.verticalHeader()->count(), 1);
}

TEST_F(FlexGridShown, FixedColumnsStayWhenTheGridScrollsSideways) {
  // The bet list: three fixed columns, the first two of them hidden.
  grid.setCols(14);
  grid.setRows(30);
  // Eleven scrolling columns of 1500 twips are far wider than the 400 pixel grid, so there is
  // something to scroll sideways.
  for (int c = 0; c < 14; ++c) grid.setColWidth(c, 1500);
  grid.setColWidth(0, 0);
  grid.setColWidth(1, 0);
  grid.setFixedCols(3);
  for (int r = 0; r < 30; ++r) grid.setTextMatrix(r, 2, QString::number(r));
  QCoreApplication::processEvents();
  auto [w, p] = CellSpot(5, 2);
  ASSERT_NE(w, nullptr);
  const QPoint before = w->mapTo(&grid, p);
  EXPECT_LT(before.x(), grid.viewport()->geometry().left());

  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
  QCoreApplication::processEvents();
  auto [w2, p2] = CellSpot(5, 2);
  // The cell must be found in the same pane and, below, at the same point as before, so the fixed
  // column has not moved by a pixel.
  ASSERT_EQ(w2, w);
  EXPECT_EQ(w2->mapTo(&grid, p2), before);
  // The header row above the scrolling columns went along with them.
  const QTableView* top = qobject_cast<const QTableView*>(CellSpot(0, 13).first->parentWidget());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->horizontalScrollBar()->value(), grid.horizontalScrollBar()->value());

  // And the fixed column follows the rows up and down.
  grid.setTopRow(20);
  QCoreApplication::processEvents();
  auto [w3, p3] = CellSpot(20, 2);
  ASSERT_NE(w3, nullptr);
  EXPECT_EQ(qobject_cast<QTableView*>(w3->parentWidget())->rowAt(p3.y()), 20);
  EXPECT_EQ(grid.rowAt(p3.y()), 20) << "level with the same row of the scrolling part";
}

TEST_F(FlexGridShown, KeysMoveTheCurrentCellAndStretchTheBlock) {
  grid.setCols(4);
  grid.setRows(8);
  grid.setColWidth(2, 0);
  grid.setRow(2);
  grid.setCol(1);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.Row(), 3);
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.Col(), 3) << "the hidden column is skipped";
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.RowSel(), 5);
  // A plain key moves from Row, which is 3, and not from the far end of the block at 5. It also
  // collapses the block, so Row and RowSel both become 2.
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.RowSel(), 2);
  // Up from the first data row stays there: the header is no data.
  grid.setRow(1);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Row(), 1);

  std::vector<int> released;
  QString typed;
  QObject::connect(&grid, &FlexGrid::KeyUp, [&](int key, Qt::KeyboardModifiers) { released.push_back(key); });
  QObject::connect(&grid, &FlexGrid::KeyPress, [&](const QString& text) { typed += text; });
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_A);
  EXPECT_EQ(released, (std::vector<int>{Qt::Key_Return, Qt::Key_A}));
  // Return arrives as a carriage return and the A key without Shift as a small letter. KeyPress
  // delivers the typed text, while KeyUp delivers key codes.
  EXPECT_EQ(typed, "\ra");
}

}  // namespace
