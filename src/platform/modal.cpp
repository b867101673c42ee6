#include "platform/modal.h"

#include <QDialog>
#include <QWidget>
#include <utility>

namespace plat {
namespace {
ModalRunner& Runner() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

int ShowModal(QDialog* dialog) {
  if (Runner()) return Runner()(dialog);
  return dialog->exec();
}

void ShowModeless(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

ModalRunner SetModalRunner(ModalRunner runner) { return std::exchange(Runner(), std::move(runner)); }

}  // namespace plat
