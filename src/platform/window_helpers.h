#pragma once
// The window half of the shared helpers: the error reporter and the guard every event handler
// runs in, the keep-changes question, window centring, text selection, list selection by item
// data and grid cell alignment.
#include <QString>
#include <exception>
#include <new>
#include <utility>

#include "core/error_report.h"
#include "core/errors.h"

class QComboBox;
class QListWidget;
class QWidget;

namespace plat {
class FlexGrid;
}

namespace q {

// Takes away every hourglass the window layer set (long work restores the pointer on every exit).
void RestoreDefaultPointer();

// Reports an unexpected run-time error: default mouse pointer, three beeps and the error box,
// default pointer again; then, when `closeWindow` is set and the window is not "frmMain", the
// window is closed (for a child window of the main window, its sub-window).
void HandleError(QWidget* window, bool closeWindow, const RuntimeError& e);

// Runs an event handler; a run-time error it raises is handed to HandleError(window, false) and
// the handler's work ends where it stopped. Returns true when the handler ran to its end.
//   connect(cmdOK, &QPushButton::clicked, this, [this] { q::Guard(this, [&] { cmdOK_Click(); }); });
template <class F>
bool Guard(QWidget* window, F&& handler, bool closeWindow = false) {
  try {
    std::forward<F>(handler)();
    return true;
  } catch (...) {
    HandleError(window, closeWindow, ErrorFromException(std::current_exception()));
    return false;
  }
}

// A slot running a window's handler inside Guard:
//   connect(cmdOK, &QPushButton::clicked, this, q::Guarded(this, &frmX::cmdOK_Click));
template <class W>
auto Guarded(W* window, void (W::*handler)()) {
  return [window, handler] { Guard(window, [&] { (window->*handler)(); }); };
}

// The keep-changes question asked by an editing window: 0 when nothing changed, otherwise one
// beep and a Yes/No/Cancel box titled with the window's caption (6, 7 or 2). An empty message is
// "Do you wish to keep your changes?".
int AskKeepChanges(bool changed, QWidget* window, const QString& message = QString());

// Places a window at top = (MainHeight - 1500 - its height) / 2, left = (MainWidth - its width) / 2
// (twips, negatives raised to 0), in its container: a child window of the main window (the
// sub-window holding it) relative to the main window's client area, a top-level window relative
// to the main window's top-left corner on the screen. Its size does not change.
void CenterInMain(QWidget* window);
// Centres a window on its screen (negatives raised to 0).
void CenterOnScreen(QWidget* window);

// Selects the whole text of a line edit, text edit, spin box or editable combo box; raises error
// 438 for a control without a text.
void SelectAllText(QWidget* control);

// Selects the first item whose item data (Qt::UserRole; an item without data counts as 0) equals
// `value`, or nothing (-1) when none does; returns the index. The list's Click
// (plat::ListClick) fires once, also when the index does not change.
int SelectByItemData(QComboBox* list, long long value);
int SelectByItemData(QListWidget* list, long long value);

// Aligns the cells of a block: first and last row, first and last column, clamped into the grid
// (the caller's variables change: a first row or column below 0 becomes 0, a last one below 0
// or past the grid's end becomes the last one, so -1 means "to the end"). The grid's current cell
// ends on the block's last cell. Centre is alignment 4, right 7.
void CenterGridCells(plat::FlexGrid& grid, int& firstRow, int& lastRow, int& firstCol, int& lastCol);
void RightAlignGridCells(plat::FlexGrid& grid, int& firstRow, int& lastRow, int& firstCol, int& lastCol);

}  // namespace q
