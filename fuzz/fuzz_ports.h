#pragma once
// A silent operator that takes the first button of every box, and a clock that stands still, so
// a fuzz run neither waits for anyone nor depends on the time.
#include "core/clock.h"
#include "core/ui_port.h"

namespace fuzzsupport {

class SilentUi : public q::UiPort {
 public:
  int MsgBox(const std::string&, int style, const std::string&) override {
    switch (style & 7) {
      case q::vbYesNo:
      case q::vbYesNoCancel: return q::vbYes;
      case q::vbOKCancel: return q::vbOK;
      default: return q::DefaultAnswer(style & 7);
    }
  }
  void Beep() override {}
};

class StillClock : public q::ClockPort {
 public:
  q::DateTime Now() override { return q::DateTime::FromParts(2026, 6, 1, 12, 0, 0); }
  double SecondsSinceMidnight() override { return 43200; }
};

inline void InstallPorts() {
  static SilentUi ui;
  static StillClock clock;
  q::Port<q::UiPort>::Install(&ui);
  q::Port<q::ClockPort>::Install(&clock);
}

}  // namespace fuzzsupport
