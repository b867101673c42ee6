/*
 * Handles the chores the program's windows share: reporting errors, placing windows, selecting
 * text or list items, and aligning grid cells. Closing and placing go through FrameOf, so a form
 * embedded in an MDI area is handled by its sub-window rather than its inner widget. Both list
 * selectors match through ItemDataEquals and rely on plat::ListClick for the Click. The two grid
 * routines differ only in the alignment number they hand to AlignGridCells.
 */
#include "platform/window_helpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include "core/error_report.h"
#include "core/store.h"
#include "core/ui_port.h"
#include "platform/flexgrid.h"
#include "platform/list_click.h"
#include "platform/twips.h"

namespace q {
namespace {

constexpr const char* kMainWindowName = "frmMain";
constexpr int kErrNoSuchProperty = 438;
constexpr const char* kNoSuchProperty = "Object doesn't support this property or method";

// What moves and closes for a window: the sub-window that holds a child window of the main
// window, else the window itself.
QWidget* FrameOf(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
  return window;
}

// Compares by the stored type instead of converting blindly: text such as "abc" converts to 0 and
// would otherwise match a search for 0.
bool ItemDataEquals(const QVariant& data, long long value) {
  if (!data.isValid()) return value == 0;
  switch (data.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return data.toLongLong() == value;
    // Compared as floating point, so 2.5 equals no whole number; converting it to an integer first
    // could produce a false match.
    case QMetaType::Double:
    case QMetaType::Float:
      return data.toDouble() == static_cast<double>(value);
    default:
      return false;
  }
}

constexpr int kAlignCentre = 4;
constexpr int kAlignRight = 7;

// With 10 rows, bounds -1 and -1 become 0 and 9. A first row past the last one is not pulled back:
// the loop then does nothing and the current cell stays put, as it does in a grid without rows.
void AlignGridCells(plat::FlexGrid& grid, int& firstRow, int& lastRow, int& firstCol, int& lastCol, int alignment) {
  if (firstRow < 0) firstRow = 0;
  if (firstCol < 0) firstCol = 0;
  if (lastRow < 0 || lastRow > grid.Rows() - 1) lastRow = grid.Rows() - 1;
  if (lastCol < 0 || lastCol > grid.Cols() - 1) lastCol = grid.Cols() - 1;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = firstCol; c <= lastCol; ++c) {
      // The alignment call takes no position, so the current cell has to be moved first.
      grid.setRow(r);
      grid.setCol(c);
      grid.setCellAlignment(alignment);
    }
  }
}

}  // namespace

void RestoreDefaultPointer() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void HandleError(QWidget* window, bool closeWindow, const RuntimeError& e) {
  // The report can let other events run, and the window may be destroyed meanwhile; the QPointer
  // then turns null and the close is skipped.
  QPointer<QWidget> target(window);
  RestoreDefaultPointer();
  ReportUnexpectedError(e);
  RestoreDefaultPointer();
  if (closeWindow && target && target->objectName() != QLatin1String(kMainWindowName)) FrameOf(target)->close();
}

int AskKeepChanges(bool changed, QWidget* window, const QString& message) {
  return AskKeepChanges(changed, window ? window->windowTitle().toStdString() : std::string(), message.toStdString());
}

// Example in twips: a main window of 12000 by 9000 and a window of 6000 by 4500 give left 3000 and
// top (9000 - 1500 - 4500) / 2 = 1500. A top-level window is measured with its title bar and
// borders.
void CenterInMain(QWidget* window) {
  QWidget* frame = FrameOf(window);
  QSize size = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
  float width = static_cast<float>(plat::PixelsToTwipsX(size.width()));
  float height = static_cast<float>(plat::PixelsToTwipsY(size.height()));
  float top = (static_cast<float>(g.MainHeight) - 1500.0f - height) / 2.0f;
  float left = (static_cast<float>(g.MainWidth) - width) / 2.0f;
  // Clamped before the main window's position is added, so an oversized window lines up with the
  // main window's corner, even where that corner has negative screen coordinates.
  if (top < 0) top = 0;
  if (left < 0) left = 0;
  if (frame->isWindow()) {
    left += static_cast<float>(g.MainLeft);
    top += static_cast<float>(g.MainTop);
  }
  plat::MoveTwips(frame, left, top);
}

void CenterOnScreen(QWidget* window) {
  QWidget* frame = FrameOf(window);
  // Without any screen the area is empty, both offsets clamp to 0 and the window goes to 0, 0.
  QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
  QRect area = screen ? screen->geometry() : QRect();
  QSize size = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
  int top = (area.height() - size.height()) / 2;
  int left = (area.width() - size.width()) / 2;
  if (top < 0) top = 0;
  if (left < 0) left = 0;
  frame->move(area.left() + left, area.top() + top);
}

void SelectAllText(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->selectAll();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) return spin->selectAll();
  if (auto* text = qobject_cast<QTextEdit*>(control)) return text->selectAll();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // A combo box that is not editable has no line edit and is passed over without an error. A
    // null control fails every cast and ends in the raise below.
    if (combo->lineEdit()) combo->lineEdit()->selectAll();
    return;
  }
  Raise(kErrNoSuchProperty, kAppTitle, kNoSuchProperty);
}

int SelectByItemData(QComboBox* list, long long value) {
  int found = -1;
  for (int i = 0; i < list->count(); ++i) {
    if (ItemDataEquals(list->itemData(i), value)) {
      found = i;
      break;
    }
  }
  plat::ListClick* click = plat::ListClick::Of(list);
  // Must be read before the index is set, because afterwards the two are equal. Moving from 2 to 4
  // leaves the Click to the change itself; finding 2 while 2 is current changes nothing, so Fire
  // is called by hand.
  bool changes = list->currentIndex() != found;
  list->setCurrentIndex(found);
  if (!changes) click->Fire();
  return found;
}

int SelectByItemData(QListWidget* list, long long value) {
  int found = -1;
  for (int i = 0; i < list->count(); ++i) {
    if (ItemDataEquals(list->item(i)->data(Qt::UserRole), value)) {
      found = i;
      break;
    }
  }
  plat::ListClick* click = plat::ListClick::Of(list);
  bool changes = list->currentRow() != found;
  list->setCurrentRow(found);
  // Qt keeps the current row and the selection apart, so having no current row is backed by
  // clearing the selection too.
  if (found < 0) list->clearSelection();
  if (!changes) click->Fire();
  return found;
}

void CenterGridCells(plat::FlexGrid& grid, int& firstRow, int& lastRow, int& firstCol, int& lastCol) {
  AlignGridCells(grid, firstRow, lastRow, firstCol, lastCol, kAlignCentre);
}

void RightAlignGridCells(plat::FlexGrid& grid, int& firstRow, int& lastRow, int& firstCol, int& lastCol) {
  AlignGridCells(grid, firstRow, lastRow, firstCol, lastCol, kAlignRight);
}

}  // namespace q
