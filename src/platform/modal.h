#pragma once
// Showing windows. Every modal dialog goes through ShowModal, so tests can drive it (fill its
// controls, press its buttons) instead of waiting on an event loop.
#include <functional>

class QDialog;
class QWidget;

namespace plat {

// Shows `dialog` modally and returns when it has closed, with its result (QDialog::Accepted,
// QDialog::Rejected or the code given to done()).
int ShowModal(QDialog* dialog);

// Shows a window without modality and brings it to the front.
void ShowModeless(QWidget* window);

// What ShowModal does instead of exec() (tests install a driver runner); an empty one puts back
// exec(). Returns the runner installed before.
using ModalRunner = std::function<int(QDialog*)>;
ModalRunner SetModalRunner(ModalRunner runner);

}  // namespace plat
