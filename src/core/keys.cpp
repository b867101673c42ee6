#include "core/keys.h"

#include "core/error_report.h"
#include "core/ui_port.h"

namespace q {
namespace {

constexpr int kKeyMinus = 45;

}  // namespace

int FilterNumericKey(int key, bool allowMinus) {
  if (allowMinus && key == kKeyMinus) return key;
  bool low = key <= 32 || (key >= 46 && key != 47);
  bool high = key <= 57 || key >= 128;
  if (low && high) return key;
  try {
    Beep();
  } catch (const RuntimeError& e) {
    // The key filter reports its own failure and lets the key through unchanged.
    ReportUnexpectedError(e);
    return key;
  }
  return 0;
}

}  // namespace q
