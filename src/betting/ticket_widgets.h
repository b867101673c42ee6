#pragma once
// Small pieces the ticket chooser and the bet entry share: lists whose typed text stands apart
// from their selection, key filters, Enter on buttons, grid texts by rows. (Lists are filled and
// read with payouts/board_ui.h.)
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/window_helpers.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace plat {
class FlexGrid;
}

namespace q {

// Typing into the text part of an editable list leaves no entry selected (the typed text stays),
// as the windows' look-ups expect; no Click fires for it. Nothing is completed while typing.
void TypingClearsSelection(QComboBox* list);

// The key filter of a box (its KeyPress): `pass` answers whether a typed character goes through;
// keys that type nothing never reach it.
void FilterKeys(QWidget* box, std::function<bool(int keyAscii)> pass);

// Enter presses the button while it has the focus, as the space bar does (no button of these
// windows is a default button that Enter presses from elsewhere).
void EnterPressesButton(QPushButton* button);

// Selects the first entry carrying `value`, or none when no entry does; the list's Click fires
// only when the selection changes (selecting what is selected already, or nothing when nothing
// is, runs no handler).
void SelectIfChanged(QComboBox* list, long long value);

// The grid's heading row with these heads and widths (twips; a heading that would be clipped
// widens its column just enough), then one row per entry of `rows`.
struct GridColumn {
  const char* Heading;
  int Width;
};
void FillGrid(plat::FlexGrid& grid, const std::vector<GridColumn>& columns,
              const std::vector<std::vector<std::string>>& rows);

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A handler that answers (a key used, a key let through), run inside q::Guard; a run-time error
// is reported and `onError` answered.
template <class F>
bool GuardedAnswer(QWidget* window, bool onError, F&& handler) {
  bool answer = onError;
  Guard(window, [&] { answer = handler(); });
  return answer;
}

}  // namespace q
