#pragma once
// The grid control of the windows: a table of text cells addressed by row and column, with fixed
// (header) rows and columns, a current cell and a selected block, widths and heights in twips,
// per-cell alignment, colours and bold, sorting of a block of rows, merging of equal neighbours
// and Click / DblClick. Row 0 is an ordinary row of the table; the first FixedRows rows and
// FixedCols columns are drawn grey, stay in place when the grid scrolls and are never shown
// selected.
//
// Texts live in the grid's own compact model (one vector of strings per row, formats only where
// a cell has one), so filling a large grid costs little. While the grid is hidden or its Redraw is
// off, changes are only stored; the views pick them up in one go when it is shown or Redraw comes
// back on, which is what makes "hide, fill, show" cheap. A grid that is never shown (one that only
// sorts report rows) works entirely in that mode.
//
// Invalid rows and columns raise q::RuntimeError 30009 / 30010, invalid settings 380, so a window
// handler reports them as it reports any run-time error.
#include <QColor>
#include <QString>
#include <QTableView>
#include <memory>
#include <vector>

namespace plat {

class FlexGridModel;
class FlexGridPane;
class FlexGridDelegate;

class FlexGrid : public QTableView {
  Q_OBJECT

 public:
  // Cell alignment codes.
  enum AlignmentSettings {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // the default: numbers right, other text left, centred vertically
  };
  // Sort modes.
  enum SortSettings {
    flexSortNone = 0,
    flexSortGenericAscending = 1,  // both cells numbers: by value; otherwise as text, case ignored
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,  // leading-number value of each cell
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,  // character codes, case counting
    flexSortStringDescending = 8,
  };
  // Merge modes. Only the columns flagged with setMergeCol merge vertically, and only rows
  // flagged with setMergeRow merge along the row; fixed rows never merge.
  enum MergeCellsSettings {
    flexMergeNever = 0,
    flexMergeFree = 1,             // equal neighbours merge down flagged columns and along flagged rows
    flexMergeRestrictRows = 2,     // as Free, but along a row only where the row above merged there too
    flexMergeRestrictColumns = 3,  // down a column only where the flagged column to its left merged
                                   // too; nothing merges along rows
    flexMergeRestrictAll = 4,      // both restrictions
  };
  enum FillStyleSettings {
    flexFillSingle = 0,  // cell formats and Text go to the current cell
    flexFillRepeat = 1,  // ... to every cell of the selected block
  };
  enum HighLightSettings {
    flexHighlightNever = 0,
    flexHighlightAlways = 1,  // the default
    flexHighlightWithFocus = 2,
  };
  enum ErrorNumbers { ErrInvalidRow = 30009, ErrInvalidCol = 30010, ErrInvalidValue = 380 };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // Size. Rows and columns added are empty; rows and columns cut are gone with their texts and
  // formats. Two rows, two columns and one fixed row when created; no fixed column.
  int Rows() const;
  void setRows(int rows);
  int Cols() const;
  void setCols(int cols);
  int FixedRows() const;
  void setFixedRows(int rows);  // 0 .. Rows; Rows below FixedRows lowers FixedRows with it
  int FixedCols() const;
  void setFixedCols(int cols);

  // Cell texts.
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  QString Text() const;  // the current cell
  void setText(const QString& text);  // current cell, or the whole block with flexFillRepeat
  // Empties the text and the formats of every cell; sizes, widths, heights and merge flags stay.
  void Clear();
  // Adds a row at `index` (at the end when -1) whose cells take the tab-separated pieces of
  // `item` from column 0 on; RemoveItem takes a row out (fixed rows cannot be removed).
  void AddItem(const QString& item, int index = -1);
  void RemoveItem(int row);

  // Current cell and selected block: (Row, Col) is the corner the selection starts from,
  // (RowSel, ColSel) the other corner, in either direction. Setting Row or Col makes the
  // selection the current cell again; set RowSel and ColSel afterwards for a block.
  int Row() const;
  void setRow(int row);
  int Col() const;
  void setCol(int col);
  int RowSel() const;
  void setRowSel(int row);
  int ColSel() const;
  void setColSel(int col);

  // Column width and row height in twips; 0 hides, -1 restores the default.
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);

