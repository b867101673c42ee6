/*
 * Replaces the modal loop with test functions that act on a dialog while it is shown. Run picks a
 * driver by object name, calls it at once and returns the code the dialog finished with. Drivers
 * and the record of showings sit in one static registry, so they must be reset between tests.
 */
#include "support/ui_modal.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <deque>
#include <map>

#include "platform/modal.h"

namespace qtest {
namespace {

struct Registry {
  std::map<QString, ModalDriver> always;
  std::map<QString, std::deque<ModalDriver>> once;
  std::vector<QString> shown;
};

Registry& Drivers() {
  static Registry r;
  return r;
}

class DriverRunner : public plat::ModalRunner {
 public:
  int Run(QDialog* dialog) override;
};

int DriverRunner::Run(QDialog* dialog) {
  Registry& r = Drivers();
  const QString name = dialog->objectName();
  r.shown.push_back(name);

  ModalDriver driver;
  // A queued driver is taken off before it runs, so a nested showing of the same window gets the
  // next one.
  if (auto q = r.once.find(name); q != r.once.end() && !q->second.empty()) {
    driver = std::move(q->second.front());
    q->second.pop_front();
  } else if (auto a = r.always.find(name); a != r.always.end()) {
    driver = a->second;
  }

  // A driver may delete the dialog, so it is checked through this pointer before later use.
  QPointer<QDialog> alive(dialog);
  // Stands as the result if the dialog goes away without finishing.
  int result = QDialog::Rejected;
  bool finished = false;
  QMetaObject::Connection done =
      QObject::connect(dialog, &QDialog::finished, [&](int code) {
        result = code;
        finished = true;
      });
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();

  if (!driver) {
    ADD_FAILURE() << "Modal window \"" << name.toStdString() << "\" was shown with no test driver";
  } else {
    driver(*dialog);
    if (alive && !finished) ADD_FAILURE() << "The driver of \"" << name.toStdString() << "\" left it open";
  }
  // Closes what the driver left open, and the finished signal then sets the result.
  if (alive && !finished) dialog->reject();
  // The handler refers to locals of this call, and the dialog can outlive them.
  QObject::disconnect(done);
  return result;
}

}  // namespace

// A second registration under the same name replaces the first, whereas OnModalOnce adds to a
// queue.
void OnModal(const QString& name, ModalDriver driver) { Drivers().always[name] = std::move(driver); }

void OnModalOnce(const QString& name, ModalDriver driver) { Drivers().once[name].push_back(std::move(driver)); }

const std::vector<QString>& ModalsShown() { return Drivers().shown; }

int ModalCount(const QString& name) {
  int n = 0;
  for (const QString& s : Drivers().shown) n += s == name;
  return n;
}

int UnusedModalDrivers() {
  int n = 0;
  // Drivers from OnModal are not counted, so they may go unused.
  for (const auto& [name, queue] : Drivers().once) n += static_cast<int>(queue.size());
  return n;
}

plat::ModalRunner& ModalDrivers() {
  static DriverRunner runner;
  return runner;
}

void ResetModalDrivers() { Drivers() = Registry{}; }

void FailMissing(QWidget& root, const QString& name) {
  ADD_FAILURE() << "No control \"" << name.toStdString() << "\" of the expected kind in \""
                << root.objectName().toStdString() << "\"";
}

void Click(QWidget& root, const QString& buttonName) {
  auto* b = Child<QAbstractButton>(root, buttonName);
  if (!b) return;
  if (!b->isEnabled()) {
    ADD_FAILURE() << "Button \"" << buttonName.toStdString() << "\" is disabled";
    return;
  }
  b->click();
}

void SetText(QWidget& root, const QString& editName, const QString& text) {
  if (auto* e = Child<QLineEdit>(root, editName)) e->setText(text);
}

}  // namespace qtest
