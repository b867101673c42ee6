// The error reporter and its guard, the keep-changes question, centring, text selection and
// selection by item data.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>
#include <new>
#include <stdexcept>

#include "core/store.h"
#include "platform/window_helpers.h"
#include "platform/flexgrid.h"
#include "platform/list_click.h"
#include "platform/twips.h"
#include "support/ui_fixture.h"

namespace {

using qtest::UiTest;

// The start of each error message, up to the number. The boxes are compared as whole texts, so the
// line ends must match exactly, including the single line feed after the first pair.
constexpr const char* kErrorBoxStart = "The system has detected an unexpected error.\r\n\n";

class HandleErrorTest : public UiTest {};

// Guard runs the handler, turns what it throws into an error box and returns false. The statement
// after Raise must not run, which reachedEnd shows.
TEST_F(HandleErrorTest, GuardShowsTheErrorBoxAfterThreeBeepsAndStopsTheHandler) {
  QDialog dlg;
  bool reachedEnd = false;
  bool ok = q::Guard(&dlg, [&] {
    q::Raise(q::ErrSubscript, "Quendle");
    reachedEnd = true;
  });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(reachedEnd);
  ASSERT_EQ(ui.Boxes().size(), 1u);
  const qtest::ShownBox& box = ui.LastBox();
  // Raise was given only a number and a source; the description belongs to error 9 and is filled
  // in.
  EXPECT_EQ(box.Prompt, std::string(kErrorBoxStart) + "Error # 9:  Subscript out of range, Source:  Quendle");
  EXPECT_EQ(box.Style, q::vbOKOnly);  // OK only, no icon
  EXPECT_EQ(box.Title, "Quendle");
  // The shared event list also proves the order: all three beeps come before the box.
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", "beep", "beep", "box:" + box.Prompt}));
}

// What is thrown decides the number: bad_alloc becomes 7, another standard exception becomes 5
// with its own text, and anything else becomes 5 with the usual text for that number. The source
// is Quendle although none of them names one.
TEST_F(HandleErrorTest, OtherExceptionsBecomeRunTimeErrors) {
  QDialog dlg;
  q::Guard(&dlg, [] { throw std::bad_alloc(); });
  EXPECT_EQ(ui.LastBox().Prompt, std::string(kErrorBoxStart) + "Error # 7:  Out of memory, Source:  Quendle");
  q::Guard(&dlg, [] { throw std::logic_error("vector::at"); });
  EXPECT_EQ(ui.LastBox().Prompt, std::string(kErrorBoxStart) + "Error # 5:  vector::at, Source:  Quendle");
  q::Guard(&dlg, [] { throw 42; });
  EXPECT_EQ(ui.LastBox().Prompt,
            std::string(kErrorBoxStart) + "Error # 5:  Invalid procedure call or argument, Source:  Quendle");
  // Three errors with three beeps each; the count runs on through the whole test.
  EXPECT_EQ(ui.Beeps(), 9);
}

TEST_F(HandleErrorTest, AHandlerThatSucceedsShowsNothing) {
  QDialog dlg;
  int runs = 0;
  EXPECT_TRUE(q::Guard(&dlg, [&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ui.Boxes().empty());
  EXPECT_EQ(ui.Beeps(), 0);
}

// Qt keeps override cursors on a stack. Two are pushed, so taking off just one would still leave
// the wait cursor showing.
TEST_F(HandleErrorTest, RestoresTheDefaultPointer) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QDialog dlg;
  q::Guard(&dlg, [] { q::Raise(q::ErrOverflow); });
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The same call with the close flag hides the dialog but leaves frmMain visible. The third window
// goes through Guard without a flag and stays open, so closing has to be asked for.
TEST_F(HandleErrorTest, CloseFlagClosesTheWindowButNeverTheMainWindow) {
  QDialog dlg;
  dlg.setObjectName("frmSelectBettor");
  dlg.show();
  q::HandleError(&dlg, true, q::RuntimeError(5, "x", "Quendle"));
  EXPECT_FALSE(dlg.isVisible());

  QMainWindow main;
  main.setObjectName("frmMain");
  main.show();
  q::HandleError(&main, true, q::RuntimeError(5, "x", "Quendle"));
  EXPECT_TRUE(main.isVisible());

  QDialog kept;
  kept.setObjectName("frmEditBettor");
  kept.show();
  q::Guard(&kept, [] { q::Raise(q::ErrOverflow); });  // handlers pass False
  EXPECT_TRUE(kept.isVisible());
}

TEST_F(HandleErrorTest, CloseFlagClosesTheSubWindowOfAChildWindow) {
  QMainWindow main;
  main.setObjectName("frmMain");
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  auto* logo = new QWidget;
  logo->setObjectName("frmLogo");
  QMdiSubWindow* sub = area->addSubWindow(logo);
  main.show();
  sub->show();
  // The handler belongs to the inner widget, but it is the surrounding sub window that must go, or
  // an empty frame would be left in the area. The last argument is the close flag, which Guard
  // passes on.
  q::Guard(logo, [] { q::Raise(q::ErrSubscript); }, true);
  EXPECT_FALSE(sub->isVisible());
  EXPECT_TRUE(main.isVisible());
}

TEST_F(UiTest, AskKeepChangesUsesTheWindowCaption) {
  QDialog dlg;
  dlg.setWindowTitle("Edit Bettor");
  // With nothing changed the answer is 0 and the user is not disturbed: no beep, no box.
  EXPECT_EQ(q::AskKeepChanges(false, &dlg), 0);
  EXPECT_EQ(ui.Beeps(), 0);
  EXPECT_TRUE(ui.Boxes().empty());

  // The answer has to be set before the question is asked, because the call returns with it.
  ui.Answer(q::vbCancel);
  // An empty prompt stands for the standard question; a text of its own, as further down, replaces
  // it. The title is the window's caption in either case.
  EXPECT_EQ(q::AskKeepChanges(true, &dlg, ""), q::vbCancel);
  EXPECT_EQ(ui.LastBox().Prompt, "Do you wish to keep your changes?");
  EXPECT_EQ(ui.LastBox().Title, "Edit Bettor");
  EXPECT_EQ(ui.LastBox().Buttons(), q::vbYesNoCancel);
  EXPECT_EQ(ui.Beeps(), 1);

  ui.Answer(q::vbNo);
  EXPECT_EQ(q::AskKeepChanges(true, &dlg, "Keep the new racer?"), q::vbNo);
  EXPECT_EQ(ui.LastBox().Prompt, "Keep the new racer?");
}

// Main window at 1500, 750 twips (100, 50 px), 9000 by 7500 twips (600 by 500 px).
class CenterInMainTest : public UiTest {
 protected:
  // CenterInMain takes the main window's place from these shared values in twips. The dialog tests
  // therefore need no main window at all, only these four numbers.
  void SetUp() override {
    if (plat::LogicalDpiX() != 96 || plat::LogicalDpiY() != 96) GTEST_SKIP() << "needs a 96 dpi screen";
    q::g.MainLeft = 1500;
    q::g.MainTop = 750;
    q::g.MainWidth = 9000;
    q::g.MainHeight = 7500;
  }
};

TEST_F(CenterInMainTest, ADialogIsPlacedInTheMainWindowsRectangle) {
  QDialog dlg;
  dlg.resize(200, 100);  // 3000 by 1500 twips
  q::CenterInMain(&dlg);
  // left = (9000 - 3000) / 2 = 3000, top = (7500 - 1500 - 1500) / 2 = 2250, from the main window's corner
  EXPECT_EQ(dlg.pos(), QPoint(100 + 200, 50 + 150));
  EXPECT_EQ(dlg.size(), QSize(200, 100));
}

// Centring would give a negative offset here, and that is raised to 0. For the tall dialog (7500 -
// 1500 - 6300) / 2 = -150, so its top is the main window's own, 50. For the wide one (9000 -
// 10500) / 2 = -750, so its left is 100. The other direction is still centred.
TEST_F(CenterInMainTest, TooTallOrTooWideGoesToTheEdge) {
  QDialog tall;
  tall.resize(200, 420);  // 6300 twips: more than 7500 - 1500
  q::CenterInMain(&tall);
  EXPECT_EQ(tall.pos(), QPoint(100 + 200, 50));

  QDialog wide;
  wide.resize(700, 100);  // wider than the main window
  q::CenterInMain(&wide);
  EXPECT_EQ(wide.pos(), QPoint(100, 50 + 150));
}

TEST_F(CenterInMainTest, AChildWindowIsPlacedInTheClientArea) {
  QMainWindow main;
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  auto* logo = new QWidget;
  QMdiSubWindow* sub = area->addSubWindow(logo);
  sub->resize(300, 100);  // 4500 by 1500 twips
  main.show();
  // The inner widget is passed, but the sub window around it is what moves. Its position counts
  // from the area, so the main window's 100 and 50 pixels are not added: 2250 / 15 = 150 both
  // ways.
  q::CenterInMain(logo);
  // left = (9000 - 4500) / 2 = 2250, top = 2250, in the client area whatever the main window's place
  EXPECT_EQ(sub->pos(), QPoint(150, 150));
}

TEST_F(UiTest, CenterOnScreenCentresOnTheWindowsScreen) {
  QDialog dlg;
  dlg.resize(200, 100);
  q::CenterOnScreen(&dlg);
  QRect screen = dlg.screen()->geometry();
  // The screen's own corner is added, since a screen need not begin at 0, 0.
  EXPECT_EQ(dlg.pos(), QPoint(screen.left() + (screen.width() - 200) / 2, screen.top() + (screen.height() - 100) / 2));
}

TEST_F(UiTest, SelectAllTextSelectsTheWholeText) {
  QLineEdit edit("12.50");
  // Puts the cursor in the middle, so that a selection running only from the cursor to the end
  // would give ".50" and fail.
  edit.setCursorPosition(2);
  q::SelectAllText(&edit);
  EXPECT_EQ(edit.selectedText(), "12.50");

  QComboBox combo;
  combo.setEditable(true);
  combo.setEditText("Horse");
  q::SelectAllText(&combo);
  EXPECT_EQ(combo.lineEdit()->selectedText(), "Horse");

  QPlainTextEdit memo("two\nlines");
  q::SelectAllText(&memo);
  // QTextCursor returns the break between paragraphs as U+2029, not as a line feed.
  EXPECT_EQ(memo.textCursor().selectedText(), QString("two") + QChar(0x2029) + "lines");

  QPushButton button("OK");
  try {
    q::SelectAllText(&button);
    FAIL() << "a button has no text to select";
  } catch (const q::RuntimeError& e) {
    EXPECT_EQ(e.Number, 438);
  }
}

// Lists carry record numbers in their item data; selecting by value fires Click every time.
class SelectByItemDataTest : public UiTest {
 protected:
  // Both lists hold the numbers 3, 7 and 12, as int in the combo and as 16-bit numbers in the
  // list, so a match has to go by value and not by type. The handlers are connected after filling,
  // because the first item added to a combo becomes current and that change is not wanted in
  // clicks.
  void SetUp() override {
    for (int race : {3, 7, 12}) combo.addItem(QString("Race %1").arg(race), race);
    for (int race : {3, 7, 12}) {
      auto* item = new QListWidgetItem(QString("Race %1").arg(race), &list);
      item->setData(Qt::UserRole, static_cast<qint16>(race));  // a 16-bit number matches too
    }
    QObject::connect(plat::ListClick::Of(&combo), &plat::ListClick::Click, [this] { clicks.push_back(combo.currentIndex()); });
    QObject::connect(plat::ListClick::Of(&list), &plat::ListClick::Click, [this] { clicks.push_back(list.currentRow()); });
  }
  QComboBox combo;
  QListWidget list;
  std::vector<int> clicks;
};

// The second call for 7 changes nothing in the combo, where Qt's own change signal would stay
// silent, yet it must add another 1 to clicks. The 12LL shows that wider numbers match as well.
TEST_F(SelectByItemDataTest, ComboSelectsTheMatchAndClicksEvenWhenAlreadySelected) {
  EXPECT_EQ(q::SelectByItemData(&combo, 7), 1);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(q::SelectByItemData(&combo, 7), 1);
  EXPECT_EQ(q::SelectByItemData(&combo, 12LL), 2);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2}));
}

