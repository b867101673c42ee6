#pragma once
// The logic half of the error reporter and of the keep-changes question (the window half, with
// the pointer and the window to close, is platform/window_helpers.h).
#include <exception>
#include <string>

#include "core/errors.h"

namespace q {

// 0 when nothing changed, else the answer (6 Yes, 7 No, 2 Cancel) to a Yes/No/Cancel box titled
// with the window's caption.
int AskKeepChanges(bool changed, const std::string& caption, const std::string& message);

// The run-time error for whatever a handler threw: a RuntimeError as it is, running out of memory
// as error 7, any other exception as error 5 with its message.
RuntimeError ErrorFromException(std::exception_ptr thrown);

// "The system has detected an unexpected error." CR LF LF "Error #" Str(number) ":  " ...
std::string UnexpectedErrorText(const RuntimeError& e);
// Three beeps and the error box.
void ReportUnexpectedError(const RuntimeError& e);

}  // namespace q
