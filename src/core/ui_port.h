#pragma once
// The logic library's window onto the operator: message boxes and the beep. The platform layer
// installs the real one (q::Port<UiPort>); tests install a scripted one. Nothing here links a
// window system.
#include <string>

#include "core/port.h"

namespace q {

// Buttons, icon and default button, combined by adding (as the message box takes them).
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// Answers.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline constexpr const char* kAppTitle = "Quendle";

class UiPort {
 public:
  // Stands in while none is installed: prints the box to stderr and answers with its default
  // button.
  static UiPort& Fallback();
  virtual ~UiPort() = default;
  // title is never empty here: MsgBox below puts the application title in its place.
  virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
  virtual void Beep() = 0;
};

int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
void Beep();

// The answer a box gives when only its default button is taken (used by fallbacks and scripts).
int DefaultAnswer(int style);

}  // namespace q
