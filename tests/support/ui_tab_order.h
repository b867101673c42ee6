#pragma once
// The order in which Tab walks a window's named controls.
#include <QString>
#include <vector>

class QWidget;

namespace qtest {

// The controls of `window` that take the focus, by object name, in the order of its focus chain
// (Qt's own inner widgets left out). Option buttons after the first of a group take the focus by
// click only, yet Tab still stops there, so they count.
std::vector<QString> TabOrder(QWidget* window);

}  // namespace qtest
