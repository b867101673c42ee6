#pragma once
// Scripted stand-ins for the operator and the clock, for tests of the logic library. Each installs
// itself for its lifetime.
#include <deque>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/ui_port.h"

namespace qtest {

struct ShownBox {
  std::string Prompt;
  int Style = 0;
  std::string Title;
  int Answer = 0;
  int Buttons() const { return Style & 7; }
  int Icon() const { return Style & 0x70; }
  int DefaultButton() const { return Style & 0x300; }
};

// Records every message box and beep. A box with more than an OK button takes the next scripted
// answer; a box that finds none fails the test (and is answered with its default button). An
// OK-only box needs no answer.
class ScriptedUi : public q::UiPort {
 public:
  ~ScriptedUi() override;  // fails the test when scripted answers were left unused
  void Answer(int answer) { answers_.push_back(answer); }
  int MsgBox(const std::string& prompt, int style, const std::string& title) override;
  void Beep() override { ++beeps_; events_.push_back("beep"); }

  const std::vector<ShownBox>& Boxes() const { return boxes_; }
  const ShownBox& LastBox() const;
  int Beeps() const { return beeps_; }
  // "beep" and "box:<prompt>" in the order they happened.
  const std::vector<std::string>& Events() const { return events_; }
  void Clear() { boxes_.clear(); events_.clear(); beeps_ = 0; }

 private:
  q::ScopedPort<q::UiPort> use_{*this};
  std::deque<int> answers_;
  std::vector<ShownBox> boxes_;
  std::vector<std::string> events_;
  int beeps_ = 0;
};

// A clock that stands still until told otherwise; Advance moves both the date-time and the timer.
class FakeClock : public q::ClockPort {
 public:
  FakeClock();
  q::DateTime Now() override;
  double SecondsSinceMidnight() override;
  void Set(q::DateTime t) { now_ = t; }
  void Advance(double seconds);
  // Each reading of the timer moves it on by this much, so waits that poll the clock end.
  void SetAutoAdvance(double seconds) { autoAdvance_ = seconds; }

 private:
  q::ScopedPort<q::ClockPort> use_{*this};
  q::DateTime now_;
  double autoAdvance_ = 0;
};

}  // namespace qtest
