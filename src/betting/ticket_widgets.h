#pragma once
// Small pieces the ticket chooser and the bet entry share: lists whose typed text stands apart
// from their selection, lists refilled without firing their Click, grid texts by rows.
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

// Empties the list and fills it with the texts and their item data, without firing its Click.
void FillComboBox(QComboBox* list, const std::vector<std::pair<std::string, long long>>& items);

// The item data of the selected entry; `none` when no entry is selected.
long long SelectedData(const QComboBox* list, long long none = 0);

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