  // Formats of the current cell; the setters follow FillStyle. An invalid colour restores the
  // default look.
  int CellAlignment() const;
  void setCellAlignment(int alignment);
  QColor CellBackColor() const;
  void setCellBackColor(const QColor& color);
  QColor CellForeColor() const;
  void setCellForeColor(const QColor& color);
  bool CellFontBold() const;
  void setCellFontBold(bool bold);
  int FillStyle() const;
  void setFillStyle(int style);

  // Sorting. setSort sorts the rows of the selected block (Row to RowSel) with the block's
  // columns (Col to ColSel, left to right) as keys; when the block is one row only, every
  // non-fixed row is sorted. Sort(column, mode) does the same with `column` as the only key.
  // SortRows sorts exactly rows first..last (fixed rows left out) on columns firstCol..lastCol.
  // Equal rows keep their order; a row's formats, height and merge flag move with it.
  void setSort(int mode);
  void Sort(int column, int mode);
  void SortRows(int firstRow, int lastRow, int firstCol, int lastCol, int mode);

  // Merging of equal neighbouring cells (see MergeCellsSettings).
  int MergeCells() const;
  void setMergeCells(int mode);
  bool MergeCol(int col) const;
  void setMergeCol(int col, bool merge);
  bool MergeRow(int row) const;
  void setMergeRow(int row, bool merge);

  // Repaint switch: off while a grid is filled.
  bool Redraw() const;
  void setRedraw(bool redraw);

  // Scrolling: the first non-fixed row shown; whether a row is shown whole in the grid's area.
  int TopRow() const;
  void setTopRow(int row);
  bool RowIsVisible(int row) const;

  int HighLight() const;
  void setHighLight(int mode);

 signals:
  // A mouse click in the grid; a click on a cell has made it the current cell (and the whole
  // selection) first, a Shift+click has moved RowSel / ColSel to it instead.
  void Click();
  // A double click; the cell under the mouse is the current cell. The Click of the first press
  // came before it.
  void DblClick();
  void KeyUp(int key, Qt::KeyboardModifiers modifiers);
  void KeyPress(const QString& text);
  void GotFocus();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void updateGeometries() override;
  int sizeHintForRow(int row) const override;  // the row's own height, for the row header

 private:
  friend class FlexGridModel;
  friend class FlexGridDelegate;
  friend class FlexGridPane;

  struct ColumnInfo {
    int widthTwips = -1;
    bool merge = false;
  };

  bool Batched() const { return batchOpen_; }
  void SyncBatch();
  void ApplyLayout();
  void ApplyColumn(int col);
  void ApplyRow(int row);
  void ApplyFrame();
  void ApplySpans();
  void ScheduleSpans();
  void PlacePanes();
  void ScrollToTopRow(int row);
  void SelectionChanged();
  void AfterRowCountChange();
  // Runs a change of the table's shape: stored only while batched, otherwise the views are reset
  // around it and laid out again.
  template <typename F>
  void Reshape(F&& change);

  void CheckRow(int row) const;
  void CheckCol(int col) const;
  [[noreturn]] void Fail(int number, const char* description) const;
  int ColPixels(int col) const;
  int RowPixels(int row) const;
  int DefaultRowPixels() const;
  bool IsFixed(int row, int col) const;
  bool IsHighlighted(int row, int col) const;
  bool IsCurrent(int row, int col) const;
  template <typename F>
  void ForEachTargetCell(F&& apply);
  void PressCell(int row, int col, Qt::KeyboardModifiers modifiers);
  void DragTo(int row, int col);
  void MoveByKey(int key, Qt::KeyboardModifiers modifiers);

  FlexGridModel* model_ = nullptr;
  FlexGridDelegate* delegate_ = nullptr;
  FlexGridPane* topPane_ = nullptr;     // fixed rows over the scrolling columns
  FlexGridPane* leftPane_ = nullptr;    // fixed columns beside the scrolling rows
  FlexGridPane* cornerPane_ = nullptr;  // fixed rows x fixed columns
  std::vector<ColumnInfo> columns_;
  int fixedRows_ = 1;
  int fixedCols_ = 0;
  int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
  int topRow_ = 1;
  int mergeCells_ = flexMergeNever;
  int fillStyle_ = flexFillSingle;
  int highLight_ = flexHighlightAlways;
  bool redraw_ = true;
  bool batchOpen_ = false;
  bool holdingUpdates_ = false;
  bool spansPending_ = false;
  bool dragging_ = false;
  bool pressed_ = false;
  bool afterDouble_ = false;
};

}  // namespace plat
