#pragma once
// The entries of a pick list as the operator reads them.
#include <QComboBox>
#include <string>
#include <vector>

namespace rtest {

inline std::vector<std::string> Entries(const QComboBox* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
  return out;
}

}  // namespace rtest
