#pragma once
// What the payouts board and the odds board share as windows: a sizable top-level window without
// an owner, deleted once closed, that remembers its place; an auto-run timer ticking from the
// window's creation, every 5 seconds until a tick sets the interval; the layout run on every
// resize unless both the board and the main window are minimized; Close handing the focus back
// to the main window.
#include <QWidget>

#include "platform/window_geometry.h"

class QTimer;

namespace q {

class BoardWindow : public QWidget {
 public:
  QTimer* Timer1;

  // The auto-run tick and the layout of the board.
  virtual void Timer1_Timer() = 0;
  virtual void Form_Resize() = 0;

  // Whether the board has been closed (it goes once control is back in the event loop).
  bool Closed() const { return closed_; }

 protected:
  explicit BoardWindow(const plat::GeometrySettings& place);

  // Puts the board where it was last (the opening's first step).
  void RestorePlace() { place_.Restore(this); }
  // Close: the board closes and the main window takes the focus.
  void CloseAndFocusMain();

  void resizeEvent(QResizeEvent* event) override;
  // Every closing stores the place (unless minimized or maximized) and stops the auto-run.
  void closeEvent(QCloseEvent* event) override;

 private:
  plat::RememberedGeometry place_;
  bool closed_ = false;
};

}  // namespace q
