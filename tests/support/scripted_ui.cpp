/*
 * Answers message boxes from a queue and supplies a clock that tests move by hand. Boxes are
 * recorded with the answer given, and answers left over fail the test on destruction.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace qtest {

ScriptedUi::~ScriptedUi() {
  if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " scripted message box answer(s) left unused";
}

int ScriptedUi::MsgBox(const std::string& prompt, int style, const std::string& title) {
  ShownBox box{prompt, style, title, 0};
  // OK-only boxes leave the queue alone, so answers stay matched to real questions.
  if ((style & 7) == q::vbOKOnly) {
    box.Answer = q::vbOK;
  } else if (!answers_.empty()) {
    box.Answer = answers_.front();
    answers_.pop_front();
  } else {
    ADD_FAILURE() << "Message box without a scripted answer: [" << title << "] " << prompt;
    box.Answer = q::DefaultAnswer(style);
  }
  boxes_.push_back(box);
  events_.push_back("box:" + prompt);
  return box.Answer;
}

const ShownBox& ScriptedUi::LastBox() const {
  static const ShownBox none;
  if (boxes_.empty()) {
    ADD_FAILURE() << "No message box was shown";
    return none;
  }
  return boxes_.back();
}

FakeClock::FakeClock() : now_(q::DateTime::FromParts(2026, 6, 1, 12, 0, 0)) {}

// Rebuilding from parts drops fractions of a second.
q::DateTime FakeClock::Now() {
  q::DateParts p = now_.Parts();
  return q::DateTime::FromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
}

double FakeClock::SecondsSinceMidnight() {
  // The fraction of the serial is the time of day: noon is 0.5, giving 43200 seconds.
  double frac = now_.Serial - static_cast<double>(static_cast<long long>(now_.Serial));
  double t = frac * 86400.0;
  // Moves on after the reading, so the caller gets the earlier time.
  Advance(autoAdvance_);
  return t;
}

void FakeClock::Advance(double seconds) { now_.Serial += seconds / 86400.0; }

}  // namespace qtest
