/*
 * Implements a table widget that stores its cell texts, formats and row data in one model and
 * shows that model through four views: the scrolling table itself and three panes over its edges
 * for the fixed rows and columns. Setters check their arguments, change the model or the grid's
 * own fields, then tell the views. While the grid is hidden or its redraw is off, a model reset
 * stays open and changes are only stored; closing it lays out every view at once. Selection is
 * kept as two corner cells and painted by the delegate, not by Qt's selection model.
 */
#include "platform/flexgrid.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "platform/twips.h"

namespace plat {

namespace {

// What a column is wide when no width was set, like the classic grid's default.
constexpr int kDefaultColTwips = 960;

// Colours count only when their flag is set, because every QRgb value, 0 included, is a possible
// colour and none can stand for "not set".
struct CellFormat {
  QRgb back = 0;
  QRgb fore = 0;
  qint8 align = -1;  // -1: general
  bool hasBack = false;
  bool hasFore = false;
  bool bold = false;
};

// The unique_ptr makes a row move-only, so sorting and vector growth move rows whole, with texts,
// formats, height and merge flag together. The length of cells, and of formats when present, must
// equal the model's column count.
struct GridRow {
  explicit GridRow(int cols) : cells(static_cast<size_t>(cols)) {}
  std::vector<QString> cells;
  // Only rows with a formatted cell carry formats, so a plain text grid stays small.
  std::unique_ptr<std::vector<CellFormat>> formats;
  // Negative means no height was set, so the row follows the font; 0 hides the row.
  int heightTwips = -1;
  bool merge = false;
};

bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Whether the whole text reads as one number (blanks around it allowed): what the generic sort and
// the general alignment treat as a number. The value is then what the leading-number rule reads.
bool IsNumberText(const QString& s) {
  qsizetype i = 0, n = s.size();
  while (i < n && (s[i] == u' ' || s[i] == u'\t')) ++i;
  while (n > i && (s[n - 1] == u' ' || s[n - 1] == u'\t')) --n;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
  bool digits = false;
  // Commas are let through after the first digit without a check of their grouping: "1,234" and
  // "12,3" both pass, while ",5" stops here at once and fails.
  while (i < n && (IsAsciiDigit(s[i]) || (s[i] == u',' && digits))) {
    if (IsAsciiDigit(s[i])) digits = true;
    ++i;
  }
  // Digits may stand on either side of the point, so "5." and ".5" are numbers, but "." alone is
  // not, since no digit was seen.
  if (i < n && s[i] == u'.') {
    ++i;
    while (i < n && IsAsciiDigit(s[i])) {
      digits = true;
      ++i;
    }
  }
  // Reaching n means nothing was left over: "12 kg" stops at the blank after the 2 and counts as
  // text, as does "1e5" at the letter.
  return digits && i == n;
}

double NumberOf(const QString& s) { return q::Val(s.toStdString()); }

// The stored -1 matches no case and lands in the default, where the text decides: "12.50" goes to
// the right, "Total" to the left, both centred vertically.
Qt::Alignment AlignmentFlags(int code, const QString& text) {
  switch (code) {
    case FlexGrid::flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case FlexGrid::flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case FlexGrid::flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case FlexGrid::flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case FlexGrid::flexAlignCenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case FlexGrid::flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case FlexGrid::flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case FlexGrid::flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexGrid::flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return (IsNumberText(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  }
}

// Bottom-up merge sort of row numbers: stable, and safe with a comparison that is not a strict
// weak order (the generic sort's mix of numbers and text need not be transitive), which
// std::stable_sort does not promise.
template <typename Less>
void MergeSort(std::vector<int>& v, Less less) {
  const size_t n = v.size();
  std::vector<int> tmp(n);
  // Each pass merges neighbouring sorted runs of `width` from v into tmp and swaps the two, so v
  // holds the result after the last pass. Five items take passes of width 1, 2 and 4.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      // Both bounds are cut at n, so a run without a partner has mid == hi and is just copied. The
      // right item is taken only when it is strictly less, which keeps equal items in their old
      // order.
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) tmp[k++] = less(v[j], v[i]) ? v[j++] : v[i++];
      while (i < mid) tmp[k++] = v[i++];
      while (j < hi) tmp[k++] = v[j++];
    }
    v.swap(tmp);
  }
}

// One cell prepared for comparing, so that folding and number reading happen once per cell and not
// once per comparison.
struct SortKey {
  QString text;  // case-folded for the modes that ignore case
  double number = 0;
  bool isNumber = false;
};

int CompareKeys(const SortKey& a, const SortKey& b, int mode) {
  switch (mode) {
    case FlexGrid::flexSortGenericAscending:
    case FlexGrid::flexSortGenericDescending:
      // A number against a text is compared as text, which can go in a circle: 9 is before 10 as
      // numbers, "10" before "5x" as text, and "5x" before "9" as text. MergeSort still ends with
      // such an order.
      if (a.isNumber && b.isNumber) return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
      return a.text.compare(b.text);
    case FlexGrid::flexSortNumericAscending:
    case FlexGrid::flexSortNumericDescending:
      return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    default:
      return a.text.compare(b.text);
  }
}

}  // namespace

// The grid's storage, seen by the views as a table model. Everything about cells lives here; the
// grid changes it and tells the views (or not, while it is batched).
class FlexGridModel : public QAbstractTableModel {
 public:
  // The grid starts with two rows of two columns. The grid's own columns_ has to start with the
  // same two.
  explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {
    rows.reserve(2);
    rows.emplace_back(cols);
    rows.emplace_back(cols);
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols; }
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

  QVariant data(const QModelIndex& index, int role) const override {
    const int r = index.row(), c = index.column();
    if (!index.isValid() || r < 0 || r >= rowCount() || c < 0 || c >= cols) return {};
    const GridRow& row = rows[static_cast<size_t>(r)];
    // Null for a row in which no cell was ever formatted, so each role below tests f before using
    // it.
    const CellFormat* f = row.formats ? &(*row.formats)[static_cast<size_t>(c)] : nullptr;
    const bool fixed = grid_->IsFixed(r, c);
    switch (role) {
      case Qt::DisplayRole: return row.cells[static_cast<size_t>(c)];
      case Qt::TextAlignmentRole:
        return static_cast<int>(AlignmentFlags(f ? f->align : -1, row.cells[static_cast<size_t>(c)]));
      case Qt::BackgroundRole:
        // A cell's own colour wins over the look of a fixed cell, which comes from the palette. An
        // ordinary cell without a colour gives an empty value, and the view then uses its own.
        if (f && f->hasBack) return QBrush(QColor::fromRgba(f->back));
        if (fixed) return grid_->palette().brush(QPalette::Button);
        return {};
      case Qt::ForegroundRole:
        if (f && f->hasFore) return QBrush(QColor::fromRgba(f->fore));
        if (fixed) return grid_->palette().brush(QPalette::ButtonText);
        return {};
      case Qt::FontRole:
        if (f && f->bold) {
          QFont font = grid_->font();
          font.setBold(true);
          return font;
        }
        return {};
      case Qt::ToolTipRole:
        // The cells carry the grid's own tool tip, which the view would otherwise keep to itself.
        if (!grid_->toolTip().isEmpty()) return grid_->toolTip();
        return {};
      default: return {};
    }
  }

