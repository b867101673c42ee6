#include "platform/wait.h"

#include <QEventLoop>
#include <QTimer>

#include "core/clock.h"

namespace plat {

void PauseSeconds(double seconds) {
  constexpr double kDay = 86400.0;
  const double start = q::Timer();
  for (;;) {
    double now = q::Timer();
    double elapsed = now >= start ? now - start : now + kDay - start;
    if (elapsed >= seconds) return;
    // Short slices keep the window responsive without spinning the processor.
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace plat
