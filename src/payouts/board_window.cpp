/*
 * Runs the window life the two boards share: the constructor starts a repeating timer, and its
 * ticks and the resizes reach the derived board's Timer1_Timer and Form_Resize through Guard.
 */
#include "payouts/board_window.h"

#include <QCloseEvent>
#include <QTimer>

#include "payouts/board_ui.h"
#include "platform/window_helpers.h"
#include "shell/shell.h"

namespace q {

namespace {
constexpr int kAutoRunStartMs = 5000;
}  // namespace

BoardWindow::BoardWindow(const plat::GeometrySettings& place) : place_(place) {
  setAttribute(Qt::WA_DeleteOnClose);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kAutoRunStartMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Guard(this, [this] { Timer1_Timer(); }); });
  Timer1->start();
}

void BoardWindow::CloseAndFocusMain() {
  close();
  FocusMainWindow();
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isMinimized() && HasShell() && TheShell().WindowState() == MainWindowState::Minimized) return;
  Guard(this, [this] { Form_Resize(); });
}

void BoardWindow::closeEvent(QCloseEvent* event) {
  Guard(this, [this] { place_.Save(this); });
  // Deletion waits for the event loop, so the ticks are stopped here, and closed_ tells code still
  // running on the board that it is finished.
  Timer1->stop();
  closed_ = true;
  event->accept();
}

}  // namespace q
