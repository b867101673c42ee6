#include "platform/text_events.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace plat {

TextEvents::TextEvents(QWidget* box) : QObject(box), box_(box) {
  box->installEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
}

TextEvents* TextEvents::Of(QWidget* box) {
  if (auto* e = box->findChild<TextEvents*>(QString(), Qt::FindDirectChildrenOnly)) return e;
  return new TextEvents(box);
}

bool TextEvents::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: {
      if (watched != box_) return false;
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Coming back from another window or a popup is no new focus.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      const bool user = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                        reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
      // Let the box take the focus first, so what the handler selects stays selected.
      box_->removeEventFilter(this);
      QCoreApplication::sendEvent(box_, event);
      box_->installEventFilter(this);
      emit GotFocus(user);
      return true;
    }
    case QEvent::FocusOut: {
      if (watched != box_) return false;
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      // After the focus has reached the next control, so a handler that moves it back (after a
      // message) is where the focus ends.
      QMetaObject::invokeMethod(this, [this] { emit LostFocus(); }, Qt::QueuedConnection);
      return false;
    }
    case QEvent::KeyPress: {
      if (!filter_) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      if (text.isEmpty()) return false;
      const int code = text.at(0).unicode();
      return filter_(code) == 0;
    }
    default: return false;
  }
}

}  // namespace plat
