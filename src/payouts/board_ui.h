#pragma once
// Window pieces the results dialog and the two boards share: filling a list from its entries,
// reading the selected entry's number, the numeric interval box, the auto-run timer's interval
// and handing the focus back to the main window.
#include <optional>
#include <vector>

#include "payouts/board_common.h"

class QComboBox;
class QLineEdit;
class QTimer;

namespace q {

// Empties the list and adds the entries (text and item data) without running its Click, leaving
// no entry selected; the caller then selects one with SelectByItemData, which runs it.
void FillList(QComboBox* list, const std::vector<ListEntry>& entries);
// The item data of the selected entry; nothing when no entry is selected.
std::optional<int32_t> SelectedData(const QComboBox* list);

// A text box of seconds: its whole text is selected when it takes the focus, and keys other than
// digits, "." and control keys beep and are dropped.
void MakeSecondsBox(QLineEdit* box);

// An auto-run tick's new interval from the interval box; a box that gives no time stops the
// timer for the rest of the window's life. Returns whether the timer still runs.
bool ApplyAutoRunInterval(QTimer* timer, const QLineEdit* box);

// The main window takes the focus again (after a board's Close).
void FocusMainWindow();

}  // namespace q
