/*
 * Runs dialogs through whichever ModalRunner the port returns; the fallback here blocks in exec(),
 * while modeless windows are shown directly without a runner.
 */
#include "platform/modal.h"

#include <QDialog>
#include <QWidget>

namespace plat {
namespace {

class ExecRunner : public ModalRunner {
 public:
  int Run(QDialog* dialog) override { return dialog->exec(); }
};

}  // namespace

ModalRunner& ModalRunner::Fallback() {
  static ExecRunner exec;
  return exec;
}

int ShowModal(QDialog* dialog) { return q::Port<ModalRunner>::Get().Run(dialog); }

void ShowModeless(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace plat
