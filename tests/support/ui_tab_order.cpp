#include "support/ui_tab_order.h"

#include <QTabBar>
#include <QWidget>

namespace qtest {

std::vector<QString> TabOrder(QWidget* window) {
  std::vector<QString> names;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (!window->isAncestorOf(w) || w->focusPolicy() == Qt::NoFocus) continue;
    // The scroll buttons of a tab strip are the strip's own.
    if (qobject_cast<QTabBar*>(w->parentWidget())) continue;
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    names.push_back(w->objectName());
  }
  return names;
}

}  // namespace qtest