  // The row heights for the views' row headers, so they size every row in one pass.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Hands out the same height as sizeHintForRow, so both places from which a row header can
    // learn a row's size agree.
    if (orientation == Qt::Vertical && role == Qt::SizeHintRole && section >= 0 && section < rowCount())
      return QSize(0, grid_->RowPixels(section));
    return QAbstractTableModel::headerData(section, orientation, role);
  }

  const CellFormat* Format(int r, int c) const {
    const auto& f = rows[static_cast<size_t>(r)].formats;
    return f ? &(*f)[static_cast<size_t>(c)] : nullptr;
  }
  // Creates the formats of the whole row at the first write to one of its cells. Use Format for
  // reading, since this call would allocate for every row it touches.
  CellFormat& FormatForWrite(int r, int c) {
    auto& f = rows[static_cast<size_t>(r)].formats;
    if (!f) f = std::make_unique<std::vector<CellFormat>>(static_cast<size_t>(cols));
    return (*f)[static_cast<size_t>(c)];
  }
  QString& Cell(int r, int c) { return rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)]; }
  const QString& Cell(int r, int c) const { return rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)]; }

  void ResizeRows(int n) {
    if (n < rowCount()) {
      rows.erase(rows.begin() + n, rows.end());
    } else {
      // Grow geometrically: windows add their rows one at a time.
      if (static_cast<size_t>(n) > rows.capacity()) rows.reserve(std::max(static_cast<size_t>(n), 2 * rows.capacity()));
      while (rowCount() < n) rows.emplace_back(cols);
    }
  }
  // Cells, formats and cols change together here, because data() checks an index only against cols
  // before it reads both vectors. Columns cut off lose their texts; new ones start blank and
  // unformatted.
  void ResizeCols(int n) {
    for (GridRow& row : rows) {
      row.cells.resize(static_cast<size_t>(n));
      if (row.formats) row.formats->resize(static_cast<size_t>(n));
    }
    cols = n;
  }

  void CellsChanged(int r0, int c0, int r1, int c1) {
    // An empty range comes from clearing a grid without rows or columns, where the last number is
    // -1. In a batch the open reset already makes the views read everything again.
    if (grid_->Batched() || r0 > r1 || c0 > c1) return;
    emit dataChanged(index(r0, c0), index(r1, c1));
  }
  // These wrappers open the protected notices of QAbstractItemModel to the grid. Each Begin must
  // come before the rows change and its End after, with nothing else announced between them.
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void BeginInsert(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
  void EndInsert() { endInsertRows(); }
  void BeginRemove(int first, int last) { beginRemoveRows(QModelIndex(), first, last); }
  void EndRemove() { endRemoveRows(); }

  std::vector<GridRow> rows;
  int cols = 2;

 private:
  FlexGrid* grid_;
};

// One of the three panes that keep the fixed rows and columns in place over the scrolling part.
class FlexGridPane : public QTableView {
 public:
  explicit FlexGridPane(FlexGrid* grid) : QTableView(grid), grid_(grid) {
    // Panes never take the focus, so the keys go on reaching the grid even after a click on a
    // fixed cell.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setAutoScroll(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Qt's style sets a larger minimum, which would widen columns and rows that are meant to be
    // only a pixel or so thick.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
  }
  // Makes the protected updateGeometries reachable, so the grid can renew a pane's scroll ranges
  // after moving it.
  void Relayout() { updateGeometries(); }
  int sizeHintForRow(int row) const override { return grid_->RowPixels(row); }

 private:
  const FlexGrid* grid_;
};

// Paints the grid's own selection: the block is highlighted except its starting cell, which gets
// the focus frame, and fixed cells are never shown selected.
class FlexGridDelegate : public QStyledItemDelegate {
 public:
  explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    // What the view thinks of selection and focus is dropped first; only the grid's two corner
    // cells decide. All four views share this delegate, so a cell looks the same whichever view
    // draws it.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (grid_->IsHighlighted(index.row(), index.column())) opt.state |= QStyle::State_Selected;
    if (grid_->hasFocus() && grid_->IsCurrent(index.row(), index.column())) opt.state |= QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, opt, index);
  }

 private:
  FlexGrid* grid_;
};

// ---------------------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
  model_ = new FlexGridModel(this);
  delegate_ = new FlexGridDelegate(this);
  // Must have as many entries as the model has columns before setModel, as widths are looked up
  // here by column number.
  columns_.resize(2);

  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionsClickable(false);
  setCornerButtonEnabled(false);
  setModel(model_);
  setItemDelegate(delegate_);

  topPane_ = new FlexGridPane(this);
  leftPane_ = new FlexGridPane(this);
  cornerPane_ = new FlexGridPane(this);
  for (FlexGridPane* pane : {topPane_, leftPane_, cornerPane_}) {
    pane->setModel(model_);
    pane->setItemDelegate(delegate_);
    // Mouse and wheel events of the panes come to eventFilter, which treats them as if they had
    // hit the grid.
    pane->viewport()->installEventFilter(this);
    pane->hide();
  }
  // The panes follow the scrolling part: the fixed rows sideways, the fixed columns up and down.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, topPane_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, leftPane_->verticalScrollBar(), &QScrollBar::setValue);
  // A pane's scroll bar cuts a value to its present range. When the table scrolls before the
  // pane's range has grown, the value would be cut short, so it is copied again once the range
  // changes.
  connect(topPane_->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
          [this] { topPane_->horizontalScrollBar()->setValue(horizontalScrollBar()->value()); });
  connect(leftPane_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
          [this] { leftPane_->verticalScrollBar()->setValue(verticalScrollBar()->value()); });

  SyncBatch();  // not shown yet: store only
}

FlexGrid::~FlexGrid() = default;

// ---- batching --------------------------------------------------------------------------------

void FlexGrid::SyncBatch() {
  // Two conditions that differ for a hidden grid. Visible with redraw off: painting is held and
  // the batch is open. Hidden: only the batch is open. Visible with redraw on: neither.
  const bool hold = !redraw_ && isVisible();
  if (hold != holdingUpdates_) {
    holdingUpdates_ = hold;
    setUpdatesEnabled(!hold);
  }
  const bool want = !redraw_ || !isVisible();
  if (want == batchOpen_) return;
  if (want) {
    // Has to be read before batchOpen_ is set, since TopRow then stops asking the view and returns
    // this stored value.
    topRow_ = TopRow();
    model_->BeginReset();
    batchOpen_ = true;
  } else {
    // Cleared before the reset ends, because ApplyLayout and ScrollToTopRow do nothing to the
    // views while it is set. The order after that matters too: rows need their heights before the
    // scroll position of the top row can be worked out.
    batchOpen_ = false;
    model_->EndReset();
    ApplyLayout();
    ScrollToTopRow(topRow_);
  }
}

