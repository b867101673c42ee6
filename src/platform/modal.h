#pragma once
// Showing windows. Every modal dialog goes through ShowModal, so tests can drive it (fill its
// controls, press its buttons) instead of waiting on an event loop.
#include "core/port.h"

class QDialog;
class QWidget;

namespace plat {

// What ShowModal runs a dialog with (q::Port<ModalRunner>): exec() unless tests install their
// driver runner.
class ModalRunner {
 public:
  static ModalRunner& Fallback();  // exec()
  virtual ~ModalRunner() = default;
  virtual int Run(QDialog* dialog) = 0;
};

// Shows `dialog` modally and returns when it has closed, with its result (QDialog::Accepted,
// QDialog::Rejected or the code given to done()).
int ShowModal(QDialog* dialog);

// Shows a window without modality and brings it to the front.
void ShowModeless(QWidget* window);

}  // namespace plat
