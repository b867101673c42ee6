/*
 * Adjusts Qt combo boxes, buttons and grids to the behaviour the ticket windows rely on. The
 * functions share no state: TypingClearsSelection, FilterKeys and EnterPressesButton attach a
 * handler that works from then on, while SelectIfChanged and FillGrid act once per call.
 */
#include "betting/ticket_widgets.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/key_events.h"
#include "platform/text_events.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace q {
namespace {

constexpr int kHeadingPadding = 8;  // pixels around a heading inside its cell

}  // namespace

void TypingClearsSelection(QComboBox* list) {
  QLineEdit* edit = list->lineEdit();
  if (!edit) return;
  list->setCompleter(nullptr);
  QObject::connect(edit, &QLineEdit::textEdited, list, [list, edit](const QString& text) {
    if (list->currentIndex() < 0) return;
    // Deselecting empties the edit field, so the cursor position is read first, and text and
    // cursor are put back afterwards. The blocker keeps the list from signalling the change, and
    // setText does not fire textEdited, so this handler is not entered again.
    const int cursor = edit->cursorPosition();
    {
      QSignalBlocker quiet(list);
      list->setCurrentIndex(-1);
    }
    edit->setText(text);
    edit->setCursorPosition(cursor);
  });
}

void FilterKeys(QWidget* box, std::function<bool(int keyAscii)> pass) {
  plat::TextEvents::Of(box)->SetKeyFilter([pass = std::move(pass)](int key) { return pass(key) ? key : 0; });
}

void EnterPressesButton(QPushButton* button) {
  // Plain Enter only: Shift+Enter and Ctrl+Enter are the windows' own keys.
  class PressOnEnter : public QObject {
   public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::KeyPress) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
          plat::ShiftState(key->modifiers()) != Qt::NoModifier)
        return false;
      static_cast<QPushButton*>(watched)->click();
      // Consumes the key, so Enter does not travel on to the dialog.
      return true;
    }
  };
  // The button is the filter's parent and deletes it along with itself.
  button->installEventFilter(new PressOnEnter(button));
}

void SelectIfChanged(QComboBox* list, long long value) {
  int found = -1;
  // Stops at the first match, so duplicates resolve to the earliest entry. An entry without item
  // data reads as 0 and therefore matches a value of 0.
  for (int i = 0; i < list->count() && found < 0; ++i)
    if (list->itemData(i).toLongLong() == value) found = i;
  if (found != list->currentIndex()) list->setCurrentIndex(found);
}

void FillGrid(plat::FlexGrid& grid, const std::vector<GridColumn>& columns,
              const std::vector<std::vector<std::string>>& rows) {
  grid.Clear();
  grid.setRows(1);
  grid.setCols(static_cast<int>(columns.size()));
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    grid.setTextMatrix(0, c, QString::fromLatin1(columns[static_cast<size_t>(c)].Heading));
    grid.setColWidth(c, columns[static_cast<size_t>(c)].Width);
    // The desktop's font runs wider than the one the widths were drawn for: a shown column is
    // widened just enough to show its heading whole.
    const int needed = grid.fontMetrics().horizontalAdvance(QString::fromLatin1(columns[static_cast<size_t>(c)].Heading)) +
                       kHeadingPadding;
    const int width = columns[static_cast<size_t>(c)].Width;
    // A column of width 0 is left at 0. At 15 twips a pixel, 600 twips are 40 pixels, and a
    // heading that needs 53 widens the column to 795 twips.
    if (width > 0 && plat::TwipsToPixelsX(width) < needed) grid.setColWidth(c, plat::PixelsToTwipsX(needed));
  }
  grid.setRows(static_cast<int>(rows.size()) + 1);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto& row = rows[static_cast<size_t>(r)];
    // Cells beyond the last column are dropped.
    for (int c = 0; c < static_cast<int>(row.size()) && c < grid.Cols(); ++c)
      grid.setTextMatrix(r + 1, c, Q(row[static_cast<size_t>(c)]));
  }
}

}  // namespace q
