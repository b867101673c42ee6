#pragma once
// Pick lists of the reports windows filled from their entries (reports/pick_lists.h).
#include <QComboBox>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>
#include <vector>

#include "reports/pick_lists.h"

namespace q {

// Refills a list without its Click firing; it is left without a selected entry.
inline void FillList(QComboBox* list, const std::vector<ListEntry>& entries) {
  QSignalBlocker quiet(list);
  list->clear();
  for (const ListEntry& e : entries) list->addItem(QString::fromStdString(e.Text), QVariant(static_cast<int>(e.Data)));
  list->setCurrentIndex(-1);
}

// The item data of the selected entry; 0 when none is selected.
inline int16_t SelectedData(const QComboBox* list) {
  return list->currentIndex() < 0 ? 0 : static_cast<int16_t>(list->currentData().toInt());
}

}  // namespace q
