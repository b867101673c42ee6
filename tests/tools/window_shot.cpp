// Shows one window of the program on the X display and saves a PNG of the screen around it, the
// window manager's frame included, so a window can be looked at as an operator sees it:
//   window_shot frmAbout /tmp/shots/frmAbout.png
//   window_shot --list          (the names it knows)
// Run it through scripts/window-shot.sh, which starts a virtual display with a window manager.
// Besides the picture it prints what the window manager lets the operator do with the window
// (_NET_WM_ALLOWED_ACTIONS, read with xprop): a fixed window may not be resized or maximised.
// The windows come from the window catalogue (tools/window_catalogue.cpp); a new window is shot
// once it has its entry there.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "core/store.h"
#include "platform/platform.h"
#include "tools/window_catalogue.h"

namespace {

// Long enough for the window manager to map, frame and paint the window.
constexpr int kSettleMs = 1500;
constexpr int kMargin = 16;  // pixels of desktop kept around the frame

void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The window manager's list of what may be done with the window, without the atoms' prefix.
QString AllowedActions(const QWidget* window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                        QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
  if (!xprop.waitForFinished(5000)) return QStringLiteral("(xprop did not answer)");
  QString text = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
  text = text.mid(text.indexOf(u'=') + 1).trimmed();
  return text.replace(QLatin1String("_NET_WM_ACTION_"), QString());
}

int Usage() {
  std::fprintf(stderr, "usage: window_shot WINDOW OUT.png | window_shot --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--list")) {
    for (const qtest::CatalogueEntry& e : qtest::WindowCatalogue()) std::printf("%s\n", e.Name);
    return 0;
  }
  if (argc != 3) return Usage();
  const qtest::CatalogueEntry* entry = qtest::FindCatalogueEntry(QString::fromLocal8Bit(argv[1]));
  if (!entry) {
    std::fprintf(stderr, "window_shot: no window %s (window_shot --list names them)\n", argv[1]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(QFileInfo(out).absolutePath());

  plat::QtPlatform platform;
  q::InitStoreAtStartup();
  qtest::MadeWindow made = entry->Make();
  made.Shown->show();
  made.Shown->raise();
  made.Shown->activateWindow();
  Settle(kSettleMs);

  QScreen* screen = made.Shown->screen();
  QRect area = made.Shown->frameGeometry().adjusted(-kMargin, -kMargin, kMargin, kMargin) & screen->geometry();
  QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  if (!shot.save(out, "PNG")) {
    std::fprintf(stderr, "window_shot: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %s\n  allowed: %s\n", argv[1], argv[2], qPrintable(AllowedActions(made.Shown)));
  return 0;
}
