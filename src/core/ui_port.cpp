/*
 * Passes message boxes and beeps to whichever UiPort is installed, with a fallback that answers
 * from the style alone through DefaultAnswer.
 */
#include "core/ui_port.h"

#include <cstdio>

namespace q {
namespace {

class FallbackUi : public UiPort {
 public:
  int MsgBox(const std::string& prompt, int style, const std::string& title) override {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), prompt.c_str());
    return DefaultAnswer(style);
  }
  void Beep() override {}
};

}  // namespace

UiPort& UiPort::Fallback() {
  static FallbackUi fallback;
  return fallback;
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  return Port<UiPort>::Get().MsgBox(prompt, style, title.empty() ? kAppTitle : title);
}

void Beep() { Port<UiPort>::Get().Beep(); }

int DefaultAnswer(int style) {
  static const int kButtons[6][3] = {{vbOK, vbOK, vbOK},          {vbOK, vbCancel, vbCancel},
                                     {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
                                     {vbYes, vbNo, vbNo},          {vbRetry, vbCancel, vbCancel}};
  // The low three bits pick the row and bits 8 and 9 the column: vbYesNo + vbExclamation +
  // vbDefaultButton2 is 308, giving row 4, column 1, vbNo.
  int buttons = style & 7;
  // Button sets 6 and 7 have no row and are answered as a plain OK box.
  if (buttons > 5) buttons = 0;
  int def = (style & 768) >> 8;
  if (def > 2) def = 0;
  return kButtons[buttons][def];
}

}  // namespace q
