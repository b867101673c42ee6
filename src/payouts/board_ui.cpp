/*
 * Connects the plain entries and numbers of board_common to the Qt lists, interval box and timer
 * of the boards. Lists are filled silently, so a selection's click work waits until the caller
 * selects an entry.
 */
#include "payouts/board_ui.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "core/keys.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"

namespace q {

namespace {

// The filter is a child of the box it watches, so Qt deletes it along with the box.
class SecondsBoxFilter : public QObject {
 public:
  explicit SecondsBoxFilter(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    // The box is also the context of the delayed call, so the call is dropped if the box is
    // destroyed first.
    if (event->type() == QEvent::FocusIn) {
      // After the click that brought the focus has placed the cursor.
      QTimer::singleShot(0, box_, [box = box_] { SelectAllText(box); });
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.isEmpty()) return false;  // arrows, Home, End and the like
    const int code = text.at(0).unicode();
    // Returning true swallows the key before the box sees it.
    return FilterNumericKey(code, false) == 0;
  }

 private:
  QLineEdit* box_;
};

}  // namespace

void FillList(QComboBox* list, const std::vector<ListEntry>& entries) {
  const QSignalBlocker quiet(list);
  list->clear();
  for (const ListEntry& e : entries) list->addItem(QString::fromStdString(e.Text), e.Data);
  // Qt makes the first item added to an empty combo box current by itself, so the selection is
  // taken away again.
  list->setCurrentIndex(-1);
  // The list shows entries longer than the box in full when it drops down.
  list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + list->view()->frameWidth() * 2);
}

std::optional<int32_t> SelectedData(const QComboBox* list) {
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentData().toInt();
}

void MakeSecondsBox(QLineEdit* box) { new SecondsBoxFilter(box); }

bool ApplyAutoRunInterval(QTimer* timer, const QLineEdit* box) {
  std::optional<int> ms = AutoRunIntervalMs(box->text().toStdString());
  if (!ms) {
    timer->stop();
    return false;
  }
  timer->setInterval(*ms);
  return true;
}

void FocusMainWindow() {
  if (!HasShell()) return;
  if (QWidget* main = TheShell().Owner()) main->activateWindow();
}

}  // namespace q
