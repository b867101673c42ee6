/*
 * Gives a combo box or list widget a ListClick child that turns its selection-change signal into
 * Click. Later calls find that child again, so the signal is connected once and handlers share one
 * object.
 */
#include "platform/list_click.h"

#include <QComboBox>
#include <QListWidget>

namespace plat {
namespace {
template <class List>
ListClick* Existing(List* list) {
  return list->template findChild<ListClick*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

ListClick::ListClick(QObject* list) : QObject(list) {}

ListClick* ListClick::Of(QComboBox* list) {
  if (ListClick* c = Existing(list)) return c;
  auto* c = new ListClick(list);
  connect(list, &QComboBox::currentIndexChanged, c, &ListClick::Fire);
  return c;
}

ListClick* ListClick::Of(QListWidget* list) {
  if (ListClick* c = Existing(list)) return c;
  auto* c = new ListClick(list);
  connect(list, &QListWidget::currentRowChanged, c, &ListClick::Fire);
  return c;
}

}  // namespace plat