// Runs a change that may alter the grid's shape or move rows about, inside a full model reset. In
// a batch the reset is already open and must not be nested, so only the change is made; closing
// the batch does the layout.
template <typename F>
void FlexGrid::Reshape(F&& change) {
  if (batchOpen_) {
    change();
    return;
  }
  // Remembered as a row number and not in pixels, since the change may alter the heights above it.
  // A reset sends the views back to the start, so both positions are put back after the layout.
  const int top = TopRow();
  const int hScroll = horizontalScrollBar()->value();
  model_->BeginReset();
  change();
  model_->EndReset();
  ApplyLayout();
  ScrollToTopRow(top);
  horizontalScrollBar()->setValue(hScroll);
}

void FlexGrid::showEvent(QShowEvent* event) {
  // By the time Qt delivers this event isVisible() tells the new state, which is what SyncBatch
  // goes by. The first showing thus closes the batch opened in the constructor.
  QTableView::showEvent(event);
  SyncBatch();
}

void FlexGrid::hideEvent(QHideEvent* event) {
  QTableView::hideEvent(event);
  SyncBatch();
}

void FlexGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) ApplyLayout();  // the default row height follows the font
}

bool FlexGrid::Redraw() const { return redraw_; }

void FlexGrid::setRedraw(bool redraw) {
  redraw_ = redraw;
  SyncBatch();
}

// ---- layout of the views ---------------------------------------------------------------------

int FlexGrid::DefaultRowPixels() const { return fontMetrics().height() + 4; }

// Three cases: negative is the default width, 0 is hidden, and anything else gives at least one
// pixel, so a narrow column does not round away to nothing.
int FlexGrid::ColPixels(int col) const {
  const int tw = columns_[static_cast<size_t>(col)].widthTwips;
  if (tw < 0) return TwipsToPixelsX(kDefaultColTwips);
  if (tw == 0) return 0;
  return std::max(1, TwipsToPixelsX(tw));
}

int FlexGrid::RowPixels(int row) const {
  const int tw = model_->rows[static_cast<size_t>(row)].heightTwips;
  if (tw < 0) return DefaultRowPixels();
  if (tw == 0) return 0;
  return std::max(1, TwipsToPixelsY(tw));  // a thin separator row stays visible
}

// Each column is shown either by the table and the top pane or by the left and corner panes, never
// by both pairs. Width 0 is done by hiding, and the size is then left alone.
void FlexGrid::ApplyColumn(int col) {
  if (batchOpen_) return;
  const int px = ColPixels(col);
  const bool fixed = col < fixedCols_;
  for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(topPane_)}) {
    v->setColumnHidden(col, px == 0 || fixed);
    if (px > 0) v->setColumnWidth(col, px);
  }
  for (QTableView* v : {static_cast<QTableView*>(leftPane_), static_cast<QTableView*>(cornerPane_)}) {
    v->setColumnHidden(col, px == 0 || !fixed);
    if (px > 0) v->setColumnWidth(col, px);
  }
}

// The table and the left pane share the scrolling rows and must get the same heights, or their
// lines would no longer meet.
void FlexGrid::ApplyRow(int row) {
  if (batchOpen_) return;
  const int px = RowPixels(row);
  const bool fixed = row < fixedRows_;
  for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(leftPane_)}) {
    v->setRowHidden(row, px == 0 || fixed);
    if (px > 0) v->setRowHeight(row, px);
  }
  // The top and corner panes skip the other rows without hiding them: these panes are just as high
  // as the fixed rows and are not scrolled down, so later rows lie below their edge.
  if (fixed) {
    for (QTableView* v : {static_cast<QTableView*>(topPane_), static_cast<QTableView*>(cornerPane_)}) {
      v->setRowHidden(row, px == 0);
      if (px > 0) v->setRowHeight(row, px);
    }
  }
}

void FlexGrid::ApplyFrame() {
  if (batchOpen_) return;
  // Room for the panes is the sum of the fixed sizes: two fixed rows of 20 pixels make a header 40
  // high. Call this after any change to the size of a fixed row or column.
  int left = 0, top = 0;
  for (int c = 0; c < fixedCols_; ++c) left += ColPixels(c);
  for (int r = 0; r < fixedRows_; ++r) top += RowPixels(r);
  // The table's own headers, never seen, hold the room for the panes: the table then keeps its
  // margins and scroll ranges right by itself.
  verticalHeader()->setFixedWidth(left);
  verticalHeader()->setVisible(left > 0);
  horizontalHeader()->setFixedHeight(top);
  horizontalHeader()->setVisible(top > 0);
  topPane_->setVisible(top > 0);
  leftPane_->setVisible(left > 0);
  cornerPane_->setVisible(top > 0 && left > 0);
  updateGeometries();
}

// Replaces Qt's measuring of cell contents, so that resizing to contents gives a row the height
// set for it. An unknown row gets -1, Qt's way of saying no hint.
int FlexGrid::sizeHintForRow(int row) const { return row >= 0 && row < Rows() ? RowPixels(row) : -1; }

void FlexGrid::ApplyLayout() {
  if (batchOpen_) return;
  const int defRow = DefaultRowPixels(), defCol = TwipsToPixelsX(kDefaultColTwips);
  for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(topPane_),
                        static_cast<QTableView*>(leftPane_), static_cast<QTableView*>(cornerPane_)}) {
    // Rows inserted later through the model's insert notice take this size by themselves. That is
    // right for them, as a new row has no height of its own, so setRows and AddItem need no
    // ApplyRow.
    v->verticalHeader()->setDefaultSectionSize(defRow);
    v->horizontalHeader()->setDefaultSectionSize(defCol);
  }
  for (int c = 0; c < Cols(); ++c) ApplyColumn(c);
  // After a reset every row is shown: the fixed rows and those of no height are hidden one by
  // one (there are few), then every row of the scrolling part takes its height in one pass of
  // its row header. One call per row would make the header place every row after it each time.
  for (int r = 0; r < Rows(); ++r) {
    if (r < fixedRows_) {
      ApplyRow(r);
    } else if (model_->rows[static_cast<size_t>(r)].heightTwips == 0) {
      for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(leftPane_)}) v->setRowHidden(r, true);
    }
  }
  for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(leftPane_)})
    v->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
  viewport()->update();
  ApplyFrame();
  ApplySpans();
}

