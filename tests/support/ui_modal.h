#pragma once
// Modal windows in tests. plat::ShowModal shows the dialog (without an event loop) and runs the
// driver registered for its object name; the driver fills controls and presses buttons, which
// close the dialog. A modal window without a driver fails the test and is closed; a driver that
// leaves its dialog open fails the test too. Drivers are forgotten when each test ends.
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "platform/modal.h"

class QAbstractButton;
class QWidget;

namespace qtest {

using ModalDriver = std::function<void(QDialog&)>;

// Drives every showing of the window named `name` (e.g. "frmAbout") until the test ends.
void OnModal(const QString& name, ModalDriver driver);
// Drives the next showing only; queued ones go first, in the order given, before any OnModal one.
void OnModalOnce(const QString& name, ModalDriver driver);

// The modal windows shown in this test, in order, and how often one was shown.
const std::vector<QString>& ModalsShown();
int ModalCount(const QString& name);
// OnModalOnce drivers not used yet.
int UnusedModalDrivers();

// The runner of plat::ShowModal that runs the drivers (the test main installs it).
plat::ModalRunner& ModalDrivers();
// Forgets every driver and record (at the end of each test).
void ResetModalDrivers();

// Helpers for drivers. Each fails the test when the control is missing or of another kind.
void FailMissing(QWidget& root, const QString& name);
template <class W>
W* Child(QWidget& root, const QString& name) {
  W* w = root.findChild<W*>(name);
  if (!w) FailMissing(root, name);
  return w;
}
// Clicks a button; fails the test when it is missing or disabled.
void Click(QWidget& root, const QString& buttonName);
// Sets the text of a line edit.
void SetText(QWidget& root, const QString& editName, const QString& text);

}  // namespace qtest
