// The main of Qt test programs: an offscreen QApplication, a private settings folder (a fresh
// one for each test), and the scripted platform underneath every test, so no real box, dialog,
// print job or modal loop can appear and wait for a person.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "platform/modal.h"
#include "support/scripted_ui.h"
#include "support/ui_dialogs.h"
#include "support/ui_fixture.h"
#include "support/ui_help.h"
#include "support/ui_modal.h"
#include "support/ui_printer.h"

namespace qtest {
namespace {

QString& CurrentSettingsFolder() {
  static QString folder;
  return folder;
}

// Before each test: a new settings folder; after it: the modal drivers are forgotten.
class PerTest : public ::testing::EmptyTestEventListener {
 public:
  explicit PerTest(QString root) : root_(std::move(root)) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    QString folder = root_ + QStringLiteral("/test%1").arg(++count_);
    QDir().mkpath(folder);
    CurrentSettingsFolder() = folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetModalDrivers(); }

 private:
  QString root_;
  int count_ = 0;
};

}  // namespace

QString SettingsFolder() { return CurrentSettingsFolder(); }

}  // namespace qtest

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);

  QTemporaryDir settingsRoot;
  if (!settingsRoot.isValid()) {
    std::fprintf(stderr, "Cannot make a private settings folder\n");
    return 2;
  }
  // Also the folder of settings read outside any test.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsRoot.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsRoot.path());

  // The floor under every test; a test's own fakes install over these and put them back.
  qtest::ScriptedUi ui;
  qtest::ScriptedDialogs dialogs;
  qtest::RecordingPrinter printer;
  qtest::RecordingHelp help;
  q::ScopedPort<plat::ModalRunner> modals(qtest::ModalDrivers());

  ::testing::UnitTest::GetInstance()->listeners().Append(new qtest::PerTest(settingsRoot.path()));
  return RUN_ALL_TESTS();
}