void FlexGrid::PlacePanes() {
  // Setting the model in the constructor can bring Qt here before the panes exist.
  if (!topPane_ || !leftPane_ || !cornerPane_) return;
  const QRect vp = viewport()->geometry();
  // The margins are the room the table left for its headers. With a viewport at (50, 20) of 300 by
  // 200 and margins of 50 and 20, the top pane gets (50, 0) at 300 by 20, the left pane (0, 20) at
  // 50 by 200 and the corner (0, 0) at 50 by 20.
  const QMargins m = viewportMargins();
  topPane_->setGeometry(vp.left(), vp.top() - m.top(), vp.width(), m.top());
  leftPane_->setGeometry(vp.left() - m.left(), vp.top(), m.left(), vp.height());
  cornerPane_->setGeometry(vp.left() - m.left(), vp.top() - m.top(), m.left(), m.top());
  for (FlexGridPane* pane : {topPane_, leftPane_, cornerPane_}) {
    // Raised over the table's own headers, which occupy the same places.
    pane->raise();
    pane->Relayout();
  }
  topPane_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  leftPane_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void FlexGrid::updateGeometries() {
  // The base call comes first because it sets the viewport margins that PlacePanes reads.
  QTableView::updateGeometries();
  PlacePanes();
}

// ---- merging ---------------------------------------------------------------------------------

void FlexGrid::ScheduleSpans() {
  // Gathers any number of changes into one pass when the event loop next runs, since ApplySpans
  // walks the whole grid. In a batch nothing is scheduled: the layout at its end builds the spans
  // anyway.
  if (batchOpen_ || spansPending_) return;
  spansPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // The flag is already down when a layout built the spans in the meantime, and the timer then
    // has nothing left to do.
    if (spansPending_) ApplySpans();
  });
}

void FlexGrid::ApplySpans() {
  spansPending_ = false;
  if (batchOpen_) return;
  // Spans are rebuilt from nothing each time, so switching merging off needs only this part. The
  // top and corner panes have none, because both passes below start after the fixed rows.
  clearSpans();
  leftPane_->clearSpans();
  if (mergeCells_ == flexMergeNever) return;
  const int rows = Rows(), cols = Cols();
  const bool restrictCols = mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll;
  const bool restrictRows = mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll;
  const bool alongRows = mergeCells_ != flexMergeRestrictColumns;
  // Fixed columns are hidden in the table and shown by the left pane, so a span has to go to the
  // view that shows its cells.
  auto setSpanIn = [this](int r, int c, int rowSpan, int colSpan) {
    if (c < fixedCols_)
      leftPane_->setSpan(r, c, rowSpan, colSpan);
    else
      setSpan(r, c, rowSpan, colSpan);
  };

  // Down the flagged columns: runStart[r] is the first row of the run that row r belongs to.
  std::vector<int> prevRun(static_cast<size_t>(std::max(rows, 0))), run(prevRun.size());
  std::vector<char> inColumnSpan;
  // One mark for every cell, row by row, set where a column span lies. The second pass needs it
  // because Qt's table spans must not overlap.
  if (alongRows) inColumnSpan.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0);
  bool leftMerged = false;  // whether column c - 1 is a flagged column (its runs are in prevRun)
  for (int c = 0; c < cols; ++c) {
    if (!columns_[static_cast<size_t>(c)].merge) {
      leftMerged = false;
      continue;
    }
    for (int r = fixedRows_; r < rows; ++r) {
      // In a restricted mode a run may not cross a break in the flagged column to its left. With A
      // A B B on the left and x x x x here, the left runs are 0 0 2 2, so this column gives two
      // spans of two rows and not one of four.
      const bool join = r > fixedRows_ && model_->Cell(r, c) == model_->Cell(r - 1, c) &&
                        (!restrictCols || !leftMerged || prevRun[static_cast<size_t>(r)] == prevRun[static_cast<size_t>(r - 1)]);
      run[static_cast<size_t>(r)] = join ? run[static_cast<size_t>(r - 1)] : r;
    }
    for (int r = fixedRows_; r < rows;) {
      int end = r + 1;
      while (end < rows && run[static_cast<size_t>(end)] == r) ++end;
      // A run of one row is left as an ordinary cell and stays free for the pass along the rows.
      if (end - r > 1) {
        setSpanIn(r, c, end - r, 1);
        if (alongRows)
          for (int k = r; k < end; ++k) inColumnSpan[static_cast<size_t>(k) * static_cast<size_t>(cols) + static_cast<size_t>(c)] = 1;
      }
      r = end;
    }
    // This column's runs become the left neighbour's for the next column. An unflagged column
    // between them clears leftMerged, so runs from further left are not used by mistake.
    prevRun.swap(run);
    leftMerged = true;
  }
  if (!alongRows) return;

  // Along the flagged rows, among cells no column merge has taken, never across the edge of the
  // fixed columns.
  std::vector<int> prevRowRun(static_cast<size_t>(cols)), rowRun(static_cast<size_t>(cols));
  bool aboveMerged = false;
  for (int r = fixedRows_; r < rows; ++r) {
    if (!model_->rows[static_cast<size_t>(r)].merge) {
      aboveMerged = false;
      continue;
    }
    auto untaken = [&](int c) { return !inColumnSpan[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)]; };
    for (int c = 0; c < cols; ++c) {
      // Neighbours join only when both are free, hold equal texts and lie on the same side of the
      // fixed columns, as a span cannot reach from one view into another.
      const bool join = c > 0 && untaken(c) && untaken(c - 1) && (c < fixedCols_) == (c - 1 < fixedCols_) &&
                        model_->Cell(r, c) == model_->Cell(r, c - 1) &&
                        (!restrictRows || (aboveMerged && prevRowRun[static_cast<size_t>(c)] == prevRowRun[static_cast<size_t>(c - 1)]));
      rowRun[static_cast<size_t>(c)] = join ? rowRun[static_cast<size_t>(c - 1)] : c;
    }
    for (int c = 0; c < cols;) {
      int end = c + 1;
      while (end < cols && rowRun[static_cast<size_t>(end)] == c) ++end;
      if (end - c > 1) setSpanIn(r, c, 1, end - c);
      c = end;
    }
    prevRowRun.swap(rowRun);
    aboveMerged = true;
  }
}

int FlexGrid::MergeCells() const { return mergeCells_; }

void FlexGrid::setMergeCells(int mode) {
  if (mode < flexMergeNever || mode > flexMergeRestrictAll) Fail(ErrInvalidValue, "Invalid property value");
  mergeCells_ = mode;
  // Needed for flexMergeNever as well, because that pass is what takes the old spans away. The
  // flag setters below can skip it in that mode.
  ScheduleSpans();
}

bool FlexGrid::MergeCol(int col) const {
  CheckCol(col);
  return columns_[static_cast<size_t>(col)].merge;
}

void FlexGrid::setMergeCol(int col, bool merge) {
  CheckCol(col);
  columns_[static_cast<size_t>(col)].merge = merge;
  if (mergeCells_ != flexMergeNever) ScheduleSpans();
}