TEST_F(SelectByItemDataTest, ListSelectsTheMatchAndClicksEvenWhenAlreadySelected) {
  EXPECT_EQ(q::SelectByItemData(&list, 3), 0);
  EXPECT_EQ(q::SelectByItemData(&list, 3), 0);
  EXPECT_TRUE(list.item(0)->isSelected());
  EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
}

TEST_F(SelectByItemDataTest, NoMatchLeavesNothingSelected) {
  // Selects something first, so that the -1 below is a real change. These clicks are then cleared,
  // and each failed search must still add one Click of its own, with -1 as the current row.
  q::SelectByItemData(&combo, 7);
  q::SelectByItemData(&list, 7);
  clicks.clear();
  EXPECT_EQ(q::SelectByItemData(&combo, 99), -1);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(q::SelectByItemData(&list, 99), -1);
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_TRUE(list.selectedItems().isEmpty());
  EXPECT_EQ(clicks, (std::vector<int>{-1, -1}));
}

// Searches for 0, the value that an item without data counts as; with no items at all the result
// must still be -1.
TEST_F(UiTest, SelectByItemDataOnAnEmptyListSelectsNothing) {
  QComboBox combo;
  EXPECT_EQ(q::SelectByItemData(&combo, 0), -1);
  EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(UiTest, AnItemWithoutDataCountsAsZero) {
  QComboBox combo;
  combo.addItem("All races");
  combo.addItem("Race 1", 1);
  // Moves off the first item, which became current when it was added, so that finding 0 has to
  // bring it back.
  EXPECT_EQ(q::SelectByItemData(&combo, 1), 1);
  EXPECT_EQ(q::SelectByItemData(&combo, 0), 0);
}

TEST_F(UiTest, ClickFiresOnceForAChangeByCode) {
  QComboBox combo;
  combo.addItems({"a", "b"});
  int clicks = 0;
  QObject::connect(plat::ListClick::Of(&combo), &plat::ListClick::Click, [&] { ++clicks; });
  combo.setCurrentIndex(1);
  EXPECT_EQ(clicks, 1);
  // Of returns the same object each time for a list. A new one per call would let a single change
  // be reported once for each of them.
  EXPECT_EQ(plat::ListClick::Of(&combo), plat::ListClick::Of(&combo));  // one Click per list
}

class GridAlignTest : public UiTest {
 protected:
  void SetUp() override {
    grid.setRows(4);
    grid.setCols(3);
  }
  // The alignment of every cell, row by row.
  std::vector<std::vector<int>> Alignments() {
    std::vector<std::vector<int>> out;
    for (int r = 0; r < grid.Rows(); ++r) {
      out.emplace_back();
      for (int c = 0; c < grid.Cols(); ++c) {
        grid.setRow(r);
        grid.setCol(c);
        out.back().push_back(grid.CellAlignment());
      }
    }
    return out;
  }
  plat::FlexGrid grid;
};

TEST_F(GridAlignTest, MinusOneMeansToTheEndOfTheGrid) {
  std::vector<std::vector<int>> before = Alignments();
  // The four limits are passed by reference and changed by the call, so they must be variables.
  // Here -1 becomes 2, the last of three columns.
  int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = -1;
  q::CenterGridCells(grid, firstRow, lastRow, firstCol, lastCol);
  EXPECT_EQ(lastCol, 2);  // the caller's variable is clamped too
  std::vector<std::vector<int>> after = Alignments();
  EXPECT_EQ(after[0], (std::vector<int>{4, 4, 4}));
  // Only row 0 was in the block; the other rows must keep the alignment they had before.
  for (int r = 1; r < 4; ++r) EXPECT_EQ(after[r], before[r]) << r;
}

TEST_F(GridAlignTest, TheBlockIsClampedIntoTheGridAndTheCurrentCellEndsOnItsLastCell) {
  // With 4 rows and 3 columns, -5 becomes 0, 99 becomes 3 and 7 becomes 2, while the first column,
  // 1, is already inside.
  int firstRow = -5, lastRow = 99, firstCol = 1, lastCol = 7;
  q::RightAlignGridCells(grid, firstRow, lastRow, firstCol, lastCol);
  EXPECT_EQ(firstRow, 0);
  EXPECT_EQ(lastRow, 3);
  EXPECT_EQ(lastCol, 2);
  // Read before Alignments runs, since that moves the current cell itself.
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  std::vector<std::vector<int>> after = Alignments();
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(after[r][1], 7) << r;
    EXPECT_EQ(after[r][2], 7) << r;
    // Column 0 lies outside the block and must not be touched.
    EXPECT_NE(after[r][0], 7) << r;
  }
}

}  // namespace
