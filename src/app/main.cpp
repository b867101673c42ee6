// Start-up: the platform first, so every box, dialog and print of the program goes through it.
#include <QApplication>
#include <QMainWindow>

#include "platform/platform.h"

namespace {
constexpr const char* kNoFileCaption = "Quendle - No file open";
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(q::kAppTitle));
  QApplication::setApplicationVersion(QStringLiteral(QUENDLE_VERSION));
  plat::QtPlatform platform;

  QMainWindow main;
  main.setObjectName(QStringLiteral("frmMain"));
  main.setWindowTitle(QString::fromLatin1(kNoFileCaption));
  plat::SetGeometryTwips(&main, 1000, 1000, 7500, 5000);
  main.show();
  return app.exec();
}