bool FlexGrid::MergeRow(int row) const {
  CheckRow(row);
  return model_->rows[static_cast<size_t>(row)].merge;
}

void FlexGrid::setMergeRow(int row, bool merge) {
  CheckRow(row);
  model_->rows[static_cast<size_t>(row)].merge = merge;
  if (mergeCells_ != flexMergeNever) ScheduleSpans();
}

// ---- checks ----------------------------------------------------------------------------------

void FlexGrid::Fail(int number, const char* description) const {
  // Gives the error the grid's object name as its source, with a general name when none is set.
  // Callers index right after their checks and so count on Raise not returning.
  const QString source = objectName().isEmpty() ? QStringLiteral("Quendle") : objectName();
  q::Raise(number, source.toStdString(), description);
}

void FlexGrid::CheckRow(int row) const {
  if (row < 0 || row >= Rows()) Fail(ErrInvalidRow, "Invalid Row value");
}

void FlexGrid::CheckCol(int col) const {
  if (col < 0 || col >= Cols()) Fail(ErrInvalidCol, "Invalid Col value");
}

bool FlexGrid::IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

// A click can put the current cell on a fixed one; it then has no focus frame.
bool FlexGrid::IsCurrent(int row, int col) const { return row == row_ && col == col_ && !IsFixed(row, col); }

bool FlexGrid::IsHighlighted(int row, int col) const {
  if (highLight_ == flexHighlightNever || (highLight_ == flexHighlightWithFocus && !hasFocus())) return false;
  // The starting cell is left out, so a selection of a single cell highlights nothing. The block
  // may run either way from that cell, hence the min and max below.
  if (IsFixed(row, col) || (row == row_ && col == col_)) return false;
  return row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_) && col >= std::min(col_, colSel_) &&
         col <= std::max(col_, colSel_);
}

// ---- size ------------------------------------------------------------------------------------

int FlexGrid::Rows() const { return model_->rowCount(); }
int FlexGrid::Cols() const { return model_->cols; }
int FlexGrid::FixedRows() const { return fixedRows_; }
int FlexGrid::FixedCols() const { return fixedCols_; }

void FlexGrid::AfterRowCountChange() {
  // Pulls the stored rows back into range: with row 9 current, cutting the grid to 5 rows makes it
  // row 4. Without rows they rest at 0, which is no valid row, so methods on the current cell
  // raise an error. The current cell keeps its number, not its text, when rows move.
  const int last = std::max(0, Rows() - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  // The upper bound is raised to at least fixedRows_, because std::clamp needs its bounds in
  // order: one row that is also fixed gives last 0 but a lower bound of 1.
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, last));
  ScheduleSpans();
  SelectionChanged();
}

void FlexGrid::setRows(int rows) {
  if (rows < 0) Fail(ErrInvalidRow, "Invalid Row value");
  const int old = Rows();
  if (rows == old) return;
  // Losing fixed rows changes the room for the panes and calls for a full layout. Otherwise the
  // insert and remove notices below do, and they spare the views a reset for each row added.
  if (batchOpen_ || rows < fixedRows_) {
    Reshape([&] {
      model_->ResizeRows(rows);
      fixedRows_ = std::min(fixedRows_, rows);
    });
  } else if (rows > old) {
    model_->BeginInsert(old, rows - 1);
    model_->ResizeRows(rows);
    model_->EndInsert();
  } else {
    model_->BeginRemove(rows, old - 1);
    model_->ResizeRows(rows);
    model_->EndRemove();
  }
  AfterRowCountChange();
}

void FlexGrid::setCols(int cols) {
  if (cols < 0) Fail(ErrInvalidCol, "Invalid Col value");
  if (cols == Cols()) return;
  Reshape([&] {
    model_->ResizeCols(cols);
    // Widths, fixed count and the model's columns change within the same Reshape, since the layout
    // at its end reads all three.
    columns_.resize(static_cast<size_t>(cols));
    fixedCols_ = std::min(fixedCols_, cols);
  });
  const int last = std::max(0, cols - 1);
  col_ = std::min(col_, last);
  colSel_ = std::min(colSel_, last);
  ScheduleSpans();
  SelectionChanged();
}

void FlexGrid::setFixedRows(int rows) {
  // All rows may be fixed: the count itself is allowed, and no scrolling row is left then.
  if (rows < 0 || rows > Rows()) Fail(ErrInvalidRow, "Invalid Row value");
  if (rows == fixedRows_) return;
  Reshape([&] { fixedRows_ = rows; });
  AfterRowCountChange();
}

void FlexGrid::setFixedCols(int cols) {
  if (cols < 0 || cols > Cols()) Fail(ErrInvalidCol, "Invalid Col value");
  if (cols == fixedCols_) return;
  Reshape([&] { fixedCols_ = cols; });
  ScheduleSpans();
  SelectionChanged();
}

// ---- texts -----------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return model_->Cell(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  CheckRow(row);
  CheckCol(col);
  model_->Cell(row, col) = text;
  // While a batch is open this is only a checked store, which keeps filling a grid with redraw off
  // cheap.
  if (batchOpen_) return;
  model_->CellsChanged(row, col, row, col);
  // Spans depend on texts only in flagged columns and rows, so other cells do not cost a new pass.
  if (mergeCells_ != flexMergeNever && (columns_[static_cast<size_t>(col)].merge || model_->rows[static_cast<size_t>(row)].merge))
    ScheduleSpans();
}

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

// Applies a change to the current cell or, with flexFillRepeat, to the whole selected block, then
// sends one notice for the rectangle. With row 4 current and the selection reaching row 2, rows 2
// to 4 are changed. Fixed cells within the block are changed too.
template <typename F>
void FlexGrid::ForEachTargetCell(F&& apply) {
  CheckRow(row_);
  CheckCol(col_);
  int r0 = row_, r1 = row_, c0 = col_, c1 = col_;
  if (fillStyle_ == flexFillRepeat) {
    r0 = std::min(row_, rowSel_);
    r1 = std::max(row_, rowSel_);
    c0 = std::min(col_, colSel_);
    c1 = std::max(col_, colSel_);
  }
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) apply(r, c);
  model_->CellsChanged(r0, c0, r1, c1);
}

void FlexGrid::setText(const QString& text) {
  ForEachTargetCell([&](int r, int c) { model_->Cell(r, c) = text; });
  if (mergeCells_ != flexMergeNever) ScheduleSpans();
}

void FlexGrid::Clear() {
  // Empties the texts and formats of every row, the fixed ones included. Sizes, heights, widths,
  // merge flags and the selection stay.
  for (GridRow& row : model_->rows) {
    for (QString& cell : row.cells) cell = QString();
    row.formats.reset();
  }
  model_->CellsChanged(0, 0, Rows() - 1, Cols() - 1);
  if (mergeCells_ != flexMergeNever) ScheduleSpans();
}

