#pragma once
// The fixture every logic test starts from: program-start store, scripted operator and clock.
#include <gtest/gtest.h>

#include "core/store.h"
#include "support/scripted_ui.h"

namespace qtest {

class LogicTest : public ::testing::Test {
 protected:
  LogicTest() { q::ResetProgramState(); }
  ~LogicTest() override { q::ResetProgramState(); }
  ScriptedUi ui;
  FakeClock clock;
};

}  // namespace qtest
