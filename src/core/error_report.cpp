/*
 * Turns a caught exception into a numbered error and puts errors and the keep-changes question to
 * the operator through beeps and message boxes. ErrorFromException gives the common form that
 * UnexpectedErrorText lays out and ReportUnexpectedError shows.
 */
#include "core/error_report.h"

#include <new>

#include "core/text.h"
#include "core/ui_port.h"

namespace q {
namespace {

constexpr const char* kKeepChangesQuestion = "Do you wish to keep your changes?";
constexpr const char* kUnexpectedErrorHead = "The system has detected an unexpected error.";

}  // namespace

int AskKeepChanges(bool changed, const std::string& caption, const std::string& message) {
  // Returns before the beep and the box; 0 is no button's answer, so callers can tell it from Yes,
  // No and Cancel.
  if (!changed) return 0;
  Beep();
  return MsgBox(message.empty() ? kKeepChangesQuestion : message, vbYesNoCancel + vbDefaultButton1, caption);
}

RuntimeError ErrorFromException(std::exception_ptr thrown) {
  try {
    // Rethrowing recovers the exception's type; the pointer must not be null.
    std::rethrow_exception(thrown);
  } catch (const RuntimeError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return RuntimeError(ErrOutOfMemory, ErrorDescription(ErrOutOfMemory), kAppTitle);
  } catch (const std::exception& e) {
    return RuntimeError(ErrInvalidCall, e.what(), kAppTitle);
  } catch (...) {
    return RuntimeError(ErrInvalidCall, ErrorDescription(ErrInvalidCall), kAppTitle);
  }
}

std::string UnexpectedErrorText(const RuntimeError& e) {
  return std::string(kUnexpectedErrorHead) + "\r\n\n" + "Error #" + Str(static_cast<long long>(e.Number)) + ":  " +
         e.Description + ", Source:  " + e.Source;
}

void ReportUnexpectedError(const RuntimeError& e) {
  Beep();
  Beep();
  Beep();
  MsgBox(UnexpectedErrorText(e), vbOKOnly, kAppTitle);
}

}  // namespace q