void FlexGrid::AddItem(const QString& item, int index) {
  // A negative index appends, and so does one equal to the row count; anything beyond that is an
  // error.
  const int at = index < 0 ? Rows() : index;
  if (at > Rows()) Fail(ErrInvalidRow, "Invalid Row value");
  GridRow row(Cols());
  const QStringList pieces = item.split(u'\t');
  // Tabs part the cells. Surplus pieces are dropped and missing ones leave blanks: "a", "b" and
  // "c" in two columns keep "a" and "b".
  for (int c = 0; c < Cols() && c < pieces.size(); ++c) row.cells[static_cast<size_t>(c)] = pieces[c];
  // Moves the prepared row away, so this may run only once.
  auto insert = [&] { model_->rows.insert(model_->rows.begin() + at, std::move(row)); };
  // A row put among the fixed ones pushes the last of them into the scrolling part, as the fixed
  // count stays the same. All panes need a new layout then.
  if (batchOpen_ || at < fixedRows_) {
    Reshape(insert);
  } else {
    model_->BeginInsert(at, at);
    insert();
    model_->EndInsert();
  }
  AfterRowCountChange();
}

void FlexGrid::RemoveItem(int row) {
  CheckRow(row);
  if (row < fixedRows_) Fail(ErrInvalidRow, "Invalid Row value");
  // Only scrolling rows get this far, so the fixed part and the panes keep their size and no
  // Reshape is needed.
  auto remove = [&] { model_->rows.erase(model_->rows.begin() + row); };
  if (batchOpen_) {
    remove();
  } else {
    model_->BeginRemove(row, row);
    remove();
    model_->EndRemove();
  }
  AfterRowCountChange();
}

// ---- current cell and selection --------------------------------------------------------------

int FlexGrid::Row() const { return row_; }
int FlexGrid::Col() const { return col_; }
int FlexGrid::RowSel() const { return rowSel_; }
int FlexGrid::ColSel() const { return colSel_; }

void FlexGrid::setRow(int row) {
  CheckRow(row);
  // Collapses the selection to one cell, as setCol does. To select a block, set Row and Col first
  // and RowSel and ColSel after them.
  row_ = rowSel_ = row;
  colSel_ = col_;
  SelectionChanged();
}

void FlexGrid::setCol(int col) {
  CheckCol(col);
  col_ = colSel_ = col;
  rowSel_ = row_;
  SelectionChanged();
}

void FlexGrid::setRowSel(int row) {
  CheckRow(row);
  rowSel_ = row;
  SelectionChanged();
}

void FlexGrid::setColSel(int col) {
  CheckCol(col);
  colSel_ = col;
  SelectionChanged();
}

void FlexGrid::SelectionChanged() {
  // Repainting the scrolling part is enough, because fixed cells show neither highlight nor focus
  // frame. In a batch the closing layout repaints it.
  if (!batchOpen_) viewport()->update();
}

int FlexGrid::HighLight() const { return highLight_; }

void FlexGrid::setHighLight(int mode) {
  if (mode < flexHighlightNever || mode > flexHighlightWithFocus) Fail(ErrInvalidValue, "Invalid property value");
  highLight_ = mode;
  SelectionChanged();
}

// ---- widths and heights ----------------------------------------------------------------------

int FlexGrid::ColWidth(int col) const {
  CheckCol(col);
  const int tw = columns_[static_cast<size_t>(col)].widthTwips;
  return tw < 0 ? kDefaultColTwips : tw;
}

void FlexGrid::setColWidth(int col, int twips) {
  CheckCol(col);
  // -1 gives the column its default width back, and 0 hides it.
  if (twips < -1) Fail(ErrInvalidValue, "Invalid property value");
  columns_[static_cast<size_t>(col)].widthTwips = twips;
  ApplyColumn(col);
  if (col < fixedCols_) ApplyFrame();
}

int FlexGrid::RowHeight(int row) const {
  CheckRow(row);
  const int tw = model_->rows[static_cast<size_t>(row)].heightTwips;
  // An unset height is worked out from the font at each call, so the answer changes with the font.
  return tw < 0 ? PixelsToTwipsY(DefaultRowPixels()) : tw;
}

void FlexGrid::setRowHeight(int row, int twips) {
  CheckRow(row);
  if (twips < -1) Fail(ErrInvalidValue, "Invalid property value");
  model_->rows[static_cast<size_t>(row)].heightTwips = twips;
  ApplyRow(row);
  if (row < fixedRows_) ApplyFrame();
}

// ---- cell formats ----------------------------------------------------------------------------

int FlexGrid::CellAlignment() const {
  CheckRow(row_);
  CheckCol(col_);
  const CellFormat* f = model_->Format(row_, col_);
  // Reads the current cell alone, whatever the fill style; only writing can spread over the block.
  return f && f->align >= 0 ? static_cast<int>(f->align) : static_cast<int>(flexAlignGeneral);
}

void FlexGrid::setCellAlignment(int alignment) {
  if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral) Fail(ErrInvalidValue, "Invalid property value");
  ForEachTargetCell([&](int r, int c) {
    // General is stored as -1, the value a new format has, so resetting a cell and never setting
    // it look alike.
    model_->FormatForWrite(r, c).align = static_cast<qint8>(alignment == flexAlignGeneral ? -1 : alignment);
  });
}

QColor FlexGrid::CellBackColor() const {
  CheckRow(row_);
  CheckCol(col_);
  const CellFormat* f = model_->Format(row_, col_);
  return f && f->hasBack ? QColor::fromRgba(f->back) : QColor();
}

void FlexGrid::setCellBackColor(const QColor& color) {
  ForEachTargetCell([&](int r, int c) {
    CellFormat& f = model_->FormatForWrite(r, c);
    // An invalid colour removes the cell's own one; the value stored beside it is then ignored.
    f.hasBack = color.isValid();
    f.back = color.rgba();
  });
}

QColor FlexGrid::CellForeColor() const {
  CheckRow(row_);
  CheckCol(col_);
  const CellFormat* f = model_->Format(row_, col_);
  return f && f->hasFore ? QColor::fromRgba(f->fore) : QColor();
}

void FlexGrid::setCellForeColor(const QColor& color) {
  ForEachTargetCell([&](int r, int c) {
    CellFormat& f = model_->FormatForWrite(r, c);
    f.hasFore = color.isValid();
    f.fore = color.rgba();
  });
}

bool FlexGrid::CellFontBold() const {
  CheckRow(row_);
  CheckCol(col_);
  const CellFormat* f = model_->Format(row_, col_);
  return f && f->bold;
}

void FlexGrid::setCellFontBold(bool bold) {
  ForEachTargetCell([&](int r, int c) { model_->FormatForWrite(r, c).bold = bold; });
}

int FlexGrid::FillStyle() const { return fillStyle_; }

void FlexGrid::setFillStyle(int style) {
  if (style != flexFillSingle && style != flexFillRepeat) Fail(ErrInvalidValue, "Invalid property value");
  fillStyle_ = style;
}

// ---- sorting ---------------------------------------------------------------------------------

void FlexGrid::setSort(int mode) {
  int first = std::min(row_, rowSel_), last = std::max(row_, rowSel_);
  // A selection within one row means all scrolling rows are sorted; several selected rows are
  // sorted among themselves. The selected columns are the keys from left to right, so columns 1 to
  // 3 compare by 1, then 2, then 3.
  if (first == last) {
    first = fixedRows_;
    last = Rows() - 1;
  }
  if (last < first || Rows() == 0) return;
  SortRows(first, last, std::min(col_, colSel_), std::max(col_, colSel_), mode);
}

void FlexGrid::Sort(int column, int mode) {
  CheckCol(column);
  int first = std::min(row_, rowSel_), last = std::max(row_, rowSel_);
  if (first == last) {
    first = fixedRows_;
    last = Rows() - 1;
  }
  // With no scrolling row the range is empty, for instance first 1 and last 0. Leaving here keeps
  // the row checks in SortRows from raising an error over an empty grid.
  if (last < first || Rows() == 0) return;
  SortRows(first, last, column, column, mode);
}

void FlexGrid::SortRows(int firstRow, int lastRow, int firstCol, int lastCol, int mode) {
  if (mode < flexSortNone || mode > flexSortStringDescending) Fail(ErrInvalidValue, "Invalid property value");
  CheckRow(firstRow);
  CheckRow(lastRow);
  CheckCol(firstCol);
  CheckCol(lastCol);
  if (firstRow > lastRow) std::swap(firstRow, lastRow);
  if (firstCol > lastCol) std::swap(firstCol, lastCol);
  // Fixed rows never move, even when the selection reaches into them.
  firstRow = std::max(firstRow, fixedRows_);
  if (mode == flexSortNone || lastRow <= firstRow) return;

  const int n = lastRow - firstRow + 1, keys = lastCol - firstCol + 1;
  const bool foldCase = mode == flexSortGenericAscending || mode == flexSortGenericDescending ||
                        mode == flexSortStringNoCaseAscending || mode == flexSortStringNoCaseDescending;
  const bool numbers = mode <= flexSortNumericDescending;
  // Keys lie row after row: with three key columns, key 1 of row 2 is at 2 * 3 + 1 = 7.
  std::vector<SortKey> key(static_cast<size_t>(n) * static_cast<size_t>(keys));
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < keys; ++k) {
      const QString& text = model_->Cell(firstRow + i, firstCol + k);
      SortKey& sk = key[static_cast<size_t>(i) * static_cast<size_t>(keys) + static_cast<size_t>(k)];
      sk.text = foldCase ? text.toCaseFolded() : text;
      if (numbers) {
        sk.isNumber = IsNumberText(text);
        // The numeric modes read a number from any text, while the generic ones do so only when
        // the whole text is a number.
        sk.number = (sk.isNumber || mode == flexSortNumericAscending || mode == flexSortNumericDescending) ? NumberOf(text) : 0;
      }
    }
  }
  // Relies on the descending modes having even numbers, and the test for `numbers` on the generic
  // and numeric modes coming before the string ones. Keep this in mind when adding a mode.
  const bool descending = mode % 2 == 0;
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  MergeSort(order, [&](int a, int b) {
    for (int k = 0; k < keys; ++k) {
      const int cmp = CompareKeys(key[static_cast<size_t>(a) * static_cast<size_t>(keys) + static_cast<size_t>(k)],
                                  key[static_cast<size_t>(b) * static_cast<size_t>(keys) + static_cast<size_t>(k)], mode);
      // The first key column that differs decides. Descending turns the comparison round and does
      // not reverse the result, so equal rows keep their order in both directions.
      if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
    }
    return false;
  });

  Reshape([&] {
    // The rows go through a second vector, since moving them in place would overwrite rows not yet
    // read. An order of 2, 0, 1 takes the third row of the range first. Formats, heights and merge
    // flags travel with their row.
    std::vector<GridRow> sorted;
    sorted.reserve(static_cast<size_t>(n));
    for (int i : order) sorted.push_back(std::move(model_->rows[static_cast<size_t>(firstRow + i)]));
    std::move(sorted.begin(), sorted.end(), model_->rows.begin() + firstRow);
  });
  ScheduleSpans();
}

// ---- scrolling -------------------------------------------------------------------------------

int FlexGrid::TopRow() const {
  // The views are not laid out during a batch, so only the remembered row can be given. Otherwise
  // the view is asked, as the operator may have scrolled since.
  if (batchOpen_ || Rows() <= fixedRows_) return topRow_;
  const int r = rowAt(0);
  return r < 0 ? topRow_ : std::max(r, fixedRows_);
}

void FlexGrid::ScrollToTopRow(int row) {
  topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, Rows() - 1));
  if (batchOpen_) return;
  // Brings the scroll range up to date first, or setValue would be cut to the old range, for
  // example after rows were added. The base version is named because the panes need not be placed
  // again here.
  QTableView::updateGeometries();
  // Hidden sections take no space, so the first scrolling row lies at position 0. Near the end the
  // bar stops at its maximum, and the top row can then be an earlier one than asked for.
  verticalScrollBar()->setValue(topRow_ < Rows() ? verticalHeader()->sectionPosition(topRow_) : 0);
}

void FlexGrid::setTopRow(int row) {
  CheckRow(row);
  ScrollToTopRow(row);
}

bool FlexGrid::RowIsVisible(int row) const {
  CheckRow(row);
  const int h = RowPixels(row);
  if (h == 0) return false;
  if (row < fixedRows_) return true;
  int y = 0;
  if (!batchOpen_) {
    y = rowViewportPosition(row);
  } else {
    // Without a layout the position is added up from the stored heights. With top row 3 and rows
    // of 20 pixels, row 5 starts at 40.
    const int top = TopRow();
    if (row < top) return false;
    for (int r = top; r < row; ++r) y += RowPixels(r);
  }
  // Only a row that fits completely counts: in a viewport 60 high a row of 20 at 40 is visible,
  // one at 50 is not.
  return y >= 0 && y + h <= viewport()->height();
}

// ---- mouse and keys --------------------------------------------------------------------------

void FlexGrid::PressCell(int row, int col, Qt::KeyboardModifiers modifiers) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) {
    dragging_ = false;  // outside the cells: the click still counts, the cell stays
    return;
  }
  // Shift moves just the far corner of the selection and keeps the starting cell.
  if (modifiers & Qt::ShiftModifier) {
    rowSel_ = row;
    colSel_ = col;
  } else {
    row_ = rowSel_ = row;
    col_ = colSel_ = col;
  }
  dragging_ = true;
  SelectionChanged();
}

void FlexGrid::DragTo(int row, int col) {
  if (!dragging_) return;
  // Row and column are tested apart, so dragging below the last row, where the row is -1, still
  // follows the mouse sideways.
  if (row >= 0 && row < Rows()) rowSel_ = row;
  if (col >= 0 && col < Cols()) colSel_ = col;
  SelectionChanged();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  // Set for a press outside the cells too, so that its release also gives a Click.
  pressed_ = true;
  const QPoint p = event->position().toPoint();
  PressCell(rowAt(p.y()), columnAt(p.x()), event->modifiers());
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = event->position().toPoint();
  DragTo(rowAt(p.y()), columnAt(p.x()));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  if (pressed_) {
    // Cleared before the signal goes out, so each press gives at most one Click.
    pressed_ = false;
    emit Click();
  }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  // Shift is not passed on: a double click always makes its cell the whole selection.
  PressCell(rowAt(p.y()), columnAt(p.x()), Qt::NoModifier);
  dragging_ = false;
  pressed_ = false;  // the release that follows is no second Click
  emit DblClick();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  FlexGridPane* pane = nullptr;
  // Pane events need the pane's own rowAt and columnAt, as positions are relative to its viewport.
  // The numbers they give mean the same cells as in the grid, because all views share the model.
  for (FlexGridPane* p : {topPane_, leftPane_, cornerPane_})
    if (p && watched == p->viewport()) pane = p;
  if (!pane) return QTableView::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(event);
      // Returning true keeps the event from the pane, here and below, so other buttons have no
      // effect on fixed cells.
      if (me->button() != Qt::LeftButton) return true;
      const QPoint p = me->position().toPoint();
      setFocus(Qt::MouseFocusReason);
      if (event->type() == QEvent::MouseButtonPress) {
        pressed_ = true;
        PressCell(pane->rowAt(p.y()), pane->columnAt(p.x()), me->modifiers());
      } else {
        PressCell(pane->rowAt(p.y()), pane->columnAt(p.x()), Qt::NoModifier);
        dragging_ = false;
        pressed_ = false;
        emit DblClick();
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->buttons() & Qt::LeftButton) {
        const QPoint p = me->position().toPoint();
        DragTo(pane->rowAt(p.y()), pane->columnAt(p.x()));
      }
      return true;
    }
    case QEvent::MouseButtonRelease:
      // The grid's handler can be used directly, because a release does not look at the position.
      mouseReleaseEvent(static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::Wheel:
      // Scrolls the grid itself; the panes then follow through their linked scroll bars.
      QCoreApplication::sendEvent(viewport(), event);
      return true;
    default: return QTableView::eventFilter(watched, event);
  }
}

void FlexGrid::MoveByKey(int key, Qt::KeyboardModifiers modifiers) {
  // Keys move among scrolling cells only, so there is nothing to do when all rows or all columns
  // are fixed.
  if (Rows() <= fixedRows_ || Cols() <= fixedCols_) return;
  const bool extend = modifiers & Qt::ShiftModifier;
  // With Shift the far corner moves on from where it is, and otherwise the current cell does.
  int r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
  const int firstRow = fixedRows_, lastRow = Rows() - 1, firstCol = fixedCols_, lastCol = Cols() - 1;
  auto shownCol = [&](int col) { return ColPixels(col) > 0; };
  auto shownRow = [&](int row) { return RowPixels(row) > 0; };
  auto stepCol = [&](int from, int dir) {
    for (int k = from + dir; k >= firstCol && k <= lastCol; k += dir)
      if (shownCol(k)) return k;
    return std::clamp(from, firstCol, lastCol);
  };
  auto stepRow = [&](int from, int dir, int count) {
    // The start may lie one step outside the range, so that Home and End can begin before the
    // first or after the last row and still test that row itself. With one fixed row, Ctrl+Home
    // starts at 0 and tries row 1, then 2 if row 1 is hidden.
    int at = std::clamp(from, firstRow - 1, lastRow + 1), found = std::clamp(from, firstRow, lastRow);
    // Hidden rows are passed over without being counted. When the rows run out first, the last
    // shown one reached is kept, so a page down near the end lands on the last visible row.
    for (int k = at + dir; k >= firstRow && k <= lastRow && count > 0; k += dir) {
      if (shownRow(k)) {
        found = k;
        --count;
      }
    }
    return found;
  };
  // One row less than fits, so a line of the old page stays in view: 200 pixels with rows of 20
  // give 9. It is at least 1, so the keys still move in a very low grid.
  const int page = std::max(1, viewport()->height() / std::max(1, DefaultRowPixels()) - 1);
  switch (key) {
    case Qt::Key_Up: r = stepRow(r, -1, 1); break;
    case Qt::Key_Down: r = stepRow(r, 1, 1); break;
    case Qt::Key_PageUp: r = stepRow(r, -1, page); break;
    case Qt::Key_PageDown: r = stepRow(r, 1, page); break;
    case Qt::Key_Left: c = stepCol(c, -1); break;
    case Qt::Key_Right: c = stepCol(c, 1); break;
    case Qt::Key_Home:
      c = stepCol(firstCol - 1, 1);
      if (modifiers & Qt::ControlModifier) r = stepRow(firstRow - 1, 1, 1);
      break;
    case Qt::Key_End:
      c = stepCol(lastCol + 1, -1);
      if (modifiers & Qt::ControlModifier) r = stepRow(lastRow + 1, -1, 1);
      break;
    default: return;
  }
  // Left and Right do not touch the row, nor Up and Down the column. This brings the other one
  // into the scrolling part when a fixed cell was current.
  r = std::clamp(r, firstRow, lastRow);
  c = std::clamp(c, firstCol, lastCol);
  if (extend) {
    rowSel_ = r;
    colSel_ = c;
  } else {
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
  }
  if (!batchOpen_) scrollTo(model_->index(r, c));
  SelectionChanged();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      MoveByKey(event->key(), event->modifiers());
      event->accept();
      return;
    default: break;
  }
  // Keys without a text, such as the function keys, send no KeyPress, though their release still
  // sends KeyUp.
  if (!event->text().isEmpty()) emit KeyPress(event->text());
  event->ignore();  // the window's own keys (Esc, Enter ...) still reach it
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event) {
  // A held key produces repeated releases; only the real one counts.
  if (!event->isAutoRepeat()) emit KeyUp(event->key(), event->modifiers());
  event->ignore();
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  // Goes past QAbstractItemView's handler, which would choose a current index of its own when the
  // view has none. The current cell here is row_ and col_.
  QAbstractScrollArea::focusInEvent(event);
  SelectionChanged();
  emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // Repaints because the focus frame, and the highlight under flexHighlightWithFocus, depend on
  // hasFocus().
  SelectionChanged();
}

}  // namespace plat
